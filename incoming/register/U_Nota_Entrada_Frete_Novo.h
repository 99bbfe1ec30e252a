#pragma once
// TF_Nota_Entrada_Frete_Novo ("Rateio de Frete"): one goods note whose freight the freight note pays, edited
// on the detail screen's Q_Frete_Nota (created once by the screen into F_Nota_Entrada_Frete_Novo): the goods
// note's supplier, then its number among that supplier's notes of the note's company.

#include "core/C_DetailGrid2.h"

namespace ui {
class DBEdit;
class DBText;
class SpeedButton;
}  // namespace ui

class TF_Nota_Entrada_Frete_Novo : public TF_DetailGrid2 {
    Q_OBJECT
  public:
    explicit TF_Nota_Entrada_Frete_Novo(ui::Component* owner = nullptr);
    ~TF_Nota_Entrada_Frete_Novo() override;
    QString ClassName() const override { return QStringLiteral("TF_Nota_Entrada_Frete_Novo"); }

    ui::DBEdit* DBEdit1;  // CODIGO_FORNECEDOR
    ui::DBEdit* DBEdit2;  // NOTA_ENTRADA
    ui::DBText* DBText1;  // RAZAO_SOCIAL
    ui::SpeedButton* b_fornecedor;
    ui::SpeedButton* b_Nota;

    // The key of the goods note with the typed number, the row's supplier and the register's company; the
    // user chooses among several; none leaves the key as it was.
    void ObtemSequencialNota();

    void FormShow(ui::Component& sender) override;
    void B_GravaClick(ui::Component& sender) override;
    void B_NovoClick(ui::Component& sender) override;
    void b_fornecedorClick(ui::Component& sender);
    void DBEdit1Exit(ui::Component& sender);
    void b_NotaClick(ui::Component& sender);
};

extern TF_Nota_Entrada_Frete_Novo* F_Nota_Entrada_Frete_Novo;
