/*
 * Changes the client in two ways: it overwrites bytes of its image, and it registers host
 * functions for client addresses. `describeEdits` has to put a group's expected bytes into the
 * image first, because `apply` refuses code bytes that are not carried; `apply` then checks every
 * edit before it writes the first. Replacements end in `registerFunction`, singly through
 * `replace` and `replaceQuiet` or as a table through `installRows` and `installRowsCounted`.
 * `apply` and the keyed `replace` ask `groupEnabled`, where a [Server] value outranks [Patches],
 * while the table forms look at [Patches] alone.
 */
#include "client/host/patches.h"

#include "client/host/image.h"
#include "client/host/log.h"
#include "client/host/settings.h"
#include "os/memory.h"

#include <algorithm>
#include <charconv>
#include <optional>

namespace vantorel {
namespace {

constexpr size_t shortestPrologue = 5;
constexpr size_t branchLength = 5;
constexpr uint8_t nop = 0x90;

// The displacement counts from the end of the five-byte instruction: from 0x401000 to 0x401100 it
// is 0x100 - 5 = 0xfb. A backward branch wraps around in 32 bits, which is the negative
// displacement that the processor expects.
Bytes branch(uint8_t opcode, Address from, Address to) {
    return ByteWriter().write(opcode).write<uint32_t>(to - from - branchLength).take();
}

/// An edit of code bytes that are not carried is refused: it would pass the check on the 0xCC scratch and
/// go nowhere, and the group would answer that it is in force when it is not.
bool isAcceptable(const edit& change) {
    const auto there = [&](const Bytes& bytes) { return holds(change.address, bytes); };
    // The carried range is checked over the length of `patched`, since that is what gets written.
    // Finding `patched` already there is acceptable too, so applying a group twice does no harm.
    return (!isClientCode(change.address) || isCarried(change.address, change.patched.size())) &&
           (there(change.expected) || there(change.patched) ||
            std::ranges::any_of(change.alternatives, there));
}

std::string offList(const char* group) {
    return setting("Patches", format("%s_off", group), "");
}

// Names must match exactly, including their case.
bool lists(std::string_view list, std::string_view name) {
    return !list.empty() && std::ranges::count(split(list, ','), name) > 0;
}

}  // namespace

// Each character is parsed on its own, and one that is no hex digit leaves a pending high digit in
// place: "5 5" gives 0x55. A last digit without a partner is dropped.
Bytes hex(std::string_view text) {
    Bytes bytes;
    int high = -1;
    for (const char& digit : text) {
        int value = 0;
        if (std::from_chars(&digit, &digit + 1, value, 16).ec != std::errc{})
            continue;
        if (high >= 0)
            bytes.push_back(static_cast<uint8_t>(high << 4 | value));
        // -1 means that the next digit is a high one; a completed pair returns to that state.
        high = high < 0 ? value : -1;
    }
    return bytes;
}

Bytes nops(size_t count) {
    return Bytes(count, nop);
}

Bytes u32(uint32_t value) {
    return ByteWriter().write(value).take();
}

Bytes call(Address from, Address to) {
    return branch(0xe8, from, to);
}

// Pads with nops up to `length`, so that no half instruction is left behind: a length of 7 gives
// the five-byte jump and two 0x90. `length` must be at least 5, or the displacement is cut off.
Bytes jmp(Address from, Address to, size_t length) {
    Bytes bytes = branch(0xe9, from, to);
    bytes.resize(length, nop);
    return bytes;
}

void describeEdits(ImageBuilder& image, const Edits& edits) {
    for (const edit& change : edits) {
        Bytes bytes = change.expected;
        // A patch longer than its expected bytes still needs its whole range carried, or
        // `isAcceptable` refuses it. With 5 expected and 8 patched bytes, three bytes of filler
        // follow.
        if (isClientCode(change.address) && bytes.size() < change.patched.size())
            bytes.resize(change.patched.size(), layout::codeFiller);
        image.bytes(change.address, bytes);
    }
}

bool write(Address address, ByteSpan bytes) {
    if (isClientCode(address)) {
        std::ranges::copy(bytes, clientBytes(address));
        return true;
    }
    uint8_t* const target = Ptr32<uint8_t>::fromValue(address).get();
    // The old protection is kept so that exactly this one comes back after the copy.
    const std::optional<os::Protection> before = os::setWritableAndExecutable(target, bytes.size());
    if (!before)
        return false;
    std::ranges::copy(bytes, target);
    os::setProtection(target, bytes.size(), *before);
    // The processor may still hold the old instructions, so new code counts only after the flush.
    os::flushInstructionCache(target, bytes.size());
    return true;
}

bool holds(Address address, ByteSpan bytes) {
    return std::ranges::all_of(bytes, [&](uint8_t wanted) {
        // `address` is this function's own copy and advances with each byte compared; no bytes at
        // all hold anywhere.
        const uint8_t found = *clientBytes(address++);
        return found == wanted || (clientTextBlanked && found == layout::codeFiller);
    });
}

bool apply(const char* name, const Edits& edits, bool defaultOn) {
    if (!groupEnabled(name, defaultOn)) {
        // A [Server] value of 0 or more is what decided in `groupEnabled`, so the line names the
        // server as the one that switched the group off.
        log("%-14s off%s", name, settingInt("Server", name, -1) >= 0 ? " (server)" : "");
        return false;
    }
    // This pass over all edits comes before any write, so one mismatch leaves the client untouched
    // by the group.
    if (const auto refused = std::ranges::find_if_not(edits, isAcceptable); refused != edits.end()) {
        log("%-14s unexpected bytes at 0x%x, group skipped (other client build or patched otherwise?)", name,
            refused->address);
        return false;
    }
    int applied = 0, alreadyPatched = 0;
    for (const edit& change : edits) {
        // Compares the raw bytes instead of calling `holds`, for which filler would match: a
        // blanked range would then count as patched and never be written.
        if (std::equal(change.patched.begin(), change.patched.end(), clientBytes(change.address)))
            ++alreadyPatched;
        else
            applied += write(change.address, change.patched);
    }
    logDebug("%-14s %d applied, %d already patched", name, applied, alreadyPatched);
    return true;
}

// Only the length of `expected` matters here; its bytes are not compared with the image.
// `originalOf` answers a trap and never null, so null means just that the function was refused.
void* replaceQuiet(Address address, ByteSpan expected, void* host) {
    if (expected.size() < shortestPrologue)
        return nullptr;
    registerFunction(address, host);
    return originalOf(address);
}

void* replace(const char* key, Address address, ByteSpan expected, void* host, bool defaultOn) {
    if (expected.size() < shortestPrologue || !groupEnabled(key, defaultOn))
        return nullptr;
    registerFunction(address, host);
    return originalOf(address);
}

void* replaceQuiet(const Row& row) {
    return replaceQuiet(static_cast<Address>(row.address), hex(row.prologue), row.host);
}

void* replace(const char* key, const Row& row, bool defaultOn) {
    return replace(key, static_cast<Address>(row.address), hex(row.prologue), row.host, defaultOn);
}

bool verifyMode() {
    // The client's own code is never carried, so there is nothing to compare with.
    static const bool verify = false;
    return verify;
}

bool rowSwitchedOff(const char* group, std::string_view name) {
    return lists(offList(group), name);
}

namespace {

/// Registers the rows that [Patches] `group`_off leaves in, and answers how many took.
size_t registerRows(const char* group, std::span<const Row> rows, SkipList skipList, Unreplaced unreplaced,
                    Address unloggedAddress) {
    // The list is read once for the whole table. With `SkipList::none` it stays empty, and an
    // empty list names no row.
    const std::string leftOut = skipList == SkipList::none ? "" : offList(group);
    size_t replaced = 0;
    for (const Row& row : rows) {
        if (lists(leftOut, row.name)) {
            if (skipList == SkipList::readAndLog)
                log("%-14s %s stays the client's", group, row.name);
            continue;
        }
        if (replaceQuiet(row))
            ++replaced;
        else if (unreplaced == Unreplaced::logged && row.address != unloggedAddress)
            log("%-14s %s (0x%06x) not replaced: other bytes there", group, row.name,
                static_cast<Address>(row.address));
    }
    return replaced;
}

// A missing key counts as 1, so a group is on until [Patches] sets it to 0.
bool groupOff(const char* group) {
    if (settingInt("Patches", group, 1) != 0)
        return false;
    log("%-14s off", group);
    return true;
}

}  // namespace

bool installRows(const char* group, std::span<const Row> rows, const char* what, SkipList skipList,
                 Unreplaced unreplaced, Address unloggedAddress) {
    if (groupOff(group))
        return false;
    const size_t replaced = registerRows(group, rows, skipList, unreplaced, unloggedAddress);
    // The total includes the rows left out by name: of 10 rows with one left out and one refused,
    // the line says 8 of 10.
    log("%-14s %zu of %zu %s replaced", group, replaced, rows.size(), what);
    return true;
}

bool installRowsCounted(const char* group, std::span<const Row> rows, const char* countLine,
                        SkipList skipList) {
    if (groupOff(group))
        return false;
    const size_t replaced = registerRows(group, rows, skipList, Unreplaced::counted, 0);
    // The casts match the %d in `countLine`; a `size_t` passed through the variable arguments
    // would not.
    log(countLine, group, static_cast<int32_t>(replaced), static_cast<int32_t>(rows.size()));
    return true;
}

}  // namespace vantorel
