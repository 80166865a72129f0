#include "QifReader.h"

#include "BankStatementTexts.h"
#include "QifDates.h"

#include "finance/csv/ImportAmount.h"
#include "finance/csv/StatementFile.h"
#include "storage/Clock.h"
#include "storage/Error.h"

#include <QCoreApplication>

namespace zelvo {

namespace {

// A DOS end-of-file mark: some programs leave it at the end of the file or between two files joined into one.
constexpr QChar kEndOfFileMark = QChar(0x1A);

// One record of a transaction list, its fields as written.
struct QifRecord {
    qsizetype line = 0;
    std::optional<QString> date;
    std::optional<QString> amount;  // T
    std::optional<QString> uAmount; // U, the same amount in newer files
    QString payee;
    QString memo;
    QString number;
    QString category;
    bool firstInSection = false;
    // D, T or U given twice with different values.
    bool conflicting = false;
    // Ended by '^' or by the next header, not by the end of the file.
    bool finished = false;
};

struct QifStatement {
    QString account;
    QList<QifRecord> records;
};

bool isTransactionType(QStringView type)
{
    const QString simplified = type.toString().simplified();
    for (const char* name : {"Bank", "Cash", "CCard", "Oth A", "Oth L"}) {
        if (simplified.compare(QLatin1StringView(name), Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

// The lines of a QIF file, end-of-file marks dropped and line ends of any kind.
class QifLines {
public:
    explicit QifLines(QStringView text)
        : m_text(text)
    {}

    // The next line (1-based number in `number`), or none at the end.
    std::optional<QStringView> next(qsizetype& number)
    {
        if (m_pos >= m_text.size())
            return std::nullopt;
        qsizetype end = m_text.indexOf(u'\n', m_pos);
        if (end < 0)
            end = m_text.size();
        QStringView line = m_text.sliced(m_pos, end - m_pos);
        m_pos = end + 1;
        number = ++m_line;
        if (line.endsWith(u'\r'))
            line.chop(1);
        return line;
    }

private:
    QStringView m_text;
    qsizetype m_pos = 0;
    qsizetype m_line = 0;
};

// Reads the structure of a QIF file: accounts, their transaction lists and the records in them. The values are
// kept as written; dates and amounts are read afterwards, once the whole file has told their order and separator.
class QifStructureReader {
public:
    QList<QifStatement> read(QStringView text)
    {
        QifLines lines(text);
        qsizetype number = 0;
        while (const auto found = lines.next(number)) {
            QString withoutMarks;
            QStringView line = *found;
            if (line.contains(kEndOfFileMark)) {
                withoutMarks = line.toString().remove(kEndOfFileMark);
                line = withoutMarks;
            }
            if (line.trimmed().isEmpty())
                continue;
            if (line.trimmed().startsWith(u'!'))
                header(line.trimmed());
            else
                field(line.trimmed(), number);
        }
        endRecord(false);
        return std::move(m_statements);
    }

private:
    enum class Section { None, AccountList, Transactions, Ignored };

    void header(QStringView line)
    {
        endRecord(true);
        const auto startsWith = [&](const char* prefix) {
            return line.startsWith(QLatin1StringView(prefix), Qt::CaseInsensitive);
        };
        if (startsWith("!Option:AutoSwitch")) {
            m_autoSwitch = true;
        } else if (startsWith("!Clear:AutoSwitch")) {
            m_autoSwitch = false;
        } else if (startsWith("!Account")) {
            m_section = Section::AccountList;
        } else if (startsWith("!Type:") && isTransactionType(line.sliced(6))) {
            m_section = Section::Transactions;
            const QString type = line.sliced(6).toString().simplified().toLower();
            // A new account, or a list of another type without one, is another statement; a second list of the
            // same type continues the statement.
            if (m_current < 0 || m_newAccount || type != m_currentType) {
                m_statements.append({m_accountName, {}});
                m_current = m_statements.size() - 1;
                m_currentType = type;
                m_newAccount = false;
            }
            m_firstInSection = true;
        } else {
            // Investment lists, categories, classes, securities, prices, memorized transactions: not read.
            m_section = Section::Ignored;
        }
    }

    void field(QStringView line, qsizetype number)
    {
        const QChar code = line[0];
        const QString value = line.sliced(1).trimmed().toString();
        if (m_section == Section::AccountList) {
            if (code == u'^') {
                // With AutoSwitch on, the block is a list of every account, not the account that follows.
                if (!m_autoSwitch) {
                    m_accountName = m_pendingName;
                    m_newAccount = true;
                }
                m_pendingName.clear();
            } else if (code == u'N') {
                m_pendingName = value;
            }
            return;
        }
        if (m_section != Section::Transactions)
            return;
        if (code == u'^') {
            endRecord(true);
            return;
        }
        if (!m_record) {
            m_record.emplace();
            m_record->line = number;
            m_record->firstInSection = m_firstInSection;
            m_firstInSection = false;
            m_inSplits = false;
        }
        QifRecord& record = *m_record;
        const auto setChecked = [&](std::optional<QString>& field) {
            if (field && *field != value)
                record.conflicting = true;
            else
                field = value;
        };
        const auto setOnce = [&](QString& field) {
            if (field.isEmpty())
                field = value;
        };
        switch (code.unicode()) {
        case u'D':
            // Some programs give a split its own date; the record's date is the one before the splits.
            if (!m_inSplits)
                setChecked(record.date);
            break;
        case u'T':
            setChecked(record.amount);
            break;
        case u'U':
            setChecked(record.uAmount);
            break;
        case u'P':
            setOnce(record.payee);
            break;
        case u'M':
            setOnce(record.memo);
            break;
        case u'N':
            if (!m_inSplits)
                setOnce(record.number);
            break;
        case u'L':
            setOnce(record.category);
            break;
        case u'S':
            m_inSplits = true;
            break;
        default:
            break; // cleared status, address lines, split memos and amounts, anything else
        }
    }

    void endRecord(bool finished)
    {
        if (!m_record)
            return;
        m_record->finished = finished;
        m_statements[m_current].records.append(std::move(*m_record));
        m_record.reset();
    }

    QList<QifStatement> m_statements;
    Section m_section = Section::None;
    bool m_autoSwitch = false;
    QString m_pendingName;
    QString m_accountName;
    bool m_newAccount = false;
    qsizetype m_current = -1;
    QString m_currentType;
    bool m_firstInSection = false;
    bool m_inSplits = false;
    std::optional<QifRecord> m_record;
};

// "Opening Balance" records state the account's starting balance when Quicken exports it: no transaction.
bool isOpeningBalance(const QifRecord& record)
{
    return record.payee.compare(QLatin1StringView("Opening Balance"), Qt::CaseInsensitive) == 0 &&
           (record.firstInSection || record.category.startsWith(u'['));
}

// The decimal separator of the file's amounts: a comma only when some amount proves it and none proves the full
// stop (QIF is a US format).
DecimalSeparator fileSeparator(const QList<QifStatement>& statements)
{
    bool comma = false;
    bool fullStop = false;
    for (const QifStatement& statement : statements) {
        for (const QifRecord& record : statement.records) {
            for (const auto* amount : {&record.amount, &record.uAmount}) {
                if (!*amount)
                    continue;
                const SeparatorEvidence evidence = decimal_separator_evidence(**amount);
                comma = comma || evidence == SeparatorEvidence::Comma;
                fullStop = fullStop || evidence == SeparatorEvidence::FullStop;
            }
        }
    }
    return comma && !fullStop ? DecimalSeparator::Comma : DecimalSeparator::FullStop;
}

std::optional<double> readAmount(const QString& text, DecimalSeparator separator)
{
    if (text.isEmpty())
        return std::nullopt;
    // An amount that proves its own separator is read with it, whatever the rest of the file does.
    switch (decimal_separator_evidence(text)) {
    case SeparatorEvidence::Comma:
        separator = DecimalSeparator::Comma;
        break;
    case SeparatorEvidence::FullStop:
        separator = DecimalSeparator::FullStop;
        break;
    case SeparatorEvidence::None:
        break;
    }
    return read_import_amount(text, separator);
}

class QifEntryReader {
public:
    QifEntryReader(const QList<QifStatement>& statements, int referenceYear)
        : m_dates(referenceYear)
        , m_separator(fileSeparator(statements))
    {
        for (const QifStatement& statement : statements) {
            for (const QifRecord& record : statement.records) {
                if (record.date)
                    m_dates.add(*record.date);
            }
        }
    }

    // Adds the record to the statement as an entry, or with its reason to the skipped list.
    void add(const QifRecord& record, BankStatement& statement) const
    {
        if (isOpeningBalance(record))
            return;
        BankStatementEntry entry;
        const QString failure = read(record, entry);
        if (!failure.isEmpty()) {
            statement.skipped.append({record.line, failure});
            return;
        }
        entry.payee = record.payee;
        entry.description = record.memo;
        entry.checkNumber = record.number;
        entry.line = record.line;
        statement.entries.append(std::move(entry));
    }

private:
    QString read(const QifRecord& record, BankStatementEntry& entry) const
    {
        if (!record.finished)
            return BankStatements::tr("The file ends before this record's end mark (^).");
        if (record.conflicting)
            return BankStatements::tr("The record gives its date or its amount twice, differently.");
        if (!record.date || record.date->isEmpty())
            return BankStatements::tr("The record has no date (D).");
        const QifDateOrder::Result date = m_dates.read(*record.date);
        if (!date.date)
            return date.reason;
        const QString& amountText = record.amount ? *record.amount : record.uAmount.value_or(QString());
        if (amountText.isEmpty())
            return BankStatements::tr("The record has no amount (T).");
        const auto amount = readAmount(amountText, m_separator);
        if (!amount)
            return BankStatements::tr("The amount \"%1\" is no amount.").arg(amountText);
        if (record.amount && record.uAmount && !record.uAmount->isEmpty()) {
            const auto other = readAmount(*record.uAmount, m_separator);
            if (!other || *other != *amount)
                return BankStatements::tr("The amounts T (%1) and U (%2) differ.").arg(*record.amount, *record.uAmount);
        }
        entry.date = *date.date;
        entry.amount = *amount == 0 ? 0.0 : *amount;
        return {};
    }

    QifDateOrder m_dates;
    DecimalSeparator m_separator;
};

bool isHeaderStart(QStringView line)
{
    for (const char* prefix : {"!Type:", "!Account", "!Option:", "!Clear:"}) {
        if (line.startsWith(QLatin1StringView(prefix), Qt::CaseInsensitive))
            return true;
    }
    return false;
}

} // namespace

bool looks_like_qif(QByteArrayView bytes)
{
    constexpr qsizetype kSniffBytes = 4096;
    StatementText start;
    try {
        start = decode_statement_bytes(bytes.first(std::min(bytes.size(), kSniffBytes)));
    } catch (const CommandError&) {
        return false; // UTF-16 that is none
    }
    QifLines lines(start.text);
    qsizetype number = 0;
    while (const auto line = lines.next(number)) {
        QString text = line->toString().remove(kEndOfFileMark).trimmed();
        // Blank lines, and the comment lines some programs write before the first header.
        if (text.isEmpty() || text.startsWith(u'#'))
            continue;
        return isHeaderStart(text);
    }
    return false;
}

QList<BankStatement> read_qif(QByteArrayView bytes)
{
    if (!looks_like_qif(bytes))
        throw ArgumentError(BankStatements::tr("This file is not a QIF file."));
    StatementText text;
    try {
        text = decode_statement_bytes(bytes);
    } catch (const CommandError& error) {
        throw ArgumentError(error.message());
    }
    const QList<QifStatement> read = QifStructureReader().read(text.text);
    const QifEntryReader entries(read, Clock::current().today().year());
    QList<BankStatement> statements;
    statements.reserve(read.size());
    for (const QifStatement& qif : read) {
        BankStatement statement;
        statement.account = qif.account;
        for (const QifRecord& record : qif.records)
            entries.add(record, statement);
        statements.append(std::move(statement));
    }
    return statements;
}

} // namespace zelvo
