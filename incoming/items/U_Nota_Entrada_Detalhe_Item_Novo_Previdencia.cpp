// The item's social-security withholdings (EFD-Reinf): the tax type and service class, the principal
// and additional withholdings the database computes, and the totals net of the subcontracted deduction
// and of the values not withheld because of processes.

#include <vector>

#include "core/U_DataModule_Library.h"
#include "core/U_PesquisaGlobal2.h"
#include "core/U_VELDA.h"
#include "incoming/items/U_Nota_Entrada_Detalhe_Item_Novo.h"
#include "incoming/items/U_Nota_Entrada_Detalhe_Item_Novo_Campos.h"
#include "incoming/items/U_Nota_Entrada_Detalhe_Item_Processos.h"
#include "incoming/register/U_Nota_Entrada_Novo.h"
#include "platform/data/DataSource.h"
#include "platform/data/Field.h"
#include "platform/hostdb/Decimal.h"
#include "platform/rtl/Exceptions.h"
#include "platform/ui/Control.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/Graphics.h"

using item_campos::Numero;

namespace {

// Writes a column the row carries; the derived totals exist only in the header's item query.
void Define(data::Query& q, const char* campo, const QVariant& valor) {
    // A column the query lacks is skipped without a message, so a mistyped name here shows only as
    // a value that never changes.
    if (data::Field* f = q.FindField(QLatin1String(campo))) f->SetValue(valor);
}

// A box of the screen bound to the column: its own state counts (it reaches the row when the box is
// left); without one, the row's value.
bool Marcado(ui::Component& tela, data::Query& q, const char* campo) {
    // Both the column name and the dataset must match, so a box bound to the same column of
    // another query is not taken for this one. Example: the user has just ticked the box and the
    // row still holds 0; the answer is already true.
    for (auto* b : tela.findChildren<ui::DBCheckBox*>())
        if (b->DataField().compare(QLatin1String(campo), Qt::CaseInsensitive) == 0 && b->DataSource() &&
            b->DataSource()->DataSet() == &q)
            return b->Checked();
    return Numero(q, campo) == 1;
}

// The control of that name on the screen, focused when it can be.
void Foca(ui::Component& tela, const char* nome) {
    // Does nothing when the screen has no control of that name or it cannot take the focus, for
    // instance while it is disabled.
    if (auto* c = tela.findChild<ui::Control*>(QLatin1String(nome)))
        if (c->CanFocus()) c->SetFocus();
}

}  // namespace

// Sends the bases and rates of the row to the package procedure, takes back the two withholdings,
// writes those the user has not released and then refreshes the totals. The exit handlers of the
// base and rate edits, the tax type and the processes dialog all end here, so the row must already
// hold the new inputs when it is called.
void TF_Nota_Entrada_Detalhe_Item_Novo::CalculaRetencoesPrevidencia() {
    if (!MainTable || !MainTable->Active()) return;
    data::Query& item = *MainTable;
    data::Query P(&Data_Base());
    P.SQL().SetText(QStringLiteral(
        "BEGIN VELDA_MAT.PKG_ITEM_ENTRADA.CALCULAR_IMPOSTOS_PREVIDENCIA(:p_prev_base_calculo, "
        ":p_prev_aliquota,\n"
        "  :p_valor_principal, :p_prev_base_15_anos, :p_prev_aliquota_15_anos, :p_prev_base_20_anos,\n"
        "  :p_prev_aliquota_20_anos, :p_prev_base_25_anos, :p_prev_aliquota_25_anos, :p_valor_adicional); "
        "END;"));
    // Parameters are found by name, so the order of this table is free. The order of the
    // placeholders in the call text is not: the procedure receives them by position.
    const struct {
        const char* parametro;
        const char* campo;
    } entradas[] = {
        {"p_prev_base_calculo", "PREV_BASE_CALCULO"}, {"p_prev_aliquota", "PREV_ALIQUOTA"},
        {"p_prev_base_15_anos", "PREV_BASE_15_ANOS"}, {"p_prev_aliquota_15_anos", "PREV_ALIQUOTA_15_ANOS"},
        {"p_prev_base_20_anos", "PREV_BASE_20_ANOS"}, {"p_prev_aliquota_20_anos", "PREV_ALIQUOTA_20_ANOS"},
        {"p_prev_base_25_anos", "PREV_BASE_25_ANOS"}, {"p_prev_aliquota_25_anos", "PREV_ALIQUOTA_25_ANOS"}};
    for (const auto& e : entradas)
        P.ParamByName(QLatin1String(e.parametro))->SetAsFloat(Numero(item, e.campo));
    data::Param* principal = P.ParamByName(QStringLiteral("p_valor_principal"));
    data::Param* adicional = P.ParamByName(QStringLiteral("p_valor_adicional"));
    // The two results come back through these parameters. They are declared input/output and start
    // at 0 before the call, and the same objects are read after ExecSQL, while P is still alive.
    for (data::Param* p : {principal, adicional}) {
        p->SetParamType(data::ptInputOutput);
        p->SetAsFloat(0);
    }
    P.ExecSQL();
    // Outside insert or edit the row may not be written, so the computed values are dropped and
    // the totals stay as they are.
    if (!detalhe::EmEdicao(&item)) return;
    // A released value is the one the user typed.
    if (!Marcado(*this, item, "LIBERA_RETENCAO_PRINCIPAL"))
        Define(item, "PREV_RETENCAO_PRINCIPAL", principal->AsFloat());
    // The two releases are independent. With only the principal released, a typed 500.00 stays in
    // the row while the additional withholding still takes the procedure's value.
    if (!Marcado(*this, item, "LIBERA_RETENCAO_ADICIONAL"))
        Define(item, "PREV_RETENCAO_ADICIONAL", adicional->AsFloat());
    // Must come last: the totals are derived from the withholding columns written just above.
    AtualizaTotaisPrevidencia();
}

// Derives the totals from the row alone, without the database, so it also serves when the user
// types a released withholding. Example: principal 1100 less 100 subcontracted less 200 from
// processes gives 800; additional 300 less 50 from processes gives 250; the grand total is 1050.
void TF_Nota_Entrada_Detalhe_Item_Novo::AtualizaTotaisPrevidencia() {
    if (!MainTable || !MainTable->Active()) return;
    data::Query& item = *MainTable;
    const double principal = Numero(item, "PREV_RETENCAO_PRINCIPAL") -
                             Numero(item, "PREV_RETENCAO_SUBCONTRATADO") -
                             Numero(item, "PREV_VALOR_PROCESSO_PRINCIPAL");
    Define(item, "PREV_TOTAL_PRINCIPAL", principal);
    // The subcontracted deduction reduces the principal only; the additional withholding is
    // reduced just by its processes.
    const double adicional =
        Numero(item, "PREV_RETENCAO_ADICIONAL") - Numero(item, "PREV_VALOR_PROCESSO_ADICIONAL");
    Define(item, "PREV_TOTAL_ADICIONAL", adicional);
    // Reads both totals back from the row, so it has to follow the two writes above.
    Define(item, "PREV_TOTAL_GERAL",
           Numero(item, "PREV_TOTAL_PRINCIPAL") + Numero(item, "PREV_TOTAL_ADICIONAL"));
}

// Gives the letter that AbreProcessosPrevidencia receives as its type: 0 is "P" for the principal,
// 1 is "A" for the additional. Any other number leaves letra untouched, so the caller must give it
// a starting value.
void TF_Nota_Entrada_Detalhe_Item_Novo::TipoProcessoPrevidencia(int tipo, QString& letra) {
    if (tipo == 0)
        letra = QStringLiteral("P");
    else if (tipo == 1)
        letra = QStringLiteral("A");
}

// Validates the tax type code of the row and copies the type's description and rates into the
// item, then recalculates. btnTipoImpostoClick calls it directly after writing a chosen code, so
// typing and searching follow the same path.
void TF_Nota_Entrada_Detalhe_Item_Novo::edtTipoImpostoExit(ui::Component&) {
    if (!MainTable || !MainTable->Active()) return;
    data::Query& item = *MainTable;
    data::Field* codigo = item.FieldByName(QStringLiteral("CODIGO_TIPO_IMPOSTO"));
    // With no code only the description is cleared; the rates and amounts stay in the row and
    // nothing is recalculated.
    if (codigo->IsNull() || codigo->AsString().trimmed().isEmpty()) {
        Define(item, "DESCRICAO_TIPO_IMPOSTO", QString());
        return;
    }
    data::Query& nota = F_Nota_Entrada_Novo->Q_Nota_Entrada;
    // A null PERMITIR_TODAS_CATEGORIAS counts as 1, open to every category. With 0, the type needs
    // a row for the note's category in TIPO_IMPOSTO_CATEGORIA_ENTRADA. The search in
    // btnTipoImpostoClick applies the same conditions; keep both in step, or a code offered there
    // would be refused here.
    data::Query Q(&Data_Base());
    // The types for entries and social-security withholdings that the note's category may use.
    Q.SQL().SetText(QStringLiteral(
        "SELECT T.DESCRICAO, T.REINF_ALIQUOTA_PRINCIPAL, T.REINF_ALIQUOTA_CPRB, T.REINF_ALIQUOTA_15_ANOS,\n"
        "       T.REINF_ALIQUOTA_20_ANOS, T.REINF_ALIQUOTA_25_ANOS, NVL(T.PERMITIR_ALIQUOTAS_DIVERSAS, 0) "
        "PERMITIR_ALIQUOTAS_DIVERSAS,\n"
        "       (SELECT NVL(F.PREVIDENCIA_SOBRE_RECEITA_BRU, 0) FROM VELDA_MAT.FORNECEDOR F\n"
        "         WHERE F.CODIGO_FORNECEDOR = :fornecedor) PREVIDENCIA_SOBRE_RECEITA_BRU\n"
        "  FROM VELDA_FIS.TIPO_IMPOSTO T\n"
        " WHERE T.CODIGO_TIPO_IMPOSTO = :codigo\n"
        "   AND T.ENTRADA = 1 AND T.REINF_RETENCAO_PREVIDENCIARIA = 1\n"
        "   AND (NVL(T.PERMITIR_TODAS_CATEGORIAS, 1) = 1\n"
        "        OR EXISTS (SELECT 1 FROM VELDA_FIS.TIPO_IMPOSTO_CATEGORIA_ENTRADA C\n"
        "                    WHERE C.CODIGO_TIPO_IMPOSTO = T.CODIGO_TIPO_IMPOSTO\n"
        "                      AND C.SEQUENCIAL_CATEGORIA_ENTRADA = :categoria))"));
    Q.ParamByName(QStringLiteral("codigo"))->SetValue(codigo->Value());
    Q.ParamByName(QStringLiteral("fornecedor"))
        ->SetValue(nota.FieldByName(QStringLiteral("CODIGO_FORNECEDOR"))->Value());
    Q.ParamByName(QStringLiteral("categoria"))
        ->SetValue(nota.FieldByName(QStringLiteral("SEQUENCIAL_CATEGORIA_ENTRADA"))->Value());
    Q.Open();
    // The same warning covers a code that does not exist and one that exists but is not for
    // entries, not for social-security withholding or not open to the note's category. The rates
    // of the row are left as they were.
    if (Q.IsEmpty()) {
        Define(item, "DESCRICAO_TIPO_IMPOSTO", QString());
        ui::MessageDlg(QStringLiteral("Código tipo imposto informado não foi encontrado.") + QChar(u'\r') +
                           QStringLiteral(" Verifique o cadastro de Tipo Imposto!"),
                       ui::mtWarning, ui::MsgDlgButtons{ui::mbOK});
        Foca(*this, "edtTipoImposto");
        return;
    }
    auto valor = [&Q](const char* campo) { return Q.FieldByName(QLatin1String(campo))->Value(); };
    Define(item, "DESCRICAO_TIPO_IMPOSTO", valor("DESCRICAO"));
    // Kept in the row because tbPrevidenciaShow reads it there to decide whether the rate edits
    // accept typing.
    Define(item, "PERMITIR_ALIQUOTAS_DIVERSAS", valor("PERMITIR_ALIQUOTAS_DIVERSAS"));
    // The supplier decides which main rate applies. For a type with 11 as principal rate and 3.5
    // as CPRB rate, a supplier with PREVIDENCIA_SOBRE_RECEITA_BRU equal to 1 gets 3.5; otherwise
    // the item gets 11.
    Define(item, "PREV_ALIQUOTA",
           Q.FieldByName(QStringLiteral("PREVIDENCIA_SOBRE_RECEITA_BRU"))->AsInteger() == 1
               ? valor("REINF_ALIQUOTA_CPRB")
               : valor("REINF_ALIQUOTA_PRINCIPAL"));
    // Like the main rate, these three are taken afresh from the tax type whenever this handler
    // gets here, replacing what the row held.
    Define(item, "PREV_ALIQUOTA_15_ANOS", valor("REINF_ALIQUOTA_15_ANOS"));
    Define(item, "PREV_ALIQUOTA_20_ANOS", valor("REINF_ALIQUOTA_20_ANOS"));
    Define(item, "PREV_ALIQUOTA_25_ANOS", valor("REINF_ALIQUOTA_25_ANOS"));
    // Only empty amounts become 0; a base or deduction already filled in is kept when the tax type
    // changes.
    for (const char* campo : {"PREV_BASE_CALCULO", "PREV_RETENCAO_SUBCONTRATADO", "PREV_BASE_15_ANOS",
                              "PREV_BASE_20_ANOS", "PREV_BASE_25_ANOS", "PREV_RETENCAO_ADICIONAL"})
        if (data::Field* f = item.FindField(QLatin1String(campo)); f && f->IsNull()) f->SetAsFloat(0);
    // Runs after the rates and bases are in the row, since the procedure's inputs are read from
    // there.
    CalculaRetencoesPrevidencia();
}

// Looks up the description of the service class. No amount depends on this code, so unlike the tax
// type it triggers no recalculation.
void TF_Nota_Entrada_Detalhe_Item_Novo::edtTipoServicoExit(ui::Component&) {
    if (!MainTable || !MainTable->Active()) return;
    data::Query& item = *MainTable;
    const QString codigo = item.FieldByName(QStringLiteral("CODIGO_TIPO_SERVICO"))->AsString().trimmed();
    if (codigo.isEmpty()) {
        Define(item, "DESCRICAO_TIPO_SERVICO", QString());
        return;
    }
    const QVariant descricao = BuscaValorCampo(QStringLiteral("VELDA_FIS.V_REINF_CLASSIFICACAO_SERVICOS"),
                                               QStringLiteral("descricao"), QStringLiteral("codigo"), codigo);
    // The description is written before the warning, so an unknown code does not keep the text of
    // the previous one beside it.
    Define(item, "DESCRICAO_TIPO_SERVICO", descricao.isNull() ? QVariant(QString()) : descricao);
    if (descricao.isNull()) {
        ui::MessageDlg(QStringLiteral("Código tipo serviço informado não foi encontrado."), ui::mtWarning,
                       ui::MsgDlgButtons{ui::mbOK});
        Foca(*this, "edtTipoServico");
    }
}

// ---- The tab's controls ------------------------------------------------------------------------------

namespace {

// The data-aware controls of the screen that show a column of the item row.
std::vector<ui::Control*> ControlesDoCampo(ui::Component& tela, const char* campo) {
    // Matches by column name only and does not compare the dataset as Marcado does. One column may
    // yield several controls, or none, in which case the callers' loops simply do nothing.
    std::vector<ui::Control*> r;
    for (ui::Control* c : tela.findChildren<ui::Control*>())
        if (auto* d = dynamic_cast<ui::DataAware*>(c);
            d && d->DataField().compare(QLatin1String(campo), Qt::CaseInsensitive) == 0)
            r.push_back(c);
    return r;
}

template <class T = ui::Control>
T* Nomeado(ui::Component& tela, const char* nome) {
    // Null when the name is missing or belongs to a control of another class; callers test the
    // result before using it.
    return tela.findChild<T*>(QLatin1String(nome));
}

// The edits that share edtPrevBaseCalculoExit and follow the contribution switch. The
// subcontracted deduction is among them although the procedure does not receive it: it enters only
// in AtualizaTotaisPrevidencia.
const char* const kBases[] = {"PREV_BASE_CALCULO", "PREV_RETENCAO_SUBCONTRATADO", "PREV_BASE_15_ANOS",
                              "PREV_BASE_20_ANOS", "PREV_BASE_25_ANOS"};
// Kept apart from kBases because whether these accept typing depends on the tax type, not on the
// contribution switch.
const char* const kAliquotas[] = {"PREV_ALIQUOTA", "PREV_ALIQUOTA_15_ANOS", "PREV_ALIQUOTA_20_ANOS",
                                  "PREV_ALIQUOTA_25_ANOS"};

// The value edit of a release box: editable in pale yellow while released, else locked and grey.
void AparenciaLiberacao(ui::Component& tela, const char* campo, bool liberado) {
    for (ui::Control* c : ControlesDoCampo(tela, campo)) {
        // Enabled and read-only change together, so a value that is not released can be neither
        // focused nor typed over.
        c->SetEnabled(liberado);
        c->SetReadOnly(!liberado);
        c->SetColor(liberado ? ui::RGB(255, 255, 174) : ui::clBtnFace);
        c->SetFontColor(liberado ? ui::clBlack : ui::clGray);
    }
}

// The four rate edits by whether the tax type allows typing other rates.
void AparenciaAliquotas(ui::Component& tela, bool diversas) {
    for (const char* campo : kAliquotas)
        for (ui::Control* c : ControlesDoCampo(tela, campo)) {
            // Only read-only and colour change here; whether the edit is enabled is left to
            // HabilitaCamposPrevidencia.
            c->SetReadOnly(!diversas);
            c->SetColor(diversas ? ui::clWindow : ui::clBtnFace);
        }
}

}  // namespace

// Connects the tab's controls to their handlers, finding most of them by bound column instead of
// by name. The controls and their data fields must therefore exist before it runs. It ends with
// the tab disabled, until the contribution box is clicked.
void TF_Nota_Entrada_Detalhe_Item_Novo::LigaPrevidencia() {
    // The inner handler captures the member pointer by value because it outlives this function; a
    // reference to saida would dangle.
    auto liga = [this](const char* campo, auto saida) {
        for (ui::Control* c : ControlesDoCampo(*this, campo))
            c->OnExit = [this, saida](ui::Component& s) { (this->*saida)(s); };
    };
    liga("CODIGO_TIPO_IMPOSTO", &TF_Nota_Entrada_Detalhe_Item_Novo::edtTipoImpostoExit);
    liga("CODIGO_TIPO_SERVICO", &TF_Nota_Entrada_Detalhe_Item_Novo::edtTipoServicoExit);
    for (const char* campo : kBases) liga(campo, &TF_Nota_Entrada_Detalhe_Item_Novo::edtPrevBaseCalculoExit);
    for (const char* campo : kAliquotas)
        liga(campo, &TF_Nota_Entrada_Detalhe_Item_Novo::edtPrincipalAliqExit);
    liga("PREV_RETENCAO_PRINCIPAL", &TF_Nota_Entrada_Detalhe_Item_Novo::edtPrincipalRetApuradaExit);
    liga("PREV_RETENCAO_ADICIONAL", &TF_Nota_Entrada_Detalhe_Item_Novo::edtAdicionalApuradaExit);
    // F3 in the two code edits runs their lookup.
    auto f3 = [this](const char* campo, const char* botao) {
        for (ui::Control* c : ControlesDoCampo(*this, campo))
            c->OnKeyDown = [this, botao](ui::Control&, int& key, ui::TShiftState) {
                if (key != ui::VK_F3) return;
                if (auto* b = Nomeado(*this, botao); b && b->OnClick) b->OnClick(*b);
            };
    };
    f3("CODIGO_TIPO_IMPOSTO", "btnTipoImposto");
    f3("CODIGO_TIPO_SERVICO", "btnTipoServico");
    // A column may also be shown by another kind of control, so only the real check boxes receive
    // the click handler.
    auto clique = [this](const char* campo, auto handler) {
        for (ui::Control* c : ControlesDoCampo(*this, campo))
            if (c->ClassName() == QLatin1String("TDBCheckBox"))
                c->OnClick = [this, handler](ui::Component& s) { (this->*handler)(s); };
    };
    clique("PREV_POSSUI_CONTRIBUICAO", &TF_Nota_Entrada_Detalhe_Item_Novo::chkPossuiContribuicaoClick);
    clique("LIBERA_RETENCAO_PRINCIPAL", &TF_Nota_Entrada_Detalhe_Item_Novo::chkLiberaRetencaoPrincipalClick);
    clique("LIBERA_RETENCAO_ADICIONAL", &TF_Nota_Entrada_Detalhe_Item_Novo::chkLiberaRetencaoAdicionalClick);
    // The edits the switch makes editable: tax type, service type, the bases and the deduction.
    for (const char* campo : {"CODIGO_TIPO_IMPOSTO", "CODIGO_TIPO_SERVICO"})
        for (ui::Control* c : ControlesDoCampo(*this, campo)) c->SetTag(1);
    // Tag 1 is what HabilitaCamposPrevidencia looks for, so the tags must be set before it is
    // called at the end of this method.
    for (const char* campo : kBases)
        for (ui::Control* c : ControlesDoCampo(*this, campo)) c->SetTag(1);
    // The rate edits follow the item's tax type each time the tab comes to the front.
    if (auto* aba = Nomeado<ui::TabSheet>(*this, "tbPrevidencia"))
        aba->OnShow = [this](ui::Component& s) { tbPrevidenciaShow(s); };
    // The lookups and the "Detalhes" links go with the switch (HabilitaCamposPrevidencia).
    HabilitaCamposPrevidencia(false);
}

// Switches the tab on or off in two steps: it attaches or removes the click handlers of the
// lookups and process links, then enables or disables the controls in the panels.
void TF_Nota_Entrada_Detalhe_Item_Novo::HabilitaCamposPrevidencia(bool habilita) {
    const struct {
        const char* nome;
        void (TF_Nota_Entrada_Detalhe_Item_Novo::*handler)(ui::Component&);
    } cliques[] = {
        {"btnTipoImposto", &TF_Nota_Entrada_Detalhe_Item_Novo::btnTipoImpostoClick},
        {"btnTipoServico", &TF_Nota_Entrada_Detalhe_Item_Novo::btnTipoServicoClick},
        {"lblPrevProcessoPrincipal", &TF_Nota_Entrada_Detalhe_Item_Novo::lblPrevProcessoPrincipalClick},
        {"lblPrevProcessoAdicional", &TF_Nota_Entrada_Detalhe_Item_Novo::lblPrevProcessoAdicionalClick}};
    // An empty event, rather than only a disabled look, is what stops the links and also the F3
    // shortcut.
    for (const auto& c : cliques)
        if (ui::Control* controle = Nomeado(*this, c.nome))
            controle->OnClick =
                habilita ? ui::TNotifyEvent([this, h = c.handler](ui::Component& s) { (this->*h)(s); })
                         : ui::TNotifyEvent();
    // Check boxes are not in this list, so the contribution switch itself stays usable after
    // turning the tab off. The two release boxes are handled in chkPossuiContribuicaoClick.
    static const QStringList tipos{QStringLiteral("TLabel"),          QStringLiteral("TSpeedButton"),
                                   QStringLiteral("TDBEdit"),         QStringLiteral("TCurrencyEdit"),
                                   QStringLiteral("TcxCurrencyEdit"), QStringLiteral("TcxDBCurrencyEdit")};
    for (const char* painel : {"pnlPrevClient", "pnlTotalPrev", "tbPrincipal", "tbAdicional"}) {
        ui::Control* p = Nomeado(*this, painel);
        if (!p) continue;
        for (ui::Control* c : p->Controls()) {
            const QString tipo = c->ClassName();
            if (!tipos.contains(tipo)) continue;
            c->SetEnabled(habilita);
            // Controls of the listed classes are enabled or disabled, but only tagged edits change
            // read-only and colour. A rate edit is not tagged by LigaPrevidencia, so when the tab
            // is switched on it becomes enabled yet stays locked if the tax type does not allow
            // other rates.
            if (c->Tag() == 1 && tipo != QLatin1String("TLabel") && tipo != QLatin1String("TSpeedButton")) {
                c->SetReadOnly(!habilita);
                c->SetColor(habilita ? ui::clWhite : ui::clBtnFace);
            }
        }
    }
}

// Reacts to the contribution box: switches the tab and suggests a calculation base. It needs the
// row in edit and the note's form open.
void TF_Nota_Entrada_Detalhe_Item_Novo::chkPossuiContribuicaoClick(ui::Component&) {
    if (!detalhe::EmEdicao(MainTable) || !F_Nota_Entrada_Novo) return;
    data::Query& item = *MainTable;
    // Only the first letter of the status matters: "F" ends the handler at once, "O" still allows
    // the base to be suggested but leaves the controls alone.
    const QString situacao =
        F_Nota_Entrada_Novo->Q_Nota_Entrada.FieldByName(QStringLiteral("SITUACAO"))->AsString().left(1);
    if (situacao == QLatin1String("F")) return;
    const bool possui = Marcado(*this, item, "PREV_POSSUI_CONTRIBUICAO");
    // A note awaiting analysis stays read-only: the switch enables nothing there.
    const bool somenteLeitura = situacao == QLatin1String("O");
    if (!somenteLeitura) HabilitaCamposPrevidencia(possui);
    // A base other than 0 is kept, so ticking the box again does not replace a typed value.
    // Example: goods 1000, additional expenses 50 and discount 30 give 1020, or 1050 when
    // NAO_CONSIDERA_DESCONTO is 1.
    if (possui && Numero(item, "PREV_BASE_CALCULO") == 0) {
        double base =
            hostdb::decimal::add(Numero(item, "VALOR_MERCADORIA"), Numero(item, "DESPESAS_ACESSORIAS"));
        if (Numero(item, "NAO_CONSIDERA_DESCONTO") != 1)
            base = hostdb::decimal::sub(base, Numero(item, "DESCONTO_NOTA"));
        Define(item, "PREV_BASE_CALCULO", base);
    }
    if (somenteLeitura) return;
    // HabilitaCamposPrevidencia skips check boxes, so the release boxes follow the switch here.
    for (const char* campo : {"LIBERA_RETENCAO_PRINCIPAL", "LIBERA_RETENCAO_ADICIONAL"})
        for (ui::Control* c : ControlesDoCampo(*this, campo))
            if (c->ClassName() == QLatin1String("TDBCheckBox")) c->SetEnabled(possui);
}

// Lets the user search for a tax type and then treats the choice as if it had been typed.
void TF_Nota_Entrada_Detalhe_Item_Novo::btnTipoImpostoClick(ui::Component&) {
    if (!MainTable || !F_PesquisaGlobal2 || !F_Nota_Entrada_Novo) return;
    QVariant codigo;
    F_PesquisaGlobal2->Open(
        QStringLiteral("SELECT T.codigo_tipo_imposto \"Código\", T.descricao \"Nome\"\n"
                       "  FROM VELDA_FIS.TIPO_IMPOSTO T\n"
                       " WHERE T.ENTRADA = 1 AND T.REINF_RETENCAO_PREVIDENCIARIA = 1\n"
                       "   AND (NVL(T.PERMITIR_TODAS_CATEGORIAS, 1) = 1\n"
                       "        OR EXISTS (SELECT 1 FROM VELDA_FIS.TIPO_IMPOSTO_CATEGORIA_ENTRADA C\n"
                       "                    WHERE C.CODIGO_TIPO_IMPOSTO = T.CODIGO_TIPO_IMPOSTO\n"
                       "                      AND C.SEQUENCIAL_CATEGORIA_ENTRADA = :categoria))"),
        ValoresPesquisa{
            {QStringLiteral("categoria"),
             F_Nota_Entrada_Novo->Q_Nota_Entrada.FieldByName(QStringLiteral("SEQUENCIAL_CATEGORIA_ENTRADA"))
                 ->Value()}},
        1, codigo, pgWordSearch, 1, 2);
    // Null means nothing was chosen; leaving before Edit keeps a cancelled search from putting the
    // row in edit.
    if (codigo.isNull()) return;
    if (!detalhe::EmEdicao(MainTable)) MainTable->Edit();
    MainTable->FieldByName(QStringLiteral("CODIGO_TIPO_IMPOSTO"))->SetValue(codigo);
    // Writing the field does not fire the edit's exit event, so the description, rates and
    // withholdings are refreshed by an explicit call.
    edtTipoImpostoExit(*this);
}

// Same sequence as the tax type search, but the service classes are not filtered by the note's
// category.
void TF_Nota_Entrada_Detalhe_Item_Novo::btnTipoServicoClick(ui::Component&) {
    if (!MainTable || !F_PesquisaGlobal2) return;
    QVariant codigo;
    F_PesquisaGlobal2->Open(QStringLiteral("SELECT codigo \"Código\", descricao \"Descrição\"\n"
                                           "  FROM VELDA_FIS.V_REINF_CLASSIFICACAO_SERVICOS"),
                            1, codigo, pgWordSearch, 1, 2);
    if (codigo.isNull()) return;
    if (!detalhe::EmEdicao(MainTable)) MainTable->Edit();
    MainTable->FieldByName(QStringLiteral("CODIGO_TIPO_SERVICO"))->SetValue(codigo);
    // Called explicitly for the same reason as in the tax type search: it fills in the
    // description.
    edtTipoServicoExit(*this);
}

// Shared by the edits of all columns in kBases, so leaving the deduction also runs the full
// calculation, which ends by refreshing the totals.
void TF_Nota_Entrada_Detalhe_Item_Novo::edtPrevBaseCalculoExit(ui::Component&) {
    // The subcontracted deduction is never empty.
    if (detalhe::EmEdicao(MainTable))
        if (data::Field* f = MainTable->FindField(QStringLiteral("PREV_RETENCAO_SUBCONTRATADO"));
            f && f->IsNull())
            f->SetAsFloat(0);
    CalculaRetencoesPrevidencia();
}

// Shared by the four rate edits. A rate is an input of the procedure, so both withholdings have to
// be computed again.
void TF_Nota_Entrada_Detalhe_Item_Novo::edtPrincipalAliqExit(ui::Component&) {
    CalculaRetencoesPrevidencia();
}

// The withholding is a result of the procedure, not an input, so a typed value changes only the
// totals.
void TF_Nota_Entrada_Detalhe_Item_Novo::edtPrincipalRetApuradaExit(ui::Component&) {
    if (detalhe::EmEdicao(MainTable)) AtualizaTotaisPrevidencia();
}

// Same rule as for the principal: only the totals depend on the typed value.
void TF_Nota_Entrada_Detalhe_Item_Novo::edtAdicionalApuradaExit(ui::Component&) {
    if (detalhe::EmEdicao(MainTable)) AtualizaTotaisPrevidencia();
}

// Releasing opens the edit with the current value as the starting point and computes nothing.
void TF_Nota_Entrada_Detalhe_Item_Novo::chkLiberaRetencaoPrincipalClick(ui::Component&) {
    if (!MainTable || !MainTable->Active()) return;
    const bool liberado = Marcado(*this, *MainTable, "LIBERA_RETENCAO_PRINCIPAL");
    AparenciaLiberacao(*this, "PREV_RETENCAO_PRINCIPAL", liberado);
    // Taking the release back discards the typed value. If the user had typed 500 and the
    // procedure gives 480, the row returns to 480, because the calculation now sees the box
    // unticked.
    if (!liberado) CalculaRetencoesPrevidencia();
}

void TF_Nota_Entrada_Detalhe_Item_Novo::chkLiberaRetencaoAdicionalClick(ui::Component&) {
    if (!MainTable || !MainTable->Active()) return;
    const bool liberado = Marcado(*this, *MainTable, "LIBERA_RETENCAO_ADICIONAL");
    AparenciaLiberacao(*this, "PREV_RETENCAO_ADICIONAL", liberado);
    // The calculation covers both withholdings, but a principal that is still released keeps its
    // typed value.
    if (!liberado) CalculaRetencoesPrevidencia();
}

// The letter and the column belong together: "P" processes add up into the value deducted from the
// principal withholding.
void TF_Nota_Entrada_Detalhe_Item_Novo::lblPrevProcessoPrincipalClick(ui::Component&) {
    if (!MainTable || !F_Nota_Entrada_Novo) return;
    AbreProcessosPrevidencia(
        QStringLiteral("P"), QStringLiteral("PREV_VALOR_PROCESSO_PRINCIPAL"),
        F_Nota_Entrada_Novo->Q_Nota_Entrada.FieldByName(QStringLiteral("CODIGO_EMPRESA"))->AsFloat(),
        MainTable->FieldByName(QStringLiteral("SEQUENCIAL_ITEM_ENTRADA"))->AsFloat());
}

// Counterpart for the additional withholding: "A" goes with PREV_VALOR_PROCESSO_ADICIONAL.
void TF_Nota_Entrada_Detalhe_Item_Novo::lblPrevProcessoAdicionalClick(ui::Component&) {
    if (!MainTable || !F_Nota_Entrada_Novo) return;
    AbreProcessosPrevidencia(
        QStringLiteral("A"), QStringLiteral("PREV_VALOR_PROCESSO_ADICIONAL"),
        F_Nota_Entrada_Novo->Q_Nota_Entrada.FieldByName(QStringLiteral("CODIGO_EMPRESA"))->AsFloat(),
        MainTable->FieldByName(QStringLiteral("SEQUENCIAL_ITEM_ENTRADA"))->AsFloat());
}

void TF_Nota_Entrada_Detalhe_Item_Novo::tbPrevidenciaShow(ui::Component&) {
    if (!MainTable || !MainTable->Active()) return;
    // Evaluated at each showing because the flag belongs to the item's tax type and may differ
    // from the last time the tab was seen.
    AparenciaAliquotas(*this, Numero(*MainTable, "PERMITIR_ALIQUOTAS_DIVERSAS") != 0);
}

// Opens the processes of the item as a modal dialog and brings their total back into the given
// column. The item passes through GravaItemAntesDependentes before the dialog is created.
void TF_Nota_Entrada_Detalhe_Item_Novo::AbreProcessosPrevidencia(const QString& tipo, const QString& coluna,
                                                                 double empresa, double item) {
    GravaItemAntesDependentes();
    auto* processos = new TF_Nota_Entrada_Detalhe_Item_Processos(this, item, tipo, empresa);
    // Frees the dialog when the method ends, also if an exception leaves it early. It must not be
    // freed sooner, since the total is read from it after it closes.
    struct Libera {
        TF_Nota_Entrada_Detalhe_Item_Processos* f;
        ~Libera() { f->Free(); }
    } libera{processos};
    processos->ShowModal();
    // The row may no longer be in edit at this point. Without this, the total could not be written
    // and CalculaRetencoesPrevidencia would drop its results.
    if (!detalhe::EmEdicao(MainTable)) MainTable->Edit();
    MainTable->FieldByName(coluna)->SetAsFloat(processos->valorTotalDosProcessos());
    // The process total is not an input of the procedure; it takes effect in the totals refreshed
    // at the end of this call.
    CalculaRetencoesPrevidencia();
}
