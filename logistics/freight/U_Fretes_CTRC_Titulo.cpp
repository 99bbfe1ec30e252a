/*
 * Collects the accounts, cost objects, due dates and notes for a payable and a receivable title,
 * and hands them to the freight list when confirmed. On show, company parameters supply defaults,
 * values fixed by the bill's cargo nature replace and lock them, and the exit handlers then fill
 * in the descriptions. Typed codes and codes picked in a search go through the same exit handlers,
 * where an account can in turn set, open or clear the cost object beside it. The account checks
 * depend on the chart-of-accounts setting and the cargo nature values, so both must be loaded
 * before any handler runs. The list's own fields change only on confirmation.
 */
#include "logistics/freight/U_Fretes_CTRC_Titulo.h"

#include "core/U_DataModule_Library.h"
#include "core/U_PesquisaGlobal2.h"
#include "core/U_VELDA.h"
#include "logistics/freight/U_Fretes_CTRC.h"
#include "platform/data/Field.h"
#include "platform/data/Query.h"
#include "platform/rtl/SysUtils.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Editors.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/StdCtrls.h"

TF_Fretes_CTRC_Titulo* F_Fretes_CTRC_Titulo = nullptr;

namespace {

// The accounting accounts of the company: its own and those of the companies it is a branch of.
const char* const ContasDaEmpresa =
    "(C.CODIGO_EMPRESA = :EMPRESA OR C.CODIGO_EMPRESA IN (SELECT FL.CODIGO_EMPRESA FROM VELDA_FIS.FILIAL FL "
    "WHERE FL.CODIGO_FILIAL = :EMPRESA))";

void Aviso(const QString& texto, ui::TMsgDlgType tipo) {
    ui::MessageDlg(texto, tipo, ui::MsgDlgButtons{ui::mbOK});
}

// FormShow runs the exit handlers too, when an edit may be locked by the cargo nature, so focus is
// requested only where the control can take it.
void VoltaFoco(ui::Control* c) {
    if (c->CanFocus()) c->SetFocus();
}

}  // namespace

// Builds the controls and wires the events; the three flags are merely stored and take effect in
// FormShow. The list is kept as a plain pointer and used by later handlers, so it must outlive
// this form.
TF_Fretes_CTRC_Titulo::TF_Fretes_CTRC_Titulo(TF_Fretes_CTRC* lista, bool coligada, bool terceiros, bool config)
    : TFilter(lista, QStringLiteral("F_Fretes_CTRC_Titulo")),
      lista_(lista),
      coligada_(coligada),
      terceiros_(terceiros),
      config_(config) {
    SetCaption(QStringLiteral("Informações para o Título"));
    SetClientWidth(460);
    SetClientHeight(399);
    // These four helpers keep a row aligned: all take the same top, and the labels add 3 to sit
    // level with the text of the 21-high edit.
    auto rotulo = [this](const QString& nome, ui::Control* pai, const QString& caption, int top) {
        auto* l = new ui::Label(this, nome, pai);
        l->SetCaption(caption);
        l->SetBounds(8, top + 3, 100, 15);
        return l;
    };
    auto edit = [this](const QString& nome, ui::Control* pai, int top) {
        auto* e = new ui::Edit(this, nome, pai);
        e->SetBounds(110, top, 70, 21);
        return e;
    };
    auto botao = [this](const QString& nome, ui::Control* pai, int top) {
        auto* b = new ui::SpeedButton(this, nome, pai);
        b->SetCaption(QStringLiteral("..."));
        b->SetBounds(182, top, 22, 21);
        return b;
    };
    auto descricao = [this](const QString& nome, ui::Control* pai, int top) {
        auto* l = new ui::Label(this, nome, pai);
        l->SetBounds(208, top + 3, 236, 15);
        l->SetFontColor(ui::clNavy);
        l->SetFontStyle(ui::fsBold);
        return l;
    };

    Panel1 = new ui::Panel(this, QStringLiteral("Panel1"), this);
    Panel1->SetAlign(ui::alTop);
    Panel1->SetHeight(157);
    Panel1->SetBevelOuter(ui::bvNone);
    GroupBox1 = new ui::GroupBox(this, QStringLiteral("GroupBox1"), Panel1);
    GroupBox1->SetCaption(QStringLiteral("Título a Pagar"));
    GroupBox1->SetBounds(4, 2, 452, 152);
    Label12 = rotulo(QStringLiteral("Label12"), GroupBox1, QStringLiteral("Conta Contábil"), 20);
    Edit5 = edit(QStringLiteral("Edit5"), GroupBox1, 20);
    SpeedButton4 = botao(QStringLiteral("SpeedButton4"), GroupBox1, 20);
    Label13 = descricao(QStringLiteral("Label13"), GroupBox1, 20);
    Label1 = rotulo(QStringLiteral("Label1"), GroupBox1, QStringLiteral("Objeto de Custo"), 46);
    Edit1 = edit(QStringLiteral("Edit1"), GroupBox1, 46);
    SpeedButton17 = botao(QStringLiteral("SpeedButton17"), GroupBox1, 46);
    Label2 = descricao(QStringLiteral("Label2"), GroupBox1, 46);
    Label3 = rotulo(QStringLiteral("Label3"), GroupBox1, QStringLiteral("Observação"), 72);
    Memo1 = new ui::Memo(this, QStringLiteral("Memo1"), GroupBox1);
    Memo1->SetBounds(110, 72, 334, 48);
    Memo1->SetMaxLength(1024);
    Label8 = rotulo(QStringLiteral("Label8"), GroupBox1, QStringLiteral("Vencimento"), 126);
    Vencimento_Pagar = new ui::DateEdit(this, QStringLiteral("Vencimento_Pagar"), GroupBox1);
    Vencimento_Pagar->SetBounds(110, 126, 90, 21);

    Panel2 = new ui::Panel(this, QStringLiteral("Panel2"), this);
    Panel2->SetAlign(ui::alTop);
    // Both panels align to the top. A top of 200 lies beyond Panel1's height of 157, which places
    // this one second. Together they take 157 + 202 = 359 of the 399 client height, leaving 40
    // below them.
    Panel2->SetTop(200);
    Panel2->SetHeight(202);
    Panel2->SetBevelOuter(ui::bvNone);
    GroupBox2 = new ui::GroupBox(this, QStringLiteral("GroupBox2"), Panel2);
    GroupBox2->SetCaption(QStringLiteral("Título a Receber"));
    GroupBox2->SetBounds(4, 2, 452, 196);
    Label11 = rotulo(QStringLiteral("Label11"), GroupBox2, QStringLiteral("Conta Contábil"), 20);
    Edit4 = edit(QStringLiteral("Edit4"), GroupBox2, 20);
    SpeedButton3 = botao(QStringLiteral("SpeedButton3"), GroupBox2, 20);
    Label10 = descricao(QStringLiteral("Label10"), GroupBox2, 20);
    Label5 = rotulo(QStringLiteral("Label5"), GroupBox2, QStringLiteral("Objeto de Custo"), 46);
    Edit2 = edit(QStringLiteral("Edit2"), GroupBox2, 46);
    SpeedButton1 = botao(QStringLiteral("SpeedButton1"), GroupBox2, 46);
    Label4 = descricao(QStringLiteral("Label4"), GroupBox2, 46);
    Label7 = rotulo(QStringLiteral("Label7"), GroupBox2, QStringLiteral("Espécie Cobrança"), 72);
    Edit3 = edit(QStringLiteral("Edit3"), GroupBox2, 72);
    SpeedButton2 = botao(QStringLiteral("SpeedButton2"), GroupBox2, 72);
    Label6 = descricao(QStringLiteral("Label6"), GroupBox2, 72);
    Label9 = rotulo(QStringLiteral("Label9"), GroupBox2, QStringLiteral("Vencimento"), 98);
    Vencimento_Receber = new ui::DateEdit(this, QStringLiteral("Vencimento_Receber"), GroupBox2);
    Vencimento_Receber->SetBounds(110, 98, 90, 21);
    Label14 = rotulo(QStringLiteral("Label14"), GroupBox2, QStringLiteral("Observação"), 124);
    Memo2 = new ui::Memo(this, QStringLiteral("Memo2"), GroupBox2);
    Memo2->SetBounds(110, 124, 334, 64);
    Memo2->SetMaxLength(1024);

    SpeedButton17->OnClick = [this](ui::Component& s) { SpeedButton17Click(s); };
    SpeedButton1->OnClick = [this](ui::Component& s) { SpeedButton1Click(s); };
    SpeedButton2->OnClick = [this](ui::Component& s) { SpeedButton2Click(s); };
    SpeedButton3->OnClick = [this](ui::Component& s) { SpeedButton3Click(s); };
    SpeedButton4->OnClick = [this](ui::Component& s) { SpeedButton4Click(s); };
    Edit1->OnExit = [this](ui::Component& s) { Edit1Exit(s); };
    Edit2->OnExit = [this](ui::Component& s) { Edit2Exit(s); };
    Edit3->OnExit = [this](ui::Component& s) { Edit3Exit(s); };
    Edit4->OnExit = [this](ui::Component& s) { Edit4Exit(s); };
    Edit5->OnExit = [this](ui::Component& s) { Edit5Exit(s); };
    Vencimento_Pagar->OnExit = [this](ui::Component& s) { Vencimento_PagarExit(s); };
    Vencimento_Receber->OnExit = [this](ui::Component& s) { Vencimento_ReceberExit(s); };
    // Pairs each code edit with the button that opens its search, so that F3 does the same as a
    // click. A new code field needs its pair here as well.
    const std::pair<ui::Edit*, ui::SpeedButton*> f3[] = {
        {Edit1, SpeedButton17}, {Edit2, SpeedButton1}, {Edit3, SpeedButton2}, {Edit4, SpeedButton3}, {Edit5, SpeedButton4}};
    for (const auto& [e, b] : f3) {
        // The handler captures this pointer by value because the array it comes from is gone once
        // the constructor ends.
        ui::SpeedButton* botaoF3 = b;
        e->OnKeyDown = [botaoF3](ui::Control&, int& key, ui::TShiftState) {
            // The Enabled test keeps F3 from opening a search for a code that is locked.
            if (key == ui::VK_F3 && botaoF3->Enabled()) botaoF3->Click();
        };
    }
    OnShow = [this](ui::Component& s) { FormShow(s); };
}

// Looks up a column of the cargo nature row loaded by FormShow, where the keys are stored in upper
// case. A missing column or nature gives a null value, which the callers take as "not fixed" and
// as 0 for the payable flag.
QVariant TF_Fretes_CTRC_Titulo::Natureza(const QString& campo) const {
    return natureza_.value(campo);
}

// The order matters: parameters first, then the cargo nature over them, then the exit handlers,
// and the panel layout last. Swapping the first two would let general defaults overwrite the
// values the nature fixes.
void TF_Fretes_CTRC_Titulo::FormShow(ui::Component&) {
    plano_contas_unificado = LeConfiguracao(QStringLiteral("plano_contas_unificado")).toInt();
    Label11->SetCaption(plano_contas_unificado == 1 ? QStringLiteral("Conta Contábil") : QStringLiteral("Empenho"));
    const QVariant empresa = lista_->EmpresaEscolhida();
    const QVariant id = lista_->Q_Fretes.FieldByName(QStringLiteral("ID_FRETE_CTRC"))->Value();

    data::Query parametro(&Data_Base(), "Q_Parametro_Receber");
    parametro.SQL().SetText(QStringLiteral(
        "SELECT OBJETO_CUSTO_RECEBER_FRETE, ESPECIE_COBRANCA_FRETE, EMPENHO_RECEBER_DE_FRETE,\n"
        "       EMPENHO_RECEBER_FE_FRETE, EMPENHO_FRETE\n"
        "  FROM VELDA_VEN.PARAMETROS WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA"));
    parametro.ParamByName(QStringLiteral("CODIGO_EMPRESA"))->SetValue(empresa);
    parametro.Open();
    // Without a parameter row for the company these edits get no default here and depend on the
    // cargo nature or on typing.
    if (!parametro.IsEmpty()) {
        Edit2->SetText(parametro.FieldByName(QStringLiteral("OBJETO_CUSTO_RECEBER_FRETE"))->AsString());
        Edit3->SetText(parametro.FieldByName(QStringLiteral("ESPECIE_COBRANCA_FRETE"))->AsString());
        if (lista_->vencimento_receber.isValid()) Vencimento_Receber->SetDate(lista_->vencimento_receber.date());
        Edit5->SetText(parametro.FieldByName(QStringLiteral("EMPENHO_FRETE"))->AsString());
        data::Query frete(&Data_Base(), "Q_FreteCTRC");
        frete.SQL().SetText(QStringLiteral(
            "SELECT ER.CODIGO_REGIAO_UF REGIAO_UF_REMETENTE, ED.CODIGO_REGIAO_UF REGIAO_UF_DESTINATARIO\n"
            "  FROM VELDA_PEC.FRETE_CTRC F\n"
            "  JOIN VELDA_VEN.ENTIDADE R ON R.ID_ENTIDADE = F.ID_ENTIDADE_REMETENTE\n"
            "  JOIN VELDA_VEN.ENTIDADE D ON D.ID_ENTIDADE = F.ID_ENTIDADE_DESTINATARIO\n"
            "  JOIN VELDA_MAT.ESTADO ER ON ER.UF = R.UF\n"
            "  JOIN VELDA_MAT.ESTADO ED ON ED.UF = D.UF\n"
            " WHERE F.ID_FRETE_CTRC = :P_ID_FRETE_CTRC"));
        frete.ParamByName(QStringLiteral("P_ID_FRETE_CTRC"))->SetValue(id);
        frete.Open();
        // The region of the sender's state picks the receivable account: "DE" takes
        // EMPENHO_RECEBER_DE_FRETE, anything else EMPENHO_RECEBER_FE_FRETE. The joins are inner,
        // so a bill with a party or state not found gives no row and leaves the edit as it was.
        if (!frete.IsEmpty())
            Edit4->SetText(parametro
                               .FieldByName(frete.FieldByName(QStringLiteral("REGIAO_UF_REMETENTE"))->AsString() ==
                                                    QLatin1String("DE")
                                                ? QStringLiteral("EMPENHO_RECEBER_DE_FRETE")
                                                : QStringLiteral("EMPENHO_RECEBER_FE_FRETE"))
                               ->AsString());
    }

    data::Query natureza(&Data_Base(), "Q_NaturezaCarga");
    natureza.SQL().SetText(QStringLiteral(
        "SELECT INCLUI_TITULO_PAGAR, CODIGO_EMPENHO_PAGAR, CODIGO_EMPENHO_RECEBER, OBJETO_CUSTO_PAGAR,\n"
        "       OBJETO_CUSTO_RECEBER\n"
        "  FROM VELDA_PEC.NATUREZA_CARGA WHERE ID_NATUREZA_CARGA = :ID_NATUREZA_CARGA"));
    natureza.ParamByName(QStringLiteral("ID_NATUREZA_CARGA"))
        ->SetValue(lista_->Q_Fretes.FieldByName(QStringLiteral("ID_NATUREZA_CARGA"))->Value());
    natureza.Open();
    // Cleared first, so that a bill whose nature is not found does not inherit the values of an
    // earlier one.
    natureza_.clear();
    // Keeps the whole row, since verifica_conta_contabil asks for its cost objects again long
    // after this query is closed.
    if (!natureza.IsEmpty())
        for (int i = 0; i < natureza.FieldCount(); ++i)
            natureza_.insert(natureza.Fields(i)->FieldName().toUpper(), natureza.Fields(i)->Value());
    const struct {
        const char* coluna;
        ui::Edit* edit;
        ui::SpeedButton* botao;
    } fixos[] = {{"CODIGO_EMPENHO_PAGAR", Edit5, SpeedButton4},
                 {"OBJETO_CUSTO_PAGAR", Edit1, SpeedButton17},
                 {"CODIGO_EMPENHO_RECEBER", Edit4, SpeedButton3},
                 {"OBJETO_CUSTO_RECEBER", Edit2, SpeedButton1}};
    // A filled column overrides the default and locks both the edit and its search button; an
    // empty one unlocks them. Since both states are set on each pass, showing the form again for
    // another bill frees what the earlier one had locked.
    for (const auto& f : fixos) {
        const QVariant v = Natureza(QString::fromLatin1(f.coluna));
        const bool fixo = !v.isNull() && !v.toString().isEmpty();
        if (fixo) f.edit->SetText(v.toString());
        f.edit->SetEnabled(!fixo);
        f.edit->SetColor(fixo ? ui::clMenu : ui::clWindow);
        f.botao->SetEnabled(!fixo);
    }

    // Setting text from code does not count on an exit event, so the handlers are called by hand
    // to look up the descriptions. The account edits come last because their checks can replace or
    // clear the cost objects described just before. Warnings about an account can therefore appear
    // while the form is opening.
    Edit1Exit(*Edit1);
    Edit2Exit(*Edit2);
    Edit3Exit(*Edit3);
    Edit4Exit(*Edit4);
    Edit5Exit(*Edit5);

    const bool incluiPagar = Natureza(QStringLiteral("INCLUI_TITULO_PAGAR")).toInt() == 1;
    // The heights follow the visible panels: with both, 399; with the receivable alone, 202 + 40 =
    // 242. The payable panel appears only if the cargo nature has INCLUI_TITULO_PAGAR at 1.
    if (config_ || coligada_) {
        Panel1->SetVisible(incluiPagar);
        SetClientHeight(incluiPagar ? 399 : 242);
        if (config_) {
            Panel2->SetVisible(true);
            Label8->SetVisible(true);
            Vencimento_Pagar->SetVisible(true);
            if (lista_->vencimento_pagar.isValid()) Vencimento_Pagar->SetDate(lista_->vencimento_pagar.date());
            GroupBox1->SetCaption(QStringLiteral("Título a Pagar"));
        } else {
            // Here the first group stands for an entry invoice, not a title, so its due date is
            // hidden along with the whole receivable panel.
            Panel2->SetVisible(false);
            Label8->SetVisible(false);
            Vencimento_Pagar->SetVisible(false);
            GroupBox1->SetCaption(QStringLiteral("Nota de Entrada"));
            SetClientHeight(242);
        }
    }
    // Tested last so that it wins over the layout chosen above: only the receivable part remains.
    if (terceiros_) {
        Panel1->SetVisible(false);
        Panel2->SetVisible(true);
        SetClientHeight(239);
    }
}

// The single place where the form's values reach the list. They are copied as they stand, since
// the checks belong to the exit handlers. An empty date becomes an invalid QDateTime, so whoever
// reads the due dates must test isValid; a filled one carries midnight as its time. The modal
// result comes last, once the list holds everything.
void TF_Fretes_CTRC_Titulo::B_OKClick(ui::Component&) {
    TF_Fretes_CTRC& l = *lista_;
    l.objeto_custo = Edit1->Text();
    l.observacao = Memo1->Text();
    l.observacao_receber = Memo2->Text();
    l.vencimento_pagar = Vencimento_Pagar->IsEmpty() ? QDateTime() : QDateTime(Vencimento_Pagar->Date(), QTime(0, 0));
    l.objeto_custo_receber = Edit2->Text();
    l.especie_cobranca_receber = Edit3->Text();
    l.vencimento_receber =
        Vencimento_Receber->IsEmpty() ? QDateTime() : QDateTime(Vencimento_Receber->Date(), QTime(0, 0));
    l.empenho_receber = Edit4->Text();
    l.empenho_pagar = Edit5->Text();
    SetModalResult(ui::mrOk);
}

// Leaves the list's fields as they were, so the caller has to look at the modal result before
// using them.
void TF_Fretes_CTRC_Titulo::B_CancelaClick(ui::Component&) {
    SetModalResult(ui::mrCancel);
}

// Shared by the five exit handlers: looks up the text for the code in the given table and shows it
// beside the edit. An unknown code is erased along with its caption, so a code that stays in the
// edit after the lookup does exist in the table.
void TF_Fretes_CTRC_Titulo::Descricao(ui::Edit* edit, ui::Label* label, const QString& tabela, const QString& campo,
                                      const QString& chave) {
    if (edit->Text().isEmpty()) return;
    const QVariant d = BuscaValorCampo(tabela, campo, chave, edit->Text());
    if (d.isNull()) {
        edit->Clear();
        label->SetCaption(QString());
    } else {
        label->SetCaption(d.toString());
    }
}

void TF_Fretes_CTRC_Titulo::Edit1Exit(ui::Component&) {
    Descricao(Edit1, Label2, QStringLiteral("VELDA_GER.OBJETO_CUSTO"), QStringLiteral("DESCRICAO"),
              QStringLiteral("CODIGO_OBJETO_CUSTO"));
}

void TF_Fretes_CTRC_Titulo::Edit2Exit(ui::Component&) {
    Descricao(Edit2, Label4, QStringLiteral("VELDA_GER.OBJETO_CUSTO"), QStringLiteral("DESCRICAO"),
              QStringLiteral("CODIGO_OBJETO_CUSTO"));
}

void TF_Fretes_CTRC_Titulo::Edit3Exit(ui::Component&) {
    Descricao(Edit3, Label6, QStringLiteral("VELDA_FIN.ESPECIE_COBRANCA"), QStringLiteral("DESCRICAO"),
              QStringLiteral("ID_ESPECIE_COBRANCA"));
}

// Describes the account first and checks it afterwards. If the description lookup erased an
// unknown code, VerificaConta finds the edit empty and stops. "R" directs its effects to the
// receivable cost object in Edit2.
void TF_Fretes_CTRC_Titulo::Edit4Exit(ui::Component&) {
    if (Edit4->Text().isEmpty()) return;
    Descricao(Edit4, Label10, QStringLiteral("VELDA_GER.EMPENHO"), QStringLiteral("descricao"),
              QStringLiteral("codigo_empenho"));
    VerificaConta(Edit4, QStringLiteral("R"));
}

// The payable counterpart of Edit4Exit: "P" directs the effects to the cost object in Edit1.
void TF_Fretes_CTRC_Titulo::Edit5Exit(ui::Component&) {
    if (Edit5->Text().isEmpty()) return;
    Descricao(Edit5, Label13, QStringLiteral("VELDA_GER.EMPENHO"), QStringLiteral("descricao"),
              QStringLiteral("codigo_empenho"));
    VerificaConta(Edit5, QStringLiteral("P"));
}

// The account checks after its description: the cost object it allows, and whether it is active and
// open to the financial module.
void TF_Fretes_CTRC_Titulo::VerificaConta(ui::Edit* edit, const QString& tipo) {
    if (edit->Text().isEmpty()) return;
    const double codigo = rtl::StrToFloat(edit->Text());
    // Runs before the account's own checks, so the cost object is adjusted even when a warning
    // follows.
    if (plano_contas_unificado == 1) verifica_conta_contabil(tipo, codigo);
    data::Query q(&Data_Base());
    // With the unified chart, the code must also match an accounting account of the company for
    // which POSSUI_FILHOS gives 0; otherwise the code alone is enough. The company condition
    // refers to the account table as C, so the alias has to stay.
    if (plano_contas_unificado != 0) {
        q.SQL().SetText(QStringLiteral("SELECT E.ATIVO, E.TIPO_EMPENHO_FINANCEIRO\n"
                                       "  FROM VELDA_GER.EMPENHO E\n"
                                       "  JOIN VELDA_FIS.CONTA_CONTABIL C ON C.CONTA = E.CODIGO_EMPENHO\n"
                                       " WHERE E.CODIGO_EMPENHO = :CODIGO_EMPENHO\n"
                                       "   AND ") +
                        QLatin1String(ContasDaEmpresa) +
                        QStringLiteral("\n   AND VELDA_FIS.PKG_CONTA_CONTABIL.POSSUI_FILHOS(C.CODIGO_CONTA_CONTABIL) = 0"));
        q.ParamByName(QStringLiteral("EMPRESA"))->SetValue(lista_->EmpresaEscolhida());
    } else {
        q.SQL().SetText(QStringLiteral("SELECT E.ATIVO, E.TIPO_EMPENHO_FINANCEIRO FROM VELDA_GER.EMPENHO E\n"
                                       " WHERE E.CODIGO_EMPENHO = :CODIGO_EMPENHO"));
    }
    q.ParamByName(QStringLiteral("CODIGO_EMPENHO"))->SetAsFloat(codigo);
    q.Open();
    const bool unificado = plano_contas_unificado != 0;
    // No row counts as inactive and also as closed to the financial module, so an account of an
    // unrelated company brings up both warnings. An inactive account that is open to the module
    // brings up just the first. Either way the code stays in the edit and the focus goes back to
    // it.
    if (q.IsEmpty() || q.Fields(0)->AsInteger() == 0) {
        Aviso(unificado ? QStringLiteral("Conta Contábil Desativada!!") : QStringLiteral("Empenho Desativado!!"),
              ui::mtWarning);
        VoltaFoco(edit);
    }
    if (q.IsEmpty() || q.Fields(1)->AsInteger() == 0) {
        Aviso(unificado ? QStringLiteral("Conta Contábil não ativada para Financeiro!!")
                        : QStringLiteral("Empenho não ativado para Financeiro!!"),
              ui::mtWarning);
        VoltaFoco(edit);
    }
}

// Decides what the account allows in the cost object on its side: "P" works on Edit1, anything
// else on Edit2. VerificaConta and LookupObjeto both call it, under the unified chart only.
void TF_Fretes_CTRC_Titulo::verifica_conta_contabil(const QString& tipo, double codigo_empenho) {
    const bool pagar = tipo == QLatin1String("P");
    ui::Edit* edit = pagar ? Edit1 : Edit2;
    ui::Label* label = pagar ? Label2 : Label4;
    ui::SpeedButton* botao = pagar ? SpeedButton17 : SpeedButton1;
    const QVariant fixo = Natureza(pagar ? QStringLiteral("OBJETO_CUSTO_PAGAR") : QStringLiteral("OBJETO_CUSTO_RECEBER"));
    // A cost object fixed by the cargo nature takes precedence over the account, so its text and
    // lock are left alone.
    if (!fixo.isNull() && !fixo.toString().isEmpty()) return;
    data::Query q(&Data_Base(), "Q_ContaContabil");
    // POSSUI_OBJETO_CUSTO is a count of linked cost objects, not a flag. The code is returned only
    // when that count is 1, where MIN simply picks the one that exists; otherwise it is null, and
    // so is the description.
    q.SQL().SetText(QStringLiteral(
                        "SELECT X.*, (SELECT O.DESCRICAO FROM VELDA_GER.OBJETO_CUSTO O\n"
                        "              WHERE O.CODIGO_OBJETO_CUSTO = X.CODIGO_OBJETO_CUSTO) DESCRICAO\n"
                        "  FROM (SELECT E.CODIGO_EMPENHO, C.POSSUI_CENTRO_CUSTO, C.CODIGO_CONTA_CONTABIL, C.CONTA,\n"
                        "               (SELECT COUNT(*) FROM VELDA_FIS.CONTA_CONTABIL_OBJETO_CUSTO CO\n"
                        "                 WHERE CO.CODIGO_CONTA_CONTABIL = C.CODIGO_CONTA_CONTABIL) POSSUI_OBJETO_CUSTO,\n"
                        "               CASE WHEN (SELECT COUNT(*) FROM VELDA_FIS.CONTA_CONTABIL_OBJETO_CUSTO CO\n"
                        "                           WHERE CO.CODIGO_CONTA_CONTABIL = C.CODIGO_CONTA_CONTABIL) = 1\n"
                        "                    THEN (SELECT MIN(CO.CODIGO_OBJETO_CUSTO) FROM "
                        "VELDA_FIS.CONTA_CONTABIL_OBJETO_CUSTO CO\n"
                        "                           WHERE CO.CODIGO_CONTA_CONTABIL = C.CODIGO_CONTA_CONTABIL) END "
                        "CODIGO_OBJETO_CUSTO\n"
                        "          FROM VELDA_GER.EMPENHO E\n"
                        "          JOIN VELDA_FIS.CONTA_CONTABIL C ON E.CODIGO_EMPENHO = C.CONTA\n"
                        "         WHERE E.CODIGO_EMPENHO = :CODIGO_EMPENHO\n"
                        "           AND ") +
                    QLatin1String(ContasDaEmpresa) + QStringLiteral(") X"));
    q.ParamByName(QStringLiteral("CODIGO_EMPENHO"))->SetAsFloat(codigo_empenho);
    q.ParamByName(QStringLiteral("EMPRESA"))->SetValue(lista_->EmpresaEscolhida());
    q.Open();
    // An account not found for the company counts as 0 and 0 and ends in the last branch, the same
    // as one that takes no cost object.
    const int centro = q.IsEmpty() ? 0 : q.FieldByName(QStringLiteral("POSSUI_CENTRO_CUSTO"))->AsInteger();
    const int objetos = q.IsEmpty() ? 0 : q.FieldByName(QStringLiteral("POSSUI_OBJETO_CUSTO"))->AsInteger();
    // With centro 1 and one linked object there is nothing to choose, so it is filled in and
    // locked. With centro 1 and 0 or 3 objects the edit is opened for a choice. With centro 0 it
    // is emptied and locked. Disabling the button also silences F3.
    if (centro == 1 && objetos == 1) {
        edit->SetText(q.FieldByName(QStringLiteral("CODIGO_OBJETO_CUSTO"))->AsString());
        label->SetCaption(q.FieldByName(QStringLiteral("DESCRICAO"))->AsString());
        edit->SetReadOnly(true);
        botao->SetEnabled(false);
    } else if (centro != 0) {
        edit->SetReadOnly(false);
        botao->SetEnabled(true);
    } else {
        edit->Clear();
        label->SetCaption(QString());
        edit->SetReadOnly(true);
        botao->SetEnabled(false);
    }
}

// Searches the active cost objects, narrowed to those linked to the account in the other edit when
// there is a choice among several. Its tipo must match the pair of edits passed in, since it tells
// verifica_conta_contabil which side to update.
void TF_Fretes_CTRC_Titulo::LookupObjeto(ui::Edit* edit, ui::Edit* conta, const QString& tipo) {
    QString sql = QStringLiteral(
        "SELECT O.CODIGO_OBJETO_CUSTO \"Código\", O.DESCRICAO \"Descrição\"\n"
        "  FROM VELDA_GER.OBJETO_CUSTO O\n"
        " WHERE O.ATIVO = 1");
    ValoresPesquisa valores;
    // Without the unified chart, or while no account has been entered, the search covers all
    // active cost objects.
    if (plano_contas_unificado == 1 && !conta->Text().isEmpty()) {
        const double codigo = rtl::StrToFloat(conta->Text());
        verifica_conta_contabil(tipo, codigo);
        data::Query q(&Data_Base());
        q.SQL().SetText(QStringLiteral("SELECT C.CODIGO_CONTA_CONTABIL,\n"
                                       "       (SELECT COUNT(*) FROM VELDA_FIS.CONTA_CONTABIL_OBJETO_CUSTO CO\n"
                                       "         WHERE CO.CODIGO_CONTA_CONTABIL = C.CODIGO_CONTA_CONTABIL) N\n"
                                       "  FROM VELDA_FIS.CONTA_CONTABIL C WHERE C.CONTA = :CONTA AND ") +
                        QLatin1String(ContasDaEmpresa));
        q.ParamByName(QStringLiteral("CONTA"))->SetAsFloat(codigo);
        q.ParamByName(QStringLiteral("EMPRESA"))->SetValue(lista_->EmpresaEscolhida());
        q.Open();
        // Only two or more links narrow the list. An account with none, such as N = 0, would
        // otherwise produce an empty search; it gets the full list instead.
        if (!q.IsEmpty() && q.Fields(1)->AsInteger() > 1) {
            sql += QStringLiteral(
                "\n   AND O.CODIGO_OBJETO_CUSTO IN (SELECT CO.CODIGO_OBJETO_CUSTO FROM "
                "VELDA_FIS.CONTA_CONTABIL_OBJETO_CUSTO CO\n"
                "                                  WHERE CO.CODIGO_CONTA_CONTABIL = :CODIGO_CONTA_CONTABIL)");
            // Added together with the condition that names it, so a non-empty list of values means
            // the SQL has a parameter to bind. The choice of call below relies on that.
            valores.emplace_back(QStringLiteral("CODIGO_CONTA_CONTABIL"), q.Fields(0)->Value());
        }
    }
    QVariant r;
    if (valores.empty())
        F_PesquisaGlobal2->Open(sql, 1, r, pgWordSearch, 2, 2);
    else
        F_PesquisaGlobal2->Open(sql, valores, 1, r, pgWordSearch, 2, 2);
    // A null result means nothing was picked, and the code already in the edit is kept.
    if (r.isNull()) return;
    edit->SetText(r.toString());
    // Run by hand so that a picked code gets its description just as a typed one does.
    edit->OnExit(*edit);
}

// Offers accounts that are active and open to the financial module, the two conditions
// VerificaConta tests afterwards, so a code picked here does not bring up its warnings.
void TF_Fretes_CTRC_Titulo::LookupEmpenho(ui::Edit* edit) {
    QString sql = QStringLiteral(
        "SELECT E.DESCRICAO \"Descrição\", E.CODIGO_EMPENHO \"Código\"\n"
        "  FROM VELDA_GER.EMPENHO E\n"
        "  JOIN VELDA_GER.GRUPO_EMPENHO G ON G.SEQUENCIAL_GRUPO_EMPENHO = E.SEQUENCIAL_GRUPO_EMPENHO\n"
        " WHERE G.TIPO IN ('R', 'I') AND E.ATIVO = 1 AND E.TIPO_EMPENHO_FINANCEIRO = 1");
    QVariant r;
    if (plano_contas_unificado == 1) {
        // Repeats the company and POSSUI_FILHOS conditions of VerificaConta. ORDER BY must close
        // the statement, so each branch adds it itself, after any extra condition.
        sql += QStringLiteral("\n   AND E.CODIGO_EMPENHO IN (SELECT C.CONTA FROM VELDA_FIS.CONTA_CONTABIL C WHERE ") +
               QLatin1String(ContasDaEmpresa) +
               QStringLiteral("\n   AND VELDA_FIS.PKG_CONTA_CONTABIL.POSSUI_FILHOS(C.CODIGO_CONTA_CONTABIL) = 0)"
                              "\n ORDER BY 2");
        F_PesquisaGlobal2->Open(sql, ValoresPesquisa{{QStringLiteral("EMPRESA"), lista_->EmpresaEscolhida()}}, 2, r,
                                pgWordSearch, 2, 1);
    } else {
        F_PesquisaGlobal2->Open(sql + QStringLiteral("\n ORDER BY 2"), 2, r, pgWordSearch, 2, 1);
    }
    if (r.isNull()) return;
    edit->SetText(r.toString());
    // Goes through the edit's own handler, which describes and checks the account and may change
    // the cost object on its side.
    edit->OnExit(*edit);
}

// Edit1 goes with the payable account in Edit5 and "P"; mixing the pairs would filter by one
// title's account and change the other's cost object.
void TF_Fretes_CTRC_Titulo::SpeedButton17Click(ui::Component&) {
    LookupObjeto(Edit1, Edit5, QStringLiteral("P"));
}

// The receivable pair: cost object in Edit2, account in Edit4.
void TF_Fretes_CTRC_Titulo::SpeedButton1Click(ui::Component&) {
    LookupObjeto(Edit2, Edit4, QStringLiteral("R"));
}

// Needs neither the account nor the company, so the whole table is offered and no values are
// bound.
void TF_Fretes_CTRC_Titulo::SpeedButton2Click(ui::Component&) {
    QVariant r;
    F_PesquisaGlobal2->Open(QStringLiteral("SELECT ID_ESPECIE_COBRANCA \"Código\", DESCRICAO \"Descrição\"\n"
                                           "  FROM VELDA_FIN.ESPECIE_COBRANCA"),
                            1, r, pgWordSearch, 2, 2);
    if (r.isNull()) return;
    Edit3->SetText(r.toString());
    Edit3Exit(*Edit3);
}

void TF_Fretes_CTRC_Titulo::SpeedButton3Click(ui::Component&) {
    LookupEmpenho(Edit4);
}

void TF_Fretes_CTRC_Titulo::SpeedButton4Click(ui::Component&) {
    LookupEmpenho(Edit5);
}

// Compares with the server's clock, so a wrong date on the workstation does not matter. An empty
// date passes. A refused one is not erased: the user is told and the focus goes back to the field.
void TF_Fretes_CTRC_Titulo::VerificaVencimento(ui::DateEdit* data) {
    if (data->IsEmpty()) return;
    if (DataHoraServidor() > QDateTime(data->Date(), QTime(0, 0))) {
        Aviso(QStringLiteral("Data Inválida para o Vencimento"), ui::mtInformation);
        VoltaFoco(data);
    }
}

void TF_Fretes_CTRC_Titulo::Vencimento_PagarExit(ui::Component&) {
    VerificaVencimento(Vencimento_Pagar);
}

void TF_Fretes_CTRC_Titulo::Vencimento_ReceberExit(ui::Component&) {
    VerificaVencimento(Vencimento_Receber);
}
