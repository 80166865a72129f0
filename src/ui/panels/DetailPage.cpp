/*
 * Builds the shared frame of a record's detail page for subclasses. The constructor lays out the
 * back link, the avatar and the title lines inside m_page, which starts hidden behind a
 * ReadFailureView. Subclasses add a badge, head buttons, tabs and tab pages through the protected
 * helpers. showRecord fills the head and finally shows the page.
 */
#include "DetailPage.h"

#include "ui/feedback/ReadFailureView.h"
#include "ui/navigation/Router.h"
#include "ui/theme/Density.h"
#include "ui/widgets/RecordAvatar.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace zelvo {

DetailPage::DetailPage(AppContext& context, Router& router, const QString& name, const QString& subtitleName,
                       int spacing, const QString& backText, const QString& backPath, QWidget* parent)
    : QWidget(parent)
    , m_context(context)
    , m_router(router)
    , m_name(name)
{
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(density::pageMargins());
    m_page = new QWidget;
    // Object names derive from name, so each subclass's parts can be found by name.
    m_page->setObjectName(name + QStringLiteral("Page"));
    // m_page is created without a parent and handed to the failure view, which sits in the outer
    // layout in its place.
    m_failure = new ReadFailureView(m_page, this);
    outer->addWidget(m_failure);
    outer->addStretch(1);

    m_column = new QVBoxLayout(m_page);
    m_column->setContentsMargins(0, 0, 0, 0);
    m_column->setSpacing(spacing);
    QPushButton* back = makeBackLink(backText, m_page);
    // backPath is captured by value, so the link uses the path given at construction.
    connect(back, &QPushButton::clicked, this, [this, backPath] { m_router.navigate(backPath); });
    m_column->addWidget(back, 0, Qt::AlignLeft);

    m_head = new QHBoxLayout;
    m_head->setSpacing(14);
    m_avatar = new RecordAvatar(AvatarSize::Large, m_page);
    m_avatar->setEditable(true);
    // Aligned to the top so the avatar stays level with the title when the subtitle wraps onto
    // more lines.
    m_head->addWidget(m_avatar, 0, Qt::AlignTop);
    m_names = new QVBoxLayout;
    m_names->setSpacing(4);
    m_title = new QLabel(m_page);
    m_title->setObjectName(name + QStringLiteral("Title"));
    m_title->setProperty("role", QStringLiteral("pageTitle"));
    m_title->setWordWrap(true);
    m_names->addWidget(m_title);
    m_subtitle = new QLabel(m_page);
    m_subtitle->setObjectName(subtitleName);
    m_subtitle->setProperty("role", QStringLiteral("muted"));
    m_subtitle->setWordWrap(true);
    m_names->addWidget(m_subtitle);
    m_head->addLayout(m_names, 1);
    m_column->addLayout(m_head);
    // Hidden until showRecord, so no empty head shows while the record loads.
    m_page->hide();
}

void DetailPage::addTitleBadge(QWidget* badge)
{
    // The title is moved out of the names column into a row with the badge. The row goes back in
    // at index 0, above the subtitle.
    m_names->removeWidget(m_title);
    auto* titleRow = new QHBoxLayout;
    titleRow->setSpacing(10);
    titleRow->addWidget(m_title);
    titleRow->addWidget(badge, 0, Qt::AlignVCenter);
    titleRow->addStretch(1);
    m_names->insertLayout(0, titleRow);
}

QPushButton* DetailPage::addHeadButton(const QString& text, ButtonVariant variant, const QString& iconName,
                                       IconRole iconRole, const QString& objectName)
{
    QPushButton* button = makeButton(text, variant, m_page);
    button->setObjectName(objectName);
    button->setIcon(Icons::icon(iconName, iconRole));
    // Head buttons are appended after the names column, which has stretch 1, so they sit at the
    // right in the order added.
    m_head->addWidget(button, 0, Qt::AlignTop);
    return button;
}

QTabWidget* DetailPage::addTabs()
{
    m_tabs = new QTabWidget(m_page);
    m_tabs->setObjectName(m_name + QStringLiteral("Tabs"));
    m_tabs->setDocumentMode(true);
    m_column->addWidget(m_tabs);
    return m_tabs;
}

// The caller receives the tab page's column through the out parameter and adds the tab's contents
// to it. The 16-pixel top margin leaves a gap under the tab bar.
QWidget* DetailPage::makeTabPage(QVBoxLayout** column)
{
    auto* page = new QWidget;
    *column = new QVBoxLayout(page);
    (*column)->setContentsMargins(0, 16, 0, 0);
    (*column)->setSpacing(14);
    return page;
}

void DetailPage::showRecord(const QString& name, const QString& color, const QString& logoPath)
{
    m_avatar->setRecord(name, color, logoPath);
    // Editing is switched on again with each record shown, not only at construction.
    m_avatar->setEditable(true);
    m_title->setText(name);
    m_page->show();
}

} // namespace zelvo
