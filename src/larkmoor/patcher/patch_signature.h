// Update.sig, which the publisher serves beside Update.inf: the digest and size of the list and of every
// container, signed with the publisher's key.
#pragma once

#include "os/signatures.h"

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace vantorel::larkmoor {

inline constexpr const char* signatureFileName = "Update.sig";

struct SignedFile {
    std::string path;  ///< On the server, from the folder of the login: "Update.inf" or "\Data\a.pak.zip".
    os::Sha256Digest digest;
    uint64_t size;
};

class PatchSignature {
public:
    /// Empty unless the text is whole and signed with the key.
    static std::optional<PatchSignature> verify(std::string_view text, ByteSpan publicKey);
    /// The text of a signature over these files.
    static std::string sign(const std::vector<SignedFile>& files, const os::SigningKey& key);

    /// What was signed for the path, which compares without case.
    const SignedFile* find(std::string_view path) const;
    /// Whether the bytes are those signed for the path.
    bool vouchesFor(std::string_view path, ByteSpan bytes) const;

private:
    std::map<std::string, SignedFile> files_;
};

/// The signed path of the container of an entry.
std::string containerPath(std::string_view directory, std::string_view fileName);

}  // namespace vantorel::larkmoor
