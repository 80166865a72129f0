#pragma once

#include "finance/Transactions.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace zelvo {

// The accent colour swatches (companies, products, accounts, new categories), in the order offered; the first is
// the default.
const QStringList& accentSwatches();

// The categories of one kind, in the order of the loaded list (list_categories order).
QList<TransactionCategory> categoriesOfKind(const QList<TransactionCategory>& categories, const QString& kind);

// The colour of a category added from the picker: the swatch at (number of categories loaded, of all kinds) mod 8.
QString newCategoryColor(qsizetype loadedCategoryCount);

// The create_category input for a name typed in the picker: the trimmed name, the picker's kind and the next
// swatch. None while the trimmed name is empty (the Add button is disabled then).
std::optional<TransactionCategory> newCategoryInput(const QString& typedName, const QString& kind,
                                                    qsizetype loadedCategoryCount);

} // namespace zelvo
