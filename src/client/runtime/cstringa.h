#pragma once

#include "client/host/record.h"

#include <string_view>
#include <utility>

namespace vantorel {

struct StringData;

/// The reference-counted narrow string: one 32-bit field. Copies share their text until one of them
/// changes. All-zero bytes are a valid empty string.
class cstringa {
public:
    cstringa() = default;
    cstringa(std::string_view text) { assign(text); }
    /// A null text gives the empty string.
    cstringa(const char* text) { assign(text ? text : ""); }
    cstringa(const cstringa& other);
    cstringa& operator=(cstringa other) noexcept {
        std::swap(text_, other.text_);
        return *this;
    }
    ~cstringa() { release(); }

    const char* c_str() const { return text_ ? text_.get() : ""; }
    std::string_view view() const { return {c_str(), size()}; }
    uint32_t size() const;
    bool empty() const { return size() == 0; }
    /// False for the zeroed form, which holds no block, not even the manager's empty one.
    bool holdsBlock() const { return static_cast<bool>(text_); }
    /// Characters that fit before the block must grow.
    int32_t capacity() const;

    /// The text may lie inside this string.
    void assign(std::string_view text);
    void clear();

    /// Private room for at least `length` characters, the present ones among them.
    char* prepare(int32_t length);
    /// Moves the text to a block of its own with room for `length` characters.
    void fork(int32_t length);
    /// Grows a block that is not shared.
    void reallocate(int32_t length);
    /// Lets go of the text and answers how many strings still hold it.
    int32_t release();

    /// The header before the characters; only for a string that holds a block.
    StringData& data() const;

private:
    void setLength(int32_t length);

    Ptr32<char> text_{};
};
CLIENT_SIZE(cstringa, 4);

}  // namespace vantorel
