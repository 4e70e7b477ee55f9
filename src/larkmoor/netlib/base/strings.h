#pragma once

#include "larkmoor/netlib/base/heaps.h"
#include "os/text.h"
#include "os/thread_code_page.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <utility>

namespace vantorel::larkmoor::Tolva {

[[noreturn]] void ThrowInvalidArgument();

/// Guards the reference counts of every string of the process. Kept alive at every access, so that strings
/// that static destructors release late in the process's end can still take it.
inline CriticalSection& StringRefLock() {
    static CriticalSection lock(GetDefaultSpinCount(), true);
    lock.KeepAlive();
    return lock;
}

/// Fails with a system result code (E_INVALIDARG, or an error number in the HRESULT form).
[[noreturn]] void ThrowHResult(int32_t result);

/// The HRESULT of the system's error number.
constexpr int32_t HResultOf(uint32_t error) {
    return error == 0 ? 0 : static_cast<int32_t>((error & 0xffff) | 0x80070000);
}

/// Converts by the system in the calling thread's ANSI code page: on the stack up to 128 characters, on the
/// heap beyond (out of memory there is `std::bad_alloc`). A conversion that the system refuses throws its
/// error's HRESULT.
template <class To, class From>
class CodePageConversion {
public:
    explicit CodePageConversion(std::basic_string_view<From> text) {
        if (text.empty())
            return;
        uint32_t error = 0;
        m_length = Convert(text, m_inside, error);
        if (m_length > 0)
            return;
        const size_t needed = Convert(text, {}, error);
        if (needed == 0)
            ThrowHResult(HResultOf(error));
        m_outside.resize(needed);
        m_length = Convert(text, m_outside, error);
        if (m_length == 0)
            ThrowHResult(HResultOf(error));
        m_chars = m_outside.data();
    }
    CodePageConversion(const CodePageConversion&) = delete;
    CodePageConversion& operator=(const CodePageConversion&) = delete;

    std::basic_string_view<To> view() const { return {m_chars, m_length}; }

private:
    static size_t Convert(std::basic_string_view<From> text, std::span<To> out, uint32_t& error) {
        if constexpr (std::is_same_v<To, char16_t>)
            return threadAnsiToWide(text, out, error);
        else
            return wideToThreadAnsi(text, out, error);
    }

    To m_inside[128]{};
    std::basic_string<To> m_outside;
    const To* m_chars = m_inside;
    size_t m_length = 0;
};

/// Narrow text of the thread's ANSI code page made wide.
using CodePageToWide = CodePageConversion<char16_t, char>;
/// Wide text in the thread's ANSI code page.
using WideToCodePage = CodePageConversion<char, char16_t>;

/// A text whose copies share one buffer until one of them changes; the counts are kept under
/// `StringRefLock`, so copies may cross threads. Narrow text is in the thread's ANSI code page; either
/// width can be made from the other.
template <class Char>
class StringT {
    using OtherChar = std::conditional_t<std::is_same_v<Char, char>, char16_t, char>;

    /// Lies before the characters of every buffer.
    struct Header {
        int32_t length;
        int32_t references;
    };

public:
    using View = std::basic_string_view<Char>;

    StringT() = default;
    StringT(const std::basic_string<Char>& text) { Assign(text); }
    explicit StringT(View text) { Assign(text); }
    /// At most `limit` characters, when that is above 0.
    StringT(const Char* text, int32_t limit = 0) {
        const View whole(text ? text : empty);
        Assign(whole.substr(0, limit > 0 ? size_t(limit) : View::npos));
    }
    StringT(const std::basic_string<OtherChar>& text) { AssignConverted(text); }
    StringT(const OtherChar* text) {
        if (text)
            AssignConverted(text);
    }

    StringT(const StringT& other) { Share(other); }
    StringT(StringT&& other) noexcept : m_chars(std::exchange(other.m_chars, nullptr)) {}
    StringT& operator=(const StringT& other) {
        Share(other);
        return *this;
    }
    StringT& operator=(StringT&& other) noexcept {
        if (this != &other) {
            Release();
            m_chars = std::exchange(other.m_chars, nullptr);
        }
        return *this;
    }
    StringT& operator=(const Char* text) { return *this = StringT(text); }
    ~StringT() { Release(); }

    /// Drops this string's reference; it is empty afterwards.
    void Release() {
        if (!m_chars)
            return;
        {
            const CriticalSectionLock lock(StringRefLock());
            if (--HeaderOf(m_chars).references == 0)
                CProcHeap::Free(&HeaderOf(m_chars));
        }
        m_chars = nullptr;
    }

    const Char* GetString() const { return m_chars ? m_chars : empty; }
    int32_t GetLength() const { return m_chars ? HeaderOf(m_chars).length : 0; }
    bool IsEmpty() const { return GetLength() == 0; }
    View view() const { return View(GetString(), size_t(GetLength())); }
    std::string utf8() const {
        if constexpr (std::is_same_v<Char, char>)
            return toUtf8(CodePageToWide(view()).view());
        else
            return toUtf8(view());
    }

    /// Room for at least `length` characters, to be written until `ReleaseBuffer`; until then the length
    /// is the size obtained.
    Char* GetBuffer(int32_t length) {
        const int32_t size = std::max({length, GetLength(), 1});
        if (GetLength() < size)
            Resize(size);
        MakePrivate();
        return m_chars;
    }
    /// The length becomes `length`, within 0 and the size obtained.
    void ReleaseBuffer(int32_t length) {
        if (!m_chars)
            return;
        Header& header = HeaderOf(m_chars);
        header.length = std::clamp(length, 0, header.length);
        m_chars[header.length] = 0;
    }
    /// Measures the text up to its first terminator.
    void ReleaseBuffer() { ReleaseBuffer(static_cast<int32_t>(std::char_traits<Char>::length(GetString()))); }

    /// Negative counts take nothing; a count not below the length shares this string's buffer.
    StringT Left(int32_t count) const {
        if (count >= GetLength())
            return *this;
        return count > 0 ? StringT(GetString(), count) : StringT();
    }
    void Append(const Char* text) {
        if (text)
            Append(View(text));
    }
    void Append(const StringT& text) {
        if (!text.IsEmpty())
            Append(text.view());
    }
    /// Formatted in a buffer of 1024 characters, to which the result is cut.
    template <class... Values>
    void Format(const char16_t* pattern, const Values&... values) requires std::is_same_v<Char, char16_t> {
        constexpr int32_t E_INVALIDARG = static_cast<int32_t>(0x80070057);
        if (!pattern)
            ThrowHResult(E_INVALIDARG);
        char16_t formatted[1024];
        const std::initializer_list<FormatValue> list{FormatValue(values)...};
        const auto length = static_cast<int32_t>(formatWideTo(formatted, pattern, list));
        std::copy_n(formatted, length + 1, GetBuffer(length));
        ReleaseBuffer();
    }

    bool operator==(const StringT& other) const { return view() == other.view(); }

private:
    static constexpr Char empty[1]{};

    static Header& HeaderOf(Char* chars) { return reinterpret_cast<Header*>(chars)[-1]; }
    static const Header& HeaderOf(const Char* chars) { return reinterpret_cast<const Header*>(chars)[-1]; }

    /// A buffer of its own for `length` characters and the terminator: count 1, and the length set.
    static Char* Allocate(int32_t length) {
        void* block = CProcHeap::Alloc(sizeof(Header) + (size_t(length) + 1) * sizeof(Char));
        if (!block)
            throw std::bad_alloc();
        auto* header = new (block) Header{length, 1};
        Char* chars = reinterpret_cast<Char*>(header + 1);
        chars[length] = 0;
        return chars;
    }

    void Assign(View text) {
        Release();
        if (text.empty())
            return;
        m_chars = Allocate(static_cast<int32_t>(text.size()));
        std::copy(text.begin(), text.end(), m_chars);
    }
    void AssignConverted(std::basic_string_view<OtherChar> text) {
        if constexpr (std::is_same_v<Char, char>)
            Assign(WideToCodePage(text).view());
        else
            Assign(CodePageToWide(text).view());
    }

    void Share(const StringT& other) {
        if (m_chars == other.m_chars)
            return;
        const CriticalSectionLock lock(StringRefLock());
        Release();
        m_chars = other.m_chars;
        if (m_chars)
            ++HeaderOf(m_chars).references;
    }

    /// Copies the buffer before a change when other strings share it.
    void MakePrivate() {
        if (!m_chars) {
            m_chars = Allocate(0);
            return;
        }
        if (HeaderOf(m_chars).references == 1)
            return;
        const int32_t length = GetLength();
        if (length < 0)
            ThrowInvalidArgument();
        Char* copy = Allocate(length);
        std::copy_n(m_chars, length, copy);
        Release();
        m_chars = copy;
    }

    void Resize(int32_t length) {
        if (length < 0)
            ThrowInvalidArgument();
        if (length == 0)
            return Release();
        if (length == GetLength())
            return;
        Char* resized = Allocate(length);
        // The kept characters with their terminator, so that a measuring `ReleaseBuffer` ends there.
        const int32_t kept = std::min(length, GetLength());
        std::copy_n(GetString(), kept, resized);
        resized[kept] = 0;
        Release();
        m_chars = resized;
    }

    void Append(View text) {
        // Text of this string's own buffer: a second reference keeps it while the buffer is replaced.
        const bool own = m_chars && text.data() >= m_chars && text.data() <= m_chars + GetLength();
        const StringT keep = own ? *this : StringT();
        const int32_t length = GetLength();
        const auto added = static_cast<int32_t>(text.size());
        std::copy(text.begin(), text.end(), GetBuffer(length + added) + length);
        ReleaseBuffer(length + added);
    }

    /// The first character of a buffer that starts with a `Header`; null for the shared empty text.
    Char* m_chars = nullptr;
};

using String = StringT<char16_t>;
using StringA = StringT<char>;

}  // namespace vantorel::larkmoor::Tolva
