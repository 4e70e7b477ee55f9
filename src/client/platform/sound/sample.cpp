/*
 * Turns the bytes of a WAV or MP3 file into interleaved floats that sounds can share. The WAV path
 * comes first: chunk sizes are corrected in a copy, which SDL parses and then converts to float.
 * If that gives null, the original bytes go to mpg123, whose float blocks are joined into one
 * Sample. Both paths keep the file's own channel count and rate.
 */
#include "client/platform/sound/sample.h"

#include <SDL3/SDL.h>
#include <mpg123.h>

#include <array>
#include <limits>

namespace vantorel::sndx {
namespace {

using SdlBuffer = std::unique_ptr<uint8_t, decltype(&SDL_free)>;

/// SDL allocates what a chunk claims before it reads it, so no claim may reach past the end of the file.
Bytes withTrueChunkSizes(ByteSpan file) {
    constexpr size_t riffHeaderSize = 12;
    Bytes copy(file.begin(), file.end());
    ByteReader chunks(file);
    chunks.skip(riffHeaderSize);
    while (chunks.skip(4)) {
        const size_t sizeField = chunks.position();
        // The size is read from the original and only the copy is patched: a chunk that claims
        // 1000 bytes with 600 left gets 600.
        const size_t claimed = chunks.read<uint32_t>();
        if (const auto left = static_cast<uint32_t>(chunks.remaining()); claimed > left)
            std::memcpy(&copy[sizeField], &left, sizeof left);
        // Chunks are padded to an even length, so after one of 5 bytes the next begins 6 bytes on.
        chunks.skip(claimed + claimed % 2);
    }
    return copy;
}

SharedSample decodeWav(ByteSpan original) {
    const Bytes file = withTrueChunkSizes(original);
    SDL_AudioSpec stored{};
    uint8_t* data = nullptr;
    uint32_t size = 0;
    if (!SDL_LoadWAV_IO(SDL_IOFromConstMem(file.data(), file.size()), true, &stored, &data, &size))
        return nullptr;
    const SdlBuffer storedData(data, SDL_free);
    // 8-bit samples grow fourfold as floats and SDL counts the result in an int, so the input may
    // be at most a quarter of the int maximum.
    if (size > std::numeric_limits<int>::max() / sizeof(float))
        return nullptr;

    const SDL_AudioSpec to{SDL_AUDIO_F32, stored.channels, stored.freq};
    int floatBytes = 0;
    // The call points data at a new buffer; storedData still owns the first, so both are freed.
    if (!SDL_ConvertAudioSamples(&stored, storedData.get(), static_cast<int>(size), &to, &data, &floatBytes))
        return nullptr;
    const SdlBuffer floatData(data, SDL_free);
    const auto* values = reinterpret_cast<const float*>(data);
    return std::make_shared<Sample>(
        Sample{{values, values + floatBytes / sizeof(float)}, stored.channels, stored.freq});
}

using Mp3Decoder = std::unique_ptr<mpg123_handle, decltype(&mpg123_delete)>;

Mp3Decoder openMp3(ByteSpan file) {
    Mp3Decoder decoder(mpg123_new(nullptr, nullptr), mpg123_delete);
    const bool ready =
        decoder &&
        mpg123_param(decoder.get(), MPG123_ADD_FLAGS, MPG123_QUIET | MPG123_FORCE_FLOAT, 0) == MPG123_OK &&
        mpg123_open_feed(decoder.get()) == MPG123_OK &&
        mpg123_feed(decoder.get(), file.data(), file.size()) == MPG123_OK;
    if (!ready)
        decoder.reset();
    return decoder;
}

SharedSample decodeMp3(ByteSpan file) {
    const Mp3Decoder decoder = openMp3(file);
    long rate = 0;
    int channels = 0;
    int encoding = 0;
    // Asking for the format also consumes mpg123's initial new-format result, which would
    // otherwise end the loop below before any audio arrived.
    if (!decoder || mpg123_getformat(decoder.get(), &rate, &channels, &encoding) != MPG123_OK ||
        encoding != MPG123_ENC_FLOAT_32)
        return nullptr;

    // Decoding ends with the data, or where the format changes.
    Sample sample{{}, channels, static_cast<int32_t>(rate)};
    std::array<float, 4608> block;
    for (int result = MPG123_OK; result == MPG123_OK;) {
        size_t bytes = 0;
        result = mpg123_read(decoder.get(), block.data(), sizeof block, &bytes);
        // Stored before the loop tests the result, because a read that ends the loop can still
        // have delivered data.
        sample.values.insert(sample.values.end(), block.begin(), block.begin() + bytes / sizeof(float));
    }
    return sample.values.empty() ? nullptr : std::make_shared<Sample>(std::move(sample));
}

}  // namespace

SharedSample decodeSample(ByteSpan file) {
    if (SharedSample sample = decodeWav(file))
        return sample;
    return decodeMp3(file);
}

}  // namespace vantorel::sndx
