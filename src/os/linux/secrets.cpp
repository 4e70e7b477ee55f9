/*
 * Seals small secrets with a key kept in the user's configuration folder, and opens them again.
 * protectBytes creates the key file if there is none, then transform encrypts in place inside the
 * finished blob. unprotectBytes splits a blob and runs the same transform the other way, but never
 * creates a key, as a new one could not open an old blob.
 */
#include "os/secrets.h"

#include "os/crypto.h"
#include "os/files.h"
#include "os/linux/owned.h"
#include "os/process.h"

#include <openssl/evp.h>

#include <algorithm>
#include <cstdlib>

#include <unistd.h>

// A blob is a nonce, the secret under AES-256-GCM, and the tag.
namespace vantorel::os {
namespace {

constexpr size_t keySize = 32, nonceSize = 12, tagSize = 16;
// Authenticated with each secret but not stored in the blob, so changing this text makes existing
// blobs fail to open.
constexpr std::string_view description = "Vantorel Kesra";

enum class Direction { open, seal };

/// Empty for a user without a home.
std::string keyPath() {
    std::string folder = environment("XDG_CONFIG_HOME").value_or("");
    if (const auto home = environment("HOME"); folder.empty() && home)
        folder = *home + "/.config";
    return folder.empty() ? folder : folder + "/vantorel-kesra/secret.key";
}

/// The file is the owner's alone from the start, appears whole, and never replaces another process's.
void createKey(const std::string& path) {
    createFolders(folderOf(path));
    std::string draft = path + ".XXXXXX";
    const int file = mkstemp(draft.data());
    if (file < 0)
        return;
    close(file);
    Bytes key(keySize);
    randomBytes(key);
    // link fails if the path exists, so the first key stays. The rename serves where linking
    // failed and there is still no key.
    if (writeFile(draft, key) && link(draft.c_str(), path.c_str()) != 0 && !fileExists(path))
        renameFile(draft, path);
    removeFile(draft);
}

// The order matters: key and nonce, then the description, then the text. Opening sets the expected
// tag before the final step, which checks it; sealing can fetch the tag only after that step.
bool transform(Direction direction, ByteSpan nonce, std::span<uint8_t> text, std::span<uint8_t> tag) {
    const auto key = readFile(keyPath());
    const Owned<EVP_CIPHER_CTX, EVP_CIPHER_CTX_free> owned(EVP_CIPHER_CTX_new());
    EVP_CIPHER_CTX* const cipher = owned.get();
    const bool seals = direction == Direction::seal;
    int length = 0;
    return key && key->size() == keySize && cipher &&
           EVP_CipherInit_ex(cipher, EVP_aes_256_gcm(), nullptr, key->data(), nonce.data(), seals) &&
           EVP_CipherUpdate(cipher, nullptr, &length, asBytes(description).data(), int(description.size())) &&
           EVP_CipherUpdate(cipher, text.data(), &length, text.data(), int(text.size())) &&
           (seals || EVP_CIPHER_CTX_ctrl(cipher, EVP_CTRL_GCM_SET_TAG, tagSize, tag.data())) &&
           EVP_CipherFinal_ex(cipher, tag.data(), &length) &&
           (!seals || EVP_CIPHER_CTX_ctrl(cipher, EVP_CTRL_GCM_GET_TAG, tagSize, tag.data()));
}

}  // namespace

std::optional<Bytes> protectBytes(ByteSpan plain) {
    if (const std::string path = keyPath(); !path.empty() && !fileExists(path))
        createKey(path);
    // A secret of 5 bytes gives a blob of 12 + 5 + 16 = 33.
    Bytes blob(nonceSize + plain.size() + tagSize);
    const std::span all(blob), text = all.subspan(nonceSize, plain.size());
    randomBytes(all.first(nonceSize));
    std::ranges::copy(plain, text.begin());
    if (!transform(Direction::seal, all.first(nonceSize), text, all.last(tagSize)))
        return std::nullopt;
    return blob;
}

std::optional<Bytes> unprotectBytes(ByteSpan blob) {
    if (blob.size() < nonceSize + tagSize)
        return std::nullopt;
    Bytes plain(blob.begin() + nonceSize, blob.end() - tagSize), tag(blob.end() - tagSize, blob.end());
    // Decryption fills plain before the tag is checked, so a failure must discard it.
    if (!transform(Direction::open, blob.first(nonceSize), plain, tag))
        return std::nullopt;
    return plain;
}

}  // namespace vantorel::os
