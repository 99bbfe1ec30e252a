#include "finance/receivables/titles/U_Acompanhamento_Titulo_Receber.h"

#include "platform/data/DataSource.h"
#include "platform/data/Field.h"
#include "platform/data/Query.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/Graphics.h"
#include "platform/ui/StdCtrls.h"

TF_Acompanhamento_Titulo_Receber::TF_Acompanhamento_Titulo_Receber(ui::Component* owner, data::DataSource* comentarios)
    : TF_DetailGrid5(owner, QStringLiteral("F_Acompanhamento_Titulo_Receber")) {
    SetCaption(QStringLiteral("Acompanhamento de Cobrança"));
    SetClientWidth(520);
    SetClientHeight(300);
    LabelComentario = new ui::Label(this, QStringLiteral("LabelComentario"), this);
    LabelComentario->SetCaption(QStringLiteral("Comentários"));
    LabelComentario->SetBounds(8, 44, 120, 15);
    DBRichEdit1 = new ui::DBMemo(this, QStringLiteral("DBRichEdit1"), this);
    DBRichEdit1->SetBounds(8, 62, 504, 190);
    DBRichEdit1->Bind(comentarios, QStringLiteral("COMENTARIO"));
    DBRichEdit1->SetMaxLength(4000);
    CheckBox1 = new ui::CheckBox(this, QStringLiteral("CheckBox1"), this);
    CheckBox1->SetCaption(QStringLiteral("Próximo Acompanhamento em"));
    CheckBox1->SetBounds(8, 266, 190, 21);
    CheckBox1->OnClick = [this](ui::Component&) { CheckBox1Click(); };
    DBDateEdit1 = new ui::DBDateEdit(this, QStringLiteral("DBDateEdit1"), this);
    DBDateEdit1->SetBounds(204, 264, 100, 21);
    DBDateEdit1->Bind(comentarios, QStringLiteral("DATA_PROX_OCORRENCIA"));
    FirstTabField = DBRichEdit1;
}

void TF_Acompanhamento_Titulo_Receber::FormShow(ui::Component& sender) {
    TF_DetailGrid5::FormShow(sender);
    const bool proximo = MainTable && MainTable->Active() &&
                         !MainTable->FieldByName(QStringLiteral("DATA_PROX_OCORRENCIA"))->IsNull();
    CheckBox1->SetChecked(proximo);
    CheckBox1Click();
}

void TF_Acompanhamento_Titulo_Receber::CheckBox1Click() {
    const bool habilita = CheckBox1->Checked();
    DBDateEdit1->SetEnabled(habilita);
    DBDateEdit1->SetColor(habilita ? ui::clWindow : ui::clBtnFace);
}
