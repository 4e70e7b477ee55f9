/*
 * Paints the flat parts of the shop: the item cards, the signs laid over them, and the strips for
 * two buttons. Most pictures go through paintPicture() under their LobbyPicture, while the button
 * strips are saved straight to a file name. infoCard() lies outside the unnamed namespace because
 * the item descriptions, trophies and weapons draw their cards with it too.
 */
#include "sample_game/shop/shop_art.h"

namespace vantorel::sample {
namespace {

using namespace theme;
using Picture = LobbyPicture;

// Draws the backing and the currency's icon alone. The icon ends 17 pixels in, and the rest of the
// 64 stays free.
void priceTag(Canvas& canvas, float x, Icon currency, Color color) {
    canvas.fill(Shape::roundedRectangle({x, 188, 64, 18}, 9), ink.withAlpha(0.7f));
    icon(canvas, currency, {x + 3, 190, 14, 14}, color);
}

// Each flag adds one price tag at a fixed place, the gem on the left and the coin on the right, so
// a tag does not move when the other is missing.
void itemCard(Canvas& canvas, bool qiv, bool points) {
    card(canvas, canvas.box(), blue.darker(0.25f));
    const Box stage{6, 31, 152, 154};
    canvas.fill(
        Shape::roundedRectangle(stage, 8),
        Paint::radial(stage.at(0.5f, 0.55f), 110, {{0, sky.darker(0.15f)}, {0.55f, steel}, {1, deep}}));
    // A second layer over the same shape darkens the lower part of the stage. It is clear down to
    // 60% of the height, about y 123, and reaches its full strength at 90%, about y 170.
    canvas.fill(Shape::roundedRectangle(stage, 8),
                Paint::linear(stage.at(0, 0.6f), stage.at(0, 0.9f),
                              {{0, ink.withAlpha(0)}, {1, ink.withAlpha(0.7f)}}));
    if (qiv)
        priceTag(canvas, 5, Icon::Gem, pink);
    if (points)
        priceTag(canvas, 73, Icon::Coin, sun);
}

void levelBadges(Canvas& canvas) {
    // The badges are 23 pixels apart, one for each tier: tier 2 starts at y 49 and reads Lv 3.
    for (int tier = 0; tier < levelTierCount; ++tier)
        pill(canvas, {1, 23 * float(tier) + 3, 38, 18}, violet, format("Lv %d", tier + 1));
}

void lockedSign(Canvas& canvas) {
    canvas.fill(Shape::roundedRectangle({0, 0, 144, 27}, 8), ink.withAlpha(0.8f));
    icon(canvas, Icon::Lock, {12, 4, 19, 19}, sun);
    canvas.text("Level too low", {84, 13.5f}, {.size = 15});
}

/// Four frames side by side.
void writeStrip(const Folder& folder, const char* name, int width,
                const std::function<void(Canvas&, Box, State)>& paint) {
    Canvas strip(4 * width, 29);
    // A frame's place comes from the number of its state and not from the order of this list. The
    // four states therefore have to number 0 to 3, or a frame would fall outside the strip. With a
    // width of 100, state 2 starts at x 200.
    for (State state : {State::Inactive, State::Normal, State::Hover, State::Pressed})
        paint(strip, {float(width * int(state)), 0, float(width), 29}, state);
    strip.save(folder, format("Media/NewRoom/NewButton/[E]%s.png", name));
}

}  // namespace

void infoCard(Canvas& canvas, Box box, std::string_view title, std::string_view text, Color tint) {
    panel(canvas, box, 10);
    // The header gets no title of its own. The title is drawn over it, with a width limit that
    // keeps long item names inside the card.
    header(canvas, {box.x + 4, box.y + 4, box.width - 8, 26}, {}, tint);
    heading(canvas, title, {box.centre().x, box.y + 17}, 16, Align::Centre, white, box.width - 16);
    // Shifted down by 14 because the header takes the top of the card. Callers that draw their own
    // content pass an empty text.
    canvas.text(text, box.centre() + Point{0, 14},
                {.size = 15, .font = Font::Regular, .maxWidth = box.width - 12});
}

void writeShopPictures(const Folder& folder) {
    // Supplies the folder, so that the calls below name just a picture and its painter.
    const auto paint = [&](Picture picture, const std::function<void(Canvas&)>& painter) {
        paintPicture(folder, picture, painter);
    };
    // The same card in its four combinations of price tags: none, both, gem alone and coin alone.
    paint(Picture::ShopSlot, [](Canvas& c) { itemCard(c, false, false); });
    paint(Picture::ShopSlotAll, [](Canvas& c) { itemCard(c, true, true); });
    paint(Picture::ShopSlotQiv, [](Canvas& c) { itemCard(c, true, false); });
    paint(Picture::ShopSlotRovir, [](Canvas& c) { itemCard(c, false, true); });
    paint(Picture::SelectedCard, [](Canvas& c) { highlight(c, c.box(), sun, 10); });
    paint(Picture::HoveredCard, [](Canvas& c) { highlight(c, c.box(), white, 10); });
    paint(Picture::Using, [](Canvas& c) { pill(c, c.box(), green, "Worn"); });
    paint(Picture::LevelBadges, levelBadges);
    paint(Picture::ItemLocked, lockedSign);
    paint(Picture::Days, [](Canvas& c) {
        c.text("days", {9, 7}, {.size = 13, .align = Align::Left, .outlineWidth = 1, .outlineColor = ink});
    });
    paint(Picture::QivShopFrame,
          [](Canvas& c) { c.fill(Shape::roundedRectangle(c.box(), 10), ink.withAlpha(0.35f)); });

    // The width passed here is that of one frame, so this file is 400 pixels wide and the next one
    // 680.
    writeStrip(folder, "QivNameColour", 100,
               [](Canvas& c, Box box, State state) { tab(c, box, "Name colour", state); });
    writeStrip(folder, "QivSupport", 170,
               [](Canvas& c, Box box, State state) { button(c, box, "Support the game", state, pink); });
}

}  // namespace vantorel::sample
