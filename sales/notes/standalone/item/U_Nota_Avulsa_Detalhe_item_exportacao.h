#pragma once
// "Detalhes Serviços Exportação": one tie of a typed note's item to an incoming note whose goods it
// exports indirectly, edited on the item screen's Q_ItemExportacao (saved on its own, in its own
// transaction). Created by the item screen, owned by it.
//
//     F_Nota_Avulsa_Detalhe_item_exportacao->NovoRegistro(&Q_ItemExportacao);

#include "core/C_DetailGrid5.h"

namespace ui {
class DBEdit;
class SpeedButton;
}  // namespace ui
namespace data {
class DataSource;
}  // namespace data
class TF_Nota_Avulsa_Detalhe_Item;

// The fields both export dialogs show, the note's ones read-only; captions by kind of note.
namespace exportacao {
struct Campos {
    ui::DBEdit* numeroRE;
    ui::DBEdit* chave;
    ui::SpeedButton* pesquisa;
    ui::DBEdit* quantidade;
    ui::DBEdit* nota;
    ui::DBEdit* serie;
    ui::DBEdit* data;
    ui::DBEdit* parte;
};
Campos MontaCampos(TF_DetailGrid5& tela, data::DataSource* vinculos, bool entrada);
}  // namespace exportacao

class TF_Nota_Avulsa_Detalhe_item_exportacao : public TF_DetailGrid5 {
    Q_OBJECT
  public:
    TF_Nota_Avulsa_Detalhe_item_exportacao(TF_Nota_Avulsa_Detalhe_Item* item, data::DataSource* vinculos);
    QString ClassName() const override { return QStringLiteral("TF_Nota_Avulsa_Detalhe_item_exportacao"); }

    ui::DBEdit* DBE_NumeroRE;
    ui::DBEdit* DBE_ChaveNota;  // "Chave Nota de Entrada"
    ui::SpeedButton* SB_ChaveNota;
    ui::DBEdit* DBE_Quantidade_Exportada;
    ui::DBEdit* DBE_Nota;
    ui::DBEdit* DBE_Serie;
    ui::DBEdit* DBE_Data;  // "Data de Entrada"
    ui::DBEdit* DBE_Fornecedor;

    void SB_ChaveNotaClick();
    void DBE_ChaveNotaExit();

  private:
    TF_Nota_Avulsa_Detalhe_Item* item_;
};
