/*
 * Edits one cost line of a payable title: its value, the commitment or account and the cost object
 * that bear it, a note and an accounting history. The controls are bound to the data source given
 * at construction, while the handlers write to the current row of MainTable. A commitment or cost
 * object picked in a search goes through the same exit handler as a typed one, so both meet the
 * same conditions. With a unified chart of accounts, the account query must be refreshed before
 * the cost object is judged. Closing the form refreshes the title's total cost.
 */
#include "finance/payables/U_Titulo_Pagar_Detalhe_Custo.h"

#include "core/U_DataModule_Library.h"
#include "core/U_PesquisaGlobal2.h"
#include "core/U_VELDA.h"
#include "finance/payables/U_Titulo_Pagar.h"
#include "finance/payables/U_Titulo_Pagar_Detalhe.h"
#include "platform/data/DataSource.h"
#include "platform/data/Field.h"
#include "platform/rtl/Exceptions.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/StdCtrls.h"

// Null while no form is registered here. The destructor clears it only when it still points to the
// form being destroyed, so a newer instance stays registered.
TF_Titulo_Pagar_Detalhe_Custo* F_Titulo_Pagar_Detalhe_Custo = nullptr;

namespace {

data::Field* Campo(data::Dataset& d, const char* nome) {
    return d.FieldByName(QLatin1String(nome));
}

// A missing field, a null and a text of blanks all count as empty; a zero does not, as its text is
// "0".
bool Vazio(const data::Field* f) {
    return !f || f->IsNull() || f->AsString().trimmed().isEmpty();
}

// Tells whether a search returned a choice. The callers start with a default QVariant, which is
// invalid, so a search that leaves it untouched counts as nothing chosen.
bool Escolhido(const QVariant& v) {
    return v.isValid() && !v.isNull() && !v.toString().trimmed().isEmpty();
}

// True while the titles form runs with utiliza_devolucao 1. This decides whether new lines may be
// started here and which way a line is saved; without a titles form the ordinary way applies.
bool DoAssistente() {
    return F_Titulo_Pagar && F_Titulo_Pagar->utiliza_devolucao == 1;
}

// The cost objects granted to the session's user.
const char* const ObjetosDoUsuario =
    "SELECT OCF.CODIGO_OBJETO_CUSTO FROM VELDA_GER.OBJETO_CUSTO_FUNCIONARIO OCF\n"
    "  JOIN VELDA_RH.FUNCIONARIO FU ON FU.CODIGO_FUNCIONARIO = OCF.CODIGO_FUNCIONARIO\n"
    " WHERE FU.USERNAME = USER";

// The accounts of the title's company or of its head office.
const char* const ContasDaEmpresa =
    "(CC.CODIGO_EMPRESA = :codigo_empresa OR CC.CODIGO_EMPRESA IN (SELECT FI.CODIGO_EMPRESA FROM VELDA_FIS.FILIAL FI\n"
    "                                                             WHERE FI.CODIGO_EMPRESA_FILIAL = :codigo_empresa))";

}  // namespace

// Builds the layout in code, binds each field to custos and connects the handlers. Nothing is read
// from the database here; the state that depends on the row is set in FormShow.
TF_Titulo_Pagar_Detalhe_Custo::TF_Titulo_Pagar_Detalhe_Custo(ui::Component* owner, data::DataSource* custos)
    : TF_DetailGrid2(owner, QStringLiteral("F_Titulo_Pagar_Detalhe_Custo")),
      Q_ContaContabil(&Data_Base(), "Q_ContaContabil") {
    SetCaption(QStringLiteral("Distribuição Financeira"));
    SetClientWidth(520);
    SetClientHeight(380);
    // Describes the account whose number equals the line's commitment code. POSSUI_OBJETO_CUSTO is
    // a count of linked cost objects, not a flag. The object's code and description come back only
    // when that count is exactly 1; with three linked objects the count is 3 and both are null, as
    // there is no single object to propose.
    Q_ContaContabil.SQL().SetText(
        QStringLiteral("SELECT NVL(CC.POSSUI_CENTRO_CUSTO, 0) POSSUI_CENTRO_CUSTO,\n"
                       "       (SELECT COUNT(*) FROM VELDA_FIS.CONTA_CONTABIL_OBJETO_CUSTO X\n"
                       "         WHERE X.CODIGO_CONTA_CONTABIL = CC.CODIGO_CONTA_CONTABIL) POSSUI_OBJETO_CUSTO,\n"
                       "       CASE WHEN (SELECT COUNT(*) FROM VELDA_FIS.CONTA_CONTABIL_OBJETO_CUSTO X\n"
                       "                   WHERE X.CODIGO_CONTA_CONTABIL = CC.CODIGO_CONTA_CONTABIL) = 1\n"
                       "            THEN (SELECT MIN(X.CODIGO_OBJETO_CUSTO) FROM VELDA_FIS.CONTA_CONTABIL_OBJETO_CUSTO X\n"
                       "                   WHERE X.CODIGO_CONTA_CONTABIL = CC.CODIGO_CONTA_CONTABIL) END CODIGO_OBJETO_CUSTO,\n"
                       "       CASE WHEN (SELECT COUNT(*) FROM VELDA_FIS.CONTA_CONTABIL_OBJETO_CUSTO X\n"
                       "                   WHERE X.CODIGO_CONTA_CONTABIL = CC.CODIGO_CONTA_CONTABIL) = 1\n"
                       "            THEN (SELECT MIN(O.DESCRICAO) FROM VELDA_FIS.CONTA_CONTABIL_OBJETO_CUSTO X\n"
                       "                    JOIN VELDA_GER.OBJETO_CUSTO O ON O.CODIGO_OBJETO_CUSTO = X.CODIGO_OBJETO_CUSTO\n"
                       "                   WHERE X.CODIGO_CONTA_CONTABIL = CC.CODIGO_CONTA_CONTABIL) END DESCRICAO,\n"
                       "       CC.CODIGO_CONTA_CONTABIL, CC.CONTA\n"
                       "  FROM VELDA_FIS.CONTA_CONTABIL CC\n"
                       " WHERE CC.CONTA = :codigo_empenho\n"
                       "   AND ") +
        QLatin1String(ContasDaEmpresa));

    auto rotulo = [this](ui::Control* pai, const char* nome, const char* texto, int x, int y, int w) {
        auto* l = new ui::Label(this, QLatin1String(nome), pai);
        l->SetCaption(QString::fromUtf8(texto));
        l->SetBounds(x, y, w, 15);
        return l;
    };
    auto campo = [this, custos](ui::Control* pai, const char* nome, const char* coluna, int x, int y, int w) {
        auto* e = new ui::DBEdit(this, QLatin1String(nome), pai);
        e->SetBounds(x, y, w, 21);
        e->Bind(custos, QLatin1String(coluna));
        return e;
    };
    auto texto = [this, custos](ui::Control* pai, const char* nome, const char* coluna, int x, int y, int w) {
        auto* t = new ui::DBText(this, QLatin1String(nome), pai);
        t->SetBounds(x, y, w, 15);
        t->Bind(custos, QLatin1String(coluna));
        return t;
    };
    auto botao = [this](ui::Control* pai, const char* nome, int x, int y) {
        auto* b = new ui::SpeedButton(this, QLatin1String(nome), pai);
        b->SetCaption(QStringLiteral("..."));
        b->SetBounds(x, y, 23, 21);
        return b;
    };
    rotulo(this, "Label1", "Distribuído", 8, 48, 70);
    // This caption and lblADistribuir start empty and are filled through MostraTotais.
    lblDistribuido = rotulo(this, "lblDistribuido", "", 80, 48, 120);
    rotulo(this, "Label2", "A Distribuir", 260, 48, 70);
    lblADistribuir = rotulo(this, "lblADistribuir", "", 332, 48, 120);
    rotulo(this, "Label3", "Valor", 8, 72, 60);
    DBEdit1 = campo(this, "DBEdit1", "VALOR", 8, 88, 110);
    gbDestino = new ui::GroupBox(this, QStringLiteral("gbDestino"), this);
    gbDestino->SetCaption(QStringLiteral("Destino"));
    gbDestino->SetBounds(8, 114, 504, 112);
    lblEmpenho = rotulo(gbDestino, "lblEmpenho", "Empenho", 8, 18, 100);
    DBEdit3 = campo(gbDestino, "DBEdit3", "CODIGO_EMPENHO", 8, 34, 80);
    b_empenho = botao(gbDestino, "b_empenho", 90, 34);
    DBText_Empenho = texto(gbDestino, "DBText_Empenho", "DESCRICAO_EMPENHO", 118, 37, 378);
    rotulo(gbDestino, "Label4", "Objeto Custo", 8, 60, 100);
    DBEdit2 = campo(gbDestino, "DBEdit2", "CODIGO_OBJETO_CUSTO", 8, 76, 80);
    b_objeto = botao(gbDestino, "b_objeto", 90, 76);
    DBText_Objeto = texto(gbDestino, "DBText_Objeto", "DESCRICAO_OBJETO_CUSTO", 118, 79, 200);
    L_Conta_Contabil = rotulo(gbDestino, "L_Conta_Contabil", "", 322, 79, 176);
    rotulo(this, "Label5", "Observaçâo", 8, 232, 100);
    DBMemo1 = new ui::DBMemo(this, QStringLiteral("DBMemo1"), this);
    DBMemo1->SetBounds(8, 248, 504, 70);
    DBMemo1->SetMaxLength(500);
    DBMemo1->Bind(custos, QStringLiteral("OBSERVACAO"));
    Panelhistorico = new ui::Panel(this, QStringLiteral("Panelhistorico"), this);
    Panelhistorico->SetCaption(QString());
    Panelhistorico->SetBounds(8, 324, 504, 48);
    rotulo(Panelhistorico, "Label6", "Histórico Contábil", 4, 2, 120);
    DBEdit4 = campo(Panelhistorico, "DBEdit4", "CODIGO_HISTORICO", 4, 20, 80);
    btn_historico = botao(Panelhistorico, "btn_historico", 86, 20);
    DBText_Historico = texto(Panelhistorico, "DBText_Historico", "DESCRICAO_HISTORICO", 114, 23, 380);
    FirstTabField = DBEdit1;

    b_empenho->OnClick = [this](ui::Component&) { b_empenhoClick(); };
    b_objeto->OnClick = [this](ui::Component&) { b_objetoClick(); };
    btn_historico->OnClick = [this](ui::Component&) { btn_historicoClick(); };
    DBEdit3->OnExit = [this](ui::Component&) { DBEdit3Exit(); };
    DBEdit2->OnExit = [this](ui::Component&) { DBEdit2Exit(); };
    DBEdit4->OnExit = [this](ui::Component&) { DBEdit4Exit(); };
    // Describes one field that opens its search with F3. soComBotao makes the key obey the
    // button's state. The cost object needs this because its field can be read-only but still
    // enabled, and so still receive keys, while the button is disabled. The commitment's field and
    // button are enabled and disabled together, so it needs no such test.
    struct Tecla {
        ui::DBEdit* campo;
        ui::SpeedButton* botao;
        bool soComBotao;
        std::function<void()> pesquisa;
    };
    for (const Tecla& t : QList<Tecla>{{DBEdit3, b_empenho, false, [this] { b_empenhoClick(); }},
                                      {DBEdit2, b_objeto, true, [this] { b_objetoClick(); }},
                                      {DBEdit4, btn_historico, true, [this] { btn_historicoClick(); }}}) {
        // The entry is captured by value because the list is a temporary that is gone after the
        // loop, long before a key is pressed.
        t.campo->OnKeyDown = [t](ui::Control&, int& key, ui::TShiftState shift) {
            // Only plain F3 counts; with Shift, Ctrl or Alt held the key is left to others.
            // Setting key to 0 before the search marks it as handled.
            if (key != ui::VK_F3 || shift != 0) return;
            if (t.soComBotao && !t.botao->Enabled()) return;
            key = 0;
            t.pesquisa();
        };
    }
}

TF_Titulo_Pagar_Detalhe_Custo::~TF_Titulo_Pagar_Detalhe_Custo() {
    if (F_Titulo_Pagar_Detalhe_Custo == this) F_Titulo_Pagar_Detalhe_Custo = nullptr;
}

// Takes the company from the current row of the titles form, not from the cost line. Without that
// form the result is an invalid QVariant, which the queries receive as their company parameter.
QVariant TF_Titulo_Pagar_Detalhe_Custo::Empresa() const {
    return F_Titulo_Pagar ? F_Titulo_Pagar->Q_TituloPagar.FieldByName(QStringLiteral("CODIGO_EMPRESA"))->Value()
                          : QVariant();
}

// Answers from the last run of verifica_conta_contabil, so that method must be called first for
// the current commitment. A query that was not opened or found no account gives 0.
int TF_Titulo_Pagar_Detalhe_Custo::ObjetosDaConta() const {
    if (!Q_ContaContabil.Active() || Q_ContaContabil.IsEmpty()) return 0;
    return Q_ContaContabil.FieldByName(QStringLiteral("POSSUI_OBJETO_CUSTO"))->AsInteger();
}

// The amounts arrive as finished text; neither formatting nor arithmetic is done here.
void TF_Titulo_Pagar_Detalhe_Custo::MostraTotais(const QString& distribuido, const QString& aDistribuir) {
    lblDistribuido->SetCaption(distribuido);
    lblADistribuir->SetCaption(aDistribuir);
}

// Sets the form's state for the row about to be edited. The base handler runs first so that the
// button states set here prevail, and the later steps may narrow what the earlier ones enabled.
void TF_Titulo_Pagar_Detalhe_Custo::FormShow(ui::Component& sender) {
    TF_DetailGrid2::FormShow(sender);
    B_Grava->SetEnabled(true);
    Grava1->SetEnabled(true);
    B_Novo->SetEnabled(!DoAssistente());
    Novo1->SetEnabled(!DoAssistente());
    plano_contas_unificado = F_Titulo_Pagar_Detalhe ? F_Titulo_Pagar_Detalhe->plano_contas_unificado : 0;
    if (!MainTable) return;
    data::Query& c = *MainTable;
    // A line with ORIGEM "A" keeps its commitment and cost object: both fields and their buttons
    // are disabled, while the value is not affected by this test.
    const bool fixo = Campo(c, "ORIGEM")->AsString() == QLatin1String("A");
    for (ui::Control* x : QList<ui::Control*>{DBEdit3, b_empenho, DBEdit2, b_objeto}) x->SetEnabled(!fixo);
    // A new line has no account to show yet, so the caption left from the previous line is
    // cleared. For an existing line DBEdit2Exit fills it; on a line with a fixed destination that
    // call only displays the account, because the field is disabled by then.
    if (c.State() == data::dsInsert)
        L_Conta_Contabil->SetCaption(QString());
    else
        DBEdit2Exit();
    // Done after the fields were enabled above, so that the account's rule has the last word on
    // whether the cost object can be changed.
    if (Unificado() && c.State() == data::dsEdit) verifica_conta_contabil(Campo(c, "CODIGO_EMPENHO")->Value());
    lblEmpenho->SetCaption(Unificado() ? QStringLiteral("Conta Contábil") : QStringLiteral("Empenho"));
    L_Conta_Contabil->SetVisible(!Unificado());
    // The history panel appears only when this accounting parameter is 1. A missing or non-numeric
    // value converts to 0 and hides it.
    const QVariant historico = BuscaValorCampo(QStringLiteral("VELDA_FIS.PARAMETRO_CONTABIL"), QStringLiteral("VALOR_N"),
                                               QStringLiteral("NOME"), QStringLiteral("p$_visualiza_historico_titulo_pagar"));
    Panelhistorico->SetVisible(historico.toInt() == 1);
    // Comes after the enabling above, since it takes back some of those states when the title form
    // marks the incoming invoice as closed.
    if (F_Titulo_Pagar_Detalhe && F_Titulo_Pagar_Detalhe->v_nota_entrada_fechado) {
        HabilitaControles(*gbDestino, false);
        DBEdit1->SetEnabled(false);
        B_Novo->SetEnabled(false);
        B_Grava->SetEnabled(false);
    }
    // The value field may have just been disabled, and a control that cannot take focus must not
    // be given it.
    if (DBEdit1->CanFocus()) DBEdit1->SetFocus();
}

// Loads the account and applies its cost object rule to the line. With cost centre 1 and exactly
// one linked object, that object is written and locked. With a cost centre but none or several
// objects, the user chooses. Without a cost centre, or when the account is not found, the object
// is cleared and locked. The query stays open afterwards because ObjetosDaConta and the cost
// object search read it.
void TF_Titulo_Pagar_Detalhe_Custo::verifica_conta_contabil(const QVariant& codigo_empenho) {
    if (!MainTable) return;
    data::Query& c = *MainTable;
    Q_ContaContabil.Close();
    Q_ContaContabil.ParamByName(QStringLiteral("codigo_empenho"))->SetValue(codigo_empenho);
    Q_ContaContabil.ParamByName(QStringLiteral("codigo_empresa"))->SetValue(Empresa());
    Q_ContaContabil.Open();
    // The row goes into edit mode before the outcome is known, as two of the three branches write
    // to it. Calling this method on a row that is only being browsed therefore starts an edit.
    if (c.State() != data::dsEdit && c.State() != data::dsInsert) c.Edit();
    const int centro = Q_ContaContabil.IsEmpty() ? 0 : Q_ContaContabil.FieldByName(QStringLiteral("POSSUI_CENTRO_CUSTO"))->AsInteger();
    if (centro == 1 && ObjetosDaConta() == 1) {
        Campo(c, "CODIGO_OBJETO_CUSTO")->SetValue(Q_ContaContabil.FieldByName(QStringLiteral("CODIGO_OBJETO_CUSTO"))->Value());
        Campo(c, "DESCRICAO_OBJETO_CUSTO")->SetValue(Q_ContaContabil.FieldByName(QStringLiteral("DESCRICAO"))->Value());
        b_objeto->SetEnabled(false);
        DBEdit2->SetReadOnly(true);
    } else if (centro != 0) {
        // A line with ORIGEM "A" is not unlocked here, so the state that FormShow gave its cost
        // object holds.
        if (Campo(c, "ORIGEM")->AsString() != QLatin1String("A")) {
            b_objeto->SetEnabled(true);
            DBEdit2->SetReadOnly(false);
        }
    } else {
        Campo(c, "CODIGO_OBJETO_CUSTO")->Clear();
        Campo(c, "DESCRICAO_OBJETO_CUSTO")->Clear();
        b_objeto->SetEnabled(false);
        DBEdit2->SetReadOnly(true);
    }
}

// The commitments (or accounts) a line may take; :codigo_empresa is the title's company.
QString TF_Titulo_Pagar_Detalhe_Custo::CondicaoEmpenho() const {
    // Returns only the FROM and WHERE part, so the search can put its columns in front and
    // DBEdit3Exit can also append one more AND. Both branches end inside the WHERE clause with a
    // line break; adding an ORDER BY here would break that second use.
    QString sql = QStringLiteral(
        "  FROM VELDA_GER.EMPENHO E\n"
        "  JOIN VELDA_GER.GRUPO_EMPENHO G ON G.SEQUENCIAL_GRUPO_EMPENHO = E.SEQUENCIAL_GRUPO_EMPENHO\n"
        " WHERE E.ATIVO = 1 AND E.TIPO_EMPENHO_FINANCEIRO = 1 AND G.TIPO IN ('D', 'I')\n");
    // With the unified chart the commitment code is itself an account number, and the account must
    // have no child accounts and belong to the company or its head office. Otherwise the
    // commitment must be linked, for this company, to at least one cost object granted to the
    // user.
    if (Unificado())
        return sql + QStringLiteral("   AND EXISTS (SELECT 1 FROM VELDA_FIS.CONTA_CONTABIL CC WHERE CC.CONTA = E.CODIGO_EMPENHO\n"
                                    "                  AND VELDA_FIS.PKG_CONTA_CONTABIL.POSSUI_FILHOS(CC.CODIGO_CONTA_CONTABIL) = 0\n"
                                    "                  AND ") +
               QLatin1String(ContasDaEmpresa) + QStringLiteral(")\n");
    return sql + QStringLiteral("   AND EXISTS (SELECT 1 FROM VELDA_GER.EMPENHO_CONTA EC WHERE EC.CODIGO_EMPENHO = E.CODIGO_EMPENHO\n"
                                "                  AND EC.CODIGO_EMPRESA = :codigo_empresa\n"
                                "                  AND EC.CODIGO_OBJETO_CUSTO IN (") +
           QLatin1String(ObjetosDoUsuario) + QStringLiteral("))\n");
}

// Offers the commitments that CondicaoEmpenho accepts. The picked code is written to the row and
// then passed to DBEdit3Exit, which fills the description and, with the unified chart, applies the
// account's cost object rule.
void TF_Titulo_Pagar_Detalhe_Custo::b_empenhoClick() {
    if (!MainTable) return;
    QVariant r;
    const QString colunas = Unificado()
                                ? QStringLiteral("SELECT DISTINCT E.DESCRICAO \"Descrição\", E.CODIGO_EMPENHO \"Conta Contábil\"\n")
                                : QStringLiteral("SELECT DISTINCT E.DESCRICAO \"Descrição\", E.CODIGO_EMPENHO \"Código Empenho\"\n");
    F_PesquisaGlobal2->Open(colunas + CondicaoEmpenho(), {{QStringLiteral("codigo_empresa"), Empresa()}}, 2, r,
                            pgWordSearch, 1, 1);
    if (!Escolhido(r)) return;
    data::Query& c = *MainTable;
    if (c.State() != data::dsEdit && c.State() != data::dsInsert) c.Edit();
    Campo(c, "CODIGO_EMPENHO")->SetValue(r);
    DBEdit3Exit();
}

// Checks the commitment on leaving the field and completes the line. A disabled field is not
// checked, so a fixed line is not refused for a commitment that has since become inactive; an
// empty field passes here and is caught in B_GravaClick.
void TF_Titulo_Pagar_Detalhe_Custo::DBEdit3Exit() {
    if (!MainTable || !DBEdit3->Enabled()) return;
    data::Query& c = *MainTable;
    if (Vazio(Campo(c, "CODIGO_EMPENHO"))) return;
    const QVariant codigo = Campo(c, "CODIGO_EMPENHO")->Value();
    if (Unificado()) verifica_conta_contabil(codigo);
    data::Query q(&Data_Base(), "Q_Empenho");
    // Uses the same condition as the search list, narrowed to one code, so a typed code is
    // accepted only if the search could have offered it.
    q.SQL().SetText(QStringLiteral("SELECT E.CODIGO_EMPENHO\n") + CondicaoEmpenho() +
                    QStringLiteral("   AND E.CODIGO_EMPENHO = :codigo_empenho"));
    q.ParamByName(QStringLiteral("codigo_empresa"))->SetValue(Empresa());
    q.ParamByName(QStringLiteral("codigo_empenho"))->SetValue(codigo);
    q.Open();
    if (q.IsEmpty()) {
        ui::MessageDlg(Unificado() ? QStringLiteral("Esta conta contábil pode não estar cadastrada, pode não estar ativa ou "
                                                    "não estar marcada como visível para o módulo financeiro! Verifique o "
                                                    "cadastro de Conta Contábil!")
                                   : QStringLiteral("Este empenho pode não estar cadastrado ou então não permitido para o "
                                                    "usuário, pode não estar ativo ou não ser um empenho financeiro! "
                                                    "Verifique no cadastro de empenho!"),
                       ui::mtWarning, ui::MsgDlgButtons{ui::mbOK});
        if (DBEdit3->CanFocus()) DBEdit3->SetFocus();
        // Abort raises a silent exception: the user has already seen the message, and whatever
        // called this handler stops as well. The description below is then not updated.
        rtl::Abort();
    }
    const QString descricao = BuscaValorCampo(QStringLiteral("VELDA_GER.EMPENHO"), QStringLiteral("DESCRICAO"),
                                              QStringLiteral("CODIGO_EMPENHO"), codigo)
                                  .toString();
    if (c.State() != data::dsEdit && c.State() != data::dsInsert) c.Edit();
    // The description carries the code in front, so code 120 with the text "Energia" is shown as
    // "(120) Energia".
    Campo(c, "DESCRICAO_EMPENHO")
        ->SetAsString(QStringLiteral("(") + Campo(c, "CODIGO_EMPENHO")->AsString().trimmed() + QStringLiteral(") ") +
                      descricao.trimmed());
}

// The cost objects a line may take: active and granted to the user, and linked to its commitment (or,
// with several, to its account).
QString TF_Titulo_Pagar_Detalhe_Custo::CondicaoObjeto() const {
    // Like CondicaoEmpenho, this is an open-ended FROM and WHERE to which callers add columns and
    // further conditions. Which parameters it contains depends on the mode and on ObjetosDaConta,
    // so callers must bind by the same tests.
    QString sql = QStringLiteral("  FROM VELDA_GER.OBJETO_CUSTO O\n WHERE O.ATIVO = 1 AND O.CODIGO_OBJETO_CUSTO IN (") +
                  QLatin1String(ObjetosDoUsuario) + QStringLiteral(")\n");
    if (Unificado()) {
        // The account filter, and with it :codigo_conta, is present only for two or more linked
        // objects. With none or one, only the active and granted conditions remain.
        if (ObjetosDaConta() > 1)
            sql += QStringLiteral("   AND O.CODIGO_OBJETO_CUSTO IN (SELECT X.CODIGO_OBJETO_CUSTO FROM "
                                  "VELDA_FIS.CONTA_CONTABIL_OBJETO_CUSTO X\n"
                                  "                                  WHERE X.CODIGO_CONTA_CONTABIL = :codigo_conta)\n");
        return sql;
    }
    return sql + QStringLiteral("   AND O.CODIGO_OBJETO_CUSTO IN (SELECT EC.CODIGO_OBJETO_CUSTO FROM VELDA_GER.EMPENHO_CONTA EC\n"
                                "                                  WHERE EC.CODIGO_EMPENHO = :codigo_empenho\n"
                                "                                    AND EC.CODIGO_EMPRESA = :codigo_empresa)\n");
}

void TF_Titulo_Pagar_Detalhe_Custo::b_objetoClick() {
    if (!MainTable) return;
    data::Query& c = *MainTable;
    // The account is read again before the search is built, because the commitment may have
    // changed since the last check and both the SQL and its parameters depend on the count.
    if (Unificado()) verifica_conta_contabil(Campo(c, "CODIGO_EMPENHO")->Value());
    ValoresPesquisa valores;
    // Mirrors the branches of CondicaoObjeto: with three linked objects the account's key is
    // passed, with none or one the list stays empty, and without the unified chart commitment and
    // company are passed. A change to one side needs the same change to the other.
    if (Unificado()) {
        if (ObjetosDaConta() > 1)
            valores.push_back({QStringLiteral("codigo_conta"),
                               Q_ContaContabil.FieldByName(QStringLiteral("CODIGO_CONTA_CONTABIL"))->Value()});
    } else {
        valores = {{QStringLiteral("codigo_empenho"), Campo(c, "CODIGO_EMPENHO")->Value()},
                   {QStringLiteral("codigo_empresa"), Empresa()}};
    }
    QVariant r;
    F_PesquisaGlobal2->Open(QStringLiteral("SELECT O.DESCRICAO \"Descrição\", O.CODIGO_OBJETO_CUSTO \"Código\"\n") +
                                CondicaoObjeto(),
                            valores, 2, r, pgWordSearch, 1, 1);
    if (!Escolhido(r)) return;
    if (c.State() != data::dsEdit && c.State() != data::dsInsert) c.Edit();
    Campo(c, "CODIGO_OBJETO_CUSTO")->SetValue(r);
    DBEdit2Exit();
}

// Shows the account that the database function finds for the commitment, company and cost object.
// If it finds none, no row matches and the caption is cleared. MainTable is used without a test,
// so the caller must have checked it, as DBEdit2Exit does.
void TF_Titulo_Pagar_Detalhe_Custo::MostraConta() {
    data::Query& c = *MainTable;
    data::Query q(&Data_Base(), "Q_Conta");
    q.SQL().SetText(QStringLiteral(
        "SELECT CC.CONTA || ' - ' || CC.DESCRICAO FROM VELDA_FIS.CONTA_CONTABIL CC\n"
        " WHERE CC.CONTA = VELDA_FIN.PROCURA_CONTA_EMPENHO(:codigo_empenho, :codigo_empresa, :codigo_objeto)"));
    q.ParamByName(QStringLiteral("codigo_empenho"))->SetValue(Campo(c, "CODIGO_EMPENHO")->Value());
    q.ParamByName(QStringLiteral("codigo_empresa"))->SetValue(Empresa());
    q.ParamByName(QStringLiteral("codigo_objeto"))->SetValue(Campo(c, "CODIGO_OBJETO_CUSTO")->Value());
    q.Open();
    L_Conta_Contabil->SetCaption(q.IsEmpty() ? QString() : q.Fields(0)->AsString());
}

void TF_Titulo_Pagar_Detalhe_Custo::DBEdit2Exit() {
    if (!MainTable) return;
    data::Query& c = *MainTable;
    // A disabled field means the object cannot be changed here, so it is neither checked nor
    // rewritten and only the account is displayed.
    if (!DBEdit2->Enabled()) {
        MostraConta();
        return;
    }
    if (Vazio(Campo(c, "CODIGO_OBJETO_CUSTO"))) return;
    if (Unificado()) verifica_conta_contabil(Campo(c, "CODIGO_EMPENHO")->Value());
    // Tested a second time because verifica_conta_contabil may just have cleared the object, when
    // the account has no cost centre. There is then nothing left to look up.
    if (Vazio(Campo(c, "CODIGO_OBJETO_CUSTO"))) return;
    data::Query q(&Data_Base(), "Q_Objeto");
    q.SQL().SetText(QStringLiteral("SELECT O.DESCRICAO\n") + CondicaoObjeto() +
                    QStringLiteral("   AND O.CODIGO_OBJETO_CUSTO = :codigo_objeto"));
    // The same parameter tests as in b_objetoClick, since the SQL comes from the same condition;
    // :codigo_objeto is the only addition and is present in each mode.
    if (Unificado()) {
        if (ObjetosDaConta() > 1)
            q.ParamByName(QStringLiteral("codigo_conta"))
                ->SetValue(Q_ContaContabil.FieldByName(QStringLiteral("CODIGO_CONTA_CONTABIL"))->Value());
    } else {
        q.ParamByName(QStringLiteral("codigo_empenho"))->SetValue(Campo(c, "CODIGO_EMPENHO")->Value());
        q.ParamByName(QStringLiteral("codigo_empresa"))->SetValue(Empresa());
    }
    q.ParamByName(QStringLiteral("codigo_objeto"))->SetValue(Campo(c, "CODIGO_OBJETO_CUSTO")->Value());
    q.Open();
    if (q.IsEmpty()) {
        ui::MessageDlg(Unificado() ? QStringLiteral("Este objeto de custo pode não estar cadastrado ou então não permitido "
                                                    "para o usuário, pode não estar ativo ou não pertencer a esta conta "
                                                    "contábil! Verifique no cadastro de Conta Contábil!")
                                   : QStringLiteral("Este objeto de custo pode não estar cadastrado ou então não permitido "
                                                    "para o usuário, pode não estar ativo ou não pertencer a este empenho! "
                                                    "Verifique no cadastro de empenho!"),
                       ui::mtWarning, ui::MsgDlgButtons{ui::mbOK});
        if (DBEdit2->CanFocus()) DBEdit2->SetFocus();
        // Ends the handler and its caller silently after the warning, so neither the description
        // nor the account caption is renewed for a refused object.
        rtl::Abort();
    }
    if (c.State() != data::dsEdit && c.State() != data::dsInsert) c.Edit();
    // The description is taken from the checking query itself, so it always belongs to the object
    // that was just accepted.
    Campo(c, "DESCRICAO_OBJETO_CUSTO")->SetValue(q.Fields(0)->Value());
    MostraConta();
}

// Lists the accounting histories without any filter by company or user. After the choice is
// written, DBEdit4Exit brings the description into line with the new code.
void TF_Titulo_Pagar_Detalhe_Custo::btn_historicoClick() {
    if (!MainTable) return;
    QVariant r;
    F_PesquisaGlobal2->Open(QStringLiteral("SELECT H.CODIGO_HISTORICO \"Código\", H.DESCRICAO \"Descrição\"\n"
                                           "  FROM VELDA_FIS.HISTORICO H ORDER BY H.DESCRICAO"),
                            1, r, pgWordSearch, 1, 2);
    if (!Escolhido(r)) return;
    data::Query& c = *MainTable;
    if (c.State() != data::dsEdit && c.State() != data::dsInsert) c.Edit();
    Campo(c, "CODIGO_HISTORICO")->SetValue(r);
    Campo(c, "ID_HISTORICO")
        ->SetValue(BuscaValorCampo(QStringLiteral("VELDA_FIS.HISTORICO"), QStringLiteral("ID_HISTORICO"),
                                   QStringLiteral("CODIGO_HISTORICO"), r));
    DBEdit4Exit();
}

void TF_Titulo_Pagar_Detalhe_Custo::DBEdit4Exit() {
    if (!MainTable) return;
    data::Query& c = *MainTable;
    // Writes only while the row is already being edited or inserted, so merely passing through the
    // field does not start an edit. Clearing the code also clears the description.
    if (c.State() != data::dsEdit && c.State() != data::dsInsert) return;
    Campo(c, "DESCRICAO_HISTORICO")
        ->SetValue(Vazio(Campo(c, "CODIGO_HISTORICO"))
                       ? QVariant()
                       : BuscaValorCampo(QStringLiteral("VELDA_FIS.HISTORICO"), QStringLiteral("DESCRICAO"),
                                         QStringLiteral("CODIGO_HISTORICO"), Campo(c, "CODIGO_HISTORICO")->Value()));
}

// Saves the line. Both ways of saving require a commitment; beyond that, the wizard's line is
// written here and any other is left to the base form.
void TF_Titulo_Pagar_Detalhe_Custo::B_GravaClick(ui::Component& sender) {
    if (!MainTable) return;
    // Runs before the test and the saving, so a change it makes to the row is included, and an
    // abort raised in it leaves the method with nothing written.
    ExecutaOnExit();
    data::Query& c = *MainTable;
    if (Vazio(Campo(c, "CODIGO_EMPENHO"))) {
        ui::MessageDlg(QStringLiteral("Cadastre um empenho válido!"), ui::mtInformation, ui::MsgDlgButtons{ui::mbOK});
        if (DBEdit3->CanFocus()) DBEdit3->SetFocus();
        rtl::Abort();
    }
    if (DoAssistente()) {
        try {
            // The order matters: Post moves the edited row into the pending updates, ApplyUpdates
            // sends these to the database, and the commit then makes them permanent.
            if (c.State() == data::dsEdit || c.State() == data::dsInsert) c.Post();
            c.ApplyUpdates();
            // No transaction is open around the wizard's title: the line stands on its own.
            Data_Base().CommitAtOnce({&c});
        } catch (...) {
            // After a failure the row returns to edit mode so the user can correct it and try
            // again. The exception is passed on, which also skips Close and keeps the form open.
            if (c.State() != data::dsEdit && c.State() != data::dsInsert) c.Edit();
            throw;
        }
        Close();
        return;
    }
    TF_DetailGrid2::B_GravaClick(sender);
}

// In the wizard, changes still unsaved are offered for saving and follow the same post, apply and
// commit order as B_GravaClick. Otherwise the base form decides, and when it refuses to close by
// setting caNone the total is left alone.
void TF_Titulo_Pagar_Detalhe_Custo::FormClose(ui::Component& sender, ui::TCloseAction& action) {
    if (MainTable && DoAssistente()) {
        data::Query& c = *MainTable;
        if ((c.UpdatesPending() || RegistroAlterado(&c)) &&
            ui::MessageDlg(QStringLiteral("Dados alterados. Deseja gravar o registro?"), ui::mtConfirmation,
                           ui::MsgDlgButtons{ui::mbYes, ui::mbNo}) == ui::mrYes) {
            if (c.State() == data::dsEdit || c.State() == data::dsInsert) c.Post();
            c.ApplyUpdates();
            Data_Base().CommitAtOnce({&c});
        }
    } else {
        TF_DetailGrid2::FormClose(sender, action);
        if (action == ui::caNone) return;
    }
    // Reached in both modes once the form is really closing, so the title form's total is read
    // again after the line was written.
    if (F_Titulo_Pagar_Detalhe) F_Titulo_Pagar_Detalhe->AbreTotalCusto();
}
