/*
 * Draws a month as a grid of day widgets. Row 0 holds the weekday heads, made once in the
 * constructor. setContent deletes the previous day cells and builds one per day of monthGridDays
 * in rows 1 to 6, each holding the entries calendarItemsForDays gives it. The three painted
 * widgets read ThemeManager::currentPalette on every paint, so a repaint picks up the theme in
 * use. An entry's click reaches campaignClicked or taskClicked only through emitLater, one
 * event-loop turn later.
 */
#include "MonthGrid.h"

#include "ui/theme/ThemeManager.h"

#include <QGridLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

namespace zelvo {

namespace {

// This is the floor for a day cell's height; makeCell raises it for a cell whose entries need more
// room.
constexpr int minimumCellHeight = 96;

// A day number, in a filled circle for today.
class DayNumber final : public QWidget {
public:
    DayNumber(int number, bool today, bool outside, QWidget* parent)
        : QWidget(parent)
        , m_number(number)
        , m_today(today)
        , m_outside(outside)
    {
        // Fixed at 26 px square so the circle drawn for today stays round.
        setFixedSize(26, 26);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        const ThemePalette& palette = ThemeManager::currentPalette();
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        QFont font = this->font();
        font.setPixelSize(12);
        font.setWeight(m_today ? QFont::DemiBold : QFont::Medium);
        painter.setFont(font);
        if (m_today) {
            painter.setPen(Qt::NoPen);
            painter.setBrush(palette.primary);
            // Inset one pixel on each side, giving a 24 px circle, so its antialiased edge is not
            // clipped at the widget border.
            painter.drawEllipse(QRectF(rect()).adjusted(1, 1, -1, -1));
            painter.setPen(palette.primaryForeground);
        } else {
            painter.setPen(m_outside ? palette.mutedForeground : palette.foreground);
        }
        painter.drawText(rect(), Qt::AlignCenter, QString::number(m_number));
    }

private:
    int m_number;
    bool m_today;
    bool m_outside;
};

// An entry's button: its text cut with an ellipsis to whatever width the day leaves it. It paints itself from
// the theme (a style sheet per button made a month of entries slow to build): campaigns filled in their colour
// with white text, tasks outlined, done tasks muted.
class EntryButton final : public QPushButton {
public:
    EntryButton(const CalendarItem& item, QWidget* parent)
        : QPushButton(item.title, parent)
        , m_item(item)
    {
        // It paints itself: none of the theme's button padding, whose minimum height would win over the fixed one.
        setStyleSheet(QStringLiteral("QPushButton { padding: 0px; min-height: 0px; }"));
        setFixedHeight(22);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        const ThemePalette& palette = ThemeManager::currentPalette();
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        // A half-pixel inset puts a one-pixel pen on pixel centres, keeping the outline sharp and
        // inside the button.
        const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
        const bool campaign = m_item.kind == CalendarItem::Kind::Campaign;
        if (campaign) {
            // Campaigns get no outline unless focused, when a two-pixel ring is drawn; tasks keep
            // a one-pixel border and switch to the ring when focused.
            painter.setPen(hasFocus() ? QPen(palette.ring, 2) : Qt::NoPen);
            painter.setBrush(m_item.color);
        } else {
            painter.setPen(QPen(hasFocus() ? palette.ring : palette.border, hasFocus() ? 2 : 1));
            painter.setBrush(underMouse() ? palette.accent : palette.card);
        }
        painter.drawRoundedRect(box, 5, 5);
        painter.setFont(font());
        // Campaign text is white over any product colour; a done task's text is muted, on top of
        // the strike-out its font carries.
        painter.setPen(campaign ? QColor(Qt::white) : m_item.done ? palette.mutedForeground : palette.foreground);
        // Six pixels of padding on each side. The title is elided to what is left, so a 100 px
        // button leaves 88 px for text.
        const QRect text = rect().adjusted(6, 0, -6, 0);
        painter.drawText(text, Qt::AlignVCenter | Qt::AlignLeft,
                         fontMetrics().elidedText(m_item.title, Qt::ElideRight, text.width()));
    }

private:
    CalendarItem m_item;
};

// A day: tinted when it lies outside the shown month, with a line at its right and bottom.
class DayCell final : public QFrame {
public:
    DayCell(bool outside, QWidget* parent)
        : QFrame(parent)
        , m_outside(outside)
    {}

protected:
    void paintEvent(QPaintEvent*) override
    {
        const ThemePalette& palette = ThemeManager::currentPalette();
        QPainter painter(this);
        if (m_outside) {
            QColor tint = palette.muted;
            // The muted colour at 55% opacity, so what lies beneath still shows through.
            tint.setAlphaF(0.55f);
            painter.fillRect(rect(), tint);
        }
        painter.setPen(palette.border);
        // Only the right and bottom edges get a line: with no layout spacing, each cell's lines
        // meet its neighbours' to form the grid.
        painter.drawLine(width() - 1, 0, width() - 1, height() - 1);
        painter.drawLine(0, height() - 1, width() - 1, height() - 1);
    }

private:
    bool m_outside;
};

} // namespace

MonthGrid::MonthGrid(QWidget* parent)
    : QWidget(parent)
    , m_grid(new QGridLayout(this))
{
    setObjectName(QStringLiteral("monthGrid"));
    m_grid->setContentsMargins(0, 0, 0, 0);
    m_grid->setSpacing(0);
    // Sunday comes first to match the order of monthGridDays, so column i % 7 puts each day under
    // its own head.
    const char* heads[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    for (int column = 0; column < 7; ++column) {
        auto* head = new QLabel(QString::fromLatin1(heads[column]), this);
        head->setObjectName(QStringLiteral("weekdayHead"));
        head->setAlignment(Qt::AlignCenter);
        head->setProperty("role", QStringLiteral("small"));
        head->setContentsMargins(0, 6, 0, 6);
        m_grid->addWidget(head, 0, column);
        m_grid->setColumnStretch(column, 1);
    }
}

QWidget* MonthGrid::cellFor(QDate day) const
{
    // m_cells holds the cell for m_days[i] at index i. The day's index therefore finds its cell,
    // and value() returns nullptr when the index is out of range.
    const qsizetype index = m_days.indexOf(day);
    return index < 0 ? nullptr : m_cells.value(index);
}

void MonthGrid::setContent(QDate month, QDate today, const QList<CampaignRow>& campaigns, const QList<TaskRow>& tasks)
{
    m_month = QDate(month.year(), month.month(), 1);
    // Deleting a widget also takes it out of its layout. The weekday heads are not in m_cells, so
    // they stay.
    for (QWidget* cell : std::as_const(m_cells))
        delete cell;
    m_cells.clear();
    m_days = monthGridDays(m_month);
    const QList<QList<CalendarItem>> items = calendarItemsForDays(m_days, campaigns, tasks);
    for (qsizetype i = 0; i < m_days.size(); ++i) {
        QWidget* cell = makeCell(m_days[i], today, items[i]);
        // Row 0 holds the heads, so day i goes to row i / 7 + 1. For example, i = 9 lands in row
        // 2, column 2, the second week's Tuesday.
        m_grid->addWidget(cell, int(i / 7) + 1, int(i % 7));
        m_cells.append(cell);
    }
    // Only rows that hold a week stretch. For a 35-day grid weekCount is 5, so row 6 gets no
    // stretch and takes no leftover height.
    for (int row = 1; row <= 6; ++row)
        m_grid->setRowStretch(row, row <= weekCount() ? 1 : 0);
}

// An entry's click is passed on from the event loop, once the button has finished with it: what follows (an edit
// dialog whose save redraws the grid, a move to another screen) may delete the button.
void MonthGrid::emitLater(void (MonthGrid::*signal)(const QString&), const QString& id)
{
    // The queued call runs after the button's click handling has returned. The id is copied into
    // the lambda, so it outlives the button.
    QMetaObject::invokeMethod(
        this,
        [this, signal, id] {
            Q_EMIT(this->*signal)
            (id);
        },
        Qt::QueuedConnection);
}

QWidget* MonthGrid::makeCell(QDate day, QDate today, const QList<CalendarItem>& items)
{
    // Comparing month numbers alone is enough, as the grid spans at most six weeks around its
    // month.
    const bool outside = day.month() != m_month.month();
    auto* cell = new DayCell(outside, this);
    cell->setObjectName(QStringLiteral("dayCell"));
    cell->setProperty("date", day);
    cell->setMinimumHeight(minimumCellHeight);
    auto* column = new QVBoxLayout(cell);
    column->setContentsMargins(6, 4, 6, 6);
    column->setSpacing(3);
    column->addWidget(new DayNumber(day.day(), day == today, outside, cell), 0, Qt::AlignLeft);

    // Only the first calendarItemsShown entries get a button, in the order the model gave them.
    for (int i = 0; i < items.size() && i < calendarItemsShown; ++i) {
        const CalendarItem& item = items[i];
        auto* button = new EntryButton(item, cell);
        button->setObjectName(item.kind == CalendarItem::Kind::Campaign ? QStringLiteral("calendarCampaign")
                                                                        : QStringLiteral("calendarTask"));
        button->setProperty("itemId", item.id);
        button->setToolTip(item.title);
        button->setAccessibleName(item.title);
        button->setAutoDefault(false);
        // Tab focus only: a mouse click does not focus the button, so the focus ring appears just
        // for keyboard use.
        button->setFocusPolicy(Qt::TabFocus);
        button->setCursor(Qt::PointingHandCursor);
        // An ignored width keeps a long title from widening its column; paintEvent elides the
        // title instead.
        button->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
        QFont font = button->font();
        font.setPixelSize(12);
        font.setStrikeOut(item.done);
        if (item.kind == CalendarItem::Kind::Campaign)
            font.setWeight(QFont::Medium);
        button->setFont(font);
        const auto signal =
            item.kind == CalendarItem::Kind::Campaign ? &MonthGrid::campaignClicked : &MonthGrid::taskClicked;
        // The id is captured by value because the entry list is local to setContent and gone once
        // it returns.
        connect(button, &QPushButton::clicked, this, [this, signal, id = item.id] { emitLater(signal, id); });
        column->addWidget(button);
    }
    // For example, a day with five entries shows three buttons and "+2 more".
    if (items.size() > calendarItemsShown) {
        auto* more = new QLabel(tr("+%1 more").arg(items.size() - calendarItemsShown), cell);
        more->setObjectName(QStringLiteral("moreItems"));
        more->setProperty("role", QStringLiteral("small"));
        column->addWidget(more);
    }
    column->addStretch(1);
    // Rows grow with their busiest day rather than squeezing its entries.
    cell->setMinimumHeight(std::max(minimumCellHeight, column->sizeHint().height()));
    return cell;
}

} // namespace zelvo
