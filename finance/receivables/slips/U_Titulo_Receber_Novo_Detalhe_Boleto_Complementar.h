#pragma once
// TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar ("Título a Receber Detalhe - Boleto
// Complementar", or "... Boleto Substituto"): what is still due on the title detail's title becomes a
// new title with a slip of its own ("&Gravar"), undone while that slip is not printed ("&Desfazer");
// the new title's slip is printed and the new title shown.

#include "core/C_Consult_Form5.h"
#include "platform/data/DataSource.h"
#include "platform/data/Query.h"

namespace ui {
class DateEdit;
class Edit;
class Label;
class RadioGroup;
}  // namespace ui

class TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar : public TF_Consult_Form5 {
    Q_OBJECT
  public:
    explicit TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar(ui::Component* owner = nullptr);
    QString ClassName() const override {
        return QStringLiteral("TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar");
    }

    ui::SpeedButton* B_Gravar;
    ui::Label* lblCliente;
    ui::Edit* txtCliente;
    ui::Label* lblTitulo;
    ui::Edit* edtTitulo;
    ui::Label* lblContaContabil;
    ui::Edit* edtContaContabil;
    ui::Label* lblDescContaContabil;
    ui::Label* lblEspecieCobranca;
    ui::Edit* edtEspecieCobranca;
    ui::Label* lblDescEspecieCobranca;
    ui::Label* lblBanco;
    ui::Edit* edtBanco;
    ui::Label* lblDescBanco;
    ui::Label* lblContaCorrente;
    ui::Edit* edtContaCorrente;
    ui::Label* lblDescContaCorrente;
    ui::Label* lblDataVencimento;
    ui::DateEdit* edtDataVencimento;
    ui::Label* lblValor;
    ui::Edit* txtValor;
    ui::RadioGroup* cxRadioGroupValor;
    // Lookup buttons of the code fields (F3 in the field clicks them while enabled).
    ui::SpeedButton* btnContaContabil;
    ui::SpeedButton* btnEspecieCobranca;
    ui::SpeedButton* btnBanco;
    ui::SpeedButton* btnContaCorrente;

    data::Query Q_TituloReceberGerado;
    data::DataSource DS_TituloReceberGerado;
    data::Query Q_VerificaBoleto;
    data::Query Q_Obs_Banco;
    data::Query Q_ParametrosPlugBoleto;
    // Its cached updates write nothing: the slip data are only read here.
    data::UpdateSQL UPD_ParametroPlug{QStringLiteral("UPD_ParametroPlug")};
    data::Query Q_SolicitaPlugBoleto;

    double mora = 0;
    double multa = 0;
    double NewCodBanco = 0;
    double OldCodBanco = 0;
    double v_sequencial_conta_corrente = 0;
    QString v_numero_titulo;
    QString FSQLPlugBoleto;
    QString v_origem_processo = QStringLiteral("C");

    void FormShow(ui::Component& sender) override;
    void B_GravarClick(ui::Component& sender);
    void b_imprimeClick(ui::Component& sender);
    void b_detalheClick(ui::Component& sender);
    void cxRadioGroupValorClick(ui::Component& sender);
    void edtContaContabilExit(ui::Component& sender);
    void edtEspecieCobrancaExit(ui::Component& sender);
    void edtBancoEnter(ui::Component& sender);
    void edtBancoExit(ui::Component& sender);
    void edtContaCorrenteEnter(ui::Component& sender);
    void edtContaCorrenteExit(ui::Component& sender);

    void btnContaContabilClick(ui::Component& sender);
    void btnEspecieCobrancaClick(ui::Component& sender);
    void btnBancoClick(ui::Component& sender);
    void btnContaCorrenteClick(ui::Component& sender);
    // The account lookup of the chosen bank; false when left without a choice.
    bool pesquisaContaCorrente();

    // The remittance kind of a title's account.
    QString TipoParametrizacao(double titulo);
    void habilitaQueriesPlugBoleto();
    void fechaQueriesPlugBoleto();
    // The number proposed for the new title.
    QString NumeroProposto();

  private:
    double TituloOrigem() const;
    QVariant CampoTitulo(const char* nome) const;
    double EmpresaLista() const;
    void ReabreGerados();
    bool PossuiBoleto(double titulo);
    void MostraValor();
};
