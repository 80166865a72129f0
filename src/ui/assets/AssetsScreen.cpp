/*
 * Builds the assets page: a heading with an add button, company and product filters with a search
 * box, and a stack that shows a loading page, the card grid or an empty state. The company and
 * product choices decide which database reads are observed; whenever the asset read changes, its
 * rows are copied into the grid model, where the search narrows them. Card actions from the grid
 * are carried out here: open, reveal and delete at once, saving a copy on a worker thread, and
 * dropped files as new file assets scoped to the current filters. Failed reads show through
 * ReadFailureView, failed actions as an alert.
 */
#include "AssetsScreen.h"

#include "AddAssetDialog.h"
#include "AssetCardValues.h"
#include "AssetGridModel.h"
#include "AssetGridView.h"
#include "host/AssetDialogs.h"
#include "host/FileDialogs.h"
#include "host/Opener.h"
#include "host/commands/FileCommands.h"
#include "storage/Error.h"
#include "storage/Logging.h"
#include "ui/context/AppContext.h"
#include "ui/context/MarketingReads.h"
#include "ui/feedback/ActionFailure.h"
#include "ui/feedback/ReadFailureView.h"
#include "ui/feedback/WriteFeedback.h"
#include "ui/panels/RecordOptions.h"
#include "ui/prefs/UiPreferences.h"
#include "ui/widgets/Buttons.h"
#include "ui/widgets/Card.h"
#include "ui/widgets/Icons.h"
#include "ui/widgets/PageHeading.h"
#include "ui/widgets/RecordSelect.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>
#include <QtConcurrent/QtConcurrentRun>

namespace zelvo {

namespace {

// Same rule as the grid's drop check: local files with non-empty paths only.
QStringList droppedFiles(const QMimeData* mime)
{
    QStringList paths;
    if (!mime || !mime->hasUrls())
        return paths;
    const QList<QUrl> urls = mime->urls();
    for (const QUrl& url : urls) {
        if (url.isLocalFile() && !url.toLocalFile().isEmpty())
            paths.append(url.toLocalFile());
    }
    return paths;
}

} // namespace

AssetsScreen::AssetsScreen(AppContext& context, QWidget* parent)
    : QWidget(parent)
    , m_context(context)
    , m_productId(context.preferences().activeProductId())
{
    setObjectName(QStringLiteral("assetsScreen"));
    // Drops on the whole screen are accepted, so files dropped on the heading or filters are added
    // too, not only those on the grid.
    setAcceptDrops(true);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(32, 28, 32, 0);
    column->setSpacing(20);
    auto* heading =
        new PageHeading(tr("Assets"), tr("Every file and link attached anywhere in the app, in one place."), this);
    m_add = makeButton(tr("Add asset"), ButtonVariant::Primary, heading);
    m_add->setObjectName(QStringLiteral("addAsset"));
    m_add->setIcon(Icons::icon(IconName::Plus, IconRole::PrimaryForeground));
    heading->addAction(m_add);
    column->addWidget(heading);

    auto* filters = new QHBoxLayout;
    filters->setSpacing(10);
    m_company = new RecordSelect(tr("All companies"), this);
    m_company->setObjectName(QStringLiteral("assetCompanyFilter"));
    m_company->setAccessibleName(tr("Company"));
    m_product = new RecordSelect(tr("All products"), this);
    m_product->setObjectName(QStringLiteral("assetProductFilter"));
    m_product->setAccessibleName(tr("Product"));
    m_search = new QLineEdit(this);
    m_search->setObjectName(QStringLiteral("assetSearch"));
    m_search->setPlaceholderText(tr("Search filename, URL, product, or company…"));
    m_search->setClearButtonEnabled(true);
    m_search->addAction(Icons::icon(IconName::Search, IconRole::Muted), QLineEdit::LeadingPosition);
    m_company->setMinimumWidth(170);
    m_product->setMinimumWidth(170);
    filters->addWidget(m_company);
    filters->addWidget(m_product);
    filters->addWidget(m_search, 1);
    column->addLayout(filters);

    m_stack = new QStackedWidget;
    m_loading = new QWidget(m_stack);
    m_model = new AssetGridModel(this);
    m_grid = new AssetGridView(*m_model, m_stack);
    m_empty = new EmptyState(QStringLiteral("images"), tr("No assets yet"),
                             tr("Add a file or link directly, or attach one from any company, product, campaign, or "
                                "task's Notes & Assets tab."),
                             m_stack);
    m_empty->setObjectName(QStringLiteral("assetsEmpty"));
    QPushButton* first = m_empty->addAction(tr("Add your first asset"));
    first->setObjectName(QStringLiteral("addFirstAsset"));
    m_stack->addWidget(m_loading);
    m_stack->addWidget(m_grid);
    m_stack->addWidget(m_empty);
    // The column holds the failure view, which is given the stack, rather than the stack itself.
    m_failure = new ReadFailureView(m_stack, this);
    column->addWidget(m_failure, 1);

    m_dialog = new AddAssetDialog(m_context, this);

    connect(m_add, &QPushButton::clicked, this, &AssetsScreen::openAddDialog);
    connect(first, &QPushButton::clicked, this, &AssetsScreen::openAddDialog);
    connect(m_company, &RecordSelect::valueChosen, this, &AssetsScreen::chooseCompany);
    connect(m_product, &RecordSelect::valueChosen, this, &AssetsScreen::chooseProduct);
    // The model filters at once; refresh() then switches to the empty state when the search leaves
    // no row, and back to the grid when it does.
    connect(m_search, &QLineEdit::textChanged, this, [this](const QString& text) {
        m_model->setSearch(text);
        refresh();
    });
    connect(m_grid, &AssetGridView::openRequested, this, &AssetsScreen::openAsset);
    connect(m_grid, &AssetGridView::revealRequested, this, &AssetsScreen::revealAsset);
    connect(m_grid, &AssetGridView::saveCopyRequested, this, &AssetsScreen::saveCopy);
    connect(m_grid, &AssetGridView::deleteRequested, this, &AssetsScreen::deleteAsset);
    connect(m_grid, &AssetGridView::filesDropped, this, &AssetsScreen::addDroppedFiles);

    // The company read lasts for the screen's life; the product and asset reads are replaced when
    // the filters change.
    m_companies = observe(m_context, reads::companies(m_context.database()));
    bindRecordOptions(m_company, m_companies);
    // The picker shows the starting product before watchProducts() binds its options.
    m_product->setValue(m_productId);
    watchProducts();
    watchAssets();
}

AssetsScreen::~AssetsScreen() = default;

void AssetsScreen::chooseCompany(const QString& companyId)
{
    // Any company choice, "All companies" included, starts the product filter again from all.
    m_companyId = companyId;
    // Clearing both the id and the picker keeps a product of another company out of the asset
    // read.
    m_productId.clear();
    m_product->setValue(QString());
    // The product list is read again for the new company, then the assets for the new filters.
    watchProducts();
    watchAssets();
}

void AssetsScreen::chooseProduct(const QString& productId)
{
    m_productId = productId;
    watchAssets();
}

void AssetsScreen::watchProducts()
{
    m_products = observe(m_context, reads::products(m_context.database(), m_companyId));
    bindRecordOptions(m_product, m_products);
    watchReads();
}

// Rebuilds the watch list from scratch, skipping reads not yet made: the asset read is still null
// during the constructor's first watchProducts().
void AssetsScreen::watchReads()
{
    m_failure->clearWatched();
    for (QueryObserver* read : {m_companies.get(), m_products.get(), m_assets.get()}) {
        if (read)
            m_failure->watch(read);
    }
}

void AssetsScreen::watchAssets()
{
    // The new read has no data until its first load, so showAssets() below shows the loading page;
    // its changed signal fills the grid later.
    m_assets = observe(m_context, reads::allAssets(m_context.database(), m_productId, m_companyId));
    connect(m_assets.get(), &QueryObserver::changed, this, &AssetsScreen::showAssets);
    watchReads();
    showAssets();
}

void AssetsScreen::showAssets()
{
    // While the read has no data the model keeps its old rows, but refresh() shows the loading
    // page instead of them.
    if (const auto* rows = m_assets.data())
        m_model->setRows(*rows);
    refresh();
}

void AssetsScreen::refresh()
{
    const auto* rows = m_assets.data();
    if (!rows) {
        // Still loading (or a new filter's first load): neither the grid nor the empty state.
        m_stack->setCurrentWidget(m_loading);
        return;
    }
    // The count is of rows left after the search, so a search that matches nothing shows the empty
    // state too.
    m_stack->setCurrentWidget(m_model->rowCount() == 0 ? static_cast<QWidget*>(m_empty) : m_grid);
}

void AssetsScreen::openAddDialog()
{
    // The dialog's company and product default to the current filters.
    m_dialog->setDefaults(m_companyId, m_productId);
    m_dialog->start();
}

void AssetsScreen::openAsset(int row)
{
    // The asset is copied out of the model, whose rows are replaced whenever the read changes.
    const AssetRow asset = m_model->asset(row);
    try {
        open_asset(m_context.opener(), asset);
    } catch (const Error& error) {
        reportActionFailure(this, QStringLiteral("opening an asset"), error.message());
    }
}

void AssetsScreen::revealAsset(int row)
{
    const AssetRow asset = m_model->asset(row);
    // Links and file rows without a stored path are ignored; the card and menu never offer this
    // action for them.
    if (!AssetCardValues::isStoredFile(asset))
        return;
    try {
        reveal_asset(m_context.opener(), asset.filePath);
    } catch (const Error& error) {
        reportActionFailure(this, QStringLiteral("revealing an asset"), error.message());
    }
}

void AssetsScreen::saveCopy(int row)
{
    const AssetRow asset = m_model->asset(row);
    if (!AssetCardValues::isStoredFile(asset))
        return;
    // The proposed name comes from the original file name; a cancelled or empty choice does
    // nothing.
    const std::optional<QString> destination = m_context.dialogs().saveFile(proposedCopyName(asset.originalFilename));
    if (!destination || destination->isEmpty())
        return;
    // The copy (a large video, say) runs away from the window's thread.
    QtConcurrent::run([source = asset.filePath, target = *destination]() -> QString {
        // The worker returns the error text instead of throwing; an empty string means the copy
        // succeeded.
        try {
            copy_asset_to(source, target);
            return {};
        } catch (const Error& error) {
            return error.message();
        }
    }).then(this, [this](const QString& error) {
        // The continuation runs in this object's context, so the alert is raised on the window's
        // thread.
        if (!error.isEmpty())
            reportActionFailure(this, QStringLiteral("saving a copy of an asset"), error);
    });
}

void AssetsScreen::deleteAsset(int row)
{
    // Only the id is captured for the write, so it does not depend on the model row.
    const QString id = m_model->asset(row).id;
    whenWrittenOrAlert(runWrite(m_context, Write::DeleteAsset, [id](Connection& c) { delete_asset(c, id); }), this);
}

void AssetsScreen::addDroppedFiles(const QStringList& paths)
{
    if (paths.isEmpty())
        return;
    // The new assets take the company and product chosen in the filters, either of which may be
    // empty.
    AssetScope scope;
    scope.companyId = m_companyId;
    scope.productId = m_productId;
    whenWrittenOrAlert(runWrite(m_context, Write::CreateFileAsset,
                                [paths, scope](Connection& c) {
                                    // Every dropped path is created inside the one write.
                                    for (const QString& path : paths)
                                        create_file_asset(c, path, scope);
                                }),
                       this);
}

void AssetsScreen::dragEnterEvent(QDragEnterEvent* event)
{
    // Drags without local files are not accepted, so no drop is offered for them.
    if (!droppedFiles(event->mimeData()).isEmpty())
        event->acceptProposedAction();
}

// Drops on the grid are accepted there and reach addDroppedFiles through filesDropped; this
// handles drops elsewhere on the screen.
void AssetsScreen::dropEvent(QDropEvent* event)
{
    const QStringList paths = droppedFiles(event->mimeData());
    if (paths.isEmpty())
        return;
    event->acceptProposedAction();
    addDroppedFiles(paths);
}

} // namespace zelvo
