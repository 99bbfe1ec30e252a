/*
 * Edits one line of an incoming invoice's cost distribution: its value, commitment, cost object
 * and ledger account. The line belongs to the detail screen's query, and the exit handlers check
 * what was typed against the database and fill in the descriptions. The search buttons write the
 * picked code into the line and then run the same exit handler, so picked and typed values take
 * one path. plano_contas_unificado, read each time the dialog is shown, selects between two sets
 * of rules: with 1 the commitment number is also the account number, otherwise the account is
 * proposed from the commitment's links. The SQL builders in distribuicao leave named parameters in
 * their text, which the caller has to bind.
 */
#include "incoming/register/U_Nota_Entrada_Detalhe_Custo_Novo.h"

#include "core/U_DataModule_Library.h"
#include "core/U_PesquisaGlobal2.h"
#include "core/U_VELDA.h"
#include "incoming/register/U_Nota_Entrada_Detalhe_Novo.h"
#include "incoming/register/U_Nota_Entrada_Novo.h"
#include "platform/data/Field.h"
#include "platform/rtl/Exceptions.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/Graphics.h"
#include "platform/ui/Menus.h"
#include "platform/ui/StdCtrls.h"

TF_Nota_Entrada_Detalhe_Custo_Novo* F_Nota_Entrada_Detalhe_Custo_Novo = nullptr;

namespace distribuicao {

// Condition on the table alias given in conta: its row belongs to :empresa, or to a company that
// FILIAL links to :empresa as a branch. If FILIAL has company 1 with branch 5, then :empresa = 5
// reaches the rows of 5 and 1, but that link does not let :empresa = 1 reach the rows of 5. The
// outer parentheses keep the OR together when the text follows an AND.
QString EscopoEmpresa(const QString& conta) {
    return QStringLiteral("(%1.CODIGO_EMPRESA = :empresa OR %1.CODIGO_EMPRESA IN (SELECT FI.CODIGO_EMPRESA FROM "
                          "VELDA_FIS.FILIAL FI WHERE FI.CODIGO_EMPRESA_FILIAL = :empresa))")
        .arg(conta);
}

// A parenthesised subselect meant to follow IN. USER is the login of the Oracle session, so the
// result depends on who is connected to the database and takes no parameter.
QString ObjetosDoUsuario() {
    return QStringLiteral(
        "(SELECT OCF.CODIGO_OBJETO_CUSTO FROM VELDA_GER.OBJETO_CUSTO_FUNCIONARIO OCF\n"
        "   JOIN VELDA_RH.FUNCIONARIO FU ON FU.CODIGO_FUNCIONARIO = OCF.CODIGO_FUNCIONARIO\n"
        "  WHERE FU.USERNAME = USER)");
}

// Extra condition that ties an account (alias in conta) to the current note. With 1 the account
// must already appear in the cost lines of a related note; with 2 it must be the expense account
// of the group of a material on this note; any other value adds nothing. The text starts with AND,
// so it has to follow an existing condition. Both restrictions bring in the parameter :nota, which
// is why callers look for it before binding. grupoNoEscopo matters only for 2, where it widens the
// group's company from :empresa alone to the scope of EscopoEmpresa.
QString RestricaoReferencia(int referenciada, const QString& conta, bool grupoNoEscopo) {
    if (referenciada == 1)
        return QStringLiteral(
                   " AND %1.CODIGO_CONTA_CONTABIL IN (SELECT RC.CODIGO_CONTA_CONTABIL FROM VELDA_MAT.NOTA_ENTRADA_DOCUMENTOS RD\n"
                   "   JOIN VELDA_MAT.NOTA_ENTRADA_CUSTO RC ON RC.SEQUENCIAL_NOTA_ENTRADA = RD.NOTA_ENTRADA_RELACIONADA\n"
                   "  WHERE RD.SEQUENCIAL_NOTA_ENTRADA = :nota)")
            .arg(conta);
    if (referenciada == 2)
        return QStringLiteral(
                   " AND %1.CODIGO_CONTA_CONTABIL IN (SELECT RG.CONTA_DESPESA_ESTOQUE FROM VELDA_MAT.GRUPO_CONTA_CONTABIL RG\n"
                   "   JOIN VELDA_MAT.MATERIAL RM ON RM.CODIGO_FAMILIA = RG.CODIGO_FAMILIA AND RM.CODIGO_GRUPO = RG.CODIGO_GRUPO\n"
                   "   JOIN VELDA_MAT.ITEM_ENTRADA RI ON RI.CODIGO_MATERIAL = RM.CODIGO_MATERIAL\n"
                   "  WHERE RI.SEQUENCIAL_NOTA_ENTRADA = :nota AND %2)")
            .arg(conta, grupoNoEscopo ? EscopoEmpresa(QStringLiteral("RG")) : QStringLiteral("RG.CODIGO_EMPRESA = :empresa"));
    return QString();
}

// Reads an account by its number together with its cost object rules. POSSUI_OBJETO_CUSTO is a
// count and not a flag: an account linked to three cost objects gives 3. CODIGO_OBJETO_CUSTO and
// DESCRICAO are filled only when that count is 1 and are NULL otherwise; MAX merely turns the
// single link into a scalar. The same number may exist in more than one company of the scope, so
// the ORDER BY fixes which row comes first.
QString ContaContabilSql() {
    return QStringLiteral(
        "SELECT CC.CONTA CODIGO_EMPENHO, CC.CODIGO_CONTA_CONTABIL, CC.CONTA,\n"
        "       NVL(CC.POSSUI_CENTRO_CUSTO, 0) POSSUI_CENTRO_CUSTO,\n"
        "       (SELECT COUNT(*) FROM VELDA_FIS.CONTA_CONTABIL_OBJETO_CUSTO X\n"
        "         WHERE X.CODIGO_CONTA_CONTABIL = CC.CODIGO_CONTA_CONTABIL) POSSUI_OBJETO_CUSTO,\n"
        "       CASE WHEN (SELECT COUNT(*) FROM VELDA_FIS.CONTA_CONTABIL_OBJETO_CUSTO X\n"
        "                   WHERE X.CODIGO_CONTA_CONTABIL = CC.CODIGO_CONTA_CONTABIL) = 1\n"
        "            THEN (SELECT MAX(X.CODIGO_OBJETO_CUSTO) FROM VELDA_FIS.CONTA_CONTABIL_OBJETO_CUSTO X\n"
        "                   WHERE X.CODIGO_CONTA_CONTABIL = CC.CODIGO_CONTA_CONTABIL) END CODIGO_OBJETO_CUSTO,\n"
        "       CASE WHEN (SELECT COUNT(*) FROM VELDA_FIS.CONTA_CONTABIL_OBJETO_CUSTO X\n"
        "                   WHERE X.CODIGO_CONTA_CONTABIL = CC.CODIGO_CONTA_CONTABIL) = 1\n"
        "            THEN (SELECT MAX(O.DESCRICAO) FROM VELDA_FIS.CONTA_CONTABIL_OBJETO_CUSTO X\n"
        "                    JOIN VELDA_GER.OBJETO_CUSTO O ON O.CODIGO_OBJETO_CUSTO = X.CODIGO_OBJETO_CUSTO\n"
        "                   WHERE X.CODIGO_CONTA_CONTABIL = CC.CODIGO_CONTA_CONTABIL) END DESCRICAO\n"
        "  FROM VELDA_FIS.CONTA_CONTABIL CC\n"
        " WHERE CC.CONTA = :conta AND ") +
           EscopoEmpresa(QStringLiteral("CC")) +
           QStringLiteral("\n ORDER BY CC.CODIGO_CONTA_CONTABIL");
}

// The restriction type for RestricaoReferencia. No detail screen, a closed query and an empty one
// all give 0, which means no restriction.
int Referenciada() {
    if (!F_Nota_Entrada_Detalhe_Novo) return 0;
    data::Query& q = F_Nota_Entrada_Detalhe_Novo->Q_VerificaNotasReferenciadas;
    if (!q.Active() || q.IsEmpty()) return 0;
    return q.FieldByName(QStringLiteral("referenciada"))->AsInteger();
}

}  // namespace distribuicao

namespace {

// The note's header row is read through the global note form, so that form has to exist before any
// handler of this dialog runs.
data::Query& Nota() {
    return F_Nota_Entrada_Novo->Q_Nota_Entrada;
}

data::Field* Campo(const char* nome) {
    return Nota().FieldByName(QLatin1String(nome));
}

// True for the situations in which the line may be looked at but not changed. FormShow uses it to
// disable the controls, and verifica_conta_contabil to leave the line untouched.
bool SomenteConsulta() {
    const QString s = Campo("SITUACAO")->AsString();
    return s == QLatin1String("C") || s == QLatin1String("F") || s == QLatin1String("R");
}

void Adverte(const QString& texto) {
    ui::MessageDlg(texto, ui::mtWarning, ui::MsgDlgButtons{ui::mbOK});
}

// A refusal of a field: its message, the focus back in the field, the rest of the exit cancelled.
[[noreturn]] void Recusa(ui::Control* campo, const QString& texto) {
    Adverte(texto);
    if (campo->CanFocus()) campo->SetFocus();
    // Abort raises an exception, so control does not come back: code after a refusal may count on
    // the query having a row, and a handler called from another handler ends its caller too.
    rtl::Abort();
}

double Numero(const QString& texto) {
    return texto.trimmed().isEmpty() ? 0 : texto.trimmed().toDouble();
}

// Locks or frees an edit together with its search button. The read-only state is more than looks:
// DBEdit1Exit and DBEdit2Exit test it to decide whether to run their checks.
void Trava(ui::DBEdit* e, ui::SpeedButton* b, bool trava) {
    e->SetReadOnly(trava);
    e->SetColor(trava ? ui::clMenu : ui::clWindow);
    b->SetEnabled(!trava);
}

// The accounts a commitment proposes: its own account, else those of its links for the line's cost object,
// and the account whose number is the commitment; in that order of preference, each once. The filter, when
// given, keeps only the accounts it allows (alias CC).
QString ConsultaConta(const QString& filtro = QString()) {
    // The %1 mark stands in all three branches, so one filter restricts each of them; it must
    // begin with AND, as RestricaoReferencia's text does. UNION drops only rows equal in both
    // columns, so an account found with priorities 1 and 3 would remain twice; the GROUP BY merges
    // it into one row ranked by its MIN, here 1. The second branch applies only to commitments
    // without an account of their own.
    return QStringLiteral(
               "SELECT X.CONTA FROM (\n"
               "SELECT CC.CONTA, 1 PRIORIDADE FROM VELDA_GER.EMPENHO E\n"
               "  JOIN VELDA_FIS.CONTA_CONTABIL CC ON CC.CODIGO_CONTA_CONTABIL = E.CODIGO_CONTA_CONTABIL\n"
               " WHERE E.CODIGO_EMPENHO = :empenho%1\n"
               "UNION\n"
               "SELECT CC.CONTA, 2 FROM VELDA_GER.EMPENHO_CONTA EC\n"
               "  JOIN VELDA_GER.EMPENHO E ON E.CODIGO_EMPENHO = EC.CODIGO_EMPENHO\n"
               "  JOIN VELDA_FIS.CONTA_CONTABIL CC ON CC.CODIGO_CONTA_CONTABIL = EC.CODIGO_CONTA_CONTABIL\n"
               " WHERE EC.CODIGO_EMPRESA = :empresa AND EC.CODIGO_EMPENHO = :empenho AND EC.CODIGO_OBJETO_CUSTO = :objeto\n"
               "   AND E.CODIGO_CONTA_CONTABIL IS NULL%1\n"
               "UNION\n"
               "SELECT CC.CONTA, 3 FROM VELDA_FIS.CONTA_CONTABIL CC WHERE CC.CONTA = :empenho%1) X\n"
               " GROUP BY X.CONTA ORDER BY MIN(X.PRIORIDADE), X.CONTA")
        .arg(filtro);
}

}  // namespace

// Without a detalhe the controls are built but stay unbound. Linha() dereferences it, so the
// dialog can be shown only when a detail screen was given.
TF_Nota_Entrada_Detalhe_Custo_Novo::TF_Nota_Entrada_Detalhe_Custo_Novo(ui::Component* owner,
                                                                       TF_Nota_Entrada_Detalhe_Novo* detalhe)
    : TF_DetailGrid2(owner, QStringLiteral("F_Nota_Entrada_Detalhe_Custo_Novo")),
      Q_ContaContabil(&Data_Base(), "Q_ContaContabil"),
      Q_ConsultaConta(&Data_Base(), "Q_ConsultaConta"),
      Q_ConsultaContaReferenciada(&Data_Base(), "Q_ConsultaContaReferenciada"),
      detalhe_(detalhe) {
    SetCaption(QStringLiteral("Detalhes Distribuição Financeira"));
    SetClientWidth(520);
    SetClientHeight(250);
    Q_ContaContabil.SQL().SetText(distribuicao::ContaContabilSql());
    Q_ConsultaConta.SQL().SetText(ConsultaConta());

    // The edits bind to the detail screen's own data sources, so typing changes that screen's
    // current line directly and the totals come from its query. This form keeps no copy of the
    // line.
    data::DataSource* ds = detalhe ? &detalhe->DS_DistribuicaoCusto : nullptr;
    data::DataSource* totais = detalhe ? &detalhe->DS_Total_Custo : nullptr;
    auto rotulo = [this](ui::Control* pai, const QString& nome, const QString& texto, int x, int y, int largura) {
        auto* l = new ui::Label(this, nome, pai);
        l->SetCaption(texto);
        l->SetBounds(x, y, largura, 15);
        return l;
    };
    auto campo = [this, ds](ui::Control* pai, const QString& nome, const QString& coluna, int x, int y, int largura) {
        auto* e = new ui::DBEdit(this, nome, pai);
        e->SetBounds(x, y, largura, 21);
        if (ds) e->Bind(ds, coluna);
        return e;
    };
    auto botao = [this](ui::Control* pai, const QString& nome, ui::DBEdit* e) {
        auto* b = new ui::SpeedButton(this, nome, pai);
        // The button follows the edit with a gap of one pixel: an edit at 12 with width 80 puts it
        // at 93.
        b->SetBounds(e->Left() + e->Width() + 1, e->Top(), 21, 21);
        b->SetCaption(QStringLiteral("..."));
        return b;
    };
    auto texto = [this](ui::Control* pai, const QString& nome, data::DataSource* fonte, const QString& coluna, int x,
                        int y, int largura) {
        auto* t = new ui::DBText(this, nome, pai);
        // Centres a text of height 15 beside an edit of height 21: (21 - 15) / 2 = 3.
        t->SetBounds(x, y + 3, largura, 15);
        if (fonte) t->Bind(fonte, coluna);
        return t;
    };
    Panel2 = new ui::Panel(this, QStringLiteral("Panel2"), this);
    Panel2->SetAlign(ui::alTop);
    Panel2->SetHeight(52);
    rotulo(Panel2, QStringLiteral("Label4"), QStringLiteral("Valor"), 12, 6, 60);
    DBEdit4 = campo(Panel2, QStringLiteral("DBEdit4"), QStringLiteral("VALOR"), 12, 22, 110);
    rotulo(Panel2, QStringLiteral("Label5"), QStringLiteral("Distribuído R$ "), 150, 6, 110);
    DBText4 = texto(Panel2, QStringLiteral("DBText4"), totais, QStringLiteral("VALOR_DISTRIBUIDO"), 150, 22, 110);
    rotulo(Panel2, QStringLiteral("Label6"), QStringLiteral("A Distribuir R$ "), 300, 6, 110);
    DBText5 = texto(Panel2, QStringLiteral("DBText5"), totais, QStringLiteral("A_DISTRIBUIR"), 300, 22, 110);
    GroupBox1 = new ui::GroupBox(this, QStringLiteral("GroupBox1"), this);
    GroupBox1->SetCaption(QStringLiteral("Destino"));
    GroupBox1->SetAlign(ui::alClient);
    Label2 = rotulo(GroupBox1, QStringLiteral("Label2"), QStringLiteral("Empenho"), 12, 18, 100);
    DBEdit2 = campo(GroupBox1, QStringLiteral("DBEdit2"), QStringLiteral("CODIGO_EMPENHO"), 12, 34, 80);
    b_empenho = botao(GroupBox1, QStringLiteral("b_empenho"), DBEdit2);
    DBText2 = texto(GroupBox1, QStringLiteral("DBText2"), ds, QStringLiteral("DESCRICAO_EMPENHO"), 120, 34, 380);
    rotulo(GroupBox1, QStringLiteral("Label1"), QStringLiteral("Objeto Custo"), 12, 60, 100);
    DBEdit1 = campo(GroupBox1, QStringLiteral("DBEdit1"), QStringLiteral("CODIGO_OBJETO_CUSTO"), 12, 76, 80);
    b_ObjetoCusto = botao(GroupBox1, QStringLiteral("b_ObjetoCusto"), DBEdit1);
    DBText1 = texto(GroupBox1, QStringLiteral("DBText1"), ds, QStringLiteral("DESCRICAO_OBJETO_CUSTO"), 120, 76, 380);
    Panel1 = new ui::Panel(this, QStringLiteral("Panel1"), GroupBox1);
    Panel1->SetBounds(2, 100, 510, 46);
    rotulo(Panel1, QStringLiteral("Label3"), QStringLiteral("Conta Contábil"), 10, 2, 100);
    DBEdit3 = campo(Panel1, QStringLiteral("DBEdit3"), QStringLiteral("CONTA"), 10, 18, 80);
    b_ContaContabil = botao(Panel1, QStringLiteral("b_ContaContabil"), DBEdit3);
    DBText3 = texto(Panel1, QStringLiteral("DBText3"), ds, QStringLiteral("DESCRICAO_CONTA_CONTABIL"), 118, 18, 380);

    // The commitment is the one field with an enter handler, because only its value before the
    // visit is compared with the value after it.
    DBEdit2->OnEnter = [this](ui::Component&) { DBEdit2Enter(); };
    DBEdit2->OnExit = [this](ui::Component&) { DBEdit2Exit(); };
    DBEdit1->OnExit = [this](ui::Component&) { DBEdit1Exit(); };
    DBEdit3->OnExit = [this](ui::Component&) { DBEdit3Exit(); };
    b_empenho->OnClick = [this](ui::Component&) { b_empenhoClick(); };
    b_ObjetoCusto->OnClick = [this](ui::Component&) { b_ObjetoCustoClick(); };
    b_ContaContabil->OnClick = [this](ui::Component&) { b_ContaContabilClick(); };
    auto f3 = [](ui::SpeedButton* b) {
        return [b](ui::Control&, int& key, ui::TShiftState) {
            // F3 (114) acts as a click on the field's button. The Enabled test keeps a field
            // locked by Trava from opening its search through the keyboard.
            if (key == 114 && b->Enabled()) b->Click();
        };
    };
    DBEdit2->OnKeyDown = f3(b_empenho);
    DBEdit1->OnKeyDown = f3(b_ObjetoCusto);
    DBEdit3->OnKeyDown = f3(b_ContaContabil);
    FirstTabField = DBEdit4;
    Create();
}

TF_Nota_Entrada_Detalhe_Custo_Novo::~TF_Nota_Entrada_Detalhe_Custo_Novo() {
    if (F_Nota_Entrada_Detalhe_Custo_Novo == this) F_Nota_Entrada_Detalhe_Custo_Novo = nullptr;
}

// The current row of the detail screen's query. Moving that query's cursor while the dialog is
// open would change the line being edited.
data::Dataset& TF_Nota_Entrada_Detalhe_Custo_Novo::Linha() {
    return detalhe_->Q_DistribuicaoCusto;
}

void TF_Nota_Entrada_Detalhe_Custo_Novo::FormShow(ui::Component& sender) {
    data::Dataset& l = Linha();
    FirstTabField = DBEdit4;
    // Both start at the stored commitment, so an existing line counts as unchanged until another
    // number is typed and verifica_conta_contabil leaves its cost object alone.
    old_conta = new_conta = l.FieldByName(QStringLiteral("CODIGO_EMPENHO"))->AsFloat();
    // Keeps the unrestricted proposal query, which PropoeConta puts back when no reference
    // restriction applies.
    v_ConsultaConta = Q_ConsultaConta.SQL().Text();
    const bool consulta = SomenteConsulta();
    // An earlier show for a locked note leaves both panels disabled. They are enabled before the
    // focus is set, since a control in a disabled parent cannot take it.
    if (!consulta) {
        HabilitaControles(*Panel2, true);
        HabilitaControles(*GroupBox1, true);
    }
    // The checks of the fields wait until the dialog has been shown once.
    if (!vchecaFormShow) {
        // The focus moves while the flag is still false, so an exit event fired by this move
        // returns before any check.
        if (DBEdit4->CanFocus()) DBEdit4->SetFocus();
        vchecaFormShow = true;
    }
    TF_DetailGrid2::FormShow(sender);
    plano_contas_unificado = LeConfiguracao(QStringLiteral("plano_contas_unificado")).toInt();
    // For an existing line this opens the account and sets the lock of the cost object field.
    // Nothing is written, because the old and new numbers are still equal. A line being inserted
    // is left for DBEdit2Exit.
    if (l.State() != data::dsInsert && plano_contas_unificado == 1)
        verifica_conta_contabil(l.FieldByName(QStringLiteral("CODIGO_EMPENHO"))->AsFloat());
    Label2->SetCaption(plano_contas_unificado == 1 ? QStringLiteral("Conta Contábil") : QStringLiteral("Empenho"));
    // With the unified chart the account has no field of its own: verifica_conta_contabil copies
    // the commitment number into CONTA.
    Panel1->SetVisible(plano_contas_unificado != 1);
    // Closed, cancelled and denied notes show their lines without changing them, as the detail screen locks
    // them.
    if (consulta) {
        HabilitaControles(*Panel2, false);
        HabilitaControles(*GroupBox1, false);
    }
    // Set in both directions, so an open note shown after a locked one gets its commands back.
    B_Novo->SetEnabled(!consulta);
    B_Grava->SetEnabled(!consulta);
    Novo1->SetEnabled(!consulta);
    Grava1->SetEnabled(!consulta);
}

// Leaves Q_ContaContabil open on the account's first row, or empty when the number is unknown in
// the company's scope. Other methods read the query after this call, so it always describes the
// last number passed here.
void TF_Nota_Entrada_Detalhe_Custo_Novo::AbreContaContabil(double conta) {
    Q_ContaContabil.Close();
    Q_ContaContabil.ParamByName(QStringLiteral("conta"))->SetAsFloat(conta);
    Q_ContaContabil.ParamByName(QStringLiteral("empresa"))->SetValue(Campo("CODIGO_EMPRESA")->Value());
    Q_ContaContabil.Open();
}

// Applies the account's cost object rules to the line when the chart is unified. An account that
// takes a cost centre and has exactly one linked object gets that object, locked. One that takes a
// cost centre with no link, or with several, leaves the choice to the user. One that takes none,
// or is not found, has the object cleared and locked. Values are written only for a new or changed
// commitment, while the lock is set in all three cases.
void TF_Nota_Entrada_Detalhe_Custo_Novo::verifica_conta_contabil(double conta) {
    AbreContaContabil(conta);
    // The query is opened before this test, so it is up to date for locked notes too; only the
    // line and the locks are left as they are.
    if (SomenteConsulta()) return;
    data::Dataset& l = Linha();
    // A line being inserted is always filled. A line in edit is filled only if the number changed:
    // 4105 left as 4105 keeps the object the user chose, 4105 replaced by 4201 has it worked out
    // again.
    const bool nova = l.State() == data::dsInsert || (l.State() == data::dsEdit && new_conta != old_conta);
    if (nova) l.FieldByName(QStringLiteral("CONTA"))->SetAsFloat(conta);
    const bool vazio = Q_ContaContabil.IsEmpty();
    // An unknown account reads as 0 in both values and so falls into the last branch, which clears
    // and locks the object.
    const int centro = vazio ? 0 : Q_ContaContabil.FieldByName(QStringLiteral("POSSUI_CENTRO_CUSTO"))->AsInteger();
    const int objetos = vazio ? 0 : Q_ContaContabil.FieldByName(QStringLiteral("POSSUI_OBJETO_CUSTO"))->AsInteger();
    if (centro == 1 && objetos == 1) {
        if (nova) {
            l.FieldByName(QStringLiteral("CODIGO_OBJETO_CUSTO"))
                ->SetValue(Q_ContaContabil.FieldByName(QStringLiteral("CODIGO_OBJETO_CUSTO"))->Value());
            l.FieldByName(QStringLiteral("DESCRICAO_OBJETO_CUSTO"))
                ->SetValue(Q_ContaContabil.FieldByName(QStringLiteral("DESCRICAO"))->Value());
        }
        Trava(DBEdit1, b_ObjetoCusto, true);
    } else if (centro != 0) {
        Trava(DBEdit1, b_ObjetoCusto, false);
    } else {
        if (nova) {
            l.FieldByName(QStringLiteral("CODIGO_OBJETO_CUSTO"))->Clear();
            l.FieldByName(QStringLiteral("DESCRICAO_OBJETO_CUSTO"))->Clear();
        }
        Trava(DBEdit1, b_ObjetoCusto, true);
    }
}

void TF_Nota_Entrada_Detalhe_Custo_Novo::DBEdit2Enter() {
    // Recorded on each entry, so the comparison with new_conta covers this visit to the field and
    // not the whole time the dialog is open.
    old_conta = Numero(DBEdit2->Text());
}

// Puts the best-ranked account for the line's commitment and cost object into CONTA. referenciada
// lets the note's related documents narrow the candidates, and only types 1 and 2 have a
// restriction; anything else uses the plain query.
void TF_Nota_Entrada_Detalhe_Custo_Novo::PropoeConta(bool referenciada) {
    data::Dataset& l = Linha();
    const int tipo = referenciada ? distribuicao::Referenciada() : 0;
    data::Query& q = tipo == 1 || tipo == 2 ? Q_ConsultaContaReferenciada : Q_ConsultaConta;
    if (&q == &Q_ConsultaContaReferenciada) {
        // Rebuilt on each call, because the restriction differs between types 1 and 2.
        q.SQL().SetText(ConsultaConta(distribuicao::RestricaoReferencia(tipo, QStringLiteral("CC"))));
    } else {
        q.SQL().SetText(v_ConsultaConta.isEmpty() ? ConsultaConta() : v_ConsultaConta);
    }
    q.Close();
    q.ParamByName(QStringLiteral("empenho"))->SetValue(l.FieldByName(QStringLiteral("CODIGO_EMPENHO"))->Value());
    q.ParamByName(QStringLiteral("empresa"))->SetValue(Campo("CODIGO_EMPRESA")->Value());
    q.ParamByName(QStringLiteral("objeto"))->SetValue(l.FieldByName(QStringLiteral("CODIGO_OBJETO_CUSTO"))->Value());
    // The plain query has no :nota, so the parameter is looked up first and bound only if it is
    // there.
    if (data::Param* p = q.Params().FindParam(QStringLiteral("nota"))) p->SetValue(Campo("SEQUENCIAL_NOTA_ENTRADA")->Value());
    q.Open();
    // With no candidate the line keeps the account it already has.
    if (q.IsEmpty()) return;
    l.FieldByName(QStringLiteral("CONTA"))->SetValue(q.FieldByName(QStringLiteral("CONTA"))->Value());
    // A proposed account passes the same check as a typed one, which also fills its key and
    // description. A refusal there aborts the handler that asked for the proposal.
    DBEdit3Exit();
}

// Leaving the commitment first settles what depends on it, the cost object rules or the proposed
// account, and then looks up the commitment itself for its description. The lookup is skipped if
// the cost object was locked when the field was left.
void TF_Nota_Entrada_Detalhe_Custo_Novo::DBEdit2Exit() {
    new_conta = Numero(DBEdit2->Text());
    if (!vchecaFormShow || DBEdit2->Text().trimmed().isEmpty()) return;
    // Read before verifica_conta_contabil, which may change this lock; the state found on leaving
    // the field decides, not the new one.
    const bool verifica = !DBEdit1->ReadOnly();
    data::Dataset& l = Linha();
    if (plano_contas_unificado == 1) {
        verifica_conta_contabil(new_conta);
    } else {
        // Related documents narrow the proposal only when their tab is visible and their query is
        // open with at least one row.
        const bool documentos = detalhe_->tsDocumentosRelacionados->TabVisible() &&
                                detalhe_->q_DocumentosRelacionados.Active() &&
                                !detalhe_->q_DocumentosRelacionados.IsEmpty();
        PropoeConta(documentos);
    }
    if (!verifica) return;
    data::Query q(&Data_Base());
    QString sql = QStringLiteral(
        "SELECT E.DESCRICAO FROM VELDA_GER.EMPENHO E\n"
        "  JOIN VELDA_GER.GRUPO_EMPENHO G ON G.SEQUENCIAL_GRUPO_EMPENHO = E.SEQUENCIAL_GRUPO_EMPENHO\n"
        " WHERE E.CODIGO_EMPENHO = :empenho AND E.ATIVO = 1 AND E.TIPO_EMPENHO_FINANCEIRO = 1 AND G.TIPO IN ('D', 'I')\n");
    QString mensagem;
    // Both variants add an EXISTS, so a commitment with many links still gives one row. The
    // unified one asks for an account of the same number and group without child accounts; the
    // other asks for a link, in this company, to a cost object the user may use. Each names
    // :empresa, which is therefore bound without a test.
    if (plano_contas_unificado == 1) {
        sql += QStringLiteral(
                   "   AND EXISTS (SELECT 1 FROM VELDA_FIS.CONTA_CONTABIL CC WHERE CC.CONTA = E.CODIGO_EMPENHO\n"
                   "                  AND CC.CODIGO_GRUPO_EMPENHO = E.SEQUENCIAL_GRUPO_EMPENHO AND ") +
               distribuicao::EscopoEmpresa(QStringLiteral("CC")) +
               QStringLiteral("\n                  AND VELDA_FIS.PKG_CONTA_CONTABIL.POSSUI_FILHOS(CC.CODIGO_CONTA_CONTABIL) = 0") +
               distribuicao::RestricaoReferencia(distribuicao::Referenciada(), QStringLiteral("CC")) + QStringLiteral(")");
        mensagem = QStringLiteral(
            "Esta conta contábil pode não estar cadastrada, pode não estar ativa ou não estar marcada como visível para o "
            "módulo financeiro! Verifique o cadastro de Conta Contábil!");
    } else {
        sql += QStringLiteral(
                   "   AND EXISTS (SELECT 1 FROM VELDA_GER.EMPENHO_CONTA EC WHERE EC.CODIGO_EMPENHO = E.CODIGO_EMPENHO\n"
                   "                  AND EC.CODIGO_EMPRESA = :empresa AND EC.CODIGO_OBJETO_CUSTO IN ") +
               distribuicao::ObjetosDoUsuario() + QStringLiteral(")");
        mensagem = QStringLiteral(
            "Este empenho pode não estar cadastrado ou então não permitido para o usuário, pode não estar ativo ou não ser "
            "um empenho financeiro! Verifique no cadastro de empenho!");
    }
    q.SQL().SetText(sql);
    q.ParamByName(QStringLiteral("empenho"))->SetAsFloat(new_conta);
    q.ParamByName(QStringLiteral("empresa"))->SetValue(Campo("CODIGO_EMPRESA")->Value());
    if (data::Param* p = q.Params().FindParam(QStringLiteral("nota"))) p->SetValue(Campo("SEQUENCIAL_NOTA_ENTRADA")->Value());
    q.Open();
    // Recusa does not return, so the description is taken only from a commitment that was found.
    if (q.IsEmpty()) Recusa(DBEdit2, mensagem);
    l.FieldByName(QStringLiteral("DESCRICAO_EMPENHO"))->SetValue(q.Fields(0)->Value());
}

// Turns the account number in the line into its key, CODIGO_CONTA_CONTABIL, and its description.
// Only active accounts without children are accepted. If the number exists in several companies of
// the scope, the lowest key wins through the ORDER BY.
void TF_Nota_Entrada_Detalhe_Custo_Novo::DBEdit3Exit() {
    if (!vchecaFormShow || DBEdit3->Text().trimmed().isEmpty()) return;
    data::Dataset& l = Linha();
    data::Query q(&Data_Base());
    q.SQL().SetText(QStringLiteral("SELECT CC.CODIGO_CONTA_CONTABIL, CC.DESCRICAO FROM VELDA_FIS.CONTA_CONTABIL CC\n"
                                   " WHERE CC.CONTA = :conta AND CC.ATIVA = 1 AND ") +
                    distribuicao::EscopoEmpresa(QStringLiteral("CC")) +
                    QStringLiteral("\n   AND VELDA_FIS.PKG_CONTA_CONTABIL.POSSUI_FILHOS(CC.CODIGO_CONTA_CONTABIL) = 0\n"
                                   " ORDER BY CC.CODIGO_CONTA_CONTABIL"));
    q.ParamByName(QStringLiteral("conta"))->SetValue(l.FieldByName(QStringLiteral("CONTA"))->Value());
    q.ParamByName(QStringLiteral("empresa"))->SetValue(Campo("CODIGO_EMPRESA")->Value());
    q.Open();
    if (q.IsEmpty()) Recusa(DBEdit3, QStringLiteral("Conta contábil não cadastrada ou inativa!"));
    l.FieldByName(QStringLiteral("CODIGO_CONTA_CONTABIL"))->SetValue(q.Fields(0)->Value());
    l.FieldByName(QStringLiteral("DESCRICAO_CONTA_CONTABIL"))->SetValue(q.Fields(1)->Value());
}

void TF_Nota_Entrada_Detalhe_Custo_Novo::DBEdit1Exit() {
    // A read-only field holds a value set by verifica_conta_contabil, not by the user, so it is
    // not checked.
    if (!vchecaFormShow || DBEdit1->Text().trimmed().isEmpty() || DBEdit1->ReadOnly()) return;
    data::Dataset& l = Linha();
    const QVariant empenho = l.FieldByName(QStringLiteral("CODIGO_EMPENHO"))->Value();
    // Reopens Q_ContaContabil for the line's commitment, since the code below reads its count and
    // key.
    if (plano_contas_unificado == 1) verifica_conta_contabil(empenho.toDouble());
    QString sql = QStringLiteral("SELECT NVL(O.ATIVO, 0) ATIVO, O.DESCRICAO FROM VELDA_GER.OBJETO_CUSTO O\n"
                                 " WHERE O.CODIGO_OBJETO_CUSTO = :objeto AND O.CODIGO_OBJETO_CUSTO IN ") +
                  distribuicao::ObjetosDoUsuario();
    bool conta = false;
    if (plano_contas_unificado == 1) {
        // Several linked objects limit the entry to those: with three links only these three pass.
        // With no link, every object allowed to the user is accepted.
        if (!Q_ContaContabil.IsEmpty() && Q_ContaContabil.FieldByName(QStringLiteral("POSSUI_OBJETO_CUSTO"))->AsInteger() > 1) {
            sql += QStringLiteral(
                "\n   AND EXISTS (SELECT 1 FROM VELDA_FIS.CONTA_CONTABIL_OBJETO_CUSTO X\n"
                "                 JOIN VELDA_FIS.CONTA_CONTABIL CC ON CC.CODIGO_CONTA_CONTABIL = X.CODIGO_CONTA_CONTABIL\n"
                "                WHERE X.CODIGO_CONTA_CONTABIL = :conta AND CC.CONTA = :empenho\n"
                "                  AND X.CODIGO_OBJETO_CUSTO = O.CODIGO_OBJETO_CUSTO)");
            conta = true;
        }
    } else {
        sql += QStringLiteral(
            "\n   AND EXISTS (SELECT 1 FROM VELDA_GER.EMPENHO_CONTA EC WHERE EC.CODIGO_EMPENHO = :empenho\n"
            "                  AND EC.CODIGO_EMPRESA = :empresa AND EC.CODIGO_OBJETO_CUSTO = O.CODIGO_OBJETO_CUSTO)");
    }
    data::Query q(&Data_Base());
    q.SQL().SetText(sql);
    q.ParamByName(QStringLiteral("objeto"))->SetAsFloat(Numero(DBEdit1->Text()));
    // Binds the parameters that the text built above contains; conta records that the unified
    // variant added its EXISTS.
    if (conta) {
        q.ParamByName(QStringLiteral("conta"))
            ->SetValue(Q_ContaContabil.FieldByName(QStringLiteral("CODIGO_CONTA_CONTABIL"))->Value());
        q.ParamByName(QStringLiteral("empenho"))->SetValue(empenho);
    } else if (plano_contas_unificado != 1) {
        q.ParamByName(QStringLiteral("empenho"))->SetValue(empenho);
        q.ParamByName(QStringLiteral("empresa"))->SetValue(Campo("CODIGO_EMPRESA")->Value());
    }
    q.Open();
    if (q.IsEmpty()) Recusa(DBEdit1, QStringLiteral("Objeto Custo não cadastrado ou não permitido para o usuário!"));
    // ATIVO is selected instead of filtered in the query, so an inactive object gets its own
    // message and is not reported as missing.
    if (q.FieldByName(QStringLiteral("ATIVO"))->AsInteger() == 0) Recusa(DBEdit1, QStringLiteral("Objeto de Custo não esta Ativo!!"));
    l.FieldByName(QStringLiteral("DESCRICAO_OBJETO_CUSTO"))->SetValue(q.FieldByName(QStringLiteral("DESCRICAO"))->Value());
    // The account links are kept per cost object, so a changed object can lead to another account.
    // This proposal ignores the related documents.
    if (plano_contas_unificado != 1) PropoeConta(false);
}

void TF_Nota_Entrada_Detalhe_Custo_Novo::b_empenhoClick() {
    // Entering the field records its old number through DBEdit2Enter before the search replaces
    // it.
    if (DBEdit2->CanFocus()) DBEdit2->SetFocus();
    QString sql;
    // Lists what DBEdit2Exit accepts, with the same conditions, so a picked commitment passes that
    // check. DISTINCT is needed because the joins repeat a commitment for each match: one linked
    // to three allowed objects would show three times.
    if (plano_contas_unificado == 1)
        sql = QStringLiteral(
                  "SELECT DISTINCT E.DESCRICAO \"Descrição\", E.CODIGO_EMPENHO \"Conta Contábil\"\n"
                  "  FROM VELDA_GER.EMPENHO E\n"
                  "  JOIN VELDA_GER.GRUPO_EMPENHO G ON G.SEQUENCIAL_GRUPO_EMPENHO = E.SEQUENCIAL_GRUPO_EMPENHO\n"
                  "  JOIN VELDA_FIS.CONTA_CONTABIL CC ON CC.CONTA = E.CODIGO_EMPENHO\n"
                  "   AND CC.CODIGO_GRUPO_EMPENHO = E.SEQUENCIAL_GRUPO_EMPENHO\n"
                  " WHERE E.ATIVO = 1 AND E.TIPO_EMPENHO_FINANCEIRO = 1 AND G.TIPO IN ('D', 'I') AND ") +
              distribuicao::EscopoEmpresa(QStringLiteral("CC")) +
              QStringLiteral("\n   AND VELDA_FIS.PKG_CONTA_CONTABIL.POSSUI_FILHOS(CC.CODIGO_CONTA_CONTABIL) = 0") +
              distribuicao::RestricaoReferencia(distribuicao::Referenciada(), QStringLiteral("CC"));
    else
        sql = QStringLiteral(
                  "SELECT DISTINCT E.DESCRICAO \"Descrição\", E.CODIGO_EMPENHO \"Código Empenho\"\n"
                  "  FROM VELDA_GER.EMPENHO E\n"
                  "  JOIN VELDA_GER.GRUPO_EMPENHO G ON G.SEQUENCIAL_GRUPO_EMPENHO = E.SEQUENCIAL_GRUPO_EMPENHO\n"
                  "  JOIN VELDA_GER.EMPENHO_CONTA EC ON EC.CODIGO_EMPENHO = E.CODIGO_EMPENHO AND EC.CODIGO_EMPRESA = :empresa\n"
                  " WHERE E.ATIVO = 1 AND E.TIPO_EMPENHO_FINANCEIRO = 1 AND G.TIPO IN ('D', 'I')\n"
                  "   AND EC.CODIGO_OBJETO_CUSTO IN ") +
              distribuicao::ObjetosDoUsuario();
    ValoresPesquisa valores{{QStringLiteral("empresa"), Campo("CODIGO_EMPRESA")->Value()}};
    // RestricaoReferencia may have added :nota; its value is passed only if the text uses it.
    if (sql.contains(QLatin1String(":nota")))
        valores.push_back({QStringLiteral("nota"), Campo("SEQUENCIAL_NOTA_ENTRADA")->Value()});
    QVariant codigo;
    F_PesquisaGlobal2->Open(sql, valores, 2, codigo, pgWordSearch, 1, 1);
    // Without a choice the line is left as it was and does not even enter edit state.
    if (codigo.isNull() || !codigo.isValid()) return;
    data::Dataset& l = Linha();
    if (l.State() != data::dsEdit && l.State() != data::dsInsert) l.Edit();
    l.FieldByName(QStringLiteral("CODIGO_EMPENHO"))->SetValue(codigo);
    // Run directly so that the lock, description and account follow the picked number at once,
    // without waiting for the user to leave the field.
    DBEdit2Exit();
}

void TF_Nota_Entrada_Detalhe_Custo_Novo::b_ObjetoCustoClick() {
    if (DBEdit1->CanFocus()) DBEdit1->SetFocus();
    data::Dataset& l = Linha();
    const QVariant empenho = l.FieldByName(QStringLiteral("CODIGO_EMPENHO"))->Value();
    ValoresPesquisa valores;
    // Inactive objects are left out of the list, whereas DBEdit1Exit finds them and refuses them
    // with a message.
    QString sql = QStringLiteral("SELECT O.DESCRICAO \"Descrição\", O.CODIGO_OBJETO_CUSTO \"Código\"\n"
                                 "  FROM VELDA_GER.OBJETO_CUSTO O\n"
                                 " WHERE O.ATIVO = 1 AND O.CODIGO_OBJETO_CUSTO IN ") +
                  distribuicao::ObjetosDoUsuario();
    if (plano_contas_unificado == 1) {
        // Brings Q_ContaContabil up to date with the line's commitment before its count decides
        // whether the list is narrowed to the linked objects.
        verifica_conta_contabil(empenho.toDouble());
        if (!Q_ContaContabil.IsEmpty() && Q_ContaContabil.FieldByName(QStringLiteral("POSSUI_OBJETO_CUSTO"))->AsInteger() > 1) {
            sql += QStringLiteral(
                "\n   AND O.CODIGO_OBJETO_CUSTO IN (SELECT X.CODIGO_OBJETO_CUSTO FROM VELDA_FIS.CONTA_CONTABIL_OBJETO_CUSTO X\n"
                "                                  WHERE X.CODIGO_CONTA_CONTABIL = :conta)");
            valores.push_back(
                {QStringLiteral("conta"), Q_ContaContabil.FieldByName(QStringLiteral("CODIGO_CONTA_CONTABIL"))->Value()});
        }
    } else {
        sql += QStringLiteral(
            "\n   AND O.CODIGO_OBJETO_CUSTO IN (SELECT EC.CODIGO_OBJETO_CUSTO FROM VELDA_GER.EMPENHO_CONTA EC\n"
            "                                  WHERE EC.CODIGO_EMPENHO = :empenho AND EC.CODIGO_EMPRESA = :empresa)");
        valores.push_back({QStringLiteral("empenho"), empenho});
        valores.push_back({QStringLiteral("empresa"), Campo("CODIGO_EMPRESA")->Value()});
    }
    QVariant codigo;
    F_PesquisaGlobal2->Open(sql, valores, 2, codigo, pgWordSearch, 1, 1);
    if (codigo.isNull() || !codigo.isValid()) return;
    if (l.State() != data::dsEdit && l.State() != data::dsInsert) l.Edit();
    l.FieldByName(QStringLiteral("CODIGO_OBJETO_CUSTO"))->SetValue(codigo);
    DBEdit1Exit();
}

void TF_Nota_Entrada_Detalhe_Custo_Novo::b_ContaContabilClick() {
    if (DBEdit3->CanFocus()) DBEdit3->SetFocus();
    // The restriction comes before the ORDER BY because it continues the WHERE clause. Passing
    // true lets material groups of the whole company scope count, unlike the other uses of the
    // restriction in this dialog, which take :empresa alone.
    const QString sql = QStringLiteral("SELECT CC.CONTA \"Conta\", CC.CLASSIFICACAO \"Classificação\", CC.DESCRICAO \"Descrição\"\n"
                                       "  FROM VELDA_FIS.CONTA_CONTABIL CC\n"
                                       " WHERE CC.ATIVA = 1 AND ") +
                        distribuicao::EscopoEmpresa(QStringLiteral("CC")) +
                        QStringLiteral("\n   AND VELDA_FIS.PKG_CONTA_CONTABIL.POSSUI_FILHOS(CC.CODIGO_CONTA_CONTABIL) = 0") +
                        distribuicao::RestricaoReferencia(distribuicao::Referenciada(), QStringLiteral("CC"), true) +
                        QStringLiteral("\n ORDER BY CC.CLASSIFICACAO");
    ValoresPesquisa valores{{QStringLiteral("empresa"), Campo("CODIGO_EMPRESA")->Value()}};
    if (sql.contains(QLatin1String(":nota")))
        valores.push_back({QStringLiteral("nota"), Campo("SEQUENCIAL_NOTA_ENTRADA")->Value()});
    QVariant codigo;
    F_PesquisaGlobal2->Open(sql, valores, 1, codigo, pgWordSearch, 1, 3);
    if (codigo.isNull() || !codigo.isValid()) return;
    data::Dataset& l = Linha();
    if (l.State() != data::dsEdit && l.State() != data::dsInsert) l.Edit();
    l.FieldByName(QStringLiteral("CONTA"))->SetValue(codigo);
    // Fills the account's key and description; the search itself writes only the number.
    DBEdit3Exit();
}
