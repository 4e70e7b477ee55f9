/*
 * Draws the trophies as small rosettes and the cards that explain them, both from one table of
 * awards. writeTrophies() saves one picture for each trophy number and then paints all the cards
 * onto a single shared picture. An award given monthly has several trophies but one card.
 */
#include "client/game/shop/dragging.h"
#include "client/game/shop/trophies.h"
#include "sample_game/shop/shop_art.h"

namespace vantorel::sample {
namespace {

using namespace theme;

struct Award {
    std::vector<int> trophies;  ///< One for each month, where there are several.
    int card;                   ///< From 1.
    const char* name;
    const char* reason;
    Icon icon;
    Color color;
};

// Trophy numbers become file names and card numbers become places on the shared picture. Both have
// to be unique, or a later award would draw over an earlier one.
const Award awards[] = {
    {{0}, 3, "Clan 20", "Your clan has\n20 members.", Icon::People, blue},
    {{1, 2, 3, 4, 5, 6, 7, 8, 9, 11, 12, 13},
     13,
     "Clan of the Month",
     "Your clan led\nthe ranking.",
     Icon::Shield,
     violet},
    {{10}, 8, "Power Clan", "Your clan has won\nten clan races.", Icon::Shield, red},
    {{14}, 1, "Not Alone", "You share a clan\nwith somebody.", Icon::Heart, pink},
    {{15}, 16, "Item Master", "You have won\nten item races.", Icon::Rocket, red},
    {{16}, 11, "Item Star", "You have won\nan item race.", Icon::Rocket, green},
    {{crownTrophy}, 12, "Master Player", "You have more than\n124000 EXP.", Icon::Crown, violet},
    {{18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29},
     6,
     "Racer of the Month",
     "You led\nthe ranking.",
     Icon::Trophy,
     teal},
    {{30}, 2, "Speed Master", "You have won\nten speed races.", Icon::Bolt, red},
    {{31}, 21, "Speed Star", "You have won\na speed race.", Icon::Bolt, green},
    {{32}, 7, "Star Player", "You have more than\n10000 EXP.", Icon::Star, blue},
};

Canvas rosette(const Award& award) {
    Canvas canvas(64, 64);
    const Point centre = canvas.box().centre();
    const Shape rim = Shape::star(centre, 26, 30.5f, 16);
    // The outline goes first, so that the fill covers whatever part of it lies inside the rim.
    canvas.outline(rim, 2.5f, ink);
    canvas.fill(rim, Paint::vertical(canvas.box(), sun.lighter(0.4f), orange));
    canvas.fill(Shape::circle(centre, 22),
                Paint::vertical(canvas.box(), award.color.lighter(0.2f), award.color.darker(0.4f)));
    sticker(canvas, award.icon, canvas.box().inset(17));
    return canvas;
}

void cards(Canvas& canvas) {
    const auto side = float(infoCardSize.cx);
    for (const Award& award : awards) {
        // Cards fill the picture row by row. If there were five columns, card 13 would count as 12
        // from 0 and land in row 2, column 2.
        const auto [row, column] = std::div(award.card - 1, trophyCardColumns);
        infoCard(canvas, {side * float(column), side * float(row), side, side}, award.name, award.reason,
                 award.color);
    }
}

}  // namespace

void writeTrophies(const Folder& folder) {
    for (const Award& award : awards) {
        // The month is the place in the list and not the trophy's number. The clan's list skips
        // trophy 10, which is another award, so trophy 11 shows month 10 and trophy 13 shows month
        // 12.
        for (int month = 1; int trophy : award.trophies) {
            // A new rosette for each trophy, because the month is painted onto it.
            Canvas picture = rosette(award);
            if (award.trophies.size() > 1)
                pill(picture, {20, 48, 24, 15}, navy, std::to_string(month++));
            // Saved under the trophy's number, so the month appears in the picture but not in the
            // name.
            picture.save(folder, format("Media/Trophy/%d.png", trophy));
        }
    }
    paintPicture(folder, LobbyPicture::TrophyCards, cards);
}

}  // namespace vantorel::sample
