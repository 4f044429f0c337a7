// Fake score servers over plain POSIX sockets; every wait in them is bounded.
#include "FakeScoreServer.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <stdexcept>

namespace wtrq::test {

namespace {

// The most the endless server writes, 64 MiB; the exchange test expects a client to stop it well
// below half of this.
constexpr std::size_t endlessBound = 64 * 1024 * 1024;

// sin_port stays zero, so the kernel picks a free port, which getsockname reads back into port.
// Throws if socket, bind or listen fails.
int listenOnLoopback(int backlog, std::uint16_t& port)
{
    int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (fd < 0 || ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        ::listen(fd, backlog) != 0) {
        throw std::runtime_error("fake score server: cannot listen on loopback");
    }
    socklen_t length = sizeof address;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
    port = ntohs(address.sin_port);
    return fd;
}

bool readable(int fd, int milliseconds)
{
    pollfd waiting{fd, POLLIN, 0};
    // Returns false on both timeout and error. A peer that closed also reads as readable, and its
    // recv then returns 0.
    return ::poll(&waiting, 1, milliseconds) > 0;
}

}  // namespace

FakeScoreServer::FakeScoreServer(Behaviour behaviour, std::string reply)
    : chosenBehaviour(behaviour), cannedReply(std::move(reply))
{
    listener = listenOnLoopback(4, boundPort);
    // The thread starts only after the listener exists, so port() is valid as soon as the
    // constructor returns.
    serverThread = std::thread([this] { serve(); });
}

FakeScoreServer::~FakeScoreServer()
{
    // Setting stop lets the silent and endless loops end. The first wait of up to 5 s for a
    // connection does not check it.
    stop = true;
    if (serverThread.joinable()) serverThread.join();
    ::close(listener);
}

std::string FakeScoreServer::receivedRequest()
{
    // Joining first means request is not read while serve may still be writing it. A later call
    // finds nothing to join and returns the stored text.
    if (serverThread.joinable()) serverThread.join();
    return request;
}

std::size_t FakeScoreServer::bytesSent()
{
    // Joins for the same reason as receivedRequest, so sent is read only after the endless loop
    // has ended.
    if (serverThread.joinable()) serverThread.join();
    return sent;
}

void FakeScoreServer::serve()
{
    // Serves exactly one connection, and gives up if none arrives within 5 s.
    if (!readable(listener, 5000)) return;
    int client = ::accept(listener, nullptr, nullptr);
    if (client < 0) return;
    char buffer[4096];
    // Read the line, then a little longer to catch anything sent after its line feed.
    bool lineEnded = false;
    // Once a line feed has arrived, each further wait is cut to 100 ms, so bytes sent after the
    // line are still caught without a long stall.
    while (readable(client, lineEnded ? 100 : 5000)) {
        ssize_t n = ::recv(client, buffer, sizeof buffer, 0);
        if (n <= 0) break;
        request.append(buffer, static_cast<std::size_t>(n));
        lineEnded = request.find('\n') != std::string::npos;
    }
    switch (chosenBehaviour) {
    // MSG_NOSIGNAL keeps a client that already closed from raising SIGPIPE in the test process.
    case Behaviour::reply: ::send(client, cannedReply.data(), cannedReply.size(), MSG_NOSIGNAL); break;
    case Behaviour::silent:
        // Until the client gives up (its close reads as end of file) or the test ends.
        while (!stop) {
            // A recv of zero or less means the client closed, which ends the wait.
            if (readable(client, 20) && ::recv(client, buffer, sizeof buffer, 0) <= 0) break;
        }
        break;
    case Behaviour::endless:
        while (sent < endlessBound && !stop) {
            // sent counts what the kernel accepted. Once the client closes, send fails and the
            // loop ends.
            ssize_t n = ::send(client, cannedReply.data(), cannedReply.size(), MSG_NOSIGNAL);
            if (n <= 0) break;
            sent += static_cast<std::size_t>(n);
        }
        break;
    }
    ::close(client);
}

UnansweringPort::UnansweringPort()
{
    // With backlog 0 and nobody accepting, the four non-blocking connects below fill the queue.
    // Their results are not checked.
    listener = listenOnLoopback(0, boundPort);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(boundPort);
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Nobody accepts, so these few fill the queue; connections after them go unanswered.
    for (int& filler : fillers) {
        filler = ::socket(AF_INET, SOCK_STREAM, 0);
        ::fcntl(filler, F_SETFL, O_NONBLOCK);
        ::connect(filler, reinterpret_cast<sockaddr*>(&address), sizeof address);
    }
}

UnansweringPort::~UnansweringPort()
{
    for (int filler : fillers) ::close(filler);
    ::close(listener);
}

}  // namespace wtrq::test
