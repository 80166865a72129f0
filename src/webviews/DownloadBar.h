#pragma once

#include <QFrame>
#include <QPointer>

class QLabel;
class QProgressBar;
class QPushButton;
class QTimer;
class QWebEngineDownloadRequest;

namespace zelvo {

// A line under a tool's page that shows a running download: its name, its progress and "Cancel"; then "Saved" or
// why it failed. It hides itself a few seconds after the download has ended.
class DownloadBar : public QFrame {
    Q_OBJECT

public:
    explicit DownloadBar(QWidget* parent = nullptr);

    void track(QWebEngineDownloadRequest* download);
    QString text() const;

private:
    void refresh();

    QPointer<QWebEngineDownloadRequest> m_download;
    QLabel* m_label;
    QProgressBar* m_progress;
    QPushButton* m_cancel;
    QTimer* m_hide;
};

} // namespace zelvo
