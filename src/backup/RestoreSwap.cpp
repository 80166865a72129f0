/*
 * Carries out a restore's swap step by step, and later completes or undoes one that a killed
 * process left. A RestoreSwap shares the data directory, the working folder and whether an assets
 * folder existed at begin across begin, moveAssets, replaceDatabase and end, called in that order.
 * The marker written by begin keeps the token and that flag for finish_interrupted_swap. That
 * function compares the token with the user_version of the data directory's database to choose the
 * outcome.
 */
#include "RestoreSwap.h"

#include "host/AppPaths.h"
#include "storage/Connection.h"
#include "storage/DatabaseCopy.h"
#include "storage/Error.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRandomGenerator>
#include <QSaveFile>

#include <limits>

namespace zelvo {

namespace {

struct Marker {
    qint64 token = 0;
    bool hadAssets = false;
};

// A missing marker means no swap. An unreadable or non-JSON marker reads as token 0 and no assets,
// and token 0 never counts as carried.
std::optional<Marker> readMarker(const QString& workFolder)
{
    QFile file(QDir(workFolder).filePath(RestoreSwap::markerName));
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QJsonObject object = QJsonDocument::fromJson(file.read(4096)).object();
    Marker marker;
    marker.token = object.value(u"token").toInteger();
    marker.hadAssets = object.value(u"hadAssets").toBool();
    return marker;
}

void rename(const QString& from, const QString& to)
{
    if (!QDir().rename(from, to))
        throw CommandError(QStringLiteral("cannot move %1 to %2").arg(from, to));
}

} // namespace

RestoreSwap::RestoreSwap(QString dataDir, QString workFolder)
    : m_dataDir(std::move(dataDir))
    , m_work(std::move(workFolder))
{}

void RestoreSwap::begin(Connection& staged)
{
    // The token lies between 1 and the largest 32-bit int and is never 0, so it cannot match the 0
    // that SQLite reports for a database whose user_version was never set.
    const qint64 token = QRandomGenerator::global()->bounded(1, std::numeric_limits<qint32>::max());
    // A pragma takes no bound value; the token is a number made here.
    staged.executeScript("PRAGMA user_version = " + QByteArray::number(token));
    // This is recorded before any rename and kept in the marker, since after moveAssets starts a
    // later start could no longer tell from the folders alone.
    m_hadAssets = QFileInfo(QDir(m_dataDir).filePath(AppPaths::assetsFolderName)).isDir();
    QSaveFile marker(QDir(m_work).filePath(markerName));
    const QByteArray text =
        QJsonDocument(QJsonObject{{QStringLiteral("token"), token}, {QStringLiteral("hadAssets"), m_hadAssets}})
            .toJson();
    // QSaveFile writes under another name and renames on commit, so a crash leaves either no
    // marker or a whole one.
    if (!marker.open(QIODevice::WriteOnly) || marker.write(text) != text.size() || !marker.commit())
        throw CommandError(QStringLiteral("%1: %2").arg(marker.fileName(), marker.errorString()));
}

void RestoreSwap::moveAssets()
{
    const QString assets = QDir(m_dataDir).filePath(AppPaths::assetsFolderName);
    if (m_hadAssets)
        rename(assets, QDir(m_work).filePath(previousAssetsName));
    rename(QDir(m_work).filePath(AppPaths::assetsFolderName), assets);
}

void RestoreSwap::replaceDatabase(Connection& live, Connection& staged) { replace_database(live, staged); }

void RestoreSwap::end() { QFile::remove(QDir(m_work).filePath(markerName)); }

SwapOutcome finish_interrupted_swap(const QString& dataDir, const QString& workFolder)
{
    const std::optional<Marker> marker = readMarker(workFolder);
    if (!marker)
        return SwapOutcome::NoSwap;
    const QString databasePath = QDir(dataDir).filePath(AppPaths::databaseFileName);
    qint64 carried = 0;
    if (QFileInfo::exists(databasePath)) {
        const std::unique_ptr<Connection> database = Connection::open(databasePath);
        carried = database->selectValue<qint64>("PRAGMA user_version").value_or(0);
    }
    const QDir work(workFolder);
    if (marker->token != 0 && carried == marker->token) {
        QFile::remove(work.filePath(RestoreSwap::markerName));
        return SwapOutcome::RolledForward;
    }
    // The database is the user's own: so must the assets folder be.
    const QString assets = QDir(dataDir).filePath(AppPaths::assetsFolderName);
    const QString staged = work.filePath(AppPaths::assetsFolderName);
    const QString previous = work.filePath(RestoreSwap::previousAssetsName);
    // If the staged folder is gone from the working folder while the data directory has an assets
    // folder, the second rename happened. Killed after both renames, the staged assets move back
    // out and previous-assets back in. Killed between them, only previous-assets moves back.
    const bool stagedMovedIn = !QFileInfo::exists(staged) && QFileInfo(assets).isDir();
    const bool previousMovedOut = QFileInfo(previous).isDir();
    if (stagedMovedIn && (previousMovedOut || !marker->hadAssets))
        rename(assets, staged);
    if (previousMovedOut)
        rename(previous, assets);
    QFile::remove(work.filePath(RestoreSwap::markerName));
    return SwapOutcome::RolledBack;
}

} // namespace zelvo
