#pragma once

#include "storage/Connection.h"

#include <QString>

namespace zelvo {

// The user's own choice of a transaction's category (empty for none): it is stored as theirs (category_source
// null), so no rule or suggestion replaces it, and it teaches the next suggestions. Refuses (ArgumentError) a
// category for a transfer. An unknown id changes nothing.
void set_transaction_category(Connection& connection, const QString& transactionId, const QString& categoryId);

// Accepts the category a rule or a suggestion gave: it becomes the user's own (category_source null), which
// clears the mark and lets it teach. A transaction whose category is already the user's is left as it is.
void accept_transaction_category(Connection& connection, const QString& transactionId);

} // namespace zelvo
