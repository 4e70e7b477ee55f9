/*
 * Handles a clan's notice, its board and its chat. Changes are stored in the Clan first and then
 * told to the whole clan, while a refused deletion is answered to the asker alone. Notices and
 * posts are both built by makePost(), but the single notice replaces the last one and posts gather
 * up to a limit.
 */
#include "local_servers/messenger/messenger_service.h"

namespace vantorel::servers {

void MessengerService::serveClanBoard() {
    serve(CLMS::Notice_Board, [this](Account& player, const cstring& text) {
        // Only the clan's leader gets past this; a notice from anyone else is dropped without an
        // answer.
        if (Clan* clan = ledClan(player)) {
            clan->notice = makePost(player, text, true);
            tellClan(*clan, MSCL::Notice_Clan_Board, clan->notice.text);
        }
    });
    serve(CLMS::Clan_Board, &MessengerService::post);
    serve(CLMS::Delete_Clan_Board, &MessengerService::deletePost);
    serve(CLMS::Clan_Chat, [this](Account& player, const cstring& text) {
        if (player.clan)
            tellClan(*player.clan, MSCL::Clan_Chatting,
                     formatWide(u"%s: %s", player.name(), shortened(text)));
    });
}

// The author must be in a clan, as the pointer is used unchecked. Callers test this first.
clanBoardInfo MessengerService::makePost(const Account& author, const cstring& text, bool isNotice) {
    return {.id = world_.nextId(),
            .clanIndex = author.clan->info.clanIndex,
            .authorIndex = author.index(),
            .isNotice = isNotice,
            .author = author.name(),
            .text = shortened(text),
            .date = dateText()};
}

/// On a full board the oldest post makes way.
void MessengerService::post(Account& player, const cstring& text) {
    Clan* clan = player.clan;
    if (!clan)
        return;
    if (clan->posts.size() >= clanBoardInfo::poolSize)
        deletePost(*clan->master, clan->posts.begin()->first);
    const clanBoardInfo written = makePost(player, text, false);
    clan->posts[written.id] = written;
    tellClan(*clan, MSCL::Clan_Board, written);
}

void MessengerService::deletePost(Account& player, uint32_t postId) {
    Clan* clan = player.clan;
    // The post must be known to exist before posts[postId] is used below, since that would create
    // an empty one.
    if (!clan || !clan->posts.contains(postId))
        return tell(player, MSCL::Delete_Clan_Board, postId, result::refused);
    // The leader may delete any post, other members just their own.
    if (!ledClan(player) && clan->posts[postId].authorIndex != player.index())
        return tell(player, MSCL::Delete_Clan_Board, postId, result::masterOnly);
    clan->posts.erase(postId);
    tellClan(*clan, MSCL::Delete_Clan_Board, postId, result::ok);
}

}  // namespace vantorel::servers
