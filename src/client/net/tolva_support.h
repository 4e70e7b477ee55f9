// The networking library's small parts in client layout: locks, byte arrays, errors, texts and its heap.
#pragma once

#include "client/host/image.h"
#include "client/host/registry.h"
#include "client/host/win_types.h"
#include "client/runtime/cstring.h"

#include <array>

namespace vantorel {
namespace Tolva {

/// A recursive lock.
struct CriticalSection {
    static constexpr uint32_t validMagic = 0x3faf713;

    uint32_t magic;
    CRITICAL_SECTION section;
    bool neverDestroy;
    uint16_t depth;  ///< How often its owner has entered it.
};
CLIENT_OFFSET(CriticalSection, neverDestroy, 28);
CLIENT_SIZE(CriticalSection, 32);

/// Bytes in a block of the game heap that grows as they are appended.
struct ByteArray {
    VirtualTable table{0x6cc3c8};
    int32_t count = 0;
    Ptr32<uint8_t> data{};
    int32_t capacity = 0;
    CLIENT_GAP(16, 28){};

    ByteArray() = default;
    ByteArray(const ByteArray&) = delete;
    ByteArray& operator=(const ByteArray&) = delete;
    ~ByteArray();

    ByteSpan bytes() const { return {data.get(), static_cast<size_t>(count)}; }
    /// The bytes lie outside this array.
    void append(ByteSpan more);
};
CLIENT_SIZE(ByteArray, 28);

struct Exception {
    VirtualTable table{0x6cb7d0};
    cstring text;
};

/// What a shared pointer points to: a count under a lock, and a block of the game heap.
struct SharedBlock {
    CriticalSection lock;
    Ptr32<void> object;
    int32_t references;
};

struct Random {
    VirtualTable table;
    CriticalSection lock;
    uint32_t state;
};

/// The system functions that the library looks up by name, as not every system has them.
struct KernelFunctions {
    std::array<uint32_t, 11> functions;
    uint32_t module;
};
CLIENT_OFFSET(KernelFunctions, module, 44);

}  // namespace Tolva

/// The spin count and the flag that the client passes change nothing here.
Tolva::CriticalSection& constructLock(Tolva::CriticalSection& lock, uint32_t spinCount = 0,
                                      uint32_t flag = 0);
void destroyLock(Tolva::CriticalSection& lock);
bool tolvaLockValid(const Tolva::CriticalSection& lock);
void tolvaLock(Tolva::CriticalSection& lock);
void tolvaUnlock(Tolva::CriticalSection& lock);

class TolvaLock {
public:
    explicit TolvaLock(Tolva::CriticalSection& lock) : lock_(lock) { tolvaLock(lock_); }
    ~TolvaLock() { tolvaUnlock(lock_); }
    TolvaLock(const TolvaLock&) = delete;
    TolvaLock& operator=(const TolvaLock&) = delete;

private:
    Tolva::CriticalSection& lock_;
};

/// Reports a misuse of the library in the log and goes on.
void tolvaError(const char* text);

// These end the program, as every client exception does.
[[noreturn]] void throwTolvaException(const cstring& text);
[[noreturn]] void throw_invalid_argument();
[[noreturn]] void throw_bad_array_length(int32_t length);
[[noreturn]] void arrayPointerNull();
inline constexpr ClientFunction<0x5fbb40, void()> arrayPointerNullHandle;

void* tolvaHeapAlloc(uint32_t size);
void tolvaHeapFree(void* block);
/// Frees a block of the library's heap. One that is not the heap's own is logged and kept.
void tolvaFree(void* block);

/// The lock of the library's strings, built on first use.
Tolva::CriticalSection& stringManager();
inline constexpr ClientFunction<0x5d1cf0, Tolva::CriticalSection&()> stringManagerHandle;

/// The library's 8-bit string: length and reference count, then the characters it points to.
using TolvaText = Ptr32<char>;
/// Room for `length` characters, with the old text at its start.
char* textGetBuffer(TolvaText& text, int32_t length);
void textReleaseBuffer(TolvaText& text, int32_t length);
void textRelease(TolvaText& text);

Ptr32<Tolva::SharedBlock>& sharedInit(Ptr32<Tolva::SharedBlock>& slot, void* object);
void sharedRelease(Ptr32<Tolva::SharedBlock>& slot);

Tolva::Random& constructRandom(Tolva::Random& random);
void destroyRandom(Tolva::Random& random);

Tolva::KernelFunctions& loadKernelFunctions(Tolva::KernelFunctions& table);

void addTolvanetSupport(Rows& rows);
void describeTolvanetSupport(ImageBuilder& image);

}  // namespace vantorel
