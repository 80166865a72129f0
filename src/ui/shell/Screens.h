#pragma once

#include "ScreenHost.h"

namespace zelvo {

class MainWindow;

// The screen of every route.
ScreenFactory applicationScreens();

// The work the application runs once when its layout is first shown.
void addApplicationStartupHooks(MainWindow& window);

} // namespace zelvo
