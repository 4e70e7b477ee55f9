/*
 * Opens, fills in and closes popups in a running game, and strings these steps into founding and
 * joining a clan. Two tests of a popup's state carry it: isOpen finds it anywhere among the slots,
 * even half faded, while `shows` wants it on top and fully drawn. Clicks that open a popup through
 * `open` stop at the first, and typing through `answer` waits for the second. The clan steps use
 * assertions that return early, so they report through the test and not through a result.
 */
#include "support/popup_steps.h"

#include <algorithm>
#include <iterator>
#include <optional>

namespace vantorel::test {
namespace {

using enum ButtonId;

bool isOpen(RunningGame& game, PopupKind kind) {
    return std::ranges::any_of(game.look(thePopups)->slots,
                               [&](const PopupSlot& slot) { return slot.active && slot.kind == kind; });
}

Outcome goToClanScreen(RunningGame& game) {
    return clickUntil(game, MainClan, [&] { return game.look(theLobby)->mainMenu == MainMenu::NoClan; });
}

// Hands the outcome on unchanged, and takes a picture only when it is a success.
Outcome pictured(Outcome outcome, RunningGame& game, PopupKind kind) {
    if (outcome)
        keepPicture(game, format("popup_%02d", int(kind)));
    return outcome;
}

/// The box that a popup's answer is typed into.
std::optional<RECT> answerBox(PopupKind kind) {
    // A popup that takes text needs its case here: for the other kinds, `answer` fails when it is
    // given something to type.
    switch (kind) {
    case PopupKind::WriteBox: return popup::writeBoxPrompt.box;
    case PopupKind::ClanTransfer: return popup::transferPrompt.box;
    case PopupKind::JoinClan: return popup::joinClanPrompt.box;
    case PopupKind::WriteMessage: return popup::newMail::textBox;
    case PopupKind::Gift: return popup::newGift::messageBox;
    default: return std::nullopt;
    }
}

}  // namespace

void typeInto(RunningGame& game, const RECT& box, const std::string& text) {
    const POINT middle{(box.left + box.right) / 2, (box.top + box.bottom) / 2};
    game.play(format("move %d %d\nwait 100\nclick %d %d\nwait 100\ntext %s", middle.x, middle.y, middle.x,
                     middle.y, text.c_str()));
}

bool shows(RunningGame& game, PopupKind kind) {
    const auto stack = game.look(thePopups);
    // With no popup on the stack the index is negative and must not reach the slots.
    if (stack->current < 0)
        return false;
    const PopupSlot& top = stack->slots[stack->current];
    return top.active && top.kind == kind && top.alpha == 255 && !top.closing;
}

Outcome gets(RunningGame& game, PopupKind kind) {
    return comesTrue(game, [&] { return shows(game, kind); });
}

Outcome open(RunningGame& game, ButtonId button, PopupKind kind) {
    // Waiting for `shows` here would risk a second click while the popup is still fading in. The
    // slot is enough to stop the clicking, and `gets` then waits for the fade.
    const Outcome opened = clickUntil(game, button, [&] { return isOpen(game, kind); });
    return opened ? pictured(gets(game, kind), game, kind) : opened;
}

Outcome answer(RunningGame& game, PopupKind kind, ButtonId button, const std::string& typed) {
    if (Outcome shown = gets(game, kind); !shown)
        return shown;
    // The text is typed once, outside the repeated click below, so a slow popup does not get it
    // twice.
    if (!typed.empty()) {
        const std::optional<RECT> box = answerBox(kind);
        if (!box)
            return testing::AssertionFailure() << "no box to type into in popup " << int(kind);
        typeInto(game, *box, typed);
    }
    // Taken before the button is pressed, so that the picture shows the typed text.
    pictured(testing::AssertionSuccess(), game, kind);
    return clickUntil(game, button, [&] { return !isOpen(game, kind); });
}

Outcome closeAll(RunningGame& game) {
    // A popup that has opened but not yet been drawn is not "open" to input.
    return clickUntil(game, ButtonId::Close, [&] {
        const auto popups = game.look(thePopups);
        return !popups->anyOpen && std::ranges::none_of(popups->slots, &PopupSlot::active);
    });
}

Outcome pickFromMenu(RunningGame& game, POINT place, ButtonId item, PopupKind opens) {
    // The right click is sent once; only the click on the menu's line is repeated.
    game.play(format("rclick %d %d\nwait 200", place.x, place.y));
    keepPicture(game, format("menu_%d", int(item)));
    return open(game, item, opens);
}

// A failed assertion returns from this function alone. A test that must not go on without the clan
// has to check for a fatal failure after the call.
void foundClan(RunningGame& master, const std::string& name, int emblem) {
    ASSERT_TRUE(goToClanScreen(master));
    ASSERT_TRUE(open(master, CreateClan, PopupKind::CreateClan));
    typeInto(master, popup::newClan::nameBox, name);
    typeInto(master, popup::newClan::introBox, name + ".");
    ASSERT_TRUE(open(master, CheckClanName, PopupKind::Notice));
    ASSERT_TRUE(answer(master, PopupKind::Notice, MessageOk));
    // The name check put a notice over the window, which must be on top again before the next
    // click goes to it.
    ASSERT_TRUE(gets(master, PopupKind::CreateClan));

    ASSERT_TRUE(open(master, ChooseEmblem, PopupKind::CreateClanMark));
    const auto chosen = [&] { return master.look(theLobby)->emblemChoice; };
    // The emblem number moves both clicks by the same step: with 2, the back is picked at 530 + 2
    // * pitch and the front at 600 + 2 * pitch.
    const int step = popup::emblemPicker::pitch * emblem;
    ASSERT_TRUE(clickUntil(master, {530 + step, 300}, [&] { return chosen().chosenBack != 0; }));
    ASSERT_TRUE(clickUntil(master, {600 + step, 415}, [&] { return chosen().chosenFront != 0; }));
    ASSERT_TRUE(answer(master, PopupKind::CreateClanMark, BuyEmblem));
    ASSERT_TRUE(answer(master, PopupKind::CreateClan, DialogOk));
    ASSERT_TRUE(reaches(master, MainMenu::ClanPage));
    ASSERT_TRUE(closeAll(master));
}

void joinClan(RunningGame& member, RunningGame& master, std::string_view clan, const std::string& words) {
    ASSERT_TRUE(goToClanScreen(member));
    ASSERT_TRUE(open(member, ClanList, PopupKind::ClanList));
    int line = -1;
    // Besides finding the clan, each try notes its row in `line`, which places the click below.
    // The assertion stops before a row past the end could be used.
    const auto find = [&] {
        const auto lobby = member.look(theLobby);
        const auto found = std::ranges::find_if(lobby->clanListRows, [&](const ClanListRow& row) {
            return row.inUse && row.name.view() == clan;
        });
        line = int(found - std::begin(lobby->clanListRows));
        return found != std::end(lobby->clanListRows);
    };
    ASSERT_TRUE(comesTrue(member, find)) << "no clan " << clan;
    ASSERT_TRUE(clickUntil(member, {260, popup::clanList::rows.y(line) + 53},
                           [&] { return shows(member, PopupKind::JoinClan); }));
    ASSERT_TRUE(answer(member, PopupKind::JoinClan, MessageOk, words));
    ASSERT_TRUE(reaches(member, MainMenu::ClanJoinPending));
    ASSERT_TRUE(closeAll(member));

    // The request has to travel from one game to the other, and this flag is the sign that it has
    // arrived.
    ASSERT_TRUE(comesTrue(master, [&] { return master.look(theApp)->newRequestFlag; }));
    ASSERT_TRUE(open(master, JoinRequests, PopupKind::JoinRequests));
    // The first row is taken to be this member's request, so the master should have no older one
    // waiting. A wrong text is reported but does not stop the joining.
    const auto request = master.look(theLobby)->requestRows[0];
    EXPECT_EQ(request.text.view(), words);
    ASSERT_TRUE(open(master, AcceptRequest, PopupKind::ConfirmClanJoinRequest));
    ASSERT_TRUE(answer(master, PopupKind::ConfirmClanJoinRequest, MessageOk));
    ASSERT_TRUE(reaches(member, MainMenu::ClanPage));
    ASSERT_TRUE(closeAll(master));
    ASSERT_TRUE(closeAll(member));
}

}  // namespace vantorel::test
