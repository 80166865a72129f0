#include "ui/query/InvalidationGraph.h"
#include "ui/query/QueryKeys.h"

#include <QSet>
#include <QtTest>

#include "support/UiTestMain.h"

using namespace zelvo;

namespace {

// The kinds (first key elements) that some write of the invalidation table refreshes.
QSet<QString> invalidatedKinds()
{
    QSet<QString> kinds;
    for (Write write : allWrites()) {
        for (const QueryKey& key : invalidatedKeys(write, QStringLiteral("id")))
            kinds.insert(key.parts().at(0).toString());
    }
    return kinds;
}

QSet<QString> textSet(const auto& names)
{
    QSet<QString> set;
    for (const char* name : names)
        set.insert(QString::fromLatin1(name));
    return set;
}

} // namespace

// A screen whose read no write invalidates would show stale data after every change until its freshness runs
// out; these tests make adding a read kind without its row in the table fail.
class InvalidationCoverageTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void everyReadKindIsInvalidatedBySomeWrite_data();
    void everyReadKindIsInvalidatedBySomeWrite();
    void theTableNamesOnlyKnownKinds();
};

void InvalidationCoverageTest::everyReadKindIsInvalidatedBySomeWrite_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("invalidated");
    const QSet<QString> never = textSet(keys::neverInvalidatedKinds);
    for (const char* kind : keys::allKinds)
        QTest::newRow(kind) << QString::fromLatin1(kind) << !never.contains(QString::fromLatin1(kind));
}

void InvalidationCoverageTest::everyReadKindIsInvalidatedBySomeWrite()
{
    QFETCH(QString, kind);
    QFETCH(bool, invalidated);
    QCOMPARE(invalidatedKinds().contains(kind), invalidated);
}

void InvalidationCoverageTest::theTableNamesOnlyKnownKinds()
{
    const QSet<QString> known = textSet(keys::allKinds);
    for (const QString& kind : invalidatedKinds())
        QVERIFY2(known.contains(kind), qPrintable(kind));
    for (const QString& kind : textSet(keys::neverInvalidatedKinds))
        QVERIFY2(known.contains(kind), qPrintable(kind));
}

ZELVO_UI_TEST(InvalidationCoverageTest)
#include "InvalidationCoverageTest.moc"
