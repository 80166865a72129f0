#pragma once

#include <QString>

class QWidget;

namespace zelvo {

class AppContext;
class Router;

// The tabs of a company's finances, each made by its own factory so the frame knows none of their classes.
// Every factory returns a widget parented to parent that reads and writes the company given by companyId.
QWidget* makeAccountsTab(AppContext& context, Router& router, const QString& companyId, QWidget* parent);
QWidget* makeBudgetsTab(AppContext& context, Router& router, const QString& companyId, QWidget* parent);
QWidget* makeRecurringTab(AppContext& context, Router& router, const QString& companyId, QWidget* parent);
QWidget* makeReportsTab(AppContext& context, Router& router, const QString& companyId, QWidget* parent);
QWidget* makeRulesTab(AppContext& context, Router& router, const QString& companyId, QWidget* parent);

} // namespace zelvo
