/*
 * Turns empty text, null or not, into a null QString.
 */
#include "NullWhenEmpty.h"

namespace zelvo {

QString nullWhenEmpty(const QString& text) { return text.isEmpty() ? QString() : text; }

} // namespace zelvo
