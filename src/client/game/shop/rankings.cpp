/*
 * Draws the total ranking and the speed records, turns the pages of record maps and counts the
 * player's own record places. The total ranking comes from the lobby's lists, the records from
 * speedRecord for the selected map. runMapCell stores a clicked map in selectedMap, and
 * drawRecords reads it later in the same pass, so the cells are run before the record boxes.
 * countMyRecords draws nothing and recounts at most once a period.
 */
#include "client/game/shop/rankings.h"

#include "client/game/hud/race_hud.h"
#include "client/game/items/dates.h"
#include "client/game/lobby/input.h"
#include "client/game/shop/card_parts.h"
#include "client/game/track/map_pictures.h"
#include "client/game/track/map_registry.h"
#include "client/runtime/c_runtime.h"
#include "client/runtime/string_functions.h"
#include "client/runtime/trace.h"

#include <algorithm>

namespace vantorel {
namespace {

constexpr Global<uint32_t> lastRecordCount{0x9e9790};
constexpr Global<int32_t> selectedMap{0x9e97e4};

constexpr D3DCOLOR ownColour = 0xffffff00;
constexpr int32_t linePitch = 25;
constexpr int32_t lineHeight = 23;
constexpr int32_t shownLapCounts = 5;
constexpr int32_t hiddenLine = -1;

struct Cell {
    int32_t left, right;
};

// The cells hold just left and right edges, because the top comes from the line being drawn. The
// own rank stays in one place and so has a full rectangle.
struct RankingColumn {
    RECT rank;  ///< Of the own line.
    Cell name, value;
};

constexpr RankingColumn playerColumn{{320, 421, 376, 435}, {403, 509}, {532, 616}};
constexpr RankingColumn clanColumn{{638, 412, 684, 435}, {697, 902}, {895, 999}};
constexpr int32_t ownLineTop = 413;

void write(const auto& text, Cell cell, int32_t top, D3DCOLOR colour) {
    lineText(text, {cell.left, top, cell.right, top + lineHeight}, DT_CENTER, colour);
}

void drawLine(const RankingLine& line, const RankingColumn& column, int32_t top, D3DCOLOR colour) {
    // The converted text can be null, and a string_view must not be built from a null pointer, so
    // an empty text takes its place.
    const w2a name(line.name.c_str());
    write(std::string_view(name.text() ? name.text() : ""), column.name, top, colour);
    write(printedNumber(line.value).view(), column.value, top, colour);
}

/// Players without a score leave their line empty; clans fill theirs whatever they hold.
void drawLines(std::span<const RankingLine> lines, const RankingColumn& column, int32_t top,
               bool clans = false) {
    for (const RankingLine& line : lines) {
        if (clans || line.value != hiddenLine)
            drawLine(line, column, top, opaqueWhite);
        // Advances for a skipped line too, so each entry keeps its row: the third of a list that
        // starts at 154 is drawn at 204 even if the second has no score.
        top += linePitch;
    }
}

void drawOwnRank(const RankingLine& line, const RankingColumn& column) {
    lineText(printedNumber(line.rank).view(), column.rank, DT_CENTER, ownColour);
}

// Rounds up, so 31 maps give 45 / 15 = 3 pages. With no maps the answer is still 1, which keeps
// the upper bound in turnRecordMaps from falling below 0.
int32_t recordPageCount() {
    return std::max(1, (app().mapCount + recordMapsPerPage - 1) / recordMapsPerPage);
}

void runMapCell(const Lobby& lobby, int32_t map, const RECT& cell) {
    RECT source = cellOf(recordMapSize, 0, map);
    // Map 13 is the last on the shared sheet; from 14 on each map has its picture looked up by
    // recordMapPicture.
    IDirect3DTexture9* picture = map < recordMapsOnSheet ? lobby.picture(LobbyPicture::RankMapDesc).get()
                                                         : recordMapPicture(map, source);
    if (picture)
        drawPicture(picture, source, cell.left, cell.top);
    // Cells are drawn up to rankingMapBound, but one at or past the map count cannot be selected.
    if (map < app().mapCount && cell.contains(cursorPosition()) && keyActive(VK_LBUTTON))
        *selectedMap = map;
    if (map == *selectedMap)
        drawPicture(LobbyPicture::RankMapOut, cell.left - 3, cell.top - 3);
}

void drawRecords(int32_t laps, int32_t x, int32_t y) {
    for (int32_t rank = 0; rank < recordRanks; ++rank) {
        const SpeedRecord* record = speedRecord(*selectedMap, laps, rank);
        // A missing record leaves its row blank. The others do not move up, because the top is
        // worked out from the rank.
        if (!record)
            continue;
        const D3DCOLOR colour = record->holder == app().account ? ownColour : opaqueWhite;
        const auto [minutes, seconds, fraction] = record->time;
        const int32_t top = y + linePitch * rank;
        stdStringValue time;
        formatTimeText(time, minutes, seconds, fraction);
        write(time.view(), {x, x + 121}, top, colour);
        write(record->holder.view(), {x + 104, x + 195}, top, colour);
    }
}

}  // namespace

FixedText<16> printedNumber(int32_t number) {
    FixedText<16> text{};
    // The longest result, -2147483648, takes 11 characters and a terminator, which fits the 16.
    crt::sprintf(text.units, "%d", number);
    return text;
}

void rankingsPage(Lobby& lobby) {
    const Rankings& rankings = lobby.rankings;
    drawPicture(LobbyPicture::TotalRank, 304, 126);
    drawLines(rankings.topPlayers, playerColumn, 154);
    drawLines(rankings.topClans, clanColumn, 154, true);
    // The own player line depends on having a score, whereas the clan's depends on being in a
    // clan, whatever its value is.
    if (rankings.ownPlayer.value != hiddenLine) {
        drawOwnRank(rankings.ownPlayer, playerColumn);
        traceConsole("내순위 -> %d\n", rankings.ownPlayer.rank);
        drawLine(rankings.ownPlayer, playerColumn, ownLineTop, ownColour);
        traceConsole("내점수 -> %d\n", rankings.ownPlayer.value);
    }
    if (app().hasClan) {
        drawOwnRank(rankings.ownClan, clanColumn);
        drawLine(rankings.ownClan, clanColumn, ownLineTop, ownColour);
    }
    drawLines(rankings.morePlayers, playerColumn, 464);
    drawLines(rankings.moreClans, clanColumn, 464, true);
}

void speedRecordsPage(Lobby& lobby) {
    drawPicture(LobbyPicture::Ranking, 304, 126);
    const int32_t first = lobby.firstRecordMap;
    for (int32_t place = 0; place < recordMapsPerPage && first + place < *rankingMapBound; ++place)
        runMapCell(
            lobby, first + place,
            RECT::at(319 + 134 * (place % 5), 142 + 53 * (place / 5), recordMapSize.cx, recordMapSize.cy));

    FixedText<32> pages;
    // Adding 0.999 before the cut rounds up. With 31 maps and 15 as the first, the left number is
    // int(1.999) + 1 = 2 and the right one int(3.066) = 3.
    pages.format("%d / %d", int32_t(double(first) / recordMapsPerPage + 0.999) + 1,
                 int32_t(double(app().mapCount) / recordMapsPerPage + 0.999));
    lineText(pages.view(), {626, 297, 676, 328}, DT_CENTER, opaqueWhite);

    // Three boxes stand in the first row and two in the second. Box 4 shows the records for 5 laps
    // at 564, 463.
    for (int32_t box = 0; box < shownLapCounts; ++box)
        drawRecords(box + 1, 336 + 228 * (box % 3), 361 + 102 * (box / 3));
}

// The page is clamped at both ends, so turning past the last one changes nothing. With 31 maps, a
// first map of 15 and one page forward give page 2 and map 30; another step stays at 30.
void turnRecordMaps(Lobby& lobby, int32_t pages) {
    const int32_t page =
        std::clamp(lobby.firstRecordMap / recordMapsPerPage + pages, 0, recordPageCount() - 1);
    lobby.firstRecordMap = page * recordMapsPerPage;
}

void countMyRecords(Lobby&) {
    if (!periodElapsed(*lastRecordCount, 3000))
        return;
    App& player = app();
    // The count starts from zero on each pass; otherwise the same records would be added again
    // every time.
    std::ranges::fill(player.medals, 0);
    // An empty record holds nothing: counted for an account not yet known, every empty place would be a
    // medal.
    for (int32_t map = 0; map < builtInMapCount; ++map)
        for (int32_t laps = 0; laps < recordLapLists; ++laps)
            for (int32_t rank = 0; rank < recordRanks; ++rank) {
                const SpeedRecord* record = speedRecord(map, laps, rank);
                // Adds 1 or 0, and the null test comes first because a place may have no record.
                // Two records at rank 0 leave medals[0] at 2.
                player.medals[rank] += record && !record->holder.empty() && record->holder == player.account;
            }
}

}  // namespace vantorel
