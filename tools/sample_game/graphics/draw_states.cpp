/*
 * Writes the text that draw_states.inc supplies as a string literal to DrawStates.txt, unchanged.
 */
#include "sample_game/graphics/draw_states.h"

namespace vantorel::sample {

void writeDrawStates(const Folder& folder) {
    static constexpr std::string_view recorded =
#include "draw_states.inc"
        ;
    folder.write("DrawStates.txt", recorded);
}

}  // namespace vantorel::sample
