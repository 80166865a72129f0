#include "ReportPrinter.h"

#include "SpendingRing.h"
#include "storage/Logging.h"

#include <QAbstractTextDocumentLayout>
#include <QGuiApplication>
#include <QPainter>
#include <QPrinter>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextTable>

namespace zelvo {

namespace {

// Paper is white whatever the theme, so the text is always dark.
const QColor paperText(0x11, 0x18, 0x27);
const QColor paperMuted(0x4b, 0x55, 0x63);
// The screen's text is 14 pixels high: 10.5 points on paper.
constexpr qreal paperPointSize = 10.5;
// The padding around the report, in pixels at 96 dots per inch.
constexpr qreal padding = 24;

QTextCharFormat headingFormat(const QFont& font, qreal factor)
{
    QTextCharFormat format;
    format.setFontPointSize(font.pointSizeF() * factor);
    format.setFontWeight(QFont::DemiBold);
    return format;
}

void writeCell(QTextTable* table, int row, int column, const QString& text, const QTextCharFormat& format,
               Qt::Alignment alignment = Qt::AlignLeft)
{
    // Padding above and below only, so that the columns line up with the heading and the page's edges.
    QTextTableCell cell = table->cellAt(row, column);
    QTextTableCellFormat padded = cell.format().toTableCellFormat();
    padded.setTopPadding(3);
    padded.setBottomPadding(3);
    padded.setLeftPadding(0);
    padded.setRightPadding(0);
    cell.setFormat(padded);
    QTextCursor cursor = cell.firstCursorPosition();
    QTextBlockFormat block = cursor.blockFormat();
    block.setAlignment(alignment);
    cursor.setBlockFormat(block);
    cursor.insertText(text, format);
}

// The two statements side by side as one table, one line of each per row, so that a long statement breaks between
// rows onto the next page; the statements' titles repeat at the top of every page.
void writeStatements(QTextCursor& cursor, const ReportDocument& report, const QFont& font)
{
    const int rows = 1 + int(std::max(report.income.size(), report.balance.size()));
    QTextTableFormat format;
    format.setBorder(0);
    format.setBorderStyle(QTextFrameFormat::BorderStyle_None);
    format.setCellSpacing(0);
    format.setCellPadding(0);
    format.setTopMargin(12);
    format.setHeaderRowCount(1);
    format.setWidth(QTextLength(QTextLength::PercentageLength, 100));
    format.setColumnWidthConstraints(
        {QTextLength(QTextLength::PercentageLength, 33), QTextLength(QTextLength::PercentageLength, 15),
         QTextLength(QTextLength::FixedLength, padding), QTextLength(QTextLength::PercentageLength, 33),
         QTextLength(QTextLength::PercentageLength, 15)});
    QTextTable* table = cursor.insertTable(rows, 5, format);
    table->mergeCells(0, 0, 1, 2);
    table->mergeCells(0, 3, 1, 2);
    const QTextCharFormat heading = headingFormat(font, 1.2);
    writeCell(table, 0, 0, QObject::tr("Income statement"), heading);
    writeCell(table, 0, 3, QObject::tr("Balance sheet"), heading);
    QTextCharFormat subheading;
    subheading.setFontPointSize(font.pointSizeF() * 0.85);
    subheading.setForeground(paperMuted);
    QTextCharFormat strong;
    strong.setFontWeight(QFont::DemiBold);
    const auto writeRows = [&](const QList<StatementRow>& statement, int column) {
        for (int i = 0; i < statement.size(); ++i) {
            const StatementRow& row = statement[i];
            const QTextCharFormat look = row.subheading ? subheading : row.strong ? strong : QTextCharFormat();
            writeCell(table, i + 1, column, row.name, look);
            const QString amount = row.warning.isEmpty() ? row.amount : row.amount + QStringLiteral(" *");
            writeCell(table, i + 1, column + 1, amount, look, Qt::AlignRight);
        }
    };
    writeRows(report.income, 0);
    writeRows(report.balance, 3);
}

// Beneath the statements, what the asterisks mean: each distinct warning of a marked amount, so a printed net worth
// never silently adds one currency to another.
void writeRateNotes(QTextCursor& cursor, const ReportDocument& report)
{
    QStringList warnings;
    for (const QList<StatementRow>* statement : {&report.income, &report.balance})
        for (const StatementRow& row : *statement)
            if (!row.warning.isEmpty() && !warnings.contains(row.warning))
                warnings.append(row.warning);
    if (warnings.isEmpty())
        return;
    cursor.movePosition(QTextCursor::End);
    QTextCharFormat muted;
    muted.setForeground(paperMuted);
    for (const QString& warning : warnings) {
        QTextBlockFormat block;
        block.setTopMargin(6);
        cursor.insertBlock(block, muted);
        cursor.insertText(QStringLiteral("* ") + warning, muted);
    }
}

// A document laid out on the printer itself, which keeps points at their size and scales its pixel measures to the
// printer's resolution.
void layOutOn(QTextDocument& document, QPrinter& printer, const QFont& font)
{
    document.documentLayout()->setPaintDevice(&printer);
    document.setDefaultFont(font);
}

// Draws a document's part within the clip in the paper's dark text, whatever the screen's theme.
void draw(QPainter& painter, const QTextDocument& document, const QRectF& clip = {})
{
    QAbstractTextDocumentLayout::PaintContext context;
    context.palette.setColor(QPalette::Text, paperText);
    context.clip = clip;
    document.documentLayout()->draw(&painter, context);
}

// The printed-only heading: the title and, beneath it, the period.
void writeHeading(QTextCursor& cursor, const ReportDocument& report, const QFont& font)
{
    QTextBlockFormat titleBlock;
    titleBlock.setBottomMargin(4);
    cursor.setBlockFormat(titleBlock);
    cursor.insertText(report.title, headingFormat(font, 1.6));
    QTextBlockFormat periodBlock;
    periodBlock.setBottomMargin(16);
    QTextCharFormat muted;
    muted.setForeground(paperMuted);
    cursor.insertBlock(periodBlock, muted);
    cursor.insertText(report.period, muted);
    cursor.insertBlock(QTextBlockFormat(), QTextCharFormat());
}

// The title of the spending section, or with no slices the note that there were no expenses.
void writeSpendingHeading(QTextDocument& document, bool empty, const QFont& font)
{
    QTextCursor cursor(&document);
    QTextBlockFormat block;
    block.setBottomMargin(8);
    cursor.setBlockFormat(block);
    cursor.insertText(QObject::tr("Spending by category"), headingFormat(font, 1.2));
    if (empty) {
        QTextCharFormat muted;
        muted.setForeground(paperMuted);
        cursor.insertBlock(QTextBlockFormat(), muted);
        cursor.insertText(QObject::tr("No expenses in this range."), muted);
    }
}

// Paints a paginated document page by page, ending on its last page.
bool paintPages(QPainter& painter, QPrinter& printer, const QTextDocument& document)
{
    const QSizeF page = document.pageSize();
    for (int index = 0; index < document.pageCount(); ++index) {
        if (index > 0 && !printer.newPage())
            return false;
        painter.save();
        painter.translate(0, -index * page.height());
        draw(painter, document, QRectF(QPointF(0, index * page.height()), page));
        painter.restore();
    }
    return true;
}

} // namespace

bool printReport(const ReportDocument& report, QPrinter& printer)
{
    printer.setPageMargins(QMarginsF(0, 0, 0, 0));
    QPainter painter;
    if (!painter.begin(&printer)) {
        qCWarning(lcUi) << "the report could not be printed: the printer did not start";
        return false;
    }
    // The ring is painted in the printer's pixels: its sizes are scaled from the screen's 96 dots per inch.
    const qreal scale = printer.resolution() / 96.0;
    const QSizeF page(printer.width(), printer.height());
    const qreal margin = padding * scale;
    const qreal width = page.width() - 2 * margin;
    QFont font = QGuiApplication::font();
    font.setPointSizeF(paperPointSize);
    // Contextual alternates (the raised dash and brackets beside capitals) reach the PDF without their characters,
    // which would drop them from the extracted text: Latin text needs no shaping, so it gets none.
    font.setStyleStrategy(QFont::PreferNoShaping);

    QTextDocument document;
    layOutOn(document, printer, font);
    document.setDocumentMargin(padding);
    document.setPageSize(page);
    QTextCursor cursor(&document);
    writeHeading(cursor, report, font);
    writeStatements(cursor, report, font);
    writeRateNotes(cursor, report);
    bool painted = paintPages(painter, printer, document);

    // "Spending by category" with its ring below the statements, on a new page when it does not fit on the last one.
    QTextDocument spending;
    layOutOn(spending, printer, font);
    spending.setDocumentMargin(0);
    spending.setTextWidth(width);
    writeSpendingHeading(spending, report.slices.isEmpty(), font);
    const qreal headingHeight = spending.size().height();
    const qreal ringHeight =
        report.slices.isEmpty() ? 0 : compactSpendingRingHeight(report.slices.size(), width, scale);
    const qreal end = document.documentLayout()->blockBoundingRect(document.lastBlock()).bottom();
    qreal top = end - (document.pageCount() - 1) * page.height() + 16 * scale;
    if (page.height() - margin - top < headingHeight + ringHeight) {
        painted = painted && printer.newPage();
        top = margin;
    }
    if (painted) {
        painter.save();
        painter.translate(margin, top);
        draw(painter, spending);
        painter.restore();
        // Even a legend too long for a whole page stays on it, in narrower columns.
        const QRectF ring(margin, top + headingHeight, width,
                          std::min(ringHeight, page.height() - margin - top - headingHeight));
        paintSpendingRing(painter, ring, report.slices, {paperText, font, scale, report.currency});
    }
    painter.end();
    if (!painted || printer.printerState() == QPrinter::Error) {
        qCWarning(lcUi) << "the report could not be printed";
        return false;
    }
    return true;
}

} // namespace zelvo
