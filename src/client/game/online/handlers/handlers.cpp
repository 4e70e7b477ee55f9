/*
 * Builds the table of message handlers and puts them in place of the client's own functions.
 * handlerRows lets each group append its rows, then sorts them by address into the fixed
 * registration order, and installReHandlers walks that result and replaces the handlers one by
 * one. The small functions at the top serve messages that need no work: their return value is
 * their whole effect. The helper functions at the end go into a table through a call of their own
 * and are not part of the ordered list.
 */
#include "client/game/online/handlers/handlers.h"

#include "client/game/online/handlers/lobby_lines.h"
#include "client/game/online/handlers/stores.h"
#include "client/game/online/rows.h"
#include "client/host/log.h"
#include "client/host/patches.h"
#include "client/host/settings.h"

#include <algorithm>
#include <stdexcept>

namespace vantorel {

bool ignoreMessage(Tolva::IRmiStub&, HostId, const Tolva::RmiContext&) {
    return false;
}

bool ignoreStartMessage(Tolva::IRmiStub&, HostId, const Tolva::RmiContext&) {
    return false;
}

bool ignoreClanMessage(Tolva::IRmiStub&, HostId, const Tolva::RmiContext&) {
    return true;
}

bool buyClanItemAnswer(Tolva::IRmiStub&, HostId, const Tolva::RmiContext&) {
    return true;
}

namespace {

/// The handlers in the order in which they are registered: the game's, the session's, the messenger's and
/// the peers'.
constexpr Address handlerOrder[] = {
    0x511130, 0x511290, 0x5112b0, 0x5112d0, 0x511360, 0x511440, 0x512150, 0x5121e0, 0x512470, 0x5150b0,
    0x517b10, 0x517b30, 0x517b50, 0x517bb0, 0x517bf0, 0x517c20, 0x517e50, 0x51c780, 0x5127c0, 0x512170,
    0x512280, 0x51cab0, 0x51cb00, 0x51cb30, 0x5122f0, 0x512520, 0x517590, 0x51c950, 0x51c7f0, 0x5150f0,
    0x514a70, 0x514b40, 0x517c40, 0x517d20, 0x5196c0, 0x517eb0, 0x512800, 0x519350, 0x5171a0, 0x5176f0,
    0x51bb30, 0x51c380, 0x51bf80, 0x518660, 0x518150, 0x5198b0, 0x51a4f0, 0x51b4a0, 0x51acf0, 0x514c10,
    0x512ad0, 0x512fa0, 0x513ec0, 0x5143e0, 0x518a80, 0x5151b0, 0x511860, 0x515ac0,

    0x59c510, 0x59c760, 0x59c840,

    0x541400, 0x548490, 0x5489c0, 0x5480f0, 0x5489d0, 0x541890, 0x541bf0, 0x543710, 0x5434b0, 0x542df0,
    0x541e20, 0x5425c0, 0x546e90, 0x541fb0, 0x541a20, 0x544ce0, 0x547f20, 0x547270, 0x5474b0, 0x5476c0,
    0x544fa0, 0x545330, 0x548110, 0x548290, 0x547ca0, 0x544690, 0x545550, 0x541d50, 0x545790, 0x547480,
    0x5459e0, 0x5438c0, 0x546c40, 0x547970, 0x5422d0, 0x543040, 0x542d00, 0x5447f0, 0x5484a0, 0x5461c0,
    0x545cc0, 0x543bc0, 0x544110, 0x542790, 0x5465b0, 0x5419f0, 0x5421b0, 0x542200, 0x5433d0, 0x5470d0,
    0x547e00, 0x543b80, 0x544ca0, 0x544f10, 0x5452c0, 0x545300, 0x545c50, 0x546bf0, 0x5471f0, 0x5478d0,
    0x547c60, 0x548940, 0x548980,

    0x50a130, 0x508f40, 0x5095c0, 0x50a960, 0x50a310,
};

}  // namespace

Rows handlerRows() {
    Rows rows;
    for (const auto add :
         {addLogonHandlers, addChannelHandlers, addRoomHandlers, addRaceHandlers, addItemHandlers,
          addFriendHandlers, addMailHandlers, addClanHandlers, addClanMemberHandlers, addPeerHandlers})
        add(rows);
    // Together with the search below, this makes the match one to one: with equal sizes and every
    // listed address found, no row can be left over, provided that handlerOrder names no address
    // twice. A new handler therefore needs its address there as well as its row.
    if (rows.size() != std::size(handlerOrder))
        throw std::logic_error(format("%zu handlers for %zu places", rows.size(), std::size(handlerOrder)));
    Rows ordered;
    // The order in which the groups were added is lost here; only the position in handlerOrder
    // counts.
    for (const Address address : handlerOrder) {
        const auto found = std::ranges::find(rows, address, &Row::address);
        if (found == rows.end())
            throw std::logic_error(format("no handler for 0x%06x", address));
        ordered.push_back(*found);
    }
    return ordered;
}

void installReHandlers() {
    // Only [Patches] decides: the server's values do not reach this group.
    if (settingInt("Patches", "re_handlers", 1) == 0) {
        log("%-14s off", "re_handlers");
        return;
    }
    // Whole names between commas: a blank after a comma makes the next name match nothing.
    const std::string leftOut = "," + setting("Patches", "re_handlers_off", "") + ",";
    // The table is complete before the first replacement, so a mismatch throws while all handlers
    // are still the client's.
    const Rows rows = handlerRows();
    int32_t replaced = 0;
    for (const Row& row : rows) {
        // The commas on both sides make this a match of whole names: with "Add_Items,Add_Gifts"
        // the search for ",Add_Items," succeeds, while a row named "Items" is not found.
        if (leftOut.find("," + std::string(row.name) + ",") != std::string::npos) {
            log("%-14s %s stays the client's", "re_handlers", row.name);
            continue;
        }
        if (replaceQuiet(static_cast<Address>(row.address), hex(row.prologue), row.host))
            ++replaced;
    }
    // Handlers left out by name lower the first number but not the second, which is the size of
    // the whole table.
    log("%-14s %d of %d handlers replaced", "re_handlers", replaced, static_cast<int32_t>(rows.size()));
}

// Kept out of handlerRows: these addresses are not in handlerOrder, so adding them there would
// fail its size check.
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
