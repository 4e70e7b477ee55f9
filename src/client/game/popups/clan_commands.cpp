// The commands of the clan page and of its popups.

#include "client/engine/ui/popup_entries.h"
#include "client/game/online/clan_requests.h"
#include "client/game/online/messenger_requests.h"
#include "client/game/popups/command_kit.h"
#include "client/game/shell/switches.h"

namespace vantorel::popup {
namespace {

using enum ButtonId;

constexpr int32_t lowestFounderLevel = 2;

// A pending request outranks membership: while the state is RequestPending the pending page is
// chosen, whatever hasClan says.
void showClanScreen() {
    const bool pending = app().community.clanState == ClanState::RequestPending;
    lobby().mainMenu = pending         ? MainMenu::ClanJoinPending
                       : app().hasClan ? MainMenu::ClanPage
                                       : MainMenu::NoClan;
    if (app().netMode && app().hasClan)
        sendBoth(gameClient());  // For the clan's rank.
}

// Takes the command as a template argument, so the guarded version is itself a plain function that
// fits the command table. Mastership is tested at each press, not when the table is built.
template <void (*Command)()>
void masterOnly() {
    if (app().isClanMaster)
        Command();
    else
        showNotice(TextId::ClanMasterOnly);
}

// Finding and joining

template <int32_t Step>
void turnClanListPage() {
    app().community.foundClanShown = false;
    // The inner max keeps the upper bound at 1 or more, since std::clamp needs bounds in order:
    // with a count of 0 the page becomes 1. On page 3 of 3, a step of 1 gives 4, which is cut back
    // to 3, and the list is still asked for again.
    lobby().clanListPage = std::clamp(lobby().clanListPage + Step, 1, std::max(lobby().clanListPageCount, 1));
    if (app().netMode)
        showMessenger(gameClient());
}

void openClanList() {
    if (app().netMode)
        sendBoth(gameClient());
    // A step of 0 keeps the page but fits it to the present page count and requests it afresh.
    turnClanListPage<0>();
    openPopup(PopupKind::ClanList);
}

void openClanSearch() {
    app().community.foundClanShown = false;
    open<PopupKind::FindClan, &EditBoxes::findClanBox>();
}

void commandClan02BnJump() {
    if (app().hasClan)
        return showNotice("이미 클랜에 가입되어 있습니다.\n먼저 탈퇴(해체)를 해주세요.");
    // Without a usable row under the pointer the press does nothing.
    if (const ClanListRow* clan = usedRow(lobby().clanListRows, lobby().hoveredClanRow)) {
        // Emptied first, so that a message typed for another clan does not turn up in this
        // request.
        emptyBox(app().boxes.joinMessageBox);
        openPopupEntry(popups(), PopupKind::JoinClan, u"", toUtf16(clan->name));
    }
}

// Founding

void startFounding() {
    // The level counts only while clans are not unlocked: then level 1 is refused and level 2
    // passes. Once they are unlocked, any level goes on to the membership test.
    if (!clansUnlocked() && app().level < lowestFounderLevel)
        return showNotice(TextId::ClanMasterLevelTooLow);
    if (app().hasClan)
        return showNotice(TextId::AlreadyInClan);
    // A new founding starts with its name unchecked, so a check made for an earlier name does not
    // carry over.
    app().community.clanNameChecked = false;
    lobby().emblemChoice.chosenFront = lobby().emblemChoice.chosenBack = 0;
    open<PopupKind::CreateClan, &EditBoxes::clanNameBox, &EditBoxes::clanIntroBox>();
}

void checkClanName() {
    if (app().netMode)
        sendCheckClanName(gameClient(), typedText<128>(app().boxes.clanNameBox));
}

void chooseEmblem() {
    lobby().emblemChoice.backPage = lobby().emblemChoice.frontPage = 1;
    openPopup(PopupKind::CreateClanMark);
}

// The member pointer picks the front or back page, so one template serves all four arrow buttons.
template <int32_t EmblemChoice::*Page, int32_t Step>
void turnEmblemPage() {
    lobby().emblemChoice.*Page += Step;
}

// The chosen pair is the selection in progress and the clanEmblem pair the one taken over; this
// command copies the first to the second.
void takeEmblem() {
    EmblemChoice& choice = lobby().emblemChoice;
    choice.clanEmblemFront = choice.chosenFront;
    choice.clanEmblemBack = choice.chosenBack;
    closePopup();
}

// The master's tasks

void commandClanMasterBnBnClanManaged() {
    Lobby& menus = lobby();
    // Both emblem pairs and the introduction draft are loaded from the clan's present values
    // before the popup opens, so editing starts from what the clan has and not from leftovers of
    // an earlier choice.
    menus.emblemChoice.chosenBack = menus.emblemChoice.clanEmblemBack = menus.clan.clanBack;
    menus.emblemChoice.chosenFront = menus.emblemChoice.clanEmblemFront = menus.clan.clanFront;
    menus.clanIntroDraft = menus.clan.clanIntro;
    openPopup(PopupKind::ClanManaged);
}

void saveDescription() {
    // Only the draft changes here; nothing is sent from this command.
    lobby().clanIntroDraft = typedText<256>(app().boxes.introBox);
    popups().yesPressed = true;
}

void commandClanMasterBnBnJoinOk() {
    if (app().netMode)
        fillRequestPage(gameClient().messenger);
    // Opening the requests counts as having seen them, so the flag is cleared even outside net
    // mode.
    app().newRequestFlag = false;
    open<PopupKind::JoinRequests, &EditBoxes::welcomeBox>();
}

void askToAnswerRequest(bool accept) {
    // The decision is stored before the popup opens and nothing is sent yet, so accepting and
    // refusing can share one confirmation.
    app().community.joinDecision = accept;
    openPopup(PopupKind::ConfirmClanJoinRequest);
}

void commandClan05ApproveYes() {
    // The last free place can still be given: one member below maxClanMembers passes, while a
    // count equal to it brings the notice. Refusing a request skips this test, as it adds nobody.
    if (lobby().clan.clanMemberCount < maxClanMembers)
        askToAnswerRequest(true);
    else
        showNotice(TextId::ClanFull, lobby().clan.clanName);
}

/// Changes only the welcome text, the rest going back as the clan has it. The editor opens from the join
/// requests too, where the management popup's drafts are unset or given up: sending those would wipe the
/// clan's introduction and emblem.
void saveWelcome() {
    const auto welcome = typedText<256>(app().boxes.welcomeBox);
    const clanInfo& clan = gameClient().messenger.clan;
    // The local copy is updated at once, without waiting for an answer, and also outside net mode.
    app().community.clanWelcomeText = welcome;
    if (app().netMode)
        saveClanAdmin(gameClient(), clan.introduction.utf8(), clan.emblemBack, clan.emblemFront, 0,
                      clan.optionA, clan.optionB, clan.optionC, 0, welcome);
    popups().yesPressed = true;
}

void commandClanMasterBnBnCMTransfer() {
    // While an earlier hand-over is pending, a second one is stopped here with a notice that a
    // request is already under way.
    if (gameClient().messenger.handOverPending())
        showNotice("이미 요청 중 입니다.");
    else
        open<PopupKind::ClanTransfer, &EditBoxes::transferBox>();
}

void commandClan10BnSend() {
    // Read before the box is emptied below, because the send needs the text.
    const auto text = typedText<256>(app().boxes.clanMessageBox);
    if (text.empty()) {
        showNotice(TextId::MessageMissing);
    } else {
        if (app().netMode && app().isClanMaster)
            sendClanToMemberMessage(gameClient(), text);
        emptyBox(app().boxes.clanMessageBox);
        showNotice(TextId::ClanMessageSent);
    }
    popups().yesPressed = true;
}

// The board

template <WriteBoxMode Mode>
void openWriteBox() {
    // Posts and notices share one popup. The mode is kept here because commandClan08BnWrite2 reads
    // it later to decide where the text goes.
    app().community.writeBoxMode = Mode;
    openPopup(PopupKind::WriteBox);
}

// Only the notice is reserved for the master; the table opens the same box for posts without this
// test.
constexpr auto commandClan08BnChange = masterOnly<openWriteBox<WriteBoxMode::Notice>>;

void commandClan08BnWrite2() {
    auto text = typedText<256>(app().boxes.writeBox);
    // Emptied before the word check, so a refused text is gone from the box as well. The refusal
    // returns before yesPressed is set.
    emptyBox(app().boxes.writeBox);
    if (refuseBadWord(text.units))
        return;
    popups().yesPressed = true;
    // An empty text is not sent, so no notice may say that the clan notice changed.
    if (!app().netMode || text.empty())
        return;
    // A post ends here without a notice; only the other mode goes on to the line that reports a
    // changed clan notice.
    if (app().community.writeBoxMode == WriteBoxMode::Post)
        return sendClanBoard(gameClient(), text);
    roomTextIfAllowed(gameClient(), text);
    showNotice(TextId::ClanNoticeChanged);
}

void deletePickedPost() {
    // The post is named to the server by its id, not by its row, and an unused row sends nothing.
    if (const BoardPageRow* post = usedRow(lobby().boardRows, lobby().pickedBoardRow); post && app().netMode)
        sendDeleteClanBoard(gameClient(), post->id);
}

// The bare names on the left are ButtonId values; popups are spelled out with PopupKind because
// names such as ClanList and CreateClan exist in both. Pages, steps and popups are template
// arguments, so each entry needs only a function without parameters. A command that needs the
// master must be wrapped in masterOnly here or test for it itself.
constexpr ButtonCommand commands[] = {
    {MainClan, showClanScreen},
    {ClanPageUp, step<&Lobby::clanPageScroll, -1>},
    {ClanPageDown, step<&Lobby::clanPageScroll, 1>},
    {ClanScore, open<PopupKind::ClanScore>},
    {ClanMemberInfo, open<PopupKind::ClanManInfo>},
    {MembersUp, step<&Lobby::memberInfoPage, -1>},
    {MembersDown, step<&Lobby::memberInfoPage, 1>},
    {LeaveClan, open<PopupKind::ConfirmWithdrawFromClan>},
    {CancelJoinRequest, open<PopupKind::ConfirmCancelClanRequest>},

    {ClanList, openClanList},
    {ClanListPrevious, turnClanListPage<-1>},
    {ClanListNext, turnClanListPage<1>},
    {FindClan, openClanSearch},
    {JoinClan, commandClan02BnJump},

    {CreateClan, startFounding},
    {CheckClanName, checkClanName},
    {ChooseEmblem, chooseEmblem},
    {ChangeEmblem, open<PopupKind::CreateClanMark>},
    {EmblemBackPrevious, turnEmblemPage<&EmblemChoice::backPage, -1>},
    {EmblemBackNext, turnEmblemPage<&EmblemChoice::backPage, 1>},
    {EmblemFrontPrevious, turnEmblemPage<&EmblemChoice::frontPage, -1>},
    {EmblemFrontNext, turnEmblemPage<&EmblemChoice::frontPage, 1>},
    {BuyEmblem, takeEmblem},

    {ManageClan, masterOnly<commandClanMasterBnBnClanManaged>},
    {EditDescription, open<PopupKind::Description, &EditBoxes::introBox>},
    {SaveDescription, saveDescription},
    {JoinRequests, masterOnly<commandClanMasterBnBnJoinOk>},
    {AcceptRequest, commandClan05ApproveYes},
    {RefuseRequest, [] { askToAnswerRequest(false); }},
    {RequestsPrevious, turnPage<&Lobby::requestPage, -1, fillRequestPage>},
    {RequestsNext, turnPage<&Lobby::requestPage, 1, fillRequestPage>},
    {EditWelcome, open<PopupKind::WelcomeMessage>},
    {SaveWelcome, saveWelcome},
    {InviteToClan, open<PopupKind::ClanInvitation, &EditBoxes::invitationBox>},
    {MessageAllMembers, open<PopupKind::ClanAllMessage, &EditBoxes::clanMessageBox>},
    {SendToAllMembers, commandClan10BnSend},
    {TransferMastership, commandClanMasterBnBnCMTransfer},
    {DisbandClan, masterOnly<open<PopupKind::ConfirmDisbandClan>>},

    {ClanBoard, open<PopupKind::Board, &EditBoxes::boardBox>},
    {ChangeNotice, commandClan08BnChange},
    {WritePost, openWriteBox<WriteBoxMode::Post>},
    {SendWriteBox, commandClan08BnWrite2},
    {DeletePost, deletePickedPost},
    {BoardPrevious, turnPage<&Lobby::clanBoardPage, -1, fillMailPage>},
    {BoardNext, turnPage<&Lobby::clanBoardPage, 1, fillMailPage>},
};

}  // namespace
}  // namespace vantorel::popup

// The table has static storage, so it remains valid after the return. The qualified function name
// lets the body find popup inside vantorel, while the return type, standing before it, must be
// qualified in full.
vantorel::ButtonCommands vantorel::clanCommands() {
    return popup::commands;
}
