/*
 * Helpers for the category picker: the shared swatch list, filtering categories by kind, and
 * building a new category's input. The new category's colour is chosen in turn from the swatches
 * by how many categories are loaded.
 */
#include "CategoryRules.h"

#include <algorithm>

namespace zelvo {

const QStringList& accentSwatches()
{
    static const QStringList swatches{
        QStringLiteral("#7c3aed"), QStringLiteral("#2563eb"), QStringLiteral("#0891b2"), QStringLiteral("#059669"),
        QStringLiteral("#d97706"), QStringLiteral("#dc2626"), QStringLiteral("#db2777"), QStringLiteral("#4b5563"),
    };
    return swatches;
}

QList<TransactionCategory> categoriesOfKind(const QList<TransactionCategory>& categories, const QString& kind)
{
    QList<TransactionCategory> result;
    for (const TransactionCategory& category : categories) {
        if (category.kind == kind)
            result.append(category);
    }
    return result;
}

QString newCategoryColor(qsizetype loadedCategoryCount)
{
    const QStringList& swatches = accentSwatches();
    // A negative count is clamped to 0. With eight swatches, a count of 10 picks index 2.
    return swatches.at(static_cast<qsizetype>(std::max<qsizetype>(loadedCategoryCount, 0) % swatches.size()));
}

std::optional<TransactionCategory> newCategoryInput(const QString& typedName, const QString& kind,
                                                    qsizetype loadedCategoryCount)
{
    const QString name = typedName.trimmed();
    if (name.isEmpty())
        return std::nullopt;
    TransactionCategory category;
    category.name = name;
    category.kind = kind;
    // Only name, kind and colour are filled; the id and other fields keep their defaults.
    category.color = newCategoryColor(loadedCategoryCount);
    return category;
}

} // namespace zelvo
