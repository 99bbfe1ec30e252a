/*
 * Builds the edit screen of one outgoing note in code and keeps its items, tax lines, discounts
 * and totals beside the header. The constructor creates controls, SQL and item forms; FormShow
 * then reads the company's parameters, picks the item page that fits the note's origin and opens
 * the lists. Header fields are reached through nota_, while edit state is tested on MainTable, so
 * both must be the same dataset. Opening an item or tax line saves a header in edit first. Posting
 * an invoiced, stand-alone or return item applies its update and regenerates the note's tax lines;
 * discounts travel with the header's save.
 */
#include "fiscalnotes/register/U_NotasFiscaisDetalhe.h"

#include <memory>

#include "core/U_DataModule_Library.h"
#include "core/U_PesquisaGlobal5.h"
#include "core/U_Utilitarios.h"
#include "core/U_VELDA.h"
#include "platform/hostdb/Decimal.h"
#include "fiscalnotes/items/U_NotasFiscaisAvulsasItensDetalhe.h"
#include "fiscalnotes/items/U_NotasFiscaisDevolucaoItensDetalhe.h"
#include "fiscalnotes/items/U_NotasFiscaisFaturamentoItensDetalhe.h"
#include "fiscalnotes/items/U_NotasFiscaisGadoItensDetalhe.h"
#include "fiscalnotes/items/U_NotasFiscaisTributacaoDetalhe.h"
#include "fiscalnotes/register/U_NotasFiscais.h"
#include "platform/data/Field.h"
#include "platform/rtl/Exceptions.h"
#include "platform/ui/Application.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Editors.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/GridDBGrid.h"
#include "platform/ui/Menus.h"
#include "platform/ui/StdCtrls.h"

// Stays null until something assigns it; the constructor here does not. The destructor clears it
// only when it still points to the instance being destroyed, so a newer instance registered in the
// meantime is not lost.
TF_NotasFiscaisDetalhe* F_NotasFiscaisDetalhe = nullptr;

namespace {

// The query comes back unopened with its text set, and the caller owns it: it is freed when the
// unique_ptr leaves its scope. Parameters must be given before Open or ExecSQL, and field values
// must be read while the pointer is alive, so no Field pointer taken from it may be kept.
std::unique_ptr<data::Query> NovaConsulta(const QString& sql) {
    auto Q = std::make_unique<data::Query>(&Data_Base());
    Q->SQL().SetText(sql);
    return Q;
}

// The fields a referenced note fills, read by its key or by number, species and series.
const char* const kSqlNotaReferencia =
    "SELECT ESPECIE, SERIE, NOTA_SAIDA, ID_NOTA_FISCAL, DATA_EMISSAO FROM VELDA_MAT.NOTA_SAIDA WHERE ";

// The form is owned by the application and not by the detail, so destroying the detail does not
// free it by ownership. Each form made this way needs its LiberaItem in the destructor.
template <class T>
T* CriaItem(T*& global) {
    global = new T(&ui::Application::Instance());
    return global;
}
// The global is emptied before Free, so code that runs during the form's destruction, or after it,
// finds null and not a pointer to a dead form. The change handlers set in FormatosItens rely on
// this null. Calling it twice, or for a form never created, does nothing.
template <class T>
void LiberaItem(T*& global) {
    T* f = global;
    global = nullptr;
    if (f) f->Free();
}

}  // namespace

// Each data source is built on the address of the query declared with it, and the item forms
// receive the addresses of DS_Item_Saida and DS_Tributacao_Saida, so these members must outlive
// them; the destructor frees the forms before the members go. No list is opened here, because the
// note and its company are known only when the form is shown.
TF_NotasFiscaisDetalhe::TF_NotasFiscaisDetalhe(ui::Component* owner, data::DataSource* nota)
    : TF_DetailGrid5(owner, QStringLiteral("F_NotasFiscaisDetalhe")),
      Q_Parametros(&Data_Base(), "Q_Parametros"),
      Q_ModalidadeFrete(&Data_Base(), "Q_ModalidadeFrete"),
      DS_ModalidadeFrete(&Q_ModalidadeFrete, QStringLiteral("DS_ModalidadeFrete")),
      Q_Item_Saida(&Data_Base(), "Q_Item_Saida"),
      Upd_Item_Saida("Upd_Item_Saida"),
      DS_Item_Saida(&Q_Item_Saida, QStringLiteral("DS_Item_Saida")),
      Q_Item_Servico(&Data_Base(), "Q_Item_Servico"),
      Upd_Item_Servico("Upd_Item_Servico"),
      DS_Item_Servico(&Q_Item_Servico, QStringLiteral("DS_Item_Servico")),
      Q_Item_Devolucao(&Data_Base(), "Q_Item_Devolucao"),
      Upd_Item_Devolucao("Upd_Item_Devolucao"),
      DS_Item_Devolucao(&Q_Item_Devolucao, QStringLiteral("DS_Item_Devolucao")),
      Q_Item_Gado(&Data_Base(), "Q_Item_Gado"),
      Upd_Item_Gado("Upd_Item_Gado"),
      DS_Item_Gado(&Q_Item_Gado, QStringLiteral("DS_Item_Gado")),
      Q_Tributacao_Saida(&Data_Base(), "Q_Tributacao_Saida"),
      updtTributacao_Saida("updtTributacao_Saida"),
      DS_Tributacao_Saida(&Q_Tributacao_Saida, QStringLiteral("DS_Tributacao_Saida")),
      Q_Desconto_Nota(&Data_Base(), "Q_Desconto_Nota"),
      Upd_Desconto_Nota("Upd_Desconto_Nota"),
      DS_Desconto_Nota(&Q_Desconto_Nota, QStringLiteral("DS_Desconto_Nota")),
      Q_Totais(&Data_Base(), "Q_Totais"),
      DS_Totais(&Q_Totais, QStringLiteral("DS_Totais")),
      Q_UF(&Data_Base(), "Q_UF"),
      Q_NotaSaidaDocumentos(&Data_Base(), "Q_NotaSaidaDocumentos"),
      DS_NotaSaidaDocumentos(&Q_NotaSaidaDocumentos, QStringLiteral("DS_NotaSaidaDocumentos")),
      nota_(nota) {
    SetCaption(QStringLiteral("Detalhes Nota Fiscal"));
    SetClientWidth(780);
    SetHeight(701);
    // Only the text is set here. FormShow fills CODIGO_EMPRESA and opens it; a company without a
    // row leaves it empty, and the readers in FormShow test IsEmpty before they take a field.
    Q_Parametros.SQL().SetText(
        QStringLiteral("SELECT * FROM VELDA_VEN.PARAMETROS WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA"));
    // The codes are turned into the values TIPO_FRETE holds: modality 0 becomes 'C', 1 becomes
    // 'F', and 9 stays '9'. CODIGO is the key of the freight combo, so changing this mapping would
    // leave stored notes without a matching line. With TODAS = 1 the first half of the condition
    // is true and every modality is listed; with 0 only the six named codes are.
    Q_ModalidadeFrete.SQL().SetText(QStringLiteral(
        "SELECT CASE WHEN CODIGO_MODALIDADE_FRETE = 0 THEN 'C' WHEN CODIGO_MODALIDADE_FRETE = 1 THEN 'F'\n"
        "            ELSE TO_CHAR(CODIGO_MODALIDADE_FRETE) END CODIGO,\n"
        "       SUBSTR(CODIGO_MODALIDADE_FRETE || ' - ' || DESCRICAO, 1, 120) DESCRICAO\n"
        "  FROM VELDA_FIS.MODALIDADE_FRETE_NFE\n"
        " WHERE :TODAS = 1 OR CODIGO_MODALIDADE_FRETE IN (0, 1, 2, 3, 4, 9)\n"
        " ORDER BY CODIGO_MODALIDADE_FRETE"));
    // The controls come first: CriaTributacao and CriaDescontos put their groups on tbValores, and
    // CriaItens puts grids on the item pages and handlers on their buttons. Run in another order,
    // these would use pages and buttons that do not exist yet.
    CriaControles();
    CriaTributacao();
    CriaDescontos();
    CriaItens();
    // Reads the state of the note's customer or supplier from the stored row, not from the edit
    // buffer. AbreUF supplies the note key and reopens it each time an item's operation code has
    // to be checked.
    Q_UF.SQL().SetText(QStringLiteral("SELECT UF UF_CLIENTE_FORNECEDOR FROM VELDA_MAT.NOTA_SAIDA "
                                      "WHERE SEQUENCIAL_NOTA_SAIDA = :sequencial_nota_saida"));
    // The item and tax-line forms live as long as the detail.
    F_NotasFiscaisFaturamentoItensDetalhe =
        new TF_NotasFiscaisFaturamentoItensDetalhe(&ui::Application::Instance(), &DS_Item_Saida);
    // These three forms take only the owner; their dataset is handed over at each AlteraRegistro
    // call. The invoiced item and tax line forms also receive their data source when they are
    // built.
    CriaItem(F_NotasFiscaisAvulsasItensDetalhe);
    CriaItem(F_NotasFiscaisDevolucaoItensDetalhe);
    CriaItem(F_NotasFiscaisGadoItensDetalhe);
    F_NotasFiscaisTributacaoDetalhe =
        new TF_NotasFiscaisTributacaoDetalhe(&ui::Application::Instance(), &DS_Tributacao_Saida);
    Create();
    // The discounts reach the database in the header's save (set after the base's creation, which
    // clears the hook).
    OnCommit = [this](short) {
        // Active is tested first because the hook can run for a save made while the discounts are
        // closed. ApplyUpdates only sends the rows; the cache is cleared by GravaComDescontos once
        // the save has returned, so a failed save still has the discount changes pending.
        if (Q_Desconto_Nota.Active() && Q_Desconto_Nota.UpdatesPending()) Q_Desconto_Nota.ApplyUpdates();
    };
}

// The item and tax-line forms go first, while the queries and data sources they were given are
// still alive: members are destroyed only after this body ends.
TF_NotasFiscaisDetalhe::~TF_NotasFiscaisDetalhe() {
    LiberaItem(F_NotasFiscaisFaturamentoItensDetalhe);
    LiberaItem(F_NotasFiscaisAvulsasItensDetalhe);
    LiberaItem(F_NotasFiscaisDevolucaoItensDetalhe);
    LiberaItem(F_NotasFiscaisGadoItensDetalhe);
    LiberaItem(F_NotasFiscaisTributacaoDetalhe);
    if (F_NotasFiscaisDetalhe == this) F_NotasFiscaisDetalhe = nullptr;
}

// Positions are fixed pixels for a client width of 780. The small lambdas create a control, place
// it and bind it to the note, and the last part attaches lookups and exit checks. A control that
// shows something other than a column of the note, such as the discount total, is made by hand and
// not with them.
void TF_NotasFiscaisDetalhe::CriaControles() {
    data::DataSource* ds = nota_;
    auto rotulo = [this](ui::Control* pai, const QString& nome, const QString& texto, int x, int y) {
        auto* l = new ui::Label(this, nome, pai);
        l->SetCaption(texto);
        l->SetLeft(x);
        l->SetTop(y);
        return l;
    };
    auto campo = [this, ds](ui::Control* pai, const QString& nome, const QString& coluna, int x, int y,
                            int largura) {
        auto* e = new ui::DBEdit(this, nome, pai);
        e->SetBounds(x, y, largura, 21);
        e->Bind(ds, coluna);
        return e;
    };
    // The text is put three pixels below the y it is given, so callers can pass the same y as for
    // the edit on that row: with 18 the edit starts at 18 and the text at 21.
    auto texto = [this, ds](ui::Control* pai, const QString& nome, const QString& coluna, int x, int y,
                            int largura) {
        auto* t = new ui::DBText(this, nome, pai);
        t->SetBounds(x, y + 3, largura, 15);
        t->Bind(ds, coluna);
        return t;
    };
    auto data = [this, ds](ui::Control* pai, const QString& nome, const QString& coluna, int x, int y) {
        auto* d = new ui::DBDateEdit(this, nome, pai);
        d->SetBounds(x, y, 100, 21);
        d->Bind(ds, coluna);
        return d;
    };
    auto painel = [this](ui::Control* pai, const QString& nome, int x, int y, int w, int h) {
        auto* p = new ui::Panel(this, nome, pai);
        p->SetBounds(x, y, w, h);
        return p;
    };
    auto grupo = [this](ui::Control* pai, const QString& nome, const QString& titulo, int x, int y, int w,
                        int h) {
        auto* g = new ui::GroupBox(this, nome, pai);
        g->SetCaption(titulo);
        g->SetBounds(x, y, w, h);
        return g;
    };
    // The button is a child of the edit's own parent, so it is hidden and disabled along with that
    // panel. It starts one pixel after the edit: for DBEdit5, at left 198 and 60 wide, that is 198
    // + 60 + 1 = 259. The edit must already have its bounds.
    auto pesquisa = [this](ui::DBEdit* e, const QString& nome) {
        auto* b = new ui::SpeedButton(this, nome, static_cast<ui::Control*>(e->Parent()));
        b->SetBounds(e->Left() + e->Width() + 1, e->Top(), 20, 21);
        b->SetCaption(QStringLiteral("..."));
        return b;
    };

    // ---- Header ----
    Panel20 = new ui::Panel(this, QStringLiteral("Panel20"), this);
    Panel20->SetAlign(ui::alTop);
    // Exactly the 84 of Panel1 plus the 44 of PanelCategoria. The property panel is placed at 128,
    // below the visible part, and shows only when DecidePropriedade raises this height to 148.
    Panel20->SetHeight(128);
    Panel1 = painel(Panel20, QStringLiteral("Panel1"), 0, 0, 780, 84);
    ui::Control* c = Panel1;
    rotulo(c, QStringLiteral("Label1"), QStringLiteral("Número"), 8, 2);
    DBEdit1 = campo(c, QStringLiteral("DBEdit1"), QStringLiteral("NOTA_SAIDA"), 8, 18, 80);
    rotulo(c, QStringLiteral("Label2"), QStringLiteral("Espécie"), 94, 2);
    DBEdit2 = campo(c, QStringLiteral("DBEdit2"), QStringLiteral("ESPECIE"), 94, 18, 50);
    rotulo(c, QStringLiteral("Label3"), QStringLiteral("Série"), 150, 2);
    DBEdit3 = campo(c, QStringLiteral("DBEdit3"), QStringLiteral("SERIE"), 150, 18, 40);
    LabelCliente = rotulo(c, QStringLiteral("LabelCliente"), QStringLiteral("Cliente"), 198, 2);
    // The width is fixed because EscolheItens later changes the caption to "Fornecedor" for a
    // return; with automatic sizing the label would change width with it.
    LabelCliente->SetAutoSize(false);
    LabelCliente->SetWidth(70);
    DBEdit5 = campo(c, QStringLiteral("DBEdit5"), QStringLiteral("CODIGO_CLIENTE"), 198, 18, 60);
    B_Cliente = pesquisa(DBEdit5, QStringLiteral("B_Cliente"));
    DBText2 = texto(c, QStringLiteral("DBText2"), QStringLiteral("RAZAO_SOCIAL_CLIENTE"), 282, 18, 300);
    GroupSituacao = grupo(c, QStringLiteral("GroupSituacao"), QStringLiteral("Situação"), 590, 2, 182, 40);
    texto(GroupSituacao, QStringLiteral("DBTextSituacao"), QStringLiteral("DESC_SITUACAO"), 8, 14, 166);
    rotulo(c, QStringLiteral("Label4"), QStringLiteral("Empresa"), 8, 42);
    DBEdit25 = campo(c, QStringLiteral("DBEdit25"), QStringLiteral("CODIGO_EMPRESA"), 8, 58, 50);
    B_Empresa = pesquisa(DBEdit25, QStringLiteral("B_Empresa"));
    texto(c, QStringLiteral("DBTextEmpresa"), QStringLiteral("RAZAO_SOCIAL"), 82, 58, 300);
    rotulo(c, QStringLiteral("Label5"), QStringLiteral("UF"), 390, 42);
    DBEdit26 = campo(c, QStringLiteral("DBEdit26"), QStringLiteral("UF"), 390, 58, 34);
    B_UF = pesquisa(DBEdit26, QStringLiteral("B_UF"));
    texto(c, QStringLiteral("DBTextUF"), QStringLiteral("DESCRICAO_UF"), 448, 58, 200);

    PanelCategoria = painel(Panel20, QStringLiteral("PanelCategoria"), 0, 84, 780, 44);
    rotulo(PanelCategoria, QStringLiteral("Label6"), QStringLiteral("Categoria"), 8, 2);
    DBEdit11 = campo(PanelCategoria, QStringLiteral("DBEdit11"),
                     QStringLiteral("SEQUENCIAL_CATEGORIA_PEDIDO"), 8, 18, 60);
    B_Categoria = pesquisa(DBEdit11, QStringLiteral("B_Categoria"));
    texto(PanelCategoria, QStringLiteral("DBTextCategoria"), QStringLiteral("DESCRICAO_CATEGORIA"), 92, 18,
          250);
    rotulo(PanelCategoria, QStringLiteral("Label7"), QStringLiteral("Chave de Acesso NF-e"), 350, 2);
    DBEdit_ChaveAcessoNFe = campo(PanelCategoria, QStringLiteral("DBEdit_ChaveAcessoNFe"),
                                  QStringLiteral("CHAVE_ACESSO_NFE"), 350, 18, 420);

    panel_propriedade = painel(Panel20, QStringLiteral("panel_propriedade"), 0, 128, 780, 20);
    rotulo(panel_propriedade, QStringLiteral("Label8"), QStringLiteral("Propriedade"), 8, 2);
    DBEdit14 = campo(panel_propriedade, QStringLiteral("DBEdit14"), QStringLiteral("ID_PROPRIEDADE_RURAL"),
                     90, 0, 60);
    B_Propriedade = pesquisa(DBEdit14, QStringLiteral("B_Propriedade"));
    texto(panel_propriedade, QStringLiteral("DBTextPropriedade"), QStringLiteral("DESCRICAO"), 174, 0, 300);

    // ---- Pages ----
    PageControl1 = new ui::PageControl(this, QStringLiteral("PageControl1"), this);
    PageControl1->SetAlign(ui::alClient);
    auto aba = [this](const QString& nome, const QString& titulo) {
        auto* t = new ui::TabSheet(this, nome, PageControl1);
        t->SetCaption(titulo);
        return t;
    };
    TbCorpoNota = aba(QStringLiteral("TbCorpoNota"), QStringLiteral("Corpo da Nota"));
    // Four pages share the caption "&Itens", since EscolheItens leaves only one of them visible
    // for a note. The user sees a single items page, whichever table the rows come from.
    tbItensFaturamento = aba(QStringLiteral("tbItensFaturamento"), QStringLiteral("&Itens"));
    tbItensAvulsa = aba(QStringLiteral("tbItensAvulsa"), QStringLiteral("&Itens"));
    tbItensDevolucao = aba(QStringLiteral("tbItensDevolucao"), QStringLiteral("&Itens"));
    tbItensGado = aba(QStringLiteral("tbItensGado"), QStringLiteral("&Itens"));
    tbTransporte = aba(QStringLiteral("tbTransporte"), QStringLiteral("Trans&porte"));
    tbValores = aba(QStringLiteral("tbValores"), QStringLiteral("&Valores"));
    TabDocumentosReferenciados =
        aba(QStringLiteral("TabDocumentosReferenciados"), QStringLiteral("Documentos Referenciados"));
    auto modifica = [this](ui::TabSheet* pagina, const QString& nome) {
        auto* b = new ui::SpeedButton(this, nome, pagina);
        b->SetBounds(8, 8, 90, 25);
        b->SetCaption(QStringLiteral("&Modifica"));
        return b;
    };
    B_Modifica = modifica(tbItensFaturamento, QStringLiteral("B_Modifica"));
    b_modifica_item = modifica(tbItensAvulsa, QStringLiteral("b_modifica_item"));
    b_modifica_item_devolucao = modifica(tbItensDevolucao, QStringLiteral("b_modifica_item_devolucao"));
    b_modifica_item_gado = modifica(tbItensGado, QStringLiteral("b_modifica_item_gado"));

    // ---- Body of the note ----
    c = TbCorpoNota;
    // This group and the coupon group below it are alternatives: validaCategoria shows one of them
    // or neither, from flags of the note's category.
    PainelNotaReferencia =
        grupo(c, QStringLiteral("PainelNotaReferencia"), QStringLiteral("Nota Referência"), 8, 4, 560, 48);
    ui::Control* g = PainelNotaReferencia;
    DBEditEspecieReferencia = campo(g, QStringLiteral("DBEditEspecieReferencia"),
                                    QStringLiteral("ESPECIE_REFERENCIADA"), 8, 18, 50);
    // Species and series cannot be typed. They are filled by the note lookup, and the exit check
    // of the number uses them to find the note, so a number typed while they are empty is not
    // checked.
    DBEditEspecieReferencia->SetReadOnly(true);
    DBEditSerieReferencia =
        campo(g, QStringLiteral("DBEditSerieReferencia"), QStringLiteral("SERIE_REFERENCIADA"), 62, 18, 40);
    DBEditSerieReferencia->SetReadOnly(true);
    DBEditNumeroReferencia = campo(g, QStringLiteral("DBEditNumeroReferencia"),
                                   QStringLiteral("NUMERO_NOTA_REFERENCIADA"), 106, 18, 90);
    B_Nota_Referencia = pesquisa(DBEditNumeroReferencia, QStringLiteral("B_Nota_Referencia"));
    texto(g, QStringLiteral("DBTextDataReferencia"), QStringLiteral("DATA_EMISSAO_REFERENCIADA"), 230, 18,
          100);
    PainelCupomFiscal = grupo(c, QStringLiteral("PainelCupomFiscal"),
                              QStringLiteral("Cupom Fiscal Referenciado"), 8, 56, 560, 48);
    g = PainelCupomFiscal;
    DBEdit8 = campo(g, QStringLiteral("DBEdit8"), QStringLiteral("CODIGO_PDV"), 8, 18, 60);
    b_ecf = pesquisa(DBEdit8, QStringLiteral("b_ecf"));
    texto(g, QStringLiteral("DBTextNomePDV"), QStringLiteral("NOME_PDV"), 92, 18, 180);
    campo(g, QStringLiteral("DBEditNumeroCupom"), QStringLiteral("NUMERO_CUPOM_FISCAL"), 280, 18, 90);
    data(g, QStringLiteral("DBEditDataCupom"), QStringLiteral("DATA_EMISSAO_CUPOM_FISCAL"), 376, 18);
    rotulo(c, QStringLiteral("Label10"), QStringLiteral("Moeda"), 8, 110);
    DBEdit27 = campo(c, QStringLiteral("DBEdit27"), QStringLiteral("CODIGO_INDICE"), 8, 126, 50);
    B_Indice = pesquisa(DBEdit27, QStringLiteral("B_Indice"));
    texto(c, QStringLiteral("DBTextIndice"), QStringLiteral("DESCRICAO_INDICE"), 82, 126, 180);
    rotulo(c, QStringLiteral("Label11"), QStringLiteral("Data Saída"), 280, 110);
    DBEditDataSaida = data(c, QStringLiteral("DBEditDataSaida"), QStringLiteral("DATA_SAIDA"), 280, 126);
    rotulo(c, QStringLiteral("Label12"), QStringLiteral("Data Emissão"), 390, 110);
    DBEditDataEmissao =
        data(c, QStringLiteral("DBEditDataEmissao"), QStringLiteral("DATA_EMISSAO"), 390, 126);
    rotulo(c, QStringLiteral("Label13"), QStringLiteral("Selo Fiscal"), 8, 154);
    campo(c, QStringLiteral("DBEditSeloNumero"), QStringLiteral("SELO_FISCAL_NUMERO"), 8, 170, 90);
    campo(c, QStringLiteral("DBEditSeloDigito"), QStringLiteral("SELO_FISCAL_DIGITO"), 102, 170, 30)
        ->SetCharCase(ui::ecUpperCase);
    campo(c, QStringLiteral("DBEditSeloSerie"), QStringLiteral("SELO_FISCAL_SERIE"), 136, 170, 40)
        ->SetCharCase(ui::ecUpperCase);
    // Captions contain accented letters and are read as UTF-8 below, while control and column
    // names are plain ASCII and read as Latin-1. A new row with an accent in its name or column
    // would need the other conversion.
    struct Volume {
        const char* nome;
        const char* coluna;
        const char* legenda;
        int x;
    };
    for (const Volume& v : {Volume{"DBEditEspecieVolumes", "ESPECIE_VOLUMES", "Espécie Vol.", 190},
                            Volume{"DBEditQuantidadeVolumes", "QUANTIDADE_VOLUMES", "Quantidade", 290},
                            Volume{"DBEditPesoBruto", "PESO_BRUTO", "Peso Bruto", 390},
                            Volume{"DBEditPesoLiquido", "PESO_LIQUIDO", "Peso Líquido", 490},
                            Volume{"DBEditMarca", "MARCA", "Marca", 590}}) {
        rotulo(c, QStringLiteral("Label_") + QString::fromLatin1(v.coluna), QString::fromUtf8(v.legenda), v.x,
               154);
        campo(c, QString::fromLatin1(v.nome), QString::fromLatin1(v.coluna), v.x, 170, 94);
    }
    rotulo(c, QStringLiteral("Label14"), QStringLiteral("Despesas Acessórias"), 8, 198);
    campo(c, QStringLiteral("DBEditDespesas"), QStringLiteral("DESPESAS_ACESSORIAS"), 8, 214, 100)
        ->SetReadOnly(true);
    rotulo(c, QStringLiteral("Label15"), QStringLiteral("Observações do Corpo"), 8, 242);
    auto* corpo = new ui::DBMemo(this, QStringLiteral("DBMemoCorpo"), c);
    corpo->SetBounds(8, 258, 370, 110);
    corpo->Bind(ds, QStringLiteral("OBSERVACOES_CORPO"));
    GroupLivroFiscal = grupo(c, QStringLiteral("GroupLivroFiscal"),
                             QStringLiteral("Observação &Livro Fiscal"), 390, 242, 370, 126);
    auto* livro = new ui::DBMemo(this, QStringLiteral("DBMemoLivro"), GroupLivroFiscal);
    livro->SetBounds(8, 18, 354, 100);
    livro->Bind(ds, QStringLiteral("OBSERVACAO_MANUAL_LIVRO"));
    rotulo(c, QStringLiteral("Label16"), QStringLiteral("Observações"), 8, 374);
    auto* obs = new ui::DBMemo(this, QStringLiteral("DBMemoObservacoes"), c);
    obs->SetBounds(8, 390, 752, 80);
    obs->Bind(ds, QStringLiteral("OBSERVACOES"));

    // ---- Transport ----
    c = tbTransporte;
    rotulo(c, QStringLiteral("Label20"), QStringLiteral("Transportadora"), 8, 4);
    DBEdit12 = campo(c, QStringLiteral("DBEdit12"), QStringLiteral("SEQUENCIAL_TRANSPORTADORA"), 8, 20, 60);
    B_Transportadora = pesquisa(DBEdit12, QStringLiteral("B_Transportadora"));
    texto(c, QStringLiteral("DBTextTransportadora"), QStringLiteral("RAZAO_SOCIAL_TRANSPORTADORA"), 92, 20,
          300);
    LabelFrete = rotulo(c, QStringLiteral("LabelFrete"), QStringLiteral("Valor Frete"), 8, 48);
    // A fixed width for the longer of the two captions: FormShow puts "Base de Cálculo Frete" here
    // when the billing method is METODO_C and "Valor Frete" otherwise.
    LabelFrete->SetAutoSize(false);
    LabelFrete->SetWidth(130);
    DBEditFrete = campo(c, QStringLiteral("DBEditFrete"), QStringLiteral("FRETE"), 8, 64, 100);
    rotulo(c, QStringLiteral("Label21"), QStringLiteral("Alíquota Frete"), 150, 48);
    DBEditAliquotaFrete =
        campo(c, QStringLiteral("DBEditAliquotaFrete"), QStringLiteral("ALIQUOTA_FRETE"), 150, 64, 80);
    rotulo(c, QStringLiteral("Label22"), QStringLiteral("ICMS Frete"), 250, 48);
    campo(c, QStringLiteral("DBEditIcmsFrete"), QStringLiteral("VALOR_ICMS_FRETE"), 250, 64, 100)
        ->SetReadOnly(true);
    rotulo(c, QStringLiteral("Label23"), QStringLiteral("Placa"), 370, 48);
    campo(c, QStringLiteral("DBEditPlaca"), QStringLiteral("PLACA_VEICULO"), 370, 64, 80)
        ->SetCharCase(ui::ecUpperCase);
    rotulo(c, QStringLiteral("Label24"), QStringLiteral("UF Placa"), 460, 48);
    campo(c, QStringLiteral("DBEditUFPlaca"), QStringLiteral("UF_PLACA"), 460, 64, 40)
        ->SetCharCase(ui::ecUpperCase);
    rotulo(c, QStringLiteral("Label25"), QStringLiteral("Modalidade Frete"), 8, 92);
    // The list comes from Q_ModalidadeFrete and the value goes to TIPO_FRETE of the note. The key
    // is the translated code, so choosing modality 0 stores 'C', not '0'.
    DBLookupTipoFrete = new ui::DBLookupComboBox(this, QStringLiteral("DBLookupTipoFrete"), c);
    DBLookupTipoFrete->SetBounds(8, 108, 400, 21);
    DBLookupTipoFrete->SetListSource(&DS_ModalidadeFrete);
    DBLookupTipoFrete->SetKeyField(QStringLiteral("CODIGO"));
    DBLookupTipoFrete->SetListField(QStringLiteral("DESCRICAO"));
    DBLookupTipoFrete->Bind(ds, QStringLiteral("TIPO_FRETE"));

    // ---- Values ----
    GroupTotais = grupo(tbValores, QStringLiteral("GroupTotais"), QStringLiteral("Totais Nota"), 8, 4, 756, 46);
    c = GroupTotais;
    rotulo(c, QStringLiteral("Label30"), QStringLiteral("Produtos"), 8, 20);
    DBEditTotalProdutos = campo(c, QStringLiteral("DBEditTotalProdutos"), QStringLiteral("TOTAL_PRODUTOS"), 62, 17, 110);
    rotulo(c, QStringLiteral("Label32"), QStringLiteral("IPI"), 186, 20);
    DBEditValorIPI = campo(c, QStringLiteral("DBEditValorIPI"), QStringLiteral("VALOR_IPI"), 210, 17, 100);
    rotulo(c, QStringLiteral("Label33"), QStringLiteral("Descontos"), 324, 20);
    // Made without the campo lambda because it reads DS_Totais and not the note. The sum comes
    // from the discount rows in the database, so it is read-only and grey.
    DBEditDescontos = new ui::DBEdit(this, QStringLiteral("DBEditDescontos"), c);
    DBEditDescontos->SetBounds(390, 17, 110, 21);
    DBEditDescontos->Bind(&DS_Totais, QStringLiteral("TOTAL_DESCONTOS"));
    DBEditDescontos->SetReadOnly(true);
    DBEditDescontos->SetColor(ui::clMenu);
    rotulo(c, QStringLiteral("Label31"), QStringLiteral("Total"), 514, 20);
    DBEditValorTotal = campo(c, QStringLiteral("DBEditValorTotal"), QStringLiteral("VALOR_TOTAL"), 550, 17, 110);
    // The products total also on each item page.
    for (ui::TabSheet* pagina : {tbItensFaturamento, tbItensAvulsa, tbItensDevolucao, tbItensGado}) {
        // Drops the leading "tb" to give each page's controls their own names: "tbItensGado" gives
        // "ItensGado", and so "LabelTotalItensGado" and "DBTextTotalItensGado". An item page added
        // to this loop must keep the two-letter prefix, or its names lose real letters.
        const QString sufixo = pagina->Name().mid(2);
        rotulo(pagina, QStringLiteral("LabelTotal") + sufixo, QStringLiteral("Total Produtos"), 560, 12);
        auto* t = new ui::DBText(this, QStringLiteral("DBTextTotal") + sufixo, pagina);
        t->SetBounds(650, 12, 110, 15);
        t->Bind(&DS_Totais, QStringLiteral("TOTAL_PRODUTOS"));
    }

    // ---- Lookups and checks ----
    auto f3 = [](ui::DBEdit* e, ui::SpeedButton* b) {
        // F3 does what the button does, but only if the button could be used itself: a locked or
        // hidden lookup is not reachable from the keyboard. The button is captured by pointer, so
        // it must live as long as the edit; both are owned by this form.
        e->OnKeyDown = [b](ui::Control&, int& key, unsigned) {
            if (key == ui::VK_F3 && b->Visible() && b->Enabled()) b->Click();
        };
    };
    // The queries passed to Pesquisa list the description first and the code second, and the
    // result column 2 is therefore the code. Swapping the columns in the text without changing
    // that number would write the description into the code field.
    B_Categoria->OnClick = [this](ui::Component&) {
        Pesquisa(DBEdit11,
                 QStringLiteral("SELECT DESCRICAO \"Descrição\", SEQUENCIAL_CATEGORIA_PEDIDO \"Código\" "
                                "FROM VELDA_VEN.CATEGORIA_PEDIDO"),
                 2, 1, 1);
    };
    // The description is looked up again from the code in the record, so it follows a typed code
    // as well as one chosen in the lookup, which runs this same handler. An unknown or emptied
    // code gives no description, and Atribui clears the old one.
    DBEdit11->OnExit = [this](ui::Component&) {
        Atribui(QStringLiteral("DESCRICAO_CATEGORIA"),
                BuscaValorCampo(QStringLiteral("VELDA_VEN.CATEGORIA_PEDIDO"), QStringLiteral("DESCRICAO"),
                                QStringLiteral("SEQUENCIAL_CATEGORIA_PEDIDO"),
                                Campo(QStringLiteral("SEQUENCIAL_CATEGORIA_PEDIDO"))->Value()));
        // The category decides which reference group is shown and whether coupon data may stay, so
        // the layout must be worked out again as soon as the code changes.
        validaCategoria();
    };
    B_Indice->OnClick = [this](ui::Component&) {
        Pesquisa(
            DBEdit27,
            QStringLiteral("SELECT DESCRICAO \"Descrição\", CODIGO_INDICE \"Código\" FROM VELDA_FIN.INDICE"),
            2, 1, 1);
    };
    DBEdit27->OnExit = [this](ui::Component&) {
        Atribui(QStringLiteral("DESCRICAO_INDICE"),
                BuscaValorCampo(QStringLiteral("VELDA_FIN.INDICE"), QStringLiteral("DESCRICAO"),
                                QStringLiteral("CODIGO_INDICE"),
                                Campo(QStringLiteral("CODIGO_INDICE"))->Value()));
    };
    B_Transportadora->OnClick = [this](ui::Component&) {
        Pesquisa(DBEdit12,
                 QStringLiteral("SELECT RAZAO_SOCIAL \"Razão Social\", SEQUENCIAL_TRANSPORTADORA \"Código\" "
                                "FROM VELDA_VEN.TRANSPORTADORA"),
                 2, 1, 1);
    };
    // Unlike the PDV and reference-note checks, an unknown carrier code is not refused here: the
    // name is cleared and the user goes on. The category and currency exits behave the same way.
    DBEdit12->OnExit = [this](ui::Component&) {
        Atribui(QStringLiteral("RAZAO_SOCIAL_TRANSPORTADORA"),
                BuscaValorCampo(QStringLiteral("VELDA_VEN.TRANSPORTADORA"), QStringLiteral("RAZAO_SOCIAL"),
                                QStringLiteral("SEQUENCIAL_TRANSPORTADORA"),
                                Campo(QStringLiteral("SEQUENCIAL_TRANSPORTADORA"))->Value()));
    };
    // Calls the dialog directly and not through Pesquisa, because this query needs the company as
    // a parameter: PDV codes are looked up within the note's company. The code is the first column
    // here, hence result 1.
    b_ecf->OnClick = [this](ui::Component&) {
        QVariant resultado;
        F_PesquisaGlobal5->Open(
            QStringLiteral("SELECT CODIGO_PDV \"Código\", NOME_PDV \"Nome\", MODELO \"Modelo\", "
                           "NUMERO_SERIE \"Numero de Série\" FROM VELDA_FIN.PDV "
                           "WHERE CODIGO_EMPRESA = :EMPRESA"),
            {{QStringLiteral("EMPRESA"), Campo(QStringLiteral("CODIGO_EMPRESA"))->Value()}}, 1, resultado,
            QString(), pgWordSearch, 1, 2);
        // A lookup closed without a choice gives an invalid or null value. Leaving here keeps the
        // note out of edit and its PDV as it was.
        if (resultado.isNull() || !resultado.isValid()) return;
        if (!detalhe::EmEdicao(MainTable)) MainTable->Edit();
        Campo(QStringLiteral("CODIGO_PDV"))->SetValue(resultado);
        // Run by hand because setting the field does not make the edit lose the focus. It turns
        // the code into SEQUENCIAL_PDV and NOME_PDV, so the key and name match the chosen code.
        DBEdit8Exit(*DBEdit8);
    };
    // Written apart from the f3 helper: here only the button's visibility is tested.
    DBEdit8->OnKeyDown = [this](ui::Control&, int& key, unsigned) {
        if (key == ui::VK_F3 && b_ecf->Visible()) b_ecf->Click();
    };
    f3(DBEdit11, B_Categoria);
    f3(DBEdit27, B_Indice);
    f3(DBEdit12, B_Transportadora);
    f3(DBEditNumeroReferencia, B_Nota_Referencia);
    DBEdit8->OnExit = [this](ui::Component& s) { DBEdit8Exit(s); };
    DBEditNumeroReferencia->OnExit = [this](ui::Component& s) { DBEditNumeroReferenciaExit(s); };
    B_Nota_Referencia->OnClick = [this](ui::Component& s) { B_Nota_ReferenciaClick(s); };
}

// The column comes from whatever record the note's data source is on at the time of the call.
// Moving that dataset changes what every later call reads, so a value needed across such a move
// must be copied first.
data::Field* TF_NotasFiscaisDetalhe::Campo(const QString& nome) const {
    return nota_->DataSet()->FieldByName(nome);
}

// Writes a note column only when the value really changes. This lets FormShow and the exit checks
// call it freely: a field that already holds the value does not put the header into edit, so
// merely looking at a note need not produce a change to save.
void TF_NotasFiscaisDetalhe::Atribui(const QString& campo, const QVariant& valor) {
    data::Field* f = Campo(campo);
    const QVariant atual = f->Value();
    // An empty string counts as no value, so a description that was not found and a missing value
    // both end in Clear.
    const bool nulo = valor.isNull() || !valor.isValid() ||
                      (valor.typeId() == QMetaType::QString && valor.toString().isEmpty());
    // Two values are compared by their text, so 12 from a numeric column equals "12" from a
    // lookup. Clearing an already null field is no change; writing 0 over a null one is.
    if (nulo ? f->IsNull() : (!f->IsNull() && atual.toString() == valor.toString())) return;
    if (!detalhe::EmEdicao(MainTable)) MainTable->Edit();
    if (nulo)
        f->Clear();
    else
        f->SetValue(valor);
}

// Shared by the category, currency and carrier buttons. The resultado argument is the number,
// counted from 1, of the column whose value goes to the edit's field; campoPadrao and operador are
// only passed on to the dialog. The edit must be bound to a column of the note, since its
// DataField is the target of Atribui.
void TF_NotasFiscaisDetalhe::Pesquisa(ui::DBEdit* edit, const QString& sql, int resultado, int campoPadrao,
                                      int operador) {
    QVariant valor;
    F_PesquisaGlobal5->Open(sql, resultado, valor, QString(), pgWordSearch, operador, campoPadrao);
    if (valor.isNull() || !valor.isValid()) return;
    Atribui(edit->DataField(), valor);
    // The value was written to the record and not typed, so the exit handler is run here to
    // refresh the description and whatever else depends on the code. Without it the old
    // description would stay beside the new code.
    if (edit->OnExit) edit->OnExit(*edit);
}

// ---- Rights and locks ----------------------------------------------------------------------------------

bool TF_NotasFiscaisDetalhe::Usuario_Autorizado_Alterar_Notas() {
    // USER is the login of the database session, so the right belongs to the person connected and
    // needs no parameter.
    auto Q = NovaConsulta(
        QStringLiteral("SELECT ALTERAR_VALOR_NOTA FROM VELDA_RH.FUNCIONARIO WHERE USERNAME = TRIM(USER)"));
    Q->Open();
    // A login without an employee row, or with a value other than 1, may not change the totals.
    // The emptiness test comes first so that no field is read from an empty result.
    return !Q->IsEmpty() && Q->FieldByName(QStringLiteral("ALTERAR_VALOR_NOTA"))->AsInteger() == 1;
}

// The counterpart of desabilitaCampos; both must name the same controls, or one would stay in the
// state of an earlier show. Disabling a panel blocks everything on it, so the edits of Panel1 only
// need their colour changed to look open or locked.
void TF_NotasFiscaisDetalhe::habilitaCampos() {
    Panel1->SetEnabled(true);
    panel_propriedade->SetEnabled(true);
    for (ui::Control* c : std::initializer_list<ui::Control*>{DBEditDataSaida, DBEditDataEmissao, DBEditFrete,
                                                              DBEditAliquotaFrete}) {
        c->SetEnabled(true);
        c->SetColor(ui::clWindow);
    }
    for (ui::SpeedButton* b : {B_Empresa, B_UF, B_Cliente}) b->SetEnabled(true);
    // The property button is enabled only while its panel is shown. DecidePropriedade sets it
    // again later, once the company and billing method have been examined.
    if (panel_propriedade->Visible()) B_Propriedade->SetEnabled(true);
    for (ui::DBEdit* e : {DBEdit1, DBEdit2, DBEdit3, DBEdit25, DBEdit26, DBEdit5}) e->SetColor(ui::clWindow);
}

// Locks the identification of the note: number, species, series, company, state, customer and
// property, plus both dates and the freight value and rate. Category, access key, volumes, carrier
// and notes are on other panels or not named here, and keep their own state.
void TF_NotasFiscaisDetalhe::desabilitaCampos() {
    Panel1->SetEnabled(false);
    panel_propriedade->SetEnabled(false);
    for (ui::Control* c : std::initializer_list<ui::Control*>{DBEditDataSaida, DBEditDataEmissao, DBEditFrete,
                                                              DBEditAliquotaFrete}) {
        c->SetEnabled(false);
        c->SetColor(ui::clMenu);
    }
    for (ui::SpeedButton* b : {B_Empresa, B_UF, B_Cliente, B_Propriedade}) b->SetEnabled(false);
    for (ui::DBEdit* e : {DBEdit1, DBEdit2, DBEdit3, DBEdit25, DBEdit26, DBEdit5}) e->SetColor(ui::clMenu);
}

// ---- Showing -------------------------------------------------------------------------------------------

void TF_NotasFiscaisDetalhe::FormShow(ui::Component& sender) {
    // Taken once from the note before anything is reopened. Most later steps depend on the ones
    // before them: the parameters feed the layout and NF-e steps, the billing method feeds the
    // property decision, and the lock comes after the steps that enable controls.
    const double empresa = Campo(QStringLiteral("CODIGO_EMPRESA"))->AsFloat();
    // 1. The company's parameters.
    Q_Parametros.Close();
    // The query stays open for the whole show; the freight list and the NF-e flag below are read
    // from it, so it must hold this note's company before they run.
    Q_Parametros.ParamByName(QStringLiteral("CODIGO_EMPRESA"))->SetAsFloat(empresa);
    Q_Parametros.Open();
    // 2.
    habilitaCampos();
    // 3. Once the NF-e text exists its access key is fixed.
    {
        // Only the existence of a row matters, so the constant 1 is selected. The test is repeated
        // at each show because the text may have been generated since the last one.
        auto Q = NovaConsulta(
            QStringLiteral("SELECT 1 FROM VELDA_MAT.ARQUIVO_TEXTO_NFE WHERE SEQUENCIAL_NOTA_SAIDA = :nota"));
        Q->ParamByName(QStringLiteral("nota"))
            ->SetAsFloat(Campo(QStringLiteral("SEQUENCIAL_NOTA_SAIDA"))->AsFloat());
        Q->Open();
        const bool gerado = !Q->IsEmpty();
        // Set in both directions: the same form shows one note after another, and a key locked for
        // the previous note must open again for one without generated text.
        DBEdit_ChaveAcessoNFe->SetReadOnly(gerado);
        DBEdit_ChaveAcessoNFe->SetColor(gerado ? ui::clMenu : ui::clWindow);
    }
    // 4.
    FirstTabField = DBEdit25;
    TF_DetailGrid5::FormShow(sender);
    GroupLivroFiscal->SetVisible(true);
    // 5.
    v_calculo_faturamento = LeConfiguracao(QStringLiteral("calculo_faturamento")).toString();
    // The flag belongs to one showing of the form. Cleared here, it makes FormClose run the
    // database validation of the note only for tax changes made since this show.
    alterou_tributacao = false;
    // The freight field is the same in each method; with METODO_C its caption calls the value a
    // calculation base.
    LabelFrete->SetCaption(v_calculo_faturamento == QLatin1String("METODO_C")
                               ? QStringLiteral("Base de Cálculo Frete")
                               : QStringLiteral("Valor Frete"));
    // 6.
    EscolheItens();
    // The page is set after EscolheItens has hidden three of the item pages, so a page left active
    // by the previous note is not kept when it no longer applies.
    PageControl1->SetActivePage(TbCorpoNota);
    // Focus is given only to a control that can take it. The reference group may be hidden by the
    // category, and the currency edit is the second choice; if neither can, the focus stays where
    // the base form put it.
    if (DBEditEspecieReferencia->CanFocus())
        DBEditEspecieReferencia->SetFocus();
    else if (DBEdit27->CanFocus())
        DBEdit27->SetFocus();
    // 7. Freight modalities: all of them from NF-e layout 4 on.
    {
        QString versao = Q_Parametros.IsEmpty()
                             ? QString()
                             : Q_Parametros.FieldByName(QStringLiteral("VERSAO_XML_NFE"))->AsString();
        // A missing or empty version is treated as layout 3.10, which gives the short list. This
        // also guarantees that the character read next exists.
        if (versao.isEmpty()) versao = QStringLiteral("3.10");
        // Only the first digit decides: "3.10" gives 3, so TODAS = 0 and the list has modalities
        // 0, 1, 2, 3, 4 and 9; "4.00" gives 4, so TODAS = 1 and every modality is listed. A
        // version that does not begin with a digit gives 0.
        const QChar primeiro = versao.at(0);
        Q_ModalidadeFrete.Close();
        Q_ModalidadeFrete.ParamByName(QStringLiteral("TODAS"))
            ->SetAsInteger(primeiro.isDigit() && primeiro.digitValue() > 3 ? 1 : 0);
        Q_ModalidadeFrete.Open();
    }
    // The tax lines, discounts and documents are opened for the current note. Each method closes
    // its query first, because a new parameter value takes effect only at the next Open.
    AbreTributacao();
    AbreDescontosETotais();
    AbreDocumentos();
    // 8.
    DecidePropriedade();
    // 9. The value fields only for who may change them.
    const bool autorizado = Usuario_Autorizado_Alterar_Notas();
    // These two sit on the values page and are not touched by desabilitaCampos, so this right
    // alone decides whether they can be edited.
    for (ui::DBEdit* e : {DBEditValorTotal, DBEditTotalProdutos}) {
        e->SetEnabled(autorizado);
        e->SetColor(autorizado ? ui::clWhite : ui::clMenu);
    }
    // 10.
    utiliza_nfe =
        Q_Parametros.IsEmpty() ? 0 : Q_Parametros.FieldByName(QStringLiteral("UTILIZA_NFE"))->AsInteger();
    // A company that uses NF-e (value 1) sees its tax lines but cannot add, change or delete them
    // by hand. The double click of the grid asks the same button whether it is enabled, so it is
    // blocked too.
    for (ui::SpeedButton* b : {btnAdicionaTributacao, btnModificaTributacao, btnExcluiTributacao})
        b->SetEnabled(utiliza_nfe != 1);
    // 11.
    validaCategoria();
    // Must come after habilitaCampos and DecidePropriedade, which enable controls that it locks
    // again. The note therefore opens with its identification locked, whatever the earlier steps
    // decided.
    desabilitaCampos();
    // Kept in a member because the stand-alone item check uses it at each post: with 1 the
    // operation code must fit the states of the company and the customer.
    valida_cfop = Campo(QStringLiteral("VALIDA_CFOP"))->AsInteger();
}

// The note's origin selects one set of page, query and button, and everything after the choice
// works on that set. An origin that is neither "Avulsa" nor "Devolução" falls to the invoiced
// items, the initial values. Besides the page, it decides whether the header shows a customer or a
// supplier.
void TF_NotasFiscaisDetalhe::EscolheItens() {
    const QString origem = Campo(QStringLiteral("DESC_ORIGEM"))->AsString();
    const bool frig =
        RamoAtividadeEmpresa(Campo(QStringLiteral("CODIGO_EMPRESA"))->AsInteger()) == QLatin1String("FRIG");
    ui::TabSheet* pagina = tbItensFaturamento;
    data::Query* lista = &Q_Item_Saida;
    ui::SpeedButton* botao = B_Modifica;
    bool fornecedor = false;
    if (origem == QLatin1String("Avulsa")) {
        pagina = tbItensAvulsa;
        lista = &Q_Item_Servico;
        botao = b_modifica_item;
    } else if (origem == QStringLiteral("Devolução")) {
        // A return goes back to a supplier, so the header is rebound to the supplier's columns for
        // both kinds of return. The accented origin name is compared as a UTF-16 literal, since a
        // Latin-1 string would misread its UTF-8 bytes.
        fornecedor = true;
        // Two conditions lead to the cattle page: the company's line is "FRIG" and SITUACAO_DEV is
        // 0 or less. A "FRIG" return with a value of 1 or more uses the ordinary return page, as
        // does any return of another line.
        if (frig && Campo(QStringLiteral("SITUACAO_DEV"))->AsInteger() <= 0) {
            pagina = tbItensGado;
            lista = &Q_Item_Gado;
            botao = b_modifica_item_gado;
        } else {
            pagina = tbItensDevolucao;
            lista = &Q_Item_Devolucao;
            botao = b_modifica_item_devolucao;
        }
    }
    // Visibility is set on all four pages, so the one used for the previous note disappears when
    // the origin changes.
    for (ui::TabSheet* t : {tbItensFaturamento, tbItensAvulsa, tbItensDevolucao, tbItensGado})
        t->SetTabVisible(t == pagina);
    LabelCliente->SetCaption(fornecedor ? QStringLiteral("Fornecedor") : QStringLiteral("Cliente"));
    // The same edit shows a different column by being bound again. Code that reads the party from
    // the edit gets a supplier code on a return; code that needs the customer must read
    // CODIGO_CLIENTE from the record.
    DBEdit5->Bind(nota_, fornecedor ? QStringLiteral("CODIGO_FORNECEDOR") : QStringLiteral("CODIGO_CLIENTE"));
    DBText2->Bind(nota_, fornecedor ? QStringLiteral("RAZAO_SOCIAL_FORNECEDOR")
                                    : QStringLiteral("RAZAO_SOCIAL_CLIENTE"));
    AbreItens();
    // After AbreItens, since only then is it known whether the chosen list has rows. The other
    // three buttons are left alone because their pages are hidden.
    botao->SetEnabled(lista->Active() && !lista->IsEmpty());
}

// Decides whether the rural property applies. METODO_A is examined first and ends the choice,
// whatever the line of business: the customer must then have entity type 9. For "FRIG" and "SOAP"
// type 5 is needed, for "AGRI" nothing more, and other lines do not show it.
void TF_NotasFiscaisDetalhe::DecidePropriedade() {
    // Asks whether the customer's entity is related to the given entity type. The client table is
    // the bridge from the customer code to the entity, so a customer without an entity, or a
    // return without a customer, has no relationship.
    auto relacionamento = [this](int tipo) {
        auto Q = NovaConsulta(
            QStringLiteral("SELECT 1 FROM VELDA_VEN.RELACIONAMENTO_ENTIDADE R\n"
                           "  JOIN VELDA_VEN.TIPO_ENTIDADE T ON T.ID_TIPO_ENTIDADE = R.ID_TIPO_ENTIDADE\n"
                           "  JOIN VELDA_FIN.CLIENTE C ON C.ID_ENTIDADE = R.ID_ENTIDADE\n"
                           " WHERE T.CODIGO_TIPO_ENTIDADE = :tipo AND C.CODIGO_CLIENTE = :cliente"));
        Q->ParamByName(QStringLiteral("tipo"))->SetAsInteger(tipo);
        Q->ParamByName(QStringLiteral("cliente"))
            ->SetAsFloat(Campo(QStringLiteral("CODIGO_CLIENTE"))->AsFloat());
        Q->Open();
        return !Q->IsEmpty();
    };
    const QString ramo = RamoAtividadeEmpresa(Campo(QStringLiteral("CODIGO_EMPRESA"))->AsInteger());
    bool mostra = false;
    if (v_calculo_faturamento == QLatin1String("METODO_A"))
        mostra = relacionamento(9);
    else if (ramo == QLatin1String("FRIG") || ramo == QLatin1String("SOAP"))
        mostra = relacionamento(5);
    else if (ramo == QLatin1String("AGRI"))
        mostra = true;
    panel_propriedade->SetVisible(mostra);
    // 148 is the normal 128 plus the 20 of the property panel. Making the panel visible is not
    // enough: it lies below the first 128 pixels of Panel20 and would be cut off.
    Panel20->SetHeight(mostra ? 148 : 128);
    // Enabled here for the case where the panel is shown, but FormShow locks the panel and the
    // button again at its end.
    DBEdit14->SetEnabled(mostra);
    B_Propriedade->SetEnabled(mostra);
}

// Adapts the form to the category's flags and is run at each show and each time the category edit
// is left. The branches exclude one another in this order: complement note, referenced fiscal
// coupon, anything else. Coupon data survives only in the second. It may write to the note through
// Atribui and so put it into edit.
void TF_NotasFiscaisDetalhe::validaCategoria() {
    auto Q = NovaConsulta(QStringLiteral(
        "SELECT NVL(NOTA_COMPLEMENTO, 0) NOTA_COMPLEMENTO, NVL(INFORMAR_REF_NFE, 0) INFORMAR_REF_NFE,\n"
        "       NVL(NOTA_TRANSFERENCIA_ICMS, 0) NOTA_TRANSFERENCIA_ICMS,\n"
        "       NVL(CUPOM_FISCAL_REFERENCIADO, 0) CUPOM_FISCAL_REFERENCIADO,\n"
        "       NVL(GERA_ESTORNO_DEB_IND_DEVOLUCAO, 0) GERA_ESTORNO_DEB_IND_DEVOLUCAO\n"
        "  FROM VELDA_VEN.CATEGORIA_PEDIDO WHERE SEQUENCIAL_CATEGORIA_PEDIDO = :categoria"));
    Q->ParamByName(QStringLiteral("categoria"))
        ->SetAsFloat(Campo(QStringLiteral("SEQUENCIAL_CATEGORIA_PEDIDO"))->AsFloat());
    Q->Open();
    auto valor = [&Q](const char* c) { return Q->FieldByName(QLatin1String(c))->AsInteger(); };
    // Hidden before the branches, so the first two leave it hidden; only the last one can show it
    // again.
    TabDocumentosReferenciados->SetTabVisible(false);
    // Kept for CalculoIcms, which passes it to the database procedure. A change of category
    // therefore changes later ICMS calculations for this note.
    NFE_transferencia_icms = valor("NOTA_TRANSFERENCIA_ICMS");
    // Removes a coupon reference that the category does not allow, key and display columns
    // together, so the hidden group leaves no data behind. When the fields are already null
    // Atribui does nothing, and the note does not go into edit.
    auto limpaCupom = [this] {
        for (const char* c :
             {"SEQUENCIAL_PDV", "NUMERO_CUPOM_FISCAL", "DATA_EMISSAO_CUPOM_FISCAL", "CODIGO_PDV", "NOME_PDV"})
            Atribui(QLatin1String(c), QVariant());
    };
    if (valor("NOTA_COMPLEMENTO") == 1) {
        SetHeight(701);
        PainelNotaReferencia->SetVisible(true);
        PainelCupomFiscal->SetVisible(false);
        limpaCupom();
    } else if (valor("CUPOM_FISCAL_REFERENCIADO") == 1) {
        // The coupon layout is 40 pixels taller than the 701 of the other two. The coupon fields
        // are not cleared here, since this is the category they belong to.
        SetHeight(741);
        PainelNotaReferencia->SetVisible(false);
        PainelCupomFiscal->SetVisible(true);
    } else {
        SetHeight(701);
        PainelNotaReferencia->SetVisible(false);
        PainelCupomFiscal->SetVisible(false);
        limpaCupom();
        // The referenced documents page is offered only when the category is neither complement
        // nor coupon and its INFORMAR_REF_NFE is 1.
        TabDocumentosReferenciados->SetTabVisible(valor("INFORMAR_REF_NFE") == 1);
    }
    // The category's flag is copied to the note, where the return item form gets it from. The
    // query gives 0 for a category without the flag, and a note that holds null differs from 0, so
    // this can start an edit of the header.
    Atribui(QStringLiteral("GERA_ESTORNO_DEB_IND_DEVOLUCAO"), valor("GERA_ESTORNO_DEB_IND_DEVOLUCAO"));
}

// ---- Checks of the header ------------------------------------------------------------------------------

void TF_NotasFiscaisDetalhe::DBEdit8Exit(ui::Component&) {
    // Replaces the typed PDV code by the key and name of the PDV in the note's company. The note
    // must never keep the key of another code, so each outcome writes or clears both columns.
    const QString codigo = DBEdit8->Text().trimmed();
    // An emptied code is valid: it means no PDV. Key and name go with it and no message is shown.
    if (codigo.isEmpty()) {
        Atribui(QStringLiteral("SEQUENCIAL_PDV"), QVariant());
        Atribui(QStringLiteral("NOME_PDV"), QVariant());
        return;
    }
    auto Q =
        NovaConsulta(QStringLiteral("SELECT SEQUENCIAL_PDV, NOME_PDV FROM VELDA_FIN.PDV WHERE CODIGO_EMPRESA "
                                    "= :empresa AND CODIGO_PDV = :codigo"));
    Q->ParamByName(QStringLiteral("empresa"))->SetAsFloat(Campo(QStringLiteral("CODIGO_EMPRESA"))->AsFloat());
    Q->ParamByName(QStringLiteral("codigo"))->SetAsString(codigo);
    Q->Open();
    // The old key and name are cleared before the message, so the record does not point to the
    // previous PDV beside the rejected code while the user corrects it.
    if (Q->IsEmpty()) {
        Atribui(QStringLiteral("SEQUENCIAL_PDV"), QVariant());
        Atribui(QStringLiteral("NOME_PDV"), QVariant());
        ui::MessageDlg(QStringLiteral("ATENÇÃO: Equipamento ECF não cadastro. Por favor verifique!"),
                       ui::mtWarning, ui::MsgDlgButtons{ui::mbOK});
        if (DBEdit8->CanFocus()) DBEdit8->SetFocus();
        // Ends the handler by a silent exception, so whatever called the exit check does not
        // continue. When the check runs as part of saving, the note is not saved with an unknown
        // code.
        rtl::Abort();
    }
    Atribui(QStringLiteral("SEQUENCIAL_PDV"), Q->FieldByName(QStringLiteral("SEQUENCIAL_PDV"))->Value());
    Atribui(QStringLiteral("NOME_PDV"), Q->FieldByName(QStringLiteral("NOME_PDV"))->Value());
}

// Completes the reference from a typed number. The lookup button fills the same five columns from
// the note's key; here the note is searched by number, species, series and company together, since
// a number alone may belong to several notes.
void TF_NotasFiscaisDetalhe::DBEditNumeroReferenciaExit(ui::Component&) {
    const QString numero = DBEditNumeroReferencia->Text().trimmed();
    // Without a number there is no referenced note, so its key and date are removed. Species and
    // series stay, and a new number can then be checked against them.
    if (numero.isEmpty()) {
        Atribui(QStringLiteral("ID_NOTA_FISCAL_REFERENCIA"), QVariant());
        Atribui(QStringLiteral("DATA_EMISSAO_REFERENCIADA"), QVariant());
        return;
    }
    const QString especie = Campo(QStringLiteral("ESPECIE_REFERENCIADA"))->AsString();
    const QString serie = Campo(QStringLiteral("SERIE_REFERENCIADA"))->AsString();
    // A number without species or series does not identify a note. The handler leaves without a
    // message and without changing the stored key, and the lookup is the way to choose the note.
    if (especie.isEmpty() || serie.isEmpty()) return;
    auto Q = NovaConsulta(QString::fromLatin1(kSqlNotaReferencia) +
                          QStringLiteral("NOTA_SAIDA = :numero AND ESPECIE = :especie AND SERIE = :serie "
                                         "AND CODIGO_EMPRESA = :empresa"));
    Q->ParamByName(QStringLiteral("numero"))->SetAsString(numero);
    Q->ParamByName(QStringLiteral("especie"))->SetAsString(especie);
    Q->ParamByName(QStringLiteral("serie"))->SetAsString(serie);
    Q->ParamByName(QStringLiteral("empresa"))->SetAsFloat(Campo(QStringLiteral("CODIGO_EMPRESA"))->AsFloat());
    Q->Open();
    if (Q->IsEmpty()) {
        ui::MessageDlg(QStringLiteral("Nota de Referência não encontrada!"), ui::mtInformation,
                       ui::MsgDlgButtons{ui::mbOK});
        if (DBEditNumeroReferencia->CanFocus()) DBEditNumeroReferencia->SetFocus();
        // Stops the caller after the focus has gone back to the number. Nothing has been written
        // at this point, so the key and date are still those of the last note found.
        rtl::Abort();
    }
    // The values are taken back from the note found, so the reference holds the database's own
    // spelling of species, series and number and not what was typed.
    Atribui(QStringLiteral("ESPECIE_REFERENCIADA"), Q->FieldByName(QStringLiteral("ESPECIE"))->Value());
    Atribui(QStringLiteral("SERIE_REFERENCIADA"), Q->FieldByName(QStringLiteral("SERIE"))->Value());
    Atribui(QStringLiteral("NUMERO_NOTA_REFERENCIADA"),
            Q->FieldByName(QStringLiteral("NOTA_SAIDA"))->Value());
    Atribui(QStringLiteral("ID_NOTA_FISCAL_REFERENCIA"),
            Q->FieldByName(QStringLiteral("ID_NOTA_FISCAL"))->Value());
    Atribui(QStringLiteral("DATA_EMISSAO_REFERENCIADA"),
            Q->FieldByName(QStringLiteral("DATA_EMISSAO"))->Value());
}

void TF_NotasFiscaisDetalhe::B_Nota_ReferenciaClick(ui::Component&) {
    // The notes of the customer's tax number (head office included) in selection 0.
    LimpaClausulaIn(0);
    {
        // The tax number is read for the current customer, because the search covers notes of
        // every customer that shares it and not only those of this customer code.
        auto Q =
            NovaConsulta(QStringLiteral("SELECT CGC FROM VELDA_FIN.CLIENTE WHERE CODIGO_CLIENTE = :cliente"));
        Q->ParamByName(QStringLiteral("cliente"))
            ->SetAsFloat(Campo(QStringLiteral("CODIGO_CLIENTE"))->AsFloat());
        Q->Open();
        // The value goes into VELDA.CLAUSULA_IN under key 0, and the query below reads it twice
        // from there: once against the customer's own number and once against that of its head
        // office. Key 0 was emptied just before, so a value of an earlier search does not widen
        // the result.
        InsereClausulaIn(0, Q->IsEmpty() ? QString() : Q->FieldByName(QStringLiteral("CGC"))->AsString());
    }
    // The lookup's selection is all this button writes: a cancelled edit does not keep it in a transaction
    // (the note's own changes are written in the save's transaction).
    Data_Base().CommitAtOnce();
    // The shared dialog gets its own size back whatever happens.
    struct Tamanho {
        // The members are filled in this order by the braces below: dialog, height, width, search
        // width. The destructor puts the sizes back on each way out of the method, including an
        // exception from the dialog or the query, which matters because other lookups use the same
        // dialog object.
        TF_PesquisaGlobal5* d;
        int altura, largura, busca;
        ~Tamanho() {
            d->SetHeight(altura);
            d->SetWidth(largura);
            d->Word_Search->SetWidth(busca);
        }
    } tamanho{F_PesquisaGlobal5, F_PesquisaGlobal5->Height(), F_PesquisaGlobal5->Width(),
              F_PesquisaGlobal5->Word_Search->Width()};
    F_PesquisaGlobal5->SetHeight(513);
    F_PesquisaGlobal5->SetWidth(693);
    F_PesquisaGlobal5->Word_Search->SetWidth(439);
    F_PesquisaGlobal5->SetPosition(ui::poScreenCenter);
    // Receives the eighth column of the query, ID_NOTA_FISCAL, as asked by the 8 in the call.
    // Adding or removing a column before it means changing that number. Cancelled and "R" notes,
    // and notes without a row in NOTA_FISCAL, are not offered.
    QVariant id;
    // The notes of the note's own company.
    F_PesquisaGlobal5->Open(
        QStringLiteral(
            "SELECT N.ESPECIE \"Espécie\", N.SERIE \"Série\", N.NOTA_SAIDA \"Nota Saída\",\n"
            "       N.DATA_SAIDA \"Data Saída\", N.DATA_EMISSAO \"Data Emissão\", N.VALOR_TOTAL \"Valor "
            "Total\",\n"
            "       N.CODIGO_EMPRESA \"Codigo Empresa\", N.ID_NOTA_FISCAL \"Id Nota\"\n"
            "  FROM VELDA_MAT.NOTA_SAIDA N\n"
            "  JOIN VELDA_FIN.CLIENTE C ON C.CODIGO_CLIENTE = N.CODIGO_CLIENTE\n"
            " WHERE N.CODIGO_EMPRESA = :EMPRESA\n"
            "   AND NVL(N.SITUACAO, ' ') NOT IN ('C', 'R')\n"
            "   AND EXISTS (SELECT 1 FROM VELDA_NFE.NOTA_FISCAL F WHERE F.ID_NOTA_FISCAL = "
            "N.ID_NOTA_FISCAL)\n"
            "   AND (C.CGC IN (SELECT CARACTER FROM VELDA.CLAUSULA_IN WHERE CHAVE = 0)\n"
            "        OR C.CGC_MATRIZ IN (SELECT CARACTER FROM VELDA.CLAUSULA_IN WHERE CHAVE = 0))"),
        {{QStringLiteral("EMPRESA"), Campo(QStringLiteral("CODIGO_EMPRESA"))->Value()}}, 8, id, QString(),
        pgWordSearch, 2, 3);
    // Nothing chosen: the reference stays as it was and the dialog gets its size back on return.
    if (id.isNull() || !id.isValid()) return;
    // The key alone identifies the note, so the other values are read from it again and not taken
    // from the dialog, which returns a single column.
    auto Q = NovaConsulta(QString::fromLatin1(kSqlNotaReferencia) + QStringLiteral("ID_NOTA_FISCAL = :id"));
    Q->ParamByName(QStringLiteral("id"))->SetAsFloat(id.toDouble());
    Q->Open();
    // The note can be gone between the choice and this read. The method just returns: it is a
    // button click, with no exit or save to stop, unlike the same case in
    // DBEditNumeroReferenciaExit.
    if (Q->IsEmpty()) {
        ui::MessageDlg(QStringLiteral("Erro ao buscar dados da nota"), ui::mtError,
                       ui::MsgDlgButtons{ui::mbOK});
        if (DBEditNumeroReferencia->CanFocus()) DBEditNumeroReferencia->SetFocus();
        return;
    }
    Atribui(QStringLiteral("ESPECIE_REFERENCIADA"), Q->FieldByName(QStringLiteral("ESPECIE"))->Value());
    Atribui(QStringLiteral("SERIE_REFERENCIADA"), Q->FieldByName(QStringLiteral("SERIE"))->Value());
    Atribui(QStringLiteral("NUMERO_NOTA_REFERENCIADA"),
            Q->FieldByName(QStringLiteral("NOTA_SAIDA"))->Value());
    Atribui(QStringLiteral("ID_NOTA_FISCAL_REFERENCIA"),
            Q->FieldByName(QStringLiteral("ID_NOTA_FISCAL"))->Value());
    Atribui(QStringLiteral("DATA_EMISSAO_REFERENCIADA"),
            Q->FieldByName(QStringLiteral("DATA_EMISSAO"))->Value());
}

// ---- Saving and closing --------------------------------------------------------------------------------

void TF_NotasFiscaisDetalhe::B_GravaClick(ui::Component&) {
    // The header is put into edit even if nothing was changed, so that Grava has a record to save
    // and the commit hook can send pending discounts with it.
    if (!detalhe::EmEdicao(MainTable)) MainTable->Edit();
    // Comes before the save because the exit checks fill dependent columns and may refuse a value.
    // An abort from one of them, such as an unknown PDV, leaves this method before anything is
    // written and keeps the form open.
    ExecutaOnExit();
    // Close is reached only if the save returned normally; an exception leaves the form open with
    // the user's changes.
    GravaComDescontos();
    Close();
}

// Every save of the header in this form goes through here. Grava runs the save whose OnCommit hook
// sends the discount rows; calling Grava alone would send them but leave them marked as pending,
// to be sent again by the next save.
void TF_NotasFiscaisDetalhe::GravaComDescontos() {
    Grava();
    // Only after Grava has returned, since this discards the cached changes. If Grava throws, the
    // line is not reached and the discounts can still be saved by another attempt.
    if (Q_Desconto_Nota.Active()) Q_Desconto_Nota.CommitUpdates();
}

// Two pieces of work can remain when the form closes: a discount row still being typed and the
// validation of a note whose taxes changed. Both wait for the base class, because it may refuse to
// close.
void TF_NotasFiscaisDetalhe::FormClose(ui::Component& sender, ui::TCloseAction& action) {
    TF_DetailGrid5::FormClose(sender, action);
    // The base kept the form open, so nothing is stored or validated yet; this happens at the
    // close that succeeds.
    if (action == ui::caNone) return;
    // A discount still in edit is stored with the header.
    if (detalhe::EmEdicao(&Q_Desconto_Nota)) {
        // Post runs Q_Desconto_NotaBeforePost and puts the row into the cache. It must come before
        // the save, as the commit hook looks only at posted, pending rows.
        Q_Desconto_Nota.Post();
        // The discounts are sent only by a header save, and Grava needs the header in edit. An
        // edit already open is kept, so its changes are saved together with the discount.
        if (!detalhe::EmEdicao(MainTable)) Altera();
        GravaComDescontos();
    }
    // Without tax changes during this show the database validation is not needed, and closing
    // costs no call.
    if (!alterou_tributacao) return;
    // The screen closes either way; a refusal of the database is shown by the application's handler.
    try {
        // Runs after the save above, so the procedure examines the note with its discounts already
        // stored. It gets only the key and reads the rest from the database.
        auto Q = NovaConsulta(
            QStringLiteral("BEGIN VELDA_MAT.PKG_NOTA_SAIDA.VALIDAR_NOTA(:SEQUENCIAL_NOTA); END;"));
        Q->ParamByName(QStringLiteral("SEQUENCIAL_NOTA"))
            ->SetAsFloat(Campo(QStringLiteral("SEQUENCIAL_NOTA_SAIDA"))->AsFloat());
        Q->ExecSQL();
    } catch (const std::exception& e) {
        ui::Application::Instance().HandleException(e);
    }
}

// ---- Tax lines -----------------------------------------------------------------------------------------

void TF_NotasFiscaisDetalhe::CriaTributacao() {
    // The texts of type, tax and operation come from joins and DECODE and serve the grid only; the
    // update and insert below do not write them. The joins are inner ones, so a line without an
    // operation code or with an unknown tax is not listed.
    Q_Tributacao_Saida.SQL().SetText(QStringLiteral(
        "SELECT T.*, N.NOME, TI.DESCRICAO DESCRICAO_TIPO_IMPOSTO,\n"
        "       DECODE(T.CODIGO_TIPO_TRIBUTACAO, 1, 'Tributado', 2, 'Isentas', 3, 'Outras', 4, 'Diferença',\n"
        "              5, 'Substituição') TIPO_TRIBUTACAO\n"
        "  FROM VELDA_FIS.TRIBUTACAO_SAIDA T\n"
        "  JOIN VELDA_MAT.NATUREZA_OPERACAO N ON N.CODIGO_NATUREZA_OPERACAO = T.CODIGO_NATUREZA_OPERACAO\n"
        "  JOIN VELDA_FIS.TIPO_IMPOSTO TI ON TI.CODIGO_TIPO_IMPOSTO = T.CODIGO_TIPO_IMPOSTO\n"
        " WHERE T.SEQUENCIAL_NOTA_SAIDA = :sequencial_nota_saida\n"
        " ORDER BY T.CODIGO_TIPO_IMPOSTO, T.CODIGO_TIPO_TRIBUTACAO"));
    // A joined result cannot be updated directly. Changes stay in the cache and are written by the
    // statements of the update object, which touch only TRIBUTACAO_SAIDA.
    Q_Tributacao_Saida.SetCachedUpdates(true);
    // One list feeds both statements, so a column added here is inserted and updated alike. The
    // two keys are not in it: the insert names them itself and the update must not change them.
    const QStringList colunas{QStringLiteral("CODIGO_NATUREZA_OPERACAO"), QStringLiteral("CODIGO_TIPO_IMPOSTO"),
                              QStringLiteral("CODIGO_TIPO_TRIBUTACAO"),   QStringLiteral("BASE_CALCULO"),
                              QStringLiteral("ALIQUOTA"),                 QStringLiteral("IMPOSTO_DEBITADO"),
                              QStringLiteral("OBSERVACOES"),              QStringLiteral("ALIQUOTA_ICMS_CORRESP")};
    QStringList valores, atribuicoes;
    for (const QString& c : colunas) {
        // For ALIQUOTA this gives ":ALIQUOTA" in the value list and "ALIQUOTA = :ALIQUOTA" in the
        // SET clause. The parameter has the name of the field, which is how the update object
        // finds its value.
        valores << QLatin1Char(':') + c;
        atribuicoes << c + QStringLiteral(" = :") + c;
    }
    // The OLD_ prefix asks for the key as it was before the edit, so the row is still found if the
    // key field were changed in the buffer.
    updtTributacao_Saida.ModifySQL().SetText(
        QStringLiteral("UPDATE VELDA_FIS.TRIBUTACAO_SAIDA SET %1\n"
                       " WHERE SEQUENCIAL_TRIBUTACAO_SAIDA = :OLD_SEQUENCIAL_TRIBUTACAO_SAIDA")
            .arg(atribuicoes.join(QStringLiteral(", "))));
    // Columns and values are joined in the same order from lists filled in one loop, which keeps
    // each value beside its column. The keys come from Q_Tributacao_SaidaAfterInsert.
    updtTributacao_Saida.InsertSQL().SetText(
        QStringLiteral("INSERT INTO VELDA_FIS.TRIBUTACAO_SAIDA (SEQUENCIAL_TRIBUTACAO_SAIDA, SEQUENCIAL_NOTA_SAIDA, %1)\n"
                       "VALUES (:SEQUENCIAL_TRIBUTACAO_SAIDA, :SEQUENCIAL_NOTA_SAIDA, %2)")
            .arg(colunas.join(QStringLiteral(", ")), valores.join(QStringLiteral(", "))));
    updtTributacao_Saida.DeleteSQL().SetText(QStringLiteral(
        "DELETE FROM VELDA_FIS.TRIBUTACAO_SAIDA WHERE SEQUENCIAL_TRIBUTACAO_SAIDA = :OLD_SEQUENCIAL_TRIBUTACAO_SAIDA"));
    Q_Tributacao_Saida.SetUpdateObject(&updtTributacao_Saida);
    Q_Tributacao_Saida.AfterInsert = [this](data::Dataset& d) { Q_Tributacao_SaidaAfterInsert(d); };
    Q_Tributacao_Saida.BeforePost = [this](data::Dataset& d) { Q_Tributacao_SaidaBeforePost(d); };
    // Formats belong to field objects that exist only once the query is open, so they are set
    // again after each open. Amounts show two decimals and the rate four.
    Q_Tributacao_Saida.AfterOpen = [](data::Dataset& d) {
        for (const auto& [campo, formato] : {std::pair{"BASE_CALCULO", "0.00"}, std::pair{"IMPOSTO_DEBITADO", "0.00"},
                                             std::pair{"ALIQUOTA", "0.0000"}})
            d.FieldByName(QLatin1String(campo))->SetDisplayFormat(QLatin1String(formato));
    };

    auto* grupo = new ui::GroupBox(this, QStringLiteral("GroupTributacao"), tbValores);
    grupo->SetCaption(QStringLiteral("Tributação"));
    grupo->SetBounds(8, 52, 756, 200);
    DBGrid2 = new ui::DBGrid(this, QStringLiteral("DBGrid2"), grupo);
    DBGrid2->SetBounds(8, 18, 640, 174);
    DBGrid2->SetDataSource(&DS_Tributacao_Saida);
    // The lines are changed in the tax form, which applies its own checks; typing in the grid is
    // blocked.
    DBGrid2->SetReadOnly(true);
    struct Coluna {
        const char* campo;
        const char* titulo;
        int largura;
    };
    for (const Coluna& k : {Coluna{"DESCRICAO_TIPO_IMPOSTO", "Imposto", 90}, Coluna{"TIPO_TRIBUTACAO", "Tributação", 90},
                            Coluna{"NOME", "Natureza Operação", 200}, Coluna{"BASE_CALCULO", "Base Cálculo", 90},
                            Coluna{"ALIQUOTA", "Alíquota", 70}, Coluna{"IMPOSTO_DEBITADO", "Valor", 80}}) {
        auto* col = DBGrid2->Columns.Add();
        col->FieldName = QString::fromLatin1(k.campo);
        col->Title.Caption = QString::fromUtf8(k.titulo);
        col->Width = k.largura;
    }
    auto botao = [this, grupo](const QString& nome, const QString& texto, int y) {
        auto* b = new ui::SpeedButton(this, nome, grupo);
        b->SetCaption(texto);
        b->SetBounds(656, y, 92, 25);
        return b;
    };
    btnAdicionaTributacao = botao(QStringLiteral("btnAdicionaTributacao"), QStringLiteral("A&diciona"), 18);
    btnModificaTributacao = botao(QStringLiteral("btnModificaTributacao"), QStringLiteral("Modifica"), 48);
    btnExcluiTributacao = botao(QStringLiteral("btnExcluiTributacao"), QStringLiteral("E&xclui"), 78);
    btnAdicionaTributacao->OnClick = [this](ui::Component& s) { btnAdicionaTributacaoClick(s); };
    btnModificaTributacao->OnClick = [this](ui::Component& s) { btnModificaTributacaoClick(s); };
    btnExcluiTributacao->OnClick = [this](ui::Component& s) { btnExcluiTributacaoClick(s); };
    // Click is called only when the button is enabled, so the double click cannot get around the
    // lock for companies that use NF-e.
    DBGrid2->OnDblClick = [this](ui::Component&) {
        if (btnModificaTributacao->Enabled()) btnModificaTributacao->Click();
    };
}

// Called when the form is shown and after each regeneration of the taxes. The key is read from the
// note each time, so the list follows the note shown.
void TF_NotasFiscaisDetalhe::AbreTributacao() {
    Q_Tributacao_Saida.Close();
    Q_Tributacao_Saida.ParamByName(QStringLiteral("sequencial_nota_saida"))
        ->SetValue(Campo(QStringLiteral("SEQUENCIAL_NOTA_SAIDA"))->Value());
    Q_Tributacao_Saida.Open();
}

// Saves the header before another form writes to the same note, and puts it back into edit. The
// item and tax procedures read the stored note, so unsaved values of the header would not count,
// and the header's changes would otherwise be open while the item's transaction runs. A failed
// save throws and the other form does not open.
void TF_NotasFiscaisDetalhe::GravaCabecalho() {
    if (!detalhe::EmEdicao(MainTable)) return;
    GravaComDescontos();
    // The user had the header in edit, and finds it in edit again after the item or tax line is
    // finished.
    Altera();
}

// An empty list is accepted here, as the first line of a note has to be added to one. The two
// methods below return on an empty list, having no line to work on.
void TF_NotasFiscaisDetalhe::btnAdicionaTributacaoClick(ui::Component&) {
    GravaCabecalho();
    F_NotasFiscaisTributacaoDetalhe->NovoRegistro(&Q_Tributacao_Saida);
}

// The emptiness test is made before GravaCabecalho, so a click without a line does not save the
// header as a side effect.
void TF_NotasFiscaisDetalhe::btnModificaTributacaoClick(ui::Component&) {
    if (Q_Tributacao_Saida.IsEmpty()) return;
    GravaCabecalho();
    F_NotasFiscaisTributacaoDetalhe->AlteraRegistro(&Q_Tributacao_Saida);
}

void TF_NotasFiscaisDetalhe::btnExcluiTributacaoClick(ui::Component&) {
    if (Q_Tributacao_Saida.IsEmpty()) return;
    GravaCabecalho();
    F_NotasFiscaisTributacaoDetalhe->ExcluiRegistro(&Q_Tributacao_Saida, true, 0);
}

// Fills a new line before the user sees it: its own key, the note it belongs to, type 1
// ("Tributado") and zero amounts. The tax and the operation are left for the user, and the tax is
// checked at the post.
void TF_NotasFiscaisDetalhe::Q_Tributacao_SaidaAfterInsert(data::Dataset& d) {
    // The key is drawn from the sequence at once, since the insert statement names it as a
    // parameter and does not rely on the database to supply it.
    d.FieldByName(QStringLiteral("SEQUENCIAL_TRIBUTACAO_SAIDA"))
        ->SetAsFloat(ProximoSequencial(QStringLiteral("VELDA_FIS.SQ_TRIBUTACAO_SAIDA")));
    d.FieldByName(QStringLiteral("SEQUENCIAL_NOTA_SAIDA"))->SetValue(Campo(QStringLiteral("SEQUENCIAL_NOTA_SAIDA"))->Value());
    d.FieldByName(QStringLiteral("CODIGO_TIPO_TRIBUTACAO"))->SetAsInteger(1);
    for (const char* c : {"BASE_CALCULO", "ALIQUOTA", "IMPOSTO_DEBITADO"}) d.FieldByName(QLatin1String(c))->SetAsFloat(0);
}

// Runs before a tax line goes into the cache, both for new and changed lines. It refreshes the
// text shown for the type and refuses a tax that does not belong to the company's country.
void TF_NotasFiscaisDetalhe::Q_Tributacao_SaidaBeforePost(data::Dataset& d) {
    static const char* const kTipos[] = {"Tributado", "Isentas", "Outras", "Diferença"};
    const int tributacao = d.FieldByName(QStringLiteral("CODIGO_TIPO_TRIBUTACAO"))->AsInteger();
    // The grid text came from the query and does not follow a changed code by itself. Codes start
    // at 1 and the array at 0, so code 3 takes kTipos[2], "Outras". Codes outside 1 to 4 leave the
    // text alone and never reach the array. The texts are UTF-8 because of "Diferença".
    if (tributacao >= 1 && tributacao <= 4)
        d.FieldByName(QStringLiteral("TIPO_TRIBUTACAO"))->SetAsString(QString::fromUtf8(kTipos[tributacao - 1]));
    // Only an outgoing tax of the company's country.
    auto Q = NovaConsulta(QStringLiteral(
        "SELECT 1 FROM VELDA_FIS.EMPRESA E\n"
        "  JOIN VELDA_FIS.PAIS P ON P.ID_PAIS = E.ID_PAIS\n"
        "  JOIN VELDA_FIS.PAIS_TIPO_IMPOSTO PT ON PT.ID_PAIS = P.ID_PAIS\n"
        "  JOIN VELDA_FIS.TIPO_IMPOSTO T ON T.CODIGO_TIPO_IMPOSTO = PT.CODIGO_TIPO_IMPOSTO AND T.SAIDA = 1\n"
        " WHERE E.CODIGO_EMPRESA = :EMPRESA AND T.CODIGO_TIPO_IMPOSTO = :TIPO"));
    // The path goes from the company to its country, from there to the country's taxes, and keeps
    // the taxes marked SAIDA = 1. A tax that exists but misses one of these links is refused as
    // well.
    Q->ParamByName(QStringLiteral("EMPRESA"))->SetValue(Campo(QStringLiteral("CODIGO_EMPRESA"))->Value());
    Q->ParamByName(QStringLiteral("TIPO"))->SetValue(d.FieldByName(QStringLiteral("CODIGO_TIPO_IMPOSTO"))->Value());
    Q->Open();
    // The abort keeps the line in edit and nothing enters the cache, so the user can choose
    // another tax.
    if (Q->IsEmpty()) {
        ui::MessageDlg(QStringLiteral("Tipo imposto inválido !"), ui::mtError, ui::MsgDlgButtons{ui::mbOK});
        rtl::Abort();
    }
}

// ---- Discounts and totals ------------------------------------------------------------------------------

void TF_NotasFiscaisDetalhe::CriaDescontos() {
    // DESCRICAO_TIPO is the text the user sees and changes by letter; TIPO holds the two-letter
    // code. Only TIPO is stored, and Q_Desconto_NotaBeforePost derives it from the text.
    Q_Desconto_Nota.SQL().SetText(QStringLiteral(
        "SELECT D.*,\n"
        "       DECODE(D.TIPO, 'PR', 'Promocional', 'ES', 'Especial', 'CO', 'Concedido', 'TR', 'Troca',\n"
        "              'SF', 'Suframa', 'IC', ' ICMS Dispensado') DESCRICAO_TIPO\n"
        "  FROM VELDA_MAT.NOTA_SAIDA_DESCONTO D\n"
        " WHERE D.SEQUENCIAL_NOTA_SAIDA = :sequencial_nota_saida\n"
        " ORDER BY D.ID_NOTA_SAIDA_DESCONTO"));
    // Posting a discount does not reach the database: the row waits in the cache until the header
    // is saved, so header and discounts are stored in one transaction.
    Q_Desconto_Nota.SetCachedUpdates(true);
    // There is only an update statement: existing discounts are changed here, and none are
    // inserted or deleted through this query.
    Upd_Desconto_Nota.ModifySQL().SetText(QStringLiteral(
        "UPDATE VELDA_MAT.NOTA_SAIDA_DESCONTO SET TIPO = :TIPO, VALOR = :VALOR, PERCENTUAL = :PERCENTUAL\n"
        " WHERE ID_NOTA_SAIDA_DESCONTO = :OLD_ID_NOTA_SAIDA_DESCONTO"));
    Q_Desconto_Nota.SetUpdateObject(&Upd_Desconto_Nota);
    Q_Desconto_Nota.BeforePost = [this](data::Dataset& d) { Q_Desconto_NotaBeforePost(d); };
    Q_Desconto_Nota.AfterOpen = [](data::Dataset& d) {
        d.FieldByName(QStringLiteral("VALOR"))->SetDisplayFormat(QStringLiteral(",0.00"));
        d.FieldByName(QStringLiteral("PERCENTUAL"))->SetDisplayFormat(QStringLiteral("0.00"));
    };
    // The three totals get a thousands separator and two decimals. The handler runs inside Open,
    // which is why AbreDescontosETotais holds the controls back until after it.
    Q_Totais.AfterOpen = [](data::Dataset& d) {
        for (const char* c : {"TOTAL_PRODUTOS", "TOTAL_NOTA", "TOTAL_DESCONTOS"})
            d.FieldByName(QLatin1String(c))->SetDisplayFormat(QStringLiteral(",0.00"));
    };

    auto* grupo = new ui::GroupBox(this, QStringLiteral("GroupDescontos"), tbValores);
    grupo->SetCaption(QStringLiteral("Descontos"));
    grupo->SetBounds(8, 256, 756, 180);
    DBGrid3 = new ui::DBGrid(this, QStringLiteral("DBGrid3"), grupo);
    DBGrid3->SetBounds(8, 18, 640, 154);
    DBGrid3->SetDataSource(&DS_Desconto_Nota);
    // Used for both grids of this method, the discounts and the referenced documents. Titles are
    // read as UTF-8 for their accents and field names as Latin-1.
    struct Coluna {
        const char* campo;
        const char* titulo;
        int largura;
    };
    for (const Coluna& k : {Coluna{"DESCRICAO_TIPO", "Tipo", 200}, Coluna{"PERCENTUAL", "Percentual", 100},
                            Coluna{"VALOR", "Valor", 120}}) {
        auto* col = DBGrid3->Columns.Add();
        col->FieldName = QString::fromLatin1(k.campo);
        col->Title.Caption = QString::fromUtf8(k.titulo);
        col->Width = k.largura;
    }
    // This grid is the only one in the form that can be typed into, so its keys are filtered: in
    // the description column a letter chooses a type.
    DBGrid3->OnKeyPress = [this](ui::Control&, QChar& key) { DBGrid3KeyPress(key); };
    b_modifica_desconto = new ui::SpeedButton(this, QStringLiteral("b_modifica_desconto"), grupo);
    b_modifica_desconto->SetCaption(QStringLiteral("Modi&fica"));
    b_modifica_desconto->SetBounds(656, 18, 92, 25);
    b_modifica_desconto->OnClick = [this](ui::Component& s) { b_modifica_descontoClick(s); };
    auto* menu = new ui::PopupMenu(this, QStringLiteral("PopupDescontos"));
    // The item does the same as the button, under the same condition. Its name, "Modifica2", is
    // searched for by AbreDescontosETotais to enable or disable it, so the two must be changed
    // together.
    menu->AddItem(QStringLiteral("Modifica2"), QStringLiteral("Modifica"), QStringLiteral("Enter"),
                  [this](ui::Component&) {
                      if (b_modifica_desconto->Enabled()) b_modifica_desconto->Click();
                  });
    DBGrid3->SetPopupMenu(menu);

    // The documents a note refers to, read for display only: the query has no cached updates and
    // its grid is read-only. TIPO_DOCUMENTO 0 is shown as "Entrada" and any other value as
    // "Saída".
    Q_NotaSaidaDocumentos.SQL().SetText(QStringLiteral(
        "SELECT M.CODIGO, DECODE(NF.TIPO_DOCUMENTO, 0, 'Entrada', 'Saída') TIPO, NF.ESPECIE, NF.SERIE,\n"
        "       NF.NUMERO_DOCUMENTO, NF.CATEGORIA, NF.DATA_EMISSAO, NF.VALOR_TOTAL\n"
        "  FROM VELDA_MAT.NOTA_SAIDA_DOCUMENTOS D\n"
        "  JOIN VELDA_NFE.NOTA_FISCAL NF ON NF.ID_NOTA_FISCAL = D.ID_NOTA_FISCAL_REFERENCIADA\n"
        "  JOIN VELDA_FIS.MODELO_DOCUMENTO_EFD M ON M.ID_MODELO_DOCUMENTO_EFD = NF.ID_MODELO_DOCUMENTO_EFD\n"
        " WHERE D.SEQUENCIAL_NOTA_SAIDA = :sequencial_nota_saida\n"
        " ORDER BY D.ID_NOTA_SAIDA_DOCUMENTOS"));
    Q_NotaSaidaDocumentos.AfterOpen = [](data::Dataset& d) {
        d.FieldByName(QStringLiteral("VALOR_TOTAL"))->SetDisplayFormat(QStringLiteral("##,###,##0.00"));
    };
    DBGridDocumentos = new ui::DBGrid(this, QStringLiteral("DBGridDocumentos"), TabDocumentosReferenciados);
    DBGridDocumentos->SetBounds(8, 8, 756, 300);
    DBGridDocumentos->SetDataSource(&DS_NotaSaidaDocumentos);
    DBGridDocumentos->SetReadOnly(true);
    for (const Coluna& k : {Coluna{"CODIGO", "Modelo", 60}, Coluna{"TIPO", "Tipo", 70}, Coluna{"ESPECIE", "Espécie", 70},
                            Coluna{"SERIE", "Série", 50}, Coluna{"NUMERO_DOCUMENTO", "Documento", 90},
                            Coluna{"CATEGORIA", "Categoria", 80}, Coluna{"DATA_EMISSAO", "Emissão", 90},
                            Coluna{"VALOR_TOTAL", "Valor ", 110}}) {
        auto* col = DBGridDocumentos->Columns.Add();
        col->FieldName = QString::fromLatin1(k.campo);
        col->Title.Caption = QString::fromUtf8(k.titulo);
        col->Width = k.largura;
    }
}

// Opened at each show even when the page is hidden, so the list is ready if a change of category
// makes the page visible.
void TF_NotasFiscaisDetalhe::AbreDocumentos() {
    Q_NotaSaidaDocumentos.Close();
    Q_NotaSaidaDocumentos.ParamByName(QStringLiteral("sequencial_nota_saida"))
        ->SetValue(Campo(QStringLiteral("SEQUENCIAL_NOTA_SAIDA"))->Value());
    Q_NotaSaidaDocumentos.Open();
}

// Opens the discounts and the totals for the same note key and sets what depends on them.
// Reopening the discounts drops the rows in their cache, so pending changes must be saved before
// it is called.
void TF_NotasFiscaisDetalhe::AbreDescontosETotais() {
    const QVariant nota = Campo(QStringLiteral("SEQUENCIAL_NOTA_SAIDA"))->Value();
    Q_Desconto_Nota.Close();
    Q_Desconto_Nota.ParamByName(QStringLiteral("sequencial_nota_saida"))->SetValue(nota);
    Q_Desconto_Nota.Open();
    // With no rows the grid, the button and the menu item are disabled together, so none of the
    // three ways can start an edit on an empty list.
    const bool descontos = !Q_Desconto_Nota.IsEmpty();
    DBGrid3->SetEnabled(descontos);
    b_modifica_desconto->SetEnabled(descontos);
    // The menu item is found by name because no member keeps it; a missing one is skipped.
    if (auto* m = findChild<ui::MenuItem*>(QStringLiteral("Modifica2"))) m->SetEnabled(descontos);
    // The stored totals: the discounts of every type but "ES".
    Q_Totais.Close();
    // The sum is taken in a subquery, so a note with several discounts still gives one row. A
    // discount without a type counts, as its null is replaced by a blank before the comparison,
    // and a note without discounts gives 0. For 10.00 of type "PR", 5.00 of "ES" and 2.00 without
    // a type the total is 12.00.
    Q_Totais.SQL().SetText(QStringLiteral(
        "SELECT N.TOTAL_PRODUTOS, N.VALOR_TOTAL TOTAL_NOTA,\n"
        "       NVL((SELECT SUM(D.VALOR) FROM VELDA_MAT.NOTA_SAIDA_DESCONTO D\n"
        "             WHERE D.SEQUENCIAL_NOTA_SAIDA = N.SEQUENCIAL_NOTA_SAIDA AND NVL(D.TIPO, ' ') <> 'ES'), 0)\n"
        "         TOTAL_DESCONTOS\n"
        "  FROM VELDA_MAT.NOTA_SAIDA N\n"
        " WHERE N.SEQUENCIAL_NOTA_SAIDA = :sequencial_nota_saida"));
    Q_Totais.ParamByName(QStringLiteral("sequencial_nota_saida"))->SetValue(nota);
    // The edits show the value once its format is set.
    Q_Totais.DisableControls();
    // The bound controls are held back while AfterOpen sets the formats, and EnableControls then
    // refreshes them once with the final format.
    Q_Totais.Open();
    Q_Totais.EnableControls();
}

// Takes the user to the grid with the current row ready to be typed. The change is kept when the
// header is saved, or by FormClose if the row is still in edit at that time.
void TF_NotasFiscaisDetalhe::b_modifica_descontoClick(ui::Component&) {
    if (Q_Desconto_Nota.IsEmpty()) return;
    // Before the discount goes into edit: the save sends the discounts already posted and clears
    // the cache, so this edit starts from stored rows.
    GravaCabecalho();
    if (DBGrid3->CanFocus()) DBGrid3->SetFocus();
    if (!detalhe::EmEdicao(&Q_Desconto_Nota)) Q_Desconto_Nota.Edit();
}

// Lets the user choose a discount type by one letter. Other columns return at once and take the
// key as typed.
void TF_NotasFiscaisDetalhe::DBGrid3KeyPress(QChar& key) {
    data::Field* coluna = DBGrid3->SelectedField();
    if (!coluna || coluna->FieldName() != QLatin1String("DESCRICAO_TIPO")) return;
    // The type is chosen by its letter; nothing is typed into the column.
    const QChar letra = key.toUpper();
    // The key is emptied before it is examined, so a letter with no type is swallowed too and
    // never becomes text in the column.
    key = QChar();
    QString tipo;
    if (letra == u'C')
        tipo = QStringLiteral("Concedido");
    else if (letra == u'E')
        tipo = QStringLiteral("Especial");
    else if (letra == u'P')
        tipo = QStringLiteral("Promocional");
    else if (letra == u'T')
        tipo = QStringLiteral("Troca");
    // An unknown letter or an empty list changes nothing, and in particular does not put the row
    // into edit.
    if (tipo.isEmpty() || Q_Desconto_Nota.IsEmpty()) return;
    if (!detalhe::EmEdicao(&Q_Desconto_Nota)) Q_Desconto_Nota.Edit();
    // Only the text is set. The stored code follows at the post, so until then TIPO still has its
    // former value.
    coluna->SetAsString(tipo);
}

// The update statement writes TIPO, but the user changes DESCRICAO_TIPO, so the code is derived
// from the text at each post. The texts compared here must be those that the query's DECODE and
// DBGrid3KeyPress produce, letter for letter: "Especial" gives "ES", which the totals leave out of
// the discount sum.
void TF_NotasFiscaisDetalhe::Q_Desconto_NotaBeforePost(data::Dataset& d) {
    const QString texto = d.FieldByName(QStringLiteral("DESCRICAO_TIPO"))->AsString();
    QString tipo = QStringLiteral("TR");
    if (texto == QLatin1String("Promocional"))
        tipo = QStringLiteral("PR");
    else if (texto == QLatin1String("Especial"))
        tipo = QStringLiteral("ES");
    else if (texto == QLatin1String("Concedido"))
        tipo = QStringLiteral("CO");
    d.FieldByName(QStringLiteral("TIPO"))->SetAsString(tipo);
}

// ---- Operations of the item forms ----------------------------------------------------------------------

double TF_NotasFiscaisDetalhe::ArredondaValores(double Vr, int Casas) {
    // Divided by 100 whatever the places: every caller rounds to cents.
    double escala = 1;
    // Builds ten to the power Casas by repeated multiplication: for 2 places 1, 10, 100. Zero
    // places leave it at 1.
    for (int i = 0; i < Casas; ++i) escala *= 10;
    // The value is scaled first and then rounded without decimals, so the cents become whole
    // units: 12.346 with 2 places gives 1234.6 and then 1235, and the division below returns
    // 12.35.
    const double inteiro = ArredondaDecimais(0, hostdb::decimal::mul(Vr, escala));
    return hostdb::decimal::div(inteiro, 100);
}

// Returns "O" when the item must carry the nature of its untaxed revenue and "N" when it need not.
// The answer depends on the PIS/COFINS situation for outgoing operations, OPERACAO 'S'.
QString TF_NotasFiscaisDetalhe::obrigaNaturezaReceitaNTributada(const QString& codigoSituacaoPisCofins) {
    // No situation chosen, so nothing can be demanded; a code missing from the table gets the same
    // answer below.
    if (codigoSituacaoPisCofins.trimmed().isEmpty()) return QStringLiteral("N");
    auto Q = NovaConsulta(QStringLiteral(
        "SELECT CODIGO_TIPO_TRIBUTACAO, TRIBUTADO_ALIQUOTA_ZERO FROM VELDA_FIS.SITUACAO_TRIBUTARIA_PIS_COFINS\n"
        " WHERE CODIGO_SITUACAO_PIS_COFINS = :codigo AND OPERACAO = 'S'"));
    Q->ParamByName(QStringLiteral("codigo"))->SetAsString(codigoSituacaoPisCofins);
    Q->Open();
    if (Q->IsEmpty()) return QStringLiteral("N");
    const int tipo = Q->FieldByName(QStringLiteral("CODIGO_TIPO_TRIBUTACAO"))->AsInteger();
    const int zero = Q->FieldByName(QStringLiteral("TRIBUTADO_ALIQUOTA_ZERO"))->AsInteger();
    // Type 1 counts only together with the zero-rate flag, type 2 counts alone. So type 1 with
    // flag 1 gives "O", type 1 with flag 0 gives "N", type 2 gives "O" with either flag, and type
    // 3 gives "N" even with flag 1.
    return (tipo == 1 && zero == 1) || tipo == 2 ? QStringLiteral("O") : QStringLiteral("N");
}

// Returns quietly if the code exists in the fiscal classification and otherwise shows a message
// and aborts. The three BeforePost handlers that call it depend on the abort: the item is not
// posted and stays in edit.
void TF_NotasFiscaisDetalhe::validaNCM(const QString& ncm) {
    // Both sides go through SO_NUMERO, so the typed code and the registered one are compared in
    // the same form.
    auto Q = NovaConsulta(QStringLiteral(
        "SELECT 1 FROM VELDA_FIS.CLASSIFICACAO_FISCAL WHERE VELDA.SO_NUMERO(NCM) = VELDA.SO_NUMERO(:ncm)"));
    Q->ParamByName(QStringLiteral("ncm"))->SetAsString(ncm);
    Q->Open();
    if (!Q->IsEmpty()) return;
    ui::MessageDlg(QStringLiteral("NCM desconhecido! Favor informar um NCM que já esteja no cadastro de "
                                  "Classificação Fiscal!"),
                   ui::mtError, ui::MsgDlgButtons{ui::mbOK});
    rtl::Abort();
}

// Reopens the query for the current note, so the state read by the operation check is the stored
// one at that moment. A change of state in the header counts once the header is saved, which the
// item buttons do before they open the form.
void TF_NotasFiscaisDetalhe::AbreUF() {
    Q_UF.Close();
    Q_UF.ParamByName(QStringLiteral("sequencial_nota_saida"))
        ->SetValue(Campo(QStringLiteral("SEQUENCIAL_NOTA_SAIDA"))->Value());
    Q_UF.Open();
}

// ---- Item lists ----------------------------------------------------------------------------------------

namespace {

// The invoiced item's own columns the list reads (QUANTIDADE apart: the lots may give it).
const char* const kColunasItemSaida[] = {
    "ID_ITEM_SAIDA_PRODUTO", "SEQUENCIAL_NOTA_SAIDA", "SEQUENCIAL_PRODUTO", "CODIGO_UNIDADE_MEDIDA",
    "TIPO_UNIDADE_MEDIDA", "PESO", "VALOR_UNITARIO", "VALOR_UNITARIO_PAUTA", "DESCONTO", "TOTAL_ITEM", "VALOR_FRETE",
    "CODIGO_NATUREZA_OPERACAO", "ALIQUOTA_ICMS", "ALIQUOTA_REDUCAO", "ALIQUOTA_IPI", "BASE_CALCULO",
    "SITUACAO_TRIBUTARIA_ICMS", "MODALIDADE_ICMS", "BASE_CALCULO_ICMS", "ALIQUOTA_ICMS_NFE", "VALOR_ICMS_NFE",
    "MODALIDADE_ICMS_ST", "BASE_CALCULO_ICMS_ST", "ALIQUOTA_ICMS_ST", "ALIQUOTA_REDUCAO_ICMS_ST", "VALOR_ICMS_ST",
    "SITUACAO_TRIBUTARIA_IPI", "BASE_CALCULO_IPI", "ALIQUOTA_IPI_NFE", "VALOR_IPI_NFE", "SITUACAO_TRIBUTARIA_PIS",
    "BASE_CALCULO_PIS", "ALIQUOTA_PERCENTUAL_PIS", "VALOR_PIS_NFE", "SITUACAO_TRIBUTARIA_COFINS",
    "BASE_CALCULO_COFINS", "ALIQUOTA_PERCENTUAL_COFINS", "VALOR_COFINS_NFE", "ID_NATUREZA_RECEITA_PIS_COFINS",
    "BASE_CALCULO_ICMS_UF_DESTINO", "ALIQUOTA_ICMS_INTER", "ALIQ_ICMS_INTERNA_UF_DESTINO",
    "PERCENTUAL_COMBATE_POBREZA", "PERCENTUAL_ICMS_INTER_PART", "VALOR_COMBATE_POBREZA",
    "VALOR_ICMS_INTER_UF_DESTINO", "VALOR_ICMS_INTER_UF_REM", "ALIQ_INT_REDUCAO_DEST_DIFAL", "ANULACAO_PROPORCIONAL",
    "FORMATO_ICMS_ST_RETIDO", "BASE_CALCULO_ICMS_ST_RETIDO", "ALIQUOTA_ICMS_ST_RETIDO", "ALIQUOTA_RED_ICMS_ST_RETIDO",
    "VALOR_ICMS_ST_RETIDO", "OPERACAO_ST_DIEF", "ICMS_DIFERIDO", "FORMA_CALCULO_DIFAL", "ALIQUOTA_DESONERACAO",
    "VALOR_DESONERACAO_ICMS", "MOTIVO_DESONERACAO_ICMS", "COD_AJUSTE_ICMS_DESONERADO",
    "POSSUI_RESOLUCAO_ICMS_SEFAZ", "PERCENTUAL_INDICE_MISTURA", "PERCENTUAL_DESTINO"};
// The monophasic fuel values: 0 when empty (MOTREDADREM apart, 9 when empty).
const char* const kMonofasico[] = {"QBCMONORETEN", "ADREMICMSRETEN", "VICMSMONORETEN", "VICMSMONOOP",
                                   "VICMSMONODIF", "QBCMONORET",   "ADREMICMSRET",   "VICMSMONORET"};
// What the invoiced item's update leaves as it is or writes from another column.
const char* const kNaoGravadosItemSaida[] = {"ID_ITEM_SAIDA_PRODUTO", "SEQUENCIAL_NOTA_SAIDA", "CODIGO_UNIDADE_MEDIDA",
                                             "DESCONTO", "TOTAL_ITEM", "VALOR_FRETE", "BASE_CALCULO",
                                             "SITUACAO_TRIBUTARIA_COFINS", "POSSUI_RESOLUCAO_ICMS_SEFAZ"};

// The select of the invoiced items; quantidade is the item's quantity expression of the branch.
QString SelectItemSaida(const QString& quantidade, const QString& descricao, bool totalDaQuantidade = false) {
    // The column list starts with the item's own columns, and ID_ITEM_SAIDA_PRODUTO is the first
    // of them. SqlItemSaida sorts its union by position 1, so that entry must stay first.
    QStringList c;
    for (const char* col : kColunasItemSaida) c << QStringLiteral("I.") + QLatin1String(col);
    // Both markers are replaced by the name, so the value gets a default and keeps its column
    // name: "NVL(I.QBCMONORET, 0) QBCMONORET". The update statement needs fields with exactly
    // these names.
    for (const char* col : kMonofasico) c << QStringLiteral("NVL(I.%1, 0) %1").arg(QLatin1String(col));
    c << QStringLiteral("NVL(I.MOTREDADREM, 9) MOTREDADREM");
    const QString qtd = quantidade;
    // The quantity is whatever the caller passes, the stored column or the sum of the lots, but
    // the field has one name in both cases, so the grid and the form need not know the source.
    c << qtd + QStringLiteral(" QUANTIDADE");
    c << QStringLiteral("P.CODIGO_PRODUTO") << QStringLiteral("P.CODIGO_PRODUTO_ANP")
      << descricao + QStringLiteral(" DESCRICAO_PRODUTO");
    c << QStringLiteral("DECODE(I.TIPO_UNIDADE_MEDIDA, 'U', 'Unidade', 'Peso') DESCRICAO_TIPO_UNIDADE");
    // The line total with its percentage discount. Ordinarily weight is used for type 'P' and
    // quantity for others; with totalDaQuantidade the given quantity is used whatever the type.
    // Example: 10 units at 5.00 with a discount of 10 give 10 * (5.00 - 0.50) = 45.00.
    c << QStringLiteral("ROUND(%1 * (NVL(I.VALOR_UNITARIO, 0) - NVL(I.VALOR_UNITARIO, 0) * NVL(I.DESCONTO, 0) / 100), 2) "
                        "VALOR_TOTAL")
             .arg(totalDaQuantidade ? qtd : QStringLiteral("DECODE(I.TIPO_UNIDADE_MEDIDA, 'P', I.PESO, %1)").arg(qtd));
    // A stored nonzero TOTAL_ITEM wins. Otherwise price times quantity is computed without the
    // discount: type 'U' uses the quantity, unit 'KG' or none uses the weight, other units use the
    // quantity again. Three boxes at 12.50 give 37.50. The result has no decimals when the
    // company's country code is 5860 and the note is in the national currency, and two otherwise.
    c << QStringLiteral(
             "CASE WHEN NVL(I.TOTAL_ITEM, 0) <> 0 THEN I.TOTAL_ITEM\n"
             "     ELSE ROUND(CASE WHEN I.TIPO_UNIDADE_MEDIDA = 'U' THEN %1\n"
             "                     WHEN NVL(I.CODIGO_UNIDADE_MEDIDA, 'KG') = 'KG' THEN I.PESO ELSE %1 END\n"
             "                * NVL(I.VALOR_UNITARIO, 0),\n"
             "                CASE WHEN CV.CODIGO_PAIS_EMPRESA = 5860 AND NS.CODIGO_INDICE = CV.MOEDA_NACIONAL\n"
             "                     THEN 0 ELSE 2 END) END PRECO_NOTA_FISCAL")
             .arg(qtd);
    // An item without its own NCM shows the one of the issued NF-e for the same product. MAX
    // reduces several lines of that product to one value, without which the subquery could return
    // more than one row.
    c << QStringLiteral(
        "NVL(I.CODIGO_NCM, (SELECT MAX(IT.NCM) FROM VELDA_NFE.ITEM_NOTA IT WHERE IT.ID_NOTA_FISCAL = NS.ID_NOTA_FISCAL "
        "AND IT.CODIGO_PRODUTO = TO_CHAR(P.CODIGO_PRODUTO))) CODIGO_NCM");
    c << QStringLiteral("N.NOME NATUREZA_OPERACAO") << QStringLiteral("N.OPERACAO") << QStringLiteral("N.TIPO_NATUREZA");
    c << QStringLiteral("ST.DESCRICAO DESCRICAO_SITUACAO_TRIBUTARIA")
      << QStringLiteral("ST.CODIGO_TIPO_TRIBUTACAO CODIGO_TIPO_TRIBUTACAO_ICMS")
      << QStringLiteral("SI.DESCRICAO DESCRICAO_SITUACAO_IPI") << QStringLiteral("SP.DESCRICAO DESCRICAO_SITUACAO_PIS")
      << QStringLiteral("SC.DESCRICAO DESCRICAO_SITUACAO_COFINS")
      << QStringLiteral("NR.CODIGO_NATUREZA_RECEITA") << QStringLiteral("NR.DESCRICAO DESCRICAO_NATUREZA_RECEITA_PC");
    // The descriptive tables are joined from the left, and the condition OPERACAO = 'S' stands in
    // the join and not in WHERE, so an item with an empty or unknown tax code is still listed,
    // without a description. The text ends inside the WHERE clause, which lets callers append an
    // AND condition or an ORDER BY.
    return QStringLiteral("SELECT ") + c.join(QStringLiteral(",\n       ")) +
           QStringLiteral(
               "\n  FROM VELDA_VEN.ITEM_SAIDA_PRODUTO I\n"
               "  JOIN VELDA_VEN.PRODUTO P ON P.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO\n"
               "  JOIN VELDA_MAT.NOTA_SAIDA NS ON NS.SEQUENCIAL_NOTA_SAIDA = I.SEQUENCIAL_NOTA_SAIDA\n"
               "  CROSS JOIN VELDA.CONFIG_VELDA CV\n"
               "  LEFT JOIN VELDA_MAT.NATUREZA_OPERACAO N ON N.CODIGO_NATUREZA_OPERACAO = I.CODIGO_NATUREZA_OPERACAO\n"
               "  LEFT JOIN VELDA_FIS.SITUACAO_TRIBUTARIA ST ON ST.CODIGO_SITUACAO_TRIBUTARIA = I.SITUACAO_TRIBUTARIA_ICMS\n"
               "  LEFT JOIN VELDA_FIS.SITUACAO_TRIBUTARIA_IPI SI ON SI.CODIGO_SITUACAO_IPI = I.SITUACAO_TRIBUTARIA_IPI\n"
               "       AND SI.OPERACAO = 'S'\n"
               "  LEFT JOIN VELDA_FIS.SITUACAO_TRIBUTARIA_PIS_COFINS SP ON SP.CODIGO_SITUACAO_PIS_COFINS = "
               "I.SITUACAO_TRIBUTARIA_PIS\n"
               "       AND SP.OPERACAO = 'S'\n"
               "  LEFT JOIN VELDA_FIS.SITUACAO_TRIBUTARIA_PIS_COFINS SC ON SC.CODIGO_SITUACAO_PIS_COFINS = "
               "I.SITUACAO_TRIBUTARIA_COFINS\n"
               "       AND SC.OPERACAO = 'S'\n"
               "  LEFT JOIN VELDA_FIS.NATUREZA_RECEITA_PIS_COFINS NR\n"
               "       ON NR.ID_NATUREZA_RECEITA_PIS_COFINS = I.ID_NATUREZA_RECEITA_PIS_COFINS\n"
               " WHERE I.SEQUENCIAL_NOTA_SAIDA = :sequencial_nota_saida");
}

// Items without lots as stored, items with lots with the sum of their lots' weights (their total from it).
QString SqlItemSaida() {
    // The two halves test EXISTS and NOT EXISTS on the same lots, so an item is in exactly one of
    // them and UNION ALL gives no duplicates. Both come from SelectItemSaida and therefore have
    // the same columns in the same order, as a union requires. Sorting by position is used because
    // the table alias is not available after the union.
    return SelectItemSaida(QStringLiteral("I.QUANTIDADE"), QStringLiteral("P.DESCRICAO")) +
           QStringLiteral("\n   AND NOT EXISTS (SELECT 1 FROM VELDA_VEN.ITEM_SAIDA_PRODUTO_LOTE L "
                          "WHERE L.ID_ITEM_SAIDA_PRODUTO = I.ID_ITEM_SAIDA_PRODUTO)\nUNION ALL\n") +
           SelectItemSaida(QStringLiteral("(SELECT SUM(L.PESO) FROM VELDA_VEN.ITEM_SAIDA_PRODUTO_LOTE L "
                                          "WHERE L.ID_ITEM_SAIDA_PRODUTO = I.ID_ITEM_SAIDA_PRODUTO)"),
                           QStringLiteral("P.DESCRICAO"), true) +
           QStringLiteral("\n   AND EXISTS (SELECT 1 FROM VELDA_VEN.ITEM_SAIDA_PRODUTO_LOTE L "
                          "WHERE L.ID_ITEM_SAIDA_PRODUTO = I.ID_ITEM_SAIDA_PRODUTO)\n ORDER BY 1");
}

// "FRIG" and "SOAP": the stored quantity, and the product's billing description when it has one.
QString SqlItemSaidaFrigorifico() {
    // One branch is enough here, since the lots are not considered, and the sort can name the
    // column. The description alone differs from the other text; the field names are the same, so
    // the grid, the form and the update work with either.
    return SelectItemSaida(QStringLiteral("I.QUANTIDADE"), QStringLiteral("NVL(P.DESCRICAO_FATURAMENTO, P.DESCRICAO)")) +
           QStringLiteral("\n ORDER BY I.ID_ITEM_SAIDA_PRODUTO");
}

// SET clauses of an update from the columns given; the exceptions map a column to its own expression.
QString Atribuicoes(const QStringList& colunas, const QMap<QString, QString>& expressoes = {}) {
    // A column missing from the map is set from the parameter of the same name; one in the map
    // gets its own expression. PESO gives "PESO = :PESO", while MOTREDADREM with its entry gives
    // "MOTREDADREM = NVL(:MOTREDADREM, 9)". An entry for a column that is not in the list has no
    // effect.
    QStringList a;
    for (const QString& c : colunas)
        a << c + QStringLiteral(" = ") + expressoes.value(c, QLatin1Char(':') + c);
    return a.join(QStringLiteral(",\n       "));
}

// Blanks count as empty, so a code made only of spaces is treated as not filled in by the checks
// of the stand-alone item.
bool Vazio(const data::Field* f) {
    return f->IsNull() || f->AsString().trimmed().isEmpty();
}

// The stand-alone item's columns the list reads as stored and its update writes.
const char* const kColunasItemServico[] = {
    "CODIGO_PRODUTO", "SEQUENCIAL_PRODUTO", "DESCRICAO", "CODIGO_UNIDADE_MEDIDA", "CODIGO_SITUACAO_TRIBUTARIA",
    "SITUACAO_TRIBUTARIA_IPI", "QUANTIDADE", "PESO", "VALOR_UNITARIO", "VALOR_TOTAL", "INSS", "IRRF", "ISS", "IPI",
    "ICMS", "REDUCAO_BASE_ICMS", "DESCONTO_PERCENTUAL", "DESCONTO_VALOR", "IPI_VALOR", "VALOR_UNITARIO_PAUTA",
    "CODIGO_NATUREZA_OPERACAO", "CODIGO_MATERIAL", "MODALIDADE_ICMS", "BASE_CALCULO_ICMS", "ALIQUOTA_ICMS_NFE",
    "VALOR_ICMS_NFE", "MODALIDADE_ICMS_ST", "BASE_CALCULO_ICMS_ST", "ALIQUOTA_ICMS_ST", "REDUCAO_BASE_ICMS_ST",
    "VALOR_ICMS_ST", "BASE_CALCULO_IPI", "ALIQUOTA_IPI_NFE", "VALOR_IPI_NFE", "SITUACAO_TRIBUTARIA_PIS",
    "BASE_CALCULO_PIS", "ALIQUOTA_PERCENTUAL_PIS", "VALOR_PIS_NFE", "SITUACAO_TRIBUTARIA_COFINS",
    "BASE_CALCULO_COFINS", "ALIQUOTA_PERCENTUAL_COFINS", "VALOR_COFINS_NFE", "DESPESAS_ACESSORIAS", "CODIGO_NCM",
    "ID_NATUREZA_RECEITA_PIS_COFINS", "BASE_CALCULO_ICMS_UF_DESTINO", "ALIQUOTA_ICMS_INTER",
    "ALIQ_ICMS_INTERNA_UF_DESTINO", "PERCENTUAL_COMBATE_POBREZA", "PERCENTUAL_ICMS_INTER_PART",
    "VALOR_COMBATE_POBREZA", "VALOR_ICMS_INTER_UF_DESTINO", "VALOR_ICMS_INTER_UF_REM", "ALIQ_INT_REDUCAO_DEST_DIFAL",
    "OPERACAO_ST_DIEF", "FORMA_CALCULO_DIFAL", "ALIQUOTA_DESONERACAO", "VALOR_DESONERACAO", "MOTIVO_DESONERACAO_ICMS",
    "COD_AJUSTE_ICMS_DESONERADO", "QBCMONORETEN", "ADREMICMSRETEN", "VICMSMONORETEN", "VICMSMONOOP", "VICMSMONODIF",
    "QBCMONORET", "ADREMICMSRET", "VICMSMONORET", "PERCENTUAL_DESTINO"};

// The return item's columns its update writes (the view gives the rest).
const char* const kColunasItemDevolucao[] = {
    "CODIGO_MATERIAL", "CODIGO_ALMOXARIFADO", "CODIGO_UNIDADE_DIGITADA", "QUANTIDADE_DIGITADA", "QUANTIDADE",
    "VALOR_UNITARIO", "SITUACAO_TRIBUTARIA_ICMS", "SITUACAO_TRIBUTARIA_IPI", "BASE_CALCULO_ICMS", "ALIQUOTA_ICMS_NFE",
    "REDUCAO_BASE_ICMS", "VALOR_ICMS_NFE", "BASE_CALCULO_ICMS_ST", "ALIQUOTA_ICMS_ST", "VALOR_ICMS_ST",
    "BASE_CALCULO_IPI", "ALIQUOTA_IPI_NFE", "VALOR_IPI_NFE", "SITUACAO_TRIBUTARIA_PIS", "BASE_CALCULO_PIS",
    "ALIQUOTA_PERCENTUAL_PIS", "VALOR_PIS_NFE", "SITUACAO_TRIBUTARIA_COFINS", "BASE_CALCULO_COFINS",
    "ALIQUOTA_PERCENTUAL_COFINS", "VALOR_COFINS_NFE", "CODIGO_NATUREZA_OPERACAO", "CODIGO_NCM",
    "DIFAL_BASE_ICMS_DESTINO", "DIFAL_ALIQUOTA_ICMS_DESTINO", "DIFAL_VALOR_ICMS_DESTINO",
    "DIFAL_ALIQUOTA_REDUCAO_DESTINO", "DIFAL_PERCENTUAL_PARTILHA", "DIFAL_PERCENTUAL_POBREZA",
    "DIFAL_VALOR_COMBATE_POBREZA", "DIFAL_VALOR_ICMS_INICIO", "DIFAL_ALIQUOTA_INTERESTADUAL", "OPERACAO_ST_DIEF",
    "ICMS_DIFERIDO", "FORMA_CALCULO_DIFAL", "GERA_ESTORNO_DEBITO_INDEVIDO", "PERC_MERCADORIA_DEVOLVIDA",
    "VALOR_IPI_DEVOLVIDO", "VALOR_ICMS_DESTACADO_NFE", "ST_NOTA_ENTRADA_PIS_COFINS", "MODALIDADE_ICMS",
    "MODALIDADE_ICMS_ST", "QBCMONORETEN", "ADREMICMSRETEN", "VICMSMONORETEN", "PERCENTUAL_DESTINO", "MOTREDADREM",
    "QBCMONORET", "ADREMICMSRET", "VICMSMONORET", "VICMSMONOOP", "VICMSMONODIF", "PERCENTUAL_INDICE_MISTURA"};

// Describes one grid column: field name in ASCII, title in UTF-8, width in pixels. The lists in
// CriaItens depend on this order.
struct ColunaGrade {
    const char* campo;
    const char* titulo;
    int largura;
};

// Adds the columns in the order given and removes none, so it is called once for each grid, when
// it is created.
void Colunas(ui::DBGrid* grade, std::initializer_list<ColunaGrade> colunas) {
    for (const ColunaGrade& k : colunas) {
        auto* col = grade->Columns.Add();
        col->FieldName = QString::fromLatin1(k.campo);
        col->Title.Caption = QString::fromUtf8(k.titulo);
        col->Width = k.largura;
    }
}

// A column the dataset does not have is skipped. That lets FormatosItens use one list for queries
// with different columns, such as QUANTIDADE_DIGITADA, which the stand-alone items lack.
void Formato(data::Dataset& d, const char* campo, const char* formato) {
    if (data::Field* f = d.FindField(QLatin1String(campo))) f->SetDisplayFormat(QString::fromLatin1(formato));
}

}  // namespace

void TF_NotasFiscaisDetalhe::CriaItens() {
    // Invoiced items.
    Q_Item_Saida.SQL().SetText(SqlItemSaida());
    // The item's change is held in the cache at Post and sent by ApplyUpdates in the AfterPost
    // handler, within the item form's transaction. The same holds for the stand-alone and return
    // items.
    Q_Item_Saida.SetCachedUpdates(true);
    {
        // The update's columns are those of the list minus the ones that must not be written from
        // their own field, plus those added below. A column added to kColunasItemSaida is
        // therefore saved automatically unless it is also put into kNaoGravadosItemSaida.
        QStringList colunas;
        for (const char* c : kColunasItemSaida) {
            bool fora = false;
            // The names are compared by content with qstrcmp; == on the pointers would compare
            // addresses.
            for (const char* n : kNaoGravadosItemSaida) fora = fora || qstrcmp(c, n) == 0;
            if (!fora) colunas << QLatin1String(c);
        }
        // QUANTIDADE and CODIGO_NCM are computed by the select and so are not in the list, but
        // they are stored. The ICMS situation is written to two columns, and COFINS takes the PIS
        // situation: both are left out or missing above and get their own expression in the map
        // below.
        colunas << QStringLiteral("QUANTIDADE") << QStringLiteral("CODIGO_NCM") << QStringLiteral("MOTREDADREM")
                << QStringLiteral("CODIGO_SITUACAO_TRIBUTARIA") << QStringLiteral("SITUACAO_TRIBUTARIA_COFINS");
        for (const char* c : kMonofasico) colunas << QLatin1String(c);
        Upd_Item_Saida.ModifySQL().SetText(
            QStringLiteral("UPDATE VELDA_VEN.ITEM_SAIDA_PRODUTO\n   SET ") +
            Atribuicoes(colunas, {{QStringLiteral("MOTREDADREM"), QStringLiteral("NVL(:MOTREDADREM, 9)")},
                                  {QStringLiteral("CODIGO_SITUACAO_TRIBUTARIA"), QStringLiteral(":SITUACAO_TRIBUTARIA_ICMS")},
                                  {QStringLiteral("SITUACAO_TRIBUTARIA_COFINS"), QStringLiteral(":SITUACAO_TRIBUTARIA_PIS")}}) +
            QStringLiteral("\n WHERE ID_ITEM_SAIDA_PRODUTO = :OLD_ID_ITEM_SAIDA_PRODUTO"));
    }
    Q_Item_Saida.SetUpdateObject(&Upd_Item_Saida);
    Q_Item_Saida.Tag = 6753;
    Q_Item_Saida.BeforePost = [this](data::Dataset& d) { Q_Item_SaidaBeforePost(d); };
    Q_Item_Saida.AfterPost = [this](data::Dataset& d) { Q_Item_SaidaAfterPost(d); };

    // Stand-alone items.
    {
        // The two keys are read but are not in kColunasItemServico, so the update, built from that
        // list, cannot change them.
        QStringList c{QStringLiteral("S.SEQUENCIAL_ITEM_NOTA_SERVICO"), QStringLiteral("S.SEQUENCIAL_NOTA_SAIDA")};
        for (const char* col : kColunasItemServico) {
            // The name decides how a column is read. The description is cut to 200 characters, the
            // NF-e rate falls back to the older ICMS column when it is null, and the monophasic
            // values, known by their prefixes, become 0 when null. VALOR_ICMS_NFE is not caught by
            // "VICMS" and is read as stored.
            const QString nome = QLatin1String(col);
            if (nome == QLatin1String("DESCRICAO"))
                c << QStringLiteral("SUBSTR(S.DESCRICAO, 1, 200) DESCRICAO");
            else if (nome == QLatin1String("ALIQUOTA_ICMS_NFE"))
                c << QStringLiteral("NVL(S.ALIQUOTA_ICMS_NFE, S.ICMS) ALIQUOTA_ICMS_NFE");
            else if (nome.startsWith(QLatin1String("QBC")) || nome.startsWith(QLatin1String("ADREM")) ||
                     nome.startsWith(QLatin1String("VICMS")))
                c << QStringLiteral("NVL(S.%1, 0) %1").arg(nome);
            else
                c << QStringLiteral("S.") + nome;
        }
        // An item tied to a cattle species is shown with type 'M', whatever its stored type. TIPO
        // and ID_ESPECIE_GADO are read only; they are not in the update. The other columns here
        // need a default or come from joined tables.
        c << QStringLiteral("CASE WHEN S.ID_ESPECIE_GADO IS NOT NULL THEN 'M' ELSE S.TIPO END TIPO")
          << QStringLiteral("S.ID_ESPECIE_GADO")
          << QStringLiteral("(SELECT P.CODIGO_PRODUTO_ANP FROM VELDA_VEN.PRODUTO P\n"
                            "   WHERE P.SEQUENCIAL_PRODUTO = S.SEQUENCIAL_PRODUTO) CODIGO_PRODUTO_ANP")
          << QStringLiteral("NVL(S.ICMS_DIFERIDO, 0) ICMS_DIFERIDO")
          << QStringLiteral("NVL(S.POSSUI_RESOLUCAO_ICMS_SEFAZ, 0) POSSUI_RESOLUCAO_ICMS_SEFAZ")
          << QStringLiteral("NVL(S.PERCENTUAL_INDICE_MISTURA, 0) PERCENTUAL_INDICE_MISTURA")
          << QStringLiteral("NVL(S.BASE_ICMS_MANUAL, 0) BASE_ICMS_MANUAL")
          << QStringLiteral("NVL(S.MOTREDADREM, 9) MOTREDADREM") << QStringLiteral("U.DESCRICAO DESCRICAO_UNIDADE")
          << QStringLiteral("ST.DESCRICAO DESCRICAO_SITUACAO_TRIBUTARIA")
          << QStringLiteral("ST.CODIGO_TIPO_TRIBUTACAO CODIGO_TIPO_TRIBUTACAO_ICMS")
          << QStringLiteral("SI.DESCRICAO DESCRICAO_SITUACAO_IPI") << QStringLiteral("SP.DESCRICAO DESCRICAO_SITUACAO_PIS")
          << QStringLiteral("NR.CODIGO_NATUREZA_RECEITA") << QStringLiteral("NR.DESCRICAO DESCRICAO_NATUREZA_RECEITA_PC")
          << QStringLiteral("N.NOME DESCRICAO_NATUREZA_OPERACAO") << QStringLiteral("N.OPERACAO")
          << QStringLiteral("N.TIPO_NATUREZA");
        // The joins to unit, tax situations, revenue nature and operation are left joins, so an
        // item with missing codes still appears and can be corrected. The sort by key keeps the
        // order of entry.
        Q_Item_Servico.SQL().SetText(
            QStringLiteral("SELECT ") + c.join(QStringLiteral(",\n       ")) +
            QStringLiteral("\n  FROM VELDA_MAT.ITEM_NOTA_SERVICO S\n"
                           "  LEFT JOIN VELDA_MAT.UNIDADE_MEDIDA U ON U.CODIGO_UNIDADE_MEDIDA = S.CODIGO_UNIDADE_MEDIDA\n"
                           "  LEFT JOIN VELDA_FIS.SITUACAO_TRIBUTARIA ST ON ST.CODIGO_SITUACAO_TRIBUTARIA = "
                           "S.CODIGO_SITUACAO_TRIBUTARIA\n"
                           "  LEFT JOIN VELDA_FIS.SITUACAO_TRIBUTARIA_IPI SI ON SI.CODIGO_SITUACAO_IPI = "
                           "S.SITUACAO_TRIBUTARIA_IPI AND SI.OPERACAO = 'S'\n"
                           "  LEFT JOIN VELDA_FIS.SITUACAO_TRIBUTARIA_PIS_COFINS SP ON SP.CODIGO_SITUACAO_PIS_COFINS = "
                           "S.SITUACAO_TRIBUTARIA_PIS AND SP.OPERACAO = 'S'\n"
                           "  LEFT JOIN VELDA_FIS.NATUREZA_RECEITA_PIS_COFINS NR\n"
                           "       ON NR.ID_NATUREZA_RECEITA_PIS_COFINS = S.ID_NATUREZA_RECEITA_PIS_COFINS\n"
                           "  LEFT JOIN VELDA_MAT.NATUREZA_OPERACAO N ON N.CODIGO_NATUREZA_OPERACAO = "
                           "S.CODIGO_NATUREZA_OPERACAO\n"
                           " WHERE S.SEQUENCIAL_NOTA_SAIDA = :sequencial_nota_saida\n"
                           " ORDER BY S.SEQUENCIAL_ITEM_NOTA_SERVICO"));
        // The stored columns plus five that the select reads with a default and which are
        // therefore absent from the shared list. The descriptive fields must not be added: they
        // belong to other tables.
        QStringList colunas;
        for (const char* col : kColunasItemServico) colunas << QLatin1String(col);
        colunas << QStringLiteral("ICMS_DIFERIDO") << QStringLiteral("POSSUI_RESOLUCAO_ICMS_SEFAZ")
                << QStringLiteral("MOTREDADREM") << QStringLiteral("PERCENTUAL_INDICE_MISTURA")
                << QStringLiteral("BASE_ICMS_MANUAL");
        // PIS and COFINS share one situation, so the PIS parameter is written to both. A
        // description of 250 characters is seen as its first 200: if those are unchanged the 250
        // stay, and if they were edited the new text replaces the whole.
        QMap<QString, QString> expressoes{
            {QStringLiteral("SITUACAO_TRIBUTARIA_COFINS"), QStringLiteral(":SITUACAO_TRIBUTARIA_PIS")},
            {QStringLiteral("MOTREDADREM"), QStringLiteral("NVL(:MOTREDADREM, 9)")},
            // The list shows the first 200 characters: an unchanged description keeps its full text.
            {QStringLiteral("DESCRICAO"),
             QStringLiteral("CASE WHEN :DESCRICAO = SUBSTR(DESCRICAO, 1, 200) THEN DESCRICAO ELSE :DESCRICAO END")},
            {QStringLiteral("POSSUI_RESOLUCAO_ICMS_SEFAZ"), QStringLiteral("NVL(:POSSUI_RESOLUCAO_ICMS_SEFAZ, 0)")}};
        // These six rates and the base reduction are stored as 0 when left empty.
        for (const char* z : {"INSS", "IRRF", "ISS", "IPI", "ICMS", "REDUCAO_BASE_ICMS"})
            expressoes.insert(QLatin1String(z), QStringLiteral("NVL(:%1, 0)").arg(QLatin1String(z)));
        Upd_Item_Servico.ModifySQL().SetText(
            QStringLiteral("UPDATE VELDA_MAT.ITEM_NOTA_SERVICO\n   SET ") + Atribuicoes(colunas, expressoes) +
            QStringLiteral("\n WHERE SEQUENCIAL_ITEM_NOTA_SERVICO = :OLD_SEQUENCIAL_ITEM_NOTA_SERVICO"));
    }
    Q_Item_Servico.SetCachedUpdates(true);
    Q_Item_Servico.SetUpdateObject(&Upd_Item_Servico);
    Q_Item_Servico.BeforePost = [this](data::Dataset& d) { Q_Item_ServicoBeforePost(d); };
    Q_Item_Servico.AfterPost = [this](data::Dataset& d) { Q_Item_ServicoAfterPost(d); };

    // Return items.
    Q_Item_Devolucao.SQL().SetText(QStringLiteral(
        "SELECT V.*, U.DESCRICAO DESCRICAO_UNIDADE, N.NOME DESCRICAO_NATUREZA_OPERACAO, N.OPERACAO, N.TIPO_NATUREZA,\n"
        "       ST.DESCRICAO DESCRICAO_SITUACAO_TRIBUTARIA, ST.CODIGO_TIPO_TRIBUTACAO CODIGO_TIPO_TRIBUTACAO_ICMS,\n"
        "       SI.DESCRICAO DESCRICAO_SITUACAO_IPI, SP.DESCRICAO DESCRICAO_SITUACAO_PIS,\n"
        "       SC.DESCRICAO DESCRICAO_SITUACAO_COFINS,\n"
        "       (SELECT A.DESCRICAO FROM VELDA_MAT.ALMOXARIFADO A WHERE A.CODIGO_ALMOXARIFADO = V.CODIGO_ALMOXARIFADO)\n"
        "         NOME_ALMOXARIFADO,\n"
        "       SP.POSSUI_EXCECAO_BASE_PIS_COFINS, SP.DEDUZ_ICMS_BASE_PIS, SP.DEDUZ_ICMS_BASE_COFINS,\n"
        "       SP.DEDUZ_FECP_BASE_PIS, SP.DEDUZ_FECP_BASE_COFINS,\n"
        "       NVL(V.CODIGO_NCM, (SELECT MAX(IT.NCM) FROM VELDA_NFE.ITEM_NOTA IT JOIN VELDA_MAT.NOTA_SAIDA NS\n"
        "                            ON NS.ID_NOTA_FISCAL = IT.ID_NOTA_FISCAL\n"
        "                         WHERE NS.SEQUENCIAL_NOTA_SAIDA = V.SEQUENCIAL_NOTA_SAIDA\n"
        "                           AND IT.CODIGO_MATERIAL = V.CODIGO_MATERIAL)) NCM,\n"
        "       V.BASE_CALCULO_PIS BASE_CALCULO_PIS_DESTACADO, V.BASE_CALCULO_COFINS BASE_CALCULO_COFINS_DESTACADO\n"
        "  FROM VELDA_MAT.V_ITEM_NOTA_DEVOLUCAO V\n"
        "  JOIN VELDA_MAT.UNIDADE_MEDIDA U ON U.CODIGO_UNIDADE_MEDIDA = V.CODIGO_UNIDADE_DIGITADA\n"
        "  LEFT JOIN VELDA_MAT.NATUREZA_OPERACAO N ON N.CODIGO_NATUREZA_OPERACAO = V.CODIGO_NATUREZA_DEVOLUCAO\n"
        "  LEFT JOIN VELDA_FIS.SITUACAO_TRIBUTARIA ST ON ST.CODIGO_SITUACAO_TRIBUTARIA = V.SITUACAO_TRIBUTARIA_ICMS\n"
        "  LEFT JOIN VELDA_FIS.SITUACAO_TRIBUTARIA_IPI SI ON SI.CODIGO_SITUACAO_IPI = V.SITUACAO_TRIBUTARIA_IPI\n"
        "  LEFT JOIN VELDA_FIS.SITUACAO_TRIBUTARIA_PIS_COFINS SP ON SP.CODIGO_SITUACAO_PIS_COFINS = "
        "V.SITUACAO_TRIBUTARIA_PIS\n"
        "  LEFT JOIN VELDA_FIS.SITUACAO_TRIBUTARIA_PIS_COFINS SC ON SC.CODIGO_SITUACAO_PIS_COFINS = "
        "V.SITUACAO_TRIBUTARIA_COFINS\n"
        " WHERE V.ID_NOTA_DEVOLUCAO = :ID_NOTA_DEVOLUCAO\n"
        " ORDER BY V.ID_ITEM_NOTA_DEVOLUCAO"));
    {
        QStringList colunas;
        for (const char* col : kColunasItemDevolucao) colunas << QLatin1String(col);
        // The view calls the return's operation CODIGO_NATUREZA_DEVOLUCAO, so the column of the
        // table takes that parameter. COFINS again receives the situation chosen for PIS.
        QMap<QString, QString> expressoes{
            {QStringLiteral("SITUACAO_TRIBUTARIA_COFINS"), QStringLiteral(":SITUACAO_TRIBUTARIA_PIS")},
            {QStringLiteral("CODIGO_NATUREZA_OPERACAO"), QStringLiteral(":CODIGO_NATUREZA_DEVOLUCAO")}};
        // These three values are stored as 0, not null, when the user leaves them empty.
        for (const char* z : {"GERA_ESTORNO_DEBITO_INDEVIDO", "PERC_MERCADORIA_DEVOLVIDA", "VALOR_IPI_DEVOLVIDO"})
            expressoes.insert(QLatin1String(z), QStringLiteral("NVL(:%1, 0)").arg(QLatin1String(z)));
        expressoes.insert(QStringLiteral("MOTREDADREM"), QStringLiteral("NVL(:MOTREDADREM, 9)"));
        Upd_Item_Devolucao.ModifySQL().SetText(
            QStringLiteral("UPDATE VELDA_MAT.ITEM_NOTA_DEVOLUCAO\n   SET ") + Atribuicoes(colunas, expressoes) +
            QStringLiteral("\n WHERE ID_ITEM_NOTA_DEVOLUCAO = :OLD_ID_ITEM_NOTA_DEVOLUCAO"));
    }
    Q_Item_Devolucao.SetCachedUpdates(true);
    Q_Item_Devolucao.SetUpdateObject(&Upd_Item_Devolucao);
    Q_Item_Devolucao.BeforePost = [this](data::Dataset& d) { Q_Item_DevolucaoBeforePost(d); };
    Q_Item_Devolucao.AfterPost = [this](data::Dataset& d) { Q_Item_DevolucaoAfterPost(d); };

    // Cattle items, with the stand-alone item of the same description on the return's note.
    Q_Item_Gado.SQL().SetText(QStringLiteral(
        "SELECT G.ID_ITEM_NOTA_DEVOLUCAO, G.ID_ENTRADA_NOTA_DEVOLUCAO, G.DESCRICAO, G.CODIGO_UNIDADE_MEDIDA,\n"
        "       G.QUANTIDADE, G.VALOR_UNITARIO, G.VALOR_TOTAL, G.CODIGO_SITUACAO_TRIBUTARIA, G.SITUACAO_TRIBUTARIA_IPI,\n"
        "       G.CODIGO_NATUREZA_OPERACAO CFOP, NE.NOTA_ENTRADA, U.DESCRICAO DESCRICAO_UNIDADE,\n"
        "       ST.DESCRICAO DESCRICAO_SITUACAO_TRIBUTARIA, SI.DESCRICAO DESCRICAO_SITUACAO_IPI,\n"
        "       S.SEQUENCIAL_ITEM_NOTA_SERVICO, S.SEQUENCIAL_NOTA_SAIDA, S.CODIGO_NATUREZA_OPERACAO,\n"
        "       N.NOME DESCRICAO_NATUREZA_OPERACAO\n"
        "  FROM VELDA_PEC.ITEM_NOTA_DEVOLUCAO G\n"
        "  JOIN VELDA_MAT.ENTRADA_NOTA_DEVOLUCAO E ON E.ID_ENTRADA_NOTA_DEVOLUCAO = G.ID_ENTRADA_NOTA_DEVOLUCAO\n"
        "  JOIN VELDA_MAT.NOTA_DEVOLUCAO ND ON ND.ID_NOTA_DEVOLUCAO = E.ID_NOTA_DEVOLUCAO\n"
        "  LEFT JOIN VELDA_MAT.NOTA_ENTRADA NE ON NE.SEQUENCIAL_NOTA_ENTRADA = E.SEQUENCIAL_NOTA_ENTRADA\n"
        "  LEFT JOIN VELDA_MAT.UNIDADE_MEDIDA U ON U.CODIGO_UNIDADE_MEDIDA = G.CODIGO_UNIDADE_MEDIDA\n"
        "  LEFT JOIN VELDA_FIS.SITUACAO_TRIBUTARIA ST ON ST.CODIGO_SITUACAO_TRIBUTARIA = G.CODIGO_SITUACAO_TRIBUTARIA\n"
        "  LEFT JOIN VELDA_FIS.SITUACAO_TRIBUTARIA_IPI SI ON SI.CODIGO_SITUACAO_IPI = G.SITUACAO_TRIBUTARIA_IPI\n"
        "  LEFT JOIN VELDA_MAT.ITEM_NOTA_SERVICO S ON S.SEQUENCIAL_NOTA_SAIDA = ND.SEQUENCIAL_NOTA_SAIDA\n"
        "       AND S.DESCRICAO = G.DESCRICAO\n"
        "  LEFT JOIN VELDA_MAT.NATUREZA_OPERACAO N ON N.CODIGO_NATUREZA_OPERACAO = S.CODIGO_NATUREZA_OPERACAO\n"
        " WHERE E.ID_NOTA_DEVOLUCAO = :ID_NOTA_DEVOLUCAO\n"
        " ORDER BY G.ID_ITEM_NOTA_DEVOLUCAO"));
    // Writes only the columns of the cattle item itself. The matching stand-alone item, joined in
    // the select by note and description, is in another table and is updated by
    // Q_Item_GadoAfterPost.
    Upd_Item_Gado.ModifySQL().SetText(QStringLiteral(
        "UPDATE VELDA_PEC.ITEM_NOTA_DEVOLUCAO\n"
        "   SET DESCRICAO = :DESCRICAO, CODIGO_UNIDADE_MEDIDA = :CODIGO_UNIDADE_MEDIDA, QUANTIDADE = :QUANTIDADE,\n"
        "       VALOR_UNITARIO = :VALOR_UNITARIO, VALOR_TOTAL = :VALOR_TOTAL,\n"
        "       CODIGO_SITUACAO_TRIBUTARIA = :CODIGO_SITUACAO_TRIBUTARIA, SITUACAO_TRIBUTARIA_IPI = :SITUACAO_TRIBUTARIA_IPI\n"
        " WHERE ID_ITEM_NOTA_DEVOLUCAO = :OLD_ID_ITEM_NOTA_DEVOLUCAO"));
    Q_Item_Gado.SetCachedUpdates(true);
    Q_Item_Gado.SetUpdateObject(&Upd_Item_Gado);
    // There is no BeforePost for cattle items: the checks of NCM, deferral and ST do not apply to
    // this list, which has none of those columns.
    Q_Item_Gado.AfterPost = [this](data::Dataset& d) { Q_Item_GadoAfterPost(d); };

    // One handler serves the four lists and recognises each by its address, so a query replaced by
    // another object would lose its special formats.
    for (data::Query* q : {&Q_Item_Saida, &Q_Item_Servico, &Q_Item_Devolucao, &Q_Item_Gado})
        q->AfterOpen = [this](data::Dataset& d) { FormatosItens(d); };

    // The grids, each with its button, double click and pop-up item.
    auto grade = [this](ui::TabSheet* pagina, const QString& nome, data::DataSource* ds, ui::SpeedButton* botao) {
        // Each list is read-only and edited through its item form. The button, the double click
        // and the pop-up item lead to the same click handler, and the last two ask the button
        // first, so its enabled state governs all three.
        auto* g = new ui::DBGrid(this, nome, pagina);
        g->SetBounds(8, 40, 756, 420);
        g->SetDataSource(ds);
        g->SetReadOnly(true);
        g->OnDblClick = [botao](ui::Component&) {
            if (botao->Enabled()) botao->Click();
        };
        auto* menu = new ui::PopupMenu(this, QStringLiteral("Popup") + nome);
        menu->AddItem(QStringLiteral("Modifica_") + nome, QStringLiteral("Modifica"), QString(),
                      [botao](ui::Component&) {
                          if (botao->Enabled()) botao->Click();
                      });
        g->SetPopupMenu(menu);
        return g;
    };
    DBGrid1 = grade(tbItensFaturamento, QStringLiteral("DBGrid1"), &DS_Item_Saida, B_Modifica);
    Colunas(DBGrid1, {{"CODIGO_PRODUTO", "Produto", 60}, {"DESCRICAO_PRODUTO", "Descrição", 200},
                      {"QUANTIDADE", "Qtde", 70}, {"PESO", "Peso", 70}, {"DESCRICAO_TIPO_UNIDADE", "Unidade", 60},
                      {"VALOR_UNITARIO", "Valor Unitário", 110}, {"VALOR_UNITARIO_PAUTA", "Valor Unit. Pauta", 110},
                      {"DESCONTO", "Desc. (%)", 60}, {"VALOR_TOTAL", "Valor Total", 90},
                      {"CODIGO_NATUREZA_OPERACAO", "CFOP", 60}, {"ALIQUOTA_ICMS", "Alíquota ICMS", 80},
                      {"ALIQUOTA_IPI", "Alíquota IPI", 80}, {"ALIQUOTA_REDUCAO", "Alíquota Redução", 90},
                      {"BASE_CALCULO", "Base Cálculo", 90}});
    DBGrid4 = grade(tbItensAvulsa, QStringLiteral("DBGrid4"), &DS_Item_Servico, b_modifica_item);
    Colunas(DBGrid4, {{"DESCRICAO", "Descrição", 200}, {"QUANTIDADE", "Quantidade", 80}, {"PESO", "Peso", 70},
                      {"VALOR_UNITARIO", "Valor Unitário", 110}, {"VALOR_UNITARIO_PAUTA", "Valor Unit. Pauta", 110},
                      {"VALOR_TOTAL", "Valor Total", 90}, {"CODIGO_NATUREZA_OPERACAO", "CFOP", 60},
                      {"INSS", "INSS", 50}, {"IRRF", "IRRF", 50}, {"ISS", "ISS", 50}, {"IPI", "IPI", 50},
                      {"ICMS", "ICMS", 60}, {"REDUCAO_BASE_ICMS", "Redução", 60}});
    DBGrid6 = grade(tbItensDevolucao, QStringLiteral("DBGrid6"), &DS_Item_Devolucao, b_modifica_item_devolucao);
    Colunas(DBGrid6, {{"NOTA_ENTRADA", "Nota Entrada", 80}, {"CODIGO_MATERIAL", "Material", 60},
                      {"NOME_MATERIAL", "Nome", 200}, {"CODIGO_ALMOXARIFADO", "Almox.", 50},
                      {"QUANTIDADE_DIGITADA", "Quantidade", 80}, {"CODIGO_UNIDADE_DIGITADA", "Und.", 40},
                      {"QUANTIDADE", "Qtd. Principal", 80}, {"UNIDADE_MEDIDA", "Und.", 40},
                      {"VALOR_UNITARIO", "Valor Unitário", 110}, {"VALOR_TOTAL", "Valor Total", 90}});
    DBGrid5 = grade(tbItensGado, QStringLiteral("DBGrid5"), &DS_Item_Gado, b_modifica_item_gado);
    Colunas(DBGrid5, {{"NOTA_ENTRADA", "Nota Entrada", 80}, {"DESCRICAO", "Descrição", 250},
                      {"QUANTIDADE", "Quantidade", 80}, {"CODIGO_UNIDADE_MEDIDA", "Und.", 40},
                      {"VALOR_UNITARIO", "Valor Unitário", 110}, {"VALOR_TOTAL", "Valor Total", 90}});
    // Attached at the end, though the grids already refer to the buttons: Click looks up the
    // handler when it is called, not when the grid is made.
    B_Modifica->OnClick = [this](ui::Component& s) { B_ModificaClick(s); };
    b_modifica_item->OnClick = [this](ui::Component& s) { b_modifica_itemClick(s); };
    b_modifica_item_devolucao->OnClick = [this](ui::Component& s) { b_modifica_item_devolucaoClick(s); };
    b_modifica_item_gado->OnClick = [this](ui::Component& s) { b_modifica_item_gadoClick(s); };
}

// Sets how numbers are shown after each open, in two passes: rules by name prefix for every float
// or BCD field, then exact names for one list, which override the first pass. It also attaches the
// ST handlers. It changes the display only; the stored precision is not affected.
void TF_NotasFiscaisDetalhe::FormatosItens(data::Dataset& d) {
    const bool saida = &d == &Q_Item_Saida;
    const bool servico = &d == &Q_Item_Servico;
    const bool devolucao = &d == &Q_Item_Devolucao;
    for (int i = 0; i < d.FieldCount(); ++i) {
        data::Field* f = d.Fields(i);
        if (f->DataType() != data::ftFloat && f->DataType() != data::ftBCD) continue;
        const QString n = f->FieldName();
        // The longer prefix is tested first: VALOR_UNITARIO_PAUTA gets eight decimals, while
        // VALOR_TOTAL falls to the next test and gets two. With the tests swapped, unit prices
        // would be shown rounded to cents.
        if (n.startsWith(QLatin1String("VALOR_UNITARIO")))
            f->SetDisplayFormat(QStringLiteral(",0.00000000"));
        else if (n.startsWith(QLatin1String("VALOR")) || n.startsWith(QLatin1String("BASE")) ||
                 n.startsWith(QLatin1String("VICMS")) || n == QLatin1String("PRECO_NOTA_FISCAL") ||
                 n == QLatin1String("TOTAL_ITEM") || n == QLatin1String("DESPESAS_ACESSORIAS"))
            f->SetDisplayFormat(QStringLiteral(",0.00"));
        else if (n.startsWith(QLatin1String("ALIQ")) || n.startsWith(QLatin1String("PERCENTUAL")) ||
                 n.startsWith(QLatin1String("REDUCAO")) || n.startsWith(QLatin1String("ADREM")) ||
                 n == QLatin1String("ICMS_DIFERIDO") || n == QLatin1String("ANULACAO_PROPORCIONAL"))
            f->SetDisplayFormat(QStringLiteral(",0.0000"));
    }
    if (saida) {
        for (const char* c : {"QUANTIDADE", "PESO", "CODIGO_NATUREZA_OPERACAO"}) Formato(d, c, ",0.000");
    } else if (servico || devolucao) {
        for (const char* c : {"QUANTIDADE", "QUANTIDADE_DIGITADA", "PESO"}) Formato(d, c, "##,###,##0.00");
    }
    // These names overlap with no prefix above except REDUCAO_BASE_ICMS, whose general format is
    // replaced here.
    if (servico) {
        for (const char* c : {"INSS", "ISS", "IRRF", "IPI"}) Formato(d, c, "##0.00");
        for (const char* c : {"ICMS", "REDUCAO_BASE_ICMS"}) Formato(d, c, "##0.0000");
    }
    if (devolucao) {
        // The DIFAL columns begin with "DIFAL" and so escape the prefix rules; amounts and rates
        // are named one by one. A new DIFAL column must be added here to get a format.
        for (const char* c : {"DIFAL_BASE_ICMS_DESTINO", "DIFAL_VALOR_ICMS_DESTINO", "DIFAL_VALOR_COMBATE_POBREZA",
                              "DIFAL_VALOR_ICMS_INICIO"})
            Formato(d, c, "###,###,##0.00");
        for (const char* c : {"DIFAL_ALIQUOTA_ICMS_DESTINO", "DIFAL_ALIQUOTA_REDUCAO_DESTINO", "DIFAL_PERCENTUAL_PARTILHA",
                              "DIFAL_PERCENTUAL_POBREZA", "DIFAL_ALIQUOTA_INTERESTADUAL"})
            Formato(d, c, "#0.00");
    }
    // A changed ST value reaches the invoiced item form's DIEF list.
    if (saida && F_NotasFiscaisFaturamentoItensDetalhe) {
        auto dief = [this](data::Field&) {
            // The form is tested again at the time of the change, because it may have been
            // released since the handler was attached.
            if (!F_NotasFiscaisFaturamentoItensDetalhe) return;
            data::Dataset& q = Q_Item_Saida;
            F_NotasFiscaisFaturamentoItensDetalhe->configurarDief(
                q.FieldByName(QStringLiteral("OPERACAO"))->AsString(),
                q.FieldByName(QStringLiteral("TIPO_NATUREZA"))->AsString(),
                q.FieldByName(QStringLiteral("VALOR_ICMS_ST"))->AsFloat() +
                    q.FieldByName(QStringLiteral("VALOR_ICMS_ST_RETIDO"))->AsFloat());
        };
        // The handler is put on both ST fields because the form receives their sum: with 10.00 of
        // ST and 5.00 of ST withheld it gets 15.00, whichever of the two was typed.
        d.FieldByName(QStringLiteral("VALOR_ICMS_ST"))->OnChange = dief;
        d.FieldByName(QStringLiteral("VALOR_ICMS_ST_RETIDO"))->OnChange = dief;
    }
    // Return items have one ST value to pass on, so no sum is made. The operation and its nature
    // are read from the current row at each change, since the user may have altered the operation
    // meanwhile.
    if (devolucao && F_NotasFiscaisDevolucaoItensDetalhe)
        d.FieldByName(QStringLiteral("VALOR_ICMS_ST"))->OnChange = [this](data::Field&) {
            if (!F_NotasFiscaisDevolucaoItensDetalhe) return;
            data::Dataset& q = Q_Item_Devolucao;
            F_NotasFiscaisDevolucaoItensDetalhe->configurarDief(q.FieldByName(QStringLiteral("OPERACAO"))->AsString(),
                                                                q.FieldByName(QStringLiteral("TIPO_NATUREZA"))->AsString(),
                                                                q.FieldByName(QStringLiteral("VALOR_ICMS_ST"))->AsFloat());
        };
}

// Opens all four lists for the note, not only the one shown, and closes each before giving it a
// new key. EscolheItens calls it and then looks at the chosen list. Rows waiting in a list's cache
// are lost by this, so it belongs to the start of a show.
void TF_NotasFiscaisDetalhe::AbreItens() {
    const QVariant nota = Campo(QStringLiteral("SEQUENCIAL_NOTA_SAIDA"))->Value();
    const QVariant devolucao = Campo(QStringLiteral("ID_NOTA_DEVOLUCAO"))->Value();
    // The business line of the note's company chooses the invoiced items' text on every show.
    const QString ramo = RamoAtividadeEmpresa(Campo(QStringLiteral("CODIGO_EMPRESA"))->AsInteger());
    Q_Item_Saida.Close();
    // Setting a new text discards the parameters of the old one, so the note key is given after
    // this line and not before.
    Q_Item_Saida.SQL().SetText(ramo == QLatin1String("FRIG") || ramo == QLatin1String("SOAP") ? SqlItemSaidaFrigorifico()
                                                                                             : SqlItemSaida());
    Q_Item_Saida.ParamByName(QStringLiteral("sequencial_nota_saida"))->SetValue(nota);
    Q_Item_Saida.Open();
    Q_Item_Servico.Close();
    Q_Item_Servico.ParamByName(QStringLiteral("sequencial_nota_saida"))->SetValue(nota);
    Q_Item_Servico.Open();
    // Only a note that comes from a return has this key; a null gives 0 and skips the warning. It
    // is shown before the return lists open, so the user learns first why a line may be missing.
    if (devolucao.toDouble() > 0) validaUnidadeMedida(devolucao.toDouble());
    // For a note that is not a return the parameter is null, no row equals it, and both lists open
    // empty.
    for (data::Query* q : {&Q_Item_Devolucao, &Q_Item_Gado}) {
        q->Close();
        q->ParamByName(QStringLiteral("ID_NOTA_DEVOLUCAO"))->SetValue(devolucao);
        q->Open();
    }
}

// Warns about materials of the return whose unit differs from that of their product. It removes
// nothing itself: it only names them in one message. Products sold in boxes of more than one are
// exempt, and an empty box quantity counts as 1.
void TF_NotasFiscaisDetalhe::validaUnidadeMedida(double idNotaDevolucao) {
    auto Q = NovaConsulta(QStringLiteral(
        "SELECT DISTINCT V.CODIGO_MATERIAL FROM VELDA_MAT.V_ITEM_NOTA_DEVOLUCAO V\n"
        "  JOIN VELDA_MAT.MATERIAL M ON M.CODIGO_MATERIAL = V.CODIGO_MATERIAL\n"
        "  JOIN VELDA_VEN.PRODUTO P ON P.SEQUENCIAL_PRODUTO = M.SEQUENCIAL_PRODUTO\n"
        " WHERE V.ID_NOTA_DEVOLUCAO = :devolucao AND NVL(P.QUANTIDADE_CAIXA, 1) = 1\n"
        "   AND NVL(P.CODIGO_UNIDADE_MEDIDA, ' ') <> NVL(M.UNIDADE_MEDIDA, ' ')\n"
        " ORDER BY V.CODIGO_MATERIAL"));
    Q->ParamByName(QStringLiteral("devolucao"))->SetAsFloat(idNotaDevolucao);
    Q->Open();
    QStringList codigos;
    // DISTINCT and the sort in the query give each material once, in order, so the message reads
    // for example "Os item(s) 101;205 não serão listados".
    for (; !Q->Eof(); Q->Next()) codigos << Q->FieldByName(QStringLiteral("CODIGO_MATERIAL"))->AsString();
    if (codigos.isEmpty()) return;
    ui::MessageDlg(QStringLiteral("Os item(s) ") + codigos.join(QLatin1Char(';')) +
                       QStringLiteral(" não serão listados, pois a unidade de medida no cadastro de material "
                                      "diverge da unidade de medida no cadastro de produto!"),
                   ui::mtError, ui::MsgDlgButtons{ui::mbOK});
}

// ---- Opening an item -----------------------------------------------------------------------------------

void TF_NotasFiscaisDetalhe::B_ModificaClick(ui::Component&) {
    // Returns before GravaCabecalho, so a click on an empty list does not save the header.
    if (Q_Item_Saida.IsEmpty()) return;
    GravaCabecalho();
    // The flag is raised by Q_Item_SaidaAfterPost while the call below runs. Lowered here, it
    // tells whether this very edit recalculated the weights.
    pesosRecalculados_ = false;
    F_NotasFiscaisFaturamentoItensDetalhe->AlteraRegistro(&Q_Item_Saida);
    // The weights are read once the item's save has committed.
    if (pesosRecalculados_ && !Data_Base().InTransaction()) RelePesos();
    // Lowered again even when the weights were not read, so it says nothing about a later item.
    pesosRecalculados_ = false;
}

// Saves the header first, as the other item buttons do, so the item form and its procedures find
// the stored note up to date. There are no weights to reread here: only the invoiced items trigger
// their calculation.
void TF_NotasFiscaisDetalhe::b_modifica_itemClick(ui::Component&) {
    if (Q_Item_Servico.IsEmpty()) return;
    GravaCabecalho();
    F_NotasFiscaisAvulsasItensDetalhe->AlteraRegistro(&Q_Item_Servico);
}

void TF_NotasFiscaisDetalhe::b_modifica_item_devolucaoClick(ui::Component&) {
    if (Q_Item_Devolucao.IsEmpty()) return;
    GravaCabecalho();
    // The form needs the note's flag before it opens the item, so it is copied at each click; the
    // form is reused and would otherwise keep the value of the previous note.
    F_NotasFiscaisDevolucaoItensDetalhe->Gera_Estorno_Debito_Indevido_Devolucao =
        Campo(QStringLiteral("GERA_ESTORNO_DEB_IND_DEVOLUCAO"))->AsInteger();
    F_NotasFiscaisDevolucaoItensDetalhe->AlteraRegistro(&Q_Item_Devolucao);
}

void TF_NotasFiscaisDetalhe::b_modifica_item_gadoClick(ui::Component&) {
    if (Q_Item_Gado.IsEmpty()) return;
    GravaCabecalho();
    F_NotasFiscaisGadoItensDetalhe->AlteraRegistro(&Q_Item_Gado);
}

// Brings the weights the database has just calculated into the header on screen without losing or
// inventing edits. Three states are told apart: not in edit, in edit without changes, and in edit
// with changes. Only in the last do the weights become part of the pending record.
void TF_NotasFiscaisDetalhe::RelePesos() {
    data::Dataset& nota = *nota_->DataSet();
    auto Q = NovaConsulta(QStringLiteral(
        "SELECT PESO_LIQUIDO, PESO_BRUTO FROM VELDA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = :nota"));
    Q->ParamByName(QStringLiteral("nota"))->SetValue(Campo(QStringLiteral("SEQUENCIAL_NOTA_SAIDA"))->Value());
    Q->Open();
    if (Q->IsEmpty()) return;
    // The header being edited keeps its own changes: the weights are shown as the database holds them.
    const bool editando = detalhe::EmEdicao(MainTable);
    // RegistroAlterado is asked only while in edit; otherwise the header has no changes by
    // definition.
    const bool alterado = editando && RegistroAlterado(MainTable);
    // An edit without changes is left for a moment, so the new weights go into the underlying row
    // and not into an edit buffer, where they would look like a change of the user.
    if (editando && !alterado) MainTable->Cancel();
    for (const char* c : {"PESO_LIQUIDO", "PESO_BRUTO"}) {
        data::Field* f = nota.FieldByName(QLatin1String(c));
        const QVariant v = Q->FieldByName(QLatin1String(c))->Value();
        // With changes pending, the weights are set in the buffer and are saved with the rest, so
        // the next save does not write the old weights back. Otherwise they only replace the
        // displayed value.
        if (alterado)
            f->SetValue(v);
        else
            nota.SetShownValue(*f, v);
    }
    // Restores the edit state the user had; the new buffer starts with the fresh weights.
    if (editando && !alterado) MainTable->Edit();
}

// ---- Saving an item ------------------------------------------------------------------------------------

double TF_NotasFiscaisDetalhe::PrecoPauta(const QVariant& sequencialProduto) {
    // The table of reference prices is the one named in the configuration. Prices of 0 or less are
    // left out, so they count as no price.
    auto Q = NovaConsulta(QStringLiteral(
        "SELECT IP.PRECO FROM VELDA_VEN.ITEM_PRECO IP JOIN VELDA.CONFIG_VELDA CV\n"
        "    ON IP.SEQUENCIAL_TABELA_PRECO = CV.TABELA_PAUTA\n"
        " WHERE IP.SEQUENCIAL_PRODUTO = :produto AND IP.PRECO > 0"));
    Q->ParamByName(QStringLiteral("produto"))->SetValue(sequencialProduto);
    Q->Open();
    // 0 stands for no reference price. The callers store it, which makes the field non-null, and
    // later posts of the item do not search again.
    return Q->IsEmpty() ? 0.0 : Q->FieldByName(QStringLiteral("PRECO"))->AsFloat();
}

// Accepts a deferral percentage from 0 to 100, both included: 100 passes, 100.01 and -1 are
// refused with a message and an abort. The value itself is not corrected. Called from the three
// BeforePost handlers, so the item stays in edit.
void TF_NotasFiscaisDetalhe::ValidaDiferidoESt(data::Dataset& d) {
    const double diferido = d.FieldByName(QStringLiteral("ICMS_DIFERIDO"))->AsFloat();
    if (diferido > 100) {
        ui::MessageBox(QStringLiteral("Atenção! Porcentagem de ICMS Diferido não pode ser maior 100%. Por favor verifique!"),
                       QStringLiteral("Atenção"), ui::MB_OK | ui::MB_ICONERROR);
        rtl::Abort();
    }
    if (diferido < 0) {
        ui::MessageBox(QStringLiteral("Atenção! Porcentagem de ICMS Diferido não pode ser Menor que 0(zero)%. Por favor "
                                      "verifique!"),
                       QStringLiteral("Atenção"), ui::MB_OK | ui::MB_ICONERROR);
        rtl::Abort();
    }
}

namespace {
// Refuses a negative ICMS-ST value and stops the post; zero is accepted. Kept apart from the
// deferral check because the callers run it at another point, and so the order of messages follows
// their order of steps.
void ValidaSt(data::Dataset& d) {
    if (d.FieldByName(QStringLiteral("VALOR_ICMS_ST"))->AsFloat() < 0) {
        ui::MessageDlg(QStringLiteral("O Valor do imposto ICMS-ST não pode ser negativo! Por favor verifique!"),
                       ui::mtError, ui::MsgDlgButtons{ui::mbOK});
        rtl::Abort();
    }
}
}  // namespace

// Unlike a negative ST, a negative share of the destination's ICMS is corrected without a message:
// -3.20 becomes 0, while zero and positive values are not touched. The three columns must exist in
// the dataset, so it serves the invoiced and stand-alone items and not the returns.
void TF_NotasFiscaisDetalhe::ZeraDestinoNegativo(data::Dataset& d) {
    for (const char* c : {"VALOR_ICMS_INTER_UF_REM", "VALOR_ICMS_INTER_UF_DESTINO", "VALOR_COMBATE_POBREZA"}) {
        data::Field* f = d.FieldByName(QLatin1String(c));
        if (f->AsFloat() < 0) f->SetAsFloat(0);
    }
}

void TF_NotasFiscaisDetalhe::Q_Item_SaidaBeforePost(data::Dataset& d) {
    // 1.
    const QVariant produto = BuscaValorCampo(QStringLiteral("VELDA_VEN.PRODUTO"), QStringLiteral("SEQUENCIAL_PRODUTO"),
                                             QStringLiteral("CODIGO_PRODUTO"),
                                             d.FieldByName(QStringLiteral("CODIGO_PRODUTO"))->Value());
    // The user works with the product code while the item stores the product's key. An unknown
    // code leaves the former key in place.
    if (produto.isValid() && !produto.isNull()) d.FieldByName(QStringLiteral("SEQUENCIAL_PRODUTO"))->SetValue(produto);
    // 2.
    d.FieldByName(QStringLiteral("DESCRICAO_TIPO_UNIDADE"))
        ->SetAsString(d.FieldByName(QStringLiteral("TIPO_UNIDADE_MEDIDA"))->AsString() == QLatin1String("U")
                          ? QStringLiteral("Unidade")
                          : QStringLiteral("Peso"));
    // 3.
    if (d.FieldByName(QStringLiteral("VALOR_UNITARIO_PAUTA"))->IsNull())
        d.FieldByName(QStringLiteral("VALOR_UNITARIO_PAUTA"))
            ->SetAsFloat(PrecoPauta(d.FieldByName(QStringLiteral("SEQUENCIAL_PRODUTO"))->Value()));
    // 4.-6.
    ValidaDiferidoESt(d);
    // The checks can abort, and they come after the key and reference price are filled in; those
    // values stay in the edit buffer when a check refuses the item.
    ValidaSt(d);
    validaNCM(d.FieldByName(QStringLiteral("CODIGO_NCM"))->AsString());
    // 7.
    ZeraDestinoNegativo(d);
}

// Runs inside the item form's save, in a fixed order: audit entry, the item's update, weights,
// taxes. Each later step reads what the earlier ones wrote, and an exception in any of them goes
// up to the save, which covers them all.
void TF_NotasFiscaisDetalhe::Q_Item_SaidaAfterPost(data::Dataset& d) {
    GravaLogAuditoria(QStringLiteral("(Alteração - Itens NF [Gravação]) - ID Item Saida Produto: ") +
                          d.FieldByName(QStringLiteral("ID_ITEM_SAIDA_PRODUTO"))->AsString() +
                          QStringLiteral(" - Quantidade: ") + d.FieldByName(QStringLiteral("QUANTIDADE"))->AsString() +
                          QStringLiteral(" - Peso: ") + d.FieldByName(QStringLiteral("PESO"))->AsString() +
                          QStringLiteral(" - Total: ") + d.FieldByName(QStringLiteral("VALOR_TOTAL"))->AsString() +
                          QStringLiteral(" - Usuário: ") + UsuarioAtual() + QStringLiteral(" - Data: ") +
                          DataHoraServidor().date().toString(QStringLiteral("dd/MM/yyyy")),
                      QStringLiteral("update"), QStringLiteral("F_Faturamento_Nota_Saida"));
    const QVariant nota = Campo(QStringLiteral("SEQUENCIAL_NOTA_SAIDA"))->Value();
    // The item's change first, so that the weights and the taxes are those of its new values; all of it
    // stays in the item form's save transaction.
    Q_Item_Saida.ApplyUpdates();
    // Only METODO_B has the weights of the note calculated by the database. v_calculo_faturamento
    // was read when the form was shown.
    if (v_calculo_faturamento == QLatin1String("METODO_B")) {
        auto Q = NovaConsulta(QStringLiteral("BEGIN VELDA_VEN.PKG_NOTA_SAIDA.CALCULA_PESO_B(:SEQUENCIAL); END;"));
        Q->ParamByName(QStringLiteral("SEQUENCIAL"))->SetValue(nota);
        Q->ExecSQL();
        // Set after the procedure has succeeded. B_ModificaClick reads it once the item form
        // returns, because reading the weights now would show values that a rollback could still
        // undo.
        pesosRecalculados_ = true;
    }
    // Last, so the taxes are computed from the updated item and, with METODO_B, the new weights.
    GerarTributacao(nota.toDouble());
}

// Checks and completes a stand-alone item before it goes into the cache. The numbered steps first
// examine the operation against the states, then fill the reference price and the twin columns,
// and lastly check ST and NCM. The refusals abort, so a step may rely on all earlier ones having
// passed.
void TF_NotasFiscaisDetalhe::Q_Item_ServicoBeforePost(data::Dataset& d) {
    // 1.
    AbreUF();
    // The other party's state, used by the operation checks below. It is copied here so the checks
    // do not depend on the query staying open.
    const QString uf = Q_UF.FieldByName(QStringLiteral("UF_CLIENTE_FORNECEDOR"))->AsString();
    auto* form = F_NotasFiscaisAvulsasItensDetalhe;
    // The form and its edit are tested because the dataset can be posted while the form is not
    // showing; the refusal then works without moving the focus.
    auto focoNatureza = [form] {
        if (form && form->DBEdit15 && form->DBEdit15->CanFocus()) form->DBEdit15->SetFocus();
    };
    // 2.
    data::Field* natureza = d.FieldByName(QStringLiteral("CODIGO_NATUREZA_OPERACAO"));
    // An empty operation is accepted here and skips the state checks; only METODO_C refuses it,
    // further down.
    if (!Vazio(natureza)) {
        auto Q = NovaConsulta(QStringLiteral(
            "SELECT NOME, TIPO_NATUREZA FROM VELDA_MAT.NATUREZA_OPERACAO\n"
            " WHERE CODIGO_NATUREZA_OPERACAO = :codigo AND OPERACAO = 'S'"));
        Q->ParamByName(QStringLiteral("codigo"))->SetValue(natureza->Value());
        Q->Open();
        // Shows the reason, puts the cursor on the operation and aborts. Abort throws, so the code
        // after a call does not run: the nature is read from the query only if a row was found.
        auto recusa = [&focoNatureza](const QString& texto) {
            ui::MessageDlg(texto, ui::mtError, ui::MsgDlgButtons{ui::mbOK});
            focoNatureza();
            rtl::Abort();
        };
        if (Q->IsEmpty()) recusa(QStringLiteral("Natureza de Operação inexistente !"));
        const QString tipo = Q->FieldByName(QStringLiteral("TIPO_NATUREZA"))->AsString();
        // The note's own setting decides whether states are compared. With any other value, an
        // outgoing operation only has to exist.
        if (valida_cfop == 1) {
            // The company's state comes from the company selected in the browse while that form
            // exists, and from the note itself when it does not.
            const QString ufEmpresa = F_NotasFiscais
                                          ? BuscaValorCampo(QStringLiteral("VELDA_FIS.EMPRESA"), QStringLiteral("UF"),
                                                            QStringLiteral("CODIGO_EMPRESA"),
                                                            F_NotasFiscais->EmpresaSelecionada())
                                                .toString()
                                          : Campo(QStringLiteral("UF_EMPRESA"))->AsString();
            // Three rules on the operation's nature. Company and customer both in "SP" need "DE";
            // a customer in "EX" needs "EI"; a company in "SP" with a customer in "RJ" needs "FE".
            // The last test leaves "EX" out, because the rule for abroad has already dealt with
            // it.
            if (ufEmpresa == uf && tipo != QLatin1String("DE"))
                recusa(QStringLiteral("Não pode utilizar esta Natureza de Operação, pois não é de Dentro do Estado!"));
            if (uf == QLatin1String("EX") && tipo != QLatin1String("EI"))
                recusa(QStringLiteral("Não pode utilizar esta Natureza de Operação, pois não é Exportação/Importação !"));
            if (ufEmpresa != uf && tipo != QLatin1String("FE") && uf != QLatin1String("EX"))
                recusa(QStringLiteral("Não pode utilizar esta Natureza de Operação, pois não é Fora do Estado!"));
        }
        // The description shown beside the code is refreshed only after every check has passed, so
        // a refused code does not get a new text.
        d.FieldByName(QStringLiteral("DESCRICAO_NATUREZA_OPERACAO"))->SetValue(Q->FieldByName(QStringLiteral("NOME"))->Value());
    }
    // 3.
    if (LeConfiguracao(QStringLiteral("calculo_faturamento")).toString() == QLatin1String("METODO_C") && Vazio(natureza)) {
        // The billing method is read from the configuration at each post and not taken from
        // v_calculo_faturamento. With METODO_C the item needs an operation, and an item without
        // one stays in edit.
        ui::MessageDlg(QStringLiteral("O campo natureza operação não pode ser nulo!"), ui::mtInformation,
                       ui::MsgDlgButtons{ui::mbOK});
        rtl::Abort();
    }
    // 4.
    if (!Vazio(d.FieldByName(QStringLiteral("CODIGO_PRODUTO"))) &&
        d.FieldByName(QStringLiteral("VALOR_UNITARIO_PAUTA"))->IsNull())
        d.FieldByName(QStringLiteral("VALOR_UNITARIO_PAUTA"))
            ->SetAsFloat(PrecoPauta(BuscaValorCampo(QStringLiteral("VELDA_VEN.PRODUTO"), QStringLiteral("SEQUENCIAL_PRODUTO"),
                                                    QStringLiteral("CODIGO_PRODUTO"),
                                                    d.FieldByName(QStringLiteral("CODIGO_PRODUTO"))->Value())));
    // 5.
    ValidaDiferidoESt(d);
    // 6.
    d.FieldByName(QStringLiteral("ICMS"))->SetValue(d.FieldByName(QStringLiteral("ALIQUOTA_ICMS_NFE"))->Value());
    // The old rate columns follow the NF-e rates: the user edits the latter, and the list falls
    // back to ICMS when an NF-e rate is null. Without the copies the two would drift apart.
    d.FieldByName(QStringLiteral("IPI"))->SetValue(d.FieldByName(QStringLiteral("ALIQUOTA_IPI_NFE"))->Value());
    // The update writes the PIS situation to COFINS anyway; setting the field as well makes the
    // row on screen agree with what is stored.
    d.FieldByName(QStringLiteral("SITUACAO_TRIBUTARIA_COFINS"))
        ->SetValue(d.FieldByName(QStringLiteral("SITUACAO_TRIBUTARIA_PIS"))->Value());
    // 7.
    ValidaSt(d);
    // Checked after the twin columns are filled. Negative destination values are then set to 0,
    // the only step here that corrects without refusing.
    validaNCM(d.FieldByName(QStringLiteral("CODIGO_NCM"))->AsString());
    ZeraDestinoNegativo(d);
}

// The item is written first and the taxes are generated from the stored rows, in the same order as
// for the invoiced items; the weights are not calculated for this kind of item.
void TF_NotasFiscaisDetalhe::Q_Item_ServicoAfterPost(data::Dataset&) {
    Q_Item_Servico.ApplyUpdates();
    GerarTributacao(Campo(QStringLiteral("SEQUENCIAL_NOTA_SAIDA"))->AsFloat());
}

// The shortest of the three checks: deferral, ST and NCM. The list has no reference price to fill
// and uses other column names for the destination's ICMS.
void TF_NotasFiscaisDetalhe::Q_Item_DevolucaoBeforePost(data::Dataset& d) {
    ValidaDiferidoESt(d);
    ValidaSt(d);
    // The user sees NCM, which falls back to the NF-e item when the return item has none, while
    // the update stores CODIGO_NCM. The copy must come before the check, so that the value
    // examined is the one stored; after the first save the item then has its own code.
    d.FieldByName(QStringLiteral("CODIGO_NCM"))->SetValue(d.FieldByName(QStringLiteral("NCM"))->Value());
    validaNCM(d.FieldByName(QStringLiteral("CODIGO_NCM"))->AsString());
}

// Takes the note's key from the item row, where the view supplies it, and not from the header. The
// update again precedes the tax generation, which reads the stored item.
void TF_NotasFiscaisDetalhe::Q_Item_DevolucaoAfterPost(data::Dataset& d) {
    Q_Item_Devolucao.ApplyUpdates();
    GerarTributacao(d.FieldByName(QStringLiteral("SEQUENCIAL_NOTA_SAIDA"))->AsFloat());
}

// A cattle item of a return can have a twin among the stand-alone items of the note. The change is
// copied to it so that both tables say the same. The twin was matched by description when the list
// was opened, and its key is used here, so it is still found when the description itself was
// edited.
void TF_NotasFiscaisDetalhe::Q_Item_GadoAfterPost(data::Dataset& d) {
    const QVariant item = d.FieldByName(QStringLiteral("SEQUENCIAL_ITEM_NOTA_SERVICO"))->Value();
    // No twin was joined for this item, so there is nothing to copy.
    if (item.isNull() || !item.isValid()) return;
    const QVariant nota = Campo(QStringLiteral("SEQUENCIAL_NOTA_SAIDA"))->Value();
    // The key dates from the opening of the list. The test makes sure the row still exists and
    // belongs to the note shown, before anything is written to it.
    auto existe = NovaConsulta(QStringLiteral(
        "SELECT 1 FROM VELDA_MAT.ITEM_NOTA_SERVICO WHERE SEQUENCIAL_ITEM_NOTA_SERVICO = :item AND SEQUENCIAL_NOTA_SAIDA = :nota"));
    existe->ParamByName(QStringLiteral("item"))->SetValue(item);
    existe->ParamByName(QStringLiteral("nota"))->SetValue(nota);
    existe->Open();
    if (existe->IsEmpty()) return;
    // The operation is included here although the cattle item's own update leaves it out: in this
    // list the column comes from the stand-alone item, and this is where it is stored.
    auto Q = NovaConsulta(QStringLiteral(
        "UPDATE VELDA_MAT.ITEM_NOTA_SERVICO\n"
        "   SET DESCRICAO = :DESCRICAO, CODIGO_UNIDADE_MEDIDA = :CODIGO_UNIDADE_MEDIDA, QUANTIDADE = :QUANTIDADE,\n"
        "       VALOR_UNITARIO = :VALOR_UNITARIO, VALOR_TOTAL = :VALOR_TOTAL,\n"
        "       CODIGO_SITUACAO_TRIBUTARIA = :CODIGO_SITUACAO_TRIBUTARIA, SITUACAO_TRIBUTARIA_IPI = :SITUACAO_TRIBUTARIA_IPI,\n"
        "       CODIGO_NATUREZA_OPERACAO = :CODIGO_NATUREZA_OPERACAO\n"
        " WHERE SEQUENCIAL_ITEM_NOTA_SERVICO = :item"));
    Q->Tag = 6882;
    // Parameter and field names are the same, so one list serves both. The key is given separately
    // because its parameter, item, has another name.
    for (const char* c : {"DESCRICAO", "CODIGO_UNIDADE_MEDIDA", "QUANTIDADE", "VALOR_UNITARIO", "VALOR_TOTAL",
                          "CODIGO_SITUACAO_TRIBUTARIA", "SITUACAO_TRIBUTARIA_IPI", "CODIGO_NATUREZA_OPERACAO"})
        Q->ParamByName(QLatin1String(c))->SetValue(d.FieldByName(QLatin1String(c))->Value());
    Q->ParamByName(QStringLiteral("item"))->SetValue(item);
    Q->ExecSQL();
}

// Has the database rebuild the note's summary tax lines and shows the result. It must run after
// the item's ApplyUpdates, since the procedure sees only what has been written to the database.
void TF_NotasFiscaisDetalhe::GerarTributacao(double sequencialNotaSaida) {
    try {
        auto Q = NovaConsulta(QStringLiteral(
            "BEGIN VELDA_FIS.PKG_TRIBUTACAO_SAIDA.GERA_TRIBUTACAO_RESUMIDA(:p_sequencial_nota_saida); END;"));
        Q->ParamByName(QStringLiteral("p_sequencial_nota_saida"))->SetAsFloat(sequencialNotaSaida);
        Q->ExecSQL();
    } catch (...) {
        // On failure the list is read again too, so the grid shows what the database holds, and
        // the exception goes on to the item's save, which must not count as successful.
        AbreTributacao();
        throw;
    }
    AbreTributacao();
}

// Lets the database calculate an item's ICMS, so the rule is kept in one place. The single values
// are inputs; the six members of v go in with their present contents and come back recalculated.
// The two flags tell the procedure whether base and tax may be replaced.
void TF_NotasFiscaisDetalhe::CalculoIcms(double p_descontos, double p_valor_mercadoria, double p_total_produtos,
                                         double p_despesas_acessorias_nota, double p_valor_frete, double p_valor_ipi,
                                         int p_tipo_tributacao_icms, bool p_atualiza_base, bool p_atualiza_valor_imposto,
                                         ValoresIcms& v) {
    auto Q = NovaConsulta(QStringLiteral(
        "BEGIN VELDA_MAT.PKG_NOTA_ENTRADA.CALCULOICMS(p_descontos => :p_descontos,\n"
        "  p_valor_mercadoria => :p_valor_mercadoria, p_total_produtos => :p_total_produtos,\n"
        "  p_despesas_acessorias_nota => :p_despesas_acessorias_nota, p_valor_frete => :p_valor_frete,\n"
        "  p_valor_ipi => :p_valor_ipi, p_tipo_tributacao_icms => :p_tipo_tributacao_icms,\n"
        "  p_atualiza_base => :p_atualiza_base, p_atualiza_valor_imposto => :p_atualiza_valor_imposto,\n"
        "  p_transferencia_icms => :p_transferencia_icms, p_aliquota_icms => :p_aliquota_icms,\n"
        "  p_reducao_icms => :p_reducao_icms, p_base_calculo_icms => :p_base_calculo_icms,\n"
        "  p_valor_desconto => :p_valor_desconto, p_despesas_acessorias_item => :p_despesas_acessorias_item,\n"
        "  p_valor_icms_nfe => :p_valor_icms_nfe); END;"));
    // Returns the parameter by name; the parameters exist because the text was set when the query
    // was made. The call uses named notation, so the order of assignment has no meaning, but each
    // name must match the text.
    auto p = [&Q](const char* n) { return Q->ParamByName(QLatin1String(n)); };
    p("p_descontos")->SetAsFloat(p_descontos);
    p("p_valor_mercadoria")->SetAsFloat(p_valor_mercadoria);
    p("p_total_produtos")->SetAsFloat(p_total_produtos);
    p("p_despesas_acessorias_nota")->SetAsFloat(p_despesas_acessorias_nota);
    p("p_valor_frete")->SetAsFloat(p_valor_frete);
    p("p_valor_ipi")->SetAsFloat(p_valor_ipi);
    p("p_tipo_tributacao_icms")->SetAsInteger(p_tipo_tributacao_icms);
    // The flags travel as numbers, 1 for true and 0 for false.
    p("p_atualiza_base")->SetAsInteger(p_atualiza_base ? 1 : 0);
    p("p_atualiza_valor_imposto")->SetAsInteger(p_atualiza_valor_imposto ? 1 : 0);
    // Not an argument of the method: it is the flag validaCategoria read from the note's category,
    // so that method must have run for the current category before the calculation.
    p("p_transferencia_icms")->SetAsFloat(NFE_transferencia_icms);
    // Names and addresses are kept in one table, used once to send the values and once to fetch
    // them, so a value cannot come back into the wrong member. A new in-out value needs one entry
    // here and its place in the SQL text.
    const std::pair<const char*, double*> saidas[] = {
        {"p_aliquota_icms", &v.p_aliquota_icms},         {"p_reducao_icms", &v.p_reducao_icms},
        {"p_base_calculo_icms", &v.p_base_calculo_icms}, {"p_valor_desconto", &v.p_valor_desconto},
        {"p_despesas_acessorias_item", &v.p_despesas_acessorias_item}, {"p_valor_icms_nfe", &v.p_valor_icms_nfe}};
    for (const auto& [nome, valor] : saidas) {
        p(nome)->SetAsFloat(*valor);
        // Without this mark the parameter would only be sent, and the procedure's result would not
        // be available after the call.
        p(nome)->SetParamType(data::ptInputOutput);
    }
    Q->ExecSQL();
    // The members of v are written only after the call has succeeded; if ExecSQL throws, the
    // caller's values are still the ones it passed in.
    for (const auto& [nome, valor] : saidas) *valor = p(nome)->AsFloat();
}
