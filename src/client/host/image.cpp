/*
 * Lays the described client image into memory and keeps a record of the client code it carries. A
 * builder gathers bytes and code pointers. The fill stops on a conflict, writes data bytes
 * directly, and groups code bytes into runs that the later queries search. Linking must follow the
 * fill, because it walks the pointer table left there and overwrites those slots with handles.
 */
#include "client/host/image.h"

#include "client/host/fatal.h"
#include "client/host/log.h"
#include "client/host/patches.h"
#include "client/host/registry.h"
#include "os/memory.h"

#include <algorithm>
#include <cstring>
#include <set>

namespace vantorel {
namespace {

// Filled by the arena's set-up, before this file's other statics are made.
constinit std::vector<TextRun> runs;
// Runs refer to these bytes by offset, so growth of the vector does not upset them.
constinit Bytes carriedBytes;
constinit std::vector<codePointer> pointerTable;

/// The image holds the data section and the carried code, which ends below the last of the client's code.
bool inImage(Address address) {
    return address >= layout::codeStart && address < layout::imageEnd &&
           (address < carriedCodeLimit || address >= layout::dataStart);
}

// Extends the last run when the address directly follows it, so addresses must come in ascending
// order: a, a+1 and a+5 give runs of two and one. Runs before `firstNewRun` are not extended,
// since sorting may have left one last whose bytes are not at the end of `carriedBytes`.
void noteCarried(Address address, uint8_t byte, size_t firstNewRun) {
    if (runs.size() == firstNewRun || runs.back().address + runs.back().length != address)
        runs.push_back({address, 0, static_cast<uint32_t>(carriedBytes.size())});
    ++runs.back().length;
    carriedBytes.push_back(byte);
}

}  // namespace

void ImageBuilder::bytes(Address address, ByteSpan content) {
    for (const uint8_t byte : content) {
        // Describing a byte twice with the same value is allowed. The first conflict is kept, and
        // address 0 is recorded as 1 because 0 means none.
        if ((!inImage(address) || bytes_.emplace(address, byte).first->second != byte) && !conflict_)
            conflict_ = std::max<Address>(address, 1);
        ++address;
    }
}

void ImageBuilder::code(Address address, std::string_view hexText) {
    bytes(address, hex(hexText));
}

void ImageBuilder::pointToCode(Address slot, Address code) {
    set(Global<Address>{slot}, code);
    codePointers_[slot] = code;
}

void ImageBuilder::virtualTable(VirtualTable table, std::span<const SlotTarget> slots) {
    Address slot = table.address;
    for (const SlotTarget target : slots) {
        // A target without an address still gets a slot that is written and linked like the
        // others.
        pointToCode(slot, target.address ? target.address : unservedSlot);
        slot += sizeof(Address);
    }
}

void fillImage(const ImageBuilder& image, uint8_t* base) {
    if (image.conflict()) {
        log("standalone: the client image is described twice at 0x%x", image.conflict());
        fatalError(format("Vantorel Kesra: the client image is described twice at 0x%x.", image.conflict()));
    }
    const size_t firstNewRun = runs.size();
    for (const auto& [address, byte] : image.bytes_) {
        if (isClientCode(address))
            noteCarried(address, byte, firstNewRun);
        else
            base[address] = byte;
    }
    // This must precede the sort, which moves runs and would make `firstNewRun` meaningless.
    for (auto run = runs.begin() + static_cast<ptrdiff_t>(firstNewRun); run != runs.end(); ++run)
        std::memcpy(base + run->address, carriedBytes.data() + run->offset, run->length);
    std::ranges::sort(runs, {}, &TextRun::address);
    for (const auto& [slot, code] : image.codePointers_)
        pointerTable.push_back({slot, code});
}

void fillImage(uint8_t* base) {
    ImageBuilder image;
    describeImage(image);
    fillImage(image, base);
}

void fillImage(const ImageBuilder& image) {
    fillImage(image, arena.base);
}

void linkCodePointers() {
    uint32_t ours = 0;
    // The code comes from the table, not from the slot, which holds a handle once linked.
    for (const codePointer& pointer : pointerTable) {
        *toPtr<uint32_t>(pointer.slot) = arenaAddress(codeAddress(pointer.code));
        ours += isRegistered(pointer.code);
    }
    log("standalone: %u replaced functions, %u of %u code pointers in the data are ours (the rest trap)",
        static_cast<uint32_t>(registeredAddresses().size()), ours,
        static_cast<uint32_t>(pointerTable.size()));
}

std::span<const codePointer> codePointers() {
    return pointerTable;
}

std::span<const TextRun> textRuns() {
    return runs;
}

ByteSpan textBytes() {
    return carriedBytes;
}

bool isCarried(Address address, size_t length) {
    // The only candidate is the last run starting at or before the address. With a run at 0x100 of
    // length 0x10, four bytes at 0x10c are carried and five are not.
    const auto after = std::ranges::upper_bound(runs, address, {}, &TextRun::address);
    return after != runs.begin() && address + length <= after[-1].address + after[-1].length;
}

uint8_t* clientBytes(Address address) {
    if (!isClientCode(address) || isCarried(address, 1))
        return toPtr<uint8_t>(address);
    static std::set<Address> told;
    if (told.insert(address).second)
        log("standalone: client code 0x%x read but not in client/data/text.txt", address);
    static uint8_t scratch[64];
    // One buffer serves all such reads and is refilled each time, so nothing written there lasts
    // beyond the next one.
    std::ranges::fill(scratch, layout::codeFiller);
    return scratch;
}

void noteRawClientRead(Address address, const void* caller) {
    static std::set<uint64_t> told;
    if (!os::isCommittedPrivate(toPtr(address)) && told.insert(onceKey(address, caller)).second)
        log("standalone: client code 0x%x read through at() without VANTOREL_TEXT (from %p)", address,
            caller);
}

}  // namespace vantorel
