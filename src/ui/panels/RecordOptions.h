#pragma once

#include "ui/context/Reads.h"
#include "ui/widgets/ColorDot.h"
#include "ui/widgets/RecordSelect.h"

namespace zelvo {

// The choices a record select offers for a list of records: each record's id and name, with a dot in its colour
// when the record has one (companies, products).
template <class Record> QList<RecordSelect::Option> recordOptions(const QList<Record>& records)
{
    QList<RecordSelect::Option> options;
    options.reserve(records.size());
    for (const Record& record : records) {
        if constexpr (requires { record.color; })
            options.append({record.id, record.name, colorFromText(record.color)});
        else
            options.append({record.id, record.name, {}});
    }
    return options;
}

// Keeps the select's choices those of the records the read holds: now, and each time the read changes (none while
// it has no data yet).
// The query object must outlive the connection; it does, as a member of the select's owner whose observer is
// replaced (and the old connection with it) when the read changes.
template <class Record> void bindRecordOptions(RecordSelect* select, const Query<QList<Record>>& read)
{
    const Query<QList<Record>>* query = &read;
    const auto show = [select, query] {
        const auto* records = query->data();
        select->setOptions(records ? recordOptions(*records) : QList<RecordSelect::Option>());
    };
    QObject::connect(read.get(), &QueryObserver::changed, select, show);
    show();
}

} // namespace zelvo
