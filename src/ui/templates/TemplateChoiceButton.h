#pragma once

#include <QPushButton>

class QLabel;

namespace zelvo {

// One template in the apply dialog: a button showing the name, the description when there is one, and its task
// count. Its accessible name is the template's name.
class TemplateChoiceButton : public QPushButton {
    Q_OBJECT

public:
    TemplateChoiceButton(const QString& name, const QString& description, const QString& count,
                         QWidget* parent = nullptr);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
};

} // namespace zelvo
