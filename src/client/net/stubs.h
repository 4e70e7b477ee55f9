#pragma once

#include "client/net/message.h"
#include "client/net/rmi.h"

namespace vantorel {

/// Offers a stub a message whose read position is at the RMI's id. True when the stub took it.
inline constexpr VirtualMethod<2, bool(Tolva::IRmiStub&, Tolva::CReceivedMessage&, uint32_t hostTag)>
    processReceivedMessage;

namespace client {
/// The library's stub base constructor: attached to nothing, with the base table.
inline constexpr ClientFunction<0x5f6d70, Tolva::IRmiStub&(Tolva::IRmiStub&)> eventSinkInit;
}  // namespace client

/// Makes the stub one of its class, attached to nothing. It must lie in its connection object.
void constructStub(GSCL::Stub& stub);
void constructStub(SSCL::Stub& stub);
void constructStub(MSCL::Stub& stub);
void constructStub(CLPE::Stub& stub);
void constructStub(CLPE2::Stub& stub);

/// The stub base's destructor. Reports a stub that is still attached.
void eventSinkFree(Tolva::IRmiStub& stub);

void installReStubs();
void addStubBase(Rows& rows);
void describeStubs(ImageBuilder& image);

}  // namespace vantorel
