#pragma once

#include "os/faults.h"

#include <string>

/// Dumps of the process that the system's debuggers read.
namespace vantorel::os {

enum class DumpWriter {
    ready,
    missing,  ///< The system's library for them is not there.
    tooOld,   ///< It is there but cannot write them.
    none,     ///< The system has no such dumps.
};

/// Looks for the writer beside the program first, then where the system keeps it.
DumpWriter findDumpWriter();

struct DumpResult {
    enum Outcome { written, notCreated, notWritten, noWriter } outcome;
    uint32_t error;  ///< The system's number for what failed.
};

/// Writes a small dump of the process: at the fault when one is given (the fault that this thread is
/// handling), else where the calling thread stands. From then on the system shows no fault dialog of its own.
/// The form that takes no memory from the heap, for a handler of a fault that may lie in the heap itself.
DumpResult writeMiniDump(const char* path, const Fault* fault = nullptr);
inline DumpResult writeMiniDump(const std::string& path, const Fault* fault = nullptr) {
    return writeMiniDump(path.c_str(), fault);
}

/// Replaces the file with these bytes, taking no memory from the heap. `notCreated` or `notWritten` carry the
/// C runtime's error number.
DumpResult writeReport(const char* path, std::span<const uint8_t> bytes);

}  // namespace vantorel::os
