/*
 * Paints the backgrounds of the ranking, speed record and clan pages, with titles, column heads
 * and empty rows but no player's or clan's figures. Each page is a function that draws on the
 * canvas it is given, and writeRankingPages() hands these to paintPicture() with the picture they
 * belong to. Positions are fixed pixels, and the tables share one line pitch so that rows, numbers
 * and stars line up.
 */
#include "sample_game/shop/shop_art.h"

namespace vantorel::sample {
namespace {

using namespace theme;

// The height of a row in the lists, except in the clan's race figures, which use 23.
constexpr float linePitch = 25;

/// The x of each column's middle.
struct RankingTable {
    float left, width;
    float rank, name, value;
    // The heads of the name and value columns.
    const char* who;
    const char* what;
    Color color;
};

// Draws ten numbered rows from the top, one highlighted row, and three more rows under their own
// label.
void rankingTable(Canvas& canvas, const RankingTable& table) {
    header(canvas, {table.left, 4, table.width, 22}, {}, table.color);
    for (const auto& [x, title] :
         {std::pair{table.rank, "Rank"}, {table.name, table.who}, {table.value, table.what}})
        canvas.text(title, {x, 15}, {.size = 14});
    list(canvas, {table.left, 27, table.width, 10 * linePitch}, linePitch);
    // The list starts at 27, and half a row further down gives 39.5, the middle of the first row.
    // The test for the first three places also keeps the index inside the medals.
    for (int rank = 0; rank < 10; ++rank)
        heading(canvas, std::to_string(rank + 1), {table.rank, 39.5f + linePitch * float(rank)}, 17,
                Align::Centre, rank < 3 ? medals[rank] : pale);

    const Box own{table.left, 284, table.width, 29};
    well(canvas, own);
    highlight(canvas, own);
    label(canvas, "Close to you", {table.left + 6, 326}, Align::Left, 13);
    list(canvas, {table.left, 337, table.width, 3 * linePitch}, linePitch);
}

void rankings(Canvas& canvas) {
    panel(canvas, canvas.box());
    // The tables cover 8 to 320 and 328 to 688, so a gap of 8 stays between them.
    rankingTable(canvas, {8, 312, 44, 152, 270, "Racer", "EXP", blue});
    rankingTable(canvas, {328, 360, 357, 495, 643, "Clan", "Points", violet});
}

void speedRecords(Canvas& canvas) {
    panel(canvas, canvas.box());
    well(canvas, {8, 9, 680, 166});
    for (int box = 0; box < 5; ++box) {
        // Three boxes fit in a row, and y is the top of the list, with the header 23 above it. Box
        // 4, for five laps, lands in the second column and row at 238, 336.
        const float x = 10 + 228 * float(box % 3), y = 234 + 102 * float(box / 3);
        header(canvas, {x, y - 23, 221, 22}, box == 0 ? "1 lap" : format("%d laps", box + 1));
        list(canvas, {x, y, 221, 3 * linePitch}, linePitch);
        for (int place = 0; place < 3; ++place)
            sticker(canvas, Icon::Star, {x + 10, y + 3 + linePitch * float(place), 19, 19}, medals[place]);
    }
    // The clock and its hint fill the sixth place of the grid, which has no list.
    sticker(canvas, Icon::Clock, {488, 338, 52, 52}, sky);
    label(canvas, "Choose a track to\nsee its best times.", {550, 364});
}

// top is the upper edge of the list, and the header starts 24 above it. A caller has to leave that
// room.
void clanFigures(Canvas& canvas, float top, std::string_view title, Color color) {
    header(canvas, {508, top - 24, 182, 22}, title, color);
    list(canvas, {508, top, 182, 69}, 23);
    // Half of the 23 pixel row puts the first label in the middle of its row.
    for (float y = top + 11.5f; const char* kind : {"In all", "Speed races", "Item races"}) {
        label(canvas, kind, {516, y});
        y += 23;
    }
}

void clanPage(Canvas& canvas) {
    struct Field {
        const char* name;
        Box box;
    };
    constexpr Field fields[] = {{"Clan", {237, 38, 220, 25}},     {"Founded", {575, 38, 110, 25}},
                                {"Master", {237, 75, 125, 25}},   {"Members", {462, 75, 60, 25}},
                                {"Rank", {237, 110, 65, 25}},     {"Points", {462, 110, 60, 25}},
                                {"About us", {237, 145, 448, 25}}};
    window(canvas, canvas.box(), "Your clan");
    well(canvas, {13, 38, 106, 105});
    for (const auto& [name, box] : fields) {
        // The names end 8 pixels left of their fields, so names of different lengths line up at
        // the field.
        label(canvas, name, {box.x - 8, box.centre().y}, Align::Right);
        field(canvas, box);
    }
    header(canvas, {4, 190, 496, 22}, "Notice and latest posts");
    list(canvas, {4, 213, 496, 7 * linePitch}, linePitch);
    clanFigures(canvas, 214, "Races lost", red);
    clanFigures(canvas, 314, "Races won", green);
}

}  // namespace

void writeRankingPages(const Folder& folder) {
    paintPicture(folder, LobbyPicture::TotalRank, rankings);
    paintPicture(folder, LobbyPicture::Ranking, speedRecords);
    paintPicture(folder, LobbyPicture::ClanMain, clanPage);
    // These two frames are a bare highlight as large as their picture.
    for (LobbyPicture frame : {LobbyPicture::RankMapOut, LobbyPicture::FlashJoinOk})
        paintPicture(folder, frame, [](Canvas& c) { highlight(c, c.box()); });
}

}  // namespace vantorel::sample
