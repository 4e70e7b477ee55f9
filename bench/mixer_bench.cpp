// The mixer's steady work: a looping 3D sound and a streamed MP3, mixed a block at a time as the audio
// device asks for them. A block should take no memory from either heap.

#include "client/host/heap.h"
#include "client/platform/sound/mixer.h"
#include "client/platform/sound/sndx.h"
#include "support/allocation_count.h"
#include "support/client.h"
#include "support/folders.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
#include <vector>

namespace vantorel::sndx {
namespace {

/// A second of a 16-bit mono tone.
Bytes toneWav() {
    constexpr uint32_t samples = outputRate;
    ByteWriter file;
    file.append(asBytes("RIFF"))
        .write(36 + 2 * samples)
        .append(asBytes("WAVEfmt "))
        .write(16)
        .write(uint16_t{1});
    file.write(uint16_t{1}).write(uint32_t{outputRate}).write(2 * uint32_t{outputRate}).write(uint16_t{2});
    file.write(uint16_t{16}).append(asBytes("data")).write(2 * samples);
    for (uint32_t i = 0; i < samples; ++i)
        file.write(static_cast<int16_t>(8000 * std::sin(static_cast<float>(i) * 0.05f)));
    return file.take();
}

void play(const char* name, uint32_t mode) {
    sndx::Sound* sound = nullptr;
    sndxSystemCreateStream(nullptr, name, mode, nullptr, &sound);
    Channel* channel = nullptr;
    sndxSystemPlaySound(nullptr, SNDX_CHANNEL_FREE, sound, false, &channel);
}

void mixBlocks(benchmark::State& state) {
    test::prepareClientOnce();
    test::putGameFile("loop.wav", toneWav());
    const std::string mp3 =
        test::textOf(test::sourceFolder() + "/tests/fuzz/corpus/sound_file/tone_441hz.mp3");
    test::putGameFile("tune.mp3", mp3);
    play("loop.wav", SNDX_3D | SNDX_LOOP_NORMAL);
    play("tune.mp3", SNDX_2D | SNDX_LOOP_NORMAL);

    std::vector<float> block(2 * 1024);
    mixer().mix(block);
    const uint64_t host = test::allocations;
    const uint64_t game = gameHeapUse().allocations;
    for (auto _ : state) {
        mixer().mix(block);
        benchmark::DoNotOptimize(block.data());
    }
    state.counters["allocations"] =
        static_cast<double>(test::allocations - host + gameHeapUse().allocations - game);
    for (Voice& voice : mixer().voices)
        voice.stop();
}

BENCHMARK(mixBlocks)->Name("mixer_block");

}  // namespace
}  // namespace vantorel::sndx
