// A clan's life, between two real clients.

#include "support/popup_steps.h"

#include <algorithm>

namespace vantorel::test {
namespace {

using enum ButtonId;

using Clan = TwoPlayers;

// Both clients run at once, and most steps done in one are checked in the other, which shows that
// the change went through the server.
TEST_F(Clan, IsFoundedJoinedHandedOverAndDisbanded) {
    ASSERT_NO_FATAL_FAILURE(foundClan(ada, "Night Owls"));
    ASSERT_NO_FATAL_FAILURE(joinClan(jurgen, ada, "Night Owls"));

    ASSERT_TRUE(open(jurgen, ClanBoard, PopupKind::Board));
    ASSERT_TRUE(open(jurgen, WritePost, PopupKind::WriteBox));
    ASSERT_TRUE(answer(jurgen, PopupKind::WriteBox, SendWriteBox, "Practice at nine"));
    EXPECT_TRUE(comesTrue(ada, [&] {
        return std::ranges::any_of(ada.look(theLobby)->clan.board, [](const PostRow& post) {
            return post.inUse && post.text == "Practice at nine";
        });
    }));
    // Clears jurgen's board, so that no older popup covers the mastership question he has to
    // answer later.
    ASSERT_TRUE(closeAll(jurgen));
    keepPicture(ada, "clan_page");

    ASSERT_TRUE(open(ada, TransferMastership, PopupKind::ClanTransfer));
    ASSERT_TRUE(answer(ada, PopupKind::ClanTransfer, MessageOk, "Jürgen"));
    ASSERT_TRUE(answer(jurgen, PopupKind::ConfirmClanMastership, MessageOk));
    // Waits for both clients: jurgen must hold the mastership before he can disband the clan, and
    // ada must have lost it.
    ASSERT_TRUE(comesTrue(
        jurgen, [&] { return jurgen.look(theApp)->isClanMaster && !ada.look(theApp)->isClanMaster; }));

    ASSERT_TRUE(open(jurgen, DisbandClan, PopupKind::ConfirmDisbandClan));
    ASSERT_TRUE(answer(jurgen, PopupKind::ConfirmDisbandClan, MessageOk));
    // By now ada is an ordinary member, so her page changes through jurgen's act alone.
    EXPECT_TRUE(reaches(ada, MainMenu::NoClan));
}

}  // namespace
}  // namespace vantorel::test
