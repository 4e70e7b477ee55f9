/*
 * Checks the menu layout by computing where zones land for many window widths, and checks the
 * button table for consistency. The layout is global state set by layoutMenus and by switching
 * between lobby and race, so each test chooses its mode before it measures.
 */
#include "client/game/shell/layout.h"

#include "client/game/shell/button_table.h"
#include "client/state/app.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

namespace vantorel {
namespace {

// Maps an area of the 1024 by 768 design to its place on the screen. The stretch is added before
// scaling: a width of 290 with 20 extra at scale 0.5 becomes 155.
Area placed(Zone zone, Area classic) {
    const UiGroup group = zoneGroup(zone);
    const Stretch extra = stretch(zone);
    return {classic.x * group.scale + group.offsetX, classic.y * group.scale + group.offsetY,
            (classic.width + float(extra.dx)) * group.scale,
            (classic.height + float(extra.dy)) * group.scale};
}

// Areas that merely touch do not overlap, and the tolerance keeps float rounding at a shared edge
// from counting as one.
bool overlap(const Area& a, const Area& b) {
    constexpr float rounding = 0.01f;
    return a.x + rounding < b.x + b.width && b.x + rounding < a.x + a.width &&
           a.y + rounding < b.y + b.height && b.y + rounding < a.y + a.height;
}

TEST(Layout, ZonesStayInsideEveryFrameAndApart) {
    app().switchToLobby();
    for (float width = 1024; width <= 2560; width += 11)
        for (bool roomList : {false, true}) {
            SCOPED_TRACE(width);
            layoutMenus(true, roomList, width);
            // Together these five tile the design exactly: 290 + 734 = 1024 across, 561 + 54 + 153
            // = 768 down, and 241 + 493 = 734 under the main zone.
            std::vector areas{placed(Zone::Player, {0, 0, 290, 768}), placed(Zone::Main, {290, 0, 734, 561}),
                              placed(Zone::MainAction, {290, 561, 734, 54}),
                              placed(Zone::SideList, {290, 615, 241, 153}),
                              placed(Zone::Chat, {531, 615, 493, 153})};
            // The free area exists only in some layouts; when there is one, it must keep clear of
            // the zones too.
            if (Area free; freeArea(free))
                areas.push_back(free);
            for (const Area& area : areas) {
                // The frame is centred on x = 512, so at a width of 1365 it runs from -170.5 to
                // 1194.5. The extra 0.1 allows for rounding.
                ASSERT_GE(area.x, 511.9f - width / 2);
                ASSERT_LE(area.x + area.width, 512.1f + width / 2);
                ASSERT_LE(area.y + area.height, 768.1f);
                for (const Area& other : areas)
                    ASSERT_TRUE(&area == &other || !overlap(area, other));
            }
        }
}

TEST(Layout, ListsGrowOnlyInAWideLobby) {
    app().switchToLobby();
    layoutMenus(true, true, 1365);
    EXPECT_EQ(extraListHeight(), 4 * 53);
    EXPECT_GT(listRows() * listColumns(), 30);

    // The lobby is still laid out wide here, yet in a race the chat has 5 lines.
    app().switchToRace();
    EXPECT_EQ(chatLines(), 5);
    app().switchToLobby();
    layoutMenus(true, true, 1024);
    EXPECT_EQ(extraListHeight(), 0);
    EXPECT_EQ(listRows() * listColumns(), 6);
}

TEST(ButtonTable, NoButtonComesTwiceAndSharedPicturesAgree) {
    std::set<ButtonId> seen;
    std::map<std::string, ButtonRow> byPicture;
    for (const ButtonRow& row : buttonTable()) {
        EXPECT_TRUE(seen.insert(row.id).second) << int(row.id);
        // emplace keeps an existing entry, so every row is compared with the first one that used
        // its picture, and the first with itself. Lower case makes names that differ only in case
        // count as one picture.
        const ButtonRow& first = byPicture.emplace(lowerCase(row.picture), row).first->second;
        EXPECT_TRUE(first.look == row.look && first.width == row.width && first.height == row.height)
            << row.picture;
        EXPECT_STREQ(first.label, row.label);
    }
}

}  // namespace
}  // namespace vantorel
