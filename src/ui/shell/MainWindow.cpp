#include "MainWindow.h"

#include "host/AppIdentity.h"
#include "storage/Error.h"
#include "ui/AppContext.h"

#include <QLabel>
#include <QVBoxLayout>

namespace zelvo {

MainWindow::MainWindow(AppContext& context, QWidget* parent)
    : QMainWindow(parent)
    , m_context(context)
{
    setObjectName(QStringLiteral("mainWindow"));
    setWindowTitle(app::productName());
    resize(app::initialWindowSize);
    setMinimumSize(app::minimumWindowSize);

    auto* central = new QWidget(this);
    auto* layout = new QVBoxLayout(central);
    auto* title = new QLabel(app::productName(), central);
    title->setAlignment(Qt::AlignCenter);
    m_status = new QLabel(tr("Opening the database…"), central);
    m_status->setObjectName(QStringLiteral("databaseStatus"));
    m_status->setAlignment(Qt::AlignCenter);
    m_status->setWordWrap(true);
    layout->addStretch();
    layout->addWidget(title);
    layout->addWidget(m_status);
    layout->addStretch();
    setCentralWidget(central);
}

void MainWindow::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    if (m_shownOnce)
        return;
    m_shownOnce = true;
    loadDatabase();
}

void MainWindow::loadDatabase()
{
    m_context.database()
        .run([](Connection&) {})
        .then(this, [this] { m_status->setText(tr("Ready.")); })
        .onFailed(this, [this](const Error& error) {
            m_status->setText(tr("The database could not be opened: %1").arg(error.message()));
        });
}

} // namespace zelvo
