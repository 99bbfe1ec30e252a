// TF_Nota_Entrada_Detalhe_Novo: the tab "Imp&ostos": the nature of operation the note's taxes are booked
// under, checked against the parties' states, the regeneration of the automatic tax lines ("Processar"),
// the removal of a typed line, the default remark of a line and the note's DIFAL payable titles.

#include "core/U_DataModule_Library.h"
#include "core/U_PesquisaGlobal5.h"
#include "core/U_VELDA.h"
#include "incoming/register/U_Nota_Entrada_Detalhe_Novo.h"
#include "incoming/register/U_Nota_Entrada_Novo.h"
#include "incoming/register/U_Nota_Entrada_Detalhe_Tributacao_Novo.h"
#include "platform/data/Field.h"
#include "platform/rtl/Exceptions.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/GridDBGrid.h"
#include "platform/ui/Menus.h"
#include "platform/ui/StdCtrls.h"

namespace {

// F_Nota_Entrada_Novo is dereferenced without a test, so the note's main form must exist before
// anything on this tab runs.
data::Query& Nota() {
    return F_Nota_Entrada_Novo->Q_Nota_Entrada;
}

// The field is looked up by name on each call, so no pointer is held across a reopen of the note's
// query.
data::Field* Campo(const char* nome) {
    return Nota().FieldByName(QLatin1String(nome));
}

// Shows the message and nothing more; the caller decides how to stop, by returning as
// b_adiciona_tributacaoClick does or by aborting as Edit1Exit does.
void Erro(const QString& texto) {
    ui::MessageDlg(texto, ui::mtError, ui::MsgDlgButtons{ui::mbOK});
}

}  // namespace

// Creates the two buttons and hangs the handlers and update statements on the tab. Edit1, Label32,
// Panel8, the grid and the add and remove buttons are used here without being created, so they
// must exist before the call.
void TF_Nota_Entrada_Detalhe_Novo::PreparaTributacao() {
    b_gera_tributacao = new ui::SpeedButton(this, QStringLiteral("b_gera_tributacao"), Panel8);
    b_gera_tributacao->SetCaption(QStringLiteral("Processar"));
    b_gera_tributacao->SetBounds(510, 2, 80, 25);
    // Stays disabled until HabilitaProcessar finds a nature code other than 0.
    b_gera_tributacao->SetEnabled(false);
    b_gera_tributacao->OnClick = [this](ui::Component& s) { b_gera_tributacaoClick(s); };
    Edit1->OnExit = [this](ui::Component& s) { Edit1Exit(s); };
    // The nature lookup beside the code; F3 in the code opens it.
    SpeedButton1 = new ui::SpeedButton(this, QStringLiteral("SpeedButton1"), Panel8);
    SpeedButton1->SetCaption(QStringLiteral("..."));
    SpeedButton1->SetBounds(100, 3, 23, 21);
    SpeedButton1->OnClick = [this](ui::Component& s) { SpeedButton1Click(s); };
    Label32->SetBounds(128, 7, 376, 15);
    Edit1->OnKeyDown = [this](ui::Control&, int& key, ui::TShiftState) {
        // The key follows the button: while SpeedButton1 is disabled, it opens nothing either.
        if (key == 114 && SpeedButton1->Enabled()) SpeedButton1->Click();
    };
    // Clicking a line shows its nature without checking it again.
    grd_Tributacao->OnCellClick = [this](ui::DBGridColumn*) { view_TributacaoCellClick(); };
    b_exclui_tributacao->OnClick = [this](ui::Component& s) {
        if (b_exclui_tributacao->Enabled()) b_exclui_tributacaoClick(s);
    };
    // Only deletes reach the database from the grid; the generated lines come from the tax package.
    Q_Grid_Tributacao.SetCachedUpdates(true);
    // With cached updates on, a post or delete in the grid waits in memory until the updates are
    // applied; the statements of UpdateSQL1 are then what runs.
    Q_Grid_Tributacao.SetUpdateObject(&UpdateSQL1);
    UpdateSQL1.DeleteSQL().SetText(QStringLiteral(
        "DELETE FROM VELDA_MAT.TRIBUTACAO_ENTRADA\n"
        " WHERE SEQUENCIAL_TRIBUTACAO_ENTRADA = :OLD_SEQUENCIAL_TRIBUTACAO_ENTRADA"));
    // DESCRICAO_NATUREZA_OPERACAO and TRIBUTACAO are left out on purpose of the column list:
    // BeforePost fills them for the grid's display and they are not written to the table.
    UpdateSQL1.InsertSQL().SetText(QStringLiteral(
        "INSERT INTO VELDA_MAT.TRIBUTACAO_ENTRADA (SEQUENCIAL_TRIBUTACAO_ENTRADA, SEQUENCIAL_NOTA_ENTRADA,\n"
        "  CODIGO_TIPO_IMPOSTO, CODIGO_TIPO_TRIBUTACAO, CODIGO_NATUREZA_OPERACAO, BASE_CALCULO, ALIQUOTA,\n"
        "  IMPOSTO_CREDITADO, OBSERVACOES, ORIGEM)\n"
        "VALUES (:SEQUENCIAL_TRIBUTACAO_ENTRADA, :SEQUENCIAL_NOTA_ENTRADA, :CODIGO_TIPO_IMPOSTO,\n"
        "  :CODIGO_TIPO_TRIBUTACAO, :CODIGO_NATUREZA_OPERACAO, :BASE_CALCULO, :ALIQUOTA, :IMPOSTO_CREDITADO,\n"
        "  :OBSERVACOES, :ORIGEM)"));
    // Neither the note nor ORIGEM is updated. A line whose ORIGEM is 'A' therefore stays an
    // automatic one after being edited, and the next run of b_gera_tributacaoClick deletes it.
    UpdateSQL1.ModifySQL().SetText(QStringLiteral(
        "UPDATE VELDA_MAT.TRIBUTACAO_ENTRADA SET CODIGO_TIPO_IMPOSTO = :CODIGO_TIPO_IMPOSTO,\n"
        "       CODIGO_TIPO_TRIBUTACAO = :CODIGO_TIPO_TRIBUTACAO, CODIGO_NATUREZA_OPERACAO = :CODIGO_NATUREZA_OPERACAO,\n"
        "       BASE_CALCULO = :BASE_CALCULO, ALIQUOTA = :ALIQUOTA, IMPOSTO_CREDITADO = :IMPOSTO_CREDITADO,\n"
        "       OBSERVACOES = :OBSERVACOES\n"
        " WHERE SEQUENCIAL_TRIBUTACAO_ENTRADA = :OLD_SEQUENCIAL_TRIBUTACAO_ENTRADA"));
    // A typed line starts empty and "M"; before its post it takes the nature and the default remark.
    Q_Grid_Tributacao.AfterInsert = [this](data::Dataset&) {
        data::Query& t = Q_Grid_Tributacao;
        // The key is drawn when the line is inserted, not when it is posted, so the row can be
        // identified from the start.
        t.FieldByName(QStringLiteral("SEQUENCIAL_TRIBUTACAO_ENTRADA"))
            ->SetAsFloat(ProximoSequencial(QStringLiteral("VELDA_MAT.SQ_TRIBUTACAO_ENTRADA")));
        t.FieldByName(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"))->SetValue(Campo("SEQUENCIAL_NOTA_ENTRADA")->Value());
        for (const char* c : {"IMPOSTO_CREDITADO", "ALIQUOTA", "BASE_CALCULO"})
            t.FieldByName(QLatin1String(c))->SetAsFloat(0);
        // "M" is what keeps a typed line through "Processar": the delete in b_gera_tributacaoClick
        // takes only 'A' or null.
        t.FieldByName(QStringLiteral("ORIGEM"))->SetAsString(QStringLiteral("M"));
    };
    // Runs for edited lines as well as new ones, so a line takes whatever nature the tab shows
    // when it is posted. view_TributacaoCellClick keeps Edit1 on the clicked line's nature, which
    // stops an edit from moving the line to another one.
    Q_Grid_Tributacao.BeforePost = [this](data::Dataset&) {
        data::Query& t = Q_Grid_Tributacao;
        const bool inserindo = t.State() == data::dsInsert;
        t.FieldByName(QStringLiteral("CODIGO_NATUREZA_OPERACAO"))->SetAsString(Edit1->Text());
        t.FieldByName(QStringLiteral("DESCRICAO_NATUREZA_OPERACAO"))->SetAsString(Label32->Caption());
        const int tributacao = t.FieldByName(QStringLiteral("CODIGO_TIPO_TRIBUTACAO"))->AsInteger();
        static const char* const textos[] = {"Tributado", "Isentas", "Outras", "Diferença"};
        // The codes start at 1 and the array at 0: code 2 reads textos[1], "Isentas", and code 4
        // reads textos[3], "Diferença". A code outside 1 to 4 leaves the text as it was.
        if (tributacao >= 1 && tributacao <= 4)
            t.FieldByName(QStringLiteral("TRIBUTACAO"))->SetAsString(QString::fromUtf8(textos[tributacao - 1]));
        // The default only fills a gap on a new line. A remark already typed is kept, and one
        // cleared in a later edit is not filled in again.
        if (inserindo && t.FieldByName(QStringLiteral("OBSERVACOES"))->IsNull())
            t.FieldByName(QStringLiteral("OBSERVACOES"))
                ->SetAsString(Observacao_Imposto(Campo("CODIGO_EMPRESA")->AsFloat(), tributacao,
                                                 t.FieldByName(QStringLiteral("CODIGO_TIPO_IMPOSTO"))->AsInteger(),
                                                 Edit1->Text().toDouble()));
    };
    b_adiciona_tributacao->OnClick = [this](ui::Component& s) {
        if (b_adiciona_tributacao->Enabled()) b_adiciona_tributacaoClick(s);
    };
}

// A nature is required first because BeforePost copies it from Edit1 into the line. The note is
// then saved before the line's form opens, since the new line carries the note's key.
void TF_Nota_Entrada_Detalhe_Novo::b_adiciona_tributacaoClick(ui::Component& sender) {
    if (Edit1->Text().isEmpty()) {
        Erro(QStringLiteral("Informe a Natureza de Operação!"));
        if (Edit1->CanFocus()) Edit1->SetFocus();
        return;
    }
    if (Nota().State() != data::dsEdit && Nota().State() != data::dsInsert) Nota().Edit();
    Grava();
    // Tested a second time because Grava can leave the note out of edit mode.
    if (Nota().State() != data::dsEdit && Nota().State() != data::dsInsert) Nota().Edit();
    F_Nota_Entrada_Detalhe_Tributacao_Novo->rtipoimposto->SetEnabled(true);
    F_Nota_Entrada_Detalhe_Tributacao_Novo->PnlTributacao->SetVisible(true);
    // The form works on the grid's own query, so a line inserted and posted there passes through
    // the AfterInsert and BeforePost handlers set in PreparaTributacao.
    F_Nota_Entrada_Detalhe_Tributacao_Novo->NovoRegistro(&Q_Grid_Tributacao);
    PageControl1Change(sender);
}

// Judges the text alone; whether the nature exists and suits the parties is decided in Edit1Exit.
void TF_Nota_Entrada_Detalhe_Novo::HabilitaProcessar() {
    const QString t = Edit1->Text();
    b_gera_tributacao->SetEnabled(!t.isEmpty() && t != QLatin1String("0"));
}

// Checks the typed code in three steps, each needing the one before: it must be a number, exist in
// NATUREZA_OPERACAO and fit the parties' states. Only then are the name and the tax lines
// refreshed. SpeedButton1Click and AtualizaAbaImpostos call it directly to get the same check.
void TF_Nota_Entrada_Detalhe_Novo::Edit1Exit(ui::Component&) {
    HabilitaProcessar();
    const QString texto = Edit1->Text();
    // With no code the button is already disabled above; the name and the lines on show stay as
    // they are.
    if (texto.isEmpty()) return;
    bool ok = false;
    const double codigo = texto.toDouble(&ok);
    if (!ok) throw rtl::Exception(QStringLiteral("'%1' não é um número válido").arg(texto));
    data::Query q(&Data_Base());
    q.SQL().SetText(QStringLiteral(
        "SELECT TIPO_NATUREZA, NOME FROM VELDA_MAT.NATUREZA_OPERACAO WHERE CODIGO_NATUREZA_OPERACAO = :codigo"));
    q.ParamByName(QStringLiteral("codigo"))->SetValue(codigo);
    q.Open();
    // A refusal stops here when the user can mend the nature; an unattended close carries on.
    auto recusa = [this](const QString& texto, bool mostraAba) {
        Erro(texto);
        // Set before the possible Abort, so the mark is left both when the exit stops and when it
        // carries on.
        encontrouDivergencia = true;
        if (Edit1->CanFocus()) {
            if (mostraAba) PageControl1->SetActivePage(TabSheetImpostos);
            Edit1->SetFocus();
            rtl::Abort();
        }
    };
    if (q.IsEmpty()) {
        recusa(QStringLiteral("CFOP inexistente !"), false);
    } else {
        // The state rule applies only to notes with EH_FRETE 0, and not at all under the one
        // configured country excluded here.
        if (Campo("EH_FRETE")->AsInteger() == 0 && LeConfiguracao(QStringLiteral("CODIGO_PAIS_EMPRESA")).toInt() != 5860) {
            const QString tipo = q.FieldByName(QStringLiteral("TIPO_NATUREZA"))->AsString();
            const QString ufEmpresa = Campo("UF_EMPRESA")->AsString();
            const QString ufParticipante = Campo("UF_CLIENTE_FORNECEDOR")->AsString();
            // For a company in SP, a party in SP needs "DE", a party in "EX" needs "EI" and a
            // party in RJ needs "FE". The last branch has to exclude "EX": without that test a
            // foreign party with a correct "EI" nature would fall through to it and be refused for
            // not being "FE".
            if (ufEmpresa == ufParticipante && tipo != QLatin1String("DE"))
                recusa(QStringLiteral("Não pode utilizar esta CFOP, pois não é de Dentro do Estado!"), false);
            else if (ufParticipante == QLatin1String("EX") && tipo != QLatin1String("EI"))
                recusa(QStringLiteral("Não pode utilizar esta CFOP, pois não é Exportação/Importação !"), false);
            else if (ufEmpresa != ufParticipante && tipo != QLatin1String("FE") && ufParticipante != QLatin1String("EX"))
                recusa(QStringLiteral("Não pode utilizar esta CFOP, pois não é Fora do Estado!"), true);
        }
        Label32->SetCaption(q.FieldByName(QStringLiteral("NOME"))->AsString());
    }
    // Also reached after a refusal when Edit1 cannot take the focus, because recusa then returns
    // instead of aborting.
    ReabreGridTributacao();
}

void TF_Nota_Entrada_Detalhe_Novo::SpeedButton1Click(ui::Component& sender) {
    if (Edit1->CanFocus()) Edit1->SetFocus();
    QString sql = QStringLiteral(
        "SELECT NOME \"Descrição\", CODIGO_NATUREZA_OPERACAO \"Código\" FROM VELDA_MAT.NATUREZA_OPERACAO\n"
        " WHERE OPERACAO = 'E'");
    ValoresPesquisa valores;
    // Freight notes search among all the incoming natures; for the others the list is narrowed to
    // the type that Edit1Exit will accept.
    if (Campo("EH_FRETE")->AsInteger() != 1) {
        const QString ufEmpresa = Campo("UF_EMPRESA")->AsString();
        const QString ufParticipante = Campo("UF_CLIENTE_FORNECEDOR")->AsString();
        // The order matters: equal states are tested first, then "EX", and "FE" is what remains.
        // SP with SP gives "DE", SP with EX gives "EI", SP with RJ gives "FE".
        const QString tipo = ufEmpresa == ufParticipante                ? QStringLiteral("DE")
                             : ufParticipante == QLatin1String("EX") ? QStringLiteral("EI")
                                                                      : QStringLiteral("FE");
        sql += QStringLiteral(" AND TIPO_NATUREZA = :TIPO_NATUREZA");
        valores = ValoresPesquisa{{QStringLiteral("TIPO_NATUREZA"), tipo}};
    }
    QVariant escolhido;
    sql += QStringLiteral(" ORDER BY NOME");
    F_PesquisaGlobal5->Open(sql, valores, 2, escolhido, QString(), pgWordSearch, 2, 1);
    // Nothing was chosen: the code already typed stays.
    if (escolhido.isNull() || !escolhido.isValid()) return;
    Edit1->SetText(escolhido.toString());
    // Setting the text does not stand in for leaving the field, so the exit is run by hand to
    // check the code, show its name and reopen the lines.
    Edit1Exit(sender);
}

// Writes the code and the name directly. Going through Edit1Exit would reopen the grid under the
// row just clicked.
void TF_Nota_Entrada_Detalhe_Novo::view_TributacaoCellClick() {
    if (!Q_Grid_Tributacao.Active() || Q_Grid_Tributacao.IsEmpty()) return;
    const QString natureza = Q_Grid_Tributacao.FieldByName(QStringLiteral("CODIGO_NATUREZA_OPERACAO"))->AsString();
    const double atual = Edit1->Text().isEmpty() ? 0 : Edit1->Text().toDouble();
    // Compared as numbers, with an empty Edit1 counting as 0, so clicking another line of the same
    // nature costs no lookup.
    if (natureza.isEmpty() || natureza.toDouble() == atual) return;
    Edit1->SetText(natureza);
    Label32->SetCaption(BuscaValorCampo(QStringLiteral("VELDA_MAT.NATUREZA_OPERACAO"), QStringLiteral("NOME"),
                                        QStringLiteral("CODIGO_NATUREZA_OPERACAO"), natureza.toDouble())
                            .toString());
}

// Does nothing while the code is blank. Otherwise the lines are reloaded first, because the nature
// shown is then taken from them.
void TF_Nota_Entrada_Detalhe_Novo::AtualizaAbaImpostos() {
    if (Edit1->Text().trimmed().isEmpty()) return;
    ReabreGridTributacao();
    ReabreOutraTributacao();
    HabilitaProcessar();
    ui::Component& eu = *this;
    if (!Q_Grid_Tributacao.IsEmpty()) {
        // The nature of the line the reopened grid stands on replaces the typed one. The check
        // that follows can abort, which ends this method too.
        Edit1->SetText(Q_Grid_Tributacao.FieldByName(QStringLiteral("CODIGO_NATUREZA_OPERACAO"))->AsString());
        Edit1Exit(eu);
    }
    if (!Edit1->Text().isEmpty()) Edit1Exit(eu);
}

void TF_Nota_Entrada_Detalhe_Novo::b_gera_tributacaoClick(ui::Component&) {
    // For a note just imported the key comes from the import's own sequence value and not from the
    // row in Q_Nota_Entrada.
    const QVariant chave =
        NotaRecemImportada ? QVariant(SequenceNotaEntradaImportacao) : Campo("SEQUENCIAL_NOTA_ENTRADA")->Value();
    // The delete and the generation are one block: a failing generation keeps the old lines.
    data::Query q(&Data_Base());
    // NVL makes a line without ORIGEM count as automatic, so it is deleted and generated again;
    // lines marked 'M' stay.
    q.SQL().SetText(QStringLiteral(
        "BEGIN\n"
        "  DELETE FROM VELDA_MAT.TRIBUTACAO_ENTRADA\n"
        "   WHERE SEQUENCIAL_NOTA_ENTRADA = :nota AND NVL(ORIGEM, 'A') = 'A';\n"
        "  VELDA_MAT.PKG_TRIBUTACAO_ENTRADA.GERA_TRIBUTACAO_ITEM(:nota);\n"
        "  COMMIT;\n"
        "END;"));
    q.ParamByName(QStringLiteral("nota"))->SetValue(chave);
    q.ExecSQL();
    AtualizaAbaImpostos();
}

void TF_Nota_Entrada_Detalhe_Novo::b_exclui_tributacaoClick(ui::Component& sender) {
    // A closed query is treated like an empty one, so there is always a current line when
    // ExcluiRegistro is reached.
    if (!Q_Grid_Tributacao.Active() || Q_Grid_Tributacao.IsEmpty()) {
        ui::MessageBox(QStringLiteral("Não existe Tributação gerada para ser removida!"),
                       QStringLiteral(".:: Advertência ::."), ui::MB_OK | ui::MB_ICONWARNING);
        rtl::Abort();
    }
    ExcluiRegistro(&Q_Grid_Tributacao);
    ReabreGridTributacao();
    PageControl1Change(sender);
}

// Returns an empty string when no remark is registered for the combination, and BeforePost stores
// that as it comes.
QString TF_Nota_Entrada_Detalhe_Novo::Observacao_Imposto(double empresa, int tipoTributacao, int tipoImposto,
                                                         double natureza) {
    data::Query q(&Data_Base());
    // Both the company's own remark and the general one, with a null company, can match. Oracle
    // sorts nulls last in ascending order, so the company's row comes first and is the one read:
    // with rows for company 3 and for null, company 3 gets its own text.
    q.SQL().SetText(QStringLiteral(
        "SELECT OBSERVACAO FROM VELDA_MAT.OBSERVACAO_IMPOSTO\n"
        " WHERE SEQUENCIAL_NATUREZA_OPERACAO = :natureza AND CODIGO_TIPO_IMPOSTO = :imposto\n"
        "   AND CODIGO_TIPO_TRIBUTACAO = :tributacao AND (CODIGO_EMPRESA = :empresa OR CODIGO_EMPRESA IS NULL)\n"
        " ORDER BY CODIGO_EMPRESA"));
    q.ParamByName(QStringLiteral("natureza"))->SetValue(natureza);
    q.ParamByName(QStringLiteral("imposto"))->SetValue(tipoImposto);
    q.ParamByName(QStringLiteral("tributacao"))->SetValue(tipoTributacao);
    q.ParamByName(QStringLiteral("empresa"))->SetValue(empresa);
    q.Open();
    return q.IsEmpty() ? QString() : q.Fields(0)->AsString();
}

// Must run while the note's tax lines still exist: the titles are found through those lines, so
// once they are deleted the subquery matches nothing and the titles remain. It issues no commit of
// its own.
void TF_Nota_Entrada_Detalhe_Novo::ExcluiTitulosDifal(double empresa, double nota) {
    data::Query p(&Data_Base());
    p.SQL().SetText(QStringLiteral(
        "SELECT NVL(GERAR_TITULO_PAGAR_DIFAL, 0) G FROM VELDA_MAT.PARAMETRO_MATERIAIS WHERE CODIGO_EMPRESA = :empresa"));
    p.ParamByName(QStringLiteral("empresa"))->SetValue(empresa);
    p.Open();
    // A company without a parameter row is treated like one with the option off, and its titles
    // are left alone.
    if (p.IsEmpty() || p.Fields(0)->AsInteger() != 1) return;
    data::Query d(&Data_Base());
    // The subquery narrows the delete to titles tied to lines of taxation type 4, the "Diferença"
    // of BeforePost, with tax type 1 and a rate difference filled in. The note's other titles are
    // not touched.
    d.SQL().SetText(QStringLiteral(
        "DELETE FROM VELDA_FIN.TITULO_PAGAR\n"
        " WHERE SEQUENCIAL_NOTA_ENTRADA = :nota\n"
        "   AND SEQUENCIAL_TRIBUTACAO_ENTRADA IN (SELECT SEQUENCIAL_TRIBUTACAO_ENTRADA FROM VELDA_MAT.TRIBUTACAO_ENTRADA\n"
        "                                          WHERE SEQUENCIAL_NOTA_ENTRADA = :nota AND CODIGO_TIPO_TRIBUTACAO = 4\n"
        "                                            AND DIFERENCIAL_ALIQUOTA IS NOT NULL AND CODIGO_TIPO_IMPOSTO = 1)"));
    d.ParamByName(QStringLiteral("nota"))->SetValue(nota);
    d.ExecSQL();
}
