#include "engine/frame_stats.h"

#include <fmt/format.h>
#include <sys/resource.h>

#include <algorithm>
#include <cmath>

namespace engine {

Percentiles percentiles(std::vector<double> samples) {
    Percentiles p;
    p.count = samples.size();
    if (samples.empty()) return p;
    std::sort(samples.begin(), samples.end());
    const auto at = [&](double q) {
        const auto i = static_cast<std::size_t>(std::ceil(q * static_cast<double>(samples.size()))) - 1;
        return samples[std::min(i, samples.size() - 1)];
    };
    const std::size_t n = samples.size();
    p.median = n % 2 ? samples[n / 2] : (samples[n / 2 - 1] + samples[n / 2]) / 2;
    p.p95 = at(0.95);
    p.max = samples.back();
    return p;
}

long peakResidentKiB() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

std::string FrameStats::report() const {
    const auto line = [](const char* what, const Percentiles& p) {
        return fmt::format("{:<7} frames {:>6}  median {:7.3f} ms  p95 {:7.3f} ms  max {:7.3f} ms\n", what, p.count,
                           p.median, p.p95, p.max);
    };
    return line("update", update()) + line("render", render()) +
           fmt::format("peak resident memory {:.1f} MiB\n", peakResidentKiB() / 1024.0);
}

}  // namespace engine
