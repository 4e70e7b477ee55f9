// The input is the plain text of a bank's four files, with '~' between them.

#include "client/engine/effects/particles.h"
#include "client/engine/ui/scrambled_text.h"
#include "client/state/racers.h"
#include "support/client.h"
#include "support/scene.h"

using namespace vantorel;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    test::startScene();
    auto texts = split(asText({data, size}), '~');
    // Fewer than four parts leave the later files empty, and parts after the fourth are dropped:
    // "a~b" fills only FXFile.xxx and Fuzz.lax.
    texts.resize(4);
    for (size_t i = 0; const char* name : {"FXFile.xxx", "Fuzz.lax", "Fuzz.lmx", "Fuzz.xxx"})
        test::putGameFile(format("Media/FXFile/%s", name), scrambleLines(texts[i++]));

    // The files are written before this restart, so that the particles start with this input's
    // bank in place.
    test::startParticlesAfresh(*theParticles);
    localRacer().shielded = true;
    addParticleSystem(*theParticles, 0, localRacer().world, localRacer().shielded, 0);
    // Frames are drawn at clock offsets 0, 300 and 600.
    for (int frame = 0; frame < 3; ++frame) {
        drawParticles(*theParticles);
        test::advanceClock(300);
    }
    return 0;
}
