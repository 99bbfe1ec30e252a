// The payable-title editor's tab "Distribuição Financeira": the title's cost lines, their totals, the
// rights to change them, the save and delete rules of the cost dataset, the apportionment tables, the
// apportionment check and the regeneration of an incoming invoice's lines. The lines are edited in the
// cost-line form (U_Titulo_Pagar_Detalhe_Custo).

#include <cmath>

#include "core/U_DataModule_Library.h"
#include "core/U_PesquisaGlobal5.h"
#include "core/U_VELDA.h"
#include "finance/payables/U_GerarParcelasContasPagar.h"
#include "finance/payables/U_Titulo_Pagar.h"
#include "finance/payables/U_Titulo_Pagar_Detalhe.h"
#include "finance/payables/U_Titulo_Pagar_Detalhe_Custo.h"
#include "platform/data/Database.h"
#include "platform/data/Field.h"
#include "platform/hostdb/Connection.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/SysUtils.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/GridDBGrid.h"
#include "platform/ui/StdCtrls.h"

namespace {

// Shortens the field reads of the whole unit. The name goes through QLatin1String, so only plain
// ASCII column names can be passed here.
data::Field* Campo(data::Dataset& d, const char* nome) {
    return d.FieldByName(QLatin1String(nome));
}

// Counts a missing field pointer, a null and a text of blanks alike as empty. A zero isn't empty:
// a field whose text is "0" gives false, so a cost object or history with code 0 still counts as
// filled in.
bool Nulo(const data::Field* f) {
    return !f || f->IsNull() || f->AsString().trimmed().isEmpty();
}

// Shows the message, then leaves through Abort, so control never comes back to the caller. That's
// why the rules below need no return after a refusal, and why a refusal raised in BeforePost or
// BeforeDelete stops the post or the delete itself.
[[noreturn]] void Recusa(const QString& texto, ui::TMsgDlgType tipo) {
    ui::MessageDlg(texto, tipo, ui::MsgDlgButtons{ui::mbOK});
    rtl::Abort();
}

// Tells whether the list form is running in its return mode. Without a list form the answer is
// false, and the ordinary path with immediate commits is taken.
bool DoAssistente() {
    return F_Titulo_Pagar && F_Titulo_Pagar->utiliza_devolucao == 1;
}

// Insert counts as editing too. The callers use it both to avoid a second Edit on a row already
// open and to find a line that's still pending and has to be cancelled.
bool EmEdicao(const data::Dataset& d) {
    return d.State() == data::dsEdit || d.State() == data::dsInsert;
}

// An amount as the messages show it.
QString Valor(double v) {
    return rtl::FormatFloat(QStringLiteral("##,###,##0.00"), v);
}

// The first column of a statement's first row, the values bound by name.
QVariant Consulta(const QString& sql, const std::vector<std::pair<QString, QVariant>>& valores) {
    // Runs on the shared database connection, so it sees what the session has written but not yet
    // committed. Lines still held in the cached updates of Q_Custo_Titulo_Pagar aren't visible to
    // it.
    data::Query q(&Data_Base(), "Q_Distribuicao");
    q.SQL().SetText(sql);
    for (const auto& [nome, valor] : valores) q.ParamByName(nome)->SetValue(valor);
    q.Open();
    // No row gives an invalid QVariant, which reads as 0 through toInt and as an empty text
    // through toString. The count tests rely on the first, the group type test in the save rules
    // on the second. Callers that must tell "no row" from zero test isValid and isNull themselves.
    return q.IsEmpty() ? QVariant() : q.Fields(0)->Value();
}

// A subquery meant to stand inside IN (...). USER is the Oracle session's own login, so this part
// needs no bound value. The account subquery that follows does need one: each statement that
// embeds it must also bind :EMPENHO.
const char* const ObjetosDoUsuario =
    "SELECT OCF.CODIGO_OBJETO_CUSTO FROM VELDA_GER.OBJETO_CUSTO_FUNCIONARIO OCF\n"
    "  JOIN VELDA_RH.FUNCIONARIO FU ON FU.CODIGO_FUNCIONARIO = OCF.CODIGO_FUNCIONARIO\n"
    " WHERE FU.USERNAME = USER";

// The cost objects linked to the account whose number is :EMPENHO.
const char* const ObjetosDaConta =
    "SELECT X.CODIGO_OBJETO_CUSTO FROM VELDA_FIS.CONTA_CONTABIL_OBJETO_CUSTO X\n"
    "  JOIN VELDA_FIS.CONTA_CONTABIL CC ON CC.CODIGO_CONTA_CONTABIL = X.CODIGO_CONTA_CONTABIL\n"
    " WHERE CC.CONTA = :EMPENHO";

}  // namespace

// Sets up the whole tab in one pass: the statements and events of the cost dataset, the totals
// query, the controls with their handlers, and finally the two dialogs the handlers open. The
// controls are created with this form as their owner and the tab, or the panel on it, as their
// parent.
void TF_Titulo_Pagar_Detalhe::CriaDistribuicao(ui::TabSheet* aba) {
    // The commitment is joined inner, so a line is listed only when its commitment exists, while
    // the cost object and the history are optional. The CASE keeps a line without cost object from
    // showing "() ", because Oracle treats a null as an empty text when concatenating.
    // CODIGO_HISTORICO comes from the joined table: the user edits the code, and the save rules
    // turn it into the stored ID_HISTORICO.
    Q_Custo_Titulo_Pagar.SQL().SetText(QStringLiteral(
        "SELECT C.ID_CUSTO_TITULO_PAGAR, C.SEQUENCIAL_TITULO_PAGAR, C.CODIGO_EMPENHO, C.CODIGO_OBJETO_CUSTO, C.VALOR,\n"
        "       C.ORIGEM, C.OBSERVACAO, C.ID_HISTORICO,\n"
        "       CASE WHEN O.CODIGO_OBJETO_CUSTO IS NULL THEN NULL\n"
        "            ELSE '(' || O.CODIGO_OBJETO_CUSTO || ') ' || O.DESCRICAO END DESCRICAO_OBJETO_CUSTO,\n"
        "       '(' || E.CODIGO_EMPENHO || ') ' || E.DESCRICAO DESCRICAO_EMPENHO,\n"
        "       H.CODIGO_HISTORICO, H.DESCRICAO DESCRICAO_HISTORICO\n"
        "  FROM VELDA_FIN.CUSTO_TITULO_PAGAR C\n"
        "  JOIN VELDA_GER.EMPENHO E ON E.CODIGO_EMPENHO = C.CODIGO_EMPENHO\n"
        "  LEFT JOIN VELDA_GER.OBJETO_CUSTO O ON O.CODIGO_OBJETO_CUSTO = C.CODIGO_OBJETO_CUSTO\n"
        "  LEFT JOIN VELDA_FIS.HISTORICO H ON H.ID_HISTORICO = C.ID_HISTORICO\n"
        " WHERE C.SEQUENCIAL_TITULO_PAGAR = :SEQUENCIAL_TITULO_PAGAR\n"
        " ORDER BY C.CODIGO_OBJETO_CUSTO"));
    // With cached updates a posted line stays in memory until ApplyUpdates sends it through the
    // statements below. Totals and counts read by separate queries therefore change only once the
    // line has been written.
    Q_Custo_Titulo_Pagar.SetCachedUpdates(true);
    // ORIGEM is the routines' to write.
    Upd_Custo_Titulo_Pagar.ModifySQL().SetText(QStringLiteral(
        "UPDATE VELDA_FIN.CUSTO_TITULO_PAGAR SET ID_CUSTO_TITULO_PAGAR = :ID_CUSTO_TITULO_PAGAR,\n"
        "  SEQUENCIAL_TITULO_PAGAR = :SEQUENCIAL_TITULO_PAGAR, CODIGO_EMPENHO = :CODIGO_EMPENHO,\n"
        "  CODIGO_OBJETO_CUSTO = :CODIGO_OBJETO_CUSTO, VALOR = :VALOR, OBSERVACAO = :OBSERVACAO,\n"
        "  ID_HISTORICO = :ID_HISTORICO\n"
        " WHERE ID_CUSTO_TITULO_PAGAR = :OLD_ID_CUSTO_TITULO_PAGAR"));
    // An empty amount is stored as 0 on insert. The update statement has no such replacement and
    // writes the amount as it stands.
    Upd_Custo_Titulo_Pagar.InsertSQL().SetText(QStringLiteral(
        "INSERT INTO VELDA_FIN.CUSTO_TITULO_PAGAR (ID_CUSTO_TITULO_PAGAR, SEQUENCIAL_TITULO_PAGAR, CODIGO_EMPENHO,\n"
        "  CODIGO_OBJETO_CUSTO, VALOR, OBSERVACAO, ID_HISTORICO)\n"
        "VALUES (:ID_CUSTO_TITULO_PAGAR, :SEQUENCIAL_TITULO_PAGAR, :CODIGO_EMPENHO, :CODIGO_OBJETO_CUSTO,\n"
        "  NVL(:VALOR, 0), :OBSERVACAO, :ID_HISTORICO)"));
    // The row is found by the OLD_ value of its key, the one it had when it was read, as in the
    // update statement.
    Upd_Custo_Titulo_Pagar.DeleteSQL().SetText(QStringLiteral(
        "DELETE FROM VELDA_FIN.CUSTO_TITULO_PAGAR WHERE ID_CUSTO_TITULO_PAGAR = :OLD_ID_CUSTO_TITULO_PAGAR"));
    // The select joins four tables, so the three statements above decide which columns go back to
    // VELDA_FIN.CUSTO_TITULO_PAGAR. The descriptions and the history code are left out of them.
    Q_Custo_Titulo_Pagar.SetUpdateObject(&Upd_Custo_Titulo_Pagar);
    Q_Custo_Titulo_Pagar.AfterOpen = [this](data::Dataset& d) {
        Campo(d, "VALOR")->SetDisplayFormat(QStringLiteral("##,###,##0.00"));
    };
    Q_Custo_Titulo_Pagar.AfterInsert = [this](data::Dataset& d) { Q_Custo_Titulo_PagarAfterInsert(d); };
    Q_Custo_Titulo_Pagar.BeforePost = [this](data::Dataset& d) { Q_Custo_Titulo_PagarBeforePost(d); };
    // Each posted line may set off the regeneration of an incoming invoice's lines. For a title
    // without an invoice key the method returns before it queries anything.
    Q_Custo_Titulo_Pagar.AfterPost = [this](data::Dataset&) { GeraCustoTituloPagar(); };
    Q_Custo_Titulo_Pagar.BeforeDelete = [this](data::Dataset& d) { Q_Custo_Titulo_PagarBeforeDelete(d); };
    // The totals are read again on moving between lines only while browsing. During an insert or
    // edit the scroll event leaves them alone; the insert handler refreshes them itself.
    Q_Custo_Titulo_Pagar.AfterScroll = [this](data::Dataset& d) {
        if (d.State() == data::dsBrowse) AbreTotalCusto();
    };
    // The title's value repeats on each joined line, so MAX picks it once. A title of 1000 with
    // lines of 300 and 250 gives 550 distributed and 450 left. Because of the GROUP BY, a title
    // without lines returns no row at all instead of zeros, which is why the readers test IsEmpty
    // first.
    Q_Total_Custo.SQL().SetText(QStringLiteral(
        "SELECT SUM(C.VALOR) VALOR_DISTRIBUIDO, MAX(T.VALOR) - SUM(C.VALOR) A_DISTRIBUIR\n"
        "  FROM VELDA_FIN.CUSTO_TITULO_PAGAR C\n"
        "  JOIN VELDA_FIN.TITULO_PAGAR T ON T.SEQUENCIAL_TITULO_PAGAR = C.SEQUENCIAL_TITULO_PAGAR\n"
        " WHERE C.SEQUENCIAL_TITULO_PAGAR = :SEQUENCIAL_TITULO_PAGAR\n"
        " GROUP BY C.SEQUENCIAL_TITULO_PAGAR"));

    // Returns the label so that the ones whose caption changes later can be kept in a member; the
    // fixed texts drop the result.
    auto rotulo = [this](ui::Control* pai, const char* nome, const char* texto, int x, int y, int w) {
        auto* l = new ui::Label(this, QLatin1String(nome), pai);
        l->SetCaption(QString::fromUtf8(texto));
        l->SetBounds(x, y, w, 15);
        return l;
    };
    DBGrid2 = new ui::DBGrid(this, QStringLiteral("DBGrid2"), aba);
    DBGrid2->SetBounds(8, 8, 620, 250);
    DBGrid2->SetDataSource(&DS_Custo_Titulo_Pagar);
    // The grid only shows and selects lines. Changes go through the cost-line form, where the
    // rights have been checked beforehand by the click handlers.
    DBGrid2->SetReadOnly(true);
    DBGrid2->SetOptions(DBGrid2->Options() | ui::dgRowSelect);
    for (const auto& [campo, titulo, largura] :
         {std::tuple{"VALOR", "Valor", 100}, std::tuple{"DESCRICAO_OBJETO_CUSTO", "Objeto Custo", 230},
          std::tuple{"DESCRICAO_EMPENHO", "Empenho", 250}}) {
        auto* c = DBGrid2->Columns.Add();
        c->FieldName = QLatin1String(campo);
        c->Title.Caption = QString::fromUtf8(titulo);
        c->Width = largura;
    }
    auto botao = [this, aba](const char* nome, const char* texto, int y) {
        auto* b = new ui::Button(this, QLatin1String(nome), aba);
        b->SetCaption(QString::fromUtf8(texto));
        b->SetBounds(640, y, 100, 25);
        return b;
    };
    b_adiciona = botao("b_adiciona", "A&diciona", 8);
    b_modifica = botao("b_modifica", "M&odifica", 38);
    b_exclui = botao("b_exclui", "E&xclui", 68);
    rotulo(aba, "Label41", "Valor Título", 8, 266, 80);
    lblValorTitulo = rotulo(aba, "lblValorTitulo", "", 90, 266, 110);
    rotulo(aba, "Label42", "Distribuído", 210, 266, 70);
    lblDistribuido = rotulo(aba, "lblDistribuido", "", 282, 266, 110);
    rotulo(aba, "Label43", "A Distribuir", 400, 266, 70);
    lblADistribuir = rotulo(aba, "lblADistribuir", "", 472, 266, 110);
    pnlTabelaRateio = new ui::Panel(this, QStringLiteral("pnlTabelaRateio"), aba);
    pnlTabelaRateio->SetCaption(QString());
    pnlTabelaRateio->SetBounds(8, 288, 620, 40);
    rotulo(pnlTabelaRateio, "Label45", "Tabela", 4, 12, 44);
    Edit2 = new ui::Edit(this, QStringLiteral("Edit2"), pnlTabelaRateio);
    Edit2->SetBounds(50, 9, 70, 21);
    SpeedButton4 = new ui::SpeedButton(this, QStringLiteral("SpeedButton4"), pnlTabelaRateio);
    SpeedButton4->SetCaption(QStringLiteral("..."));
    SpeedButton4->SetBounds(122, 9, 23, 21);
    SpeedButton5 = new ui::SpeedButton(this, QStringLiteral("SpeedButton5"), pnlTabelaRateio);
    SpeedButton5->SetCaption(QStringLiteral("Aplica"));
    SpeedButton5->SetBounds(147, 9, 50, 21);
    Label44 = rotulo(pnlTabelaRateio, "Label44", "", 204, 12, 410);

    // Buttons, popup menu and double click share the same three methods, so the check of the
    // rights inside them covers every way in from this tab.
    b_adiciona->OnClick = [this](ui::Component&) { b_adicionaClick(); };
    b_modifica->OnClick = [this](ui::Component&) { b_modificaClick(); };
    b_exclui->OnClick = [this](ui::Component&) { b_excluiClick(); };
    // A double click reaches the method even while the button is disabled, so b_modificaClick
    // tests the button's Enabled state itself.
    DBGrid2->OnDblClick = [this](ui::Component&) { b_modificaClick(); };
    DBGrid2->SetPopupMenu(PopupMenu2);
    Adiciona1->OnClick = [this](ui::Component&) { b_adicionaClick(); };
    Modifica1->OnClick = [this](ui::Component&) { b_modificaClick(); };
    Exclui1->OnClick = [this](ui::Component&) { b_excluiClick(); };
    SpeedButton4->OnClick = [this](ui::Component&) { SpeedButton4Click(); };
    SpeedButton5->OnClick = [this](ui::Component&) { SpeedButton5Click(); };
    Edit2->OnExit = [this](ui::Component&) { Edit2Exit(); };
    // F3 without a modifier opens the table search. The key is set to 0 before the search opens,
    // so the keystroke isn't handled a second time.
    Edit2->OnKeyDown = [this](ui::Control&, int& key, ui::TShiftState shift) {
        if (key != ui::VK_F3 || shift != 0) return;
        key = 0;
        SpeedButton4Click();
    };
    // The form edits through the same data source as the grid, so both stand on the same line. It
    // has to exist before the first click: the add, change and delete handlers use the global
    // pointer without testing it, while the totals and the save rules do test it.
    F_Titulo_Pagar_Detalhe_Custo = new TF_Titulo_Pagar_Detalhe_Custo(this, &DS_Custo_Titulo_Pagar);
    F_GerarParcelasContasPagar = new TF_GerarParcelasContasPagar(this);
}

// ---- Installments ----

void TF_Titulo_Pagar_Detalhe::MostraParcelas() {
    TF_Titulo_Pagar* lista = F_Titulo_Pagar;
    TF_GerarParcelasContasPagar* f = F_GerarParcelasContasPagar;
    // All three are needed: the title being edited, the list form that holds the contract data and
    // the title query, and the installment dialog.
    if (!MainTable || !lista || !f) return;
    data::Query& t = *MainTable;
    const double valor = Campo(t, "VALOR")->AsFloat();
    f->Label7->SetCaption(rtl::FormatFloat(QStringLiteral("##,###,##0.00"), valor));
    f->cxDateEdit1->SetDate(Campo(t, "DATA_VENCIMENTO_ORIGINAL")->AsDateTime().date());
    // Copied before the dialog runs, so the same answer decides how the dialog is prepared and
    // what happens after it closes.
    const bool contrato = lista->v_CadastroContrato;
    f->MostraContrato(contrato);
    if (contrato) {
        // For a contract the suggested count is the contract's value divided by the title's: 12000
        // over 1000 gives "12.00". A title value of 0 leaves the box empty and avoids the
        // division.
        f->Edit1->SetText(valor != 0 ? QString::number(lista->v_ValorContrato / valor, 'f', 2) : QString());
        f->rgPrazo->SetItemIndex(0);
    } else {
        f->Edit1->SetText(QStringLiteral("1"));
        f->rgPrazo->SetItemIndex(2);
    }
    f->ShowModal();
    // In contract mode the editor closes with the dialog, so nothing below is reloaded and
    // gerou_parcela stays as it was.
    if (contrato) {
        Close();
        return;
    }
    // A non-zero v_new_sequencial names the title to show next; with 0 the current title is shown
    // again. The key is taken while the title's row is still open, before the query is closed
    // below.
    const QVariant chave = f->v_new_sequencial != 0 ? QVariant(f->v_new_sequencial)
                                                     : Campo(t, "SEQUENCIAL_TITULO_PAGAR")->Value();
    data::Query& q = lista->Q_TituloPagar;
    // Pending edits of the title are dropped here, since the row is about to be read again from
    // the database.
    if (EmEdicao(q)) q.Cancel();
    q.Close();
    q.ParamByName(QStringLiteral("EMPRESA"))->SetAsInteger(0);
    q.ParamByName(QStringLiteral("USUARIO"))->SetAsString(UsuarioAtual());
    q.ParamByName(QStringLiteral("CHAVE"))->SetValue(chave);
    for (const char* p : {"ABERTO", "LIQUIDADO", "VENCIDO"}) q.ParamByName(QLatin1String(p))->SetAsString(QStringLiteral("S"));
    q.Open();
    if (!q.IsEmpty()) q.Edit();
    // The cost query isn't refreshed by the title query, so it must be reopened by hand after the
    // title's row has been replaced.
    AbreCustos();
    PageControl1->SetActivePage(tsDocumento);
    if (DBDateEdit2->CanFocus()) DBDateEdit2->SetFocus();
    gerou_parcela = true;
}

// ---- Lines and totals ----

void TF_Titulo_Pagar_Detalhe::AbreCustos() {
    // The lines follow the title only through this parameter. The method has to be called again
    // whenever another title becomes current or a database procedure has rewritten the lines.
    if (!MainTable || !MainTable->Active()) return;
    Q_Custo_Titulo_Pagar.Close();
    Q_Custo_Titulo_Pagar.ParamByName(QStringLiteral("SEQUENCIAL_TITULO_PAGAR"))
        ->SetValue(Campo(*MainTable, "SEQUENCIAL_TITULO_PAGAR")->Value());
    Q_Custo_Titulo_Pagar.Open();
    AbreTotalCusto();
}

// Reads the totals from the database and shows them in the tab and in the cost-line form. The
// title's value comes from the field in memory, so after an unsaved change of 1000 to 1200 the
// title label shows 1200 while the remainder of a title with lines is still reckoned from the
// stored 1000.
void TF_Titulo_Pagar_Detalhe::AbreTotalCusto() {
    if (!MainTable || !MainTable->Active()) return;
    data::Query& t = *MainTable;
    Q_Total_Custo.Close();
    Q_Total_Custo.ParamByName(QStringLiteral("SEQUENCIAL_TITULO_PAGAR"))
        ->SetValue(Campo(t, "SEQUENCIAL_TITULO_PAGAR")->Value());
    Q_Total_Custo.Open();
    // The title's currency mask, when it has one.
    QString mascara = t.FindField(QStringLiteral("MASCARA")) ? Campo(t, "MASCARA")->AsString().trimmed() : QString();
    if (mascara.isEmpty()) mascara = QStringLiteral("##,###,##0.00");
    const double valor = Campo(t, "VALOR")->AsFloat();
    const QString distribuido =
        Q_Total_Custo.IsEmpty() ? QString()
                                : rtl::FormatFloat(mascara, Q_Total_Custo.FieldByName(QStringLiteral("VALOR_DISTRIBUIDO"))->AsFloat());
    // Without lines the whole value is still to be distributed.
    const QString aDistribuir = rtl::FormatFloat(
        mascara, Q_Total_Custo.IsEmpty() ? valor : Q_Total_Custo.FieldByName(QStringLiteral("A_DISTRIBUIR"))->AsFloat());
    lblValorTitulo->SetCaption(rtl::FormatFloat(mascara, valor));
    lblDistribuido->SetCaption(distribuido);
    lblADistribuir->SetCaption(aDistribuir);
    // The form receives the formatted texts, so both places show the same currency mask and the
    // same figures.
    if (F_Titulo_Pagar_Detalhe_Custo) F_Titulo_Pagar_Detalhe_Custo->MostraTotais(distribuido, aDistribuir);
}

void TF_Titulo_Pagar_Detalhe::Q_Custo_Titulo_PagarAfterInsert(data::Dataset& d) {
    // The key is drawn from the sequence as soon as the line is created, so it's known before
    // anything is written. A line abandoned afterwards leaves a gap in the numbering.
    Campo(d, "ID_CUSTO_TITULO_PAGAR")->SetAsFloat(ProximoSequencial(QStringLiteral("VELDA_FIN.SQ_CUSTO_TITULO_PAGAR")));
    if (!MainTable) return;
    Campo(d, "SEQUENCIAL_TITULO_PAGAR")->SetValue(Campo(*MainTable, "SEQUENCIAL_TITULO_PAGAR")->Value());
    // The totals are refreshed first because the suggested amount comes from them. On a title of
    // 1000 with 700 already distributed the new line starts at 300; on a title without lines it
    // starts at the full 1000.
    AbreTotalCusto();
    Campo(d, "VALOR")->SetAsFloat(Q_Total_Custo.IsEmpty()
                                      ? Campo(*MainTable, "VALOR")->AsFloat()
                                      : Q_Total_Custo.FieldByName(QStringLiteral("A_DISTRIBUIR"))->AsFloat());
}

// ---- Rights ----

bool TF_Titulo_Pagar_Detalhe::Verifica_Permissao_Distribuicao(int operacao) {
    static const char* const palavras[] = {"adicionar", "alterar", "excluir"};
    // Picks only the verb of the message: 0 add, 1 change, 2 delete, with any other number falling
    // back to "adicionar". The rights tested are the same for all three operations.
    const QString palavra = QLatin1String(palavras[operacao < 0 || operacao > 2 ? 0 : operacao]);
    const QVariant permite =
        Consulta(QStringLiteral("SELECT PERMITE_EXCLUIR_DISTRIB_FIN FROM VELDA_RH.FUNCIONARIO WHERE USERNAME = USER"), {});
    // A login without an employee row is refused just like one whose flag is null or 0.
    if (!permite.isValid() || permite.isNull() || permite.toInt() == 0)
        Recusa(QStringLiteral("Usuário não possui permissão para ") + palavra + QStringLiteral(" a Distribuição Financeira !"),
               ui::mtInformation);
    // The second stage applies only where the approval setting is 1. Titles in other states and
    // titles of origin P also leave here, with the general right being enough for them.
    if (LeConfiguracao(QStringLiteral("APROVACAO_PAGAMENTO")).toInt() != 1 || !MainTable) return true;
    const QString situacao = Campo(*MainTable, "SITUACAO_APROVACAO")->AsString();
    if (situacao != QLatin1String("A") && situacao != QLatin1String("V")) return true;
    if (Campo(*MainTable, "ORIGEM")->AsString() == QLatin1String("P")) return true;
    data::Query q(&Data_Base(), "Q_AlteraDistribuicao");
    q.SQL().SetText(QStringLiteral("SELECT ALTERAR_DISTRIBUICAO FROM VELDA_RH.FUNCIONARIO WHERE USERNAME = USER"));
    q.Open();
    if (!q.IsEmpty() && q.Fields(0)->AsInteger() == 0)
        Recusa(QStringLiteral("Usuário não possui permissão para ") + palavra +
                   QStringLiteral(" a Distribuição Financeira de Títulos Aprovados ou Vistados !"),
               ui::mtInformation);
    return true;
}

// ---- Add, change, delete ----

bool TF_Titulo_Pagar_Detalhe::TituloPrecisaGravar() const {
    // True while the title is being inserted or edited, and also when it's already posted but its
    // value still differs from the one first read. For instance, an old value of 500 and a current
    // one of 650 means the new value isn't stored yet. A null old value doesn't count as a change.
    if (!MainTable) return false;
    data::Query& t = *MainTable;
    if (t.State() == data::dsInsert || t.State() == data::dsEdit) return true;
    const data::Field* valor = Campo(t, "VALOR");
    const QVariant antes = valor->OldValue();
    return antes.isValid() && !antes.isNull() && antes.toDouble() != valor->AsFloat();
}

void TF_Titulo_Pagar_Detalhe::b_adicionaClick() {
    // Comes first, so a user without the right is stopped before the title is saved as a side
    // effect of adding a line.
    Verifica_Permissao_Distribuicao(0);
    if (!MainTable) return;
    data::Query& t = *MainTable;
    if (TituloPrecisaGravar()) {
        // Outside the return wizard the title is saved for good before its line (committed at once
        // unless it joins work the session already holds): a line refused or left unsaved keeps it.
        const bool sessaoLivre = !DoAssistente() && !Data_Base().Connection().inTransaction();
        // The title has to be written before its line: the line carries the title's key, and the
        // totals that suggest its amount join the stored title row. sessaoLivre is read before
        // this call because it describes the session as the save finds it.
        Gravar(t);
        if (sessaoLivre) Data_Base().CommitAtOnce();
        if (DoAssistente()) {
            // In the return wizard the line is appended here and the form is only shown. Otherwise
            // NovoRegistro receives the dataset and the form handles the new record itself. Both
            // ways end by cancelling a line that's still pending.
            Q_Custo_Titulo_Pagar.Append();
            F_Titulo_Pagar_Detalhe_Custo->MainTable = &Q_Custo_Titulo_Pagar;
            F_Titulo_Pagar_Detalhe_Custo->ShowModal();
            if (EmEdicao(Q_Custo_Titulo_Pagar)) Q_Custo_Titulo_Pagar.Cancel();
        } else {
            if (!EmEdicao(t)) t.Edit();
            F_Titulo_Pagar_Detalhe_Custo->NovoRegistro(&Q_Custo_Titulo_Pagar);
            // A line left unsaved when the form closed is abandoned.
            if (EmEdicao(Q_Custo_Titulo_Pagar)) Q_Custo_Titulo_Pagar.Cancel();
        }
    }
    // Saving takes the title out of edit state, so it's put back and the user can go on changing
    // it.
    if (t.Active() && !EmEdicao(t)) t.Edit();
    desabilita_origem_avulso();
}

void TF_Titulo_Pagar_Detalhe::b_modificaClick() {
    if (!b_modifica->Enabled()) return;
    Verifica_Permissao_Distribuicao(1);
    if (!MainTable || Q_Custo_Titulo_Pagar.IsEmpty()) return;
    data::Query& t = *MainTable;
    const data::Field* valor = Campo(t, "VALOR");
    const QVariant antes = valor->OldValue();
    // Narrower than TituloPrecisaGravar: a title merely in edit state with its value unchanged
    // isn't saved here. Only a new title or a changed value has to reach the database before the
    // line is edited.
    if (t.State() == data::dsInsert || (antes.isValid() && !antes.isNull() && antes.toDouble() != valor->AsFloat())) {
        const bool sessaoLivre = !DoAssistente() && !Data_Base().Connection().inTransaction();
        Gravar(t);
        if (sessaoLivre) Data_Base().CommitAtOnce();
        Q_Custo_Titulo_Pagar.Edit();
    }
    if (DoAssistente()) {
        // The line may already be in edit state from the save branch above, so Edit is called only
        // when needed.
        if (!EmEdicao(Q_Custo_Titulo_Pagar)) Q_Custo_Titulo_Pagar.Edit();
        F_Titulo_Pagar_Detalhe_Custo->MainTable = &Q_Custo_Titulo_Pagar;
        F_Titulo_Pagar_Detalhe_Custo->ShowModal();
        if (EmEdicao(Q_Custo_Titulo_Pagar)) Q_Custo_Titulo_Pagar.Cancel();
    } else {
        F_Titulo_Pagar_Detalhe_Custo->AlteraRegistro(&Q_Custo_Titulo_Pagar);
        if (EmEdicao(Q_Custo_Titulo_Pagar)) Q_Custo_Titulo_Pagar.Cancel();
    }
}

void TF_Titulo_Pagar_Detalhe::b_excluiClick() {
    Verifica_Permissao_Distribuicao(2);
    if (!MainTable || Q_Custo_Titulo_Pagar.IsEmpty()) return;
    if (DoAssistente()) {
        // Deleted at once, before the distribution warnings below can show.
        Q_Custo_Titulo_Pagar.Delete();
        // Delete only marks the row in the cache; ApplyUpdates sends it and the commit makes it
        // final. If BeforeDelete refuses the line, its Abort leaves this method before either step
        // runs.
        Q_Custo_Titulo_Pagar.ApplyUpdates();
        Data_Base().CommitAtOnce({&Q_Custo_Titulo_Pagar});
    } else {
        F_Titulo_Pagar_Detalhe_Custo->ExcluiRegistro(&Q_Custo_Titulo_Pagar);
    }
    // The remainder is read again after the deletion. With no line left the whole title value is
    // reported as missing; with lines left only a positive remainder is. A title of 1000 whose
    // lines still add up to 1000 gives no warning.
    AbreTotalCusto();
    if (Q_Total_Custo.IsEmpty())
        ui::MessageDlg(QStringLiteral("Atenção! Faltam ") + Valor(Campo(*MainTable, "VALOR")->AsFloat()) +
                           QStringLiteral(" a serem distribuídos na apuração dos custos!!!"),
                       ui::mtWarning, ui::MsgDlgButtons{ui::mbOK});
    else if (Q_Total_Custo.FieldByName(QStringLiteral("A_DISTRIBUIR"))->AsFloat() > 0)
        ui::MessageDlg(QStringLiteral("Atenção! Faltam ") +
                           Valor(Q_Total_Custo.FieldByName(QStringLiteral("A_DISTRIBUIR"))->AsFloat()) +
                           QStringLiteral(" a serem distribuídos na apuração dos custos!!!"),
                       ui::mtWarning, ui::MsgDlgButtons{ui::mbOK});
}

// ---- Save and delete rules of a line ----

bool TF_Titulo_Pagar_Detalhe::CustoDaNota() {
    if (!MainTable) return false;
    data::Query& t = *MainTable;
    if (Nulo(Campo(t, "SEQUENCIAL_NOTA_ENTRADA")) || Campo(t, "ORIGEM")->AsString() != QLatin1String("M")) return false;
    data::Query q(&Data_Base(), "Q_NotaCusto");
    q.SQL().SetText(QStringLiteral(
        "SELECT ORIGEM, DATA_ENTRADA FROM VELDA_MAT.NOTA_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = :NOTA"));
    q.ParamByName(QStringLiteral("NOTA"))->SetValue(Campo(t, "SEQUENCIAL_NOTA_ENTRADA")->Value());
    q.Open();
    if (q.IsEmpty() || q.Fields(0)->AsString() != QLatin1String("M") || q.Fields(1)->IsNull()) return false;
    const QVariant inicio = LeConfiguracao(QStringLiteral("Data_Sistema_Custo_NE"));
    if (!inicio.isValid() || inicio.isNull()) return false;
    return inicio.toDateTime().date() <= q.Fields(1)->AsDateTime().date();
}

// Runs the rules in a fixed order, and the first refusal aborts the post, leaving the line in edit
// state. Two steps also change the line: the sixth may clear the cost object, and the last fills
// ID_HISTORICO from the typed code. An unknown history code leaves that key null, just as an empty
// one does.
void TF_Titulo_Pagar_Detalhe::Q_Custo_Titulo_PagarBeforePost(data::Dataset& d) {
    if (!MainTable) return;
    data::Query& t = *MainTable;
    TF_Titulo_Pagar_Detalhe_Custo* form = F_Titulo_Pagar_Detalhe_Custo;
    const bool unificado = plano_contas_unificado == 1;
    // Uses the account as the form last read it; it's read afresh only in the sixth step. With the
    // unified chart, the refusals of the first three steps apply only to accounts with more than
    // one linked cost object. Accounts with one or none pass them and are judged in the sixth
    // step.
    const bool variosObjetos = form && form->ObjetosDaConta() > 1;
    const QVariant empenho = Campo(d, "CODIGO_EMPENHO")->Value();
    const QVariant empresa = Campo(t, "CODIGO_EMPRESA")->Value();
    const bool temObjeto = !Nulo(Campo(d, "CODIGO_OBJETO_CUSTO"));
    // A line without cost object is tested as object 0, so the comparisons below have a value to
    // bind and match only links stored with code 0.
    const QVariant objeto = temObjeto ? Campo(d, "CODIGO_OBJETO_CUSTO")->Value() : QVariant(0);
    const std::vector<std::pair<QString, QVariant>> valores{
        {QStringLiteral("EMPENHO"), empenho}, {QStringLiteral("EMPRESA"), empresa}, {QStringLiteral("OBJETO"), objeto}};
    // Binds just the values whose :NAME occurs in the statement, so one list serves statements
    // with different parameters. This works by plain text search and needs names that aren't the
    // beginning of one another, as EMPENHO, EMPRESA and OBJETO are not.
    auto conta = [&](const QString& sql) {
        std::vector<std::pair<QString, QVariant>> usados;
        for (const auto& v : valores)
            if (sql.contains(QLatin1Char(':') + v.first)) usados.push_back(v);
        return Consulta(sql, usados).toInt();
    };
    // Both fragments are pasted into larger statements below. They're constants of this unit and
    // hold no typed text; the user's values are always bound as parameters.
    const QString doUsuario = QLatin1String(ObjetosDoUsuario);
    const QString daConta = QLatin1String(ObjetosDaConta);
    // The active cost objects granted to the user that the account of the commitment takes.
    const QString objetosUnificado = QStringLiteral(
        "SELECT COUNT(*) FROM VELDA_GER.OBJETO_CUSTO O WHERE O.ATIVO = 1 AND O.CODIGO_OBJETO_CUSTO IN (") + doUsuario +
        QStringLiteral(") AND O.CODIGO_OBJETO_CUSTO IN (") + daConta + QStringLiteral(")");
    // The commitment's links for the company to cost objects granted to the user.
    const QString ligacoes = QStringLiteral(
        "SELECT COUNT(*) FROM VELDA_GER.EMPENHO_CONTA EC WHERE EC.CODIGO_EMPENHO = :EMPENHO AND EC.CODIGO_EMPRESA = :EMPRESA\n"
        "   AND EC.CODIGO_OBJETO_CUSTO IN (") + doUsuario + QStringLiteral(")");

    // 1. The commitment and the cost object granted to the user.
    if (LeConfiguracao(QStringLiteral("calculo_faturamento")).toString() != QLatin1String("METODO_C")) {
        if (unificado) {
            // First asks whether any permitted object exists for the account at all, then, below,
            // whether the chosen one is among them. The order gives the user the message about the
            // account before the one about the object.
            if (conta(objetosUnificado) == 0 && variosObjetos)
                Recusa(QStringLiteral("Conta Contábil Inexistente ou não permitida para o usuário!"), ui::mtWarning);
            if (temObjeto && conta(objetosUnificado + QStringLiteral(" AND O.CODIGO_OBJETO_CUSTO = :OBJETO")) == 0 &&
                variosObjetos)
                Recusa(QStringLiteral("Objeto Custo não permitido para o usuário ou Objeto de Custo não configurado para "
                                      "a conta, verifique no Plano de Contas Unificado, aba Objeto Custo!"),
                       ui::mtWarning);
        } else {
            if (conta(ligacoes) == 0)
                Recusa(QStringLiteral("Empenho Inexistente ou não permitido para o usuário!"), ui::mtWarning);
            // The same count narrowed to the chosen object. A line without cost object skips this
            // test but still has to pass the pairing test of the second step.
            if (temObjeto && conta(ligacoes + QStringLiteral(" AND EC.CODIGO_OBJETO_CUSTO = :OBJETO")) == 0)
                Recusa(QStringLiteral("Objeto Custo Inexistente ou não permitido para o usuário!"), ui::mtWarning);
        }
    }
    // 2. The commitment and the cost object belong together.
    if (unificado) {
        // The account's objects are wrapped as a subquery so that the line's object can be
        // compared from outside. The user's own rights play no part here, only whether account and
        // object are linked.
        if (conta(QStringLiteral("SELECT COUNT(*) FROM (") + daConta + QStringLiteral(") L WHERE L.CODIGO_OBJETO_CUSTO = :OBJETO")) ==
                0 &&
            variosObjetos)
            Recusa(QStringLiteral("Conta Contábil não cadastrada ou não permitida para o objeto de custo!"), ui::mtWarning);
    } else if (conta(QStringLiteral("SELECT COUNT(*) FROM VELDA_GER.EMPENHO_CONTA EC WHERE EC.CODIGO_EMPENHO = :EMPENHO\n"
                                    "   AND EC.CODIGO_EMPRESA = :EMPRESA AND EC.CODIGO_OBJETO_CUSTO = :OBJETO\n"
                                    "   AND EC.ATIVO = 1 AND EC.TIPO_EMPENHO_FINANCEIRO = 1")) == 0) {
        Recusa(QStringLiteral("Empenho não cadastrado ou não permitido para o objeto de custo!"), ui::mtWarning);
    }
    // 3. The cost object once more, whatever the billing method.
    if (temObjeto) {
        // With the METODO_C billing setting the first step is skipped, so this is where the user's
        // right to the cost object is tested in that case.
        const bool falta = unificado ? conta(objetosUnificado + QStringLiteral(" AND O.CODIGO_OBJETO_CUSTO = :OBJETO")) == 0 &&
                                           variosObjetos
                                     : conta(ligacoes + QStringLiteral(" AND EC.CODIGO_OBJETO_CUSTO = :OBJETO")) == 0;
        if (falta) Recusa(QStringLiteral("Objeto Custo não cadastrado ou não permitido para o usuário!"), ui::mtWarning);
    }
    // 4. Expenses or non-operational.
    const QString tipo = Consulta(QStringLiteral("SELECT G.TIPO FROM VELDA_GER.EMPENHO E\n"
                                                 "  JOIN VELDA_GER.GRUPO_EMPENHO G ON G.SEQUENCIAL_GRUPO_EMPENHO = E.SEQUENCIAL_GRUPO_EMPENHO\n"
                                                 " WHERE E.CODIGO_EMPENHO = :EMPENHO"),
                                  {{QStringLiteral("EMPENHO"), empenho}})
                             .toString();
    // An unknown commitment, or one without a group, yields an empty type and is refused here as
    // well.
    if (tipo != QLatin1String("D") && tipo != QLatin1String("I"))
        Recusa(QStringLiteral("O empenho deve pertencer a um grupo de empenho do tipo 'Despesas' ou 'Não Operacionais' !"),
               ui::mtError);
    // 5. The minimum term between issue and due date.
    {
        data::Query p(&Data_Base(), "Q_PrazoEmpresa");
        p.SQL().SetText(QStringLiteral(
            "SELECT NVL(P.DIAS_MINIMO_VENCIMENTO, 0) FROM VELDA_FIN.PARAMETROS P WHERE P.CODIGO_EMPRESA = :LOCAL"));
        p.ParamByName(QStringLiteral("LOCAL"))->SetValue(Campo(t, "CODIGO_EMPRESA_LOCAL")->Value());
        p.Open();
        int minimo = 0;
        qint64 prazo = 0;
        if (!p.IsEmpty()) {
            minimo = p.Fields(0)->AsInteger();
            const data::Field* emissao = Campo(t, "DATA_EMISSAO");
            const data::Field* vencimento = Campo(t, "DATA_VENCIMENTO");
            // When either date is missing the term stays 0, which is shorter than any positive
            // minimum.
            if (!emissao->IsNull() && !vencimento->IsNull())
                prazo = emissao->AsDateTime().date().daysTo(vencimento->AsDateTime().date());
        }
        const QVariant doEmpenho = Consulta(
            QStringLiteral("SELECT MIN(PE.DIAS_MINIMO_VENCIMENTO) FROM VELDA_FIN.PARAMETROS_EMPENHO PE\n"
                           "  JOIN VELDA_FIN.PARAMETROS P ON P.ID_PARAMETRO = PE.ID_PARAMETRO\n"
                           " WHERE P.CODIGO_EMPRESA = :EMPRESA AND PE.CODIGO_EMPENHO = :EMPENHO"),
            {{QStringLiteral("EMPRESA"), empresa}, {QStringLiteral("EMPENHO"), empenho}});
        // -1 stands for "no minimum set for this commitment", because 0 is a real setting. MIN
        // over no rows still returns one row holding a null, so the null test is what detects the
        // missing setting.
        const int minimoEmpenho = doEmpenho.isValid() && !doEmpenho.isNull() ? doEmpenho.toInt() : -1;
        // A title that already has a DATA_BAIXA is exempt from the company's minimum, but not from
        // the commitment's.
        int exigido = Campo(t, "DATA_BAIXA")->IsNull() ? minimo : 0;
        // The commitment's minimum replaces the company's, whether larger or smaller. With 5 days
        // for the company and 0 for the commitment nothing is required; with 5 and 10 the term
        // must reach 10.
        if (minimoEmpenho >= 0) exigido = minimoEmpenho;
        // The release is looked up only when the term is too short, and a result of 1 lets the
        // line through. An exact match passes: issued on the 1st and due on the 11th makes 10
        // days, which meets a minimum of 10.
        if (exigido > 0 && prazo < exigido &&
            VerificaLiberacaoVencimento(Campo(t, "NUMERO_TITULO")->AsString(), UsuarioAtual().trimmed().toUpper(),
                                        Campo(t, "DATA_VENCIMENTO")->AsDateTime(), Campo(t, "CODIGO_FORNECEDOR")->AsFloat(),
                                        Campo(t, "CODIGO_EMPRESA")->AsFloat()) != 1)
            Recusa(QStringLiteral("O prazo de vencimento deve ser maior que %1 dias!").arg(exigido), ui::mtInformation);
    }
    // 6. The account of the commitment (unified chart).
    if (unificado && form) {
        // Has to run before ObjetosDaConta is asked again, since that count works on the account
        // last read and the commitment of this line may be a different one.
        form->verifica_conta_contabil(empenho);
        const bool temObjetoAgora = !Nulo(Campo(d, "CODIGO_OBJETO_CUSTO"));
        // Stricter than the earlier steps: a single linked object is enough to make the cost
        // object compulsory, and it must be active and one of the linked ones.
        if (form->ObjetosDaConta() >= 1 &&
            (!temObjetoAgora ||
             Consulta(QStringLiteral("SELECT COUNT(*) FROM VELDA_GER.OBJETO_CUSTO O WHERE O.ATIVO = 1\n"
                                     "   AND O.CODIGO_OBJETO_CUSTO = :OBJETO AND O.CODIGO_OBJETO_CUSTO IN (") +
                          daConta + QStringLiteral(")"),
                      {{QStringLiteral("OBJETO"), Campo(d, "CODIGO_OBJETO_CUSTO")->Value()}, {QStringLiteral("EMPENHO"), empenho}})
                     .toInt() == 0))
            Recusa(QStringLiteral("Objeto de Custo não permitido para esta Conta Contábil! Verificar Tabela de Rateio! "),
                   ui::mtError);
        // An account marked as having no cost centre keeps none, so whatever object the line
        // carries is removed before it's stored. This happens ahead of the invoice rule below,
        // which therefore sees the cleared field as a change when the line had an object before.
        if (form->Q_ContaContabil.Active() && !form->Q_ContaContabil.IsEmpty() &&
            form->Q_ContaContabil.FieldByName(QStringLiteral("POSSUI_CENTRO_CUSTO"))->AsInteger() == 0)
            Campo(d, "CODIGO_OBJETO_CUSTO")->Clear();
        // The account must have no child accounts, belong to the title's company or to one that
        // has it as a branch, and match an active commitment of financial type 1 in a group of
        // type D or I. If any of these fails the count is 0 and the line is refused.
        if (!Nulo(Campo(d, "CODIGO_EMPENHO")) &&
            Consulta(QStringLiteral(
                         "SELECT COUNT(*) FROM VELDA_FIS.CONTA_CONTABIL CC\n"
                         "  JOIN VELDA_GER.EMPENHO E ON E.CODIGO_EMPENHO = CC.CONTA\n"
                         "  JOIN VELDA_GER.GRUPO_EMPENHO G ON G.SEQUENCIAL_GRUPO_EMPENHO = E.SEQUENCIAL_GRUPO_EMPENHO\n"
                         " WHERE CC.CONTA = :EMPENHO AND VELDA_FIS.PKG_CONTA_CONTABIL.POSSUI_FILHOS(CC.CODIGO_CONTA_CONTABIL) = 0\n"
                         "   AND (CC.CODIGO_EMPRESA = :EMPRESA OR CC.CODIGO_EMPRESA IN (SELECT FI.CODIGO_EMPRESA FROM "
                         "VELDA_FIS.FILIAL FI WHERE FI.CODIGO_EMPRESA_FILIAL = :EMPRESA))\n"
                         "   AND E.ATIVO = 1 AND E.TIPO_EMPENHO_FINANCEIRO = 1 AND G.TIPO IN ('D', 'I')"),
                     {{QStringLiteral("EMPENHO"), empenho}, {QStringLiteral("EMPRESA"), empresa}})
                    .toInt() == 0)
            Recusa(QStringLiteral("Conta Contábil inválida ou não visível no Módulo Financeiro! É necessário configurá-la "
                                  "no cadastro de Plano de Contas! "),
                   ui::mtError);
    }
    // 7. The lines of an incoming invoice in the database cost system keep their destination.
    if (CustoDaNota()) {
        // Compares the value first read with the current one. Two nulls are no change, a null
        // against a value is one, and two values are compared as numbers, so 12 and 12.0 count as
        // equal.
        auto mudou = [&d](const char* c) {
            const data::Field* f = Campo(d, c);
            const QVariant antes = f->OldValue();
            const QVariant agora = f->Value();
            const bool nuloAntes = !antes.isValid() || antes.isNull();
            const bool nuloAgora = !agora.isValid() || agora.isNull();
            if (nuloAntes || nuloAgora) return nuloAntes != nuloAgora;
            return antes.toDouble() != agora.toDouble();
        };
        // New lines are refused outright, and existing ones only when the commitment or the cost
        // object changes. The amount, the note and the history can still be edited.
        if (d.State() == data::dsInsert || mudou("CODIGO_EMPENHO") || mudou("CODIGO_OBJETO_CUSTO"))
            Recusa(QStringLiteral("Operação não permitida ! Para ajustar a Distribuição Financeira de Títulos originados "
                                  "de Notas de Entrada, é necessário ajustar a Distribuição Financeira da Nota!"),
                   ui::mtError);
    }
    // 8. The history's key from its code.
    Campo(d, "ID_HISTORICO")
        ->SetValue(Nulo(Campo(d, "CODIGO_HISTORICO"))
                       ? QVariant()
                       : Consulta(QStringLiteral("SELECT ID_HISTORICO FROM VELDA_FIS.HISTORICO WHERE CODIGO_HISTORICO = :C"),
                                  {{QStringLiteral("C"), Campo(d, "CODIGO_HISTORICO")->Value()}}));
}

// The abort inside Recusa is what keeps the line: it leaves the event before the dataset removes
// the row.
void TF_Titulo_Pagar_Detalhe::Q_Custo_Titulo_PagarBeforeDelete(data::Dataset&) {
    if (CustoDaNota())
        Recusa(QStringLiteral("Operação não permitida ! Para ajustar a Distribuição Financeira de Títulos originados de "
                              "Notas de Entrada, é necessário ajustar a Distribuição Financeira da Nota!"),
               ui::mtError);
}

// ---- The apportionment check ----

bool TF_Titulo_Pagar_Detalhe::Verifica_Rateio() {
    if (AtivaOuDesativa != 1 || !MainTable || !MainTable->Active() || MainTable->IsEmpty()) return true;
    data::Query& t = *MainTable;
    const double valor = Campo(t, "VALOR")->AsFloat();
    if (valor == 0) return true;
    const QVariant obrigatorio =
        Consulta(QStringLiteral("SELECT OBRIGATORIO_RATEIO_CUSTO_PAGAR FROM VELDA_FIN.ESPECIE_TITULO WHERE CODIGO_ESPECIE = :E"),
                 {{QStringLiteral("E"), Campo(t, "CODIGO_ESPECIE")->Value()}});
    if (obrigatorio.toInt() != 1) return true;
    const double soma =
        Consulta(QStringLiteral("SELECT NVL(SUM(VALOR), 0) FROM VELDA_FIN.CUSTO_TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR = :T"),
                 {{QStringLiteral("T"), Campo(t, "SEQUENCIAL_TITULO_PAGAR")->Value()}})
            .toDouble();
    const QString formato = QStringLiteral("##,###,###,##0.00");
    const QString textoSoma = rtl::FormatFloat(formato, soma);
    const QString textoValor = rtl::FormatFloat(formato, valor);
    // The sums are compared as formatted texts, so binary remainders below a cent don't matter:
    // 0.1 + 0.2 and 0.3 both read as 0.30. A difference that shows in the second decimal is
    // refused.
    if (textoSoma == textoValor) return true;
    // Cleared so that MostraParcelas, which reads this number as the title to show next, doesn't
    // move on to another title after the refusal.
    if (F_GerarParcelasContasPagar) F_GerarParcelasContasPagar->v_new_sequencial = 0;
    // The title is put back in edit state before the abort, so the user can correct it straight
    // away.
    if (!EmEdicao(t)) t.Edit();
    Recusa(QStringLiteral("O total do rateio custo ( ") + textoSoma + QStringLiteral(" ) não confere com o \r") +
               QStringLiteral("valor do título ( ") + textoValor + QStringLiteral(" ) !"),
           ui::mtError);
}

// ---- The lines of an incoming invoice's title ----

void TF_Titulo_Pagar_Detalhe::GeraCustoTituloPagar() {
    // Takes the focus away from DBEdit7 before any title field is read, provided the other control
    // can receive it.
    if (ui::Control* foco = ActiveControl(); foco && foco == DBEdit7 && dbMultaPerc->CanFocus()) dbMultaPerc->SetFocus();
    if (!MainTable || !MainTable->Active() || MainTable->IsEmpty()) return;
    data::Query& t = *MainTable;
    const data::Field* nota = Campo(t, "SEQUENCIAL_NOTA_ENTRADA");
    if (nota->IsNull() || nota->AsFloat() == 0) return;
    const QVariant chave = Campo(t, "SEQUENCIAL_TITULO_PAGAR")->Value();
    const bool semLinhas =
        Consulta(QStringLiteral("SELECT COUNT(*) FROM VELDA_FIN.CUSTO_TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR = :T"),
                 {{QStringLiteral("T"), chave}})
            .toInt() == 0;
    const data::Field* valor = Campo(t, "VALOR");
    const QVariant anterior = valor->OldValue();
    const bool mudouValor = anterior.isValid() && !anterior.isNull() && anterior.toDouble() != valor->AsFloat();
    // Lines that exist for an unchanged value are left alone, so adjustments made to them aren't
    // overwritten by a regeneration.
    if (!semLinhas && !mudouValor) return;
    const QVariant inicio = LeConfiguracao(QStringLiteral("Data_Sistema_Custo_NE"));
    if (!inicio.isValid() || inicio.isNull()) return;
    // Here the start date is compared with the title's issue date, whereas CustoDaNota compares it
    // with the invoice's entry date. The two can differ for the same title. An issue date equal to
    // the start date qualifies.
    if (Campo(t, "DATA_EMISSAO")->IsNull() || inicio.toDateTime().date() > Campo(t, "DATA_EMISSAO")->AsDateTime().date())
        return;
    // A row posted but not written yet (the list's after-post, inside the save) still has the old value
    // stored: the procedure spreads the stored value, so the new one is written first.
    const bool postadoSemGravar = t.State() == data::dsBrowse && t.UpdatesPending() && mudouValor;
    if (t.State() == data::dsEdit || postadoSemGravar) {
        data::Query u(&Data_Base(), "Q_ValorTitulo");
        u.SQL().SetText(QStringLiteral("UPDATE VELDA_FIN.TITULO_PAGAR SET VALOR = :VALOR WHERE SEQUENCIAL_TITULO_PAGAR = :T"));
        u.ParamByName(QStringLiteral("VALOR"))->SetAsFloat(valor->AsFloat());
        u.ParamByName(QStringLiteral("T"))->SetValue(chave);
        u.ExecSQL();
        // Only a title still in edit state is saved as well. One already posted is left to the
        // save that's running.
        if (t.State() == data::dsEdit) Gravar(t);
    }
    // A save whose transaction is open commits or undoes the lines with the title; otherwise (the
    // return wizard's title too, around which no transaction is open) the block commits them.
    const bool assistente = Data_Base().InTransaction();
    data::Query q(&Data_Base(), "Q_GeraCusto");
    q.SQL().SetText(QStringLiteral("BEGIN\n"
                                   "  VELDA_MAT.PKG_NOTA_ENTRADA_CUSTO.GERA_CUSTO_TITULO_PAGAR(:SEQUENCIAL_NOTA_ENTRADA, "
                                   ":SEQUENCIAL_TITULO_PAGAR, :DATA_VENCIMENTO);\n") +
                    (assistente ? QString() : QStringLiteral("  COMMIT;\n")) + QStringLiteral("END;"));
    q.ParamByName(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"))->SetValue(nota->Value());
    q.ParamByName(QStringLiteral("SEQUENCIAL_TITULO_PAGAR"))->SetValue(chave);
    // The type is set explicitly because a title without due date passes a null, which by itself
    // doesn't say that a date is meant.
    q.ParamByName(QStringLiteral("DATA_VENCIMENTO"))->SetDataType(data::ftDateTime);
    q.ParamByName(QStringLiteral("DATA_VENCIMENTO"))->SetValue(Campo(t, "DATA_VENCIMENTO")->Value());
    q.ExecSQL();
    // The procedure wrote its lines directly in the database, so the grid and totals must be read
    // again to show them.
    AbreCustos();
}

// ---- Apportionment tables ----

void TF_Titulo_Pagar_Detalhe::SpeedButton4Click() {
    QVariant r;
    F_PesquisaGlobal5->Open(QStringLiteral("SELECT T.ID_TABELA_RATEIO \"Tabela\", T.DESCRICAO \"Descrição\"\n"
                                           "  FROM VELDA_GER.TABELA_RATEIO T"),
                            1, r, QStringLiteral("Descrição"), pgWordSearch, 1, 2);
    // Closing the search without a choice leaves the table number and its description as they
    // were.
    if (!r.isValid() || r.isNull()) return;
    Edit2->SetText(r.toString());
    // Called directly because setting the text doesn't make the box lose the focus, and the
    // description is looked up only on exit.
    Edit2Exit();
}

void TF_Titulo_Pagar_Detalhe::Edit2Exit() {
    const QString texto = Edit2->Text().trimmed();
    bool numero = false;
    const qlonglong id = texto.toLongLong(&numero);
    // Text that isn't a whole number clears the description: "12" is looked up, while "12a" and an
    // empty box show nothing. The check on the number keeps an invalid text from being searched as
    // table 0.
    Label44->SetCaption(numero ? BuscaValorCampo(QStringLiteral("VELDA_GER.TABELA_RATEIO"), QStringLiteral("DESCRICAO"),
                                                 QStringLiteral("ID_TABELA_RATEIO"), id)
                                     .toString()
                               : QString());
}

void TF_Titulo_Pagar_Detalhe::SpeedButton5Click() {
    if (!MainTable || !MainTable->Active()) return;
    data::Query& t = *MainTable;
    const data::Field* valor = Campo(t, "VALOR");
    const QVariant antes = valor->OldValue();
    const bool mudouValor = antes.isValid() && !antes.isNull() && antes.toDouble() != valor->AsFloat();
    // The procedure receives only the keys of the table and the title, so a new title or a changed
    // value must be stored before it runs. A title in edit state without DATA_BAIXA is saved as
    // well, even if its value is unchanged.
    if (t.State() == data::dsInsert || mudouValor || (t.State() == data::dsEdit && Campo(t, "DATA_BAIXA")->IsNull())) {
        if (DoAssistente())
            Gravar(t);
        else
            Grava();
        // The save ends the edit state, so the title is reopened for editing whether or not a
        // table is applied afterwards.
        if (!EmEdicao(t)) t.Edit();
    }
    const QString texto = Edit2->Text().trimmed();
    if (texto.isEmpty()) return;
    bool numero = false;
    const qlonglong tabela = texto.toLongLong(&numero);
    // The text is read and checked again here rather than taken from the exit handler, which only
    // fills the description.
    if (!numero) return;
    // The question shows the description found by Edit2Exit. Any answer other than yes leaves the
    // lines untouched, though the title saved above stays saved.
    if (ui::MessageDlg(QStringLiteral("Deseja incluir a Distribuição Financeira com base na Tabela ") + Label44->Caption() +
                           QStringLiteral("?"),
                       ui::mtConfirmation, ui::MsgDlgButtons{ui::mbYes, ui::mbNo}) != ui::mrYes)
        return;
    // The block commits, for the return wizard too (it opens no transaction around the title).
    data::Query q(&Data_Base(), "Q_TabelaRateio");
    q.SQL().SetText(
        QStringLiteral("BEGIN\n"
                       "  VELDA_GER.PKG_TABELA_RATEIO_ITEM.INCLUIR_CUSTO_TITULO_PAGAR("
                       ":p_id_tabela_rateio, :p_sequencial_titulo_pagar);\n"
                       "  COMMIT;\n"
                       "END;"));
    // The number travels as a double, which holds whole numbers exactly up to 2^53, far more than
    // nine quadrillion rounded down.
    q.ParamByName(QStringLiteral("p_id_tabela_rateio"))->SetAsFloat(double(tabela));
    q.ParamByName(QStringLiteral("p_sequencial_titulo_pagar"))->SetValue(Campo(t, "SEQUENCIAL_TITULO_PAGAR")->Value());
    q.ExecSQL();
    // The new lines exist only in the database until this reopens the dataset, which also
    // refreshes the totals in both forms.
    AbreCustos();
}
