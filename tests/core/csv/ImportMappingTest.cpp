#include "QStringPrinter.h"

#include "finance/csv/ImportMapping.h"

#include <QList>

#include <gtest/gtest.h>

using namespace zelvo;

namespace {

constexpr std::nullopt_t none = std::nullopt;

struct PresetCase {
    const char* name;
    QStringList header;
    ImportMapping mapping;
};

} // namespace

namespace zelvo {
// Found by argument-dependent lookup when GoogleTest prints a mapping.
void PrintTo(const ImportMapping& mapping, std::ostream* out)
{
    const auto text = [](std::optional<qsizetype> column) { return column ? std::to_string(*column) : "-"; };
    *out << "{date " << text(mapping.date) << ", payee " << text(mapping.payee) << ", amount " << text(mapping.amount)
         << ", notes " << text(mapping.notes) << "}";
}
} // namespace zelvo

TEST(ImportMapping, FindColumnTakesTheFirstCellContainingAnyKeyword)
{
    const QStringList header = {"Booking", "Transaction Date", "Merchant Name", "Payee", "Amount"};
    EXPECT_EQ(find_column(header, {"date"}), 1);
    EXPECT_EQ(find_column(header, {"payee", "name"}), 2); // leftmost cell wins, not the first keyword
    EXPECT_EQ(find_column(header, {"AMOUNT"}), none);     // keywords are given in lower case
    EXPECT_EQ(find_column(header, {"memo", "note"}), none);
    EXPECT_EQ(find_column({}, {"date"}), none);
    EXPECT_EQ(find_column({"", "DATUM", "DATE"}, {"date"}), 2);
}

TEST(ImportMapping, PresetsEachFieldOnItsOwn)
{
    const QList<PresetCase> cases = {
        {"bank export", {"Posting Date", "Description", "Memo", "Amount"}, {0, 1, 3, 2}},
        {"value date before amount maps both", {"Value Date", "Amount", "Payee"}, {0, 2, 0, none}},
        {"upper case", {"DATE", "PAYEE", "AMOUNT", "NOTES"}, {0, 1, 2, 3}},
        {"merchant and notes", {"Notes", "Merchant", "Date", "Debit Amount"}, {2, 1, 3, 0}},
        {"name", {"Name", "Date", "Value"}, {1, 0, 2, none}},
        {"nothing recognised", {"Foo", "Bar"}, {none, none, none, none}},
        {"empty header", {}, {none, none, none, none}},
    };
    for (const PresetCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(preset_import_mapping(c.header), c.mapping);
    }
}

TEST(ImportMapping, EmptyHeaderCellsAreNamedByPosition)
{
    EXPECT_EQ(import_column_label("Date", 0), "Date");
    EXPECT_EQ(import_column_label("", 0), "Column 1");
    EXPECT_EQ(import_column_label("", 11), "Column 12");
    EXPECT_EQ(import_column_label(" ", 2), " ");
}
