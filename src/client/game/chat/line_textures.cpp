/*
 * Turns waiting chat lines into textures, one pass per window, and moves the scroll along with
 * them. A line leaves the pending state and becomes shown in the same step, so a later pass skips
 * it.
 */
#include "client/game/chat/line_textures.h"

#include "client/game/chat/chat_lines.h"
#include "client/game/hud/text_texture.h"
#include "client/game/shell/layout.h"

#include <algorithm>

namespace vantorel {
namespace {

void renderPending(ChatRing& ring, int32_t visibleLines, int32_t lastScroll) {
    for (ChatLine& line : ring.lines) {
        if (line.shown || !line.pending)
            continue;
        line.pending = false;
        line.shown = true;
        if (line.wide)
            textToTexture(*theIdTextures, line.texture, line.wideText.view(), false, line.colour);
        else
            textToTexture(*theIdTextures, line.texture, line.text.view(), false, line.colour);
        // The new line is already marked shown, so it counts here: with 7 visible, the eighth line
        // moves the scroll from 0 to 1.
        if (countShown(ring) > visibleLines)
            ring.scroll = std::min(ring.scroll + 1, lastScroll);
    }
}

}  // namespace

void makeTextTextures(Chat& chat) {
    renderPending(chat.main, chatLines(), chatLineCount - 5);
}

void makeMessengerTextTextures(Chat& chat) {
    renderPending(chat.messenger, messengerChatLines, chatLineCount - messengerChatLines);
}

}  // namespace vantorel
