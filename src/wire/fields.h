// The field encodings, and the encoding of whole messages from their field lists.
#pragma once

#include "os/bytes.h"
#include "wire/compact.h"

#include <string>
#include <tuple>

namespace vantorel::wire {

/// A field that travels as a compact integer.
struct Compact {
    int64_t value = 0;
};

/// All ones while unassigned.
struct AddrPort {
    std::array<uint8_t, 4> address{255, 255, 255, 255};  ///< In the order of its dotted form.
    uint16_t port = 0xffff;

    bool operator==(const AddrPort&) const = default;
};

/// A kind byte, a compact count, then that many bytes or UTF-16 units. A view: they lie elsewhere.
struct Text {
    ByteSpan units;
    bool wide = true;

    Text() = default;
    Text(std::u16string_view text) : units(reinterpret_cast<const uint8_t*>(text.data()), text.size() * 2) {}

    std::u16string decoded() const;
};

/// A compact count, then that many fixed-size items. A view: the items lie elsewhere.
template <PlainData T>
struct PackedList {
    ByteSpan bytes;

    PackedList() = default;
    PackedList(std::span<const T> items)
        : bytes(reinterpret_cast<const uint8_t*>(items.data()), items.size_bytes()) {}

    size_t size() const { return bytes.size() / sizeof(T); }
    T operator[](size_t index) const { return ByteReader(bytes.subspan(index * sizeof(T))).read<T>(); }
};

/// A struct that lists its fields in wire order.
template <class T>
concept Composite = requires(T value) {
    T::fields(value);
};

void put(ByteWriter& out, Compact number);
void put(ByteWriter& out, Text text);
/// A compact length, then the bytes.
void put(ByteWriter& out, ByteSpan bytes);

template <class T>
void put(ByteWriter& out, PackedList<T> list) {
    put(out, Compact{static_cast<int64_t>(list.size())});
    out.append(list.bytes);
}

template <PlainData T>
void put(ByteWriter& out, const T& value) {
    if constexpr (Composite<T>)
        std::apply([&](const auto&... field) { (put(out, field), ...); }, T::fields(value));
    else
        out.write(value);
}

// A failed `get` fails the reader.
void get(ByteReader& in, Compact& number);
void get(ByteReader& in, bool& flag);
void get(ByteReader& in, Text& text);

/// A compact count of items of `itemSize` bytes, then the items.
ByteSpan getCounted(ByteReader& in, size_t itemSize);

inline void get(ByteReader& in, ByteSpan& bytes) {
    bytes = getCounted(in, 1);
}

template <class T>
void get(ByteReader& in, PackedList<T>& list) {
    list.bytes = getCounted(in, sizeof(T));
}

template <PlainData T>
void get(ByteReader& in, T& value) {
    if constexpr (Composite<T>)
        std::apply([&](auto&... field) { (wire::get(in, field), ...); }, T::fields(value));
    else
        in.read(value);
}

/// An empty message has a type that nothing handles.
inline MessageType typeOf(ByteSpan message) {
    return MessageType{message.empty() ? uint8_t{0} : message[0]};
}

/// The id of an RMI message; 0 when it is too short to have one.
inline uint16_t rmiIdOf(ByteSpan message) {
    ByteReader in(message);
    in.skip(sizeof(MessageType));
    return in.read<uint16_t>();
}

template <class Message>
inline constexpr bool isRmi = std::is_same_v<decltype(Message::kind), const LibraryRmi>;

/// Makes the message, with its type, the writer's only content.
template <Composite Message>
ByteSpan encode(ByteWriter& out, const Message& message) {
    out.clear();
    if constexpr (isRmi<Message>)
        out.write(MessageType::rmi);
    out.write(Message::kind);
    put(out, message);
    return out.bytes();
}

template <Composite Message>
Bytes encode(const Message& message) {
    ByteWriter out;
    encode(out, message);
    return out.take();
}

/// Empty for a message of another kind, and for one with too few or too many bytes.
template <Composite Message>
std::optional<Message> decode(ByteSpan bytes) {
    ByteReader in(bytes);
    if (isRmi<Message> && in.read<MessageType>() != MessageType::rmi)
        return std::nullopt;
    if (in.read<std::remove_const_t<decltype(Message::kind)>>() != Message::kind)
        return std::nullopt;
    Message message;
    wire::get(in, message);
    if (!in.ok() || in.remaining() != 0)
        return std::nullopt;
    return message;
}

}  // namespace vantorel::wire
