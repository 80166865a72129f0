#include "MainWindow.h"

#include "storage/Logging.h"

#include "HeaderBar.h"
#include "Sidebar.h"
#include "UndoActions.h"
#include "host/AppIdentity.h"
#include "storage/Error.h"
#include "storage/IntegrityCheck.h"
#include "ui/context/AppContext.h"
#include "ui/navigation/Router.h"
#include "ui/palette/CommandPalette.h"
#include "ui/prefs/LocalStore.h"
#include "ui/prefs/UiPreferences.h"
#include "ui/query/FileChangeWatcher.h"
#include "ui/quickcreate/QuickCreate.h"
#include "ui/widgets/MessageBoxes.h"

#include <QApplication>
#include <QFuture>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QMouseEvent>
#include <QShortcut>
#include <QTimer>
#include <QVBoxLayout>

namespace zelvo {

namespace {

// Long enough for the first screen's reads on a large database, short enough that a damaged file is reported before
// the user has done much.
constexpr int integrityCheckDelayMs = 2000;

} // namespace

MainWindow::MainWindow(AppContext& context, ScreenFactory factory, FirstScreen first, QWidget* parent)
    : QMainWindow(parent)
    , m_context(context)
    , m_router(new Router(this))
{
    setObjectName(QStringLiteral("mainWindow"));
    setWindowTitle(app::productName());
    resize(app::initialWindowSize);
    setMinimumSize(app::minimumWindowSize);

    auto* central = new QWidget(this);
    central->setObjectName(QStringLiteral("shell"));
    auto* row = new QHBoxLayout(central);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);

    m_sidebar = new Sidebar(*m_router, m_context.preferences(), central);
    row->addWidget(m_sidebar);

    auto* column = new QVBoxLayout;
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    m_header = new HeaderBar(m_context, central);
    column->addWidget(m_header);
    m_screens = new ScreenHost(m_context, *m_router, std::move(factory), first, central);
    column->addWidget(m_screens, 1);
    // Shown only while a write waits for another Zelvo window or zelvo-cli to finish writing.
    auto* lockWait = new QLabel(Database::lockWaitText(), central);
    lockWait->setObjectName(QStringLiteral("lockWaitNotice"));
    lockWait->setProperty("role", QStringLiteral("muted"));
    lockWait->setContentsMargins(16, 6, 16, 6);
    lockWait->hide();
    column->addWidget(lockWait);
    connect(&m_context.database(), &Database::lockWaitChanged, lockWait, [lockWait](bool waiting) {
        if (waiting)
            qCInfo(lcDb).noquote() << Database::lockWaitText();
        lockWait->setVisible(waiting);
    });
    row->addLayout(column, 1);
    setCentralWidget(central);
    m_fileWatcher = new FileChangeWatcher(
        m_context.database(), m_context.queries(), [this] { return isActiveWindow(); }, this);

    m_palette = new CommandPalette(m_context, *m_router, this);
    m_quickCreate = new QuickCreate(m_context, this);
    connect(m_header, &HeaderBar::quickCreateRequested, m_quickCreate, &QuickCreate::open);
    connect(m_palette, &CommandPalette::quickCreateRequested, m_quickCreate, &QuickCreate::open);

    QMenu* edit = menuBar()->addMenu(tr("&Edit"));
    edit->setObjectName(QStringLiteral("editMenu"));
    m_undoActions = new UndoActions(m_context, this, edit);

    auto* back = new QShortcut(QKeySequence(Qt::ALT | Qt::Key_Left), this);
    connect(back, &QShortcut::activated, m_router, &Router::back);
    auto* forward = new QShortcut(QKeySequence(Qt::ALT | Qt::Key_Right), this);
    connect(forward, &QShortcut::activated, m_router, &Router::forward);
    qApp->installEventFilter(this);
}

MainWindow::~MainWindow() { qApp->removeEventFilter(this); }

bool MainWindow::eventFilter(QObject* watched, QEvent* event)
{
    // The mouse's back and forward buttons, wherever in this window they are pressed.
    if (event->type() == QEvent::MouseButtonPress && isActiveWindow()) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        auto* widget = qobject_cast<QWidget*>(watched);
        if (widget && widget->window() == this) {
            if (mouse->button() == Qt::BackButton) {
                m_router->back();
                return true;
            }
            if (mouse->button() == Qt::ForwardButton) {
                m_router->forward();
                return true;
            }
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

void MainWindow::changeEvent(QEvent* event)
{
    QMainWindow::changeEvent(event);
    // Coming back to the window shows at once what was written elsewhere meanwhile.
    if (m_fileWatcher && event->type() == QEvent::ActivationChange && isActiveWindow())
        m_fileWatcher->checkNow();
}

void MainWindow::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    if (m_shownOnce)
        return;
    m_shownOnce = true;
    // Start with the screen focused, not the first sidebar link: a focus ring belongs to keyboard use.
    m_screens->setFocus(Qt::OtherFocusReason);
    // Preferences that could not be read were set aside at start: said once, over the window, after it shows.
    if (const std::optional<QString> problem = m_context.localStore().takeLoadProblem()) {
        QTimer::singleShot(0, this, [this, text = *problem] { MessageBoxes::alert(this, text); });
    }
    // The first use of the database loads it: a database that cannot be opened is said so at once, before anything
    // is written to it. The whole-file check reads every page (seconds for a large file), so it waits until the first
    // screen has had its reads and runs on a connection of its own beside the database thread.
    const auto failed = [this](const Error& error) {
        qCCritical(lcDb).noquote() << "the database could not be opened:" << error.message();
        showDatabaseProblem(error.message());
    };
    m_context.database()
        .run([](Connection& c) { return c.path(); })
        .then(this,
              [this, failed](const QString& path) {
                  QTimer::singleShot(integrityCheckDelayMs, this, [this, failed, path] {
                      QtFuture::makeReadyFuture(path)
                          .then(QtFuture::Launch::Async,
                                [](const QString& file) {
                                    const std::unique_ptr<Connection> checking = Connection::open(file);
                                    // Every page is read once: a big page cache would only hold memory.
                                    checking->executeScript("PRAGMA cache_size = -2048");
                                    quick_check(*checking);
                                })
                          .onFailed(this, failed);
                  });
              })
        .onFailed(this, failed);
    for (const StartupHook& hook : std::as_const(m_startupHooks))
        hook(m_context);
}

void MainWindow::showDatabaseProblem(const QString& message)
{
    QMessageBox box(QMessageBox::Critical, app::productName(),
                    tr("The database could not be opened, so nothing can be shown or saved in this session."),
                    QMessageBox::Ok, this);
    box.setInformativeText(message);
    box.setObjectName(QStringLiteral("databaseProblem"));
    box.exec();
}

} // namespace zelvo
