#pragma once

#include "ui/widgets/StatusBadge.h"

namespace zelvo {

// A product's status as a badge: the stored value itself ("active"), in the success colour for active and in the
// secondary text colour for paused and archived. Follows theme switches.
class ProductStatusBadge : public StatusBadge {
    Q_OBJECT

public:
    explicit ProductStatusBadge(const QString& status = {}, QWidget* parent = nullptr);
    void setStatus(const QString& status);

protected:
    void changeEvent(QEvent* event) override;

private:
    void applyColor();

    QString m_status;
};

} // namespace zelvo
