#pragma once

#include "records/Campaigns.h"
#include "records/Products.h"
#include "ui/context/Reads.h"

#include <QWidget>

#include <memory>

class QComboBox;
class QPushButton;
class QStackedWidget;
class QVBoxLayout;

namespace zelvo {

class AppContext;
class CampaignCardRenderer;
class CampaignFormDialog;
class CampaignListView;
class EmptyState;
class ReadFailureView;
class RecordSelect;
class Router;
class StatusBoard;

// /campaigns: the heading with "New campaign", the product and status filters, and the campaigns as a list or
// as a status board. The filters start over whenever the screen is opened; the product filter starts at the
// header's active product.
class CampaignsScreen : public QWidget {
    Q_OBJECT

public:
    enum class View { List, Board };

    CampaignsScreen(AppContext& context, Router& router, QWidget* parent = nullptr);
    ~CampaignsScreen() override;

    View view() const { return m_view; }
    void setView(View view);
    // Opens the dialog "New campaign" for the product of the product filter.
    CampaignFormDialog* openNewCampaign();

    RecordSelect* productFilter() const { return m_productFilter; }
    QComboBox* statusFilter() const { return m_statusFilter; }
    QPushButton* listButton() const { return m_listButton; }
    QPushButton* boardButton() const { return m_boardButton; }
    QPushButton* newCampaignButton() const { return m_newCampaign; }
    CampaignListView* list() const { return m_list; }
    StatusBoard* board() const { return m_board; }
    EmptyState* emptyState() const { return m_empty; }
    ReadFailureView* failureView() const { return m_failure; }

private:
    void buildToolbar(QVBoxLayout* column);
    void observeCampaigns();
    void showCampaigns();
    void moveOnBoard(const QString& id, const QString& status);

    AppContext& m_context;
    Router& m_router;
    View m_view = View::List;

    RecordSelect* m_productFilter = nullptr;
    QComboBox* m_statusFilter = nullptr;
    QPushButton* m_listButton = nullptr;
    QPushButton* m_boardButton = nullptr;
    QPushButton* m_newCampaign = nullptr;
    QStackedWidget* m_body = nullptr;
    CampaignListView* m_list = nullptr;
    StatusBoard* m_board = nullptr;
    std::shared_ptr<CampaignCardRenderer> m_cards;
    EmptyState* m_empty = nullptr;
    ReadFailureView* m_failure = nullptr;

    Query<QList<Product>> m_products;
    Query<QList<CampaignRow>> m_campaigns;
};

} // namespace zelvo
