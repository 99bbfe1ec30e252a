#pragma once
// TF_ImprimeDocumento, "Impressão de Documentos": runs one document model the user may see. The code
// is typed or searched; the model's parameters become a panel of fields (text, number, date, list of
// values, with search buttons and descriptions); "Visualiza" previews and "Imprime" prints the model as
// a report or as word-processor documents. VisualizaDocumentoSemTela and ImprimeDocumentoSemTela run a
// model with the caller's values without showing the form.

#include <QList>
#include <QPair>
#include <QString>
#include <QVariant>
#include <memory>

#include "core/C_Print_Form5.h"
#include "platform/data/Query.h"

namespace ui {
class Edit;
class GroupBox;
class Label;
}  // namespace ui
class TModeloDocumento;

class TF_ImprimeDocumento : public TF_Print_Form5 {
    Q_OBJECT
  public:
    explicit TF_ImprimeDocumento(ui::Component* owner = nullptr);
    ~TF_ImprimeDocumento() override;
    QString ClassName() const override { return QStringLiteral("TF_ImprimeDocumento"); }

    using Parametros = QList<QPair<QString, QVariant>>;

    ui::Label* Label1;
    ui::Edit* edtDocumento;
    ui::SpeedButton* btnDocumento;
    ui::Label* lblDocumento;
    ui::GroupBox* gbParametros;
    data::Query qryParametros;
    data::Query Q_Reports;

    void VisualizaDocumentoSemTela(double ID, const Parametros& Params, ui::Component* Sender);
    void ImprimeDocumentoSemTela(double ID, const Parametros& Params, ui::Component* Sender);

    void btnDocumentoClick(ui::Component& sender);
    void edtDocumentoEnter(ui::Component& sender);
    void edtDocumentoChange(ui::Component& sender);
    void edtDocumentoKeyDown(ui::Control& sender, int& key, ui::TShiftState shift);
    void edtDocumentoExit(ui::Component& sender);
    void gbParametrosEnter(ui::Component& sender);
    void B_VisualizaClick(ui::Component& sender) override;
    void B_ImprimeClick(ui::Component& sender) override { B_VisualizaClick(sender); }
    void FormCreate(ui::Component& sender) override;
    void FormClose(ui::Component& sender, ui::TCloseAction& action);

    void PesquisaParametro(ui::Component& sender);
    void PesquisaLista(ui::Component& sender);
    void DescricaoParametro(ui::Component& sender);
    void ParametroKeyDown(ui::Control& sender, int& key, ui::TShiftState shift);
    void ListaKeyDown(ui::Control& sender, int& key, ui::TShiftState shift);

    void MontaParametros(double modelo);
    void LimpaParametros();
    QString ComandoPesquisa(double modelo, const QString& nome);
    void AtribuiParametros(double modelo);

    // The model run (query set, report, word processors).
    TModeloDocumento& Modelo() { return *modelo_; }
    QString DiretorioTemp;

  private:
    double CodigoDocumento() const;
    ui::Control* ControleParametro(const QString& nome) const;
    void GravaListas();
    void Executa(ui::Component* sender, bool visualiza);
    void SemTela(double ID, const Parametros& Params, ui::Component* Sender, bool visualiza);

    QString NovoDocumento;
    QString AntigoDocumento;
    std::unique_ptr<TModeloDocumento> modelo_;
};
