#include "client/game/chat/line_textures.h"

#include "client/game/hud/text_texture.h"
#include "client/game/shell/layout.h"
#include "client/host/system.h"

#include <algorithm>

namespace vantorel {
namespace {

int32_t countShown(const ChatRing& ring) {
    return static_cast<int32_t>(std::ranges::count(ring.lines, true, &ChatLine::shown));
}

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
        if (countShown(ring) > visibleLines)
            ring.scroll = std::min(ring.scroll + 1, lastScroll);
    }
}

}  // namespace

void makeTextTextures(Chat& chat) {
    renderPending(chat.main, chatLines(), chatLineCount - 5);
}

void makeMessengerTextTextures(Chat& chat) {
    constexpr int32_t visibleLines = 7;
    renderPending(chat.messenger, visibleLines, chatLineCount - visibleLines);
}

void addMessengerNoticeWide(Chat& chat, std::u16string_view text, uint32_t colour) {
    ChatRing& ring = chat.messenger;
    ring.count = countShown(ring);
    // A line that waits for its texture is taken too, or two lines of one frame would share a place.
    const auto isFree = [](const ChatLine& line) { return !line.shown && !line.pending; };
    if (std::ranges::none_of(ring.lines, isFree)) {
        for (ChatLine& line : ring.lines)
            line.shown = line.pending = false;
        ring.scroll = 0;
    }

    ChatLine& line = *std::ranges::find_if(ring.lines, isFree);
    line.fading = false;
    line.addedAt = timeGetTime();
    line.position = chat.main.position;
    line.age = 0;
    line.alpha = 1;
    line.pending = line.wide = true;
    line.colour = colour;
    line.wideText = text;
}

}  // namespace vantorel
