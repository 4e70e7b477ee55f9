#pragma once

// The lobby's layouts. Screens draw at their 1024 x 768 places, inside zones. The classic layout leaves the
// zones where they are; in a wide window the adaptive one sets them side by side in three columns.

#include "client/platform/gl/view.h"
#include "client/state/button_id.h"

namespace vantorel {

enum class Zone : int32_t {
    Player = 1,   ///< The left column: player panel, channel or map panel, tips.
    Main,         ///< The top menu and the screen under it.
    SideList,     ///< Players, friends and clan members.
    Chat,         ///< The chat panel.
    Popups,       ///< The whole frame, unscaled.
    LeftActions,  ///< Under the main zone: quick join, laps.
    MainAction,   ///< Under the main zone: create room, start, ready.
};

/// How much larger a zone is than in the classic layout.
struct Stretch {
    int32_t dx = 0;
    int32_t dy = 0;
};

struct Area {
    float x = 0, y = 0, width = 0, height = 0;
};

/// [Client] ui is "adaptive", the default, rather than "classic".
bool adaptiveLayout();
void setAdaptiveLayout(bool on);

/// The frame's width, 1024 or more.
float uiWidth();
/// How far the frame reaches beyond each side of the 1024 units.
float offset();

/// Asks for a frame as wide as the window. The wish lasts for one frame.
void requestWideLobby();
/// Passes the frame's wish on to the renderer and leaves every zone. The main loop calls it.
void finishLayoutFrame();

/// Places the zones for this frame. Without `wide`, or in a narrow window, they keep their classic places.
void layoutMenus(bool wide, bool roomList);
/// The same for a frame of a given width.
void layoutMenus(bool wide, bool roomList, float frameWidth);

/// By how much the room list is taller: whole rows of 53. It is 0 on the other screens.
int32_t extraListHeight();
Stretch stretch(Zone zone);
/// The room left under the main zone, outside any zone. False when it is smaller than 150 x 20.
bool freeArea(Area& area);

int32_t chatLines();
int32_t listRows();
int32_t listColumns();

/// Where a zone's drawing goes in this frame.
UiGroup zoneGroup(Zone zone);

/// While it lives, 2D drawing and the cursor's position are those of the zone. Scopes nest.
class InZone {
public:
    explicit InZone(Zone zone) : InZone(true, zone) {}
    InZone(bool active, Zone zone);
    ~InZone() { end(); }
    InZone(const InZone&) = delete;
    InZone& operator=(const InZone&) = delete;

    /// Leaves the zone early.
    void end();

private:
    bool active_;
    UiGroup outer_;
};

/// Moves a button that follows a zone's stretch.
void placeButton(ButtonId id, float x, float y);

/// Reports, each frame, a rectangle of the current zone in which swipes scroll.
void setScrollRegion(int32_t id, const RECT& region);
/// The steps swiped there since the last call; upwards is positive.
int32_t takeSwipe(int32_t id);

}  // namespace vantorel
