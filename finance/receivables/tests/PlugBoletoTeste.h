#pragma once
// The bank-slip service's stand-in for a test: started on 127.0.0.1 over TLS, with the installation
// settings pointing at it (production addresses at "/producao", homologation at "/homologacao", its
// certificate as the client's CA) and put back as they were when the test ends.

#include <QByteArray>
#include <vector>

#include "platform/services/PlugBoletoServer.h"

inline constexpr const char* kCnpjSoftwareHouse = "11222333000181";
inline constexpr const char* kTokenSoftwareHouse = "0f1e2d3c4b5a69788796a5b4c3d2e1f0";
inline constexpr const char* kCnpjCedentePadrao = "44555666000177";
inline constexpr const char* kChaveEmbaralha = "Corvana.Boletos#2024-chave:embaralhamento!Xy7Qz";

class ServicoPlugBoletoTeste {
  public:
    ServicoPlugBoletoTeste() : servidor(kCnpjSoftwareHouse, kTokenSoftwareHouse) {
        servidor.Start();
        Define("CORVANA_PLUGBOLETO_URL_PRODUCAO", servidor.UrlProducao().toUtf8());
        Define("CORVANA_PLUGBOLETO_URL_HOMOLOGACAO", servidor.UrlHomologacao().toUtf8());
        Define("CORVANA_PLUGBOLETO_DOWNLOAD_PRODUCAO", servidor.UrlProducao().toUtf8());
        Define("CORVANA_PLUGBOLETO_DOWNLOAD_HOMOLOGACAO", servidor.UrlHomologacao().toUtf8());
        Define("CORVANA_PLUGBOLETO_CNPJ_SH", kCnpjSoftwareHouse);
        Define("CORVANA_PLUGBOLETO_TOKEN_SH", kTokenSoftwareHouse);
        Define("CORVANA_PLUGBOLETO_CNPJ_CEDENTE", kCnpjCedentePadrao);
        Define("CORVANA_PLUGBOLETO_CA", servidor.CaPem().toUtf8());
        Define("CORVANA_BOLETO_CHAVE_EMBARALHA", kChaveEmbaralha);
    }
    ~ServicoPlugBoletoTeste() {
        servidor.Stop();
        for (auto it = anteriores_.rbegin(); it != anteriores_.rend(); ++it) {
            if (it->tinha)
                qputenv(it->nome, it->valor);
            else
                qunsetenv(it->nome);
        }
    }
    // Sets a variable for the test's length (an empty value takes the setting away).
    void Define(const char* nome, const QByteArray& valor) {
        anteriores_.push_back({nome, qEnvironmentVariableIsSet(nome), qgetenv(nome)});
        qputenv(nome, valor);
    }

    services::PlugBoletoServer servidor;

  private:
    struct Anterior {
        const char* nome;
        bool tinha;
        QByteArray valor;
    };
    std::vector<Anterior> anteriores_;
};
