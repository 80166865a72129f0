#pragma once

#include "Icons.h"

#include <QWidget>

namespace zelvo {

// An icon standing on its own (beside a text, in an empty state), repainted in the current theme's colours.
class IconLabel : public QWidget {
    Q_OBJECT

public:
    IconLabel(const QString& iconName, IconRole role, int size, QWidget* parent = nullptr);

    void setIcon(const QString& iconName, IconRole role);
    QSize sizeHint() const override { return {m_size, m_size}; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QIcon m_icon;
    int m_size;
};

} // namespace zelvo
