#include "os/bytes.h"
#include "os/resource_table.h"

#include <gtest/gtest.h>

namespace vantorel::os {
namespace {

/// An icon file of two images, of 3 and 2 bytes, whose places in the file can be moved.
Bytes iconFile(uint32_t secondOffset = 41, uint32_t secondSize = 2) {
    ByteWriter file;
    file.write(uint16_t(0)).write(uint16_t(1)).write(uint16_t(2));
    file.write(uint32_t(0x00002020))
        .write(uint16_t(1))
        .write(uint16_t(32))
        .write(uint32_t(3))
        .write(uint32_t(38));
    file.write(uint32_t(0x00001010))
        .write(uint16_t(1))
        .write(uint16_t(32))
        .write(secondSize)
        .write(secondOffset);
    file.append(Bytes{1, 2, 3, 4, 5});
    return file.take();
}

TEST(ResourceTable, AnIconBecomesItsImagesAndAGroupThatNamesThem) {
    const std::vector<CarriedResource> icon = iconResources(7, iconFile());
    ASSERT_EQ(icon.size(), 3u);
    EXPECT_EQ(std::tuple(icon[0].kind, icon[0].id, icon[0].bytes),
              std::tuple(ResourceKind::icon, 1, Bytes{1, 2, 3}));
    EXPECT_EQ(std::tuple(icon[1].kind, icon[1].id, icon[1].bytes),
              std::tuple(ResourceKind::icon, 2, Bytes{4, 5}));
    EXPECT_EQ(std::tuple(icon[2].kind, icon[2].id, icon[2].bytes.size()),
              std::tuple(ResourceKind::iconGroup, 7, 6u + 2 * 14));
    const auto table = readResourceTable(resourceTable(icon));
    ASSERT_TRUE(table);
    EXPECT_EQ(table->size(), 3u);
}

TEST(ResourceTable, ADamagedIconFileGivesNoResources) {
    const Bytes whole = iconFile();
    for (const Bytes& damaged : {Bytes(), Bytes(whole.begin(), whole.begin() + 20), iconFile(41, 3),
                                 iconFile(0xfffffffe, 4), Bytes{0, 0, 1, 0, 0, 0}})
        EXPECT_TRUE(iconResources(1, damaged).empty()) << damaged.size();
}

}  // namespace
}  // namespace vantorel::os
