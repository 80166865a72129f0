/*
 * Builds the shared frame of a company's finance tabs. The constructor puts a scroll area on the
 * widget and makes an unparented page with its column. The helpers append toolbar rows and make
 * content, row lists and empty states. finishPage wraps the content in the read failure view and
 * hands the finished page to the scroll area. reportingCurrencyOf picks a company's currency, with
 * a fallback when it has none.
 */
#include "FinanceTabPage.h"

#include "records/Companies.h"
#include "ui/feedback/ReadFailureView.h"
#include "ui/widgets/Buttons.h"
#include "ui/widgets/Card.h"
#include "ui/widgets/Icons.h"
#include "ui/widgets/VerticalScrollArea.h"
#include "values/Currencies.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace zelvo {

FinanceTabPage::FinanceTabPage(AppContext& context, const QString& companyId, const QString& objectName, int spacing,
                               QWidget* parent)
    : QWidget(parent)
    , m_context(context)
    , m_companyId(companyId)
{
    setObjectName(objectName);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    m_scroll = new VerticalScrollArea(this);
    outer->addWidget(m_scroll);
    // The page stays unparented here; finishPage gives it to the scroll area once the column is
    // complete.
    m_page = new QWidget;
    m_column = new QVBoxLayout(m_page);
    m_column->setContentsMargins(0, 4, 0, 16);
    m_column->setSpacing(spacing);
}

QHBoxLayout* FinanceTabPage::addToolbar()
{
    auto* bar = new QHBoxLayout;
    // Appended at the column's current end, so a toolbar must be added before finishPage puts the
    // content and the stretch after it.
    m_column->addLayout(bar);
    return bar;
}

QPushButton* FinanceTabPage::addNewButton(QHBoxLayout* bar, const QString& text, const QString& objectName)
{
    auto* button = makeButton(text, ButtonVariant::Primary, m_page);
    button->setObjectName(objectName);
    button->setIcon(Icons::icon(IconName::Plus, IconRole::PrimaryForeground));
    bar->addWidget(button);
    return button;
}

QWidget* FinanceTabPage::makeContent(QVBoxLayout** layout)
{
    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    if (layout)
        *layout = column;
    return content;
}

EmptyState* FinanceTabPage::makeEmptyState(const QString& iconName, const QString& title, const QString& description,
                                           const QString& objectName, QWidget* parent)
{
    auto* empty = new EmptyState(iconName, title, description, parent);
    empty->setObjectName(objectName);
    empty->hide();
    return empty;
}

// Unlike makeContent, layout is written unconditionally, so the caller must pass a valid pointer.
QWidget* FinanceTabPage::makeRowList(int spacing, bool trailingStretch, QVBoxLayout** layout, QWidget* parent)
{
    auto* list = new QWidget(parent);
    auto* column = new QVBoxLayout(list);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(spacing);
    // Added first, so the stretch stays below rows inserted ahead of it.
    if (trailingStretch)
        column->addStretch(1);
    *layout = column;
    return list;
}

void FinanceTabPage::showList(QWidget* list, EmptyState* empty, bool isEmpty)
{
    list->setVisible(!isEmpty);
    // Polishing first applies the style before sizeHint is read; the fixed height then holds the
    // empty state at that natural height in the column.
    empty->ensurePolished();
    empty->setFixedHeight(empty->sizeHint().height());
    empty->setVisible(isEmpty);
}

void FinanceTabPage::finishPage(QWidget* content)
{
    m_failure = new ReadFailureView(content, m_page);
    m_column->addWidget(m_failure);
    // The stretch after the failure view keeps the page's content at the top when it is shorter
    // than the scroll area.
    m_column->addStretch(1);
    m_scroll->setPage(m_page);
}

QString reportingCurrencyOf(const std::optional<Company>* company)
{
    // Falls back to defaultCurrency when the pointer is null, the optional is empty or the stored
    // currency text is empty; for example, a company stored with an empty currency gives
    // defaultCurrency.
    return company && *company && !(*company)->reportingCurrency.isEmpty() ? (*company)->reportingCurrency
                                                                           : QString(defaultCurrency);
}

} // namespace zelvo
