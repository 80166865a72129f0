#pragma once

#include "records/Campaigns.h"
#include "records/Templates.h"
#include "ui/context/Reads.h"
#include "ui/widgets/FormDialog.h"

class QLabel;
class QPushButton;
class QStackedWidget;
class QVBoxLayout;

namespace zelvo {

class AppContext;

// "Apply a template" for one campaign. First step: the templates by name, each a button with its name, its
// description and its task count; a click applies it to the campaign and its product, anchored at the campaign's
// start date (today without one), with every button disabled while it runs. Second step: how many tasks were
// added, and "Done". A failed application stays on the first step, says why, and enables the buttons again.
class ApplyTemplateDialog : public FormDialog {
    Q_OBJECT

public:
    ApplyTemplateDialog(AppContext& context, const Campaign& campaign, QWidget* parent = nullptr);

    // The template buttons shown (tests), and whether the second step shows.
    QList<QPushButton*> templateButtons() const;
    bool isShowingResult() const;
    QLabel* resultLabel() const { return m_result; }
    QLabel* emptyLabel() const { return m_empty; }
    QPushButton* doneButton() const { return m_done; }

    void apply(const QString& templateId);

private:
    void showTemplates();
    void setButtonsEnabled(bool enabled);

    AppContext& m_context;
    Campaign m_campaign;
    bool m_applying = false;

    QStackedWidget* m_steps = nullptr;
    QWidget* m_chooser = nullptr;
    QVBoxLayout* m_list = nullptr;
    QLabel* m_empty = nullptr;
    QLabel* m_result = nullptr;
    QPushButton* m_done = nullptr;

    Query<QList<TemplateRow>> m_templates;
};

// "Added 1 task to this campaign." / "Added 3 tasks to this campaign."
QString addedTasksText(qint64 count);
// "1 task" / "0 tasks" / "8 tasks"
QString taskCountText(qint64 count);

} // namespace zelvo
