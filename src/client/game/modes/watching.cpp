/*
 * Moves the camera, keys and on-screen texts to another racer's car, for a player who is out of a
 * time attack or who came as a spectator. `input` chooses the racer and the view, `spectateCamera`
 * places the camera from that choice, and `drawHud` draws the matching banner or the countdown.
 * They share `watcher` and `app().watchedSlot`. The slot is changed through `watch`, which makes
 * the camera jump to a new car, and `resetWatching` puts it back to the player's own.
 */
#include "client/game/modes/watching.h"

#include "client/engine/collision/collision.h"
#include "client/engine/render/meshes.h"
#include "client/game/driving/camera.h"
#include "client/game/modes/mode_keys.h"
#include "client/game/modes/mode_texts.h"
#include "client/game/modes/spectate.h"
#include "client/game/modes/time_attack.h"
#include "client/state/racers.h"

#include <algorithm>
#include <cmath>

namespace vantorel::timeAttack {
namespace {

using spectate::spectating;

// Distances from the car, measured along its heading. A negative `back` puts the eye in front of
// the car, and a negative `ahead` aims at a point behind it.
struct WatcherView {
    float back, height, side, ahead, lookAtHeight;
};
// For a car at the origin that faces +z, the first view has its eye at (0, 60, -85) and looks at
// (0, 20, 400).
constexpr WatcherView views[] = {
    {85, 60, 0, 400, 20},    // Chase.
    {190, 120, 0, 400, 0},   // Far chase.
    {0, 35, 160, 0, 10},     // Alongside.
    {-160, 45, 0, -50, 15},  // Looking back at the car.
    {20, 420, 0, 0, 0},      // From above.
};
constexpr int32_t viewCount = std::size(views);

constexpr ModeText nextOutText{
    {u"Next out in %d", u"Volgende eruit over %d", u"Nächster raus in %d", u"Prossimo eliminato tra %d"}};
constexpr ModeText lastText{{u"Last: %s", u"Laatste: %s", u"Letzter: %s", u"Ultimo: %s"}};
constexpr ModeText outText{{u"OUT", u"ERUIT", u"RAUS", u"ELIMINATO"}};
constexpr ModeText watchingText{
    {u"Watching: %s", u"Je kijkt naar: %s", u"Du schaust: %s", u"Stai guardando: %s"}};
constexpr ModeText spectatorKeysText{{u"Left / Right: racer   Up / Down: view   Esc: leave",
                                      u"Links / rechts: racer   Op / neer: camera   Esc: weg",
                                      u"Links / rechts: Fahrer   Hoch / runter: Kamera   Esc: raus",
                                      u"Sinistra / destra: pilota   Su / giu: vista   Esc: esci"}};
constexpr ModeText eliminatedKeysText{{u"Left / Right: racer   Up / Down: view   Space: stop",
                                       u"Links / rechts: racer   Op / neer: camera   Spatie: stop",
                                       u"Links / rechts: Fahrer   Hoch / runter: Kamera   Leertaste: Stopp",
                                       u"Sinistra / destra: pilota   Su / giu: vista   Spazio: stop"}};
constexpr ModeText invitationText{{u"Press Space to watch the race", u"Druk op spatie om mee te kijken",
                                   u"Leertaste: dem Rennen zuschauen", u"Premi spazio per guardare la gara"}};

struct Watcher {
    bool watchModeOn = false;
    int32_t viewIndex = 0;
    bool cameraHasTarget = false;  ///< Otherwise the camera jumps instead of easing.
    Vec3 smoothedLook{};
    KeyLatch toggle{VK_SPACE}, previous{VK_LEFT}, next{VK_RIGHT}, previousView{VK_UP}, nextView{VK_DOWN};
};
Watcher watcher;

// The player's own slot does not count: then the normal camera stays and no banner is drawn.
bool watchingAnother() {
    return watchingNow() && isRacerSlot(app().watchedSlot) && app().watchedSlot != app().localSlot;
}

// Adding `racerSlotCount` to the step keeps the remainder from going negative: with 8 slots, a
// step of -1 from slot 0 gives 7 % 8 = 7. The last round comes back to the watched slot itself, so
// with no other racer left nothing changes.
void watchNext(int32_t step) {
    for (int32_t n = 1; n <= racerSlotCount; ++n)
        if (const int32_t slot = (app().watchedSlot + (racerSlotCount + step) * n) % racerSlotCount; in(slot))
            return watch(slot);
}

// Moves 12% of the way to the car's heading on each call, so it should run once a frame. The first
// call after a change of car takes the heading in full. Height is left out, so slopes do not tilt
// the view.
Vec3 easedHeading(const RacerRecord& racer) {
    const float easing = std::exchange(watcher.cameraHasTarget, true) ? 0.12f : 1;
    watcher.smoothedLook = mix(watcher.smoothedLook, {racer.shown.look.x, 0, racer.shown.look.z}, easing);
    const Vec3& look = watcher.smoothedLook;
    const float size = std::sqrt(look.x * look.x + look.z * look.z);
    // A car that turns right round can bring the blend close to zero length, and dividing by that
    // would throw the camera far off.
    if (size < 0.001f)
        return {0, 0, 1};
    return {watcher.smoothedLook.x / size, 0, watcher.smoothedLook.z / size};
}

void drawWatchingBanner(const ModeText& keys) {
    drawModeBanner(watchingText(racerAt(app().watchedSlot).name), keys());
}

// Seconds are rounded up: 4,200 ms shows 5, and 1 ms still shows 1. Nothing is drawn while an
// elimination is overdue or when fewer than two racers are left.
void drawCountdown(int32_t remaining) {
    if (inCount() < 2 || remaining < 0)
        return;
    const bool urgent = remaining < 5000;
    drawModeTitle(nextOutText((remaining + 999) / 1000), 130, urgent ? 22 : 18,
                  urgent ? modeColour::alarm : modeColour::white);
    if (last() >= 0 && urgent && blinkOn(250))
        drawModeLabel(lastText(racerAt(last()).name), 158, 16,
                      last() == app().localSlot ? modeColour::alarm : 0xffd040);
}

// The big text flashes during the first three seconds, 700 ms on and 300 ms off. The invitation
// waits for 1.5 seconds and shows only while somebody is still racing and nobody else is being
// watched.
void drawEliminated(uint32_t elapsed) {
    if (elapsed < 3000 && elapsed % 1000 < 700)
        drawModeTitle(outText(), 300, 40, modeColour::alarm);
    if (watchingAnother())
        drawWatchingBanner(eliminatedKeysText);
    else if (elapsed >= 1500 && inCount() > 0 && blinkOn(400))
        drawModeTitle(invitationText(), 350, 18);
}

}  // namespace

// The flag alone is not enough: it may still be set when the mode no longer applies.
bool watchingNow() {
    return watcher.watchModeOn && (on() || spectating());
}

// Asking for the slot that is already watched leaves the easing alone, so callers may repeat this
// each frame without making the camera jump. The sign is tested first, as the exchange would
// already have stored a negative slot.
void watch(int32_t slot) {
    if (slot >= 0 && slot != std::exchange(app().watchedSlot, slot))
        watcher.cameraHasTarget = false;
}

void startWatching() {
    // The exchange stands first so that the mode is turned on in every case. The leader is taken
    // on the first call, or when the watched racer is out or has finished; otherwise the player's
    // choice stays.
    if (!std::exchange(watcher.watchModeOn, true) || !in(app().watchedSlot))
        watch(leader());
}

void stopWatching() {
    watcher.watchModeOn = false;
    // Asked for the side effect alone: each latch takes note of a key that is down now, so holding
    // it on does not count as a press later.
    for (KeyLatch* key :
         {&watcher.toggle, &watcher.previous, &watcher.next, &watcher.previousView, &watcher.nextView})
        key->pressed();
}

void resetWatching() {
    watcher = {};
    app().watchedSlot = app().localSlot;
}

void input() {
    if (!(on() || spectating()) || !(out(app().localSlot) || spectating()) || app().racerFinished)
        return;
    // The latch is asked before `spectating()`, so it keeps up with the key for spectators as
    // well. For them Space changes nothing; they leave with Escape.
    if (watcher.toggle.pressed() && !spectating()) {
        watcher.watchModeOn = !watcher.watchModeOn;
        watch(watcher.watchModeOn ? leader() : app().localSlot);
    }
    if (!watcher.watchModeOn)
        return;
    if (watcher.previous.pressed())
        watchNext(-1);
    if (watcher.next.pressed())
        watchNext(1);
    // Goes back one without a negative remainder: from view 0, (0 + 5 - 1) % 5 gives 4, the last
    // view.
    if (watcher.previousView.pressed())
        watcher.viewIndex = (watcher.viewIndex + viewCount - 1) % viewCount;
    if (watcher.nextView.pressed())
        watcher.viewIndex = (watcher.viewIndex + 1) % viewCount;
    // Checked each frame while watching, so the camera moves on to the leader when the watched
    // racer finishes or is put out.
    if (!in(app().watchedSlot))
        watch(leader());
}

bool spectateCamera() {
    if (!watchingAnother() || app().racerFinished)
        return false;
    const RacerRecord& racer = racerAt(app().watchedSlot);
    const WatcherView& view = views[watcher.viewIndex];
    constexpr Vec3 up{0, 1, 0};
    const Vec3 heading = easedHeading(racer);

    const Vec3& p = racer.shownPosition;
    Vec3 eye{p.x - heading.x * view.back + heading.z * view.side, p.y + view.height,
             p.z - heading.z * view.back - heading.x * view.side};
    // The search starts 400 above the eye, so it finds the ground even when the eye itself is
    // inside a hill. The eye is then kept at least 30 above it; where no ground is found, the
    // height stays as computed.
    if (const float ground = groundBelow(*theWorld, eye + up * 400); ground != noGround)
        eye.y = std::max(eye.y, ground + 30);
    cutTo({eye, up, {p.x + heading.x * view.ahead, p.y + view.lookAtHeight, p.z + heading.z * view.ahead}});
    return true;
}

// The player's own car is left alone. For the others the search starts 200 above the car, so a car
// that has sunk a little below the road still finds it.
void settleOnGround(int32_t slot) {
    if (!watchingNow() || slot == app().localSlot)
        return;
    RacerRecord& racer = racerAt(slot);
    const float ground = groundBelow(*theWorld, racer.position + Vec3{0, 200, 0});
    if (ground == noGround)
        return;
    // A hop is carried over onto our own road; a real jump keeps its height.
    const float hop = racer.groundHeight == 0 ? 0 : std::max(racer.netPosition.y - racer.groundHeight, 0.0f);
    // With a signal height of 112 over ground at 100, the hop is 12 and the car is set 12 above
    // our ground. From 40 on it counts as a jump, and the car is only kept from sinking below the
    // road. A `groundHeight` of 0 gives no hop.
    racer.position.y = hop < 40 ? ground + hop : std::max(racer.position.y, ground);
}

void drawHud() {
    if (app().racerFinished)
        return;
    // Spectators get the banner alone. The countdown needs a running clock as well, so nothing
    // shows before the first frame of the race.
    if (spectating()) {
        if (watchingAnother())
            drawWatchingBanner(spectatorKeysText);
    } else if (const auto remaining = millisecondsToNextOut(); remaining && on()) {
        if (out(app().localSlot))
            drawEliminated(millisecondsSinceMyOut());
        else
            drawCountdown(*remaining);
    }
}

void addWatching(Rows& rows) {
    rows.push_back(row(client::watchingNow, watchingNow, "watching_now"));
}

}  // namespace vantorel::timeAttack
