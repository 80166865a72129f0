#pragma once

#include "ui/query/InvalidationGraph.h"

#include <QString>

#include <functional>

class QWidget;

namespace zelvo {

class AppContext;
class Connection;

// The editable avatar on a company or product page saves at once: "Upload image" imports a file and saves it as
// the record's logo, "Remove image" saves no logo. The previous file is deleted only after that save succeeded;
// when the save fails, the newly imported file is deleted again and a message box says why.
using SaveLogo = std::function<void(Connection&, const QString& id, const QString& logoPath)>;

void uploadLogoNow(AppContext& context, QWidget* parent, Write write, const QString& id, const QString& previous,
                   SaveLogo save);
void removeLogoNow(AppContext& context, QWidget* parent, Write write, const QString& id, const QString& previous,
                   SaveLogo save);

} // namespace zelvo
