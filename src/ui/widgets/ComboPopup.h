#pragma once

class QComboBox;

namespace zelvo {

// Makes a drop-down's list tall enough for all its entries (up to `cap`, then it scrolls), following the entries
// as they change. Drop-downs that end with an entry such as "+ New category…" need it: with Qt's ten rows the
// entry a new user is looking for sits half hidden behind the scroll arrow.
void showEveryEntry(QComboBox* combo, int cap = 24);

} // namespace zelvo
