/*
 * Adapts the item dialog to distribution by weight, adding a weight field and letting the price be
 * typed. Each showing refreshes the screen's product list first, because the screen's PesoItem
 * multiplies by the averages in it. Leaving the product keeps an existing price or takes the
 * order's; leaving the quantity caps it and then asks PesoItem for the weight.
 */
#include "sales/invoicing/U_DistribuicaoZizevidiDetalhePeso.h"

#include <memory>

#include "core/U_DataModule_Library.h"
#include "core/U_Utilitarios.h"
#include "platform/data/Field.h"
#include "platform/hostdb/Decimal.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/SysUtils.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/StdCtrls.h"
#include "sales/invoicing/U_DistribuicaoZizevidiPeso.h"

TF_DistribuicaoZizevidiDetalhePeso::TF_DistribuicaoZizevidiDetalhePeso(TF_DistribuicaoZizevidiPeso* tela)
    : TF_DistribuicaoZizevidiDetalhe(tela, QStringLiteral("F_DistribuicaoZizevidiDetalhePeso"), SqlProdutosDistribuirPeso(true)),
      telaPeso_(tela) {
    SetClientHeight(200);
    DBEdit3->SetEnabled(true);
    Label4 = new ui::Label(this, QStringLiteral("Label4"), this);
    Label4->SetCaption(QStringLiteral("Peso"));
    Label4->SetBounds(222, 96, 100, 15);
    DBEdit4 = new ui::DBEdit(this, QStringLiteral("DBEdit4"), this);
    DBEdit4->SetBounds(222, 112, 100, 21);
    DBEdit4->Bind(&tela->DS_ItemDistribuicao, QStringLiteral("PESO_ZIZEVIDI"));
    // Enter on the price saves and starts the next item.
    DBEdit3->OnKeyDown = [this](ui::Control&, int& key, ui::TShiftState shift) {
        // The key is consumed here; with a shift key held or B_Novo disabled it is passed on
        // unchanged.
        if (key == ui::VK_RETURN && shift == 0 && B_Novo->Enabled()) {
            key = 0;
            B_Novo->Click();
        }
    };
}

void TF_DistribuicaoZizevidiDetalhePeso::FormShow(ui::Component& sender) {
    // The averages follow every item saved (Novo runs this again).
    telaPeso_->Atualiza();
    TF_DistribuicaoZizevidiDetalhe::FormShow(sender);
}

// The base handler is not called: it would replace a typed price with the order's highest.
void TF_DistribuicaoZizevidiDetalhePeso::DBEdit1Exit(ui::Component&) {
    data::Query& item = tela_->Q_ItemDistribuicao;
    const QString codigo = item.FieldByName(QStringLiteral("CODIGO_PRODUTO"))->AsString();
    produtoLembrado_ = codigo;
    if (!AceitaProduto(codigo)) return;
    // A price typed is kept; without one, the order's price of the product.
    data::Field* valor = item.FieldByName(QStringLiteral("VALOR_UNITARIO"));
    // Null and 0 both count as no price.
    if (!valor->IsNull() && valor->AsFloat() != 0) return;
    auto preco = std::make_unique<data::Query>(&Data_Base());
    preco->SQL().SetText(QStringLiteral(
        "SELECT I.VALOR_UNITARIO FROM VELDA_VEN.ITEM_PEDIDO I\n"
        "  JOIN VELDA_VEN.PRODUTO P ON P.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO\n"
        " WHERE I.SEQUENCIAL_PEDIDO = :PEDIDO AND P.CODIGO_PRODUTO = :CODIGO\n"
        " ORDER BY I.SEQUENCIAL_ITEM_PEDIDO"));
    preco->ParamByName(QStringLiteral("PEDIDO"))->SetAsFloat(tela_->Pedido());
    preco->ParamByName(QStringLiteral("CODIGO"))->SetAsString(codigo.trimmed());
    preco->Open();
    // The item with the lowest key gives the price: 9.50 on item 101 wins over 9.80 on item 205.
    // Without a match the field stays as it is.
    if (!preco->IsEmpty()) valor->SetValue(preco->FieldByName(QStringLiteral("VALOR_UNITARIO"))->Value());
}

void TF_DistribuicaoZizevidiDetalhePeso::DBEdit2Exit(ui::Component&) {
    data::Query& item = tela_->Q_ItemDistribuicao;
    if (!Q_Produto.Active()) return;
    const double disponivel = hostdb::decimal::add(QuantidadeAberta(), tela_->quantidade_anterior);
    if (ComparaDecimais(3, item.FieldByName(QStringLiteral("QUANTIDADE"))->AsFloat(), disponivel) > 0) {
        ui::ShowMessage(QStringLiteral("Quantidade Informada maior que disponível ! Qtde a ser inserida: ") +
                        rtl::FloatToStr(disponivel));
        if (!detalhe::EmEdicao(&item)) item.Edit();
        item.FieldByName(QStringLiteral("QUANTIDADE"))->SetAsFloat(disponivel);
    }
    // The weight comes after the cap, so it is worked out on the accepted quantity: 8 typed and
    // cut to 6, at an average of 20, gives 120 and not 160.
    const QVariant peso = telaPeso_->PesoItem(item.FieldByName(QStringLiteral("SEQUENCIAL_PRODUTO"))->AsFloat(),
                                              item.FieldByName(QStringLiteral("CODIGO_PRODUTO"))->AsString(),
                                              item.FieldByName(QStringLiteral("QUANTIDADE"))->AsFloat());
    // Without a result the weight already in the item stays; with one, each exit from the quantity
    // field replaces a typed weight.
    if (!peso.isValid()) return;
    if (!detalhe::EmEdicao(&item)) item.Edit();
    item.FieldByName(QStringLiteral("PESO_ZIZEVIDI"))->SetAsFloat(peso.toDouble());
}
