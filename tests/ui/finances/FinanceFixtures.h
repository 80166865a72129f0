#pragma once

// Records the finance tab tests start from, written straight through the repositories.

#include "finance/Accounts.h"
#include "finance/Budgets.h"
#include "finance/Recurring.h"
#include "finance/Transactions.h"
#include "records/Companies.h"
#include "support/UiTestContext.h"

#include <QApplication>
#include <QVBoxLayout>
#include <QWidget>

namespace zelvo::test {

inline Company addCompany(UiTestContext& env, const QString& name, const QString& currency = QStringLiteral("USD"))
{
    Company input;
    input.name = name;
    input.color = QStringLiteral("#2563eb");
    input.reportingCurrency = currency;
    return env.db([input](Connection& c) { return create_company(c, input); });
}

inline Account addAccount(UiTestContext& env, const QString& companyId, const QString& name, double opening = 0,
                          const QString& currency = QStringLiteral("USD"),
                          const QString& type = QStringLiteral("checking"))
{
    Account input;
    input.companyId = companyId;
    input.name = name;
    input.type = type;
    input.currency = currency;
    input.openingBalance = opening;
    input.color = QStringLiteral("#7c3aed");
    return env.db([input](Connection& c) { return create_account(c, input); });
}

inline TransactionRecord addTransaction(UiTestContext& env, const Account& account, const QString& type, double amount,
                                        const QString& date, const QString& categoryId = {})
{
    TransactionRecord input;
    input.companyId = account.companyId;
    input.accountId = account.id;
    input.type = type;
    input.categoryId = categoryId;
    input.amount = amount;
    input.currency = account.currency;
    input.date = date;
    return env.db([input](Connection& c) { return create_transaction(c, input); });
}

// A widget hosted in a window of its own, as the finances frame would host it.
class HostWindow {
public:
    explicit HostWindow(QWidget* content, QSize size = {1100, 760})
    {
        m_window.resize(size);
        auto* layout = new QVBoxLayout(&m_window);
        layout->setContentsMargins(24, 16, 24, 16);
        layout->addWidget(content);
        m_window.show();
        m_window.activateWindow();
    }
    QWidget* window() { return &m_window; }
    void resize(QSize size)
    {
        m_window.resize(size);
        QApplication::processEvents();
    }

private:
    QWidget m_window;
};

template <class T> T* visibleDialog()
{
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (auto* dialog = qobject_cast<T*>(widget); dialog && dialog->isVisible())
            return dialog;
    }
    return nullptr;
}

} // namespace zelvo::test
