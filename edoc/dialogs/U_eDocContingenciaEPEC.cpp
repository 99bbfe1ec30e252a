/*
 * Lists the notes whose FORMA_EMISSAO is 4 and which are still in situation P or R, lets the user
 * tick them and passes them to the document-manager screen to be resolved. The ticks live in the
 * SEL column of Q_Nota, which the grid, the selection buttons and the run share. A run writes the
 * ticked ids to the CLAUSULA_IN lists, commits them, reopens the manager's selection and calls its
 * facade with Q_Nota. Scrolling Q_Nota while vEnviandoSefaz is set moves the progress counter, so
 * the flag and the counter reset depend on their order in executa.
 */
#include "edoc/dialogs/U_eDocContingenciaEPEC.h"

#include "core/U_DataModule_Library.h"
#include "core/U_VELDA.h"
#include "edoc/manager/U_eDoc.h"
#include "platform/rtl/SysUtils.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/GridCx.h"
#include "platform/ui/RichEdit.h"
#include "platform/ui/StdCtrls.h"

namespace {

// The size is fixed at 90 by 25, so callers place neighbours 94 apart to leave a gap of 4: the
// footer buttons stand at 8, 102 and 196.
ui::SpeedButton* Botao(ui::Form* f, ui::Control* pai, const char* nome, const QString& titulo, const QString& dica, int x) {
    auto* b = new ui::SpeedButton(f, QString::fromLatin1(nome), pai);
    b->SetCaption(titulo);
    b->SetHint(dica);
    b->SetBounds(x, 4, 90, 25);
    return b;
}

// The caption has to be set before the bounds, because the width passed on is the one the label
// takes from its text.
ui::Label* Rotulo(ui::Form* f, ui::Control* pai, const char* nome, const QString& texto, int x) {
    auto* l = new ui::Label(f, QString::fromLatin1(nome), pai);
    l->SetCaption(texto);
    // As wide as its caption: a fixed width ran into the count beside it.
    l->SetBounds(x, 10, l->Width(), 13);
    return l;
}

}  // namespace

TF_eDocContingenciaEPEC::TF_eDocContingenciaEPEC(ui::Component* owner)
    : TF_DetailGrid5(owner, QStringLiteral("F_eDocContingenciaEPEC")),
      Q_Nota(&Data_Base(), QStringLiteral("Q_Nota")),
      DS_Nota(&Q_Nota, QStringLiteral("DS_Nota")) {
    SetCaption(QStringLiteral("Documentos em Contingência EPEC não Autorizados"));
    SetClientWidth(900);
    SetClientHeight(560);
    B_Grava->SetCaption(QStringLiteral("&Transmitir"));
    B_Grava->SetHint(QStringLiteral("Transmitir NFe"));
    // Closing is left to SpeedButton2, created further down with its own handler.
    for (ui::SpeedButton* b : {B_Novo, B_Sair}) {
        b->SetVisible(false);
        b->SetEnabled(false);
    }
    ToolBar1->Arrange();  // "Transmitir" first on the bar
    ui::Control* barra = B_Grava->Parent();
    // Read only after Arrange, because hiding the two buttons can move B_Grava. The added buttons
    // are then placed from its right edge at x, x + 94 and x + 188.
    const int x = B_Grava->Left() + B_Grava->Width() + 4;
    b_Resolver = Botao(this, barra, "b_Resolver", QStringLiteral("&Resolver"), QStringLiteral("Resolver NFe"), x);
    b_localiza = Botao(this, barra, "b_localiza", QStringLiteral("&Localiza"), QStringLiteral("Localizar NFe"), x + 94);
    SpeedButton2 = Botao(this, barra, "SpeedButton2", QStringLiteral("&Sair"), QStringLiteral("Fechar a janela"), x + 188);

    auto* contadores = new ui::Panel(this, QStringLiteral("pnlContadores"), this);
    contadores->SetAlign(ui::alTop);
    contadores->SetHeight(32);
    Rotulo(this, contadores, "lblTransm", QStringLiteral("Documentos Enviados:"), 8);
    lblTransmQTD = Rotulo(this, contadores, "lblTransmQTD", QString(), 138);
    Rotulo(this, contadores, "lblAutorizados", QStringLiteral("Autorizados:"), 250);
    lblAutorizadosQTD = Rotulo(this, contadores, "lblAutorizadosQTD", QString(), 330);
    Rotulo(this, contadores, "lblErros", QStringLiteral("Com Erro:"), 450);
    lblErrosQTD = Rotulo(this, contadores, "lblErrosQTD", QString(), 520);
    lblErrosQTD->SetFontColor(ui::clRed);

    auto* rodape = new ui::Panel(this, QStringLiteral("pnlSelecao"), this);
    rodape->SetAlign(ui::alBottom);
    rodape->SetHeight(33);
    b_SelecionarTodos = Botao(this, rodape, "b_SelecionarTodos", QString(), QStringLiteral("Selecionar Todos"), 8);
    b_DesmarcarTodos = Botao(this, rodape, "b_DesmarcarTodos", QString(), QStringLiteral("Desmarcar Todos"), 102);
    b_InverterSelecao = Botao(this, rodape, "b_InverterSelecao", QString(), QStringLiteral("Inverter Seleção"), 196);
    GroupBoxProgresso = new ui::GroupBox(this, QStringLiteral("GroupBoxProgresso"), this);
    GroupBoxProgresso->SetCaption(QStringLiteral("Progresso"));
    GroupBoxProgresso->SetAlign(ui::alBottom);
    GroupBoxProgresso->SetHeight(150);
    RichProgresso = new ui::RichEdit(this, QStringLiteral("RichProgresso"), GroupBoxProgresso);
    RichProgresso->SetAlign(ui::alClient);

    cxGridNFe = new ui::cxGrid(this, QStringLiteral("cxGridNFe"), this);
    cxGridNFe->SetAlign(ui::alClient);
    cxGridNFeTB = new ui::GridTableView(this, QStringLiteral("cxGridNFeTB"));
    cxGridNFeTB->OptionsView.GroupByBox = false;
    struct Coluna {
        const char* campo;
        const char* titulo;
    };
    // Each entry pairs a field of the Q_Nota SELECT with its heading, so a field renamed in the
    // SQL must be renamed here too. Columns start read-only, and SEL is opened for editing
    // afterwards.
    for (const Coluna& c : {Coluna{"SEL", ""}, Coluna{"MODELO", "Mod."}, Coluna{"ESPECIE", "Esp."}, Coluna{"SERIE", "Serie "},
                            Coluna{"NUMERO_DOCUMENTO", "Documento"}, Coluna{"ID_NOTA_FISCAL", "Chave"}, Coluna{"MODO", "Modo "},
                            Coluna{"SITUACAO_NOTA", "Situação"}, Coluna{"CODIGO_ENTIDADE_DEST", "Destinatário"},
                            Coluna{"NOME_DEST", "Razão Social"}, Coluna{"DATA_EMISSAO", "Emissão"},
                            Coluna{"DATA_SAIDA_ENTRADA", "Saída/Entrada"}, Coluna{"VALOR_TOTAL", "Valor Total"},
                            Coluna{"CATEGORIA", "Categoria "}, Coluna{"CRIACAO", "Usuário Criação"},
                            Coluna{"CHAVE_ACESSO", "Chave de Acesso"}}) {
        ui::GridColumn* col = cxGridNFeTB->CreateColumn(QStringLiteral("cxGridNFeTB") + QString::fromLatin1(c.campo));
        col->DataBinding.FieldName = QString::fromLatin1(c.campo);
        col->Caption = QString::fromUtf8(c.titulo);
        col->Options.Editing = false;
    }
    // The checked and unchecked values must stay 1 and 0, as the SELECT computes them and executa
    // tests for 1. ImmediatePost sends a click straight to the dataset, so a run started right
    // after it sees the new tick.
    ui::GridColumn* marca = cxGridNFeTB->GetColumnByFieldName(QStringLiteral("SEL"));
    marca->Properties.Kind = ui::GridColumnKind::CheckBox;
    marca->Properties.ValueChecked = 1;
    marca->Properties.ValueUnchecked = 0;
    marca->Properties.ImmediatePost = true;
    marca->Options.Editing = true;
    cxGridNFeTB->DataController.SetDataSource(&DS_Nota);
    cxGridNFe->Levels()->Add(QStringLiteral("cxGridNFeLevel1"))->SetGridView(cxGridNFeTB);

    // The EPEC notes of the manager's company still to be authorised, and every note of a run of this
    // opening whatever its company or situation now.
    Q_Nota.SQL().Add(QStringLiteral(
        "SELECT CASE WHEN N.SITUACAO IN ('P', 'D', 'R') THEN 1 ELSE 0 END SEL, NVL(TO_CHAR(M.CODIGO), '55') MODELO, "
        "N.ESPECIE, N.SERIE, N.NUMERO_DOCUMENTO, N.CATEGORIA, N.ID_ENTIDADE_DEST, D.RAZAO_SOCIAL NOME_DEST, N.DATA_EMISSAO, "
        "N.DATA_SAIDA_ENTRADA, N.VALOR_TOTAL, N.ID_NOTA_FISCAL, N.CHAVE_ACESSO, N.SITUACAO, N.CODIGO_EMPRESA, "
        "N.TIPO_DOCUMENTO, N.FORMA_EMISSAO, N.ARQUIVO_NFE, SUBSTR(VELDA_NFE.DESCRICAO_SITUACAO(N.SITUACAO), 1, 100) "
        "SITUACAO_NOTA, SUBSTR(VELDA_NFE.DESCRICAO_FORMA_EMISSAO(N.FORMA_EMISSAO), 1, 100) MODO, D.CODIGO_ENTIDADE "
        "CODIGO_ENTIDADE_DEST, D.RAZAO_SOCIAL RAZAO, N.USUARIO_CRIACAO || ' ' || TO_CHAR(N.DATA_CRIACAO, 'dd/mm/yyyy "
        "HH24:MI:SS') CRIACAO FROM VELDA_NFE.NOTA_FISCAL N LEFT JOIN VELDA_VEN.ENTIDADE D ON D.ID_ENTIDADE = "
        "N.ID_ENTIDADE_DEST LEFT JOIN VELDA_FIS.MODELO_DOCUMENTO_EFD M ON M.ID_MODELO_DOCUMENTO_EFD = "
        "N.ID_MODELO_DOCUMENTO_EFD WHERE N.FORMA_EMISSAO = 4 AND ((N.SITUACAO IN ('P', 'R') AND N.CODIGO_EMPRESA = "
        ":CODIGO_EMPRESA) OR N.ID_NOTA_FISCAL IN (SELECT NUMERO FROM VELDA.CLAUSULA_IN WHERE CHAVE = 2)) "
        "ORDER BY N.NUMERO_DOCUMENTO"));
    // SEL is computed by the SELECT and belongs to no table. Cached updates let the ticks be
    // edited and posted on the client without an UPDATE being sent for them.
    Q_Nota.SetCachedUpdates(true);
    Q_Nota.AfterOpen = [this](data::Dataset& d) { Q_NotaAfterOpen(d); };
    Q_Nota.AfterScroll = [this](data::Dataset& d) { Q_NotaAfterScroll(d); };

    b_Resolver->OnClick = [this](ui::Component& s) { b_ResolverClick(s); };
    b_localiza->OnClick = [this](ui::Component& s) { b_localizaClick(s); };
    SpeedButton2->OnClick = [this](ui::Component&) { Close(); };
    b_SelecionarTodos->OnClick = [this](ui::Component&) { marcaNotas(1, false); };
    b_DesmarcarTodos->OnClick = [this](ui::Component&) { marcaNotas(0, false); };
    b_InverterSelecao->OnClick = [this](ui::Component&) { marcaNotas(0, true); };
    // List 2 is emptied once per opening and not per run, so it gathers the notes of successive
    // runs. That keeps a note in the list after its situation has left P and R, for example once
    // it is A.
    LimpaClausulaIn(2);
    // The dialog's selection rows are the session's own: committed at once, kept for its lists.
    Data_Base().CommitAtOnce();
    Create();
}

// An owner that is the manager screen wins over the global F_eDoc. The result can be null, so
// callers test it before use.
TF_eDoc* TF_eDocContingenciaEPEC::tela() const {
    if (auto* t = qobject_cast<TF_eDoc*>(Owner())) return t;
    return F_eDoc;
}

// The base class prepares the form first; the list is then loaded without the user having to press
// "Localiza".
void TF_eDocContingenciaEPEC::FormShow(ui::Component& sender) {
    TF_DetailGrid5::FormShow(sender);
    b_localizaClick(sender);
}

// The query is closed so that it runs again with the current company: the manager's active one, or
// EmpresaAtual when there is no manager. Reopening also recomputes SEL, so ticks changed by hand
// give way to the default, where P, D and R are ticked and other situations are not.
void TF_eDocContingenciaEPEC::b_localizaClick(ui::Component&) {
    Q_Nota.Close();
    Q_Nota.ParamByName(QStringLiteral("CODIGO_EMPRESA"))->SetAsFloat(tela() ? tela()->empresaAtiva() : EmpresaAtual());
    Q_Nota.Open();
}

// Shows sent over total, for example "3 / 12".
void TF_eDocContingenciaEPEC::mostraEnviados() {
    lblTransmQTD->SetCaption(QString::number(qtdEnvio) + QStringLiteral(" / ") + QString::number(qtdTotal));
}

// Situations R and P both count as errors and A as authorised; the rest only enter the total. Rows
// in R, P, A and D give 2 errors, 1 authorised and a total of 4. Before the first run list 2 is
// empty, so the rows are all P or R and the authorised count is 0. The counts are taken when the
// query opens and not as a run advances.
void TF_eDocContingenciaEPEC::Q_NotaAfterOpen(data::Dataset& d) {
    // The counters over the whole list.
    int erros = 0, autorizados = 0;
    qtdTotal = 0;
    // The counting walk leaves the cursor at the end, so the starting row is remembered and
    // restored below if its bookmark is still valid.
    const data::TBookmark marca = d.GetBookmark();
    for (d.First(); !d.Eof(); d.Next()) {
        const QString s = d.FieldByName(QStringLiteral("SITUACAO"))->AsString();
        erros += s == QLatin1String("R") || s == QLatin1String("P");
        autorizados += s == QLatin1String("A");
        ++qtdTotal;
    }
    if (d.BookmarkValid(marca)) d.GotoBookmark(marca);
    mostraEnviados();
    lblAutorizadosQTD->SetCaption(QString::number(autorizados));
    lblErrosQTD->SetCaption(QString::number(erros));
}

// Outside a run, scrolling is just the user or the counting code moving about, and is ignored.
// During a run each scroll counts as one more note, capped at the total: with 12 rows, a further
// scroll at 12 stays at "12 / 12".
void TF_eDocContingenciaEPEC::Q_NotaAfterScroll(data::Dataset&) {
    if (!vEnviandoSefaz) return;
    qtdEnvio = std::min(qtdEnvio + 1, qtdTotal);
    mostraEnviados();
}

// Works on the records the grid displays rather than on the whole dataset, so rows hidden by a
// grid filter keep their tick. When inverter is true, valor is not used.
void TF_eDocContingenciaEPEC::marcaNotas(int valor, bool inverter) {
    if (!Q_Nota.Active()) Q_Nota.Open();
    Q_Nota.First();
    // Collapsed groups are opened first, so that the notes inside them are among the records
    // walked below.
    cxGridNFeTB->ViewData.Expand(true);
    const int id = cxGridNFeTB->GetColumnByFieldName(QStringLiteral("ID_NOTA_FISCAL"))->Index();
    // The ids are collected before anything is edited, because Locate and Post move the dataset
    // under the grid and could disturb a walk over its records.
    QList<QVariant> mostradas;
    for (int i = 0; i < cxGridNFeTB->ViewData.RecordCount(); ++i)
        if (cxGridNFeTB->ViewData.Records(i).IsData()) mostradas << cxGridNFeTB->ViewData.Records(i).Values(id);
    for (const QVariant& nota : mostradas) {
        if (!Q_Nota.Locate(QStringLiteral("ID_NOTA_FISCAL"), nota, {})) continue;
        Q_Nota.Edit();
        data::Field* sel = Q_Nota.FieldByName(QStringLiteral("SEL"));
        // Inverting turns 1 into 0 and anything else into 1; otherwise valor is written as given.
        sel->SetAsInteger(inverter ? (sel->AsInteger() == 1 ? 0 : 1) : valor);
        Q_Nota.Post();
    }
}

void TF_eDocContingenciaEPEC::B_GravaClick(ui::Component&) {
    executa(false);
}

void TF_eDocContingenciaEPEC::b_ResolverClick(ui::Component&) {
    executa(true);
}

// The insertion point goes to the end of the text before the attributes are set, so colour and
// style apply to the new line and not to earlier ones. Black lines are plain, and any other colour
// is also bold.
void TF_eDocContingenciaEPEC::adicionaLinha(const QString& texto, ui::TColor cor) {
    RichProgresso->SetSelStart(RichProgresso->GetTextLen());
    RichProgresso->SelAttributes.Color = cor;
    RichProgresso->SelAttributes.Style = cor == ui::clBlack ? ui::FontStyles(0) : ui::FontStyles(ui::fsBold);
    RichProgresso->Lines().Add(texto);
}

// Runs in two stages: the ticked notes are rebuilt if asked and entered in the lists, then the
// manager resolves them. An exception while rebuilding ends the run before the manager is called,
// although notes rebuilt earlier in the loop are already committed.
void TF_eDocContingenciaEPEC::executa(bool regenera) {
    // The destructor restores the buttons and the flag on each way out, including the early return
    // without a manager and an exception from regeneraNFe. Without it the dialog would stay locked
    // and later scrolling would still move the counter.
    struct Fim {
        TF_eDocContingenciaEPEC* f;
        ~Fim() {
            f->B_Grava->SetEnabled(true);
            f->b_Resolver->SetEnabled(true);
            f->vEnviandoSefaz = false;
            if (f->RichProgresso->CanFocus()) f->RichProgresso->SetFocus();
        }
    } fim{this};
    B_Grava->SetEnabled(false);
    b_Resolver->SetEnabled(false);
    vEnviandoSefaz = true;
    if (!Q_Nota.Active()) Q_Nota.Open();
    // List 1 describes the current run alone, so it starts empty each time; list 2 is left as it
    // is, to keep the notes of earlier runs on screen.
    LimpaClausulaIn(1);
    LimpaClausulaIn(10);
    for (Q_Nota.First(); !Q_Nota.Eof(); Q_Nota.Next()) {
        if (Q_Nota.FieldByName(QStringLiteral("SEL"))->AsInteger() != 1) continue;
        const double id = Q_Nota.FieldByName(QStringLiteral("ID_NOTA_FISCAL"))->AsFloat();
        // The rebuild comes before the inserts, so a note whose rebuild fails is not entered in
        // the lists.
        if (regenera) regeneraNFe(id);
        InsereClausulaIn(1, id);
        InsereClausulaIn(2, id);
    }
    Data_Base().CommitAtOnce();
    // Reset only after the loop above, whose scrolling already moved the counter while
    // vEnviandoSefaz was set.
    qtdEnvio = 0;
    RichProgresso->Clear();
    adicionaLinha(QStringLiteral("Aguarde o processamento em vermelho"), ui::clRed);
    if (RichProgresso->CanFocus()) RichProgresso->SetFocus();
    TF_eDoc* manager = tela();
    if (!manager) return;
    // Closed and reopened so that the manager's selection is read after the lists were committed.
    manager->Q_NFeSelecionada.Close();
    manager->Q_NFeSelecionada.Open();
    // The loop over the ticks left the cursor past the last row; the facade is given the list from
    // its beginning.
    Q_Nota.First();
    manager->resolverNFeFacade(Q_Nota);
    // The manager's log replaces the waiting message, taking over its text attributes before the
    // text is added.
    RichProgresso->Clear();
    RichProgresso->SelAttributes = manager->RichProgresso->SelAttributes;
    RichProgresso->Lines().Add(manager->RichProgresso->Text());
    adicionaLinha(QStringLiteral("Processo Concluído"), ui::clBlack);
}

// Finds the note's source document, collects the ids of its items and regenerates the note and
// those items in a single anonymous PL/SQL block, which commits after the last item.
void TF_eDocContingenciaEPEC::regeneraNFe(double id_nota) {
    data::Query N(&Data_Base());
    N.SQL().Add(QStringLiteral("SELECT SEQUENCIAL_NOTA, ORIGEM FROM VELDA_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = "
                               ":p_id_nota_fiscal"));
    N.ParamByName(QStringLiteral("p_id_nota_fiscal"))->SetAsFloat(id_nota);
    N.Open();
    const QString origem = N.FieldByName(QStringLiteral("ORIGEM"))->AsString();
    // The items of the source document, by the note's origin; a cattle note ('FE') has both kinds of items.
    struct Itens {
        const char* origens[2];
        const char* sql;
    };
    // The second origin is null where a row serves one code only. "FE" matches both the "FEA" and
    // "FEM" rows and so collects items from two tables, while "FEA" alone reads just the first. An
    // origin found in no row yields no items, and only the note itself is regenerated.
    static const Itens porOrigem[] = {
        {{"F"}, "SELECT ID_ITEM_SAIDA_PRODUTO FROM VELDA_VEN.ITEM_SAIDA_PRODUTO WHERE SEQUENCIAL_NOTA_SAIDA = :SEQUENCIAL"},
        {{"A"}, "SELECT ID_ITEM_NOTA_SERVICO FROM VELDA_MAT.ITEM_NOTA_SERVICO WHERE SEQUENCIAL_NOTA_SAIDA = :SEQUENCIAL"},
        {{"ES"}, "SELECT SEQUENCIAL_ITEM_ENTRADA FROM VELDA_MAT.ITEM_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL"},
        {{"FEA", "FE"},
         "SELECT ID_ITEM_ESPECIE_NOTA FROM VELDA_PEC.ITEM_ESPECIE_NOTA WHERE SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL"},
        {{"FEM", "FE"},
         "SELECT ID_ITEM_DESCRICAO_NOTA FROM VELDA_PEC.ITEM_DESCRICAO_NOTA WHERE SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL"},
        {{"DS"},
         "SELECT I.ID_DEVOLUCAO_CLIENTE_ITEM FROM VELDA_VEN.DEVOLUCAO_CLIENTE_ITEM I JOIN VELDA_VEN.DEVOLUCAO_CLIENTE_NOTA DN "
         "ON DN.ID_DEVOLUCAO_CLIENTE_NOTA = I.ID_DEVOLUCAO_CLIENTE_NOTA JOIN VELDA_VEN.DEVOLUCAO_CLIENTE D "
         "ON D.ID_DEVOLUCAO_CLIENTE = DN.ID_DEVOLUCAO_CLIENTE WHERE D.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL"},
        {{"DE"},
         "SELECT I.ID_ITEM_NOTA_DEVOLUCAO FROM VELDA_PEC.ITEM_NOTA_DEVOLUCAO I JOIN VELDA_MAT.ENTRADA_NOTA_DEVOLUCAO E "
         "ON E.ID_ENTRADA_NOTA_DEVOLUCAO = I.ID_ENTRADA_NOTA_DEVOLUCAO JOIN VELDA_MAT.NOTA_DEVOLUCAO ND "
         "ON ND.ID_NOTA_DEVOLUCAO = E.ID_NOTA_DEVOLUCAO WHERE ND.SEQUENCIAL_NOTA_SAIDA = :SEQUENCIAL"},
    };
    QList<QVariant> ids;
    for (const Itens& i : porOrigem) {
        // There is no break after a match, because "FE" has to reach its second row as well.
        if (origem != QLatin1String(i.origens[0]) && (!i.origens[1] || origem != QLatin1String(i.origens[1]))) continue;
        data::Query I(&Data_Base());
        I.SQL().Add(QString::fromLatin1(i.sql) + QStringLiteral(" ORDER BY 1"));
        I.ParamByName(QStringLiteral("SEQUENCIAL"))->SetValue(N.FieldByName(QStringLiteral("SEQUENCIAL_NOTA"))->Value());
        I.Open();
        for (; !I.Eof(); I.Next()) ids << I.Fields(0)->Value();
    }
    // Replication mode is switched off on both paths, at the normal end and in the exception
    // handler, which then raises the error again so that it reaches the catch below.
    QString bloco = QStringLiteral("BEGIN VELDA.PKG_RPL.ENABLE_REPLICATION_MODE; "
                                   "VELDA_NFE.PKG_NOTA_FISCAL.GERAR_NFE(:p_nota, :p_origem, 1); ");
    // Each item gets its own numbered parameter: two items add calls with :p_item0 and :p_item1.
    // The name :p_origem is repeated in the calls but is set only once.
    for (int i = 0; i < ids.size(); ++i)
        bloco += QStringLiteral("VELDA_NFE.PKG_ITEM_NOTA.GERAR_ITEM_NFE(:p_item%1, :p_origem, 1); ").arg(i);
    bloco += QStringLiteral("COMMIT; VELDA.PKG_RPL.DISABLE_REPLICATION_MODE; EXCEPTION WHEN OTHERS THEN "
                            "VELDA.PKG_RPL.DISABLE_REPLICATION_MODE; RAISE; END;");
    try {
        data::Query Q(&Data_Base());
        Q.SQL().Add(bloco);
        Q.ParamByName(QStringLiteral("p_nota"))->SetValue(N.FieldByName(QStringLiteral("SEQUENCIAL_NOTA"))->Value());
        Q.ParamByName(QStringLiteral("p_origem"))->SetAsString(origem);
        // The index must run exactly as it did when the block was built, so that each id meets its
        // own parameter.
        for (int i = 0; i < ids.size(); ++i) Q.ParamByName(QStringLiteral("p_item%1").arg(i))->SetValue(ids[i]);
        Q.ExecSQL();
    } catch (const rtl::EAbort&) {
        throw;
    } catch (const std::exception& e) {
        throw rtl::Exception(QString::fromUtf8(e.what()));
    }
}
