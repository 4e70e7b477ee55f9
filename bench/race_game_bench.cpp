// A race against seven bots in the real game, in a window of a screen of its own, paced at its 60 frames a
// second: the game times its frames from GO to the results and logs the figures, which this reads back.

#include "client/state/app.h"
#include "os/text.h"
#include "support/desktop.h"
#include "support/player.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace vantorel::test {
namespace {

/// The later tracks are open only in the channels of the higher grades.
constexpr int veteran = 20'000;
constexpr int topChannel = channelCount - 2;
constexpr int longestRace = 300;

struct LoggedRace {
    int frames = 0;
    double seconds = 0, medianMs = 0, p95Ms = 0, p99Ms = 0, worstMs = 0;
    int firstUses = 0;
};

/// The last race that the game's log has the figures of.
std::optional<LoggedRace> lastLoggedRace(const std::string& log) {
    std::optional<LoggedRace> race;
    for (std::string_view line : split(log, '\n')) {
        const size_t at = line.find("race: ");
        if (at == line.npos)
            continue;
        const std::string text(line.substr(at));
        LoggedRace figures;
        if (std::sscanf(
                text.c_str(),
                "race: %d frames in %lf s from GO to the results: median %lf ms, 95th percentile %lf, "
                "99th %lf, worst %lf",
                &figures.frames, &figures.seconds, &figures.medianMs, &figures.p95Ms, &figures.p99Ms,
                &figures.worstMs) == 6)
            race = figures;
        else if (race && std::sscanf(text.c_str(), "race: %d frames used something for the first time",
                                     &race->firstUses) == 1)
            continue;
    }
    return race;
}

void raceInTheGame(benchmark::State& state) {
    const auto track = static_cast<int32_t>(state.range(0));
    std::optional<LoggedRace> race;
    for (auto _ : state) {
        const Desktop desktop(true, "1024x768x24");
        std::vector<std::string> environment = desktop.environment();
        environment.emplace_back("VANTOREL_RACE_FRAMES=1");
        const RunningServers servers({}, veteran);
        RunningGame game({.account = "Ada", .servers = servers.ports, .environment = environment});
        for (const auto& step : std::initializer_list<std::function<Outcome()>>{
                 [&] { return enterChannel(game, topChannel); },
                 [&] { return createRoom(game, "Bench"); },
                 [&] { return addBots(game); },
                 [&] { return chooseOneLap(game); },
                 [&] {
                     return clickUntil(game, ButtonId::MapChangeRight,
                                       [&] { return game.look(theApp)->mapIndex == track; });
                 },
                 [&] { return startRace(game); },
             })
            if (const Outcome done = step(); !done)
                return state.SkipWithError(done.message());
        {
            const Driver driver(game);
            if (const Outcome done = comesTrue(
                    game, [&] { return game.look(theApp)->resultsShown; }, longestRace);
                !done)
                return state.SkipWithError(done.message());
        }
        // The figures are logged as the frame after the results begins.
        if (const Outcome done = comesTrue(game, [&] { return lastLoggedRace(game.log()).has_value(); });
            !done)
            return state.SkipWithError("the game logged no race figures");
        race = lastLoggedRace(game.log());
        // VANTOREL_BENCH_SLOW=1 lists the race's slowest frames and first uses, as the game logged them, and
        // what its loading sent to the driver.
        if (std::getenv("VANTOREL_BENCH_SLOW"))
            for (std::string_view line : split(game.log(), '\n'))
                if (const size_t at = std::min(line.find("race: "), line.find("graphics: ")); at != line.npos)
                    std::fprintf(stderr, "track %d, %.*s\n", track + 1, static_cast<int>(line.size() - at),
                                 line.data() + at);
    }
    state.counters["frames"] = race->frames;
    state.counters["fps"] = race->frames / race->seconds;
    state.counters["median_ms"] = race->medianMs;
    state.counters["p95_ms"] = race->p95Ms;
    state.counters["p99_ms"] = race->p99Ms;
    state.counters["worst_ms"] = race->worstMs;
    state.counters["frames_with_first_uses"] = race->firstUses;
}

BENCHMARK(raceInTheGame)
    ->Name("race_in_the_game")
    ->ArgName("track")
    ->DenseRange(0, builtInMapCount - 1)
    ->Iterations(1)
    ->Unit(benchmark::kSecond);

}  // namespace
}  // namespace vantorel::test
