#pragma once
// TF_Recebimento_Titulo_Conversao ("Detalhes Recebimento"): the settlement by conversion. The titles
// of one client chosen on the settlement screen (the origin) are replaced by new titles of the same
// total (the destination, species "NPR" when it exists), saved one by one in the new-title detail;
// "&OK" records the conversion and one item per origin and per new title. "&Cancela", and closing the
// window, delete the new titles again, in a goods return as well (it opens no transaction around the
// settlement).

#include "core/C_Filter.h"
#include "platform/data/DataSource.h"
#include "platform/data/Query.h"

class TF_Recebimento_Titulo;
class TF_Recebimento_Titulo_Conversao_Detalhe;

namespace ui {
class DBGrid;
class GroupBox;
class Label;
class SpeedButton;
}  // namespace ui

class TF_Recebimento_Titulo_Conversao : public TFilter {
    Q_OBJECT
  public:
    explicit TF_Recebimento_Titulo_Conversao(TF_Recebimento_Titulo* owner);
    ~TF_Recebimento_Titulo_Conversao() override;
    QString ClassName() const override { return QStringLiteral("TF_Recebimento_Titulo_Conversao"); }

    data::Query Q_Titulo_Destino;  // the new titles of the conversion
    data::UpdateSQL UPD_Titulo_Destino{QStringLiteral("UPD_Titulo_Destino")};
    data::DataSource DS_Origem;
    data::DataSource DS_Titulo_Destino;
    double valor_novo_titulo = 0;

    ui::Label* Label_Cliente;
    ui::GroupBox* GroupBox1;
    ui::DBGrid* DBGrid1;  // origin
    ui::SpeedButton* b_exclui_origem;
    ui::Label* Label_TotalOrigem;
    ui::GroupBox* GroupBox2;
    ui::DBGrid* DBGrid2;  // destination
    ui::SpeedButton* b_adiciona;
    ui::SpeedButton* b_modifica;
    ui::SpeedButton* b_exclui;
    ui::SpeedButton* b_imprime;
    ui::Label* lbTotalTitulo;
    TF_Recebimento_Titulo_Conversao_Detalhe* F_Detalhe;

    TF_Recebimento_Titulo& Tela() const { return *tela; }
    // The origin total (Q_Total: the gross of the work rows).
    double Q_Total() const;
    void Total_Titulo();
    void b_exclui_origemClick();
    void b_adicionaClick();
    void b_modificaClick();
    void b_excluiClick();
    void b_imprimeClick();
    void B_OKClick(ui::Component& sender) override;
    void B_CancelaClick(ui::Component& sender) override;
    // Before a new title: what the origin still lacks.
    void CalculaValorNovoTitulo();

  private:
    void FormShow();
    void NovoTitulo(data::Dataset& d);
    void AntesDeGravar(data::Dataset& d);
    void Desfaz();
    TF_Recebimento_Titulo* tela;
    bool gravado = false;
    bool desfeito = false;
};
