#pragma once

#include "Icons.h"

#include <QFrame>

class QHBoxLayout;
class QLabel;
class QPushButton;
class QVBoxLayout;

namespace zelvo {

class StatusBadge;

// A bordered surface with an optional head (icon, title, count badge, actions at the right) and a body.
class Card : public QFrame {
    Q_OBJECT

public:
    explicit Card(QWidget* parent = nullptr);
    Card(const QString& title, const QString& iconName = {}, IconRole iconRole = IconRole::Muted,
         QWidget* parent = nullptr);

    QVBoxLayout* body() const { return m_body; }
    // The outlined count at the right of the title; hidden until set.
    void setCount(int count);
    void addHeadAction(QWidget* action);
    QLabel* titleLabel() const { return m_title; }
    StatusBadge* countBadge() const { return m_count; }

private:
    void build(const QString& title, const QString& iconName, IconRole iconRole);

    QLabel* m_title = nullptr;
    StatusBadge* m_count = nullptr;
    QHBoxLayout* m_head = nullptr;
    QVBoxLayout* m_body = nullptr;
};

// The panel shown instead of a list that has nothing to show: an icon, a title, an optional description and an
// optional action button.
class EmptyState : public QFrame {
    Q_OBJECT

public:
    EmptyState(const QString& iconName, const QString& title, const QString& description = {},
               QWidget* parent = nullptr);

    // Adds the action button and returns it.
    QPushButton* addAction(const QString& text);

    // The widest the description's lines run; a wider panel centres them.
    static constexpr int descriptionWidth = 460;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void fitDescription();

    QLabel* m_description = nullptr;
};

} // namespace zelvo
