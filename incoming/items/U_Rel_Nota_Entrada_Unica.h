#pragma once
// TF_Rel_Nota_Entrada_Unica ("Nota de Entrada"): the parameter screen of the single-note report. It
// shows the note row's number and company and asks for the destination company; "&Visualiza" previews
// the report, "&Imprime" prints it after the print dialog.

#include "core/C_Print_Form.h"
#include "platform/data/Query.h"

namespace ui {
class Edit;
class GroupBox;
class Label;
}  // namespace ui

class TF_Rel_Nota_Entrada_Unica : public TF_Print_Form {
    Q_OBJECT
  public:
    explicit TF_Rel_Nota_Entrada_Unica(ui::Component* owner = nullptr);
    ~TF_Rel_Nota_Entrada_Unica() override;
    QString ClassName() const override { return QStringLiteral("TF_Rel_Nota_Entrada_Unica"); }

    data::Query BuscaEmpresa;

    ui::Label* Label1;
    ui::Edit* NotaEntrada;
    ui::GroupBox* GroupBox1;
    ui::Label* Label2;
    ui::Edit* EmpresaOrigemID;
    ui::Edit* EmpresaOrigemNome;
    ui::Label* Label3;
    ui::Edit* EmpresaDestinoID;
    ui::SpeedButton* BtnPesquisaEmpresaDestino;
    ui::Edit* EmpresaDestinoNome;

    // The destination typed is a company that exists.
    bool EmpresaDestinoValida = false;

    void FormShow(ui::Component& sender) override;
    void BtnPesquisaEmpresaDestinoClick(ui::Component& sender);
    void EmpresaDestinoIDExit(ui::Component& sender);
    // Preview ("&Visualiza") or print ("&Imprime"), by the button.
    void B_VisualizaClick(ui::Component& sender) override;
    void FormKeyPress(ui::Control& sender, QChar& key) override;
};

extern TF_Rel_Nota_Entrada_Unica* F_Rel_Nota_Entrada_Unica;
