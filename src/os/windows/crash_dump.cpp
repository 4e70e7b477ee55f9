#include "os/crash_dump.h"

#include "os/files.h"
#include "os/fixed_text.h"
#include "os/process.h"
#include "os/windows/handled_fault.h"

#include <dbghelp.h>

namespace vantorel::os {
namespace {

using WriteDump = BOOL(WINAPI*)(HANDLE, DWORD, HANDLE, MINIDUMP_TYPE, PMINIDUMP_EXCEPTION_INFORMATION,
                                PMINIDUMP_USER_STREAM_INFORMATION, PMINIDUMP_CALLBACK_INFORMATION);

HMODULE dumpLibrary() {
    static const HMODULE library = [] {
        const HMODULE beside = LoadLibraryW(wide(folderOf(programPath()) + "DBGHELP.DLL").c_str());
        return beside ? beside : LoadLibraryW(L"DBGHELP.DLL");
    }();
    return library;
}

WriteDump dumpFunction() {
    const HMODULE library = dumpLibrary();
    return library ? reinterpret_cast<WriteDump>(
                         reinterpret_cast<void*>(GetProcAddress(library, "MiniDumpWriteDump")))
                   : nullptr;
}

/// In room of its own: a fault may lie in the heap.
FixedWideText<MAX_PATH + 1> widePath(const char* path) {
    FixedWideText<MAX_PATH + 1> units;
    units = std::string_view(path);
    return units;
}

}  // namespace

DumpWriter findDumpWriter() {
    return !dumpLibrary() ? DumpWriter::missing : !dumpFunction() ? DumpWriter::tooOld : DumpWriter::ready;
}

DumpResult writeMiniDump(const char* path, const Fault* fault) {
    SetErrorMode(SEM_NOGPFAULTERRORBOX);
    const WriteDump write = dumpFunction();
    if (!write)
        return {DumpResult::noWriter, 0};
    const OwnedHandle file(CreateFileW(reinterpret_cast<const wchar_t*>(widePath(path).c_str()),
                                       GENERIC_WRITE, FILE_SHARE_WRITE, nullptr, CREATE_ALWAYS,
                                       FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file)
        return {DumpResult::notCreated, GetLastError()};

    // Without a fault, the dump shows this thread where it stands.
    alignas(16) CONTEXT here{};
    EXCEPTION_RECORD record{};
    EXCEPTION_POINTERS standing{&record, &here};
    EXCEPTION_POINTERS* pointers = fault ? handledException() : nullptr;
    if (!pointers) {
        RtlCaptureContext(&here);
        pointers = &standing;
    }
    MINIDUMP_EXCEPTION_INFORMATION exception{GetCurrentThreadId(), pointers, FALSE};
    if (!write(GetCurrentProcess(), GetCurrentProcessId(), file.get(), MiniDumpNormal, &exception, nullptr,
               nullptr))
        return {DumpResult::notWritten, GetLastError()};
    return {DumpResult::written, 0};
}

DumpResult writeReport(const char* path, std::span<const uint8_t> bytes) {
    const OwnedHandle file(CreateFileW(reinterpret_cast<const wchar_t*>(widePath(path).c_str()),
                                       GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL,
                                       nullptr));
    if (!file)
        return {DumpResult::notCreated, GetLastError()};
    while (!bytes.empty()) {
        DWORD written = 0;
        if (!WriteFile(file.get(), bytes.data(), DWORD(bytes.size()), &written, nullptr) || written == 0)
            return {DumpResult::notWritten, GetLastError()};
        bytes = bytes.subspan(written);
    }
    return {DumpResult::written, 0};
}

}  // namespace vantorel::os
