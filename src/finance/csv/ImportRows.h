#pragma once

#include "ImportMapping.h"
#include "StatementAnalysis.h"
#include "StatementTable.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <array>
#include <functional>
#include <optional>

namespace zelvo {

class ExistingTransactions;

// Why a data row is left out of the import. A row is never guessed: one whose date or amount cannot be read is
// left out and counted.
enum class LeftOutReason { None, NoDate, NoAmount, ZeroAmount, Transfer, AlreadyImported };

// "no date that can be read", "no amount that can be read", "the amount is 0 (or rounds to 0.00)", "a transfer (record
// it between two accounts)", "already in the account".
QString left_out_reason_text(LeftOutReason reason);

// How many rows are left out, for each reason.
class LeftOutCounts {
public:
    void add(LeftOutReason reason) { ++m_counts[std::size_t(reason)]; }
    qsizetype count(LeftOutReason reason) const { return m_counts[std::size_t(reason)]; }
    // The rows left out for what they hold (every reason but AlreadyImported, which depends on the account).
    qsizetype total() const;

    bool operator==(const LeftOutCounts&) const = default;

private:
    std::array<qsizetype, std::size_t(LeftOutReason::AlreadyImported) + 1> m_counts{};
};

// One data row as the import reads it.
struct ImportRow {
    // "yyyy-MM-dd", or none.
    std::optional<QString> date;
    QString payee;
    QString notes;
    // Signed: negative is an expense. None when it cannot be read.
    std::optional<double> amount;
    // The category's name (the program's own export), or empty.
    QString categoryName;
    // The line of the file on which the row begins.
    qsizetype line = 0;
    LeftOutReason leftOut = LeftOutReason::None;
    // The row's cells as the file holds them: kept only for the rows the preview lists as left out, so the user
    // sees what could not be read.
    QStringList cells;

    bool isKept() const { return leftOut == LeftOutReason::None; }
};

// Reads data rows through a mapping, with the date order and decimal separators the mapping or the analysis gives.
class ImportRowReader {
public:
    ImportRowReader(const ImportMapping& mapping, const StatementAnalysis& analysis, int referenceYear);

    // The row of the cells; a cell the row lacks reads as empty text. Its leftOut is NoDate, NoAmount,
    // ZeroAmount or Transfer when it does not go into the import.
    ImportRow read(const QStringList& cells, qsizetype line) const;

private:
    std::optional<double> amountOf(const QStringList& cells, LeftOutReason& reason) const;

    ImportMapping m_mapping;
    DateOrder m_dateOrder;
    DecimalSeparator m_amountSeparator;
    DecimalSeparator m_debitSeparator;
    DecimalSeparator m_creditSeparator;
    int m_referenceYear;
    bool m_ownExport;
};

// What the mapping step shows: the first rows of the file with the reason each one is left out, the first rows
// left out anywhere in the file (with their cells), and the counts of the whole file.
struct ImportPreview {
    QList<ImportRow> rows;
    QList<ImportRow> leftOutRows;
    qsizetype dataRows = 0;
    // Rows that will be imported.
    qsizetype kept = 0;
    // Rows left out because no date or amount can be read, the amount is 0, or they are transfers.
    qsizetype leftOut = 0;
    // Rows left out because the account already holds them (only when duplicates are skipped).
    qsizetype alreadyImported = 0;
    // Every row left out, by reason (AlreadyImported included).
    LeftOutCounts leftOutBy = {};
    // Whether the counts cover the whole file; false when the preview read only its first rows (preview_first_rows).
    bool counted = true;
};

// The preview of an import; no rows while the mapping is incomplete. With existing (skipping rows already
// imported), each row matching one of the account's transactions uses that transaction up, so two identical rows
// of the file against one stored transaction leave one to import. rows holds the first rowLimit rows, leftOutRows
// the first leftOutLimit rows left out (rowLimit when negative). stopped, when given, is asked now and then whether
// the preview is still wanted (one counted off the window's thread for choices since changed): once it says so, the
// rows read so far come back with counted false.
ImportPreview preview_import(const StatementTable& table, const ImportMapping& mapping,
                             const StatementAnalysis& analysis, const ImportContext& context,
                             const ExistingTransactions* existing, qsizetype rowLimit = 10, qsizetype leftOutLimit = -1,
                             const std::function<bool()>& stopped = {});

// The first rowLimit rows alone, read without going through the rest of the file (so at once on any size): rows
// and leftOutRows as preview_import gives them, the counts only of the rows read, and counted false unless the
// file ended within them. Rows already in the account are not looked for.
ImportPreview preview_first_rows(const StatementTable& table, const ImportMapping& mapping,
                                 const StatementAnalysis& analysis, const ImportContext& context,
                                 qsizetype rowLimit = 10);

// What a kept row contributes to its new transaction; the importer adds the company, account, currency and
// category.
struct ImportedTransactionValues {
    // "expense" for a negative amount, else "income".
    QString type;
    // The amount without its sign.
    double amount = 0;
    QString date;
    // Null (not empty) when the row has none, so the transaction stores NULL.
    QString payee;
    QString notes;
};

ImportedTransactionValues imported_transaction_values(const ImportRow& keptRow);

} // namespace zelvo
