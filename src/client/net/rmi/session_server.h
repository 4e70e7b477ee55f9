/*
 * Declares the calls exchanged with the session server: CLSS holds the requests that go out
 * through a proxy, SSCL the answers that reach a stub inside CSessionClient. The argument types
 * given here are what the writers, readers and handler checks are built from.
 */
#pragma once

#include "client/net/rmi.h"

namespace vantorel {
struct CSessionClient;
}

/// Requests to the session server.
namespace vantorel::CLSS {

struct Interface : RmiRange<1200, 1204> {
    using Proxy = CLSS::Proxy;
};
template <uint16_t Id, class Signature>
using Call = Rmi<Interface, Id, Signature>;

inline constexpr Call<1201, void(cstring account, cstring password)> Logon_CLSS{"Logon_CLSS"};
inline constexpr Call<1202, void(uint8_t nation)> Change_Nation{"Change_Nation"};
inline constexpr Call<1203, void()> Logout_CLSS{"Logout_CLSS"};

}  // namespace vantorel::CLSS

/// Answers of the session server.
namespace vantorel::SSCL {

struct Interface : RmiRange<2300, 2304> {
    using Receiver = CSessionClient;
    // RmiHandler subtracts this many bytes from the stub's address to get the CSessionClient back,
    // so it must match the stub's place in that object.
    static constexpr size_t stubOffset = 8;
};
template <uint16_t Id, class Signature>
using Call = Rmi<Interface, Id, Signature>;

inline constexpr Call<2301, void(uint8_t nation, cstring address, uint16_t port, RmiResult result)>
    User_Logon_SSCL{"User_Logon_SSCL"};
inline constexpr Call<2302, void(uint8_t nation, cstring address, uint16_t port, RmiResult result)>
    Change_Nation{"Change_Nation"};
inline constexpr Call<2303, void(uint16_t reason)> Forced_Close{"Forced_Close"};

}  // namespace vantorel::SSCL
