#pragma once

#include <QList>
#include <QString>
#include <QTextStream>

#include <functional>
#include <optional>

namespace zelvo::bench {

// What a benchmark is held to, as a ratio to its baseline in the same run or as a plain time.
struct Goal {
    enum class Kind {
        None,
        AtMostRatio,      // ours / baseline <= limit
        AtMostMs,         // ours <= limit milliseconds
        FasterByMoreThan, // baseline / ours > limit (the baseline is the slow form)
    };
    Kind kind = Kind::None;
    double limit = 0;

    static Goal none() { return {}; }
    static Goal atMostRatio(double limit) { return {Kind::AtMostRatio, limit}; }
    static Goal atMostMs(double limit) { return {Kind::AtMostMs, limit}; }
    static Goal fasterByMoreThan(double limit) { return {Kind::FasterByMoreThan, limit}; }

    QString text() const;
    bool met(double oursMs, std::optional<double> baselineMs) const;
};

// One line of the report.
struct Result {
    QString name;
    double oursMs = 0;
    std::optional<double> baselineMs;
    Goal goal;
    // False when the baseline did not produce the same result as ours: the comparison then means nothing.
    bool sameResult = true;

    std::optional<double> ratio() const;
    // "pass", "FAIL", "—" without a goal, "MISMATCH" when the results differ.
    QString verdict() const;
};

// How often a body runs: untimed warm-ups first, then timed runs whose median is reported.
struct Runs {
    int warmups = 1;
    int timed = 5;
};

// The median wall-clock time of the timed runs, in milliseconds. `prepare` runs before every run, warm-ups
// included, and is not timed (it puts the database back as it was after a run that writes).
double medianMs(const Runs& runs, const std::function<void()>& body, const std::function<void()>& prepare = {});

struct PairMs {
    double ours = 0;
    double baseline = 0;
};

// The medians of ours and of its baseline, run in turn (ours, baseline, ours, baseline, ...), so that a change in the
// load of a shared machine during the measurement touches both alike. `prepare` runs before every run.
PairMs medianPair(const Runs& runs, const std::function<void()>& ours, const std::function<void()>& baseline,
                  const std::function<void()>& prepare = {});

class Report {
public:
    void section(const QString& title);
    void add(const Result& result);

    bool allGoalsMet() const;

    // The table as fixed-width text, one line per result as it is added.
    void printLine(QTextStream& out, const Result& result) const;
    void printHeader(QTextStream& out) const;
    // The table as Markdown, with the section titles as rows of their own.
    QString markdownTable() const;

private:
    struct Entry {
        QString section;
        Result result;
    };
    QString m_section;
    QList<Entry> m_entries;
};

QString formatMs(double ms);

} // namespace zelvo::bench
