// TF_Nota_Entrada_Detalhe_Novo: the other header fields: currency, requester, the return occurrence
// reports a return note takes in (linked at once, outside the header's save) with the financial rule of
// the return, and the dates such a note locks.

#include "core/U_DataModule_Library.h"
#include "core/U_Utilitarios.h"
#include "core/U_PesquisaGlobal5.h"
#include "core/U_VELDA.h"
#include "core/U_PesquisaGlobal.h"
#include "incoming/register/U_Nota_Entrada_Detalhe_Novo.h"
#include "incoming/register/U_Nota_Entrada_Novo.h"
#include "platform/data/Field.h"
#include "platform/hostdb/Decimal.h"
#include "platform/rtl/Exceptions.h"
#include "platform/ui/CxEditors.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/GridCx.h"
#include "platform/ui/StdCtrls.h"

namespace {

// Sits in an unnamed namespace, so it belongs to this file alone. It follows the form pointer
// untested; handlers check F_Nota_Entrada_Novo before using it.
data::Query& Nota() {
    return F_Nota_Entrada_Novo->Q_Nota_Entrada;
}

data::Field* Campo(const char* nome) {
    return Nota().FieldByName(QLatin1String(nome));
}

// Fields may be written in these two states. Methods that change the header from browsing call
// Edit() first when this is false.
bool NotaEmEdicao() {
    return Nota().State() == data::dsEdit || Nota().State() == data::dsInsert;
}

using Parametros = std::vector<std::pair<const char*, QVariant>>;

// Returns the first column of the first row. No row gives an invalid QVariant and a NULL column a
// null one, so callers who care test both; those who count use toInt(), which turns either into 0.
QVariant Valor(const QString& sql, const Parametros& parametros) {
    data::Query q(&Data_Base());
    q.SQL().SetText(sql);
    for (const auto& [nome, valor] : parametros) q.ParamByName(QLatin1String(nome))->SetValue(valor);
    q.Open();
    return q.IsEmpty() ? QVariant() : q.Fields(0)->Value();
}

// Runs the statement without committing. VinculaBoletim, which wants its change to last at once,
// commits by itself.
void Executa(const QString& sql, const Parametros& parametros) {
    data::Query q(&Data_Base());
    q.SQL().SetText(sql);
    for (const auto& [nome, valor] : parametros) q.ParamByName(QLatin1String(nome))->SetValue(valor);
    q.ExecSQL();
}

// The note's reports: those of its orders' outgoing notes and those naming their outgoing note themselves.
const char* const kBoletins =
    "SELECT B.ID_BOLETIM_OCORRENCIA_DEV, B.DATA, B.SEQUENCIAL_PEDIDO,\n"
    "       CASE WHEN B.GERA_RECEPCAO_FISICA = 1 THEN 'Sim' ELSE 'Não' END DESC_RECEPCAO_FISICA,\n"
    "       NS.NOTA_SAIDA NF,\n"
    "       CASE B.TIPO_DEVOLUCAO WHEN 'I' THEN 'Integral' WHEN 'P' THEN 'Parcial' END TIPO_DEVOLUCAO\n"
    "  FROM VELDA_VEN.BOLETIM_OCORRENCIA_DEV B, VELDA_MAT.NOTA_SAIDA NS\n"
    " WHERE NS.SEQUENCIAL_PEDIDO = B.SEQUENCIAL_PEDIDO\n"
    "   AND NVL(B.OPERACAO, ' ') <> 'R'\n"
    "   AND B.SEQUENCIAL_NOTA_ENTRADA = :sequencial_nota_entrada\n"
    "UNION\n"
    "SELECT B.ID_BOLETIM_OCORRENCIA_DEV, B.DATA, B.SEQUENCIAL_PEDIDO,\n"
    "       CASE WHEN B.GERA_RECEPCAO_FISICA = 1 THEN 'Sim' ELSE 'Não' END DESC_RECEPCAO_FISICA,\n"
    "       NS.NOTA_SAIDA NF,\n"
    "       CASE B.TIPO_DEVOLUCAO WHEN 'I' THEN 'Integral' WHEN 'P' THEN 'Parcial' END TIPO_DEVOLUCAO\n"
    "  FROM VELDA_VEN.BOLETIM_OCORRENCIA_DEV B, VELDA_MAT.NOTA_SAIDA NS\n"
    " WHERE NS.SEQUENCIAL_NOTA_SAIDA = B.SEQUENCIAL_NOTA_SAIDA\n"
    "   AND B.OPCAO_DEVOLUCAO IN ('C', 'N')\n"
    "   AND NVL(B.OPERACAO, ' ') <> 'R'\n"
    "   AND B.SEQUENCIAL_NOTA_ENTRADA = :sequencial_nota_entrada";

// Reports still open for the note's client. A report another note already holds is left out even where
// NOTA_ENTRADA stays 0 (notes the company issues), so that it cannot be taken from that note.
const char* const kBoletinsDisponiveis =
    "SELECT B.ID_BOLETIM_OCORRENCIA_DEV \"Número\", B.DATA \"Data\", B.SEQUENCIAL_PEDIDO \"Pedido\",\n"
    "       CASE WHEN B.GERA_RECEPCAO_FISICA = 1 THEN 'Sim' ELSE 'Não' END \"Efetuar Devolução Física\",\n"
    "       C.CODIGO_CLIENTE \"Código\", C.RAZAO_SOCIAL \"Cliente\"\n"
    "  FROM VELDA_VEN.BOLETIM_OCORRENCIA_DEV B\n"
    "  JOIN VELDA_FIN.CLIENTE C ON C.CODIGO_CLIENTE = B.CODIGO_CLIENTE\n"
    " WHERE NVL(B.NOTA_ENTRADA, 0) = 0\n"
    "   AND NVL(B.OPERACAO, ' ') <> 'R'\n"
    "   AND B.CODIGO_EMPRESA = :codigo_empresa\n"
    "   AND (B.SEQUENCIAL_NOTA_ENTRADA IS NULL OR B.SEQUENCIAL_NOTA_ENTRADA = :sequencial_nota_entrada)\n"
    "   AND (C.CODIGO_CLIENTE = :codigo_cliente OR C.CGC_MATRIZ = :cgc_cliente)";

// Items of the note's reports whose product was ordered with MODO_EMBARQUE 'L'. The match is by
// order and product, so a product standing on two such lines of the order brings its report item
// twice.
const char* const kItensPedidoBoletim =
    "SELECT BI.ID_BOLETIM_OCORRENCIA_DEV_ITEM, BI.ID_BOLETIM_OCORRENCIA_DEV, BI.SEQUENCIAL_PRODUTO, IP.MODO_EMBARQUE\n"
    "  FROM VELDA_VEN.BOLETIM_OCORRENCIA_DEV B\n"
    "  JOIN VELDA_VEN.PEDIDO PE ON PE.SEQUENCIAL_PEDIDO = B.SEQUENCIAL_PEDIDO\n"
    "  JOIN VELDA_VEN.BOLETIM_OCORRENCIA_DEV_ITEM BI ON BI.ID_BOLETIM_OCORRENCIA_DEV = B.ID_BOLETIM_OCORRENCIA_DEV\n"
    "  JOIN VELDA_VEN.ITEM_PEDIDO IP ON IP.SEQUENCIAL_PEDIDO = PE.SEQUENCIAL_PEDIDO\n"
    "                               AND IP.SEQUENCIAL_PRODUTO = BI.SEQUENCIAL_PRODUTO\n"
    " WHERE B.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA AND IP.MODO_EMBARQUE = 'L'";

}  // namespace

// Sets up the queries, the grid of linked reports and the events of the fields handled here. No
// query is opened; ReabreBoletins does that for Q_BO once a note is active. The edits and buttons
// named below must already exist, since their events are assigned directly.
void TF_Nota_Entrada_Detalhe_Novo::CriaBoletins() {
    Q_BO.SetDatabase(&Data_Base());
    Q_BO.SQL().SetText(QString::fromUtf8(kBoletins));
    Q_ItemPedidoBO.SetDatabase(&Data_Base());
    Q_ItemPedidoBO.SQL().SetText(QString::fromUtf8(kItensPedidoBoletim));
    DS_BO.SetDataSet(&Q_BO);
    grd_BoletimOcorrencia = new ui::cxGrid(this, QStringLiteral("grd_BoletimOcorrencia"), GroupBox6);
    grd_BoletimOcorrencia->SetBounds(6, 40, 244, 64);
    view_BoletimOcorrencia = new ui::GridTableView(this, QStringLiteral("view_BoletimOcorrencia"));
    grd_BoletimOcorrencia->Levels()->Add(QStringLiteral("grd_BoletimOcorrenciaLevel1"))->SetGridView(view_BoletimOcorrencia);
    // The visible columns add up to the width of the grid: 46 + 70 + 44 + 36 + 48 = 244. Showing
    // "Recepção Física", 40 wide, would take 40 from the others or bring a scroll bar.
    for (const auto& [campo, titulo, largura, visivel] :
         std::initializer_list<std::tuple<const char*, const char*, int, bool>>{
             {"ID_BOLETIM_OCORRENCIA_DEV", "B.O.", 46, true},
             {"DATA", "Data", 70, true},
             {"SEQUENCIAL_PEDIDO", "Pedido", 44, true},
             {"DESC_RECEPCAO_FISICA", "Recepção Física", 40, false},
             {"NF", "N.F.", 36, true},
             {"TIPO_DEVOLUCAO", "Tipo Devolução", 48, true}}) {
        ui::GridColumn* c = view_BoletimOcorrencia->CreateColumn(QStringLiteral("view_BoletimOcorrencia") + QLatin1String(campo));
        c->DataBinding.FieldName = QString::fromLatin1(campo);
        c->Caption = QString::fromUtf8(titulo);
        c->Width = largura;
        c->Visible = visivel;
        c->Options.Editing = false;
    }
    view_BoletimOcorrencia->OptionsData.Editing = false;
    view_BoletimOcorrencia->OptionsView.GroupByBox = false;
    view_BoletimOcorrencia->DataController.SetDataSource(&DS_BO);
    SpeedButton8->OnClick = [this](ui::Component& s) { SpeedButton8Click(s); };
    SpeedButton9->OnClick = [this](ui::Component& s) { SpeedButton9Click(s); };
    DBEdit31->OnExit = [this](ui::Component& s) { DBEdit31Exit(s); };
    DBEdit16->OnExit = [this](ui::Component& s) { DBEdit16Exit(s); };
    SpeedButton7->OnClick = [this](ui::Component& s) { SpeedButton7Click(s); };
    // SpeedButton5 and SpeedButton7 open the same search for receptions.
    SpeedButton5->OnClick = [this](ui::Component& s) { SpeedButton7Click(s); };
    DBEdit11->OnExit = [this](ui::Component& s) { DBEdit11Exit(s); };
    b_moeda->OnClick = [this](ui::Component& s) { b_moedaClick(s); };
    b_solicitante->OnClick = [this](ui::Component& s) { b_solicitanteClick(s); };
    // F3 opens the field's lookup while its button may be used.
    auto f3 = [](ui::SpeedButton* b) {
        return [b](ui::Control&, int& key, ui::TShiftState) {
            // Click() runs the button's own handler, so the key and the mouse lead to the same
            // guards there.
            if (key == 114 && b->Enabled()) b->Click();
        };
    };
    DBEdit31->OnKeyDown = f3(b_moeda);
    DBEdit11->OnKeyDown = f3(b_solicitante);
    // Entering a date decides whether it can be changed; leaving the entry date decides whether
    // the financial rule is shown.
    DBDateEdit1->OnEnter = [this](ui::Component& s) { DBDateEdit1Enter(s); };
    dbDataEmissao->OnEnter = [this](ui::Component& s) { dbDataEmissaoEnter(s); };
    DBDateEdit1->OnExit = [this](ui::Component& s) { DBDateEdit1Exit(s); };
}

// Reloads the linked reports of the current note. It has to run after each link or unlink, because
// PossuiBoletimOcorrencia answers from these rows and not from the database.
void TF_Nota_Entrada_Detalhe_Novo::ReabreBoletins() {
    Q_BO.Close();
    if (!F_Nota_Entrada_Novo || !Nota().Active()) return;
    Q_BO.ParamByName(QStringLiteral("sequencial_nota_entrada"))->SetValue(Campo("SEQUENCIAL_NOTA_ENTRADA")->Value());
    Q_BO.Open();
    // Removing is offered when adding is and there is something to remove. Without an active note
    // the method has returned before this, and the button keeps its state.
    SpeedButton9->SetEnabled(SpeedButton8->Enabled() && !Q_BO.IsEmpty());
}

// Tells what the loaded list shows: a closed query gives false, and a report just linked counts
// after the next ReabreBoletins.
bool TF_Nota_Entrada_Detalhe_Novo::PossuiBoletimOcorrencia() {
    return Q_BO.Active() && !Q_BO.IsEmpty();
}

void TF_Nota_Entrada_Detalhe_Novo::DBEdit31Exit(ui::Component&) {
    if (!F_Nota_Entrada_Novo || !NotaEmEdicao()) return;
    // The description is fetched anew from the code in the header. An unknown code, or one without
    // a description, clears the field, so the text of the former currency does not stay beside the
    // new code.
    const QVariant descricao = Valor(QStringLiteral("SELECT DESCRICAO FROM VELDA_FIN.INDICE WHERE CODIGO_INDICE = :codigo"),
                                     {{"codigo", Campo("CODIGO_INDICE")->Value()}});
    if (descricao.isValid() && !descricao.isNull())
        Campo("DESCRICAO_INDICE")->SetValue(descricao);
    else
        Campo("DESCRICAO_INDICE")->Clear();
}

void TF_Nota_Entrada_Detalhe_Novo::b_moedaClick(ui::Component&) {
    if (!F_PesquisaGlobal || !F_Nota_Entrada_Novo || !NotaEmEdicao()) return;
    F_PesquisaGlobal->Query->SQL().SetText(QStringLiteral(
        "SELECT DESCRICAO \"Descrição\", CODIGO_INDICE \"Código\" FROM VELDA_FIN.INDICE ORDER BY DESCRICAO"));
    // The description comes first in the list, so the code that is wanted back is the second
    // column.
    F_PesquisaGlobal->ResultField = 2;
    // This statement lists everything and has no :WordSearch parameter, unlike the search for the
    // requester.
    F_PesquisaGlobal->WordSearch = false;
    QVariant codigo;
    F_PesquisaGlobal->Open(codigo);
    // Closing the search without a choice leaves the code as it was.
    if (codigo.isNull() || !codigo.isValid()) return;
    Campo("CODIGO_INDICE")->SetValue(codigo);
    // Setting the field from code does not move the focus, so the edit's exit event does not fire;
    // it is called by hand to bring the description along.
    DBEdit31Exit(*DBEdit31);
}

// Lets the user pick an employee by name. The join requires the employee's entity to be found in
// V_ENTIDADE, and the text typed in the search goes into :WordSearch.
void TF_Nota_Entrada_Detalhe_Novo::b_solicitanteClick(ui::Component&) {
    if (!F_PesquisaGlobal || !F_Nota_Entrada_Novo || !NotaEmEdicao()) return;
    F_PesquisaGlobal->Query->SQL().SetText(QStringLiteral(
        "SELECT F.NOME \"Nome\", F.CODIGO_FUNCIONARIO \"Código\"\n"
        "  FROM VELDA_RH.FUNCIONARIO F\n"
        "  JOIN VELDA_VEN.V_ENTIDADE E ON E.ID_ENTIDADE = F.ID_ENTIDADE\n"
        " WHERE UPPER(F.NOME) LIKE :WordSearch\n"
        " ORDER BY F.NOME"));
    F_PesquisaGlobal->ResultField = 2;
    F_PesquisaGlobal->WordSearch = true;
    QVariant codigo;
    F_PesquisaGlobal->Open(codigo);
    if (codigo.isNull() || !codigo.isValid()) return;
    Campo("CODIGO_FUNCIONARIO")->SetValue(codigo);
    // Fills in the name and runs the test for an inactive entity, the same as for a code typed by
    // hand.
    DBEdit11Exit(*DBEdit11);
}

void TF_Nota_Entrada_Detalhe_Novo::DBEdit11Exit(ui::Component&) {
    if (!F_Nota_Entrada_Novo || !Nota().Active()) return;
    data::Query q(&Data_Base());
    q.SQL().SetText(QStringLiteral("SELECT NOME, ID_ENTIDADE FROM VELDA_RH.FUNCIONARIO WHERE CODIGO_FUNCIONARIO = :codigo"));
    q.ParamByName(QStringLiteral("codigo"))->SetValue(Campo("CODIGO_FUNCIONARIO")->Value());
    q.Open();
    // The name is written while the header is being edited, but the test after it runs in browsing
    // too, so leaving the field can warn without anything having been changed.
    if (NotaEmEdicao()) {
        if (q.IsEmpty())
            Campo("NOME")->Clear();
        else
            Campo("NOME")->SetValue(q.Fields(0)->Value());
    }
    // The entity is looked up for an employee who was found and has a name; an unknown code passes
    // silently with its name cleared. The Abort comes after the name was set, so the user sees
    // whom the message is about.
    if (!q.IsEmpty() && !q.Fields(0)->AsString().isEmpty() && EntidadeAtiva(q.Fields(1)->AsFloat()) == 0) {
        ui::MessageDlg(QStringLiteral("Atenção! Esse Solicitante encontra-se inativado no Sistema. Verificar o Cadastro de Entidades! "),
                       ui::mtError, ui::MsgDlgButtons{ui::mbOK});
        rtl::Abort();
    }
}

// Adds the product value of report BO to the header, or takes it away when Adiciona is false. It
// changes fields and leaves the header in edit; saving and linking are the caller's work.
void TF_Nota_Entrada_Detalhe_Novo::PreencherDados(bool Adiciona, double BO) {
    data::Query q(&Data_Base());
    // Lines of one product at one price are summed before rounding: twice 1.1 at 1.25 gives 2.75,
    // where rounding each line first would give 1.38 + 1.38 = 2.76. KG, or no unit, counts PESO;
    // other units count QUANTIDADE. The outgoing note is part of both groupings, so an order with
    // two of them gives two rows instead of a doubled total, and the first row is read.
    q.SQL().SetText(QStringLiteral(
        "SELECT X.SEQUENCIAL_NOTA_SAIDA, X.SEQUENCIAL_PEDIDO, X.CODIGO_CLIENTE, SUM(X.VALOR) TOTAL_PRODUTOS\n"
        "  FROM (SELECT NS.SEQUENCIAL_NOTA_SAIDA, B.SEQUENCIAL_PEDIDO, C.CODIGO_CLIENTE, I.SEQUENCIAL_PRODUTO, I.VALOR_UNITARIO,\n"
        "               ROUND(SUM(CASE WHEN NVL(I.CODIGO_UNIDADE_MEDIDA, 'KG') = 'KG' THEN NVL(I.PESO, 0)\n"
        "                              ELSE NVL(I.QUANTIDADE, 0) END * NVL(I.VALOR_UNITARIO, 0)), 2) VALOR\n"
        "          FROM VELDA_VEN.BOLETIM_OCORRENCIA_DEV B\n"
        "          JOIN VELDA_VEN.BOLETIM_OCORRENCIA_DEV_ITEM I ON I.ID_BOLETIM_OCORRENCIA_DEV = B.ID_BOLETIM_OCORRENCIA_DEV\n"
        "          JOIN VELDA_FIN.CLIENTE C ON C.CODIGO_CLIENTE = B.CODIGO_CLIENTE\n"
        "          LEFT JOIN VELDA_MAT.NOTA_SAIDA NS ON NS.SEQUENCIAL_PEDIDO = B.SEQUENCIAL_PEDIDO\n"
        "                                          AND NS.CODIGO_CLIENTE = B.CODIGO_CLIENTE\n"
        "         WHERE B.ID_BOLETIM_OCORRENCIA_DEV = :bo\n"
        "         GROUP BY NS.SEQUENCIAL_NOTA_SAIDA, B.SEQUENCIAL_PEDIDO, C.CODIGO_CLIENTE, I.SEQUENCIAL_PRODUTO, I.VALOR_UNITARIO) X\n"
        " GROUP BY X.SEQUENCIAL_NOTA_SAIDA, X.SEQUENCIAL_PEDIDO, X.CODIGO_CLIENTE"));
    q.ParamByName(QStringLiteral("bo"))->SetAsFloat(BO);
    q.Open();
    // A report without items gives no row, and the header is then not even put into edit.
    if (q.IsEmpty()) return;
    const double totalBoletim = q.FieldByName(QStringLiteral("TOTAL_PRODUTOS"))->AsFloat();
    if (!NotaEmEdicao()) Nota().Edit();
    // The first report brings its client and sets the total; later ones add to it. The choice
    // rests on the loaded list, so this must run before ReabreBoletins shows the new report, which
    // would otherwise be taken for an earlier one.
    if (Adiciona && !PossuiBoletimOcorrencia()) {
        Campo("CODIGO_CLIENTE")->SetValue(q.FieldByName(QStringLiteral("CODIGO_CLIENTE"))->Value());
        // Called by hand because the client was set from code, so that what follows from leaving
        // the client field follows here too.
        DBEdit1Exit(*DBEdit1);
        // A date already entered is kept. Otherwise it is today by the server's clock; an invalid
        // QTime beside a valid date gives midnight.
        if (Campo("DATA_EMISSAO")->IsNull())
            Campo("DATA_EMISSAO")->SetAsDateTime(QDateTime(DataHoraServidor().date(), QTime()));
        Campo("TOTAL_PRODUTOS")->SetAsFloat(totalBoletim);
    } else {
        // With 1000.00 in the header, a report of 250.50 makes it 1250.50, and removing that
        // report brings 1000.00 back. The decimal helpers are used since plain doubles drift: 0.1
        // + 0.2 gives 0.30000000000000004.
        const double atual = Campo("TOTAL_PRODUTOS")->AsFloat();
        Campo("TOTAL_PRODUTOS")
            ->SetAsFloat(Adiciona ? hostdb::decimal::add(atual, totalBoletim)
                                  : hostdb::decimal::sub(atual, totalBoletim));
    }
    // The total of the note is set equal to that of its products here; when a report is added, the
    // recalculation in SpeedButton8Click runs afterwards.
    Campo("VALOR_TOTAL")->SetAsFloat(Campo("TOTAL_PRODUTOS")->AsFloat());
}

// Points the report at the current note, or frees it. NOTA_ENTRADA becomes 1 or 0 when
// v_atualiza_boletim is set and keeps its value otherwise. A report with OPERACAO 'R' matches no
// row and stays unchanged without an error. Unlinking has no :nota in its statement, so that
// parameter is left out of its list.
void TF_Nota_Entrada_Detalhe_Novo::VinculaBoletim(const QVariant& bo, bool vincula) {
    Executa(vincula ? QStringLiteral("UPDATE VELDA_VEN.BOLETIM_OCORRENCIA_DEV SET SEQUENCIAL_NOTA_ENTRADA = :nota,\n"
                                     "       NOTA_ENTRADA = CASE WHEN :atualiza = 1 THEN 1 ELSE NOTA_ENTRADA END\n"
                                     " WHERE ID_BOLETIM_OCORRENCIA_DEV = :bo AND NVL(OPERACAO, ' ') <> 'R'")
                    : QStringLiteral("UPDATE VELDA_VEN.BOLETIM_OCORRENCIA_DEV SET SEQUENCIAL_NOTA_ENTRADA = NULL,\n"
                                     "       NOTA_ENTRADA = CASE WHEN :atualiza = 1 THEN 0 ELSE NOTA_ENTRADA END\n"
                                     " WHERE ID_BOLETIM_OCORRENCIA_DEV = :bo AND NVL(OPERACAO, ' ') <> 'R'"),
            vincula ? Parametros{{"nota", Campo("SEQUENCIAL_NOTA_ENTRADA")->Value()},
                                 {"atualiza", v_atualiza_boletim ? 1 : 0},
                                 {"bo", bo}}
                    : Parametros{{"atualiza", v_atualiza_boletim ? 1 : 0}, {"bo", bo}});
    // Makes the link last whatever becomes of the header's edit. A caller that fails later cannot
    // roll it back and has to call this method again with the opposite flag.
    Data_Base().CommitAtOnce();
}

void TF_Nota_Entrada_Detalhe_Novo::AplicaRegraFinanceiraBoletins() {
    // While the box is hidden the rule is neither set nor unlocked.
    if (!GRB_RegraFinanceira->Visible()) return;
    // Unlocks first and locks again below if needed, so the choice opens up once the report that
    // fixed it has been removed.
    cxDB_RegraFinanceira->SetEnabled(true);
    cxDB_RegraFinanceira->SetReadOnly(false);
    // One linked report of the kind tested in BoletimPedidoCartao is enough to fix the rule to
    // "R". The field and the shown item are both set, so the locked box agrees with what will be
    // saved.
    if (BoletimPedidoCartao(Campo("SEQUENCIAL_NOTA_ENTRADA")->Value())) {
        if (!NotaEmEdicao()) Nota().Edit();
        Campo("REGRA_FINANCEIRA_DEVOLUCAO")->SetAsString(QStringLiteral("R"));
        cxDB_RegraFinanceira->SetItemIndex(0);
        cxDB_RegraFinanceira->SetEnabled(false);
        cxDB_RegraFinanceira->SetReadOnly(true);
    }
}

// Adds a report to the note: search, check again, fill the header, link, reload the list. The
// first report also saves the header on the way. If a step after the checks fails, the link and
// both totals are put back and the error is shown.
void TF_Nota_Entrada_Detalhe_Novo::SpeedButton8Click(ui::Component&) {
    if (!F_Nota_Entrada_Novo || !Nota().Active()) return;
    struct Recalculo {
        TF_Nota_Entrada_Detalhe_Novo* tela;
        // Runs on every way out from here on, including the returns without a choice and the Abort
        // below.
        ~Recalculo() {
            // Whatever happened above, the note's values and items follow its reports.
            try {
                // The catch-all is needed: an exception that leaves a destructor ends the program.
                // vSelecao is raised just while the items are reloaded, and the handler lowers it
                // too, so a failure cannot leave it set.
                tela->AtualizaValorNota();
                tela->Valor_Total(nullptr);
                tela->PesoNota();
                tela->vSelecao = true;
                tela->ReabreItens();
                tela->vSelecao = false;
                tela->AplicaRegraFinanceiraBoletins();
            } catch (...) {
                tela->vSelecao = false;
            }
        }
    } recalculo{this};
    // Uses the shared search form if there is one, otherwise a private one held by propria. As
    // propria is declared after recalculo, it is destroyed first, before the note is recalculated.
    TF_PesquisaGlobal5* pesquisa = F_PesquisaGlobal5;
    std::unique_ptr<TF_PesquisaGlobal5> propria;
    if (!pesquisa) {
        propria = std::make_unique<TF_PesquisaGlobal5>(nullptr);
        pesquisa = propria.get();
    }
    QVariant bo;
    pesquisa->Open(QString::fromUtf8(kBoletinsDisponiveis),
                   ValoresPesquisa{{QStringLiteral("codigo_empresa"), Campo("CODIGO_EMPRESA")->Value()},
                                   {QStringLiteral("sequencial_nota_entrada"), Campo("SEQUENCIAL_NOTA_ENTRADA")->Value()},
                                   {QStringLiteral("codigo_cliente"), Campo("CODIGO_CLIENTE")->Value()},
                                   {QStringLiteral("cgc_cliente"), Campo("CGC_CLIENTE")->Value()}},
                   1, bo, QString(), pgWordSearch, 1, 1);
    // Nothing chosen: the method ends and the recalculation still runs.
    if (!bo.isValid() || bo.isNull() || bo.toString().isEmpty()) return;
    // The report is checked against the same conditions as offered: a key typed around the list is refused.
    const int disponivel =
        Valor(QStringLiteral("SELECT COUNT(*) FROM (") + QString::fromUtf8(kBoletinsDisponiveis) +
                  QStringLiteral(") X WHERE X.\"Número\" = :bo"),
              {{"codigo_empresa", Campo("CODIGO_EMPRESA")->Value()},
               {"sequencial_nota_entrada", Campo("SEQUENCIAL_NOTA_ENTRADA")->Value()},
               {"codigo_cliente", Campo("CODIGO_CLIENTE")->Value()},
               {"cgc_cliente", Campo("CGC_CLIENTE")->Value()},
               {"bo", bo}})
            .toInt();
    if (disponivel == 0) return;
    // The focus leaves DBEdit7 before the totals are remembered and changed, so anything done on
    // leaving that field comes first.
    if (DBEdit7->Focused() && DBEdit29->CanFocus()) DBEdit29->SetFocus();
    const int itens = Valor(QStringLiteral("SELECT COUNT(*) FROM VELDA_VEN.BOLETIM_OCORRENCIA_DEV_ITEM I\n"
                                           "  JOIN VELDA_VEN.BOLETIM_OCORRENCIA_DEV B ON B.ID_BOLETIM_OCORRENCIA_DEV = I.ID_BOLETIM_OCORRENCIA_DEV\n"
                                           " WHERE I.ID_BOLETIM_OCORRENCIA_DEV = :bo AND NVL(B.OPERACAO, ' ') <> 'R'"),
                            {{"bo", bo}})
                          .toInt();
    // Stops before the try block: nothing has been filled or linked yet, so there is nothing to
    // undo.
    if (itens == 0) {
        ui::MessageDlg(QStringLiteral("Não foram encontrados itens para este B.O. selecionado ! Favor verificar este B.O. "),
                       ui::mtWarning, ui::MsgDlgButtons{ui::mbOK});
        rtl::Abort();
    }
    // Kept as QVariant so that a total that was NULL goes back as NULL and not as 0.
    const QVariant totalProdutos = Campo("TOTAL_PRODUTOS")->Value();
    const QVariant valorTotal = Campo("VALOR_TOTAL")->Value();
    try {
        // A note that already has a report just gets the value added. For the first one the header
        // is saved as well, so that the key written into the report belongs to a stored note, and
        // is then put back into edit.
        if (PossuiBoletimOcorrencia()) {
            PreencherDados(true, bo.toDouble());
        } else {
            PreencherDados(true, bo.toDouble());
            if (!NotaEmEdicao()) Nota().Edit();
            Grava();
            if (!NotaEmEdicao()) Nota().Edit();
        }
        // Linking comes after filling, because PreencherDados judges by the old list whether this
        // is the first report; the reload then shows the new one.
        VinculaBoletim(bo, true);
        ReabreBoletins();
    } catch (const std::exception& e) {
        const QString texto = QString::fromUtf8(e.what());
        // The link may already be committed, so it is undone by a second statement, harmless if
        // the link was never made for this free report. A failure here is swallowed to let the
        // first error reach the user.
        try {
            VinculaBoletim(bo, false);
        } catch (...) {
        }
        if (!NotaEmEdicao()) Nota().Edit();
        // Put back from the values remembered before the try, not subtracted, since the failure
        // may have come before or after the report's value was added.
        Campo("TOTAL_PRODUTOS")->SetValue(totalProdutos);
        Campo("VALOR_TOTAL")->SetValue(valorTotal);
        ReabreBoletins();
        ui::MessageDlg(QStringLiteral("Problemas ao adicionar o B.O.! ") + texto, ui::mtError, ui::MsgDlgButtons{ui::mbOK});
    }
}

// Removes the selected report from the note. The link goes first and at once, then its value is
// taken off the header, which stays in edit.
void TF_Nota_Entrada_Detalhe_Novo::SpeedButton9Click(ui::Component&) {
    if (!SpeedButton9->Enabled() || !PossuiBoletimOcorrencia()) return;
    const QVariant bo = Q_BO.FieldByName(QStringLiteral("ID_BOLETIM_OCORRENCIA_DEV"))->Value();
    try {
        if (ui::MessageDlg(QStringLiteral("Deseja excluir o registro selecionado?"), ui::mtConfirmation,
                           ui::MsgDlgButtons{ui::mbYes, ui::mbNo}) == ui::mrYes) {
            VinculaBoletim(bo, false);
            PreencherDados(false, bo.toDouble());
        }
        // Runs after a "No" as well, which merely refreshes the list and the rule.
        ReabreBoletins();
        AplicaRegraFinanceiraBoletins();
    } catch (const std::exception& e) {
        const QString texto = QString::fromUtf8(e.what());
        try {
            // Links the report again, because the unlinking was already committed when the later
            // step failed.
            VinculaBoletim(bo, true);
            ReabreBoletins();
        } catch (...) {
        }
        ui::MessageDlg(QStringLiteral("Problemas ao excluir o B.O.! ") + texto, ui::mtError, ui::MsgDlgButtons{ui::mbOK});
    }
}

// Tells whether the entry date falls on or after the configured start. Without that setting, or
// without an active note, the answer is false.
bool TF_Nota_Entrada_Detalhe_Novo::NovaDevolucaoFinanceira() const {
    const QVariant inicio = LeConfiguracao(QStringLiteral("INICIO_NOVA_DEV_FINANCEIRA"));
    if (!inicio.isValid() || inicio.isNull() || !F_Nota_Entrada_Novo || !Nota().Active()) return false;
    const QDate data = Campo("DATA_ENTRADA")->AsDateTime().date();
    QDate desde = inicio.toDate();
    // For a setting that does not convert as it stands, the first ten characters are read, the
    // length of yyyy-MM-dd, so a time behind the date is dropped.
    if (!desde.isValid()) desde = QDate::fromString(inicio.toString().left(10), Qt::ISODate);
    // The start day itself counts as new. A date that is invalid on either side gives false.
    return data.isValid() && desde.isValid() && data >= desde;
}

// Counts the note's reports whose order has a form of collection of TIPO 'CT'; one is enough. The
// joins are inner, so a report without an order, or an order without such a form, does not count.
bool TF_Nota_Entrada_Detalhe_Novo::BoletimPedidoCartao(const QVariant& nota) const {
    return Valor(QStringLiteral("SELECT COUNT(*) FROM VELDA_VEN.BOLETIM_OCORRENCIA_DEV B\n"
                                "  JOIN VELDA_VEN.PEDIDO P ON P.SEQUENCIAL_PEDIDO = B.SEQUENCIAL_PEDIDO\n"
                                "  JOIN VELDA_FIN.ESPECIE_COBRANCA E ON E.ID_ESPECIE_COBRANCA = P.ID_ESPECIE_COBRANCA\n"
                                " WHERE B.SEQUENCIAL_NOTA_ENTRADA = :nota AND E.TIPO = 'CT'"),
                 {{"nota", nota}})
               .toInt() > 0;
}

// The same question for the note on screen, false while none is active.
bool TF_Nota_Entrada_Detalhe_Novo::BoletimPedidoCartao() const {
    if (!F_Nota_Entrada_Novo || !Nota().Active()) return false;
    return BoletimPedidoCartao(Campo("SEQUENCIAL_NOTA_ENTRADA")->Value());
}

void TF_Nota_Entrada_Detalhe_Novo::TravaDataBoletim(ui::DBDateEdit* data, const QString& legenda) {
    // When the parameter is not 1 the date's read-only state is left untouched, neither locked nor
    // unlocked.
    if (solicitarBoletimOcorrencia != 1 || !F_Nota_Entrada_Novo || !Nota().Active()) return;
    // Both conditions are needed: at least one report in the loaded list and IMPRIME_NOTA equal to
    // 1.
    if (PossuiBoletimOcorrencia() && Campo("IMPRIME_NOTA")->AsInteger() == 1) {
        ui::MessageDlg(QStringLiteral("Não é possível alterar a \"") + legenda +
                           QStringLiteral("\", pois existe Boletim de Ocorrencia vinculado na Nota de Entrada "),
                       ui::mtWarning, ui::MsgDlgButtons{ui::mbOK});
        data->SetReadOnly(true);
    } else {
        // Worked out anew at each entry, so the date opens again after the last report has been
        // removed.
        data->SetReadOnly(false);
    }
}

void TF_Nota_Entrada_Detalhe_Novo::DBDateEdit1Enter(ui::Component&) {
    TravaDataBoletim(DBDateEdit1, QStringLiteral("Data de Entrada"));
}

void TF_Nota_Entrada_Detalhe_Novo::dbDataEmissaoEnter(ui::Component&) {
    TravaDataBoletim(dbDataEmissao, QStringLiteral("Data de Emissão"));
}

void TF_Nota_Entrada_Detalhe_Novo::DBDateEdit1Exit(ui::Component&) {
    // The entry date is what NovaDevolucaoFinanceira compares, so changing it may show or hide the
    // rule. Where GroupBox6 is hidden the rule's box is not touched.
    if (GroupBox6->Visible()) GRB_RegraFinanceira->SetVisible(NovaDevolucaoFinanceira());
}

namespace {

// The entity of the note's supplier, or of its client when it has none.
const char* const kEntidadeNota =
    "NVL((SELECT F.ID_ENTIDADE FROM VELDA_MAT.FORNECEDOR F WHERE F.CODIGO_FORNECEDOR = :codigo_fornecedor),\n"
    "    (SELECT C.ID_ENTIDADE FROM VELDA_FIN.CLIENTE C WHERE C.CODIGO_CLIENTE = :codigo_cliente))";

}  // namespace

// Offers the receptions of the note's company and entity that no note has taken. A reception
// counts as taken in two ways: a note carries its number and series, or a note points to it by
// ID_RECEPCAO_PRODUTO.
void TF_Nota_Entrada_Detalhe_Novo::SpeedButton7Click(ui::Component& sender) {
    if (!F_Nota_Entrada_Novo || !Nota().Active()) return;
    const QString sql =
        QStringLiteral("SELECT R.ID_RECEPCAO_PRODUTO \"Código Recepção\", R.DATA_RECEPCAO \"Data\", R.NUMERO_ROMANEIO \"Nº Romaneio\"\n"
                       "  FROM VELDA_VEN.RECEPCAO_PRODUTO R\n"
                       " WHERE R.CODIGO_EMPRESA = :codigo_empresa\n"
                       "   AND R.ID_ENTIDADE = ") +
        QString::fromUtf8(kEntidadeNota) +
        QStringLiteral("\n   AND NOT EXISTS (SELECT 1 FROM VELDA_MAT.NOTA_ENTRADA N\n"
                       "                    WHERE N.NOTA_ENTRADA = R.NUMERO_NOTA_ENTRADA AND N.SERIE = R.SERIE)\n"
                       "   AND NOT EXISTS (SELECT 1 FROM VELDA_MAT.NOTA_ENTRADA N WHERE N.ID_RECEPCAO_PRODUTO = R.ID_RECEPCAO_PRODUTO)\n"
                       " ORDER BY R.ID_RECEPCAO_PRODUTO");
    // As in the search for reports, a private form stands in when the shared one does not exist
    // and lives until the method ends.
    TF_PesquisaGlobal5* pesquisa = F_PesquisaGlobal5;
    std::unique_ptr<TF_PesquisaGlobal5> propria;
    if (!pesquisa) {
        propria = std::make_unique<TF_PesquisaGlobal5>(nullptr);
        pesquisa = propria.get();
    }
    QVariant recepcao;
    pesquisa->Open(sql,
                   ValoresPesquisa{{QStringLiteral("codigo_empresa"), Campo("CODIGO_EMPRESA")->Value()},
                                   {QStringLiteral("codigo_fornecedor"), Campo("CODIGO_FORNECEDOR")->Value()},
                                   {QStringLiteral("codigo_cliente"), Campo("CODIGO_CLIENTE")->Value()}},
                   1, recepcao, QString(), pgWordSearch, 1, 1);
    if (!recepcao.isValid() || recepcao.isNull() || recepcao.toString().isEmpty()) return;
    if (!NotaEmEdicao()) Nota().Edit();
    Campo("ID_RECEPCAO_PRODUTO")->SetValue(recepcao);
    // The chosen reception goes through the same check as a typed one, since setting the field
    // does not fire the exit event.
    DBEdit16Exit(sender);
}

void TF_Nota_Entrada_Detalhe_Novo::DBEdit16Exit(ui::Component&) {
    // An empty reception is accepted, so the field may be left blank.
    if (!F_Nota_Entrada_Novo || !Nota().Active() || Campo("ID_RECEPCAO_PRODUTO")->IsNull()) return;
    // A stored note keeps its own reception, which by then is in use by that very note. So the
    // test that no note uses it applies when the note is new or the reception was changed, and is
    // skipped with :nova = 0 otherwise.
    const bool novaOuTrocada = Nota().State() == data::dsInsert ||
                               Campo("ID_RECEPCAO_PRODUTO")->Value() != Campo("ID_RECEPCAO_PRODUTO")->OldValue();
    // Counts the reception if it belongs to the note's company and entity and is free. The
    // comparison by number and series leaves out this note by its key, so a saved note is not
    // refused for matching its own number.
    const int aceita =
        Valor(QStringLiteral("SELECT COUNT(*) FROM VELDA_VEN.RECEPCAO_PRODUTO R\n"
                             " WHERE R.ID_RECEPCAO_PRODUTO = :recepcao\n"
                             "   AND R.CODIGO_EMPRESA = :codigo_empresa\n"
                             "   AND R.ID_ENTIDADE = ") +
                  QString::fromUtf8(kEntidadeNota) +
                  QStringLiteral("\n   AND NOT EXISTS (SELECT 1 FROM VELDA_MAT.NOTA_ENTRADA N\n"
                                 "                    WHERE N.NOTA_ENTRADA = R.NUMERO_NOTA_ENTRADA AND N.SERIE = R.SERIE\n"
                                 "                      AND N.SEQUENCIAL_NOTA_ENTRADA <> :nota)\n"
                                 "   AND (:nova = 0 OR NOT EXISTS (SELECT 1 FROM VELDA_MAT.NOTA_ENTRADA N\n"
                                 "                                  WHERE N.ID_RECEPCAO_PRODUTO = R.ID_RECEPCAO_PRODUTO))"),
              {{"recepcao", Campo("ID_RECEPCAO_PRODUTO")->Value()},
               {"codigo_empresa", Campo("CODIGO_EMPRESA")->Value()},
               {"codigo_fornecedor", Campo("CODIGO_FORNECEDOR")->Value()},
               {"codigo_cliente", Campo("CODIGO_CLIENTE")->Value()},
               {"nota", Campo("SEQUENCIAL_NOTA_ENTRADA")->Value()},
               {"nova", novaOuTrocada ? 1 : 0}})
            .toInt();
    if (aceita > 0) return;
    // One message serves for every refusal: a reception that does not exist, is of another company
    // or entity, or is taken by another note.
    ui::MessageDlg(QStringLiteral("Recepção do Produto não informada no Sistema!"), ui::mtWarning, ui::MsgDlgButtons{ui::mbOK});
    // The refused key is cleared before the focus goes back, so it cannot be saved. Abort then
    // stops whatever was to follow the exit.
    if (!NotaEmEdicao()) Nota().Edit();
    Campo("ID_RECEPCAO_PRODUTO")->Clear();
    if (DBEdit16->CanFocus()) DBEdit16->SetFocus();
    rtl::Abort();
}
