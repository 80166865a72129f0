/*
 * Splits CSV text into rows after guessing its line ending and delimiter. parse_csv trims
 * whitespace and a byte order mark, then finds the first line break outside quotes. It tries each
 * candidate delimiter on up to ten rows and keeps the one whose rows have the most even field
 * count. read_csv_rows then reads every row with that format.
 */
#include "CsvParser.h"

#include "CsvRowReader.h"

#include <algorithm>
#include <cstdlib>
#include <optional>

namespace zelvo {

namespace {

constexpr qsizetype kDelimiterSampleRows = 10;

bool isTrimmable(QChar c) { return c.isSpace() || c == QChar(0xFEFF); }

bool isCandidateDelimiter(QChar c)
{
    return std::find(std::begin(kCsvDelimiters), std::end(kCsvDelimiters), c.unicode()) != std::end(kCsvDelimiters);
}

QString lineEndingStartingAt(QStringView text, qsizetype position)
{
    // position holds \r or \n, and a \r followed by \n is taken as one ending.
    if (text[position] == u'\n')
        return QStringLiteral("\n");
    if (position + 1 < text.size() && text[position + 1] == u'\n')
        return QStringLiteral("\r\n");
    return QStringLiteral("\r");
}

// How the sample rows of one candidate delimiter are shaped. With n rows of c_i fields and S = sum of c_i, the
// mean absolute deviation is sum |c_i - S/n| / n = spread / n^2, where spread = sum |n * c_i - S| is an integer.
struct SampleShape {
    qint64 rows = 0;
    qint64 fields = 0;
    qint64 spread = 0;

    // Integer form of averaging more than 1.99 fields per row: 10 rows with 20 fields give 2000 >
    // 1990, while a delimiter leaving one field per row fails.
    bool averagesMoreThan199Hundredths() const { return rows > 0 && 100 * fields > 199 * rows; }

    // Whether this shape beats other: less deviation (spread / rows^2), then more fields per row.
    bool beats(const SampleShape& other) const
    {
        // Cross-multiplying compares spread / rows² without dividing.
        const qint64 mine = spread * other.rows * other.rows;
        const qint64 theirs = other.spread * rows * rows;
        if (mine != theirs)
            return mine < theirs;
        return fields * other.rows > other.fields * rows;
    }
};

SampleShape sampleShape(QStringView text, QChar delimiter, QStringView lineEnding)
{
    CsvRowReader reader(text, delimiter, lineEnding);
    qint64 counts[kDelimiterSampleRows] = {};
    SampleShape shape;
    // A negative count ends the sample early; at most ten rows are taken.
    for (qsizetype count = 0; shape.rows < kDelimiterSampleRows && (count = reader.countRow()) >= 0;) {
        counts[shape.rows++] = count;
        shape.fields += count;
    }
    for (qint64 row = 0; row < shape.rows; ++row)
        shape.spread += std::llabs(shape.rows * counts[row] - shape.fields);
    return shape;
}

} // namespace

QStringView trim_csv_text(QStringView text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && isTrimmable(text[begin]))
        ++begin;
    while (end > begin && isTrimmable(text[end - 1]))
        --end;
    return text.sliced(begin, end - begin);
}

QString detect_csv_line_ending(QStringView text)
{
    bool quoted = false;
    bool atFieldStart = true;
    for (qsizetype position = 0; position < text.size(); ++position) {
        const QChar c = text[position];
        if (quoted) {
            if (c == u'"') {
                if (position + 1 < text.size() && text[position + 1] == u'"')
                    ++position;
                else
                    quoted = false;
            }
            atFieldStart = false;
            continue;
        }
        if (c == u'\r' || c == u'\n')
            return lineEndingStartingAt(text, position);
        if (c == u'"' && atFieldStart)
            quoted = true;
        // A quote opens a quoted field only right after a candidate delimiter or at the start, so
        // a quote inside a field stays literal.
        atFieldStart = isCandidateDelimiter(c);
    }
    // Every break is inside quotes, most likely behind a quote that is never closed.
    for (qsizetype position = 0; position < text.size(); ++position) {
        if (text[position] == u'\r' || text[position] == u'\n')
            return lineEndingStartingAt(text, position);
    }
    return QStringLiteral("\n");
}

QChar detect_csv_delimiter(QStringView text, QStringView lineEnding)
{
    std::optional<SampleShape> best;
    // Comma is the fallback when no candidate averages more than 1.99 fields per row.
    QChar bestDelimiter = u',';
    for (const char16_t delimiter : kCsvDelimiters) {
        const SampleShape shape = sampleShape(text, QChar(delimiter), lineEnding);
        if (!shape.averagesMoreThan199Hundredths())
            continue;
        // beats is strict, so on a tie the earlier delimiter in kCsvDelimiters keeps its place.
        if (!best || shape.beats(*best)) {
            best = shape;
            bestDelimiter = QChar(delimiter);
        }
    }
    return bestDelimiter;
}

CsvFormat detect_csv_format(QStringView text)
{
    CsvFormat format;
    format.lineEnding = detect_csv_line_ending(text);
    format.delimiter = detect_csv_delimiter(text, format.lineEnding);
    return format;
}

QList<QStringList> read_csv_rows(QStringView text, const CsvFormat& format)
{
    QList<QStringList> rows;
    CsvRowReader reader(text, format.delimiter, format.lineEnding);
    QStringList cells;
    while (reader.readRow(cells))
        rows.append(std::move(cells));
    return rows;
}

QList<QStringList> parse_csv(QStringView text)
{
    const QStringView content = trim_csv_text(text);
    return read_csv_rows(content, detect_csv_format(content));
}

} // namespace zelvo
