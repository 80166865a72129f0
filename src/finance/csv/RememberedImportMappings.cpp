/*
 * Stores the import mappings users confirmed in one JSON file, keyed first by account id and then
 * by a key built from the statement's header. Every find and remember reads the whole file again
 * through load, so nothing is kept between calls. remember merges its mapping into what it loaded
 * and writes the whole document back through QSaveFile. import_mapping_json and
 * import_mapping_from_json convert a mapping to and from an object of column numbers, date order,
 * decimal separator and sign flag. Columns are checked against the table the mapping will be used
 * with.
 */
#include "RememberedImportMappings.h"

#include "host/AppPaths.h"
#include "storage/Error.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QLoggingCategory>
#include <QSaveFile>

namespace zelvo {

Q_LOGGING_CATEGORY(lcRememberedMappings, "zelvo.finance.csv.mappings")

namespace {

// These strings are what the file stores and what import_mapping_from_json matches; Detected, and
// any unlisted value, is written as "detected".
const char* dateOrderName(DateOrder order)
{
    switch (order) {
    case DateOrder::DayFirst:
        return "day-first";
    case DateOrder::MonthFirst:
        return "month-first";
    case DateOrder::YearFirst:
        return "year-first";
    case DateOrder::Detected:
        break;
    }
    return "detected";
}

const char* separatorName(DecimalSeparator separator)
{
    switch (separator) {
    case DecimalSeparator::FullStop:
        return "full-stop";
    case DecimalSeparator::Comma:
        return "comma";
    case DecimalSeparator::Detected:
        break;
    }
    return "detected";
}

} // namespace

RememberedImportMappings::RememberedImportMappings(QString filePath)
    : m_filePath(std::move(filePath))
{}

QString RememberedImportMappings::defaultFilePath()
{
    return QDir(AppPaths::ensureDataDir()).filePath(QStringLiteral("import-mappings.json"));
}

QJsonObject RememberedImportMappings::load() const
{
    QFile file(m_filePath);
    // A missing file is the normal first use, so it quietly reads as empty.
    if (!file.exists())
        return {};
    // Unreadable or unparseable content is logged and read as empty. remember builds on this
    // result, so such a file is replaced by one holding only the new mapping.
    if (!file.open(QIODevice::ReadOnly)) {
        qCWarning(lcRememberedMappings) << "cannot read" << m_filePath << ":" << file.errorString();
        return {};
    }
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(file.readAll(), &error);
    if (error.error != QJsonParseError::NoError || !document.isObject()) {
        qCWarning(lcRememberedMappings) << "ignoring" << m_filePath << ":" << error.errorString();
        return {};
    }
    return document.object();
}

std::optional<ImportMapping> RememberedImportMappings::find(const QString& accountId, const StatementTable& table) const
{
    // A missing account or key anywhere along the path leaves a value that is not an object, which
    // gives none.
    const QJsonValue mapping = load().value(accountId).toObject().value(import_header_key(table));
    // The current table's column count rejects a remembered mapping that names a column this file
    // lacks.
    return mapping.isObject() ? import_mapping_from_json(mapping.toObject(), table.columnCount()) : std::nullopt;
}

void RememberedImportMappings::remember(const QString& accountId, const StatementTable& table,
                                        const ImportMapping& mapping) const
{
    QJsonObject all = load();
    QJsonObject account = all.value(accountId).toObject();
    // Replaces any mapping already under this header key; other headers and accounts are carried
    // over unchanged.
    account.insert(import_header_key(table), import_mapping_json(mapping));
    all.insert(accountId, account);
    QSaveFile file(m_filePath);
    const QByteArray bytes = QJsonDocument(all).toJson();
    // QSaveFile replaces the file only on commit; a failed open, short write or commit logs the
    // problem and throws with the path and error text.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
        qCWarning(lcRememberedMappings) << "cannot write" << m_filePath << ":" << file.errorString();
        throw CommandError(QStringLiteral("%1: %2").arg(m_filePath, file.errorString()));
    }
}

QString import_header_key(const StatementTable& table)
{
    // Headerless files share a key by column count alone, e.g. "(no header, 5 columns)".
    if (!table.layout().firstRowIsHeader)
        return QStringLiteral("(no header, %1 columns)").arg(table.columnCount());
    QStringList names;
    // Cell order is part of the key, so the same names in another order give another key.
    for (const QString& cell : table.header())
        names.append(normalised_header(cell));
    return names.join(u'|');
}

QJsonObject import_mapping_json(const ImportMapping& mapping)
{
    QJsonObject object;
    // Only the columns that are set are written; unset fields are simply absent.
    for (const ImportFieldLabel& field : kImportFields) {
        if (const auto column = mapping.*field.column)
            object.insert(QLatin1String(field.key), qint64(*column));
    }
    object.insert(QStringLiteral("dateOrder"), QLatin1String(dateOrderName(mapping.dateOrder)));
    object.insert(QStringLiteral("decimalSeparator"), QLatin1String(separatorName(mapping.decimalSeparator)));
    object.insert(QStringLiteral("reverseSign"), mapping.reverseSign);
    return object;
}

std::optional<ImportMapping> import_mapping_from_json(const QJsonObject& object, qsizetype columnCount)
{
    ImportMapping mapping;
    for (const ImportFieldLabel& field : kImportFields) {
        const QJsonValue value = object.value(QLatin1String(field.key));
        // An absent or null field stays unset rather than invalidating the mapping.
        if (value.isUndefined() || value.isNull())
            continue;
        // A value that is not a whole number reads as -1. Any bad column rejects the whole
        // mapping, e.g. column 7 in a 5-column file.
        const qint64 column = value.toInteger(-1);
        if (column < 0 || column >= columnCount)
            return std::nullopt;
        mapping.*field.column = column;
    }
    const QString order = object.value(QStringLiteral("dateOrder")).toString();
    // An unknown or "detected" string leaves the default order; the same holds for the separator
    // below.
    for (const DateOrder candidate : {DateOrder::DayFirst, DateOrder::MonthFirst, DateOrder::YearFirst}) {
        if (order == QLatin1String(dateOrderName(candidate)))
            mapping.dateOrder = candidate;
    }
    const QString separator = object.value(QStringLiteral("decimalSeparator")).toString();
    for (const DecimalSeparator candidate : {DecimalSeparator::FullStop, DecimalSeparator::Comma}) {
        if (separator == QLatin1String(separatorName(candidate)))
            mapping.decimalSeparator = candidate;
    }
    // A missing flag reads as false.
    mapping.reverseSign = object.value(QStringLiteral("reverseSign")).toBool();
    return mapping;
}

} // namespace zelvo
