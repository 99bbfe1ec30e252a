// "&Receituário" of the invoiced-notes list (AGRI companies): the agronomic prescriptions of the selected
// notes are issued under an agronomist where a note has none yet, listed in TF_Receituarios and printed one
// page each on the dot-matrix printer.

#include <memory>

#include "core/U_DataModule_Library.h"
#include "core/U_PesquisaGlobal.h"
#include "core/U_Utilitarios.h"
#include "core/U_VELDA.h"
#include "platform/data/Database.h"
#include "platform/data/Field.h"
#include "platform/rtl/SysUtils.h"
#include "platform/textprint/RDprint.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/GridDBGrid.h"
#include "sales/notes/invoiced/U_Nota_Faturada.h"
#include "sales/notes/invoiced/U_Receituarios.h"

namespace {

// Returns a closed query on the shared database with its text already set, so that the caller
// binds the parameters and then opens or executes it. The unique_ptr frees the query when its
// block ends, also when an exception leaves the block.
std::unique_ptr<data::Query> Consulta(const char* nome, const QString& sql) {
    auto q = std::make_unique<data::Query>(&Data_Base(), nome);
    q->SQL().SetText(sql);
    return q;
}

}  // namespace

// Collects note ids under key 1 of the IN clause, issuing prescriptions on the way, and then opens
// the window. The window gets no argument naming the notes, so a selected note that is skipped
// must simply never be inserted under that key.
void TF_Nota_Faturada::b_receituarioClick(ui::Component&) {
    // 1. The selection stands on its own, committed at once: no path leaves the session inside a
    // transaction (each note's prescriptions commit as they are issued).
    LimpaClausulaIn(1);
    // Committed before the selection is checked, so that the early return below leaves nothing
    // pending.
    Data_Base().CommitAtOnce();
    // 2.
    if (!Q_Nota_Fiscal.Active() || DBGrid1->SelectedRows.Count() == 0 ||
        !DBGrid1->SelectedRows.CurrentRowSelected()) {
        // Reached when the list is closed, when no row is selected, or when the cursor stands on a
        // row outside the selection. The last case matters because step 3 reads the cursor's row.
        ui::MessageDlg(QStringLiteral("ATENÇÃO: É necessário selecionar a(s) nota(s) !"), ui::mtInformation,
                       ui::MsgDlgButtons{ui::mbOK});
        if (DBGrid1->CanFocus()) DBGrid1->SetFocus();
        return;
    }
    // 3. Products of the current note sold for no culture get no prescription.
    {
        // The code shown is not always that of the product sold: u is the product of the same
        // material and unit with a box quantity of 1 or null. An item sold as a box of 12 is thus
        // reported under its single-unit code, and DISTINCT folds several box sizes into one. The
        // order item is left-joined, so an item without one also counts as having no culture.
        auto S = Consulta(
            "Q_ProdutosSemCultura",
            QStringLiteral("SELECT DISTINCT u.CODIGO_PRODUTO\n"
                           "  FROM VELDA_VEN.ITEM_SAIDA_PRODUTO i\n"
                           "  JOIN VELDA_VEN.PRODUTO p ON p.SEQUENCIAL_PRODUTO = i.SEQUENCIAL_PRODUTO\n"
                           "  JOIN VELDA_VEN.PRODUTO u ON u.CODIGO_MATERIAL = p.CODIGO_MATERIAL AND "
                           "NVL(u.QUANTIDADE_CAIXA, 1) = 1\n"
                           "                          AND u.UNIDADE_MEDIDA = p.UNIDADE_MEDIDA\n"
                           "  LEFT JOIN VELDA_VEN.ITEM_PEDIDO ip ON ip.SEQUENCIAL_ITEM_PEDIDO = "
                           "i.SEQUENCIAL_ITEM_PEDIDO\n"
                           " WHERE i.SEQUENCIAL_NOTA_SAIDA = :nota AND ip.ID_CULTURA IS NULL\n"
                           " ORDER BY u.CODIGO_PRODUTO"));
        // Only the row under the cursor is looked up, whatever else is selected. The message just
        // informs, and the issuing goes on after it.
        S->ParamByName(QStringLiteral("nota"))
            ->SetValue(Q_Nota_Fiscal.FieldByName(QStringLiteral("SEQUENCIAL_NOTA_SAIDA"))->Value());
        S->Open();
        QStringList codigos;
        for (; !S->Eof(); S->Next()) codigos << S->FieldByName(QStringLiteral("CODIGO_PRODUTO"))->AsString();
        if (!codigos.isEmpty())
            ui::MessageDlg(
                QStringLiteral("As receitas para os produtos ") + codigos.join(QLatin1Char(',')) +
                    QStringLiteral(" não foram geradas porque não possuem culturas no cadastro de pedidos !"),
                ui::mtInformation, ui::MsgDlgButtons{ui::mbOK});
    }
    // 4. Notes with prescriptions are listed again; the others get them under the agronomist chosen once.
    QVariant agronomo;
    // The loop moves the list's own cursor from note to note. Controls stay off meanwhile so that
    // the grid does not follow, and both ways out of the loop must restore the bookmark and switch
    // them on again.
    Q_Nota_Fiscal.DisableControls();
    const data::TBookmark atual = Q_Nota_Fiscal.GetBookmark();
    try {
        for (int i = 0; i < DBGrid1->SelectedRows.Count(); ++i) {
            Q_Nota_Fiscal.GotoBookmark(DBGrid1->SelectedRows[i]);
            const QString situacao =
                Q_Nota_Fiscal.FieldByName(QStringLiteral("DESCRICAO_SITUACAO"))->AsString();
            // Cancelled and denied notes are neither listed nor issued. The test compares the
            // description text exactly, so it depends on the wording the list's query returns.
            if (situacao == QLatin1String("Cancelada") || situacao == QLatin1String("Denegada")) continue;
            const QVariant nota = Q_Nota_Fiscal.FieldByName(QStringLiteral("SEQUENCIAL_NOTA_SAIDA"))->Value();
            // One prescription on a single item is enough to treat the whole note as issued, which
            // keeps a second click from issuing it twice. COUNT(*) returns one row even for no
            // match, so the field can be read without testing Eof.
            auto E = Consulta("Q_Emitidos",
                              QStringLiteral("SELECT COUNT(*) QTDE FROM VELDA_AGR.EMISSAO_RECEITUARIO er\n"
                                             "  JOIN VELDA_VEN.ITEM_SAIDA_PRODUTO i ON "
                                             "i.ID_ITEM_SAIDA_PRODUTO = er.ID_ITEM_SAIDA_PRODUTO\n"
                                             " WHERE i.SEQUENCIAL_NOTA_SAIDA = :nota"));
            E->ParamByName(QStringLiteral("nota"))->SetValue(nota);
            E->Open();
            if (E->FieldByName(QStringLiteral("QTDE"))->AsInteger() > 0) {
                InsereClausulaIn(1, nota);
                continue;
            }
            // The search opens at the first note that needs an agronomist, and never when all
            // notes have prescriptions. A choice made for the first of three such notes serves the
            // other two; while nothing is chosen, the value stays null and the search opens again
            // at the next one.
            if (agronomo.isNull()) {
                data::Query& p = *F_PesquisaGlobal->Query;
                p.Close();
                // Offers agronomists with at least one Agronomo_Art row whose encerrado is 0;
                // DISTINCT keeps one with several such rows from appearing repeatedly.
                p.SQL().SetText(QStringLiteral(
                    "SELECT DISTINCT /*PRG#4492*/ a.nome \"Nome\", a.Id_Agronomo \"Código\", a.cpf \"CPF\"\n"
                    "  FROM VELDA_AGR.Agronomo a, VELDA_AGR.Agronomo_Art t\n"
                    " WHERE t.id_agronomo = a.id_agronomo AND t.encerrado = 0 AND UPPER(a.nome) LIKE "
                    ":WordSearch\n"
                    " ORDER BY 1"));
                // The second column, Id_Agronomo, is the result, and it is bound to :id_agronomo
                // below. Reordering the select list means changing this number too.
                F_PesquisaGlobal->ResultField = 2;
                F_PesquisaGlobal->WordSearch = true;
                F_PesquisaGlobal->Open(agronomo);
            }
            // Without an agronomist this note is left out of the list, and the loop goes on, since
            // later notes may already have prescriptions.
            if (agronomo.isNull()) continue;
            InsereClausulaIn(1, nota);
            // The procedure takes the whole note, so it runs once per note and not once per item.
            auto B = Consulta(
                "Q_EmiteReceituario",
                QStringLiteral("BEGIN VELDA_AGR.PKG_EMISSAO_RECEITUARIO.IMPRIME_RECEITUARIO(:id_agronomo, "
                               ":sequencial_nota_saida); END;"));
            B->ParamByName(QStringLiteral("id_agronomo"))->SetValue(agronomo);
            B->ParamByName(QStringLiteral("sequencial_nota_saida"))->SetValue(nota);
            B->ExecSQL();
            // Each note's prescriptions are complete once issued.
            Data_Base().CommitAtOnce();
        }
    } catch (...) {
        // Notes issued before the error keep their prescriptions, as each was committed in its own
        // turn. The cursor goes back before the controls are enabled, so the grid reappears on the
        // user's row.
        Q_Nota_Fiscal.GotoBookmark(atual);
        Q_Nota_Fiscal.EnableControls();
        Data_Base().CommitAtOnce();
        throw;
    }
    // 5.
    Q_Nota_Fiscal.GotoBookmark(atual);
    Q_Nota_Fiscal.EnableControls();
    // Notes that already had prescriptions left the loop body by continue, before its commit, so
    // their list rows may still be pending here.
    Data_Base().CommitAtOnce();
    F_Receituarios = new TF_Receituarios(this);
    try {
        // Opened again at this point so that the rows are read after the issuing above.
        F_Receituarios->Q_ReceituarioB.Close();
        F_Receituarios->Q_ReceituarioB.Open();
        F_Receituarios->ShowModal();
    } catch (...) {
        F_Receituarios->Free();
        throw;
    }
    F_Receituarios->Free();
}

// Prints one page per row of the query. Positions are given as line, then column, on a page of 66
// lines by 166 columns.
void TF_Nota_Faturada::Imprime_Receituario() {
    textprint::TRDprint& rd = RDReceituario;
    rd.TamanhoQteLinhas = 66;
    rd.TamanhoQteColunas = 166;
    rd.FonteTamanhoPadrao = textprint::S12cpp;
    auto Q = Consulta("Q_Receituario", SqlReceituario(false));
    Q->Open();
    rd.Abrir();
    // When Setup returns false, the job ends through Cancela instead of Fechar and no line is
    // printed.
    if (!rd.Setup()) {
        rd.Cancela();
        return;
    }
    auto texto = [&Q](const char* campo) {
        return LimpaCaracteresEspeciais(Q->FieldByName(QLatin1String(campo))->AsString());
    };
    auto imp = [&rd](int linha, int coluna, const QString& t) { rd.Imp(linha, coluna, t); };
    // Same line and column arguments as imp, but in condensed type, for fields that need more
    // characters in the same width.
    auto comp = [&rd](int linha, int coluna, const QString& t) {
        rd.ImpF(linha, coluna, t, {textprint::comp17});
    };
    // A memo: one printed line per text line, a long line in two, up to maximo text lines.
    auto memo = [&](int linha, const char* campo, int maximo) {
        // Text lines of up to 125 characters stay whole; one of 130 is printed as 125 and then 5.
        // Each printed line advances linha, while maximo counts text lines.
        QString conteudo = Q->FieldByName(QLatin1String(campo))->AsString();
        conteudo.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        // Splitting an empty string would give one empty item, so an empty memo is turned into an
        // empty list.
        const QStringList linhas = conteudo.isEmpty() ? QStringList() : conteudo.split(QLatin1Char('\n'));
        for (int i = 0; i < linhas.size() && i < maximo; ++i) {
            const QString l = LimpaCaracteresEspeciais(linhas[i]);
            if (l.size() >= 126) {
                comp(linha++, 5, l.mid(0, 125));
                comp(linha++, 5, l.mid(125, 125));
            } else {
                comp(linha++, 5, l);
            }
        }
    };
    bool primeira = true;
    for (; !Q->Eof(); Q->Next()) {
        // The page break comes before each row except the first, so the job does not end on a
        // blank page.
        if (!primeira) rd.Novapagina();
        primeira = false;
        imp(5, 49,
            AlinhaDireita(rtl::FormatFloat(QStringLiteral("0"),
                                           Q->FieldByName(QStringLiteral("NUMERO_RECEITA"))->AsFloat()),
                          8));
        imp(5, 70,
            AlinhaDireita(rtl::FormatFloat(QStringLiteral("0"),
                                           Q->FieldByName(QStringLiteral("NUMERO_ART"))->AsFloat()),
                          12));
        imp(8, 5, texto("RAZAO_SOCIAL_CLIENTE"));
        imp(10, 60, texto("NOTA_SAIDA"));
        imp(11, 5, texto("NOME_PROPRIEDADE"));
        imp(14, 5, texto("DESCRICAO_CULTURA"));
        imp(14, 30, texto("DIAGNOSTICO"));
        comp(18, 5, texto("NOME_COMERCIAL"));
        // Shows at least two and at most six decimals: 12.5 gets a trailing zero, while 0.12345
        // keeps its five digits.
        comp(18, 30,
             AlinhaDireita(rtl::FormatFloat(QStringLiteral(",0.00####"),
                                            Q->FieldByName(QStringLiteral("AREA"))->AsFloat()),
                           12));
        comp(18, 40, texto("DESCRICAO_UNIDADE_AREA"));
        imp(18, 50, texto("DOSAGEM_APLICACAO"));
        imp(18, 78, AlinhaDireita(texto("NUMERO_APLICACAO"), 3));
        comp(21, 5, texto("FORMULACAO"));
        imp(21, 30, texto("MODALIDADE_APLICACAO"));
        imp(21, 71,
            rtl::FormatFloat(QStringLiteral(",0.0000"),
                             Q->FieldByName(QStringLiteral("TOTAL_ADQUIRIR"))->AsFloat()));
        imp(21, 90, texto("MEDIDA_ADQUIRIR"));
        comp(24, 5, texto("CONCENTRACAO"));
        imp(24, 30, texto("EPOCA_APLICACAO"));
        imp(24, 71, texto("INTERVALO_SEGURANCA"));
        memo(26, "MANEJO", 11);
        memo(37, "RECOMENDACAO", 13);
        imp(52, 26, texto("NOME_AGRONOMO"));
        imp(54, 12, texto("ENDERECO_AGRONOMO"));
        imp(56, 7, texto("DATA_EMISSAO"));
        imp(56, 32, texto("CPF_AGRONOMO"));
        imp(56, 60, texto("CREA_AGRONOMO"));
        imp(56, 82, texto("VISTO_AGRONOMO"));
    }
    rd.Fechar();
}
