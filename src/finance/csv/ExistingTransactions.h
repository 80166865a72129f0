#pragma once

#include "storage/Connection.h"

#include <QHash>
#include <QString>

namespace zelvo {

struct ImportRow;

// The transactions an account already holds, as the import compares rows with them: date, type, amount (to the
// cent) and payee. Each stored transaction can match one imported row: use() takes it.
class ExistingTransactions {
public:
    ExistingTransactions() = default;
    static ExistingTransactions load(Connection& connection, const QString& accountId);

    void add(const QString& date, const QString& type, double amount, const QString& payee);
    // Whether the account holds a transaction like the kept row not yet matched; if so it is matched now.
    bool use(const ImportRow& row);

    qsizetype size() const { return m_count; }

private:
    static QString key(const QString& date, const QString& type, double amount, const QString& payee);

    QHash<QString, qsizetype> m_remaining;
    qsizetype m_count = 0;
};

} // namespace zelvo
