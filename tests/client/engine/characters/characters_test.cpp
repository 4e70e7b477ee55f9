/*
 * Loads sample characters, karts and other items into the game's model store, dresses and draws
 * them, and checks frames, worn items, logs and heap use. Tests on the Characters fixture put
 * their files in place first, call start() to load them, then use dress() and draw() on entry 0.
 * TearDown empties the store before it counts heap blocks and device references, so a leak fails
 * the test that caused it. The tests outside the fixture build records by hand and pass them to
 * single functions, some of them the client's own.
 */
#include "client/engine/assets/asset_files.h"
#include "client/engine/characters/model_entries.h"
#include "client/engine/characters/model_files.h"
#include "client/engine/characters/model_loaders.h"
#include "client/engine/characters/model_rows.h"
#include "client/engine/models/model_transform.h"
#include "client/engine/models/skinned_meshes.h"
#include "client/host/game_folder.h"
#include "client/host/heap.h"
#include "client/platform/d3d/d3dx_math.h"
#include "sample_game/characters/model_writer.h"
#include "support/assets.h"
#include "support/client.h"
#include "support/graphics.h"

#include <cstdlib>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include <gmock/gmock.h>

namespace vantorel {
namespace {

using testing::HasSubstr;

constexpr RECT wholeFrame{0, 0, 1024, 768};

class Characters : public testing::Test {
protected:
    /// Every test ends with the game heap, the device and the game folder as it found them.
    void TearDown() override {
        // The models must go first, since they hold heap blocks and device references that the
        // checks below count.
        test::restartCharacterModels();
        for (const auto& [path, bytes] : filesBefore)
            test::putGameFile(path, bytes);
        EXPECT_EQ(gameHeapUse().blocks, blocksBefore);
        // Release returns the count that is left, so the pair reads it without changing it. A
        // count of 1 is the fixture's own reference.
        device->AddRef();
        EXPECT_EQ(device->Release(), 1u);
    }

    // Begins by restarting the store, so a test may call it repeatedly, for example after each
    // change to a file.
    void start(MeshMode mode = MeshMode::shader) {
        test::restartCharacterModels();
        startAssetCipher();
        // The flag of startRenderer tells just the shader from the matrix palette, so the software
        // mode sets the device and mode itself and loads the list directly.
        if (mode != MeshMode::software) {
            startRenderer(models, device, mode == MeshMode::shader);
            return;
        }
        models.device = device.get();
        models.meshMode = mode;
        loadCharacterList(models, test::sampleModelFiles[0]);
    }

    /// Answers the message boxes that the start showed.
    std::string startAndListen() {
        testing::internal::CaptureStderr();
        start();
        return testing::internal::GetCapturedStderr();
    }

    // Entry 0 is released before it is made again, which ends the life of a Model reference from
    // an earlier call. Items go on in the order given, and that order matters when two want the
    // same slot.
    Model& dress(int32_t character, std::initializer_list<int32_t> items) {
        releaseEntry(models, 0);
        makeEntry(models, 0, character);
        for (int32_t item : items)
            setCarPart(models, 0, item);
        return *models.entries[0];
    }

    /// Entry 0 as the waiting room shows it, `seconds` further into its animation; a `name` keeps the
    /// picture in VANTOREL_TEST_PICTURES for a look.
    DecodedImage draw(float seconds = 0, const std::string& name = {}) {
        // Camera, light and entry matrix are set afresh for each frame, so two frames differ just
        // by the model and its pose.
        device->SetRenderState(D3DRS_LIGHTING, false);
        device->SetTransform(D3DTS_VIEW, lookAtLH({0, 48, -80}, {0, 13, 0}, {0, 1, 0}));
        device->SetTransform(D3DTS_PROJECTION, perspectiveFovLH(1.0f, 4.0f / 3, 1, 1000));
        device->Clear(D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, 0xff000000);
        setMatrix(models, 0, rotationY(0.5f));
        // The time step has to be in place before the two entry calls that move and draw the
        // model.
        models.frameSeconds = seconds;
        entryApply2d8(models, 0);
        entryVirtual8(models, 0);
        DecodedImage frame = test::captureFrame(device);
        if (const char* folder = std::getenv("VANTOREL_TEST_PICTURES"); folder && !name.empty())
            writePng(std::string(folder) + "/" + name + ".png", frame.width, frame.height,
                     frame.pixels.data());
        return frame;
    }

    // Lists the ids in slot order, not in the order they were put on, and passes over empty slots.
    std::vector<int32_t> wornIds() const {
        std::vector<int32_t> ids;
        for (const NpcModel* item : models.entries[0]->worn)
            if (item)
                ids.push_back(item->itemId);
        return ids;
    }

    static void useShortList() { test::putModelList({"Pip.chr"}, {"Item/1001.itm"}, {"Item/4001.kst"}); }
    size_t modelsLoaded() const { return models.loadedCharacters.size() + models.wearables.size(); }

    ComPtr<IDirect3DDevice9> device = test::makeTestDevice();
    CharacterModels& models = *theCharacterModels;
    // Members are initialised in the order of declaration, so the count is taken after the device
    // is made and before a test loads a model.
    const size_t blocksBefore = gameHeapUse().blocks;
    // The model list is kept for every test because useShortList and others overwrite it. Files
    // taken away by removeForTheTest are added here.
    std::vector<std::pair<std::string, Bytes>> filesBefore{
        {test::sampleModelFiles[0], readGameFile(test::sampleModelFiles[0]).value()}};

    /// Takes a file of the sample game away until the end of the test.
    void removeForTheTest(const char* path) {
        filesBefore.emplace_back(path, readGameFile(path).value());
        test::removeGameFile(path);
    }
};

// Both frames must have the same size, because the loop runs over the first and indexes the
// second. Colours within a tolerance of 8 count as equal.
int differingPixels(const DecodedImage& a, const DecodedImage& b) {
    const std::vector<Rgba> first = test::rgbaPixels(a), second = test::rgbaPixels(b);
    int count = 0;
    for (size_t i = 0; i < first.size(); ++i)
        count += !test::nearColour(first[i], second[i], 8);
    return count;
}

TEST_F(Characters, EverySkinningModeDrawsADressedDriverThatMoves) {
    std::vector<DecodedImage> cheering;
    for (MeshMode mode : {MeshMode::software, MeshMode::matrixPalette, MeshMode::shader}) {
        start(mode);
        dress(0, {1005, 2002, 3001, 4001});
        const DecodedImage idle = draw(0, format("driver_idle_%d", int(mode)));
        EXPECT_GT(test::countDrawn(idle, wholeFrame), 60000);

        setModelAnimation(models, 0, cheerAnimation);
        // One draw after the change of animation lets any allocation that belongs to the change
        // happen before the count is taken. The next frame must then allocate nothing.
        draw();
        const uint64_t allocations = gameHeapUse().allocations;
        cheering.push_back(draw(0.25f, format("driver_cheering_%d", int(mode))));
        EXPECT_GT(differingPixels(idle, cheering.back()), 10000);
        EXPECT_EQ(gameHeapUse().allocations, allocations);
    }
    // The front frame is the software one and the back frame the shader's; the modes run in that
    // order above.
    EXPECT_LT(differingPixels(cheering.front(), cheering.back()), 200)
        << "the processor and the shader agree";
}

TEST_F(Characters, ATintLeavesOnlyRed) {
    start();
    dress(1, {});
    setEntryFlag(models, 0, true);
    const DecodedImage frame = draw();
    // A black background has no green or blue either, so this count proves that there is a model
    // to judge.
    EXPECT_GT(test::countDrawn(frame, wholeFrame), 50000);
    EXPECT_TRUE(std::ranges::all_of(test::rgbaPixels(frame),
                                    [](Rgba pixel) { return pixel.g == 0 && pixel.b == 0; }));
}

TEST_F(Characters, ItemsGoIntoTheirSlots) {
    start();
    // Item ids can shift with the character: for character 3, 2001 becomes 2401, and for character
    // 2, 5003 becomes 5203. That 5003 also takes off 2001 and keeps 2002 from going on. Kart 1005
    // brings the extra 6001; changing to 1009 replaces it with 6002, and changing to 1002 removes
    // it. Unknown ids are ignored, which leaves the default kart 1001.
    const struct {
        int32_t character;
        std::initializer_list<int32_t> items;
        std::vector<int32_t> worn;
    } cases[] = {
        {-1, {-1, 9001, 1999}, {1001}},
        {3, {2001, 4002, 1002}, {1002, 2401, 4402}},
        {2, {2001, 5003, 2002}, {1001, 5203}},
        {0, {1005}, {1005, 6001}},
        {0, {1005, 1009, 4001, 4002}, {1009, 4002, 6002}},
        {0, {1005, 1002}, {1002}},
    };
    for (const auto& [character, items, worn] : cases) {
        dress(character, items);
        EXPECT_EQ(wornIds(), worn);
    }
    // The suit covers hair, torso and legs, so those body parts are taken out and just the face
    // stays.
    const Model& suited = dress(0, {5001});
    EXPECT_TRUE(suited.body[facePart] && !suited.body[hairPart] && !suited.body[torsoPart] &&
                !suited.body[legsPart]);
}

TEST_F(Characters, TheSecondExtraIsWornBesideTheFirst) {
    // The three extras share one mesh, skeleton and animation and differ by id, which is what the
    // checks below tell them apart by.
    for (int32_t id : {6003, 6004, 6005})
        test::putAssetFile(
            format("Media/Character/%d.kst", id),
            sample::animatedItemFile({id, "key", "key6001.msh", "key6001.nod", {"key6001.ani"}}));
    test::putModelList({"Pip.chr"}, {"Item/1011.itm", "Item/1012.itm"}, {"6003.kst", "6004.kst", "6005.kst"});
    start();
    // Kart 1011 brings 6004. Changing to 1012 drops it and puts on two extras, 6005 and then 6003.
    dress(0, {1011, 1012});
    EXPECT_THAT(wornIds(), testing::ElementsAre(1012, 6005, 6003));
    // The extra that the second one is put on beside is listed while it is still worn, and the first kart's
    // extra twice; the heap check of the end shows that each copy is freed once.
    std::vector<int32_t> discarded;
    for (const NpcModel* part : models.discardedParts)
        discarded.push_back(part->itemId);
    EXPECT_THAT(discarded, testing::ElementsAre(6004, 6004, 6005, 6003));
    chooseModelAnimation(models, 0, {.forward = true});
    EXPECT_GT(test::countDrawn(draw(0.1f), wholeFrame), 50000);
}

TEST_F(Characters, AnimatedItemsHangOnTheBoneThatTheirIdChooses) {
    // 3999 produces no wearable while 6000 produces two, so five files still give five entries.
    const std::vector<int32_t> ids{3999, 5000, 6000, 6001, 6010};
    std::vector<std::string> files;
    for (int32_t id : ids) {
        files.push_back(format("%d.kst", id));
        test::putAssetFile(
            format("Media/Character/%d.kst", id),
            sample::animatedItemFile({id, "key", "key6001.msh", "key6001.nod", {"key6001.ani"}}));
    }
    test::putModelList({"Pip.chr"}, {}, files);
    start();
    std::vector<std::pair<int32_t, std::string>> hung;
    for (const NpcModel* item : models.wearables)
        hung.emplace_back(item->itemId, item->boneName.c_str());
    // 6000 is listed twice, and its second bone is the one that it keeps.
    EXPECT_THAT(hung, testing::ElementsAre(std::pair(5000, "Bip01 Neck"), std::pair(6000, "Bone02"),
                                           std::pair(6000, "Bone02"), std::pair(6001, "Bone02"),
                                           std::pair(6010, "Bone01")));
    ASSERT_EQ(models.wearableRecords.size(), 5u);
    // Both entries of 6000 point to one record, so a release that walks this list must free it
    // once.
    EXPECT_EQ(models.wearableRecords[1], models.wearableRecords[2]);
}

TEST_F(Characters, AvatarsFollowTheRacersOutfits) {
    start();
    RacerRecord& racer = racerAt(0);
    racer.inUse = true;
    // The first id is the character and the rest are items, with -1 for an empty slot.
    racer.outfit = {{2, 1007, -1, -1, -1, 3002, -1, -1, -1}};
    updateAvatars(*theRacerSlots);
    EXPECT_EQ(models.entries[0]->shape.characterId, 2);
    EXPECT_THAT(wornIds(), testing::ElementsAre(1007, 3002));

    // The tint serves as a marker: it would be lost if the model were built again. A new serial
    // with the same ids does not change the look, so the model must stay.
    setEntryFlag(models, 0, true);
    racer.outfit.serials[kartSlot] = 77;
    updateAvatars(*theRacerSlots);
    EXPECT_TRUE(models.entries[0]->tintedRed) << "the same look keeps its model";
}

TEST_F(Characters, AttachmentsAreWhereTheLastDrawLeftThem) {
    start();
    dress(0, {});
    EXPECT_EQ(entryMatrix(models, 0, leftExhaustAttachment), Matrix::identity());
    draw();
    // The attachment's place within the model comes from the last draw, but the entry's matrix is
    // the present one. The point (6, 6, 27) moved by 100 along x gives (106, 6, 27).
    setMatrix(models, 0, translationMatrix(100, 0, 0));
    EXPECT_LT(distance(entryMatrix(models, 0, leftExhaustAttachment).position(), {106, 6, 27}), 0.01f);
    // One past the last attachment, which is answered like an entry that was not drawn.
    EXPECT_EQ(entryMatrix(models, 0, attachmentCount), Matrix::identity());
}

TEST_F(Characters, EmptyEntriesAndUnloadedCharactersArePassedOver) {
    useShortList();
    start();
    // -1 and modelEntryCount lie just outside the entries. Entry 1 exists, but the short list
    // loads one character, so character 2 cannot be made there.
    for (int32_t entry : {-1, 1, modelEntryCount}) {
        makeEntry(models, entry, 2);
        setCarPart(models, entry, 1001);
        setModelAnimation(models, entry, cheerAnimation);
        entryApply2d8(models, entry);
        entryVirtual8(models, entry);
        EXPECT_EQ(entryMatrix(models, entry, 0), Matrix::identity());
    }
    EXPECT_FALSE(models.entries[1]);
}

TEST_F(Characters, WithoutTheSkinEffectTheShaderSkinnedOnesDrawNothing) {
    useShortList();
    removeForTheTest("Skin.fx");
    // The effect has to be gone before the start, which is when it is loaded. The start keeps the
    // shader mode instead of changing to another one.
    start();
    EXPECT_THAT(test::logText(), HasSubstr("D3DXCreateEffectFromFile(skin.fx) failed: 0x8876086c"));
    EXPECT_EQ(models.meshMode, MeshMode::shader);
    dress(0, {});
    EXPECT_EQ(test::countDrawn(draw(), wholeFrame), 0);
}

TEST_F(Characters, WithoutTheirTextureTheyAreStillDrawn) {
    useShortList();
    removeForTheTest("Media/Character/Texture/palette.png");
    EXPECT_THAT(startAndListen(), HasSubstr("[텍스쳐 에러] palette.png"));
    dress(0, {4001});
    EXPECT_GT(test::countDrawn(draw(), wholeFrame), 50000);
}

TEST_F(Characters, TheUnloadPassLeavesAFreshStoreReadyAndTheDeviceUnreleased) {
    models.device = device.get();
    // Raises and lowers the count to learn it, with the store already pointing at the device. The
    // same count after the release shows that the store drops its pointer without giving up a
    // reference.
    device->AddRef();
    const uint32_t references = device->Release();
    releaseModels(models);
    EXPECT_EQ(models.device.get(), nullptr);
    device->AddRef();
    EXPECT_EQ(device->Release(), references);
    EXPECT_TRUE(models.skeletons.empty() && models.meshes.empty() && models.wearableRecords.empty());

    useShortList();
    start();
    // One character, one kart and one animated item: the whole of the short list.
    EXPECT_EQ(modelsLoaded(), 3u);
}

TEST_F(Characters, ListsAreReadPastEmptyAndOverlongSections) {
    test::putModelList({}, {"Item/1002.itm", "Item/2001.itm"}, {});
    start();
    EXPECT_THAT(test::logText(), HasSubstr("characters: 2 item models: 1002 2001\n"));

    // Six copies of the character and thirty of the animated item, more than the store takes.
    // Loading stops at the limits and goes on with the next section, so the one kart between them
    // is still found.
    test::putModelList({6, "Pip.chr"}, {"Item/1001.itm"}, {30, "Item/4001.kst"});
    start();
    EXPECT_EQ(modelsLoaded(), size_t{maxCharacters + 1 + maxAnimatedItems});
}

TEST_F(Characters, AListWhoseFirstTagDoesNotMatchReadsTheNextSixtyBytesIn) {
    // A section is a 30-byte tag, a 4-byte count and then its names. After the tag that does not
    // match, the reader skips another 30 bytes, so the next tag is read at 60, its count at 90 and
    // the first name at 94.
    Bytes list(124, 0);
    const auto put = [&](size_t at, std::string_view text) { std::ranges::copy(text, list.begin() + at); };
    put(0, "Nope");
    put(30, "ItemList");  // Where a reader that counted from the tag's start would look.
    put(60, "ItemList");
    // The low byte of a little-endian count; the other three are already zero.
    list[90] = 1;
    put(94, "Item/1002.itm");
    test::putAssetFile("Media/Character/ModelFileList.lsf", list);
    start();
    EXPECT_THAT(test::logText(), HasSubstr("characters: 1 item models: 1002\n"));
}

TEST_F(Characters, AMissingOrCutFileLeavesOutOnlyWhatNeedsIt) {
    // A description cut short keeps the name read last in its buffer, and so looks for files that are not
    // there; an animation that does not load leaves its slot empty and the character stays.
    const struct {
        const char* caption;
        size_t leftWhenMissing, leftWhenCut;
    } outcomes[] = {{"LoadChrListFileError", 0, 0},
                    {"TOOL_TotalModelError", 2, 2},
                    {"NodeError", 1, 1},
                    {"MeshSetNameError", 2, 2},
                    {"TOOL_AniDataSetTBinalLoadError", 3, 3},
                    {"TOOL_Make_Up_ItemError", 2, 2},
                    {"TOOL_Make_up_AniItemError", 2, 2}};
    useShortList();
    for (size_t i = 0; i < std::size(outcomes); ++i) {
        const char* path = test::sampleModelFiles[i];
        SCOPED_TRACE(path);
        const Bytes whole = *readAssetFile(path);
        test::removeGameFile(path);
        EXPECT_THAT(startAndListen(), HasSubstr(format("[%s] ", outcomes[i].caption)));
        EXPECT_EQ(modelsLoaded(), outcomes[i].leftWhenMissing);

        test::putAssetFile(path, Bytes(whole.begin(), whole.begin() + whole.size() / 4));
        start();
        EXPECT_EQ(modelsLoaded(), outcomes[i].leftWhenCut);
        // Each round must suffer from one bad file alone, so the whole file goes back before the
        // next. The checks above are EXPECTs, which do not leave the loop early.
        test::putAssetFile(path, whole);
    }
}

/// A count of the first mesh of the character's meshes file, which starts at `mesh`.
int32_t fileCount(size_t mesh, size_t field) {
    const Bytes file = *readAssetFile(test::sampleModelFiles[3]);
    int32_t count = 0;
    std::memcpy(&count, &file[mesh + field], sizeof count);
    return count;
}
int32_t fileVertexCount(size_t mesh) {
    return fileCount(mesh, 84);
}
/// The skinned copies that a model holds do not keep it.
int32_t fileBoneCount(size_t mesh) {
    return fileCount(mesh, 92);
}

TEST_F(Characters, AMeshKeepsTheVerticesAndFacesOfItsFile) {
    useShortList();
    start();
    const CMesh& ears = *findMeshByName(models, "Pip 0");
    constexpr size_t mesh = 38;
    const Bytes file = *readAssetFile(test::sampleModelFiles[3]);
    // After the 96 bytes of a mesh's header come two matrices for each bone, then the weight
    // records, the vertices and the faces. With two bones the weight records would start at 38 +
    // 96 + 2 * 64 * 2 = 390. The bone count has to come from the file.
    const size_t vertices =
        mesh + 96 + 2 * sizeof(Matrix) * fileBoneCount(mesh) + sizeof(WeightRecord) * ears.weightCount;
    const size_t faces = vertices + sizeof(SourceVertex) * fileVertexCount(mesh);
    // Stops the test on a mismatch, since the comparison below would otherwise run past one of the
    // two arrays.
    ASSERT_EQ(ears.vertexCount, fileVertexCount(mesh));
    EXPECT_EQ(std::memcmp(&file[vertices], ears.vertices.get(), sizeof(SourceVertex) * ears.vertexCount), 0);
    EXPECT_EQ(std::memcmp(&file[faces], ears.faces.get(), sizeof(SourceFace) * ears.faceCount), 0);
}

TEST_F(Characters, UnsoundNumbersAreRefused) {
    useShortList();
    start();
    const CMesh& ears = *findMeshByName(models, "Pip 0");
    constexpr size_t mesh = 38;
    const size_t weights = mesh + 96 + 2 * sizeof(Matrix) * fileBoneCount(mesh);
    const size_t vertices = weights + sizeof(WeightRecord) * ears.weightCount;
    const size_t faces = vertices + sizeof(SourceVertex) * fileVertexCount(mesh);
    // The values are indices into sampleModelFiles, where 0 is the model list.
    enum File { character = 1, nodes, meshes, animation };
    // A refused animation leaves only its slot empty.
    const struct {
        File file;
        size_t offset;
        int32_t value;
        bool characterStays = false;
    } damages[] = {
        {character, 388, -1},
        {nodes, 132, -1},
        {nodes, 400, 17},
        {meshes, 0, 0},
        {meshes, mesh + 84, -1},
        {meshes, mesh + 92, 1 << 25},
        {meshes, weights, 5},
        {meshes, weights + 20, 17},
        {meshes, vertices, 17},
        {meshes, faces, 70000},
        {animation, 30, 17, true},
        {animation, 42, 0, true},
        {animation, 46, 1 << 30, true},
    };
    for (const auto& [file, offset, value, characterStays] : damages) {
        const char* path = test::sampleModelFiles[file];
        const Bytes whole = *readAssetFile(path);
        Bytes damaged = whole;
        std::memcpy(&damaged[offset], &value, sizeof value);
        test::putAssetFile(path, damaged);
        // The log keeps growing over the rounds, so just the text added after this point belongs
        // to this damage.
        const size_t logged = test::logText().size();
        start();
        EXPECT_EQ(models.loadedCharacters.empty(), !characterStays) << path << " at " << offset;
        EXPECT_THAT(test::logText().substr(logged), HasSubstr(" is not used: "));
        if (characterStays) {
            EXPECT_EQ(models.characters[0].animation->slots[idleAnimation], nullptr);
        }
        test::putAssetFile(path, whole);
    }
}

TEST_F(Characters, APartOutsideTheBodyIsLoadedAndPlacedNowhere) {
    useShortList();
    const char* path = test::sampleModelFiles[3];
    const Bytes whole = *readAssetFile(path);
    Bytes damaged = whole;
    constexpr size_t partIndex = 38 + 68;
    // One past the last body part, so no place in the body matches it.
    const int32_t outside = bodyPartCount;
    std::memcpy(&damaged[partIndex], &outside, sizeof outside);
    test::putAssetFile(path, damaged);
    start();
    // The models are in memory by now, so the file can go back before an ASSERT has the chance to
    // end the test.
    test::putAssetFile(path, whole);
    ASSERT_EQ(models.loadedCharacters.size(), 1u);
    const Model& character = dress(0, {});
    // The part stays in the character's list of parts although the body has no place for it.
    const CMesh* part = character.shape.parts()[0];
    EXPECT_EQ(part->partIndex, outside);
    EXPECT_TRUE(std::ranges::none_of(character.body, [&](const CMesh* placed) { return placed == part; }));
}

/// The character's track read from idle.ani, found by the name that the file gives it.
const KeyFrameTrack& idleTrack(const CharacterModels& models) {
    const Bytes file = *readAssetFile(test::sampleModelFiles[4]);
    // The file begins with the name as a zero-terminated string, so the constructor stops at its
    // end.
    const std::string name(reinterpret_cast<const char*>(file.data()));
    int32_t count = 0;
    // The store holds the tracks as a bare array without a length, so the count is taken from the
    // character's file.
    std::memcpy(&count, &readAssetFile(test::sampleModelFiles[1])->at(388), sizeof count);
    for (const KeyFrameTrack& track : std::span(models.characterTracks[0].get(), size_t(count)))
        if (track.name.c_str() == name)
            return track;
    ADD_FAILURE() << "no track " << name;
    // The failure is already recorded; returning the first track just keeps the reference valid.
    return models.characterTracks[0][0];
}

TEST_F(Characters, AKeyIsTheDecompositionOfItsMatrixWhateverTheFileHoldsAfterIt) {
    useShortList();
    start();
    // A copy and not a reference, because the second start frees this track.
    const BoneKey kept = idleTrack(models).frames[0][0];
    EXPECT_EQ(models.loadedBones.get(), models.animatedItems[0].skeleton->bones.get())
        << "the store keeps the bone records of the skeleton loaded last";

    const char* path = test::sampleModelFiles[4];
    const Bytes whole = *readAssetFile(path);
    Bytes damaged = whole;
    // The first key's matrix starts at byte 50. The 40 bytes behind it are overwritten, and the
    // key must still come out byte for byte the same, so it is worked out from the matrix alone.
    constexpr size_t afterMatrix = 50 + sizeof(Matrix);
    std::fill(damaged.begin() + afterMatrix, damaged.begin() + afterMatrix + 40, uint8_t{0x7f});
    test::putAssetFile(path, damaged);
    start();
    test::putAssetFile(path, whole);
    const BoneKey& key = idleTrack(models).frames[0][0];
    EXPECT_EQ(std::memcmp(&key, &kept, sizeof key), 0);
}

TEST_F(Characters, ACharacterMayHaveMoreAnimationsThanSlots) {
    useShortList();
    const char* path = test::sampleModelFiles[1];
    const Bytes whole = *readAssetFile(path);
    int32_t count = 0;
    std::memcpy(&count, &whole[388], sizeof count);
    Bytes more = whole;
    // Repeats the last name until there is one more than the slots. With 3 names and 10 slots, for
    // example, the loop would add 8 and make 11. The source is `whole`, as a vector must not be
    // given a range of itself to insert.
    for (int32_t extra = count; extra <= animationSlotCount; ++extra)
        more.insert(more.end(), whole.end() - longNameSize, whole.end());
    const int32_t moreCount = animationSlotCount + 1;
    std::memcpy(&more[388], &moreCount, sizeof moreCount);
    test::putAssetFile(path, more);
    start();
    test::putAssetFile(path, whole);
    ASSERT_EQ(models.loadedCharacters.size(), 1u);
    dress(0, {1001});
    EXPECT_GT(test::countDrawn(draw(0.5f), wholeFrame), 20000);

    // A track whose slot a later one took is reached by no release: its keys stay until the game ends.
    const AnimationState& state = *models.characters[0].animation;
    for (KeyFrameTrack& track : std::span(models.characterTracks[0].get(), size_t(moreCount)))
        if (std::ranges::none_of(state.slots, [&](const KeyFrameTrack* slot) { return slot == &track; }))
            freeKeys(track);
}

/// One vertex that two bones pull on.
class TwoBoneMesh : public Characters {
protected:
    template <class Kind>
    typename Kind::Vertex vertexOf(Kind& mesh) {
        // The vertex is copied out before the buffer is unlocked and released. The release matters
        // because a live buffer holds a reference to the device, which TearDown counts.
        const auto vertex = mesh.vertexBuffer->template lock<typename Kind::Vertex>()[0];
        mesh.vertexBuffer->Unlock();
        safeRelease(mesh.vertexBuffer);
        return vertex;
    }

    SourceVertex source{0, {1, 0, 0}, {0, 1, 0}};
    // Two weights are in use: 0.75 for bone 2 and 0.25 for bone 0. The 9s, 77 and -4 lie beyond
    // the count and show up in a result if they are wrongly used.
    WeightRecord record{2, {0.75f, 0.25f, 9, 9}, {2, 0, 77, -4}};
    Matrix offsets[3]{Matrix::identity(), {}, Matrix::identity()};
    Matrix additives[3]{{}, {}, {{{}, {}, {}, {0, 0, 5, 0}}}};
    const Matrix bones[3]{translationMatrix(0, 8, 0), {}, translationMatrix(4, 0, 0)};
    // Points at the members above, so the mesh owns nothing, and a change made through it can be
    // seen in `record`.
    CMesh loaded{.vertexCount = 1,
                 .weightCount = 1,
                 .vertices = &source,
                 .weights = &record,
                 .offsetMatrices = offsets,
                 .additiveMatrices = additives,
                 .device = device.get()};
};

TEST_F(TwoBoneMesh, IsBlendedInEachLayout) {
    using testing::ElementsAre;
    MatSkinnedMesh fixed;
    const auto packed = vertexOf(constructMatSkinnedMesh(fixed, loaded));
    EXPECT_THAT(packed.weights, ElementsAre(0.25f, 9, 9)) << "the fixed layout takes the record's weights";
    // The palette numbers bones as it meets them: bone 2 gets slot 0 and bone 0 slot 1. The slots
    // are stored in reverse, so 0.25 stands beside slot 1, and the 0.75 of bone 2 is not stored.
    EXPECT_THAT(packed.slots, ElementsAre(1, 0, 0, 0));

    // Must be checked before the shader's copy is made, since that one changes the record that
    // both share.
    EXPECT_THAT(record.weights, ElementsAre(0.75f, 0.25f, 9, 9)) << "the fixed layout leaves the record";
    SkinnedMesh shaded;
    shaded.boneCount = 7;
    shaded.skeleton = Ptr32<Skeleton>::fromValue(0x1000);
    const auto wide = vertexOf(constructSkinnedMesh(shaded, loaded));
    EXPECT_EQ(shaded.boneCount + shaded.skeleton.value(), 7u + 0x1000) << "fields that the copy leaves stay";
    // Weights and slots are filled from the back: the last pair is 0.75 with slot 0, the one
    // before it 0.25 with slot 1.
    EXPECT_THAT(wide.weights, ElementsAre(0, 0, 0.25f, 0.75f));
    EXPECT_THAT(record.weights, ElementsAre(0.75f, 0.25f, 0, 0)) << "the shader's clears the unused weights";
    EXPECT_THAT(wide.slots, ElementsAre(0, 0, 1, 0));
    // Palette entry 0 is bone 2, which moves by 4 along x. Parts 1000 to 2000, both ends included,
    // also add the bone's additive matrix and its 5 along z; 999 and 2001 sit just outside.
    for (const auto& [part, z] : {std::pair{999, 0}, {1000, 5}, {2000, 5}, {2001, 0}}) {
        shaded.partIndex = part;
        bonePalette(shaded, bones);
        EXPECT_EQ(shaded.paletteMatrices[0].position(), (Vec3{4, 0, float(z)}))
            << "only karts add, part " << part;
    }

    CSWSkinnedMesh soft;
    skin(constructCSWSkinnedMesh(soft, loaded), bones);
    // The vertex starts at (1, 0, 0). Bone 2 takes it to (5, 0, 0) and bone 0 to (1, 8, 0), so
    // 0.75 of the first and 0.25 of the second make (4, 2, 0).
    EXPECT_EQ(vertexOf(soft).position, (Vec3{4, 2, 0}));
    mesh_slot::release(soft);
}

TEST(ModelParts, EachTakesTheSkinningThatItsOwnClassAsksFor) {
    test::prepareClientOnce();
    constexpr ClientFunction<0x5a7140, void(Model&, Ptr32<ID3DXEffect>, Ptr32<IDirect3DVertexDeclaration9>)>
        eachVirtual20;
    // The client's function tells the classes apart by their tables, so each mesh must carry the
    // table of its own class before the call.
    const auto make = []<class Kind>(Kind* mesh) {
        mesh->table = Kind::classTable;
        return mesh;
    };
    MatSkinnedMesh& fixed = *make(gameNew<MatSkinnedMesh>());
    SkinnedMesh& shaded = *make(gameNew<SkinnedMesh>());
    CSWSkinnedMesh& soft = *make(gameNew<CSWSkinnedMesh>());
    // Kept for a comparison of all bytes, which catches a write to any field of the software mesh.
    const CSWSkinnedMesh softBefore = soft;

    Model& model = *gameNew<Model>();
    AnimationState& animation = *gameNew<AnimationState>();
    Skeleton& skeleton = *gameNew<Skeleton>();
    auto* const parts = gameNewArray<Ptr32<CMesh>>(3);
    parts[0] = &fixed;
    parts[1] = &shaded;
    parts[2] = &soft;
    model.shape.partArray = parts;
    model.shape.partCount = 3;
    animation.skeleton = &skeleton;
    model.animation = &animation;
    // Any two addresses in the arena stand for the effect and its declaration.
    auto* const effect = reinterpret_cast<ID3DXEffect*>(&animation.slots[0]);
    auto* const declaration = reinterpret_cast<IDirect3DVertexDeclaration9*>(&animation.slots[1]);

    eachVirtual20(model, effect, declaration);
    EXPECT_EQ(shaded.effect.get(), effect);
    EXPECT_EQ(shaded.declaration.get(), declaration);
    EXPECT_EQ(shaded.skeleton.get(), &skeleton);
    EXPECT_EQ(fixed.skeleton.get(), &skeleton);
    EXPECT_EQ(std::memcmp(&soft, &softBefore, sizeof soft), 0) << "the software skin takes nothing";

    // The model's links are cut first, and then each block is freed once by hand. A void pointer
    // has no type, so no destructor runs on the records.
    model.shape.partArray = nullptr;
    model.animation = nullptr;
    gameDeleteArray(parts);
    for (void* record :
         {static_cast<void*>(&skeleton), static_cast<void*>(&animation), static_cast<void*>(&model),
          static_cast<void*>(&fixed), static_cast<void*>(&shaded), static_cast<void*>(&soft)})
        operatorDelete(record);
}

TEST(MeshRecords, TheClientsResetsLeaveTheNameAndBounds) {
    test::prepareClientOnce();
    constexpr ClientFunction<0x5a2e20, CMesh*(CMesh*)> constructMesh;
    constexpr ClientFunction<0x5a3520, MeshSet*(MeshSet*)> resetSet;

    CMesh& mesh = *gameNew<CMesh>();
    // The fields are given values that differ from the expected ones, so a field that the reset
    // leaves alone shows.
    mesh.table = VirtualTable{0};
    mesh.name = "Body";
    mesh.bounds.max = {1, 2, 3};
    mesh.mode = 2;
    mesh.value = mesh.vertexCount = mesh.faceCount = 9;
    mesh.twoSided = 1;
    mesh.vertices = gameNewArray<SourceVertex>(1);
    // The reset sets the pointer to null without freeing the array, so the test keeps the address
    // to free it at the end.
    SourceVertex* const vertices = mesh.vertices;
    EXPECT_EQ(constructMesh(&mesh), &mesh);
    EXPECT_EQ(mesh.table, meshTable);
    EXPECT_EQ(mesh.value, -1);
    EXPECT_EQ(mesh.vertexCount + mesh.faceCount + mesh.twoSided, 0);
    EXPECT_EQ(mesh.vertices.get(), nullptr);
    EXPECT_EQ(mesh.name, "Body");
    EXPECT_EQ(mesh.bounds.max, (Vec3{1, 2, 3}));
    EXPECT_EQ(mesh.mode, 2);

    constexpr ClientFunction<0x5a2fc0, CMesh*(CMesh*, const CMesh*)> copyMesh;
    // Set after the reset so that source and copy differ in both fields; the copy must keep its
    // own values.
    mesh.boneCount = 7;
    mesh.skeleton = Ptr32<Skeleton>::fromValue(0x1000);
    CMesh& copy = *gameNew<CMesh>();
    copy.boneCount = 3;
    EXPECT_EQ(copyMesh(&copy, &mesh), &copy);
    EXPECT_EQ(copy.name, "Body");
    EXPECT_EQ(copy.mode, 2);
    EXPECT_EQ(copy.bounds.max, (Vec3{1, 2, 3}));
    EXPECT_EQ(copy.boneCount, 3) << "the bone count and the skeleton stay the copy's own";
    EXPECT_EQ(copy.skeleton.get(), nullptr);
    gameDelete(&copy);

    MeshSet& set = *gameNew<MeshSet>();
    set.name = "Kart";
    set.value = set.meshCount = 4;
    set.meshes = gameNewArray<Ptr32<CMesh>>(1);
    // Kept for the same reason as the vertices above: the reset forgets the array but does not
    // free it.
    Ptr32<CMesh>* const meshes = set.meshes;
    EXPECT_EQ(resetSet(&set), &set);
    EXPECT_EQ(set.value, -1);
    EXPECT_EQ(set.meshCount, -1);
    EXPECT_EQ(set.meshes.get(), nullptr);
    EXPECT_EQ(set.name, "Kart");

    gameDeleteArray(meshes);
    gameDeleteArray(vertices);
    gameDelete(&set);
    gameDelete(&mesh);
}

TEST(MeshRows, AreOneTableInItsOrderAndTheSameOnEveryCall) {
    Rows rows;
    addEngineMesh(rows);
    const size_t once = rows.size();
    addEngineMesh(rows);
    // The comparison below indexes both halves, so a wrong size has to stop the test here.
    ASSERT_EQ(rows.size(), 2 * once);
    std::vector<std::string_view> names;
    for (size_t i = 0; i < once; ++i) {
        EXPECT_EQ(rows[i].address, rows[once + i].address);
        EXPECT_STREQ(rows[i].name, rows[once + i].name);
        names.emplace_back(rows[i].name);
    }
    // Checked before the fixed indices below, the last of which is the table's final row.
    ASSERT_EQ(once, 193u);
    EXPECT_EQ(std::tuple(rows[0].address, names[0]), std::tuple(0x417070u, "cstring_resize_417070"));
    EXPECT_EQ(std::tuple(rows[18].address, names[18]), std::tuple(0x5c8c90u, "adjusted_query_interface"));
    EXPECT_EQ(std::tuple(rows[185].address, names[185]), std::tuple(0x59c900u, "session_connect_59c900"));
    EXPECT_EQ(std::tuple(rows[192].address, names[192]), std::tuple(0x472c20u, "string_copy_472c20"));
    // Names may repeat, so a row cannot be looked up by its name alone.
    EXPECT_EQ(std::ranges::count(names, "forward_through"), 4);

    // The rows of the table are registered by it alone.
    Rows others;
    addEngineAnimation(others);
    addEngineAssets(others);
    for (const Row& row : others)
        EXPECT_FALSE(inMeshTable(static_cast<Address>(row.address))) << row.name;
}

TEST(PartBounds, ACharacterIsMeasuredByItsBodyAndAnItemByEveryPart) {
    test::prepareClientOnce();
    constexpr int partCount = 5;
    CMesh* const parts = gameNewArray<CMesh>(partCount);
    Ptr32<CMesh>* const list = gameNewArray<Ptr32<CMesh>>(partCount);
    for (int i = 0; i < partCount; ++i) {
        // Part i reaches from -i to 0 along y and from 0 to 2i along z, so the outermost part that
        // was measured can be read from the result.
        parts[i].bounds = {{-1, float(-i), 0}, {1, 0, float(2 * i)}, {}};
        list[i] = &parts[i];
    }
    const auto measure = [&](auto& model) {
        model.shape.partArray = list;
        model.shape.partCount = partCount;
        partBounds(model);
        // The list is shared by both models and freed at the end, so no model may still point to
        // it when it is deleted.
        model.shape.partArray = nullptr;
        return std::pair(model.bounds.max, model.bounds.centre);
    };
    Model& character = *gameNew<Model>();
    // Four of the five parts count here: part 3 reaches z = 6 and y = -3, which puts the centre at
    // (0, -1.5, 3).
    EXPECT_EQ(measure(character), std::pair(Vec3{1, 0, 6}, Vec3{0, -1.5f, 3}));
    NpcModel& item = *gameNew<NpcModel>();
    // All five parts count: part 4 reaches z = 8 and y = -4, with the centre at (0, -2, 4).
    EXPECT_EQ(measure(item), std::pair(Vec3{1, 0, 8}, Vec3{0, -2, 4}));
    gameDelete(&item);
    gameDelete(&character);
    gameDeleteArray(list);
    gameDeleteArray(parts);
}

TEST(BonePalette, TakesManyWeightGroupsButOnlyFiftyBones) {
    std::vector<SourceVertex> vertices(1000);
    std::vector<WeightRecord> records(vertices.size());
    for (int32_t i = 0; i < std::ssize(vertices); ++i) {
        vertices[i].weightRecord = i;
        // One weight for each vertex, and bone indices that go round, so 1000 records name exactly
        // maxPaletteSize different bones.
        records[i] = {1, {1}, {i % maxPaletteSize}};
    }
    const CMesh mesh{
        .vertexCount = 1000, .weightCount = 1000, .vertices = vertices.data(), .weights = records.data()};
    BonePalette palette;
    EXPECT_TRUE(collectUnique(palette, mesh));
    EXPECT_EQ(palette.size, maxPaletteSize);
    // The bone that the last record named is still used by earlier ones, so this makes one bone
    // too many for the palette.
    records.back().bones[0] = maxPaletteSize;
    EXPECT_FALSE(collectUnique(palette, mesh));
}

}  // namespace
}  // namespace vantorel
