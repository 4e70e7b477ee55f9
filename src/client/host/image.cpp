#include "client/host/image.h"

#include "client/host/fatal.h"
#include "client/host/log.h"
#include "client/host/patches.h"
#include "client/host/registry.h"
#include "os/memory.h"

#include <algorithm>
#include <set>

namespace vantorel {
namespace {

std::vector<TextRun> textRuns;
std::vector<codePointer> pointerTable;

void noteCarried(Address address) {
    if (textRuns.empty() || textRuns.back().address + textRuns.back().length != address)
        textRuns.push_back({address, 0});
    ++textRuns.back().length;
}

}  // namespace

void ImageBuilder::bytes(Address address, ByteSpan content) {
    for (const uint8_t byte : content) {
        const bool inside = address >= layout::codeStart && address < layout::imageEnd;
        if ((!inside || bytes_.emplace(address, byte).first->second != byte) && !conflict_)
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
        pointToCode(slot, target.address ? target.address : unservedSlot);
        slot += sizeof(Address);
    }
}

void fillImage(const ImageBuilder& image) {
    if (image.conflict()) {
        log("standalone: the client image is described twice at 0x%x", image.conflict());
        fatalError(format("Vantorel Kesra: the client image is described twice at 0x%x.", image.conflict()));
    }
    for (const auto& [address, byte] : image.bytes_) {
        arena.base[address] = byte;
        if (isClientCode(address))
            noteCarried(address);
    }
    for (const auto& [slot, code] : image.codePointers_)
        pointerTable.push_back({slot, code});
}

void linkCodePointers() {
    uint32_t ours = 0;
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

bool isCarried(Address address, size_t length) {
    const auto after = std::ranges::upper_bound(textRuns, address, {}, &TextRun::address);
    return after != textRuns.begin() && address + length <= after[-1].address + after[-1].length;
}

uint8_t* clientBytes(Address address) {
    if (!isClientCode(address) || isCarried(address, 1))
        return toPtr<uint8_t>(address);
    static std::set<Address> told;
    if (told.insert(address).second)
        log("standalone: client code 0x%x read but not in client/data/text.txt", address);
    static uint8_t scratch[64];
    std::ranges::fill(scratch, layout::codeFiller);
    return scratch;
}

void noteRawClientRead(Address address, const void* caller) {
    static std::set<std::pair<Address, const void*>> told;
    if (!os::isReadable(toPtr(address)) && told.emplace(address, caller).second)
        log("standalone: client code 0x%x read through at() without VANTOREL_TEXT (from %p)", address,
            caller);
}

}  // namespace vantorel
