#include "client/runtime/crash_handler.h"

#include "client/host/fatal.h"
#include "client/host/fault_text.h"
#include "os/crash_dump.h"
#include "os/message_box.h"
#include "os/process.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace vantorel {
namespace {

constexpr VirtualTable miniDumperTable{0x6c0b40};
constexpr Global<Ptr32<MiniDumper>> installedDumper{0x9e9d98};

constexpr ClientFunction<0x4f47a0, bool(MiniDumper&)> buildPathHandle;
constexpr Address noUserStreams = 0x4f47f0;
constexpr VirtualMethod<0, bool(MiniDumper&)> virtualBuildPath;

// A fault may have struck inside the heap with its lock held, so nothing from the fault on takes memory
// from it: what the handler needs is found at start-up, and its texts are built in room set aside for them.

/// The program's path, as it was at start-up.
FixedText<520> programAtStart;

/// Texts in this room are cut, never allocated.
using CrashText = FixedText<600>;

/// Answers whether the path fits its field.
bool buildPath(MiniDumper& dumper) {
    // Room for both fields, so that a path that does not fit is seen.
    char path[std::size(dumper.programFolder.units) + std::size(dumper.programName.units) + 4];
    std::snprintf(path, sizeof path, "%s%s.dmp", dumper.programFolder.c_str(), dumper.programName.c_str());
    return setText(dumper.dumpPath.units, path);
}

bool locateProgram(MiniDumper& dumper) {
    const std::string_view path = programAtStart.view();
    const std::string_view folder = path.substr(0, path.find_last_of("\\/") + 1);
    return !path.empty() && setText(dumper.programFolder.units, folder) &&
           setText(dumper.programName.units, path.substr(folder.size()));
}

/// The fault and the thread's context, as the log has them.
std::span<const uint8_t> reportOf(const os::Fault& fault) {
    static char report[64 * 1024];
    static size_t length;
    length = 0;
    const auto addLine = [](const FaultLine& line) {
        const std::string_view text = line.view();
        const size_t room = sizeof report - length;
        const size_t taken = std::min(text.size() + 1, room);
        std::memcpy(report + length, text.data(), std::min(text.size(), taken));
        if (taken > text.size())
            report[length + text.size()] = '\n';
        length += taken;
    };
    addLine(describeFault(fault));
    describeContext(fault.context, addLine);
    return {reinterpret_cast<const uint8_t*>(report), length};
}

/// Answers what went wrong; empty when the file was saved. Where the system has no dumps of its own, the
/// file is a report of the fault.
CrashText saveDump(MiniDumper& dumper, const os::Fault& fault) {
    CrashText failure{};
    const bool named = locateProgram(dumper) && virtualBuildPath(dumper);
    const char* path = dumper.dumpPath.c_str();
    os::DumpResult dump{os::DumpResult::noWriter, 0};
    if (named)
        dump = os::writeMiniDump(path, &fault);
    if (dump.outcome == os::DumpResult::noWriter)
        dump = named ? os::writeReport(path, reportOf(fault))
                     : os::DumpResult{os::DumpResult::notCreated, uint32_t(ENAMETOOLONG)};
    switch (dump.outcome) {
    case os::DumpResult::written:
    case os::DumpResult::noWriter: break;
    case os::DumpResult::notCreated:
        failure.format("Failed to create dump file '%s'(error %u)", path, dump.error);
        break;
    case os::DumpResult::notWritten:
        failure.format("Failed to save dump file to '%s'(error %u)", path, dump.error);
    }
    return failure;
}

void crashDump(MiniDumper& dumper, const os::Fault& fault) {
    switch (os::findDumpWriter()) {
    case os::DumpWriter::missing: os::showMessageBox({}, "DBGHELP.DLL not found", os::BoxIcon::none); break;
    case os::DumpWriter::tooOld: os::showMessageBox({}, "DBGHELP.DLL too old", os::BoxIcon::none); break;
    case os::DumpWriter::ready:
    case os::DumpWriter::none:
        if (os::askYesNo({}, "There was an unexpected error, would you like to save a diagnostic file?",
                         os::BoxIcon::none))
            if (const CrashText failure = saveDump(dumper, fault); !failure.empty())
                os::showMessageBox({}, failure, os::BoxIcon::none);
    }
    os::endProcess(crashExitCode);
}

}  // namespace

void crashFilter(const os::Fault& fault) {
    if (installedDumper)
        crashDump(*installedDumper, fault);
}

MiniDumper& installCrashHandler(MiniDumper& dumper) {
    dumper.table = miniDumperTable;
    if (!installedDumper) {
        programAtStart = os::programPath();
        // Where the system has a dump writer, it is looked for now, while the heap is sound.
        os::findDumpWriter();
        installedDumper.slot() = &dumper;
        os::setUnhandledFaultFilter(crashFilter);
    }
    return dumper;
}

void addRuntimeDiagnostics(Rows& rows) {
    addRows(rows, {
                      row(0x4f4490, "55 8b ec 51 89 4d fc", installCrashHandler, "install_crash_handler"),
                      row(buildPathHandle, "55 8b ec 51 89 4d fc", buildPath, "build_path"),
                      row(0x4f4500, "55 8b ec 81 ec 40 02 00 00", crashDump, "crash_dump_4f4500"),
                  });
}

void describeCrashHandler(ImageBuilder& image) {
    image.virtualTable(miniDumperTable, {buildPathHandle, noUserStreams});
}

}  // namespace vantorel
