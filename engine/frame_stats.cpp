/*
 * Turns raw frame durations into median, 95th percentile and maximum, and prints them beside
 * memory figures. addRender files a render time under the whole run, then under the changed frames
 * and the label where they apply. Nothing is sorted or summarised until it is asked for, and
 * percentiles() then works on its own copy.
 */
#include "engine/frame_stats.h"

#include <fmt/format.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>

namespace engine {
namespace {
// Taken while the program's statics are made, before main: the start the first frame is timed from.
const std::chrono::steady_clock::time_point processStart = std::chrono::steady_clock::now();
}  // namespace

double msSinceProcessStart() {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - processStart).count();
}

// Taken by value because the samples get sorted here. No samples give zeros with count 0.
Percentiles percentiles(std::vector<double> samples) {
    Percentiles p;
    p.count = samples.size();
    if (samples.empty()) return p;
    std::sort(samples.begin(), samples.end());
    // Nearest rank, so the result is a sample that was really measured: with 10 samples, 0.95
    // gives ceil(9.5) - 1 = index 9.
    const auto at = [&](double q) {
        const auto i = static_cast<std::size_t>(std::ceil(q * static_cast<double>(samples.size()))) - 1;
        return samples[std::min(i, samples.size() - 1)];
    };
    const std::size_t n = samples.size();
    // An even count has no middle sample: four samples average indexes 1 and 2.
    p.median = n % 2 ? samples[n / 2] : (samples[n / 2 - 1] + samples[n / 2]) / 2;
    p.p95 = at(0.95);
    p.max = samples.back();
    return p;
}

long peakResidentKiB() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    // Linux reports this field in KiB already.
    return usage.ru_maxrss;
}

long residentKiB() {
    std::FILE* f = std::fopen("/proc/self/statm", "r");
    if (!f) return 0;
    long size = 0, resident = 0;
    // Both numbers count pages; only the second, the resident set, is used.
    const int read = std::fscanf(f, "%ld %ld", &size, &resident);
    std::fclose(f);
    if (read != 2) return 0;
    // Pages to KiB: with 4096-byte pages the factor is 4.
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

void FrameStats::addRender(double ms, bool changed, const std::string& label) {
    // An empty m_render marks the first frame, so this test has to come before the push.
    if (m_render.empty()) m_firstFrameMs = msSinceProcessStart();
    m_render.push_back(ms);
    if (changed) m_changed.push_back(ms);
    if (label.empty()) return;
    auto [it, fresh] = m_labels.try_emplace(label);
    // The map sorts labels by name; m_order keeps their first appearance, once each, for the
    // report.
    if (fresh) m_order.push_back(label);
    PerLabel& l = it->second;
    ++l.frames;
    if (changed) l.changed.push_back(ms);
    l.peakKiB = std::max(l.peakKiB, residentKiB());
}

Percentiles FrameStats::scene(const std::string& label) const {
    const auto it = m_labels.find(label);
    return it == m_labels.end() ? Percentiles{} : percentiles(it->second.changed);
}

std::string FrameStats::report() const {
    const auto line = [](const std::string& what, const Percentiles& p) {
        return fmt::format("{:<15} frames {:>6}  median {:7.3f} ms  p95 {:7.3f} ms  max {:7.3f} ms\n", what, p.count,
                           p.median, p.p95, p.max);
    };
    // m_firstFrameMs starts at -1, so this line is left out when nothing was rendered.
    std::string out = m_firstFrameMs >= 0 ? fmt::format("first frame {:.1f} ms after the start\n", m_firstFrameMs) : "";
    out += line("update", update()) + line("render all", render()) + line("render changed", changedRender());
    for (const std::string& label : m_order) {
        const PerLabel& l = m_labels.at(label);
        const Percentiles p = percentiles(l.changed);
        out += fmt::format("{:<5} {:<24} frames {:>6} changed {:>6}  p50 {:7.3f} ms  p95 {:7.3f} ms  max {:7.3f} ms  "
                           "peak RSS {:.1f} MiB\n",
                           label.find('>') == std::string::npos ? "scene" : "fade", label, l.frames, p.count, p.median,
                           p.p95, p.max, l.peakKiB / 1024.0);
    }
    return out + fmt::format("peak resident memory {:.1f} MiB\nresident memory at the end {:.1f} MiB\n",
                             peakResidentKiB() / 1024.0, residentKiB() / 1024.0);
}

}  // namespace engine
