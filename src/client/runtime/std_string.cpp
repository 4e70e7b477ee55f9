/*
 * Grows, edits and frees a string that keeps its characters inline up to a capacity of 15 and in a
 * game heap block beyond that. Assign and append reserve room, copy, then let setSize store the
 * length and the terminator. Growth copies the kept characters to the new block before tidy frees
 * the old one.
 */
#include "client/runtime/std_string.h"

#include "client/runtime/memory.h"

#include <algorithm>
#include <cstring>

namespace vantorel {

void throwStringTooLong() {
    throwLengthError("string too long");
}

void throwInvalidStringPosition() {
    throwOutOfRange("invalid string position");
}

std::string_view stdStringValue::substr(uint32_t position, uint32_t count) const {
    if (position > size_)
        throwInvalidStringPosition();
    return view().substr(position, count);
}

stdStringValue& stdStringValue::assign(std::string_view text) {
    // A piece of this very string already fits, so it is not moved from under us.
    const auto length = static_cast<uint32_t>(std::min<size_t>(text.size(), npos));
    reserve(length);
    std::char_traits<char>::move(data(), text.data(), length);
    setSize(length);
    return *this;
}

stdStringValue& stdStringValue::append(std::string_view text) {
    if (text.size() >= npos - size_)
        throwStringTooLong();
    const auto length = static_cast<uint32_t>(size_ + text.size());
    // Taken before reserve, which may free the block the text lies in. The subtraction is
    // unsigned, so a text in front of the string wraps to a huge offset and counts as foreign.
    const uintptr_t offset = reinterpret_cast<uintptr_t>(text.data()) - reinterpret_cast<uintptr_t>(c_str());
    reserve(length);
    std::copy_n(offset < size_ ? c_str() + offset : text.data(), text.size(), data() + size_);
    setSize(length);
    return *this;
}

stdStringValue& stdStringValue::erase(uint32_t position, uint32_t count) {
    const auto erased = static_cast<uint32_t>(substr(position, count).size());
    std::memmove(data() + position, data() + position + erased, size_ - position - erased);
    setSize(size_ - erased);
    return *this;
}

void stdStringValue::reserve(uint32_t length) {
    if (length == npos)
        throwStringTooLong();
    if (length > capacity())
        reallocate(length, size_);
}

void stdStringValue::reallocate(uint32_t length, uint32_t keep) {
    const uint32_t half = capacity() / 2;
    // With capacity 47 and length 48 the room is first 63; 63 / 3 = 21 is below the half of 23, so
    // it becomes 47 + 23 = 70.
    uint32_t room = std::max(length, inlineCapacity + 1) | inlineCapacity;
    if (room == npos)
        room = npos - 1;
    else if (room / 3 < half && capacity() < npos - half)
        room = capacity() + half;

    auto* block = static_cast<char*>(newGameBlock(room + 1));
    const auto kept = static_cast<uint32_t>(view().copy(block, std::min(keep, room)));
    tidy();
    heapText_ = block;
    capacity_ = room;
    setSize(kept);
}

void stdStringValue::tidy(uint32_t keep) {
    keep = std::min({keep, size_, inlineCapacity});
    if (onHeap()) {
        // Read first, because the inline characters share their bytes with this pointer.
        char* block = heapText_;
        std::memcpy(inlineText_, block, keep);
        deleteGameBlock(block);
    }
    capacity_ = inlineCapacity;
    setSize(keep);
}

void stdStringValue::setSize(uint32_t size) {
    size_ = size;
    data()[size] = 0;
}

}  // namespace vantorel
