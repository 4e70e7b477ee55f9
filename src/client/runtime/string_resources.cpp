/*
 * Finds numbered strings in the string tables of module images and puts them into narrow client
 * strings. `loadString` checks the number, `findStringResourceModule` walks the resource instances
 * for a module that has the string, and `cstringLoadString` finds the block again in that module
 * and converts the text. The last two rest on `stringResourceFromImage`, which walks one block of
 * length-prefixed wide strings.
 */
#include "client/runtime/string_resources.h"

#include "client/host/calls.h"
#include "client/host/win_types.h"
#include "client/runtime/atl.h"
#include "client/runtime/code_page.h"

namespace vantorel {
namespace {

constexpr uint32_t stringTableType = 6;
constexpr uint32_t stringsPerBlock = 16;
constexpr uint16_t anyLanguage = 0;

constexpr Import<0x6b6210, const ResourceEntry*(const uint8_t* module, const char* type, const char* name,
                                                uint16_t language)>
    findResourceEx;
constexpr Import<0x6b6220, const ResourceEntry*(const uint8_t* module, const char* name, const char* type)>
    findResource;
constexpr Import<0x6b6190, int32_t(uint32_t page, uint32_t flags, const char16_t* wide, int32_t count,
                                   char* text, int32_t room, const char* fallback, int32_t* fellBack)>
    wideCharToMultiByte;
constexpr ClientFunction<0x472350, char*(cstringa&, int32_t)> prepareString;
constexpr ClientFunction<0x4017c0, void(HRESULT)> atlError;

/// A resource type or name given by its number.
const char* numbered(uint32_t id) {
    // The number itself travels as the pointer's value, the way Win32 marks a numbered resource,
    // so the result must not be read as text.
    return reinterpret_cast<const char*>(uintptr_t{id});
}

// The client's resource imports. A resource's handle is its data entry in the module.
constexpr Import<0x6b621c, const void*(const uint8_t* module, const ResourceEntry* resource)> loadResource;
constexpr Import<0x6b6218, const void*(const void* loaded)> lockResource;
constexpr Import<0x6b6214, uint32_t(const uint8_t* module, const ResourceEntry* resource)> sizeofResource;

}  // namespace

const char16_t* stringResourceFromImage(const uint8_t* module, const ResourceEntry* block, uint32_t id) {
    const void* loaded = loadResource(module, block);
    const auto* strings = static_cast<const char16_t*>(loaded ? lockResource(loaded) : nullptr);
    if (!strings)
        return nullptr;
    const std::u16string_view units(strings, sizeofResource(module, block) / sizeof(char16_t));
    size_t at = 0;
    // Each string is a length word and that many characters, and an empty one still takes its
    // word. For string 1000 this steps over 1000 % 16 = 8 strings.
    for (uint32_t skipped = 0; skipped < id % stringsPerBlock && at < units.size(); ++skipped)
        at += 1u + units[at];
    // The length word counts towards the room: with 4 units left from `at`, a length of 3 fits and
    // 4 does not. A bad length earlier can carry `at` past the end, so that is tested before the
    // unit is read.
    const bool present = at < units.size() && units[at] != 0 && units[at] < units.size() - at;
    return present ? &units[at] : nullptr;
}

const uint8_t* findStringResourceModule(uint32_t id, uint16_t language) {
    for (int32_t index = 0; const uint8_t* module = resourceInstanceAt(*theAtlModule, index); ++index) {
        // Blocks are numbered from 1: string 1000 lies in block 1000 / 16 + 1 = 63.
        const ResourceEntry* block =
            findResourceEx(module, numbered(stringTableType), numbered(id / stringsPerBlock + 1), language);
        // A module may have the block and still lack this string; the walk then goes on to the
        // next instance.
        if (block && stringResourceFromImage(module, block, id))
            return module;
    }
    return nullptr;
}

bool cstringLoadString(cstringa& string, const uint8_t* module, uint32_t id) {
    const ResourceEntry* block =
        findResource(module, numbered(id / stringsPerBlock + 1), numbered(stringTableType));
    const char16_t* const counted = block ? stringResourceFromImage(module, block, id) : nullptr;
    if (!counted)
        return false;
    const uint32_t page = static_cast<uint32_t>(resolveCodePage((*codePageFunction)()));
    // Without a buffer the call only measures. The stored text has no terminator and its count is
    // passed, so `length` excludes one and the 0 is written by hand below.
    const int32_t length =
        wideCharToMultiByte(page, 0, counted + 1, counted[0], nullptr, 0, nullptr, nullptr);
    char* const text = prepareString(string, length);
    wideCharToMultiByte(page, 0, counted + 1, counted[0], text, length, nullptr, nullptr);
    // The string's header lies directly before its characters.
    StringData& data = reinterpret_cast<StringData*>(text)[-1];
    if (length > data.allocated)
        atlError(E_INVALIDARG);
    data.length = length;
    text[length] = 0;
    return true;
}

bool loadString(cstringa& string, uint32_t id) {
    if (id == 0 || id > lastStringResource)
        return false;
    const uint8_t* module = findStringResourceModule(id, anyLanguage);
    return module && cstringLoadString(string, module, id);
}

}  // namespace vantorel
