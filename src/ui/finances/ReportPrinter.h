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

// The report as a page: the heading, the two statements side by side, and the spending by category with its ring
// and legend, over the page's width with 24 pixels of padding. Text stays text in the output, so a PDF printed this
// way can be searched and read by a text extractor.
bool printReport(const ReportDocument& report, QPrinter& printer);

} // namespace zelvo
