#pragma once

#include "AssetCardDelegate.h"

#include <QListView>

namespace zelvo {

class AssetGridModel;
class AssetThumbnails;

// The grid of asset cards: two per row in a narrow window, rising to three, four and five as it widens. A model and
// a painted card per row, so thousands of assets scroll smoothly. Files dropped from the desktop are offered to the
// screen to add.
class AssetGridView : public QListView {
    Q_OBJECT

public:
    static constexpr int minColumns = 2;
    static constexpr int maxColumns = 5;
    static constexpr int minCardWidth = 180;

    explicit AssetGridView(AssetGridModel& model, QWidget* parent = nullptr);

    int columns() const { return m_columns; }
    AssetThumbnails& thumbnails() const { return *m_thumbnails; }
    // The centre of a part of a card, in viewport coordinates (tests click there).
    QPoint partCenter(int row, AssetCardDelegate::Part part) const;
    // Columns for a viewport of this width.
    static int columnsFor(int width);

Q_SIGNALS:
    void openRequested(int row);
    void revealRequested(int row);
    void saveCopyRequested(int row);
    void deleteRequested(int row);
    void filesDropped(const QStringList& paths);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    // The card's actions as a menu too, so the keyboard (the menu key) reaches every one of them.
    void contextMenuEvent(QContextMenuEvent* event) override;
    void leaveEvent(QEvent* event) override;
    bool viewportEvent(QEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void updateGrid();
    AssetCardDelegate::Part partAt(const QPoint& point, int* row) const;

    AssetGridModel& m_model;
    AssetThumbnails* m_thumbnails;
    AssetCardDelegate* m_delegate;
    int m_columns = minColumns;
    int m_pressedRow = -1;
    AssetCardDelegate::Part m_pressedPart = AssetCardDelegate::Part::None;
};

} // namespace zelvo
