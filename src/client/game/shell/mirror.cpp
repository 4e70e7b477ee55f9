/*
 * Decides in each race frame whether the rear-view mirror shows, and writes the answer to the
 * App's rearMirror. installMirror reads the settings into one file-wide state, and until it has
 * done so mirrorReload and mirrorFrame do nothing. The key flips a toggle; in auto mode a racer
 * close behind shows the mirror as well.
 */
#include "client/game/shell/mirror.h"

#include "client/host/log.h"
#include "client/host/settings.h"
#include "client/host/system.h"
#include "client/platform/window/user32.h"
#include "client/state/racers.h"
#include "client/state/shell_globals.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <optional>

namespace vantorel {
namespace {

constexpr float defaultDistance = 600;
constexpr uint32_t lingerMs = 1500;
// Indexed by the value of MirrorMode, so the order must follow the enum.
constexpr const char* modeNames[] = {"always", "key", "auto"};

struct MirrorOption {
    bool installed = false;
    MirrorMode mode = MirrorMode::Auto;
    int32_t key = VK_F5;
    float distance = defaultDistance;
    bool toggled = false;
    // The key's state in the frame before, so that holding it flips the toggle once.
    bool keyWasDown = false;
    std::optional<uint32_t> pursuerSeenAt;
} mirror;

MirrorMode readMode() {
    const std::string name = setting("Client", "mirror", "auto");
    return name == "key" ? MirrorMode::Key : name == "always" ? MirrorMode::Always : MirrorMode::Auto;
}

bool isPursued(const RacerRecord& player) {
    return std::ranges::any_of(racers(), [&](const RacerRecord& other) {
        const Vec3 apart = other.position - player.position;
        // Squared lengths spare a root: at 600 the other racer must be under 360000. A negative
        // dot product with the look axis means behind, so a racer exactly abreast does not count.
        return other.inUse && &other != &player && dot(apart, apart) < mirror.distance * mirror.distance &&
               dot(apart, player.axes.look) < 0;
    });
}

bool wasPursuedLately(const RacerRecord& player) {
    const uint32_t now = GetTickCount();
    if (isPursued(player))
        mirror.pursuerSeenAt = now;
    // Keeps the mirror from flickering at the edge of the distance: seen at tick 10000, it stays
    // until 11499. The unsigned difference stays right when the tick count wraps to 0.
    return mirror.pursuerSeenAt && now - *mirror.pursuerSeenAt < lingerMs;
}

}  // namespace

int32_t mirrorKeyCode(std::string_view name) {
    const std::string text = lowerCase(name);
    // Windows' key codes for letters and digits are their upper-case ASCII codes, so "m" gives
    // 0x4D. A lone "5" is therefore the key 5 and not code 5.
    if (text.size() == 1 && std::isalnum(uint8_t(text[0])))
        return std::toupper(text[0]);
    if (text.size() >= 2 && text[0] == 'f' && std::isdigit(uint8_t(text[1]))) {
        const int32_t number = leadingInt(std::string_view(text).substr(1));
        // The function keys' codes are consecutive: "f7" gives VK_F1 + 6, and "f25" falls back to
        // F5.
        return number >= 1 && number <= 24 ? VK_F1 + number - 1 : VK_F5;
    }
    // Base 0 also takes hexadecimal, so "0x70" gives 112. Text without a number gives 0, which is
    // out of range and ends as F5.
    const int64_t code = std::strtoll(text.c_str(), nullptr, 0);
    return code >= 1 && code <= 255 ? static_cast<int32_t>(code) : VK_F5;
}

void installMirror(bool rearMirrorOn) {
    mirror = {};
    if (!rearMirrorOn)
        return log("%-14s %s", "mirror", "off (rear_mirror is off)");
    if (!groupEnabled("mirror", true))
        return log("%-14s %s", "mirror", "off");

    mirror.mode = readMode();
    mirror.key = mirrorKeyCode(setting("Client", "mirror_key", "F5"));
    const auto distance = static_cast<float>(leadingReal(setting("Client", "mirror_distance", "600")));
    mirror.distance = distance > 0 ? distance : defaultDistance;
    mirror.installed = true;
    log("%-14s %s, key 0x%x, distance %.0f", "mirror", modeNames[static_cast<int>(mirror.mode)], mirror.key,
        double(mirror.distance));
}

void mirrorReload() {
    if (!mirror.installed)
        return;
    // The key and the distance stay as installMirror read them.
    mirror.mode = readMode();
    mirror.toggled = false;
}

MirrorMode mirrorMode() {
    return mirror.mode;
}

void mirrorFrame(App& game, uint32_t localSlot) {
    // In always mode rearMirror is left as it stands.
    if (!mirror.installed || mirror.mode == MirrorMode::Always)
        return;
    // GetAsyncKeyState sees keys pressed in other programs too, so the key counts as up while the
    // window is inactive.
    const bool down = *windowActive && (GetAsyncKeyState(mirror.key) & keyHeldBit) != 0;
    if (down && !mirror.keyWasDown)
        mirror.toggled = !mirror.toggled;
    mirror.keyWasDown = down;

    // A negative slot arrives as a huge unsigned number and fails this check, which keeps racerAt
    // from being called with it.
    const bool automatic = mirror.mode == MirrorMode::Auto && localSlot < racerSlotCount;
    game.rearMirror = mirror.toggled || (automatic && wasPursuedLately(racerAt(int32_t(localSlot))));
}

}  // namespace vantorel
