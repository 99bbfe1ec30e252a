#include "incoming/register/U_Notas_Destinadas_Mde.h"

#include <QDateTime>

#include "platform/ui/StdCtrls.h"
#include "platform/rtl/Relogio.h"

TF_Notas_Destinadas_Mde::TF_Notas_Destinadas_Mde(ui::Component* owner)
    : TFilter5(owner, QStringLiteral("F_Notas_Destinadas_Mde")) {
    SetCaption(QStringLiteral("Manifestação do Destinatário"));
    SetBorderStyle(ui::bsDialog);
    SetPosition(ui::poScreenCenter);
    SetClientWidth(440);
    SetClientHeight(400);
    SpeedButton2->SetCaption(QStringLiteral("Envia"));
    auto rotulo = [this](const QString& nome, const QString& texto, int x, int y, int largura) {
        auto* l = new ui::Label(this, nome, this);
        l->SetCaption(texto);
        l->SetBounds(x, y, largura, 15);
        return l;
    };
    Label1 = rotulo(QStringLiteral("Label1"), QStringLiteral("Chaves"), 8, 44, 60);
    Memo1 = new ui::Memo(this, QStringLiteral("Memo1"), this);
    Memo1->SetBounds(8, 60, 424, 120);
    Memo1->SetReadOnly(true);
    Memo1->SetColor(ui::clBtnFace);
    Memo1->SetScrollBars(ui::ssVertical);
    Label2 = rotulo(QStringLiteral("Label2"), QStringLiteral("Data Evento"), 8, 186, 80);
    cxDataEvento = new ui::Edit(this, QStringLiteral("cxDataEvento"), this);
    cxDataEvento->SetBounds(8, 202, 140, 21);
    Label3 = rotulo(QStringLiteral("Label3"), QStringLiteral("Fuso"), 156, 186, 40);
    edFuso = new ui::Edit(this, QStringLiteral("edFuso"), this);
    edFuso->SetBounds(156, 202, 60, 21);
    edFuso->SetText(QStringLiteral("-03:00"));
    Label4 = rotulo(QStringLiteral("Label4"), QStringLiteral("Evento"), 224, 186, 60);
    ComboBox1 = new ui::ComboBox(this, QStringLiteral("ComboBox1"), this);
    ComboBox1->SetBounds(224, 202, 208, 21);
    ComboBox1->SetStyle(ui::csDropDownList);
    ComboBox1->SetItems({QStringLiteral("Conhecimento da Operação"), QStringLiteral("Confirmação da Operação"),
                         QStringLiteral("Desconhecimento da Operação"), QStringLiteral("Operação não realizada"),
                         QStringLiteral("Desacordo"), QStringLiteral("Cancelamento Desacordo")});
    Label5 = rotulo(QStringLiteral("Label5"), QStringLiteral("Justificativa"), 8, 230, 80);
    Memo2 = new ui::Memo(this, QStringLiteral("Memo2"), this);
    Memo2->SetBounds(8, 246, 424, 146);
    Memo2->SetScrollBars(ui::ssVertical);
    FormCreate(*this);
}

void TF_Notas_Destinadas_Mde::FormCreate(ui::Component&) {
    cxDataEvento->SetText(rtl::AgoraLocal().toString(QStringLiteral("dd/MM/yyyy hh:mm:ss")));
}
