// Fills a data directory with a realistic small business, dated around today: a few companies and products,
// campaigns in every status, dozens of tasks (overdue, due today, upcoming, done), tags and metric entries, and for
// each company accounts, a year of transactions, budgets and recurring items.
// For looking at the screens: zelvo-seed-demo --data-dir DIR [--tasks N]
//
// The data itself comes from DemoData.h, which tests reuse to lay screens out over realistic records.

#include "DemoData.h"
#include "host/AppPaths.h"
#include "storage/Database.h"
#include "storage/Migrations.h"
#include "storage/SqlBridge.h"

#include <QCoreApplication>

#include <cstdio>

using namespace zelvo;

int main(int argc, char* argv[])
{
    QCoreApplication application(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    const qsizetype at = args.indexOf(QStringLiteral("--data-dir"));
    if (at < 0 || at + 1 >= args.size()) {
        std::fputs("usage: zelvo-seed-demo --data-dir DIR\n", stderr);
        return 2;
    }
    AppPaths::setDataDirOverride(args.at(at + 1));
    SqlBridge bridge([] { return AppPaths::dataDir(); });
    const QString handle = QString::fromLatin1(Database::defaultConnectionString);
    bridge.registerMigrations(handle, builtinMigrations());
    const qsizetype countAt = args.indexOf(QStringLiteral("--tasks"));
    const int taskCount = countAt > 0 && countAt + 1 < args.size() ? args.at(countAt + 1).toInt() : 42;
    demo::seed_demo(bridge.connection(bridge.load(handle)), taskCount);
    std::printf("demo data written to %s\n", qPrintable(args.at(at + 1)));
    return 0;
}
