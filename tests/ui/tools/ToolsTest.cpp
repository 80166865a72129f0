#include "records/Tools.h"
#include "support/ForcedFailure.h"
#include "support/UiTestContext.h"
#include "support/UiTestMain.h"
#include "ui/prefs/UiPreferences.h"
#include "ui/query/InvalidationGraph.h"
#include "ui/toolhost/ToolViewManager.h"
#include "ui/tools/NewCategoryDialog.h"
#include "ui/tools/NewToolDialog.h"
#include "ui/tools/ToolCover.h"
#include "ui/tools/ToolsScreen.h"
#include "ui/tools/ToolsSidebar.h"
#include "ui/toolview/ToolViewHost.h"
#include "ui/widgets/MessageBoxes.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QUuid>
#include <QtTest>

using namespace zelvo;

namespace {

// Plain widgets in place of browser views: what the manager and the screen do with views does not depend on a
// browser engine.
class FakeViewHost final : public ToolViewHost {
public:
    QStringList created;
    QStringList removed;
    QStringList onDisk;

    QWidget* createView(const QString& tabId, const QUrl& url) override
    {
        created.append(tabId);
        auto* view = new QWidget;
        view->setProperty("url", url.toString());
        return view;
    }
    void removeData(const QString& tabId) override { removed.append(tabId); }
    QStringList dataTabIds() const override { return onDisk; }
};

struct Fixture {
    explicit Fixture(test::UiTestContext::Timers timers = test::UiTestContext::Timers::Real)
        : env(timers)
    {
        auto owned = std::make_unique<FakeViewHost>();
        host = owned.get();
        env.context().setToolViewHost(std::move(owned));
    }

    ToolCategory category(const char* name)
    {
        return env.db([name](Connection& c) { return create_tool_category(c, QString::fromUtf8(name)); });
    }
    ToolTab tab(const ToolCategory& category, const char* label, const char* url = "https://example.com")
    {
        return env.db([&](Connection& c) {
            return create_tool_tab(c, category.id, QString::fromUtf8(label), QString::fromUtf8(url));
        });
    }
    QList<ToolTab> tabs()
    {
        return env.db([](Connection& c) { return list_tool_tabs(c); });
    }
    std::unique_ptr<ToolsScreen> screen()
    {
        auto made = std::make_unique<ToolsScreen>(env.context());
        made->resize(1100, 700);
        made->show();
        env.settle();
        return made;
    }
    void clickBody(ToolsScreen& screen, const char* name, const QString& id)
    {
        QPushButton* button = screen.sidebar()->bodyButton(QString::fromLatin1(name), id);
        QVERIFY2(button, name);
        button->show(); // hover actions are clicked as the pointer would find them
        QTest::mouseClick(button, Qt::LeftButton);
        env.settle();
    }

    test::UiTestContext env;
    FakeViewHost* host = nullptr;
};

} // namespace

class ToolsTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init() { MessageBoxes::resetSeam(); }

    void toolUrlGetsASchemeOnlyWhenItHasNone_data();
    void toolUrlGetsASchemeOnlyWhenItHasNone();
    void dialogsCreateCategoriesAndTools();
    void refusedAddressKeepsTheDialogWithTheReason();
    void viewsLiveOnHiddenAndCloseWhenIdle();
    void deletingTabsAndCategoriesClosesViewsAndRemovesTheirData();
    void aDialogIsNeverCoveredByTheView();
    void collapsedListShowsOneLetterPerTabAndWidensTheView();
    void dataOfTabsThatAreGoneIsRemovedOnce();
    void storedAddressOtherThanAWebPageIsNeverOpened();
};

void ToolsTest::toolUrlGetsASchemeOnlyWhenItHasNone_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("stored");
    QTest::newRow("no scheme") << "mail.google.com"
                               << "https://mail.google.com";
    QTest::newRow("blanks around") << "  mail.google.com/u/0  "
                                   << "https://mail.google.com/u/0";
    QTest::newRow("capital HTTP kept") << " HTTP://Example.com "
                                       << "HTTP://Example.com";
    QTest::newRow("https kept") << "https://analytics.example.com"
                                << "https://analytics.example.com";
    QTest::newRow("scheme-like host") << "httpbin.org"
                                      << "https://httpbin.org";
}

void ToolsTest::toolUrlGetsASchemeOnlyWhenItHasNone()
{
    QFETCH(QString, typed);
    QFETCH(QString, stored);
    QCOMPARE(toolTabUrl(typed), stored);
}

void ToolsTest::dialogsCreateCategoriesAndTools()
{
    Fixture f;
    auto screen = f.screen();
    QVERIFY(screen->findChild<QLabel*>(QStringLiteral("toolsNoCategories"))->isVisible());

    QTest::mouseClick(screen->sidebar()->addCategoryButton(), Qt::LeftButton);
    NewCategoryDialog* newCategory = screen->newCategoryDialog();
    QVERIFY(newCategory->isVisible());
    QCOMPARE(newCategory->nameInput()->placeholderText(), QStringLiteral("e.g. Email"));
    QTest::keyClicks(newCategory->nameInput(), QStringLiteral("   "));
    QVERIFY(!newCategory->submitButton()->isEnabled());
    newCategory->nameInput()->setText(QStringLiteral("  Email  "));
    QTest::mouseClick(newCategory->submitButton(), Qt::LeftButton);
    f.env.settle();
    QTRY_VERIFY(!newCategory->isVisible());
    QVERIFY(newCategory->nameInput()->text().isEmpty());
    const QList<ToolCategory> categories = f.env.db([](Connection& c) { return list_tool_categories(c); });
    QCOMPARE(categories.size(), 1);
    QCOMPARE(categories[0].name, QStringLiteral("Email"));
    QVERIFY(screen->findChild<QLabel*>(QStringLiteral("toolsNoTabs"))->isVisible());

    // With one category the "New tool" dialog has no category select; with two it starts at the clicked one.
    f.clickBody(*screen, "newTool", categories[0].id);
    NewToolDialog* newTool = screen->newToolDialog();
    QVERIFY(newTool->isVisible());
    QVERIFY(!newTool->categoryField()->isVisibleTo(newTool));
    newTool->labelInput()->setText(QStringLiteral(" Gmail — Work ")); // keyClicks types ASCII only
    QVERIFY(!newTool->submitButton()->isEnabled());
    QTest::keyClicks(newTool->urlInput(), QStringLiteral(" mail.google.com "));
    QVERIFY(newTool->submitButton()->isEnabled());
    QTest::mouseClick(newTool->submitButton(), Qt::LeftButton);
    f.env.settle();
    QTRY_VERIFY(!newTool->isVisible());
    QList<ToolTab> tabs = f.tabs();
    QCOMPARE(tabs.size(), 1);
    QCOMPARE(tabs[0].label, QStringLiteral("Gmail — Work"));
    QCOMPARE(tabs[0].url, QStringLiteral("https://mail.google.com"));
    QVERIFY(screen->selectedTabId().isEmpty()); // a new tab is not selected
    QVERIFY(screen->sidebar()->bodyButton(QStringLiteral("toolTab"), tabs[0].id));

    const ToolCategory analytics = f.category("Analytics");
    f.env.context().queries().invalidate(invalidatedKeys(Write::CreateToolCategory));
    f.env.settle();
    f.clickBody(*screen, "newTool", analytics.id);
    QVERIFY(newTool->categoryField()->isVisibleTo(newTool));
    QCOMPARE(newTool->categorySelect()->currentText(), QStringLiteral("Analytics"));
    newTool->categorySelect()->setCurrentIndex(newTool->categorySelect()->findText(QStringLiteral("Email")));
    Q_EMIT newTool->categorySelect()->activated(newTool->categorySelect()->currentIndex());
    QTest::keyClicks(newTool->labelInput(), QStringLiteral("Outlook"));
    QTest::keyClicks(newTool->urlInput(), QStringLiteral("outlook.live.com"));
    QTest::mouseClick(newTool->submitButton(), Qt::LeftButton);
    f.env.settle();
    tabs = f.tabs();
    QCOMPARE(tabs.size(), 2);
    QCOMPARE(tabs[1].categoryId, categories[0].id);
    QCOMPARE(tabs[1].orderIndex, 1);

    // "Cancel" keeps what was typed for the next opening.
    f.clickBody(*screen, "newTool", analytics.id);
    QTest::keyClicks(newTool->labelInput(), QStringLiteral("Half typed"));
    QTest::mouseClick(newTool->findChild<QPushButton*>(QStringLiteral("cancelButton")), Qt::LeftButton);
    QVERIFY(!newTool->isVisible());
    f.clickBody(*screen, "newTool", analytics.id);
    QCOMPARE(newTool->labelInput()->text(), QStringLiteral("Half typed"));
    newTool->reject();
}

void ToolsTest::refusedAddressKeepsTheDialogWithTheReason()
{
    Fixture f;
    const ToolCategory email = f.category("Email");
    auto screen = f.screen();
    f.clickBody(*screen, "newTool", email.id);
    NewToolDialog* dialog = screen->newToolDialog();
    QTest::keyClicks(dialog->labelInput(), QStringLiteral("Mail"));
    QTest::keyClicks(dialog->urlInput(), QStringLiteral("https://me:secret@mail.example.com"));
    QTest::mouseClick(dialog->submitButton(), Qt::LeftButton);
    f.env.settle();
    QVERIFY(dialog->isVisible());
    QCOMPARE(dialog->errorText(), QStringLiteral("URL must not contain a user name or password."));
    QCOMPARE(dialog->urlInput()->text(), QStringLiteral("https://me:secret@mail.example.com"));
    QVERIFY(dialog->submitButton()->isEnabled());
    QVERIFY(f.tabs().isEmpty());

    // A failing database keeps the dialog the same way.
    dialog->urlInput()->setText(QStringLiteral("mail.example.com"));
    {
        test::ForcedWriteFailure failure(f.env, "tool_tabs", "INSERT");
        QTest::mouseClick(dialog->submitButton(), Qt::LeftButton);
        f.env.settle();
    }
    QVERIFY(dialog->isVisible());
    QVERIFY(dialog->errorText().contains(QStringLiteral("forced failure")));
    QCOMPARE(dialog->labelInput()->text(), QStringLiteral("Mail"));
    dialog->reject();
}

void ToolsTest::viewsLiveOnHiddenAndCloseWhenIdle()
{
    Fixture f(test::UiTestContext::Timers::Manual);
    auto& manual = static_cast<ManualTimeSource&>(f.env.context().time());
    const ToolCategory email = f.category("Email");
    const ToolTab a = f.tab(email, "Alpha", "https://alpha.example.com");
    const ToolTab b = f.tab(email, "Beta", "https://beta.example.com");
    ToolViewManager& views = f.env.context().toolViews();
    auto screen = f.screen();
    QVERIFY(screen->placeholder()->isVisible());

    f.clickBody(*screen, "toolTab", a.id);
    QCOMPARE(f.host->created, QStringList{a.id});
    QWidget* alpha = views.view(a.id);
    QVERIFY(alpha && alpha->isVisible());
    QVERIFY(screen->contentArea()->isAncestorOf(alpha));
    QCOMPARE(alpha->property("url").toString(), a.url);
    QVERIFY(!screen->placeholder()->isVisible());
    QVERIFY(screen->cover()->isVisible());
    QCOMPARE(screen->cover()->label(), QStringLiteral("Alpha"));
    QVERIFY(screen->cover()->testAttribute(Qt::WA_TransparentForMouseEvents));
    QTRY_VERIFY_WITH_TIMEOUT(!screen->cover()->isVisible(), 3000); // held, then faded out
    QVERIFY(screen->sidebar()->bodyButton(QStringLiteral("toolTab"), a.id)->property("active").toBool());

    // A → B → A within the idle time: A is the same view, kept as it was.
    f.clickBody(*screen, "toolTab", b.id);
    QVERIFY(!alpha->isVisible());
    QVERIFY(views.hasIdleTimer(a.id));
    QVERIFY(views.view(b.id)->isVisible());
    manual.advance(ToolViewManager::defaultIdleCloseMs - 1000);
    f.clickBody(*screen, "toolTab", a.id);
    QCOMPARE(views.view(a.id), alpha);
    QVERIFY(alpha->isVisible());
    QVERIFY(!views.hasIdleTimer(a.id));
    QCOMPARE(f.host->created, (QStringList{a.id, b.id}));

    // B's own timer closes it; the shown A has none.
    manual.advance(ToolViewManager::defaultIdleCloseMs);
    QVERIFY(!views.isOpen(b.id));
    QVERIFY(views.isOpen(a.id));

    // Leaving the screen hides the view; it lives on and is found again by a new screen.
    QPointer<QWidget> kept = alpha;
    screen.reset();
    QVERIFY(kept);
    QVERIFY(!kept->isVisible());
    QVERIFY(views.hasIdleTimer(a.id));
    screen = f.screen();
    f.clickBody(*screen, "toolTab", a.id);
    QCOMPARE(views.view(a.id), kept.data());
    QVERIFY(kept->isVisible());

    // Past the idle time the view closes; choosing the tab again loads its address afresh.
    f.clickBody(*screen, "toolTab", b.id);
    manual.advance(ToolViewManager::defaultIdleCloseMs);
    QVERIFY(!kept);
    QVERIFY(!views.isOpen(a.id));
    f.clickBody(*screen, "toolTab", a.id);
    QCOMPARE(f.host->created.count(a.id), 2);
}

void ToolsTest::deletingTabsAndCategoriesClosesViewsAndRemovesTheirData()
{
    Fixture f;
    const ToolCategory email = f.category("Email");
    const ToolCategory ads = f.category("Ads");
    const ToolTab mail = f.tab(email, "Mail");
    const ToolTab other = f.tab(email, "Other");
    const ToolTab console = f.tab(ads, "Console");
    const ToolTab manager = f.tab(ads, "Manager");
    ToolViewManager& views = f.env.context().toolViews();
    auto screen = f.screen();

    // Deleting the selected tab: the prompt at once, the view closed, its browser data removed once the row is gone.
    f.clickBody(*screen, "toolTab", mail.id);
    QPointer<QWidget> mailView = views.view(mail.id);
    QVERIFY(mailView);
    f.clickBody(*screen, "deleteTool", mail.id);
    QVERIFY(!mailView);
    QVERIFY(screen->placeholder()->isVisible());
    QVERIFY(screen->selectedTabId().isEmpty());
    QCOMPARE(f.host->removed, QStringList{mail.id});
    QCOMPARE(f.tabs().size(), 3);

    // A failed delete keeps the tab and its data, and says why.
    {
        test::ForcedWriteFailure failure(f.env, "tool_tabs", "DELETE");
        MessageBoxes::setNextAnswer(true);
        f.clickBody(*screen, "deleteTool", other.id);
    }
    QVERIFY(MessageBoxes::lastText().contains(QStringLiteral("forced failure")));
    QCOMPARE(f.host->removed, QStringList{mail.id});
    QVERIFY(screen->sidebar()->bodyButton(QStringLiteral("toolTab"), other.id));

    // Deleting a category closes the views of all its tabs, hidden ones too.
    f.clickBody(*screen, "toolTab", console.id);
    f.clickBody(*screen, "toolTab", manager.id);
    QVERIFY(views.isOpen(console.id) && views.isOpen(manager.id));
    f.clickBody(*screen, "deleteCategory", ads.id);
    QVERIFY(!views.isOpen(console.id));
    QVERIFY(!views.isOpen(manager.id));
    QVERIFY(screen->placeholder()->isVisible());
    QCOMPARE(f.host->removed, (QStringList{mail.id, console.id, manager.id}));
    QCOMPARE(f.tabs().size(), 1);
    QVERIFY(!screen->sidebar()->bodyButton(QStringLiteral("deleteCategory"), ads.id));
}

void ToolsTest::aDialogIsNeverCoveredByTheView()
{
    Fixture f;
    const ToolCategory email = f.category("Email");
    const ToolTab mail = f.tab(email, "Mail");
    auto screen = f.screen();
    f.clickBody(*screen, "toolTab", mail.id);
    QWidget* view = f.env.context().toolViews().view(mail.id);
    const QRect placed = view->geometry();
    QVERIFY(view->isVisible());

    QTest::mouseClick(screen->sidebar()->addCategoryButton(), Qt::LeftButton);
    QVERIFY(screen->newCategoryDialog()->isVisible());
    QVERIFY(!view->isVisible());
    QTest::keyClicks(screen->newCategoryDialog()->nameInput(), QStringLiteral("Dra"));
    QTest::mouseClick(screen->newCategoryDialog()->findChild<QPushButton*>(QStringLiteral("cancelButton")),
                      Qt::LeftButton);
    QVERIFY(view->isVisible());
    QCOMPARE(view->geometry(), placed);

    f.clickBody(*screen, "newTool", email.id);
    QVERIFY(!view->isVisible());
    QTest::keyClick(screen->newToolDialog(), Qt::Key_Escape);
    QVERIFY(view->isVisible());
    // Cancel kept the text.
    QTest::mouseClick(screen->sidebar()->addCategoryButton(), Qt::LeftButton);
    QCOMPARE(screen->newCategoryDialog()->nameInput()->text(), QStringLiteral("Dra"));
    screen->newCategoryDialog()->reject();
}

void ToolsTest::collapsedListShowsOneLetterPerTabAndWidensTheView()
{
    Fixture f;
    const ToolCategory email = f.category("Email");
    const ToolTab mail = f.tab(email, "gmail");
    f.tab(email, "Outlook");
    auto screen = f.screen();
    f.clickBody(*screen, "toolTab", mail.id);
    QWidget* view = f.env.context().toolViews().view(mail.id);
    const int expandedWidth = view->width();

    QTest::mouseClick(screen->sidebar()->toggleButton(), Qt::LeftButton);
    QVERIFY(f.env.context().preferences().toolsSidebarCollapsed());
    QCOMPARE(screen->sidebar()->toggleButton()->toolTip(), QStringLiteral("Expand"));
    QTRY_COMPARE(screen->sidebar()->width(), ToolsSidebar::collapsedWidth);
    QTRY_COMPARE(view->width(), expandedWidth + ToolsSidebar::expandedWidth - ToolsSidebar::collapsedWidth);
    const QList<QPushButton*> squares = screen->sidebar()->bodyButtons(QStringLiteral("toolTabSquare"));
    QCOMPARE(squares.size(), 2);
    QStringList letters;
    for (QPushButton* square : squares)
        letters.append(square->text());
    QCOMPARE(letters, (QStringList{QStringLiteral("G"), QStringLiteral("O")}));
    QVERIFY(squares[0]->property("active").toBool());
    QCOMPARE(squares[1]->toolTip(), QStringLiteral("Outlook"));

    // The collapsed state is a kept preference: a new screen starts collapsed.
    screen = f.screen();
    QVERIFY(screen->sidebar()->isCollapsed());
    QCOMPARE(screen->sidebar()->width(), ToolsSidebar::collapsedWidth);
}

void ToolsTest::dataOfTabsThatAreGoneIsRemovedOnce()
{
    Fixture f;
    const ToolCategory email = f.category("Email");
    const ToolTab mail = f.tab(email, "Mail");
    f.host->onDisk = {mail.id, QStringLiteral("deleted-elsewhere")};
    auto screen = f.screen();
    QCOMPARE(f.host->removed, QStringList{QStringLiteral("deleted-elsewhere")});
    screen = f.screen();
    QCOMPARE(f.host->removed.size(), 1);
}

// Rows written by zelvo-cli, another program or a restored backup are checked as typed input is: a tab whose stored
// address is not an http or https page shows why in the tab area and never gets a view.
void ToolsTest::storedAddressOtherThanAWebPageIsNeverOpened()
{
    Fixture f;
    const ToolCategory local = f.category("Local");
    const QStringList stored{QStringLiteral("file:///etc/passwd"),    QStringLiteral("view-source:https://a.example"),
                             QStringLiteral("chrome://settings"),     QStringLiteral("qrc:/icons/x.svg"),
                             QStringLiteral("javascript%3Aalert(1)"), QStringLiteral("https://user:pw@a.example")};
    QStringList ids;
    for (const QString& url : stored) {
        ids.append(f.env.db([&](Connection& c) {
            const QString id = QUuid::createUuid().toString(QUuid::WithoutBraces);
            c.execute("INSERT INTO tool_tabs (id, category_id, label, url) VALUES (?, ?, ?, ?)",
                      {id, local.id, url, url});
            return id;
        }));
    }
    const ToolTab web = f.tab(local, "Web", "https://web.example.com");
    auto screen = f.screen();
    auto* message = screen->findChild<QLabel*>(QStringLiteral("toolOpenError"));
    QVERIFY(message);
    for (const QString& id : std::as_const(ids)) {
        f.clickBody(*screen, "toolTab", id);
        QVERIFY2(message->isVisible(), qPrintable(id));
        QVERIFY2(message->text().contains(QStringLiteral("address is refused")), qPrintable(message->text()));
        QVERIFY(f.host->created.isEmpty());
    }
    // A web page beside them still opens.
    f.clickBody(*screen, "toolTab", web.id);
    QCOMPARE(f.host->created, QStringList{web.id});
    QVERIFY(!message->isVisible());
}

ZELVO_UI_TEST(ToolsTest)

#include "ToolsTest.moc"
