#pragma once

#include "finance/csv/ImportRows.h"

#include <QObject>

#include <atomic>
#include <memory>

namespace zelvo {

class ExistingTransactions;
class StatementImport;

// Counts the rows of a large statement off the window's thread, so the mapping step stays responsive while every
// row of the file is read again for a change. start() works on a copy of the current choices; a later start() (or
// cancel(), or the counter's end) stops the earlier count, whose result is dropped: counted() brings the latest
// choices' preview only.
class ImportPreviewCounter : public QObject {
    Q_OBJECT

public:
    explicit ImportPreviewCounter(QObject* parent = nullptr);
    ~ImportPreviewCounter() override;

    void start(const StatementImport& statement, const ExistingTransactions* existing, qsizetype rowLimit,
               qsizetype leftOutLimit);
    void cancel();
    bool isCounting() const { return m_stop != nullptr; }

Q_SIGNALS:
    void counted(const ImportPreview& preview);

private:
    std::shared_ptr<std::atomic<bool>> m_stop;
    int m_generation = 0;
};

} // namespace zelvo
