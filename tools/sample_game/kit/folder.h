#pragma once

#include "os/bytes.h"

#include <string>
#include <string_view>

namespace vantorel::sample {

/// The game folder being written. Paths are relative to it, spelled as the game spells them.
/// A failed write throws std::runtime_error.
class Folder {
public:
    explicit Folder(std::string root) : root_(std::move(root)) {}

    void write(std::string_view path, ByteSpan bytes) const;
    void write(std::string_view path, std::string_view text) const { write(path, asBytes(text)); }
    /// Under the asset cipher, with the keys of the folder's settings.
    void writeEnciphered(std::string_view path, Bytes plain) const;
    bool has(std::string_view path) const;

private:
    std::string locate(std::string_view path) const;

    std::string root_;
};

}  // namespace vantorel::sample
