#pragma once

// Two ways of doing the same disk work, timed in turns so that both see the same state of the
// shared disk: each run after a "sync", one untimed run of each first (the first writes after a
// tree was made pay for the file system's work on the fresh tree), then rounds with the order
// swapped every round. Each run returns its time in ms; `clean` removes what a run wrote.

#include <QProcess>
#include <QVector>

#include <algorithm>
#include <cstdio>
#include <functional>

struct InTurns
{
    qint64 first = 0; // medians, ms
    qint64 second = 0;
};

inline qint64 medianOf(QVector<qint64> values)
{
    std::sort(values.begin(), values.end());
    return values.at(values.size() / 2);
}

inline InTurns timeInTurns(const std::function<qint64()> &first,
                           const std::function<qint64()> &second,
                           const std::function<void()> &clean, int rounds, const char *firstName,
                           const char *secondName)
{
    for (int warmUp = 0; warmUp < 2; ++warmUp) {
        QProcess::execute("sync", {});
        warmUp == 0 ? first() : second();
        clean();
    }
    QVector<qint64> firsts;
    QVector<qint64> seconds;
    for (int round = 0; round < rounds; ++round) {
        for (int which = 0; which < 2; ++which) {
            QProcess::execute("sync", {});
            const bool firstFirst = round % 2 == 0;
            if ((which == 0) == firstFirst)
                firsts << first();
            else
                seconds << second();
            clean();
        }
        fprintf(stderr, "round %d: %s %lld ms, %s %lld ms\n", round + 1, firstName,
                static_cast<long long>(firsts.last()), secondName,
                static_cast<long long>(seconds.last()));
    }
    return {medianOf(firsts), medianOf(seconds)};
}
