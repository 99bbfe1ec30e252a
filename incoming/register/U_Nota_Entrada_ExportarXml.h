#pragma once
// TF_Nota_Entrada_ExportarXml ("Exportar XML"): the incoming notes of an entry period whose document
// XML is stored are listed for a company; the ticked ones are written, one file per note, under the
// company's export base folder (CAMINHO_BASE of the fiscal parameters), per CNPJ and entry month.
// Nothing in the database changes. Opened by the register's XML inbox:
//
//     TF_Nota_Entrada_ExportarXml::Abre(*F_Nota_Entrada_Novo);   // modal, freed when it closes

#include <QString>

#include "core/C_DetailGrid5.h"
#include "platform/data/DataSource.h"
#include "platform/data/Query.h"
#include "platform/ui/GridCx.h"

namespace ui {
class DateEdit;
class DBLookupComboBox;
class Label;
class Panel;
}  // namespace ui
class TF_Nota_Entrada_Novo;

class TF_Nota_Entrada_ExportarXml : public TF_DetailGrid5 {
    Q_OBJECT
  public:
    explicit TF_Nota_Entrada_ExportarXml(TF_Nota_Entrada_Novo* registro);
    QString ClassName() const override { return QStringLiteral("TF_Nota_Entrada_ExportarXml"); }

    // The register's button: dates of the server's day, the list, the legend's colours, the masks;
    // then the dialog modally.
    static void Abre(TF_Nota_Entrada_Novo& registro);

    data::Query Q_Empresa;
    data::DataSource DSEmpresa;
    data::Query Q_Nota_Entrada;
    data::DataSource DS_Nota_Entrada;

    ui::Panel* pnlFiltro;
    ui::Label* lbEmpresa;
    ui::DBLookupComboBox* Combo_Empresa;
    ui::Label* lbPeriodoEntrada;
    ui::DateEdit* DataInicialEd;
    ui::DateEdit* DataFinalEd;
    ui::Label* lbCaminhoTitulo;
    ui::Label* lbCaminho;
    ui::SpeedButton* b_SelecionarTodos;
    ui::SpeedButton* b_DesmarcarTodos;
    ui::SpeedButton* b_InverterSelecao;
    ui::cxGrid* grd_NotasEntrada;
    ui::GridTableView* view_NotasEntrada;
    ui::Panel* pnlLegenda;
    ui::Label* lblLegenda;
    ui::Label* lblAbertas;
    ui::Label* lblDivergentes;
    ui::Label* lblCanceladas;
    ui::Label* lblFechadas;
    ui::Label* lblAdvertencias;
    ui::Label* lblDenegadas;

    void AtualizaDados();
    void Combo_EmpresaCloseUp(ui::Component& sender);
    void Q_EmpresaAfterScroll(data::Dataset& d);
    void FormShow(ui::Component& sender) override;
    // "&Exportar".
    void B_GravaClick(ui::Component& sender) override;
    void MarcaDesmarcaTodas(int valor);
    void InverteMarcacao();
    int QuantidadeMarcadas();
    void view_NotasEntradaCustomDrawCell(ui::GridTableView::CustomDrawArgs& a);

  private:
    TF_Nota_Entrada_Novo* registro_;
    // Display formats and masks the notes' fields get at each opening.
    QString mascaraNumero_;
    void AbreNotas(int empresa);
    void FormataCampos();
    // The stored XML of the current row written under the base folder (an existing file is kept).
    void ExportaNotaAtual(const QString& base, const QString& cnpj);
};
