#pragma once

#include "ui/navigation/Routes.h"

#include <QScrollArea>

#include <functional>

namespace zelvo {

class AppContext;
class Router;

// Builds the widget of a screen for a route. Screens are built afresh on every navigation, so their view state
// (filters, tabs, open forms) starts over each time a screen is opened.
using ScreenFactory = std::function<QWidget*(const Route& route, AppContext& context, Router& router)>;

// When the first screen is built: at once, or once the window has painted its frame (the program's start: the
// window appears without waiting for the first screen's widgets, which follow in the next turn of the event loop).
enum class FirstScreen { Now, AfterFirstPaint };

// The routed screen, in a vertically scrolling area that fills the rest of the window.
class ScreenHost : public QScrollArea {
    Q_OBJECT

public:
    ScreenHost(AppContext& context, Router& router, ScreenFactory factory, FirstScreen first = FirstScreen::Now,
               QWidget* parent = nullptr);

    QWidget* currentScreen() const { return widget(); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void showRoute();
    void showFirstScreen();

    AppContext& m_context;
    Router& m_router;
    ScreenFactory m_factory;
    bool m_waitingForFirstPaint = false;
};

} // namespace zelvo
