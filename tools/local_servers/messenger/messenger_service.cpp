/*
 * Takes players in and out of the messenger and spreads news of their position and points. The
 * constructor registers the handlers of all parts, and logon then admits a client and sends him
 * the stored state that the other parts keep up to date. Friends and clan members hear of logon,
 * logoff and moves through messages sent at that moment.
 */
#include "local_servers/messenger/messenger_service.h"

#include <algorithm>

namespace vantorel::servers {
namespace {

// Tells the client at logon how the player stands towards a clan.
enum ClanStanding : uint8_t { noClan, clanMember, applicant };

}  // namespace

MessengerService::MessengerService(World& world)
    : PlayerService(ServerKind::messenger, world, &Account::messengerHost) {
    // Registered with on instead of serve because there is no account yet: the handler gets the
    // bare host and a name to check.
    on(CLMS::Logon_CLMS, &MessengerService::logon);
    // Where a player is, and what he has earned, the game server knows best.
    serve(CLMS::Change_Position,
          [this](Account& player, uint16_t, uint8_t, uint8_t) { announcePosition(player); });
    serve(CLMS::Update_TotalPoint,
          [this](Account& player, int32_t earned, int32_t, uint8_t) { announcePoints(player, earned); });
    serveFriends();
    serveMail();
    serveClans();
    serveClanMembers();
    serveClanBoard();
}

void MessengerService::logon(HostId client, const cstring& name, const cstring& password) {
    // A refusal goes to the host with send, as tell needs an account.
    if (const RmiResult refusal = world_.authenticate(name, password))
        return send(client, MSCL::Logon_MSCL, noClan, 0, nowhere, 0, 0, refusal);

    Account& player = admit(client, name);
    player.lastSeen = dateText();
    // Membership comes before an application.
    const ClanStanding standing = player.clan ? clanMember : player.appliedTo ? applicant : noClan;
    tell(player, MSCL::Logon_MSCL, standing, player.index(), player.place.nation,
         uint16_t(player.mails.size()), player.clan ? player.clan->info.clanIndex : 0, result::ok);
    // Sent after the logon answer, so the client knows its own index before the lists arrive.
    sendClanList(player);
    sendFriends(player);
    sendMailbox(player);
    announceToFriends(player, true);
    if (player.clan) {
        sendClan(player);
        tellClan(*player.clan, MSCL::Add_ClanMember, player.index());
    } else {
        // Open invitations are of use only to a player without a clan; enrol clears them on
        // joining.
        tell(player, MSCL::Clan2User_Invitation_Request_vector,
             listOf(player.clanInvitations | std::views::values));
    }
}

void MessengerService::onLoggingOff(Account& player) {
    player.lastSeen = dateText();
    announceToFriends(player, false);
    if (player.clan) {
        // Needs the host that the player is about to lose, so this must run while messengerHost is
        // still set.
        server().leaveGroup(player.clan->group, player.messengerHost);
        tellClan(*player.clan, MSCL::Logout_ClanMember, player.index());
    }
}

void MessengerService::onReplaced(Account& player) {
    tell(player, MSCL::Forced_Close, result::duplicateLogon);
}

void MessengerService::announcePosition(Account& player) {
    // A set, so that someone who is both friend and clan member is told once. The player himself
    // is among his clan's members and is told as well.
    std::set<Account*> listeners = player.friends;
    if (player.clan)
        listeners.insert(player.clan->members.begin(), player.clan->members.end());
    for (const Account* listener : listeners)
        tell(*listener, MSCL::Change_Position, player.messengerHost, player.index(), player.room,
             player.place.nation, player.place.channel);
}

void MessengerService::announcePoints(Account& player, int32_t earned) {
    for (const Account* listener : player.friends)
        tell(*listener, MSCL::Updata_Friend_Point, player.messengerHost, player.index(),
             player.profile.experience);
    if (player.clan) {
        // Only the clan points grow by the reported amount, held between 0 and greatestReward.
        // Friends are sent the experience from the profile instead.
        player.clanPoints += std::clamp(earned, 0, greatestReward);
        tellClan(*player.clan, MSCL::UpData_Clan_MemberScore, player.clan->info, clanMemberOf(player));
    }
}

}  // namespace vantorel::servers
