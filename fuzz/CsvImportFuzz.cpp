// The CSV import path from a file's text to transaction values: parse, split off the header, preset the mapping,
// convert and keep rows. Also reads the text with every delimiter, as detection does.
#include "FuzzInput.h"

#include "finance/csv/CsvParser.h"
#include "finance/csv/ImportMapping.h"
#include "finance/csv/ImportRows.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace zelvo;
    const QString text = fuzz::utf8Text(data, size);

    for (const char16_t delimiter : kCsvDelimiters)
        read_csv_rows(text, CsvFormat{QChar(delimiter), QStringLiteral("\n")});

    const std::optional<ImportTable> table = read_import_table(text);
    if (!table)
        return 0;
    for (qsizetype i = 0; i < table->header.size(); ++i)
        import_column_label(table->header.at(i), i);

    ImportMapping mapping = preset_import_mapping(table->header);
    // Unmapped date or amount gives no rows; map the first columns so conversion always runs.
    mapping.date = mapping.date.value_or(0);
    mapping.amount = mapping.amount.value_or(table->header.size() > 1 ? 1 : 0);
    for (const ImportRow& row : kept_import_rows(table->dataRows, mapping)) {
        const ImportedTransactionValues values = imported_transaction_values(row);
        // A kept row never yields a negative or non-number amount: the database would store it.
        if (!(values.amount > 0))
            std::abort();
    }
    return 0;
}
