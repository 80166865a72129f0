#include "MonthGrid.h"

#include "ui/theme/StyleSheet.h"
#include "ui/theme/ThemeManager.h"

#include <QGridLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

namespace zelvo {

namespace {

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

// An entry's button: its text cut with an ellipsis to whatever width the day leaves it.
class EntryButton final : public QPushButton {
public:
    EntryButton(const QString& text, QWidget* parent)
        : QPushButton(parent)
        , m_full(text)
    {
        setText(text);
    }

protected:
    void resizeEvent(QResizeEvent* event) override
    {
        QPushButton::resizeEvent(event);
        setText(fontMetrics().elidedText(m_full, Qt::ElideRight, qMax(0, width() - 14)));
    }

private:
    QString m_full;
};

} // namespace

MonthGrid::MonthGrid(QWidget* parent)
    : QWidget(parent)
    , m_grid(new QGridLayout(this))
{
    setObjectName(QStringLiteral("monthGrid"));
    m_grid->setContentsMargins(0, 0, 0, 0);
    m_grid->setSpacing(0);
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
    const qsizetype index = m_days.indexOf(day);
    return index < 0 ? nullptr : m_cells.value(index);
}

void MonthGrid::setContent(QDate month, QDate today, const QList<CampaignRow>& campaigns, const QList<TaskRow>& tasks)
{
    m_month = QDate(month.year(), month.month(), 1);
    for (QWidget* cell : std::as_const(m_cells))
        delete cell;
    m_cells.clear();
    m_days = monthGridDays(m_month);
    const QList<QList<CalendarItem>> items = calendarItemsForDays(m_days, campaigns, tasks);
    for (qsizetype i = 0; i < m_days.size(); ++i) {
        QWidget* cell = makeCell(m_days[i], today, items[i]);
        m_grid->addWidget(cell, int(i / 7) + 1, int(i % 7));
        m_cells.append(cell);
    }
    for (int row = 1; row <= 6; ++row)
        m_grid->setRowStretch(row, row <= weekCount() ? 1 : 0);
}

// An entry's click is passed on from the event loop, once the button has finished with it: what follows (an edit
// dialog whose save redraws the grid, a move to another screen) may delete the button.
void MonthGrid::emitLater(void (MonthGrid::*signal)(const QString&), const QString& id)
{
    QMetaObject::invokeMethod(
        this, [this, signal, id] { Q_EMIT(this->*signal)
                                   (id); }, Qt::QueuedConnection);
}

QWidget* MonthGrid::makeCell(QDate day, QDate today, const QList<CalendarItem>& items)
{
    const ThemePalette& palette = ThemeManager::currentPalette();
    const bool outside = day.month() != m_month.month();
    auto* cell = new QFrame(this);
    cell->setObjectName(QStringLiteral("dayCell"));
    cell->setProperty("date", day);
    cell->setMinimumHeight(minimumCellHeight);
    QColor tint = palette.muted;
    tint.setAlphaF(outside ? 0.55f : 0.0f);
    cell->setStyleSheet(QStringLiteral("QFrame#dayCell { border: none; border-right: 1px solid %1; border-bottom: 1px "
                                       "solid %1; background: %2; }")
                            .arg(cssColor(palette.border), outside ? cssColor(tint) : QStringLiteral("transparent")));
    auto* column = new QVBoxLayout(cell);
    column->setContentsMargins(6, 4, 6, 6);
    column->setSpacing(3);
    column->addWidget(new DayNumber(day.day(), day == today, outside, cell), 0, Qt::AlignLeft);

    for (int i = 0; i < items.size() && i < calendarItemsShown; ++i) {
        const CalendarItem& item = items[i];
        auto* button = new EntryButton(item.title, cell);
        button->setObjectName(item.kind == CalendarItem::Kind::Campaign ? QStringLiteral("calendarCampaign")
                                                                        : QStringLiteral("calendarTask"));
        button->setProperty("itemId", item.id);
        button->setToolTip(item.title);
        button->setAccessibleName(item.title);
        button->setAutoDefault(false);
        button->setFocusPolicy(Qt::TabFocus);
        button->setCursor(Qt::PointingHandCursor);
        button->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
        QFont font = button->font();
        font.setPixelSize(12);
        font.setStrikeOut(item.done);
        button->setFont(font);
        if (item.kind == CalendarItem::Kind::Campaign) {
            button->setStyleSheet(QStringLiteral("QPushButton { background: %1; color: white; border: none; "
                                                 "border-radius: 5px; padding: 2px 6px; text-align: left; "
                                                 "min-height: 16px; font-weight: 500; }"
                                                 "QPushButton:focus { border: 2px solid %2; }")
                                      .arg(item.color.name(), cssColor(palette.ring)));
            connect(button, &QPushButton::clicked, this,
                    [this, id = item.id] { emitLater(&MonthGrid::campaignClicked, id); });
        } else {
            button->setStyleSheet(QStringLiteral("QPushButton { background: %1; color: %2; border: 1px solid %3; "
                                                 "border-radius: 5px; padding: 1px 6px; text-align: left; "
                                                 "min-height: 16px; }"
                                                 "QPushButton:hover { background: %4; }")
                                      .arg(cssColor(palette.card),
                                           cssColor(item.done ? palette.mutedForeground : palette.foreground),
                                           cssColor(palette.border), cssColor(palette.accent)));
            connect(button, &QPushButton::clicked, this,
                    [this, id = item.id] { emitLater(&MonthGrid::taskClicked, id); });
        }
        column->addWidget(button);
    }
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
