#pragma once
// "Layout Nota Fiscal": the register of the layouts that companies without NF-e print their notes with
// on pre-printed paper forms. A layout is a report template (our report engine's text form, no code)
// stored in VELDA_FIS.LAYOUT_NOTA_FISCAL under its description; each order category names the layout of
// its notes. The detail edits the description and opens the template in the designer.
//
// Also here: the note data the layouts print (the pipelines RBpp_NotaFiscal, RBpp_ItemNota and
// RBpp_Imprime_Comprovante_Retencao), shared by the manager screen's printing and the designer, and the
// custom paper of the forms on the current printer.

#include <map>

#include "core/C_EntryGrid5.h"

namespace data {
class Query;
}
namespace report {
class Pipeline;
class Report;
}  // namespace report
namespace ui {
class DBGrid;
}
class TF_LayoutNotaFiscalDetalhe;

// The header of a note for its layout (parameter ID_NOTA_FISCAL): the note, its issuer's view, the
// category's layout, the sale condition, the amounts formatted and in words, the IVA totals, the loading
// list's transport data and the footer.
QString SqlNotaFiscalLayout();
// The items of a note for its layout (parameter ID_NOTA_FISCAL), with the bases per IVA rate and the
// note's totals.
QString SqlItemNotaLayout();
// An IVA retention receipt (parameter ID_COMPROVANTE_RETENCAO_IVA), for layouts of retention receipts.
QString SqlComprovanteRetencaoLayout();
// The template text stored under that description; raises when no layout of that description holds one.
QString TemplateDoLayout(const QString& descricao);
// Loads the stored template named by the description into the report over the named pipelines.
void CarregaLayout(report::Report& relatorio, const QString& descricao,
                   const std::map<QString, report::Pipeline*>& pipelines);

class TF_LayoutNotaFiscal : public TF_EntryGrid5 {
    Q_OBJECT
  public:
    explicit TF_LayoutNotaFiscal(ui::Component* owner = nullptr,
                                 const QString& name = QStringLiteral("F_LayoutNotaFiscal"));
    ~TF_LayoutNotaFiscal() override;
    QString ClassName() const override { return QStringLiteral("TF_LayoutNotaFiscal"); }

    ui::DBGrid* cxGridLayout;

    void FormCreate(ui::Component& sender) override;
    void FormShow(ui::Component& sender) override;
    void FormDestroy(ui::Component& sender) override;
    void B_AlteraClick(ui::Component& sender) override;
    void B_ExcluiClick(ui::Component& sender) override;
    virtual void B_NovoClick(ui::Component& sender);
    virtual void MainTableAfterInsert(data::Dataset& dataset);

    // Defines the paper form FormName of ax by ay centimetres on the current printer (replacing one of
    // that name) and selects it; nothing without a printer.
    static void SetCustomForm(const QString& FormName, int ax, int ay);

    TF_LayoutNotaFiscalDetalhe* F_LayoutNotaFiscalDetalhe = nullptr;
};

extern TF_LayoutNotaFiscal* F_LayoutNotaFiscal;
