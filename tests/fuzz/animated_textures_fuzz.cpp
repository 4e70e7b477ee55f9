// The input is the plain text of a track's list.

#include "client/engine/effects/animated_textures.h"
#include "client/engine/ui/scrambled_text.h"
#include "support/client.h"
#include "support/scene.h"

using namespace vantorel;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    test::startScene();
    // The fuzzer works on readable text, and scrambling it here gives the loader the form it
    // expects.
    test::putGameFile("Media/Model/MCD/AniTex0.xxx", scrambleLines(asText({data, size})));
    initListAnimatedTextures(*theAnimatedTextures);
    loadAnimatedTextures(*theAnimatedTextures);
    // The first use comes before the clock moves, so the 24 uses fall at offsets 0 to 23000.
    for (int step = 0; step < 24; ++step) {
        useAnimatedTexture(*theAnimatedTextures, theAnimatedTextures->entries[0].name.c_str());
        test::advanceClock(1000);
    }
    return 0;
}
