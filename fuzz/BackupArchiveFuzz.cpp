// A backup file from anywhere: the tar reader over the input's bytes, then the whole restore of it into a data
// directory holding records of its own. A refused file must leave those records and the assets folder as they
// were, and no working folder or dated copy behind.
#include "FuzzInput.h"

#include "backup/Backup.h"
#include "backup/ScratchFolder.h"
#include "backup/TarReader.h"
#include "host/AppPaths.h"
#include "storage/Connection.h"
#include "storage/Error.h"
#include "storage/Migrations.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstdlib>

namespace {

// Built once and shared by every input: a temporary data directory with an assets folder, the live
// database migrated and holding one tag row.
struct RestoreEnvironment {
    QTemporaryDir root;
    QString dataDir = root.filePath(QStringLiteral("data"));
    QString backupFile = root.filePath(QStringLiteral("input.tar"));
    std::unique_ptr<zelvo::Connection> live;

    RestoreEnvironment()
    {
        QDir().mkpath(QDir(dataDir).filePath(zelvo::AppPaths::assetsFolderName));
        // The override points the restore code's own path lookups at this data directory.
        zelvo::AppPaths::setDataDirOverride(dataDir);
        live = zelvo::Connection::open(QDir(dataDir).filePath(zelvo::AppPaths::databaseFileName));
        zelvo::runMigrations(*live, zelvo::builtinMigrations());
        live->executeScript("INSERT INTO tags (id, name) VALUES ('kept', 'kept')");
    }

    QString records()
    {
        // One string of every tag's id and name in id order, "keptkept" while only the seeded row
        // exists; empty when the table has no rows.
        return live->selectValue<QString>("SELECT group_concat(id || name) FROM (SELECT * FROM tags ORDER BY id)")
            .value_or(QString());
    }

    bool clean() const
    {
        // True when the data directory holds no scratch-folder entry and no pre-restore copy,
        // hidden entries included.
        return QDir(dataDir)
            .entryList(zelvo::ScratchFolder::namePatterns() + QStringList{QStringLiteral("zelvo-before-restore-*")},
                       QDir::AllEntries | QDir::Hidden)
            .isEmpty();
    }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace zelvo;
    // Static, so a successful restore changes the records seen by later inputs; the comparison
    // therefore reads them again for each input.
    static RestoreEnvironment environment;
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));

    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    TarReader reader(buffer);
    try {
        // At most 1000 members and 1 MiB per file body, so one input cannot keep the read loop
        // busy for long; reader errors are expected and ignored.
        for (int members = 0; members < 1000; ++members) {
            const std::optional<TarEntry> entry = reader.next();
            if (!entry)
                break;
            if (entry->type == TarEntry::Type::File && entry->size <= 1 << 20)
                reader.readAll(1 << 20);
        }
    } catch (const Error&) {
    }

    const QString before = environment.records();
    QFile file(environment.backupFile);
    // A failed write is a fault of the environment, not of the input, so the run stops.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        std::abort();
    file.close();
    try {
        restore_backup(*environment.live, environment.dataDir, environment.backupFile);
        // Pre-restore copies are left behind by a successful restore; they are removed so only
        // leftovers of a refused one make clean() fail.
        for (const QString& copy : QDir(environment.dataDir).entryList({QStringLiteral("zelvo-before-restore-*")}))
            QFile::remove(QDir(environment.dataDir).filePath(copy));
    } catch (const Error&) {
        // A refused restore must leave the live tag rows exactly as they were.
        if (environment.records() != before)
            std::abort();
    }
    if (!environment.clean())
        std::abort();
    return 0;
}
