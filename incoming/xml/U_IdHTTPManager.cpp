#include "incoming/xml/U_IdHTTPManager.h"

void TIdHTTPManager::Reset() {
    CustomHeaders.clear();
    Username.clear();
    Password.clear();
    BasicAuthentication = false;
}

void TIdHTTPManager::Configura(const QString& cnpj, const QString& grupo, const QString& usuario,
                               const QString& senha) {
    Reset();
    CustomHeaders.append({QByteArrayLiteral("encode"), QByteArrayLiteral("true")});
    CustomHeaders.append({QByteArrayLiteral("cnpj"), cnpj.toUtf8()});
    CustomHeaders.append({QByteArrayLiteral("grupo"), grupo.toUtf8()});
    BasicAuthentication = true;
    Username = usuario;
    Password = senha;
}

net::HttpResponse TIdHTTPManager::Get(const QString& url) const {
    net::HttpRequest r;
    r.method = "GET";
    r.url = url;
    r.headers = CustomHeaders;
    if (BasicAuthentication) {
        r.headers.append({QByteArrayLiteral("Authorization"),
                          QByteArrayLiteral("Basic ") + (Username + QLatin1Char(':') + Password).toUtf8().toBase64()});
    }
    r.connectTimeoutMs = ConnectTimeout;
    r.timeoutMs = ReadTimeout;
    return Cliente.Execute(r);
}

QString MontaServerURL(const QString& host, const QString& porta) {
    if (host.trimmed().left(4) != QLatin1String("http")) return QStringLiteral("http://") + host + QLatin1Char(':') + porta;
    return host + QLatin1Char(':') + porta;
}
