#pragma once

#include "Routes.h"

#include <QScrollArea>

#include <functional>

namespace zelvo {

class AppContext;
class Router;

// Builds the widget of a screen for a route. Screens are built afresh on every navigation, so their view state
// (filters, tabs, open forms) starts over each time a screen is opened.
using ScreenFactory = std::function<QWidget*(const Route& route, AppContext& context, Router& router)>;

// The routed screen, in a vertically scrolling area that fills the rest of the window.
class ScreenHost : public QScrollArea {
    Q_OBJECT

public:
    ScreenHost(AppContext& context, Router& router, ScreenFactory factory, QWidget* parent = nullptr);

    QWidget* currentScreen() const { return widget(); }

private:
    void showRoute();

    AppContext& m_context;
    Router& m_router;
    ScreenFactory m_factory;
};

// A screen not built yet: its heading only.
QWidget* makePlaceholderScreen(const Route& route);

} // namespace zelvo
