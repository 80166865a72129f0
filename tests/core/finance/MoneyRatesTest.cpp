/*
 * Checks money and number formatting, the currency list, conversion with a rate map, and the rate
 * lookup that asks an exchange-rate service, stores fresh rates in exchange_rates and falls back
 * to a stored rate. The lookup tests pass a FakeService's fetcher in place of the real service, so
 * each test decides what the service answers or throws and can check which currency pairs were
 * asked. The Rates fixture counts stored rows to show what was written.
 */
#include "FinanceFixture.h"

#include "finance/Money.h"
#include "finance/Rates.h"
#include "storage/Error.h"

#include <cmath>
#include <limits>

using namespace zelvo;

namespace {

// A stand-in for the exchange-rate service that records what it was asked.
struct FakeService {
    explicit FakeService(std::function<double(const QString&, const QString&)> answer)
        : answer(std::move(answer))
    {}

    std::function<double(const QString&, const QString&)> answer;
    QStringList asked;

    // The fetcher captures this, so the service must outlive every call made through it. It
    // records "base>target" before answering, so a request that throws is still counted, and
    // answer can be swapped between calls.
    RateFetcher fetcher()
    {
        return [this](const QString& base, const QString& target) {
            asked.append(base + u'>' + target);
            return answer(base, target);
        };
    }
};

class Rates : public test::FinanceFixture {
protected:
    // Yields -1 if the count query returns no value.
    qint64 storedRows() { return c.selectValue<qint64>("SELECT count(*) FROM exchange_rates").value_or(-1); }
};

} // namespace

TEST(FormatMoney, EnUsCurrencyFormat)
{
    // A no-break space separates the amount from a currency code that is used as the symbol.
    const QString nbsp(QChar(0x00a0));
    // Halves round away from zero, even 2.675, which is stored slightly below 2.675 in binary.
    // JPY, KRW and ISK show no decimals, codes match regardless of case, and CHF, ISK and unknown
    // three-letter codes such as XYZ use the code itself as the symbol. Codes that are not three
    // letters fall back to the plain number format followed by a space and the code. Amounts that
    // round to zero lose their minus sign.
    const struct {
        double amount;
        const char* code;
        QString expected;
    } cases[] = {
        {1234.5, "USD", QStringLiteral("$1,234.50")},
        {-5, "EUR", QStringLiteral("-€5.00")},
        {1234.567, "JPY", QStringLiteral("¥1,235")},
        {-1234.5, "KRW", QStringLiteral("-₩1,235")},
        {99.5, "ISK", QStringLiteral("ISK") + nbsp + QStringLiteral("100")},
        {0.125, "USD", QStringLiteral("$0.13")},
        {-0.125, "USD", QStringLiteral("-$0.13")},
        {2.675, "GBP", QStringLiteral("£2.68")},
        {1000000, "INR", QStringLiteral("₹1,000,000.00")},
        {12, "CHF", QStringLiteral("CHF") + nbsp + QStringLiteral("12.00")},
        {12, "CAD", QStringLiteral("CA$12.00")},
        {12, "usd", QStringLiteral("$12.00")},
        {1234.5, "XYZ", QStringLiteral("XYZ") + nbsp + QStringLiteral("1,234.50")},
        {-0.001, "USD", QStringLiteral("$0.00")},
        {-0.0, "EUR", QStringLiteral("€0.00")},
        {1234.5, "EURO", QStringLiteral("1,234.5 EURO")},
        {-1234.567, "US", QStringLiteral("-1,234.57 US")},
        {5, "", QStringLiteral("5 ")},
        {5, "U$D", QStringLiteral("5 U$D")},
        {5, "ÉUR", QStringLiteral("5 ÉUR")},
    };
    for (const auto& m : cases)
        EXPECT_EQ(format_money(m.amount, QString::fromUtf8(m.code)).toStdString(), m.expected.toStdString())
            << m.amount << " " << m.code;
}

TEST(FormatNumber, EnUsGroupingWithAtMostTwoDecimals)
{
    // Up to two decimals are shown, with trailing zeros dropped and halves rounded away from zero;
    // -0.001 rounds to 0 with no sign.
    const struct {
        double value;
        const char* expected;
    } cases[] = {
        {1234.5, "1,234.5"}, {1234.567, "1,234.57"}, {0, "0"},      {-1234.5, "-1,234.5"}, {0.125, "0.13"},
        {-0.125, "-0.13"},   {1e7, "10,000,000"},    {-0.001, "0"},
    };
    for (const auto& n : cases)
        EXPECT_EQ(format_number(n.value), QLatin1String(n.expected)) << n.value;
}

TEST(Currencies, ThirtyOneCodesUsdFirst)
{
    const QStringList& codes = currencyCodes();
    ASSERT_EQ(codes.size(), 31);
    EXPECT_EQ(codes.first(), QStringLiteral("USD"));
    EXPECT_EQ(codes.last(), QStringLiteral("IDR"));
    EXPECT_EQ(codes.indexOf(QStringLiteral("ISK")), 25);
    EXPECT_EQ(defaultCurrency, QStringLiteral("USD"));
    // Duplicates are removed, keeping the order of first appearance.
    EXPECT_EQ(distinctCurrencies({"EUR", "USD", "EUR", "GBP", "USD"}), (QStringList{"EUR", "USD", "GBP"}));
}

TEST(Conversion, SameCurrencyUnchangedOtherwiseTimesRateAndAMissingRateIsOne)
{
    // Rates map a source currency to the target: GBP 100 × 1.25 = 125 and −8 × 1.25 = −10. CHF has
    // no entry and passes through at rate 1. USD stays 100 despite the map's 3.0, because
    // same-currency amounts are not converted.
    const RateMap rates{{QStringLiteral("GBP"), 1.25}, {QStringLiteral("USD"), 3.0}};
    const struct {
        double amount;
        const char* currency;
        double expected;
    } cases[] = {{100, "USD", 100}, {100, "GBP", 125}, {100, "CHF", 100}, {-8, "GBP", -10}};
    for (const auto& v : cases)
        EXPECT_DOUBLE_EQ(convertAmount(v.amount, QString::fromLatin1(v.currency), QStringLiteral("USD"), rates),
                         v.expected)
            << v.currency;
}

TEST_F(Rates, EqualCodesGiveOneWithoutTheServiceOrTheTable)
{
    // The fetcher throws if asked, so any call to it would fail the test.
    FakeService service{[](const QString&, const QString&) -> double { throw CommandError(QStringLiteral("down")); }};
    EXPECT_EQ(get_rate(c, QStringLiteral("EUR"), QStringLiteral("EUR"), service.fetcher()), 1.0);
    EXPECT_TRUE(service.asked.isEmpty());
    EXPECT_EQ(storedRows(), 0);
}

TEST_F(Rates, AFreshRateIsStoredAndReplacesTheOldOne)
{
    FakeService service{[](const QString&, const QString&) { return 0.92; }};
    EXPECT_EQ(get_rate(c, QStringLiteral("USD"), QStringLiteral("EUR"), service.fetcher()), 0.92);
    EXPECT_EQ(service.asked, QStringList{QStringLiteral("USD>EUR")});
    auto stored = get_cached_rate(c, QStringLiteral("USD"), QStringLiteral("EUR"));
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->rate, 0.92);
    // fetchedAt is the fixed clock's time in UTC, with milliseconds.
    EXPECT_EQ(stored->fetchedAt, QStringLiteral("2025-05-15T12:00:00.000Z"));

    // One hour later a new fetch replaces the row instead of adding one, and the reverse pair
    // EUR>USD is still absent, so pairs are directional.
    clock.advanceMs(3600000);
    service.answer = [](const QString&, const QString&) { return 0.95; };
    EXPECT_EQ(get_rate(c, QStringLiteral("USD"), QStringLiteral("EUR"), service.fetcher()), 0.95);
    stored = get_cached_rate(c, QStringLiteral("USD"), QStringLiteral("EUR"));
    EXPECT_EQ(stored->rate, 0.95);
    EXPECT_EQ(stored->fetchedAt, QStringLiteral("2025-05-15T13:00:00.000Z"));
    EXPECT_EQ(storedRows(), 1);
    EXPECT_FALSE(get_cached_rate(c, QStringLiteral("EUR"), QStringLiteral("USD")));
}

TEST_F(Rates, WhenTheServiceFailsTheStoredRateIsUsedHoweverOld)
{
    // The rate is stored under a clock set months earlier, then the clock is put back, showing
    // that age does not stop the rate's use.
    clock.set(QDateTime(QDate(2024, 11, 1), QTime(8, 0), Qt::UTC));
    store_rate(c, QStringLiteral("GBP"), QStringLiteral("USD"), 1.25);
    clock.set(QDateTime(QDate(2025, 5, 15), QTime(12, 0), Qt::UTC));

    FakeService down{[](const QString&, const QString&) -> double {
        throw CommandError(QStringLiteral("request failed: Connection refused"));
    }};
    EXPECT_EQ(get_rate(c, QStringLiteral("GBP"), QStringLiteral("USD"), down.fetcher()), 1.25);
    try {
        get_rate(c, QStringLiteral("JPY"), QStringLiteral("USD"), down.fetcher());
        FAIL() << "no stored rate: the service's error should come through";
    } catch (const CommandError& error) {
        EXPECT_EQ(error.message(), QStringLiteral("request failed: Connection refused"));
    }

    // An unusable answer is never stored nor returned.
    FakeService zero{[](const QString&, const QString&) { return 0.0; }};
    EXPECT_EQ(get_rate(c, QStringLiteral("GBP"), QStringLiteral("USD"), zero.fetcher()), 1.25);
    // With nothing stored, the zero answer surfaces as ArgumentError rather than as a service
    // error.
    EXPECT_THROW(get_rate(c, QStringLiteral("CHF"), QStringLiteral("USD"), zero.fetcher()), ArgumentError);
    EXPECT_EQ(storedRows(), 1);
    EXPECT_THROW(store_rate(c, QStringLiteral("CHF"), QStringLiteral("USD"), -2), ArgumentError);
}

TEST_F(Rates, AFailingStoreFallsBackToTheStoredRateElseFails)
{
    store_rate(c, QStringLiteral("GBP"), QStringLiteral("USD"), 1.25);
    // These triggers make every insert and update on exchange_rates abort with "read-only", so the
    // fetch succeeds but storing its result fails.
    c.executeScript(
        "CREATE TRIGGER frozen_update BEFORE UPDATE ON exchange_rates BEGIN SELECT RAISE(ABORT, 'read-only'); END;"
        "CREATE TRIGGER frozen_insert BEFORE INSERT ON exchange_rates BEGIN SELECT RAISE(ABORT, 'read-only'); END;");
    FakeService service{[](const QString&, const QString&) { return 1.3; }};
    // The stored 1.25 is returned, not the freshly fetched 1.3.
    EXPECT_EQ(get_rate(c, QStringLiteral("GBP"), QStringLiteral("USD"), service.fetcher()), 1.25);
    try {
        get_rate(c, QStringLiteral("EUR"), QStringLiteral("USD"), service.fetcher());
        FAIL() << "the store's error should come through";
    } catch (const DatabaseError& error) {
        EXPECT_EQ(error.message(), QStringLiteral("read-only"));
    }
}

TEST_F(Rates, ARateSetHasTheSourcesThatCouldBeLookedUp)
{
    store_rate(c, QStringLiteral("GBP"), QStringLiteral("USD"), 1.25);
    FakeService service{[](const QString& base, const QString&) -> double {
        if (base == u"EUR")
            return 1.1;
        throw CommandError(QStringLiteral("request failed: offline"));
    }};
    // USD is the target, so it gets 1 without a request, and duplicates are asked only once. GBP
    // fails but has a stored rate. CHF fails with nothing stored, so it is listed as missing and
    // the set is not ready.
    const RateSet set = get_rate_set(c, QStringLiteral("USD"), {"EUR", "USD", "GBP", "EUR", "CHF"}, service.fetcher());
    EXPECT_EQ(set.rates, (RateMap{{"EUR", 1.1}, {"USD", 1.0}, {"GBP", 1.25}}));
    EXPECT_FALSE(set.ready);
    EXPECT_EQ(set.missing, QStringList{"CHF"});
    EXPECT_EQ(service.asked, (QStringList{"EUR>USD", "GBP>USD", "CHF>USD"}));
    // An empty source list is ready at once.
    EXPECT_TRUE(get_rate_set(c, QStringLiteral("USD"), {}, service.fetcher()).ready);
}

TEST_F(Rates, OnlyThreeLetterCodesAndUsableRatesAreStored)
{
    const double inf = std::numeric_limits<double>::infinity();
    // Lowercase codes are accepted, the bounds 1e-9 and 1e9 are inclusive, and infinity and NaN
    // fall outside the range; three cases are valid, which the final row count confirms.
    const struct {
        const char* base;
        const char* target;
        double rate;
        const char* error; // nullptr: stored
    } cases[] = {
        {"GBP", "USD", 1.25, nullptr},
        {"gbp", "USD", 1e-9, nullptr},
        {"JPY", "KRW", 1e9, nullptr},
        {"", "USD", 1.0, "base currency must be a three-letter code, not \"\""},
        {"US", "EUR", 1.0, "base currency must be a three-letter code, not \"US\""},
        {"EURO", "USD", 1.0, "base currency must be a three-letter code, not \"EURO\""},
        {"U$D", "USD", 1.0, "base currency must be a three-letter code, not \"U$D\""},
        {"USD", "", 1.0, "target currency must be a three-letter code, not \"\""},
        {"USD", "12 ", 1.0, "target currency must be a three-letter code, not \"12 \""},
        {"USD", "EUR", 0, "rate must be a number from 1e-9 to 1e9, not 0"},
        {"USD", "EUR", -2, "rate must be a number from 1e-9 to 1e9, not -2"},
        {"USD", "EUR", 1e-10, "rate must be a number from 1e-9 to 1e9, not 1e-10"},
        {"USD", "EUR", 2e9, "rate must be a number from 1e-9 to 1e9, not 2e+09"},
        {"USD", "EUR", inf, "rate must be a number from 1e-9 to 1e9, not inf"},
        {"USD", "EUR", std::nan(""), "rate must be a number from 1e-9 to 1e9, not nan"},
    };
    for (const auto& v : cases) {
        const QString base = QString::fromUtf8(v.base);
        const QString target = QString::fromUtf8(v.target);
        // A store that should have failed trips the first EXPECT. A throw for a case meant to be
        // stored is compared against "(stored)", which fails and shows the thrown message.
        try {
            store_rate(c, base, target, v.rate);
            EXPECT_EQ(v.error, nullptr) << v.base << ">" << v.target << " " << v.rate << " was stored";
            EXPECT_EQ(get_cached_rate(c, base, target)->rate, v.rate);
        } catch (const ArgumentError& error) {
            EXPECT_EQ(error.message(), QString::fromUtf8(v.error ? v.error : "(stored)"));
        }
    }
    EXPECT_EQ(storedRows(), 3);
}
