/*
 * A two-page stack that shows its content while every watched read is fine and, when any has
 * failed, a message with a Retry button in its place. Reads are watched through their changed
 * signals, and update shows the first failing one in watch order. Retry re-runs only the reads
 * that have an error.
 */
#include "ReadFailureView.h"

#include "ui/query/QueryClient.h"
#include "ui/widgets/Buttons.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace zelvo {

ReadFailureView::ReadFailureView(QWidget* content, QWidget* parent)
    : QStackedWidget(parent)
    , m_content(content)
{
    setObjectName(QStringLiteral("readFailureView"));
    // Content is page 0 and the failure page is page 1; update switches between them by these
    // indices.
    addWidget(content);
    m_failure = new QWidget(this);
    m_failure->setObjectName(QStringLiteral("readFailure"));
    auto* column = new QVBoxLayout(m_failure);
    column->setContentsMargins(24, 24, 24, 24);
    column->setSpacing(12);
    column->addStretch(1);
    m_message = new QLabel(m_failure);
    m_message->setObjectName(QStringLiteral("readFailureMessage"));
    m_message->setProperty("role", QStringLiteral("error"));
    m_message->setWordWrap(true);
    m_message->setAlignment(Qt::AlignCenter);
    m_message->setTextInteractionFlags(Qt::TextSelectableByMouse);
    column->addWidget(m_message);
    m_retry = makeButton(tr("Retry"), ButtonVariant::Outline, m_failure);
    m_retry->setObjectName(QStringLiteral("readRetryButton"));
    connect(m_retry, &QPushButton::clicked, this, &ReadFailureView::retry);
    column->addWidget(m_retry, 0, Qt::AlignHCenter);
    column->addStretch(1);
    addWidget(m_failure);
}

void ReadFailureView::watch(QueryObserver* read)
{
    if (!read)
        return;
    m_reads.append(read);
    connect(read, &QueryObserver::changed, this, &ReadFailureView::update);
    update();
}

void ReadFailureView::clearWatched()
{
    // Only this view's connections are dropped, and null entries are skipped.
    for (const auto& read : std::as_const(m_reads)) {
        if (read)
            disconnect(read, nullptr, this, nullptr);
    }
    m_reads.clear();
    update();
}

QString ReadFailureView::failureText() const { return isShowingFailure() ? m_message->text() : QString(); }

void ReadFailureView::update()
{
    QString message;
    for (const auto& read : std::as_const(m_reads)) {
        if (read && read->hasError()) {
            message = read->errorMessage();
            break;
        }
    }
    // With no reads, or a failing read whose message is empty, the content stays shown.
    if (message.isEmpty()) {
        setCurrentIndex(0);
        return;
    }
    m_message->setText(tr("Could not load this: %1").arg(message));
    setCurrentIndex(1);
}

void ReadFailureView::retry()
{
    // Works on a copy, so the loop is unaffected if the list changes while the retries run.
    const auto reads = m_reads;
    for (const auto& read : reads) {
        if (read && read->hasError())
            read->retry();
    }
}

} // namespace zelvo
