/*
 * Provides the form that creates or edits one task. The constructor builds the fields, observes
 * companies and channels, and starts as an empty new-task form. startNew or startEdit then loads
 * every field and re-observes products and campaigns, whose lists depend on the chosen company and
 * product. submit turns the fields into a draft. It then writes either a new task or a change set
 * against m_loaded, while m_writing keeps a second submit out. Failures show a message and, for a
 * stale edit, a Reload button. For an existing task, tag picks are written at once.
 */
#include "TaskForm.h"

#include "ui/feedback/ReloadRecord.h"
#include "ui/feedback/WriteFeedback.h"

#include "records/ValueSets.h"
#include "storage/RecordValues.h"
#include "ui/context/AppContext.h"
#include "ui/context/MarketingReads.h"
#include "ui/panels/RecordOptions.h"
#include "ui/panels/TagPicker.h"
#include "ui/widgets/Buttons.h"
#include "ui/widgets/DateField.h"
#include "ui/widgets/FormFields.h"
#include "ui/widgets/RecordSelect.h"
#include "ui/widgets/ValueLabels.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QResizeEvent>
#include <QVBoxLayout>

namespace zelvo {

namespace {

// Two fields side by side; TaskForm stacks them when the form is too narrow for two.
QBoxLayout* pair(QWidget* left, QWidget* right)
{
    // Both fields stretch equally. The row is a QBoxLayout so resizeEvent can switch its direction
    // between side by side and stacked.
    auto* row = new QBoxLayout(QBoxLayout::LeftToRight);
    row->setSpacing(12);
    row->addWidget(left, 1);
    row->addWidget(right, 1);
    return row;
}

// A drop-down's width follows its box, not its longest entry, so long record names never widen the form.
void fitToBox(QComboBox* combo)
{
    combo->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    // Six characters is the least width the box asks for, whatever its entries.
    combo->setMinimumContentsLength(6);
}

// Each option shows its label and keeps its key as item data. selectKey finds the key there and
// draft reads it back through currentData.
void fillValueSet(QComboBox* combo, ValueSet set)
{
    for (const ValueOption& option : set)
        combo->addItem(shownLabel(option), QString::fromLatin1(option.key));
}

// A key not in the box, where findData gives -1, falls back to the first entry, so the box always
// has a selection.
void selectKey(QComboBox* combo, const QString& key)
{
    const int index = combo->findData(key);
    combo->setCurrentIndex(index < 0 ? 0 : index);
}

} // namespace

TaskForm::TaskForm(AppContext& context, Layout layout, QWidget* parent)
    : QWidget(parent)
    , m_context(context)
    , m_layout(layout)
{
    setObjectName(QStringLiteral("taskForm"));
    buildFields();

    // Companies and channels do not depend on other fields, so they are observed once for the
    // form's lifetime.
    Database& db = m_context.database();
    m_companies = observe(m_context, reads::companies(db));
    bindRecordOptions(m_company, m_companies);
    m_channels = observe(m_context, reads::channels(db));
    bindRecordOptions(m_channel, m_channels);
    // The form starts as an empty new task, so every field is set even before a caller calls
    // startNew or startEdit.
    startNew();
}

TaskForm::~TaskForm() = default;

void TaskForm::buildFields()
{
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(14);

    m_title = new QLineEdit(this);
    m_title->setObjectName(QStringLiteral("taskTitle"));
    m_title->setPlaceholderText(tr("e.g. Draft launch-week X thread"));
    column->addWidget(labeledField(tr("Title"), m_title, this));

    m_company = new RecordSelect(tr("No company"), this);
    m_company->setObjectName(QStringLiteral("taskCompany"));
    m_product = new RecordSelect(tr("No product"), this);
    m_product->setObjectName(QStringLiteral("taskProduct"));
    // m_pairs collects every paired row so resizeEvent can flip them all.
    m_pairs.append(pair(labeledField(tr("Company"), m_company, this), labeledField(tr("Product"), m_product, this)));
    column->addLayout(m_pairs.constLast());

    m_campaign = new RecordSelect(tr("No campaign"), this);
    m_campaign->setObjectName(QStringLiteral("taskCampaign"));
    m_channel = new RecordSelect(tr("None"), this);
    m_channel->setObjectName(QStringLiteral("taskChannel"));
    m_pairs.append(pair(labeledField(tr("Campaign"), m_campaign, this), labeledField(tr("Channel"), m_channel, this)));
    column->addLayout(m_pairs.constLast());

    m_status = new QComboBox(this);
    m_status->setObjectName(QStringLiteral("taskStatus"));
    fillValueSet(m_status, taskStatusOptions);
    m_priority = new QComboBox(this);
    m_priority->setObjectName(QStringLiteral("taskPriority"));
    fillValueSet(m_priority, taskPriorityOptions);
    m_pairs.append(pair(labeledField(tr("Status"), m_status, this), labeledField(tr("Priority"), m_priority, this)));
    column->addLayout(m_pairs.constLast());
    // The casts give the initializer list a single element type, QComboBox*.
    for (QComboBox* combo :
         {static_cast<QComboBox*>(m_company), static_cast<QComboBox*>(m_product), static_cast<QComboBox*>(m_campaign),
          static_cast<QComboBox*>(m_channel), m_status, m_priority})
        fitToBox(combo);

    m_dueDate = new DateField(this);
    m_dueDate->setObjectName(QStringLiteral("taskDueDate"));
    m_link = new QLineEdit(this);
    m_link->setObjectName(QStringLiteral("taskLink"));
    m_link->setPlaceholderText(QStringLiteral("https://…"));
    m_pairs.append(pair(labeledField(tr("Due date"), m_dueDate, this), labeledField(tr("Link"), m_link, this)));
    column->addLayout(m_pairs.constLast());

    m_tags = new TagPicker(m_context, this);
    QWidget* tagsBox = labeledField(tr("Tags"), m_tags, this, &m_tagsLabel);
    tagsBox->setObjectName(QStringLiteral("taskTagsBox"));
    column->addWidget(tagsBox);
    // Each change in the picker is written at once. saveTags ignores it for a task not yet
    // created.
    connect(m_tags, &TagPicker::selectionChanged, this, &TaskForm::saveTags);

    m_notes = new QPlainTextEdit(this);
    m_notes->setObjectName(QStringLiteral("taskNotes"));
    m_notes->setTabChangesFocus(true);
    // The notes box is three lines tall plus 18 px. With a line spacing of 16 px that is 66 px.
    m_notes->setFixedHeight(m_notes->fontMetrics().lineSpacing() * 3 + 18);
    column->addWidget(labeledField(tr("Notes"), m_notes, this));

    m_error = new QLabel(this);
    m_error->setObjectName(QStringLiteral("formError"));
    m_error->setProperty("role", QStringLiteral("error"));
    m_error->setWordWrap(true);
    // The message can be selected, so a user can copy it.
    m_error->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_error->hide();
    column->addWidget(m_error);

    auto* footer = new QHBoxLayout;
    footer->setSpacing(8);
    m_reload = makeButton(tr("Reload"), ButtonVariant::Outline, this);
    m_reload->setObjectName(QStringLiteral("reloadTask"));
    m_reload->setAccessibleName(tr("Reload"));
    // Reload stays hidden until showError reports a stale edit.
    m_reload->hide();
    connect(m_reload, &QPushButton::clicked, this, &TaskForm::reload);
    if (m_layout == Layout::Dialog) {
        footer->addStretch(1);
        m_cancel = makeButton(tr("Cancel"), ButtonVariant::Outline, this);
        m_cancel->setObjectName(QStringLiteral("cancelButton"));
        connect(m_cancel, &QPushButton::clicked, this, &TaskForm::cancelled);
        footer->addWidget(m_cancel);
    }
    m_submit = makeButton(tr("Create task"), ButtonVariant::Primary, this);
    m_submit->setObjectName(QStringLiteral("submitTask"));
    footer->addWidget(m_submit);
    // Dialog footer order ends as stretch, Reload, Cancel, Submit, because Reload is inserted
    // after the stretch at index 0. Inline it is Submit, Reload, stretch.
    if (m_layout == Layout::Inline) {
        footer->addWidget(m_reload);
        footer->addStretch(1);
    } else {
        footer->insertWidget(1, m_reload);
    }
    column->addLayout(footer);
    // Inline, the stretch keeps the fields at the top of the pane.
    if (m_layout == Layout::Inline)
        column->addStretch(1);

    // The button depends on the title, so each edit of it re-evaluates the button.
    connect(m_title, &QLineEdit::textChanged, this, &TaskForm::updateSubmitEnabled);
    connect(m_title, &QLineEdit::returnPressed, this, &TaskForm::submit);
    connect(m_submit, &QPushButton::clicked, this, &TaskForm::submit);
    // The values are cleared before re-observing. That way observeCampaigns reads the cleared
    // product id, not the product of the previous company.
    connect(m_company, &RecordSelect::valueChosen, this, [this] {
        m_product->setValue(QString());
        m_campaign->setValue(QString());
        observeProducts();
        observeCampaigns();
    });
    connect(m_product, &RecordSelect::valueChosen, this, [this] {
        m_campaign->setValue(QString());
        observeCampaigns();
    });
}

void TaskForm::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // With twoColumnWidth at 300, a width of 299 stacks the pairs and 300 puts them side by side.
    const auto direction = width() >= twoColumnWidth ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom;
    for (QBoxLayout* row : std::as_const(m_pairs)) {
        if (row->direction() != direction)
            row->setDirection(direction);
    }
}

void TaskForm::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Only the dialog takes focus on show. An inline form in a side pane leaves focus where it
    // was.
    if (m_layout == Layout::Dialog)
        m_title->setFocus(Qt::OtherFocusReason);
}

void TaskForm::startNew(const Proposal& proposal)
{
    // An empty id makes isEditing false, so saves create and tag picks are ignored.
    m_taskId.clear();
    m_loaded = Task();
    m_error->hide();
    m_reload->hide();
    // Drops the tag query of any task edited before, so its updates no longer reach the picker.
    m_taskTags.reset();
    m_title->clear();
    m_company->setValue(proposal.companyId);
    m_product->setValue(proposal.productId);
    m_campaign->setValue(proposal.campaignId);
    m_channel->setValue(QString());
    selectKey(m_status, defaultTaskStatus);
    selectKey(m_priority, defaultTaskPriority);
    m_dueDate->setDate(QString());
    m_link->clear();
    m_notes->clear();
    // The tags box is hidden because tags are written against an existing task id.
    m_tags->parentWidget()->hide();
    m_submit->setText(tr("Create task"));
    // Runs after the company and product are set, so the lists match the proposal.
    observeProducts();
    observeCampaigns();
    updateSubmitEnabled();
}

void TaskForm::startEdit(const Task& task)
{
    m_taskId = task.id;
    m_loaded = task;
    m_error->hide();
    m_reload->hide();
    m_title->setText(task.title);
    m_company->setValue(task.companyId);
    m_product->setValue(task.productId);
    m_campaign->setValue(task.campaignId);
    m_channel->setValue(task.channelId);
    selectKey(m_status, task.status);
    selectKey(m_priority, task.priority);
    // Only the first ten characters of the stored due date go to the date field.
    m_dueDate->setDate(task.dueDate.left(10));
    m_link->setText(task.link);
    m_notes->setPlainText(task.notes);
    m_submit->setText(tr("Save changes"));
    m_tags->parentWidget()->show();
    // Clears the picker first, so a previous task's tags are not shown while the new query has no
    // data yet.
    m_tags->setSelectedIds({});
    m_taskTags = observe(m_context, reads::taskTags(m_context.database(), task.id));
    connect(m_taskTags.get(), &QueryObserver::changed, this, [this] {
        if (const auto* ids = m_taskTags.data())
            m_tags->setSelectedIds(*ids);
    });
    // The query may already hold data when observed. The connection above only covers later
    // changes, so current data is applied here too.
    if (const auto* ids = m_taskTags.data())
        m_tags->setSelectedIds(*ids);
    observeProducts();
    observeCampaigns();
    updateSubmitEnabled();
}

void TaskForm::syncCompletion(const Task& stored)
{
    // Changes to another task, or any change while creating, leave the form alone.
    if (stored.id != m_taskId || !isEditing())
        return;
    // With nothing changed, the user's own status pick stays untouched.
    if (stored.status == m_loaded.status && stored.doneDate == m_loaded.doneDate)
        return;
    // Only status and done time are taken into m_loaded. The next diff then treats them as the
    // stored baseline, while typed edits in other fields remain.
    m_loaded.status = stored.status;
    m_loaded.doneDate = stored.doneDate;
    selectKey(m_status, stored.status);
}

void TaskForm::observeProducts()
{
    m_products = observe(m_context, reads::products(m_context.database(), m_company->value()));
    bindRecordOptions(m_product, m_products);
}

void TaskForm::observeCampaigns()
{
    m_campaigns = observe(m_context, reads::campaigns(m_context.database(), m_product->value()));
    bindRecordOptions(m_campaign, m_campaigns);
}

// For example, a title of only spaces keeps the button off, as does a write in progress.
void TaskForm::updateSubmitEnabled() { m_submit->setEnabled(!m_writing && !m_title->text().trimmed().isEmpty()); }

// An empty id means a new task. Empty selections and texts become null through nullWhenEmpty. The
// title is trimmed but the notes are kept as typed.
Task TaskForm::draft() const
{
    Task task;
    task.id = m_taskId;
    task.companyId = nullWhenEmpty(m_company->value());
    task.productId = nullWhenEmpty(m_product->value());
    task.campaignId = nullWhenEmpty(m_campaign->value());
    task.channelId = nullWhenEmpty(m_channel->value());
    task.title = m_title->text().trimmed();
    task.notes = nullWhenEmpty(m_notes->toPlainText());
    task.status = m_status->currentData().toString();
    task.priority = m_priority->currentData().toString();
    task.dueDate = nullWhenEmpty(m_dueDate->date());
    task.link = nullWhenEmpty(m_link->text());
    return task;
}

void TaskForm::submit()
{
    Task input = draft();
    // Return in the title reaches submit even while the button is off, so both conditions are
    // checked again here.
    if (input.title.isEmpty() || m_writing)
        return;
    // A due date that fails check stops the submit before anything is written.
    if (!m_dueDate->check()) {
        // A typed due date that is no date is never saved as "no date".
        showError(m_dueDate->problem());
        m_dueDate->setFocus(Qt::OtherFocusReason);
        return;
    }
    m_writing = true;
    updateSubmitEnabled();
    m_error->hide();
    m_reload->hide();
    // A single timestamp feeds the completion computation of either branch.
    const QString now = nowTimestamp();
    // finish is shared by success and failure, so the button always comes back once the write
    // ends.
    const auto finish = [this] {
        m_writing = false;
        updateSubmitEnabled();
    };
    // A failed save keeps what was typed and says why under the fields.
    const auto failed = [this, finish](const QString& message, bool stale) {
        finish();
        showError(message, stale);
    };

    if (isEditing()) {
        // Derives the status and done time to write from the chosen status and the done time the
        // form was loaded with, at now.
        const CompletionWrite completion =
            *completionWrite(StatusChange::editForm(input.status, m_loaded.doneDate), now);
        // Starting from m_loaded keeps fields the form does not show, such as recurrence, at their
        // loaded values.
        Task edited = m_loaded;
        edited.companyId = input.companyId;
        edited.productId = input.productId;
        edited.campaignId = input.campaignId;
        edited.channelId = input.channelId;
        edited.title = input.title;
        edited.notes = input.notes;
        edited.status = completion.status;
        edited.priority = input.priority;
        edited.dueDate = input.dueDate;
        edited.doneDate = completion.doneDate;
        edited.link = input.link;
        // Only what the user changed is written, and only over the values the form was loaded with, so a change
        // another writer made meanwhile is neither reverted nor silently overwritten.
        const ChangeSet<Task> changes = ChangeSet<Task>::edited(m_loaded, edited);
        // The id is copied so the write does not depend on m_taskId, which a later startNew or
        // startEdit changes.
        const QString id = m_taskId;
        whenWritten(
            runWrite(
                m_context, Write::UpdateTask, id, [id, changes](Connection& c) { update_task(c, id, changes); },
                stepLabel(tr("Edit task"), input.title)),
            this,
            [this, finish, edited] {
                finish();
                // The next save then diffs against what was just written rather than the older
                // load.
                m_loaded = edited;
                Q_EMIT saved(edited);
            },
            failed);
        return;
    }

    // For a new task, the completion is derived from the chosen status alone.
    const CompletionWrite completion = *completionWrite(StatusChange::createForm(input.status), now);
    input.status = completion.status;
    input.doneDate = completion.doneDate;
    // New tasks are always created without a recurrence.
    input.recurrence = QString();
    whenWritten(
        runWrite(
            m_context, Write::CreateTask, [input](Connection& c) { return create_task(c, input); },
            stepLabel(tr("New task"), input.title)),
        this,
        [this, finish](const Task& created) {
            finish();
            Q_EMIT saved(created);
        },
        failed);
}

void TaskForm::showError(const QString& message, bool stale)
{
    m_error->setText(message);
    // The accessible name carries the message to assistive tools as well as the visible label.
    m_error->setAccessibleName(message);
    m_error->show();
    // Reload is offered only for a stale error on an existing task, and focus moves to it.
    m_reload->setVisible(stale && isEditing());
    if (stale && isEditing())
        m_reload->setFocus(Qt::OtherFocusReason);
}

// A hidden error reports as empty even though its old text is still set.
QString TaskForm::errorText() const { return m_error->isHidden() ? QString() : m_error->text(); }

void TaskForm::reload()
{
    if (!isEditing())
        return;
    // The id is captured so the result can be checked against the task the form holds when it
    // arrives.
    const QString id = m_taskId;
    m_reload->hide();
    m_error->hide();
    whenWritten(
        m_context.database().run([id](Connection& c) { return get_task(c, id); }), this,
        [this, id](const std::optional<Task>& stored) {
            // If the form moved on to another task meanwhile, the read result is dropped.
            if (m_taskId != id)
                return;
            // A found task refills every field through startEdit, dropping what was typed. A
            // missing one gets the deleted-elsewhere message without Reload, since stale is false.
            if (stored)
                startEdit(*stored);
            else
                showError(deletedElsewhereText(Task::noun));
        },
        [this](const QString& message) { showError(message); });
}

void TaskForm::saveTags(const QStringList& ids)
{
    // A task not yet created has no id to attach tags to.
    if (!isEditing())
        return;
    const QString id = m_taskId;
    // A failure alerts the user and returns the picker to the tags last reported by the tag query.
    whenWrittenOrAlert(
        runWrite(m_context, Write::SetTaskTags, id, [id, ids](Connection& c) { set_task_tags(c, id, ids); }), this,
        NoAction{}, [this] {
            // The picker goes back to the stored tags.
            if (const auto* stored = m_taskTags.data())
                m_tags->setSelectedIds(*stored);
        });
}

} // namespace zelvo
