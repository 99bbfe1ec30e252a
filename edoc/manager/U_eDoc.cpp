// TF_eDoc: the shell (tabs, openings, status box, timers, button lock), the document-manager client
// (login, requests, error replies, log, consult lines) and the parts of the screen every family shares.

#include "edoc/manager/U_eDoc.h"

#include <QHash>

#include <QClipboard>
#include <QCursor>
#include <QGuiApplication>
#include <QRegularExpression>
#include <vector>

#include "core/U_ConfiguracaoInstalacao.h"
#include "core/U_DataModule_Library.h"
#include "core/U_Utilitarios.h"
#include "core/U_VELDA.h"
#include "edoc/dialogs/U_eDocContingenciaEPEC.h"
#include "edoc/dialogs/U_eDocObservacao.h"
#include "integrations/monitoring/U_IntegracaoMonitoramentoViagens.h"
#include "platform/ui/Application.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Menus.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/GridDBGrid.h"
#include "platform/ui/RichEdit.h"
#include "platform/ui/StdCtrls.h"

// Serves the window in which electronic fiscal documents are listed, sent, resolved, exported,
// e-mailed and undone. An opening routine (note, loading list or purchase order) opens its list,
// loads the company's parameters, connects to the document manager and shows the window modally;
// the visible and active tabs then decide which family a facade hands its work to. The selection
// travels through the table CLAUSULA_IN: selecionarNFe writes the chosen ids under key 1 and
// Q_NFeSelecionada reads them back. Manager replies arrive as text, are checked by validaException
// and, for consult lines, decoded into a TRetornoManager. While work runs habilitarBotoes keeps
// the buttons locked, and reselecionarDocumentos reopens the list afterwards with its ticks put
// back.
TF_eDoc* F_eDoc = nullptr;

namespace {

// While the manager's screen exists and is visible, the trip monitoring writes its lines in this log.
[[maybe_unused]] const bool logMonitoramentoRegistrado = [] {
    // The hook is installed during static initialisation, so it captures no screen and looks at
    // F_eDoc again on each call. A false result tells the caller that the line was not shown here,
    // which is the case when the window is hidden or gone.
    LogGerenciadorEDoc() = [](const QString& texto, ui::TColor cor) {
        if (!F_eDoc || !F_eDoc->Visible()) return false;
        F_eDoc->exibirLog(texto, cor);
        return true;
    };
    // The constant exists for the side effect of its initialiser; nothing reads its value, hence
    // the maybe_unused mark.
    return true;
}();

}  // namespace

namespace {

// The form is passed as the owner and pai as the control that holds the button; the height is
// fixed at 25. The columns in montaTela follow from the default width: 75 pixels plus a gap of 3
// puts neighbours at 8, 86 and 164.
ui::SpeedButton* Botao(ui::Form* form, ui::Control* pai, const char* nome, const QString& titulo, int x, int y,
                       int largura = 75) {
    auto* b = new ui::SpeedButton(form, QString::fromLatin1(nome), pai);
    b->SetCaption(titulo);
    b->SetBounds(x, y, largura, 25);
    return b;
}

// Same split between owner and holding control as Botao. The pointer matters for labels whose
// caption or position changes later; for fixed texts montaTela drops it.
ui::Label* Rotulo(ui::Form* form, ui::Control* pai, const char* nome, const QString& titulo, int x, int y,
                  int largura = 120) {
    auto* l = new ui::Label(form, QString::fromLatin1(nome), pai);
    l->SetCaption(titulo);
    l->SetBounds(x, y, largura, 13);
    return l;
}

// One row of parameters per company, or none when the company has no parameter row, so readers
// test IsEmpty first. The SVC column picks the fallback authority by the company's state: SP is in
// the list and gives SVC-AN, PR is not and gives SVC-RS. The NVL defaults hold for unset columns,
// for example a certificate warning 50 days ahead.
const char* const kSqlParametros =
    "SELECT P.CODIGO_EMPRESA, P.EDOC_USUARIO, P.EDOC_HOST, P.EDOC_PORTA, P.EDOC_GRUPO, P.EDOC_SENHA, "
    "P.EDOC_SERIE_SCAN, P.EDOC_MOTIVOS_CONTINGENCIA, P.EDOC_DELIMITADOR, VELDA.SO_NUMERO(E.CGC) CNPJ, "
    "P.IMPRESSORAS_EDOC, P.VERSAO_CTE_MODAL, "
    "CASE WHEN E.UF IN ('AC','AL','AP','DF','ES','MG','PB','RJ','RN','RO','RR','RS','SC','SE','SP','TO') "
    "THEN 'SVC-AN' ELSE 'SVC-RS' END SVC, "
    "NVL(P.QTD_DIAS_NOTIFICACAO, 50) QTD_DIAS_NOTIFICACAO, E.CIDADE, NVL(F.ENVIAR_EMAIL_BOLETO, 0) ENVIAR_EMAIL_BOLETO, "
    "NVL(P.IDENTIFICACAO_AMBIENTE_NFE, 2) IDENTIFICACAO_AMBIENTE_NFE, P.ID_CSRT_RESP_TECNICO, "
    "P.ENVIA_HASH_RESP_TECNICO, P.ATIVA_CONTROLE_EPEC, NVL(P.CONTROLE_EPEC_INTERVALO, 0) CONTROLE_EPEC_INTERVALO, "
    "NVL(P.UTILIZA_NFE, 0) UTILIZA_NFE "
    "FROM VELDA_NFE.PARAMETROS P JOIN VELDA_FIS.EMPRESA E ON E.CODIGO_EMPRESA = P.CODIGO_EMPRESA "
    "LEFT JOIN VELDA_FIN.PARAMETROS F ON F.CODIGO_EMPRESA = P.CODIGO_EMPRESA "
    "WHERE P.CODIGO_EMPRESA = :EMPRESA";

// The note columns every tab shows.
const char* const kColunasNota =
    "N.ID_NOTA_FISCAL, N.CODIGO_EMPRESA, N.ESPECIE, N.SERIE, N.NUMERO_DOCUMENTO, N.SITUACAO, "
    "SUBSTR(VELDA_NFE.DESCRICAO_SITUACAO(N.SITUACAO), 1, 100) SITUACAO_NOTA, N.CHAVE_ACESSO, N.FORMA_EMISSAO, "
    "N.ORIGEM, N.SEQUENCIAL_NOTA, N.DATA_EMISSAO, N.VALOR_TOTAL, D.RAZAO_SOCIAL NOME_DEST, N.TIPO_DOCUMENTO, "
    "N.ID_ENTIDADE_DEST, N.DATA_SAIDA_ENTRADA";

}  // namespace

// The queries and data sources are bound in the initialiser list, before montaTela fills in their
// SQL and connects the grids. Create() stays last because FormCreate touches TabSheetDFe, which
// montaTela has to have made by then.
TF_eDoc::TF_eDoc(ui::Component* owner)
    : TF_Single_Form5(owner, QStringLiteral("F_eDoc")),
      Q_ParametrosNFCe(&Data_Base(), QStringLiteral("Q_ParametrosNFCe")),
      Q_StatusCupom(&Data_Base(), QStringLiteral("Q_StatusCupom")),
      Q_CancelamentoCupom(&Data_Base(), QStringLiteral("Q_CancelamentoCupom")),
      Q_Parametros(&Data_Base(), QStringLiteral("Q_Parametros")),
      Q_ParametrosVenda(&Data_Base(), QStringLiteral("Q_ParametrosVenda")),
      Q_NFe(&Data_Base(), QStringLiteral("Q_NFe")),
      Q_Romaneio(&Data_Base(), QStringLiteral("Q_Romaneio")),
      Q_OrdemCompra(&Data_Base(), QStringLiteral("Q_OrdemCompra")),
      Q_NotasDestinadas(&Data_Base(), QStringLiteral("Q_NotasDestinadas")),
      Q_NFeSelecionada(&Data_Base(), QStringLiteral("Q_NFeSelecionada")),
      Q_UsuarioPreferencias(&Data_Base(), QStringLiteral("Q_UsuarioPreferencias")),
      U_UsuarioPreferencias(QStringLiteral("U_UsuarioPreferencias")),
      Q_Observacoes(&Data_Base(), QStringLiteral("Q_Observacoes")),
      Q_ViagemCteNfe(&Data_Base(), QStringLiteral("Q_ViagemCteNfe")),
      Q_VerificaFat_NFe_CTe(&Data_Base(), QStringLiteral("Q_VerificaFat_NFe_CTe")),
      Q_MDFe(&Data_Base(), QStringLiteral("Q_MDFe")),
      Q_MDFeSelecionado(&Data_Base(), QStringLiteral("Q_MDFeSelecionado")),
      Q_MDFeRomaneioViagem(&Data_Base(), QStringLiteral("Q_MDFeRomaneioViagem")),
      Q_VerificaFatVia_MDFe(&Data_Base(), QStringLiteral("Q_VerificaFatVia_MDFe")),
      DS_MDFe(&Q_MDFe, QStringLiteral("DS_MDFe")),
      Q_NFSe(&Data_Base(), QStringLiteral("Q_NFSe")),
      DS_NFSe(&Q_NFSe, QStringLiteral("DS_NFSe")),
      DS_NFe(&Q_NFe, QStringLiteral("DS_NFe")),
      DS_Romaneio(&Q_Romaneio, QStringLiteral("DS_Romaneio")),
      DS_OrdemCompra(&Q_OrdemCompra, QStringLiteral("DS_OrdemCompra")),
      DS_NotasDestinadas(&Q_NotasDestinadas, QStringLiteral("DS_NotasDestinadas")),
      DS_Observacoes(&Q_Observacoes, QStringLiteral("DS_Observacoes")),
      Q_Cte(&Data_Base(), QStringLiteral("Q_Cte")),
      Q_Viagem(&Data_Base(), QStringLiteral("Q_Viagem")),
      Q_CTeSelecionado(&Data_Base(), QStringLiteral("Q_CTeSelecionado")),
      DS_Cte(&Q_Cte, QStringLiteral("DS_Cte")),
      DS_Viagem(&Q_Viagem, QStringLiteral("DS_Viagem")) {
    montaTela();
    montaDocumentosFollowups();
    OnClose = [this](ui::Component& s, ui::TCloseAction&) { FormClose(s); };
    OnCloseQuery = [this](ui::Component& s, bool& canClose) { FormCloseQuery(s, canClose); };
    Create();
}

TF_eDoc::~TF_eDoc() {
    // The global is cleared only if it points at this instance, so destroying a second screen does
    // not cut off the one that F_eDoc refers to. The monitoring hook relies on the null to stop
    // writing.
    if (F_eDoc == this) F_eDoc = nullptr;
}

// Builds the controls in code, then the SQL, then the handlers. The order carries meaning: panels
// aligned to the same edge are stacked by creation, containers must exist before the controls they
// hold, and montaColunas needs the grids already bound.
void TF_eDoc::montaTela() {
    SetCaption(QStringLiteral("Gerenciador e-Doc"));
    SetClientWidth(1000);
    SetClientHeight(600);

    // Under the base's tool bar: the selection bar, the tabs, the operations bar and, at the foot, the
    // progress log beside the manager's status. The tabs take what the window's height leaves.
    PageControl1 = new ui::PageControl(this, QStringLiteral("PageControl1"), this);
    PageControl1->SetBounds(0, 81, 1000, 259);
    PageControl1->SetAlign(ui::alClient);
    auto aba = [this](const char* nome, const QString& titulo) {
        auto* t = new ui::TabSheet(this, QString::fromLatin1(nome), PageControl1);
        t->SetCaption(titulo);
        return t;
    };
    TabSheetNFe = aba("TabSheetNFe", QStringLiteral("NFe"));
    TabSheetCTe = aba("TabSheetCTe", QStringLiteral("CTe"));
    // Shown only by the CT-e entry point: while it shows, every action works on CT-e.
    TabSheetCTe->SetTabVisible(false);
    TabSheetNFSe = aba("TabSheetNFSe", QStringLiteral("NFSe"));
    TabSheetRomaneio = aba("TabSheetRomaneio", QStringLiteral("Romaneio"));
    TabSheetOrdemCompra = aba("TabSheetOrdemCompra", QStringLiteral("Ordem de Compra"));
    TabSheetViagem = aba("TabSheetViagem", QStringLiteral("Viagem"));
    TabSheetMDFe = aba("TabSheetMDFe", QStringLiteral("MDFe"));
    TabSheetDFe = aba("TabSheetDFe", QStringLiteral(" DFe "));
    auto grade = [this](const char* nome, ui::TabSheet* pai, data::DataSource* ds) {
        auto* g = new ui::DBGrid(this, QString::fromLatin1(nome), pai);
        g->SetAlign(ui::alClient);
        g->SetDataSource(ds);
        return g;
    };
    cxGridNFe = grade("cxGridNFe", TabSheetNFe, &DS_NFe);
    cxGridRomaneio = grade("cxGridRomaneio", TabSheetRomaneio, &DS_Romaneio);
    cxGridOrdemCompra = grade("cxGridOrdemCompra", TabSheetOrdemCompra, &DS_OrdemCompra);
    cxGridDFe = grade("cxGridDFe", TabSheetDFe, &DS_NotasDestinadas);
    auto chave = [this](const char* nome, ui::TabSheet* pai, data::DataSource* ds, const QString& campo) {
        auto* t = new ui::DBText(this, QString::fromLatin1(nome), pai);
        t->SetAlign(ui::alBottom);
        t->SetDataSource(ds);
        t->SetDataField(campo);
        // The key texts made by this helper share one handler. It looks up the popup menu at click
        // time, so the menu may be created after the texts.
        t->OnClick = [this](ui::Component& c) { DBText4Click(c); };
        return t;
    };
    DBText4 = chave("DBText4", TabSheetNFe, &DS_NFe, QStringLiteral("CHAVE_ACESSO"));
    DBText5 = chave("DBText5", TabSheetDFe, &DS_NotasDestinadas, QStringLiteral("CHAVE_ACESSO_NFE"));
    GroupCancelamento = new ui::GroupBox(this, QStringLiteral("GroupCancelamento"), TabSheetNFe);
    GroupCancelamento->SetCaption(QStringLiteral("Cancelamento"));
    GroupCancelamento->SetAlign(ui::alBottom);
    GroupCancelamento->SetHeight(74);
    // Stays hidden until gerenciarNFe or reselecionarDocumentos finds the note in situation C, or
    // exibirGrupoCancelamento is called.
    GroupCancelamento->SetVisible(false);
    auto campoCancelamento = [this](ui::Control* pai, const char* rotulo, const QString& texto, const char* nome,
                                    const char* campo, int y) {
        auto* l = new ui::Label(this, QString::fromLatin1(rotulo), pai);
        l->SetCaption(texto);
        l->SetBounds(8, y, 60, 13);
        auto* t = new ui::DBText(this, QString::fromLatin1(nome), pai);
        t->SetBounds(72, y, 300, 13);
        t->SetDataSource(&DS_NFe);
        t->SetDataField(QString::fromLatin1(campo));
        return t;
    };
    // The cancellation texts read from DS_NFe, so Q_NFe has to select USUARIO_TRANSMISSAO and
    // NUMERO_PROTOCOLO_CANCELAMENTO; its SQL adds both after the shared note columns. Removing
    // them there would leave these controls bound to missing fields.
    DBTextUsuarioCancelamento = campoCancelamento(GroupCancelamento, "lblUsuarioCancelamento", QStringLiteral("Usuário"),
                                                  "DBTextUsuarioCancelamento", "USUARIO_TRANSMISSAO", 20);
    PnlProtocolo = new ui::Panel(this, QStringLiteral("PnlProtocolo"), GroupCancelamento);
    PnlProtocolo->SetBounds(2, 40, 400, 28);
    DBTextProtocoloCancelamento = campoCancelamento(PnlProtocolo, "lblProtocoloCancelamento", QStringLiteral("Protocolo"),
                                                    "DBTextProtocoloCancelamento", "NUMERO_PROTOCOLO_CANCELAMENTO", 6);
    ppChaveAcesso = new ui::PopupMenu(this, QStringLiteral("ppChaveAcesso"));
    CopiarChaveAcesso1 = ppChaveAcesso->AddItem(QStringLiteral("CopiarChaveAcesso1"), QStringLiteral("Copiar Chave Acesso"),
                                                QString(), [this](ui::Component& c) { CopiarChaveAcesso1Click(c); });

    // The foot of the window, made first so that it lies under the operations bar.
    pnlRodape = new ui::Panel(this, QStringLiteral("pnlRodape"), this);
    pnlRodape->SetBevelOuter(ui::bvNone);
    pnlRodape->SetHeight(190);
    pnlRodape->SetAlign(ui::alBottom);

    Panel1 = new ui::Panel(this, QStringLiteral("Panel1"), this);
    Panel1->SetHeight(70);
    Panel1->SetAlign(ui::alBottom);
    LblOperacoes = Rotulo(this, Panel1, "LblOperacoes", QStringLiteral("Operações"), 8, 4);
    LblDanfeDacte = Rotulo(this, Panel1, "LblDanfeDacte", QStringLiteral("DANFE"), 273, 4);
    LblExtras = Rotulo(this, Panel1, "LblExtras", QStringLiteral("Extras"), 673, 4);
    btnEnvia = Botao(this, Panel1, "btnEnvia", QStringLiteral("Envia"), 8, 20);
    btnResolve = Botao(this, Panel1, "btnResolve", QStringLiteral("Resolve"), 86, 20);
    btnCancela = Botao(this, Panel1, "btnCancela", QStringLiteral("Cancela"), 164, 20);
    btnImprime = Botao(this, Panel1, "btnImprime", QStringLiteral("Imprime"), 274, 20);
    btnPreview = Botao(this, Panel1, "btnPreview", QStringLiteral("Preview"), 352, 20);
    // Right of the print group: the MDF-e tab moves "Imprime" to 429, beside its "Preview" at 351.
    btnReenvia = Botao(this, Panel1, "btnReenvia", QStringLiteral("Reenvia Email"), 507, 20, 85);
    btnExporta = Botao(this, Panel1, "btnExporta", QStringLiteral("Exporta XML"), 595, 20);
    btnInutiliza = Botao(this, Panel1, "btnInutiliza", QStringLiteral("Inutiliza"), 673, 20);
    btnDocumentos = Botao(this, Panel1, "btnDocumentos", QStringLiteral("Documentos"), 751, 20);
    BtnCertificados = Botao(this, Panel1, "BtnCertificados", QStringLiteral("Certificados"), 829, 20);
    btnComprovante = Botao(this, Panel1, "btnComprovante", QStringLiteral("Comprovantes"), 907, 20, 85);
    // The second row under the first, inside the 70-pixel bar.
    btnEncerra = Botao(this, Panel1, "btnEncerra", QStringLiteral("Encerra"), 673, 45);
    // Made visible by configuraBotoesAba when the manifest tab becomes active, and hidden again by
    // the trip and loading-list tabs.
    btnEncerra->SetVisible(false);
    BtnMonitoramento = Botao(this, Panel1, "BtnMonitoramento", QStringLiteral("Monitoramento"), 751, 45, 90);
    btnTermoCompromisso =
        Botao(this, Panel1, "btnTermoCompromisso", QStringLiteral("Termo Compromisso"), 844, 45, 114);
    btnObservacoesRomaneio = Botao(this, Panel1, "btnObservacoesRomaneio", QStringLiteral("Observações"), 8, 45);
    btnObservacoesCompraGado =
        Botao(this, Panel1, "btnObservacoesCompraGado", QStringLiteral("Observações"), 86, 45);
    btnInserirCondutor = Botao(this, Panel1, "btnInserirCondutor", QStringLiteral("Inserir Condutor"), 164, 45, 100);
    btnInserirCondutor->SetVisible(false);
    btnDesfazer = Botao(this, Panel1, "btnDesfazer", QStringLiteral("Desfazer Faturamento"), 268, 45, 130);

    GroupBoxEdoc = new ui::GroupBox(this, QStringLiteral("GroupBoxEdoc"), pnlRodape);
    GroupBoxEdoc->SetCaption(QStringLiteral("Gerenciador e-Doc"));
    GroupBoxEdoc->SetWidth(400);
    GroupBoxEdoc->SetAlign(ui::alRight);

    // Where the manager's status is hidden (the received-document view) the log takes the whole foot.
    GroupBoxProgresso = new ui::GroupBox(this, QStringLiteral("GroupBoxProgresso"), pnlRodape);
    GroupBoxProgresso->SetCaption(QStringLiteral("Progresso"));
    GroupBoxProgresso->SetBounds(0, 0, 600, 190);
    GroupBoxProgresso->SetAlign(ui::alClient);
    RichProgresso = new ui::RichEdit(this, QStringLiteral("RichProgresso"), GroupBoxProgresso);
    RichProgresso->SetBounds(8, 16, 584, 166);
    RichProgresso->SetAlign(ui::alClient);
    RichProgresso->SetReadOnly(true);
    Rotulo(this, GroupBoxEdoc, "Label1", QStringLiteral("Ambiente"), 8, 18, 80);
    lblAmbiente = Rotulo(this, GroupBoxEdoc, "lblAmbiente", QString(), 100, 18, 290);
    Rotulo(this, GroupBoxEdoc, "Label2", QStringLiteral("Modo"), 8, 38, 80);
    comboModo = new ui::ComboBox(this, QStringLiteral("comboModo"), GroupBoxEdoc);
    // A fixed list keeps typed text out: the mode is read by item index elsewhere. FormShow may
    // change the style to owner-drawn when FS-DA is not permitted.
    comboModo->SetStyle(ui::csDropDownList);
    comboModo->SetBounds(100, 36, 120, 21);
    btnAtualizaStatus = new ui::Button(this, QStringLiteral("btnAtualizaStatus"), GroupBoxEdoc);
    btnAtualizaStatus->SetCaption(QStringLiteral("Atualiza"));
    btnAtualizaStatus->SetBounds(230, 34, 75, 25);
    Rotulo(this, GroupBoxEdoc, "Label3", QStringLiteral("Situação SEFAZ"), 8, 62, 90);
    lblSefaz = Rotulo(this, GroupBoxEdoc, "lblSefaz", QString(), 100, 62, 290);
    Rotulo(this, GroupBoxEdoc, "Label22", QStringLiteral("Situação SCAN"), 8, 80, 90);
    lblScan = Rotulo(this, GroupBoxEdoc, "lblScan", QString(), 100, 80, 290);
    GroupBoxMotivoContingencia = new ui::GroupBox(this, QStringLiteral("GroupBoxMotivoContingencia"), GroupBoxEdoc);
    GroupBoxMotivoContingencia->SetCaption(QStringLiteral("Motivo Contingência"));
    GroupBoxMotivoContingencia->SetBounds(8, 98, 384, 44);
    // carregarModoEmissao shows this group when the mode it reads is not at index 0, the normal
    // one.
    GroupBoxMotivoContingencia->SetVisible(false);
    ComboBoxMotivoContingencia =
        new ui::ComboBox(this, QStringLiteral("ComboBoxMotivoContingencia"), GroupBoxMotivoContingencia);
    ComboBoxMotivoContingencia->SetBounds(8, 16, 368, 21);
    CheckUtilizaImpressaoEdoc = new ui::CheckBox(this, QStringLiteral("CheckUtilizaImpressaoEdoc"), GroupBoxEdoc);
    CheckUtilizaImpressaoEdoc->SetCaption(QStringLiteral("Utilizar Gerenciador eDoc"));
    CheckUtilizaImpressaoEdoc->SetBounds(8, 150, 161, 17);
    ComboBoxImpressoras = new ui::ComboBox(this, QStringLiteral("ComboBoxImpressoras"), GroupBoxEdoc);
    ComboBoxImpressoras->SetStyle(ui::csDropDownList);
    ComboBoxImpressoras->SetBounds(170, 148, 220, 21);

    Panel4 = new ui::Panel(this, QStringLiteral("Panel4"), this);
    Panel4->SetHeight(40);
    Panel4->SetAlign(ui::alTop);
    btnExportaRomaneioExcel = Botao(this, Panel4, "btnExportaRomaneioExcel", QStringLiteral("Excel"), 400, 8);
    btnExportaRomaneioExcel->SetVisible(false);
    b_SelecionarTodos = Botao(this, Panel4, "b_SelecionarTodos", QStringLiteral("Selecionar Todos"), 8, 8, 110);
    b_DesmarcarTodos = Botao(this, Panel4, "b_DesmarcarTodos", QStringLiteral("Desmarcar Todos"), 122, 8, 110);
    b_InverterSelecao = Botao(this, Panel4, "b_InverterSelecao", QStringLiteral("Inverter Seleção"), 236, 8, 110);

    // In the operations bar's place: the two are never shown together.
    Pnl_Impressao = new ui::Panel(this, QStringLiteral("Pnl_Impressao"), this);
    Pnl_Impressao->SetVisible(false);
    Pnl_Impressao->SetHeight(70);
    Pnl_Impressao->SetAlign(ui::alBottom);
    btnImprimeNota = Botao(this, Pnl_Impressao, "btnImprimeNota", QStringLiteral("Imprime"), 8, 20);
    btnCancelaIntegral = Botao(this, Pnl_Impressao, "btnCancelaIntegral", QStringLiteral("Integral"), 86, 20);
    btnCancelaFormulario = Botao(this, Pnl_Impressao, "btnCancelaFormulario", QStringLiteral("Formulário"), 164, 20);
    btnComprovanteImpressao =
        Botao(this, Pnl_Impressao, "btnComprovanteImpressao", QStringLiteral("Comprovante"), 242, 20, 85);
    btnDocumentosImpressao =
        Botao(this, Pnl_Impressao, "btnDocumentosImpressao", QStringLiteral("Documentos"), 330, 20);

    // The certificate warning and the contingency alert sit in the base's tool bar, right of "Sair".
    pnlVerificaCertificado = new ui::Panel(this, QStringLiteral("pnlVerificaCertificado"), Panel_ToolBar);
    pnlVerificaCertificado->SetBevelOuter(ui::bvNone);
    pnlVerificaCertificado->SetWidth(400);
    pnlVerificaCertificado->SetAlign(ui::alRight);
    Rotulo(this, pnlVerificaCertificado, "Label5", QStringLiteral("Data Certificado"), 8, 1, 90);
    lblInfoDataCertificado = Rotulo(this, pnlVerificaCertificado, "lblInfoDataCertificado", QString(), 100, 1, 290);
    lblInfoDataCertificado->SetFontColor(ui::clNavy);
    lblInfoCertificado = Rotulo(this, pnlVerificaCertificado, "lblInfoCertificado", QString(), 8, 16, 380);
    lblInfoCertificado->SetFontColor(ui::clRed);

    pnlAlerta = new ui::Panel(this, QStringLiteral("pnlAlerta"), Panel_ToolBar);
    pnlAlerta->SetBevelOuter(ui::bvNone);
    pnlAlerta->SetWidth(450);
    pnlAlerta->SetAlign(ui::alRight);
    lblTextoDocumentosPendentes = Rotulo(this, pnlAlerta, "lblTextoDocumentosPendentes", QString(), 8, 8, 300);
    lblTextoDocumentosPendentes->SetFontColor(ui::clRed);
    btnContingencia = Botao(this, pnlAlerta, "btnContingencia", QStringLiteral("EPEC"), 370, 2);
    btnContingencia->SetHint(QStringLiteral("Visualizar e Transmitir Documentos EPEC não Autorizados"));

    // Shown in the place of the two groups, which are hidden while it shows.
    pnlStatusComunicacaoManager = new ui::Panel(this, QStringLiteral("pnlStatusComunicacaoManager"), pnlRodape);
    pnlStatusComunicacaoManager->SetVisible(false);
    pnlStatusComunicacaoManager->SetAlign(ui::alClient);
    MemoMensagemFalhaComunicacao =
        new ui::Memo(this, QStringLiteral("MemoMensagemFalhaComunicacao"), pnlStatusComunicacaoManager);
    MemoMensagemFalhaComunicacao->SetAlign(ui::alClient);
    MemoMensagemFalhaComunicacao->SetReadOnly(true);

    TimerAtualizaStatus = new ui::Timer(this, QStringLiteral("TimerAtualizaStatus"));
    TimerAtualizaStatus->SetInterval(kIntervaloStatusMs);
    // Works as a one-shot: the handler enables the status button and switches the timer off again,
    // so the button cannot be freed before the interval has passed.
    TimerAtualizaStatus->SetEnabled(true);
    TimerStandBy = new ui::Timer(this, QStringLiteral("TimerStandBy"));
    TimerStandBy->SetInterval(60000);
    // Created switched off. While it runs, its handler refreshes the contingency indicators once a
    // minute (60000 ms).
    TimerStandBy->SetEnabled(false);

    Q_Parametros.SQL().Add(QString::fromLatin1(kSqlParametros));
    Q_ParametrosVenda.SQL().Add(
        QStringLiteral("SELECT NVL(UTILIZA_MONITORAMENTO_VIAGEM, 0) UTILIZA_MONITORAMENTO_VIAGEM, "
                       "NVL(INTEGRA_SAFE_TRACE, 0) INTEGRA_SAFE_TRACE, NVL(PERMITE_CONTIGENCIA_FSDA, 1) "
                       "PERMITE_CONTIGENCIA_FSDA, NVL(UTILIZA_NFE, 0) UTILIZA_NFE, ID_DOCUMENTO_TERMO_COMPROMISSO "
                       "FROM VELDA_VEN.PARAMETROS "
                       "WHERE CODIGO_EMPRESA = :EMPRESA"));
    // Holds the single note of the NF-e tab. There is no SEL column, so selecionarNFe takes the
    // row itself as the selection and reselecionarDocumentos leaves its tick loop at once.
    Q_NFe.SQL().Add(QStringLiteral("SELECT ") + QString::fromLatin1(kColunasNota) +
                    QStringLiteral(", N.USUARIO_TRANSMISSAO, N.NUMERO_PROTOCOLO_CANCELAMENTO FROM VELDA_NFE.NOTA_FISCAL N "
                                   "LEFT JOIN VELDA_VEN.ENTIDADE D ON D.ID_ENTIDADE = N.ID_ENTIDADE_DEST "
                                   "WHERE N.ID_NOTA_FISCAL = :ID_NOTA_FISCAL"));
    // The received note as the incoming-note screen keeps it: imported from the recipient service or not.
    Q_NotasDestinadas.SQL().Add(QStringLiteral(
        "SELECT E.ID_NOTA_FISCAL, E.CODIGO_EMPRESA, NVL(E.IMPORTADA, 0) IMPORTADA, E.ESPECIE, E.NOTA_ENTRADA, "
        "E.CHAVE_ACESSO_NFE FROM VELDA_MAT.NOTA_ENTRADA E WHERE E.ID_NOTA_FISCAL = :ID_NOTA_FISCAL"));
    // SEL is computed, not stored: notes in situation P or D come preset to 1 on each opening,
    // which is why ticks have to be saved before a reopen. QTDE_REENTREGA repeats on each row the
    // number of redelivery orders in that loading list; btnDesfazerClick compares it with the
    // number ticked. The list numbers come from CLAUSULA_IN key 14, which must be filled before
    // the query is opened.
    Q_Romaneio.SQL().Add(QStringLiteral("SELECT CASE WHEN N.SITUACAO IN ('P', 'D') THEN 1 ELSE 0 END SEL, "
                                        "S.SEQUENCIAL_ROMANEIO, ") +
                         QString::fromLatin1(kColunasNota) +
                         QStringLiteral(", S.SEQUENCIAL_NOTA_SAIDA, S.SEQUENCIAL_PEDIDO, "
                                        "CASE WHEN NVL(PE.REENTREGA, 0) = 1 THEN 'Sim' ELSE 'Não' END REENTREGA, "
                                        "(SELECT COUNT(*) FROM VELDA_MAT.NOTA_SAIDA S2 JOIN VELDA_VEN.PEDIDO P2 "
                                        "ON P2.SEQUENCIAL_PEDIDO = S2.SEQUENCIAL_PEDIDO WHERE S2.SEQUENCIAL_ROMANEIO = "
                                        "S.SEQUENCIAL_ROMANEIO AND NVL(P2.REENTREGA, 0) = 1) QTDE_REENTREGA "
                                        "FROM VELDA_MAT.NOTA_SAIDA S JOIN VELDA_NFE.NOTA_FISCAL N "
                                        "ON N.ID_NOTA_FISCAL = S.ID_NOTA_FISCAL LEFT JOIN VELDA_VEN.ENTIDADE D "
                                        "ON D.ID_ENTIDADE = N.ID_ENTIDADE_DEST LEFT JOIN VELDA_VEN.PEDIDO PE "
                                        "ON PE.SEQUENCIAL_PEDIDO = S.SEQUENCIAL_PEDIDO "
                                        "WHERE S.SEQUENCIAL_ROMANEIO IN "
                                        "(SELECT NUMERO FROM VELDA.CLAUSULA_IN WHERE CHAVE = 14) "
                                        "ORDER BY S.SEQUENCIAL_ROMANEIO, N.SERIE, N.NUMERO_DOCUMENTO"));
    // Reaches the notes of a cattle purchase order through its settlements: order to ACERTO, then
    // ACERTO_NOTA_FISCAL, then the note by SEQUENCIAL_NOTA rather than by ID_NOTA_FISCAL. SEL is
    // preset in the same way as in the loading list.
    Q_OrdemCompra.SQL().Add(QStringLiteral("SELECT CASE WHEN N.SITUACAO IN ('P', 'D') THEN 1 ELSE 0 END SEL, ") +
                            QString::fromLatin1(kColunasNota) +
                            QStringLiteral(" FROM VELDA_PEC.ACERTO A JOIN VELDA_PEC.ACERTO_NOTA_FISCAL AN "
                                           "ON AN.ID_ACERTO = A.ID_ACERTO JOIN VELDA_NFE.NOTA_FISCAL N "
                                           "ON N.SEQUENCIAL_NOTA = AN.SEQUENCIAL_NOTA LEFT JOIN VELDA_VEN.ENTIDADE D "
                                           "ON D.ID_ENTIDADE = N.ID_ENTIDADE_DEST "
                                           "WHERE A.ID_ORDEM_COMPRA_GADO = :ID_ORDEM_COMPRA "
                                           "ORDER BY N.SERIE, N.NUMERO_DOCUMENTO"));
    // The common selection that the NF-e routines receive, whichever tab the ids came from. The
    // constant zero columns give this result the fields that shared checks look up, such as
    // CTE_IMPORTADO_TERCEIRO in verificaSelecaoFaturamento. Left joins keep a note in the list
    // when it has no outgoing-note or order row, for instance an entry note.
    Q_NFeSelecionada.SQL().Add(QStringLiteral("SELECT ") + QString::fromLatin1(kColunasNota) +
                               QStringLiteral(", 0 CTE_IMPORTADO_TERCEIRO, 0 ID_RECEPCAO_PRODUTO, "
                                              "0 SEQUENCIAL_PEDIDO_DESTINO, 0 FINALIZADA_TRANFERENCIA_PEDIDO, "
                                              "0 BOTAO_TRANFERENCIA_PEDIDO, (SELECT COUNT(*) FROM VELDA_VEN.ITEM_PEDIDO IP "
                                              "WHERE IP.SEQUENCIAL_PEDIDO = S.SEQUENCIAL_PEDIDO AND IP.MODO_EMBARQUE = 'L') "
                                              "QTD_ITENS_LEITOR, "
                                              "VELDA_NFE.PKG_NOTA_FISCAL.LINHA_DIGITAVEL_NOTA(N.SEQUENCIAL_NOTA) "
                                              "LINHA_DIGITAVEL, S.SEQUENCIAL_PEDIDO, "
                                              "CASE WHEN NVL(PE.REENTREGA, 0) = 1 THEN 'Sim' ELSE 'Não' END REENTREGA "
                                              "FROM VELDA_NFE.NOTA_FISCAL N LEFT JOIN VELDA_VEN.ENTIDADE D "
                                              "ON D.ID_ENTIDADE = N.ID_ENTIDADE_DEST LEFT JOIN VELDA_MAT.NOTA_SAIDA S "
                                              "ON S.ID_NOTA_FISCAL = N.ID_NOTA_FISCAL LEFT JOIN VELDA_VEN.PEDIDO PE "
                                              "ON PE.SEQUENCIAL_PEDIDO = S.SEQUENCIAL_PEDIDO WHERE N.ID_NOTA_FISCAL IN "
                                              "(SELECT NUMERO FROM VELDA.CLAUSULA_IN WHERE CHAVE = 1) "
                                              "ORDER BY N.DATA_CRIACAO, N.SERIE, N.ESPECIE, N.NUMERO_DOCUMENTO"));
    Q_UsuarioPreferencias.SQL().Add(QStringLiteral(
        "SELECT ID_USUARIO_PREFERENCIAS, UTILIZA_IMPRESSAO_EDOC, IMPRESSORA, ID_ENTIDADE "
        "FROM VELDA.USUARIO_PREFERENCIAS WHERE ID_ENTIDADE = :ID_ENTIDADE"));
    // With cached updates a Post reaches the database only through ApplyUpdates, which the
    // AfterPost handler calls using the statements of U_UsuarioPreferencias.
    Q_UsuarioPreferencias.SetCachedUpdates(true);
    U_UsuarioPreferencias.ModifySQL().Add(QStringLiteral(
        "UPDATE VELDA.USUARIO_PREFERENCIAS SET UTILIZA_IMPRESSAO_EDOC = :UTILIZA_IMPRESSAO_EDOC, "
        "IMPRESSORA = :IMPRESSORA WHERE ID_USUARIO_PREFERENCIAS = :OLD_ID_USUARIO_PREFERENCIAS"));
    U_UsuarioPreferencias.InsertSQL().Add(QStringLiteral(
        "INSERT INTO VELDA.USUARIO_PREFERENCIAS (ID_USUARIO_PREFERENCIAS, UTILIZA_IMPRESSAO_EDOC, IMPRESSORA, "
        "ID_ENTIDADE) VALUES (:ID_USUARIO_PREFERENCIAS, :UTILIZA_IMPRESSAO_EDOC, :IMPRESSORA, :ID_ENTIDADE)"));
    Q_UsuarioPreferencias.SetUpdateObject(&U_UsuarioPreferencias);
    // The key is drawn from the sequence as soon as the row is inserted, so the row already has
    // its identifier when it is posted. carregaPreferenciasImpressao inserts on opening when the
    // user has no row yet.
    Q_UsuarioPreferencias.AfterInsert = [this](data::Dataset& d) {
        d.FieldByName(QStringLiteral("ID_USUARIO_PREFERENCIAS"))
            ->SetAsFloat(ProximoSequencial(QStringLiteral("VELDA.SQ_USUARIO_PREFERENCIAS")));
    };
    // The order matters: write the cached row, commit it, and only then mark the cache as applied.
    // If ApplyUpdates raises, the later steps do not run and the pending change is still in the
    // cache.
    Q_UsuarioPreferencias.AfterPost = [this](data::Dataset&) {
        Q_UsuarioPreferencias.ApplyUpdates();
        Q_UsuarioPreferencias.GetDatabase()->Commit();
        Q_UsuarioPreferencias.CommitUpdates();
    };
    // TIPO names the table that the text came from, and observacoes hands it to the dialog. The id
    // is repeated under the first branch's column name, so the result looks the same for entry
    // notes, outgoing notes, CT-e and MDF-e.
    Q_Observacoes.SQL().Add(QStringLiteral(
        "SELECT 'ne' TIPO, E.OBSERVACOES_ADICIONAIS OBSERVACOES, E.ID_NOTA_FISCAL FROM VELDA_MAT.NOTA_ENTRADA E "
        "WHERE E.ID_NOTA_FISCAL = :ID_NOTA_FISCAL UNION ALL "
        "SELECT 'ns' TIPO, S.OBSERVACOES_CORPO OBSERVACOES, S.ID_NOTA_FISCAL FROM VELDA_MAT.NOTA_SAIDA S "
        "WHERE S.ID_NOTA_FISCAL = :ID_NOTA_FISCAL UNION ALL "
        "SELECT 'ct' TIPO, C.OBSERVACOES_GERAIS OBSERVACOES, C.ID_CTE FROM VELDA_FIS.CTE C WHERE C.ID_CTE = :ID_CTE "
        "UNION ALL "
        "SELECT 'mdf' TIPO, M.INFORMACAO_COMPLEMENTAR OBSERVACOES, M.ID_MDFE FROM VELDA_FIS.MDFE M "
        "WHERE M.ID_MDFE = :ID_MDFE"));
    Q_Observacoes.SetCachedUpdates(true);
    Q_ViagemCteNfe.SetCachedUpdates(true);
    // The ticks live only in the screen's cached rows.
    Q_Romaneio.SetCachedUpdates(true);
    // SEL is a computed column with no table behind it; cached updates allow it to be edited
    // without an attempt to write it to the database.
    Q_OrdemCompra.SetCachedUpdates(true);
    Q_NFeSelecionada.SetCachedUpdates(true);

    comboModo->OnSelect = [this](ui::Component& s) { comboModoCloseUp(s); };
    comboModo->OnDrawItem = [this](ui::CustomComboBox& s, ui::ComboDrawItemArgs& a) { comboModoDrawItem(s, a); };
    btnAtualizaStatus->OnClick = [this](ui::Component& s) { btnAtualizaStatusClick(s); };
    TimerAtualizaStatus->OnTimer = [this](ui::Component& s) { TimerAtualizaStatusTimer(s); };
    TimerStandBy->OnTimer = [this](ui::Component& s) { TimerStandByTimer(s); };
    CheckUtilizaImpressaoEdoc->OnClick = [this](ui::Component& s) { CheckUtilizaImpressaoEdocClick(s); };
    ComboBoxImpressoras->OnSelect = [this](ui::Component& s) { ComboBoxImpressorasCloseUp(s); };
    btnContingencia->OnClick = [this](ui::Component& s) { btnContingenciaClick(s); };
    PageControl1->OnChange = [this](ui::Component& s) { PageControl1Change(s); };
    btnObservacoesRomaneio->OnClick = [this](ui::Component&) { observacoes(); };
    btnObservacoesCompraGado->OnClick = [this](ui::Component&) { observacoes(); };
    // Runs once the grids have been created and bound, since it adds columns to them.
    montaColunas();
    montaAbasCTe();
    montaAbaMDFe();
    montaAbaNFSe();
    btnEnvia->OnClick = [this](ui::Component& s) { btnEnviaClick(s); };
    btnCancela->OnClick = [this](ui::Component& s) { btnCancelaClick(s); };
    btnResolve->OnClick = [this](ui::Component& s) { btnResolveClick(s); };
    btnReenvia->OnClick = [this](ui::Component& s) { btnReenviaClick(s); };
    btnExporta->OnClick = [this](ui::Component& s) { btnExportaClick(s); };
    btnImprime->OnClick = [this](ui::Component& s) { btnImprimeClick(s); };
    btnPreview->OnClick = [this](ui::Component& s) { btnPreviewClick(s); };
    btnComprovante->OnClick = [this](ui::Component& s) { btnComprovanteClick(s); };
    btnComprovanteImpressao->OnClick = [this](ui::Component& s) { btnComprovanteClick(s); };
    btnDesfazer->OnClick = [this](ui::Component& s) { btnDesfazerClick(s); };
    b_SelecionarTodos->OnClick = [this](ui::Component& s) { b_SelecionarTodosClick(s); };
    b_DesmarcarTodos->OnClick = [this](ui::Component& s) { b_DesmarcarTodosClick(s); };
    b_InverterSelecao->OnClick = [this](ui::Component& s) { b_InverterSelecaoClick(s); };
    // Set on opening because the fields are looked up in the open dataset. FindField returns null
    // for an absent column, so one handler can serve queries with different columns.
    Q_NFe.AfterOpen = [](data::Dataset& d) {
        if (auto* f = d.FindField(QStringLiteral("VALOR_TOTAL"))) f->SetDisplayFormat(QStringLiteral("#,0.00"));
    };
    Q_OrdemCompra.AfterOpen = Q_NFe.AfterOpen;
    Q_Romaneio.AfterOpen = [this](data::Dataset& d) {
        if (auto* f = d.FindField(QStringLiteral("VALOR_TOTAL"))) f->SetDisplayFormat(QStringLiteral("#,0.00"));
        if (auto* f = d.FindField(QStringLiteral("PESO_BRUTO"))) f->SetDisplayFormat(QStringLiteral("#,0.000"));
        // Remembers the first row's loading list on each opening, so the trip tab has a list to
        // work on before the user scrolls. An empty result leaves the previous number in place.
        if (!d.IsEmpty()) v_sequencial_romaneio_selecionado = d.FieldByName(QStringLiteral("SEQUENCIAL_ROMANEIO"))->AsFloat();
    };
    Q_Romaneio.AfterScroll = [this](data::Dataset& d) { Q_RomaneioAfterScroll(d); };
}

// ---------------------------------------------------------------- interface

void TF_eDoc::parametroControleDataFaturamento(int pParametroDataFaturamento, const QString& pDataFaturamento,
                                               int pCodigoEmpresa) {
    // FormCreate resets the billing-date parameter and the date, so this has to be called after
    // the screen is constructed and before an opening routine. The company is the fallback of
    // empresaAtiva when no list has rows.
    vParametroDataFaturamento = pParametroDataFaturamento;
    vDataFaturamento = pDataFaturamento;
    vCodigoEmpresa = pCodigoEmpresa;
}

// The value Ex_F_Nota_Entrada_Novo makes gerenciarNFe look for a received note and enables the
// received-document branches of FormShow, exportarXmlFacade and consultaAtiva. Set it before
// calling gerenciarNFe.
void TF_eDoc::fncSetIdentificador(const QString& pIdentificador) {
    vIdentificador = pIdentificador;
}

void TF_eDoc::fncSetEmitenteCTe(double) {}


// Rebuilds the selection from scratch on each call and returns Q_NFeSelecionada, which the caller
// does not own. On the NF-e tab the single note is the selection; on the loading-list and
// purchase-order tabs the ticked rows are. With no ticks, or with none of these tabs visible, the
// result is an open but empty query, so callers check for zero rows. The service-invoice tab has
// its own selection.
data::Query* TF_eDoc::selecionarNFe() {
    if (nfseAtiva()) return selecionarNFSe();
    LimpaClausulaIn(1);
    LimpaClausulaIn(10);
    if (tabVisivel(TabSheetNFe) && Q_NFe.Active() && !Q_NFe.IsEmpty()) {
        InsereClausulaIn(1, Q_NFe.FieldByName(QStringLiteral("ID_NOTA_FISCAL"))->AsFloat());
    } else {
        data::Query* aba = tabVisivel(TabSheetOrdemCompra) ? &Q_OrdemCompra
                           : tabVisivel(TabSheetRomaneio) ? &Q_Romaneio
                                                           : nullptr;
        // Counted again on each selection, for the warning in btnDesfazerClick about redeliveries
        // left unticked. Without the reset, repeated selections would add up.
        if (aba == &Q_Romaneio) V_QtdeReentradaSelecionado = 0;
        if (aba && aba->Active()) {
            // The loop moves the grid's own cursor; the bookmark puts the user back on the row
            // they were on.
            const data::TBookmark marca = aba->GetBookmark();
            for (aba->First(); !aba->Eof(); aba->Next())
                if (aba->FieldByName(QStringLiteral("SEL"))->AsInteger() == 1) {
                    InsereClausulaIn(1, aba->FieldByName(QStringLiteral("ID_NOTA_FISCAL"))->AsFloat());
                    if (aba == &Q_Romaneio &&
                        aba->FieldByName(QStringLiteral("REENTREGA"))->AsString() == QLatin1String("Sim"))
                        ++V_QtdeReentradaSelecionado;
                }
            if (aba->BookmarkValid(marca)) aba->GotoBookmark(marca);
        }
    }
    // The selection is the session's own: committed at once, kept for the lists read from it.
    Data_Base().CommitAtOnce();
    // Closed before opening so that it reads the ids just committed; an open query would still
    // hold the previous selection.
    Q_NFeSelecionada.Close();
    Q_NFeSelecionada.Open();
    return &Q_NFeSelecionada;
}

// Tells whether a tab is offered at all, not whether it is the active one. Checks that need the
// active tab also compare PageControl1->ActivePage().
bool TF_eDoc::tabVisivel(ui::TabSheet* aba) const {
    return aba && aba->TabVisible();
}

// Takes the company from the first open query that has rows, in this order: with a loading list
// and a trip both open, the loading list decides. A query left open from an earlier use could
// therefore choose the wrong company, so opening routines should close what they used.
double TF_eDoc::empresaAtiva() {
    for (data::Query* q : {&Q_NFe, &Q_Romaneio, &Q_OrdemCompra, &Q_Cte, &Q_Viagem, &Q_MDFe, &Q_NFSe})
        if (q->Active() && !q->IsEmpty()) return q->FieldByName(QStringLiteral("CODIGO_EMPRESA"))->AsFloat();
    return vCodigoEmpresa;
}

// Reopens the row for the given company, replacing the one that other methods read.
// configurarConexaoManager and carregarModosNFe call it again with empresaAtiva(), so the list
// query has to be open before they run.
void TF_eDoc::abreParametros(double empresa) {
    Q_Parametros.Close();
    Q_Parametros.ParamByName(QStringLiteral("EMPRESA"))->SetAsFloat(empresa);
    Q_Parametros.Open();
}

// Also refreshes the two cached flags for trip monitoring and the tracing integration. A company
// without a sales-parameter row gets both as false.
void TF_eDoc::abreParametrosVenda(double empresa) {
    Q_ParametrosVenda.Close();
    Q_ParametrosVenda.ParamByName(QStringLiteral("EMPRESA"))->SetAsFloat(empresa);
    Q_ParametrosVenda.Open();
    utilizaSistemaMonitoramento =
        !Q_ParametrosVenda.IsEmpty() &&
        Q_ParametrosVenda.FieldByName(QStringLiteral("UTILIZA_MONITORAMENTO_VIAGEM"))->AsInteger() == 1;
    utilizaIntegracaoSafeTrace = !Q_ParametrosVenda.IsEmpty() &&
                                 Q_ParametrosVenda.FieldByName(QStringLiteral("INTEGRA_SAFE_TRACE"))->AsInteger() == 1;
}

// Hides the other tabs before activating the given one, so the active page is one that is visible.
void TF_eDoc::mostraSomenteAba(ui::TabSheet* visivel) {
    for (ui::TabSheet* t : {TabSheetNFe, TabSheetCTe, TabSheetNFSe, TabSheetRomaneio, TabSheetOrdemCompra,
                            TabSheetViagem, TabSheetMDFe, TabSheetDFe})
        t->SetTabVisible(t == visivel);
    PageControl1->SetActivePage(visivel);
}

// Used when the company does not use NF-e: the operations bar gives way to the print bar. With
// Panel1 at its 70 pixels the client height becomes 607 - 70 = 537.
void TF_eDoc::layoutSomenteImpressao() {
    Panel1->SetVisible(false);
    pnlVerificaCertificado->SetVisible(false);
    Pnl_Impressao->SetVisible(true);
    SetClientHeight(607 - Panel1->Height());
    btnCancelaFormulario->SetEnabled(false);
}

// carregarModosNFe reopens Q_Parametros, so the contingency reasons read right after it belong to
// the active company. The operations and print bars are switched together because they occupy the
// same place.
void TF_eDoc::layoutOperacoes(int altura) {
    pnlVerificaCertificado->SetVisible(true);
    carregarModosNFe();
    if (!Q_Parametros.IsEmpty())
        carregarMotivosContingencia(Q_Parametros.FieldByName(QStringLiteral("EDOC_MOTIVOS_CONTINGENCIA"))->AsString());
    Panel1->SetVisible(true);
    Pnl_Impressao->SetVisible(false);
    SetClientHeight(altura);
}

// Opens the screen on one note and returns its id and situation after the window closes. Three
// outcomes: an imported received note gets the reduced view, the company's own note gets the full
// or print-only layout, and a missing note gives a warning and a default TNFe. The call blocks in
// ShowModal, so the parameters, the connection and the layout must be ready before it.
TNFe TF_eDoc::gerenciarNFe(int id_nota_fiscal) {
    for (ui::TabSheet* t : {TabSheetDFe, TabSheetMDFe, TabSheetCTe, TabSheetNFSe, TabSheetOrdemCompra, TabSheetViagem,
                            TabSheetRomaneio})
        t->SetTabVisible(false);
    btnExportaRomaneioExcel->SetVisible(false);
    TabSheetNFe->SetTabVisible(true);
    PageControl1->SetActivePage(TabSheetNFe);
    btnComprovante->SetVisible(true);
    Panel4->SetVisible(false);

    Q_NFe.Close();
    Q_NFe.ParamByName(QStringLiteral("ID_NOTA_FISCAL"))->SetAsInteger(id_nota_fiscal);
    Q_NFe.Open();
    // Only the incoming-note screen can ask for the received view; the query on NOTA_ENTRADA is
    // opened just for it, and its IMPORTADA flag decides below.
    const bool entrada = vIdentificador == QLatin1String("Ex_F_Nota_Entrada_Novo");
    if (entrada) {
        Q_NotasDestinadas.Close();
        Q_NotasDestinadas.ParamByName(QStringLiteral("ID_NOTA_FISCAL"))->SetAsInteger(id_nota_fiscal);
        Q_NotasDestinadas.Open();
    }
    // The note's own company wins over the one the caller set; the fallback matters for a received
    // note that has no row in NOTA_FISCAL.
    const double empresa = Q_NFe.IsEmpty() ? vCodigoEmpresa : Q_NFe.FieldByName(QStringLiteral("CODIGO_EMPRESA"))->AsFloat();
    abreParametros(empresa);
    abreParametrosVenda(empresa);
    const bool utilizaNFe =
        !Q_Parametros.IsEmpty() && Q_Parametros.FieldByName(QStringLiteral("UTILIZA_NFE"))->AsInteger() == 1;

    TNFe resultado;
    if (entrada && !Q_NotasDestinadas.IsEmpty() &&
        Q_NotasDestinadas.FieldByName(QStringLiteral("IMPORTADA"))->AsInteger() == 1) {
        layoutDocumentoRecebido(Q_NotasDestinadas.FieldByName(QStringLiteral("ESPECIE"))->AsString());
        if (utilizaNFe) {
            configurarConexaoManager(QVariant());
            Pnl_Impressao->SetVisible(false);
            SetClientHeight(531);
        }
        ShowModal();
    } else if (!Q_NFe.IsEmpty()) {
        GroupCancelamento->SetVisible(Q_NFe.FieldByName(QStringLiteral("SITUACAO"))->AsString() == QLatin1String("C"));
        if (!utilizaNFe) {
            // Without NF-e there is no login and no certificate check, because nothing will be
            // requested from the manager.
            layoutSomenteImpressao();
        } else {
            // The connection comes first: the certificate check is itself a request to the manager
            // and reads the parameter row that the connection step opens again.
            configurarConexaoManager(QVariant());
            VerificaVencimentoCertificado(QStringLiteral("nfe"));
            layoutOperacoes(605);
        }
        // An entry note of a cattle purchase settlement: the guides of the settlement's purchase order lock
        // its cancellation.
        if (Q_NFe.FieldByName(QStringLiteral("ORIGEM"))->AsString() == QLatin1String("FE"))
            V_ExistGuiaRecolhimento = existeGuiaRecolhimento(ordemCompraDoAcerto(
                                                                 Q_NFe.FieldByName(QStringLiteral("SEQUENCIAL_NOTA"))->AsFloat()),
                                                             empresa);
        ShowModal();
    } else {
        ui::MessageDlg(QStringLiteral("Nenhum documento eletrônico (Próprio) a ser gerenciado"), ui::mtWarning,
                       {ui::mbOK});
        return resultado;
    }
    // Read after the window closed, so the result carries the situation as the screen last loaded
    // it, including a change made by an action that reopened the query.
    if (Q_NFe.Active() && !Q_NFe.IsEmpty()) {
        resultado.id_nota = Q_NFe.FieldByName(QStringLiteral("ID_NOTA_FISCAL"))->AsInteger();
        resultado.situacao = Q_NFe.FieldByName(QStringLiteral("SITUACAO"))->AsString();
        resultado.descricao_situacao = Q_NFe.FieldByName(QStringLiteral("SITUACAO_NOTA"))->AsString();
    }
    // The flag belongs to this note; cleared so that it does not lock cancellation for the next
    // document opened on the same screen.
    V_ExistGuiaRecolhimento = false;
    return resultado;
}

// The received-document view: only the DF-e tab and the three print buttons, named by the kind.
void TF_eDoc::layoutDocumentoRecebido(const QString& especie) {
    TabSheetNFe->SetTabVisible(false);
    TabSheetDFe->SetTabVisible(true);
    PageControl1->SetActivePage(TabSheetDFe);
    comboModo->SetEnabled(false);
    Panel1->SetVisible(true);
    for (ui::Control* c : std::initializer_list<ui::Control*>{pnlVerificaCertificado, Pnl_Impressao, GroupCancelamento,
                                                            GroupBoxEdoc, LblOperacoes, LblExtras})
        c->SetVisible(false);
    // Walks the bar's children instead of naming them, so a speed button added to Panel1 later
    // stays hidden here unless it joins the three exceptions.
    for (ui::Control* c : Panel1->Controls())
        if (dynamic_cast<ui::SpeedButton*>(c)) c->SetVisible(c == btnPreview || c == btnImprime || c == btnExporta);
    // A kind other than NFE or CTE leaves the captions as they are.
    const QString tipo = especie.toUpper();
    if (tipo == QLatin1String("NFE")) {
        LblDanfeDacte->SetCaption(QStringLiteral("DANFE"));
        TabSheetDFe->SetCaption(QStringLiteral(" NFe "));
    } else if (tipo == QLatin1String("CTE")) {
        LblDanfeDacte->SetCaption(QStringLiteral("DACTE"));
        TabSheetDFe->SetCaption(QStringLiteral(" CTe "));
    }
    LblDanfeDacte->SetLeft(14);
    // The three buttons sit side by side with a gap of 4: 11 + 75 = 86, next at 90; 90 + 75 = 165,
    // next at 169. The widths are set below, since the layout depends on 75.
    btnImprime->SetLeft(11);
    btnPreview->SetLeft(90);
    btnExporta->SetLeft(169);
    for (ui::Control* b : std::initializer_list<ui::Control*>{btnImprime, btnPreview, btnExporta}) b->SetWidth(75);
}

// Opens the loading lists whose numbers the caller has put under CLAUSULA_IN key 14. It returns
// without a message or a window when they have no notes. Tabs for the trip CT-e and the manifests
// are added from the first list before the window is shown.
void TF_eDoc::gerenciarRomaneio() {
    struct LimpaAoSair {
        TF_eDoc* tela;
        ~LimpaAoSair() {
            // The destructor also runs while an exception is unwinding, and a second exception
            // leaving it would end the program, so a failed clean-up is swallowed here.
            try {
                LimpaClausulaIn(14);
                Data_Base().CommitAtOnce();
            } catch (...) {
            }
            // Closing matters beyond memory: empresaAtiva takes the company from the first open
            // query with rows, so one left open could decide the company of the next opening.
            for (data::Query* q : {&tela->Q_NFe, &tela->Q_Romaneio, &tela->Q_OrdemCompra, &tela->Q_NotasDestinadas,
                                   &tela->Q_NFeSelecionada, &tela->Q_Parametros, &tela->Q_ParametrosVenda,
                                   &tela->Q_ViagemCteNfe, &tela->Q_VerificaFat_NFe_CTe, &tela->Q_Viagem, &tela->Q_MDFe})
                q->Close();
        }
    } limpa{this};

    mostraSomenteAba(TabSheetRomaneio);
    btnExportaRomaneioExcel->SetVisible(true);
    btnComprovante->SetVisible(true);
    Panel4->SetVisible(true);
    Q_Romaneio.Close();
    Q_Romaneio.Open();
    // The guard still clears key 14 and closes the queries on this early return.
    if (Q_Romaneio.IsEmpty()) return;
    v_sequencial_romaneio_selecionado = Q_Romaneio.FieldByName(QStringLiteral("SEQUENCIAL_ROMANEIO"))->AsFloat();
    const double empresa = Q_Romaneio.FieldByName(QStringLiteral("CODIGO_EMPRESA"))->AsFloat();
    abreParametros(empresa);
    abreParametrosVenda(empresa);
    const bool utilizaNFe =
        !Q_Parametros.IsEmpty() && Q_Parametros.FieldByName(QStringLiteral("UTILIZA_NFE"))->AsInteger() == 1;
    if (!utilizaNFe) {
        layoutSomenteImpressao();
    } else {
        pnlVerificaCertificado->SetVisible(true);
        configurarConexaoManager(QVariant());
        VerificaVencimentoCertificado(QStringLiteral("nfe"));
        layoutOperacoes(600);
    }
    // The first loading list's trip CT-e and manifests get their tabs.
    verificarViagemRomaneio(v_sequencial_romaneio_selecionado);
    verificarMDFeViagem(v_sequencial_romaneio_selecionado, 0);
    ShowModal();
    // Changing tabs may have loaded the CT-e or MDF-e modes into the combo, so the NF-e list is
    // put back for the next use of the screen.
    if (utilizaNFe) carregarModosNFe();
}

// Opens the notes of one cattle purchase order. The two flags, the closed SIGSIF calculation and
// the existing collection guides, are worked out from the order before the window opens and
// cleared before and after, so they hold for this order alone. The order's notes are opened first
// because the company, and with it the login, comes from them.
void TF_eDoc::gerenciarOrdemCompra(int id_ordem_compra) {
    mostraSomenteAba(TabSheetOrdemCompra);
    btnExportaRomaneioExcel->SetVisible(false);
    btnComprovante->SetVisible(false);
    Q_OrdemCompra.Close();
    Q_OrdemCompra.ParamByName(QStringLiteral("ID_ORDEM_COMPRA"))->SetAsInteger(id_ordem_compra);
    Q_OrdemCompra.Open();
    V_ValidaSigSifApuracaoFechamentoAbate = false;
    V_ExistGuiaRecolhimento = false;
    Panel4->SetVisible(true);
    if (!Q_OrdemCompra.IsEmpty()) {
        const double empresa = Q_OrdemCompra.FieldByName(QStringLiteral("CODIGO_EMPRESA"))->AsFloat();
        abreParametros(empresa);
        abreParametrosVenda(empresa);
        configurarConexaoManager(QVariant());
        VerificaVencimentoCertificado(QStringLiteral("nfe"));
        if (!Q_Parametros.IsEmpty())
            carregarMotivosContingencia(
                Q_Parametros.FieldByName(QStringLiteral("EDOC_MOTIVOS_CONTINGENCIA"))->AsString());
        V_ValidaSigSifApuracaoFechamentoAbate = existeApuracaoSigsifFechada(id_ordem_compra);
        V_ExistGuiaRecolhimento = existeGuiaRecolhimento(id_ordem_compra, empresa);
        ShowModal();
        carregarModosNFe();
    } else {
        ui::MessageDlg(QStringLiteral("Nenhum documento eletrônico (Próprio) a ser gerenciado"), ui::mtWarning,
                       {ui::mbOK});
    }
    V_ValidaSigSifApuracaoFechamentoAbate = false;
    V_ExistGuiaRecolhimento = false;
}

// ---------------------------------------------------------------- shell

void TF_eDoc::FormCreate(ui::Component& sender) {
    // The base class runs first; the state reset below is this screen's own. The DF-e tab starts
    // hidden and is shown by the received-document layout.
    TF_Single_Form5::FormCreate(sender);
    FSemControle = false;
    vParametroDataFaturamento = 0;
    vDataFaturamento.clear();
    V_ValidaSigSifApuracaoFechamentoAbate = false;
    V_ExistGuiaRecolhimento = false;
    TabSheetDFe->SetTabVisible(false);
}

// Adjusts the window to what the opening routine prepared, so Q_Parametros and the lists must
// already be open. The printer preference is loaded first because it puts its row in edit state
// for the clicks that follow. A manager that cannot be reached does not stop the window from
// opening: the failure is shown in the status panel.
void TF_eDoc::FormShow(ui::Component& sender) {
    TF_Single_Form5::FormShow(sender);
    pnlAlerta->SetVisible(false);
    pnlAlerta->SetEnabled(false);
    carregaPreferenciasImpressao();
    if (!Q_Parametros.IsEmpty() && Q_Parametros.FieldByName(QStringLiteral("UTILIZA_NFE"))->AsInteger() == 1) {
        try {
            carregarModoEmissao();
        } catch (const std::exception& e) {
            // Set when the emission mode could not be read; the panel shown next also locks the
            // action buttons.
            FSemControle = true;
            exibeMensagemFalhaComunicacao(
                true, QStringLiteral("Atenção! Falha de comunicação com o Manager eDoc! Verifique se ele está ativo. [") +
                          QString::fromUtf8(e.what()) + QStringLiteral("]"));
        }
    }
    if (vIdentificador == QLatin1String("Ex_F_Nota_Entrada_Novo") && tabVisivel(TabSheetDFe)) {
        // Hidden here and not earlier because a successful carregarModoEmissao ends by showing
        // this group again. The return keeps the button rules below from undoing the reduced
        // layout made by layoutDocumentoRecebido.
        GroupBoxEdoc->SetVisible(false);
        return;
    }
    const bool abaNFe = tabVisivel(TabSheetNFe);
    // Offered on the NF-e tab for an authorised note (situation A) whose origin is also A. The
    // Active and IsEmpty tests come first because the fields cannot be read otherwise.
    BtnCertificados->SetVisible(abaNFe && Q_NFe.Active() && !Q_NFe.IsEmpty() &&
                                Q_NFe.FieldByName(QStringLiteral("ORIGEM"))->AsString() == QLatin1String("A") &&
                                Q_NFe.FieldByName(QStringLiteral("SITUACAO"))->AsString() == QLatin1String("A"));
    btnDocumentos->SetVisible(abaNFe || tabVisivel(TabSheetRomaneio) || tabVisivel(TabSheetViagem) ||
                              tabVisivel(TabSheetCTe) || tabVisivel(TabSheetNFSe));
    btnTermoCompromisso->SetVisible(tabVisivel(TabSheetRomaneio));
    // Each observations button belongs to its list: the loading lists' and the purchase orders'.
    btnObservacoesRomaneio->SetVisible(tabVisivel(TabSheetRomaneio));
    btnObservacoesCompraGado->SetVisible(tabVisivel(TabSheetOrdemCompra));
    btnImprimeNota->SetEnabled(true);
    // The flag was set by abreParametrosVenda in the opening routine.
    BtnMonitoramento->SetVisible(utilizaSistemaMonitoramento);
    HabilitarControleContingenciaEPEC(true);
    TrataIndicadoresContingencia(retornaFormaEmissao());
    vPermiteContigenciaFSDA = permiteContingenciaFSDA(empresaAtiva());
    // Without FS-DA the list draws that mode greyed (choosing it is refused on close-up).
    comboModo->SetStyle(vPermiteContigenciaFSDA ? ui::csDropDownList : ui::csOwnerDrawFixed);
}

// The log belongs to one showing of the window, so the next opening starts with an empty one.
void TF_eDoc::FormClose(ui::Component&) {
    RichProgresso->Clear();
}

void TF_eDoc::FormCloseQuery(ui::Component&, bool& canClose) {
    // Saved here, while the controls still hold the user's choice.
    gravaPreferenciasImpressao();
    canClose = true;
}

// Locks or frees two groups. (false, false) locks both, as during a transmission; (false, true)
// locks the actions but leaves documents, observations, commitment term and receipts usable; with
// habilitar true both groups are enabled whatever the second argument. Buttons outside the two
// lists, such as BtnMonitoramento and btnDesfazer, are not touched.
void TF_eDoc::habilitarBotoes(bool habilitar, bool manterExtras) {
    for (ui::Control* b : std::initializer_list<ui::Control*>{btnEnvia, btnResolve, btnCancela, btnImprime, btnPreview,
                                                            btnReenvia, btnExporta, btnInutiliza, btnEncerra,
                                                            btnAtualizaStatus})
        b->SetEnabled(habilitar);
    const bool extras = habilitar || manterExtras;
    for (ui::Control* b : std::initializer_list<ui::Control*>{btnObservacoesRomaneio, btnObservacoesCompraGado,
                                                            btnDocumentos, btnTermoCompromisso, btnComprovante})
        b->SetEnabled(extras);
}

// Reopens the active grid after an action and ticks the documents just handled, so the user can go
// on with the same ones. A failure goes to the log instead of being raised: the action itself is
// already finished, and this runs inside error handling too.
void TF_eDoc::reselecionarDocumentos(data::Dataset& documentos) {
    try {
        // The ids are collected before the grid is closed because documentos may be that same
        // query, as it is when called from btnDesfazerClick.
        QList<double> ids;
        for (documentos.First(); !documentos.Eof(); documentos.Next())
            ids << documentos.FieldByName(QStringLiteral("ID_NOTA_FISCAL"))->AsFloat();
        data::Query* grade = nfseAtiva()                        ? &Q_NFSe
                             : tabVisivel(TabSheetRomaneio)     ? &Q_Romaneio
                             : tabVisivel(TabSheetOrdemCompra) ? &Q_OrdemCompra
                                                               : &Q_NFe;
        // The ticks the clerk left on the notes the action did not take: reopening presets every note in
        // typing again, and the next action would take a note the clerk had left out.
        QHash<double, int> marcas;
        if (grade->Active() && grade->FindField(QStringLiteral("SEL")))
            for (grade->First(); !grade->Eof(); grade->Next())
                marcas.insert(grade->FieldByName(QStringLiteral("ID_NOTA_FISCAL"))->AsFloat(),
                              grade->FieldByName(QStringLiteral("SEL"))->AsInteger());
        grade->Close();
        grade->Open();
        for (grade->First(); !grade->Eof(); grade->Next()) {
            if (!grade->FindField(QStringLiteral("SEL"))) break;
            const double id = grade->FieldByName(QStringLiteral("ID_NOTA_FISCAL"))->AsFloat();
            // Example: notes 10, 11 and 12 are in typing, the action took 10 and the user had
            // unticked 11. Reopening presets the three to 1; 10 stays 1 as handled, 11 goes back
            // to its saved 0 and 12 to its saved value. A note that was not in the old list keeps
            // its preset.
            const int marca = ids.contains(id) ? 1 : marcas.value(id, grade->FieldByName(QStringLiteral("SEL"))->AsInteger());
            // Rows that are already right are skipped, which avoids a needless edit and post.
            if (grade->FieldByName(QStringLiteral("SEL"))->AsInteger() == marca) continue;
            grade->Edit();
            grade->FieldByName(QStringLiteral("SEL"))->SetAsInteger(marca);
            grade->Post();
        }
        grade->First();
        if (grade == &Q_NFe && tabVisivel(TabSheetNFe) && !Q_NFe.IsEmpty() &&
            Q_NFe.FieldByName(QStringLiteral("SITUACAO"))->AsString() == QLatin1String("C"))
            GroupCancelamento->SetVisible(true);
    } catch (const std::exception& e) {
        exibirLog(QString::fromUtf8(e.what()), ui::clBlack);
    }
}

// The protocol panel ends at 40 + 28 = 68 pixels, so the group needs 74 with it; 50 is enough for
// the user line alone.
void TF_eDoc::exibirGrupoCancelamento(bool comProtocolo) {
    PnlProtocolo->SetVisible(comProtocolo);
    GroupCancelamento->SetHeight(comProtocolo ? 74 : 50);
    GroupCancelamento->SetVisible(true);
}

// Splits on semicolons and drops blank parts: "A; ;B" gives the two items A and B. The index -1
// leaves no reason chosen, so the user has to pick one.
void TF_eDoc::carregarMotivosContingencia(const QString& motivos) {
    ComboBoxMotivoContingencia->ClearItems();
    for (const QString& parte : motivos.split(QLatin1Char(';'))) {
        const QString motivo = parte.trimmed();
        if (!motivo.isEmpty()) ComboBoxMotivoContingencia->AddItem(motivo);
    }
    ComboBoxMotivoContingencia->SetItemIndex(-1);
}

// Sets the combo to the mode in force. For CT-e it comes from retornaModoCTe; otherwise the
// manager is asked, with the manifest or the NF-e address according to the active tab. Request
// failures pass to the caller, which is what lets FormShow display the communication panel;
// reaching the end hides that panel and enables the action buttons.
void TF_eDoc::carregarModoEmissao() {
    if (cteAtivo()) {
        comboModo->SetItemIndex(retornaModoCTe() == QLatin1String("NORMAL") ? 0 : 1);
        GroupBoxMotivoContingencia->SetVisible(comboModo->ItemIndex() != 0);
        exibeMensagemFalhaComunicacao(false, QString());
        return;
    }
    const QString tipo = tabVisivel(TabSheetMDFe) && PageControl1->ActivePage() == TabSheetMDFe ? QStringLiteral("mdfe")
                                                                                                 : QStringLiteral("nfe");
    const QString retorno = requisitaManager(QStringLiteral("/ManagerAPIWeb/") + tipo + QStringLiteral("/modo?getconfig"));
    QString modo;
    // The reply is read as lines of name=value with any kind of line break. "ModoOperacao = svcan"
    // becomes SVCAN and selects index 2. Requiring the sign after position 0 skips lines without a
    // name, and a repeated name lets the last one win.
    for (const QString& linha : retorno.split(QRegularExpression(QStringLiteral("\r\n|\n|\r")))) {
        const qsizetype igual = linha.indexOf(QLatin1Char('='));
        if (igual > 0 && linha.left(igual).trimmed().compare(QLatin1String("ModoOperacao"), Qt::CaseInsensitive) == 0)
            modo = linha.mid(igual + 1).trimmed().toUpper();
    }
    // These indexes are the order in which carregarModosNFe adds its items, so the two must change
    // together. Both SVC authorities share index 2, and a mode not listed here leaves the combo as
    // it was.
    if (modo == QLatin1String("NORMAL"))
        comboModo->SetItemIndex(0);
    else if (modo == QLatin1String("FSDA") || modo == QLatin1String("FS"))
        comboModo->SetItemIndex(1);
    else if (modo == QLatin1String("SVCAN") || modo == QLatin1String("SVCRS"))
        comboModo->SetItemIndex(2);
    else if (modo == QLatin1String("EPEC"))
        comboModo->SetItemIndex(3);
    GroupBoxMotivoContingencia->SetVisible(comboModo->ItemIndex() != 0);
    exibeMensagemFalhaComunicacao(false, QString());
}

// Refills the combo for the active company, whose state decides the text of the third item, and
// keeps the selected position. A previous index of -1, or one beyond the four items, falls back to
// 0, Normal.
void TF_eDoc::carregarModosNFe() {
    abreParametros(empresaAtiva());
    const int anterior = comboModo->ItemIndex();
    comboModo->ClearItems();
    comboModo->AddItem(QStringLiteral("Normal"));
    comboModo->AddItem(QStringLiteral("FS-DA"));
    comboModo->AddItem(Q_Parametros.IsEmpty() ? QStringLiteral("SVC-RS")
                                              : Q_Parametros.FieldByName(QStringLiteral("SVC"))->AsString());
    comboModo->AddItem(QStringLiteral("EPEC"));
    comboModo->SetItemIndex(anterior >= 0 && anterior < 4 ? anterior : 0);
}

// Ends the waiting time of the status button and stops itself, so it fires once per start.
void TF_eDoc::TimerAtualizaStatusTimer(ui::Component&) {
    btnAtualizaStatus->SetEnabled(true);
    TimerAtualizaStatus->SetEnabled(false);
}

void TF_eDoc::TimerStandByTimer(ui::Component&) {
    TrataIndicadoresContingencia(retornaFormaEmissao());
}

void TF_eDoc::btnAtualizaStatusClick(ui::Component&) {
    atualizarStatusFacade();
}

// Asks for the service status of the family in use; the manifest and service-invoice tabs are
// tested before CT-e. With the configured country code 5860 it returns without asking. Failures
// are written to the log in red, so a click on the button does not raise.
void TF_eDoc::atualizarStatusFacade() {
    if (LeConfiguracao(QStringLiteral("CODIGO_PAIS_EMPRESA")).toInt() == 5860) return;
    try {
        if (abaMDFeAtiva())
            consultarStatusServicoMDFe();
        else if (nfseAtiva())
            exibirStatusNFSe();
        else if (cteAtivo())
            consultarStatusServicoCTe();
        else
            consultarStatusServicoNFe();
    } catch (const std::exception& e) {
        exibirLog(QString::fromUtf8(e.what()), ui::clRed);
    }
}

// Called when FormShow has made the combo owner-drawn, that is, when FS-DA is not permitted. Index
// 1 is FS-DA and is drawn grey; a white background while selected keeps the grey text readable.
void TF_eDoc::comboModoDrawItem(ui::CustomComboBox&, ui::ComboDrawItemArgs& item) {
    if (item.Index == 1) {
        item.Font.Color = ui::clGray;
        if (item.Selected) item.Brush.Color = ui::clWhite;
    } else {
        item.Font.Color = item.Selected ? ui::clWhite : ui::clBlack;
    }
}

// The drawing only greys out FS-DA; the refusal happens here, by returning to Normal. Other
// choices are confirmed before the manager's mode is changed.
void TF_eDoc::comboModoCloseUp(ui::Component&) {
    if (!vPermiteContigenciaFSDA && comboModo->ItemIndex() == 1) {
        comboModo->SetItemIndex(0);
        ui::MessageDlg(QStringLiteral("O Modo \"FS-DA\" está desabilitado nos Parâmetros Comerciais."), ui::mtWarning,
                       {ui::mbOK});
        return;
    }
    if (ui::MessageDlg(QStringLiteral("Deseja realmente mudar o Modo de Transmissão?"), ui::mtConfirmation,
                       {ui::mbYes, ui::mbNo}) == ui::mrYes)
        alterarModoFacade();
}

// The mode text is taken from the family's own retornaFormaEmissao method, which is called after
// the combo has its new selection. Only the NF-e path refreshes the EPEC controls afterwards.
void TF_eDoc::alterarModoFacade() {
    if (cteAtivo()) {
        alterarModoCTe(retornaFormaEmissaoCTe().descricao);
        return;
    }
    if (abaMDFeAtiva()) {
        alterarModoMDFe(retornaFormaEmissaoMDFe().descricao);
        return;
    }
    alterarModoNFe(retornaFormaEmissao().descricao);
    HabilitarControleContingenciaEPEC(true);
}

// ---------------------------------------------------------------- manager client

void TF_eDoc::configurarConexaoManager(const QVariant& cnpj) {
    // Errors end in a message box and are not passed on, so an opening routine goes on to show the
    // window even when the login failed; later requests then report their own failure.
    try {
        abreParametros(empresaAtiva());
        // Trip and manifest tabs pass the issuer's CNPJ from their row. With an invalid or null
        // QVariant the login uses the company's CNPJ from the parameters, or an empty text when
        // there is no parameter row.
        const QString cnpjLogin = cnpj.isValid() && !cnpj.isNull()
                                      ? cnpj.toString()
                                      : (Q_Parametros.IsEmpty() ? QString()
                                                                : Q_Parametros.FieldByName(QStringLiteral("CNPJ"))->AsString());
        aplicaLoginManager(Q_Parametros, cnpjLogin, false);
    } catch (const std::exception& e) {
        ui::MessageBox(QStringLiteral("Ocorreu um erro ao configurar os Parâmetros do eDoc. Segue abaixo o erro "
                                      "retornado.\r\n") +
                           QString::fromUtf8(e.what()),
                       Caption(), ui::MB_ICONERROR);
    }
}

namespace {

// Common part of the manager requests. The connection gets at most 15 seconds of the total limit:
// with a limit of 5000 ms it is 5000, with 120000 ms it is 15000, so an unreachable manager is
// noticed long before a slow answer would time out. The cookie header is left out while there is
// no cookie.
net::HttpRequest RequisicaoManager(const QString& url, const QString& cookie, int tempoLimiteMs) {
    net::HttpRequest r;
    r.url = url;
    r.timeoutMs = tempoLimiteMs;
    r.connectTimeoutMs = std::min(tempoLimiteMs, 15000);
    if (!cookie.isEmpty()) r.headers.append({QByteArrayLiteral("Cookie"), cookie.toUtf8()});
    return r;
}

QString TextoResposta(const net::HttpResponse& resposta) {
    // The manager answers its own failures in the body; any other HTTP error is a failure of the call.
    if (resposta.status >= 400)
        throw rtl::Exception(QStringLiteral("HTTP/1.1 %1 %2")
                                 .arg(resposta.status)
                                 .arg(QString::fromLatin1(resposta.statusLine).section(QLatin1Char(' '), 2).trimmed()));
    return resposta.Text();
}

}  // namespace

// Sends a GET to the path, which must start with a slash and have its values already encoded. The
// text comes back unchecked: a failure that the manager reports in the body passes through here,
// so callers that care run validaException on it.
QString TF_eDoc::requisitaManager(const QString& caminho) {
    return TextoResposta(IdHTTP1.Execute(RequisicaoManager(ServerURL + caminho, CabecalhoCookie, TempoLimiteManagerMs)));
}

// Sends the fields as a form in the order given. The values go through CodificaURL but the names
// are written as they are, so a name must be plain ASCII without characters such as = or &.
QString TF_eDoc::enviaFormularioManager(const QString& caminho, const QList<QPair<QString, QString>>& campos) {
    net::HttpRequest r = RequisicaoManager(ServerURL + caminho, CabecalhoCookie, TempoLimiteManagerMs);
    r.method = "POST";
    QStringList pares;
    for (const auto& [nome, valor] : campos) pares << nome + QLatin1Char('=') + CodificaURL(valor);
    r.body = pares.join(QLatin1Char('&')).toLatin1();
    r.headers.append({QByteArrayLiteral("Content-Type"), QByteArrayLiteral("application/x-www-form-urlencoded")});
    return TextoResposta(IdHTTP1.Execute(r));
}

// Asks the manager for one XML field of one document and cuts it after the closing marker, which
// drops the end of the CDATA section. A refused request, an error reply and a missing marker each
// give an empty text, so the caller cannot tell them apart.
QString TF_eDoc::xmlCancelamentoManager(const QString& tipo, const QString& campo, const QString& visao,
                                        const QString& chave, const QString& fechamento) {
    try {
        const QString retorno =
            requisitaManager(QStringLiteral("/ManagerAPIWeb/") + tipo + QStringLiteral("/consulta?limite=1&Campos=") + campo +
                             QStringLiteral("&Visao=") + visao + QStringLiteral("&Filtro=chave=") + CodificaURL(chave));
        validaException(retorno);
        // The field comes in a CDATA section: its 9 opening characters go.
        const QString resto = retorno.mid(9);
        const qsizetype p = resto.indexOf(fechamento);
        return p < 0 ? QString() : resto.left(p + fechamento.size());
    } catch (const std::exception&) {
        return QString();
    }
}

// Looks for the word anywhere and in any case; a normal reply that happens to contain it counts as
// an error too.
bool TF_eDoc::validaExceptionSemRetornarExcecao(const QString& retorno) {
    return retorno.toUpper().contains(QLatin1String("EXCEPTION"));
}

// Turns an error reply into an exception whose text is what follows the first delimiter. With the
// delimiter "|", "EXCEPTION|Erro|Detalhe" raises "Erro Detalhe" and "EXCEPTION|Erro" raises "Erro"
// with a trailing space; without a delimiter the whole reply is used after a leading space. A
// reply that is not an error returns quietly.
void TF_eDoc::validaException(const QString& retorno) {
    if (!validaExceptionSemRetornarExcecao(retorno)) return;
    const qsizetype primeiro = delimitador.isEmpty() ? -1 : retorno.indexOf(delimitador);
    if (primeiro < 0) throw rtl::Exception(QStringLiteral(" ") + retorno);
    const qsizetype inicio = primeiro + delimitador.size();
    const qsizetype segundo = retorno.indexOf(delimitador, inicio);
    if (segundo < 0) throw rtl::Exception(retorno.mid(inicio) + QStringLiteral(" "));
    throw rtl::Exception(retorno.mid(inicio, segundo - inicio) + QStringLiteral(" ") +
                         retorno.mid(segundo + delimitador.size()));
}

// Adds a line to the progress log; colours other than black are also bold. Processing the pending
// messages repaints the line during a long action, but it also lets queued clicks through, so a
// running action has to lock its buttons before it logs.
void TF_eDoc::exibirLog(const QString& texto, ui::TColor cor) {
    // The insertion point is moved to the end first, so the colour and style below apply to the
    // new line and not to text the user has selected.
    RichProgresso->SetSelStart(RichProgresso->GetTextLen());
    RichProgresso->SelAttributes.Color = cor;
    RichProgresso->SelAttributes.Style = cor == ui::clBlack ? ui::FontStyles(0) : ui::FontStyles(ui::fsBold);
    RichProgresso->Lines().Add(texto);
    if (RichProgresso->CanFocus()) RichProgresso->SetFocus();
    ui::Application::Instance().ProcessMessages();
    // With the configured country code 5860 the line is shown in a message box as well; the test
    // for an empty text exempts the spacer lines.
    if (!texto.isEmpty() && LeConfiguracao(QStringLiteral("CODIGO_PAIS_EMPRESA")).toInt() == 5860)
        ui::MessageDlg(QStringLiteral("Ocorreu um erro ao tentar executar o processo solicitado. Segue abaixo o erro "
                                      "retornado.\r\n") +
                           texto,
                       ui::mtWarning, {ui::mbOK});
}

// Chooses colour and detail by the situation letter. Green without the status code: cancelled,
// authorised, or still in processing but issued in one of the listed contingency forms. Red with
// the code: processing, typing and denied. Black with the code: the remaining letters, such as E.
void TF_eDoc::exibirRetornoDocumento(const TRetornoManager& r, const QString& documento) {
    static const QStringList contingencias = {QStringLiteral("FS-DA"), QStringLiteral("DPEC"), QStringLiteral("SCAN"),
                                              QStringLiteral("EPEC")};
    const QString verde = documento + QStringLiteral(": ") + r.numero_documento + QStringLiteral(" : ") + r.descricaoRetorno;
    const QString comCodigo = documento + QStringLiteral(": ") + r.numero_documento + QStringLiteral(" : Código ") +
                              r.codigoRetorno.trimmed() + QStringLiteral("  ") + r.descricaoRetorno;
    // Must be tested before the next branch, which would otherwise show a contingency document in
    // situation P as a failure.
    if (r.situacao == QLatin1String("C") ||
        (r.situacao == QLatin1String("P") && contingencias.contains(r.descricaoFormaEmissao)))
        exibirLog(verde, ui::clGreen);
    else if (r.situacao == QLatin1String("P") || r.situacao == QLatin1String("D") || r.situacao == QLatin1String("G"))
        exibirLog(comCodigo, ui::clRed);
    else if (r.situacao != QLatin1String("A"))
        exibirLog(comCodigo, ui::clBlack);
    else
        exibirLog(verde, ui::clGreen);
}

// Keeps the text up to and including the first closing marker, which cuts off whatever follows the
// XML. Without the marker the result is empty, not the unfinished text.
QString TF_eDoc::extraiXmlProc(const QString& xml, const QString& fechamento) const {
    const qsizetype fim = xml.indexOf(fechamento);
    if (fim < 0) return QString();
    return xml.left(fim + fechamento.size());
}

// Decodes one delimited consult line by position: fields 0 to 11 are common, then come the closing
// data on the manifest tab or the recipient's XML on the others. The manager's situation word is
// finally turned into a letter, corrected by the reason text. Errors are raised again with a
// sentence that points at the document.
void TF_eDoc::lerLinhaConsultaManager(const QString& linha, double id_documento, TRetornoManager& retorno) {
    try {
        retorno.id_documento = id_documento;
        // Searched in the raw line, spaces included, before it is split, so the mark counts in
        // whichever field it stands.
        const bool epecNaLinha = linha.contains(QLatin1String(" EPEC "));
        const QStringList campos = delimitador.isEmpty() ? QStringList{linha} : linha.split(delimitador);
        // Positions beyond the end read as empty, so a short line fills what it has instead of
        // failing. With an empty delimiter the whole line becomes field 0.
        auto campo = [&campos](int i) { return i < campos.size() ? campos[i] : QString(); };
        retorno.protocolo = campo(0);
        retorno.chaveAcesso = campo(1);
        retorno.codigoRetorno = campo(2);
        retorno.descricaoRetorno = campo(3);
        retorno.situacao = campo(4);
        retorno.eMailEnviado = campo(5);
        retorno.destinatariosEmail = campo(6);
        retorno.dataCancelamento = campo(7);
        retorno.dataAutorizacao = campo(8);
        retorno.numero_documento = campo(9);
        retorno.serie_documento = campo(10);
        retorno.protocoloCancelamento = campo(11);

        const QString& chave = retorno.chaveAcesso;
        retorno.digitoChaveAcesso = chave.right(1);
        // Offsets count from 0 in the 44-digit access key: state 2 + year and month 4 + CNPJ 14
        // puts the model at 20, then series 3 and number 9 put the emission form at 34. The last
        // digit is the check digit. A shorter key gives empty parts.
        retorno.formaEmissao = chave.mid(34, 1);
        retorno.modeloDocumento = chave.mid(20, 2);
        retorno.EPEC = retorno.modeloDocumento == QLatin1String("55") && (epecNaLinha || retorno.formaEmissao == QLatin1String("4"));

        const bool abaMDFe = tabVisivel(TabSheetMDFe) && PageControl1->ActivePage() == TabSheetMDFe;
        if (abaMDFe) {
            retorno.dataEncerramento = campo(12);
            retorno.protocoloEncerramento = campo(13);
        } else if (campos.size() > 12) {
            // Everything after the twelfth field's delimiter, delimiters included, is the XML.
            qsizetype pos = 0;
            // The line is walked again instead of using field 12, because an XML containing the
            // delimiter would have been split. More than 12 fields means at least 12 delimiters,
            // so the search cannot fail here.
            for (int i = 0; i < 12; ++i) pos = linha.indexOf(delimitador, pos) + delimitador.size();
            const QString resto = linha.mid(pos);
            if (!resto.trimmed().isEmpty()) {
                const bool cte = (tabVisivel(TabSheetCTe) && PageControl1->ActivePage() == TabSheetCTe) ||
                                 (tabVisivel(TabSheetViagem) && PageControl1->ActivePage() == TabSheetViagem);
                // The first 9 characters are the opening of the CDATA section, as in
                // xmlCancelamentoManager. The closing marker depends on the family, and the trip
                // tab holds CT-e as well.
                retorno.xmlDestinatario =
                    extraiXmlProc(resto.mid(9), cte ? QStringLiteral("</cteProc>") : QStringLiteral("</nfeProc>"));
            }
        }

        const QString situacao = retorno.situacao.toUpper();
        const QString motivo = retorno.descricaoRetorno.toUpper();
        // Taken from the reason text, not from the situation word. It keeps a document that the
        // manager calls rejected from going back to typing while the reason speaks of an
        // authorisation.
        const bool autorizado = motivo.contains(QLatin1String("AUTORIZADO"));
        if (situacao == QLatin1String("ENCERRADA"))
            retorno.situacao = QStringLiteral("E");
        else if (situacao == QLatin1String("AUTORIZADA"))
            retorno.situacao = QStringLiteral("A");
        else if (situacao == QLatin1String("CANCELADA"))
            retorno.situacao = QStringLiteral("C");
        else if (situacao == QLatin1String("DENEGADA"))
            retorno.situacao = QStringLiteral("G");
        else if (situacao == QLatin1String("REJEITADA") || situacao == QLatin1String("INUTILIZADA")) {
            // A plain rejection becomes D, so the document can be corrected and sent again. A
            // rejected one with an authorisation in its reason, or under EPEC, becomes P and is
            // left to be resolved.
            if (!(autorizado || retorno.EPEC))
                retorno.situacao = QStringLiteral("D");
            else if (situacao == QLatin1String("REJEITADA"))
                retorno.situacao = QStringLiteral("P");
        } else if (situacao == QLatin1String("RECEBIDA")) {
            if (autorizado || retorno.EPEC) retorno.situacao = QStringLiteral("P");
        }
        // Runs after the mapping on purpose and overrides it. A rejection for "Duplicidade" is
        // first set to D, then to P: the authority already has such a document, so it has to be
        // resolved and not typed again.
        if (motivo.contains(QLatin1String("INDEVIDO")) || motivo.contains(QLatin1String("EXISTE CT-E JA AUTORIZADO")) ||
            motivo.contains(QLatin1String("LOTE EM PROCESSAMENTO")) || motivo.contains(QLatin1String("DUPLICIDADE")))
            retorno.situacao = QStringLiteral("P");
        else if (motivo.contains(QLatin1String("POSTERIOR A DATA/HORA")) && abaMDFe)
            retorno.situacao = QStringLiteral("P");

        // On the service-invoice tab the description is the situation value itself; elsewhere the
        // database function supplies the text, at the cost of one query per line.
        if (!retorno.situacao.isEmpty()) {
            const bool abaNFSe = tabVisivel(TabSheetNFSe) && PageControl1->ActivePage() == TabSheetNFSe;
            retorno.descricaoSituacao = abaNFSe ? retorno.situacao : descricaoSituacao(retorno.situacao);
        }
    } catch (const std::exception& e) {
        throw rtl::Exception(
            QStringLiteral("Atenção! O Manager eDoc encontrou problemas com este documento! Verifique! \r\n") +
            QString::fromUtf8(e.what()));
    }
}

// Uses the same database function as the grids, so log and screen show the same wording. The cut
// to 100 characters also matches the grid column.
QString TF_eDoc::descricaoSituacao(const QString& situacao) {
    data::Query Q(&Data_Base());
    Q.SQL().Add(QStringLiteral("SELECT SUBSTR(VELDA_NFE.DESCRICAO_SITUACAO(:SITUACAO), 1, 100) DESCRICAO FROM DUAL"));
    Q.ParamByName(QStringLiteral("SITUACAO"))->SetAsString(situacao);
    Q.Open();
    return Q.FieldByName(QStringLiteral("DESCRICAO"))->AsString();
}

void TF_eDoc::interpretarRetornoManager(double id, const QString& chave, bool porChave, const QString& modo,
                                        const QString& linha, TRetornoManager& retorno) {
    // Fills the record either from the line already received or by consulting again by access key,
    // then overlays the contingency result. The overlay comes last because reading the line would
    // overwrite its code, situation and description.
    try {
        retorno.id_documento = id;
        const QString l = linha.toUpper();
        bool contingencia = false;
        // Each mode has its own sign in the upper-cased line. For EPEC, "Epec 124 Enviado" is
        // accepted because it holds EPEC, 124 and ENVIAD; the shortened word matches both genders.
        // For FS-DA both REGISTRADA and 999 are needed, so a line without the code is read as an
        // ordinary reply.
        if (modo == QLatin1String("FS-DA"))
            contingencia = l.contains(QLatin1String("REGISTRADA")) && l.contains(QLatin1String("999"));
        else if (modo == QLatin1String("CONTINGENCIA"))
            contingencia = l.contains(QLatin1String("REGISTRADA"));
        else if (modo == QLatin1String("DPEC"))
            contingencia = l.contains(QLatin1String("DPEC")) && l.contains(QLatin1String("124")) &&
                           l.contains(QLatin1String("RECEBIDO"));
        else if (modo == QLatin1String("EPEC"))
            contingencia = l.contains(QLatin1String("EPEC")) && l.contains(QLatin1String("124")) &&
                           (l.contains(QLatin1String("RECEBIDO")) || l.contains(QLatin1String("ENVIAD")));

        if (porChave && abaMDFeAtiva())
            retorno = consultarMDFePorChave(chave, id);
        else if (porChave && cteAtivo())
            consultarCTePorChave(chave, id, retorno);
        else if (porChave)
            consultarNFePorChave(chave, id, retorno);
        else
            lerLinhaConsultaManager(linha, id, retorno);

        // Code 468 on an EPEC document gets advice to wait and send again, added after the
        // authority's own reason.
        if (retorno.EPEC && retorno.codigoRetorno == QLatin1String("468"))
            retorno.descricaoRetorno += QStringLiteral("\r\nPor Favor Aguarde o Compartilhamento do Evento EPEC pela "
                                                       "Sefaz Nacional e Realize a Trasmissão da NFe Novamente.");
        if (contingencia) {
            // The stored code follows the mode: 999 for the two registered forms, 124 for DPEC and
            // EPEC. The situation stays P because the document still has to be authorised.
            const bool registro999 = modo == QLatin1String("FS-DA") || modo == QLatin1String("CONTINGENCIA");
            retorno.codigoRetorno = registro999 ? QStringLiteral("999") : QStringLiteral("124");
            retorno.situacao = QStringLiteral("P");
            retorno.descricaoSituacao = QStringLiteral("Processamento");
            retorno.descricaoRetorno = modo == QLatin1String("CONTINGENCIA")
                                           ? QStringLiteral("MDFe emitido em Contingência")
                                           : QStringLiteral("NFe emitida em Contingência ") + modo;
            retorno.descricaoFormaEmissao = modo;
        }
    } catch (const std::exception& e) {
        throw rtl::Exception(QStringLiteral("Atenção! O Manager eDoc encontrou problemas com esta NFe! Verifique! \r\n") +
                             QString::fromUtf8(e.what()));
    }
}

// ---------------------------------------------------------------- printer preference and status panels

void TF_eDoc::carregaPreferenciasImpressao() {
    // Finds the person behind the database user, opens their preference row and leaves it in
    // insert or edit state. The clicks on the check box and the printer list write into that row,
    // and gravaPreferenciasImpressao posts it when the window closes.
    ComboBoxImpressoras->ClearItems();
    {
        data::Query Q(&Data_Base());
        // MAX without grouping returns one row even when no employee matches, and NVL turns that
        // into 0, so the field can be read without an IsEmpty test.
        Q.SQL().Add(QStringLiteral("SELECT NVL(MAX(ID_ENTIDADE), 0) ID_ENTIDADE FROM VELDA_RH.FUNCIONARIO "
                                   "WHERE UPPER(USERNAME) = TRIM(USER)"));
        Q.Open();
        vIdEntidadeUsuario = Q.FieldByName(QStringLiteral("ID_ENTIDADE"))->AsFloat();
    }
    Q_UsuarioPreferencias.Close();
    Q_UsuarioPreferencias.ParamByName(QStringLiteral("ID_ENTIDADE"))->SetAsFloat(vIdEntidadeUsuario);
    Q_UsuarioPreferencias.Open();
    const bool semLinha = Q_UsuarioPreferencias.IsEmpty();
    if (semLinha)
        Q_UsuarioPreferencias.Insert();
    else
        Q_UsuarioPreferencias.Edit();
    // A new row has no preference yet and counts as not using the manager's printers.
    if (semLinha || Q_UsuarioPreferencias.FieldByName(QStringLiteral("UTILIZA_IMPRESSAO_EDOC"))->AsInteger() == 0) {
        CheckUtilizaImpressaoEdoc->SetChecked(false);
        ComboBoxImpressoras->SetVisible(false);
    } else if (CheckUtilizaImpressaoEdoc->Checked()) {
        // Setting an already ticked box to true would not change it and would run no click, so the
        // handler is called directly to fill the printer list.
        CheckUtilizaImpressaoEdocClick(*CheckUtilizaImpressaoEdoc);
    } else {
        CheckUtilizaImpressaoEdoc->SetChecked(true);  // runs its click
    }
}

// Shows or hides the printer list and records the choice when the preference row is being edited.
// The state test matters because writing a field outside edit or insert state raises.
void TF_eDoc::CheckUtilizaImpressaoEdocClick(ui::Component&) {
    const bool editando = Q_UsuarioPreferencias.Active() &&
                          (Q_UsuarioPreferencias.State() == data::dsEdit || Q_UsuarioPreferencias.State() == data::dsInsert);
    if (CheckUtilizaImpressaoEdoc->Checked()) {
        ComboBoxImpressoras->SetVisible(true);
        if (editando) Q_UsuarioPreferencias.FieldByName(QStringLiteral("UTILIZA_IMPRESSAO_EDOC"))->SetAsInteger(1);
        ComboBoxImpressoras->ClearItems();
        // The names come from the company's parameters and the preferred one from the user's row;
        // without an open parameter row the list stays empty.
        carregaImpressorasEdoc(
            Q_Parametros.Active() && !Q_Parametros.IsEmpty()
                ? Q_Parametros.FieldByName(QStringLiteral("IMPRESSORAS_EDOC"))->AsString()
                : QString(),
            editando ? Q_UsuarioPreferencias.FieldByName(QStringLiteral("IMPRESSORA"))->AsString() : QString());
    } else {
        ComboBoxImpressoras->ClearItems();
        ComboBoxImpressoras->SetVisible(false);
        if (editando) Q_UsuarioPreferencias.FieldByName(QStringLiteral("UTILIZA_IMPRESSAO_EDOC"))->SetAsInteger(0);
    }
}

// Splits the semicolon list, skipping blank names, and selects the preferred printer. "A; ;B" with
// B preferred adds A and B and selects index 1; a preferred name that is no longer in the list
// falls back to the first item. The comparison is exact, including case.
void TF_eDoc::carregaImpressorasEdoc(const QString& lista, const QString& preferida) {
    QString resto = lista;
    int escolhida = -1;
    while (!resto.trimmed().isEmpty()) {
        const qsizetype p = resto.indexOf(QLatin1Char(';'));
        const QString nome = (p >= 0 ? resto.left(p) : resto).trimmed();
        if (!nome.isEmpty()) {
            ComboBoxImpressoras->AddItem(nome);
            if (nome == preferida) escolhida = ComboBoxImpressoras->Items().size() - 1;
        }
        resto = p >= 0 ? resto.mid(p + 1) : QString();
    }
    if (ComboBoxImpressoras->Items().isEmpty()) return;
    ComboBoxImpressoras->SetItemIndex(escolhida >= 0 ? escolhida : 0);
}

// Records the chosen name in the preference row at once; the row reaches the database when it is
// posted at closing.
void TF_eDoc::ComboBoxImpressorasCloseUp(ui::Component&) {
    if (Q_UsuarioPreferencias.Active() &&
        (Q_UsuarioPreferencias.State() == data::dsEdit || Q_UsuarioPreferencias.State() == data::dsInsert))
        Q_UsuarioPreferencias.FieldByName(QStringLiteral("IMPRESSORA"))->SetAsString(ComboBoxImpressoras->Text());
}

QString TF_eDoc::impressoraEscolhida() {
    if (!CheckUtilizaImpressaoEdoc->Checked() || ComboBoxImpressoras->ItemIndex() <= 0) return QString();
    return ComboBoxImpressoras->Text();
}

void TF_eDoc::gravaPreferenciasImpressao() {
    // Nothing was loaded, so there is nothing to save; this covers a window closed before its
    // preferences were read.
    if (!Q_UsuarioPreferencias.Active()) return;
    // The row may already have been posted, so it is put back into edit, or inserted when there is
    // none, before the fields are written.
    if (Q_UsuarioPreferencias.State() != data::dsEdit && Q_UsuarioPreferencias.State() != data::dsInsert) {
        if (Q_UsuarioPreferencias.IsEmpty())
            Q_UsuarioPreferencias.Insert();
        else
            Q_UsuarioPreferencias.Edit();
    }
    if (CheckUtilizaImpressaoEdoc->Checked()) {
        Q_UsuarioPreferencias.FieldByName(QStringLiteral("UTILIZA_IMPRESSAO_EDOC"))->SetAsInteger(1);
        // An empty choice leaves the stored printer name alone, while unticking the box clears it.
        if (!ComboBoxImpressoras->Text().isEmpty())
            Q_UsuarioPreferencias.FieldByName(QStringLiteral("IMPRESSORA"))->SetAsString(ComboBoxImpressoras->Text());
    } else {
        Q_UsuarioPreferencias.FieldByName(QStringLiteral("UTILIZA_IMPRESSAO_EDOC"))->SetAsInteger(0);
        Q_UsuarioPreferencias.FieldByName(QStringLiteral("IMPRESSORA"))->Clear();
    }
    Q_UsuarioPreferencias.FieldByName(QStringLiteral("ID_ENTIDADE"))->SetAsFloat(vIdEntidadeUsuario);
    // Posting runs the AfterPost handler, which applies and commits the row.
    Q_UsuarioPreferencias.Post();
}

// Switches the foot of the window between the failure text and the two usual groups. It does more
// than show a message: hiding the panel also enables the action buttons, and showing it locks them
// while the extra ones stay usable.
void TF_eDoc::exibeMensagemFalhaComunicacao(bool exibir, const QString& texto) {
    ui::Font fonte = MemoMensagemFalhaComunicacao->Font();
    // Texts of 100 characters or more use a small regular font so that they fit; shorter ones are
    // large and bold, pushed down by two empty lines.
    if (texto.size() > 99) {
        fonte.Size = 8;
        fonte.Style = 0;
        MemoMensagemFalhaComunicacao->SetText(texto);
    } else {
        fonte.Size = 12;
        fonte.Style = ui::fsBold;
        MemoMensagemFalhaComunicacao->SetText(QStringLiteral("\r\n\r\n") + texto);
    }
    MemoMensagemFalhaComunicacao->SetFont(fonte);
    pnlStatusComunicacaoManager->SetVisible(exibir);
    // The status button keeps its own pace (one refresh per interval): the panel leaves it as it is.
    const bool statusHabilitado = btnAtualizaStatus->Enabled();
    // This call also changes btnAtualizaStatus, so its state is read before and put back after.
    habilitarBotoes(!exibir, true);
    btnAtualizaStatus->SetEnabled(statusHabilitado);
    GroupBoxProgresso->SetVisible(!exibir);
    GroupBoxEdoc->SetVisible(!exibir);
}

// Looks for the expiry phrase in a manager reply and shows it in the failure panel. The phrase has
// 22 characters, so the 43 copied leave 21 for what follows it. When the phrase is absent the
// panel is hidden, which also enables the action buttons.
bool TF_eDoc::verificaCertificadoVencido(const QString& retorno) {
    const qsizetype p = retorno.toUpper().indexOf(QLatin1String("CERTIFICADO VENCIDO EM"));
    if (p >= 0) {
        exibeMensagemFalhaComunicacao(true, QStringLiteral("Atenção! ") + retorno.mid(p, 43));
        return true;
    }
    exibeMensagemFalhaComunicacao(false, QString());
    return false;
}

// The EPEC window is opened only from the normal mode; in another mode the user gets a warning and
// nothing is sent.
void TF_eDoc::btnContingenciaClick(ui::Component&) {
    if (retornaFormaEmissao().descricao.toUpper() != QLatin1String("NORMAL")) {
        ui::MessageDlg(QStringLiteral("A forma de emissão deve estar no Modo Normal para realizar as transmissões. "
                                      "Por Favor Verifique"),
                       ui::mtWarning, {ui::mbOK});
        return;
    }
    TF_eDocContingenciaEPEC epec(this);
    epec.ShowModal();
}

// Asks the manager for the certificate's expiry and shows the date with a warning. It needs
// Q_Parametros open, which configurarConexaoManager sees to. For service invoices the request also
// carries the city. A failure ends in a message, so the window still opens.
void TF_eDoc::VerificaVencimentoCertificado(const QString& tipo) {
    lblInfoCertificado->SetCaption(QString());
    try {
        const QString grupo = Q_Parametros.FieldByName(QStringLiteral("EDOC_GRUPO"))->AsString();
        const QString cnpj = Q_Parametros.FieldByName(QStringLiteral("CNPJ"))->AsString();
        QString caminho = QStringLiteral("/ManagerAPIWeb/") + tipo + QStringLiteral("/modo?GETVENCIMENTOCERTIFICADO");
        if (tipo == QLatin1String("nfse"))
            caminho += QStringLiteral("&nomecidade=") +
                       CodificaURL(Q_Parametros.FieldByName(QStringLiteral("CIDADE"))->AsString());
        caminho += QStringLiteral("&Grupo=") + CodificaURL(grupo) + QStringLiteral("&CNPJ=") + CodificaURL(cnpj);
        const QString retorno = requisitaManager(caminho);
        validaException(retorno);
        if (retorno.trimmed().isEmpty()) {
            lblInfoCertificado->SetCaption(QStringLiteral("Data de Validade do Certificado não encontrada!"));
            return;
        }
        lblInfoDataCertificado->SetCaption(retorno);
        // The database does the date arithmetic, so the server's date counts and not the
        // workstation's. Both sides are cut to the day: a certificate that ends later today gives
        // 0.
        data::Query Q(&Data_Base());
        Q.SQL().Add(QStringLiteral("SELECT TRUNC(TO_DATE(:DATA, 'DD/MM/YYYY HH24:MI:SS')) - TRUNC(SYSDATE) DIAS FROM DUAL"));
        Q.ParamByName(QStringLiteral("DATA"))->SetAsString(retorno.trimmed());
        Q.Open();
        const int dias = Q.IsEmpty() ? 0 : qRound(Q.FieldByName(QStringLiteral("DIAS"))->AsFloat());
        const int aviso = Q_Parametros.FieldByName(QStringLiteral("QTD_DIAS_NOTIFICACAO"))->AsInteger();
        QString texto;
        // With a warning limit of 50, 10 days left gives the text and 50 gives none, because the
        // limit itself is excluded. The text also drives the colour: navy without a warning, red
        // with one.
        if (dias > 0 && dias < aviso)
            texto = QStringLiteral("Faltam ") + QString::number(dias) + QStringLiteral(" Dia(s) para vencer o Certificado Digital!");
        else if (dias == 0)
            texto = QStringLiteral("O Certificado Digital Vence Hoje!");
        else if (dias < 0)
            texto = QStringLiteral("O Certificado Digital expirou!");
        lblInfoCertificado->SetCaption(texto);
        lblInfoDataCertificado->SetFontColor(texto.isEmpty() ? ui::clNavy : ui::clRed);
    } catch (const std::exception& e) {
        ui::MessageDlg(QStringLiteral("Não foi possível localizar o certificado digital. Favor verifique o cadastro no "
                                      "Manager eDoc!\r") +
                           QString::fromUtf8(e.what()),
                       ui::mtError, {ui::mbOK});
    }
}

// ---------------------------------------------------------------- observations

void TF_eDoc::verificaSelecaoObservacoes(data::Query& selecao) {
    int selecionadas = 0, naoDigitacao = 0, canceladas = 0;
    for (selecao.First(); !selecao.Eof(); selecao.Next()) {
        ++selecionadas;
        const QString situacao = selecao.FieldByName(QStringLiteral("SITUACAO"))->AsString();
        if (situacao != QLatin1String("D")) ++naoDigitacao;
        if (situacao == QLatin1String("C")) ++canceladas;
    }
    if (selecionadas > 0 && (naoDigitacao == 0 || canceladas > 0)) return;
    ui::MessageDlg(selecionadas > 0 ? QStringLiteral("Somente é permitido alterar observações de notas fiscais em digitaçao!")
                                    : QStringLiteral("Selecione uma nota para prosseguir!"),
                   ui::mtWarning, {ui::mbOK});
    // The message has been shown, so Abort raises the quiet exception that stops the caller
    // without a second one.
    rtl::Abort();
}

void TF_eDoc::observacoes() {
    // Several notes may be ticked, but the dialog works on the first of the selection. First() is
    // needed because the check before it leaves the cursor at the end.
    data::Query* selecao = selecionarNFe();
    verificaSelecaoObservacoes(*selecao);
    selecao->First();
    Q_Observacoes.Close();
    Q_Observacoes.ParamByName(QStringLiteral("ID_NOTA_FISCAL"))
        ->SetAsFloat(selecao->FieldByName(QStringLiteral("ID_NOTA_FISCAL"))->AsFloat());
    Q_Observacoes.Open();
    TF_eDocObservacao dialogo(this);
    dialogo.prc_set_situacaoDocumento(selecao->FieldByName(QStringLiteral("SITUACAO"))->AsString());
    dialogo.prc_set_tipoObservacao(Q_Observacoes.FieldByName(QStringLiteral("TIPO"))->AsString());
    dialogo.prc_set_database(Q_Observacoes.GetDatabase());
    dialogo.prc_set_dsObservacoes(&DS_Observacoes);
    dialogo.prc_set_telaEdoc(this);
    dialogo.ShowModal();
}

// ---------------------------------------------------------------- buttons per tab

void TF_eDoc::PageControl1Change(ui::Component&) {
    configuraBotoesAba();
}

// Adapts buttons, login, modes and service status to the tab just activated; tabs not named here
// keep what they have. The login comes before the modes and the status because those may ask the
// manager, and each family can have a different issuer.
void TF_eDoc::configuraBotoesAba() {
    ui::TabSheet* aba = PageControl1->ActivePage();
    if (aba == TabSheetViagem) {
        // The trip CT-e of the loading list the screen holds; without them nothing changes.
        if (v_sequencial_romaneio_selecionado != 0) {
            // Q_Viagem borrows the SQL of Q_ViagemCteNfe, so the statement is kept in one place;
            // it has to be set before the parameter exists.
            Q_Viagem.Close();
            Q_Viagem.SQL().SetText(Q_ViagemCteNfe.SQL().Text());
            Q_Viagem.ParamByName(QStringLiteral("SEQUENCIAL_ROMANEIO"))->SetAsFloat(v_sequencial_romaneio_selecionado);
            Q_Viagem.Open();
        }
        // Without trip CT-e there is no issuer to log in with, so the buttons of the previous tab
        // stay.
        if (!Q_Viagem.Active() || Q_Viagem.IsEmpty()) return;
        mostraBotoesAba({btnDocumentos, btnPreview, btnExporta, btnInutiliza},
                        {btnComprovante, btnTermoCompromisso, btnEncerra, BtnCertificados}, QStringLiteral("DACTE"), 273);
        configurarConexaoManager(Q_Viagem.FieldByName(QStringLiteral("CNPJ"))->Value());
        carregarModosCTe();
        consultarStatusServicoCTe();
    } else if (aba == TabSheetRomaneio) {
        mostraBotoesAba({btnComprovante, btnDocumentos, btnTermoCompromisso, btnPreview, btnExporta, btnInutiliza},
                        {btnEncerra, BtnCertificados}, QStringLiteral("DAMDFE"), 273);
        configurarConexaoManager(QVariant());
        carregarModosNFe();
    } else if (aba == TabSheetMDFe) {
        mostraBotoesAba({btnEncerra, btnExporta},
                        {btnInserirCondutor, btnComprovante, btnDocumentos, btnTermoCompromisso, btnPreview,
                         btnInutiliza, BtnCertificados},
                        QStringLiteral("DAMDFE"), 350);
        // Reopened on each visit so that the tab shows changes made meanwhile; without manifests
        // the login and the status consult are left out.
        Q_MDFe.Close();
        Q_MDFe.Open();
        if (Q_MDFe.IsEmpty()) return;
        configurarConexaoManager(Q_MDFe.FieldByName(QStringLiteral("EMITENTE_CNPJ"))->Value());
        if (Q_Parametros.Active() && !Q_Parametros.IsEmpty())
            carregarMotivosContingencia(Q_Parametros.FieldByName(QStringLiteral("EDOC_MOTIVOS_CONTINGENCIA"))->AsString());
        carregarModosMDFe();
        consultarStatusServicoMDFe();
    }
}

// The buttons of a tab and the print label ("Imprime" one pixel right of it).
void TF_eDoc::mostraBotoesAba(std::initializer_list<ui::Control*> visiveis, std::initializer_list<ui::Control*> ocultos,
                              const QString& documento, int esquerda) {
    for (ui::Control* b : visiveis) b->SetVisible(true);
    for (ui::Control* b : ocultos) b->SetVisible(false);
    LblDanfeDacte->SetCaption(documento);
    LblDanfeDacte->SetLeft(esquerda);
    btnImprime->SetLeft(esquerda + 1);
}


// ---------------------------------------------------------------- grid columns

void TF_eDoc::montaColunas() {
    // One grid column: formato may be null for no display format, and a column with visivel false
    // exists in the grid but is not shown.
    struct Coluna {
        const char* campo;
        const char* titulo;
        int largura;
        const char* formato;
        bool visivel;
    };
    auto monta = [](ui::DBGrid* grade, bool marca, const std::vector<Coluna>& colunas) {
        if (marca) {
            // The tick of the documents to act on, kept in the tab's rows only.
            ui::DBGridColumn* sel = grade->Columns.Add();
            sel->FieldName = QStringLiteral("SEL");
            sel->Title.Caption = QStringLiteral("Sel");
            sel->Width = 24;
            sel->Kind = ui::GridColumnKind::CheckBox;
        }
        for (const Coluna& c : colunas) {
            ui::DBGridColumn* coluna = grade->Columns.Add();
            coluna->FieldName = QString::fromLatin1(c.campo);
            // Titles carry accents and are read as UTF-8; field names are plain ASCII.
            coluna->Title.Caption = QString::fromUtf8(c.titulo);
            coluna->Width = c.largura;
            if (c.formato) coluna->DisplayFormat = QString::fromLatin1(c.formato);
            coluna->Visible = c.visivel;
        }
    };
    const std::vector<Coluna> nota = {
        {"ESPECIE", "Esp.", 40, nullptr, true},
        {"SERIE", "Série", 40, nullptr, true},
        {"NUMERO_DOCUMENTO", "Documento", 80, nullptr, true},
        {"SITUACAO_NOTA", "Situação", 110, nullptr, true},
        {"NOME_DEST", "Razão Social", 230, nullptr, true},
        {"DATA_EMISSAO", "Emissão", 80, nullptr, true},
        {"VALOR_TOTAL", "Valor Total", 90, "#,0.00", true},
        {"CHAVE_ACESSO", "Chave de Acesso", 290, nullptr, true},
        {"ID_NOTA_FISCAL", "ID", 60, nullptr, false},
    };
    monta(cxGridNFe, false, nota);
    monta(cxGridOrdemCompra, true, nota);
    // The loading list's notes: their list first, and whether the order is a redelivery after the value.
    std::vector<Coluna> romaneio = nota;
    // The nine note columns become ten with this one in front. The next insertion goes two before
    // the end, at index 8, between VALOR_TOTAL and CHAVE_ACESSO; adding columns at the end of nota
    // would shift that place.
    romaneio.insert(romaneio.begin(), {"SEQUENCIAL_ROMANEIO", "Romaneio", 70, nullptr, true});
    romaneio.insert(romaneio.end() - 2, {"REENTREGA", "Reentrega", 60, nullptr, true});
    monta(cxGridRomaneio, true, romaneio);
    monta(cxGridDFe, false,
          {{"ESPECIE", "Esp.", 40, nullptr, true},
           {"NOTA_ENTRADA", "Documento", 80, nullptr, true},
           {"CHAVE_ACESSO_NFE", "Chave de Acesso", 290, nullptr, true}});
    // The ticks are the screen's own: the tab queries keep them in their rows.
    for (data::Query* q : {&Q_Romaneio, &Q_OrdemCompra}) q->SetCachedUpdates(true);
}

// ---------------------------------------------------------------- action facades

bool TF_eDoc::abaMDFeAtiva() {
    // Requires the tab to be active, not just visible, because a loading list can show the
    // manifest tab beside its own notes.
    return tabVisivel(TabSheetMDFe) && PageControl1->ActivePage() == TabSheetMDFe;
}

// The CT-e tab counts as soon as it is visible, while the trip tab must also be active: the latter
// sits beside the loading list, whose notes are NF-e.
bool TF_eDoc::cteAtivo() {
    return tabVisivel(TabSheetCTe) || (tabVisivel(TabSheetViagem) && PageControl1->ActivePage() == TabSheetViagem);
}

bool TF_eDoc::nfseAtiva() {
    return tabVisivel(TabSheetNFSe) && PageControl1->ActivePage() == TabSheetNFSe;
}

// Each family's member by the tab shown; the NF-e tabs (notes, loading list, purchase order) take the NF-e
// road.
void TF_eDoc::enviarFacade() {
    // The manifest and service-invoice tests come first because cteAtivo is true whenever the CT-e
    // tab is visible, whatever page is active. The other facades with these branches keep the same
    // priority, so one tab means one family throughout.
    if (abaMDFeAtiva()) {
        transmitirMDFe(*selecionarMDFe());
        return;
    }
    if (nfseAtiva()) {
        enviarNFSeDriver(*selecionarNFSe());
        return;
    }
    if (cteAtivo()) {
        transmitirCTe(*selecionarCTe());
        return;
    }
    enviarNFeDriver(*selecionarNFe());
}

// Same routing as enviarFacade. The selection is rebuilt at the moment of the call, so it reflects
// the ticks as they are now.
void TF_eDoc::resolverFacade() {
    if (abaMDFeAtiva()) {
        resolverMDFeFacade(*selecionarMDFe());
        return;
    }
    if (nfseAtiva()) {
        resolverNFSeDriver(*selecionarNFSe());
        return;
    }
    if (cteAtivo()) {
        resolverCTeFacade(*selecionarCTe());
        return;
    }
    resolverNFeFacade(*selecionarNFe());
}

// An imported received note is handled first, by its own routine, without lock or selection.
// Otherwise the selection is checked, the user confirms and picks a folder, and the files are
// written there. Errors end in the log and are not raised.
void TF_eDoc::exportarXmlFacade() {
    if (Q_NotasDestinadas.Active() && !Q_NotasDestinadas.IsEmpty() &&
        Q_NotasDestinadas.FieldByName(QStringLiteral("IMPORTADA"))->AsInteger() == 1 &&
        vIdentificador == QLatin1String("Ex_F_Nota_Entrada_Novo")) {
        // Tells gerenciaDocumentoDestinado which of its actions is wanted, so it must be set
        // before the call.
        vTipo = QStringLiteral("Exportar");
        try {
            gerenciaDocumentoDestinado();
        } catch (const std::exception& e) {
            exibirLog(QString::fromUtf8(e.what()), ui::clRed);
        }
        return;
    }
    struct Destrava {
        TF_eDoc* tela;
        // Unlocks on each way out below, including a refused question, a cancelled folder dialog
        // and an exception.
        ~Destrava() { tela->habilitarBotoes(true, true); }
    } destrava{this};
    auto selecao = [this]() -> data::Query* {
        // Service invoices need no branch here: selecionarNFe passes them on to their own
        // selection.
        return abaMDFeAtiva() ? selecionarMDFe() : cteAtivo() ? selecionarCTe() : selecionarNFe();
    };
    try {
        data::Query* documentos = selecao();
        if (!documentos) return;
        if (abaMDFeAtiva())
            verificaSelecaoExportaXMLMDFe(*documentos);
        else if (cteAtivo())
            verificaSelecaoExportaXMLCTe(*documentos);
        else
            verificaSelecaoExportaXml(*documentos);
        if (ui::MessageDlg(QStringLiteral("Deseja realmente Exportar o XML?"), ui::mtConfirmation, {ui::mbYes, ui::mbNo}) !=
            ui::mrYes)
            return;
        habilitarBotoes(false, false);
        QString pasta;
        if (!ui::SelectDirectory(QStringLiteral("Selecione a pasta"), QString(), pasta)) return;
        RichProgresso->Clear();
        // The selection is built again because the check has already run through the first one;
        // the export gets a fresh query.
        gerenciaExportacao(*selecao(), pasta);
        exibirLog(QString(), ui::clGreen);
        exibirLog(QStringLiteral("Xml gerado com Sucesso no caminho: ") + pasta, ui::clGreen);
    } catch (const std::exception& e) {
        exibirLog(QStringLiteral(" "), ui::clRed);
        // An Abort from the checks carries no useful text, so a fixed one is logged for it.
        exibirLog(dynamic_cast<const rtl::EAbort*>(&e) ? QStringLiteral("Operation aborted") : QString::fromUtf8(e.what()),
                  ui::clRed);
    }
}

// Each family checks its selection and asks before the log is cleared and the buttons are locked;
// service invoices go straight to their own routine, with no question asked here. The guard at the
// top frees the buttons on each exit, an Abort from a check included.
void TF_eDoc::reenviarEmailFacade() {
    struct Destrava {
        TF_eDoc* tela;
        ~Destrava() { tela->habilitarBotoes(true, true); }
    } destrava{this};
    if (abaMDFeAtiva()) {
        data::Query* selecao = selecionarMDFe();
        verificaSelecaoReenviarEmailMDFe(*selecao);
        if (ui::MessageDlg(QStringLiteral("Deseja reenviar o email da MDFe?"), ui::mtConfirmation, {ui::mbYes, ui::mbNo}) !=
            ui::mrYes)
            return;
        RichProgresso->Clear();
        habilitarBotoes(false, false);
        gerenciaReenvioEmailsMDFe(*selecao);
        return;
    }
    if (nfseAtiva()) {
        gerenciaReenvioemailsNFSe(*selecionarNFSe());
        return;
    }
    if (cteAtivo()) {
        data::Query* selecao = selecionarCTe();
        if (!selecao) return;
        verificaSelecaoReenviarEmailCTe(*selecao);
        if (ui::MessageDlg(QStringLiteral("Deseja reenviar o email da CTe?"), ui::mtConfirmation, {ui::mbYes, ui::mbNo}) !=
            ui::mrYes)
            return;
        RichProgresso->Clear();
        habilitarBotoes(false, false);
        gerenciaReenvioEmailsCte(*selecionarCTe());
        return;
    }
    verificaSelecaoReenviarEmail(*selecionarNFe());
    if (ui::MessageDlg(QStringLiteral("Deseja reenviar o email da nota Fiscal eletrônica?"), ui::mtConfirmation,
                       {ui::mbYes, ui::mbNo}) != ui::mrYes)
        return;
    RichProgresso->Clear();
    habilitarBotoes(false, false);
    gerenciaReenvioemails(*selecionarNFe());
    // Payment slips are a second step with its own question, offered when the company's finance
    // parameter is 1. The selection is rebuilt for it because the e-mail routine has used the
    // first one.
    if (!Q_Parametros.IsEmpty() && Q_Parametros.FieldByName(QStringLiteral("ENVIAR_EMAIL_BOLETO"))->AsInteger() == 1 &&
        ui::MessageDlg(QStringLiteral("Deseja reenviar o email dos boletos das nota Fiscal eletrônica?"),
                       ui::mtConfirmation, {ui::mbYes, ui::mbNo}) == ui::mrYes) {
        RichProgresso->Clear();
        habilitarBotoes(false, false);
        geraEnviaBoletos(*selecionarNFe(), opReenviar);
    }
}

// ---------------------------------------------------------------- selection

data::Query* TF_eDoc::consultaAtiva() {
    // Returns the first NF-e list that is open and has rows, by content and not by visible tab, or
    // null when there is none; callers must test for that.
    for (data::Query* q : {&Q_NFe, &Q_Romaneio, &Q_OrdemCompra})
        if (q->Active() && !q->IsEmpty()) return q;
    if (Q_NotasDestinadas.Active() && !Q_NotasDestinadas.IsEmpty() &&
        vIdentificador == QLatin1String("Ex_F_Nota_Entrada_Novo"))
        return &Q_NotasDestinadas;
    return nullptr;
}

// The manifest tab counts when it is active; otherwise the first visible list is used, purchase
// order before loading list. On the other tabs the click does nothing.
void TF_eDoc::b_SelecionarTodosClick(ui::Component&) {
    if (tabVisivel(TabSheetMDFe) && PageControl1->ActivePage() == TabSheetMDFe) return marcarTodosMDFe(1);
    for (ui::TabSheet* aba : {TabSheetOrdemCompra, TabSheetRomaneio})
        if (tabVisivel(aba)) return marcarTodos(aba, 1);
}

void TF_eDoc::b_DesmarcarTodosClick(ui::Component&) {
    if (tabVisivel(TabSheetMDFe) && PageControl1->ActivePage() == TabSheetMDFe) return marcarTodosMDFe(0);
    for (ui::TabSheet* aba : {TabSheetOrdemCompra, TabSheetRomaneio})
        if (tabVisivel(aba)) return marcarTodos(aba, 0);
}

void TF_eDoc::b_InverterSelecaoClick(ui::Component&) {
    if (tabVisivel(TabSheetMDFe) && PageControl1->ActivePage() == TabSheetMDFe) return inverterSelecaoMDFe();
    for (ui::TabSheet* aba : {TabSheetOrdemCompra, TabSheetRomaneio})
        if (tabVisivel(aba)) return inverterSelecao(aba);
}

namespace {

// The rows the grid shows, in display order (its dataset's filter applied), by their locating key.
QList<QVariant> LinhasMostradas(data::Dataset& d, const QString& chave) {
    // The keys are copied before anything is edited, because the later Locate and Post calls move
    // the cursor that a direct loop would depend on.
    QList<QVariant> linhas;
    for (d.First(); !d.Eof(); d.Next()) linhas << d.FieldByName(chave)->Value();
    return linhas;
}

// A row that can no longer be found is skipped without an error. The change stays in the cached
// rows of the query.
void GravaSel(data::Dataset& d, const QString& chave, const QVariant& valor, int sel) {
    if (!d.Locate(chave, valor)) return;
    d.Edit();
    d.FieldByName(QStringLiteral("SEL"))->SetAsInteger(sel);
    d.Post();
}

}  // namespace

// Sets the tick on the rows shown, after a reopen that brings back the presets. For a loading list
// of more than 50 notes it can be limited to the first 50; answering No marks them all.
void TF_eDoc::marcarTodos(ui::TabSheet* aba, int valor) {
    const bool romaneio = aba == TabSheetRomaneio;
    data::Query& Q = romaneio ? Q_Romaneio : Q_OrdemCompra;
    const QString chave = romaneio ? QStringLiteral("ID_NOTA_FISCAL") : QStringLiteral("NUMERO_DOCUMENTO");
    Q.Close();
    Q.Open();
    Q.First();
    const QList<QVariant> linhas = LinhasMostradas(Q, chave);
    int limite = int(linhas.size());
    if (romaneio) {
        // Keeps the grid from following each Locate; it has to be matched by EnableControls below.
        Q.DisableControls();
        if (linhas.size() > 50 && valor == 1 &&
            ui::MessageDlgCaption(QStringLiteral("Atenção"), QStringLiteral("Deseja selecionar apenas as 50 primeiras NFe´s ?"),
                                  ui::mtConfirmation, {ui::mbYes, ui::mbNo}) == ui::mrYes) {
            // Notes in situation P or D come ticked from the query, so the list is cleared first.
            // With 120 notes, the 120 go to 0 and then rows 1 to 50 to 1; without this step later
            // notes would remain ticked.
            for (const QVariant& v : linhas) GravaSel(Q, chave, v, 0);
            limite = 50;
        }
    }
    for (int i = 0; i < limite; ++i) GravaSel(Q, chave, linhas.at(i), valor);
    if (romaneio) Q.EnableControls();
    Q.First();
}

// Unlike marcarTodos it does not reopen the query, since that would replace the user's ticks with
// the presets before they could be inverted.
void TF_eDoc::inverterSelecao(ui::TabSheet* aba) {
    const bool romaneio = aba == TabSheetRomaneio;
    data::Query& Q = romaneio ? Q_Romaneio : Q_OrdemCompra;
    if (!Q.Active()) return;
    const QString chave = romaneio ? QStringLiteral("ID_NOTA_FISCAL") : QStringLiteral("NUMERO_DOCUMENTO");
    if (romaneio) Q.DisableControls();
    for (const QVariant& v : LinhasMostradas(Q, chave)) {
        // The current tick can be read only once the cursor is on the row, so the row is located
        // here before GravaSel locates it again.
        if (!Q.Locate(chave, v)) continue;
        GravaSel(Q, chave, v, Q.FieldByName(QStringLiteral("SEL"))->AsInteger() == 1 ? 0 : 1);
    }
    if (romaneio) Q.EnableControls();
    Q.First();
}

// ---------------------------------------------------------------- undo invoicing

void TF_eDoc::verificaSelecaoFaturamento(data::Query& selecao) {
    // Starts as D, the one situation allowed, and is replaced by the letter of a note that breaks
    // the rule. For D, A with redelivery and P, the A is excused and the P remains, so the whole
    // selection is refused.
    QString letra = QStringLiteral("D");
    int linhas = 0;
    for (selecao.First(); !selecao.Eof(); selecao.Next()) {
        ++linhas;
        bool faturadoOutro = false;
        // A failed lookup counts as not invoiced by another order, so the note then has to meet
        // the usual rule.
        try {
            faturadoOutro = BuscaValorCampo(QStringLiteral("VELDA_MAT.NOTA_SAIDA"), QStringLiteral("SEQUENCIAL_PEDIDO_FATURADO"),
                                            QStringLiteral("ID_NOTA_FISCAL"),
                                            selecao.FieldByName(QStringLiteral("ID_NOTA_FISCAL"))->Value())
                                .toDouble() > 0;
        } catch (...) {
        }
        data::Field* importado = selecao.FindField(QStringLiteral("CTE_IMPORTADO_TERCEIRO"));
        data::Field* reentrega = selecao.FindField(QStringLiteral("REENTREGA"));
        // Three cases may be undone outside typing: notes invoiced through another order, CT-e
        // imported from third parties, and redeliveries. FindField is used because not each
        // selection has these columns.
        const bool excecao = faturadoOutro || (importado && importado->AsInteger() == 1) ||
                             (reentrega && reentrega->AsString() == QLatin1String("Sim"));
        const QString situacao = selecao.FieldByName(QStringLiteral("SITUACAO"))->AsString();
        if (situacao != QLatin1String("D") && !excecao) letra = situacao;
    }
    const bool mdfe = abaMDFeAtiva(), cte = !mdfe && cteAtivo();
    if (linhas == 0) {
        ui::MessageDlg(mdfe  ? QStringLiteral("Selecione um MDFe para processeguir!")
                       : cte ? QStringLiteral("Selecione um CTe para prosseguir!")
                             : QStringLiteral("Selecione uma nota para prosseguir!"),
                       ui::mtWarning, {ui::mbOK});
        rtl::Abort();
    }
    if (letra != QLatin1String("D")) {
        ui::MessageDlg(mdfe  ? QStringLiteral("Somente é permitido Desfazer o faturamento de MDFe´s em digitaçao!")
                       : cte ? QStringLiteral("Somente é permitido Desfazer o faturamento de CTe´s em digitaçao!")
                             : QStringLiteral("Somente é permitido Desfazer o faturamento de notas fiscais em digitaçao!"),
                       ui::mtWarning, {ui::mbOK});
        rtl::Abort();
    }
}

void TF_eDoc::btnDesfazerClick(ui::Component&) {
    // The check and both questions leave by Abort before anything is locked or changed.
    verificaSelecaoFaturamento(*selecionarNFe());
    if (ui::MessageDlg(QStringLiteral("Deseja desfazer o faturamento da(s) nota(s) selecionada(s)?"), ui::mtConfirmation,
                       {ui::mbYes, ui::mbNo}) != ui::mrYes)
        rtl::Abort();
    // Compares the redeliveries in the loading list with those ticked, counted by selecionarNFe.
    // With 3 in the list and 2 ticked the user is asked; with none in the list the question is
    // skipped.
    const int reentregas = Q_Romaneio.Active() && !Q_Romaneio.IsEmpty()
                               ? Q_Romaneio.FieldByName(QStringLiteral("QTDE_REENTREGA"))->AsInteger()
                               : 0;
    if (reentregas > 0 && reentregas != V_QtdeReentradaSelecionado &&
        ui::MessageDlg(QStringLiteral("Atenção! Este Romaneio possui pedidos de Reentrega que não foram selecionados. "
                                      "Deseja continuar?"),
                       ui::mtConfirmation, {ui::mbYes, ui::mbNo}) != ui::mrYes)
        rtl::Abort();
    habilitarBotoes(false, false);
    data::Query* documentos = consultaAtiva();
    data::Database& base = Data_Base();
    try {
        // Each note is undone and committed before the webhook tells of it: a webhook failure stops the
        // loop but never undoes what was committed.
        struct Nota {
            double romaneio, pedido, notaSaida;
            bool reentrega;
        };
        // The values are copied first, so the work below does not depend on the grid's cursor or
        // on the rows staying as they are.
        QList<Nota> notas;
        if (documentos)
            for (documentos->First(); !documentos->Eof(); documentos->Next())
                if (documentos->FieldByName(QStringLiteral("SEL"))->AsInteger() == 1)
                    notas << Nota{documentos->FieldByName(QStringLiteral("SEQUENCIAL_ROMANEIO"))->AsFloat(),
                                  documentos->FieldByName(QStringLiteral("SEQUENCIAL_PEDIDO"))->AsFloat(),
                                  documentos->FieldByName(QStringLiteral("SEQUENCIAL_NOTA_SAIDA"))->AsFloat(),
                                  documentos->FieldByName(QStringLiteral("REENTREGA"))->AsString() == QLatin1String("Sim")};
        for (const Nota& n : notas) {
            // One transaction per note, joined to one that is already open.
            if (!base.InTransaction()) base.StartTransaction();
            data::Query Q(&base);
            Q.SQL().Add(QStringLiteral("BEGIN VELDA_VEN.PKG_NOTA_SAIDA.DESFAZER_FATURAMENTO(:seq_romaneio, "
                                       ":sequencial_pedido); END;"));
            Q.ParamByName(QStringLiteral("seq_romaneio"))->SetAsFloat(n.romaneio);
            Q.ParamByName(QStringLiteral("sequencial_pedido"))->SetAsFloat(n.pedido);
            Q.ExecSQL();
            // The retained ICMS-ST control is looked at for ordinary notes only, not for
            // redeliveries.
            if (!n.reentrega) {
                data::Query V(&base, QStringLiteral("Q_VerificaControle"));
                V.SQL().Add(QStringLiteral("SELECT ID_CONTROLE_ICMSST_RETIDO FROM VELDA_VEN.CONTROLE_ICMSST_RETIDO "
                                           "WHERE SEQUENCIAL_NOTA_SAIDA = :SEQUENCIAL_NOTA_SAIDA"));
                V.ParamByName(QStringLiteral("SEQUENCIAL_NOTA_SAIDA"))->SetAsFloat(n.notaSaida);
                V.Open();
                if (!V.IsEmpty()) {
                    // The balance has to be updated before the deletion: the update reads the
                    // entry note and material from the very rows that the next call removes.
                    atualizaControleICMSSTRetido(QString::number(qint64(n.notaSaida)));
                    excluirControleICMSSTRetido(n.notaSaida);
                }
            }
            base.Commit();
            try {
                enviarWebhookReclassificacao(n.romaneio, QStringLiteral("D"));
            } catch (const std::exception& e) {
                throw rtl::Exception(QStringLiteral("Erro ao comunicar com o WebHooks \r") + QString::fromUtf8(e.what()));
            }
        }
    } catch (...) {
        // Undoes the note in progress only; those committed earlier stay undone. After a webhook
        // failure the commit has already happened, so there is nothing to roll back.
        if (base.InTransaction()) base.Rollback();
        habilitarBotoes(true, true);
        if (documentos) reselecionarDocumentos(*documentos);
        // Raised again once the buttons are free and the list is reloaded, so the user still sees
        // the error.
        throw;
    }
    ui::MessageDlg(QStringLiteral("Processamento Concluído!"), ui::mtInformation, {ui::mbOK});
    if (documentos) reselecionarDocumentos(*documentos);
    habilitarBotoes(true, true);
}

// ---------------------------------------------------------------- shared routines

void TF_eDoc::gravaArquivoTX2(const TNFe& nfe) {
    // Keeps the text sent to the manager with the note, lines joined by CR and LF. A failure to
    // store it is ignored on purpose, so it cannot interrupt the sending.
    try {
        data::Query Q(&Data_Base());
        Q.SQL().Add(QStringLiteral("UPDATE VELDA_NFE.NOTA_FISCAL SET ARQUIVO_TX2 = :ARQUIVO WHERE ID_NOTA_FISCAL = :ID"));
        Q.ParamByName(QStringLiteral("ARQUIVO"))->SetAsMemo(nfe.NFe.join(QStringLiteral("\r\n")));
        Q.ParamByName(QStringLiteral("ID"))->SetAsFloat(nfe.id_nota);
        Q.ExecSQL();
        // Stored at once, as every write of the send outside the caller's own transaction.
        Data_Base().CommitAtOnce();
    } catch (...) {
    }
}

// Recomputes the available units on the control rows of other outgoing notes that share an entry
// note and material with this one. Example: 100 units entered and 30 used by the other notes gives
// 70. This note's own use is left out, as its rows are about to go. A result of zero or less
// leaves the rows unchanged. It does not commit; the caller's transaction decides.
void TF_eDoc::atualizaControleICMSSTRetido(const QString& sequencial_nota_saida) {
    data::Query Q(&Data_Base());
    Q.SQL().Add(QStringLiteral("SELECT C.SEQUENCIAL_NOTA_ENTRADA, C.CODIGO_MATERIAL FROM VELDA_VEN.CONTROLE_ICMSST_RETIDO C "
                               "WHERE C.SEQUENCIAL_NOTA_SAIDA = :SAIDA ORDER BY C.ID_CONTROLE_ICMSST_RETIDO"));
    Q.ParamByName(QStringLiteral("SAIDA"))->SetAsString(sequencial_nota_saida);
    Q.Open();
    if (Q.IsEmpty() || Q.FieldByName(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"))->AsFloat() <= 0) return;
    for (; !Q.Eof(); Q.Next()) {
        // The units still available of that entry and material: what was entered less what the other
        // outgoing notes used. The value is the same for every such control row, so each gets it.
        data::Query U(&Data_Base());
        U.SQL().Add(QStringLiteral(
            "UPDATE VELDA_VEN.CONTROLE_ICMSST_RETIDO SET UNIDADES_DISPONIVEIS = "
            "(SELECT NVL(SUM(I.QUANTIDADE), 0) FROM VELDA_MAT.ITEM_ENTRADA I WHERE I.SEQUENCIAL_NOTA_ENTRADA = :ENTRADA "
            "AND I.CODIGO_MATERIAL = :MATERIAL) - (SELECT NVL(SUM(C2.UNIDADES_UTILIZADAS), 0) "
            "FROM VELDA_VEN.CONTROLE_ICMSST_RETIDO C2 WHERE C2.SEQUENCIAL_NOTA_ENTRADA = :ENTRADA "
            "AND C2.CODIGO_MATERIAL = :MATERIAL AND C2.SEQUENCIAL_NOTA_SAIDA <> :SAIDA) "
            "WHERE SEQUENCIAL_NOTA_ENTRADA = :ENTRADA AND CODIGO_MATERIAL = :MATERIAL AND SEQUENCIAL_NOTA_SAIDA <> :SAIDA "
            "AND (SELECT NVL(SUM(I.QUANTIDADE), 0) FROM VELDA_MAT.ITEM_ENTRADA I WHERE I.SEQUENCIAL_NOTA_ENTRADA = :ENTRADA "
            "AND I.CODIGO_MATERIAL = :MATERIAL) - (SELECT NVL(SUM(C2.UNIDADES_UTILIZADAS), 0) "
            "FROM VELDA_VEN.CONTROLE_ICMSST_RETIDO C2 WHERE C2.SEQUENCIAL_NOTA_ENTRADA = :ENTRADA "
            "AND C2.CODIGO_MATERIAL = :MATERIAL AND C2.SEQUENCIAL_NOTA_SAIDA <> :SAIDA) > 0"));
        U.ParamByName(QStringLiteral("ENTRADA"))->SetValue(Q.FieldByName(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"))->Value());
        U.ParamByName(QStringLiteral("MATERIAL"))->SetValue(Q.FieldByName(QStringLiteral("CODIGO_MATERIAL"))->Value());
        U.ParamByName(QStringLiteral("SAIDA"))->SetAsString(sequencial_nota_saida);
        U.ExecSQL();
    }
}

// Leaves the commit to the caller, so the deletion and the balance update succeed or fail
// together.
void TF_eDoc::excluirControleICMSSTRetido(double sequencial_nota_saida) {
    data::Query Q(&Data_Base());
    Q.SQL().Add(QStringLiteral("DELETE FROM VELDA_VEN.CONTROLE_ICMSST_RETIDO WHERE SEQUENCIAL_NOTA_SAIDA = :SAIDA"));
    Q.ParamByName(QStringLiteral("SAIDA"))->SetAsFloat(sequencial_nota_saida);
    Q.ExecSQL();
}

void TF_eDoc::incluiParteExportacaoItem(QStringList& linhas, double id_item) {
    data::Query Q(&Data_Base(), QStringLiteral("Q_TagsNFeItemExportacao"));
    // The quoted aliases keep upper and lower case, since the column names are used for the tags,
    // and the key stays in the last column. The line break that ends the embedded SQL comment is
    // essential: without it the FROM clause would become part of the comment.
    Q.SQL().Add(QStringLiteral("SELECT NDRAW_I51 \"nDraw_I51\", NRE_I53 \"nRE_I53\", NULL \"chNFe_I54\", "
                               "NULL \"qExport_I55\", ID_ITEM_NOTA \"id_item_nota\" "
                               "-- Chave - Não gera tag - Sempre deixar na ultima coluna\n"
                               "FROM VELDA_NFE.V_NFE_ITEM_EXPORTACAO_TX2 WHERE ID_ITEM_NOTA = :id_item_nota"));
    Q.ParamByName(QStringLiteral("id_item_nota"))->SetAsFloat(id_item);
    Q.Open();
    // An item without export data adds nothing to the lines.
    if (!Q.IsEmpty()) adicionaCamposTX2(Q, linhas);
}

// Answers 55 in two separate cases: the note has no linked fiscal model, handled in the SQL, or
// there is no such note, handled at the end.
QString TF_eDoc::modeloEfdNota(double id_nota) {
    data::Query Q(&Data_Base());
    Q.SQL().Add(QStringLiteral("SELECT NVL(M.CODIGO, '55') CODIGO FROM VELDA_NFE.NOTA_FISCAL N "
                               "LEFT JOIN VELDA_FIS.MODELO_DOCUMENTO_EFD M ON M.ID_MODELO_DOCUMENTO_EFD = "
                               "N.ID_MODELO_DOCUMENTO_EFD WHERE N.ID_NOTA_FISCAL = :NOTA"));
    Q.ParamByName(QStringLiteral("NOTA"))->SetAsFloat(id_nota);
    Q.Open();
    const QString codigo = Q.IsEmpty() ? QString() : Q.FieldByName(QStringLiteral("CODIGO"))->AsString();
    return codigo.isEmpty() ? QStringLiteral("55") : codigo;
}

double TF_eDoc::empresaNotaFiscal(double id_nota) {
    return BuscaValorCampo(QStringLiteral("VELDA_NFE.NOTA_FISCAL"), QStringLiteral("CODIGO_EMPRESA"),
                           QStringLiteral("ID_NOTA_FISCAL"), id_nota)
        .toDouble();
}

// Tells the manager whether to print the taxable unit, depending on the notes now selected;
// selecionarNFe must have filled key 1 before. One item whose two units differ is enough to send
// 1. NVL makes two empty units equal and an empty one different from a filled one. The
// installation setting forces 1. An error reply raises.
void TF_eDoc::configurarUnidadeTributada() {
    data::Query Q(&Data_Base());
    Q.SQL().Add(QStringLiteral("SELECT COUNT(*) QTDE FROM VELDA_NFE.ITEM_NOTA WHERE ID_NOTA_FISCAL IN "
                               "(SELECT NUMERO FROM VELDA.CLAUSULA_IN WHERE CHAVE = 1) AND "
                               "NVL(UNIDADE_MEDIDA, ' ') <> NVL(UNIDADE_TRIBUTAVEL, ' ')"));
    Q.Open();
    QString valor = Q.FieldByName(QStringLiteral("QTDE"))->AsInteger() > 0 ? QStringLiteral("1") : QStringLiteral("0");
    if (LeConfiguracaoInstalacaoLigada("CORVANA_EDOC_FORCAR_UNIDADE_TRIBUTADA", QStringLiteral("EDoc"),
                                       QStringLiteral("ForcarUnidadeTributada")))
        valor = QStringLiteral("1");
    validaException(requisitaManager(QStringLiteral("/ManagerAPIWeb/nfe/modo?ImprimirUnidadeTributada=") + valor));
}

void TF_eDoc::DBText4Click(ui::Component&) {
    // The menu is opened at the mouse position in screen coordinates, since the click event brings
    // none.
    const QPoint p = QCursor::pos();
    ppChaveAcesso->Popup(p.x(), p.y());
}

void TF_eDoc::CopiarChaveAcesso1Click(ui::Component&) {
    if (!Q_NFe.Active() || Q_NFe.IsEmpty()) return;
    if (QClipboard* area = QGuiApplication::clipboard())
        area->setText(Q_NFe.FieldByName(QStringLiteral("CHAVE_ACESSO"))->AsString());
}
