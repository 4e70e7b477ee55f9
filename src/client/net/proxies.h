#pragma once

#include "client/host/image.h"
#include "client/host/registry.h"
#include "client/net/rmi.h"

namespace vantorel {

namespace client {
/// Gives a context the library's defaults: reliable, priority 3, to loopback too.
inline constexpr ClientFunction<0x5d4d10, Tolva::RmiContext&(Tolva::RmiContext&)> tolvaRmiContext;
/// The library's proxy base constructor: attached to nothing, with the base table.
inline constexpr ClientFunction<0x5d4fc0, Tolva::IRmiProxy&(Tolva::IRmiProxy&)> tolvaProxyBase;
}  // namespace client

/// Makes the proxy one of its class, attached to nothing.
void constructProxy(CLGS::Proxy& proxy);
void constructProxy(CLSS::Proxy& proxy);
void constructProxy(CLMS::Proxy& proxy);
void constructProxy(CLPE::Proxy& proxy);
void constructProxy(CLPE2::Proxy& proxy);

/// Reports a proxy whose base does not give the generator version 1 that the proxies are made for, and goes
/// on.
void checkProxySignature(const Tolva::IRmiProxy& proxy);

/// Reports a proxy that is still attached.
void tolvaProxyBaseDestroy(Tolva::IRmiProxy& proxy);

void installReRmi();
void addProxyBase(Rows& rows);
void describeProxies(ImageBuilder& image);

}  // namespace vantorel
