/*
 * Saves a company or product logo change straight to the database, then tidies the image files
 * according to the outcome. Both entry points go through saveNow: uploadLogoNow first imports a
 * chosen image, while removeLogoNow saves an empty path. The caller's SaveLogo performs the write
 * and returns the previous path, which decides which file goes after a success.
 */
#include "DetailLogo.h"

#include "LogoField.h"
#include "records/Assets.h"
#include "storage/Error.h"
#include "storage/Logging.h"
#include "ui/context/AppContext.h"
#include "ui/context/Reads.h"
#include "ui/feedback/WriteFeedback.h"
#include "ui/widgets/MessageBoxes.h"

#include <QPointer>

namespace zelvo {

namespace {

void saveNow(AppContext& context, QWidget* parent, Write write, const QString& id, const QString& next, SaveLogo save)
{
    // The page may be gone by the time the write finishes; the guard then holds null instead of
    // dangling.
    QPointer<QWidget> guard(parent);
    // The queries live as long as the run, so the file clean-up happens even if the page is left meanwhile.
    whenWritten(
        runWrite(context, write, id, [id, next, save](Connection& c) { return save(c, id, next); }), &context.queries(),
        [next](const QString& previous) {
            // After a success the old file is deleted, unless there was none or it is the path
            // just saved.
            if (!previous.isEmpty() && previous != next)
                discard_logo_file(previous);
        },
        [guard, next](const QString& message) {
            // After a failure only the new import is deleted; a removal (empty next) deletes
            // nothing.
            if (!next.isEmpty())
                discard_logo_file(next);
            MessageBoxes::alert(guard, message);
        });
}

} // namespace

void uploadLogoNow(AppContext& context, QWidget* parent, Write write, const QString& id, SaveLogo save)
{
    std::optional<QString> imported;
    try {
        // An import error is reported and nothing is saved; a cancelled dialog yields no value and
        // saves nothing either.
        imported = pickLogo(context);
    } catch (...) {
        const QString message = describeError(std::current_exception());
        qCWarning(lcFiles) << "logo image could not be imported:" << message;
        MessageBoxes::alert(parent, message);
        return;
    }
    if (imported)
        saveNow(context, parent, write, id, *imported, std::move(save));
}

void removeLogoNow(AppContext& context, QWidget* parent, Write write, const QString& id, SaveLogo save)
{
    saveNow(context, parent, write, id, QString(), std::move(save));
}

} // namespace zelvo
