/*
 * Implements the low-level pieces under the client's networking code on top of the game's own heap
 * and lock functions. `addTolvanetSupport` ties the functions to client addresses as rows, and
 * `describeTolvanetSupport` fills in the globals and virtual tables that go with them. Texts share
 * one lock, built on first use, which guards the release of their reference counts; each shared
 * block carries a lock of its own. Misuse of a lock is logged and the program goes on, while the
 * throwing functions log their text and then raise a client exception that does not return.
 */
#include "client/net/tolva_support.h"

#include "client/containers/registration.h"
#include "client/host/heap.h"
#include "client/host/locks.h"
#include "client/host/log.h"
#include "client/host/patches.h"
#include "client/runtime/exceptions.h"
#include "client/runtime/memory.h"
#include "client/runtime/string_functions.h"
#include "client/runtime/support_rows.h"
#include "os/crypto.h"

#include <algorithm>
#include <utility>

namespace vantorel {
namespace {

constexpr int32_t smallestCapacity = 128;

constexpr Global<Tolva::CriticalSection> stringLock{0x9ea294};
constexpr Global<Address> emptyNarrowText{0x9e5f90};
constexpr Global<Address> emptyWideText{0x9e5f94};
/// The zero that ends the empty wide text ends the empty narrow one as well.
constexpr Address sharedEmptyNarrow = cstring::sharedEmpty;

constexpr VirtualTable randomTable{0x6cb7e0};
constexpr ClientFunction<0x696010, Tolva::Random&(Tolva::Random&, DeleteFlags)> deleteRandomSlot;
constexpr Address deleteExceptionSlot = 0x586710;

// Lies directly before the first character. A `TolvaText` points past it, so the header is found
// by stepping back one `TextHeader`.
struct TextHeader {
    int32_t length;
    int32_t references;
};

// Null and the shared empty text have no header, and stepping back from them would reach foreign
// memory. Callers take the null answer as nothing to count, resize or free.
TextHeader* headerOf(TolvaText text) {
    const bool hasBlock = text && text.value() != sharedEmptyNarrow;
    return hasBlock ? reinterpret_cast<TextHeader*>(text.get()) - 1 : nullptr;
}

// Counts characters and not bytes, without the terminator. Null counts as empty.
template <class Char>
uint32_t textLength(const Char* text) {
    return text ? static_cast<uint32_t>(std::char_traits<Char>::length(text)) : 0;
}

/// Copies `count` characters and a terminator; answers the bytes of those characters.
template <class Char>
uint32_t copyTerminated(Char* to, const Char* from, uint32_t count) {
    *std::copy_n(from, count, to) = Char{};
    // The terminator is written but not counted: five `char16_t` answer 10 while 12 bytes are
    // written, so the target needs room for `count + 1` characters.
    return count * static_cast<uint32_t>(sizeof(Char));
}

// Compares by 16-bit code unit, without regard to language or case. Only the sign of the result
// has a meaning, and neither text may be null.
int32_t tolvaCompareWide(const char16_t* a, const char16_t* b) {
    return std::u16string_view(a).compare(b);
}

void ownWideRelease(cstring& text) {
    text.clear();
}

uint32_t spinCount() {
    return 0;
}

// Builds the exception in storage that the caller provides. `tolvaExceptionDestroy` is the
// counterpart that ends it without freeing that storage.
Tolva::Exception& tolvaException(Tolva::Exception& storage, const char16_t* text) {
    return *new (&storage) Tolva::Exception{.text = text};
}

void tolvaExceptionDestroy(Tolva::Exception& exception) {
    std::destroy_at(&exception);
}

void destroyByteArray(Tolva::ByteArray& array) {
    std::destroy_at(&array);
}

Tolva::Random& deleteRandom(Tolva::Random& random, DeleteFlags flags) {
    destroyRandom(random);
    // The flag tells an object in a heap block of its own from one that lies inside something
    // else, whose memory must stay.
    if (flags & alsoFree)
        deleteGameBlock(&random);
    return random;
}

// A bare system section, without the magic number and the depth that `constructLock` adds.
CRITICAL_SECTION& criticalSectionConstruct(CRITICAL_SECTION& section) {
    gameLockInit(&section);
    return section;
}

void criticalSectionDestroy(CRITICAL_SECTION& section) {
    gameLockDelete(&section);
}

}  // namespace

Tolva::ByteArray::~ByteArray() {
    gameDeleteArray(data);
}

void Tolva::ByteArray::append(ByteSpan more) {
    // Added as `size_t`, since the sum could overflow the 32-bit count.
    const size_t needed = static_cast<size_t>(count) + more.size();
    if (needed > static_cast<size_t>(capacity)) {
        // With this limit the doubling below cannot overflow: a capacity above half the range
        // would need a still larger `needed`, which ends here.
        if (needed > INT32_MAX / 2)
            throw_invalid_argument();
        // A first byte allocates 128. With 100 of 128 used, 50 more need 150 and give 256; 1000
        // more would need 1100 and give exactly that.
        capacity = std::max({smallestCapacity, capacity * 2, static_cast<int32_t>(needed)});
        auto* grown = static_cast<uint8_t*>(newGameBlock(static_cast<uint32_t>(capacity)));
        std::ranges::copy(bytes(), grown);
        // The old block goes only after its bytes are copied. If `more` pointed into it, the copy
        // below would read freed memory, hence the rule that it lies outside.
        gameDeleteArray(data);
        data = grown;
    }
    std::ranges::copy(more, data.get() + count);
    count = static_cast<int32_t>(needed);
}

Tolva::CriticalSection& constructLock(Tolva::CriticalSection& lock, uint32_t, uint32_t) {
    // Sets depth and `neverDestroy` to zero along with the magic number. This must precede the
    // init, as it overwrites the section too.
    lock = {.magic = Tolva::CriticalSection::validMagic};
    gameLockInit(&lock.section);
    return lock;
}

void destroyLock(Tolva::CriticalSection& lock) {
    if (lock.neverDestroy)
        return;
    // A held lock is left as it is, still valid, so its owner can leave it.
    if (lock.depth != 0)
        return tolvaError("a lock is destroyed while it is held");
    gameLockDelete(&lock.section);
    // Clears the magic number, so that `tolvaLockValid` answers false from here on.
    lock = {};
}

bool tolvaLockValid(const Tolva::CriticalSection& lock) {
    return lock.magic == Tolva::CriticalSection::validMagic;
}

void tolvaLock(Tolva::CriticalSection& lock) {
    if (!tolvaLockValid(lock))
        tolvaError("a lock is used that was never constructed");
    gameLockEnter(&lock.section);
    // Changed only while the section is held, which is why the depth needs no atomic type.
    ++lock.depth;
}

void tolvaUnlock(Tolva::CriticalSection& lock) {
    // Must come before leaving: afterwards another thread may own the lock and be counting its own
    // entries.
    --lock.depth;
    gameLockLeave(&lock.section);
}

void tolvaError(const char* text) {
    log("TolvaNet: %s", text);
}

void throwTolvaException(const cstring& text) {
    const Tolva::Exception exception{.text = text};
    // Logged first, because the throw does not come back.
    tolvaError(text.utf8().c_str());
    throwClientException(&exception, ThrowInfo::tolvaException);
}

void throw_invalid_argument() {
    throwTolvaException(u"An invalid argument is detected.");
}

void throw_bad_array_length(int32_t length) {
    throwTolvaException(formatWide(u"Tolva::ThrowExceptionOnReadArray: 길이 %d 할당 요청", length));
}

void arrayPointerNull() {
    throwTolvaException(u"The array of a message is null.");
}

void* tolvaHeapAlloc(uint32_t size) {
    // A request for zero bytes still asks for one, so it is served like any other small block.
    return gameAlloc(std::max(size, 1u));
}

void tolvaHeapFree(void* block) {
    gameFree(block);
}

void tolvaFree(void* block) {
    // A block from outside the game heap is kept: the program never made it, so whoever did may still use it.
    if (block && !inArena(block) && standaloneFlag) {
        log("tolva_free: 0x%p is no block of ours (leaked)", block);
        return;
    }
    gameFree(block);
}

Tolva::CriticalSection& stringManager() {
    // The static reference makes the construction happen once, even if two threads arrive
    // together. Use this function and not `stringLock` itself, which may not be constructed yet.
    static Tolva::CriticalSection& lock = constructLock(*stringLock);
    return lock;
}

// Makes a new block each time, even for length 0 or an unshared text, so writing to it does not
// touch other holders of the old one.
char* textGetBuffer(TolvaText& text, int32_t length) {
    if (length < 0)
        throw_invalid_argument();
    // The extra bytes are the 8 of the header and one for the terminator: a length of 5 takes 14.
    auto* header = static_cast<TextHeader*>(
        allocateCleared(static_cast<size_t>(length), sizeof(char), sizeof(TextHeader) + 1));
    *header = {.length = length, .references = 1};
    char* characters = reinterpret_cast<char*>(header + 1);
    // A shorter buffer cuts the old text off. This has to happen before the release below, which
    // may free the old block.
    if (const TextHeader* old = headerOf(text))
        std::copy_n(text.get(), std::min(old->length, length), characters);
    textRelease(text);
    return text = characters;
}

void textReleaseBuffer(TolvaText& text, int32_t length) {
    if (TextHeader* header = headerOf(text)) {
        // The length can only shrink, so the terminator stays inside the block: with 10
        // characters, 25 becomes 10 and -3 becomes 0.
        header->length = std::clamp(length, 0, header->length);
        text.get()[header->length] = '\0';
    }
}

void textRelease(TolvaText& text) {
    // Held over the decrement and the free, so that of two holders letting go at once exactly one
    // sees zero.
    const TolvaLock lock(stringManager());
    if (TextHeader* header = headerOf(text); header && --header->references == 0)
        deleteGameBlock(header);
    // The slot is never left null or dangling, so releasing it again does nothing.
    text = TolvaText::fromValue(sharedEmptyNarrow);
}

// Overwrites the slot without releasing what it held; it is meant for a slot that owns nothing
// yet. A null object leaves it null, with no block to count.
Ptr32<Tolva::SharedBlock>& sharedInit(Ptr32<Tolva::SharedBlock>& slot, void* object) {
    slot = nullptr;
    if (object) {
        slot = gameNew<Tolva::SharedBlock>(Tolva::SharedBlock{.object = object, .references = 1});
        // Constructed only at its final address, since an initialised critical section must not be
        // moved or copied.
        constructLock(slot->lock);
    }
    return slot;
}

void sharedRelease(Ptr32<Tolva::SharedBlock>& slot) {
    // Emptied first, so a second release through the same slot finds null and returns.
    Tolva::SharedBlock* block = std::exchange(slot, nullptr);
    if (!block)
        return;
    // The guard lives until the end of this `if` statement, so the lock is free again before
    // `destroyLock`, which refuses one that is held, and before its memory goes.
    if (const TolvaLock lock(block->lock); --block->references > 0)
        return;
    // The object is known only as `void*`: its memory is returned, but no destructor runs.
    deleteGameBlock(block->object);
    destroyLock(block->lock);
    gameDelete(block);
}

Tolva::Random& constructRandom(Tolva::Random& random) {
    random.table = randomTable;
    constructLock(random.lock);
    // Seeds the state from the system's random source, so each generator starts at a different
    // point.
    os::randomBytes({reinterpret_cast<uint8_t*>(&random.state), sizeof random.state});
    return random;
}

void destroyRandom(Tolva::Random& random) {
    destroyLock(random.lock);
}

/// The protocol client needs none of these functions, so all are marked as absent.
Tolva::KernelFunctions& loadKernelFunctions(Tolva::KernelFunctions& table) {
    return table = {};
}

namespace {

struct LockGuard {
    Ptr32<Tolva::CriticalSection> lock;
    bool locked;
};

namespace client {
// The handle of the client's address for this function, to which `addTolvanetSupport` ties the
// `tolvaUnlock` above. The namespace keeps the two names apart.
constexpr ClientFunction<0x5d1e80, void(Tolva::CriticalSection& lock)> tolvaUnlock;
}

void unlockIfLocked(LockGuard& guard) {
    if (guard.locked)
        client::tolvaUnlock(*guard.lock);
    // Makes a second call harmless; without it the depth would be lowered twice for one entry.
    guard.locked = false;
}

}  // namespace

// One function may serve several addresses, as `sharedRelease` does. The signature of each has to
// match what the client's callers at that address pass.
void addTolvanetSupport(Rows& rows) {
    addRows(rows, {
                      row(0x5d1a60, textLength<char16_t>, "tolva_wide_length"),
                      row(0x5d1a80, copyTerminated<char16_t>, "tolva_copy_wide"),
                      row(0x5d1ab0, tolvaCompareWide, "tolva_compare_wide"),
                      row(0x5d1ad0, tolvaFormatWide, "tolva_format_wide"),
                      row(0x5d1b90, textLength<char>, "tolva_length"),
                      row(0x5d1bb0, copyTerminated<char>, "tolva_copy_terminated"),
                      row(stringManagerHandle, stringManager, "string_manager"),
                      row(0x5d1d70, constructLock, "construct_lock"),
                      row(0x5d1e30, tolvaLock, "tolva_lock"),
                      row(client::tolvaUnlock, tolvaUnlock, "tolva_unlock"),
                      row(0x5d1ed0, tolvaLockValid, "tolva_lock_valid"),
                      row(0x5d1f20, spinCount, "spin_count_zero"),
                      row(0x5d1f50, destroyLock, "destroy_lock"),
                      row(0x5d20a0, tolvaHeapAlloc, "tolva_heap_alloc"),
                      row(0x5d20c0, tolvaHeapFree, "tolva_heap_free"),
                      row(0x5d2550, textReleaseBuffer, "text_release_buffer"),
                      row(0x5d28d0, tolvaExceptionDestroy, "tolva_exception_destroy"),
                      row(0x5d2a20, textGetBuffer, "text_get_buffer"),
                      row(0x5d2c70, tolvaException, "tolva_exception"),
                      row(0x5d2f00, throw_invalid_argument, "throw_invalid_argument"),
                      row(0x5d5ee0, constructRandom, "construct_random"),
                      row(0x5d68f0, destroyRandom, "destroy_random"),
                      row(deleteRandomSlot, deleteRandom, "delete_random"),
                      row(0x5dec40, sharedInit, "shared_init"),
                      row(0x5ded10, sharedRelease, "shared_release"),
                      row(0x642530, sharedRelease, "shared_release"),
                      row(0x5f5db0, loadKernelFunctions, "load_kernel_functions"),
                      row(0x5f5f20, tolvaError, "tolva_error"),
                      row(0x5f6fe0, destroyByteArray, "byte_array_destroy"),
                      row(0x5fac70, throw_bad_array_length, "throw_bad_array_length"),
                      row(arrayPointerNullHandle, arrayPointerNull, "array_pointer_null"),
                      row(0x586de0, ownWideRelease, "own_wide_release"),
                      row(0x677b40, criticalSectionConstruct, "critical_section_construct"),
                      row(0x677b50, criticalSectionDestroy, "critical_section_destroy"),
                  });
    addWideAppendRow(rows);
    addContainerSupport(rows);
}

void describeTolvanetSupport(ImageBuilder& image) {
    // Both globals hold the address that `headerOf` compares with, so an empty text made by client
    // code is recognised as having no header.
    image.set(emptyNarrowText, sharedEmptyNarrow);
    image.set(emptyWideText, cstring::sharedEmpty);
    image.virtualTable(randomTable, {deleteRandomSlot});
    // The temporary exception serves only to read the table address from its default member.
    image.virtualTable(Tolva::Exception().table, {deleteExceptionSlot});
}

namespace supportRows {

// Stands apart from the list in `addTolvanetSupport` and carries the bytes expected at its address
// as well.
const Row unlockIfLockedRow = row(0x416900, "55 8b ec 51 89 4d fc", unlockIfLocked, "unlock_if_locked");

}  // namespace supportRows

}  // namespace vantorel
