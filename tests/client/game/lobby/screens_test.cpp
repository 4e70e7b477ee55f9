/*
 * Drives the lobby's screens as a player would and checks what follows: messages sent, fields
 * changed, popups opened or pixels drawn. A test sets up the state, runs a screen through the
 * fixture's frame or click, and moves the frozen clock with wait, so time limits are tried to the
 * millisecond. Tests that look at messages join first and note which kinds they want. Those that
 * swap a function pointer in one of the client's import slots put the old one back before they
 * check anything.
 */
#include "client/game/lobby/create_room.h"
#include "client/game/lobby/pictures.h"
#include "client/game/lobby/previews.h"
#include "client/game/lobby/room_list.h"
#include "client/game/lobby/screen_changes.h"
#include "client/game/lobby/screens.h"
#include "client/game/lobby/side_lists.h"
#include "client/game/lobby/widgets.h"
#include "client/state/chat.h"
#include "lobby_fixture.h"

namespace vantorel::test {
namespace {

// Points inside the first channel card and the first row of the room list. The second card lies
// 171 further right.
constexpr POINT firstCard{380, 300};
constexpr POINT firstRoom{600, 150};
constexpr RECT wholeScreen{0, 0, 1024, 768};

// Writes the state directly instead of going through the room list, so nothing is drawn until the
// caller runs a frame.
void openRoom(RoomType type, bool master) {
    lobby().mainMenu = MainMenu::WaitingRoom;
    lobby().room.number = 3;
    lobby().room.type = type;
    localRacer().roomMaster = master;
    app().laps = 3;
    app().channel = 0;
}

void addMember(RoomRow& room, std::string_view clan, bool master = false) {
    RoomPreviewLine member{};
    member.clanName = clan;
    member.master = master;
    room.members.push_back(member);
}

TEST_F(InLobby, TheSampleFolderHasEveryButtonAndLobbyPicture) {
    for (const ButtonRow& button : buttonTable())
        EXPECT_TRUE(theUiButtons->texture(button.id)) << button.picture;
    EXPECT_EQ(lobbyTextureTable().size(), 259u);
    for (const auto& table : {lobbyTextureTable(), addedModePictures()})
        for (const LobbyPictureRow& row : table)
            EXPECT_TRUE(lobby().picture(row.slot)) << row.path;
}

TEST_F(InLobby, AChannelCardAsksOnceUntilTheServerAnswers) {
    join();
    note(game, CLGS::Enter_Channel);
    client.game.channels.push_back({});
    click(drawServerSelect, firstCard);
    // The server has still not answered after 400 ms, so the second click must not send
    // Enter_Channel again.
    wait(400);
    click(drawServerSelect, firstCard);
    EXPECT_EQ(sent().size(), 1u);
}

TEST_F(InLobby, ChannelCardsIgnoreTheClickThatClosedAPopup) {
    app().netMode = false;
    // Stamped with the frozen time, so the first click comes 0 ms after the popup and leaves the
    // channel at -1. At 301 ms the second card takes its click and gives channel 1.
    lobby().inputGuardTime = timeGetTime();
    click(drawServerSelect, firstCard);
    EXPECT_EQ(lobby().channel, -1);
    wait(301);
    click(drawServerSelect, {firstCard.x + 171, firstCard.y});
    EXPECT_EQ(lobby().channel, 1);
    EXPECT_EQ(lobby().mainMenu, MainMenu::RoomList);
}

TEST_F(InLobby, ARoomIsEnteredOnceForTwoQuickClicksAndALockedOneAsksFirst) {
    join();
    note(game, CLGS::Enter_Room);
    setEntryLobby(lobby(), 0, 12, true, "Open", RoomStatus::Waiting, RoomType::ItemSingle);
    roomRows::entry(0).number = 12;
    click(drawRoomList, firstRoom);
    click(drawRoomList, firstRoom);
    EXPECT_EQ(sent(), Texts{"Enter_Room 12 \"\""});

    // Both quick clicks fell on the same clock value and sent one message. After 401 ms the row
    // answers again, this time with a password popup that carries the room's number.
    wait(401);
    roomRows::row(0).hasPassword = true;
    click(drawRoomList, firstRoom);
    // Enter_Room is no longer listed: each call to sent() yields what came since the one before.
    EXPECT_EQ(sent(), Texts{});
    EXPECT_EQ(popups().slots[0].kind, PopupKind::EnterRoomPassword);
    EXPECT_EQ(popups().slots[0].value, 12);

    // With the popups cleared and netMode off, clicking the locked room neither opens a popup nor
    // leaves the room list.
    initPopups(popups());
    app().netMode = false;
    lobby().mainMenu = MainMenu::RoomList;
    wait(401);
    click(drawRoomList, firstRoom);
    EXPECT_EQ(lobby().mainMenu, MainMenu::RoomList);
    EXPECT_FALSE(popups().anyOpen);
}

TEST_F(InLobby, AClanRaceRoomAdmitsOnlyItsClansAndHalfOfEach) {
    setLanguageText(TextId::ClanRaceNeedsClan, "no clan");
    setLanguageText(TextId::ClanRaceOtherClans, "other clans");
    setLanguageText(TextId::ClanSideFull, "full");
    app().channel = clanRaceChannel;
    setEntryLobby(lobby(), 0, 1, true, "Match", RoomStatus::Waiting, RoomType::ClanItem);
    RoomRow& room = roomRows::row(0);
    // Four places make two for each clan. The room holds two of "Reds" and a master of another
    // clan, so a player without a clan is refused, "Greens" is neither side, and a third of "Reds"
    // finds that half full.
    room.capacity = 4;
    addMember(room, "Reds");
    addMember(room, "Reds");
    addMember(room, std::string(255, 'x'), true);

    for (const auto& [clan, refusal] :
         {std::pair{"", "no clan"}, {"Greens", "other clans"}, {"Reds", "full"}}) {
        lobby().clan.clanName = clan;
        click(drawRoomList, firstRoom);
        EXPECT_EQ(notices(), Texts{refusal});
    }
    // The master's clan name of 255 characters is kept as 127, and the three refused clicks have
    // added no member.
    EXPECT_EQ(room.masterClanName.size(), 127u);
    EXPECT_EQ(room.members.size(), 3u);
}

TEST_F(InLobby, TheRoomListGrowsWithEmptyRowsAndForgetsThoseItLoses) {
    roomRows::setCount(30);
    ASSERT_EQ(roomRows::rowCount(), 24);
    EXPECT_FALSE(roomRows::row(23).inUse);
    roomRows::row(7).inUse = roomRows::row(8).inUse = true;
    // Asking for 5 leaves 8 rows, so row 7 is the last one kept and row 8 is lost. When the list
    // grows again, row 7 still has its mark and row 8 comes back empty.
    roomRows::setCount(5);
    EXPECT_EQ(roomRows::rowCount(), 8);
    roomRows::setCount(9);
    EXPECT_TRUE(roomRows::row(7).inUse);
    EXPECT_FALSE(roomRows::row(8).inUse);
}

TEST_F(InLobby, TheCreateRoomWindowKeepsOneChoiceInEachRow) {
    // A lambda without captures converts to the plain function pointer that Screen is, so a window
    // drawn from the popups can go through frame and click.
    constexpr Screen window = [](Lobby&) { drawCreateRaceWindow(popups()); };
    popups().current = 0;
    frame(window);
    EXPECT_EQ(lobby().newRoom.sizeChoice, 3);
    click(window, {533, 485});
    click(window, {627, 514});
    click(window, {540, 330});
    // Checked after all three clicks, so a later click that disturbed an earlier row's choice
    // would show here.
    EXPECT_EQ(lobby().newRoom.sizeChoice, 0);
    EXPECT_EQ(lobby().newRoom.limitChoice, 2);
    EXPECT_EQ(lobby().newRoom.type, RoomType::TimeAttackSingle);
}

TEST_F(InLobby, TheNewRoomsPasswordShowsAsStars) {
    constexpr Screen window = [](Lobby&) { drawCreateRaceWindow(popups()); };
    constexpr RECT passwordText{458, 431, 569, 449};
    popups().current = 0;
    popups().slots[0].alpha = 255;
    // Puts the text in the edit box, draws one frame and returns the pixels of the password's
    // area.
    const auto drawnFor = [&](const char* password) {
        SetWindowTextA(app().boxes.newRoomPasswordBox, password);
        frame(window);
        const DecodedImage image = captureFrame(theDevice.get());
        std::vector<Rgba> pixels;
        for (int32_t y = passwordText.top; y < passwordText.bottom; ++y)
            for (int32_t x = passwordText.left; x < passwordText.right; ++x)
                pixels.push_back(image.at(x, y));
        return pixels;
    };
    const std::vector<Rgba> empty = drawnFor("");
    EXPECT_NE(drawnFor("iii"), empty);
    // Three narrow letters and three wide ones must give the same pixels, which they would not if
    // the letters themselves were drawn.
    EXPECT_EQ(drawnFor("iii"), drawnFor("WWW"));
}

TEST_F(InLobby, OnlyTheMasterChangesLapsAndModeAndOncePerPress) {
    join();
    note(game, CLGS::Change_Lap, CLGS::Change_Type);
    constexpr POINT oneLap{310, 580}, twoLaps{340, 580}, teams{960, 380};
    openRoom(RoomType::SpeedSingle, false);
    click(drawRoom, oneLap);
    click(drawRoom, teams);
    EXPECT_EQ(sent(), Texts{});

    localRacer().roomMaster = true;
    click(drawRoom, teams);
    // The button goes down once and stays down while the cursor passes from one lap to two, so
    // only the place reached first sends Change_Lap.
    setLeftButton(true);
    for (POINT place : {oneLap, twoLaps}) {
        moveTo(place);
        frame(drawRoom);
    }
    EXPECT_EQ(sent(), (Texts{"Change_Type 7", "Change_Lap 1"}));
    // Type 7 replaces a speed race for single players: teams are switched on and items stay off.
    EXPECT_TRUE(app().rules.teamRace);
    EXPECT_FALSE(app().rules.itemRace);
}

TEST_F(InLobby, TheRoomMasterChangesTeamsOncePerPressToo) {
    join();
    note(game, CLGS::Change_Team);
    openRoom(RoomType::ItemTeam, true);
    localRacer().team = 0;
    constexpr POINT teamB{946, 446};
    moveTo(teamB);
    frame(drawLobby);
    for (int held = 0; held < 3; ++held) {
        // Each round reports a new press although the button never came up. Only the first may
        // send Change_Team.
        setLeftButton(true);
        frame(drawLobby);
    }
    EXPECT_EQ(sent(), Texts{"Change_Team 1"});
    EXPECT_EQ(localRacer().team, 1);
}

TEST_F(InLobby, TheDebugLinesAskTheClientsImportsForEachPeersAddressAndPort) {
    using AddressText = CodePointer<char*(uint32_t)>;
    using PortOrder = CodePointer<uint16_t(uint16_t)>;
    // Both slots hold function pointers that the client calls through. The recorders take their
    // place, and std::exchange keeps the old pointers for the end.
    AddressText& addressSlot = *toPtr<AddressText>(0x6b64e4);
    PortOrder& portSlot = *toPtr<PortOrder>(0x6b64e0);
    // Static because lambdas that become plain function pointers cannot capture it; it therefore
    // outlives the test body and is cleared at the start.
    static std::vector<uint32_t> asked;
    asked.clear();
    const AddressText servedAddress = std::exchange(addressSlot, AddressText([](uint32_t address) -> char* {
                                                        asked.push_back(address);
                                                        static char text[] = "9.8.7.6";
                                                        return text;
                                                    }));
    const PortOrder servedPort = std::exchange(portSlot, PortOrder([](uint16_t port) -> uint16_t {
                                                   asked.push_back(port);
                                                   return port;
                                               }));
    openRoom(RoomType::ItemSingle, false);
    app().debugMode = true;
    for (const auto& [address, port] :
         {std::pair{0x0100007fu, uint16_t{0x3930}}, {0x0200000au, uint16_t{7}}}) {
        peerEndpoint peer{};
        peer.publicAddress.address = address;
        peer.publicAddress.port = port;
        client.game.endpoints.push_back(peer);
    }
    frame(drawPlayerPanel);
    addressSlot = servedAddress;
    portSlot = servedPort;
    // Addresses and ports are expected just as they were stored, with no bytes swapped, the
    // address before the port and peer by peer.
    EXPECT_EQ(asked, (std::vector<uint32_t>{0x0100007f, 0x3930, 0x0200000a, 7}));
}

TEST_F(InLobby, ARaceStartsAfterASecondButAtOnceWhenAnEarlierStartWasCancelled) {
    openRoom(RoomType::ItemSingle, true);
    lobby().raceStarting = true;
    frame(drawRoom);
    EXPECT_FALSE(uiButton(ButtonId::Back).clickable);
    // Exactly 1000 ms is not yet enough: the race starts only once more than a second has passed.
    wait(1000);
    frame(drawRoom);
    EXPECT_FALSE(app().inRace);

    // Calling the start off does not restart the count. The next start comes 6000 ms after the
    // first, so its wait is already over and the race begins in the same frame.
    lobby().raceStarting = false;
    frame(drawRoom);
    wait(5000);
    frame(drawRoom);
    EXPECT_FALSE(app().inRace);
    lobby().raceStarting = true;
    frame(drawRoom);
    EXPECT_TRUE(app().inRace) << "the wait counts from the start called off";
}

TEST_F(InLobby, TheRoomReportsEachChangeOfItsConnectionStateOnce) {
    join();
    note(game, CLGS::Room_ConnectOk);
    openRoom(RoomType::ItemSingle, true);
    racerAt(4).inUse = true;
    for (MainMenu theirScreen :
         {MainMenu::WaitingRoom, MainMenu::Shop, MainMenu::RoomList, MainMenu::RoomList}) {
        racerAt(4).lobbyMenu = int32_t(theirScreen);
        frame(drawRoom);
    }
    // Four frames give two messages: a state that is the same as in the frame before, as with the
    // repeated RoomList, sends nothing.
    EXPECT_EQ(sent(), (Texts{"Room_ConnectOk 1", "Room_ConnectOk 0"}));
}

TEST_F(InLobby, TheWaitingRoomSurvivesWildValuesFromPeers) {
    openRoom(RoomType::SpeedSingle, false);
    lobby().clan.clanName = std::string(127, 'c');
    RacerRecord& peer = racerAt(1);
    peer.inUse = true;
    peer.clanName = "Wild";
    // The values lie below zero, far above it and at both ends of int32_t, where negating or
    // adding one would overflow. drawRoom has to come through each without a crash.
    for (int32_t wild : {-2, INT32_MIN, 50000, INT32_MAX}) {
        peer.wornTrophies[0] = peer.emblemFront = peer.emblemBack = peer.grade = peer.tier = wild;
        app().mapIndex = app().laps = wild;
        lobby().room.type = RoomType{wild};
        frame(drawRoom);
    }
    // The lobby's clan name of 127 characters is cut to 31 in the player's racer record.
    EXPECT_EQ(localRacer().clanName.size(), 31u);
    EXPECT_FALSE(localRacer().hasClan);
}

TEST_F(InLobby, APlayerWhoHoldsARoomIsCalledBackAndIsNoLongerReady) {
    openRoom(RoomType::ItemSingle, false);
    app().netMode = false;
    app().roomCountdownSeconds = 10;
    localRacer().ready = true;
    frame(drawLobby);
    lobby().mainMenu = MainMenu::Help;
    frame(drawLobby);
    // The countdown is 10 seconds. At exactly 10000 ms the Help screen is still up, though the
    // player is no longer ready; one millisecond more brings the room back.
    wait(10000);
    frame(drawLobby);
    EXPECT_FALSE(localRacer().ready);
    EXPECT_EQ(lobby().mainMenu, MainMenu::Help);
    wait(1);
    frame(drawLobby);
    EXPECT_EQ(lobby().mainMenu, MainMenu::WaitingRoom);
}

TEST_F(InLobby, SoundOptionsAreSavedOnLeavingTheirPage) {
    lobby().mainMenu = MainMenu::Options;
    app().sound.musicVolume = 0.25f;
    // A frame on the Options page has to run first, so that the next one, on Help, is seen as
    // leaving it. Until then the new volume is not in the settings.
    frame(screenChanges);
    EXPECT_NE(setting("Option", "BGMVolume", ""), "0.250000");
    lobby().mainMenu = MainMenu::Help;
    frame(screenChanges);
    EXPECT_EQ(setting("Option", "BGMVolume", ""), "0.250000");
}

TEST_F(InLobby, AnOverfullListCutsNamesAndScrollsOnlyOverItsRows) {
    app().netMode = false;
    const std::string longName(300, 'n');
    for (int32_t n = 0; n < 700; ++n)
        addFriendListRow(lobby(), longName, longName, true, 0, 0, 0, 0, 0);
    // A scroll this far down must not carry the menu past the end: the line clicked stands for the
    // last row that the list can hold.
    lobby().friendList.scroll = 690;
    rightClick(drawLobbyFriends, {400, 740});
    EXPECT_EQ(lobby().friendList.menuRow, friendLineCount - 1);
    // The same name of 300 characters is cut to 31 for the picked name and to 127 in the list's
    // entries.
    EXPECT_EQ(popups().pickedName.size(), 31u);
    EXPECT_TRUE(hasNamedEntry(lobby(), longName.substr(0, 127)));
    clearFriendLines(lobby());
    EXPECT_FALSE(hasNamedEntry(lobby(), longName.substr(0, 127)));
}

TEST_F(InLobby, OnlyAFriendWhoIsOnlineBecomesTheWhisperTarget) {
    app().netMode = false;
    addFriendListRow(lobby(), "Awake", "", true, 0, 0, 0, 0, 0);
    addFriendListRow(lobby(), "Asleep", "", false, 0, 0, 0, 0, 0);
    // Lines are 21 apart, so 635 falls on "Awake" and 656 on "Asleep". The second click must leave
    // the target as it was.
    click(drawLobbyFriends, {400, 635});
    click(drawLobbyFriends, {400, 656});
    EXPECT_EQ(chatState().main.whisperTarget.view(), "Awake");
}

TEST_F(InLobby, TheSideListsReadTheCursorThroughTheClientsImports) {
    using CursorReader = CodePointer<bool(POINT&)>;
    CursorReader& slot = *toPtr<CursorReader>(0x6b63cc);
    const CursorReader served = std::exchange(slot, CursorReader([](POINT& point) {
                                                  point = {400, 635};  // On the first friend.
                                                  return true;
                                              }));
    app().netMode = false;
    addFriendListRow(lobby(), "Hooked", "", true, 0, 0, 0, 0, 0);
    // The click itself is far from the list. Only the point handed out by the replaced slot can
    // make "Hooked" the target.
    click(drawLobbyFriends, {20, 20});
    slot = served;
    EXPECT_EQ(chatState().main.whisperTarget.view(), "Hooked") << "a hook in the client's slot is seen";
}

TEST_F(InLobby, AListsMenuOpensHigherNearTheBottomOfTheList) {
    app().netMode = false;
    for (int32_t n = 0; n < 6; ++n) {
        const std::string name = "Racer " + std::to_string(n);
        lobby().channelUserLines[n].inUse = true;
        lobby().channelUserLines[n].name = name;
        addFriendListRow(lobby(), name, "", true, 0, 0, 0, 0, 0);
        addOtherClanMemberRow(lobby(), name, true, 0, 0, 0);
    }
    lobby().channelUserList.count = 6;
    const auto lineY = [](int32_t line) { return 635 + 21 * line; };
    struct Case {
        Screen screen;
        bool clanMaster;
        int32_t line;
        POINT menu;  ///< Where its first item goes.
    } cases[] = {
        {drawChannelPlayers, false, 3, {400, 625 + 63}},
        {drawChannelPlayers, false, 4, {400, 625 + 84 - 72}},
        {drawLobbyFriends, false, 3, {420, lineY(3)}},
        {drawLobbyFriends, false, 4, {420, lineY(4) - 72}},
        {drawClanMembers, false, 3, {420, lineY(3)}},
        {drawClanMembers, false, 4, {420, lineY(4) - 72}},
        {drawClanMembers, true, 3, {420, lineY(3) - 96}},
    };
    for (const Case& test : cases) {
        app().isClanMaster = test.clanMaster;
        rightClick(test.screen, {420, lineY(test.line)});
        const ButtonId first =
            test.screen == drawChannelPlayers ? ButtonId::ListInviteGame : ButtonId::ListTogether;
        EXPECT_EQ(uiButton(first).position.x, float(test.menu.x)) << test.line << " " << test.clanMaster;
        EXPECT_EQ(uiButton(first).position.y, float(test.menu.y)) << test.line << " " << test.clanMaster;
    }
}

TEST_F(InLobby, ThePlayersCharacterTurnsWithADragThatBeganOnIt) {
    constexpr Global<float> angle{0x9e9684};
    const auto hold = [](POINT place, bool down) {
        moveTo(place);
        setLeftButton(down);
        frame(drawCharacterPreview);
    };
    constexpr Global<int32_t> lastX{0x9e9680};
    hold({20, 200}, false);
    *lastX = 70;  // Where an earlier drag ended.
    // This press misses the picture, so the angle stays at rest and lastX keeps its 70.
    hold({20, 200}, true);
    EXPECT_FLOAT_EQ(*angle, -0.27f);
    hold({120, 200}, true);  // Reached with the button down: the drag starts here, counted from 70.
    EXPECT_FLOAT_EQ(*angle, -0.27f - 0.5f);
    hold({320, 200}, true);  // Beyond the picture the drag goes on.
    // Each step to the right takes 0.01 off the angle: 70 to 120 takes 0.5 and 120 to 320 takes 2,
    // which gives -2.77. Letting go brings back -0.27.
    EXPECT_FLOAT_EQ(*angle, -0.27f - 0.5f - 2);
    hold({320, 200}, false);
    EXPECT_FLOAT_EQ(*angle, -0.27f);
}

TEST_F(InLobby, EmblemNumbersOutsideTheTablesDrawNothing) {
    frame([](Lobby&) {
        // In each pair one number is outside its table and the other is 1, so one bad layer must
        // keep the good one from being drawn too. The counts themselves are the first numbers past
        // the end.
        for (const auto& [front, back] :
             {std::pair{-2, 1}, {1, -100000}, {emblemFrontCount, 1}, {1, emblemBackCount}})
            drawEmblem(emblems(), 0, 0, 32, front, back);
    });
    EXPECT_EQ(drawn(wholeScreen), 0);
    // noEmblemLayer is an accepted value: the back layer is then drawn alone.
    drawEmblem(emblems(), 0, 0, 32, noEmblemLayer, 3);
    EXPECT_GT(drawn({0, 0, 32, 32}), 500);
}

TEST_F(InLobby, OnlyPlaceholderKindOnePicksTheOwnClansPlaceholder) {
    const auto placeholderOfKind = [](int32_t kind) {
        theDevice->Clear(D3DCLEAR_TARGET, 0xff000000);
        drawEmblem(emblems(), 0, 0, 32, 0, 0, EmblemMode::OwnBatch, kind);
        const DecodedImage frame = captureFrame(theDevice.get());
        std::vector<uint32_t> corner;
        for (int32_t y = 0; y < 32; ++y)
            for (int32_t x = 0; x < 32; ++x) {
                const Rgba pixel = frame.at(x, y);
                // Alpha is left out, so the comparison rests on colour alone.
                corner.push_back(uint32_t(pixel.r) << 16 | uint32_t(pixel.g) << 8 | pixel.b);
            }
        return corner;
    };
    const auto other = placeholderOfKind(0);
    EXPECT_NE(placeholderOfKind(1), other);
    EXPECT_EQ(placeholderOfKind(2), other);
}

TEST_F(InLobby, AMissingEmblemIsReportedOnce) {
    removeGameFile("Media/ClamMark/Front/5.png");
    testing::internal::CaptureStderr();
    // The exact match below allows one line for three draws, so the failed load must be remembered
    // and not reported again.
    for (int32_t n = 0; n < 3; ++n)
        drawEmblem(emblems(), 0, 0, 24, 5, 1);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "[Texture] ./Media/ClamMark/Front/5.png\n");
}

TEST_F(InLobby, NumbersFillTheCellsThatTheirAlignmentSays) {
    struct Case {
        int32_t value;
        uint32_t align;
        bool pad;
        std::string_view cells;
    };
    // Each '#' is a cell with something drawn in it. A single digit takes the right or middle
    // cell, and aligned left it shows only with padding, which fills all three. -30 takes one cell
    // like a single digit, and 15000 is held to three.
    for (const Case& number : {Case{5, DT_RIGHT, false, "..#"},
                               {5, DT_CENTER, false, ".#."},
                               {5, DT_LEFT, true, "###"},
                               {5, DT_LEFT, false, "..."},
                               {-30, DT_RIGHT, false, "..#"},
                               {15000, DT_RIGHT, false, "###"}}) {
        // An empty frame wipes the number drawn in the round before.
        frame([](Lobby&) {});
        drawNumberStrips(number.value, {{16, 0, 64, 20}, {16, 20}, 999, number.align, number.pad},
                         LobbyPicture::RoomDigits);
        std::string cells;
        for (int32_t cell = 1; cell <= 3; ++cell)
            cells += drawn(cellOf({16, 20}, cell)) > 0 ? '#' : '.';
        EXPECT_EQ(cells, number.cells) << number.value;
        // Nothing may be drawn outside the three cells, even when the cells themselves match.
        EXPECT_EQ(drawn(wholeScreen), drawn({16, 0, 64, 20}));
    }
}

TEST_F(InLobby, CardsLeaveOutThePlayersOwnSlotAndMoveTheLaterOnesForward) {
    openRoom(RoomType::SpeedSingle, false);
    app().localSlot = 3;
    racerAt(5).inUse = true;
    racerAt(5).name = "Five";
    struct Case {
        int32_t place, slot;
    };
    // The player's own slot 3 has no card, so places 0 to 2 match their slots and later ones stand
    // for the slot after: place 4 is slot 5. Place 7 has no racer left and leaves -1.
    for (const Case& card : {Case{0, 0}, {2, 2}, {3, 4}, {4, 5}, {6, 7}, {7, -1}}) {
        lobby().selectedSlot = -1;
        // Cards stand four to a row, 175 apart, with rows 213 apart, and the press lands 60 by 100
        // inside. Place 6 is pressed at 713, 439.
        moveTo({303 + 175 * (card.place % 4) + 60, 126 + 213 * (card.place / 4) + 100});
        setLeftButton(true);
        frame(drawRoom);
        setLeftButton(false);
        EXPECT_EQ(lobby().selectedSlot, card.slot) << card.place;
    }
    // The presses on places 6 and 7 came later, yet the name found at slot 5 is kept.
    EXPECT_EQ(lobby().selectedName.view(), "Five");
}

TEST_F(InLobby, AClanTipShowsHalfASecondAfterTheEmblemIsHeldAndReturnsOnlyAfterTheCursorLeaves) {
    constexpr Global<bool> tipShown{0x9e965d};
    openRoom(RoomType::SpeedSingle, false);
    racerAt(1).inUse = true;
    racerAt(1).clanName = "Tip";
    const auto after = [&](uint32_t milliseconds) {
        wait(milliseconds);
        frame(drawRoom);
        return *tipShown;
    };
    // The count starts with the first frame on the emblem: 500 ms is too early and 501 shows the
    // tip. It is still up 2000 ms later, goes at 2001, and does not return while the cursor stays.
    moveTo({310, 130});
    EXPECT_FALSE(after(0));
    EXPECT_FALSE(after(500));
    EXPECT_TRUE(after(1));
    EXPECT_TRUE(after(2000));
    EXPECT_FALSE(after(1));
    EXPECT_FALSE(after(1000));
    // A frame away from the emblem allows the tip again, but the full half second has to be waited
    // out anew.
    moveTo({600, 600});
    EXPECT_FALSE(after(10));
    moveTo({310, 130});
    EXPECT_FALSE(after(10));
    EXPECT_FALSE(after(10));
    EXPECT_TRUE(after(501));
}

}  // namespace
}  // namespace vantorel::test
