#pragma once

#include <QList>
#include <QPointer>
#include <QStackedWidget>

class QLabel;
class QPushButton;

namespace zelvo {

class QueryObserver;

// Shows its content, or, when a read the content depends on has failed after its retries, the read's message with
// a "Retry" button in place of the content. A failed read never looks like an empty list.
class ReadFailureView : public QStackedWidget {
    Q_OBJECT

public:
    explicit ReadFailureView(QWidget* content, QWidget* parent = nullptr);

    // Follows a read (until it is replaced or gone). Call again after a screen replaces its query objects.
    void watch(QueryObserver* read);
    void clearWatched();

    QWidget* content() const { return m_content; }
    bool isShowingFailure() const { return currentIndex() == 1; }
    QString failureText() const;

private:
    void update();
    void retry();

    QWidget* m_content;
    QWidget* m_failure;
    QLabel* m_message;
    QPushButton* m_retry;
    QList<QPointer<QueryObserver>> m_reads;
};

} // namespace zelvo
