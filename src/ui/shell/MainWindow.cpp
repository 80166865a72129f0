#include "MainWindow.h"

#include "storage/Logging.h"

#include "HeaderBar.h"
#include "Router.h"
#include "Sidebar.h"
#include "host/AppIdentity.h"
#include "storage/Error.h"
#include "storage/IntegrityCheck.h"
#include "ui/AppContext.h"
#include "ui/palette/CommandPalette.h"
#include "ui/prefs/UiPreferences.h"
#include "ui/quickcreate/QuickCreate.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QLabel>
#include <QMessageBox>
#include <QMouseEvent>
#include <QShortcut>
#include <QVBoxLayout>

namespace zelvo {

MainWindow::MainWindow(AppContext& context, ScreenFactory factory, QWidget* parent)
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
    m_screens = new ScreenHost(m_context, *m_router, std::move(factory), central);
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

    m_palette = new CommandPalette(m_context, *m_router, this);
    m_quickCreate = new QuickCreate(m_context, this);
    connect(m_header, &HeaderBar::quickCreateRequested, m_quickCreate, &QuickCreate::open);
    connect(m_palette, &CommandPalette::quickCreateRequested, m_quickCreate, &QuickCreate::open);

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

void MainWindow::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    if (m_shownOnce)
        return;
    m_shownOnce = true;
    // Start with the screen focused, not the first sidebar link: a focus ring belongs to keyboard use.
    m_screens->setFocus(Qt::OtherFocusReason);
    // The first use of the database loads it and checks the whole file; a database that cannot be opened or is
    // damaged is said so at once, before anything is written to it.
    m_context.database().run([](Connection& c) { quick_check(c); }).onFailed(this, [this](const Error& error) {
        qCCritical(lcDb).noquote() << "the database could not be opened:" << error.message();
        showDatabaseProblem(error.message());
    });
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
