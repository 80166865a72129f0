#include "LabeledField.h"

#include <QLabel>
#include <QVBoxLayout>

namespace zelvo {

QWidget* labeledField(const QString& label, QWidget* field, QWidget* parent)
{
    auto* box = new QWidget(parent);
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(6);
    auto* text = new QLabel(label, box);
    QFont font = text->font();
    font.setPixelSize(13);
    font.setWeight(QFont::Medium);
    text->setFont(font);
    text->setBuddy(field);
    column->addWidget(text);
    column->addWidget(field);
    field->setAccessibleName(label);
    return box;
}

} // namespace zelvo
