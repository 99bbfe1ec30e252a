#pragma once
// "Inutilização CTe": voids a range of never-issued CT-e numbers of a series of a CT-e issuer (a carrier
// entity) at the authority through the document manager, and records the accepted voiding with its
// protocol in VELDA_FIS.CTE_INUTILIZACAO. The history below is the issuer's.

#include <functional>

#include "core/C_DetailGrid5.h"
#include "edoc/factory/U_RetornoManager.h"
#include "platform/data/DataSource.h"
#include "platform/data/Query.h"
#include "platform/net/Http.h"

namespace ui {
class Label;
class Panel;
class DBEdit;
class DBLookupComboBox;
class NumEdit;
class SpeedButton;
class DBGrid;
}  // namespace ui

// Set by the component back end; the voiding of this dialog does not call it.
using TEventoInutilizacao =
    std::function<void(ui::Component& Sender, const QString& pAno, const QString& pCnpj, const QString& pModeloDoc,
                       const QString& pSerie, const QString& pFaixa_inicial, const QString& pFaixa_final,
                       const QString& pMotivo, TRetornoManager& retorno)>;

class TF_Inutilizacao_CTe : public TF_DetailGrid5 {
    Q_OBJECT
  public:
    // Read time-out of the voiding request; tests lower it.
    static constexpr int kTempoLimiteMs = 60000;

    explicit TF_Inutilizacao_CTe(ui::Component* owner = nullptr);
    QString ClassName() const override { return QStringLiteral("TF_Inutilizacao_CTe"); }

    void fncSetEmitente(double pEmitente) { vEmitente = pEmitente; }
    void FormShow(ui::Component& sender) override;
    void B_GravaClick(ui::Component& sender) override;
    virtual void inutiliza();
    virtual void inutilizaFaixaManager(const QString& inicial, const QString& final_, double empresa,
                                       const QString& serie, const QString& motivo);
    virtual void validaException(const QString& retorno);
    virtual void validaRetornoInutilizacao(const QString& retorno);
    void setarProtocolo(const QString& numero_protocolo) { vProtocolo = numero_protocolo; }
    void setarRetorno(const QString& retorno_edoc) { vRetorno = retorno_edoc; }
    virtual void Q_inutilizacaoCTeAfterInsert(data::Dataset& dataset);
    virtual void Q_inutilizacaoCTeBeforePost(data::Dataset& dataset);
    virtual void DBLookupComboBox1CloseUp(ui::Component& sender);
    virtual void sbEmitenteClick(ui::Component& sender);
    virtual void edtEmitenteExit(ui::Component& sender);
    virtual void edtEmitenteKeyDown(ui::Control& sender, int& key, ui::TShiftState shift);
    virtual void setarEmitenteDefault();
    virtual void atualizaGrid();

    ui::Panel* Panel1;
    ui::DBLookupComboBox* DBLookupComboBox1;
    ui::NumEdit* edtEmitente;
    ui::SpeedButton* sbEmitente;
    ui::Label* lblEmitente;
    ui::DBEdit *DBEdit1, *DBEdit2, *DBEdit3, *DBEdit4;
    ui::DBGrid* DBGrid1;

    data::Query Q_Empresa, Q_inutilizacaoCTe, Q_Inutilizacoes, Q_BuscaEntidade;
    data::UpdateSQL U_inutilizacaoCTe;
    data::DataSource DS_Empresa, DS_inutilizacaoCTe, DS_Inutilizacoes;

    QString ServerURL;
    double vEmitente = 0;
    TEventoInutilizacao vInutilizarCTe;
    int TempoLimiteMs = kTempoLimiteMs;
    net::HttpClient IdHTTP1;

    // The company's own carrier (0 when it has none), and the last accepted voiding's protocol and message.
    double vEmitenteDefault = 0;
    QString vProtocolo, vRetorno;
};
