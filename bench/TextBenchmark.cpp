#include "TextBenchmark.h"

#include "FileEncoding.h"
#include "HtmlText.h"
#include "TerminalText.h"

#include <benchmark/benchmark.h>

#include <string>

namespace tolvane::bench {

namespace {

constexpr std::size_t megabyte = std::size_t{1} << 20;

// Lines as players' files have them: ASCII settings, comments in Russian and German (UTF-8), a
// name with a right-to-left override, until it holds a megabyte. `latin1` adds a comment saved
// as ANSI (bytes that are no UTF-8), which the escapers show byte by byte.
std::string megabyteOfLines(bool latin1) {
    std::string file;
    while (file.size() < megabyte) {
        file += "Enabled=1\r\nHintDuration=5\r\n; \xD0\x92\xD0\xB5\xD1\x82\xD0\xB5\xD1\x80 "
                "\xD0\xBA \xD1\x86\xD0\xB5\xD0\xBB\xD0\xB8\r\n; St\xC3\xA4rke des Windes\r\n"
                "Hint\xE2\x80\xAEWindSpeed=70\r\n";
        if (latin1) {
            file += "; f\xFCr die St\xE4rke\r\n";
        }
    }
    return file;
}

template <typename Show>
void showMegabyte(benchmark::State& state, Show show) {
    const std::string file = megabyteOfLines(state.range(0) != 0);
    for (auto _ : state) {
        benchmark::DoNotOptimize(show(file));
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(file.size()));
}

void terminalMegabyte(benchmark::State& state) {
    showMegabyte(state, [](const std::string& file) { return text::terminalText(file); });
}

void pageMegabyte(benchmark::State& state) {
    showMegabyte(state, [](const std::string& file) { return text::htmlText(file); });
}

void encodingOfMegabyte(benchmark::State& state) {
    showMegabyte(state, [](const std::string& file) { return check::encodingOf(file).kind; });
}

} // namespace

void registerTextBenchmarks() {
    // Argument 0: UTF-8 throughout; 1: with a line saved as ANSI.
    benchmark::RegisterBenchmark("text/terminal-1MB", terminalMegabyte)
        ->Arg(0)
        ->Arg(1)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("text/page-1MB", pageMegabyte)
        ->Arg(0)
        ->Arg(1)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("text/encoding-1MB", encodingOfMegabyte)
        ->Arg(0)
        ->Arg(1)
        ->Unit(benchmark::kMillisecond);
}

} // namespace tolvane::bench
