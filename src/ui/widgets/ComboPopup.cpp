/*
 * Sizes a combo box's popup to its entry count, capped, and keeps that size in step with the model
 * as rows come and go.
 */
#include "ComboPopup.h"

#include <QAbstractItemModel>
#include <QComboBox>

#include <algorithm>

namespace zelvo {

void showEveryEntry(QComboBox* combo, int cap)
{
    // The count is clamped to between 1 and cap. With 30 entries and a cap of 24 the list shows 24
    // rows and scrolls; with no entries it still asks for 1.
    const auto fit = [combo, cap] { combo->setMaxVisibleItems(std::clamp(combo->count(), 1, cap)); };
    QAbstractItemModel* model = combo->model();
    // The combo is the context object, so these connections end when the combo is destroyed.
    QObject::connect(model, &QAbstractItemModel::rowsInserted, combo, fit);
    QObject::connect(model, &QAbstractItemModel::rowsRemoved, combo, fit);
    QObject::connect(model, &QAbstractItemModel::modelReset, combo, fit);
    // Runs once now for the entries already present.
    fit();
}

} // namespace zelvo
