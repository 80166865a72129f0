#include "QStringPrinter.h"

#include "finance/csv/ImportAmount.h"

#include <QList>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace zelvo;

namespace {

constexpr double notANumber = std::numeric_limits<double>::quiet_NaN();

struct AmountCase {
    QString cell;
    double amount;
};

} // namespace

TEST(ImportAmount, KeepsDigitsPointAndMinusAndReadsTheRest)
{
    const QList<AmountCase> cases = {
        {"-1,234.56", -1234.56},
        {"(12.00)", 12},
        {"1.234,56", 1.23456},
        {"$12.50", 12.5},
        {"USD -42", -42},
        {QString::fromUtf8("\u20ac 1\u00a0234,00"), 123400},
        {"  7  ", 7},
        {"-.5", -0.5},
        {".5", 0.5},
        {"5.", 5},
        {"007", 7},
        {"1e5", 15},
        // Only the hyphen-minus is a minus sign.
        {QString::fromUtf8("\u22125"), 5},
        {"", 0},
        {"   ", 0},
        {"abc", 0},
        {"0.00", 0},
        {"-0", 0},
        {"1.2.3", notANumber},
        {"5-", notANumber},
        {"12-34", notANumber},
        {"--5", notANumber},
        {"-", notANumber},
        {".", notANumber},
        {"-.", notANumber},
        {"1..2", notANumber},
        // Too large for a double: not a usable amount. Too small to tell from zero: zero.
        {"1" + QString(400, u'0'), notANumber},
        {"-1" + QString(400, u'0') + ".5", notANumber},
        {"0." + QString(400, u'0') + "1", 0},
        {"1" + QString(300, u'0'), 1e300},
    };
    for (const AmountCase& c : cases) {
        SCOPED_TRACE(c.cell.left(40).toStdString());
        const double amount = read_import_amount(c.cell);
        if (std::isnan(c.amount))
            EXPECT_TRUE(std::isnan(amount)) << amount;
        else
            EXPECT_DOUBLE_EQ(amount, c.amount);
    }
}
