#pragma once

// The orders in which the lists and pages go through the messenger's stores.

#include "client/state/messenger_client.h"

namespace vantorel {

/// Visits the records of those online, then of those offline, each in the map's order.
template <class Map>
void forEachOnlineFirst(const Map& contacts, auto visit) {
    for (const int online : {1, 0})
        for (const auto& [key, contact] : contacts)
            if (contact->online == online)
                visit(*contact);
}

/// Leaves out the requests that are not answered yet.
void forEachFriend(const CMessengerClient& messenger, auto visit) {
    forEachOnlineFirst(messenger.friends, [&](const friendInfo& contact) {
        if (contact.relation == friendInfo::accepted)
            visit(contact);
    });
}

/// Visits the records on one page of a map's range, with their row on that page. Pages count from 1.
template <class Iterator>
void forEachOnPage(Iterator at, Iterator end, int32_t page, int32_t perPage, auto visit) {
    for (int64_t row = -int64_t(page - 1) * perPage; at != end && row < perPage; ++at, ++row)
        if (row >= 0)
            visit(*(*at).second, static_cast<size_t>(row));
}

void clearRows(auto& rows) {
    for (auto& row : rows)
        row.inUse = false;
}

}  // namespace vantorel
