#include "client/game/online/handlers/notices.h"

#include "client/game/chat/chat_lines.h"
#include "client/game/popups/popup_layer.h"
#include "client/host/log.h"
#include "client/runtime/code_page.h"
#include "client/state/app.h"

namespace vantorel {

std::u16string_view refusalText(RmiResult outcome) {
    switch (outcome) {
    case result::wrongPassword: return u"The password is wrong.";
    case result::badName: return u"This name cannot be used.";
    case result::notEnoughQiv: return u"Not enough QIV.";
    case result::notEnoughMoney: return appText(TextId::NotEnoughMoney);
    case result::duplicateLogon: return u"Your account has logged in elsewhere.";
    case result::wrongVersion: return u"The server needs another version of the game.";
    case result::wrongLevel: return appText(TextId::WrongLevel);
    case result::noSuchRoom: return u"This room is gone.";
    case result::roomFull: return u"This room is full.";
    case result::noRoomFree: return u"No room of this kind is open.\nWhy not create one?";
    case result::notAllReady: return u"Not everybody is ready yet.";
    case result::raceRunning: return u"This room's race is running.";
    case result::noSuchPlayer: return u"There is no such player.";
    case result::playerOffline: return u"This player is not online.";
    case result::alreadyOwned: return u"You own this item already.";
    case result::notOwned: return appText(TextId::ItemNotOwned);
    case result::stillNeeded: return u"You cannot race without this item.";
    case result::storeFull: return u"There is no room for more.";
    case result::alreadyFriend: return appText(TextId::AlreadyFriend);
    case result::noSuchClan: return appText(TextId::ClanNotFound);
    case result::needsClan: return appText(TextId::ClanRaceNeedsClan);
    case result::alreadyInClan: return appText(TextId::AlreadyInClan);
    case result::nameTaken: return appText(TextId::ClanNameTaken);
    case result::emblemTaken: return u"Another clan has this emblem.";
    case result::clanFull: return u"This clan is full.";
    case result::masterOnly: return appText(TextId::ClanMasterOnly);
    case result::masterMustStay: return u"Hand the clan over or disband it first.";
    case result::otherClans: return appText(TextId::ClanRaceOtherClans);
    case result::sideFull: return appText(TextId::ClanSideFull);
    case result::mapMissing: return u"Not every player has this map.";
    case result::otherChannel: return u"This player is in another channel.";
    case result::clanClosed: return u"This clan takes no requests at present.";
    default: return u"The server has refused that.";
    }
}

bool refused(RmiResult outcome) {
    if (outcome != result::ok)
        showNotice(refusalText(outcome));
    return outcome != result::ok;
}

std::string narrowText(const cstring& text) {
    std::string narrow = toCodePage(resolveCodePage((*codePageFunction)()), text.view());
    narrow.resize(std::char_traits<char>::length(narrow.c_str()));
    return narrow;
}

void chatLine(std::string_view text, uint32_t colour) {
    FixedText<256> line;
    line = text;
    addChatLine(line, colour);
}

bool inRange(const char* what, int64_t value, int64_t first, int64_t last) {
    if (value >= first && value <= last)
        return true;
    logRepeated("connection: %s %s from the server ignored", what, std::to_string(value).c_str());
    return false;
}

}  // namespace vantorel
