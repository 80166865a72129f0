#include "host/AppIdentity.h"
#include "ui/AppContext.h"
#include "ui/shell/MainWindow.h"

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
    QApplication application(argc, argv);
    QApplication::setApplicationName(zelvo::app::productName());
    QApplication::setApplicationVersion(zelvo::app::version());
    QApplication::setDesktopFileName(zelvo::app::identifier());

    zelvo::AppContext context;
    zelvo::MainWindow window(context);
    window.show();
    return QApplication::exec();
}
