#pragma once

#include "records/Templates.h"
#include "ui/context/Reads.h"
#include "ui/widgets/Card.h"

class QLabel;
class QPushButton;
class QVBoxLayout;

namespace zelvo {

class AppContext;
class ReadFailureView;
class TemplateEditorDialog;

// The card "Templates": "New template" in its head, then every template by name with its task count and
// description, and a trash button (shown on hover or keyboard focus) that deletes it at once.
class TemplatesCard : public Card {
    Q_OBJECT

public:
    explicit TemplatesCard(AppContext& context, QWidget* parent = nullptr);
    ~TemplatesCard() override;

    QPushButton* newTemplateButton() const { return m_new; }
    QLabel* emptyLabel() const { return m_empty; }
    QList<QWidget*> templateRows() const;
    TemplateEditorDialog* openEditor();
    void deleteTemplate(const QString& id);

private:
    void rebuild();

    AppContext& m_context;
    QPushButton* m_new = nullptr;
    QLabel* m_empty = nullptr;
    QWidget* m_rows = nullptr;
    QVBoxLayout* m_rowColumn = nullptr;
    ReadFailureView* m_failure = nullptr;
    Query<QList<TemplateRow>> m_templates;
};

// The line under a template's name: "{n} task(s)", then " · " and the description when there is one.
QString templateSummary(const TemplateRow& row);

} // namespace zelvo
