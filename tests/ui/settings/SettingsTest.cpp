/*
 * Checks the settings screen's appearance controls and its data and templates cards. The theme
 * control writes its choice into the context's theme manager, follows changes made there from
 * elsewhere, and the choice is read back after the context restarts. The density control does the
 * same through the preferences, shrinking task and campaign row heights and an open task list
 * sized to its rows, and adding a compact section to the application style sheet. Each persistence
 * check builds its first screen in an inner scope, so that screen is destroyed before restart()
 * and a fresh one reads the stored value.
 */
#include "support/Accessibility.h"
#include "support/UiTestContext.h"
#include "support/UiTestMain.h"
#include "ui/prefs/UiPreferences.h"
#include "ui/settings/BackupActions.h"
#include "ui/settings/SettingsScreen.h"
#include "ui/templates/TemplatesCard.h"
#include "ui/theme/Density.h"
#include "ui/theme/ThemeManager.h"
#include "ui/widgets/CampaignRowPainter.h"
#include "ui/widgets/SegmentedControl.h"
#include "ui/widgets/TaskListView.h"
#include "ui/widgets/TaskRowPainter.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QtTest>

using namespace zelvo;

class SettingsTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void themeChoiceAppliesAtOnceAndSurvivesARestart();
    void densityTightensListsAndFormsAndSurvivesARestart();
    void dataCardAndTemplatesCardAreThere();
};

void SettingsTest::themeChoiceAppliesAtOnceAndSurvivesARestart()
{
    test::UiTestContext env;
    // The system scheme is light, so choosing dark must change the resolved theme rather than
    // already match it.
    env.colorScheme().setPrefersDark(false);
    {
        SettingsScreen screen(env.context());
        screen.show();
        QCOMPARE(screen.themeControl()->value(), QStringLiteral("system")); // the default
        QTest::mouseClick(screen.themeControl()->segment(QStringLiteral("dark")), Qt::LeftButton);
        QCOMPARE(env.context().theme().theme(), ThemeManager::Choice::Dark);
        QCOMPARE(env.context().theme().resolvedTheme(), ResolvedTheme::Dark);
        // The static current() must agree with the instance's resolved theme.
        QCOMPARE(ThemeManager::current(), ResolvedTheme::Dark);

        // A change made elsewhere (the header's menu) moves the mark here too.
        env.context().theme().setTheme(ThemeManager::Choice::Light);
        QCOMPARE(screen.themeControl()->value(), QStringLiteral("light"));
        QTest::mouseClick(screen.themeControl()->segment(QStringLiteral("system")), Qt::LeftButton);
        QCOMPARE(env.context().theme().theme(), ThemeManager::Choice::System);
        QCOMPARE(screen.themeControl()->segment(QStringLiteral("system"))->accessibleName(), QStringLiteral("System"));
        // Leaves dark chosen so the restart below has a value other than the default to read back.
        QTest::mouseClick(screen.themeControl()->segment(QStringLiteral("dark")), Qt::LeftButton);
    }
    // Rebuilds the context over the same data folder; the screen above is already destroyed.
    env.restart();
    QCOMPARE(env.context().theme().theme(), ThemeManager::Choice::Dark);
    SettingsScreen screen(env.context());
    QCOMPARE(screen.themeControl()->value(), QStringLiteral("dark"));
}

void SettingsTest::densityTightensListsAndFormsAndSurvivesARestart()
{
    test::UiTestContext env;
    // Heights measured before any change, while density is still the default comfortable.
    const int comfortableRow = TaskRowPainter::rowHeight();
    const int comfortableCampaign = CampaignRowPainter::rowHeight();
    {
        SettingsScreen screen(env.context());
        screen.show();
        QCOMPARE(screen.densityControl()->value(), QStringLiteral("comfortable"));

        TaskListView list;
        TaskRow task;
        task.id = QStringLiteral("t");
        task.title = QStringLiteral("One");
        task.status = QStringLiteral("todo");
        task.priority = QStringLiteral("medium");
        list.setTasks({task});
        // Sized to its rows, the list's height follows row height, so compact density must shrink
        // the widget itself.
        list.setFitToContents(true);
        list.show();
        const int comfortableHeight = list.height();

        QTest::mouseClick(screen.densityControl()->segment(QStringLiteral("compact")), Qt::LeftButton);
        QCOMPARE(env.context().preferences().density(), QStringLiteral("compact"));
        QCOMPARE(density::current(), Density::Compact);
        QVERIFY(TaskRowPainter::rowHeight() < comfortableRow);
        QVERIFY(CampaignRowPainter::rowHeight() < comfortableCampaign);
        // An open list follows at once, and the style sheet carries the tighter paddings of forms.
        QTRY_VERIFY(list.height() < comfortableHeight);
        QVERIFY(qApp->styleSheet().contains(QStringLiteral("Compact density")));
    }
    env.restart();
    QCOMPARE(env.context().preferences().density(), QStringLiteral("compact"));
    QCOMPARE(density::current(), Density::Compact);
    SettingsScreen screen(env.context());
    QCOMPARE(screen.densityControl()->value(), QStringLiteral("compact"));
    // Switching back gives the exact comfortable row height again and drops the compact section
    // from the style sheet.
    QTest::mouseClick(screen.densityControl()->segment(QStringLiteral("comfortable")), Qt::LeftButton);
    QCOMPARE(TaskRowPainter::rowHeight(), comfortableRow);
    QVERIFY(!qApp->styleSheet().contains(QStringLiteral("Compact density")));
}

void SettingsTest::dataCardAndTemplatesCardAreThere()
{
    test::UiTestContext env;
    SettingsScreen screen(env.context());
    screen.show();
    QVERIFY(screen.backupActions()->backupButton()->isEnabled());
    QVERIFY(screen.backupActions()->restoreButton()->isEnabled());
    // The data card's explanatory label, found by its object name, must mention both actions.
    const QString dataText = screen.findChild<QLabel*>(QStringLiteral("dataText"))->text();
    QVERIFY(dataText.startsWith(QStringLiteral("All data is")));
    QVERIFY(dataText.contains(QStringLiteral("Back up")) && dataText.contains(QStringLiteral("Restore")));
    // Polled because the templates card fills its rows after the screen is shown; two templates
    // are expected in a fresh context.
    QTRY_COMPARE(screen.templatesCard()->templateRows().size(), 2);
    ZELVO_VERIFY_ACCESSIBLE_NAMES(&screen);
    // Each template's delete button says which template it deletes.
    QStringList deleteNames;
    for (QWidget* button : screen.findChildren<QWidget*>(QStringLiteral("deleteTemplate")))
        deleteNames.append(button->accessibleName());
    QCOMPARE(deleteNames.size(), 2);
    // removeDuplicates returns how many names it removed, so zero means the two accessible names
    // differ.
    QCOMPARE(deleteNames.removeDuplicates(), 0);
    QVERIFY(deleteNames.first().startsWith(QStringLiteral("Delete template ")));
}

ZELVO_UI_TEST(SettingsTest)
#include "SettingsTest.moc"
