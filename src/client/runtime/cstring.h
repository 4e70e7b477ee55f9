#pragma once

#include <compare>
#include <concepts>
#include <cstdint>
#include <string>
#include <string_view>

#include "client/host/record.h"

namespace vantorel {

/// The reference-counted UTF-16 string of the records and messages: one 32-bit field. Copies share
/// their text until one of them changes. All-zero bytes are a valid empty string.
class cstring {
public:
    /// The text that all empty strings share; it is never counted or freed.
    static constexpr Address sharedEmpty = 0x6bc28c;

    cstring() = default;
    cstring(std::u16string_view text);
    cstring(const std::u16string& text) : cstring(std::u16string_view(text)) {}
    /// A null text gives the empty string.
    cstring(const char16_t* text) : cstring(std::u16string_view(text ? text : u"")) {}
    cstring(const cstring& other);
    cstring(cstring&& other) noexcept { swap(other); }
    cstring& operator=(cstring other) noexcept {
        swap(other);
        return *this;
    }
    ~cstring() { clear(); }

    static cstring fromUtf8(std::string_view text);
    std::string utf8() const;

    const char16_t* c_str() const { return hasBlock() ? text_.get() : u""; }
    std::u16string_view view() const { return {c_str(), size()}; }
    uint32_t size() const { return hasBlock() ? uint32_t(header().length) : 0; }
    bool empty() const { return size() == 0; }

    void clear();
    /// The text may lie inside this string.
    cstring& append(std::u16string_view text);
    cstring& operator+=(const cstring& other) { return append(other.view()); }

    /// Private room for at least `length` characters. Write them, then call `releaseBuffer`.
    char16_t* getBuffer(int32_t length);
    /// Cuts the text to `length` characters; it never grows.
    void releaseBuffer(int32_t length);
    /// Keeps the first characters; any added ones are zero.
    void resize(int32_t length);
    /// Gives this string a block that no other shares.
    void unshare();

    /// How many strings share this text; 0 for the shared empty one.
    int32_t referenceCount() const { return hasBlock() ? header().references : 0; }

    bool operator==(const cstring& other) const { return view() == other.view(); }
    std::strong_ordering operator<=>(const cstring& other) const { return view() <=> other.view(); }
    template <std::convertible_to<std::u16string_view> Text>
    bool operator==(const Text& text) const {
        return view() == std::u16string_view(text);
    }

    void swap(cstring& other) noexcept { std::swap(text_, other.text_); }

private:
    /// Lies just before the characters. A block has room for its length and no more.
    struct Header {
        int32_t length;
        int32_t references;
    };

    bool hasBlock() const { return text_ && text_.value() != sharedEmpty; }
    Header& header() const { return reinterpret_cast<Header*>(text_.get())[-1]; }
    void replaceBlock(int32_t length, std::u16string_view start);

    Ptr32<char16_t> text_ = Ptr32<char16_t>::fromValue(sharedEmpty);
};
CLIENT_SIZE(cstring, 4);

/// Narrow text as a wide string, converted by the client's own conversion with the client's code page; the
/// text ends at its first zero. The local servers, which have no client, take `cstring::fromUtf8`.
cstring wideString(std::string_view text);
/// The same, converted from the code page numbered `codePage`.
cstring wideString(std::string_view text, uint32_t codePage);
/// The same, assigned to `target`.
void cstringFromAnsi(cstring& target, std::string_view text);
/// The string as narrow text, converted by the client's own conversion with the client's current code page.
std::string narrowString(const cstring& text);

}  // namespace vantorel
