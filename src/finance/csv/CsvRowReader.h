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
// - A quoted field that never finds its closing quote takes the rest of the text as its value, so a broken file
//   still reads to its end instead of failing.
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

private:
    enum class FieldEnd { Delimiter, LineEnding, TextEnd };

    template <bool Build>
    bool scanRow(QStringList* cells, qsizetype* fieldCount);
    template <bool Build>
    FieldEnd scanField(QString* value, bool* isEmpty);
    template <bool Build>
    FieldEnd scanQuotedField(QString* value, bool* isEmpty);

    bool lineEndingAt(qsizetype position) const;

    QStringView m_text;
    QChar m_delimiter;
    QStringView m_lineEnding;
    qsizetype m_position = 0;
    qsizetype m_rowWidthHint = 0;
};

} // namespace zelvo
