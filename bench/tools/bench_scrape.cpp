// Reading a saved page without any author marker, 1, 4 and 50 MB, in each layout that looks for
// an author after every quote: the time grows with the page, not with the page times its quotes.

#include "tools/scrape/page_formats.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

using tools::scrape::Format;

std::string pageWithoutAuthors(Format format, std::size_t bytes) {
    const char* open = format == Format::C   ? R"(<span class="title">)"
                       : format == Format::E ? R"(<span class="italiano">)"
                                             : R"(<p class="frase">)";
    const char* close = format == Format::C || format == Format::E ? "</span>\n" : "</p>\n";
    std::string page = "<html><body>\n";
    page.reserve(bytes + 128);
    for (int i = 0; page.size() < bytes; ++i)
        page.append(open).append("Frase numero ").append(std::to_string(i)).append(" senza autore.").append(close);
    return page + "</body></html>\n";
}

void BM_ReadPageWithoutAuthors(benchmark::State& state) {
    const auto format = static_cast<Format>(state.range(0));
    const auto page = pageWithoutAuthors(format, static_cast<std::size_t>(state.range(1)) << 20);
    std::size_t quotes = 0;
    for (auto _ : state) {
        quotes = 0;
        tools::scrape::readPageQuotes(format, 2, page, [&](tools::scrape::PageQuote&& q) {
            benchmark::DoNotOptimize(q.phrase.data());
            ++quotes;
            return true;
        });
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * page.size()));
    state.counters["quotes"] = static_cast<double>(quotes);
}
BENCHMARK(BM_ReadPageWithoutAuthors)
    ->ArgsProduct({{static_cast<int>(Format::A), static_cast<int>(Format::B), static_cast<int>(Format::C),
                    static_cast<int>(Format::E)},
                   {1, 4, 50}})
    ->ArgNames({"format", "MB"})
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
