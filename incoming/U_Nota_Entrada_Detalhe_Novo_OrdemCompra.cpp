// TF_Nota_Entrada_Detalhe_Novo: the purchase-order items of the current item's material and the history of
// the notes delivered against an order item ("Histórico OC").

#include "core/U_DataModule_Library.h"
#include "incoming/U_Nota_Entrada_Detalhe_Novo.h"
#include "incoming/U_Nota_Entrada_Detalhe_OC_Novo.h"
#include "incoming/U_Nota_Entrada_Novo.h"
#include "platform/data/Field.h"
#include "platform/ui/StdCtrls.h"

namespace {

// Gives an empty variant when the register is not there or its query is closed.
// AtualizaBotaoHistoricoOC tests for that, while ReabreItensOrdemCompra binds it as null and so
// finds no rows.
QVariant ChaveNota() {
    if (!F_Nota_Entrada_Novo || !F_Nota_Entrada_Novo->Q_Nota_Entrada.Active()) return QVariant();
    return F_Nota_Entrada_Novo->Q_Nota_Entrada.FieldByName(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"))
        ->Value();
}

}  // namespace

// Sets up the query, the button and the scroll handlers without opening anything. It must run
// before AtualizaBotaoHistoricoOC, which uses b_Historico_OC without a test, and only once per
// form, since each run creates another button.
void TF_Nota_Entrada_Detalhe_Novo::PreparaHistoricoOC() {
    // Starts from the orders delivered with the note and keeps their items of one material. The
    // left join keeps an item whose material has no register row. The balance treats nulls as
    // zero: 10 ordered and 4 received leave 6, and 10 with nothing recorded as received leave 10.
    Q_ItensOrdemCompra.SQL().SetText(QStringLiteral(
        "SELECT IC.ID_ITEM_COMPRA, IC.ANO_ORDEM_COMPRA, IC.NUMERO_ORDEM_COMPRA,\n"
        "       IC.ANO_ORDEM_COMPRA || '/' || IC.NUMERO_ORDEM_COMPRA ANO_NUMERO_ORDEM_COMPRA,\n"
        "       IC.CODIGO_MATERIAL, M.DESCRICAO NOME_MATERIAL, IC.CODIGO_MATERIAL || ' - ' || M.DESCRICAO "
        "CODIGO_DESCRICAO_MATERIAL,\n"
        "       IC.QUANTIDADE, IC.QUANTIDADE_RECEBIDA, NVL(IC.QUANTIDADE, 0) - NVL(IC.QUANTIDADE_RECEBIDA, "
        "0) "
        "QUANTIDADE_SALDO,\n"
        "       IC.CODIGO_UNIDADE_MEDIDA, IC.VALOR_UNITARIO, IC.FRETE, IC.VALOR_IMPOSTOS, "
        "IC.DESCONTO_VALOR,\n"
        "       IC.ACRESCIMO_VALOR, IC.VALOR_TOTAL\n"
        "  FROM VELDA_MAT.ORDEM_COMPRA_ENTREGUE OE\n"
        "  JOIN VELDA_MAT.ITEM_COMPRA IC ON IC.ANO_ORDEM_COMPRA = OE.ANO_ORDEM_COMPRA\n"
        "                              AND IC.NUMERO_ORDEM_COMPRA = OE.NUMERO_ORDEM_COMPRA\n"
        "  LEFT JOIN VELDA_MAT.MATERIAL M ON M.CODIGO_MATERIAL = IC.CODIGO_MATERIAL\n"
        " WHERE OE.SEQUENCIAL_NOTA_ENTRADA = :sequencial_nota_entrada AND IC.CODIGO_MATERIAL = "
        ":codigo_material\n"
        " ORDER BY IC.ANO_ORDEM_COMPRA, IC.NUMERO_ORDEM_COMPRA, IC.ID_ITEM_COMPRA"));
    DS_ItensOrdemCompra.SetDataSet(&Q_ItensOrdemCompra);
    Q_ItensOrdemCompra.AfterScroll = [this](data::Dataset&) { AtualizaBotaoHistoricoOC(); };
    auto* pai = b_add_item->Parent();
    b_Historico_OC = new ui::SpeedButton(this, QStringLiteral("b_Historico_OC"), pai);
    b_Historico_OC->SetCaption(QStringLiteral("Histórico OC"));
    b_Historico_OC->SetHint(QStringLiteral("Histórico OC"));
    b_Historico_OC->SetBounds(818, 4, 76, 25);
    // Stays hidden until AtualizaBotaoHistoricoOC finds an order item to show.
    b_Historico_OC->SetVisible(false);
    b_Historico_OC->OnClick = [this](ui::Component& s) { b_Historico_OCClick(s); };
    // Moving over the items re-evaluates the button, except while the show or a selection walks them.
    Q_Item_Entrada.AfterScroll = [this](data::Dataset&) {
        // Each refresh costs a query on the server, so a loop over the items with vSelecao set
        // avoids one round trip per row.
        if (!vSelecao) AtualizaBotaoHistoricoOC();
    };
}

// Closes first so that the reopened query runs with the new parameters. Without a current item the
// material is bound as null, and a comparison with null matches no row, so the list comes back
// empty instead of keeping the previous item's orders.
void TF_Nota_Entrada_Detalhe_Novo::ReabreItensOrdemCompra() {
    Q_ItensOrdemCompra.Close();
    Q_ItensOrdemCompra.ParamByName(QStringLiteral("sequencial_nota_entrada"))->SetValue(ChaveNota());
    Q_ItensOrdemCompra.ParamByName(QStringLiteral("codigo_material"))
        ->SetValue(Q_Item_Entrada.Active() && !Q_Item_Entrada.IsEmpty()
                       ? Q_Item_Entrada.FieldByName(QStringLiteral("CODIGO_MATERIAL"))->Value()
                       : QVariant());
    Q_ItensOrdemCompra.Open();
}

// Decides the button with counts of its own, so the answer does not depend on Q_ItensOrdemCompra
// being open or up to date.
void TF_Nota_Entrada_Detalhe_Novo::AtualizaBotaoHistoricoOC() {
    const QVariant nota = ChaveNota();
    if (nota.isNull() || !Q_Item_Entrada.Active() || Q_Item_Entrada.IsEmpty()) {
        b_Historico_OC->SetVisible(false);
        return;
    }
    data::Query q(&Data_Base());
    // ORDENS counts the orders linked to the note, DO_MATERIAL the items of those orders with the
    // current material. A note with two orders, neither of them holding the material, gives 2 and
    // 0, and the button stays hidden.
    q.SQL().SetText(QStringLiteral(
        "SELECT (SELECT COUNT(*) FROM VELDA_MAT.ORDEM_COMPRA_ENTREGUE WHERE SEQUENCIAL_NOTA_ENTRADA = :nota) "
        "ORDENS,\n"
        "       (SELECT COUNT(*) FROM VELDA_MAT.ORDEM_COMPRA_ENTREGUE OE\n"
        "          JOIN VELDA_MAT.ITEM_COMPRA IC ON IC.ANO_ORDEM_COMPRA = OE.ANO_ORDEM_COMPRA\n"
        "                                      AND IC.NUMERO_ORDEM_COMPRA = OE.NUMERO_ORDEM_COMPRA\n"
        "         WHERE OE.SEQUENCIAL_NOTA_ENTRADA = :nota AND IC.CODIGO_MATERIAL = :material) DO_MATERIAL\n"
        "  FROM DUAL"));
    q.ParamByName(QStringLiteral("nota"))->SetValue(nota);
    q.ParamByName(QStringLiteral("material"))
        ->SetValue(Q_Item_Entrada.FieldByName(QStringLiteral("CODIGO_MATERIAL"))->Value());
    q.Open();
    b_Historico_OC->SetVisible(q.FieldByName(QStringLiteral("ORDENS"))->AsInteger() > 0 &&
                               q.FieldByName(QStringLiteral("DO_MATERIAL"))->AsInteger() > 0);
}

// Reopens the list first, because the button's refresh does not load it. The button's count uses
// the same join and filters as the list, so a visible button normally means there is a row to
// read.
void TF_Nota_Entrada_Detalhe_Novo::b_Historico_OCClick(ui::Component&) {
    ReabreItensOrdemCompra();
    auto campo = [this](const char* nome) { return Q_ItensOrdemCompra.FieldByName(QLatin1String(nome)); };
    for (const char* c :
         {"VALOR_UNITARIO", "FRETE", "VALOR_IMPOSTOS", "ACRESCIMO_VALOR", "DESCONTO_VALOR", "VALOR_TOTAL"})
        campo(c)->SetDisplayFormat(QStringLiteral("#,###,###,##0.00"));
    for (const char* c : {"QUANTIDADE", "QUANTIDADE_RECEBIDA", "QUANTIDADE_SALDO"})
        campo(c)->SetDisplayFormat(QStringLiteral("#,###,###,##0.0000 UN"));
    TF_Nota_Entrada_Detalhe_OC_Novo dialogo(nullptr, &DS_ItensOrdemCompra);
    // The notes are opened for the order of the row the list stands on right after reopening,
    // which the ORDER BY makes the oldest order year and lowest number.
    dialogo.AbreNotas(campo("ANO_ORDEM_COMPRA")->Value(), campo("NUMERO_ORDEM_COMPRA")->Value(),
                      campo("CODIGO_MATERIAL")->Value());
    dialogo.lblMaterial->SetCaption(campo("CODIGO_DESCRICAO_MATERIAL")->AsString());
    dialogo.ShowModal();
}
