#pragma once

// What the cards of the item shop and of the QIV shop have in common. `card` is the top left corner.

#include "client/game/lobby/widgets.h"
#include "client/game/shop/garage.h"

namespace vantorel {

constexpr POINT cardCorner(int32_t place) {
    return {303 + 168 * (place % 4), 125 + 214 * (place / 4)};
}

constexpr RECT cardArea(POINT card) {
    return RECT::at(card.x, card.y, cardSize.cx, cardSize.cy);
}

inline FixedText<16> decimalText(int32_t number) {
    FixedText<16> text;
    text.format("%d", number);
    return text;
}

void drawCardName(POINT card, auto name) {
    outlinedText({card.x + 8, card.y + 9, card.x + 130, card.y + 30}, name, opaqueWhite);
}

/// From `left` to `right` on the card's bottom line.
inline void drawCardFooter(POINT card, int32_t left, int32_t right, std::string_view text) {
    outlinedText({card.x + left, card.y + 190, card.x + right, card.y + 205}, text, opaqueWhite, opaqueBlack,
                 DT_CENTER);
}

inline void drawOwnedCard(POINT card) {
    drawPicture(LobbyPicture::ShopSlot, card.x, card.y);
    drawCardFooter(card, 0, cardSize.cx, "Owned");
}

inline void drawQivPrice(POINT card, int32_t price) {
    drawCardFooter(card, 23, 56, decimalText(price));
}

inline void drawWornBadge(POINT card) {
    drawPicture(LobbyPicture::Using, card.x + 114, card.y + 7);
}

}  // namespace vantorel
