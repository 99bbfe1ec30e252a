#pragma once
// TF_eDocImpressaoDocumentos, "Impressão de Documentos": the transport documents of the CT-e listed
// under key 16 of VELDA.CLAUSULA_IN by the e-Doc manager, which shows it modally and releases it. The
// service contracts and declarations are document models run once per CT-e (key 17 holds the one
// being run); freight letters and the trip fuelling report are printed by the manager screen that
// opened the dialog. Both toolbar buttons run B_VisualizaClick.

#include <memory>

#include "core/C_Print_Form5.h"
#include "platform/data/Query.h"

namespace ui {
class CheckBox;
}
class TF_eDoc;
class TModeloDocumento;

class TF_eDocImpressaoDocumentos : public TF_Print_Form5 {
    Q_OBJECT
  public:
    // The owner is the manager screen that asks.
    explicit TF_eDocImpressaoDocumentos(ui::Component* owner);
    ~TF_eDocImpressaoDocumentos() override;
    QString ClassName() const override { return QStringLiteral("TF_eDocImpressaoDocumentos"); }

    ui::CheckBox* chkCartaFrete;
    ui::CheckBox* chkAbastecimento;
    ui::CheckBox* chkContrato;
    ui::CheckBox* chkDeclaracao;
    data::Query ppQ_Reports;

    void FormCreate(ui::Component& sender) override;
    void FormShow(ui::Component& sender) override;
    void B_VisualizaClick(ui::Component& sender) override;
    void B_ImprimeClick(ui::Component& sender) override { B_VisualizaClick(sender); }

    // The word processor found when the dialog was shown: "WORD", "OPENOFFICE" or "NENHUM".
    QString Software;
    TModeloDocumento& Modelo() { return *modelo_; }
    QString DiretorioTemp;

  private:
    TF_eDoc* gerenciador() const;
    std::unique_ptr<TModeloDocumento> modelo_;
};
