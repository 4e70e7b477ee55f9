/*
 * Reads the bitmaps and icons out of the built Larkmoor program and compares their sizes, then
 * decodes one bitmap made by hand. The first tests need the program to be built already, as they
 * open it from the build folder; the last needs no program.
 */
#include "dialog/resources.h"
#include "support/folders.h"

#include <gtest/gtest.h>

namespace vantorel::dialog {
namespace {

struct BuiltResources : testing::Test {
    // Opened anew for each test, and the assertion stops a test before it uses pictures that were
    // not loaded.
    void SetUp() override {
        auto module = os::ResourceModule::open(larkmoorProgram(test::buildFolder() + "/game/"));
        ASSERT_TRUE(module) << "Larkmoor is built before its tests";
        pictures = ResourcePictures(std::move(module));
    }

    // The id is printed on failure, since one call covers several.
    void expectSize(std::initializer_list<ResourceId> ids, int width, int height) {
        for (const ResourceId id : ids)
            EXPECT_EQ(std::pair(pictures.bitmap(id).width, pictures.bitmap(id).height),
                      std::pair(width, height))
                << id;
    }

    ResourcePictures pictures;
};

TEST_F(BuiltResources, EveryBitmapLoadsInItsSize) {
    expectSize({197}, 12, 12);
    expectSize({198}, 462, 12);
    expectSize({199}, 528, 40);
    expectSize({200, 201}, 14, 230);
    expectSize({203, 204, 205}, 22, 22);
    expectSize({202, 207, 220, 242, 253}, 528, 132);
    expectSize({206, 217, 239, 250, 208, 221, 243, 254}, 506, 85);
    expectSize({215, 216}, 141, 13);
    expectSize({218, 219, 240, 241, 251, 252}, 200, 13);
    // For these ids no bitmap comes back, which shows as an empty picture and not as an error.
    expectSize({228, 233, 238, 191}, 0, 0);
    // Each number starts a run of six, so 209 stands for 209 to 214.
    for (const ResourceId first : {209, 222, 244, 255})
        for (ResourceId id = first; id < first + 6; ++id)
            expectSize({id}, 121, 29);
}

TEST_F(BuiltResources, TheIconComesInItsSizesWithClearCorners) {
    for (const int size : {16, 32, 48}) {
        const Picture icon = pictures.icon(programIconId, size);
        ASSERT_EQ(std::pair(icon.width, icon.height), std::pair(size, size));
        EXPECT_EQ(icon.at(0, 0).alpha, 0) << size;
        EXPECT_EQ(icon.at(size / 2, size / 2).alpha, 255) << size;
    }
    // A size that the icon lacks gives an empty picture instead of a scaled one, and so does an
    // unknown id.
    EXPECT_TRUE(pictures.icon(programIconId, 24).pixels.empty());
    EXPECT_TRUE(pictures.icon(programIconId + 1, 32).pixels.empty());
}

TEST(BitmapResources, RowsAsTheSystemPaintsThemComeOutUprightAndOpaque) {
    // Two by two pixels of 32 bits, the bottom row first, the fourth byte unused (0), as the system hands
    // a loaded bitmap back.
    const uint8_t header[40] = {40, 0, 0, 0, 2, 0, 0, 0, 2, 0, 0, 0, 1, 0, 32};
    // Bytes run blue, green, red, unused. The first four, 255, 0, 0, 0, are thus a blue pixel at
    // the bottom left, which the decoder must return at (0, 1).
    const uint8_t rows[] = {255, 0, 0, 0, 0, 0, 255, 0, 0, 255, 0, 0, 255, 255, 255, 0};
    Bytes bitmap(std::begin(header), std::end(header));
    bitmap.insert(bitmap.end(), std::begin(rows), std::end(rows));
    const std::optional<Picture> picture = decodeBitmapResource(bitmap);
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->at(0, 0), (Colour{0, 255, 0}));
    EXPECT_EQ(picture->at(1, 0), white);
    EXPECT_EQ(picture->at(0, 1), (Colour{0, 0, 255}));
    EXPECT_EQ(picture->at(1, 1), (Colour{255, 0, 0}));
}

}  // namespace
}  // namespace vantorel::dialog
