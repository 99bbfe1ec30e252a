// Item detail of a typed note: the stock location the item leaves from and the fixed assets it carries.

#include <memory>

#include "core/U_DataModule_Library.h"
#include "core/U_PesquisaGlobal.h"
#include "core/U_VELDA.h"
#include "platform/data/Field.h"
#include "platform/data/Query.h"
#include "platform/rtl/Exceptions.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/StdCtrls.h"
#include "sales/notes/standalone/U_Nota_Avulsa.h"
#include "sales/notes/standalone/item/U_Nota_Avulsa_Detalhe_Item.h"

namespace {
// Serves the item's two lookups, stock location and fixed assets, through the shared search form
// F_PesquisaGlobal, which gets new SQL before each opening. A location picked there is written to
// the item and then goes through the same exit check as a typed code. Asset links live in Q_Bens
// and are committed as soon as they are added or deleted, apart from the saving of the item
// itself. The location paths need a material first, because the stock table decides which
// locations are valid.
const char* const kSemMaterial = "É Necessário Informar o Produtos!";
}  // namespace

// Ends in rtl::Abort when the material is blank, so callers simply go on to the next line and need
// no result to test.
void TF_Nota_Avulsa_Detalhe_Item::ExigeMaterial() {
    if (!Campo("CODIGO_MATERIAL")->AsString().isEmpty()) return;
    ui::MessageDlg(QString::fromUtf8(kSemMaterial), ui::mtWarning, ui::MsgDlgButtons{ui::mbOK});
    if (DBE_Codigo->CanFocus()) DBE_Codigo->SetFocus();
    rtl::Abort();
}

void TF_Nota_Avulsa_Detalhe_Item::SB_AlmoxarifadoClick() {
    ExigeMaterial();
    F_PesquisaGlobal->Query->Close();
    // A location is offered if it has a stock row for this material; the balance is not looked at.
    // WordSearch is not bound here, unlike the other two parameters.
    F_PesquisaGlobal->Query->SQL().SetText(QStringLiteral(
        "SELECT A.CODIGO_ALMOXARIFADO \"Código\", A.NOME \"Descrição\" FROM VELDA_MAT.V_ALMOXARIFADO A\n"
        " WHERE A.CODIGO_EMPRESA = :empresa AND UPPER(A.NOME) LIKE :WordSearch\n"
        "   AND EXISTS (SELECT 1 FROM VELDA_MAT.ESTOQUE E WHERE E.CODIGO_ALMOXARIFADO = A.CODIGO_ALMOXARIFADO\n"
        "                  AND E.CODIGO_MATERIAL = :material)\n"
        " ORDER BY 2"));
    F_PesquisaGlobal->Query->ParamByName(QStringLiteral("empresa"))->SetAsInteger(F_Nota_Avulsa->EmpresaSelecionada());
    F_PesquisaGlobal->Query->ParamByName(QStringLiteral("material"))->SetValue(Campo("CODIGO_MATERIAL")->Value());
    // Counts the selected columns from 1, so this returns the code and not the name.
    F_PesquisaGlobal->ResultField = 1;
    F_PesquisaGlobal->WordSearch = true;
    QVariant codigo;
    F_PesquisaGlobal->Open(codigo);
    // Closing the search without a choice leaves the item untouched, not even put into edit mode.
    if (!codigo.isValid() || codigo.isNull()) return;
    // Edit mode has to come first: the field is written next, and the exit check below returns at
    // once when the item is not being edited.
    if (!Editando()) Item().Edit();
    Campo("CODIGO_ALMOXARIFADO")->SetValue(codigo);
    if (DBE_Almoxarifado->CanFocus()) DBE_Almoxarifado->SetFocus();
    DBE_AlmoxarifadoExit();
}

// Repeats the company and stock conditions of the search, so a typed code cannot get round them. A
// match fills in the name; a miss clears both code and name.
void TF_Nota_Avulsa_Detalhe_Item::DBE_AlmoxarifadoExit() {
    if (!Editando()) return;
    // A code of 0 means no location, and is accepted before the material is demanded.
    if (Valor("CODIGO_ALMOXARIFADO") == 0) {
        Campo("DESCRICAO_ALMOXARIFADO")->Clear();
        return;
    }
    ExigeMaterial();
    auto Q = std::make_unique<data::Query>(&Data_Base());
    Q->SQL().SetText(QStringLiteral(
        "SELECT A.NOME FROM VELDA_MAT.V_ALMOXARIFADO A\n"
        " WHERE A.CODIGO_ALMOXARIFADO = :almoxarifado AND A.CODIGO_EMPRESA = :empresa\n"
        "   AND EXISTS (SELECT 1 FROM VELDA_MAT.ESTOQUE E WHERE E.CODIGO_ALMOXARIFADO = A.CODIGO_ALMOXARIFADO\n"
        "                  AND E.CODIGO_MATERIAL = :material)"));
    Q->ParamByName(QStringLiteral("almoxarifado"))->SetValue(Campo("CODIGO_ALMOXARIFADO")->Value());
    Q->ParamByName(QStringLiteral("empresa"))->SetAsInteger(F_Nota_Avulsa->EmpresaSelecionada());
    Q->ParamByName(QStringLiteral("material"))->SetValue(Campo("CODIGO_MATERIAL")->Value());
    Q->Open();
    if (!Q->IsEmpty()) {
        Campo("DESCRICAO_ALMOXARIFADO")->SetValue(Q->FieldByName(QStringLiteral("NOME"))->Value());
        return;
    }
    ui::MessageBox(QStringLiteral("Almoxarifado não localizado ou inativo!\nVerifique se o código foi digitado corretamente."),
                   QStringLiteral(" Atenção "), ui::MB_OK | ui::MB_ICONWARNING);
    // Focus moves only if it is elsewhere, since the search button calls this check with the field
    // normally focused already.
    if (ActiveControl() != DBE_Almoxarifado && DBE_Almoxarifado->CanFocus()) DBE_Almoxarifado->SetFocus();
    Campo("DESCRICAO_ALMOXARIFADO")->Clear();
    Campo("CODIGO_ALMOXARIFADO")->Clear();
}

void TF_Nota_Avulsa_Detalhe_Item::B_AdicionaAdiantamentoClick() {
    if (Editando()) Grava();
    if (!Editando()) Item().Edit();
    // With a quantity of 3 and 3 assets linked, a fourth is refused here before the search opens.
    if (Q_Bens.RecordCount() == Valor("QUANTIDADE")) {
        ui::MessageDlg(QStringLiteral("A quantidade de bens não pode ser maior que a quantidade total de itens!"), ui::mtWarning,
                       ui::MsgDlgButtons{ui::mbOK});
        if (DBE_Quantidade->CanFocus()) DBE_Quantidade->SetFocus();
        rtl::Abort();
    }
    F_PesquisaGlobal->Query->Close();
    // Leaves out assets with a write-off date and those already linked to this same item; links to
    // other items are not considered.
    F_PesquisaGlobal->Query->SQL().SetText(QStringLiteral(
        "SELECT B.DESCRICAO \"Descrição\", B.CODIGO_BEM \"Código\", B.ID_BEM \"ID\" FROM VELDA_FIS.BEM B\n"
        " WHERE B.DATA_BAIXA IS NULL AND UPPER(B.DESCRICAO) LIKE :WordSearch\n"
        "   AND NOT EXISTS (SELECT 1 FROM VELDA_MAT.ITEM_NOTA_SERVICO_BEM IB WHERE IB.ID_BEM = B.ID_BEM\n"
        "                      AND IB.SEQUENCIAL_ITEM_NOTA_SERVICO = :item)\n"
        " ORDER BY 1"));
    F_PesquisaGlobal->Query->ParamByName(QStringLiteral("item"))->SetValue(Campo("SEQUENCIAL_ITEM_NOTA_SERVICO")->Value());
    // Third column, ID_BEM, the key stored in the link row, not the CODIGO_BEM shown beside it.
    F_PesquisaGlobal->ResultField = 3;
    F_PesquisaGlobal->WordSearch = true;
    QVariant bem;
    F_PesquisaGlobal->Open(bem);
    if (!bem.isValid() || bem.isNull()) return;
    Q_Bens.Append();
    Q_Bens.FieldByName(QStringLiteral("ID_ITEM_NOTA_SERVICO_BEM"))->SetAsFloat(ProximoSequencial(QStringLiteral("VELDA_MAT.SQ_ITEM_NOTA_SERVICO_BEM")));
    Q_Bens.FieldByName(QStringLiteral("SEQUENCIAL_ITEM_NOTA_SERVICO"))->SetValue(Campo("SEQUENCIAL_ITEM_NOTA_SERVICO")->Value());
    Q_Bens.FieldByName(QStringLiteral("ID_BEM"))->SetValue(bem);
    Q_Bens.Post();
    Q_Bens.ApplyUpdates();
    Data_Base().CommitAtOnce({&Q_Bens});
    // Only three fields were filled in by hand, so the rows are read again to bring in whatever
    // else the query selects.
    Q_Bens.Close();
    Q_Bens.Open();
}

// Removes the link row under the cursor, not the asset itself, and commits at once.
void TF_Nota_Avulsa_Detalhe_Item::B_ExcluiAdiantamentoClick() {
    if (Q_Bens.IsEmpty()) return;
    if (ui::MessageDlg(QStringLiteral("Deseja excluir registro?"), ui::mtConfirmation, ui::mbYesNo) != ui::mrYes) return;
    Q_Bens.Delete();
    Q_Bens.ApplyUpdates();
    Data_Base().CommitAtOnce({&Q_Bens});
}
