#pragma once

#include "ui/widgets/FormDialog.h"

#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>

class QWidget;

namespace zelvo {

class AppContext;

// The quick-create dialog of the window: one record kind at a time ("task", "campaign", "metric", "product" or
// "company"), opened by the header's Quick Add menu and the palette's "Quick add" group. Each opening starts a
// fresh form of the kind, the one its screen uses, with the header's active product proposed where the form has a
// product. The form writes the record itself and closes on success; a failed create keeps it open with what was
// typed. "Cancel", the close button, Escape and a click outside close it without writing; closing it by any
// means sets the kind back to none.
class QuickCreate : public QObject {
    Q_OBJECT

public:
    // Makes and opens the form dialog of one kind, under `parent`, proposing `productId` (empty for none).
    using FormFactory = std::function<FormDialog*(AppContext& context, QWidget* parent, const QString& productId)>;

    QuickCreate(AppContext& context, QWidget* window);
    ~QuickCreate() override;

    // Opens the dialog of a kind (closing one already open); an unknown kind opens nothing.
    void open(const QString& kind);
    // The kind being created, empty when the dialog is closed.
    const QString& kind() const { return m_kind; }
    FormDialog* dialog() const { return m_dialog; }

    // The dialog's title for a kind ("New task", "Log a metric", ...).
    static QString title(const QString& kind);
    static FormFactory factory(const QString& kind);

Q_SIGNALS:
    void kindChanged(const QString& kind);

protected:
    // A press anywhere in the window outside the open dialog closes the dialog without writing.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    AppContext& m_context;
    QWidget* m_window;
    QString m_kind;
    QPointer<FormDialog> m_dialog;
};

} // namespace zelvo
