#pragma once

#include "records/Tags.h"
#include "ui/context/Reads.h"

#include <QStringList>
#include <QWidget>

#include <memory>

class QLineEdit;
class QPushButton;

namespace zelvo {

class AppContext;
class FlowLayout;
class QueryObserver;

// Every tag as a pill-shaped chip, filled when selected; a click adds or removes the tag and reports the new
// selection at once. Below, "New tag…" and "Add" create a tag and add it to the selection; Enter in the box
// never submits the surrounding form. The picker stores nothing: the owner saves the selection it reports.
class TagPicker : public QWidget {
    Q_OBJECT

public:
    explicit TagPicker(AppContext& context, QWidget* parent = nullptr);
    ~TagPicker() override;

    void setSelectedIds(const QStringList& ids);
    const QStringList& selectedIds() const { return m_selected; }

    QLineEdit* nameInput() const { return m_name; }
    QPushButton* addButton() const { return m_add; }
    QList<QPushButton*> chips() const;

Q_SIGNALS:
    void selectionChanged(const QStringList& ids);

private:
    void rebuildChips();
    void showSelection();
    void toggle(const QString& id);
    void createTag();
    void updateAddEnabled();

    AppContext& m_context;
    Query<QList<Tag>> m_tags;
    QStringList m_selected;
    FlowLayout* m_chips = nullptr;
    QLineEdit* m_name = nullptr;
    QPushButton* m_add = nullptr;
    bool m_creating = false;
};

} // namespace zelvo
