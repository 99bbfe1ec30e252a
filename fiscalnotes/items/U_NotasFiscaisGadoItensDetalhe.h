#pragma once
// TF_NotasFiscaisGadoItensDetalhe ("Detalhes Item"): one cattle item of a livestock purchase's return, the
// current row of the note detail's Q_Item_Gado. Description, unit, quantity and unit value (these two under
// the user's right), the ICMS and IPI situations and the nature; no tax is computed here. The note detail
// stores the item and copies it to the stand-alone item of the same description.

#include "core/C_DetailGrid5.h"
#include "platform/data/DataSource.h"
#include "platform/data/Query.h"

namespace ui {
class DBEdit;
class DBText;
class Label;
class Panel;
class SpeedButton;
}  // namespace ui

class TF_NotasFiscaisGadoItensDetalhe : public TF_DetailGrid5 {
    Q_OBJECT
  public:
    explicit TF_NotasFiscaisGadoItensDetalhe(ui::Component* owner);
    ~TF_NotasFiscaisGadoItensDetalhe() override;
    QString ClassName() const override { return QStringLiteral("TF_NotasFiscaisGadoItensDetalhe"); }

    data::DataSource DS_Item;
    data::Query Q_UF;

    ui::Panel* Panel1;
    ui::DBText* DBText1;   // NOTA_ENTRADA
    ui::DBEdit* DBEdit8;   // DESCRICAO
    ui::DBEdit* DBEdit11;  // CODIGO_UNIDADE_MEDIDA
    ui::SpeedButton* b_unidade;
    ui::DBText* DBText2;   // unit's description
    ui::DBEdit* DBEdit5;   // QUANTIDADE
    ui::DBEdit* DBEdit3;   // VALOR_UNITARIO
    ui::DBText* DBText3;   // VALOR_TOTAL
    ui::DBEdit* DBEdit25;  // ICMS situation
    ui::SpeedButton* b_situacao_ICMS;
    ui::DBText* DBText4;
    ui::DBEdit* DBEdit1;   // SITUACAO_TRIBUTARIA_IPI
    ui::SpeedButton* b_situacao_IPI;
    ui::DBText* DBText5;
    ui::DBEdit* DBEdit2;   // CODIGO_NATUREZA_OPERACAO
    ui::SpeedButton* SpeedButton1;
    ui::DBText* DBText6;

    void FormShow(ui::Component& sender) override;

    void DBEdit11Exit();
    void DBEdit25Exit();
    void DBEdit1Exit();
    void DBEdit2Exit();
    void CalculaTotal();
    void b_unidadeClick();
    void b_situacao_ICMSClick();
    void b_situacao_IPIClick();
    void SpeedButton1Click();

  private:
    data::Dataset& Item() const;
    data::Field* F(const char* nome) const;
    bool Editando() const;
    void Atribui(const char* campo, const QVariant& valor);
    QString UfDaNota(const QVariant& sequencialNotaSaida);
};

extern TF_NotasFiscaisGadoItensDetalhe* F_NotasFiscaisGadoItensDetalhe;
