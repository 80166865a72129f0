/*
 * Builds the frame shared by the import steps, plus two small widget factories. The constructor
 * puts an outer column on the step and prepares a page with its own column for the caller to fill.
 * finish() then wraps that page in the scroll area and adds the footer, so it must run once, after
 * the content is added; until then backButton() and importButton() return null. importLineLabel
 * and readOnlyTable only create and configure widgets, naming each one so it can be found later.
 */
#include "ImportStepParts.h"

#include "ui/widgets/Buttons.h"
#include "ui/widgets/VerticalScrollArea.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace zelvo {

ImportStepLayout::ImportStepLayout(QWidget* step)
    : m_step(step)
{
    m_outer = new QVBoxLayout(step);
    m_outer->setContentsMargins(0, 0, 0, 0);
    m_outer->setSpacing(10);
    // The scroll area is created here but joins the outer layout only in finish(), so the footer
    // added there lands below it.
    m_scroll = new VerticalScrollArea(step);
    m_page = new QWidget;
    m_column = new QVBoxLayout(m_page);
    m_column->setContentsMargins(0, 0, 8, 0);
    m_column->setSpacing(10);
}

void ImportStepLayout::finish(const QString& backName, const QString& importName, const QString& importText)
{
    m_scroll->setPage(m_page);
    // Stretch 1 hands all spare height to the scroll area, so the footer keeps its natural height
    // at the bottom.
    m_outer->addWidget(m_scroll, 1);

    auto* footer = new QHBoxLayout;
    // The leading stretch pushes both buttons to the right edge, with Back placed before the
    // import button.
    footer->addStretch(1);
    m_back = makeButton(QCoreApplication::translate("ImportStepLayout", "Back"), ButtonVariant::Outline, m_step);
    m_back->setObjectName(backName);
    m_import = makeButton(importText, ButtonVariant::Primary, m_step);
    m_import->setObjectName(importName);
    footer->addWidget(m_back);
    footer->addWidget(m_import);
    m_outer->addLayout(footer);
}

QLabel* importLineLabel(const QString& name, const QString& role, QWidget* parent)
{
    auto* label = new QLabel(parent);
    label->setObjectName(name);
    // An empty role sets no property at all, so the label keeps the default text style.
    if (!role.isEmpty())
        label->setProperty("role", role);
    label->setWordWrap(true);
    return label;
}

QTableWidget* readOnlyTable(const QString& name, const QStringList& headers, QWidget* parent)
{
    // The column count comes from the header list: three headers give three columns, and the table
    // starts with zero rows for the caller to add.
    auto* table = new QTableWidget(0, int(headers.size()), parent);
    table->setObjectName(name);
    table->setHorizontalHeaderLabels(headers);
    table->verticalHeader()->hide();
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setSelectionMode(QAbstractItemView::NoSelection);
    for (int c = 0; c < headers.size(); ++c)
        table->horizontalHeader()->setSectionResizeMode(c, QHeaderView::ResizeToContents);
    return table;
}

} // namespace zelvo
