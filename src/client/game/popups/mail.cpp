// The messenger's mail page, the mailbox window and the new mail.

#include "client/game/lobby/side_lists.h"
#include "client/game/popups/contacts.h"
#include "client/game/popups/dialog.h"
#include "client/game/popups/drawers.h"
#include "client/platform/window/virtual_keys.h"

namespace vantorel::popup {
namespace {

using enum ButtonId;

// Stands for no row under the cursor; it lies outside the table, whose rows count from 0.
constexpr int32_t noRow = -1;
// In milliseconds, like tipLifetime, since both are compared with times taken from timeGetTime().
constexpr uint32_t tipDelay = 500;
constexpr uint32_t tipLifetime = 3000;
// Goes to EM_LIMITTEXT, which bounds what the player can type and not what a program puts in the
// box.
constexpr WPARAM longestMail = 30;

// What the mail page keeps between frames, and between the times it is shown.
constexpr Global<int32_t> mailHoverRow{0x9e56d4};
constexpr Global<int32_t> mailHoverLastRow{0x9e56d0};  ///< When the hover timer last started.
// Corner of the date tip. It moves with the cursor inside a row, as drawMailRows() writes it for
// each frame spent there.
constexpr Global<int32_t> mailHoverX{0x9e9d04}, mailHoverY{0x9e9d00};
constexpr Global<uint32_t> mailHoverStart{0x9e9d08};
constexpr Global<bool> mailTipShown{0x9e9cf4};
constexpr Global<bool> mailTipExpired{0x9e9cf5};  ///< The date has had its time for this row.
constexpr Global<uint32_t> mailTipShownAt{0x9e9cf0};
// The two column flags are set as opposites in openMailMenu(), and the closing click clears all
// three together.
constexpr Global<bool> mailMenuOpen{0x9e9cec}, mailMenuOnSender{0x9e9ced}, mailMenuOnTitle{0x9e9cee};
constexpr Global<int32_t> mailMenuX{0x9e9cfc}, mailMenuY{0x9e9cf8};
/// The page buttons' repeat.
struct MailScroll {
    uint32_t mailScrollLastStep;
    bool mailScrollRepeating;
    bool mailScrollHeld;
    uint32_t mailScrollHeldSince;

    RepeatFields fields() {
        return {mailScrollLastStep, mailScrollRepeating, mailScrollHeld, mailScrollHeldSince};
    }
};
// The time takes bytes 0 to 3 and the two flags bytes 4 and 5, so alignment puts
// mailScrollHeldSince at 8.
CLIENT_OFFSET(MailScroll, mailScrollHeld, 5);
CLIENT_OFFSET(MailScroll, mailScrollHeldSince, 8);
constexpr Global<MailScroll> mailScroll{0x9e9ce0};
constexpr Global<uint32_t> mailTabTime{0x9e9cc4};

/// The hover timer first starts with the first frame of the page.
bool mailPageStarted = false;

/// The columns reach below the last row.
constexpr int32_t listBottom = 714;
// Spans x 271 to 725 (585 + 140) and y 224 to 714. The title and sender columns below split it at
// x 585.
constexpr RECT listArea{mailTab::title.x, mailTab::rows.top, mailTab::sender.right(), listBottom};
constexpr RECT titleColumn{listArea.left, listArea.top, mailTab::sender.x, listBottom};
constexpr RECT senderColumn{mailTab::sender.x, listArea.top, listArea.right, listBottom};

void drawMailRows(POINT cursor) {
    using namespace mailTab;
    for (int32_t line = 0; line < rows.count; ++line) {
        const TableRow row{rows, line};
        // Row 2, for example, spans y 274 to 299: 224 + 2 * 25, then one height more.
        const MailPageRow& mail = lobby().mailRows[line];
        if (mail.inUse) {
            row.write(title, mail.text);
            row.write(sender, mail.name);
        }
        // An unused row takes the hover and the pick as well. drawDateTip() and runMailMenu() look
        // the row up again through usedRow() and do nothing when it gives null.
        if (!rows.span(line, title.x, sender.right()).contains(cursor))
            continue;
        *mailHoverX = cursor.x;
        *mailHoverY = cursor.y;
        *mailHoverRow = line;
        // Picks for as long as the button is down, so row, menu corner and name are in place
        // before openMailMenu() runs in the same frame.
        if (keyHeld(VK_RBUTTON)) {
            app().community.pickedRow = line;
            *mailMenuX = cursor.x;
            *mailMenuY = cursor.y;
            // Reply and add friend work from this name, while delete mail works from the row
            // number, so both have to be set together.
            popups().pickedName = mail.name.view();
        }
    }
}

// Taking over the hovered row as the last one keeps timeHover() from restarting again on the next
// frame.
void restartHoverTimer() {
    *mailTipExpired = *mailTipShown = false;
    *mailHoverLastRow = *mailHoverRow;
    *mailHoverStart = timeGetTime();
}

/// The date shows once the cursor has rested on a row for a while, and then for a while.
void timeHover(POINT cursor) {
    if (!listArea.contains(cursor))
        *mailHoverRow = noRow;
    // A cursor that comes to rest at 1000 ms gets no date up to 1500 and one at 1501.
    // drawDateTip() ends it once 3000 ms more have passed, and the expired flag then keeps it away
    // until the timer restarts.
    if (*mailHoverRow != *mailHoverLastRow)
        restartHoverTimer();
    else if (!*mailTipExpired && millisecondsSince(*mailHoverStart) <= tipDelay)
        *mailTipShown = false;
    else if (!*mailTipExpired && !*mailTipShown) {
        *mailTipShown = true;
        *mailTipShownAt = timeGetTime();
    }
}

void openMailMenu(POINT cursor) {
    if (!app().rightClicked())
        return;
    const bool onTitle = titleColumn.contains(cursor);
    // A click outside both columns leaves the menu as it was.
    if (onTitle || senderColumn.contains(cursor)) {
        *mailMenuOnTitle = onTitle;
        *mailMenuOnSender = !onTitle;
        *mailMenuOpen = true;
    }
}

void runMailMenu() {
    // Looked up anew in each frame, because the rows can change while the menu is open.
    const MailPageRow* mail = usedRow(lobby().mailRows, app().community.pickedRow);
    if (*mailMenuOpen && mail) {
        restartHoverTimer();  // No date over an open menu.
        // Clan messages come without Reply. The second item keeps its place 25 lower either way.
        placeIf(mail->name != clanMessageSender, MenuReply, {*mailMenuX, *mailMenuY});
        const POINT below{*mailMenuX, *mailMenuY + 25};
        if (*mailMenuOnTitle)
            place(MenuDeleteMail, below);
        else if (*mailMenuOnSender && !hasNamedEntry(lobby(), mail->name))
            place(MenuAddFriend, below);
    }
    if (app().clicked())  // The items have already taken the click.
        *mailMenuOpen = *mailMenuOnSender = *mailMenuOnTitle = false;
}

void refillMailPage() {
    if (app().netMode)
        fillListPage(gameClient().messenger);
}

void drawDateTip() {
    // The hovered row may be noRow or may have lost its mail since the tip came up; neither has a
    // date to show.
    const MailPageRow* mail = usedRow(lobby().mailRows, *mailHoverRow);
    if (!*mailTipShown || !mail)
        return;
    drawPicture(LobbyPicture::DateTip, *mailHoverX, *mailHoverY, faded());
    drawLine(dayText(mail->date), RECT::at(*mailHoverX, *mailHoverY, 92, 22));
    // Tested after drawing, so the tip still appears in the frame that ends it.
    if (millisecondsSince(*mailTipShownAt) > tipLifetime) {
        *mailTipExpired = true;
        *mailTipShown = false;
    }
}

}  // namespace

void drawMessage(Popups&, POINT cursor) {
    // Both hover rows begin as noRow, so with the cursor off the rows timeHover() sees no change
    // and would measure from a start that was never set.
    if (!std::exchange(mailPageStarted, true))
        *mailHoverStart = timeGetTime();
    drawPicture(mailTab::window.picture, mailTab::window.x, mailTab::window.y, faded());
    // The order matters: the rows record hover and pick, the timer and the menu use them, and an
    // open menu resets the timer before the date would be drawn.
    drawMailRows(cursor);
    placeMessengerButtons(mailTab::window, MailUp, MailDown);
    timeHover(cursor);
    openMailMenu(cursor);
    runMailMenu();
    drawDateTip();
    runPageBar(mailTab::bar, MailUp, MailDown, mailScroll->fields(), lobby().mailPage, lobby().mailPageCount,
               cursor, refillMailPage, opaqueWhite);
    takeEscape();
    closeOnAnswer();
}

void drawGetMessage(Popups&, PopupScratch& scratch, POINT cursor) {
    using namespace mailbox;
    app().newMailFlag = false;
    drawPicture(window.picture, window.x, window.y, faded());
    for (int32_t line = 0; line < rows.count; ++line)
        if (const MailPageRow* mail = usedRow(lobby().mailRows, line)) {
            // The texts stand 27 high on the row's bottom, one below its top; the row picks 28 high.
            const int32_t top = rows.y(line), bottom = top + 28;
            // For row 1 the top is 260 and the bottom 288, so the text fills 261 to 288. Rows lie
            // 30 apart, which leaves 288 to 290 between two rows picking nothing.
            const auto write = [&](const Column& column, const auto& text) {
                drawLine(text, RECT::at(column.x, bottom - 27, column.width, 27), column.align);
            };
            write(sender, mail->name);
            write(title, mail->text);
            const SYSTEMTIME& at = mail->date;
            scratch.text.format("%d.%02d.%02d. %02d:%02d", at.wYear, at.wMonth, at.wDay, at.wHour,
                                at.wMinute);
            write(date, scratch.text);
            scratch.rowBox = {sender.x, top, 846, bottom};
            // Hovering is enough to pick. The buttons have the same ids in each row and lie inside
            // the row's box, so this tells their commands which mail is meant.
            if (scratch.rowBox.contains(cursor))
                lobby().pickedMail = line;
            place(DeleteMail, {647, top});
            place(AnswerMail, {785, top + 3});
        }
    // Reuses the text the dates were written in, which works because each date is drawn before the
    // next format.
    scratch.text.format("%d / %d", lobby().mailPage, lobby().mailPageCount);
    drawLine(scratch.text, pageNumber);
    drawButtons({NewMail});
    placeCloseBox(window);
    drawButtons({MailboxPrevious, MailboxNext});
    takeEnterAndEscape(Close);
    closeOnAnswer();
}

void drawWriteMessage(Popups&, PopupScratch& scratch) {
    using namespace newMail;
    const EditBoxes& boxes = app().boxes;
    scratch.originY = window.y;
    scratch.originX = window.x;
    const int32_t x = scratch.originX, y = scratch.originY;
    drawPicture(window.picture, x, y, faded());
    SendMessageA(boxes.mailTextBox, EM_LIMITTEXT, longestMail, 0);
    tabBetween(boxes.commentBox, boxes.mailTextBox, *mailTabTime, scratch.lastFocus);
    // The offsets are those of newMail::recipientBox from the window's corner: 233 + 120 is 353
    // and 318 + 53 is 371. Here commentBox holds the recipient.
    drawTextBox(boxes.commentBox, {x + 120, y + 53, x + 250, y + 80});
    drawTextBox(boxes.mailTextBox, {x + 120, y + 92, x + 430, y + 119});
    place(SendMail, {x + 443, y + 94});
    place(Close, {x + 495, y + 7});
    // Enter counts as the send button, whose command checks both boxes before it closes the popup.
    takeEnterAndEscape(SendMail);
    // It lies over another popup, which keeps the lobby's input off.
    if (answer() != Answer::None)
        slot().closing = true;
}

void describeMail(ImageBuilder& image) {
    // Zero would mean that the first mail is hovered, so both rows need a start value of their
    // own.
    image.set(mailHoverRow, noRow);
    image.set(mailHoverLastRow, noRow);
}

}  // namespace vantorel::popup
