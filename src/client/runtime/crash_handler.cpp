#include "client/runtime/crash_handler.h"

#include "client/runtime/c_runtime.h"
#include "os/crash_dump.h"
#include "os/message_box.h"

namespace vantorel {
namespace {

constexpr VirtualTable miniDumperTable{0x6c0b40};
constexpr ImageText dumpSuffix{0x6c0c3c, ".dmp"};

constexpr ClientFunction<0x4f4490, MiniDumper&(MiniDumper&)> installCrashHandlerHandle;
constexpr ClientFunction<0x4f47a0, void(MiniDumper&)> buildPathHandle;
constexpr ClientFunction<0x4f4500, int32_t(MiniDumper&, EXCEPTION_POINTERS*)> crashDumpHandle;
/// The argument of the dump's streams of the program's own; none is written.
constexpr ClientFunction<0x4f47f0, uint32_t()> userStreamsHandle;

constexpr VirtualMethod<0, void(MiniDumper&)> virtualBuildPath;
constexpr VirtualMethod<1, uint32_t(MiniDumper&, int32_t)> virtualUserStreams;

/// The dump's exception record, in dbghelp's packing.
#pragma pack(push, 4)
struct MINIDUMP_EXCEPTION_INFORMATION {
    uint32_t ThreadId;
    EXCEPTION_POINTERS* ExceptionPointers;
    int32_t ClientPointers;
};
#pragma pack(pop)

using Handle = void*;
using WriteDump = int32_t (*)(Handle process, uint32_t processId, Handle file, uint32_t type,
                              MINIDUMP_EXCEPTION_INFORMATION* exception, void* userStreams, void* callback);

constexpr Import<0x6b61d8, void*(void* filter)> SetUnhandledExceptionFilter;
constexpr Import<0x6b61cc, uint32_t(Handle module, char* path, uint32_t room)> GetModuleFileNameA;
constexpr Import<0x6b6208, Handle(const char* name)> LoadLibraryA;
constexpr Import<0x6b6204, void*(Handle module, const char* name)> GetProcAddress;
constexpr Import<0x6b6230, Handle(const char* path, uint32_t access, uint32_t sharing, void* security,
                                  uint32_t disposition, uint32_t attributes, Handle model)>
    CreateFileA;
constexpr Import<0x6b61b0, uint32_t()> GetLastError;
constexpr Import<0x6b61d4, uint32_t()> GetCurrentThreadId;
constexpr Import<0x6b622c, uint32_t()> GetCurrentProcessId;
constexpr Import<0x6b6228, Handle()> GetCurrentProcess;
constexpr Import<0x6b61ac, int32_t(Handle object)> CloseHandle;
constexpr Import<0x6b6224, int32_t(Handle process, uint32_t exitCode)> TerminateProcess;

constexpr uint32_t GENERIC_WRITE = 0x40000000;
constexpr uint32_t FILE_SHARE_WRITE = 2;
constexpr uint32_t CREATE_ALWAYS = 2;
constexpr uint32_t FILE_ATTRIBUTE_NORMAL = 0x80;
constexpr uint32_t MiniDumpNormal = 0;
const Handle INVALID_HANDLE_VALUE = reinterpret_cast<Handle>(intptr_t{-1});

constexpr const char* dumpLibrary = "DBGHELP.DLL";
constexpr const char* question = "There was an unexpected error, would you like to save a diagnostic file?";

// A crash may strike inside the heap while its lock is held, so nothing from the fault on takes memory from
// it: the boxes of the dialog are those that take none, where the served MessageBoxA would, and the
// exception pointers go into the record through a handle made at start-up.

/// The filter's exception pointers, where the record's 32-bit field can name them.
EXCEPTION_POINTERS handedPointers;
uint32_t handedPointersValue;

/// The system's library of dumps: the one beside the program first.
Handle loadDumpLibrary(MiniDumper& dumper) {
    Handle library = nullptr;
    if (GetModuleFileNameA(nullptr, dumper.programFolder.units, sizeof dumper.programFolder.units)) {
        auto* folder = reinterpret_cast<uint8_t*>(dumper.programFolder.units);
        if (uint8_t* separator = crt::mbsrchr(folder, '\\')) {
            crt::strcpy(dumper.programName.units, reinterpret_cast<const char*>(separator + 1));
            separator[1] = 0;
        }
        char beside[std::size(dumper.programFolder.units) + 16];
        crt::strcpy(beside, dumper.programFolder.units);
        crt::strcat(beside, dumpLibrary);
        library = LoadLibraryA(beside);
    }
    return library ? library : LoadLibraryA(dumpLibrary);
}

using Message = char[0x240];

/// Answers 1 when the file was written; else `message` says why not.
int32_t saveDump(MiniDumper& dumper, WriteDump writeDump, Message& message) {
    const char* path = dumper.dumpPath.c_str();
    const Handle file = CreateFileA(path, GENERIC_WRITE, FILE_SHARE_WRITE, nullptr, CREATE_ALWAYS,
                                    FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        crt::sprintf(message, "Failed to create dump file '%s'(error %d)", path, GetLastError());
        return 0;
    }
    MINIDUMP_EXCEPTION_INFORMATION exception{GetCurrentThreadId(), dumper.exceptionPointers, 0};
    void* userStreams = toPtr(virtualUserStreams(dumper, 0));
    const int32_t written = writeDump(GetCurrentProcess(), GetCurrentProcessId(), file, MiniDumpNormal,
                                      &exception, userStreams, nullptr) != 0;
    if (!written)
        crt::sprintf(message, "Failed to save dump file to '%s'(error %d)", path, GetLastError());
    CloseHandle(file);
    return written;
}

int32_t crashDump(MiniDumper& dumper, EXCEPTION_POINTERS* pointers) {
    handedPointers = *pointers;
    dumper.exceptionPointers = Ptr32<EXCEPTION_POINTERS>::fromValue(handedPointersValue);
    Message formatted{};
    const char* message = formatted;
    int32_t written = 0;
    if (const Handle library = loadDumpLibrary(dumper); !library) {
        message = "DBGHELP.DLL not found";
    } else if (const auto writeDump =
                   reinterpret_cast<WriteDump>(GetProcAddress(library, "MiniDumpWriteDump"));
               !writeDump) {
        message = "DBGHELP.DLL too old";
    } else {
        virtualBuildPath(dumper);
        if (os::askYesNo({}, question, os::BoxIcon::none))
            written = saveDump(dumper, writeDump, formatted);
    }
    if (message[0])
        os::showMessageBox({}, message, os::BoxIcon::none);
    // A crash ends with a code of its own: the code 0 of a clean end would report it as a success.
    TerminateProcess(GetCurrentProcess(), crashExitCode);
    return written;
}

/// Folder, name and suffix. A path that fills its field is cut there: the suffix would run on into the
/// folder's field, which is read as it is written.
void buildPath(MiniDumper& dumper) {
    const size_t length = dumper.programFolder.size() + dumper.programName.size() + dumpSuffix.initial.size();
    if (length >= std::size(dumper.dumpPath.units)) {
        dumper.dumpPath.format("%s%s%s", dumper.programFolder.c_str(), dumper.programName.c_str(),
                               dumpSuffix.get());
        return;
    }
    crt::strcpy(dumper.dumpPath.units, dumper.programFolder.units);
    crt::strcat(dumper.dumpPath.units, dumper.programName.units);
    crt::strcat(dumper.dumpPath.units, dumpSuffix.get());
}

}  // namespace

int32_t crashFilter(EXCEPTION_POINTERS* pointers) {
    return installedCrashHandler ? crashDump(*installedCrashHandler, pointers) : 0;
}

MiniDumper& installCrashHandler(MiniDumper& dumper) {
    dumper.table = miniDumperTable;
    if (!installedCrashHandler) {
        SetUnhandledExceptionFilter(codeAddress(crashFilterHandle.address));
        installedCrashHandler.slot() = &dumper;
        handedPointersValue = arenaAddress(&handedPointers);
        // Loaded now, while the heap is sound, so that the crash finds the library in memory.
        os::findDumpWriter();
    }
    return dumper;
}

void addRuntimeDiagnostics(Rows& rows) {
    static const Row diagnostics[] = {
        row(installCrashHandlerHandle, "55 8b ec 51 89 4d fc", installCrashHandler, "install_crash_handler"),
        row(buildPathHandle, "55 8b ec 51 89 4d fc", buildPath, "build_path"),
        row(crashDumpHandle, "55 8b ec 81 ec 40 02 00 00", crashDump, "crash_dump_4f4500"),
    };
    rows.insert(rows.end(), std::begin(diagnostics), std::end(diagnostics));
}

void describeCrashHandler(ImageBuilder& image) {
    image.virtualTable(miniDumperTable, {buildPathHandle, userStreamsHandle});
    image.text(dumpSuffix);
}

}  // namespace vantorel
