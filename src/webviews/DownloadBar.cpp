/*
 * Shows one download at a time: track() points the bar at a request and wires its byte and state
 * signals to refresh(), which rewrites the label and progress from the request's current values.
 * While the download runs, the progress bar and Cancel show. Once it has ended they hide, and a
 * single-shot timer hides the whole bar after five seconds. m_download is a QPointer, so a request
 * that is destroyed leaves refresh() doing nothing.
 */
#include "DownloadBar.h"

#include "storage/Logging.h"
#include "ui/widgets/Buttons.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QWebEngineDownloadRequest>

namespace zelvo {

DownloadBar::DownloadBar(QWidget* parent)
    : QFrame(parent)
    , m_label(new QLabel(this))
    , m_progress(new QProgressBar(this))
    , m_cancel(makeButton(tr("Cancel"), ButtonVariant::Ghost, this, ButtonSize::Small))
    , m_hide(new QTimer(this))
{
    setObjectName(QStringLiteral("downloadBar"));
    setProperty("role", QStringLiteral("mutedBox"));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(12, 6, 8, 6);
    row->setSpacing(10);
    m_label->setObjectName(QStringLiteral("downloadText"));
    m_progress->setObjectName(QStringLiteral("downloadProgress"));
    m_progress->setMaximumWidth(220);
    m_progress->setTextVisible(false);
    m_progress->setFixedHeight(6);
    m_cancel->setObjectName(QStringLiteral("cancelDownload"));
    row->addWidget(m_label, 1);
    row->addWidget(m_progress);
    row->addWidget(m_cancel);
    m_hide->setSingleShot(true);
    m_hide->setInterval(5000);
    connect(m_hide, &QTimer::timeout, this, &QWidget::hide);
    // Cancel acts on whichever download is tracked now, if it still exists.
    connect(m_cancel, &QPushButton::clicked, this, [this] {
        if (m_download)
            m_download->cancel();
    });
    hide();
}

void DownloadBar::track(QWebEngineDownloadRequest* download)
{
    // The previous request is disconnected so its late signals cannot overwrite the new download's
    // text.
    if (m_download)
        disconnect(m_download, nullptr, this, nullptr);
    m_download = download;
    // A pending hide from the last finished download must not close the bar on this one.
    m_hide->stop();
    connect(download, &QWebEngineDownloadRequest::receivedBytesChanged, this, &DownloadBar::refresh);
    connect(download, &QWebEngineDownloadRequest::totalBytesChanged, this, &DownloadBar::refresh);
    connect(download, &QWebEngineDownloadRequest::stateChanged, this, &DownloadBar::refresh);
    show();
    refresh();
}

QString DownloadBar::text() const { return m_label->text(); }

void DownloadBar::refresh()
{
    if (!m_download)
        return;
    const QString name = m_download->downloadFileName();
    const qint64 total = m_download->totalBytes();
    const qint64 received = m_download->receivedBytes();
    switch (m_download->state()) {
    case QWebEngineDownloadRequest::DownloadRequested:
    case QWebEngineDownloadRequest::DownloadInProgress:
        // Integer percentage: 512 of 2048 bytes shows 25%. An unknown total (0 or less) shows only
        // the name.
        m_label->setText(total > 0 ? tr("Downloading %1 (%2%)").arg(name).arg(received * 100 / total)
                                   : tr("Downloading %1").arg(name));
        // A range of 0 to 0 turns the bar into a busy indicator while the size is unknown.
        m_progress->setRange(0, total > 0 ? 100 : 0);
        if (total > 0)
            m_progress->setValue(int(received * 100 / total));
        m_progress->show();
        m_cancel->show();
        // Returns so the hide timer is not started while the download runs.
        return;
    case QWebEngineDownloadRequest::DownloadCompleted:
        m_label->setText(tr("Saved %1").arg(name));
        break;
    case QWebEngineDownloadRequest::DownloadCancelled:
        m_label->setText(tr("Download of %1 cancelled").arg(name));
        break;
    case QWebEngineDownloadRequest::DownloadInterrupted:
        m_label->setText(tr("Download of %1 failed: %2").arg(name, m_download->interruptReasonString()));
        qCWarning(lcWeb).noquote() << "a download failed:" << m_download->interruptReasonString();
        break;
    }
    m_progress->hide();
    m_cancel->hide();
    m_hide->start();
}

} // namespace zelvo
