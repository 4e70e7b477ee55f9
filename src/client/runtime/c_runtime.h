#pragma once

// The client's C runtime, where it differs from the host's. Formatting is in os/text.h, files are in
// client/host/game_folder.h.

#include "client/host/calls.h"
#include "client/host/record.h"
#include "os/clock.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace vantorel {

namespace os {
struct FoundFile;
}

namespace crt {

inline constexpr int32_t randMax = 32767;

/// 0 to `randMax`; the same sequence on every machine.
int32_t rand();
void srand(uint32_t seed);

/// The client's atexit, bound to the system's C runtime, whose exit runs the functions last first.
inline constexpr ClientFunction<0x67ed9f, int32_t(void (*)())> atexit;

/// The client's sqrt, bound to the system's C runtime.
inline constexpr ClientFunction<0x67db94, double(double)> sqrt;

// Text functions of the client's C runtime, bound to the system's.
inline constexpr ClientFunction<0x67dc3a, int32_t(char*, const char*, ...)> sprintf;
inline constexpr ClientFunction<0x67dd40, char*(char*, const char*)> strcpy;
/// Without a count, as the runtime has it; "%s" takes a wide text.
inline constexpr ClientFunction<0x67f3a5, int32_t(char16_t*, const char16_t*, ...)> swprintf;
inline constexpr ClientFunction<0x67dd50, char*(char*, const char*)> strcat;
inline constexpr ClientFunction<0x67e7c0, size_t(const char*)> strlen;
inline constexpr ClientFunction<0x67e290, int32_t(const char*, const char*)> strcmp;
inline constexpr ClientFunction<0x67f820, void*(void*, const void*, size_t)> memmove;
inline constexpr ClientFunction<0x67fb5d, int32_t(const char*, const char*, ...)> sscanf;
/// Fills at most `room` bytes: a text that fills them is not terminated, and one longer answers -1. The
/// argument list goes as the pointer that a va_list is, or decays to, on every system.
inline constexpr ClientFunction<0x67f320,
                                int32_t(char* buffer, size_t room, const char* format, void* values)>
    vsnprintf;
/// The last place of a character in a text of the ANSI code page.
inline constexpr ClientFunction<0x67e68c, uint8_t*(const uint8_t*, uint32_t)> mbsrchr;

}  // namespace crt

/// The client's calendar record: the host runtime's own nine fields.
using ClientTm = os::RuntimeCalendar;
static_assert(sizeof(ClientTm) == 36);

/// What the client's _findfirst and _findnext write.
struct ClientFindRecord {
    uint32_t attributes;  ///< The low 8 bits of the system's attributes.
    int32_t created;      ///< Seconds since 1970, or -1 where the system keeps no time.
    int32_t accessed;
    int32_t written;
    uint32_t size;  ///< The low 32 bits.
    char name[260];
};
CLIENT_OFFSET(ClientFindRecord, created, 4);
CLIENT_OFFSET(ClientFindRecord, size, 16);
CLIENT_OFFSET(ClientFindRecord, name, 20);
CLIENT_SIZE(ClientFindRecord, 280);

// The client's C runtime functions whose contract the host's runtime does not have: 32-bit times, the
// 32-bit find record and handle, the floating-point control word.
int32_t time32(int32_t* result);
int32_t mktime32(ClientTm* time);
const ClientTm* localtime32(const int32_t* time);
const ClientTm* gmtime32(const int32_t* time);
/// The client's _localtime64: null for a time before 1970 or after the year 3000.
const ClientTm* localtime64(const int64_t* time);
/// The search's 32-bit handle, or -1 when nothing matches.
int32_t findFirst32(const char* pattern, ClientFindRecord* record);
/// 0, or -1 when the search has no further file.
int32_t findNext32(uint32_t search, ClientFindRecord* record);
int32_t findClose32(uint32_t search);
/// Leaves the host's control word as the system set it.
uint32_t controlFp(uint32_t value, uint32_t mask);

/// Seconds since 1970 of a system file time, -1 for none.
int32_t fileTime32(uint64_t fileTime);
void fillFind(ClientFindRecord& record, const os::FoundFile& found);

// The client's memory functions, in the game heap. Each answers null when it cannot allocate.
void* arenaMalloc(uint32_t size);
void arenaFree(void* block);
void* arenaRealloc(void* block, uint32_t size);
uint32_t arenaMsize(const void* block);
void* arenaCalloc(uint32_t count, uint32_t size);
char* arenaStrdup(const char* text);

/// The system's C runtime's exit, which runs the exit functions and ends the process; null when the
/// runtime lacks it.
using ExitFunction = void (*)(int32_t code);
ExitFunction crtExitFunction();

/// How many of the client's C runtime functions the system's runtime lacks.
uint32_t crtMissingNames();
/// The host function that the binding chose for a name; null for a name that no row has or that the
/// system's runtime lacks.
void* crtBinding(std::string_view name);

/// The host function that the binding chose for a name. A name that is not bound ends the game with a
/// line naming it, as the client's trap would.
void* crtBound(std::string_view name);

/// A function of the client's C runtime whose client address is not known: a call reaches what the
/// binding chose for its name, as a call of the client address would.
template <class Signature>
struct CrtFunction;

template <class Result, class... Args>
struct CrtFunction<Result(Args...)> {
    const char* name;

    Result operator()(Args... args) const {
        return reinterpret_cast<Result (*)(Args...)>(crtBound(name))(static_cast<Args&&>(args)...);
    }
};

/// One that takes further arguments after its named ones, as fprintf does.
template <class Result, class... Args>
struct CrtFunction<Result(Args..., ...)> {
    const char* name;

    template <class... More>
    Result operator()(Args... args, More... more) const {
        return reinterpret_cast<Result (*)(Args..., ...)>(crtBound(name))(static_cast<Args&&>(args)...,
                                                                          more...);
    }
};

namespace crt {

/// A stream of the client's C runtime: only the runtime reads it.
struct File;

// File and time functions of the client's C runtime, bound by name.
inline constexpr CrtFunction<int64_t(int64_t* result)> time64{"_time64"};
inline constexpr CrtFunction<int32_t(const char* pattern, ClientFindRecord* record)> findfirst{"_findfirst"};
inline constexpr CrtFunction<int32_t(uint32_t search)> findclose{"_findclose"};
inline constexpr CrtFunction<int32_t(const char* path)> mkdir{"_mkdir"};
inline constexpr CrtFunction<File*(const char* path, const char* mode)> fopen{"fopen"};
inline constexpr CrtFunction<int32_t(File* stream, const char* format, ...)> fprintf{"fprintf"};
inline constexpr CrtFunction<int32_t(const char* format, ...)> printf{"printf"};
inline constexpr CrtFunction<int32_t(File* stream)> fclose{"fclose"};
/// Stops after `room` - 1 bytes or a line's end, which it keeps; null at the end of the stream.
inline constexpr CrtFunction<char*(char* text, int32_t room, File* stream)> fgets{"fgets"};
inline constexpr CrtFunction<size_t(void* buffer, size_t size, size_t count, File* stream)> fread{"fread"};
inline constexpr CrtFunction<size_t(const void* buffer, size_t size, size_t count, File* stream)> fwrite{
    "fwrite"};
/// The runtime's offsets and lengths are 32-bit.
inline constexpr CrtFunction<int32_t(File* stream, int32_t offset, int32_t origin)> fseek{"fseek"};
inline constexpr CrtFunction<int32_t(File* stream)> ftell{"ftell"};
inline constexpr CrtFunction<int32_t(File* stream)> fileno{"_fileno"};
/// -1 when the descriptor's length is unknown.
inline constexpr CrtFunction<int32_t(int32_t descriptor)> filelength{"_filelength"};
inline constexpr CrtFunction<int32_t(const char* format, void* values)> vscprintf{"_vscprintf"};
inline constexpr CrtFunction<int32_t(char* buffer, const char* format, void* values)> vsprintf{"vsprintf"};
inline constexpr CrtFunction<uint8_t*(const uint8_t* character)> mbsinc{"_mbsinc"};
inline constexpr CrtFunction<int32_t(uint32_t character)> ismbcspace{"_ismbcspace"};
/// The client's malloc and free, which the binding serves from the game heap.
inline constexpr ClientFunction<0x67d78d, void*(uint32_t size)> malloc;
inline constexpr ClientFunction<0x67d182, void(void* block)> free;
/// Keeps its place in the runtime between calls, as the client's own callers expect.
inline constexpr CrtFunction<char*(char* text, const char* separators)> strtok{"strtok"};
inline constexpr CrtFunction<double(double cosine)> acos{"acos"};

}  // namespace crt

/// Binds the client's C runtime functions by name to the system's C runtime and registers them under their
/// client addresses, ahead of every group, and keeps the runtime's exit.
void redirect();
/// The binding's line, once the program's arguments are in place: how many functions, and which runtime.
void logRuntimeBinding();

}  // namespace vantorel
