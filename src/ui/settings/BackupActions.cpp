/*
 * Backs up and restores the data from the settings card. Each action asks for a file, disables
 * both buttons and opens a window-modal progress dialog. The job itself runs on the database
 * thread, where a reporter queues progress back to that dialog. When the job ends, endProgress()
 * re-enables the buttons. On success the status label tells where the data went. A restore also
 * reopens the database, clears an active product that no longer exists and invalidates every
 * query.
 */
#include "BackupActions.h"

#include "backup/Backup.h"
#include "host/AppPaths.h"
#include "host/FileDialogs.h"
#include "records/Products.h"
#include "storage/Connection.h"
#include "ui/context/AppContext.h"
#include "ui/feedback/WriteFeedback.h"
#include "ui/prefs/UiPreferences.h"
#include "ui/widgets/Buttons.h"
#include "ui/widgets/MessageBoxes.h"

#include <QDate>
#include <QDir>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressDialog>
#include <QPushButton>
#include <QVBoxLayout>

namespace zelvo {

namespace {

// Progress fractions from 0 to 1 are scaled to this many steps; for example, 0.25 becomes 250.
constexpr int progressSteps = 1000;

// What the restore job returns: the restore summary, plus whether the previously active product is
// present in the restored data. It stays true when no product was active.
struct RestoreOutcome {
    RestoreSummary summary;
    bool activeProductExists = true;
};

} // namespace

BackupActions::BackupActions(AppContext& context, QWidget* parent)
    : QWidget(parent)
    , m_context(context)
{
    setObjectName(QStringLiteral("backupActions"));
    auto* layout = new QVBoxLayout(this);
    // A little air between the card's text and the buttons.
    layout->setContentsMargins(0, 6, 0, 0);
    auto* buttons = new QHBoxLayout;
    m_backup = makeButton(tr("Back up…"), ButtonVariant::Outline, this);
    m_backup->setObjectName(QStringLiteral("backupData"));
    m_backup->setIcon(Icons::icon(IconName::Download));
    m_restore = makeButton(tr("Restore…"), ButtonVariant::Outline, this);
    m_restore->setObjectName(QStringLiteral("restoreData"));
    m_restore->setIcon(Icons::icon(IconName::Upload));
    buttons->addWidget(m_backup);
    buttons->addWidget(m_restore);
    buttons->addStretch(1);
    layout->addLayout(buttons);
    m_status = new QLabel(this);
    m_status->setObjectName(QStringLiteral("backupStatus"));
    m_status->setProperty("role", QStringLiteral("muted"));
    m_status->setWordWrap(true);
    m_status->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_status->hide();
    layout->addWidget(m_status);

    connect(m_backup, &QPushButton::clicked, this, &BackupActions::backUp);
    connect(m_restore, &QPushButton::clicked, this, &BackupActions::restore);
}

void BackupActions::startProgress(const QString& text)
{
    m_backup->setEnabled(false);
    m_restore->setEnabled(false);
    // An empty cancel text gives the dialog no cancel button, so a running backup or restore
    // cannot be cancelled from it.
    m_progress = new QProgressDialog(text, QString(), 0, progressSteps, window());
    m_progress->setObjectName(QStringLiteral("backupProgress"));
    m_progress->setWindowTitle(tr("Zelvo Management Software"));
    m_progress->setWindowModality(Qt::WindowModal);
    // Auto-close and auto-reset are off, so the dialog stays up until endProgress() even after the
    // value reaches the maximum.
    m_progress->setAutoClose(false);
    m_progress->setAutoReset(false);
    // A small data folder is done before a dialog would even be worth showing.
    m_progress->setMinimumDuration(400);
    m_progress->setValue(0);
}

void BackupActions::endProgress()
{
    if (m_progress)
        m_progress->deleteLater();
    m_progress.clear();
    m_backup->setEnabled(true);
    m_restore->setEnabled(true);
}

std::function<void(double)> BackupActions::progressReporter()
{
    // The reporter runs on the database thread and may outlive the dialog, so it captures a
    // QPointer and queues each update to the UI thread. There the update applies only if the
    // dialog still exists and the value is higher, so late or reordered reports never move the bar
    // backward.
    QPointer<QProgressDialog> dialog = m_progress;
    return [dialog](double fraction) {
        const int value = static_cast<int>(fraction * progressSteps);
        QMetaObject::invokeMethod(
            dialog.data(),
            [dialog, value] {
                if (dialog && value > dialog->value())
                    dialog->setValue(value);
            },
            Qt::QueuedConnection);
    };
}

void BackupActions::backUp()
{
    std::optional<QString> chosen =
        m_context.dialogs().saveFile(proposedBackupName(QDate::currentDate()), {backupFilter()});
    // A cancelled or empty choice returns before startProgress(), so the buttons stay enabled.
    if (!chosen || chosen->isEmpty())
        return;
    QString file = *chosen;
    // The suffix check ignores case: "backup" becomes "backup.tar", while "backup.TAR" is kept as
    // chosen.
    if (!file.endsWith(QStringLiteral(".tar"), Qt::CaseInsensitive))
        file += QStringLiteral(".tar");
    startProgress(tr("Backing up…"));
    const QString assets = AppPaths::assetsDir().value_or(QString());
    const auto progress = progressReporter();
    auto write = m_context.database().run(
        [file, assets, progress](Connection& connection) { return write_backup(connection, assets, file, progress); });
    whenWrittenOrAlert(
        write, this,
        [this, file](const BackupSummary& summary) {
            endProgress();
            m_status->setText(tr("Backed up the data and %n asset file(s) to %1.", nullptr, int(summary.assetFiles))
                                  .arg(QDir::toNativeSeparators(file)));
            m_status->show();
        },
        [this] { endProgress(); });
}

void BackupActions::restore()
{
    const std::optional<QString> chosen = m_context.dialogs().openFile({backupFilter()});
    if (!chosen || chosen->isEmpty())
        return;
    const QString file = *chosen;
    if (!MessageBoxes::confirm(this, tr("Restore the data from %1?\n\nEverything now in Zelvo is replaced by the "
                                        "backup's data. The current data is first kept as a dated backup in the "
                                        "data folder.")
                                         .arg(QDir::toNativeSeparators(file)))) {
        return;
    }
    startProgress(tr("Restoring…"));
    const auto progress = progressReporter();
    const QString activeProduct = m_context.preferences().activeProductId();
    // The active product is looked up in the same database job, after restore_backup, so the
    // lookup sees the restored contents rather than the old ones.
    auto write = m_context.database().run([file, progress, activeProduct](Connection& connection) {
        RestoreOutcome outcome;
        outcome.summary = restore_backup(connection, AppPaths::ensureDataDir(), file, progress);
        if (!activeProduct.isEmpty())
            outcome.activeProductExists = get_product(connection, activeProduct).has_value();
        return outcome;
    });
    // The next operation opens the restored file afresh, whatever the restore's outcome.
    m_context.database().reopen();
    whenWrittenOrAlert(
        write, this,
        [this](const RestoreOutcome& outcome) {
            endProgress();
            // Without this, the preferences would keep naming a product that is absent from the
            // restored data, and forms would go on proposing it.
            if (!outcome.activeProductExists)
                m_context.preferences().setActiveProductId(QString());
            // Every screen reads again: all of the data may have changed.
            m_context.queries().invalidate(QueryKey{});
            m_status->setText(tr("Restored. The data as it was before is kept in %1.")
                                  .arg(QDir::toNativeSeparators(outcome.summary.previousData)));
            m_status->show();
            // restored() is emitted only on success, after the cache has been invalidated and the
            // status set.
            Q_EMIT restored();
        },
        [this] { endProgress(); });
}

} // namespace zelvo
