/*
 * Shows a two-step dialog for applying a template to a campaign: a scrolling list of template
 * buttons, then a result page with the number of tasks added and a Done button that accepts the
 * dialog. The template list is a live read, and showTemplates rebuilds the buttons each time it
 * changes. A click runs one write with the campaign's id, product and start date. m_applying
 * blocks a second click and keeps rebuilt buttons disabled until the write succeeds or fails.
 */
#include "ApplyTemplateDialog.h"

#include "TemplateChoiceButton.h"
#include "ui/context/AppContext.h"
#include "ui/context/MarketingReads.h"
#include "ui/feedback/WriteFeedback.h"
#include "ui/widgets/Buttons.h"
#include "ui/widgets/IconLabel.h"

#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace zelvo {

// Both texts pass the count to tr as an int, which picks the plural form for %n.
QString taskCountText(qint64 count) { return ApplyTemplateDialog::tr("%n task(s)", nullptr, int(count)); }

QString addedTasksText(qint64 count)
{
    return ApplyTemplateDialog::tr("Added %n task(s) to this campaign.", nullptr, int(count));
}

ApplyTemplateDialog::ApplyTemplateDialog(AppContext& context, const Campaign& campaign, QWidget* parent)
    : FormDialog(tr("Apply a template"), parent)
    , m_context(context)
    , m_campaign(campaign)
{
    setObjectName(QStringLiteral("applyTemplateDialog"));
    setMinimumWidth(460);
    m_steps = new QStackedWidget(this);
    body()->addWidget(m_steps);

    // First step: the templates.
    auto* scroll = new QScrollArea(m_steps);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_chooser = new QWidget(scroll);
    m_chooser->setObjectName(QStringLiteral("templateChooser"));
    // m_list holds the buttons, then the empty label, then a stretch; showTemplates inserts
    // buttons ahead of both.
    m_list = new QVBoxLayout(m_chooser);
    m_list->setContentsMargins(0, 0, 0, 0);
    m_list->setSpacing(8);
    m_empty = new QLabel(tr("No templates yet. Create one from Settings → Templates."), m_chooser);
    m_empty->setObjectName(QStringLiteral("noTemplates"));
    m_empty->setProperty("role", QStringLiteral("muted"));
    m_empty->setWordWrap(true);
    m_empty->hide();
    m_list->addWidget(m_empty);
    m_list->addStretch(1);
    scroll->setWidget(m_chooser);
    scroll->setMinimumHeight(220);
    m_steps->addWidget(scroll);

    // Second step: the result.
    auto* result = new QWidget(m_steps);
    result->setObjectName(QStringLiteral("applyResult"));
    auto* resultColumn = new QVBoxLayout(result);
    resultColumn->setSpacing(12);
    resultColumn->addStretch(1);
    resultColumn->addWidget(new IconLabel(IconName::CircleCheck, IconRole::Success, 40, result), 0, Qt::AlignHCenter);
    m_result = new QLabel(result);
    m_result->setObjectName(QStringLiteral("applyResultText"));
    m_result->setAlignment(Qt::AlignCenter);
    m_result->setWordWrap(true);
    resultColumn->addWidget(m_result);
    m_done = makeButton(tr("Done"), ButtonVariant::Primary, result);
    m_done->setObjectName(QStringLiteral("applyDone"));
    connect(m_done, &QPushButton::clicked, this, &QDialog::accept);
    resultColumn->addWidget(m_done, 0, Qt::AlignHCenter);
    resultColumn->addStretch(1);
    m_steps->addWidget(result);

    // Drawn at once in case the read already holds data; otherwise showTemplates waits for the
    // change signal.
    m_templates = observe(m_context, reads::templates(m_context.database()));
    connect(m_templates.get(), &QueryObserver::changed, this, &ApplyTemplateDialog::showTemplates);
    showTemplates();
}

QList<QPushButton*> ApplyTemplateDialog::templateButtons() const
{
    QList<QPushButton*> buttons;
    // Only direct children of the chooser that are template buttons count, so the empty label is
    // never picked up.
    for (auto* button : m_chooser->findChildren<TemplateChoiceButton*>(Qt::FindDirectChildrenOnly))
        buttons.append(button);
    return buttons;
}

bool ApplyTemplateDialog::isShowingResult() const { return m_steps->currentIndex() == 1; }

void ApplyTemplateDialog::showTemplates()
{
    const auto* templates = m_templates.data();
    // Until the read arrives the chooser keeps what it shows.
    if (!templates)
        return;
    // Each change rebuilds every button: the old ones are taken out of the layout and deleted
    // first.
    for (QPushButton* button : templateButtons()) {
        m_list->removeWidget(button);
        delete button;
    }
    // Counting from 0 puts the buttons in read order ahead of the empty label and the stretch.
    int position = 0;
    for (const TemplateRow& row : *templates) {
        auto* button = new TemplateChoiceButton(row.name, row.description, taskCountText(row.taskCount), m_chooser);
        button->setObjectName(QStringLiteral("template_") + row.id);
        // A rebuild during an apply keeps the new buttons disabled.
        button->setEnabled(!m_applying);
        const QString id = row.id;
        connect(button, &QPushButton::clicked, this, [this, id] { apply(id); });
        m_list->insertWidget(position++, button);
    }
    m_empty->setVisible(templates->isEmpty());
}

void ApplyTemplateDialog::setButtonsEnabled(bool enabled)
{
    for (QPushButton* button : templateButtons())
        button->setEnabled(enabled);
}

void ApplyTemplateDialog::apply(const QString& templateId)
{
    // A click while a write is running is ignored.
    if (m_applying)
        return;
    m_applying = true;
    clearError();
    setButtonsEnabled(false);
    ApplyTemplateInput input;
    input.templateId = templateId;
    input.campaignId = m_campaign.id;
    input.productId = m_campaign.productId;
    // left(10) keeps at most the first ten characters of the start date.
    input.anchorDate = m_campaign.startDate.left(10); // empty: today
    whenWrittenInDialog(
        runWrite(
            m_context, Write::ApplyTemplate, [input](Connection& c) { return apply_template(c, input); },
            stepLabel(tr("Apply template to"), m_campaign.name)),
        this,
        [this](qint64 count) {
            // On success the template buttons stay disabled; the dialog moves to the result page
            // and puts focus on Done.
            m_applying = false;
            m_result->setText(addedTasksText(count));
            m_steps->setCurrentIndex(1);
            m_done->setFocus(Qt::OtherFocusReason);
        },
        [this] {
            // On failure the chooser stays and its buttons are enabled again for another try.
            m_applying = false;
            setButtonsEnabled(true);
        });
}

} // namespace zelvo
