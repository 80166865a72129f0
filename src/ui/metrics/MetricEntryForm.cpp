/*
 * Builds the "Log a metric" dialog and runs its writes. Observed queries fill the product, channel
 * and metric type selects, and the campaigns of the chosen product. Every change to the metric
 * choice, the new type name, the date or the value recomputes whether submit is enabled.
 * Submitting either logs the entry with the chosen type, or first creates the new type and then
 * logs the entry with the created id. m_writing keeps the button disabled while a write runs, and
 * finishWrite clears it once a write ends without the dialog closing.
 */
#include "MetricEntryForm.h"

#include "storage/Clock.h"
#include "storage/RecordValues.h"
#include "ui/context/AppContext.h"
#include "ui/context/MarketingReads.h"
#include "ui/feedback/WriteFeedback.h"
#include "ui/panels/RecordOptions.h"
#include "ui/widgets/ComboPopup.h"
#include "ui/widgets/DateField.h"
#include "ui/widgets/FormFields.h"
#include "ui/widgets/RecordSelect.h"

#include <QComboBox>
#include <QFrame>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

#include <cmath>

namespace zelvo {

QString metricTypeLabel(const MetricType& type)
{
    // For example, name "Followers" and unit "count" give "Followers (count)". An empty unit gives
    // "Followers".
    return type.unit.isEmpty() ? type.name : QStringLiteral("%1 (%2)").arg(type.name, type.unit);
}

std::optional<double> parseMetricValue(const QString& text)
{
    bool ok = false;
    const double value = text.trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    return value;
}

MetricEntryForm::MetricEntryForm(AppContext& context, const QString& productId, QWidget* parent)
    : FormDialog(tr("Log a metric"), parent)
    , m_context(context)
{
    setObjectName(QStringLiteral("metricEntryForm"));
    setMinimumWidth(520);
    m_product = new RecordSelect(tr("No product"), this);
    m_product->setObjectName(QStringLiteral("metricProduct"));
    m_campaign = new RecordSelect(tr("No campaign"), this);
    m_campaign->setObjectName(QStringLiteral("metricCampaign"));
    body()->addLayout(
        fieldPair(labeledField(tr("Product"), m_product, this), labeledField(tr("Campaign"), m_campaign, this)));
    m_channel = new RecordSelect(tr("None"), this);
    m_channel->setObjectName(QStringLiteral("metricChannel"));
    body()->addWidget(labeledField(tr("Channel"), m_channel, this));
    m_metric = new QComboBox(this);
    showEveryEntry(m_metric); // the last entry creates a new one
    m_metric->setObjectName(QStringLiteral("metricType"));
    m_metric->setPlaceholderText(tr("Choose a metric"));
    body()->addWidget(labeledField(tr("Metric"), m_metric, this));

    m_newTypeBox = new QFrame(this);
    m_newTypeBox->setObjectName(QStringLiteral("newMetricTypeBox"));
    m_newTypeBox->setProperty("role", QStringLiteral("emptyState")); // the dashed frame
    auto* boxRow = new QVBoxLayout(m_newTypeBox);
    boxRow->setContentsMargins(12, 12, 12, 12);
    m_newName = new QLineEdit(m_newTypeBox);
    m_newName->setObjectName(QStringLiteral("newMetricName"));
    m_newName->setPlaceholderText(tr("e.g. Twitter followers"));
    m_newUnit = new QLineEdit(m_newTypeBox);
    m_newUnit->setObjectName(QStringLiteral("newMetricUnit"));
    m_newUnit->setPlaceholderText(tr("count, usd, %…"));
    boxRow->addLayout(fieldPair(labeledField(tr("New metric name"), m_newName, m_newTypeBox),
                                labeledField(tr("Unit (optional)"), m_newUnit, m_newTypeBox)));
    m_newTypeBox->hide();
    body()->addWidget(m_newTypeBox);

    m_date = new DateField(this);
    m_date->setObjectName(QStringLiteral("metricDate"));
    m_value = new QLineEdit(this);
    m_value->setObjectName(QStringLiteral("metricValue"));
    m_value->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    // The pattern also accepts partial input such as "-", "." or "1e" while the user types.
    // parseMetricValue rejects those, so submit stays disabled until the number is complete.
    m_value->setValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral(R"([+-]?(\d+\.?\d*|\.\d+)?([eE][+-]?\d*)?)")), m_value));
    body()->addLayout(fieldPair(labeledField(tr("Date"), m_date, this), labeledField(tr("Value"), m_value, this)));
    m_notes = textArea(2, this);
    m_notes->setObjectName(QStringLiteral("metricNotes"));
    body()->addWidget(labeledField(tr("Notes"), m_notes, this));
    addCancelButton();
    addSubmitButton(tr("Log metric"));

    Database& db = m_context.database();
    // Each query is held in a member so it stays observed for the dialog's lifetime.
    m_products = observe(m_context, reads::products(db));
    bindRecordOptions(m_product, m_products);
    m_channels = observe(m_context, reads::channels(db));
    bindRecordOptions(m_channel, m_channels);
    m_types = observe(m_context, reads::metricTypes(db));
    // The type list is rebuilt on every change of the query. It is also built once now, in case
    // data is already there.
    connect(m_types.get(), &QueryObserver::changed, this, &MetricEntryForm::showTypes);
    showTypes();

    // The product is set before observeCampaigns so that the first campaign read is for this
    // product.
    m_product->setValue(productId);
    observeCampaigns();
    // Today in local time, read when the form opens (a form opened just after midnight proposes the new day).
    m_date->setDate(Clock::current().today().toString(Qt::ISODate));

    connect(m_product, &RecordSelect::valueChosen, this, [this] {
        // The chosen campaign is cleared because it may belong to the previous product. Then the
        // campaigns are read again for the new one.
        m_campaign->setValue(QString());
        observeCampaigns();
    });
    connect(m_metric, &QComboBox::currentIndexChanged, this, [this] {
        // The box is visible only while the "+ New metric type…" entry is chosen.
        m_newTypeBox->setVisible(isNewTypeChosen());
        if (isNewTypeChosen())
            m_newName->setFocus(Qt::OtherFocusReason);
        updateSubmitEnabled();
    });
    // Only the new type name and the value are watched among the text fields, because the unit and
    // notes never affect whether submit is enabled.
    for (QLineEdit* edit : {m_newName, m_value})
        connect(edit, &QLineEdit::textChanged, this, &MetricEntryForm::updateSubmitEnabled);
    // Typing a date and picking one from the field are both watched.
    connect(m_date, &QLineEdit::textChanged, this, &MetricEntryForm::updateSubmitEnabled);
    connect(m_date, &DateField::dateChanged, this, &MetricEntryForm::updateSubmitEnabled);
    connect(this, &FormDialog::submitRequested, this, &MetricEntryForm::submit);
    updateSubmitEnabled();
}

MetricEntryForm::~MetricEntryForm() = default;

void MetricEntryForm::showEvent(QShowEvent* event)
{
    FormDialog::showEvent(event);
    // Focus goes to the value every time the dialog is shown, after the base class has handled the
    // show.
    m_value->setFocus(Qt::OtherFocusReason);
}

void MetricEntryForm::showTypes()
{
    const auto* types = m_types.data();
    // The query has not been read yet, so the select is left as it is.
    if (!types)
        return;
    const QString chosen = m_metric->currentData().toString();
    // The signal blocker stops clearing and refilling from firing currentIndexChanged. Otherwise
    // that would toggle the new type box and the submit state mid-rebuild.
    const QSignalBlocker blocker(m_metric);
    m_metric->clear();
    for (const MetricType& type : *types)
        m_metric->addItem(metricTypeLabel(type), type.id);
    m_metric->addItem(tr("+ New metric type…"), QString::fromLatin1(newTypeMarker));
    // The earlier choice is restored by id, including the new type marker. An id that is gone, or
    // no earlier choice, leaves index -1, which shows the placeholder.
    m_metric->setCurrentIndex(chosen.isEmpty() ? -1 : m_metric->findData(chosen));
}

void MetricEntryForm::observeCampaigns()
{
    // Replaces the previous campaigns query with one for the current product value, which may be
    // empty.
    m_campaigns = observe(m_context, reads::campaigns(m_context.database(), m_product->value()));
    bindRecordOptions(m_campaign, m_campaigns);
}

bool MetricEntryForm::isNewTypeChosen() const
{
    // Index -1 is the placeholder with nothing chosen, so it never counts as the new type.
    return m_metric->currentIndex() >= 0 && m_metric->currentData().toString() == QLatin1String(newTypeMarker);
}

QString MetricEntryForm::chosenTypeId() const
{
    return m_metric->currentIndex() < 0 || isNewTypeChosen() ? QString() : m_metric->currentData().toString();
}

void MetricEntryForm::updateSubmitEnabled()
{
    // A new type needs a name that is not blank. An existing type needs a non-empty id. The date
    // must be set, the value must parse, and no write may be running.
    const bool typeReady = isNewTypeChosen() ? !m_newName->text().trimmed().isEmpty() : !chosenTypeId().isEmpty();
    submitButton()->setEnabled(!m_writing && typeReady && !m_date->date().isEmpty() &&
                               parseMetricValue(m_value->text()).has_value());
}

Metric MetricEntryForm::draft(const QString& metricTypeId) const
{
    Metric entry;
    entry.productId = nullWhenEmpty(m_product->value());
    entry.campaignId = nullWhenEmpty(m_campaign->value());
    entry.channelId = nullWhenEmpty(m_channel->value());
    entry.metricTypeId = metricTypeId;
    entry.date = m_date->date();
    // value_or(0) applies only when draft is called with an unreadable value. submit is reached
    // only after the value has parsed.
    entry.value = parseMetricValue(m_value->text()).value_or(0);
    // Notes that are only whitespace are stored as empty. Any other notes are kept as typed,
    // untrimmed.
    entry.notes = m_notes->toPlainText().trimmed().isEmpty() ? QString() : m_notes->toPlainText();
    return entry;
}

void MetricEntryForm::finishWrite()
{
    m_writing = false;
    updateSubmitEnabled();
}

void MetricEntryForm::submit()
{
    // Submitting is refused while a write runs or while the enabling conditions fail.
    if (m_writing || !submitButton()->isEnabled())
        return;
    if (!isNewTypeChosen()) {
        createEntry(chosenTypeId());
        return;
    }
    const QString name = m_newName->text().trimmed();
    if (name.isEmpty())
        return;
    const QString unit = m_newUnit->text().trimmed();
    // Disables submit for as long as the type is being created.
    m_writing = true;
    updateSubmitEnabled();
    whenWrittenInDialog(
        runWrite(m_context, Write::CreateMetricType,
                 [name, unit](Connection& c) {
                     return namingValue(name, [&] { return create_metric_type(c, name, nullWhenEmpty(unit)); });
                 }),
        this,
        [this](const MetricType& created) {
            // Cleared directly rather than through finishWrite, so the button is not re-enabled
            // between the two writes. createEntry sets the flag again at once.
            m_writing = false;
            createEntry(created.id);
        },
        [this] { finishWrite(); });
}

void MetricEntryForm::createEntry(const QString& metricTypeId)
{
    const Metric input = draft(metricTypeId);
    // With no type id or no date, nothing is written and the state is left unchanged.
    if (input.metricTypeId.isEmpty() || input.date.isEmpty())
        return;
    m_writing = true;
    updateSubmitEnabled();
    whenWrittenInDialog(
        runWrite(m_context, Write::CreateMetric, [input](Connection& c) { return create_metric(c, input); }), this,
        [this](const Metric& created) {
            // The flag is reset before logged is emitted and the dialog is accepted.
            finishWrite();
            Q_EMIT logged(created);
            accept();
        },
        [this] { finishWrite(); });
}

} // namespace zelvo
