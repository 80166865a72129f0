#pragma once

#include <QWidget>

namespace zelvo {

class AppContext;
class BackupActions;
class SegmentedControl;
class TemplatesCard;

// /settings: the appearance card (theme and density, each taking effect when clicked), the data card (backup and
// restore), and the templates card. There is no save button.
class SettingsScreen : public QWidget {
    Q_OBJECT

public:
    explicit SettingsScreen(AppContext& context, QWidget* parent = nullptr);

    SegmentedControl* themeControl() const { return m_theme; }
    SegmentedControl* densityControl() const { return m_density; }
    BackupActions* backupActions() const { return m_backupActions; }
    TemplatesCard* templatesCard() const { return m_templates; }

private:
    QWidget* buildAppearance();
    QWidget* buildData();
    void showPreferences();

    AppContext& m_context;
    SegmentedControl* m_theme = nullptr;
    SegmentedControl* m_density = nullptr;
    BackupActions* m_backupActions = nullptr;
    TemplatesCard* m_templates = nullptr;
};

} // namespace zelvo
