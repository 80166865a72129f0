#include "host/AppIdentity.h"
#include "ui/context/AppContext.h"
#include "ui/prefs/Translations.h"
#include "ui/shell/MainWindow.h"
#include "ui/shell/Screens.h"
#include "ui/theme/ThemeManager.h"
#include "ui/toolhost/PluginToolViewHost.h"

#include <QApplication>

#include <cstdio>

int main(int argc, char* argv[])
{
#if defined(Q_OS_LINUX)
    if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") &&
        qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        std::fputs("zelvo: no display found. On a machine without one, run it under a virtual display:\n"
                   "    xvfb-run -a ./zelvo.sh run\n",
                   stderr);
        return 1;
    }
#endif
    // The tool tabs' web engine shares the window's graphics context; this must be said before the application
    // exists, though the engine's plugin is loaded only when a tool is first opened.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication application(argc, argv);
    QApplication::setApplicationName(zelvo::app::productName());
    QApplication::setApplicationVersion(zelvo::app::version());
    QApplication::setDesktopFileName(zelvo::app::identifier());
    // The system language's texts when the program has a catalogue for it, English otherwise.
    zelvo::installTranslations(QLocale::system());

    zelvo::AppContext context;
    context.theme().apply();
    context.setToolViewHost(std::make_unique<zelvo::PluginToolViewHost>(zelvo::PluginToolViewHost::defaultPluginFiles(),
                                                                        context.dialogs(), context.opener()));
    // The window shows its frame first; the dashboard's widgets are built right after, and fill in as their reads
    // end.
    zelvo::MainWindow window(context, zelvo::applicationScreens(), zelvo::FirstScreen::AfterFirstPaint);
    zelvo::addApplicationStartupHooks(window);
    window.show();
    return QApplication::exec();
}
