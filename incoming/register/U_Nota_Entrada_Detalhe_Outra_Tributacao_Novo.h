#pragma once
// TF_Nota_Entrada_Detalhe_Outra_Tributacao_Novo ("Detalhes Imposto"): one other tax or withholding of an
// incoming note, edited on the detail screen's Q_Outra_Tributacao (its defaults, checks before posting and
// regeneration are the screen's). The dialog owns the field rules: the tax type allowed for the company's
// country and the note's category, the retention code the type asks for, the value proposed from base and
// rate and the box that releases the value for typing.

#include "core/C_DetailGrid2.h"

namespace ui {
class DBCheckBox;
class DBEdit;
class DBText;
class Label;
class Panel;
class SpeedButton;
}  // namespace ui
namespace data {
class Dataset;
}  // namespace data
class TF_Nota_Entrada_Detalhe_Novo;

class TF_Nota_Entrada_Detalhe_Outra_Tributacao_Novo : public TF_DetailGrid2 {
    Q_OBJECT
  public:
    TF_Nota_Entrada_Detalhe_Outra_Tributacao_Novo(ui::Component* owner, TF_Nota_Entrada_Detalhe_Novo* detalhe);
    ~TF_Nota_Entrada_Detalhe_Outra_Tributacao_Novo() override;
    QString ClassName() const override { return QStringLiteral("TF_Nota_Entrada_Detalhe_Outra_Tributacao_Novo"); }

    ui::DBEdit* DBEdit4;  // "Imposto"
    ui::SpeedButton* b_imposto;
    ui::DBText* DBText3;  // the tax type's name
    ui::Panel* PanelCodigoRetencao;
    ui::DBEdit* DBEdit5;  // "Código Retenção"
    ui::SpeedButton* b_CodigoRetencao;
    ui::DBText* DBText1;  // the retention code's description
    ui::DBEdit* DBEdit1;  // "Base Cálculo"
    ui::DBEdit* DBEdit2;  // "Alíquota"
    ui::DBEdit* DBEdit3;  // "Valor"
    ui::DBCheckBox* chkLiberadoImposto;

    // Base and rate when the dialog opened or was last left, and the values just typed.
    double baseCalculo_Old = 0, baseCalculo_New = 0;
    double aliquota_Old = 0, aliquota_New = 0;

    void FormShow(ui::Component& sender) override;
    void b_impostoClick();
    void DBEdit4Exit();
    void b_CodigoRetencaoClick();
    void DBEdit5Exit();
    void DBEdit1Exit();
    void DBEdit2Exit();
    void chkLiberadoImpostoClick();

  private:
    data::Dataset& Linha();
    bool Editando();
    bool NotaFechada();
    // The tax types the lookup and the exit offer, as SQL over TIPO_IMPOSTO T and the note's category.
    QString FiltroTipos() const;
    TF_Nota_Entrada_Detalhe_Novo* detalhe_;
};

extern TF_Nota_Entrada_Detalhe_Outra_Tributacao_Novo* F_Nota_Entrada_Detalhe_Outra_Tributacao_Novo;
