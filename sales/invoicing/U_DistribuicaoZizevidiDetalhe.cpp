/*
 * Edits one product of a distribution in a small dialog whose fields write straight into the
 * screen's Q_ItemDistribuicao, so it keeps no copy of the item. Leaving the product code looks it
 * up among the order's open products through AceitaProduto and AbreProduto, then fills key,
 * description and price; leaving the quantity caps it at what Q_Produto shows as open. The
 * screen's quantidade_anterior tells adding (0) from modifying, so it must be set before the
 * dialog shows. The exit handlers are virtual, and a derived dialog can bring its own list SQL.
 */
#include "sales/invoicing/U_DistribuicaoZizevidiDetalhe.h"

#include <memory>

#include "core/U_DataModule_Library.h"
#include "core/U_PesquisaGlobal2.h"
#include "core/U_Utilitarios.h"
#include "platform/data/Field.h"
#include "platform/hostdb/Decimal.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/SysUtils.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/StdCtrls.h"
#include "sales/invoicing/U_DistribuicaoZizevidi.h"

TF_DistribuicaoZizevidiDetalhe::TF_DistribuicaoZizevidiDetalhe(TF_DistribuicaoZizevidi* tela)
    : TF_DistribuicaoZizevidiDetalhe(tela, QStringLiteral("F_DistribuicaoZizevidiDetalhe"), SqlProdutosDistribuir(true)) {}

// The SQL must take :SEQUENCIAL_PEDIDO and yield CODIGO_PRODUTO, DESCRICAO, SEQUENCIAL_PRODUTO and
// QUANTIDADE, since both the lookup and the search list wrap it and read those columns.
TF_DistribuicaoZizevidiDetalhe::TF_DistribuicaoZizevidiDetalhe(TF_DistribuicaoZizevidi* tela, const QString& nome,
                                                               const QString& sqlProdutos)
    : TF_DetailGrid2(tela, nome), Q_Produto(&Data_Base(), "Q_Produto"), tela_(tela), sqlProdutos_(sqlProdutos) {
    SetCaption(QStringLiteral("Detalhes Distribuição"));
    SetClientWidth(520);
    SetClientHeight(160);
    data::DataSource* ds = &tela->DS_ItemDistribuicao;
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
    b_produto = new ui::SpeedButton(this, QStringLiteral("b_produto"), this);
    b_produto->SetCaption(QStringLiteral("..."));
    b_produto->SetBounds(90, 62, 22, 21);
    b_produto->OnClick = [this](ui::Component& s) { b_produtoClick(s); };
    DBText1 = new ui::DBText(this, QStringLiteral("DBText1"), this);
    DBText1->SetBounds(118, 65, 390, 15);
    DBText1->Bind(ds, QStringLiteral("DESCRICAO"));
    Label2 = rotulo(QStringLiteral("Label2"), QStringLiteral("Quantidade"), 8, 96);
    DBEdit2 = campo(QStringLiteral("DBEdit2"), QStringLiteral("QUANTIDADE"), 8, 112, 90);
    Label3 = rotulo(QStringLiteral("Label3"), QStringLiteral("Vlr Unit."), 110, 96);
    DBEdit3 = campo(QStringLiteral("DBEdit3"), QStringLiteral("VALOR_UNITARIO"), 110, 112, 100);
    // No price can be typed here, so DBEdit1Exit may overwrite it each time.
    DBEdit3->SetEnabled(false);
    // The dialog lives as long as its screen: the product field focused when it last closed is no
    // field the user is leaving when it opens again.
    DBEdit1->OnExit = [this](ui::Component& s) {
        if (!abrindo_) DBEdit1Exit(s);
    };
    DBEdit2->OnExit = [this](ui::Component& s) { DBEdit2Exit(s); };
    DBEdit1->OnKeyDown = [this](ui::Control&, int& key, ui::TShiftState) {
        if (key == ui::VK_F3) {
            key = 0;
            b_produto->Click();
        }
    };
    // Wrapping the list as a subquery lets the code filter work on its finished rows, with the
    // open quantity already computed.
    Q_Produto.SQL().SetText(QStringLiteral("SELECT * FROM (") + sqlProdutos_ +
                            QStringLiteral(") Z WHERE CODIGO_PRODUTO = :CODIGO_PRODUTO"));
    Create();
    FirstTabField = DBEdit1;
}

// The query is closed first so that the open quantity is read again from what is now saved.
void TF_DistribuicaoZizevidiDetalhe::AbreProduto(const QVariant& codigo) {
    Q_Produto.Close();
    Q_Produto.ParamByName(QStringLiteral("SEQUENCIAL_PEDIDO"))->SetAsFloat(tela_->Pedido());
    Q_Produto.ParamByName(QStringLiteral("CODIGO_PRODUTO"))->SetValue(codigo);
    Q_Produto.Open();
}

// A nonzero previous quantity means an item is being modified: focus starts on the quantity and
// the product is opened at once, so that DBEdit2Exit knows its limit. While adding, AceitaProduto
// opens the product once a code is given.
void TF_DistribuicaoZizevidiDetalhe::FormShow(ui::Component& sender) {
    const bool modificando = tela_->quantidade_anterior != 0;
    FirstTabField = modificando ? DBEdit2 : DBEdit1;
    abrindo_ = true;
    // The flag is cleared on failure too; left set, it would silence the product field's exit from
    // then on.
    try {
        TF_DetailGrid2::FormShow(sender);
    } catch (...) {
        abrindo_ = false;
        throw;
    }
    abrindo_ = false;
    data::Field* codigo = tela_->Q_ItemDistribuicao.FieldByName(QStringLiteral("CODIGO_PRODUTO"));
    if (modificando) AbreProduto(codigo->Value());
    // The code at opening is the reference by which DBEdit1Exit notices a change of product.
    produtoLembrado_ = codigo->AsString();
}

void TF_DistribuicaoZizevidiDetalhe::b_produtoClick(ui::Component&) {
    if (DBEdit1->CanFocus()) DBEdit1->SetFocus();
    QVariant codigo;
    F_PesquisaGlobal2->Open(QStringLiteral("SELECT CODIGO_PRODUTO \"Código\", DESCRICAO \"Descrição\", QUANTIDADE \"Quantidade\" "
                                           "FROM (") +
                                sqlProdutos_ + QStringLiteral(") Z"),
                            {{QStringLiteral("SEQUENCIAL_PEDIDO"), tela_->Pedido()}}, 1, codigo, pgWordSearch, 1, 2);
    if (!codigo.isValid() || codigo.isNull()) return;
    data::Query& item = tela_->Q_ItemDistribuicao;
    if (!detalhe::EmEdicao(&item)) item.Edit();
    item.FieldByName(QStringLiteral("CODIGO_PRODUTO"))->SetValue(codigo);
    // The code was set by the program and not typed, so the product's check and filling are run by
    // hand.
    DBEdit1Exit(*DBEdit1);
}

void TF_DistribuicaoZizevidiDetalhe::DBEdit1Exit(ui::Component&) {
    data::Query& item = tela_->Q_ItemDistribuicao;
    const QString codigo = item.FieldByName(QStringLiteral("CODIGO_PRODUTO"))->AsString();
    // The previous quantity belongs to the product the item had; for another product it must not
    // count as available.
    if (codigo != produtoLembrado_) tela_->quantidade_anterior = 0;
    produtoLembrado_ = codigo;
    if (!AceitaProduto(codigo)) return;
    const double aberta = Q_Produto.FieldByName(QStringLiteral("QUANTIDADE"))->AsFloat();
    // A quantity already entered may be too large for the product now chosen, so the quantity's
    // own check runs again.
    if (aberta > 0 &&
        ComparaDecimais(3, aberta, item.FieldByName(QStringLiteral("QUANTIDADE"))->AsFloat()) < 0)
        DBEdit2Exit(*DBEdit2);
    // The highest price of the order's items of the product, also as a composition child (the parent's).
    auto preco = std::make_unique<data::Query>(&Data_Base());
    // MAX without grouping yields one row even when nothing matches, and the price then becomes
    // null. With 12.50 on a direct item and 14.00 on a composition containing the product, the
    // price is 14.00.
    preco->SQL().SetText(QStringLiteral(
        "SELECT MAX(V) PRECO FROM (\n"
        "SELECT I.VALOR_UNITARIO V FROM VELDA_VEN.ITEM_PEDIDO I\n"
        "  JOIN VELDA_VEN.PRODUTO P ON P.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO\n"
        " WHERE I.SEQUENCIAL_PEDIDO = :PEDIDO AND P.CODIGO_PRODUTO = :CODIGO\n"
        "UNION ALL\n"
        "SELECT I.VALOR_UNITARIO FROM VELDA_VEN.ITEM_PEDIDO I\n"
        "  JOIN VELDA_VEN.COMPOSICAO C ON C.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO\n"
        "  JOIN VELDA_VEN.PRODUTO P ON P.SEQUENCIAL_PRODUTO = C.SEQUENCIAL_PRODUTO_FILHO\n"
        " WHERE I.SEQUENCIAL_PEDIDO = :PEDIDO AND P.CODIGO_PRODUTO = :CODIGO) X"));
    preco->ParamByName(QStringLiteral("PEDIDO"))->SetAsFloat(tela_->Pedido());
    preco->ParamByName(QStringLiteral("CODIGO"))->SetAsString(codigo.trimmed());
    preco->Open();
    item.FieldByName(QStringLiteral("VALOR_UNITARIO"))->SetValue(preco->FieldByName(QStringLiteral("PRECO"))->Value());
}

// False tells the caller to stop, as the item has been cancelled; a refusal leaves by Abort
// instead. On true, Q_Produto stands on the product and the item is in edit state.
bool TF_DistribuicaoZizevidiDetalhe::AceitaProduto(const QString& codigo) {
    data::Query& item = tela_->Q_ItemDistribuicao;
    if (codigo.trimmed().isEmpty()) {
        // Nothing chosen: the item is given up and the dialog closes.
        if (detalhe::EmEdicao(&item)) item.Cancel();
        Close();
        return false;
    }
    AbreProduto(codigo);
    if (Q_Produto.IsEmpty()) {
        ui::MessageDlg(QStringLiteral("Este produto não consta na lista de produtos ou já foi distribuído ! "), ui::mtWarning,
                       {ui::mbOK});
        if (DBEdit1->CanFocus()) DBEdit1->SetFocus();
        rtl::Abort();
    }
    if (!detalhe::EmEdicao(&item)) item.Edit();
    // Typing gives the item just the code; its product key and description are copied from the
    // list here.
    if (Q_Produto.FieldByName(QStringLiteral("QUANTIDADE"))->AsFloat() > 0) {
        item.FieldByName(QStringLiteral("DESCRICAO"))->SetValue(Q_Produto.FieldByName(QStringLiteral("DESCRICAO"))->Value());
        item.FieldByName(QStringLiteral("SEQUENCIAL_PRODUTO"))
            ->SetValue(Q_Produto.FieldByName(QStringLiteral("SEQUENCIAL_PRODUTO"))->Value());
    }
    return true;
}

// What is still open of the product; a product with nothing left is no longer listed and has 0 open, so
// an item being modified may keep no more than it already holds.
double TF_DistribuicaoZizevidiDetalhe::QuantidadeAberta() const {
    return Q_Produto.IsEmpty() ? 0 : Q_Produto.FieldByName(QStringLiteral("QUANTIDADE"))->AsFloat();
}

void TF_DistribuicaoZizevidiDetalhe::DBEdit2Exit(ui::Component&) {
    data::Query& item = tela_->Q_ItemDistribuicao;
    // Without a product looked up there is no limit to check against.
    if (!Q_Produto.Active()) return;
    // The list already subtracts this item's saved quantity, so it is added back. With 10 ordered,
    // 4 held by other distributions and 3 by this item, 3 are open and 6 are available; typing 8
    // is cut to 6.
    const double disponivel = hostdb::decimal::add(QuantidadeAberta(), tela_->quantidade_anterior);
    if (ComparaDecimais(3, item.FieldByName(QStringLiteral("QUANTIDADE"))->AsFloat(), disponivel) <= 0)
        return;
    ui::MessageDlg(QStringLiteral("Quantidade Informada maior que disponível ! Qtde a ser inserida: ") +
                       rtl::FloatToStr(disponivel),
                   ui::mtWarning, {ui::mbOK});
    if (!detalhe::EmEdicao(&item)) item.Edit();
    item.FieldByName(QStringLiteral("QUANTIDADE"))->SetAsFloat(disponivel);
}
