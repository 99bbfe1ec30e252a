#pragma once
// Base of the local stand-ins of outside services: an HTTP server on 127.0.0.1 only, on a port the
// system picks, answering on its own thread until stopped or destroyed.

#include <QByteArray>
#include <QString>
#include <functional>
#include <map>
#include <memory>
#include <string>

namespace services {

struct HttpExchange {
    // Request
    std::string method;
    std::string path;
    std::multimap<std::string, std::string> headers;  // names as sent
    std::string body;
    std::string Header(const std::string& name) const;
    // Answer, filled by the handler
    int status = 200;
    std::string contentType = "text/plain";
    std::string answer;
};

class LocalServer {
public:
    using Handler = std::function<void(HttpExchange&)>;

    LocalServer();
    virtual ~LocalServer();
    LocalServer(const LocalServer&) = delete;
    LocalServer& operator=(const LocalServer&) = delete;

    // Binds 127.0.0.1 on a free port and starts answering; every request goes to the handler.
    void Start(Handler handler);
    void Stop();
    bool Running() const;
    int Port() const { return port_; }
    QString BaseUrl() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
    int port_ = 0;
};

}  // namespace services
