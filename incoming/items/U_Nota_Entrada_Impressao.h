#pragma once
// TF_Nota_Entrada_Impressao ("Impressão"): before the register prints an incoming note, the note row's
// customer, carrier and rural property are completed in place. "&OK" checks the customer, fills the
// customer CGC and the property, stores the row and closes with OK; "&Cancela" drops the edits the
// dialog began. Where properties come from depends on the billing method "calculo_faturamento".

#include "core/C_Filter.h"

namespace data {
class Query;
class DataSource;
}  // namespace data
namespace ui {
class DBEdit;
class DBText;
class Edit;
class Label;
}  // namespace ui

class TF_Nota_Entrada_Impressao : public TFilter {
    Q_OBJECT
  public:
    explicit TF_Nota_Entrada_Impressao(ui::Component* owner = nullptr);
    ~TF_Nota_Entrada_Impressao() override;
    QString ClassName() const override { return QStringLiteral("TF_Nota_Entrada_Impressao"); }

    ui::Label* Label1;    // "Cliente"
    ui::DBEdit* DBEdit1;  // CODIGO_CLIENTE
    ui::SpeedButton* b_Cliente;
    ui::DBText* DBText1;  // RAZAO_SOCIAL_CLIENTE
    ui::Label* Label2;    // "Transportadora"
    ui::DBEdit* DBEdit2;  // SEQUENCIAL_TRANSPORTADORA
    ui::SpeedButton* b_transportadora;
    ui::Label* lblTransportadora;
    ui::Label* Label3;  // "Propriedade"
    ui::Edit* Edit_Propriedade;
    ui::SpeedButton* b_propriedade;
    ui::Label* lblPropriedade;

    // "calculo_faturamento" read on show.
    QString vCalculoFaturamento;

    virtual void FormShow(ui::Component& sender);
    void b_ClienteClick(ui::Component& sender);
    void DBEdit1Exit(ui::Component& sender);
    void DBEdit1KeyDown(ui::Control& sender, int& key);
    void b_propriedadeClick(ui::Component& sender);
    void Edit_PropriedadeExit(ui::Component& sender);
    void Edit_PropriedadeKeyDown(ui::Control& sender, int& key);
    void b_transportadoraClick(ui::Component& sender);
    void DBEdit2Exit(ui::Component& sender);
    void DBEdit2KeyDown(ui::Control& sender, int& key);
    void B_OKClick(ui::Component& sender) override;
    void B_CancelaClick(ui::Component& sender) override;

  private:
    // The note row: the register's current note.
    data::Query& Nota() const;
    // The row into edit; remembers that the dialog began it.
    void EditaNota();
    bool iniciouEdicao_ = false;
};

extern TF_Nota_Entrada_Impressao* F_Nota_Entrada_Impressao;
