#pragma once
// The HTTP client the import dialog and the incoming-invoice register reach the document-manager service
// with: the three custom headers the service wants ("encode", "cnpj", "grupo", in that order) and Basic
// authentication sent with every request. The password goes only into the request's Authorization
// header, which the integration log masks.

#include <QString>

#include "platform/net/Http.h"

class TIdHTTPManager {
  public:
    net::HttpHeaders CustomHeaders;
    QString Username;
    QString Password;
    bool BasicAuthentication = false;
    // Waits of a request; tests lower the read time-out.
    int ConnectTimeout = 15000;
    int ReadTimeout = 60000;
    net::HttpClient Cliente;

    // Clears headers and credentials (the waits stay as set).
    void Reset();
    // Configured from VELDA_NFE.PARAMETROS of a company as the service wants it.
    void Configura(const QString& cnpj, const QString& grupo, const QString& usuario, const QString& senha);
    // A GET; a transport failure raises net::ENetError, an HTTP status is returned.
    net::HttpResponse Get(const QString& url) const;
};

// "http://" + host + ":" + port unless the trimmed host starts with "http" (the installation's own scheme).
QString MontaServerURL(const QString& host, const QString& porta);
