/*
 * Fills the import preview's category column away from the window's thread. Each call to show
 * numbers its request and runs categoryCells on a database connection with copies of its inputs.
 * When the work completes, the cells are written only if the preview still exists and no newer
 * request was made.
 */
#include "ImportCategoryPreview.h"

#include "finance/Transactions.h"
#include "finance/categorize/ImportCategorizer.h"
#include "storage/Error.h"
#include "storage/Logging.h"
#include "ui/context/AppContext.h"

#include <QFuture>
#include <QHash>
#include <QPointer>
#include <QTableWidget>

namespace zelvo {

namespace {

// The text of one row's category cell.
QStringList categoryCells(Connection& connection, const QString& companyId, const QString& accountId,
                          const QString& defaultCategoryId, const QList<ImportRow>& rows)
{
    QHash<QString, QString> names;
    for (const TransactionCategory& category : list_categories(connection))
        names.insert(category.id, category.name);
    const ImportCategorizer categorizer(connection, companyId);
    QStringList cells;
    for (const ImportRow& row : rows) {
        // Rows the import skips get an empty cell, so cells stay aligned with the table's rows by
        // index.
        if (!row.isKept()) {
            cells.append(QString());
        } else if (!row.categoryName.isEmpty()) {
            cells.append(row.categoryName);
        } else {
            // A missing amount is categorized as 0, and a category id absent from the hash gives
            // an empty name.
            const CategorizationResult result =
                categorizer.categorize({row.payee, row.notes, row.amount.value_or(0), accountId});
            if (result.source == CategorizationSource::Rule)
                cells.append(QObject::tr("%1 (rule)").arg(names.value(result.categoryId)));
            else if (result.source == CategorizationSource::Suggestion)
                cells.append(QObject::tr("%1 (suggested)").arg(names.value(result.categoryId)));
            else
                cells.append(names.value(defaultCategoryId));
        }
    }
    return cells;
}

} // namespace

ImportCategoryPreview::ImportCategoryPreview(AppContext& context, QString companyId, QTableWidget* table, int column)
    : QObject(table)
    , m_context(context)
    , m_companyId(std::move(companyId))
    , m_table(table)
    , m_column(column)
{}

QString ImportCategoryPreview::columnTitle() { return tr("Category"); }

void ImportCategoryPreview::show(const QList<ImportRow>& rows, const QString& accountId,
                                 const QString& defaultCategoryId)
{
    const quint64 generation = ++m_generation;
    // Copied so that the database-side lambda captures only values and never touches this object.
    const QString companyId = m_companyId;
    QPointer<ImportCategoryPreview> self(this);
    m_context.database()
        .run([companyId, accountId, defaultCategoryId, rows](Connection& c) {
            return categoryCells(c, companyId, accountId, defaultCategoryId, rows);
        })
        .then(this, [self, generation](QFuture<QStringList> done) {
            // Drops results for a preview that has been destroyed or one superseded by a later
            // show call.
            if (!self || generation != self->m_generation)
                return;
            QStringList cells;
            try {
                // result() rethrows any exception raised inside categoryCells on the database
                // side.
                cells = done.result();
            } catch (...) {
                // The preview goes on without the column's values; the import itself reports any real failure.
                qCWarning(lcUi) << "import category preview failed:" << describeError(std::current_exception());
                return;
            }
            // Bounded by both counts, so a table with fewer rows than cells is never written past
            // its end.
            for (int i = 0; i < cells.size() && i < self->m_table->rowCount(); ++i)
                self->m_table->setItem(i, self->m_column, new QTableWidgetItem(cells.at(i)));
        });
}

} // namespace zelvo
