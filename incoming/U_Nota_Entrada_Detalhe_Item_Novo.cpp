/*
 * Edits one item of an incoming note together with its additions. The additions live in Q_Adicao,
 * whose changes are cached and written through the statements of U_Adicao; the event handlers fill
 * the keys of a new addition and refuse an incomplete one. The item itself is the current row of
 * MainTable, into which CopiaTotaisNota() brings the totals of the note open in
 * F_Nota_Entrada_Novo.
 */
#include "incoming/U_Nota_Entrada_Detalhe_Item_Novo.h"

#include "core/U_DataModule_Library.h"
#include "core/U_VELDA.h"
#include "incoming/U_NotaEntradaDetalheItemAdicao_Novo.h"
#include "incoming/U_Nota_Entrada_Novo.h"
#include "platform/data/Field.h"
#include "platform/rtl/Exceptions.h"
#include "platform/ui/Dialogs.h"

TF_Nota_Entrada_Detalhe_Item_Novo* F_Nota_Entrada_Detalhe_Item_Novo = nullptr;

TF_Nota_Entrada_Detalhe_Item_Novo::TF_Nota_Entrada_Detalhe_Item_Novo(ui::Component* owner)
    : TF_DetailGrid5(owner, QStringLiteral("F_Nota_Entrada_Detalhe_Item_Novo")),
      Q_Adicao(&Data_Base(), "Q_Adicao"),
      DS_Adicao(&Q_Adicao, QStringLiteral("DS_Adicao")) {
    SetCaption(QStringLiteral("Item da Nota de Entrada"));
    Q_Adicao.SQL().SetText(QStringLiteral(
        "SELECT A.ID_ITEM_ENTRADA_ADICAO, A.SEQUENCIAL_ITEM_ENTRADA, A.NUMERO_ADICAO, A.CODIGO_FABRICANTE,\n"
        "       A.DESCONTO, F.RAZAO_SOCIAL RAZAO_SOCIAL_FABRICANTE, F.CODIGO_FORNECEDOR\n"
        "  FROM VELDA_MAT.ITEM_ENTRADA_ADICAO A\n"
        "  LEFT JOIN VELDA_MAT.FORNECEDOR F ON F.ID_ENTIDADE = A.CODIGO_FABRICANTE\n"
        " WHERE A.SEQUENCIAL_ITEM_ENTRADA = :sequencial_item_entrada\n"
        " ORDER BY A.NUMERO_ADICAO"));
    // Posting an addition only keeps it in memory; the statements below run when the cached
    // updates are applied.
    Q_Adicao.SetCachedUpdates(true);
    U_Adicao.InsertSQL().SetText(QStringLiteral(
        "INSERT INTO VELDA_MAT.ITEM_ENTRADA_ADICAO (ID_ITEM_ENTRADA_ADICAO, SEQUENCIAL_ITEM_ENTRADA, NUMERO_ADICAO,\n"
        "       CODIGO_FABRICANTE, DESCONTO)\n"
        "VALUES (:ID_ITEM_ENTRADA_ADICAO, :SEQUENCIAL_ITEM_ENTRADA, :NUMERO_ADICAO, :CODIGO_FABRICANTE, :DESCONTO)"));
    // The OLD_ parameter carries the key as it was read, so the row is found by its stored value.
    U_Adicao.ModifySQL().SetText(QStringLiteral(
        "UPDATE VELDA_MAT.ITEM_ENTRADA_ADICAO SET NUMERO_ADICAO = :NUMERO_ADICAO, CODIGO_FABRICANTE = :CODIGO_FABRICANTE,\n"
        "       DESCONTO = :DESCONTO\n"
        " WHERE ID_ITEM_ENTRADA_ADICAO = :OLD_ID_ITEM_ENTRADA_ADICAO"));
    U_Adicao.DeleteSQL().SetText(QStringLiteral(
        "DELETE FROM VELDA_MAT.ITEM_ENTRADA_ADICAO WHERE ID_ITEM_ENTRADA_ADICAO = :OLD_ID_ITEM_ENTRADA_ADICAO"));
    Q_Adicao.SetUpdateObject(&U_Adicao);
    Q_Adicao.AfterInsert = [this](data::Dataset& d) { Q_AdicaoAfterInsert(d); };
    Q_Adicao.BeforePost = [this](data::Dataset& d) { Q_AdicaoBeforePost(d); };
    Q_Adicao.AfterOpen = [](data::Dataset& d) {
        d.FieldByName(QStringLiteral("DESCONTO"))->SetDisplayFormat(QStringLiteral("###,###,##0.00"));
        // These two columns come from the join with FORNECEDOR. They are opened for writing in the
        // row, but no statement of U_Adicao names them, so their values are not stored with the
        // addition.
        d.FieldByName(QStringLiteral("RAZAO_SOCIAL_FABRICANTE"))->SetReadOnly(false);
        d.FieldByName(QStringLiteral("CODIGO_FORNECEDOR"))->SetReadOnly(false);
    };
    F_Adicao = new TF_NotaEntradaDetalheItemAdicao_Novo(this, &DS_Adicao);
}

void TF_Nota_Entrada_Detalhe_Item_Novo::Q_AdicaoAfterInsert(data::Dataset& d) {
    d.FieldByName(QStringLiteral("ID_ITEM_ENTRADA_ADICAO"))
        ->SetAsFloat(ProximoSequencial(QStringLiteral("VELDA_MAT.SQ_ITEM_ENTRADA_ADICAO")));
    // The item key comes from the current row of MainTable. Without that table or field, the value
    // the additions were opened with is used, so the new row belongs to the same item.
    const data::Field* item = MainTable ? MainTable->FindField(QStringLiteral("SEQUENCIAL_ITEM_ENTRADA")) : nullptr;
    d.FieldByName(QStringLiteral("SEQUENCIAL_ITEM_ENTRADA"))
        ->SetValue(item ? item->Value() : Q_Adicao.ParamByName(QStringLiteral("sequencial_item_entrada"))->Value());
}

void TF_Nota_Entrada_Detalhe_Item_Novo::Q_AdicaoBeforePost(data::Dataset& d) {
    // Shows the message, moves to the field if the addition form is visible, and aborts. The abort
    // raises an exception, so the row is not posted and the second check is not reached: with both
    // fields empty, only the missing number is reported.
    auto recusa = [this](const QString& texto, ui::Control* campo) {
        ui::MessageDlg(texto, ui::mtWarning, {ui::mbOK});
        if (F_Adicao->Visible() && campo->CanFocus()) campo->SetFocus();
        rtl::Abort();
    };
    if (d.FieldByName(QStringLiteral("NUMERO_ADICAO"))->IsNull())
        recusa(QStringLiteral("O campo número adição deve ser informado!"), F_Adicao->DBEdit1);
    if (d.FieldByName(QStringLiteral("CODIGO_FABRICANTE"))->IsNull())
        recusa(QStringLiteral("Código do Fabricante inválido ou não informado!"), F_Adicao->DBEdtCodFabricante);
}

TF_Nota_Entrada_Detalhe_Item_Novo::~TF_Nota_Entrada_Detalhe_Item_Novo() {
    // Clears the global only if it points to this instance, so destroying another one leaves it
    // alone.
    if (F_Nota_Entrada_Detalhe_Item_Novo == this) F_Nota_Entrada_Detalhe_Item_Novo = nullptr;
}

namespace {

QString Chave(const data::Query* q) {
    // A missing, closed or empty query gives an empty key instead of an error.
    if (!q || !q->Active() || q->IsEmpty()) return QString();
    const data::Field* f = q->FindField(QStringLiteral("SEQUENCIAL_ITEM_ENTRADA"));
    return f ? f->AsString() : QString();
}

}  // namespace

void TF_Nota_Entrada_Detalhe_Item_Novo::CopiaTotaisNota() {
    if (!MainTable || !MainTable->Active()) return;
    // Field values can be set only while the row is being edited or inserted; in any other state
    // the copy is skipped and no edit is started.
    if (MainTable->State() != data::dsEdit && MainTable->State() != data::dsInsert) return;
    if (!F_Nota_Entrada_Novo) return;
    const data::Query& nota = F_Nota_Entrada_Novo->Q_Nota_Entrada;
    if (!nota.Active() || nota.IsEmpty()) return;
    // Pairs of item field and note column. A note with FRETE 50 puts 50 into FRETE_NOTA of the
    // item.
    static const std::pair<const char*, const char*> kTotais[] = {
        {"CODIGO_EMPRESA", "CODIGO_EMPRESA"},           {"TOTAL_PRODUTOS_NOTA", "TOTAL_PRODUTOS"},
        {"DESCONTOS_NOTA", "DESCONTOS"},                {"DESPESAS_ACESSORIAS_NOTA", "DESPESAS_ACESSORIAS"},
        {"FRETE_NOTA", "FRETE"},
    };
    for (const auto& [item, coluna] : kTotais) {
        data::Field* destino = MainTable->FindField(QString::fromLatin1(item));
        const data::Field* origem = nota.FindField(QString::fromLatin1(coluna));
        // A pair is skipped when either side lacks the field, so a query without one of the
        // columns still gets the others.
        if (destino && origem) destino->SetValue(origem->Value());
    }
}

void TF_Nota_Entrada_Detalhe_Item_Novo::Valor_Unitario(ui::Component&) {
    // The call is recorded with the item key before the copy, even if the copy then does nothing:
    // item 15 gives "Valor_Unitario 15", and no current item gives the name and a blank.
    Chamadas << QStringLiteral("Valor_Unitario ") + Chave(MainTable);
    CopiaTotaisNota();
}

void TF_Nota_Entrada_Detalhe_Item_Novo::RecalculaTotaisNotaEntrada() {
    Chamadas << QStringLiteral("RecalculaTotaisNotaEntrada ") + Chave(MainTable);
    CopiaTotaisNota();
}
