/*
 * Checks when and where the answers to HTTP requests arrive. send() hands a request to the
 * backend, the backend's completion puts the answer in a queue, and deliverPending() runs the
 * callbacks on the thread that calls it. Without another backend, each request is answered with a
 * failure through that same queue. The test backends answer from worker threads or after the
 * engine has stopped, to show that a callback runs neither on a foreign thread nor in a later run.
 */
#include "engine/http_client.h"

#include <gtest/gtest.h>

#include <memory>
#include <thread>
#include <vector>

#include "engine/runtime.h"

using engine::HttpBackend;
using engine::HttpClient;
using engine::HttpRequest;
using engine::HttpResponse;

namespace {

// The callback keeps the pointer, so the vector must live until the answers have been delivered.
// Each response is copied into it.
HttpRequest request(const std::string& url, const std::string& tag, std::vector<HttpResponse>* answers) {
    HttpRequest r;
    r.url = url;
    r.tag = tag;
    r.callback = [answers](const HttpResponse& response) { answers->push_back(response); };
    return r;
}

TEST(HttpClient, WithoutANetworkEveryRequestFailsOnTheNextDelivery) {
    HttpClient client;
    std::vector<HttpResponse> answers;
    client.send(request("http://example.invalid/promo.json", "promo", &answers));
    client.send(request("http://example.invalid/b", "second", &answers));
    EXPECT_TRUE(answers.empty()) << "never answered inside send()";
    EXPECT_EQ(client.pendingCount(), 2u);

    client.deliverPending();
    ASSERT_EQ(answers.size(), 2u);
    EXPECT_FALSE(answers[0].succeeded);
    // No server was reached, so there is no status code. Callers have to look at succeeded and
    // error, not at the code alone.
    EXPECT_EQ(answers[0].code, 0);
    EXPECT_FALSE(answers[0].error.empty());
    EXPECT_EQ(answers[0].tag, "promo");
    EXPECT_EQ(answers[0].url, "http://example.invalid/promo.json");
    EXPECT_EQ(answers[1].tag, "second");

    client.deliverPending();
    EXPECT_EQ(answers.size(), 2u) << "each answer once";
}

TEST(HttpClient, RequestsSentFromACallbackAreAnsweredInALaterFrame) {
    HttpClient client;
    int answered = 0;
    HttpRequest retry;
    retry.url = "http://example.invalid/";
    retry.callback = [&](const HttpResponse&) {
        // The callback sends a request while answers are being delivered, so the delivery has to
        // cope with a queue that grows under it.
        if (++answered < 3) client.send(retry);
    };
    client.send(retry);
    for (int frame = 1; frame <= 4; ++frame) {
        client.deliverPending();
        // The count goes 1, 2, 3, 3. If deliverPending() went on until the queue was empty, the
        // first frame would already reach 3.
        EXPECT_EQ(answered, std::min(frame, 3));
    }
}

// Answers from a worker thread, as a real network backend would.
class ThreadedBackend : public HttpBackend {
  public:
    // Destroying a thread that hasn't been joined ends the program, so the backend waits for its
    // workers first.
    ~ThreadedBackend() override { join(); }
    void start(const HttpRequest& request, Done done) override {
        HttpResponse ok;
        ok.succeeded = true;
        ok.code = 200;
        ok.body = "body of " + request.url;
        // done and ok are captured by value, because the worker may run after start() has returned
        // and the request reference is no longer good.
        workers_.emplace_back([done, ok]() { done(ok); });
    }
    void join() {
        for (auto& t : workers_) t.join();
        workers_.clear();
    }

  private:
    std::vector<std::thread> workers_;
};

TEST(HttpClient, AnswersFromOtherThreadsRunOnTheDeliveringThread) {
    HttpClient client;
    auto backend = std::make_unique<ThreadedBackend>();
    // Taken before the move, since the client owns the backend from then on and the test still
    // needs to call join().
    ThreadedBackend* threads = backend.get();
    client.setBackend(std::move(backend));
    std::vector<std::thread::id> ranOn;
    std::vector<std::string> bodies;
    for (int i = 0; i < 8; ++i) {
        HttpRequest r;
        r.url = "u" + std::to_string(i);
        // The two vectors need no lock because the callbacks run on the delivering thread alone,
        // which is what the test proves.
        r.callback = [&](const HttpResponse& response) {
            ranOn.push_back(std::this_thread::get_id());
            bodies.push_back(response.body);
        };
        client.send(r);
    }
    // Waits until all 8 answers are queued. Without it, deliverPending() could come too early and
    // find fewer.
    threads->join();
    EXPECT_TRUE(ranOn.empty());
    client.deliverPending();
    ASSERT_EQ(ranOn.size(), 8u);
    for (auto id : ranOn) EXPECT_EQ(id, std::this_thread::get_id());
    // The count is checked but not the order, since the workers finish in whatever order they are
    // scheduled.
    EXPECT_EQ(bodies.size(), 8u);
}

// Keeps the completion to answer after the client is gone.
class LateBackend : public HttpBackend {
  public:
    explicit LateBackend(Done* keep) : keep_(keep) {}
    // Nothing is answered here. The completion is moved out to the test, which calls it when it
    // likes, even after this backend is destroyed.
    void start(const HttpRequest&, Done done) override { *keep_ = std::move(done); }

  private:
    Done* keep_;
};

TEST(HttpClient, StoppingTheEngineDropsAnswersAndLateOnesAreHarmless) {
    HttpBackend::Done late;
    bool ran = false;
    HttpRequest r;
    r.callback = [&](const HttpResponse&) { ran = true; };

    // Held by pointer so the test can end this run in the middle, between the sends and the late
    // answer.
    auto first = std::make_unique<engine::Runtime>();
    HttpClient::instance().send(r);  // offline: answered, waiting for delivery
    HttpClient::instance().setBackend(std::make_unique<LateBackend>(&late));
    // The two sends leave the client in two states at once: one answer already waiting for
    // delivery, and one request still open at the backend.
    HttpClient::instance().send(r);
    first.reset();
    ASSERT_TRUE(late);
    // No client exists at this moment, so the completion must find that out by itself and do
    // nothing.
    late(HttpResponse{});  // the network answers after the engine stopped

    engine::Runtime second;
    EXPECT_EQ(HttpClient::instance().pendingCount(), 0u) << "nothing of the first run reaches the second";
    // Delivering in the second run would set ran if either old answer had been carried over.
    HttpClient::instance().deliverPending();
    EXPECT_FALSE(ran);
}

}  // namespace
