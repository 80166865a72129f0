/*
 * Keeps item 0 as the none choice with an empty id, lists the options after it, and reselects the
 * stored id after every change to the list or the value.
 */
#include "RecordSelect.h"

#include "ColorDot.h"

namespace zelvo {

RecordSelect::RecordSelect(const QString& noneLabel, QWidget* parent)
    : QComboBox(parent)
{
    setIconSize(QSize(10, 10));
    addItem(noneLabel, QString());
    setMaxVisibleItems(16);
    connect(this, &QComboBox::activated, this, [this](int index) {
        const QString id = itemData(index).toString();
        // The guard and the equality check let only a user's pick of a different record reach
        // valueChosen.
        if (m_updating || id == m_value)
            return;
        m_value = id;
        Q_EMIT valueChosen(id);
    });
}

void RecordSelect::setOptions(const QList<Option>& options)
{
    m_updating = true;
    while (count() > 1)
        removeItem(1);
    for (const Option& option : options) {
        if (option.dot.isValid())
            addItem(colorDotIcon(option.dot), option.label, option.id);
        else
            addItem(option.label, option.id);
    }
    m_updating = false;
    showValue();
}

void RecordSelect::setValue(const QString& id)
{
    m_value = id;
    showValue();
}

void RecordSelect::showValue()
{
    m_updating = true;
    // An id not yet listed makes findData return -1, so the none item shows while m_value keeps
    // the id for the next setOptions.
    const int index = m_value.isEmpty() ? 0 : findData(m_value);
    setCurrentIndex(index < 0 ? 0 : index);
    m_updating = false;
}

} // namespace zelvo
