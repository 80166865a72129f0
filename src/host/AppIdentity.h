/*
 * Build-time identity of the application: the product name, the identifier that dataDir uses for
 * the data folder's name, and the initial and minimum window sizes.
 */
#pragma once

#include <QSize>
#include <QString>

namespace zelvo::app {

// Fixed at build time.
inline QString productName() { return QStringLiteral("Zelvo Management Software"); }
inline QString identifier() { return QStringLiteral("com.zelvo.marketing"); }
QString version();

inline constexpr QSize initialWindowSize{1360, 860};
inline constexpr QSize minimumWindowSize{960, 600};

} // namespace zelvo::app
