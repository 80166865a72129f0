/*
 * Recursively empties a layout, deleting each item, its widget and nested layouts' contents.
 */
#include "ClearLayout.h"

#include <QLayout>
#include <QWidget>

namespace zelvo {

void clearLayout(QLayout* layout)
{
    while (QLayoutItem* item = layout->takeAt(0)) {
        if (QLayout* nested = item->layout())
            clearLayout(nested);
        delete item->widget();
        delete item;
    }
}

} // namespace zelvo
