#pragma once

#include "finance/Recurring.h"

#include <QAbstractButton>
#include <QFrame>

class QLabel;
class QPushButton;

namespace zelvo {

class HoverActions;

// An on/off switch: a rounded track, filled in the primary colour when on, with a round knob. Space toggles it.
class RecurringActiveSwitch : public QAbstractButton {
    Q_OBJECT

public:
    explicit RecurringActiveSwitch(QWidget* parent = nullptr);
    QSize sizeHint() const override { return {36, 20}; }

protected:
    void paintEvent(QPaintEvent* event) override;
};

// One recurring template: the active switch, the title (payee, else category, else "Recurring transaction") with
// frequency · account · Next date beneath, the signed amount at the right, and edit and delete on hover.
class RecurringTabRow : public QFrame {
    Q_OBJECT

public:
    RecurringTabRow(const RecurringTemplateRow& row, const QString& currency, QWidget* parent = nullptr);

    const RecurringTemplateRow& templateRow() const { return m_row; }
    RecurringActiveSwitch* activeSwitch() const { return m_switch; }
    QLabel* titleLabel() const { return m_title; }
    QLabel* detailLabel() const { return m_detail; }
    // "Past due: …", shown for an active template whose next date has passed.
    QLabel* dueHintLabel() const { return m_dueHint; }
    QLabel* amountLabel() const { return m_amount; }
    QPushButton* editButton() const { return m_edit; }
    QPushButton* deleteButton() const { return m_delete; }
    // Whether edit and delete show (pointer over the row or focus inside it).
    bool actionsShown() const;

Q_SIGNALS:
    void activeToggled(bool active);
    void editRequested();
    void deleteRequested();

private:
    RecurringTemplateRow m_row;
    RecurringActiveSwitch* m_switch;
    QLabel* m_title;
    QLabel* m_detail;
    QLabel* m_dueHint;
    QLabel* m_amount;
    QPushButton* m_edit;
    QPushButton* m_delete;
    HoverActions* m_actions;
};

// The row's title: the payee, else the category name, else "Recurring transaction".
QString recurringTitle(const RecurringTemplateRow& row);
// "Monthly · Business checking · Next Jun 10, 2025".
QString recurringDetail(const RecurringTemplateRow& row);
// "-$12.00" for an expense, "+$12.00" for an income, "$12.00" for a transfer.
QString signedAmount(const QString& type, double amount, const QString& currency);

} // namespace zelvo
