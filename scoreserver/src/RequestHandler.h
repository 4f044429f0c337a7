// Turns a parsed request (or a refused one) into the bytes to answer with; no socket here.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "AddressLimits.h"
#include "ClientAddress.h"
#include "Metrics.h"
#include "Request.h"
#include "RequestParser.h"
#include "ScoreKeeper.h"
#include "ScoreReader.h"
#include "Submission.h"
#include "Target.h"

namespace scores {

struct HandlerSettings {
    // Pages 1 to this are served; a higher page number is not found, without a read.
    std::int64_t maxPage = 200;
};

class RequestHandler {
public:
    // Gets the whole answer, possibly on the keeper's or the reader's thread; empty means close
    // without one. It is called exactly once.
    using Respond = std::function<void(std::string bytes)>;

    RequestHandler(ScoreKeeper& keeper, ScoreReader& reader, AddressLimits& limits, Metrics& metrics,
                   HandlerSettings settings = {});

    // The slot, when given, is where the address limits count the client's connection.
    void handle(const Request& request, const ClientAddress& client, Respond respond,
                const AddressLimits::Slot* slot = nullptr);

    // The answer for a request whose answer did not come in time (a commit or a read that
    // hangs): the failure answer, never one that looks like success.
    std::string lateAnswer(const Request& request, const ClientAddress& client);

    // A health check, which gets a shorter deadline than other requests.
    static bool isHealthCheck(const Request& request);

    // The answer to a request head the parser refused, or to one that timed out half-read.
    static std::string refusal(ParseStatus status, const Request& partial);
    static std::string timedOut(const Request& partial);

    AddressLimits& addressLimits() { return limitsByAddress; }
    Metrics& metrics() { return serverMetrics; }

private:
    void exchange(const Request& request, const Target& target, const ClientAddress& client, Respond respond,
                  const AddressLimits::Slot* slot);
    void refuse(const Request& request, bool fetch, Refusal why, const ClientAddress& client,
                const AddressLimits::Verdict& limit, const Respond& respond);
    void page(const Request& request, const Target& target, Respond respond);
    void json(const Request& request, Respond respond);
    void health(const Request& request, Respond respond);
    // The game's list without its closing "!", which the game takes for "not stored".
    std::string unstoredList() const;

    ScoreKeeper& scoreKeeper;
    ScoreReader& scoreReader;
    AddressLimits& limitsByAddress;
    Metrics& serverMetrics;
    HandlerSettings handlerSettings;
};

}  // namespace scores
