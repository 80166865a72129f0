#pragma once

#include <QFrame>

class QHBoxLayout;

namespace zelvo {

class RecordAvatar;

// One company or product in a grid: its avatar, its name, a muted line beneath (product count, type and company),
// an optional badge and the description cut to two lines. The whole card is a button: a click, Enter or Space
// opens the record.
class RecordCard : public QFrame {
    Q_OBJECT

public:
    struct Content {
        QString name;
        QString color;
        QString logoPath;
        QString subtitle;
        QString description;
    };

    RecordCard(const Content& content, bool compact, QWidget* parent = nullptr);

    // A widget beside the name (the product-status badge).
    void addBadge(QWidget* badge);

    QString name() const { return m_content.name; }
    QString subtitle() const { return m_content.subtitle; }
    QString descriptionText() const { return m_content.description; }

Q_SIGNALS:
    void activated();

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    Content m_content;
    QHBoxLayout* m_nameRow = nullptr;
    bool m_hovered = false;
};

// A text of at most `lines` lines, the last one cut with an ellipsis (card descriptions).
class ClampedText : public QWidget {
    Q_OBJECT

public:
    ClampedText(const QString& text, int lines, QWidget* parent = nullptr);
    const QString& text() const { return m_text; }
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return {40, heightForWidth(200)}; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_text;
    int m_lines;
};

} // namespace zelvo
