#include "CamtEntry.h"

#include "BankStatementTexts.h"

#include <QCoreApplication>
#include <QDate>
#include <QRegularExpression>

#include <cmath>

namespace zelvo {

namespace {

QString joinedSimplified(const QStringList& texts)
{
    QStringList parts;
    for (const QString& text : texts) {
        const QString part = text.simplified();
        if (!part.isEmpty())
            parts += part;
    }
    return parts.join(u' ');
}

QString firstNonEmpty(std::initializer_list<const QString*> texts)
{
    for (const QString* text : texts) {
        const QString simplified = text->simplified();
        if (!simplified.isEmpty())
            return simplified;
    }
    return {};
}

// The counterparty of one transaction. For a debit it is the creditor, for a credit the debtor; the ultimate party
// stands in when the bank names no direct one. A reversal undoes an operation of the other direction, and its
// parties are those of that operation, so the roles are taken from it; some banks name the parties of the
// reversing booking instead, which is the fallback.
QString counterparty(const CamtTransactionParts& tx, bool originalWasDebit, bool reversal)
{
    const auto ofSide = [&tx](bool debit) {
        return debit ? firstNonEmpty({&tx.creditorName, &tx.ultimateCreditorName})
                     : firstNonEmpty({&tx.debtorName, &tx.ultimateDebtorName});
    };
    QString name = ofSide(originalWasDebit);
    if (name.isEmpty() && reversal)
        name = ofSide(!originalWasDebit);
    return name;
}

// The remittance text of one transaction: the unstructured lines, else the structured creditor references.
QString remittance(const CamtTransactionParts& tx)
{
    const QString unstructured = joinedSimplified(tx.unstructured);
    return unstructured.isEmpty() ? joinedSimplified(tx.creditorReferences) : unstructured;
}

QString bankIdOf(const CamtEntryParts& parts)
{
    const CamtTransactionParts* single = parts.transactions.size() == 1 ? &parts.transactions.first() : nullptr;
    for (const QString* id : {&parts.accountServicerReference, single ? &single->accountServicerReference : nullptr,
                              &parts.entryReference, single ? &single->endToEndId : nullptr}) {
        if (!id)
            continue;
        const QString trimmed = id->trimmed();
        // "NOTPROVIDED" is what SEPA writes when the payer gave no end-to-end id: it names no entry.
        if (!trimmed.isEmpty() && trimmed.compare(u"NOTPROVIDED", Qt::CaseInsensitive) != 0)
            return trimmed;
    }
    return {};
}

void describeSingle(const CamtEntryParts& parts, bool originalWasDebit, bool reversal, BankStatementEntry& entry)
{
    if (parts.transactions.isEmpty()) {
        entry.description = parts.additionalInfo.simplified();
        return;
    }
    const CamtTransactionParts& tx = parts.transactions.first();
    entry.payee = counterparty(tx, originalWasDebit, reversal);
    entry.description = remittance(tx);
    if (entry.description.isEmpty())
        entry.description = firstNonEmpty({&parts.additionalInfo, &tx.additionalInfo});
}

// A batch is booked as one amount; each of its transactions becomes a part of the description, and the payee is
// the one counterparty they share, if they share one.
void describeBatch(const CamtEntryParts& parts, bool originalWasDebit, bool reversal, BankStatementEntry& entry)
{
    QStringList details;
    const QString header = parts.additionalInfo.simplified();
    if (!header.isEmpty())
        details += header;
    QString sharedPayee;
    bool payeesDiffer = false;
    for (const CamtTransactionParts& tx : parts.transactions) {
        const QString name = counterparty(tx, originalWasDebit, reversal);
        if (sharedPayee.isEmpty() && !payeesDiffer)
            sharedPayee = name;
        else if (name != sharedPayee)
            payeesDiffer = true;
        QString text = remittance(tx);
        if (text.isEmpty())
            text = tx.additionalInfo.simplified();
        QString detail = name;
        if (!text.isEmpty())
            detail = detail.isEmpty() ? text : detail + QStringLiteral(": ") + text;
        const QString amount = tx.amount.trimmed();
        if (!amount.isEmpty())
            detail = detail.isEmpty() ? amount : detail + QStringLiteral(" (") + amount + u')';
        if (!detail.isEmpty())
            details += detail;
    }
    entry.payee = payeesDiffer ? QString() : sharedPayee;
    entry.description = details.join(QStringLiteral("; "));
}

} // namespace

QString camt_calendar_date(const QString& text)
{
    const QString trimmed = text.trimmed();
    if (trimmed.size() < 10)
        return {};
    // A date may carry a zone offset ("2017-04-01+02:00") and a date-time its time; the date is the one written.
    if (trimmed.size() > 10 && !QStringLiteral("T+-Z ").contains(trimmed.at(10)))
        return {};
    const QString date = trimmed.left(10);
    static const QRegularExpression shape(QStringLiteral("^\\d{4}-\\d{2}-\\d{2}$"));
    if (!shape.match(date).hasMatch() || !QDate::fromString(date, Qt::ISODate).isValid())
        return {};
    return date;
}

std::optional<double> camt_amount(const QString& text)
{
    static const QRegularExpression shape(QStringLiteral("^\\d{1,18}(\\.\\d{0,5})?$"));
    const QString trimmed = text.trimmed();
    if (!shape.match(trimmed).hasMatch())
        return std::nullopt;
    bool ok = false;
    const double value = trimmed.toDouble(&ok);
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    return value;
}

std::variant<CamtEntryRead, QString> camt_entry_from_parts(const CamtEntryParts& parts)
{
    if (!parts.repeatedElement.isEmpty())
        return BankStatements::tr("The entry gives %1 more than once.").arg(parts.repeatedElement);

    // Only booked entries move the balance; an entry without a status is booked (older versions leave it out).
    const QString status = parts.status.trimmed().toUpper();
    if (status == u"PDNG")
        return BankStatements::tr("The entry is pending, not booked.");
    if (status == u"INFO")
        return BankStatements::tr("The entry is for information only, not booked.");
    if (!status.isEmpty() && status != u"BOOK")
        return BankStatements::tr("The entry's status \"%1\" is not booked.").arg(parts.status.trimmed());

    if (parts.amount.trimmed().isEmpty())
        return BankStatements::tr("The entry states no amount.");
    const std::optional<double> amount = camt_amount(parts.amount);
    if (!amount)
        return BankStatements::tr("The entry's amount \"%1\" cannot be read.").arg(parts.amount.trimmed());

    const QString indicator = parts.indicator.trimmed().toUpper();
    if (indicator != u"CRDT" && indicator != u"DBIT") {
        if (indicator.isEmpty())
            return BankStatements::tr("The entry does not say whether it is a credit or a debit.");
        return BankStatements::tr("The entry's credit or debit indicator \"%1\" is unknown.")
            .arg(parts.indicator.trimmed());
    }
    const QString reversalText = parts.reversal.trimmed().toLower();
    if (!reversalText.isEmpty() && reversalText != u"true" && reversalText != u"false" && reversalText != u"1" &&
        reversalText != u"0")
        return BankStatements::tr("The entry's reversal indicator \"%1\" cannot be read.")
            .arg(parts.reversal.trimmed());
    const bool reversal = reversalText == u"true" || reversalText == u"1";

    // The booking date, else the value date; a date given but unreadable is not replaced by the other.
    const QString& dateText = parts.bookingDate.trimmed().isEmpty() ? parts.valueDate : parts.bookingDate;
    if (dateText.trimmed().isEmpty())
        return BankStatements::tr("The entry states no booking date and no value date.");
    const QString date = camt_calendar_date(dateText);
    if (date.isEmpty())
        return BankStatements::tr("The entry's date \"%1\" cannot be read.").arg(dateText.trimmed());

    CamtEntryRead read;
    BankStatementEntry& entry = read.entry;
    entry.line = parts.line;
    entry.date = date;
    // The indicator states the direction of this booking itself; a reversal's indicator is already the opposite of
    // the operation it undoes (ISO 20022), so the reversal indicator does not turn the sign again.
    const bool debit = indicator == u"DBIT";
    entry.amount = debit ? -*amount : *amount;
    if (entry.amount == 0)
        entry.amount = 0; // no negative zero
    entry.bankId = bankIdOf(parts);
    const bool originalWasDebit = reversal ? !debit : debit;
    if (parts.transactions.size() > 1)
        describeBatch(parts, originalWasDebit, reversal, entry);
    else
        describeSingle(parts, originalWasDebit, reversal, entry);
    read.currency = parts.currency.trimmed().toUpper();
    return read;
}

} // namespace zelvo
