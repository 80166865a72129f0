#pragma once

#include <QWidget>

class QGraphicsOpacityEffect;
class QLabel;
class QPropertyAnimation;
class QTimer;
class QVariantAnimation;

namespace zelvo {

// What shows over the content area while a newly selected tool gets ready: the page background, a spinning
// indicator and the tool's label, for 220 ms, then a 200 ms fade. It never takes pointer input.
class ToolCover : public QWidget {
    Q_OBJECT

public:
    static constexpr int holdMs = 220;
    static constexpr int fadeMs = 200;

    explicit ToolCover(QWidget* parent = nullptr);

    // Shows the cover for `label` over the whole parent, starting the hold and the fade again.
    void start(const QString& label);
    QString label() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void finish();

    QLabel* m_label;
    QTimer* m_hold;
    QGraphicsOpacityEffect* m_opacity;
    QPropertyAnimation* m_fade;
    QVariantAnimation* m_spin;
    qreal m_angle = 0;
};

} // namespace zelvo
