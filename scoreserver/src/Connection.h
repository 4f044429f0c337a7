// One client connection: reads a request head under a deadline, hands it on, writes the answer.
//
// Most clients have sent their whole line by the time they are accepted, and the answer fits
// the socket's send buffer. Such a client is served on its bare descriptor with one read, one
// write and the close; only a client that keeps the server waiting (a line still on its way,
// an answer the client does not take) is handed to the loop, with its deadline.
#pragma once

#include <asio.hpp>

#include <array>
#include <chrono>
#include <functional>
#include <memory>
#include <string>

#include "ClientAddress.h"
#include "RequestHandler.h"
#include "RequestParser.h"

namespace scores {

struct ConnectionLimits {
    ParserLimits parser;
    // The whole request head must arrive within this, so a client that sends slowly is cut off.
    std::chrono::milliseconds requestTimeout{5000};
    std::chrono::milliseconds writeTimeout{5000};
    // A request that waits for a commit or a read gets the failure answer after this, so a
    // store that hangs never holds a client without end.
    std::chrono::milliseconds answerTimeout{10000};
    // A health check is answered 503 sooner: a store that takes this long is not healthy.
    std::chrono::milliseconds healthTimeout{2000};
};

class Connection : public std::enable_shared_from_this<Connection> {
public:
    using Closed = std::function<void(Connection*)>;

    // Takes over an accepted, non-blocking descriptor of the given protocol, from the client.
    Connection(const asio::any_io_executor& executor, asio::ip::tcp protocol, int descriptor,
               const ClientAddress& client, RequestHandler& handler, const ConnectionLimits& limits, Closed closed);
    ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    void start();
    // Used on shutdown: a connection still waiting for its request is dropped, one that is
    // being answered finishes.
    void stopReading();
    const ClientAddress& client() const { return clientAddress; }
    // Where the address limits count this connection; the server fills and empties it.
    AddressLimits::Slot& addressSlot() { return heldAddressSlot; }
    // Gives the failure answer when the request's answer is overdue; the server calls this for
    // its connections a few times a second.
    void checkAnswerDeadline(std::chrono::steady_clock::time_point now);

private:
    // Registers the descriptor with the loop, for a client that has to be waited for.
    bool adopt();
    void readMore();
    void onRead(const asio::error_code& error, std::size_t bytes);
    void dispatch();
    // The handler's answer, or the failure answer when the deadline came first; whichever
    // arrives second finds the connection answered already and is dropped.
    void answer(std::string bytes);
    void send(std::string bytes);
    void close();

    asio::ip::tcp socketProtocol;
    // The descriptor while the loop does not know it yet; -1 once the socket below owns it.
    int bare;
    ClientAddress clientAddress;
    AddressLimits::Slot heldAddressSlot;
    asio::ip::tcp::socket clientSocket;
    asio::steady_timer deadline;
    RequestHandler& requestHandler;
    ConnectionLimits connectionLimits;
    Closed onClosed;
    RequestParser requestParser;
    std::array<char, 2048> readBuffer{};
    std::string answerBytes;
    std::size_t answerSent = 0;
    bool reading = true;
    bool awaitingAnswer = false;
    std::chrono::steady_clock::time_point answerDue;
    bool closedAlready = false;
};

}  // namespace scores
