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
//
// SaveLogo writes the new path (empty for none) and returns the path the record held until then, read in the same
// step, so two quick changes never delete the wrong file.
using SaveLogo = std::function<QString(Connection&, const QString& id, const QString& logoPath)>;

void uploadLogoNow(AppContext& context, QWidget* parent, Write write, const QString& id, SaveLogo save);
void removeLogoNow(AppContext& context, QWidget* parent, Write write, const QString& id, SaveLogo save);

} // namespace zelvo
