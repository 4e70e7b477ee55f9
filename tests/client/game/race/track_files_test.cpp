/*
 * Feeds track files, good and damaged, to the loaders and checks what ends up in the map slots,
 * object pools, definitions and logs. Most tests write a file into the game folder, call one
 * loader and read the global records it fills. Others start a whole race, which runs the loaders
 * together, or change bytes of the game's code before the map edits go in. Two rules recur: where
 * a record has no room a load is refused, and some lists and definitions accept lines that are
 * only partly filled.
 */
#include "client/engine/ui/scrambled_text.h"
#include "client/game/hud/race_hud.h"
#include "client/game/track/checkpoints.h"
#include "client/game/track/map_definitions.h"
#include "client/game/track/map_loading.h"
#include "client/game/track/map_pictures.h"
#include "client/game/track/map_registry.h"
#include "client/game/track/mesh_loading.h"
#include "client/game/track/object_lists.h"
#include "client/game/track/object_pools.h"
#include "client/game/track/pads.h"
#include "client/game/track/race_log.h"
#include "client/game/track/race_progress.h"
#include "client/game/track/track_rows.h"
#include "client/host/game_folder.h"
#include "client/host/heap.h"
#include "client/host/patches.h"
#include "client/host/system.h"
#include "client/runtime/trace.h"
#include "client/state/map_cache.h"
#include "sample_game/kit/mesh_builder.h"
#include "support/client.h"
#include "support/race.h"

#include <gtest/gtest.h>

namespace vantorel {
namespace {

// putMesh() writes its mesh here, so a second call in a test replaces the first file.
constexpr const char* meshPath = "./Media/Model/T001/Probe.x";

/// Each texture gets a material of its own, even when its name is repeated.
void putMesh(const std::vector<std::string>& textures, int facesEach = 1) {
    sample::MeshBuilder mesh;
    for (const std::string& texture : textures) {
        // The number of materials so far serves as the new one's id, which keeps a repeated
        // texture name from being merged.
        mesh.useMaterial(texture, static_cast<uint32_t>(mesh.materials().size()));
        for (int face = 0; face < facesEach; ++face)
            mesh.triangle({0, 0, 0}, {0, 0, 3}, {3, 0, 0});
    }
    test::putGameFile(meshPath, mesh.toXFile());
}

class TrackFiles : public testing::Test {
protected:
    void SetUp() override { test::prepareRace(true); }

    MapSlot& slot = theMapCache->slots[0];
};

TEST_F(TrackFiles, TextureNamesDecideKindAndDrawOrder) {
    putMesh({"WAfirst.bmp", "WAter.bmp", "ABx.bmp", "abcdeMFx.bmp", "grass.bmp", "x", "grass.bmp"});
    ASSERT_EQ(loadMapMesh(slot.track, meshPath), S_OK);
    const std::span order(slot.track.drawOrder.get(), slot.track.subsetCount);
    // Subset 0 leads although its name starts with WA. The two grass subsets, 4 and 6, come
    // together before 5, and then follow AB, WA and MF. MF counts from the sixth character of the
    // name, not at its start.
    EXPECT_EQ(std::vector(order.begin(), order.end()), (std::vector{0, 4, 6, 5, 2, 1, 3}));
    // Seven subsets but six textures, because both grass subsets share one.
    EXPECT_EQ(slot.track.textureCount, 6);
    // The extension is cut off but its dot stays, so code that appends an extension must not add
    // another.
    EXPECT_EQ(slot.track.subsets[3].animationName.view(), "abcdeMFx.");
}

TEST_F(TrackFiles, ATrackWithoutTexturesListsNoSubsetForDrawing) {
    putMesh({"", ""});
    ASSERT_EQ(loadMapMesh(slot.track, meshPath), S_OK);
    ASSERT_EQ(slot.track.subsetCount, 2u);
    EXPECT_EQ(slot.track.textureCount, 0);
    // Both entries are 0 although there are two subsets, so the order must not be taken as a list
    // of subsets when the track has no textures.
    EXPECT_EQ(slot.track.drawOrder[0], 0);
    EXPECT_EQ(slot.track.drawOrder[1], 0);
}

TEST_F(TrackFiles, AFileThatCannotBeReadLeavesTheRecordAsItWas) {
    putMesh({"a.bmp", "b.bmp"});
    ASSERT_EQ(loadEffectMesh(slot.sky, meshPath, true), S_OK);
    ASSERT_EQ(loadCollisionMesh(slot.collision, meshPath), S_OK);
    // Just the start of an X file header, so reading fails before there is any mesh to store.
    test::putGameFile(meshPath, "xof 0303txt 0032");
    EXPECT_TRUE(FAILED(loadEffectMesh(slot.sky, meshPath, true)));
    EXPECT_TRUE(FAILED(loadCollisionMesh(slot.collision, meshPath)));
    EXPECT_TRUE(slot.sky.systemMesh);
    EXPECT_EQ(slot.sky.subsetCount, 2u);
    // Still the two faces of the first load: the old record is given up only after the new file
    // has been read.
    EXPECT_EQ(slot.collision.faceCount, 2);
}

TEST_F(TrackFiles, MeshesBeyondTheRecordsAreRefused) {
    std::vector<std::string> textures;
    // 51 textures are one subset too many for an effect mesh, while the track record takes the
    // same file.
    for (int index = 0; index < 51; ++index)
        textures.push_back(format("t%d.png", index));
    putMesh(textures);
    EXPECT_EQ(loadEffectMesh(slot.sky, meshPath, true), E_FAIL);
    EXPECT_FALSE(slot.sky.systemMesh);
    EXPECT_EQ(loadMapMesh(slot.track, meshPath), S_OK);

    putMesh({""}, CollisionMesh::maxFaces);
    EXPECT_EQ(loadCollisionMesh(slot.collision, meshPath), S_OK);
    putMesh({""}, CollisionMesh::maxFaces + 1);
    EXPECT_EQ(loadCollisionMesh(slot.collision, meshPath), E_FAIL);
    // A file that can be read but has too many faces does clear the old count, unlike one that
    // cannot be read at all.
    EXPECT_EQ(slot.collision.faceCount, 0);
}

TEST_F(TrackFiles, EveryTriangleOfACollisionMeshGetsAFaceSubsetAfterSubset) {
    sample::MeshBuilder mesh;
    mesh.useMaterial("", 1);
    for (int face = 0; face < 10; ++face)
        mesh.triangle({0, 0, 0}, {0, 0, 3}, {3, 0, 0});
    mesh.useMaterial("", 0);
    for (int face = 0; face < 4; ++face)
        mesh.triangle({10, 0, 0}, {10, 0, 3}, {13, 0, 0});
    // A corner at infinity spoils its own face only.
    mesh.triangle({10, 0, 0}, {10, 0, 3}, {std::numeric_limits<float>::infinity(), 0, 0});
    test::putGameFile(meshPath, mesh.toXFile());
    ASSERT_EQ(loadCollisionMesh(slot.collision, meshPath), S_OK);
    ASSERT_EQ(slot.collision.faceCount, 15);
    // Faces are numbered from 1, so a count of 15 ends at faces[15]. The centre is the mean of the
    // corners: (0 + 0 + 3) / 3 = 1 in x and in z.
    EXPECT_EQ(slot.collision.faces[1].centre, (Vec3{1, 0, 1}));
    EXPECT_EQ(slot.collision.faces[10].centre, (Vec3{1, 0, 1}));
    // The eleventh face is the first of the second group, whose centre is at (10 + 10 + 13) / 3 =
    // 11.
    EXPECT_EQ(slot.collision.faces[11].centre, (Vec3{11, 0, 1}));
    EXPECT_FALSE(isFinite(slot.collision.faces[15].v2));
    // This also rules out a radius that is not a number, since any comparison with one is false.
    EXPECT_GE(slot.collision.faces[15].radius, 0);
}

TEST_F(TrackFiles, ObjectListsTakeWhatTheirLinesGive) {
    using enum TrackObjectList;
    // The line break inside is scrambled along with the text; the one added after it stays plain
    // and ends the line in the file.
    const auto entry = [](const std::string& text) { return scramble(text + '\n') + '\n'; };
    // A line of blanks and "End " add coins at the origin, a line longer than 254 characters is read as
    // two, and an empty line ends the list.
    test::putGameFile(objectListPath(goldCoins, 0),
                      entry("1 2 3 0 1 0") + entry("   ") + entry("End ") +
                          entry("7 8 9 0 1 0" + std::string(243, ' ') + "4 5 6 0 1 0") + "\n" +
                          entry("1 1 1 0 1 0") + scramble("End"));
    ASSERT_TRUE(readObjectList(goldCoins));
    // Coins float 20 above the height in their line, so 2 becomes 22, but a line without numbers
    // leaves its coin at the plain origin. The long line has 11 characters and 243 blanks, 254 in
    // all, so its second half is read as a line of its own and gives the fifth coin.
    const Vec3 expected[] = {{1, 22, 3}, {}, {}, {7, 28, 9}, {4, 25, 6}};
    for (size_t row = 0; row < std::size(expected); ++row) {
        EXPECT_TRUE(theCoins->records[row].active) << row;
        EXPECT_EQ(theCoins->records[row].position, expected[row]) << row;
    }
    // The list ended at the empty line, so the coin at 1 1 1 after it is not added.
    EXPECT_FALSE(theCoins->records[std::size(expected)].active);

    // Speed pads take an empty line as a pad at the origin.
    clearFlags(*theBooster);
    // The same empty line that ends a coin list takes up a pad here, and reading goes on to the
    // third line.
    test::putGameFile(objectListPath(speedPads, 0), entry("1 2 3") + "\n" + entry("4 5 6") + scramble("End"));
    ASSERT_TRUE(readObjectList(speedPads));
    EXPECT_TRUE(theBooster->pads[1].active);
    EXPECT_EQ(theBooster->pads[1].point, (Vec3{}));
    EXPECT_EQ(theBooster->pads[2].point, (Vec3{4, 5, 6}));
    EXPECT_FALSE(theBooster->pads[3].active);

    test::putGameFile(objectListPath(jumpPads, 0),
                      objectListFile(std::vector<std::string>{"1 2 3 14 90 0\n", "4 5 6 12\n"}));
    ASSERT_TRUE(readObjectList(jumpPads));
    EXPECT_EQ(theJumpPads->pads[0].radius, 90);
    // A line that stops after the launch speed gets a radius of 500.
    EXPECT_EQ(theJumpPads->pads[1].radius, 500);
    EXPECT_EQ(theJumpPads->pads[1].launchSpeed, 12);
    EXPECT_FALSE(theJumpPads->pads[2].active);
}

TEST_F(TrackFiles, ADefinitionOverridesOnlyWhatItStatesProperly) {
    test::putGameFile(mapFilePath(3, ".ini"),
                      "[Map]\nmusic=\n[Grid]\n0=1 2 3\n5=1 2 3 4\n"
                      "[Mobiles]\ncount=4\n0=1 2 3 0 1 0\n1=1 2 3 0 1\n2=4 5 6 0 1 0\n"
                      // Only the first six numbers of a value count.
                      "3=7 8 9 0 1 0 5\n");
    const MapDefinition map = definition(3);
    EXPECT_EQ(map.grid[0], (Vec3{1, 2, 3}));
    // The entry in the file has four numbers instead of three, so the built-in place stands.
    EXPECT_EQ(map.grid[5], (Vec3{-3313, 650, 6573}));
    EXPECT_EQ(map.fallHeight, -1536);
    // An empty value counts as not stated, and the built-in music stays.
    EXPECT_EQ(map.music, "BGM/5m.wav");
    // Of the four entries, the second has five numbers and is dropped.
    EXPECT_EQ(map.mobiles.size(), 3u);
}

TEST_F(TrackFiles, AMapsTierComesFromTheClientsTableOrItsDefinitionAsItNowStands) {
    app().mapTiers[5] = 4;
    EXPECT_EQ(tier(-1), 1);
    // A built-in map takes its tier from the client's table; map 20, past that table, needs a
    // definition and otherwise gets 1, as does an index below 0.
    EXPECT_EQ(tier(5), 4);
    EXPECT_EQ(tier(20), 1);
    test::putGameFile(mapFilePath(20, ".ini"), "[Map]\ntier=3\n");
    EXPECT_EQ(tier(20), 3);
    test::putGameFile(mapFilePath(20, ".ini"), "[Map]\ntier=2\n");
    // The file is read again for each question: a kept answer would still be 3.
    EXPECT_EQ(tier(20), 2);
}

TEST_F(TrackFiles, PlayingAMapStopsTheCarAndLeavesItsOtherState) {
    PlayerCar& car = *thePlayerCar;
    car.speed = car.turnRate = 5;
    car.fallSpeed = -3;
    car.airborne = car.reversed = true;
    car.steering = 0.3f;
    car.bounceSpeed = 7;
    car.blownUp = true;
    const MapDefinition& map = definition(3);
    play(*theMapCache, map, 3);
    // The starting place is the one at the local player's slot, not the first of the grid.
    EXPECT_EQ(car.frame.position, map.grid[static_cast<size_t>(app().localSlot)]);
    EXPECT_EQ(car.speed, 0);
    EXPECT_EQ(car.turnRate, 0);
    EXPECT_EQ(car.fallSpeed, 0);
    EXPECT_FALSE(car.airborne);
    EXPECT_FALSE(car.reversed);
    // The game start's reset of the car sees to these.
    EXPECT_EQ(car.steering, 0.3f);
    EXPECT_EQ(car.bounceSpeed, 7);
    EXPECT_TRUE(car.blownUp);
}

TEST_F(TrackFiles, ARefusedRecordMoveKeepsTheRaceHudAndFreesItsCopy) {
    test::putGameFile(mapFilePath(12, "_XM.X"), "");
    // Puts an instruction at this address that the record move does not accept, so the move is
    // refused. It must be written before installReMaps() looks at it.
    ASSERT_TRUE(write(0x435bae, hex("8d8c24 00000000")));
    RaceHud* const before = theRaceHud.get();
    // Counted just before the install, so that a copy of the race HUD that is not freed would show
    // as one block more.
    const size_t blocks = gameHeapUse().blocks;
    installReMaps();
    EXPECT_EQ(mapCount(), 13u);
    EXPECT_EQ(theRaceHud.get(), before);
    // Thirteen maps are listed, but records remain for the first 12.
    EXPECT_EQ(recordMaps(), 12u);
    EXPECT_EQ(gameHeapUse().blocks, blocks);
}

TEST_F(TrackFiles, TheSixthMapTakesTheSlotUnusedForLongest) {
    for (int32_t index = 0; index < 5; ++index) {
        MapSlot& held = theMapCache->slots[index];
        held.inUse = true;
        held.mapIndex = index;
        // Slot 3 is the one used longest ago, so map 9, held nowhere, has to replace it. Map 2 is
        // found in its own slot and needs no load.
        held.lastUse = index == 3 ? 100 : 5000;
    }
    for (const auto& [map, expectedSlot] : {std::pair{2, 2}, {9, 3}}) {
        app().mapIndex = map;
        chooseMapSlot(*theMapCache);
        EXPECT_EQ(theMapCache->currentSlot, expectedSlot);
        EXPECT_EQ(theMapCache->mustLoad, map == 9);
    }
    // Slots are searched in order: a free one before a later one that holds the map.
    theMapCache->slots[1].inUse = false;
    app().mapIndex = 4;
    chooseMapSlot(*theMapCache);
    // Slot 4 still holds map 4, but the free slot 1 comes first in the search, so the map is
    // loaded a second time.
    EXPECT_EQ(theMapCache->currentSlot, 1);
    EXPECT_TRUE(theMapCache->mustLoad);
}

TEST_F(TrackFiles, ResettingTheSlotsForManyMapsKeepsTheFog) {
    app().mapCount = mostMaps;
    theMapCache->fog.start = 123;
    resetMapSlots(*theMapCache);
    // The reset must stop at the slots, even with a map count far above their number, or it would
    // run into the fog beside them.
    EXPECT_EQ(theMapCache->fog.start, 123);
    EXPECT_EQ(theMapCache->slots[4].mapIndex, -1);
}

TEST_F(TrackFiles, AMapThatFailsToLoadIsNotKept) {
    // Index 12 has no files at all, so there is nothing to start from.
    EXPECT_FALSE(test::startRaceOn(12, 1));
    // The track mesh can still be read here while the collision mesh cannot, so the slot has to
    // give up the part that was already loaded.
    test::putGameFile(mapFilePath(1, "_XC.X"), "xof 0303txt 0032");
    EXPECT_FALSE(test::startRaceOn(1, 1));
    EXPECT_FALSE(slot.inUse);
    EXPECT_FALSE(slot.track.deviceMesh);

    // A missing object list also refuses the race, even when the meshes are good.
    test::removeGameFile(objectListPath(TrackObjectList::speedPads, 2));
    EXPECT_FALSE(test::startRaceOn(2, 1));
}

TEST_F(TrackFiles, AMapWithoutItsSetUpIsRacedAsItStands) {
    // A new map, a copy of the second, with no definition file of its own.
    constexpr int32_t newMap = 20;
    const auto copy = [](const std::string& from, const std::string& to) {
        test::putGameFile(to, readGameFile(from).value());
    };
    for (const char* ending : {"_XM.X", "_XC.X", "_XS.X"})
        copy(mapFilePath(1, ending), mapFilePath(newMap, ending));
    copy(checkpointPath(1), checkpointPath(newMap));
    for (const TrackObjectList list : {TrackObjectList::goldCoins, TrackObjectList::boosterItems,
                                       TrackObjectList::speedPads, TrackObjectList::jumpPads})
        copy(objectListPath(list, 1), objectListPath(list, newMap));

    const Vec3 before = localRacer().startPlace;
    EXPECT_TRUE(test::startRaceOn(newMap, 1));
    // File names count from 1, so map 20 belongs to T021. The notice must appear just once.
    EXPECT_EQ(test::countOf(test::logText(), "maps           map 20: no definition file (T021.ini)"), 1);
    // Without a definition there is no grid to take a place from, so the racer's start place stays
    // as it was.
    EXPECT_EQ(localRacer().startPlace, before);
    EXPECT_TRUE(theMapCache->slots[theMapCache->currentSlot].inUse);
}

TEST_F(TrackFiles, MoreThanTwelveMapsShareABlockThatEveryRaceLoads) {
    test::putGameFile(mapFilePath(12, "_XM.X"), "");
    // Index 13 is left out: the count of 13 below shows that counting stops at the first gap and
    // does not reach 14.
    test::putGameFile(mapFilePath(14, "_XM.X"), "");
    // Other registers than the usual ones: the edits keep each instruction's operands.
    ASSERT_TRUE(write(0x404a04, hex("69d2 08130100")));
    ASSERT_TRUE(write(0x411e4b, hex("8d8c24 301a0000")));
    installReMaps();
    // The edit clears the last four bytes and keeps the first two, which differ from those at the
    // next address checked.
    EXPECT_TRUE(holds(0x404a04, hex("69d2 00000000")));
    EXPECT_TRUE(holds(0x4a6750, hex("69c0 00000000")));
    EXPECT_TRUE(holds(0x411e4b, hex("8d8c24 58f20000")));
    EXPECT_EQ(mapCount(), 13u);
    EXPECT_EQ(*initialMapCount, 13);
    EXPECT_EQ(*rankingMapBound, 13);
    EXPECT_EQ(recordMaps(), 64u);

    const CheckpointBlock& shared = theCheckpoints->blocks[0];
    ASSERT_TRUE(test::startRaceOn(0, 1));
    // Copied by value, as shared refers to the block that the next race overwrites.
    const int32_t ofFirstMap = shared.count;
    ASSERT_TRUE(test::startRaceOn(1, 1));
    ASSERT_NE(shared.count, ofFirstMap);
    ASSERT_TRUE(test::startRaceOn(0, 1));
    // A block kept from an earlier race would now hold the second map's count; the equal count
    // shows that the first map was loaded again.
    EXPECT_EQ(shared.count, ofFirstMap);
}

TEST_F(TrackFiles, AMissingMapPictureIsLookedForOnceInTheLanguageOrInEnglish) {
    // A language number with no pictures of its own, so the search ends at the English name,
    // marked [E].
    app().language = static_cast<Language>(7);
    RECT source{};
    EXPECT_EQ(tabPicture(30, source), nullptr);
    // The size is filled in even when no picture comes back.
    EXPECT_EQ(source.right, 216);
    EXPECT_EQ(source.bottom, 36);
    // Asked again so that the log can show a single notice: the second search from just past the
    // first match has to find nothing.
    tabPicture(30, source);
    const std::string log = test::logText();
    const std::string missing = "map 30: no ./Media/Interface/[E]tab30.png";
    ASSERT_NE(log.find(missing), log.npos);
    EXPECT_EQ(log.find(missing, log.find(missing) + 1), log.npos);
    EXPECT_EQ(rankPicture(64), nullptr);
}

TEST_F(TrackFiles, TheRaceLogCutsLongTracesAndKeepsPasswordsOut) {
    installRaceLog();
    traceConsole("PW-> %s\n", "opensesame");
    traceConsole("%s \n", std::string(3000, 'x').c_str());
    const std::string log = test::logText();
    // The trace that starts with PW-> carries the password, so its text must not reach the log.
    EXPECT_EQ(log.find("opensesame"), log.npos);
    // A trace of 3000 characters is cut to 511 after the prefix and still ends with a line break.
    EXPECT_NE(log.find("client: " + std::string(511, 'x') + "\n"), log.npos);
}

TEST_F(TrackFiles, TheRaceLogTellsPlanesAndResetsAndTicksFromItsOwnThread) {
    // Set before the log is installed, since its thread reports the checkpoint it finds on its
    // first pass.
    localRacer().checkpoint = 4;
    installRaceLog();
    traceConsole(planePassedTrace, 7);
    EXPECT_NE(test::logText().find("race_log       plane 7 passed map 0 cp 4/"), std::string::npos);
    // 0x100 has a low byte of 0, and the hook takes it for a reset just as it would 0.
    resetHook(0x100);
    EXPECT_NE(test::logText().find("race_log       reset map"), std::string::npos)
        << "only the low byte counts";

    // The thread's first pass finds a new checkpoint; a pass on the same one ticks.
    const auto waitFor = [](std::string_view line) {
        // Polls for up to 4 seconds, 400 times 10 milliseconds, because the lines come from
        // another thread. The search after the loop decides the result, so a line that arrives in
        // the last wait still counts.
        for (int tries = 0; tries < 400 && test::logText().find(line) == std::string::npos; ++tries)
            Sleep(10);
        return test::logText().find(line) != std::string::npos;
    };
    EXPECT_TRUE(waitFor("race_log       drive map 0 cp 4/"));
    EXPECT_TRUE(waitFor("race_log       tick  map 0 cp 4/"));
}

TEST(TrackRows, EveryCallAppendsTheFortyRowsInTheirOrder) {
    Rows rows;
    addGameTrack(rows);
    ASSERT_EQ(rows.size(), 40u);
    EXPECT_EQ(rows.front().address, 0x4c5710u);
    EXPECT_EQ(std::string_view(rows[16].name), "release_com");
    EXPECT_EQ(rows.back().address, 0x4aac60u);
    // A second call adds the 40 rows again without clearing or skipping any, so a caller that
    // wants them once must call once.
    addGameTrack(rows);
    ASSERT_EQ(rows.size(), 80u);
    EXPECT_EQ(rows[40].address, rows[0].address);

    Rows objects;
    addGameTrackObjects(objects);
    ASSERT_EQ(objects.size(), 45u);
    // Rows at fixed positions are compared, so a row inserted, removed or moved ahead of them
    // shows up even when the total stays at 45.
    EXPECT_EQ(objects[8].address, 0x47bc30u);
    EXPECT_EQ(objects[34].address, 0x4b6600u);
    EXPECT_EQ(objects[44].address, 0x4fa710u);
}

}  // namespace
}  // namespace vantorel
