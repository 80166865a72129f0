/*
 * Draws the Tools side panel: a head row with a caption, a collapse toggle and a new-category
 * button, above a scrolling body that lists categories and their tabs. The body is rebuilt from
 * m_categories, m_tabs, m_selected and m_collapsed whenever one of them changes. The expanded
 * build gives each category a hover row with add and delete actions and each tab a row with a
 * trash action; the collapsed build shows one lettered square per tab. Clicks only emit signals
 * that carry record ids, so the panel itself changes no data, and width changes between the two
 * states can be animated by m_widthAnimation.
 */
#include "ToolsSidebar.h"

#include "HoverRow.h"
#include "ui/widgets/Buttons.h"
#include "ui/widgets/ElidedLabel.h"
#include "ui/widgets/Icons.h"

#include <QBoxLayout>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVariantAnimation>

namespace zelvo {

namespace {

// Makes a ghost icon button fixed at 26 by 26 px with a 15 px icon, named so it can be looked up
// by object name.
QPushButton* smallIconButton(const QString& icon, const QString& tip, const QString& name, QWidget* parent,
                             IconRole role = IconRole::Muted)
{
    QPushButton* button = makeIconButton(icon, tip, ButtonVariant::Ghost, parent, role);
    button->setObjectName(name);
    // The theme's icon-button padding and minimum (applied over any fixed size) would make it 36 px high, taller than
    // the head row it sits in: 20 + 2 × 2 padding + 2 × 1 border = 26.
    button->setStyleSheet(QStringLiteral("QPushButton { padding: 2px; min-width: 20px; min-height: 20px; }"));
    button->setFixedSize(26, 26);
    button->setIconSize(QSize(15, 15));
    return button;
}

} // namespace

ToolsSidebar::ToolsSidebar(QWidget* parent)
    : QFrame(parent)
    , m_caption(new QLabel(tr("Tools").toUpper(), this))
    , m_widthAnimation(new QVariantAnimation(this))
{
    setObjectName(QStringLiteral("toolsSidebar"));
    setFixedWidth(expandedWidth);
    m_column = new QVBoxLayout(this);
    m_column->setContentsMargins(8, 12, 8, 12);
    m_column->setSpacing(8);

    m_headRow = new QWidget(this);
    auto* head = new QBoxLayout(QBoxLayout::LeftToRight, m_headRow);
    head->setContentsMargins(4, 0, 0, 0);
    head->setSpacing(2);
    m_caption->setObjectName(QStringLiteral("toolsCaption"));
    m_caption->setProperty("role", QStringLiteral("small"));
    QFont captionFont = m_caption->font();
    captionFont.setWeight(QFont::DemiBold);
    captionFont.setLetterSpacing(QFont::AbsoluteSpacing, 0.6);
    m_caption->setFont(captionFont);
    m_toggle = smallIconButton(IconName::PanelClose, tr("Collapse"), QStringLiteral("toggleToolsSidebar"), m_headRow);
    m_addCategory = smallIconButton(IconName::Plus, tr("New category"), QStringLiteral("newCategory"), m_headRow);
    head->addWidget(m_caption, 1);
    head->addWidget(m_toggle, 0, Qt::AlignHCenter);
    head->addWidget(m_addCategory, 0, Qt::AlignHCenter);
    m_column->addWidget(m_headRow);
    connect(m_toggle, &QPushButton::clicked, this, &ToolsSidebar::toggleRequested);
    connect(m_addCategory, &QPushButton::clicked, this, &ToolsSidebar::newCategoryRequested);

    auto* scroll = new QScrollArea(this);
    scroll->setObjectName(QStringLiteral("toolsSidebarScroll"));
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->viewport()->setAutoFillBackground(false);
    // The body has no parent until setWidget hands it to the scroll area, which resizes it to the
    // viewport's width.
    m_body = new QWidget;
    m_body->setObjectName(QStringLiteral("toolsSidebarBody"));
    m_body->setAutoFillBackground(false);
    // The layout is only created here; rebuild reaches it through m_body->layout() and fills it.
    new QVBoxLayout(m_body);
    scroll->setWidget(m_body);
    m_column->addWidget(scroll, 1);

    m_widthAnimation->setDuration(transitionMs);
    m_widthAnimation->setEasingCurve(QEasingCurve::OutCubic);
    connect(m_widthAnimation, &QVariantAnimation::valueChanged, this,
            [this](const QVariant& value) { setFixedWidth(value.toInt()); });
    rebuild();
}

void ToolsSidebar::setData(const QList<ToolCategory>& categories, const QList<ToolTab>& tabs)
{
    m_categories = categories;
    m_tabs = tabs;
    rebuild();
}

void ToolsSidebar::setSelected(const QString& tabId)
{
    // An unchanged id is skipped because rebuild throws away and remakes every row in the body.
    if (m_selected == tabId)
        return;
    m_selected = tabId;
    rebuild();
}

void ToolsSidebar::setCollapsed(bool collapsed, bool animate)
{
    // changed is read before m_collapsed is overwritten.
    const bool changed = m_collapsed != collapsed;
    m_collapsed = collapsed;
    const int target = collapsed ? collapsedWidth : expandedWidth;
    // A running animation is stopped first, so a toggle during the animation starts from the
    // current, partial width.
    m_widthAnimation->stop();
    if (animate && changed) {
        m_widthAnimation->setStartValue(width());
        m_widthAnimation->setEndValue(target);
        m_widthAnimation->start();
    } else {
        setFixedWidth(target);
    }
    auto* head = static_cast<QBoxLayout*>(m_headRow->layout());
    // When collapsed, the toggle and the plus button stack vertically in the narrow panel, and the
    // caption is hidden.
    head->setDirection(collapsed ? QBoxLayout::TopToBottom : QBoxLayout::LeftToRight);
    head->setContentsMargins(collapsed ? 0 : 4, 0, 0, 0);
    m_caption->setVisible(!collapsed);
    const QString tip = collapsed ? tr("Expand") : tr("Collapse");
    m_toggle->setToolTip(tip);
    m_toggle->setAccessibleName(tip);
    m_toggle->setIcon(Icons::icon(collapsed ? IconName::PanelOpen : IconName::PanelClose, IconRole::Muted));
    // A call with animate false always rebuilds, even when the state is unchanged; an animated
    // call rebuilds only on a real change.
    if (changed || !animate)
        rebuild();
}

QList<QPushButton*> ToolsSidebar::bodyButtons(const QString& objectName) const
{
    return m_body->findChildren<QPushButton*>(objectName);
}

QPushButton* ToolsSidebar::bodyButton(const QString& objectName, const QString& recordId) const
{
    // Returns the first body button with this object name whose recordId property matches, or null
    // when there is none.
    const QList<QPushButton*> buttons = bodyButtons(objectName);
    for (QPushButton* button : buttons) {
        if (button->property("recordId").toString() == recordId)
            return button;
    }
    return nullptr;
}

void ToolsSidebar::rebuild()
{
    // The old body goes after this event: a click on one of its buttons may be what led here.
    const QList<QWidget*> old = m_body->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly);
    QLayout* layout = m_body->layout();
    // Only the layout items are deleted here; the widgets they held are taken apart in the loop
    // below.
    while (QLayoutItem* item = layout->takeAt(0))
        delete item;
    for (QWidget* widget : old) {
        widget->hide();
        widget->setParent(nullptr); // out of the body at once, so only the new rows are found
        widget->deleteLater();
    }
    auto* column = static_cast<QVBoxLayout*>(layout);
    column->setContentsMargins(0, 0, 0, 0);
    // Collapsed squares get 6 px between them, expanded rows 2 px.
    column->setSpacing(m_collapsed ? 6 : 2);
    if (m_collapsed)
        buildCollapsed();
    else
        buildExpanded();
    // The stretch keeps the rows at the top when they do not fill the scroll area.
    column->addStretch(1);
}

void ToolsSidebar::buildCollapsed()
{
    auto* column = static_cast<QVBoxLayout*>(m_body->layout());
    for (const ToolTab& tab : std::as_const(m_tabs)) {
        // Example: a label of "  mail work" gives "M". A blank label gives an empty square, but
        // the tooltip and the accessible name still carry the full label.
        const QString letter = tab.label.trimmed().left(1).toUpper();
        auto* button = makeButton(letter, ButtonVariant::Ghost, m_body);
        button->setObjectName(QStringLiteral("toolTabSquare"));
        button->setProperty("recordId", tab.id);
        button->setProperty("sidebarItem", true);
        button->setProperty("active", tab.id == m_selected);
        button->setToolTip(tab.label);
        button->setAccessibleName(tab.label);
        // The square's fixed 32 px size fits within the collapsed panel, and the zero padding
        // keeps the letter centred.
        button->setFixedSize(32, 32);
        button->setStyleSheet(QStringLiteral("text-align: center; padding: 0;"));
        connect(button, &QPushButton::clicked, this, [this, id = tab.id] { Q_EMIT tabChosen(id); });
        column->addWidget(button, 0, Qt::AlignHCenter);
    }
}

QPushButton* ToolsSidebar::tabLine(const ToolTab& tab, QWidget* parent)
{
    auto* button = makeButton(QString(), ButtonVariant::Ghost, parent);
    button->setObjectName(QStringLiteral("toolTab"));
    button->setProperty("recordId", tab.id);
    button->setProperty("sidebarItem", true);
    button->setProperty("active", tab.id == m_selected);
    button->setAccessibleName(tab.label);
    button->setToolTip(tab.label);
    auto* text = new ElidedLabel(tab.label, button);
    // The label sits inside the button and lets mouse events pass, so a click anywhere on the line
    // reaches the button.
    text->setAttribute(Qt::WA_TransparentForMouseEvents);
    auto* inside = new QHBoxLayout(button);
    // The 30 px right margin keeps the text clear of the 26 px trash button laid over the right
    // end of the line.
    inside->setContentsMargins(10, 0, 30, 0);
    inside->addWidget(text);
    button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    button->setMinimumWidth(40);
    button->setFixedHeight(32);
    connect(button, &QPushButton::clicked, this, [this, id = tab.id] { Q_EMIT tabChosen(id); });
    return button;
}

void ToolsSidebar::buildExpanded()
{
    auto* column = static_cast<QVBoxLayout*>(m_body->layout());
    if (m_categories.isEmpty()) {
        auto* hint = new QLabel(tr("Add a category (e.g. \"Email\") to start saving tools here."), m_body);
        hint->setObjectName(QStringLiteral("toolsNoCategories"));
        hint->setProperty("role", QStringLiteral("muted"));
        hint->setWordWrap(true);
        hint->setContentsMargins(6, 4, 6, 4);
        column->addWidget(hint);
        return;
    }
    for (const ToolCategory& category : std::as_const(m_categories)) {
        auto* head = new HoverRow(m_body);
        head->setObjectName(QStringLiteral("toolCategoryHead"));
        head->setProperty("recordId", category.id);
        auto* headRow = new QHBoxLayout(head);
        headRow->setContentsMargins(6, 6, 2, 2);
        headRow->setSpacing(2);
        auto* name = new ElidedLabel(category.name, head);
        name->setObjectName(QStringLiteral("toolCategoryName"));
        QFont bold = name->font();
        bold.setWeight(QFont::DemiBold);
        name->setFont(bold);
        headRow->addWidget(name, 1);
        QPushButton* add = smallIconButton(IconName::Plus, tr("New tool"), QStringLiteral("newTool"), head);
        add->setProperty("recordId", category.id);
        QPushButton* remove = smallIconButton(IconName::Trash, tr("Delete category"), QStringLiteral("deleteCategory"),
                                              head, IconRole::Destructive);
        remove->setProperty("recordId", category.id);
        headRow->addWidget(add);
        headRow->addWidget(remove);
        head->addHoverAction(add);
        head->addHoverAction(remove);
        connect(add, &QPushButton::clicked, this, [this, id = category.id] { Q_EMIT newToolRequested(id); });
        connect(remove, &QPushButton::clicked, this, [this, id = category.id] { Q_EMIT deleteCategoryRequested(id); });
        // Every category except the first gets 8 px of space above its head; the first is found by
        // id.
        if (category.id != m_categories.first().id)
            column->addSpacing(8);
        column->addWidget(head);

        bool any = false;
        for (const ToolTab& tab : std::as_const(m_tabs)) {
            if (tab.categoryId != category.id)
                continue;
            any = true;
            auto* row = new HoverRow(m_body);
            row->setObjectName(QStringLiteral("toolTabRow"));
            // This clears the role that the HoverRow constructor sets.
            row->setProperty("role", QVariant());
            // Both widgets go into cell 0,0 of the grid, so the trash overlaps the line instead of
            // sitting beside it.
            auto* stack = new QGridLayout(row);
            stack->setContentsMargins(0, 0, 0, 0);
            QPushButton* line = tabLine(tab, row);
            QPushButton* trash = smallIconButton(IconName::Trash, tr("Delete tool"), QStringLiteral("deleteTool"), row,
                                                 IconRole::Destructive);
            trash->setProperty("recordId", tab.id);
            // The trash sits over the line's right end; its click is its own and never selects the tab.
            stack->addWidget(line, 0, 0);
            stack->addWidget(trash, 0, 0, Qt::AlignRight | Qt::AlignVCenter);
            row->addHoverAction(trash);
            // Focus on the line shows the trash, so keyboard navigation can reach it from the
            // line.
            row->watchFocusOf(line);
            connect(trash, &QPushButton::clicked, this, [this, id = tab.id] { Q_EMIT deleteTabRequested(id); });
            column->addWidget(row);
        }
        // An empty category still shows its head with the add button, followed by a note.
        if (!any) {
            auto* none = new QLabel(tr("No tools yet."), m_body);
            none->setObjectName(QStringLiteral("toolsNoTabs"));
            none->setProperty("role", QStringLiteral("small"));
            none->setContentsMargins(10, 2, 6, 2);
            column->addWidget(none);
        }
    }
}

} // namespace zelvo
