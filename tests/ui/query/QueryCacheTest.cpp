/*
 * Checks QueryClient's cache rules against hand-completed reads on a manual clock: how keys
 * compare and match by prefix, how long results stay fresh, when invalidation rereads or only
 * marks an entry stale, how failed reads are retried, when unused entries are dropped, and which
 * writes invalidate which keys. Each test builds its own ManualTimeSource and QueryClient, and
 * FakeReads shares that time source, so each read's start is logged on the same clock the client's
 * timers run on. Reads stay pending until the test calls succeed or fail. Each of these completes
 * the oldest pending read and pumps the event loop, so the client's continuations have run before
 * the next assertion.
 */
#include "storage/Error.h"
#include "ui/query/InvalidationGraph.h"
#include "ui/query/QueryClient.h"

#include <QPromise>
#include <QtTest>

#include "support/UiTestMain.h"

using namespace zelvo;

namespace {

// Filter with three text members. columns() gives filterKey each member under a JSON name, and the
// key test checks those names against hand-built objects.
struct TaskFilter {
    QString companyId;
    QString productId;
    QString status;
    static constexpr auto columns()
    {
        return std::tuple{column("companyId", &TaskFilter::companyId), column("productId", &TaskFilter::productId),
                          column("status", &TaskFilter::status)};
    }
};

// A fetcher whose reads the test completes by hand, recording when each read started.
class FakeReads {
public:
    // Holds a reference, so the time source must outlive this object; every fetcher it hands out
    // reads nowMs() from it.
    explicit FakeReads(ManualTimeSource& time)
        : m_time(time)
    {}

    QueryClient::Fetcher fetcher()
    {
        // The returned function captures this, so a FakeReads must live as long as any client that
        // may still call its fetcher. Each call logs the start time and parks an unfinished
        // promise at the back of m_pending, whose future stays unfinished until succeed or fail.
        return [this] {
            m_startedAt.append(m_time.nowMs());
            auto promise = std::make_shared<QPromise<std::any>>();
            promise->start();
            m_pending.append(promise);
            return promise->future();
        };
    }

    void succeed(const QString& value)
    {
        // Takes the oldest pending read, so reads are answered in the order they started.
        auto promise = m_pending.takeFirst();
        promise->addResult(std::any(value));
        promise->finish();
        // Results reach the client through the event loop; settling here lets the test check the
        // outcome right after this call.
        settle();
    }

    void fail(const QString& message)
    {
        auto promise = m_pending.takeFirst();
        // Fails the read with a DatabaseError carrying the message, which the retry test reads
        // back through errorMessage().
        promise->setException(std::make_exception_ptr(DatabaseError(message)));
        promise->finish();
        settle();
    }

    // Runs queued events for at most 50 ms, enough for continuations that completing a promise has
    // already queued.
    static void settle() { QCoreApplication::processEvents(QEventLoop::AllEvents, 50); }

    int started() const { return static_cast<int>(m_startedAt.size()); }
    QList<qint64> startedAt() const { return m_startedAt; }
    int pending() const { return static_cast<int>(m_pending.size()); }

private:
    ManualTimeSource& m_time;
    QList<qint64> m_startedAt;
    QList<std::shared_ptr<QPromise<std::any>>> m_pending;
};

// The pointer form of any_cast yields null when the data is empty or holds another type, and that
// case shows as "(none)".
QString text(const QueryObserver& observer)
{
    const QString* value = std::any_cast<QString>(&observer.data());
    return value ? *value : QStringLiteral("(none)");
}

} // namespace

class QueryCacheTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void keysCompareFilterObjectsByTheirMembersWithAValue();
    void prefixInvalidationMatchesWholeElements();
    void freshResultsAreServedWithoutReadingAgain();
    void invalidationRereadsWhatIsOnDisplayAndMarksTheRestStale();
    void failedReadsAreRetriedAfterOneTwoAndFourSeconds();
    void retriesWaitWhileTheWindowIsInactive();
    void unusedResultsAreDroppedAfterFiveMinutes();
    void disabledReadsNeverRunAndYieldNoData();
    void aReadDoneBeforeItIsWatchedArrivesFromTheEventLoop();
    void onlySuccessfulWritesInvalidate();
    void invalidationTableNamesTheDocumentedKeys();
};

void QueryCacheTest::keysCompareFilterObjectsByTheirMembersWithAValue()
{
    // A filter whose members are all null gives the same key as an empty object, because members
    // without a value are left out.
    const QueryKey unset{QStringLiteral("tasks"), filterKey(TaskFilter{})};
    const QueryKey empty{QStringLiteral("tasks"), QJsonObject{}};
    QCOMPARE(unset, empty);

    TaskFilter productThenStatus;
    productThenStatus.productId = QStringLiteral("p1");
    productThenStatus.status = QStringLiteral("done");
    const QueryKey a{QStringLiteral("tasks"), filterKey(productThenStatus)};
    // Members are matched by name, not by order, and equal keys must also hash alike to reach the
    // same cache entry.
    const QueryKey b{QStringLiteral("tasks"), QJsonObject{{QStringLiteral("status"), QStringLiteral("done")},
                                                          {QStringLiteral("productId"), QStringLiteral("p1")}}};
    QCOMPARE(a, b);
    QCOMPARE(qHash(a), qHash(b));

    TaskFilter emptyText;
    emptyText.companyId = QStringLiteral("");
    const QueryKey withEmpty{QStringLiteral("tasks"), filterKey(emptyText)};
    QVERIFY(!(withEmpty == unset)); // an empty-text member makes a key of its own
    // The serialised form keeps the empty companyId and leaves out the two null members.
    QCOMPARE(withEmpty.toString(), QStringLiteral("[\"tasks\",{\"companyId\":\"\"}]"));

    // idOrAll maps a null id to "all", so a missing id and the list of all products share one key.
    QCOMPARE((QueryKey{QStringLiteral("products"), idOrAll(QString())}),
             (QueryKey{QStringLiteral("products"), QStringLiteral("all")}));
    // A boolean element is part of the key as well, so false and true make two separate entries.
    QVERIFY(!(QueryKey{QStringLiteral("accounts"), QStringLiteral("c1"), false} ==
              QueryKey{QStringLiteral("accounts"), QStringLiteral("c1"), true}));
}

// Prefixes match whole elements: "product" and "products-x" are different first elements rather
// than text prefixes, and a longer key is not a prefix of a shorter one.
void QueryCacheTest::prefixInvalidationMatchesWholeElements()
{
    const QueryKey products{QStringLiteral("products")};
    QVERIFY((QueryKey{QStringLiteral("products"), QStringLiteral("all")}).startsWith(products));
    QVERIFY((QueryKey{QStringLiteral("products"), QStringLiteral("c1")}).startsWith(products));
    QVERIFY(
        (QueryKey{QStringLiteral("products"), QStringLiteral("detail"), QStringLiteral("p1")}).startsWith(products));
    QVERIFY(!(QueryKey{QStringLiteral("product")}).startsWith(products));
    QVERIFY(!(QueryKey{QStringLiteral("products-x")}).startsWith(products));
    QVERIFY(!products.startsWith(QueryKey{QStringLiteral("products"), QStringLiteral("all")}));
}

void QueryCacheTest::freshResultsAreServedWithoutReadingAgain()
{
    ManualTimeSource time;
    QueryClient client(time);
    FakeReads reads(time);
    const QueryKey key{QStringLiteral("companies")};

    // The first observer of an empty entry starts the read and reports loading until it settles.
    auto first = client.observe(key, reads.fetcher());
    QVERIFY(first->isLoading());
    reads.succeed(QStringLiteral("v1"));
    QCOMPARE(text(*first), QStringLiteral("v1"));
    // Releasing the observer keeps the result in the cache, where the next observers find it.
    first.reset();

    // Companies stay fresh for 15 s: at 14 999 ms v1 is served with no second read, and at exactly
    // 15 000 ms the entry is stale, so observing it starts read 2.
    time.advance(14999);
    auto second = client.observe(key, reads.fetcher());
    QCOMPARE(text(*second), QStringLiteral("v1"));
    QCOMPARE(reads.started(), 1);
    second.reset();

    time.advance(1);
    auto third = client.observe(key, reads.fetcher());
    QCOMPARE(reads.started(), 2);                 // stale: read again...
    QCOMPARE(text(*third), QStringLiteral("v1")); // ...while the cached result is shown
    // Since data is already present, the background reread does not count as loading.
    QVERIFY(!third->isLoading());
    reads.succeed(QStringLiteral("v2"));
    QCOMPARE(text(*third), QStringLiteral("v2"));

    // Exchange rates stay fresh for an hour (while a screen keeps them from being dropped).
    const QueryKey rate{QStringLiteral("exchange-rate"), QStringLiteral("EUR"), QStringLiteral("USD")};
    // rateUser keeps the entry from being dropped during the hour. At 3 599 999 ms the started
    // count stays at 3, the third being this rate read.
    auto rateUser = client.observe(rate, reads.fetcher());
    reads.succeed(QStringLiteral("1.1"));
    time.advance(3599999);
    auto rateAgain = client.observe(rate, reads.fetcher());
    QCOMPARE(reads.started(), 3);
    QCOMPARE(text(*rateAgain), QStringLiteral("1.1"));
}

void QueryCacheTest::invalidationRereadsWhatIsOnDisplayAndMarksTheRestStale()
{
    ManualTimeSource time;
    QueryClient client(time);
    FakeReads shown(time);
    FakeReads hidden(time);
    FakeReads other(time);
    const QueryKey allProducts{QStringLiteral("products"), QStringLiteral("all")};
    const QueryKey detail{QStringLiteral("products"), QStringLiteral("detail"), QStringLiteral("p1")};
    const QueryKey companies{QStringLiteral("companies")};

    // Three entries are set up: the product list with a live observer, a product detail whose
    // observer is released, and companies, which lies outside the products prefix.
    auto onDisplay = client.observe(allProducts, shown.fetcher());
    shown.succeed(QStringLiteral("list"));
    auto leftScreen = client.observe(detail, hidden.fetcher());
    hidden.succeed(QStringLiteral("detail"));
    leftScreen.reset();
    auto unrelated = client.observe(companies, other.fetcher());
    other.succeed(QStringLiteral("companies"));

    // The bare products prefix reaches both the list and the detail key but not companies.
    client.invalidate(QueryKey{QStringLiteral("products")});
    QCOMPARE(shown.started(), 2);  // on display: read again at once
    QCOMPARE(hidden.started(), 1); // not on display: only marked stale
    QCOMPARE(other.started(), 1);
    QVERIFY(!client.isFresh(detail));
    QVERIFY(client.isFresh(companies));
    shown.succeed(QStringLiteral("list 2"));
    QCOMPARE(text(*onDisplay), QStringLiteral("list 2"));

    auto back = client.observe(detail, hidden.fetcher()); // stale: read when next used
    QCOMPARE(hidden.started(), 2);

    // An invalidation during a read reads once more after it, so a write that landed meanwhile is seen.
    client.invalidate(QueryKey{QStringLiteral("products")});
    // The first call started read 3, and this one arrives while that read runs. It starts no
    // parallel read but queues one more, so the count is 3 now and becomes 4 only once read 3
    // succeeds.
    client.invalidate(QueryKey{QStringLiteral("products")});
    QCOMPARE(shown.started(), 3);
    shown.succeed(QStringLiteral("before the write"));
    QCOMPARE(shown.started(), 4);
    shown.succeed(QStringLiteral("after the write"));
    QCOMPARE(text(*onDisplay), QStringLiteral("after the write"));

    // One write naming a key twice (under two of its prefixes) reads it once.
    client.invalidate(QList<QueryKey>{QueryKey{QStringLiteral("products")}, allProducts});
    // Both keys cover the list entry, yet it is reread once. After that read succeeds no follow-up
    // is queued and nothing is left pending.
    QCOMPARE(shown.started(), 5);
    shown.succeed(QStringLiteral("once"));
    QCOMPARE(shown.started(), 5);
    QCOMPARE(shown.pending(), 0);
}

void QueryCacheTest::failedReadsAreRetriedAfterOneTwoAndFourSeconds()
{
    // The delay doubles from 1 s per attempt. Attempt 5 gives 30000 rather than the 32 000 that
    // doubling would reach, so the delay has an upper bound.
    QCOMPARE(QueryClient::retryDelayMs(0), 1000);
    QCOMPARE(QueryClient::retryDelayMs(1), 2000);
    QCOMPARE(QueryClient::retryDelayMs(2), 4000);
    QCOMPARE(QueryClient::retryDelayMs(5), 30000);

    ManualTimeSource time;
    QueryClient client(time);
    FakeReads reads(time);
    const QueryKey key{QStringLiteral("tags")};
    auto observer = client.observe(key, reads.fetcher());
    reads.succeed(QStringLiteral("kept"));
    time.advance(20000);
    // Starts the read at 20000 while the observer still shows "kept".
    client.invalidate(key);
    // Each pass fails the running read at the current time, then advances 10 s past the next retry
    // deadline. Failing at 20000 plus 1 s gives 21000, at 30000 plus 2 s gives 32000, and at 40000
    // plus 4 s gives 44000. The fourth failure, at 50000, schedules nothing.
    for (int attempt = 0; attempt < 4; ++attempt) {
        reads.fail(QStringLiteral("database is locked"));
        time.advance(10000);
    }
    // Each failure is followed by the next wait: 1 s, then 2 s, then 4 s, then no more reads.
    QCOMPARE(reads.startedAt(), (QList<qint64>{0, 20000, 21000, 32000, 44000}));
    QCOMPARE(reads.pending(), 0);
    QCOMPARE(observer->errorMessage(), QStringLiteral("database is locked"));
    QCOMPARE(text(*observer), QStringLiteral("kept")); // a failed read keeps the previous result
}

void QueryCacheTest::retriesWaitWhileTheWindowIsInactive()
{
    ManualTimeSource time;
    QueryClient client(time);
    bool active = false;
    // While this check returns false, a failed read's retry is held back, so a whole minute passes
    // with only the first read started.
    client.setActiveCheck([&] { return active; });
    FakeReads reads(time);
    auto observer = client.observe(QueryKey{QStringLiteral("tags")}, reads.fetcher());
    reads.fail(QStringLiteral("boom"));
    time.advance(60000);
    QCOMPARE(reads.started(), 1);
    active = true;
    // Once the check returns true, this starts the held retry at once, with no further time
    // passing.
    client.resumePausedRetries();
    QCOMPARE(reads.started(), 2);
    reads.succeed(QStringLiteral("ok"));
    QCOMPARE(text(*observer), QStringLiteral("ok"));
}

void QueryCacheTest::unusedResultsAreDroppedAfterFiveMinutes()
{
    ManualTimeSource time;
    QueryClient client(time);
    FakeReads reads(time);
    const QueryKey key{QStringLiteral("channels")};
    auto observer = client.observe(key, reads.fetcher());
    reads.succeed(QStringLiteral("x"));
    observer.reset();
    // Entries without observers are dropped 300 000 ms after their last release, so at 299 999 ms
    // the entry is still there.
    time.advance(299999);
    QVERIFY(client.contains(key));
    auto again = client.observe(key, reads.fetcher()); // used again: the clock for dropping restarts on release
    reads.succeed(QStringLiteral("y"));
    // Ten minutes with an observer do not drop the entry; the 300 000 ms count starts at the
    // release on the next line.
    time.advance(600000);
    QVERIFY(client.contains(key));
    again.reset();
    time.advance(300000);
    QVERIFY(!client.contains(key));
    // Dropping the entry leaves no timer behind in the time source.
    QCOMPARE(time.pendingTimers(), 0);
}

void QueryCacheTest::disabledReadsNeverRunAndYieldNoData()
{
    ManualTimeSource time;
    QueryClient client(time);
    FakeReads reads(time);
    // The third argument disables the read. Neither observing, a matching prefix invalidation nor
    // 100 s of time starts it, and the observer reports neither data nor loading.
    auto observer = client.observe(QueryKey{QStringLiteral("companies"), QString()}, reads.fetcher(), false);
    client.invalidate(QueryKey{QStringLiteral("companies")});
    time.advance(100000);
    QCOMPARE(reads.started(), 0);
    QVERIFY(!observer->hasData());
    QVERIFY(!observer->isLoading());
}

// A fetcher whose future is already finished (a fast executor, a busy window thread) must not replace the data
// inside invalidate(): a screen that invalidates while it holds the current result would be left with a dangling
// pointer and its changed() handler re-entered.
void QueryCacheTest::aReadDoneBeforeItIsWatchedArrivesFromTheEventLoop()
{
    ManualTimeSource time;
    QueryClient client(time);
    int reads = 0;
    const QueryKey key{QStringLiteral("companies")};
    auto observer = client.observe(
        key, [&reads] { return QtFuture::makeReadyFuture(std::any(QStringLiteral("read %1").arg(++reads))); });
    int changes = 0;
    connect(observer.get(), &QueryObserver::changed, this, [&changes] { ++changes; });
    QTRY_COMPARE(text(*observer), QStringLiteral("read 1"));

    const QString* held = std::any_cast<QString>(&observer->data());
    const int before = changes;
    // invalidate calls the fetcher at once, which is why reads is 2, but the ready result is not
    // applied inside the call. No changed signal fires, and the pointer taken before still points
    // at read 1's string.
    client.invalidate(key);
    QCOMPARE(reads, 2);
    QCOMPARE(changes, before);
    QCOMPARE(std::any_cast<QString>(&observer->data()), held);
    QCOMPARE(*held, QStringLiteral("read 1"));
    // The event loop then delivers read 2, and changed fires exactly once.
    QTRY_COMPARE(text(*observer), QStringLiteral("read 2"));
    QCOMPARE(changes, before + 1);
}

void QueryCacheTest::onlySuccessfulWritesInvalidate()
{
    ManualTimeSource time;
    QueryClient client(time);
    FakeReads reads(time);
    auto tasks = client.observe(QueryKey{QStringLiteral("tasks"), QJsonObject{}}, reads.fetcher());
    reads.succeed(QStringLiteral("before"));

    // A write whose future fails hands back a future that throws DatabaseError and invalidates
    // nothing, so the tasks entry is not read again.
    auto failed = client.afterWrite(
        QtFuture::makeExceptionalFuture<int>(std::make_exception_ptr(DatabaseError(QStringLiteral("NOT NULL")))),
        invalidatedKeys(Write::CreateTask));
    FakeReads::settle();
    QVERIFY(failed.isFinished());
    QVERIFY_THROWS_EXCEPTION(DatabaseError, failed.result());
    QCOMPARE(reads.started(), 1);

    // A successful write's result passes through unchanged (7), and CreateTask's keys are then
    // invalidated, which rereads the observed tasks entry.
    auto done = client.afterWrite(QtFuture::makeReadyFuture(7), invalidatedKeys(Write::CreateTask));
    FakeReads::settle();
    QCOMPARE(done.result(), 7);
    QCOMPARE(reads.started(), 2);
}

void QueryCacheTest::invalidationTableNamesTheDocumentedKeys()
{
    // Joins one write's serialised keys with spaces; the id defaults to a null string.
    const auto keysText = [](Write write, const QString& id = {}) {
        QStringList keys;
        for (const QueryKey& key : invalidatedKeys(write, id))
            keys.append(key.toString());
        return keys.join(u' ');
    };
    QCOMPARE(keysText(Write::UpdateCompany, QStringLiteral("c1")),
             QStringLiteral("[\"companies\"] [\"products\"] [\"companies\",\"c1\"]"));
    QCOMPARE(keysText(Write::SetTaskTags, QStringLiteral("t1")), QStringLiteral("[\"task-tags\",\"t1\"] [\"tasks\"]"));
    QCOMPARE(keysText(Write::UpdateProduct, QStringLiteral("p1")),
             QStringLiteral("[\"products\"] [\"products\",\"detail\",\"p1\"]"));
    // Budgets and the lists of an account's rows follow the writes that change them, beyond the documented keys.
    QCOMPARE(keysText(Write::CreateTransaction), QStringLiteral("[\"transactions\"] [\"accounts\"] [\"budgets\"]"));
    QCOMPARE(keysText(Write::GenerateDueTransactions),
             QStringLiteral("[\"transactions\"] [\"accounts\"] [\"budgets\"] [\"recurring-templates\"]"));
    QCOMPARE(keysText(Write::DeleteAccount),
             QStringLiteral("[\"accounts\"] [\"transactions\"] [\"budgets\"] [\"recurring-templates\"]"));
    // An empty text means StoreRate invalidates no key.
    QCOMPARE(keysText(Write::StoreRate), QString());
    // Applying rules fills categories, tags and links of stored rows; a rule's own writes touch only the rules.
    QCOMPARE(keysText(Write::ApplyCategorizationRules),
             QStringLiteral("[\"transactions\"] [\"transaction-tags\"] [\"budgets\"]"));
    QCOMPARE(keysText(Write::ReorderCategorizationRules), QStringLiteral("[\"categorization-rules\"]"));
    QCOMPARE(keysText(Write::SetTransactionCategory), QStringLiteral("[\"transactions\"] [\"budgets\"]"));
    QCOMPARE(writeName(Write::DeleteToolCategory), QStringLiteral("delete_tool_category"));
    // Every write has a row, and only the three names the table leaves out are never invalidated.
    for (Write write : allWrites()) {
        // The id "id" is passed so that keys embedding an id are built; only the first element,
        // the kind, is checked against the three kinds left out of the table.
        for (const QueryKey& key : invalidatedKeys(write, QStringLiteral("id"))) {
            const QString kind = key.parts().at(0).toString();
            QVERIFY2(kind != u"channels" && kind != u"search" && kind != u"exchange-rate", qPrintable(kind));
        }
    }
    // Pins the number of writes, so adding a write fails here until this count is updated.
    QCOMPARE(allWrites().size(), 48);
}

ZELVO_UI_TEST(QueryCacheTest)
#include "QueryCacheTest.moc"
