#pragma once

#include <QList>
#include <QWidget>

class QGridLayout;

namespace zelvo {

// Cards in rows of one up to `maxColumns`, as many as the width allows (each at least `minCardWidth` wide).
class CardGrid : public QWidget {
    Q_OBJECT

public:
    CardGrid(int maxColumns, int minCardWidth, QWidget* parent = nullptr);

    // Replaces the cards (the old ones are deleted).
    void setCards(const QList<QWidget*>& cards);
    const QList<QWidget*>& cards() const { return m_cards; }
    int columns() const { return m_columns; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void arrange(bool force);

    int m_maxColumns;
    int m_minCardWidth;
    int m_columns = 0;
    int m_lastRows = 0;
    QGridLayout* m_grid;
    QList<QWidget*> m_cards;
};

} // namespace zelvo
