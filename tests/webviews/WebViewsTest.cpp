/*
 * Runs real web views against the loopback server to check the tool browser: per-tab persistent
 * profiles and cookies, hidden views kept alive until the idle close, removal of a tab's data,
 * pop-ups, load errors with retry, downloads, permission prompts and refusal of non-web addresses.
 * The server with its routes and a shown container widget last for the whole run. init builds a
 * fresh WebToolViewHost and a ToolViewManager wired to it before each slot, and cleanup destroys
 * the manager before the host. show() and js() wait by spinning the event loop up to
 * pageTimeoutMs, since loads and scripts finish asynchronously.
 */
#include "LocalHttpServer.h"
#include "WebViewTestMain.h"
#include "host/AppPaths.h"
#include "support/FakeFileDialogs.h"
#include "support/FakeOpener.h"
#include "support/TestDatabase.h"
#include "ui/query/TimeSource.h"
#include "ui/toolhost/ToolViewManager.h"
#include "ui/widgets/MessageBoxes.h"
#include "webviews/DownloadBar.h"
#include "webviews/NotificationBar.h"
#include "webviews/ToolBrowser.h"
#include "webviews/ToolPopup.h"
#include "webviews/ToolWebPage.h"
#include "webviews/ToolWebView.h"
#include "webviews/WebToolViewHost.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>
#include <QWebEngineProfile>
#include <QWebEngineSettings>
#include <QtTest>

using namespace zelvo;

namespace {

// Upper bound in milliseconds for each wait on a page, script or download in this file.
constexpr int pageTimeoutMs = 20000;

// Runs a script in the page and waits for its result.
QVariant js(QWebEnginePage* page, const QString& script)
{
    // Spins the event loop in 10 ms steps until the callback has run or the timeout passes; if it
    // times out, the returned QVariant is invalid, so the caller's comparison fails instead of
    // hanging.
    QVariant result;
    bool done = false;
    page->runJavaScript(script, [&](const QVariant& value) {
        result = value;
        done = true;
    });
    QElapsedTimer waited;
    waited.start();
    while (!done && waited.elapsed() < pageTimeoutMs)
        QTest::qWait(10);
    return result;
}

// Null when the shown widget is not a ToolWebView.
ToolWebView* webView(QWidget* view) { return qobject_cast<ToolWebView*>(view); }

} // namespace

class WebViewsTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void cookiesStayInTheirTabAndSurviveReopening();
    void hiddenViewKeepsItsPageUntilTheIdleClose();
    void deletingATabRemovesItsBrowserData();
    void popupsShareTheTabsProfile();
    void failedLoadOffersRetry();
    void downloadsAskWhereToSave();
    void permissionsAreAskedOncePerOrigin();
    void pagesNeverReachLocalFilesOrOtherSchemes();

private:
    QWidget* show(const QString& tabId, const QString& path, const char* title);

    // The test's data folder; the tab profiles are expected under its webviews folder.
    test::TestDataDir m_dir;
    test::FakeFileDialogs m_dialogs;
    test::FakeOpener m_opener;
    test::LocalHttpServer m_server;
    SystemTimeSource m_time;
    // Shown container that every view is placed in.
    std::unique_ptr<QWidget> m_box;
    // Rebuilt for each test in init; the manager is handed the host's raw pointer, so cleanup
    // destroys the manager first.
    std::unique_ptr<WebToolViewHost> m_host;
    std::unique_ptr<ToolViewManager> m_views;
};

void WebViewsTest::initTestCase()
{
    using Reply = test::LocalHttpServer::Reply;
    // /login sets a session cookie, /popup-login sets a provider cookie and closes its own window
    // after 50 ms, and /download sends an 8-byte CSV as an attachment named report.csv.
    m_server.route("/", Reply{"<title>home</title><p>home</p>"});
    m_server.route("/login",
                   Reply{"<title>login</title><p>signed in</p>", "text/html", {"Set-Cookie: session=alice; Path=/"}});
    m_server.route("/counter", Reply{"<title>counter</title><script>window.n = 0;</script>"});
    m_server.route("/popup-login", Reply{"<title>popup</title><script>setTimeout(() => window.close(), 50);</script>",
                                         "text/html",
                                         {"Set-Cookie: provider=bob; Path=/"}});
    m_server.route("/download",
                   Reply{"a,b\n1,2\n", "text/csv", {"Content-Disposition: attachment; filename=\"report.csv\""}});
    QVERIFY(m_server.listen());
    m_box = std::make_unique<QWidget>();
    new QVBoxLayout(m_box.get());
    m_box->resize(800, 600);
    m_box->show();
}

void WebViewsTest::init()
{
    // Clears answers and text left in the message box seam by an earlier test.
    MessageBoxes::resetSeam();
    m_host = std::make_unique<WebToolViewHost>(m_dialogs, m_opener);
    m_views = std::make_unique<ToolViewManager>(m_time);
    m_views->setHost(m_host.get());
}

void WebViewsTest::cleanup()
{
    m_views.reset();
    m_host.reset();
}

// Shows the tab through the manager and waits until the page title matches, returning null and
// logging the error if the manager refused. Reaching the timeout does not fail here, so callers
// check the page themselves.
QWidget* WebViewsTest::show(const QString& tabId, const QString& path, const char* title)
{
    QString error;
    QWidget* view = m_views->show(tabId, m_server.url(path), m_box.get(), &error);
    if (!view) {
        qWarning() << "no view:" << error;
        return nullptr;
    }
    ToolWebPage* page = webView(view)->page();
    QElapsedTimer waited;
    waited.start();
    while (page->title() != QLatin1String(title) && waited.elapsed() < pageTimeoutMs)
        QTest::qWait(20);
    return view;
}

void WebViewsTest::cookiesStayInTheirTabAndSurviveReopening()
{
    QWidget* a = show(QStringLiteral("tab-a"), QStringLiteral("/login"), "login");
    QVERIFY(a);
    QCOMPARE(js(webView(a)->page(), QStringLiteral("document.cookie")).toString(), QStringLiteral("session=alice"));

    QWidget* b = show(QStringLiteral("tab-b"), QStringLiteral("/"), "home");
    QVERIFY(b);
    QCOMPARE(js(webView(b)->page(), QStringLiteral("document.cookie")).toString(), QString());
    // The server saw no cookie on / from tab-b, so tab-a's cookie stayed in its own profile.
    QVERIFY(m_server.cookiesSent("/").isEmpty());

    // Each tab keeps its data in its own folder.
    const QString root = QDir(m_dir.path()).filePath(AppPaths::webviewsFolderName);
    QCOMPARE(webView(a)->profile()->persistentStoragePath(), QDir(root).filePath(QStringLiteral("tab-a")));
    QVERIFY(!webView(a)->profile()->isOffTheRecord());

    // Closing and reopening the tab's view (as after a restart) finds the session cookie again.
    m_views->destroy(QStringLiteral("tab-a"));
    QTest::qWait(200);
    QWidget* again = show(QStringLiteral("tab-a"), QStringLiteral("/"), "home");
    QVERIFY(again);
    QCOMPARE(js(webView(again)->page(), QStringLiteral("document.cookie")).toString(), QStringLiteral("session=alice"));
    // Exactly one request to / carried the cookie: the reopened tab's.
    QCOMPARE(m_server.cookiesSent("/"), QList<QByteArray>{"session=alice"});
}

void WebViewsTest::hiddenViewKeepsItsPageUntilTheIdleClose()
{
    const QString id = QStringLiteral("counter");
    QWidget* view = show(id, QStringLiteral("/counter"), "counter");
    QVERIFY(view);
    ToolWebPage* page = webView(view)->page();
    // window.n is set by the page's own script, so reading 2 after the view is shown again shows
    // that the same page survived, and reloads checks that no new load began.
    QCOMPARE(js(page, QStringLiteral("++window.n")).toInt(), 1);
    QSignalSpy reloads(page, &QWebEnginePage::loadStarted);

    m_views->hide(id);
    QVERIFY(!view->isVisible());
    QTest::qWait(100);
    // Showing an id that is still open returns the same widget.
    QCOMPARE(m_views->show(id, m_server.url(QStringLiteral("/counter")), m_box.get()), view);
    QVERIFY(view->isVisible());
    QCOMPARE(js(page, QStringLiteral("++window.n")).toInt(), 2);
    QCOMPARE(reloads.size(), 0);

    // With a short idle delay, a hidden view closes by itself.
    QPointer<QWidget> watched = view;
    m_views->setIdleCloseMs(300);
    m_views->hide(id);
    QTRY_VERIFY_WITH_TIMEOUT(!watched, 5000);
    QVERIFY(!m_views->isOpen(id));
}

void WebViewsTest::deletingATabRemovesItsBrowserData()
{
    const QString id = QStringLiteral("gone");
    QWidget* view = show(id, QStringLiteral("/login"), "login");
    QVERIFY(view);
    const QString folder = webView(view)->profile()->persistentStoragePath();
    QVERIFY(QDir(folder).exists());
    QTest::qWait(300);

    m_views->removeData(id);
    QVERIFY(!m_views->isOpen(id));
    QTRY_VERIFY_WITH_TIMEOUT(!QDir(folder).exists(), 5000);
    // Nothing of the engine writes it back afterwards.
    QTest::qWait(1500);
    QVERIFY(!QDir(folder).exists());

    // An id that is not a plain folder name never names a folder.
    QVERIFY_THROWS_EXCEPTION(std::exception, m_host->removeData(QStringLiteral("..")));
    QVERIFY_THROWS_EXCEPTION(std::exception, m_host->removeData(QStringLiteral("a/../../b")));
    QVERIFY(QDir(m_dir.path()).exists());
}

void WebViewsTest::popupsShareTheTabsProfile()
{
    QWidget* view = show(QStringLiteral("oauth"), QStringLiteral("/"), "home");
    QVERIFY(view);
    ToolWebView* tool = webView(view);
    QSignalSpy opened(tool, &ToolWebView::popupOpened);
    // A sign-in pop-up: it sets its cookie and closes itself; the tab then carries the cookie.
    js(tool->page(), QStringLiteral("window.open('/popup-login', 'signin', 'width=420,height=520'); true"));
    QTRY_COMPARE_WITH_TIMEOUT(opened.size(), 1, pageTimeoutMs);
    // The signal's first argument is the pop-up; QPointer detects when its window.close() deletes
    // it.
    QPointer<ToolPopup> popup = opened.first().first().value<ToolPopup*>();
    QVERIFY(popup);
    // The same profile object, so a cookie set in the pop-up is visible to the tab.
    QCOMPARE(popup->page()->profile(), tool->profile());
    QVERIFY(popup->isWindow());
    QTRY_VERIFY_WITH_TIMEOUT(!popup, pageTimeoutMs);
    QCOMPARE(js(tool->page(), QStringLiteral("document.cookie")).toString(), QStringLiteral("provider=bob"));
}

// Takes a free port from a server that is then closed, so the first load is refused; the same port
// is listened on again before Retry is clicked.
void WebViewsTest::failedLoadOffersRetry()
{
    test::LocalHttpServer later;
    later.route("/", {"<title>back</title>"});
    QVERIFY(later.listen());
    const quint16 port = later.port();
    later.close();

    QString error;
    QWidget* view =
        m_views->show(QStringLiteral("down"), QStringLiteral("http://127.0.0.1:%1/").arg(port), m_box.get(), &error);
    QVERIFY(view);
    ToolWebView* tool = webView(view);
    QTRY_VERIFY_WITH_TIMEOUT(tool->errorPanel()->isVisible(), pageTimeoutMs);
    QVERIFY(tool->findChild<QLabel*>(QStringLiteral("toolLoadErrorText"))
                ->text()
                .startsWith(QStringLiteral("This page could not be loaded")));

    QVERIFY(later.listen(port));
    QTest::mouseClick(tool->findChild<QPushButton*>(QStringLiteral("toolRetry")), Qt::LeftButton);
    QTRY_COMPARE_WITH_TIMEOUT(tool->page()->title(), QStringLiteral("back"), pageTimeoutMs);
    QVERIFY(!tool->errorPanel()->isVisible());
    QVERIFY(tool->browser()->isVisible());
}

void WebViewsTest::downloadsAskWhereToSave()
{
    QWidget* view = show(QStringLiteral("downloads"), QStringLiteral("/"), "home");
    QVERIFY(view);
    ToolWebView* tool = webView(view);
    // The fake dialog supplies the save path; the download is complete when the file exists with
    // all 8 bytes of the CSV.
    QTemporaryDir out;
    const QString target = out.filePath(QStringLiteral("saved.csv"));
    m_dialogs.setNextFileName(target);
    tool->page()->load(QUrl(m_server.url(QStringLiteral("/download"))));
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(target) && QFileInfo(target).size() == 8, pageTimeoutMs);
    // The dialog is offered the file name from Content-Disposition.
    QCOMPARE(m_dialogs.calls().last().proposedName, QStringLiteral("report.csv"));
    QTRY_COMPARE_WITH_TIMEOUT(tool->downloadBar()->text(), QStringLiteral("Saved saved.csv"), pageTimeoutMs);

    // A cancelled dialog saves nothing.
    m_dialogs.setNextCancel();
    const int calls = int(m_dialogs.calls().size());
    tool->page()->load(QUrl(m_server.url(QStringLiteral("/download"))));
    // The dialog count growing by one shows the second download asked; the folder still holds only
    // the first file.
    QTRY_COMPARE_WITH_TIMEOUT(int(m_dialogs.calls().size()), calls + 1, pageTimeoutMs);
    QCOMPARE(QDir(out.path()).entryList(QDir::Files), QStringList{QStringLiteral("saved.csv")});
}

void WebViewsTest::permissionsAreAskedOncePerOrigin()
{
    const QString id = QStringLiteral("notify");
    const QString ask = QStringLiteral("Notification.requestPermission().then(p => window.answer = p); true");
    QWidget* view = show(id, QStringLiteral("/"), "home");
    QVERIFY(view);
    // Queues a yes for the permission box the page's request raises.
    MessageBoxes::setNextAnswer(true);
    js(webView(view)->page(), ask);
    QTRY_COMPARE_WITH_TIMEOUT(js(webView(view)->page(), QStringLiteral("window.answer")).toString(),
                              QStringLiteral("granted"), pageTimeoutMs);
    QVERIFY(MessageBoxes::lastText().contains(QStringLiteral("show notifications")));

    // Reopened, the tab does not ask again: the queued "no" stays unused and the stored "yes" answers.
    m_views->destroy(id);
    view = show(id, QStringLiteral("/"), "home");
    // Clears the box text and answers from the first half before queuing the no that must stay
    // unused.
    MessageBoxes::resetSeam();
    MessageBoxes::setNextAnswer(false);
    js(webView(view)->page(), ask);
    QTRY_COMPARE_WITH_TIMEOUT(js(webView(view)->page(), QStringLiteral("window.answer")).toString(),
                              QStringLiteral("granted"), pageTimeoutMs);
    QVERIFY(MessageBoxes::lastText().isEmpty());
    MessageBoxes::resetSeam();

    // An allowed notification shows above the page.
    js(webView(view)->page(), QStringLiteral("new Notification('Inbox', {body: 'Two new messages'}); true"));
    QTRY_VERIFY_WITH_TIMEOUT(webView(view)->notificationBar()->isVisible(), pageTimeoutMs);
    QVERIFY(webView(view)->notificationBar()->text().contains(QStringLiteral("Two new messages")));

    // Its own button closes it without opening what it is about, named for screen readers.
    auto* close = webView(view)->notificationBar()->findChild<QPushButton*>(QStringLiteral("toolNotificationClose"));
    QVERIFY(close);
    QCOMPARE(close->accessibleName(), QStringLiteral("Close notification"));
    QVERIFY(close->focusPolicy() & Qt::TabFocus);
    QTest::mouseClick(close, Qt::LeftButton);
    QVERIFY(!webView(view)->notificationBar()->isVisible());
}

void WebViewsTest::pagesNeverReachLocalFilesOrOtherSchemes()
{
    // A stored address the tabs would refuse never reaches the engine: the manager says why instead.
    QTemporaryDir local;
    const QString secret = local.filePath(QStringLiteral("secret.html"));
    {
        QFile file(secret);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("<title>secret</title>");
    }
    // A file URL and view-source, qrc and chrome addresses are each refused both by the manager,
    // with an error naming the refusal, and by the host, with an exception.
    for (const QString& stored : {QUrl::fromLocalFile(secret).toString(), QStringLiteral("view-source:http://a.test/"),
                                  QStringLiteral("qrc:/icons/x.svg"), QStringLiteral("chrome://version")}) {
        QString error;
        QVERIFY2(!m_views->show(QStringLiteral("refused"), stored, m_box.get(), &error), qPrintable(stored));
        QVERIFY2(error.contains(QStringLiteral("refused")), qPrintable(error));
        QVERIFY_THROWS_EXCEPTION(std::exception, m_host->createView(QStringLiteral("refused"), QUrl(stored)));
    }

    // A web page cannot take the tab anywhere but to another web page.
    QWidget* view = show(QStringLiteral("navigate"), QStringLiteral("/"), "home");
    QVERIFY(view);
    ToolWebPage* page = webView(view)->page();
    QVERIFY(!page->settings()->testAttribute(QWebEngineSettings::LocalContentCanAccessFileUrls));
    QVERIFY(!page->settings()->testAttribute(QWebEngineSettings::LocalContentCanAccessRemoteUrls));
    // After each attempt the page must still be on this address with its title, so no attempt
    // navigated away.
    const QUrl home = page->url();
    for (const QString& target :
         {QUrl::fromLocalFile(secret).toString(), QStringLiteral("view-source:") + home.toString(),
          QStringLiteral("qrc:/icons/x.svg")}) {
        page->load(QUrl(target));
        // A fixed pause gives a navigation time to start before the checks, which would otherwise
        // pass at once.
        QTest::qWait(300);
        QTRY_COMPARE_WITH_TIMEOUT(page->url(), home, pageTimeoutMs);
        QTRY_COMPARE_WITH_TIMEOUT(page->title(), QStringLiteral("home"), pageTimeoutMs);
    }
}

ZELVO_WEBVIEW_TEST_MAIN(WebViewsTest)

#include "WebViewsTest.moc"
