/*
 * Wraps a LogoDraft in an editable avatar. The avatar's upload and remove requests import or drop
 * an image through the draft, and each change is mirrored on the avatar. open should run before
 * any editing so the draft knows which image the record owns. Import errors go out through failed
 * and leave the draft untouched.
 */
#include "LogoField.h"

#include "host/AssetDialogs.h"
#include "records/Assets.h"
#include "storage/Error.h"
#include "storage/Logging.h"
#include "ui/context/AppContext.h"
#include "ui/widgets/RecordAvatar.h"

#include <QHBoxLayout>

namespace zelvo {

std::optional<QString> pickLogo(AppContext& context)
{
    // The copy runs here, on the window's thread, as the native command does: one image, chosen by the user a
    // moment ago; the form needs its stored path before it can go on.
    return pick_logo_image(context.dialogs());
}

LogoField::LogoField(AppContext& context, QWidget* parent)
    : QWidget(parent)
    , m_context(context)
{
    setObjectName(QStringLiteral("logoField"));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    m_avatar = new RecordAvatar(AvatarSize::Large, this);
    m_avatar->setObjectName(QStringLiteral("logoAvatar"));
    m_avatar->setEditable(true);
    row->addWidget(m_avatar);
    row->addStretch(1);
    connect(m_avatar, &RecordAvatar::uploadRequested, this, &LogoField::upload);
    connect(m_avatar, &RecordAvatar::removeRequested, this, &LogoField::remove);
}

void LogoField::open(const QString& stored)
{
    m_draft.open(stored);
    m_avatar->setLogoPath(stored);
}

void LogoField::setName(const QString& name)
{
    // A blank name shows "?" on the avatar; any other name is kept untrimmed.
    m_name = name.trimmed().isEmpty() ? QStringLiteral("?") : name;
    m_avatar->setName(m_name);
}

void LogoField::setColor(const QString& color)
{
    m_color = color;
    // The colour is applied by passing the whole record, using the last name and the draft's
    // current image, and editable is set again afterwards.
    m_avatar->setRecord(m_name, m_color, m_draft.path());
    m_avatar->setEditable(true);
}

void LogoField::cancel()
{
    m_draft.cancel();
    // After cancel the avatar shows the record's own image again.
    m_avatar->setLogoPath(m_draft.path());
}

void LogoField::upload()
{
    std::optional<QString> imported;
    try {
        // Unlike uploadLogoNow, an error here is only signalled; the form connects it to its error
        // display.
        imported = pickLogo(m_context);
    } catch (...) {
        const QString message = describeError(std::current_exception());
        qCWarning(lcFiles) << "logo image could not be imported:" << message;
        Q_EMIT failed(message);
        return;
    }
    // A cancelled file dialog changes nothing.
    if (!imported)
        return;
    // replace deletes a previously imported image that is being superseded, but never the record's
    // stored one.
    m_draft.replace(*imported);
    m_avatar->setLogoPath(m_draft.path());
}

void LogoField::remove()
{
    m_draft.remove();
    m_avatar->setLogoPath(QString());
}

} // namespace zelvo
