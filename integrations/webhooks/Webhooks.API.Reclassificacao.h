#pragma once
// TReclassificacao: the product-reclassification webhook. Post_Reclassificacao reads the document
// (header and items of a production order "OP", an incoming note "NF", a loading list "FAT" or a
// composition order "EP") and posts it to the resource "Reclassificacao" of the API "CorvanaWebhooks"
// through the webhook client TConexao. The result is "OK" when the service took it (or when there was
// nothing to post), else the failure's text.

#include <QString>
#include <memory>

namespace data {
class Query;
}

class TReclassificacao {
  public:
    TReclassificacao();
    ~TReclassificacao();

    void Post_Reclassificacao(const QString& AId_Reclassificacao, const QString& AOperacao, QString& resultado,
                              const QString& AJsonRetorno, const QString& ATipoReclassificacao);
    QString Post_Reclassificacao(const QString& AId_Reclassificacao, const QString& AOperacao,
                                 const QString& ATipoReclassificacao, const QString& AJsonRetorno);

  private:
    std::unique_ptr<data::Query> Cabecalho(double id, const QString& tipo);
    std::unique_ptr<data::Query> Itens(double id, const QString& tipo);
};
