#include "incoming/U_Nota_Entrada_Detalhe_Item_Novo.h"

#include "incoming/U_Nota_Entrada_Novo.h"
#include "platform/data/Field.h"
#include "platform/data/Query.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/StdCtrls.h"

TF_Nota_Entrada_Detalhe_Item_Novo* F_Nota_Entrada_Detalhe_Item_Novo = nullptr;

TF_Nota_Entrada_Detalhe_Item_Novo::TF_Nota_Entrada_Detalhe_Item_Novo(ui::Component* owner)
    : TF_DetailGrid5(owner, QStringLiteral("F_Nota_Entrada_Detalhe_Item_Novo")) {
    SetCaption(QStringLiteral("Item da Nota de Entrada"));
    CriaPaginaImportacao();
}

void TF_Nota_Entrada_Detalhe_Item_Novo::CriaPaginaImportacao() {
    SetClientWidth(520);
    SetClientHeight(300);
    PageControl1 = new ui::PageControl(this, QStringLiteral("PageControl1"), this);
    PageControl1->SetAlign(ui::alClient);
    TS_Importacao = new ui::TabSheet(this, QStringLiteral("TS_Importacao"), PageControl1);
    TS_Importacao->SetCaption(QStringLiteral("Importação"));
    pgcImportacao = new ui::PageControl(this, QStringLiteral("pgcImportacao"), TS_Importacao);
    pgcImportacao->SetAlign(ui::alClient);
    tsDeclaracaoImportacao = new ui::TabSheet(this, QStringLiteral("tsDeclaracaoImportacao"), pgcImportacao);
    tsDeclaracaoImportacao->SetCaption(QStringLiteral("Declaração de Importação"));
    tsValoresImportacao = new ui::TabSheet(this, QStringLiteral("tsValoresImportacao"), pgcImportacao);
    tsValoresImportacao->SetCaption(QStringLiteral("Valores"));
    auto rotulo = [this](ui::TabSheet* aba, const QString& nome, const QString& texto, int x, int y) {
        auto* l = new ui::Label(this, nome, aba);
        l->SetCaption(texto);
        l->SetBounds(x, y, 150, 15);
    };
    cxDBRadioGroup2 = new ui::DBRadioGroup(this, QStringLiteral("cxDBRadioGroup2"), tsDeclaracaoImportacao);
    cxDBRadioGroup2->SetCaption(QStringLiteral("Tipo DI"));
    cxDBRadioGroup2->SetItems({QStringLiteral("Declaração de Importação"),
                               QStringLiteral("Declaração Simplificada de Importação")});
    cxDBRadioGroup2->SetValues({QStringLiteral("0"), QStringLiteral("1")});
    cxDBRadioGroup2->SetBounds(8, 6, 480, 62);
    auto edit = [this](ui::TabSheet* aba, const QString& nome, int x, int y, int w) {
        auto* e = new ui::DBEdit(this, nome, aba);
        e->SetBounds(x, y, w, 21);
        return e;
    };
    auto data = [this](ui::TabSheet* aba, const QString& nome, int x, int y) {
        auto* e = new ui::DBDateEdit(this, nome, aba);
        e->SetBounds(x, y, 110, 21);
        return e;
    };
    rotulo(tsDeclaracaoImportacao, QStringLiteral("lblNumeroDI"), QStringLiteral("Número DI"), 8, 74);
    edtNumeroDI = edit(tsDeclaracaoImportacao, QStringLiteral("edtNumeroDI"), 8, 90, 150);
    rotulo(tsDeclaracaoImportacao, QStringLiteral("lblDataRegistroDI"), QStringLiteral("Data Registro DI"), 170, 74);
    edtDataRegistroDI = data(tsDeclaracaoImportacao, QStringLiteral("edtDataRegistroDI"), 170, 90);
    rotulo(tsDeclaracaoImportacao, QStringLiteral("lblExportador"), QStringLiteral("Exportador"), 300, 74);
    edtExportador = edit(tsDeclaracaoImportacao, QStringLiteral("edtExportador"), 300, 90, 100);
    rotulo(tsDeclaracaoImportacao, QStringLiteral("lblUFDesembaraco"), QStringLiteral("UF Desembaraço"), 8, 120);
    DBEdit66 = edit(tsDeclaracaoImportacao, QStringLiteral("DBEdit66"), 8, 136, 40);
    rotulo(tsDeclaracaoImportacao, QStringLiteral("lblLocalDesembaraco"), QStringLiteral("Local Desembaraço"), 60, 120);
    edtLocalDesembaraco = edit(tsDeclaracaoImportacao, QStringLiteral("edtLocalDesembaraco"), 60, 136, 220);
    rotulo(tsDeclaracaoImportacao, QStringLiteral("lblDataDesembaraco"), QStringLiteral("Data Desembaraço"), 300, 120);
    edtDataDesembaraco = data(tsDeclaracaoImportacao, QStringLiteral("edtDataDesembaraco"), 300, 136);
    rotulo(tsValoresImportacao, QStringLiteral("lblBaseCalculoImportacao"), QStringLiteral("Base Cálculo I.I."), 8, 8);
    edtBaseCalculoImportacao = edit(tsValoresImportacao, QStringLiteral("edtBaseCalculoImportacao"), 8, 24, 120);
    rotulo(tsValoresImportacao, QStringLiteral("lblDespesasAduaneiras"), QStringLiteral("Despesas Aduaneiras"), 170, 8);
    edtDespesasAduaneiras = edit(tsValoresImportacao, QStringLiteral("edtDespesasAduaneiras"), 170, 24, 120);
    rotulo(tsValoresImportacao, QStringLiteral("lblIOF"), QStringLiteral("IOF"), 330, 8);
    edtIOF = edit(tsValoresImportacao, QStringLiteral("edtIOF"), 330, 24, 120);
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
