#pragma once
// The stand-in server the client tests talk to, started with its handler.

#include "platform/services/LocalServer.h"

struct Peer : services::LocalServer {
    explicit Peer(Handler handler) { Start(std::move(handler)); }
};

using services::HttpExchange;
