// Connection: moves bytes and owns the deadline; the parser and handler do the thinking.
#include "Connection.h"

#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>

namespace scores {

namespace {

bool wouldBlock(int error)
{
    return error == EAGAIN || error == EWOULDBLOCK || error == EINTR;
}

}  // namespace

Connection::Connection(const asio::any_io_executor& executor, asio::ip::tcp protocol, int descriptor,
                       const ClientAddress& client, RequestHandler& handler, const ConnectionLimits& limits,
                       Closed closed)
    : socketProtocol(protocol), bare(descriptor), clientAddress(client), clientSocket(executor), deadline(executor),
      requestHandler(handler), connectionLimits(limits), onClosed(std::move(closed)), requestParser(limits.parser)
{
}

Connection::~Connection()
{
    if (bare >= 0) ::close(bare);
}

void Connection::start()
{
    ssize_t bytes = ::recv(bare, readBuffer.data(), readBuffer.size(), 0);
    if (bytes > 0) {
        requestParser.feed(std::string_view(readBuffer.data(), static_cast<std::size_t>(bytes)));
        if (requestParser.finished()) {
            reading = false;
            return dispatch();
        }
    } else if (bytes == 0 || !wouldBlock(errno)) {
        // Gone before sending anything; nobody is left to answer.
        reading = false;
        return close();
    }
    if (!adopt()) return;
    deadline.expires_after(connectionLimits.requestTimeout);
    deadline.async_wait([self = shared_from_this()](const asio::error_code& error) {
        if (error || !self->reading) return;
        self->reading = false;
        asio::error_code ignoredCancel;
        self->clientSocket.cancel(ignoredCancel);
        self->send(RequestHandler::timedOut(self->requestParser.request()));
    });
    readMore();
}

bool Connection::adopt()
{
    asio::error_code error;
    clientSocket.assign(socketProtocol, bare, error);
    if (error) {
        // The loop cannot watch it (out of memory and the like): drop the client rather than
        // leave it waiting without a deadline.
        close();
        return false;
    }
    bare = -1;
    return true;
}

void Connection::stopReading()
{
    if (!reading) return;
    reading = false;
    close();
}

void Connection::readMore()
{
    clientSocket.async_read_some(
        asio::buffer(readBuffer),
        [self = shared_from_this()](const asio::error_code& error, std::size_t bytes) { self->onRead(error, bytes); });
}

void Connection::onRead(const asio::error_code& error, std::size_t bytes)
{
    if (!reading) return;  // the deadline or a shutdown got here first
    if (error) {
        // The client went away before finishing its request; nobody is left to answer.
        reading = false;
        close();
        return;
    }
    requestParser.feed(std::string_view(readBuffer.data(), bytes));
    if (!requestParser.finished()) return readMore();
    reading = false;
    deadline.cancel();
    dispatch();
}

void Connection::dispatch()
{
    if (requestParser.status() != ParseStatus::complete) {
        return send(RequestHandler::refusal(requestParser.status(), requestParser.request()));
    }
    // No timer of its own: the server's sweep finds the connection once it is overdue, which
    // spares every answered request a timer set and cancelled on the loop.
    awaitingAnswer = true;
    answerDue = std::chrono::steady_clock::now() + (RequestHandler::isHealthCheck(requestParser.request())
                                                        ? connectionLimits.healthTimeout
                                                        : connectionLimits.answerTimeout);
    // The answer may come from the keeper's or the reader's thread; the guard keeps the loop
    // alive until it does, even when the deadline has answered the client long before.
    auto executor = clientSocket.get_executor();
    auto work = asio::make_work_guard(executor);
    requestHandler.handle(
        requestParser.request(), clientAddress,
        [self = shared_from_this(), executor, work](std::string bytes) {
            asio::post(executor, [self, bytes = std::move(bytes)]() mutable { self->answer(std::move(bytes)); });
        },
        &heldAddressSlot);
}

void Connection::checkAnswerDeadline(std::chrono::steady_clock::time_point now)
{
    if (awaitingAnswer && now >= answerDue) answer(requestHandler.lateAnswer(requestParser.request(), clientAddress));
}

void Connection::answer(std::string bytes)
{
    if (!awaitingAnswer) return;
    awaitingAnswer = false;
    send(std::move(bytes));
}

void Connection::send(std::string bytes)
{
    if (closedAlready) return;
    if (bytes.empty()) return close();
    answerBytes = std::move(bytes);
    answerSent = 0;
    if (bare >= 0) {
        ssize_t sent = ::send(bare, answerBytes.data(), answerBytes.size(), MSG_NOSIGNAL);
        if (sent == static_cast<ssize_t>(answerBytes.size())) return close();
        if (sent < 0 && !wouldBlock(errno)) return close();  // the client is gone
        // The client is not taking the answer as fast as it comes: the rest goes through the loop.
        answerSent = sent > 0 ? static_cast<std::size_t>(sent) : 0;
        if (!adopt()) return;
    }
    deadline.expires_after(connectionLimits.writeTimeout);
    deadline.async_wait([self = shared_from_this()](const asio::error_code& error) {
        if (!error) self->close();
    });
    asio::async_write(clientSocket, asio::buffer(answerBytes) + answerSent,
                      [self = shared_from_this()](const asio::error_code&, std::size_t) { self->close(); });
}

void Connection::close()
{
    if (closedAlready) return;
    closedAlready = true;
    asio::error_code ignored;
    deadline.cancel();
    // The answer is one write followed by the close, so Nagle's delay and a separate
    // shutdown would only cost system calls.
    if (bare >= 0) {
        ::close(bare);
        bare = -1;
    } else {
        clientSocket.close(ignored);
    }
    if (onClosed) onClosed(this);
}

}  // namespace scores
