#pragma once

#include <QLineEdit>

class QCalendarWidget;

namespace zelvo {

// An optional calendar date: typed (2025-06-10, 6/10/2025, Jun 10 2025) or picked from a calendar that opens
// from the field's button; it can be left empty. Its value is "yyyy-MM-dd" or empty.
class DateField : public QLineEdit {
    Q_OBJECT

public:
    explicit DateField(QWidget* parent = nullptr);

    // The date the field shows: a readable typed text counts at once, before the field loses focus (a click on a
    // button does not take the focus, and the form reads the date then); an unreadable one gives the last date.
    QString date() const;
    void setDate(const QString& date);

    // Opens the calendar (keyboard: Alt+Down).
    void openCalendar();
    QCalendarWidget* calendar() const { return m_calendar; }

Q_SIGNALS:
    void dateChanged(const QString& date);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void commitTyped();
    void show_();

    QString m_date;
    QCalendarWidget* m_calendar = nullptr;
    QWidget* m_popup = nullptr;
};

} // namespace zelvo
