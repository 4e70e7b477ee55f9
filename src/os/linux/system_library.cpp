#include "os/system_library.h"

#include "os/clock.h"
#include "os/linux/exports.h"
#include "os/message_box.h"
#include "os/user_folders.h"

#include <cctype>
#include <chrono>
#include <clocale>
#include <cmath>
#include <csignal>
#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>
#include <string_view>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>
#include <vector>

// Linux keeps no libraries of the players' system. Its C runtime is the one the game cannot go without: the
// program serves it itself, with the functions of this system's C library whose contract is the same. Of
// KERNEL32.dll it serves what the game asks about the system's version, locale, text and clocks, of WINMM.dll
// its millisecond clock, of OLEAUT32.dll its texts, the clearing of a variant, which the game does at exit,
// and the conversions between calendar and variant dates, and of WS2_32.dll what finding the host's own
// address takes, the dotted text of an address and the byte order of a port.
namespace vantorel::os {
namespace {

constexpr const char* runtimeName = "msvcrt.dll";
constexpr const char* kernelName = "KERNEL32.dll";
constexpr const char* automationName = "OLEAUT32.dll";
constexpr const char* shellName = "SHELL32.dll";
constexpr const char* socketsName = "WS2_32.dll";
constexpr const char* timerName = "WINMM.dll";

int processArgumentCount = 0;
char** processArguments = nullptr;
char** processEnvironment = nullptr;

/// The C library hands every constructor of the program the process's arguments and environment. The list
/// is copied, as `main` may take arguments out of its own.
[[gnu::constructor]] void keepProcessArguments(int count, char** arguments, char** environment) {
    static std::vector<char*> kept;
    kept.assign(arguments, arguments + count);
    kept.push_back(nullptr);
    processArgumentCount = count;
    processArguments = kept.data();
    processEnvironment = environment;
}

/// The application type only tells the system's runtime where to show its messages.
void setAppType(int) {}

/// The process's arguments, as the program's start received them; wildcards are never expanded.
int getMainArguments(int* count, char*** arguments, char*** environment, int, void*) {
    *count = processArgumentCount;
    *arguments = processArguments;
    *environment = processEnvironment;
    return 0;
}

/// Text here is UTF-8, in which no byte of a longer character is below 0x80, so the search by bytes finds
/// only whole characters.
unsigned char* lastCharacter(const unsigned char* text, unsigned int character) {
    char* bytes = reinterpret_cast<char*>(const_cast<unsigned char*>(text));
    return reinterpret_cast<unsigned char*>(std::strrchr(bytes, int(character)));
}

/// How many characters the text would take, without its terminator.
int measureFormatted(const char* format, va_list values) {
    return std::vsnprintf(nullptr, 0, format, values);
}

/// The character after this one: UTF-8 continues a character with bytes 0x80 to 0xbf.
unsigned char* nextCharacter(const unsigned char* text) {
    do
        ++text;
    while ((*text & 0xc0) == 0x80);
    return const_cast<unsigned char*>(text);
}

/// White space is of the single-byte characters only.
int isCharacterSpace(unsigned int character) {
    return character < 0x80 && std::isspace(int(character)) ? 1 : 0;
}

/// A folder that every user may enter, as far as the process's mask of permissions allows.
int makeFolder(const char* path) {
    return mkdir(path, 0777);
}

/// As the system's C runtime has it: a text that just fills the buffer is not terminated, and one longer than
/// the buffer fills it unterminated and answers -1.
int formatCut(char* buffer, size_t room, const char* format, va_list values) {
    va_list measuring;
    va_copy(measuring, values);
    const int length = std::vsnprintf(nullptr, 0, format, measuring);
    va_end(measuring);
    if (length < 0)
        return -1;
    if (static_cast<size_t>(length) < room)
        return std::vsnprintf(buffer, room, format, values);
    std::string whole(static_cast<size_t>(length), '\0');
    std::vsnprintf(whole.data(), whole.size() + 1, format, values);
    std::memcpy(buffer, whole.data(), room);
    return static_cast<size_t>(length) == room ? length : -1;
}

/// A buffer overrun has damaged the stack: the program says so and ends, as it cannot go on safely.
[[noreturn]] void securityErrorHandler(int32_t, void*) {
    constexpr int bufferOverrunExitCode = 3;
    showMessageBox(
        "", "A buffer overrun has damaged the program's stack. The program cannot go on safely and ends.");
    _exit(bufferOverrunExitCode);
}

// The runtime's long is 32 bits wide: offsets and lengths beyond that range fail as they do there.
int32_t seekStream(std::FILE* stream, int32_t offset, int32_t origin) {
    return std::fseek(stream, offset, origin);
}

int32_t streamPosition(std::FILE* stream) {
    const long position = std::ftell(stream);
    return position <= INT32_MAX ? int32_t(position) : -1;
}

int32_t descriptorLength(int32_t descriptor) {
    struct stat status {};
    if (fstat(descriptor, &status) != 0 || status.st_size > INT32_MAX)
        return -1;
    return int32_t(status.st_size);
}

/// The narrow texts, memory, ctype, math, stdio, time and process functions; of the wide ones, whose
/// characters are twice as wide here, only swprintf, in a formatter of our own.
const Export runtimeExports[] = {
    exported("free", std::free),
    exported("malloc", std::malloc),
    exported("realloc", std::realloc),
    exported("calloc", std::calloc),
    exported("_strdup", strdup),
    exported("sqrt", static_cast<double (*)(double)>(std::sqrt)),
    exported("sin", static_cast<double (*)(double)>(std::sin)),
    exported("tan", static_cast<double (*)(double)>(std::tan)),
    exported("atan", static_cast<double (*)(double)>(std::atan)),
    exported("acos", static_cast<double (*)(double)>(std::acos)),
    exported("fabs", static_cast<double (*)(double)>(std::fabs)),
    exported("sprintf", std::sprintf),
    exported("swprintf", formatWide16),
    exported("vsprintf", std::vsprintf),
    exported("_vsnprintf", formatCut),
    exported("_vscprintf", measureFormatted),
    exported("printf", std::printf),
    exported("fprintf", std::fprintf),
    exported("sscanf", std::sscanf),
    exported("strcpy", std::strcpy),
    exported("strcat", std::strcat),
    exported("strstr", static_cast<char* (*)(char*, const char*)>(std::strstr)),
    exported("strrchr", static_cast<char* (*)(char*, int)>(std::strrchr)),
    exported("_mbsrchr", lastCharacter),
    exported("_mbsinc", nextCharacter),
    exported("_ismbcspace", isCharacterSpace),
    exported("strtok", std::strtok),
    exported("strncpy", std::strncpy),
    // Text here is UTF-8, which has no double-byte characters to keep whole: the count is of bytes.
    exported("_mbsnbcpy", std::strncpy),
    exported("strcmp", std::strcmp),
    exported("strncmp", std::strncmp),
    exported("strlen", std::strlen),
    exported("strerror", std::strerror),
    exported("strspn", std::strspn),
    exported("strcspn", std::strcspn),
    exported("strpbrk", static_cast<char* (*)(char*, const char*)>(std::strpbrk)),
    exported("_stricmp", strcasecmp),
    exported("_strnicmp", strncasecmp),
    exported("memset", std::memset),
    exported("memmove", std::memmove),
    exported("memcmp", std::memcmp),
    exported("memchr", static_cast<void* (*)(void*, int, size_t)>(std::memchr)),
    exported("atof", std::atof),
    exported("atol", std::atol),
    exported("isalpha", isalpha),
    exported("isupper", isupper),
    exported("islower", islower),
    exported("isdigit", isdigit),
    exported("isxdigit", isxdigit),
    exported("isspace", isspace),
    exported("ispunct", ispunct),
    exported("isalnum", isalnum),
    exported("isprint", isprint),
    exported("isgraph", isgraph),
    exported("iscntrl", iscntrl),
    exported("_tolower", tolower),
    exported("fopen", std::fopen),
    exported("fclose", std::fclose),
    exported("fread", std::fread),
    exported("fwrite", std::fwrite),
    exported("fgets", std::fgets),
    exported("fseek", seekStream),
    exported("ftell", streamPosition),
    exported("_filelength", descriptorLength),
    exported("fflush", std::fflush),
    exported("ungetc", std::ungetc),
    exported("_fileno", fileno),
    exported("_isatty", isatty),
    exported("remove", std::remove),
    exported("_mkdir", makeFolder),
    exported("_time64", static_cast<int64_t (*)(int64_t*)>(std::time)),
    exported("srand", std::srand),
    exported("rand", std::rand),
    exported("setlocale", std::setlocale),
    exported("strftime", std::strftime),
    exported("raise", std::raise),
    exported("abort", std::abort),
    exported("atexit", static_cast<int (*)(void (*)())>(std::atexit)),
    exported("exit", std::exit),
    exported("__set_app_type", setAppType),
    exported("__getmainargs", getMainArguments),
    exported("_exit", _exit),
    exported("__security_error_handler", securityErrorHandler),
};

/// A variant as the game lays it out: its type, three reserved words and 8 bytes of value.
struct Variant {
    uint16_t type;
    uint16_t reserved[3];
    uint64_t value;
};

constexpr uint16_t VT_BSTR = 8, VT_DISPATCH = 9, VT_VARIANT = 12, VT_UNKNOWN = 13, VT_RECORD = 36,
                   VT_ARRAY = 0x2000, VT_BYREF = 0x4000;
constexpr int32_t S_OK = 0, E_NOTIMPL = int32_t(0x80004001);

/// A value of its own or a reference owns nothing and just becomes empty. Texts, objects and arrays would
/// have to be freed, but the game puts none of them into a variant.
int32_t variantClear(Variant* variant) {
    const uint16_t type = variant->type;
    const bool owns = (type & VT_ARRAY) != 0 || type == VT_BSTR || type == VT_DISPATCH ||
                      type == VT_VARIANT || type == VT_UNKNOWN || type == VT_RECORD;
    if ((type & VT_BYREF) == 0 && owns)
        return E_NOTIMPL;
    variant->type = 0;
    return S_OK;
}

/// A calendar time as the game lays it out, in words.
struct SystemTime {
    uint16_t year, month, weekday, day, hour, minute, second, milliseconds;
};

// A variant date counts days from 30 December 1899; its fraction is the time of day, which before that day
// counts forwards from a negative whole day: -1.25 is 29 December 1899, 6 o'clock.
constexpr std::chrono::sys_days variantEpoch = std::chrono::year{1899} / 12 / 30;
constexpr double firstVariantDay = -657434;  ///< 1 January 100.
constexpr double lastVariantDay = 2958466;   ///< The day after 31 December 9999.
constexpr int32_t secondsPerDay = 86400;

/// The milliseconds are not kept. FALSE for a field out of its range or a year before 100 or after 9999.
int32_t systemTimeToVariantTime(const SystemTime* time, double* date) {
    using namespace std::chrono;
    const year_month_day calendar{year{time->year}, month{time->month}, day{time->day}};
    if (!calendar.ok() || time->year < 100 || time->year > 9999 || time->hour > 23 || time->minute > 59 ||
        time->second > 59)
        return 0;
    const double days = static_cast<double>((sys_days{calendar} - variantEpoch).count());
    const double fraction = (time->hour * 3600 + time->minute * 60 + time->second) / double(secondsPerDay);
    *date = days < 0 ? days - fraction : days + fraction;
    return 1;
}

/// To the nearest second. FALSE for a date before the year 100 or after 9999.
int32_t variantTimeToSystemTime(double date, SystemTime* time) {
    using namespace std::chrono;
    if (!(date >= firstVariantDay && date < lastVariantDay))
        return 0;
    const double whole = std::trunc(date);
    auto seconds = static_cast<int32_t>(std::lround(std::fabs(date - whole) * secondsPerDay));
    sys_days at = variantEpoch + days{static_cast<int32_t>(whole)};
    if (seconds == secondsPerDay) {
        at += days{1};
        seconds = 0;
    }
    const year_month_day calendar{at};
    if (static_cast<int32_t>(calendar.year()) > 9999)
        return 0;
    *time = {static_cast<uint16_t>(static_cast<int32_t>(calendar.year())),
             static_cast<uint16_t>(static_cast<uint32_t>(calendar.month())),
             static_cast<uint16_t>(weekday{at}.c_encoding()),
             static_cast<uint16_t>(static_cast<uint32_t>(calendar.day())),
             static_cast<uint16_t>(seconds / 3600),
             static_cast<uint16_t>(seconds / 60 % 60),
             static_cast<uint16_t>(seconds % 60),
             0};
    return 1;
}

/// A system text: its length in bytes in the word before the characters, and a terminator after them.
char16_t* sysAllocStringLen(const char16_t* text, uint32_t length) {
    const size_t bytes = size_t{length} * sizeof(char16_t);
    if (bytes > UINT32_MAX - sizeof(uint32_t) - sizeof(char16_t))
        return nullptr;
    auto* block = static_cast<uint32_t*>(std::calloc(1, sizeof(uint32_t) + bytes + sizeof(char16_t)));
    if (!block)
        return nullptr;
    *block = static_cast<uint32_t>(bytes);
    auto* characters = reinterpret_cast<char16_t*>(block + 1);
    if (text)
        std::memcpy(characters, text, bytes);
    return characters;
}

void sysFreeString(char16_t* text) {
    if (text)
        std::free(reinterpret_cast<uint32_t*>(text) - 1);
}

const Export automationExports[] = {
    exported("SysAllocStringLen", sysAllocStringLen),
    exported("SysFreeString", sysFreeString),
    exported("VariantClear", variantClear),
    exported("SystemTimeToVariantTime", systemTimeToVariantTime),
    exported("VariantTimeToSystemTime", variantTimeToSystemTime),
};

/// The game imports these by number.
const std::pair<uint16_t, const char*> automationOrdinals[] = {{4, "SysAllocStringLen"},
                                                               {6, "SysFreeString"},
                                                               {9, "VariantClear"},
                                                               {184, "SystemTimeToVariantTime"},
                                                               {185, "VariantTimeToSystemTime"}};

/// The user's documents folder, the one special folder that the game asks for; created when missing.
int32_t shGetSpecialFolderPathA(void* /*window*/, char* path, int32_t folder, int32_t /*create*/) {
    constexpr int32_t documents = 5;
    constexpr size_t pathCapacity = 260;
    const std::string found = folder == documents ? documentsFolder() : std::string();
    if (found.empty() || found.size() >= pathCapacity)
        return 0;
    std::memcpy(path, found.c_str(), found.size() + 1);
    return 1;
}

const Export shellExports[] = {
    exported("SHGetSpecialFolderPathA", shGetSpecialFolderPathA),
};

uint32_t timeGetTime() {
    return systemMilliseconds();
}

const Export timerExports[] = {
    exported("timeGetTime", timeGetTime),
};

struct Library {
    const char* name;
    std::span<const Export> exports;
    std::span<const std::pair<uint16_t, const char*>> ordinals = {};
};

const Library& runtime() {
    static const Library library{runtimeName, runtimeExports};
    return library;
}

const Library& kernel() {
    static const Library library{kernelName, kernelExports()};
    return library;
}

const Library& automation() {
    static const Library library{automationName, automationExports, automationOrdinals};
    return library;
}

/// The game imports these by number.
const std::pair<uint16_t, const char*> socketOrdinals[] = {
    {2, "bind"},           {3, "closesocket"},  {12, "inet_ntoa"},   {15, "ntohs"},      {23, "socket"},
    {52, "gethostbyname"}, {57, "gethostname"}, {115, "WSAStartup"}, {116, "WSACleanup"}};

const Library& sockets() {
    static const Library library{socketsName, socketExports(), socketOrdinals};
    return library;
}

const Library& timer() {
    static const Library library{timerName, timerExports};
    return library;
}

const Library& shell() {
    static const Library library{shellName, shellExports};
    return library;
}

}  // namespace

bool SystemLibrary::systemHasLibraries() {
    return false;
}

std::optional<SystemLibrary> SystemLibrary::load(const char* name) {
    for (const Library* library : {&runtime(), &kernel(), &automation(), &shell(), &sockets(), &timer()})
        if (strcasecmp(name, library->name) == 0)
            return SystemLibrary(const_cast<Library*>(library));
    return std::nullopt;
}

void* SystemLibrary::function(const char* name) const {
    for (const Export& entry : static_cast<const Library*>(module_)->exports)
        if (std::string_view(entry.name) == name)
            return entry.function;
    return nullptr;
}

void* SystemLibrary::function(uint16_t ordinal) const {
    for (const auto& [number, name] : static_cast<const Library*>(module_)->ordinals)
        if (number == ordinal)
            return function(name);
    return nullptr;
}

std::string SystemLibrary::path() const {
    return static_cast<const Library*>(module_)->name;
}

bool SystemLibrary::isWineBuiltin() const {
    return false;
}

}  // namespace vantorel::os
