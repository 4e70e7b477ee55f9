/*
 * Writes small effect banks as scrambled text files, loads them into the shared particle state and
 * checks what was parsed, how it animates and what reaches the screen. A bank joins a skeleton, a
 * mesh and a property list under a name from the bank list. The files must be in place before
 * startParticlesAfresh reads them; add then makes an instance tied to racer 0, and drawParticles
 * advances and draws it. The fixture puts the shared state and the bank list back after each test.
 */
#include "client/engine/characters/character_models.h"
#include "client/engine/characters/model_entries.h"
#include "client/engine/effects/part_properties.h"
#include "client/engine/effects/property_map.h"
#include "client/engine/ui/scrambled_text.h"
#include "client/host/game_folder.h"
#include "client/host/heap.h"
#include "client/state/racers.h"
#include "support/assets.h"
#include "support/client.h"
#include "support/scene.h"

#include <gtest/gtest.h>

namespace vantorel {
namespace {

using namespace test;

// One matrix line: a leading 0, then the sixteen values row by row, with the translation in the
// last row.
std::string movedBy(int x) {
    return format("0 1 0 0 0 0 1 0 0 0 0 1 0 %d 0 0 1\n", x);
}

/// Two nodes; the second moves 10 along x in each of ten frames.
std::string skeletonText() {
    // A node line holds the name, the node's number and its parent's, with -1 for the root. Each
    // frame is a line that is skipped, followed by one matrix for each node.
    std::string text = "\n\nNodes 2\n\"Root node\" 0 -1\n\"Tip\" 1 0\nignored\nSkeleton 10\n";
    for (int frame = 0; frame < 10; ++frame)
        text += "time\n" + movedBy(0) + movedBy(10 * frame);
    return text;
}

// The part takes its name from the indented OBJECT line, so "Decoy" must not turn up as one. A
// vertex is its weight group, position, normal and texture coordinates; a face is its texture
// followed by three vertex numbers.
std::string meshText() {
    return "time 0\n" + movedBy(1) + movedBy(2) +
           "\n\nTextures 2\n\"a b.png\"\n\"c.png\"\n\n\nObjects 1\n\n" +
           "OBJECT \"Decoy\"\n\tOBJECT \"Flame\"\n\nGroups 1\n0 Weights 1\n\"Tip\" 1 1\n\n\nVertices 3\n"
           "0 3 0 0 0 0 1 0 0.25\n0 3 9 0 0 0 1 0 0\n0 9 0 0 0 0 1 1 0\n\n\nFaces 3\n0 0 1 2\n0 0 2 1\n1 0 1 "
           "2\n";
}

// Changes the first match alone. If the old text is absent, find returns npos and replace throws,
// so a mistyped pattern fails the test instead of passing with undamaged input.
std::string replaced(std::string text, std::string_view old, std::string_view with) {
    return text.replace(text.find(old), old.size(), with);
}

class Banks : public testing::Test {
protected:
    // Instances watch racer 0 and end once its shield is off, so the flag has to be set before
    // anything is added.
    void SetUp() override {
        startScene();
        owner.world = Matrix::identity();
        owner.shielded = true;
    }

    /// Every test ends with the banks unloaded and the sample game's bank list back in place.
    void TearDown() override {
        while (!particles.instances.empty())
            releaseFirstModel(particles);
        deleteArrays(particles);
        putGameFile(bankList, listBefore);
    }

    // The words after the quoted name in the bank list must be ignored. Instance 0 of bank 0
    // exists on return, which is why many tests go straight to instances.front().
    void load(const std::string& properties, const std::string& skeleton = skeletonText(),
              const std::string& mesh = meshText()) {
        putGameFile("Media/FXFile/FXFile.xxx", scrambleLines("Banks 1\n\"Test\" and more"));
        putGameFile("Media/FXFile/Test.lax", scrambleLines(skeleton));
        putGameFile("Media/FXFile/Test.lmx", scrambleLines(mesh));
        putGameFile("Media/FXFile/Test.xxx", scrambleLines(properties));
        startParticlesAfresh(particles);
        add(0);
    }

    void add(int32_t bank, int32_t key = 0) {
        addParticleSystem(particles, bank, owner.world, owner.shielded, key);
    }

    static constexpr const char* bankList = "Media/FXFile/FXFile.xxx";
    // Read while the fixture is constructed, before any test body can overwrite the list.
    const Bytes listBefore = readGameFile(bankList).value();
    Particles& particles = *theParticles;
    RacerRecord& owner = racerAt(0);
};

TEST_F(Banks, TheSampleBanksShowAroundAKart) {
    startParticlesAfresh(particles);
    test::restartCharacterModels();
    startRenderer(*theCharacterModels, theDevice.get(), true);
    makeEntry(*theCharacterModels, 0, 0);
    setMatrix(*theCharacterModels, 0, owner.world);
    // Makes sure the loop below reaches the shield bank as well.
    ASSERT_GT(particles.bankCount, shieldBank);

    for (int32_t bank = 0; bank < particles.bankCount; ++bank) {
        add(bank);
        // The first draw comes before the heap is counted, so whatever it sets up once is not
        // blamed on the later frame.
        drawParticles(particles);
        advanceClock(400);
        beginFrame({70, 55, -90}, {0, 20, 0}, 0xff3c5064);
        entryVirtual8(*theCharacterModels, 0);
        // The four bytes are the clear colour of beginFrame, so this counts the pixels the kart
        // covers. The particles are then drawn into the same frame, and the kart's share is taken
        // off the second count.
        const int kartAlone = countDrawn(snapshot("kart"), wholeFrame, {0x3c, 0x50, 0x64, 255});
        const size_t blocks = gameHeapUse().blocks;
        drawParticles(particles);
        EXPECT_EQ(gameHeapUse().blocks, blocks) << "a frame keeps nothing";
        EXPECT_GT(countDrawn(snapshot(format("bank_%d", bank)), wholeFrame, {0x3c, 0x50, 0x64, 255}),
                  kartAlone + 2000);
        releaseFirstModel(particles);
    }
}

TEST_F(Banks, InstancesLiveByKeyAndOwnerAndLeaveTheHeapAsItWas) {
    // Both rounds and the release of the arrays must come back to this count. The second round
    // starts over the arrays of the first, so a leak on restarting would show too.
    const size_t blocks = gameHeapUse().blocks;
    for (int round = 0; round < 2; ++round) {
        startParticlesAfresh(particles);
        owner.shielded = true;
        // The repeated {0, 0} adds nothing, and banks -1 and 99 do not exist, which leaves three
        // instances. Two banks may share key 5.
        for (auto [bank, key] : {std::pair{0, 0}, {0, 0}, {shieldBank, 5}, {1, 5}, {-1, 0}, {99, 0}})
            add(bank, key);
        drawParticles(particles);
        EXPECT_EQ(particles.instances.size(), 3u);
        // Dropping the shield ends all three at the next draw, not just the one from the shield
        // bank.
        owner.shielded = false;
        drawParticles(particles);
        EXPECT_TRUE(particles.instances.empty());
    }
    // TearDown calls this again, so it must cope with arrays that are already gone.
    deleteArrays(particles);
    EXPECT_EQ(gameHeapUse().blocks, blocks);
}

TEST_F(Banks, AMeshIsReadInRunsAndSkinnedBetweenFrames) {
    load("1\n0 Flame AnimationTime 1000");
    const LmxObject& flame = particles.meshes[0].objects[0];
    EXPECT_EQ(flame.name, "Flame");
    EXPECT_EQ(particles.meshes[0].textures[0].name, "a b.png");
    // The file says 0.25; v is turned over on reading, 1 - 0.25 = 0.75.
    EXPECT_EQ(flame.vertices[0].rest.uv.y, 0.75f);
    // Neighbouring faces with the same texture form one run. The textures are 0, 0, 1, so the
    // second run starts at face 2.
    ASSERT_EQ(flame.runCount, 2u);
    EXPECT_EQ(flame.runs[1].firstFace, 2u);
    EXPECT_EQ(*previousFaceTexture, 1);

    drawParticles(particles);
    advanceClock(250);
    drawParticles(particles);
    // 250 of 1000 ms over ten frames is position 2.5, and the tip is halfway between 20 and 30, at
    // 25.
    EXPECT_NEAR(flame.vertexData[0].position.x, 25 * 0.6f, 1e-3);
    EXPECT_NEAR(flame.vertexData[0].position.y, 13, 1e-3);
    advanceClock(800);
    drawParticles(particles);
    // 1050 ms is past the duration, so the animation has begun again at its first frame.
    EXPECT_EQ(particles.instances.front().frame, 0);
}

TEST_F(Banks, PropertiesHoldFromTheirKeyAndAlphaIsBlended) {
    // Flame gets two Alpha lines for key 4, of which the first counts. "Other" is no part of the
    // mesh and must not hide Flame, and TextureAni0 without a file name adds no frame.
    load("7\n0 Flame AnimationTime 1000\n5 Flame Hide 1\n4 Flame Alpha 55\n4 Flame Alpha 1\n8 Flame Alpha "
         "155\n0 Other Hide 1\n0 Flame TextureAni0");
    EffectInstance& instance = particles.instances.front();
    const struct {
        float position;
        int32_t alpha;
        // Without a key at 0 the alpha starts from 255. At 2.5 it is 255 - 200 * 2.5 / 4 = 130; at
        // 5.03 it is 55 + 100 * 1.03 / 4 = 80.75, cut to 80; after the last key it stays at 155.
        // Hide holds from key 5 on.
        bool hidden;
    } cases[] = {{0, 255, false}, {2.5f, 130, false}, {4, 55, false}, {5.03f, 80, true}, {9.5f, 155, true}};
    for (const auto& [position, alpha, hidden] : cases) {
        instance.frame = static_cast<int32_t>(position);
        readPartProperties(particles, instance, 0, position);
        EXPECT_EQ(propertyAlpha(particles, 0, position, instance), alpha) << position;
        EXPECT_EQ(instance.parts[0].hidden, hidden) << position;
    }
    EXPECT_TRUE(instance.parts[0].zWrite);
    EXPECT_EQ(instance.parts[0].frameCount, 0);
}

TEST_F(Banks, ATextureThatFailsEndsTheAnimationWithTheClientsOwnMessage) {
    putGameFile("Media/FXFile/Texture/one.png", readGameFile("Media/Effect/crash.png").value());
    // The second texture is absent, so the animation ends with one frame even though the third
    // file could be loaded.
    load("4\n0 Flame TextureAni0 one.png\n0 Flame TextureAni1 absent.png\n0 Flame TextureAni2 one.png\n"
         "3 Flame TextureAni3 one.png");
    EffectInstance& instance = particles.instances.front();
    testing::internal::CaptureStderr();
    readPartProperties(particles, instance, 0, 0);
    const std::string boxes = testing::internal::GetCapturedStderr();
    EXPECT_EQ(instance.parts[0].frameCount, 1);
    EXPECT_EQ(instance.parts[0].frames.size(), 1u);
    // The client's text is in the Korean code page, so the expected message is converted before
    // the bytes are compared.
    const std::string expected = "[" + toCodePage(CodePage::korean, u"파일로딩실패") + "] absent.png " +
                                 toCodePage(CodePage::korean, u"파일 로딩 실패");
    EXPECT_NE(boxes.find(expected), std::string::npos) << boxes;
}

TEST_F(Banks, AHiddenPartStillLeavesItsStatesInTheClientsRecord) {
    load("4\n0 Flame AnimationTime 1000\n0 Flame Hide 1\n0 Flame RenderType 1\n0 Flame ZWrite 0");
    drawParticles(particles);
    // The record sits at a fixed address in the client. RenderType and ZWrite come from the bank,
    // while zEnable is not mentioned there and keeps its default.
    const ParticleState& applied = *Global<ParticleState>{0x9ea1e0};
    EXPECT_EQ(applied.renderType, RenderType::Additive);
    EXPECT_FALSE(applied.zWrite);
    EXPECT_TRUE(applied.zEnable);
    EXPECT_TRUE(particles.instances.front().parts[0].hidden);
}

TEST_F(Banks, WithoutADurationTheFirstFrameStays) {
    load("0");
    advanceClock(500);
    drawParticles(particles);
    EXPECT_EQ(particles.instances.front().frame, 0);
    // With no AnimationTime there is no duration to divide by, and a position spoilt that way
    // would be infinite or not a number.
    EXPECT_TRUE(isFinite(particles.meshes[0].objects[0].vertexData[0].position));
}

TEST_F(Banks, ADamagedBankPlaysWithoutShowing) {
    const std::string skeleton = skeletonText();
    const std::string mesh = meshText();
    // Each pair breaks one thing: a huge or negative count, a node that is its own parent, a
    // missing heading, or a number one past the end, such as vertex 3 of three or texture 2 of
    // two.
    const std::pair<std::string, std::string> damaged[] = {
        {replaced(skeleton, "Nodes 2", "Nodes 2000000000"), mesh},
        {replaced(skeleton, "1 0\n", "1 1\n"), mesh},
        {replaced(skeleton, "Skeleton 10", "Skeleton -1"), mesh},
        {replaced(skeleton, "Skeleton", "Nothing"), mesh},
        {skeleton, replaced(mesh, "time 0", "time 1")},
        {skeleton, replaced(mesh, "\tOBJECT", "OBJECT")},
        {skeleton, replaced(mesh, "\"Tip\" 1", "\"Tip\" 2")},
        {skeleton, replaced(mesh, "0 3 9", "1 3 9")},
        {skeleton, replaced(mesh, "1 0 1 2", "2 0 1 2")},
        {skeleton, replaced(mesh, "1 0 1 2", "1 0 1 3")},
        {skeleton, replaced(mesh, "Faces 3", "Faces 4")},
    };
    for (const auto& [skeletonFile, meshFile] : damaged) {
        load("0", skeletonFile, meshFile);
        // The instance is still made; the damage shows only in that it draws no pixel.
        ASSERT_EQ(particles.instances.size(), 1u) << skeletonFile << meshFile;
        beginFrame({70, 55, -90}, {0, 20, 0}, 0xff3c5064);
        drawParticles(particles);
        EXPECT_EQ(countDrawn(snapshot("damaged_bank"), wholeFrame, {0x3c, 0x50, 0x64, 255}), 0)
            << skeletonFile << meshFile;
        releaseFirstModel(particles);
    }
    add(1);
    EXPECT_EQ(particles.instances.size(), 0u) << "no such bank";
    // "Test.l" matches both the skeleton and the mesh file, so neither may be named in the log.
    EXPECT_EQ(logText().find("Test.l"), std::string::npos)
        << "a damaged file only leaves its bank unplayable";

    // Cuts off the tip's matrix in the last frame. The nine complete frames are kept, unlike in
    // the cases above.
    load("0", skeleton.substr(0, skeleton.size() - movedBy(90).size()));
    EXPECT_EQ(particles.holders[0].animations->frameCount, 9);
}

TEST_F(Banks, MissingFilesAreReported) {
    putGameFile("Media/FXFile/FXFile.xxx", scrambleLines("Banks 1\n\"Absent\""));
    testing::internal::CaptureStderr();
    startParticlesAfresh(particles);
    const std::string boxes = testing::internal::GetCapturedStderr();
    for (const char* caption :
         {"LoadNodeData", "LoadAnimationDataError", "LoadMeshDataError", "CEFFECTCOM:LoadFileDataError"})
        EXPECT_NE(boxes.find(caption), std::string::npos) << caption;
    // The holder still has an animation to read, just one without frames.
    EXPECT_EQ(particles.holders[0].animations->frameCount, 0) << "no frames are read from a missing file";

    removeGameFile("Media/FXFile/FXFile.xxx");
    startParticlesAfresh(particles);
    EXPECT_EQ(particles.bankCount, 0);
}

/// The word before a client array new's elements.
uint32_t countWord(const void* items) {
    // The pointer must come from an array new that stores its count; for other memory the word in
    // front means nothing.
    return static_cast<const uint32_t*>(items)[-1];
}

TEST_F(Banks, TheListSizesTheBankArraysAndItsLastLineIsReadAgainPastItsEnd) {
    putGameFile(bankList, scrambleLines("Banks 0"));
    startParticlesAfresh(particles);
    EXPECT_EQ(particles.bankCount, 0);
    const void* arrays[] = {particles.holders.get(), particles.trees.get(), particles.meshes.get(),
                            particles.properties.get()};
    for (const void* array : arrays) {
        // Zero banks still get real arrays with a count of 0, not null pointers.
        ASSERT_NE(array, nullptr);
        EXPECT_EQ(countWord(array), 0u);
    }

    // Called for the Test files it writes; the bank list is replaced straight after and everything
    // is read again.
    load("0");
    putGameFile(bankList, scrambleLines("Banks 2\n\"Test\" and more"));
    startParticlesAfresh(particles);
    ASSERT_EQ(particles.bankCount, 2);
    for (int32_t bank = 0; bank < 2; ++bank) {
        // The list promises two banks but has one name, so the second bank reads that line again
        // and equals the first.
        EXPECT_EQ(particles.meshes[bank].objects.count, 1u) << bank;
        const AnimationHolder& holder = particles.holders[bank];
        EXPECT_EQ(holder.count, 1);
        ASSERT_NE(holder.animations.get(), nullptr);
        EXPECT_EQ(countWord(holder.animations.get()), 1u);
        EXPECT_EQ(holder.animations->frameCount, 10) << bank;
    }
    add(0);
    add(1);
    drawParticles(particles);
    ASSERT_EQ(particles.instances.size(), 2u);
    EXPECT_EQ(countWord(particles.instances.back().parts.get()), 1u);
}

TEST_F(Banks, ThePropertyMapIsEditedPrunedAndSavedInKeyOrder) {
    // A property name keeps 63 characters, so "cut" is lost when the line is read.
    const std::string longName(63, 'p');
    load("5\n9 Flame " + longName + "cut 1\n10 Flame Hide 1\n3 Flame Hide 1\n1 Gone Hide 1\n2 Gone Hide 1");
    StringMap& map = particles.properties[0];
    // Takes the place of what Flame had at key 3, the Hide entry. "Lonely" has no value and is
    // dropped.
    replaceEntries(map, "Flame", 3, "Alpha 0.5\r\nLonely\r\nZWrite 1");
    // Removes the two entries for "Gone", which names no object in the mesh.
    pruneEntries(map, particles.meshes[0]);
    stdStringValue path = "saved.xxx";
    saveStringMap(map, path);
    // Four entries remain. The keys are ordered as text, which puts 10 before 3 and 9.
    EXPECT_EQ(asText(*readGameFile("saved.xxx")),
              "4 \n10 Flame Hide 1 \n3 Flame Alpha 0.5 \n3 Flame ZWrite 1 \n9 Flame " + longName + " 1 \n");
}

TEST_F(Banks, TheClientsNodeTreeConstructorEmptiesTheTreeAndKeepsItsArray) {
    constexpr ClientFunction<0x5c6fc0, NodeTree*(NodeTree*)> constructTree;
    NodeTree& tree = *gameNew<NodeTree>();
    EffectNode* const nodes = gameNewArray<EffectNode>(2);
    // Both fields are filled beforehand so that it shows which of them the constructor overwrites.
    tree.count = 2;
    tree.nodes = nodes;
    EXPECT_EQ(constructTree(&tree), &tree);
    EXPECT_EQ(tree.count, 0u);
    EXPECT_EQ(tree.nodes.get(), nodes);
    gameDelete(&tree);
}

}  // namespace
}  // namespace vantorel
