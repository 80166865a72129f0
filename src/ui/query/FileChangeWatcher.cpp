#include "FileChangeWatcher.h"

#include "QueryClient.h"
#include "QueryKeys.h"
#include "storage/Logging.h"

#include <string_view>

namespace zelvo {

namespace {

// Every kind a write can change. Exchange rates stay: they come from the rate service, kept inside their own read.
QList<QueryKey> keysAnotherWriterMayChange()
{
    QList<QueryKey> keys;
    for (const char* kind : keys::allKinds) {
        if (std::string_view(kind) != keys::exchangeRate)
            keys.append(QueryKey{QJsonValue(QString::fromLatin1(kind))});
    }
    return keys;
}

} // namespace

FileChangeWatcher::FileChangeWatcher(Database& database, QueryClient& queries, std::function<bool()> isActive,
                                     QObject* parent)
    : QObject(parent)
    , m_database(database)
    , m_queries(queries)
    , m_isActive(std::move(isActive))
{
    m_timer.setInterval(pollIntervalMs);
    connect(&m_timer, &QTimer::timeout, this, &FileChangeWatcher::poll);
    m_timer.start();
}

void FileChangeWatcher::poll()
{
    if (!m_isActive || m_isActive())
        checkNow();
}

void FileChangeWatcher::checkNow()
{
    if (m_asking)
        return;
    m_asking = true;
    m_database.fileVersion().then(this, [this](QFuture<std::optional<Database::FileVersion>> answer) {
        m_asking = false;
        try {
            compare(answer.result());
        } catch (const std::exception& e) {
            // The next poll asks again; the reads report their own failures.
            qCWarning(lcUi).noquote() << "checking the database file for other writers failed:" << e.what();
        }
    });
}

void FileChangeWatcher::compare(const std::optional<Database::FileVersion>& version)
{
    if (!version) {
        // Nothing loaded yet (or closed for a restore): the next connection starts a count of its own.
        m_seen.reset();
        return;
    }
    const bool moved = m_seen && m_seen->load == version->load && m_seen->dataVersion != version->dataVersion;
    m_seen = version;
    if (!moved)
        return;
    qCInfo(lcUi) << "the database file was changed by another writer; reading again";
    m_queries.invalidate(keysAnotherWriterMayChange());
    Q_EMIT changedElsewhere();
}

} // namespace zelvo
