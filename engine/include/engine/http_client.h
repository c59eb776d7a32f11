#pragma once
// HTTP requests with answers delivered on the main thread.
//
// send() hands the request to the backend; whatever thread the backend answers
// on, the answer waits in a queue until the director's frame calls
// deliverPending(), which runs the callbacks. A callback therefore never runs
// inside send(), and requests sent from a callback are answered in a later
// frame. The default backend has no network: every request fails with a
// network error (code 0).

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

namespace engine {

struct HttpResponse {
    bool succeeded = false;
    int code = 0;  // HTTP status; 0 when no answer came back
    std::string error;
    std::string body;
    // Copied from the request, for handlers shared between requests.
    std::string url;
    std::string tag;
};

struct HttpRequest {
    enum class Method { Get, Post };
    std::string url;
    Method method = Method::Get;
    std::string tag;
    std::vector<std::pair<std::string, std::string>> headers;
    std::string body;
    std::function<void(const HttpResponse&)> callback;
};

class HttpBackend {
  public:
    // Thread-safe; may be called from any thread, at most once per request.
    using Done = std::function<void(HttpResponse)>;
    virtual ~HttpBackend() = default;
    // Starts the request and calls `done` with its answer, now or later, from any thread.
    virtual void start(const HttpRequest& request, Done done) = 0;
};

// Answers everything with "network unavailable".
class OfflineHttpBackend : public HttpBackend {
  public:
    void start(const HttpRequest& request, Done done) override;
};

class HttpClient {
  public:
    // The running runtime's.
    static HttpClient& instance();

    HttpClient();
    // Drops the undelivered answers: their callbacks never run.
    ~HttpClient();
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    void setBackend(std::unique_ptr<HttpBackend> backend);  // null: the offline one
    void send(HttpRequest request);
    // Runs the callbacks of the answers that arrived before this call; once per frame.
    void deliverPending();
    std::size_t pendingCount() const;

  private:
    struct Queue {
        std::mutex mutex;
        std::vector<std::pair<std::function<void(const HttpResponse&)>, HttpResponse>> ready;
    };
    // Shared with the backend's completions, which may outlive this client.
    std::shared_ptr<Queue> queue_;
    std::unique_ptr<HttpBackend> backend_;
};

}  // namespace engine
