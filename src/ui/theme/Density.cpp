#include "Density.h"

#include <atomic>

namespace zelvo::density {

namespace {

std::atomic<Density> shown{Density::Comfortable};

constexpr DensityMetrics comfortable{58, 56, 4, 8, 14, 24};
constexpr DensityMetrics compact{46, 44, 2, 4, 8, 16};

} // namespace

Density current() { return shown.load(); }

void setCurrent(Density density) { shown.store(density); }

const DensityMetrics& metricsFor(Density density) { return density == Density::Compact ? compact : comfortable; }

const DensityMetrics& metrics() { return metricsFor(current()); }

QString key(Density density)
{
    return density == Density::Compact ? QStringLiteral("compact") : QStringLiteral("comfortable");
}

Density fromKey(const QString& key) { return key == u"compact" ? Density::Compact : Density::Comfortable; }

} // namespace zelvo::density
