#pragma once

#include "PaletteEntry.h"
#include "records/Companies.h"
#include "records/Products.h"
#include "records/Search.h"
#include "ui/context/Reads.h"
#include "ui/query/TimeSource.h"

#include <QFrame>
#include <QPointer>

class QLabel;
class QLineEdit;
class QListView;
class QModelIndex;

namespace zelvo {

class AppContext;
class PaletteModel;
class Router;

// The command palette: a panel over the window's content, near its top, with a text box and a list of groups ("Search
// results", "Quick add", "Navigate", "Companies", "Products"). Ctrl+K in the window, or the header's Search button,
// opens it (through the preferences' open state); Ctrl+K again, Escape, a click outside or a selection close it and
// clear what was typed. Typing filters the entries loosely and highlights the best one; the arrow keys, Page Up/Down
// and Home/End move the highlight and Enter selects it. The global search runs for the text as it stands once typing
// has paused for the settle time, and only for two characters or more.
class CommandPalette : public QFrame {
    Q_OBJECT

public:
    static constexpr qint64 defaultSettleMs = 200;
    static constexpr int listMaxHeight = 320;

    CommandPalette(AppContext& context, Router& router, QWidget* window);
    ~CommandPalette() override;

    // How long typing must pause before the search runs (tests may shorten it).
    void setSettleMs(qint64 ms) { m_settleMs = ms; }
    // The text the search last ran for (empty when it has not run).
    const QString& searchText() const { return m_searchText; }

    QLineEdit* input() const { return m_input; }
    QListView* list() const { return m_list; }
    QLabel* emptyLabel() const { return m_empty; }
    PaletteModel* model() const { return m_model; }
    // The highlighted entry's row in the model, or -1.
    int highlightedRow() const;

Q_SIGNALS:
    // "Quick add" chose a record kind: "task", "campaign", "metric", "product" or "company".
    void quickCreateRequested(const QString& kind);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void setOpen(bool open);
    void popUp();
    void place();
    void onTextEdited();
    void settleSearch();
    void observeSearch();
    void rebuildEntries();
    void refilter(bool toBest);
    void fitList();
    void moveHighlight(int steps);
    void highlightRow(int row);
    void choose(int row);
    bool handleKey(QKeyEvent* key);

    AppContext& m_context;
    Router& m_router;
    QWidget* m_window;
    QPointer<QWidget> m_returnFocus; // where the keyboard was before the palette opened
    qint64 m_settleMs = defaultSettleMs;
    TimeSource::TimerId m_settleTimer = 0;
    QString m_searchText;

    QLineEdit* m_input = nullptr;
    QListView* m_list = nullptr;
    QLabel* m_empty = nullptr;
    PaletteModel* m_model = nullptr;

    QList<PaletteEntry> m_fixedEntries;
    QList<PaletteEntry> m_entries;
    Query<QList<Company>> m_companies;
    Query<QList<Product>> m_products;
    Query<QList<SearchResult>> m_search;
};

} // namespace zelvo
