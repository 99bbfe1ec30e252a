#pragma once
// "Importação de XML CTe 2.00 e NFe 3.10": the second-generation import screen (NF-e 3.10 and the CT-e
// layouts the other generations do not take). It is the third-generation screen with the older rules:
// refusals shown in boxes (prefixed by nNF), no unattended variant, no advances, occurrence reports,
// contracts or remittance notes, one CT-e row per service component, and the purchase orders chosen in
// the visible list of the header (B_OrdemCompra, B_LimpaOC).

#include <QString>

#include "incoming/xml/U_Nota_Entrada_DE_PARA_Produtos_V3_Novo.h"

class TF_Nota_Entrada_DE_PARA_Produtos_V2_Novo : public TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo {
    Q_OBJECT
  public:
    explicit TF_Nota_Entrada_DE_PARA_Produtos_V2_Novo(ui::Component* owner = nullptr);
    QString ClassName() const override { return QStringLiteral("TF_Nota_Entrada_DE_PARA_Produtos_V2_Novo"); }

    ui::Label* Label2;
    ui::SpeedButton* B_OrdemCompra;
    ui::SpeedButton* B_LimpaOC;
    // Adds the order chosen in the supplier's order dialog as a line of the list.
    virtual void B_OrdemCompraClick(ui::Component& sender);
    // Empties the list; the order rows already copied stay.
    virtual void B_LimpaOCClick(ui::Component& sender);

  protected:
    // The first generation: this screen under its own form name, with its few differences on.
    TF_Nota_Entrada_DE_PARA_Produtos_V2_Novo(ui::Component* owner, const QString& nome, bool primeiraGeracao);
};
