#pragma once

#include "LogoDraft.h"

#include <QWidget>

#include <optional>

namespace zelvo {

class AppContext;
class RecordAvatar;

// The logo of a company or product form: the large editable avatar showing the name typed so far ("?" while it is
// empty) and the image of the draft. "Upload image" imports the chosen image into the assets folder at once;
// the deletion rules are those of LogoDraft.
class LogoField : public QWidget {
    Q_OBJECT

public:
    explicit LogoField(AppContext& context, QWidget* parent = nullptr);

    void open(const QString& stored);
    void setName(const QString& name);
    void setColor(const QString& color);

    QString path() const { return m_draft.path(); }
    void saved() { m_draft.saved(); }
    void cancel();

    RecordAvatar* avatar() const { return m_avatar; }
    // What the menu entries do (tests call them as the menu would).
    void upload();
    void remove();

Q_SIGNALS:
    // The image could not be imported (the draft is unchanged).
    void failed(const QString& message);

private:
    AppContext& m_context;
    LogoDraft m_draft;
    RecordAvatar* m_avatar;
    QString m_name;
    QString m_color;
};

// Asks for an image and imports it into the assets folder: its stored path, none when the dialog was cancelled.
// Throws the import's error.
std::optional<QString> pickLogo(AppContext& context);

} // namespace zelvo
