#include "incoming/U_Nota_Entrada_Detalhe_Item_Novo.h"

#include "incoming/U_Nota_Entrada_Novo.h"
#include "platform/data/Field.h"
#include "platform/data/Query.h"

TF_Nota_Entrada_Detalhe_Item_Novo* F_Nota_Entrada_Detalhe_Item_Novo = nullptr;

TF_Nota_Entrada_Detalhe_Item_Novo::TF_Nota_Entrada_Detalhe_Item_Novo(ui::Component* owner)
    : TF_DetailGrid5(owner, QStringLiteral("F_Nota_Entrada_Detalhe_Item_Novo")) {
    SetCaption(QStringLiteral("Item da Nota de Entrada"));
}

TF_Nota_Entrada_Detalhe_Item_Novo::~TF_Nota_Entrada_Detalhe_Item_Novo() {
    if (F_Nota_Entrada_Detalhe_Item_Novo == this) F_Nota_Entrada_Detalhe_Item_Novo = nullptr;
}

namespace {

QString Chave(const data::Query* q) {
    if (!q || !q->Active() || q->IsEmpty()) return QString();
    const data::Field* f = q->FindField(QStringLiteral("SEQUENCIAL_ITEM_ENTRADA"));
    return f ? f->AsString() : QString();
}

}  // namespace

void TF_Nota_Entrada_Detalhe_Item_Novo::CopiaTotaisNota() {
    if (!MainTable || !MainTable->Active()) return;
    if (MainTable->State() != data::dsEdit && MainTable->State() != data::dsInsert) return;
    if (!F_Nota_Entrada_Novo) return;
    const data::Query& nota = F_Nota_Entrada_Novo->Q_Nota_Entrada;
    if (!nota.Active() || nota.IsEmpty()) return;
    static const std::pair<const char*, const char*> kTotais[] = {
        {"CODIGO_EMPRESA", "CODIGO_EMPRESA"},           {"TOTAL_PRODUTOS_NOTA", "TOTAL_PRODUTOS"},
        {"DESCONTOS_NOTA", "DESCONTOS"},                {"DESPESAS_ACESSORIAS_NOTA", "DESPESAS_ACESSORIAS"},
        {"FRETE_NOTA", "FRETE"},
    };
    for (const auto& [item, coluna] : kTotais) {
        data::Field* destino = MainTable->FindField(QString::fromLatin1(item));
        const data::Field* origem = nota.FindField(QString::fromLatin1(coluna));
        if (destino && origem) destino->SetValue(origem->Value());
    }
}

void TF_Nota_Entrada_Detalhe_Item_Novo::Valor_Unitario(ui::Component&) {
    Chamadas << QStringLiteral("Valor_Unitario ") + Chave(MainTable);
    CopiaTotaisNota();
}

void TF_Nota_Entrada_Detalhe_Item_Novo::RecalculaTotaisNotaEntrada() {
    Chamadas << QStringLiteral("RecalculaTotaisNotaEntrada ") + Chave(MainTable);
    CopiaTotaisNota();
}
