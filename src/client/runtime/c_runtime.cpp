/*
 * Binds the C runtime functions that the client names to host functions and supplies those whose
 * contract or heap must differ. redirect fills boundHosts, a table parallel to crtFunctions,
 * choosing for each name the client's own 32-bit version, the game heap's version or the system's
 * export, and registers the rows that have a client address. Until it has run, lookups by name
 * find nothing and the exit function is null. Afterwards crtBinding and crtBound answer from that
 * table. The time, find and heap wrappers narrow the host's results to the client's 32-bit types.
 */
#include "client/runtime/c_runtime.h"

#include "client/host/arena.h"
#include "client/host/fatal.h"
#include "client/host/heap.h"
#include "client/host/log.h"
#include "client/host/registry.h"
#include "os/clock.h"
#include "os/file_search.h"
#include "os/message_box.h"
#include "os/process.h"
#include "os/system_library.h"

#include <cstring>
#include <optional>
#include <string>
#include <string_view>

namespace vantorel {
namespace {

// One state for the whole program, so an extra draw anywhere shifts the sequence for every later
// caller. The rows named rand and srand bind the system's functions instead, which keep a state of
// their own.
uint32_t randomState = 1;

constexpr const char* systemRuntimeName = "msvcrt.dll";
constexpr int systemRuntimeMissingExitCode = 255;
// Limits only the log lines; names beyond this number are still counted.
constexpr uint32_t loggedMissingNames = 40;

/// Names that the system's runtime lacks, logged or not.
uint32_t missingNames = 0;
// Null until redirect has run, and after it too when the system's runtime exports no exit.
ExitFunction exitFunction = nullptr;

/// What the binding line names: the runtime's file, and whether it is Wine's builtin one.
struct BoundRuntime {
    std::string path;
    bool wineBuiltin;
};
// Filled at the end of redirect and kept because logRuntimeBinding writes its line later, when the
// library object is no longer at hand.
BoundRuntime boundRuntime;

/// A C runtime function of the client image, in the image's order.
struct crtFunction {
    /// 0 where the client address of the function is not known; the row is bound and counted, but
    /// registers nothing.
    Address address;
    /// As the system's C runtime exports it; the 32-bit decorated name for the members of the runtime's
    /// classes, `terminate` and `unexpected`.
    const char* name;
};

// Lookups by name scan from the top and stop at the first match. Two rows are named memmove
// because it has two client addresses; both are bound to the same host function, so it does not
// matter which one a lookup finds. Names are matched exactly, decoration and leading underscores
// included.
const crtFunction crtFunctions[] = {
    {0x67d182, "free"},
    {0, "__CxxFrameHandler"},
    {0, "__CxxLongjmpUnwind"},
    {0, "_global_unwind2"},
    {0, "_local_unwind2"},
    {0, "_abnormal_termination"},
    {0x67d78d, "malloc"},
    {0, "_resetstkoflw"},
    {0, "_except_handler3"},
    {0, "_seh_longjmp_unwind"},
    {0, "??1type_info@@UAE@XZ"},            // type_info::~type_info()
    {0, "??8type_info@@QBEHABV0@@Z"},       // type_info::operator==(type_info const&)
    {0, "??9type_info@@QBEHABV0@@Z"},       // type_info::operator!=(type_info const&)
    {0, "?before@type_info@@QBEHABV1@@Z"},  // type_info::before(type_info const&)
    {0, "_CxxThrowException"},
    {0, "wcscat"},
    {0, "wcscpy"},
    {0x67db94, "sqrt"},
    {0x67dc3a, "sprintf"},
    {0, "_scprintf"},
    {0x67dd40, "strcpy"},
    {0x67dd50, "strcat"},
    {0, "strstr"},
    {0x67ded0, "memset"},
    {0x67df30, "atof"},
    {0, "exit"},
    {0, "_exit"},
    {0, "_cexit"},
    {0, "_c_exit"},
    {0x67e14d, "atol"},
    {0, "_atoi64"},
    {0x67e290, "strcmp"},
    {0x67e320, "memmove"},
    {0, "remove"},
    {0x67e68c, "_mbsrchr"},
    {0, "sin"},
    {0x67e7c0, "strlen"},
    {0, "fclose"},
    {0, "fwrite"},
    {0, "_fsopen"},
    {0, "fopen"},
    {0, "fread"},
    {0, "_onexit"},
    {0x67ed9f, "atexit"},
    {0, "_findclose"},
    {0, "_findfirst"},
    {0, "_findnext"},
    {0, "_mkdir"},
    {0, "_time64"},
    {0, "_localtime64"},
    {0, "fprintf"},
    {0x67f320, "_vsnprintf"},
    {0, "srand"},
    {0, "rand"},
    {0x67f3a5, "swprintf"},
    {0, "_scwprintf"},
    {0x67f445, "fabs"},
    {0, "atan"},
    {0x67f61a, "??0exception@@QAE@XZ"},       // exception::exception()
    {0x67f62b, "??0exception@@QAE@ABQBD@Z"},  // exception::exception(char const* const&)
    {0x67f668, "??0exception@@QAE@ABV0@@Z"},  // exception::exception(exception const&)
    {0x67f6b2, "??1exception@@UAE@XZ"},       // exception::~exception()
    {0x67f6c8, "?what@exception@@UBEPBDXZ"},  // exception::what()
    {0, "??4exception@@QAEAAV0@ABV0@@Z"},     // exception::operator=(exception const&)
    {0x67f820, "memmove"},
    {0x67fb5d, "sscanf"},
    {0, "fgets"},
    {0, "acos"},
    {0, "fseek"},
    {0, "fflush"},
    {0x67ffa3, "_mbsnbcpy"},
    {0, "tan"},
    {0, "strrchr"},
    {0, "ftell"},
    {0, "_mbsinc"},
    {0, "_ismbcspace"},
    {0, "vsprintf"},
    {0, "_vscprintf"},
    {0, "_purecall"},
    {0, "printf"},
    {0, "mktime"},
    {0, "time"},
    {0, "localtime"},
    {0, "strtok"},
    {0, "strncpy"},
    {0x680a10, "memcmp"},
    {0, "_filelength"},
    {0, "wcscmp"},
    {0, "_wcsicmp"},
    {0, "vswprintf"},
    {0, "_vscwprintf"},
    {0, "_wcsupr"},
    {0, "_wcslwr"},
    {0, "wcsstr"},
    {0, "wcschr"},
    {0, "wcsspn"},
    {0, "wcscspn"},
    {0, "isleadbyte"},
    {0, "iswalpha"},
    {0, "iswupper"},
    {0, "iswlower"},
    {0, "iswdigit"},
    {0, "iswxdigit"},
    {0, "iswspace"},
    {0, "iswpunct"},
    {0, "iswalnum"},
    {0, "iswprint"},
    {0, "iswgraph"},
    {0, "iswcntrl"},
    {0, "iswascii"},
    {0, "_stricmp"},
    {0, "_strupr"},
    {0, "_strlwr"},
    {0, "_ismbcdigit"},
    {0, "wcsftime"},
    {0, "__RTtypeid"},
    {0, "__RTCastToVoid"},
    {0, "__RTDynamicCast"},
    {0, "_wmakepath"},
    {0, "_wsplitpath"},
    {0, "swscanf"},
    {0, "wcsncpy"},
    {0, "_wtol"},
    {0, "_wtoi64"},
    {0, "_itoa"},
    {0, "_ltoa"},
    {0, "_ultoa"},
    {0, "_i64toa"},
    {0, "_ui64toa"},
    {0, "strncmp"},
    {0, "strerror"},
    {0, "_errno"},
    {0, "__doserrno"},
    {0, "memchr"},
    {0, "_EH_prolog"},
    {0, "realloc"},
    {0, "_get_sbh_threshold"},
    {0, "_set_sbh_threshold"},
    {0, "__DestructExceptionObject"},
    {0, "__CxxRegisterExceptionObject"},
    {0, "__CxxDetectRethrow"},
    {0, "__CxxUnregisterExceptionObject"},
    {0, "__CxxCallUnwindDtor"},
    {0, "__CxxCallUnwindVecDtor"},
    {0, "__CxxExceptionFilter"},
    {0, "?terminate@@YAXXZ"},   // terminate()
    {0, "?unexpected@@YAXXZ"},  // unexpected()
    {0, "_flsbuf"},
    {0, "isalpha"},
    {0, "isupper"},
    {0, "islower"},
    {0, "isdigit"},
    {0, "isxdigit"},
    {0, "isspace"},
    {0, "ispunct"},
    {0, "isalnum"},
    {0, "isprint"},
    {0, "isgraph"},
    {0, "iscntrl"},
    {0, "__isascii"},
    {0, "__toascii"},
    {0, "__iscsymf"},
    {0, "__iscsym"},
    {0, "_isctype"},
    {0, "setlocale"},
    {0, "_getmbcp"},
    {0, "_setmbcp"},
    {0, "_close"},
    {0, "_write"},
    {0, "_filbuf"},
    {0, "_read"},
    {0, "_msize"},
    {0, "_tzset"},
    {0, "_gmtime64"},
    {0, "_set_SSE2_enable"},
    {0, "_lseek"},
    {0, "_commit"},
    {0, "gmtime"},
    {0, "_XcptFilter"},
    {0, "__CppXcptFilter"},
    {0, "_get_osfhandle"},
    {0, "_open_osfhandle"},
    {0x68c456, "__security_error_handler"},
    {0, "__buffer_overrun"},
    {0, "towlower"},
    {0, "__crtLCMapStringW"},
    {0, "iswctype"},
    {0, "_tolower"},
    {0, "__crtLCMapStringA"},
    {0, "strspn"},
    {0, "mbstowcs"},
    {0, "_Getdays"},
    {0, "_Getmonths"},
    {0, "_Gettnames"},
    {0, "_Strftime"},
    {0, "strftime"},
    {0, "wcstombs"},
    {0, "calloc"},
    {0, "abort"},
    {0, "_atoldbl"},
    {0, "_fpreset"},
    {0, "_statusfp"},
    {0, "_clearfp"},
    {0, "_control87"},
    {0, "_controlfp"},
    {0, "_isatty"},
    {0, "wctomb"},
    {0, "__STRINGTOLD"},
    {0, "___lc_codepage_func"},
    {0, "___lc_collate_cp_func"},
    {0, "___lc_handle_func"},
    {0, "strcspn"},
    {0, "strpbrk"},
    {0, "_fcloseall"},
    {0, "_lseeki64"},
    {0, "_open"},
    {0, "fputwc"},
    {0, "mbtowc"},
    {0, "ungetc"},
    {0, "_ismbbkprint"},
    {0, "_ismbbkpunct"},
    {0, "_ismbbalnum"},
    {0, "_ismbbalpha"},
    {0, "_ismbbgraph"},
    {0, "_ismbbprint"},
    {0, "_ismbbpunct"},
    {0, "_ismbblead"},
    {0, "_ismbbtrail"},
    {0, "_ismbbkana"},
    {0, "__crtGetStringTypeW"},
    {0, "fgetwc"},
    {0, "ungetwc"},
    {0, "signal"},
    {0, "raise"},
    {0, "$I10_OUTPUT"},
    {0, "_strnicmp"},
    {0, "_chsize"},
    {0, "_mbsnbicoll"},
    {0, "__crtGetLocaleInfoW"},
    {0, "_setmode"},
    {0, "__crtCompareStringA"},
    {0, "_strdup"},
    {0, "_mbschr"},
    {0, "_fileno"},
};
// Adding or dropping a row must be a deliberate change of this number. boundHosts takes its size
// from the table, and logRuntimeBinding reports it.
static_assert(std::size(crtFunctions) == 244);

/// What each row was bound to: null for a name that the system's runtime lacks.
void* boundHosts[std::size(crtFunctions)];

using os::exported;

/// A function of the client's whose contract the system's runtime does not have.
using crt64Function = os::Export;
// These win over the system's exports of the same names. Their rows have no client address, so
// redirect registers none of them and they are reached by name, as through crtBound.
const crt64Function crt64Functions[] = {
    exported("time", time32),
    exported("mktime", mktime32),
    exported("localtime", localtime32),
    exported("gmtime", gmtime32),
    exported("_findfirst", findFirst32),
    exported("_findnext", findNext32),
    exported("_findclose", findClose32),
    exported("_controlfp", controlFp),
};

/// Client memory comes from the game heap.
using arenaHeapFunction = os::Export;
// These belong together: a block from one heap must not reach the free, realloc or _msize of
// another. A further function that hands out or takes such blocks needs an entry here as well.
const arenaHeapFunction arenaHeapFunctions[] = {
    exported("malloc", arenaMalloc), exported("free", arenaFree),     exported("realloc", arenaRealloc),
    exported("_msize", arenaMsize),  exported("calloc", arenaCalloc), exported("_strdup", arenaStrdup),
};

// Null means that the table has no version of its own for the name, and redirect then keeps
// looking or keeps what it has. Taking the array by reference carries its length, so both tables
// can share this search.
template <size_t count>
void* ownVersion(const os::Export (&functions)[count], std::string_view name) {
    for (const os::Export& function : functions)
        if (name == function.name)
            return function.function;
    return nullptr;
}

/// The system's C runtime. Without it the game cannot run.
os::SystemLibrary loadSystemRuntime() {
    std::optional<os::SystemLibrary> library = os::SystemLibrary::load(systemRuntimeName);
    // The message box shows the missing file's name under the game's title. The dereference after
    // this block relies on endProcess not returning.
    if (!library) {
        log("own_crt: %s failed", systemRuntimeName);
        os::showMessageBox(gameTitle, systemRuntimeName);
        os::endProcess(systemRuntimeMissingExitCode);
    }
    return *library;
}

/// The client's 32-bit time_t: the low 32 bits of the 64-bit one.
int32_t low32(int64_t time) {
    // Going through the unsigned type keeps the bit pattern: 2147483648, the first second past the
    // signed range, becomes -2147483648.
    return static_cast<int32_t>(static_cast<uint32_t>(time));
}

// One record for each thread, which the find functions use as scratch space between the system's
// search and the client's record. The next search step on the same thread overwrites it, so
// fillFind has to copy it out at once.
os::FoundFile& foundFile() {
    thread_local os::FoundFile found;
    return found;
}

}  // namespace

int32_t crt::rand() {
    // The unsigned product wraps modulo 2^32, which the sequence depends on. From the starting
    // state 1 the new state is 2745024; shifted right by 16 bits that gives 41, the first number
    // drawn.
    randomState = randomState * 214013 + 2531011;
    return static_cast<int32_t>(randomState >> 16) & randMax;
}

void crt::srand(uint32_t seed) {
    // The seed becomes the state as it is, so srand(1) restarts the sequence that an unseeded
    // program gets.
    randomState = seed;
}

int32_t time32(int32_t* result) {
    const int32_t now = low32(os::runtimeTime());
    // The pointer is optional; the time is returned either way.
    if (result)
        *result = now;
    return now;
}

int32_t mktime32(ClientTm* time) {
    // The calendar record is handed to the host by reference, and a result of -1 stays -1 after
    // the narrowing.
    return low32(os::runtimeMakeTime(*time));
}

const ClientTm* localtime32(const int32_t* time) {
    return os::runtimeLocalTime(*time);
}

const ClientTm* localtime64(const int64_t* time) {
    constexpr int64_t endOfYear3000 = 32535215999;
    // Only the upper end is tested here: 32535215999 is the last second of the year 3000 and still
    // converts, the next one gives null. A negative time goes on to runtimeLocalTime.
    return *time <= endOfYear3000 ? os::runtimeLocalTime(*time) : nullptr;
}

const ClientTm* gmtime32(const int32_t* time) {
    return os::runtimeUniversalTime(*time);
}

int32_t fileTime32(uint64_t fileTime) {
    constexpr uint64_t secondsFrom1601To1970 = 11644473600;
    if (fileTime == 0)
        return -1;
    // A file time counts tenths of a microsecond from 1601, so the division leaves whole seconds
    // and drops the fraction. 116444736010000000 becomes 11644473601 seconds, and subtracting the
    // offset leaves 1. For a time before 1970 the unsigned difference wraps, and the signed cast
    // turns it into the negative number of seconds.
    return low32(static_cast<int64_t>(fileTime / 10'000'000 - secondsFrom1601To1970));
}

void fillFind(ClientFindRecord& record, const os::FoundFile& found) {
    // Higher attribute bits are dropped: 0x2020 is stored as 0x20.
    record.attributes = found.attributes & 0xff;
    record.created = fileTime32(found.created);
    record.accessed = fileTime32(found.accessed);
    record.written = fileTime32(found.written);
    // A file of 5368709120 bytes is recorded as 1073741824, since the upper half has no field.
    record.size = static_cast<uint32_t>(found.size);
    static_assert(sizeof record.name == sizeof found.name);
    // The whole array is copied, whatever the name's length, which is why both arrays must have
    // the same size.
    std::memcpy(record.name, found.name, sizeof record.name);
}

int32_t findFirst32(const char* pattern, ClientFindRecord* record) {
    // On failure the client's record is left untouched, because it is filled only after a match.
    void* search = os::startFileSearch(pattern, foundFile());
    if (!search)
        return -1;
    fillFind(*record, foundFile());
    // The handle is the search pointer as a 32-bit arena address. findNext32 and findClose32 turn
    // it back with toPtr, so only a value returned here may be passed to them.
    return static_cast<int32_t>(arenaAddress(search));
}

int32_t findNext32(uint32_t search, ClientFindRecord* record) {
    // At the end of the search the record keeps the previous file's data, and the search stays
    // open until findClose32.
    if (!os::continueFileSearch(toPtr(search), foundFile()))
        return -1;
    fillFind(*record, foundFile());
    return 0;
}

int32_t findClose32(uint32_t search) {
    return os::endFileSearch(toPtr(search)) ? 0 : -1;
}

uint32_t controlFp(uint32_t value, uint32_t) {
    // The mask is ignored and the requested value comes back as if it had been set. The answer
    // therefore says nothing about the control word in force.
    return value;
}

void* arenaMalloc(uint32_t size) {
    return gameAlloc(size);
}

void arenaFree(void* block) {
    gameFree(block);
}

void* arenaRealloc(void* block, uint32_t size) {
    return gameRealloc(block, size);
}

uint32_t arenaMsize(const void* block) {
    return static_cast<uint32_t>(gameAllocSize(block));
}

char* arenaStrdup(const char* text) {
    // The extra byte holds the terminator. A null text allocates nothing and gives null, the same
    // answer as a failed allocation.
    auto* copy = static_cast<char*>(text ? gameAlloc(std::strlen(text) + 1) : nullptr);
    return copy ? std::strcpy(copy, text) : nullptr;
}

void* arenaCalloc(uint32_t count, uint32_t size) {
    // The product is formed in 64 bits so that it cannot wrap: 65536 elements of 65536 bytes make
    // 4294967296, where 32 bits would give 0. Anything above INT32_MAX is answered with null
    // before the heap is asked.
    const uint64_t total = uint64_t{count} * size;
    void* block = total <= INT32_MAX ? gameAlloc(total) : nullptr;
    return block ? std::memset(block, 0, total) : nullptr;
}

ExitFunction crtExitFunction() {
    return exitFunction;
}

uint32_t crtMissingNames() {
    // redirect adds to this count and never resets it, so it is meaningful after a single run.
    return missingNames;
}

void* crtBinding(std::string_view name) {
    // The row index is shared with boundHosts. Before redirect has run, its entries are all null,
    // so every name looks unbound.
    for (size_t row = 0; row < std::size(crtFunctions); ++row)
        if (name == crtFunctions[row].name)
            return boundHosts[row];
    return nullptr;
}

void* crtBound(std::string_view name) {
    if (void* host = crtBinding(name))
        return host;
    // The precision is passed along because a string_view need not end in a terminator. No return
    // follows fatalError, so this function relies on it not coming back.
    log("own_crt: %.*s is called but not bound", static_cast<int>(name.size()), name.data());
    fatalError(std::string(name) + " is not available");
}

// Must run before anything calls crtBound or asks for the exit function. The first pass chooses a
// host function for each row, the second puts the game heap's versions in place and registers the
// result.
void redirect() {
    const os::SystemLibrary system = loadSystemRuntime();
    const std::string path = system.path();
    for (size_t row = 0; row < std::size(crtFunctions); ++row) {
        const char* name = crtFunctions[row].name;
        // The client's own version is looked up first, so the system is not asked for that name
        // and it cannot count as missing.
        void* host = ownVersion(crt64Functions, name);
        if (!host)
            host = system.function(name);
        // The counter rises only when no host function was found, because the left operand is
        // tested first. The 40th missing name is still logged, the 41st is only counted.
        if (!host && ++missingNames <= loggedMissingNames)
            log("own_crt: msvcrt.dll has no %s (left out)", name);
        boundHosts[row] = host;
    }
    // Fetched from the system directly and not through the table.
    exitFunction =
        reinterpret_cast<ExitFunction>(codeAddress(reinterpret_cast<uintptr_t>(system.function("exit"))));
    for (size_t row = 0; row < std::size(crtFunctions); ++row) {
        const crtFunction& function = crtFunctions[row];
        // The replacement has to precede the registration below, or the client addresses of malloc
        // and free would lead to the system's heap.
        if (void* arenaVersion = ownVersion(arenaHeapFunctions, function.name))
            boundHosts[row] = arenaVersion;
        // A name the system lacks stays unregistered: a call of its address traps all the same, and a
        // later group's port of it (the runtime exception's members) can serve it. Registered as a trap
        // here, it would win over that port, and every exception built would end the game.
        if (boundHosts[row] && function.address != 0)
            registerFunction(function.address, boundHosts[row]);
    }
    boundRuntime = {path, system.isWineBuiltin()};
}

void logRuntimeBinding() {
    // The number is that of all rows, including those left unbound; crtMissingNames tells how many
    // names the system lacked.
    log("own_crt: %u functions -> %s%s", static_cast<uint32_t>(std::size(crtFunctions)),
        boundRuntime.path.c_str(), boundRuntime.wineBuiltin ? " (Wine's builtin C runtime)" : "");
}

}  // namespace vantorel
