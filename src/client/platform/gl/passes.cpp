/*
 * Gathers one frame's measurements in the shared `counts` and prints them to stderr. CountedPass
 * puts a fragment query around draws, TimedWait adds wall and processor time to a kind of wait,
 * and finishPasses turns both into one line and empties them for the next frame. These do nothing
 * unless passesCounted() holds, while the depth flag is kept in any case. Nothing here locks, so
 * the calls belong on the thread that owns the GL context.
 */
#include "client/platform/gl/passes.h"

#include <algorithm>
#include <cinttypes>
#include <cstdio>
#include <optional>
#include <utility>
#include <vector>

#include "client/host/log.h"
#include "client/platform/gl/context.h"
#include "client/platform/gl/environment.h"
#include "client/platform/gl/frame_counts.h"
#include "os/clock.h"

namespace vantorel::gl {
namespace {

/// The query target of the pipeline statistics that counts fragment-shader runs.
constexpr GLenum fragmentShaderRuns = 0x82F4;

struct Query {
    GLuint name;
    Pass pass;
};

struct Spent {
    int64_t wall = 0, off = 0;  ///< Nanoseconds: all of it, and the share off the processor.
};

// finishPasses empties only the queries and the waits. The names, and the finding that queries do
// not work, last for the rest of the run.
struct Counts {
    bool depthWritten = false;
    bool queriesTried = false, queriesWork = true;
    std::vector<GLuint> names;  ///< Made so far; the frame's queries use the first of them.
    std::vector<Query> queries;
    std::array<Spent, static_cast<size_t>(Wait::count)> waits{};
} counts;

/// The query of the next draw; none when the driver does not count fragments.
std::optional<GLuint> nextQuery() {
    // Checked before the first name is made, as the calls go through these pointers.
    if (!glGenQueries || !glBeginQuery || !glEndQuery || !glGetQueryObjectuiv)
        counts.queriesWork = false;
    if (!counts.queriesWork)
        return std::nullopt;
    // The nth counted draw of a frame takes the nth name: after a frame of 300 draws, one of 200
    // makes no names and one of 310 makes ten.
    const size_t used = counts.queries.size();
    if (used == counts.names.size())
        counts.names.push_back(generate(glGenQueries));
    return counts.names[used];
}

}  // namespace

bool passesCounted() {
    // Read once, so the answer cannot change between a constructor and its destructor or in the
    // middle of a frame.
    static const bool counted = environmentSwitch("VANTOREL_FRAME_PASSES");
    return counted;
}

void noteDepthCleared() {
    counts.depthWritten = false;
}

void noteDepthWritten() {
    counts.depthWritten = true;
}

bool depthWrittenSinceClear() {
    return counts.depthWritten;
}

// Two of these must not overlap, since OpenGL allows one active query per target.
CountedPass::CountedPass(Pass pass) : counting_(false) {
    if (!passesCounted())
        return;
    const std::optional<GLuint> query = nextQuery();
    if (!query)
        return;
    // The first query tells whether the driver has them; an error before it is not its own.
    const bool first = !std::exchange(counts.queriesTried, true);
    if (first)
        glGetError();
    glBeginQuery(fragmentShaderRuns, *query);
    if (first && glGetError() != GL_NO_ERROR) {
        log("graphics: the driver does not count fragment-shader runs");
        counts.queriesWork = false;
        // counting_ is still false and the query is not recorded, so the destructor ends nothing
        // and finishPasses does not read a query that never began.
        return;
    }
    counts.queries.push_back({*query, pass});
    counting_ = true;
}

CountedPass::~CountedPass() {
    if (counting_)
        glEndQuery(fragmentShaderRuns);
}

TimedWait::TimedWait(Wait wait) : timing_(passesCounted()), wait_(wait) {
    if (!timing_)
        return;
    // bindDrawFramebuffer raises the switch count when it really binds, so comparing with this
    // copy tells the destructor whether that happened in between.
    switches_ = counting.targetSwitches;
    samples_ = counting.targetSamples;
    start_ = os::steadyNanoseconds();
    startWork_ = os::threadCpuNanoseconds();
}

TimedWait::~TimedWait() {
    if (!timing_)
        return;
    const int64_t wall = os::steadyNanoseconds() - start_;
    const int64_t work = os::threadCpuNanoseconds() - startWork_;
    // The switch is tested first, so a draw that both switched and sampled a target counts as a
    // switch. Copy and Swap keep their kind even if they bind another framebuffer.
    Wait wait = wait_;
    if (wait == Wait::Draw && counting.targetSwitches != switches_)
        wait = Wait::TargetSwitch;
    else if (wait == Wait::Draw && counting.targetSamples != samples_)
        wait = Wait::TargetSample;
    Spent& spent = counts.waits[static_cast<size_t>(wait)];
    spent.wall += wall;
    // 5 ms of wall time with 2 ms of processor time leaves 3 ms off the processor; a negative
    // difference counts as none.
    spent.off += std::max<int64_t>(0, wall - work);  // The two clocks tick apart.
}

void finishPasses(uint64_t frame) {
    if (!passesCounted())
        return;
    std::array<uint64_t, static_cast<size_t>(Pass::count)> fragments{};
    for (const Query& query : counts.queries) {
        GLuint result = 0;
        // Asking for GL_QUERY_RESULT waits until the driver has the count. The query must have
        // ended, so no CountedPass may be alive here.
        glGetQueryObjectuiv(query.name, GL_QUERY_RESULT, &result);
        fragments[static_cast<size_t>(query.pass)] += result;
    }
    // All results have been read, so the next frame can begin the same names again.
    counts.queries.clear();
    const auto thousands = [&](Pass pass) {
        return static_cast<double>(fragments[static_cast<size_t>(pass)]) / 1e3;
    };
    const auto milliseconds = [](Wait wait, bool off) {
        const Spent& spent = counts.waits[static_cast<size_t>(wait)];
        return static_cast<double>(off ? spent.off : spent.wall) / 1e6;
    };
    std::fprintf(
        stderr,
        "frame %" PRIu64
        " fragments (thousands): sky %.1f, scenery %.1f, characters %.1f, effects %.1f, hud %.1f, "
        "overlays %.1f, targets %.1f; milliseconds (off the processor): target switches %.2f (%.2f), "
        "target samples %.2f (%.2f), other draws %.2f (%.2f), copy %.2f (%.2f), swap %.2f (%.2f)\n",
        frame, thousands(Pass::Sky), thousands(Pass::Scenery), thousands(Pass::Characters),
        thousands(Pass::Effects), thousands(Pass::Hud), thousands(Pass::Overlays), thousands(Pass::Targets),
        milliseconds(Wait::TargetSwitch, false), milliseconds(Wait::TargetSwitch, true),
        milliseconds(Wait::TargetSample, false), milliseconds(Wait::TargetSample, true),
        milliseconds(Wait::Draw, false), milliseconds(Wait::Draw, true), milliseconds(Wait::Copy, false),
        milliseconds(Wait::Copy, true), milliseconds(Wait::Swap, false), milliseconds(Wait::Swap, true));
    counts.waits = {};
}

}  // namespace vantorel::gl
