/*
 * Lays out checkable push buttons in a padded row and ties them to one exclusive button group, so
 * checking one unchecks the rest. Each button carries its choice in a "value" property, which the
 * group's click handler, value() and segment() all read back.
 */
#include "SegmentedControl.h"

#include "Icons.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QPushButton>

namespace zelvo {

SegmentedControl::SegmentedControl(QWidget* parent)
    : QFrame(parent)
    , m_group(new QButtonGroup(this))
{
    setObjectName(QStringLiteral("segmentedControl"));
    setProperty("role", QStringLiteral("segmented"));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(3, 3, 3, 3);
    row->setSpacing(2);
    m_group->setExclusive(true);
    // Only clicks reach buttonClicked; setValue checks a button with setChecked, which does not
    // emit it, so chosen reports the user's choices alone.
    connect(m_group, &QButtonGroup::buttonClicked, this,
            [this](QAbstractButton* button) { Q_EMIT chosen(button->property("value").toString()); });
}

QPushButton* SegmentedControl::addSegment(const QString& value, const QString& label, const QString& iconName)
{
    auto* button = new QPushButton(label, this);
    // The object name follows the value, e.g. "segment_list" for the value "list".
    button->setObjectName(QStringLiteral("segment_") + value);
    button->setProperty("segment", true);
    button->setProperty("value", value);
    button->setCheckable(true);
    button->setFocusPolicy(Qt::TabFocus);
    button->setAccessibleName(label);
    if (!iconName.isEmpty())
        button->setIcon(Icons::icon(iconName));
    m_group->addButton(button);
    layout()->addWidget(button);
    return button;
}

void SegmentedControl::setValue(const QString& value)
{
    // An unknown value changes nothing, leaving the current choice checked.
    if (QPushButton* button = segment(value))
        button->setChecked(true);
}

QString SegmentedControl::value() const
{
    QAbstractButton* checked = m_group->checkedButton();
    // Empty until a segment has been set or clicked.
    return checked ? checked->property("value").toString() : QString();
}

QPushButton* SegmentedControl::segment(const QString& value) const
{
    for (QAbstractButton* button : m_group->buttons()) {
        if (button->property("value").toString() == value)
            return static_cast<QPushButton*>(button);
    }
    return nullptr;
}

} // namespace zelvo
