#pragma once

#include <QWidget>

class QHBoxLayout;
class QLabel;

namespace zelvo {

// The head of a screen: a title, an optional description beneath it, and room for actions at the right.
class PageHeading : public QWidget {
    Q_OBJECT

public:
    explicit PageHeading(const QString& title, const QString& description = {}, QWidget* parent = nullptr);

    void addAction(QWidget* action);
    QLabel* titleLabel() const { return m_title; }

private:
    QLabel* m_title;
    QHBoxLayout* m_actions;
};

} // namespace zelvo
