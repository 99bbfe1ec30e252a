#pragma once
// TF_Recebimento_Titulo_Banco_Detalhe ("Detalhes Recebimento Título"): one settlement line of the
// settlement screen's work rows (gross, additions, discounts, net, their accounts and a remark).
// "&Grava" leaves 1 in Tag, "&Sair" 0. In a goods return the line is posted and written with the
// return's work, without a commit of its own.

#include "core/C_DetailGrid2.h"
#include "platform/data/DataSource.h"

namespace ui {
class DBEdit;
class DBMemo;
class DBText;
class Label;
class RadioButton;
}  // namespace ui

class TF_Recebimento_Titulo_Banco_Detalhe : public TF_DetailGrid2 {
    Q_OBJECT
  public:
    explicit TF_Recebimento_Titulo_Banco_Detalhe(ui::Component* owner = nullptr);
    QString ClassName() const override { return QStringLiteral("TF_Recebimento_Titulo_Banco_Detalhe"); }

    // Set by the opener: the settlement belongs to a goods return, and the company whose
    // permissions and accounts apply.
    bool devolucao = false;
    int empresa_local = 0;
    // A recorded settlement: only its accounts may change.
    bool somente_contas = false;

    data::DataSource DS_Linha;
    ui::Label* LabelEspecie;
    ui::Label* LabelTitulo;
    ui::Label* LabelVencimento;
    ui::Label* LabelValor;
    ui::Label* LabelAberto;
    ui::DBEdit* DBEdit11;  // settlement date
    ui::RadioButton* Radio_Bruto;
    ui::RadioButton* Radio_Liquido;
    ui::DBEdit* DBEdit1;   // gross
    ui::DBEdit* DBEdit6;   // addition 1
    ui::DBEdit* DBEdit7;   // addition 2
    ui::DBEdit* DBEdit8;   // discount 1
    ui::DBEdit* DBEdit9;   // discount 2
    ui::DBEdit* DBEdit10;  // net
    ui::DBEdit* DBEdit2;   // account of addition 1
    ui::DBEdit* DBEdit3;   // account of addition 2
    ui::DBEdit* DBEdit4;   // account of discount 1
    ui::DBEdit* DBEdit5;   // account of discount 2
    ui::Label* LabelConta[4];
    ui::DBMemo* DBMemo1;

    void Grava() override;
    void B_GravaClick(ui::Component& sender) override;
    void FormShow(ui::Component& sender) override;
    void FormClose(ui::Component& sender, ui::TCloseAction& action) override;
    void Verifica_Opcao();
    void Atualiza_Valor();

  private:
    void B_SairClick();
    void DescricaoConta(int i);
};
