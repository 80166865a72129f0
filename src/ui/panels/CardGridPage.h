#pragma once

#include <QList>
#include <QString>
#include <QWidget>

#include <functional>

class QPushButton;
class QStackedWidget;
class QVBoxLayout;

namespace zelvo {

class AppContext;
class CardGrid;
class EmptyState;
class ReadFailureView;
class Router;

// The texts and names of a page of record cards.
struct CardGridPageTexts {
    QString title;
    QString description;
    QString newText;  // the heading's primary button
    QString newName;  // its objectName
    QString gridName; // the grid's objectName
    QString emptyIcon;
    QString emptyTitle;
    QString emptyDescription;
    QString firstText; // the empty state's button
};

// A list screen of record cards: the page heading with its "New …" button, then (below whatever the screen adds
// under the heading, such as a filter) a grid of cards or, with none, the empty state whose button creates the
// first record. A failed read takes the grid's place; nothing shows while the first read loads.
class CardGridPage : public QWidget {
    Q_OBJECT

public:
    QPushButton* newButton() const { return m_new; }
    CardGrid* grid() const { return m_grid; }
    EmptyState* emptyState() const { return m_empty; }
    ReadFailureView* failureView() const { return m_failure; }

protected:
    CardGridPage(AppContext& context, Router& router, const CardGridPageTexts& texts, QWidget* parent);

    QVBoxLayout* column() const { return m_column; }
    // Adds the grid, the empty state and the failure view below what the column holds; both buttons call
    // openNew.
    void finishPage(const CardGridPageTexts& texts, std::function<void()> openNew);
    // Shows the cards, or the empty state when there are none.
    void showCards(const QList<QWidget*>& cards);

    AppContext& m_context;
    Router& m_router;

private:
    QVBoxLayout* m_column = nullptr;
    QPushButton* m_new = nullptr;
    QStackedWidget* m_stack = nullptr;
    CardGrid* m_grid = nullptr;
    EmptyState* m_empty = nullptr;
    ReadFailureView* m_failure = nullptr;
};

} // namespace zelvo
