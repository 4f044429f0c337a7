// Routes: the game's save path, the score page, the JSON list, health and metrics.
#include "RequestHandler.h"

#include <charconv>
#include <cstdio>

#include "ReplyFormat.h"
#include "ScorePage.h"
#include "Target.h"

namespace scores {

namespace {

constexpr const char* savePath = "/teamweb/wtrq/save.php";
constexpr const char* pagePath = "/teamweb/wtrq/";
constexpr const char* jsonPath = "/teamweb/wtrq/scores.json";
constexpr const char* healthPath = "/healthz";
constexpr const char* metricsPath = "/metrics";

bool isHttp(const Request& request)
{
    return request.form != RequestForm::simple;
}

// What the framing of an answer depends on; small enough to keep with a request that waits
// for its commit or read, where the whole request would be copied for nothing.
struct Framing {
    RequestForm form;
    bool headOnly;

    explicit Framing(const Request& request) : form(request.form), headOnly(request.method == "HEAD") {}
};

std::string answer(Framing framing, const HttpResponse& response)
{
    return httpBytes(response, framing.headOnly, framing.form == RequestForm::http11);
}

std::string plainError(Framing framing, int status, std::string text,
                       std::vector<std::pair<std::string, std::string>> headers = {})
{
    return answer(framing,
                  HttpResponse{status, "text/plain; charset=utf-8", std::move(text) + "\n", std::move(headers)});
}

// A stored score: the game's form is the bare list ending in "!"; an HTTP client gets the
// same list as a plain text body. Without fetch the list is left out and "!" alone says
// "stored".
std::string storedAnswer(Framing framing, bool fetch, const std::string& gameList)
{
    static const std::string noList = "!";
    const std::string& body = fetch ? gameList : noList;
    if (framing.form == RequestForm::simple) return body;
    return answer(framing, HttpResponse{200, "text/plain; charset=utf-8", body, {}});
}

std::optional<Refusal> refusalOf(SubmissionVerdict verdict)
{
    switch (verdict) {
    case SubmissionVerdict::accepted: return std::nullopt;
    case SubmissionVerdict::missingField: return Refusal::missingField;
    case SubmissionVerdict::badName: return Refusal::badName;
    case SubmissionVerdict::badScore: return Refusal::badScore;
    case SubmissionVerdict::badCheck: return Refusal::badCheck;
    }
    return Refusal::missingField;
}

// The page asked for: 1 when none is given or the text is no page number at all (as links
// from elsewhere may be), nullopt when it is a number past the cap.
std::optional<std::int64_t> pageNumber(const Target& target, std::int64_t maxPage)
{
    auto text = target.parameter("page");
    if (!text || text->empty()) return 1;
    for (char c : *text) {
        if (c < '0' || c > '9') return 1;
    }
    std::int64_t value = 0;
    auto [end, error] = std::from_chars(text->data(), text->data() + text->size(), value);
    if (error != std::errc{} || value > maxPage) return std::nullopt;  // too large even to read
    return value < 1 ? 1 : value;
}

}  // namespace

RequestHandler::RequestHandler(ScoreKeeper& keeper, ScoreReader& reader, AddressLimits& limits, Metrics& metrics,
                               HandlerSettings settings)
    : scoreKeeper(keeper), scoreReader(reader), limitsByAddress(limits), serverMetrics(metrics),
      handlerSettings(settings)
{
}

std::string RequestHandler::refusal(ParseStatus status, const Request& partial)
{
    // Neither has a version the answer could follow: an over-long first line has not shown
    // one yet, and an unknown one is no use. Only HTTP clients send either, so answer in 1.0.
    if (status == ParseStatus::lineTooLong || status == ParseStatus::versionNotSupported) {
        Framing http10(partial);
        http10.form = RequestForm::http10;
        return status == ParseStatus::lineTooLong ? plainError(http10, 414, "Request line too long")
                                                  : plainError(http10, 505, "HTTP version not supported");
    }
    // The game's form has no status line to carry a refusal: just close.
    if (partial.form == RequestForm::simple) return {};
    switch (status) {
    case ParseStatus::headersTooLarge: return plainError(Framing(partial), 431, "Request headers too large");
    default: return plainError(Framing(partial), 400, "Bad request");
    }
}

std::string RequestHandler::timedOut(const Request& partial)
{
    if (partial.form == RequestForm::simple) return {};
    return plainError(Framing(partial), 408, "Request timeout");
}

bool RequestHandler::isHealthCheck(const Request& request)
{
    // Cheap on purpose: every request passes here. A query string is ignored.
    std::string_view target = request.target;
    return target.substr(0, target.find('?')) == healthPath;
}

std::string RequestHandler::unstoredList() const
{
    std::string list = *scoreKeeper.bestGameList();
    if (!list.empty() && list.back() == '!') list.pop_back();
    return list;
}

void RequestHandler::handle(const Request& request, const ClientAddress& client, Respond respond,
                            const AddressLimits::Slot* slot)
{
    bool known = request.method == "GET" || request.method == "HEAD";
    if (!known || (!isHttp(request) && request.method != "GET")) {
        if (!isHttp(request)) return respond({});
        HttpResponse refused{405, "text/plain; charset=utf-8", "Method not allowed\n", {{"Allow", "GET, HEAD"}}};
        return respond(answer(Framing(request), refused));
    }
    auto target = splitTarget(request.target);
    if (!target) {
        if (!isHttp(request)) return respond({});
        return respond(plainError(Framing(request), 400, "Bad request target"));
    }
    if (target->path == savePath) return exchange(request, *target, client, std::move(respond), slot);
    if (!isHttp(request)) return respond({});

    if (target->path == pagePath || target->path == "/teamweb/wtrq/index.html") {
        return page(request, *target, std::move(respond));
    }
    if (target->path == jsonPath) return json(request, std::move(respond));
    if (target->path == healthPath) return health(request, std::move(respond));
    if (target->path == metricsPath) {
        HttpResponse text{200, "text/plain; version=0.0.4; charset=utf-8", serverMetrics.render(), {}};
        return respond(answer(Framing(request), text));
    }
    if (target->path == "/" || target->path == "/teamweb/wtrq") {
        HttpResponse moved{301, "text/plain; charset=utf-8", "See /teamweb/wtrq/\n", {{"Location", pagePath}}};
        return respond(answer(Framing(request), moved));
    }
    respond(plainError(Framing(request), 404, "Not found"));
}

void RequestHandler::exchange(const Request& request, const Target& target, const ClientAddress& client,
                              Respond respond, const AddressLimits::Slot* slot)
{
    bool fetch = target.parameter("fetch") == "1";
    Framing framing(request);
    SubmissionResult submission = checkSubmission(target);
    if (auto why = refusalOf(submission.verdict)) return refuse(request, fetch, *why, client, {}, respond);
    // A HEAD request only looks; it never stores, and is not counted against the address.
    if (framing.headOnly) return respond(storedAnswer(framing, fetch, *scoreKeeper.bestGameList()));
    AddressLimits::Verdict limit = limitsByAddress.takeSubmission(client, slot);
    if (!limit.allowed) return refuse(request, fetch, Refusal::rateLimited, client, limit, respond);

    scoreKeeper.submit(
        std::move(submission.entry), [this, framing, fetch, client, respond = std::move(respond)](bool stored) {
            if (stored) return respond(storedAnswer(framing, fetch, *scoreKeeper.bestGameList()));
            // Never answer as if the score were kept when it was not.
            std::fprintf(stderr, "wtrq-scores: score from %s not stored: the store failed\n", client.text().c_str());
            if (framing.form == RequestForm::simple) return respond(fetch ? unstoredList() : std::string());
            respond(plainError(framing, 503, "Score not stored, try again later", {{"Retry-After", "10"}}));
        });
}

void RequestHandler::refuse(const Request& request, bool fetch, Refusal why, const ClientAddress& client,
                            const AddressLimits::Verdict& limit, const Respond& respond)
{
    serverMetrics.refused(why);
    std::fprintf(stderr, "wtrq-scores: score from %s refused: %s\n", client.text().c_str(), refusalName(why));
    Framing framing(request);
    // The game reads the list up to its "!"; a list without it shows as a failure, so the
    // player still sees the best scores but never takes the score for stored.
    if (framing.form == RequestForm::simple) return respond(fetch ? unstoredList() : std::string());
    if (why == Refusal::rateLimited) {
        return respond(plainError(framing, 429, "Score not stored: too many submissions from this address",
                                  {{"Retry-After", std::to_string(limit.retryAfter.count())}}));
    }
    respond(plainError(framing, 400, std::string("Score not stored: ") + refusalName(why)));
}

std::string RequestHandler::lateAnswer(const Request& request, const ClientAddress& client)
{
    serverMetrics.answerTimedOut();
    auto target = splitTarget(request.target);
    bool submission = target && target->path == savePath;
    if (submission) {
        std::fprintf(stderr, "wtrq-scores: score from %s not answered in time: the store is slow\n",
                     client.text().c_str());
    }
    if (request.form == RequestForm::simple) {
        return submission && target->parameter("fetch") == "1" ? unstoredList() : std::string();
    }
    return plainError(Framing(request), 503, "The scores cannot be reached right now", {{"Retry-After", "10"}});
}

void RequestHandler::page(const Request& request, const Target& target, Respond respond)
{
    Framing framing(request);
    auto number = pageNumber(target, handlerSettings.maxPage);
    if (!number) return respond(plainError(framing, 404, "No such page"));
    auto done = [framing, number = *number, respond](std::optional<ScoreReader::Page> page) {
        if (!page) return respond(plainError(framing, 503, "Scores cannot be read right now"));
        // Past the last score; the first page is shown even when there are no scores at all.
        if (page->rows.empty() && number > 1) return respond(plainError(framing, 404, "No such page"));
        HttpResponse html{200, "text/html; charset=utf-8", scorePage(page->rows, number, page->total), {}};
        respond(answer(framing, html));
    };
    if (!scoreReader.page((*number - 1) * scoresPerPage, scoresPerPage, std::move(done))) {
        serverMetrics.readRefused();
        respond(plainError(framing, 503, "Too busy, try again later", {{"Retry-After", "1"}}));
    }
}

void RequestHandler::json(const Request& request, Respond respond)
{
    Framing framing(request);
    auto done = [framing, respond](std::shared_ptr<const std::vector<ScoreEntry>> best) {
        if (!best) return respond(plainError(framing, 503, "Scores cannot be read right now"));
        respond(answer(framing, HttpResponse{200, "application/json", jsonList(*best), {}}));
    };
    if (!scoreReader.best(ScoreKeeper::bestCount, scoreKeeper.generation(), std::move(done))) {
        serverMetrics.readRefused();
        respond(plainError(framing, 503, "Too busy, try again later", {{"Retry-After", "1"}}));
    }
}

void RequestHandler::health(const Request& request, Respond respond)
{
    Framing framing(request);
    auto done = [framing, respond](bool answers) {
        if (answers) return respond(answer(framing, HttpResponse{200, "text/plain; charset=utf-8", "ok\n", {}}));
        respond(plainError(framing, 503, "The store does not answer"));
    };
    if (!scoreReader.health(std::move(done))) {
        serverMetrics.readRefused();
        respond(plainError(framing, 503, "Too busy, try again later"));
    }
}

}  // namespace scores
