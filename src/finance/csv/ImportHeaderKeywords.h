#pragma once

#include <QString>
#include <QStringList>

namespace zelvo {

// The header names of each role a statement's column can play, normalised (normalised_header), the preferred
// first. Compound words of German and Dutch are listed whole: a keyword matches whole words only, so "Bankname"
// never names a payee.

const QStringList& date_header_keywords();
const QStringList& amount_header_keywords();
const QStringList& debit_header_keywords();
const QStringList& credit_header_keywords();
const QStringList& direction_header_keywords();
// Columns naming the other party of a payment (payee, counterparty, merchant, name): the payee when one is filled.
const QStringList& payee_name_header_keywords();
// Columns describing a payment in the bank's words (description, booking text): the payee when no name column is.
const QStringList& description_header_keywords();
const QStringList& notes_header_keywords();

// Whether a header names the account the statement is about ("Account Name", "Kontoinhaber", "Card holder"), not
// the other party of a payment: never the payee.
bool names_own_account(const QString& header);

// Whether a header names a running balance or a fee: never the amount.
bool names_balance(const QString& header);

} // namespace zelvo
