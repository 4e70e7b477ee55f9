/*
 * Plays the menu pages as a user would: commands open a page, the cursor and the left button are
 * set, and frame(drawMenuPages) lets the page react. The results are read from the garage, the
 * popups, the buttons and the app's fields, which the client code shares, or from the captured
 * picture. Where the place of a text matters, a recording font takes the place of the lobby's font
 * for a frame. Clicks need frames to be noticed, so the order of cursor, button and frame is part
 * of each test.
 */
#include "../lobby/lobby_fixture.h"
#include "client/game/hud/race_hud.h"
#include "client/game/lobby/screens.h"
#include "client/game/lobby/widgets.h"
#include "client/game/shell/commands.h"
#include "client/game/shop/garage.h"
#include "client/game/shop/garage_setup.h"
#include "client/game/shop/name_colours.h"
#include "client/game/shop/qiv_shop.h"
#include "client/game/shop/rankings.h"
#include "client/game/shop/trophies.h"
#include "client/game/shop/weapon_icons.h"
#include "client/runtime/memory.h"

namespace vantorel::test {
namespace {

/// Passes every text on to the lobby's font and keeps where it went.
class TextRecorder final : public ID3DXFont {
public:
    struct Drawn {
        std::string text;
        RECT area;
        D3DCOLOR colour;
    };

    explicit TextRecorder(ID3DXFont* font) : font_(font) {}

    HRESULT QueryInterface(const void*, void*&) override { return E_NOINTERFACE; }
    // No references are counted, so AddRef and Release never end the object's life. The tests
    // delete it themselves.
    uint32_t AddRef() override { return 1; }
    uint32_t Release() override { return 1; }
    HRESULT GetDevice(Out<IDirect3DDevice9> device) override { return font_->GetDevice(device); }
    HRESULT GetDescA(D3DXFONT_DESCA& desc) override { return font_->GetDescA(desc); }
    HRESULT GetDescW(D3DXFONT_DESCW& desc) override { return font_->GetDescW(desc); }
    int32_t DrawTextA(ID3DXSprite* sprite, const char* text, int32_t count, RECT* area, uint32_t format,
                      D3DCOLOR colour) override {
        // A negative count means that the text runs to its terminating zero. The area is copied
        // before the call is passed on, because a font may write to the rectangle it is given.
        drawn.push_back({count < 0 ? std::string(text) : std::string(text, size_t(count)), *area, colour});
        return font_->DrawTextA(sprite, text, count, area, format, colour);
    }
    int32_t DrawTextW(ID3DXSprite* sprite, const char16_t* text, int32_t count, RECT* area, uint32_t format,
                      D3DCOLOR colour) override {
        // Wide texts are passed on but not recorded, so areasOf does not find them.
        return font_->DrawTextW(sprite, text, count, area, format, colour);
    }

    /// Where `text` was drawn in `colour`, once for each time.
    std::vector<RECT> areasOf(std::string_view text, D3DCOLOR colour) const {
        std::vector<RECT> areas;
        for (const Drawn& line : drawn)
            if (line.text == text && line.colour == colour)
                areas.push_back(line.area);
        return areas;
    }

    std::vector<Drawn> drawn;

private:
    // Borrowed from the lobby, not owned. It must live as long as the recorder is drawn with.
    ID3DXFont* font_;
};

class Pages : public InLobby {
protected:
    // Takes five frames: the button up and then down at `from`, still down at `to`, then up there
    // for two frames. The first one makes the press begin at `from`, not somewhere on the way.
    static void drag(POINT from, POINT to) {
        for (auto [place, down] :
             {std::pair{from, false}, {from, true}, {to, true}, {to, false}, {to, false}}) {
            moveTo(place);
            setLeftButton(down);
            frame(drawMenuPages);
        }
    }
};

TEST_F(Pages, ACardOpensThePaymentUnlessItsLevelIsTooHigh) {
    constexpr POINT firstCard{380, 220};
    initGarage(garage());
    uiCommand(ButtonId::MainShop);
    app().level = 0;
    click(drawMenuPages, firstCard);
    EXPECT_EQ(garage().selectedCard, -1);
    EXPECT_EQ(popups().slots[0].kind, PopupKind::Notice);

    // Clears the notice of the first click, so that slot 0 shows what the second click opens.
    initPopups(popups());
    app().level = 1;
    click(drawMenuPages, firstCard);
    EXPECT_EQ(garage().selectedCard, 0);
    EXPECT_EQ(popups().slots[0].kind, PopupKind::Pay);
}

TEST_F(Pages, TheCardsReadTheCursorThroughTheClientsImports) {
    using CursorReader = CodePointer<bool(POINT&)>;
    // The slot holds the pointer that the client reads the cursor through. Exchanging it acts like
    // a hook placed there by other code.
    CursorReader& slot = *toPtr<CursorReader>(0x6b63cc);
    const CursorReader served = std::exchange(slot, CursorReader([](POINT& point) {
                                                  point = {380, 220};  // On the first card.
                                                  return true;
                                              }));
    initGarage(garage());
    uiCommand(ButtonId::MainShop);
    app().level = 1;
    // The click is made at a spot away from the cards, so card 0 can be selected only if the
    // replaced reader was asked.
    click(drawMenuPages, {20, 20});
    // The slot belongs to the shared client memory, so the served reader is put back for whatever
    // runs next.
    slot = served;
    EXPECT_EQ(garage().selectedCard, 0) << "a hook in the client's slot is seen";
}

TEST_F(Pages, TheLockPictureAndTheLevelCheckEachFollowTheirOwnPatchByte) {
    constexpr POINT firstCard{380, 220};
    constexpr RECT lockPicture{313, 225, 467, 252};
    constexpr Address lockPictureTest = 0x4bf006;
    initGarage(garage());
    uiCommand(ButtonId::MainShop);
    app().level = 0;
    const auto picture = [] {
        frame(drawMenuPages);
        return captureFrame(theDevice.get());
    };
    const DecodedImage locked = picture();
    // Only the byte at the picture's test is changed, to 0xe9, the x86 opcode of a near jump. The
    // old value is kept for putting it back.
    const uint8_t kept = std::exchange(arena.base[lockPictureTest], uint8_t{0xe9});
    const DecodedImage unlocked = picture();
    int differing = 0;
    // Compares the two pictures only where the lock is drawn, an area of 154 by 27 pixels, or
    // 4158, so that changes elsewhere do not count.
    for (int32_t y = lockPicture.top; y < lockPicture.bottom; ++y)
        for (int32_t x = lockPicture.left; x < lockPicture.right; ++x)
            differing += locked.at(x, y) != unlocked.at(x, y);
    EXPECT_GT(differing, 200) << "the lock picture goes with its own byte";

    // The click comes before the byte is restored, which shows that the changed byte does not lift
    // the level check.
    click(drawMenuPages, firstCard);
    arena.base[lockPictureTest] = kept;
    EXPECT_EQ(garage().selectedCard, -1) << "the level check keeps to the click's byte";
    EXPECT_EQ(popups().slots[0].kind, PopupKind::Notice);
}

TEST_F(Pages, TheScrollTrackTurnsPagesAndBearsHavingNone) {
    constexpr POINT belowThumb{985, 480};
    initGarage(garage());
    // A click below the thumb turns one page on where there is one. The characters have a single
    // page and stay at 0, and the room without suits stays at -1.
    for (auto [tab, page] :
         {std::pair{ButtonId::ShopAll, 1}, {ButtonId::ShopCharacters, 0}, {ButtonId::MyRoomSuits, -1}}) {
        uiCommand(tab);
        click(drawMenuPages, belowThumb);
        EXPECT_EQ(garage().page, page);
    }
}

TEST_F(Pages, AnItemOwnedForGoodIsTriedOnWithoutPaymentCanBeBoughtAndTheThumbItselfOnlyDropsTheSelection) {
    constexpr POINT firstCard{380, 220};
    constexpr POINT onThumb{985, 150};
    initGarage(garage());
    uiCommand(ButtonId::MainShop);
    uiCommand(ButtonId::ShopAll);
    // High enough that the level check cannot be what decides the click.
    app().level = 99;
    const GarageItem& first = listedItems(garage())[size_t(garage().cards[0].item)];
    itemInfo& forGood = *gameNew<itemInfo>();
    forGood.code = uint32_t(first.code);
    // The first card's own code is put among the player's items, so the click meets something that
    // is already owned.
    client.game.items[0] = &forGood;

    click(drawMenuPages, firstCard);
    EXPECT_EQ(garage().selectedCard, 0);
    EXPECT_EQ(garage().chosen.code, first.code);
    EXPECT_NE(popups().slots[0].kind, PopupKind::Pay);
    EXPECT_TRUE(uiButton(ButtonId::BuyItem).clickable) << "buy follows the selection alone";

    // With a single page, staying on page 0 would prove nothing about the thumb.
    ASSERT_GT(garage().lastPage, 0);
    click(drawMenuPages, onThumb);
    EXPECT_EQ(garage().page, 0);
    EXPECT_EQ(garage().selectedCard, -1);
    // The button follows the selection only when the page is drawn again.
    frame(drawMenuPages);
    EXPECT_FALSE(uiButton(ButtonId::BuyItem).clickable);
}

TEST_F(Pages, TheOwnRanksSitInTheirOwnBoxesBesideTheOwnLines) {
    // The test finds the player's and the clan's own lines by this colour, so other lines with the
    // same numbers do not count.
    constexpr D3DCOLOR yellow = 0xffffff00;
    Rankings& rankings = lobby().rankings;
    rankings.ownPlayer = {7, cstring(u"Ada"), 120};
    rankings.ownClan = {3, cstring(u"Kestrels"), 55};
    app().hasClan = true;
    ID3DXFont* const font = theFont.get();
    TextRecorder& recorder = *gameNew<TextRecorder>(font);
    // The recorder is in the slot for this one frame only, and the lobby's font is back before
    // anything else draws.
    theFont.slot() = &recorder;
    frame(rankingsPage);
    theFont.slot() = font;

    // A line's text goes 2 pixels in, into the line centred in its box.
    const auto line = [](RECT box) {
        // For the box from 421 to 435 the height is 14, so the text starts (14 - 11) / 2 = 1 pixel
        // down, at 322, 422. A box 23 high moves it down by 6.
        return std::vector{textLine(box.left + 2, box.top + (box.height() - 11) / 2, box.right)};
    };
    EXPECT_EQ(recorder.areasOf("7", yellow), line({320, 421, 376, 435}));
    EXPECT_EQ(recorder.areasOf("3", yellow), line({638, 412, 684, 435}));
    EXPECT_EQ(recorder.areasOf("120", yellow), line({532, 413, 616, 436}));
    EXPECT_EQ(recorder.areasOf("55", yellow), line({895, 413, 999, 436}));

    // Without a clan the right column has no yellow line.
    recorder.drawn.clear();
    app().hasClan = false;
    theFont.slot() = &recorder;
    frame(rankingsPage);
    theFont.slot() = font;
    EXPECT_TRUE(recorder.areasOf("3", yellow).empty());
    EXPECT_EQ(recorder.areasOf("7", yellow).size(), 1u);
    gameDelete(&recorder);
}

TEST_F(Pages, TheQivShopClicksOnAPressItSeesBeginAndNotOnOneHeldSinceBeforeItWasShown) {
    lobby().mainMenu = MainMenu::Shop;
    app().qivShopOpen = true;
    // With nothing to pay with, a click on a colour is answered by a notice, which is how the test
    // sees that a click was taken.
    app().qiv = 0;
    ID3DXFont* const font = theFont.get();
    TextRecorder& recorder = *gameNew<TextRecorder>(font);
    // Draws one frame with the button as given. The pages are drawn with the lobby's font and only
    // the popup with the recorder, so nothing from the pages below is recorded.
    const auto shopFrame = [&](bool down) {
        window::setKey(VK_LBUTTON, down);
        frame(drawMenuPages);
        theFont.slot() = &recorder;
        qivShop::popup();
        theFont.slot() = font;
        wait(16);
    };
    // Counts over all frames so far, since the recorder is not cleared. The notice drawn in two
    // frames would count twice.
    const auto toldToRace = [&] {
        return std::ranges::count(recorder.drawn,
                                  std::string(qivShop::notEnoughQiv) + "\n" + qivShop::notEnoughQivDetail,
                                  &TextRecorder::Drawn::text);
    };

    moveTo({380, 220});  // The first colour's card.
    shopFrame(false);
    // No frame is drawn in this gap, so the press in the next one may have begun before the shop
    // was shown.
    wait(300);  // Pressed meanwhile, on another screen.
    shopFrame(true);
    shopFrame(true);
    EXPECT_EQ(toldToRace(), 0) << "held since before the shop was drawn again";
    // The release has to be seen in a frame before the next press can count as new.
    shopFrame(false);
    shopFrame(true);
    EXPECT_EQ(toldToRace(), 1);
    gameDelete(&recorder);
}

TEST_F(Pages, DraggedWeaponsFillAndSwapKeysButNotTheClosedOne) {
    const auto key = [](int32_t index) { return POINT{352 + 77 * index, 249}; };
    const auto listed = [](int32_t index) { return POINT{347 + 69 * index, 335}; };
    // Copies the four keys, so that they can be compared as a whole.
    const auto keys = [] { return std::to_array(app().keySlots); };
    app().netMode = false;
    initKeys(*theWeaponList);
    // Comes after initKeys, so that whatever it put on the keys is gone and the test starts with
    // four empty ones.
    std::ranges::fill(app().keySlots, emptySlot);
    uiCommand(ButtonId::MyRoomWeapons);

    drag(listed(1), key(0));
    drag(listed(4), key(2));
    EXPECT_EQ(keys(), (std::array{1, emptySlot, 4, emptySlot}));
    // The target is taken, so the two weapons change places and neither is lost.
    drag(key(0), key(2));
    EXPECT_EQ(keys(), (std::array{4, emptySlot, 1, emptySlot}));

    drag(listed(1), key(1));  // On a key already, so it cannot be taken from the list.
    // The fourth key is still closed and refuses the weapon. The drag after it ends away from the
    // keys, and its weapon stays where it was.
    drag(listed(0), key(3));
    drag(key(0), {700, 400});
    EXPECT_EQ(keys(), (std::array{4, emptySlot, 1, emptySlot}));
    app().fourthSlotOpen = true;
    drag(listed(0), key(3));
    // Weapon 0 is a real weapon, which an empty key must not be confused with.
    EXPECT_EQ(keys()[3], 0);

    // A press on an empty key is spent there: sliding onto the list with it held picks nothing up.
    for (auto [place, down] :
         {std::pair{key(1), false}, {key(1), true}, {listed(2), true}, {key(1), false}, {key(1), false}}) {
        moveTo(place);
        setLeftButton(down);
        frame(drawMenuPages);
    }
    EXPECT_EQ(keys()[1], emptySlot);
}

TEST_F(Pages, ATrophyOfTheSecondPageCanBeWorn) {
    initKeys(*theWeaponList);
    // Nine trophies are one more than the first page holds, so the last of them, id 8, is the only
    // one on page 2.
    for (int32_t id = 0; id < 9; ++id) {
        trophies().slots[id].id = id;
        trophies().owned.push_back(&trophies().slots[id]);
    }
    uiCommand(ButtonId::MyRoomWeapons);
    frame(drawMenuPages);
    uiCommand(ButtonId::TrophiesNext);
    uiCommand(ButtonId::TrophiesNext);
    EXPECT_EQ(trophies().view.page, 2);
    drag({720, 386}, {960, 520});
    EXPECT_EQ(app().wornTrophies[1], 8);
    // Both places are saved in order, and -1 stands for the empty first one.
    EXPECT_EQ(setting("Trophies", "worn_0", ""), "-1,8");
}

TEST_F(Pages, HeldRecordsAreCountedEveryFewSeconds) {
    app().account = "Ada";
    speedRecord(0, 1, 0)->holder = speedRecord(11, 3, 0)->holder = speedRecord(4, 9, 2)->holder = "Ada";
    // A longer name that begins with the player's must not count: the second medal stays at 0.
    speedRecord(0, 1, 1)->holder = "Adam";
    countMyRecords(lobby());
    EXPECT_EQ(std::to_array(app().medals), (std::array{2, 0, 1}));

    speedRecord(0, 1, 0)->holder = "Ben";
    // This comes too soon after the last count, so the old 2 stands. Past 3000 milliseconds the
    // holders are counted again.
    countMyRecords(lobby());
    EXPECT_EQ(app().medals[0], 2);
    wait(3001);
    countMyRecords(lobby());
    EXPECT_EQ(app().medals[0], 1);
}

TEST_F(Pages, FullListsWithOverLongTextsDraw) {
    const std::string text(600, 'W');
    vantorel::ClanPage& clan = lobby().clan;
    clan.clanName = text;
    clan.masterName = text;
    clan.clanIntro = text;
    clan.clanFront = clan.clanBack = 9999;
    for (PostRow& line : clan.board) {
        line.inUse = line.highlighted = true;
        line.text = text;
    }
    for (RankingLine& line : lobby().rankings.topPlayers)
        line = {INT32_MIN, toUtf16(text), INT32_MIN};
    speedRecord(0, 1, 0)->holder = text;
    app().netMode = false;
    for (MainMenu screen : {MainMenu::ClanPage, MainMenu::Rankings, MainMenu::SpeedRecords}) {
        lobby().mainMenu = screen;
        frame(drawMenuPages);
        // This strip lies left of the pages, so a single drawn pixel in it means that a text ran
        // out.
        EXPECT_EQ(drawn({0, 126, 300, 548}), 0) << "a text has left its page";
    }
    // The notice line keeps 255 of the 600 characters.
    EXPECT_EQ(lobby().clanNoticeLine.size(), 255u);
}

}  // namespace
}  // namespace vantorel::test
