/*
 * Stores mails in the receiving account, under ids from world_.nextId(), and passes them on.
 * deposit does the storing for single mails, for mails to a whole clan and for the verdicts on
 * clan applications, and its callers notify the receiver. A full mailbox turns new mail away
 * instead of dropping old mail.
 */
#include "local_servers/messenger/messenger_service.h"

namespace vantorel::servers {

void MessengerService::serveMail() {
    const auto writeTo = [this](Account& player, const auto& who, const cstring& text) {
        writeMail(player, world_.findAccount(who), text);
    };
    serve(CLMS::Send_Message, writeTo);
    serve(CLMS::Send_Message_Id, writeTo);
    // A player without a clan passes null, which writeMail answers with noSuchPlayer.
    serve(CLMS::Clan_To_ClanMaster_Message, [this](Account& player, const cstring& text) {
        writeMail(player, player.clan ? player.clan->master : nullptr, text);
    });
    serve(CLMS::Clan_To_Member_Message, &MessengerService::mailClan);
    // The game turns the pages itself.
    serve(CLMS::Get_Message, [this](Account& player, uint16_t) { sendMailbox(player); });
    // Looks only in the player's own mailbox; an id that is not there is refused.
    serve(CLMS::Delete_Message, [this](Account& player, uint32_t id) {
        tell(player, MSCL::Delete_Message, id, player.mails.erase(id) ? result::ok : result::refused);
    });
}

void MessengerService::sendMailbox(Account& player) {
    tell(player, MSCL::Message_Info, listOf(player.mails | std::views::values), result::ok);
}

messageInfo MessengerService::deposit(Account& receiver, const Account& sender, const cstring& text) {
    if (receiver.mails.size() >= messageInfo::poolSize)
        return {};
    const uint32_t id = world_.nextId();
    // The caller gets the mail as stored, shortened text included, ready to send. Its id must not
    // be 0, since writeMail reads 0 as a full mailbox.
    return receiver.mails[id] = {.id = id,
                                 .senderIndex = sender.index(),
                                 .receiverIndex = receiver.index(),
                                 .senderName = sender.name(),
                                 .text = shortened(text),
                                 .date = dateText()};
}

void MessengerService::writeMail(Account& player, Account* receiver, const cstring& text) {
    if (!receiver)
        return tell(player, MSCL::Send_Message, {}, result::noSuchPlayer);
    const messageInfo mail = deposit(*receiver, player, text);
    if (mail.id != 0)
        tell(*receiver, MSCL::Send_Message, mail, result::ok);
    // The sender learns the outcome but gets an empty mail.
    tell(player, MSCL::Send_Message, {}, mail.id != 0 ? result::ok : result::storeFull);
}

void MessengerService::mailClan(Account& player, const cstring& text) {
    const Clan* clan = ledClan(player);
    if (!clan)
        return tell(player, MSCL::Clan2Member_Message, {}, result::masterOnly);
    // A member with a full mailbox still gets the message, with an empty mail in it. The master is
    // a member and receives his own mail.
    for (Account* member : clan->members)
        tell(*member, MSCL::Clan2Member_Message, deposit(*member, player, text), result::ok);
}

}  // namespace vantorel::servers
