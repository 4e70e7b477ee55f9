#pragma once

#include "client/host/record.h"

// The parts of a connection object that its network client holds on to. Each begins with the
// client address of its virtual table.
namespace vantorel::Tolva {

struct CNetClient;
struct IRmiHost;

/// Hears of joining and leaving.
struct INetClientEvent {
    Address table;
    uint16_t flags;
};
CLIENT_SIZE(INetClientEvent, 8);

/// Receives one range of RMIs; the handler of the i-th is in slot 7 + i.
struct IRmiStub {
    Address table;
    uint16_t flags;
    Ptr32<IRmiHost> host;
    bool skipCallNotices;
    bool dumpParameters;
    bool profiling;
};
CLIENT_OFFSET(IRmiStub, host, 8);
CLIENT_OFFSET(IRmiStub, profiling, 14);
CLIENT_SIZE(IRmiStub, 16);

/// Sends one range of RMIs; the i-th goes to one remote through slot 6 + 2i.
struct IRmiProxy {
    Address table;
    Ptr32<IRmiHost> host;
    bool internal;
    uint32_t signature;  ///< 1 once constructed.
    bool notifySends;
};
CLIENT_OFFSET(IRmiProxy, signature, 12);
CLIENT_SIZE(IRmiProxy, 20);

}  // namespace vantorel::Tolva

// One type for each range of RMIs, so that a message cannot take the wrong road.

/// To the session server.
namespace vantorel::CLSS {
struct Proxy : Tolva::IRmiProxy {};
}  // namespace vantorel::CLSS

/// From the session server.
namespace vantorel::SSCL {
struct Stub : Tolva::IRmiStub {};
}  // namespace vantorel::SSCL

/// To the game server.
namespace vantorel::CLGS {
struct Proxy : Tolva::IRmiProxy {};
}  // namespace vantorel::CLGS

/// From the game server.
namespace vantorel::GSCL {
struct Stub : Tolva::IRmiStub {};
}  // namespace vantorel::GSCL

/// To the messenger server.
namespace vantorel::CLMS {
struct Proxy : Tolva::IRmiProxy {};
}  // namespace vantorel::CLMS

/// From the messenger server.
namespace vantorel::MSCL {
struct Stub : Tolva::IRmiStub {};
}  // namespace vantorel::MSCL

/// Between the players of a room.
namespace vantorel::CLPE {
struct Proxy : Tolva::IRmiProxy {};
struct Stub : Tolva::IRmiStub {};
}  // namespace vantorel::CLPE

/// Between the members of a clan.
namespace vantorel::CLPE2 {
struct Proxy : Tolva::IRmiProxy {};
struct Stub : Tolva::IRmiStub {};
}  // namespace vantorel::CLPE2
