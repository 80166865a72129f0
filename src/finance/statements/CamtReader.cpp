/*
 * Reads CAMT.053 bank statements from XML in one streaming pass. CamtStreamReader keeps the path
 * of open elements and the depths of the open Stmt, Bal, Ntry and TxDtls. On each closing tag it
 * routes the collected text, by its path below the innermost open one, into the transaction,
 * entry, balance or statement parts. Closing an entry turns its parts into an entry or a skip
 * reason through camt_entry_from_parts and checks its currency. Closing a statement resolves its
 * closing balance. read_camt053 wraps the bytes in a buffer, runs the reader, then passes the
 * result to clear_shared_bank_ids.
 */
#include "CamtReader.h"

#include "BankStatementTexts.h"
#include "CamtEntry.h"
#include "StatementBankIds.h"
#include "StatementHead.h"

#include "finance/csv/StatementFile.h"
#include "storage/Error.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QRegularExpression>
#include <QXmlStreamReader>

#include <optional>

namespace zelvo {

namespace {

// CAMT nests about fifteen elements deep; a file nesting far deeper is no statement, and the path kept per element
// stays small.
constexpr qsizetype kMaxDepth = 100;

// Keeps the first text given for an element that occurs once; a second one makes the entry ambiguous.
void setOnce(QString& field, const QString& text, const QString& element, QString& repeatedElement)
{
    // Blank text is ignored, so an element repeated with blank text does not make the entry
    // ambiguous.
    if (text.trimmed().isEmpty())
        return;
    if (!field.trimmed().isEmpty()) {
        // Only the first repeated element is recorded, for the skip reason.
        if (repeatedElement.isEmpty())
            repeatedElement = element;
        return;
    }
    field = text;
}

// Unlike setOnce, a later occurrence is ignored silently. A blank earlier value is replaced, even
// by blank text.
void setIfEmpty(QString& field, const QString& text)
{
    if (field.trimmed().isEmpty())
        field = text;
}

QString currencyCode(const QString& text)
{
    // Three ASCII letters, upper-cased. For example, " eur " gives "EUR", while "EURO" or "E1R"
    // gives an empty string.
    static const QRegularExpression shape(QStringLiteral("^[A-Za-z]{3}$"));
    const QString trimmed = text.trimmed();
    return shape.match(trimmed).hasMatch() ? trimmed.toUpper() : QString();
}

struct StatementState {
    BankStatement statement;
    // The account's currency (Acct/Ccy), else the Ccy of the first balance or entry amount. The account comes
    // before the balances and entries in every version, so the currency is settled when the first of them is read,
    // and each entry is checked against it as it is read.
    QString currency;
    // Set once the first balance or entry is finished. After that, Acct/Ccy is no longer read and
    // the currency never changes.
    bool currencySettled = false;
    // The last balance coded CLBD, still as written; it is checked and converted only when the
    // statement closes.
    std::optional<CamtBalanceParts> closing;
};

// Reads the statements of a CAMT.053 document token by token: memory stays near the size of what is read out.
class CamtStreamReader {
public:
    // The device must stay open and outlive the reader, which pulls from it as it reads.
    explicit CamtStreamReader(QIODevice* device)
        : m_xml(device)
    {}

    QList<BankStatement> read()
    {
        while (!m_xml.atEnd()) {
            switch (m_xml.readNext()) {
            case QXmlStreamReader::DTD:
            // Either token means a document type was declared. Refusing it throws before any
            // statement is returned.
            case QXmlStreamReader::EntityReference:
                // Entities declared by a document type could name other files or expand without bound.
                throw ArgumentError(
                    BankStatements::tr("This CAMT.053 file declares a document type (DTD), which is not read: its "
                                       "entities could reach outside the file."));
            case QXmlStreamReader::StartElement:
                startElement();
                break;
            case QXmlStreamReader::EndElement:
                endElement();
                break;
            case QXmlStreamReader::Characters:
                // Text of one element may arrive in several tokens; it is joined and capped at
                // kMaxStatementCellCharacters, and the rest is dropped.
                if (m_text.size() < kMaxStatementCellCharacters)
                    m_text += m_xml.text().left(kMaxStatementCellCharacters - m_text.size());
                break;
            default:
                break;
            }
        }
        // Parse errors end the loop through atEnd, so they are reported here with the line the
        // reader stopped at.
        if (m_xml.hasError())
            throw ArgumentError(BankStatements::tr("This CAMT.053 file is not well-formed XML: %1 (line %2).")
                                    .arg(m_xml.errorString())
                                    .arg(m_xml.lineNumber()));
        // A well-formed XML file without BkToCstmrStmt is refused, even if it is empty.
        if (!m_sawStatementRoot)
            throw ArgumentError(BankStatements::tr("This file is not a CAMT.053 bank statement."));
        return std::move(m_statements);
    }

private:
    // The names of the open elements below the one at `depth` (1-based), joined by '/'.
    QString pathBelow(qsizetype depth) const
    {
        // With open path Document/BkToCstmrStmt/Stmt/Ntry/NtryDtls/TxDtls/Refs/EndToEndId and
        // depth 6 (TxDtls), the loop starts at index 6 and gives "Refs/EndToEndId".
        QString path;
        for (qsizetype i = depth; i < m_path.size(); ++i) {
            if (!path.isEmpty())
                path += u'/';
            path += m_path.at(i);
        }
        return path;
    }

    void startElement()
    {
        // name() is the local name, so prefixed elements ("ns:Ntry") match the same as unprefixed
        // ones.
        const QString name = m_xml.name().toString();
        m_path.append(name);
        const qsizetype depth = m_path.size();
        if (depth > kMaxDepth)
            throw ArgumentError(
                BankStatements::tr("This CAMT.053 file nests its elements more than %1 deep; it is not a bank "
                                   "statement.")
                    .arg(kMaxDepth));
        // The text is reset at each start tag, so a closing element carries only the text after
        // its last child. A leaf element carries its whole text.
        m_text.clear();
        const QString parent = depth >= 2 ? m_path.at(depth - 2) : QString();
        // The latest Amt start wins; the end of that Amt (balance, entry or transaction) reads it.
        if (name == u"Amt")
            m_amountCurrency = m_xml.attributes().value(QLatin1String("Ccy")).toString();
        if (name == u"BkToCstmrStmt") {
            m_sawStatementRoot = true;
        } else if (m_stmtDepth < 0) {
            // A Stmt counts only as a direct child of BkToCstmrStmt, and only one is open at a
            // time.
            if (name == u"Stmt" && parent == u"BkToCstmrStmt") {
                m_stmtDepth = depth;
                m_statement.emplace();
            }
        } else if (m_entryDepth < 0 && m_balanceDepth < 0 && depth == m_stmtDepth + 1) {
            if (name == u"Ntry") {
                m_entryDepth = depth;
                m_entry = CamtEntryParts{};
                m_entry.line = m_xml.lineNumber();
            } else if (name == u"Bal") {
                m_balanceDepth = depth;
                m_balance = CamtBalanceParts{};
            }
        } else if (m_entryDepth > 0 && m_txDepth < 0 && depth == m_entryDepth + 2 && name == u"TxDtls" &&
                   parent == u"NtryDtls") {
            m_txDepth = depth;
            m_tx = CamtTransactionParts{};
        }
    }

    void endElement()
    {
        // Taken before the pop, this is the depth of the element now closing.
        const qsizetype depth = m_path.size();
        // Text goes only to the innermost open scope. An Amt inside TxDtls therefore never becomes
        // the entry's amount, and entry paths are never matched inside a transaction.
        if (m_txDepth > 0) {
            if (depth == m_txDepth) {
                m_entry.transactions.append(std::move(m_tx));
                m_txDepth = -1;
            } else {
                transactionText(pathBelow(m_txDepth));
            }
        } else if (m_entryDepth > 0) {
            if (depth == m_entryDepth) {
                finishEntry();
                m_entryDepth = -1;
            } else {
                entryText(pathBelow(m_entryDepth));
            }
        } else if (m_balanceDepth > 0) {
            if (depth == m_balanceDepth) {
                finishBalance();
                m_balanceDepth = -1;
            } else {
                balanceText(pathBelow(m_balanceDepth));
            }
        } else if (m_stmtDepth > 0) {
            if (depth == m_stmtDepth) {
                finishStatement();
                m_stmtDepth = -1;
            } else {
                statementText(pathBelow(m_stmtDepth));
            }
        }
        m_path.removeLast();
        m_text.clear();
    }

    void statementText(const QString& path)
    {
        // The IBAN or other id that closes first wins.
        if (path == u"Acct/Id/IBAN" || path == u"Acct/Id/Othr/Id")
            setIfEmpty(m_statement->statement.account, m_text.trimmed());
        else if (path == u"Acct/Ccy" && !m_statement->currencySettled)
            setIfEmpty(m_statement->currency, currencyCode(m_text));
    }

    void balanceText(const QString& path)
    {
        // Balance fields simply overwrite, so a repeated element takes the later value.
        if (path == u"Tp/CdOrPrtry/Cd") {
            m_balance.code = m_text.trimmed();
        } else if (path == u"Amt") {
            m_balance.amount = m_text;
            m_balance.currency = m_amountCurrency;
        } else if (path == u"CdtDbtInd") {
            m_balance.indicator = m_text;
        } else if (path == u"Dt/Dt" || path == u"Dt/DtTm") {
            m_balance.date = m_text;
        }
    }

    void entryText(const QString& path)
    {
        QString& repeated = m_entry.repeatedElement;
        if (path == u"Amt") {
            setOnce(m_entry.amount, m_text, path, repeated);
            m_entry.currency = m_amountCurrency;
        } else if (path == u"CdtDbtInd" || path == u"RvslInd") {
            setOnce(path == u"CdtDbtInd" ? m_entry.indicator : m_entry.reversal, m_text, path, repeated);
        } else if (path == u"Sts" || path == u"Sts/Cd" || path == u"Sts/Prtry") {
            // Sts wrapping Cd closes after Sts/Cd with only whitespace left, which setOnce
            // ignores, so the status is not counted twice.
            setOnce(m_entry.status, m_text, QStringLiteral("Sts"), repeated);
        } else if (path == u"BookgDt/Dt" || path == u"BookgDt/DtTm") {
            setOnce(m_entry.bookingDate, m_text, QStringLiteral("BookgDt"), repeated);
        } else if (path == u"ValDt/Dt" || path == u"ValDt/DtTm") {
            setOnce(m_entry.valueDate, m_text, QStringLiteral("ValDt"), repeated);
        } else if (path == u"AcctSvcrRef") {
            setIfEmpty(m_entry.accountServicerReference, m_text);
        } else if (path == u"NtryRef") {
            setIfEmpty(m_entry.entryReference, m_text);
        } else if (path == u"AddtlNtryInf") {
            // Repeated AddtlNtryInf texts are joined with a space; the leading space is removed
            // later by simplified().
            m_entry.additionalInfo += u' ' + m_text;
        }
    }

    void transactionText(const QString& path)
    {
        if (path == u"Refs/AcctSvcrRef") {
            setIfEmpty(m_tx.accountServicerReference, m_text);
        } else if (path == u"Refs/EndToEndId") {
            setIfEmpty(m_tx.endToEndId, m_text);
        } else if (path == u"Amt") {
            // Amt directly under TxDtls overwrites, while AmtDtls only fills an empty value, so
            // Amt wins whichever closes first.
            m_tx.amount = m_text; // the transaction's own amount wins over the one in its amount details
        } else if (path == u"AmtDtls/TxAmt/Amt") {
            setIfEmpty(m_tx.amount, m_text);
        } else if (path == u"RltdPties/Cdtr/Nm" || path == u"RltdPties/Cdtr/Pty/Nm") {
            setIfEmpty(m_tx.creditorName, m_text);
        } else if (path == u"RltdPties/Dbtr/Nm" || path == u"RltdPties/Dbtr/Pty/Nm") {
            setIfEmpty(m_tx.debtorName, m_text);
        } else if (path == u"RltdPties/UltmtCdtr/Nm" || path == u"RltdPties/UltmtCdtr/Pty/Nm") {
            setIfEmpty(m_tx.ultimateCreditorName, m_text);
        } else if (path == u"RltdPties/UltmtDbtr/Nm" || path == u"RltdPties/UltmtDbtr/Pty/Nm") {
            setIfEmpty(m_tx.ultimateDebtorName, m_text);
        } else if (path == u"RmtInf/Ustrd") {
            // Each Ustrd line is kept, in file order.
            m_tx.unstructured += m_text;
        } else if (path == u"RmtInf/Strd/CdtrRefInf/Ref") {
            m_tx.creditorReferences += m_text;
        } else if (path == u"AddtlTxInf") {
            m_tx.additionalInfo += u' ' + m_text;
        }
    }

    void settleCurrency(const QString& ccy)
    {
        // Acct/Ccy, if given and valid, is kept. Otherwise the first balance or entry supplies it.
        // For example, with no Acct/Ccy and a first Bal of Ccy="eur", the currency becomes "EUR".
        // If that Ccy is not a valid code, the currency stays empty and no entry is checked
        // against it.
        if (!m_statement->currencySettled && m_statement->currency.isEmpty())
            m_statement->currency = currencyCode(ccy);
        m_statement->currencySettled = true;
    }

    void finishBalance()
    {
        settleCurrency(m_balance.currency);
        // The closing booked balance; a statement that states it twice is taken at the later one.
        if (m_balance.code.compare(u"CLBD", Qt::CaseInsensitive) == 0)
            m_statement->closing = m_balance;
    }

    void finishEntry()
    {
        settleCurrency(m_entry.currency);
        BankStatement& statement = m_statement->statement;
        // An entry is finished even when the statement's currency is empty; the currency check
        // below needs both codes.
        auto read = camt_entry_from_parts(m_entry);
        if (auto* reason = std::get_if<QString>(&read)) {
            statement.skipped.append({m_entry.line, *reason});
        } else {
            CamtEntryRead& entry = std::get<CamtEntryRead>(read);
            const QString currency = currencyCode(entry.currency);
            // An amount in another currency than the account's is not what the account moved by.
            if (!currency.isEmpty() && !m_statement->currency.isEmpty() && currency != m_statement->currency)
                statement.skipped.append(
                    {m_entry.line, BankStatements::tr("The entry's amount is in %1, not in the account's "
                                                      "currency %2.")
                                       .arg(currency, m_statement->currency)});
            else
                statement.entries.append(std::move(entry.entry));
        }
        // Reset so that parts of this entry cannot leak into the next one.
        m_entry = CamtEntryParts{};
    }

    void finishStatement()
    {
        StatementState& state = *m_statement;
        BankStatement& statement = state.statement;
        // The settled currency is written even when it is empty, since the statement had no
        // readable code.
        statement.currency = state.currency;
        if (state.closing) {
            const CamtBalanceParts& closing = *state.closing;
            const std::optional<double> amount = camt_amount(closing.amount);
            const QString indicator = closing.indicator.trimmed().toUpper();
            const QString date = camt_calendar_date(closing.date);
            const QString currency = currencyCode(closing.currency);
            // The closing balance is kept only with a readable amount, a CRDT or DBIT indicator
            // and no conflicting currency. An unreadable date still keeps the balance, with an
            // empty closing date.
            if (amount && (indicator == u"CRDT" || indicator == u"DBIT") &&
                (currency.isEmpty() || statement.currency.isEmpty() || currency == statement.currency)) {
                // DBIT makes the balance negative, except for zero, which stays positive rather
                // than becoming -0.
                statement.closingBalance = indicator == u"DBIT" && *amount != 0 ? -*amount : *amount;
                statement.closingDate = date;
            }
        }
        m_statements.append(std::move(statement));
        // Resetting makes the next Stmt start from a fresh state.
        m_statement.reset();
    }

    QXmlStreamReader m_xml;
    QList<QString> m_path;
    QString m_text;
    QString m_amountCurrency;
    bool m_sawStatementRoot = false;
    // The depth (1-based) of the open Stmt, Bal, Ntry and TxDtls elements; -1 when none is open.
    qsizetype m_stmtDepth = -1;
    qsizetype m_balanceDepth = -1;
    qsizetype m_entryDepth = -1;
    qsizetype m_txDepth = -1;
    // Engaged only between a Stmt start and its end. Bal and Ntry open only while m_stmtDepth is
    // set, so the handlers that dereference it run only then.
    std::optional<StatementState> m_statement;
    CamtBalanceParts m_balance;
    CamtEntryParts m_entry;
    CamtTransactionParts m_tx;
    QList<BankStatement> m_statements;
};

} // namespace

bool looks_like_camt053(QByteArrayView bytes)
{
    // The head text comes from statement_head_text; it must start with '<' after trimming.
    const QString head = statement_head_text(bytes);
    if (!head.trimmed().startsWith(u'<'))
        return false;
    // The document matches by the camt.053 namespace or by the root element name, with or without
    // a prefix.
    return head.contains(QLatin1String("urn:iso:std:iso:20022:tech:xsd:camt.053.")) ||
           head.contains(QLatin1String("<BkToCstmrStmt")) || head.contains(QLatin1String(":BkToCstmrStmt"));
}

QList<BankStatement> read_camt053(QByteArrayView bytes)
{
    // The bytes are read through a device, which the XML reader decodes piece by piece, never as a whole.
    QByteArray data = QByteArray::fromRawData(bytes.data(), bytes.size());
    QBuffer buffer(&data);
    buffer.open(QIODevice::ReadOnly);
    QList<BankStatement> statements = CamtStreamReader(&buffer).read();
    clear_shared_bank_ids(statements);
    return statements;
}

} // namespace zelvo
