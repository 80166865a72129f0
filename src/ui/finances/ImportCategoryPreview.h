#pragma once

#include "finance/csv/ImportRows.h"

#include <QObject>
#include <QString>

class QTableWidget;

namespace zelvo {

class AppContext;

// The "Category" column of the import preview: each row's category as the import will store it, with "(rule)" or
// "(suggested)" after a category the company's rules or learned suggestions give. Worked out on the database
// thread with the importer's own categorizer; a newer preview replaces an older one still being worked out.
class ImportCategoryPreview : public QObject {
    Q_OBJECT

public:
    ImportCategoryPreview(AppContext& context, QString companyId, QTableWidget* table, int column);

    // Fills the column for the preview's rows (the table already has one row per preview row).
    void show(const QList<ImportRow>& rows, const QString& accountId, const QString& defaultCategoryId);

    static QString columnTitle();

private:
    AppContext& m_context;
    QString m_companyId;
    QTableWidget* m_table;
    int m_column;
    quint64 m_generation = 0;
};

} // namespace zelvo
