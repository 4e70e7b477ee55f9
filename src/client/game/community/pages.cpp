/*
 * Fills the tables of rows behind the lobby's pages and keeps their page numbers in range. Mail,
 * board posts, join requests and clans go through fillPage, which copies only the chosen page, in
 * the order that the iterators give. Friends are the exception: their table is filled for all
 * pages at once. fillListPage also notes which mail stands on each row, and mailRecipient answers
 * from those notes, so it depends on the last fill.
 */
#include "client/game/community/pages.h"

#include "client/game/community/print_wide.h"
#include "client/game/community/server_dates.h"
#include "client/game/community/store_walks.h"
#include "client/state/lobby.h"

namespace vantorel {
namespace {

// Of the two states that mailOther takes, 0 and 2, only 2 counts as read and loses its highlight.
constexpr uint8_t firstReadMailState = 2;
/// The board's and the join requests' rows per page, as the client keeps them.
constexpr Global<float> boardRowsPerPage{0x6b6e10}, requestRowsPerPage{0x6b72b8};

void countPages(size_t entries, long double perPage, int32_t& pageCount, int32_t& page) {
    pageCount = pageCountOf(entries, perPage);
    // Writes the corrected page back to the lobby: with 3 pages left, page 5 becomes 3. std::clamp
    // needs pageCount to be at least 1.
    page = std::clamp(page, 1, pageCount);
}

/// Refills a table of one page from a map's range.
template <class Row, size_t PerPage, class Iterator>
void fillPage(Row (&rows)[PerPage], int32_t& pageCount, int32_t& page, size_t entries, Iterator first,
              Iterator end, auto fill, long double divisor = PerPage) {
    clearRows(rows);
    // Has to come before the walk, since it may change the page. The count uses the divisor but
    // the walk uses PerPage, so the two must be the same number for the pages to match the count.
    countPages(entries, divisor, pageCount, page);
    forEachOnPage(first, end, page, PerPage, [&](const auto& record, size_t row) {
        rows[row].inUse = true;
        fill(rows[row], record);
    });
}

void fillPost(const CMessengerClient& messenger, PostRow& row, uint32_t id, const cstring& name,
              const cstring& text, const cstring& date) {
    row.id = id;
    printWide(row.name, name);
    printWide(row.text, text);
    client::parseTime(messenger, row.date, date);
}

void fillFriendRow(const CMessengerClient& messenger, FriendPageRow& row, const friendInfo& contact) {
    // friendsPage does not go through fillPage, which sets this for the other tables.
    row.inUse = true;
    row.online = contact.online;
    printWide(row.name, contact.name);
    printWide(row.clanName, contact.clanName);
    row.experience = contact.points;
    row.nation = contact.nation;
    row.channel = contact.channel;
    row.room = contact.room;
    client::parseTime(messenger, row.date, contact.date);
}

void fillClanRow(ClanListRow& row, const clanListEntry& clan) {
    printWide(row.name, clan.name);
    printWide(row.masterName, clan.masterName);
    row.memberCount = clan.memberCount;
    row.closed = clan.closed;
    row.points = clan.points;
    printWide(row.intro, clan.introduction);
    row.emblemBack = clan.emblemBack;
    row.emblemFront = clan.emblemFront;
}

}  // namespace

void friendsPage(const CMessengerClient& messenger) {
    Lobby& menus = lobby();
    clearRows(menus.friendRows);
    // Requests and friends of no known state count too. The pages end with the table's 100 rows: past
    // them, the drawer would read rows beyond the table.
    countPages(std::min<size_t>(messenger.friends.size(), pageRowCount), friendsPerPage,
               menus.friendPageCount, menus.friendPage);
    // With 130 friends, the first 100 that the walk hands over get a row and the rest are passed
    // over.
    size_t written = 0;
    forEachFriend(messenger, [&](const friendInfo& contact) {
        if (written < pageRowCount)
            fillFriendRow(messenger, menus.friendRows[written++], contact);
    });
}

void fillListPage(CMessengerClient& messenger) {
    Lobby& menus = lobby();
    const auto& mails = messenger.mailOther;
    clearRows(messenger.mailPage);
    fillPage(menus.mailRows, menus.mailPageCount, menus.mailPage, mails.size(), mails.rbegin(), mails.rend(),
             [&](MailPageRow& row, const messageInfo& mail) {
                 fillPost(messenger, row, mail.id, mail.senderName, mail.text, mail.date);
                 if (mail.state >= firstReadMailState)
                     row.highlighted = false;
                 // The filler is given the row but not its number, so that comes from the row's
                 // place in the table. The same number indexes mailPage, which ties the drawn row
                 // to its mail.
                 const auto index = static_cast<int32_t>(&row - menus.mailRows);
                 messenger.mailPage[index] = {index, mail.id, mail.senderName, true};
             });
}

void fillMailPage(const CMessengerClient& messenger) {
    Lobby& menus = lobby();
    const auto& posts = messenger.boardPosts;
    fillPage(
        menus.boardRows, menus.clanBoardPageCount, menus.clanBoardPage, posts.size(), posts.rbegin(),
        posts.rend(),
        [&](BoardPageRow& row, const clanBoardInfo& post) {
            fillPost(messenger, row, post.id, post.author, post.text, post.date);
        },
        *boardRowsPerPage);
}

void fillRequestPage(const CMessengerClient& messenger) {
    Lobby& menus = lobby();
    const auto& requests = messenger.joinRequests;
    // Set anew at each fill, so it goes off at the first fill after the last request is removed.
    app().newRequestFlag = !requests.empty();
    for (RequestPageRow& row : menus.requestRows)
        row.highlighted = false;
    fillPage(
        menus.requestRows, menus.requestPageCount, menus.requestPage, requests.size(), requests.begin(),
        requests.end(),
        [](RequestPageRow& row, const clanJoinUser& request) {
            printWide(row.name, request.name);
            printWide(row.text, request.text);
        },
        *requestRowsPerPage);
}

void fillClanPage(const CMessengerClient& messenger) {
    Lobby& menus = lobby();
    const auto& clans = messenger.clanEntriesBySize;
    // The pages are counted from clanEntries but filled from clanEntriesBySize, so both must hold
    // the same clans.
    fillPage(menus.clanListRows, menus.clanListPageCount, menus.clanListPage, messenger.clanEntries.size(),
             clans.rbegin(), clans.rend(), fillClanRow);
}

void boardPage(const CMessengerClient& messenger, ClientVector<clanBoardInfo>& posts, int32_t page,
               int32_t perPage) {
    // Appends copies to whatever posts already holds; a page of 0 or less is read as page 1.
    forEachOnPage(messenger.boardPosts.rbegin(), messenger.boardPosts.rend(), std::max(page, 1), perPage,
                  [&](const clanBoardInfo& post, size_t) { posts.push_back(post); });
}

void describePages(ImageBuilder& image) {
    // Added to a quotient before its fraction is cut off, this rounds up without giving a full
    // page an empty follower: 1.1 becomes 2.099 and so 2, while 1.0 becomes 1.999 and so 1.
    image.set(pageRounding, 0.999f);
    image.set(boardRowsPerPage, 10.0f);
    image.set(requestRowsPerPage, 5.0f);
}

bool mailRecipient(const CMessengerClient& messenger, int32_t row, uint32_t& mailId, cstring& sender) {
    // The range is tested first, so a row of -1 never indexes the table. On false, mailId and
    // sender keep their values. A mail removed since the last fillListPage is still answered,
    // because removeById does not touch mailPage.
    if (row < 0 || row >= mailPageEntryCount || !messenger.mailPage[row].inUse)
        return false;
    mailId = messenger.mailPage[row].mailId;
    sender = messenger.mailPage[row].sender;
    return true;
}

}  // namespace vantorel
