// The payment-modality form: its frame (header, bank tabs and their sub-tabs), the fixed lookup lists,
// the barcode-field grid, the serial barcode reader, the Banrisul PIX save checks and the supplier's
// account update. The per-forma set-up of the sub-tabs and the capture handlers come with their rules.

#include "finance/payables/U_Titulo_Pagar_Detalhe_Modalidade.h"

#include <QVariant>
#include <memory>

#include "core/U_DataModule_Library.h"
#include "core/U_VELDA.h"
#include "finance/payables/U_Titulo_Pagar.h"
#include "finance/payables/U_Titulo_Pagar_Detalhe.h"
#include "finance/payables/banks/U_Banco.h"
#include "platform/data/Database.h"
#include "platform/data/Field.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/SysUtils.h"
#include "platform/ui/ComPort.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/GridDBGrid.h"
#include "platform/ui/StdCtrls.h"

namespace {

// Callers dereference the result at once, so this is for columns that must exist. Where a column
// may be absent, the code calls FindField instead and tests for null, as MontaGridCamposBoleto and
// SetaValorCampoBoleto do. Names must be plain ASCII, since they pass through QLatin1String.
data::Field* Campo(data::Dataset& d, const char* nome) {
    return d.FieldByName(QLatin1String(nome));
}

// True while the row is being edited or inserted, the two states in which its fields may be
// written. A null dataset counts as not editing, so callers may pass Linha() unchecked.
bool EmEdicao(const data::Dataset* d) {
    return d && (d->State() == data::dsEdit || d->State() == data::dsInsert);
}

// Tells whether the list form is running the return wizard, by its utiliza_devolucao flag. Without
// a list form the answer is false. FormShow disables B_Novo on it and B_GravaClick takes its own
// save path.
bool DoAssistente() {
    return F_Titulo_Pagar && F_Titulo_Pagar->utiliza_devolucao == 1;
}

// Double quotes for names inside user messages. Quotes already in the text are not doubled, so SQL
// literals go through Texto instead.
QString Aspas(const QString& s) {
    return QLatin1Char('"') + s + QLatin1Char('"');
}

// Builds an SQL string literal: the text goes between single quotes and each inner quote is
// doubled, so D'Oeste becomes 'D''Oeste'. The copy is needed because replace changes the string it
// is called on.
QString Texto(const QString& s) {
    QString r = s;
    return QLatin1Char('\'') + r.replace(QLatin1Char('\''), QStringLiteral("''")) + QLatin1Char('\'');
}

// The GPS payment codes with the kind of contributor identification the Unibanco tax sub-tab stores.
struct CodigoGps {
    // Written into the query as a bare number, unlike the description and tipo, which become
    // quoted literals.
    int codigo;
    const char* descricao;
    // Kept as text and selected as the third column, by which FormCreate's query sorts. It is the
    // value in the "Tipo documento" column of the lookup.
    const char* tipo;
};
// The entries are grouped by tipo for reading only: FormCreate turns each into a SELECT and the
// finished query sorts by tipo. Within one tipo that query promises no order. A new code needs
// just a new entry here.
constexpr CodigoGps kCodigosGps[] = {
    {1201, "Contribuinte Individual - Recolhimento Mensal - DEBCAD", "1"},
    {3204, "Débito Confessado em GFIP - DEBCAD", "1"},
    {4006, "Pagamento de Débito - DEBCAD", "1"},
    {6440, "Pagamento de Débito Administrativo - DEBCAD", "1"},
    {6009, "Contribuinte Individual - Recolhimento Mensal - Referência", "2"},
    {6106, "Contribuinte Individual - Recolhimento Trimestral - Referência", "2"},
    {6203, "Facultativo - Recolhimento Mensal - Referência", "2"},
    {6300, "Facultativo - Recolhimento Trimestral - Referência", "2"},
    {8001, "Financiamento de Débito - Referência", "2"},
    {8109, "Parcelamento de Débito - Referência", "2"},
    {8133, "Parcelamento de Débito - Órgão Público - Referência", "2"},
    {8141, "Parcelamento de Débito - Lei 11.941/2009 - Referência", "2"},
    {8150, "Parcelamento de Débito - Clubes de Futebol - Referência", "2"},
    {8168, "Parcelamento de Débito - Empresa em Recuperação Judicial - Referência", "2"},
    {8176, "Parcelamento de Débito - Municípios - Referência", "2"},
    {8206, "Reparcelamento de Débito - Referência", "2"},
    {8257, "Parcelamento de Débito - Simplificado - Referência", "2"},
    {2003, "Simples - CNPJ", "3"},
    {2011, "Simples - Reclamatória Trabalhista - CNPJ", "3"},
    {2100, "Empresas em Geral - CNPJ", "3"},
    {2119, "Empresas em Geral - Reclamatória Trabalhista - CNPJ", "3"},
    {2305, "Entidades Filantrópicas com Isenção Total ou Parcial - CNPJ", "3"},
    {2402, "Órgãos do Poder Público - CNPJ", "3"},
    {2437, "Órgãos do Poder Público - Reclamatória Trabalhista - CNPJ", "3"},
    {2445, "Órgãos do Poder Público - Mão de Obra - CNPJ", "3"},
    {2500, "Receita de Espetáculo Desportivo - CNPJ", "3"},
    {2607, "Comercialização da Produção Rural - Pessoa Jurídica - CNPJ", "3"},
    {2615, "Comercialização da Produção Rural - Adquirente - CNPJ", "3"},
    {2631, "Contribuição Retida sobre NF/Fatura da Empresa Prestadora de Serviço - CNPJ", "3"},
    {2640, "Contribuição Retida sobre NF/Fatura - Órgão do Poder Público - CNPJ", "3"},
    {2909, "Reclamatória Trabalhista - Empresas em Geral - CNPJ", "3"},
    {2917, "Reclamatória Trabalhista - Órgão do Poder Público - CNPJ", "3"},
    {3000, "ACAL - CNPJ", "3"},
    {4103, "Pagamento de Débito - CNPJ", "3"},
    {4316, "Cobrança de Título - CNPJ", "3"},
    {5037, "Simples - Contribuição sobre Folha - CNPJ", "3"},
    {5045, "Simples - Reclamatória Trabalhista - Folha - CNPJ", "3"},
    {5053, "Simples - Comercialização da Produção Rural - CNPJ", "3"},
    {5061, "Simples - Contribuição Retida sobre NF/Fatura - CNPJ", "3"},
    {5088, "Simples - Pagamento de Débito - CNPJ", "3"},
    {5096, "Simples - Depósito Recursal - CNPJ", "3"},
    {5100, "Simples - Receita de Espetáculo Desportivo - CNPJ", "3"},
    {5118, "Simples - Cooperativa - CNPJ", "3"},
    {5126, "Simples - Microempreendedor Individual - CNPJ", "3"},
    {5134, "Simples - Contribuição Patronal - CNPJ", "3"},
    {6408, "Pagamento de Débito Administrativo - CNPJ", "3"},
    {2208, "Empresas em Geral - CEI", "6"},
    {2216, "Empresas em Geral - Reclamatória Trabalhista - CEI", "6"},
    {2321, "Entidades Filantrópicas com Isenção Total ou Parcial - CEI", "6"},
    {2429, "Órgãos do Poder Público - CEI", "6"},
    {2682, "Contribuição Retida sobre NF/Fatura - Obra de Construção Civil - CEI", "6"},
    {2704, "Comercialização da Produção Rural - Pessoa Física - CEI", "6"},
    {2712, "Comercialização da Produção Rural - Adquirente - CEI", "6"},
    {2801, "Reclamatória Trabalhista - Empresas em Geral - CEI", "6"},
    {2810, "Reclamatória Trabalhista - Órgão do Poder Público - CEI", "6"},
    {3107, "ACAL - CEI", "6"},
    {6432, "Pagamento de Débito Administrativo - CEI", "6"},
    {1007, "Contribuinte Individual - Recolhimento Mensal - NIT/PIS/PASEP", "7"},
    {1104, "Contribuinte Individual - Recolhimento Trimestral - NIT/PIS/PASEP", "7"},
    {1120, "Contribuinte Individual - Recolhimento Mensal - Com dedução de 45% - NIT/PIS/PASEP", "7"},
    {1147, "Contribuinte Individual - Recolhimento Trimestral - Com dedução de 45% - NIT/PIS/PASEP", "7"},
    {1406, "Facultativo - Recolhimento Mensal - NIT/PIS/PASEP", "7"},
    {1457, "Facultativo - Recolhimento Trimestral - NIT/PIS/PASEP", "7"},
    {1503, "Segurado Especial - Recolhimento Mensal - NIT/PIS/PASEP", "7"},
    {1554, "Segurado Especial - Recolhimento Trimestral - NIT/PIS/PASEP", "7"},
    {1600, "Empregado Doméstico - Recolhimento Mensal - NIT/PIS/PASEP", "7"},
    {1651, "Empregado Doméstico - Recolhimento Trimestral - NIT/PIS/PASEP", "7"},
    {1708, "Reclamatória Trabalhista - NIT/PIS/PASEP", "7"},
    {6467, "Pagamento de Débito Administrativo - NIT/PIS/PASEP", "7"},
    {6459, "Pagamento de Benefício Indevido - NB", "8"},
    {9008, "Devolução de Benefício - NB", "8"},
    {9016, "Devolução de Benefício Pago Indevidamente - NB", "8"},
    {4200, "Cobrança de Título - Número do Título", "9"},
    {4308, "Cobrança de Título - Parcelamento - Número do Título", "9"},
};

// Branch code and name pairs for the lookup built in FormCreate. The codes are strings because
// their leading zeros count: 001 must reach the query as '001' and not as the number 1.
constexpr const char* kFiliaisCitiBank[][2] = {
    {"001", "SÃO PAULO"},      {"003", "RIO DE JANEIRO"}, {"004", "CAMPINAS"},      {"006", "RECIFE"},
    {"007", "SALVADOR"},       {"008", "BRASILIA"},       {"009", "BELO HORIZONTE"}, {"010", "CURITUBA"},
    {"011", "PORTO ALEGRE"},   {"016", "RIBEIRÃO PRETO"}, {"021", "CAMPO GRANDE"},
};

}  // namespace

// Builds the whole form in code: the queries, then the header, the page control with its bank
// tabs, the button handlers and at last FormCreate. The data source comes from the caller and is
// kept as a plain pointer; the bound controls work on the caller's payment row through it, so it
// has to stay valid while the form is in use.
TF_Titulo_Pagar_Detalhe_Modalidade::TF_Titulo_Pagar_Detalhe_Modalidade(ui::Component* owner,
                                                                       data::DataSource* modalidades)
    : TF_DetailGrid2(owner, QStringLiteral("F_Titulo_Pagar_Detalhe_Modalidade")),
      Q_Grid(&Data_Base(), "Q_Grid"),
      Upd_Grid("Upd_Grid"),
      DS_Grid(&Q_Grid),
      Q_ModalidadePagFor(&Data_Base(), "Q_ModalidadePagFor"),
      DS_ModalidadePagFor(&Q_ModalidadePagFor),
      Q_FinalidadeDocPagto(&Data_Base(), "Q_FinalidadeDocPagto"),
      DS_FinalidadeDocPagto(&Q_FinalidadeDocPagto),
      Q_CompTipoServicoPagto(&Data_Base(), "Q_CompTipoServicoPagto"),
      DS_CompTipoServicoPagto(&Q_CompTipoServicoPagto),
      Q_FinalidadeTedPagto(&Data_Base(), "Q_FinalidadeTedPagto"),
      DS_FinalidadeTedPagto(&Q_FinalidadeTedPagto),
      Q_EmpresaLocal(&Data_Base(), "Q_EmpresaLocal"),
      Q_ParametroPerifericos(&Data_Base(), "Q_ParametroPerifericos"),
      modalidades_(modalidades) {
    SetCaption(QStringLiteral("Modalidade de Pagamento"));
    SetClientWidth(780);
    SetClientHeight(560);
    B_AtualizaCadForn = CriaBotaoBarra(this, ToolBar1, QStringLiteral("B_AtualizaCadForn"),
                                       QStringLiteral("&Atualizar Fornecedor"),
                                       QStringLiteral("Atualizar dados de conta corrente no cadastro do fornecedor"));
    B_Leitor = CriaBotaoBarra(this, ToolBar1, QStringLiteral("B_Leitor"), QStringLiteral("&Leitor"),
                              QStringLiteral("Possibilita configurar o Dispositivo Óptico (Leitor CodBar)"));
    // These values are only a starting point. AbreLeitorCodBar replaces them with the station's
    // own settings on each show, and it keeps the value in force when the stored rate or data bits
    // are out of range.
    ComPortLeitor = new ui::TComPort(this, QStringLiteral("ComPortLeitor"));
    ComPortLeitor->BaudRate = 9600;
    ComPortLeitor->DataBits = 8;
    ComDataPacketLeitor = new ui::TComDataPacket(this, QStringLiteral("ComDataPacketLeitor"));
    ComDataPacketLeitor->SetComPort(ComPortLeitor);
    // The packet component collects what the port receives and calls this once a full code has
    // come in; AbreLeitorCodBar sets what ends a packet.
    ComDataPacketLeitor->OnPacket = [this](ui::Component&, const QString& p) { ComDataPacketLeitorPacket(p); };

    // The four lookup queries from here on share the parameter name codigo_banco. AbreListasBanco
    // relies on that to fill and open them in one loop, so a list added to that loop must use the
    // same name.
    Q_ModalidadePagFor.SQL().SetText(QStringLiteral(
        "SELECT MODALIDADE_PAGAMENTO, DESCRICAO_MODALIDADE, CODIGO_BANCO, TIPO, EVIAR_OBSERVACAO\n"
        "  FROM VELDA_FIN.V_DESCRICAO_MODALIDADE_PAGTO\n"
        " WHERE CODIGO_BANCO = :codigo_banco\n"
        " ORDER BY DESCRICAO_MODALIDADE"));
    Q_FinalidadeDocPagto.SQL().SetText(QStringLiteral(
        "SELECT FINALIDADE_DOC, DESCRICAO_FINALIDADE_DOC, CODIGO_BANCO FROM VELDA_FIN.V_FINALIDADE_DOC_PAGTO\n"
        " WHERE CODIGO_BANCO = :codigo_banco"));
    Q_CompTipoServicoPagto.SQL().SetText(QStringLiteral(
        "SELECT COMP_TIPO_SERVICO, DESCRICAO_COMP_TIPO_SERVICO, CODIGO_BANCO FROM VELDA_FIN.V_COMP_TIPO_SERVICO_PAGTO\n"
        " WHERE CODIGO_BANCO = :codigo_banco"));
    Q_FinalidadeTedPagto.SQL().SetText(QStringLiteral(
        "SELECT FINALIDADE_TED, DESCRICAO_FINALIDADE_TED, CODIGO_BANCO FROM VELDA_FIN.V_FINALIDADE_TED_PAGTO\n"
        " WHERE CODIGO_BANCO = :codigo_banco"));
    Q_EmpresaLocal.SQL().SetText(QStringLiteral(
        "SELECT CGC, RAZAO_SOCIAL, TIPO_PESSOA FROM VELDA_FIS.EMPRESA WHERE CODIGO_EMPRESA = :codigo_empresa"));
    Q_ParametroPerifericos.SQL().SetText(QStringLiteral(
        "SELECT * FROM VELDA_PCP.PARAMETRO_BALANCA WHERE CODIGO_EMPRESA = :codigo_empresa AND ESTACAO = :estacao"));
    // The grid's rows are selected from DUAL and have no table behind them. Cached updates let the
    // user type into VALOR_CAMPO all the same; the typed values reach the payment row through
    // SetaValorCampoBoleto and not through an update of this query.
    Q_Grid.SetCachedUpdates(true);
    Q_Grid.SetUpdateObject(&Upd_Grid);
    // The layout decides which fields the grid lists, so a new row is refused. Abort ends the
    // insert without showing an error.
    Q_Grid.BeforeInsert = [](data::Dataset&) { rtl::Abort(); };
    // Copies the value of the row being left. Moving to another grid row is thus enough to carry a
    // typed value over to the payment row.
    Q_Grid.BeforeScroll = [this](data::Dataset&) { SetaValorCampoBoleto(false); };
    // Copies the row just reached as well. MontaGridCamposBoleto and the all-fields pass of
    // SetaValorCampoBoleto take both handlers off while they move the cursor themselves.
    Q_Grid.AfterScroll = [this](data::Dataset&) { SetaValorCampoBoleto(false); };

    // ---- Header ----
    pnlCabecalho = new ui::Panel(this, QStringLiteral("pnlCabecalho"), this);
    pnlCabecalho->SetCaption(QString());
    pnlCabecalho->SetBounds(0, 40, 780, 52);
    auto* l = new ui::Label(this, QStringLiteral("Label1"), pnlCabecalho);
    l->SetCaption(QStringLiteral("Banco"));
    l->SetBounds(8, 4, 60, 15);
    DBEdit2 = new ui::DBEdit(this, QStringLiteral("DBEdit2"), pnlCabecalho);
    DBEdit2->SetBounds(8, 22, 60, 21);
    DBEdit2->Bind(modalidades_, QStringLiteral("CODIGO_BANCO_MODALIDADE"));
    SpeedButton6 = new ui::SpeedButton(this, QStringLiteral("SpeedButton6"), pnlCabecalho);
    SpeedButton6->SetCaption(QStringLiteral("..."));
    SpeedButton6->SetHint(QStringLiteral("Pesquisa Banco"));
    SpeedButton6->SetBounds(70, 22, 23, 21);
    SpeedButton7 = new ui::SpeedButton(this, QStringLiteral("SpeedButton7"), pnlCabecalho);
    SpeedButton7->SetCaption(QStringLiteral("+"));
    SpeedButton7->SetHint(QStringLiteral("Cadastrar Bancos"));
    SpeedButton7->SetBounds(95, 22, 23, 21);
    DBText2 = new ui::DBText(this, QStringLiteral("DBText2"), pnlCabecalho);
    DBText2->SetBounds(124, 25, 420, 15);
    DBText2->Bind(modalidades_, QStringLiteral("BANCO_MODALIDADE"));
    auto* lv = new ui::Label(this, QStringLiteral("Label2"), pnlCabecalho);
    lv->SetCaption(QStringLiteral("Valor"));
    lv->SetBounds(560, 4, 60, 15);
    DBEdit1 = new ui::DBEdit(this, QStringLiteral("DBEdit1"), pnlCabecalho);
    DBEdit1->SetBounds(560, 22, 110, 21);
    DBEdit1->Bind(modalidades_, QStringLiteral("VALOR"));
    // The bank comes first because it decides which tab, layout choice and lists the rest of the
    // form shows.
    FirstTabField = DBEdit2;

    // Must exist before CriaAbas, since Aba makes every bank tab a child of it.
    PageControl1 = new ui::PageControl(this, QStringLiteral("PageControl1"), this);
    PageControl1->SetBounds(0, 94, 780, 466);
    PageControl1->OnChange = [this](ui::Component& s) { PageControl1Change(s); };
    CriaAbas();

    B_AtualizaCadForn->OnClick = [this](ui::Component&) { B_AtualizaCadFornClick(); };
    B_Leitor->OnClick = [this](ui::Component&) { B_LeitorClick(); };
    SpeedButton7->OnClick = [this](ui::Component&) { CadastraBancos(); };
    // Called by hand, as the last step of the construction. It prepares the lookup SQL and
    // SQL_Boleto, the pattern from which MontaGridCamposBoleto builds its query. Inside a
    // constructor the call runs this class's version, even for a derived form.
    FormCreate(*this);
}

// "Cadastrar Bancos": the bank register as F_Banco, released when it closes, also after an error. What is
// registered there reaches this form only when its fields are left again.
void TF_Titulo_Pagar_Detalhe_Modalidade::CadastraBancos() {
    // The form has no owner here, so the unique_ptr alone deletes it, after ShowModal returns or
    // throws.
    std::unique_ptr<TF_Banco> bancos(CriaForm<TF_Banco>(nullptr));
    bancos->ShowModal();
}

// The port's handler is cleared first, so that a port closing during the teardown does not call
// into a form that is partly gone. The global pointer is reset only if it points to this form:
// another instance may have taken its place.
TF_Titulo_Pagar_Detalhe_Modalidade::~TF_Titulo_Pagar_Detalhe_Modalidade() {
    if (ComPortLeitor) ComPortLeitor->OnConnectionChange = nullptr;
    if (F_Titulo_Pagar_Detalhe_Modalidade == this) F_Titulo_Pagar_Detalhe_Modalidade = nullptr;
}

// Creates one bank tab and, inside it, the page control for its sub-tabs. PaginasBanco links the
// two, so SubAba and the later resizing need only the bank tab. The inner control takes the prefix
// pgc, as in pgcTabItau for TabItau.
ui::TabSheet* TF_Titulo_Pagar_Detalhe_Modalidade::Aba(const char* nome, const char* texto) {
    auto* aba = new ui::TabSheet(this, QLatin1String(nome), PageControl1);
    aba->SetCaption(QString::fromUtf8(texto));
    auto* paginas = new ui::PageControl(this, QStringLiteral("pgc") + QLatin1String(nome), aba);
    paginas->SetBounds(0, 0, 772, 436);
    PaginasBanco[aba] = paginas;
    return aba;
}

// Adds a page to a bank tab that Aba made; for any other tab sheet the at() lookup throws. The
// page is also stored in SubAbas under its name, which is how PagadorItau's panel and FormShow
// find their pages, so a rename must reach those places too.
ui::TabSheet* TF_Titulo_Pagar_Detalhe_Modalidade::SubAba(ui::TabSheet* banco, const char* nome, const char* texto) {
    auto* sub = new ui::TabSheet(this, QLatin1String(nome), PaginasBanco.at(banco));
    sub->SetCaption(QString::fromUtf8(texto));
    SubAbas[QLatin1String(nome)] = sub;
    return sub;
}

// The order of the items is part of the logic: MontaGridCamposBoleto passes the item index on as
// the query's TIPO, 0 for the barcode and 1 for the typed line. Swapping the items would load the
// other layout's fields.
ui::RadioGroup* TF_Titulo_Pagar_Detalhe_Modalidade::TipoLayout(ui::TabSheet* sub, const char* nome, int y) {
    auto* rg = new ui::RadioGroup(this, QLatin1String(nome), sub);
    rg->SetCaption(QStringLiteral(" Tipo Lay-Out "));
    rg->SetItems({QStringLiteral("Código de Barra"), QStringLiteral("Linha Digitável")});
    rg->SetColumns(2);
    rg->SetBounds(8, y, 300, 44);
    rg->SetItemIndex(0);
    return rg;
}

// Gives a bank-slip page its own grid, but every such grid shows the same DS_Grid. There is one
// set of rows at a time, the one MontaGridCamposBoleto loaded last. NOME_CAMPO has no column here;
// SetaValorCampoBoleto reads it to find the target field.
void TF_Titulo_Pagar_Detalhe_Modalidade::GradeBoleto(ui::TabSheet* sub, int y) {
    auto* g = new ui::DBGrid(this, sub->Name() + QStringLiteral("_Grid"), sub);
    // The favoured bank and the layout sit at the grid's right.
    g->SetBounds(8, y, 496, 150);
    g->SetDataSource(&DS_Grid);
    for (const auto& [campo, titulo, largura] : {std::tuple{"DESCRICAO_CAMPO", "Campo", 220},
                                                 std::tuple{"VALOR_CAMPO", "Valor", 220}}) {
        auto* c = g->Columns.Add();
        c->FieldName = QLatin1String(campo);
        c->Title.Caption = QString::fromUtf8(titulo);
        c->Width = largura;
    }
    // Indexed by sub-tab, so that other methods can reach the grid of a given page.
    GradesBoleto[sub] = g;
}

// The free-text barcode of a bank-slip sub-tab: not bound, it reaches the row only when split.
ui::Edit* TF_Titulo_Pagar_Detalhe_Modalidade::CodigoBarra(ui::TabSheet* sub, const QByteArray& nome) {
    auto* e = new ui::Edit(this, QString::fromLatin1(nome), sub);
    e->SetBounds(8, 214, 500, 21);
    // The list lets FormShow empty these edits for each title. Being unbound, they would otherwise
    // still hold the code typed for the title before.
    CodigosBarra << e;
    return e;
}

// Itaú's bank slips of "30" and "31" name the payer and the drawer of the slip.
void TF_Titulo_Pagar_Detalhe_Modalidade::PagadorItau(ui::TabSheet* sub) {
    // The panel is held in one member and FormShow hides it at the start of each show, so it must
    // be built exactly once, for Itaú's bank-slip page.
    pnlPagadorItau = new ui::Panel(this, QStringLiteral("pnlPagadorItau"), sub);
    pnlPagadorItau->SetCaption(QString());
    pnlPagadorItau->SetBounds(8, 240, 748, 122);
    int y = 2;
    // Two equal blocks, payer at y = 2 and drawer at y = 62, fill the panel's height of 122. The
    // control names are put together from the role, for example edtPagadorItau and
    // edtCnpjSacadorItau.
    for (const auto& [papel, texto, nome, pessoa, cnpj] :
         {std::tuple{"Pagador", "Pagador", "RAZAO_SOCIAL_PAGADOR", "TIPO_PESSOA_PAGADOR", "CNPJ_CPF_PAGADOR"},
          std::tuple{"Sacador", "Sacador", "RAZAO_SOCIAL_SACADOR", "TIPO_PESSOA_SACADOR", "CNPJ_CPF_SACADOR"}}) {
        const QString p = QLatin1String(papel);
        auto* l = new ui::Label(this, QStringLiteral("lbl") + p + QStringLiteral("Itau"), pnlPagadorItau);
        l->SetCaption(QLatin1String(texto));
        l->SetBounds(4, y + 2, 100, 15);
        auto* e = new ui::DBEdit(this, QStringLiteral("edt") + p + QStringLiteral("Itau"), pnlPagadorItau);
        e->SetBounds(4, y + 20, 330, 21);
        e->Bind(modalidades_, QLatin1String(nome));
        auto* rg = new ui::DBRadioGroup(this, QStringLiteral("rgTipoPessoa") + p + QStringLiteral("Itau"), pnlPagadorItau);
        rg->SetCaption(QStringLiteral("Tipo Pessoa"));
        rg->SetItems({QStringLiteral("Física"), QStringLiteral("Jurídica")});
        // The bound column stores F or J; the items above are only what the user reads. Both lists
        // must keep the same order.
        rg->SetValues({QStringLiteral("F"), QStringLiteral("J")});
        rg->SetColumns(2);
        rg->SetBounds(342, y + 2, 200, 50);
        rg->Bind(modalidades_, QLatin1String(pessoa));
        auto* lc = new ui::Label(this, QStringLiteral("lblCnpj") + p + QStringLiteral("Itau"), pnlPagadorItau);
        lc->SetCaption(QStringLiteral("CNPJ/CPF"));
        lc->SetBounds(550, y + 2, 100, 15);
        auto* c = new ui::DBEdit(this, QStringLiteral("edtCnpj") + p + QStringLiteral("Itau"), pnlPagadorItau);
        c->SetBounds(550, y + 20, 180, 21);
        c->Bind(modalidades_, QLatin1String(cnpj));
        y += 60;
    }
}

// The favoured party (name, person kind, tax number) and its account, with the bank's edit and lookup
// button under the names the bank tab gives them.
void TF_Titulo_Pagar_Detalhe_Modalidade::Favorecido(ui::TabSheet* sub, const QString& sufixo, const char* edtBanco,
                                                    const char* botao, int y, ui::Control* paiNome,
                                                    const QString& nomePainel) {
    // Static label helper. The text passes through fromUtf8 because captions such as Agência carry
    // accents.
    auto rotulo = [this](ui::Control* pai, const QString& nome, const char* texto, int x, int yy, int w) {
        auto* l = new ui::Label(this, nome, pai);
        l->SetCaption(QString::fromUtf8(texto));
        l->SetBounds(x, yy, w, 15);
    };
    // Bound edit helper. FormShow finds the favoured party's edits by their bound column and not
    // by name, so a bank tab built through this method is locked and unlocked with the others
    // without further code.
    auto edit = [this](ui::Control* pai, const QString& nome, const char* coluna, int x, int yy, int w) {
        auto* e = new ui::DBEdit(this, nome, pai);
        e->SetBounds(x, yy, w, 21);
        e->Bind(modalidades_, QLatin1String(coluna));
        return e;
    };
    // The lookup banks show the favoured party in their tab's header, above the sub-tabs.
    auto* p = new ui::Panel(this, paiNome ? nomePainel : QStringLiteral("pnlFavorecido") + sufixo,
                            paiNome ? paiNome : static_cast<ui::Control*>(sub));
    p->SetCaption(QString());
    // Without a header parent the party panel stands at y and the account panel 70 below it: with
    // y = 8 they start at 8 and 78. With a header parent the party panel goes to 32 in that
    // header, and the account panel takes y itself because nothing stands above it in the sub-tab.
    p->SetBounds(8, paiNome ? 32 : y, 748, 66);
    rotulo(p, QStringLiteral("lblFavorecido") + sufixo, "Favorecido", 4, 4, 100);
    edit(p, QStringLiteral("edtFavorecido") + sufixo, "RAZAO_SOCIAL_FAVORECIDO", 4, 22, 330);
    auto* pessoa = new ui::DBRadioGroup(this, QStringLiteral("rgTipoPessoa") + sufixo, p);
    pessoa->SetCaption(QStringLiteral("Tipo Pessoa"));
    pessoa->SetItems({QStringLiteral("Física"), QStringLiteral("Jurídica")});
    pessoa->SetValues({QStringLiteral("F"), QStringLiteral("J")});
    pessoa->SetColumns(2);
    pessoa->SetBounds(342, 6, 200, 50);
    pessoa->Bind(modalidades_, QStringLiteral("TIPO_PESSOA_FAVORECIDO"));
    rotulo(p, QStringLiteral("lblCnpjFavorecido") + sufixo, "CNPJ/CPF", 550, 4, 100);
    edit(p, QStringLiteral("edtCnpjFavorecido") + sufixo, "CNPJ_CPF_FAVORECIDO", 550, 22, 180);
    auto* c = new ui::Panel(this, QStringLiteral("pnlDadosFavorecido") + sufixo, sub);
    c->SetCaption(QString());
    c->SetBounds(8, paiNome ? y : y + 70, 748, 50);
    rotulo(c, QStringLiteral("lblBanco") + sufixo, "Banco", 4, 4, 60);
    // The edit and the button take their names from the caller, since code elsewhere looks some of
    // them up by name, as CriaAbas does with DBEdit19.
    edit(c, QLatin1String(edtBanco), "CODIGO_BANCO_FORNECEDOR", 4, 22, 50);
    auto* b = new ui::SpeedButton(this, QLatin1String(botao), c);
    b->SetCaption(QStringLiteral("..."));
    b->SetBounds(56, 22, 23, 21);
    // Collected so that FormShow can switch the lookup buttons of all these panels together when
    // the title has a favoured party. No click handler is set here.
    BotoesBancoFavorecido << b;
    auto* nome = new ui::DBText(this, QStringLiteral("txtBancoCredito") + sufixo, c);
    nome->SetBounds(84, 25, 220, 15);
    nome->Bind(modalidades_, QStringLiteral("BANCO_CREDITO"));
    rotulo(c, QStringLiteral("lblAgencia") + sufixo, "Agência", 312, 4, 60);
    edit(c, QStringLiteral("edtAgencia") + sufixo, "CODIGO_AGENCIA_FORNECEDOR", 312, 22, 70);
    edit(c, QStringLiteral("edtDigitoAgencia") + sufixo, "DIGITO_AGENCIA_FORNECEDOR", 386, 22, 30);
    rotulo(c, QStringLiteral("lblConta") + sufixo, "Conta Corrente", 428, 4, 100);
    edit(c, QStringLiteral("edtConta") + sufixo, "CONTA_CORRENTE_FORNECEDOR", 428, 22, 120);
    edit(c, QStringLiteral("edtDigitoConta") + sufixo, "DIGITO_CONTA_FORNECEDOR", 552, 22, 30);
}

void TF_Titulo_Pagar_Detalhe_Modalidade::CriaAbas() {
    // Puts the label and the drop-down for the forma de lançamento at the top of a tab. The list
    // is bound to DESCRICAO_MODALIDADE, the text of the choice; the handlers set further down
    // react to a change.
    auto forma = [this](ui::TabSheet* sub, const char* nome) {
        auto* l = new ui::Label(this, QStringLiteral("lbl") + QLatin1String(nome), sub);
        l->SetCaption(QStringLiteral("Forma de Lançamento"));
        l->SetBounds(8, 8, 130, 15);
        auto* c = new ui::DBComboBox(this, QLatin1String(nome), sub);
        c->SetBounds(140, 6, 400, 21);
        c->Bind(modalidades_, QStringLiteral("DESCRICAO_MODALIDADE"));
        return c;
    };
    // Old Bradesco.
    TabBradesco = Aba("TabBradesco", "Bradesco");
    // The lists sit above the sub-tabs: each forma shows only its own page.
    DBComboBox1 = forma(TabBradesco, "DBComboBox1");
    // Moves the sub-tabs down by 34 to make room for the list. The height drops by the same
    // amount, from the 436 that Aba gives to 402, so the bottom edge stays where it was.
    PaginasBanco.at(TabBradesco)->SetBounds(0, 34, 772, 402);
    ui::TabSheet* s = SubAba(TabBradesco, "TabSheet_cc", "Crédito em Conta Corrente");
    Favorecido(s, QStringLiteral("BradescoCC"), "DBEdit19", "SpeedButton2", 8);
    // Favorecido creates this edit but returns nothing, so it is fetched by the name passed in the
    // line above. If the two names differ the member stays null; FormShow tests for that before it
    // uses the edit.
    DBEdit19 = findChild<ui::DBEdit*>(QStringLiteral("DBEdit19"));
    s = SubAba(TabBradesco, "TabSheet_terceiro", "Título de Terceiro");
    rg_Linha_Barra = TipoLayout(s, "rg_Linha_Barra", 8);
    lb_Linha_Barra = new ui::Label(this, QStringLiteral("lb_Linha_Barra"), s);
    lb_Linha_Barra->SetCaption(QStringLiteral("Código de Barra"));
    lb_Linha_Barra->SetBounds(316, 24, 180, 15);
    GradeBoleto(s, 58);
    CodigoBarra(s, "ed_Codigo_Barra");
    SubAba(TabBradesco, "TabSheet_doc", "DOC - Documento de Ordem de Crédito");
    SubAba(TabBradesco, "TabSheet_ChequeOp", "Cheque OP");
    SubAba(TabBradesco, "TabDDA", "Rastreamento de Títulos (DDA)");
    // HSBC.
    TabHSBC = Aba("TabHSBC", "HSBC");
    DBComboBox2 = forma(TabHSBC, "DBComboBox2");
    PaginasBanco.at(TabHSBC)->SetBounds(0, 34, 772, 402);
    s = SubAba(TabHSBC, "TabSheet1", "Crédito em Conta Corrente");
    // Both lists are drop-downs whose keys are discarded: their value changes only by picking an item.
    for (const auto& [lista, mudou] : {std::pair{DBComboBox1, &TF_Titulo_Pagar_Detalhe_Modalidade::DBComboBox1Change},
                                       std::pair{DBComboBox2, &TF_Titulo_Pagar_Detalhe_Modalidade::DBComboBox2Change}}) {
        // The items must be set for both lists together, which is why this loop waits until
        // DBComboBox2 exists. ItensLista is asked by control name, so renaming a list also changes
        // which items it asks for.
        QStringList itens;
        for (const ItemFormaLancamento& i : ItensLista(lista->Name())) itens << QString::fromUtf8(i.texto);
        lista->SetItems(itens);
        // The capture makes its own copy of the member pointer. A structured binding cannot be
        // captured by name before C++20, and the handler runs long after the loop's variables are
        // gone.
        lista->OnChange = [this, mudou = mudou](ui::Component&) { (this->*mudou)(); };
        lista->OnKeyDown = [](ui::Control&, int& key, ui::TShiftState) { key = 0; };
        lista->OnKeyPress = [](ui::Control&, QChar& key) { key = QChar(); };
    }
    Favorecido(s, QStringLiteral("HSBC"), "DBEdit6", "SpeedButton8", 8);
    s = SubAba(TabHSBC, "TabSheet2", "Liquidação de Títulos em Carteira de Cobrança no HSBC");
    rgTipoLayoutHSBC = TipoLayout(s, "rgTipoLayoutHSBC", 8);
    GradeBoleto(s, 58);
    CodigoBarra(s, "edtCodBarHSBC");
    // The banks whose tabs share the credit, bank-slip and tax sub-tabs.
    struct Banco {
        // The table holds addresses of the form's members, here and in layout and lista. The loop
        // can therefore create each bank's controls and store them in the right member, which
        // other methods then use directly.
        ui::TabSheet** aba;
        const char* nome;
        const char* texto;
        const char* sufixo;
        const char* edtBanco;
        const char* botao;
        ui::RadioGroup** layout;
        const char* nomeLayout;
        ui::DBComboBox** lista;
        const char* nomeLista;
        // Handler for a change of the bank's list. It may be null only for the entry with suffix
        // BB, whose handler is set in a branch of its own; for any other bank a null here would be
        // called on the first change.
        void (TF_Titulo_Pagar_Detalhe_Modalidade::*mudou)();
    };
    // One entry per bank with the same three parts: list, credit page and bank-slip page. The
    // suffix builds the page names, so Itau gives TabCreditoCCItau and TabDupBancariaItau, and the
    // code after the loop looks pages up by such names.
    for (const Banco& b : {Banco{&TabBrasil, "TabBrasil", "Banco do Brasil", "BB", "dbeCodBancoForn", "psqBancoBB1",
                                 &rgTipoLayoutBB, "rgTipoLayoutBB", &dbFormaLancamento, "dbFormaLancamento", nullptr},
                           Banco{&TabReal, "TabReal", "Banco Real", "Real", "dbeCodBancoFornReal", "psqBancoReal1",
                                 &rgTipoLayoutReal, "rgTipoLayoutReal", &dbFormaLancamentoReal, "dbFormaLancamentoReal",
                                 &TF_Titulo_Pagar_Detalhe_Modalidade::dbFormaLancamentoRealChange},
                           Banco{&TabUnibanco, "TabUnibanco", "Unibanco", "Unb", "dbeCodBancoFornUnb", "psqBancoUnb1",
                                 &rgTipoLayoutUnb, "rgTipoLayoutUnb", &dbFormaLancamentoUnb, "dbFormaLancamentoUnb",
                                 &TF_Titulo_Pagar_Detalhe_Modalidade::dbFormaLancamentoUnbChange},
                           Banco{&TabCitibank, "TabCitibank", "CitiBank", "Ctb", "dbeCodBancoFornCtb", "psqBancoCtb1",
                                 &rgTipoLayoutCtb, "rgTipoLayoutCtb", &dbFormaLancamentoCtb, "dbFormaLancamentoCtb",
                                 &TF_Titulo_Pagar_Detalhe_Modalidade::dbFormaLancamentoCtbChange},
                           Banco{&TabItau, "TabItau", "Itaú", "Itau", "dbeCodBancoFornItau", "psqBancoItau1",
                                 &rgTipoLayoutItau, "rgTipoLayoutItau", &dbFormaLancamentoItau, "dbFormaLancamentoItau",
                                 &TF_Titulo_Pagar_Detalhe_Modalidade::dbFormaLancamentoItauChange},
                           Banco{&TabSantander, "TabSantander", "Santander", "Santander", "dbeCodBancoFornSantander",
                                 "psqBancoSantander1", &rgTipoLayoutSantander, "rgTipoLayoutSantander",
                                 &dbFormaLancamentoSantander, "dbFormaLancamentoSantander",
                                 &TF_Titulo_Pagar_Detalhe_Modalidade::dbFormaLancamentoSantanderChange},
                           Banco{&TabBradescoCNAB240, "TabBradescoCNAB240", "Bradesco", "Bradesco",
                                 "dbeCodBancoFornBradesco", "psqBancoBradesco", &rgTipoLayoutBradesco,
                                 "rgTipoLayoutBradesco", &DBCBFormaLancamentoBradesco,
                                 "DBCBFormaLancamentoBradesco",
                                 &TF_Titulo_Pagar_Detalhe_Modalidade::DBCBFormaLancamentoBradescoChange}}) {
        const QByteArray sufixo(b.sufixo);
        *b.aba = Aba(b.nome, b.texto);
        const QByteArray credito = "TabCreditoCC" + sufixo;
        s = SubAba(*b.aba, credito.constData(), "Crédito em Conta Corrente");
        // Above the sub-tabs: the choice hides the credit sub-tab for the other families.
        *b.lista = forma(*b.aba, b.nomeLista);
        (*b.lista)->SetStyle(ui::csDropDownList);
        PaginasBanco.at(*b.aba)->SetBounds(0, 34, 772, 402);
        // Banco do Brasil takes its items from its own function and calls two steps on a change:
        // the forma's rules are applied first and the page is shown afterwards. FormShow runs them
        // in the same order.
        if (sufixo == "BB") {
            dbFormaLancamento->SetItems(ItensFormaLancamentoBB());
            dbFormaLancamento->OnChange = [this](ui::Component&) {
                AplicaFormaLancamentoBB();
                MostraFormaLancamento();
            };
        } else {
            QStringList itens;
            for (const ItemFormaLancamento& i : ItensLista(QLatin1String(b.nomeLista))) itens << QString::fromUtf8(i.texto);
            (*b.lista)->SetItems(itens);
            (*b.lista)->OnChange = [this, mudou = b.mudou](ui::Component&) { (this->*mudou)(); };
        }
        // Starts at y = 34, so the account panel of these banks comes to 104.
        Favorecido(s, QLatin1String(b.sufixo), b.edtBanco, b.botao, 34);
        const QByteArray dup = "TabDupBancaria" + sufixo;
        s = SubAba(*b.aba, dup.constData(), "Liquidação de Títulos em Carteira de Cobrança");
        *b.layout = TipoLayout(s, b.nomeLayout, 8);
        GradeBoleto(s, 58);
        CodigoBarra(s, "edtCodBar" + sufixo);
    }
    // Has to follow the loop, because at() throws unless the loop has already made the page
    // TabDupBancariaItau.
    PagadorItau(SubAbas.at(QStringLiteral("TabDupBancariaItau")));
    SubAba(TabBrasil, "TabTributoBB", "Tributo");
    SubAba(TabReal, "TabTributoReal", "Tributo ");
    SubAba(TabReal, "TabIpvaReal", "Ipva");
    SubAba(TabUnibanco, "TabTributoUnb", "Tributo ");
    SubAba(TabItau, "TabTributoItau", "Tributo ");
    SubAba(TabItau, "TabIpvaItau", "Ipva");
    SubAba(TabItau, "tbPIX", "Pix");
    SubAba(TabSantander, "TabTributoSantander", "Tributo ");
    SubAba(TabSantander, "TabIpvaSantander", "Ipva");
    s = SubAba(TabSantander, "TabContasTributosComCodigoBarrasSantander", "Contas e Tributos com Código de Barras");
    rgTipoLayoutSantanderCtaTriComCodigoBarra = TipoLayout(s, "rgTipoLayoutSantanderCtaTriComCodigoBarra", 8);
    SubAba(TabBradescoCNAB240, "TabTributoBradesco", "Tributo ");
    SubAba(TabBradescoCNAB240, "TabIpvaBradeco", "Ipva");
    s = SubAba(TabBradescoCNAB240, "TabContasTributosComCodigoBarras", "Contas e Tributos com Código de Barras");
    rgTipoLayoutBradescoCtaTriComCodigoBarra = TipoLayout(s, "rgTipoLayoutBradescoCtaTriComCodigoBarra", 8);
    s = SubAba(TabBradescoCNAB240, "TabPix", "Pix");
    cxDBRG_tipo_chave_pix = new ui::DBRadioGroup(this, QStringLiteral("cxDBRG_tipo_chave_pix"), s);
    cxDBRG_tipo_chave_pix->SetCaption(QStringLiteral("Tipo Chave"));
    cxDBRG_tipo_chave_pix->SetItems({QStringLiteral("Telefone"), QStringLiteral("E-mail"), QStringLiteral("CPF/CNPJ"),
                                     QStringLiteral("Chave Aleatória")});
    // The stored codes pair with the captions by position: Telefone is 01, E-mail 02, CPF/CNPJ 03
    // and Chave Aleatória 04. Reordering one list alone would store the wrong kind of key.
    cxDBRG_tipo_chave_pix->SetValues({QStringLiteral("01"), QStringLiteral("02"), QStringLiteral("03"), QStringLiteral("04")});
    cxDBRG_tipo_chave_pix->SetColumns(4);
    cxDBRG_tipo_chave_pix->SetBounds(8, 8, 500, 44);
    cxDBRG_tipo_chave_pix->Bind(modalidades_, QStringLiteral("TIPO_CHAVE"));
    auto* lchave = new ui::Label(this, QStringLiteral("lblChavePix"), s);
    lchave->SetCaption(QStringLiteral("Chave Pix"));
    lchave->SetBounds(8, 58, 80, 15);
    DBM_chave_pix = new ui::DBMemo(this, QStringLiteral("DBM_chave_pix"), s);
    DBM_chave_pix->SetBounds(8, 76, 400, 40);
    DBM_chave_pix->Bind(modalidades_, QStringLiteral("CHAVE_PIX"));
    // Leaving the key runs the check that B_GravaClick also calls before it saves a forma "45".
    DBM_chave_pix->OnExit = [this](ui::Component&) { DBM_chave_pixExit(); };
    auto* lqr = new ui::Label(this, QStringLiteral("lblPixQRCode"), s);
    lqr->SetCaption(QStringLiteral("Pix QRCode"));
    lqr->SetBounds(8, 122, 80, 15);
    DBM_pix_qrcode = new ui::DBMemo(this, QStringLiteral("DBM_pix_qrcode"), s);
    DBM_pix_qrcode->SetBounds(8, 140, 748, 56);
    DBM_pix_qrcode->Bind(modalidades_, QStringLiteral("PIX_QRCODE"));
    cxDBRG_tipo_conta = new ui::DBRadioGroup(this, QStringLiteral("cxDBRG_tipo_conta"), s);
    cxDBRG_tipo_conta->SetCaption(QStringLiteral("Tipo Conta"));
    cxDBRG_tipo_conta->SetItems({QStringLiteral("Conta Corrente"), QStringLiteral("Conta Pagamento"), QStringLiteral("Conta Poupança")});
    // Again paired with the captions by position, so Conta Poupança is stored as 03.
    cxDBRG_tipo_conta->SetValues({QStringLiteral("01"), QStringLiteral("02"), QStringLiteral("03")});
    cxDBRG_tipo_conta->SetColumns(3);
    cxDBRG_tipo_conta->SetBounds(8, 202, 500, 44);
    cxDBRG_tipo_conta->Bind(modalidades_, QStringLiteral("TIPO_CONTA"));
    // A PIX pays by credit into the key's account; "45" sets it.
    rgpBradescoTipoPagamentoPix = new ui::DBRadioGroup(this, QStringLiteral("rgpBradescoTipoPagamentoPix"), s);
    rgpBradescoTipoPagamentoPix->SetCaption(QStringLiteral("Tipo Pagamento"));
    rgpBradescoTipoPagamentoPix->SetItems({QStringLiteral(" Crédito em Conta")});
    rgpBradescoTipoPagamentoPix->SetValues({QStringLiteral("01")});
    rgpBradescoTipoPagamentoPix->SetBounds(420, 76, 200, 44);
    rgpBradescoTipoPagamentoPix->Bind(modalidades_, QStringLiteral("FINALIDADE_DOC"));

    // The banks whose formas de lançamento come from their code list.
    CriaAbasListaBanco();
    // The panels and fields are built before CriaHandlersBanco and CriaHandlersPix run, so that
    // the controls exist when handlers are attached to them. A new building step belongs above
    // those two calls.
    CriaPaineisTributo();
    CriaPixItau();
    CriaEscolhasDoc();
    CriaContasTributo();
    CriaCapturaBoleto();
    CriaHandlersBanco();
    CriaHandlersPix();
    // Every bank tab starts hidden, and MostraTabBanco shows the one that fits the row. The loop
    // stands last because tabBanrisul, tabSafra, tabSofisa and TbSSicoob are not assigned in this
    // method's own lines: they have to be set by the calls above before they are used here.
    for (ui::TabSheet* aba : {TabBrasil, TabSantander, tabBanrisul, TabBradesco, TabBradescoCNAB240, TabItau, TabReal,
                              TabHSBC, TabUnibanco, tabSafra, tabSofisa, TabCitibank, TbSSicoob})
        aba->SetTabVisible(false);
}

// Turns the two constant tables into lookup queries that need no database table, one SELECT from
// DUAL per entry joined by UNION ALL. It only stores text and runs nothing.
void TF_Titulo_Pagar_Detalhe_Modalidade::FormCreate(ui::Component& sender) {
    TF_DetailGrid2::FormCreate(sender);
    const QString etiqueta = QStringLiteral("/*PRG #6018 */ ");
    QStringList linhas;
    // Code 1201, for instance, becomes SELECT 1201 "Código", followed by its quoted description
    // and '1' as "Tipo documento". The two texts go into one arg call, which fills both places at
    // once, so a percent sign in a description, as in "45%", cannot be taken for a placeholder.
    for (const CodigoGps& c : kCodigosGps)
        linhas << QStringLiteral("SELECT %1 \"Código\", %2 \"Descrição\", %3 \"Tipo documento\" FROM DUAL")
                      .arg(c.codigo)
                      .arg(Texto(QString::fromUtf8(c.descricao)), Texto(QLatin1String(c.tipo)));
    // Sorts by the third column, the document type. The aliases contain accents and spaces, so the
    // position is the simpler reference after a UNION.
    SQL_TipoDocUnb = etiqueta + linhas.join(QStringLiteral("\nUNION ALL\n")) + QStringLiteral("\nORDER BY 3");
    linhas.clear();
    for (const auto& f : kFiliaisCitiBank)
        linhas << QStringLiteral("SELECT %1 \"Código\", %2 \"Filial\" FROM DUAL")
                      .arg(Texto(QLatin1String(f[0])), Texto(QString::fromUtf8(f[1])));
    SQL_FilialCitiBank = etiqueta + linhas.join(QStringLiteral("\nUNION ALL\n"));
    // The pattern for one grid row. A single arg call replaces every %1, so for row 2 the
    // parameters are DESCRICAO_CAMPO2, VALOR_CAMPO2 and NOME_CAMPO2. The numbers keep the
    // parameters of the joined rows apart.
    SQL_Boleto = QStringLiteral("SELECT :DESCRICAO_CAMPO%1 DESCRICAO_CAMPO, :VALOR_CAMPO%1 VALOR_CAMPO, :NOME_CAMPO%1 "
                                "NOME_CAMPO FROM DUAL");
}

// Maps a bank code to its tab, or to null for a bank without one. Bank 237 has two tabs, and
// leiaute_pagfor decides: "CNAB 240" gives TabBradescoCNAB240 and any other value the older
// TabBradesco. A new bank must also be added to EscolhaLayoutDoBanco and to the tab lists in
// CriaAbas and MostraTabBanco.
ui::TabSheet* TF_Titulo_Pagar_Detalhe_Modalidade::TabDoBanco(int banco) const {
    switch (banco) {
        case 1: return TabBrasil;
        case 33: return TabSantander;
        case 41: return tabBanrisul;
        case 237: return leiaute_pagfor == QLatin1String("CNAB 240") ? TabBradescoCNAB240 : TabBradesco;
        case 341: return TabItau;
        case 356: return TabReal;
        case 399: return TabHSBC;
        case 409: return TabUnibanco;
        case 422: return tabSafra;
        case 637: return tabSofisa;
        case 745: return TabCitibank;
        case 756: return TbSSicoob;
        default: return nullptr;
    }
}

// Brings the tabs in line with the bank of the current row. With no active row, no bank or a bank
// without a tab, aba stays null, and the loop then hides every tab in the list.
void TF_Titulo_Pagar_Detalhe_Modalidade::MostraTabBanco() {
    data::Query* t = Linha();
    ui::TabSheet* aba = nullptr;
    int banco = 0;
    if (t && t->Active() && !Campo(*t, "CODIGO_BANCO_MODALIDADE")->IsNull()) {
        banco = Campo(*t, "CODIGO_BANCO_MODALIDADE")->AsInteger();
        aba = TabDoBanco(banco);
    }
    for (ui::TabSheet* a : {TabBrasil, TabSantander, tabBanrisul, TabBradesco, TabBradescoCNAB240, TabItau, TabReal,
                            TabHSBC, TabUnibanco, tabSafra, tabSofisa, TabCitibank, TbSSicoob})
        a->SetTabVisible(a == aba);
    // The active page is set only after its tab has become visible.
    if (aba) PageControl1->SetActivePage(aba);
    // Emptied before MostraFormaLancamento runs, so that the value kept for the previous bank does
    // not carry over to this one.
    V_ModalidadePagamento.clear();
    // Only these four banks read their formas from the lookup queries. The queries are opened
    // before MostraFormaLancamento, so that the lists already belong to the new bank.
    if (aba && (banco == 41 || banco == 422 || banco == 637 || banco == 756)) AbreListasBanco();
    MostraFormaLancamento();
}

// Reloads the four code lists for the row's bank. Each query is closed first, since a new
// parameter value takes effect only when the query is opened again.
void TF_Titulo_Pagar_Detalhe_Modalidade::AbreListasBanco() {
    data::Query* t = Linha();
    if (!t) return;
    const QVariant banco = Campo(*t, "CODIGO_BANCO_MODALIDADE")->Value();
    for (data::Query* q : {&Q_ModalidadePagFor, &Q_FinalidadeDocPagto, &Q_CompTipoServicoPagto, &Q_FinalidadeTedPagto}) {
        q->Close();
        q->ParamByName(QStringLiteral("codigo_banco"))->SetValue(banco);
        q->Open();
    }
}

// A change of bank tab shows the chosen forma's page again for the tab now in front.
void TF_Titulo_Pagar_Detalhe_Modalidade::PageControl1Change(ui::Component&) {
    MostraFormaLancamento();
}

// Returns the layout choice of the bank-slip page for the row's bank, or null without an active
// row or for a bank not listed. MontaGridCamposBoleto takes null as a sign to do nothing. The
// separate choices for taxes with a barcode are not returned here.
ui::RadioGroup* TF_Titulo_Pagar_Detalhe_Modalidade::EscolhaLayoutDoBanco() const {
    data::Query* t = Linha();
    if (!t || !t->Active()) return nullptr;
    switch (Campo(*t, "CODIGO_BANCO_MODALIDADE")->AsInteger()) {
        case 1: return rgTipoLayoutBB;
        case 33: return rgTipoLayoutSantander;
        case 41: return rgpBanrisulTipoLayout;
        // The CNAB 240 tab has its own bank-slip choice: the old tab's is not on screen then.
        case 237: return leiaute_pagfor == QLatin1String("CNAB 240") ? rgTipoLayoutBradesco : rg_Linha_Barra;
        case 341: return rgTipoLayoutItau;
        case 356: return rgTipoLayoutReal;
        case 399: return rgTipoLayoutHSBC;
        case 409: return rgTipoLayoutUnb;
        case 422: return rgpSafraTipoLayout;
        case 637: return rgpSofisaTipoLayout;
        case 745: return rgTipoLayoutCtb;
        case 756: return RdGTipoLayoutSicoob;
        default: return nullptr;
    }
}

// Loads the grid with the fields that the row's barcode type and the chosen layout consist of,
// each with the value the payment row holds now. V_CONFIG_BOLETO names the fields; the grid's
// query is then put together with one SELECT per field. If the row, the layout choice or the
// barcode type is missing, the grid stays as it is.
void TF_Titulo_Pagar_Detalhe_Modalidade::MontaGridCamposBoleto() {
    data::Query* t = Linha();
    ui::RadioGroup* escolha = EscolhaLayoutDoBanco();
    if (!t || !escolha || Campo(*t, "ID_TIPO_CODBAR")->IsNull()) return;
    data::Query campos(&Data_Base(), "Q_CamposBoleto");
    campos.SQL().SetText(QStringLiteral(
        "SELECT DISTINCT DESCRICAO, NOME_CAMPO FROM VELDA_FIN.V_CONFIG_BOLETO\n"
        " WHERE NVL(ID_TIPO_CODBAR, 0) = :ID_TIPO_CODBAR AND TIPO = :TIPO"));
    campos.ParamByName(QStringLiteral("ID_TIPO_CODBAR"))->SetValue(Campo(*t, "ID_TIPO_CODBAR")->Value());
    // With nothing selected the index is below 0, and the query then asks for layout 0, the
    // barcode.
    campos.ParamByName(QStringLiteral("TIPO"))->SetAsInteger(escolha->ItemIndex() < 0 ? 0 : escolha->ItemIndex());
    campos.Open();
    // Closed before the test for an empty result, so a barcode type without configured fields
    // leaves an empty grid and not the fields of the one before.
    Q_Grid.Close();
    if (campos.IsEmpty()) return;
    QStringList selects;
    // The values are kept aside during the loop because the numbered parameters exist only after
    // the complete SQL text has been set.
    struct Valor {
        QString descricao, valor, nome;
    };
    QList<Valor> valores;
    int n = 0;
    for (campos.First(); !campos.Eof(); campos.Next()) {
        ++n;
        selects << SQL_Boleto.arg(n);
        Valor v;
        v.descricao = campos.Fields(0)->AsString();
        v.nome = campos.Fields(1)->AsString();
        // The configured name may have no column in the payment row. FindField then gives null,
        // and the field is still listed, with a blank value.
        const data::Field* coluna = t->FindField(v.nome);
        if (coluna) {
            // Numbers are shown with at most two decimals and no trailing zeros: 150.00 appears as
            // 150. An empty number must be handled apart, or it would be shown as a zero.
            if (coluna->DataType() == data::ftFloat || coluna->DataType() == data::ftBCD)
                v.valor = coluna->IsNull() ? QString() : rtl::FormatFloat(QStringLiteral("0.##"), coluna->AsFloat());
            else
                v.valor = coluna->AsString();
        }
        // Oracle treats an empty string as NULL, so a single blank stands for "no value".
        // SetaValorCampoBoleto trims it away again when it copies back.
        if (v.valor.isEmpty()) v.valor = QStringLiteral(" ");
        valores << v;
    }
    Q_Grid.SQL().SetText(selects.join(QStringLiteral("\nUNION ALL\n")));
    for (int i = 0; i < valores.size(); ++i) {
        // List positions start at 0 but the parameters at 1: valores[0] fills DESCRICAO_CAMPO1,
        // VALOR_CAMPO1 and NOME_CAMPO1. This has to match the numbering used for selects above.
        const QString k = QString::number(i + 1);
        Q_Grid.ParamByName(QStringLiteral("DESCRICAO_CAMPO") + k)->SetAsString(valores[i].descricao);
        Q_Grid.ParamByName(QStringLiteral("VALOR_CAMPO") + k)->SetAsString(valores[i].valor);
        Q_Grid.ParamByName(QStringLiteral("NOME_CAMPO") + k)->SetAsString(valores[i].nome);
    }
    // The copy back waits until the grid holds this row's fields.
    auto antes = Q_Grid.BeforeScroll;
    auto depois = Q_Grid.AfterScroll;
    Q_Grid.BeforeScroll = nullptr;
    Q_Grid.AfterScroll = nullptr;
    Q_Grid.Open();
    // The handlers return only after Open, because opening places the cursor on the first row and
    // would otherwise start a copy into the payment row.
    Q_Grid.BeforeScroll = antes;
    Q_Grid.AfterScroll = depois;
}

// Writes grid values into the payment row's columns of the same name. With false it copies the
// current grid row only, as the scroll events need; with true it goes through all rows, for a
// caller that needs the complete slip. It does nothing unless the payment row is in edit or insert
// and the grid holds rows.
void TF_Titulo_Pagar_Detalhe_Modalidade::SetaValorCampoBoleto(bool todosCampos) {
    data::Query* t = Linha();
    if (!EmEdicao(t) || !Q_Grid.Active() || Q_Grid.IsEmpty()) return;
    auto copia = [&] {
        const QString nome = Campo(Q_Grid, "NOME_CAMPO")->AsString().trimmed();
        if (nome.isEmpty()) return;
        // A name without a matching column is skipped. Trimming removes the blank that stands for
        // an empty value.
        if (data::Field* f = t->FindField(nome)) f->SetAsString(Campo(Q_Grid, "VALOR_CAMPO")->AsString().trimmed());
    };
    if (!todosCampos) {
        copia();
        return;
    }
    // The loop moves the cursor itself, so the scroll handlers are taken off. Otherwise each step
    // would call this method again and copy the same rows several times.
    auto antes = Q_Grid.BeforeScroll;
    auto depois = Q_Grid.AfterScroll;
    Q_Grid.BeforeScroll = nullptr;
    Q_Grid.AfterScroll = nullptr;
    // The bookmark puts the user back on the grid row that was current before the pass.
    const data::TBookmark marca = Q_Grid.GetBookmark();
    for (Q_Grid.First(); !Q_Grid.Eof(); Q_Grid.Next()) copia();
    Q_Grid.GotoBookmark(marca);
    Q_Grid.BeforeScroll = antes;
    Q_Grid.AfterScroll = depois;
}

// Opens the serial barcode reader with the settings stored for the company and this computer. The
// port is closed first, the settings are applied while it is closed, and Open comes last. A
// failure on the way ends in one message, and the form stays usable without the reader.
void TF_Titulo_Pagar_Detalhe_Modalidade::AbreLeitorCodBar() {
    try {
        if (ComPortLeitor->Connected()) ComPortLeitor->Close();
        Q_ParametroPerifericos.Close();
        Q_ParametroPerifericos.ParamByName(QStringLiteral("codigo_empresa"))->SetAsInteger(EmpresaAtual());
        // The station name is compared exactly in the SQL, so it is put into upper case here and
        // has to be stored that way.
        Q_ParametroPerifericos.ParamByName(QStringLiteral("estacao"))->SetAsString(NomeComputadorCliente().toUpper());
        Q_ParametroPerifericos.Open();
        // A station without a settings row has no reader set up. The method ends quietly and the
        // port stays closed.
        if (Q_ParametroPerifericos.IsEmpty()) return;
        auto v = [this](const char* c) { return Q_ParametroPerifericos.FieldByName(QLatin1String(c)); };
        ComPortLeitor->Port = v("PORTA_LEITOR")->AsString();
        const int baud = v("BITS_SEGUNDOS_LEITOR")->AsInteger();
        // A rate outside this list is ignored and the present one stays in force; the data bits
        // below follow the same rule with 5 to 8.
        if (baud == 2400 || baud == 4800 || baud == 9600 || baud == 14400 || baud == 19200 || baud == 38400)
            ComPortLeitor->BaudRate = baud;
        const int bits = v("BITS_DADOS_LEITOR")->AsInteger();
        if (bits >= 5 && bits <= 8) ComPortLeitor->DataBits = bits;
        const double parada = v("BITS_PARADA_LEITOR")->AsFloat();
        // The comparison with 1.5 is exact, since that number has an exact binary form. Whatever
        // is neither 1 nor 1.5 selects two stop bits.
        ComPortLeitor->StopBits = parada == 1     ? ui::TStopBits::sbOneStopBit
                                  : parada == 1.5 ? ui::TStopBits::sbOne5StopBits
                                                  : ui::TStopBits::sbTwoStopBits;
        const QString paridade = v("PARIDADE_LEITOR")->AsString();
        // Ímpar is compared through QStringLiteral because its accent would not survive
        // QLatin1String from a UTF-8 source. A text that matches none of the four names selects
        // space parity.
        ComPortLeitor->Parity = paridade == QLatin1String("Nenhum")  ? ui::TParityBits::prNone
                                : paridade == QLatin1String("Par")   ? ui::TParityBits::prEven
                                : paridade == QStringLiteral("Ímpar") ? ui::TParityBits::prOdd
                                : paridade == QLatin1String("Marca") ? ui::TParityBits::prMark
                                                                     : ui::TParityBits::prSpace;
        const QString fluxo = v("CONTROLE_FLUXO_LEITOR")->AsString();
        // Unlike parity, an unknown flow control text changes nothing.
        if (fluxo == QLatin1String("Nenhum"))
            ComPortLeitor->FlowControl = ui::TFlowControl::fcNone;
        else if (fluxo == QLatin1String("Hardware"))
            ComPortLeitor->FlowControl = ui::TFlowControl::fcHardware;
        else if (fluxo == QLatin1String("Software"))
            ComPortLeitor->FlowControl = ui::TFlowControl::fcSoftware;
        ComDataPacketLeitor->StartString.clear();
        // A packet ends at carriage return and line feed, so the reader must be set to send both
        // after each code.
        ComDataPacketLeitor->StopString = QStringLiteral("\r\n");
        ComPortLeitor->Open();
    } catch (const std::exception&) {
        ui::MessageDlg(QStringLiteral("Problemas ao abrir conexão com o leitor de CodBar!\rVerifique as suas "
                                      "configurações no cadastro de parâmetros ou no botão \"Leitor\" desta Tela!"),
                       ui::mtError, ui::MsgDlgButtons{ui::mbOK});
    }
}


// The port's own settings, kept as chosen (the station's are read only when the form opens); a port that
// cannot be opened is not told here.
void TF_Titulo_Pagar_Detalhe_Modalidade::B_LeitorClick() {
    try {
        // The settings dialog works on a closed port. Afterwards the port is opened only if the
        // dialog has not done so itself.
        if (ComPortLeitor->Connected()) ComPortLeitor->Close();
        ui::ConfiguraPorta(*ComPortLeitor);
        if (!ComPortLeitor->Connected()) ComPortLeitor->Open();
    } catch (...) {
    }
}

// Prepares the form for the title now in the editor. The order matters: first the locks of the
// last show are lifted, then the bank tab is chosen, old entries are emptied, the row is
// completed, and only at the end are the locks for this title set.
void TF_Titulo_Pagar_Detalhe_Modalidade::FormShow(ui::Component& sender) {
    TF_Titulo_Pagar_Detalhe* editor = F_Titulo_Pagar_Detalhe;
    if (editor) MainTable = &editor->Q_Titulo_Modalidade;
    FirstTabField = DBEdit2;
    // One form serves every title of the editor: what a closed note or a favoured party locked on the
    // last show is opened again first.
    HabilitaControles(*PageControl1, true);
    for (ui::Control* c : QList<ui::Control*>{DBEdit2, SpeedButton6, SpeedButton7, B_Grava, B_Leitor}) c->SetEnabled(true);
    for (ui::SpeedButton* b : BotoesBancoFavorecido) b->SetEnabled(true);
    // Columns that describe the favoured party and its account. The same list serves to unlock the
    // edits here and to lock them at the end, so a column added once is covered both ways.
    static const QStringList favorecido{"CODIGO_BANCO_FORNECEDOR", "CODIGO_AGENCIA_FORNECEDOR",
                                        "DIGITO_AGENCIA_FORNECEDOR", "CONTA_CORRENTE_FORNECEDOR",
                                        "DIGITO_CONTA_FORNECEDOR", "RAZAO_SOCIAL_FAVORECIDO", "CNPJ_CPF_FAVORECIDO"};
    for (ui::DBEdit* e : findChildren<ui::DBEdit*>()) {
        if (!favorecido.contains(e->DataField())) continue;
        e->SetReadOnly(false);
        e->SetColor(ui::clWindow);
    }
    for (ui::DBRadioGroup* g : findChildren<ui::DBRadioGroup*>())
        if (g->DataField() == QLatin1String("TIPO_PESSOA_FAVORECIDO")) g->SetReadOnly(false);
    DBEdit1->SetReadOnly(false);
    DBEdit1->SetColor(ui::clWindow);
    // The title's purpose is the list's title row.
    if (F_Titulo_Pagar) rgFinalidadeTitulo->Bind(&F_Titulo_Pagar->DS_TituloPagar, QStringLiteral("FINALIDADE_DOC"));
    // The wizard deals with a single payment row, so adding another is switched off.
    B_Novo->SetEnabled(!DoAssistente());
    data::Query* t = Linha();
    // Has to be read before MostraTabBanco, because for bank 237 both the tab and the layout
    // choice depend on it.
    if (t && t->State() == data::dsEdit) leiaute_pagfor = Campo(*t, "LEIAUTE_PAGFOR")->AsString();
    pnlPagadorItau->SetVisible(false);
    MostraTabBanco();
    // A stored key type only sets its key's length.
    for (const auto& [chave, tipo] : {std::pair{DBM_chave_pix, cxDBRG_tipo_chave_pix},
                                      std::pair{edt_Sofisa_chave_pix, ckb_Sofisa_tipo_chave_pix},
                                      std::pair{edt_Banrisul_chave_pix, ckb_Banrisul_tipo_chave_pix},
                                      std::pair{memoChave, cxTipoChave}})
        TamanhoChavePix(chave, tipo);
    TF_DetailGrid2::FormShow(sender);
    // Drops the slip fields of the title shown before, so that no scroll event can copy them into
    // this row.
    Q_Grid.Close();
    if (!t || !t->Active()) return;
    // The forma is read once here, and the PIX handling further down uses this value even if the
    // steps between change the row.
    const QString forma = Campo(*t, "MODALIDADE_PAGAMENTO")->AsString();
    // Runs the exit step of the supplier's bank for a row that already has one. The formas "45"
    // and "47" are left out, as their account fields are cleared below.
    if (forma != QLatin1String("45") && forma != QLatin1String("47") && DBEdit19 && !DBEdit19->Text().isEmpty())
        DBEdit19Exit();
    // Back to index 0, "Código de Barra". These choices are not bound to the row, so they would
    // otherwise keep the setting of the last title.
    for (ui::RadioGroup* rg : {rg_Linha_Barra, rgTipoLayoutHSBC, rgTipoLayoutBB, rgTipoLayoutReal, rgTipoLayoutUnb,
                               rgTipoLayoutCtb, rgTipoLayoutItau, rgTipoLayoutSantander,
                               rgTipoLayoutSantanderCtaTriComCodigoBarra, rgTipoLayoutBradesco,
                               rgTipoLayoutBradescoCtaTriComCodigoBarra, RdGTipoLayoutSicoob, RdGTipoLayoutTributosSicoob,
                               rgpBanrisulTipoLayout, rgpSafraTipoLayout, rgpSofisaTipoLayout,
                               RdGTipoLayoutTributosBanrisul, RdGTipoLayoutTributosSofisa})
        rg->SetItemIndex(0);
    for (ui::Edit* e : CodigosBarra) e->SetText(QString());
    // The index operator yields null if the page does not exist, which the condition covers,
    // whereas at() would throw. The Pix page starts hidden and appears again only for a forma that
    // needs it.
    if (ui::TabSheet* pix = SubAbas[QStringLiteral("TabPix")]) pix->SetTabVisible(false);
    MostraFormaLancamentoHSBC();
    AplicaFormaLancamentoBB();
    MostraFormaLancamento();
    TF_Titulo_Pagar* lista = F_Titulo_Pagar;
    data::Query* titulo = lista ? &lista->Q_TituloPagar : nullptr;
    // A new payment takes the account from the supplier's registration. Only empty columns are
    // filled, so what the row already holds is kept.
    if (t->State() == data::dsInsert && titulo && titulo->Active()) {
        const QVariant fornecedor = Campo(*titulo, "CODIGO_FORNECEDOR")->Value();
        for (const auto& [coluna, origem] :
             {std::pair{"CODIGO_BANCO_FORNECEDOR", "codigo_banco"},
              std::pair{"CONTA_CORRENTE_FORNECEDOR", "conta_corrente_fornecedor"},
              std::pair{"DIGITO_CONTA_FORNECEDOR", "digito_conta_corrente"},
              std::pair{"CODIGO_AGENCIA_FORNECEDOR", "codigo_agencia"},
              std::pair{"DIGITO_AGENCIA_FORNECEDOR", "digito_agencia"}}) {
            data::Field* f = Campo(*t, coluna);
            if (!f->IsNull() && !f->AsString().isEmpty()) continue;
            try {
                // Each value is looked up by itself, and a failed lookup leaves just that column
                // empty.
                const QVariant v = BuscaValorCampo(QStringLiteral("VELDA_MAT.FORNECEDOR"), QLatin1String(origem),
                                                   QStringLiteral("Codigo_Fornecedor"), fornecedor);
                if (v.isValid() && !v.isNull()) f->SetValue(v);
            } catch (const std::exception&) {
                // The next column is tried.
            }
        }
    }
    // A PIX needs no bank account, so those columns are cleared, including what the supplier's
    // registration has just filled in. "45" keeps the key and drops the QR code; "47" keeps the QR
    // code and drops the key with its type. "45" is treated so in any state, "47" only in an edit.
    if (forma == QLatin1String("45") || (forma == QLatin1String("47") && t->State() == data::dsEdit)) {
        if (!EmEdicao(t)) t->Edit();
        for (const char* c : {"CODIGO_BANCO_FORNECEDOR", "BANCO_CREDITO", "CODIGO_AGENCIA_FORNECEDOR",
                              "DIGITO_AGENCIA_FORNECEDOR", "CONTA_CORRENTE_FORNECEDOR", "DIGITO_CONTA_FORNECEDOR"})
            Campo(*t, c)->Clear();
        if (forma == QLatin1String("45"))
            Campo(*t, "PIX_QRCODE")->Clear();
        else {
            Campo(*t, "TIPO_CHAVE")->Clear();
            Campo(*t, "CHAVE_PIX")->Clear();
        }
    }
    // A favoured party on the title means that the account is not the supplier's own, so copying
    // it to the supplier's registration is switched off.
    const bool comFavorecido = titulo && titulo->Active() && Campo(*titulo, "CODIGO_FAVORECIDO")->AsFloat() > 0;
    B_AtualizaCadForn->SetEnabled(!comFavorecido);
    AbreLeitorCodBar();
    // For a closed note everything is disabled after the steps above, since some of them enable
    // controls again.
    if (editor && editor->v_nota_entrada_fechado) {
        HabilitaControles(*PageControl1, false);
        for (ui::Control* c : QList<ui::Control*>{DBEdit2, SpeedButton6, SpeedButton7, B_Novo, B_Grava,
                                                  B_AtualizaCadForn, B_Leitor})
            c->SetEnabled(false);
    }
    if (comFavorecido) {
        for (ui::SpeedButton* b : BotoesBancoFavorecido) b->SetEnabled(false);
        for (ui::DBEdit* e : findChildren<ui::DBEdit*>()) {
            if (favorecido.contains(e->DataField())) e->SetReadOnly(true);
            // The grey colour goes to every read-only edit of the form, also to those locked for
            // another reason.
            if (e->ReadOnly()) e->SetColor(ui::clBtnFace);
        }
        for (ui::DBRadioGroup* g : findChildren<ui::DBRadioGroup*>())
            if (g->DataField() == QLatin1String("TIPO_PESSOA_FAVORECIDO")) g->SetReadOnly(true);
    }
    // Remembers the supplier's bank as it stands after the filling and clearing above.
    NovoCodBanco = Campo(*t, "CODIGO_BANCO_FORNECEDOR")->AsFloat();
}

// Adds Banrisul's PIX rules (bank 41) in front of the general save; other banks go straight to it.
void TF_Titulo_Pagar_Detalhe_Modalidade::Grava() {
    data::Query* t = Linha();
    if (t && Campo(*t, "CODIGO_BANCO_MODALIDADE")->AsInteger() == 41) {
        const QString forma = Campo(*t, "MODALIDADE_PAGAMENTO")->AsString();
        const QString titulo = QStringLiteral(".:: Opção Não Disponível ::.");
        auto recusa = [&titulo](const QString& texto) {
            ui::MessageBox(texto, titulo, ui::MB_OK | ui::MB_ICONINFORMATION);
            // Abort leaves Grava by an exception that shows no further message, so the general
            // save below is never reached and the row stays open for correction.
            rtl::Abort();
        };
        // Item 2 of the clearing choice is PIX, which goes only with forma "45".
        if (rgpBanrisulCamaraCompensacao->ItemIndex() == 2 && forma != QLatin1String("45"))
            recusa(QStringLiteral("Atenção: Somente é permitido PIX para Forma de Lançamento = ") +
                   Aspas(QStringLiteral("Transferências via PIX")));
        if (forma == QLatin1String("45")) {
            const QString inicio = QStringLiteral("Atenção: para Forma de Lançamento = ") +
                                   Aspas(QStringLiteral("Transferências via PIX")) +
                                   QStringLiteral(" é obrigatório o campo ");
            const QString fim = QStringLiteral(" prenchido! Por favor verifique");
            const int tipo = ckb_Banrisul_tipo_chave_pix->ItemIndex();
            if (tipo < 0) recusa(inicio + Aspas(QStringLiteral("Tipo PIX")) + fim);
            // The types at positions 0 to 3 need a key; from position 4 on the row is accepted
            // without one. A key made of blanks counts as missing.
            if (tipo < 4 && Campo(*t, "CHAVE_PIX")->AsString().trimmed().isEmpty())
                recusa(inicio + Aspas(QStringLiteral("CHAVE PIX")) + fim);
        }
    }
    TF_DetailGrid2::Grava();
}

// Has two ways to save. In the return wizard the row is posted and applied here and the form
// closes; otherwise the base class does the work.
void TF_Titulo_Pagar_Detalhe_Modalidade::B_GravaClick(ui::Component& sender) {
    data::Query* t = Linha();
    // The key's exit step is run explicitly, since a click on a toolbar button need not take the
    // focus from the memo.
    if (t && Campo(*t, "MODALIDADE_PAGAMENTO")->AsString() == QLatin1String("45")) DBM_chave_pixExit();
    if (DoAssistente() && t) {
        ExecutaOnExit();
        try {
            if (EmEdicao(t)) t->Post();
            t->ApplyUpdates();
            // No transaction is open around the wizard's title: the row stands on its own.
            if (!Data_Base().CommitAtOnce({t})) t->CommitUpdates();
        } catch (...) {
            // After a failed save the row is put back into edit, so that the user can correct it.
            // The exception goes on to the caller, and Close is not reached.
            if (!EmEdicao(t)) t->Edit();
            throw;
        }
        Close();
        return;
    }
    TF_DetailGrid2::B_GravaClick(sender);
}

// Copies bank, agency and account from the payment row to the supplier of the title on which the
// list stands. It reads the row's present values, so the payment need not be saved first. Without
// an active row or a list form nothing happens.
void TF_Titulo_Pagar_Detalhe_Modalidade::AtualizaContaFornecedor() {
    data::Query* t = Linha();
    TF_Titulo_Pagar* lista = F_Titulo_Pagar;
    if (!t || !t->Active() || !lista) return;
    // Agency and account go as the row holds them: leading zeros and check letters are part of them.
    data::Query q(&Data_Base(), "Q_AtualizaContaFornecedor");
    q.SQL().SetText(QStringLiteral(
        "UPDATE VELDA_MAT.FORNECEDOR SET codigo_banco = :codigo_banco, codigo_agencia = :codigo_agencia,\n"
        "       digito_agencia = :digito_agencia, conta_corrente_fornecedor = :conta_corrente_fornecedor,\n"
        "       digito_conta_corrente = :digito_conta_corrente\n"
        " WHERE codigo_fornecedor = :codigo_fornecedor"));
    q.ParamByName(QStringLiteral("codigo_banco"))->SetValue(Campo(*t, "CODIGO_BANCO_FORNECEDOR")->Value());
    q.ParamByName(QStringLiteral("codigo_agencia"))->SetAsString(Campo(*t, "CODIGO_AGENCIA_FORNECEDOR")->AsString());
    q.ParamByName(QStringLiteral("digito_agencia"))->SetAsString(Campo(*t, "DIGITO_AGENCIA_FORNECEDOR")->AsString());
    q.ParamByName(QStringLiteral("conta_corrente_fornecedor"))
        ->SetAsString(Campo(*t, "CONTA_CORRENTE_FORNECEDOR")->AsString());
    q.ParamByName(QStringLiteral("digito_conta_corrente"))->SetAsString(Campo(*t, "DIGITO_CONTA_FORNECEDOR")->AsString());
    // The supplier comes from the list's current title, not from the payment row.
    q.ParamByName(QStringLiteral("codigo_fornecedor"))->SetValue(Campo(lista->Q_TituloPagar, "CODIGO_FORNECEDOR")->Value());
    q.ExecSQL();
    // The supplier's registration is stored before the box waits for the user, so that no other
    // session's save waits for it (a return wizard's open transaction keeps it instead).
    Data_Base().CommitAtOnce();
    ui::MessageDlg(QStringLiteral("Dados atualizados!"), ui::mtWarning, ui::MsgDlgButtons{ui::mbOK});
}

// Passes the Bradesco page's key and key type to the shared exit step, which takes both controls
// as arguments so that one rule can serve several pages.
void TF_Titulo_Pagar_Detalhe_Modalidade::DBM_chave_pixExit() {
    ChavePixExit(DBM_chave_pix, cxDBRG_tipo_chave_pix);
}
