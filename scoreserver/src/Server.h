// Accepts clients on one address, at most a set number at a time, until stopped.
#pragma once

#include <asio.hpp>

#include <cstddef>
#include <memory>
#include <unordered_map>

#include "Connection.h"
#include "RequestHandler.h"

namespace scores {

struct ServerLimits {
    ConnectionLimits connection;
    // Beyond this, new clients wait in the listen queue until a connection ends. The handler's
    // address limits close a client at once whose address has its share already.
    std::size_t maxConnections = 1024;
    // Lets several servers, one per thread, listen on the same address; the system spreads
    // new connections over them.
    bool shareAddress = false;
};

class Server {
public:
    // Binds at once, so a taken port fails here (asio::system_error) and not later.
    Server(asio::io_context& io, const asio::ip::tcp::endpoint& endpoint, RequestHandler& handler, ServerLimits limits);

    unsigned short port() const { return boundPort; }
    std::size_t openConnections() const { return liveConnections.size(); }
    // Stops accepting and drops clients still sending; answers under way are finished.
    void stop();

private:
    void accept();
    // Takes every client the listen queue holds, up to the cap.
    void takeWaiting();
    void retryLater();
    void closed(Connection* connection);
    // Runs while connections are open: answers the requests whose answer is overdue.
    void sweep();

    asio::io_context& ioContext;
    asio::ip::tcp socketProtocol;
    asio::ip::tcp::acceptor listener;
    asio::steady_timer retry;
    asio::steady_timer sweepTimer;
    bool sweeping = false;
    RequestHandler& requestHandler;
    ServerLimits serverLimits;
    unsigned short boundPort = 0;
    bool accepting = false;
    bool taking = false;
    bool stopped = false;
    std::unordered_map<Connection*, std::shared_ptr<Connection>> liveConnections;
};

}  // namespace scores
