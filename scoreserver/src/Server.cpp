// Server: the accept loop and the cap on open connections.
#include "Server.h"

#include <sys/socket.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

namespace scores {

Server::Server(asio::io_context& io, const asio::ip::tcp::endpoint& endpoint, RequestHandler& handler,
               ServerLimits limits)
    : ioContext(io), socketProtocol(endpoint.protocol()), listener(io), retry(io), sweepTimer(io),
      requestHandler(handler), serverLimits(limits)
{
    listener.open(endpoint.protocol());
    listener.set_option(asio::ip::tcp::acceptor::reuse_address(true));
    if (limits.shareAddress) {
        listener.set_option(asio::detail::socket_option::boolean<SOL_SOCKET, SO_REUSEPORT>(true));
    }
    listener.bind(endpoint);
    listener.listen(asio::socket_base::max_listen_connections);
    // Clients are taken with accept4 until the queue is empty, which must not block.
    listener.non_blocking(true);
    boundPort = listener.local_endpoint().port();
    accept();
}

void Server::accept()
{
    if (stopped || accepting || taking || liveConnections.size() >= serverLimits.maxConnections) return;
    accepting = true;
    listener.async_wait(asio::socket_base::wait_read, [this](const asio::error_code& error) {
        accepting = false;
        if (stopped || error == asio::error::operation_aborted) return;
        if (error) {
            std::fprintf(stderr, "wtrq-scores: waiting for clients failed: %s\n", error.message().c_str());
            return retryLater();
        }
        takeWaiting();
    });
}

void Server::takeWaiting()
{
    // One wake-up of the loop serves every client that queued up meanwhile; each arrives
    // non-blocking already, so no further call is needed before reading from it.
    taking = true;
    while (!stopped && liveConnections.size() < serverLimits.maxConnections) {
        sockaddr_storage peer{};
        socklen_t peerSize = sizeof peer;
        int descriptor = ::accept4(listener.native_handle(), reinterpret_cast<sockaddr*>(&peer), &peerSize,
                                   SOCK_NONBLOCK | SOCK_CLOEXEC);
        if (descriptor < 0) {
            int error = errno;
            if (error == EAGAIN || error == EWOULDBLOCK) break;
            // A client that gave up while queued, or a signal: the next one may be fine.
            if (error == ECONNABORTED || error == EINTR || error == EPROTO) continue;
            // Out of file descriptors and the like: say so, keep serving the clients we have, and
            // try again a little later instead of spinning on the same failure.
            std::fprintf(stderr, "wtrq-scores: accept failed: %s\n", std::strerror(error));
            taking = false;
            return retryLater();
        }
        ClientAddress client = ClientAddress::fromSocket(reinterpret_cast<sockaddr*>(&peer), peerSize);
        // Over its address's share the client is taken off the queue and closed at once, so it
        // never waits there in front of clients from other addresses.
        AddressLimits::Slot slot;
        if (!requestHandler.addressLimits().openConnection(client, slot)) {
            ::close(descriptor);
            requestHandler.metrics().connectionRefusedByAddress();
            continue;
        }
        requestHandler.metrics().connectionOpened();
        auto connection =
            std::make_shared<Connection>(ioContext.get_executor(), socketProtocol, descriptor, client, requestHandler,
                                         serverLimits.connection, [this](Connection* c) { closed(c); });
        connection->addressSlot() = slot;
        liveConnections.emplace(connection.get(), connection);
        if (!sweeping) sweep();
        connection->start();
    }
    taking = false;
    accept();
}

void Server::retryLater()
{
    accepting = true;
    retry.expires_after(std::chrono::milliseconds(100));
    retry.async_wait([this](const asio::error_code&) {
        accepting = false;
        accept();
    });
}

void Server::closed(Connection* connection)
{
    requestHandler.addressLimits().closeConnection(connection->addressSlot());
    requestHandler.metrics().connectionClosed();
    liveConnections.erase(connection);
    if (liveConnections.empty() && sweeping) {
        // Nothing left to watch: an idle server does not wake, and a stopped loop ends at once.
        sweeping = false;
        sweepTimer.cancel();
    }
    accept();
}

void Server::sweep()
{
    if (liveConnections.empty()) {
        sweeping = false;
        return;
    }
    sweeping = true;
    // An answer may close its connection, which leaves the map: collect first, then answer.
    auto now = std::chrono::steady_clock::now();
    std::vector<std::shared_ptr<Connection>> open;
    open.reserve(liveConnections.size());
    for (auto& [key, connection] : liveConnections) open.push_back(connection);
    for (auto& connection : open) connection->checkAnswerDeadline(now);
    if (liveConnections.empty()) {  // the answers closed the last of them
        sweeping = false;
        return;
    }
    sweeping = true;
    auto every = std::clamp(serverLimits.connection.answerTimeout / 4, std::chrono::milliseconds(1),
                            std::chrono::milliseconds(250));
    sweepTimer.expires_after(every);
    sweepTimer.async_wait([this](const asio::error_code& error) {
        // Cancelled when the last connection closed; a newer sweep may be running by now.
        if (!error) sweep();
    });
}

void Server::stop()
{
    if (stopped) return;
    stopped = true;
    asio::error_code ignored;
    listener.close(ignored);
    retry.cancel();
    std::vector<std::shared_ptr<Connection>> open;
    for (auto& [key, connection] : liveConnections) open.push_back(connection);
    for (auto& connection : open) connection->stopReading();
}

}  // namespace scores
