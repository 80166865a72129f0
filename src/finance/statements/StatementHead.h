#pragma once

#include <QByteArrayView>
#include <QString>

namespace zelvo {

// The text at the start of a statement file (its first 64 KB), for telling its format: decoded as the file would
// be, else leniently (a start cut inside a character, bytes not valid in the encoding the byte-order mark names),
// since detection only looks for markers. Never throws.
QString statement_head_text(QByteArrayView bytes);

} // namespace zelvo
