#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace zelvo {

// Which column of the imported file feeds each transaction field; none leaves the field unmapped. One column may
// feed two fields.
struct ImportMapping {
    std::optional<qsizetype> date;
    std::optional<qsizetype> payee;
    std::optional<qsizetype> amount;
    std::optional<qsizetype> notes;

    bool operator==(const ImportMapping&) const = default;
};

// The index of the first header cell, from the left, whose lower-cased text contains any of the keywords (given
// in lower case); none when no cell does.
std::optional<qsizetype> find_column(const QStringList& headerCells, const QStringList& keywords);

// The mapping a file starts with, each field searched on its own: date by "date"; payee by "payee",
// "description", "merchant", "name"; amount by "amount", "value"; notes by "note", "memo".
ImportMapping preset_import_mapping(const QStringList& headerCells);

// The name a column goes by in the mapping selects: its header text, or "Column " and its position counted from
// 1 when the header cell is empty.
QString import_column_label(const QString& headerCell, qsizetype index);

} // namespace zelvo
