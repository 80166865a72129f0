#pragma once

#include <QAbstractButton>
#include <QColor>
#include <QImage>

class QMenu;

namespace zelvo {

enum class AvatarSize { Small = 32, Medium = 36, Large = 44 };

// The tile that stands for a company or product: its logo covering the tile, or the first letter of its name in
// white on its accent colour. The editable form is a button ("Change image") with a dark veil and a camera on
// hover, opening a menu with "Upload image" and, when a logo is set, "Remove image"; what those do is the
// owner's business (uploadRequested / removeRequested).
class RecordAvatar : public QAbstractButton {
    Q_OBJECT

public:
    explicit RecordAvatar(AvatarSize size = AvatarSize::Medium, QWidget* parent = nullptr);

    void setRecord(const QString& name, const QString& color, const QString& logoPath);
    void setName(const QString& name);
    void setLogoPath(const QString& logoPath);
    void setEditable(bool editable);

    QString letter() const;
    bool showsLogo() const { return !m_logo.isNull(); }
    const QString& logoPath() const { return m_logoPath; }
    QMenu* menu() const { return m_menu; }

    QSize sizeHint() const override;

Q_SIGNALS:
    void uploadRequested();
    void removeRequested();

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    void openMenu();

    AvatarSize m_size;
    QString m_name;
    QColor m_color;
    QString m_logoPath;
    QImage m_logo;
    bool m_editable = false;
    bool m_hovered = false;
    QMenu* m_menu = nullptr;
};

} // namespace zelvo
