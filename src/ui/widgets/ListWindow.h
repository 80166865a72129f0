#pragma once

#include <QList>

namespace zelvo {

// Whether `next` holds every row of `shown` (compared by id) at the same places: a list model then updates those
// rows and adds what follows below, instead of resetting and losing the view's scroll position. A window read again
// after a write, or grown as the user scrolled on, continues the rows shown.
template <class Row> bool continuesRows(const QList<Row>& shown, const QList<Row>& next)
{
    if (shown.isEmpty() || next.size() < shown.size())
        return false;
    for (qsizetype i = 0; i < shown.size(); ++i) {
        if (next.at(i).id != shown.at(i).id)
            return false;
    }
    return true;
}

} // namespace zelvo
