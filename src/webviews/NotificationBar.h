#pragma once

#include <QFrame>

#include <memory>

class QLabel;
class QTimer;
class QWebEngineNotification;

namespace zelvo {

// Shows a tool page's notification (one the user allowed for its origin) as a line above the page: its title and
// text. A click on it is the notification's click; it goes away after a while or when the page withdraws it.
class NotificationBar : public QFrame {
    Q_OBJECT

public:
    static constexpr int shownMs = 10000;

    explicit NotificationBar(QWidget* parent = nullptr);
    ~NotificationBar() override;

    void present(std::unique_ptr<QWebEngineNotification> notification);
    QString text() const;

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void dismiss();

    std::unique_ptr<QWebEngineNotification> m_notification;
    QLabel* m_text;
    QTimer* m_hide;
};

} // namespace zelvo
