#pragma once

#include "finance/Accounts.h"
#include "finance/Transactions.h"

#include <QDate>
#include <QList>
#include <QString>

#include <optional>

namespace zelvo {

// The rules of the "New transaction" form, apart from drawing it. The screen keeps a TransactionDraft (what has been
// typed and picked so far), changes it through these functions as the user types and picks, and submits
// transactionFromDraft's result.
struct TransactionDraft {
    QString type = transactionTypeExpense;
    QString accountId;
    QString transferAccountId; // kept across type switches, saved for transfers only
    QString categoryId;        // kept across type switches, never saved for a transfer
    QString amount;            // as typed
    QString receivedAmount;    // as typed; transfers only
    QString date;              // yyyy-MM-dd
    QString payee;
    QString notes;
    QString productId;
    QString campaignId;
};

// Type expense, the first account of the list (if any), today's date, everything else empty.
TransactionDraft initialTransactionDraft(const QList<AccountRow>& accounts, QDate today);
// When the account list arrives while no account is chosen, its first account is chosen.
void chooseFirstAccountIfNone(TransactionDraft& state, const QList<AccountRow>& accounts);
// Choosing a product (or none) clears the campaign.
void chooseProduct(TransactionDraft& state, const QString& productId);

// "From account" for a transfer, "Account" otherwise.
QString accountFieldLabel(const QString& type);
// "Business checking (USD)".
QString accountOptionLabel(const Account& account);
// The accounts a transfer can go to: the list without the source.
QList<AccountRow> destinationOptions(const QList<AccountRow>& accounts, const QString& sourceAccountId);
// The category kind the picker offers: income for an income, expense otherwise.
QString categoryKindFor(const QString& type);
// "Amount (USD)", or "Amount (—)" while no account is chosen.
QString amountLabel(const TransactionDraft& state, const QList<AccountRow>& accounts);
// "Received amount", followed by " (EUR)" once a destination is chosen.
QString receivedAmountLabel(const TransactionDraft& state, const QList<AccountRow>& accounts);
// The amount typed so far, or "Same as amount" while it is empty.
QString receivedAmountPlaceholder(const TransactionDraft& state);

// "Log transaction" is enabled while not saving, with an account chosen and an amount typed.
bool canPressLogTransaction(const TransactionDraft& state, bool saving);

// What the form shows while a typed amount cannot be used (the submit is ignored then): the amount's problem, else
// the received amount's for a transfer ("Received amount must be ..."); empty when both can be used or are empty.
QString transactionDraftProblem(const TransactionDraft& draft);

// The create_transaction input of a submit, or none when the submit is ignored: no account, no amount, an amount
// or received amount that is not a non-negative number with at most two decimals within the amount limits (see
// transactionDraftProblem), no valid date, or a transfer
// without a destination or to its own account. The currency is the chosen account's (USD when it is not in the
// list); payee and notes are saved as typed (empty text, not null); the category only for expense and income;
// destination and received amount only for a transfer.
std::optional<TransactionRecord> transactionFromDraft(const TransactionDraft& state, const QList<AccountRow>& accounts,
                                                      const QString& companyId);

} // namespace zelvo
