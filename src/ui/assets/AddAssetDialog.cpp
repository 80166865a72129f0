/*
 * Builds the add-asset form: a mode switch over a file page and a URL page, company and product
 * selects, a hint, and Cancel and submit buttons. Every edit clears m_pristine; start() resets
 * only an untouched dialog, and reject() resets unless Cancel set m_cancelling first. The product
 * options are observed again whenever the company changes. submit() sets m_running, which keeps
 * the submit button off, and runs one write for a link or one write looping over every chosen
 * file; success resets and closes the form, failure only enables the button again.
 */
#include "AddAssetDialog.h"

#include "host/FileDialogs.h"
#include "records/Assets.h"
#include "ui/context/AppContext.h"
#include "ui/context/MarketingReads.h"
#include "ui/feedback/WriteFeedback.h"
#include "ui/panels/RecordOptions.h"
#include "ui/widgets/FormFields.h"
#include "ui/widgets/Icons.h"
#include "ui/widgets/RecordSelect.h"
#include "ui/widgets/SegmentedControl.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace zelvo {

namespace {

const QString fileMode = QStringLiteral("file");
const QString linkMode = QStringLiteral("link");

// Cuts after the last slash of either kind; with neither, both searches give -1 and the whole path
// is kept. For example, "C:\docs/a.pdf" gives "a.pdf".
QString lastPart(const QString& path)
{
    const qsizetype cut = qMax(path.lastIndexOf(u'/'), path.lastIndexOf(u'\\'));
    return path.mid(cut + 1);
}

} // namespace

AddAssetDialog::AddAssetDialog(AppContext& context, QWidget* parent)
    : FormDialog(tr("Add asset"), parent)
    , m_context(context)
    , m_mode(new SegmentedControl(this))
    , m_modes(new QStackedWidget(this))
    , m_fileButton(new QPushButton(this))
    , m_url(new QLineEdit(this))
    , m_company(new RecordSelect(tr("None"), this))
    , m_product(new RecordSelect(tr("None"), this))
{
    setObjectName(QStringLiteral("addAssetDialog"));
    m_mode->setObjectName(QStringLiteral("assetMode"));
    m_mode->addSegment(fileMode, tr("File"), IconName::File);
    m_mode->addSegment(linkMode, tr("Link"), IconName::Link);
    m_mode->setValue(fileMode);
    body()->addWidget(m_mode, 0, Qt::AlignLeft);

    m_fileButton->setObjectName(QStringLiteral("chooseAssetFile"));
    m_fileButton->setText(tr("Choose file…"));
    m_fileButton->setIcon(Icons::icon(IconName::Upload, IconRole::Muted));
    m_fileButton->setStyleSheet(QStringLiteral("text-align: left;"));
    m_url->setObjectName(QStringLiteral("assetUrl"));
    m_url->setPlaceholderText(QStringLiteral("https://…"));
    // The order of the pages matters: index 0 is the file page and 1 the URL page, as showMode and
    // reset select them.
    m_modes->addWidget(labeledField(tr("File"), m_fileButton, m_modes));
    m_modes->addWidget(labeledField(tr("URL"), m_url, m_modes));
    m_modes->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
    body()->addWidget(m_modes);

    m_company->setObjectName(QStringLiteral("assetCompany"));
    m_product->setObjectName(QStringLiteral("assetProduct"));
    body()->addLayout(
        fieldPair(labeledField(tr("Company"), m_company, this), labeledField(tr("Product"), m_product, this)));
    auto* hint = new QLabel(tr("Leave both empty to keep this asset general-purpose, not tied to anything."), this);
    hint->setObjectName(QStringLiteral("assetScopeHint"));
    hint->setProperty("role", QStringLiteral("muted"));
    hint->setWordWrap(true);
    body()->addWidget(hint);

    m_cancel = addCancelButton();
    // "Cancel" keeps what was entered; only a close by the frame resets (reject() tells them apart).
    disconnect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
    // m_cancelling is set before reject() so the override sees it; the override clears it again.
    connect(m_cancel, &QPushButton::clicked, this, [this] {
        m_cancelling = true;
        reject();
    });
    QPushButton* add = addSubmitButton(tr("Add asset"));
    add->setObjectName(QStringLiteral("submitAsset"));

    connect(m_mode, &SegmentedControl::chosen, this, &AddAssetDialog::showMode);
    connect(m_fileButton, &QPushButton::clicked, this, &AddAssetDialog::chooseFiles);
    // Only the URL's edits change readiness here; typing also marks the dialog as touched, so the
    // next start() keeps the text.
    connect(m_url, &QLineEdit::textChanged, this, [this] {
        m_pristine = false;
        updateSubmit();
    });
    connect(m_company, &RecordSelect::valueChosen, this, &AddAssetDialog::chooseCompany);
    connect(m_product, &RecordSelect::valueChosen, this, [this] { m_pristine = false; });
    connect(this, &FormDialog::submitRequested, this, &AddAssetDialog::submit);

    // watchProducts runs here with no company chosen, so the product select starts with every
    // product.
    m_companies = observe(m_context, reads::companies(m_context.database()));
    bindRecordOptions(m_company, m_companies);
    watchProducts();
    updateSubmit();
}

void AddAssetDialog::setDefaults(const QString& companyId, const QString& productId)
{
    m_defaultCompany = companyId;
    m_defaultProduct = productId;
}

void AddAssetDialog::start()
{
    // A dialog touched since its last reset keeps its entries; an untouched one resets, so
    // defaults given by setDefaults since then take effect.
    if (m_pristine)
        reset();
    clearError();
    open();
    if (isLinkMode())
        m_url->setFocus(Qt::OtherFocusReason);
}

void AddAssetDialog::setFiles(const QStringList& paths)
{
    m_files = paths;
    m_pristine = false;
    if (paths.isEmpty()) {
        m_fileButton->setText(tr("Choose file…"));
        m_fileButton->setToolTip(QString());
    } else {
        const QString first = lastPart(paths.first());
        // %n picks the plural form: a.pdf, b.pdf and c.pdf show "a.pdf and 2 more", and the
        // tooltip lists every full path.
        m_fileButton->setText(paths.size() == 1 ? first
                                                : tr("%1 and %n more", nullptr, int(paths.size() - 1)).arg(first));
        m_fileButton->setToolTip(paths.join(u'\n'));
    }
    updateSubmit();
}

bool AddAssetDialog::isLinkMode() const { return m_mode->value() == linkMode; }

void AddAssetDialog::chooseFiles()
{
    const QStringList chosen = m_context.dialogs().openFiles();
    if (chosen.isEmpty())
        return; // a cancelled dialog keeps the earlier choice
    setFiles(chosen);
}

void AddAssetDialog::showMode(const QString& mode)
{
    m_pristine = false;
    m_modes->setCurrentIndex(mode == linkMode ? 1 : 0);
    if (mode == linkMode)
        m_url->setFocus(Qt::OtherFocusReason);
    updateSubmit();
}

void AddAssetDialog::chooseCompany(const QString& companyId)
{
    m_pristine = false;
    // The product is cleared before the options are observed again, because the new company's list
    // may not hold the old product.
    m_company->setValue(companyId);
    m_product->setValue(QString());
    watchProducts();
}

void AddAssetDialog::watchProducts()
{
    // With no company chosen, every product; otherwise the company's.
    m_products = observe(m_context, reads::products(m_context.database(), m_company->value()));
    bindRecordOptions(m_product, m_products);
}

void AddAssetDialog::updateSubmit()
{
    // Trimming means spaces alone do not enable submit; m_running keeps the button off while a
    // write is running.
    const bool ready = isLinkMode() ? !m_url->text().trimmed().isEmpty() : !m_files.isEmpty();
    submitButton()->setEnabled(ready && !m_running);
}

void AddAssetDialog::submit()
{
    // A second submit while a write is running is ignored.
    if (m_running)
        return;
    AssetScope scope;
    scope.companyId = m_company->value();
    scope.productId = m_product->value();
    // On success the form resets before accept(), so the next opening starts fresh; on failure the
    // entries stay for another try.
    const auto finish = [this] {
        m_running = false;
        reset();
        accept();
    };
    const auto failed = [this] {
        m_running = false;
        updateSubmit();
    };
    if (isLinkMode()) {
        const QString url = m_url->text().trimmed();
        if (url.isEmpty())
            return;
        m_running = true;
        updateSubmit();
        whenWrittenInDialog(runWrite(m_context, Write::CreateLinkAsset,
                                     [url, scope](Connection& c) { return create_link_asset(c, url, scope); }),
                            this, finish, failed);
        return;
    }
    if (m_files.isEmpty())
        return;
    m_running = true;
    updateSubmit();
    // Several files go one after the other; a failure stops at that file and names it, the ones before it stay.
    whenWrittenInDialog(runWrite(m_context, Write::CreateFileAsset,
                                 [paths = m_files, scope](Connection& c) {
                                     for (const QString& path : paths) {
                                         try {
                                             create_file_asset(c, path, scope);
                                         } catch (const Error& error) {
                                             // The message is prefixed with the file's name, as in
                                             // "b.pdf: message", so the user learns which file
                                             // stopped the run.
                                             throw CommandError(
                                                 QStringLiteral("%1: %2").arg(lastPart(path), error.message()));
                                         }
                                     }
                                 }),
                        this, finish, failed);
}

void AddAssetDialog::reject()
{
    if (!m_cancelling)
        reset();
    // The flag is cleared on every reject, so a later close by the frame resets again.
    m_cancelling = false;
    FormDialog::reject();
}

void AddAssetDialog::reset()
{
    m_mode->setValue(fileMode);
    m_modes->setCurrentIndex(0);
    // Signals are blocked so clearing the URL does not run the edit handler, which would mark the
    // dialog as touched.
    m_url->blockSignals(true);
    m_url->clear();
    m_url->blockSignals(false);
    m_files.clear();
    m_fileButton->setText(tr("Choose file…"));
    m_fileButton->setToolTip(QString());
    // The company is set before watchProducts so the options are the default company's products,
    // and only then is the default product set among them.
    m_company->setValue(m_defaultCompany);
    watchProducts();
    m_product->setValue(m_defaultProduct);
    m_pristine = true;
    updateSubmit();
}

} // namespace zelvo
