/*
 * Turns the cells of statement rows into ImportRow values and counts what an import would keep.
 * ImportRowReader settles the date order and the decimal separators once, from the mapping and the
 * analysis. Its read then takes each row's date, text fields and signed amount, and sets the
 * reason the row is left out. previewRows walks the table through one reader. It checks kept rows
 * against a copy of the account's existing transactions, tallies kept, left-out and
 * already-imported rows, and keeps the first rows for display. preview_import reads the whole file
 * with duplicates checked; preview_first_rows reads only the first rows, without that check.
 */
#include "ImportRows.h"

#include "ExistingTransactions.h"
#include "storage/RecordValues.h"

#include <cmath>

namespace zelvo {

namespace {

QStringView cellAt(const QStringList& row, std::optional<qsizetype> column)
{
    // A column the mapping leaves unset, a negative one, or one past the end of a short row all
    // read as an empty view, so callers treat a missing cell like an empty one.
    return column && *column >= 0 && *column < row.size() ? QStringView(row[*column]) : QStringView();
}

// A text cell as the program wrote it: its export puts an apostrophe before text that a spreadsheet would read
// as a formula.
QString ownExportText(QStringView cell)
{
    // Only an apostrophe followed by one of these characters is dropped: "'=SUM" becomes "=SUM",
    // while "'abc" and a lone "'" stay as they are.
    if (cell.size() >= 2 && cell[0] == u'\'') {
        const QChar next = cell[1];
        if (next == u'=' || next == u'+' || next == u'-' || next == u'@' || next == u'\t' || next == u'\r')
            return cell.sliced(1).toString();
    }
    return cell.toString();
}

} // namespace

// None has no text; it, and any value outside the listed cases, gives an empty string.
QString left_out_reason_text(LeftOutReason reason)
{
    switch (reason) {
    case LeftOutReason::None:
        break;
    case LeftOutReason::NoDate:
        return QStringLiteral("no date that can be read");
    case LeftOutReason::NoAmount:
        return QStringLiteral("no amount that can be read");
    case LeftOutReason::ZeroAmount:
        return QStringLiteral("the amount is 0 (or rounds to 0.00)");
    case LeftOutReason::Transfer:
        return QStringLiteral("a transfer (record it between two accounts)");
    case LeftOutReason::AlreadyImported:
        return QStringLiteral("already in the account");
    }
    return {};
}

// Each amount column gets its own effective separator, because amount, debit and credit may be
// written differently; all of this is resolved once here rather than per row.
ImportRowReader::ImportRowReader(const ImportMapping& mapping, const StatementAnalysis& analysis, int referenceYear)
    : m_mapping(mapping)
    , m_dateOrder(effective_date_order(mapping, analysis))
    , m_amountSeparator(effective_decimal_separator(mapping, analysis, mapping.amount))
    , m_debitSeparator(effective_decimal_separator(mapping, analysis, mapping.debit))
    , m_creditSeparator(effective_decimal_separator(mapping, analysis, mapping.credit))
    , m_referenceYear(referenceYear)
    , m_ownExport(analysis.ownExport)
{}

// Returns the signed amount and sets reason only when the row is left out; a Transfer row still
// returns its amount, and a ZeroAmount row returns 0.0.
std::optional<double> ImportRowReader::amountOf(const QStringList& cells, LeftOutReason& reason) const
{
    std::optional<double> amount;
    if (m_mapping.usesDebitCredit()) {
        const QStringView debitCell = cellAt(cells, m_mapping.debit).trimmed();
        const QStringView creditCell = cellAt(cells, m_mapping.credit).trimmed();
        if (debitCell.isEmpty() && creditCell.isEmpty()) {
            reason = LeftOutReason::NoAmount;
            return std::nullopt;
        }
        const auto debit = read_import_amount(debitCell, m_debitSeparator);
        const auto credit = read_import_amount(creditCell, m_creditSeparator);
        // If either cell fails to read, the whole row is NoAmount. Example: debit "12.50" and
        // credit "0" give 0 - 12.5 = -12.5, an expense.
        if (!debit || !credit) {
            reason = LeftOutReason::NoAmount;
            return std::nullopt;
        }
        // Either column may write its amounts with a sign of its own; the column gives the direction.
        amount = std::abs(*credit) - std::abs(*debit);
    } else {
        const QStringView cell = cellAt(cells, m_mapping.amount);
        // Trimming only decides emptiness; the untrimmed cell goes to read_import_amount.
        if (cell.trimmed().isEmpty()) {
            reason = LeftOutReason::NoAmount;
            return std::nullopt;
        }
        amount = read_import_amount(cell, m_amountSeparator);
        if (!amount) {
            reason = LeftOutReason::NoAmount;
            return std::nullopt;
        }
        // With a direction column the cell's own sign is dropped and the mark decides it. Example:
        // "-40" with a mark read as +1 gives 40.
        if (m_mapping.direction) {
            const QStringView mark = cellAt(cells, m_mapping.direction);
            // Checked before direction_of, so the program's own "transfer" mark is not read as an
            // unknown direction. Returning here also skips the sign reversal and the zero check.
            if (m_ownExport && mark.trimmed() == u"transfer") {
                reason = LeftOutReason::Transfer;
                return amount;
            }
            const int direction = direction_of(mark);
            // A mark that is neither direction leaves the row out instead of guessing a sign.
            if (direction == 0) {
                reason = LeftOutReason::NoAmount;
                return std::nullopt;
            }
            amount = direction * std::abs(*amount);
        }
    }
    // Applied last, after debit/credit or direction has fixed the sign, so it flips the final
    // value.
    if (m_mapping.reverseSign)
        amount = -*amount;
    // Below half a cent an amount shows, exports and sums as 0.00: such a row (0.0000000001, a cell of rounding
    // noise) records nothing but is left out like a 0.
    if (std::abs(*amount) < kSmallestImportAmount) {
        reason = LeftOutReason::ZeroAmount;
        amount = 0.0; // no negative zero
    }
    return amount;
}

// The amount is read even when the date fails, so the preview can still show it for a row left
// out.
ImportRow ImportRowReader::read(const QStringList& cells, qsizetype line) const
{
    ImportRow row;
    row.line = line;
    if (const auto date = read_import_date(cellAt(cells, m_mapping.date), m_dateOrder, m_referenceYear))
        row.date = dateText(*date);
    // Trims before stripping the export apostrophe. Example: "  '=x" becomes "'=x" and then "=x".
    const auto text = [&](std::optional<qsizetype> column) {
        const QStringView cell = cellAt(cells, column).trimmed();
        return m_ownExport ? ownExportText(cell) : cell.toString();
    };
    row.payee = text(m_mapping.payee);
    row.notes = text(m_mapping.notes);
    row.categoryName = text(m_mapping.category);
    LeftOutReason amountReason = LeftOutReason::None;
    row.amount = amountOf(cells, amountReason);
    // NoDate wins: a row with neither a readable date nor a readable amount is counted once, as
    // NoDate.
    if (!row.date)
        row.leftOut = LeftOutReason::NoDate;
    else
        row.leftOut = amountReason;
    return row;
}

// In previewRows add is only called for rows not kept, so the None slot stays 0 there and does not
// inflate this sum.
qsizetype LeftOutCounts::total() const
{
    qsizetype rows = 0;
    for (std::size_t reason = 0; reason < m_counts.size(); ++reason) {
        if (LeftOutReason(reason) != LeftOutReason::AlreadyImported)
            rows += m_counts[reason];
    }
    return rows;
}

namespace {

// Reads the rows of the table into a preview, at most readLimit of them (all when negative).
ImportPreview previewRows(const StatementTable& table, const ImportMapping& mapping, const StatementAnalysis& analysis,
                          const ImportContext& context, const ExistingTransactions* existing, qsizetype rowLimit,
                          qsizetype leftOutLimit, qsizetype readLimit, const std::function<bool()>& stopped = {})
{
    ImportPreview preview;
    // Set before the mapping check, so an incomplete mapping still reports the file's size.
    preview.dataRows = table.dataRowCount();
    // Returns with no rows read and counted left true.
    if (!mapping.isComplete())
        return preview;
    // A negative leftOutLimit follows rowLimit; if rowLimit is also 0 or less, no left-out rows
    // are listed.
    if (leftOutLimit < 0)
        leftOutLimit = rowLimit;
    // A copy, so use() consumes matches from this preview's set only; each preview starts again
    // from the full set of stored transactions.
    std::optional<ExistingTransactions> remaining;
    if (existing)
        remaining = *existing;
    const ImportRowReader reader(mapping, analysis, context.referenceYear);
    StatementTable::Rows rows = table.rows();
    QStringList cells;
    qsizetype read = 0;
    constexpr qsizetype kAskEvery = 512;
    while ((readLimit < 0 || read < readLimit) && rows.next(cells)) {
        // Asked before rows 0, 512, 1024 and so on. When it says stop, the partial counts come
        // back with counted false.
        if (stopped && read % kAskEvery == 0 && stopped()) {
            preview.counted = false;
            return preview;
        }
        ++read;
        ImportRow row = reader.read(cells, rows.line());
        // Only kept rows are matched, so a left-out row never uses up a stored transaction.
        if (row.isKept() && remaining && remaining->use(row))
            row.leftOut = LeftOutReason::AlreadyImported;
        switch (row.leftOut) {
        case LeftOutReason::None:
            ++preview.kept;
            break;
        case LeftOutReason::AlreadyImported:
            ++preview.alreadyImported;
            break;
        default:
            ++preview.leftOut;
            break;
        }
        // leftOutBy also counts AlreadyImported; cells are copied only into the listed copies, not
        // into rows.
        if (!row.isKept()) {
            preview.leftOutBy.add(row.leftOut);
            if (preview.leftOutRows.size() < leftOutLimit) {
                ImportRow listed = row;
                listed.cells = cells;
                preview.leftOutRows.append(std::move(listed));
            }
        }
        // rows holds the first rowLimit rows whatever their reason; a rowLimit of 0 or less lists
        // none.
        if (preview.rows.size() < rowLimit)
            preview.rows.append(std::move(row));
    }
    // Example: with a limit of 10, a file of 10 data rows reads 10 == dataRows and is counted; a
    // file of 25 is not.
    preview.counted = readLimit < 0 || read < readLimit || read == preview.dataRows;
    return preview;
}

} // namespace

ImportPreview preview_import(const StatementTable& table, const ImportMapping& mapping,
                             const StatementAnalysis& analysis, const ImportContext& context,
                             const ExistingTransactions* existing, qsizetype rowLimit, qsizetype leftOutLimit,
                             const std::function<bool()>& stopped)
{
    // A read limit of -1 reads the whole file.
    return previewRows(table, mapping, analysis, context, existing, rowLimit, leftOutLimit, -1, stopped);
}

ImportPreview preview_first_rows(const StatementTable& table, const ImportMapping& mapping,
                                 const StatementAnalysis& analysis, const ImportContext& context, qsizetype rowLimit)
{
    // With no existing transactions and the read limit equal to rowLimit, reading stops after the
    // first rowLimit rows.
    return previewRows(table, mapping, analysis, context, nullptr, rowLimit, rowLimit, rowLimit);
}

ImportedTransactionValues imported_transaction_values(const ImportRow& keptRow)
{
    ImportedTransactionValues values;
    // A row without an amount would become an income of 0, and an amount of 0 also gives "income".
    // Example: -12.5 gives an expense of 12.5.
    const double amount = keptRow.amount.value_or(0);
    values.type = amount < 0 ? QStringLiteral("expense") : QStringLiteral("income");
    values.amount = std::abs(amount);
    values.date = keptRow.date.value_or(QString());
    values.payee = nullWhenEmpty(keptRow.payee);
    values.notes = nullWhenEmpty(keptRow.notes);
    return values;
}

} // namespace zelvo
