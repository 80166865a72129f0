#pragma once

#include <QString>
#include <QStringView>

namespace zelvo {

// A record colour (companies, products, accounts, transaction categories): "#" and six lower-case hex digits,
// such as #7c3aed. Every screen draws it as it is stored, so nothing else may be stored.
bool isHexColor(QStringView text);
// Throws ArgumentError naming the field unless the text is such a colour.
void checkHexColor(const QString& text, QStringView field = u"color");

} // namespace zelvo
