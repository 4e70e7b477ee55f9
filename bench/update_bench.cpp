// A first update of 2,000 files and 500 MB over loopback, against curl and sha256sum doing the same work,
// and a second start on the files that the first left. "idle_window" counts what the launcher's window
// puts on the screen while nobody touches it after its update.

#include "launcher/launcher_window.h"
#include "launcher/system_backend.h"
#include "os/clock.h"
#include "os/text.h"
#include "support/programs.h"
#include "support/web.h"

#include <SDL3/SDL_video.h>
#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <atomic>
#include <thread>

namespace {
// Atomic, because the window's thread raises it while the watcher's thread reads it.
std::atomic<int> windowUpdates = 0;
}

// The link sends the window's calls here (bench/CMakeLists.txt).
extern "C" bool __real_SDL_UpdateWindowSurface(SDL_Window* window);
extern "C" bool __wrap_SDL_UpdateWindowSurface(SDL_Window* window) {
    ++windowUpdates;
    return __real_SDL_UpdateWindowSurface(window);
}

namespace vantorel {
namespace {

using launcher::core::update_result;

constexpr int folderCount = 20, filesPerFolder = 100;

/// Sizes run evenly up to half a megabyte.
const test::RunningSite& site() {
    // Filled and published once, on the first call; later calls get the same running site.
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
    // Builds the site before the clock starts; otherwise writing its 500 MB would be timed.
    site();
    // One folder serves all iterations, so only the first finds it empty.
    const test::TemporaryFolder game;
    for ([[maybe_unused]] auto once : state)
        if (!fill(game))
            state.SkipWithError("the folder was not filled");
}

/// The real back end, counting the files that it fetches and hashes.
class CountingBackend : public test::PlatformBackend {
public:
    launcher::http_response http_get(const std::string& url, launcher::core::body_limit limit,
                                     const os::HttpProgress& progress) override {
        // Adds one for a file's address and nothing for other requests. It counts before the
        // fetch, so a failed one is in the figure too.
        fetched += url.find("/files/") != std::string::npos;
        return PlatformBackend::http_get(url, limit, progress);
    }
    std::optional<os::Sha256Digest> sha256_file(const std::string& path) override {
        ++hashed;
        return PlatformBackend::sha256_file(path);
    }

    std::atomic<int> fetched = 0;
    std::atomic<int> hashed = 0;
};

// A caller that does not want the counts leaves the back end out and gets a fresh one, which is
// gone after the call.
update_result update(const test::TemporaryFolder& game, CountingBackend&& backend = {}) {
    return site().updater_for(game).run(backend);
}

void firstUpdate(benchmark::State& state) {
    timeFilling(state, [](const auto& game) { return update(game) == update_result::files_installed; });
    // On Linux `ru_maxrss` is in kilobytes, and it is the highest that the whole process has
    // reached since it began, not just in this update.
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    state.counters["peak_MB_with_server"] = double(usage.ru_maxrss) / 1024;
}

void curlAndSha256sum(benchmark::State& state) {
    timeFilling(state, [](const auto& game) {
        // The shell gets the folder as $1 and the address pattern as $2. Curl expands the
        // pattern's two ranges and puts their values for #1 and #2, so the file 3/42 is saved as
        // 3/42. The && makes any failing step fail the whole script.
        const char* script = "cd \"$1\" && curl --silent --fail --noproxy '*' --parallel --parallel-max 8 "
                             "--create-dirs -o '#1/#2' \"$2\" && sha256sum */*";
        const std::string files = site().service.site() + format("/launcher/files/[0-%d]/[0-%d]",
                                                                 folderCount - 1, filesPerFolder - 1);
        test::Program tools({"sh", "-c", script, "sh", game.path(), files});
        // The exit code is compared only once there is one; a wait that runs out counts as a
        // failure.
        return test::eventually([&] { return tools.exitCode().has_value(); }, 600) && tools.exitCode() == 0;
    });
}

void secondStart(benchmark::State& state) {
    const test::TemporaryFolder game;
    update(game);
    // Shared by all the iterations, so the two counters are totals over them, not figures for one
    // start.
    CountingBackend backend;
    for ([[maybe_unused]] auto run : state)
        if (site().updater_for(game).run(backend) != update_result::nothing_installed)
            state.SkipWithError("something was installed");
    state.counters["files_fetched"] = backend.fetched.load();
    state.counters["files_hashed"] = backend.hashed.load();
}

void idleWindow(benchmark::State& state) {
    using launcher::window_globals;
    const test::TemporaryFolder game;
    update(game);
    window_globals.instance = static_cast<os::HINSTANCE>(const_cast<void*>(os::programModule()));
    launcher::create_fonts();
    window_globals.control_brush = os::CreateSolidBrush(os::RGB(0, 0, 0));
    const os::WNDCLASSEXW windowClass{.cbSize = sizeof(os::WNDCLASSEXW),
                                      .lpfnWndProc = launcher::window_proc,
                                      .hInstance = window_globals.instance,
                                      .lpszClassName = u"VantorelKesraLauncher"};
    os::RegisterClassExW(&windowClass);
    for ([[maybe_unused]] auto once : state) {
        const launcher::updater update{site().updater_for(game)};
        // These are set before the window is created, because its procedure already receives
        // messages during creation.
        window_globals.game_dir = launcher::utf8_to_wide(update.game_dir);
        window_globals.exe_name = launcher::utf8_to_wide(update.self_name);
        window_globals.site = launcher::utf8_to_wide(update.site);
        const os::HWND window = os::CreateWindowExW(0, windowClass.lpszClassName, u"Vantorel Kesra",
                                                    os::WS_POPUP | os::WS_SYSMENU, 0, 0, 528, 402, nullptr,
                                                    nullptr, window_globals.instance, nullptr);
        os::ShowWindow(window, os::SW_SHOW);
        // The watcher needs a thread of its own, as this one must keep handling messages for the
        // window to live. It is joined at the end of the pass, before the locals that it refers to
        // are gone.
        std::jthread watcher([&] {
            os::sleepMilliseconds(3000);  // The update, the news and the banners have come by now.
            const int before = windowUpdates;
            const int64_t start = os::steadyMilliseconds();
            os::sleepMilliseconds(4000);
            // Divides by the time that really passed, since a sleep may overrun: 8 updates in
            // 4,000 ms give 2 a second.
            state.counters["repaints_per_second"] =
                (windowUpdates - before) * 1000.0 / static_cast<double>(os::steadyMilliseconds() - start);
            // Posting hands the closing to the thread that owns the window.
            os::PostMessageW(window, os::WM_CLOSE, 0, 0);
        });
        os::MSG message;
        // Zero means the quit message and a negative value an error; both end the loop.
        while (os::GetMessageW(&message, nullptr, 0, 0) > 0) {
            os::TranslateMessage(&message);
            os::DispatchMessageW(&message);
        }
    }
}

// A single iteration, because a second would find the files already there.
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
// Can be repeated, as a start that installs nothing leaves the folder ready for the next.
BENCHMARK(secondStart)->Name("second_start")->Iterations(10)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(idleWindow)->Name("idle_window")->Iterations(1)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace vantorel
