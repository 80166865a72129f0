#pragma once

#include <QObject>
#include <QString>

namespace zelvo {

class LocalStore;

// The UI preference store: read when first used, rewritten after every change, under the key "zelvo-ui-state"
// as {"state": {activeProductId, sidebarCollapsed, toolsSidebarCollapsed, density}, "version": 0}. A stored
// object of another version is ignored. Whether the command palette is open is not persisted.
class UiPreferences : public QObject {
    Q_OBJECT

public:
    static constexpr const char* storageKey = "zelvo-ui-state";
    static constexpr int storageVersion = 0;

    explicit UiPreferences(LocalStore& store, QObject* parent = nullptr);

    // The active product chosen in the header; a null string means "All products".
    const QString& activeProductId() const { return m_activeProductId; }
    bool sidebarCollapsed() const { return m_sidebarCollapsed; }
    bool toolsSidebarCollapsed() const { return m_toolsSidebarCollapsed; }
    // "comfortable" or "compact".
    const QString& density() const { return m_density; }
    bool commandPaletteOpen() const { return m_commandPaletteOpen; }

    void setActiveProductId(const QString& id);
    void toggleSidebar();
    void toggleToolsSidebar();
    void setCommandPaletteOpen(bool open);
    void setDensity(const QString& density);

Q_SIGNALS:
    void activeProductIdChanged(const QString& id);
    void sidebarCollapsedChanged(bool collapsed);
    void toolsSidebarCollapsedChanged(bool collapsed);
    void commandPaletteOpenChanged(bool open);
    void densityChanged(const QString& density);

private:
    void load();
    void persist();

    LocalStore& m_store;
    QString m_activeProductId;
    bool m_sidebarCollapsed = false;
    bool m_toolsSidebarCollapsed = false;
    QString m_density = QStringLiteral("comfortable");
    bool m_commandPaletteOpen = false;
};

} // namespace zelvo
