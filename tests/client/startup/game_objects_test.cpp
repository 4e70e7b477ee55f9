// The game's singletons as the static constructors leave them, before any game code runs.

#include "client/engine/audio/sound.h"
#include "client/engine/render/screenshots.h"
#include "client/game/hud/boost_flash.h"
#include "client/host/heap.h"
#include "client/host/registry.h"
#include "client/state/trophies.h"
#include "client/state/weapon_list.h"
#include "support/client.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <set>

namespace vantorel {
namespace {

// Each row pairs the address of a global pointer with the least size of the block it must point
// to. The test only reads memory, so it leaves the objects as it found them.
TEST(GameObjects, EachGlobalHoldsItsOwnBlockOfItsSize) {
    const struct {
        Address global;
        uint32_t bytes;
    } rows[] = {
        {0x9e90cc, 81644},  {0x9e911c, 96},    {0x9e9100, 2928},    {0x9e90f4, 840024}, {0x9e9178, 8412},
        {0x9e90c0, 308024}, {0x9e9078, 1612},  {0x9e9140, 7216},    {0x9e909c, 479112}, {0x9e90c8, 76},
        {0x9e90b8, 284},    {0x9e9170, 284},   {0x9e9080, 13296},   {0x9e9118, 4232},   {0x9e9094, 62040},
        {0x9e9158, 696672}, {0x9e9108, 52012}, {0x9e90a8, 4},       {0x9e914c, 36},     {0x9e9124, 1588},
        {0x9e90dc, 1764},   {0x9e9164, 352},   {0x9e9148, 884},     {0x9e9098, 5384},   {0x9e913c, 28092},
        {0x9e90ac, 8844},   {0x9e9120, 908},   {0x9e9150, 776},     {0x9e916c, 12},     {0x9e90a0, 844924},
        {0x9e90d4, 99872},  {0x9e910c, 28896}, {0x9e90f0, 5611344}, {0x9e90d8, 268252}, {0x9e912c, 5808},
        {0x9e90b0, 484},    {0x9e9130, 712},   {0x9e9144, 35672},   {0x9e9174, 32},     {0x9e907c, 292},
        {0x9e90e8, 1200},   {0x9e90c4, 1224},  {0x9e917c, 4496},    {0x9e9154, 564},    {0x9e908c, 1},
        {0x9e90d0, 3768},   {0x9e9104, 652},   {0x9e9138, 1064},    {0x9e9128, 52568},  {0x9e90f8, 16848},
        {0x9e90e4, 444},    {0x9e9084, 66472}, {0x9e90fc, 16572},   {0x9e90bc, 264},    {0x9e90ec, 1612},
        {0x9e90b4, 2024},   {0x9e9114, 960},   {0x9e9110, 4048},    {0x9e9090, 700},    {0x9e90a4, 80},
        {0x9e9160, 5768},   {0x9e90e0, 3768},  {0x9e9088, 8368},    {0x9e9134, 1},      {0x9e9168, 788},
        {0x9e915c, 3776},   {0x9e9180, 1772},  {0x9e9074, 3776},
    };
    // The globals are 4 bytes apart, so the range from 0x9e9074 to 0x9e9180 has 0x10c / 4 + 1 = 68
    // places, one for each row.
    ASSERT_EQ(std::size(rows), 68u);
    std::set<uint32_t> globals, blocks;
    for (const auto& [global, bytes] : rows) {
        // Adds the global's address in hexadecimal to a failure message, since the checks below
        // are the same for all rows.
        SCOPED_TRACE(testing::Message() << std::hex << global);
        globals.insert(global);
        const uint32_t block = *toPtr<uint32_t>(global);
        // A null ends the test at once, because the size check below needs a real block.
        ASSERT_NE(block, 0u);
        // The insertion fails if an earlier row had the same block, so two globals cannot share
        // one object.
        EXPECT_TRUE(blocks.insert(block).second);
        // The size is a lower bound: a heap may hand out a larger block than was asked for.
        EXPECT_GE(gameAllocSize(toPtr(block)), bytes);
    }
    // The globals fill their block of the image without a gap.
    EXPECT_EQ(*globals.begin(), 0x9e9074u);
    // A set is sorted, so its first and last elements are the lowest and highest addresses. A row
    // added outside this range makes one of the two checks fail.
    EXPECT_EQ(*globals.rbegin(), 0x9e9180u);
}

TEST(GameObjects, SetUpsLeaveWhatTheGameReadsFirst) {
    EXPECT_EQ(theSound->freeTop, -1);
    EXPECT_EQ(theScreenshot->backBuffer.value(), 0u);
    EXPECT_EQ(theScreenshot->spare, 0u);
    EXPECT_EQ(theBoostFlash->mesh.name.view(), "CD3DFile_Mesh");

    // The pages' lists are empty and every other byte is clear.
    const auto clearBesides = [](const auto& object, const auto& list) {
        // Compares raw bytes, so padding counts as well. The list must be a member of the object,
        // because the scan runs from the object's start to the list and from the list's end to the
        // object's end. The list is left out, as an empty one need not be all zero bytes.
        const auto* bytes = reinterpret_cast<const uint8_t*>(&object);
        const auto* listAt = reinterpret_cast<const uint8_t*>(&list);
        return std::all_of(bytes, listAt, [](uint8_t b) { return b == 0; }) &&
               std::all_of(listAt + sizeof list, bytes + sizeof object, [](uint8_t b) { return b == 0; });
    };
    EXPECT_TRUE(theWeaponList->owned.empty());
    EXPECT_TRUE(clearBesides(*theWeaponList, theWeaponList->owned));
    // The trophy page is reset as well, to its first page with nothing dragged.
    EXPECT_TRUE(theTrophies->owned.empty());
    // The page of 1 and the -1 are not zero, so the byte check used on the weapon list would fail
    // here and the fields are checked one by one.
    EXPECT_EQ(theTrophies->view.page, 1);
    EXPECT_EQ(theTrophies->view.dragged, -1);
    EXPECT_EQ(theTrophies->slots[49].id, 0);

    // Looks up each set-up routine by its client address. A missing one is printed in hexadecimal,
    // to match this list.
    for (const Address setUp :
         {0x417730, 0x4177a0, 0x417800, 0x417e00, 0x417e70, 0x417ed0, 0x4181a0, 0x4182f0})
        EXPECT_TRUE(isRegistered(setUp)) << std::hex << setUp;
}

}  // namespace
}  // namespace vantorel
