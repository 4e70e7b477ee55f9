/*
 * Works out where the lobby's zones lie and how much they grow. layoutMenus either stores a set of
 * columns or clears it, and must run before the zones are used in a frame. The queries read that
 * shared state and give the classic values when it is empty or the game is not in the lobby.
 * zoneGroup turns it into a scale and an offset, which InZone applies to drawing and takes back at
 * the end of its scope.
 */
#include "client/game/shell/layout.h"

#include "client/host/settings.h"
#include "client/platform/window/controls.h"
#include "client/state/app.h"
#include "client/state/ui_buttons.h"

#include <algorithm>
#include <optional>
#include <utility>

namespace vantorel {
namespace {

constexpr float classicWidth = 1024;
constexpr float frameHeight = 768;

// The classic places of the zones.
constexpr float playerWidth = 290;
constexpr float mainWidth = classicWidth - playerWidth;
constexpr float panelsTop = 615;  ///< The side list and the chat lie below it, the main zone above.
constexpr float panelHeight = frameHeight - panelsTop;
constexpr float chatLeft = 531;
constexpr float chatWidth = classicWidth - chatLeft;
constexpr float sideListWidth = chatLeft - playerWidth;

/// Below it the columns would be hard to read.
constexpr float smallestScale = 0.75f;
constexpr float margin = 14;
constexpr int32_t roomRowHeight = 53;

/// The player's column keeps its size; the main zone and the column of the two panels share one scale.
struct Columns {
    float scale;
    // Measured from the left edge of the 1024 units, so it is negative when the columns are wider
    // than that.
    float left;
    // The two extra heights are in a zone's own units, before scaling.
    int32_t listExtra;
    int32_t panelExtra;

    float mainLeft() const { return left + playerWidth; }
    float panelsLeft() const { return mainLeft() + mainWidth * scale; }

    /// Puts a point of the classic layout at (x, y).
    UiGroup moving(float fromX, float fromY, float x, float y) const {
        // A coordinate is scaled first and then offset. At scale 0.75, moving x 290 to 100 gives
        // an offset of 100 - 217.5 = -117.5, and 290 * 0.75 - 117.5 is 100 again.
        return {scale, x - fromX * scale, y - fromY * scale, {}};
    }
};

// Empty until the first question reads the setting. setAdaptiveLayout replaces the value in memory
// and leaves the stored setting alone.
std::optional<bool> adaptive;
std::optional<Columns> columns;
bool wideRequested = false;

bool inColumns() {
    return columns && app().inLobby;
}

void setGroup(const UiGroup& group) {
    vantorelUiGroup(group.scale, group.offsetX, group.offsetY, group.clip);
}

}  // namespace

bool adaptiveLayout() {
    if (!adaptive)
        adaptive = setting("Client", "ui", "adaptive") != "classic";
    return *adaptive;
}

void setAdaptiveLayout(bool on) {
    adaptive = on;
}

float uiWidth() {
    return static_cast<float>(vantorelUiWidth());
}

float offset() {
    return (uiWidth() - classicWidth) * 0.5f;
}

void requestWideLobby() {
    wideRequested = true;
}

void finishLayoutFrame() {
    vantorelSetUiWide(std::exchange(wideRequested, false));
    vantorelUiGroupReset();
}

void layoutMenus(bool wide, bool roomList) {
    layoutMenus(wide, roomList, uiWidth());
}

void layoutMenus(bool wide, bool roomList, float frameWidth) {
    // The main zone and the panels need 734 + 493 = 1227 units beside the player's 290. A frame of
    // 1366 gives 1076 / 1227, about 0.877; from 1517 on the scale stays 1, and below about 1211 it
    // drops under 0.75 and the classic layout is used.
    const float scale = std::min(1.0f, (frameWidth - playerWidth) / (mainWidth + chatWidth));
    if (!wide || scale < smallestScale) {
        columns.reset();
        return;
    }
    // Dividing by the scale gives the frame's height in zone units. At 0.877 that is about 875, so
    // 260 units are spare below 615; they hold 4 whole rows, and the list grows by 212.
    const float height = frameHeight / scale;
    const float width = playerWidth + (mainWidth + chatWidth) * scale;
    const auto spareRows = static_cast<int32_t>(height - panelsTop) / roomRowHeight;
    columns = Columns{.scale = scale,
                      .left = (classicWidth - width) / 2,
                      .listExtra = roomList ? spareRows * roomRowHeight : 0,
                      .panelExtra = static_cast<int32_t>((height - margin) / 2 - panelHeight)};
}

int32_t extraListHeight() {
    return inColumns() ? columns->listExtra : 0;
}

Stretch stretch(Zone zone) {
    if (!inColumns())
        return {};
    switch (zone) {
    case Zone::Main: return {0, columns->listExtra};
    // The side list is 241 wide and the chat 493. Adding 252 makes both fill the same column.
    case Zone::SideList: return {static_cast<int32_t>(chatWidth - sideListWidth), columns->panelExtra};
    case Zone::Chat: return {0, columns->panelExtra};
    default: return {};
    }
}

bool freeArea(Area& area) {
    if (!inColumns())
        return false;
    // Starts half a margin below the main zone's scaled bottom. At scale 1 with a list taller by
    // 106 this is 615 + 106 + 7 = 728, which leaves a height of 33.
    const float top = (panelsTop + float(columns->listExtra)) * columns->scale + margin / 2;
    area = {columns->mainLeft() + margin, top, mainWidth * columns->scale - 2 * margin,
            frameHeight - margin / 2 - top};
    return area.width >= 150 && area.height >= 20;
}

int32_t chatLines() {
    // At scale 1 the panel grows by 224, which adds 11 lines of 20 and makes 16.
    return 5 + stretch(Zone::Chat).dy / 20;
}

int32_t listRows() {
    return 6 + stretch(Zone::SideList).dy / 21;
}

int32_t listColumns() {
    return inColumns() ? 2 : 1;
}

UiGroup zoneGroup(Zone zone) {
    if (!inColumns())
        return {};
    const Columns& c = *columns;
    // The chat hangs below the side list. At scale 1 the list runs from 14 to 14 + 153 + 224 =
    // 391, and the chat's 377 units end exactly at 768.
    const float chatTop = (margin + panelHeight + float(c.panelExtra)) * c.scale;
    switch (zone) {
    case Zone::Player: return {1, c.left, 0, {}};
    case Zone::Main: return c.moving(playerWidth, 0, c.mainLeft(), 0);
    case Zone::LeftActions:
    // The negative source height pushes these buttons down by the list's growth, so they stay
    // below the taller room list.
    case Zone::MainAction: return c.moving(playerWidth, -float(c.listExtra), c.mainLeft(), 0);
    case Zone::SideList: return c.moving(playerWidth, panelsTop, c.panelsLeft(), margin * c.scale);
    case Zone::Chat: return c.moving(chatLeft, panelsTop, c.panelsLeft(), chatTop);
    case Zone::Popups: break;
    }
    return {};
}

// The outer group is saved before the zone's own is set, which is what lets scopes nest. An
// inactive scope changes nothing, now or at its end.
InZone::InZone(bool active, Zone zone) : active_(active), outer_(vantorelUiGroupGet()) {
    if (active_)
        setGroup(zoneGroup(zone));
}

void InZone::end() {
    // Clearing the flag makes a second call do nothing. Otherwise the destructor, after an early
    // end, would set the outer group again over whatever was set in between.
    if (std::exchange(active_, false))
        setGroup(outer_);
}

void placeButton(ButtonId id, float x, float y) {
    uiButton(id).moveTo(x, y);
}

void setScrollRegion(int32_t id, const RECT& region) {
    vantorelScrollRegion(id, float(region.left), float(region.top), float(region.right),
                         float(region.bottom));
}

int32_t takeSwipe(int32_t id) {
    return vantorelTakeSwipe(id);
}

}  // namespace vantorel
