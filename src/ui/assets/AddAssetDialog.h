#pragma once

#include "records/Companies.h"
#include "records/Products.h"
#include "ui/context/Reads.h"
#include "ui/widgets/FormDialog.h"

#include <QStringList>

class QLabel;
class QLineEdit;
class QPushButton;
class QStackedWidget;

namespace zelvo {

class AppContext;
class RecordSelect;
class SegmentedControl;

// "Add asset": a file (or several) or a link, tied to a company and a product or to nothing. Closing it by its frame
// (Escape, the close control) resets it; "Cancel" only closes it, so the next opening shows what was there.
class AddAssetDialog : public FormDialog {
    Q_OBJECT

public:
    explicit AddAssetDialog(AppContext& context, QWidget* parent = nullptr);

    // The screen's current filters: the company and product a reset dialog starts with.
    void setDefaults(const QString& companyId, const QString& productId);
    void start();
    // Files chosen without the dialog's button (dropped on the screen) are added the same way.
    void setFiles(const QStringList& paths);

    SegmentedControl* modeSwitch() const { return m_mode; }
    QPushButton* fileButton() const { return m_fileButton; }
    QLineEdit* urlInput() const { return m_url; }
    RecordSelect* companySelect() const { return m_company; }
    RecordSelect* productSelect() const { return m_product; }
    QPushButton* cancelButton() const { return m_cancel; }
    bool isLinkMode() const;
    const QStringList& files() const { return m_files; }

    void reject() override;

private:
    void chooseFiles();
    void showMode(const QString& mode);
    void chooseCompany(const QString& companyId);
    void watchProducts();
    void updateSubmit();
    void submit();
    void reset();

    AppContext& m_context;
    SegmentedControl* m_mode;
    QStackedWidget* m_modes;
    QPushButton* m_fileButton;
    QLineEdit* m_url;
    RecordSelect* m_company;
    RecordSelect* m_product;
    QPushButton* m_cancel;
    Query<QList<Company>> m_companies;
    Query<QList<Product>> m_products;
    QStringList m_files;
    QString m_defaultCompany;
    QString m_defaultProduct;
    bool m_pristine = true; // nothing chosen since the last reset: an opening takes the current defaults
    bool m_cancelling = false;
    bool m_running = false;
};

} // namespace zelvo
