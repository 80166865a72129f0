#pragma once

#include "ImportRows.h"
#include "StatementAnalysis.h"
#include "StatementFile.h"
#include "StatementTable.h"

#include <QString>

namespace zelvo {

// One statement on its way in, as the import dialog and `zelvo-cli import-csv` hold it: the decoded text, the
// detected layout and mapping, and the user's corrections. Every correction re-reads what depends on it, so the
// preview always follows the current choices. Layout corrections (skip lines, header, quotes) read the table
// again and propose a new mapping; mapping corrections keep the table.
class StatementImport {
public:
    // Detects the layout, analyses the table and proposes a mapping.
    StatementImport(StatementText text, const ImportContext& context);

    const StatementText& source() const { return m_source; }
    const ImportContext& context() const { return m_context; }
    const StatementTable& table() const { return m_table; }
    const StatementAnalysis& analysis() const { return m_analysis; }
    const ImportMapping& mapping() const { return m_mapping; }
    // The layout detection found (what "Skip lines at top" and "First row is a header" start from).
    const StatementLayout& detectedLayout() const { return m_detectedLayout; }

    // The account changed: the currency decides undetermined date orders, a card account reverses positive charges.
    void setContext(const ImportContext& context);
    void setSkipLines(qsizetype lines);
    void setFirstRowIsHeader(bool header);
    void setQuotesAsText(bool quotesAsText);
    void setMapping(const ImportMapping& mapping);

    DateOrder dateOrder() const { return effective_date_order(m_mapping, m_analysis); }
    DecimalSeparator decimalSeparator(std::optional<qsizetype> column) const
    {
        return effective_decimal_separator(m_mapping, m_analysis, column);
    }

    ImportPreview preview(const ExistingTransactions* existing = nullptr, qsizetype rowLimit = 10,
                          qsizetype leftOutLimit = -1) const;
    // The first rows alone, at once whatever the file's size (preview_first_rows).
    ImportPreview firstRows(qsizetype rowLimit = 10) const;

private:
    void readTable(const StatementLayout& layout);

    StatementText m_source;
    ImportContext m_context;
    StatementLayout m_detectedLayout;
    StatementTable m_table;
    StatementAnalysis m_analysis;
    ImportMapping m_mapping;
};

} // namespace zelvo
