#include "platform/services/LocalServer.h"

#include "platform/rtl/Exceptions.h"

#include <httplib.h>
#include <thread>

namespace services {

struct LocalServer::Impl {
    httplib::Server server;
    std::thread thread;
};

std::string HttpExchange::Header(const std::string& name) const {
    for (const auto& [key, value] : headers) {
        if (key.size() == name.size() &&
            std::equal(key.begin(), key.end(), name.begin(), [](char a, char b) { return std::tolower(a) == std::tolower(b); })) {
            return value;
        }
    }
    return {};
}

LocalServer::LocalServer() = default;

LocalServer::~LocalServer() {
    Stop();
}

void LocalServer::Start(Handler handler) {
    if (impl_) return;
    impl_ = std::make_unique<Impl>();
    auto route = [handler](const httplib::Request& req, httplib::Response& res) {
        HttpExchange exchange;
        exchange.method = req.method;
        exchange.path = req.path;
        exchange.headers.insert(req.headers.begin(), req.headers.end());
        exchange.body = req.body;
        handler(exchange);
        res.status = exchange.status;
        res.set_content(exchange.answer, exchange.contentType.c_str());
    };
    impl_->server.Get(".*", route);
    impl_->server.Post(".*", route);
    impl_->server.Put(".*", route);
    impl_->server.Delete(".*", route);
    impl_->server.Patch(".*", route);
    port_ = impl_->server.bind_to_any_port("127.0.0.1");
    if (port_ <= 0) {
        impl_.reset();
        throw rtl::Exception(QStringLiteral("Não foi possível abrir o servidor local em 127.0.0.1"));
    }
    impl_->thread = std::thread([impl = impl_.get()] { impl->server.listen_after_bind(); });
}

void LocalServer::Stop() {
    if (!impl_) return;
    // stop() only takes effect once the accept loop is running.
    while (!impl_->server.is_running()) std::this_thread::yield();
    impl_->server.stop();
    impl_->thread.join();
    impl_.reset();
    port_ = 0;
}

bool LocalServer::Running() const {
    return impl_ != nullptr;
}

QString LocalServer::BaseUrl() const {
    return QStringLiteral("http://127.0.0.1:%1").arg(port_);
}

}  // namespace services
