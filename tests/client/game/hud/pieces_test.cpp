/*
 * Tests the small parts of the race HUD and the item tables behind them, each by setting the
 * game's shared state, calling one function for a few frames and reading the state back. The
 * Overlay tests start from a freshly prepared race, with time moved by hand. The WeaponTable tests
 * work on prices, defaults and the bonuses that items add to the car. The last two tests draw to a
 * black screen and judge the picture, since only the pixels show which layer is on top or which
 * digit was taken.
 */
#include "client/game/hud/boost_flash.h"
#include "client/game/hud/language_texture.h"
#include "client/game/hud/missions.h"
#include "client/game/items/item_values.h"
#include "client/game/items/lightning.h"
#include "client/game/items/weapons.h"
#include "client/game/online/connection.h"
#include "client/game/track/pads.h"
#include "client/state/garage.h"
#include "client/state/player_car.h"
#include "os/text.h"
#include "overlay_fixture.h"
#include "support/client.h"
#include "support/item_race.h"

#include <array>
#include <memory>
#include <tuple>

namespace vantorel::test {
namespace {

using Overlay = OverlayTest;

TEST_F(Overlay, TheClockCountsTicksOfSixteenMillisecondsUntilItIsStopped) {
    // Drawn once before the clock runs and again after it has stopped, since neither the time
    // before nor the 5000 ms after may count.
    drawRaceTime(hud);
    hud.clockRunning = true;
    // 60 ticks make a second, so 3600 are a minute, 120 are two seconds and 3 remain. The key
    // packs this as 1:02.03, or 10203.
    advanceClock(16 * (3600 + 2 * 60 + 3));
    drawRaceTime(hud);
    hud.clockStopped = true;
    advanceClock(5000);
    drawRaceTime(hud);
    EXPECT_EQ(hud.clock.key(), 10203);
}

TEST_F(Overlay, TheSpeedNeedleReadsTheSameAtHalfTheFrameRate) {
    constexpr Global<float> speedNeedleAngle{0x9e9518};
    PlayerCar& car = *thePlayerCar;
    float angles[2] = {};
    for (const int32_t step : {1, 2}) {
        *speedNeedleAngle = 0;
        // Lets the dial take note of where the car stands before it starts to move.
        speedDials(hud);
        // Either 40 frames of 30 units or 20 frames of 60: the same way in the same game time, so
        // the needle must end at the same angle.
        for (int32_t frame = 0; frame < 40 / step; ++frame) {
            game.frameStep = static_cast<float>(step);
            car.frame.position.z += 30.0f * static_cast<float>(step);
            speedDials(hud);
        }
        angles[step - 1] = *speedNeedleAngle;
    }
    game.frameStep = 1;
    EXPECT_NEAR(angles[0], angles[1], 1e-3f);
    // At 30 of 75 the needle has made 0.4 of its sweep: -0.8039 + 1.8995 is about 1.0956.
    EXPECT_NEAR(angles[0], -0.8039f + 4.7488f * 30 / 75, 1e-3f);
}

TEST_F(Overlay, AWeaponFiresOnceItIsPaidReloadedAimedAndUnlocked) {
    constexpr int32_t bomb = 1, missile = 3;
    copyItemsToApp(*theWeaponTable);
    // Keys A, S, D and F fire slots 0 to 3. The last two hold numbers outside the weapon table,
    // which must be refused without being looked up.
    std::ranges::copy(std::array{bomb, missile, -7, 99}, game.keySlots);
    // Without this the fourth slot might stay silent for being closed, and not because 99 is no
    // weapon.
    game.fourthSlotOpen = true;
    game.coins = 8;
    const auto fired = [&](int32_t key) {
        // A frame with the key up comes first, so that the tap counts as a new press.
        weaponHud(hud);
        tap(key, [&] { weaponHud(hud); });
        // Clears the shot as it is read, so that the next call cannot report it again.
        return std::exchange(player.firedItem, 0);
    };
    EXPECT_EQ(fired('A'), weaponKind::bomb);
    EXPECT_EQ(fired('A'), 0) << "reloading";
    EXPECT_EQ(fired('D') + fired('F'), 0) << "no weapons";
    EXPECT_EQ(fired('S'), 0) << "no target";
    player.target = 2;
    EXPECT_EQ(fired('S'), weaponKind::missile);

    theLightningHit->weaponsLocked = true;
    theLightningHit->lockedAt = timeGetTime();
    // The lock still holds at exactly 5000 ms and ends at 5001. The bomb has reloaded by then, so
    // the lock is the only thing that holds it back.
    advanceClock(5000);
    EXPECT_EQ(fired('A'), 0) << "locked";
    advanceClock(1);
    EXPECT_EQ(fired('A'), weaponKind::bomb);
    // Waits out the reloading again, which leaves the lack of coins as the only reason. Two bombs
    // and a missile have used up all 8.
    advanceClock(5000);
    EXPECT_EQ(fired('A'), 0) << "no coins";
    EXPECT_EQ(game.coins, 0);
    // The log counts slots from 0, so the -7 under key D is slot 2.
    EXPECT_NE(logText().find("weapon slot 2: key -7 is no weapon"), std::string::npos);
}

TEST_F(Overlay, OnlyAQuickSecondTapSpendsAStoredBoost) {
    game.rules.itemRace = false;
    // Gauge and amount are high enough for the next call to store one boost.
    game.drift.gauge = 1001;
    game.drift.amount = 51;
    thePlayerCar->speed = 10;
    driftGauge();
    // A first tap only gives a small push, from 10 to 11, and leaves the stored boost alone.
    tap(VK_UP, driftGauge);
    EXPECT_FLOAT_EQ(thePlayerCar->speed, 11);

    // After 201 ms the next tap is too late to be a second one and counts as a first. The tap
    // right after it, with no time between, spends the boost.
    advanceClock(201);
    driftGauge();
    tap(VK_UP, driftGauge);
    EXPECT_EQ(game.drift.storedBoosts, 1);
    tap(VK_UP, driftGauge);
    EXPECT_EQ(game.drift.storedBoosts, 0);
    EXPECT_TRUE(theBooster->running);
}

TEST_F(Overlay, TheBoostFlashPutsBackTheDeviceStatesAlsoWhenNotBoosting) {
    for (const bool boosting : {false, true}) {
        game.boosting = boosting;
        // Each state starts at a value other than the one expected, so the test passes only if
        // drawBoostFlash() sets all five itself, even when it has no flash to draw.
        for (const auto& [state, value] :
             std::initializer_list<std::pair<D3DRENDERSTATETYPE, uint32_t>>{{D3DRS_CULLMODE, D3DCULL_NONE},
                                                                            {D3DRS_ALPHABLENDENABLE, 1},
                                                                            {D3DRS_SRCBLEND, D3DBLEND_ONE},
                                                                            {D3DRS_DESTBLEND, D3DBLEND_ONE},
                                                                            {D3DRS_ZWRITEENABLE, 0}})
            theDevice->SetRenderState(state, value);
        drawBoostFlash(*theBoostFlash);
        const auto stateOf = [](D3DRENDERSTATETYPE state) {
            uint32_t value = 0;
            theDevice->GetRenderState(state, &value);
            return value;
        };
        EXPECT_EQ(stateOf(D3DRS_CULLMODE), uint32_t{D3DCULL_CCW}) << boosting;
        EXPECT_EQ(stateOf(D3DRS_ALPHABLENDENABLE), 0u) << boosting;
        EXPECT_EQ(stateOf(D3DRS_SRCBLEND), uint32_t{D3DBLEND_SRCALPHA}) << boosting;
        EXPECT_EQ(stateOf(D3DRS_DESTBLEND), uint32_t{D3DBLEND_INVSRCALPHA}) << boosting;
        EXPECT_EQ(stateOf(D3DRS_ZWRITEENABLE), 1u) << boosting;
        EXPECT_EQ(game.gear, boosting ? 4 : 0);
        // The boosting round leaves gear 4 behind, which must not reach later tests.
        game.gear = 0;
    }
}

TEST_F(Overlay, TheHitListKeepsTheLastFiveAndRecordsStayInTheirTable) {
    // Seven hits go into five places: attackers 0 and 1 drop out, 2 moves to the front and 6 is
    // last, at index 4.
    for (int32_t hit = 0; hit < 7; ++hit)
        pushPosition(hud, hit, 0, weaponKind::mine);
    EXPECT_EQ(hud.lastHit, 4);
    EXPECT_EQ(hud.hits[0].attacker, 2);
    EXPECT_EQ(hud.hits[4].attacker, 6);

    EXPECT_TRUE(speedRecord(11, 9, 2));
    // Maps run from 0 to 63, laps from 0 to 9 and places from 0 to 2. One step outside in any of
    // them gives null and not a neighbouring record.
    EXPECT_FALSE(speedRecord(-1, 1) || speedRecord(64, 1) || speedRecord(0, 10) || speedRecord(0, 1, 3));
}

TEST_F(Overlay, TheSetUpEmptiesTheHitListAndAPictureThatIsMissingFails) {
    pushPosition(hud, 1, 0, weaponKind::mine);
    raceHudInit(hud, Sprite9.get());
    // A lastHit of -1 stands for an empty list, since 0 is already the index of a first hit.
    EXPECT_EQ(std::tuple(hud.lastHit, hud.hits[0].attacker, hud.countdownState), std::tuple(-1, 0, 6));
    EXPECT_EQ(speedRecord(4, 9, 2)->holder.view(), "Temp");
    EXPECT_EQ(speedRecord(3, 9, 2)->holder.view(), "");

    Ptr32<IDirect3DTexture9> slot{};
    // A negative result is the failure form of an HRESULT.
    EXPECT_LT(loadLanguageTexture(&hud, "./Media/Interface/[%c]Missing.png", 32, 32, slot), 0);
}

TEST_F(Overlay, ATeamReachesItsMissionGoalTogether) {
    Missions& missions = *theMissions;
    theGameClient.slot() =
        &constructMessengerClient(*reinterpret_cast<GameClient*>(gameNewArray<uint8_t>(sizeof(GameClient))));
    startEvent(missions, 2);
    // Here the event starts no mission, so the kind stays at noMission.
    EXPECT_EQ(missions.kind, noMission);

    game.rules.teamRace = true;
    setMission(missions, 0, 6);
    missions.introRunning = true;
    // 400 frames of 16 ms are 6.4 seconds, enough for the intro to run out.
    for (int frame = 0; frame < 400; ++frame) {
        advanceClock(16);
        missionHud(missions);
    }
    EXPECT_FALSE(missions.introRunning);
    EXPECT_EQ(missions.goal, 45);

    // The team has 20 + 24 = 44 of the 45 it needs. The 30 of slot 2 belong to the other team;
    // counted in, they would reach the goal too early. One more object makes 45 and brings the
    // reward.
    player.missionObjects = 20;
    join(1).missionObjects = 24;
    join(2, 1).missionObjects = 30;
    eventGoal(missions);
    EXPECT_EQ(player.missionReward, 0);
    ++player.missionObjects;
    eventGoal(missions);
    EXPECT_EQ(player.missionReward, 25);
}

TEST(WeaponTable, TheShopIsSortedByTabAndLevelAndNamesAreNoFormats) {
    const WeaponTable& table = *theWeaponTable;
    // The %s must come through as plain text: names are copied and not used as formats.
    app().languageTexts[6] = u"100%s kart";
    GarageItem* shop = garage().shop;
    sortShop(table, shop);
    EXPECT_EQ(shop[4].name.view(), u"100%s kart");
    EXPECT_EQ(shop[5].code, 1002);
    EXPECT_EQ(shop[5].pointsPrices[2], 7200);
    EXPECT_EQ(shop[6].code, 1007);
    EXPECT_EQ(shop[0].pointsPrices[0], 0);

    // Starts at -1 so that a code without a text can be seen to leave it unchanged.
    int32_t text = -1;
    findWeaponTable(table, 1013, text);
    EXPECT_EQ(text, -1);
    findWeaponTable(table, 1028, text);
    EXPECT_EQ(text, 233);
}

TEST(WeaponTable, DefaultsResetTheCarButKeepTheBonusesAndDeriveMissingPrices) {
    auto table = std::make_unique<WeaponTable>();
    constructWeapons(*table);
    CarParameters& car = table->car;
    EXPECT_EQ(std::tuple(car.targetPixels, car.hpChargeInterval, car.targetRangeLevel), std::tuple(40, 7, 1));
    // Missing prices follow from the first: 750 x 4.2 is 3150 and 750 x 9.6 is 7200. Record 43
    // keeps 0 as its third price, and a record whose first price is 0 stays at 0 throughout.
    EXPECT_EQ(std::to_array(table->shop[5].pointsPrices), (std::array{750, 3150, 7200}));
    EXPECT_EQ(std::to_array(table->shop[6].pointsPrices), (std::array{1000, 4200, 9600}));
    EXPECT_EQ(std::to_array(table->shop[43].pointsPrices), (std::array{1200, 5040, 0}));
    for (const int record : {0, 4, 69, 70})
        EXPECT_EQ(std::to_array(table->shop[record].pointsPrices), (std::array{0, 0, 0})) << record;

    // Only the first two of these survive carDefaults(). itemRaceSpeedBonus is reset with the
    // rest, although its name also says bonus.
    car.maxCoinsBonus = 3;
    car.boosterTimeBonus = 25;
    car.coinInterval = 9;
    car.itemRaceSpeedBonus = 4;
    car.showWholeWord = true;
    car.jumpPower = 0;
    carDefaults(*table);
    EXPECT_EQ(std::tuple(car.maxCoinsBonus, car.boosterTimeBonus), std::tuple(3, 25));
    EXPECT_EQ(std::tuple(car.coinInterval, car.itemRaceSpeedBonus, car.showWholeWord, car.jumpPower),
              std::tuple(0, 0.0f, false, 10.8f));
}

TEST(WeaponTable, ItemsAddUpButTheLastKartSetsItsExtras) {
    const CarParameters& car = app().car;
    applySettings(*theWeaponTable);
    // The turn values of the karts add up, as in 0.9 - 0.15 - 0.165, while coinInterval is not a
    // sum. The code -1 stands for no item and changes nothing.
    for (const int32_t code : {1007, 1010, 5016, 1013, -1})
        itemValues(*theWeaponTable, code);
    EXPECT_FLOAT_EQ(car.speedBonus, -4);
    EXPECT_FLOAT_EQ(car.gearTurn[1], 0.9f - 0.15f - 0.165f);
    EXPECT_FLOAT_EQ(car.gearTurn[2], 0.8f - 0.05f - 0.065f);
    EXPECT_EQ(std::tuple(car.maxCoinsBonus, car.boosterTimeBonus, car.coinInterval, car.itemBonusPercent),
              std::tuple(0, 25, 9, 10));

    // Starts the car over, so that the sums above do not run into the values read from the file.
    applySettings(*theWeaponTable);
    // A value that is no finite number adds nothing.
    putGameFile(
        "ntnop.dll",
        toCodePage(CodePage::korean, u"[7]\n추가HP=-1.5\nGear2파워=2.9\n[9]\n추가HP=nan\nGear2파워=-inf\n"));
    for (const int32_t item : {7, 8, 9})
        addItemBonuses(item);
    // The fraction of -1.5 is cut off toward zero, which gives -1 and not -2.
    EXPECT_EQ(car.extraHp, -1);
    EXPECT_FLOAT_EQ(car.gearPower[2], 3.4f);
    EXPECT_EQ(car.boosterTimeBonus, 25);
}

}  // namespace
}  // namespace vantorel::test

namespace vantorel::test {
namespace {

/// The first slot's cost, which lies where the second slot's picture begins.
DecodedImage firstCostWith(int32_t cost) {
    App& game = app();
    game.weapons[0].cost = cost;
    theDevice->Clear({}, D3DCLEAR_TARGET, 0xff000000, 1);
    // weaponHud() draws through this shared sprite, so the call has to lie between Begin and End,
    // and the snapshot after both.
    Sprite9->Begin(D3DXSPRITE_ALPHABLEND);
    weaponHud(*theRaceHud);
    Sprite9->End();
    return snapshot("weapon-slots-cost-" + std::to_string(cost));
}

TEST(WeaponSlots, ACostIsDrawnOverTheNextSlotsPicture) {
    startItemRace(0);
    App& game = app();
    copyItemsToApp(*theWeaponTable);
    // Weapon 0 sits in the first two slots, so the picture replaced below is also the one that the
    // second slot draws.
    std::ranges::copy(std::array{0, 0, emptySlot, emptySlot}, game.keySlots);
    // Enough coins for either cost, so the two frames differ in the digit alone.
    game.coins = 50;
    // Opaque all over, so that whatever lies under the second picture is hidden.
    const ComPtr<IDirect3DTexture9> opaque =
        makeTexture(theDevice.get(), 384, std::vector<D3DCOLOR>(384 * 96, 0xff808080));
    // The HUD is given a plain pointer, so `opaque` has to live through both draws.
    theRaceHud->pictures[game.weapons[0].picture] = opaque.get();
    const DecodedImage five = firstCostWith(5);
    const DecodedImage seven = firstCostWith(7);
    // Where the first slot's cost and the second slot's picture overlap. If the picture were drawn
    // last, a 5 and a 7 would look the same here.
    constexpr RECT cost{79, 29, 89, 39};
    int32_t differing = 0;
    for (int32_t y = cost.top; y < cost.bottom; ++y)
        for (int32_t x = cost.left; x < cost.right; ++x)
            differing += !nearColour(five.at(x, y), seven.at(x, y), 8);
    EXPECT_GT(differing, 5);
}

}  // namespace
}  // namespace vantorel::test

namespace vantorel::test {
namespace {

TEST(MissionDigits, EachDigitLiesAtItsOwnPlace) {
    startItemRace(0);
    // Digit k of the strip is a cell of red 20 k + 10.
    std::vector<D3DCOLOR> strip(210 * 27);
    // The strip is 210 pixels wide with ten cells of 21, so the column divided by 21 is the digit.
    for (size_t pixel = 0; pixel < strip.size(); ++pixel)
        strip[pixel] = 0xff000000 | uint32_t(20 * (pixel % 210 / 21) + 10) << 16;
    const ComPtr<IDirect3DTexture9> digits = makeTexture(theDevice.get(), 210, strip);
    Missions& missions = *theMissions;
    missions.digits = digits.get();
    theDevice->Clear({}, D3DCLEAR_TARGET, 0xff000000, 1);
    Sprite9->Begin(D3DXSPRITE_ALPHABLEND);
    // 47 is drawn as 0, 4 and 7, giving reds 10, 90 and 150. 1234 does not fit three digits and is
    // shown as 999, with red 190 three times.
    drawThreeDigitsMissions(missions, 47, 100, 200, 300, 250, 500, 300);
    drawThreeDigitsMissions(missions, 1234, 100, 500, 140, 500, 180, 500);
    Sprite9->End();
    const DecodedImage frame = snapshot("mission-digits");
    // Samples near the middle of a 21 by 27 cell, away from its edges.
    const auto redAt = [&](int32_t x, int32_t y) { return frame.at(x + 10, y + 13).r; };
    EXPECT_EQ(std::tuple(redAt(100, 200), redAt(300, 250), redAt(500, 300)), std::tuple(10, 90, 150));
    EXPECT_EQ(std::tuple(redAt(100, 500), redAt(140, 500), redAt(180, 500)), std::tuple(190, 190, 190));
    // The missions object outlives this test but the texture does not, so the pointer is taken
    // back.
    missions.digits = nullptr;
}

}  // namespace
}  // namespace vantorel::test
