#pragma once
// The note current on the stand-alone note screen, for libraries that print for it without linking that
// screen (the certificate screen is linked into ModNotasFiscais too). The stand-alone note screen
// installs the reader; without it, or with the screen closed, there is no current note.

#include <QString>
#include <functional>
#include <optional>

struct NotaAvulsaCorrente {
    double sequencial = 0;  // SEQUENCIAL_NOTA_SAIDA of Q_Nota_Saida
    double numero = 0;      // NOTA_SAIDA of Q_Nota_Saida
    double empresa = 0;     // key value of combo_empresas
    QString nomeEmpresa;    // NOME_EMPRESA of Q_Empresa
    QString cidade;         // CIDADE of Q_Empresa (city " - " state)
};

std::function<std::optional<NotaAvulsaCorrente>()>& LeitorNotaAvulsaCorrente();
std::optional<NotaAvulsaCorrente> NotaAvulsaAtual();
