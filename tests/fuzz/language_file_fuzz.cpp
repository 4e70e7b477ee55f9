/*
 * Reads the input as language texts into the app's state, once the client is prepared.
 */
#include "client/game/shell/language_texts.h"
#include "support/client.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace vantorel;
    test::prepareClientOnce();
    readLanguageTexts(app(), asText({data, size}));
    return 0;
}
