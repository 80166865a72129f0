/*
 * Shows every tag from the tags read as a checkable chip in a flow layout, with a name box and an
 * Add button for creating tags. The selection is the id list m_selected; chips only mirror it,
 * either by being made again (when the read or the theme changes) or by showSelection restyling
 * the existing ones. Toggling a chip and a successful create both change m_selected and emit
 * selectionChanged, while setSelectedIds changes it without emitting. m_creating blocks a second
 * create while one runs and, together with the trimmed text, decides whether Add is enabled.
 */
#include "TagPicker.h"

#include "ui/feedback/WriteFeedback.h"

#include "storage/Error.h"
#include "ui/context/AppContext.h"
#include "ui/context/MarketingReads.h"
#include "ui/feedback/ReadFailureView.h"
#include "ui/theme/StyleSheet.h"
#include "ui/theme/ThemeManager.h"
#include "ui/widgets/Buttons.h"
#include "ui/widgets/ClearLayout.h"
#include "ui/widgets/FlowLayout.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace zelvo {

namespace {

// Enter in the new-tag box adds the tag and is consumed, so it never reaches a dialog's default button.
class EnterAdds final : public QObject {
public:
    EnterAdds(QObject* parent, std::function<void()> add)
        : QObject(parent)
        , m_add(std::move(add))
    {}

protected:
    // Accepting ShortcutOverride for Return or Enter tells Qt the box wants the key, so no
    // shortcut fires and the key press follows. That press calls m_add and is filtered out, so
    // neither the line edit nor a dialog's default button sees it.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::KeyPress || event->type() == QEvent::ShortcutOverride) {
            const auto* key = static_cast<QKeyEvent*>(event);
            if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
                if (event->type() == QEvent::KeyPress)
                    m_add();
                event->accept();
                return event->type() == QEvent::KeyPress;
            }
        }
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> m_add;
};

// The style is built from the palette as it is at the time of the call, which is why a theme
// change makes the chips again.
QString chipStyle(bool selected)
{
    const ThemePalette& p = ThemeManager::currentPalette();
    return selected
               ? QStringLiteral("QPushButton { background: %1; color: %2; border: 1px solid %1; border-radius: 12px;"
                                " padding: 2px 10px; font-size: 12px; min-height: 18px; }")
                     .arg(cssColor(p.primary), cssColor(p.primaryForeground))
               : QStringLiteral("QPushButton { background: transparent; color: %1; border: 1px solid %2;"
                                " border-radius: 12px; padding: 2px 10px; font-size: 12px; min-height: 18px; }"
                                " QPushButton:hover { background: %3; }")
                     .arg(cssColor(p.foreground), cssColor(p.border), cssColor(p.accent));
}

} // namespace

TagPicker::TagPicker(AppContext& context, QWidget* parent)
    : QWidget(parent)
    , m_context(context)
{
    setObjectName(QStringLiteral("tagPicker"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);
    auto* chipArea = new QWidget(this);
    m_chips = new FlowLayout(chipArea, 6);
    auto* chipView = new ReadFailureView(chipArea, this);
    column->addWidget(chipView);

    auto* row = new QHBoxLayout;
    row->setSpacing(6);
    m_name = new QLineEdit(this);
    m_name->setObjectName(QStringLiteral("newTagName"));
    m_name->setPlaceholderText(tr("New tag…"));
    m_name->setAccessibleName(tr("New tag"));
    // The filter is parented to the box and is deleted with it.
    m_name->installEventFilter(new EnterAdds(m_name, [this] { createTag(); }));
    row->addWidget(m_name, 1);
    m_add = makeButton(tr("Add"), ButtonVariant::Outline, this, ButtonSize::Small);
    m_add->setObjectName(QStringLiteral("addTag"));
    row->addWidget(m_add);
    column->addLayout(row);

    connect(m_name, &QLineEdit::textChanged, this, &TagPicker::updateAddEnabled);
    connect(m_add, &QPushButton::clicked, this, &TagPicker::createTag);
    connect(&m_context.theme(), &ThemeManager::themeChanged, this, &TagPicker::rebuildChips);

    m_tags = observe(m_context, reads::tags(m_context.database()));
    connect(m_tags.get(), &QueryObserver::changed, this, &TagPicker::rebuildChips);
    chipView->watch(m_tags.get());
    rebuildChips();
    updateAddEnabled();
}

TagPicker::~TagPicker() = default;

void TagPicker::setSelectedIds(const QStringList& ids)
{
    // No selectionChanged is emitted here, so the owner can set the selection it loaded without
    // hearing it back.
    m_selected = ids;
    showSelection();
}

// The chips stay (and with them the keyboard focus and a click still being handled); only their state changes.
void TagPicker::showSelection()
{
    for (QPushButton* chip : chips()) {
        // Ids that have no matching tag stay in m_selected even though no chip shows them.
        const bool selected = m_selected.contains(chip->property("tagId").toString());
        chip->setChecked(selected);
        chip->setStyleSheet(chipStyle(selected));
    }
}

QList<QPushButton*> TagPicker::chips() const { return findChildren<QPushButton*>(QStringLiteral("tagChip")); }

void TagPicker::rebuildChips()
{
    // Unlike showSelection, this destroys every chip, and keyboard focus on a chip goes with it.
    clearLayout(m_chips);
    const auto* tags = m_tags.data();
    if (!tags)
        return;
    for (const Tag& tag : *tags) {
        const bool selected = m_selected.contains(tag.id);
        auto* chip = new QPushButton(tag.name, m_chips->parentWidget());
        chip->setObjectName(QStringLiteral("tagChip"));
        chip->setProperty("tagId", tag.id);
        chip->setCheckable(true);
        chip->setChecked(selected);
        // Not auto-default, so a focused chip never becomes a dialog's default button for Enter.
        chip->setAutoDefault(false);
        // Tab focus only: clicking a chip does not take focus from the name box.
        chip->setFocusPolicy(Qt::TabFocus);
        chip->setCursor(Qt::PointingHandCursor);
        chip->setAccessibleName(tag.name);
        chip->setStyleSheet(chipStyle(selected));
        connect(chip, &QPushButton::clicked, this, [this, id = tag.id] { toggle(id); });
        m_chips->addWidget(chip);
    }
    // The chip area's size hint depends on how many chips there are, so the layout above is asked
    // to recompute it.
    m_chips->parentWidget()->updateGeometry();
}

// Adds or removes one id; for ["a","b"], toggling "a" gives ["b"] and toggling "c" gives
// ["a","b","c"]. removeAll also drops any duplicates of the id.
void TagPicker::toggle(const QString& id)
{
    if (m_selected.contains(id))
        m_selected.removeAll(id);
    else
        m_selected.append(id);
    showSelection();
    Q_EMIT selectionChanged(m_selected);
}

// For example, a box holding only "  " leaves Add disabled, and so does a create that is still
// running.
void TagPicker::updateAddEnabled() { m_add->setEnabled(!m_creating && !m_name->text().trimmed().isEmpty()); }

void TagPicker::createTag()
{
    const QString name = m_name->text().trimmed();
    // EnterAdds calls this whatever state the button is in, so m_creating also guards repeated
    // Enter presses during a write.
    if (name.isEmpty() || m_creating)
        return;
    m_creating = true;
    updateAddEnabled();
    whenWrittenOrAlert(
        runWrite(m_context, Write::CreateTag,
                 [name](Connection& c) { return namingValue(name, [&] { return create_tag(c, name); }); }),
        this,
        [this](const Tag& tag) {
            m_creating = false;
            m_name->clear();
            // The new id is selected at once; rebuildChips draws from the read's current data, so
            // the tag's chip appears when the read holds the new tag.
            m_selected.append(tag.id);
            rebuildChips();
            updateAddEnabled();
            Q_EMIT selectionChanged(m_selected);
        },
        [this] {
            // A name that exists already (same letters, same case) creates nothing; the text stays.
            m_creating = false;
            updateAddEnabled();
        });
}

} // namespace zelvo
