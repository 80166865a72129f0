/*
 * Reads the bank and credit-card statements of an OFX file, SGML or XML, from a flat stream of
 * tokens. read_ofx sniffs the start, converts UTF-16 to UTF-8, then lets ofx_layout find where the
 * markup begins and which charset its text uses. The reader maps each tag name to a Tag. Opening
 * and closing tags move a small state of current statement, section and part of an entry. The text
 * of a leaf is held until the next token, then stored in the pending entry or statement. Entries
 * go into the statement or its skipped list when they end, and statements go into the result when
 * another statement, the file's end or a closing tag ends them.
 */
#include "OfxReader.h"

#include "BankStatementTexts.h"
#include "OfxText.h"
#include "OfxValues.h"
#include "SgmlTokenizer.h"

#include "finance/csv/StatementFile.h"
#include "storage/Error.h"

#include <QCoreApplication>

namespace zelvo {

namespace {

// The elements the reader acts on; every other element is passed over.
enum class Tag {
    // Every tag not in the table below, which the reader passes over.
    Other,
    // Aggregates.
    Ofx,
    StatementResponse, // STMTTRNRS, CCSTMTTRNRS
    Statement,         // STMTRS, CCSTMTRS
    OtherStatement,    // investment statements, not read
    AccountFrom,       // BANKACCTFROM, CCACCTFROM
    LedgerBalance,
    OtherBalance, // AVAILBAL, BALLIST
    TransactionList,
    Transaction,
    Payee,            // an aggregate holding NAME, though some banks write the name as its text
    Currency,         // the entry's amounts are in another currency
    OriginalCurrency, // the entry's amounts were converted into CURDEF
    AccountTo,        // the other account of a transfer
    // Leaves.
    CurrencyDefault,
    AccountId,
    BalanceAmount,
    BalanceDate,
    Posted,
    Amount,
    FitId,
    Name,
    Memo,
    CheckNumber,
    CurrencySymbol,
};

struct TagName {
    QByteArrayView name;
    Tag tag;
};

// Several names may give one Tag, so bank and credit-card aggregates take the same path through
// the reader.
constexpr TagName kTags[] = {
    {"OFX", Tag::Ofx},
    {"STMTTRNRS", Tag::StatementResponse},
    {"CCSTMTTRNRS", Tag::StatementResponse},
    {"STMTRS", Tag::Statement},
    {"CCSTMTRS", Tag::Statement},
    {"INVSTMTTRNRS", Tag::OtherStatement},
    {"INVSTMTRS", Tag::OtherStatement},
    {"BANKACCTFROM", Tag::AccountFrom},
    {"CCACCTFROM", Tag::AccountFrom},
    {"LEDGERBAL", Tag::LedgerBalance},
    {"AVAILBAL", Tag::OtherBalance},
    {"BALLIST", Tag::OtherBalance},
    {"BANKTRANLIST", Tag::TransactionList},
    {"STMTTRN", Tag::Transaction},
    {"PAYEE", Tag::Payee},
    {"CURRENCY", Tag::Currency},
    {"ORIGCURRENCY", Tag::OriginalCurrency},
    {"BANKACCTTO", Tag::AccountTo},
    {"CCACCTTO", Tag::AccountTo},
    {"CURDEF", Tag::CurrencyDefault},
    {"ACCTID", Tag::AccountId},
    {"BALAMT", Tag::BalanceAmount},
    {"DTASOF", Tag::BalanceDate},
    {"DTPOSTED", Tag::Posted},
    {"TRNAMT", Tag::Amount},
    {"FITID", Tag::FitId},
    {"NAME", Tag::Name},
    {"MEMO", Tag::Memo},
    {"CHECKNUM", Tag::CheckNumber},
    {"CURSYM", Tag::CurrencySymbol},
};

Tag tagOf(QByteArrayView name)
{
    for (const TagName& known : kTags) {
        // The size test is a cheap filter before the case-insensitive compare, so lower-case tags
        // are recognised too.
        if (name.size() == known.name.size() && name.compare(known.name, Qt::CaseInsensitive) == 0)
            return known.tag;
    }
    return Tag::Other;
}

// Depends on the order of the enum: everything from CurrencyDefault down is a leaf.
bool isLeaf(Tag tag) { return tag >= Tag::CurrencyDefault; }

// One STMTTRN as read so far.
struct PendingEntry {
    // The line of the STMTTRN tag, quoted with the reason when the entry is skipped.
    qsizetype line = 0;
    // Optional so that "never given" can be told apart from "given empty", which setChecked needs
    // to find a second, different value.
    std::optional<QString> posted;
    std::optional<QString> amount;
    QString name;
    // Text written directly inside PAYEE, kept apart from a NAME leaf inside PAYEE (payeeName).
    QString payeeText;
    QString payeeName;
    QString memo;
    QString fitId;
    QString checkNumber;
    QString currency;
    // DTPOSTED or TRNAMT given twice with different values.
    bool conflicting = false;
};

// Reads the statements of an OFX body from its tokens: a flat state (statement, section, part of an entry) rather
// than a tree, so unclosed SGML elements, missing closing tags and any depth of nesting cost nothing.
class OfxStatementReader {
public:
    // The tokenizer starts at the markup and is given its line number, so token lines count from
    // the start of the file, header included.
    OfxStatementReader(QByteArrayView bytes, const OfxLayout& layout)
        : m_tokens(bytes.sliced(layout.bodyStart), layout.bodyLine)
        , m_charset(layout.charset)
    {}

    QList<BankStatement> read()
    {
        // In SGML a leaf often has no closing tag, so each Open, Close and End first finishes the
        // leaf whose text came before it.
        while (true) {
            const SgmlToken token = m_tokens.next();
            switch (token.kind) {
            case SgmlToken::Kind::Text:
                // Text outside a leaf the reader uses, such as the blanks between aggregates, is
                // dropped.
                if (m_leaf != Tag::Other)
                    addLeafText(token);
                break;
            case SgmlToken::Kind::Open:
                finishLeaf();
                open(tagOf(token.value), token);
                break;
            case SgmlToken::Kind::Close:
                finishLeaf();
                close(tagOf(token.value));
                break;
            case SgmlToken::Kind::End:
                finishLeaf();
                // An entry the file never closes is skipped with a reason, not added half-read.
                if (m_section == Section::Entry)
                    endEntry(BankStatements::tr("The file ends inside this entry."));
                endStatement();
                return std::move(m_statements);
            }
        }
    }

private:
    enum class Section { None, Account, LedgerBalance, OtherAggregate, Entry };
    enum class EntryPart { None, Payee, Currency, OriginalCurrency, Ignored };

    void open(Tag tag, const SgmlToken& token)
    {
        // PAYEE goes through the leaf path because some banks put the name as its text; inside an
        // entry it also marks the part, so a NAME inside it goes to payeeName.
        if (isLeaf(tag) || tag == Tag::Payee) {
            if (tag == Tag::Payee && m_section == Section::Entry)
                m_part = EntryPart::Payee;
            beginLeaf(tag);
            if (token.selfClosing) {
                finishLeaf();
                close(tag);
            }
            return;
        }
        switch (tag) {
        // Each of these ends the current statement without starting one. Investment content after
        // them then finds no statement and all its leaves are dropped.
        case Tag::Ofx:
        case Tag::StatementResponse:
        case Tag::OtherStatement:
            endStatement();
            break;
        // A new statement first closes any earlier one, so two STMTRS in a row give two statements
        // even without a closing tag.
        case Tag::Statement:
            endStatement();
            m_statement.emplace();
            m_section = Section::None;
            break;
        case Tag::AccountFrom:
            // An account aggregate inside an entry is ignored as a whole, so its leaves cannot
            // fill the entry's fields.
            if (m_section == Section::Entry)
                m_part = EntryPart::Ignored;
            else if (m_statement)
                m_section = Section::Account;
            break;
        case Tag::LedgerBalance:
        case Tag::OtherBalance:
            // Balances outside a statement are ignored. A balance that follows the entries ends
            // any entry left open.
            if (!m_statement)
                break;
            endEntryIfOpen();
            m_section = tag == Tag::LedgerBalance ? Section::LedgerBalance : Section::OtherAggregate;
            if (tag == Tag::LedgerBalance) {
                // A second LEDGERBAL in one statement replaces the first; only the last one
                // becomes the closing balance.
                m_balanceAmount.reset();
                m_balanceDate.reset();
                m_balanceLine = token.line;
            }
            break;
        case Tag::TransactionList:
            // A list of entries also ends an account or balance aggregate left open.
            endEntryIfOpen();
            m_section = Section::None;
            break;
        // An unclosed earlier STMTTRN is completed here before the new one replaces m_entry.
        case Tag::Transaction:
            endEntryIfOpen();
            if (m_statement) {
                m_section = Section::Entry;
                m_part = EntryPart::None;
                m_entry = PendingEntry{};
                m_entry.line = token.line;
            }
            break;
        case Tag::Currency:
        case Tag::OriginalCurrency:
        case Tag::AccountTo:
            // Outside an entry these aggregates change nothing.
            if (m_section == Section::Entry)
                m_part = tag == Tag::Currency           ? EntryPart::Currency
                         : tag == Tag::OriginalCurrency ? EntryPart::OriginalCurrency
                                                        : EntryPart::Ignored;
            break;
        default:
            break;
        }
        // An aggregate written as <TAG/> is opened and closed at once.
        if (token.selfClosing)
            close(tag);
    }

    void close(Tag tag)
    {
        switch (tag) {
        case Tag::Ofx:
        case Tag::StatementResponse:
        case Tag::OtherStatement:
        case Tag::Statement:
            // Any of these closing tags completes the current statement.
            endStatement();
            break;
        case Tag::AccountFrom:
            // The closing tag only has effect where it matches the section or part it opened, so a
            // stray one does not end an entry.
            if (m_section == Section::Account)
                m_section = Section::None;
            else if (m_section == Section::Entry && m_part == EntryPart::Ignored)
                m_part = EntryPart::None;
            break;
        case Tag::LedgerBalance:
        case Tag::OtherBalance:
            if (m_section == Section::LedgerBalance || m_section == Section::OtherAggregate)
                m_section = Section::None;
            break;
        case Tag::TransactionList:
        case Tag::Transaction:
            // A closing list tag also completes an entry whose STMTTRN was never closed.
            endEntryIfOpen();
            break;
        case Tag::Payee:
        case Tag::Currency:
        case Tag::OriginalCurrency:
        case Tag::AccountTo:
            // Back to the entry's own fields after PAYEE, CURRENCY, ORIGCURRENCY or an account
            // aggregate.
            if (m_section == Section::Entry)
                m_part = EntryPart::None;
            break;
        default:
            break;
        }
    }

    // The leaf whose text follows, if the current place makes it one the reader uses.
    void beginLeaf(Tag tag)
    {
        // The leaf state is reset on every leaf, used or not, so text from an earlier leaf cannot
        // be stored under this one.
        m_leaf = Tag::Other;
        m_leafPieces = 0;
        m_leafText.clear();
        // Between statements no leaf is kept.
        if (!m_statement)
            return;
        switch (m_section) {
        case Section::None:
            if (tag == Tag::CurrencyDefault)
                m_leaf = tag;
            break;
        case Section::Account:
            // CURDEF too, for an account aggregate left open before it.
            if (tag == Tag::AccountId || tag == Tag::CurrencyDefault)
                m_leaf = tag;
            break;
        case Section::LedgerBalance:
            if (tag == Tag::BalanceAmount || tag == Tag::BalanceDate)
                m_leaf = tag;
            break;
        case Section::OtherAggregate:
            break;
        case Section::Entry:
            // ORIGCURRENCY is skipped so that its CURSYM, the currency the amount was converted
            // from, does not pass for the entry's currency.
            if (m_part == EntryPart::Ignored || m_part == EntryPart::OriginalCurrency)
                break;
            if (m_part == EntryPart::Currency) {
                if (tag == Tag::CurrencySymbol)
                    m_leaf = tag;
                break;
            }
            // Statement-level leaves met inside an entry are not taken for the entry; every other
            // leaf is.
            if (tag != Tag::CurrencyDefault && tag != Tag::AccountId && tag != Tag::BalanceAmount &&
                tag != Tag::BalanceDate && tag != Tag::CurrencySymbol)
                m_leaf = tag;
            break;
        }
    }

    // Text and CDATA may alternate inside one element: the pieces after the first are decoded and joined.
    void addLeafText(const SgmlToken& token)
    {
        // The first piece is kept raw and decoded only in finishLeaf, unless a second piece
        // arrives; then both are decoded and joined in m_leafText.
        if (m_leafPieces == 0) {
            m_leafRaw = token.value;
            m_leafLiteral = token.literal;
        } else {
            if (m_leafPieces == 1)
                m_leafText = ofx_text(m_leafRaw, m_charset, m_leafLiteral);
            m_leafText += ofx_text(token.value, m_charset, token.literal);
        }
        ++m_leafPieces;
    }

    void finishLeaf()
    {
        // Nothing to store when the leaf was not one the reader uses.
        if (m_leaf == Tag::Other)
            return;
        const Tag tag = m_leaf;
        m_leaf = Tag::Other;
        // One piece of text (the usual case) is decoded once, its blanks (the line break and the indentation before
        // the next tag) dropped first, so the value takes no more memory than its characters.
        QString value = m_leafPieces == 1 ? ofx_text(m_leafRaw.trimmed(), m_charset, m_leafLiteral).trimmed()
                                          : std::move(m_leafText).trimmed();
        m_leafPieces = 0;
        m_leafText = QString();
        BankStatement& statement = *m_statement;
        // The first non-empty value wins and later repeats are ignored. A first value that is
        // empty still counts as unset.
        const auto setOnce = [](QString& field, QString& value) {
            if (field.isEmpty())
                field = std::move(value);
        };
        // A repeat with the same text is accepted; a different one marks the entry as conflicting
        // instead of choosing between the two.
        const auto setChecked = [this](std::optional<QString>& field, QString& value) {
            if (field && *field != value)
                m_entry.conflicting = true;
            else
                field = std::move(value);
        };
        switch (tag) {
        case Tag::CurrencyDefault:
            // CURDEF is not setOnce: a later one replaces an earlier one.
            statement.currency = read_ofx_currency(value);
            break;
        case Tag::AccountId:
            setOnce(statement.account, value);
            break;
        case Tag::BalanceAmount:
            m_balanceAmount = std::move(value);
            break;
        case Tag::BalanceDate:
            m_balanceDate = std::move(value);
            break;
        case Tag::Posted:
            setChecked(m_entry.posted, value);
            break;
        case Tag::Amount:
            setChecked(m_entry.amount, value);
            break;
        case Tag::FitId:
            setOnce(m_entry.fitId, value);
            break;
        case Tag::Name:
            // NAME inside PAYEE and NAME of the entry itself are kept apart; endEntry chooses
            // between them.
            setOnce(m_part == EntryPart::Payee ? m_entry.payeeName : m_entry.name, value);
            break;
        case Tag::Payee:
            setOnce(m_entry.payeeText, value);
            break;
        case Tag::Memo:
            setOnce(m_entry.memo, value);
            break;
        case Tag::CheckNumber:
            setOnce(m_entry.checkNumber, value);
            break;
        case Tag::CurrencySymbol:
            setOnce(m_entry.currency, value);
            break;
        default:
            break;
        }
    }

    void endEntryIfOpen()
    {
        if (m_section == Section::Entry)
            endEntry({});
    }

    // Why the entry cannot be read, or nothing; otherwise its date and amount are set.
    QString readEntry(const PendingEntry& pending, BankStatementEntry& entry) const
    {
        // Checks run in a fixed order, conflict, date, amount, currency, and the first that fails
        // gives the reason.
        if (pending.conflicting)
            return BankStatements::tr("The entry gives its date or its amount twice, differently.");
        if (!pending.posted || pending.posted->isEmpty())
            return BankStatements::tr("The entry has no posting date (DTPOSTED).");
        const auto date = read_ofx_date(*pending.posted);
        if (!date)
            return BankStatements::tr("The posting date \"%1\" is no date.").arg(*pending.posted);
        if (!pending.amount || pending.amount->isEmpty())
            return BankStatements::tr("The entry has no amount (TRNAMT).");
        const auto amount = read_ofx_amount(*pending.amount);
        if (!amount)
            return BankStatements::tr("The amount \"%1\" is no amount.").arg(*pending.amount);
        // CURRENCY (unlike ORIGCURRENCY) means the amount is in that currency, not converted into CURDEF. Where the
        // statement names no currency there is nothing it could differ from.
        const QString currency = read_ofx_currency(pending.currency);
        // An entry with no CURSYM, or a CURSYM equal to the statement's currency, passes.
        if (!currency.isEmpty() && !m_statement->currency.isEmpty() && currency != m_statement->currency)
            return BankStatements::tr("The amount is in %1, not in the statement's currency %2.")
                .arg(currency, m_statement->currency);
        entry.date = *date;
        entry.amount = *amount;
        return {};
    }

    // Adds the entry to the statement, or its reason to the skipped list; `failure` is a reason already known.
    void endEntry(QString failure)
    {
        // The section and part are reset before anything else, so the reader is outside an entry
        // whether the entry is added or skipped.
        m_section = Section::None;
        m_part = EntryPart::None;
        PendingEntry& pending = m_entry;
        BankStatementEntry entry;
        if (failure.isEmpty())
            failure = readEntry(pending, entry);
        if (!failure.isEmpty()) {
            // A skipped entry is recorded under the line of its STMTTRN tag.
            m_statement->skipped.append({pending.line, failure});
            return;
        }
        // The entry's own NAME comes first, then NAME inside PAYEE, then the text of PAYEE; all
        // may be empty.
        entry.payee = !pending.name.isEmpty()        ? std::move(pending.name)
                      : !pending.payeeName.isEmpty() ? std::move(pending.payeeName)
                                                     : std::move(pending.payeeText);
        // Statements list many entries per day: entries of one day share one date text.
        if (entry.date == m_lastDate)
            entry.date = m_lastDate;
        else
            m_lastDate = entry.date;
        entry.description = std::move(pending.memo);
        entry.bankId = std::move(pending.fitId);
        entry.checkNumber = std::move(pending.checkNumber);
        entry.line = pending.line;
        m_statement->entries.append(std::move(entry));
    }

    void endStatement()
    {
        // Nothing is open, so closing tags or new statements after an ended one do nothing here.
        if (!m_statement)
            return;
        endEntryIfOpen();
        BankStatement& statement = *m_statement;
        // A closing balance is only read when an amount was given. An amount with an unreadable or
        // missing date is reported in the skipped list rather than stored without a date.
        if (m_balanceAmount && !m_balanceAmount->isEmpty()) {
            const auto amount = read_ofx_amount(*m_balanceAmount);
            const auto date = m_balanceDate ? read_ofx_date(*m_balanceDate) : std::nullopt;
            if (amount && date) {
                statement.closingBalance = *amount;
                statement.closingDate = *date;
            } else if (!amount) {
                statement.skipped.append(
                    {m_balanceLine,
                     BankStatements::tr("The closing balance \"%1\" is no amount.").arg(*m_balanceAmount)});
            } else {
                statement.skipped.append(
                    {m_balanceLine, BankStatements::tr("The closing balance %1 has no readable date (\"%2\").")
                                        .arg(*m_balanceAmount, m_balanceDate.value_or(QString()))});
            }
        }
        // The statement is appended even when it holds no entries.
        m_statements.append(std::move(statement));
        m_statement.reset();
        m_section = Section::None;
        m_balanceAmount.reset();
        m_balanceDate.reset();
    }

    // Reads the tokens of the body, from bodyStart to the end of the bytes.
    SgmlTokenizer m_tokens;
    OfxCharset m_charset;
    QList<BankStatement> m_statements;
    // Empty between statements; beginLeaf then keeps no leaf, and endStatement returns at once.
    std::optional<BankStatement> m_statement;
    Section m_section = Section::None;
    EntryPart m_part = EntryPart::None;
    // Reused for each STMTTRN: the Transaction case in open replaces it with a fresh one.
    PendingEntry m_entry;
    std::optional<QString> m_balanceAmount;
    std::optional<QString> m_balanceDate;
    qsizetype m_balanceLine = 0;
    // Kept across statements, so entries of one day share their date text even across statements.
    QString m_lastDate;
    Tag m_leaf = Tag::Other;
    qsizetype m_leafPieces = 0;
    // Text of the first piece of the current leaf, not yet decoded.
    QByteArrayView m_leafRaw;
    bool m_leafLiteral = false;
    QString m_leafText;
};

// The start of the file as UTF-8 (a UTF-16 file is converted), for the sniff.
QByteArray sniffBytes(QByteArrayView bytes)
{
    // UTF-16 takes two bytes per character, so twice the bytes give about the same text as the
    // other case.
    constexpr qsizetype kSniffBytes = 4096;
    if (bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF")) {
        try {
            return decode_statement_bytes(bytes.first(std::min<qsizetype>(bytes.size(), 2 * kSniffBytes)))
                .text.toUtf8()
                .toUpper();
        } catch (const CommandError&) {
            // A failed decode gives an empty sniff, which looks like no OFX.
            return {}; // UTF-16 that is none
        }
    }
    // A UTF-8 byte-order mark is dropped before the prefixes are tested.
    if (bytes.startsWith("\xEF\xBB\xBF"))
        bytes = bytes.sliced(3);
    // Upper case, so the tests below match "<ofx>" and "ofxheader" too.
    return bytes.first(std::min<qsizetype>(bytes.size(), kSniffBytes)).toByteArray().toUpper();
}

} // namespace

bool looks_like_ofx(QByteArrayView bytes)
{
    const QByteArray start = sniffBytes(bytes);
    const QByteArrayView text = QByteArrayView(start).trimmed();
    // OFX 1.x starts with its header; a file may also start with the OFX element or processing
    // instruction directly.
    if (text.startsWith("OFXHEADER") || text.startsWith("<?OFX") || text.startsWith("<OFX>") ||
        text.startsWith("<OFX "))
        return true;
    // OFX 2.x: an XML declaration (and perhaps comments) before the OFX processing instruction or element.
    return text.startsWith("<?XML") && (text.contains("<?OFX") || text.contains("<OFX>"));
}

QList<BankStatement> read_ofx(QByteArrayView bytes)
{
    // Anything not recognised by the sniff is refused before any reading.
    if (!looks_like_ofx(bytes))
        throw ArgumentError(BankStatements::tr("This file is not an OFX file."));
    // Declared outside the if so the UTF-8 copy outlives the view that points into it, until
    // read() returns.
    QByteArray converted;
    if (bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF")) {
        try {
            converted = decode_statement_bytes(bytes).text.toUtf8();
        } catch (const CommandError& error) {
            throw ArgumentError(error.message());
        }
        bytes = converted;
    }
    // The layout is taken from the bytes the reader reads, so UTF-16 files get the layout of their
    // UTF-8 conversion.
    return OfxStatementReader(bytes, ofx_layout(bytes)).read();
}

} // namespace zelvo
