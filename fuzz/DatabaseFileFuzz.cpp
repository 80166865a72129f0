// Any file where a database is expected (a restored backup's zelvo.db, a data directory's file changed by another
// program): opening it, the identity check, the migrations, the whole-file check and the comparison with the schema
// the migrations make either succeed or fail with a Zelvo error, never crash.
#include "FuzzInput.h"

#include "backup/RestoreChecks.h"
#include "storage/Connection.h"
#include "storage/Error.h"
#include "storage/IntegrityCheck.h"
#include "storage/Migrations.h"
#include "storage/SchemaComparison.h"

#include <QFile>
#include <QTemporaryDir>

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace zelvo;
    static QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("input.db"));
    for (const QString& name : {path, path + QStringLiteral("-wal"), path + QStringLiteral("-shm")})
        QFile::remove(name);
    {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly))
            std::abort();
        file.write(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    }
    try {
        const std::unique_ptr<Connection> connection = Connection::open(path);
        quick_check(*connection);
        try {
            check_restored_schema(*connection, 0);
        } catch (const Error&) {
        }
        schemaDifferences(*connection, builtinMigrations(), builtinMigrations().constLast().version);
        runMigrations(*connection, builtinMigrations());
    } catch (const Error&) {
    }
    return 0;
}
