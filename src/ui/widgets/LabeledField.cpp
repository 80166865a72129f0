#include "LabeledField.h"

#include "CheckedLineEdit.h"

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
    addProblemLine(column, field);
    // Beside a taller neighbour (one showing its problem line) the label and the field stay together at the top.
    if (!(field->sizePolicy().expandingDirections() & Qt::Vertical))
        column->addStretch(1);
    field->setAccessibleName(label);
    return box;
}

} // namespace zelvo
