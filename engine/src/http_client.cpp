#include "engine/http_client.h"

#include "engine/runtime.h"

namespace engine {

void OfflineHttpBackend::start(const HttpRequest& request, Done done) {
    HttpResponse response;
    response.error = "network unavailable";
    done(std::move(response));
}

HttpClient& HttpClient::instance() {
    return Runtime::get("HttpClient").http();
}

HttpClient::HttpClient()
    : queue_(std::make_shared<Queue>()), backend_(std::make_unique<OfflineHttpBackend>()) {}

// The backend goes first: it may still be finishing requests into the queue.
HttpClient::~HttpClient() {
    backend_.reset();
}

void HttpClient::setBackend(std::unique_ptr<HttpBackend> backend) {
    backend_ = backend ? std::move(backend) : std::make_unique<OfflineHttpBackend>();
}

void HttpClient::send(HttpRequest request) {
    std::weak_ptr<Queue> weak = queue_;
    auto callback = std::make_shared<std::function<void(const HttpResponse&)>>(std::move(request.callback));
    std::string url = request.url, tag = request.tag;
    backend_->start(request, [weak, callback, url, tag](HttpResponse response) {
        auto queue = weak.lock();
        if (!queue) return;  // the client is gone; nobody is waiting
        response.url = url;
        response.tag = tag;
        std::lock_guard<std::mutex> lock(queue->mutex);
        queue->ready.emplace_back(std::move(*callback), std::move(response));
    });
}

void HttpClient::deliverPending() {
    std::vector<std::pair<std::function<void(const HttpResponse&)>, HttpResponse>> batch;
    {
        std::lock_guard<std::mutex> lock(queue_->mutex);
        batch.swap(queue_->ready);
    }
    // Only the local batch is used from here on: a callback may send more or
    // even destroy this client.
    for (auto& [callback, response] : batch)
        if (callback) callback(response);
}

std::size_t HttpClient::pendingCount() const {
    std::lock_guard<std::mutex> lock(queue_->mutex);
    return queue_->ready.size();
}

}  // namespace engine
