#pragma once

#include "records/Companies.h"
#include "ui/context/Reads.h"

#include <QWidget>

#include <optional>

class QLabel;
class QPushButton;
class QTabBar;
class QVBoxLayout;

namespace zelvo {

class AppContext;
class ReadFailureView;
class Router;

// /companies/:id/finances and its tab pages: a back link to the company, the heading "Finances", the company's
// reporting currency and the six-tab bar; below it the page the route names. Nothing shows until the company has
// arrived; the page is made once, so it keeps its own state while it is shown.
class FinancesScreen : public QWidget {
    Q_OBJECT

public:
    // The tab pages in the order of the bar; "" is the overview.
    static const QStringList& pages();

    FinancesScreen(AppContext& context, Router& router, const QString& companyId, const QString& page,
                   QWidget* parent = nullptr);
    ~FinancesScreen() override;

    QWidget* frame() const { return m_frame; }
    QTabBar* tabBar() const { return m_tabs; }
    QLabel* currencyLine() const { return m_currency; }
    QPushButton* backLink() const { return m_back; }
    // The shown tab page: null until the company has arrived, except the transactions tab, which starts reading at
    // once and shows with the frame.
    QWidget* tabPage() const { return m_page; }

private:
    void showCompany();
    QWidget* makePage(const Company& company);

    AppContext& m_context;
    Router& m_router;
    QString m_companyId;
    QString m_pageName;
    ReadFailureView* m_failure = nullptr;
    QWidget* m_frame = nullptr;
    QPushButton* m_back = nullptr;
    QLabel* m_currency = nullptr;
    QTabBar* m_tabs = nullptr;
    QVBoxLayout* m_column = nullptr;
    QWidget* m_page = nullptr;
    Query<std::optional<Company>> m_company;
};

} // namespace zelvo
