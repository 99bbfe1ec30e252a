// TF_Nota_Entrada_Detalhe_Item_Novo: where the goods go and where they came from. The warehouse that
// receives the item with its lookup and check, the check against the warehouse of a physical reception,
// and the outgoing storage remittance that the item returns.

#include <algorithm>

#include "core/U_DataModule_Library.h"
#include "core/U_PesquisaGlobal.h"
#include "core/U_PesquisaGlobal2.h"
#include "incoming/items/U_Nota_Entrada_Detalhe_Item_Novo.h"
#include "incoming/items/U_Nota_Entrada_Detalhe_Item_Novo_Campos.h"
#include "incoming/register/U_Nota_Entrada_Detalhe_Novo.h"
#include "incoming/register/U_Nota_Entrada_Novo.h"
#include "platform/data/Field.h"
#include "platform/data/Query.h"
#include "platform/rtl/Exceptions.h"
#include "platform/ui/Control.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/StdCtrls.h"

using item_campos::Numero;
using item_campos::Texto;

namespace {

// Each handler works on the edited item row in MainTable together with the note the register form
// holds, so that form has to exist while they run. A search button writes the chosen value into
// the row and then calls the exit handler of its edit, so a picked value passes the same check as
// a typed one. A failed check shows why or returns the focus, then raises Abort to stop whatever
// the caller was doing. The remittance list and the remittance check are built on one FROM and
// WHERE text, so the list offers what the check accepts. LigaAlmoxarifado has to run before
// ValidaNotaAlmoxarifado, which opens the query whose text is set there.
data::Query& NotaAtual() {
    return F_Nota_Entrada_Novo->Q_Nota_Entrada;
}

// The outgoing notes issued to the supplier's own entity under a storage-remittance order category that
// carry a product of the material. Supplier and material are bound.
const char* const kRemessasArmazenagem =
    "  FROM VELDA_MAT.NOTA_SAIDA NS\n"
    "  JOIN VELDA_VEN.CATEGORIA_PEDIDO CP ON CP.SEQUENCIAL_CATEGORIA_PEDIDO = NS.SEQUENCIAL_CATEGORIA_PEDIDO\n"
    "  JOIN VELDA_FIN.CLIENTE C ON C.CODIGO_CLIENTE = NS.CODIGO_CLIENTE\n"
    "  JOIN VELDA_MAT.FORNECEDOR F ON F.ID_ENTIDADE = C.ID_ENTIDADE\n"
    "  JOIN VELDA_VEN.ITEM_SAIDA_PRODUTO ISP ON ISP.SEQUENCIAL_NOTA_SAIDA = NS.SEQUENCIAL_NOTA_SAIDA\n"
    "  JOIN VELDA_VEN.PRODUTO P ON P.SEQUENCIAL_PRODUTO = ISP.SEQUENCIAL_PRODUTO\n"
    " WHERE NS.SITUACAO = 'I'\n"
    "   AND CP.REMESSA_ARMAZENAGEM = 1\n"
    "   AND F.CODIGO_FORNECEDOR = :codigo_fornecedor\n"
    "   AND P.CODIGO_MATERIAL = :codigo_material\n";

}  // namespace

// Prepares the reception query without opening it and attaches the handlers. A control that is
// absent is skipped, and the handlers below test for it again before they use it.
void TF_Nota_Entrada_Detalhe_Item_Novo::LigaAlmoxarifado() {
    Q_ValidaNotaAlmoxarifado.SetDatabase(&Data_Base());
    Q_ValidaNotaAlmoxarifado.SetName(QStringLiteral("Q_ValidaNotaAlmoxarifado"));
    // The note is found by company, supplier, number and series, the number compared as text so
    // that a value with letters finds nothing instead of failing a conversion. Stored items meet
    // reception rows through the warehouse alone, not the material, so the rows multiply: two
    // items and two reception rows in warehouse 3 give four rows. The ORDER BY matters because
    // ValidaNotaAlmoxarifado reads just the first of them.
    Q_ValidaNotaAlmoxarifado.SQL().SetText(QStringLiteral(
        "SELECT IRP.ID_RECEPCAO_PRODUTO, IRP.CODIGO_ALMOXARIFADO ALMOXARIFADO_RECEPCAO,\n"
        "       NE.SEQUENCIAL_NOTA_ENTRADA, NE.NOTA_ENTRADA, NE.SERIE, NE.CODIGO_EMPRESA, NE.CODIGO_FORNECEDOR,\n"
        "       NE.DATA_EMISSAO, IE.SEQUENCIAL_NOTA_ENTRADA SEQUENCIAL_NOTA_ENTRADA_ITEM, IE.CODIGO_MATERIAL,\n"
        "       ALM.DESCRICAO NOME_ALMOXARIFADO\n"
        "  FROM VELDA_VEN.ITEM_RECEPCAO_PRODUTO IRP, VELDA_MAT.NOTA_ENTRADA NE, VELDA_MAT.ITEM_ENTRADA IE,\n"
        "       VELDA_MAT.ALMOXARIFADO ALM\n"
        " WHERE NE.CODIGO_EMPRESA = :CODIGO_EMPRESA\n"
        "   AND NE.CODIGO_FORNECEDOR = :ENTIDADE\n"
        "   AND TO_CHAR(NE.NOTA_ENTRADA) = :NOTA_ENTRADA\n"
        "   AND NE.SERIE = :SERIE\n"
        "   AND IE.SEQUENCIAL_NOTA_ENTRADA = NE.SEQUENCIAL_NOTA_ENTRADA\n"
        "   AND IRP.ID_RECEPCAO_PRODUTO = NE.ID_RECEPCAO_PRODUTO\n"
        "   AND IRP.CODIGO_ALMOXARIFADO = IE.CODIGO_ALMOXARIFADO\n"
        "   AND ALM.CODIGO_ALMOXARIFADO = IRP.CODIGO_ALMOXARIFADO\n"
        " ORDER BY IE.SEQUENCIAL_ITEM_ENTRADA, IRP.ID_ITEM_RECEPCAO_PRODUTO"));
    if (b_almoxarifado) b_almoxarifado->OnClick = [this](ui::Component& s) { b_almoxarifadoClick(s); };
    if (DBEdit11) {
        DBEdit11->OnKeyDown = [this](ui::Control& s, int& k, ui::TShiftState sh) { DBEdit11KeyDown(s, k, sh); };
        DBEdit11->OnExit = [this](ui::Component& s) { DBEdit11Exit(s); };
    }
    if (btnNotaRemessa) btnNotaRemessa->OnClick = [this](ui::Component& s) { btnNotaRemessaClick(s); };
    if (edtNotaRemessa) {
        edtNotaRemessa->OnKeyDown = [this](ui::Control& s, int& k, ui::TShiftState sh) { edtNotaRemessaKeyDown(s, k, sh); };
        edtNotaRemessa->OnExit = [this](ui::Component& s) { edtNotaRemessaExit(s); };
    }
}

// The panels of the code row in their order: product code, remittance (when shown), manufacturer code,
// direct application; each right after the one before, on the next line of the code column when the
// line is full.
void TF_Nota_Entrada_Detalhe_Item_Novo::PosicionaPaineisCodigo() {
    // The product code panel is the anchor the others are measured from, and the remittance panel
    // is switched below, so both are required. The other two panels may be missing and are skipped
    // in the loop.
    if (!pnlCodigoProduto || !pnlNotaSaida) return;
    const bool mostra =
        F_Nota_Entrada_Detalhe_Novo && F_Nota_Entrada_Detalhe_Novo->vRealizaApontamentoRetornoNotaRemessa == 1;
    pnlNotaSaida->SetVisible(mostra);
    // The product panel's own width is the width of a line, and x starts at its right edge, so the
    // first panel placed drops to the line below. With left 10 and width 300 the limit is 310: a
    // 120 wide panel goes to 10, a 150 wide one follows at 130 and ends at 280, and a 100 wide one
    // would reach 380 and so wraps.
    const int esquerda = pnlCodigoProduto->Left();
    const int direita = esquerda + pnlCodigoProduto->Width();
    int x = direita;
    int topo = pnlCodigoProduto->Top();
    int base = topo + pnlCodigoProduto->Height();
    // A hidden remittance panel enters the list as nullptr, so it takes no space and the next
    // panel moves up into its place.
    for (ui::Control* p : {mostra ? static_cast<ui::Control*>(pnlNotaSaida) : nullptr,
                           static_cast<ui::Control*>(pnlFabricante), static_cast<ui::Control*>(pnlAplicacaoDireta)}) {
        if (!p) continue;
        // The second condition keeps a panel wider than the whole line from wrapping when it
        // already stands at the left edge, which would only leave an empty line above it.
        if (x + p->Width() > direita && x > esquerda) {
            x = esquerda;
            topo = base;
        }
        p->SetLeft(x);
        p->SetTop(topo);
        x += p->Width();
        // Keeps the lowest bottom edge seen so far, so the next line starts below the tallest
        // panel and not just below the last one.
        base = std::max(base, topo + p->Height());
    }
}

// Lets the clerk pick a warehouse from a list, writes its code to the item and has the exit
// handler check it and fill in the name.
void TF_Nota_Entrada_Detalhe_Item_Novo::b_almoxarifadoClick(ui::Component&) {
    ui::Control* edit = DBEdit11;
    if (!MainTable || !F_PesquisaGlobal) return;
    if (edit && edit->CanFocus()) edit->SetFocus();
    F_PesquisaGlobal->Query->Close();
    // Offers only warehouses of the note's company with an active stock row for the item's
    // material. While the item has no material the parameter is null, the comparison matches
    // nothing and the list is empty.
    F_PesquisaGlobal->Query->SQL().SetText(QStringLiteral(
        "SELECT A.NOME \"Nome\", A.CODIGO_ALMOXARIFADO \"Código\"\n"
        "  FROM VELDA_MAT.V_ALMOXARIFADO A, VELDA_MAT.ESTOQUE E\n"
        " WHERE E.CODIGO_ALMOXARIFADO = A.CODIGO_ALMOXARIFADO\n"
        "   AND A.CODIGO_EMPRESA = :empresa\n"
        "   AND E.ATIVO = 1\n"
        "   AND E.CODIGO_MATERIAL = :codigo_material\n"
        " ORDER BY A.NOME"));
    F_PesquisaGlobal->Query->ParamByName(QStringLiteral("empresa"))
        ->SetValue(NotaAtual().FieldByName(QStringLiteral("CODIGO_EMPRESA"))->Value());
    F_PesquisaGlobal->Query->ParamByName(QStringLiteral("codigo_material"))
        ->SetValue(MainTable->FieldByName(QStringLiteral("CODIGO_MATERIAL"))->Value());
    // The code is the second column of the select above, so a change in the column order has to be
    // matched here.
    F_PesquisaGlobal->ResultField = 2;
    F_PesquisaGlobal->WordSearch = false;
    QVariant escolhido;
    F_PesquisaGlobal->Open(escolhido);
    // Nothing was chosen: the row keeps the warehouse it had and no check runs.
    if (!escolhido.isValid() || escolhido.isNull()) return;
    MainTable->FieldByName(QStringLiteral("CODIGO_ALMOXARIFADO"))->SetValue(escolhido);
    // Setting the field by code does not make the edit lose focus, so the check and the name
    // lookup are called directly.
    DBEdit11Exit(*this);
}

void TF_Nota_Entrada_Detalhe_Item_Novo::DBEdit11KeyDown(ui::Component&, int& Key, ui::TShiftState) {
    // The key works only while the button is enabled, so it opens no search that the button itself
    // would refuse.
    if (Key == ui::VK_F3 && b_almoxarifado && b_almoxarifado->Enabled()) b_almoxarifado->Click();
}

// Checks the item's warehouse for its company and material and shows the warehouse name.
// ValidaAlmoxarifado answers with the name, and an empty answer counts as a refusal.
void TF_Nota_Entrada_Detalhe_Item_Novo::DBEdit11Exit(ui::Component&) {
    ui::Control* edit = DBEdit11;
    // A locked edit cannot have changed the code, so the stored name stays and nothing is checked.
    if (!MainTable || !edit || !edit->Enabled() || edit->ReadOnly()) return;
    data::Query& item = *MainTable;
    QString nome;
    // A new item takes the note's company; a stored one keeps its own.
    const double empresa =
        item.State() == data::dsInsert ? Numero(NotaAtual(), "CODIGO_EMPRESA") : Numero(item, "CODIGO_EMPRESA");
    const double almoxarifado = Numero(item, "CODIGO_ALMOXARIFADO");
    if (almoxarifado > 0 && F_Nota_Entrada_Detalhe_Novo) {
        nome = F_Nota_Entrada_Detalhe_Novo->ValidaAlmoxarifado(almoxarifado, empresa, Numero(item, "CODIGO_MATERIAL"));
        // The focus goes back before Abort, because Abort raises and nothing after it runs. The
        // name column is not touched on this path.
        if (nome.isEmpty()) {
            if (edit->CanFocus()) edit->SetFocus();
            rtl::Abort();
        }
    }
    // With no warehouse given, nome is still empty and this clears the name of the former one. A
    // row whose query lacks the column is left alone.
    if (data::Field* f = item.FindField(QStringLiteral("NOME_ALMOXARIFADO"))) f->SetAsString(nome);
}

// Stops the caller when the item's warehouse differs from the one of the note's physical
// reception. It returns quietly when there is nothing to compare or the two agree.
void TF_Nota_Entrada_Detalhe_Item_Novo::ValidaNotaAlmoxarifado() {
    if (!MainTable) return;
    const data::Query& nota = NotaAtual();
    data::Query& q = Q_ValidaNotaAlmoxarifado;
    // The query stays open after the previous check, so it is closed first and then read again
    // with the current note's values.
    q.Close();
    q.ParamByName(QStringLiteral("CODIGO_EMPRESA"))->SetValue(nota.FieldByName(QStringLiteral("CODIGO_EMPRESA"))->Value());
    q.ParamByName(QStringLiteral("ENTIDADE"))->SetValue(nota.FieldByName(QStringLiteral("CODIGO_FORNECEDOR"))->Value());
    q.ParamByName(QStringLiteral("NOTA_ENTRADA"))->SetAsString(Texto(nota, "NOTA_ENTRADA"));
    q.ParamByName(QStringLiteral("SERIE"))->SetAsString(Texto(nota, "SERIE"));
    q.Open();
    const data::Query& item = *MainTable;
    if (Numero(item, "CODIGO_MATERIAL") == 0) return;
    // Only the first reception row counts.
    if (Numero(item, "CODIGO_ALMOXARIFADO") == Numero(q, "ALMOXARIFADO_RECEPCAO")) return;
    // The warehouses differ here, but that counts only for the same material. With item warehouse
    // 5, reception warehouse 3 and material 77 on both sides the message appears; with material 80
    // in the reception row the item passes. When the query found no row its material reads as 0,
    // which also passes, since the item's own is not 0.
    if (Numero(item, "CODIGO_MATERIAL") != Numero(q, "CODIGO_MATERIAL")) return;
    ui::Control* edit = DBEdit11;
    // The warehouse is named as the clerk sees it on screen, with the row's columns as fallback.
    // Passing all the texts to one arg call replaces the places in a single pass, so a percent
    // sign inside a warehouse name is not taken for a place.
    ui::MessageDlg(QStringLiteral("O Almoxarifado: %1 - %2 está Divergente do Almoxarifado %3 - %4 Informado nos Itens da "
                                  "Nota: %5 Série: %6 Emitida Dia: %7 Por Favor, Verifique o Almoxarifado!")
                       .arg(edit ? edit->Text() : Texto(item, "CODIGO_ALMOXARIFADO"),
                            DBTextAlmoxarifado ? DBTextAlmoxarifado->Caption() : Texto(item, "NOME_ALMOXARIFADO"),
                            Texto(q, "ALMOXARIFADO_RECEPCAO"), Texto(q, "NOME_ALMOXARIFADO"), Texto(q, "NOTA_ENTRADA"),
                            Texto(q, "SERIE"), Texto(q, "DATA_EMISSAO")),
                   ui::mtError, {ui::mbOK});
    rtl::Abort();
}

// Lets the clerk pick a remittance by its number. The list returns the number and not the key, so
// the exit handler has to look the key up afterwards.
void TF_Nota_Entrada_Detalhe_Item_Novo::btnNotaRemessaClick(ui::Component&) {
    ui::Control* botao = btnNotaRemessa;
    ui::Control* edit = edtNotaRemessa;
    if (!MainTable || !F_PesquisaGlobal2 || (botao && !botao->Enabled())) return;
    if (edit && edit->CanFocus()) edit->SetFocus();
    QVariant escolhido;
    // DISTINCT is needed because the shared joins give one row per item line: a note carrying the
    // material on three lines would be listed three times. The shared text ends inside its WHERE
    // clause, so only further conditions or an ORDER BY can follow it.
    F_PesquisaGlobal2->Open(
        QStringLiteral("SELECT DISTINCT NS.NOTA_SAIDA \"Nota Saída\", NS.DATA_SAIDA \"Data Saída\"\n") +
            QLatin1String(kRemessasArmazenagem) + QStringLiteral(" ORDER BY NS.DATA_SAIDA"),
        ValoresPesquisa{{QStringLiteral("codigo_fornecedor"), NotaAtual().FieldByName(QStringLiteral("CODIGO_FORNECEDOR"))->Value()},
                        {QStringLiteral("codigo_material"), MainTable->FieldByName(QStringLiteral("CODIGO_MATERIAL"))->Value()}},
        1, escolhido, pgWordSearch, 1, 1);
    if (!escolhido.isValid() || escolhido.isNull()) return;
    MainTable->FieldByName(QStringLiteral("NOTA_REMESSA"))->SetValue(escolhido);
    edtNotaRemessaExit(*this);
}

void TF_Nota_Entrada_Detalhe_Item_Novo::edtNotaRemessaKeyDown(ui::Component&, int& Key, ui::TShiftState) {
    if (Key == ui::VK_F3 && btnNotaRemessa && btnNotaRemessa->Enabled()) btnNotaRemessa->Click();
}

// Turns the typed remittance number into the key of the outgoing note, SEQUENCIAL_NOTA_SAIDA,
// which is what links the item to that note.
void TF_Nota_Entrada_Detalhe_Item_Novo::edtNotaRemessaExit(ui::Component&) {
    if (!MainTable) return;
    data::Query& item = *MainTable;
    data::Field* chave = item.FieldByName(QStringLiteral("SEQUENCIAL_NOTA_SAIDA"));
    // The number is compared as exact text, so surrounding blanks would make a valid one miss: "
    // 123 " is searched as "123".
    const QString numero = Texto(item, "NOTA_REMESSA").trimmed();
    // An emptied number must also drop the key, or the item would stay linked to the former
    // remittance.
    if (numero.isEmpty()) {
        chave->Clear();
        return;
    }
    // Supplier, material and number all bound: nothing typed reaches the statement's text.
    data::Query q(&Data_Base());
    q.SQL().SetText(QStringLiteral("SELECT NS.SEQUENCIAL_NOTA_SAIDA\n") + QLatin1String(kRemessasArmazenagem) +
                    QStringLiteral("   AND TO_CHAR(NS.NOTA_SAIDA) = :nota_saida\n ORDER BY NS.SEQUENCIAL_NOTA_SAIDA"));
    q.ParamByName(QStringLiteral("codigo_fornecedor"))
        ->SetValue(NotaAtual().FieldByName(QStringLiteral("CODIGO_FORNECEDOR"))->Value());
    q.ParamByName(QStringLiteral("codigo_material"))->SetValue(item.FieldByName(QStringLiteral("CODIGO_MATERIAL"))->Value());
    q.ParamByName(QStringLiteral("nota_saida"))->SetAsString(numero);
    q.Open();
    if (q.IsEmpty()) {
        ui::MessageDlg(QStringLiteral("Atenção! Nota Remessa não localizada. Por favor verifique."), ui::mtInformation,
                       {ui::mbOK});
        // The key is cleared before Abort raises, so a number that was not found does not leave
        // the key of an earlier one behind.
        chave->Clear();
        if (edtNotaRemessa && edtNotaRemessa->CanFocus()) edtNotaRemessa->SetFocus();
        rtl::Abort();
    }
    // When several notes carry the number, the one with the lowest key is taken, as the statement
    // orders by it.
    chave->SetValue(q.FieldByName(QStringLiteral("SEQUENCIAL_NOTA_SAIDA"))->Value());
}
