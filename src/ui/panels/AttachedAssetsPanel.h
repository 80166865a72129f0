#pragma once

#include "ui/context/Reads.h"

#include "records/Assets.h"

#include <QWidget>

#include <memory>

class QLabel;
class QLineEdit;
class QPushButton;
class QVBoxLayout;

namespace zelvo {

class AppContext;
class QueryObserver;
class ReadFailureView;

// The assets of a record: "Attach file" (a copy goes into the assets folder) and "Add link", then the assets
// newest first. A click on a name opens the file or the address; on hover a file offers "Reveal in folder" and
// "Save a copy…", and every asset a delete that acts at once.
class AttachedAssetsPanel : public QWidget {
    Q_OBJECT

public:
    // `filter` chooses what is listed; `scope` is what new assets belong to.
    AttachedAssetsPanel(AppContext& context, const AssetFilter& filter, const AssetScope& scope,
                        QWidget* parent = nullptr);
    ~AttachedAssetsPanel() override;

    QPushButton* attachFileButton() const { return m_attach; }
    QPushButton* addLinkButton() const { return m_addLink; }
    QLineEdit* linkInput() const { return m_linkInput; }
    QPushButton* linkSubmitButton() const { return m_linkSubmit; }
    QList<QWidget*> assetRows() const;

private:
    void rebuild();
    void attachFile();
    void addLink();
    void toggleLinkForm();

    AppContext& m_context;
    AssetScope m_scope;
    Query<QList<Asset>> m_assets;
    QPushButton* m_attach = nullptr;
    QPushButton* m_addLink = nullptr;
    QWidget* m_linkForm = nullptr;
    QLineEdit* m_linkInput = nullptr;
    QPushButton* m_linkSubmit = nullptr;
    QLabel* m_empty = nullptr;
    QVBoxLayout* m_list = nullptr;
    ReadFailureView* m_listView = nullptr;
};

} // namespace zelvo
