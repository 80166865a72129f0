/*
 * Holds an optional date as a "yyyy-MM-dd" string in m_date, kept apart from the line edit's text.
 * Typed text is read on editing finished (commitTyped), a calendar pick arrives through the popup,
 * and setDate sets it from code. Each path updates m_date and emits dateChanged only on a real
 * change, then show_ rewrites the text in display form with signals blocked. The text-changed hook
 * only handles the clear button.
 */
#include "DateField.h"

#include "DateFormat.h"
#include "Icons.h"
#include "storage/Clock.h"
#include "storage/RecordValues.h"

#include <QAction>
#include <QCalendarWidget>
#include <QKeyEvent>
#include <QLocale>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace zelvo {

namespace {

// The ISO form is tried first, then US English patterns in order. "6/10/2025" matches "M/d/yyyy"
// and gives June 10; text matching none gives an invalid date.
QDate parseTyped(const QString& text)
{
    const QString trimmed = text.trimmed();
    if (const QDate iso = parseDateText(trimmed); iso.isValid())
        return iso;
    const QLocale english(QLocale::English, QLocale::UnitedStates);
    for (const char* pattern : {"MMM d, yyyy", "MMM d yyyy", "MMMM d, yyyy", "M/d/yyyy", "d MMM yyyy"}) {
        const QDate date = english.toDate(trimmed, QString::fromLatin1(pattern));
        if (date.isValid())
            return date;
    }
    return {};
}

// QLineEdit draws each action as a tool button; the loop names those buttons rather than the
// action alone.
void nameActionButton(QAction* action, const QString& objectName, const QString& name)
{
    action->setText(name);
    for (QObject* object : action->associatedObjects()) {
        if (auto* button = qobject_cast<QToolButton*>(object)) {
            button->setObjectName(objectName);
            button->setAccessibleName(name);
        }
    }
}

} // namespace

DateField::DateField(QWidget* parent)
    : CheckedLineEdit(parent)
{
    setObjectName(QStringLiteral("dateField"));
    setPlaceholderText(tr("No date"));
    setClearButtonEnabled(true);
    QAction* pick = addAction(Icons::icon(IconName::Calendar, IconRole::Muted), QLineEdit::TrailingPosition);
    pick->setToolTip(tr("Pick a date"));
    // The actions' buttons are what assistive technologies meet: each carries a name.
    nameActionButton(pick, QStringLiteral("pickDateButton"), tr("Pick a date"));
    // This is the name Qt gives the action that setClearButtonEnabled adds. If it is not found,
    // the clear button keeps no name.
    if (auto* clear = findChild<QAction*>(QStringLiteral("_q_qlineeditclearaction")))
        nameActionButton(clear, QStringLiteral("clearDateButton"), tr("Clear date"));
    connect(pick, &QAction::triggered, this, &DateField::openCalendar);
    connect(this, &QLineEdit::editingFinished, this, &DateField::commitTyped);
    // An empty text with a stored date can only come from the user, because show_ blocks this
    // signal when it empties the text itself.
    connect(this, &QLineEdit::textChanged, this, [this](const QString& text) {
        // The clear button empties the text: that clears the date.
        if (text.isEmpty() && !m_date.isEmpty()) {
            m_date.clear();
            Q_EMIT dateChanged(m_date);
        }
    });
}

QString DateField::date() const
{
    if (text().trimmed().isEmpty())
        return {};
    // Typed text counts before editing finishes, so a form reading the field on a button click
    // sees what is typed.
    const QDate typed = parseTyped(text());
    if (typed.isValid())
        return dateText(typed);
    // The text shown is the stored date's own display form, or a typed text that is no date.
    return text() == displayDate(m_date) ? m_date : QString();
}

QString DateField::problemOf(const QString& text) const
{
    // No problem is reported for an empty text, a readable date, or the stored date's own display
    // form.
    if (text.trimmed().isEmpty() || parseTyped(text).isValid() || (!m_date.isEmpty() && text == displayDate(m_date)))
        return {};
    return tr("“%1” is not a date. Type it like 2025-06-10 or Jun 10, 2025, or pick one.").arg(text.trimmed());
}

void DateField::setDate(const QString& date)
{
    const QString previous = m_date;
    // A value that parseDateText cannot read is stored as no date.
    m_date = parseDateText(date).isValid() ? date : QString();
    show_();
    // Forms that follow the date (a submit button that needs one) learn of a date set from code too.
    if (m_date != previous)
        Q_EMIT dateChanged(m_date);
}

void DateField::show_()
{
    // Blocking signals keeps this setText from reaching the text-changed hook, which would clear
    // m_date when the text is empty.
    const QSignalBlocker block(this);
    setText(m_date.isEmpty() ? QString() : displayDate(m_date));
    if (!problem().isEmpty())
        check(); // a date set or picked replaces the refused text
}

// Runs on editingFinished: an empty text clears the date, an unreadable one clears it but keeps
// the text, and a readable one is stored.
void DateField::commitTyped()
{
    if (text().trimmed().isEmpty()) {
        if (!m_date.isEmpty()) {
            m_date.clear();
            Q_EMIT dateChanged(m_date);
        }
        return;
    }
    const QDate typed = parseTyped(text());
    if (!typed.isValid()) {
        // Kept as typed, so the user sees what was refused (check() says why); the date is none until corrected.
        if (!m_date.isEmpty()) {
            m_date.clear();
            Q_EMIT dateChanged(m_date);
        }
        return;
    }
    if (dateText(typed) != m_date) {
        m_date = dateText(typed);
        Q_EMIT dateChanged(m_date);
    }
    // Rewrites the typed text in display form, so "6/10/2025" becomes "Jun 10, 2025".
    show_();
}

void DateField::keyPressEvent(QKeyEvent* event)
{
    // Alt+Down opens the calendar instead of reaching the line edit; every other key goes to
    // QLineEdit.
    if (event->key() == Qt::Key_Down && event->modifiers() & Qt::AltModifier) {
        openCalendar();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

void DateField::openCalendar()
{
    // The popup and calendar are built on the first open and reused afterwards; m_calendar stays
    // null until then.
    if (!m_popup) {
        m_popup = new QWidget(this, Qt::Popup);
        m_popup->setObjectName(QStringLiteral("datePopup"));
        auto* layout = new QVBoxLayout(m_popup);
        layout->setContentsMargins(6, 6, 6, 6);
        m_calendar = new QCalendarWidget(m_popup);
        m_calendar->setGridVisible(false);
        m_calendar->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
        m_calendar->setFirstDayOfWeek(Qt::Sunday);
        m_calendar->setLocale(QLocale(QLocale::English, QLocale::UnitedStates));
        layout->addWidget(m_calendar);
        connect(m_calendar, &QCalendarWidget::activated, this, [this](QDate date) {
            m_popup->hide();
            if (dateText(date) != m_date) {
                m_date = dateText(date);
                Q_EMIT dateChanged(m_date);
            }
            show_();
            setFocus(Qt::PopupFocusReason);
        });
        // A single click is forwarded as activation, so one click picks a date as a double click
        // or Enter does.
        connect(m_calendar, &QCalendarWidget::clicked, m_calendar, &QCalendarWidget::activated);
    }
    const QDate current = parseDateText(m_date);
    // The calendar opens on the stored date, or on the clock's today when there is none.
    m_calendar->setSelectedDate(current.isValid() ? current : Clock::current().today());
    m_popup->adjustSize();
    // Places the popup 4 pixels below the field's bottom edge, in screen coordinates.
    m_popup->move(mapToGlobal(QPoint(0, height() + 4)));
    m_popup->show();
    m_calendar->setFocus(Qt::PopupFocusReason);
}

} // namespace zelvo
