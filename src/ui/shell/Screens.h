#pragma once

#include "ScreenHost.h"

namespace zelvo {

class MainWindow;

// The screen of every route that has one; routes without return nullptr and show their heading only.
ScreenFactory applicationScreens();

// The work the application runs once when its layout is first shown.
void addApplicationStartupHooks(MainWindow& window);

} // namespace zelvo
