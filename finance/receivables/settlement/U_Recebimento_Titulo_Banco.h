#pragma once
// TF_Recebimento_Titulo_Banco ("Recebimento Título"): the settlement by bank. For the titles the
// settlement screen put in its work rows it records one credit in a current account
// (VELDA_FIN.MOVIMENTO_BANCARIO, the sum of the nets) and one VELDA_FIN.RECEBIMENTO_TITULO row per
// title. Opened by TF_Recebimento_Titulo, which fills the date, total, document, history and index
// and opens Q_Movimento first. "Exclui" and "&OK" commit; a failure, "&Cancela" or closing roll back
// what is open, in a goods return as well (it opens no transaction around the settlement).

#include "core/C_Filter.h"
#include "platform/data/DataSource.h"

class TF_Recebimento_Titulo;
class TF_Recebimento_Titulo_Banco_Detalhe;

namespace ui {
class DBGrid;
class DateEdit;
class Edit;
class GroupBox;
class Label;
class SpeedButton;
}  // namespace ui

class TF_Recebimento_Titulo_Banco : public TFilter {
    Q_OBJECT
  public:
    explicit TF_Recebimento_Titulo_Banco(TF_Recebimento_Titulo* owner);
    ~TF_Recebimento_Titulo_Banco() override;
    QString ClassName() const override { return QStringLiteral("TF_Recebimento_Titulo_Banco"); }

    QString operacao;  // "N": a new settlement
    double seq_conta = 0;
    double seq_movimento_bancario = 0;

    ui::Edit* Edit1;  // current account number
    ui::SpeedButton* b_conta;
    ui::Label* Label_NomeConta;
    ui::Label* Label_Banco;
    ui::Label* Label_Agencia;
    ui::Label* Label_NomeBanco;
    ui::Label* Label_NomeAgencia;
    ui::Edit* Edit5;  // bank history
    ui::SpeedButton* b_historico;
    ui::Label* Label_Historico;
    ui::Edit* Edit6;  // movement species
    ui::SpeedButton* b_especie;
    ui::Edit* Edit7;  // document
    ui::DateEdit* DateEdit1;
    ui::GroupBox* GroupBox1;
    ui::DBGrid* DBGrid1;
    ui::SpeedButton* b_modifica;
    ui::SpeedButton* b_exclui;
    ui::Label* Label9;   // total of the nets
    ui::Label* Label14;  // the company's currency index
    data::DataSource DS_Linhas;
    TF_Recebimento_Titulo_Banco_Detalhe* F_Detalhe;

    // False (after its message) when the typed account may not take the credit.
    bool VerificaConta(bool mensagem = true);
    // The history's description and species; silent while the dialog opens.
    void VerificaHistorico(bool mensagem);
    bool VerificaDocumento();
    void PesquisaConta();
    void PesquisaHistorico();
    void PesquisaEspecie();
    void B_OKClick(ui::Component& sender) override;
    void B_CancelaClick(ui::Component& sender) override;
    void b_modificaClick();
    void b_excluiClick();
    void AtualizaTotal();

  private:
    void FormShow();
    void Desfaz();
    // The accounts the settlement type may credit, with the company condition when it applies.
    QString SqlContas() const;
    TF_Recebimento_Titulo* tela;
    bool gravado = false;
    bool abrindo = false;
};
