#pragma once
// "Gerador de Relatórios": the designer of the paper-form layouts. The template is edited in its text
// form (Template.h) beside the list of the fields each data pipeline offers; "Visualizar" previews it on
// a note, "Salvar em Arquivo" writes the text to a file. Closing asks its opener (OnDesignerClose)
// whether the changes are kept.

#include <functional>
#include <map>

#include "platform/ui/Form.h"

namespace report {
class Pipeline;
class Report;
}  // namespace report
namespace ui {
class Button;
class Edit;
class Label;
class ListBox;
class Memo;
class Panel;
}  // namespace ui

class TF_GeradorRelatorios : public ui::Form {
    Q_OBJECT
  public:
    // The report is the opener's; the pipelines its data, listed with their fields.
    TF_GeradorRelatorios(ui::Component* owner, report::Report& relatorio,
                         std::map<QString, report::Pipeline*> pipelines,
                         std::vector<std::pair<QString, QStringList>> campos);
    QString ClassName() const override { return QStringLiteral("TppDesigner"); }

    ui::Panel* Panel1;
    ui::Label* lblCampos;
    ui::ListBox* ListaCampos;
    ui::Label* lblNota;
    ui::Edit* edtNota;
    ui::Button *btnVisualizar, *btnSalvarArquivo, *btnFechar;
    ui::Memo* MemoTemplate;

    // The text was changed since it was shown or saved.
    bool Modified() const { return modificado_; }
    void SetModified(bool v) { modificado_ = v; }
    // Reads the text into the report; false, with the error shown, when it is not a template.
    bool AplicaTemplate();
    // Shows the report's template as text.
    void ExibeTemplate();

    // Reopens the pipelines' data on the note the user typed, before a preview.
    std::function<void(double id_nota)> OnPreparaVisualizacao;
    // The opener's close handling: a false canClose keeps the designer open.
    std::function<void(bool& canClose)> OnDesignerClose;

    virtual void btnVisualizarClick(ui::Component& sender);
    virtual void btnSalvarArquivoClick(ui::Component& sender);

  private:
    report::Report& relatorio_;
    std::map<QString, report::Pipeline*> pipelines_;
    bool modificado_ = false;
    bool exibindo_ = false;
};
