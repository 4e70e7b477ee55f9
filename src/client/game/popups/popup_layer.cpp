#include "client/game/popups/popup_layer.h"

#include "client/engine/ui/popup_entries.h"
#include "client/game/modes/spectate_offer.h"
#include "client/game/popups/dialog.h"
#include "client/game/popups/drawers.h"
#include "client/game/shell/ui_toolkit.h"
#include "client/platform/window/user32.h"
#include "client/platform/window/virtual_keys.h"
#include "client/state/shell_globals.h"

namespace vantorel {
namespace {

using namespace popup;

/// Hands a drawer what its kind receives of the frame: the Popups object always, the work area and the
/// cursor by kind.
template <auto Draw>
void call(Popups& popups, PopupScratch& scratch, POINT cursor) {
    if constexpr (std::is_invocable_v<decltype(Draw), Popups&, PopupScratch&, POINT>)
        Draw(popups, scratch, cursor);
    else if constexpr (std::is_invocable_v<decltype(Draw), Popups&, PopupScratch&>)
        Draw(popups, scratch);
    else if constexpr (std::is_invocable_v<decltype(Draw), Popups&, POINT>)
        Draw(popups, cursor);
    else
        Draw(popups);
}

struct Drawer {
    PopupKind kind;
    void (*draw)(Popups&, PopupScratch&, POINT);
};

constexpr Drawer drawers[] = {
    {PopupKind::Notice, call<drawNotice>},
    {PopupKind::ConfirmExitToWindows, call<drawConfirmExitToWindows>},
    {PopupKind::FriendInfo, call<drawFriendInfo>},
    {PopupKind::CreateRoom, call<drawKind3>},
    {PopupKind::ClanMemberInfo, call<drawClanMemberInfo>},
    {PopupKind::ConfirmUseDefaultItems, call<drawConfirmUseDefaultItems>},
    {PopupKind::ConfirmDeleteItem, call<drawConfirmDeleteItem>},
    {PopupKind::FriendRequestReceived, call<drawFriendRequestReceived>},
    {PopupKind::GameInvitationReceived, call<drawGameInvitationReceived>},
    {PopupKind::ConfirmDeleteFriend, call<drawConfirmDeleteFriend>},
    {PopupKind::ConfirmAddFriend, call<drawConfirmAddFriend>},
    {PopupKind::ConfirmKickFromRoom, call<drawConfirmKickFromRoom>},
    {PopupKind::ConfirmExitNow, call<drawConfirmExitToWindows2>},
    {PopupKind::EnterRoomPassword, call<drawEnterRoomPassword>},
    {PopupKind::ClanList, call<drawClanList>},
    {PopupKind::CreateClan, call<drawCreateClan>},
    {PopupKind::CreateClanMark, call<drawCreateClanMark>},
    {PopupKind::Message, call<drawMessage>},
    {PopupKind::JoinClan, call<drawJoinClan>},
    {PopupKind::JoinRequests, call<drawJoinClanOk>},
    {PopupKind::ClanManaged, call<drawClanManaged>},
    {PopupKind::ClanScore, call<drawClanScore>},
    {PopupKind::Board, call<drawBoard>},
    {PopupKind::ClanManInfo, call<drawClanManInfo>},
    {PopupKind::ClanAllMessage, call<drawClanAllMessage>},
    {PopupKind::ClanInvitation, call<drawClanInvitation>},
    {PopupKind::GetMessage, call<drawGetMessage>},
    {PopupKind::WriteMessage, call<drawWriteMessage>},
    {PopupKind::Pay, call<drawPay>},
    {PopupKind::Gift, call<drawGift>},
    {PopupKind::TakeGift, call<drawTakeGift>},
    {PopupKind::FriendList, call<drawFriendList>},
    {PopupKind::ChangeComment, call<drawChangeComment>},
    {PopupKind::ConfirmDisbandClan, call<drawConfirmDisbandClan>},
    {PopupKind::ClanInvitationReceived, call<drawClanInvitationReceived>},
    {PopupKind::ConfirmKickFromClan, call<drawConfirmKickFromClan>},
    {PopupKind::ConfirmWithdrawFromClan, call<drawConfirmWithdrawFromClan>},
    {PopupKind::ConfirmCharacter, call<drawConfirmSelected>},
    {PopupKind::SpectateOffer, call<spectate::drawPopup>},
    {PopupKind::AddFriend, call<drawAddFriend>},
    {PopupKind::LevelUp, call<drawLevelUp>},
    {PopupKind::WriteBox, call<drawWriteBox>},
    {PopupKind::WelcomeMessage, call<drawWelcomeMessage>},
    {PopupKind::ConfirmClanJoinRequest, call<drawConfirmClanJoinRequest>},
    {PopupKind::FindClan, call<drawFindClan>},
    {PopupKind::Description, call<drawDescription>},
    {PopupKind::ClanTransfer, call<drawClanTransfer>},
    {PopupKind::ConfirmClanMastership, call<drawConfirmClanMastership>},
    {PopupKind::ConfirmCancelClanRequest, call<drawConfirmCancelClanRequest>},
    {PopupKind::ConfirmUseGift, call<drawConfirmUseSelectedItem>},
    {PopupKind::ConfirmDeleteGift, call<drawConfirmDeleteItem2>},
};

/// Set while a popup shows without taking input and Enter is down; cleared once Enter is let go.
bool enterHeldFromBefore = false;

std::span<PopupSlot> slotsOf(Popups& popups) {
    return {popups.slots, static_cast<size_t>(popups.slotCount)};
}

void findTopmost(Popups& popups) {
    popups.current = popups.slotCount - 1;
    while (popups.current >= 0 && !popups.currentSlot().active)
        --popups.current;
    popups.anyOpen = popups.current >= 0;
}

void fade(PopupSlot& slot) {
    if (!slot.active)
        return;
    if (slot.closing == 0) {
        slot.alpha = std::min(slot.alpha, 255 - fadeStep) + fadeStep;
    } else if (slot.closing == 1) {
        slot.active = slot.alpha >= fadeStep;
        slot.alpha = slot.active ? slot.alpha - fadeStep : 0;
    }
}

/// It fades in and out with the popup that is drawn over it.
void drawBackdrop() {
    constexpr RECT whole{0, 0, 1024, 768};
    const D3DCOLOR colour = whiteWithAlpha(popups().currentSlot().alpha);
    Sprite9->Begin(D3DXSPRITE_ALPHABLEND);
    if (adaptiveLayout()) {
        Sprite9->End();
        drawScaled(lobby().picture(popupBackdrop), whole, -offset(), 0, uiWidth(), 768, colour);
    } else {
        Sprite9->draw(lobby().picture(popupBackdrop), whole, 0, 0, colour);
        Sprite9->End();
    }
}

void forgetAnswer(Popups& popups) {
    popups.yesPressed = popups.noPressed = false;
}

void drawCurrent(Popups& popups, PopupScratch& scratch, POINT cursor) {
    const auto drawer = std::ranges::find(drawers, popups.currentSlot().kind, &Drawer::kind);
    if (drawer != std::end(drawers))
        drawer->draw(popups, scratch, cursor);
}

/// Keys and clicks count only in an active window, so the popup sees an inactive one.
void drawCurrentWithoutInput(Popups& popups, PopupScratch& scratch, POINT cursor) {
    forgetAnswer(popups);
    for (int32_t key : {VK_ESCAPE, VK_TAB, VK_LBUTTON})
        GetAsyncKeyState(key);  // Forgets earlier presses.
    enterHeldFromBefore = (GetAsyncKeyState(VK_RETURN) & keyHeldBit) != 0;
    const bool wasActive = std::exchange(*windowActive, false);
    drawCurrent(popups, scratch, cursor);
    *windowActive = wasActive;
}

}  // namespace

void drawPopups(Popups& popups) {
    app().exitConfirmShown = false;
    POINT cursor{};
    GetCursorPos(cursor);
    ScreenToClient(*mainWindow, cursor);
    findTopmost(popups);
    // A flag set while no popup is up (the create-room window's Cancel and the login's OK set them), or the
    // press that opened one, would otherwise answer a popup that the player has not yet seen (declining a
    // friend or a clan request unasked), and a second click during the fade-out would send its request,
    // a payment or a gift among them, again.
    if (!popups.anyOpen) {
        lobby().lobbyInputOn = true;
        return forgetAnswer(popups);
    }
    const bool takesInput = popups.currentSlot().alpha > 0 && !popups.currentSlot().closing;
    std::ranges::for_each(slotsOf(popups), fade);
    drawBackdrop();
    PopupScratch scratch;
    if (takesInput)
        drawCurrent(popups, scratch, cursor);
    else
        drawCurrentWithoutInput(popups, scratch, cursor);
    forgetAnswer(popups);
}

bool enterAnswers() {
    // The first frame draws with the window taken as inactive, which says nothing about the key.
    if (!*windowActive)
        return false;
    if (!keyActive(VK_RETURN))
        enterHeldFromBefore = false;
    return keyActive(VK_RETURN) && !enterHeldFromBefore;
}

void openPopup(PopupKind kind, std::string_view text) {
    openPopupEntry(popups(), kind, "", text);
}

void showNotice(std::string_view message) {
    openPopupEntry(popups(), PopupKind::Notice, message);
}

void showNotice(std::u16string_view message) {
    openPopupEntry(popups(), PopupKind::Notice, message);
}

void showNotice(TextId message) {
    showNotice(appText(message));
}

void showNotice(TextId message, std::string_view name) {
    showNotice(sentence(message, name));
}

void closePopup() {
    if (popups().current >= 0)
        slot().closing = true;
    lobby().popupUp = false;
}

void closePopups(PopupKind kind) {
    for (PopupSlot& open : slotsOf(popups()))
        if (open.active && open.kind == kind)
            open.closing = true;
}

void addGamePopups(Rows& rows) {
    // Built once; every call appends the same block.
    static const Rows block{
        row(0x4db320, "55 8b ec 6a ff", drawPopups, "popups_4db320"),
        row(0x4f2790, "55 8b ec 81 ec 14 02 00 00", shopCard, "shop_card_4f2790"),
    };
    rows.insert(rows.end(), block.begin(), block.end());
}

void describePopups(ImageBuilder& image) {
    describeNotices(image);
    describeMail(image);
}

}  // namespace vantorel
