/*
 * Splits the main loop's time into named sections and waiting, and logs averages per frame.
 * `frame`, `mark` and `idle` share one `Profile`: each closes the interval since the previous
 * call, which charges it to the section then current, and afterwards selects what the next
 * interval belongs to. Until the first `frame` has set the frequency and the frame start, `mark`
 * and `idle` do nothing.
 */
#include "client/host/perf.h"

#include "client/host/log.h"
#include "client/host/settings.h"
#include "client/host/system.h"
#include "os/fixed_text.h"
#include "os/process.h"

#include <algorithm>
#include <string_view>

namespace vantorel::perf {
namespace {

/// Seconds.
constexpr double reportInterval = 5.0;
// `frame` enters "other" before any `mark` counts, so 15 further names fit; later ones are charged
// to the last section.
constexpr size_t sectionCount = 16;

bool enabled() {
    // Decided once per run. A non-empty VANTOREL_PERF outranks the setting, so it can also switch
    // the profile off.
    static const bool on = [] {
        const std::string variable = os::environment("VANTOREL_PERF").value_or("");
        return (variable.empty() ? settingInt("Debug", "perf", 0) : leadingInt(variable)) != 0;
    }();
    return on;
}

int64_t counter() {
    int64_t ticks = 0;
    QueryPerformanceCounter(&ticks);
    return ticks;
}

struct Section {
    const char* name;
    double time;  ///< Seconds in this window.
};

/// Counter values are in ticks; the sums are in seconds.
struct Profile {
    double frequency = 0;
    int64_t last = 0;
    int64_t frameStart = 0;
    int64_t windowStart = 0;
    double frameSum = 0;
    double worst = 0;
    uint32_t frames = 0;
    double waiting = 0;
    Section sections[sectionCount] = {};
    size_t used = 0;
    int current = -1;

    double seconds(int64_t ticks) const { return static_cast<double>(ticks) / frequency; }

    // Moving `last` to `now` makes intervals meet without gap or overlap, so the sections and the
    // waiting add up to the whole time.
    void closeInterval(int64_t now, bool countWaiting = true) {
        const double span = seconds(now - last);
        if (current >= 0)
            sections[current].time += span;
        else if (countWaiting)
            waiting += span;
        last = now;
    }

    void enter(const char* name) {
        size_t found = 0;
        // Equal pointers settle the usual case quickly; comparing the text lets equal names at
        // different addresses share a section.
        while (found < used && sections[found].name != name && std::string_view(sections[found].name) != name)
            ++found;
        if (found == used) {
            if (used < sectionCount)
                sections[used++] = {name, 0};
            else
                found = sectionCount - 1;
        }
        current = static_cast<int>(found);
    }

    // Needs at least one frame, as it divides by `frames`. A section with 0.6 s over 300 frames
    // shows as 2.00 ms.
    void report(int64_t now) {
        FixedText<1024> line;
        line.format("perf: %.1f fps, frame %.2f ms (worst %.1f), waiting %.2f ms:",
                    frames / seconds(now - windowStart), frameSum / frames * 1000, worst * 1000,
                    waiting / frames * 1000);
        constexpr size_t fullLine = 984;
        for (size_t index = 0; index < used && line.size() < fullLine; ++index)
            if (sections[index].time > 0) {
                FixedText<1024> part;
                part.format(" %s %.2f", sections[index].name, sections[index].time / frames * 1000);
                line.append(part.view());
            }
        log("%s", line.c_str());
        // Only the times are reset: names keep their slots, so `current` stays valid across
        // windows.
        for (size_t index = 0; index < used; ++index)
            sections[index].time = 0;
        frameSum = worst = waiting = 0;
        frames = 0;
        windowStart = now;
    }
};

Profile profile;

}  // namespace

void frame() {
    if (!enabled())
        return;
    const int64_t now = counter();
    const bool first = profile.frequency == 0;
    if (first) {
        int64_t frequency = 0;
        QueryPerformanceFrequency(&frequency);
        profile.frequency = static_cast<double>(frequency);
        profile.last = profile.windowStart = now;
    }
    profile.closeInterval(now, !first);
    // The first call only starts a frame. A frame's length runs from one call to the next, waiting
    // included.
    if (profile.frameStart != 0) {
        const double length = profile.seconds(now - profile.frameStart);
        profile.frameSum += length;
        profile.worst = std::max(profile.worst, length);
        ++profile.frames;
    }
    profile.frameStart = now;
    profile.enter("other");
    if (profile.frames > 0 && profile.seconds(now - profile.windowStart) >= reportInterval)
        profile.report(now);
}

void mark(const char* name) {
    if (!enabled() || profile.frameStart == 0)
        return;
    // The interval must be closed before `enter`, or the time of the old section would go to the
    // new one.
    profile.closeInterval(counter());
    profile.enter(name);
}

void idle() {
    if (!enabled() || profile.frameStart == 0)
        return;
    profile.closeInterval(counter());
    // With no current section, the next `closeInterval` books its span as waiting, whether `frame`
    // or `mark` ends it.
    profile.current = -1;
}

}  // namespace vantorel::perf
