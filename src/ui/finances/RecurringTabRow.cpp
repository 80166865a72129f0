/*
 * Builds one row of the recurring list, its custom on/off switch, and the text helpers the row
 * uses. The row keeps a copy of its template and sets every label once, at construction: title,
 * detail line, past-due hint and signed amount. A changed template therefore needs a new row. The
 * switch's and buttons' signals are forwarded as the row's own, and HoverActions decides when edit
 * and delete show. The switch paints its track and knob from the current theme palette on each
 * paint.
 */
#include "RecurringTabRow.h"

#include "HoverActions.h"
#include "TransactionTexts.h"

#include "finance/Money.h"
#include "finance/Transactions.h"
#include "storage/Clock.h"
#include "storage/RecordValues.h"
#include "ui/theme/ThemeManager.h"
#include "ui/widgets/Buttons.h"
#include "ui/widgets/DateFormat.h"
#include "ui/widgets/ElidedLabel.h"
#include "ui/widgets/Icons.h"
#include "ui/widgets/ValueLabels.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

namespace zelvo {

QString recurringTitle(const RecurringTemplateRow& row)
{
    // An empty payee falls to the category name, and an empty category name falls to the generic
    // title.
    if (!row.payee.isEmpty())
        return row.payee;
    if (!row.categoryName.isEmpty())
        return row.categoryName;
    return QObject::tr("Recurring transaction");
}

QString recurringDetail(const RecurringTemplateRow& row)
{
    return RecurringTabRow::tr("%1 · %2 · Next %3")
        .arg(shownFrequencyLabel(row.frequency), row.accountName, displayDate(row.nextDueDate));
}

QString signedAmount(const QString& type, double amount, const QString& currency)
{
    // Every type other than expense or income gets the unsigned form, not only transfers.
    if (type == transactionTypeExpense)
        return signedMoneyText(u'-', amount, currency);
    if (type == transactionTypeIncome)
        return signedMoneyText(u'+', amount, currency);
    return format_money(amount, currency);
}

RecurringActiveSwitch::RecurringActiveSwitch(QWidget* parent)
    : QAbstractButton(parent)
{
    setCheckable(true);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    // Fixed at the 36×20 size hint, so layouts can't stretch the track.
    setFixedSize(sizeHint());
}

void RecurringActiveSwitch::paintEvent(QPaintEvent*)
{
    const ThemePalette& palette = ThemeManager::currentPalette();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Inset 1px per side: 36×20 becomes a 34×18 track at (1,1) with radius 9. This leaves room for
    // the 2px focus ring.
    const QRectF track = QRectF(rect()).adjusted(1, 1, -1, -1);
    const qreal radius = track.height() / 2;
    // The ring pen is set only while focused; otherwise the track has no outline.
    if (hasFocus()) {
        painter.setPen(QPen(palette.ring, 2));
    } else {
        painter.setPen(Qt::NoPen);
    }
    painter.setBrush(isChecked() ? palette.primary : palette.input);
    painter.drawRoundedRect(track, radius, radius);
    painter.setPen(Qt::NoPen);
    // Off, the knob takes the muted text colour: the page background (a white knob on a light theme) nearly
    // vanished into the input-coloured track on a dark one.
    painter.setBrush(
        isChecked() ? palette.primaryForeground
                    : (ThemeManager::current() == ResolvedTheme::Dark ? palette.mutedForeground : palette.background));
    // For the 18px track the knob is 14px. On, x = 35 − 2 − 14 = 19; off, x = 1 + 2 = 3; top = 3
    // either way.
    const qreal knob = track.height() - 4;
    const qreal x = isChecked() ? track.right() - 2 - knob : track.left() + 2;
    painter.drawEllipse(QRectF(x, track.top() + 2, knob, knob));
}

RecurringTabRow::RecurringTabRow(const RecurringTemplateRow& row, const QString& currency, QWidget* parent)
    : QFrame(parent)
    , m_row(row)
{
    setObjectName(QStringLiteral("recurringRow"));
    setProperty("role", QStringLiteral("borderedRow"));
    setAccessibleName(recurringTitle(row));
    auto* line = new QHBoxLayout(this);
    line->setContentsMargins(14, 10, 10, 10);
    line->setSpacing(12);

    m_switch = new RecurringActiveSwitch(this);
    m_switch->setObjectName(QStringLiteral("recurringActive"));
    // isActive counts as on when non-zero. This is set before the toggled connection below, so the
    // initial state emits no activeToggled and starts no write.
    m_switch->setChecked(row.isActive != 0);
    // Named with its record, so a list of switches can be told apart by ear.
    m_switch->setAccessibleName(tr("%1 active").arg(recurringTitle(row)));
    // The tooltip names the current state and what a click will do.
    m_switch->setToolTip(row.isActive ? tr("Active: pause") : tr("Paused: resume"));
    line->addWidget(m_switch);

    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    m_title = new ElidedLabel(recurringTitle(row), this);
    m_title->setObjectName(QStringLiteral("recurringTitle"));
    texts->addWidget(m_title);
    m_detail = new ElidedLabel(recurringDetail(row), this);
    m_detail->setObjectName(QStringLiteral("recurringDetail"));
    m_detail->setProperty("role", QStringLiteral("small"));
    texts->addWidget(m_detail);
    // An active template past its date is generated at the next start, not now: say so rather than leave an old
    // "Next" date unexplained.
    m_dueHint = new QLabel(tr("Past due: added the next time Zelvo starts"), this);
    m_dueHint->setObjectName(QStringLiteral("recurringDueHint"));
    m_dueHint->setProperty("role", QStringLiteral("small"));
    // Shown only for active templates whose stored next date sorts before today's dateText. The
    // comparison is of text, not dates.
    m_dueHint->setVisible(row.isActive != 0 && row.nextDueDate < dateText(Clock::current().today()));
    texts->addWidget(m_dueHint);
    line->addLayout(texts, 1);

    m_amount = new QLabel(signedAmount(row.type, row.amount, currency), this);
    m_amount->setObjectName(QStringLiteral("recurringAmount"));
    // The tone property drives styling; transfers and other types get no tone.
    if (row.type == transactionTypeExpense)
        m_amount->setProperty("tone", QStringLiteral("destructive"));
    else if (row.type == transactionTypeIncome)
        m_amount->setProperty("tone", QStringLiteral("success"));
    line->addWidget(m_amount);

    m_edit = makeIconButton(IconName::Pencil, tr("Edit recurring transaction"), ButtonVariant::Ghost, this);
    m_edit->setObjectName(QStringLiteral("editRecurring"));
    m_delete = makeIconButton(IconName::Trash, tr("Delete recurring transaction"), ButtonVariant::Ghost, this,
                              IconRole::Destructive);
    m_delete->setObjectName(QStringLiteral("deleteRecurring"));
    line->addWidget(m_edit);
    line->addWidget(m_delete);

    // Forwarded as the row's own signals; the tab decides what each one writes or opens.
    connect(m_switch, &QAbstractButton::toggled, this, &RecurringTabRow::activeToggled);
    connect(m_edit, &QPushButton::clicked, this, &RecurringTabRow::editRequested);
    connect(m_delete, &QPushButton::clicked, this, &RecurringTabRow::deleteRequested);
    // HoverActions takes over showing and hiding the edit and delete buttons.
    m_actions = new HoverActions(this, {m_edit, m_delete});
}

bool RecurringTabRow::actionsShown() const { return m_actions->isShown(); }

} // namespace zelvo
