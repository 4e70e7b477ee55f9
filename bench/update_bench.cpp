// A first update of 2,000 files and 500 MB over loopback, against curl and sha256sum doing the same work.

#include "launcher/system_backend.h"
#include "os/text.h"
#include "support/programs.h"
#include "support/web.h"

#include <benchmark/benchmark.h>

#include <sys/resource.h>

namespace vantorel {
namespace {

using launcher::core::update_result;

constexpr int folderCount = 20, filesPerFolder = 100;

/// Sizes run evenly up to half a megabyte.
const test::RunningSite& site() {
    static test::RunningSite running;
    [[maybe_unused]] static const bool filled = [] {
        for (int folder = 0; folder < folderCount; ++folder)
            for (int file = 0; file < filesPerFolder; ++file)
                test::putFile(running.folder / format("%d/%d", folder, file),
                              std::string(size_t(file) * 5000 + 2500, char('a' + folder)));
        running.service.publish();
        return true;
    }();
    return running;
}

/// Times `fill` on an empty game folder.
void timeFilling(benchmark::State& state, const std::function<bool(const test::TemporaryFolder&)>& fill) {
    site();
    const test::TemporaryFolder game;
    for ([[maybe_unused]] auto once : state)
        if (!fill(game))
            state.SkipWithError("the folder was not filled");
}

update_result update(const test::TemporaryFolder& game) {
    launcher::system_backend backend;
    return site().updater_for(game).run(backend);
}

void firstUpdate(benchmark::State& state) {
    timeFilling(state, [](const auto& game) { return update(game) == update_result::files_installed; });
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    state.counters["peak_MB_with_server"] = double(usage.ru_maxrss) / 1024;
}

void curlAndSha256sum(benchmark::State& state) {
    timeFilling(state, [](const auto& game) {
        const char* script = "cd \"$1\" && curl --silent --fail --noproxy '*' --parallel --parallel-max 8 "
                             "--create-dirs -o '#1/#2' \"$2\" && sha256sum */*";
        const std::string files = site().service.site() + format("/launcher/files/[0-%d]/[0-%d]",
                                                                 folderCount - 1, filesPerFolder - 1);
        test::Program tools({"sh", "-c", script, "sh", game.path(), files});
        return test::eventually([&] { return tools.exitCode().has_value(); }, 600) && tools.exitCode() == 0;
    });
}

void secondStart(benchmark::State& state) {
    const test::TemporaryFolder game;
    update(game);
    for ([[maybe_unused]] auto run : state)
        if (update(game) != update_result::nothing_installed)
            state.SkipWithError("something was installed");
}

BENCHMARK(firstUpdate)
    ->Name("first_update/ours")
    ->Iterations(1)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(curlAndSha256sum)
    ->Name("first_update/baseline")
    ->Iterations(1)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(secondStart)->Name("second_start")->Iterations(10)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace vantorel
