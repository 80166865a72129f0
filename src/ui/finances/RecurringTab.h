#pragma once

#include "FinanceTabPage.h"
#include "finance/Recurring.h"
#include "records/Companies.h"
#include "ui/context/Reads.h"

class QPushButton;
class QVBoxLayout;

namespace zelvo {

class EmptyState;
class RecurringDialog;
class RecurringTabRow;

// A company's recurring templates by next due date: the active switch pauses or resumes a template at once; edit
// opens the recurring form, delete asks first. "New recurring" opens the form for a new template.
class RecurringTab : public FinanceTabPage {
    Q_OBJECT

public:
    RecurringTab(AppContext& context, const QString& companyId, QWidget* parent = nullptr);
    ~RecurringTab() override;

    QPushButton* newButton() const { return m_new; }
    EmptyState* emptyState() const { return m_empty; }
    QList<RecurringTabRow*> rows() const { return m_rows; }

    RecurringDialog* openNewRecurring();
    RecurringDialog* openEditRecurring(const RecurringTemplateRow& row);
    void deleteRecurring(const RecurringTemplateRow& row);
    void setActive(const RecurringTemplateRow& row, bool active);

private:
    void refresh();

    QPushButton* m_new = nullptr;
    QWidget* m_content = nullptr;
    EmptyState* m_empty = nullptr;
    QWidget* m_list = nullptr;
    QVBoxLayout* m_listLayout = nullptr;
    QList<RecurringTabRow*> m_rows;
    Query<std::optional<Company>> m_company;
    Query<QList<RecurringTemplateRow>> m_templates;
};

} // namespace zelvo
