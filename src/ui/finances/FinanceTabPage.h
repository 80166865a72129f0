#pragma once

#include <QString>
#include <QWidget>

#include <optional>

class QHBoxLayout;
class QPushButton;
class QVBoxLayout;

namespace zelvo {

class AppContext;
class VerticalScrollArea;
class EmptyState;
class ReadFailureView;
struct Company;

// The frame every tab of a company's finances shares: a page scrolling up and down, its toolbar on top, then the
// tab's content, which a read failure replaces. The tab builds its pieces with the helpers below, in order:
// toolbar, content, then finishPage(content).
class FinanceTabPage : public QWidget {
    Q_OBJECT

public:
    ReadFailureView* failureView() const { return m_failure; }

protected:
    FinanceTabPage(AppContext& context, const QString& companyId, const QString& objectName, int spacing,
                   QWidget* parent);

    // The scrolled page and its column, for what the tab adds above its content.
    QWidget* page() const { return m_page; }
    QVBoxLayout* column() const { return m_column; }
    // A toolbar row added to the column.
    QHBoxLayout* addToolbar();
    // The primary "New …" button with its plus icon, at the right of bar.
    QPushButton* addNewButton(QHBoxLayout* bar, const QString& text, const QString& objectName);
    // The tab's content widget (a column without margins), not yet on the page.
    static QWidget* makeContent(QVBoxLayout** layout = nullptr);
    // The message shown when the list is empty; hidden until showList says so.
    static EmptyState* makeEmptyState(const QString& iconName, const QString& title, const QString& description,
                                      const QString& objectName, QWidget* parent);
    // A column of rows without margins; with a trailing stretch, rows are inserted above it.
    static QWidget* makeRowList(int spacing, bool trailingStretch, QVBoxLayout** layout, QWidget* parent);
    // Shows list or, when there is nothing in it, the empty state at its full height.
    static void showList(QWidget* list, EmptyState* empty, bool isEmpty);
    // Puts content on the page behind the read failure view and ends the column.
    void finishPage(QWidget* content);

    // A dialog over this tab for the company, deleted on close: start prepares it before it opens.
    template <class Dialog, class Start> Dialog* openDialog(Start&& start)
    {
        auto* dialog = new Dialog(m_context, m_companyId, this);
        dialog->setAttribute(Qt::WA_DeleteOnClose);
        start(*dialog);
        dialog->open();
        return dialog;
    }

    AppContext& m_context;
    const QString m_companyId;
    ReadFailureView* m_failure = nullptr;

private:
    VerticalScrollArea* m_scroll = nullptr;
    QWidget* m_page = nullptr;
    QVBoxLayout* m_column = nullptr;
};

// The currency a company reports in, the default one while it has none (or is gone).
QString reportingCurrencyOf(const std::optional<Company>* company);

} // namespace zelvo
