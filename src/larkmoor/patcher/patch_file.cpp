#include "larkmoor/patcher/patch_file.h"

#include "larkmoor/patcher/patch_list.h"
#include "os/files.h"
#include "os/installing.h"
#include "os/text.h"

#include <zlib.h>

namespace vantorel::larkmoor {
namespace {

constexpr size_t nameField = 32;
constexpr size_t extensionField = 16;
/// No zlib stream grows by more, so a larger stated size is refused before memory is taken for it.
constexpr uint64_t greatestInflation = 1032;

std::optional<Bytes> inflated(ByteSpan stream, uint32_t size) {
    if (size > stream.size() * greatestInflation)
        return std::nullopt;
    // The spare byte shows a stream that holds more than was stated.
    Bytes content(size_t(size) + 1);
    uLongf length = content.size();
    if (uncompress(content.data(), &length, stream.data(), stream.size()) != Z_OK || length != size)
        return std::nullopt;
    content.pop_back();
    return content;
}

bool install(ByteSpan content, const std::string& target) {
    const std::string draft = target + ".unpacking";
    if (os::writeReplacement(draft, content, target) && os::renameFile(draft, target))
        return true;
    os::removeFile(draft);
    return false;
}

struct Opened {
    Unpacked verdict;
    std::optional<PatchFile> file;
};

Opened opened(ByteSpan container, const SignedFile& expected) {
    if (container.size() != expected.size || os::sha256(container) != expected.digest)
        return {Unpacked::notAsSigned};
    auto patch = PatchFile::parse(container);
    if (!patch)
        return {Unpacked::damaged};
    return {Unpacked::done, std::move(patch)};
}

}  // namespace

std::optional<PatchFile> PatchFile::parse(ByteSpan container) {
    ByteReader reader(container);
    const auto packedSize = reader.read<uint32_t>();
    const auto unpackedSize = reader.read<uint32_t>();
    const std::string_view stem = reader.readText(nameField);
    const std::string_view extension = reader.readText(extensionField);
    const ByteSpan stream = reader.take(packedSize);

    const bool terminated = stem.size() < nameField && extension.size() < extensionField;
    std::string name = std::string(stem).append(extension);
    if (!reader.ok() || !terminated || !isPlainName(name))
        return std::nullopt;
    auto content = inflated(stream, unpackedSize);
    if (!content)
        return std::nullopt;
    return PatchFile{std::move(name), std::move(*content)};
}

Unpacked UnpackPatch(const std::string& containerPath, const SignedFile& expected) {
    const Bytes container = os::readFile(containerPath).value_or(Bytes());
    // First: deleted after the file is written, a file with the container's own name would go with it.
    os::removeFile(containerPath);
    const Opened patch = opened(container, expected);
    if (patch.verdict != Unpacked::done)
        return patch.verdict;
    const std::string file = os::resolvePath(os::folderOf(containerPath), patch.file->name);
    return install(patch.file->content, file) ? Unpacked::done : Unpacked::damaged;
}

}  // namespace vantorel::larkmoor
