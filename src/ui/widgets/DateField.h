#pragma once

#include "CheckedLineEdit.h"

class QCalendarWidget;

namespace zelvo {

// An optional calendar date: typed (2025-06-10, 6/10/2025, Jun 10 2025) or picked from a calendar that opens
// from the field's button ("Pick a date"); it can be left empty. Its value is "yyyy-MM-dd" or empty. A typed text
// that is no date (2024-02-30, 2026-13-45) is kept as typed and refused with a problem naming it
// (CheckedLineEdit): it never turns into "No date" or back into the previous date behind the user's back.
class DateField : public CheckedLineEdit {
    Q_OBJECT

public:
    explicit DateField(QWidget* parent = nullptr);

    // The date the field shows: a readable typed text counts at once, before the field loses focus (a click on a
    // button does not take the focus, and the form reads the date then); an unreadable one gives no date, and
    // check() (which the form's submit runs) refuses it.
    QString date() const;
    void setDate(const QString& date);

    // Opens the calendar (keyboard: Alt+Down).
    void openCalendar();
    QCalendarWidget* calendar() const { return m_calendar; }

Q_SIGNALS:
    void dateChanged(const QString& date);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    QString problemOf(const QString& text) const override;

private:
    void commitTyped();
    void show_();

    QString m_date;
    QCalendarWidget* m_calendar = nullptr;
    QWidget* m_popup = nullptr;
};

} // namespace zelvo
