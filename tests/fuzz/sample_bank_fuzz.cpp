/*
 * Reads the input as a sample bank and plays every sample found in it.
 */
#include "client/platform/sound/event_files.h"
#include "play_sample.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    for (const auto& [name, sample] : vantorel::sndx::readSampleBank({data, size}))
        vantorel::test::playSample(sample);
    return 0;
}
