#pragma once

#include "ImportMapping.h"
#include "StatementTable.h"

#include <QJsonObject>
#include <QString>

#include <optional>

namespace zelvo {

// The mappings users confirmed, per account and per file header, so the next statement with the same header
// imported into the same account starts from the confirmed mapping. They live in one JSON file of the application
// data directory ("import-mappings.json": account id → header key → mapping); a mapping naming a column the file
// lacks is not proposed.
class RememberedImportMappings {
public:
    explicit RememberedImportMappings(QString filePath);
    // "import-mappings.json" in the application data directory (created when missing); throws CommandError when
    // the directory cannot be made.
    static QString defaultFilePath();

    // The mapping confirmed for this account and header; none when there is none or the file cannot be read.
    std::optional<ImportMapping> find(const QString& accountId, const StatementTable& table) const;
    // Stores the mapping for this account and header, replacing the earlier one. Throws CommandError when the file
    // cannot be written (the file is replaced whole or not at all).
    void remember(const QString& accountId, const StatementTable& table, const ImportMapping& mapping) const;

private:
    QJsonObject load() const;

    QString m_filePath;
};

// What identifies a statement's shape: its normalised header cells, or the column count of a file without one.
QString import_header_key(const StatementTable& table);

QJsonObject import_mapping_json(const ImportMapping& mapping);
// None when the object is not a mapping or names a column outside 0..columnCount-1.
std::optional<ImportMapping> import_mapping_from_json(const QJsonObject& object, qsizetype columnCount);

} // namespace zelvo
