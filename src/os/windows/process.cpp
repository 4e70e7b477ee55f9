/*
 * Wraps the Windows calls that deal with processes: starting programs and pages, handing a secret
 * to a child, the environment, locks against a second instance and facts about the system. Both
 * ways of starting a program end in one helper, which builds the command line and limits what the
 * child inherits. A secret travels through a pipe: the parent fills it and passes the number of
 * its reading end as an argument, and the child turns that number back into a handle and reads to
 * the end.
 */
#include "os/process.h"

#include "os/command_line.h"

#include "os/windows/system.h"

#include <shellapi.h>

#include <charconv>
#include <cstdlib>
#include <utility>
#include <vector>

namespace vantorel::os {
namespace {

/// The program's file: as given when it names a folder, else looked up on the search path.
std::wstring programToStart(const std::string& path) {
    std::wstring name = wide(path);
    // A colon counts as well, so a name relative to a drive, such as C:tool.exe, is not searched
    // for.
    if (name.find_first_of(L"/\\:") != name.npos)
        return name;
    wchar_t found[MAX_PATH];
    const DWORD length = SearchPathW(nullptr, name.c_str(), L".exe", MAX_PATH, found, nullptr);
    // When the buffer is too small the call returns the size it needs, so a length of MAX_PATH or
    // more means that nothing usable was written. The bare name is then left for the start itself
    // to fail on.
    return length > 0 && length < MAX_PATH ? std::wstring(found, length) : name;
}

}  // namespace

std::string programPath() {
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length = GetModuleFileNameW(nullptr, path.data(), DWORD(path.size()));
        if (length == 0)
            return {};
        // A path that does not fit is cut and the buffer's full size returned, so only a smaller
        // length proves it whole. The buffer grows from 260 to 520 and so on.
        if (length < path.size())
            return narrow({path.data(), length});
        path.resize(path.size() * 2);
    }
}

bool setCurrentFolder(const std::string& path) {
    return SetCurrentDirectoryW(wide(path).c_str());
}

int systemCountryCode() {
    char code[7]{};
    // The system answers in digits, so the text "49" gives 49; a failed query gives 0.
    return GetLocaleInfoA(LOCALE_SYSTEM_DEFAULT, LOCALE_ICOUNTRY, code, sizeof code) ? std::atoi(code) : 0;
}

std::optional<std::string> environment(const char* name) {
    const std::wstring key = wide(name);
    std::wstring value(256, L'\0');
    for (;;) {
        // A variable that exists but is empty also returns length 0. Clearing the error first
        // keeps an old one from making it look absent.
        SetLastError(ERROR_SUCCESS);
        const DWORD length = GetEnvironmentVariableW(key.c_str(), value.data(), DWORD(value.size()));
        if (length == 0 && GetLastError() == ERROR_ENVVAR_NOT_FOUND)
            return std::nullopt;
        if (length < value.size())
            return narrow({value.data(), length});
        // Here the length counts the closing null: a value of 300 units asks for 301, and the next
        // pass returns 300, which fits. The loop goes on if the value has grown in between.
        value.resize(length);
    }
}

void setEnvironment(const char* name, const std::string& value) {
    // The C runtime keeps a copy of its own, which libraries read too.
    SetEnvironmentVariableW(wide(name).c_str(), wide(value).c_str());
    // An empty value removes the name from the runtime's copy.
    _wputenv_s(wide(name).c_str(), wide(value).c_str());
}

uint32_t processId() {
    return GetCurrentProcessId();
}

namespace {

/// Starts the program; `handed`, when not null, is the one handle that it inherits.
bool spawn(const std::string& path, std::span<const std::string> arguments, const std::string& folder,
           HANDLE handed) {
    const std::wstring program = programToStart(path);
    std::wstring line;
    // The program's own path goes first, where a started program expects its name.
    appendArgument<wchar_t>(line, program);
    for (const std::string& argument : arguments)
        appendArgument<wchar_t>(line, wide(argument));
    const std::wstring place = wide(folder);

    STARTUPINFOEXW startup{};
    startup.StartupInfo.cb = sizeof startup;
    std::vector<char> attributes;
    if (handed) {
        SIZE_T size = 0;
        // This call is expected to fail: it is made for the size of the list, which the second
        // call then fills.
        InitializeProcThreadAttributeList(nullptr, 1, 0, &size);
        attributes.resize(size);
        startup.lpAttributeList = reinterpret_cast<LPPROC_THREAD_ATTRIBUTE_LIST>(attributes.data());
        // The list keeps a pointer to the handle variable, not its value, so that variable and the
        // buffer must both outlive the start of the process.
        if (!InitializeProcThreadAttributeList(startup.lpAttributeList, 1, 0, &size) ||
            !UpdateProcThreadAttribute(startup.lpAttributeList, 0, PROC_THREAD_ATTRIBUTE_HANDLE_LIST, &handed,
                                       sizeof handed, nullptr, nullptr))
            return false;
    }
    PROCESS_INFORMATION started{};
    const DWORD flags = CREATE_UNICODE_ENVIRONMENT | (handed ? EXTENDED_STARTUPINFO_PRESENT : 0);
    // The call may write into the command line, hence the mutable buffer. Inheritance is switched
    // on only with a handle to pass, and the list then narrows it to that one. An empty folder
    // leaves the child in the caller's current folder.
    const bool made =
        CreateProcessW(program.c_str(), line.data(), nullptr, nullptr, handed != nullptr, flags, nullptr,
                       place.empty() ? nullptr : place.c_str(), &startup.StartupInfo, &started);
    if (handed)
        DeleteProcThreadAttributeList(startup.lpAttributeList);
    if (!made)
        return false;
    // Closing these does not end the child. True says that it was started, not how it fares.
    CloseHandle(started.hThread);
    CloseHandle(started.hProcess);
    return true;
}

}  // namespace

bool startProgram(const std::string& path, std::span<const std::string> arguments,
                  const std::string& folder) {
    return spawn(path, arguments, folder, nullptr);
}

bool startProgramWithSecret(
    const std::string& path,
    const std::function<std::vector<std::string>(const std::string& channel)>& arguments,
    const std::string& folder, std::string_view secret) {
    // A pipe holds far more than a secret, so the write neither blocks nor comes short. Only the started
    // program inherits its reading end, whose number names the channel.
    SECURITY_ATTRIBUTES inherited{sizeof inherited, nullptr, TRUE};
    HANDLE reader = nullptr, writer = nullptr;
    if (secret.size() > longestSecret || !CreatePipe(&reader, &writer, &inherited, DWORD(longestSecret + 1)))
        return false;
    const OwnedHandle readEnd(reader);
    OwnedHandle writeEnd(writer);
    DWORD written = 0;
    if (!WriteFile(writer, secret.data(), DWORD(secret.size()), &written, nullptr) ||
        written != secret.size())
        return false;
    // While a writing end is open, the child's read would wait for more after the secret instead
    // of seeing the end.
    writeEnd.reset();
    // An inherited handle keeps its number in the child, so the decimal text is valid there. This
    // side's reading end closes on return, after the child has its own.
    return spawn(path, arguments(std::to_string(uintptr_t(reader))), folder, reader);
}

std::optional<std::string> takeHandedSecret(std::string_view channel) {
    uintptr_t number = 0;
    const auto [end, error] = std::from_chars(channel.data(), channel.data() + channel.size(), number);
    const auto handle = reinterpret_cast<HANDLE>(number);
    // The whole text must be a number, so "12x" is refused, and the handle must be a pipe before
    // it is taken over and closed here. A channel can therefore be read once.
    if (error != std::errc() || end != channel.data() + channel.size() || number == 0 ||
        GetFileType(handle) != FILE_TYPE_PIPE)
        return std::nullopt;
    const OwnedHandle pipe(handle);
    // One byte more than a secret may have shows one that is too long.
    std::string secret(longestSecret + 1, '\0');
    size_t length = 0;
    // The count starts at 1 just to enter the loop. A read that fails ends it quietly, as that is
    // how a pipe with no writer left reports its end; what came before is kept.
    for (DWORD got = 1; length < secret.size() && got > 0; length += got)
        if (!ReadFile(handle, secret.data() + length, DWORD(secret.size() - length), &got, nullptr))
            break;
    if (length > longestSecret)
        return std::nullopt;
    secret.resize(length);
    return secret;
}

std::string programFile(const std::string& path) {
    return path;
}

bool openInBrowser(const std::string& address) {
    if (!address.starts_with("http://") && !address.starts_with("https://"))
        return false;
    const auto result = reinterpret_cast<intptr_t>(
        ShellExecuteW(nullptr, L"open", wide(address).c_str(), nullptr, nullptr, SW_SHOWNORMAL));
    // The result is no real handle: values up to 32 are error codes.
    return result > 32;
}

bool openPage(const std::string& address) {
    // Any other would start a program.
    if (!address.starts_with("http://") && !address.starts_with("https://"))
        return false;
    SHELLEXECUTEINFOA page{};
    page.cbSize = sizeof page;
    page.fMask = SEE_MASK_NOCLOSEPROCESS;
    page.lpVerb = "Open";
    page.lpFile = address.c_str();
    page.nShow = SW_SHOWNORMAL;
    const bool opened = ShellExecuteExA(&page);
    // There may be no process to close, as when a browser that already runs takes the page.
    if (page.hProcess)
        CloseHandle(page.hProcess);
    return opened;
}

// Other instances may open the file too, since it is shared; the lock on its first byte decides
// between them. Only a lock violation counts as held by another, so a file that cannot be opened
// leaves the flag false. Closing the handle gives the lock up.
FileLock::FileLock(const std::string& path)
    : handle_(intptr_t(CreateFileW(wide(path).c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                   nullptr, OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr))),
      heldByAnother_(false) {
    if (HANDLE(handle_) == INVALID_HANDLE_VALUE)
        return;
    OVERLAPPED start{};
    heldByAnother_ =
        !LockFileEx(HANDLE(handle_), LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, 1, 0, &start) &&
        GetLastError() == ERROR_LOCK_VIOLATION;
}

FileLock::~FileLock() {
    if (HANDLE(handle_) != INVALID_HANDLE_VALUE)
        CloseHandle(HANDLE(handle_));
}

// Creating a mutex that exists still succeeds and yields a handle; the last error alone tells the
// difference, so the handle must be initialized before the flag.
NamedMutex::NamedMutex(const std::string& name)
    : handle_(intptr_t(CreateMutexW(nullptr, TRUE, wide(name).c_str()))),
      alreadyExisted_(GetLastError() == ERROR_ALREADY_EXISTS) {
    // The name lives as long as any handle to it, so a latecomer lets go at once and does not
    // prolong it.
    if (alreadyExisted_)
        release();
}

void NamedMutex::release() {
    // The exchange leaves 0 behind, which makes a second release do nothing.
    if (const HANDLE mutex = HANDLE(std::exchange(handle_, 0)))
        CloseHandle(mutex);
}

SystemVersion systemVersion() {
    // The documented call answers what the program's manifest claims; the kernel's own tells the truth.
    SystemVersion version{"Windows", 0, 0, 0};
    using GetVersion = LONG(WINAPI*)(OSVERSIONINFOW*);
    const auto query = reinterpret_cast<GetVersion>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"ntdll.dll"), "RtlGetVersion")));
    OSVERSIONINFOW info{};
    info.dwOSVersionInfoSize = sizeof info;
    if (query && query(&info) == 0)
        version = {"Windows", info.dwMajorVersion, info.dwMinorVersion, info.dwBuildNumber,
                   info.dwPlatformId};
    return version;
}

bool enableDataExecutionPrevention() {
    return SetProcessDEPPolicy(PROCESS_DEP_ENABLE) != 0;
}

bool keepStackForFaults(uint32_t bytes) {
    // The call writes the former size back through the pointer, hence the copy. It applies to the
    // calling thread alone.
    ULONG size = bytes;
    return SetThreadStackGuarantee(&size) != 0;
}

bool underWine() {
    return GetProcAddress(GetModuleHandleW(L"ntdll.dll"), "wine_get_version") != nullptr;
}

void endProcess(int exitCode) {
    TerminateProcess(GetCurrentProcess(), UINT(exitCode));
    // Reached only if the termination returns; it too skips destructors and exit handlers.
    std::_Exit(exitCode);
}

std::optional<int32_t> startupShowCommand() {
    STARTUPINFOW startup{.cb = sizeof(STARTUPINFOW)};
    GetStartupInfoW(&startup);
    // Without this flag the show command in the structure has no meaning.
    if (startup.dwFlags & STARTF_USESHOWWINDOW)
        return startup.wShowWindow;
    return std::nullopt;
}

const void* programModule() {
    return GetModuleHandleW(nullptr);
}

const char* commandLine(std::span<char* const>) {
    return GetCommandLineA();
}

}  // namespace vantorel::os
