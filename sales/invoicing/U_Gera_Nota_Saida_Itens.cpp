// TF_Gera_Nota_Saida: adding and removing the note's items, the boxes each item takes, the note's totals
// and weights.

#include <QtMath>
#include <memory>

#include "core/U_DataModule_Library.h"
#include "core/U_Utilitarios.h"
#include "core/U_VELDA.h"
#include "platform/data/Field.h"
#include "platform/hostdb/Decimal.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/SysUtils.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Editors.h"
#include "sales/invoicing/U_Gera_Nota_Saida.h"
#include "sales/invoicing/U_Gera_Nota_Saida_Produto.h"

namespace {

// Makes a throwaway query on the shared connection, so what it executes belongs to the transaction
// open there. The caller binds the parameters and then opens or executes it; the unique_ptr frees
// it when an exception leaves the method too.
std::unique_ptr<data::Query> Consulta(const QString& sql) {
    auto q = std::make_unique<data::Query>(&Data_Base());
    q->SQL().SetText(sql);
    return q;
}

// Reads from the row on which the dataset stands, so where a query may come back empty the caller
// tests that first.
double Numero(data::Dataset& d, const char* campo) {
    return d.FieldByName(QLatin1String(campo))->AsFloat();
}

}  // namespace

// Adds items to the current note. While the dialog runs, the item events choose and mark the boxes
// and MarcaLotesDistribuidos raises the running weights; once it ends, the note's header is
// rewritten from those results.
void TF_Gera_Nota_Saida::SpeedButton1Click(ui::Component&) {
    // 1.
    Q_Item_Saida.Close();
    // The parameter is changed while the query is closed, and the opening then reads this note's
    // stored items and their totals afresh.
    Q_Item_Saida.ParamByName(QStringLiteral("SEQUENCIAL_NOTA_SAIDA"))->SetAsFloat(sequencial_nota_saida);
    Q_Item_Saida.Open();
    // 2.-3.
    auto* dialogo = new TF_Gera_Nota_Saida_Produto(this);
    // Shared by the normal and the failing way out. The global is cleared before the dialog is
    // freed, so the item events, which test that pointer, cannot reach a destroyed dialog.
    const auto depois = [this, dialogo] {
        F_Gera_Nota_Saida_Produto = nullptr;
        dialogo->Free();
        Atualiza_Totais();
        Atualiza_Pesos();
        AtivaQuery();
    };
    try {
        dialogo->NovoRegistro(&Q_Item_Saida);
    } catch (...) {
        // Items saved before the failure are already on the note, so its totals and weights are
        // still written before the exception goes on.
        depois();
        throw;
    }
    depois();
    // What the list's notes weigh now, the saved items included.
    LePesoRomaneio();
}

// Removes the current item after the dialog's confirmation. Q_Item_SaidaAfterDelete reports back
// through excluido_ and excluidoBruto_, because the row can no longer be read once it is deleted.
void TF_Gera_Nota_Saida::SpeedButton2Click(ui::Component&) {
    if (!Q_Item_Saida.Active() || Q_Item_Saida.IsEmpty()) return;
    // Key and net weight are copied now, while the row is still there; the delete event uses the
    // key to find the item's boxes.
    id_item_excluir = Numero(Q_Item_Saida, "ID_ITEM_SAIDA_PRODUTO");
    excluidoPeso_ = Numero(Q_Item_Saida, "PESO");
    excluidoBruto_ = 0;
    // Must be reset before each removal: a true left from an earlier one would make a cancelled
    // dialog subtract weights a second time.
    excluido_ = false;
    auto* dialogo = new TF_Gera_Nota_Saida_Produto(this);
    try {
        dialogo->ExcluiRegistro(&Q_Item_Saida);
    } catch (...) {
        F_Gera_Nota_Saida_Produto = nullptr;
        dialogo->Free();
        AtivaQuery();
        throw;
    }
    F_Gera_Nota_Saida_Produto = nullptr;
    dialogo->Free();
    if (excluido_) {
        // The note no longer holds the item nor the boxes it had taken.
        peso_liquido -= excluidoPeso_;
        // For a note at 120 net and 126 gross, removing an item of 20 net whose boxes weigh 21
        // leaves 100 and 105. Both members have to be right before Atualiza_Pesos, which stores
        // them as they are.
        peso_bruto -= excluidoBruto_;
        AtivaQuery();
        Atualiza_Totais();
        Atualiza_Pesos();
        LePesoRomaneio();
        return;
    }
    // Nothing was deleted, so weights and totals stay as they were and the queries are just
    // refreshed.
    AtivaQuery();
}

// The key is drawn as soon as the row is inserted, not when it is stored, because
// MarcaLotesDistribuidos needs it to tie the boxes to the item. A cancelled insert merely leaves
// its number unused.
void TF_Gera_Nota_Saida::Q_Item_SaidaAfterInsert(data::Dataset& d) {
    d.FieldByName(QStringLiteral("ID_ITEM_SAIDA_PRODUTO"))
        ->SetAsFloat(ProximoSequencial(QStringLiteral("VELDA_VEN.SQ_ITEM_SAIDA_PRODUTO")));
    d.FieldByName(QStringLiteral("SEQUENCIAL_NOTA_SAIDA"))->SetAsFloat(sequencial_nota_saida);
    d.FieldByName(QStringLiteral("VALOR_UNITARIO"))->SetAsFloat(0);
    d.FieldByName(QStringLiteral("QUANTIDADE"))->SetAsFloat(0);
    d.FieldByName(QStringLiteral("DESCONTO"))->SetAsFloat(0);
}

// Completes and checks an item before it is accepted. The boxes come first since they determine
// the weight, and the weight is needed for the value of items not sold by unit. A check that fails
// empties the box choice, shows its message and aborts, so the row is not posted.
void TF_Gera_Nota_Saida::Q_Item_SaidaBeforePost(data::Dataset& d) {
    TF_Gera_Nota_Saida_Produto* dialogo = F_Gera_Nota_Saida_Produto;
    // 1.-2.
    double bruto = 0, embalagem = 0;
    EscolheLotes(bruto, embalagem);
    // Net weight is gross less packaging: three boxes of 10.5 with 0.5 of packaging each give 31.5
    // - 1.5 = 30.
    d.FieldByName(QStringLiteral("PESO"))->SetAsFloat(bruto - embalagem);
    // 3.
    if (dialogo) dialogo->Valor_Total();
    // 4.
    const QVariant produto = d.FieldByName(QStringLiteral("SEQUENCIAL_PRODUTO"))->Value();
    // Without a product row the available quantity is 0, so a positive quantity is refused below.
    const double pedido = dialogo && dialogo->Q_Produto.Active() && !dialogo->Q_Produto.IsEmpty()
                              ? Numero(dialogo->Q_Produto, "QUANTIDADE")
                              : 0;
    if (dialogo) {
        dialogo->AbreProdutoNota(produto);
        const double emNotas = Numero(dialogo->Q_Produto_Nota, "QUANTIDADE");
        // With 100 available and 60 already on notes, 50 more would make 110 and is refused with a
        // balance of 40; exactly 40 passes, since equality is allowed.
        if (ComparaDecimais(3, emNotas + Numero(d, "QUANTIDADE"), pedido) > 0) {
            lotesItem_.clear();
            ui::MessageDlg(
                QStringLiteral(
                    "Quantidade maior que a existente no pedido!  O Saldo Atual o este produto é ") +
                    rtl::FloatToStr(hostdb::decimal::sub(pedido, emNotas)),
                ui::mtInformation, {ui::mbOK});
            // The message has been shown, so the silent exception serves just to stop the post;
            // the steps after it do not run.
            rtl::Abort();
        }
    }
    // 5.
    {
        auto q = Consulta(QStringLiteral("SELECT I.PRECO FROM VELDA_VEN.ITEM_PRECO I WHERE I.SEQUENCIAL_PRODUTO = :PRODUTO "
                                         "AND I.SEQUENCIAL_TABELA_PRECO = :TABELA AND I.PRECO > 0"));
        const QVariant tabela = LeConfiguracao(QStringLiteral("tabela_pauta"));
        q->ParamByName(QStringLiteral("PRODUTO"))->SetValue(produto);
        // A missing setting is bound as table 0 instead of leaving the parameter without a value.
        q->ParamByName(QStringLiteral("TABELA"))->SetValue(tabela.isValid() ? tabela : QVariant(0));
        q->Open();
        // Three outcomes: no positive price in the table sets 0, even over a value already there;
        // a price fills a field that is null; a value already present is kept when a price exists.
        data::Field* pauta = d.FieldByName(QStringLiteral("VALOR_UNITARIO_PAUTA"));
        if (q->IsEmpty())
            pauta->SetAsFloat(0);
        else if (pauta->IsNull())
            pauta->SetAsFloat(q->FieldByName(QStringLiteral("PRECO"))->AsFloat());
    }
    // 6.
    Q_GrupoIcms.Close();
    Q_GrupoIcms.ParamByName(QStringLiteral("SEQUENCIAL_PRODUTO"))->SetValue(produto);
    const QString categoria = Edit3->Text().trimmed(), cliente = Edit2->Text().trimmed();
    // An empty code is bound as 0 instead of being converted, because StrToFloat raises on empty
    // text.
    Q_GrupoIcms.ParamByName(QStringLiteral("SEQUENCIAL_CATEGORIA_PEDIDO"))
        ->SetAsFloat(categoria.isEmpty() ? 0 : rtl::StrToFloat(categoria));
    Q_GrupoIcms.ParamByName(QStringLiteral("CODIGO_CLIENTE"))->SetAsFloat(cliente.isEmpty() ? 0 : rtl::StrToFloat(cliente));
    Q_GrupoIcms.Open();
    // Without this row the item would have neither tax situation nor nature of operation, so the
    // post stops here.
    if (Q_GrupoIcms.IsEmpty()) {
        lotesItem_.clear();
        ui::MessageDlg(QStringLiteral("Não existe Item Grupo ICMS cadastrado para o produto e categoria informada ! "),
                       ui::mtError, {ui::mbOK});
        rtl::Abort();
    }
    d.FieldByName(QStringLiteral("CODIGO_SITUACAO_TRIBUTARIA"))
        ->SetValue(Q_GrupoIcms.FieldByName(QStringLiteral("CODIGO_SITUACAO_TRIBUTARIA"))->Value());
    d.FieldByName(QStringLiteral("CODIGO_NATUREZA_OPERACAO"))
        ->SetValue(Q_GrupoIcms.FieldByName(QStringLiteral("CODIGO_NATUREZA_OPERACAO"))->Value());
    // Kept aside until the item is saved, when MarcaLotesDistribuidos adds them to the note. They
    // are set after the last check, so a refused item leaves no weight waiting.
    brutoItem_ = bruto;
    liquidoItem_ = bruto - embalagem;
}

// Binds by name because the box texts differ in their parameters: the narrow one asks for the
// order item, the wide one for list and product. A new box text may use any of these three names
// without further code.
void TF_Gera_Nota_Saida::ParametrosLote(data::Query& q, double produto) {
    for (int i = 0; i < q.Params().Count(); ++i) {
        data::Param* p = q.Params().Items(i);
        const QString nome = p->Name().toUpper();
        if (nome == QLatin1String("SEQUENCIAL_ROMANEIO"))
            p->SetAsFloat(Romaneio());
        else if (nome == QLatin1String("SEQUENCIAL_PRODUTO"))
            p->SetAsFloat(produto);
        else if (nome == QLatin1String("SEQUENCIAL_ITEM_PEDIDO"))
            p->SetValue(F_Gera_Nota_Saida_Produto && F_Gera_Nota_Saida_Produto->Q_Produto.Active() &&
                                !F_Gera_Nota_Saida_Produto->Q_Produto.IsEmpty()
                            ? F_Gera_Nota_Saida_Produto->Q_Produto.FieldByName(QStringLiteral("SEQUENCIAL_ITEM_PEDIDO"))->Value()
                            : QVariant(0));
    }
}

// Adds to bruto, embalagem and lotesItem_ without resetting them, so that several calls, one per
// child or substitute, build up a single item. EscolheLotes does the clearing beforehand.
void TF_Gera_Nota_Saida::LotesLivres(const QString& sql, double produto, double limite, double& bruto,
                                     double& embalagem, bool contaEmbalagem) {
    Q_Item_Pedido_Lote.Close();
    Q_Item_Pedido_Lote.SQL().SetText(sql);
    // Has to follow SetText, since the new text brings its own set of parameters.
    ParametrosLote(Q_Item_Pedido_Lote, produto);
    Q_Item_Pedido_Lote.Open();
    // At most so many whole boxes, the first the database returns.
    const int maximo = qMax(0, int(qFloor(limite + 1e-9)));
    // The small allowance in the limit absorbs binary rounding: 0.29 * 100 is computed as
    // 28.999999999999996 and must still count as 29, while 2.5 gives 2 boxes and a negative limit
    // none. If there are fewer free boxes than allowed, the loop ends quietly with those found.
    for (int n = 0; n < maximo && !Q_Item_Pedido_Lote.Eof(); ++n, Q_Item_Pedido_Lote.Next()) {
        // The boxes are merely remembered here; the table is changed when the item is saved.
        lotesItem_.push_back(Numero(Q_Item_Pedido_Lote, "ID_ITEM_PEDIDO_LOTE"));
        bruto += Numero(Q_Item_Pedido_Lote, "PESO");
        if (contaEmbalagem) embalagem += Numero(Q_Item_Pedido_Lote, "PESO_EMBALAGEM");
    }
    Q_Item_Pedido_Lote.Close();
}

// Picks the boxes by the first case that applies: the children of a composition, the product's own
// boxes, or those of its substitutes. Product and quantity come from the row being posted, so both
// must be filled in before the post.
void TF_Gera_Nota_Saida::EscolheLotes(double& bruto, double& embalagem) {
    lotesItem_.clear();
    bruto = 0;
    embalagem = 0;
    const double produto = Numero(Q_Item_Saida, "SEQUENCIAL_PRODUTO");
    const double quantidade = Numero(Q_Item_Saida, "QUANTIDADE");
    Q_ExisteComposicao.Close();
    Q_ExisteComposicao.ParamByName(QStringLiteral("SEQUENCIAL_PRODUTO"))->SetAsFloat(produto);
    Q_ExisteComposicao.Open();
    if (!Q_ExisteComposicao.IsEmpty()) {
        // Four units of a product whose child has QUANTIDADE 2 take up to 8 boxes of that child.
        // The return afterwards means that a composition does not fall back on its own boxes or on
        // substitutes, even when no child box is free.
        for (; !Q_ExisteComposicao.Eof(); Q_ExisteComposicao.Next())
            LotesLivres(Q_Composicao.SQL().Text(), Numero(Q_ExisteComposicao, "SEQUENCIAL_PRODUTO_FILHO"),
                        quantidade * Numero(Q_ExisteComposicao, "QUANTIDADE"), bruto, embalagem, true);
        return;
    }
    LotesLivres(Distribuir() ? Q_ItemLoteDistribuir.SQL().Text() : Q_BkpItemPedidoLote.SQL().Text(), produto, quantidade,
                bruto, embalagem, true);
    if (bruto != 0) return;
    // Boxes that weigh nothing are not the item's: its substitutes ship in their place.
    lotesItem_.clear();
    // Substitutes are looked for across the whole list even when it is not marked for
    // distribution, because the narrow search would return the order item's boxes whatever the
    // product.
    Q_ExisteSimilar.Close();
    Q_ExisteSimilar.ParamByName(QStringLiteral("SEQUENCIAL_PRODUTO"))->SetAsFloat(produto);
    Q_ExisteSimilar.Open();
    for (; !Q_ExisteSimilar.Eof(); Q_ExisteSimilar.Next())
        LotesLivres(Q_ItemLoteDistribuir.SQL().Text(), Numero(Q_ExisteSimilar, "PRODUTO_SUBSTITUIDO"), quantidade, bruto,
                    embalagem, true);
}

// Only 0 in operacao goes on; with another value neither the boxes nor the weights are touched.
// Marked boxes no longer satisfy kLoteLivre, so the next item cannot take them again.
void TF_Gera_Nota_Saida::MarcaLotesDistribuidos(short operacao) {
    if (operacao != 0) return;
    const double item = Numero(Q_Item_Saida, "ID_ITEM_SAIDA_PRODUTO");
    auto q = Consulta(QStringLiteral("UPDATE VELDA_VEN.ITEM_PEDIDO_LOTE SET DISTRIBUIDO = 1, ID_ITEM_SAIDA_PRODUTO = :ITEM "
                                     "WHERE ID_ITEM_PEDIDO_LOTE = :LOTE"));
    for (double lote : lotesItem_) {
        q->ParamByName(QStringLiteral("ITEM"))->SetAsFloat(item);
        q->ParamByName(QStringLiteral("LOTE"))->SetAsFloat(lote);
        q->ExecSQL();
    }
    lotesItem_.clear();
    // The weights move to the note after all the updates have run, so a failing one leaves the
    // running totals alone. Zeroing the item's share afterwards keeps a second call from adding it
    // twice.
    peso_liquido += liquidoItem_;
    peso_bruto += brutoItem_;
    liquidoItem_ = brutoItem_ = 0;
}

void TF_Gera_Nota_Saida::Q_Item_SaidaAfterPost(data::Dataset&) {
    // Moves the upper list on to the next product, ready for the next item; the test avoids
    // stepping past the end.
    if (!Q_Item_Pedido.Eof()) Q_Item_Pedido.Next();
    LePesoRomaneio();
}

// The weight has to be read before the boxes are released, because the release clears the very
// column by which they are found. The item's key comes from id_item_excluir, as the dataset no
// longer stands on the deleted row.
void TF_Gera_Nota_Saida::Q_Item_SaidaAfterDelete(data::Dataset&) {
    auto peso = Consulta(QStringLiteral("SELECT NVL(SUM(PESO), 0) PESO FROM VELDA_VEN.ITEM_PEDIDO_LOTE "
                                        "WHERE ID_ITEM_SAIDA_PRODUTO = :ITEM AND DISTRIBUIDO = 1"));
    peso->ParamByName(QStringLiteral("ITEM"))->SetAsFloat(id_item_excluir);
    peso->Open();
    excluidoBruto_ = Numero(*peso, "PESO");
    // Clearing both columns makes the boxes meet the conditions of kLoteLivre again, so another
    // item can take them.
    auto libera = Consulta(QStringLiteral("UPDATE VELDA_VEN.ITEM_PEDIDO_LOTE SET DISTRIBUIDO = 0, ID_ITEM_SAIDA_PRODUTO = NULL "
                                          "WHERE ID_ITEM_SAIDA_PRODUTO = :ITEM AND DISTRIBUIDO = 1"));
    libera->ParamByName(QStringLiteral("ITEM"))->SetAsFloat(id_item_excluir);
    libera->ExecSQL();
    // Set last, so an exception in either statement leaves it false and SpeedButton2Click
    // subtracts nothing.
    excluido_ = true;
}

// Recomputes the note's value from its stored items and writes it to the header. It does nothing
// before a note has been generated, while the key is still 0.
void TF_Gera_Nota_Saida::Atualiza_Totais() {
    if (sequencial_nota_saida == 0) return;
    Q_Totais.Close();
    Q_Totais.ParamByName(QStringLiteral("SEQUENCIAL_NOTA_SAIDA"))->SetAsFloat(sequencial_nota_saida);
    // The freight is that of the order on which Q_Pedido stands, or 0 when the list has no orders.
    Q_Totais.ParamByName(QStringLiteral("VALOR_FRETE"))
        ->SetAsFloat(Q_Pedido.IsEmpty() ? 0 : Numero(Q_Pedido, "VALOR_FRETE"));
    Q_Totais.Open();
    auto q = Consulta(QStringLiteral("UPDATE VELDA_MAT.NOTA_SAIDA SET VALOR_TOTAL = :TOTAL_NOTA, "
                                     "TOTAL_PRODUTOS = :TOTAL_PRODUTOS WHERE SEQUENCIAL_NOTA_SAIDA = :NOTA"));
    q->ParamByName(QStringLiteral("TOTAL_NOTA"))->SetAsFloat(Numero(Q_Totais, "TOTAL_NOTA"));
    q->ParamByName(QStringLiteral("TOTAL_PRODUTOS"))->SetAsFloat(Numero(Q_Totais, "TOTAL_PRODUTOS"));
    q->ParamByName(QStringLiteral("NOTA"))->SetAsFloat(sequencial_nota_saida);
    q->ExecSQL();
    // A single statement without a transaction of its own: committed at once.
    Data_Base().CommitAtOnce();
}

// Stores the running weights held in memory rather than summing the items, so it must come after
// MarcaLotesDistribuidos or SpeedButton2Click has adjusted them.
void TF_Gera_Nota_Saida::Atualiza_Pesos() {
    if (sequencial_nota_saida == 0) return;
    auto q = Consulta(QStringLiteral("UPDATE VELDA_MAT.NOTA_SAIDA SET PESO_LIQUIDO = :PESO_LIQUIDO, PESO_BRUTO = :PESO_BRUTO "
                                     "WHERE SEQUENCIAL_NOTA_SAIDA = :NOTA"));
    q->ParamByName(QStringLiteral("PESO_LIQUIDO"))->SetAsFloat(peso_liquido);
    q->ParamByName(QStringLiteral("PESO_BRUTO"))->SetAsFloat(peso_bruto);
    q->ParamByName(QStringLiteral("NOTA"))->SetAsFloat(sequencial_nota_saida);
    q->ExecSQL();
    Data_Base().CommitAtOnce();
}
