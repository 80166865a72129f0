#pragma once

#include "finance/Accounts.h"
#include "ui/widgets/Card.h"

#include <QList>
#include <QPair>
#include <QString>

class QPushButton;

namespace zelvo {

class NetWorthChart;

// "Net worth over time": the range buttons in the head (the chosen one in the primary style) and the chart in the
// body, as a company's overview and the consolidated finances show it.
class NetWorthCard : public Card {
    Q_OBJECT

public:
    explicit NetWorthCard(QWidget* parent = nullptr);

    NetWorthChart* chart() const { return m_chart; }
    QPushButton* rangeButton(const QString& key) const;
    // Marks range as the chosen one (without emitting rangeChosen).
    void showRange(NetWorthRange range);

Q_SIGNALS:
    void rangeChosen(NetWorthRange range);

private:
    NetWorthChart* m_chart = nullptr;
    QList<QPair<QString, QPushButton*>> m_rangeButtons;
};

} // namespace zelvo
