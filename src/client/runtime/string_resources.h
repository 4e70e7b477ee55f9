#pragma once

// The string tables of the resource instances: module images that lie in the arena.

#include "client/runtime/cstringa.h"

namespace vantorel {

inline constexpr uint32_t lastStringResource = 0xffff;

/// A resource's data entry: where its bytes lie in its module.
struct ResourceEntry {
    uint32_t offset;
    uint32_t size;
    uint32_t codePage;
    uint32_t reserved;
};

/// The length word of a string in its block of sixteen, the characters following it; null for a string
/// that is empty or not wholly inside the block.
const char16_t* stringResourceFromImage(const uint8_t* module, const ResourceEntry* block, uint32_t id);

/// The first resource instance that has the string, or null. Language 0 takes any language.
const uint8_t* findStringResourceModule(uint32_t id, uint16_t language);

/// These leave the string as it is when they answer false.
bool cstringLoadString(cstringa& string, const uint8_t* module, uint32_t id);
bool loadString(cstringa& string, uint32_t id);

}  // namespace vantorel
