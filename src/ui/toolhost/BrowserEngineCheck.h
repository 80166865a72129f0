#pragma once

#include <QByteArray>
#include <QString>

namespace zelvo {

// Why the browser engine of the tool views cannot start in this process, or an empty text when it can.
// Chromium's sandbox never starts for the root user, and the engine then ends the whole process; only an explicit
// opt-out (the engine's own --no-sandbox flag, or QTWEBENGINE_DISABLE_SANDBOX) makes it start without one. The
// program never turns the sandbox off itself, so a root user is told why tools cannot run instead.
QString browser_engine_start_problem(bool runningAsRoot, const QByteArray& chromiumFlags,
                                     const QByteArray& disableSandbox);

// The same for this process and its environment.
QString browser_engine_start_problem();

} // namespace zelvo
