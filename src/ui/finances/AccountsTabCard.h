#pragma once

#include "finance/Accounts.h"

#include <QFrame>

class QLabel;
class QPushButton;

namespace zelvo {

class HoverActions;

// One account in the accounts grid: its colour dot and name, the type label (" · Archived" for an archived
// account), the balance in the account's own currency, and "Archive" / "Unarchive". The edit and delete buttons at
// the top right show while the pointer is over the card or the keyboard focus is inside it.
class AccountsTabCard : public QFrame {
    Q_OBJECT

public:
    explicit AccountsTabCard(const AccountRow& account, QWidget* parent = nullptr);

    const AccountRow& account() const { return m_account; }
    QPushButton* editButton() const { return m_edit; }
    QPushButton* deleteButton() const { return m_delete; }
    // Whether edit and delete show (pointer over the card or focus inside it).
    bool actionsShown() const;
    QPushButton* archiveButton() const { return m_archive; }
    QLabel* balanceLabel() const { return m_balance; }
    QLabel* typeLabel() const { return m_type; }

Q_SIGNALS:
    void editRequested();
    void deleteRequested();
    void archiveRequested(bool archived);

private:
    AccountRow m_account;
    QLabel* m_type;
    QLabel* m_balance;
    QPushButton* m_edit;
    QPushButton* m_delete;
    HoverActions* m_actions;
    QPushButton* m_archive;
};

// "Checking", or "Credit card · Archived".
QString accountTypeLine(const Account& account);

} // namespace zelvo
