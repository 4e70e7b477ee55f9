#pragma once

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace vantorel::sample {

enum class Setting { meadow, desert, island, snow, city, autumn, volcano };

/// A corner of the polygon that a circuit is rounded from, in world units.
struct Corner {
    float x;
    float z;
    float radius;  ///< A kart holds about 3300 at full speed; tighter bends need a drift.
    float height;
};

struct TrackDesign {
    std::string_view name;
    Setting setting;
    size_t jumpAfterCorner;       ///< The straight behind this corner has the jump.
    std::vector<Corner> corners;  ///< The start line lies halfway from the last to the first.
};

/// One design for each map that the room offers, by map index.
std::span<const TrackDesign> trackDesigns();

enum class Prop { leafyTree, pine, palm, cactus, rock, mesa, house, tower, windmill, snowman, vent };

/// The colours (0xAARRGGBB), land and scenery of a setting.
struct Theme {
    uint32_t zenith, horizon, cloud;
    uint32_t sunlight, shade;  ///< Light on faces towards and away from the sun.
    uint32_t shore, lowland, highland, cliff, water;
    uint32_t road, verge, kerb, barrier;
    uint32_t foliage, blossom;
    float hills;  ///< Height of the rolling ground.
    float rim;    ///< Height that the land rises to far from the road; negative for open sea.
    bool night;
    std::string_view music;
    std::vector<Prop> props;  ///< Picked from at random, so repeats make a prop more common.
};

const Theme& themeOf(Setting setting);

}  // namespace vantorel::sample
