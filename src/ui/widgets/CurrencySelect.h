#pragma once

#include <QComboBox>

namespace zelvo {

// A drop-down of the currencies the program offers, in their fixed order, USD first.
class CurrencySelect : public QComboBox {
    Q_OBJECT

public:
    explicit CurrencySelect(QWidget* parent = nullptr);

    QString currency() const { return currentText(); }
    // A code outside the list is added at the end, so a stored value is never lost from view.
    void setCurrency(const QString& code);
};

} // namespace zelvo
