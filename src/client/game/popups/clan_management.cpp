// Running a clan: requests, settings, scores, messages and the board.

#include "client/game/online/clan_requests.h"
#include "client/game/online/item_requests.h"
#include "client/game/popups/dialog.h"
#include "client/game/popups/drawers.h"
#include "client/game/shell/switches.h"

namespace vantorel::popup {
namespace {

using enum ButtonId;

constexpr uint32_t emblemItem = 9001;
constexpr uint32_t emblemQivPrice = 300;

constexpr Global<BoardMenu> boardMenu{0x9e9cd4};

/// The game client's pass-through to the mailbox filler, which also fills the board page. The value goes
/// along unread.
constexpr ClientFunction<0x522af0, void(GameClient&, uint32_t)> forward1;

void drawTick(bool& flag, POINT at) {
    toggleBox(lobby(), flag, at.x, at.y, 0, 0, slot().alpha);
}

/// The byte keeps the server's value until the box is clicked.
void drawTick(uint8_t& flag, POINT at) {
    bool ticked = flag != 0;
    drawTick(ticked, at);
    if (ticked != (flag != 0))
        flag = ticked;
}

/// A clan text editor: its picture, its buttons in their order (the close box among them), then its box.
/// Its one button takes the text and answers.
void runTextEditor(const Prompt& prompt, HWND box, std::initializer_list<ButtonId> buttons,
                   bool escapeCloses) {
    const Window& window = prompt.window;
    drawPicture(window.picture, window.x, window.y, faded());
    for (const ButtonId button : buttons)
        if (button == Close)
            placeCloseBox(window);
        else
            drawButtons({button});
    drawTextBox(box, prompt.box);
    if (escapeCloses)
        takeEscape();
    closeOnAnswer();
}

/// The emblem is the one the picker's buy button took, not the picker's pick: a picker left with Cancel
/// clears its pick, and sending that would take the clan's emblem away.
void saveClanSettings() {
    const Lobby& menus = lobby();
    const int32_t front = menus.emblemChoice.clanEmblemFront;
    const int32_t back = menus.emblemChoice.clanEmblemBack;
    if ((front != 0 || back != 0) && (front != menus.clan.clanFront || back != menus.clan.clanBack))
        sendBuyItemRequest(gameClient(), emblemItem, 0, 0, emblemQivPrice);
    saveClanAdmin(gameClient(), menus.clanIntroDraft, back, front, 0, menus.clanOptionA, menus.clanOptionB,
                  menus.clanOptionC, 0, app().community.clanWelcomeText);
}

}  // namespace

void drawJoinClanOk(Popups&, PopupScratch&, POINT cursor) {
    using namespace joinRequests;
    Lobby& menus = lobby();
    app().newRequestFlag = false;
    drawWindow(window);
    for (int32_t line = 0; line < rows.count; ++line)
        if (const RequestPageRow* request = usedRow(menus.requestRows, line)) {
            const TableRow row{rows, line};
            row.write(name, request->name);
            row.write(message, request->text);
            place(AcceptRequest, {734, row.y() + 3});
            place(RefuseRequest, {771, row.y() + 3});
            if (rows.span(line, name.x, 809).contains(cursor))
                menus.pickedRequest = (menus.requestPage - 1) * rows.count + line;
        }
    drawPageNumber(menus.requestPage, menus.requestPageCount, pageNumber);
    drawLine(app().community.clanWelcomeText, welcome, DT_LEFT);
    drawTick(menus.welcomeOn, welcomeTick);
    drawButtons({EditWelcome, RequestsPrevious, RequestsNext});
    takeEnterAndEscape();
    closeOnAnswer();
}

void drawWelcomeMessage(Popups&) {
    runTextEditor(welcomePrompt, app().boxes.welcomeBox, {SaveWelcome, Close}, true);
}

void drawDescription(Popups&) {
    runTextEditor(descriptionPrompt, app().boxes.introBox, {Close, SaveDescription}, false);
}

void drawWriteBox(Popups&) {
    runTextEditor(writeBoxPrompt, app().boxes.writeBox, {SendWriteBox, Close}, true);
}

/// Only its send button sends: Enter closes it as its close box does.
void drawClanAllMessage(Popups&) {
    drawPrompt(allMembersPrompt, app().boxes.clanMessageBox);
    drawButtons({SendToAllMembers});
    takeEnterAndEscape(Close);
    closeOnAnswer();
}

void drawClanManaged(Popups&) {
    using namespace management;
    Lobby& menus = lobby();
    const EmblemChoice& choice = menus.emblemChoice;
    drawWindow(window);
    lineText(menus.clan.clanName, name, DT_LEFT, opaqueWhite);
    lineText(menus.clanIntroDraft, intro, DT_LEFT, opaqueWhite);
    drawTick(menus.clanOptionB, optionBTick);
    drawTick(menus.clanOptionA, optionATick);
    drawEmblemAt(emblem, 100, choice.clanEmblemFront, choice.clanEmblemBack);
    place(choice.clanEmblemFront != 0 || choice.clanEmblemBack != 0 ? ChangeEmblem : ChooseEmblem,
          {498, 353});
    drawButtons({EditDescription});
    drawOkCancel({635, 450}, 702);
    takeEnterAndEscape();
    if (confirmed() && app().netMode)
        saveClanSettings();
}

void drawClanScore(Popups&, PopupScratch&) {
    using namespace clanScore;
    drawWindow(window);
    for (const auto& [value, y, stressed] : figures)
        drawLine(numberText(lobby().clan.*value), RECT::at(figure.x, y, figure.width, rows.height), DT_CENTER,
                 stressed ? yellow : white);
    for (int32_t line = 0; line < rows.count; ++line)
        if (const TopMemberLine* member = usedRow(lobby().topMembers, line)) {
            const TableRow row{rows, line};
            row.write(name, member->name);
            row.write(points, numberText(member->points));
        }
    takeEnterAndEscape(Close);
    closeOnAnswer();
}

void drawClanInvitation(Popups&) {
    const InvitePromptLayout at = invitePromptLayout();
    drawPrompt({invitationWindow, {at.left, at.top, at.right, at.bottom}}, app().boxes.invitationBox);
    place(MessageOk, {at.okX, at.okY});
    place(MessageCancel, {at.cancelX, at.cancelY});
    takeEnterAndEscape();
    if (confirmed() && app().netMode)
        messengerText<CLMS::Clan_To_User_Invitation>(gameClient(), typedText<128>(app().boxes.invitationBox));
}

void drawClanTransfer(Popups&) {
    drawPrompt(transferPrompt, app().boxes.transferBox);
    drawOkCancel({540, 405}, 607);
    if (!confirmed())
        return;
    if (const auto name = rawText<128>(app().boxes.transferBox); name.empty())
        showNotice(TextId::NoSuchMember);
    else if (app().netMode)
        clanTransfer(gameClient(), name);
}

void drawBoard(Popups&, PopupScratch&, POINT cursor) {
    using namespace clanBoard;
    Lobby& menus = lobby();
    if (app().netMode)
        forward1(gameClient(), 0);
    drawPicture(window.picture, window.x, window.y, faded());
    drawLine(menus.clanNoticeLine, notice, DT_CENTER, yellow);
    for (int32_t line = 0; line < rows.count; ++line)
        if (const BoardPageRow* post = usedRow(menus.boardRows, line)) {
            const TableRow row{rows, line};
            row.write(text, post->text);
            row.write(date, dayText(post->date));
            row.write(author, post->name);
            if (boardMenu->menu().picks({175, row.y(), 502, row.y() + rows.height}, cursor))
                menus.pickedBoardRow = line;
        }
    drawPageNumber(menus.clanBoardPage, menus.clanBoardPageCount, pageNumber);

    // The menu opens only on the row that a right click picks: opened by any right click, it would offer
    // the post at the last picked index, which after a page turn is one that the player never picked.
    const BoardPageRow* picked = usedRow(menus.boardRows, menus.pickedBoardRow);
    boardMenu->menu().run(picked && (app().isClanMaster || picked->name == app().account), 0, {{DeletePost}});
    drawButtons({BoardPrevious, BoardNext, ChangeNotice, WritePost});
    placeCloseBox(window);
    takeEscape();
    closeOnAnswer();
}

}  // namespace vantorel::popup
