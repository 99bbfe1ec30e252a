// TF_Nota_Entrada_Detalhe_Novo: what the show loads and decides, the locks by the note's situation, the
// save and the close.

#include "core/U_DataModule_Library.h"
#include "core/U_Utilitarios.h"
#include "core/U_VELDA.h"
#include "incoming/items/U_Nota_Entrada_Detalhe_Item_Novo.h"
#include "incoming/register/U_Nota_Entrada_Detalhe_Novo.h"
#include "incoming/register/U_Nota_Entrada_Novo.h"
#include "platform/data/Field.h"
#include "platform/rtl/Exceptions.h"
#include "platform/ui/CxEditors.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/Graphics.h"
#include "platform/ui/Menus.h"
#include "platform/ui/StdCtrls.h"

namespace {

// Hands out the register form's own query, so edits made here are edits of the register's current
// row. It dereferences F_Nota_Entrada_Novo without testing it, and so do Campo and Situacao, which
// build on it: a method that may run without the register must test the pointer and Active()
// first.
data::Query& Nota() {
    return F_Nota_Entrada_Novo->Q_Nota_Entrada;
}

data::Field* Campo(const char* nome) {
    return Nota().FieldByName(QLatin1String(nome));
}

// Reads the current row on each call, so the answer can change after a save. FormShow keeps one
// copy in a local for its later locks.
QString Situacao() {
    return Campo("SITUACAO")->AsString();
}

// True when s equals one of the letters exactly, case included. An empty situation matches none of
// them, so with {"F", "C"} both "A" and an empty string give false.
bool Uma(const QString& s, std::initializer_list<const char*> letras) {
    for (const char* l : letras)
        if (s == QLatin1String(l)) return true;
    return false;
}

}  // namespace

// Loads in layers: flags first, then the base show, the lists, the installation settings, the
// category's switches and last the locks. Several controls are set more than once on the way and
// the last setting wins, so moving a block can undo a lock.
void TF_Nota_Entrada_Detalhe_Novo::FormShow(ui::Component& sender) {
    // The note's save posts the reclassification of a closed or reopened note.
    OnCommit = [this](short codigo) { EnviaWebHookReclassificacao(codigo != 0); };
    // Without the register or its open query there is no note to read, so the base show runs alone
    // and the flags and lists below stay untouched.
    if (!F_Nota_Entrada_Novo || !Nota().Active()) {
        TF_DetailGrid2::FormShow(sender);
        return;
    }
    // Stays false for the whole load and turns true near the end, once the lists and locks are in
    // place.
    V_Carrega_CPF_CNPJ = false;
    v_credito_icms_ativo_permanente = 0;
    nao_gravou_detalhe = false;
    v_larguracoluna = 193;
    utiliza_registroc100 = vObrigatorioTituloPagar = vRealizaApontamentoRetornoNotaRemessa = 0;
    FirstTabField = DBEdit1;
    vCGCFornecedorold = Campo("CODIGO_FORNECEDOR")->AsString();
    pnlPageControl2->SetHeight(120);
    TF_DetailGrid2::FormShow(sender);
    quebraPeso = utilizaQuantidadeCaixa = vNFE_Produtor_Rural = vNF_Frete = 0;
    // Taken once, after the base show, and used for the rest of the opening to tell a new note
    // from an existing one. auxT keeps the same answer for later: 0 for a new note, which makes
    // PageControl1Change check the entry date against the titles.
    const bool inserindo = Nota().State() == data::dsInsert;
    auxT = inserindo ? 0 : 1;
    v_codigo_cliente_old = Campo("CODIGO_CLIENTE")->IsNull() ? 0 : Campo("CODIGO_CLIENTE")->AsFloat();
    v_codigo_fornecedor_old = Campo("CODIGO_FORNECEDOR")->IsNull() ? 0 : Campo("CODIGO_FORNECEDOR")->AsFloat();
    // A missing or non-numeric setting converts to 0, which leaves the item generation in
    // PageControl1Change switched off.
    GERAR_ITEM_ENTRADA = LeConfiguracao(QStringLiteral("GERAR_ITEM_ENTRADA")).toInt();

    // The note's lists.
    const QVariant chave = Campo("SEQUENCIAL_NOTA_ENTRADA")->Value();
    Q_Parametros.Close();
    Q_Parametros.ParamByName(QStringLiteral("codigo_empresa"))->SetValue(Campo("CODIGO_EMPRESA")->Value());
    Q_Parametros.Open();
    // vSelecao is true just while the item query opens. The catch resets it and throws again, so a
    // failed open neither leaves the flag set nor hides the error.
    vSelecao = true;
    try {
        Q_Item_Entrada.Close();
        Q_Item_Entrada.ParamByName(QStringLiteral("sequencial_nota_entrada"))->SetValue(chave);
        Q_Item_Entrada.Open();
    } catch (...) {
        vSelecao = false;
        throw;
    }
    vSelecao = false;
    ConfiguraAbaEnergia();
    // The nature of operation of the note's first tax line.
    Edit1->ClearItems();
    Edit1->SetText(QString());
    {
        // Fills the list of natures and selects the first one. This is a provisional choice: once
        // the tax grid is open, the nature of its current row replaces the text.
        data::Query q(&Data_Base());
        q.SQL().SetText(QStringLiteral(
            "SELECT DISTINCT CODIGO_NATUREZA_OPERACAO FROM VELDA_MAT.TRIBUTACAO_ENTRADA\n"
            " WHERE SEQUENCIAL_NOTA_ENTRADA = :nota AND CODIGO_NATUREZA_OPERACAO IS NOT NULL"));
        q.ParamByName(QStringLiteral("nota"))->SetValue(chave);
        q.Open();
        for (q.First(); !q.Eof(); q.Next()) Edit1->AddItem(q.Fields(0)->AsString());
        if (!Edit1->Items().isEmpty()) Edit1->SetItemIndex(0);
    }
    // The grid must be reopened before the text is read from it. When it comes back empty, the
    // nature selected from the list above stays.
    ReabreGridTributacao();
    if (!Q_Grid_Tributacao.IsEmpty())
        Edit1->SetText(Q_Grid_Tributacao.FieldByName(QStringLiteral("CODIGO_NATUREZA_OPERACAO"))->AsString());
    ReabreOutraTributacao();
    ReabreDistribuicaoCusto();
    ReabreAnexos();
    ReabreInvoices();
    ReabreDocumentosRelacionados();
    AplicaDocumentosRelacionadosAbertura();
    // Related documents stay open until the note is closed or cancelled.
    HabilitaControles(*tsDocumentosRelacionados, !Uma(Situacao(), {"F", "C"}));
    HabilitaExclusaoCusto();
    Label32->SetCaption(QString());
    PageControl1->SetActivePage(TabSheetItens);
    pgcConferencia->SetActivePageIndex(0);

    // Installation switches of the header's number edits and the accounting tab.
    const bool complemento = LeConfiguracao(QStringLiteral("VISUALIZA_NUMERO_COMPLEMENTO")).toInt() == 1;
    DBEdit30->SetVisible(complemento);
    Label29->SetVisible(complemento);
    // The two edits trade places. With the setting at 1, DBEdit25 takes left 240 and tab order 3
    // and DBEdit30 takes 316 and 4. Otherwise DBEdit25 is hidden and DBEdit30 moves to 240 and 3,
    // so no gap is left in front of it.
    if (LeConfiguracao(QStringLiteral("Documento_Nota_Entrada")).toInt() == 1) {
        DBEdit25->SetVisible(true);
        Label25->SetVisible(true);
        Label29->SetVisible(DBEdit30->Visible());
        DBEdit25->SetLeft(240);
        DBEdit25->SetTabOrder(3);
        DBEdit30->SetLeft(316);
        DBEdit30->SetTabOrder(4);
    } else {
        DBEdit25->SetVisible(false);
        Label25->SetVisible(false);
        Label29->SetVisible(false);
        DBEdit30->SetLeft(240);
        DBEdit30->SetTabOrder(3);
        DBEdit25->SetLeft(316);
        DBEdit25->SetTabOrder(4);
    }
    // The complement's caption stands over its edit.
    Label29->SetLeft(DBEdit30->Left());
    // The labels copy the position of their edits, so this has to follow the block that moves the
    // edits.
    Label25->SetLeft(DBEdit25->Left());
    tbsContabil->SetTabVisible(LeConfiguracao(QStringLiteral("Utiliza_Objeto_Custo_Entrada")).toInt() == 1);

    // Notes received back from a return keep their orders and titles as they came.
    const bool retorno = Campo("ORIGEM")->AsString() == QLatin1String("R");
    // ativaDesativaTela ends with the same lock, because its own wide enabling runs later in this
    // show and again at every page change.
    for (ui::SpeedButton* b : {b_add_vencimento, b_modifica_vencimento, b_exclui_vencimento, b_add_item, b_exclui_item})
        b->SetEnabled(!retorno);
    for (ui::MenuItem* m : {Adiciona2, Modifica2, Exclui2}) m->SetEnabled(!retorno);
    GroupBox1->SetEnabled(!retorno);
    GrTitulo->SetEnabled(true);

    // Runs the exit handler as if the user had just left the category edit. The enabled states and
    // colours set next come after it and so have the last word.
    DBEdit28Exit(*this);

    // The category and the currency are chosen for a new note only. habilitaDesabilitaCampos reads
    // the enabled state of DBEdit28 to decide whether the number and currency may open again, so
    // this must be settled before that method runs below.
    DBEdit28->SetEnabled(inserindo);
    b_categoria->SetEnabled(inserindo);
    DBEdit31->SetEnabled(inserindo);
    b_moeda->SetEnabled(inserindo);
    DBEdit28->SetColor(inserindo ? ui::clWindow : ui::clMenu);
    DBEdit31->SetColor(inserindo ? ui::clWindow : ui::clMenu);
    // A new note starts at its category, an existing one at its number.
    if (inserindo) {
        // The order of the list is the order of preference. The first control able to take the
        // focus gets it and the loop stops; a hidden or disabled one is passed over.
        for (ui::Control* c : std::initializer_list<ui::Control*>{DBEdit28, DBEdtCNPJPessoa, DBEdit4, DBEdit25,
                                                                    DBEdit30, dbNFOrigem, dbSerieOrigem})
            if (c->CanFocus()) {
                c->SetFocus();
                break;
            }
    } else if (DBEdit4->CanFocus()) {
        DBEdit4->SetFocus();
    } else if (TabSheetItens->CanFocus()) {
        PageControl1->SetActivePage(TabSheetItens);
    }
    // The locks below go by this copy, so they all judge the same situation even though the
    // methods called in between work on the same query.
    const QString situacao = Situacao();
    b_conferir_nota->SetEnabled(!Uma(situacao, {"C", "R"}));
    btnProtocolo->SetEnabled(situacao == QLatin1String("F"));
    Protocolo1->SetEnabled(situacao == QLatin1String("F"));
    BaixarDivergncias1->SetEnabled(situacao == QLatin1String("V"));
    ReabrirDivergncias1->SetEnabled(false);
    // Records whether the note was opened for editing. The old number is stored in that case
    // alone, and B_GravaClick tests the same flag before it compares against numero_antigo.
    abertaEmEdicao = Nota().State() == data::dsEdit;
    if (abertaEmEdicao) numero_antigo = Campo("NOTA_ENTRADA")->AsFloat();

    // The cost distribution: always for a new note once the date is set, for an existing one entered
    // on or after it.
    const QVariant inicioCusto = LeConfiguracao(QStringLiteral("Data_Sistema_Custo_NE"));
    const bool temInicio = inicioCusto.isValid() && !inicioCusto.isNull();
    // Remembers for the whole opening that a new note's due dates are not handled with these
    // buttons. ativaDesativaTela reads the flag to lock them again after it has enabled the cost
    // page.
    vencimentosPelaDistribuicao = inserindo && temInicio;
    if (inserindo) {
        GrCusto->SetVisible(temInicio);
        if (temInicio) {
            GrTitulo->SetEnabled(true);
            for (ui::SpeedButton* b : {b_add_vencimento, b_modifica_vencimento, b_exclui_vencimento})
                b->SetEnabled(false);
            for (ui::MenuItem* m : {Adiciona2, Modifica2, Exclui2}) m->SetEnabled(false);
        }
    } else {
        // The times of day are dropped, so a note entered on the start day itself shows the
        // distribution and one entered the day before does not. Without an entry date it stays
        // hidden; the null test must stand before the conversion.
        GrCusto->SetVisible(temInicio && !Campo("DATA_ENTRADA")->IsNull() &&
                            inicioCusto.toDate() <= Campo("DATA_ENTRADA")->AsDateTime().date());
    }
    // A unified chart of accounts names the commitment "Conta Contábil".
    plano_contas_unificado = LeConfiguracao(QStringLiteral("plano_contas_unificado")).toInt();
    if (plano_contas_unificado == 1) {
        // The top panel is shown only when the items tab is hidden, and then only with the unified
        // chart.
        pnDistribuicaoFinanceiraTopo->SetVisible(!TabSheetItens->TabVisible());
        L_Empenho->SetCaption(QStringLiteral("Conta Contábil"));
        if (abertaEmEdicao) verifica_conta_contabil();
    } else {
        pnDistribuicaoFinanceiraTopo->SetVisible(false);
        L_Empenho->SetCaption(QStringLiteral("Empenho"));
    }

    // The category's switches as stored, then the requester panel they decide.
    data::Query cat(&Data_Base());
    cat.SQL().SetText(QStringLiteral(
        "SELECT OBRIGATORIO_ORDEM_COMPRA, CONTRATO_DESPESA, VALIDA_COMISSAO, VALIDA_COMISSAO_COMPRA,\n"
        "       VALIDA_FECHAMENTO_FRETE_COMPRA, SOLICITAR_BOLETIM_OCORRENCIA, EXIGE_ORDEM_ABASTECIMENTO,\n"
        "       EFD_REGISTROC100, OBRIGATORIO_TITULO_PAGAR, REALIZAR_APONTAMENTO_RET_REM\n"
        "  FROM VELDA_MAT.CATEGORIA_NOTA_ENTRADA WHERE SEQUENCIAL_CATEGORIA_NOTA_ENT = :CATEGORIA"));
    cat.ParamByName(QStringLiteral("CATEGORIA"))->SetValue(Campo("SEQUENCIAL_CATEGORIA_ENTRADA")->Value());
    cat.Open();
    // Gives a switch as a number, or the value in nulo when the category has no row or the column
    // is null. A null OBRIGATORIO_ORDEM_COMPRA thus reads as 1, while the other switches read as
    // 0.
    auto valor = [&cat](const char* c, int nulo) {
        data::Field* f = cat.FieldByName(QLatin1String(c));
        return cat.IsEmpty() || f->IsNull() ? nulo : f->AsInteger();
    };
    // The default of 1 means that a note without a category counts as needing a purchase order,
    // which keeps the requester panel below hidden.
    obriga_ordem_compra = valor("OBRIGATORIO_ORDEM_COMPRA", 1);
    contrato_despesa = valor("CONTRATO_DESPESA", 0);
    valida_comissao = valor("VALIDA_COMISSAO", 0) == 1;
    valida_comissao_compra = valor("VALIDA_COMISSAO_COMPRA", 0) == 1;
    valida_fechamento_frete_compra = valor("VALIDA_FECHAMENTO_FRETE_COMPRA", 0) == 1;
    solicita_boletim_ocorrencia = valor("SOLICITAR_BOLETIM_OCORRENCIA", 0);
    exige_ordem_abastecimento = valor("EXIGE_ORDEM_ABASTECIMENTO", 0);
    utiliza_registroc100 = valor("EFD_REGISTROC100", 0);
    vObrigatorioTituloPagar = valor("OBRIGATORIO_TITULO_PAGAR", 0);
    vRealizaApontamentoRetornoNotaRemessa = valor("REALIZAR_APONTAMENTO_RET_REM", 0);
    // Both conditions are needed: a category that asks for the report still leaves these buttons
    // off on a new note or one opened for viewing.
    SpeedButton8->SetEnabled(abertaEmEdicao && solicita_boletim_ocorrencia == 1);
    SpeedButton9->SetEnabled(abertaEmEdicao && solicita_boletim_ocorrencia == 1);
    data::Query wf(&Data_Base());
    // MAX without a GROUP BY returns one row even when no group matches, and NVL turns its null
    // into 0, so the field can be read without testing for an empty result.
    wf.SQL().SetText(QStringLiteral(
        "SELECT NVL(MAX(ATIVO), 0) ATIVO FROM VELDA_GER.GRUPO_WORKFLOW WHERE ID_TABELA_BASE = 1"));
    wf.Open();
    utiliza_workflow = wf.FieldByName(QStringLiteral("ATIVO"))->AsInteger();
    // The requester is asked for when the workflow is active and the category demands neither a
    // purchase order nor an expense contract. B_GravaClick takes the visibility of this panel as
    // its condition for requiring a requester, so hiding it also lifts that demand.
    panel_Solicitante->SetVisible(utiliza_workflow == 1 && obriga_ordem_compra == 0 && contrato_despesa == 0);
    if (tbsTransporte->TabVisible()) ExibeCamposPlaca(Campo("UTILIZA_PLACA")->AsInteger() == 1);
    // The three cases exclude each other in this order: valida_comissao wins over the two
    // closings. With both closings set, the shared panel carries the purchase commission caption.
    if (valida_comissao) {
        PnlContaCorrente->SetVisible(true);
        Pnl_FechamentoComissaEntidade->SetVisible(false);
    } else if (valida_comissao_compra || valida_fechamento_frete_compra) {
        PnlContaCorrente->SetVisible(false);
        Pnl_FechamentoComissaEntidade->SetVisible(true);
        Pnl_FechamentoComissaEntidade->SetAlign(ui::alTop);
        Lb_ComissaoEntidade->SetCaption(valida_comissao_compra ? QStringLiteral("Fechamento Comissão Compra")
                                                               : QStringLiteral("Fechamento Frete Compra"));
    } else {
        PnlContaCorrente->SetVisible(false);
        Pnl_FechamentoComissaEntidade->SetVisible(false);
    }
    qryOrdCompAnimais.Close();
    qryOrdCompAnimais.ParamByName(QStringLiteral("sequencial_nota_entrada"))->SetValue(chave);
    qryOrdCompAnimais.Open();
    ReabreOrdensFrete();
    valida_ordem_compra_animais = true;
    // Reads a null amount as 0. The old and new figures start out equal, so a difference between
    // them can only come from a change made after the show.
    auto numero = [](data::Field* f) { return f->IsNull() ? 0.0 : f->AsFloat(); };
    new_despesas_acessorias = old_despesas_acessorias = numero(Campo("DESPESAS_ACESSORIAS"));
    new_total_produtos = old_total_produtos = numero(Campo("TOTAL_PRODUTOS"));
    new_descontos = old_descontos = numero(Campo("DESCONTOS"));
    // The note's discount is typed only while its items carry none.
    if (F_Nota_Entrada_Detalhe_Item_Novo) {
        F_Nota_Entrada_Detalhe_Item_Novo->configurarCampoDesconto(0, 0, QStringLiteral("N"));
    } else {
        data::Query q(&Data_Base());
        // A note without items sums to null, which NVL makes 0, so its discount stays open. A sum
        // of 12.50 disables the edit and greys it.
        q.SQL().SetText(QStringLiteral("SELECT NVL(SUM(VALOR_DESCONTO_ITEM), 0) D FROM VELDA_MAT.ITEM_ENTRADA "
                                       "WHERE SEQUENCIAL_NOTA_ENTRADA = :nota"));
        q.ParamByName(QStringLiteral("nota"))->SetValue(chave);
        q.Open();
        const bool livre = ComparaDecimais(2, q.FieldByName(QStringLiteral("D"))->AsFloat(), 0) == 0;
        DBEdit8->SetEnabled(livre);
        DBEdit8->SetColor(livre ? ui::clWindow : ui::clMenu);
    }

    // When the configuration query is closed the value is an invalid QVariant, which converts to
    // 0, so the caption falls back to the list of taxes.
    const QVariant pais = F_Nota_Entrada_Novo->Q_ConfigVelda.Active()
                              ? F_Nota_Entrada_Novo->Q_ConfigVelda.FieldByName(QStringLiteral("CODIGO_PAIS_EMPRESA"))->Value()
                              : QVariant();
    GrIcmsIpi->SetCaption(pais.toInt() == 5860 ? QStringLiteral("IVA") : QStringLiteral("ICMS/IPI/PIS/COFINS/ISS"));
    // A foreign entity's document number is shown as typed.
    if (Campo("TIPO_ENTIDADE")->AsString() == QLatin1String("E")) {
        Campo("NOTA_ENTRADA")->SetDisplayFormat(QString());
        Campo("NOTA_ENTRADA")->SetEditMask(QString());
    }
    ReabreCartaFrete();
    ReabreBoletins();
    ReabreTitulosPagar();
    AlternaEdicaoParticipante();
    // SITUACAO_NOTA is a field apart from SITUACAO. This caption and the analysis branch further
    // down go by the first, while the locks built on Situacao() go by the second.
    b_EnviarAnalise->SetCaption(Campo("SITUACAO_NOTA")->AsString() == QLatin1String("O") ? QStringLiteral("Desfazer Envio")
                                                                                       : QStringLiteral("Enviar para Análise"));
    // Divergent and warned notes are settled from the check tab.
    b_baixar->SetEnabled(situacao == QLatin1String("D") || situacao == QLatin1String("V"));
    // The three calls go from narrow to wide. ativaDesativaTela calls habilitaDesabilitaCampos
    // itself when it unlocks, so the key fields of a note with items or titles end up locked after
    // this step too.
    verificaWorkflow();
    habilitaDesabilitaCampos();
    // An "A" or "D" note unlocks the screen. "F", "C", "R" and "O" lock it, and of these only "O"
    // keeps the caption for closing the note.
    ativaDesativaTela(!Uma(situacao, {"F", "C", "R", "O"}));
    exibePageControlInferior();
    if (GRB_RegraFinanceira->Visible()) cxDB_RegraFinanceira->SetEnabled(!BoletimPedidoCartao());
    v_codigo_modelo_documento_old = Campo("CODIGO_MODELO_DOCUMENTO")->AsString();
    v_sequencial_categoria_entrada_old = Campo("SEQUENCIAL_CATEGORIA_ENTRADA")->AsFloat();
    // Nothing is known of the key at the tax authority yet.
    ErroChaveAcessoSefaz = QStringLiteral("N");
    v_ChaveAcessoNfe.clear();
    // The synchronise and query buttons start disabled and the result marks hidden before
    // ExibePainelConsultaSefaz runs, so whatever it sets on them is not overwritten here.
    SincronizaTecnoSpeed = 0;
    SBResultadoSefazErro->SetVisible(false);
    SBResultadoSefazOk->SetVisible(false);
    SBSinconizaSEFAZ->SetEnabled(false);
    SBConsultaSEFAZ->SetEnabled(false);
    ExibePainelConsultaSefaz();
    AtualizaBotaoHistoricoOC();
    VerificaPropriedadeRural();
    // The handler is called by hand after the switch because it is what fills the check tab,
    // through AbreAbaConferencia.
    if (encontrouDivergencia) {
        PageControl1->SetActivePage(TabSheetConferencia);
        PageControl1Change(*PageControl1);
    }
    V_Carrega_CPF_CNPJ = true;
    if (Campo("SITUACAO_NOTA")->AsString() != QLatin1String("O")) {
        // Enabling is broad here: it turns on the top panel, the check and protocol buttons and
        // the form's group boxes whatever the situation. The narrower locks have to be set again
        // straight after, GroupBox1 of a returned note among them.
        HabilitaTelaEdicao(true);
        // The lock of the situation stays in force.
        b_conferir_nota->SetEnabled(!Uma(situacao, {"C", "R"}));
        btnProtocolo->SetEnabled(situacao == QLatin1String("F"));
        pnTopoEsquerdo->SetEnabled(!Uma(situacao, {"F", "C", "R", "O"}));
        GroupBox1->SetEnabled(!retorno);
    } else {
        // Everything is switched off first and b_EnviarAnalise then switched on again, so the
        // sending can still be undone. The captions come last because ativaDesativaTela writes
        // them too, and would leave the reopening text when SITUACAO itself is not "O".
        HabilitaTelaEdicao(false);
        ativaDesativaTela(false);
        b_EnviarAnalise->SetEnabled(true);
        b_conferir_nota->SetCaption(QStringLiteral("&Fechar Nota"));
        FecharNota1->SetCaption(QStringLiteral("Fechar Nota"));
    }
    if (NotaRecemImportada && contrato_despesa == 1) {
        // A field can be written only while its dataset is in edit or insert state, so the note is
        // put into edit first. The exit routine is then called directly, since no user leaves the
        // edit.
        if (Nota().State() != data::dsEdit && Nota().State() != data::dsInsert) Nota().Edit();
        Campo("NUMERO_TITULO")->SetAsString(F_Nota_Entrada_Novo->v_numero_titulo);
        edtParcelaExit();
    }
    // Receivables settled against the note, when the company uses them and the note is no return.
    const bool compensacao = Q_Parametros.Active() && !Q_Parametros.IsEmpty() &&
                             Q_Parametros.FieldByName(QStringLiteral("UTILIZA_COMPENSACAO_FINANCEIRA"))->AsInteger() == 1 &&
                             Campo("DEVOLUCAO")->AsInteger() == 0;
    // The receivables tab and the page control that holds both kinds of title appear and vanish
    // together. All parts of the condition must hold, and the parameters query is tested before
    // its field is read.
    tbsTituloReceber->SetTabVisible(compensacao);
    pgcTitulos->SetVisible(compensacao);
    GrCusto->SetAlign(ui::alTop);
    // Half of the page goes to the distribution, for example 300 of a height of 600, and the
    // payables fill what remains.
    GrCusto->SetHeight(TabSheetCusto->Height() / 2);
    if (compensacao) {
        // The payables group moves between two parents. Both branches set parent, alignment and
        // caption in full, so a later show for another note does not inherit the layout of the
        // last one. The parent comes first because alClient fills whichever parent the group then
        // has.
        GrTitulo->SetParent(tbsTituloPagar);
        GrTitulo->SetAlign(ui::alClient);
        GrTitulo->SetCaption(QString());
        ReabreTitulosCompensados();
    } else {
        GrTitulo->SetParent(TabSheetCusto);
        GrTitulo->SetAlign(ui::alClient);
        GrTitulo->SetCaption(QStringLiteral(" Títulos a Pagar "));
    }
    V_Ressarcimento_Automatico = LeRessarcimentoAutomatico();
    AbreDistribuicaoCusto();
}

namespace {
// A generation block of the tax, item or cost package for the note, committed at once.
void GeraParaNota(const QString& rotina, const QVariant& nota) {
    // The routine's name is pasted into the block as text, so it must be a constant from the code;
    // the note's key is bound as a parameter. The COMMIT inside the block ends the session's
    // transaction, so work still pending on the same session is committed with the generated
    // lines.
    data::Query q(&Data_Base());
    q.SQL().SetText(QStringLiteral("BEGIN\n  %1(:nota);\n  COMMIT;\nEND;").arg(rotina));
    q.ParamByName(QStringLiteral("nota"))->SetValue(nota);
    q.ExecSQL();
}

// The header is saved before a page that works on the stored note, unless the note is closed.
void GravaCabecalho(TF_Nota_Entrada_Detalhe_Novo& t) {
    // "F" alone is skipped. For any other situation the note is put into edit so that Grava has
    // something to post, and put back into edit afterwards so that the user can go on typing. An
    // error in Grava leaves the method, and the caller then generates nothing.
    if (Situacao() == QLatin1String("F")) return;
    data::Query& n = Nota();
    if (n.State() != data::dsEdit && n.State() != data::dsInsert) n.Edit();
    t.Grava();
    if (n.State() != data::dsEdit && n.State() != data::dsInsert) n.Edit();
}
}  // namespace

// Runs when the user changes page and also from FormShow when a divergence was found. Loading and
// generating come first, then the locks, then the buttons that refine those locks, so a new page
// step belongs on the side of ativaDesativaTela that it depends on.
void TF_Nota_Entrada_Detalhe_Novo::PageControl1Change(ui::Component&) {
    if (!F_Nota_Entrada_Novo || !Nota().Active()) return;
    ui::TabSheet* pagina = PageControl1->ActivePage();
    ReabreVerificaNotasReferenciadas();
    // Tax lines are generated only when the note has none, so opening the page again does not
    // replace lines already there. The list of natures is read afterwards, as the generation may
    // just have added some.
    if (pagina == TabSheetImpostos && GrIcmsIpi->Visible()) {
        data::Query q(&Data_Base());
        q.SQL().SetText(QStringLiteral(
            "SELECT COUNT(*) N FROM VELDA_MAT.TRIBUTACAO_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = :nota"));
        q.ParamByName(QStringLiteral("nota"))->SetValue(Campo("SEQUENCIAL_NOTA_ENTRADA")->Value());
        q.Open();
        if (q.FieldByName(QStringLiteral("N"))->AsInteger() == 0)
            GeraParaNota(QStringLiteral("VELDA_MAT.PKG_TRIBUTACAO_ENTRADA.GERA_TRIBUTACAO_ITEM"),
                         Campo("SEQUENCIAL_NOTA_ENTRADA")->Value());
        // The natures of operation of the note's tax lines.
        data::Query naturezas(&Data_Base());
        naturezas.SQL().SetText(QStringLiteral(
            "SELECT DISTINCT CODIGO_NATUREZA_OPERACAO FROM VELDA_MAT.TRIBUTACAO_ENTRADA\n"
            " WHERE SEQUENCIAL_NOTA_ENTRADA = :nota"));
        naturezas.ParamByName(QStringLiteral("nota"))->SetValue(Campo("SEQUENCIAL_NOTA_ENTRADA")->Value());
        naturezas.Open();
        Edit1->ClearItems();
        Edit1->SetText(QString());
        for (naturezas.First(); !naturezas.Eof(); naturezas.Next())
            Edit1->AddItem(naturezas.Fields(0)->AsString());
        if (!Edit1->Items().isEmpty()) Edit1->SetItemIndex(0);
        // The text is empty when the list has no entry or its first entry is blank; the label
        // would otherwise keep the description of an earlier nature.
        if (Edit1->Text().isEmpty()) Label32->SetCaption(QString());
        AtualizaAbaImpostos();
    }
    if (pagina == TabSheetItens) {
        Q_Item_Entrada.Close();
        Q_Item_Entrada.ParamByName(QStringLiteral("sequencial_nota_entrada"))
            ->SetValue(Campo("SEQUENCIAL_NOTA_ENTRADA")->Value());
        Q_Item_Entrada.Open();
        // Generation needs both an empty item list and the setting at 1. The header is saved first
        // because the package receives just the key and works from the stored note. The query is
        // then reopened with the same parameter to show the new items.
        if (Q_Item_Entrada.IsEmpty() && GERAR_ITEM_ENTRADA == 1) {
            GravaCabecalho(*this);
            GeraParaNota(QStringLiteral("VELDA_MAT.PKG_ITEM_ENTRADA.GERA_ITEM_ENTRADA"),
                         Campo("SEQUENCIAL_NOTA_ENTRADA")->Value());
            Q_Item_Entrada.Close();
            Q_Item_Entrada.Open();
        }
    }
    // Has to follow the item generation: the first generated items are what lock the key fields.
    // The call inside ativaDesativaTela happens only when it unlocks, so this one also covers a
    // locked note.
    habilitaDesabilitaCampos();
    if (pagina == TabSheetCusto) {
        GravaCabecalho(*this);
        // The stored note shows its distribution once entered on or after the cost system's start.
        const QVariant inicioCusto = LeConfiguracao(QStringLiteral("Data_Sistema_Custo_NE"));
        // Decided again here because the entry date may have been typed or changed since the show.
        // A new note that showed its distribution on opening hides it here while it has no entry
        // date.
        GrCusto->SetVisible(inicioCusto.isValid() && !inicioCusto.isNull() && !Campo("DATA_ENTRADA")->IsNull() &&
                            inicioCusto.toDate() <= Campo("DATA_ENTRADA")->AsDateTime().date());
        // Unlike the tax lines and items, the freight cost is generated on each visit to this page
        // while the distribution is visible, with no count beforehand. The grid is reopened after
        // it.
        if (GrCusto->Visible())
            GeraParaNota(QStringLiteral("VELDA_MAT.PKG_NOTA_ENTRADA_CUSTO.GERA_CUSTO_NOTA_FRETE"),
                         Campo("SEQUENCIAL_NOTA_ENTRADA")->Value());
        ReabreDistribuicaoCusto();
    }
    // A generated tax line is removed only by regenerating the lines.
    if (Q_Grid_Tributacao.Active() && !Q_Grid_Tributacao.IsEmpty()) {
        // The row the grid stands on decides. An origin of "A" marks a generated line; any other
        // origin, an empty one included, counts as entered by hand.
        const bool manual =
            Q_Grid_Tributacao.FieldByName(QStringLiteral("ORIGEM"))->AsString() != QLatin1String("A");
        b_exclui_tributacao->SetEnabled(manual);
        MenuItem11->SetEnabled(manual);
    }
    // A new note's entry date is fixed once it has titles.
    if (auxT == 0) {
        // auxT goes by how the note was opened, so the check goes on after a page change has saved
        // the new note. With items but no titles the date opens here, and habilitaDesabilitaCampos
        // locks it again when ativaDesativaTela unlocks the screen.
        data::Query t(&Data_Base());
        t.SQL().SetText(QStringLiteral(
            "SELECT COUNT(*) N FROM VELDA_FIN.TITULO_PAGAR WHERE SEQUENCIAL_NOTA_ENTRADA = :nota"));
        t.ParamByName(QStringLiteral("nota"))->SetValue(Campo("SEQUENCIAL_NOTA_ENTRADA")->Value());
        t.Open();
        const bool titulos = t.FieldByName(QStringLiteral("N"))->AsInteger() > 0;
        DBDateEdit1->SetEnabled(!titulos);
        DBDateEdit1->SetReadOnly(titulos);
    }
    if (pagina == TabSheetImpostos) ReabreOutraTributacao();
    // Placed after the lists are reopened because it looks at the current other-tax row, and
    // before the calls below because its wide enabling would overwrite the buttons they set.
    ativaDesativaTela(!Uma(Situacao(), {"F", "C", "R", "O"}));
    Panel13->SetVisible(false);
    if (pagina == TabSheetCusto) controlaBotoesTitulosPagar();
    if (pagina == tsDocumentosRelacionados) ExibeColunasDocumentosRelacionados();
    if (pagina == TabSheetConferencia) AbreAbaConferencia();
    if (pagina == TabSheetEquipamento) ReabreHistoricoEquip();
    if (pagina == tabAnexos && Situacao() != QLatin1String("O")) HabilitaBotoesAnexos();
    verificaWorkflow();
    // The due-date buttons follow what is left to distribute.
    if (pagina == TabSheetCusto) {
        // The total is reopened first because the buttons depend on it, and both steps come after
        // verificaWorkflow so that they have the last word on this page.
        ReabreTotalCusto();
        MantemConsultaCusto();
    }
}

// Sets whole panels by status first and then applies exceptions, each overriding what stands above
// it. A new lock must go after the HabilitaControles calls or they will undo it. Without a note
// the situation is empty, so the tests for a letter simply fail.
void TF_Nota_Entrada_Detalhe_Novo::ativaDesativaTela(bool status) {
    const bool temNota = F_Nota_Entrada_Novo && Nota().Active();
    const QString situacao = temNota ? Situacao() : QString();
    const bool analise = situacao == QLatin1String("O");
    // A note under analysis is locked yet still reads "Fechar": status is false and analise true.
    // For an "F" note both are false and the button offers to reopen.
    const bool fechar = status || analise;
    b_conferir_nota->SetCaption(fechar ? QStringLiteral("&Fechar Nota") : QStringLiteral("&Reabrir Nota"));
    FecharNota1->SetCaption(fechar ? QStringLiteral("Fechar Nota") : QStringLiteral("Reabrir Nota"));
    for (ui::Control* c : std::initializer_list<ui::Control*>{Panel1, TabSheetItens, TabSheetImpostos, TabSheetFrete,
                                                                TabSheetCusto, Panel35, Panel3})
        HabilitaControles(*c, status);
    Edit1->SetEnabled(status);
    b_del_tributacao->SetEnabled(status);
    cbCampoPesq->SetEnabled(status);
    // The due-date buttons sit among the controls just enabled, so the credit lock has to be put
    // back. The viewing exception further down respects the same flag.
    if (status && v_credito_icms_ativo_permanente == 1) {
        for (ui::SpeedButton* b : {b_add_vencimento, b_modifica_vencimento, b_exclui_vencimento}) b->SetEnabled(false);
        for (ui::MenuItem* m : {Adiciona2, Modifica2, Exclui2}) m->SetEnabled(false);
    }
    for (ui::Control* c :
         std::initializer_list<ui::Control*>{TabSheetConferencia, TabSheetEquipamento, TabInvoice, tabAnexos})
        HabilitaControles(*c, status);
    // Related documents are typed by hand only where the category allows it.
    if (temNota && situacao != QLatin1String("F")) {
        // Goes by the category and not by status, and replaces what FormShow set by the situation
        // alone. A note without a category gives an empty string, which locks the page; an "F"
        // note keeps the state it had.
        const QVariant categoria = Campo("SEQUENCIAL_CATEGORIA_ENTRADA")->Value();
        const QString manual = categoria.isNull()
                                   ? QString()
                                   : BuscaValorCampo(QStringLiteral("VELDA_MAT.CATEGORIA_NOTA_ENTRADA"),
                                                     QStringLiteral("PERMITIR_DIGITACAO_MANUAL"),
                                                     QStringLiteral("SEQUENCIAL_CATEGORIA_NOTA_ENT"), categoria)
                                         .toString();
        HabilitaControles(*tsDocumentosRelacionados, manual == QLatin1String("1"));
    }
    // Disables the panel as a whole, on top of the single controls handled above.
    pnTopoEsquerdo->SetEnabled(status);
    if (!status) {
        // Lines can still be opened for viewing.
        b_modifica_item->SetEnabled(true);
        if (v_credito_icms_ativo_permanente != 1) b_modifica_vencimento->SetEnabled(true);
    }
    BaixarDivergncias1->SetEnabled(situacao == QLatin1String("V"));
    ReabrirDivergncias1->SetEnabled(false);
    btnProtocolo->SetEnabled(situacao == QLatin1String("F"));
    Protocolo1->SetEnabled(situacao == QLatin1String("F"));
    // The expense contract is chosen only while the note is open or divergent.
    const bool contrato = Uma(situacao, {"A", "D"});
    for (ui::Control* c : std::initializer_list<ui::Control*>{edtContrato, btnContrato, edtParcela, btnParcela,
                                                                edtDataVencimento})
        c->SetEnabled(contrato);
    // Unlocking leaves a generated cost line undeletable.
    if (status) HabilitaExclusaoCusto();
    // A generated other-tax line is neither changed nor deleted by hand.
    if (Q_Outra_Tributacao.Active() && !Q_Outra_Tributacao.IsEmpty()) {
        // Changing is set both ways here, while deleting is only taken away, since status has
        // already decided it above.
        const bool gerada = Q_Outra_Tributacao.FieldByName(QStringLiteral("ORIGEM"))->AsString() == QLatin1String("A");
        b_modifica_tributacao->SetEnabled(!gerada);
        if (gerada) b_del_tributacao->SetEnabled(false);
    }
    // An imported note keeps what came with its XML.
    if (temNota && Campo("IMPORTADA")->AsInteger() == 1 && Nota().State() != data::dsInsert) {
        // Applied after the general unlocking, which would otherwise free these panels. A note
        // still being inserted is left out even when it is marked as imported.
        for (ui::Control* c : std::initializer_list<ui::Control*>{panel_propriedade, PnlTransporte, PnlOBjCustoEmpenho,
                                                                    pnlNotaEnergiaEletrica, PnRecepcao,
                                                                    PnlContaCorrente, PnlQuantVol})
            HabilitaControles(*c, false);
        b_add_item->SetEnabled(false);
        // The animal purchase orders are switched on again after the panels are locked. The two
        // buttons below copy the state of this group, so they must be set after it.
        groupOrdemCompraAnimais->SetEnabled(true);
    }
    btnAdicionaOc->SetEnabled(groupOrdemCompraAnimais->Enabled());
    btnExcluiOc->SetEnabled(groupOrdemCompraAnimais->Enabled());
    if (GRB_RegraFinanceira->Visible()) cxDB_RegraFinanceira->SetEnabled(!BoletimPedidoCartao());
    // Repeats the lock FormShow placed on a new note, because the unlocking of the cost page and
    // the viewing exception above may both have enabled these buttons.
    if (vencimentosPelaDistribuicao) {
        for (ui::SpeedButton* b : {b_add_vencimento, b_modifica_vencimento, b_exclui_vencimento}) b->SetEnabled(false);
        for (ui::MenuItem* m : {Adiciona2, Modifica2, Exclui2}) m->SetEnabled(false);
    }
    // A note received back from a return keeps its orders and titles for the whole opening.
    if (temNota && Campo("ORIGEM")->AsString() == QLatin1String("R")) {
        for (ui::SpeedButton* b : {b_add_vencimento, b_modifica_vencimento, b_exclui_vencimento, b_add_item, b_exclui_item})
            b->SetEnabled(false);
        for (ui::MenuItem* m : {Adiciona2, Modifica2, Exclui2}) m->SetEnabled(false);
        GroupBox1->SetEnabled(false);
    }
    // Unlocking the header leaves the key fields of a note with items or titles locked.
    if (status) habilitaDesabilitaCampos();
    // Comes last so that the order buttons are judged on the final state of the screen.
    ControlaBotoesOrdens();
}

// A coarse switch that ignores the situation. Enabling with it frees controls that narrower rules
// keep locked, so the caller must apply those rules again afterwards, as FormShow does.
void TF_Nota_Entrada_Detalhe_Novo::HabilitaTelaEdicao(bool enabled) {
    pnTopoEsquerdo->SetEnabled(enabled);
    B_Grava->SetEnabled(enabled);
    b_conferir_nota->SetEnabled(enabled);
    btnProtocolo->SetEnabled(enabled);
    // A note under analysis keeps only its items and the purchase divergences open.
    for (ui::Component* c : Components()) {
        // Goes through the form's components instead of one parent's children, so nested tabs and
        // group boxes are reached as well. The three exempt tabs are skipped, which leaves them as
        // they were.
        if (auto* t = dynamic_cast<ui::TabSheet*>(c)) {
            if (t != TabSheetConferencia && t != tbsDivergenciaCompra && t != TabSheetItens) t->SetEnabled(enabled);
        } else if (auto* g = dynamic_cast<ui::GroupBox*>(c)) {
            g->SetEnabled(enabled);
        }
    }
    // The items page is forced on even when the rest is being disabled, because an earlier call
    // may have left it off.
    TabSheetItens->SetEnabled(true);
}

// Locks the fields that identify the note as soon as it has stored items or titles, and opens them
// again once both are gone. It counts in the database, so lines not yet saved do not lock
// anything.
void TF_Nota_Entrada_Detalhe_Novo::habilitaDesabilitaCampos() {
    if (!F_Nota_Entrada_Novo || !Nota().Active()) return;
    data::Query q(&Data_Base());
    // The two counts are added: 3 items and no title give 3 and lock the fields, while 0 and 0
    // open them. A null key equals no row and so counts as 0.
    q.SQL().SetText(QStringLiteral(
        "SELECT (SELECT COUNT(*) FROM VELDA_MAT.ITEM_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = :nota) +\n"
        "       (SELECT COUNT(*) FROM VELDA_FIN.TITULO_PAGAR WHERE SEQUENCIAL_NOTA_ENTRADA = :nota) N FROM DUAL"));
    q.ParamByName(QStringLiteral("nota"))->SetValue(Campo("SEQUENCIAL_NOTA_ENTRADA")->Value());
    q.Open();
    const bool travar = q.FieldByName(QStringLiteral("N"))->AsInteger() > 0;
    for (ui::DBEdit* e : {DBEdit25, DBEdit30, DBEdit1, DBEdtCNPJPessoa, DBEdit2, DBEdit3}) {
        // Both properties are set so that an edit enabled later by another method still refuses
        // typing while the lock holds.
        e->SetEnabled(!travar);
        e->SetReadOnly(travar);
    }
    for (ui::DBDateEdit* d : {DBDateEdit1, dbDataEmissao}) {
        d->SetEnabled(!travar);
        d->SetReadOnly(travar);
    }
    // The number and the currency open again only while the category may still be chosen.
    for (ui::DBEdit* e : {DBEdit4, DBEdit31}) {
        // When nothing locks the note but the category is disabled, neither branch applies and the
        // enabled state stays as it was. The read-only flag is set in either case.
        if (travar)
            e->SetEnabled(false);
        else if (DBEdit28->Enabled())
            e->SetEnabled(true);
        e->SetReadOnly(travar);
    }
}

// Checks divergences, validates, prepares the audit text, saves, writes the audit and closes, in
// that order. An abort or an error at any step leaves the window open and skips the rest, so a
// failed save is not audited.
void TF_Nota_Entrada_Detalhe_Novo::B_GravaClick(ui::Component& sender) {
    Verifica_Divergencia();
    QString auditoria;
    // These situations skip the requester check and the number audit, but they still go on to
    // Grava.
    if (!Uma(Situacao(), {"F", "C", "R"})) {
        // The requester is demanded only where the user can see the field, and only when no
        // delivered purchase order is linked to the note. One linked order is enough to let the
        // save through.
        if (GroupBox1->Visible() && panel_Solicitante->Visible() && Campo("CODIGO_FUNCIONARIO")->IsNull()) {
            data::Query oc(&Data_Base());
            oc.SQL().SetText(QStringLiteral(
                "SELECT COUNT(*) N FROM VELDA_MAT.ORDEM_COMPRA_ENTREGUE WHERE SEQUENCIAL_NOTA_ENTRADA = :nota"));
            oc.ParamByName(QStringLiteral("nota"))->SetValue(Campo("SEQUENCIAL_NOTA_ENTRADA")->Value());
            oc.Open();
            if (oc.FieldByName(QStringLiteral("N"))->AsInteger() == 0) {
                // The first page is shown before the focus is tried, since a control on a hidden
                // page cannot take it.
                if (PageControl1->PageCount() > 0) PageControl1->SetActivePageIndex(0);
                if (DBEdit11->CanFocus()) DBEdit11->SetFocus();
                ui::MessageDlg(QStringLiteral("Informe o solicitante da ordem de compra!"), ui::mtError,
                               ui::MsgDlgButtons{ui::mbOK});
                // Ends the click with a silent exception; the user has already seen the message
                // and nothing has been saved.
                rtl::Abort();
            }
        }
        // Moving the focus makes the edit being typed in hand its text to the field, so the number
        // compared below is the one on screen.
        if (DBEdit1->Enabled() && DBEdit1->CanFocus() && !DBEdit1->Focused()) DBEdit1->SetFocus();
        // The text is built before the save, while numero_antigo still holds the opening number.
        // Changing 1200 to 1250 records 1200 as the old number and 1250 as the new; format 'f'
        // with 0 decimals keeps a large number out of exponent notation.
        if (abertaEmEdicao && Campo("NOTA_ENTRADA")->AsFloat() != numero_antigo) {
            data::Query u(&Data_Base());
            // Gives the user of the database session.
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
        // The window can stay open if FormClose refuses, so the reference moves to the saved
        // number; a second save would otherwise audit the same change again.
        numero_antigo = Campo("NOTA_ENTRADA")->AsFloat();
    }
    // Goes through FormClose, whose questions can still keep the window open after the save has
    // succeeded.
    Close();
    (void)sender;
}

// The entity edits are enabled before the focus is moved, because a disabled control cannot take
// it. The whole screen is then unlocked before the base class starts the new record.
void TF_Nota_Entrada_Detalhe_Novo::B_NovoClick(ui::Component& sender) {
    if (F_Nota_Entrada_Novo && Nota().Active() && !Uma(Situacao(), {"F", "C", "R"})) {
        DBEdit1->SetEnabled(true);
        DBEdtCNPJPessoa->SetEnabled(true);
        if (DBEdtCNPJPessoa->CanFocus()) DBEdtCNPJPessoa->SetFocus();
    }
    ativaDesativaTela(true);
    TF_DetailGrid2::B_NovoClick(sender);
    DBEdit5->SetColor(ui::clWindow);
}

void TF_Nota_Entrada_Detalhe_Novo::FormClose(ui::Component& sender, ui::TCloseAction& action) {
    // The invoice total matters only while its tab is visible. Invoices of 990.00 against a note
    // of 1000.00 bring up the question, and anything but Yes cancels the closing before the later
    // steps run.
    if (F_Nota_Entrada_Novo && Nota().Active() && TabInvoice->TabVisible() &&
        ComparaDecimais(2, valor_total_invoice, Campo("VALOR_TOTAL")->AsFloat()) != 0) {
        if (ui::MessageDlg(QStringLiteral("A soma das despesas por Invoices deverá ser igual ao Valor total da Nota! "
                                          "Deseja continuar?"),
                           ui::mtConfirmation, ui::MsgDlgButtons{ui::mbYes, ui::mbNo}) != ui::mrYes) {
            action = ui::caNone;
            return;
        }
    }
    if (F_Nota_Entrada_Novo && Nota().Active() && Situacao() == QLatin1String("D")) {
        if (ui::MessageDlg(QStringLiteral("Ainda possue(m) divergência(s) para esta nota. Deseja realmente sair?"),
                           ui::mtConfirmation, ui::MsgDlgButtons{ui::mbYes, ui::mbNo}) != ui::mrYes) {
            action = ui::caNone;
            // The note may have been posted by a save just before this question, so staying puts
            // it back into edit and the user can go on settling it.
            if (Nota().State() != data::dsEdit && Nota().State() != data::dsInsert) Nota().Edit();
            return;
        }
    }
    TF_DetailGrid2::FormClose(sender, action);
    // The base class may refuse as well. Leaving here keeps the timer running and the queries open
    // for a window that stays on screen.
    if (action == ui::caNone) return;
    TimerSefaz->SetEnabled(false);
    if (!F_Nota_Entrada_Novo) return;
    // The register shows the same note again.
    data::Query& nota = Nota();
    // Closing the query now would discard an edit still pending on the register's row, so the
    // refresh is skipped in that case.
    if (nota.State() == data::dsEdit || nota.State() == data::dsInsert) return;
    // The key is read before the query closes, as its fields hold no row afterwards. Reopening
    // puts the cursor back at the start, and Locate returns it to the note; with a null key there
    // is nothing to look for.
    const QVariant chave = nota.Active() ? Campo("SEQUENCIAL_NOTA_ENTRADA")->Value() : QVariant();
    Q_Item_Entrada.Close();
    nota.Close();
    nota.Open();
    if (!chave.isNull()) nota.Locate(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"), chave);
}
