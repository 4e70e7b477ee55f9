#include "client/host/perf.h"

#include "client/host/log.h"
#include "client/host/settings.h"
#include "client/host/system.h"
#include "os/fixed_text.h"
#include "os/process.h"

#include <algorithm>
#include <optional>

namespace vantorel::perf {
namespace {

constexpr double reportInterval = 5000;

bool enabled() {
    static const bool on = [] {
        const std::string variable = os::environment("VANTOREL_PERF").value_or("");
        return (variable.empty() ? settingInt("Debug", "perf", 0) : leadingInt(variable)) != 0;
    }();
    return on;
}

double milliseconds() {
    int64_t ticks, frequency;
    QueryPerformanceCounter(&ticks);
    QueryPerformanceFrequency(&frequency);
    return static_cast<double>(ticks) * 1000 / static_cast<double>(frequency);
}

/// All times are in milliseconds.
class Profile {
public:
    void beginFrame() {
        closeInterval();
        worst_ = std::max(worst_, last_ - frameStart_);
        frameStart_ = last_;
        ++frames_;
        if (last_ - windowStart_ >= reportInterval)
            report();
    }

    void beginSection(const char* name) {
        closeInterval();
        const auto isFreeOrNamed = [&](const Section& section) {
            return !section.name || section.name == name || std::string_view(section.name) == name;
        };
        // The last section takes the time of every name that finds no room.
        Section& section = *std::find_if(std::begin(sections_), std::end(sections_) - 1, isFreeOrNamed);
        if (!section.name)
            section.name = name;
        running_ = &section.time;
    }

    void beginWaiting() {
        closeInterval();
        running_ = &waiting_;
    }

private:
    struct Section {
        const char* name;
        double time;
    };

    void closeInterval() {
        const double now = milliseconds();
        *running_ += now - last_;
        last_ = now;
    }

    void report() {
        const double elapsed = last_ - windowStart_;
        FixedText<1024> line;
        line.format("perf: %.1f fps, frame %.2f ms (worst %.1f), waiting %.2f ms:", frames_ * 1000 / elapsed,
                    elapsed / frames_, worst_, waiting_ / frames_);
        constexpr size_t fullLine = 984;
        for (Section& section : sections_) {
            if (section.time > 0 && line.size() < fullLine)
                line.format("%s %s %.2f", line.c_str(), section.name, section.time / frames_);
            section.time = 0;
        }
        log("%s", line.c_str());
        frames_ = worst_ = waiting_ = 0;
        windowStart_ = last_;
    }

    double last_ = milliseconds();
    double frameStart_ = last_;
    double windowStart_ = last_;
    double frames_ = 0;
    double worst_ = 0;
    double waiting_ = 0;
    Section sections_[16] = {};
    double* running_ = &waiting_;
};

/// Begins with the first frame.
std::optional<Profile> profile;

}  // namespace

void frame() {
    if (!enabled())
        return;
    if (profile)
        profile->beginFrame();
    else
        profile.emplace();
    profile->beginSection("other");
}

void mark(const char* name) {
    if (profile)
        profile->beginSection(name);
}

void idle() {
    if (profile)
        profile->beginWaiting();
}

}  // namespace vantorel::perf
