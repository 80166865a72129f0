#pragma once

#include "ui/query/QueryClient.h"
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
template <class Record> void bindRecordOptions(RecordSelect* select, QueryObserver* read)
{
    const auto show = [select, read] {
        const auto* records = read->dataAs<QList<Record>>();
        select->setOptions(records ? recordOptions(*records) : QList<RecordSelect::Option>());
    };
    QObject::connect(read, &QueryObserver::changed, select, show);
    show();
}

} // namespace zelvo
