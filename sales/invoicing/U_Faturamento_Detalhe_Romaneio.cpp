/*
 * Edits one loading list in detail, working directly on the current row of the invoicing screen's
 * query, which Romaneio() hands out. The constructor creates the queries, then the pages; FormShow
 * opens the queries for that list and uses company parameters, customers, items and notes to
 * decide what is visible and editable. The same form serves two modes, freight and invoicing,
 * chosen by a flag of the invoicing screen. Saving checks the header, posts the pending detail
 * rows, saves the list and closes. F_Faturamento must therefore exist, with its list query open,
 * before the form is shown.
 */
#include "sales/invoicing/U_Faturamento_Detalhe_Romaneio.h"

#include <QThread>

#include "core/U_DataModule_Library.h"
#include "core/U_VELDA.h"
#include "platform/data/DataSource.h"
#include "platform/data/Database.h"
#include "platform/data/Field.h"
#include "platform/data/Query.h"
#include "platform/rtl/Exceptions.h"
#include "platform/ui/Dialogs.h"
#include "sales/invoicing/U_Faturamento.h"
#include "sales/invoicing/U_Faturamento_Campos.h"

TF_Faturamento_Detalhe_Romaneio* F_Faturamento_Detalhe_Romaneio = nullptr;

// Returns a reference to the stored function, so a caller can replace the wait for the whole
// program by assigning to it. The default sleeps the calling thread for the given milliseconds; on
// the interface thread the screen does not respond meanwhile.
std::function<void(int)>& EsperaAtualizacaoCredito() {
    static std::function<void(int)> espera = [](int milissegundos) { QThread::msleep(ulong(milissegundos)); };
    return espera;
}

using faturamento::Numero;
using faturamento::Recusa;
using faturamento::Texto;

// The form owns the query through consultas_ and the members keep plain pointers to it. These stay
// valid when the vector grows, since growth moves the unique_ptrs and not the queries they hold.
data::Query* TF_Faturamento_Detalhe_Romaneio::NovaConsulta(const QString& nome) {
    consultas_.push_back(std::make_unique<data::Query>(&Data_Base(), nome));
    return consultas_.back().get();
}

data::DataSource* TF_Faturamento_Detalhe_Romaneio::NovaFonte(data::Dataset* ds, const QString& nome) {
    fontes_.push_back(std::make_unique<data::DataSource>(ds, nome));
    return fontes_.back().get();
}

TF_Faturamento_Detalhe_Romaneio::TF_Faturamento_Detalhe_Romaneio(ui::Component* owner)
    : TF_DetailGrid2(owner, QStringLiteral("F_Faturamento_Detalhe_Romaneio")) {
    SetCaption(QStringLiteral("Detalhes Romaneio"));
    SetBounds(0, 0, 1100, 770);
    SetWindowState(ui::wsMaximized);
    // Both ways to a new record are closed, the toolbar button and Novo1, as the form works on a
    // list already chosen in the invoicing screen.
    B_Novo->SetVisible(false);
    Novo1->SetEnabled(false);
    b_ImportaPesos = CriaBotaoBarra(this, ToolBar1, QStringLiteral("b_ImportaPesos"), QStringLiteral("Importar Pesos"),
                                    QStringLiteral("Importar os pesos das caixas dos arquivos da embalagem"));
    btnEncerrar = CriaBotaoBarra(this, ToolBar1, QStringLiteral("btnEncerrar"), QStringLiteral("&Fechar Romaneio"),
                                 QStringLiteral("Encerrar / Reabrir Encerramento do Frete"));
    btnControlePallet = CriaBotaoBarra(this, ToolBar1, QStringLiteral("btnControlePallet"),
                                       QStringLiteral("&Controle Pallet"), QStringLiteral("Controle Pallet"));
    btnCalcularFrete = CriaBotaoBarra(this, ToolBar1, QStringLiteral("btnCalcularFrete"), QStringLiteral("Calcular Frete"),
                                      QStringLiteral("Calcular Frete"));
    btnFecharFrete = CriaBotaoBarra(this, ToolBar1, QStringLiteral("btnFecharFrete"), QStringLiteral("Fechar Frete"),
                                    QStringLiteral("Fechar Frete"));
    b_ImportaPesos->OnClick = [this](ui::Component& s) { b_ImportaPesosClick(s); };
    btnEncerrar->OnClick = [this](ui::Component& s) { btnEncerrarClick(s); };
    btnControlePallet->OnClick = [this](ui::Component& s) { btnControlePalletClick(s); };

    OrganizaBarra();
    // The queries come before CriaPaginas and the page steps, so their pointers are set by the
    // time the controls are built. A step that uses a query must stay below the one that creates
    // it.
    CriaConsultas();
    CriaConsultasItens();
    CriaConsultasLorvane();
    CriaConsultaCertificado();
    CriaConsultasTransporte();
    CriaConsultasPagamentoFrete();
    CriaConsultasFrete();
    CriaConsultaTabelaPreco();
    CriaConsultasArmazem();
    CriaConsultaRemessaFormacaoLote();
    CriaConsultasFretePedido();
    CriaPaginas();
    CriaCabecalho();
    CriaPaginaItens();
    CriaPaginaLorvane();
    CriaPaginaCertificado();
    CriaPaginaTransporte();
    CriaPaginaPagamentoFrete();
    CriaPaginaFrete();
    CriaQuadroTabelaFrete();
    CriaPaginaArmazem();
    CriaPaginaRemessaFormacaoLote();
    CriaPaginaFretePedido();
    // Set last, so that the global never points to a half-built form.
    F_Faturamento_Detalhe_Romaneio = this;
}

TF_Faturamento_Detalhe_Romaneio::~TF_Faturamento_Detalhe_Romaneio() {
    // The global is cleared only if it still points to this form; when a second instance has taken
    // it over, destroying the first leaves the second reachable.
    if (F_Faturamento_Detalhe_Romaneio == this) F_Faturamento_Detalhe_Romaneio = nullptr;
}

// ---- The list being edited ---------------------------------------------------------------------------

data::Query& TF_Faturamento_Detalhe_Romaneio::Romaneio() const {
    // The list is not copied: an edit made here changes the row the invoicing screen holds. This
    // form's own member Q_Romaneio is another query, which reads ARQUIVO_IMPORTADO alone.
    return *F_Faturamento->Q_Romaneio;
}

// A column absent from the select gives an invalid value instead of an error. Callers test
// toString().isEmpty(), which treats absent, Null and empty text alike.
QVariant TF_Faturamento_Detalhe_Romaneio::CampoRomaneio(const QString& campo) const {
    data::Field* f = Romaneio().FindField(campo);
    return f ? f->Value() : QVariant();
}

double TF_Faturamento_Detalhe_Romaneio::NumeroRomaneio() const {
    return Numero(Romaneio(), QStringLiteral("SEQUENCIAL_ROMANEIO"));
}

bool TF_Faturamento_Detalhe_Romaneio::RomaneioEmEdicao() const {
    return detalhe::EmEdicao(&Romaneio());
}

void TF_Faturamento_Detalhe_Romaneio::ListaEmEdicao() {
    if (!RomaneioEmEdicao()) Romaneio().Edit();
}

// Posts, sends, commits, in that order: the row must be posted before ApplyUpdates can send it.
// The list is then put back into edit so that the fields can go on being changed, even when it was
// not in edit before the call.
void TF_Faturamento_Detalhe_Romaneio::PostaRomaneio() {
    data::Query& r = Romaneio();
    if (detalhe::EmEdicao(&r)) r.Post();
    r.ApplyUpdates();
    Data_Base().CommitAtOnce({&r});
    r.Edit();
}

// False for a closed or empty query, an unknown column and a Null, so asking for 0 does not match
// a Null. Only columns wrapped in NVL in the select, such as VALIDAR_FRETE_PREV_REALIZADO, answer
// true to 0 when the table holds nothing.
bool TF_Faturamento_Detalhe_Romaneio::ParametroTela(const QString& campo, int valor) const {
    if (!Q_Parametros->Active() || Q_Parametros->IsEmpty()) return false;
    data::Field* f = Q_Parametros->FindField(campo);
    return f && !f->IsNull() && f->AsInteger() == valor;
}

// Follows the same rules as ParametroTela for Null and missing columns, but reads the invoicing
// screen's Q_Parametros instead of this form's query of the same name.
bool TF_Faturamento_Detalhe_Romaneio::ParametroFaturamento(const QString& campo, int valor) const {
    // Read for the list's own company, whatever the invoicing screen's combo shows.
    F_Faturamento->ParametrosDoRomaneioAtual();
    data::Query& p = *F_Faturamento->Q_Parametros;
    if (!p.Active() || p.IsEmpty()) return false;
    data::Field* f = p.FindField(campo);
    return f && !f->IsNull() && f->AsInteger() == valor;
}

// Without an invoicing screen the answer is false, which means invoicing mode.
bool TF_Faturamento_Detalhe_Romaneio::ModoFrete() const {
    return F_Faturamento && F_Faturamento->frete;
}

// ---- Building the screen ---------------------------------------------------------------------------

void TF_Faturamento_Detalhe_Romaneio::CriaConsultas() {
    // The outer joins keep the parameter row when the company has no country; CODIGO_PAIS is then
    // Null, and FormShow leaves the plate masks alone.
    Q_Parametros = NovaConsulta(QStringLiteral("Q_Parametros"));
    Q_Parametros->SQL().SetText(QStringLiteral(
        "SELECT P.IMPORTA_PESOS_PEDIDO, P.FECHAMENTO_FRETE_FATURAMENTO, P.CALCULA_FRETE_AUTOMATICO, "
        "P.VALIDAR_TIPO_FRETE_ROMANEIO, P.UTILIZA_CONTROLE_CSN, P.UTILIZA_SELO_FISCAL, P.DESABILITAR_PESAGEM_BALANCAO, "
        "P.RETENCAO_ICMS_FRETE, P.RETENCAO_ICMS_FRETE_ALIQUOTA, P.RETENCAO_ICMS_FRETE_CFOP, P.INF_NUMERO_LOTE_PRODUTO, "
        "NVL(P.VERSAO_XML_NFE, '3.10') VERSAO_XML_NFE, NVL(P.ATIVAR_INTEGRACAO_MULTI_CTE, 0) ATIVAR_INTEGRACAO_MULTI_CTE, "
        "P.LAYOUT_INTEGRACAO, NVL(P.VALIDAR_FRETE_PREV_REALIZADO, 0) VALIDAR_FRETE_PREV_REALIZADO, PA.CODIGO_PAIS "
        "FROM VELDA_VEN.PARAMETROS P LEFT JOIN VELDA_FIS.EMPRESA E ON E.CODIGO_EMPRESA = P.CODIGO_EMPRESA "
        "LEFT JOIN VELDA_FIS.PAIS PA ON PA.ID_PAIS = E.ID_PAIS WHERE P.CODIGO_EMPRESA = :CODIGO_EMPRESA"));
    Q_ParametrosExportacao = NovaConsulta(QStringLiteral("Q_ParametrosExportacao"));
    Q_ParametrosExportacao->SQL().SetText(QStringLiteral(
        "SELECT MASCARA_CERTIFICADO_SANITARIO, MASCARA_NUMERO_CONTAINER FROM VELDA_VEN.PARAMETRO_EXPORTACAO "
        "WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA"));
    // Finds the employee by USER, the login of the database session. Q_PermissaoFuncionario below
    // takes the user name as a parameter instead and trims both sides, so padding blanks do not
    // hide the match.
    Q_Funcionario = NovaConsulta(QStringLiteral("Q_Funcionario"));
    Q_Funcionario->SQL().SetText(QStringLiteral(
        "SELECT NVL(PERMITE_FECHAMENTO_FRETE_VENDA, 0) PERMITE_FECHAMENTO_FRETE_VENDA FROM VELDA_RH.FUNCIONARIO "
        "WHERE USERNAME = USER"));
    Q_PermissaoFuncionario = NovaConsulta(QStringLiteral("Q_PermissaoFuncionario"));
    Q_PermissaoFuncionario->SQL().SetText(QStringLiteral(
        "SELECT NVL(PERMITE_INF_QTDE_GANCHOS_ROMAN, 0) PERMITE_INF_QTDE_GANCHOS_ROMAN, "
        "NVL(PERMITE_INF_QTDE_PALLET_ROMAN, 0) PERMITE_INF_QTDE_PALLET_ROMAN FROM VELDA_RH.FUNCIONARIO "
        "WHERE TRIM(USERNAME) = TRIM(:usuario)"));
    // Brings one row per order, so a customer with three orders appears three times. The sort
    // matters: FormShow takes the credit limit type from the first row, that of the lowest order
    // number.
    Q_Cliente = NovaConsulta(QStringLiteral("Q_Cliente"));
    Q_Cliente->SQL().SetText(QStringLiteral(
        "SELECT E.TIPO_ENTIDADE, C.TIPO_LIMITE_PEDIDO FROM VELDA_VEN.PEDIDO P "
        "JOIN VELDA_FIN.CLIENTE C ON C.CODIGO_CLIENTE = P.CODIGO_CLIENTE "
        "LEFT JOIN VELDA_VEN.ENTIDADE E ON E.ID_ENTIDADE = C.ID_ENTIDADE "
        "WHERE P.SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO ORDER BY P.SEQUENCIAL_PEDIDO"));
    Q_Container = NovaConsulta(QStringLiteral("Q_Container"));
    Q_Container->SQL().SetText(QStringLiteral(
        "SELECT C.SEQUENCIAL_PEDIDO, C.NUMERO_CONTAINER FROM VELDA_VEN.CONTAINER C "
        "JOIN VELDA_VEN.PEDIDO P ON P.SEQUENCIAL_PEDIDO = C.SEQUENCIAL_PEDIDO "
        "WHERE P.SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO ORDER BY C.SEQUENCIAL_PEDIDO"));
    // The Null row with ORDEM 0 sorts ahead of the states and gives the combo a blank choice. The
    // placeholder state "." is left out.
    Q_UF = NovaConsulta(QStringLiteral("Q_UF"));
    Q_UF->SQL().SetText(QStringLiteral(
        "SELECT UF FROM (SELECT NULL UF, 0 ORDEM FROM DUAL UNION ALL "
        "SELECT UF, 1 ORDEM FROM VELDA_MAT.ESTADO WHERE UF <> '.') ORDER BY ORDEM, UF"));
    DS_UF = NovaFonte(Q_UF, QStringLiteral("DS_UF"));
    // The first character of the version decides the choices. "3.10" gives 3, which is not above
    // 3, so only the codes 0 to 4 and 9 come; "4.00" gives 4 and lets every code through.
    Q_ModalidadePadrao = NovaConsulta(QStringLiteral("Q_ModalidadePadrao"));
    Q_ModalidadePadrao->SQL().SetText(QStringLiteral(
        "SELECT CODIGO_MODALIDADE_FRETE, SUBSTR(CODIGO_MODALIDADE_FRETE || ' - ' || DESCRICAO, 1, 120) DESC_MODALIDADE "
        "FROM VELDA_FIS.MODALIDADE_FRETE_NFE WHERE CODIGO_MODALIDADE_FRETE IN (0, 1, 2, 3, 4, 9) "
        "OR TO_NUMBER(SUBSTR(:VERSAO_XML_NFE, 1, 1)) > 3 ORDER BY CODIGO_MODALIDADE_FRETE"));
    DS_ModalidadePadrao = NovaFonte(Q_ModalidadePadrao, QStringLiteral("DS_ModalidadePadrao"));
    Q_TIpoOperacaoTransportadora = NovaConsulta(QStringLiteral("Q_TIpoOperacaoTransportadora"));
    Q_TIpoOperacaoTransportadora->SQL().SetText(QStringLiteral(
        "SELECT ID_TIPO_OPERACAO_TRANSP, CODIGO_INTEGRACAO_MULTICTE || ' - ' || DESCRICAO DESCRICAO "
        "FROM VELDA_VEN.TIPO_OPERACAO_TRANSP ORDER BY CODIGO_INTEGRACAO_MULTICTE"));
    DS_TipoOperacaoTransportadora = NovaFonte(Q_TIpoOperacaoTransportadora, QStringLiteral("DS_TipoOperacaoTransportadora"));
    Q_Romaneio = NovaConsulta(QStringLiteral("Q_Romaneio"));
    Q_Romaneio->SQL().SetText(QStringLiteral(
        "SELECT ARQUIVO_IMPORTADO FROM VELDA_VEN.ROMANEIO WHERE SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO"));
    // Takes the latest weighing, by highest ID_PESAGEM, of the company and plate within the date
    // window. Hyphens and blanks are dropped on both sides, so "ABC-1234" finds "ABC 1234".
    // Weighings without a gross weight do not count.
    Q_Pesagem = NovaConsulta(QStringLiteral("Q_Pesagem"));
    Q_Pesagem->SQL().SetText(QStringLiteral(
        "SELECT PESO_LIQUIDO FROM VELDA_PEC.PESAGEM WHERE ID_PESAGEM = (SELECT MAX(ID_PESAGEM) FROM VELDA_PEC.PESAGEM "
        "WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA AND REPLACE(REPLACE(TRIM(PLACA), '-', ''), ' ', '') = "
        "REPLACE(REPLACE(TRIM(:PLACA), '-', ''), ' ', '') AND PESO_BRUTO > 0 "
        "AND TRUNC(DATA_PESO_BRUTO) BETWEEN TRUNC(:DATA_INICIAL) AND TRUNC(:DATA_FINAL))"));
    Q_Pesagem->AfterOpen = [](data::Dataset& d) {
        d.FieldByName(QStringLiteral("PESO_LIQUIDO"))->SetDisplayFormat(QStringLiteral("#,###,###,##0.00"));
    };
    // A sum without GROUP BY returns one row even for a list without items, with Null totals. For
    // 10 to invoice, individual packaging 0.1 times 4, packaging weight 0.5 and tare 0.1, each
    // unit adds 1, so the gross weight is 10 + 1 * 10 = 20; for "CCO" goods it stays 10. A gross
    // weight already recorded on the item replaces the whole sum.
    Q_PesoBruto = NovaConsulta(QStringLiteral("Q_PesoBruto"));
    Q_PesoBruto->SQL().SetText(QStringLiteral(
        "SELECT SUM(" FATURAMENTO_PESO_BRUTO_ITEM ") PESO_BRUTO, "
        "SUM(I.QUANTIDADE_PESO) PESO_LIQUIDO FROM VELDA_VEN.PEDIDO P "
        "JOIN VELDA_VEN.ITEM_PEDIDO I ON I.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO "
        "JOIN VELDA_VEN.PRODUTO PR ON PR.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO "
        "LEFT JOIN VELDA_VEN.EMBALAGEM E ON E.ID_EMBALAGEM = PR.ID_EMBALAGEM "
        "WHERE P.SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO"));
    // The formats are set after each open, to the fields which that open brought.
    Q_PesoBruto->AfterOpen = [](data::Dataset& d) {
        d.FieldByName(QStringLiteral("PESO_BRUTO"))->SetDisplayFormat(QStringLiteral("#,###,###,##0.000"));
        d.FieldByName(QStringLiteral("PESO_LIQUIDO"))->SetDisplayFormat(QStringLiteral("#,###,###,##0.000"));
    };
}

// Page controls nest here: the outer one holds general data and freight, PageControl1 fills the
// general page below the header, and pgcArmazem sits inside the warehouse page. Sheets take their
// index from the order of creation, and FormShow opens index 0, so the first sheet of each must
// stay first.
void TF_Faturamento_Detalhe_Romaneio::CriaPaginas() {
    pgc_dados_gerais = new ui::PageControl(this, QStringLiteral("pgc_dados_gerais"), this);
    pgc_dados_gerais->SetAlign(ui::alClient);
    tbsDadosGerais = new ui::TabSheet(this, QStringLiteral("tbsDadosGerais"), pgc_dados_gerais);
    tbsDadosGerais->SetCaption(QStringLiteral("Dados Gerais"));
    TBS_frete = new ui::TabSheet(this, QStringLiteral("TBS_frete"), pgc_dados_gerais);
    TBS_frete->SetCaption(QStringLiteral("Frete"));
    pFrete = new ui::Panel(this, QStringLiteral("pFrete"), TBS_frete);
    pFrete->SetAlign(ui::alClient);
    pFrete->SetCaption(QString());

    pnlPainelDados = new ui::Panel(this, QStringLiteral("pnlPainelDados"), tbsDadosGerais);
    pnlPainelDados->SetAlign(ui::alTop);
    pnlPainelDados->SetHeight(330);
    pnlPainelDados->SetCaption(QString());
    pnlPainelDados->SetBevelOuter(ui::bvNone);
    // The header's columns are placed by hand: 4 to 174, 178 to 878, 882 to 922 and 926 to 1096,
    // within the form's 1100. Downwards, Panel5 ends at 294 + 34 = 328, inside the panel's height
    // of 330. Widening one panel means moving its neighbours.
    PanelNumeroRomaneio = new ui::Panel(this, QStringLiteral("PanelNumeroRomaneio"), pnlPainelDados);
    PanelNumeroRomaneio->SetBounds(4, 4, 170, 48);
    PanelNumeroRomaneio->SetCaption(QString());
    pnlDadosEsquerda = new ui::Panel(this, QStringLiteral("pnlDadosEsquerda"), pnlPainelDados);
    pnlDadosEsquerda->SetBounds(4, 56, 170, 120);
    pnlDadosEsquerda->SetCaption(QString());
    Panel1 = new ui::Panel(this, QStringLiteral("Panel1"), pnlPainelDados);
    Panel1->SetBounds(178, 4, 700, 250);
    Panel1->SetCaption(QString());
    Panel9 = new ui::Panel(this, QStringLiteral("Panel9"), pnlPainelDados);
    Panel9->SetBounds(882, 4, 40, 250);
    Panel9->SetCaption(QString());
    Panel2 = new ui::Panel(this, QStringLiteral("Panel2"), pnlPainelDados);
    Panel2->SetBounds(178, 258, 700, 34);
    Panel2->SetCaption(QString());
    Panel5 = new ui::Panel(this, QStringLiteral("Panel5"), pnlPainelDados);
    Panel5->SetBounds(178, 294, 700, 34);
    Panel5->SetCaption(QString());
    GroupBox4 = new ui::GroupBox(this, QStringLiteral("GroupBox4"), pnlPainelDados);
    GroupBox4->SetCaption(QStringLiteral("Situação do Cliente"));
    GroupBox4->SetBounds(926, 4, 170, 250);

    PageControl1 = new ui::PageControl(this, QStringLiteral("PageControl1"), tbsDadosGerais);
    PageControl1->SetAlign(ui::alClient);
    auto pagina = [this](const QString& nome, const QString& titulo) {
        auto* p = new ui::TabSheet(this, nome, PageControl1);
        p->SetCaption(titulo);
        return p;
    };
    TabPedidoSemLeitor = pagina(QStringLiteral("TabPedidoSemLeitor"), QStringLiteral("Pedidos Sem Leitor"));
    TabPedidoSemLeitorLorvane = pagina(QStringLiteral("TabPedidoSemLeitorLorvane"), QStringLiteral("Pedido Sem Leitor"));
    TabSheet3 = pagina(QStringLiteral("TabSheet3"), QStringLiteral("Certificado Sanitário Nacional"));
    // This page and the next carry the same title because they stand in for each other: freight
    // mode shows one or the other, depending on whether freight is automatic, and invoicing mode
    // hides both.
    TabSheet2 = pagina(QStringLiteral("TabSheet2"), QStringLiteral("Fretes por Pedido"));
    TabFreteAutomatico = pagina(QStringLiteral("TabFreteAutomatico"), QStringLiteral("Fretes por Pedido"));
    TabExpedicaoArmazem = pagina(QStringLiteral("TabExpedicaoArmazem"), QStringLiteral("Expedição Armazém"));
    pgcArmazem = new ui::PageControl(this, QStringLiteral("pgcArmazem"), TabExpedicaoArmazem);
    pgcArmazem->SetAlign(ui::alClient);
    tbsArmazemPedidos = new ui::TabSheet(this, QStringLiteral("tbsArmazemPedidos"), pgcArmazem);
    tbsArmazemPedidos->SetCaption(QStringLiteral("Pedidos"));
    tbsArmazemInconsistencias = new ui::TabSheet(this, QStringLiteral("tbsArmazemInconsistencias"), pgcArmazem);
    tbsArmazemInconsistencias->SetCaption(QStringLiteral("Inconsistências"));
    tabRemessaFormacaoLote = pagina(QStringLiteral("tabRemessaFormacaoLote"), QStringLiteral("Remessa Formação Lote"));
    tbsTransporte = pagina(QStringLiteral("tbsTransporte"), QStringLiteral("Transporte"));
}

// ---- Opening ---------------------------------------------------------------------------------------

void TF_Faturamento_Detalhe_Romaneio::FormShow(ui::Component& sender) {
    // The numbered steps depend on their order: parameters are read before the steps that test
    // them, and later steps override visibility set earlier. The list number and company are read
    // once and feed most of the queries below.
    data::Query& r = Romaneio();
    const double romaneio = NumeroRomaneio();
    const double empresa = Numero(r, QStringLiteral("CODIGO_EMPRESA"));
    // 1.
    AplicaMascaraPlaca();
    pgc_dados_gerais->SetActivePageIndex(0);
    PageControl1->SetActivePageIndex(0);
    // Taken before step 22 may write a default into the list. An empty code reads as 0 and so
    // falls into the group of 0 and 3 in step 9.
    vCodigoModalidadeFrete = int(Numero(r, QStringLiteral("CODIGO_MODALIDADE_FRETE")));
    vCodigoVeiculoOld = Numero(r, QStringLiteral("CODIGO_VEICULO"));
    FirstTabField = DBEdit2;
    TF_DetailGrid2::FormShow(sender);
    // 2.
    const bool comNotas = Numero(r, QStringLiteral("NOTAS_FISCAIS")) > 0;
    // Disabling a panel blocks the controls inside it too, so one note is enough to lock these
    // three parts of the header. Step 27 then adjusts colours and buttons to match.
    for (ui::Panel* p : {Panel1, Panel2, Panel5}) p->SetEnabled(!comNotas);
    // 3.
    vExecutouAtualizacaoLimiteCredCliente = false;
    // 4.
    Q_Parametros->Close();
    Q_Parametros->ParamByName(QStringLiteral("CODIGO_EMPRESA"))->SetAsFloat(empresa);
    Q_Parametros->Open();
    Q_ParametrosExportacao->Close();
    // The export masks are read for the invoicing screen's company, while Q_Parametros above uses
    // the list's own.
    Q_ParametrosExportacao->ParamByName(QStringLiteral("CODIGO_EMPRESA"))->SetAsFloat(F_Faturamento->empresa);
    Q_ParametrosExportacao->Open();
    Q_Funcionario->Close();
    Q_Funcionario->Open();
    Q_Certificado->Close();
    Q_Certificado->ParamByName(QStringLiteral("SEQUENCIAL_ROMANEIO"))->SetAsFloat(romaneio);
    Q_Certificado->Open();
    Q_PesoBruto->Close();
    Q_PesoBruto->ParamByName(QStringLiteral("SEQUENCIAL_ROMANEIO"))->SetAsFloat(romaneio);
    Q_PesoBruto->Open();
    Q_Pesagem->Close();
    Q_Pesagem->ParamByName(QStringLiteral("CODIGO_EMPRESA"))->SetAsFloat(empresa);
    Q_Pesagem->ParamByName(QStringLiteral("PLACA"))->SetAsString(Texto(r, QStringLiteral("PLACA_VEICULO")));
    // The window runs from the day before departure to the day itself. For a departure on the 10th
    // at 08:00, weighings of the 9th and of the whole 10th qualify, since the query cuts the time
    // off both ends.
    const QDateTime saida = r.FieldByName(QStringLiteral("DATA_SAIDA"))->AsDateTime();
    Q_Pesagem->ParamByName(QStringLiteral("DATA_INICIAL"))->SetAsDateTime(saida.addDays(-1));
    Q_Pesagem->ParamByName(QStringLiteral("DATA_FINAL"))->SetAsDateTime(saida);
    Q_Pesagem->Open();
    MASK_CNPJ = LeConfiguracao(QStringLiteral("MASCARA_CNPJ")).toString();
    AbrePedidoFrete();
    AbreValesPedagio();
    AbrePagamentosFrete();
    // 5.
    v_pedido_exportacao = false;
    const QVariant pais = Q_Parametros->IsEmpty() ? QVariant() : Q_Parametros->FieldByName(QStringLiteral("CODIGO_PAIS"))->Value();
    // Removes the plate masks and marks the list as export. It is called for a country code other
    // than 55 and again for each customer of type "E"; repeating it changes nothing.
    auto semMascaras = [this, &r] {
        for (const char* campo : {"PLACA_VEICULO", "PLACA_CARRETA", "PLACA_CARRETA2"})
            r.FieldByName(QString::fromLatin1(campo))->SetEditMask(QString());
        v_pedido_exportacao = true;
    };
    if (pais.isValid() && !pais.isNull() && pais.toInt() != 55) semMascaras();
    ExibeTipoOperacaoTransportadora();
    // 6.
    Q_Cliente->Close();
    Q_Cliente->ParamByName(QStringLiteral("SEQUENCIAL_ROMANEIO"))->SetAsFloat(romaneio);
    Q_Cliente->Open();
    if (!Q_Cliente->IsEmpty()) {
        // The first order's customer names the credit limit for the whole list. A type other than
        // "P" or "D" leaves the label as it was built.
        const QString tipo = Texto(*Q_Cliente, QStringLiteral("TIPO_LIMITE_PEDIDO"));
        if (tipo == QLatin1String("P")) lblLimitePedido->SetCaption(QStringLiteral("Limite p/ Pedido"));
        if (tipo == QLatin1String("D")) lblLimitePedido->SetCaption(QStringLiteral("Limite p/ Dia"));
    }
    // One customer of type "E" among the orders is enough to free the lot number column in step
    // 21. The loop goes through all the rows, so the query is put back on the first afterwards.
    bool loteEditavel = false;
    for (Q_Cliente->First(); !Q_Cliente->Eof(); Q_Cliente->Next())
        if (Texto(*Q_Cliente, QStringLiteral("TIPO_ENTIDADE")) == QLatin1String("E")) {
            semMascaras();
            loteEditavel = true;
        }
    Q_Cliente->First();
    // 7.
    const QString mascaraContainer = Texto(*Q_ParametrosExportacao, QStringLiteral("MASCARA_NUMERO_CONTAINER"));
    if (!mascaraContainer.isEmpty()) r.FieldByName(QStringLiteral("NUMERO_CONTAINER"))->SetEditMask(mascaraContainer);
    // 8.
    const bool semPesagem = CampoRomaneio(QStringLiteral("ID_PESAGEM")).toString().isEmpty();
    // A list tied to a weighing keeps these two fields locked. Step 18 goes further and locks the
    // plate too when the company asks for it at expedition.
    DBEdit1->SetEnabled(semPesagem);
    cmbUF->SetEnabled(semPesagem);
    // A weighed list that still lacks a plate goes through the handler of leaving DBEdit13, as if
    // the user had left the field, and only while the row is in edit.
    if (!semPesagem && Texto(r, QStringLiteral("PLACA_VEICULO")).isEmpty() && RomaneioEmEdicao()) DBEdit13Exit(*DBEdit13);
    // 9. Mode switch.
    if (ModoFrete()) {
        Panel2->SetVisible(false);
        GroupBox4->SetVisible(false);
        TBS_frete->SetTabVisible(true);
        AbreConsultasFrete();
        // Automatic freight swaps the per-order page, shows the calculation button and makes the
        // four amounts read-only; otherwise they are typed by hand.
        const bool automatico = FreteAutomatico();
        btnCalcularFrete->SetVisible(automatico);
        TabSheet2->SetTabVisible(!automatico);
        TabFreteAutomatico->SetTabVisible(automatico);
        // Automatic values come from the carrier's calculation; changing them takes "&Alterar".
        for (ui::DBEdit* e : {edtValorFrete, edtValorDescarga, edtValorPedagio, edtValorSeguro}) {
            e->SetReadOnly(automatico);
            e->SetColor(automatico ? ui::clBtnFace : ui::clWindow);
        }
        b_AlterarFrete->SetVisible(automatico);
        pnlSetorEntrega->SetVisible(automatico);
        if (automatico) {
            AbreFretePedidoAutomatico();
            AtualizaValoresTela();
            HabilitaBotoesFrete();
            RecalculaFretePedidos();
        } else {
            RecalculaFretePedidos();
            HabilitaBotoesFrete();
        }
        btnFecharFrete->SetVisible(!ParametroTela(QStringLiteral("VALIDAR_FRETE_PREV_REALIZADO"), 1));
        // Only the first digit counts: 0 and 9 stand for themselves, and 12 would be handled as 1.
        // Digits 1, 2, 4 and 9 hide Panel9, 0 and 3 show it, and 5 to 8 leave everything as it
        // was.
        const int digito = QString::number(vCodigoModalidadeFrete).left(1).toInt();
        const bool semFrete = digito == 1 || digito == 2 || digito == 4 || digito == 9;
        if (semFrete || digito == 0 || digito == 3) {
            Panel9->SetVisible(!semFrete);
            // With automatic freight the amount was already made read-only and grey above, so only
            // the manual field is switched here.
            if (!automatico) {
                edtValorFrete->SetEnabled(!semFrete);
                edtValorFrete->SetColor(semFrete ? ui::clMenu : ui::clWindow);
            }
        }
    } else {
        if (ParametroTela(QStringLiteral("IMPORTA_PESOS_PEDIDO"), 1)) PropoeQuantidadesExpedidas();
        Panel2->SetVisible(true);
        GroupBox4->SetVisible(true);
        TBS_frete->SetTabVisible(false);
        TabSheet2->SetTabVisible(false);
        TabFreteAutomatico->SetTabVisible(false);
        btnCalcularFrete->SetVisible(false);
        btnFecharFrete->SetVisible(false);
        pnlSetorEntrega->SetVisible(false);
        // Step 23 uses this value to choose between the two pages of orders without a reader. It
        // is read on this branch alone, so freight mode does not refresh it.
        vRamoAtividade = BuscaValorCampo(QStringLiteral("VELDA_FIS.EMPRESA"), QStringLiteral("RAMO_ATIVIDADE"),
                                         QStringLiteral("CODIGO_EMPRESA"), empresa)
                             .toString();
    }
    // 10.
    try {
        // Asked for the current company, not the list's. A missing parameter row and a database
        // error both end as 0, so a failure here does not keep the form from opening.
        vUtilizaLimiteCreditoRpl = faturamento::Valor(
            QStringLiteral("SELECT NVL(UTILIZA_LIMITE_CREDITO_RPL, 0) FROM VELDA_VEN.PARAMETROS WHERE CODIGO_EMPRESA = :VALOR"),
            EmpresaAtual());
        if (!vUtilizaLimiteCreditoRpl.isValid()) vUtilizaLimiteCreditoRpl = 0;
    } catch (const rtl::Exception&) {
        vUtilizaLimiteCreditoRpl = 0;
    }
    // 11-12. Item grids (the customer variant re-posts only while its page is the one shown).
    AbreItens();
    RegravaItensLorvane();
    // Without items there is nothing to select or to import weights into, so both controls
    // disappear. The check box's handler is then run by hand, to bring the grid in line with the
    // box before any click.
    const bool comItens = !Q_Item_Pedido->IsEmpty();
    CheckBox1->SetVisible(comItens);
    b_ImportaPesos->SetVisible(comItens);
    CheckBox1Click(*CheckBox1);
    // 13.
    Q_Container->Close();
    Q_Container->ParamByName(QStringLiteral("SEQUENCIAL_ROMANEIO"))->SetAsFloat(romaneio);
    Q_Container->Open();
    // When a container is registered, the number of the first one goes into the list, but only
    // while it is in edit. Atribui skips an equal value, so merely opening the screen does not
    // mark the list as changed.
    if (!Q_Container->IsEmpty()) {
        Panel5->SetVisible(true);
        if (RomaneioEmEdicao())
            faturamento::Atribui(r.FieldByName(QStringLiteral("NUMERO_CONTAINER")),
                                 Q_Container->FieldByName(QStringLiteral("NUMERO_CONTAINER"))->Value());
    } else {
        Panel5->SetVisible(LeConfiguracao(QStringLiteral("CODIGO_PAIS_EMPRESA")).toString() == QLatin1String("5860"));
    }
    // 14.
    const bool certificados = ParametroTela(QStringLiteral("UTILIZA_CONTROLE_CSN"), 1) && !ModoFrete();
    // The certificate page and the loading field need both the company parameter and invoicing
    // mode; in freight mode they stay hidden even where the control is in use.
    TabSheet3->SetTabVisible(certificados);
    lblCarregamento->SetVisible(certificados);
    DBEditCarregamento->SetVisible(certificados);
    // 15.
    const bool selo = ParametroTela(QStringLiteral("UTILIZA_SELO_FISCAL"), 1);
    // The element type is spelled out because the braces mix labels and edits, and the compiler
    // cannot deduce one list type from different pointer types.
    for (ui::Control* c : std::initializer_list<ui::Control*>{lblSeloFiscal, DBEdit16, DBEdit19, lblSerie, DBEdit20})
        c->SetVisible(selo);
    if (selo) Panel1->SetWidth(Panel1->Width() - 22);
    // 16.
    AbreCreditoCliente();
    DBEdit2Exit(*DBEdit2);
    // 17. The warehouse page.
    const QString local = Texto(r, QStringLiteral("LOCAL_EXPEDICAO"));
    // Only the places "A" and "M" bring the warehouse page; the inner page control is then set to
    // its orders.
    TabExpedicaoArmazem->SetTabVisible(local == QLatin1String("A") || local == QLatin1String("M"));
    if (TabExpedicaoArmazem->TabVisible()) pgcArmazem->SetActivePage(tbsArmazemPedidos);
    EstadoArmazem();
    B_importar->SetEnabled(F_Faturamento->cbPendentes->Checked());
    // 18.
    if (ParametroFaturamento(QStringLiteral("SOLICITA_PLACA_EXPEDICAO"), 1) && !semPesagem) {
        for (ui::Control* c : std::initializer_list<ui::Control*>{DBEdit13, btn_pesagem, DBEdit1, cmbUF}) {
            c->SetEnabled(false);
            c->SetColor(ui::clMenu);
        }
    }
    // 19.
    usuario = UsuarioAtual();
    Q_PermissaoFuncionario->Close();
    Q_PermissaoFuncionario->ParamByName(QStringLiteral("usuario"))->SetAsString(usuario);
    Q_PermissaoFuncionario->Open();
    // A user without an employee row reads as 0 in both columns, so the hook and pallet counts are
    // locked unless a permission is found.
    const bool ganchos = Numero(*Q_PermissaoFuncionario, QStringLiteral("PERMITE_INF_QTDE_GANCHOS_ROMAN")) != 0;
    const bool pallets = Numero(*Q_PermissaoFuncionario, QStringLiteral("PERMITE_INF_QTDE_PALLET_ROMAN")) != 0;
    DBEdit4->SetEnabled(ganchos);
    DBEdit4->SetColor(ganchos ? ui::clWhite : ui::clBtnFace);
    DBEdit5->SetEnabled(pallets);
    DBEdit5->SetColor(pallets ? ui::clWhite : ui::clBtnFace);
    Q_UF->Close();
    Q_UF->Open();
    // 20.
    cxGridItens->GetColumnByFieldName(QStringLiteral("QUANTIDADE_PESO_BRUTO"))->Options.Editing =
        Numero(*Q_Item_Pedido, QStringLiteral("INF_PESO_BRUTO_FECHA_ROMANEIO")) != 0;
    // 21.
    DefineRetencaoICMSFrete();
    // Lives from here until FormClose releases it, so code that uses it must run while the form is
    // shown.
    cPedidoFrete = std::make_unique<TPedidoFrete>();
    cxGridItens->GetColumnByFieldName(QStringLiteral("NUMERO_LOTE_PRODUTO"))->Visible =
        ParametroTela(QStringLiteral("INF_NUMERO_LOTE_PRODUTO"), 1);
    // The parameter above decides whether the lot number is seen, and the customers of step 6
    // whether it can be typed: the column may be visible and still locked.
    cxGridItens->GetColumnByFieldName(QStringLiteral("NUMERO_LOTE_PRODUTO"))->Options.Editing = loteEditavel;
    // 22.
    Q_ModalidadePadrao->Close();
    Q_ModalidadePadrao->ParamByName(QStringLiteral("VERSAO_XML_NFE"))
        ->SetAsString(Q_Parametros->IsEmpty() ? QStringLiteral("3.10") : Texto(*Q_Parametros, QStringLiteral("VERSAO_XML_NFE")));
    Q_ModalidadePadrao->Open();
    // Proposes the lowest code, as the query sorts by it, and only for an empty field of a list in
    // edit. A code already chosen is kept.
    if (CampoRomaneio(QStringLiteral("CODIGO_MODALIDADE_FRETE")).toString().isEmpty() && !Q_ModalidadePadrao->IsEmpty() &&
        RomaneioEmEdicao())
        faturamento::Atribui(r.FieldByName(QStringLiteral("CODIGO_MODALIDADE_FRETE")),
                             Q_ModalidadePadrao->FieldByName(QStringLiteral("CODIGO_MODALIDADE_FRETE"))->Value());
    // 23.
    TabPedidoSemLeitor->SetTabVisible(false);
    // Both pages are hidden first, so that at most one shows, and only when some item of the list
    // has MODO_EMBARQUE "B".
    TabPedidoSemLeitorLorvane->SetTabVisible(false);
    const QVariant semLeitor = faturamento::Valor(
        QStringLiteral("SELECT COUNT(*) FROM VELDA_VEN.ITEM_PEDIDO I JOIN VELDA_VEN.PEDIDO P ON P.SEQUENCIAL_PEDIDO = "
                       "I.SEQUENCIAL_PEDIDO WHERE I.MODO_EMBARQUE = 'B' AND P.SEQUENCIAL_ROMANEIO = :VALOR"),
        romaneio);
    if (semLeitor.toInt() > 0) {
        if (vRamoAtividade == QLatin1String("OUTR")) {
            TabPedidoSemLeitorLorvane->SetTabVisible(true);
            AbreItensLorvane();
        } else {
            TabPedidoSemLeitor->SetTabVisible(true);
        }
        // Shows the customer's situation again even in freight mode, where step 9 had hidden it.
        GroupBox4->SetVisible(true);
    }
    // 24.
    AjustaAlturaTela();
    // Laid out again because the steps above changed which buttons are visible; the positions from
    // the constructor would leave gaps or overlaps.
    OrganizaBarra();
    // 25-26.
    if (tbsTransporte->TabVisible()) {
        Q_TipoCarga->Close();
        Q_TipoCarga->Open();
        const QString produto = Texto(r, QStringLiteral("CODIGO_PRODUTO"));
        if (!produto.isEmpty()) ExibeNCMGTIN(produto);
        PreencheDadosTransporte();
        PageControl1->SetActivePage(tbsTransporte);
    }
    ExibeRemessaFormacaoLote();
    // The last page activated wins, so the order of these blocks is a priority: a page of orders
    // without a reader comes before the lot-formation page, and that one before transport.
    if (TabPedidoSemLeitor->TabVisible())
        PageControl1->SetActivePage(TabPedidoSemLeitor);
    else if (TabPedidoSemLeitorLorvane->TabVisible())
        PageControl1->SetActivePage(TabPedidoSemLeitorLorvane);
    // 27.
    HabilitaCabecalhoPorNotas();
    DBEdit2Exit(*DBEdit2);
    if (DBEdit2->CanFocus()) DBEdit2->SetFocus();
    // 28.
    btnEncerrar->SetEnabled(CampoRomaneio(QStringLiteral("DATA_FATURAMENTO")).toString().isEmpty());
    // Must come before step 29, which reads the caption of btnEncerrar to tell an open list from a
    // closed one.
    BloqueiaRomaneioEncerrado(Texto(r, QStringLiteral("NUMERO_LACRE")));
    // 29.
    if (!Q_Item_Pedido->IsEmpty() && Numero(*Q_Item_Pedido, QStringLiteral("VENDA_EXPORTACAO_INDIRETA")) == 1) {
        // With indirect export the quantities stay open only while the current item has no row in
        // ITEM_PEDIDO_EXPORTACAO and the list is not closed. One such row is enough to lock them,
        // and the other items are not looked at.
        const QVariant exportado = faturamento::Valor(
            QStringLiteral("SELECT COUNT(*) FROM VELDA_VEN.ITEM_PEDIDO_EXPORTACAO WHERE SEQUENCIAL_ITEM_PEDIDO = :VALOR"),
            Q_Item_Pedido->FieldByName(QStringLiteral("SEQUENCIAL_ITEM_PEDIDO"))->Value());
        EdicaoQuantidades(exportado.toInt() == 0 && btnEncerrar->Caption() != QLatin1String("&Reabrir Romaneio"));
    } else {
        // The caption serves as state and is compared letter by letter, ampersand included.
        // Changing the button's text without changing these tests would lock the quantities.
        EdicaoQuantidades(btnEncerrar->Caption() == QLatin1String("&Fechar Romaneio"));
    }
    // 30.
    btnControlePallet->SetVisible(Numero(r, QStringLiteral("ATIVAR_CONTROLE_PALLET")) == 1);
}

// Gives the header the look of a list with or without notes; an empty NOTAS_FISCAIS counts as
// none. Edits and look-ups only change colour, while buttons and time fields are really disabled.
// Typing is blocked elsewhere, for instance by the panels disabled in step 2 of FormShow.
void TF_Faturamento_Detalhe_Romaneio::HabilitaCabecalhoPorNotas() {
    const bool semNotas = Numero(Romaneio(), QStringLiteral("NOTAS_FISCAIS")) <= 0;
    // The sector's panel stands inside Panel1.
    for (ui::Panel* painel :
         {Panel1, pnlSetorEntrega, Panel2, Panel5, PanelNumeroRomaneio, pnlDadosEsquerda, pnlPlacaVeiculo}) {
        for (ui::Control* c : painel->Controls()) {
            // Controls are told apart by the exact class name, so one of another class, even a
            // derived one that reports its own name, is left untouched.
            const QString classe = c->ClassName();
            if (classe == QLatin1String("TDBEdit") || classe == QLatin1String("TDBLookupComboBox"))
                c->SetColor(semNotas ? ui::clWhite : ui::clMenu);
            else if (classe == QLatin1String("TSpeedButton") || classe == QLatin1String("TcxDBTimeEdit"))
                c->SetEnabled(semNotas);
        }
    }
}

// Places the visible buttons side by side from the left, in the order of this list. A hidden
// button takes no room: without b_ImportaPesos, btnEncerrar moves into its place. Call it again
// after a change of visibility or caption.
void TF_Faturamento_Detalhe_Romaneio::OrganizaBarra() {
    int x = 0;
    for (ui::SpeedButton* b : {B_Novo, B_Grava, b_ImportaPesos, btnEncerrar, btnControlePallet, btnCalcularFrete,
                               btnFecharFrete, B_Sair}) {
        if (!b->Visible()) continue;
        // The ampersand counts in the length: "&Fechar Romaneio" has 16 characters and gets 120,
        // while a caption of up to 8 keeps the toolbar's own width.
        const int largura = b->Caption().size() > 8 ? 120 : ToolBar1->ButtonWidth();
        b->SetBounds(x, 0, largura, ToolBar1->ButtonHeight());
        x += largura;
    }
}

// With the pages visible the height is fixed at 770. Without them it is 460 plus the optional
// panels: at 34 each, both together give 528.
void TF_Faturamento_Detalhe_Romaneio::AjustaAlturaTela() {
    if (PageControl1->Visible()) {
        SetHeight(770);
        return;
    }
    int altura = 460;
    if (Panel2->Visible()) altura += Panel2->Height();
    if (Panel5->Visible()) altura += Panel5->Height();
    SetHeight(altura);
}

// Answers yes when the carrier has both flags on. Otherwise it tries the carrier registered under
// the company's own CGC, so a list carried by the company can still qualify when the given carrier
// is missing or has a flag off.
bool TF_Faturamento_Detalhe_Romaneio::GeraMDFeAutomatico(double empresa, double transportadora) {
    data::Query q(&Data_Base(), QStringLiteral("Q_GeraMDFe"));
    q.SQL().SetText(QStringLiteral(
        "SELECT NVL(MDFE_GERAR, 0) MDFE_GERAR, NVL(GERA_MDFE_AUTOMATICO, 0) GERA_MDFE_AUTOMATICO "
        "FROM VELDA_VEN.TRANSPORTADORA WHERE SEQUENCIAL_TRANSPORTADORA = :TRANSPORTADORA"));
    q.ParamByName(QStringLiteral("TRANSPORTADORA"))->SetAsFloat(transportadora);
    q.Open();
    auto gera = [](data::Query& t) {
        return !t.IsEmpty() && t.FieldByName(QStringLiteral("MDFE_GERAR"))->AsInteger() == 1 &&
               t.FieldByName(QStringLiteral("GERA_MDFE_AUTOMATICO"))->AsInteger() == 1;
    };
    if (gera(q)) return true;
    // Without a company there is no second carrier to look for, and the first answer stands.
    if (empresa <= 0) return false;
    data::Query e(&Data_Base(), QStringLiteral("Q_GeraMDFeEmpresa"));
    e.SQL().SetText(QStringLiteral(
        "SELECT NVL(T.MDFE_GERAR, 0) MDFE_GERAR, NVL(T.GERA_MDFE_AUTOMATICO, 0) GERA_MDFE_AUTOMATICO "
        "FROM VELDA_VEN.TRANSPORTADORA T JOIN VELDA_FIS.EMPRESA E ON E.CGC = T.CGC "
        "WHERE E.CODIGO_EMPRESA = :EMPRESA ORDER BY T.SEQUENCIAL_TRANSPORTADORA"));
    e.ParamByName(QStringLiteral("EMPRESA"))->SetAsFloat(empresa);
    e.Open();
    // When several carriers share the company's CGC, only the first by sequence is tested; a later
    // one with both flags on does not change the answer.
    return gera(e);
}

// The operations are loaded only where the integration is on; elsewhere the query stays closed and
// the label and combo are hidden.
void TF_Faturamento_Detalhe_Romaneio::ExibeTipoOperacaoTransportadora() {
    const bool exibe = ParametroTela(QStringLiteral("ATIVAR_INTEGRACAO_MULTI_CTE"), 1);
    if (exibe) {
        Q_TIpoOperacaoTransportadora->Close();
        Q_TIpoOperacaoTransportadora->Open();
    } else {
        Q_TIpoOperacaoTransportadora->Close();
    }
    lblTipoOperacao->SetVisible(exibe);
    cmbTipoOperacaoTransportadora->SetVisible(exibe);
}

// The lot-formation remittance page shows when a category of the list's orders forms lots.
void TF_Faturamento_Detalhe_Romaneio::ExibeRemessaFormacaoLote() {
    const QVariant lote = faturamento::Valor(
        QStringLiteral("SELECT MAX(NVL(C.VENDA_EXPORTACAO_LOTE, 0)) FROM VELDA_VEN.PEDIDO P JOIN VELDA_VEN.CATEGORIA_PEDIDO C "
                       "ON C.SEQUENCIAL_CATEGORIA_PEDIDO = P.SEQUENCIAL_CATEGORIA_PEDIDO WHERE P.SEQUENCIAL_ROMANEIO = :VALOR"),
        NumeroRomaneio());
    // MAX lets a single category with 1 decide for the whole list. A list without orders gives
    // Null, which reads as 0 and hides the page before its query is opened.
    const bool exibe = lote.toInt() == 1;
    tabRemessaFormacaoLote->SetTabVisible(exibe);
    if (!exibe) return;
    AbreRemessaFormacaoLote();
    PageControl1->SetActivePage(tabRemessaFormacaoLote);
}


// ---- Saving and closing ----------------------------------------------------------------------------

void TF_Faturamento_Detalhe_Romaneio::B_GravaClick(ui::Component&) {
    // The checks come first and end in an abort, so a refusal leaves the form open with nothing
    // posted by this method. The detail rows are then posted before the list itself is saved.
    data::Query& r = Romaneio();
    // 1.
    if (Texto(*Q_Parametros, QStringLiteral("LAYOUT_INTEGRACAO")) == QLatin1String("T") &&
        !Texto(r, QStringLiteral("POLYLINE_ROTEIRIZADOR")).isEmpty()) {
        // The text in the box is tested, not the field. Recusa does not return, so a missing
        // carrier is reported first and a missing driver only on the next try.
        if (DBEdit2->Text().trimmed().isEmpty())
            Recusa(QStringLiteral("Atenção! É Necessário selecionar a Transportadora para a utilização do Monitoramento "
                                  "de Viagens Trafegus!"));
        if (DBEdit8->Text().trimmed().isEmpty())
            Recusa(QStringLiteral("Atenção! É Necessário selecionar o Motorista para a utilização do Monitoramento de "
                                  "Viagens Trafegus!"));
    }
    // 2.
    const int digito = QString::number(vCodigoModalidadeFrete).left(1).toInt();
    // For a modality starting with 0 or 3, driver, vehicle and carrier are all required; a code of
    // 0, below 0 or empty counts as missing. With 1, for example, the check is skipped.
    if (ParametroTela(QStringLiteral("VALIDAR_TIPO_FRETE_ROMANEIO"), 1) && (digito == 0 || digito == 3)) {
        if (Numero(r, QStringLiteral("CODIGO_MOTORISTA")) <= 0 || Numero(r, QStringLiteral("CODIGO_VEICULO")) <= 0 ||
            Numero(r, QStringLiteral("SEQUENCIAL_TRANSPORTADORA")) <= 0) {
            ui::MessageBox(QStringLiteral("Atenção!\rO Frete deste Romaneio está configurado como \"Emitente \"\rNeste "
                                          "caso, os campos, Motorista, Veículo e Transportadora são Obrigatórios. "
                                          "Verifique!"),
                           QStringLiteral("Atenção"), ui::MB_OK | ui::MB_ICONWARNING);
            rtl::Abort();
        }
    }
    // 3.
    F_Faturamento->grava_romaneio = true;
    GravaCertificados();
    // 4.
    if (TabPedidoSemLeitor->TabVisible() && PageControl1->ActivePage() == TabPedidoSemLeitor) PostaItemPendente();
    if (TabPedidoSemLeitorLorvane->TabVisible() && PageControl1->ActivePage() == TabPedidoSemLeitorLorvane) {
        // The row still being typed is posted first, so that RegravaItensLorvane finds it among
        // the posted ones.
        if (detalhe::EmEdicao(Q_ItensSemLeitorLorvane)) Q_ItensSemLeitorLorvane->Post();
        RegravaItensLorvane();
    }
    // 5.
    Grava();
    Close();
}

void TF_Faturamento_Detalhe_Romaneio::FormClose(ui::Component& sender, ui::TCloseAction& action) {
    TF_DetailGrid2::FormClose(sender, action);
    // The base class may refuse the closing by setting caNone; the form then stays in use, and
    // nothing below may be posted or released.
    if (action == ui::caNone) return;
    PostaItemPendente();
    if (detalhe::EmEdicao(Q_PedidoFrete)) Q_PedidoFrete->Post();
    // The next FormShow creates a new one, so no freight state passes from one showing to the
    // next.
    cPedidoFrete.reset();
    // The query belongs to the invoicing screen and outlives this form, so the plate mask has to
    // be taken off its field here or it would stay in force there.
    if (F_Faturamento && F_Faturamento->Q_Romaneio->Active())
        F_Faturamento->Q_Romaneio->FieldByName(QStringLiteral("PLACA_VEICULO"))->SetEditMask(QString());
}

// Handles Enter in the certificate grid and passes the other keys, and Enter in other controls, to
// the base class.
void TF_Faturamento_Detalhe_Romaneio::FormKeyPress(ui::Control& sender, QChar& key) {
    if (key != QChar(13)) {
        TF_DetailGrid2::FormKeyPress(sender, key);
        return;
    }
    ui::Control* ativo = ActiveControl();
    // Enter moves one column to the right. With four visible columns, index 2 goes to 3, and at 3
    // a new row is added and the cursor returns to column 0.
    if (ativo == DBGrid2) {
        // Enter on the certificate grid's last column appends a row.
        if (DBGrid2->SelectedIndex() >= DBGrid2->VisibleColumnCount() - 1) {
            btn_AdicionaClick(*btn_Adiciona);
            DBGrid2->SetSelectedIndex(0);
        } else {
            DBGrid2->SetSelectedIndex(DBGrid2->SelectedIndex() + 1);
        }
        // Clearing the key marks Enter as used, so it is not handled a second time after the move.
        key = QChar();
        return;
    }
    TF_DetailGrid2::FormKeyPress(sender, key);
}
