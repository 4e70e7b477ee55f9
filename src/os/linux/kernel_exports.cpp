#include "os/clock.h"
#include "os/faults.h"
#include "os/files.h"
#include "os/ini.h"
#include "os/linux/exports.h"
#include "os/process.h"
#include "os/text.h"

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <system_error>
#include <thread>
#include <unistd.h>

// What the game asks of KERNEL32.dll about the system, its locale and its text, and the libraries it loads
// by name. Text on this system is UTF-8, so the ANSI code page of every locale, the thread's included, is
// 65001.
namespace vantorel::os {
namespace {

constexpr uint32_t utf8CodePage = 65001;
constexpr uint32_t englishUnitedStates = 0x409;
constexpr uint32_t LOCALE_IDEFAULTANSICODEPAGE = 0x1004;
constexpr uint32_t NORM_IGNORECASE = 1;
constexpr uint32_t CT_CTYPE1 = 1;
constexpr uint16_t C1_ALPHA = 0x100;

struct OsVersionInfoA {
    uint32_t size, major, minor, build, platform;
    char servicePack[128];
};
static_assert(sizeof(OsVersionInfoA) == 148);

/// Answers the code page that a number names; none for one that this system lacks.
std::optional<CodePage> codePageOf(uint32_t number) {
    constexpr uint32_t CP_ACP = 0, CP_OEMCP = 1, CP_THREAD_ACP = 3;
    if (number == CP_ACP || number == CP_OEMCP || number == CP_THREAD_ACP || number == utf8CodePage)
        return CodePage::utf8;
    if (number == static_cast<uint32_t>(CodePage::korean) ||
        number == static_cast<uint32_t>(CodePage::western))
        return CodePage{number};
    return std::nullopt;
}

/// A count of -1 takes the text with its terminator.
template <class Char>
std::basic_string_view<Char> counted(const Char* text, int32_t count) {
    return count < 0 ? std::basic_string_view<Char>(text, std::char_traits<Char>::length(text) + 1)
                     : std::basic_string_view<Char>(text, static_cast<size_t>(count));
}

/// Copies the converted text when `room` is not 0 and it fits; answers its length, or 0 when it does not fit.
template <class Char>
int32_t deliver(const std::basic_string<Char>& converted, Char* out, int32_t room) {
    const auto length = static_cast<int32_t>(converted.size());
    if (room == 0)
        return length;
    if (room < length || !out)
        return 0;
    std::ranges::copy(converted, out);
    return length;
}

int32_t GetVersionExA(OsVersionInfoA* info) {
    if (!info || info->size < sizeof(OsVersionInfoA))
        return 0;
    const SystemVersion system = systemVersion();
    info->major = system.major;
    info->minor = system.minor;
    info->build = system.build;
    info->platform = system.platform;
    std::memset(info->servicePack, 0, sizeof info->servicePack);
    return 1;
}

uint32_t GetThreadLocale() {
    return englishUnitedStates;
}

uint32_t GetACP() {
    return utf8CodePage;
}

/// Knows the default ANSI code page only.
int32_t GetLocaleInfoA(uint32_t, uint32_t type, char* out, int32_t room) {
    if (type != LOCALE_IDEFAULTANSICODEPAGE)
        return 0;
    const std::string text = std::to_string(utf8CodePage);
    return deliver(std::string(text.c_str(), text.size() + 1), out, room);
}

uint32_t GetEnvironmentVariableA(const char* name, char* out, uint32_t room) {
    const char* value = name ? std::getenv(name) : nullptr;
    if (!value)
        return 0;
    const size_t length = std::strlen(value);
    if (!out || room <= length)
        return static_cast<uint32_t>(length + 1);
    std::memcpy(out, value, length + 1);
    return static_cast<uint32_t>(length);
}

int32_t MultiByteToWideChar(uint32_t codePage, uint32_t, const char* text, int32_t count, char16_t* out,
                            int32_t room) {
    const std::optional<CodePage> page = codePageOf(codePage);
    if (!page || !text || count == 0)
        return 0;
    return deliver(fromCodePage(*page, counted(text, count)), out, room);
}

int32_t WideCharToMultiByte(uint32_t codePage, uint32_t, const char16_t* text, int32_t count, char* out,
                            int32_t room, const char*, int32_t* usedDefault) {
    const std::optional<CodePage> page = codePageOf(codePage);
    if (!page || !text || count == 0)
        return 0;
    if (usedDefault)
        *usedDefault = 0;
    return deliver(toCodePage(*page, counted(text, count)), out, room);
}

int32_t lstrlenA(const char* text) {
    return text ? static_cast<int32_t>(std::strlen(text)) : 0;
}

int32_t lstrlenW(const char16_t* text) {
    return text ? static_cast<int32_t>(std::char_traits<char16_t>::length(text)) : 0;
}

/// -1, 0 or 1, by bytes; with `ignoreCase`, ASCII letters compare as lower case.
int32_t compareBytes(std::string_view a, std::string_view b, bool ignoreCase) {
    const auto fold = [&](char c) { return ignoreCase ? static_cast<char>(std::tolower(uint8_t(c))) : c; };
    const size_t common = std::min(a.size(), b.size());
    for (size_t i = 0; i < common; ++i)
        if (fold(a[i]) != fold(b[i]))
            return uint8_t(fold(a[i])) < uint8_t(fold(b[i])) ? -1 : 1;
    return (a.size() > b.size()) - (a.size() < b.size());
}

/// 1 for less, 2 for equal, 3 for greater; 0 for a null text. A count of -1 reads up to the terminator.
int32_t CompareStringA(uint32_t, uint32_t flags, const char* a, int32_t countA, const char* b,
                       int32_t countB) {
    if (!a || !b)
        return 0;
    const auto text = [](const char* chars, int32_t count) {
        return count < 0 ? std::string_view(chars) : std::string_view(chars, static_cast<size_t>(count));
    };
    return 2 + compareBytes(text(a, countA), text(b, countB), flags & NORM_IGNORECASE);
}

/// The class bits of the C locale, with C1_DEFINED as the system sets it on every character; a byte beyond
/// ASCII counts as a letter.
uint16_t characterClasses(uint8_t character) {
    constexpr uint16_t C1_DEFINED = 0x200;
    using Test = int (*)(int);
    constexpr Test testOfBit[] = {isupper, islower, isdigit,  isspace, ispunct,
                                  iscntrl, isblank, isxdigit, isalpha};
    if (character > 0x7f)
        return C1_ALPHA | C1_DEFINED;
    uint16_t classes = C1_DEFINED;
    for (size_t bit = 0; bit < std::size(testOfBit); ++bit)
        classes |= testOfBit[bit](character) ? 1 << bit : 0;
    return classes;
}

/// Knows CT_CTYPE1 only.
int32_t GetStringTypeExA(uint32_t, uint32_t type, const char* text, int32_t count, uint16_t* classes) {
    if (type != CT_CTYPE1 || !text || !classes)
        return 0;
    const std::string_view bytes = counted(text, count);
    std::ranges::transform(bytes, classes, [](char c) { return characterClasses(uint8_t(c)); });
    return 1;
}

/// A null text sorts first.
int32_t lstrcmpiA(const char* a, const char* b) {
    return a && b ? compareBytes(a, b, true) : (a != nullptr) - (b != nullptr);
}

/// As the system packs it: the major version in the low byte, the minor in the next, the build in the high
/// word; the top bit is set on the platforms before NT.
uint32_t GetVersion() {
    constexpr uint32_t ntPlatform = 2, notNt = 0x80000000;
    const SystemVersion system = systemVersion();
    const uint32_t version = (system.major & 0xff) | (system.minor & 0xff) << 8;
    return system.platform == ntPlatform ? version | (system.build & 0xffff) << 16
                                         : version | (system.build & 0x7fff) << 16 | notNt;
}

/// The length without the terminator, or the room that the value needs with it when `room` is too small;
/// 0 when the variable is not set.
uint32_t GetEnvironmentVariableW(const char16_t* name, char16_t* out, uint32_t room) {
    const char* value = name ? std::getenv(toUtf8(name).c_str()) : nullptr;
    if (!value)
        return 0;
    const std::u16string wide = toUtf16(value);
    if (!out || room <= wide.size())
        return static_cast<uint32_t>(wide.size() + 1);
    std::ranges::copy(wide, out);
    out[wide.size()] = 0;
    return static_cast<uint32_t>(wide.size());
}

/// The wide texts compare as their UTF-8 forms do, which keeps the order of their characters.
int32_t CompareStringW(uint32_t locale, uint32_t flags, const char16_t* a, int32_t countA, const char16_t* b,
                       int32_t countB) {
    if (!a || !b)
        return 0;
    const auto narrow = [](const char16_t* text, int32_t count) {
        const std::u16string_view wide =
            count < 0 ? std::u16string_view(text) : std::u16string_view(text, static_cast<size_t>(count));
        return toUtf8(wide);
    };
    const std::string textA = narrow(a, countA), textB = narrow(b, countB);
    return CompareStringA(locale, flags, textA.data(), static_cast<int32_t>(textA.size()), textB.data(),
                          static_cast<int32_t>(textB.size()));
}

/// Knows CT_CTYPE1 only; a character beyond ASCII counts as a letter.
int32_t GetStringTypeExW(uint32_t, uint32_t type, const char16_t* text, int32_t count, uint16_t* classes) {
    if (type != CT_CTYPE1 || !text || !classes)
        return 0;
    const std::u16string_view units = counted(text, count);
    std::ranges::transform(units, classes,
                           [](char16_t c) { return characterClasses(c > 0x7f ? 0xff : uint8_t(c)); });
    return 1;
}

/// A null text sorts first.
int32_t lstrcmpiW(const char16_t* a, const char16_t* b) {
    return a && b ? compareBytes(toUtf8(a), toUtf8(b), true) : (a != nullptr) - (b != nullptr);
}

/// The resource tree of a module image that lies in memory, as the players' system lays it out: the image
/// header's offset at 60 of the module, the resource table's offset at 136 of the image header.
struct ResourceDirectory {
    uint32_t characteristics, timeStamp;
    uint16_t majorVersion, minorVersion;
    uint16_t namedCount, numberedCount;
};
struct ResourceDirectoryEntry {
    uint32_t id;
    uint32_t target;  ///< From the tree's root; the top bit marks another directory.
};

uint32_t wordAt(const uint8_t* module, uint32_t offset) {
    uint32_t word;
    std::memcpy(&word, module + offset, sizeof word);
    return word;
}

/// The numbered entry of that id, or with `anyEntry` the first numbered one.
std::optional<uint32_t> childOf(const uint8_t* root, uint32_t offset, uint32_t id, bool anyEntry) {
    ResourceDirectory directory;
    std::memcpy(&directory, root + offset, sizeof directory);
    const uint8_t* entries =
        root + offset + sizeof directory + directory.namedCount * sizeof(ResourceDirectoryEntry);
    for (uint16_t i = 0; i < directory.numberedCount; ++i) {
        ResourceDirectoryEntry entry;
        std::memcpy(&entry, entries + i * sizeof entry, sizeof entry);
        if (anyEntry || entry.id == id)
            return entry.target & INT32_MAX;
    }
    return std::nullopt;
}

/// Knows numbered types and names only. Language 0 takes the first language that the resource has.
const void* FindResourceExA(const uint8_t* module, const char* type, const char* name, uint16_t language) {
    constexpr uintptr_t firstName = 0x10000;
    const auto number = [](const char* id) { return static_cast<uint32_t>(reinterpret_cast<uintptr_t>(id)); };
    if (!module || reinterpret_cast<uintptr_t>(type) >= firstName ||
        reinterpret_cast<uintptr_t>(name) >= firstName || module[0] != 'M' || module[1] != 'Z')
        return nullptr;
    const uint32_t rootOffset = wordAt(module, wordAt(module, 60) + 136);
    if (rootOffset == 0)
        return nullptr;
    const uint8_t* root = module + rootOffset;
    std::optional<uint32_t> offset = 0;
    offset = childOf(root, *offset, number(type), false);
    if (offset)
        offset = childOf(root, *offset, number(name), false);
    if (offset)
        offset = childOf(root, *offset, language, language == 0);
    return offset ? root + *offset : nullptr;
}

const void* FindResourceA(const uint8_t* module, const char* name, const char* type) {
    return FindResourceExA(module, type, name, 0);
}

/// A settings file of the system's: a relative name starts from the current folder, as the system's does.
IniFile profileFile(const char* file) {
    char folder[4096];
    if (!getcwd(folder, sizeof folder))
        return IniFile();
    return IniFile::load(resolvePath(folder, file ? file : "")).value_or(IniFile());
}

/// The key's leading number, or the fallback when the key or the file is missing. Listing a file's sections
/// or keys (a null section or key) is not served: it answers the fallback.
uint32_t GetPrivateProfileIntA(const char* section, const char* key, int32_t fallback, const char* file) {
    if (!section || !key)
        return static_cast<uint32_t>(fallback);
    return static_cast<uint32_t>(profileFile(file).getInt(section, key, fallback));
}

/// Copies the key's value, or the fallback, cut to `room` - 1 characters and terminated; answers the
/// characters copied.
uint32_t GetPrivateProfileStringA(const char* section, const char* key, const char* fallback, char* out,
                                  uint32_t room, const char* file) {
    if (!out || room == 0)
        return 0;
    const std::string_view otherwise = fallback ? fallback : "";
    const std::string value =
        section && key ? profileFile(file).get(section, key, otherwise) : std::string(otherwise);
    const size_t length = std::min<size_t>(value.size(), room - 1);
    std::memcpy(out, value.data(), length);
    out[length] = '\0';
    return static_cast<uint32_t>(length);
}

/// Stores the key's value in the settings file, which is made when missing, and answers nonzero when the file
/// was written. Removing a key or a section (a null value or key) is not served: it answers 0.
int32_t WritePrivateProfileStringA(const char* section, const char* key, const char* value,
                                   const char* file) {
    char folder[4096];
    if (!section || !key || !value || !getcwd(folder, sizeof folder))
        return 0;
    const std::string path = resolvePath(folder, file ? file : "");
    IniFile settings = IniFile::load(path).value_or(IniFile());
    settings.set(section, key, value);
    return settings.save(path) ? 1 : 0;
}

/// The one heap of the process, which the program's heap functions serve.
void* GetProcessHeap() {
    constexpr uintptr_t processHeap = 0x1000;
    return reinterpret_cast<void*>(processHeap);
}

/// Of the libraries loaded by name, only those that this layer serves exist here; the handle of one is its
/// record, kept for the life of the process. Any other name, such as a browser embedding library, answers
/// none, as it does on a system that lacks the library, and takes no memory: a crash handler asks too.
void* LoadLibraryA(const char* name) {
    static std::mutex guard;
    static std::map<std::string, SystemLibrary> loaded;
    if (!name || !SystemLibrary::load(name))
        return nullptr;
    std::string key = name;
    std::ranges::transform(key, key.begin(), [](char c) { return char(std::tolower(uint8_t(c))); });
    const std::scoped_lock lock(guard);
    if (const auto found = loaded.find(key); found != loaded.end())
        return &found->second;
    std::optional<SystemLibrary> library = SystemLibrary::load(name);
    return library ? &loaded.emplace(key, *library).first->second : nullptr;
}

/// Ends the process at once, as the system's does, without the C runtime's exit functions.
[[noreturn]] void ExitProcess(uint32_t exitCode) {
    endProcess(static_cast<int>(exitCode));
}

/// The program itself answers for no name; a library is found only once LoadLibraryA has loaded it.
void* GetModuleHandleA(const char* name) {
    static const char program = 0;
    return name ? nullptr : const_cast<char*>(&program);
}

/// A name below 0x10000 is an ordinal.
void* GetProcAddress(void* module, const char* name) {
    constexpr uintptr_t firstName = 0x10000;
    if (!module || !name)
        return nullptr;
    const auto* library = static_cast<const SystemLibrary*>(module);
    const auto value = reinterpret_cast<uintptr_t>(name);
    return value < firstName ? library->function(static_cast<uint16_t>(value)) : library->function(name);
}

/// What an exception filter is handed, as the players' system lays it out.
struct ExceptionRecord {
    uint32_t code;
    uint32_t flags;
    ExceptionRecord* next;
    uint64_t address;
    uint32_t parameterCount;
    uint64_t parameters[15];  ///< For an access violation: 0 read, 1 write, 8 execute; then the address.
};
struct ExceptionPointers {
    ExceptionRecord* record;
    const ThreadContext* registers;  ///< This system's registers; no filter here reads them.
};

using ExceptionFilter = int32_t (*)(ExceptionPointers* exception);
std::atomic<ExceptionFilter> exceptionFilter;

void offerUnhandledFault(const Fault& fault) {
    constexpr uint64_t accessCodes[] = {0, 1, 8};
    ExceptionRecord record{uint32_t(fault.code), 0, nullptr, fault.context.rip, 2, {}};
    record.parameters[0] = accessCodes[size_t(fault.access)];
    record.parameters[1] = fault.address;
    ExceptionPointers pointers{&record, &fault.context};
    if (const ExceptionFilter filter = exceptionFilter)
        filter(&pointers);
}

/// Faults that no handler takes go to the filter before the process ends. Answers the filter before.
void* SetUnhandledExceptionFilter(void* filter) {
    const ExceptionFilter previous = exceptionFilter.exchange(reinterpret_cast<ExceptionFilter>(filter));
    setUnhandledFaultFilter(offerUnhandledFault);
    return reinterpret_cast<void*>(previous);
}

/// Knows the program's own module only, named by null. A path that does not fit is cut and terminated, and
/// the answer is then the room.
uint32_t GetModuleFileNameA(void* module, char* path, uint32_t room) {
    if (module || room == 0)
        return 0;
    const ssize_t length = readlink("/proc/self/exe", path, room - 1);
    if (length < 0)
        return 0;
    path[length] = 0;
    return uint32_t(length) == room - 1 ? room : uint32_t(length);
}

/// The length without the terminator, or the room that the folder needs when `room` is too small.
uint32_t GetCurrentDirectoryA(uint32_t room, char* folder) {
    char path[4096];
    if (!getcwd(path, sizeof path))
        return 0;
    const size_t length = std::strlen(path);
    if (length >= room)
        return uint32_t(length + 1);
    std::memcpy(folder, path, length + 1);
    return uint32_t(length);
}

thread_local uint32_t lastError;

uint32_t GetLastError() {
    return lastError;
}

void SetLastError(uint32_t error) {
    lastError = error;
}

/// The system's number for what the C library calls `error`.
uint32_t errorNumberOf(int error) {
    constexpr uint32_t ERROR_FILE_NOT_FOUND = 2, ERROR_PATH_NOT_FOUND = 3, ERROR_ACCESS_DENIED = 5,
                       ERROR_FILE_EXISTS = 80, ERROR_INVALID_PARAMETER = 87;
    switch (error) {
    case ENOENT: return ERROR_FILE_NOT_FOUND;
    case ENOTDIR: return ERROR_PATH_NOT_FOUND;
    case EEXIST: return ERROR_FILE_EXISTS;
    case EINVAL: return ERROR_INVALID_PARAMETER;
    }
    return ERROR_ACCESS_DENIED;
}

/// A file's handle is its descriptor, kept clear of 0 and of the process's pseudo-handle.
void* fileHandle(int descriptor) {
    return reinterpret_cast<void*>(uintptr_t(descriptor + 1) * 4);
}

/// Files only. The sharing, the security and the model file mean nothing here.
void* CreateFileA(const char* path, uint32_t access, uint32_t, void*, uint32_t disposition, uint32_t, void*) {
    constexpr uint32_t GENERIC_READ = 0x80000000, GENERIC_WRITE = 0x40000000;
    constexpr int creation[] = {-1,
                                O_CREAT | O_EXCL,   // CREATE_NEW
                                O_CREAT | O_TRUNC,  // CREATE_ALWAYS
                                0,                  // OPEN_EXISTING
                                O_CREAT,            // OPEN_ALWAYS
                                O_TRUNC};           // TRUNCATE_EXISTING
    const bool reads = access & GENERIC_READ, writes = access & GENERIC_WRITE;
    if (!path || disposition == 0 || disposition >= std::size(creation)) {
        SetLastError(errorNumberOf(EINVAL));
        return reinterpret_cast<void*>(intptr_t{-1});
    }
    const int mode = reads && writes ? O_RDWR : writes ? O_WRONLY : O_RDONLY;
    const int descriptor = open(path, mode | creation[disposition] | O_CLOEXEC, 0644);
    if (descriptor < 0) {
        SetLastError(errorNumberOf(errno));
        return reinterpret_cast<void*>(intptr_t{-1});
    }
    return fileHandle(descriptor);
}

/// Copies a whole file. An existing copy is replaced unless `failIfExists` is set.
/// What a resource handle names: the resource's data entry, whose bytes lie that far from the module's start.
struct ResourceDataEntry {
    uint32_t offset;
    uint32_t size;
    uint32_t codePage;
    uint32_t reserved;
};

/// A module here is its image in memory, so its resources need no loading.
const void* LoadResource(const uint8_t* module, const ResourceDataEntry* resource) {
    return module && resource ? module + resource->offset : nullptr;
}

const void* LockResource(const void* loaded) {
    return loaded;
}

uint32_t SizeofResource(const uint8_t*, const ResourceDataEntry* resource) {
    return resource ? resource->size : 0;
}

int32_t CopyFileA(const char* from, const char* to, int32_t failIfExists) {
    if (!from || !to) {
        SetLastError(errorNumberOf(EINVAL));
        return 0;
    }
    if (failIfExists && access(to, F_OK) == 0) {
        SetLastError(errorNumberOf(EEXIST));
        return 0;
    }
    const std::optional<Bytes> bytes = readFile(from);
    if (!bytes) {
        SetLastError(errorNumberOf(ENOENT));
        return 0;
    }
    if (!writeFile(to, *bytes)) {
        SetLastError(errorNumberOf(EACCES));
        return 0;
    }
    return 1;
}

/// The descriptor behind a handle of `fileHandle`; -1 for any other value.
int descriptorOf(void* handle) {
    const auto value = reinterpret_cast<uintptr_t>(handle);
    return value < 4 || value % 4 != 0 || value > uintptr_t(INT32_MAX) ? -1 : int(value / 4) - 1;
}

/// A thread's handle names nothing that could be waited on here: it is only told apart from a file's.
constexpr uintptr_t threadHandleTag = 2;

bool isThreadHandle(void* handle) {
    return (reinterpret_cast<uintptr_t>(handle) & 3) == threadHandleTag;
}

/// Files of `CreateFileA`, the standard streams and the threads of `CreateThread`.
int32_t CloseHandle(void* handle) {
    if (isThreadHandle(handle))
        return 1;
    const int descriptor = descriptorOf(handle);
    if (descriptor < 0) {
        SetLastError(errorNumberOf(EINVAL));
        return 0;
    }
    return close(descriptor) == 0;
}

/// The process's console is the terminal, or wherever its starter sent its output: it always has one, and
/// as the system answers a process that has its console, no other is made.
int32_t AllocConsole() {
    SetLastError(errorNumberOf(EACCES));
    return 0;
}

/// The standard input, output and error streams; an invalid handle for any other number.
void* GetStdHandle(uint32_t which) {
    constexpr uint32_t STD_INPUT_HANDLE = uint32_t(-10), STD_ERROR_HANDLE = uint32_t(-12);
    if (which > STD_INPUT_HANDLE || which < STD_ERROR_HANDLE) {
        SetLastError(errorNumberOf(EINVAL));
        return reinterpret_cast<void*>(intptr_t{-1});
    }
    return fileHandle(int(STD_INPUT_HANDLE - which));
}

/// The 8-bit text goes to the handle's file byte for byte.
int32_t WriteConsoleA(void* console, const char* text, uint32_t count, uint32_t* written, void*) {
    const int descriptor = descriptorOf(console);
    uint32_t done = 0;
    while (descriptor >= 0 && done < count) {
        const ssize_t wrote = write(descriptor, text + done, count - done);
        if (wrote < 0 && errno == EINTR)
            continue;
        if (wrote <= 0)
            break;
        done += static_cast<uint32_t>(wrote);
    }
    if (written)
        *written = done;
    if (done < count)
        SetLastError(errorNumberOf(descriptor < 0 ? EINVAL : errno));
    return done == count;
}

uint32_t GetCurrentThreadId() {
    return uint32_t(gettid());
}

using ThreadStart = uint32_t (*)(void* argument);

/// Starts `start` with `argument` on a thread of its own, with the system's default stack whatever the size
/// asked. A thread cannot be made to wait for its start here, so CREATE_SUSPENDED is refused.
void* CreateThread(void*, size_t, ThreadStart start, void* argument, uint32_t flags, uint32_t* threadId) {
    constexpr uint32_t CREATE_SUSPENDED = 4;
    if (!start || (flags & CREATE_SUSPENDED) != 0) {
        SetLastError(errorNumberOf(EINVAL));
        return nullptr;
    }
    static std::atomic<uint32_t> started = 0;
    std::atomic<uint32_t> id = 0;
    std::atomic<bool> named = false;
    try {
        std::thread([&, start, argument] {
            id = GetCurrentThreadId();
            named = true;
            named.notify_one();
            start(argument);
        }).detach();
    } catch (const std::system_error&) {
        SetLastError(errorNumberOf(EAGAIN));
        return nullptr;
    }
    named.wait(false);
    if (threadId)
        *threadId = id;
    return reinterpret_cast<void*>(uintptr_t(++started) << 2 | threadHandleTag);
}

uint32_t GetCurrentProcessId() {
    return uint32_t(getpid());
}

struct FileTime {
    uint32_t low, high;
};

/// The time as a FILETIME: 100 ns steps since 1601, in UTC.
void GetSystemTimeAsFileTime(FileTime* time) {
    constexpr uint64_t stepsTo1970 = 116444736000000000;
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    const uint64_t steps = stepsTo1970 + uint64_t(now.tv_sec) * 10000000 + uint64_t(now.tv_nsec) / 100;
    *time = {uint32_t(steps), uint32_t(steps >> 32)};
}

uint32_t GetTickCount() {
    return systemTickCount();
}

void Sleep(uint32_t milliseconds) {
    sleepMilliseconds(milliseconds);
}

int32_t QueryPerformanceCounter(int64_t* count) {
    *count = performanceCounter();
    return 1;
}

int32_t QueryPerformanceFrequency(int64_t* frequency) {
    *frequency = performanceFrequency();
    return 1;
}

/// The calendar record of the system: eight 16-bit fields, the weekday third.
struct SystemTime {
    uint16_t year, month, weekday, day, hour, minute, second, millisecond;
};

void GetLocalTime(SystemTime* time) {
    const CalendarTime now = localTime();
    const auto word = [](int value) { return static_cast<uint16_t>(value); };
    *time = {word(now.year), word(now.month),  word(now.weekday), word(now.day),
             word(now.hour), word(now.minute), word(now.second),  word(now.millisecond)};
}

void* GetCurrentProcess() {
    return reinterpret_cast<void*>(intptr_t{-1});
}

/// Ends this process only; the system's buffers are not written out.
int32_t TerminateProcess(void* process, uint32_t exitCode) {
    if (process != GetCurrentProcess())
        return 0;
    _exit(int(exitCode));
}

}  // namespace

uint32_t lastSystemError() {
    return GetLastError();
}

void setLastSystemError(uint32_t error) {
    SetLastError(error);
}

std::span<const Export> kernelExports() {
    // Made at the first ask, which may come from another file's static objects before this file's are built.
    static const Export exports[] = {
        exported("GetVersionExA", GetVersionExA),
        exported("GetThreadLocale", GetThreadLocale),
        exported("GetACP", GetACP),
        exported("GetLocaleInfoA", GetLocaleInfoA),
        exported("GetEnvironmentVariableA", GetEnvironmentVariableA),
        exported("MultiByteToWideChar", MultiByteToWideChar),
        exported("WideCharToMultiByte", WideCharToMultiByte),
        exported("lstrlenA", lstrlenA),
        exported("lstrlenW", lstrlenW),
        exported("CompareStringA", CompareStringA),
        exported("GetStringTypeExA", GetStringTypeExA),
        exported("lstrcmpiA", lstrcmpiA),
        exported("GetVersion", GetVersion),
        exported("GetEnvironmentVariableW", GetEnvironmentVariableW),
        exported("CompareStringW", CompareStringW),
        exported("GetStringTypeExW", GetStringTypeExW),
        exported("lstrcmpiW", lstrcmpiW),
        exported("GetPrivateProfileIntA", GetPrivateProfileIntA),
        exported("FindResourceExA", FindResourceExA),
        exported("FindResourceA", FindResourceA),
        exported("GetPrivateProfileStringA", GetPrivateProfileStringA),
        exported("WritePrivateProfileStringA", WritePrivateProfileStringA),
        exported("GetProcessHeap", GetProcessHeap),
        exported("LoadLibraryA", LoadLibraryA),
        exported("GetProcAddress", GetProcAddress),
        exported("GetModuleHandleA", GetModuleHandleA),
        exported("ExitProcess", ExitProcess),
        exported("SetUnhandledExceptionFilter", SetUnhandledExceptionFilter),
        exported("GetModuleFileNameA", GetModuleFileNameA),
        exported("GetCurrentDirectoryA", GetCurrentDirectoryA),
        exported("GetLastError", GetLastError),
        exported("SetLastError", SetLastError),
        exported("CreateFileA", CreateFileA),
        exported("CloseHandle", CloseHandle),
        exported("AllocConsole", AllocConsole),
        exported("GetStdHandle", GetStdHandle),
        exported("WriteConsoleA", WriteConsoleA),
        exported("CopyFileA", CopyFileA),
        exported("LoadResource", LoadResource),
        exported("LockResource", LockResource),
        exported("SizeofResource", SizeofResource),
        exported("GetCurrentThreadId", GetCurrentThreadId),
        exported("GetCurrentProcessId", GetCurrentProcessId),
        exported("CreateThread", CreateThread),
        exported("GetSystemTimeAsFileTime", GetSystemTimeAsFileTime),
        exported("GetCurrentProcess", GetCurrentProcess),
        exported("GetTickCount", GetTickCount),
        exported("Sleep", Sleep),
        exported("QueryPerformanceCounter", QueryPerformanceCounter),
        exported("QueryPerformanceFrequency", QueryPerformanceFrequency),
        exported("GetLocalTime", GetLocalTime),
        exported("TerminateProcess", TerminateProcess),
        exported("InitializeCriticalSectionEx", InitializeCriticalSectionEx),
        exported("CreateIoCompletionPort", CreateIoCompletionPort),
        exported("GetQueuedCompletionStatus", GetQueuedCompletionStatus),
        exported("GetQueuedCompletionStatusEx", GetQueuedCompletionStatusEx),
        exported("PostQueuedCompletionStatus", PostQueuedCompletionStatus),
    };
    return exports;
}

}  // namespace vantorel::os
