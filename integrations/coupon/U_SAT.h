#pragma once
// The SAT client as the e-Doc manager uses it: a coupon issued as a CF-e goes to the point of sale's SAT
// unit, which answers through its own document-manager service ("06000" issued, "07000" cancelled), and
// prints it there (FORMA_IMPRESSAO "E") or as a PDF on this workstation's printer.
//
//   TSAT sat(tcDBE, id_cupom, conexaoPDV);
//   sat.enviarCFESat(existeCST900, nfce, retorno, memo, Q_ParametrosNFCe);
//   sat.ConsultarCFeSAT(retorno);        // TRegistroNaoEncontrado when the SAT does not know the coupon
//   sat.CancelarCFESAT(chave, "Cancelamento da CFe.", retorno);

#include <QString>

#include "edoc/factory/U_RetornoManager.h"
#include "edoc/manager/coupon/U_Cupom.h"
#include "platform/net/Http.h"
#include "platform/rtl/Exceptions.h"

namespace data {
class Database;
class Dataset;
}  // namespace data
namespace ui {
class RichEdit;
}

// The SAT does not know the coupon consulted.
class TRegistroNaoEncontrado : public rtl::Exception {
  public:
    using rtl::Exception::Exception;
};

class TF_SAT {
  public:
    // Accented letters as plain ones ("º" and "ª" as ".").
    static QString ReplaceCaracteres(const QString& texto);
    // The TX2 lines "NAME=value" of the dataset's current row, up to a column named FIM; null columns
    // write nothing.
    static void GerarTags(QStringList& arquivo, data::Dataset& Q_Tags);
};

class TSAT {
  public:
    // Read time-out of the SAT's requests; tests lower TempoLimiteMs.
    static constexpr int kTempoLimiteMs = 60000;

    // The SAT settings of the coupon's point of sale and the coupon's customer, read on that connection.
    TSAT(TTipoConexao conexao, double id_cupom, data::Database& banco);
    // The point of sale's SAT settings alone (no coupon): only its address is required.
    TSAT(double sequencialPDV, data::Database& banco);

    void enviarCFESat(bool existeCST900, TNFCe& nfce, TRetornoManager& retorno, ui::RichEdit* memo,
                      data::Dataset& parametros);
    void ConsultarCFeSAT(TRetornoManager& retorno);
    void CancelarCFESAT(const QString& chave, const QString& justificativa, TRetornoManager& retorno);
    // Prints the coupon (on the manager's printer for FORMA_IMPRESSAO "E", else its PDF here) and returns
    // the manager's reply.
    QString ImprimirCFE(const QString& chaveAcesso);
    // The coupon's TX2 into nfce.NFCe.
    void GerarTX2Sat(bool existeCST900, TNFCe& nfce, data::Dataset& parametros, ui::RichEdit* memo);

    int TempoLimiteMs = kTempoLimiteMs;
    TTipoConexao Conexao;
    double IdCupom;
    QString Endereco, Porta, Delimitador, Serie, Impressora, FormaImpressao, CnpjSoftwareHouse, Versao, Modelo,
        Assinatura;
    double SequencialPDV = 0;
    QString NumeroCupom, IdCupomTexto;
    // What the last reply gave.
    QString Protocolo, Chave, Stat, Descricao, NumeroCupomConsulta, DataEmissao, HoraEmissao;

  private:
    QString Url(const QString& caminho) const;
    QString Requisita(net::HttpRequest r);
    // The whole reply (a downloaded file); the second argument only picks this form.
    net::HttpResponse Requisita(net::HttpRequest r, bool inteira);
    // The reply's fields; raises for an EXCEPTION reply, an empty one (prefixoVazio) and one without the
    // delimiter.
    QStringList Campos(const QString& resposta, const QString& prefixoVazio) const;
    // The reply from the delimiter that ends that many fields on.
    QString Resto(const QString& resposta, int campos) const;
    data::Database& banco_;
    net::HttpClient http_;
};
