/*
 * Declares the service that answers messenger requests and the steps its parts share. The
 * constructor calls the serve methods once, which tie each request to a method here; those methods
 * change the Account and Clan objects of the World and answer with tell. Accounts and clans point
 * to each other, so membership has to change through enrol and removeMember, which keep both sides
 * and the member count in step. Handlers taking pointers accept null for a failed lookup and
 * answer it with a refusal.
 */
#pragma once

#include "client/net/rmi/messenger_server.h"
#include "local_servers/player_service.h"

namespace vantorel::servers {

/// Friends, mail and clans. Each group of members has a file of its own.
class MessengerService : public PlayerService {
public:
    explicit MessengerService(World& world);

private:
    // messenger_service.cpp
    void logon(HostId client, const cstring& name, const cstring& password);
    // Runs while the player still has his host, which the implementation uses to leave the clan's
    // group.
    void onLoggingOff(Account& player) override;
    void onReplaced(Account& player) override;
    void announcePosition(Account& player);
    void announcePoints(Account& player, int32_t earned);

    // friends.cpp
    void serveFriends();
    void sendFriends(Account& player);
    // Call it after changing anything that friendOf reports, such as the clan, or friends keep
    // seeing the old state.
    void announceToFriends(const Account& player, bool online);
    void askFriend(Account& player, Account* other);
    void answerFriend(Account& player, const cstring& askerName, bool accepted);
    void dropFriend(Account& player, Account* other);
    void whisper(Account& player, const Account* receiver, const cstring& text, uint8_t kind);
    void invite(Account& player, const cstring& receiverName, uint32_t room, const cstring& password);

    // mail.cpp
    void serveMail();
    void sendMailbox(Account& player);
    void writeMail(Account& player, Account* receiver, const cstring& text);
    /// Puts a mail into a mailbox without telling its owner. The mail's id is 0 when the box is full.
    messageInfo deposit(Account& receiver, const Account& sender, const cstring& text);
    void mailClan(Account& player, const cstring& text);

    // clans.cpp
    void serveClans();
    /// The clan that the player leads, or null.
    static Clan* ledClan(const Account& player);
    // Does nothing for a player without a clan, so it can be bound to a request directly.
    void sendClan(Account& player);
    void sendClanList(Account& player);
    void sendClanRanking(Account& player);
    // Changes nothing and returns the first reason against founding; createClan relies on it
    // before touching the world.
    RmiResult mayFound(const Account& player, const cstring& name, int16_t front, int16_t back);
    RmiResult checkClanName(const cstring& name);
    // Ignores the player's own clan, which lets updateClan and createClan share the check.
    RmiResult checkEmblem(const Account& player, int32_t front, int32_t back);
    void createClan(Account& player, int16_t emblemFront, int16_t emblemBack, const cstring& name,
                    const cstring& introduction, uint32_t, const cstring& firstNotice);
    void updateClan(Account& player, const clanInfo& wanted);
    void dissolveClan(Account& player, const cstring& farewell);
    void scoreClanRace(Account& player, const cstring& winnersName, const cstring& losersName,
                       int32_t winnersPoints, int32_t losersPoints, uint8_t);

    // clan_members.cpp
    void serveClanMembers();
    void apply(Account& player, Clan* clan, const cstring& message);
    void answerApplicant(Account& player, const cstring& applicantName, bool accepted);
    // Harmless without an application, and called on joining, on leaving and before a new
    // application.
    void withdrawApplication(Account& player);
    void inviteToClan(Account& player, const cstring& name);
    void answerClanInvitation(Account& player, const cstring& clanName, bool accepted);
    // Expects a player who has passed mayJoin or mayFound, because it checks nothing itself. It
    // does not send the clan to the newcomer, so callers follow it with sendClan.
    void enrol(Account& player, Clan& clan);
    void secede(Account& player);
    void expel(Account& player, const cstring& name);
    // The member must be in a clan and must not be its master, which both callers ensure. The
    // leaver is not told here.
    void removeMember(Account& member);
    void offerMastership(Account& player, uint32_t userIndex);
    // Counts only for the heir named by the last offerMastership.
    void answerMastership(Account& player, bool accepted);

    // clan_board.cpp
    void serveClanBoard();
    // createClan uses it with isNotice set to turn the founder's text into the clan's first
    // notice.
    clanBoardInfo makePost(const Account& author, const cstring& text, bool isNotice);
    void post(Account& player, const cstring& text);
    void deletePost(Account& player, uint32_t postId);

    // The types come from the message, so the arguments have to fit its signature. They are passed
    // on without being moved, as each further member needs them again. Whoever is in members at
    // the time of the call is told, so callers add or erase a player before or after it, depending
    // on whether he should hear of it.
    template <class Interface, uint16_t Id, class... Args>
    void tellClan(const Clan& clan, const Rmi<Interface, Id, void(Args...)>& rmi, RmiParam<Args>... args) {
        for (const Account* member : clan.members)
            tell(*member, rmi, args...);
    }
};

/// The player must be in a clan.
clanMemberInfo clanMemberOf(const Account& player);

}  // namespace vantorel::servers
