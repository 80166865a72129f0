#include "ImportMapping.h"

namespace zelvo {

std::optional<qsizetype> find_column(const QStringList& headerCells, const QStringList& keywords)
{
    for (qsizetype index = 0; index < headerCells.size(); ++index) {
        const QString lower = headerCells[index].toLower();
        for (const QString& keyword : keywords) {
            if (lower.contains(keyword))
                return index;
        }
    }
    return std::nullopt;
}

ImportMapping preset_import_mapping(const QStringList& headerCells)
{
    ImportMapping mapping;
    mapping.date = find_column(headerCells, {QStringLiteral("date")});
    mapping.payee = find_column(headerCells, {QStringLiteral("payee"), QStringLiteral("description"),
                                              QStringLiteral("merchant"), QStringLiteral("name")});
    mapping.amount = find_column(headerCells, {QStringLiteral("amount"), QStringLiteral("value")});
    mapping.notes = find_column(headerCells, {QStringLiteral("note"), QStringLiteral("memo")});
    return mapping;
}

QString import_column_label(const QString& headerCell, qsizetype index)
{
    return headerCell.isEmpty() ? QStringLiteral("Column %1").arg(index + 1) : headerCell;
}

} // namespace zelvo
