/*
 * Builds one account's card from a copy of its AccountRow. The top row holds a colour dot, the
 * name and type line, and the edit and delete icon buttons; below come the balance and an archive
 * toggle link. The archived flag drives the style properties, the accessible name, the toggle's
 * label and the argument it emits. Buttons only emit the card's signals, leaving the action to the
 * owner; HoverActions controls when edit and delete show.
 */
#include "AccountsTabCard.h"

#include "HoverActions.h"

#include "finance/Money.h"
#include "ui/widgets/Buttons.h"
#include "ui/widgets/ColorDot.h"
#include "ui/widgets/ElidedLabel.h"
#include "ui/widgets/Icons.h"
#include "ui/widgets/ValueLabels.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace zelvo {

QString accountTypeLine(const Account& account)
{
    const QString type = shownAccountTypeLabel(account.type);
    // An archived savings account reads "Savings · Archived"; an active one shows the type alone.
    return account.isArchived ? AccountsTabCard::tr("%1 · Archived").arg(type) : type;
}

AccountsTabCard::AccountsTabCard(const AccountRow& account, QWidget* parent)
    : QFrame(parent)
    , m_account(account)
{
    setObjectName(QStringLiteral("accountCard"));
    setProperty("role", QStringLiteral("card"));
    // The style sheet mutes an archived account's card (see style.qss), and a screen reader hears it too.
    setProperty("archived", account.isArchived != 0);
    // An archived card is read out as its name followed by "(archived)".
    setAccessibleName(account.isArchived ? tr("%1 (archived)").arg(account.name) : account.name);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(18, 16, 14, 14);
    column->setSpacing(6);

    auto* head = new QHBoxLayout;
    head->setSpacing(8);
    auto* dot = new QLabel(this);
    dot->setPixmap(colorDotIcon(colorFromText(account.color), 10).pixmap(10, 10));
    auto* names = new QVBoxLayout;
    names->setSpacing(2);
    auto* name = new ElidedLabel(account.name, this);
    name->setObjectName(QStringLiteral("accountCardName"));
    name->setProperty("role", QStringLiteral("cardTitle"));
    names->addWidget(name);
    // The dot sits on the name's line, centred on its text rather than on the card's top edge.
    dot->setAlignment(Qt::AlignCenter);
    name->ensurePolished(); // the style sheet sets its font
    // Polishing first makes sizeHint use the styled font; a fixed height equal to the name's line,
    // with centred alignment, puts the dot on the middle of that line.
    dot->setFixedHeight(name->sizeHint().height());
    head->addWidget(dot, 0, Qt::AlignTop | Qt::AlignLeft);
    m_type = new QLabel(accountTypeLine(account), this);
    m_type->setObjectName(QStringLiteral("accountCardType"));
    m_type->setProperty("role", QStringLiteral("small"));
    names->addWidget(m_type);
    head->addLayout(names, 1);
    m_edit = makeIconButton(IconName::Pencil, tr("Edit account"), ButtonVariant::Ghost, this);
    m_edit->setObjectName(QStringLiteral("editAccount"));
    m_delete = makeIconButton(IconName::Trash, tr("Delete account"), ButtonVariant::Ghost, this, IconRole::Destructive);
    m_delete->setObjectName(QStringLiteral("deleteAccount"));
    for (QPushButton* button : {m_edit, m_delete})
        head->addWidget(button, 0, Qt::AlignTop);
    column->addLayout(head);

    // Formatted in the account's own currency, not the company's.
    m_balance = new QLabel(format_money(account.balance, account.currency), this);
    m_balance->setObjectName(QStringLiteral("accountBalance"));
    m_balance->setProperty("role", QStringLiteral("figure"));
    m_balance->setTextInteractionFlags(Qt::TextSelectableByMouse);
    column->addSpacing(4);
    column->addWidget(m_balance);
    if (account.isArchived) {
        // The cast gives the braced list a single element type, since name is an ElidedLabel.
        for (QLabel* figure : {static_cast<QLabel*>(name), m_balance})
            figure->setProperty("tone", QStringLiteral("muted"));
    }

    m_archive =
        makeButton(account.isArchived ? tr("Unarchive") : tr("Archive"), ButtonVariant::Link, this, ButtonSize::Small);
    m_archive->setObjectName(QStringLiteral("archiveAccount"));
    column->addWidget(m_archive, 0, Qt::AlignLeft);

    connect(m_edit, &QPushButton::clicked, this, &AccountsTabCard::editRequested);
    connect(m_delete, &QPushButton::clicked, this, &AccountsTabCard::deleteRequested);
    // Emits the opposite of the current state: an archived card asks for false (unarchive), an
    // active one for true.
    connect(m_archive, &QPushButton::clicked, this, [this] { Q_EMIT archiveRequested(m_account.isArchived == 0); });
    // Only edit and delete are handed over, so the archive link stays visible at all times.
    m_actions = new HoverActions(this, {m_edit, m_delete});
}

bool AccountsTabCard::actionsShown() const { return m_actions->isShown(); }

} // namespace zelvo
