/*
 * Runs the client's array iterators, its abs and atoi, its stack cookie and two path imports as
 * host code. The rows tie client addresses to the functions here, which call back into the client
 * for constructors, destructors and atol. The cookie links three functions:
 * describeCompilerSupport writes its starting value, initSecurityCookie replaces that with a drawn
 * one, and vantorelCheckCookie compares against it, ending the program through
 * reportSecurityFailure on a mismatch.
 */
#include "client/runtime/compiler_support.h"

#include "client/host/calls.h"
#include "client/host/log.h"
#include "os/process.h"

namespace vantorel {
namespace {

// Marks a cookie that has not been drawn yet, and replaces a mix that comes out as 0.
constexpr uint32_t initialCookie = 0xbb40e64e;

constexpr Import<0x6b6364, char16_t*(char16_t* path, const char16_t* folder, const char16_t* file)>
    pathCombineImport;
constexpr Import<0x6b6368, int32_t(const char16_t* path)> pathIsRelativeImport;

constexpr ClientFunction<0x67e14d, int32_t(const char* text)> clientAtol;

struct FileTime {
    uint32_t low, high;
};
constexpr Import<0x6b60a4, void(FileTime* time)> getSystemTimeAsFileTime;
constexpr Import<0x6b622c, uint32_t()> getCurrentProcessId;
constexpr Import<0x6b61d4, uint32_t()> getCurrentThreadId;
constexpr Import<0x6b61ec, uint32_t()> getTickCount;
constexpr Import<0x6b61c0, int32_t(int64_t* counter)> queryPerformanceCounter;

// The slot is a template argument, so each import gets a function of its own, whose address a row
// can hold.
template <const auto& Slot, class... Args>
auto importThunk(Args... args) {
    return Slot(args...);
}

// A negative step walks down from the element given; a count of 0 or less calls nothing.
void forEachElement(uint8_t* element, ptrdiff_t step, int32_t count, Address function) {
    const auto host = reinterpret_cast<void (*)(void*)>(codeAddress(function));
    for (int32_t i = 0; i < count; ++i)
        host(element + i * step);
}

/// The most negative value stays itself.
int32_t absolute(int32_t value) {
    // Negated as unsigned, because the signed negation of -2147483648 overflows: 0 - 0x80000000
    // wraps to 0x80000000 again.
    return value < 0 ? static_cast<int32_t>(0u - static_cast<uint32_t>(value)) : value;
}

// The client's int and long are both 32 bits wide, so the answer of its atol serves unchanged.
int32_t textToInt(const char* text) {
    return clientAtol(text);
}

constexpr Import<0x6b6240, void*(const char* name)> getModuleHandle;
constexpr Import<0x6b6204, void*(void* module, const char* name)> getProcAddress;
constexpr Import<0x6b60c4, void(uint32_t code)> exitProcess;

/// The handler of the client's own C runtime, bound with the others.
using SecurityErrorHandler = void(int32_t code, void* data);
constexpr ClientFunction<0x68c456, SecurityErrorHandler> clientSecurityErrorHandler;
constexpr int32_t bufferOverrun = 1;
constexpr uint32_t securityFailureExitCode = 3;

/// The handler of the runtime the client was built with, where a program has loaded it, reports the damaged
/// stack; else the client's own.
[[noreturn]] void reportSecurityFailure() {
    SecurityErrorHandler* handler = nullptr;
    // GetModuleHandle finds a library only when it is already loaded. Without the library or its
    // export the handler stays null.
    if (void* runtime = getModuleHandle("msvcr71.dll"))
        handler =
            reinterpret_cast<SecurityErrorHandler*>(getProcAddress(runtime, "__security_error_handler"));
    if (handler)
        handler(bufferOverrun, nullptr);
    else
        clientSecurityErrorHandler(bufferOverrun, nullptr);
    // Reached when a handler returns, so that control never goes back through the damaged frame.
    exitProcess(securityFailureExitCode);
    // A missing ExitProcess answers like any missing import; the stack stays damaged all the same.
    os::endProcess(securityFailureExitCode);
}

}  // namespace

void constructVector(void* first, uint32_t size, int32_t count, Address constructor) {
    forEachElement(static_cast<uint8_t*>(first), size, count, constructor);
}

void destroyVector(void* first, uint32_t size, int32_t count, Address destructor) {
    // The end lies first + size x count, as 32 bits compute it.
    const uint32_t length = size * static_cast<uint32_t>(count);
    unwindVector(static_cast<uint8_t*>(first) + length, size, count, destructor);
}

// `end` lies one past the last element: with size 12 and count 3 the calls go to end - 12, end -
// 24 and end - 36. The size is widened before its sign changes, as negating 32 unsigned bits would
// give a large positive step.
void unwindVector(void* end, uint32_t size, int32_t count, Address destructor) {
    if (count > 0)
        forEachElement(static_cast<uint8_t*>(end) - size, -ptrdiff_t{size}, count, destructor);
}

void initSecurityCookie() {
    // A drawn cookie is kept: values taken from it earlier would fail vantorelCheckCookie after
    // another draw.
    if (*securityCookie != 0 && *securityCookie != initialCookie)
        return;
    FileTime now{};
    getSystemTimeAsFileTime(&now);
    uint32_t cookie = now.low ^ now.high;
    cookie ^= getCurrentProcessId();
    cookie ^= getCurrentThreadId();
    cookie ^= getTickCount();
    // Starts at 0, so a query that writes nothing leaves the mix as it is.
    int64_t counter = 0;
    queryPerformanceCounter(&counter);
    // Folds in both halves: a counter of 0x112345678 adds 0x12345678 ^ 1 = 0x12345679.
    cookie ^= static_cast<uint32_t>(counter) ^ static_cast<uint32_t>(static_cast<uint64_t>(counter) >> 32);
    *securityCookie = cookie != 0 ? cookie : initialCookie;
}

void vantorelCheckCookie(uint32_t value) {
    if (value != *securityCookie)
        reportSecurityFailure();
}

void addCompilerSupportRows(Rows& rows) {
    addRows(rows, {
                      row(0x67ebdf, "8b 44 24 04 85 c0", absolute, "abs"),
                      row(0x67ff7c, "8b 44 24 04 85 c0", absolute, "labs"),
                      row(0x67e1d5, "e9 73 ff ff ff", textToInt, "atoi"),
                      row(0x67edb1, "6a 10 68 48 b9 9b 00", constructVector, "construct_vector"),
                      row(0x67ec5a, "6a 0c 68 28 b9 9b 00", destroyVector, "destroy_vector"),
                      row(0x67ebfc, "6a 14 68 18 b9 9b 00", unwindVector, "unwind_vector"),
                      row(0x68c3f0, "55 8b ec 83 ec 10", initSecurityCookie, "init_security_cookie"),
                      row(0x680e10, "6a 08 68 30 ba 9b 00", reportSecurityFailure, "report_security_failure"),
                      row(0x680e41, "3b 0d 28 7e 9e 00", vantorelCheckCookie, "check_security_cookie"),
                  });
}

void addPathRows(Rows& rows) {
    using Text = const char16_t*;
    addRows(rows, {
                      row(0x67c302, "ff 25 64 63 6b 00",
                          &importThunk<pathCombineImport, char16_t*, Text, Text>, "PathCombineW"),
                      row(0x67c308, "ff 25 68 63 6b 00", &importThunk<pathIsRelativeImport, Text>,
                          "PathIsRelativeW"),
                  });
}

void describeCompilerSupport(ImageBuilder& image) {
    // initSecurityCookie draws only over this value or 0; any other start would be kept as if
    // already drawn.
    image.set(securityCookie, initialCookie);
}

}  // namespace vantorel
