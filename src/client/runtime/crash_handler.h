#pragma once

#include "client/host/image.h"
#include "client/host/registry.h"

namespace vantorel {

/// What the system hands an exception filter, in the host's layout: the exception's record and the
/// registers of the thread that raised it.
struct EXCEPTION_POINTERS {
    void* ExceptionRecord;
    void* ContextRecord;
};

/// Offers to save a diagnostic file beside the program when it crashes, then ends the process.
struct MiniDumper {
    VirtualTable table;
    Ptr32<EXCEPTION_POINTERS> exceptionPointers;  ///< As the filter was handed them.
    FixedText<260> dumpPath;
    /// With its trailing backslash; the whole program path when that holds none.
    FixedText<260> programFolder;
    FixedText<260> programName;
};
CLIENT_OFFSET(MiniDumper, exceptionPointers, 4);
CLIENT_OFFSET(MiniDumper, dumpPath, 8);
CLIENT_OFFSET(MiniDumper, programFolder, 268);
CLIENT_OFFSET(MiniDumper, programName, 528);
CLIENT_SIZE(MiniDumper, 788);

inline constexpr Global<Ptr32<MiniDumper>> theCrashHandler{0x9e9168};
/// The one handler whose filter is installed.
inline constexpr Global<Ptr32<MiniDumper>> installedCrashHandler{0x9e9d98};
inline constexpr int crashExitCode = 4;

/// The system's filter of exceptions that nothing handles. Answers 0 to let the search go on.
int32_t crashFilter(EXCEPTION_POINTERS* pointers);
inline constexpr ClientFunction<0x4f44d0, decltype(crashFilter)> crashFilterHandle;

/// The constructor. Only the first object takes the crashes.
MiniDumper& installCrashHandler(MiniDumper& dumper);

void addRuntimeDiagnostics(Rows& rows);
void describeCrashHandler(ImageBuilder& image);

}  // namespace vantorel
