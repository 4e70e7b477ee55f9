// The mailbox and the clan's board.
#include "client/game/online/handlers/mail_handlers.h"

#include "client/game/chat/chat_lines.h"
#include "client/game/community/lobby_lists.h"
#include "client/game/community/messenger_stores.h"
#include "client/game/community/pages.h"
#include "client/game/online/handlers/handlers.h"
#include "client/game/online/handlers/notices.h"
#include "client/net/rmi/messenger_server.h"
#include "client/net/rmi_handler.h"
#include "client/state/app.h"

namespace vantorel {
namespace {

void mailbox(CMessengerClient& messenger, const ClientVector<messageInfo>& mails, RmiResult outcome) {
    if (outcome != result::ok)
        return;
    // The answer holds the whole mailbox, so the old mails go first; a failed answer has returned
    // by now and leaves them.
    clearMailbox(messenger);
    for (const messageInfo& mail : mails)
        if (messageInfo* record = makeMail(messenger, mail, mail.flag))
            addClan(messenger, *record);
    fillListPage(messenger);
}

// Leaves the check of the id to receiveMail, which is what lets sendMessage share this path: an
// answer without a mail has the id 0 and changes nothing.
void clanToMemberMessage(CMessengerClient& messenger, const messageInfo& mail, RmiResult outcome) {
    if (!refused(outcome))
        receiveMail(messenger, mail);
}

/// The sender gets this too, without a mail.
void sendMessage(CMessengerClient& messenger, const messageInfo& mail, RmiResult outcome) {
    clanToMemberMessage(messenger, mail, outcome);
}

void deleteMessage(CMessengerClient& messenger, uint32_t mailId, RmiResult outcome) {
    // The page is filled again only if removeById reports success, so an unknown id causes no
    // redraw.
    if (!refused(outcome) && removeById(messenger, mailId))
        fillListPage(messenger);
}

// The common last step of the board handlers. It must follow the change to the posts or the
// notice, since the page is filled from what the messenger holds then.
void showBoard(const CMessengerClient& messenger) {
    fillMailPage(messenger);
    clanPageToLobby(messenger);
}

// Appends and never clears, so successive pages add up. The board is shown once after the loop,
// even if the list was empty.
void addBoardPosts(CMessengerClient& messenger, const ClientVector<clanBoardInfo>& posts) {
    for (const clanBoardInfo& post : posts)
        addBoardPost(messenger, post);
    showBoard(messenger);
}

void boardClan(CMessengerClient& messenger, const clanBoardInfo& notice,
               const ClientVector<clanBoardInfo>& posts) {
    messenger.clanNotice = notice;
    // Needed because addBoardPosts only appends; the old posts would otherwise stay beside the new
    // ones. The notice is stored before that call, which also shows the board.
    clearBoard(messenger);
    addBoardPosts(messenger, posts);
}

// Carries the same content as boardClan with the two arguments the other way round.
void wholeBoard(CMessengerClient& messenger, const ClientVector<clanBoardInfo>& posts,
                const clanBoardInfo& notice) {
    boardClan(messenger, notice, posts);
}

// One page of a longer board: it joins the posts already there instead of replacing them.
void clanBoardPage(CMessengerClient& messenger, const ClientVector<clanBoardInfo>& posts, RmiResult outcome) {
    if (outcome == result::ok)
        addBoardPosts(messenger, posts);
}

void clanBoard(CMessengerClient& messenger, const clanBoardInfo& post) {
    addBoardPosts(messenger, {post});
}

void deleteClanBoard(CMessengerClient& messenger, uint32_t postId, RmiResult outcome) {
    // Posts are stored under a key made from their id, so the id has to go through boardPostKey
    // before the search.
    if (!refused(outcome) && removeByName52fbc0(messenger, boardPostKey(postId)))
        showBoard(messenger);
}

void clanNoticeBoardInfo(CMessengerClient& messenger, const clanBoardInfo& notice, const clanInfo& clan) {
    // Replaces the notice and the clan's record but leaves the posts alone.
    messenger.clanNotice = notice;
    messenger.clan = clan;
    showBoard(messenger);
}

void noticeClanBoard(CMessengerClient& messenger, const cstring& text) {
    // Only the text is new; the other fields of the notice keep their values.
    messenger.clanNotice.text = text;
    showBoard(messenger);
}

}  // namespace

void receiveMail(CMessengerClient& messenger, const messageInfo& mail) {
    if (mail.id == 0)
        return;
    // Null means that no record was made; then neither the flag nor the page changes.
    messageInfo* record = makeMail(messenger, mail, mail.flag);
    if (!record)
        return;
    addClan(messenger, *record);
    // Raised for a single arriving mail only. The handler that loads the whole mailbox leaves this
    // flag alone.
    app().newMailFlag = true;
    fillListPage(messenger);
}

void addMailHandlers(Rows& rows) {
    const Row own[] = {
        handlerRow<MSCL::Message_Info, mailbox>(),
        handlerRow<MSCL::Send_Message, sendMessage>(),
        handlerRow<MSCL::Clan2Member_Message, clanToMemberMessage>(),
        handlerRow<MSCL::Delete_Message, deleteMessage>(),
        handlerRow<MSCL::Board_Clan, boardClan>(),
        handlerRow<MSCL::Clan_Board_Info, wholeBoard>(),
        handlerRow<MSCL::Clan_Board_Info_40, clanBoardPage>(),
        handlerRow<MSCL::Clan_Board, clanBoard>(),
        handlerRow<MSCL::Delete_Clan_Board, deleteClanBoard>(),
        handlerRow<MSCL::Clan_NoticeBoard_Info, clanNoticeBoardInfo>(),
        handlerRow<MSCL::Notice_Clan_Board, noticeClanBoard>(),
    };
    rows.insert(rows.end(), std::begin(own), std::end(own));
}

}  // namespace vantorel
