#pragma once

// Records the finance tab tests start from, written straight through the repositories.

#include "finance/Accounts.h"
#include "finance/Budgets.h"
#include "finance/Recurring.h"
#include "finance/Transactions.h"
#include "records/Companies.h"
#include "support/UiTestContext.h"

#include <QApplication>
#include <QLabel>
#include <QStringList>
#include <QTest>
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

// Where Tab (or Shift+Tab) takes the focus from `start`, one entry per press: the focused widget's object name and
// the accessible name of the nearest ancestor that has one (the card or row it belongs to), as "name@owner".
inline QStringList focusWalk(QWidget* start, int presses, bool backwards = false)
{
    start->setFocus(Qt::TabFocusReason);
    QStringList stops;
    for (int i = 0; i < presses; ++i) {
        QWidget* from = QApplication::focusWidget();
        if (!from)
            break;
        QTest::keyClick(from, backwards ? Qt::Key_Backtab : Qt::Key_Tab,
                        backwards ? Qt::ShiftModifier : Qt::NoModifier);
        const QWidget* focus = QApplication::focusWidget();
        QString owner;
        for (const QWidget* up = focus ? focus->parentWidget() : nullptr; up && owner.isEmpty();
             up = up->parentWidget())
            owner = up->accessibleName();
        stops.append(focus ? focus->objectName() + u'@' + owner : QStringLiteral("(none)"));
    }
    return stops;
}

// Whether every word-wrapped label in `widget` has the height its lines need at its width: nothing cut off below.
inline bool wrappedTextsFit(const QWidget* widget)
{
    for (const QLabel* label : widget->findChildren<QLabel*>()) {
        if (label->wordWrap() && label->isVisible() && label->height() < label->heightForWidth(label->width()))
            return false;
    }
    return true;
}

template <class T> T* visibleDialog()
{
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (auto* dialog = qobject_cast<T*>(widget); dialog && dialog->isVisible())
            return dialog;
    }
    return nullptr;
}

} // namespace zelvo::test
