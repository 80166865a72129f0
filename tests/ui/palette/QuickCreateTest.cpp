/*
 * Tests quick create, the form dialogs opened from the header's quick add menu or through
 * QuickCreate::open, one for each kind of record. Every slot is data-driven over the same five
 * kinds given by addKindRows, which also gives each kind's dialog title, its table and whether its
 * form proposes a product. The helpers find a kind's main text field, proposed product, submit
 * button and visible error, so the slots can ignore that the task form is nested inside its dialog
 * while the metric dialog is itself the form. QuickCreate::kind() is empty whenever no dialog is
 * open, and the slots check it both ways. Table snapshots taken before and after each action show
 * whether anything was written.
 */
#include "ui/quickcreate/QuickCreate.h"
#include "records/Products.h"
#include "support/Accessibility.h"
#include "support/ForcedFailure.h"
#include "support/HeadingScreens.h"
#include "support/UiTestContext.h"
#include "support/UiTestMain.h"
#include "ui/campaigns/CampaignFormDialog.h"
#include "ui/forms/TaskForm.h"
#include "ui/metrics/MetricEntryForm.h"
#include "ui/palette/CommandPalette.h"
#include "ui/prefs/UiPreferences.h"
#include "ui/shell/HeaderBar.h"
#include "ui/shell/MainWindow.h"
#include "ui/widgets/RecordSelect.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QtTest>

using namespace zelvo;

namespace {

// The text box each kind's test types into: the title or name, or the metric's value.
QLineEdit* mainField(FormDialog* dialog, const QString& kind)
{
    // The task form is a child widget of the dialog, while the metric dialog is itself a
    // MetricEntryForm.
    if (kind == QLatin1String("task"))
        return dialog->findChild<TaskForm*>()->titleInput();
    if (kind == QLatin1String("metric"))
        return qobject_cast<MetricEntryForm*>(dialog)->valueInput();
    // The other kinds are found by object name; the first name found wins, and null is returned
    // when none is found.
    const char* names[] = {"campaignName", "productName", "companyName"};
    for (const char* name : names) {
        if (auto* field = dialog->findChild<QLineEdit*>(QLatin1String(name)))
            return field;
    }
    return nullptr;
}

// The product the form proposes; null for the kinds without a product choice.
QString proposedProduct(FormDialog* dialog, const QString& kind)
{
    if (kind == QLatin1String("task"))
        return dialog->findChild<TaskForm*>()->productSelect()->value();
    if (kind == QLatin1String("campaign"))
        return qobject_cast<CampaignFormDialog*>(dialog)->productSelect()->value();
    if (kind == QLatin1String("metric"))
        return qobject_cast<MetricEntryForm*>(dialog)->productSelect()->value();
    // An empty string is returned for product and company, whose rows set hasProduct to false, so
    // no check reads it.
    return QString();
}

QPushButton* submitButton(FormDialog* dialog, const QString& kind)
{
    // The task form has its own submit button, and other kinds use the dialog's button.
    return kind == QLatin1String("task") ? dialog->findChild<TaskForm*>()->submitButton() : dialog->submitButton();
}

// The failure shown in the dialog (the task form shows it in its own line).
QString shownError(FormDialog* dialog)
{
    // More than one label may be named formError, and only a visible one counts; with none visible
    // the result is empty.
    for (const QLabel* label : dialog->findChildren<QLabel*>(QStringLiteral("formError"))) {
        if (label->isVisible())
            return label->text();
    }
    return QString();
}

// All three slots share these rows.
void addKindRows()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("table");
    QTest::addColumn<bool>("hasProduct");
    QTest::newRow("task") << "task"
                          << "New task"
                          << "tasks" << true;
    QTest::newRow("campaign") << "campaign"
                              << "New campaign"
                              << "campaigns" << true;
    QTest::newRow("metric") << "metric"
                            << "Log a metric"
                            << "metrics" << true;
    QTest::newRow("product") << "product"
                             << "New product"
                             << "products" << false;
    QTest::newRow("company") << "company"
                             << "New company"
                             << "companies" << false;
}

} // namespace

class QuickCreateTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void theHeaderMenuOpensEachFormWithTheActiveProduct_data() { addKindRows(); }
    void theHeaderMenuOpensEachFormWithTheActiveProduct();
    void aFailedCreateKeepsTheDialogWithWhatWasTyped_data() { addKindRows(); }
    void aFailedCreateKeepsTheDialogWithWhatWasTyped();
    void aClickOutsideClosesWithoutWriting_data() { addKindRows(); }
    void aClickOutsideClosesWithoutWriting();
};

void QuickCreateTest::theHeaderMenuOpensEachFormWithTheActiveProduct()
{
    QFETCH(QString, kind);
    QFETCH(QString, title);
    QFETCH(bool, hasProduct);
    test::UiTestContext env;
    const QString productId = env.db([](Connection& c) {
        Product p;
        p.name = QStringLiteral("Atlas");
        p.type = QStringLiteral("software");
        p.status = QStringLiteral("active");
        p.color = QStringLiteral("#2563eb");
        return create_product(c, p).id;
    });
    MainWindow window(env.context(), test::headingScreens());
    window.show();
    QuickCreate& quick = *window.quickCreate();
    // The kind is empty before any form is opened.
    QVERIFY(quick.kind().isEmpty());
    // The two lists are in the same order, so the kind's index picks both the menu action and its
    // expected text.
    const QStringList menu = {"Task", "Campaign", "Metric entry", "Product", "Company"};
    const QStringList kinds = {"task", "campaign", "metric", "product", "company"};

    // With a product chosen in the header, then with "All products": each opening starts a fresh form.
    for (const QString& active : {productId, QString()}) {
        env.context().preferences().setActiveProductId(active);
        QAction* action = window.header()->quickAddMenu()->actions().at(kinds.indexOf(kind));
        QCOMPARE(action->text(), menu.at(kinds.indexOf(kind)));
        action->trigger();
        QCOMPARE(quick.kind(), kind);
        FormDialog* dialog = quick.dialog();
        QVERIFY(dialog && dialog->isVisible());
        QCOMPARE(dialog->windowTitle(), title);
        // The text typed on the first pass is gone, which shows that each opening builds a fresh
        // form.
        QVERIFY(mainField(dialog, kind)->text().isEmpty());
        if (hasProduct)
            QTRY_COMPARE(proposedProduct(dialog, kind), active);
        mainField(dialog, kind)->setText(QStringLiteral("typed"));
        QTest::keyClick(dialog, Qt::Key_Escape);
        // The dialog is removed after Escape, not at once, so QTRY waits for it.
        QTRY_VERIFY(!quick.dialog());
        QVERIFY(quick.kind().isEmpty());
    }
}

void QuickCreateTest::aFailedCreateKeepsTheDialogWithWhatWasTyped()
{
    QFETCH(QString, kind);
    QFETCH(QString, table);
    test::UiTestContext env;
    MainWindow window(env.context(), test::headingScreens());
    window.show();
    QuickCreate& quick = *window.quickCreate();
    // The byte array stays alive so the constData pointers passed below remain valid.
    const QByteArray tableName = table.toLatin1();
    const QStringList before = tableSnapshot(env, tableName.constData());
    {
        // Inserts into the table fail only while this object lives, and the end of the block lets
        // them succeed again.
        test::ForcedWriteFailure failure(env, tableName.constData(), "INSERT");
        quick.open(kind);
        FormDialog* dialog = quick.dialog();
        QVERIFY(dialog);
        // A metric entry needs a metric chosen, so the slot waits for the choices to load and then
        // picks "Revenue (usd)".
        if (kind == QLatin1String("metric")) {
            auto* form = qobject_cast<MetricEntryForm*>(dialog);
            QTRY_VERIFY(form->metricSelect()->findText(QStringLiteral("Revenue (usd)")) >= 0);
            form->metricSelect()->setCurrentIndex(form->metricSelect()->findText(QStringLiteral("Revenue (usd)")));
        }
        // "42" is typed into every kind's main field, whether it holds a name or a value.
        QTest::keyClicks(mainField(dialog, kind), QStringLiteral("42"));
        QTRY_VERIFY(submitButton(dialog, kind)->isEnabled());
        QTest::mouseClick(submitButton(dialog, kind), Qt::LeftButton);
        // The error appears after submitting, so QTRY waits for the forced failure's text.
        QTRY_VERIFY(shownError(dialog).contains(QStringLiteral("forced failure")));
        QVERIFY(dialog->isVisible());
        QCOMPARE(quick.kind(), kind);
        QCOMPARE(mainField(dialog, kind)->text(), QStringLiteral("42"));
        // The table matches its earlier snapshot, so the failed insert left nothing behind.
        QCOMPARE(tableSnapshot(env, tableName.constData()), before);
    }
    // Once the write can succeed, the same submit creates the record and closes the dialog.
    QTest::mouseClick(submitButton(quick.dialog(), kind), Qt::LeftButton);
    QTRY_VERIFY(!quick.dialog());
    QVERIFY(quick.kind().isEmpty());
    // The table now holds exactly one more row.
    QCOMPARE(tableSnapshot(env, tableName.constData()).size(), before.size() + 1);
}

void QuickCreateTest::aClickOutsideClosesWithoutWriting()
{
    QFETCH(QString, kind);
    QFETCH(QString, table);
    test::UiTestContext env;
    MainWindow window(env.context(), test::headingScreens());
    window.show();
    QuickCreate& quick = *window.quickCreate();
    const QByteArray tableName = table.toLatin1();
    const QStringList before = tableSnapshot(env, tableName.constData());
    quick.open(kind);
    FormDialog* dialog = quick.dialog();
    QVERIFY(dialog);
    QTRY_VERIFY(dialog->isVisible());
    // This macro checks the accessible names of the dialog and of the widgets under it.
    ZELVO_VERIFY_ACCESSIBLE_NAMES(dialog);
    QTest::keyClicks(mainField(dialog, kind), QStringLiteral("42"));
    // A press inside the dialog keeps it open.
    QTest::mouseClick(mainField(dialog, kind), Qt::LeftButton);
    // The same dialog is still open after a press inside it.
    QCOMPARE(quick.dialog(), dialog);

    // A press on the window closes it without writing, and does nothing else (the Search button opens no palette).
    QTest::mouseClick(window.header()->searchButton(), Qt::LeftButton);
    QTRY_VERIFY(!quick.dialog());
    QVERIFY(quick.kind().isEmpty());
    QVERIFY(!window.commandPalette()->isVisible());
    // Pending work is run so that any late write would show in the snapshot.
    env.settle();
    QCOMPARE(tableSnapshot(env, tableName.constData()), before);
    // The window works again at once.
    QTest::mouseClick(window.header()->searchButton(), Qt::LeftButton);
    // A second click on the search button now opens the palette, unlike the first, which only
    // closed the dialog.
    QVERIFY(window.commandPalette()->isVisible());
}

ZELVO_UI_TEST(QuickCreateTest)

#include "QuickCreateTest.moc"
