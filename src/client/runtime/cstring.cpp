#include "client/runtime/cstring.h"

#include "client/runtime/exceptions.h"
#include "client/runtime/memory.h"

#include <algorithm>
#include <atomic>

namespace vantorel {

cstring::cstring(std::u16string_view text) {
    if (!text.empty())
        replaceBlock(static_cast<int32_t>(text.size()), text);
}

cstring::cstring(const cstring& other) : text_(other.text_) {
    if (hasBlock())
        std::atomic_ref(header().references).fetch_add(1, std::memory_order_relaxed);
}

cstring cstring::fromUtf8(std::string_view text) {
    return toUtf16(text);
}

std::string cstring::utf8() const {
    return toUtf8(view());
}

void cstring::clear() {
    if (hasBlock() && std::atomic_ref(header().references).fetch_sub(1, std::memory_order_acq_rel) == 1)
        deleteGameBlock(&header());
    text_ = Ptr32<char16_t>::fromValue(sharedEmpty);
}

cstring& cstring::append(std::u16string_view text) {
    if (text.empty())
        return *this;
    cstring joined;
    joined.replaceBlock(static_cast<int32_t>(size() + text.size()), view());
    std::ranges::copy(text, joined.text_.get() + size());
    swap(joined);
    return *this;
}

char16_t* cstring::getBuffer(int32_t length) {
    resize(std::max({length, static_cast<int32_t>(size()), 1}));
    unshare();
    return text_;
}

void cstring::releaseBuffer(int32_t length) {
    if (!hasBlock())
        return;
    // A block that copies share is copied first: cut in place, it would cut every copy's text.
    unshare();
    header().length = std::clamp(length, 0, header().length);
    text_.get()[header().length] = 0;
}

void cstring::resize(int32_t length) {
    if (length == 0)
        clear();
    else if (length != static_cast<int32_t>(size()))
        replaceBlock(length, view());
}

void cstring::unshare() {
    if (referenceCount() != 1)
        replaceBlock(static_cast<int32_t>(size()), view());
}

void cstring::replaceBlock(int32_t length, std::u16string_view start) {
    if (length < 0)
        atlThrow(E_INVALIDARG);
    const auto units = static_cast<size_t>(length);
    auto* block = static_cast<Header*>(allocateCleared(units + 1, sizeof(char16_t), sizeof(Header)));
    *block = {.length = length, .references = 1};
    auto* characters = reinterpret_cast<char16_t*>(block + 1);
    start.copy(characters, units);
    clear();
    text_ = characters;
}

}  // namespace vantorel
