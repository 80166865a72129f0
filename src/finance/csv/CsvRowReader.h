#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>

namespace zelvo {

// Reads CSV rows one at a time from text whose delimiter and line ending are already known.
//
// The quoting rules:
// - A field that starts with a double quote is quoted: it runs to the quote that is followed by the delimiter,
//   the line ending or the end of the text (blanks or tabs between that quote and the delimiter or line ending
//   are dropped). Inside it, delimiters and line breaks are plain text and a doubled quote stands for one quote.
//   Any other quote inside it (a stray quote such as "5" screen") is kept as written and the field goes on.
// - A quoted field that never finds its closing quote takes the rest of the text as its value; the reader notes the
//   line where that quote opened (unclosedQuoteLine) so the caller can refuse the file instead of losing its rest.
//   With quotesAsText set, a quote that is not closed on its own line opens nothing: the field reads as unquoted.
// - A field that does not start with a quote runs to the next delimiter or line ending; quotes in it are text.
// - Only the given line ending ends a row; other line-break characters outside quotes are part of the cell.
// - A row that is a single empty cell (an empty line, or a line holding only "") is skipped.
//
// The reader never recurses and looks at every character a bounded number of times, so its cost is linear in
// the length of the text.
class CsvRowReader {
public:
    // The reader keeps a view of text: the text must outlive it.
    CsvRowReader(QStringView text, QChar delimiter, QStringView lineEnding);

    // Reads the next non-empty row into cells (which it clears first); false once the text is used up.
    bool readRow(QStringList& cells);
    // Reads the next non-empty row without building its cells and returns its field count; -1 once the text is
    // used up. Cheaper than readRow, for looking at the shape of a file.
    qsizetype countRow();

    // Reads quotes that are not closed on their own line as plain text (the user's choice for a broken file).
    void setQuotesAsText(bool quotesAsText) { m_quotesAsText = quotesAsText; }
    // Skips rows whose cells are all empty or blank (";;;;", "  "), as statements end their tables with them.
    void setSkipBlankRows(bool skip) { m_skipBlankRows = skip; }
    // Line numbers start at firstLine (1 for the start of a file); line breaks inside quoted cells count.
    void setFirstLine(qsizetype firstLine) { m_line = firstLine; }

    // The line the reader stands on.
    qsizetype currentLine() const { return m_line; }
    // The line on which the last row read began.
    qsizetype rowLine() const { return m_rowLine; }
    // Whether the last row read holds a quoted cell that runs over a line break, and the line where it opened.
    qsizetype rowMultiLineQuoteLine() const { return m_rowQuoteLine; }
    // Whether the last row read holds a quote inside a quoted cell that did not end it (a stray quote).
    bool rowHasStrayQuote() const { return m_rowStrayQuote; }
    // The line where a quote opened that is never closed, or 0.
    qsizetype unclosedQuoteLine() const { return m_unclosedQuoteLine; }
    // The line of the first cell longer than maxCell, or 0.
    qsizetype oversizedCellLine() const { return m_oversizedCellLine; }
    void setMaxCellLength(qsizetype maxCell) { m_maxCell = maxCell; }
    // Where the reader stands in the text.
    qsizetype position() const { return m_position; }

private:
    enum class FieldEnd { Delimiter, LineEnding, TextEnd };

    template <bool Build> bool scanRow(QStringList* cells, qsizetype* fieldCount);
    template <bool Build> FieldEnd scanField(QString* value, bool* isEmpty);
    template <bool Build> FieldEnd scanQuotedField(QString* value, bool* isEmpty);

    bool lineEndingAt(qsizetype position) const;
    template <bool Build> FieldEnd scanPlainField(QString* value, bool* isEmpty);
    void noteCellLength(qsizetype length);
    qsizetype lineBreaksIn(QStringView content) const;

    QStringView m_text;
    QChar m_delimiter;
    QStringView m_lineEnding;
    qsizetype m_position = 0;
    qsizetype m_rowWidthHint = 0;
    bool m_quotesAsText = false;
    bool m_skipBlankRows = false;
    qsizetype m_line = 1;
    qsizetype m_rowLine = 0;
    qsizetype m_rowQuoteLine = 0;
    bool m_rowStrayQuote = false;
    qsizetype m_unclosedQuoteLine = 0;
    qsizetype m_oversizedCellLine = 0;
    qsizetype m_maxCell = -1;
};

} // namespace zelvo
