#pragma once

#include "finance/csv/ImportDate.h"

#include <QString>
#include <QStringView>

#include <optional>

namespace zelvo {

// A QIF date written the way date_evidence reads dates: Quicken's apostrophe before the year becomes a slash, a
// one- or two-digit year after it is in the 2000s ("6/ 1'16" is "6/1/2016"), and blanks inside are dropped.
QString normalized_qif_date(QStringView text);

// The order of day and month in the dates of one QIF file, decided from all of them the way the CSV import decides
// a date column: a date whose first number is over 12 proves day first, one whose second number is over 12 proves
// month first. When no date decides (every day is 12 or less), the order is month first: QIF is Quicken's format,
// and Quicken writes US dates. When the file proves both orders, only the dates that read one way are taken.
class QifDateOrder {
public:
    explicit QifDateOrder(int referenceYear);

    // Adds the evidence of one date as written in the file.
    void add(QStringView text);

    // The date as "yyyy-MM-dd", or the reason it cannot be read.
    struct Result {
        std::optional<QString> date;
        QString reason;
    };
    Result read(QStringView text) const;

private:
    int m_referenceYear;
    bool m_provesDayFirst = false;
    bool m_provesMonthFirst = false;
};

} // namespace zelvo
