#pragma once
// TF_Nota_Avulsa_Detalhe_Tributacao ("Tributação Nota Avulsa"): one output tax line of a typed note,
// edited on the note detail's Q_Tributacao (its defaults, checks before posting and save are the
// detail's); the dialog owns the field rules: nature and tax-type lookups, the tax value from base and
// rate, and which values each taxation type takes.

#include "core/C_DetailGrid2.h"

namespace ui {
class DBEdit;
class DBRadioGroup;
class DBText;
class Label;
class SpeedButton;
}  // namespace ui
namespace data {
class Dataset;
}  // namespace data
class TF_Nota_Avulsa_Detalhe;

class TF_Nota_Avulsa_Detalhe_Tributacao : public TF_DetailGrid2 {
    Q_OBJECT
  public:
    explicit TF_Nota_Avulsa_Detalhe_Tributacao(TF_Nota_Avulsa_Detalhe* detalhe);
    ~TF_Nota_Avulsa_Detalhe_Tributacao() override;
    QString ClassName() const override { return QStringLiteral("TF_Nota_Avulsa_Detalhe_Tributacao"); }

    ui::DBEdit* DBEdit1;  // "Natureza Operação"
    ui::SpeedButton* b_nop;
    ui::DBText* DBText1;  // the nature's name
    ui::DBEdit* DBEdit3;  // "Imposto"
    ui::SpeedButton* b_imposto;
    ui::DBText* DBText2;  // the tax type's description
    ui::DBRadioGroup* DBRadioGroup2;  // "Tipo"
    ui::Label* Label4;
    ui::DBEdit* DBEdit4;  // "Base Cálculo"
    ui::DBEdit* DBEdit5;  // "Alíquota"
    ui::DBEdit* DBEdit2;  // "Valor"
    ui::DBEdit* DBEdit6;  // "Alíquota Correspondente"
    ui::DBEdit* DBEdit7;  // "Observações"

    void FormShow(ui::Component& sender) override;
    void b_nopClick();
    void DBEdit1Exit();
    void b_impostoClick();
    void DBEdit3Exit();
    void DBEdit5Exit();
    void DBRadioGroup2Click();
    void DBRadioGroup2Exit();
    void HabilitaDesabilita();

  private:
    data::Dataset& Linha();
    bool Editando();
    // The option "Substituição Tributária" (index 3) offered or not; a choice of it moves to "Tributado".
    void OfereceSubstituicao(bool oferece);
    TF_Nota_Avulsa_Detalhe* detalhe_;
};

extern TF_Nota_Avulsa_Detalhe_Tributacao* F_Nota_Avulsa_Detalhe_Tributacao;
