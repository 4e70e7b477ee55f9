// The messenger's mail page, the mailbox window and the new mail.

#include "client/game/lobby/side_lists.h"
#include "client/game/popups/contacts.h"
#include "client/game/popups/dialog.h"
#include "client/game/popups/drawers.h"

namespace vantorel::popup {
namespace {

using enum ButtonId;

constexpr int32_t noRow = -1;
constexpr uint32_t tipDelay = 500;
constexpr uint32_t tipLifetime = 3000;
constexpr WPARAM longestMail = 30;

/// What the mail page keeps between frames.
struct MailPageState {
    ContextMenu menu;
    bool menuOnTitle;  ///< Rather than on the sender.
    uint32_t hoverStart;
};

constexpr Global<MailPageState> mailPage{0x9e9cec};
constexpr Global<int32_t> mailHoverRow{0x9e56d4};
constexpr Global<HoldToRepeat> mailRepeat{0x9e9ce0};
constexpr Global<uint32_t> mailTabTime{0x9e9cc4};

/// Answers the row under the cursor.
int32_t drawMailRows() {
    using namespace mailTab;
    int32_t hovered = noRow;
    for (int32_t line = 0; line < rows.count; ++line) {
        const TableRow row{rows, line};
        const MailPageRow& mail = lobby().mailRows[line];
        if (mail.inUse) {
            row.write(title, mail.text);
            row.write(sender, mail.name);
        }
        const RECT area = rows.span(line, title.x, sender.right());
        if (area.contains(cursorPosition()))
            hovered = line;
        if (mailPage->menu.picks(area)) {
            mailPage->menuOnTitle = cursorPosition().x < sender.x;
            app().community.pickedRow = line;
            popups().pickedName = mail.name.view();
        }
    }
    return hovered;
}

void runMailMenu() {
    const MailPageRow* mail = usedRow(lobby().mailRows, app().community.pickedRow);
    const bool onTitle = mailPage->menuOnTitle;
    const bool stranger = mail && !hasNamedEntry(lobby(), mail->name);
    mailPage->menu.run(mail, 25,
                       {{MenuReply, mail && mail->name != clanMessageSender},
                        {.button = MenuDeleteMail, .listed = onTitle},
                        {.button = MenuAddFriend, .listed = !onTitle && stranger}});
}

/// The mail's date shows for a while once the cursor rests on it.
void drawDateTip(int32_t hovered) {
    if (std::exchange(*mailHoverRow, hovered) != hovered || mailPage->menu.shown)
        mailPage->hoverStart = timeGetTime();
    const uint32_t rested = millisecondsSince(mailPage->hoverStart);
    const MailPageRow* mail = usedRow(lobby().mailRows, hovered);
    if (!mail || rested <= tipDelay || rested > tipDelay + tipLifetime)
        return;
    const POINT at = cursorPosition();
    drawPicture(LobbyPicture::DateTip, at.x, at.y, faded());
    drawLine(dayText(mail->date), RECT::at(at.x, at.y, 92, 22));
}

}  // namespace

void drawMessage() {
    drawMessengerWindow(mailTab::window);
    drawButtons({OpenMailbox});
    const int32_t hovered = drawMailRows();
    if (runPageBar(mailTab::bar, MailUp, MailDown, *mailRepeat, lobby().mailPage, lobby().mailPageCount) &&
        app().netMode)
        fillListPage(gameClient().messenger);
    runMailMenu();
    drawDateTip(hovered);
    takeEscape();
    closeOnAnswer();
}

void drawGetMessage() {
    using namespace mailbox;
    app().newMailFlag = false;
    drawWindow(window);
    for (int32_t line = 0; line < rows.count; ++line)
        if (const MailPageRow* mail = usedRow(lobby().mailRows, line)) {
            const TableRow row{rows, line};
            row.write(sender, mail->name);
            row.write(title, mail->text);
            row.write(date, minuteText(mail->date));
            if (rows.span(line, sender.x, 846).contains(cursorPosition()))
                lobby().pickedMail = line;
            place(DeleteMail, {647, row.y() + 5});
            place(AnswerMail, {785, row.y() + 3});
        }
    drawPageNumber(lobby().mailPage, lobby().mailPageCount, pageNumber);
    drawButtons({NewMail, MailboxPrevious, MailboxNext});
    takeEnterAndEscape(Close);
    closeOnAnswer();
}

void drawWriteMessage() {
    const EditBoxes& boxes = app().boxes;
    const bool addressed = !rawText<128>(boxes.commentBox).empty();
    drawWindow(newMail::window);
    SendMessageA(boxes.mailTextBox, EM_LIMITTEXT, longestMail, 0);
    tabBetween(boxes.commentBox, boxes.mailTextBox, *mailTabTime);
    drawTextBox(boxes.commentBox, newMail::recipientBox, !addressed);
    drawTextBox(boxes.mailTextBox, newMail::textBox, addressed);
    drawButtons({SendMail});
    takeEnterAndEscape(SendMail);
    closeOnAnswer();
}

void describeMail(ImageBuilder& image) {
    image.set(mailHoverRow, noRow);
}

}  // namespace vantorel::popup
