/*
 * Builds the notes panel for one product or one campaign: a text box with an Add button above a
 * list of note rows. The constructor chooses which filter field gets the owner id, observes the
 * notes read, and rebuilds the whole list whenever that read reports a change. Adding and deleting
 * both go through runWrite and never touch the list directly; the list changes only through
 * rebuild. Each row holds only its Delete button and the callback it runs.
 */
#include "NotesPanel.h"

#include "ui/feedback/WriteFeedback.h"

#include "records/Notes.h"
#include "storage/Clock.h"
#include "ui/context/AppContext.h"
#include "ui/context/MarketingReads.h"
#include "ui/feedback/ReadFailureView.h"
#include "ui/widgets/Buttons.h"
#include "ui/widgets/ClearLayout.h"
#include "ui/widgets/DateFormat.h"

#include <QCoreApplication>
#include <QEnterEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace zelvo {

namespace {

// One note: its text, the time since it was written, and a "Delete" that shows on hover (and on keyboard focus).
class NoteRow final : public QFrame {
    // The rows use NotesPanel's translation context, so their tr() texts are looked up together
    // with the panel's.
    Q_DECLARE_TR_FUNCTIONS(zelvo::NotesPanel)

public:
    // `remove` is connected to the button's click with the row as context, so the callback cannot
    // fire after the row is destroyed.
    NoteRow(const Note& note, QWidget* parent, std::function<void()> remove)
        : QFrame(parent)
    {
        setObjectName(QStringLiteral("noteRow"));
        setProperty("role", QStringLiteral("card"));
        auto* column = new QVBoxLayout(this);
        column->setContentsMargins(14, 10, 14, 10);
        column->setSpacing(4);
        auto* body = new QLabel(note.body, this);
        body->setObjectName(QStringLiteral("noteBody"));
        body->setWordWrap(true);
        // Plain text keeps characters that look like markup in a note shown as typed instead of
        // being drawn as rich text.
        body->setTextFormat(Qt::PlainText);
        body->setTextInteractionFlags(Qt::TextSelectableByMouse);
        column->addWidget(body);
        auto* foot = new QHBoxLayout;
        // The age is computed once, when the row is made; it is refreshed only when rebuild makes
        // the rows again.
        auto* when = new QLabel(relativeTimeFromStored(note.updatedAt, Clock::current().now()), this);
        when->setProperty("role", QStringLiteral("small"));
        foot->addWidget(when);
        foot->addStretch(1);
        m_delete = makeButton(tr("Delete"), ButtonVariant::Ghost, this, ButtonSize::Small);
        m_delete->setObjectName(QStringLiteral("deleteNote"));
        m_delete->setAccessibleName(tr("Delete note"));
        m_delete->setProperty("hoverOnly", true);
        connect(m_delete, &QPushButton::clicked, this, std::move(remove));
        foot->addWidget(m_delete);
        column->addLayout(foot);
        // Room is kept for the button so rows do not jump when it appears.
        QSizePolicy keep = m_delete->sizePolicy();
        keep.setRetainSizeWhenHidden(true);
        m_delete->setSizePolicy(keep);
        m_delete->hide();
        // The filter on the button lets the row see the button losing focus, which eventFilter
        // uses to hide it.
        m_delete->installEventFilter(this);
    }

protected:
    void enterEvent(QEnterEvent* event) override
    {
        m_delete->show();
        QFrame::enterEvent(event);
    }
    // A button that holds keyboard focus stays visible when the mouse leaves, so a keyboard user
    // does not lose it.
    void leaveEvent(QEvent* event) override
    {
        if (!m_delete->hasFocus())
            m_delete->hide();
        QFrame::leaveEvent(event);
    }
    // This complements leaveEvent: once focus leaves the button and the mouse is not over the row,
    // it hides. Together these keep it shown while the row is hovered or the button is focused.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == m_delete && event->type() == QEvent::FocusOut && !underMouse())
            m_delete->hide();
        return QFrame::eventFilter(watched, event);
    }
    void focusInEvent(QFocusEvent* event) override
    {
        m_delete->show();
        QFrame::focusInEvent(event);
    }

private:
    QPushButton* m_delete;
};

} // namespace

NotesPanel::NotesPanel(AppContext& context, Owner owner, const QString& ownerId, QWidget* parent)
    : QWidget(parent)
    , m_context(context)
    , m_owner(owner)
    , m_ownerId(ownerId)
{
    setObjectName(QStringLiteral("notesPanel"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(10);
    auto* heading = new QLabel(tr("Notes"), this);
    heading->setProperty("role", QStringLiteral("cardTitle"));
    column->addWidget(heading);

    auto* addRow = new QHBoxLayout;
    addRow->setSpacing(8);
    m_input = new QPlainTextEdit(this);
    m_input->setObjectName(QStringLiteral("noteInput"));
    m_input->setPlaceholderText(tr("Add a note…"));
    m_input->setAccessibleName(tr("Add a note"));
    // Tab moves focus on to Add instead of typing a tab character into the note.
    m_input->setTabChangesFocus(true);
    // Two text lines plus 18 px for frame and padding; with a line spacing of 16 px the box is 50
    // px high.
    m_input->setFixedHeight(m_input->fontMetrics().lineSpacing() * 2 + 18);
    addRow->addWidget(m_input, 1);
    m_add = makeButton(tr("Add"), ButtonVariant::Primary, this);
    m_add->setObjectName(QStringLiteral("addNote"));
    addRow->addWidget(m_add, 0, Qt::AlignTop);
    column->addLayout(addRow);
    connect(m_add, &QPushButton::clicked, this, &NotesPanel::addNote);

    auto* listArea = new QWidget(this);
    m_list = new QVBoxLayout(listArea);
    m_list->setContentsMargins(0, 0, 0, 0);
    m_list->setSpacing(8);
    m_listView = new ReadFailureView(listArea, this);
    column->addWidget(m_listView);

    NoteFilter filter;
    (owner == Owner::Product ? filter.productId : filter.campaignId) = ownerId;
    m_notes = observe(m_context, reads::notes(m_context.database(), filter));
    connect(m_notes.get(), &QueryObserver::changed, this, &NotesPanel::rebuild);
    m_listView->watch(m_notes.get());
    // Called once here so data the read already holds shows at once, without waiting for a change.
    rebuild();
}

NotesPanel::~NotesPanel() = default;

QList<QWidget*> NotesPanel::noteRows() const
{
    QList<QWidget*> rows;
    for (int i = 0; i < m_list->count(); ++i) {
        // Items without a widget, such as spacers, are skipped.
        if (QWidget* widget = m_list->itemAt(i)->widget())
            rows.append(widget);
    }
    return rows;
}

void NotesPanel::rebuild()
{
    // The old rows go first; while the read has no data yet, the list stays empty.
    clearLayout(m_list);
    const auto* notes = m_notes.data();
    if (!notes)
        return;
    for (const Note& note : *notes) {
        // The id is copied into the lambda because `note` belongs to the list being iterated.
        // Delete runs with no confirmation, and the row stays until the read changes and rebuild
        // replaces it.
        auto* row = new NoteRow(note, this, [this, id = note.id] {
            whenWrittenOrAlert(runWrite(m_context, Write::DeleteNote, [id](Connection& c) { delete_note(c, id); }),
                               this);
        });
        m_list->addWidget(row);
    }
}

void NotesPanel::addNote()
{
    // Whitespace-only input adds nothing, and the note is stored trimmed: "  call back \n" is
    // saved as "call back".
    const QString body = m_input->toPlainText().trimmed();
    if (body.isEmpty())
        return;
    // `input` is captured by value, so the write can run after addNote has returned.
    Note input;
    input.body = body;
    (m_owner == Owner::Product ? input.productId : input.campaignId) = m_ownerId;
    // Add stays disabled while the write runs, so one note cannot be sent twice. Both callbacks
    // enable it again, but only success clears the text, so a failed note can be retried.
    m_add->setEnabled(false);
    whenWrittenOrAlert(
        runWrite(m_context, Write::CreateNote, [input](Connection& c) { return create_note(c, input); }), this,
        [this] {
            m_input->clear();
            m_add->setEnabled(true);
        },
        [this] { m_add->setEnabled(true); });
}

} // namespace zelvo
