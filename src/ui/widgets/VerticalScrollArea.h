#pragma once

#include <QScrollArea>

namespace zelvo {

// A scroll area that scrolls up and down only: its page always takes the viewport's width (so the page's layout
// must fit it, one column where two do not), and moving the focus to a control never shifts the page sideways.
// The viewport shows whatever lies behind it, so the page sits on its card's own colour.
class VerticalScrollArea : public QScrollArea {
    Q_OBJECT

public:
    explicit VerticalScrollArea(QWidget* parent = nullptr);

    void setPage(QWidget* page);
};

} // namespace zelvo
