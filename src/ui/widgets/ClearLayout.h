#pragma once

class QLayout;

namespace zelvo {

// Empties a layout that a list rebuilds from its read: every item goes, with the widget it holds and the items of
// a nested layout. Only for layouts whose widgets nobody else keeps (no click of theirs may be under way).
void clearLayout(QLayout* layout);

} // namespace zelvo
