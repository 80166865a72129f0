/*
 * Implements StatementImport, where the table, the analysis and the mapping are always rebuilt
 * from the same text. Each layout setter copies the current table's layout, changes one field and
 * calls readTable. readTable reads the table again, reanalyses it and replaces the mapping with
 * the new proposal, so a mapping set earlier is lost. setContext reanalyses without reading the
 * table again.
 */
#include "StatementImport.h"

namespace zelvo {

// m_detectedLayout is computed from m_source.text, so it relies on m_source being declared before
// it in the class.
StatementImport::StatementImport(StatementText text, const ImportContext& context)
    : m_source(std::move(text))
    , m_context(context)
    , m_detectedLayout(detect_statement_layout(m_source.text))
{
    readTable(m_detectedLayout);
}

void StatementImport::readTable(const StatementLayout& layout)
{
    // The table shares the text (QString is implicitly shared): no copy of the file is made.
    m_table = StatementTable(m_source.text, layout);
    m_analysis = analyse_statement(m_table, m_context);
    m_mapping = m_analysis.mapping;
}

void StatementImport::setContext(const ImportContext& context)
{
    m_context = context;
    // Copied before the reanalysis, because analyse_statement replaces m_analysis, whose mapping
    // is the new proposal compared with below.
    const ImportMapping chosen = m_mapping;
    m_analysis = analyse_statement(m_table, m_context);
    // The user's own choices stay; the sign follows the new account only when it was not chosen.
    m_mapping = chosen;
    if (chosen == m_analysis.mapping || chosen.reverseSign == !m_analysis.mapping.reverseSign)
        m_mapping.reverseSign = m_analysis.mapping.reverseSign;
}

void StatementImport::setSkipLines(qsizetype lines)
{
    StatementLayout layout = m_table.layout();
    // A negative count is clamped, so -3 skips no lines.
    layout.skipLines = std::max<qsizetype>(0, lines);
    readTable(layout);
}

void StatementImport::setFirstRowIsHeader(bool header)
{
    StatementLayout layout = m_table.layout();
    layout.firstRowIsHeader = header;
    readTable(layout);
}

void StatementImport::setQuotesAsText(bool quotesAsText)
{
    StatementLayout layout = m_table.layout();
    layout.quotesAsText = quotesAsText;
    readTable(layout);
}

// The table and analysis stay as they are; a later layout change overwrites this mapping with a
// fresh proposal through readTable.
void StatementImport::setMapping(const ImportMapping& mapping) { m_mapping = mapping; }

ImportPreview StatementImport::preview(const ExistingTransactions* existing, qsizetype rowLimit,
                                       qsizetype leftOutLimit) const
{
    return preview_import(m_table, m_mapping, m_analysis, m_context, existing, rowLimit, leftOutLimit);
}

ImportPreview StatementImport::firstRows(qsizetype rowLimit) const
{
    return preview_first_rows(m_table, m_mapping, m_analysis, m_context, rowLimit);
}

} // namespace zelvo
