#pragma once

#include "os/text.h"

#include <algorithm>
#include <memory>

namespace vantorel::larkmoor::Tolva {

/// A text whose copies share one buffer until one of them changes. Copies may cross threads.
/// Narrow text is UTF-8; either width can be made from the other.
template <class Char>
class StringT {
    using Buffer = std::basic_string<Char>;
    using OtherChar = std::conditional_t<std::is_same_v<Char, char>, char16_t, char>;

public:
    using View = std::basic_string_view<Char>;

    StringT() = default;
    StringT(Buffer text) : m_buffer(text.empty() ? nullptr : std::make_shared<Buffer>(std::move(text))) {}
    /// At most `limit` characters, when that is above 0.
    StringT(const Char* text, int32_t limit = 0)
        : StringT(Buffer(View(text ? text : empty).substr(0, limit > 0 ? size_t(limit) : View::npos))) {}
    StringT(const std::basic_string<OtherChar>& text) : StringT(Converted(text)) {}
    StringT(const OtherChar* text) : StringT(text ? Converted(text) : Buffer()) {}

    const Char* GetString() const { return m_buffer ? m_buffer->c_str() : empty; }
    int32_t GetLength() const { return static_cast<int32_t>(view().size()); }
    bool IsEmpty() const { return view().empty(); }
    View view() const { return m_buffer ? View(*m_buffer) : View(); }
    std::string utf8() const {
        if constexpr (std::is_same_v<Char, char>)
            return std::string(view());
        else
            return toUtf8(view());
    }

    /// Room for at least `length` characters, to be written until `ReleaseBuffer`.
    Char* GetBuffer(int32_t length) {
        Buffer& buffer = Private();
        buffer.resize(static_cast<size_t>(std::max({length, GetLength(), 1})));
        return buffer.data();
    }
    void ReleaseBuffer(int32_t length) {
        Private().resize(static_cast<size_t>(std::clamp(length, 0, GetLength())));
    }
    void ReleaseBuffer() { ReleaseBuffer(static_cast<int32_t>(View(GetString()).size())); }

    StringT Left(int32_t count) const {
        return count >= GetLength() ? *this : StringT(Buffer(view().substr(0, size_t(std::max(count, 0)))));
    }
    void Append(const StringT& text) {
        if (!text.IsEmpty())
            Private().append(text.view());
    }
    template <class... Values>
    void Format(std::u16string_view pattern, const Values&... values) {
        *this = formatWide(pattern, values...);
    }

    bool operator==(const StringT& other) const { return view() == other.view(); }

private:
    static constexpr Char empty[1]{};

    static Buffer Converted(std::basic_string_view<OtherChar> text) {
        if constexpr (std::is_same_v<Char, char>)
            return toUtf8(text);
        else
            return toUtf16(text);
    }

    Buffer& Private() {
        if (m_buffer.use_count() != 1)
            m_buffer = std::make_shared<Buffer>(view());
        return *m_buffer;
    }

    std::shared_ptr<Buffer> m_buffer;
};

using String = StringT<char16_t>;
using StringA = StringT<char>;

}  // namespace vantorel::larkmoor::Tolva
