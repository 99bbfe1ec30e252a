// TF_Nota_Entrada_Detalhe_Novo: the note's financial distribution (group " Distribuição Financeira " of
// "Fin&anceiro"): its cost lines and totals, adding, changing and deleting a line through the line dialog
// with the user's rights, the apportionment table bar, the checks before a line is posted, and the header's
// own commitment and cost object (tab "Contábil").

#include <algorithm>
#include <cmath>

#include <QHeaderView>
#include <QTableView>

#include "core/U_DataModule_Library.h"
#include "core/U_PesquisaGlobal.h"
#include "core/U_PesquisaGlobal5.h"
#include "core/U_VELDA.h"
#include "incoming/register/U_Nota_Entrada_Detalhe_Custo_Novo.h"
#include "incoming/register/U_Nota_Entrada_Detalhe_Novo.h"
#include "incoming/register/U_Nota_Entrada_Novo.h"
#include "platform/data/Field.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/SysUtils.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/Graphics.h"
#include "platform/ui/GridCx.h"
#include "platform/ui/Menus.h"
#include "platform/ui/StdCtrls.h"

namespace {

// The main form is dereferenced without a test, so callers reach this only after TemNota() has
// returned true, or from code that runs while a note is open.
data::Query& Nota() {
    return F_Nota_Entrada_Novo->Q_Nota_Entrada;
}

data::Field* Campo(const char* nome) {
    return Nota().FieldByName(QLatin1String(nome));
}

// The pointer is tested before Nota() is called, because Nota() dereferences it; swapping the two
// would crash while the main form does not exist.
bool TemNota() {
    return F_Nota_Entrada_Novo && Nota().Active();
}

// A new note (dsInsert) counts as being edited just like a stored one. Code that writes header
// fields asks this first and calls Edit() only when the answer is no, so an insert in progress is
// left as it is.
bool EmEdicaoNota() {
    return Nota().State() == data::dsEdit || Nota().State() == data::dsInsert;
}

void Informa(const QString& texto) {
    ui::MessageDlg(texto, ui::mtInformation, ui::MsgDlgButtons{ui::mbOK});
}

void Adverte(const QString& texto) {
    ui::MessageDlg(texto, ui::mtWarning, ui::MsgDlgButtons{ui::mbOK});
}

// Cents are compared as cents.
long long Centavos(double v) {
    // Balances come from floating-point sums, so a leftover such as 0.0000001 must count as zero:
    // it gives 0 here, while 0.01 gives 1 and -0.01 gives -1. Tests for "nothing left" compare
    // this result, not the double.
    return std::llround(v * 100);
}

// Runs a query on its own cursor and hands back the first column of the first row. Most callers
// pass a COUNT(*) and test toInt(); the invalid QVariant returned for an empty result reads as 0
// there, so no row and a count of zero lead to the same branch.
QVariant Valor(const QString& sql, std::initializer_list<std::pair<const char*, QVariant>> parametros) {
    data::Query q(&Data_Base());
    q.SQL().SetText(sql);
    // Names the SQL text does not contain are skipped. Callers rely on this when they pass
    // "empresa" or "nota" next to pieces of SQL that are joined in at run time and may or may not
    // use those parameters.
    for (const auto& [nome, valor] : parametros)
        if (data::Param* p = q.Params().FindParam(QLatin1String(nome))) p->SetValue(valor);
    q.Open();
    if (q.IsEmpty()) return QVariant();
    return q.Fields(0)->Value();
}

// A refusal of the line's post: the message, the focus in the dialog's field, the post cancelled.
[[noreturn]] void RecusaPost(ui::Control* campo, const QString& texto, ui::TMsgDlgType tipo) {
    // The box is modal, so the focus is set only after it closes. Abort() then throws, which
    // carries control out of the BeforePost handler and stops the post; callers therefore need no
    // return after a refusal, and the checks below one run only if it did not fire. A null campo
    // means no field gets the focus.
    ui::MessageDlg(texto, tipo, ui::MsgDlgButtons{ui::mbOK});
    if (campo && campo->CanFocus()) campo->SetFocus();
    rtl::Abort();
}

const char* const kTotalCusto =
    "SELECT ROUND(X.VALOR_DISTRIBUIDO, 2) VALOR_DISTRIBUIDO, ROUND(X.BASE - X.VALOR_DISTRIBUIDO, 2) A_DISTRIBUIR\n"
    "  FROM (SELECT NVL((SELECT SUM(C.VALOR) FROM VELDA_MAT.NOTA_ENTRADA_CUSTO C\n"
    "                     WHERE C.SEQUENCIAL_NOTA_ENTRADA = N.SEQUENCIAL_NOTA_ENTRADA), 0) VALOR_DISTRIBUIDO,\n"
    // An ICMS transfer of total 0 distributes its credited ICMS.
    "               CASE WHEN NVL(N.VALOR_TOTAL, 0) = 0 AND NVL(CAT.NOTA_TRANSFERENCIA_ICMS, 0) = 1\n"
    "                    THEN NVL((SELECT SUM(T.IMPOSTO_CREDITADO) FROM VELDA_MAT.TRIBUTACAO_ENTRADA T\n"
    "                               WHERE T.SEQUENCIAL_NOTA_ENTRADA = N.SEQUENCIAL_NOTA_ENTRADA\n"
    "                                 AND T.CODIGO_TIPO_IMPOSTO = 1 AND T.CODIGO_TIPO_TRIBUTACAO <> 2\n"
    "                                 AND T.IMPOSTO_CREDITADO > 0), 0)\n"
    "                    ELSE NVL(N.VALOR_TOTAL, 0) END BASE\n"
    "          FROM VELDA_MAT.NOTA_ENTRADA N\n"
    "          LEFT JOIN VELDA_MAT.CATEGORIA_NOTA_ENTRADA CAT\n"
    "            ON CAT.SEQUENCIAL_CATEGORIA_NOTA_ENT = N.SEQUENCIAL_CATEGORIA_NOTA_ENT\n"
    "         WHERE N.SEQUENCIAL_NOTA_ENTRADA = :sequencial_nota) X";

}  // namespace

// Sets up the queries, handlers and controls that the other methods here rely on, so it has to run
// before any of them. It opens no query; that happens when a note is shown.
void TF_Nota_Entrada_Detalhe_Novo::CriaDistribuicaoCusto() {
    // Room for the distribution's smallest group above the titles while the lower header area is shown.
    if (ClientHeight() < 720) SetClientHeight(720);
    Q_Total_Custo.SetDatabase(&Data_Base());
    Q_Total_Custo.SetName(QStringLiteral("Q_Total_Custo"));
    Q_Total_Custo.SQL().SetText(QString::fromUtf8(kTotalCusto));
    // Each opening of the totals also recalculates the due-date buttons through this handler, so
    // ReabreTotalCusto() is more than a refresh of two labels.
    Q_Total_Custo.AfterOpen = [this](data::Dataset&) { Q_Total_CustoAfterOpen(); };
    DS_Total_Custo.SetDataSet(&Q_Total_Custo);
    Q_VerificaNotasReferenciadas.SetDatabase(&Data_Base());
    Q_VerificaNotasReferenciadas.SetName(QStringLiteral("Q_VerificaNotasReferenciadas"));
    Q_VerificaNotasReferenciadas.SQL().SetText(QStringLiteral(
        "SELECT VELDA_MAT.PKG_NOTA_ENTRADA.VERIFICANOTAREFERENCIADA(:sequencial_nota) REFERENCIADA FROM DUAL"));
    // The text expects the parameters "conta" and "empresa", which verifica_conta_contabil sets
    // before each opening.
    Q_ContaContabil.SQL().SetText(distribuicao::ContaContabilSql());

    // With cached updates a posted line stays in memory until the updates are applied through the
    // three statements below. The totals query reads the table itself, so it counts a line only
    // once it has been applied.
    Q_DistribuicaoCusto.SetCachedUpdates(true);
    Q_DistribuicaoCusto.SetUpdateObject(&Upd_DistribuicaoCusto);
    Upd_DistribuicaoCusto.InsertSQL().SetText(QStringLiteral(
        "INSERT INTO VELDA_MAT.NOTA_ENTRADA_CUSTO (ID_NOTA_ENTRADA_CUSTO, SEQUENCIAL_NOTA_ENTRADA, CODIGO_OBJETO_CUSTO,\n"
        "  CODIGO_EMPENHO, CODIGO_CONTA_CONTABIL, VALOR, ORIGEM)\n"
        "VALUES (:ID_NOTA_ENTRADA_CUSTO, :SEQUENCIAL_NOTA_ENTRADA, :CODIGO_OBJETO_CUSTO, :CODIGO_EMPENHO,\n"
        "  :CODIGO_CONTA_CONTABIL, :VALOR, :ORIGEM)"));
    // An update leaves ORIGEM and the note's key as they were inserted. The row is found by the
    // OLD_ value, the key as it was read, and not by the current content of the field.
    Upd_DistribuicaoCusto.ModifySQL().SetText(QStringLiteral(
        "UPDATE VELDA_MAT.NOTA_ENTRADA_CUSTO SET CODIGO_OBJETO_CUSTO = :CODIGO_OBJETO_CUSTO, CODIGO_EMPENHO = :CODIGO_EMPENHO,\n"
        "       CODIGO_CONTA_CONTABIL = :CODIGO_CONTA_CONTABIL, VALOR = :VALOR\n"
        " WHERE ID_NOTA_ENTRADA_CUSTO = :OLD_ID_NOTA_ENTRADA_CUSTO"));
    Upd_DistribuicaoCusto.DeleteSQL().SetText(QStringLiteral(
        "DELETE FROM VELDA_MAT.NOTA_ENTRADA_CUSTO WHERE ID_NOTA_ENTRADA_CUSTO = :OLD_ID_NOTA_ENTRADA_CUSTO"));
    Q_DistribuicaoCusto.AfterOpen = [this](data::Dataset&) { Q_DistribuicaoCustoAfterOpen(); };
    Q_DistribuicaoCusto.AfterInsert = [this](data::Dataset&) { Q_DistribuicaoCustoAfterInsert(); };
    // The checks hang on the dataset and not on a button, so they apply to a post from the dialog
    // as well as from elsewhere.
    Q_DistribuicaoCusto.BeforePost = [this](data::Dataset&) { Q_DistribuicaoCustoBeforePost(); };
    Q_DistribuicaoCusto.AfterScroll = [this](data::Dataset&) { Q_DistribuicaoCustoAfterScroll(); };
    b_AdicionaCusto->SetHint(QStringLiteral("Adiciona registro "));
    b_ModificaCusto->SetHint(QStringLiteral("Modifica registro "));
    b_ExcluiCusto->SetHint(QStringLiteral("Exclui registro "));
    b_AdicionaCusto->OnClick = [this](ui::Component&) { b_AdicionaCustoClick(); };
    b_ModificaCusto->OnClick = [this](ui::Component&) { b_ModificaCustoClick(); };
    b_ExcluiCusto->OnClick = [this](ui::Component&) { b_ExcluiCustoClick(); };

    // The note's value, what is distributed and what is left, beside the buttons.
    data::DataSource* fonte = F_Nota_Entrada_Novo ? &F_Nota_Entrada_Novo->DS_Nota_Entrada : &DS_MainTable;
    // The note's value is bound to the header's own data source and follows it as it is edited,
    // while the other two amounts come from Q_Total_Custo and change only when that query is
    // reopened.
    pnTotaisCusto = new ui::Panel(this, QStringLiteral("pnTotaisCusto"), Panel16);
    pnTotaisCusto->SetBounds(262, 1, 600, 29);
    int x = 4;
    for (const auto& [nome, titulo, campo, origem] :
         std::initializer_list<std::tuple<const char*, const char*, const char*, data::DataSource*>>{
             {"DBTextValorNota", "Valor Nota", "VALOR_TOTAL", fonte},
             {"DBTextDistribuido", "Distribuído", "VALOR_DISTRIBUIDO", &DS_Total_Custo},
             {"DBTextADistribuir", "A Distribuir", "A_DISTRIBUIR", &DS_Total_Custo}}) {
        // Each pair takes 192 pixels: the caption starts at x, the amount at x + 74 with a width
        // of 110. The three pairs start at 4, 196 and 388, and the last one ends at 572, inside
        // the panel's 600; a fourth would need a wider panel.
        auto* l = new ui::Label(this, QLatin1String(nome) + QStringLiteral("_L"), pnTotaisCusto);
        l->SetCaption(QString::fromUtf8(titulo));
        l->SetBounds(x, 7, 72, 15);
        auto* t = new ui::DBText(this, QLatin1String(nome), pnTotaisCusto);
        t->SetBounds(x + 74, 7, 110, 15);
        t->Bind(origem, QLatin1String(campo));
        x += 192;
        // The pointers are kept in members for use outside the loop. QByteArray compares the
        // characters, where comparing two const char* would compare addresses.
        if (QByteArray(nome) == "DBTextValorNota") DBTextValorNota = t;
        if (QByteArray(nome) == "DBTextDistribuido") DBTextDistribuido = t;
        if (QByteArray(nome) == "DBTextADistribuir") DBTextADistribuir = t;
    }

    // The apportionment table bar (unified chart only).
    L_Empenho->SetVisible(false);
    auto* rotuloTabela = new ui::Label(this, QStringLiteral("Label38"), pnDistribuicaoFinanceiraTopo);
    rotuloTabela->SetCaption(QStringLiteral("Tabela"));
    rotuloTabela->SetBounds(8, 8, 40, 15);
    Edit2 = new ui::Edit(this, QStringLiteral("Edit2"), pnDistribuicaoFinanceiraTopo);
    Edit2->SetBounds(50, 4, 60, 21);
    SpeedButton2 = new ui::SpeedButton(this, QStringLiteral("SpeedButton2"), pnDistribuicaoFinanceiraTopo);
    SpeedButton2->SetCaption(QStringLiteral("..."));
    SpeedButton2->SetBounds(111, 4, 21, 21);
    Label39 = new ui::Label(this, QStringLiteral("Label39"), pnDistribuicaoFinanceiraTopo);
    Label39->SetCaption(QString());
    Label39->SetBounds(138, 8, 300, 15);
    SpeedButton3 = new ui::SpeedButton(this, QStringLiteral("SpeedButton3"), pnDistribuicaoFinanceiraTopo);
    SpeedButton3->SetCaption(QStringLiteral("Aplicar"));
    SpeedButton3->SetHint(QStringLiteral("Inclui a distribuição com base na tabela"));
    SpeedButton3->SetBounds(444, 3, 80, 24);
    SpeedButton2->OnClick = [this](ui::Component&) { SpeedButton2Click(); };
    SpeedButton3->OnClick = [this](ui::Component&) { SpeedButton3Click(); };
    // Leaving the field looks up the table's description, which the confirmation question of
    // SpeedButton3Click shows to the user.
    Edit2->OnExit = [this](ui::Component&) { Edit2Exit(); };
    // Builds a key handler that makes F3 (key 114) press the search button beside a field.
    auto f3 = [](ui::SpeedButton* b) {
        return [b](ui::Control&, int& key, ui::TShiftState) {
            // The button's state is respected, so when verifica_conta_contabil locks the cost
            // object and disables its button, the key opens no search either.
            if (key == 114 && b->Enabled()) b->Click();
        };
    };
    Edit2->OnKeyDown = f3(SpeedButton2);

    // Tab "Contábil": the header's commitment and cost object.
    auto rotulo = [this](const QString& nome, const QString& texto, int xx, int y, int largura) {
        auto* l = new ui::Label(this, nome, PnlOBjCustoEmpenho);
        l->SetCaption(texto);
        l->SetBounds(xx, y, largura, 15);
        return l;
    };
    // The fields are bound to the header's data source, so typing puts a value in the note itself;
    // the exit handlers below then check it and fill in the description.
    auto edit = [this, fonte](const QString& nome, const QString& campo, int xx, int y) {
        auto* e = new ui::DBEdit(this, nome, PnlOBjCustoEmpenho);
        e->SetBounds(xx, y, 70, 21);
        e->Bind(fonte, campo);
        return e;
    };
    auto lupa = [this](const QString& nome, int xx, int y) {
        auto* b = new ui::SpeedButton(this, nome, PnlOBjCustoEmpenho);
        b->SetCaption(QStringLiteral("..."));
        b->SetBounds(xx, y, 21, 21);
        return b;
    };
    // The descriptions are fields of the note's dataset too. They do not follow the code by
    // themselves: the exit handlers and verifica_conta_contabil write them whenever the code
    // changes.
    auto descricao = [this, fonte](const QString& nome, const QString& campo, int xx, int y) {
        auto* t = new ui::DBText(this, nome, PnlOBjCustoEmpenho);
        t->SetBounds(xx, y + 3, 300, 15);
        t->Bind(fonte, campo);
        return t;
    };
    Label68 = rotulo(QStringLiteral("Label68"), QStringLiteral("Empenho"), 4, 2, 100);
    DBEdit23 = edit(QStringLiteral("DBEdit23"), QStringLiteral("CODIGO_EMPENHO"), 4, 18);
    b_empenho = lupa(QStringLiteral("b_empenho"), 75, 18);
    DBText23 = descricao(QStringLiteral("DBText23"), QStringLiteral("DESCRICAO_EMPENHO"), 100, 18);
    rotulo(QStringLiteral("Label69"), QStringLiteral("Código Objeto Custo"), 410, 2, 120);
    DBEdit24 = edit(QStringLiteral("DBEdit24"), QStringLiteral("CODIGO_OBJETO_CUSTO"), 410, 18);
    b_objeto_custo = lupa(QStringLiteral("b_objeto_custo"), 481, 18);
    DBText24 = descricao(QStringLiteral("DBText24"), QStringLiteral("DESCRICAO_OBJETO_CUSTO"), 506, 18);
    DBText24->SetWidth(250);
    DBEdit23->OnExit = [this](ui::Component&) { DBEdit23Exit(); };
    DBEdit24->OnExit = [this](ui::Component&) { DBEdit24Exit(); };
    b_empenho->OnClick = [this](ui::Component&) { b_empenhoClick(); };
    b_objeto_custo->OnClick = [this](ui::Component&) { b_objeto_custoClick(); };
    DBEdit23->OnKeyDown = f3(b_empenho);
    DBEdit24->OnKeyDown = f3(b_objeto_custo);
}

// The query is closed before the parameter is set, so that the database function is evaluated
// again for the note now on screen and no answer for the previous one remains.
void TF_Nota_Entrada_Detalhe_Novo::ReabreVerificaNotasReferenciadas() {
    if (!TemNota()) return;
    Q_VerificaNotasReferenciadas.Close();
    Q_VerificaNotasReferenciadas.ParamByName(QStringLiteral("sequencial_nota"))
        ->SetValue(Campo("SEQUENCIAL_NOTA_ENTRADA")->Value());
    Q_VerificaNotasReferenciadas.Open();
}

// Prepares the group for the note just shown: captions for the chart in use, an empty table bar,
// fresh totals. The order matters at the end, since reopening the totals may switch buttons and
// MantemConsultaCusto has the last word on the one for modifying.
void TF_Nota_Entrada_Detalhe_Novo::AbreDistribuicaoCusto() {
    if (!TemNota()) return;
    ReabreVerificaNotasReferenciadas();
    const bool unificado = plano_contas_unificado == 1;
    const QString legenda = unificado ? QStringLiteral("Conta Contábil") : QStringLiteral("Empenho");
    // Columns 1, 4 and 5 are addressed by position, so nothing is touched until the grid has at
    // least six columns.
    if (view_DistribuicaoCusto->ColumnCount() >= 6) {
        view_DistribuicaoCusto->Columns(1)->Caption = legenda;
        // Under the unified chart the commitment column is captioned as the account, and the two
        // columns at positions 4 and 5 are hidden.
        view_DistribuicaoCusto->Columns(4)->Visible = !unificado;
        view_DistribuicaoCusto->Columns(5)->Visible = !unificado;
    }
    Label68->SetCaption(legenda);
    Edit2->SetText(QString());
    Label39->SetCaption(QString());
    ReabreTotalCusto();
    MantemConsultaCusto();
}

void TF_Nota_Entrada_Detalhe_Novo::MantemConsultaCusto() {
    // A locked note still opens its lines for viewing.
    b_ModificaCusto->SetEnabled(true);
    MenuItem4->SetEnabled(true);
}

// Called after each step that may change lines or the note's total. Opening the query runs
// Q_Total_CustoAfterOpen, so the due-date buttons are set again at the same time.
void TF_Nota_Entrada_Detalhe_Novo::ReabreTotalCusto() {
    if (!TemNota()) return;
    Q_Total_Custo.Close();
    Q_Total_Custo.ParamByName(QStringLiteral("sequencial_nota"))->SetValue(Campo("SEQUENCIAL_NOTA_ENTRADA")->Value());
    Q_Total_Custo.Open();
}

// Runs at each opening of the lines and sets the group's height from their number. Without lines
// the group takes half the height of the tab sheet; in both cases 115 is the minimum.
void TF_Nota_Entrada_Detalhe_Novo::Q_DistribuicaoCustoAfterOpen() {
    if (data::Field* f = Q_DistribuicaoCusto.FindField(QStringLiteral("VALOR"))) f->SetDisplayFormat(QStringLiteral(",0.00"));
    // The group grows with its lines up to ten and scrolls beyond.
    int altura = TabSheetCusto->Height() / 2;
    const int linhas = Q_DistribuicaoCusto.IsEmpty() ? 0 : Q_DistribuicaoCusto.RecordCount();
    if (linhas > 0) {
        // Measured from the grid and its group, frames included; the summary row at the grid's foot
        // stands where the group row was.
        QTableView* tabela = view_DistribuicaoCusto->Core()->Table();
        // A grid without a footer returns null here, and 18 pixels are then reserved for it.
        QWidget* rodape = view_DistribuicaoCusto->Core()->FooterWidget();
        const int cabecalho = std::max(tabela->horizontalHeader()->sizeHint().height(), 20);
        const int linha = std::max(tabela->verticalHeader()->defaultSectionSize(), 18);
        const int grupo = std::max(rodape ? rodape->minimumHeight() : 0, 18);
        // The group's caption and border.
        const QWidget* caixa = GrCusto->Widget();
        const int moldura = std::max(caixa->height() - caixa->contentsRect().height(), 4);
        // With a header of 20, Panel16 at 30, the table bar hidden, a footer of 18, three lines of
        // 18, a grid frame of 1 and a group border of 4, the height is 20 + 30 + 18 + 54 - 2 + 2 +
        // 4 = 126. With fifteen lines only ten are counted, giving 252, and the rest is reached by
        // scrolling.
        altura = cabecalho + Panel16->Height() + (pnDistribuicaoFinanceiraTopo->Visible() ? pnDistribuicaoFinanceiraTopo->Height() : 0) +
                 grupo + std::min(linhas, 10) * linha - 2 + 2 * tabela->frameWidth() + moldura;
    }
    // One line in the same example would need only 90, so the minimum of 115 applies.
    GrCusto->SetHeight(std::max(altura, 115));
}

void TF_Nota_Entrada_Detalhe_Novo::Q_DistribuicaoCustoAfterScroll() {
    // In status F, moving through the lines leaves the totals and the buttons as they are.
    // Otherwise each move of the cursor reopens the totals query, so code that walks through the
    // lines pays for one query per row.
    if (!TemNota() || Campo("SITUACAO")->AsString() == QLatin1String("F")) return;
    ReabreTotalCusto();
    HabilitaExclusaoCusto();
}

// Formats the totals and then lets the distribution govern the due-date buttons: they open up only
// when nothing is left to distribute. The early returns leave the buttons in the state they
// already had.
void TF_Nota_Entrada_Detalhe_Novo::Q_Total_CustoAfterOpen() {
    for (const char* c : {"VALOR_DISTRIBUIDO", "A_DISTRIBUIR"})
        if (data::Field* f = Q_Total_Custo.FindField(QLatin1String(c))) f->SetDisplayFormat(QStringLiteral(",0.00"));
    // The labels show the totals formatted.
    Q_Total_Custo.DataEvent(data::deDataSetChange);
    if (!TemNota()) return;
    // The rule applies from the cost system's start date on, that day included, because the
    // comparison is strict. Without a configured date or an entry date the buttons are left alone.
    const QVariant inicio = LeConfiguracao(QStringLiteral("Data_Sistema_Custo_NE"));
    if (!inicio.isValid() || inicio.isNull() || Campo("DATA_ENTRADA")->IsNull() ||
        inicio.toDate() > Campo("DATA_ENTRADA")->AsDateTime().date())
        return;
    // A note not stored yet keeps its due-date buttons closed until it is.
    if (Q_Total_Custo.IsEmpty()) return;
    // From here on the distribution decides the due-date buttons.
    vencimentosPelaDistribuicao = false;
    // Read only after the test for an empty result, since a note that is not stored yet has no row
    // to read from.
    const double resto = Q_Total_Custo.FieldByName(QStringLiteral("A_DISTRIBUIR"))->AsFloat();
    GrTitulo->SetEnabled(true);
    // All three start as false, so a balance other than zero, whether 249.50 still to distribute
    // or -5.00 too much, closes adding, modifying and deleting alike.
    bool adiciona = false, modifica = false, exclui = false;
    if (Centavos(resto) == 0) {
        // Any value of v_credito_icms_ativo_permanente other than 0 keeps the three buttons closed
        // even with the whole amount distributed.
        const bool ativo = v_credito_icms_ativo_permanente == 0;
        if (Campo("SITUACAO")->AsString() != QLatin1String("F") && vObrigatorioTituloPagar != 2) {
            adiciona = modifica = exclui = ativo;
        } else {
            // For a note in status F, or when vObrigatorioTituloPagar is 2, due dates can be
            // opened for change but not added or deleted.
            modifica = ativo;
        }
    }
    b_add_vencimento->SetEnabled(adiciona);
    b_modifica_vencimento->SetEnabled(modifica);
    b_exclui_vencimento->SetEnabled(exclui);
    // These three items offer the same actions as the buttons and must get the same values, or an
    // action closed on the button would stay open here.
    Adiciona2->SetEnabled(adiciona);
    Modifica2->SetEnabled(modifica);
    Exclui2->SetEnabled(exclui);
}

// Fills in what the user does not type: the line's key, its note, its origin and a proposed
// amount.
void TF_Nota_Entrada_Detalhe_Novo::Q_DistribuicaoCustoAfterInsert() {
    data::Query& c = Q_DistribuicaoCusto;
    // The number is drawn from the sequence when the line is started, so an insert that is
    // cancelled leaves a gap in the keys.
    c.FieldByName(QStringLiteral("ID_NOTA_ENTRADA_CUSTO"))
        ->SetAsFloat(ProximoSequencial(QStringLiteral("VELDA_MAT.SQ_NOTA_ENTRADA_CUSTO")));
    c.FieldByName(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"))->SetValue(Campo("SEQUENCIAL_NOTA_ENTRADA")->Value());
    // b_ModificaCustoClick refuses lines whose origin is "A"; those started here carry "M" and
    // remain open to change.
    c.FieldByName(QStringLiteral("ORIGEM"))->SetAsString(QStringLiteral("M"));
    // Must come before the amount is read, so that the proposal reflects the lines applied so far:
    // of 1000.00 with 750.50 distributed, the new line starts at 249.50.
    ReabreTotalCusto();
    c.FieldByName(QStringLiteral("VALOR"))
        ->SetAsFloat(Q_Total_Custo.IsEmpty() ? 0 : Q_Total_Custo.FieldByName(QStringLiteral("A_DISTRIBUIR"))->AsFloat());
}

// Warns the user and returns false only if both dates are known and the entry date lies before the
// start date; if either is missing the answer is true. Adding a line and applying a table ask
// this, modifying and deleting do not.
bool TF_Nota_Entrada_Detalhe_Novo::DataEntradaCustoPermitida() {
    const QVariant inicio = LeConfiguracao(QStringLiteral("Data_Sistema_Custo_NE"));
    if (inicio.isValid() && !inicio.isNull() && !Campo("DATA_ENTRADA")->IsNull() &&
        inicio.toDate() > Campo("DATA_ENTRADA")->AsDateTime().date()) {
        Adverte(QStringLiteral("Data de Entrada menor que a Data do Sistema de Custo!!!"));
        return false;
    }
    return true;
}

// Stores pending header changes so that the lines and the totals query work against the note as
// saved. Grava() may leave the edit state, so the note is put back into it and the user can go on
// typing. A header that is not being edited is left untouched, and an error while saving goes up
// to the caller.
void TF_Nota_Entrada_Detalhe_Novo::GravaCabecalhoCusto() {
    if (!EmEdicaoNota()) return;
    Grava();
    if (!EmEdicaoNota()) Nota().Edit();
}

// Reads one permission column from the employee row of the connected database user. The column
// name is joined into the SQL text because a column cannot be a parameter, so coluna must remain a
// constant written in the code and never come from input.
int TF_Nota_Entrada_Detalhe_Novo::DireitoFuncionario(const QString& coluna, int semFuncionario) {
    // The column comes from this unit's fixed list.
    const QVariant v = Valor(QStringLiteral("SELECT NVL(%1, 0) FROM VELDA_RH.FUNCIONARIO WHERE USERNAME = USER").arg(coluna), {});
    // NVL already turns an empty permission into 0, so no value at this point means there is no
    // employee row. semFuncionario then decides: ALTERAR_DISTRIBUICAO is asked with 1, so a user
    // without such a row passes that check.
    if (!v.isValid() || v.isNull()) return semFuncionario;
    return v.toInt();
}

bool TF_Nota_Entrada_Detalhe_Novo::PossuiTituloAprovadoOuVistado() {
    // Every title the titles tab lists, whatever its current row.
    return Valor(QStringLiteral(
                     "SELECT COUNT(*) FROM VELDA_FIN.TITULO_PAGAR T\n"
                     " WHERE T.SITUACAO_APROVACAO IN ('A', 'V') AND NVL(T.ORIGEM, ' ') <> 'P'\n"
                     "   AND ((T.SEQUENCIAL_NOTA_ENTRADA = :nota\n"
                     "         AND NOT EXISTS (SELECT 1 FROM VELDA_MAT.VENCIMENTOS_NOTA VN\n"
                     "                          WHERE VN.SEQUENCIAL_TITULO_PAGAR = T.SEQUENCIAL_TITULO_PAGAR))\n"
                     "     OR T.SEQUENCIAL_TITULO_PAGAR IN (SELECT VN.SEQUENCIAL_TITULO_PAGAR FROM VELDA_MAT.VENCIMENTOS_NOTA VN\n"
                     "                                       WHERE VN.SEQUENCIAL_NOTA_ENTRADA = :nota))"),
                 {{"nota", Campo("SEQUENCIAL_NOTA_ENTRADA")->Value()}})
               .toInt() > 0;
}

void TF_Nota_Entrada_Detalhe_Novo::b_AdicionaCustoClick() {
    // The button's state is tested here as well, so a call that does not come from the button
    // follows the same lock.
    if (!b_AdicionaCusto->Enabled() || !TemNota()) return;
    if (!DataEntradaCustoPermitida()) return;
    // The header is saved before the totals are reopened; the other way round, the balance would
    // be computed from the total stored before the user's changes.
    GravaCabecalhoCusto();
    ReabreTotalCusto();
    const double resto = Q_Total_Custo.IsEmpty() ? 0 : Q_Total_Custo.FieldByName(QStringLiteral("A_DISTRIBUIR"))->AsFloat();
    const double distribuido =
        Q_Total_Custo.IsEmpty() ? 0 : Q_Total_Custo.FieldByName(QStringLiteral("VALOR_DISTRIBUIDO"))->AsFloat();
    // The second condition lets a note of total 0 with no lines through: balance and distributed
    // amount are both 0, yet nothing has been distributed. With 1000.00 distributed out of 1000.00
    // the user is stopped here.
    if (Centavos(resto) == 0 && Centavos(distribuido) > 0) {
        Adverte(QStringLiteral("Não há mais Saldo a ser Distribuído!!!"));
        return;
    }
    // The dialog receives the same dataset as the grid, so the AfterInsert defaults and the
    // BeforePost checks of this form apply to what is entered there.
    F_Nota_Entrada_Detalhe_Custo_Novo->NovoRegistro(&Q_DistribuicaoCusto);
    ReabreTotalCusto();
}

// The refusals run from the line's origin to the user's rights, and only then is the header saved
// and the dialog opened. The button's own state is tested after the two origin checks, so their
// explanation appears even while it is disabled.
void TF_Nota_Entrada_Detalhe_Novo::b_ModificaCustoClick() {
    if (!TemNota() || !Q_DistribuicaoCusto.Active() || Q_DistribuicaoCusto.IsEmpty()) return;
    const QVariant empenho = Q_DistribuicaoCusto.FieldByName(QStringLiteral("CODIGO_EMPENHO"))->Value();
    // Lines that come from an item's distribution are recognised by note and commitment. A line
    // without a commitment never matches, because a comparison with NULL is not true in SQL, and
    // so goes on to the next check.
    if (Valor(QStringLiteral("SELECT COUNT(*) FROM VELDA_MAT.OBJETO_CUSTO_ITEM_ENTRADA\n"
                             " WHERE SEQUENCIAL_NOTA_ENTRADA = :nota AND CODIGO_EMPENHO = :empenho"),
              {{"nota", Campo("SEQUENCIAL_NOTA_ENTRADA")->Value()}, {"empenho", empenho}})
            .toInt() > 0) {
        Informa(QStringLiteral("Não é permitido alterar esta Distribuição Financeira pois ela é proveniente da "
                               "distribuição do item. Por favor, altere a distribuição pelo item !"));
        return;
    }
    // Origin "A" is refused separately, as such a line need not have a match in the item table
    // queried above.
    if (Q_DistribuicaoCusto.FieldByName(QStringLiteral("ORIGEM"))->AsString() == QLatin1String("A")) {
        Informa(QStringLiteral("Não é permitido alterar esta Distribuição Financeira pois ela é proveniente da "
                               "distribuição do item.\rCaso deseje alterá-lo, verifique as configurações de Conta "
                               "Contábil e Objeto de Custo do Material!"));
        return;
    }
    if (!b_ModificaCusto->Enabled()) return;
    // Cleared before the rights are checked, so it stays false even if the user is then refused.
    NotaRecemImportada = false;
    // The same permission column governs changing and deleting, so withdrawing it closes both.
    if (DireitoFuncionario(QStringLiteral("PERMITE_EXCLUIR_DISTRIB_FIN")) == 0) {
        Informa(QStringLiteral("Usuário não possui permissão para alterar a Distribuição Financeira !"));
        return;
    }
    // Every approved or visaed title counts, wherever the titles grid stands.
    if (LeConfiguracao(QStringLiteral("APROVACAO_PAGAMENTO")).toInt() == 1 && PossuiTituloAprovadoOuVistado() &&
        DireitoFuncionario(QStringLiteral("ALTERAR_DISTRIBUICAO"), 1) == 0) {
        Informa(QStringLiteral(
            "Usuário não possui permissão para alterar a Distribuição Financeira de Títulos Aprovados ou Vistados !"));
        return;
    }
    // Shared by the normal path and by the retry after a failed save. The dialog's flag is reset
    // each time, since the second opening must start from the same state as the first.
    auto abre = [this] {
        F_Nota_Entrada_Detalhe_Custo_Novo->vchecaFormShow = false;
        F_Nota_Entrada_Detalhe_Custo_Novo->AlteraRegistro(&Q_DistribuicaoCusto);
        ReabreTotalCusto();
    };
    try {
        // In status F the header is not saved, so the lines can be viewed without writing to the
        // note.
        if (Campo("SITUACAO")->AsString() != QLatin1String("F")) GravaCabecalhoCusto();
        abre();
    } catch (const rtl::EAbort&) {
        // A silent abort has already told the user what it had to say, so it is passed on; handled
        // below, it would bring up a second message and open the dialog again.
        throw;
    } catch (const std::exception& e) {
        ui::MessageBox(QString::fromUtf8(e.what()), QStringLiteral("Atenção"), ui::MB_ICONWARNING);
        // Recovery goes in this order: the unposted edit is cancelled, a change already posted to
        // the cache is reverted, and the note returns to the edit state before the dialog opens
        // again. Reverting has to come before Edit(), or the new edit would begin from the values
        // that could not be saved.
        if (EmEdicaoNota()) Nota().Cancel();
        // The failed save left its change posted in the cache: drop it too, so the stored header stays.
        if (Nota().CachedUpdates() && Nota().UpdateStatus() == data::usModified) Nota().RevertRecord();
        if (!EmEdicaoNota()) Nota().Edit();
        abre();
    }
}

// Deletion asks for the same two rights as modification but does not look at the line's origin, so
// lines from an item or with origin "A" can reach the dialog's delete as well.
void TF_Nota_Entrada_Detalhe_Novo::b_ExcluiCustoClick() {
    if (!b_ExcluiCusto->Enabled() || !TemNota() || !Q_DistribuicaoCusto.Active() || Q_DistribuicaoCusto.IsEmpty()) return;
    if (DireitoFuncionario(QStringLiteral("PERMITE_EXCLUIR_DISTRIB_FIN")) == 0) {
        Informa(QStringLiteral("Usuário não possui permissão para excluir a Distribuição Financeira !"));
        return;
    }
    if (LeConfiguracao(QStringLiteral("APROVACAO_PAGAMENTO")).toInt() == 1 && PossuiTituloAprovadoOuVistado() &&
        DireitoFuncionario(QStringLiteral("ALTERAR_DISTRIBUICAO"), 1) == 0) {
        Informa(QStringLiteral(
            "Usuário não possui permissão para excluir a Distribuição Financeira de Títulos Aprovados ou Vistados !"));
        return;
    }
    // The totals are reopened afterwards in any case; if no line was deleted they simply come back
    // the same.
    F_Nota_Entrada_Detalhe_Custo_Novo->ExcluiRegistro(&Q_DistribuicaoCusto);
    ReabreTotalCusto();
}

void TF_Nota_Entrada_Detalhe_Novo::SpeedButton2Click() {
    QVariant codigo;
    F_PesquisaGlobal5->Open(QStringLiteral("SELECT ID_TABELA_RATEIO \"Tabela\", DESCRICAO \"Descrição\" FROM VELDA_GER.TABELA_RATEIO"),
                            1, codigo, QString(), pgWordSearch, 1, 2);
    // No choice in the search leaves the number and the description as they were.
    if (codigo.isNull() || !codigo.isValid()) return;
    Edit2->SetText(codigo.toString());
    // Setting the text from code does not make the field lose focus, so the exit handler is called
    // directly to bring the description up to date.
    Edit2Exit();
}

void TF_Nota_Entrada_Detalhe_Novo::Edit2Exit() {
    const QVariant descricao = BuscaValorCampo(QStringLiteral("VELDA_GER.TABELA_RATEIO"), QStringLiteral("DESCRICAO"),
                                               QStringLiteral("ID_TABELA_RATEIO"), Edit2->Text());
    // A number that is not in the table empties the label, so the description of the number typed
    // before does not remain beside the new one.
    Label39->SetCaption(descricao.isNull() ? QString() : descricao.toString());
}

// Adds the lines of an apportionment table through a database procedure. The header is stored
// first, because the procedure works in the database and cannot see values that are still only on
// the form.
void TF_Nota_Entrada_Detalhe_Novo::SpeedButton3Click() {
    if (!TemNota() || !DataEntradaCustoPermitida()) return;
    GravaCabecalhoCusto();
    // An empty table number ends the action here, after the header has been saved but before any
    // question is asked.
    if (Edit2->Text().trimmed().isEmpty()) return;
    if (ui::MessageDlg(QStringLiteral("Deseja incluir a Distribuição Financeira com base na Tabela ") + Label39->Caption() +
                           QStringLiteral("?"),
                       ui::mtConfirmation, ui::MsgDlgButtons{ui::mbYes, ui::mbNo}) != ui::mrYes)
        return;
    // Text that is not a number raises an error at this conversion, before anything is sent to the
    // database.
    const double tabela = rtl::StrToFloat(Edit2->Text().trimmed());
    data::Query q(&Data_Base());
    // The block commits by itself, so the new lines are permanent once ExecSQL returns and
    // cancelling the form does not take them back. As in any Oracle session, the commit also
    // covers other open work on the same connection.
    q.SQL().SetText(QStringLiteral(
        "BEGIN\n"
        "  VELDA_GER.PKG_TABELA_RATEIO_ITEM.INCLUIR_NOTA_ENTRADA_CUSTO(p_id_tabela_rateio => :p_id_tabela_rateio,\n"
        "                                                              p_sequencial_nota_entrada => :p_sequencial_nota_entrada);\n"
        "  COMMIT;\n"
        "END;"));
    q.ParamByName(QStringLiteral("p_id_tabela_rateio"))->SetAsFloat(tabela);
    q.ParamByName(QStringLiteral("p_sequencial_nota_entrada"))->SetValue(Campo("SEQUENCIAL_NOTA_ENTRADA")->Value());
    q.ExecSQL();
    // The procedure writes past the dataset, so the lines have to be read again before the grid
    // can show them; the totals follow.
    ReabreDistribuicaoCusto();
    ReabreTotalCusto();
}

// Checks the line in a fixed order: cost object with commitment, commitment group, account number,
// then the rules of the unified chart. The first check that fails shows its message and throws, so
// the line is posted only when the method reaches its end or the return before step 4. An empty
// commitment or cost object skips the checks that need it.
void TF_Nota_Entrada_Detalhe_Novo::Q_DistribuicaoCustoBeforePost() {
    TF_Nota_Entrada_Detalhe_Custo_Novo* dlg = F_Nota_Entrada_Detalhe_Custo_Novo;
    data::Query& c = Q_DistribuicaoCusto;
    const QVariant empresa = Campo("CODIGO_EMPRESA")->Value();
    const QVariant nota = Campo("SEQUENCIAL_NOTA_ENTRADA")->Value();
    // These values are taken before the dialog's verifica_conta_contabil runs in step 4. Anything
    // that call may alter has to be read from the line again afterwards, as is done for the cost
    // object.
    const QVariant empenho = c.FieldByName(QStringLiteral("CODIGO_EMPENHO"))->Value();
    const QVariant objeto = c.FieldByName(QStringLiteral("CODIGO_OBJETO_CUSTO"))->Value();
    const bool temEmpenho = !c.FieldByName(QStringLiteral("CODIGO_EMPENHO"))->IsNull();
    const bool temObjeto = !c.FieldByName(QStringLiteral("CODIGO_OBJETO_CUSTO"))->IsNull();
    const bool unificado = dlg->plano_contas_unificado == 1;
    const int referenciada = distribuicao::Referenciada();
    // A piece of SQL for the alias CC that is joined to the account queries. It may bring the
    // parameter "nota" with it, which is why those calls pass the note even though their visible
    // text does not mention it.
    const QString restricao = distribuicao::RestricaoReferencia(referenciada, QStringLiteral("CC"));
    // Reads a number from the account loaded in the dialog, or 0 if none was found. The answer
    // depends on which account was loaded last, so AbreContaContabil or verifica_conta_contabil
    // must have run before it is used.
    auto conta = [&](const char* campo) { return dlg->Q_ContaContabil.IsEmpty() ? 0 : dlg->Q_ContaContabil.FieldByName(QLatin1String(campo))->AsInteger(); };
    // 1. The cost object is one the user may book to, with the commitment it is typed with.
    if (temEmpenho && temObjeto) {
        // Tested apart from the link to the account or commitment, so that both charts share the
        // same rule about the user.
        const bool doUsuario =
            Valor(QStringLiteral("SELECT COUNT(*) FROM VELDA_GER.OBJETO_CUSTO O WHERE O.CODIGO_OBJETO_CUSTO = :objeto\n"
                                 "   AND O.CODIGO_OBJETO_CUSTO IN ") +
                      distribuicao::ObjetosDoUsuario(),
                  {{"objeto", objeto}})
                .toInt() > 0;
        if (unificado) {
            const QString texto = QStringLiteral("Objeto Custo e Conta Contábil não cadastrados ou não permitido para o usuário!");
            // Whatever the account, the user must be entitled to the cost object.
            if (!doUsuario) RecusaPost(dlg->DBEdit1, texto, ui::mtWarning);
            // The count is above zero only if the cost object is active and the number typed as
            // commitment is an account within the company's scope that has no child accounts. The
            // link between the two is not part of this query; step 4 tests it.
            const bool contaValida =
                Valor(QStringLiteral("SELECT COUNT(*) FROM VELDA_GER.OBJETO_CUSTO O, VELDA_FIS.CONTA_CONTABIL CC\n"
                                     " WHERE O.CODIGO_OBJETO_CUSTO = :objeto AND O.ATIVO = 1 AND CC.CONTA = :empenho AND ") +
                          distribuicao::EscopoEmpresa(QStringLiteral("CC")) +
                          QStringLiteral("\n   AND VELDA_FIS.PKG_CONTA_CONTABIL.POSSUI_FILHOS(CC.CODIGO_CONTA_CONTABIL) = 0") +
                          restricao,
                      {{"objeto", objeto}, {"empenho", empenho}, {"empresa", empresa}, {"nota", nota}})
                    .toInt() > 0;
            if (!contaValida) {
                dlg->AbreContaContabil(empenho.toDouble());
                // Refused here only if the account offers several cost objects. With one or none
                // the line goes on to step 4, which loads the account again and tests the account
                // itself in its last query.
                if (conta("POSSUI_OBJETO_CUSTO") > 1) RecusaPost(dlg->DBEdit1, texto, ui::mtWarning);
            }
        } else {
            // Without the unified chart the pair must exist in EMPENHO_CONTA for this very
            // company; a link made for another company does not count.
            const bool vinculado =
                Valor(QStringLiteral("SELECT COUNT(*) FROM VELDA_GER.EMPENHO_CONTA EC WHERE EC.CODIGO_EMPENHO = :empenho\n"
                                     "   AND EC.CODIGO_EMPRESA = :empresa AND EC.CODIGO_OBJETO_CUSTO = :objeto"),
                      {{"objeto", objeto}, {"empenho", empenho}, {"empresa", empresa}})
                    .toInt() > 0;
            if (!doUsuario || !vinculado)
                RecusaPost(dlg->DBEdit1, QStringLiteral("Objeto Custo e Empenho não cadastrados ou não permitido para o usuário!"),
                           ui::mtWarning);
        }
    }
    // 2. An expense or non-operating commitment group.
    if (temEmpenho &&
        Valor(QStringLiteral("SELECT COUNT(*) FROM VELDA_GER.EMPENHO E\n"
                             "  JOIN VELDA_GER.GRUPO_EMPENHO G ON G.SEQUENCIAL_GRUPO_EMPENHO = E.SEQUENCIAL_GRUPO_EMPENHO\n"
                             " WHERE E.CODIGO_EMPENHO = :empenho AND G.TIPO IN ('D', 'I')"),
              {{"empenho", empenho}})
                .toInt() == 0)
        RecusaPost(nullptr,
                   QStringLiteral("O empenho deve pertencer a um grupo de empenho do tipo 'Despesas' ou 'Não Operacionais' !"),
                   ui::mtError);
    // 3. The account of the line's number, last level; the line keeps its key.
    if (!c.FieldByName(QStringLiteral("CONTA"))->IsNull()) {
        // Turns the account number on the line into its key. If several accounts in scope share
        // the number, the ordering makes the lowest key the one used, so the result does not vary
        // from one post to the next.
        data::Query q(&Data_Base());
        q.SQL().SetText(QStringLiteral("SELECT CC.CODIGO_CONTA_CONTABIL,\n"
                                       "       VELDA_FIS.PKG_CONTA_CONTABIL.POSSUI_FILHOS(CC.CODIGO_CONTA_CONTABIL) FILHOS\n"
                                       "  FROM VELDA_FIS.CONTA_CONTABIL CC WHERE CC.CONTA = :conta AND ") +
                        distribuicao::EscopoEmpresa(QStringLiteral("CC")) + QStringLiteral("\n ORDER BY CC.CODIGO_CONTA_CONTABIL"));
        q.ParamByName(QStringLiteral("conta"))->SetValue(c.FieldByName(QStringLiteral("CONTA"))->Value());
        q.ParamByName(QStringLiteral("empresa"))->SetValue(empresa);
        q.Open();
        if (q.IsEmpty()) RecusaPost(dlg->DBEdit3, QStringLiteral("Conta Contábil inválida !"), ui::mtError);
        // Entries may only go to accounts without children, so any value other than 0 is refused.
        if (q.FieldByName(QStringLiteral("FILHOS"))->AsInteger() != 0)
            RecusaPost(dlg->DBEdit3, QStringLiteral("Conta Contábil não é do último nível !"), ui::mtError);
        // The insert and update statements store CODIGO_CONTA_CONTABIL and not CONTA, so without
        // this line a newly typed number would not reach the table.
        c.FieldByName(QStringLiteral("CODIGO_CONTA_CONTABIL"))->SetValue(q.Fields(0)->Value());
    }
    // 4. Unified chart: what the account asks of the cost object, and the commitment as an account.
    if (!unificado) return;
    // Loads the account of the commitment into the dialog, which the calls to conta() below depend
    // on.
    dlg->verifica_conta_contabil(c.FieldByName(QStringLiteral("CODIGO_EMPENHO"))->AsFloat());
    // Read again because the call above may have set or cleared the cost object; the copy made at
    // the start could be out of date.
    const QVariant objetoAgora = c.FieldByName(QStringLiteral("CODIGO_OBJETO_CUSTO"))->Value();
    const bool temObjetoAgora = !c.FieldByName(QStringLiteral("CODIGO_OBJETO_CUSTO"))->IsNull();
    // An account with linked cost objects requires one of them. If the line has none,
    // temObjetoAgora is false, the query is not run and the line is refused. An active object
    // linked only to a different account is refused as well.
    if (conta("POSSUI_OBJETO_CUSTO") >= 1) {
        const bool vinculado =
            temObjetoAgora &&
            Valor(QStringLiteral("SELECT COUNT(*) FROM VELDA_GER.OBJETO_CUSTO O\n"
                                 "  JOIN VELDA_FIS.CONTA_CONTABIL_OBJETO_CUSTO X ON X.CODIGO_OBJETO_CUSTO = O.CODIGO_OBJETO_CUSTO\n"
                                 " WHERE O.CODIGO_OBJETO_CUSTO = :objeto AND O.ATIVO = 1 AND X.CODIGO_CONTA_CONTABIL = :conta"),
                  {{"objeto", objetoAgora},
                   {"conta", dlg->Q_ContaContabil.FieldByName(QStringLiteral("CODIGO_CONTA_CONTABIL"))->Value()}})
                    .toInt() > 0;
        if (!vinculado)
            RecusaPost(dlg->DBEdit1,
                       QStringLiteral("Objeto de Custo não permitido para esta Conta Contábil! Verificar Tabela de Rateio! "),
                       ui::mtError);
    }
    // The opposite case: an account that takes no cost centre must not carry a cost object. An
    // account that was not found also reads as 0, so a line with a cost object stops here before
    // the account itself is tested below.
    if (conta("POSSUI_CENTRO_CUSTO") == 0 && temObjetoAgora)
        RecusaPost(dlg->DBEdit1,
                   QStringLiteral("Objeto de Custo não Permitido! A Conta Contábil ") +
                       c.FieldByName(QStringLiteral("CODIGO_EMPENHO"))->AsString() +
                       QStringLiteral(" não requer Objeto de Custo! Verifique o Cadastro de Plano de Contas !"),
                   ui::mtError);
    if (temEmpenho &&
        Valor(QStringLiteral("SELECT COUNT(*) FROM VELDA_GER.EMPENHO E\n"
                             "  JOIN VELDA_FIS.CONTA_CONTABIL CC ON CC.CONTA = E.CODIGO_EMPENHO\n"
                             " WHERE E.CODIGO_EMPENHO = :empenho AND E.ATIVO = 1 AND E.TIPO_EMPENHO_FINANCEIRO = 1 AND ") +
                  distribuicao::EscopoEmpresa(QStringLiteral("CC")) +
                  QStringLiteral("\n   AND VELDA_FIS.PKG_CONTA_CONTABIL.POSSUI_FILHOS(CC.CODIGO_CONTA_CONTABIL) = 0") + restricao,
              {{"empenho", empenho}, {"empresa", empresa}, {"nota", nota}})
                .toInt() == 0)
        RecusaPost(dlg->DBEdit2,
                   QStringLiteral("Conta Contábil inválida, não pertencente á empresa ou não visível no Módulo Financeiro! É "
                                  "necessário configurá-la no cadastro de Plano de Contas! "),
                   ui::mtError);
}

// ---- Tab "Contábil" ----

void TF_Nota_Entrada_Detalhe_Novo::verifica_conta_contabil() {
    // Used when the header already holds the commitment, such as before the cost object search;
    // the other form takes a number the user has just typed.
    verifica_conta_contabil(Campo("CODIGO_EMPENHO")->AsFloat());
}

// Loads the account and adjusts the header's cost object to it, both the value and whether it can
// be typed. It writes to the note, so it needs an open one.
void TF_Nota_Entrada_Detalhe_Novo::verifica_conta_contabil(double conta) {
    Q_ContaContabil.Close();
    Q_ContaContabil.ParamByName(QStringLiteral("conta"))->SetAsFloat(conta);
    Q_ContaContabil.ParamByName(QStringLiteral("empresa"))->SetValue(Campo("CODIGO_EMPRESA")->Value());
    Q_ContaContabil.Open();
    // The branches below assign header fields, which is only possible in an edit state. The note
    // therefore enters editing even if the account turns out to change nothing.
    if (!EmEdicaoNota()) Nota().Edit();
    const bool vazio = Q_ContaContabil.IsEmpty();
    const int centro = vazio ? 0 : Q_ContaContabil.FieldByName(QStringLiteral("POSSUI_CENTRO_CUSTO"))->AsInteger();
    const int objetos = vazio ? 0 : Q_ContaContabil.FieldByName(QStringLiteral("POSSUI_OBJETO_CUSTO"))->AsInteger();
    // Read-only state, colour and search button change together; F3 follows too, because it tests
    // the button.
    auto trava = [this](bool t) {
        DBEdit24->SetReadOnly(t);
        DBEdit24->SetColor(t ? ui::clMenu : ui::clWindow);
        b_objeto_custo->SetEnabled(!t);
    };
    // One cost object for an account that requires it leaves no choice, so it is filled in and
    // locked. With centro 1 and objetos 3 the user chooses among them; with centro 0, or an
    // account that was not found, the field is emptied and locked.
    if (centro == 1 && objetos == 1) {
        Campo("CODIGO_OBJETO_CUSTO")->SetValue(Q_ContaContabil.FieldByName(QStringLiteral("CODIGO_OBJETO_CUSTO"))->Value());
        // Assigning the code does not run DBEdit24Exit, so the description has to be written here
        // along with it.
        Campo("DESCRICAO_OBJETO_CUSTO")->SetValue(Q_ContaContabil.FieldByName(QStringLiteral("DESCRICAO"))->Value());
        trava(true);
    } else if (centro != 0) {
        // In status F the field is not opened; whatever lock it already had remains.
        if (Campo("SITUACAO")->AsString() != QLatin1String("F")) trava(false);
    } else {
        Campo("CODIGO_OBJETO_CUSTO")->Clear();
        Campo("DESCRICAO_OBJETO_CUSTO")->Clear();
        trava(true);
    }
}

// Runs when the user leaves the field and also when b_empenhoClick calls it. The description is
// refreshed before the test for an empty text, so clearing the code also replaces the old
// description.
void TF_Nota_Entrada_Detalhe_Novo::DBEdit23Exit() {
    if (!TemNota() || !EmEdicaoNota()) return;
    const QString texto = DBEdit23->Text().trimmed();
    Campo("DESCRICAO_EMPENHO")->SetValue(BuscaValorCampo(QStringLiteral("VELDA_GER.EMPENHO"), QStringLiteral("DESCRICAO"),
                                                         QStringLiteral("CODIGO_EMPENHO"), texto));
    if (texto.isEmpty()) return;
    const bool unificado = plano_contas_unificado == 1;
    // The number typed is passed on directly, so the cost object is adjusted to the account on
    // screen.
    if (unificado) verifica_conta_contabil(rtl::StrToFloat(texto));
    data::Query q(&Data_Base());
    q.SQL().SetText(QStringLiteral("SELECT NVL(ATIVO, 0) ATIVO, NVL(TIPO_EMPENHO_FINANCEIRO, 0) FINANCEIRO FROM VELDA_GER.EMPENHO\n"
                                   " WHERE CODIGO_EMPENHO = :empenho"));
    q.ParamByName(QStringLiteral("empenho"))->SetAsString(texto);
    q.Open();
    // A code that is not in EMPENHO has no flags to test, so neither of the messages below applies
    // to it.
    if (q.IsEmpty()) return;
    QString recusa;
    // Being inactive takes precedence: a commitment that is both inactive and not financial gets
    // only the first message.
    if (q.FieldByName(QStringLiteral("ATIVO"))->AsInteger() == 0)
        recusa = unificado ? QStringLiteral("Conta Contábil Desativada!!") : QStringLiteral("Empenho Desativado!!");
    else if (q.FieldByName(QStringLiteral("FINANCEIRO"))->AsInteger() == 0)
        recusa = unificado ? QStringLiteral("Conta Contábil não ativada para Financeiro!!")
                           : QStringLiteral("Empenho não ativado para Financeiro!!");
    if (recusa.isEmpty()) return;
    Adverte(recusa);
    // The focus goes back to the field before the abort, because nothing after Abort() runs. The
    // exception also ends a caller such as b_empenhoClick.
    FocaControle(*DBEdit23);
    rtl::Abort();
}

// Mirrors the commitment's exit handler for the cost object: description first, then the refusals,
// and no refusal for an empty field.
void TF_Nota_Entrada_Detalhe_Novo::DBEdit24Exit() {
    if (!TemNota() || !EmEdicaoNota()) return;
    const QString texto = DBEdit24->Text().trimmed();
    Campo("DESCRICAO_OBJETO_CUSTO")
        ->SetValue(BuscaValorCampo(QStringLiteral("VELDA_GER.OBJETO_CUSTO"), QStringLiteral("DESCRICAO"),
                                   QStringLiteral("CODIGO_OBJETO_CUSTO"), texto));
    if (texto.isEmpty()) return;
    // Ends in an exception, so the second check below is reached only if the first one passed.
    auto recusa = [this](const QString& mensagem) {
        Adverte(mensagem);
        FocaControle(*DBEdit24);
        rtl::Abort();
    };
    // A code that does not exist yields no row, which reads as 0, so it is refused with the same
    // message as an inactive one.
    if (Valor(QStringLiteral("SELECT NVL(ATIVO, 0) FROM VELDA_GER.OBJETO_CUSTO WHERE CODIGO_OBJETO_CUSTO = :objeto"),
              {{"objeto", texto}})
            .toInt() != 1)
        recusa(QStringLiteral("Objeto de Custo não esta Ativo!!"));
    // The header books only to the user's own cost objects, as the lines do.
    if (Valor(QStringLiteral("SELECT COUNT(*) FROM DUAL WHERE :objeto IN ") + distribuicao::ObjetosDoUsuario(),
              {{"objeto", rtl::StrToFloat(texto)}})
            .toInt() == 0)
        recusa(plano_contas_unificado == 1
                   ? QStringLiteral("Objeto Custo e Conta Contábil não cadastrados ou não permitido para o usuário!")
                   : QStringLiteral("Objeto Custo e Empenho não cadastrados ou não permitido para o usuário!"));
}

// Offers only active, financial commitments, the two conditions DBEdit23Exit tests. Under the
// unified chart they must also be accounts without children within the company's scope.
void TF_Nota_Entrada_Detalhe_Novo::b_empenhoClick() {
    data::Query& q = *F_PesquisaGlobal->Query;
    q.Close();
    QString sql = QStringLiteral("SELECT E.DESCRICAO \"Descrição\", E.CODIGO_EMPENHO \"Código\" FROM VELDA_GER.EMPENHO E\n"
                                 " WHERE E.ATIVO = 1 AND E.TIPO_EMPENHO_FINANCEIRO = 1");
    if (plano_contas_unificado == 1)
        sql += QStringLiteral("\n   AND E.CODIGO_EMPENHO IN (SELECT CC.CONTA FROM VELDA_FIS.CONTA_CONTABIL CC WHERE ") +
               distribuicao::EscopoEmpresa(QStringLiteral("CC")) +
               QStringLiteral("\n        AND VELDA_FIS.PKG_CONTA_CONTABIL.POSSUI_FILHOS(CC.CODIGO_CONTA_CONTABIL) = 0)");
    // The ordering is added last because the condition for the unified chart, when present, has to
    // stand before it.
    q.SQL().SetText(sql + QStringLiteral("\n ORDER BY E.DESCRICAO"));
    // Only the unified chart's condition can bring in this parameter, so it is looked up and may
    // be absent.
    if (data::Param* p = q.Params().FindParam(QStringLiteral("empresa"))) p->SetValue(Campo("CODIGO_EMPRESA")->Value());
    // The code is the second column of the list, after the description, so changing the column
    // order in the SELECT means changing this number too.
    F_PesquisaGlobal->ResultField = 2;
    F_PesquisaGlobal->WordSearch = false;
    QVariant codigo;
    F_PesquisaGlobal->Open(codigo);
    if (codigo.isNull() || !codigo.isValid()) return;
    // The note enters editing only once something has been chosen, so closing the search without a
    // choice does not itself start an edit.
    if (!EmEdicaoNota()) Nota().Edit();
    Campo("CODIGO_EMPENHO")->SetValue(codigo);
    // Puts a chosen commitment through the same steps as a typed one: description, account rules
    // and refusals.
    DBEdit23Exit();
}

void TF_Nota_Entrada_Detalhe_Novo::b_objeto_custoClick() {
    // Loads the account of the current commitment first, so that the filter below does not work
    // from an account left over from before. This also puts the note into the edit state, even if
    // the user then chooses nothing.
    if (plano_contas_unificado == 1) verifica_conta_contabil();
    data::Query& q = *F_PesquisaGlobal->Query;
    q.Close();
    QString sql = QStringLiteral("SELECT O.DESCRICAO \"Descrição\", O.CODIGO_OBJETO_CUSTO \"Código\" FROM VELDA_GER.OBJETO_CUSTO O\n"
                                 " WHERE O.ATIVO = 1 AND O.CODIGO_OBJETO_CUSTO IN ") +
                  distribuicao::ObjetosDoUsuario();
    // The list is narrowed only if the account has more than one cost object. With three linked
    // objects the user sees those of the three that are active and allowed to him; with exactly
    // one, verifica_conta_contabil has already loaded the account and no filter is added.
    const bool porConta = plano_contas_unificado == 1 && !Q_ContaContabil.IsEmpty() &&
                          Q_ContaContabil.FieldByName(QStringLiteral("POSSUI_OBJETO_CUSTO"))->AsInteger() > 1;
    if (porConta)
        sql += QStringLiteral("\n   AND O.CODIGO_OBJETO_CUSTO IN (SELECT X.CODIGO_OBJETO_CUSTO FROM VELDA_FIS.CONTA_CONTABIL_OBJETO_CUSTO X\n"
                              "                                  WHERE X.CODIGO_CONTA_CONTABIL = :conta)");
    q.SQL().SetText(sql + QStringLiteral("\n ORDER BY O.DESCRICAO"));
    // The parameter exists only when the condition was added, and ParamByName needs the SQL text
    // to be in place, so this comes after SetText and under the same test.
    if (porConta)
        q.ParamByName(QStringLiteral("conta"))->SetValue(Q_ContaContabil.FieldByName(QStringLiteral("CODIGO_CONTA_CONTABIL"))->Value());
    F_PesquisaGlobal->ResultField = 2;
    F_PesquisaGlobal->WordSearch = false;
    QVariant codigo;
    F_PesquisaGlobal->Open(codigo);
    if (codigo.isNull() || !codigo.isValid()) return;
    if (!EmEdicaoNota()) Nota().Edit();
    Campo("CODIGO_OBJETO_CUSTO")->SetValue(codigo);
    // The chosen object passes the same checks on activity and user as one typed by hand, and its
    // description is filled in.
    DBEdit24Exit();
}
