#pragma once
// TF_Nota_Entrada_Detalhe_Tributacao_Novo ("Nota Entrada Tributação Detalhe"): one ICMS/IPI line typed by
// hand on the detail screen's Q_Grid_Tributacao (its defaults, remark and save are the screen's). The
// dialog decides what such a line may hold: only exempt or other taxation, the base, the corresponding
// rate and the remark; generated lines and lines of a freight note open read-only.

#include "core/C_DetailGrid2.h"

namespace ui {
class DBEdit;
class DBRadioGroup;
class Label;
class Panel;
}  // namespace ui
namespace data {
class Dataset;
}  // namespace data
class TF_Nota_Entrada_Detalhe_Novo;

class TF_Nota_Entrada_Detalhe_Tributacao_Novo : public TF_DetailGrid2 {
    Q_OBJECT
  public:
    TF_Nota_Entrada_Detalhe_Tributacao_Novo(ui::Component* owner, TF_Nota_Entrada_Detalhe_Novo* detalhe);
    ~TF_Nota_Entrada_Detalhe_Tributacao_Novo() override;
    QString ClassName() const override { return QStringLiteral("TF_Nota_Entrada_Detalhe_Tributacao_Novo"); }

    ui::Panel* PnlTributacao;
    ui::DBEdit* DBEdit1;  // "Base Cálculo"
    ui::DBEdit* DBEdit2;  // "Alíquota"
    ui::DBEdit* DBEdit3;  // "Valor Imposto"
    ui::DBEdit* DBEdit4;  // "Alíquota Correspondente"
    ui::DBEdit* DBEdit5;  // "Observações"
    ui::DBRadioGroup* cx;            // "Tipo": the taxation type
    ui::DBRadioGroup* rtipoimposto;  // "Tipo Imposto": ICMS or IPI

    void FormShow(ui::Component& sender) override;
    void B_NovoClick(ui::Component& sender) override;
    void HabilitaDesabilita();
    void cxExit();

  private:
    data::Dataset& Linha();
    TF_Nota_Entrada_Detalhe_Novo* detalhe_;
};

extern TF_Nota_Entrada_Detalhe_Tributacao_Novo* F_Nota_Entrada_Detalhe_Tributacao_Novo;
