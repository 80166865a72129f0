#include "AccountsTab.h"

#include "AccountDialog.h"
#include "AccountsTabCard.h"
#include "FinanceTabs.h"
#include "ui/context/AppContext.h"
#include "ui/context/FinanceReads.h"
#include "ui/context/MarketingReads.h"
#include "ui/feedback/ReadFailureView.h"
#include "ui/feedback/WriteFeedback.h"
#include "ui/widgets/Buttons.h"
#include "ui/widgets/Card.h"
#include "ui/widgets/CardGrid.h"
#include "ui/widgets/Icons.h"
#include "ui/widgets/MessageBoxes.h"
#include "ui/widgets/VerticalScrollArea.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace zelvo {

QString deleteAccountQuestion(const QString& name)
{
    return QObject::tr("Delete \"%1\"? All its transactions will be deleted too.").arg(name);
}

AccountsTab::AccountsTab(AppContext& context, const QString& companyId, QWidget* parent)
    : QWidget(parent)
    , m_context(context)
    , m_companyId(companyId)
{
    setObjectName(QStringLiteral("accountsTab"));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* scroll = new VerticalScrollArea(this);
    outer->addWidget(scroll);
    auto* page = new QWidget;
    auto* column = new QVBoxLayout(page);
    column->setContentsMargins(0, 4, 0, 16);
    column->setSpacing(16);

    auto* bar = new QHBoxLayout;
    bar->addStretch(1);
    m_new = makeButton(tr("New account"), ButtonVariant::Primary, page);
    m_new->setObjectName(QStringLiteral("newAccount"));
    m_new->setIcon(Icons::icon(IconName::Plus, IconRole::PrimaryForeground));
    bar->addWidget(m_new);
    column->addLayout(bar);

    // The grid or the empty state: one of them shows, the other is hidden.
    m_content = new QWidget;
    auto* content = new QVBoxLayout(m_content);
    content->setContentsMargins(0, 0, 0, 0);
    m_grid = new CardGrid(3, 240, m_content);
    m_grid->setObjectName(QStringLiteral("accountGrid"));
    m_empty = new EmptyState(QStringLiteral("landmark"), tr("No accounts yet"),
                             tr("Add a checking, savings, or card account to start logging transactions."), m_content);
    m_empty->setObjectName(QStringLiteral("accountsEmpty"));
    m_empty->hide();
    content->addWidget(m_grid);
    content->addWidget(m_empty);
    m_failure = new ReadFailureView(m_content, page);
    column->addWidget(m_failure);
    column->addStretch(1);
    scroll->setPage(page);

    connect(m_new, &QPushButton::clicked, this, &AccountsTab::openNewAccount);

    Database& db = m_context.database();
    m_company = observe(m_context, reads::company(db, companyId));
    m_accounts = observe(m_context, reads::accounts(db, companyId, true));
    connect(m_accounts.get(), &QueryObserver::changed, this, &AccountsTab::refresh);
    m_failure->watch(m_accounts.get());
    refresh();
}

AccountsTab::~AccountsTab() = default;

QList<AccountsTabCard*> AccountsTab::cards() const
{
    QList<AccountsTabCard*> cards;
    for (QWidget* card : m_grid->cards())
        cards.append(static_cast<AccountsTabCard*>(card));
    return cards;
}

AccountDialog* AccountsTab::openNewAccount()
{
    auto* dialog = new AccountDialog(m_context, m_companyId, this);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    const auto* company = m_company.data();
    dialog->startNew(company && *company ? (*company)->reportingCurrency : QString());
    dialog->open();
    return dialog;
}

AccountDialog* AccountsTab::openEditAccount(const Account& account)
{
    auto* dialog = new AccountDialog(m_context, m_companyId, this);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->startEdit(account);
    dialog->open();
    return dialog;
}

void AccountsTab::deleteAccount(const Account& account)
{
    if (!MessageBoxes::confirmDelete(this, deleteAccountQuestion(account.name)))
        return;
    const QString id = account.id;
    whenWrittenOrAlert(runWrite(
                           m_context, Write::DeleteAccount, id, [id](Connection& c) { delete_account(c, id); },
                           stepLabel(tr("Delete account"), account.name)),
                       this);
}

void AccountsTab::setArchived(const Account& account, bool archived)
{
    const QString id = account.id;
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
    if (accounts->isEmpty()) {
        m_grid->setCards({});
        m_grid->hide();
        m_empty->ensurePolished();
        m_empty->setFixedHeight(m_empty->sizeHint().height());
        m_empty->show();
        return;
    }
    QList<QWidget*> cards;
    for (const AccountRow& account : *accounts) {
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
    m_empty->hide();
    m_grid->show();
}

QWidget* makeAccountsTab(AppContext& context, Router&, const QString& companyId, QWidget* parent)
{
    return new AccountsTab(context, companyId, parent);
}

} // namespace zelvo
