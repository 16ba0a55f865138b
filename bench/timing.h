#pragma once

#include <QElapsedTimer>
#include <algorithm>
#include <functional>
#include <vector>

// The timing helpers of the benchmarks: medians of runs, in milliseconds.
namespace benchtiming {

inline double middle(std::vector<double> times)
{
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

inline double msSince(const QElapsedTimer& timer)
{
    return double(timer.nsecsElapsed()) / 1e6;
}

// Median of the runs; `prepare` runs before each and is not timed.
inline double median(int runs, const std::function<void(int)>& body,
                     const std::function<void(int)>& prepare = {})
{
    std::vector<double> times;
    for (int i = 0; i < runs; ++i) {
        if (prepare)
            prepare(i);
        QElapsedTimer timer;
        timer.start();
        body(i);
        times.push_back(msSince(timer));
    }
    return middle(std::move(times));
}

} // namespace benchtiming
