// The invoicing screen's expedition tab: an order of the chosen company, found by its number, opened for
// change in the order detail through a hidden order list narrowed to that order.

#include "core/C_Global_Form.h"
#include "core/U_DataModule_Library.h"
#include "core/U_VELDA.h"
#include "platform/data/DataSource.h"
#include "platform/data/Query.h"
#include "platform/rtl/Exceptions.h"
#include "sales/invoicing/U_Faturamento.h"
#include "sales/orders/U_DigitacaoPedido.h"
#include "sales/orders/U_DigitacaoPedidoDetalhe.h"

void TF_Faturamento::CriaAbaExpedicao() {
    auto* rotulo = new ui::Label(this, QStringLiteral("lblPedidoExpedicao"), tbsExpedicao);
    rotulo->SetCaption(QStringLiteral("&Pedido"));
    rotulo->SetBounds(12, 16, 50, 16);
    edtPedidoExpedicao = new ui::Edit(this, QStringLiteral("edtPedidoExpedicao"), tbsExpedicao);
    edtPedidoExpedicao->SetBounds(64, 12, 120, 24);
    btnEditarPedido = new ui::Button(this, QStringLiteral("btnEditarPedido"), tbsExpedicao);
    btnEditarPedido->SetCaption(QStringLiteral("&Editar Pedido"));
    btnEditarPedido->SetBounds(192, 10, 110, 28);
    btnEditarPedido->OnClick = [this](ui::Component& s) { btnEditarPedidoClick(s); };
}

void TF_Faturamento::btnEditarPedidoClick(ui::Component&) {
    const int codigoEmpresa = EmpresaCombo() != 0 ? EmpresaCombo() : EmpresaAtual();
    const QString numero = edtPedidoExpedicao->Text().trimmed();
    auto recusa = [this](const QString& texto) {
        ui::MessageDlg(texto, ui::mtWarning, {ui::mbOK});
        if (edtPedidoExpedicao->CanFocus()) edtPedidoExpedicao->SetFocus();
        rtl::Abort();
    };
    if (numero.isEmpty()) recusa(QStringLiteral("Informe o número do pedido!"));
    bool ok = false;
    const double sequencial = numero.toDouble(&ok);
    if (!ok) recusa(QStringLiteral("Pedido não encontrado!"));
    data::Query pedido(&Data_Base());
    pedido.SQL().SetText(QStringLiteral("SELECT SEQUENCIAL_PEDIDO, CODIGO_EMPRESA, TRUNC(DATA_EMISSAO) DATA_EMISSAO\n"
                                        "  FROM VELDA_VEN.PEDIDO\n"
                                        " WHERE SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO AND CODIGO_EMPRESA = :CODIGO_EMPRESA"));
    pedido.ParamByName(QStringLiteral("SEQUENCIAL_PEDIDO"))->SetAsFloat(sequencial);
    pedido.ParamByName(QStringLiteral("CODIGO_EMPRESA"))->SetAsInteger(codigoEmpresa);
    pedido.Open();
    if (pedido.IsEmpty()) recusa(QStringLiteral("Pedido não encontrado!"));
    const QVariant emissao = pedido.FieldByName(QStringLiteral("DATA_EMISSAO"))->Value();

    // 1. The order list, hidden, narrowed to the one order.
    TF_DigitacaoPedido* lista = nullptr;
    TF_DigitacaoPedidoDetalhe* detalhe = nullptr;
    TF_DigitacaoPedido* listaAnterior = F_DigitacaoPedido;
    TF_DigitacaoPedidoDetalhe* detalheAnterior = F_DigitacaoPedidoDetalhe;
    auto libera = [&] {
        if (F_DigitacaoPedidoDetalhe == detalhe) F_DigitacaoPedidoDetalhe = detalheAnterior;
        if (F_DigitacaoPedido == lista) F_DigitacaoPedido = listaAnterior;
        if (detalhe) detalhe->Free();
        if (lista) lista->Free();
    };
    try {
        lista = CriaForm<TF_DigitacaoPedido>(this);
        F_DigitacaoPedido = lista;
        lista->origem = QStringLiteral("CA");
        data::Query* Q = lista->MainTable;
        Q->Close();
        SubstituiTextoSQL(*Q, QStringLiteral("/*FILTRO_DATA*/"), QStringLiteral(" AND PEDIDO.DATA_EMISSAO = :DATA "));
        SubstituiTextoSQL(*Q, QStringLiteral("/*FILTRO_PEDIDO*/"),
                          QStringLiteral(" AND PEDIDO.SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO "));
        for (const char* zero : {"SOMENTE_AGUARDANDO_LIBERACAO", "REGIAO_VENDA", "CODIGO_EQUIPE_VENDA", "CONSULTA"})
            Q->ParamByName(QLatin1String(zero))->SetAsInteger(0);
        Q->ParamByName(QStringLiteral("CODIGO_EMPRESA"))->SetAsInteger(codigoEmpresa);
        Q->ParamByName(QStringLiteral("SEQUENCIAL_PEDIDO"))->SetAsFloat(sequencial);
        Q->ParamByName(QStringLiteral("DATA"))->SetValue(emissao);
        Q->ParamByName(QStringLiteral("DATA_FINAL"))->SetValue(emissao);
        Q->Open();
        if (Q->IsEmpty()) recusa(QStringLiteral("Pedido não encontrado!"));
        // 2. The order detail on the list's order, in edit.
        detalhe = CriaForm<TF_DigitacaoPedidoDetalhe>(this);
        F_DigitacaoPedidoDetalhe = detalhe;
        detalhe->LigaPedido(lista->DS_MainTable);
        detalhe->MainTable = Q;
        if (!Q->Active()) Q->Open();
        Q->Edit();
        detalhe->FEdicaoDoRomaneio = true;
        detalhe->ShowModal();
    } catch (...) {
        libera();
        throw;
    }
    // 3.
    libera();
    if (edtPedidoExpedicao->CanFocus()) edtPedidoExpedicao->SetFocus();
}
