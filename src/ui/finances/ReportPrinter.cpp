#include "ReportPrinter.h"

#include "finance/Money.h"
#include "storage/Logging.h"
#include "ui/widgets/ColorDot.h"

#include <QPainter>
#include <QPainterPath>
#include <QPrinter>
#include <QTextDocument>

namespace zelvo {

namespace {

QString statementTable(const QString& title, const QStringList& lines)
{
    QString html =
        QStringLiteral("<h3>%1</h3><table width='100%' cellspacing='0' cellpadding='3'>").arg(title.toHtmlEscaped());
    for (const QString& line : lines) {
        const qsizetype bar = line.lastIndexOf(u'|');
        html += QStringLiteral("<tr><td>%1</td><td align='right'>%2</td></tr>")
                    .arg(line.left(bar).toHtmlEscaped(), line.mid(bar + 1).toHtmlEscaped());
    }
    return html + QStringLiteral("</table>");
}

} // namespace

bool printReport(const ReportDocument& report, QPrinter& printer)
{
    QString html =
        QStringLiteral("<h2>%1</h2><p>%2</p>").arg(report.title.toHtmlEscaped(), report.period.toHtmlEscaped());
    html += QStringLiteral("<table width='100%' cellspacing='0' cellpadding='0'><tr><td width='50%' valign='top'>");
    html += statementTable(QObject::tr("Income statement"), report.incomeLines);
    html += QStringLiteral("</td><td width='24'></td><td width='50%' valign='top'>");
    html += statementTable(QObject::tr("Balance sheet"), report.balanceLines);
    html += QStringLiteral("</td></tr></table>");
    html += QStringLiteral("<h3>%1</h3>").arg(QObject::tr("Spending by category").toHtmlEscaped());
    if (report.slices.isEmpty()) {
        html += QStringLiteral("<p>%1</p>").arg(QObject::tr("No expenses in this range.").toHtmlEscaped());
    } else {
        html += QStringLiteral("<table cellspacing='0' cellpadding='3'>");
        for (const SpendingSlice& slice : report.slices)
            html += QStringLiteral("<tr><td><font color='%1'>&#9679;</font> %2</td><td align='right'>%3</td></tr>")
                        .arg(colorFromText(slice.color).name(), slice.name.toHtmlEscaped(),
                             format_money(slice.value, report.currency).toHtmlEscaped());
        html += QStringLiteral("</table>");
    }

    QTextDocument document;
    document.setDocumentMargin(24);
    document.setHtml(html);
    printer.setPageMargins(QMarginsF(0, 0, 0, 0));
    document.print(&printer);
    if (printer.printerState() == QPrinter::Error) {
        qCWarning(lcUi) << "the report could not be printed";
        return false;
    }
    return true;
}

} // namespace zelvo
