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

TF_NotasFiscaisDetalhe* F_NotasFiscaisDetalhe = nullptr;

namespace {

std::unique_ptr<data::Query> NovaConsulta(const QString& sql) {
    auto Q = std::make_unique<data::Query>(&Data_Base());
    Q->SQL().SetText(sql);
    return Q;
}

// The fields a referenced note fills, read by its key or by number, species and series.
const char* const kSqlNotaReferencia =
    "SELECT ESPECIE, SERIE, NOTA_SAIDA, ID_NOTA_FISCAL, DATA_EMISSAO FROM VELDA_MAT.NOTA_SAIDA WHERE ";

template <class T>
T* CriaItem(T*& global) {
    global = new T(&ui::Application::Instance());
    return global;
}
template <class T>
void LiberaItem(T*& global) {
    T* f = global;
    global = nullptr;
    if (f) f->Free();
}

}  // namespace

TF_NotasFiscaisDetalhe::TF_NotasFiscaisDetalhe(ui::Component* owner, data::DataSource* nota)
    : TF_DetailGrid5(owner, QStringLiteral("F_NotasFiscaisDetalhe")),
      Q_Parametros(&Data_Base(), "Q_Parametros"),
      Q_ModalidadeFrete(&Data_Base(), "Q_ModalidadeFrete"),
      DS_ModalidadeFrete(&Q_ModalidadeFrete, QStringLiteral("DS_ModalidadeFrete")),
      Q_Item_Saida(&Data_Base(), "Q_Item_Saida"),
      Q_Item_Servico(&Data_Base(), "Q_Item_Servico"),
      Q_Item_Devolucao(&Data_Base(), "Q_Item_Devolucao"),
      Q_Item_Gado(&Data_Base(), "Q_Item_Gado"),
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
    Q_Parametros.SQL().SetText(
        QStringLiteral("SELECT * FROM VELDA_VEN.PARAMETROS WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA"));
    Q_ModalidadeFrete.SQL().SetText(QStringLiteral(
        "SELECT CASE WHEN CODIGO_MODALIDADE_FRETE = 0 THEN 'C' WHEN CODIGO_MODALIDADE_FRETE = 1 THEN 'F'\n"
        "            ELSE TO_CHAR(CODIGO_MODALIDADE_FRETE) END CODIGO,\n"
        "       SUBSTR(CODIGO_MODALIDADE_FRETE || ' - ' || DESCRICAO, 1, 120) DESCRICAO\n"
        "  FROM VELDA_FIS.MODALIDADE_FRETE_NFE\n"
        " WHERE :TODAS = 1 OR CODIGO_MODALIDADE_FRETE IN (0, 1, 2, 3, 4, 9)\n"
        " ORDER BY CODIGO_MODALIDADE_FRETE"));
    CriaControles();
    CriaTributacao();
    CriaDescontos();
    Q_UF.SQL().SetText(QStringLiteral("SELECT UF UF_CLIENTE_FORNECEDOR FROM VELDA_MAT.NOTA_SAIDA "
                                      "WHERE SEQUENCIAL_NOTA_SAIDA = :sequencial_nota_saida"));
    // The item and tax-line forms live as long as the detail.
    CriaItem(F_NotasFiscaisFaturamentoItensDetalhe);
    CriaItem(F_NotasFiscaisAvulsasItensDetalhe);
    CriaItem(F_NotasFiscaisDevolucaoItensDetalhe);
    CriaItem(F_NotasFiscaisGadoItensDetalhe);
    F_NotasFiscaisTributacaoDetalhe =
        new TF_NotasFiscaisTributacaoDetalhe(&ui::Application::Instance(), &DS_Tributacao_Saida);
    Create();
    // The discounts reach the database in the header's save (set after the base's creation, which
    // clears the hook).
    OnCommit = [this](short) {
        if (Q_Desconto_Nota.Active() && Q_Desconto_Nota.UpdatesPending()) Q_Desconto_Nota.ApplyUpdates();
    };
}

TF_NotasFiscaisDetalhe::~TF_NotasFiscaisDetalhe() {
    LiberaItem(F_NotasFiscaisFaturamentoItensDetalhe);
    LiberaItem(F_NotasFiscaisAvulsasItensDetalhe);
    LiberaItem(F_NotasFiscaisDevolucaoItensDetalhe);
    LiberaItem(F_NotasFiscaisGadoItensDetalhe);
    LiberaItem(F_NotasFiscaisTributacaoDetalhe);
    if (F_NotasFiscaisDetalhe == this) F_NotasFiscaisDetalhe = nullptr;
}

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
    auto pesquisa = [this](ui::DBEdit* e, const QString& nome) {
        auto* b = new ui::SpeedButton(this, nome, static_cast<ui::Control*>(e->Parent()));
        b->SetBounds(e->Left() + e->Width() + 1, e->Top(), 20, 21);
        b->SetCaption(QStringLiteral("..."));
        return b;
    };

    // ---- Header ----
    Panel20 = new ui::Panel(this, QStringLiteral("Panel20"), this);
    Panel20->SetAlign(ui::alTop);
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
    B_ModificaFaturamento = modifica(tbItensFaturamento, QStringLiteral("B_ModificaFaturamento"));
    B_ModificaAvulsa = modifica(tbItensAvulsa, QStringLiteral("B_ModificaAvulsa"));
    B_ModificaDevolucao = modifica(tbItensDevolucao, QStringLiteral("B_ModificaDevolucao"));
    B_ModificaGado = modifica(tbItensGado, QStringLiteral("B_ModificaGado"));

    // ---- Body of the note ----
    c = TbCorpoNota;
    PainelNotaReferencia =
        grupo(c, QStringLiteral("PainelNotaReferencia"), QStringLiteral("Nota Referência"), 8, 4, 560, 48);
    ui::Control* g = PainelNotaReferencia;
    DBEditEspecieReferencia = campo(g, QStringLiteral("DBEditEspecieReferencia"),
                                    QStringLiteral("ESPECIE_REFERENCIADA"), 8, 18, 50);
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
    DBEditDescontos = new ui::DBEdit(this, QStringLiteral("DBEditDescontos"), c);
    DBEditDescontos->SetBounds(390, 17, 110, 21);
    DBEditDescontos->Bind(&DS_Totais, QStringLiteral("TOTAL_DESCONTOS"));
    DBEditDescontos->SetReadOnly(true);
    DBEditDescontos->SetColor(ui::clMenu);
    rotulo(c, QStringLiteral("Label31"), QStringLiteral("Total"), 514, 20);
    DBEditValorTotal = campo(c, QStringLiteral("DBEditValorTotal"), QStringLiteral("VALOR_TOTAL"), 550, 17, 110);
    // The products total also on each item page.
    for (ui::TabSheet* pagina : {tbItensFaturamento, tbItensAvulsa, tbItensDevolucao, tbItensGado}) {
        const QString sufixo = pagina->Name().mid(2);
        rotulo(pagina, QStringLiteral("LabelTotal") + sufixo, QStringLiteral("Total Produtos"), 560, 12);
        auto* t = new ui::DBText(this, QStringLiteral("DBTextTotal") + sufixo, pagina);
        t->SetBounds(650, 12, 110, 15);
        t->Bind(&DS_Totais, QStringLiteral("TOTAL_PRODUTOS"));
    }

    // ---- Lookups and checks ----
    auto f3 = [](ui::DBEdit* e, ui::SpeedButton* b) {
        e->OnKeyDown = [b](ui::Control&, int& key, unsigned) {
            if (key == ui::VK_F3 && b->Visible() && b->Enabled()) b->Click();
        };
    };
    B_Categoria->OnClick = [this](ui::Component&) {
        Pesquisa(DBEdit11,
                 QStringLiteral("SELECT DESCRICAO \"Descrição\", SEQUENCIAL_CATEGORIA_PEDIDO \"Código\" "
                                "FROM VELDA_VEN.CATEGORIA_PEDIDO"),
                 2, 1, 1);
    };
    DBEdit11->OnExit = [this](ui::Component&) {
        Atribui(QStringLiteral("DESCRICAO_CATEGORIA"),
                BuscaValorCampo(QStringLiteral("VELDA_VEN.CATEGORIA_PEDIDO"), QStringLiteral("DESCRICAO"),
                                QStringLiteral("SEQUENCIAL_CATEGORIA_PEDIDO"),
                                Campo(QStringLiteral("SEQUENCIAL_CATEGORIA_PEDIDO"))->Value()));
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
    DBEdit12->OnExit = [this](ui::Component&) {
        Atribui(QStringLiteral("RAZAO_SOCIAL_TRANSPORTADORA"),
                BuscaValorCampo(QStringLiteral("VELDA_VEN.TRANSPORTADORA"), QStringLiteral("RAZAO_SOCIAL"),
                                QStringLiteral("SEQUENCIAL_TRANSPORTADORA"),
                                Campo(QStringLiteral("SEQUENCIAL_TRANSPORTADORA"))->Value()));
    };
    b_ecf->OnClick = [this](ui::Component&) {
        QVariant resultado;
        F_PesquisaGlobal5->Open(
            QStringLiteral("SELECT CODIGO_PDV \"Código\", NOME_PDV \"Nome\", MODELO \"Modelo\", "
                           "NUMERO_SERIE \"Numero de Série\" FROM VELDA_FIN.PDV "
                           "WHERE CODIGO_EMPRESA = :EMPRESA"),
            {{QStringLiteral("EMPRESA"), Campo(QStringLiteral("CODIGO_EMPRESA"))->Value()}}, 1, resultado,
            QString(), pgWordSearch, 1, 2);
        if (resultado.isNull() || !resultado.isValid()) return;
        if (!detalhe::EmEdicao(MainTable)) MainTable->Edit();
        Campo(QStringLiteral("CODIGO_PDV"))->SetValue(resultado);
        DBEdit8Exit(*DBEdit8);
    };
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

data::Field* TF_NotasFiscaisDetalhe::Campo(const QString& nome) const {
    return nota_->DataSet()->FieldByName(nome);
}

void TF_NotasFiscaisDetalhe::Atribui(const QString& campo, const QVariant& valor) {
    data::Field* f = Campo(campo);
    const QVariant atual = f->Value();
    const bool nulo = valor.isNull() || !valor.isValid() ||
                      (valor.typeId() == QMetaType::QString && valor.toString().isEmpty());
    if (nulo ? f->IsNull() : (!f->IsNull() && atual.toString() == valor.toString())) return;
    if (!detalhe::EmEdicao(MainTable)) MainTable->Edit();
    if (nulo)
        f->Clear();
    else
        f->SetValue(valor);
}

void TF_NotasFiscaisDetalhe::Pesquisa(ui::DBEdit* edit, const QString& sql, int resultado, int campoPadrao,
                                      int operador) {
    QVariant valor;
    F_PesquisaGlobal5->Open(sql, resultado, valor, QString(), pgWordSearch, operador, campoPadrao);
    if (valor.isNull() || !valor.isValid()) return;
    Atribui(edit->DataField(), valor);
    if (edit->OnExit) edit->OnExit(*edit);
}

// ---- Rights and locks ----------------------------------------------------------------------------------

bool TF_NotasFiscaisDetalhe::Usuario_Autorizado_Alterar_Notas() {
    auto Q = NovaConsulta(
        QStringLiteral("SELECT ALTERAR_VALOR_NOTA FROM VELDA_RH.FUNCIONARIO WHERE USERNAME = TRIM(USER)"));
    Q->Open();
    return !Q->IsEmpty() && Q->FieldByName(QStringLiteral("ALTERAR_VALOR_NOTA"))->AsInteger() == 1;
}

void TF_NotasFiscaisDetalhe::habilitaCampos() {
    Panel1->SetEnabled(true);
    panel_propriedade->SetEnabled(true);
    for (ui::Control* c : std::initializer_list<ui::Control*>{DBEditDataSaida, DBEditDataEmissao, DBEditFrete,
                                                              DBEditAliquotaFrete}) {
        c->SetEnabled(true);
        c->SetColor(ui::clWindow);
    }
    for (ui::SpeedButton* b : {B_Empresa, B_UF, B_Cliente}) b->SetEnabled(true);
    if (panel_propriedade->Visible()) B_Propriedade->SetEnabled(true);
    for (ui::DBEdit* e : {DBEdit1, DBEdit2, DBEdit3, DBEdit25, DBEdit26, DBEdit5}) e->SetColor(ui::clWindow);
}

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
    const double empresa = Campo(QStringLiteral("CODIGO_EMPRESA"))->AsFloat();
    // 1. The company's parameters.
    Q_Parametros.Close();
    Q_Parametros.ParamByName(QStringLiteral("CODIGO_EMPRESA"))->SetAsFloat(empresa);
    Q_Parametros.Open();
    // 2.
    habilitaCampos();
    // 3. Once the NF-e text exists its access key is fixed.
    {
        auto Q = NovaConsulta(
            QStringLiteral("SELECT 1 FROM VELDA_MAT.ARQUIVO_TEXTO_NFE WHERE SEQUENCIAL_NOTA_SAIDA = :nota"));
        Q->ParamByName(QStringLiteral("nota"))
            ->SetAsFloat(Campo(QStringLiteral("SEQUENCIAL_NOTA_SAIDA"))->AsFloat());
        Q->Open();
        const bool gerado = !Q->IsEmpty();
        DBEdit_ChaveAcessoNFe->SetReadOnly(gerado);
        DBEdit_ChaveAcessoNFe->SetColor(gerado ? ui::clMenu : ui::clWindow);
    }
    // 4.
    FirstTabField = DBEdit25;
    TF_DetailGrid5::FormShow(sender);
    GroupLivroFiscal->SetVisible(true);
    // 5.
    v_calculo_faturamento = LeConfiguracao(QStringLiteral("calculo_faturamento")).toString();
    alterou_tributacao = false;
    LabelFrete->SetCaption(v_calculo_faturamento == QLatin1String("METODO_C")
                               ? QStringLiteral("Base de Cálculo Frete")
                               : QStringLiteral("Valor Frete"));
    // 6.
    EscolheItens();
    PageControl1->SetActivePage(TbCorpoNota);
    if (DBEditEspecieReferencia->CanFocus())
        DBEditEspecieReferencia->SetFocus();
    else if (DBEdit27->CanFocus())
        DBEdit27->SetFocus();
    // 7. Freight modalities: all of them from NF-e layout 4 on.
    {
        QString versao = Q_Parametros.IsEmpty()
                             ? QString()
                             : Q_Parametros.FieldByName(QStringLiteral("VERSAO_XML_NFE"))->AsString();
        if (versao.isEmpty()) versao = QStringLiteral("3.10");
        const QChar primeiro = versao.at(0);
        Q_ModalidadeFrete.Close();
        Q_ModalidadeFrete.ParamByName(QStringLiteral("TODAS"))
            ->SetAsInteger(primeiro.isDigit() && primeiro.digitValue() > 3 ? 1 : 0);
        Q_ModalidadeFrete.Open();
    }
    AbreTributacao();
    AbreDescontosETotais();
    AbreDocumentos();
    // 8.
    DecidePropriedade();
    // 9. The value fields only for who may change them.
    const bool autorizado = Usuario_Autorizado_Alterar_Notas();
    for (ui::DBEdit* e : {DBEditValorTotal, DBEditTotalProdutos}) {
        e->SetEnabled(autorizado);
        e->SetColor(autorizado ? ui::clWhite : ui::clMenu);
    }
    // 10.
    utiliza_nfe =
        Q_Parametros.IsEmpty() ? 0 : Q_Parametros.FieldByName(QStringLiteral("UTILIZA_NFE"))->AsInteger();
    for (ui::SpeedButton* b : {btnAdicionaTributacao, btnModificaTributacao, btnExcluiTributacao})
        b->SetEnabled(utiliza_nfe != 1);
    // 11.
    validaCategoria();
    desabilitaCampos();
    valida_cfop = Campo(QStringLiteral("VALIDA_CFOP"))->AsInteger();
}

void TF_NotasFiscaisDetalhe::EscolheItens() {
    const QString origem = Campo(QStringLiteral("DESC_ORIGEM"))->AsString();
    const bool frig =
        RamoAtividadeEmpresa(Campo(QStringLiteral("CODIGO_EMPRESA"))->AsInteger()) == QLatin1String("FRIG");
    ui::TabSheet* pagina = tbItensFaturamento;
    data::Query* lista = &Q_Item_Saida;
    ui::SpeedButton* botao = B_ModificaFaturamento;
    bool fornecedor = false;
    if (origem == QLatin1String("Avulsa")) {
        pagina = tbItensAvulsa;
        lista = &Q_Item_Servico;
        botao = B_ModificaAvulsa;
    } else if (origem == QStringLiteral("Devolução")) {
        fornecedor = true;
        if (frig && Campo(QStringLiteral("SITUACAO_DEV"))->AsInteger() <= 0) {
            pagina = tbItensGado;
            lista = &Q_Item_Gado;
            botao = B_ModificaGado;
        } else {
            pagina = tbItensDevolucao;
            lista = &Q_Item_Devolucao;
            botao = B_ModificaDevolucao;
        }
    }
    for (ui::TabSheet* t : {tbItensFaturamento, tbItensAvulsa, tbItensDevolucao, tbItensGado})
        t->SetTabVisible(t == pagina);
    LabelCliente->SetCaption(fornecedor ? QStringLiteral("Fornecedor") : QStringLiteral("Cliente"));
    DBEdit5->Bind(nota_, fornecedor ? QStringLiteral("CODIGO_FORNECEDOR") : QStringLiteral("CODIGO_CLIENTE"));
    DBText2->Bind(nota_, fornecedor ? QStringLiteral("RAZAO_SOCIAL_FORNECEDOR")
                                    : QStringLiteral("RAZAO_SOCIAL_CLIENTE"));
    // The item lists themselves open with the item forms.
    botao->SetEnabled(lista->Active() && !lista->IsEmpty());
}

void TF_NotasFiscaisDetalhe::DecidePropriedade() {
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
    Panel20->SetHeight(mostra ? 148 : 128);
    DBEdit14->SetEnabled(mostra);
    B_Propriedade->SetEnabled(mostra);
}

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
    TabDocumentosReferenciados->SetTabVisible(false);
    NFE_transferencia_icms = valor("NOTA_TRANSFERENCIA_ICMS");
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
        SetHeight(741);
        PainelNotaReferencia->SetVisible(false);
        PainelCupomFiscal->SetVisible(true);
    } else {
        SetHeight(701);
        PainelNotaReferencia->SetVisible(false);
        PainelCupomFiscal->SetVisible(false);
        limpaCupom();
        TabDocumentosReferenciados->SetTabVisible(valor("INFORMAR_REF_NFE") == 1);
    }
    Atribui(QStringLiteral("GERA_ESTORNO_DEB_IND_DEVOLUCAO"), valor("GERA_ESTORNO_DEB_IND_DEVOLUCAO"));
}

// ---- Checks of the header ------------------------------------------------------------------------------

void TF_NotasFiscaisDetalhe::DBEdit8Exit(ui::Component&) {
    const QString codigo = DBEdit8->Text().trimmed();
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
    if (Q->IsEmpty()) {
        Atribui(QStringLiteral("SEQUENCIAL_PDV"), QVariant());
        Atribui(QStringLiteral("NOME_PDV"), QVariant());
        ui::MessageDlg(QStringLiteral("ATENÇÃO: Equipamento ECF não cadastro. Por favor verifique!"),
                       ui::mtWarning, ui::MsgDlgButtons{ui::mbOK});
        if (DBEdit8->CanFocus()) DBEdit8->SetFocus();
        rtl::Abort();
    }
    Atribui(QStringLiteral("SEQUENCIAL_PDV"), Q->FieldByName(QStringLiteral("SEQUENCIAL_PDV"))->Value());
    Atribui(QStringLiteral("NOME_PDV"), Q->FieldByName(QStringLiteral("NOME_PDV"))->Value());
}

void TF_NotasFiscaisDetalhe::DBEditNumeroReferenciaExit(ui::Component&) {
    const QString numero = DBEditNumeroReferencia->Text().trimmed();
    if (numero.isEmpty()) {
        Atribui(QStringLiteral("ID_NOTA_FISCAL_REFERENCIA"), QVariant());
        Atribui(QStringLiteral("DATA_EMISSAO_REFERENCIADA"), QVariant());
        return;
    }
    const QString especie = Campo(QStringLiteral("ESPECIE_REFERENCIADA"))->AsString();
    const QString serie = Campo(QStringLiteral("SERIE_REFERENCIADA"))->AsString();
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
        rtl::Abort();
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

void TF_NotasFiscaisDetalhe::B_Nota_ReferenciaClick(ui::Component&) {
    // The notes of the customer's tax number (head office included) in selection 0.
    LimpaClausulaIn(0);
    {
        auto Q =
            NovaConsulta(QStringLiteral("SELECT CGC FROM VELDA_FIN.CLIENTE WHERE CODIGO_CLIENTE = :cliente"));
        Q->ParamByName(QStringLiteral("cliente"))
            ->SetAsFloat(Campo(QStringLiteral("CODIGO_CLIENTE"))->AsFloat());
        Q->Open();
        InsereClausulaIn(0, Q->IsEmpty() ? QString() : Q->FieldByName(QStringLiteral("CGC"))->AsString());
    }
    // The shared dialog gets its own size back whatever happens.
    struct Tamanho {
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
    if (id.isNull() || !id.isValid()) return;
    auto Q = NovaConsulta(QString::fromLatin1(kSqlNotaReferencia) + QStringLiteral("ID_NOTA_FISCAL = :id"));
    Q->ParamByName(QStringLiteral("id"))->SetAsFloat(id.toDouble());
    Q->Open();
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
    if (!detalhe::EmEdicao(MainTable)) MainTable->Edit();
    ExecutaOnExit();
    GravaComDescontos();
    Close();
}

void TF_NotasFiscaisDetalhe::GravaComDescontos() {
    Grava();
    if (Q_Desconto_Nota.Active()) Q_Desconto_Nota.CommitUpdates();
}

void TF_NotasFiscaisDetalhe::FormClose(ui::Component& sender, ui::TCloseAction& action) {
    TF_DetailGrid5::FormClose(sender, action);
    if (action == ui::caNone) return;
    // A discount still in edit is stored with the header.
    if (detalhe::EmEdicao(&Q_Desconto_Nota)) {
        Q_Desconto_Nota.Post();
        if (!detalhe::EmEdicao(MainTable)) Altera();
        GravaComDescontos();
    }
    if (!alterou_tributacao) return;
    // The screen closes either way; a refusal of the database is shown by the application's handler.
    try {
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
    Q_Tributacao_Saida.SQL().SetText(QStringLiteral(
        "SELECT T.*, N.NOME, TI.DESCRICAO DESCRICAO_TIPO_IMPOSTO,\n"
        "       DECODE(T.CODIGO_TIPO_TRIBUTACAO, 1, 'Tributado', 2, 'Isentas', 3, 'Outras', 4, 'Diferença',\n"
        "              5, 'Substituição') TIPO_TRIBUTACAO\n"
        "  FROM VELDA_FIS.TRIBUTACAO_SAIDA T\n"
        "  JOIN VELDA_MAT.NATUREZA_OPERACAO N ON N.CODIGO_NATUREZA_OPERACAO = T.CODIGO_NATUREZA_OPERACAO\n"
        "  JOIN VELDA_FIS.TIPO_IMPOSTO TI ON TI.CODIGO_TIPO_IMPOSTO = T.CODIGO_TIPO_IMPOSTO\n"
        " WHERE T.SEQUENCIAL_NOTA_SAIDA = :sequencial_nota_saida\n"
        " ORDER BY T.CODIGO_TIPO_IMPOSTO, T.CODIGO_TIPO_TRIBUTACAO"));
    Q_Tributacao_Saida.SetCachedUpdates(true);
    const QStringList colunas{QStringLiteral("CODIGO_NATUREZA_OPERACAO"), QStringLiteral("CODIGO_TIPO_IMPOSTO"),
                              QStringLiteral("CODIGO_TIPO_TRIBUTACAO"),   QStringLiteral("BASE_CALCULO"),
                              QStringLiteral("ALIQUOTA"),                 QStringLiteral("IMPOSTO_DEBITADO"),
                              QStringLiteral("OBSERVACOES"),              QStringLiteral("ALIQUOTA_ICMS_CORRESP")};
    QStringList valores, atribuicoes;
    for (const QString& c : colunas) {
        valores << QLatin1Char(':') + c;
        atribuicoes << c + QStringLiteral(" = :") + c;
    }
    updtTributacao_Saida.ModifySQL().SetText(
        QStringLiteral("UPDATE VELDA_FIS.TRIBUTACAO_SAIDA SET %1\n"
                       " WHERE SEQUENCIAL_TRIBUTACAO_SAIDA = :OLD_SEQUENCIAL_TRIBUTACAO_SAIDA")
            .arg(atribuicoes.join(QStringLiteral(", "))));
    updtTributacao_Saida.InsertSQL().SetText(
        QStringLiteral("INSERT INTO VELDA_FIS.TRIBUTACAO_SAIDA (SEQUENCIAL_TRIBUTACAO_SAIDA, SEQUENCIAL_NOTA_SAIDA, %1)\n"
                       "VALUES (:SEQUENCIAL_TRIBUTACAO_SAIDA, :SEQUENCIAL_NOTA_SAIDA, %2)")
            .arg(colunas.join(QStringLiteral(", ")), valores.join(QStringLiteral(", "))));
    updtTributacao_Saida.DeleteSQL().SetText(QStringLiteral(
        "DELETE FROM VELDA_FIS.TRIBUTACAO_SAIDA WHERE SEQUENCIAL_TRIBUTACAO_SAIDA = :OLD_SEQUENCIAL_TRIBUTACAO_SAIDA"));
    Q_Tributacao_Saida.SetUpdateObject(&updtTributacao_Saida);
    Q_Tributacao_Saida.AfterInsert = [this](data::Dataset& d) { Q_Tributacao_SaidaAfterInsert(d); };
    Q_Tributacao_Saida.BeforePost = [this](data::Dataset& d) { Q_Tributacao_SaidaBeforePost(d); };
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
    DBGrid2->OnDblClick = [this](ui::Component&) {
        if (btnModificaTributacao->Enabled()) btnModificaTributacao->Click();
    };
}

void TF_NotasFiscaisDetalhe::AbreTributacao() {
    Q_Tributacao_Saida.Close();
    Q_Tributacao_Saida.ParamByName(QStringLiteral("sequencial_nota_saida"))
        ->SetValue(Campo(QStringLiteral("SEQUENCIAL_NOTA_SAIDA"))->Value());
    Q_Tributacao_Saida.Open();
}

void TF_NotasFiscaisDetalhe::GravaCabecalho() {
    if (!detalhe::EmEdicao(MainTable)) return;
    GravaComDescontos();
    Altera();
}

void TF_NotasFiscaisDetalhe::btnAdicionaTributacaoClick(ui::Component&) {
    GravaCabecalho();
    F_NotasFiscaisTributacaoDetalhe->NovoRegistro(&Q_Tributacao_Saida);
}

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

void TF_NotasFiscaisDetalhe::Q_Tributacao_SaidaAfterInsert(data::Dataset& d) {
    d.FieldByName(QStringLiteral("SEQUENCIAL_TRIBUTACAO_SAIDA"))
        ->SetAsFloat(ProximoSequencial(QStringLiteral("VELDA_FIS.SQ_TRIBUTACAO_SAIDA")));
    d.FieldByName(QStringLiteral("SEQUENCIAL_NOTA_SAIDA"))->SetValue(Campo(QStringLiteral("SEQUENCIAL_NOTA_SAIDA"))->Value());
    d.FieldByName(QStringLiteral("CODIGO_TIPO_TRIBUTACAO"))->SetAsInteger(1);
    for (const char* c : {"BASE_CALCULO", "ALIQUOTA", "IMPOSTO_DEBITADO"}) d.FieldByName(QLatin1String(c))->SetAsFloat(0);
}

void TF_NotasFiscaisDetalhe::Q_Tributacao_SaidaBeforePost(data::Dataset& d) {
    static const char* const kTipos[] = {"Tributado", "Isentas", "Outras", "Diferença"};
    const int tributacao = d.FieldByName(QStringLiteral("CODIGO_TIPO_TRIBUTACAO"))->AsInteger();
    if (tributacao >= 1 && tributacao <= 4)
        d.FieldByName(QStringLiteral("TIPO_TRIBUTACAO"))->SetAsString(QString::fromUtf8(kTipos[tributacao - 1]));
    // Only an outgoing tax of the company's country.
    auto Q = NovaConsulta(QStringLiteral(
        "SELECT 1 FROM VELDA_FIS.EMPRESA E\n"
        "  JOIN VELDA_FIS.PAIS P ON P.ID_PAIS = E.ID_PAIS\n"
        "  JOIN VELDA_FIS.PAIS_TIPO_IMPOSTO PT ON PT.ID_PAIS = P.ID_PAIS\n"
        "  JOIN VELDA_FIS.TIPO_IMPOSTO T ON T.CODIGO_TIPO_IMPOSTO = PT.CODIGO_TIPO_IMPOSTO AND T.SAIDA = 1\n"
        " WHERE E.CODIGO_EMPRESA = :EMPRESA AND T.CODIGO_TIPO_IMPOSTO = :TIPO"));
    Q->ParamByName(QStringLiteral("EMPRESA"))->SetValue(Campo(QStringLiteral("CODIGO_EMPRESA"))->Value());
    Q->ParamByName(QStringLiteral("TIPO"))->SetValue(d.FieldByName(QStringLiteral("CODIGO_TIPO_IMPOSTO"))->Value());
    Q->Open();
    if (Q->IsEmpty()) {
        ui::MessageDlg(QStringLiteral("Tipo imposto inválido !"), ui::mtError, ui::MsgDlgButtons{ui::mbOK});
        rtl::Abort();
    }
}

// ---- Discounts and totals ------------------------------------------------------------------------------

void TF_NotasFiscaisDetalhe::CriaDescontos() {
    Q_Desconto_Nota.SQL().SetText(QStringLiteral(
        "SELECT D.*,\n"
        "       DECODE(D.TIPO, 'PR', 'Promocional', 'ES', 'Especial', 'CO', 'Concedido', 'TR', 'Troca',\n"
        "              'SF', 'Suframa', 'IC', ' ICMS Dispensado') DESCRICAO_TIPO\n"
        "  FROM VELDA_MAT.NOTA_SAIDA_DESCONTO D\n"
        " WHERE D.SEQUENCIAL_NOTA_SAIDA = :sequencial_nota_saida\n"
        " ORDER BY D.ID_NOTA_SAIDA_DESCONTO"));
    Q_Desconto_Nota.SetCachedUpdates(true);
    Upd_Desconto_Nota.ModifySQL().SetText(QStringLiteral(
        "UPDATE VELDA_MAT.NOTA_SAIDA_DESCONTO SET TIPO = :TIPO, VALOR = :VALOR, PERCENTUAL = :PERCENTUAL\n"
        " WHERE ID_NOTA_SAIDA_DESCONTO = :OLD_ID_NOTA_SAIDA_DESCONTO"));
    Q_Desconto_Nota.SetUpdateObject(&Upd_Desconto_Nota);
    Q_Desconto_Nota.BeforePost = [this](data::Dataset& d) { Q_Desconto_NotaBeforePost(d); };
    Q_Desconto_Nota.AfterOpen = [](data::Dataset& d) {
        d.FieldByName(QStringLiteral("VALOR"))->SetDisplayFormat(QStringLiteral(",0.00"));
        d.FieldByName(QStringLiteral("PERCENTUAL"))->SetDisplayFormat(QStringLiteral("0.00"));
    };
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
    DBGrid3->OnKeyPress = [this](ui::Control&, QChar& key) { DBGrid3KeyPress(key); };
    b_modifica_desconto = new ui::SpeedButton(this, QStringLiteral("b_modifica_desconto"), grupo);
    b_modifica_desconto->SetCaption(QStringLiteral("Modi&fica"));
    b_modifica_desconto->SetBounds(656, 18, 92, 25);
    b_modifica_desconto->OnClick = [this](ui::Component& s) { b_modifica_descontoClick(s); };
    auto* menu = new ui::PopupMenu(this, QStringLiteral("PopupDescontos"));
    menu->AddItem(QStringLiteral("Modifica2"), QStringLiteral("Modifica"), QStringLiteral("Enter"),
                  [this](ui::Component&) {
                      if (b_modifica_desconto->Enabled()) b_modifica_desconto->Click();
                  });
    DBGrid3->SetPopupMenu(menu);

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

void TF_NotasFiscaisDetalhe::AbreDocumentos() {
    Q_NotaSaidaDocumentos.Close();
    Q_NotaSaidaDocumentos.ParamByName(QStringLiteral("sequencial_nota_saida"))
        ->SetValue(Campo(QStringLiteral("SEQUENCIAL_NOTA_SAIDA"))->Value());
    Q_NotaSaidaDocumentos.Open();
}

void TF_NotasFiscaisDetalhe::AbreDescontosETotais() {
    const QVariant nota = Campo(QStringLiteral("SEQUENCIAL_NOTA_SAIDA"))->Value();
    Q_Desconto_Nota.Close();
    Q_Desconto_Nota.ParamByName(QStringLiteral("sequencial_nota_saida"))->SetValue(nota);
    Q_Desconto_Nota.Open();
    const bool descontos = !Q_Desconto_Nota.IsEmpty();
    DBGrid3->SetEnabled(descontos);
    b_modifica_desconto->SetEnabled(descontos);
    if (auto* m = findChild<ui::MenuItem*>(QStringLiteral("Modifica2"))) m->SetEnabled(descontos);
    // The stored totals: the discounts of every type but "ES".
    Q_Totais.Close();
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
    Q_Totais.Open();
    Q_Totais.EnableControls();
}

void TF_NotasFiscaisDetalhe::b_modifica_descontoClick(ui::Component&) {
    if (Q_Desconto_Nota.IsEmpty()) return;
    GravaCabecalho();
    if (DBGrid3->CanFocus()) DBGrid3->SetFocus();
    if (!detalhe::EmEdicao(&Q_Desconto_Nota)) Q_Desconto_Nota.Edit();
}

void TF_NotasFiscaisDetalhe::DBGrid3KeyPress(QChar& key) {
    data::Field* coluna = DBGrid3->SelectedField();
    if (!coluna || coluna->FieldName() != QLatin1String("DESCRICAO_TIPO")) return;
    // The type is chosen by its letter; nothing is typed into the column.
    const QChar letra = key.toUpper();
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
    if (tipo.isEmpty() || Q_Desconto_Nota.IsEmpty()) return;
    if (!detalhe::EmEdicao(&Q_Desconto_Nota)) Q_Desconto_Nota.Edit();
    coluna->SetAsString(tipo);
}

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
    for (int i = 0; i < Casas; ++i) escala *= 10;
    const double inteiro = ArredondaDecimais(0, hostdb::decimal::mul(Vr, escala));
    return hostdb::decimal::div(inteiro, 100);
}

QString TF_NotasFiscaisDetalhe::obrigaNaturezaReceitaNTributada(const QString& codigoSituacaoPisCofins) {
    if (codigoSituacaoPisCofins.trimmed().isEmpty()) return QStringLiteral("N");
    auto Q = NovaConsulta(QStringLiteral(
        "SELECT CODIGO_TIPO_TRIBUTACAO, TRIBUTADO_ALIQUOTA_ZERO FROM VELDA_FIS.SITUACAO_TRIBUTARIA_PIS_COFINS\n"
        " WHERE CODIGO_SITUACAO_PIS_COFINS = :codigo AND OPERACAO = 'S'"));
    Q->ParamByName(QStringLiteral("codigo"))->SetAsString(codigoSituacaoPisCofins);
    Q->Open();
    if (Q->IsEmpty()) return QStringLiteral("N");
    const int tipo = Q->FieldByName(QStringLiteral("CODIGO_TIPO_TRIBUTACAO"))->AsInteger();
    const int zero = Q->FieldByName(QStringLiteral("TRIBUTADO_ALIQUOTA_ZERO"))->AsInteger();
    return (tipo == 1 && zero == 1) || tipo == 2 ? QStringLiteral("O") : QStringLiteral("N");
}

void TF_NotasFiscaisDetalhe::validaNCM(const QString& ncm) {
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

void TF_NotasFiscaisDetalhe::AbreUF() {
    Q_UF.Close();
    Q_UF.ParamByName(QStringLiteral("sequencial_nota_saida"))
        ->SetValue(Campo(QStringLiteral("SEQUENCIAL_NOTA_SAIDA"))->Value());
    Q_UF.Open();
}
