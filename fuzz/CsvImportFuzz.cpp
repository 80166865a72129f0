// The CSV import path from a file's bytes to transaction values: decode, detect the layout and the columns, map,
// preview and convert the kept rows. Also reads the text with every delimiter, as detection does.
#include "FuzzInput.h"

#include "finance/csv/CsvParser.h"
#include "finance/csv/ImportRows.h"
#include "finance/csv/StatementFile.h"
#include "finance/csv/StatementImport.h"

#include <cmath>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace zelvo;
    const QByteArrayView bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    StatementText text = decode_statement_bytes(bytes);

    for (const char16_t delimiter : kCsvDelimiters)
        read_csv_rows(text.text, CsvFormat{QChar(delimiter), QStringLiteral("\n")});

    const StatementImport statement(std::move(text), ImportContext{});
    const ImportPreview preview = statement.preview(nullptr, 1000);
    for (const ImportRow& row : preview.rows) {
        if (!row.isKept())
            continue;
        const ImportedTransactionValues values = imported_transaction_values(row);
        // A kept row never yields a negative, zero or non-finite amount: the database would store it.
        if (!(values.amount > 0) || !std::isfinite(values.amount))
            std::abort();
    }
    return 0;
}
