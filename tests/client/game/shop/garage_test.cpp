/*
 * Checks how the shop and the player's own room list, page and wear items, how rentals are
 * counted, and which host function stands at which client address. The tests with the Stocked
 * fixture change the one garage and outfit that the client code itself uses, call garagePage or a
 * wearing function, and read the cards or the outfit back. The page depends on the menu and tab
 * set beforehand, so those are assigned before garagePage runs. The GarageRows tests build the
 * address tables or call client functions directly by address.
 */
#include "../online/online_fixture.h"
#include "client/engine/render/start_up.h"
#include "client/game/lobby/lobby_frame.h"
#include "client/game/shop/garage.h"
#include "client/game/shop/garage_rows.h"
#include "client/game/shop/garage_setup.h"
#include "client/game/shop/owned_items.h"
#include "client/game/shop/rentals.h"
#include "client/game/shop/trophies.h"
#include "client/runtime/memory.h"
#include "client/state/map_cache.h"
#include "client/state/racers.h"

#include <set>

namespace vantorel::test {
namespace {

class Stocked : public Online {
protected:
    Stocked() { forwardToView(stock); }

    // Gives the codes of the shown cards in card order. A card holds only an index into the list
    // that listedItems returns, so the same helper serves the shop and the player's own room.
    std::vector<int32_t> shownCodes() {
        std::vector<int32_t> codes;
        for (const CardSlot& card : stock.cards)
            if (card.shown)
                codes.push_back(listedItems(stock)[size_t(card.item)].code);
        return codes;
    }

    // Adds a rental to the logged-on player's items. The key is the map's size before the
    // insertion, so on an empty map the items get 0, 1, 2 and so on, and two items of one code can
    // stand side by side.
    void own(uint32_t code, double days) {
        itemInfo& item = *gameNew<itemInfo>();
        item.code = code;
        item.secondsLeft = days * 86400;
        client.game.items[int32_t(client.game.items.size())] = &item;
    }

    // Both members are references, so what the client code changes is seen here without fetching
    // it again.
    Garage& stock = garage();
    Outfit& worn = racerAt(avatarSlot).outfit;
};

TEST_F(Stocked, TheShopCountsItsPagesLooserThanItListsItsCards) {
    lobby().mainMenu = MainMenu::Shop;
    // Whatever the shop already holds is taken out of use, so that the counts below come from the
    // twelve offers alone.
    for (GarageItem& item : stock.shop)
        item.inUse = false;
    const auto offer = [&](size_t index, int32_t code, int32_t kind) {
        stock.shop[index].inUse = true;
        stock.shop[index].code = code;
        stock.shop[index].kind = ItemKind{kind};
    };
    // Not on sale: the starting kart, two more codes, and anything of kind 0.
    offer(0, 1001, 2);
    offer(1, 1028, 2);
    offer(2, 5016, 3);
    offer(3, 7, 0);
    for (size_t index = 4; index < 12; ++index)
        offer(index, 1000 + int32_t(index), 2);

    // Every kind: all but the starting kart are counted, so a ninth card gives a second page, empty.
    // Karts: the other two karts are counted. Suits: what is not on sale counts too.
    for (auto [tab, count, last] : {std::tuple{0, 11, 1}, {2, 9, 1}, {3, 1, 0}, {1, 0, -1}}) {
        stock.shopTab = ItemKind{tab};
        stock.page = 0;
        garagePage(stock);
        // Eight cards make a page: 11 or 9 counted items give last page 1, a single one gives 0,
        // and none gives -1.
        EXPECT_EQ(stock.matchCount, count) << tab;
        EXPECT_EQ(stock.lastPage, last) << tab;
        // The cards leave out what is not on sale, so the codes 1004 to 1011 fill page 0 and
        // nothing remains for page 1.
        EXPECT_EQ(shownCodes().size(), tab == 0 || tab == 2 ? 8u : 0u) << tab;
        turnGaragePage(stock, 1);
        EXPECT_TRUE(shownCodes().empty()) << tab;
    }
}

TEST_F(Stocked, MyRoomsPagesFollowTheOwnedItems) {
    lobby().mainMenu = MainMenu::MyRoom;
    garagePage(stock);
    EXPECT_EQ(stock.lastPage, -1);
    EXPECT_TRUE(shownCodes().empty());

    for (int32_t serial = 1; serial <= 9; ++serial)
        addToCart(stock, 2000 + serial, serial);
    // Page 7 is far past the end. garagePage brings it back to the last page, 1, where the ninth
    // item stands alone.
    stock.page = 7;
    garagePage(stock);
    EXPECT_EQ(shownCodes(), std::vector{2009});
    // Eight items are left and page 1 is gone, so the cards must show page 0 without another call
    // of garagePage.
    removeOwnedItem(stock, 3);
    EXPECT_EQ(stock.lastPage, 0);
    EXPECT_EQ(shownCodes().size(), 8u);
}

TEST_F(Stocked, AnUnknownCodeOrAFullListIsRefusedAndNamesArePlainText) {
    EXPECT_EQ(addToCart(stock, 7777, 1), -1);
    // The percent signs would be changed or dropped if the name were ever used as a format string.
    stock.shop[0].name = "100%s %n";
    // addToCart returns the index of the entry it filled, counting up from 0, and -1 when it
    // refuses.
    for (int32_t entry = 0; entry < ownedItemCount; ++entry)
        ASSERT_EQ(addToCart(stock, stock.shop[0].code, entry), entry);
    EXPECT_EQ(addToCart(stock, 1002, 500), -1);
    // Serial 0 is still in the first entry, so the refused item did not overwrite it.
    EXPECT_EQ(stock.owned[0].serial, 0);
    EXPECT_EQ(stock.owned[0].name.view(), u"100%s %n");
}

TEST_F(Stocked, GearComesOffAgainButKartsDoNotAndCopiesAreToldApart) {
    addToCart(stock, 2001, 11);
    addToCart(stock, 2001, 12);
    // The two copies share a code, so only the serial tells markWorn which of them is on.
    misc::wearItem(stock, 2001, 12);
    markWorn(stock);
    EXPECT_FALSE(stock.owned[0].worn);
    EXPECT_TRUE(stock.owned[1].worn);

    misc::wearItem(stock, 5001, 13);
    EXPECT_EQ(worn.codes[suitSlot], 5001);
    // Wearing the same suit a second time takes it off and clears both the code and the serial.
    misc::wearItem(stock, 5001, 13);
    EXPECT_EQ(worn.codes[suitSlot], noItemCode);
    EXPECT_EQ(worn.serials[suitSlot], emptySlot);

    misc::wearItem(stock, 1002, 14);
    // The same repeat leaves a kart on, so the kart slot is not emptied this way.
    misc::wearItem(stock, 1002, 14);
    EXPECT_EQ(worn.codes[kartSlot], 1002);
}

TEST_F(Stocked, TabsBeyondTheNamedKindsListOnlyTheLaterKinds) {
    lobby().mainMenu = MainMenu::MyRoom;
    addToCart(stock, 2001, 1);
    // The kind is overwritten after the item is added, because its code would give it another one.
    // Tabs 0 and 6 then list it, while tab 7 does not, although the number is the item's own kind.
    stock.owned[0].kind = ItemKind{7};
    for (auto [tab, shown] : {std::pair{0, 1u}, {6, 1u}, {7, 0u}, {-1, 0u}, {3, 0u}}) {
        stock.myRoomTab = ItemKind{tab};
        garagePage(stock);
        EXPECT_EQ(shownCodes().size(), shown) << tab;
    }
}

TEST_F(Stocked, AnItemBoughtInTheShopIsKeptOnForLeavingItButTheLastScarvesAreWornAtOnce) {
    // This is a copy, unlike `worn`, so it keeps the codes from before the purchases.
    const Outfit before = worn;
    for (int32_t code : {0, 1002, 2001, 3001, 4001, 5016}) {
        setPreviewItem(stock, code, code + 1);
        const auto slot = outfitSlotOf(code);
        ASSERT_TRUE(slot) << code;
        EXPECT_EQ(lobby().wornSetBackup.codes[*slot], code);
        EXPECT_EQ(lobby().wornSetBackup.serials[*slot], code + 1);
    }
    EXPECT_TRUE(std::ranges::equal(worn.codes, before.codes));

    // This scarf goes straight onto the outfit and leaves the backup alone, which still holds 4001
    // from the loop above.
    setPreviewItem(stock, 4005, 77);
    EXPECT_EQ(worn.codes[scarfSlot], 4005);
    EXPECT_EQ(worn.serials[scarfSlot], 77);
    EXPECT_EQ(lobby().wornSetBackup.codes[scarfSlot], 4001);
}

TEST(GarageRows, EveryRowKeepsItsOwnAddressWhereNamesAreShared) {
    Rows rows;
    addGameGarage(rows);
    ASSERT_EQ(rows.size(), 36u);
    Rows trophyRows;
    // The trophies are counted in a list of their own and joined to the others later, so that the
    // lobby's rows start right at index 36.
    addGameTrophies(trophyRows);
    EXPECT_EQ(trophyRows.size(), 15u);
    addGameLobby(rows);
    ASSERT_EQ(rows.size(), 36u + 63u) << "the lobby's own rows and no others";
    EXPECT_EQ(rows[36].name, "forward_global");
    EXPECT_EQ(rows.back().name, "create_race_window_4f1870");
    rows.insert(rows.end(), trophyRows.begin(), trophyRows.end());
    // Counts the different addresses under one name. A set is used so that a row repeated at the
    // same address would count once.
    const auto addressesNamed = [&](std::string_view name) {
        std::set<uint64_t> addresses;
        for (const Row& row : rows)
            if (row.name == name)
                addresses.insert(row.address);
        return addresses.size();
    };
    for (auto [name, count] : {std::pair{"get_shifted", 4u},
                               {"clear_flags_n", 3u},
                               {"browser_dialog", 3u},
                               {"reset_and_clear_flags", 2u},
                               {"outlined_text", 2u}})
        EXPECT_EQ(addressesNamed(name), count) << name;
    // Looks a row up by its address, since the names are not unique. An address without a row
    // gives null, which equals none of the functions expected below.
    const auto hostAt = [&](uint64_t address) {
        const auto found = std::ranges::find(rows, address, &Row::address);
        return found == rows.end() ? nullptr : found->host;
    };
    EXPECT_EQ(hostAt(0x4bd140), reinterpret_cast<void*>(drawShopCards));
    EXPECT_EQ(hostAt(0x4b7d80), reinterpret_cast<void*>(initGarage));
    EXPECT_EQ(hostAt(0x4469d0), reinterpret_cast<void*>(drawLobby));
    EXPECT_EQ(hostAt(0x444170), reinterpret_cast<void*>(initLobby));
}

TEST(GarageRows, TheVideoMemoryFieldsAreReadInWholeMebibytesAndResetLeavesTheDevice) {
    constexpr ClientFunction<0x4db1e0, uint32_t(const VideoMemoryInfo&)> totalMebibytes;
    constexpr ClientFunction<0x4db240, uint32_t(const VideoMemoryInfo&)> textureMebibytes;
    constexpr ClientFunction<0x4db0c0, VideoMemoryInfo&(VideoMemoryInfo&)> reset;
    constexpr ClientFunction<0x4db140, VideoMemoryInfo&(VideoMemoryInfo&)> releaseDirectDraw;
    auto& info = *gameNew<VideoMemoryInfo>();
    // One byte short of 256 MiB must read as 255, so the division drops the remainder.
    info.total = 0x0fffffff;
    info.forTextures = 0x100000;
    EXPECT_EQ(totalMebibytes(info), 255u);
    EXPECT_EQ(textureMebibytes(info), 1u);

    info.device = theDevice.get();
    EXPECT_EQ(&releaseDirectDraw(info), &info);  // An empty field calls nothing.
    // Only the total is cleared: the texture figure and the device keep their values.
    reset(info);
    EXPECT_EQ(info.total, 0u);
    EXPECT_EQ(info.forTextures, 0x100000u);
    EXPECT_EQ(info.device.get(), theDevice.get());
}

TEST(GarageRows, TheMapSlotsHoldNamedMeshesUntilTheCacheIsZeroedAndDestroyed) {
    constexpr ClientFunction<0x4c5310, MapCache&(MapCache&)> constructArray;
    constexpr ClientFunction<0x4c5470, void(MapCache&)> destroyArray;
    auto& cache = *gameNew<MapCache>();
    // The slot number lies outside the array of slots, so neither building nor destroying the
    // array may touch it.
    cache.currentSlot = 3;
    constructArray(cache);
    for (const MapSlot& slot : cache.slots)
        for (const D3DMESH* mesh : {&slot.track, &slot.sky, &slot.spare}) {
            EXPECT_EQ(mesh->name.view(), "CD3DFile_Mesh");
            EXPECT_EQ(mesh->table, D3DMESH::classTable);
        }
    destroyArray(cache);
    EXPECT_TRUE(cache.slots[4].track.name.empty());
    EXPECT_EQ(cache.currentSlot, 3);
}

TEST(Rentals, TheSlotKindsRunFromOneToFiveByTheItemGroups) {
    // Kind 0 means that the code has no slot. The groups are not plain ranges: 5004 and 5016 are
    // of kind 3 but 5005 is of none, and the last group ends between 4006 and 4007.
    const std::pair<int32_t, int32_t> kinds[] = {{0, 1},    {3, 1},    {1001, 2}, {1028, 2}, {2001, 3},
                                                 {5004, 3}, {5005, 0}, {5016, 3}, {3009, 4}, {4001, 5},
                                                 {4006, 5}, {4007, 0}, {-1, 0},   {8001, 0}};
    for (const auto& [code, kind] : kinds)
        EXPECT_EQ(qivShop::slotKindOf(code), kind) << code;
}

TEST_F(Stocked, RentalsRoundUpAndVeryLongOnesAreForGood) {
    own(1002, 2.1);
    own(1002, 0.5);
    own(1003, 401);
    // Copies of 2.1 and 0.5 days give 3, not the 4 that rounding each one up and adding would
    // give.
    EXPECT_EQ(qivShop::rentedDays(1002), 3);
    EXPECT_FALSE(qivShop::ownedForGood(1002));
    // An item that counts as owned for good reports no rented days, so 401 days read as 0.
    EXPECT_EQ(qivShop::rentedDays(1003), 0);
    EXPECT_TRUE(qivShop::ownedForGood(1003));

    // Asks for a rental in the code's slot other than the code itself. For 1004 that is kart 1002
    // with 3 days. For 1002 only 1003 is left, which is owned for good, so the answer is 0.
    for (auto [code, expected] : {std::pair{1004, 3}, {1002, 0}, {2001, 0}, {8001, 0}}) {
        FixedText<65> name;
        // Starts at -1, so that an expected 0 must have been written by the call.
        int32_t days = -1;
        qivShop::rentedInSlot(name, code, days);
        EXPECT_EQ(days, expected) << code;
    }
}

}  // namespace
}  // namespace vantorel::test
