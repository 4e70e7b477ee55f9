#include "client/runtime/crash_handler.h"

#include "client/host/fatal.h"
#include "client/host/fault_text.h"
#include "os/crash_dump.h"
#include "os/files.h"
#include "os/message_box.h"
#include "os/process.h"

#include <cerrno>

namespace vantorel {
namespace {

constexpr VirtualTable miniDumperTable{0x6c0b40};
constexpr Global<Ptr32<MiniDumper>> installedDumper{0x9e9d98};

constexpr ClientFunction<0x4f47a0, bool(MiniDumper&)> buildPathHandle;
constexpr Address noUserStreams = 0x4f47f0;
constexpr VirtualMethod<0, bool(MiniDumper&)> virtualBuildPath;

/// Answers whether the path fits its field.
bool buildPath(MiniDumper& dumper) {
    return setText(dumper.dumpPath.units,
                   format("%s%s.dmp", dumper.programFolder.c_str(), dumper.programName.c_str()));
}

bool locateProgram(MiniDumper& dumper) {
    const std::string path = os::programPath();
    const std::string folder = os::folderOf(path);
    return setText(dumper.programFolder.units, folder) &&
           setText(dumper.programName.units, path.substr(folder.size()));
}

std::string reportOf(const os::Fault& fault) {
    static std::string report;
    const auto addLine = [](const FaultLine& line) { report.append(line.view()).push_back('\n'); };
    addLine(describeFault(fault));
    describeContext(fault.context, addLine);
    return report;
}

/// Answers what went wrong; nothing when the file was saved. Where the system has no dumps of its own,
/// the file is a report of the fault.
std::string saveDump(MiniDumper& dumper, const os::Fault& fault) {
    const bool named = locateProgram(dumper) && virtualBuildPath(dumper);
    const char* path = dumper.dumpPath.c_str();
    if (named) {
        switch (const os::DumpResult dump = os::writeMiniDump(path, &fault); dump.outcome) {
        case os::DumpResult::written: return {};
        case os::DumpResult::notCreated:
            return format("Failed to create dump file '%s'(error %u)", path, dump.error);
        case os::DumpResult::notWritten:
            return format("Failed to save dump file to '%s'(error %u)", path, dump.error);
        case os::DumpResult::noWriter: break;
        }
    }
    if (!named || !os::writeFile(path, {}))
        return format("Failed to create dump file '%s'(error %d)", path, named ? errno : ENAMETOOLONG);
    if (!os::appendFile(path, asBytes(reportOf(fault))))
        return format("Failed to save dump file to '%s'(error %d)", path, errno);
    return {};
}

void crashDump(MiniDumper& dumper, const os::Fault& fault) {
    switch (os::findDumpWriter()) {
    case os::DumpWriter::missing: os::showMessageBox({}, "DBGHELP.DLL not found", os::BoxIcon::none); break;
    case os::DumpWriter::tooOld: os::showMessageBox({}, "DBGHELP.DLL too old", os::BoxIcon::none); break;
    case os::DumpWriter::ready:
    case os::DumpWriter::none:
        if (os::askYesNo({}, "There was an unexpected error, would you like to save a diagnostic file?",
                         os::BoxIcon::none))
            if (const std::string failure = saveDump(dumper, fault); !failure.empty())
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
