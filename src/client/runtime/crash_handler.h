#pragma once

#include "client/host/image.h"
#include "client/host/registry.h"
#include "os/faults.h"

namespace vantorel {

/// Offers to save a diagnostic file beside the program when it crashes, then ends the process.
struct MiniDumper {
    VirtualTable table;
    CLIENT_GAP(4, 8);
    FixedText<260> dumpPath;
    FixedText<260> programFolder;
    FixedText<260> programName;
};
CLIENT_OFFSET(MiniDumper, programName, 528);
CLIENT_SIZE(MiniDumper, 788);

inline constexpr Global<Ptr32<MiniDumper>> theCrashHandler{0x9e9168};
inline constexpr int crashExitCode = 4;

/// The constructor. Only the first object takes the crashes.
MiniDumper& installCrashHandler(MiniDumper& dumper);
/// The filter of faults that nothing handles: the installed handler's dump, then the end of the process.
void crashFilter(const os::Fault& fault);

void addRuntimeDiagnostics(Rows& rows);
void describeCrashHandler(ImageBuilder& image);

}  // namespace vantorel
