/*
 * Writes and checks a signed list of files: a header, a line for each file, and a last line with
 * the signature in hex over all that precedes it. verify tests the signature before it interprets
 * any file line, and one malformed line voids the whole. What it returns is looked up by
 * lower-cased path. sign and parseLine have to agree on the format of a line.
 */
#include "larkmoor/patcher/patch_signature.h"

#include "os/hex.h"
#include "os/text.h"
#include "os/text_reader.h"

#include <charconv>
#include <cstring>

namespace vantorel::larkmoor {
namespace {

constexpr std::string_view header = "larkmoor-signature 1\n";
constexpr size_t digestDigits = 2 * sizeof(os::Sha256Digest);

/// "DIGEST SIZE PATH"; the path may hold blanks.
std::optional<SignedFile> parseLine(std::string_view line) {
    // A digest has 64 digits, so the first blank is at 64, the size starts at 65, and the path
    // follows the next blank. On a shorter line the search just finds nothing, and the length is
    // tested before the line is indexed.
    const size_t sizeEnd = line.find(' ', digestDigits + 1);
    if (line.size() <= digestDigits + 1 || line[digestDigits] != ' ' || sizeEnd == line.npos)
        return std::nullopt;
    const auto digest = fromHex(line.substr(0, digestDigits));
    uint64_t size = 0;
    const char* sizeStart = line.data() + digestDigits + 1;
    const auto [end, error] = std::from_chars(sizeStart, line.data() + sizeEnd, size);
    const std::string_view path = line.substr(sizeEnd + 1);
    // The number must fill its whole field: "12x" stops early at the x and is refused.
    if (!digest || error != std::errc() || end != line.data() + sizeEnd || path.empty())
        return std::nullopt;
    SignedFile file{std::string(path), {}, size};
    std::memcpy(file.digest.data(), digest->data(), file.digest.size());
    return file;
}

}  // namespace

std::optional<PatchSignature> PatchSignature::verify(std::string_view text, ByteSpan publicKey) {
    // The signature is the last line, over every byte before it.
    if (!text.ends_with('\n') || !text.starts_with(header))
        return std::nullopt;
    // Starting two from the end skips the closing line break and finds the one before the
    // signature. The header test has already ruled out a text too short for that.
    const size_t lastLine = text.rfind('\n', text.size() - 2) + 1;
    const auto signature = fromHex(text.substr(lastLine, text.size() - 1 - lastLine));
    const std::string_view body = text.substr(0, lastLine);
    if (!signature || !os::verifySignature(publicKey, asBytes(body), *signature))
        return std::nullopt;

    PatchSignature signed_;
    LineReader lines(body.substr(header.size()));
    while (const auto line = lines.next()) {
        auto file = parseLine(*line);
        if (!file)
            return std::nullopt;
        // The key is built before emplace moves the file, since std::move by itself moves nothing.
        // The first of two equal paths stays.
        signed_.files_.emplace(lowerCase(file->path), std::move(*file));
    }
    return signed_;
}

std::string PatchSignature::sign(const std::vector<SignedFile>& files, const os::SigningKey& key) {
    std::string text(header);
    for (const SignedFile& file : files)
        text += toHex(file.digest) + ' ' + std::to_string(file.size) + ' ' + file.path + '\n';
    // The signed text includes the line break before the signature, just as the body in verify
    // does.
    return text + toHex(key.sign(asBytes(text))) + '\n';
}

// The pointer leads into the map and lasts no longer than this object.
const SignedFile* PatchSignature::find(std::string_view path) const {
    const auto found = files_.find(lowerCase(path));
    return found == files_.end() ? nullptr : &found->second;
}

bool PatchSignature::vouchesFor(std::string_view path, ByteSpan bytes) const {
    const SignedFile* file = find(path);
    // The size is compared first, which spares hashing bytes of the wrong length.
    return file && file->size == bytes.size() && file->digest == os::sha256(bytes);
}

// Adds no separator, so the directory must bring its closing backslash: "\Data\" and "a.pak" give
// "\Data\a.pak.zip".
std::string containerPath(std::string_view directory, std::string_view fileName) {
    return std::string(directory).append(fileName).append(".zip");
}

}  // namespace vantorel::larkmoor
