#include "ImportPreviewCounter.h"

#include "finance/csv/ExistingTransactions.h"
#include "finance/csv/StatementImport.h"

#include <QFuture>
#include <QtConcurrent/QtConcurrentRun>

#include <optional>

namespace zelvo {

ImportPreviewCounter::ImportPreviewCounter(QObject* parent)
    : QObject(parent)
{}

ImportPreviewCounter::~ImportPreviewCounter() { cancel(); }

void ImportPreviewCounter::cancel()
{
    ++m_generation;
    if (m_stop)
        m_stop->store(true);
    m_stop.reset();
}

void ImportPreviewCounter::start(const StatementImport& statement, const ExistingTransactions* existing,
                                 qsizetype rowLimit, qsizetype leftOutLimit)
{
    cancel();
    const int generation = m_generation;
    auto stop = std::make_shared<std::atomic<bool>>(false);
    m_stop = stop;
    // Copies of what the count reads: the table shares the file's text, and later choices change only the
    // statement, never these.
    std::optional<ExistingTransactions> accountRows;
    if (existing)
        accountRows = *existing;
    QFuture<ImportPreview> counting = QtConcurrent::run(
        [table = statement.table(), mapping = statement.mapping(), analysis = statement.analysis(),
         context = statement.context(), accountRows = std::move(accountRows), rowLimit, leftOutLimit, stop] {
            return preview_import(table, mapping, analysis, context, accountRows ? &*accountRows : nullptr, rowLimit,
                                  leftOutLimit, [&stop] { return stop->load(); });
        });
    counting.then(this, [this, generation](const ImportPreview& preview) {
        if (generation != m_generation)
            return;
        m_stop.reset();
        Q_EMIT counted(preview);
    });
}

} // namespace zelvo
