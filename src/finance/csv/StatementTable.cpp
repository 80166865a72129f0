#include "StatementTable.h"

#include "ImportAmount.h"
#include "ImportDate.h"
#include "StatementFile.h"

#include <QHash>

#include <algorithm>

namespace zelvo {

namespace {

constexpr qsizetype kLayoutSampleRows = 200;
// The reference year only tells a date from other text here; the window does not matter.
constexpr int kAnyYear = 2000;

struct SampleRow {
    QStringList cells;
    qsizetype line = 0;
    qsizetype position = 0; // where the row starts in the text
};

// The most common field count of at least 2 among the sample rows, with how many rows have it.
struct Width {
    qsizetype fields = 0;
    qsizetype rows = 0;
};

Width commonWidth(const QList<qsizetype>& counts)
{
    QHash<qsizetype, qsizetype> frequency;
    for (const qsizetype count : counts) {
        if (count >= 2)
            ++frequency[count];
    }
    Width best;
    for (auto it = frequency.cbegin(); it != frequency.cend(); ++it) {
        if (it.value() > best.rows || (it.value() == best.rows && it.key() > best.fields))
            best = {it.key(), it.value()};
    }
    return best;
}

bool hasWidth(qsizetype count, qsizetype width)
{
    if (width < 3)
        return count == width;
    return count >= width - 1 && count <= width + 1;
}

// The width of the table: the field count that the most rows have give or take one (a trailing delimiter, a
// ragged row), the wider on a tie, as preamble lines are narrow.
qsizetype tableWidth(const QList<qsizetype>& counts)
{
    Width best;
    for (const qsizetype width : counts) {
        if (width < 2)
            continue;
        const qsizetype rows =
            std::count_if(counts.cbegin(), counts.cend(), [width](qsizetype count) { return hasWidth(count, width); });
        if (rows > best.rows || (rows == best.rows && width > best.fields))
            best = {width, rows};
    }
    return best.fields;
}

QChar detectDelimiter(QStringView text, QStringView lineEnding)
{
    QChar bestDelimiter = u',';
    Width best;
    for (const char16_t candidate : kCsvDelimiters) {
        CsvRowReader reader(text, QChar(candidate), lineEnding);
        QList<qsizetype> counts;
        for (qsizetype count = 0; counts.size() < kLayoutSampleRows && (count = reader.countRow()) >= 0;)
            counts.append(count);
        const Width width = commonWidth(counts);
        if (width.rows > best.rows || (width.rows == best.rows && width.fields > best.fields)) {
            best = width;
            bestDelimiter = QChar(candidate);
        }
    }
    return bestDelimiter;
}

bool hasWidth(const QStringList& cells, qsizetype width) { return hasWidth(cells.size(), width); }

bool isDateCell(const QString& cell) { return date_evidence(cell, kAnyYear).isDate; }

bool isNumberCell(const QString& cell)
{
    if (!std::any_of(cell.cbegin(), cell.cend(), [](QChar c) { return c.isDigit(); }))
        return false;
    return read_import_amount(cell, DecimalSeparator::FullStop) || read_import_amount(cell, DecimalSeparator::Comma);
}

// A transaction row: a date and an amount among its cells.
bool isTransactionRow(const QStringList& cells)
{
    bool date = false;
    bool number = false;
    for (const QString& cell : cells) {
        if (!date && isDateCell(cell))
            date = true;
        else if (isNumberCell(cell))
            number = true;
    }
    return date && number;
}

// A header: some text with letters, no date and no amount.
bool isHeaderRow(const QStringList& cells)
{
    bool letters = false;
    for (const QString& cell : cells) {
        if (isDateCell(cell) || isNumberCell(cell))
            return false;
        letters = letters || std::any_of(cell.cbegin(), cell.cend(), [](QChar c) { return c.isLetter(); });
    }
    return letters;
}

// The position just after the first n lines of the text (any line break counts, quotes or not).
qsizetype positionAfterLines(QStringView text, QStringView lineEnding, qsizetype lines)
{
    qsizetype position = 0;
    for (qsizetype line = 0; line < lines; ++line) {
        const qsizetype next = text.indexOf(lineEnding, position);
        if (next < 0)
            return text.size();
        position = next + lineEnding.size();
    }
    return position;
}

} // namespace

StatementLayout detect_statement_layout(QStringView text)
{
    StatementLayout layout;
    layout.format.lineEnding = detect_csv_line_ending(text);
    layout.format.delimiter = detectDelimiter(text, layout.format.lineEnding);

    CsvRowReader reader(text, layout.format.delimiter, layout.format.lineEnding);
    reader.setSkipBlankRows(true);
    QList<SampleRow> sample;
    QList<qsizetype> counts;
    QStringList cells;
    while (sample.size() < kLayoutSampleRows && reader.readRow(cells)) {
        counts.append(cells.size());
        sample.append({cells, reader.rowLine(), 0});
    }
    // The width of the rows that hold a transaction, when there are some: a statement may break a long
    // description onto narrower lines of its own, which must not outnumber the transactions in deciding the width.
    QList<qsizetype> transactionCounts;
    for (const SampleRow& row : sample) {
        if (isTransactionRow(row.cells))
            transactionCounts.append(row.cells.size());
    }
    const qsizetype width = tableWidth(transactionCounts.size() >= 2 ? transactionCounts : counts);
    if (width == 0 || sample.isEmpty())
        return layout;

    qsizetype firstData = -1;
    for (qsizetype i = 0; i < sample.size(); ++i) {
        if (hasWidth(sample[i].cells, width) && isTransactionRow(sample[i].cells)) {
            firstData = i;
            break;
        }
    }
    if (firstData < 0) {
        // No transaction row in sight: the first row of the table's width is taken as its header.
        for (qsizetype i = 0; i < sample.size(); ++i) {
            if (hasWidth(sample[i].cells, width)) {
                layout.skipLines = sample[i].line - 1;
                break;
            }
        }
        return layout;
    }
    // The header is the nearest row above the first transaction row that holds only text and has the cells of a
    // table (preamble lines have one or two); rows between them belong to the table, where a row whose date or
    // amount cannot be read is counted, never dropped silently.
    constexpr qsizetype kHeaderSearchRows = 10;
    const qsizetype tableCells = std::min<qsizetype>(width, 3);
    qsizetype start = firstData;
    bool header = false;
    for (qsizetype i = firstData - 1; i >= 0 && i >= firstData - kHeaderSearchRows; --i) {
        if (sample[i].cells.size() >= tableCells && isHeaderRow(sample[i].cells)) {
            start = i;
            header = true;
            break;
        }
    }
    // Without a header, rows of the table's width right above the first transaction row are part of it.
    for (qsizetype i = firstData - 1; !header && i >= 0 && hasWidth(sample[i].cells, width); --i)
        start = i;
    layout.firstRowIsHeader = header;
    layout.skipLines = sample[start].line - 1;
    return layout;
}

StatementTable::StatementTable(QString text, const StatementLayout& layout)
    : m_text(std::move(text))
    , m_layout(layout)
{
    const qsizetype start = positionAfterLines(m_text, m_layout.format.lineEnding, m_layout.skipLines);
    CsvRowReader data = readerFrom(start, m_layout.skipLines + 1);
    if (m_layout.firstRowIsHeader)
        data.readRow(m_header);
    m_dataStart = start + data.position();
    m_dataLine = data.currentLine();

    // One pass through the rows: their number, the common width without a header, and the problems.
    QList<qsizetype> sampleCounts;
    qsizetype badQuoteLine = 0;
    const qsizetype expected = m_layout.firstRowIsHeader ? m_header.size() : 0;
    for (qsizetype count = 0; (count = data.countRow()) >= 0;) {
        ++m_dataRows;
        if (sampleCounts.size() < kLayoutSampleRows)
            sampleCounts.append(count);
        // A quoted cell that runs over line breaks and then meets a stray quote, or leaves its row the wrong width,
        // swallowed the rows after its opening quote.
        if (badQuoteLine == 0 && data.rowMultiLineQuoteLine() != 0 &&
            (data.rowHasStrayQuote() || (expected > 0 && count != expected)))
            badQuoteLine = data.rowMultiLineQuoteLine();
    }
    m_columnCount = m_layout.firstRowIsHeader ? m_header.size() : commonWidth(sampleCounts).fields;
    if (m_columnCount == 0 && !sampleCounts.isEmpty())
        m_columnCount = *std::max_element(sampleCounts.cbegin(), sampleCounts.cend());

    if (const qsizetype line = data.unclosedQuoteLine()) {
        m_problem = QStringLiteral("The quote opened on line %1 is never closed, so the rest of the file would read "
                                   "as one cell. Nothing can be imported until the file is fixed or its quotes are "
                                   "read as plain text.")
                        .arg(line);
    } else if (badQuoteLine != 0) {
        m_problem = QStringLiteral("The quote opened on line %1 is not closed on that line and swallows the lines "
                                   "after it. Nothing can be imported until the file is fixed or its quotes are read "
                                   "as plain text.")
                        .arg(badQuoteLine);
    } else if (const qsizetype line = data.oversizedCellLine()) {
        m_problem = QStringLiteral("A cell on line %1 is longer than 100 KB; this is not a statement that can be "
                                   "imported.")
                        .arg(line);
    }
}

CsvRowReader StatementTable::readerFrom(qsizetype position, qsizetype line) const
{
    CsvRowReader reader(QStringView(m_text).sliced(position), m_layout.format.delimiter, m_layout.format.lineEnding);
    reader.setQuotesAsText(m_layout.quotesAsText);
    reader.setSkipBlankRows(true);
    reader.setFirstLine(line);
    reader.setMaxCellLength(kMaxStatementCellCharacters);
    return reader;
}

StatementTable::Rows StatementTable::rows() const { return Rows(readerFrom(m_dataStart, m_dataLine)); }

QString StatementTable::columnLabel(qsizetype column) const
{
    const QString cell = column < m_header.size() ? m_header[column].trimmed() : QString();
    return cell.isEmpty() ? QStringLiteral("Column %1").arg(column + 1) : cell;
}

QStringList StatementTable::columnLabels() const
{
    QStringList labels;
    for (qsizetype column = 0; column < m_columnCount; ++column)
        labels.append(columnLabel(column));
    return labels;
}

} // namespace zelvo
