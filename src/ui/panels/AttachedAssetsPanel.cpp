/*
 * Shows and edits the assets attached to a record. The panel observes an asset query and, on each
 * change, rebuilds one AssetRowWidget per asset, or shows the empty label once the read has loaded
 * with no assets. Attaching a file or adding a link starts a write whose scope is the panel's
 * scope with its notes emptied; the list refreshes only through the observed query. Each row
 * opens, reveals, copies or deletes its own asset, and hides its action buttons unless the pointer
 * or keyboard focus is inside it.
 */
#include "AttachedAssetsPanel.h"

#include "storage/Logging.h"
#include "ui/feedback/ActionFailure.h"
#include "ui/feedback/ReadFailureView.h"
#include "ui/feedback/WriteFeedback.h"

#include "host/AssetDialogs.h"
#include "host/FileDialogs.h"
#include "host/Opener.h"
#include "host/commands/FileCommands.h"
#include "storage/Error.h"
#include "ui/context/AppContext.h"
#include "ui/context/MarketingReads.h"
#include "ui/widgets/Buttons.h"
#include "ui/widgets/ClearLayout.h"
#include "ui/widgets/DateFormat.h"
#include "ui/widgets/ElidedLabel.h"
#include "ui/widgets/IconLabel.h"
#include "ui/widgets/MessageBoxes.h"

#include <QApplication>
#include <QEnterEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QVBoxLayout>
#include <QtConcurrent/QtConcurrentRun>

namespace zelvo {

namespace {

// Falls back to the asset's url when it has no original file name, as a link asset does.
QString assetName(const Asset& asset) { return !asset.originalFilename.isEmpty() ? asset.originalFilename : asset.url; }

// One asset: icon, name (opens it), date, and the actions that show on hover or keyboard focus.
class AssetRowWidget final : public QFrame {
    Q_DECLARE_TR_FUNCTIONS(zelvo::AttachedAssetsPanel)

public:
    // The row keeps its own copy of the asset, so the handlers below use the values it had when
    // the row was built.
    AssetRowWidget(const Asset& asset, AppContext& context, QWidget* parent)
        : QFrame(parent)
        , m_asset(asset)
        , m_context(context)
    {
        setObjectName(QStringLiteral("assetRow"));
        auto* row = new QHBoxLayout(this);
        row->setContentsMargins(10, 6, 6, 6);
        row->setSpacing(8);
        const bool file = asset.type == u"file";
        row->addWidget(new IconLabel(file ? IconName::File : IconName::Link, IconRole::Muted, 16, this));

        // The button has no text of its own; an ElidedLabel laid out inside it carries the name,
        // so a long name is cut short instead of widening the row.
        m_name = makeButton(QString(), ButtonVariant::Link, this);
        m_name->setObjectName(QStringLiteral("assetName"));
        m_name->setAccessibleName(assetName(asset));
        m_name->setToolTip(assetName(asset));
        auto* label = new ElidedLabel(assetName(asset), m_name);
        // Lets clicks pass through the label to the button underneath.
        label->setAttribute(Qt::WA_TransparentForMouseEvents);
        auto* nameLayout = new QHBoxLayout(m_name);
        nameLayout->setContentsMargins(0, 0, 0, 0);
        nameLayout->addWidget(label);
        // The name takes the spare width (stretch 1 below) but never shrinks under 60 pixels.
        m_name->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
        m_name->setMinimumWidth(60);
        QObject::connect(m_name, &QPushButton::clicked, this, [this] { open(); });
        row->addWidget(m_name, 1);

        auto* date = new QLabel(displayDate(asset.createdAt), this);
        date->setProperty("role", QStringLiteral("small"));
        row->addWidget(date);

        // Reveal and copy only make sense for a file with a stored path; a link, or a file without
        // a path, gets just the delete action.
        if (file && !asset.filePath.isEmpty()) {
            // Icons, like the delete beside them: a detail panel is too narrow for three worded buttons beside a
            // name, which squeezed their words to a few letters.
            auto* reveal = makeIconButton(IconName::FolderOpen, tr("Reveal in folder"), ButtonVariant::Ghost, this);
            reveal->setObjectName(QStringLiteral("revealAsset"));
            QObject::connect(reveal, &QPushButton::clicked, this, [this] { revealInFolder(); });
            auto* copy = makeIconButton(IconName::Download, tr("Save a copy…"), ButtonVariant::Ghost, this);
            copy->setObjectName(QStringLiteral("saveAssetCopy"));
            QObject::connect(copy, &QPushButton::clicked, this, [this] { saveCopy(); });
            m_actions = {reveal, copy};
        }
        auto* remove = makeIconButton(IconName::Trash, tr("Delete"), ButtonVariant::Ghost, this, IconRole::Destructive);
        remove->setObjectName(QStringLiteral("deleteAsset"));
        QObject::connect(remove, &QPushButton::clicked, this, [this] { remove_(); });
        m_actions.append(remove);
        // Each action keeps its space while hidden, so showing it on hover does not reflow the
        // name and date. Each also reports its focus changes to this row through the event filter.
        for (QPushButton* action : std::as_const(m_actions)) {
            QSizePolicy keep = action->sizePolicy();
            keep.setRetainSizeWhenHidden(true);
            action->setSizePolicy(keep);
            action->hide();
            action->installEventFilter(this);
            row->addWidget(action);
        }
        // The name is filtered too, so tabbing onto it reveals the actions.
        m_name->installEventFilter(this);
    }

    const QList<QPushButton*>& actions() const { return m_actions; }

protected:
    void enterEvent(QEnterEvent* event) override
    {
        showActions(true);
        QFrame::enterEvent(event);
    }
    void leaveEvent(QEvent* event) override
    {
        // Leaving with the pointer keeps the actions visible while a child still holds keyboard
        // focus.
        showActions(focusInside());
        QFrame::leaveEvent(event);
    }
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // Focus moves between the name and the actions. On FocusOut the check waits for the event
        // loop to run again, so it tests where focus ended up and not the moment of leaving; that
        // way tabbing from one action to the next does not hide them in between.
        if (event->type() == QEvent::FocusIn)
            showActions(true);
        else if (event->type() == QEvent::FocusOut)
            QMetaObject::invokeMethod(
                this, [this] { showActions(underMouse() || focusInside()); }, Qt::QueuedConnection);
        return QFrame::eventFilter(watched, event);
    }

private:
    bool focusInside() const
    {
        const QWidget* focus = QApplication::focusWidget();
        // True only for a descendant of this row; the row itself doesn't count.
        return focus && isAncestorOf(focus);
    }
    void showActions(bool show)
    {
        for (QPushButton* action : std::as_const(m_actions))
            action->setVisible(show);
    }
    void open()
    {
        try {
            // Failures arrive as Error exceptions and are reported, not passed on, so a click
            // handler never throws into the event loop.
            open_asset(m_context.opener(), m_asset);
        } catch (const Error& error) {
            reportActionFailure(this, QStringLiteral("opening an asset"), error.message());
        }
    }
    void revealInFolder()
    {
        try {
            reveal_asset(m_context.opener(), m_asset.filePath);
        } catch (const Error& error) {
            reportActionFailure(this, QStringLiteral("revealing an asset"), error.message());
        }
    }
    void saveCopy()
    {
        // The dialog on this thread; the copy (a large video, say) away from it, so the window stays responsive.
        const std::optional<QString> destination =
            m_context.dialogs().saveFile(proposedCopyName(m_asset.originalFilename));
        // A cancelled dialog, or an empty path, does nothing.
        if (!destination || destination->isEmpty())
            return;
        // The source and target are captured by value because the lambda runs on a pool thread. It
        // returns an empty string on success or the error's message, so no exception crosses
        // threads.
        QtConcurrent::run([source = m_asset.filePath, target = *destination]() -> QString {
            try {
                copy_asset_to(source, target);
                return {};
            } catch (const Error& error) {
                return error.message();
            }
        }).then(this, [this](const QString& error) {
            if (error.isEmpty())
                return;
            qCWarning(lcFiles).noquote() << "saving a copy of an asset failed:" << error;
            MessageBoxes::alert(this, tr("The copy could not be saved: %1").arg(error));
        });
    }
    void remove_()
    {
        // Only the id is captured, not this. The write therefore doesn't reach back through this
        // row, which the rebuild after a deletion can replace.
        const QString id = m_asset.id;
        whenWrittenOrAlert(runWrite(m_context, Write::DeleteAsset, [id](Connection& c) { delete_asset(c, id); }), this);
    }

    Asset m_asset;
    AppContext& m_context;
    QPushButton* m_name = nullptr;
    QList<QPushButton*> m_actions;
};

} // namespace

// The filter picks which assets are listed; the scope is kept and copied into every asset the
// panel creates.
AttachedAssetsPanel::AttachedAssetsPanel(AppContext& context, const AssetFilter& filter, const AssetScope& scope,
                                         QWidget* parent)
    : QWidget(parent)
    , m_context(context)
    , m_scope(scope)
{
    setObjectName(QStringLiteral("attachedAssetsPanel"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(10);

    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(8);
    m_attach = makeButton(tr("Attach file"), ButtonVariant::Outline, this, ButtonSize::Small);
    m_attach->setObjectName(QStringLiteral("attachFile"));
    m_attach->setIcon(Icons::icon(IconName::Paperclip));
    m_addLink = makeButton(tr("Add link"), ButtonVariant::Outline, this, ButtonSize::Small);
    m_addLink->setObjectName(QStringLiteral("addLink"));
    m_addLink->setIcon(Icons::icon(IconName::Link));
    buttons->addWidget(m_attach);
    buttons->addWidget(m_addLink);
    buttons->addStretch(1);
    column->addLayout(buttons);
    connect(m_attach, &QPushButton::clicked, this, &AttachedAssetsPanel::attachFile);
    connect(m_addLink, &QPushButton::clicked, this, &AttachedAssetsPanel::toggleLinkForm);

    m_linkForm = new QWidget(this);
    auto* linkRow = new QHBoxLayout(m_linkForm);
    linkRow->setContentsMargins(0, 0, 0, 0);
    linkRow->setSpacing(8);
    m_linkInput = new QLineEdit(m_linkForm);
    m_linkInput->setObjectName(QStringLiteral("linkInput"));
    m_linkInput->setPlaceholderText(QStringLiteral("https://…"));
    m_linkInput->setAccessibleName(tr("Link address"));
    m_linkSubmit = makeButton(tr("Add"), ButtonVariant::Primary, m_linkForm, ButtonSize::Small);
    m_linkSubmit->setObjectName(QStringLiteral("addLinkSubmit"));
    linkRow->addWidget(m_linkInput, 1);
    linkRow->addWidget(m_linkSubmit);
    m_linkForm->hide();
    column->addWidget(m_linkForm);
    connect(m_linkSubmit, &QPushButton::clicked, this, &AttachedAssetsPanel::addLink);
    connect(m_linkInput, &QLineEdit::returnPressed, this, &AttachedAssetsPanel::addLink);

    // The empty label and the row layout share one area, which the ReadFailureView below is given
    // together with the panel.
    auto* listArea = new QWidget(this);
    auto* listColumn = new QVBoxLayout(listArea);
    listColumn->setContentsMargins(0, 0, 0, 0);
    listColumn->setSpacing(10);
    m_empty = new QLabel(tr("No assets attached yet."), listArea);
    m_empty->setObjectName(QStringLiteral("noAssets"));
    m_empty->setProperty("role", QStringLiteral("muted"));
    listColumn->addWidget(m_empty);
    m_list = new QVBoxLayout;
    m_list->setSpacing(2);
    listColumn->addLayout(m_list);
    m_listView = new ReadFailureView(listArea, this);
    column->addWidget(m_listView);

    // The change signal is connected before the first rebuild. The panel therefore shows whatever
    // data the query already has and then follows every later change.
    m_assets = observe(m_context, reads::assetsFor(m_context.database(), filter));
    connect(m_assets.get(), &QueryObserver::changed, this, &AttachedAssetsPanel::rebuild);
    m_listView->watch(m_assets.get());
    rebuild();
}

AttachedAssetsPanel::~AttachedAssetsPanel() = default;

QList<QWidget*> AttachedAssetsPanel::assetRows() const
{
    QList<QWidget*> rows;
    // Only widget items count, so any layout item without a widget is left out.
    for (int i = 0; i < m_list->count(); ++i) {
        if (QWidget* widget = m_list->itemAt(i)->widget())
            rows.append(widget);
    }
    return rows;
}

void AttachedAssetsPanel::rebuild()
{
    // Every rebuild starts from an empty layout, so rows never pile up across changes.
    clearLayout(m_list);
    const auto* assets = m_assets.data();
    // The empty label shows only for a loaded, empty list. While the read is pending (no data),
    // neither the label nor any row appears. With three assets the label hides and three rows are
    // added in query order.
    m_empty->setVisible(assets && assets->isEmpty());
    if (!assets)
        return;
    for (const Asset& asset : *assets)
        m_list->addWidget(new AssetRowWidget(asset, m_context, this));
}

void AttachedAssetsPanel::attachFile()
{
    const std::optional<QString> path = m_context.dialogs().openFile();
    if (!path)
        return;
    // The copy keeps m_scope itself unchanged for later attachments.
    AssetScope scope = m_scope;
    scope.notes = QString();
    whenWrittenOrAlert(runWrite(m_context, Write::CreateFileAsset,
                                [source = *path, scope](Connection& c) { return create_file_asset(c, source, scope); }),
                       this);
}

void AttachedAssetsPanel::toggleLinkForm()
{
    // Each click flips the form. Opening it puts the cursor in the address field so the user can
    // type at once.
    m_linkForm->setVisible(!m_linkForm->isVisible());
    if (m_linkForm->isVisible())
        m_linkInput->setFocus(Qt::OtherFocusReason);
}

void AttachedAssetsPanel::addLink()
{
    // Surrounding whitespace is dropped; an address that is empty or all spaces is ignored without
    // a message.
    const QString url = m_linkInput->text().trimmed();
    if (url.isEmpty())
        return;
    AssetScope scope = m_scope;
    scope.notes = QString();
    // Clearing the input is handed to whenWrittenOrAlert as a callback rather than done here, so
    // the typed address stays until that call runs it.
    whenWrittenOrAlert(runWrite(m_context, Write::CreateLinkAsset,
                                [url, scope](Connection& c) { return create_link_asset(c, url, scope); }),
                       this, [this] { m_linkInput->clear(); });
}

} // namespace zelvo
