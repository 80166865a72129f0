#pragma once

#include <QString>

class QWidget;

namespace zelvo::MessageBoxes {

// A page's request for a browser feature: "Allow" and "Block" (the default, and Escape); true only when the user
// chose Allow. Answered by the same test seam as the other boxes (setNextAnswer).
bool allowOrBlock(QWidget* parent, const QString& text);

} // namespace zelvo::MessageBoxes
