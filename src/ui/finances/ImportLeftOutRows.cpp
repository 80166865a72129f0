/*
 * Shows a collapsible list of the rows an import leaves out: a checkable button toggles a
 * three-column read-only table and a line saying the list is cut short. setRows refills the table
 * and hides the whole widget when the total is zero, and showList keeps the button's text, the
 * table and that line in step with the toggle.
 */
#include "ImportLeftOutRows.h"

#include "finance/csv/ImportTexts.h"
#include "ui/widgets/Buttons.h"

#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace zelvo {

namespace {

// A row's cells on one line, as the file holds them.
QString rowText(const QStringList& cells)
{
    // Each cell is simplified (whitespace runs become single spaces, ends trimmed) and trailing
    // empty cells are dropped. Example: {" a ", "b", "", ""} shows as "a · b".
    QStringList shown;
    for (const QString& cell : cells)
        shown.append(cell.simplified());
    while (!shown.isEmpty() && shown.last().isEmpty())
        shown.removeLast();
    return shown.join(QStringLiteral(" · "));
}

} // namespace

ImportLeftOutRows::ImportLeftOutRows(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("importLeftOutRows"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(6);
    m_toggle = makeButton(tr("Show the rows left out"), ButtonVariant::Outline, this, ButtonSize::Small);
    m_toggle->setObjectName(QStringLiteral("showLeftOutRows"));
    m_toggle->setCheckable(true);
    m_toggle->setAccessibleName(tr("Show the rows left out"));
    column->addWidget(m_toggle, 0, Qt::AlignLeft);

    m_table = new QTableWidget(0, 3, this);
    m_table->setObjectName(QStringLiteral("leftOutRowsList"));
    m_table->setAccessibleName(tr("Rows left out"));
    m_table->setHorizontalHeaderLabels({tr("Line"), tr("Reason"), tr("Row in the file")});
    m_table->verticalHeader()->hide();
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_table->setWordWrap(false);
    m_table->horizontalHeader()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    m_table->horizontalHeader()->setSectionResizeMode(1, QHeaderView::ResizeToContents);
    m_table->horizontalHeader()->setSectionResizeMode(2, QHeaderView::Stretch);
    m_table->setMinimumHeight(160);
    m_table->hide();
    column->addWidget(m_table);
    m_more = new QLabel(this);
    m_more->setObjectName(QStringLiteral("leftOutRowsMore"));
    m_more->setProperty("role", QStringLiteral("muted"));
    m_more->setWordWrap(true);
    m_more->hide();
    column->addWidget(m_more);

    connect(m_toggle, &QPushButton::toggled, this, &ImportLeftOutRows::showList);
    // Starting with no rows hides the widget until a preview has rows left out.
    setRows({}, 0);
}

void ImportLeftOutRows::setRows(const QList<ImportRow>& rows, qsizetype total)
{
    m_table->setRowCount(int(rows.size()));
    for (int i = 0; i < int(rows.size()); ++i) {
        const ImportRow& row = rows.at(i);
        auto* line = new QTableWidgetItem(QString::number(row.line));
        line->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        m_table->setItem(i, 0, line);
        m_table->setItem(i, 1, new QTableWidgetItem(left_out_reason_text(row.leftOut)));
        auto* cells = new QTableWidgetItem(rowText(row.cells));
        // The tooltip keeps the cells unsimplified, one per line, including any trailing empty
        // ones.
        cells->setToolTip(row.cells.join(u'\n'));
        m_table->setItem(i, 2, cells);
    }
    // Example: 1200 rows left out with 500 listed reads "The first 500 of 1200 rows left out are
    // listed."; when every row fits, the text is empty and showList keeps the line hidden.
    m_more->setText(total > rows.size()
                        ? tr("The first %1 of %n row(s) left out are listed.", nullptr, int(total)).arg(rows.size())
                        : QString());
    setVisible(total > 0);
    // Unchecking when nothing is left out makes the list start collapsed the next time rows
    // arrive.
    if (total == 0 && m_toggle->isChecked())
        m_toggle->setChecked(false);
    showList(m_toggle->isChecked());
}

void ImportLeftOutRows::showList(bool shown)
{
    m_toggle->setText(shown ? tr("Hide the rows left out") : tr("Show the rows left out"));
    m_toggle->setAccessibleName(m_toggle->text());
    m_table->setVisible(shown);
    m_more->setVisible(shown && !m_more->text().isEmpty());
}

} // namespace zelvo
