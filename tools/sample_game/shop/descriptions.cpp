// The descriptions are worked out from what the items do to the car, so they cannot go stale.

#include "client/game/items/item_values.h"
#include "client/game/shop/garage.h"
#include "sample_game/shop/shop_art.h"
#include "sample_game/texts/texts.h"

#include <algorithm>

namespace vantorel::sample {
namespace {

using namespace theme;

// One picture for each value of an item's sheet, from 0 to 7. An item with another value is drawn
// on none of them.
constexpr int32_t sheetCount = 8;
constexpr SIZE paymentCell{160, 96};
// Indexed by an item's kind, which therefore has to be from 0 to 5.
constexpr Color kindTints[] = {steel, orange, red, green, teal, violet};

struct Rating {
    const char* name;
    float share;  ///< Of the bar.
};

// Karts have ratings, and other items have text alone. describe() fills at least one of the two.
struct Description {
    std::vector<Rating> ratings;
    std::string text;
};

std::vector<Rating> kartRatings(const CarParameters& added) {
    // Maps least to 0.3 and most to 1, so that a weak kart still shows a visible bar. A speed
    // bonus of -2.5 is halfway from -6 to 1 and gives 0.3 + 0.35 = 0.65. Values below least shrink
    // the bar further, down to 0.1, which speed reaches at -8.
    const auto between = [](float value, float least, float most) {
        return std::clamp(0.3f + 0.7f * (value - least) / (most - least), 0.1f, 1.0f);
    };
    return {{"Speed", between(added.speedBonus, -6, 1)},
            {"Pick-up", between(added.gearPower[topGear], 0.004f, 0.025f)},
            {"Steering", between(added.itemRaceTurn, -0.31f, 0.2f)}};
}

// Pairs a car value with the sentence that tells of it. The pattern takes that value as its one
// number, and a doubled percent sign prints a single one.
struct Benefit {
    int32_t CarParameters::*value;
    const char16_t* pattern;
};

// The lines on a card follow the order of this table.
constexpr Benefit benefits[] = {
    {&CarParameters::missileLuckChance, u"Dodges %d%% of\nguided missiles."},
    {&CarParameters::strikeDodgeChance, u"Dodges %d%% of\nstrikes and lightning."},
    {&CarParameters::targetRangeLevel, u"Widens your missiles'\naim by %d."},
    {&CarParameters::itemBonusPercent, u"Races earn %d%% more."},
    {&CarParameters::coinInterval, u"A free gold coin\nevery %d seconds."},
    {&CarParameters::maxCoinsBonus, u"Carries %d more coins."},
    {&CarParameters::boosterTimeBonus, u"Boosts last %d%% longer."},
};

const char* plainDescription(const ShopRecord& item) {
    switch (item.code) {
    case 8001: return "Opens a fourth\nweapon key, F.";
    case 8004: return "A weapon: your rivals\ncannot fire for a while.";
    case 8007: return "A weapon: a trap that\nswaps left and right.";
    default:
        // Reached by items that change none of the values described here, so the kind alone
        // decides the words.
        return ItemKind{item.kind} == ItemKind::Characters ? "A driver for your kart.\nYours for good."
                                                           : "For the looks alone.";
    }
}

Description describe(const ShopRecord& item) {
    // Starts from zero, so a value that is not zero afterwards comes from this item.
    CarParameters added{};
    addItemValues(added, item.code);
    Description description;
    if (ItemKind{item.kind} == ItemKind::Vehicles)
        description.ratings = kartRatings(added);
    // The line break goes before each sentence but the first, so the text neither starts nor ends
    // with an empty line.
    for (const auto& [value, pattern] : benefits)
        if (added.*value != 0)
            description.text +=
                (description.text.empty() ? "" : "\n") + toUtf8(formatWide(pattern, added.*value));
    // The fallback is for items with neither bars nor sentences. A kart without extra benefits
    // keeps its bars alone.
    if (description.ratings.empty() && description.text.empty())
        description.text = plainDescription(item);
    return description;
}

void drawDescription(Canvas& canvas, Box box, const Description& description, float pitch) {
    // y is the middle of the current row, and moves down by one pitch for each rating.
    float y = box.y + pitch / 2;
    for (const auto& [name, share] : description.ratings) {
        label(canvas, name, {box.x, y}, Align::Left, 13);
        const Box bar{box.x + 56, y - 4, box.width - 56, 9};
        canvas.fill(Shape::roundedRectangle(bar, 4), ink);
        // The gradient spans the whole bar and not just its filled part, so a given share ends in
        // the same colour on each bar.
        canvas.fill(Shape::roundedRectangle({bar.x, bar.y, bar.width * share, bar.height}, 4),
                    Paint::horizontal(bar, sky, sun));
        y += pitch;
    }
    // Half a pitch above y is the lower edge of the last row, and the text is centred between
    // there and the bottom of the box. In a box 126 high with three rows of 26, that is (78 + 126)
    // / 2 = 102 from the top. Without ratings it is the middle, 63.
    canvas.text(description.text, {box.centre().x, (y - pitch / 2 + box.bottom()) / 2},
                {.size = 15, .font = Font::Regular, .maxWidth = box.width});
}

void drawHoverCard(Canvas& canvas, Box box, const ShopRecord& item) {
    // The card's own text stays empty because the description is drawn into the space under the
    // title.
    infoCard(canvas, box, englishText(TextId{item.nameText}), {}, kindTints[item.kind]);
    drawDescription(canvas, {box.x + 10, box.y + 42, box.width - 20, 126}, describe(item), 26);
    // Uses the same limit as writeCardMeshes(), so the items with a locked mesh are the ones that
    // name a level here.
    label(canvas, item.level > 1 ? format("From level %d", item.level) : "For every level",
          box.at(0.5f, 0.92f), Align::Centre, 13);
}

void drawPaymentCell(Canvas& canvas, Box box, const ShopRecord& item) {
    heading(canvas, englishText(TextId{item.nameText}), {box.centre().x, box.y + 12}, 16, Align::Centre, sun,
            box.width - 12);
    // The tighter pitch lets three ratings take 51 of the 70 pixels below the title, which leaves
    // room for a sentence.
    drawDescription(canvas, {box.x + 8, box.y + 24, box.width - 16, box.height - 26}, describe(item), 17);
}

void writeSheets(const Folder& folder, LobbyPicture first, SIZE cell,
                 void (*draw)(Canvas&, Box, const ShopRecord&)) {
    const auto width = float(cell.cx), height = float(cell.cy);
    // The sheets are consecutive pictures counted from first, and one without items is still
    // written. With cells of 160 by 96, an item in column 2 and row 1 is drawn at 320, 96.
    for (int32_t sheet = 0; sheet < sheetCount; ++sheet)
        paintPicture(folder, first + sheet, [&](Canvas& canvas) {
            for (const ShopRecord& item : shopRecords())
                if (item.sheet == sheet)
                    draw(canvas, {width * float(item.column), height * float(item.row), width, height}, item);
        });
}

}  // namespace

void writeItemDescriptions(const Folder& folder) {
    writeSheets(folder, LobbyPicture::ItemDescCharacter, descriptionSize, drawHoverCard);
    writeSheets(folder, LobbyPicture::PayItemDescCharacter, paymentCell, drawPaymentCell);
    paintPicture(folder, LobbyPicture::PayItemDesc,
                 [](Canvas&) { /* Loaded, but no screen draws from it. */ });
}

}  // namespace vantorel::sample
