#pragma once
// Default products ("Produtos Padrão"): the products the release sheet always lists, kept in
// VELDA_VEN.LIBERACAO_PRECO_PRODUTO. Opened modally from the sheet.

#include "core/C_Single_Form5.h"
#include "platform/data/DataSource.h"
#include "platform/data/Query.h"

namespace ui {
class GridTableView;
class Control;
class Panel;
class SpeedButton;
class cxGrid;
}  // namespace ui

// The "&Incluir" and "&Excluir" buttons of a release screen's bottom bar.
void CriaBotoesInclusao(ui::Component* form, ui::Control* barra, ui::SpeedButton*& adiciona, ui::SpeedButton*& exclui);

class TF_LiberacaoPrecoProdutoPadrao : public TF_Single_Form5 {
    Q_OBJECT
public:
    explicit TF_LiberacaoPrecoProdutoPadrao(ui::Component* owner = nullptr,
                                            const QString& name = QStringLiteral("F_LiberacaoPrecoProdutoPadrao"));
    QString ClassName() const override { return QStringLiteral("TF_LiberacaoPrecoProdutoPadrao"); }

    data::Query Q_Produtos;
    data::DataSource DS_Produtos;
    ui::cxGrid* cxGrid1;
    ui::GridTableView* cxGrid1DBTableView1;
    ui::SpeedButton* B_Adiciona;
    ui::SpeedButton* B_Exclui;

    void FormShow(ui::Component& sender) override;
    void B_AdicionaClick(ui::Component& sender);
    void B_ExcluiClick(ui::Component& sender);

private:
    void Recarrega();
};
