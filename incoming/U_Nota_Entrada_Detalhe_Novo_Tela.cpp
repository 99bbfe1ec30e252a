// TF_Nota_Entrada_Detalhe_Novo: what the show loads and decides, the locks by the note's situation, the
// save and the close.

#include "core/U_DataModule_Library.h"
#include "core/U_VELDA.h"
#include "incoming/U_Nota_Entrada_Detalhe_Novo.h"
#include "incoming/U_Nota_Entrada_Novo.h"
#include "platform/data/Field.h"
#include "platform/rtl/Exceptions.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/Graphics.h"
#include "platform/ui/StdCtrls.h"

namespace {

// Needs the register form to exist; the handlers below test F_Nota_Entrada_Novo before they get
// here.
data::Query& Nota() {
    return F_Nota_Entrada_Novo->Q_Nota_Entrada;
}

data::Field* Campo(const char* nome) {
    return Nota().FieldByName(QLatin1String(nome));
}

// This is SITUACAO, the field behind the locks. FormShow also reads SITUACAO_NOTA, a separate
// field, so the two must not be swapped.
QString Situacao() {
    return Campo("SITUACAO")->AsString();
}

// Exact, case-sensitive match against one of the letters; an empty situation matches none of them
// and so leaves the screen unlocked.
bool Uma(const QString& s, std::initializer_list<const char*> letras) {
    for (const char* l : letras)
        if (s == QLatin1String(l)) return true;
    return false;
}

}  // namespace

// Takes the note's state and category settings first, then applies the locks. The order matters:
// later calls enable controls that earlier ones disabled, and the last block puts the situation's
// locks back.
void TF_Nota_Entrada_Detalhe_Novo::FormShow(ui::Component& sender) {
    // Without an open note there is nothing to decide on, so only the base form's show runs.
    if (!F_Nota_Entrada_Novo || !Nota().Active()) {
        TF_DetailGrid2::FormShow(sender);
        return;
    }
    // Held false while the show fills the screen and set to true near the end, once the values are
    // loaded.
    V_Carrega_CPF_CNPJ = false;
    v_credito_icms_ativo_permanente = 0;
    utiliza_registroc100 = vObrigatorioTituloPagar = vRealizaApontamentoRetornoNotaRemessa = 0;
    FirstTabField = DBEdit1;
    vCGCFornecedorold = Campo("CODIGO_FORNECEDOR")->AsString();
    TF_DetailGrid2::FormShow(sender);
    vNFE_Produtor_Rural = 0;
    const bool inserindo = Nota().State() == data::dsInsert;
    auxT = inserindo ? 0 : 1;
    v_codigo_cliente_old = Campo("CODIGO_CLIENTE")->IsNull() ? 0 : Campo("CODIGO_CLIENTE")->AsFloat();
    v_codigo_fornecedor_old = Campo("CODIGO_FORNECEDOR")->IsNull() ? 0 : Campo("CODIGO_FORNECEDOR")->AsFloat();
    GERAR_ITEM_ENTRADA = LeConfiguracao(QStringLiteral("GERAR_ITEM_ENTRADA")).toInt();
    PageControl1->SetActivePage(TabSheetItens);

    // Notes received back from a return keep their orders as they came.
    GroupBox1->SetEnabled(Campo("ORIGEM")->AsString() != QLatin1String("R"));

    DBEdit28Exit(*this);

    // The category can be chosen only while the note is being inserted. habilitaDesabilitaCampos
    // later reads the enabled state of DBEdit28, so this has to come before it.
    DBEdit28->SetEnabled(inserindo);
    b_categoria->SetEnabled(inserindo);
    DBEdit28->SetColor(inserindo ? ui::clWindow : ui::clMenu);
    const QString situacao = Situacao();
    b_conferir_nota->SetEnabled(!Uma(situacao, {"C", "R"}));
    btnProtocolo->SetEnabled(situacao == QLatin1String("F"));
    abertaEmEdicao = Nota().State() == data::dsEdit;
    // The starting number B_GravaClick compares with to decide whether a change of number is
    // audited. It is taken only for a note opened in edit state.
    if (abertaEmEdicao) numero_antigo = Campo("NOTA_ENTRADA")->AsFloat();

    // The category's switches as stored, then the requester panel they decide.
    data::Query cat(&Data_Base());
    cat.SQL().SetText(QStringLiteral(
        "SELECT OBRIGATORIO_ORDEM_COMPRA, CONTRATO_DESPESA, SOLICITAR_BOLETIM_OCORRENCIA, OBRIGATORIO_TITULO_PAGAR,\n"
        "       REALIZAR_APONTAMENTO_RET_REM\n"
        "  FROM VELDA_MAT.CATEGORIA_NOTA_ENTRADA WHERE SEQUENCIAL_CATEGORIA_NOTA_ENT = :CATEGORIA"));
    cat.ParamByName(QStringLiteral("CATEGORIA"))->SetValue(Campo("SEQUENCIAL_CATEGORIA_ENTRADA")->Value());
    cat.Open();
    // The second argument stands in when the category has no row or the column is null. The
    // emptiness test comes first, so no value is read from an empty result.
    auto valor = [&cat](const char* c, int nulo) {
        data::Field* f = cat.FieldByName(QLatin1String(c));
        return cat.IsEmpty() || f->IsNull() ? nulo : f->AsInteger();
    };
    // The only switch that defaults to 1: without a category row a purchase order counts as
    // mandatory, which also keeps the requester panel hidden below.
    obriga_ordem_compra = valor("OBRIGATORIO_ORDEM_COMPRA", 1);
    contrato_despesa = valor("CONTRATO_DESPESA", 0);
    solicita_boletim_ocorrencia = valor("SOLICITAR_BOLETIM_OCORRENCIA", 0);
    vObrigatorioTituloPagar = valor("OBRIGATORIO_TITULO_PAGAR", 0);
    vRealizaApontamentoRetornoNotaRemessa = valor("REALIZAR_APONTAMENTO_RET_REM", 0);
    data::Query wf(&Data_Base());
    // MAX without GROUP BY always returns one row, and NVL makes it 0 when no group matches, so
    // the field can be read without an emptiness test.
    wf.SQL().SetText(QStringLiteral(
        "SELECT NVL(MAX(ATIVO), 0) ATIVO FROM VELDA_GER.GRUPO_WORKFLOW WHERE ID_TABELA_BASE = 1"));
    wf.Open();
    utiliza_workflow = wf.FieldByName(QStringLiteral("ATIVO"))->AsInteger();
    // The requester is asked for only with the workflow active and a category that needs neither a
    // purchase order nor a contract.
    panel_Solicitante->SetVisible(utiliza_workflow == 1 && obriga_ordem_compra == 0 && contrato_despesa == 0);
    valida_ordem_compra_animais = true;

    // The cost distribution: always for a new note once the date is set, for an existing one entered
    // on or after it.
    const QVariant inicioCusto = LeConfiguracao(QStringLiteral("Data_Sistema_Custo_NE"));
    const bool temInicio = inicioCusto.isValid() && !inicioCusto.isNull();
    // The start date itself counts: with a start of 10 March, a note entered on 9 March hides the
    // group and one entered on 10 March shows it. A stored note without an entry date hides it
    // too.
    if (inserindo)
        GrCusto->SetVisible(temInicio);
    else
        GrCusto->SetVisible(temInicio && !Campo("DATA_ENTRADA")->IsNull() &&
                            inicioCusto.toDate() <= Campo("DATA_ENTRADA")->AsDateTime().date());
    const QVariant pais = F_Nota_Entrada_Novo->Q_ConfigVelda.Active()
                              ? F_Nota_Entrada_Novo->Q_ConfigVelda.FieldByName(QStringLiteral("CODIGO_PAIS_EMPRESA"))->Value()
                              : QVariant();
    // With the configuration query closed the country is an empty variant, which converts to 0 and
    // so gives the longer caption.
    GrIcmsIpi->SetCaption(pais.toInt() == 5860 ? QStringLiteral("IVA") : QStringLiteral("ICMS/IPI/PIS/COFINS/ISS"));
    VerificaPropriedadeRural();
    habilitaDesabilitaCampos();
    // In these four situations the note is shown but not editable; PageControl1Change applies the
    // same list after each change of page.
    ativaDesativaTela(!Uma(situacao, {"F", "C", "R", "O"}));
    exibePageControlInferior();
    v_codigo_modelo_documento_old = Campo("CODIGO_MODELO_DOCUMENTO")->AsString();
    v_sequencial_categoria_entrada_old = Campo("SEQUENCIAL_CATEGORIA_ENTRADA")->AsFloat();
    ErroChaveAcessoSefaz = QStringLiteral("N");
    V_Carrega_CPF_CNPJ = true;
    if (Campo("SITUACAO_NOTA")->AsString() != QLatin1String("O")) {
        // This enables the buttons and panels whatever the situation, so the lines after it must
        // repeat the locks, or a closed note would open with its header panel enabled.
        HabilitaTelaEdicao(true);
        // The lock of the situation stays in force.
        b_conferir_nota->SetEnabled(!Uma(situacao, {"C", "R"}));
        btnProtocolo->SetEnabled(situacao == QLatin1String("F"));
        pnTopoEsquerdo->SetEnabled(!Uma(situacao, {"F", "C", "R", "O"}));
        GroupBox1->SetEnabled(Campo("ORIGEM")->AsString() != QLatin1String("R"));
    } else {
        HabilitaTelaEdicao(false);
        ativaDesativaTela(false);
        // Set last, because ativaDesativaTela(false) has just written "&Reabrir Nota" unless
        // SITUACAO is also O.
        b_conferir_nota->SetCaption(QStringLiteral("&Fechar Nota"));
    }
}

namespace {
// A generation block of the tax, item or cost package for the note, committed at once.
void GeraParaNota(const QString& rotina, const QVariant& nota) {
    data::Query q(&Data_Base());
    // A routine name cannot be a bind parameter, so it is placed in the text and must be a fixed
    // name from the code; the note's key is bound.
    q.SQL().SetText(QStringLiteral("BEGIN\n  %1(:nota);\n  COMMIT;\nEND;").arg(rotina));
    q.ParamByName(QStringLiteral("nota"))->SetValue(nota);
    q.ExecSQL();
}

// The header is saved before a page that works on the stored note, unless the note is closed.
void GravaCabecalho(TF_Nota_Entrada_Detalhe_Novo& t) {
    if (Situacao() == QLatin1String("F")) return;
    data::Query& n = Nota();
    // The query must be in edit or insert state before Grava, and is put back into edit afterwards
    // if the save left it browsing, so the user can go on typing.
    if (n.State() != data::dsEdit && n.State() != data::dsInsert) n.Edit();
    t.Grava();
    if (n.State() != data::dsEdit && n.State() != data::dsInsert) n.Edit();
}
}  // namespace

// Loads or generates what the chosen page shows, then applies the field and situation locks again.
void TF_Nota_Entrada_Detalhe_Novo::PageControl1Change(ui::Component&) {
    if (!F_Nota_Entrada_Novo || !Nota().Active()) return;
    ui::TabSheet* pagina = PageControl1->ActivePage();
    if (pagina == TabSheetImpostos && GrIcmsIpi->Visible()) {
        data::Query q(&Data_Base());
        q.SQL().SetText(QStringLiteral(
            "SELECT COUNT(*) N FROM VELDA_MAT.TRIBUTACAO_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = :nota"));
        q.ParamByName(QStringLiteral("nota"))->SetValue(Campo("SEQUENCIAL_NOTA_ENTRADA")->Value());
        q.Open();
        // Tax lines are generated only when the note has none, so visiting the page again does not
        // replace lines already there.
        if (q.FieldByName(QStringLiteral("N"))->AsInteger() == 0)
            GeraParaNota(QStringLiteral("VELDA_MAT.PKG_TRIBUTACAO_ENTRADA.GERA_TRIBUTACAO_ITEM"),
                         Campo("SEQUENCIAL_NOTA_ENTRADA")->Value());
        AtualizaAbaImpostos();
    }
    if (pagina == TabSheetItens) {
        Q_Item_Entrada.Close();
        Q_Item_Entrada.ParamByName(QStringLiteral("sequencial_nota_entrada"))
            ->SetValue(Campo("SEQUENCIAL_NOTA_ENTRADA")->Value());
        Q_Item_Entrada.Open();
        // Items are generated only for a note that has none and when the setting is on. The header
        // is saved first because the package works on the stored note, and the query is reopened
        // to show the new rows.
        if (Q_Item_Entrada.IsEmpty() && GERAR_ITEM_ENTRADA == 1) {
            GravaCabecalho(*this);
            GeraParaNota(QStringLiteral("VELDA_MAT.PKG_ITEM_ENTRADA.GERA_ITEM_ENTRADA"),
                         Campo("SEQUENCIAL_NOTA_ENTRADA")->Value());
            Q_Item_Entrada.Close();
            Q_Item_Entrada.Open();
        }
    }
    habilitaDesabilitaCampos();
    // The header is saved even when the cost group is hidden; only the generation depends on
    // GrCusto being visible.
    if (pagina == TabSheetCusto) {
        GravaCabecalho(*this);
        if (GrCusto->Visible())
            GeraParaNota(QStringLiteral("VELDA_MAT.PKG_NOTA_ENTRADA_CUSTO.GERA_CUSTO_NOTA_FRETE"),
                         Campo("SEQUENCIAL_NOTA_ENTRADA")->Value());
    }
    // Comes after habilitaDesabilitaCampos, which can enable header fields without looking at the
    // situation.
    ativaDesativaTela(!Uma(Situacao(), {"F", "C", "R", "O"}));
}

// Locks or frees the header and the pages, and sets the caption to match. Situation F passes false
// and gets "&Reabrir Nota"; O also passes false but keeps "&Fechar Nota", since that note has not
// been closed yet.
void TF_Nota_Entrada_Detalhe_Novo::ativaDesativaTela(bool status) {
    const bool analise = F_Nota_Entrada_Novo && Nota().Active() && Situacao() == QLatin1String("O");
    b_conferir_nota->SetCaption(status || analise ? QStringLiteral("&Fechar Nota") : QStringLiteral("&Reabrir Nota"));
    HabilitaControles(*Panel3, status);
    HabilitaControles(*PageControl1, status);
    pnTopoEsquerdo->SetEnabled(status);
}

// Switches the editing controls as a block without looking at the situation, so a caller passing
// true has to apply the finer locks afterwards.
void TF_Nota_Entrada_Detalhe_Novo::HabilitaTelaEdicao(bool enabled) {
    pnTopoEsquerdo->SetEnabled(enabled);
    B_Grava->SetEnabled(enabled);
    b_conferir_nota->SetEnabled(enabled);
    btnProtocolo->SetEnabled(enabled);
    GroupBox1->SetEnabled(enabled);
    GroupBox5->SetEnabled(enabled);
    // The items page stays enabled in both cases, so the items remain reachable when the rest is
    // locked.
    TabSheetItens->SetEnabled(true);
}

// Once the note has an item or a payable title, its identifying fields are frozen, because those
// rows already hang on it. One item and no title give 1, which is enough to lock.
void TF_Nota_Entrada_Detalhe_Novo::habilitaDesabilitaCampos() {
    if (!F_Nota_Entrada_Novo || !Nota().Active()) return;
    data::Query q(&Data_Base());
    q.SQL().SetText(QStringLiteral(
        "SELECT (SELECT COUNT(*) FROM VELDA_MAT.ITEM_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = :nota) +\n"
        "       (SELECT COUNT(*) FROM VELDA_FIN.TITULO_PAGAR WHERE SEQUENCIAL_NOTA_ENTRADA = :nota) N FROM DUAL"));
    q.ParamByName(QStringLiteral("nota"))->SetValue(Campo("SEQUENCIAL_NOTA_ENTRADA")->Value());
    q.Open();
    const bool travar = q.FieldByName(QStringLiteral("N"))->AsInteger() > 0;
    for (ui::DBEdit* e : {DBEdit25, DBEdit30, DBEdit1, DBEdtCNPJPessoa, DBEdit2, DBEdit3}) {
        e->SetEnabled(!travar);
        e->SetReadOnly(travar);
    }
    for (ui::DBDateEdit* d : {DBDateEdit1, dbDataEmissao}) {
        d->SetEnabled(!travar);
        d->SetReadOnly(travar);
    }
    // Without a lock DBEdit4 is enabled again only together with DBEdit28, that is, while
    // inserting; in other cases its enabled state is left as it was.
    if (travar)
        DBEdit4->SetEnabled(false);
    else if (DBEdit28->Enabled())
        DBEdit4->SetEnabled(true);
    DBEdit4->SetReadOnly(travar);
}

// Checks, saves, audits a changed number and closes, in that order. Situations F, C and R skip the
// requester check and the audit text but still go through Grava.
void TF_Nota_Entrada_Detalhe_Novo::B_GravaClick(ui::Component& sender) {
    Verifica_Divergencia();
    QString auditoria;
    if (!Uma(Situacao(), {"F", "C", "R"})) {
        // The requester is demanded only while its panel is on screen, and a note already linked
        // to a purchase order is let through without one.
        if (GroupBox1->Visible() && panel_Solicitante->Visible() && Campo("CODIGO_FUNCIONARIO")->IsNull()) {
            data::Query oc(&Data_Base());
            oc.SQL().SetText(QStringLiteral(
                "SELECT COUNT(*) N FROM VELDA_MAT.ORDEM_COMPRA_ENTREGUE WHERE SEQUENCIAL_NOTA_ENTRADA = :nota"));
            oc.ParamByName(QStringLiteral("nota"))->SetValue(Campo("SEQUENCIAL_NOTA_ENTRADA")->Value());
            oc.Open();
            if (oc.FieldByName(QStringLiteral("N"))->AsInteger() == 0) {
                if (PageControl1->PageCount() > 0) PageControl1->SetActivePageIndex(0);
                if (DBEdit11->CanFocus()) DBEdit11->SetFocus();
                ui::MessageDlg(QStringLiteral("Informe o solicitante da ordem de compra!"), ui::mtError,
                               ui::MsgDlgButtons{ui::mbOK});
                // Leaves by exception before Grava, so nothing is saved and the form stays open on
                // the field to fill.
                rtl::Abort();
            }
        }
        if (DBEdit1->Enabled() && DBEdit1->CanFocus() && !DBEdit1->Focused()) DBEdit1->SetFocus();
        // Opened as 1500 and now 1501, the note gets an audit text with both numbers. The text is
        // built before the save but written only after it, so a failed save leaves no entry.
        if (abertaEmEdicao && Campo("NOTA_ENTRADA")->AsFloat() != numero_antigo) {
            data::Query u(&Data_Base());
            u.SQL().SetText(QStringLiteral("select user from dual"));
            u.Open();
            auditoria = QStringLiteral("(Alteração) Numero Antigo da Nota: ") + QString::number(numero_antigo, 'f', 0) +
                        QStringLiteral(" - ") + QStringLiteral("Numero Novo da Nota: ") +
                        Campo("NOTA_ENTRADA")->AsString() + QStringLiteral(" - Usuário: ") +
                        u.Fields(0)->AsString() + QStringLiteral(" - Data: ") +
                        DataHoraServidor().date().toString(QStringLiteral("dd/MM/yyyy"));
        }
    }
    Grava();
    // The number change is audited once the save went through.
    if (!auditoria.isEmpty()) {
        GravaLogAuditoria(auditoria, QStringLiteral("update"), QStringLiteral("F_Nota_Entrada_Detalhe"));
        // The close below can still be refused, so the starting number moves on; otherwise a
        // second save would log the same change again.
        numero_antigo = Campo("NOTA_ENTRADA")->AsFloat();
    }
    Close();
    (void)sender;
}

void TF_Nota_Entrada_Detalhe_Novo::B_NovoClick(ui::Component& sender) {
    if (F_Nota_Entrada_Novo && Nota().Active() && !Uma(Situacao(), {"F", "C", "R"})) {
        // These fields may have been disabled by habilitaDesabilitaCampos, and a disabled control
        // cannot take the focus, so they are enabled before the focus is moved.
        DBEdit1->SetEnabled(true);
        DBEdtCNPJPessoa->SetEnabled(true);
        if (DBEdtCNPJPessoa->CanFocus()) DBEdtCNPJPessoa->SetFocus();
    }
    ativaDesativaTela(true);
    TF_DetailGrid2::B_NovoClick(sender);
    DBEdit5->SetColor(ui::clWindow);
}

// Can refuse the close, and after a real one refreshes the register's query. In situation D the
// user must confirm leaving; any answer but yes keeps the form open with the note in edit state.
void TF_Nota_Entrada_Detalhe_Novo::FormClose(ui::Component& sender, ui::TCloseAction& action) {
    if (F_Nota_Entrada_Novo && Nota().Active() && Situacao() == QLatin1String("D")) {
        if (ui::MessageDlg(QStringLiteral("Ainda possue(m) divergência(s) para esta nota. Deseja realmente sair?"),
                           ui::mtConfirmation, ui::MsgDlgButtons{ui::mbYes, ui::mbNo}) != ui::mrYes) {
            action = ui::caNone;
            if (Nota().State() != data::dsEdit && Nota().State() != data::dsInsert) Nota().Edit();
            return;
        }
    }
    TF_DetailGrid2::FormClose(sender, action);
    // The base form can refuse the close as well, and then the register's query must not be
    // touched.
    if (action == ui::caNone || !F_Nota_Entrada_Novo) return;
    // The register shows the same note again.
    data::Query& nota = Nota();
    // Closing a query with a pending edit would lose it, so the refresh is skipped in that case.
    if (nota.State() == data::dsEdit || nota.State() == data::dsInsert) return;
    // The key is read before the close because reopening loses the current row; Locate then brings
    // the register back to it.
    const QVariant chave = nota.Active() ? Campo("SEQUENCIAL_NOTA_ENTRADA")->Value() : QVariant();
    nota.Close();
    nota.Open();
    if (!chave.isNull()) nota.Locate(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"), chave);
}
