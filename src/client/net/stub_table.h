// What the dispatch knows of the five stub classes.
#pragma once

#include "client/net/message.h"
#include "client/net/rmi.h"
#include "client/net/rmi_names.h"

#include <map>

namespace vantorel::net {

/// One received RMI on its way to its handler.
struct Invocation {
    Tolva::IRmiStub& stub;
    Tolva::CMessage& message;
    Tolva::RmiContext context;
    uint16_t id;
    Ptr32<const char16_t> name;
    uint32_t startedAt = 0;

    void beforeHandler();
    void afterHandler(bool handled);
};

struct IncomingRmi {
    uint32_t index;
    const char* name;
    size_t parameterCount;
    Address handler;
    const char* handlerPrologue;
    /// Reads the arguments and runs the handler. False when the arguments were refused.
    bool (*receive)(Invocation&);
};

struct StubClass {
    const char* group;
    Address dispatcher;
    uint16_t firstId;
    size_t stubOffset;
    bool serverOnly;  ///< Peers must not be able to speak for a server.
    VirtualTable table;
    RmiNames names;
    Address lowerBound;
    Address upperBound;
    std::span<const IncomingRmi> rmis;  ///< In the order of their ids.
    /// The RMIs that the dispatch takes, filled at install.
    std::map<uint16_t, const IncomingRmi*>* index;

    /// The row of an id in the table, dispatched or not.
    const IncomingRmi* find(uint32_t id) const;
};

extern const StubClass gameStub;
extern const StubClass messengerStub;
extern const StubClass peerStub;
extern const StubClass sessionStub;
extern const StubClass clanChatStub;

}  // namespace vantorel::net
