/*
 * Edits one item of the note being generated, on the calling screen's Q_Item_Saida, to which the
 * fields are bound directly. Leaving the product field looks the product up among the orders of
 * the romaneio, subtracts what its notes already hold and fills in description, unit, quantity,
 * price and discount; the total is computed last from those values. A product picked in the search
 * goes through the same exit handler. The dialog keeps a plain pointer to the calling screen,
 * which has to outlive it.
 */
#include "sales/invoicing/U_Gera_Nota_Saida_Produto.h"

#include "core/U_DataModule_Library.h"
#include "core/U_PesquisaGlobal2.h"
#include "core/U_Utilitarios.h"
#include "core/U_VELDA.h"
#include "platform/data/Field.h"
#include "platform/hostdb/Decimal.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/MathUtils.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/StdCtrls.h"
#include "sales/invoicing/U_Gera_Nota_Saida.h"

TF_Gera_Nota_Saida_Produto* F_Gera_Nota_Saida_Produto = nullptr;

namespace {

// One row per order item that has lots, in loading order. DBEdit1Exit does not move through the
// result, so its values come from the first row: the earliest order in the loading sequence.
const char* const kProduto =
    "SELECT IP.SEQUENCIAL_ITEM_PEDIDO, IP.SEQUENCIAL_PRODUTO, NVL(IP.QUANTIDADE_FATURAR, 0) QUANTIDADE,\n"
    "       NVL(IP.VALOR_UNITARIO, 0) VALOR, NVL(IP.DESCONTO, 0) DESCONTO, P.CODIGO_UNIDADE_MEDIDA, P.DESCRICAO NOME,\n"
    "       (SELECT NVL(SUM(L.PESO), 0) FROM VELDA_VEN.ITEM_PEDIDO_LOTE L\n"
    "         WHERE L.SEQUENCIAL_ITEM_PEDIDO = IP.SEQUENCIAL_ITEM_PEDIDO) PESO\n"
    "  FROM VELDA_VEN.ITEM_PEDIDO IP\n"
    "  JOIN VELDA_VEN.PEDIDO PE ON PE.SEQUENCIAL_PEDIDO = IP.SEQUENCIAL_PEDIDO\n"
    "  JOIN VELDA_VEN.PRODUTO P ON P.SEQUENCIAL_PRODUTO = IP.SEQUENCIAL_PRODUTO\n"
    " WHERE PE.SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO AND P.CODIGO_PRODUTO = :CODIGO_PRODUTO\n"
    "   AND EXISTS (SELECT 1 FROM VELDA_VEN.ITEM_PEDIDO_LOTE L WHERE L.SEQUENCIAL_ITEM_PEDIDO = IP.SEQUENCIAL_ITEM_PEDIDO)\n"
    " ORDER BY PE.ORDEM_CARREGAMENTO, IP.SEQUENCIAL_ITEM_PEDIDO";

// Stands in for kProduto when distributing, so it returns the same column names. It sums the
// product over all orders of the romaneio, and therefore has no single order item, price or
// discount to give: those columns are 0.
const char* const kProdutoDistribuir =
    "SELECT 0 SEQUENCIAL_ITEM_PEDIDO, P.SEQUENCIAL_PRODUTO, SUM(NVL(IP.QUANTIDADE_EXPEDIDO, 0)) QUANTIDADE,\n"
    "       0 VALOR, 0 DESCONTO, P.CODIGO_UNIDADE_MEDIDA, P.DESCRICAO NOME, SUM(NVL(IP.QUANTIDADE_PESO, 0)) PESO\n"
    "  FROM VELDA_VEN.ITEM_PEDIDO IP\n"
    "  JOIN VELDA_VEN.PEDIDO PE ON PE.SEQUENCIAL_PEDIDO = IP.SEQUENCIAL_PEDIDO\n"
    "  JOIN VELDA_VEN.PRODUTO P ON P.SEQUENCIAL_PRODUTO = IP.SEQUENCIAL_PRODUTO\n"
    " WHERE PE.SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO AND P.CODIGO_PRODUTO = :CODIGO_PRODUTO\n"
    " GROUP BY P.SEQUENCIAL_PRODUTO, P.CODIGO_UNIDADE_MEDIDA, P.DESCRICAO";

}  // namespace

// Builds the controls, binds them to the calling screen's item source and sets the query texts
// before calling Create(). The queries are only opened when a product is looked up.
TF_Gera_Nota_Saida_Produto::TF_Gera_Nota_Saida_Produto(TF_Gera_Nota_Saida* tela)
    : TF_DetailGrid2(tela, QStringLiteral("F_Gera_Nota_Saida_Produto")),
      Q_Produto(&Data_Base(), "Q_Produto"),
      Q_ProdutoDistribuir(&Data_Base(), "Q_ProdutoDistribuir"),
      Q_Produto_Nota(&Data_Base(), "Q_Produto_Nota"),
      Q_ValorPauta(&Data_Base(), "Q_ValorPauta"),
      tela_(tela) {
    SetCaption(QStringLiteral("Detalhes do Produto"));
    SetClientWidth(520);
    SetClientHeight(170);
    data::DataSource* ds = &tela->DS_Item_Saida;
    auto rotulo = [this](const QString& nome, const QString& texto, int x, int y) {
        auto* l = new ui::Label(this, nome, this);
        l->SetCaption(texto);
        l->SetBounds(x, y, 100, 15);
        return l;
    };
    auto campo = [this, ds](const QString& nome, const QString& coluna, int x, int y, int largura) {
        auto* e = new ui::DBEdit(this, nome, this);
        e->SetBounds(x, y, largura, 21);
        e->Bind(ds, coluna);
        return e;
    };
    Label1 = rotulo(QStringLiteral("Label1"), QStringLiteral("Produto"), 8, 46);
    DBEdit1 = campo(QStringLiteral("DBEdit1"), QStringLiteral("CODIGO_PRODUTO"), 8, 62, 80);
    b_cliente = new ui::SpeedButton(this, QStringLiteral("b_cliente"), this);
    b_cliente->SetCaption(QStringLiteral("..."));
    b_cliente->SetBounds(90, 62, 22, 21);
    b_cliente->OnClick = [this](ui::Component& s) { b_clienteClick(s); };
    DBText1 = new ui::DBText(this, QStringLiteral("DBText1"), this);
    DBText1->SetBounds(118, 65, 390, 15);
    DBText1->Bind(ds, QStringLiteral("DESCRICAO"));
    Label2 = rotulo(QStringLiteral("Label2"), QStringLiteral("Quantidade"), 8, 96);
    DBEdit2 = campo(QStringLiteral("DBEdit2"), QStringLiteral("QUANTIDADE"), 8, 112, 90);
    Label3 = rotulo(QStringLiteral("Label3"), QStringLiteral("Valor Unitário"), 110, 96);
    DBEdit3 = campo(QStringLiteral("DBEdit3"), QStringLiteral("VALOR_UNITARIO"), 110, 112, 100);
    Label4 = rotulo(QStringLiteral("Label4"), QStringLiteral("Valor Total"), 222, 96);
    DBText2 = new ui::DBText(this, QStringLiteral("DBText2"), this);
    DBText2->SetBounds(222, 115, 120, 15);
    DBText2->Bind(ds, QStringLiteral("VALOR_TOTAL"));
    DBEdit1->OnExit = [this](ui::Component& s) { DBEdit1Exit(s); };
    // F3 in the product field does the same as the "..." button; the key is cleared so that it is
    // not handled again.
    DBEdit1->OnKeyDown = [this](ui::Control&, int& key, ui::TShiftState) {
        if (key == ui::VK_F3) {
            key = 0;
            b_cliente->Click();
        }
    };

    Q_Produto.SQL().SetText(QString::fromUtf8(kProduto));
    Q_ProdutoDistribuir.SQL().SetText(QString::fromUtf8(kProdutoDistribuir));
    // Sums the product over all notes of the romaneio, not just the current one, so that a
    // quantity already put in another note is not offered again.
    Q_Produto_Nota.SQL().SetText(QStringLiteral(
        "SELECT NVL(SUM(S.QUANTIDADE), 0) QUANTIDADE FROM VELDA_VEN.ITEM_SAIDA_PRODUTO S\n"
        "  JOIN VELDA_MAT.NOTA_SAIDA N ON N.SEQUENCIAL_NOTA_SAIDA = S.SEQUENCIAL_NOTA_SAIDA\n"
        " WHERE N.SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO AND S.SEQUENCIAL_PRODUTO = :SEQUENCIAL_PRODUTO"));
    Q_ValorPauta.SQL().SetText(QStringLiteral(
        "SELECT I.PRECO FROM VELDA_VEN.ITEM_PRECO I\n"
        "  JOIN VELDA_VEN.TABELA_PRECO T ON T.SEQUENCIAL_TABELA_PRECO = I.SEQUENCIAL_TABELA_PRECO\n"
        "  JOIN VELDA_VEN.PRODUTO P ON P.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO\n"
        " WHERE T.SEQUENCIAL_TABELA_PRECO = :TABELA AND P.CODIGO_PRODUTO = :CODIGO_PRODUTO"));

    Create();
    FirstTabField = DBEdit1;
    // After a commit the calling screen gets the operation code to mark its distributed lots. The
    // lambda holds the screen's raw pointer.
    OnCommit = [tela](short operacao) { tela->MarcaLotesDistribuidos(operacao); };
    F_Gera_Nota_Saida_Produto = this;
}

TF_Gera_Nota_Saida_Produto::~TF_Gera_Nota_Saida_Produto() {
    // The global is cleared only if it still points to this dialog, so destroying an older one
    // does not wipe out a newer one.
    if (F_Gera_Nota_Saida_Produto == this) F_Gera_Nota_Saida_Produto = nullptr;
}

void TF_Gera_Nota_Saida_Produto::FormShow(ui::Component& sender) {
    TF_DetailGrid2::FormShow(sender);
    if (DBEdit1->CanFocus()) DBEdit1->SetFocus();
    // B_SairClick leaves the flag true; without this reset, a dialog shown again would skip every
    // product lookup.
    fechando = false;
}

void TF_Gera_Nota_Saida_Produto::B_SairClick(ui::Component& sender) {
    // Leaving the product field while the dialog closes must not look the product up.
    fechando = true;
    TF_DetailGrid2::B_SairClick(sender);
}

void TF_Gera_Nota_Saida_Produto::b_clienteClick(ui::Component&) {
    QVariant codigo;
    F_PesquisaGlobal2->Open(QStringLiteral(
                                "SELECT P.CODIGO_PRODUTO \"Código\", P.DESCRICAO \"Descrição\", "
                                "SUM(NVL(IP.QUANTIDADE_FATURAR, 0)) \"Quantidade\" FROM VELDA_VEN.ITEM_PEDIDO IP "
                                "JOIN VELDA_VEN.PEDIDO PE ON PE.SEQUENCIAL_PEDIDO = IP.SEQUENCIAL_PEDIDO "
                                "JOIN VELDA_VEN.PRODUTO P ON P.SEQUENCIAL_PRODUTO = IP.SEQUENCIAL_PRODUTO "
                                "WHERE PE.SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO "
                                "GROUP BY P.CODIGO_PRODUTO, P.DESCRICAO ORDER BY 2"),
                            {{QStringLiteral("SEQUENCIAL_ROMANEIO"), tela_->Romaneio()}}, 1, codigo, pgWordSearch, 1, 2);
    if (!codigo.isValid() || codigo.isNull()) return;
    data::Query& item = tela_->Q_Item_Saida;
    // A field can only be given a value while the record is being edited or inserted, so browsing
    // is turned into editing first.
    if (!detalhe::EmEdicao(&item)) item.Edit();
    item.FieldByName(QStringLiteral("CODIGO_PRODUTO"))->SetValue(codigo);
    DBEdit1Exit(*DBEdit1);
}

// Opens the total already noted for the product. It needs the product's sequence, not the typed
// code, so it can only run once Q_Produto has found the product.
void TF_Gera_Nota_Saida_Produto::AbreProdutoNota(const QVariant& produto) {
    Q_Produto_Nota.Close();
    Q_Produto_Nota.ParamByName(QStringLiteral("SEQUENCIAL_ROMANEIO"))->SetAsFloat(tela_->Romaneio());
    Q_Produto_Nota.ParamByName(QStringLiteral("SEQUENCIAL_PRODUTO"))->SetValue(produto);
    Q_Produto_Nota.Open();
}

// Looks the typed product up and fills the item from it. The item's fields are not touched until
// the product is known to belong to the romaneio.
void TF_Gera_Nota_Saida_Produto::DBEdit1Exit(ui::Component&) {
    data::Query& item = tela_->Q_Item_Saida;
    data::Field* codigo = item.FieldByName(QStringLiteral("CODIGO_PRODUTO"));
    // A quantity other than 0 means the item is already filled in, so passing through the field
    // again does not overwrite what the user changed. An empty or zero code and a closing dialog
    // also skip the lookup.
    if (codigo->IsNull() || codigo->AsFloat() == 0 || fechando ||
        item.FieldByName(QStringLiteral("QUANTIDADE"))->AsFloat() != 0)
        return;
    // 1.
    const QVariant tabela = LeConfiguracao(QStringLiteral("tabela_pauta"));
    Q_ValorPauta.Close();
    // A missing setting is replaced by 0 so that the query can still open; the test for pauta
    // below rejects table 0 in any case.
    Q_ValorPauta.ParamByName(QStringLiteral("TABELA"))->SetValue(tabela.isValid() ? tabela : QVariant(0));
    Q_ValorPauta.ParamByName(QStringLiteral("CODIGO_PRODUTO"))->SetAsFloat(codigo->AsFloat());
    Q_ValorPauta.Open();
    // 2.
    Q_Produto.Close();
    // The text is replaced while the query is closed and before its two parameters are set. Both
    // texts use the same parameter names, so the lines below serve either one.
    if (tela_->Distribuir()) Q_Produto.SQL().SetText(Q_ProdutoDistribuir.SQL().Text());
    Q_Produto.ParamByName(QStringLiteral("SEQUENCIAL_ROMANEIO"))->SetAsFloat(tela_->Romaneio());
    Q_Produto.ParamByName(QStringLiteral("CODIGO_PRODUTO"))->SetAsFloat(codigo->AsFloat());
    Q_Produto.Open();
    // 3.
    if (Q_Produto.IsEmpty()) {
        ui::MessageDlg(QStringLiteral("Este produto não pertence a este pedido! "), ui::mtError, {ui::mbOK});
        if (DBEdit1->CanFocus()) DBEdit1->SetFocus();
        // The message has already been shown; the abort stops the action that made the field lose
        // focus, and none of the lines below run.
        throw rtl::EAbort();
    }
    // 4.
    const QVariant produto = Q_Produto.FieldByName(QStringLiteral("SEQUENCIAL_PRODUTO"))->Value();
    AbreProdutoNota(produto);
    if (!detalhe::EmEdicao(&item)) item.Edit();
    item.FieldByName(QStringLiteral("DESCRICAO"))->SetValue(Q_Produto.FieldByName(QStringLiteral("NOME"))->Value());
    item.FieldByName(QStringLiteral("SEQUENCIAL_PRODUTO"))->SetValue(produto);
    // Products measured in "KG" become "P" and all others "U". Valor_Total depends on this value,
    // so it must be set before that call.
    item.FieldByName(QStringLiteral("TIPO_UNIDADE_MEDIDA"))
        ->SetAsString(Q_Produto.FieldByName(QStringLiteral("CODIGO_UNIDADE_MEDIDA"))->AsString() == QLatin1String("KG")
                          ? QStringLiteral("P")
                          : QStringLiteral("U"));
    // Proposes what is left to invoice: 100 in the order less 40 already in notes gives 60.
    item.FieldByName(QStringLiteral("QUANTIDADE"))
        ->SetAsFloat(Q_Produto.FieldByName(QStringLiteral("QUANTIDADE"))->AsFloat() -
                     Q_Produto_Nota.FieldByName(QStringLiteral("QUANTIDADE"))->AsFloat());
    // The list price applies only if the box is ticked, a non-zero table is configured and the
    // table has a price for the product. With 12.50 in the table and 11.90 in the order, the item
    // gets 12.50 when all three hold and 11.90 otherwise. In distribution the fallback is 0.
    const bool pauta = tela_->CheckBox1->Checked() && tabela.isValid() && !tabela.isNull() && tabela.toDouble() != 0 &&
                       !Q_ValorPauta.IsEmpty() && !Q_ValorPauta.FieldByName(QStringLiteral("PRECO"))->IsNull();
    item.FieldByName(QStringLiteral("VALOR_UNITARIO"))
        ->SetAsFloat(pauta ? Q_ValorPauta.FieldByName(QStringLiteral("PRECO"))->AsFloat()
                           : Q_Produto.FieldByName(QStringLiteral("VALOR"))->AsFloat());
    item.FieldByName(QStringLiteral("DESCONTO"))->SetAsFloat(Q_Produto.FieldByName(QStringLiteral("DESCONTO"))->AsFloat());
    Valor_Total();
}

// Computes the item's total from the fields already in the record, so price, unit and quantity or
// weight have to be set before it is called.
void TF_Gera_Nota_Saida_Produto::Valor_Total() {
    data::Query& item = tela_->Q_Item_Saida;
    const double preco = item.FieldByName(QStringLiteral("VALOR_UNITARIO"))->AsFloat();
    const bool unidade = item.FieldByName(QStringLiteral("TIPO_UNIDADE_MEDIDA"))->AsString() == QLatin1String("U");
    // Type "U" is charged by quantity and any other by weight: 3 units at 2.35 give 7.05, while a
    // weight of 12.345 at 4.20 gives 51.849, stored as 51.85.
    const double base = unidade ? item.FieldByName(QStringLiteral("QUANTIDADE"))->AsFloat()
                                : item.FieldByName(QStringLiteral("PESO"))->AsFloat();
    if (!detalhe::EmEdicao(&item)) item.Edit();
    item.FieldByName(QStringLiteral("VALOR_TOTAL"))
        ->SetAsFloat(ArredondaDecimais(2, hostdb::decimal::mul(preco, base)));
}
