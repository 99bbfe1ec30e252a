/*
 * Edits one export line of an order item: the incoming note that the goods came from, an R.E.
 * number and the quantity exported. The note's key is either typed or picked in a lookup that
 * lists notes of the item's product with a balance left. Both ways end in the key's exit handler,
 * which queries the note again and copies its number, series, date and supplier into the line. The
 * bound texts then show those values. The product comes from the owning item dialog, so the form
 * depends on that owner for its data source and its queries.
 */
#include "sales/orders/U_DigitacaoPedidoDetalheProdutoExportacao.h"

#include "core/U_PesquisaGlobal5.h"
#include "platform/data/Query.h"
#include "platform/rtl/Exceptions.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/StdCtrls.h"
#include "sales/orders/U_DigitacaoPedidoDetalheProduto.h"
#include "sales/orders/U_DigitacaoPedidoDetalhe_Consulta.h"

namespace {
using pedido_detalhe::abreConsulta;
using pedido_detalhe::vazio;

constexpr int VK_F3 = 114;
}  // namespace

// The cast gives null for a missing or different owner. The controls are then built without a
// binding and the lookup button does nothing.
TF_DigitacaoPedidoDetalheProdutoExportacao::TF_DigitacaoPedidoDetalheProdutoExportacao(ui::Component* owner, const QString& name)
    : TF_DetailGrid5(owner, name), itemDialogo_(dynamic_cast<TF_DigitacaoPedidoDetalheProduto*>(owner)) {
    SetCaption(QStringLiteral("Detalhe Itens Exportação"));
    SetBounds(0, 0, 520, 260);
    data::DataSource* ds = itemDialogo_ ? itemDialogo_->DS_ItemPedidoExportacao : nullptr;
    auto* painel = new ui::Panel(this, QStringLiteral("pnlExportacao"), this);
    painel->SetAlign(ui::alClient);
    painel->SetCaption(QString());
    // Running vertical position shared by the helpers below through their reference captures. An
    // edit moves it down by 26 and a text by 24, so the order of the calls is the order on screen,
    // and a row inserted between them shifts the rest by itself.
    int topo = 8;
    auto rotulo = [&](const QString& texto) {
        auto* l = new ui::Label(this, QString(), painel);
        l->SetCaption(texto);
        l->SetBounds(8, topo + 2, 140, 17);
    };
    auto edit = [&](const char* nome, const QString& titulo, const char* campo, int w = 140) {
        rotulo(titulo);
        auto* e = new ui::DBEdit(this, QLatin1String(nome), painel);
        e->SetBounds(150, topo, w, 21);
        if (ds) e->Bind(ds, QLatin1String(campo));
        topo += 26;
        return e;
    };
    auto texto = [&](const char* nome, const QString& titulo, const char* campo) {
        rotulo(titulo);
        auto* t = new ui::DBText(this, QLatin1String(nome), painel);
        t->SetBounds(150, topo + 2, 340, 17);
        if (ds) t->Bind(ds, QLatin1String(campo));
        topo += 24;
        return t;
    };
    edtNumeroRE = edit("edtNumeroRE", QStringLiteral("Número R.E."), "NUMERO_RE", 180);
    edtChaveNota = edit("edtChaveNota", QStringLiteral("Chave Nota de Entrada"), "SEQUENCIAL_NOTA_ENTRADA", 100);
    B_Nota = new ui::SpeedButton(this, QStringLiteral("B_Nota"), painel);
    B_Nota->SetCaption(QStringLiteral("..."));
    // The edit helper has already moved topo to the next row, so the 26 is taken back to put the
    // button beside its field: the key's edit sits at 34, topo is then 60, and 60 - 26 gives 34.
    // The edit ends at 150 + 100 = 250, just left of the button. A change to the helper's step
    // must be repeated here.
    B_Nota->SetBounds(252, topo - 26, 23, 22);
    DBTextNota = texto("DBTextNota", QStringLiteral("Nota de Entrada"), "NOTA_ENTRADA");
    DBTextSerie = texto("DBTextSerie", QStringLiteral("Série"), "SERIE");
    DBTextDataEntrada = texto("DBTextDataEntrada", QStringLiteral("Data de Entrada"), "DATA_ENTRADA");
    DBTextFornecedor = texto("DBTextFornecedor", QStringLiteral("Fornecedor"), "FORNECEDOR");
    edtQuantidadeExportada = edit("edtQuantidadeExportada", QStringLiteral("Quantidade Exportada"), "QUANTIDADE_EXPORTADA");
    FirstTabField = edtNumeroRE;
    // The handlers outlive the constructor, so they capture only this and none of the layout
    // locals. F3 in the key field goes through the button's click and so opens the same lookup.
    B_Nota->OnClick = [this](ui::Component& s) { B_NotaClick(s); };
    edtChaveNota->OnExit = [this](ui::Component& s) { edtChaveNotaExit(s); };
    edtChaveNota->OnKeyDown = [this](ui::Control&, int& key, ui::TShiftState) {
        if (key == VK_F3) B_Nota->Click();
    };
}

// Lists the notes with a balance above zero and puts the chosen one in the line. With 100 bought,
// 30 exported by printed outgoing notes and 50 held by order lines, the balance is 20 and the note
// is listed; with 70 held it is 0 and the note is left out. Each NVL to 0 matters, because a sum
// over no rows is null and would make the whole balance null. Orders with a null status count as
// not cancelled. TRUNC lets an operation code with decimals match its whole number.
void TF_DigitacaoPedidoDetalheProdutoExportacao::B_NotaClick(ui::Component&) {
    if (!MainTable || !itemDialogo_) return;
    // Its key feeds the NOT EXISTS that hides notes already used by another line of this item. If
    // the key is null, that comparison matches no row and no note is hidden.
    auto* item = itemDialogo_->Item();
    // Incoming notes of operations 1501/2501 of the product with a balance left: what was bought, less what
    // printed outgoing notes exported and what lines of orders not cancelled hold.
    const QString sql = QStringLiteral(
        "SELECT X.* FROM (\n"
        "SELECT N.SEQUENCIAL_NOTA_ENTRADA \"Código\", N.DATA_ENTRADA \"Data Entrada\", NVL(NF.ESPECIE, N.ESPECIE) \"Espécie\", NVL(NF.SERIE, N.SERIE) \"Série\",\n"
        "       N.NOTA_ENTRADA \"Documento\", F.CODIGO_FORNECEDOR || '-' || F.RAZAO_SOCIAL \"Fornecedor\",\n"
        "       IE.QUANTIDADE \"Quantidade Compra\", IE.UNIDADE_MEDIDA \"Unidade Medida\",\n"
        "       IE.QUANTIDADE\n"
        "       - NVL((SELECT SUM(INE.QUANTIDADE_EXPORTADA) FROM VELDA_MAT.ITEM_NOTA_EXPORTACAO INE, VELDA_MAT.ITEM_NOTA_SERVICO INS,\n"
        "                     VELDA_MAT.NOTA_SAIDA NS\n"
        "               WHERE INE.SEQUENCIAL_NOTA_ENTRADA = N.SEQUENCIAL_NOTA_ENTRADA AND INE.CODIGO_MATERIAL = IE.CODIGO_MATERIAL\n"
        "                 AND INS.SEQUENCIAL_ITEM_NOTA_SERVICO = INE.SEQUENCIAL_ITEM_NOTA_SERVICO\n"
        "                 AND NS.SEQUENCIAL_NOTA_SAIDA = INS.SEQUENCIAL_NOTA_SAIDA AND NS.SITUACAO = 'I'), 0)\n"
        "       - NVL((SELECT SUM(E.QUANTIDADE_EXPORTADA) FROM VELDA_VEN.ITEM_PEDIDO_EXPORTACAO E, VELDA_VEN.ITEM_PEDIDO I,\n"
        "                     VELDA_VEN.PEDIDO P\n"
        "               WHERE E.SEQUENCIAL_NOTA_ENTRADA = N.SEQUENCIAL_NOTA_ENTRADA AND E.CODIGO_MATERIAL = IE.CODIGO_MATERIAL\n"
        "                 AND I.SEQUENCIAL_ITEM_PEDIDO = E.SEQUENCIAL_ITEM_PEDIDO AND P.SEQUENCIAL_PEDIDO = I.SEQUENCIAL_PEDIDO\n"
        "                 AND NVL(P.SITUACAO, ' ') <> 'C'), 0) \"Saldo\"\n"
        "  FROM VELDA_MAT.NOTA_ENTRADA N, VELDA_MAT.ITEM_ENTRADA IE, VELDA_MAT.FORNECEDOR F, VELDA_NFE.NOTA_FISCAL NF,\n"
        "       VELDA_VEN.PRODUTO PR\n"
        " WHERE IE.SEQUENCIAL_NOTA_ENTRADA = N.SEQUENCIAL_NOTA_ENTRADA AND F.CODIGO_FORNECEDOR(+) = N.CODIGO_FORNECEDOR\n"
        "   AND NF.ID_NOTA_FISCAL(+) = N.ID_NOTA_FISCAL\n"
        "   AND TRUNC(IE.CODIGO_NATUREZA_OPERACAO) IN (1501, 2501)\n"
        "   AND PR.CODIGO_PRODUTO = :PRODUTO AND IE.CODIGO_MATERIAL = PR.CODIGO_MATERIAL\n"
        "   AND NOT EXISTS (SELECT 1 FROM VELDA_VEN.ITEM_PEDIDO_EXPORTACAO E2\n"
        "                    WHERE E2.SEQUENCIAL_NOTA_ENTRADA = N.SEQUENCIAL_NOTA_ENTRADA AND E2.SEQUENCIAL_ITEM_PEDIDO = :ITEM)\n"
        ") X WHERE X.\"Saldo\" > 0 ORDER BY 1");
    QVariant codigo;
    F_PesquisaGlobal5->Open(sql,
                            {{QStringLiteral("PRODUTO"), itemDialogo_->Codigo_Produto->Text().trimmed()},
                             {QStringLiteral("ITEM"), item ? item->FieldByName(QStringLiteral("SEQUENCIAL_ITEM_PEDIDO"))->Value() : QVariant()}},
                            1, codigo, QString(), pgWordSearch, 2, 1);
    // Nothing was chosen, so the line is left as it was, including its edit state.
    if (vazio(codigo)) return;
    // A field can be assigned only while the row is being inserted or edited, so a row in another
    // state is put in edit first.
    if (MainTable->State() != data::dsInsert && MainTable->State() != data::dsEdit) MainTable->Edit();
    MainTable->FieldByName(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"))->SetValue(codigo);
    // Setting the field from code does not leave the edit, so the exit handler is called directly
    // to check the key and fill in the note's data.
    edtChaveNotaExit(*edtChaveNota);
}

// Runs on leaving the key field and after a lookup. The line's own quantity is left out of the
// balance: if the note has 100, other lines hold 60 and this one 40, the balance is 40 and the key
// stays valid, where counting this line would give 0 and refuse it. NVL(:LINHA, -1) covers a line
// without an id yet, since a comparison with null would drop every line from the sum. Without an
// item dialog the product is null and no note matches.
void TF_DigitacaoPedidoDetalheProdutoExportacao::edtChaveNotaExit(ui::Component&) {
    if (!MainTable) return;
    const QVariant nota = MainTable->FieldByName(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"))->Value();
    // A blank key is no error here; the field can be left without choosing a note.
    if (vazio(nota)) return;
    // A typed key is held to what the lookup offers: an item of the product of operation 1501/2501 with a
    // balance left (this line's own quantity not counted), so that no line exports more than the note holds.
    auto Q = abreConsulta(QStringLiteral("SELECT N.NOTA_ENTRADA, N.DATA_ENTRADA, NVL(NF.SERIE, N.SERIE) SERIE, F.CODIGO_FORNECEDOR || '-' || F.RAZAO_SOCIAL FORNECEDOR\n"
                                         "  FROM VELDA_MAT.NOTA_ENTRADA N, VELDA_MAT.FORNECEDOR F, VELDA_NFE.NOTA_FISCAL NF\n"
                                         " WHERE N.SEQUENCIAL_NOTA_ENTRADA = :NOTA AND F.CODIGO_FORNECEDOR = N.CODIGO_FORNECEDOR\n"
                                         "   AND NF.ID_NOTA_FISCAL(+) = N.ID_NOTA_FISCAL\n"
                                         "   AND EXISTS (SELECT 1 FROM VELDA_MAT.ITEM_ENTRADA IE, VELDA_VEN.PRODUTO PR\n"
                                         "                WHERE IE.SEQUENCIAL_NOTA_ENTRADA = N.SEQUENCIAL_NOTA_ENTRADA\n"
                                         "                  AND TRUNC(IE.CODIGO_NATUREZA_OPERACAO) IN (1501, 2501)\n"
                                         "                  AND PR.CODIGO_PRODUTO = :PRODUTO AND IE.CODIGO_MATERIAL = PR.CODIGO_MATERIAL\n"
                                         "                  AND IE.QUANTIDADE\n"
                                         "                      - NVL((SELECT SUM(INE.QUANTIDADE_EXPORTADA)\n"
                                         "                               FROM VELDA_MAT.ITEM_NOTA_EXPORTACAO INE, VELDA_MAT.ITEM_NOTA_SERVICO INS,\n"
                                         "                                    VELDA_MAT.NOTA_SAIDA NS\n"
                                         "                              WHERE INE.SEQUENCIAL_NOTA_ENTRADA = N.SEQUENCIAL_NOTA_ENTRADA\n"
                                         "                                AND INE.CODIGO_MATERIAL = IE.CODIGO_MATERIAL\n"
                                         "                                AND INS.SEQUENCIAL_ITEM_NOTA_SERVICO = INE.SEQUENCIAL_ITEM_NOTA_SERVICO\n"
                                         "                                AND NS.SEQUENCIAL_NOTA_SAIDA = INS.SEQUENCIAL_NOTA_SAIDA AND NS.SITUACAO = 'I'), 0)\n"
                                         "                      - NVL((SELECT SUM(E.QUANTIDADE_EXPORTADA)\n"
                                         "                               FROM VELDA_VEN.ITEM_PEDIDO_EXPORTACAO E, VELDA_VEN.ITEM_PEDIDO I, VELDA_VEN.PEDIDO P\n"
                                         "                              WHERE E.SEQUENCIAL_NOTA_ENTRADA = N.SEQUENCIAL_NOTA_ENTRADA\n"
                                         "                                AND E.CODIGO_MATERIAL = IE.CODIGO_MATERIAL\n"
                                         "                                AND E.ID_ITEM_PEDIDO_EXPORTACAO <> NVL(:LINHA, -1)\n"
                                         "                                AND I.SEQUENCIAL_ITEM_PEDIDO = E.SEQUENCIAL_ITEM_PEDIDO\n"
                                         "                                AND P.SEQUENCIAL_PEDIDO = I.SEQUENCIAL_PEDIDO\n"
                                         "                                AND NVL(P.SITUACAO, ' ') <> 'C'), 0) > 0)"),
                          {{"NOTA", nota},
                           {"PRODUTO", itemDialogo_ ? QVariant(itemDialogo_->Codigo_Produto->Text().trimmed()) : QVariant()},
                           {"LINHA", MainTable->FieldByName(QStringLiteral("ID_ITEM_PEDIDO_EXPORTACAO"))->Value()}});
    // An empty result covers an unknown key, a note without this product under the accepted
    // operations, and a balance used up, hence the double wording of the message. The abort keeps
    // the copy below from running on an empty query.
    if (Q->IsEmpty()) {
        ui::MessageDlg(QStringLiteral("Atenção, nota não encontrada no sistema ou já foi exportado todo o saldo deste item! Por favor verifique!"),
                       ui::mtWarning, {ui::mbOK});
        rtl::Abort();
    }
    // The query's column names must equal the line's field names, which is why the select gives
    // the aliases SERIE and FORNECEDOR. A new field to copy needs its column there and its name in
    // this list.
    for (const char* campo : {"NOTA_ENTRADA", "DATA_ENTRADA", "SERIE", "FORNECEDOR"})
        MainTable->FieldByName(QLatin1String(campo))->SetValue(Q->FieldByName(QLatin1String(campo))->Value());
}
