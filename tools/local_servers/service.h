#pragma once

#include "client/net/rmi_codec.h"
#include "local_servers/server.h"
#include "wire/server_kinds.h"

#include <functional>

namespace vantorel::servers {

/// One of the game's servers. It speaks in the same RMI declarations as the game:
///
///     on(CLSS::Logon_CLSS, &SessionService::logon);  // void logon(HostId, const cstring&, const cstring&)
///     send(client, SSCL::User_Logon_SSCL, nation, u"127.0.0.1", port, 0);
///
/// A message that lacks arguments, or has an array whose count cannot be true, is reported and dropped.
class Service : public ServerListener {
public:
    explicit Service(ServerKind kind);
    Service(const Service&) = delete;
    Service& operator=(const Service&) = delete;
    virtual ~Service() = default;

    /// "session", "game" or "messenger".
    const char* name() const;
    Server& server() { return server_; }

    /// `handler` takes the client's id and the arguments: a function, or a member of the derived class.
    template <class Interface, uint16_t Id, class... Args, class Handler>
    void on(const Rmi<Interface, Id, void(Args...)>& rmi, Handler handler) {
        handlers_[Id] = [this, rmi, handler](HostId client, Tolva::CMessage& message) {
            const auto arguments = readArguments(message, rmi);
            if (!arguments)
                return report(format("%s from %u is cut short or has a bad array count", rmi.name, client));
            std::apply([&](const Args&... values) { invoke(handler, client, values...); }, *arguments);
        };
    }

    /// To a client or to all of a group.
    template <class Interface, uint16_t Id, class... Args>
    void send(HostId receiver, const Rmi<Interface, Id, void(Args...)>& rmi, RmiParam<Args>... args) {
        Tolva::CMessage message{ByteSpan()};
        writeRmi(message, rmi, args...);
        sendBytes(receiver, message.bytes());
    }

    /// Extension messages are an id and plain bytes.
    void onExtension(uint16_t id, std::function<void(HostId client, ByteSpan body)> handler);
    void sendExtension(HostId receiver, uint16_t id, ByteSpan body);

    /// Called at least every `ServiceLoop::tickMilliseconds`, with `serverClock`'s reading.
    virtual void onTick(double /*now*/) {}
    void onJoined(HostId client) override;
    void onLeft(HostId client) override;

    /// One line on standard error, under the service's name.
    void report(const std::string& text) const;

private:
    void onRmi(HostId client, ByteSpan rmi) final;
    void sendBytes(HostId receiver, ByteSpan rmi);

    template <class Derived, class... Params>
    void invoke(void (Derived::*member)(Params...), const auto&... values) {
        (static_cast<Derived*>(this)->*member)(values...);
    }
    void invoke(const auto& function, const auto&... values) requires(
        !std::is_member_function_pointer_v<std::remove_cvref_t<decltype(function)>>) {
        function(values...);
    }

    ServerKind kind_;
    Server server_;
    std::map<uint32_t, std::function<void(HostId, Tolva::CMessage&)>> handlers_;
};

/// Runs any number of services in one thread.
class ServiceLoop {
public:
    static constexpr int tickMilliseconds = 50;

    void add(Service& service) { services_.push_back(&service); }
    /// Waits until there is something to do, but no longer than given, and does it.
    void turn(int milliseconds = tickMilliseconds);

private:
    std::vector<Service*> services_;
    std::vector<os::SocketWait> waits_;
};

}  // namespace vantorel::servers
