/*
 * Encrypts and decrypts bytes with the Windows data protection calls. Both directions return their
 * result through one helper, which copies the system's buffer, then wipes and frees it.
 */
#include "os/secrets.h"

#include "os/windows/system.h"

#include <wincrypt.h>

// The system keeps the user's key and ties each blob to that user.
namespace vantorel::os {
namespace {

constexpr wchar_t description[] = L"Vantorel Kesra";

Bytes taken(DATA_BLOB& blob) {
    Bytes bytes(blob.pbData, blob.pbData + blob.cbData);
    SecureZeroMemory(blob.pbData, blob.cbData);
    LocalFree(blob.pbData);
    return bytes;
}

// Borrows the bytes, which must outlive the call. The cast serves the structure's type; the input
// is only read.
DATA_BLOB viewOf(ByteSpan bytes) {
    return {DWORD(bytes.size()), const_cast<BYTE*>(bytes.data())};
}

}  // namespace

std::optional<Bytes> protectBytes(ByteSpan plain) {
    DATA_BLOB in = viewOf(plain), out{};
    // With prompts forbidden, the call fails where it would otherwise ask the user.
    if (!CryptProtectData(&in, description, nullptr, nullptr, nullptr, CRYPTPROTECT_UI_FORBIDDEN, &out))
        return std::nullopt;
    return taken(out);
}

std::optional<Bytes> unprotectBytes(ByteSpan blob) {
    DATA_BLOB in = viewOf(blob), out{};
    if (blob.empty() ||
        !CryptUnprotectData(&in, nullptr, nullptr, nullptr, nullptr, CRYPTPROTECT_UI_FORBIDDEN, &out))
        return std::nullopt;
    return taken(out);
}

}  // namespace vantorel::os
