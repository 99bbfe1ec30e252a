/*
 * Cuts part of an order item's quantity and records the reason. FormShow fills the labels from the
 * current row of the detail screen's Q_Item_Pedido, and btnCortarProdutoClick reads that row again
 * to check the typed amount before one database block writes the cut. The toolbar button, the
 * popup menu and the Enter or Tab key all end in that click handler. The form must therefore be
 * opened with the wanted item current, and it does not reload the item query itself.
 */
#include "sales/orders/U_DigitacaoPedidoCorteProduto.h"

#include "core/U_DataModule_Library.h"
#include "core/U_Utilitarios.h"
#include "platform/data/Field.h"
#include "platform/data/Query.h"
#include "platform/hostdb/Decimal.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/SysUtils.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Editors.h"
#include "platform/ui/Menus.h"
#include "platform/ui/StdCtrls.h"
#include "sales/orders/U_DigitacaoPedidoDetalhe.h"

TF_DigitacaoPedidoCorteProduto* F_DigitacaoPedidoCorteProduto = nullptr;

namespace {
constexpr int VK_TAB = 9;
constexpr int VK_RETURN = 13;
}  // namespace

TF_DigitacaoPedidoCorteProduto::TF_DigitacaoPedidoCorteProduto(ui::Component* owner, const QString& name)
    : TF_Single_Form5(owner, name) {
    SetCaption(QStringLiteral("Cortar Produto do Pedido"));
    SetClientWidth(520);
    SetClientHeight(330);
    btnCortarProduto = CriaBotaoBarra(this, ToolBar1, QStringLiteral("btnCortarProduto"), QStringLiteral("&Cortar Produto"),
                                      QStringLiteral("Cortar Produto"), ui::blGlyphTop);
    btnCortarProduto->SetLeft(0);
    B_Sair->SetLeft(btnCortarProduto->Width());
    btnCortarProduto->OnClick = [this](ui::Component& s) { btnCortarProdutoClick(s); };
    PopupMenu1 = new ui::PopupMenu(this, QStringLiteral("PopupMenu1"));
    CortarProduto1 = PopupMenu1->AddItem(QStringLiteral("CortarProduto1"), QStringLiteral("Cortar Produto"), QString(),
                                         [this](ui::Component&) { btnCortarProduto->Click(); });
    SetPopupMenu(PopupMenu1);

    int topo = 50;
    // Adds one title and value pair and moves topo down 24, which it changes by reference. Five
    // calls take topo from 50 to 170, where the amount field starts. The value label is named lbl
    // plus nome, its title the same with Titulo added.
    auto linha = [this, &topo](const char* titulo, const char* nome) {
        auto* r = new ui::Label(this, QStringLiteral("lbl") + QLatin1String(nome) + QStringLiteral("Titulo"), this);
        r->SetCaption(QString::fromUtf8(titulo));
        r->SetBounds(8, topo, 150, 17);
        auto* v = new ui::Label(this, QStringLiteral("lbl") + QLatin1String(nome), this);
        v->SetBounds(160, topo, 350, 17);
        topo += 24;
        return v;
    };
    lblProduto = linha("Produto", "Produto");
    lblQuantidade = linha("Quantidade", "Quantidade");
    lblValorUnitario = linha("Valor Unitário", "ValorUnitario");
    lblQuantidadeOriginal = linha("Quantidade Original", "QuantidadeOriginal");
    lblQuantidadeCortada = linha("Quantidade Já Cortada", "QuantidadeCortada");
    auto* r = new ui::Label(this, QStringLiteral("lblQtdeCortar"), this);
    r->SetCaption(QStringLiteral("Quantidade à Cortar"));
    r->SetBounds(8, topo + 2, 150, 17);
    nedtQtdeCortar = new ui::NumEdit(this, QStringLiteral("nedtQtdeCortar"), this);
    nedtQtdeCortar->SetBounds(160, topo, 120, 21);
    nedtQtdeCortar->SetAlignment(ui::taRightJustify);
    topo += 28;
    auto* j = new ui::Label(this, QStringLiteral("lblJustificativa"), this);
    j->SetCaption(QStringLiteral("Justificativa"));
    j->SetBounds(8, topo, 150, 17);
    mmJustificativa = new ui::Memo(this, QStringLiteral("mmJustificativa"), this);
    mmJustificativa->SetBounds(8, topo + 18, 500, 60);
    // The handler binds the memo's text as typed, so this is the only place in the form that
    // limits the length of the reason.
    mmJustificativa->SetMaxLength(100);
    mmJustificativa->SetScrollBars(ui::ssVertical);
    OnKeyUp = [this](ui::Control& s, int& key, ui::TShiftState shift) { FormKeyUp(s, key, shift); };
}

// Falls back on the global detail screen when the owner is something else. One of the two must
// exist, because the callers use the result without testing it.
TF_DigitacaoPedidoDetalhe* TF_DigitacaoPedidoCorteProduto::Detalhe() const {
    auto* d = dynamic_cast<TF_DigitacaoPedidoDetalhe*>(Owner());
    return d ? d : F_DigitacaoPedidoDetalhe;
}

void TF_DigitacaoPedidoCorteProduto::FormShow(ui::Component& sender) {
    TF_Single_Form5::FormShow(sender);
    data::Query* item = Detalhe()->Q_Item_Pedido;
    const QString tipo = item->FieldByName(QStringLiteral("TIPO_UNIDADE_MEDIDA"))->AsString();
    // P and KG are the weighed types: they show and accept three decimals, other types whole
    // numbers. A quantity of 2.5 appears as 2.500 for a weighed item, followed by the unit's
    // description.
    const bool peso = tipo == QLatin1String("P") || tipo == QLatin1String("KG");
    const QString mascara = peso ? QStringLiteral("###,##0.000") : QStringLiteral("###,##0");
    const QString unidade = item->FieldByName(QStringLiteral("DESC_UNIDADE"))->AsString();
    auto quantidade = [&](const char* campo) {
        return rtl::FormatFloat(mascara, item->FieldByName(QLatin1String(campo))->AsFloat()) + u' ' + unidade;
    };
    lblProduto->SetCaption(item->FieldByName(QStringLiteral("CODIGO_PRODUTO"))->AsString() + QStringLiteral(" - ") +
                           item->FieldByName(QStringLiteral("NOME"))->AsString());
    lblQuantidade->SetCaption(quantidade("QUANTIDADE"));
    lblValorUnitario->SetCaption(
        rtl::FormatFloat(QStringLiteral("###,##0.0000"), item->FieldByName(QStringLiteral("VALOR_UNITARIO"))->AsFloat()));
    lblQuantidadeOriginal->SetCaption(quantidade("QUANTIDADE_ORIGINAL"));
    lblQuantidadeCortada->SetCaption(quantidade("QUANTIDADE_CORTE"));
    // The editor gets the same precision as the labels, so a fraction cannot be entered for an
    // item counted in whole units.
    nedtQtdeCortar->SetDecimals(peso ? 3 : 0);
    nedtQtdeCortar->SetDisplayFormat(mascara);
    // Starts at zero on each show, so an amount typed for another item is not cut again by
    // pressing Enter.
    nedtQtdeCortar->SetValue(0);
}

void TF_DigitacaoPedidoCorteProduto::btnCortarProdutoClick(ui::Component&) {
    if (!btnCortarProduto->Enabled()) return;
    data::Query* item = Detalhe()->Q_Item_Pedido;
    // The limit is what was ordered originally minus what has already been cut, not the current
    // quantity. With 100 ordered and 30 cut, up to 70 may still go.
    const double original = item->FieldByName(QStringLiteral("QUANTIDADE_ORIGINAL"))->AsFloat();
    const double cortada = item->FieldByName(QStringLiteral("QUANTIDADE_CORTE"))->AsFloat();
    const double corte = nedtQtdeCortar->Value();
    if (corte <= 0) {
        ui::MessageDlg(QStringLiteral("A quantidade à cortar deve ser maior que zero!"), ui::mtInformation, {ui::mbOK});
        return;
    }
    if (mmJustificativa->Text().trimmed().isEmpty()) {
        ui::MessageDlg(QStringLiteral("A Justificativa deve ser preenchida!"), ui::mtInformation, {ui::mbOK});
        mmJustificativa->SetFocus();
        return;
    }
    // At the quantities' three places: 100.3 - 30.1 leaves 70.2 to cut, not 70.19999999999999.
    if (ComparaDecimais(3, corte, original - cortada) > 0) {
        ui::MessageDlg(QStringLiteral("Operação não permitida! A Quantidade de Corte não pode ser maior que a Quantidade "
                                      "Original do item do pedido!"),
                       ui::mtWarning, {ui::mbOK});
        return;
    }
    // The quantity never goes below zero; the cut total grows by the whole amount. The reason is bound.
    data::Query bloco(&Data_Base());
    // The first update lowers the quantity before replication mode is on, and the second, run in
    // that mode, already sees the new value: when 0 is left, EXPEDIDO becomes 1. A quantity of 5
    // with a cut of 8 ends at 0. The inner handler turns the mode off before raising again, so an
    // error cannot leave it on. COMMIT comes last, so both updates are kept together, along with
    // anything else pending in the same transaction.
    bloco.SQL().SetText(QStringLiteral(
        "BEGIN\n"
        "  UPDATE VELDA_VEN.ITEM_PEDIDO\n"
        "     SET QUANTIDADE = CASE WHEN NVL(QUANTIDADE, 0) - :QUANTIDADE_CORTAR < 0 THEN 0\n"
        "                           ELSE NVL(QUANTIDADE, 0) - :QUANTIDADE_CORTAR END\n"
        "   WHERE SEQUENCIAL_ITEM_PEDIDO = :SEQUENCIAL_ITEM_PEDIDO;\n"
        "  VELDA.PKG_RPL.ENABLE_REPLICATION_MODE;\n"
        "  BEGIN\n"
        "    UPDATE VELDA_VEN.ITEM_PEDIDO\n"
        "       SET QUANTIDADE_RESGATADA = 0, DATA_CORTE = SYSDATE, USUARIO_CORTE = USER,\n"
        "           QUANTIDADE_CORTE = :QUANTIDADE_CORTE, JUSTIFICATIVA_CORTE = :JUSTIFICATIVA,\n"
        "           EXPEDIDO = CASE WHEN NVL(QUANTIDADE, 0) = 0 THEN 1 ELSE 0 END\n"
        "     WHERE SEQUENCIAL_ITEM_PEDIDO = :SEQUENCIAL_ITEM_PEDIDO;\n"
        "  EXCEPTION\n"
        "    WHEN OTHERS THEN\n"
        "      VELDA.PKG_RPL.DISABLE_REPLICATION_MODE;\n"
        "      RAISE;\n"
        "  END;\n"
        "  VELDA.PKG_RPL.DISABLE_REPLICATION_MODE;\n"
        "  COMMIT;\n"
        "END;"));
    bloco.ParamByName(QStringLiteral("QUANTIDADE_CORTAR"))->SetAsFloat(corte);
    // Added as decimals so that the stored total gains no binary remainder: 0.1 and 0.2 give 0.3.
    // The parameter is the new total, not just this cut.
    bloco.ParamByName(QStringLiteral("QUANTIDADE_CORTE"))->SetAsFloat(hostdb::decimal::add(cortada, corte));
    bloco.ParamByName(QStringLiteral("JUSTIFICATIVA"))->SetAsString(mmJustificativa->Text());
    bloco.ParamByName(QStringLiteral("SEQUENCIAL_ITEM_PEDIDO"))
        ->SetValue(item->FieldByName(QStringLiteral("SEQUENCIAL_ITEM_PEDIDO"))->Value());
    bloco.ExecSQL();
    // Reached only when the block succeeded; an exception from ExecSQL leaves the form open with
    // what was typed.
    Close();
}

// Enter or Tab performs the cut only when both amount and reason are filled. While one is missing
// the keys do nothing here, so moving between the fields brings up no warnings.
void TF_DigitacaoPedidoCorteProduto::FormKeyUp(ui::Control&, int& key, ui::TShiftState) {
    if ((key == VK_RETURN || key == VK_TAB) && nedtQtdeCortar->Value() > 0 && !mmJustificativa->Text().trimmed().isEmpty())
        btnCortarProduto->Click();
}
