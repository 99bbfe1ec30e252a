/*
 * Runs the register of incoming notes as three tabs under one search bar: the notes, the documents
 * still to be imported and the Multi CT-e list. FormCreate keeps the SQL text of each list, and
 * btnLocalizaClick rebuilds the active tab's query from that text, the search content and the
 * tab's filters. New, change and delete pass the notes query to a single detail screen, created
 * once and reused, which reaches this screen through a global pointer; creation and release
 * therefore follow a fixed order. FormShow switches the database session into incoming-note mode
 * and FormDestroy switches it back.
 */
#include "incoming/register/U_Nota_Entrada_Novo.h"

#include <QMetaObject>
#include <memory>

#include "core/U_DataModule_Library.h"
#include "core/U_PesquisaGlobal5Report.h"
#include "core/U_VELDA.h"
#include "edoc/factory/U_GerenciadorEDoc.h"
#include "incoming/xml/U_Dados_XML_Novo.h"
#include "finance/payables/U_Titulo_Pagar.h"
#include "incoming/register/U_Nota_Entrada_Detalhe_Novo.h"
#include "platform/data/Field.h"
#include "platform/rtl/Exceptions.h"
#include "platform/ui/Application.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Editors.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/Graphics.h"
#include "platform/ui/GridCx.h"
#include "platform/ui/Menus.h"
#include "platform/ui/RichEdit.h"
#include "platform/ui/StdCtrls.h"

// Set by the constructor if still null and cleared by the destructor of the same instance; helpers
// outside the class test it before use.
TF_Nota_Entrada_Novo* F_Nota_Entrada_Novo = nullptr;
// B_AlteraClick resets this before it opens a note, so the mark of an import does not carry over
// to a note opened by hand.
bool NotaRecemImportada = false;
bool ImportacaoAutomaticaMultiCTe = false;

namespace {

// The values are positions: the item order of ComboCampo and the element order of the three column
// arrays below must follow them. A field added in one place only would search the wrong column.
enum CampoPesquisa {
    cpDocumento = 0,
    cpChaveAcesso = 1,
    cpCodigoEmitente = 2,
    cpCnpjEmitente = 3,
    cpNomeEmitente = 4
};

// Search columns of each tab, by the index of the field box.
const QString kColunasNotas[5] = {
    QStringLiteral("N.NOTA_ENTRADA"), QStringLiteral("N.CHAVE_ACESSO_NFE"),
    QStringLiteral("DECODE(F.CGC, NULL, N.CODIGO_CLIENTE, N.CODIGO_FORNECEDOR)"),
    QStringLiteral("NVL(F.CGC,C.CGC)"),
    QStringLiteral("DECODE(F.CGC, NULL, C.RAZAO_SOCIAL, F.RAZAO_SOCIAL)")};
// Number and name of the emitter come from the document itself, so a document whose emitter is not
// registered can still be found by them. The code comes from the supplier joined by CNPJ and is
// null when there is none.
const QString kColunasImportacao[5] = {
    QStringLiteral("MDE.NNF"), QStringLiteral("MDE.CHAVE"), QStringLiteral("F.CODIGO_FORNECEDOR"),
    QStringLiteral("MDE.CNPJ_EMITENTE"), QStringLiteral("MDE.NOME_EMITENTE")};
// DECODE treats two nulls as equal, so DECODE(F.CGC, NULL, client, supplier) takes the client's
// value when no supplier was joined and the supplier's otherwise.
const QString kColunasMultiCTe[5] = {
    // The incoming invoice's document number is its NOTA_ENTRADA, as on the notes tab.
    QStringLiteral("N.NOTA_ENTRADA"), QStringLiteral("I.CTE_CHAVE_ACESSO"),
    QStringLiteral("DECODE(F.CGC, NULL, N.CODIGO_CLIENTE, N.CODIGO_FORNECEDOR)"), QStringLiteral("C.CGC"),
    QStringLiteral("DECODE(F.CGC, NULL, C.RAZAO_SOCIAL, F.RAZAO_SOCIAL)")};

// The operators of the operator box, in its order, as SQL.
const char* const kOperadores[] = {"Contendo", "Iniciado", "Finalizado", "=", "<", "<=", ">", ">=", "<>"};

// The documents addressed to the company that are not notes yet; a CT-e's emitter and value come from
// its stored XML when there is one.
const char* const SqlImportaXML =
    "SELECT DISTINCT 0 \"Check\", MDE.ID_MDECONSULTARETORNO, MDE.CHAVE, MDE.SERIE, MDE.NNF, MDE.HANDLE,\n"
    "       MDE.NSU, MDE.CODIGO_EMPRESA, MDE.SITUACAO_NFE SITUACAO, MDE.TIPO_CONSULTA ESPECIE,\n"
    "       CASE WHEN MDE.TIPO_CONSULTA = 'CTE' THEN\n"
    "         NVL((SELECT MIN(EXTRACTVALUE(XMLTYPE(X.ARQUIVO_XML), '/cteProc/CTe/infCte/emit/CNPJ',\n"
    "                 'xmlns=\"http://www.portalfiscal.inf.br/cte\"'))\n"
    "                FROM VELDA_FIS.MDE_XMLNFE X WHERE X.CHAVE = MDE.CHAVE AND X.ARQUIVO_XML IS NOT NULL),\n"
    "             MDE.CNPJ_EMITENTE)\n"
    "       ELSE MDE.CNPJ_EMITENTE END CNPJ,\n"
    "       CASE WHEN MDE.TIPO_CONSULTA = 'CTE' THEN\n"
    "         NVL((SELECT MIN(EXTRACTVALUE(XMLTYPE(X.ARQUIVO_XML), '/cteProc/CTe/infCte/emit/xNome',\n"
    "                 'xmlns=\"http://www.portalfiscal.inf.br/cte\"'))\n"
    "                FROM VELDA_FIS.MDE_XMLNFE X WHERE X.CHAVE = MDE.CHAVE AND X.ARQUIVO_XML IS NOT NULL),\n"
    "             NVL(MDE.NOME_EMITENTE, NVL(F.RAZAO_SOCIAL, '<NÃO IDENTIFICADO>')))\n"
    "       ELSE NVL(MDE.NOME_EMITENTE, NVL(F.RAZAO_SOCIAL, '<NÃO IDENTIFICADO>')) END NOMEEMITENTE,\n"
    "       CASE WHEN MDE.VALOR_TOTAL IS NULL AND MDE.TIPO_CONSULTA = 'CTE' THEN\n"
    "         (SELECT MIN(TO_NUMBER(EXTRACTVALUE(XMLTYPE(X.ARQUIVO_XML), '/cteProc/CTe/infCte/vPrest/vTPrest',\n"
    "                 'xmlns=\"http://www.portalfiscal.inf.br/cte\"')))\n"
    "            FROM VELDA_FIS.MDE_XMLNFE X WHERE X.CHAVE = MDE.CHAVE AND X.ARQUIVO_XML IS NOT NULL)\n"
    "       ELSE MDE.VALOR_TOTAL END VALORTOTAL,\n"
    "       MDE.DHEMI DTEMISSAO,\n"
    "       DECODE(MDE.XML_DOWNLOAD, 'S', 'Sim', 'Não') XML, 'Não' CADASTRADO,\n"
    "       H.EVENTO,\n"
    "       DECODE(H.EVENTO, '1', 'Confirmação da Operação', 'CO', 'Confirmação da Operação',\n"
    "              '2', 'Ciência da Operação', 'CC', 'Ciência da Operação',\n"
    "              '3', 'Desconhecimento', 'DO', 'Desconhecimento',\n"
    "              '4', 'Operação não Realizada', 'OR', 'Operação não Realizada',\n"
    "              'X', 'Desacordo', 'CX', 'Cancelamento Desacordo', NULL) MDEDESCRICAO,\n"
    "       MDE.ARQUIVO_XML_INVALIDO, MDE.CIENCIAOPERACAO_CONFIRMADA,\n"
    "       CASE WHEN H.ID_HISTORICO_MANIFESTO IS NULL THEN 'Não'\n"
    "            WHEN H.EVENTO = '1' THEN 'Sim/Confirmado' ELSE 'Sim' END MDE,\n"
    "       CASE WHEN EXISTS (SELECT 1 FROM VELDA_VEN.ITEM_MULTICTE M WHERE M.CTE_CHAVE_ACESSO = MDE.CHAVE)\n"
    "            THEN 'Sim' ELSE 'Não' END MULTICTE,\n"
    "       NVL(MDE.IGNORAR_IMPORTACAO, 0) IGNORAR_IMPORTACAO\n"
    "  FROM VELDA_FIS.MDE_CONSULTARETORNO MDE\n"
    "  LEFT JOIN VELDA_MAT.FORNECEDOR F ON F.CGC = REPLACE(MDE.CNPJ_EMITENTE, CHR(13))\n"
    "  LEFT JOIN VELDA_NFE.HISTORICO_MANIFESTO H ON H.CHAVE_ACESSO = MDE.CHAVE\n"
    "        AND H.ID_HISTORICO_MANIFESTO = (SELECT MAX(H2.ID_HISTORICO_MANIFESTO)\n"
    "                                          FROM VELDA_NFE.HISTORICO_MANIFESTO H2\n"
    "                                         WHERE H2.CHAVE_ACESSO = MDE.CHAVE)\n"
    " WHERE MDE.CODIGO_EMPRESA = :codigo_empresa\n"
    "   AND (TRUNC(MDE.DHEMI) BETWEEN :data_inicial AND :data_final OR :eliminar_filtro_data = 1)\n"
    "   AND NOT EXISTS (SELECT 1 FROM VELDA_MAT.NOTA_ENTRADA N WHERE N.CHAVE_ACESSO_NFE = MDE.CHAVE)\n"
    "   AND NVL(MDE.IGNORAR_IMPORTACAO, 0) = :ignorar_importacao\n"
    "   /*FILTRO*/\n"
    " ORDER BY MDE.ID_MDECONSULTARETORNO DESC";

// Null is accepted, and a control that cannot take the focus now, for instance on a hidden tab, is
// skipped.
void Foca(ui::Control* c) {
    if (c && c->CanFocus()) c->SetFocus();
}

// An empty or invalid box stands for today by the server's clock, not the workstation's. Clearing
// both boxes of a period therefore searches today only, not an open period.
QDate DataDaCaixa(const ui::DateEdit* caixa) {
    const QDate d = caixa->Date();
    return d.isValid() ? d : DataHoraServidor().date();
}

// Midnight matches the TRUNC(MDE.DHEMI) of the import query: a document issued on the 10th at
// 15:30 is compared as the 10th at 00:00, so a period ending on the 10th includes it.
QDateTime Dia(const QDate& d) {
    return QDateTime(d, QTime(0, 0));
}

}  // namespace

// The order of the body matters. The datasets come before the controls, because building the notes
// tab already runs a parameter query, and both come before Create(), since FormCreate copies the
// SQL texts set here and lays out the check boxes.
TF_Nota_Entrada_Novo::TF_Nota_Entrada_Novo(ui::Component* owner)
    : TF_EntryGrid2(owner, QStringLiteral("F_Nota_Entrada_Novo")),
      Q_Nota_Entrada(&Data_Base(), "Q_Nota_Entrada"),
      Upd_Nota_Entrada("Upd_Nota_Entrada"),
      DS_Nota_Entrada(&Q_Nota_Entrada, QStringLiteral("DS_Nota_Entrada")),
      Q_Empresa(&Data_Base(), "Q_Empresa"),
      DSEmpresa(&Q_Empresa, QStringLiteral("DSEmpresa")),
      Q_NotaEntradaParametro(&Data_Base(), "Q_NotaEntradaParametro"),
      Q_ConfigVelda(&Data_Base(), "Q_ConfigVelda"),
      qryFluxoEntrada(&Data_Base(), "qryFluxoEntrada"),
      Q_ParametrosEDoc(&Data_Base(), "Q_ParametrosEDoc"),
      Q_ImportaXML(&Data_Base(), "Q_ImportaXML"),
      DS(&Q_ImportaXML, QStringLiteral("DS")),
      Q_MultiCTE(&Data_Base(), "Q_MultiCTE"),
      DS_MultiCTE(&Q_MultiCTE, QStringLiteral("DS_MultiCTE")),
      Q_BuscaNFOrigem(&Data_Base(), "Q_BuscaNFOrigem"),
      Q_ParametroMultiCte(&Data_Base(), "Q_ParametroMultiCte") {
    SetCaption(QStringLiteral("Notas Entrada"));
    SetClientWidth(1100);
    SetClientHeight(600);
    // The detail screen binds to this screen's data source through the global instance.
    if (!F_Nota_Entrada_Novo) F_Nota_Entrada_Novo = this;
    // Kept as a callable member, so the way the manager is made can be replaced without touching
    // BtneDocClick, which passes in the company of the note.
    CriaGerenciador = [](double empresa) { return CriaGerenciadorEDoc(0, empresa); };
    CriaDatasets();
    Q_ImportaXML.SQL().SetText(QString::fromUtf8(SqlImportaXML));
    // The "Check" column is a constant 0 in the select and has no table behind it. Cached updates
    // let a tick be edited and posted in the dataset without being sent to the database.
    Q_ImportaXML.SetCachedUpdates(true);
    Q_MultiCTE.SQL().SetText(SqlMultiCTe());
    Q_MultiCTE.SetCachedUpdates(true);
    CriaControles();
    Create();
}

TF_Nota_Entrada_Novo::~TF_Nota_Entrada_Novo() {
    // The release rules run while this screen is still whole.
    BeforeDestruction();
    // Closed before the detail screen is deleted below, while the objects attached to the list
    // still exist.
    Q_Nota_Entrada.Close();
    // FormDestroy may have deleted both screens already. It leaves null behind, as this does, so
    // whichever runs second finds nothing to delete.
    if (Dados_XML) {
        delete Dados_XML;
        Dados_XML = nullptr;
    }
    // The owner test keeps this instance from deleting a detail screen that belongs to another
    // one.
    if (F_Nota_Entrada_Detalhe_Novo && F_Nota_Entrada_Detalhe_Novo->Owner() == this) {
        delete F_Nota_Entrada_Detalhe_Novo;
        F_Nota_Entrada_Detalhe_Novo = nullptr;
    }
    // Cleared last, because the detail screen released above works through this pointer.
    if (F_Nota_Entrada_Novo == this) F_Nota_Entrada_Novo = nullptr;
}

// ---- Controls -----------------------------------------------------------------------------------------

void TF_Nota_Entrada_Novo::CriaControles() {
    B_Novo->OnClick = [this](ui::Component& s) { B_NovoClick(s); };
    B_Print->SetVisible(false);
    btnLocaliza =
        CriaBotaoBarra(this, ToolBar1, QStringLiteral("btnLocaliza"), QStringLiteral("&Localiza"), QString());
    btnLocaliza->OnClick = [this](ui::Component& s) { btnLocalizaClick(&s); };
    BtneDoc = CriaBotaoBarra(this, ToolBar1, QStringLiteral("BtneDoc"), QStringLiteral("e&Doc"),
                             QStringLiteral("Abrir gerenciador eDoc"));
    BtneDoc->OnClick = [this](ui::Component& s) { BtneDocClick(s); };
    btn_ExportaExcelNotaEntrada =
        CriaBotaoBarra(this, ToolBar1, QStringLiteral("btn_ExportaExcelNotaEntrada"),
                       QStringLiteral("E&xcel"), QStringLiteral("Exportar para Excel"));
    btn_ExportaExcelNotaEntrada->OnClick = [this](ui::Component& s) { btn_ExportaExcelNotaEntradaClick(s); };
    B_ImportaXML =
        CriaBotaoBarra(this, ToolBar1, QStringLiteral("B_ImportaXML"), QStringLiteral("Importa &XML"),
                       QStringLiteral("Importar XML"), ui::blGlyphTop);
    B_ImportaXML->SetWidth(80);
    B_ImportaXML->OnClick = [this](ui::Component& s) { B_ImportaXMLClick(s); };
    ImportaXML1 = PopupMenu1->AddItem(QStringLiteral("ImportaXML1"), QStringLiteral("Importa XML"), QString(),
                                      [this](ui::Component& s) { btnLocalizaClick(&s); });
    eDoc1 = PopupMenu1->AddItem(QStringLiteral("eDoc1"), QStringLiteral("eDoc"), QString(),
                                [this](ui::Component& s) { BtneDocClick(s); });

    // The search bar the three tabs share.
    pnlPesquisa = new ui::Panel(this, QStringLiteral("pnlPesquisa"), this);
    pnlPesquisa->SetAlign(ui::alTop);
    pnlPesquisa->SetHeight(48);
    auto rotulo = [this](ui::Control* pai, const QString& nome, const QString& texto, int x, int y,
                         int largura) {
        auto* l = new ui::Label(this, nome, pai);
        l->SetCaption(texto);
        l->SetBounds(x, y, largura, 15);
        return l;
    };
    rotulo(pnlPesquisa, QStringLiteral("lbEmpresa"), QStringLiteral("Empresa"), 8, 4, 60);
    Combo_Empresa = new ui::DBLookupComboBox(this, QStringLiteral("Combo_Empresa"), pnlPesquisa);
    Combo_Empresa->SetBounds(8, 20, 300, 21);
    Combo_Empresa->SetListSource(&DSEmpresa);
    Combo_Empresa->SetKeyField(QStringLiteral("CODIGO_EMPRESA"));
    Combo_Empresa->SetListField(QStringLiteral("RAZAO_SOCIAL"));
    // Picking a company lists again at once, without a press on the search button.
    Combo_Empresa->OnClick = [this](ui::Component& s) { Combo_EmpresaCloseUp(s); };
    rotulo(pnlPesquisa, QStringLiteral("lbCampo"), QStringLiteral("Campo"), 316, 4, 60);
    ComboCampo = new ui::ComboBox(this, QStringLiteral("ComboCampo"), pnlPesquisa);
    ComboCampo->SetStyle(ui::csDropDownList);
    // The order is that of CampoPesquisa; btnLocalizaClick uses the index directly and quotes the
    // item's text in its message.
    ComboCampo->SetItems({QStringLiteral("Documento"), QStringLiteral("Chave de Acesso"),
                          QStringLiteral("Código Emitente"), QStringLiteral("CPF/CNPJ Emitente"),
                          QStringLiteral("Nome Emitente")});
    ComboCampo->SetItemIndex(0);
    ComboCampo->SetBounds(316, 20, 140, 21);
    ComboCampo->OnSelect = [this](ui::Component& s) { ComboCampoCloseUp(s); };
    rotulo(pnlPesquisa, QStringLiteral("lbOperador"), QStringLiteral("Operador"), 464, 4, 60);
    ComboOperador = new ui::ComboBox(this, QStringLiteral("ComboOperador"), pnlPesquisa);
    ComboOperador->SetStyle(ui::csDropDownList);
    QStringList operadores;
    for (const char* o : kOperadores) operadores << QString::fromLatin1(o);
    ComboOperador->SetItems(operadores);
    // Position 3 is "=", the same operator btnLocalizaClick falls back on when nothing is
    // selected.
    ComboOperador->SetItemIndex(3);
    ComboOperador->SetBounds(464, 20, 90, 21);
    ComboOperador->OnSelect = [this](ui::Component& s) { ComboOperadorCloseUp(s); };
    rotulo(pnlPesquisa, QStringLiteral("lbConteudo"), QStringLiteral("Conteúdo"), 562, 4, 60);
    Word_Search = new ui::Edit(this, QStringLiteral("Word_Search"), pnlPesquisa);
    Word_Search->SetCharCase(ui::ecUpperCase);
    Word_Search->SetBounds(562, 20, 360, 21);
    Word_Search->OnChange = [this](ui::Component& s) { Word_SearchChange(s); };
    Word_Search->OnExit = [this](ui::Component& s) { Word_SearchExit(s); };
    Word_Search->OnKeyDown = [this](ui::Control& s, int& key, ui::TShiftState) {
        Word_SearchKeyDown(s, key);
    };
    btnPesquisaEmitente = new ui::SpeedButton(this, QStringLiteral("btnPesquisaEmitente"), pnlPesquisa);
    // The button lies under the search box at its full width, 562 + 360 = 922. ComboCampoCloseUp
    // narrows the box to 100 for the emitter code, so it ends at 662 and leaves the button at 666
    // uncovered.
    btnPesquisaEmitente->SetBounds(666, 20, 23, 21);
    btnPesquisaEmitente->SetCaption(QStringLiteral("..."));
    btnPesquisaEmitente->OnClick = [this](ui::Component& s) { btnPesquisaEmitenteClick(s); };
    lbEmitente = rotulo(pnlPesquisa, QStringLiteral("lbEmitente"), QString(), 694, 24, 300);

    pgPrincipal = new ui::PageControl(this, QStringLiteral("pgPrincipal"), this);
    pgPrincipal->SetAlign(ui::alClient);
    pgPrincipal->OnChange = [this](ui::Component& s) { pgPrincipalChange(s); };
    tsNotasEntrada = new ui::TabSheet(this, QStringLiteral("tsNotasEntrada"), pgPrincipal);
    tsNotasEntrada->SetCaption(QStringLiteral("Notas de Entrada"));
    tsImportacaoXML = new ui::TabSheet(this, QStringLiteral("tsImportacaoXML"), pgPrincipal);
    tsImportacaoXML->SetCaption(QStringLiteral("Importação XML"));
    tsMultiCte = new ui::TabSheet(this, QStringLiteral("tsMultiCte"), pgPrincipal);
    tsMultiCte->SetCaption(QStringLiteral("Multi CTe"));
    // The three tabs are built together because Word_SearchChange enables and disables filters on
    // each of them, whichever is in front.
    CriaAbaNotas();
    CriaAbaImportacao();
    CriaAbaMultiCTe();
}

void TF_Nota_Entrada_Novo::CriaAbaNotas() {
    pnlFiltroNotas = new ui::Panel(this, QStringLiteral("pnlFiltroNotas"), tsNotasEntrada);
    pnlFiltroNotas->SetAlign(ui::alTop);
    pnlFiltroNotas->SetHeight(50);
    lbPeriodoEntrada = new ui::Label(this, QStringLiteral("lbPeriodoEntrada"), pnlFiltroNotas);
    lbPeriodoEntrada->SetCaption(QStringLiteral("Período Entrada"));
    lbPeriodoEntrada->SetBounds(8, 4, 100, 15);
    DataInicialEd = new ui::DateEdit(this, QStringLiteral("DataInicialEd"), pnlFiltroNotas);
    DataInicialEd->SetBounds(8, 22, 95, 21);
    DataFinalEd = new ui::DateEdit(this, QStringLiteral("DataFinalEd"), pnlFiltroNotas);
    DataFinalEd->SetBounds(108, 22, 95, 21);
    lbSituacao = new ui::Label(this, QStringLiteral("lbSituacao"), pnlFiltroNotas);
    lbSituacao->SetCaption(QStringLiteral("Situação"));
    lbSituacao->SetBounds(216, 4, 60, 15);
    // No left position is given here; AjustaCaixasAnalise places the boxes in a row, depending on
    // which of them are shown.
    auto caixa = [this](const QString& nome, bool marcada) {
        auto* c = new ui::CheckBox(this, nome, pnlFiltroNotas);
        c->SetChecked(marcada);
        c->SetTop(24);
        c->SetWidth(100);
        c->SetHeight(17);
        return c;
    };
    CkbAbertas = caixa(QStringLiteral("CkbAbertas"), true);
    CkbAdvertencia = caixa(QStringLiteral("CkbAdvertencia"), true);
    CkbDivergentes = caixa(QStringLiteral("CkbDivergentes"), true);
    CkbCanceladas = caixa(QStringLiteral("CkbCanceladas"), false);
    CkbDenegadas = caixa(QStringLiteral("CkbDenegadas"), false);
    CkbFechadas = caixa(QStringLiteral("CkbFechadas"), false);
    ChkAgAnalise = caixa(QStringLiteral("ChkAgAnalise"), true);
    ChkAnalisado = caixa(QStringLiteral("ChkAnalisado"), true);
    // A first layout with company 1, so that the boxes have positions; FormCreate repeats it with
    // a company taken from the list.
    AjustaCaixasAnalise(1);

    grd_NotasEntrada = new ui::cxGrid(this, QStringLiteral("grd_NotasEntrada"), tsNotasEntrada);
    grd_NotasEntrada->SetAlign(ui::alClient);
    view_NotasEntrada = new ui::GridTableView(this, QStringLiteral("view_NotasEntrada"));
    grd_NotasEntrada->Levels()->Add(QStringLiteral("grd_NotasEntradaLevel1"))->SetGridView(view_NotasEntrada);
    // The list is for reading; a note is changed through the detail screen.
    view_NotasEntrada->OptionsData.Editing = false;
    struct Coluna {
        const char* campo;
        const char* titulo;
        int largura;
    };
    for (const Coluna& c : {Coluna{"CODIGO_EMPRESA", "Emp.", 35},
                            Coluna{"CODIGO_MODELO_DOCUMENTO", "Mod.", 35},
                            Coluna{"ESPECIE", "Esp.", 40},
                            Coluna{"SERIE", "Série", 40},
                            Coluna{"NOTA_ENTRADA", "Documento", 70},
                            Coluna{"DESC_SITUACAO", "Situação", 90},
                            Coluna{"DESC_FORMA_EMISSAO", "Modo", 70},
                            Coluna{"SEQUENCIAL_CATEGORIA_ENTRADA", "Categoria", 60},
                            Coluna{"CODIGO_CLIENTE_FORNECEDOR", "Remetente", 70},
                            Coluna{"NOME_CLIENTE_FORNECEDOR", "Razão Social", 200},
                            Coluna{"DATA_EMISSAO", "Emissão", 75},
                            Coluna{"DATA_ENTRADA", "Entrada", 75},
                            Coluna{"VALOR_TOTAL", "Valor Total", 90},
                            Coluna{"CHAVE_ACESSO_NFE", "Chave de Acesso", 280},
                            Coluna{"CRIACAO", "Criação", 130},
                            Coluna{"IMPORTADA_D", "Importada", 60},
                            Coluna{"ULTIMO_EVENTO", "MDe", 140},
                            Coluna{"MultiCte", "Multi Cte", 60},
                            Coluna{"SITUACAO", "SITUACAO", 30},
                            Coluna{"SEQUENCIAL_NOTA_ENTRADA", "SEQUENCIAL_NOTA_ENTRADA", 30},
                            Coluna{"MDE", "MDE", 30}}) {
        auto* col = view_NotasEntrada->CreateColumn(QStringLiteral("view_NotasEntrada") +
                                                    QString::fromLatin1(c.campo));
        col->Caption = QString::fromUtf8(c.titulo);
        col->DataBinding.FieldName = QString::fromLatin1(c.campo);
        col->Width = c.largura;
        const QString campo = QString::fromLatin1(c.campo);
        // Hidden but still bound: the painting handler reads SITUACAO from the row to choose the
        // colour.
        if (campo == QLatin1String("SITUACAO") || campo == QLatin1String("SEQUENCIAL_NOTA_ENTRADA") ||
            campo == QLatin1String("MDE"))
            col->Visible = false;
        // The column is remembered here and used right after the loop without a test, so
        // ULTIMO_EVENTO has to stay in the list above.
        if (campo == QLatin1String("ULTIMO_EVENTO")) view_NotasEntradaULTIMO_EVENTO = col;
    }
    view_NotasEntradaULTIMO_EVENTO->Kind = ui::GridColumnKind::ButtonEdit;
    view_NotasEntradaULTIMO_EVENTO->OnButtonClick = [this](ui::GridColumnCore*) {
        // The button appears on the column as a whole, so the row is tested at the click; a row
        // without import or confirmation does nothing.
        if (view_NotasEntradaULTIMO_EVENTOGetProperties()) AbreHistoricoManifesto();
    };
    view_NotasEntrada->OnCustomDrawCell = [this](ui::GridTableView&, ui::GridTableView::CustomDrawArgs& a) {
        view_NotasEntradaCustomDrawCell(a);
    };
    view_NotasEntrada->OnDblClick = [this](ui::GridTableView&) { view_NotasEntradaDblClick(); };
    // Connected after the columns and handlers are in place.
    view_NotasEntrada->DataController.SetDataSource(&DS_Nota_Entrada);
}

void TF_Nota_Entrada_Novo::CriaAbaImportacao() {
    pnlFiltroImportacao = new ui::Panel(this, QStringLiteral("pnlFiltroImportacao"), tsImportacaoXML);
    pnlFiltroImportacao->SetAlign(ui::alTop);
    pnlFiltroImportacao->SetHeight(78);
    lbPeriodoEmissao = new ui::Label(this, QStringLiteral("lbPeriodoEmissao"), pnlFiltroImportacao);
    lbPeriodoEmissao->SetCaption(QStringLiteral("Período Emissão"));
    lbPeriodoEmissao->SetBounds(8, 4, 100, 15);
    cxDataInicial = new ui::DateEdit(this, QStringLiteral("cxDataInicial"), pnlFiltroImportacao);
    cxDataInicial->SetBounds(8, 22, 95, 21);
    cxDataFinal = new ui::DateEdit(this, QStringLiteral("cxDataFinal"), pnlFiltroImportacao);
    cxDataFinal->SetBounds(108, 22, 95, 21);
    cbExibiDocumentosImportacaoXmllgnorada =
        new ui::CheckBox(this, QStringLiteral("cbExibiDocumentosImportacaoXmllgnorada"), pnlFiltroImportacao);
    cbExibiDocumentosImportacaoXmllgnorada->SetCaption(
        QStringLiteral("Exibir documentos com importação de XML ignorada"));
    cbExibiDocumentosImportacaoXmllgnorada->SetBounds(210, 24, 312, 17);
    auto botao = [this](const QString& nome, const QString& texto, int x, int largura) {
        auto* b = new ui::SpeedButton(this, nome, pnlFiltroImportacao);
        b->SetCaption(texto);
        b->SetBounds(x, 20, largura, 25);
        return b;
    };
    b_SelecionarTodos =
        botao(QStringLiteral("b_SelecionarTodos"), QStringLiteral("Selecionar Todos"), 524, 110);
    b_DesmarcarTodos = botao(QStringLiteral("b_DesmarcarTodos"), QStringLiteral("Desmarcar Todos"), 638, 110);
    b_InverterSelecao =
        botao(QStringLiteral("b_InverterSelecao"), QStringLiteral("Inverter Seleção"), 752, 110);
    btnExportaExcel = botao(QStringLiteral("btnExportaExcel"), QStringLiteral("Excel"), 866, 50);
    btnExportaExcel->SetHint(QStringLiteral("Exportar para Excel"));
    btnIgnorarImportacao = botao(QStringLiteral("btnIgnorarImportacao"), QStringLiteral("Ignorar"), 920, 70);
    btnIgnorarImportacao->SetHint(QStringLiteral("Marcar documento como \"Importação de XML ignorada\""));
    btnDesfazerIgnorarImportacao =
        botao(QStringLiteral("btnDesfazerIgnorarImportacao"), QStringLiteral("Desfazer"), 994, 70);
    btnDesfazerIgnorarImportacao->SetHint(
        QStringLiteral("Desmarcar documento como \"Importação de XML ignorada\""));
    b_importa_nota = new ui::SpeedButton(this, QStringLiteral("b_importa_nota"), pnlFiltroImportacao);
    b_importa_nota->SetCaption(QStringLiteral("&Gerar Nota Entrada"));
    b_importa_nota->SetHint(QStringLiteral("Importar XML e Gerar Documento de Entrada"));
    b_importa_nota->SetBounds(8, 48, 140, 25);
    b_importa_nota->OnClick = [this](ui::Component& s) { b_importa_notaClick(s); };
    b_mde = botao(QStringLiteral("b_mde"), QStringLiteral("MDe"), 152, 50);
    b_mde->SetTop(48);
    b_mde->SetHint(QStringLiteral("Manifestação"));
    b_mde->OnClick = [this](ui::Component& s) { b_mdeClick(s); };
    b_download = botao(QStringLiteral("b_download"), QStringLiteral("Download"), 206, 70);
    b_download->SetTop(48);
    b_download->SetHint(QStringLiteral("Forçar download do XML no servidor"));
    b_download->SetEnabled(false);
    btnExportarXML = botao(QStringLiteral("btnExportarXML"), QStringLiteral("Exportar XML"), 280, 90);
    btnExportarXML->SetTop(48);
    btnExportarXML->SetHint(QStringLiteral("Exportar XML em pasta local"));
    btnExportarXML->OnClick = [this](ui::Component& s) { btnExportarXMLClick(s); };
    ProgressBar1 = new ui::ProgressBar(this, QStringLiteral("ProgressBar1"), pnlFiltroImportacao);
    ProgressBar1->SetBounds(380, 52, 300, 17);
    ProgressBar1->SetVisible(false);
    b_SelecionarTodos->OnClick = [this](ui::Component& s) { b_SelecionarTodosClick(s); };
    // Clearing the ticks is the same walk as selecting them, with 0 as the value to write.
    b_DesmarcarTodos->OnClick = [this](ui::Component&) { MarcaSelecaoImportacaoXml(0); };
    b_InverterSelecao->OnClick = [this](ui::Component&) { InverteSelecaoImportacaoXml(); };
    btnExportaExcel->OnClick = [this](ui::Component& s) { btnExportaExcelClick(s); };
    btnIgnorarImportacao->OnClick = [this](ui::Component& s) { btnIgnorarImportacaoClick(s); };
    btnDesfazerIgnorarImportacao->OnClick = [this](ui::Component& s) { btnDesfazerIgnorarImportacaoClick(s); };
    cbExibiDocumentosImportacaoXmllgnorada->OnClick = [this](ui::Component& s) {
        cbExibiDocumentosImportacaoXmllgnoradaClick(s);
    };

    grdImportacaoXML = new ui::cxGrid(this, QStringLiteral("grdImportacaoXML"), tsImportacaoXML);
    grdImportacaoXML->SetAlign(ui::alClient);
    view_ImportacaoXML = new ui::GridBandedTableView(this, QStringLiteral("view_ImportacaoXML"));
    // Three bands, addressed by position in the table below: 0 for the document, 1 for the emitter
    // and 2 for the manifest state.
    view_ImportacaoXML->AddBand(QString());
    view_ImportacaoXML->AddBand(QStringLiteral("Emitente"));
    view_ImportacaoXML->AddBand(QString());
    grdImportacaoXML->Levels()
        ->Add(QStringLiteral("grdImportacaoXMLLevel1"))
        ->SetGridView(view_ImportacaoXML);
    struct Coluna {
        const char* campo;
        const char* titulo;
        int largura;
        int banda;
        // Columns are visible unless the table says otherwise, so only the hidden ones carry a
        // fifth value.
        bool visivel = true;
    };
    // The document, its emitter, then its manifest state; the flags the colours read stay hidden.
    for (const Coluna& c :
         {Coluna{"Check", "", 24, 0}, Coluna{"CHAVE", "Chave", 280, 0}, Coluna{"DTEMISSAO", "Emissão", 110, 0},
          Coluna{"ESPECIE", "Esp.", 40, 0}, Coluna{"SERIE", "Série", 40, 0}, Coluna{"NNF", "Documento", 70, 0},
          Coluna{"SITUACAO", "Situação", 90, 0}, Coluna{"VALORTOTAL", "Valor Total", 90, 0},
          Coluna{"CNPJ", "CNPJ / CPF", 110, 1}, Coluna{"NOMEEMITENTE", "Nome Emitente", 220, 1},
          Coluna{"MDEDESCRICAO", "MDe", 150, 2}, Coluna{"XML", "XML", 40, 2}, Coluna{"MULTICTE", "Multi Cte", 60, 2},
          Coluna{"MDE", "MDe", 40, 2, false}, Coluna{"CADASTRADO", "Cadastrado", 40, 2, false},
          Coluna{"EVENTO", "Evento", 40, 2, false},
          Coluna{"ARQUIVO_XML_INVALIDO", "Arquivo XML Inválido", 40, 2, false},
          Coluna{"CIENCIAOPERACAO_CONFIRMADA", "Ciência Operação", 40, 2, false},
          Coluna{"ID_MDECONSULTARETORNO", "ID", 40, 2, false}}) {
        auto* col = view_ImportacaoXML->CreateColumn(QStringLiteral("view_ImportacaoXML") +
                                                     QString::fromLatin1(c.campo));
        col->Caption = QString::fromUtf8(c.titulo);
        col->DataBinding.FieldName = QString::fromLatin1(c.campo);
        col->Width = c.largura;
        col->Position.BandIndex = c.banda;
        col->Visible = c.visivel;
        // This column gets a button and a hint after the loop, so its entry must stay in the
        // table.
        if (QLatin1String(c.campo) == QLatin1String("MDEDESCRICAO")) view_ImportacaoXMLMDeDescricao = col;
        if (QLatin1String(c.campo) == QLatin1String("Check")) {
            col->Kind = ui::GridColumnKind::CheckBox;
            // A change of the tick is posted at once, then the kinds are compared.
            col->Properties.OnEditValueChanged = [this](ui::GridColumnCore*) { view_ImportacaoXMLCheckChange(); };
        } else {
            // The tick is the one column the clerk may edit; the others show the document as it
            // was received.
            col->Options.Editing = false;
        }
    }
    view_ImportacaoXML->OnCustomDrawCell = [this](ui::GridTableView&, ui::GridTableView::CustomDrawArgs& a) {
        view_ImportacaoXMLCustomDrawCell(a);
    };
    view_ImportacaoXMLMDeDescricao->Kind = ui::GridColumnKind::ButtonEdit;
    view_ImportacaoXMLMDeDescricao->OnButtonClick = [this](ui::GridColumnCore*) {
        // The tests in view_ImportacaoXMLMDeGetProperties come first, so the key is read only for
        // a row that has a history to show.
        if (view_ImportacaoXMLMDeGetProperties())
            AbreHistoricoManifesto(Q_ImportaXML.FieldByName(QStringLiteral("CHAVE"))->AsString(), false);
    };
    view_ImportacaoXML->OnGetCellHint = [this](ui::GridTableView&, ui::GridColumn* coluna, int) {
        return coluna == view_ImportacaoXMLMDeDescricao
                   ? QStringLiteral("Clique aqui para visualizar os Detalhes da Manifestação")
                   : QString();
    };
    CriaResultadoLegendaImportacao();
    // The last step, when columns, bands and handlers already exist.
    view_ImportacaoXML->DataController.SetDataSource(&DS);
}

void TF_Nota_Entrada_Novo::CriaAbaMultiCTe() {
    pnlFiltroMultiCTe = new ui::Panel(this, QStringLiteral("pnlFiltroMultiCTe"), tsMultiCte);
    pnlFiltroMultiCTe->SetAlign(ui::alTop);
    pnlFiltroMultiCTe->SetHeight(50);
    lbPeriodoEmissaoMultiCTe =
        new ui::Label(this, QStringLiteral("lbPeriodoEmissaoMultiCTe"), pnlFiltroMultiCTe);
    lbPeriodoEmissaoMultiCTe->SetCaption(QStringLiteral("Período Emissão"));
    lbPeriodoEmissaoMultiCTe->SetBounds(8, 4, 100, 15);
    cxDataInicialMultiCTE =
        new ui::DateEdit(this, QStringLiteral("cxDataInicialMultiCTE"), pnlFiltroMultiCTe);
    cxDataInicialMultiCTE->SetBounds(8, 22, 95, 21);
    cxDataFinalMultiCTE = new ui::DateEdit(this, QStringLiteral("cxDataFinalMultiCTE"), pnlFiltroMultiCTe);
    cxDataFinalMultiCTE->SetBounds(108, 22, 95, 21);
    // The grid is built apart from the filter bar, and after it.
    CriaAbaMultiCTeGrade();
}

// ---- Creation, showing and release -------------------------------------------------------------------

void TF_Nota_Entrada_Novo::FormCreate(ui::Component& sender) {
    TF_EntryGrid2::FormCreate(sender);
    // Assumed on until the setting says otherwise; FormShow and FormDestroy depend on this flag.
    vAtivaCadNotaEntrada = true;
    const QVariant ativa = LeConfiguracao(QStringLiteral("ATIVA_NOTA_ENTRADA_UNIFICADA"));
    // Only an explicit 0 turns the screen off. A setting that is missing or null leaves it on, so
    // an installation that never stored the value is not locked out.
    if (!ativa.isNull() && ativa.isValid() && ativa.toInt() == 0) {
        vAtivaCadNotaEntrada = false;
        ui::MessageDlg(
            QStringLiteral(
                "É necessário configurar o sistema para ativar a utilização da tela! Ative o parâmetro "
                "\"Ativa Nota de Entrada Unificada\" nas Configurações do Sistema!\" "),
            ui::mtError, ui::MsgDlgButtons{ui::mbOK});
        // Closes as soon as the message loop runs.
        QMetaObject::invokeMethod(
            this, [this] { Close(); }, Qt::QueuedConnection);
    } else {
        SQLOriginalNotaEntrada = Q_Nota_Entrada.SQL().Text();
        SQLOriginalImportaXML = Q_ImportaXML.SQL().Text();
        SQLOriginalMultiCTE = Q_MultiCTE.SQL().Text();
        telaChamadaNotaEntrada = false;
        MainTable = &Q_Nota_Entrada;
        // Created only in the active case, so with the screen turned off these pointers are not
        // set here; that is why other methods test them. This screen is the owner and deletes them
        // in FormDestroy or in the destructor.
        F_Nota_Entrada_Detalhe_Novo = new TF_Nota_Entrada_Detalhe_Novo(this);
        Dados_XML = new TF_Dados_XML_Novo(this);
        F_Dados_XML_Novo = Dados_XML;
    }
    if (!Q_Empresa.Active()) Q_Empresa.Open();
    int empresa = 0;
    // Just the first row is read: the break ends the loop at once, and an empty list leaves the
    // company at 0.
    for (Q_Empresa.First(); !Q_Empresa.Eof(); Q_Empresa.Next()) {
        empresa = Q_Empresa.FieldByName(QStringLiteral("CODIGO_EMPRESA"))->AsInteger();
        break;
    }
    // "<Todas>" sorts first only when no company name does; the layout follows a real company.
    if (empresa <= 0) empresa = EmpresaAtual();
    AjustaCaixasAnalise(empresa);
    // Opened only for this look-up; FormShow opens the list again for the company box.
    Q_Empresa.Close();
}

// Reads whether the company uses the divergence console and arranges the check boxes to match. It
// needs the parameter query and all eight boxes to exist, so it may not be called before
// CriaAbaNotas has made them.
void TF_Nota_Entrada_Novo::AjustaCaixasAnalise(int empresa) {
    Q_NotaEntradaParametro.Close();
    Q_NotaEntradaParametro.ParamByName(QStringLiteral("codigo_empresa"))->SetAsInteger(empresa);
    Q_NotaEntradaParametro.Open();
    const bool console =
        Q_NotaEntradaParametro.FieldByName(QStringLiteral("UTILIZA_CONSOLE_DIVERGENCIA"))->AsInteger() == 1;
    Q_NotaEntradaParametro.Close();
    // Hiding does not untick. The two boxes are created ticked, so where the console is not used
    // the search still asks for both analysis situations and such notes do not vanish from the
    // list.
    ChkAgAnalise->SetVisible(console);
    ChkAnalisado->SetVisible(console);
    // Boxes in a row after the labels; "Fechadas" after the analysis boxes or in their place.
    std::vector<ui::CheckBox*> ordem{CkbAbertas, CkbAdvertencia, CkbDivergentes, CkbCanceladas, CkbDenegadas};
    if (console) {
        ordem.push_back(ChkAgAnalise);
        ordem.push_back(ChkAnalisado);
    }
    ordem.push_back(CkbFechadas);
    // With the console there are eight boxes and "Fechadas" stands at 216 + 7 * 104 = 944; without
    // it there are six and it moves up to 216 + 5 * 104 = 736.
    int x = 216;
    for (ui::CheckBox* c : ordem) {
        c->SetLeft(x);
        x += 104;
    }
}

// Takes caption and colour of each situation box from the database, so the screen shows the
// installation's wording. The notes list paints its rows with the font colours set here, which is
// why this runs before the list is shown.
void TF_Nota_Entrada_Novo::AtualizaCaixasSituacao() {
    const std::pair<ui::CheckBox*, const char*> caixas[] = {
        {CkbAbertas, "D"},   {CkbAdvertencia, "V"}, {CkbDivergentes, "I"}, {CkbCanceladas, "C"},
        {CkbDenegadas, "R"}, {CkbFechadas, "F"},    {ChkAgAnalise, "O"},   {ChkAnalisado, "L"}};
    for (const auto& [caixa, codigo] : caixas) {
        // A new query for each box, so that no output value of the previous call can be left in
        // the parameters.
        data::Query Q(&Data_Base());
        Q.SQL().SetText(
            QStringLiteral("BEGIN VELDA_NFE.DESCRICAO_SITUACAO_TELAS(SITUACAO => :SITUACAO, COR_LABEL => "
                           ":COR_LABEL); END;"));
        Q.ParamByName(QStringLiteral("SITUACAO"))->SetAsString(QString::fromLatin1(codigo));
        // One parameter carries the code in and the description out, so it must be marked as input
        // and output before the call; the caption below reads the same parameter back.
        Q.ParamByName(QStringLiteral("SITUACAO"))->SetParamType(data::ptInputOutput);
        Q.ParamByName(QStringLiteral("COR_LABEL"))->SetDataType(data::ftString);
        Q.ParamByName(QStringLiteral("COR_LABEL"))->SetParamType(data::ptOutput);
        Q.ExecSQL();
        caixa->SetCaption(Q.ParamByName(QStringLiteral("SITUACAO"))->AsString());
        ui::TColor cor = ui::clBlack;
        try {
            cor = ui::StringToColor(Q.ParamByName(QStringLiteral("COR_LABEL"))->AsString());
        } catch (const rtl::Exception&) {
            cor = ui::clBlack;  // a colour name the installation mistyped
        }
        caixa->SetFontColor(cor);
    }
}

// Puts the screen in its starting state at each showing. The order counts: the company is chosen
// before the list's parameters read it, the parameters are set before the base class shows the
// list, and the toolbar is adjusted last, when the rights are known.
void TF_Nota_Entrada_Novo::FormShow(ui::Component& sender) {
    vLimpaMemo = true;
    // With the screen turned off by the setting, this part is skipped: no detail screen exists and
    // the queued close is about to run.
    if (vAtivaCadNotaEntrada) {
        // Layout.
        vAtivaModoDesenvolvedor = false;
        if (Dados_XML) Dados_XML->vAtivaModoDesenvolvedor = false;
        OrganizaBotoesBarra(*ToolBar1);
        pgPrincipal->SetActivePage(tsNotasEntrada);
        // The emitter button and label belong to the emitter code field; as the search starts on
        // the document number, they are hidden and the box gets its full width.
        lbEmitente->SetVisible(false);
        btnPesquisaEmitente->SetVisible(false);
        Word_Search->SetWidth(360);
        // Periods from the server's date.
        const QDate hoje = DataHoraServidor().date();
        DataInicialEd->SetDate(hoje.addDays(-60));
        DataFinalEd->SetDate(hoje);
        cxDataInicial->SetDate(hoje);
        cxDataFinal->SetDate(hoje);
        cxDataInicialMultiCTE->SetDate(hoje);
        cxDataFinalMultiCTE->SetDate(hoje);
        ComboCampo->SetItemIndex(cpDocumento);
        // Configuration.
        Q_ConfigVelda.Close();
        Q_ConfigVelda.Open();
        vCalculoFaturamento = Q_ConfigVelda.FieldByName(QStringLiteral("CALCULO_FATURAMENTO"))->AsString();
        // Situation boxes; their colours are the list's.
        AtualizaCaixasSituacao();
        // Companies, the session's one chosen.
        Q_Empresa.Close();
        Q_Empresa.Open();
        // Must come before the parameters below, since EmpresaSelecionada() depends on this
        // choice.
        Combo_Empresa->SetKeyValue(EmpresaAtual());
        DataInicialEd->SetDate(hoje.addDays(-60));
        DataFinalEd->SetDate(hoje);
        // The list's parameters.
        Q_Nota_Entrada.Close();
        Q_Nota_Entrada.ParamByName(QStringLiteral("CODIGO_EMPRESA"))->SetAsInteger(EmpresaSelecionada());
        // The same split as the ticks CriaAbaNotas gives the boxes: five situations listed, three
        // left out.
        for (const char* p : {"ABERTA", "DIVERGENTE", "ADVERTENCIA", "AG_ANALISE", "ANALISADO"})
            Q_Nota_Entrada.ParamByName(QLatin1String(p))->SetAsString(QStringLiteral("S"));
        for (const char* p : {"FECHADA", "CANCELADA", "DENEGADA"})
            Q_Nota_Entrada.ParamByName(QLatin1String(p))->SetAsString(QStringLiteral("N"));
        Q_Nota_Entrada.ParamByName(QStringLiteral("CHAVE"))->SetAsInteger(0);
        // 0 keeps the date filter in force; btnLocalizaClick sets 1 when searching by access key.
        Q_Nota_Entrada.ParamByName(QStringLiteral("ELIMINAR_FILTRO_DATA"))->SetAsInteger(0);
        Q_Nota_Entrada.ParamByName(QStringLiteral("DATA_INICIAL"))
            ->SetAsDateTime(Dia(DataDaCaixa(DataInicialEd)));
        Q_Nota_Entrada.ParamByName(QStringLiteral("DATA_FINAL"))
            ->SetAsDateTime(Dia(DataDaCaixa(DataFinalEd)));
        // Rights and the list.
        TF_EntryGrid2::FormShow(sender);
        // Widths are fitted to the rows, so this waits until the list has been shown.
        view_NotasEntrada->ApplyBestFit();
        // The session works in the incoming-invoice register until the screen goes.
        {
            data::Query Q(&Data_Base());
            Q.SQL().SetText(
                QStringLiteral("BEGIN Velda_mat.pkg_nota_entrada.set_nota_suprimento(1); COMMIT; END;"));
            Q.ExecSQL();
        }
        // The incoming flow of the chosen company (the save reads the note's own company's).
        qryFluxoEntrada.Close();
        // With "<Todas>" there is no single company to ask about, so the session's company decides
        // the flow.
        qryFluxoEntrada.ParamByName(QStringLiteral("p_codigo_empresa"))
            ->SetAsInteger(EmpresaSelecionada() > 0 ? EmpresaSelecionada() : EmpresaAtual());
        qryFluxoEntrada.Open();
        vFluxoEntrada = qryFluxoEntrada.FieldByName(QStringLiteral("FLUXO_ENTRADA"))->AsString();
        qryFluxoEntrada.Close();
        // NF-e switches of the session's company and the Multi CT-e tab.
        {
            data::Query Q(&Data_Base());
            Q.SQL().SetText(
                QStringLiteral("SELECT UTILIZA_NFE, IDENTIFICACAO_AMBIENTE_NFE, TIPO_EMISSOR, "
                               "NVL(ATIVAR_INTEGRACAO_MULTI_CTE, 0) MULTI_CTE\n"
                               "  FROM VELDA_VEN.PARAMETROS WHERE CODIGO_EMPRESA = :empresa"));
            // These switches follow the session's company, so choosing another one in the search
            // bar does not show or hide the Multi CT-e tab. NVL turns a missing switch into 0,
            // which hides it.
            Q.ParamByName(QStringLiteral("empresa"))->SetAsInteger(EmpresaAtual());
            Q.Open();
            utiliza_nfe = Q.FieldByName(QStringLiteral("UTILIZA_NFE"))->AsInteger();
            tipo_ambiente = Q.FieldByName(QStringLiteral("IDENTIFICACAO_AMBIENTE_NFE"))->AsInteger();
            tipo_emissor = Q.FieldByName(QStringLiteral("TIPO_EMISSOR"))->AsInteger();
            tsMultiCte->SetTabVisible(Q.FieldByName(QStringLiteral("MULTI_CTE"))->AsInteger() == 1);
        }
        // Runs after the base FormShow, because it combines the active tab with the insert and
        // delete rights.
        AjustaAcoesAba();
    }
    // Set on both paths. The buttons take turns: "Ignorar" while normal documents are listed,
    // "Desfazer" while ignored ones are.
    btnIgnorarImportacao->SetVisible(!cbExibiDocumentosImportacaoXmllgnorada->Checked());
    btnDesfazerIgnorarImportacao->SetVisible(cbExibiDocumentosImportacaoXmllgnorada->Checked());
}

void TF_Nota_Entrada_Novo::FormDestroy(ui::Component& sender) {
    // With the screen turned off nothing was created and the session mode was never switched on,
    // so there is nothing to undo.
    if (!vAtivaCadNotaEntrada) return;
    TF_EntryGrid2::FormDestroy(sender);
    data::Query Q(&Data_Base());
    // The counterpart of the set_nota_suprimento(1) in FormShow. Without it the connection would
    // stay in incoming-note mode for the screens used afterwards.
    Q.SQL().SetText(QStringLiteral("BEGIN Velda_mat.pkg_nota_entrada.set_nota_suprimento(0); COMMIT; END;"));
    Q.ExecSQL();
    // The pointer becomes null after the delete, so the destructor, which makes the same test,
    // does not delete twice.
    if (F_Nota_Entrada_Detalhe_Novo && F_Nota_Entrada_Detalhe_Novo->Owner() == this) {
        delete F_Nota_Entrada_Detalhe_Novo;
        F_Nota_Entrada_Detalhe_Novo = nullptr;
    }
    if (Dados_XML) {
        delete Dados_XML;
        Dados_XML = nullptr;
    }
}

// ---- Tabs and search ---------------------------------------------------------------------------------

void TF_Nota_Entrada_Novo::AjustaAcoesAba() {
    // The register's actions work on the notes list, so they are off on the other two tabs even
    // for a user who holds the rights.
    const bool notas = pgPrincipal->ActivePage() == tsNotasEntrada;
    B_Novo->SetEnabled(notas && !NO_Insert);
    B_Altera->SetEnabled(notas);
    B_Exclui->SetEnabled(notas && !NO_Delete);
    B_Filtro->SetEnabled(notas);
    BtneDoc->SetEnabled(notas);
    // The menu items copy the state of the buttons, so the buttons have to be set first.
    Novo1->SetEnabled(B_Novo->Enabled());
    Altera1->SetEnabled(B_Altera->Enabled());
    Exclui1->SetEnabled(B_Exclui->Enabled());
    Filtro1->SetEnabled(notas);
    eDoc1->SetEnabled(notas);
}

void TF_Nota_Entrada_Novo::pgPrincipalChange(ui::Component& sender) {
    AjustaAcoesAba();
    // The notes and Multi CT-e lists are read again each time their tab is opened. The import list
    // is read only when closed or empty, because reading it again would lose the ticks, which live
    // only in the dataset.
    ui::TabSheet* aba = pgPrincipal->ActivePage();
    if (aba == tsNotasEntrada || aba == tsMultiCte ||
        (aba == tsImportacaoXML && (!Q_ImportaXML.Active() || Q_ImportaXML.IsEmpty())))
        btnLocalizaClick(&sender);
}

// True means the caller must stop. Besides telling the clerk, it puts the session's company into
// the box, so a second press of the same button goes through. Any value of 0 or less, such as the
// entry for all companies, counts as not chosen.
bool TF_Nota_Entrada_Novo::EmpresaNaoSelecionada() {
    if (EmpresaSelecionada() > 0) return false;
    ui::MessageBox(QStringLiteral("Empresa não foi selecionada."), QStringLiteral("Informação"),
                   ui::MB_OK | ui::MB_ICONINFORMATION);
    Combo_Empresa->SetKeyValue(EmpresaAtual());
    Foca(Combo_Empresa);
    return true;
}

// Turns the search bar into a query for the active tab in four steps: check the content, choose
// the comparison, rebuild the SQL from the original text and bind the tab's own filters. An empty
// content adds no condition, so the filters alone decide. A null sender marks a refresh made by
// the program rather than by the clerk.
void TF_Nota_Entrada_Novo::btnLocalizaClick(ui::Component* sender) {
    const QString conteudo = Word_Search->Text().trimmed();
    const int campo = ComboCampo->ItemIndex();
    // Numeric fields take numbers only; the key and the CNPJ are searched by their digits.
    QString valor = conteudo;
    if (!conteudo.isEmpty()) {
        if (campo == cpDocumento || campo == cpCodigoEmitente) {
            bool ok = false;
            conteudo.toDouble(&ok);
            // "12A" for a document number stops here with a message, before any query is closed,
            // so the list on screen stays as it was.
            if (!ok) {
                ui::MessageBox(QStringLiteral("Conteúdo digitado é inválido para pesquisar o campo \"") +
                                   ComboCampo->Items().value(campo) + QStringLiteral("\"."),
                               QStringLiteral("Informação"), ui::MB_OK | ui::MB_ICONINFORMATION);
                Foca(Word_Search);
                return;
            }
        } else if (campo == cpChaveAcesso || campo == cpCnpjEmitente) {
            // Punctuation may be typed or pasted: "12.345.678/0001-90" is searched as
            // "12345678000190".
            QString digitos;
            for (const QChar c : conteudo)
                if (c.isDigit()) digitos += c;
            valor = digitos;
        }
    }
    // The comparison; the content always travels bound.
    const int op = ComboOperador->ItemIndex() < 0 ? 3 : ComboOperador->ItemIndex();
    const bool numerico = campo == cpDocumento || campo == cpCodigoEmitente;
    QVariant parametro;
    QString comparacao;
    // The first three entries of the operator box are words, not SQL, and become LIKE patterns.
    // For the content 123 they give %123% for "Contendo", 123% for "Iniciado" and %123 for
    // "Finalizado".
    switch (op) {
        case 0:
            comparacao = QStringLiteral(" LIKE :WP_CONTEUDO");
            parametro = QLatin1Char('%') + valor + QLatin1Char('%');
            break;
        case 1:
            comparacao = QStringLiteral(" LIKE :WP_CONTEUDO");
            parametro = valor + QLatin1Char('%');
            break;
        case 2:
            comparacao = QStringLiteral(" LIKE :WP_CONTEUDO");
            parametro = QLatin1Char('%') + valor;
            break;
        default:
            // From position 3 on, the box's text is the SQL operator: position 5 gives " <=
            // :WP_CONTEUDO". It comes from the fixed array, not from what the user typed.
            comparacao =
                QLatin1Char(' ') + QString::fromLatin1(kOperadores[op]) + QStringLiteral(" :WP_CONTEUDO");
            // Document number and emitter code are bound as numbers, so the comparison is numeric:
            // 9 comes before 10, while as text it would come after.
            parametro = numerico ? QVariant(valor.toDouble()) : QVariant(valor);
    }
    const bool comConteudo = !conteudo.isEmpty();
    // An access key identifies one document, so the dates are dropped on each tab, and on the
    // notes tab the situations too; otherwise a key outside the period would seem not to exist.
    const bool porChave = comConteudo && campo == cpChaveAcesso;
    // Shared by the three tabs; it leaves the query closed with its text rebuilt. Callers set
    // their parameters afterwards, because the text has just been replaced, and then open the
    // query themselves.
    auto prepara = [&](data::Query& q, const QString& original, const QString(&colunas)[5]) {
        q.Close();
        q.SQL().SetText(original);
        if (comConteudo && campo >= 0 && campo < 5) {
            // The column comes from the tab's fixed array and the content from the parameter.
            // WP_CONTEUDO exists only after this replacement, so it can be bound only below it.
            SubstituiTextoSQL(q, QStringLiteral("/*FILTRO*/"),
                              QStringLiteral(" AND ") + colunas[campo] + comparacao);
            q.ParamByName(QStringLiteral("WP_CONTEUDO"))->SetValue(parametro);
        }
    };
    ui::TabSheet* aba = pgPrincipal->ActivePage();
    if (aba == tsNotasEntrada) {
        prepara(Q_Nota_Entrada, SQLOriginalNotaEntrada, kColunasNotas);
        Q_Nota_Entrada.ParamByName(QStringLiteral("CODIGO_EMPRESA"))->SetAsInteger(EmpresaSelecionada());
        const std::pair<const char*, ui::CheckBox*> situacoes[] = {
            {"ABERTA", CkbAbertas},       {"DIVERGENTE", CkbDivergentes}, {"ADVERTENCIA", CkbAdvertencia},
            {"CANCELADA", CkbCanceladas}, {"DENEGADA", CkbDenegadas},     {"AG_ANALISE", ChkAgAnalise},
            {"ANALISADO", ChkAnalisado},  {"FECHADA", CkbFechadas}};
        for (const auto& [parametroSituacao, caixa] : situacoes)
            Q_Nota_Entrada.ParamByName(QLatin1String(parametroSituacao))
                ->SetAsString(porChave || caixa->Checked() ? QStringLiteral("S") : QStringLiteral("N"));
        Q_Nota_Entrada.ParamByName(QStringLiteral("ELIMINAR_FILTRO_DATA"))->SetAsInteger(porChave ? 1 : 0);
        Q_Nota_Entrada.ParamByName(QStringLiteral("CHAVE"))->SetAsInteger(0);
        // The note an XML import stood the list on is not a criterion the clerk sees: the search lists by
        // the screen's criteria alone.
        Q_Nota_Entrada.ParamByName(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"))->Clear();
        Q_Nota_Entrada.ParamByName(QStringLiteral("DATA_INICIAL"))
            ->SetAsDateTime(Dia(DataDaCaixa(DataInicialEd)));
        Q_Nota_Entrada.ParamByName(QStringLiteral("DATA_FINAL"))
            ->SetAsDateTime(Dia(DataDaCaixa(DataFinalEd)));
        Q_Nota_Entrada.Open();
        view_NotasEntrada->ApplyBestFit();
        // The notes tab is finished here and may list all companies; the two tabs below need one
        // chosen company.
        return;
    }
    if (EmpresaNaoSelecionada()) return;
    // The guard gives the normal cursor back on leaving the method, also when a query throws.
    ui::ScreenCursorGuard ampulheta(ui::crHourGlass);
    if (aba == tsImportacaoXML) {
        // The result text is cleared only for a search the clerk started. A refresh with a null
        // sender keeps the messages of the operation that asked for it.
        if (vLimpaMemo && sender) redtResultado->Clear();
        prepara(Q_ImportaXML, SQLOriginalImportaXML, kColunasImportacao);
        // The box switches between two separate lists: the documents still open for import, or the
        // ones marked as ignored, never both together.
        Q_ImportaXML.ParamByName(QStringLiteral("ignorar_importacao"))
            ->SetAsInteger(cbExibiDocumentosImportacaoXmllgnorada->Checked() ? 1 : 0);
        Q_ImportaXML.ParamByName(QStringLiteral("codigo_empresa"))->SetAsInteger(EmpresaSelecionada());
        Q_ImportaXML.ParamByName(QStringLiteral("data_inicial"))
            ->SetAsDateTime(Dia(DataDaCaixa(cxDataInicial)));
        Q_ImportaXML.ParamByName(QStringLiteral("data_final"))->SetAsDateTime(Dia(DataDaCaixa(cxDataFinal)));
        // With 1 the OR in the date condition is true for each row; company and ignored flag still
        // apply to a search by key.
        Q_ImportaXML.ParamByName(QStringLiteral("eliminar_filtro_data"))->SetAsInteger(porChave ? 1 : 0);
        Q_ImportaXML.Open();
        view_ImportacaoXML->ApplyBestFit();
        Foca(grdImportacaoXML);
    } else if (aba == tsMultiCte) {
        prepara(Q_MultiCTE, SQLOriginalMultiCTE, kColunasMultiCTe);
        Q_MultiCTE.ParamByName(QStringLiteral("data_inicial"))
            ->SetAsDateTime(Dia(DataDaCaixa(cxDataInicialMultiCTE)));
        Q_MultiCTE.ParamByName(QStringLiteral("data_final"))
            ->SetAsDateTime(Dia(DataDaCaixa(cxDataFinalMultiCTE)));
        Q_MultiCTE.ParamByName(QStringLiteral("eliminar_filtro_data"))->SetAsInteger(porChave ? 1 : 0);
        // Only the loading lists of the company the notes are created in.
        Q_MultiCTE.ParamByName(QStringLiteral("codigo_empresa"))->SetAsInteger(EmpresaSelecionada());
        Q_MultiCTE.Open();
        view_MultiCTE->ApplyBestFit();
        Foca(grdMultiCTE);
    }
}

void TF_Nota_Entrada_Novo::ComboCampoCloseUp(ui::Component&) {
    // Content typed for one field has no meaning in another, so it is dropped together with the
    // emitter's name.
    Word_Search->SetText(QString());
    lbEmitente->SetCaption(QString());
    const bool emitente = ComboCampo->ItemIndex() == cpCodigoEmitente;
    lbEmitente->SetVisible(emitente);
    btnPesquisaEmitente->SetVisible(emitente);
    Word_Search->SetWidth(emitente ? 100 : 360);
    // Names are rarely typed in full, so they start with "Contendo" at position 0; the other
    // fields start with "=" at position 3.
    ComboOperador->SetItemIndex(ComboCampo->ItemIndex() == cpNomeEmitente ? 0 : 3);
    Foca(Word_Search);
}

void TF_Nota_Entrada_Novo::ComboOperadorCloseUp(ui::Component&) {
    Foca(Word_Search);
}

void TF_Nota_Entrada_Novo::Combo_EmpresaCloseUp(ui::Component& sender) {
    btnLocalizaClick(&sender);
}

void TF_Nota_Entrada_Novo::Word_SearchChange(ui::Component&) {
    // The same test btnLocalizaClick uses for a search by key. Both must agree, since the filters
    // greyed out here are the ones such a search ignores.
    const bool porChave =
        !Word_Search->Text().trimmed().isEmpty() && ComboCampo->ItemIndex() == cpChaveAcesso;
    for (ui::Control* c : std::initializer_list<ui::Control*>{
             CkbAbertas, CkbDivergentes, CkbFechadas, CkbAdvertencia, CkbCanceladas, CkbDenegadas,
             DataInicialEd, DataFinalEd, cxDataInicial, cxDataFinal, cxDataInicialMultiCTE,
             cxDataFinalMultiCTE, lbPeriodoEntrada, lbSituacao, lbPeriodoEmissao, lbPeriodoEmissaoMultiCTe})
        c->SetEnabled(!porChave);
}

// Shows the supplier's name beside a typed emitter code. Empty or non-numeric content clears the
// label, so the name of an earlier code does not remain; the refusal of such content is left to
// the search itself.
void TF_Nota_Entrada_Novo::Word_SearchExit(ui::Component&) {
    if (ComboCampo->ItemIndex() != cpCodigoEmitente) return;
    const QString conteudo = Word_Search->Text().trimmed();
    bool ok = false;
    const double codigo = conteudo.toDouble(&ok);
    if (conteudo.isEmpty() || !ok) {
        lbEmitente->SetCaption(QString());
        return;
    }
    lbEmitente->SetCaption(BuscaValorCampo(QStringLiteral("VELDA_MAT.FORNECEDOR"),
                                           QStringLiteral("RAZAO_SOCIAL"),
                                           QStringLiteral("CODIGO_FORNECEDOR"), codigo)
                               .toString());
}

void TF_Nota_Entrada_Novo::Word_SearchKeyDown(ui::Component& sender, int& key) {
    // Accepts Qt's codes for the two Enter keys as well as the plain 13, and searches only while
    // the search button is enabled.
    if (key == Qt::Key_Return || key == Qt::Key_Enter || key == 13) {
        if (btnLocaliza->Enabled()) btnLocalizaClick(&sender);
    }
}

void TF_Nota_Entrada_Novo::btnPesquisaEmitenteClick(ui::Component&) {
    Foca(Word_Search);
    if (!F_PesquisaGlobal5Report) return;
    // The search screen is shared, so settings left by its previous user are cleared before the
    // new ones are given.
    F_PesquisaGlobal5Report->parametrosPesquisa.Reset();
    F_PesquisaGlobal5Report->parametrosPesquisa.Sql = QStringLiteral(
        "SELECT 0 SEL, CODIGO_FORNECEDOR \"Código\", RAZAO_SOCIAL \"Razão Social\", CGC \"CNPJ\" FROM "
        "VELDA_MAT.FORNECEDOR");
    F_PesquisaGlobal5Report->parametrosPesquisa.utilizaMultiplasSelecao = true;
    const std::unique_ptr<QStringList> codigos = F_PesquisaGlobal5Report->Open();
    // Closing without a choice may come back as null or as an empty list; either way the typed
    // code stays.
    if (!codigos || codigos->isEmpty()) return;
    // The box holds a single code, so the first of the chosen ones is used.
    Word_Search->SetText(codigos->first());
    // The text was set by the program, so the exit handler is called directly to bring the name up
    // to date.
    Word_SearchExit(*Word_Search);
}

// ---- List painting -----------------------------------------------------------------------------------

void TF_Nota_Entrada_Novo::view_NotasEntradaCustomDrawCell(ui::GridTableView::CustomDrawArgs& a) {
    // Black is the starting colour, and a row whose letter is not in the table below keeps it.
    a.Canvas.Font.Color = ui::clBlack;
    a.Canvas.Font.Style = 0;
    const QString situacao = a.FieldValue(QStringLiteral("SITUACAO")).toString();
    const std::pair<const char*, ui::CheckBox*> cores[] = {
        {"D", CkbDivergentes}, {"A", CkbAbertas},   {"F", CkbFechadas},  {"V", CkbAdvertencia},
        {"C", CkbCanceladas},  {"R", CkbDenegadas}, {"O", ChkAgAnalise}, {"L", ChkAnalisado}};
    // The colours are read from the boxes at each painting, so a change made by
    // AtualizaCaixasSituacao shows up without further code here.
    for (const auto& [letra, caixa] : cores)
        if (situacao == QLatin1String(letra)) a.Canvas.Font.Color = caixa->Font().Color;
    // Comes last, so that a selected row is white on navy whatever its situation; the situation
    // colours might not be readable on that background.
    if (a.ViewInfo.Selected) {
        a.Canvas.Font.Color = ui::clWhite;
        a.Canvas.Brush.Color = ui::clNavy;
    }
}

// Tells whether the current row has a manifest history to open: it was imported, or its manifest
// is confirmed. The first test keeps the fields of a closed or empty list from being read.
bool TF_Nota_Entrada_Novo::view_NotasEntradaULTIMO_EVENTOGetProperties() {
    if (!Q_Nota_Entrada.Active() || Q_Nota_Entrada.IsEmpty()) return false;
    return Q_Nota_Entrada.FieldByName(QStringLiteral("IMPORTADA_D"))->AsString() == QLatin1String("Sim") ||
           Q_Nota_Entrada.FieldByName(QStringLiteral("MDE"))->AsString() == QLatin1String("Sim/Confirmado");
}

void TF_Nota_Entrada_Novo::AbreHistoricoManifesto() {
    AbreHistoricoManifesto(Q_Nota_Entrada.FieldByName(QStringLiteral("CHAVE_ACESSO_NFE"))->AsString(), true);
}

void TF_Nota_Entrada_Novo::view_NotasEntradaDblClick() {
    // Goes through the button, so a double click does exactly what the button does.
    B_Altera->Click();
}

// ---- New, change, delete, e-Doc ----------------------------------------------------------------------

void TF_Nota_Entrada_Novo::B_NovoClick(ui::Component&) {
    // A new note needs a company of its own, so the entry for all companies is refused here
    // although the list accepts it.
    if (EmpresaNaoSelecionada()) return;
    TF_Nota_Entrada_Detalhe_Novo& det = *F_Nota_Entrada_Detalhe_Novo;
    // The detail screen is reused, and B_AlteraClick may have locked these fields for an earlier
    // note, so they are unlocked before a new one.
    det.DBEdit5->SetEnabled(true);
    det.DBEdit5->SetColor(ui::clWindow);
    det.b_empresa->SetEnabled(true);
    det.DBDateEdit1->SetEnabled(true);
    det.dbDataEmissao->SetEnabled(true);
    det.NovoRegistro(&Q_Nota_Entrada);
}

void TF_Nota_Entrada_Novo::B_AlteraClick(ui::Component&) {
    TF_Nota_Entrada_Detalhe_Novo* det = F_Nota_Entrada_Detalhe_Novo;
    if (!det || !Q_Nota_Entrada.Active() || Q_Nota_Entrada.IsEmpty()) return;
    // On an existing note the company and this date stay as they were entered. B_NovoClick unlocks
    // them again.
    det->DBEdit5->SetEnabled(false);
    det->DBEdit5->SetColor(ui::clMenu);
    det->b_empresa->SetEnabled(false);
    det->DBDateEdit1->SetEnabled(false);
    det->PageControl1->SetActivePage(det->TabSheetItens);
    // These marks belong to the note handled before, so they are reset before the next one is
    // opened.
    NotaRecemImportada = false;
    vDivergencia = false;
    vCustoMedio = false;
    // DEVOLUCAO decides whether the note's other party is a supplier or a client, so the matching
    // fields are enabled before the detail screen opens the note.
    det->HabilitaFornecedorOuCliente(Q_Nota_Entrada.FieldByName(QStringLiteral("DEVOLUCAO"))->AsInteger());
    det->AlteraRegistro(&Q_Nota_Entrada);
}

void TF_Nota_Entrada_Novo::B_ExcluiClick(ui::Component&) {
    if (!F_Nota_Entrada_Detalhe_Novo || !Q_Nota_Entrada.Active() || Q_Nota_Entrada.IsEmpty()) return;
    // The detail screen does the deletion, so the rules for it live in one place with those for
    // the save.
    F_Nota_Entrada_Detalhe_Novo->ExcluiRegistro(&Q_Nota_Entrada);
}

void TF_Nota_Entrada_Novo::BtneDocClick(ui::Component&) {
    // The manager is opened by ID_NOTA_FISCAL, so a note without one gets the same message as an
    // empty list.
    if (!Q_Nota_Entrada.Active() || Q_Nota_Entrada.IsEmpty() ||
        Q_Nota_Entrada.FieldByName(QStringLiteral("ID_NOTA_FISCAL"))->IsNull()) {
        ui::MessageDlg(
            QStringLiteral("Nenhum Documento Selecionado ou Documento Não Possui Uma NFe Correspondente!"),
            ui::mtInformation, ui::MsgDlgButtons{ui::mbOK});
        return;
    }
    IImplementsEdoc* edoc =
        CriaGerenciador(Q_Nota_Entrada.FieldByName(QStringLiteral("CODIGO_EMPRESA"))->AsFloat());
    // The manager goes whatever happens in it.
    struct Libera {
        IImplementsEdoc* e;
        ~Libera() {
            // A manager that is also a component is deleted through ui::Component, any other
            // through the interface. One and the same object is released either way, and only
            // once.
            if (auto* c = dynamic_cast<ui::Component*>(e))
                delete c;
            else
                delete e;
        }
    } libera{edoc};
    edoc->fncSetIdentificador(QStringLiteral("Ex_F_Nota_Entrada_Novo"));
    edoc->gerenciarNFe(Q_Nota_Entrada.FieldByName(QStringLiteral("ID_NOTA_FISCAL"))->AsInteger());
    // The manager may have changed the note, so the list is read again with the parameters it
    // already has. The manager itself is released after this, when the method ends.
    Q_Nota_Entrada.Close();
    Q_Nota_Entrada.Open();
}

// ---- Exports and the inbox selection -----------------------------------------------------------------

void TF_Nota_Entrada_Novo::btn_ExportaExcelNotaEntradaClick(ui::Component&) {
    // A closed or empty list is passed over without a message, so no empty sheet is made.
    if (Q_Nota_Entrada.Active() && !Q_Nota_Entrada.IsEmpty()) ExportaGridExcel(*grd_NotasEntrada);
}

void TF_Nota_Entrada_Novo::btnExportaExcelClick(ui::Component&) {
    if (Q_ImportaXML.Active() && !Q_ImportaXML.IsEmpty()) ExportaGridExcel(*grdImportacaoXML);
}

void TF_Nota_Entrada_Novo::b_SelecionarTodosClick(ui::Component&) {
    MarcaSelecaoImportacaoXml(1);
}

namespace {
// Walks the inbox list from its first row writing each row's check, then returns to the row it was on
// with the list's controls enabled again, also when a row fails.
void PercorreImportacao(data::Query& q, const std::function<int(int atual)>& valor) {
    if (!q.Active() || q.IsEmpty()) return;
    // The row number is noted before the walk moves the cursor, so the clerk ends up where he was.
    const int registro = q.RecNo();
    // Without this the grid would follow the cursor and repaint for each row of a long list.
    q.DisableControls();
    struct Volta {
        data::Query& q;
        int registro;
        ~Volta() {
            // The position is restored before the controls are enabled, so the grid does not jump
            // to the end of the list first.
            q.SetRecNo(registro);
            q.EnableControls();
        }
    } volta{q, registro};
    for (q.First(); !q.Eof(); q.Next()) {
        // Each row is edited and posted by itself; with cached updates the posts stay in the
        // dataset and do not reach the database.
        q.Edit();
        data::Field* check = q.FieldByName(QStringLiteral("Check"));
        check->SetAsInteger(valor(check->AsInteger()));
        q.Post();
    }
}
}  // namespace

void TF_Nota_Entrada_Novo::MarcaSelecaoImportacaoXml(int valor) {
    PercorreImportacao(Q_ImportaXML, [valor](int) { return valor; });
}

void TF_Nota_Entrada_Novo::InverteSelecaoImportacaoXml() {
    // Whatever is not 1 counts as unticked and becomes 1, so after one pass the column holds only
    // 0 and 1.
    PercorreImportacao(Q_ImportaXML, [](int atual) { return atual == 1 ? 0 : 1; });
}

// ---- The XML import's entry ---------------------------------------------------------------------------

void TF_Nota_Entrada_Novo::ConfiguraIdHTTP(const QVariant& codigoEmpresa) {
    // Prepares ServerURL and IdHTTP1 for the requests of the XML import, from the parameters of
    // one company. It has to run again when the company changes, since both members keep what was
    // last set.
    data::Query Q(&Data_Base());
    Q.SQL().SetText(
        QStringLiteral("SELECT P.XML_HOST, P.XML_PORTA, P.XML_GRUPO, P.XML_USUARIO, P.XML_SENHA, "
                       "VELDA.SO_NUMERO(E.CGC) CNPJ\n"
                       "  FROM VELDA_NFE.PARAMETROS P, VELDA_FIS.EMPRESA E\n"
                       " WHERE E.CODIGO_EMPRESA = P.CODIGO_EMPRESA AND P.CODIGO_EMPRESA = :CODIGO_EMPRESA"));
    Q.ParamByName(QStringLiteral("CODIGO_EMPRESA"))->SetValue(codigoEmpresa);
    Q.Open();
    auto texto = [&Q](const char* c) { return Q.FieldByName(QString::fromLatin1(c))->AsString(); };
    // Stops before either member is changed, so a company without a password does not leave half
    // of its settings mixed with another's.
    if (texto("XML_SENHA").isEmpty()) throw rtl::Exception(QStringLiteral("Atenção! Senha não configurada!"));
    ServerURL = MontaServerURL(texto("XML_HOST"), texto("XML_PORTA"));
    IdHTTP1.Configura(texto("CNPJ"), texto("XML_GRUPO"), texto("XML_USUARIO"), texto("XML_SENHA"));
}

void TF_Nota_Entrada_Novo::B_ImportaXMLClick(ui::Component&) {
    // Dados_XML is not created while the screen is turned off by the setting.
    if (!Dados_XML) return;
    // The import runs for the session's company, not for the one chosen in the search bar.
    const int empresa = EmpresaAtual();
    // Must precede the import, and its exception keeps the import from starting.
    ConfiguraIdHTTP(empresa);
    Dados_XML->ImportaXML(empresa);
}

namespace {
// A payable title created while the register is open on a note belongs to the note in its header detail.
const bool notaEntradaTituloPagar = [] {
    // Installed while the program loads; the constant exists only to make this assignment run. The
    // function reads the global pointers at each call, so it can be installed before either screen
    // has been created.
    NotaEntradaAbertaTituloPagar() = []() -> data::Dataset* {
        if (!F_Nota_Entrada_Novo || !F_Nota_Entrada_Detalhe_Novo) return nullptr;
        data::Query* nota = F_Nota_Entrada_Detalhe_Novo->MainTable;
        // Null tells the caller that no note is open. Otherwise the detail screen's own query is
        // lent: it stands on the current note, still belongs to that screen and must not be kept
        // after the screen is gone.
        return nota && nota->Active() && !nota->IsEmpty() ? nota : nullptr;
    };
    return true;
}();
}  // namespace
