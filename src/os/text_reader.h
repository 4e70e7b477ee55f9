#pragma once

#include "os/bytes.h"

#include <optional>
#include <string_view>

namespace vantorel {

/// Hands out the lines of a text file, without their LF or CR LF.
class LineReader {
public:
    explicit LineReader(std::string_view text) : rest_(text) {}
    explicit LineReader(ByteSpan bytes) : rest_(asText(bytes)) {}

    std::optional<std::string_view> next();
    bool atEnd() const { return rest_.empty(); }
    size_t remaining() const { return rest_.size(); }

private:
    std::string_view rest_;
};

/// Reads words and numbers that white space separates. Like `ByteReader`, it fails for good at the first
/// thing that is missing and yields zeros from there on.
class WordReader {
public:
    explicit WordReader(std::string_view text) : rest_(text) {}

    bool ok() const { return ok_; }
    std::string_view rest() const { return rest_; }

    std::string_view word();
    /// A number ends where its digits do, as in scanf.
    int32_t integer();
    /// Finite values only.
    float real();

private:
    template <class Number>
    Number number();

    std::string_view rest_;
    bool ok_ = true;
};

}  // namespace vantorel
