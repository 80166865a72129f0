#pragma once

#include "records/Templates.h"

#include <QFrame>

class QGraphicsOpacityEffect;
class QPushButton;

namespace zelvo {

// One template on the templates card: its name and summary, and a trash button that shows while the pointer is
// over the row or the button has the keyboard focus (so it stays reachable by Tab).
class TemplateListRow : public QFrame {
    Q_OBJECT

public:
    explicit TemplateListRow(const TemplateRow& row, QWidget* parent = nullptr);

    const QString& templateId() const { return m_id; }
    QPushButton* deleteButton() const { return m_delete; }
    bool isDeleteShown() const;

Q_SIGNALS:
    void deleteRequested(const QString& id);

protected:
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void updateDeleteShown();

    QString m_id;
    bool m_hovered = false;
    QPushButton* m_delete;
    QGraphicsOpacityEffect* m_fade;
};

} // namespace zelvo
