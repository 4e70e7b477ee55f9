#pragma once

#include "client/host/record.h"

#include <compare>
#include <concepts>
#include <string>
#include <string_view>

namespace vantorel {

/// The narrow string of the effect maps, the curse list and the exceptions: 28 bytes, with up to 15
/// characters inline. All-zero bytes are a valid empty string.
class stdStringValue {
public:
    static constexpr uint32_t npos = UINT32_MAX;
    static constexpr uint32_t inlineCapacity = 15;

    stdStringValue() = default;
    stdStringValue(std::string_view text) { assign(text); }
    stdStringValue(const std::string& text) { assign(text); }
    stdStringValue(const char* text) { assign(text); }
    stdStringValue(const stdStringValue& other) { assign(other.view()); }
    stdStringValue& operator=(const stdStringValue& other) { return assign(other.view()); }
    ~stdStringValue() { tidy(); }

    const char* c_str() const { return onHeap() ? heapText_.get() : inlineText_; }
    std::string_view view() const { return {c_str(), size_}; }
    uint32_t size() const { return size_; }
    bool empty() const { return size_ == 0; }
    uint32_t capacity() const { return onHeap() ? capacity_ : inlineCapacity; }

    /// A position beyond the end is fatal; a count beyond it is cut.
    std::string_view substr(uint32_t position, uint32_t count = npos) const;

    /// In both, the text may lie inside this string.
    stdStringValue& assign(std::string_view text);
    stdStringValue& append(std::string_view text);
    stdStringValue& operator+=(std::string_view text) { return append(text); }
    stdStringValue& erase(uint32_t position, uint32_t count = npos);
    void clear() { setSize(0); }

    void reserve(uint32_t length);
    /// Moves the first `keep` characters to a new block with room for `length` or more.
    void reallocate(uint32_t length, uint32_t keep);
    /// Frees the block, keeping as many of the first `keep` characters as fit inline.
    void tidy(uint32_t keep = 0);

    bool operator==(const stdStringValue& other) const { return view() == other.view(); }
    std::strong_ordering operator<=>(const stdStringValue& other) const { return view() <=> other.view(); }
    template <std::convertible_to<std::string_view> Text>
    bool operator==(const Text& text) const {
        return view() == std::string_view(text);
    }

private:
    bool onHeap() const { return capacity_ > inlineCapacity; }
    char* data() { return const_cast<char*>(c_str()); }
    void setSize(uint32_t size);

    [[maybe_unused]] uint32_t allocator_ = 0;
    union {
        char inlineText_[inlineCapacity + 1] = {};
        Ptr32<char> heapText_;
    };
    uint32_t size_ = 0;
    uint32_t capacity_ = inlineCapacity;
};
CLIENT_SIZE(stdStringValue, 28);

/// The standard library's errors. Like every client exception, they end the program.
[[noreturn]] void throwLengthError(const char* message);
[[noreturn]] void throwOutOfRange(const char* message);
[[noreturn]] void throwStringTooLong();
[[noreturn]] void throwInvalidStringPosition();

}  // namespace vantorel
