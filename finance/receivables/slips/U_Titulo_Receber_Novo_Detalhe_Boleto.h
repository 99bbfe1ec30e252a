#pragma once
// TF_Titulo_Receber_Novo_Detalhe_Boleto ("Impressão Boleto"): the bank slip of one receivable title,
// previewed, printed or e-mailed after a base date, a justification and the value it carries. The
// title's remittance kind chooses the route: the slip form generates and stores it ("SM" and the
// others), or the slip service registers it and gives its PDF ("PM", "PA", and "PB" to preview).
// Driven by the titles list, its failures become inconsistencies of the title instead of messages.

#include "core/C_Print_Form5.h"
#include "platform/data/Query.h"

namespace ui {
class DateEdit;
class Label;
class Memo;
class RadioGroup;
}  // namespace ui
class TF_eDocImpressaoBoleto;

class TF_Titulo_Receber_Novo_Detalhe_Boleto : public TF_Print_Form5 {
    Q_OBJECT
  public:
    explicit TF_Titulo_Receber_Novo_Detalhe_Boleto(ui::Component* owner = nullptr);
    QString ClassName() const override { return QStringLiteral("TF_Titulo_Receber_Novo_Detalhe_Boleto"); }

    ui::Label* lblDataBase;
    ui::DateEdit* edtDataBase;
    ui::Label* lblJustificativa;
    ui::Memo* mmJustificativa;
    ui::RadioGroup* rdgValorDocumento;

    data::Query qryParametrosFinanceiro;
    data::Query Q_Obs_Banco;
    data::Query Q_ParametrosPlugBoleto;
    data::Query Q_SolicitaPlugBoleto;

    bool NovoBoletoGerado = false;
    double SequencialTitulo = 0;
    QString FSQLPlugBoleto;
    bool Imprimir = false;
    bool ImpressaoBoletoPelaTelaTituloReceber = false;
    // The slip form the slip routines use, owned by the dialog.
    TF_eDocImpressaoBoleto* FBoleto = nullptr;

    void setSequencialTitulo(double vSequencialTitulo);
    bool getNovoBoletoGerado() const { return NovoBoletoGerado; }
    void habilitaOpcaoValorDocumento(bool habilitar);
    void HabilitaDesabilitaComponentes(bool habilitar);

    void FormShow(ui::Component& sender) override;
    void B_VisualizaClick(ui::Component& sender) override;
    void B_ImprimeClick(ui::Component& sender) override;
    void B_EnviaClick(ui::Component& sender);
    void rdgValorDocumentoClick(ui::Component& sender);

    // "PB" (the species' agreement at the service), else the remittance kind of the title's account.
    QString TipoRemessaTitulo();

  private:
    void Executa(bool imprimir);
    void ExecutaServico(bool imprimir);
    void DataBaseEditavel(bool editavel);
    QDate Hoje();
    void ReabreSlips();
};

// The slip query of one title (:TITULO_RECEBER, :OPCAO_VALOR, :DATA_BASE); the complementary slip's
// variant keeps the bank code as stored and takes only collection species.
QString SqlParametrosPlugBoleto(bool complementar);
// The print query of one title (:TITULO_RECEBER) with its payee and environment.
QString SqlSolicitaPlugBoleto();
