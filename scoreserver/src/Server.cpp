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
    : io_(io), protocol_(endpoint.protocol()), acceptor_(io), retry_(io), sweep_(io), handler_(handler), limits_(limits) {
  acceptor_.open(endpoint.protocol());
  acceptor_.set_option(asio::ip::tcp::acceptor::reuse_address(true));
  if (limits.shareAddress) {
    acceptor_.set_option(asio::detail::socket_option::boolean<SOL_SOCKET, SO_REUSEPORT>(true));
  }
  acceptor_.bind(endpoint);
  acceptor_.listen(asio::socket_base::max_listen_connections);
  // Clients are taken with accept4 until the queue is empty, which must not block.
  acceptor_.non_blocking(true);
  port_ = acceptor_.local_endpoint().port();
  accept();
}

void Server::accept() {
  if (stopped_ || accepting_ || taking_ || open_.size() >= limits_.maxConnections) return;
  accepting_ = true;
  acceptor_.async_wait(asio::socket_base::wait_read, [this](const asio::error_code& error) {
    accepting_ = false;
    if (stopped_ || error == asio::error::operation_aborted) return;
    if (error) {
      std::fprintf(stderr, "wtrq-scores: waiting for clients failed: %s\n", error.message().c_str());
      return retryLater();
    }
    takeWaiting();
  });
}

void Server::takeWaiting() {
  // One wake-up of the loop serves every client that queued up meanwhile; each arrives
  // non-blocking already, so no further call is needed before reading from it.
  taking_ = true;
  while (!stopped_ && open_.size() < limits_.maxConnections) {
    sockaddr_storage peer{};
    socklen_t peerSize = sizeof peer;
    int descriptor = ::accept4(acceptor_.native_handle(), reinterpret_cast<sockaddr*>(&peer), &peerSize,
                               SOCK_NONBLOCK | SOCK_CLOEXEC);
    if (descriptor < 0) {
      int error = errno;
      if (error == EAGAIN || error == EWOULDBLOCK) break;
      // A client that gave up while queued, or a signal: the next one may be fine.
      if (error == ECONNABORTED || error == EINTR || error == EPROTO) continue;
      // Out of file descriptors and the like: say so, keep serving the clients we have, and
      // try again a little later instead of spinning on the same failure.
      std::fprintf(stderr, "wtrq-scores: accept failed: %s\n", std::strerror(error));
      taking_ = false;
      return retryLater();
    }
    ClientAddress client = ClientAddress::fromSocket(reinterpret_cast<sockaddr*>(&peer), peerSize);
    // Over its address's share the client is taken off the queue and closed at once, so it
    // never waits there in front of clients from other addresses.
    AddressLimits::Slot slot;
    if (!handler_.addressLimits().openConnection(client, slot)) {
      ::close(descriptor);
      handler_.metrics().connectionRefusedByAddress();
      continue;
    }
    handler_.metrics().connectionOpened();
    auto connection = std::make_shared<Connection>(io_.get_executor(), protocol_, descriptor, client, handler_,
                                                   limits_.connection, [this](Connection* c) { closed(c); });
    connection->addressSlot() = slot;
    open_.emplace(connection.get(), connection);
    if (!sweeping_) sweep();
    connection->start();
  }
  taking_ = false;
  accept();
}

void Server::retryLater() {
  accepting_ = true;
  retry_.expires_after(std::chrono::milliseconds(100));
  retry_.async_wait([this](const asio::error_code&) {
    accepting_ = false;
    accept();
  });
}

void Server::closed(Connection* connection) {
  handler_.addressLimits().closeConnection(connection->addressSlot());
  handler_.metrics().connectionClosed();
  open_.erase(connection);
  if (open_.empty() && sweeping_) {
    // Nothing left to watch: an idle server does not wake, and a stopped loop ends at once.
    sweeping_ = false;
    sweep_.cancel();
  }
  accept();
}

void Server::sweep() {
  if (open_.empty()) {
    sweeping_ = false;
    return;
  }
  sweeping_ = true;
  // An answer may close its connection, which leaves the map: collect first, then answer.
  auto now = std::chrono::steady_clock::now();
  std::vector<std::shared_ptr<Connection>> open;
  open.reserve(open_.size());
  for (auto& [key, connection] : open_) open.push_back(connection);
  for (auto& connection : open) connection->checkAnswerDeadline(now);
  if (open_.empty()) {  // the answers closed the last of them
    sweeping_ = false;
    return;
  }
  sweeping_ = true;
  auto every = std::clamp(limits_.connection.answerTimeout / 4, std::chrono::milliseconds(1),
                          std::chrono::milliseconds(250));
  sweep_.expires_after(every);
  sweep_.async_wait([this](const asio::error_code& error) {
    // Cancelled when the last connection closed; a newer sweep may be running by now.
    if (!error) sweep();
  });
}

void Server::stop() {
  if (stopped_) return;
  stopped_ = true;
  asio::error_code ignored;
  acceptor_.close(ignored);
  retry_.cancel();
  std::vector<std::shared_ptr<Connection>> open;
  for (auto& [key, connection] : open_) open.push_back(connection);
  for (auto& connection : open) connection->stopReading();
}

}  // namespace scores
