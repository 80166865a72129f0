/*
 * Plain functions behind the New transaction form. They build and adjust a TransactionDraft, and
 * derive the labels and options the screen shows from that draft and the account list. Finally
 * they turn the draft into the TransactionRecord given to create_transaction. Nothing here touches
 * storage: the account list is passed in on each call and searched with findAccount. The enable
 * check only tests that fields are present, while transactionDraftProblem and transactionFromDraft
 * apply the full amount rules, so a pressed submit can still be ignored.
 */
#include "TransactionRules.h"

#include "finance/FieldRules.h"
#include "storage/RecordValues.h"

#include <QCoreApplication>

namespace zelvo {

namespace {

// The form's labels are translated here, whole, since several carry a currency.
QString formText(const char* text) { return QCoreApplication::translate("TransactionForm", text); }

} // namespace

TransactionDraft initialTransactionDraft(const QList<AccountRow>& accounts, QDate today)
{
    TransactionDraft state;
    state.date = dateText(today);
    // The draft gets the same first-account rule that a later load of the account list applies.
    chooseFirstAccountIfNone(state, accounts);
    return state;
}

void chooseFirstAccountIfNone(TransactionDraft& state, const QList<AccountRow>& accounts)
{
    if (state.accountId.isEmpty() && !accounts.isEmpty())
        state.accountId = accounts.first().id;
}

void chooseProduct(TransactionDraft& state, const QString& productId)
{
    state.productId = productId;
    // The campaign is cleared on every call, even when the same product is chosen again, so a
    // campaign never outlives the product it was picked under.
    state.campaignId.clear();
}

QString accountFieldLabel(const QString& type)
{
    // QT_TRANSLATE_NOOP only marks the text for extraction; the lookup happens at run time in
    // formText.
    return type == transactionTypeTransfer ? formText(QT_TRANSLATE_NOOP("TransactionForm", "From account"))
                                           : formText(QT_TRANSLATE_NOOP("TransactionForm", "Account"));
}

QString accountOptionLabel(const Account& account)
{
    return account.name + QStringLiteral(" (") + account.currency + u')';
}

QList<AccountRow> destinationOptions(const QList<AccountRow>& accounts, const QString& sourceAccountId)
{
    QList<AccountRow> options;
    for (const AccountRow& account : accounts) {
        // Every account whose id equals the source id is removed; with no source chosen (an empty
        // id), only an account with an empty id would be left out.
        if (account.id != sourceAccountId)
            options.append(account);
    }
    return options;
}

QString categoryKindFor(const QString& type)
{
    // A transfer also maps to the expense kind, although a transfer never saves a category.
    return type == transactionTypeIncome ? QStringLiteral("income") : QStringLiteral("expense");
}

QString amountLabel(const TransactionDraft& state, const QList<AccountRow>& accounts)
{
    const AccountRow* account = findAccount(accounts, state.accountId);
    // A null result from findAccount covers both an unset account and an id that is not in the
    // list, and either case shows the dash.
    return formText(QT_TRANSLATE_NOOP("TransactionForm", "Amount (%1)"))
        .arg(account ? account->currency : QStringLiteral("—"));
}

QString receivedAmountLabel(const TransactionDraft& state, const QList<AccountRow>& accounts)
{
    const AccountRow* destination = findAccount(accounts, state.transferAccountId);
    if (!destination)
        return formText(QT_TRANSLATE_NOOP("TransactionForm", "Received amount"));
    return formText(QT_TRANSLATE_NOOP("TransactionForm", "Received amount (%1)")).arg(destination->currency);
}

QString receivedAmountPlaceholder(const TransactionDraft& state)
{
    // The placeholder mirrors the typed amount, so the screen has to ask again after each
    // keystroke in the amount field.
    return state.amount.isEmpty() ? formText(QT_TRANSLATE_NOOP("TransactionForm", "Same as amount")) : state.amount;
}

bool canPressLogTransaction(const TransactionDraft& state, bool saving)
{
    // Presence only: unusable amounts are caught later by transactionFromDraft.
    return !saving && !state.accountId.isEmpty() && !state.amount.isEmpty();
}

QString transactionDraftProblem(const TransactionDraft& draft)
{
    const QString problem = formAmountProblem(draft.amount, u"Amount");
    // The received amount is checked only for a transfer and only when the main amount has no
    // problem, so at most one message shows, and the amount's comes first.
    if (!problem.isEmpty() || draft.type != transactionTypeTransfer)
        return problem;
    return formAmountProblem(draft.receivedAmount, u"Received amount");
}

std::optional<TransactionRecord> transactionFromDraft(const TransactionDraft& state, const QList<AccountRow>& accounts,
                                                      const QString& companyId)
{
    const bool transfer = state.type == transactionTypeTransfer;
    if (state.accountId.isEmpty() || state.amount.isEmpty())
        return std::nullopt;
    if (transfer && (state.transferAccountId.isEmpty() || state.transferAccountId == state.accountId))
        return std::nullopt;
    const std::optional<double> amount = parseFormAmount(state.amount);
    if (!amount || !parseDateText(state.date).isValid())
        return std::nullopt;
    std::optional<double> received;
    // A received amount that is blank or only spaces stays unset and does not fail, while one that
    // is typed but unusable rejects the whole submit.
    if (transfer && !state.receivedAmount.trimmed().isEmpty()) {
        received = parseFormAmount(state.receivedAmount);
        if (!received)
            return std::nullopt;
    }

    const AccountRow* account = findAccount(accounts, state.accountId);
    TransactionRecord input;
    input.companyId = companyId;
    input.accountId = state.accountId;
    input.type = state.type;
    input.categoryId = transfer ? QString() : nullWhenEmpty(state.categoryId);
    input.amount = *amount;
    input.toAmount = received;
    input.transferAccountId = transfer ? state.transferAccountId : QString();
    // An account that is missing from the list falls back to defaultCurrency rather than rejecting
    // the submit.
    input.currency = account ? account->currency : defaultCurrency;
    input.date = state.date;
    input.payee = typedText(state.payee);
    input.notes = typedText(state.notes);
    input.productId = nullWhenEmpty(state.productId);
    // A campaign is saved only together with a product, even if the draft still holds a campaign
    // id.
    input.campaignId = state.productId.isEmpty() ? QString() : nullWhenEmpty(state.campaignId);
    return input;
}

} // namespace zelvo
