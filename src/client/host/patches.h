#pragma once

// How groups change the client: patch groups edit its bytes, replacement groups register functions.

#include "client/host/registry.h"
#include "os/bytes.h"

#include <string_view>

namespace vantorel {

/// Pairs of hex digits; everything else is skipped.
Bytes hex(std::string_view text);
Bytes nops(size_t count);
Bytes u32(uint32_t value);
Bytes call(Address from, Address to);
Bytes jmp(Address from, Address to, size_t length);

struct edit {
    Address address;
    Bytes expected;  ///< What the unchanged image holds.
    Bytes patched;
    std::vector<Bytes> alternatives;  ///< Other contents that may be overwritten.
};
using Edits = std::vector<edit>;

class ImageBuilder;

/// Puts a group's expected code bytes into the image, so that its edits have something to edit.
void describeEdits(ImageBuilder& image, const Edits& edits);

/// Set by `WinMain` and never cleared: the program is its own executable, which carries the client's data
/// and some pieces of its code.
inline uint8_t standaloneFlag = 0;
/// Set by `WinMain` and never cleared: the client code range holds 0xCC wherever its bytes are not carried.
/// While it is set, a code byte 0xCC matches any expected byte.
inline uint8_t clientTextBlanked = 0;

/// Client code bytes go where `clientBytes` keeps them. Any other value is a game pointer: its pages are made
/// writable and executable for the copy and then get their protection back. Answers false, having written
/// nothing, when the protection could not be changed.
bool write(Address address, ByteSpan bytes);
/// Filler matches any byte while the client text is blanked.
bool holds(Address address, ByteSpan bytes);

/// Writes all of a group's edits, or none. Answers whether the group is in force.
bool apply(const char* name, const Edits& edits, bool defaultOn = true);

/// Answer the address's `originalOf`, or null when nothing was registered.
void* replace(const char* key, Address address, ByteSpan expected, void* host, bool defaultOn = true);
void* replaceQuiet(Address address, ByteSpan expected, void* host);
void* replace(const char* key, const Row& row, bool defaultOn = true);
void* replaceQuiet(const Row& row);

/// Whether a group's rows can be left out by name, through [Patches] `group`_off, and whether each row
/// left out gets a line of its own.
enum class SkipList { read, readAndLog, none };

/// Whether a row that cannot be registered gets the line "not replaced: other bytes there", or only
/// goes uncounted.
enum class Unreplaced { logged, counted };

/// Registers a replacement group unless [Patches] `group` is 0, leaving out the rows that [Patches]
/// `group`_off names, and logs "GROUP n of m WHAT replaced". Answers whether the group is on. A row at
/// `unloggedAddress` that cannot be registered goes only uncounted, whatever `unreplaced` says.
bool installRows(const char* group, std::span<const Row> rows, const char* what,
                 SkipList skipList = SkipList::read, Unreplaced unreplaced = Unreplaced::logged,
                 Address unloggedAddress = 0);
/// As `installRows` with rows that go only uncounted when they cannot be registered; the count line is
/// `countLine`, a format of the group's name, the count and the number of rows ("%-14s %d of %d ...").
bool installRowsCounted(const char* group, std::span<const Row> rows, const char* countLine,
                        SkipList skipList = SkipList::read);
/// Whether the comma-separated list [Patches] `group`_off holds the name.
bool rowSwitchedOff(const char* group, std::string_view name);

/// Whether replacements should also run the client's own code and compare. None is carried.
bool verifyMode();

}  // namespace vantorel
