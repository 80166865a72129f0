#pragma once

#include "ui/navigation/Routes.h"
#include "ui/shell/ScreenHost.h"
#include "ui/theme/Density.h"
#include "ui/widgets/PageHeading.h"

#include <QVBoxLayout>
#include <QWidget>

namespace zelvo::test {

// Screens of a heading only, for tests of the window's frame (navigation, menus, the palette) that need no
// screen's data.
inline ScreenFactory headingScreens()
{
    return [](const Route& route, AppContext&, Router&) -> QWidget* {
        auto* page = new QWidget;
        page->setObjectName(QStringLiteral("headingScreen"));
        auto* layout = new QVBoxLayout(page);
        layout->setContentsMargins(density::pageMargins());
        layout->addWidget(new PageHeading(screenTitle(route.screen), {}, page));
        layout->addStretch(1);
        return page;
    };
}

} // namespace zelvo::test
