#pragma once
// One export line of an order item ("Detalhe Itens Exportação"): the export registration (R.E.), the
// incoming note whose goods are exported indirectly and the quantity. Works on the item dialog's export-line
// query, saved in its own transaction; lives as long as the item dialog.

#include "core/C_DetailGrid5.h"

namespace ui {
class DBEdit;
class DBText;
class SpeedButton;
}  // namespace ui

class TF_DigitacaoPedidoDetalheProduto;

class TF_DigitacaoPedidoDetalheProdutoExportacao : public TF_DetailGrid5 {
    Q_OBJECT
public:
    // The owner is the item dialog whose export lines it edits.
    explicit TF_DigitacaoPedidoDetalheProdutoExportacao(
        ui::Component* owner = nullptr, const QString& name = QStringLiteral("F_DigitacaoPedidoDetalheProdutoExportacao"));
    QString ClassName() const override { return QStringLiteral("TF_DigitacaoPedidoDetalheProdutoExportacao"); }

    ui::DBEdit* edtNumeroRE;
    ui::DBEdit* edtChaveNota;
    ui::SpeedButton* B_Nota;
    ui::DBText* DBTextNota;
    ui::DBText* DBTextSerie;
    ui::DBText* DBTextDataEntrada;
    ui::DBText* DBTextFornecedor;
    ui::DBEdit* edtQuantidadeExportada;

    void B_NotaClick(ui::Component& sender);
    void edtChaveNotaExit(ui::Component& sender);

private:
    TF_DigitacaoPedidoDetalheProduto* itemDialogo_;
};
