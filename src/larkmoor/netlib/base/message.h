#pragma once

#include "larkmoor/netlib/base/addresses.h"

namespace vantorel::larkmoor::Tolva {

using ByteArray = CFastArray<uint8_t, true>;

/// A value that travels as its own bytes.
template <class T>
concept FixedField =
    PlainData<T> && !std::is_array_v<T> && !std::is_same_v<T, bool> && !std::ranges::range<T>;

/// The buffer in which messages are built and parsed: written at its end, read from a position. Its bytes
/// lie in a pooled array that copies share, or in the caller's memory. Copies stay on one thread.
class CMessage {
public:
    /// A null message, until it is given a buffer.
    CMessage() = default;
    /// With an internal buffer that holds a copy of the bytes.
    explicit CMessage(ByteSpan bytes);
    CMessage(const CMessage& other);
    CMessage(CMessage&& other) noexcept { Swap(other); }
    CMessage& operator=(CMessage other) noexcept;
    ~CMessage();

    void UseInternalBuffer();
    /// The message starts empty and can grow to fill the memory.
    void UseExternalBuffer(std::span<uint8_t> memory);
    bool HasBuffer() const { return m_shared || m_external.IsInitialized(); }

    std::span<uint8_t> GetData();
    ByteSpan GetData() const { return const_cast<CMessage*>(this)->GetData(); }
    int32_t GetLength() const { return static_cast<int32_t>(GetData().size()); }
    void SetLength(int32_t length);
    /// In bytes.
    int32_t GetReadOffset() const { return m_readBitOffset / 8; }
    void SetReadOffset(int32_t offset);
    ByteSpan GetUnread() const;

    /// For finding faults: every field is followed by a marker, which every read checks.
    bool m_testSplitter = false;

    void WriteBytes(ByteSpan bytes);
    void WriteScalar(int64_t value);
    void WriteByteArray(ByteSpan bytes);
    void WriteString(std::u16string_view text);
    template <FixedField T>
    void Write(const T& value) {
        WriteBytes({reinterpret_cast<const uint8_t*>(&value), sizeof value});
    }
    void Write(bool flag) { Write(uint8_t{flag}); }
    void Write(const String& text) { WriteString(text.view()); }
    void Write(const ByteArray& bytes) { WriteByteArray(bytes); }
    void Write(const NamedAddrPort& address);
    /// The IPv4 address as it is held, then the port.
    void WriteAddrPort(const AddrPort& address) { Write(static_cast<const wire::AddrPort&>(address)); }
    void WriteByte(uint8_t value) { Write(value); }
    void WriteUInt16(uint16_t value) { Write(value); }
    /// Each piece in turn.
    void AppendFragments(const class CSendFragRefs& pieces);

    // A read that fails takes nothing and leaves the default of its type.

    /// Counted from the next whole byte. With the field markers on, the byte at the read position must be
    /// there too.
    bool CanRead(int32_t count) const {
        const size_t unread = GetUnread().size();
        return count >= 0 && static_cast<size_t>(count) <= unread && (!m_testSplitter || unread > 0);
    }
    bool SkipRead(int32_t count);
    bool ReadBytes(std::span<uint8_t> bytes);
    bool ReadScalar(int64_t& value);
    /// Keeps the low 32 bits.
    bool ReadScalar(int32_t& value);
    /// Into the thread's ANSI code page: the bytes of a narrow text as they stand, a wide one converted.
    bool ReadString(StringA& text);
    /// Makes `part` a view of the next bytes, which lives no longer than this message.
    bool ReadWithShareBuffer(CMessage& part, int32_t count);
    template <FixedField T>
    bool Read(T& value) {
        value = {};
        return ReadBytes({reinterpret_cast<uint8_t*>(&value), sizeof value});
    }
    bool Read(bool& flag);
    bool Read(StringA& text) { return ReadString(text); }
    /// A text field of a wide parameter, wide as it travels; a narrow one in the thread's ANSI code page.
    bool Read(String& text);
    bool Read(ByteArray& bytes);
    bool Read(NamedAddrPort& address);
    /// Unassigned unless both parts were read.
    bool ReadAddrPort(AddrPort& address);
    /// Zero-extended; 0 when the read fails.
    bool ReadUInt16(int32_t& value) {
        uint16_t word = 0;
        const bool read = Read(word);
        value = word;
        return read;
    }

private:
    struct SharedByteArray;
    class Pool;
    friend void ReleaseFreeMessageHolders();

    void Swap(CMessage& other) noexcept;
    void Append(ByteSpan bytes);
    void EndWrite();
    template <class Field>
    bool ReadField(Field& field);
    void EndRead(size_t count);
    /// Every read starts at a whole byte.
    void AlignReadToByte() { m_readBitOffset = (m_readBitOffset + 7) & ~7; }

    SharedByteArray* m_shared = nullptr;
    ArrayWithExternalBuffer m_external;
    /// In bits from the start of the data.
    int32_t m_readBitOffset = 0;
    /// Every write sets it to 0; nothing writes single bits.
    int32_t m_writeBitOffset = 0;
};

/// The pieces of one outgoing message, gathered before it is framed: views of bytes that live elsewhere,
/// up to 200 of them on the stack.
class CSendFragRefs {
public:
    void Add(const CMessage& message) { Add(message.GetData()); }
    void Add(ByteSpan bytes) { m_pieces.Add(bytes); }
    void Add(const CSendFragRefs& other) {
        for (const ByteSpan piece : other.m_pieces)
            Add(piece);
    }

    int32_t GetFragmentCount() const { return m_pieces.GetCount(); }
    int32_t GetTotalLength() const;
    void ToAssembledByteArray(ByteArray& bytes) const;
    /// Into an internal buffer, whose length is set to the total first.
    void ToAssembledMessage(CMessage& message) const;

    const ByteSpan* begin() const { return m_pieces.begin(); }
    const ByteSpan* end() const { return m_pieces.end(); }

private:
    StackArray<ByteSpan, 200> m_pieces;
};

/// Where a received message came from.
struct MessageOrigin {
    HostID m_remoteHostID = noHost;
    AddrPort m_remoteAddr;  ///< Unassigned unless it came by UDP.
    bool m_relayed = false;
};

struct CReceivedMessage : MessageOrigin {
    CMessage m_message;
};

}  // namespace vantorel::larkmoor::Tolva
