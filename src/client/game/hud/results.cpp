// The results screen: a podium and a table.

#include "client/game/hud/hud_drawing.h"
#include "client/game/hud/race_course.h"
#include "client/game/lobby/emblems.h"
#include "client/game/lobby/widgets.h"
#include "client/game/shop/qiv_shop.h"
#include "client/game/track/map_pictures.h"
#include "client/state/lobby.h"

#include <algorithm>
#include <vector>

namespace vantorel {
namespace {

constexpr int32_t iconSize = 24;
// Two pixels more than a row's text box, which keeps neighbouring lines apart.
constexpr int32_t rowPitch = 25;
constexpr int32_t rowHeight = 23;
// In a team race rows 0 to 3 of the table belong to the winners and 4 to 7 to the losers.
constexpr size_t rowsPerSide = 4;

struct Column {
    int32_t left;
    int32_t right;
    uint32_t align;
};

struct TableLayout {
    // The row's other badges hang on this: the level lies 24 pixels right of it, the mission mark
    // 133 left.
    int32_t emblemX;
    Column name, time, money, experience;
};

constexpr TableLayout singleTable{
    610, {661, 756, DT_LEFT}, {759, 860, DT_CENTER}, {863, 917, DT_CENTER}, {920, 974, DT_CENTER}};
constexpr TableLayout teamTable{
    554, {605, 700, DT_LEFT}, {703, 804, DT_CENTER}, {821, 851, DT_LEFT}, {881, 911, DT_LEFT}};

// Indexed by final place less one: the winner at x 437 stands between the second at 226 and the
// third at 650.
constexpr POINT singlePodium[] = {{437, 238}, {226, 211}, {650, 211}};
/// The column of each winner, best first, by the size of the winning side.
constexpr int32_t teamPodium[rowsPerSide][rowsPerSide] = {{0}, {0, 1}, {1, 0, 2}, {1, 2, 0, 3}};

D3DCOLOR colourIf(bool own) {
    return own ? ownColour : untinted;
}

IDirect3DTexture9* backgroundOf(int32_t mapIndex) {
    using enum LobbyPicture;
    // Indexed by map number, so the order matters. A number outside the list, negative ones
    // included, goes to rankPicture instead.
    constexpr LobbyPicture builtIn[builtInMapCount] = {Rank0, Rank1, Rank2, Rank3, Rank4,  Rank5,
                                                       Rank6, Rank7, Rank8, Rank9, Rank10, Rank11};
    return mapIndex >= 0 && mapIndex < builtInMapCount ? lobby().picture(builtIn[mapIndex]).get()
                                                       : rankPicture(mapIndex);
}

// The caller decides the side, 0 for winners or a race without teams and 1 for losers; teamResults
// later picks the row's height on the screen by it.
ResultRow rowOf(const RacerRecord& racer, int32_t side, bool byTeam) {
    ResultRow row{.used = true,
                  .missionRewardEarned = racer.missionRewardEarned,
                  .slot = slotOf(racer),
                  .emblemBack = racer.emblemBack,
                  .emblemFront = racer.emblemFront,
                  .grade = racer.grade,
                  .tier = racer.tier,
                  .money = racer.earnedMoney,
                  .experience = racer.earnedExp,
                  .teamPoints = byTeam ? racer.teamPoints : 0,
                  .time = racer.finishTime,
                  .side = side};
    row.name = racer.name.view();
    row.clanName = racer.clanName.view();
    return row;
}

/// The team of the first racer on the winning team, else that of slot 1.
int32_t winningTeam() {
    // If no racer in use is on the recorded team, the fallback still gives sideOf and
    // drawTeamPoints a team to compare with.
    for (const RacerRecord& racer : racers())
        if (racer.inUse && racer.team == app().teamResult.winningTeam)
            return racer.team;
    return racerAt(1).team;
}

using Side = std::vector<const RacerRecord*>;

/// The racers in use on the winning side (or the other), best place first.
Side sideOf(bool winners) {
    const int32_t team = winningTeam();
    Side side;
    for (const RacerRecord& racer : racers())
        if (racer.inUse && (racer.team == team) == winners)
            side.push_back(&racer);
    // Racers with equal places keep the order in which racers() gave them. The pointers refer to
    // the racer records themselves, so a Side is only good for use at once.
    std::ranges::stable_sort(side, {}, &RacerRecord::finalPlace);
    return side;
}

void fillRows(RaceHud& hud, bool byTeam) {
    // The table is built once and then drawn from hud.rows on each call. A later change to a
    // racer's earnings or place shows only after rowsStale is set again.
    if (!std::exchange(hud.rowsStale, false))
        return;
    // drawRow skips unused rows, so what they held before can stay in them.
    for (ResultRow& row : hud.rows)
        row.used = false;
    if (!byTeam) {
        // A place outside the table's eight rows would be written past them.
        for (const RacerRecord& racer : racers())
            if (racer.inUse && racer.finalPlace >= 1 && racer.finalPlace <= racerSlotCount)
                hud.rows[racer.finalPlace - 1] = rowOf(racer, 0, false);
        return;
    }
    // Each side has four rows, which its best racers take.
    for (const int32_t lost : {0, 1}) {
        // The third best loser gets row 1 * 4 + 2 = 6. A fifth racer on a side gets no row.
        const Side side = sideOf(lost == 0);
        for (size_t index = 0; index < side.size() && index < rowsPerSide; ++index)
            hud.rows[lost * rowsPerSide + index] = rowOf(*side[index], lost, true);
    }
}

/// The clan's emblem, and right of it the level, in the caller's batch.
void drawBadges(const ResultRow& row, POINT emblem, int32_t levelX) {
    // A racer without a clan has no emblem, but the level is still drawn in its usual place.
    if (!row.clanName.empty())
        drawEmblem(emblems(), emblem.x, emblem.y, iconSize, row.emblemFront, row.emblemBack,
                   EmblemMode::CallersBatch, lobby().clan.clanName == row.clanName, 255);
    // The grade picks the column and the tier the row of the picture: grade 3, tier 2 gives {72,
    // 48, 96, 72}.
    const RECT level{row.grade * iconSize, row.tier * iconSize, row.grade * iconSize + iconSize,
                     row.tier * iconSize + iconSize};
    drawArea(lobby().picture(LobbyPicture::Grade24), level, {levelX, emblem.y});
}

void drawOnPodium(const ResultRow& row, POINT place) {
    const auto [x, y] = place;
    drawArea(lobby().slots[row.slot].picture, {0, 0, 149, 171}, {x, y});
    drawBadges(row, {x - 22, y + 1}, x + 3);
    // Begins after the pictures and lasts until the function returns, so it covers just the
    // drawing of the name.
    const SpritePause pause;
    outlinedText({x + 28, y + 7, x + 200, y + 31}, row.name.view(),
                 row.slot == app().localSlot ? ownColour : nameColour(row.name, untinted));
}

// The sign is set in front as it stands: "+" and 120 give "+120", and an empty sign leaves the
// bare number.
FixedText<16> figure(const char* sign, int32_t value) {
    FixedText<16> text;
    text.format("%s%d", sign, value);
    return text;
}

void drawRow(const ResultRow& row, const TableLayout& table, int32_t top) {
    if (!row.used)
        return;
    if (row.missionRewardEarned)
        drawArea(lobby().picture(LobbyPicture::ResultMission), {0, 0, 100, 16},
                 {table.emblemX - 133, top + 5});
    drawBadges(row, {table.emblemX, top}, table.emblemX + iconSize);
    // All four cells share the row's height and colour, so the player's own row stands out as a
    // whole.
    const auto cell = [&](const Column& column, std::string_view text) {
        lineText(text, {column.left, top, column.right, top + rowHeight}, column.align,
                 colourIf(row.slot == app().localSlot));
    };
    cell(table.name, row.name);
    cell(table.time, finishTimeText(row.time));
    cell(table.money, figure("+", row.money));
    cell(table.experience, figure("+", row.experience));
}

/// Up to four winners by the podium table; more stand in slot order.
void drawTeamPodium() {
    Side winners = sideOf(true);
    const size_t count = winners.size();
    // The podium table knows sides of one to four only. Sorting the pointers by address undoes the
    // order by place, and each rank is then its own column.
    if (count > rowsPerSide)
        std::ranges::sort(winners);
    for (size_t rank = 0; rank < count; ++rank) {
        // With no winners the loop does not run, so count - 1 is not taken of 0.
        const int32_t column =
            count <= rowsPerSide ? teamPodium[count - 1][rank] : static_cast<int32_t>(rank);
        // Each place short of four moves the group 74.5 to the right. Of three winners the best
        // takes column 1: 74.5 + 140.25 + 232 = 446.75, cut to 446. With six the shift is -149;
        // the casts come before the subtraction because 4 - 6 would wrap around in size_t.
        const double x =
            (static_cast<double>(rowsPerSide) - static_cast<double>(count)) * 74.5 + column * 140.25 + 232.0;
        drawOnPodium(rowOf(*winners[rank], 0, true), {static_cast<int32_t>(x), 230});
    }
}

void drawTeamPoints(const App& game) {
    const TeamResult& result = game.teamResult;
    // Decides which half is shown in the player's own colour: the upper figures if the player's
    // team won, else the lower ones.
    const bool won = localRacer().team == winningTeam();
    const auto show = [](std::string_view text, int32_t top, int32_t bottom, bool own) {
        lineText(text, {933, top, 988, bottom}, DT_CENTER, colourIf(own));
    };
    // std::minmax returns references here. They stay valid because they refer to the points in the
    // game state and not to temporaries.
    const auto [fewer, more] = std::minmax(result.points[0], result.points[1]);
    show(figure("+", more), 490, 509, won);
    show(figure("+", fewer), 615, 634, !won);
    if (game.rules.clanRace) {
        show(figure("", result.winningClanPoints), 546, 560, won);
        show(figure("", result.losingClanPoints), 671, 695, won);
    }
}

}  // namespace

// The last part is the count of sixtieths itself, not hundredths: 1 minute, 5 seconds and 30
// sixtieths give "01:05.30".
FixedText<40> finishTimeText(const RaceTime& time) {
    FixedText<40> text;
    // A time of all zeros stands for a racer who did not finish.
    if (time.minutes == 0 && time.seconds == 0 && time.sixtieths == 0) {
        text = "Retire";
        return text;
    }
    // Pads by the length of the text: 7 becomes "07", while 12 and 100 stay as they are.
    const auto twoPlaces = [](int32_t value) {
        FixedText<16> part{};
        part.format("%d", value);
        if (part.view().size() == 1)
            part.format("0%d", value);
        return part;
    };
    // The three temporary texts live until the end of this statement, so their c_str() pointers
    // are still valid while format reads them.
    text.format("%s:%s.%s", twoPlaces(time.minutes).c_str(), twoPlaces(time.seconds).c_str(),
                twoPlaces(time.sixtieths).c_str());
    return text;
}

void drawResultsScreen(RaceHud& hud) {
    const Lobby& menus = lobby();
    // Must come first: it covers the whole 1024 x 768 screen, and everything else lies on top of
    // it.
    drawArea(backgroundOf(app().mapIndex), {0, 0, 1024, 768}, {0, 0});
    if (app().rules.teamRace) {
        drawWhole(menus.picture(LobbyPicture::ResultHeaderTeam), {231, 374});
        drawWhole(menus.picture(LobbyPicture::ResultTableTeam), {521, 455});
        teamResults(hud);
    } else {
        drawWhole(menus.picture(LobbyPicture::ResultHeaderSingle), {231, 362});
        drawWhole(menus.picture(LobbyPicture::ResultTableSingle), {577, 489});
        raceResults(hud);
    }
}

// The podium is read afresh from the racers on each call, while the table comes from the rows that
// fillRows keeps.
void raceResults(RaceHud& hud) {
    for (const RacerRecord& racer : racers())
        if (racer.inUse && racer.finalPlace >= 1 && racer.finalPlace <= std::ssize(singlePodium))
            drawOnPodium(rowOf(racer, 0, false), singlePodium[racer.finalPlace - 1]);
    fillRows(hud, false);
    for (int32_t index = 0; index < racerSlotCount; ++index)
        drawRow(hud.rows[index], singleTable, 521 + rowPitch * index);
}

void teamResults(RaceHud& hud) {
    drawTeamPodium();
    fillRows(hud, true);
    drawTeamPoints(app());
    // The losers' rows start 26 pixels lower, which leaves a gap between the halves: row 3 of the
    // winners lies at y 587, row 4 of the losers at 638.
    for (int32_t index = 0; index < racerSlotCount; ++index)
        drawRow(hud.rows[index], teamTable, (hud.rows[index].side == 0 ? 512 : 538) + rowPitch * index);
}

}  // namespace vantorel
