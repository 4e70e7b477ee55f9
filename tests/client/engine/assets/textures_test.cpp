/*
 * Loads pictures and scenes from game files and checks both the results and what stays in the
 * caller's slot. Textures are read from enciphered and plain files into slots of game memory or
 * host pointers, which behave differently when a load fails. Scene tests build on the same
 * fixture: they load a small ASE scene, whole or with one damaged number or name, and compare the
 * count of game heap blocks afterwards. The last test cuts file names out of paths.
 */
#include "client/engine/assets/aes.h"
#include "client/engine/assets/ase_mesh.h"
#include "client/engine/assets/asset_files.h"
#include "client/engine/assets/file_names.h"
#include "client/engine/assets/textures.h"
#include "client/host/heap.h"
#include "client/platform/d3d/image.h"
#include "client/runtime/memory.h"
#include "client/state/app.h"
#include "client/state/trophies.h"
#include "sample_game/kit/canvas.h"
#include "support/ase_scene.h"
#include "support/assets.h"
#include "support/client.h"
#include "support/graphics.h"

#include <gmock/gmock.h>

#include <cstring>

namespace vantorel {
namespace {

using testing::ElementsAre;

Bytes picture(int side) {
    return sample::Canvas(side, side, sample::white).encode("picture.png");
}

class Textures : public testing::Test {
protected:
    // The texture goes before its slot, because the slot holds the handle needed to release it.
    // Some tests get here with the slot already empty.
    void TearDown() override {
        safeRelease(texture);
        gameDelete(&texture);
    }

    ComPtr<IDirect3DDevice9> device = test::makeTestDevice();
    /// A slot of game memory, as the client's records hold them.
    Ptr32<IDirect3DTexture9>& texture = *gameNew<Ptr32<IDirect3DTexture9>>();
};

TEST_F(Textures, LoadEncipheredOrPlain) {
    test::putAssetFile("secret.png", picture(8));
    test::putGameFile("plain.png", picture(16));
    test::putGameFile("junk.png", "not a picture at all");

    ASSERT_EQ(loadTextureFromFile(device, "secret.png", texture), S_OK);
    EXPECT_GE(texture.value(), layout::firstHandle) << "the slot holds the texture's 32-bit handle";
    EXPECT_EQ(texture->desc().Width, 8u);
    // The next load overwrites the slot, so the first texture has to be released while the slot
    // still refers to it.
    safeRelease(texture);
    ASSERT_EQ(loadTextureFromFile(device, "plain.png", texture), S_OK);
    EXPECT_EQ(loadTextureFromFile(device, "absent.png", texture), textureFileMissing);
    EXPECT_EQ(texture->desc().Width, 16u) << "a missing file leaves the slot alone";
    // Keeps the object reachable: the failed load below clears the slot without releasing what it
    // held, so the test must do that itself.
    IDirect3DTexture9* const loaded = texture;
    EXPECT_TRUE(FAILED(loadTextureFromFile(device, "junk.png", texture)));
    EXPECT_FALSE(texture) << "each attempt that makes nothing clears a slot of game memory";
    loaded->Release();
}

TEST_F(Textures, AHostSlotTakesTheObjectAsTheCallStoresItAndNoSlotIsPassedOnAsNone) {
    test::putGameFile("plain.png", picture(16));
    test::putGameFile("junk.png", "not a picture at all");
    IDirect3DTexture9* host = nullptr;
    ASSERT_EQ(loadTextureFromFile(device, "plain.png", host), S_OK);
    ASSERT_NE(host, nullptr);
    EXPECT_EQ(host->desc().Width, 16u);
    IDirect3DTexture9* const loaded = host;
    EXPECT_TRUE(FAILED(loadTextureFromFile(device, "junk.png", host)));
    EXPECT_EQ(host, loaded) << "a call that stores nothing leaves a host slot as it was";
    // Both pointers name the same object, so one release is enough.
    loaded->Release();

    // Without a slot there is nowhere to put the texture, so even a readable picture must end in
    // failure.
    EXPECT_TRUE(FAILED(loadTextureFromFile(device, "plain.png", nullptr)));
}

TEST_F(Textures, APictureThatDoesNotDecodeIsNoSuccess) {
    Bytes cut = picture(64);
    // A PNG starts with an 8-byte signature and a 25-byte header chunk, 33 bytes in all. Cutting
    // at 48 keeps the picture's size readable but not its pixels.
    cut.resize(48);
    test::putAssetFile("cut.png", cut);
    EXPECT_TRUE(FAILED(loadTextureFromFile(device, "cut.png", texture)));
}

/// Nothing marks a file as plain, and deciphering one can give what looks like a TGA header.
TEST_F(Textures, APlainPictureThatDeciphersLikeATgaIsStillReadAsItself) {
    Bytes plain = sample::Canvas(8, 8, sample::white).encode("picture.bmp");
    const uint32_t reserved = 2021260;  // Found by trying; readers skip these four bytes.
    std::memcpy(&plain[6], &reserved, sizeof reserved);
    // Deciphers a copy by hand to learn what the plain file looks like when it is taken for an
    // enciphered one.
    Bytes deciphered = plain;
    startAssetCipher();
    aesDecryptBuffer(app().cipher.decryption, deciphered, *assetMask);
    const auto info = identifyImage(deciphered);
    DecodedImage picture;
    // These two checks guard the test's own premise: another key or mask would change the
    // deciphered bytes, and the test would then no longer meet a false TGA header.
    ASSERT_TRUE(info && info->ImageFileFormat == D3DXIFF_TGA && !decodeImage(deciphered, picture));
    ASSERT_EQ(std::pair(info->Width, info->Height), std::pair(183u, 126u));
    test::putGameFile("plain.bmp", plain);

    ASSERT_EQ(loadTextureFromFile(device, "plain.bmp", texture), S_OK);
    EXPECT_EQ(texture->desc().Width, 8u);
    D3DLOCKED_RECT locked;
    ASSERT_EQ(texture->LockRect(0, locked), S_OK);
    // The mask drops the alpha byte, so only the colour of the first pixel is compared with white.
    EXPECT_EQ(*static_cast<const D3DCOLOR*>(locked.pBits) & 0xffffff, 0xffffffu)
        << "the picture, not a blank texture";
    texture->UnlockRect(0);
}

TEST_F(Textures, ATrophyComesInTwoSizes) {
    // The trophy loader takes no device argument, so the shared slot is lent the fixture's device.
    // It is cleared at the end, before the fixture lets the device go.
    theDevice.slot() = device.get();
    test::putAssetFile("Media/Trophy/7.png", picture(128));
    ASSERT_EQ(loadTrophyTextures(trophies(), 7), S_OK);
    TrophySlot& slot = trophies().slots[7];
    EXPECT_EQ(slot.id, 7);
    // One 128-pixel picture gives both textures, at half and at a quarter of its side.
    EXPECT_EQ(slot.large->desc().Width, 64u);
    EXPECT_EQ(slot.small->desc().Width, 32u);
    safeRelease(slot.large);
    safeRelease(slot.small);
    theDevice.slot() = nullptr;
}

class AseScenes : public Textures {
protected:
    void load(std::string_view scene) {
        test::putGameFile("Texture/wall.png", picture(4));
        test::putGameFile("Texture/wallLightingMap.png", picture(4));
        test::putGameFile("scene.ase", scene);
        // Releasing first lets a test load several scenes in turn into the same mesh.
        releaseAse(mesh);
        loadAse(mesh, device, "scene.ase");
    }
    void TearDown() override {
        releaseAse(mesh);
        // The mesh has to be released before this count, which then shows any block that a load,
        // even of a damaged scene, left behind.
        EXPECT_EQ(gameHeapUse().blocks, blocksBefore);
    }

    // Members of the base class are set up first, so the texture slot allocated there is already
    // part of this count.
    const size_t blocksBefore = gameHeapUse().blocks;
    AseMesh mesh{};
};

TEST_F(AseScenes, BecomeLightmappedObjects) {
    load(test::aseScene);
    ASSERT_EQ(mesh.drawCount, 3u);
    const AseObject& wall = mesh.subsets[0];
    ASSERT_TRUE(wall.enabled);
    EXPECT_EQ(wall.tiling.x, 2) << "the first value of a material counts";
    EXPECT_FLOAT_EQ(wall.scrollSpeed, 0.5f);
    EXPECT_EQ(wall.vertices[2].position, (Vec3{1, 3, 2}));
    EXPECT_EQ(wall.vertices[2].uv, (Vec2{0.5f, 0.75f}));
    EXPECT_EQ(wall.vertices[2].lightmapUv, (Vec2{1, 0}));

    // Two objects that use the same picture share one texture, so the count stays at 1.
    EXPECT_EQ(mesh.subsets[1].baseTexture, wall.baseTexture);
    EXPECT_EQ(mesh.baseTextureCount, 1u);
    EXPECT_FALSE(mesh.subsets[1].enabled) << "it has no light map";
    EXPECT_THAT(std::vector(&mesh.drawOrder[0], &mesh.drawOrder[3]), ElementsAre(1, 0, noAseObject));
}

TEST_F(AseScenes, WithBadNumbersDrawNothing) {
    // Each row replaces the first match of its left text, which must occur in the scene: otherwise
    // find returns npos and replace throws. The damage covers negative and huge counts, indices
    // past their tables, counts too small for the data and an overlong file name.
    const std::pair<std::string, std::string> damages[] = {
        {"*MATERIAL_COUNT 3", "*MATERIAL_COUNT -3"},
        {"*MATERIAL_COUNT 3", "*MATERIAL_COUNT 2000000000"},
        {"*MATERIAL 0", "*MATERIAL 70"},
        {"*MESH_NUMVERTEX 3", "*MESH_NUMVERTEX 1"},
        {"*MESH_NUMFACES 1", "*MESH_NUMFACES -1"},
        {"C: 2", "C: 900"},
        {"*MESH_TFACE 0 2 1 0", "*MESH_TFACE 0 2 1 50"},
        {"wall.png", std::string(400, 'w')},
    };
    for (const auto& [sound, damaged] : damages) {
        std::string scene(test::aseScene);
        load(scene.replace(scene.find(sound), sound.size(), damaged));
        // Looks only at the objects the mesh reports, so a scene that yields none passes as well.
        for (const AseObject& object : std::span(mesh.subsets.get(), mesh.drawCount))
            EXPECT_FALSE(object.enabled) << damaged;
    }
}

TEST(FileNames, AreCutFromPaths) {
    // Slashes at the end are skipped and the name is cut at its first dot: "a/b.c.d//" gives
    // "b.c.d" and then "b". A backslash does not separate folders, so it stays in the name.
    const std::tuple<const char*, bool, const char*> cases[] = {
        {"Media/Model/car01.x", false, "car01"},
        {"Media/Model/car01.x", true, "car01.x"},
        {"a/b.c.d//", false, "b"},
        {"Media\\car01.x", false, "Media\\car01"},
        {"///", true, ""},
        {"", false, ""},
    };
    for (const auto& [path, keepExtension, expected] : cases) {
        char* name = fileNameOf(path, keepExtension);
        EXPECT_STREQ(name, expected);
        // The name is an array on the game heap that belongs to the caller, even when it is empty.
        gameDeleteArray(name);
    }
}

}  // namespace
}  // namespace vantorel
