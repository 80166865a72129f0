/*
 * Shows a company's accounts as cards, driven by two observed queries: the company, for the
 * reporting currency preset in new accounts, and the accounts list. Each change of the accounts
 * query makes refresh rebuild every card, connect its signals to dialogs or writes, and redo the
 * Tab order. The failure view watches the same query, so a failed read shows its message rather
 * than the empty state. Delete and archive go through whenWrittenOrAlert and do not touch the
 * cards themselves; the grid changes only in refresh.
 */
#include "AccountsTab.h"

#include "AccountDialog.h"
#include "AccountsTabCard.h"
#include "FinanceTabs.h"
#include "ui/context/AppContext.h"
#include "ui/context/FinanceReads.h"
#include "ui/context/MarketingReads.h"
#include "ui/feedback/ReadFailureView.h"
#include "ui/feedback/WriteFeedback.h"
#include "ui/widgets/Card.h"
#include "ui/widgets/CardGrid.h"
#include "ui/widgets/MessageBoxes.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace zelvo {

QString deleteAccountQuestion(const QString& name)
{
    return QObject::tr("Delete \"%1\"? All its transactions will be deleted too.").arg(name);
}

AccountsTab::AccountsTab(AppContext& context, const QString& companyId, QWidget* parent)
    : FinanceTabPage(context, companyId, QStringLiteral("accountsTab"), 16, parent)
{
    auto* bar = addToolbar();
    bar->addStretch(1);
    m_new = addNewButton(bar, tr("New account"), QStringLiteral("newAccount"));

    // The grid or the empty state: one of them shows, the other is hidden.
    QVBoxLayout* content = nullptr;
    // makeContent returns the container and hands back its layout through the pointer argument.
    m_content = makeContent(&content);
    m_grid = new CardGrid(3, 240, m_content);
    m_grid->setObjectName(QStringLiteral("accountGrid"));
    m_empty = makeEmptyState(QStringLiteral("landmark"), tr("No accounts yet"),
                             tr("Add a checking, savings, or card account to start logging transactions."),
                             QStringLiteral("accountsEmpty"), m_content);
    content->addWidget(m_grid);
    content->addWidget(m_empty);
    finishPage(m_content);

    connect(m_new, &QPushButton::clicked, this, &AccountsTab::openNewAccount);

    Database& db = m_context.database();
    m_company = observe(m_context, reads::company(db, companyId));
    m_accounts = observe(m_context, reads::accounts(db, companyId, true));
    // Query changes drive the view; nothing else calls refresh.
    connect(m_accounts.get(), &QueryObserver::changed, this, &AccountsTab::refresh);
    m_failure->watch(m_accounts.get());
    // Run once now in case the query already holds data; if it does not, refresh returns at once.
    refresh();
}

AccountsTab::~AccountsTab() = default;

QList<AccountsTabCard*> AccountsTab::cards() const
{
    QList<AccountsTabCard*> cards;
    // The cast holds because refresh puts only AccountsTabCard widgets into the grid.
    for (QWidget* card : m_grid->cards())
        cards.append(static_cast<AccountsTabCard*>(card));
    return cards;
}

AccountDialog* AccountsTab::openNewAccount()
{
    const auto* company = m_company.data();
    // While the company is still loading, or when it no longer exists, the currency is empty and
    // startNew falls back to defaultCurrency.
    const QString currency = company && *company ? (*company)->reportingCurrency : QString();
    return openDialog<AccountDialog>([&](AccountDialog& dialog) { dialog.startNew(currency); });
}

AccountDialog* AccountsTab::openEditAccount(const Account& account)
{
    return openDialog<AccountDialog>([&](AccountDialog& dialog) { dialog.startEdit(account); });
}

void AccountsTab::deleteAccount(const Account& account)
{
    // Declining the question writes nothing.
    if (!MessageBoxes::confirmDelete(this, deleteAccountQuestion(account.name)))
        return;
    // The write lambda keeps its own copy of the id rather than the referenced Account.
    const QString id = account.id;
    // No done action: a failure shows in a message box over this tab.
    whenWrittenOrAlert(runWrite(
                           m_context, Write::DeleteAccount, id, [id](Connection& c) { delete_account(c, id); },
                           stepLabel(tr("Delete account"), account.name)),
                       this);
}

void AccountsTab::setArchived(const Account& account, bool archived)
{
    const QString id = account.id;
    // archived true archives and false restores; the step label follows the same flag.
    whenWrittenOrAlert(runWrite(
                           m_context, Write::UpdateAccount, id,
                           [id, archived](Connection& c) { set_account_archived(c, id, archived); },
                           stepLabel(archived ? tr("Archive account") : tr("Restore account"), account.name)),
                       this);
}

void AccountsTab::refresh()
{
    const auto* accounts = m_accounts.data();
    if (!accounts)
        return; // still loading: nothing, not the empty state
    // An empty list clears the grid and shows the empty state instead.
    if (accounts->isEmpty()) {
        m_grid->setCards({});
        showList(m_grid, m_empty, true);
        return;
    }
    QList<QWidget*> cards;
    for (const AccountRow& account : *accounts) {
        // Each connection captures the row by value, so a card's actions use the account as it was
        // when the card was built; `this` as the context ends them with the tab.
        auto* card = new AccountsTabCard(account);
        connect(card, &AccountsTabCard::editRequested, this, [this, account] { openEditAccount(account); });
        connect(card, &AccountsTabCard::deleteRequested, this, [this, account] { deleteAccount(account); });
        connect(card, &AccountsTabCard::archiveRequested, this,
                [this, account](bool archived) { setArchived(account, archived); });
        cards.append(card);
    }
    m_grid->setCards(cards);
    // Cards are made when the list arrives, after everything else in the window, so by creation they would come
    // last in the Tab order; they follow "New account" instead, each card top to bottom.
    QWidget* previous = m_new;
    for (AccountsTabCard* card : this->cards()) {
        for (QWidget* next : {card->editButton(), card->deleteButton(), card->archiveButton()}) {
            setTabOrder(previous, next);
            previous = next;
        }
    }
    // false hides the empty state and shows the grid.
    showList(m_grid, m_empty, false);
}

QWidget* makeAccountsTab(AppContext& context, Router&, const QString& companyId, QWidget* parent)
{
    return new AccountsTab(context, companyId, parent);
}

} // namespace zelvo
