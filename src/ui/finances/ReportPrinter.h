#pragma once

#include "finance/Reports.h"

#include <QString>
#include <QStringList>

class QPrinter;

namespace zelvo {

// What a printed report holds: the printed-only heading (title and period), the lines of the two statements as
// "name|amount", and the spending slices.
struct ReportDocument {
    QString title;
    QString period;
    QStringList incomeLines;
    QStringList balanceLines;
    QList<SpendingSlice> slices;
    QString currency;
};

// The report on paper: the heading, the two statements side by side (continuing on further pages when long), then
// the spending by category with its ring and legend, over the page width with 24 pixels of padding. Text stays text
// and the ring stays vector graphics, so a PDF printed this way can be searched and read by a text extractor. False
// when the printer fails.
bool printReport(const ReportDocument& report, QPrinter& printer);

} // namespace zelvo
