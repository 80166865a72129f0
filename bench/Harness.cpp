/*
 * Times benchmark bodies and turns the timings into a report. medianMs and medianPair run untimed
 * warm-ups, then timed runs, each after an untimed prepare, and return medians. Goal and Result
 * turn a measured time, an optional baseline and the agreement flag into a verdict. Report keeps
 * each Result under the section title that was current when it was added, so section must be
 * called before the adds it should head. It prints results as fixed-width lines or as one Markdown
 * table.
 */
#include "Harness.h"

#include <QElapsedTimer>

#include <algorithm>
#include <vector>

namespace zelvo::bench {

// Keeps about three significant figures: 152.34 gives "152", 15.234 gives "15.2" and 1.234 gives
// "1.23".
QString formatMs(double ms)
{
    if (ms >= 100)
        return QString::number(ms, 'f', 0);
    if (ms >= 10)
        return QString::number(ms, 'f', 1);
    return QString::number(ms, 'f', 2);
}

// The limit uses the default number formatting, so 1.2 shows as "≤ 1.2×" and 200 as "≤ 200 ms".
QString Goal::text() const
{
    switch (kind) {
    case Kind::None:
        return QStringLiteral("—");
    case Kind::AtMostRatio:
        return QStringLiteral("≤ %1×").arg(limit);
    case Kind::AtMostMs:
        return QStringLiteral("≤ %1 ms").arg(limit);
    case Kind::FasterByMoreThan:
        return QStringLiteral("> %1× faster").arg(limit);
    }
    // Reached only for a kind value outside the enumerators.
    return {};
}

bool Goal::met(double oursMs, std::optional<double> baselineMs) const
{
    switch (kind) {
    case Kind::None:
        return true;
    // A ratio goal fails without a baseline. With limit 1.2 and a baseline of 10 ms, ours passes
    // up to 12 ms inclusive.
    case Kind::AtMostRatio:
        return baselineMs && oursMs <= limit * *baselineMs;
    case Kind::AtMostMs:
        return oursMs <= limit;
    // Strictly greater: with limit 3 and ours at 2 ms, a baseline of 6 ms fails and 6.1 ms passes.
    case Kind::FasterByMoreThan:
        return baselineMs && *baselineMs > limit * oursMs;
    }
    return false;
}

std::optional<double> Result::ratio() const
{
    // No ratio without a baseline or with a baseline of zero or less, which avoids dividing by
    // zero. Ours at 12 over a baseline of 10 gives 1.2.
    if (!baselineMs || *baselineMs <= 0)
        return std::nullopt;
    return oursMs / *baselineMs;
}

QString Result::verdict() const
{
    // A mismatch is checked first, so it hides the goal's outcome.
    if (!sameResult)
        return QStringLiteral("MISMATCH");
    if (goal.kind == Goal::Kind::None)
        return QStringLiteral("—");
    return goal.met(oursMs, baselineMs) ? QStringLiteral("pass") : QStringLiteral("FAIL");
}

namespace {

// The true median: the middle value for an odd count, and the mean of the two middle ones for an
// even count, so {1, 2, 3, 4} gives 2.5.
double median(std::vector<double> times)
{
    std::sort(times.begin(), times.end());
    const std::size_t middle = times.size() / 2;
    return times.size() % 2 ? times[middle] : (times[middle - 1] + times[middle]) / 2;
}

double timedMs(const std::function<void()>& body, const std::function<void()>& prepare)
{
    // prepare runs before the timer starts, so its cost is never counted.
    if (prepare)
        prepare();
    QElapsedTimer timer;
    timer.start();
    body();
    return timer.nsecsElapsed() / 1e6;
}

} // namespace

double medianMs(const Runs& runs, const std::function<void()>& body, const std::function<void()>& prepare)
{
    // Warm-up timings are thrown away.
    for (int i = 0; i < runs.warmups; ++i)
        timedMs(body, prepare);
    std::vector<double> times;
    for (int i = 0; i < runs.timed; ++i)
        times.push_back(timedMs(body, prepare));
    return median(std::move(times));
}

PairMs medianPair(const Runs& runs, const std::function<void()>& ours, const std::function<void()>& baseline,
                  const std::function<void()>& prepare)
{
    for (int i = 0; i < runs.warmups; ++i) {
        timedMs(ours, prepare);
        timedMs(baseline, prepare);
    }
    std::vector<double> oursTimes;
    std::vector<double> baselineTimes;
    for (int i = 0; i < runs.timed; ++i) {
        oursTimes.push_back(timedMs(ours, prepare));
        baselineTimes.push_back(timedMs(baseline, prepare));
    }
    return {median(std::move(oursTimes)), median(std::move(baselineTimes))};
}

void Report::section(const QString& title) { m_section = title; }

// The section title is copied at add time, so a later section call does not relabel earlier
// entries.
void Report::add(const Result& result) { m_entries.append({m_section, result}); }

bool Report::allGoalsMet() const
{
    // Every entry must agree and meet its goal. Goals of kind None always count as met, and an
    // empty report gives true.
    return std::all_of(m_entries.begin(), m_entries.end(), [](const Entry& entry) {
        return entry.result.sameResult && entry.result.goal.met(entry.result.oursMs, entry.result.baselineMs);
    });
}

void Report::printHeader(QTextStream& out) const
{
    // Negative field widths left-align the name and goal, and positive ones right-align the
    // numbers. printLine uses the same widths, so its columns line up under these headings.
    out << QStringLiteral("%1 %2 %3 %4  %5 %6\n")
               .arg(QStringLiteral("benchmark"), -58)
               .arg(QStringLiteral("ours ms"), 9)
               .arg(QStringLiteral("base ms"), 9)
               .arg(QStringLiteral("ratio"), 7)
               .arg(QStringLiteral("goal"), -14)
               .arg(QStringLiteral("result"))
        << QString(108, u'-') << '\n'
        << Qt::flush;
}

void Report::printLine(QTextStream& out, const Result& result) const
{
    const std::optional<double> ratio = result.ratio();
    // Flushed after each line, so results appear as they are added rather than when the stream is
    // closed.
    out << QStringLiteral("%1 %2 %3 %4  %5 %6\n")
               .arg(result.name, -58)
               .arg(formatMs(result.oursMs), 9)
               .arg(result.baselineMs ? formatMs(*result.baselineMs) : QStringLiteral("—"), 9)
               .arg(ratio ? QString::number(*ratio, 'f', 2) : QStringLiteral("—"), 7)
               .arg(result.goal.text(), -14)
               .arg(result.verdict())
        << Qt::flush;
}

QString Report::markdownTable() const
{
    // The --: separators right-align the three numeric columns.
    QString text = QStringLiteral("| benchmark | ours (ms) | baseline (ms) | ratio | goal | result |\n"
                                  "|---|--:|--:|--:|---|---|\n");
    QString section;
    for (const Entry& entry : m_entries) {
        // A bold section row is written whenever the section differs from the previous entry's.
        // Since the title starts empty, entries added before any section call get no heading row.
        if (entry.section != section) {
            section = entry.section;
            text += QStringLiteral("| **%1** | | | | | |\n").arg(section);
        }
        const Result& result = entry.result;
        const std::optional<double> ratio = result.ratio();
        // All six values are substituted in one pass, so a % sequence inside a name or goal text
        // is not taken as a further placeholder.
        text += QStringLiteral("| %1 | %2 | %3 | %4 | %5 | %6 |\n")
                    .arg(result.name, formatMs(result.oursMs),
                         result.baselineMs ? formatMs(*result.baselineMs) : QStringLiteral("—"),
                         ratio ? QString::number(*ratio, 'f', 2) : QStringLiteral("—"), result.goal.text(),
                         result.verdict());
    }
    return text;
}

} // namespace zelvo::bench
