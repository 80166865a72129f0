/*
 * Checks how header names are normalised and matched against keyword lists to pick a column. It
 * also checks how direction marks in a cell read as money out, money in or neither, and how the
 * program's own export header and fallback column labels are recognised.
 */
#include "QStringPrinter.h"

#include "finance/csv/ImportMapping.h"

#include <gtest/gtest.h>

using namespace zelvo;

TEST(ImportMapping, HeaderNamesMatchAsWholeWordsAnExactNameFirst)
{
    // Keywords are in order of preference: a header matching an earlier one beats a header
    // matching a later one.
    const QStringList amount = {"amount", "betrag", "value"};
    // Normalising drops case, accents and symbols such as "(€)", and turns separators such as "/"
    // into a single space.
    EXPECT_EQ(normalised_header(u"Betrag (€)"), "betrag");
    EXPECT_EQ(normalised_header(u"  Date opération "), "date operation");
    EXPECT_EQ(normalised_header(u"Kwota/Zł"), "kwota zl");
    // "Value Date" contains "value" but "Amount (EUR)" names the amount better: an earlier keyword.
    EXPECT_EQ(find_column({"Value Date", "Description", "Amount (EUR)"}, amount), 2);
    // An exact name beats a longer one holding the same word.
    EXPECT_EQ(find_column({"Amount Refunded", "Amount"}, amount), 1);
    // Inside another word a keyword matches nothing.
    EXPECT_EQ(find_column({"Bankname Auftragskonto", "Gesamtbetrag"}, {"name", "betrag"}), std::nullopt);
    EXPECT_EQ(header_match_score(u"", amount), 0);
    // An exact header name scores above a longer one holding the same keyword.
    EXPECT_GT(header_match_score(u"Amount", amount), header_match_score(u"Amount (EUR)", amount));
}

TEST(ImportMapping, DirectionMarksAndTheOwnExportHeader)
{
    const struct {
        const char* cell;
        int direction;
    } cases[] = {
        {"D", -1},       {"DR", -1},    {"Debit", -1},   {"Af", -1},    {"S", -1},           {"Soll", -1}, {"out", -1},
        {"expense", -1}, {"C", 1},      {"cr", 1},       {"Credit", 1}, {"Bij", 1},          {"H", 1},     {"Haben", 1},
        {"In", 1},       {"income", 1}, {"transfer", 0}, {"", 0},       {"Card payment", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.cell);
        // -1 marks money out, 1 money in, and 0 a cell that is neither, an empty one included.
        EXPECT_EQ(direction_of(QString::fromUtf8(c.cell)), c.direction);
    }
    EXPECT_TRUE(is_own_export_header({"Date", "Type", "Account", "Category", "Payee", "Amount", "Currency", "Notes"}));
    // Without the Notes column the header is not taken for the program's own export.
    EXPECT_FALSE(is_own_export_header({"Date", "Type", "Account", "Category", "Payee", "Amount", "Currency"}));
    // An empty header falls back to a one-based label, so index 2 becomes "Column 3"; other
    // headers are trimmed.
    EXPECT_EQ(import_column_label("", 2), "Column 3");
    EXPECT_EQ(import_column_label(" Betrag ", 0), "Betrag");
}
