/*
 * Builds the net-worth card: one small ghost button per entry of netWorthRanges() in the head, and
 * the chart in the body. A click only emits rangeChosen with that button's range. The highlighted
 * button changes only when showRange is called, so it follows whatever range the owner applies
 * rather than the click itself. rangeButton finds a button by its key with a linear search.
 */
#include "NetWorthCard.h"

#include "NetWorthChart.h"
#include "ui/widgets/Buttons.h"
#include "ui/widgets/ValueLabels.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace zelvo {

NetWorthCard::NetWorthCard(QWidget* parent)
    : Card(tr("Net worth over time"), QStringLiteral("chart-line"), IconRole::Muted, parent)
{
    setObjectName(QStringLiteral("netWorthCard"));
    auto* ranges = new QWidget(this);
    auto* rangeRow = new QHBoxLayout(ranges);
    rangeRow->setContentsMargins(0, 0, 0, 0);
    rangeRow->setSpacing(4);
    for (const NetWorthRangeInfo& info : netWorthRanges()) {
        QPushButton* button = makeButton(info.key, ButtonVariant::Ghost, ranges, ButtonSize::Small);
        button->setObjectName(QStringLiteral("range_") + info.key);
        // The button shows the short key as its text, and the tooltip carries the full label.
        button->setToolTip(shownCoreLabel(netWorthRangeContext, info.label));
        const NetWorthRange range = info.range;
        // The range is captured by value, so each button keeps its own range after the loop moves
        // on.
        connect(button, &QPushButton::clicked, this, [this, range] { Q_EMIT rangeChosen(range); });
        rangeRow->addWidget(button);
        m_rangeButtons.append({info.key, button});
    }
    addHeadAction(ranges);
    m_chart = new NetWorthChart(this);
    body()->addWidget(m_chart);
}

QPushButton* NetWorthCard::rangeButton(const QString& key) const
{
    for (const auto& [name, button] : m_rangeButtons) {
        if (name == key)
            return button;
    }
    return nullptr;
}

void NetWorthCard::showRange(NetWorthRange range)
{
    // Every button is restyled on each call, so the previous choice falls back to ghost; a range
    // whose key matches no button leaves all of them ghost.
    for (const auto& [key, button] : m_rangeButtons) {
        styleButton(button, key == netWorthRangeKey(range) ? ButtonVariant::Primary : ButtonVariant::Ghost,
                    ButtonSize::Small);
    }
}

} // namespace zelvo
