/*
 * Writes the data files that go with a map's meshes: gates, object lists, the definition file and
 * the fog settings. Positions are taken from the course's stations; gates go out as binary
 * records, while the lists and ini values carry vectors as text made by numbers. writeTrackData
 * handles one map, and writeFog covers all designs in a single file. The map index links them: it
 * has to be the design's place in trackDesigns(), since writeFog counts its sections in that
 * order.
 */
#include "sample_game/tracks/track_data.h"

#include "client/engine/ui/scrambled_text.h"
#include "client/game/track/checkpoints.h"
#include "client/game/track/map_registry.h"
#include "client/game/track/object_lists.h"
#include "os/ini.h"
#include "sample_game/tracks/map_art.h"
#include "sample_game/tracks/postcard.h"

namespace vantorel::sample {
namespace {

// Three decimals with single spaces between: (1, 2.5, -3) becomes "1.000 2.500 -3.000".
std::string numbers(Vec3 v) {
    return format("%.3f %.3f %.3f", v.x, v.y, v.z);
}

/// Map 9's gates lie a little under the road, or a car that has just passed one downhill would be below it.
Bytes checkpointFile(int mapIndex, const Course& course) {
    const Vec3 sunk{0, mapIndex == 9 ? -6.0f : 0, 0};
    const std::vector<int> indexes = course.checkpoints();
    ByteWriter file;
    // The header holds one less than the number of records that follow: 12 checkpoints give 11.
    // The course must supply at least one, as the unsigned subtraction would wrap on an empty
    // list.
    file.write(static_cast<uint32_t>(indexes.size() - 1));
    for (const int index : indexes) {
        const Station& gate = course[index];
        // Only the last field takes the lowered centre; gateAt still works from the true one.
        file.write(CheckpointRecord{gateAt(gate.centre, gate.look), gate.up, gate.look, gate.right,
                                    gate.centre + sunk});
    }
    return file.take();
}

// Joins the lines, closes them with "End" and scrambles the whole. An empty list still yields a
// file with the closing word.
std::string listFile(const std::vector<std::string>& lines) {
    std::string plain;
    for (const std::string& line : lines)
        plain += line + '\n';
    return scrambleLines(plain + "End");
}

/// A point on the road and the road's normal there.
std::string placeOn(const Course& course, RoadSpot spot) {
    const Station& station = course[spot.station];
    return numbers(station.at(spot.across)) + ' ' + numbers(station.up);
}

void writeObjectLists(const Folder& folder, int mapIndex, const Course& course) {
    constexpr float launchSpeed = 10;
    // The pads stand 460 apart, so circles of this radius overlap by 120 and together reach from
    // -750 to 750 across the ramp.
    constexpr float launchRadius = 290;

    // Entries for objectListFile bring their own line break, unlike those for listFile, which adds
    // it.
    std::vector<std::string> coins, speedPads, jumpPads;
    for (const RoadSpot spot : course.coins())
        coins.push_back(placeOn(course, spot) + '\n');
    for (const RoadSpot spot : course.speedPads())
        speedPads.push_back(numbers(course[spot.station].at(spot.across)) + '\n');
    // Three side by side, so that no line across the ramp misses them.
    for (const float across : {-460.0f, 0.0f, 460.0f}) {
        // The second group of three is no position: it carries the speed and the radius, with a
        // zero to fill the third place.
        jumpPads.push_back(numbers(course[course.takeOff()].at(across)) + ' ' +
                           numbers({launchSpeed, launchRadius, 0}) + '\n');
    }

    folder.write(objectListPath(TrackObjectList::goldCoins, mapIndex), objectListFile(coins));
    // The modes that have booster items place them along the checkpoints themselves.
    folder.write(objectListPath(TrackObjectList::boosterItems, mapIndex), objectListFile({}));
    folder.write(objectListPath(TrackObjectList::speedPads, mapIndex), objectListFile(speedPads));
    folder.write(objectListPath(TrackObjectList::jumpPads, mapIndex), objectListFile(jumpPads));
    folder.write(format("Media/Model/MCD/AniTex%d.xxx", mapIndex), listFile({}));
}

void describeGrid(os::IniFile& ini, const Station& line) {
    constexpr float laneWidth = 100;
    ini.set("Camera", "right", numbers(line.right));
    ini.set("Camera", "forward", numbers(line.look));
    ini.set("Camera", "up", numbers(line.up));
    // One row, filled from the middle outwards.
    for (int slot = 0; slot < racerSlotCount; ++slot) {
        // The integer division pairs the slots: 0 and 1 get -0.5 and 0.5, 2 and 3 get -1.5 and
        // 1.5, which is 50 and 150 to either side at this lane width.
        const float lane = (static_cast<float>(slot / 2) + 0.5f) * (slot % 2 == 0 ? -1 : 1);
        ini.set("Grid", std::to_string(slot), numbers(line.offset(-110, lane * laneWidth)));
    }
}

void describeMobiles(os::IniFile& ini, const Course& course) {
    // The game lifts a mobile 100 along the normal and takes it within 100 of the car, so the listed
    // point lies under the road for the mobile to float within a car's reach.
    constexpr float belowTheRoad = 50;
    // Counts the mobiles written, not the stations visited, so the keys stay without gaps when an
    // unpaved station is skipped.
    int count = 0;
    for (int index = 8; index < course.size() - 4; index += 12) {
        if (!course.paved(index))
            continue;
        // Cycles through -240, 0 and 240, so that successive mobiles change lanes.
        const float across = static_cast<float>(count % 3 - 1) * 240;
        const Station& station = course[index];
        ini.set("Mobiles", std::to_string(count++),
                numbers(station.at(across) - station.up * belowTheRoad) + ' ' + numbers(station.up));
    }
    // The total is known only after the loop, as it depends on how many stations are paved.
    ini.set("Mobiles", "count", std::to_string(count));
}

std::string definitionFile(int mapIndex, const Course& course, const Theme& theme) {
    os::IniFile ini;
    // The level written lies 40 under the water's surface.
    ini.set("Map", "app_270", format("%.0f", waterLevel - 40));
    ini.set("Map", "music", theme.music);
    describeGrid(ini, course[0]);
    describeMobiles(ini, course);
    const auto [first, second] = minimapCornersFor(mapIndex, course);
    ini.set("Minimap", "corner1", format("%.0f %.0f", first.x, first.y));
    ini.set("Minimap", "corner2", format("%.0f %.0f", second.x, second.y));
    return ini.text();
}

}  // namespace

void writeTrackData(const Folder& folder, int mapIndex, const Course& course, const Theme& theme) {
    folder.write(checkpointPath(mapIndex), checkpointFile(mapIndex, course));
    writeObjectLists(folder, mapIndex, course);
    folder.write(mapFilePath(mapIndex, ".ini"), definitionFile(mapIndex, course, theme));
}

void writeFog(const Folder& folder) {
    os::IniFile ini;
    int mapIndex = 0;
    for (const TrackDesign& design : trackDesigns()) {
        const std::string section = format("Map%d", mapIndex++);
        // The haze is the colour that the sky texture shows at its lower edge, so distant ground
        // fades into the sky. A horizon of 0x80a0ff gives 128, 160 and 255.
        const uint32_t haze = themeOf(design.setting).horizon;
        ini.set(section, "FogStart", format("%.0f", fogStart));
        ini.set(section, "FogEnd", format("%.0f", fogEnd));
        ini.set(section, "FogRed", std::to_string(haze >> 16 & 0xff));
        ini.set(section, "FogGreen", std::to_string(haze >> 8 & 0xff));
        ini.set(section, "FogBlue", std::to_string(haze & 0xff));
    }
    folder.write("Fog.ini", ini.text());
}

}  // namespace vantorel::sample
