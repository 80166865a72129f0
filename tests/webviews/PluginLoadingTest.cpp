// The program's way to the browser views: PluginToolViewHost loading the zelvo-webviews plugin into an executable
// linked as the program is (its code exported, WebEngine not linked). A plugin that needs something the executable
// does not export fails here, not on a user's first click on a tool.

#include "LocalHttpServer.h"
#include "WebViewTestMain.h"
#include "storage/Error.h"
#include "support/FakeFileDialogs.h"
#include "support/FakeOpener.h"
#include "support/TestDatabase.h"
#include "ui/toolhost/BrowserEngineCheck.h"
#include "ui/toolhost/PluginToolViewHost.h"
#include "ui/toolview/ToolDataFolder.h"

#include <QApplication>
#include <QFileInfo>
#include <QSignalSpy>
#include <QVBoxLayout>
#include <QtTest>

using namespace zelvo;

class PluginLoadingTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Browser data is listed and removed without the plugin, so the Tools screen's sweep never loads the engine.
    void aMissingPluginIsReportedAndNothingElseBreaks()
    {
        test::TestDataDir dir;
        test::FakeFileDialogs dialogs;
        test::FakeOpener opener;
        PluginToolViewHost host({QStringLiteral("/nonexistent/zelvo-webviews.so")}, dialogs, opener);
        const QString folder = ToolDataFolder::ensure(QStringLiteral("tab-x"));
        QCOMPARE(host.dataTabIds(), QStringList{QStringLiteral("tab-x")});
        host.removeData(QStringLiteral("tab-x"));
        QVERIFY(!QFileInfo::exists(folder));
        QVERIFY(host.dataTabIds().isEmpty());
        QVERIFY(!host.isLoaded());
        try {
            host.createView(QStringLiteral("tab"), QUrl(QStringLiteral("http://127.0.0.1/")));
            QFAIL("a view without its plugin");
        } catch (const Error& error) {
            QVERIFY(error.message().startsWith(QStringLiteral("The browser component could not be loaded.")));
            QVERIFY(error.message().contains(QStringLiteral("/nonexistent/zelvo-webviews.so: not found")));
        }
        QVERIFY(!host.isLoaded());
    }

    // Chromium ends the whole process when its sandbox cannot start (always so for root): the program says why
    // instead, and only an explicit opt-out of the sandbox lets the engine start as root.
    void theEngineIsNotStartedWhereItWouldEndTheProgram_data()
    {
        QTest::addColumn<bool>("root");
        QTest::addColumn<QByteArray>("flags");
        QTest::addColumn<QByteArray>("disableSandbox");
        QTest::addColumn<bool>("refused");
        QTest::newRow("user") << false << QByteArray() << QByteArray() << false;
        QTest::newRow("root") << true << QByteArray() << QByteArray() << true;
        QTest::newRow("root, other flags")
            << true << QByteArray("--disable-gpu --no-sandboxes") << QByteArray() << true;
        QTest::newRow("root, no sandbox flag")
            << true << QByteArray("--disable-gpu --no-sandbox") << QByteArray() << false;
        QTest::newRow("root, sandbox disabled") << true << QByteArray() << QByteArray("1") << false;
    }

    void theEngineIsNotStartedWhereItWouldEndTheProgram()
    {
        QFETCH(bool, root);
        QFETCH(QByteArray, flags);
        QFETCH(QByteArray, disableSandbox);
        QFETCH(bool, refused);
        const QString problem = browser_engine_start_problem(root, flags, disableSandbox);
        QCOMPARE(!problem.isEmpty(), refused);
        if (refused)
            QVERIFY(problem.startsWith(QStringLiteral("Tools cannot run")));

        test::TestDataDir dir;
        test::FakeFileDialogs dialogs;
        test::FakeOpener opener;
        PluginToolViewHost host({QStringLiteral(ZELVO_PLUGIN_FILE)}, dialogs, opener,
                                [] { return browser_engine_start_problem(true, {}, {}); });
        try {
            host.createView(QStringLiteral("tab"), QUrl(QStringLiteral("http://127.0.0.1/")));
            QFAIL("a view made where the engine would end the program");
        } catch (const Error& error) {
            QVERIFY(error.message().startsWith(QStringLiteral("Tools cannot run while Zelvo runs as the root user")));
        }
        QVERIFY(!host.isLoaded());
    }

    void theBuiltPluginShowsAPage()
    {
        test::TestDataDir dir;
        test::LocalHttpServer server;
        server.route("/", test::LocalHttpServer::Reply{"<title>home</title><p>home</p>"});
        QVERIFY(server.listen());
        test::FakeFileDialogs dialogs;
        test::FakeOpener opener;
        PluginToolViewHost host({QStringLiteral("/nonexistent/zelvo-webviews.so"), QStringLiteral(ZELVO_PLUGIN_FILE)},
                                dialogs, opener);
        QWidget box;
        new QVBoxLayout(&box);
        box.resize(640, 480);
        box.show();
        QWidget* view = host.createView(QStringLiteral("tab-a"), QUrl(server.url(QStringLiteral("/"))));
        QVERIFY(host.isLoaded());
        box.layout()->addWidget(view);
        QObject* browser = nullptr;
        for (QObject* child : view->findChildren<QObject*>())
            if (child->inherits("QWebEngineView"))
                browser = child;
        QVERIFY(browser);
        QSignalSpy loaded(browser, SIGNAL(loadFinished(bool)));
        QTRY_VERIFY_WITH_TIMEOUT(!loaded.isEmpty(), 20000);
        QCOMPARE(loaded.first().first().toBool(), true);
        QTRY_COMPARE_WITH_TIMEOUT(browser->property("title").toString(), QStringLiteral("home"), 20000);
        QCOMPARE(host.dataTabIds(), QStringList{QStringLiteral("tab-a")});
        delete view;
    }
};

ZELVO_WEBVIEW_TEST_MAIN(PluginLoadingTest)

#include "PluginLoadingTest.moc"
