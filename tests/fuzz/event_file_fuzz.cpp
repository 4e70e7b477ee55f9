/*
 * Feeds the raw input to the event file reader, with no client prepared.
 */
#include "client/platform/sound/event_files.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    vantorel::sndx::readEventFile({data, size});
    return 0;
}
