#include "CommandPalette.h"

#include "PaletteDelegate.h"
#include "PaletteEntries.h"
#include "PaletteFilter.h"
#include "PaletteModel.h"
#include "storage/Logging.h"
#include "ui/context/AppContext.h"
#include "ui/context/MarketingReads.h"
#include "ui/navigation/Router.h"
#include "ui/prefs/UiPreferences.h"
#include "ui/widgets/Icons.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QScrollBar>
#include <QVBoxLayout>

namespace zelvo {

namespace {

const int paletteWidth = 600;
const int windowMargin = 24;

bool isToggleKey(const QKeyEvent* key)
{
    const Qt::KeyboardModifiers modifiers = key->modifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier);
    return key->key() == Qt::Key_K && (modifiers == Qt::ControlModifier || modifiers == Qt::MetaModifier);
}

} // namespace

CommandPalette::CommandPalette(AppContext& context, Router& router, QWidget* window)
    : QFrame(window)
    , m_context(context)
    , m_router(router)
    , m_window(window)
{
    setObjectName(QStringLiteral("commandPalette"));
    setAccessibleName(tr("Command Palette"));
    setAccessibleDescription(tr("Search for a command or page"));
    setAttribute(Qt::WA_StyledBackground);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(1, 1, 1, 1);
    column->setSpacing(0);

    m_input = new QLineEdit(this);
    m_input->setObjectName(QStringLiteral("paletteInput"));
    m_input->setPlaceholderText(tr("Search pages, products, or run a quick add…"));
    m_input->setAccessibleName(tr("Search"));
    m_input->addAction(Icons::icon(IconName::Search, IconRole::Muted), QLineEdit::LeadingPosition);
    m_input->installEventFilter(this);
    column->addWidget(m_input);

    m_model = new PaletteModel(this);
    m_list = new QListView(this);
    m_list->setObjectName(QStringLiteral("paletteList"));
    m_list->setAccessibleName(tr("Commands and pages"));
    m_list->setModel(m_model);
    m_list->setItemDelegate(new PaletteDelegate(m_list));
    m_list->setFocusPolicy(Qt::NoFocus);
    m_list->setMouseTracking(true);
    m_list->viewport()->setMouseTracking(true);
    m_list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_list->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    m_list->setUniformItemSizes(false);
    m_list->setSelectionMode(QAbstractItemView::NoSelection);
    m_list->setFrameShape(QFrame::NoFrame);
    column->addWidget(m_list);
    // The pointer highlights what it is over, as the arrow keys do; a click selects.
    connect(m_list, &QListView::entered, this, [this](const QModelIndex& index) { highlightRow(index.row()); });
    connect(m_list, &QListView::clicked, this, [this](const QModelIndex& index) { choose(index.row()); });

    m_empty = new QLabel(tr("No results found."), this);
    m_empty->setObjectName(QStringLiteral("paletteEmpty"));
    m_empty->setAlignment(Qt::AlignCenter);
    m_empty->setProperty("role", QStringLiteral("muted"));
    m_empty->setMinimumHeight(72);
    m_empty->hide();
    column->addWidget(m_empty);

    m_fixedEntries = paletteEntries::quickAdd() + paletteEntries::navigate();

    connect(m_input, &QLineEdit::textEdited, this, &CommandPalette::onTextEdited);

    // Ctrl+K (Cmd+K on a Mac keyboard), K in either case, toggles the palette from anywhere in the window, even
    // from a text box that would take the key for itself (eventFilter); while the palette is open it has the
    // keyboard and closes itself on the same keys (handleKey).
    qApp->installEventFilter(this);
    connect(&m_context.preferences(), &UiPreferences::commandPaletteOpenChanged, this, &CommandPalette::setOpen);
    hide();
}

CommandPalette::~CommandPalette()
{
    qApp->removeEventFilter(this);
    if (m_settleTimer)
        m_context.time().cancel(m_settleTimer);
}

int CommandPalette::highlightedRow() const
{
    const QModelIndex current = m_list->currentIndex();
    return current.isValid() && m_model->isEntry(current.row()) ? current.row() : -1;
}

void CommandPalette::setOpen(bool open)
{
    if (open && !isVisible())
        popUp();
    else if (!open && isVisible())
        hide();
}

void CommandPalette::popUp()
{
    // The lists are read while the palette is open only; cached results show at once.
    Database& db = m_context.database();
    m_companies = observe(m_context, reads::companies(db));
    m_products = observe(m_context, reads::products(db));
    connect(m_companies.get(), &QueryObserver::changed, this, &CommandPalette::rebuildEntries);
    connect(m_products.get(), &QueryObserver::changed, this, &CommandPalette::rebuildEntries);
    m_input->clear();
    m_searchText.clear();
    m_search.reset();
    rebuildEntries();

    m_returnFocus = QApplication::focusWidget();
    place();
    raise();
    show();
    m_input->setFocus(Qt::PopupFocusReason);
}

void CommandPalette::place()
{
    // A panel over the window's own content (not a pop-up window of its own, which assistive technologies do not
    // list), centred near the top.
    const QRect area = m_window->rect();
    const int width = std::min(paletteWidth, area.width() - 2 * windowMargin);
    setFixedWidth(width);
    adjustSize();
    const int top = area.top() + std::max(windowMargin * 2, area.height() / 8);
    move(area.left() + (area.width() - width) / 2, top);
}

void CommandPalette::hideEvent(QHideEvent* event)
{
    QFrame::hideEvent(event);
    if (m_settleTimer) {
        m_context.time().cancel(m_settleTimer);
        m_settleTimer = 0;
    }
    // Closing by any means (Escape, a click outside, a selection, the shortcut) clears what was typed.
    m_input->clear();
    m_searchText.clear();
    m_search.reset();
    m_companies.reset();
    m_products.reset();
    m_model->setRows({});
    m_context.preferences().setCommandPaletteOpen(false);
    if (m_returnFocus && m_returnFocus->isVisible() && m_returnFocus->window() == m_window)
        m_returnFocus->setFocus(Qt::PopupFocusReason);
    m_returnFocus.clear();
}

void CommandPalette::onTextEdited()
{
    refilter(true);
    if (m_settleTimer)
        m_context.time().cancel(m_settleTimer);
    m_settleTimer = m_context.time().start(m_settleMs, [this] {
        m_settleTimer = 0;
        settleSearch();
    });
}

void CommandPalette::settleSearch()
{
    if (m_input->text() == m_searchText)
        return;
    m_searchText = m_input->text();
    observeSearch();
}

void CommandPalette::observeSearch()
{
    // A text shorter than two characters (after trimming) runs no search and shows no results.
    m_search = observe(m_context, reads::search(m_context.database(), m_searchText));
    connect(m_search.get(), &QueryObserver::changed, this, [this] {
        // A failed search shows no results; the other groups stay usable.
        if (m_search->hasError())
            qCWarning(lcUi).noquote() << "the search failed:" << m_search->errorMessage();
        rebuildEntries();
    });
    rebuildEntries();
}

void CommandPalette::rebuildEntries()
{
    m_entries.clear();
    if (const auto* results = m_search.data(); results && !m_search->hasError())
        m_entries += paletteEntries::searchResults(*results);
    m_entries += m_fixedEntries;
    if (const auto* companies = m_companies.data())
        m_entries += paletteEntries::companies(*companies);
    if (const auto* products = m_products.data())
        m_entries += paletteEntries::products(*products);
    refilter(false);
}

void CommandPalette::refilter(bool toBest)
{
    // When the lists change under the same text, the highlight stays on the entry it was on.
    QString keptPath;
    QString keptKind;
    QString keptText;
    if (const int row = highlightedRow(); !toBest && row >= 0) {
        const PaletteEntry& entry = m_model->row(row).entry;
        keptPath = entry.path;
        keptKind = entry.quickKind;
        keptText = entry.text;
    }
    m_model->setRows(filterPalette(m_entries, m_input->text()));

    int highlight = m_model->firstEntry();
    if (!keptText.isNull()) {
        for (int i = 0; i < m_model->rowCount(); ++i) {
            const PaletteRow& row = m_model->row(i);
            if (!row.heading && row.entry.path == keptPath && row.entry.quickKind == keptKind &&
                row.entry.text == keptText) {
                highlight = i;
                break;
            }
        }
    }
    const bool empty = highlight < 0;
    m_list->setVisible(!empty);
    m_empty->setVisible(empty);
    fitList();
    highlightRow(highlight);
    if (highlight == m_model->firstEntry())
        m_list->verticalScrollBar()->setValue(0); // show the first group's heading too
}

void CommandPalette::fitList()
{
    int height = 4;
    for (const PaletteRow& row : m_model->rows()) {
        if (row.heading)
            height += PaletteDelegate::headingHeight + (row.separatorAbove ? PaletteDelegate::separatorHeight : 0);
        else
            height +=
                row.entry.subtitle.isEmpty() ? PaletteDelegate::entryHeight : PaletteDelegate::entryWithSubtitleHeight;
        if (height >= listMaxHeight)
            break;
    }
    m_list->setFixedHeight(std::min(height, listMaxHeight));
    if (isVisible())
        adjustSize();
}

void CommandPalette::highlightRow(int row)
{
    if (!m_model->isEntry(row)) {
        m_list->setCurrentIndex(QModelIndex());
        return;
    }
    const QModelIndex index = m_model->index(row);
    m_list->setCurrentIndex(index);
    m_list->scrollTo(index);
    m_list->viewport()->update();
}

void CommandPalette::moveHighlight(int steps)
{
    int row = highlightedRow();
    if (row < 0) {
        highlightRow(m_model->firstEntry());
        return;
    }
    const int direction = steps < 0 ? -1 : 1;
    for (int remaining = std::abs(steps); remaining > 0;) {
        int next = row + direction;
        while (next >= 0 && next < m_model->rowCount() && !m_model->isEntry(next))
            next += direction;
        if (!m_model->isEntry(next))
            break; // the highlight stops at the first and the last entry
        row = next;
        --remaining;
    }
    highlightRow(row);
}

void CommandPalette::choose(int row)
{
    if (!m_model->isEntry(row))
        return;
    const PaletteEntry entry = m_model->row(row).entry;
    // Every selection closes the palette first, so what it opens (a screen, a dialog) gets the focus.
    hide();
    if (!entry.quickKind.isEmpty())
        Q_EMIT quickCreateRequested(entry.quickKind);
    else
        m_router.navigate(entry.path);
}

bool CommandPalette::handleKey(QKeyEvent* key)
{
    if (isToggleKey(key) || key->key() == Qt::Key_Escape) {
        hide();
        return true;
    }
    // The keyboard stays in the palette while it is open.
    if (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab)
        return true;
    // A page is as many entries as the list shows at once.
    const int page = std::max(1, m_list->height() / PaletteDelegate::entryHeight - 1);
    switch (key->key()) {
    case Qt::Key_Down:
        moveHighlight(1);
        return true;
    case Qt::Key_Up:
        moveHighlight(-1);
        return true;
    case Qt::Key_PageDown:
        moveHighlight(page);
        return true;
    case Qt::Key_PageUp:
        moveHighlight(-page);
        return true;
    case Qt::Key_Home:
        if (key->modifiers() & Qt::ShiftModifier)
            return false; // selects text in the box
        highlightRow(m_model->firstEntry());
        m_list->verticalScrollBar()->setValue(0);
        return true;
    case Qt::Key_End:
        if (key->modifiers() & Qt::ShiftModifier)
            return false;
        highlightRow(m_model->lastEntry());
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        choose(highlightedRow());
        return true;
    default:
        return false;
    }
}

bool CommandPalette::eventFilter(QObject* watched, QEvent* event)
{
    if (isVisible() && watched->isWidgetType()) {
        auto* widget = static_cast<QWidget*>(watched);
        // A press outside the palette closes it and does nothing else, as a pop-up's would.
        if (event->type() == QEvent::MouseButtonPress && widget->window() == m_window && widget != this &&
            !isAncestorOf(widget)) {
            hide();
            return true;
        }
        if (event->type() == QEvent::Resize && widget == m_window)
            place();
    }
    if ((event->type() == QEvent::ShortcutOverride || event->type() == QEvent::KeyPress) && watched != m_input) {
        auto* widget = qobject_cast<QWidget*>(watched);
        auto* key = static_cast<QKeyEvent*>(event);
        if (widget && widget->window() == m_window && isToggleKey(key)) {
            // Claimed at the override, so no shortcut and no text box acts on it; toggled once, on the press.
            event->accept();
            if (event->type() == QEvent::KeyPress && !key->isAutoRepeat()) {
                UiPreferences& preferences = m_context.preferences();
                preferences.setCommandPaletteOpen(!preferences.commandPaletteOpen());
            }
            return true;
        }
    }
    if (watched == m_input) {
        if (event->type() == QEvent::ShortcutOverride) {
            // The box would take Home, End and Ctrl+K (delete to the end of the line) for itself.
            auto* key = static_cast<QKeyEvent*>(event);
            if (isToggleKey(key) || key->key() == Qt::Key_Home || key->key() == Qt::Key_End) {
                event->accept();
                return true;
            }
        }
        if (event->type() == QEvent::KeyPress && handleKey(static_cast<QKeyEvent*>(event)))
            return true;
    }
    return QFrame::eventFilter(watched, event);
}

} // namespace zelvo
