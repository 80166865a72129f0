#pragma once

#include "records/Campaigns.h"
#include "records/Channels.h"
#include "records/Companies.h"
#include "records/Products.h"
#include "ui/context/Reads.h"

#include "records/Tasks.h"

#include <QWidget>

#include <memory>

class QBoxLayout;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace zelvo {

class AppContext;
class DateField;
class QueryObserver;
class RecordSelect;
class TagPicker;

// The form of one task, in two layouts: in a dialog (with "Cancel", the title focused) or inline in a side pane
// (the submit button alone below the fields). Fields stand in pairs: company and product, campaign and channel,
// status and priority, due date and link; then tags (existing tasks only, saved at once) and notes.
//
// Choosing a company clears the product and the campaign; choosing a product clears the campaign. The product
// list is the chosen company's products (all without one), the campaign list the chosen product's campaigns (all
// without one), newest first.
class TaskForm : public QWidget {
    Q_OBJECT

public:
    enum class Layout { Dialog, Inline };
    // Below this width the paired fields stand one above the other.
    static constexpr int twoColumnWidth = 300;

    // What the opening screen proposes for a new task.
    struct Proposal {
        QString companyId;
        QString productId;
        QString campaignId;
    };

    TaskForm(AppContext& context, Layout layout, QWidget* parent = nullptr);
    ~TaskForm() override;

    void startNew(const Proposal& proposal = {});
    void startEdit(const Task& task);
    // The stored status and completion time of the task being edited changed outside the form (its done box in a
    // list, a move on the board): the form takes them over, so saving it afterwards does not undo that change.
    // What the user typed in the other fields stays.
    void syncCompletion(const Task& stored);

    bool isEditing() const { return !m_taskId.isEmpty(); }
    const QString& taskId() const { return m_taskId; }

    QLineEdit* titleInput() const { return m_title; }
    RecordSelect* companySelect() const { return m_company; }
    RecordSelect* productSelect() const { return m_product; }
    RecordSelect* campaignSelect() const { return m_campaign; }
    RecordSelect* channelSelect() const { return m_channel; }
    QComboBox* statusSelect() const { return m_status; }
    QComboBox* prioritySelect() const { return m_priority; }
    DateField* dueDateField() const { return m_dueDate; }
    QLineEdit* linkInput() const { return m_link; }
    QPlainTextEdit* notesInput() const { return m_notes; }
    TagPicker* tagPicker() const { return m_tags; }
    QPushButton* submitButton() const { return m_submit; }
    QPushButton* cancelButton() const { return m_cancel; }
    // Shown after a save refused because another writer changed or deleted the task first.
    QPushButton* reloadButton() const { return m_reload; }
    QString errorText() const;

    // The task input the form would write now (tests and the submit itself).
    Task draft() const;
    // Reads the edited task again and shows it as stored; what was typed is dropped.
    void reload();

Q_SIGNALS:
    // A create or an update succeeded; the task as written.
    void saved(const zelvo::Task& task);
    void cancelled();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void buildFields();
    void observeProducts();
    void observeCampaigns();
    void updateSubmitEnabled();
    void submit();
    void saveTags(const QStringList& ids);
    void showError(const QString& message, bool stale = false);

    AppContext& m_context;
    Layout m_layout;
    QString m_taskId;
    Task m_loaded; // the task as the form was loaded with it: a save writes only the fields that differ from it
    bool m_writing = false;
    QList<QBoxLayout*> m_pairs;

    QLineEdit* m_title = nullptr;
    RecordSelect* m_company = nullptr;
    RecordSelect* m_product = nullptr;
    RecordSelect* m_campaign = nullptr;
    RecordSelect* m_channel = nullptr;
    QComboBox* m_status = nullptr;
    QComboBox* m_priority = nullptr;
    DateField* m_dueDate = nullptr;
    QLineEdit* m_link = nullptr;
    QLabel* m_tagsLabel = nullptr;
    TagPicker* m_tags = nullptr;
    QPlainTextEdit* m_notes = nullptr;
    QPushButton* m_submit = nullptr;
    QLabel* m_error = nullptr;
    QPushButton* m_cancel = nullptr;
    QPushButton* m_reload = nullptr;

    Query<QList<Company>> m_companies;
    Query<QList<Product>> m_products;
    Query<QList<CampaignRow>> m_campaigns;
    Query<QList<Channel>> m_channels;
    Query<QStringList> m_taskTags;
};

} // namespace zelvo
