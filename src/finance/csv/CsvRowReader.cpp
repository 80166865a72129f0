/*
 * Reads CSV rows with one forward scan over a view of the text. readRow and countRow both drive
 * scanRow, which skips empty lines and then calls scanField once per field until a field ends at
 * the line ending or at the end of the text. scanField hands each field to scanQuotedField or
 * scanPlainField. Each of those moves m_position past the field and whatever ended it, and adds to
 * m_line for every line break it consumes. The Build template flag lets countRow share the same
 * scan without building any cells. Per-row and per-file diagnostics are recorded during the scan,
 * for the caller to read after each row.
 */
#include "CsvRowReader.h"

namespace zelvo {

CsvRowReader::CsvRowReader(QStringView text, QChar delimiter, QStringView lineEnding)
    : m_text(text)
    , m_delimiter(delimiter)
    , m_lineEnding(lineEnding)
{}

bool CsvRowReader::readRow(QStringList& cells)
{
    qsizetype fieldCount = 0;
    return scanRow<true>(&cells, &fieldCount);
}

qsizetype CsvRowReader::countRow()
{
    qsizetype fieldCount = 0;
    // Passing nullptr for cells is fine here because scanRow<false> never touches cells.
    return scanRow<false>(nullptr, &fieldCount) ? fieldCount : -1;
}

bool CsvRowReader::lineEndingAt(qsizetype position) const
{
    // An empty line ending never matches, so such a reader treats the whole text as one line.
    return !m_lineEnding.isEmpty() && m_text.sliced(position).startsWith(m_lineEnding);
}

void CsvRowReader::noteCellLength(qsizetype length)
{
    // Only the first oversized cell is recorded. The default m_maxCell of -1 turns the check off.
    if (m_maxCell >= 0 && length > m_maxCell && m_oversizedCellLine == 0)
        m_oversizedCellLine = m_line;
}

qsizetype CsvRowReader::lineBreaksIn(QStringView content) const
{
    // Counts only the last unit of the line ending, so each "\r\n" inside a cell counts once. A
    // lone "\n" inside such a cell would also count.
    return m_lineEnding.isEmpty() ? 0 : content.count(m_lineEnding.back());
}

template <bool Build> bool CsvRowReader::scanRow(QStringList* cells, qsizetype* fieldCount)
{
    while (m_position < m_text.size()) {
        if (lineEndingAt(m_position)) {
            // An empty line: pass it before building anything, as files may hold many of them.
            m_position += m_lineEnding.size();
            ++m_line;
            continue;
        }
        // Per-row diagnostics are reset only after the empty-line check, so they always describe
        // the row being scanned.
        m_rowLine = m_line;
        m_rowQuoteLine = 0;
        m_rowStrayQuote = false;
        if constexpr (Build) {
            cells->clear();
            // Rows of a file mostly have the same width: one allocation per row instead of several.
            cells->reserve(m_rowWidthHint);
        }
        qsizetype count = 0;
        bool lastFieldEmpty = true;
        bool allEmpty = true;
        FieldEnd end = FieldEnd::Delimiter;
        // A row is a chain of fields, each ended by the delimiter. The first field ended by the
        // line ending or by the end of the text closes the row, so "a,b," yields three cells, the
        // last one empty.
        while (end == FieldEnd::Delimiter) {
            QString value;
            end = scanField<Build>(&value, &lastFieldEmpty);
            allEmpty = allEmpty && lastFieldEmpty;
            ++count;
            if constexpr (Build)
                cells->append(std::move(value));
        }
        // A bare empty line was already passed above, so a single empty field here comes from a
        // line holding only "" (or only blanks when blank rows are skipped).
        if (count == 1 && lastFieldEmpty)
            continue; // a line holding only ""
        if (m_skipBlankRows && allEmpty)
            continue; // a line of blanks and delimiters only
        // This row's width becomes the reserve size for the next row.
        m_rowWidthHint = count;
        *fieldCount = count;
        return true;
    }
    return false;
}

template <bool Build> CsvRowReader::FieldEnd CsvRowReader::scanField(QString* value, bool* isEmpty)
{
    if (m_position < m_text.size() && m_text[m_position] == u'"') {
        if (!m_quotesAsText)
            return scanQuotedField<Build>(value, isEmpty);
        // Only a quote closed before the line ends opens a quoted cell.
        const qsizetype lineEnd = m_lineEnding.isEmpty() ? -1 : m_text.indexOf(m_lineEnding, m_position);
        // Searches backward from the line end, or from the last character, for the last quote on
        // this line. For `"abc,def` with no closing quote on its line, lastQuote equals
        // m_position, so the field is read as plain text.
        const qsizetype lastQuote = m_text.lastIndexOf(u'"', lineEnd < 0 ? m_text.size() - 1 : lineEnd);
        if (lastQuote > m_position)
            return scanQuotedField<Build>(value, isEmpty);
    }
    return scanPlainField<Build>(value, isEmpty);
}

template <bool Build> CsvRowReader::FieldEnd CsvRowReader::scanPlainField(QString* value, bool* isEmpty)
{
    // Works on raw UTF-16 units and checks the line ending's first unit before the full
    // lineEndingAt test, which keeps the loop cheap.
    const char16_t* const characters = m_text.utf16();
    const qsizetype size = m_text.size();
    const char16_t delimiter = m_delimiter.unicode();
    const char16_t lineStart = m_lineEnding.isEmpty() ? char16_t(0) : m_lineEnding.front().unicode();
    const qsizetype start = m_position;
    qsizetype position = start;
    FieldEnd end = FieldEnd::TextEnd;
    for (; position < size; ++position) {
        const char16_t c = characters[position];
        if (c == delimiter) {
            end = FieldEnd::Delimiter;
            break;
        }
        if (c == lineStart && lineEndingAt(position)) {
            end = FieldEnd::LineEnding;
            break;
        }
    }
    if constexpr (Build)
        *value = m_text.sliced(start, position - start).toString();
    *isEmpty = position == start;
    // When blank rows are skipped, a cell holding only white space counts as empty, so "  ;  "
    // leaves allEmpty true in scanRow.
    if (m_skipBlankRows && !*isEmpty)
        *isEmpty = QStringView(characters + start, position - start).trimmed().isEmpty();
    noteCellLength(position - start);
    switch (end) {
    case FieldEnd::Delimiter:
        m_position = position + 1;
        break;
    case FieldEnd::LineEnding:
        m_position = position + m_lineEnding.size();
        ++m_line;
        break;
    case FieldEnd::TextEnd:
        m_position = size;
        break;
    }
    return end;
}

template <bool Build> CsvRowReader::FieldEnd CsvRowReader::scanQuotedField(QString* value, bool* isEmpty)
{
    const qsizetype size = m_text.size();
    // Blanks and tabs after a closing quote are skipped. A tab is never padding when it is the
    // delimiter itself, so tab-separated "a"<tab>"b" still splits.
    const auto isPadding = [this](QChar c) { return (c == u' ' || c == u'\t') && c != m_delimiter; };
    qsizetype contentLength = 0;
    // Saved before passLines moves m_line, so rowMultiLineQuoteLine and unclosedQuoteLine report
    // where the quote opened.
    const qsizetype openLine = m_line;
    ++m_position; // the opening quote
    const auto passLines = [&](QStringView content) {
        if (const qsizetype breaks = lineBreaksIn(content)) {
            m_line += breaks;
            if (m_rowQuoteLine == 0)
                m_rowQuoteLine = openLine;
        }
    };
    for (;;) {
        // Each pass jumps straight to the next quote and copies the text before it as one slice.
        const qsizetype quote = m_text.indexOf(u'"', m_position);
        if (quote < 0) {
            // Never closed: the rest of the text is the value, and the caller learns where the quote opened.
            contentLength += size - m_position;
            passLines(m_text.sliced(m_position));
            if constexpr (Build)
                value->append(m_text.sliced(m_position));
            m_position = size;
            *isEmpty = contentLength == 0;
            noteCellLength(contentLength);
            if (m_unclosedQuoteLine == 0)
                m_unclosedQuoteLine = openLine;
            return FieldEnd::TextEnd;
        }
        contentLength += quote - m_position;
        passLines(m_text.sliced(m_position, quote - m_position));
        if constexpr (Build) {
            // The first slice initialises the value. Later slices, after a doubled or stray quote,
            // are appended.
            if (value->isNull())
                *value = m_text.sliced(m_position, quote - m_position).toString(); // one exact allocation
            else
                value->append(m_text.sliced(m_position, quote - m_position));
        }
        // A doubled quote puts one quote into the value, and scanning resumes after both. For
        // "a""b" the value is a"b and contentLength is 3.
        if (quote + 1 < size && m_text[quote + 1] == u'"') {
            ++contentLength;
            if constexpr (Build)
                value->append(u'"');
            m_position = quote + 2;
            continue;
        }
        qsizetype after = quote + 1;
        while (after < size && isPadding(m_text[after]))
            ++after;
        *isEmpty = contentLength == 0;
        // Only now is the quote known to close the field: after optional padding it is followed by
        // the end of the text, the delimiter or the line ending.
        if (after == size) {
            noteCellLength(contentLength);
            m_position = size;
            return FieldEnd::TextEnd;
        }
        if (m_text[after] == m_delimiter) {
            noteCellLength(contentLength);
            m_position = after + 1;
            return FieldEnd::Delimiter;
        }
        if (lineEndingAt(after)) {
            noteCellLength(contentLength);
            m_position = after + m_lineEnding.size();
            ++m_line;
            return FieldEnd::LineEnding;
        }
        // A stray quote inside the value: keep it and go on. The padding after it is read again as content,
        // so every character is still looked at no more than twice.
        m_rowStrayQuote = true;
        // The stray quote counts toward contentLength, so the oversized check sees the cell's full
        // length.
        ++contentLength;
        if constexpr (Build)
            value->append(u'"');
        // Scanning resumes right after the stray quote, not after the padding, so "5" screen"
        // reads as 5" screen, with its blank kept.
        m_position = quote + 1;
    }
}

} // namespace zelvo
