/*
 * Holds the UI state: the active product, two sidebar flags, the density, and a command palette
 * flag that is never saved. All saved fields are stored as one JSON text with a version number
 * under a single LocalStore key. load runs once at construction; each setter that changes a saved
 * field rewrites the whole object through persist and then emits its signal.
 */
#include "UiPreferences.h"

#include "LocalStore.h"
#include "storage/Logging.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>

namespace zelvo {

namespace {
const QString key = QString::fromLatin1(UiPreferences::storageKey);
}

UiPreferences::UiPreferences(LocalStore& store, QObject* parent)
    : QObject(parent)
    , m_store(store)
{
    load();
}

void UiPreferences::load()
{
    const std::optional<QString> stored = m_store.value(key);
    if (!stored)
        return;
    QJsonParseError error;
    // On a parse error, object() of the null document is empty, so the version check below fails
    // and every default stays.
    const QJsonObject root = QJsonDocument::fromJson(stored->toUtf8(), &error).object();
    if (error.error != QJsonParseError::NoError)
        qCWarning(lcUi).noquote() << "stored UI preferences unreadable, defaults used:" << error.errorString();
    // JSON numbers are doubles. A missing version, or any value other than storageVersion,
    // discards the whole stored state.
    if (!root.value(QStringLiteral("version")).isDouble() ||
        root.value(QStringLiteral("version")).toDouble() != storageVersion)
        return;
    // Stored values win field by field; a missing field, or one of the wrong type, keeps its default.
    const QJsonObject state = root.value(QStringLiteral("state")).toObject();
    const QJsonValue product = state.value(QStringLiteral("activeProductId"));
    if (product.isString())
        m_activeProductId = product.toString();
    if (const QJsonValue v = state.value(QStringLiteral("sidebarCollapsed")); v.isBool())
        m_sidebarCollapsed = v.toBool();
    if (const QJsonValue v = state.value(QStringLiteral("toolsSidebarCollapsed")); v.isBool())
        m_toolsSidebarCollapsed = v.toBool();
    // Only "comfortable" and "compact" are taken; any other value, or a non-string, keeps the
    // default.
    if (const QJsonValue v = state.value(QStringLiteral("density"));
        v.toString() == u"comfortable" || v.toString() == u"compact")
        m_density = v.toString();
}

void UiPreferences::persist()
{
    QJsonObject state;
    // A null id is written as JSON null, not as an empty string.
    state.insert(QStringLiteral("activeProductId"),
                 m_activeProductId.isNull() ? QJsonValue(QJsonValue::Null) : QJsonValue(m_activeProductId));
    state.insert(QStringLiteral("sidebarCollapsed"), m_sidebarCollapsed);
    state.insert(QStringLiteral("toolsSidebarCollapsed"), m_toolsSidebarCollapsed);
    state.insert(QStringLiteral("density"), m_density);
    QJsonObject root;
    root.insert(QStringLiteral("state"), state);
    root.insert(QStringLiteral("version"), storageVersion);
    // The store's result is ignored here; LocalStore logs a failed save and reports it through its
    // own handler.
    m_store.setValue(key, QString::fromUtf8(QJsonDocument(root).toJson(QJsonDocument::Compact)));
}

void UiPreferences::setActiveProductId(const QString& id)
{
    // An empty id is turned into a null QString, so "" and null both mean no active product.
    const QString value = id.isEmpty() ? QString() : id;
    // QString counts null and empty as equal, so nullness is compared too; a stored "" that load
    // read as a non-null empty string is replaced by null and saved.
    if (value == m_activeProductId && value.isNull() == m_activeProductId.isNull())
        return;
    m_activeProductId = value;
    persist();
    Q_EMIT activeProductIdChanged(m_activeProductId);
}

void UiPreferences::toggleSidebar()
{
    // Toggles always change the value, so they always save and emit.
    m_sidebarCollapsed = !m_sidebarCollapsed;
    persist();
    Q_EMIT sidebarCollapsedChanged(m_sidebarCollapsed);
}

void UiPreferences::toggleToolsSidebar()
{
    m_toolsSidebarCollapsed = !m_toolsSidebarCollapsed;
    persist();
    Q_EMIT toolsSidebarCollapsedChanged(m_toolsSidebarCollapsed);
}

void UiPreferences::setCommandPaletteOpen(bool open)
{
    // The palette state is only signalled, never saved.
    if (open == m_commandPaletteOpen)
        return;
    m_commandPaletteOpen = open;
    Q_EMIT commandPaletteOpenChanged(open);
}

void UiPreferences::setDensity(const QString& density)
{
    // Any density other than the two known values is ignored without a signal.
    if (density == m_density || (density != u"comfortable" && density != u"compact"))
        return;
    m_density = density;
    persist();
    Q_EMIT densityChanged(m_density);
}

} // namespace zelvo
