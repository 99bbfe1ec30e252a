#pragma once
// TF_Nota_Entrada_Detalhe_Ordem_Novo ("Detalhes Ordem Compra"): one purchase order delivered by the incoming
// note, edited on the detail screen's Q_Ordem_Compra_Entregue (created once by the screen into
// F_Nota_Entrada_Detalhe_Ordem_Novo). The order is typed by its document number or chosen among the note's
// company's open orders; saving may generate the note's items from the order and recomputes the note's
// totals from its orders.

#include <QString>

#include "core/C_DetailGrid2.h"

namespace ui {
class DBEdit;
class Label;
class SpeedButton;
}  // namespace ui

// The condition, over VELDA_MAT.ORDEM_COMPRA OC, of the orders open for a note of the supplier group whose
// CNPJ is bound as :cnpj.
QString CondicaoOrdensAbertas();

class TF_Nota_Entrada_Detalhe_Ordem_Novo : public TF_DetailGrid2 {
    Q_OBJECT
  public:
    explicit TF_Nota_Entrada_Detalhe_Ordem_Novo(ui::Component* owner = nullptr);
    ~TF_Nota_Entrada_Detalhe_Ordem_Novo() override;
    QString ClassName() const override { return QStringLiteral("TF_Nota_Entrada_Detalhe_Ordem_Novo"); }

    ui::DBEdit* DBEdit1;  // NUMERO_ORDEM
    ui::SpeedButton* b_pesquisa;
    // The order's date, purchase process and value.
    ui::Label* Edit1;
    ui::Label* Edit2;
    ui::Label* Edit4;

    // Generates the note's items from the current order (GERAR_ITEM_ENTRADA 1 with the items tab shown).
    void GeraItemEntrada();
    // The note's products, services, IPI, discounts and expenses from its linked orders.
    void atualizaDados();

    void FormShow(ui::Component& sender) override;
    void B_GravaClick(ui::Component& sender) override;
    void B_NovoClick(ui::Component& sender) override;
    void b_pesquisaClick(ui::Component& sender);
    void DBEdit1Exit(ui::Component& sender);

  private:
    void LimpaRotulos();
    // The block that generates the items of one order, committed; an error rolls back and goes on.
    static void GeraItensOrdem(const QVariant& nota, const QVariant& ano, const QVariant& ordem);
};

extern TF_Nota_Entrada_Detalhe_Ordem_Novo* F_Nota_Entrada_Detalhe_Ordem_Novo;
