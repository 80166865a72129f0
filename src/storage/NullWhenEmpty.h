#pragma once

#include <QString>

namespace zelvo {

// Null when empty: empty text would name no row and fail a reference. Optional texts that a blank should leave
// unset (an imported payee or note) go through it too.
QString nullWhenEmpty(const QString& text);

} // namespace zelvo
