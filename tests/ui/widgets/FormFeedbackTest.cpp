/*
 * Checks how forms report problems to the user. A sample dialog is built and shown, and the tests
 * then drive its date and amount fields and its error line. They assert how the dialog grows, what
 * each field keeps, and when a submit is refused. Table-driven cases turn raw storage and argument
 * failures into the sentences users read, both through friendlyFailureText and through failureText
 * on the exceptions that writes throw; one case goes through a real database write. The last test
 * runs the accessibility check over a small screen and reads a drop-down's accessible name and
 * value.
 */
#include "records/Tags.h"
#include "storage/Error.h"
#include "support/Accessibility.h"
#include "support/UiTestContext.h"
#include "ui/feedback/FailureText.h"
#include "ui/widgets/AccessibleComboBox.h"
#include "ui/widgets/AmountField.h"
#include "ui/widgets/DateField.h"
#include "ui/widgets/FormDialog.h"
#include "ui/widgets/FormFields.h"
#include "ui/widgets/RecordSelect.h"

#include <QAccessible>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QVBoxLayout>
#include <QtTest>

#include "support/UiTestMain.h"

using namespace zelvo;

namespace {

// A form dialog as the screens build them: a name, a date, an amount and a three-line notes area.
struct SampleForm {
    // Every field is parented to the dialog, so the dialog owns it and the raw pointers stay valid
    // for the form's life. The start date and budget share one row through fieldPair; every other
    // field gets a row of its own. The dialog is shown and made active before the constructor
    // returns, because the tests then type, tab and measure geometry, and all of that needs a real
    // active window.
    SampleForm()
    {
        name = new QLineEdit(&dialog);
        date = new DateField(&dialog);
        amount = new AmountField(QStringLiteral("Budget"), AmountField::Sign::NonNegative, &dialog);
        notes = textArea(3, &dialog);
        dialog.body()->addWidget(labeledField(QStringLiteral("Name"), name, &dialog));
        dialog.body()->addLayout(fieldPair(labeledField(QStringLiteral("Start date"), date, &dialog),
                                           labeledField(QStringLiteral("Budget"), amount, &dialog)));
        dialog.body()->addWidget(labeledField(QStringLiteral("Notes"), notes, &dialog));
        dialog.addCancelButton();
        dialog.addSubmitButton(QStringLiteral("Create"));
        dialog.show();
        dialog.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&dialog));
    }

    // Every field at least as tall as it asks to be, and inside the dialog.
    bool fieldsKeepTheirSize() const
    {
        for (QWidget* field : {static_cast<QWidget*>(name), static_cast<QWidget*>(date), static_cast<QWidget*>(amount),
                               static_cast<QWidget*>(notes)}) {
            // This is the height the field asks for, held within its own minimum and maximum. A
            // notes area whose size hint is above its maximum height, for instance, only has to
            // reach that maximum.
            const int wanted = std::clamp(field->sizeHint().height(), field->minimumHeight(), field->maximumHeight());
            if (field->height() < wanted)
                return false;
            // Maps the field's bottom edge into dialog coordinates. A point below the dialog's
            // height means the field is cut off.
            if (field->mapTo(&dialog, QPoint(0, field->height())).y() > dialog.height())
                return false;
        }
        return true;
    }

    // Searches under the field's parent, so it finds the problem label only when the field and its
    // "fieldProblem" label share that container. It returns null when no such label exists.
    QLabel* problemLineOf(QWidget* field) const
    {
        return field->parentWidget()->findChild<QLabel*>(QStringLiteral("fieldProblem"));
    }

    // Declared before the field pointers and so constructed first, with its title. It owns every
    // field widget that the constructor creates.
    FormDialog dialog{QStringLiteral("New campaign")};
    QLineEdit* name;
    DateField* date;
    AmountField* amount;
    QPlainTextEdit* notes;
};

} // namespace

class FormFeedbackTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void anErrorGrowsTheDialogInsteadOfSqueezingTheFields();
    // Each _data slot fills the table that its same-named test then runs once per row.
    void aDateThatIsNoDateIsKeptRefusedAndNeverSaved_data();
    void aDateThatIsNoDateIsKeptRefusedAndNeverSaved();
    void anAmountIsNeverStrippedAndItsProblemGoesWhenCorrected_data();
    void anAmountIsNeverStrippedAndItsProblemGoesWhenCorrected();
    void failuresReadAsSentencesAboutTheRecords_data();
    void failuresReadAsSentencesAboutTheRecords();
    void aDuplicateTagIsNamedInTheMessage();
    void theAccessibilityCheckFindsUnnamedControlsAndDropDownsKeepTheirNames();
};

void FormFeedbackTest::anErrorGrowsTheDialogInsteadOfSqueezingTheFields()
{
    SampleForm form;
    const int heightBefore = form.dialog.height();
    QVERIFY(form.fieldsKeepTheirSize());

    // A message long enough to wrap over several lines in the dialog.
    const QString message =
        QStringLiteral("The database file /home/someone/.local/share/com.zelvo.marketing/zelvo.db is "
                       "locked by another program (database is locked). Close the other program "
                       "or wait for it to finish, then try again.");
    form.dialog.showError(message);
    // QTRY_ is used because the layout settles through the event loop. The dialog has to grow,
    // rather than keep its height and squeeze the fields.
    QTRY_VERIFY(form.dialog.height() > heightBefore);
    QVERIFY(form.fieldsKeepTheirSize());
    // The whole message shows, wrapped within the dialog.
    auto* error = form.dialog.findChild<QLabel*>(QStringLiteral("formError"));
    QVERIFY(error->isVisible());
    // A label at least as tall as its height-for-width shows every wrapped line; a shorter one
    // would cut off the end.
    QVERIFY(error->height() >= error->heightForWidth(error->width()));
    QVERIFY(error->geometry().bottom() < form.dialog.height());
    QVERIFY(error->width() <= form.dialog.width());

    // A field's problem line grows it too.
    const int heightWithError = form.dialog.height();
    // The amount table below refuses 1e20, so check() puts a problem line under the budget field
    // and the dialog has to grow a second time.
    form.amount->setText(QStringLiteral("1e20"));
    QVERIFY(!form.amount->check());
    QTRY_VERIFY(form.dialog.height() > heightWithError);
    QVERIFY(form.fieldsKeepTheirSize());
}

// Three kinds of bad input: a day that does not exist in its month, an impossible month, and words
// the field does not read. Each is paired with a correction in a different accepted format and the
// stored date it must give, so the table also shows that the field reads more than one written
// form.
void FormFeedbackTest::aDateThatIsNoDateIsKeptRefusedAndNeverSaved_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("corrected");
    QTest::addColumn<QString>("date");
    QTest::newRow("February 30") << "2024-02-30"
                                 << "2024-02-29"
                                 << "2024-02-29";
    QTest::newRow("month 13") << "2026-13-45"
                              << "Jun 10, 2026"
                              << "2026-06-10";
    QTest::newRow("words") << "next friday"
                           << "6/10/2025"
                           << "2025-06-10";
}

void FormFeedbackTest::aDateThatIsNoDateIsKeptRefusedAndNeverSaved()
{
    QFETCH(QString, typed);
    QFETCH(QString, corrected);
    QFETCH(QString, date);
    SampleForm form;
    QSignalSpy submits(&form.dialog, &FormDialog::submitRequested);
    // A valid starting date, so the test can show that a refused entry does not fall back to it.
    form.date->setDate(QStringLiteral("2025-01-05"));
    form.date->setFocus();
    // Selecting all first makes the typed text replace the starting date instead of being added to
    // it.
    form.date->selectAll();
    QTest::keyClicks(form.date, typed);
    QTest::keyClick(form.date, Qt::Key_Tab); // leaving the field checks it

    // Kept as typed, refused with a word at the field, and no date (neither "No date" in silence nor the old one).
    QCOMPARE(form.date->text(), typed);
    // An empty date() is how the field reports that it holds no usable date.
    QVERIFY(form.date->date().isEmpty());
    QVERIFY2(form.date->problem().contains(typed), qPrintable(form.date->problem()));
    QLabel* line = form.problemLineOf(form.date);
    QVERIFY(line && line->isVisible());
    QCOMPARE(line->text(), form.date->problem());
    // The problem is also the field's accessible description, so assistive tools announce it along
    // with the field.
    QCOMPARE(form.date->accessibleDescription(), form.date->problem());

    // The form does not submit, and says why.
    QTest::mouseClick(form.dialog.submitButton(), Qt::LeftButton);
    // submitRequested must not fire while a field is refused.
    QCOMPARE(submits.count(), 0);
    // The dialog's error line repeats the field's own problem, and focus goes back to the refused
    // field.
    QCOMPARE(form.dialog.errorText(), form.date->problem());
    QVERIFY(form.date->hasFocus());
    QVERIFY(form.fieldsKeepTheirSize());

    // Corrected, every word of it goes at once, and the submit goes through.
    form.date->selectAll();
    // No Tab follows this time. The problem has to clear while the user is still in the field, not
    // only when they leave it.
    QTest::keyClicks(form.date, corrected);
    QVERIFY(form.date->problem().isEmpty());
    QVERIFY(!line->isVisible());
    QVERIFY(form.dialog.errorText().isEmpty());
    // The stored form is year-month-day whatever form was typed; the month-name row, for example,
    // must come out in that form.
    QCOMPARE(form.date->date(), date);
    QTest::mouseClick(form.dialog.submitButton(), Qt::LeftButton);
    QCOMPARE(submits.count(), 1);
}

// typed is entered key by key, and signedField picks Sign::Any over Sign::NonNegative. usable says
// whether check() accepts the text, and value is the amount expected when it does. Refused inputs
// are an exponent, a third decimal place, a grouping comma, a number past the limit, and a minus
// where no sign is allowed. A lone minus is refused even where a sign is allowed, while blanks
// around a number are accepted.
void FormFeedbackTest::anAmountIsNeverStrippedAndItsProblemGoesWhenCorrected_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("signedField");
    QTest::addColumn<bool>("usable");
    QTest::addColumn<double>("value");
    QTest::newRow("exponent") << "1e20" << false << false << 0.0;
    QTest::newRow("third decimal") << "12.505" << false << false << 0.0;
    QTest::newRow("grouping") << "1,000" << false << false << 0.0;
    QTest::newRow("beyond the limit") << "99999999999999" << false << false << 0.0;
    QTest::newRow("negative where none may be") << "-5" << false << false << 0.0;
    QTest::newRow("negative opening balance") << "-125.5" << true << true << -125.5;
    QTest::newRow("a lone sign") << "-" << true << false << 0.0;
    QTest::newRow("blanks around") << " 12.50 " << false << true << 12.5;
}

void FormFeedbackTest::anAmountIsNeverStrippedAndItsProblemGoesWhenCorrected()
{
    QFETCH(QString, typed);
    QFETCH(bool, signedField);
    QFETCH(bool, usable);
    QFETCH(double, value);
    // The field stands alone here. Its label "Budget" is the word that every problem message must
    // start with.
    AmountField field(QStringLiteral("Budget"), signedField ? AmountField::Sign::Any : AmountField::Sign::NonNegative);
    field.show();
    QTest::keyClicks(&field, typed);
    // The text must equal what was typed key by key, so the field neither filters keys nor trims
    // blanks, even for the row with blanks around it.
    QCOMPARE(field.text(), typed); // nothing typed is dropped
    QCOMPARE(field.check(), usable);
    // check() and isUsable() must agree for every row.
    QCOMPARE(field.isUsable(), usable);
    if (!usable) {
        // amount() gives an empty optional while the text is refused.
        QVERIFY(!field.amount());
        QVERIFY2(field.problem().startsWith(QStringLiteral("Budget must be")), qPrintable(field.problem()));
        // Only setText runs here, with no new check(), yet the problem must clear, so the problem
        // follows the text.
        field.setText(QStringLiteral("42"));
        QVERIFY(field.problem().isEmpty());
        QCOMPARE(field.amount(), std::optional<double>(42));
    } else {
        QCOMPARE(field.amount(), std::optional<double>(value));
        QVERIFY(field.problem().isEmpty());
    }
}

// raw is the failure's own text, and argumentCheck marks failures from argument checks rather than
// from the database. value is the refused value, empty when it is unknown, and shown is the
// sentence expected. Unique failures name the record kind and quote the value when one is known;
// otherwise they fall back to a general sentence. Argument messages get a capital first letter and
// a full stop, two-word columns become two words, url becomes URL, and text that matches no
// pattern stays as it is.
void FormFeedbackTest::failuresReadAsSentencesAboutTheRecords_data()
{
    QTest::addColumn<QString>("raw");
    QTest::addColumn<bool>("argumentCheck");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("shown");
    QTest::newRow("tag") << "UNIQUE constraint failed: tags.name" << false << "launch"
                         << "A tag named “launch” already exists.";
    QTest::newRow("metric type") << "UNIQUE constraint failed: metric_types.name" << false << "Signups"
                                 << "A metric type named “Signups” already exists.";
    QTest::newRow("metric type, value unknown") << "UNIQUE constraint failed: metric_types.name" << false << ""
                                                << "A metric type with this name already exists.";
    QTest::newRow("budget") << "UNIQUE constraint failed: budgets.company_id, budgets.category_id" << false << ""
                            << "This category already has a budget.";
    QTest::newRow("foreign key") << "FOREIGN KEY constraint failed" << false << ""
                                 << "This record refers to something that no longer exists (it may have been deleted "
                                    "in another window). Reload and try again.";
    QTest::newRow("required") << "NOT NULL constraint failed: tasks.title" << false << ""
                              << "Title is required.";
    QTest::newRow("limit") << "payee may be at most 500 characters long" << true << ""
                           << "Payee may be at most 500 characters long.";
    QTest::newRow("limit of a two-word column") << "target_audience may be at most 100000 characters long" << true << ""
                                                << "Target audience may be at most 100000 characters long.";
    QTest::newRow("address") << "url must not contain a user name or password" << true << ""
                             << "URL must not contain a user name or password.";
    QTest::newRow("another failure stays as it is") << "forced failure" << false << ""
                                                    << "forced failure";
}

void FormFeedbackTest::failuresReadAsSentencesAboutTheRecords()
{
    QFETCH(QString, raw);
    QFETCH(bool, argumentCheck);
    QFETCH(QString, value);
    QFETCH(QString, shown);
    QCOMPARE(friendlyFailureText(raw, argumentCheck, value), shown);
    // The same through the exceptions the writes throw.
    std::exception_ptr error;
    // Builds the exception the matching write would throw. That is an ArgumentError for argument
    // checks, a DatabaseError with code 19 when no value is known, or that DatabaseError wrapped
    // in a RefusedValueError that carries the value.
    if (argumentCheck)
        error = std::make_exception_ptr(ArgumentError(raw));
    else if (value.isEmpty())
        error = std::make_exception_ptr(DatabaseError(raw, 19));
    else
        error = std::make_exception_ptr(RefusedValueError(DatabaseError(raw, 19), value));
    // failureText must give the same sentence as friendlyFailureText for every kind of exception.
    QCOMPARE(failureText(error), shown);
}

void FormFeedbackTest::aDuplicateTagIsNamedInTheMessage()
{
    // Through a real write: the database refuses the second "launch", and the refusal names it.
    test::UiTestContext env;
    // The first "launch" is created directly, so the write below is the second one and the one the
    // database refuses.
    env.db([](Connection& c) { return create_tag(c, QStringLiteral("launch")); });
    const QString name = QStringLiteral("launch");
    // namingValue ties the name to whatever create_tag throws, which lets the message quote it.
    // The write runs through the database runner and comes back as a QFuture.
    QFuture<Tag> write = env.context().database().run(
        [name](Connection& c) { return namingValue(name, [&] { return create_tag(c, name); }); });
    QString shown;
    try {
        // The test relies on waitForFinished rethrowing the write's exception. If nothing is
        // thrown, shown stays empty and the comparison fails.
        write.waitForFinished();
    } catch (...) {
        shown = failureText(std::current_exception());
    }
    QCOMPARE(shown, QStringLiteral("A tag named “launch” already exists."));
}

void FormFeedbackTest::theAccessibilityCheckFindsUnnamedControlsAndDropDownsKeepTheirNames()
{
    test::UiTestContext env; // installs the drop-downs' accessible interface, as the program does
    QWidget screen;
    screen.setObjectName(QStringLiteral("screen"));
    auto* column = new QVBoxLayout(&screen);
    auto* icon = new QPushButton(&screen);
    icon->setObjectName(QStringLiteral("iconOnly"));
    // Icon only and no text, so nothing gives the button a name.
    icon->setIcon(QIcon::fromTheme(QStringLiteral("edit-delete")));
    // The drop-down shows "All products" as its entry, but an entry is not a name.
    auto* filter = new RecordSelect(QStringLiteral("All products"), &screen);
    filter->setObjectName(QStringLiteral("productFilter"));
    auto* date = new DateField(&screen);
    column->addWidget(icon);
    column->addWidget(filter);
    // labeledField names the date field from its label, so the check must not report it or the
    // calendar button inside it.
    column->addWidget(labeledField(QStringLiteral("Due date"), date, &screen));
    screen.show();

    // The icon button and the drop-down named only by its entry are found; the labelled date field and its
    // calendar button are named.
    QCOMPARE(test::unnamedControls(&screen),
             (QStringList{QStringLiteral("screen/iconOnly"), QStringLiteral("screen/productFilter")}));
    icon->setAccessibleName(QStringLiteral("Delete template Launch"));
    filter->setAccessibleName(QStringLiteral("Product"));
    // Once both names are set, the check reports nothing.
    QVERIFY(test::unnamedControls(&screen).isEmpty());

    // A drop-down gives its name as its name and its entry as its value.
    QAccessibleInterface* access = QAccessible::queryAccessibleInterface(filter);
    QCOMPARE(access->role(), QAccessible::ComboBox);
    QCOMPARE(access->text(QAccessible::Name), QStringLiteral("Product"));
    QCOMPARE(access->text(QAccessible::Value), QStringLiteral("All products"));
    auto* pick = date->findChild<QWidget*>(QStringLiteral("pickDateButton"));
    QVERIFY(pick);
    // The calendar button inside the date field carries a name of its own.
    QCOMPARE(QAccessible::queryAccessibleInterface(pick)->text(QAccessible::Name), QStringLiteral("Pick a date"));
}

ZELVO_UI_TEST(FormFeedbackTest)

#include "FormFeedbackTest.moc"
