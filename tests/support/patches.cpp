/*
 * Builds in memory what a patch server hands out: a compressed container, a list of entries and a
 * signature over the served files.
 */
#include "support/patches.h"

#include "larkmoor/patcher/patch_signature.h"

#include <zlib.h>

namespace vantorel::test {

Bytes patchContainer(std::string name, std::string extension, std::string_view content) {
    uLongf size = compressBound(content.size());
    Bytes stream(size);
    // `size` goes in as the room in the stream and comes back as the bytes used, hence the cut
    // that follows.
    compress(stream.data(), &size, asBytes(content).data(), content.size());
    stream.resize(size);
    // Resizing cuts or pads with zeros: "a.zip" becomes 5 characters and 27 zeros, so the stream
    // starts after 8 + 32 + 16 = 56 bytes.
    name.resize(32);
    extension.resize(16);
    ByteWriter container;
    container.write(uint32_t(size)).write(uint32_t(content.size()));
    return container.append(asBytes(name + extension)).append(stream).take();
}

std::string patchList(const std::vector<std::string>& entries, std::string_view lineEnd) {
    const std::string end(lineEnd);
    std::string text = "[Version]" + end + "count= 7" + end + "[files]" + end +
                       "Files= " + std::to_string(entries.size()) + end;
    for (const std::string& entry : entries)
        text += entry + end;
    return text;
}

std::string patchSignature(const std::map<std::string, Bytes>& files, const os::SigningKey& key) {
    std::vector<larkmoor::SignedFile> signedFiles;
    for (const auto& [path, bytes] : files)
        signedFiles.push_back({path, os::sha256(bytes), bytes.size()});
    return larkmoor::PatchSignature::sign(signedFiles, key);
}

}  // namespace vantorel::test
