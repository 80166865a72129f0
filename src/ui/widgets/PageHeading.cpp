/*
 * Builds a screen heading as one row: a column with the title and, only when one is given, a
 * word-wrapped description, and beside it a row of actions that addAction fills from left to
 * right.
 */
#include "PageHeading.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace zelvo {

PageHeading::PageHeading(const QString& title, const QString& description, QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("pageHeading"));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(12);

    auto* texts = new QVBoxLayout;
    texts->setSpacing(4);
    m_title = new QLabel(title, this);
    m_title->setObjectName(QStringLiteral("pageTitle"));
    m_title->setProperty("role", QStringLiteral("pageTitle"));
    m_title->setAccessibleName(title);
    texts->addWidget(m_title);
    if (!description.isEmpty()) {
        auto* text = new QLabel(description, this);
        text->setObjectName(QStringLiteral("pageDescription"));
        text->setProperty("role", QStringLiteral("pageDescription"));
        text->setWordWrap(true);
        texts->addWidget(text);
    }
    // Stretch factor 1 gives the text column all spare width, pushing the actions to the right
    // edge.
    row->addLayout(texts, 1);

    m_actions = new QHBoxLayout;
    m_actions->setSpacing(8);
    row->addLayout(m_actions);
    // Keeps the actions level with the title when a wrapped description makes the column taller.
    row->setAlignment(m_actions, Qt::AlignTop);
}

void PageHeading::addAction(QWidget* action) { m_actions->addWidget(action); }

} // namespace zelvo
