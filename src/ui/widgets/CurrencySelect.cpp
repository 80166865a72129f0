/*
 * Fills a combo box with the currency codes and selects a code, appending any code that is not in
 * the list.
 */
#include "CurrencySelect.h"

#include "values/Currencies.h"

namespace zelvo {

CurrencySelect::CurrencySelect(QWidget* parent)
    : QComboBox(parent)
{
    setObjectName(QStringLiteral("currencySelect"));
    addItems(currencyCodes());
    setCurrency(defaultCurrency);
    // Twelve rows are shown before the list scrolls.
    setMaxVisibleItems(12);
}

void CurrencySelect::setCurrency(const QString& code)
{
    int index = findText(code);
    // An unknown non-empty code such as "XYZ" is appended and selected. An empty code selects the
    // first entry, as does a miss when nothing is appended.
    if (index < 0 && !code.isEmpty()) {
        addItem(code);
        index = count() - 1;
    }
    setCurrentIndex(index < 0 ? 0 : index);
}

} // namespace zelvo
