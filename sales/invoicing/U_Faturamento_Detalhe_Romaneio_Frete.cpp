/*
 * Builds a small dialog for a loading list's freight, with edits bound straight to the invoicing
 * screen's list row, so it holds no copy of the values. The constructor lays out the controls and
 * makes leaving the rate field run the detail screen's freight check. Each time the form is shown,
 * it sets what depends on the current list, then lets the base form continue. The detail screen
 * must outlive the dialog, which reads its query and flags through a plain pointer.
 */
#include "sales/invoicing/U_Faturamento_Detalhe_Romaneio_Frete.h"

#include "platform/data/DataSource.h"
#include "platform/data/Query.h"
#include "sales/invoicing/U_Faturamento.h"
#include "sales/invoicing/U_Faturamento_Campos.h"
#include "sales/invoicing/U_Faturamento_Detalhe_Romaneio.h"

TF_Faturamento_Detalhe_Romaneio_Frete::TF_Faturamento_Detalhe_Romaneio_Frete(ui::Component* owner,
                                                                             TF_Faturamento_Detalhe_Romaneio* detalhe)
    : TF_DetailGrid2(owner, QStringLiteral("F_Faturamento_Detalhe_Romaneio_Frete")), detalhe_(detalhe) {
    SetCaption(QStringLiteral("Valor Frete"));
    SetClientWidth(420);
    SetClientHeight(300);
    B_Novo->SetVisible(false);
    Novo1->SetEnabled(false);
    // Without the invoicing screen the controls are still created, but stay unbound.
    data::DataSource* ds = F_Faturamento ? F_Faturamento->DS_Romaneio : nullptr;
    int y = 48;
    // y is captured by reference, so each call places its row 28 below the last: 48, 76, 104, 132,
    // 160. It ends at 188, which puts the memo from 208 to 288, inside the height of 300.
    auto linha = [this, ds, &y](const QString& nome, const QString& titulo, const QString& campo) {
        auto* l = new ui::Label(this, QStringLiteral("lbl") + nome, this);
        l->SetCaption(titulo);
        l->SetBounds(8, y + 3, 140, 15);
        auto* e = new ui::DBEdit(this, nome, this);
        e->SetBounds(150, y, 120, 21);
        if (ds) e->Bind(ds, campo);
        y += 28;
        return std::make_pair(l, e);
    };
    auto [rotuloFrete, valorFrete] = linha(QStringLiteral("edtValorFrete"), QStringLiteral("Valor Frete (KG)"),
                                           QStringLiteral("VALOR_FRETE_TABELA"));
    LbValorFrete = rotuloFrete;
    edtValorFrete = valorFrete;
    edtValorDescarga = linha(QStringLiteral("edtValorDescarga"), QStringLiteral("Descarga"), QStringLiteral("VALOR_DESCARGA")).second;
    edtValorPedagio = linha(QStringLiteral("edtValorPedagio"), QStringLiteral("Pedágio"), QStringLiteral("VALOR_PEDAGIO")).second;
    edtValorSeguro = linha(QStringLiteral("edtValorSeguro"), QStringLiteral("Seguro"), QStringLiteral("VALOR_SEGURO")).second;
    edtDespesaAdicional = linha(QStringLiteral("edtDespesaAdicional"), QStringLiteral("Despesa Adicional"),
                                QStringLiteral("DESPESA_ADICIONAL_FRETE"))
                              .second;
    auto* l = new ui::Label(this, QStringLiteral("lblJustificativa"), this);
    l->SetCaption(QStringLiteral("Justificativa"));
    l->SetBounds(8, y + 3, 140, 15);
    mmJustificativa = new ui::DBMemo(this, QStringLiteral("mmJustificativa"), this);
    mmJustificativa->SetBounds(8, y + 20, 400, 80);
    if (ds) mmJustificativa->Bind(ds, QStringLiteral("JUSTIFICATIVA_ALTERACAO_FRETE"));
    edtValorFrete->OnExit = [this](ui::Component&) { detalhe_->validarFreteContainer(false); };
    FirstTabField = edtValorFrete;
}

void TF_Faturamento_Detalhe_Romaneio_Frete::FormShow(ui::Component& sender) {
    data::Query& valores = *detalhe_->Q_ValoresTelaAutomatico;
    // The label comes from the automatic values when that query is open and has a row; the fixed
    // text replaces whatever an earlier showing left.
    LbValorFrete->SetCaption(valores.Active() && !valores.IsEmpty()
                                 ? faturamento::Texto(valores, QStringLiteral("LABEL_FRETE"))
                                 : QStringLiteral("Valor Frete (KG)"));
    // Read at each showing, because the flags may have changed since the dialog was built. The
    // freight rate is not among them and is not restricted here.
    const std::pair<ui::DBEdit*, bool> despesas[] = {{edtValorDescarga, detalhe_->vPermiteAlterarDescarga},
                                                     {edtValorPedagio, detalhe_->vPermiteAlterarPedagio},
                                                     {edtValorSeguro, detalhe_->vPermiteAlterarSeguro},
                                                     {edtDespesaAdicional, detalhe_->vPermiteAlterarDespAdic}};
    for (const auto& [edit, permite] : despesas) {
        edit->SetReadOnly(!permite);
        edit->SetColor(permite ? ui::clWindow : ui::clBtnFace);
    }
    TF_DetailGrid2::FormShow(sender);
}
