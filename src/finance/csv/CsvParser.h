#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>

namespace zelvo {

// The delimiter and line ending a CSV text is read with.
struct CsvFormat {
    QChar delimiter = u',';
    QString lineEnding = QStringLiteral("\n");

    bool operator==(const CsvFormat&) const = default;
};

// The delimiters a file may use, in the order they are tried: comma, tab, vertical bar, semicolon, and the ASCII
// record separator (0x1E) and unit separator (0x1F).
inline constexpr char16_t kCsvDelimiters[] = {u',', u'\t', u'|', u';', u'\x1e', u'\x1f'};

// Reads the text of a CSV file into rows of text cells: the text is trimmed (trim_csv_text), its format detected
// (detect_csv_format) and its rows read with the rules of CsvRowReader, empty lines skipped. Rows keep the
// number of cells they have; nothing pads or cuts them to the header's width.
QList<QStringList> parse_csv(QStringView text);

// The text without the white space around it, a leading byte-order mark (U+FEFF) going with it.
QStringView trim_csv_text(QStringView text);

// The format of an already trimmed text: its line ending (detect_csv_line_ending), then its delimiter
// (detect_csv_delimiter).
CsvFormat detect_csv_format(QStringView text);

// The line ending of the first line break outside quotes: "\r\n", "\n" or "\r". A quote opens quoted text only
// at the start of a field, that is at the start of the text, of a line or after one of kCsvDelimiters. Without
// a line break outside quotes the first one anywhere decides; without any, "\n".
QString detect_csv_line_ending(QStringView text);

// Detects the delimiter from the first ten non-empty rows. Each of kCsvDelimiters reads those rows; a candidate
// competes only when it gives more than 1.99 fields per row on average. Among those, the one whose field count
// varies least from row to row wins, a tie going to the one with more fields per row and a further tie to the
// one tried first. With no candidate left, comma.
//
// "Varies" is the mean absolute deviation of the rows' field counts from their average field count. It is
// compared exactly, in integers, and it is a per-row measure, so candidates that split the sample into
// different numbers of rows (quotes read differently under another delimiter) are still compared fairly.
QChar detect_csv_delimiter(QStringView text, QStringView lineEnding);

// The rows of text read with the given format, empty lines skipped; the text is taken as it is (not trimmed).
QList<QStringList> read_csv_rows(QStringView text, const CsvFormat& format);

} // namespace zelvo
