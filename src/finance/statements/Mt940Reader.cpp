/*
 * Turns MT940 bytes into bank statements. The bytes are decoded to text, the fields are walked in
 * file order and fed to a builder, and the builder's statements are then passed through
 * clear_shared_bank_ids. The builder keeps one open statement and at most one pending entry. It
 * gathers the ":86:" fields behind that entry and turns them into payee and description only when
 * a field of another kind, or the end, closes the entry. A file with no ":20:", ":25:" or ":61:"
 * field is refused with ArgumentError.
 */
#include "Mt940Reader.h"

#include "BankStatementTexts.h"
#include "Mt940Details.h"
#include "Mt940Fields.h"
#include "Mt940Transaction.h"
#include "StatementBankIds.h"
#include "StatementHead.h"

#include "finance/csv/StatementFile.h"
#include "storage/Error.h"

#include <QCoreApplication>

#include <optional>

namespace zelvo {

namespace {

bool isNoReference(const QString& reference) { return reference.compare(u"NONREF", Qt::CaseInsensitive) == 0; }

// Builds the statements from the fields in order: ":20:" opens a statement, ":61:" an entry, and the ":86:" fields
// right after an entry describe it (one after a balance describes the statement and is not read).
class Mt940StatementBuilder {
public:
    void add(const Mt940Field& field)
    {
        const QString& tag = field.tag;
        const QString first = field.lines.value(0);
        if (tag == u"86") {
            // Details are gathered only while an entry is pending; a ":86:" after a balance or
            // after an unreadable ":61:" is dropped.
            if (m_entry && m_detailsFollow)
                m_details.append(field.lines);
            return;
        }
        // Every field of another kind closes the pending entry first, so it gets all of its ":86:"
        // fields and no later ones.
        finishEntry();
        if (tag == u"-") {
            finishStatement();
        } else if (tag == u"20") {
            finishStatement();
            m_open = true;
        } else if (tag == u"25") {
            // A second account without a ":20:" between starts the next statement.
            if (m_open && !m_statement.account.isEmpty())
                finishStatement();
            m_open = true;
            m_statement.account = first.trimmed();
        } else if (tag == u"60F" || tag == u"60M") {
            m_open = true;
            // The first readable opening balance sets the currency; a later one does not change
            // it.
            if (const auto balance = read_mt940_balance(first); balance && m_statement.currency.isEmpty())
                m_statement.currency = balance->currency;
        } else if (tag == u"61") {
            m_open = true;
            startEntry(field);
        } else if (tag == u"62F" || tag == u"62M") {
            const auto balance = read_mt940_balance(first);
            // A final ":62F:" outranks an intermediate ":62M:". With 62M then 62F, the 62F values
            // stand; with 62F then 62M, the 62M is ignored; with two 62M, the last one stands.
            if (balance && m_open && (tag == u"62F" || !m_finalClosingSeen)) {
                m_finalClosingSeen = m_finalClosingSeen || tag == u"62F";
                m_statement.closingBalance = balance->amount;
                m_statement.closingDate = balance->date.toString(Qt::ISODate);
                if (m_statement.currency.isEmpty())
                    m_statement.currency = balance->currency;
            }
        }
    }

    QList<BankStatement> finish()
    {
        finishEntry();
        finishStatement();
        // The statements are moved out, so the builder is used for one file only.
        return std::move(m_statements);
    }

private:
    void startEntry(const Mt940Field& field)
    {
        auto read = read_mt940_transaction(field.lines.value(0));
        // An unreadable ":61:" is recorded with its line and reason. m_entry stays empty, so its
        // ":86:" fields are ignored.
        if (auto* reason = std::get_if<QString>(&read)) {
            m_statement.skipped.append({field.line, *reason});
            return;
        }
        m_entry = std::get<Mt940Transaction>(std::move(read));
        m_entryLine = field.line;
        // The lines after the first line of ":61:" are the entry's supplementary details, kept as
        // a last-but-one description.
        m_supplementary = field.lines.mid(1).join(u' ').simplified();
        m_detailsFollow = true;
        m_details.clear();
    }

    void finishEntry()
    {
        if (!m_entry)
            return;
        const Mt940Transaction& transaction = *m_entry;
        const Mt940Details details = read_mt940_details(m_details);
        BankStatementEntry entry;
        entry.line = m_entryLine;
        entry.date = transaction.date.toString(Qt::ISODate);
        entry.amount = transaction.amount;
        entry.payee = details.payee.isEmpty() ? transaction.referenceExtra : details.payee;
        // Without details some banks write the booking text into the reference field.
        entry.description = details.description;
        if (entry.description.isEmpty())
            entry.description = m_supplementary;
        // The description falls back in turn to the ":86:" description, then the supplementary
        // details, then the customer reference unless that is "NONREF".
        if (entry.description.isEmpty() && !isNoReference(transaction.customerReference))
            entry.description = transaction.customerReference.simplified();
        // The bank's reference is preferred as the entry's id. "NONREF" in any letter case is
        // never used, so an entry may have no id.
        if (!transaction.bankReference.isEmpty() && !isNoReference(transaction.bankReference))
            entry.bankId = transaction.bankReference;
        else if (!isNoReference(transaction.customerReference))
            entry.bankId = transaction.customerReference;
        m_statement.entries.append(std::move(entry));
        m_entry.reset();
        m_detailsFollow = false;
        m_details.clear();
    }

    void finishStatement()
    {
        // A statement is kept only if something opened it and it holds an account, an entry, a
        // skipped entry or a closing balance: a ":20:" straight followed by "-" yields nothing.
        if (m_open && (!m_statement.account.isEmpty() || !m_statement.entries.isEmpty() ||
                       !m_statement.skipped.isEmpty() || m_statement.closingBalance))
            m_statements.append(std::move(m_statement));
        m_statement = BankStatement{};
        m_open = false;
        m_finalClosingSeen = false;
    }

    QList<BankStatement> m_statements;
    BankStatement m_statement;
    // Set by ":20:", ":25:", an opening balance or ":61:"; a closing balance alone cannot open a
    // statement.
    bool m_open = false;
    bool m_finalClosingSeen = false;
    std::optional<Mt940Transaction> m_entry;
    qsizetype m_entryLine = 0;
    QString m_supplementary;
    bool m_detailsFollow = false;
    QList<QStringList> m_details;
};

} // namespace

bool looks_like_mt940(QByteArrayView bytes) { return has_mt940_fields(statement_head_text(bytes)); }

QList<BankStatement> read_mt940(QByteArrayView bytes)
{
    QString text;
    try {
        text = decode_statement_bytes(bytes).text;
    } catch (const CommandError& error) {
        // A byte-order mark promised an encoding the bytes do not keep to.
        throw ArgumentError(BankStatements::tr("This MT940 file cannot be decoded: %1.").arg(error.message()));
    }
    bool anyStatementField = false;
    Mt940StatementBuilder builder;
    for_each_mt940_field(text, [&](const Mt940Field& field) {
        // Balances alone do not count as statement fields, so a file holding only ":60F:" and
        // ":62F:" fields is refused.
        anyStatementField = anyStatementField || field.tag == u"20" || field.tag == u"25" || field.tag == u"61";
        builder.add(field);
        return true;
    });
    if (!anyStatementField)
        throw ArgumentError(BankStatements::tr("This file is not an MT940 bank statement."));
    QList<BankStatement> statements = builder.finish();
    clear_shared_bank_ids(statements);
    return statements;
}

} // namespace zelvo
