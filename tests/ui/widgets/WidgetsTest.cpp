/*
 * Exercises the shared UI widgets under a running application: a status board with columns of
 * cards, date formatting and relative times, a date field, a record avatar, colour swatches and
 * the message box seam. The board tests share BoardFixture, which builds a three-column board with
 * a fixed-height card renderer, shows it and spies on its move and click signals. sendMouse then
 * drives press, move and release by hand against each column's drop area, so a drag can cross
 * widgets the way a grabbed mouse would. Each slot builds its own widgets; the process time zone
 * and the message box seam are shared, and the date and confirm tests set them back at their ends.
 */
#include "host/AppPaths.h"
#include "support/UiTestContext.h"
#include "ui/widgets/ColorSwatches.h"
#include "ui/widgets/DateField.h"
#include "ui/widgets/DateFormat.h"
#include "ui/widgets/MessageBoxes.h"
#include "ui/widgets/RecordAvatar.h"
#include "ui/widgets/StatusBoard.h"

#include <QDir>
#include <QImage>
#include <QLabel>
#include <QListView>
#include <QMenu>
#include <QPainter>
#include <QScrollBar>
#include <QTimeZone>
#include <QtTest>

#include "support/UiTestMain.h"

using namespace zelvo;

namespace {

// Card renderer that gives every card a height of 40 pixels and paints only an outline and the
// card's id, so each card's height is fixed and known to the tests.
class PlainCards final : public BoardCardRenderer {
public:
    int heightFor(const BoardItem&, int) const override { return 40; }
    void paint(QPainter* painter, const QRect& rect, const BoardItem& item, bool) const override
    {
        painter->drawRect(rect);
        painter->drawText(rect, item.id);
    }
};

QList<BoardColumn> statuses()
{
    return {{QStringLiteral("todo"), QStringLiteral("To do"), Qt::gray},
            {QStringLiteral("doing"), QStringLiteral("Doing"), Qt::blue},
            {QStringLiteral("done"), QStringLiteral("Done"), Qt::green}};
}

// Sends one mouse event to a widget with a position given relative to another widget (the press grabs the mouse,
// so every move and the release go to the pressed widget, wherever the pointer is).
void sendMouse(QWidget* receiver, QEvent::Type type, QWidget* relativeTo, QPoint pos, Qt::MouseButtons held)
{
    // Going through global coordinates lets a point measured in one column's area be delivered to
    // the widget holding the grab, e.g. a point over column 1 sent to column 0's area.
    const QPoint global = relativeTo->mapToGlobal(pos);
    // A move carries no button of its own; press and release carry the left button, and held says
    // which buttons are down once the event is handled.
    QMouseEvent event(type, receiver->mapFromGlobal(global), global,
                      type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, held, Qt::NoModifier);
    QApplication::sendEvent(receiver, &event);
}

struct BoardFixture {
    StatusBoard board{statuses(), std::make_shared<PlainCards>()};
    QSignalSpy moves{&board, &StatusBoard::moveRequested};
    QSignalSpy clicks{&board, &StatusBoard::cardClicked};

    BoardFixture()
    {
        // A fixed size gives the three columns room side by side, so the points the tests use
        // inside each drop area are on screen.
        board.resize(900, 400);
        board.setItems({{QStringLiteral("a"), QStringLiteral("todo"), {}},
                        {QStringLiteral("b"), QStringLiteral("todo"), {}},
                        {QStringLiteral("c"), QStringLiteral("done"), {}},
                        {QStringLiteral("lost"), QStringLiteral("archived"), {}}});
        board.show();
        // Waiting for exposure lets the lists lay out before cardCentre reads item geometry.
        QVERIFY(QTest::qWaitForWindowExposed(&board));
    }

    QWidget* area(int column) const { return board.dropArea(column); }
    QPoint cardCentre() const
    {
        auto* list = board.columnList(0);
        return list->visualRect(list->model()->index(0, 0)).center();
    }
};

} // namespace

class WidgetsTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void boardPlacesItemsInTheirColumnsWithCounts();
    void boardPressMovedLessThanSixPixelsIsAClick();
    void boardDragOntoAnotherColumnMovesAndOntoItsOwnDoesNot();
    void boardDragCanBeCancelledAndMovedByKeyboard();
    void boardColumnTakesItsOwnCardsAndTotalAndAsksForMoreNearItsEnd();
    void datesAndRelativeTimes();
    void dateFieldReadsTypedTextBeforeLosingFocus();
    void avatarShowsLetterOrALogoFromTheAssetsFolderOnly();
    void swatchesKeepOneColourChosen();
    void confirmAnswersCanBeGivenByATest();
};

// setColumnItems and setColumnTotal replace one column's cards and heading count without touching
// the others, and scrolling to that column's end emits moreWanted with its status key.
void WidgetsTest::boardColumnTakesItsOwnCardsAndTotalAndAsksForMoreNearItsEnd()
{
    BoardFixture f;
    QSignalSpy more(&f.board, &StatusBoard::moreWanted);
    const auto cards = [](int from, int to) {
        QList<BoardItem> items;
        for (int i = from; i < to; ++i)
            items.append({QStringLiteral("t%1").arg(i), QStringLiteral("todo"), {}});
        return items;
    };
    auto* head = f.board.findChild<QWidget*>(QStringLiteral("boardColumn_todo"))
                     ->findChild<QLabel*>(QStringLiteral("columnCount"));

    // One column's cards and total; the other columns keep theirs.
    f.board.setColumnItems(0, cards(0, 30));
    // The total outranks the card count: 30 cards are listed while the heading shows 500.
    f.board.setColumnTotal(0, 500);
    QCOMPARE(f.board.countIn(0), 30);
    QCOMPARE(f.board.totalIn(0), 500);
    QCOMPARE(head->text(), QStringLiteral("500"));
    // Column 2 keeps its one card from the fixture, and without a total of its own it reports that
    // count.
    QCOMPARE(f.board.countIn(2), 1);
    QCOMPARE(f.board.totalIn(2), 1);
    QCOMPARE(more.count(), 0);

    // Scrolling to the column's end asks for more of that column; more cards below keep the place.
    QScrollBar* bar = f.board.columnList(0)->verticalScrollBar();
    QTRY_VERIFY(bar->maximum() > 0); // the list lays its cards out when events are handled
    // A small scroll far from the end must not ask for more.
    bar->setValue(1);
    QCOMPARE(more.count(), 0);
    bar->setValue(bar->maximum());
    QVERIFY(more.count() >= 1);
    QCOMPARE(more.last().at(0).toString(), QStringLiteral("todo"));
    // Replacing the 30 cards with 60 whose first 30 are the same must leave the scroll value where
    // it was, even though the maximum grows.
    const int place = bar->value();
    f.board.setColumnItems(0, cards(0, 60));
    QCOMPARE(f.board.countIn(0), 60);
    QTRY_VERIFY(bar->maximum() > place);
    QCOMPARE(bar->value(), place);

    // Without a total the head counts the cards; a card of a column set alone can still be dragged away.
    f.board.setColumnTotal(0, std::nullopt);
    QCOMPARE(head->text(), QStringLiteral("60"));
    // Back to the top, so cardCentre again points at t0, the first card.
    bar->setValue(0);
    const QPoint start = f.cardCentre();
    sendMouse(f.area(0), QEvent::MouseButtonPress, f.area(0), start, Qt::LeftButton);
    // The move is measured over column 1 but sent to column 0's area, which holds the grab from
    // the press.
    sendMouse(f.area(0), QEvent::MouseMove, f.area(1), QPoint(30, 30), Qt::LeftButton);
    sendMouse(f.area(0), QEvent::MouseButtonRelease, f.area(1), QPoint(30, 30), Qt::NoButton);
    QCOMPARE(f.moves.count(), 1);
    QCOMPARE(f.moves.at(0).at(0).toString(), QStringLiteral("t0"));
    QCOMPARE(f.moves.at(0).at(1).toString(), QStringLiteral("doing"));
}

void WidgetsTest::boardPlacesItemsInTheirColumnsWithCounts()
{
    BoardFixture f;
    QCOMPARE(f.board.columnCount(), 3);
    QCOMPARE(f.board.countIn(0), 2);
    QCOMPARE(f.board.countIn(1), 0);
    QCOMPARE(f.board.countIn(2), 1); // the item whose status has no column is not shown
    for (int column = 0; column < f.board.columnCount(); ++column)
        QCOMPARE(f.board.columnList(column)->width(), StatusBoard::columnWidth);
    QVERIFY(f.board.columnList(1)->height() >= StatusBoard::minimumDropHeight);
    // Each row carries its item id under Qt::UserRole + 1.
    QCOMPARE(f.board.columnList(0)->model()->index(0, 0).data(Qt::UserRole + 1).toString(), QStringLiteral("a"));
}

// Drag threshold: (4, 4) lies about 5.7 pixels from the press and (5, 0) lies 5 pixels away, both
// under six, so the release counts as one click on a and requests no move.
void WidgetsTest::boardPressMovedLessThanSixPixelsIsAClick()
{
    BoardFixture f;
    const QPoint start = f.cardCentre();
    sendMouse(f.area(0), QEvent::MouseButtonPress, f.area(0), start, Qt::LeftButton);
    sendMouse(f.area(0), QEvent::MouseMove, f.area(0), start + QPoint(4, 4), Qt::LeftButton); // 5.7 px away
    QVERIFY(!f.board.isDragging());
    sendMouse(f.area(0), QEvent::MouseMove, f.area(0), start + QPoint(5, 0), Qt::LeftButton);
    QVERIFY(!f.board.isDragging());
    sendMouse(f.area(0), QEvent::MouseButtonRelease, f.area(0), start + QPoint(5, 0), Qt::NoButton);
    QCOMPARE(f.clicks.count(), 1);
    QCOMPARE(f.clicks.at(0).at(0).toString(), QStringLiteral("a"));
    QCOMPARE(f.moves.count(), 0);
}

void WidgetsTest::boardDragOntoAnotherColumnMovesAndOntoItsOwnDoesNot()
{
    BoardFixture f;
    const QPoint start = f.cardCentre();

    // Six pixels starts a drag; dropping back on its own column changes nothing.
    sendMouse(f.area(0), QEvent::MouseButtonPress, f.area(0), start, Qt::LeftButton);
    // With the click test above, this pins the threshold between 5.7 and 6 pixels.
    sendMouse(f.area(0), QEvent::MouseMove, f.area(0), start + QPoint(0, 6), Qt::LeftButton);
    QVERIFY(f.board.isDragging());
    QCOMPARE(f.board.draggingId(), QStringLiteral("a"));
    // While dragging, a preview widget exists and is shown; after a drop onto another column it is
    // gone.
    QVERIFY(f.board.dragPreview() && f.board.dragPreview()->isVisible());
    sendMouse(f.area(0), QEvent::MouseButtonRelease, f.area(0), start + QPoint(0, 6), Qt::NoButton);
    QVERIFY(!f.board.isDragging());
    QCOMPARE(f.moves.count(), 0);
    QCOMPARE(f.clicks.count(), 0);

    // Over another column: it is tinted, and dropping there asks for the move.
    sendMouse(f.area(0), QEvent::MouseButtonPress, f.area(0), start, Qt::LeftButton);
    // The drop asks to move a into doing, the status key of column 1.
    sendMouse(f.area(0), QEvent::MouseMove, f.area(1), QPoint(30, 30), Qt::LeftButton);
    QVERIFY(f.board.isDragging());
    sendMouse(f.area(0), QEvent::MouseButtonRelease, f.area(1), QPoint(30, 30), Qt::NoButton);
    QCOMPARE(f.moves.count(), 1);
    QCOMPARE(f.moves.at(0).at(0).toString(), QStringLiteral("a"));
    QCOMPARE(f.moves.at(0).at(1).toString(), QStringLiteral("doing"));
    QVERIFY(!f.board.dragPreview());

    // Dropping outside every column changes nothing.
    sendMouse(f.area(0), QEvent::MouseButtonPress, f.area(0), start, Qt::LeftButton);
    // (-400, -400) relative to column 0 lies outside the board, so the count stays at the one
    // earlier move.
    sendMouse(f.area(0), QEvent::MouseMove, f.area(0), QPoint(-400, -400), Qt::LeftButton);
    sendMouse(f.area(0), QEvent::MouseButtonRelease, f.area(0), QPoint(-400, -400), Qt::NoButton);
    QCOMPARE(f.moves.count(), 1);
}

// Escape ends a drag in progress, so the later release over done requests nothing. On the
// keyboard, with a done card current, Ctrl+Left asks to move it one column left and Return counts
// as a click.
void WidgetsTest::boardDragCanBeCancelledAndMovedByKeyboard()
{
    BoardFixture f;
    const QPoint start = f.cardCentre();
    sendMouse(f.area(0), QEvent::MouseButtonPress, f.area(0), start, Qt::LeftButton);
    sendMouse(f.area(0), QEvent::MouseMove, f.area(2), QPoint(20, 20), Qt::LeftButton);
    QVERIFY(f.board.isDragging());
    QTest::keyClick(&f.board, Qt::Key_Escape);
    QVERIFY(!f.board.isDragging());
    sendMouse(f.area(0), QEvent::MouseButtonRelease, f.area(2), QPoint(20, 20), Qt::NoButton);
    QCOMPARE(f.moves.count(), 0);

    QListView* done = f.board.columnList(2);
    done->setFocus();
    done->setCurrentIndex(done->model()->index(0, 0));
    // The keys are announced on every card.
    for (const int role : {int(Qt::ToolTipRole), int(Qt::AccessibleDescriptionRole)})
        QVERIFY(done->currentIndex().data(role).toString().contains(QStringLiteral("Ctrl+Left")));
    // From column 2, Ctrl+Left targets column 1, so the request names doing.
    QTest::keyClick(done, Qt::Key_Left, Qt::ControlModifier);
    QCOMPARE(f.moves.count(), 1);
    QCOMPARE(f.moves.at(0).at(1).toString(), QStringLiteral("doing"));
    QTest::keyClick(done, Qt::Key_Return);
    QCOMPARE(f.clicks.count(), 1);
}

// For each case the field is reset to a known date and its text replaced by typing, then date() is
// read while the field still has focus. Unreadable or emptied text gives an empty date rather than
// keeping 2025-06-10.
void WidgetsTest::dateFieldReadsTypedTextBeforeLosingFocus()
{
    DateField field;
    const struct {
        const char* typed;
        const char* date;
    } cases[] = {
        {"Jun 20, 2025", "2025-06-20"},
        {"2025-07-01", "2025-07-01"},
        {"7/4/2025", "2025-07-04"},
        {"next week", ""}, // unreadable: no date, and the field refuses it (FormFeedbackTest)
        {"", ""},
    };
    for (const auto& c : cases) {
        field.setDate(QStringLiteral("2025-06-10"));
        field.selectAll();
        // An empty case clears the selected text with Backspace, since typing an empty string
        // would send no keys.
        if (*c.typed)
            QTest::keyClicks(&field, QString::fromLatin1(c.typed));
        else
            QTest::keyClick(&field, Qt::Key_Backspace);
        QCOMPARE(field.date(), QString::fromLatin1(c.date));
    }
}

void WidgetsTest::datesAndRelativeTimes()
{
    // New York is four hours behind UTC in May, so 02:30 UTC on May 3 is still May 2 locally.
    qputenv("TZ", "America/New_York");
    // tzset makes the C library read TZ again; both are undone at the end so later tests run in
    // the machine's own zone.
    tzset();
    const struct {
        const char* stored;
        const char* shown;
    } dates[] = {
        {"2025-05-03", "May 3, 2025"},
        {"2025-05-03T02:30:00.000Z", "May 2, 2025"}, // the instant, in local time
        {"", ""},
        {"someday", "someday"},
    };
    for (const auto& d : dates)
        QCOMPARE(displayDate(QString::fromLatin1(d.stored)), QString::fromLatin1(d.shown));
    QCOMPARE(formatDate(QDate(2025, 6, 1), QStringLiteral("MMMM yyyy")), QStringLiteral("June 2025"));

    // A fixed now in UTC. Each case subtracts secondsAgo, so a negative value is a future time: -2
    // * 86400 reads "in 2 days". The bands run from under a minute through minutes, hours, days
    // and months to years.
    const QDateTime now(QDate(2025, 6, 10), QTime(12, 0), QTimeZone::utc());
    const struct {
        qint64 secondsAgo;
        const char* words;
    } distances[] = {
        {10, "less than a minute ago"},  {75, "1 minute ago"},
        {20 * 60, "20 minutes ago"},     {60 * 60, "about 1 hour ago"},
        {5 * 3600, "about 5 hours ago"}, {30 * 3600, "1 day ago"},
        {3 * 86400, "3 days ago"},       {40 * 86400, "about 1 month ago"},
        {100 * 86400, "3 months ago"},   {400 * 86400, "about 1 year ago"},
        {-2 * 86400, "in 2 days"},
    };
    for (const auto& d : distances)
        QCOMPARE(relativeTime(now.addSecs(-d.secondsAgo), now), QString::fromLatin1(d.words));
    // Stored timestamps are read as UTC instants: June 7 at 12:00 is exactly three days before
    // now.
    QCOMPARE(relativeTimeFromStored(QStringLiteral("2025-06-07T12:00:00.000Z"), now), QStringLiteral("3 days ago"));
    qunsetenv("TZ");
    tzset();
}

// The avatar shows the upper-cased first letter of the name until it is given a logo path inside
// the data folder's assets directory; a path outside it, even one that leaves through "..", shows
// no logo.
void WidgetsTest::avatarShowsLetterOrALogoFromTheAssetsFolderOnly()
{
    test::TestDataDir data;
    QDir(data.path()).mkpath(QStringLiteral("assets"));
    QImage red(8, 8, QImage::Format_RGB32);
    red.fill(Qt::red);
    const QString inside = QDir(data.path()).filePath(QStringLiteral("assets/logo.png"));
    const QString outside = QDir(data.path()).filePath(QStringLiteral("elsewhere.png"));
    QVERIFY(red.save(inside));
    QVERIFY(red.save(outside));

    RecordAvatar avatar(AvatarSize::Large);
    avatar.setRecord(QStringLiteral("atlas"), QStringLiteral("#059669"), QString());
    QCOMPARE(avatar.letter(), QStringLiteral("A"));
    QVERIFY(!avatar.showsLogo());
    avatar.setLogoPath(outside);
    QVERIFY(!avatar.showsLogo());
    // This path names assets in its text but resolves outside it, so it is judged by where it
    // really points.
    avatar.setLogoPath(QDir(data.path()).filePath(QStringLiteral("assets/../elsewhere.png")));
    QVERIFY(!avatar.showsLogo());
    avatar.setLogoPath(inside);
    QVERIFY(avatar.showsLogo());
    // The Large size gives a 44 by 44 pixel widget.
    QCOMPARE(avatar.size(), QSize(44, 44));

    avatar.setEditable(true);
    QCOMPARE(avatar.toolTip(), QStringLiteral("Change image"));
    avatar.show();
    // When editable, a click opens the avatar's menu: with a logo it offers upload and remove,
    // without one only upload.
    QTest::mouseClick(&avatar, Qt::LeftButton);
    QStringList entries;
    for (QAction* action : avatar.menu()->actions())
        entries.append(action->text());
    QCOMPARE(entries, (QStringList{QStringLiteral("Upload image"), QStringLiteral("Remove image")}));
    avatar.menu()->close();
    avatar.setLogoPath(QString());
    QTest::mouseClick(&avatar, Qt::LeftButton);
    QCOMPARE(avatar.menu()->actions().size(), 1);
    QSignalSpy uploads(&avatar, &RecordAvatar::uploadRequested);
    // Triggering the only entry emits uploadRequested once.
    avatar.menu()->actions().first()->trigger();
    QCOMPARE(uploads.count(), 1);
}

// The swatches start on a default colour and offer eight buttons, each named by its colour.
// colorChanged is emitted once per real change, and setColor with a colour that has no button
// falls back to the default.
void WidgetsTest::swatchesKeepOneColourChosen()
{
    ColorSwatches swatches;
    QCOMPARE(swatches.color(), QStringLiteral("#7c3aed"));
    QCOMPARE(swatches.buttons().size(), 8);
    QCOMPARE(swatches.buttons().at(1)->accessibleName(), QStringLiteral("#2563eb"));
    QSignalSpy changes(&swatches, &ColorSwatches::colorChanged);
    swatches.show();
    QTest::mouseClick(swatches.buttons().at(5), Qt::LeftButton);
    QCOMPARE(swatches.color(), QStringLiteral("#dc2626"));
    QCOMPARE(changes.count(), 1);
    QTest::mouseClick(swatches.buttons().at(5), Qt::LeftButton); // clicking the chosen one keeps it chosen
    QCOMPARE(swatches.color(), QStringLiteral("#dc2626"));
    swatches.setColor(QStringLiteral("#4b5563"));
    QCOMPARE(swatches.color(), QStringLiteral("#4b5563"));
    // A colour outside the palette is not kept; the choice returns to the starting colour.
    swatches.setColor(QStringLiteral("#123456"));
    QCOMPARE(swatches.color(), QStringLiteral("#7c3aed"));
}

// With answers queued through setNextAnswer, confirm returns them without showing a box, and
// lastText records the text it was asked to show; resetSeam clears that text.
void WidgetsTest::confirmAnswersCanBeGivenByATest()
{
    MessageBoxes::setNextAnswer(false);
    QVERIFY(!MessageBoxes::confirm(nullptr, QStringLiteral("Delete \"Atlas\"?")));
    QCOMPARE(MessageBoxes::lastText(), QStringLiteral("Delete \"Atlas\"?"));
    MessageBoxes::setNextAnswer(true);
    QVERIFY(MessageBoxes::confirm(nullptr, QStringLiteral("Delete \"Beacon\"?")));

    // Answers queue up: a delete is confirmed, then the box of its failure is answered too.
    MessageBoxes::setNextAnswer(true);
    MessageBoxes::setNextAnswer(true);
    QVERIFY(MessageBoxes::confirm(nullptr, QStringLiteral("Delete \"Comet\"?")));
    // The alert takes the second queued answer, and its text replaces the confirm's as lastText.
    MessageBoxes::alert(nullptr, QStringLiteral("forced failure"));
    QCOMPARE(MessageBoxes::lastText(), QStringLiteral("forced failure"));
    MessageBoxes::resetSeam();
    QVERIFY(MessageBoxes::lastText().isEmpty());
}

ZELVO_UI_TEST(WidgetsTest)
#include "WidgetsTest.moc"
