/*
 * Implements ScreenRateSet's two-step load and the wording of missing rates. request() bumps a
 * generation counter and starts two loads; each continuation runs in this object's context and
 * drops its result when a newer request has started. The stored read is also dropped once the
 * fetched answer is final, so a late stored read never replaces the service's rates.
 */
#include "ScreenRateSet.h"

#include "finance/RateLoader.h"
#include "storage/Logging.h"

namespace zelvo {

ScreenRateSet::ScreenRateSet(RateLoader& loader, QObject* parent)
    : QObject(parent)
    , m_loader(loader)
{}

void ScreenRateSet::request(const QString& target, const QStringList& sources)
{
    if (m_requested && target == m_target && sources == m_sources)
        return;
    m_requested = true;
    m_target = target;
    m_sources = sources;
    // The old set is dropped at once, so nothing from the previous target is shown while the new
    // loads run.
    m_set.reset();
    m_final = false;
    const quint64 generation = ++m_generation;
    Q_EMIT changed();

    // Stored rates first: they are what the screen shows while the service is asked.
    m_loader.loadStoredRateSet(target, sources).then(this, [this, generation](QFuture<RateSet> stored) {
        if (generation != m_generation || m_final)
            return;
        try {
            m_set = stored.result();
        } catch (...) {
            qCWarning(lcRates) << "stored rates could not be read for" << m_target;
            m_set = RateSet{{}, false, m_sources};
        }
        Q_EMIT changed();
    });
    m_loader.loadRateSet(target, sources).then(this, [this, generation](QFuture<RateSet> fetched) {
        if (generation != m_generation)
            return;
        try {
            m_set = fetched.result();
        } catch (...) {
            m_set = RateSet{{}, false, m_sources};
        }
        m_final = true;
        if (!m_set->missing.isEmpty())
            qCInfo(lcRates) << "no rate into" << m_target << "for" << m_set->missing;
        Q_EMIT changed();
    });
}

QString missingRateText(const QStringList& missing, const QString& target)
{
    QStringList pairs;
    for (const QString& source : missing)
        pairs.append(source + QStringLiteral(" → ") + target);
    return QObject::tr("No exchange rate for %1; counted at 1:1.").arg(pairs.join(QStringLiteral(", ")));
}

// Keeps the order of missing and drops repeats: missing {GBP, EUR, GBP} with used {GBP} gives
// {GBP}.
QStringList missingAmong(const QStringList& missing, const QStringList& used)
{
    QStringList result;
    for (const QString& code : missing) {
        if (used.contains(code) && !result.contains(code))
            result.append(code);
    }
    return result;
}

} // namespace zelvo
