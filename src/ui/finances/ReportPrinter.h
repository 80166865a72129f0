#pragma once

#include "finance/Reports.h"

#include <QList>
#include <QString>

class QPrinter;

namespace zelvo {

// One row of a printed statement, as the screen shows it: a subheading ("Income", "Assets"...), or a line with its
// amount, strong for the totals, and the screen's warning when the amount used a rate that was not found.
struct StatementRow {
    QString name;
    QString amount;
    bool strong = false;
    bool subheading = false;
    QString warning = {};
};

// What a printed report holds: the printed-only heading (title and period), the rows of the two statements, and the
// spending slices.
struct ReportDocument {
    QString title;
    QString period;
    QList<StatementRow> income;
    QList<StatementRow> balance;
    QList<SpendingSlice> slices;
    QString currency;
};

// The report on paper: the heading, the two statements side by side (continuing on further pages when long; an amount
// that used a missing rate marked with an asterisk and the warning beneath the statements, as the screen marks it),
// then the spending by category with its ring and legend (each slice with its amount, since paper cannot be hovered),
// over the page width with 24 pixels of padding. Text stays text and the ring stays vector graphics, so a PDF printed
// this way can be searched and read by a text extractor. False when the printer fails.
bool printReport(const ReportDocument& report, QPrinter& printer);

} // namespace zelvo
