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
