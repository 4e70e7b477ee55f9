#include "os/crypto_api.h"

#include "os/windows/system.h"

#include <wincrypt.h>

namespace vantorel::os::crypto {
namespace {

template <class Handle>
Handle handleOf(const void* object) {
    return static_cast<Handle>(reinterpret_cast<uintptr_t>(object));
}

template <class Object, class Handle>
Object* objectOf(Handle handle) {
    return reinterpret_cast<Object*>(static_cast<uintptr_t>(handle));
}

HCRYPTPROV provider(Provider* object) {
    return handleOf<HCRYPTPROV>(object);
}
HCRYPTKEY key(Key* object) {
    return handleOf<HCRYPTKEY>(object);
}
HCRYPTHASH hash(Hash* object) {
    return handleOf<HCRYPTHASH>(object);
}

}  // namespace

uint32_t lastError() {
    return GetLastError();
}
void setLastError(uint32_t error) {
    SetLastError(error);
}

Provider* acquireContext(const char16_t* name, uint32_t flags) {
    HCRYPTPROV acquired = 0;
    if (!CryptAcquireContextW(&acquired, nullptr, reinterpret_cast<const wchar_t*>(name), PROV_RSA_FULL,
                              flags))
        return nullptr;
    return objectOf<Provider>(acquired);
}

void releaseContext(Provider* object) {
    CryptReleaseContext(provider(object), 0);
}

Key* generateKey(Provider* object, Algorithm algorithm, uint32_t flags) {
    HCRYPTKEY made = 0;
    if (!CryptGenKey(provider(object), static_cast<ALG_ID>(algorithm), flags, &made))
        return nullptr;
    return objectOf<Key>(made);
}

Key* userKey(Provider* object) {
    HCRYPTKEY pair = 0;
    if (!CryptGetUserKey(provider(object), AT_KEYEXCHANGE, &pair))
        return nullptr;
    return objectOf<Key>(pair);
}

bool exportKey(Key* object, BlobType type, uint8_t* data, uint32_t& length) {
    DWORD size = length;
    const bool done = CryptExportKey(key(object), 0, static_cast<DWORD>(type), 0, data, &size);
    length = size;
    return done;
}

Key* importKey(Provider* object, const uint8_t* blob, uint32_t length, Key* privateKey, uint32_t flags) {
    HCRYPTKEY imported = 0;
    if (!CryptImportKey(provider(object), blob, length, key(privateKey), flags, &imported))
        return nullptr;
    return objectOf<Key>(imported);
}

void destroyKey(Key* object) {
    CryptDestroyKey(key(object));
}

Hash* createHash(Provider* object, Algorithm algorithm) {
    HCRYPTHASH made = 0;
    if (!CryptCreateHash(provider(object), static_cast<ALG_ID>(algorithm), 0, 0, &made))
        return nullptr;
    return objectOf<Hash>(made);
}

bool hashData(Hash* object, const uint8_t* data, uint32_t length) {
    return CryptHashData(hash(object), data, length, 0);
}

Key* deriveKey(Provider* object, Algorithm algorithm, Hash* from, uint32_t flags) {
    HCRYPTKEY derived = 0;
    if (!CryptDeriveKey(provider(object), static_cast<ALG_ID>(algorithm), hash(from), flags, &derived))
        return nullptr;
    return objectOf<Key>(derived);
}

void destroyHash(Hash* object) {
    CryptDestroyHash(hash(object));
}

bool encrypt(Key* object, uint8_t* data, uint32_t& length, uint32_t bufferLength) {
    DWORD size = length;
    const bool done = CryptEncrypt(key(object), 0, TRUE, 0, data, &size, bufferLength);
    length = size;
    return done;
}

bool decrypt(Key* object, uint8_t* data, uint32_t& length) {
    DWORD size = length;
    const bool done = CryptDecrypt(key(object), 0, TRUE, 0, data, &size);
    length = size;
    return done;
}

}  // namespace vantorel::os::crypto
