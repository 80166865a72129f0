/*
 * Builds the settings page as one column whose width is capped: a heading, then the appearance
 * card, the data card and the templates card, with a stretch below them. Clicking a theme or
 * density segment writes the choice straight to ThemeManager or UiPreferences. Their change
 * signals call showPreferences, which sets both controls from the stored values. That call
 * dereferences m_theme and m_density, so buildAppearance must run before the connections and the
 * first call.
 */
#include "SettingsScreen.h"

#include "BackupActions.h"

#include "ui/context/AppContext.h"
#include "ui/prefs/UiPreferences.h"
#include "ui/templates/TemplatesCard.h"
#include "ui/theme/Density.h"
#include "ui/theme/ThemeManager.h"
#include "ui/widgets/Buttons.h"
#include "ui/widgets/Card.h"
#include "ui/widgets/PageHeading.h"
#include "ui/widgets/SegmentedControl.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace zelvo {

namespace {

// The settings read best as one column, not stretched across a wide window.
constexpr int maximumColumnWidth = 760;

// Lays out a labelled row: a medium-weight label on the left, a stretch, and the control pushed to
// the right edge. The label becomes the control's buddy, so Qt's mnemonic focus lands on the
// control. The label text is also the control's accessible name, so the control is named even
// without its visual label.
QWidget* settingRow(const QString& label, QWidget* control, QWidget* parent)
{
    auto* row = new QWidget(parent);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 4, 0, 4);
    auto* text = new QLabel(label, row);
    QFont font = text->font();
    font.setWeight(QFont::Medium);
    text->setFont(font);
    text->setBuddy(control);
    layout->addWidget(text);
    layout->addStretch(1);
    layout->addWidget(control);
    control->setAccessibleName(label);
    return row;
}

} // namespace

// Nothing is saved here: each control acts on its store the moment it is clicked.
SettingsScreen::SettingsScreen(AppContext& context, QWidget* parent)
    : QWidget(parent)
    , m_context(context)
{
    setObjectName(QStringLiteral("settingsScreen"));
    auto* outer = new QHBoxLayout(this);
    outer->setContentsMargins(density::pageMargins());
    auto* column = new QVBoxLayout;
    column->setSpacing(16);
    column->addWidget(new PageHeading(tr("Settings"), tr("Appearance and app preferences."), this));
    column->addWidget(buildAppearance());
    column->addWidget(buildData());
    m_templates = new TemplatesCard(m_context, this);
    column->addWidget(m_templates);
    // The trailing stretch keeps the cards at the top when the page is taller than they are.
    column->addStretch(1);
    auto* holder = new QWidget(this);
    holder->setLayout(column);
    holder->setMaximumWidth(maximumColumnWidth);
    // The holder grows with stretch 1 only up to 760 px; the spacer after it takes the rest. For
    // example, in a 1200 px content area the column stays 760 wide and left-aligned, and the
    // remainder goes to the spacer.
    outer->addWidget(holder, 1);
    outer->addStretch(0);

    // The header's theme menu can change the theme too; the marks follow the stored choices.
    connect(&m_context.theme(), &ThemeManager::themeChanged, this, &SettingsScreen::showPreferences);
    connect(&m_context.preferences(), &UiPreferences::densityChanged, this, &SettingsScreen::showPreferences);
    // The initial call marks the stored theme and density before the page is first shown.
    showPreferences();
}

QWidget* SettingsScreen::buildAppearance()
{
    auto* card = new Card(tr("Appearance"), {}, IconRole::Muted, this);
    card->setObjectName(QStringLiteral("appearanceCard"));
    m_theme = new SegmentedControl(card);
    m_theme->setObjectName(QStringLiteral("themeControl"));
    m_theme->addSegment(QStringLiteral("light"), tr("Light"), IconName::Sun);
    m_theme->addSegment(QStringLiteral("dark"), tr("Dark"), IconName::Moon);
    m_theme->addSegment(QStringLiteral("system"), tr("System"), IconName::Laptop);
    card->body()->addWidget(settingRow(tr("Theme"), m_theme, card));
    // The segment keys are turned back into a choice by ThemeManager::choiceFromKey.
    // showPreferences marks a segment using ThemeManager::choiceKey, so the keys work in both
    // directions.
    connect(m_theme, &SegmentedControl::chosen, this,
            [this](const QString& key) { m_context.theme().setTheme(ThemeManager::choiceFromKey(key)); });

    m_density = new SegmentedControl(card);
    m_density->setObjectName(QStringLiteral("densityControl"));
    // The keys come from density::key, and those same strings are what setDensity receives when a
    // segment is chosen.
    m_density->addSegment(density::key(Density::Comfortable), tr("Comfortable"));
    m_density->addSegment(density::key(Density::Compact), tr("Compact"));
    card->body()->addWidget(settingRow(tr("Density"), m_density, card));
    connect(m_density, &SegmentedControl::chosen, this,
            [this](const QString& key) { m_context.preferences().setDensity(key); });
    return card;
}

QWidget* SettingsScreen::buildData()
{
    auto* card = new Card(tr("Data"), {}, IconRole::Muted, this);
    card->setObjectName(QStringLiteral("dataCard"));
    auto* text = new QLabel(tr("All data is stored locally in a SQLite database on this machine, with file assets "
                               "copied into the app's data folder. Back up writes the database and the assets to "
                               "one file you choose, while you keep working. Restore replaces all data with a "
                               "backup's, after keeping the current data as a dated backup in the data folder."),
                            card);
    text->setObjectName(QStringLiteral("dataText"));
    text->setProperty("role", QStringLiteral("muted"));
    text->setWordWrap(true);
    card->body()->addWidget(text);
    // The backup and restore buttons live inside the data card, under the explanatory text.
    m_backupActions = new BackupActions(m_context, card);
    card->body()->addWidget(m_backupActions);
    return card;
}

void SettingsScreen::showPreferences()
{
    m_theme->setValue(ThemeManager::choiceKey(m_context.theme().theme()));
    m_density->setValue(m_context.preferences().density());
}

} // namespace zelvo
