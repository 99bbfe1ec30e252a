#include "sales/invoicing/U_Faturamento_Detalhe_Romaneio.h"

#include "sales/invoicing/U_Faturamento.h"

TF_Faturamento_Detalhe_Romaneio* F_Faturamento_Detalhe_Romaneio = nullptr;

TF_Faturamento_Detalhe_Romaneio::TF_Faturamento_Detalhe_Romaneio(ui::Component* owner)
    : TF_Single_Form(owner, QStringLiteral("F_Faturamento_Detalhe_Romaneio")) {
    SetCaption(QStringLiteral("Detalhes Romaneio"));
    SetBounds(0, 0, 640, 200);
    auto* lacre = new ui::Label(this, QStringLiteral("lblLacre"), this);
    lacre->SetCaption(QStringLiteral("Lacre"));
    lacre->SetBounds(12, 52, 80, 16);
    DBEdit6 = new ui::DBEdit(this, QStringLiteral("DBEdit6"), this);
    DBEdit6->SetBounds(12, 70, 160, 22);
    auto* cte = new ui::Label(this, QStringLiteral("lblPedidoCTe"), this);
    cte->SetCaption(QStringLiteral("Pedido CT-e"));
    cte->SetBounds(190, 52, 100, 16);
    edtPedidoCTe = new ui::DBEdit(this, QStringLiteral("edtPedidoCTe"), this);
    edtPedidoCTe->SetBounds(190, 70, 120, 22);
    if (F_Faturamento) {
        DBEdit6->Bind(F_Faturamento->DS_Romaneio, QStringLiteral("NUMERO_LACRE"));
        edtPedidoCTe->Bind(F_Faturamento->DS_Romaneio, QStringLiteral("ID_CTE_PEDIDO"));
    }
    F_Faturamento_Detalhe_Romaneio = this;
}

TF_Faturamento_Detalhe_Romaneio::~TF_Faturamento_Detalhe_Romaneio() {
    if (F_Faturamento_Detalhe_Romaneio == this) F_Faturamento_Detalhe_Romaneio = nullptr;
}
