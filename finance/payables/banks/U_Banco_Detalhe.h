#pragma once
// TF_Banco_Detalhe ("Detalhes do Banco"): one bank of the register with its electronic-payment settings,
// the cheque print positions, its barcode layouts, its statement texts and its financial products. A
// bank with bank-slip homologation rows keeps its number, name and correspondent flag.

#include "core/C_DetailGrid2.h"
#include "platform/data/DataSource.h"
#include "platform/data/Query.h"

namespace ui {
class Button;
class DBCheckBox;
class DBComboBox;
class DBEdit;
class DBGrid;
class Label;
class MenuItem;
class PopupMenu;
class PageControl;
class SpeedButton;
class TabSheet;
}  // namespace ui
class TF_TipoCodBar;
class TF_Banco_Detalhe_Extrato_Bancario;

class TF_Banco_Detalhe : public TF_DetailGrid2 {
    Q_OBJECT
  public:
    TF_Banco_Detalhe(ui::Component* owner, data::DataSource* bancos);
    ~TF_Banco_Detalhe() override;
    QString ClassName() const override { return QStringLiteral("TF_Banco_Detalhe"); }

    // The bank's barcode layouts (parameter CODIGO_BANCO), statement texts and financial products.
    data::Query Q_TipoCodBar;
    data::UpdateSQL Upd_TipoCodBar;
    data::DataSource DS_TipoCodBar;
    data::Query Q_HistConcBanco;
    data::UpdateSQL Upd_HistConcBanco;
    data::DataSource DS_HistConcBanco;
    data::Query Q_ProdutoFinanceiro;
    data::UpdateSQL Upd_ProdutoFinanceiro;
    data::DataSource DS_ProdutoFinanceiro;

    ui::DBEdit* DBEdit1;  // CODIGO_BANCO
    ui::DBEdit* DBEdit2;  // NOME
    ui::DBEdit* DBEdit3;  // HOME_PAGE
    ui::DBCheckBox* DBCheckBox1;  // BANCO_CORRESPONDENTE
    ui::PageControl* PageControl1;
    ui::TabSheet* tsPagamentoEletronico;
    ui::TabSheet* tsCheque;
    ui::TabSheet* tsTipoCodBar;
    ui::TabSheet* tsExtrato;
    ui::TabSheet* tsProdutos;
    ui::DBEdit* edtRemessa;
    ui::DBEdit* edtRetorno;
    ui::DBComboBox* cbLeiaute;
    ui::DBEdit* edtCodigoISPB;
    ui::DBEdit* edtVersao;
    ui::DBEdit* edtDensidade;
    ui::DBEdit* edtNumeroInicial;
    ui::SpeedButton* b_valor;
    ui::SpeedButton* b_extenso1;
    ui::SpeedButton* b_extenso2;
    ui::SpeedButton* b_nominal;
    ui::SpeedButton* b_cidade;
    ui::SpeedButton* b_ano;
    ui::SpeedButton* btVencimento;
    ui::DBGrid* DBGrid1;  // layouts
    ui::Button* bt_AdicionaTpCodBar;
    ui::Button* bt_ModificaTpCodBar;
    ui::Button* bt_ExcluirTpCodBar;
    ui::Button* b_copiaTpCodBar;
    ui::Label* lblPadrao;
    // The layouts' and statement texts' pop-up menus: each item clicks its button when that is enabled.
    ui::PopupMenu* PopupTipoCodBar;
    ui::MenuItem* Adiciona2;
    ui::MenuItem* Modifica2;
    ui::MenuItem* Exclui2;
    ui::MenuItem* Cpia1;
    ui::PopupMenu* PopupExtrato;
    ui::MenuItem* MenuItem1;
    ui::MenuItem* MenuItem2;
    ui::MenuItem* MenuItem3;
    ui::DBGrid* DBGrid3;  // statement texts
    ui::Button* b_adiciona;
    ui::Button* b_modifica;
    ui::Button* b_exclui;
    ui::DBGrid* DBGrid2;  // financial products
    ui::Button* SpeedButton2;
    ui::Button* SpeedButton4;
    TF_TipoCodBar* F_TipoCodBar = nullptr;
    TF_Banco_Detalhe_Extrato_Bancario* F_Banco_Detalhe_Extrato_Bancario = nullptr;

    bool PossuiHomologacaoBoleto(const QVariant& banco);
    void HabilitaDadosBanco(bool editavel);
    // Whether another layout of the bank than this one is its default.
    bool ExistePadraoCodBar(const QVariant& banco, const QVariant& layout);
    void FormShow(ui::Component& sender) override;
    void DBEdit1Exit();
    void edtCodigoISPBChange();
    void bt_AdicionaTpCodBarClick();
    void bt_ModificaTpCodBarClick();
    void bt_ExcluirTpCodBarClick();
    void b_copiaTpCodBarClick();
    void b_adicionaClick();
    void b_modificaClick();
    void b_excluiClick();
    void SpeedButton2Click();
    void SpeedButton4Click();
    void AbreTiposCodBar();
    void AbreFilhos();

  private:
    data::DataSource* bancos_;
    // The bank is stored before a child of it is written, then put back into edit.
    void GravaBancoAntes();
    void MostraCheque(int qual);
};

extern TF_Banco_Detalhe* F_Banco_Detalhe;
