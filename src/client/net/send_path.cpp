// The three ways in which a message leaves the game.
#include "client/net/net_object.h"

#include "client/host/log.h"

#include <algorithm>
#include <cstring>

namespace vantorel {
namespace net {
namespace {

// A null list or a count of zero or less is refused before the lock is taken. The object's section
// is held for the whole send, so two threads cannot send on one object through here at once.
bool sendBytes(NetObject& object, const HostId* remotes, int32_t count, ByteSpan bytes, SendOptions options) {
    if (!remotes || count <= 0)
        return false;
    const std::lock_guard guard(object.section);
    return object.client.send({remotes, static_cast<size_t>(count)}, bytes, options);
}

// Serves both Tolva::RmiContext and Tolva::SendOpt, which share these four members. The first two
// are numbers and become flags: 0 is false, anything else true.
SendOptions optionsOf(const auto& record) {
    return {record.reliable != 0, record.encryption != 0, record.loopback, record.priority};
}

}  // namespace

bool rmiSend(Tolva::IRmiProxy& proxy, const HostId* remotes, int32_t count, const Tolva::RmiContext& context,
             const Tolva::CMessage& message, Ptr32<const char16_t> name, uint16_t id) {
    if (!proxy.host)
        return false;
    // Must come before NetObject::of, which is only for hosts of ours. Other hosts go to
    // previousSend with the arguments unchanged.
    if (!isOurs(*proxy.host))
        return previousSend(proxy, remotes, count, context, message, name, id);

    NetObject& object = NetObject::of(*proxy.host);
    const int32_t length = std::max(Tolva::tolvaArrayCountHandle(message.buffer), 0);
    // One byte more than the message, for the type in front: a 10-byte RMI leaves as 11 bytes.
    Bytes bytes(static_cast<size_t>(length) + 1);
    bytes[0] = static_cast<uint8_t>(wire::MessageType::rmi);
    if (length > 0)
        std::memcpy(bytes.data() + 1, Tolva::tolvaArrayDataHandle(message.buffer),
                    static_cast<size_t>(length));
    const SendOptions options = optionsOf(context);
    // Without a list there is no first remote to name: reading it would go through a null pointer.
    if (netRegistry().trace)
        log("own_net: port %u: RMI %d to %u%s (%s%s, %d bytes)", object.port, id,
            remotes && count > 0 ? remotes[0] : 0u, count > 1 ? " and more" : "",
            options.reliable ? "reliable" : "unreliable", options.encrypted ? ", encrypted" : "", length);
    return sendBytes(object, remotes, count, bytes, options);
}

// Sends the buffer as it stands; unlike rmiSend, it puts no type byte in front.
bool sendMessage(NetObject& object, const Tolva::CMessage& message, const Tolva::SendOpt& options,
                 const HostId* remotes, int32_t count) {
    const uint8_t* const data = Tolva::tolvaArrayDataHandle(message.buffer);
    const auto length = static_cast<size_t>(Tolva::tolvaArrayCountHandle(message.buffer));
    return sendBytes(object, remotes, count, {data, length}, optionsOf(options));
}

}  // namespace net

bool sendGameExtension(uint16_t id, ByteSpan body) {
    net::NetRegistry& registry = net::netRegistry();
    // Held until the send is done, so that whoever else takes this mutex cannot remove the
    // connection between the check below and its use.
    const std::lock_guard guard(registry.mutex);
    net::NetObject* object = registry.gameConnection;
    if (!object || !registry.objects.contains(object))
        return false;
    ByteWriter message;
    message.write(wire::MessageType::rmi).write(id).append(body);
    return net::sendBytes(*object, &serverHost, 1, message.bytes(), {});
}

}  // namespace vantorel
