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

/// Read once a frame, before anything is drawn.
POINT frameCursor{};

struct Drawer {
    PopupKind kind;
    void (*draw)();
};

constexpr Drawer drawers[] = {
    {PopupKind::Notice, drawNotice},
    {PopupKind::ConfirmExitToWindows, drawConfirmExitToWindows},
    {PopupKind::FriendInfo, drawFriendInfo},
    {PopupKind::CreateRoom, drawKind3},
    {PopupKind::ClanMemberInfo, drawClanMemberInfo},
    {PopupKind::ConfirmUseDefaultItems, drawConfirmUseDefaultItems},
    {PopupKind::ConfirmDeleteItem, drawConfirmDeleteItem},
    {PopupKind::FriendRequestReceived, drawFriendRequestReceived},
    {PopupKind::GameInvitationReceived, drawGameInvitationReceived},
    {PopupKind::ConfirmDeleteFriend, drawConfirmDeleteFriend},
    {PopupKind::ConfirmAddFriend, drawConfirmAddFriend},
    {PopupKind::ConfirmKickFromRoom, drawConfirmKickFromRoom},
    {PopupKind::ConfirmExitNow, drawConfirmExitToWindows2},
    {PopupKind::EnterRoomPassword, drawEnterRoomPassword},
    {PopupKind::ClanList, drawClanList},
    {PopupKind::CreateClan, drawCreateClan},
    {PopupKind::CreateClanMark, drawCreateClanMark},
    {PopupKind::Message, drawMessage},
    {PopupKind::JoinClan, drawJoinClan},
    {PopupKind::JoinRequests, drawJoinClanOk},
    {PopupKind::ClanManaged, drawClanManaged},
    {PopupKind::ClanScore, drawClanScore},
    {PopupKind::Board, drawBoard},
    {PopupKind::ClanManInfo, drawClanManInfo},
    {PopupKind::ClanAllMessage, drawClanAllMessage},
    {PopupKind::ClanInvitation, drawClanInvitation},
    {PopupKind::GetMessage, drawGetMessage},
    {PopupKind::WriteMessage, drawWriteMessage},
    {PopupKind::Pay, drawPay},
    {PopupKind::Gift, drawGift},
    {PopupKind::TakeGift, drawTakeGift},
    {PopupKind::FriendList, drawFriendList},
    {PopupKind::ChangeComment, drawChangeComment},
    {PopupKind::ConfirmDisbandClan, drawConfirmDisbandClan},
    {PopupKind::ClanInvitationReceived, drawClanInvitationReceived},
    {PopupKind::ConfirmKickFromClan, drawConfirmKickFromClan},
    {PopupKind::ConfirmWithdrawFromClan, drawConfirmWithdrawFromClan},
    {PopupKind::ConfirmCharacter, drawConfirmSelected},
    {PopupKind::SpectateOffer, [] { spectate::drawPopup(popups()); }},
    {PopupKind::AddFriend, drawAddFriend},
    {PopupKind::LevelUp, drawLevelUp},
    {PopupKind::WriteBox, drawWriteBox},
    {PopupKind::WelcomeMessage, drawWelcomeMessage},
    {PopupKind::ConfirmClanJoinRequest, drawConfirmClanJoinRequest},
    {PopupKind::FindClan, drawFindClan},
    {PopupKind::Description, drawDescription},
    {PopupKind::ClanTransfer, drawClanTransfer},
    {PopupKind::ConfirmClanMastership, drawConfirmClanMastership},
    {PopupKind::ConfirmCancelClanRequest, drawConfirmCancelClanRequest},
    {PopupKind::ConfirmUseGift, drawConfirmUseSelectedItem},
    {PopupKind::ConfirmDeleteGift, drawConfirmDeleteItem2},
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
    slot.active = !slot.closing || slot.alpha >= fadeStep;
    slot.alpha = std::clamp(slot.alpha + (slot.closing ? -fadeStep : fadeStep), 0, 255);
}

/// It fades in and out with the popup that is drawn over it.
void drawBackdrop() {
    constexpr RECT whole{0, 0, 1024, 768};
    const int32_t alpha = popups().currentSlot().alpha;
    if (adaptiveLayout())
        drawScaled(lobby().picture(popupBackdrop), whole, -offset(), 0, uiWidth(), 768,
                   whiteWithAlpha(alpha));
    else
        drawPicture(popupBackdrop, whole, 0, 0, whiteWithAlpha(alpha));
}

void forgetAnswer(Popups& popups) {
    popups.yesPressed = popups.noPressed = false;
}

void drawCurrent() {
    const auto drawer = std::ranges::find(drawers, slot().kind, &Drawer::kind);
    if (drawer != std::end(drawers))
        drawer->draw();
}

/// Keys and clicks count only in an active window, so the popup sees an inactive one.
void drawCurrentWithoutInput(Popups& popups) {
    forgetAnswer(popups);
    for (int32_t key : {VK_ESCAPE, VK_TAB, VK_LBUTTON})
        GetAsyncKeyState(key);  // Forgets earlier presses.
    enterHeldFromBefore = (GetAsyncKeyState(VK_RETURN) & keyHeldBit) != 0;
    const bool wasActive = std::exchange(*windowActive, false);
    drawCurrent();
    *windowActive = wasActive;
}

}  // namespace

void drawPopups(Popups& popups) {
    app().exitConfirmShown = false;
    GetCursorPos(frameCursor);
    ScreenToClient(*mainWindow, frameCursor);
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
    if (takesInput)
        drawCurrent();
    else
        drawCurrentWithoutInput(popups);
    forgetAnswer(popups);
}

POINT popupCursor() {
    return frameCursor;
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
