// A clan's life, between two real clients.

#include "popup_steps.h"

#include <algorithm>

namespace vantorel::test {
namespace {

using enum ButtonId;

class Clan : public TwoPlayers {
protected:
    static Outcome goToClanScreen(RunningGame& game) {
        return clickUntil(game, MainClan, [&] { return game.look(theLobby)->mainMenu == MainMenu::NoClan; });
    }

    void found() {
        ASSERT_TRUE(goToClanScreen(ada));
        ASSERT_TRUE(open(ada, CreateClan, PopupKind::CreateClan));
        ada.play("text Night Owls\nclick 500 270\ntext We race after dark.");
        ASSERT_TRUE(open(ada, CheckClanName, PopupKind::Notice));
        ASSERT_TRUE(answer(ada, PopupKind::Notice, MessageOk));
        ASSERT_TRUE(gets(ada, PopupKind::CreateClan));

        ASSERT_TRUE(open(ada, ChooseEmblem, PopupKind::CreateClanMark));
        const auto emblem = [&] { return ada.look(theLobby)->emblemChoice; };
        ASSERT_TRUE(clickUntil(ada, {530, 300}, [&] { return emblem().chosenBack != 0; }));
        ASSERT_TRUE(clickUntil(ada, {600, 415}, [&] { return emblem().chosenFront != 0; }));
        ASSERT_TRUE(answer(ada, PopupKind::CreateClanMark, BuyEmblem));
        ASSERT_TRUE(answer(ada, PopupKind::CreateClan, DialogOk));
        ASSERT_TRUE(reaches(ada, MainMenu::ClanPage));
        ASSERT_TRUE(closeAll(ada));
    }

    void join() {
        ASSERT_TRUE(goToClanScreen(jurgen));
        ASSERT_TRUE(open(jurgen, ClanList, PopupKind::ClanList));
        ASSERT_TRUE(clickUntil(jurgen, {260, 255}, [&] { return shows(jurgen, PopupKind::JoinClan); }));
        ASSERT_TRUE(answer(jurgen, PopupKind::JoinClan, MessageOk, "I never sleep"));
        ASSERT_TRUE(reaches(jurgen, MainMenu::ClanJoinPending));
        ASSERT_TRUE(closeAll(jurgen));

        ASSERT_TRUE(comesTrue(ada, [&] { return ada.look(theApp)->newRequestFlag; }));
        ASSERT_TRUE(open(ada, JoinRequests, PopupKind::JoinRequests));
        EXPECT_EQ(ada.look(theLobby)->requestRows[0].text.view(), "I never sleep");
        ASSERT_TRUE(open(ada, AcceptRequest, PopupKind::ConfirmClanJoinRequest));
        ASSERT_TRUE(answer(ada, PopupKind::ConfirmClanJoinRequest, MessageOk));
        ASSERT_TRUE(reaches(jurgen, MainMenu::ClanPage));
        ASSERT_TRUE(closeAll(ada));
    }
};

TEST_F(Clan, IsFoundedJoinedHandedOverAndDisbanded) {
    ASSERT_NO_FATAL_FAILURE(found());
    ASSERT_NO_FATAL_FAILURE(join());

    ASSERT_TRUE(open(jurgen, ClanBoard, PopupKind::Board));
    ASSERT_TRUE(open(jurgen, WritePost, PopupKind::WriteBox));
    ASSERT_TRUE(answer(jurgen, PopupKind::WriteBox, SendWriteBox, "Practice at nine"));
    EXPECT_TRUE(comesTrue(ada, [&] {
        return std::ranges::any_of(ada.look(theLobby)->clan.board, [](const PostRow& post) {
            return post.inUse && post.text == "Practice at nine";
        });
    }));
    ASSERT_TRUE(closeAll(jurgen));
    keepPicture(ada, "clan_page");

    ASSERT_TRUE(open(ada, TransferMastership, PopupKind::ClanTransfer));
    ASSERT_TRUE(answer(ada, PopupKind::ClanTransfer, MessageOk, "Jürgen"));
    ASSERT_TRUE(answer(jurgen, PopupKind::ConfirmClanMastership, MessageOk));
    ASSERT_TRUE(comesTrue(
        jurgen, [&] { return jurgen.look(theApp)->isClanMaster && !ada.look(theApp)->isClanMaster; }));

    ASSERT_TRUE(open(jurgen, DisbandClan, PopupKind::ConfirmDisbandClan));
    ASSERT_TRUE(answer(jurgen, PopupKind::ConfirmDisbandClan, MessageOk));
    EXPECT_TRUE(reaches(ada, MainMenu::NoClan));
}

}  // namespace
}  // namespace vantorel::test
