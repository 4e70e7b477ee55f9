#include "client/runtime/string_resources.h"

#include "client/host/calls.h"
#include "client/runtime/atl.h"

#include <optional>

namespace vantorel {
namespace {

constexpr uint32_t stringTableType = 6;
constexpr uint32_t stringsPerBlock = 16;
constexpr uint32_t anyId = 0;

struct ModuleHeader {
    char signature[2];
    CLIENT_GAP(2, 60);
    uint32_t imageHeaderOffset;
};

struct ImageHeader {
    CLIENT_GAP(0, 136);
    uint32_t resourceOffset;
};

/// Followed by its entries, the named ones first.
struct ResourceDirectory {
    CLIENT_GAP(0, 12);
    uint16_t namedCount;
    uint16_t numberedCount;
};

struct DirectoryEntry {
    uint32_t id;
    uint32_t target;  ///< From the root directory; the top bit marks another directory.
};

// The client's resource imports. A resource's handle is its data entry in the module.
constexpr Import<0x6b621c, const void*(const uint8_t* module, const ResourceEntry* resource)> loadResource;
constexpr Import<0x6b6218, const void*(const void* loaded)> lockResource;
constexpr Import<0x6b6214, uint32_t(const uint8_t* module, const ResourceEntry* resource)> sizeofResource;

template <class T>
const T& recordAt(const uint8_t* base, uint32_t offset) {
    return *reinterpret_cast<const T*>(base + offset);
}

std::optional<uint32_t> childOf(const uint8_t* root, uint32_t offset, uint32_t id) {
    const auto& directory = recordAt<ResourceDirectory>(root, offset);
    const auto* entries = reinterpret_cast<const DirectoryEntry*>(&directory + 1);
    for (const DirectoryEntry& entry : std::span(entries + directory.namedCount, directory.numberedCount))
        if (id == anyId || entry.id == id)
            return entry.target & INT32_MAX;
    return std::nullopt;
}

/// Walks the module's resource tree: type, block, language. Null also for a module without headers.
const ResourceEntry* findStringBlock(const uint8_t* module, uint32_t id, uint16_t language) {
    const auto& header = recordAt<ModuleHeader>(module, 0);
    if (std::string_view(header.signature, 2) != "MZ")
        return nullptr;
    const uint32_t rootOffset = recordAt<ImageHeader>(module, header.imageHeaderOffset).resourceOffset;
    if (rootOffset == 0)
        return nullptr;
    const uint8_t* root = module + rootOffset;
    std::optional<uint32_t> offset = 0;
    for (const uint32_t key : {stringTableType, id / stringsPerBlock + 1, uint32_t{language}})
        if (!(offset = childOf(root, *offset, key)))
            return nullptr;
    return &recordAt<ResourceEntry>(root, *offset);
}

}  // namespace

const char16_t* stringResourceFromImage(const uint8_t* module, const ResourceEntry* block, uint32_t id) {
    const void* loaded = loadResource(module, block);
    const auto* strings = static_cast<const char16_t*>(loaded ? lockResource(loaded) : nullptr);
    if (!strings)
        return nullptr;
    const std::u16string_view units(strings, sizeofResource(module, block) / sizeof(char16_t));
    size_t at = 0;
    for (uint32_t skipped = 0; skipped < id % stringsPerBlock && at < units.size(); ++skipped)
        at += 1u + units[at];
    const bool present = at < units.size() && units[at] != 0 && units[at] < units.size() - at;
    return present ? &units[at] : nullptr;
}

const uint8_t* findStringResourceModule(uint32_t id, uint16_t language) {
    for (int32_t index = 0; const uint8_t* module = resourceInstanceAt(*theAtlModule, index); ++index)
        if (stringResourceFromImage(module, findStringBlock(module, id, language), id))
            return module;
    return nullptr;
}

bool cstringLoadString(cstringa& string, const uint8_t* module, uint32_t id) {
    const char16_t* counted = stringResourceFromImage(module, findStringBlock(module, id, anyId), id);
    if (counted)
        string.assign(toUtf8({counted + 1, counted[0]}));
    return counted != nullptr;
}

bool loadString(cstringa& string, uint32_t id) {
    const uint8_t* module =
        id != 0 && id <= lastStringResource ? findStringResourceModule(id, anyId) : nullptr;
    return module && cstringLoadString(string, module, id);
}

}  // namespace vantorel
