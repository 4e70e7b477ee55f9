/*
 * Drives the lobby's popups with a simulated cursor, keyboard and clock, and checks what they show
 * and send. A test opens a popup, types into its edit boxes, clicks, draws frames and then
 * compares the popups still open, the messages recorded by the joined servers and the lobby's
 * fields. Input is handled while the popups are drawn, and a closed popup needs a run of frames to
 * fade, so the number of frames between steps matters. One fixture starts with stocked lists and a
 * clan; another, derived from it, starts empty and then overfills the lists.
 */
#include "../online/online_fixture.h"
#include "client/game/chat/curse_filter.h"
#include "client/game/lobby/emblems.h"
#include "client/game/lobby/lobby_frame.h"
#include "client/game/popups/layouts.h"
#include "client/game/popups/popup_layer.h"
#include "client/game/shell/button_table.h"
#include "client/game/shell/commands.h"
#include "client/game/shell/edit_boxes.h"
#include "client/game/shell/language_texts.h"
#include "client/game/shell/main_window.h"
#include "client/host/heap.h"
#include "client/platform/window/keyboard.h"
#include "client/platform/window/mouse.h"
#include "client/platform/window/user32.h"
#include "client/platform/window/virtual_keys.h"
#include "client/state/garage.h"
#include "client/state/shell_globals.h"
#include "community_data.h"
#include "support/scene.h"

namespace vantorel::test {
namespace {

using enum ButtonId;
using Kind = PopupKind;

/// The lobby's pictures and buttons, joined servers, and a player who leads a clan.
class PopupLayer : public Online {
protected:
    // ASSERT_TRUE leaves this function when the texts or the main window are missing, so none of
    // the later steps runs without them.
    void SetUp() override {
        ASSERT_TRUE(loadLanguageTexts(app()) && createMainWindow());
        startScene();
        loadCurseList(chatState());
        readCurseWords(chatState(), "[darn]\n[End]");
        registerButtons(*theUiButtons);
        clearEmblemTables(emblems());
        initLobby(lobby(), Sprite9.get());
        *windowActive = app().buttonsReadCursor = true;
        // Parks the cursor in the screen's corner, away from the popups.
        pointAt({5, 5});
        join();
        if (!stocked())
            return;
        // Tests below count on these numbers. Seventeen posts put post 12 on board row 5, fourteen
        // members leave two for the second page of the member list, and sizes of 3n make Clan1 the
        // smallest clan.
        addFriends(client.messenger, 20);
        addClans(client.messenger, 12, [](int32_t n) { return 3 * n; });
        addPosts(client.messenger, 17);
        foundClan(client, 14);
        for (int32_t key = 1; key <= 12; ++key)
            addGift(key);
    }

    // SetUp asks this after construction, so an override in a derived fixture counts. A call from
    // the constructor would reach this version instead.
    virtual bool stocked() const { return true; }

    void addGift(int32_t key, std::string_view sender = "Friend",
                 const cstring& message = u"Happy birthday!") {
        // Taken from the game's heap and handed to the gift table, so nothing here frees it. The
        // item code repeats after seven keys: gift 3 and gift 10 both get 1004.
        giftInfo* gift = gameNew<giftInfo>();
        gift->key = uint32_t(key);
        gift->itemCode = 1001 + uint32_t(key % 7);
        gift->senderName = numbered(sender, key);
        gift->message = message;
        client.game.gifts.insert(key, gift);
    }

    static void frames(int count = 1) {
        for (; count > 0; --count) {
            // A fixed background makes drawn areas countable and two snapshots comparable pixel by
            // pixel.
            theDevice->Clear(D3DCLEAR_TARGET, 0xff5a8fc8);
            drawPopups(popups());
            // A press lasts for one frame. With a count above 1, the first frame sees the click
            // and the others see the buttons at rest.
            app().leftClick = app().rightClick = MouseEvent::None;
            app().leftButton = MouseEvent::Released;
        }
    }

    // Twelve frames cover a whole fade in either direction, which takes eleven.
    static void settle() { frames(12); }

    static void open(Kind kind, std::string_view text = {}) {
        openPopup(kind, text);
        frames(2);
    }

    static void pointAt(POINT at) { window::cursorOverride = at; }

    static void click(POINT at) {
        pointAt(at);
        app().leftClick = app().leftButton = MouseEvent::Pressed;
        frames();
    }

    // Menu buttons get their position when they are drawn, so a menu must have been drawn before
    // its button can be hit. Four pixels inward lands within the button.
    static void click(ButtonId id) {
        const Vec3 corner = uiButton(id).position;
        click({int32_t(corner.x) + 4, int32_t(corner.y) + 4});
    }

    // Sends the click event but leaves the key state up. Places that also look at the key need
    // holdRight.
    static void rightClick(POINT at) {
        pointAt(at);
        app().rightClick = MouseEvent::Pressed;
        frames();
    }

    /// With the button seen as down, as the mail page wants.
    static void holdRight(POINT at) {
        window::setKey(VK_RBUTTON, true);
        rightClick(at);
        window::setKey(VK_RBUTTON, false);
    }

    /// How many pixels of the area differ between two frames.
    static int changed(const DecodedImage& a, const DecodedImage& b, const RECT& area) {
        int count = 0;
        for (int32_t y = area.top; y < area.bottom; ++y)
            for (int32_t x = area.left; x < area.right; ++x)
                count += a.at(x, y) != b.at(x, y);
        return count;
    }

    // Replaces the whole text of the box, including what an earlier case typed.
    static void type(HWND box, const char* text) { SetWindowTextA(box, text); }

    /// From the lowest, without those that fade out.
    static std::vector<Kind> openKinds() {
        std::vector<Kind> kinds;
        for (const PopupSlot& slot : popups().slots)
            if (slot.active && !slot.closing)
                kinds.push_back(slot.kind);
        return kinds;
    }

    /// Answers the text of the topmost notice, and closes it.
    static std::string dismissNotice() {
        settle();
        // currentSlot is asked when something is open and not otherwise. The fixed answer makes a
        // comparison fail with a readable text instead of clicking on another popup.
        if (!popups().anyOpen || popups().currentSlot().kind != Kind::Notice)
            return "no notice";
        const PopupSlot& notice = popups().currentSlot();
        // A notice keeps its text in a wide or a narrow field. It is copied before the click,
        // since the slot is given up once the notice has closed.
        std::string text = notice.wide ? toUtf8(notice.titleWide) : std::string(notice.title);
        click(MessageOk);
        settle();
        return text;
    }

    static std::string text(TextId id) { return toUtf8(appText(id)); }
};

TEST_F(PopupLayer, EveryKindDrawsWithoutAllocatingAndCloses) {
    lobby().selectedName = "Friend3";
    lobby().clanNoticeLine = "Clan race on Friday at eight!";
    lobby().clanIntroDraft = lobby().clan.clanIntro;
    lobby().emblemChoice = {.chosenBack = 2, .chosenFront = 5, .clanEmblemBack = 2, .clanEmblemFront = 5};
    garage().chosen.shopIndex = -1;
    for (int32_t number = 0; number <= int32_t(Kind::ConfirmDeleteGift); ++number) {
        const auto kind = Kind(number);
        // The numbers between these two kinds are not opened.
        if (kind > Kind::AddFriend && kind < Kind::LevelUp)
            continue;
        openPopupEntry(popups(), kind, u"The room is full.", u"Drifters");
        popups().slots[0].text = "Friend3";
        // Starts the fade at 200 of 255, so the three frames up to the snapshot are enough to
        // finish it.
        popups().slots[0].alpha = 200;
        frames(2);
        // Measured after two frames, so what the first drawing of a popup allocates is not
        // counted. From here a frame may not change the number of blocks.
        const auto before = gameHeapUse();
        frames();
        // A box for typed text is trimmed each frame through a client string, which takes a block and
        // gives it back.
        const bool typed = kind == Kind::CreateRoom || kind == Kind::EnterRoomPassword;
        EXPECT_EQ(gameHeapUse().blocks, before.blocks) << number;
        if (!typed) {
            EXPECT_EQ(gameHeapUse().allocations, before.allocations) << number;
        }

        const DecodedImage frame = snapshot(format("popup_%02d", number));
        // The area has 220 * 70 = 15,400 pixels, so about two thirds must differ from the
        // background, which is read at the corner.
        EXPECT_GT(countDrawn(frame, {400, 350, 620, 420}, frame.at(0, 0)), 10'000) << number;
        // The level-up has no answer but OK.
        (kind == Kind::LevelUp ? popups().yesPressed : popups().noPressed) = true;
        frames();
        EXPECT_TRUE(openKinds().empty()) << number;
        // Cuts the fade-out short, so two frames are enough to clear the slot for the next kind.
        popups().slots[0].alpha = 0;
        frames(2);
        EXPECT_FALSE(popups().anyOpen) << number;
        EXPECT_EQ(lobby().popupUp, kind == Kind::WriteMessage)
            << number << ": the mail lies over another popup";
        // Writing a message leaves this set, and the next kind would start with it.
        lobby().popupUp = false;
    }
}

TEST_F(PopupLayer, FadesAndShowsTheLastOpenedFirst) {
    showNotice("first");
    showNotice("second");
    frames();
    // Opacity grows by 25 a frame. Ten more frames would make 275, which is held at 255.
    EXPECT_EQ(popups().currentSlot().alpha, 25);
    frames(10);
    EXPECT_EQ(popups().currentSlot().alpha, 255);
    click(MessageOk);
    // The closed notice still occupies its slot ten frames after the click and gives it up on the
    // eleventh. The first notice, in the slot below, is then the topmost.
    frames(10);
    EXPECT_TRUE(popups().slots[1].active);
    frames();
    EXPECT_FALSE(popups().slots[1].active);
    EXPECT_EQ(dismissNotice(), "first");
}

TEST_F(PopupLayer, IsAnsweredInOneFrameAndNeverByAnEarlierPress) {
    note(messenger, CLMS::Agree_Friend_Answer);
    // Both the flag and a full stroke of Enter come before the popup opens. Neither may count as
    // an answer to it.
    popups().yesPressed = true;
    window::setKey(VK_RETURN, true);
    window::setKey(VK_RETURN, false);
    open(Kind::FriendRequestReceived, "Ada");
    settle();
    EXPECT_EQ(sent(), Texts{});

    // Enter and Escape in the same frame give both answers, yes before no. The second frame with
    // the keys held and the two clicks on the fading popup must add nothing.
    window::setKey(VK_RETURN, true);
    window::setKey(VK_ESCAPE, true);
    frames(2);
    click(MessageOk);
    click(MessageCancel);
    EXPECT_EQ(sent(), (Texts{"Agree_Friend_Answer \"Ada\" 1", "Agree_Friend_Answer \"Ada\" 0"}));
}

TEST_F(PopupLayer, TheEnterThatOpenedANoticeDoesNotCloseIt) {
    window::setKey(VK_RETURN, true);
    showNotice("The game server cannot be reached.");
    settle();
    EXPECT_EQ(openKinds(), std::vector{Kind::Notice});

    window::setKey(VK_RETURN, false);
    // Draws a frame with the key up, so that the following press counts as a new one.
    frames();
    window::setKey(VK_RETURN, true);
    settle();
    window::setKey(VK_RETURN, false);
    EXPECT_TRUE(openKinds().empty());
}

TEST_F(PopupLayer, QuittingAtOnceClosesEveryTopLevelFormWindowFirst) {
    // The window procedure has to be a plain function pointer, so its lambda cannot capture and
    // reaches this list because it is static.
    static std::vector<HWND> closed;
    RegisterClassExA({.lpfnWndProc =
                          [](HWND window, uint32_t id, WPARAM, LPARAM) {
                              if (id == WM_CLOSE)
                                  closed.push_back(window);
                              return LRESULT{0};
                          },
                      .lpszClassName = "helper"});
    const auto make = [](const char* title, HWND parent = HWND::none) {
        return CreateWindowExA(0, "helper", title, WS_CAPTION, 0, 0, 10, 10, parent, 0, 0, nullptr);
    };
    const HWND first = make("Form1");
    make("Form2");
    // Has the right title but a parent, so it is not a top-level window and must not be closed.
    // Form2 is top-level but has another title.
    make("Form1", first);
    const HWND second = make("Form1");
    open(Kind::ConfirmExitNow);
    EXPECT_EQ(closed, std::vector<HWND>{});
    click(MessageOk);
    EXPECT_EQ(closed, (std::vector{first, second}));

    bool quit = false;
    // Reads the queue to its end, because the quit message may lie behind others.
    for (MSG message; PeekMessageA(message, HWND::none, 0, 0, PM_REMOVE);)
        quit |= message.message == WM_QUIT;
    EXPECT_TRUE(quit);
}

TEST_F(PopupLayer, LeavingTheGameActsOnBothAnswersOfOneFrame) {
    note(game, CLGS::Logout_Notify);
    open(Kind::ConfirmExitToWindows);
    settle();
    // Starts as false, so finding it true shows that one answer was handled, while the logout
    // message shows that the other was too.
    lobby().lobbyInputOn = false;
    popups().yesPressed = popups().noPressed = true;
    frames();
    EXPECT_TRUE(lobby().lobbyInputOn);
    EXPECT_EQ(sent(), Texts{"Logout_Notify"});
}

TEST_F(PopupLayer, ALanguageTextTakesOnlyTheName) {
    // The first %s alone takes the name. The other marks stay in the text as plain characters, so
    // a translated text cannot ask for values that are not given.
    setLanguageText(TextId::MemberExpelled, "%n %s %s %d");
    showNotice(TextId::MemberExpelled, "Ada");
    EXPECT_EQ(dismissNotice(), "%n Ada %s %d");
}

TEST_F(PopupLayer, AnInvitationRefusesItselfAndAPasswordIsSentAsTyped) {
    note(game, CLGS::Enter_Room);
    openPopupEntry(popups(), Kind::GameInvitationReceived, "", "Ada", 7, "key");
    // After exactly 10,000 ms the invitation is still open, and one more closes it. It goes
    // without a message to the server.
    advanceClock(10'000);
    frames(2);
    EXPECT_EQ(openKinds().size(), 1u);
    advanceClock(1);
    settle();
    EXPECT_EQ(sent(), Texts{});

    type(app().boxes.passwordBox, "old");
    openPopupEntry(popups(), Kind::EnterRoomPassword, "", "", 9);
    frames(2);
    // Opening the popup empties the box and gives it the focus, so the old password cannot be sent
    // by mistake.
    EXPECT_EQ(windowText(app().boxes.passwordBox), "");
    EXPECT_EQ(GetFocus(), app().boxes.passwordBox);
    type(app().boxes.passwordBox, " secret ");
    frames();
    snapshot("room_password");
    // The spaces around the word are trimmed before it is sent, and the 9 is the number given when
    // the popup was opened.
    click(MessageOk);
    EXPECT_EQ(sent(), Texts{"Enter_Room 9 \"secret\""});
}

TEST_F(PopupLayer, AJoinRequestOnALaterPageIsAnsweredByName) {
    note(messenger, CLMS::Clan_Answer);
    uiCommand(JoinRequests);
    frames(2);
    click(RequestsNext);
    // Requests count upwards, five to a page, so row 1 of page 2 is Applicant7.
    click({740, popup::joinRequests::rows.y(1) + 10});
    frames(2);
    click(MessageOk);
    EXPECT_EQ(sent(), Texts{"Clan_Answer \"Applicant7\" 1"});
}

TEST_F(PopupLayer, DeletesTheRightClickedGift) {
    note(game, CLGS::Answer_Gift);
    uiCommand(TakeGift);
    // The cursor first rests on row 0, so the gift that is deleted must have been chosen by the
    // right click on row 2.
    pointAt({170, popup::giftBox::rows.y(0) + 5});
    frames(2);
    holdRight({500, popup::giftBox::rows.y(2) + 5});
    click(GiftMenuDelete);
    frames(2);
    click(MessageOk);
    EXPECT_EQ(sent(), Texts{"Answer_Gift 1 3 5"});
}

TEST_F(PopupLayer, ARefusedJoinMessageIsNotReportedAsSentAndClosesNoStranger) {
    // The board lies underneath all the time. Each round must close the join popup and leave the
    // board with one notice over it, whichever way the text is judged.
    open(Kind::Board);
    for (const auto& [typed, notice] : {std::pair{" ", TextId::MessageMissing},
                                        {"darn", TextId::BadWord},
                                        {"Hello", TextId::JoinRequestSent}}) {
        open(Kind::JoinClan);
        type(app().boxes.joinMessageBox, typed);
        click(MessageOk);
        EXPECT_EQ(openKinds(), (std::vector{Kind::Board, Kind::Notice}));
        EXPECT_EQ(dismissNotice(), text(notice));
    }
}

TEST_F(PopupLayer, TheBoardOffersDeleteOnOwnPostsAndToTheMasterOnEveryPost) {
    note(messenger, CLMS::Delete_Clan_Board);
    open(Kind::Board);
    // The newest post comes first: row 0 holds post 17, row 5 post 12.
    const auto rowPoint = [](int32_t row) { return POINT{300, 261 + 25 * row + 10}; };
    // The right click puts the delete button at the cursor, and the left click lands four pixels
    // inside it.
    const auto deleteAt = [&](int32_t row) {
        rightClick(rowPoint(row));
        click({rowPoint(row).x + 4, rowPoint(row).y + 4});
    };
    app().isClanMaster = false;
    // Row 5 holds post 17 - 5 = 12, which this account wrote. Row 0 belongs to somebody else, so
    // no button appears there and the left click sends nothing.
    app().account = "Member12";
    deleteAt(0);
    EXPECT_EQ(sent(), Texts{});
    deleteAt(5);
    // Calling sent() also empties the record, so a check sees what arrived since the one before.
    EXPECT_EQ(sent(), Texts{"Delete_Clan_Board 12"});

    app().isClanMaster = true;
    rightClick(rowPoint(0));
    click({700, 300});
    click({rowPoint(0).x + 4, rowPoint(0).y + 4});
    EXPECT_EQ(sent(), Texts{}) << "a left click elsewhere hides the button";
    deleteAt(0);
    EXPECT_EQ(sent(), Texts{"Delete_Clan_Board 17"});
}

TEST_F(PopupLayer, FoundingNeedsACheckedNameAndWarnsOnceAboutTheEmblem) {
    note(messenger, CLMS::Create_Clan);
    // SetUp has made the player a clan's master, and that clan has to go before another can be
    // founded.
    clearClanState(client.messenger);
    app().level = 2;
    uiCommand(CreateClan);
    frames(2);
    type(app().boxes.clanNameBox, " Sliders ");
    type(app().boxes.clanIntroBox, "Hi");
    click(DialogOk);
    EXPECT_EQ(dismissNotice(), text(TextId::ClanNameUnchecked));
    // Set by hand in place of a name check, so that the next refusal can come from the bad words.
    app().community.clanNameChecked = true;
    type(app().boxes.clanNameBox, "darn");
    type(app().boxes.clanIntroBox, "darn it");
    click(DialogOk);
    EXPECT_EQ(dismissNotice(), text(TextId::BadWord));
    EXPECT_EQ(dismissNotice(), text(TextId::BadWord)) << "one for each box";
    type(app().boxes.clanNameBox, " Sliders ");
    type(app().boxes.clanIntroBox, "Hi");
    click(DialogOk);
    // The first OK without an emblem warns and sends nothing. The second goes through with emblem
    // numbers 0 0.
    EXPECT_TRUE(dismissNotice().starts_with("No clan logo"));
    EXPECT_EQ(sent(), Texts{});
    click(DialogOk);
    EXPECT_TRUE(sent().at(0).starts_with("Create_Clan 0 0 \"Sliders\" \"Hi\""));
    EXPECT_EQ(openKinds(), std::vector{Kind::CreateClan}) << "until the server answers";
}

TEST_F(PopupLayer, ADroppedEmblemChoiceKeepsTheClansEmblem) {
    messenger.on(CLMS::Update_Clan_Info, [this](HostId, const clanInfo& info) {
        heard.push_back(format("Update_Clan_Info %d %d", info.emblemFront, info.emblemBack));
    });
    // Recorded although no purchase is expected: if dropping the choice still bought the emblem,
    // the message would show up in the comparison at the end.
    note(game, CLGS::BuyItem_Request);
    lobby().clan.clanFront = 5;
    lobby().clan.clanBack = 2;
    uiCommand(ManageClan);
    settle();
    click(ChangeEmblem);
    settle();
    click({popup::emblemPicker::left + 30, popup::emblemPicker::frontsTop + 30});
    // Escape closes the picker on top, while the clan window below stays open. The 5 2 sent
    // afterwards is the clan's own emblem, not the front just clicked.
    window::setKey(VK_ESCAPE, true);
    frames();
    window::setKey(VK_ESCAPE, false);
    settle();
    ASSERT_EQ(openKinds(), std::vector{Kind::ClanManaged});
    click(MessageOk);
    EXPECT_EQ(sent(), Texts{"Update_Clan_Info 5 2"});
}

TEST_F(PopupLayer, AnInvitationSendsEvenAnEmptyNameAndAHandOverTakesTheNameAsTyped) {
    note(messenger, CLMS::Clan_To_User_Invitation, CLMS::Clan_Mandate);
    open(Kind::ClanInvitation);
    // Trimmed to an empty name, which is sent all the same.
    type(app().boxes.invitationBox, "  ");
    click(MessageOk);
    settle();
    Texts shown;
    // The hand-over does not trim. With the leading space no member matches and nothing is sent,
    // while the exact name is sent as member number 2.
    for (const char* typed : {" Member2", "Member2"}) {
        open(Kind::ClanTransfer);
        type(app().boxes.transferBox, typed);
        click(MessageOk);
        shown.push_back(dismissNotice());
    }
    EXPECT_EQ(shown.at(0), text(TextId::NoSuchMember));
    EXPECT_EQ(sent(), (Texts{"Clan_To_User_Invitation \"\"", "Clan_Mandate 2"}));
}

TEST_F(PopupLayer, ANewWelcomeTextKeepsTheClansIntroductionAndEmblem) {
    messenger.on(CLMS::Update_Clan_Info, [this](HostId, const clanInfo& info) {
        heard.push_back(format("Update_Clan_Info \"%s\" %d %d \"%s\"", info.introduction.utf8().c_str(),
                               info.emblemFront, info.emblemBack, info.welcomeText.utf8().c_str()));
    });
    // Empties the draft and the emblem choice, so the introduction and the 5 2 in the message can
    // come from the clan's record alone.
    lobby().clanIntroDraft = "";
    lobby().emblemChoice = {};
    open(Kind::WelcomeMessage);
    type(app().boxes.welcomeBox, " Hi all ");
    click(SaveWelcome);
    EXPECT_EQ(sent(), Texts{"Update_Clan_Info \"Sideways is faster.\" 5 2 \"Hi all\""});
    EXPECT_EQ(app().community.clanWelcomeText, "Hi all");
}

TEST_F(PopupLayer, TheSearchTurnsToTheClansPage) {
    open(Kind::FindClan);
    type(app().boxes.findClanBox, "Clan1");
    click(MessageOk);
    // The largest clans come first, five to a page: 12 to 8, 7 to 3, then 2 and 1. Clan1 is
    // therefore on page 3 in row 1, counted from 0.
    EXPECT_EQ(lobby().clanListPage, 3);
    EXPECT_EQ(app().community.foundClanRow, 1);

    open(Kind::FindClan);
    type(app().boxes.findClanBox, "Clan77");
    click(MessageOk);
    EXPECT_EQ(dismissNotice(), text(TextId::ClanNotFound));
    // A search without a result leaves the list on the page of the last one found.
    EXPECT_EQ(lobby().clanListPage, 3);
}

TEST_F(PopupLayer, TheMessengerRepliesToAMailAndPagesByItsBar) {
    note(messenger, CLMS::Send_Message_Id);
    // A row number left over from another list, far past the rows shown here.
    app().community.pickedRow = 99;
    uiCommand(Messenger);
    settle();
    click({738, 500});
    EXPECT_EQ(lobby().friendPage, 2);

    click(MessengerMailTab);
    settle();
    // The newest mail comes first, so row 1 is from Sender16.
    holdRight({300, popup::mailTab::rows.y(1) + 5});
    snapshot("mail_menu");
    click(MenuReply);
    frames(2);
    // The order of this list decides, not that of the text: "darn" is listed before "drat", so
    // "drat" stays although it is typed first, and both places with "darn" are masked.
    readCurseWords(chatState(), "[darn]\n[drat]\n[End]");
    type(app().boxes.mailTextBox, " drat, darn it, darn ");
    click(SendMail);  // Only the first word found is masked.
    EXPECT_EQ(sent(), Texts{"Send_Message_Id \"Sender16\" \"drat, **** it, ****\""});
    EXPECT_EQ(openKinds(), std::vector{Kind::Message});
}

TEST_F(PopupLayer, TheMailDateShowsAfterAHalfSecondRestForThreeSeconds) {
    open(Kind::Message);
    settle();
    const POINT onRow{400, popup::mailTab::rows.y(2) + 5};
    const RECT tip = RECT::at(onRow.x, onRow.y, 94, 22);
    pointAt(onRow);
    frames();
    // The limit is exclusive. At 500 ms the picture is still without a date, which makes it the
    // base for the comparisons, and the next millisecond brings the date up.
    advanceClock(500);
    frames();
    const DecodedImage plain = snapshot("mail_without_date");
    const auto shownAfter = [&](uint32_t milliseconds) {
        advanceClock(milliseconds);
        frames();
        // The area has 94 * 22 = 2068 pixels. More than 200 changed ones count as a date being
        // shown.
        return changed(plain, snapshot("mail_date"), tip) > 200;
    };
    EXPECT_TRUE(shownAfter(1));
    EXPECT_TRUE(shownAfter(3000));
    EXPECT_TRUE(shownAfter(1));  // Its last frame.
    EXPECT_FALSE(shownAfter(0));
    // The cursor has not moved since, and a long rest must not bring the date back.
    EXPECT_FALSE(shownAfter(5000));

    // Leaving the row and returning starts the rest anew, so 500 ms are again too short and 501
    // are enough.
    pointAt({onRow.x, onRow.y + 25});
    frames();
    pointAt(onRow);
    frames();
    EXPECT_FALSE(shownAfter(500));
    EXPECT_TRUE(shownAfter(1));
}

TEST_F(PopupLayer, TheMailMenuOffersWhatSuitsItsColumn) {
    open(Kind::Message);
    settle();
    // Changed after the popup has settled, so the rows keep these names. One stands for a clan
    // message, the other for a sender who is already in the friend list below.
    lobby().mailRows[4].name = "Clan Message";
    lobby().mailRows[5].name = "Friend3";
    lobby().friendLines[0].inUse = true;
    lobby().friendLines[0].name = "Friend3";
    const auto rowOf = [](std::string_view sender) {
        for (int32_t row = 0; row < mailRowCount; ++row)
            if (lobby().mailRows[row].inUse && lobby().mailRows[row].name == sender)
                return popup::mailTab::rows.y(row) + 5;
        ADD_FAILURE() << sender;
        return 0;
    };
    const auto offered = [](ButtonId item, POINT at) {
        // Clears the position first, so one left by an earlier frame cannot pass for a button
        // drawn now.
        uiButton(item).position = {};
        frames();
        return uiButton(item).position.x == float(at.x) && uiButton(item).position.y == float(at.y);
    };
    struct Case {
        std::string_view sender;
        int32_t x;
        bool replies;
        ButtonId below;
        bool belowOffered;
    };
    // The column under the cursor decides the second item: delete at x 300, add friend at x 600.
    // Adding is not offered for someone who is a friend already, and a clan message shows the
    // reply item but does not let it be clicked.
    for (const Case& c :
         {Case{"Sender3", 300, true, MenuDeleteMail, true}, Case{"Sender3", 600, true, MenuAddFriend, true},
          Case{"Friend3", 600, true, MenuAddFriend, false},
          Case{"Clan Message", 300, false, MenuDeleteMail, true}}) {
        const POINT at{c.x, rowOf(c.sender)};
        holdRight(at);
        EXPECT_EQ(popups().pickedName.view(), c.sender);
        EXPECT_TRUE(offered(MenuReply, at)) << c.sender;
        EXPECT_EQ(uiButton(MenuReply).clickable, c.replies) << c.sender;
        EXPECT_EQ(offered(c.below, {at.x, at.y + 25}), c.belowOffered) << c.sender << " " << c.x;
    }
    click({300, 650});
    EXPECT_FALSE(offered(MenuReply, {300, 650}));
}

/// Whether the menu item is drawn at that place in the next frame.
bool offered(ButtonId item, POINT at) {
    // The draw has to write the position again. One that stays at zero means the item was not
    // offered.
    uiButton(item).position = {};
    drawPopups(popups());
    app().leftClick = app().rightClick = MouseEvent::None;
    return uiButton(item).position.x == float(at.x) && uiButton(item).position.y == float(at.y);
}

/// The y of a line of the current page that shows this name.
template <size_t Count>
int32_t lineOf(const ContactRow (&rows)[Count], int32_t page, int32_t perPage, const popup::RowGrid& grid,
               std::string_view name) {
    for (int32_t line = 0; line < perPage; ++line)
        if (const ContactRow& row = rows[(page - 1) * perPage + line]; row.inUse && row.name == name)
            return grid.y(line) + 5;
    ADD_FAILURE() << name;
    return 0;
}

TEST_F(PopupLayer, TheFriendMenuOpensOnAPressInTheNameColumnAndOffersWhatTheFriendAllows) {
    open(Kind::FriendInfo);
    settle();
    const auto rowOf = [](std::string_view name) {
        return lineOf(lobby().friendRows, lobby().friendPage, friendsPerPage, popup::friendsTab::rows, name);
    };
    // Message and delete keep whatever their other users made of them.
    uiButton(MenuMessage).clickable = false;
    struct Case {
        int32_t channel;
        std::string_view name;
        bool together;
    };
    // The player's own channel matters: Friend1 can be joined from channel 1 but not from channel
    // 2. The item is drawn in the refused cases too, but cannot be clicked.
    for (const Case& c : {Case{1, "Friend1", true}, Case{2, "Friend1", false}, Case{5, "Friend5", false}}) {
        app().channel = c.channel;
        const POINT at{300, rowOf(c.name)};
        holdRight(at);
        EXPECT_EQ(popups().pickedName.view(), c.name);
        EXPECT_TRUE(offered(MenuTogether, at)) << c.name;
        EXPECT_EQ(uiButton(MenuTogether).clickable, c.together) << c.name << " " << c.channel;
        EXPECT_TRUE(offered(MenuDeleteFriend, {at.x, at.y + 72}));
        // Set to false before the loop and still false, because this menu does not touch the flag.
        EXPECT_FALSE(uiButton(MenuMessage).clickable);
        click({300, 650});
        EXPECT_FALSE(offered(MenuTogether, at));
    }

    // A held button moves the pick without opening the menu, and a press outside the name column opens none.
    const POINT onThird{300, rowOf("Friend3")};
    window::setKey(VK_RBUTTON, true);
    pointAt(onThird);
    frames();
    window::setKey(VK_RBUTTON, false);
    EXPECT_EQ(popups().pickedName.view(), "Friend3");
    EXPECT_FALSE(offered(MenuTogether, onThird));
    // Same line, but x 500 lies outside the name column.
    rightClick({500, onThird.y});
    EXPECT_FALSE(offered(MenuTogether, onThird));

    // An empty line of the last page is picked, and shows no menu.
    click(FriendsDown);
    ASSERT_EQ(lobby().friendPage, 2);
    const POINT empty{300, popup::friendsTab::rows.y(8) + 5};
    holdRight(empty);
    EXPECT_EQ(app().community.pickedRow, friendsPerPage + 8);
    EXPECT_FALSE(offered(MenuTogether, empty));
}

TEST_F(PopupLayer, TheClanMenusSkipTheOwnRowAndPickOnlyWhatTheyList) {
    open(Kind::ClanMemberInfo);
    settle();
    const auto tabRowOf = [](std::string_view name) {
        return lineOf(lobby().memberRows, app().community.clanTabPage, membersPerTabPage,
                      popup::clanTab::rows, name);
    };
    const POINT own{300, tabRowOf("Member1")}, other{300, tabRowOf("Member2")};
    holdRight(own);
    // The own row can be picked, but opens no menu. On the other member's row the message item
    // lies 50 pixels below the cursor.
    EXPECT_EQ(popups().pickedName.view(), "Member1");
    EXPECT_FALSE(offered(MenuMessage, {own.x, own.y + 50}));
    holdRight(other);
    EXPECT_TRUE(offered(MenuMessage, {other.x, other.y + 50}));
    click({300, 650});
    // Closed and faded out first, so the right clicks that follow reach the member list alone.
    closePopups(Kind::ClanMemberInfo);
    settle();

    open(Kind::ClanManInfo);
    settle();
    const auto infoRowOf = [](std::string_view name) {
        return lineOf(lobby().memberRows, lobby().memberInfoPage, membersPerInfoPage, popup::memberList::rows,
                      name);
    };
    const POINT picked{400, infoRowOf("Member3")};
    holdRight(picked);
    EXPECT_TRUE(offered(MemberMessage, picked));
    click({300, 650});
    EXPECT_FALSE(offered(MemberMessage, picked));
    // Any press reopens it, wherever the cursor is.
    rightClick({260, 140});
    EXPECT_TRUE(offered(MemberMessage, picked));

    // Of the 14 members, the second page lists two; its empty lines cannot be picked.
    click(MembersDown);
    ASSERT_EQ(lobby().memberInfoPage, 2);
    const int32_t before = lobby().memberInfoPicked;
    holdRight({400, popup::memberList::rows.y(5) + 5});
    // A press on an empty line keeps the earlier pick, unlike the friends tab, where an empty line
    // is picked.
    EXPECT_EQ(lobby().memberInfoPicked, before);
}

TEST_F(PopupLayer, AddingAFriendSendsTheNameAsTypedAndTheFriendListAddsOncePerEnter) {
    note(messenger, CLMS::Add_Friend_UserID);
    open(Kind::AddFriend);
    type(app().boxes.nameBox, " Newcomer ");
    click(MessageOk);
    const Texts asked = sent();
    ASSERT_EQ(asked.size(), 1u);
    // This box is not trimmed, so both spaces reach the server inside the quotes.
    EXPECT_NE(asked[0].find("\" Newcomer \""), std::string::npos) << asked[0];
    settle();

    open(Kind::FriendList);
    // Holds Enter over several frames. A held key must add once, so three frames and then two make
    // two requests.
    const auto holdEnter = [](int count) {
        window::setKey(VK_RETURN, true);
        frames(count);
        window::setKey(VK_RETURN, false);
    };
    type(app().boxes.nameBox, "Stranger");
    holdEnter(3);
    // Emptied before the key comes up: the next press still counts from its first frame.
    type(app().boxes.nameBox, "");
    frames();
    type(app().boxes.nameBox, "Passerby");
    holdEnter(2);
    EXPECT_EQ(sent().size(), 2u);
    EXPECT_EQ(openKinds(), std::vector{Kind::FriendList});
}

TEST_F(PopupLayer, TheFriendListReachesItsLastFriend) {
    addFriends(client.messenger, 25);
    open(Kind::FriendList);
    // More turns than there are pages, so the list must stop at its last page.
    for (int turn = 0; turn < 4; ++turn)
        click(FriendsNext);
    frames();
    EXPECT_EQ(lobby().friendPage, 3);
}

/// Stores that the server has left empty, and then filled to the brim with texts far longer than their
/// fields.
class ServerLists : public PopupLayer {
protected:
    bool stocked() const override { return false; }

    void fillWithLongTexts() {
        const std::string plain(300, 'W');
        std::string accented;
        // Each sign is two bytes in UTF-8, so this text has 600 bytes for 300 characters, twice as
        // many as the plain one.
        for (int n = 0; n < 300; ++n)
            accented += "Ö";
        const cstring longText = wideString(accented);
        CMessengerClient& stores = client.messenger;
        for (int32_t n = 1; n <= 250; ++n)
            addFriend(stores, {.userIndex = uint32_t(n),
                               .name = numbered(accented, n),
                               .online = uint8_t(n % 2),
                               .relation = friendInfo::accepted,
                               .points = INT32_MAX,
                               .date = longText,
                               .clanName = numbered(plain, n)});
        for (int32_t n = 1; n <= 500; ++n)
            addClanListEntry(stores, {.clanIndex = uint32_t(n),
                                      .memberCount = 100,
                                      .points = INT32_MAX,
                                      .emblemFront = int16_t(n),
                                      .emblemBack = int16_t(-n),
                                      .name = numbered(accented, n),
                                      .masterName = longText,
                                      .introduction = longText});
        // Entries added one by one are not yet in the lobby. They are put in order first, and then
        // the page is filled from them.
        sortByPoints(stores);
        fillClanPage(stores);
        for (int32_t n = 1; n <= 100; ++n) {
            const auto id = uint32_t(n);
            storeMail(stores,
                      {.id = id, .senderName = numbered(plain, n), .text = longText, .date = longText});
            addBoardPost(stores,
                         {.id = id, .author = numbered(accented, n), .text = longText, .date = longText});
            addJoinUser(stores, {.userIndex = id, .name = numbered(accented, n), .text = longText});
        }
        fillListPage(stores);
        fillMailPage(stores);
        fillRequestPage(stores);
        foundClan(client, 100);
        // Renamed after the clan is founded, because founding it is what creates the members.
        for (int32_t n = 1; n <= 100; ++n)
            findClanMember(stores, uint32_t(n))->name = numbered(accented, n);
        for (int32_t key = 1; key <= 100; ++key)
            addGift(key, accented, longText);
    }

    static void drawEveryList() {
        constexpr Kind lists[] = {Kind::FriendInfo,   Kind::ClanMemberInfo, Kind::Message,  Kind::ClanList,
                                  Kind::JoinRequests, Kind::ClanScore,      Kind::Board,    Kind::ClanManInfo,
                                  Kind::GetMessage,   Kind::Gift,           Kind::TakeGift, Kind::FriendList};
        for (const Kind kind : lists) {
            open(kind);
            settle();
            // Finding this kind alone also shows that the list before it has gone completely.
            EXPECT_EQ(openKinds(), std::vector{kind});
            snapshot(format("server_list_%02d", int(kind)));
            popups().noPressed = true;
            frames();
            EXPECT_TRUE(openKinds().empty()) << int(kind);
            // More than twice the length of a fade, so a popup that is still open afterwards is
            // stuck.
            frames(25);
            EXPECT_FALSE(popups().anyOpen) << int(kind);
        }
    }
};

TEST_F(ServerLists, DrawEmptyAndOverfullWithoutHarm) {
    drawEveryList();
    // The second round draws the same lists with rows, pages and texts past their limits. Friends
    // are cut to seven pages, while all 500 clans stay in the store.
    fillWithLongTexts();
    drawEveryList();
    EXPECT_EQ(lobby().friendPageCount, 7);
    EXPECT_EQ(client.messenger.clanEntriesBySize.size(), 500u);
}

TEST_F(ServerLists, AClanPageWithoutMembersGoesDownToPageZeroAndUpToOne) {
    open(Kind::ClanMemberInfo);
    settle();
    ASSERT_EQ(app().community.clanTabPages, 0);
    // Down is held to the page count, which is 0 here, so the page becomes 0. Up is held to 1 at
    // the least, so it returns to 1 although no such page exists.
    click(ClanTabDown);
    EXPECT_EQ(app().community.clanTabPage, 0);
    click(ClanTabUp);
    EXPECT_EQ(app().community.clanTabPage, 1);
}

TEST_F(PopupLayer, TheClanTabsTrackStepsOnePageEachWayAndHoldsEachWayToItsOwnBound) {
    open(Kind::ClanMemberInfo);
    settle();
    ASSERT_EQ(app().community.clanTabPages, 2);
    click({738, 390});  // Below the thumb.
    EXPECT_EQ(app().community.clanTabPage, 2);
    click({738, 390});
    EXPECT_EQ(app().community.clanTabPage, 2);
    app().community.clanTabPage = 5;  // Left so by a clan that has since lost members.
    // Above the thumb. Going up checks the lower bound alone, so from 5 the page becomes 4 and not
    // 2.
    click({738, 230});
    EXPECT_EQ(app().community.clanTabPage, 4);
}

TEST_F(PopupLayer, BuysThePickedPriceOnce) {
    note(game, CLGS::BuyItem_Request);
    garage().shop[3] = {
        .pointsPrices = {1500, 6300, 14400}, .qivPrices = {40, 168, 0}, .code = 1002, .periodCode = 3};
    garage().chosen.shopIndex = 3;
    garage().chosen.code = 1002;
    garage().selectedCard = 0;
    uiCommand(BuyItem);
    settle();
    const auto pick = [](POINT at) {
        // The key is held down along with the click event, and released after the frame that
        // handles both.
        window::setKey(VK_LBUTTON, true);
        click(at);
        window::setKey(VK_LBUTTON, false);
    };
    // The third QIV price is 0, so this spot picks nothing and the decision asks for a choice.
    pick({470, 370});  // The QIV price that the item lacks.
    click(PayDecision);
    EXPECT_EQ(dismissNotice(), "Please select your payment choice");
    pick({630, 320});
    snapshot("payment");
    click(PayDecision);
    // The second press comes while the popup is closing and must not buy again. The one message
    // carries the second points price, 6300, with its period of 90.
    click(PayDecision);
    EXPECT_EQ(sent(), Texts{"BuyItem_Request 1002 90 6300 0"});
}

TEST_F(PopupLayer, TheCardOffersTheRowsOfItsOptionCountAndAPriceWithoutEnd) {
    garage().shop[3] = {
        .pointsPrices = {1500, 6300, 14400}, .qivPrices = {40, 168, 384}, .code = 1002, .periodCode = 3};
    garage().shop[4] = {.pointsPrices = {900, 0, 0}, .qivPrices = {25, 0, 0}, .code = 1003, .periodCode = 1};
    garage().shop[5] = {.qivPrices = {700, 0, 0}, .code = 8001, .periodCode = 6};
    garage().shop[6] = {.pointsPrices = {5, 6, 7}, .qivPrices = {8, 9, 10}, .code = 1004, .periodCode = 0};
    garage().selectedCard = 0;
    const auto show = [](int32_t item) {
        garage().chosen.shopIndex = item;
        // Drops the choice made for the item before, so a pick seen later belongs to this one.
        popups().cardOptionChosen = -1;
        frames();
    };
    const auto pick = [](POINT at) {
        window::setKey(VK_LBUTTON, true);
        click(at);
        window::setKey(VK_LBUTTON, false);
    };
    const auto shown = [] {
        std::string options;
        for (bool option : popups().cardOptionShown)
            options += option ? '1' : '0';
        return options;
    };
    openPopup(Kind::Pay);
    show(3);
    // Three rows with a points and a QIV price give six options; the last two places stay empty.
    EXPECT_EQ(shown(), "11111100");
    // The points price of the third row, with a period of 360.
    pick({640, 380});
    EXPECT_EQ(lobby().card.cardPeriod, 360);
    EXPECT_EQ(lobby().card.cardPointsPrice, 14400);

    show(4);  // Where its second row would be, nothing is offered.
    EXPECT_EQ(shown(), "11000000");
    EXPECT_EQ(lobby().card.cardRowPoints, 900);
    pick({470, 320});
    // The click lands where item 3 had its second QIV price. Item 4 has one row, so no option is
    // chosen and the period stays 0.
    EXPECT_EQ(popups().cardOptionChosen, -1);
    EXPECT_EQ(lobby().card.cardPeriod, 0);

    show(5);
    EXPECT_EQ(shown(), "10000000");
    pick({470, 280});
    // An endless price has the period -1 and a single option, here in QIV because the item has no
    // points price.
    EXPECT_EQ(lobby().card.cardPeriod, -1);
    EXPECT_EQ(lobby().card.cardCurrency, Currency::Qiv);
    EXPECT_EQ(lobby().card.cardQivPrice, 700);
    EXPECT_EQ(lobby().card.cardRowQiv, 700);

    show(6);  // Without a row, the row prices stay as the last item left them.
    EXPECT_EQ(shown(), "00000000");
    // Both values come from item 5, which had no points price and cost 700 QIV. The item code does
    // follow the new item.
    EXPECT_EQ(lobby().card.cardRowPoints, 0);
    EXPECT_EQ(lobby().card.cardRowQiv, 700);
    EXPECT_EQ(lobby().card.cardItemCode, 1004);
}

}  // namespace
}  // namespace vantorel::test
