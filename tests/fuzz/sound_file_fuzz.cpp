/*
 * Decodes the input as one sample and plays the result.
 */
#include "play_sample.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    vantorel::test::playSample(vantorel::sndx::decodeSample({data, size}));
    return 0;
}
