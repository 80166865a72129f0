#pragma once

#include "records/Products.h"
#include "ui/context/Reads.h"

#include <QWidget>

class QLabel;

namespace zelvo {

class AppContext;
class ChannelCellDialog;
class ChannelMatrixModel;
class ChannelMatrixView;
class ReadFailureView;

// /channels: every product against every channel, each cell untouched, idle or active, with a legend; a cell with
// tasks opens its tasks.
class ChannelsScreen : public QWidget {
    Q_OBJECT

public:
    explicit ChannelsScreen(AppContext& context, QWidget* parent = nullptr);
    ~ChannelsScreen() override;

    ChannelMatrixView* matrix() const { return m_view; }
    ChannelMatrixModel* model() const { return m_model; }
    QLabel* noProducts() const { return m_noProducts; }
    QWidget* legend() const { return m_legend; }
    ChannelCellDialog* openCell(int row, int column);

private:
    void showMatrix();

    AppContext& m_context;
    ChannelMatrixView* m_view;
    ChannelMatrixModel* m_model;
    QLabel* m_noProducts;
    QWidget* m_legend;
    ReadFailureView* m_failure;
    Query<QList<ChannelMatrixRow>> m_matrix;
};

} // namespace zelvo
