#pragma once
// "Inutilização": voids a range of never-issued NF-e (kind 0) or NFS-e (any other kind) numbers of a
// series at the authority, through the document manager or, for NF-e of a company not served by it, the
// NF-e component; the accepted range is recorded with its protocol in VELDA_MAT.INUTILIZACAO_NFE. The
// list below holds the company's recorded voidings.

#include "core/C_DetailGrid5.h"
#include "platform/data/DataSource.h"
#include "platform/data/Query.h"
#include "platform/net/Http.h"

namespace ui {
class ComboBox;
class DBEdit;
class DBGrid;
class Label;
class Panel;
}  // namespace ui

// The manager's reply to a voiding is accepted only without "EXCEPTION" or "REJEICAO" and with "|102|";
// otherwise raises the reply past its second comma.
void ValidaRetornoInutilizacaoManager(const QString& retorno);
// Posts a voiding's form lines (each already encoded) to the manager with its login cookie; the reply's
// text, an HTTP error status raising.
QString PostaInutilizacaoManager(net::HttpClient& cliente, const QString& url, const QString& cookie,
                                 const QStringList& pares, int tempoLimiteMs);

class TF_Inutilizacao_eDoc : public TF_DetailGrid5 {
    Q_OBJECT
  public:
    // Read time-out of the voiding request; tests lower it.
    static constexpr int kTempoLimiteMs = 60000;

    explicit TF_Inutilizacao_eDoc(ui::Component* owner = nullptr);
    QString ClassName() const override { return QStringLiteral("TF_Inutilizacao_eDoc"); }

    // 0 NF-e, any other value NFS-e; set before the dialog is shown.
    void setarTipoInutilizacao(double tipo) { nota_servico_eletronica = tipo; }
    double tipoInutilizacao() const { return nota_servico_eletronica; }

    void FormShow(ui::Component& sender) override;
    void B_GravaClick(ui::Component& sender) override;
    virtual void Q_inutilizacaoEdocAfterInsert(data::Dataset& dataset);
    virtual void inutiliza();
    virtual void inutilizarFaixa(const QString& inicial, const QString& final_, double empresa, const QString& serie,
                                 const QString& motivo);
    virtual void validaException(const QString& retorno);
    virtual void validaRetornoInutilizacao(const QString& retorno);
    void setarProtocolo(const QString& numero_protocolo) { vProtocolo = numero_protocolo; }
    void setarRetorno(const QString& retorno_edoc) { vRetorno = retorno_edoc; }
    virtual void gravarXmlInutilizacao(double id_inutilizacao, const QString& xml);

    ui::Panel* Panel1;
    ui::DBEdit *DBEdit1, *DBEdit2, *DBEdit3, *DBEdit4;
    ui::ComboBox* cmbOperacao;
    ui::DBGrid* DBGrid1;

    data::Query Q_Inutilizacoes, Q_inutilizacaoEdoc;
    data::UpdateSQL U_inutilizacaoEdoc;
    data::DataSource DS_Inutilizacoes, DS_inutilizacaoEdoc;

    QString ServerURL;
    int TempoLimiteMs = kTempoLimiteMs;
    net::HttpClient IdHTTP1;
    // The last accepted voiding's protocol and message.
    QString vProtocolo, vRetorno;

  private:
    // The new row written with its protocol and committed; both lists read again.
    void gravaInutilizacao(const QString& protocolo);
    void reabre();
    double nota_servico_eletronica = 0;
};
