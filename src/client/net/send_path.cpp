// The three ways in which a message leaves the game.
#include "client/net/net_object.h"

#include "client/host/log.h"

namespace vantorel {
namespace net {
namespace {

bool sendBytes(NetObject& object, const HostId* remotes, int32_t count, ByteSpan bytes, SendOptions options) {
    if (!remotes || count <= 0)
        return false;
    const std::lock_guard guard(object.section);
    return object.client.send({remotes, static_cast<size_t>(count)}, bytes, options);
}

ByteWriter& beginRmi(NetObject& object) {
    object.outgoing.clear();
    return object.outgoing.write(wire::MessageType::rmi);
}

SendOptions optionsOf(const auto& record) {
    return {record.reliable != 0, record.encryption != 0, record.loopback, record.priority};
}

}  // namespace

bool rmiSend(Tolva::IRmiProxy& proxy, const HostId* remotes, int32_t count, const Tolva::RmiContext& context,
             const Tolva::CMessage& message, Ptr32<const char16_t> name, uint16_t id) {
    if (!proxy.host)
        return false;
    if (!isOurs(*proxy.host))
        return reinterpret_cast<RmiSend*>(originalOf(rmiSendHandle.address))(proxy, remotes, count, context,
                                                                             message, name, id);

    NetObject& object = NetObject::of(*proxy.host);
    const SendOptions options = optionsOf(context);
    if (netRegistry().trace)
        log("own_net: port %u: RMI %d to %u%s (%s%s, %d bytes)", object.port, id,
            remotes && count > 0 ? remotes[0] : noHost, count > 1 ? " and more" : "",
            options.reliable ? "reliable" : "unreliable", options.encrypted ? ", encrypted" : "",
            static_cast<int>(message.bytes().size()));
    return sendBytes(object, remotes, count, beginRmi(object).append(message.bytes()).bytes(), options);
}

bool sendMessage(NetObject& object, const Tolva::CMessage& message, const Tolva::SendOpt& options,
                 const HostId* remotes, int32_t count) {
    return sendBytes(object, remotes, count, message.bytes(), optionsOf(options));
}

}  // namespace net

bool sendGameExtension(uint16_t id, ByteSpan body) {
    net::NetRegistry& registry = net::netRegistry();
    const std::lock_guard guard(registry.mutex);
    net::NetObject* object = registry.gameConnection;
    return object && registry.objects.contains(object) &&
           net::sendBytes(*object, &serverHost, 1, net::beginRmi(*object).write(id).append(body).bytes(), {});
}

}  // namespace vantorel
