#pragma once

#include <QFrame>

class QButtonGroup;
class QPushButton;

namespace zelvo {

// A row of exclusive choices in a muted track; the current one is drawn raised, the others muted. A click
// chooses at once (chosen); arrows, Tab and Space work as for any button.
class SegmentedControl : public QFrame {
    Q_OBJECT

public:
    explicit SegmentedControl(QWidget* parent = nullptr);

    // Adds a choice with its value, visible label and optional icon; returns its button.
    QPushButton* addSegment(const QString& value, const QString& label, const QString& iconName = {});
    // Marks a choice without reporting it (the value shown follows the stored preference).
    void setValue(const QString& value);
    QString value() const;
    QPushButton* segment(const QString& value) const;

Q_SIGNALS:
    void chosen(const QString& value);

private:
    QButtonGroup* m_group;
};

} // namespace zelvo
