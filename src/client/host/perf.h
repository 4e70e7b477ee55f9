#pragma once

/// The main loop's profile: where the frames' time goes, in the log, every five seconds while VANTOREL_PERF
/// or [Debug] perf is on. Main thread only.
namespace vantorel::perf {

/// A frame begins.
void frame();
/// A section of its work begins. The name must stay valid for the whole run.
void mark(const char* name);
/// Its work is done; the time until the next frame counts as waiting.
void idle();

}  // namespace vantorel::perf
