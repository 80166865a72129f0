#pragma once

#include <QPointer>
#include <QWidget>

class QLabel;
class QProgressDialog;
class QPushButton;

namespace zelvo {

class AppContext;

// The data card's "Back up…" and "Restore…" buttons and their flows. Backing up asks where to save (native dialog)
// and writes the database and assets to that one file while the program keeps running. Restoring asks for a
// backup, confirms, checks it, keeps the current data as a dated backup in the data folder and replaces it; every
// screen then reads again from the restored data. Both show their progress; a failure shows its message in a box
// and leaves the data as it was; the line under the buttons says what the last one did.
class BackupActions : public QWidget {
    Q_OBJECT

public:
    explicit BackupActions(AppContext& context, QWidget* parent = nullptr);

    QPushButton* backupButton() const { return m_backup; }
    QPushButton* restoreButton() const { return m_restore; }
    QLabel* statusLabel() const { return m_status; }

    void backUp();
    void restore();

Q_SIGNALS:
    // After a restore succeeded and the cached reads were invalidated.
    void restored();

private:
    void startProgress(const QString& text);
    void endProgress();
    // A progress callback for the database thread; updates reach the dialog on the window's thread.
    std::function<void(double)> progressReporter();

    AppContext& m_context;
    QPushButton* m_backup = nullptr;
    QPushButton* m_restore = nullptr;
    QLabel* m_status = nullptr;
    QPointer<QProgressDialog> m_progress;
};

} // namespace zelvo
