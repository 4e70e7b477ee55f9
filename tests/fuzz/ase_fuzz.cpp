// The input is read by itself, and again in the middle of a sound scene.

#include "client/engine/assets/ase_mesh.h"
#include "support/ase_scene.h"
#include "support/client.h"
#include "support/graphics.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace vantorel;
    test::prepareClientOnce();
    // Made once and detached from its owning pointer, so one device serves every run and is not
    // released.
    static IDirect3DDevice9* const device = test::makeTestDevice().detach();

    ByteReader input({data, size});
    std::string spliced(test::aseScene);
    // The remainder is below the scene's length, so the text goes in before some character: in a
    // scene of 1000 characters, 1005 gives place 5.
    const size_t place = input.read<uint16_t>() % spliced.size();
    spliced.insert(place, asText(input.rest()));
    for (const std::string_view scene : {asText({data, size}), std::string_view(spliced)}) {
        test::putGameFile("fuzz.ase", scene);
        AseMesh mesh;
        loadAse(mesh, device, "fuzz.ase");
        releaseAse(mesh);
    }
    return 0;
}
