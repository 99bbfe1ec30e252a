#include "finance/payables/U_Titulo_Pagar_Detalhe.h"

#include "platform/data/DataSource.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/StdCtrls.h"

TF_Titulo_Pagar_Detalhe* F_Titulo_Pagar_Detalhe = nullptr;

TF_Titulo_Pagar_Detalhe::TF_Titulo_Pagar_Detalhe(ui::Component* owner, data::DataSource* titulos)
    : TF_DetailGrid2(owner, QStringLiteral("F_Titulo_Pagar_Detalhe")) {
    SetCaption(QStringLiteral("Título Pagar Detalhe"));
    SetClientWidth(460);
    SetClientHeight(180);
    auto rotulo = [this](const char* nome, const char* texto, int x, int y) {
        auto* l = new ui::Label(this, QLatin1String(nome), this);
        l->SetCaption(QString::fromUtf8(texto));
        l->SetBounds(x, y, 110, 15);
    };
    auto campo = [this, titulos](const char* nome, const char* coluna, int x, int y, int largura) {
        auto* e = new ui::DBEdit(this, QLatin1String(nome), this);
        e->SetBounds(x, y, largura, 21);
        e->Bind(titulos, QLatin1String(coluna));
        return e;
    };
    rotulo("Label1", "Número Título", 8, 48);
    DBE_Numero_Titulo = campo("DBE_Numero_Titulo", "NUMERO_TITULO", 8, 64, 110);
    rotulo("Label2", "Fornecedor", 126, 48);
    DBE_Fornecedor = campo("DBE_Fornecedor", "CODIGO_FORNECEDOR", 126, 64, 80);
    DBT_Razao_Social = new ui::DBText(this, QStringLiteral("DBT_Razao_Social"), this);
    DBT_Razao_Social->SetBounds(212, 67, 240, 15);
    DBT_Razao_Social->Bind(titulos, QStringLiteral("RAZAO_SOCIAL"));
    rotulo("Label3", "Vencimento", 8, 94);
    DBE_Data_Vencimento = new ui::DBDateEdit(this, QStringLiteral("DBE_Data_Vencimento"), this);
    DBE_Data_Vencimento->SetBounds(8, 110, 100, 21);
    DBE_Data_Vencimento->Bind(titulos, QStringLiteral("DATA_VENCIMENTO"));
    rotulo("Label4", "Valor", 126, 94);
    DBE_Valor = campo("DBE_Valor", "VALOR", 126, 110, 110);
    b_parcela = new ui::SpeedButton(this, QStringLiteral("b_parcela"), this);
    b_parcela->SetCaption(QStringLiteral("Gerar Parcelas"));
    b_parcela->SetBounds(322, 110, 110, 21);
    FirstTabField = DBE_Numero_Titulo;
}

TF_Titulo_Pagar_Detalhe::~TF_Titulo_Pagar_Detalhe() {
    if (F_Titulo_Pagar_Detalhe == this) F_Titulo_Pagar_Detalhe = nullptr;
}

void TF_Titulo_Pagar_Detalhe::FormShow(ui::Component& sender) {
    TF_DetailGrid2::FormShow(sender);
    for (ui::Control* c : {static_cast<ui::Control*>(DBE_Numero_Titulo), static_cast<ui::Control*>(DBE_Fornecedor),
                           static_cast<ui::Control*>(DBE_Data_Vencimento), static_cast<ui::Control*>(DBE_Valor)})
        c->SetEnabled(AtivaOuDesativa);
}
