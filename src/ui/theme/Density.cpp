/*
 * Keeps the current layout density in a process-wide atomic and hands out a fixed set of sizes for
 * it. Reads go through metrics(), which picks one of two constant tables, and pageMargins() builds
 * a screen's margins from that table. key() and fromKey() convert between the enum and the stored
 * preference text.
 */
#include "Density.h"

#include <atomic>

namespace zelvo::density {

namespace {

std::atomic<Density> shown{Density::Comfortable};

// The values follow the field order of DensityMetrics, so comfortable pages get margins of 32 left
// and right and 28 top and bottom.
constexpr DensityMetrics comfortable{58, 56, 4, 8, 14, 32, 28};
constexpr DensityMetrics compact{46, 44, 2, 4, 8, 24, 20};

} // namespace

Density current() { return shown.load(); }

void setCurrent(Density density) { shown.store(density); }

// The tables are constants with static storage, so the returned reference stays valid after the
// density changes.
const DensityMetrics& metricsFor(Density density) { return density == Density::Compact ? compact : comfortable; }

const DensityMetrics& metrics() { return metricsFor(current()); }

QMargins pageMargins()
{
    const DensityMetrics& m = metrics();
    return {m.pageMarginX, m.pageMarginY, m.pageMarginX, m.pageMarginY};
}

QString key(Density density)
{
    return density == Density::Compact ? QStringLiteral("compact") : QStringLiteral("comfortable");
}

// Any value other than exactly "compact", the empty text included, reads as Comfortable.
Density fromKey(const QString& key) { return key == u"compact" ? Density::Compact : Density::Comfortable; }

} // namespace zelvo::density
