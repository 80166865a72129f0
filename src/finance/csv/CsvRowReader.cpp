#include "CsvRowReader.h"

namespace zelvo {

CsvRowReader::CsvRowReader(QStringView text, QChar delimiter, QStringView lineEnding)
    : m_text(text)
    , m_delimiter(delimiter)
    , m_lineEnding(lineEnding)
{
}

bool CsvRowReader::readRow(QStringList& cells)
{
    qsizetype fieldCount = 0;
    return scanRow<true>(&cells, &fieldCount);
}

qsizetype CsvRowReader::countRow()
{
    qsizetype fieldCount = 0;
    return scanRow<false>(nullptr, &fieldCount) ? fieldCount : -1;
}

bool CsvRowReader::lineEndingAt(qsizetype position) const
{
    return !m_lineEnding.isEmpty() && m_text.sliced(position).startsWith(m_lineEnding);
}

template <bool Build>
bool CsvRowReader::scanRow(QStringList* cells, qsizetype* fieldCount)
{
    while (m_position < m_text.size()) {
        if (lineEndingAt(m_position)) {
            // An empty line: pass it before building anything, as files may hold many of them.
            m_position += m_lineEnding.size();
            continue;
        }
        if constexpr (Build) {
            cells->clear();
            // Rows of a file mostly have the same width: one allocation per row instead of several.
            cells->reserve(m_rowWidthHint);
        }
        qsizetype count = 0;
        bool lastFieldEmpty = true;
        FieldEnd end = FieldEnd::Delimiter;
        while (end == FieldEnd::Delimiter) {
            QString value;
            end = scanField<Build>(&value, &lastFieldEmpty);
            ++count;
            if constexpr (Build)
                cells->append(std::move(value));
        }
        if (count == 1 && lastFieldEmpty)
            continue; // a line holding only ""
        m_rowWidthHint = count;
        *fieldCount = count;
        return true;
    }
    return false;
}

template <bool Build>
CsvRowReader::FieldEnd CsvRowReader::scanField(QString* value, bool* isEmpty)
{
    if (m_position < m_text.size() && m_text[m_position] == u'"')
        return scanQuotedField<Build>(value, isEmpty);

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
    switch (end) {
    case FieldEnd::Delimiter:
        m_position = position + 1;
        break;
    case FieldEnd::LineEnding:
        m_position = position + m_lineEnding.size();
        break;
    case FieldEnd::TextEnd:
        m_position = size;
        break;
    }
    return end;
}

template <bool Build>
CsvRowReader::FieldEnd CsvRowReader::scanQuotedField(QString* value, bool* isEmpty)
{
    const qsizetype size = m_text.size();
    const auto isPadding = [this](QChar c) { return (c == u' ' || c == u'\t') && c != m_delimiter; };
    qsizetype contentLength = 0;
    ++m_position; // the opening quote
    for (;;) {
        const qsizetype quote = m_text.indexOf(u'"', m_position);
        if (quote < 0) {
            // Never closed: the rest of the text is the value.
            contentLength += size - m_position;
            if constexpr (Build)
                value->append(m_text.sliced(m_position));
            m_position = size;
            *isEmpty = contentLength == 0;
            return FieldEnd::TextEnd;
        }
        contentLength += quote - m_position;
        if constexpr (Build) {
            if (value->isNull())
                *value = m_text.sliced(m_position, quote - m_position).toString(); // one exact allocation
            else
                value->append(m_text.sliced(m_position, quote - m_position));
        }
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
        if (after == size) {
            m_position = size;
            return FieldEnd::TextEnd;
        }
        if (m_text[after] == m_delimiter) {
            m_position = after + 1;
            return FieldEnd::Delimiter;
        }
        if (lineEndingAt(after)) {
            m_position = after + m_lineEnding.size();
            return FieldEnd::LineEnding;
        }
        // A stray quote inside the value: keep it and go on. The padding after it is read again as content,
        // so every character is still looked at no more than twice.
        ++contentLength;
        if constexpr (Build)
            value->append(u'"');
        m_position = quote + 1;
    }
}

} // namespace zelvo
