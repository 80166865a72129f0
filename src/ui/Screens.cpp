#include "Screens.h"

#include "ui/shell/MainWindow.h"

namespace zelvo {

ScreenFactory applicationScreens()
{
    return [](const Route&, AppContext&, Router&) -> QWidget* { return nullptr; };
}

void addApplicationStartupHooks(MainWindow&) {}

} // namespace zelvo
