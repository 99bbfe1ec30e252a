// TF_Recebimento_Titulo, tab "Títulos Liquidados": the settlements of a period (title settlements,
// bank movements, post-dated cheques and conversions), the titles each one settled, their
// cancellation, the removal of one title from a movement, the accounts of a settled title and the
// promissory notes of a conversion.

#include <QDate>
#include <QScopeGuard>

#include "core/C_EntryGrid2.h"
#include "core/U_DataModule_Library.h"
#include "core/U_VELDA.h"
#include "finance/receivables/U_Recebimento_Titulo.h"
#include "finance/receivables/settlement/U_RRelatorioNotaPromissoria.h"
#include "finance/receivables/settlement/U_Recebimento_Titulo_Banco_Detalhe.h"
#include "platform/data/Database.h"
#include "platform/data/Field.h"
#include "platform/hostdb/Connection.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Editors.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/GridDBGrid.h"
#include "platform/ui/StdCtrls.h"

namespace {
// The filters every kind of settlement keeps: receiving types the user may use, the company (0 all)
// and the local company of the titles.
const QString FiltroTipoTitulo = QStringLiteral(
    "   AND TB.RECEBER = 1 AND VELDA_FIN.PKG_TIPO_BAIXA.PERMISSAO_USUARIO(TB.CODIGO_TIPO_BAIXA) = 1\n"
    "   AND (T.CODIGO_EMPRESA = :EMPRESA OR :EMPRESA = 0) AND T.CODIGO_EMPRESA_LOCAL = :LOCAL\n");

// The detail columns over a settlement table S of the title T.
QString SqlDetalhe(const QString& tabela, const QString& chave, const QString& juncao, const QString& condicao) {
    // The key column (%2) is selected because b_modificaClick and SpeedButton2Click read it from
    // the detail row. NVL keeps a sum alive when one part is null: additions of 10 and null give
    // 10, not null. The four arguments are replaced in one call, so a percent sign inside one is
    // not taken for another marker. A join text has to end with its own line break, since %3 is
    // followed directly by WHERE; an empty one leaves no trace.
    return QStringLiteral(
               "SELECT T.CODIGO_ESPECIE, T.NUMERO_TITULO, T.SEQUENCIAL_TITULO_RECEBER, T.CODIGO_CLIENTE,\n"
               "       SUBSTR(VELDA_FIN.DESCRICAO_TITULO_RECEBER(T.SEQUENCIAL_TITULO_RECEBER), 1, 40) DESCRICAO,\n"
               "       S.VALOR_BRUTO, NVL(S.ACRESCIMO1, 0) + NVL(S.ACRESCIMO2, 0) ACRESCIMOS,\n"
               "       NVL(S.DESCONTO1, 0) + NVL(S.DESCONTO2, 0) DESCONTOS, S.VALOR_LIQUIDO, S.%2\n"
               "  FROM %1 S\n"
               "  JOIN VELDA_FIN.TITULO_RECEBER T ON T.SEQUENCIAL_TITULO_RECEBER = S.SEQUENCIAL_TITULO_RECEBER\n%3"
               " WHERE %4\n"
               " ORDER BY T.CODIGO_ESPECIE, T.NUMERO_TITULO")
        .arg(tabela, chave, juncao, condicao);
}

}  // namespace

// Prepares the whole tab once: the SQL of the list and its four detail queries, the updates for
// the accounts, the controls and their events. PageControl1 and TabSheet2 must exist before it
// runs, as the panels are placed on the one and OnChange is set on the other. No query is opened
// here; EntraLiquidados does that when the tab is entered.
void TF_Recebimento_Titulo::CriaLiquidados() {
    // The added row with code 0 is what Q_Baixa takes as no filter by type. The other rows pass
    // the same receiving and permission tests as the list, so a type the user may not use cannot
    // be picked.
    Q_Tipo_Baixa.SQL().SetText(QStringLiteral(
        "SELECT 0 CODIGO_TIPO_BAIXA, '<Todos>' DESCRICAO FROM DUAL\n"
        "UNION ALL\n"
        "SELECT CODIGO_TIPO_BAIXA, DESCRICAO FROM VELDA_FIN.TIPO_BAIXA\n"
        " WHERE TIPO IN ('C', 'B', 'N', 'D', 'F', 'V') AND RECEBER = 1\n"
        "   AND VELDA_FIN.PKG_TIPO_BAIXA.PERMISSAO_USUARIO(CODIGO_TIPO_BAIXA) = 1\n"
        " ORDER BY 1"));
    // Four kinds of settlement in one list. UNION takes the column names from the first SELECT, so
    // a conversion's number travels in SEQUENCIAL_RECEBIMENTO_FATURA. Type 'V' is left out of the
    // first part because those settlements appear as conversions in the last. The type filter acts
    // before the window sums: with rows of 100, 50 and 25 and a type that keeps 100 and 25, each
    // row carries VALOR_TOTAL 125 and QUANTIDADE_TOTAL 2. TRUNC makes both period ends inclusive,
    // whatever the time of day.
    Q_Baixa.SQL().SetText(
        QStringLiteral("SELECT X.*, SUM(X.VALOR) OVER () VALOR_TOTAL, COUNT(*) OVER () QUANTIDADE_TOTAL FROM (\n"
                       "SELECT DISTINCT TRUNC(F.DATA) DATA, 'T I T' ESPECIE, T.NUMERO_TITULO DOCUMENTO, F.VALOR_LIQUIDO VALOR,\n"
                       "       F.SEQUENCIAL_RECEBIMENTO_FATURA, T.SEQUENCIAL_TITULO_RECEBER TITULO, 0 MOVIMENTO_BANCARIO,\n"
                       "       0 CHEQUE_PRE, TB.DESCRICAO DESCRICAO_HISTORICO, F.CODIGO_TIPO_BAIXA\n"
                       "  FROM VELDA_FIN.RECEBIMENTO_FATURA F\n"
                       "  JOIN VELDA_FIN.TITULO_RECEBER T ON T.SEQUENCIAL_TITULO_RECEBER = F.SEQUENCIAL_TITULO_RECEBER\n"
                       "  JOIN VELDA_FIN.TIPO_BAIXA TB ON TB.CODIGO_TIPO_BAIXA = F.CODIGO_TIPO_BAIXA\n"
                       " WHERE TRUNC(F.DATA) BETWEEN :DATA_INICIAL AND :DATA_FINAL AND TB.TIPO <> 'V'\n") +
        FiltroTipoTitulo +
        QStringLiteral("UNION\n"
                       "SELECT DISTINCT TRUNC(M.DATA), M.CODIGO_ESPECIE_MOVIMENTO, M.DOCUMENTO, M.VALOR, 0, 0,\n"
                       "       M.SEQUENCIAL_MOVIMENTO, 0, H.DESCRICAO, R.CODIGO_TIPO_BAIXA\n"
                       "  FROM VELDA_FIN.MOVIMENTO_BANCARIO M\n"
                       "  JOIN VELDA_FIN.RECEBIMENTO_TITULO R ON R.SEQUENCIAL_MOVIMENTO_BANCARIO = M.SEQUENCIAL_MOVIMENTO\n"
                       "  JOIN VELDA_FIN.TITULO_RECEBER T ON T.SEQUENCIAL_TITULO_RECEBER = R.SEQUENCIAL_TITULO_RECEBER\n"
                       "  JOIN VELDA_FIN.TIPO_BAIXA TB ON TB.CODIGO_TIPO_BAIXA = R.CODIGO_TIPO_BAIXA\n"
                       "  LEFT JOIN VELDA_FIN.HISTORICO_BANCARIO H ON H.CODIGO_HISTORICO_BANCARIO = M.CODIGO_HISTORICO\n"
                       " WHERE TRUNC(R.DATA) BETWEEN :DATA_INICIAL AND :DATA_FINAL\n") +
        FiltroTipoTitulo +
        QStringLiteral("UNION\n"
                       "SELECT DISTINCT TRUNC(CH.DATA), 'P R E', TO_CHAR(CH.NUMERO_CHEQUE), CH.VALOR, 0, 0, 0,\n"
                       "       CH.SEQUENCIAL_CHEQUE_PRE, TB.DESCRICAO, RC.CODIGO_TIPO_BAIXA\n"
                       "  FROM VELDA_FIN.CHEQUE_PRE CH\n"
                       "  JOIN VELDA_FIN.LINK_RECEBIMENTO_CHEQUE L ON L.SEQUENCIAL_CHEQUE_PRE = CH.SEQUENCIAL_CHEQUE_PRE\n"
                       "  JOIN VELDA_FIN.RECEBIMENTO_TITULO_CHEQUE RC ON RC.ID_RECEBIMENTO_TITULO_CHEQUE = L.ID_RECEBIMENTO_TITULO_CHEQUE\n"
                       "  JOIN VELDA_FIN.TITULO_RECEBER T ON T.SEQUENCIAL_TITULO_RECEBER = RC.SEQUENCIAL_TITULO_RECEBER\n"
                       "  JOIN VELDA_FIN.TIPO_BAIXA TB ON TB.CODIGO_TIPO_BAIXA = RC.CODIGO_TIPO_BAIXA\n"
                       " WHERE TRUNC(RC.DATA) BETWEEN :DATA_INICIAL AND :DATA_FINAL\n") +
        FiltroTipoTitulo +
        QStringLiteral("UNION\n"
                       "SELECT DISTINCT TRUNC(C.DATA_CONVERSAO), 'CONV.', TO_CHAR(C.SEQUENCIAL_CONVERSAO_RECEBER),\n"
                       "       (SELECT SUM(D.VALOR) FROM VELDA_FIN.ITEM_CONVERSAO_RECEBER ID\n"
                       "          JOIN VELDA_FIN.TITULO_RECEBER D ON D.SEQUENCIAL_TITULO_RECEBER = ID.SEQUENCIAL_TITULO_DESTINO\n"
                       "         WHERE ID.SEQUENCIAL_CONVERSAO_RECEBER = C.SEQUENCIAL_CONVERSAO_RECEBER),\n"
                       "       C.SEQUENCIAL_CONVERSAO_RECEBER, 0, 0, 0, 'CONVERSÃO DE TÍTULOS', F.CODIGO_TIPO_BAIXA\n"
                       "  FROM VELDA_FIN.CONVERSAO_RECEBER C\n"
                       "  JOIN VELDA_FIN.ITEM_CONVERSAO_RECEBER I ON I.SEQUENCIAL_CONVERSAO_RECEBER = C.SEQUENCIAL_CONVERSAO_RECEBER\n"
                       "  JOIN VELDA_FIN.RECEBIMENTO_FATURA F ON F.SEQUENCIAL_TITULO_RECEBER = I.SEQUENCIAL_TITULO_ORIGEM\n"
                       "  JOIN VELDA_FIN.TITULO_RECEBER T ON T.SEQUENCIAL_TITULO_RECEBER = F.SEQUENCIAL_TITULO_RECEBER\n"
                       "  JOIN VELDA_FIN.TIPO_BAIXA TB ON TB.CODIGO_TIPO_BAIXA = F.CODIGO_TIPO_BAIXA\n"
                       " WHERE TRUNC(C.DATA_CONVERSAO) BETWEEN :DATA_INICIAL AND :DATA_FINAL AND TB.TIPO = 'V'\n") +
        FiltroTipoTitulo +
        QStringLiteral(") X\n WHERE (X.CODIGO_TIPO_BAIXA = :TIPO_BAIXA OR :TIPO_BAIXA = 0)\n ORDER BY X.DATA"));
    // One settlement row by its own key, so the detail of a title settlement has at most one line
    // if that key is unique.
    Q_Recebimento_Fatura.SQL().SetText(SqlDetalhe(QStringLiteral("VELDA_FIN.RECEBIMENTO_FATURA"),
                                                  QStringLiteral("SEQUENCIAL_RECEBIMENTO_FATURA"), QString(),
                                                  QStringLiteral("S.SEQUENCIAL_RECEBIMENTO_FATURA = :SEQUENCIAL_RECEBIMENTO_FATURA")));
    // One bank movement can settle several titles; each of its settlement rows becomes a detail
    // line.
    Q_Recebimento.SQL().SetText(SqlDetalhe(QStringLiteral("VELDA_FIN.RECEBIMENTO_TITULO"),
                                           QStringLiteral("SEQUENCIAL_MOVIMENTO_BANCARIO"), QString(),
                                           QStringLiteral("S.SEQUENCIAL_MOVIMENTO_BANCARIO = :MOVIMENTO_BANCARIO")));
    // The cheque is reached through the link table, so the filter is on L and not on the
    // settlement row. Each settlement linked to the cheque gives a line.
    Q_Recebimento_Titulo_Cheque.SQL().SetText(SqlDetalhe(
        QStringLiteral("VELDA_FIN.RECEBIMENTO_TITULO_CHEQUE"), QStringLiteral("ID_RECEBIMENTO_TITULO_CHEQUE"),
        QStringLiteral("  JOIN VELDA_FIN.LINK_RECEBIMENTO_CHEQUE L ON L.ID_RECEBIMENTO_TITULO_CHEQUE = S.ID_RECEBIMENTO_TITULO_CHEQUE\n"),
        QStringLiteral("L.SEQUENCIAL_CHEQUE_PRE = :CHEQUE_PRE")));
    // A conversion has no settlement row of its own here: its items name the origin titles, and
    // the settlement rows of those titles are listed.
    Q_Recebimento_Conversao.SQL().SetText(SqlDetalhe(
        QStringLiteral("VELDA_FIN.RECEBIMENTO_FATURA"), QStringLiteral("SEQUENCIAL_RECEBIMENTO_FATURA"), QString(),
        QStringLiteral("S.SEQUENCIAL_TITULO_RECEBER IN (SELECT I.SEQUENCIAL_TITULO_ORIGEM FROM VELDA_FIN.ITEM_CONVERSAO_RECEBER I\n"
                       "   WHERE I.SEQUENCIAL_CONVERSAO_RECEBER = :SEQUENCIAL_CONVERSAO)")));
    // Used by SpeedButton2Click after a title has left a movement. The count decides whether the
    // movement stays, and the sum becomes its new value; NVL gives 0 instead of null when no row
    // is left.
    Q_Soma_Liquido.SQL().SetText(QStringLiteral(
        "SELECT COUNT(*) CONTADOR, NVL(SUM(VALOR_LIQUIDO), 0) VALOR FROM VELDA_FIN.RECEBIMENTO_TITULO\n"
        " WHERE SEQUENCIAL_MOVIMENTO_BANCARIO = :MOVIMENTO"));
    // Only the four account columns are in the SET list, so an edit applied through these update
    // objects leaves gross, net, additions and discounts as they were settled.
    const QString contas = QStringLiteral(
        "CONTA_ACRESCIMO1 = :CONTA_ACRESCIMO1, CONTA_ACRESCIMO2 = :CONTA_ACRESCIMO2, CONTA_DESCONTO1 = :CONTA_DESCONTO1,\n"
        " CONTA_DESCONTO2 = :CONTA_DESCONTO2");
    // These three update objects serve the work query Q_Recebimento_Titulo, not the detail
    // queries: b_modificaClick attaches the one that fits the row's kind and afterwards puts
    // UPD_Recebimento_Titulo back.
    Upd_Recebimento_Titulo4.ModifySQL().SetText(
        QStringLiteral("UPDATE VELDA_FIN.RECEBIMENTO_FATURA SET %1\n"
                       " WHERE SEQUENCIAL_RECEBIMENTO_FATURA = :OLD_SEQUENCIAL_RECEBIMENTO_FATURA")
            .arg(contas));
    // Two keys are needed because a movement can cover several titles; with the movement alone,
    // one edit would write the same accounts to all of them.
    Upd_Recebimento_Titulo2.ModifySQL().SetText(
        QStringLiteral("UPDATE VELDA_FIN.RECEBIMENTO_TITULO SET %1\n"
                       " WHERE SEQUENCIAL_MOVIMENTO_BANCARIO = :OLD_SEQUENCIAL_MOVIMENTO_BANCARIO\n"
                       "   AND SEQUENCIAL_TITULO_RECEBER = :OLD_SEQUENCIAL_TITULO_RECEBER")
            .arg(contas));
    Upd_Recebimento_Titulo3.ModifySQL().SetText(
        QStringLiteral("UPDATE VELDA_FIN.RECEBIMENTO_TITULO_CHEQUE SET %1\n"
                       " WHERE ID_RECEBIMENTO_TITULO_CHEQUE = :OLD_ID_RECEBIMENTO_TITULO_CHEQUE")
            .arg(contas));
    // The four detail queries share their column names, so one handler formats them all, and
    // DS_Detalhe can switch between them without any change to DBGrid2's columns.
    for (data::Query* q : {&Q_Recebimento_Fatura, &Q_Recebimento, &Q_Recebimento_Titulo_Cheque, &Q_Recebimento_Conversao})
        q->AfterOpen = [](data::Dataset& d) {
            for (const char* c : {"VALOR_BRUTO", "ACRESCIMOS", "DESCONTOS", "VALOR_LIQUIDO"})
                if (auto* f = d.FindField(QLatin1String(c))) f->SetDisplayFormat(QStringLiteral(",0.00"));
        };

    // Returns the label so that the two which show results can be kept in members; for fixed texts
    // the return value is dropped.
    auto rotulo = [this](const QString& nome, const QString& texto, ui::Control* pai, int x, int y, int w) {
        auto* l = new ui::Label(this, nome, pai);
        l->SetCaption(texto);
        l->SetBounds(x, y, w, 15);
        return l;
    };
    // Sets only name, caption and place. The click handlers are attached further down, when all
    // controls they touch exist.
    auto botao = [this](const QString& nome, const QString& texto, ui::Control* pai, int x, int y, int w) {
        auto* b = new ui::SpeedButton(this, nome, pai);
        b->SetCaption(texto);
        b->SetBounds(x, y, w, 23);
        return b;
    };
    auto* filtro = new ui::Panel(this, QStringLiteral("Panel3"), TabSheet2);
    filtro->SetAlign(ui::alTop);
    filtro->SetHeight(36);
    filtro->SetCaption(QString());
    rotulo(QStringLiteral("Label_Periodo"), QStringLiteral("Período"), filtro, 8, 10, 46);
    DateEdit3 = new ui::DateEdit(this, QStringLiteral("DateEdit3"), filtro);
    DateEdit3->SetBounds(56, 7, 100, 21);
    DateEdit4 = new ui::DateEdit(this, QStringLiteral("DateEdit4"), filtro);
    DateEdit4->SetBounds(162, 7, 100, 21);
    rotulo(QStringLiteral("Label_TipoBaixa"), QStringLiteral("Tipo Baixa"), filtro, 274, 10, 60);
    DBLookupComboBox2 = new ui::DBLookupComboBox(this, QStringLiteral("DBLookupComboBox2"), filtro);
    DBLookupComboBox2->SetBounds(336, 7, 200, 21);
    // The list source only offers the choices. The chosen code is read from KeyValue when the
    // search runs, so a new choice changes nothing until "Executa" is clicked.
    DBLookupComboBox2->SetListSource(&DS_Tipo_Baixa);
    DBLookupComboBox2->SetKeyField(QStringLiteral("CODIGO_TIPO_BAIXA"));
    DBLookupComboBox2->SetListField(QStringLiteral("DESCRICAO;CODIGO_TIPO_BAIXA"));
    SpeedButton1 = botao(QStringLiteral("SpeedButton1"), QStringLiteral("Executa"), filtro, 548, 6, 80);
    SpeedButton1->SetHint(QStringLiteral("Executa Consulta"));
    b_cancelar = botao(QStringLiteral("b_cancelar"), QStringLiteral("C&ancelar"), filtro, 634, 6, 60);
    B_Imprime = botao(QStringLiteral("B_Imprime"), QStringLiteral("Im&prime"), filtro, 698, 6, 56);
    B_Imprime->SetHint(QStringLiteral("Imprime os titulos"));

    auto* rodape = new ui::Panel(this, QStringLiteral("Panel4"), TabSheet2);
    rodape->SetAlign(ui::alBottom);
    rodape->SetHeight(150);
    rodape->SetCaption(QString());
    rotulo(QStringLiteral("Label_Quantidade_T"), QStringLiteral("Quantidade"), rodape, 8, 4, 66);
    Label_Quantidade = rotulo(QStringLiteral("Label_Quantidade"), QString(), rodape, 76, 4, 60);
    rotulo(QStringLiteral("Label_ValorTotal_T"), QStringLiteral("Valor Total"), rodape, 150, 4, 66);
    Label_ValorTotal = rotulo(QStringLiteral("Label_ValorTotal"), QString(), rodape, 218, 4, 110);
    rotulo(QStringLiteral("Label_Detalhes"), QStringLiteral("Detalhes do Movimento"), rodape, 340, 4, 140);
    SpeedButton2 = botao(QStringLiteral("SpeedButton2"), QStringLiteral("Ca&ncelar"), rodape, 580, 0, 80);
    b_modifica = botao(QStringLiteral("b_modifica"), QStringLiteral("&Modifica"), rodape, 664, 0, 80);
    DBGrid2 = new ui::DBGrid(this, QStringLiteral("DBGrid2"), rodape);
    // The grid starts below the row of labels and buttons, and 26 + 124 = 150 reaches exactly the
    // panel's height; a change of one number needs the other two adjusted.
    DBGrid2->SetBounds(0, 26, 756, 124);
    DBGrid2->SetReadOnly(true);
    const std::pair<const char*, const char*> detalhe[] = {
        {"CODIGO_ESPECIE", "Espécie"}, {"NUMERO_TITULO", "Título"}, {"CODIGO_CLIENTE", "Cliente"},
        {"DESCRICAO", "Sacado"},       {"VALOR_BRUTO", "Bruto"},    {"ACRESCIMOS", "Acrésc."},
        {"DESCONTOS", "Desc."},        {"VALOR_LIQUIDO", "Líquido"}};
    // Field names are plain ASCII, but the captions have accents and must go through fromUtf8 to
    // show correctly.
    for (const auto& [campo, titulo] : detalhe) {
        auto* c = DBGrid2->Columns.Add();
        c->FieldName = QLatin1String(campo);
        c->Title.Caption = QString::fromUtf8(titulo);
        if (QLatin1String(campo) == QLatin1String("DESCRICAO")) c->Width = 260;
    }
    DBGrid2->SetDataSource(&DS_Detalhe);

    // Aligned to the client area, it takes what the top panel and the bottom panel leave free.
    DBGrid1 = new ui::DBGrid(this, QStringLiteral("DBGrid1"), TabSheet2);
    DBGrid1->SetAlign(ui::alClient);
    DBGrid1->SetReadOnly(true);
    const std::pair<const char*, const char*> movimento[] = {{"DATA", "Data"},      {"CODIGO_TIPO_BAIXA", "Tipo"},
                                                             {"ESPECIE", "Esp."},   {"DOCUMENTO", "Documento"},
                                                             {"DESCRICAO_HISTORICO", "Histórico"}, {"VALOR", "Valor"}};
    for (const auto& [campo, titulo] : movimento) {
        auto* c = DBGrid1->Columns.Add();
        c->FieldName = QLatin1String(campo);
        c->Title.Caption = QString::fromUtf8(titulo);
        const QLatin1String f(campo);
        c->Width = f == QLatin1String("DESCRICAO_HISTORICO") ? 260 : f == QLatin1String("DOCUMENTO") ? 110 : f == QLatin1String("DATA") ? 80 : 70;
    }
    DBGrid1->SetDataSource(&DS_Baixa);
    DBGrid1->OnTitleClick = [this](ui::DBGridColumn* coluna) { OrdenaColunaMarcador(DBGrid1, coluna); };
    DBGrid2->OnTitleClick = [this](ui::DBGridColumn* coluna) { OrdenaColunaMarcador(DBGrid2, coluna); };
    // A double click does the same as "Modifica". It calls the handler directly and not through
    // the button, so the button's state has to be tested here; this is what keeps a conversion row
    // out.
    DBGrid2->OnDblClick = [this](ui::Component& s) {
        if (b_modifica->Enabled() && b_modifica->Visible()) b_modificaClick(s);
    };

    // Runs at each opening of the list and sets everything that depends on whether it has rows.
    // What depends on the kind of the current row is set afterwards by MostraDetalhe.
    Q_Baixa.AfterOpen = [this](data::Dataset& d) {
        for (const char* c : {"VALOR", "VALOR_TOTAL"})
            if (auto* f = d.FindField(QLatin1String(c))) f->SetDisplayFormat(QStringLiteral("##,###,##0.00"));
        const bool linhas = !d.IsEmpty();
        // Cancelling needs both a row and the user's right; b_cancelarClick tests both again
        // before it deletes.
        b_cancelar->SetEnabled(linhas && permite_cancelar == 1);
        // A first setting only: MostraDetalhe switches it off again when the current row is a
        // conversion.
        b_modifica->SetEnabled(linhas);
        // The totals are window results repeated on each row, so the current row is enough and no
        // loop is needed. An empty result has no row to read them from, hence the fixed texts.
        Label_Quantidade->SetCaption(linhas ? d.FieldByName(QStringLiteral("QUANTIDADE_TOTAL"))->AsString() : QStringLiteral("0"));
        Label_ValorTotal->SetCaption(linhas ? d.FieldByName(QStringLiteral("VALOR_TOTAL"))->DisplayText() : QString());
        if (!linhas) {
            for (data::Query* q : {&Q_Recebimento, &Q_Recebimento_Titulo_Cheque, &Q_Recebimento_Conversao}) q->Close();
            // With no rows MostraDetalhe does not run, so the state left by the last row of an
            // earlier search has to be reset here.
            SpeedButton2->SetEnabled(false);
        }
    };
    // Keeps the detail in step with the list. The test for rows is needed because TipoLinha and
    // MostraDetalhe read the current row's keys.
    Q_Baixa.AfterScroll = [this](data::Dataset& d) {
        if (!d.IsEmpty()) MostraDetalhe();
    };
    SpeedButton1->OnClick = [this](ui::Component& s) { SpeedButton1Click(s); };
    b_cancelar->OnClick = [this](ui::Component& s) { b_cancelarClick(s); };
    SpeedButton2->OnClick = [this](ui::Component& s) { SpeedButton2Click(s); };
    b_modifica->OnClick = [this](ui::Component& s) { b_modificaClick(s); };
    B_Imprime->OnClick = [this](ui::Component& s) { B_ImprimeClick(s); };
    // Nothing can be cancelled or modified before a search has brought rows; Q_Baixa's AfterOpen
    // and MostraDetalhe enable the buttons from then on.
    b_cancelar->SetEnabled(false);
    SpeedButton2->SetEnabled(false);
    b_modifica->SetEnabled(false);
    // b_detalhes belongs to the open titles. EntraLiquidados disables it on this tab, and on
    // leaving it comes back only if the list of open titles is open and has rows.
    PageControl1->OnChange = [this](ui::Component&) {
        if (PageControl1->ActivePage() == TabSheet2)
            EntraLiquidados();
        else
            b_detalhes->SetEnabled(Q_Titulo_Aberto.Active() && !Q_Titulo_Aberto.IsEmpty());
    };
}

// Prepares each entry to the tab and, when a period is known and no list is open yet, runs the
// search without a click.
void TF_Recebimento_Titulo::EntraLiquidados() {
    b_detalhes->SetEnabled(false);
    // The other tab's period is taken over only while both dates here are empty and its criterion
    // is the one at index 3, so dates already typed are kept.
    if (!DateEdit3->Date().isValid() && !DateEdit4->Date().isValid() && ComboBox1->ItemIndex() == 3) {
        DateEdit3->SetDate(DateEdit1->Date());
        DateEdit4->SetDate(DateEdit2->Date());
    }
    // Opened once and then kept, so later entries to the tab do not read the types again.
    if (!Q_Tipo_Baixa.Active()) Q_Tipo_Baixa.Open();
    DBLookupComboBox2->SetKeyValue(0);
    // An open list is not searched again on return to the tab. Both dates must be valid, since the
    // query's BETWEEN needs the two ends.
    if (!Q_Baixa.Active() && DateEdit3->Date().isValid() && DateEdit4->Date().isValid()) SpeedButton1->Click();
}

// Reads all criteria afresh from the controls. The cancellations reach it through
// SpeedButton1->Click(), so their refresh uses the period and filters on the screen at that
// moment.
void TF_Recebimento_Titulo::SpeedButton1Click(ui::Component&) {
    Q_Baixa.Close();
    Q_Baixa.ParamByName(QStringLiteral("DATA_INICIAL"))->SetValue(DateEdit3->DateValue());
    Q_Baixa.ParamByName(QStringLiteral("DATA_FINAL"))->SetValue(DateEdit4->DateValue());
    // An empty choice converts to 0, which the query takes as all companies; the same holds for
    // the settlement type below.
    Q_Baixa.ParamByName(QStringLiteral("EMPRESA"))->SetAsInteger(DBLookupComboBox3->KeyValue().toInt());
    // Unlike the company, the local company has no value for all: the titles must match it
    // exactly.
    Q_Baixa.ParamByName(QStringLiteral("LOCAL"))->SetAsInteger(EmpresaBaixa());
    Q_Baixa.ParamByName(QStringLiteral("TIPO_BAIXA"))->SetAsInteger(DBLookupComboBox2->KeyValue().toInt());
    Q_Baixa.Open();
    // Loads the titles of the row the list opens on, without relying on AfterScroll for it.
    if (!Q_Baixa.IsEmpty()) MostraDetalhe();
}

// The kind follows from which key of the row is not 0, as each part of the union fills its own and
// sets the others to 0. With TITULO 0, MOVIMENTO_BANCARIO 0 and CHEQUE_PRE 57 the row is a cheque.
// A conversion has 0 in all three and is what remains. A new kind in the list needs its own key
// column and a test before the last return.
TF_Recebimento_Titulo::Baixa TF_Recebimento_Titulo::TipoLinha() const {
    auto v = [this](const char* c) { return Q_Baixa.FieldByName(QLatin1String(c))->AsFloat(); };
    if (v("TITULO") != 0) return Baixa::Titulo;
    if (v("MOVIMENTO_BANCARIO") != 0) return Baixa::Banco;
    if (v("CHEQUE_PRE") != 0) return Baixa::Cheque;
    return Baixa::Conversao;
}

// Shows the titles of the current row: it picks the query by the row's kind, passes the row's key
// and points DS_Detalhe to it. It needs an open list with a current row. The buttons set at the
// end depend on the same kind, so they change as the user moves through the list.
void TF_Recebimento_Titulo::MostraDetalhe() {
    const Baixa tipo = TipoLinha();
    data::Query* detalhe = nullptr;
    QString parametro, campo;
    switch (tipo) {
        case Baixa::Titulo:
            detalhe = &Q_Recebimento_Fatura;
            parametro = QStringLiteral("SEQUENCIAL_RECEBIMENTO_FATURA");
            campo = parametro;
            break;
        case Baixa::Banco:
            detalhe = &Q_Recebimento;
            parametro = campo = QStringLiteral("MOVIMENTO_BANCARIO");
            break;
        case Baixa::Cheque:
            detalhe = &Q_Recebimento_Titulo_Cheque;
            parametro = campo = QStringLiteral("CHEQUE_PRE");
            break;
        case Baixa::Conversao:
            detalhe = &Q_Recebimento_Conversao;
            parametro = QStringLiteral("SEQUENCIAL_CONVERSAO");
            // The conversion's number is in this column, although in title rows the same column
            // holds the settlement's key; the kind must therefore be known before the value is
            // used.
            campo = QStringLiteral("SEQUENCIAL_RECEBIMENTO_FATURA");
            break;
    }
    // At most one detail query stays open. SpeedButton2Click relies on it: an active Q_Recebimento
    // means that the titles shown are those of a bank movement.
    for (data::Query* q : {&Q_Recebimento_Fatura, &Q_Recebimento, &Q_Recebimento_Titulo_Cheque, &Q_Recebimento_Conversao})
        if (q != detalhe) q->Close();
    // Closed also when the kind has not changed, because the new key takes effect only when the
    // query is opened again.
    detalhe->Close();
    detalhe->ParamByName(parametro)->SetAsFloat(Q_Baixa.FieldByName(campo)->AsFloat());
    detalhe->Open();
    // b_modificaClick takes its query from this data source, so it has to follow every change of
    // kind.
    DS_Detalhe.SetDataSet(detalhe);
    // The accounts of a conversion's settlements cannot be edited here; b_modificaClick has no
    // table for that kind and leaves at once.
    b_modifica->SetEnabled(tipo != Baixa::Conversao);
    // Only a bank movement can lose a single title; the other kinds are cancelled as a whole with
    // b_cancelar.
    SpeedButton2->SetEnabled(tipo == Baixa::Banco && permite_cancelar == 1);
    // Promissory notes are printed for the destination titles of a conversion, so the button is
    // hidden for other kinds.
    B_Imprime->SetVisible(tipo == Baixa::Conversao);
}

// Runs the steps given by b_cancelarClick or SpeedButton2Click as a unit: if one statement fails,
// the deletions made before it are undone as well.
void TF_Recebimento_Titulo::ExecutaCancelamento(const std::function<void()>& passos) {
    // One cancellation is one transaction, committed before the screen goes on, in a goods return as
    // well (its wizard opens none around the screen); a transaction a caller holds stays the caller's.
    data::Database& banco = Data_Base();
    // Has to be read before StartTransaction, after which a transaction is active in either case.
    const bool propria = !banco.InTransaction();
    if (propria) banco.StartTransaction();
    try {
        passos();
    } catch (...) {
        banco.Rollback();
        // Passed on so that the click handler stops too: its refresh of the screen follows this
        // call and is meant for steps that went through.
        throw;
    }
    if (propria || !devolucao) banco.Commit();
}

// Cancels the whole settlement of the current row, with all its titles. Nothing is deleted without
// the user's right, a current row and a "Yes" to the question.
void TF_Recebimento_Titulo::b_cancelarClick(ui::Component&) {
    // The right is the user's, whatever enabled the button.
    if (permite_cancelar != 1 || !Q_Baixa.Active() || Q_Baixa.IsEmpty()) return;
    if (ui::MessageDlg(QStringLiteral("Deseja Realmente Cancelar a Baixa ?"), ui::mtConfirmation, ui::mbYesNo) != ui::mrYes)
        return;
    // The kind is taken from the row the user confirmed, before any statement runs; the list is
    // only reopened after the steps are done.
    const Baixa tipo = TipoLinha();
    auto chave = [this](const char* c) { return Q_Baixa.FieldByName(QLatin1String(c))->AsFloat(); };
    ExecutaCancelamento([&] {
        data::Query q(&Data_Base(), "Q_Cancela");
        // Each statement here names its parameter CHAVE, so one helper serves them all; it closes
        // the query first, as the same object runs two statements for a bank movement.
        auto executa = [&q](const QString& sql, double valor) {
            q.Close();
            q.SQL().SetText(sql);
            q.ParamByName(QStringLiteral("CHAVE"))->SetAsFloat(valor);
            q.ExecSQL();
        };
        switch (tipo) {
            case Baixa::Titulo:
                executa(QStringLiteral("DELETE FROM VELDA_FIN.RECEBIMENTO_FATURA WHERE SEQUENCIAL_RECEBIMENTO_FATURA = :CHAVE"),
                        chave("SEQUENCIAL_RECEBIMENTO_FATURA"));
                break;
            case Baixa::Banco:
                // The settlement rows carry the movement's number, so they go first; in the other
                // order they would for a moment point to a movement that no longer exists.
                executa(QStringLiteral("DELETE FROM VELDA_FIN.RECEBIMENTO_TITULO WHERE SEQUENCIAL_MOVIMENTO_BANCARIO = :CHAVE"),
                        chave("MOVIMENTO_BANCARIO"));
                executa(QStringLiteral("DELETE FROM VELDA_FIN.MOVIMENTO_BANCARIO WHERE SEQUENCIAL_MOVIMENTO = :CHAVE"),
                        chave("MOVIMENTO_BANCARIO"));
                break;
            case Baixa::Cheque:
                executa(QStringLiteral("BEGIN VELDA_FIN.PKG_CHEQUE_PRE.EXCLUIR(:CHAVE); END;"), chave("CHEQUE_PRE"));
                break;
            case Baixa::Conversao:
                // Items go before the conversion they belong to. Both deletions are in one block
                // with the same parameter, so the key is set once.
                executa(QStringLiteral("BEGIN\n"
                                       "  DELETE FROM VELDA_FIN.ITEM_CONVERSAO_RECEBER WHERE SEQUENCIAL_CONVERSAO_RECEBER = :CHAVE;\n"
                                       "  DELETE FROM VELDA_FIN.CONVERSAO_RECEBER WHERE SEQUENCIAL_CONVERSAO_RECEBER = :CHAVE;\n"
                                       "END;"),
                        chave("SEQUENCIAL_RECEBIMENTO_FATURA"));
                break;
        }
    });
    Reativa_Sql();
    // Searches again with the criteria on the screen, which removes the cancelled row and brings
    // the count and total up to date.
    SpeedButton1->Click();
}

// Takes one title out of a bank movement and leaves the others settled. The movement's value is
// then recalculated, or the movement is deleted when this was its last title.
void TF_Recebimento_Titulo::SpeedButton2Click(ui::Component&) {
    if (permite_cancelar != 1 || !Q_Recebimento.Active() || Q_Recebimento.IsEmpty()) return;
    // Both keys are copied before the steps begin, so the statements and the later choice of
    // refresh do not depend on the detail row still being there.
    const double movimento = Q_Recebimento.FieldByName(QStringLiteral("SEQUENCIAL_MOVIMENTO_BANCARIO"))->AsFloat();
    const double titulo = Q_Recebimento.FieldByName(QStringLiteral("SEQUENCIAL_TITULO_RECEBER"))->AsFloat();
    bool semTitulos = false;
    ExecutaCancelamento([&] {
        data::Query q(&Data_Base(), "Q_RetiraTitulo");
        q.SQL().SetText(QStringLiteral("DELETE FROM VELDA_FIN.RECEBIMENTO_TITULO WHERE SEQUENCIAL_MOVIMENTO_BANCARIO = :MOVIMENTO\n"
                                       "   AND SEQUENCIAL_TITULO_RECEBER = :TITULO"));
        q.ParamByName(QStringLiteral("MOVIMENTO"))->SetAsFloat(movimento);
        q.ParamByName(QStringLiteral("TITULO"))->SetAsFloat(titulo);
        q.ExecSQL();
        data::Query t(&Data_Base(), "Q_ReabreTitulo");
        t.SQL().SetText(QStringLiteral("UPDATE VELDA_FIN.TITULO_RECEBER SET VALOR_RECEBIDO = 0, CODIGO_TIPO_BAIXA = NULL,\n"
                                       "       DATA_BAIXA = NULL, USUARIO_BAIXA = NULL WHERE SEQUENCIAL_TITULO_RECEBER = :TITULO"));
        t.ParamByName(QStringLiteral("TITULO"))->SetAsFloat(titulo);
        t.ExecSQL();
        // Must come after the deletion and in the same transaction, so that the sum already lacks
        // the removed title. Closing first makes sure that it is calculated again for this
        // movement.
        Q_Soma_Liquido.Close();
        Q_Soma_Liquido.ParamByName(QStringLiteral("MOVIMENTO"))->SetAsFloat(movimento);
        Q_Soma_Liquido.Open();
        data::Query m(&Data_Base(), "Q_Movimento_Soma");
        // Take a movement of 300 with titles of 100 and 200. Removing the first leaves a count of
        // 1 and a sum of 200, which becomes the movement's value. Removing the second leaves a
        // count of 0, and the movement goes. The count is tested and not the sum, since rows with
        // a net value of 0 still belong to the movement.
        if (Q_Soma_Liquido.FieldByName(QStringLiteral("CONTADOR"))->AsInteger() <= 0) {
            m.SQL().SetText(QStringLiteral("DELETE FROM VELDA_FIN.MOVIMENTO_BANCARIO WHERE SEQUENCIAL_MOVIMENTO = :MOVIMENTO"));
            semTitulos = true;
        } else {
            m.SQL().SetText(QStringLiteral("UPDATE VELDA_FIN.MOVIMENTO_BANCARIO SET VALOR = :VALOR WHERE SEQUENCIAL_MOVIMENTO = :MOVIMENTO"));
            m.ParamByName(QStringLiteral("VALOR"))->SetAsFloat(Q_Soma_Liquido.FieldByName(QStringLiteral("VALOR"))->AsFloat());
        }
        // Set after the branches because both statements use this parameter; VALOR exists only in
        // the update.
        m.ParamByName(QStringLiteral("MOVIMENTO"))->SetAsFloat(movimento);
        m.ExecSQL();
    });
    // A deleted movement has to leave the list, so the search runs again. Otherwise the same
    // movement's titles are reopened, with the key MostraDetalhe set, and the user stays on the
    // row.
    if (semTitulos) {
        SpeedButton1->Click();
    } else {
        Q_Recebimento.Close();
        Q_Recebimento.Open();
    }
    Reativa_Sql();
}

// Edits the accounts of a settled title with the dialog used for proposals. For the time of the
// edit the work query reads the settlement table instead of WORK_RECEBIMENTO and writes through
// the update object of that table. The dialog thus finds the columns it knows.
void TF_Recebimento_Titulo::b_modificaClick(ui::Component&) {
    // The cast holds because MostraDetalhe gives this data source one of its four data::Query
    // objects. Before the first detail is shown there may be none, which the next test covers.
    data::Query* detalhe = DS_Detalhe.DataSet() ? static_cast<data::Query*>(DS_Detalhe.DataSet()) : nullptr;
    if (!Q_Baixa.Active() || Q_Baixa.IsEmpty() || !detalhe || !detalhe->Active() || detalhe->IsEmpty()) return;
    const Baixa tipo = TipoLinha();
    if (tipo == Baixa::Conversao) return;
    QString tabela, condicao;
    data::UpdateSQL* atualiza = nullptr;
    data::Query& w = Q_Recebimento_Titulo;
    const auto valor = [detalhe](const char* c) {
        return QString::number(detalhe->FieldByName(QLatin1String(c))->AsFloat(), 'f', 0);
    };
    switch (tipo) {
        case Baixa::Titulo:
            tabela = QStringLiteral("VELDA_FIN.RECEBIMENTO_FATURA");
            condicao = QStringLiteral("WORK_RECEBIMENTO.SEQUENCIAL_RECEBIMENTO_FATURA = :CHAVE1");
            atualiza = &Upd_Recebimento_Titulo4;
            break;
        case Baixa::Banco:
            tabela = QStringLiteral("VELDA_FIN.RECEBIMENTO_TITULO");
            // For a bank movement the title is part of the key; otherwise all titles of the
            // movement would come into the dialog.
            condicao = QStringLiteral("WORK_RECEBIMENTO.SEQUENCIAL_MOVIMENTO_BANCARIO = :CHAVE1 AND "
                                      "WORK_RECEBIMENTO.SEQUENCIAL_TITULO_RECEBER = :CHAVE2");
            atualiza = &Upd_Recebimento_Titulo2;
            break;
        // Only the cheque gets here, as the conversion has already returned.
        default:
            tabela = QStringLiteral("VELDA_FIN.RECEBIMENTO_TITULO_CHEQUE");
            condicao = QStringLiteral("WORK_RECEBIMENTO.ID_RECEBIMENTO_TITULO_CHEQUE = :CHAVE1");
            atualiza = &Upd_Recebimento_Titulo3;
            break;
    }
    // The work query's columns over the settlement table of the row's kind.
    QString sql = sql_anterior.left(sql_anterior.indexOf(QLatin1String(" WHERE ")));
    // The settlement table gets the alias WORK_RECEBIMENTO, so columns and conditions qualified
    // with that name stay valid. The replacement needs the FROM line of sql_anterior letter for
    // letter, with its two leading spaces and line break; if that line is reworded, nothing is
    // replaced and the work table is read.
    sql.replace(QStringLiteral("  FROM WORK_RECEBIMENTO\n"), QStringLiteral("  FROM %1 WORK_RECEBIMENTO\n").arg(tabela));
    w.Close();
    w.SQL().SetText(sql + QStringLiteral(" WHERE ") + condicao);
    w.SetUpdateObject(atualiza);
    // Gives the work query its own SQL and update object back on every way out, also when the
    // dialog or an opening throws. Without it the next proposal would work on a settlement table.
    // It is declared before the dialog, so the dialog is destroyed first, while the query is still
    // as it was given to it.
    const auto volta = qScopeGuard([this, &w] {
        w.Close();
        w.SQL().SetText(sql_anterior);
        w.SetUpdateObject(&UPD_Recebimento_Titulo);
    });
    // The key comes from the selected detail line and not from the list, so with several titles
    // the one marked in DBGrid2 is edited.
    w.ParamByName(QStringLiteral("CHAVE1"))
        ->SetAsFloat(detalhe->FieldByName(tipo == Baixa::Titulo  ? QStringLiteral("SEQUENCIAL_RECEBIMENTO_FATURA")
                                          : tipo == Baixa::Banco ? QStringLiteral("SEQUENCIAL_MOVIMENTO_BANCARIO")
                                                                 : QStringLiteral("ID_RECEBIMENTO_TITULO_CHEQUE"))
                         ->AsFloat());
    if (tipo == Baixa::Banco) w.ParamByName(QStringLiteral("CHAVE2"))->SetAsFloat(valor("SEQUENCIAL_TITULO_RECEBER").toDouble());
    w.Open();
    std::unique_ptr<TF_Recebimento_Titulo_Banco_Detalhe> linha(new TF_Recebimento_Titulo_Banco_Detalhe(this));
    linha->devolucao = devolucao;
    linha->empresa_local = EmpresaBaixa();
    // Set before AlteraRegistro, like the two values above it, so that the dialog has them when it
    // starts on the record. It agrees with the update objects, which write the accounts alone.
    linha->somente_contas = true;
    linha->AlteraRegistro(&w);
    // Read again so that the grid shows what is now stored; the parameter is kept, so the same
    // settlement is listed.
    detalhe->Close();
    detalhe->Open();
}

// Prints the promissory notes of the titles a conversion created. Their keys are handed over
// through the stored selection filled below, not as a parameter of the report.
void TF_Recebimento_Titulo::B_ImprimeClick(ui::Component&) {
    if (!Q_Baixa.Active() || Q_Baixa.IsEmpty() || TipoLinha() != Baixa::Conversao) return;
    // The selection is emptied before the loop fills it; keys left from an earlier use would
    // otherwise be printed along.
    LimpaClausulaIn(0);
    data::Query q(&Data_Base(), "Q_Destinos");
    // Items without a destination title are left out, as they would put a null key into the
    // selection.
    q.SQL().SetText(QStringLiteral("SELECT SEQUENCIAL_TITULO_DESTINO FROM VELDA_FIN.ITEM_CONVERSAO_RECEBER\n"
                                   " WHERE SEQUENCIAL_CONVERSAO_RECEBER = :CONVERSAO AND SEQUENCIAL_TITULO_DESTINO IS NOT NULL"));
    // In a conversion row this column holds the conversion's number, which is why the kind is
    // tested at the start.
    q.ParamByName(QStringLiteral("CONVERSAO"))->SetAsFloat(Q_Baixa.FieldByName(QStringLiteral("SEQUENCIAL_RECEBIMENTO_FATURA"))->AsFloat());
    q.Open();
    for (q.First(); !q.Eof(); q.Next()) InsereClausulaIn(0, q.Fields(0)->Value());
    // The notes' selection is committed at once, before the preview opens.
    Data_Base().CommitAtOnce();
    std::unique_ptr<TF_RRelatorioNotaPromissoria> nota(new TF_RRelatorioNotaPromissoria());
    // Closed and opened after the commit, so the report reads the selection just stored even if
    // its query was already open.
    nota->Q_Relatorio.Close();
    nota->Q_Relatorio.Open();
    nota->Preview();
}
