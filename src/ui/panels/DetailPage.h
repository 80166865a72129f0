#pragma once

#include "ui/widgets/Buttons.h"
#include "ui/widgets/Icons.h"

#include <QString>
#include <QWidget>

class QHBoxLayout;
class QLabel;
class QPushButton;
class QTabWidget;
class QVBoxLayout;

namespace zelvo {

class AppContext;
class ReadFailureView;
class RecordAvatar;
class Router;

// The frame of a record's detail page: a back link to its list, the head (the record's avatar, whose logo is
// changed in place, its title with a muted line under it, and the record's buttons at the right), then whatever
// the page adds, usually its tabs. Nothing shows until the record has loaded; a failed read takes the page's place.
class DetailPage : public QWidget {
    Q_OBJECT

public:
    QWidget* page() const { return m_page; }
    RecordAvatar* avatar() const { return m_avatar; }
    QLabel* titleLabel() const { return m_title; }
    QTabWidget* tabs() const { return m_tabs; }

protected:
    // name names the parts for lookup: "<name>Page", "<name>Title", "<name>Tabs"; subtitleName the muted line.
    DetailPage(AppContext& context, Router& router, const QString& name, const QString& subtitleName, int spacing,
               const QString& backText, const QString& backPath, QWidget* parent);

    QVBoxLayout* column() const { return m_column; }
    QLabel* subtitleLabel() const { return m_subtitle; }
    // A widget beside the title (a status badge).
    void addTitleBadge(QWidget* badge);
    QPushButton* addHeadButton(const QString& text, ButtonVariant variant, const QString& iconName, IconRole iconRole,
                               const QString& objectName);
    // The tabs, added to the column.
    QTabWidget* addTabs();
    // A tab's page: a column a little below the tab bar.
    static QWidget* makeTabPage(QVBoxLayout** column);

    // Shows the record in the head and shows the page.
    void showRecord(const QString& name, const QString& color, const QString& logoPath);

    AppContext& m_context;
    Router& m_router;
    ReadFailureView* m_failure = nullptr;

private:
    QString m_name;
    QWidget* m_page = nullptr;
    QVBoxLayout* m_column = nullptr;
    QHBoxLayout* m_head = nullptr;
    QVBoxLayout* m_names = nullptr;
    RecordAvatar* m_avatar = nullptr;
    QLabel* m_title = nullptr;
    QLabel* m_subtitle = nullptr;
    QTabWidget* m_tabs = nullptr;
};

} // namespace zelvo
