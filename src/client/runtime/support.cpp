/*
 * Supplies small, mostly independent helpers for two-point rings, freeing blocks, cutting up text,
 * stack room and console output, and ties them to client addresses through the `Row` constants at
 * the end. The helpers in the unnamed namespace can be reached from other files only through those
 * rows, while the text and console routines are also declared for direct calls. Blocks are given
 * back through the client's own functions, not the host's. Some rows name functions that other
 * headers declare, such as `throwLastError`.
 */
#include "client/runtime/support.h"

#include "client/host/heap.h"
#include "client/host/locks.h"
#include "client/host/record.h"
#include "client/runtime/c_runtime.h"
#include "client/runtime/crash_handler.h"
#include "client/runtime/exceptions.h"
#include "client/runtime/memory.h"
#include "client/runtime/support_rows.h"
#include "os/faults.h"

#include <cstdlib>
#include <cstring>
#include <utility>

namespace vantorel {
namespace {

/// The last two points of a path.
struct PointRing {
    struct Point {
        uint32_t x, y, z;
    };
    Point points[2];
    // The slot that the next push overwrites, 0 or 1. Once both slots are filled it is therefore
    // the older point.
    int32_t current;

    int32_t other() const { return current > 0 ? 0 : 1; }
};

// Writes first and flips afterwards, which the two readers below depend on. Starting at slot 0,
// pushing A and then B leaves A in slot 0, B in slot 1 and `current` at 0.
void push_point(PointRing& ring, uint32_t x, uint32_t y, uint32_t z) {
    ring.points[ring.current] = {x, y, z};
    ring.current = ring.other();
}

// Answers the slot about to be overwritten: after pushing A and then B this is A, not the point
// pushed last.
PointRing::Point& current_point(const PointRing& ring, PointRing::Point& out) {
    return out = ring.points[ring.current];
}

// Answers the slot written by the latest push: after A and then B this is B.
PointRing::Point& previous_point(const PointRing& ring, PointRing::Point& out) {
    return out = ring.points[ring.other()];
}

struct WordPair {
    uint32_t first, second;
};

WordPair& copy_8_from_8(const WordPair* object, WordPair& out) {
    // Index 1 steps over one whole pair, so the copy starts 8 bytes into the object.
    return out = object[1];
}

constexpr ClientFunction<0x67d182, void(void* block)> clientFree;
constexpr ClientFunction<0x67ebdf, int32_t(int32_t value)> clientAbs;

constexpr uint32_t STD_OUTPUT_HANDLE = uint32_t(-11);
constexpr Import<0x6b61f8, int32_t()> allocConsole;
constexpr Import<0x6b61f4, void*(uint32_t which)> getStdHandle;
constexpr Import<0x6b61f0,
                 int32_t(void* console, const char* text, uint32_t count, uint32_t* written, void* reserved)>
    writeConsoleA;

struct ChainBlock {
    Ptr32<ChainBlock> next;
};

void freeChain(Ptr32<ChainBlock>& head) {
    // `head->next` is read while the block is still alive, and the head has moved on before the
    // block is freed. An empty chain does nothing, and the head ends null.
    while (head)
        clientFree(std::exchange(head, head->next).get());
}

// The field keeps its old value after the delete, so the caller must not use it or pass it here
// again.
void deleteArrayMember(const Ptr32<void>& block) {
    if (block)
        clientDeleteArray(block.get());
}

void deleteIf(void* block) {
    if (block)
        clientFree(block);
}

struct CountedValue {
    uint32_t value;
    uint32_t references;
};

// Starts with one reference, the caller's own. A null pair is passed through, so the result of a
// failed allocation can be handed in directly.
CountedValue* init_ref(CountedValue* pair) {
    if (pair)
        *pair = {0, 1};
    return pair;
}

struct LockedRing {
    // The gap places the lock 12 bytes into the object, where the client expects it.
    CLIENT_GAP(0, 12);
    CRITICAL_SECTION lock;
};

void initLockAtC(LockedRing& ring) {
    gameLockInit(&ring.lock);
}

// Runs from the first element upwards in steps of `size` bytes. A count of zero or below destroys
// nothing.
void destroyEachMember(uint8_t* first, uint32_t size, int32_t count, CodePointer<void(void*)> destroy) {
    for (; count > 0; --count, first += size)
        destroy(first);
}

uint32_t getGlobal24c(uint32_t* out) {
    constexpr Global<uint32_t> lastLibraryStatus{0x9ea24c};
    constexpr uint32_t nullArgument = 0x601;
    // A null argument is answered with its own status, before the global is read; 0 means that
    // `out` was filled.
    if (!out)
        return nullArgument;
    *out = *lastLibraryStatus;
    return 0;
}

/// The sum is taken in host width: in 32 bits a size near 4 GB would wrap to a few bytes and be answered
/// as fitting.
bool verifyStack(uint32_t size) {
    constexpr size_t probePadding = 0x2003, reserve = 0x3000;
    // The request is padded and rounded to a multiple of 4, and the room must exceed it plus the
    // reserve. For a size of 1 that is 0x2004 + 0x3000, so more than 0x5004 bytes must be left.
    return os::stackRoom() > ((size + probePadding) & ~size_t{3}) + reserve;
}

int32_t forwardToCrt(int32_t value) {
    return clientAbs(value);
}

void* construct_empty(void* object) {
    return object;
}

void nothing_loop() {}

}  // namespace

// The client's own walk never stepped back after a partial match, so it missed "aab" in "aaab": a plainly
// wrong answer for a text that holds the needle.
bool contains_text(std::string_view needle, std::string_view text) {
    // The test for an empty needle is needed because `find` would report one at position 0.
    return !needle.empty() && text.find(needle) != text.npos;
}

int32_t splitQuotedWords(std::string_view text, std::span<char> inside, std::span<char> outside) {
    // Indexed by `quoted`: piece 0 collects the text outside the quotes, piece 1 the text inside.
    // For `a "b c" d` the inside is `b c` and the outside is `a  d` with both spaces, so the
    // answer is 4. A quote that is never closed leaves the rest inside.
    std::string pieces[2];
    bool quoted = false;
    for (const char character : text) {
        if (character == '"')
            quoted = !quoted;
        else
            pieces[quoted] += character;
    }
    setText(inside, pieces[true]);
    setText(outside, pieces[false]);
    // Measured after the cut, so it counts what the field holds and not what the text had.
    return static_cast<int32_t>(std::strlen(outside.data()));
}

int32_t readLineFromFile(std::span<char> line, std::string_view text, int32_t& position) {
    // A position beyond the text is held to its end and gives an empty line, where `substr` alone
    // would throw.
    const std::string_view rest = text.substr(std::min(static_cast<size_t>(position), text.size()));
    const size_t end = rest.find("\r\n");
    // With "ab\r\ncd" the first call stores "ab" and moves the position from 0 to 4; the second
    // stores "cd" and leaves it at 4. The step covers the whole line even when the stored copy is
    // cut, and a lone LF does not end a line.
    if (end != rest.npos)
        position += static_cast<int32_t>(end + 2);
    setText(line, rest.substr(0, end));
    return static_cast<int32_t>(std::strlen(line.data()));
}

/// The last byte stays 0: a text that fills the buffer is left unterminated by the formatting, and its
/// length would be read past the buffer's end.
void consolePrint(const char* pattern, ...) {
    char text[1024] = {};
    va_list values;
    va_start(values, pattern);
    crt::vsnprintf(text, sizeof text - 1, pattern, values);
    va_end(values);
    // Called for every print and its result ignored: it fails harmlessly when the process already
    // has a console.
    allocConsole();
    uint32_t written = 0;
    writeConsoleA(getStdHandle(STD_OUTPUT_HANDLE), text, static_cast<uint32_t>(std::strlen(text)), &written,
                  nullptr);
}

namespace supportRows {

// Built directly from the address of the variadic function, without the `row` helper that the
// others use.
const Row consolePrintRow = {0x419030, "55 8b ec 81 ec 0c 04 00 00", reinterpret_cast<void*>(consolePrint),
                             "console_print"};
const Row freeChainRow = row(0x416530, "55 8b ec 83 ec 08", freeChain, "free_chain");
const Row pushPointRow = row(0x418de0, "55 8b ec 51 89 4d fc", push_point, "push_point");
const Row currentPointRow = row(0x418e30, "55 8b ec 51 89 4d fc", current_point, "current_point");
const Row deleteArrayMemberRow = row(0x417ad0, "55 8b ec 83 ec 08", deleteArrayMember, "delete_array_member");
const Row initRefRow = row(0x417490, "55 8b ec 83 ec 0c", init_ref, "init_ref");
const Row throwLastErrorRow = row(0x416780, "55 8b ec 83 ec 08", throwLastError, "throw_last_error");
const Row allocateOrThrowRow = row(0x416c50, "55 8b ec 83 ec 08", allocateOrThrow, "allocate_or_throw");
const Row previousPointRow = row(0x418e60, "55 8b ec 51 89 4d fc", previous_point, "previous_point");
const Row constructEmptyRow = row(0x417930, "55 8b ec 83 ec 28", construct_empty, "construct_empty");
const Row containsTextRow = row(0x418ec0, "55 8b ec 83 ec 10", contains_text, "contains_text");
const Row splitQuotedRow = row(0x418f50, "55 8b ec 83 ec 14", splitQuotedWords, "split_quoted");
const Row readLineRow = row(0x4190b0, "55 8b ec 83 ec 0c", readLineFromFile, "read_line");
// One function serves two client addresses, so a change to `copy_8_from_8` reaches both rows.
const Row copy8From8At59d050Row = row(0x59d050, "55 8b ec 51 89 4d fc", copy_8_from_8, "copy_8_from_8");
const Row copy8From8At5a1a50Row = row(0x5a1a50, "55 8b ec 51 89 4d fc", copy_8_from_8, "copy_8_from_8");
const Row getGlobal24cRow = row(0x5c9538, "55 8b ec 83 7d 08 00", getGlobal24c, "get_global_24c");
const Row nothingLoopRow = row(0x5b9000, "55 8b ec 83 ec 08", nothing_loop, "nothing_loop");
const Row deleteIfRow = row(0x5ca556, "55 8b ec 83 7d 08 00", deleteIf, "delete_if");
const Row throwOutOfMemoryRow =
    row(0x472240, "55 8b ec 68 0e 00 07 80", throwOutOfMemoryError, "throw_out_of_memory");
const Row destroyEachRow = row(0x401f40, "55 8b ec 8b 45 10", destroyEachMember, "destroy_each");
const Row throw4017c0Row = row(0x4017c0, "55 8b ec 83 ec 08", atlThrow, "throw_4017c0");
const Row verifyStack401720Row =
    row(0x401720, "55 8b ec 6a ff 68 88 6a 6b 00", verifyStack, "verify_stack_401720");
const Row initLockAtCRow = row(0x511700, "55 8b ec 51 89 4d fc", initLockAtC, "init_lock_at_c");
// The address comes from a named constant, so the row follows if that constant changes.
const Row crashFilterRow =
    row(crashFilterHandle, "55 8b ec 51 c7 45 fc 00 00 00 00", crashFilter, "crash_filter");
const Row crtForwardRow = row(0x4f43f0, "55 8b ec 8b 45 08", forwardToCrt, "crt_forward");
const Row nothing4724b0Row = row(0x4724b0, "55 8b ec 5d c3", nothing_loop, "nothing_4724b0");

}  // namespace supportRows

}  // namespace vantorel
