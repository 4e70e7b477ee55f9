/*
 * Wraps messages in encrypted envelopes and unwraps encrypted or compressed ones. Sealing puts a
 * counter before a reliable message, runs RC4 over both and adds the type and mode bytes; opening
 * picks the way back by the type byte. A call to open removes a single layer, so a compressed
 * message inside an encrypted one takes two. Reliable envelopes must be opened in the order they
 * were sealed, since both ends count them in step.
 */
#include "wire/envelope.h"

#include "wire/fields.h"

#include <zlib.h>

namespace vantorel::wire {
namespace {

constexpr uint8_t encryptionMode = 1;

}  // namespace

std::optional<Bytes> decompress(ByteReader& body, size_t maxLength) {
    Compact packedSize;
    Compact fullSize;
    get(body, packedSize);
    get(body, fullSize);
    // The claimed size is checked before memory is allocated for it.
    if (!body.holds(packedSize.value, 1) || fullSize.value <= 0 ||
        static_cast<uint64_t>(fullSize.value) > maxLength)
        return std::nullopt;

    const ByteSpan packed = body.take(static_cast<size_t>(packedSize.value));
    Bytes message(static_cast<size_t>(fullSize.value));
    uLongf size = message.size();
    // uncompress sets size to the bytes it wrote, so a message shorter than claimed is refused
    // too.
    if (uncompress(message.data(), &size, packed.data(), packed.size()) != Z_OK || size != message.size())
        return std::nullopt;
    return message;
}

Bytes Cipher::seal(ByteSpan message, bool reliable) {
    ByteWriter plain;
    if (reliable)
        plain.write(sealed_++);
    Bytes text = plain.append(message).take();
    rc4(key_, text);

    ByteWriter envelope;
    envelope.write(reliable ? MessageType::encryptedReliable : MessageType::encryptedUnreliable);
    envelope.write(encryptionMode);
    put(envelope, ByteSpan(text));
    return envelope.take();
}

std::optional<Bytes> Cipher::open(ByteSpan envelope, size_t maxLength) {
    ByteReader body(envelope);
    switch (body.read<MessageType>()) {
    case MessageType::encryptedReliable: return decrypt(body, true);
    case MessageType::encryptedUnreliable: return decrypt(body, false);
    case MessageType::compressed: return decompress(body, maxLength);
    default: return std::nullopt;
    }
}

std::optional<Bytes> Cipher::decrypt(ByteReader& body, bool reliable) {
    body.skip(sizeof encryptionMode);
    const ByteSpan cipherText = getCounted(body, 1);
    if (!body.ok() || !hasKey())
        return std::nullopt;
    Bytes text(cipherText.begin(), cipherText.end());
    rc4(key_, text);
    if (!reliable)
        return text;

    uint16_t count = 0;
    // Compared before it is advanced, so a refused message leaves opened_ as it was.
    if (!ByteReader(text).read(count) || count != opened_)
        return std::nullopt;
    ++opened_;
    text.erase(text.begin(), text.begin() + sizeof count);
    return text;
}

}  // namespace vantorel::wire
