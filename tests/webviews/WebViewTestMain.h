#pragma once

#include "ui/prefs/Translations.h"

#include <QApplication>
#include <QtTest>

#include <unistd.h>

// The main of a web view test: the web engine's settings come before the application, as in the program.
#define ZELVO_WEBVIEW_TEST_MAIN(TestClass)                                                                             \
    int main(int argc, char** argv)                                                                                    \
    {                                                                                                                  \
        /* Chromium's sandbox cannot start as root; only the tests, never the program, turn it off for that case. */   \
        if (::geteuid() == 0 && qEnvironmentVariableIsEmpty("QTWEBENGINE_CHROMIUM_FLAGS"))                             \
            qputenv("QTWEBENGINE_CHROMIUM_FLAGS", "--no-sandbox");                                                     \
        QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);                                                    \
        QApplication app(argc, argv);                                                                                  \
        zelvo::installTranslations(QLocale(QLocale::English));                                                         \
        TestClass test;                                                                                                \
        return QTest::qExec(&test, argc, argv);                                                                        \
    }
