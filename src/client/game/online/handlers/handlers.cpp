#include "client/game/online/handlers/handlers.h"

#include "client/game/online/handlers/lobby_lines.h"
#include "client/game/online/handlers/stores.h"
#include "client/game/online/rows.h"
#include "client/host/patches.h"

namespace vantorel {

void installReHandlers() {
    Rows rows;
    for (const auto add :
         {addLogonHandlers, addChannelHandlers, addRoomHandlers, addRaceHandlers, addItemHandlers,
          addFriendHandlers, addMailHandlers, addClanHandlers, addClanMemberHandlers, addPeerHandlers})
        add(rows);
    installRows("re_handlers", rows, "handlers", SkipList::readAndLog, Unreplaced::counted);
}

void addHandlerHelpers(Rows& rows) {
    const Row own[] = {
        row(0x507450, addChannelUserEntry, "add_channel_user_entry"),
        row(0x467f00, addChannelUserLine, "add_channel_user_line"),
        row(0x470510, setChannelLoad, "set_channel_load"),
        row(0x4707c0, clearRoomPreview, "clear_room_preview"),
        row(0x4707f0, addRoomPreviewLine, "add_room_preview_line"),
    };
    rows.insert(rows.end(), std::begin(own), std::end(own));
}

}  // namespace vantorel
