/*
 * States the byte size of each chat record and the offsets of its fields, from the single line up
 * to the whole chat, so a field that is added, resized or moved must be matched here.
 */
#include "client/state/chat.h"

namespace vantorel {

CLIENT_SIZE(ChatLine, 816);
CLIENT_OFFSET(ChatLine, shown, 0);
CLIENT_OFFSET(ChatLine, addedAt, 4);
CLIENT_OFFSET(ChatLine, fading, 8);
CLIENT_OFFSET(ChatLine, position, 12);
CLIENT_OFFSET(ChatLine, texture, 24);
CLIENT_OFFSET(ChatLine, age, 28);
CLIENT_OFFSET(ChatLine, alpha, 32);
CLIENT_OFFSET(ChatLine, pending, 36);
// The texts need no alignment: text directly follows the one byte of pending, and wideText starts
// 257 bytes later, at 294.
CLIENT_OFFSET(ChatLine, text, 37);
CLIENT_OFFSET(ChatLine, wideText, 294);
CLIENT_OFFSET(ChatLine, colour, 808);
CLIENT_OFFSET(ChatLine, wide, 812);

CLIENT_SIZE(ChatRing, 49928);
CLIENT_OFFSET(ChatRing, position, 0);
CLIENT_OFFSET(ChatRing, lines, 12);
// Depends on chatLineCount: 12 + 60 * 816 = 48972.
CLIENT_OFFSET(ChatRing, count, 48972);
CLIENT_OFFSET(ChatRing, chatTyping, 48976);
CLIENT_OFFSET(ChatRing, input, 48980);
CLIENT_OFFSET(ChatRing, scroll, 49796);
CLIENT_OFFSET(ChatRing, whisperTarget, 49800);

CLIENT_SIZE(Chat, 99872);
CLIENT_OFFSET(Chat, capacity, 0);
CLIENT_OFFSET(Chat, main, 4);
CLIENT_OFFSET(Chat, main.position, 4);
CLIENT_OFFSET(Chat, main.lines, 16);
CLIENT_OFFSET(Chat, main.count, 48976);
CLIENT_OFFSET(Chat, main.chatTyping, 48980);
CLIENT_OFFSET(Chat, main.input, 48984);
CLIENT_OFFSET(Chat, main.input.texture, 49008);
CLIENT_OFFSET(Chat, main.scroll, 49800);
CLIENT_OFFSET(Chat, main.whisperTarget, 49804);
CLIENT_OFFSET(Chat, curseWords, 49932);
// The second ring repeats the first one's offsets 49940 bytes further on, as in count: 48976 +
// 49940 = 98916.
CLIENT_OFFSET(Chat, messenger, 49944);
CLIENT_OFFSET(Chat, messenger.position, 49944);
CLIENT_OFFSET(Chat, messenger.lines, 49956);
CLIENT_OFFSET(Chat, messenger.count, 98916);
CLIENT_OFFSET(Chat, messenger.chatTyping, 98920);
CLIENT_OFFSET(Chat, messenger.input, 98924);
CLIENT_OFFSET(Chat, messenger.scroll, 99740);
CLIENT_OFFSET(Chat, messenger.whisperTarget, 99744);

}  // namespace vantorel
