#pragma once
// The jobs of bench_jobs, each one size at a time on a fresh session, and the session they share.

#include <QString>
#include <QVariant>
#include <map>
#include <memory>

#include "bench/jobs/Medicao.h"

namespace hostdb {
class Connection;
}

namespace bench {

// The demo installation in memory, adopted by the library's data module as the host hands it over;
// released with the data module.
class Sessao {
  public:
    explicit Sessao(bool demo = true);
    ~Sessao();
    Sessao(const Sessao&) = delete;
    Sessao& operator=(const Sessao&) = delete;
    // Runs a statement (Oracle SQL) on the session.
    void Sql(const QString& sql);
    QVariant Valor(const QString& sql);
    // Copies the rows of a table (its SQLite name, "VELDA_MAT.NOTA_SAIDA") that `onde` selects, once for
    // each i of 1..vezes, the columns named in `troca` given by their expression of i and of the row.
    void Clona(const QString& tabela, const QString& onde, const std::map<QString, QString>& troca,
               int vezes);
    std::shared_ptr<hostdb::Connection> conexao;
};

Medida ImportacaoXml(int itens);
Medida FaturamentoRomaneio(int pedidos);
Medida ImpressaoNotas(int notas);
Medida BoletosPdf(int titulos);
Medida RegistroEntrada(int notas);
Medida RegistroNotasFiscais(int notas);
Medida NFeAssinada(int itens);

}  // namespace bench
