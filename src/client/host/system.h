#pragma once

// The system services among the client's imports, under the names that it knows them by.

#include "client/host/win_types.h"

#include <string_view>

namespace vantorel {

/// The system's milliseconds since it started. It wraps, so compare differences only.
uint32_t timeGetTime();
uint32_t GetTickCount();
void Sleep(uint32_t milliseconds);

int32_t QueryPerformanceCounter(int64_t* ticks);
int32_t QueryPerformanceFrequency(int64_t* ticksPerSecond);
void GetLocalTime(SYSTEMTIME* time);

/// Joins a folder and a file name into `path` (room for 260 characters), with "." and ".." taken out.
/// Answers `path`, or null with `path` empty when there is nothing to join or the result does not fit.
char16_t* PathCombineW(char16_t* path, const char16_t* folder, const char16_t* file);
/// Whether a path has neither a drive nor a leading separator; a null or empty path is relative.
int32_t PathIsRelativeW(const char16_t* path);

/// What stands in for the system's function of that name on every system, the critical sections and the
/// path functions; null for any other name.
void* ownImport(std::string_view name);

/// Stops the millisecond clocks and the performance counter at a given time, so that tests can step them; the
/// client's slots of these clocks are pointed at the stopped ones.
void freezeClock(uint32_t milliseconds);

}  // namespace vantorel
