// The simple dialogs that ask one question.

#include "client/engine/ui/popup_entries.h"
#include "client/game/online/clan_requests.h"
#include "client/game/online/connection.h"
#include "client/game/online/item_requests.h"
#include "client/game/online/messenger_requests.h"
#include "client/game/online/room_requests.h"
#include "client/game/popups/dialog.h"
#include "client/game/popups/drawers.h"
#include "client/game/shell/switches.h"
#include "client/game/shop/garage_setup.h"
#include "client/platform/window/virtual_keys.h"
#include "client/runtime/trace.h"
#include "client/state/racers.h"
#include "client/state/ui_buttons.h"
#include "os/desktop.h"

namespace vantorel::popup {
namespace {

constexpr int32_t defaultKart = 1001;

/// The Kicked_Room instance of the sends that answer yes whether or not they went out.
constexpr ClientFunction<0x5261b0, bool(GameClient&, uint32_t)> sendTrue;
/// The items that come with an account have the first of its hundred serials.
constexpr uint32_t serialsPerAccount = 100;

/// Draws the question and reads the keys; the answers are the caller's to act on.
Answers pose(Caption caption, std::u16string_view question) {
    drawSimplePanel(caption);
    theFont->draw(question, messageLine, DT_CENTER, faded());
    drawOkCancel({519, 407}, 588);
    takeEnterAndEscape();
    return answers();
}

Answer ask(Caption caption, std::u16string_view question) {
    pose(caption, question);
    return closeOnAnswer();
}

bool confirm(Caption caption, std::u16string_view question) {
    return ask(caption, question) == Answer::Yes;
}

/// For what must not be answered by a stray key.
Answer askForClick(std::u16string_view question) {
    drawSimplePanel(Caption::None);
    theFont->draw(question, messageLine, DT_CENTER, faded());
    drawOkCancel({519, 407}, 588);
    return closeOnAnswer();
}

/// Only a click says yes.
Answer askAboutClan(std::u16string_view question, const RECT& area = {346, 355, 679, 406},
                    uint32_t format = DT_CENTER | DT_VCENTER) {
    drawSimplePanel(Caption::Notice);
    theFont->draw(question, area, format, faded());
    drawOkCancel({521, 407}, 587);
    place(ButtonId::Close, simpleCloseBox);
    takeEscape();
    return closeOnAnswer();
}

/// Every top-level window titled "Form1", of this program and of the others on the desktop.
void closeOtherWindows() {
    constexpr const char* helperTitle = "Form1";
    for (HWND form = FindWindowExA({}, {}, nullptr, helperTitle); form != HWND{};
         form = FindWindowExA({}, form, nullptr, helperTitle))
        SendMessageA(form, WM_CLOSE, 0, 0);
    os::closeOtherProgramsWindows(helperTitle);
}

void wearDefaultItems() {
    Outfit& worn = racerAt(avatarSlot).outfit;
    std::fill(worn.codes + kartSlot, std::end(worn.codes), noItemCode);
    std::ranges::fill(worn.serials, -1);
    worn.codes[kartSlot] = defaultKart;
    const uint32_t firstSerial = gameClient().game.logon.userIndex * serialsPerAccount;
    worn.serials[characterSlot] = static_cast<int32_t>(firstSerial);
    worn.serials[kartSlot] = static_cast<int32_t>(firstSerial + 1);
    if (app().netMode) {
        worn.codes[characterSlot] = static_cast<int32_t>(myEntryValue(gameClient()));
        checkAvatar(gameClient());
    }
}

/// The sender asks the gift map whether the key is still there.
void answerPickedGift(GiftAnswer choice) {
    if (const GiftRow* gift = tableRow(lobby().giftRows, lobby().pickedGift); gift && app().netMode)
        sendAnswerGift(gameClient(), 1, gift->key, static_cast<uint16_t>(choice));
}

void becomeClanless() {
    lobby().mainMenu = MainMenu::NoClan;
    app().community.clanState = ClanState::None;
}

void mailAboutClan(std::string_view receiver, TextId text) {
    sendClanText(gameClient(), receiver, toUtf8(sentence(text, lobby().clan.clanName)));
}

void answerJoinRequest(FixedText<128> applicant, bool accepted) {
    const ClanPage& clan = lobby().clan;
    if (app().netMode) {
        if (accepted && clan.clanMemberCount == maxClanMembers - 1)
            mailAboutClan(clan.masterName, TextId::ClanFull);
        messengerTextValue<CLMS::Clan_Answer>(gameClient(), applicant, accepted);
    }
    showNotice(accepted ? TextId::JoinAccepted : TextId::JoinRefused, applicant);
}

}  // namespace

void drawConfirmExitToWindows(Popups& popups) {
    app().exitConfirmShown = true;
    drawSimplePanel(Caption::Exit);
    theFont->draw(appText(TextId::ConfirmExit), {346, 373, 679, 416}, DT_CENTER, faded());
    drawButtons({ButtonId::LoginOk, ButtonId::LoginCancel, ButtonId::HomePage});
    place(ButtonId::Close, simpleCloseBox);
    // The second reading decides. Escape also opens this popup, and that press may still be down while it
    // fades in: answered by it, the popup would close before the player saw it.
    GetAsyncKeyState(VK_ESCAPE);
    if (GetAsyncKeyState(VK_ESCAPE) != 0 && slot().alpha > fadeStep)
        popups.noPressed = true;

    // Both answers of one frame are acted on, yes first.
    const Answers given = answers();
    if (given.yes) {
        closePopup();
        leaveGame(gameClient());  // Offline there is no connection, and nothing is sent.
        SendMessageA(*mainWindow, WM_CLOSE, 0, 0);
    }
    if (given.no) {
        closePopup();
        guardLobbyInput();
    }
}

void drawConfirmExitToWindows2(Popups&) {
    if (!confirm(Caption::Notice, appText(TextId::ConfirmExitNow)))
        return;
    closeOtherWindows();
    PostQuitMessage(0);
}

void drawConfirmSelected(Popups&) {
    Sentence question;
    question.format(appText(TextId::ConfirmCharacter), slot().textWide);
    if (!confirm(Caption::Notice, question))
        return;
    if (app().netMode)
        sendSelectCharacterRequest(gameClient(), static_cast<uint32_t>(theUiButtons->chosenCharacter));
    lobby().mainMenu = MainMenu::ChannelChoice;
}

void drawConfirmKickFromRoom(Popups&) {
    const Lobby& menus = lobby();
    if (!confirm(Caption::Kick, sentence(TextId::ConfirmKickFromRoom, menus.selectedName)))
        return;
    if (app().netMode)
        sendTrue(gameClient(), static_cast<uint32_t>(menus.selectedSlot));
    traceConsole("index = %d 인 %s 님 강퇴", menus.selectedSlot, menus.selectedName.c_str());
}

void drawConfirmUseDefaultItems(Popups&) {
    if (confirm(Caption::DefaultItems, appText(TextId::ConfirmDefaultItems)))
        wearDefaultItems();
}

void drawConfirmDeleteItem(Popups&) {
    const Answer given = ask(Caption::DeleteItem, appText(TextId::ConfirmDeleteItem));
    if (given == Answer::Yes) {
        if (app().netMode)
            sendDeleteItemRequest(gameClient(), garage().chosen.serial);
        removeOwnedItem(garage(), garage().chosen.serial);
    }
    if (given != Answer::None)
        garage().selectedCard = -1;
}

void drawConfirmUseSelectedItem(Popups&) {
    if (askForClick(appText(TextId::ConfirmUseGift)) != Answer::Yes)
        return;
    answerPickedGift(GiftAnswer::Use);
    showNotice(formatWide(u"%s\n%s", appText(TextId::GiftUsed1), appText(TextId::GiftUsed2)));
}

void drawConfirmDeleteItem2(Popups&) {
    if (askForClick(appText(TextId::ConfirmDeleteItem)) != Answer::Yes)
        return;
    answerPickedGift(GiftAnswer::Delete);
    showNotice(TextId::ItemDeleted);
}

void drawConfirmAddFriend(Popups&) {
    if (!confirm(Caption::AddFriend, sentence(TextId::ConfirmAddFriend, slot().text)))
        return;
    if (app().netMode)
        addFriendByUserId(gameClient(), slot().text);
    traceConsole("서버로 %s 에게 친구요청", slot().text.c_str());
}

void drawConfirmDeleteFriend(Popups&) {
    if (confirm(Caption::DeleteFriend, sentence(TextId::ConfirmDeleteFriend, slot().text)))
        sendDelFriendUserId(gameClient(), slot().text);
}

void drawFriendRequestReceived(Popups&, PopupScratch&) {
    lobby().lobbyInputOn = false;
    // Enter and Escape in one frame give both answers, the accepting one first.
    const Answers given = pose(Caption::AddFriend, sentence(TextId::FriendRequest, slot().text));
    for (const bool accept : {true, false})
        if (accept ? given.yes : given.no) {
            sendAgreeFriendAnswer(gameClient(), slot().text, accept);
            closePopup();
            guardLobbyInput();
        }
}

void drawConfirmDisbandClan(Popups&) {
    if (askAboutClan(appText(TextId::ConfirmDisbandClan)) != Answer::Yes)
        return;
    sendDissolveClan(gameClient());
    becomeClanless();
}

void drawConfirmWithdrawFromClan(Popups&) {
    if (askAboutClan(sentence(TextId::ConfirmLeaveClan, lobby().clan.clanName)) != Answer::Yes)
        return;
    sendSecedeClan(gameClient());
    becomeClanless();
}

void drawConfirmCancelClanRequest(Popups&) {
    if (askForClick(appText(TextId::ConfirmCancelJoinRequest)) != Answer::Yes)
        return;
    if (app().netMode)
        sendSecedeClan(gameClient());
    becomeClanless();
}

void drawConfirmKickFromClan(Popups&) {
    const std::string_view member = slot().text;
    if (askAboutClan(sentence(TextId::ConfirmKickFromClan, member), messageLine, DT_CENTER) != Answer::Yes)
        return;
    if (app().netMode)
        messengerText<CLMS::Clan_Kick_Out>(gameClient(), member);
    mailAboutClan(member, TextId::ExpelledMail);
    showNotice(TextId::MemberExpelled, member);
}

/// The notice of the answer opens before the dialog closes.
void drawConfirmClanJoinRequest(Popups&) {
    const bool accept = app().community.joinDecision;
    const Answers given =
        pose(Caption::None, appText(accept ? TextId::ConfirmAcceptJoin : TextId::ConfirmRefuseJoin));
    if (given.yes) {
        // The pick counts over all pages, and the rows hold the page shown: taken as it stands, a request
        // on a later page would read its name from past the rows, and answer another name or none.
        if (const RequestPageRow* request =
                tableRow(lobby().requestRows, lobby().pickedRequest % requestRowCount))
            answerJoinRequest(request->name, accept);
        closePopup();
    }
    if (given.no)
        closePopup();
}

void drawConfirmClanMastership(Popups&, PopupScratch&) {
    drawSimplePanel(Caption::None);
    theFont->draw(sentence(TextId::ConfirmMastership, lobby().clan.clanName), messageLine, DT_CENTER,
                  faded());
    drawOkCancel({519, 407}, 588);
    const Answers given = answers();
    for (const bool yes : {true, false}) {
        if (!(yes ? given.yes : given.no))
            continue;
        if (app().netMode) {
            const clanInfo& clan = gameClient().messenger.clan;
            sendClanMandateSelected(gameClient(), clan.clanIndex, clan.masterIndex, yes);
        }
        closePopup();
    }
}

void drawClanInvitationReceived(Popups& popups, PopupScratch&) {
    FixedText<192> clanName;
    clanName = slot().textWide.view();
    const auto [left, right, format] = inviteTextLayout();
    const Answer given =
        askAboutClan(sentence(TextId::ClanInvitation, clanName), {left, 373, right, 406}, format);
    if (given != Answer::None && app().netMode)
        messengerTextValue<CLMS::Clan_To_User_Invitation_Answer>(gameClient(), clanName,
                                                                 given == Answer::Yes);
    if (given == Answer::Yes)
        openPopupEntry(popups, PopupKind::JoinClan, u"", slot().textWide);
}

}  // namespace vantorel::popup
