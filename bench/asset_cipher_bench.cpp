// AES_decrypt is OpenSSL's table-based cipher; its newer interface would use the processor's own AES.
#define OPENSSL_SUPPRESS_DEPRECATED

#include "client/engine/assets/aes.h"

#include <benchmark/benchmark.h>
#include <openssl/aes.h>

#include <numeric>
#include <vector>

namespace vantorel {
namespace {

constexpr AesBlock key{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16};

/// Decrypts as much as a large mesh file holds, over and over.
void measure(benchmark::State& state, auto decrypt) {
    std::vector<uint8_t> bytes(256 * 1024);
    std::iota(bytes.begin(), bytes.end(), 0);
    for (auto _ : state) {
        decrypt(std::span(bytes));
        benchmark::DoNotOptimize(bytes.data());
    }
    state.SetBytesProcessed(state.iterations() * std::ssize(bytes));
}

void ours(benchmark::State& state) {
    AesKeySchedule schedule{};
    aesSetKey(key.data(), aesBlockSize, AesDecrypt, schedule);
    measure(state, [&](std::span<uint8_t> bytes) { aesDecryptBuffer(schedule, bytes, {}); });
}

void baseline(benchmark::State& state) {
    AES_KEY schedule;
    AES_set_decrypt_key(key.data(), 128, &schedule);
    measure(state, [&](std::span<uint8_t> bytes) {
        for (size_t block = 0; block < bytes.size(); block += aesBlockSize)
            AES_decrypt(&bytes[block], &bytes[block], &schedule);
    });
}

BENCHMARK(ours)->Name("asset_decrypt/ours");
BENCHMARK(baseline)->Name("asset_decrypt/baseline");

}  // namespace
}  // namespace vantorel
