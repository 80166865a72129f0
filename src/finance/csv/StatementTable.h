#pragma once

#include "CsvParser.h"
#include "CsvRowReader.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace zelvo {

// How a statement's text is laid out: its CSV format, the lines above the table, and whether the table starts
// with a header row.
struct StatementLayout {
    CsvFormat format;
    // Lines of the text skipped before the table (account number, period, balance), blank lines included.
    qsizetype skipLines = 0;
    bool firstRowIsHeader = true;
    // Quotes not closed on their own line are read as plain text (chosen for a file with a broken quote).
    bool quotesAsText = false;

    bool operator==(const StatementLayout&) const = default;
};

// Detects the layout from the whole text: the line ending, the delimiter (the candidate of kCsvDelimiters whose most
// common field count, at least 2, is shared by the most of the first 200 rows), the table's width (the field count
// most rows holding a date and an amount have, give or take one; of all rows when fewer than two hold both),
// the first transaction row (the first row of about that width holding a date), and the header: the row right
// before it when that row holds text and no date. Lines before the header, or before the first transaction row
// without a header, are skipped.
StatementLayout detect_statement_layout(QStringView text);

// A statement's text read with a layout: its columns and data rows. The table keeps the text and reads the rows
// again on every pass, so a large file is held once, never as a list of cells.
class StatementTable {
public:
    StatementTable() = default;
    StatementTable(QString text, const StatementLayout& layout);

    const QString& text() const { return m_text; }
    const StatementLayout& layout() const { return m_layout; }
    // The header row's cells; empty without a header.
    const QStringList& header() const { return m_header; }
    qsizetype columnCount() const { return m_columnCount; }
    // The name of each column in the mapping selects: its header text, or "Column " and its position from 1.
    QString columnLabel(qsizetype column) const;
    QStringList columnLabels() const;
    qsizetype dataRowCount() const { return m_dataRows; }

    // A reason the table must not be imported as read: a quote that is never closed (with the line where it
    // opened) or a cell longer than kMaxStatementCellCharacters. None when the table reads cleanly.
    std::optional<QString> problem() const { return m_problem; }

    // Reads the data rows in order.
    class Rows {
    public:
        // The next data row's cells; false at the end.
        bool next(QStringList& cells) { return m_reader.readRow(cells); }
        // The line of the text on which the last row read began (counted from 1).
        qsizetype line() const { return m_reader.rowLine(); }

    private:
        friend class StatementTable;
        explicit Rows(CsvRowReader reader)
            : m_reader(std::move(reader))
        {}
        CsvRowReader m_reader;
    };
    Rows rows() const;

private:
    CsvRowReader readerFrom(qsizetype position, qsizetype line) const;

    QString m_text;
    StatementLayout m_layout;
    QStringList m_header;
    qsizetype m_columnCount = 0;
    qsizetype m_dataStart = 0;
    qsizetype m_dataLine = 1;
    qsizetype m_dataRows = 0;
    std::optional<QString> m_problem;
};

} // namespace zelvo
