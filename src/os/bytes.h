#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>
#include <string_view>
#include <type_traits>
#include <vector>

namespace vantorel {

using Bytes = std::vector<uint8_t>;
using ByteSpan = std::span<const uint8_t>;

inline ByteSpan asBytes(std::string_view text) {
    return {reinterpret_cast<const uint8_t*>(text.data()), text.size()};
}

inline std::string_view asText(ByteSpan bytes) {
    return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

template <class T>
concept PlainData = std::is_trivially_copyable_v<T> && !std::is_pointer_v<T>;

/// Reads little-endian values from outside input. A read past the end takes nothing, yields zeros and
/// fails the reader for good, so a whole record can be read before one test of `ok()`.
class ByteReader {
public:
    explicit ByteReader(ByteSpan bytes) : bytes_(bytes) {}

    bool ok() const { return ok_; }
    void fail() { ok_ = false; }
    size_t position() const { return position_; }
    size_t remaining() const { return ok_ ? bytes_.size() - position_ : 0; }

    /// Whether `count` items of `size` bytes can still follow. Ask before sizing anything by a stated count.
    bool holds(int64_t count, size_t size) const {
        return ok_ && count >= 0 && static_cast<uint64_t>(count) <= remaining() / size;
    }

    ByteSpan take(size_t count) {
        if (count > remaining()) {
            fail();
            return {};
        }
        position_ += count;
        return bytes_.subspan(position_ - count, count);
    }
    ByteSpan rest() { return take(remaining()); }

    bool skip(size_t count) {
        take(count);
        return ok_;
    }

    /// Fills `values`, or leaves them alone and fails.
    template <PlainData T, size_t Extent>
    bool readArray(std::span<T, Extent> values) {
        const ByteSpan source = take(values.size_bytes());
        if (!source.empty())
            std::memcpy(static_cast<void*>(values.data()), source.data(), source.size());
        return ok_;
    }

    template <PlainData T>
    bool read(T& value) {
        return readArray(std::span(&value, 1));
    }

    template <PlainData T>
    T read() {
        T value{};
        read(value);
        return value;
    }

    /// A text field of fixed size, up to its first zero.
    std::string_view readText(size_t fieldSize) {
        const std::string_view field = asText(take(fieldSize));
        return field.substr(0, field.find('\0'));
    }

private:
    ByteSpan bytes_;
    size_t position_ = 0;
    bool ok_ = true;
};

/// Builds little-endian bytes.
class ByteWriter {
public:
    ByteWriter& append(ByteSpan bytes) {
        const size_t start = bytes_.size();
        bytes_.resize(start + bytes.size());
        if (!bytes.empty())
            std::memcpy(bytes_.data() + start, bytes.data(), bytes.size());
        return *this;
    }

    template <PlainData T>
    ByteWriter& write(const T& value) {
        return append({reinterpret_cast<const uint8_t*>(&value), sizeof value});
    }

    ByteWriter& zeros(size_t count) {
        bytes_.resize(bytes_.size() + count);
        return *this;
    }

    /// A zero-filled text field of fixed size.
    ByteWriter& writeText(std::string_view text, size_t fieldSize) {
        text = text.substr(0, fieldSize - 1);
        return append(asBytes(text)).zeros(fieldSize - text.size());
    }

    size_t size() const { return bytes_.size(); }
    const Bytes& bytes() const { return bytes_; }
    Bytes take() { return std::move(bytes_); }
    void clear() { bytes_.clear(); }

private:
    Bytes bytes_;
};

}  // namespace vantorel
