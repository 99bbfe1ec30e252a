#pragma once
// TF_Recebimento_Titulo_Cheque ("Detalhes Recebimento"): the settlement by post-dated cheques. The
// cheques are entered in the cheque detail (typed or read by the cheque reader) and committed as they
// are saved; "&OK", when the cheques add up to the lines' nets, writes one RECEBIMENTO_TITULO_CHEQUE
// per line and links each to every cheque. "&Cancela" deletes the cheques again. A goods return, which
// opens no transaction around the settlement, is served the same way.

#include "core/C_Filter.h"
#include "platform/data/DataSource.h"
#include "platform/data/Query.h"

class TF_Recebimento_Titulo;
class TF_Recebimento_Titulo_Banco_Detalhe;
class TF_Recebimento_Titulo_Cheque_Detalhe;

namespace ui {
class DBGrid;
class Edit;
class GroupBox;
class Label;
class SpeedButton;
}  // namespace ui

class TF_Recebimento_Titulo_Cheque : public TFilter {
    Q_OBJECT
  public:
    explicit TF_Recebimento_Titulo_Cheque(TF_Recebimento_Titulo* owner);
    ~TF_Recebimento_Titulo_Cheque() override;
    QString ClassName() const override { return QStringLiteral("TF_Recebimento_Titulo_Cheque"); }

    QString operacao_cheque;  // "N": a new cheque settlement
    QString operacao;         // "N" while a cheque is added, "A" while one is changed

    ui::Edit* Edit1;  // current account number
    ui::SpeedButton* b_conta;
    ui::Label* Label_NomeConta;
    ui::Label* Label_Banco;
    ui::Label* Label_NomeBanco;
    ui::Label* Label_Agencia;
    ui::Label* Label_NomeAgencia;
    ui::GroupBox* GroupBox1;
    ui::DBGrid* DBGrid1;  // the settlement lines
    ui::SpeedButton* b_modifica;
    ui::SpeedButton* b_exclui;
    ui::Label* Label_Total;
    ui::GroupBox* GroupBox2;
    ui::DBGrid* DBGrid2;  // the cheques
    ui::SpeedButton* b_adiciona;
    ui::SpeedButton* b_modifica_cheque;
    ui::SpeedButton* b_exclui_cheque;
    ui::Label* lbTotalCheque;
    data::DataSource DS_Linhas;
    data::DataSource DS_Cheques;
    TF_Recebimento_Titulo_Banco_Detalhe* F_Detalhe;
    TF_Recebimento_Titulo_Cheque_Detalhe* F_Cheque;

    TF_Recebimento_Titulo& Tela() const { return *tela; }
    // The sum of the lines' nets (Q_Total).
    double Q_Total() const;
    // False (after its message, unless silent) when the typed account may not take the cheques.
    bool VerificaConta(bool mensagem = true);
    void PesquisaConta();
    void Valor_Total_Cheque();
    void b_adicionaClick();
    void b_modifica_chequeClick();
    void b_exclui_chequeClick();
    void b_modificaClick();
    void b_excluiClick();
    void B_OKClick(ui::Component& sender) override;
    void B_CancelaClick(ui::Component& sender) override;
    // More than one line and a cheque already: one cheque pays them all.
    bool UmChequeVariosTitulos() const;
    void RegraAdiciona();
    // A save or deletion of the dialog: committed stand-alone, kept in a goods return's work.
    void Confirma(data::Query& q);

  private:
    void FormShow();
    void IniciaTransacao();
    QString SqlContas() const;
    TF_Recebimento_Titulo* tela;
    bool gravado = false;
};
