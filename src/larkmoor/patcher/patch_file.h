// The container in which the patch server delivers one file. It ends in ".zip" but is no ZIP archive.
#pragma once

#include "os/bytes.h"

#include <optional>
#include <string>

namespace vantorel::larkmoor {

struct PatchFile {
    /// Nothing unless the content is complete and the name is a plain one.
    static std::optional<PatchFile> parse(ByteSpan container);

    std::string name;
    Bytes content;
};

/// Deletes the container and puts its file into the same folder. On failure the old file stays whole.
bool UnpackPatch(const std::string& containerPath);

}  // namespace vantorel::larkmoor
