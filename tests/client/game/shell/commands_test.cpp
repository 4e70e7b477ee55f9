/*
 * Drives the shell through uiCommand as button presses would, then looks at the lobby state, the
 * popups and the chat lines for the outcome. One test compares the command tables with the button
 * table; the others use a fixture that starts the game offline in practice mode and begins at the
 * room list. Popups, chat and lobby are shared state, so the steps within a test build on each
 * other.
 */
#include "client/game/shell/commands.h"

#include "client/engine/assets/asset_files.h"
#include "client/engine/render/start_up.h"
#include "client/engine/ui/popup_entries.h"
#include "client/game/shell/app_settings.h"
#include "client/game/shell/button_table.h"
#include "client/game/shell/language_texts.h"
#include "client/game/shell/main_window.h"
#include "client/game/shell/practice.h"
#include "client/game/shell/start_game.h"
#include "client/state/chat.h"
#include "client/state/lobby.h"
#include "client/state/racers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>

namespace vantorel {
namespace {

TEST(Commands, EveryButtonHasExactlyOne) {
    std::map<ButtonId, int> commands;
    for (auto table : {lobbyCommands, roomListCommands, roomCommands, communityCommands, clanCommands,
                       purchaseCommands, shopCommands})
        for (const ButtonCommand& command : table())
            ++commands[command.button];
    // Indexing the map creates a zero for a button no table mentions, so a missing command fails
    // here just as a doubled one does.
    for (const ButtonRow& button : buttonTable())
        EXPECT_EQ(commands[button.id], 1) << int(button.id) << ' ' << button.picture;
}

class Practice : public testing::Test {
protected:
    void SetUp() override {
        appSettings(app());
        // Set after appSettings, so it holds whatever that call filled in, and before startGame
        // and startPractice run.
        app().netMode = false;
        ASSERT_TRUE(loadLanguageTexts(app()) && createMainWindow());
        startAssetCipher();
        initD3d();
        startGame();
        startPractice();
        lobby().mainMenu = MainMenu::RoomList;
    }

    static bool noticeSays(TextId text) {
        return std::ranges::any_of(popups().slots, [&](const PopupSlot& slot) {
            return slot.active && slot.titleWide == appText(text);
        });
    }

    // Compares only the beginning of a line, so the rest of the wording may change without
    // breaking a test.
    static bool chatSays(std::string_view words) {
        return std::ranges::any_of(chatState().main.lines,
                                   [&](const ChatLine& line) { return line.text.view().starts_with(words); });
    }

    // Tells a successful start by inRace, which nothing here resets, so a test should expect true
    // only as its last step.
    static bool starts() {
        uiCommand(ButtonId::Start);
        return app().inRace;
    }
};

TEST_F(Practice, ANewRoomNeedsATitleAndBackRetracesTheWay) {
    uiCommand(ButtonId::CreateRoom);
    // A title of blanks alone counts as missing, while blanks around a real title are cut off, as
    // the next step shows.
    SetWindowTextA(app().boxes.roomTitleBox, "   ");
    uiCommand(ButtonId::CreateRoomOk);
    EXPECT_TRUE(noticeSays(TextId::RoomTitleMissing));
    EXPECT_FALSE(popups().yesPressed);

    SetWindowTextA(app().boxes.roomTitleBox, " Sunday cup ");
    uiCommand(ButtonId::CreateRoomOk);
    EXPECT_EQ(lobby().room.name, "Sunday cup");

    // The options are opened from the waiting room, so the first Back returns there, the second to
    // the room list and the third to the channel choice.
    uiCommand(ButtonId::MainOption);
    for (MainMenu screen : {MainMenu::WaitingRoom, MainMenu::RoomList, MainMenu::ChannelChoice}) {
        uiCommand(ButtonId::Back);
        EXPECT_EQ(lobby().mainMenu, screen);
    }
}

TEST_F(Practice, TheStartSaysWhatHoldsItUp) {
    // Each step below removes just the obstacle reported before it, so the order of the steps
    // follows the order in which the start makes its checks.
    enterPracticeRoom(1, RoomType::TimeAttackTeam, "Test");
    lobby().mapLocked = true;
    EXPECT_FALSE(starts());
    EXPECT_TRUE(noticeSays(TextId::WrongLevel));

    lobby().mapLocked = false;
    EXPECT_FALSE(starts());
    EXPECT_TRUE(chatSays("This mode needs"));

    RacerRecord& rival = racerAt(5);
    rival.inUse = app().rules.teamRace = true;
    // With both racers on team 0 the other team is empty; moving the rival to team 1 lets the
    // start get as far as asking who is ready.
    rival.team = localRacer().team = 0;
    rival.name = "Ada";
    EXPECT_FALSE(starts());
    EXPECT_TRUE(chatSays("Both teams"));

    rival.team = 1;
    EXPECT_FALSE(starts());
    EXPECT_TRUE(chatSays("Ada is not ready"));
    // A refused start must not leave the local racer marked as ready.
    EXPECT_FALSE(localRacer().ready);

    rival.ready = true;
    EXPECT_TRUE(starts());
}

}  // namespace
}  // namespace vantorel
