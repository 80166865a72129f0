#pragma once

#include "FinanceTabPage.h"
#include "finance/Accounts.h"
#include "records/Companies.h"
#include "ui/context/Reads.h"

class QPushButton;

namespace zelvo {

class AccountDialog;
class AccountsTabCard;
class CardGrid;
class EmptyState;

// A company's accounts, archived ones included (active first): a card per account with its balance in its own
// currency, archive and unarchive at once, edit and delete; "New account" opens the account form with the
// company's reporting currency preset.
class AccountsTab : public FinanceTabPage {
    Q_OBJECT

public:
    AccountsTab(AppContext& context, const QString& companyId, QWidget* parent = nullptr);
    ~AccountsTab() override;

    QPushButton* newButton() const { return m_new; }
    CardGrid* grid() const { return m_grid; }
    EmptyState* emptyState() const { return m_empty; }
    QList<AccountsTabCard*> cards() const;

    AccountDialog* openNewAccount();
    AccountDialog* openEditAccount(const Account& account);
    void deleteAccount(const Account& account);
    void setArchived(const Account& account, bool archived);

private:
    void refresh();

    QPushButton* m_new = nullptr;
    QWidget* m_content = nullptr;
    CardGrid* m_grid = nullptr;
    EmptyState* m_empty = nullptr;
    Query<std::optional<Company>> m_company;
    Query<QList<AccountRow>> m_accounts;
};

// The question asked before an account is deleted.
QString deleteAccountQuestion(const QString& name);

} // namespace zelvo
