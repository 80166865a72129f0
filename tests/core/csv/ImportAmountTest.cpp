/*
 * Checks how amount cells from bank statements are read into numbers under a given decimal
 * separator, and what a single cell shows about which separator its column uses. The first test
 * runs a table of cells through read_import_amount and compares whether an amount came back and
 * its value. The second runs cells through decimal_separator_evidence. No state is kept between
 * cases.
 */
#include "finance/csv/ImportAmount.h"

#include <QString>

#include <gtest/gtest.h>

#include <optional>

using namespace zelvo;

namespace {

// Short aliases keep each table row on one line.
constexpr auto FullStop = DecimalSeparator::FullStop;
constexpr auto Comma = DecimalSeparator::Comma;

} // namespace

TEST(ImportAmount, ReadsTheAmountsStatementsWrite)
{
    // Each case pairs a raw cell with the separator its column is read with. An empty amount means
    // the cell must be refused, while a blank cell expects 0 rather than no amount.
    const struct {
        const char* cell;
        DecimalSeparator separator;
        std::optional<double> amount;
    } cases[] = {
        {"", FullStop, 0.0},
        {"   ", Comma, 0.0},
        {"-10.70", FullStop, -10.70},
        {"-10,70", Comma, -10.70},
        {"1.234,56", Comma, 1234.56},
        {"1,234.56", FullStop, 1234.56},
        {"1 234,56", Comma, 1234.56},
        {"1\u00a0234,56", Comma, 1234.56},
        {"1'234.50", FullStop, 1234.50},
        {"1’234.50", FullStop, 1234.50},
        {"(12.50)", FullStop, -12.50},
        {"12.50-", FullStop, -12.50},
        {"-$1,234.56", FullStop, -1234.56},
        {"$-5", FullStop, -5},
        {"+3", FullStop, 3},
        {"€ 1.234,56", Comma, 1234.56},
        {"€ -1.234,56", Comma, -1234.56},
        {"1234.56 EUR", FullStop, 1234.56},
        {"US$5", FullStop, 5},
        {"−7.25", FullStop, -7.25},
        {"12.50 DR", FullStop, -12.50},
        {"12.50 CR", FullStop, 12.50},
        {"12", Comma, 12},
        {",50", Comma, 0.5},
        // A decimal comma read with the full stop, or the reverse, is no amount: never guessed.
        {"-10,70", FullStop, std::nullopt},
        {"10.70", Comma, std::nullopt},
        {"1.234,56", FullStop, std::nullopt},
        {"1,234.56", Comma, std::nullopt},
        // Not an amount at all.
        {"1.2.3", FullStop, std::nullopt},
        {"1,23,456", FullStop, std::nullopt},
        {"2024-01-05", FullStop, std::nullopt},
        {"10.02.2018", Comma, std::nullopt},
        {"Coffee", FullStop, std::nullopt},
        {"abc", FullStop, std::nullopt},
        {"--5", FullStop, std::nullopt},
        {"5 %", FullStop, std::nullopt},
        {"12 34", FullStop, std::nullopt},
        {"-", FullStop, std::nullopt},
        // The limit of an amount.
        {"10000000000000", FullStop, 1e13},
        {"10000000000000.01", FullStop, std::nullopt},
        {"99999999999999999999999999", FullStop, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.cell);
        const std::optional<double> amount = read_import_amount(QString::fromUtf8(c.cell), c.separator);
        // Presence is compared with ASSERT first, so the test stops before an empty optional could
        // be dereferenced below; SCOPED_TRACE names the failing cell.
        ASSERT_EQ(amount.has_value(), c.amount.has_value());
        if (amount) {
            // EXPECT_DOUBLE_EQ allows a few units in the last place, so -10.70 parsed from text
            // still equals the literal.
            EXPECT_DOUBLE_EQ(*amount, *c.amount);
        }
    }
}

TEST(ImportAmount, SeparatorEvidenceOfOneCell)
{
    // "1,234" and "1.234" give no evidence, since three digits after one separator can be a
    // thousands group or decimals. A repeated separator, as in "1.234.567", can only group
    // thousands. "0,500" has only a lone 0 before its separator, and "1234.567" has four ungrouped
    // digits before it, so those point to one side.
    const struct {
        const char* cell;
        SeparatorEvidence evidence;
    } cases[] = {
        {"1.234,56", SeparatorEvidence::Comma},  {"1,234.56", SeparatorEvidence::FullStop},
        {"-10,70", SeparatorEvidence::Comma},    {"-10.7", SeparatorEvidence::FullStop},
        {"1.234.567", SeparatorEvidence::Comma}, {"1,234,567", SeparatorEvidence::FullStop},
        {"0,500", SeparatorEvidence::Comma},     {"1234.567", SeparatorEvidence::FullStop},
        {"1,234", SeparatorEvidence::None},      {"1.234", SeparatorEvidence::None},
        {"12", SeparatorEvidence::None},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.cell);
        EXPECT_EQ(decimal_separator_evidence(QString::fromUtf8(c.cell)), c.evidence);
    }
}
