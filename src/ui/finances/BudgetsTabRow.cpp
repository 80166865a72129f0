/*
 * Draws one budget's row, with its name, its spent and limit figures, a progress bar and an
 * editable limit field, and formats limits for that field. setBudget pushes fresh figures into the
 * labels and the bar. It leaves the field alone while the user is typing in it. Pressing Enter or
 * leaving the field calls limitEdited, which validates the text against the stored limit and emits
 * limitChosen. m_chosen remembers the last amount emitted, so the same value is not sent twice,
 * until the stored limit itself changes. BudgetBar only paints a track and a fill from the last
 * percentage it was given.
 */
#include "BudgetsTabRow.h"

#include "finance/Money.h"
#include "ui/theme/ThemeManager.h"
#include "ui/widgets/ColorDot.h"
#include "values/AmountLimits.h"

#include <QDoubleValidator>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPainter>
#include <QStyle>
#include <QVBoxLayout>

namespace zelvo {

QString limitText(double amount)
{
    // Uses the C locale so the text matches the row's C-locale validator. 1500 gives "1500.00",
    // then "1500." and finally "1500"; 99.5 gives "99.50" and then "99.5".
    QString text = QLocale::c().toString(amount, 'f', 2);
    // The check for a point means only fractional zeros are trimmed, so the zeros of a whole
    // number are never chopped.
    if (text.contains(u'.')) {
        while (text.endsWith(u'0'))
            text.chop(1);
        if (text.endsWith(u'.'))
            text.chop(1);
    }
    return text;
}

BudgetBar::BudgetBar(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("budgetBar"));
    setFixedHeight(8);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void BudgetBar::setProgress(double percentage, bool over)
{
    m_percentage = percentage;
    m_over = over;
    // The percentage is rounded for the accessible name: 66.6 reads as "67% of the limit".
    setAccessibleName(tr("%1% of the limit").arg(qRound(percentage)));
    update();
}

void BudgetBar::paintEvent(QPaintEvent*)
{
    const ThemePalette& palette = ThemeManager::currentPalette();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    const QRectF track = rect();
    // Half the height gives round ends: a height of 8 gives a radius of 4.
    const qreal radius = track.height() / 2;
    painter.setBrush(palette.muted);
    painter.drawRoundedRect(track, radius, radius);
    // The clamp keeps overspending to a full track and negatives to nothing. On a 200 px track,
    // 150% fills 200 px and 25% fills 50 px.
    const qreal filled = track.width() * std::clamp(m_percentage, 0.0, 100.0) / 100.0;
    if (filled <= 0)
        return;
    painter.setBrush(m_over ? palette.destructive : palette.primary);
    painter.drawRoundedRect(QRectF(track.left(), track.top(), filled, track.height()), radius, radius);
}

BudgetsTabRow::BudgetsTabRow(const BudgetRow& budget, const QString& currency, QWidget* parent)
    : QFrame(parent)
{
    setObjectName(QStringLiteral("budgetRow"));
    setProperty("role", QStringLiteral("borderedRow"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(14, 12, 14, 12);
    column->setSpacing(8);

    auto* head = new QHBoxLayout;
    head->setSpacing(8);
    m_dot = new QLabel(this);
    head->addWidget(m_dot);
    m_name = new QLabel(this);
    m_name->setObjectName(QStringLiteral("budgetCategory"));
    head->addWidget(m_name, 1);
    m_spent = new QLabel(this);
    m_spent->setObjectName(QStringLiteral("budgetSpent"));
    head->addWidget(m_spent);
    m_limit = new QLabel(this);
    m_limit->setObjectName(QStringLiteral("budgetLimit"));
    m_limit->setProperty("role", QStringLiteral("muted"));
    head->addWidget(m_limit);
    column->addLayout(head);

    m_bar = new BudgetBar(this);
    column->addWidget(m_bar);

    auto* limitLine = new QHBoxLayout;
    auto* caption = new QLabel(tr("Monthly limit"), this);
    caption->setProperty("role", QStringLiteral("small"));
    limitLine->addWidget(caption);
    m_limitInput = new QLineEdit(this);
    m_limitInput->setObjectName(QStringLiteral("budgetLimitInput"));
    m_limitInput->setAccessibleName(tr("Monthly limit"));
    // Accepts 0 up to maxAmount with two decimals in standard notation and the C locale, which is
    // the same form limitText writes.
    auto* validator = new QDoubleValidator(0, maxAmount, 2, m_limitInput);
    validator->setNotation(QDoubleValidator::StandardNotation);
    validator->setLocale(QLocale::c());
    m_limitInput->setValidator(validator);
    m_limitInput->setMaximumWidth(160);
    caption->setBuddy(m_limitInput);
    limitLine->addWidget(m_limitInput);
    limitLine->addStretch(1);
    column->addLayout(limitLine);

    // Leaving the field saves, whatever it holds (an empty field is no acceptable input, so editingFinished would
    // not come); Enter saves too.
    m_limitInput->installEventFilter(this);
    connect(m_limitInput, &QLineEdit::returnPressed, this, &BudgetsTabRow::limitEdited);
    setBudget(budget, currency);
    // Set explicitly because setBudget fills the field only when the amount differs from the
    // default-constructed m_budget's; an equal amount would otherwise leave the field empty.
    m_limitInput->setText(limitText(budget.monthlyAmount));
}

void BudgetsTabRow::setBudget(const BudgetRow& budget, const QString& currency)
{
    // Compared before m_budget is overwritten, since the old amount is the one to compare with.
    const bool limitChanged = budget.monthlyAmount != m_budget.monthlyAmount;
    m_budget = budget;
    m_dot->setPixmap(colorDotIcon(colorFromText(budget.categoryColor), 10).pixmap(10, 10));
    m_name->setText(budget.categoryName);
    setAccessibleName(budget.categoryName);
    const bool over = isOverBudget(budget.spent, budget.monthlyAmount);
    m_spent->setText(format_money(budget.spent, currency));
    m_spent->setProperty("tone", over ? QStringLiteral("over") : QString());
    // The style is unpolished and polished again so the style sheet re-evaluates the changed tone
    // property.
    m_spent->style()->unpolish(m_spent);
    m_spent->style()->polish(m_spent);
    m_limit->setText(QStringLiteral("/ ") + format_money(budget.monthlyAmount, currency));
    m_bar->setProgress(budgetPercentage(budget.spent, budget.monthlyAmount), over);
    if (limitChanged)
        m_chosen.reset();
    // The field is not overwritten while it has focus, so a refresh during typing keeps the user's
    // text.
    if (limitChanged && !m_limitInput->hasFocus())
        m_limitInput->setText(limitText(budget.monthlyAmount));
}

bool BudgetsTabRow::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_limitInput && event->type() == QEvent::FocusOut)
        limitEdited();
    // The event still goes on normally; the filter only watches for focus loss.
    return QFrame::eventFilter(watched, event);
}

void BudgetsTabRow::limitEdited()
{
    // budgetLimitToSave gets both the typed text and the stored limit. When it gives no amount,
    // nothing is emitted and the stored limit is written back into the field.
    const std::optional<double> amount = budgetLimitToSave(m_limitInput->text(), m_budget.monthlyAmount);
    // Typing 200 and pressing Enter emits 200. Later typing 300 and leaving the field emits 300,
    // because each differs from the last one chosen.
    if (amount && amount != m_chosen) {
        m_chosen = amount; // Enter and then leaving the field save once
        Q_EMIT limitChosen(m_budget.categoryId, *amount);
    } else if (!amount)
        m_limitInput->setText(limitText(m_budget.monthlyAmount)); // ignored: the stored limit stays, and shows
}

} // namespace zelvo
