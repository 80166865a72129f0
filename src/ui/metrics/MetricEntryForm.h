#pragma once

#include "records/Campaigns.h"
#include "records/Channels.h"
#include "records/Metrics.h"
#include "records/Products.h"
#include "ui/context/Reads.h"
#include "ui/widgets/FormDialog.h"

class QComboBox;
class QFrame;
class QLineEdit;
class QPlainTextEdit;

namespace zelvo {

class AppContext;
class DateField;
class RecordSelect;

// The metric entry form in its dialog "Log a metric": product and campaign, channel, metric (or "+ New metric
// type…" with its name and unit in a dashed box), date and value, notes. With a new type, the type is created
// first (its name trimmed, its unit trimmed or none); when that fails nothing is logged. The entry is then created
// and the dialog closes; a failure keeps the dialog open with what was typed and says why. Used by the metrics
// screen and by quick create.
class MetricEntryForm : public FormDialog {
    Q_OBJECT

public:
    static constexpr const char* newTypeMarker = "__new__";

    MetricEntryForm(AppContext& context, const QString& productId = {}, QWidget* parent = nullptr);
    ~MetricEntryForm() override;

    // The entry the form would log now with this type id (the chosen one, or the one just created).
    Metric draft(const QString& metricTypeId) const;
    bool isNewTypeChosen() const;
    QString chosenTypeId() const;

    RecordSelect* productSelect() const { return m_product; }
    RecordSelect* campaignSelect() const { return m_campaign; }
    RecordSelect* channelSelect() const { return m_channel; }
    QComboBox* metricSelect() const { return m_metric; }
    QFrame* newTypeBox() const { return m_newTypeBox; }
    QLineEdit* newTypeName() const { return m_newName; }
    QLineEdit* newTypeUnit() const { return m_newUnit; }
    DateField* dateField() const { return m_date; }
    QLineEdit* valueInput() const { return m_value; }
    QPlainTextEdit* notesInput() const { return m_notes; }

Q_SIGNALS:
    void logged(const zelvo::Metric& entry);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void showTypes();
    void observeCampaigns();
    void updateSubmitEnabled();
    void submit();
    void createEntry(const QString& metricTypeId);
    void finishWrite();

    AppContext& m_context;
    bool m_writing = false;
    RecordSelect* m_product;
    RecordSelect* m_campaign;
    RecordSelect* m_channel;
    QComboBox* m_metric;
    QFrame* m_newTypeBox;
    QLineEdit* m_newName;
    QLineEdit* m_newUnit;
    DateField* m_date;
    QLineEdit* m_value;
    QPlainTextEdit* m_notes;

    Query<QList<Product>> m_products;
    Query<QList<CampaignRow>> m_campaigns;
    Query<QList<Channel>> m_channels;
    Query<QList<MetricType>> m_types;
};

// The label of a metric type in a select: its name, then its unit in parentheses when it has one.
QString metricTypeLabel(const MetricType& type);

// The typed value as a number; none for an empty or unreadable text.
std::optional<double> parseMetricValue(const QString& text);

} // namespace zelvo
