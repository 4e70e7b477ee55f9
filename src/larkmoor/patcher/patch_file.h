// The container in which the patch server delivers one file. It ends in ".zip" but is no ZIP archive.
#pragma once

#include "larkmoor/patcher/patch_signature.h"

#include <optional>
#include <string>

namespace vantorel::larkmoor {

struct PatchFile {
    /// Nothing unless the content is complete and the name is a plain one.
    static std::optional<PatchFile> parse(ByteSpan container);

    std::string name;
    Bytes content;
};

enum class Unpacked { done, notAsSigned, damaged };

/// Deletes the container and puts its file, under the name that the container holds, in the container's
/// folder, but only a container that is the one signed. On failure the old file stays whole.
Unpacked UnpackPatch(const std::string& containerPath, const SignedFile& expected);

}  // namespace vantorel::larkmoor
