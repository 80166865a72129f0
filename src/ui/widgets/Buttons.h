#pragma once

#include "Icons.h"

#include <QPushButton>
#include <QToolButton>

namespace zelvo {

enum class ButtonVariant { Primary, Secondary, Outline, Ghost, Destructive, Link };
enum class ButtonSize { Default, Small, Icon };

// A push button in one of the style sheet's variants. Buttons take keyboard focus by Tab (showing the focus
// ring) but not by mouse click, so a click never leaves a ring behind.
QPushButton* makeButton(const QString& text, ButtonVariant variant = ButtonVariant::Outline, QWidget* parent = nullptr,
                        ButtonSize size = ButtonSize::Default);

// A back link ("← Companies") to the list screen a detail page came from.
QPushButton* makeBackLink(const QString& text, QWidget* parent);

// An icon-only button; the label is its tooltip and its name for screen readers.
QPushButton* makeIconButton(const QString& iconName, const QString& label, ButtonVariant variant = ButtonVariant::Ghost,
                            QWidget* parent = nullptr, IconRole role = IconRole::Foreground);

// Applies a variant and size to an existing push or tool button.
void styleButton(QAbstractButton* button, ButtonVariant variant, ButtonSize size = ButtonSize::Default);

} // namespace zelvo
