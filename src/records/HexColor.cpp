/*
 * Checks record colours: seven characters, a leading # and six characters 0-9 or a-f, so #7C3AED
 * fails on its upper case.
 */
#include "HexColor.h"

#include "storage/Error.h"

#include <algorithm>

namespace zelvo {

bool isHexColor(QStringView text)
{
    return text.size() == 7 && text.front() == u'#' && std::all_of(text.begin() + 1, text.end(), [](QChar c) {
               return (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f');
           });
}

void checkHexColor(const QString& text, QStringView field)
{
    if (!isHexColor(text))
        throw ArgumentError(QStringLiteral("%1 must be # and six lower-case hex digits, such as #7c3aed").arg(field));
}

} // namespace zelvo
