/*
 * Builds and writes every built-in map, then the sheets and the fog file that cover all of them.
 * writeTracks starts one job per design; a job writes its own map's files and returns two cards.
 * The calling thread collects the cards in design order, which fixes their places on the sheets.
 * The jobs write through the same Folder at the same time, so its write must stand concurrent
 * calls.
 */
#include "sample_game/tracks/tracks.h"

#include "client/game/track/map_registry.h"
#include "sample_game/tracks/map_art.h"
#include "sample_game/tracks/postcard.h"
#include "sample_game/tracks/road.h"
#include "sample_game/tracks/scenery.h"
#include "sample_game/tracks/track_data.h"
#include "sample_game/ui/theme.h"

#include <future>

namespace vantorel::sample {
namespace {

void writePicture(const Folder& folder, const std::string& path, const Canvas& picture) {
    folder.write(path, picture.encode(path));
}

MeshBuilder buildWorld(const Course& course, const Theme& theme, uint32_t seed) {
    const Landscape land(course, theme, seed);
    TrackMeshes meshes;
    // The road comes first: it hides most of what is drawn after it.
    buildRoad(meshes, course, land, theme);
    buildScenery(meshes, course, land, theme, seed);
    land.build(meshes);
    // Light is baked before the glowing half is appended, so that glowing faces keep the colours
    // they were given.
    bakeSunlight(meshes.lit, theme);
    meshes.lit.append(meshes.glowing);
    // Nothing reads the normals once the light is baked, and without them more vertices are equal.
    for (MeshVertex& vertex : meshes.lit.vertices())
        vertex.normal = skyward;
    meshes.lit.weld();
    // A member of a local is not moved implicitly on return; without std::move the whole mesh
    // would be copied.
    return std::move(meshes.lit);
}

/// A map's cells of the lobby's sheets.
struct MapCards {
    Canvas chooser;
    Canvas records;
};

MapCards writeTrack(const Folder& folder, int mapIndex, const TrackDesign& design) {
    const Course course(design);
    const Theme& theme = themeOf(design.setting);
    // The seed depends only on the index, so a map gets the same scenery on each run: map 3 uses
    // 303.
    const MeshBuilder world = buildWorld(course, theme, static_cast<uint32_t>(mapIndex) * 101);
    const TextureSet textureSet = drawTrackTextures(design);

    folder.write(mapFilePath(mapIndex, "_XM.X"), world.toXFile());
    folder.write(mapFilePath(mapIndex, "_XC.X"), buildCollision(course).toXFile());
    folder.write(mapFilePath(mapIndex, "_XS.X"), buildSkyDome().toXFile());
    for (const auto& [name, texture] : textureSet)
        writePicture(folder, format("Media/Model/T%03d/%s", mapIndex + 1, name.c_str()), texture);
    writeTrackData(folder, mapIndex, course, theme);

    // The postcard is rendered from the finished world and its textures, so both must exist before
    // it. The minimap needs only the course.
    const Canvas postcard = renderPostcard(course, world, textureSet, theme);
    const Canvas minimap = drawMinimapPicture(course);
    writePicture(folder, format("Media/Interface/MapDesc%d.png", mapIndex), minimap);
    writePicture(folder, format("Media/NewRoom/Rank%d.png", mapIndex), drawResultBackground(postcard));
    return {drawChooserCard(postcard, minimap, design.name), drawRecordsCard(postcard, design.name)};
}

/// The chooser's sheet has two columns of ten cards. Map names are the same in every language.
void writeChooserSheet(const Folder& folder, const char* name, const std::vector<Canvas>& cards) {
    constexpr int rows = 10;
    // The first card sets the cell size for all, so the list must not be empty and the cards must
    // be equally large.
    const int width = cards.front().width();
    const int height = cards.front().height();
    Canvas sheet(2 * width, rows * height);
    int index = 0;
    for (const Canvas& card : cards) {
        // The division comes before the multiplication: card 13 goes to column 1, row 3. Cards
        // from index 20 on would fall outside the sheet.
        sheet.blit(card, index / rows * width, index % rows * height);
        ++index;
    }
    // Encoded once, as the five language files get the same bytes.
    const Bytes file = sheet.encode(name);
    for (const char language : std::string_view("KENDI"))
        folder.write(format("Media/NewRoom/[%c]%s", language, name), file);
}

}  // namespace

void writeTracks(const Folder& folder) {
    std::vector<std::future<MapCards>> jobs;
    for (const TrackDesign& design : trackDesigns()) {
        // Taken before the push, so the first design gets 0, in step with the sections that
        // writeFog numbers.
        const auto mapIndex = static_cast<int>(jobs.size());
        // std::async would copy plain arguments, hence std::cref; folder and designs must outlive
        // the jobs. The futures wait in their destructors, so leaving early through an exception
        // still lets running jobs finish.
        jobs.push_back(
            std::async(std::launch::async, writeTrack, std::cref(folder), mapIndex, std::cref(design)));
    }
    std::vector<Canvas> cards, lockedCards, recordsCards;
    for (std::future<MapCards>& job : jobs) {
        // Waits for the job and rethrows what it threw.
        const MapCards map = job.get();
        cards.push_back(map.chooser);
        lockedCards.push_back(drawLockedCard(map.chooser));
        recordsCards.push_back(map.records);
    }
    paintPicture(folder, LobbyPicture::RankMapDesc, [&](Canvas& sheet) {
        for (int row = 0; const Canvas& card : recordsCards)
            sheet.blit(card, 0, card.height() * row++);
    });
    writeChooserSheet(folder, "MapDesc.png", cards);
    writeChooserSheet(folder, "MapDescLocked.png", lockedCards);
    writeFog(folder);
}

}  // namespace vantorel::sample
