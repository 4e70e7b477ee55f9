/*
 * Lines enter a chat ring here: beginLine claims a slot and marks it pending, the caller fills in
 * the text, and the texture pass later turns pending into shown. Narrow text goes through the
 * curse filter first, while wide notices go straight into the slot. When no slot is free the whole
 * ring is emptied, waiting lines included, so a claim still finds a place.
 */
#include "client/game/chat/chat_lines.h"

#include "client/game/chat/curse_filter.h"
#include "client/host/system.h"
#include "client/state/app.h"

#include <algorithm>

namespace vantorel {
namespace {

constexpr size_t longestNotice = 131;
/// The censor sees a little more of a long line than the line keeps.
constexpr size_t longestCensored = 259;
constexpr size_t longestSenderName = 63;

/// A line that waits for its texture is taken too, or two lines of one frame would share a place.
ChatLine& beginLine(ChatRing& ring, uint32_t colour, bool wide) {
    const auto isFree = [](const ChatLine& line) { return !line.shown && !line.pending; };
    ring.count = countShown(ring);
    if (std::ranges::none_of(ring.lines, isFree))
        freeLines(ring);

    // The freeing above leaves a free slot, so the result is dereferenced without a check against
    // the end.
    ChatLine& line = *std::ranges::find_if(ring.lines, isFree);
    line.pending = true;
    line.fading = false;
    line.addedAt = timeGetTime();
    line.position = ring.position;
    line.age = 0;
    line.alpha = 1;
    line.colour = colour;
    line.wide = wide;
    return line;
}

void addCensored(const Chat& chat, ChatRing& ring, std::string_view text, uint32_t colour) {
    FixedText<longestCensored + 1> censored{};
    censored = text;
    censor(chat, censored.units);
    beginLine(ring, colour, false).text = censored.view();
}

}  // namespace

void freeLines(ChatRing& ring) {
    for (ChatLine& line : ring.lines)
        line.shown = line.pending = false;
    ring.scroll = 0;
}

void addLine(Chat& chat, std::string_view text, uint32_t colour) {
    addCensored(chat, chat.main, text, colour);
}

void addMessengerLine(Chat& chat, std::string_view text, uint32_t colour) {
    // The sender is what stands before the first blank: "Ann hello" gives "Ann". A text without a
    // blank is compared whole, up to the same 63 characters.
    const bool own = app().account == text.substr(0, text.find(' ')).substr(0, longestSenderName);
    addCensored(chat, chat.messenger, text, own ? chatColour::ownMessengerLine : colour);
}

void addNoticeWide(Chat& chat, std::u16string_view text, uint32_t colour) {
    setText(std::span(beginLine(chat.main, colour, true).wideText.units, longestNotice + 1), text);
}

void addMessengerNoticeWide(Chat& chat, std::u16string_view text, uint32_t colour) {
    beginLine(chat.messenger, colour, true).wideText = text;
}

void clearChat(ChatRing& ring) {
    ring.count = 0;
    for (ChatLine& line : ring.lines)
        line.shown = false;
    ring.chatTyping = false;
    ring.scroll = 0;
}

int32_t countShown(const ChatRing& ring) {
    return static_cast<int32_t>(std::ranges::count(ring.lines, true, &ChatLine::shown));
}

void scrollChat(ChatRing& ring, int32_t lines, int32_t visibleLines) {
    // With 10 lines shown and 7 visible the last scroll is 3. The inner max holds the upper bound
    // at 0 when the lines all fit, as std::clamp needs its bounds in order.
    ring.scroll = std::clamp(ring.scroll + lines, 0, std::max(countShown(ring) - visibleLines, 0));
}

}  // namespace vantorel
