#pragma once

#include "finance/Rates.h"

#include <QObject>
#include <QString>
#include <QStringList>

#include <optional>

namespace zelvo {

class RateLoader;

// The rate set a finance screen converts with. Asked for a target and its sources, it first takes the stored rates
// (one short read, so a screen never waits for the network to show its figures), then the service's answer, which
// replaces them when it arrives; changed() follows each step. Until the stored rates are in, there is no set at
// all, and figures that depend on it show "—" rather than a wrong number. A source that got neither rate is
// listed in missing(): the core counts it at 1, the screen marks every figure that used it.
class ScreenRateSet : public QObject {
    Q_OBJECT

public:
    explicit ScreenRateSet(RateLoader& loader, QObject* parent = nullptr);

    // Starts over for another target or other sources; the same request again changes nothing.
    void request(const QString& target, const QStringList& sources);

    // None until the stored rates have arrived.
    const std::optional<RateSet>& set() const { return m_set; }
    bool hasSet() const { return m_set.has_value(); }
    // The service's answer has arrived too: nothing more will change.
    bool isFinal() const { return m_final; }
    const QString& target() const { return m_target; }
    // The rates so far (empty without a set).
    RateMap rates() const { return m_set ? m_set->rates : RateMap(); }
    // The sources without any rate once the service has answered (before that, none is reported missing).
    QStringList missing() const { return m_final && m_set ? m_set->missing : QStringList(); }

Q_SIGNALS:
    void changed();

private:
    RateLoader& m_loader;
    QString m_target;
    QStringList m_sources;
    bool m_requested = false;
    quint64 m_generation = 0;
    std::optional<RateSet> m_set;
    bool m_final = false;
};

// The one wording of a figure counted with missing rates, as a tooltip, a warning line and on paper: "No exchange
// rate for GBP → USD; counted at 1:1."
QString missingRateText(const QStringList& missing, const QString& target);
// Of the missing sources, those among `used`.
QStringList missingAmong(const QStringList& missing, const QStringList& used);

} // namespace zelvo
