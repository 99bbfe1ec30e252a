/*
 * Builds and drives the detail screen of a manually typed outgoing invoice, with a header above a
 * set of tabs. The bound edits work directly on the list form's Q_Nota_Saida, so list and detail
 * share one current record and no copy is kept here. The constructor lays out the controls and
 * sets the SQL; FormShow then opens the dependent queries for the current note and derives what
 * may be typed. Three things steer the screen: the category's flags, the company's parameters and
 * the note's SITUACAO, where G, I, C and R make it read only. Later steps of FormShow correct what
 * earlier ones enabled, so their order matters. Changing tab or touching a container saves a note
 * being edited first and then puts it back into editing.
 */
#include "sales/notes/standalone/U_Nota_Avulsa_Detalhe.h"

#include <algorithm>
#include <QSet>
#include <memory>

#include "core/C_EntryGrid2.h"
#include "core/U_DataModule_Library.h"
#include "core/U_VELDA.h"
#include "platform/data/Field.h"
#include "platform/rtl/Exceptions.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/Menus.h"
#include "platform/ui/StdCtrls.h"
#include "platform/ui/GridDBGrid.h"
#include "sales/notes/standalone/U_Nota_Avulsa.h"
#include "sales/notes/standalone/U_Nota_Avulsa_Detalhe_Container.h"
#include "sales/notes/standalone/U_Nota_Avulsa_Detalhe_Tributacao.h"

// The destructor resets this pointer, but only when it still refers to the instance being
// destroyed.
TF_Nota_Avulsa_Detalhe* F_Nota_Avulsa_Detalhe = nullptr;

namespace {

// Reads the category row afresh on each call and hands the open query to the caller, who owns it.
// A null or unknown category matches no row, because "= NULL" is not true in SQL, so callers must
// allow for an empty result before reading fields directly.
std::unique_ptr<data::Query> LinhaCategoria(const QVariant& categoria) {
    auto Q = std::make_unique<data::Query>(&Data_Base());
    Q->SQL().SetText(QStringLiteral("SELECT * FROM VELDA_VEN.CATEGORIA_PEDIDO WHERE SEQUENCIAL_CATEGORIA_PEDIDO = :categoria"));
    Q->ParamByName(QStringLiteral("categoria"))->SetValue(categoria);
    Q->Open();
    return Q;
}

// Treats a missing category as one with its switches off: an empty query gives 0, so tests such as
// Flag(...) == 1 need no separate check for emptiness.
int Flag(const data::Query& q, const char* coluna) {
    return q.IsEmpty() ? 0 : q.FieldByName(QLatin1String(coluna))->AsInteger();
}

}  // namespace

// The list is kept as a plain pointer and used throughout the life of the screen, so it must
// outlive it. The queries are only configured here; FormShow supplies their parameters and opens
// them, since no note is known yet.
TF_Nota_Avulsa_Detalhe::TF_Nota_Avulsa_Detalhe(TF_Nota_Avulsa* lista)
    : TF_DetailGrid2(lista, QStringLiteral("F_Nota_Avulsa_Detalhe")),
      Q_Item_Servico(&Data_Base(), "Q_Item_Servico"),
      Upd_Item_Servico("Upd_Item_Servico"),
      DS_Item_Servico(&Q_Item_Servico, QStringLiteral("DS_Item_Servico")),
      Q_Titulo_Receber(&Data_Base(), "Q_Titulo_Receber"),
      DS_Titulo_Receber(&Q_Titulo_Receber, QStringLiteral("DS_Titulo_Receber")),
      Q_Tributacao(&Data_Base(), "Q_Tributacao"),
      Q_Parametros(&Data_Base(), "Q_Parametros"),
      Q_ModalidadeFrete(&Data_Base(), "Q_ModalidadeFrete"),
      DS_ModalidadeFrete(&Q_ModalidadeFrete, QStringLiteral("DS_ModalidadeFrete")),
      Q_Container(&Data_Base(), "Q_Container"),
      UPD_Container("UPD_Container"),
      DS_Container(&Q_Container, QStringLiteral("DS_Container")),
      UPD_Tributacao("UPD_Tributacao"),
      DS_Tributacao(&Q_Tributacao, QStringLiteral("DS_Tributacao")),
      Q_Gera_Tributacao(&Data_Base(), "Q_Gera_Tributacao"),
      Q_RateiaDesconto(&Data_Base(), "Q_RateiaDesconto"),
      Q_UF(&Data_Base(), "Q_UF"),
      Q_Gera_Titulo(&Data_Base(), "Q_Gera_Titulo"),
      Q_Divergencias(&Data_Base(), "Q_Divergencias"),
      DS_Divergencias(&Q_Divergencias, QStringLiteral("DS_Divergencias")),
      Q_NotaSaidaDocumentos(&Data_Base(), "Q_NotaSaidaDocumentos"),
      DS_NotaSaidaDocumentos(&Q_NotaSaidaDocumentos, QStringLiteral("DS_NotaSaidaDocumentos")),
      lista_(lista) {
    SetCaption(QStringLiteral("Detalhes da Nota Fiscal de Saída Manual"));
    SetClientWidth(760);
    SetClientHeight(660);
    // Controls bound to this source edit the list's current record itself, so a value typed here
    // is seen at once by code that reads Nota().
    data::DataSource* ds = &lista->DS_Nota_Saida;

    auto rotulo = [this](ui::Control* pai, const QString& nome, const QString& texto, int x, int y) {
        auto* l = new ui::Label(this, nome, pai);
        l->SetCaption(texto);
        // Sized to its caption, so it runs into no neighbour.
        l->SetLeft(x);
        l->SetTop(y);
        return l;
    };
    auto campo = [this, ds](ui::Control* pai, const QString& nome, const QString& coluna, int x, int y, int largura) {
        auto* e = new ui::DBEdit(this, nome, pai);
        e->SetBounds(x, y, largura, 21);
        e->Bind(ds, coluna);
        return e;
    };
    auto texto = [this, ds](ui::Control* pai, const QString& nome, const QString& coluna, int x, int y, int largura) {
        auto* t = new ui::DBText(this, nome, pai);
        // Centres the text on an edit placed at the same y: 3 pixels above, 15 of text and 3 below
        // make up the 21 of an edit.
        t->SetBounds(x, y + 3, largura, 15);
        t->Bind(ds, coluna);
        return t;
    };
    // Naming this lambda "data" does not break the later uses of data::Dataset: a name in front of
    // :: is looked up among namespaces and types only.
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
    // The lookup button right of a code edit.
    auto pesquisa = [this](ui::DBEdit* e, const QString& nome) {
        // The button shares the edit's parent so that both use the same coordinates. Its place is
        // taken from the edit's bounds at this moment, so the edit needs its final size first:
        // DBE_Categoria at x = 8 and 50 wide puts the button at 59.
        auto* b = new ui::SpeedButton(this, nome, static_cast<ui::Control*>(e->Parent()));
        b->SetBounds(e->Left() + e->Width() + 1, e->Top(), 20, 21);
        b->SetCaption(QStringLiteral("..."));
        return b;
    };

    // ---- Header ----
    Panel_Cabecalho = painel(this, QStringLiteral("Panel_Cabecalho"), 0, 40, 760, 140);
    ui::Control* c = Panel_Cabecalho;
    rotulo(c, QStringLiteral("Label1"), QStringLiteral("Categoria"), 8, 4);
    DBE_Categoria = campo(c, QStringLiteral("DBE_Categoria"), QStringLiteral("SEQUENCIAL_CATEGORIA_PEDIDO"), 8, 20, 50);
    SB_Categoria = pesquisa(DBE_Categoria, QStringLiteral("SB_Categoria"));
    DBT_Descricao_Categoria =
        texto(c, QStringLiteral("DBT_Descricao_Categoria"), QStringLiteral("DESCRICAO_CATEGORIA"), 84, 20, 210);
    rotulo(c, QStringLiteral("Label2"), QStringLiteral("Espécie / Série"), 300, 4);
    DBE_Especie = campo(c, QStringLiteral("DBE_Especie"), QStringLiteral("ESPECIE"), 300, 20, 50);
    DBE_Serie = campo(c, QStringLiteral("DBE_Serie"), QStringLiteral("SERIE"), 354, 20, 40);
    rotulo(c, QStringLiteral("Label3"), QStringLiteral("Nota Fiscal"), 400, 4);
    DBE_Nota_Saida = campo(c, QStringLiteral("DBE_Nota_Saida"), QStringLiteral("NOTA_SAIDA"), 400, 20, 80);
    Label_Complemento = rotulo(c, QStringLiteral("Label_Complemento"), QStringLiteral("a"), 484, 23);
    Label_Complemento->SetWidth(10);
    DBE_Numero_Complemento =
        campo(c, QStringLiteral("DBE_Numero_Complemento"), QStringLiteral("NUMERO_COMPLEMENTO"), 496, 20, 70);
    DBCB_Nota_Manual = new ui::DBCheckBox(this, QStringLiteral("DBCB_Nota_Manual"), c);
    DBCB_Nota_Manual->SetCaption(QStringLiteral("Nota Impressa Manualmente"));
    DBCB_Nota_Manual->SetBounds(574, 22, 180, 17);
    DBCB_Nota_Manual->SetValueChecked(QStringLiteral("1"));
    DBCB_Nota_Manual->SetValueUnchecked(QStringLiteral("0"));
    DBCB_Nota_Manual->Bind(ds, QStringLiteral("NOTA_MANUAL"));
    Label_Pedido = rotulo(c, QStringLiteral("Label_Pedido"), QStringLiteral("Pedido"), 8, 46);
    DBE_Numero_Pedido = campo(c, QStringLiteral("DBE_Numero_Pedido"), QStringLiteral("NUMERO_PEDIDO"), 8, 62, 70);
    SB_Pedido = pesquisa(DBE_Numero_Pedido, QStringLiteral("SB_Pedido"));
    DBT_Emissao_Pedido = texto(c, QStringLiteral("DBT_Emissao_Pedido"), QStringLiteral("EMISSAO_PEDIDO"), 102, 62, 74);
    rotulo(c, QStringLiteral("Label5"), QStringLiteral("Cliente"), 180, 46);
    DBE_Codigo_Cliente = campo(c, QStringLiteral("DBE_Codigo_Cliente"), QStringLiteral("CODIGO_CLIENTE"), 180, 62, 60);
    SB_Cliente = pesquisa(DBE_Codigo_Cliente, QStringLiteral("SB_Cliente"));
    DBT_Razao_Social_Cliente =
        texto(c, QStringLiteral("DBT_Razao_Social_Cliente"), QStringLiteral("RAZAO_SOCIAL_CLIENTE"), 264, 62, 250);
    Label_Propriedade_Rural = rotulo(c, QStringLiteral("Label6"), QStringLiteral("Propriedade Rural"), 520, 46);
    DBE_Propriedade_Rural =
        campo(c, QStringLiteral("DBE_Propriedade_Rural"), QStringLiteral("ID_PROPRIEDADE_RURAL"), 520, 62, 50);
    // Edit and button start locked together. AtivaDesativaTela looks at the edit to decide whether
    // the button must stay locked when it enables the screen.
    DBE_Propriedade_Rural->SetEnabled(false);
    SB_Propriedade_Rural = pesquisa(DBE_Propriedade_Rural, QStringLiteral("SB_Propriedade_Rural"));
    SB_Propriedade_Rural->SetEnabled(false);
    DBT_Descricao_Propriedade =
        texto(c, QStringLiteral("DBT_Descricao_Propriedade"), QStringLiteral("DESCRICAO"), 596, 62, 160);
    rotulo(c, QStringLiteral("Label7"), QStringLiteral("Chave de acesso NFe"), 8, 88);
    DBE_Chave_Acesso = campo(c, QStringLiteral("DBE_Chave_Acesso"), QStringLiteral("CHAVE_ACESSO_NFE"), 8, 104, 320);
    Panel_Atividade = painel(c, QStringLiteral("Panel_Atividade"), 340, 86, 410, 44);
    // Hidden until a category with NOTA_SERVICO_ELETRONICA is applied; AplicaCategoria can show
    // it, and DBE_CategoriaExit sets it both ways.
    Panel_Atividade->SetVisible(false);
    rotulo(Panel_Atividade, QStringLiteral("Label8"), QStringLiteral("Código Atividade"), 4, 2);
    DBE_Codigo_Atividade = campo(Panel_Atividade, QStringLiteral("DBE_Codigo_Atividade"),
                                 QStringLiteral("CODIGO_ATIVIDADE_SERVICO"), 4, 18, 80);
    SB_Codigo_Atividade = pesquisa(DBE_Codigo_Atividade, QStringLiteral("SB_Codigo_Atividade"));
    DBT_Descricao_Atividade = texto(Panel_Atividade, QStringLiteral("DBT_Descricao_Atividade"),
                                    QStringLiteral("DESCRICAO_COD_ATIVIDADE"), 110, 18, 290);

    // ---- Tabs ----
    PageControl1 = new ui::PageControl(this, QStringLiteral("PageControl1"), this);
    PageControl1->SetBounds(0, 184, 760, 476);
    auto aba = [this](const QString& nome, const QString& titulo) {
        auto* t = new ui::TabSheet(this, nome, PageControl1);
        t->SetCaption(titulo);
        return t;
    };
    TS_Corpo = aba(QStringLiteral("TS_Corpo"), QStringLiteral("Corpo da Nota"));
    TS_Itens = aba(QStringLiteral("TS_Itens"), QStringLiteral("Itens"));
    TS_Transporte = aba(QStringLiteral("TS_Transporte"), QStringLiteral("Transportador/Volumes"));
    TS_Tributacao = aba(QStringLiteral("TS_Tributacao"), QStringLiteral("Tributação"));
    TS_Titulos = aba(QStringLiteral("TS_Titulos"), QStringLiteral("Títulos"));
    TS_Divergencias = aba(QStringLiteral("TS_Divergencias"), QStringLiteral("Divergências"));
    TS_Container = aba(QStringLiteral("TS_Container"), QStringLiteral("Container"));
    // The category decides whether this tab appears: INFORMAR_OS_TERCEIRO must be 1. The
    // referenced documents tab below depends on INFORMAR_REF_NFE in the same manner.
    TS_Container->SetTabVisible(false);
    TS_Documentos = aba(QStringLiteral("TS_Documentos"), QStringLiteral("Documentos Referenciados"));
    TS_Documentos->SetTabVisible(false);

    c = TS_Corpo;
    rotulo(c, QStringLiteral("Label10"), QStringLiteral("Moeda"), 8, 4);
    DBE_Codigo_Indice = campo(c, QStringLiteral("DBE_Codigo_Indice"), QStringLiteral("CODIGO_INDICE"), 8, 20, 50);
    SB_Indice = pesquisa(DBE_Codigo_Indice, QStringLiteral("SB_Indice"));
    DBT_Descricao_Indice = texto(c, QStringLiteral("DBT_Descricao_Indice"), QStringLiteral("DESCRICAO_INDICE"), 82, 20, 140);
    rotulo(c, QStringLiteral("Label11"), QStringLiteral("Saída"), 230, 4);
    DBE_Data_Saida = data(c, QStringLiteral("DBE_Data_Saida"), QStringLiteral("DATA_SAIDA"), 230, 20);
    rotulo(c, QStringLiteral("Label12"), QStringLiteral("Emissão"), 340, 4);
    DBE_Data_Emissao = data(c, QStringLiteral("DBE_Data_Emissao"), QStringLiteral("DATA_EMISSAO"), 340, 20);
    // Ties a member pointer to the name, caption and column of its edit, so that a loop can create
    // the control and store it in the member. The double pointer is needed because the member is
    // still to be filled. Captions hold accents in UTF-8 and are converted with fromUtf8; names
    // and columns are plain ASCII.
    struct Valor {
        ui::DBEdit** edit;
        const char* nome;
        const char* legenda;
        const char* coluna;
    };
    int x = 8;
    int y = 50;
    // The fields run from left to right. Starting at x = 8, a caption narrower than the edit puts
    // the next field at 8 + 80 + 6 = 94, while a caption 110 pixels wide pushes it to 8 + 110 + 6
    // = 124.
    for (const Valor& v : {Valor{&DBE_Total_Produtos, "DBE_Total_Produtos", "Valor Produtos", "TOTAL_PRODUTOS"},
                           Valor{&DBE_Valor_Total, "DBE_Valor_Total", "Valor Total", "VALOR_TOTAL"},
                           Valor{&DBE_Frete, "DBE_Frete", "Valor Frete", "FRETE"},
                           Valor{&DBE_Aliquota_Frete, "DBE_Aliquota_Frete", "Alíquota Frete", "ALIQUOTA_FRETE"},
                           Valor{&DBE_Despesas_Acessorias, "DBE_Despesas_Acessorias", "Despesas Acessórias",
                                 "DESPESAS_ACESSORIAS"},
                           Valor{&DBE_Desconto_Valor, "DBE_Desconto_Valor", "Descontos", "DESCONTO_VALOR"},
                           Valor{&DBE_Valor_IPI, "DBE_Valor_IPI", "Valor IPI", "VALOR_IPI"},
                           Valor{&DBE_Valor_ICMS_ST, "DBE_Valor_ICMS_ST", "Subst. ICMS", "VALOR_ICMS_ST"}}) {
        // The label's name is built from the column, and FormShow finds "Label_DESCONTO_VALOR" by
        // that name. Changing the prefix or the column here would make that search come back empty
        // and leave the label looking enabled.
        ui::Label* l =
            rotulo(c, QStringLiteral("Label_") + QString::fromLatin1(v.coluna), QString::fromUtf8(v.legenda), x, y);
        *v.edit = campo(c, QString::fromLatin1(v.nome), QString::fromLatin1(v.coluna), x, y + 16, 80);
        // A column as wide as its caption ("Despesas Acessórias" is wider than its edit).
        x += std::max(80, l->Width()) + 6;
    }
    DBE_Valor_IPI->SetEnabled(false);
    DBE_Valor_ICMS_ST->SetEnabled(false);
    y = 96;
    rotulo(c, QStringLiteral("Label20"), QStringLiteral("Condição Pagamento"), 8, y);
    DBE_Condicao_Pagamento = campo(c, QStringLiteral("DBE_Condicao_Pagamento"),
                                   QStringLiteral("CODIGO_CONDICAO_PAGAMENTO"), 8, y + 16, 50);
    SB_Condicao_Pagamento = pesquisa(DBE_Condicao_Pagamento, QStringLiteral("SB_Condicao_Pagamento"));
    DBT_Descricao_Condicao = texto(c, QStringLiteral("DBT_Descricao_Condicao"),
                                   QStringLiteral("DESCRICAO_CONDICAO_PAGAMENTO"), 82, y + 16, 172);
    rotulo(c, QStringLiteral("Label21"), QStringLiteral("Espécie Cobrança"), 260, y);
    DBE_Especie_Cobranca =
        campo(c, QStringLiteral("DBE_Especie_Cobranca"), QStringLiteral("ID_ESPECIE_COBRANCA"), 260, y + 16, 50);
    SB_Especie_Cobranca = pesquisa(DBE_Especie_Cobranca, QStringLiteral("SB_Especie_Cobranca"));
    DBT_Descricao_Especie_Cobranca = texto(c, QStringLiteral("DBT_Descricao_Especie_Cobranca"),
                                           QStringLiteral("DESCRICAO_ESPECIE_COBRANCA"), 334, y + 16, 150);
    Label_Selo_Fiscal = rotulo(c, QStringLiteral("Label22"), QStringLiteral("Selo Fiscal"), 490, y);
    DBE_Selo_Fiscal = campo(c, QStringLiteral("DBE_Selo_Fiscal"), QStringLiteral("SELO_FISCAL"), 490, y + 16, 90);
    DBE_Selo_Fiscal->SetMaxLength(8);
    rotulo(c, QStringLiteral("Label23"), QStringLiteral("Observações"), 8, 142);
    DBM_Observacoes_Corpo = new ui::DBMemo(this, QStringLiteral("DBM_Observacoes_Corpo"), c);
    DBM_Observacoes_Corpo->SetBounds(8, 158, 360, 80);
    DBM_Observacoes_Corpo->Bind(ds, QStringLiteral("OBSERVACOES_CORPO"));
    rotulo(c, QStringLiteral("Label24"), QStringLiteral("Observações Adicionais"), 380, 142);
    DBM_Observacoes_Adicionais = new ui::DBMemo(this, QStringLiteral("DBM_Observacoes_Adicionais"), c);
    DBM_Observacoes_Adicionais->SetBounds(380, 158, 360, 80);
    DBM_Observacoes_Adicionais->Bind(ds, QStringLiteral("OBSERVACOES_ADICIONAIS"));

    Panel_CupomFiscal = painel(c, QStringLiteral("Panel_CupomFiscal"), 8, 246, 736, 50);
    // The panel's title beside its fields: a centred caption would run under them.
    ui::Label* titulo =
        rotulo(Panel_CupomFiscal, QStringLiteral("Label_CupomFiscal"), QStringLiteral("Cupom Fiscal Referenciado"), 500, 21);
    titulo->SetFontStyle(ui::fsBold);
    titulo->SetAutoSize(true);
    // This panel and Panel_NotaReferenciada start hidden. AplicaCategoria shows one of them at
    // most, depending on the category.
    Panel_CupomFiscal->SetVisible(false);
    rotulo(Panel_CupomFiscal, QStringLiteral("Label30"), QStringLiteral("Equipamento ECF"), 4, 2);
    DBE_Codigo_PDV = campo(Panel_CupomFiscal, QStringLiteral("DBE_Codigo_PDV"), QStringLiteral("CODIGO_PDV"), 4, 18, 60);
    SB_PDV = pesquisa(DBE_Codigo_PDV, QStringLiteral("SB_PDV"));
    DBT_Nome_PDV = texto(Panel_CupomFiscal, QStringLiteral("DBT_Nome_PDV"), QStringLiteral("NOME_PDV"), 90, 18, 190);
    rotulo(Panel_CupomFiscal, QStringLiteral("Label31"), QStringLiteral("Número Cupom Fiscal"), 290, 2);
    DBE_Numero_Cupom_Fiscal = campo(Panel_CupomFiscal, QStringLiteral("DBE_Numero_Cupom_Fiscal"),
                                    QStringLiteral("NUMERO_CUPOM_FISCAL"), 290, 18, 100);
    rotulo(Panel_CupomFiscal, QStringLiteral("Label32"), QStringLiteral("Data Emissão"), 400, 2);
    DBE_Data_Emissao_Cupom = campo(Panel_CupomFiscal, QStringLiteral("DBE_Data_Emissao_Cupom"),
                                   QStringLiteral("DATA_EMISSAO_CUPOM_FISCAL"), 400, 18, 90);
    // The 1 between the semicolons keeps the slashes as part of the text, and the last part makes
    // a space the placeholder for positions not yet typed.
    DBE_Data_Emissao_Cupom->SetEditMask(QStringLiteral("!99/99/9999;1; "));

    Panel_NotaReferenciada = painel(c, QStringLiteral("Panel_NotaReferenciada"), 8, 300, 736, 90);
    titulo = rotulo(Panel_NotaReferenciada, QStringLiteral("Label_NotaReferenciada"), QStringLiteral("Nota Referenciada"),
                    500, 6);
    titulo->SetFontStyle(ui::fsBold);
    titulo->SetAutoSize(true);
    Panel_NotaReferenciada->SetVisible(false);
    rotulo(Panel_NotaReferenciada, QStringLiteral("Label33"), QStringLiteral("Espécie"), 4, 2);
    DBE_Especie_Referenciada = campo(Panel_NotaReferenciada, QStringLiteral("DBE_Especie_Referenciada"),
                                     QStringLiteral("ESPECIE_REFERENCIADA"), 4, 18, 50);
    rotulo(Panel_NotaReferenciada, QStringLiteral("Label34"), QStringLiteral("Série"), 60, 2);
    DBE_Serie_Referenciada = campo(Panel_NotaReferenciada, QStringLiteral("DBE_Serie_Referenciada"),
                                   QStringLiteral("SERIE_REFERENCIADA"), 60, 18, 40);
    rotulo(Panel_NotaReferenciada, QStringLiteral("Label35"), QStringLiteral("Nota Fiscal"), 106, 2);
    DBE_Numero_Nota_Referenciada = campo(Panel_NotaReferenciada, QStringLiteral("DBE_Numero_Nota_Referenciada"),
                                         QStringLiteral("NUMERO_NOTA_REFERENCIADA"), 106, 18, 80);
    DBT_Data_Emissao_Referenciada = texto(Panel_NotaReferenciada, QStringLiteral("DBT_Data_Emissao_Referenciada"),
                                          QStringLiteral("DATA_EMISSAO_REFERENCIADA"), 192, 18, 80);
    DBRG_Finalidade_Emissao = new ui::DBRadioGroup(this, QStringLiteral("DBRG_Finalidade_Emissao"), Panel_NotaReferenciada);
    DBRG_Finalidade_Emissao->SetCaption(QStringLiteral("Finalidade Emissão"));
    DBRG_Finalidade_Emissao->SetBounds(296, 2, 200, 80);  // clear of the issue date before it
    DBRG_Finalidade_Emissao->SetItems({QStringLiteral("Complemento"), QStringLiteral("Ajuste")});
    // Values pair with the items by position: "Complemento" stores 2 and "Ajuste" stores 3. A note
    // holding 1 or nothing selects neither, which is why DBE_CategoriaExit replaces those with 2
    // once the panel is shown.
    DBRG_Finalidade_Emissao->SetValues({QStringLiteral("2"), QStringLiteral("3")});
    DBRG_Finalidade_Emissao->Bind(ds, QStringLiteral("FINALIDADE_EMISSAO"));

    c = TS_Transporte;
    rotulo(c, QStringLiteral("Label40"), QStringLiteral("Transportadora"), 8, 8);
    DBE_Transportadora =
        campo(c, QStringLiteral("DBE_Transportadora"), QStringLiteral("SEQUENCIAL_TRANSPORTADORA"), 8, 24, 70);
    SB_Transportadora = new ui::SpeedButton(this, QStringLiteral("SB_Transportadora"), c);
    SB_Transportadora->SetBounds(80, 24, 22, 21);
    SB_Transportadora->SetCaption(QStringLiteral("..."));
    DBT_Razao_Social_Transportadora = texto(c, QStringLiteral("DBT_Razao_Social_Transportadora"),
                                            QStringLiteral("RAZAO_SOCIAL_TRANSPORTADORA"), 108, 24, 300);
    x = 8;
    for (const Valor& v : {Valor{&DBE_Especie_Volumes, "DBE_Especie_Volumes", "Espécie Volumes", "ESPECIE_VOLUMES"},
                           Valor{&DBE_Quantidade_Volumes, "DBE_Quantidade_Volumes", "Quantidade Volumes",
                                 "QUANTIDADE_VOLUMES"},
                           Valor{&DBE_Peso_Liquido, "DBE_Peso_Liquido", "Peso Líquido", "PESO_LIQUIDO"},
                           Valor{&DBE_Peso_Bruto, "DBE_Peso_Bruto", "Peso Bruto", "PESO_BRUTO"},
                           Valor{&DBE_Pesagem, "DBE_Pesagem", "Pesagem", "ID_PESAGEM"},
                           Valor{&DBE_Placa_Veiculo, "DBE_Placa_Veiculo", "Placa Veículo", "PLACA_VEICULO"},
                           Valor{&DBE_UF_Placa, "DBE_UF_Placa", "UF", "UF_PLACA"}}) {
        ui::Label* l =
            rotulo(c, QStringLiteral("Label_") + QString::fromLatin1(v.coluna), QString::fromUtf8(v.legenda), x, 54);
        *v.edit = campo(c, QString::fromLatin1(v.nome), QString::fromLatin1(v.coluna), x, 70, 85);
        x += std::max(85, l->Width()) + 7;
    }
    SB_Pesagem = pesquisa(DBE_Pesagem, QStringLiteral("SB_Pesagem"));
    // The button was placed beside an edit of 85 pixels and would run into the next field.
    // Narrowing the edit to 64 and moving the button to offset 65 makes the pair fill the same
    // column: 64 + 1 + 20 = 85.
    DBE_Pesagem->SetWidth(64);
    SB_Pesagem->SetLeft(DBE_Pesagem->Left() + 65);
    rotulo(c, QStringLiteral("Label_TIPO_FRETE"), QStringLiteral("Modalidade Frete"), 8, 100);
    DBLCB_Tipo_Frete = new ui::DBLookupComboBox(this, QStringLiteral("DBLCB_Tipo_Frete"), c);
    DBLCB_Tipo_Frete->SetBounds(8, 116, 500, 21);
    // The note stores the CODIGO of the chosen row, not its description. The list stays empty
    // until FormShow opens Q_ModalidadeFrete for the company's layout version and refreshes the
    // combo.
    DBLCB_Tipo_Frete->SetListSource(&DS_ModalidadeFrete);
    DBLCB_Tipo_Frete->SetKeyField(QStringLiteral("CODIGO"));
    DBLCB_Tipo_Frete->SetListField(QStringLiteral("DESCRICAO"));
    DBLCB_Tipo_Frete->Bind(ds, QStringLiteral("TIPO_FRETE"));
    DBE_Placa_Veiculo->SetCharCase(ui::ecUpperCase);
    DBE_UF_Placa->SetCharCase(ui::ecUpperCase);
    Panel_Porto = painel(c, QStringLiteral("Panel_Porto"), 8, 146, 500, 44);
    // Shown when the category's SUB_OPERACAO is "EXP"; FormShow and DBE_CategoriaExit both decide
    // this from the category row.
    Panel_Porto->SetVisible(false);
    rotulo(Panel_Porto, QStringLiteral("Label50"), QStringLiteral("Porto Embarque"), 4, 2);
    DBE_Porto = campo(Panel_Porto, QStringLiteral("DBE_Porto"), QStringLiteral("SEQUENCIAL_PORTO"), 4, 18, 60);
    SB_Porto = pesquisa(DBE_Porto, QStringLiteral("SB_Porto"));
    DBT_Desc_Porto = texto(Panel_Porto, QStringLiteral("DBT_Desc_Porto"), QStringLiteral("DESC_PORTO"), 90, 18, 300);

    // ---- Container ----
    c = TS_Container;
    DBGrid_Container = new ui::DBGrid(this, QStringLiteral("DBGrid_Container"), c);
    DBGrid_Container->SetBounds(8, 8, 600, 400);
    DBGrid_Container->SetDataSource(&DS_Container);
    // Rows are not typed in the grid. Changes go through the container form, and the dataset's own
    // events fill the key and check the mandatory fields.
    DBGrid_Container->SetReadOnly(true);
    for (const auto& [campo, titulo] : {std::pair{"NUMERO_OS", "Número OS"}, std::pair{"NUMERO_CONTAINER", "Número Container"},
                                        std::pair{"TIPO_CONTAINER", "Tipo Container"}}) {
        auto* col = DBGrid_Container->Columns.Add();
        col->FieldName = QString::fromLatin1(campo);
        col->Title.Caption = QString::fromUtf8(titulo);
        col->Width = 150;
    }
    // Captures c by value while it points to the Container tab, so these buttons are placed there.
    // The parameter y hides the constructor's own y.
    auto botao = [this, c](const QString& nome, const QString& titulo, int y) {
        auto* b = new ui::Button(this, nome, c);
        b->SetCaption(titulo);
        b->SetBounds(620, y, 110, 25);
        return b;
    };
    B_Inclui_Container = botao(QStringLiteral("B_Inclui_Container"), QStringLiteral("Inclui Item"), 8);
    B_Altera_Container = botao(QStringLiteral("B_Altera_Container"), QStringLiteral("Altera Item"), 38);
    B_Exclui_Container = botao(QStringLiteral("B_Exclui_Container"), QStringLiteral("Exclui Item"), 68);
    B_Inclui_Container->OnClick = [this](ui::Component&) { B_Inclui_ContainerClick(); };
    B_Altera_Container->OnClick = [this](ui::Component&) { B_Altera_ContainerClick(); };
    B_Exclui_Container->OnClick = [this](ui::Component&) { B_Exclui_ContainerClick(); };
    DBGrid_Container->OnDblClick = [this](ui::Component&) { B_Altera_ContainerClick(); };

    // ---- Closing the note ----
    b_conferir_nota = CriaBotaoBarra(this, ToolBar1, QStringLiteral("b_conferir_nota"), QStringLiteral("Fec&har"),
                                     QStringLiteral("Efetua o Fechamento da Nota Fiscal"));
    B_Cancela_Nota = CriaBotaoBarra(this, ToolBar1, QStringLiteral("B_Cancela_Nota"), QStringLiteral("Cance&la"),
                                    QStringLiteral("Cancela a Nota Fiscal"));
    B_Cancela_Nota->SetVisible(false);
    // Forwards to the toolbar button, so the menu entry and the button follow one path for both
    // closing and reopening.
    Fechar1 = PopupMenu1->AddItem(QStringLiteral("Fechar1"), QStringLiteral("Fecha&r"), QStringLiteral("Ctrl+R"),
                                  [this](ui::Component&) { b_conferir_nota->Click(); });

    // Connected before the query is first opened. The handler sets display formats, locks the
    // category when there are items, and applies the read-only state again on each opening.
    Q_Item_Servico.AfterOpen = [this](data::Dataset& d) { Q_Item_ServicoAfterOpen(d); };
    // The layout version falls back to 3.10 when the column is null. FormShow uses the same
    // fallback when the company has no parameter row at all, so the freight list gets a usable
    // version in both cases.
    Q_Parametros.SQL().SetText(QStringLiteral(
        "SELECT IMPRIME_FRETE_NOTA, UTILIZA_SELO_FISCAL, PERCENTUAL_BASE, SERIE, ESPECIE, CONTROLA_NUMERACAO_NOTA,\n"
        "       SERIE_NFE_SAI_PRODUTOR_RURAL, ESPECIE_NFE_SAI_PRODUTOR_RURAL, NVL(VERSAO_XML_NFE, '3.10') VERSAO_XML_NFE\n"
        "  FROM VELDA_VEN.PARAMETROS WHERE CODIGO_EMPRESA = :codigo_empresa"));
    // Layouts before 4.00 know only the modalities 0 to 4 and 9; the note stores "C" and "F" for 0 and 1.
    Q_ModalidadeFrete.SQL().SetText(QStringLiteral(
        "SELECT DECODE(CODIGO_MODALIDADE_FRETE, 0, 'C', 1, 'F', TO_CHAR(CODIGO_MODALIDADE_FRETE)) CODIGO,\n"
        "       SUBSTR(CODIGO_MODALIDADE_FRETE || ' - ' || DESCRICAO, 1, 120) DESCRICAO\n"
        "  FROM VELDA_FIS.MODALIDADE_FRETE_NFE\n"
        " WHERE :versao > 3 OR CODIGO_MODALIDADE_FRETE IN (0, 1, 2, 3, 4, 9)\n"
        " ORDER BY CODIGO_MODALIDADE_FRETE"));
    Q_Container.SQL().SetText(QStringLiteral(
        "SELECT ID_NOTA_SAIDA_ORDEM_SERVICO, SEQUENCIAL_NOTA_SAIDA, NUMERO_OS, NUMERO_CONTAINER, TIPO_CONTAINER\n"
        "  FROM VELDA_MAT.NOTA_SAIDA_ORDEM_SERVICO WHERE SEQUENCIAL_NOTA_SAIDA = :sequencial_nota_saida\n"
        " ORDER BY ID_NOTA_SAIDA_ORDEM_SERVICO"));
    // Posted rows stay in the dataset's cache until the updates are applied, and are then written
    // with the three statements of UPD_Container.
    Q_Container.SetCachedUpdates(true);
    UPD_Container.InsertSQL().SetText(QStringLiteral(
        "INSERT INTO VELDA_MAT.NOTA_SAIDA_ORDEM_SERVICO (ID_NOTA_SAIDA_ORDEM_SERVICO, SEQUENCIAL_NOTA_SAIDA, NUMERO_OS,\n"
        "  NUMERO_CONTAINER, TIPO_CONTAINER)\n"
        "VALUES (:ID_NOTA_SAIDA_ORDEM_SERVICO, :SEQUENCIAL_NOTA_SAIDA, :NUMERO_OS, :NUMERO_CONTAINER, :TIPO_CONTAINER)"));
    // The row is found by the key as it was read, through the OLD_ parameter. The link to the note
    // is not among the updated columns, so changing a container cannot move it to another note.
    UPD_Container.ModifySQL().SetText(QStringLiteral(
        "UPDATE VELDA_MAT.NOTA_SAIDA_ORDEM_SERVICO SET NUMERO_OS = :NUMERO_OS, NUMERO_CONTAINER = :NUMERO_CONTAINER,\n"
        "  TIPO_CONTAINER = :TIPO_CONTAINER WHERE ID_NOTA_SAIDA_ORDEM_SERVICO = :OLD_ID_NOTA_SAIDA_ORDEM_SERVICO"));
    UPD_Container.DeleteSQL().SetText(QStringLiteral(
        "DELETE FROM VELDA_MAT.NOTA_SAIDA_ORDEM_SERVICO WHERE ID_NOTA_SAIDA_ORDEM_SERVICO = :OLD_ID_NOTA_SAIDA_ORDEM_SERVICO"));
    Q_Container.SetUpdateObject(&UPD_Container);
    Q_Container.AfterInsert = [this](data::Dataset& d) { Q_ContainerAfterInsert(d); };
    Q_Container.BeforePost = [this](data::Dataset& d) { Q_ContainerBeforePost(d); };
    Q_Container.AfterOpen = [this](data::Dataset& d) { Q_ContainerAfterOpen(d); };

    // Remembers the category on entering the edit. DBE_CategoriaExit compares it with the value on
    // leaving, so merely passing through the field of an existing note does not number it again.
    DBE_Categoria->OnEnter = [this](ui::Component&) {
        OldCategoria = lista_->Q_Nota_Saida.FieldByName(QStringLiteral("SEQUENCIAL_CATEGORIA_PEDIDO"))->Value();
    };
    DBE_Categoria->OnExit = [this](ui::Component&) { DBE_CategoriaExit(); };
    PageControl1->OnChange = [this](ui::Component&) { PageControl1Change(); };
    // These calls have to run before the loop on the grid titles below, which dereferences the
    // grids for items, taxes, titles, divergences and documents.
    LigaRegrasCabecalho();
    LigaPesquisas();
    CriaItens();
    CriaTributacao();
    CriaTitulos();
    CriaFechamento();
    CriaReferencias();
    // A click on a grid's title orders it by that column.
    for (ui::DBGrid* grade : {DBGrid_Itens, DBGrid_Tributacao, DBGrid_Titulos, DBGrid_Divergencias, DBGrid_Documentos, DBGrid_Container})
        grade->OnTitleClick = [grade](ui::DBGridColumn* coluna) { OrdenaColunaMarcador(grade, coluna); };
    FirstTabField = DBE_Especie;
    // Both subforms are reached through global pointers but are owned by this screen. The
    // destructor relies on that ownership to know which instances it may free.
    F_Nota_Avulsa_Detalhe_Container = new TF_Nota_Avulsa_Detalhe_Container(this);
    F_Nota_Avulsa_Detalhe_Container->Create();
    F_Nota_Avulsa_Detalhe_Tributacao = new TF_Nota_Avulsa_Detalhe_Tributacao(this);
    F_Nota_Avulsa_Detalhe_Tributacao->Create();
}

TF_Nota_Avulsa_Detalhe::~TF_Nota_Avulsa_Detalhe() {
    // The global may by now refer to a subform created by another detail screen. Checking the
    // owner keeps this destructor from freeing that one, and clearing the pointer avoids leaving
    // it dangling. The tax subform below is handled alike.
    if (F_Nota_Avulsa_Detalhe_Container && F_Nota_Avulsa_Detalhe_Container->Owner() == this) {
        F_Nota_Avulsa_Detalhe_Container->Free();
        F_Nota_Avulsa_Detalhe_Container = nullptr;
    }
    if (F_Nota_Avulsa_Detalhe_Tributacao && F_Nota_Avulsa_Detalhe_Tributacao->Owner() == this) {
        F_Nota_Avulsa_Detalhe_Tributacao->Free();
        F_Nota_Avulsa_Detalhe_Tributacao = nullptr;
    }
    if (F_Nota_Avulsa_Detalhe == this) F_Nota_Avulsa_Detalhe = nullptr;
}

// Gives the list's live query, not a snapshot. Values written through it are unsaved changes of
// the shared record, and closing or reopening the list's query changes what it holds.
data::Dataset& TF_Nota_Avulsa_Detalhe::Nota() {
    return lista_->Q_Nota_Saida;
}

// Looks up the category held by the record now, even when it was just typed and not yet saved. It
// costs a database query per call, so callers place it behind cheaper conditions where they can.
bool TF_Nota_Avulsa_Detalhe::NFeTrasmitidaForaSistema() {
    auto C = LinhaCategoria(Nota().FieldByName(QStringLiteral("SEQUENCIAL_CATEGORIA_PEDIDO"))->Value());
    return Flag(*C, "NFE_TRANSMITIDA_FORA_SISTEMA") == 1;
}

// Makes the transport fields typeable again. Both flags are set because a control can be enabled
// and still read only. The weighing number, the freight modality and the port are left as they
// are.
void TF_Nota_Avulsa_Detalhe::habilita_campos_transportadora() {
    for (ui::DBEdit* e : {DBE_Transportadora, DBE_Especie_Volumes, DBE_Quantidade_Volumes, DBE_Peso_Liquido,
                          DBE_Peso_Bruto, DBE_Placa_Veiculo, DBE_UF_Placa}) {
        e->SetEnabled(true);
        e->SetReadOnly(false);
    }
    SB_Transportadora->SetEnabled(true);
}

// Switches the whole screen between typing (true) and read only (false), turning the closing
// button into a reopening one in the second case.
void TF_Nota_Avulsa_Detalhe::AtivaDesativaTela(bool Status) {
    // The caption also serves as the screen's state: Q_ContainerAfterOpen compares it with
    // "&Reabrir" to know that the note is locked. Changing the text here without changing it there
    // would enable the container buttons on a closed note.
    b_conferir_nota->SetCaption(Status ? QStringLiteral("Fec&har") : QStringLiteral("&Reabrir"));
    b_conferir_nota->SetHint(Status ? QStringLiteral("Efetua o Fechamento da Nota Fiscal") : QStringLiteral("Reabri a Nota Fiscal"));
    Fechar1->SetCaption(Status ? QStringLiteral("Fecha&r") : QStringLiteral("&Reabrir"));
    // Only a generated note whose NF-e is not authorised goes back to typing.
    const bool podeAcionar = Status || PodeReabrir();
    // With Status true the button is available at once; PodeReabrir() is evaluated only for a
    // locked screen. Button and menu entry receive the same answer so that neither offers what the
    // other refuses.
    b_conferir_nota->SetEnabled(podeAcionar);
    Fechar1->SetEnabled(podeAcionar);
    // The broad switch over header and tabs comes first. The exceptions that follow, lookup
    // buttons and container controls, have to run after it or it could undo them.
    HabilitaControles(*Panel_Cabecalho, Status);
    HabilitaControles(*PageControl1, Status);
    // A lookup button stays locked with its edit (client with titles, category with items, coupon of an
    // authorised NF-e): enabling the screen must not reopen what the edit refuses.
    for (const auto& [botao, edit] : {std::pair{SB_Cliente, DBE_Codigo_Cliente}, std::pair{SB_Categoria, DBE_Categoria},
                                      std::pair{SB_PDV, DBE_Codigo_PDV}, std::pair{SB_Propriedade_Rural, DBE_Propriedade_Rural}})
        if (Status && !edit->Enabled()) botao->SetEnabled(false);
    DBGrid_Container->SetEnabled(Status);
    // Goes by Status alone, not by whether there are rows. FormShow opens the containers after
    // this method, and Q_ContainerAfterOpen then disables both buttons if the grid is empty.
    B_Altera_Container->SetEnabled(Status);
    B_Exclui_Container->SetEnabled(Status);
}

// Puts the category's flags into the members and panels. It also runs for notes that are merely
// shown, so OPERACAO is written and the coupon cleared only while the record is being edited. When
// several flags are set, the complement wins over the coupon, and the coupon over the documents
// tab: with both NOTA_COMPLEMENTO and CUPOM_FISCAL_REFERENCIADO at 1, the referenced note is shown
// and the coupon data are cleared.
void TF_Nota_Avulsa_Detalhe::AplicaCategoria() {
    data::Dataset& n = Nota();
    auto C = LinhaCategoria(n.FieldByName(QStringLiteral("SEQUENCIAL_CATEGORIA_PEDIDO"))->Value());
    const bool editando = detalhe::EmEdicao(&lista_->Q_Nota_Saida);
    NOTA_SERVICO_ELETRONICA = Flag(*C, "NOTA_SERVICO_ELETRONICA") == 1;
    vObrigatorioTituloReceber = Flag(*C, "OBRIGATORIO_TITULO_RECEBER");
    vCategoria = Flag(*C, "NFE_PRODUTOR_RURAL");
    NFE_PRODUTOR_RURAL = vCategoria == 1;
    // Hidden first because only the last branch below may show it again; otherwise it would linger
    // from the previous category when a complement or coupon category is chosen.
    TS_Documentos->SetTabVisible(false);
    // An unknown category leaves the note's present OPERACAO alone instead of overwriting it with
    // an empty value.
    if (editando && !C->IsEmpty()) n.FieldByName(QStringLiteral("OPERACAO"))->SetValue(C->FieldByName(QStringLiteral("OPERACAO"))->Value());
    if (NOTA_SERVICO_ELETRONICA) Panel_Atividade->SetVisible(true);
    // A coupon reference makes sense only for a coupon category. On leaving such a category its
    // five columns are emptied, so that hidden values are not saved with the note.
    auto limpaCupom = [&] {
        if (!editando) return;
        for (const char* coluna :
             {"SEQUENCIAL_PDV", "NUMERO_CUPOM_FISCAL", "DATA_EMISSAO_CUPOM_FISCAL", "CODIGO_PDV", "NOME_PDV"})
            n.FieldByName(QLatin1String(coluna))->Clear();
    };
    if (Flag(*C, "NOTA_COMPLEMENTO") == 1) {
        Panel_NotaReferenciada->SetVisible(true);
        Panel_CupomFiscal->SetVisible(false);
        SetHeight(700);
        limpaCupom();
    } else if (Flag(*C, "CUPOM_FISCAL_REFERENCIADO") == 1) {
        Panel_NotaReferenciada->SetVisible(false);
        Panel_CupomFiscal->SetVisible(true);
        SetHeight(700);
    } else {
        Panel_NotaReferenciada->SetVisible(false);
        Panel_CupomFiscal->SetVisible(false);
        SetHeight(660);
        limpaCupom();
        TS_Documentos->SetTabVisible(Flag(*C, "INFORMAR_REF_NFE") == 1);
    }
}

// Carries a newly typed category through the note: description, flags, numbering, locks, panels
// and defaults. The numbering step runs before the defaults of step 7, which copy the note's
// species and series into the reference. Step 8 comes later still, so a rural producer's species
// and series replace those of the note without changing a reference already filled.
void TF_Nota_Avulsa_Detalhe::DBE_CategoriaExit() {
    data::Dataset& n = Nota();
    const bool inserindo = n.State() == data::dsInsert;
    const bool editando = detalhe::EmEdicao(&lista_->Q_Nota_Saida);
    data::Field* categoria = n.FieldByName(QStringLiteral("SEQUENCIAL_CATEGORIA_PEDIDO"));
    // 1. Description among the categories allowed for typed notes.
    if (editando) {
        // The search is narrowed to active categories that permit typed notes, and the description
        // is emptied when nothing matches. The flags in step 2 come from LinhaCategoria, which
        // applies no such filter.
        auto Q = std::make_unique<data::Query>(&Data_Base());
        Q->SQL().SetText(QStringLiteral("SELECT DESCRICAO FROM VELDA_VEN.CATEGORIA_PEDIDO WHERE SEQUENCIAL_CATEGORIA_PEDIDO "
                                        "= :categoria AND PERMITE_NOTA_AVULSA = 1 AND ATIVA = 1"));
        Q->ParamByName(QStringLiteral("categoria"))->SetValue(categoria->Value());
        Q->Open();
        n.FieldByName(QStringLiteral("DESCRICAO_CATEGORIA"))
            ->SetValue(Q->IsEmpty() ? QVariant() : Q->FieldByName(QStringLiteral("DESCRICAO"))->Value());
    }
    // 2. Flags of the category.
    NewCategoria = categoria->Value();
    auto C = LinhaCategoria(NewCategoria);
    NOTA_SERVICO_ELETRONICA = Flag(*C, "NOTA_SERVICO_ELETRONICA") == 1;
    vObrigatorioTituloReceber = Flag(*C, "OBRIGATORIO_TITULO_RECEBER");
    vCategoria = Flag(*C, "NFE_PRODUTOR_RURAL");
    NFE_PRODUTOR_RURAL = vCategoria == 1;
    NFE_transferencia_icms = Flag(*C, "NOTA_TRANSFERENCIA_ICMS") == 1;
    // 3. Species, series and number of the category.
    if (inserindo || (editando && OldCategoria != NewCategoria)) {
        // Reached for a new note, or when the category of an edited note differs from the one
        // remembered on entering the field. An existing note whose category stayed the same keeps
        // its numbering. A category with GERA_DOC_SEM_VALIDADE_FISCAL = 1 takes the variant
        // without validation.
        if (Flag(*C, "GERA_DOC_SEM_VALIDADE_FISCAL") != 1)
            lista_->ValidarCategoria_ComValidacao();
        else
            lista_->ValidarCategoria_SemValidacao();
    }
    // 4. Cancelling, and 5. the numbering edits (free when the NF-e is transmitted outside the system).
    AjustaCancela();
    AjustaEdicaoNumeracao(true);
    // 6. Panels of the category.
    AplicaCategoria();
    // 7. A referenced note defaults to the note's own species and series, and to a complement.
    if (Panel_NotaReferenciada->Visible() && editando) {
        // Only empty fields are filled, so a reference typed earlier survives another pass through
        // the category edit.
        if (n.FieldByName(QStringLiteral("ESPECIE_REFERENCIADA"))->AsString().isEmpty())
            n.FieldByName(QStringLiteral("ESPECIE_REFERENCIADA"))->SetValue(n.FieldByName(QStringLiteral("ESPECIE"))->Value());
        if (n.FieldByName(QStringLiteral("SERIE_REFERENCIADA"))->AsString().isEmpty())
            n.FieldByName(QStringLiteral("SERIE_REFERENCIADA"))->SetValue(n.FieldByName(QStringLiteral("SERIE"))->Value());
        const QString finalidade = n.FieldByName(QStringLiteral("FINALIDADE_EMISSAO"))->AsString();
        // The radio group offers 2 and 3 only. An empty purpose or 1 therefore becomes 2, while a
        // 3 already chosen is kept.
        if (finalidade.isEmpty() || finalidade == QLatin1String("1"))
            n.FieldByName(QStringLiteral("FINALIDADE_EMISSAO"))->SetAsString(QStringLiteral("2"));
        // The edit sits on the TS_Corpo tab, so focus is requested only when that tab is the
        // active one and the edit can take it.
        if (PageControl1->ActivePage() == TS_Corpo && DBE_Numero_Nota_Referenciada->CanFocus())
            DBE_Numero_Nota_Referenciada->SetFocus();
    }
    // 8. A rural producer's NF-e takes the company's producer species and series.
    if (vCategoria == 1 && editando) {
        auto P = std::make_unique<data::Query>(&Data_Base());
        P->SQL().SetText(QStringLiteral("SELECT ESPECIE_NFE_SAI_PRODUTOR_RURAL, SERIE_NFE_SAI_PRODUTOR_RURAL "
                                        "FROM VELDA_VEN.PARAMETROS WHERE CODIGO_EMPRESA = :empresa"));
        P->ParamByName(QStringLiteral("empresa"))->SetValue(n.FieldByName(QStringLiteral("CODIGO_EMPRESA"))->Value());
        P->Open();
        // Without a parameter row for the note's company, the species and series set in step 3
        // remain.
        if (!P->IsEmpty()) {
            n.FieldByName(QStringLiteral("ESPECIE"))->SetValue(P->FieldByName(QStringLiteral("ESPECIE_NFE_SAI_PRODUTOR_RURAL"))->Value());
            n.FieldByName(QStringLiteral("SERIE"))->SetValue(P->FieldByName(QStringLiteral("SERIE_NFE_SAI_PRODUTOR_RURAL"))->Value());
        }
    }
    // 9. Port of embarkation for exports, containers where the category asks for them.
    Panel_Atividade->SetVisible(NOTA_SERVICO_ELETRONICA);
    Panel_Porto->SetVisible(!C->IsEmpty() && C->FieldByName(QStringLiteral("SUB_OPERACAO"))->AsString() == QLatin1String("EXP"));
    TS_Container->SetTabVisible(Flag(*C, "INFORMAR_OS_TERCEIRO") == 1);
}

// Prepares the screen for the list's current note each time it is shown. The parameters have to be
// open before the numbering edits, the seal and the freight list are decided. The category's
// panels must be set before the coupon step tests their visibility, and the read-only decision
// follows the steps that enable controls.
void TF_Nota_Avulsa_Detalhe::FormShow(ui::Component& sender) {
    // 1. The species edit first (the base form focuses it when enabled).
    TF_DetailGrid2::FormShow(sender);
    // 2. Electronic-note switches of the session's company.
    {
        // These two switches belong to the session's company, whereas Q_Parametros below is opened
        // for the company stored in the note. AjustaEdicaoNumeracao combines both sources.
        auto P = std::make_unique<data::Query>(&Data_Base());
        P->SQL().SetText(QStringLiteral("SELECT UTILIZA_NFE, IDENTIFICACAO_AMBIENTE_NFE FROM VELDA_VEN.PARAMETROS "
                                        "WHERE CODIGO_EMPRESA = :empresa"));
        P->ParamByName(QStringLiteral("empresa"))->SetAsInteger(EmpresaAtual());
        P->Open();
        // A company without parameters gets 0 here and for the environment, so the electronic-note
        // condition does not lock the numbering.
        utiliza_nfe = P->IsEmpty() ? 0 : P->FieldByName(QStringLiteral("UTILIZA_NFE"))->AsInteger();
        tipo_ambiente = P->IsEmpty() ? 0 : P->FieldByName(QStringLiteral("IDENTIFICACAO_AMBIENTE_NFE"))->AsInteger();
    }
    // 3. The note as it opens: its numbering is restored from here.
    data::Dataset& n = Nota();
    MainTable = &lista_->Q_Nota_Saida;
    serie_inicial = n.FieldByName(QStringLiteral("SERIE"))->AsString();
    especie_inicial = n.FieldByName(QStringLiteral("ESPECIE"))->AsString();
    nota_inicial = n.FieldByName(QStringLiteral("NOTA_SAIDA"))->Value();
    const QVariant chave = n.FieldByName(QStringLiteral("SEQUENCIAL_NOTA_SAIDA"))->Value();
    const bool editando = detalhe::EmEdicao(&lista_->Q_Nota_Saida);
    const QString situacao = n.FieldByName(QStringLiteral("SITUACAO"))->AsString();
    // A stock-transfer note keeps what the list left writable (number, observations, transport).
    const bool soTransporte = n.State() != data::dsInsert && situacao != QLatin1String("I") &&
                              n.FieldByName(QStringLiteral("TRANSFERENCIA"))->AsInteger() == 1;
    // 4. The category's switches.
    auto C = LinhaCategoria(n.FieldByName(QStringLiteral("SEQUENCIAL_CATEGORIA_PEDIDO"))->Value());
    if (Flag(*C, "NFE_TRANSMITIDA_FORA_SISTEMA") == 1) b_conferir_nota->SetEnabled(true);
    // Provisional: step 17 decides the closing button and this entry again, except for a
    // stock-transfer note that is not closed, where AtivaDesativaTela is not called.
    Fechar1->SetEnabled(true);
    Panel_Porto->SetVisible(!C->IsEmpty() && C->FieldByName(QStringLiteral("SUB_OPERACAO"))->AsString() == QLatin1String("EXP"));
    vObrigatorioTituloReceber = Flag(*C, "OBRIGATORIO_TITULO_RECEBER");
    NFE_transferencia_icms = Flag(*C, "NOTA_TRANSFERENCIA_ICMS") == 1;
    // 5. Items, the company's parameters and the freight modalities of its NF-e layout.
    PageControl1->SetActivePage(TS_Corpo);
    // The query is closed and reopened so that it holds the parameters of this note's company and
    // not those of the note shown before. Later steps test it with IsEmpty(), so it has to be open
    // by then.
    Q_Parametros.Close();
    Q_Parametros.ParamByName(QStringLiteral("codigo_empresa"))->SetValue(n.FieldByName(QStringLiteral("CODIGO_EMPRESA"))->Value());
    Q_Parametros.Open();
    Q_Item_Servico.Close();
    Q_Item_Servico.ParamByName(QStringLiteral("sequencial_nota_saida"))->SetValue(chave);
    // Opening fires Q_Item_ServicoAfterOpen, which may already lock a closed note. The steps in
    // between can enable single controls again, and so step 17 repeats the lock.
    Q_Item_Servico.Open();
    Q_ModalidadeFrete.Close();
    const QString versao = Q_Parametros.IsEmpty() ? QStringLiteral("3.10")
                                                  : Q_Parametros.FieldByName(QStringLiteral("VERSAO_XML_NFE"))->AsString();
    // Only the first character counts: "4.00" gives 4, and 4 > 3 lets through the whole modality
    // table; "3.10" gives 3, which leaves 0 to 4 and 9. Text that does not start with a digit
    // gives 0 and so the shorter list.
    Q_ModalidadeFrete.ParamByName(QStringLiteral("versao"))->SetAsInteger(versao.left(1).toInt());
    Q_ModalidadeFrete.Open();
    // The combo must reload after the query was reopened, or it would go on offering the
    // modalities of the previous layout.
    DBLCB_Tipo_Frete->RefreshList();
    // 6. Cancelling an issued note of a category transmitted outside the system.
    AjustaCancela();
    // 7. Numbering edits.
    if (!soTransporte) AjustaEdicaoNumeracao(false);
    // 8. Fiscal seal.
    const bool selo = !Q_Parametros.IsEmpty() && Q_Parametros.FieldByName(QStringLiteral("UTILIZA_SELO_FISCAL"))->AsInteger() == 1;
    Label_Selo_Fiscal->SetVisible(selo);
    DBE_Selo_Fiscal->SetVisible(selo);
    DBE_Selo_Fiscal->SetEnabled(selo);
    if (selo) DBE_Selo_Fiscal->SetEditMask(QStringLiteral("0000000 0"));
    // 9. Complement number, with the manual-print box in its place when hidden.
    const bool complemento = LeConfiguracao(QStringLiteral("VISUALIZA_NUMERO_COMPLEMENTO")).toInt() == 1;
    Label_Complemento->SetVisible(complemento);
    DBE_Numero_Complemento->SetVisible(complemento);
    DBCB_Nota_Manual->SetLeft(complemento ? 574 : Label_Complemento->Left());
    // 10. Titles and tax lines; the plate's mask.
    Q_Titulo_Receber.Close();
    Q_Titulo_Receber.ParamByName(QStringLiteral("sequencial_nota_saida"))->SetValue(chave);
    Q_Titulo_Receber.Open();
    Q_Tributacao.Close();
    Q_Tributacao.ParamByName(QStringLiteral("sequencial_nota_saida"))->SetValue(chave);
    Q_Tributacao.Open();
    // Three letters or digits, a space, then digit, letter or digit, and two digits, which takes
    // both "ABC 1234" and "ABC 1D23". The 0 leaves the space out of the stored value, giving
    // "ABC1D23".
    DBE_Placa_Veiculo->SetEditMask(QStringLiteral("aaa 9a99;0;_"));
    // 11. Printed by hand: only under method A.
    const QString calculo = LeConfiguracao(QStringLiteral("CALCULO_FATURAMENTO")).toString();
    DBCB_Nota_Manual->SetVisible(calculo == QLatin1String("METODO_A"));
    // 12. Order fields: 1 shows them, 0 or empty hides them, anything else leaves them.
    {
        auto P = std::make_unique<data::Query>(&Data_Base());
        P->SQL().SetText(QStringLiteral("SELECT EXIBIR_PEDIDO_NOTA_AVULSA FROM VELDA_VEN.PARAMETROS WHERE CODIGO_EMPRESA = :empresa"));
        P->ParamByName(QStringLiteral("empresa"))->SetAsInteger(EmpresaAtual());
        P->Open();
        const int exibir = P->IsEmpty() ? 0 : P->FieldByName(QStringLiteral("EXIBIR_PEDIDO_NOTA_AVULSA"))->AsInteger();
        if (exibir == 0 || exibir == 1)
            for (ui::Control* c : std::initializer_list<ui::Control*>{Label_Pedido, DBE_Numero_Pedido, DBT_Emissao_Pedido, SB_Pedido})
                c->SetVisible(exibir == 1);
    }
    // 13. Method E: the deferral text of a new note.
    if (n.State() == data::dsInsert && calculo == QLatin1String("METODO_E"))
        n.FieldByName(QStringLiteral("OBSERVACOES_ADICIONAIS"))
            ->SetAsString(QStringLiteral("ICMS DIFERIDO NOS TERMOS DO ARTIGO 364 DO RICMS / 00 - DECRETO 45.490/00."));
    // 14. The client is fixed once the note has titles.
    if (!soTransporte) AtualizaBloqueioCliente();
    // 15. Panels of the category.
    AplicaCategoria();
    // 16. The referenced coupon can be typed while the note's NF-e is not authorised.
    if (Panel_CupomFiscal->Visible() && editando && !soTransporte) {
        auto F = std::make_unique<data::Query>(&Data_Base());
        F->SQL().SetText(QStringLiteral("SELECT NF.SITUACAO FROM VELDA_NFE.NOTA_FISCAL NF JOIN VELDA_MAT.NOTA_SAIDA NS "
                                        "ON NS.ID_NOTA_FISCAL = NF.ID_NOTA_FISCAL WHERE NS.SEQUENCIAL_NOTA_SAIDA = :nota"));
        F->ParamByName(QStringLiteral("nota"))->SetValue(chave);
        F->Open();
        // A note without an NF-e returns no row and counts as free; of those that have one, only
        // situation "A" locks the coupon.
        const bool livre = F->IsEmpty() || F->FieldByName(QStringLiteral("SITUACAO"))->AsString() != QLatin1String("A");
        for (ui::Control* c : std::initializer_list<ui::Control*>{DBE_Codigo_PDV, DBE_Numero_Cupom_Fiscal, DBE_Data_Emissao_Cupom}) {
            c->SetEnabled(livre);
            c->SetColor(livre ? ui::clWhite : ui::clSilver);
        }
        SB_PDV->SetEnabled(livre);
    }
    // 17. Closed, issued, cancelled or denied notes are read only.
    const bool fechada = situacao == QLatin1String("G") || situacao == QLatin1String("I") ||
                         situacao == QLatin1String("C") || situacao == QLatin1String("R");
    // Three outcomes: G, I, C or R locks the screen; another situation opens it; a stock transfer
    // in another situation is not touched, since a call with true could open fields the list had
    // restricted.
    if (fechada || !soTransporte) AtivaDesativaTela(!fechada);
    // 18. The document model's CFOP check; the discount total is computed.
    valida_cfop = n.FieldByName(QStringLiteral("VALIDA_CFOP"))->AsInteger();
    // Has to follow AtivaDesativaTela, which switches the controls of the whole tab set and could
    // otherwise enable this edit again.
    DBE_Desconto_Valor->SetEnabled(false);
    if (auto* l = findChild<ui::Label*>(QStringLiteral("Label_DESCONTO_VALOR"))) l->SetEnabled(false);
    // 19. Containers where the category asks for the third party's service order.
    AbreDocumentos();
    TS_Container->SetTabVisible(Flag(*C, "INFORMAR_OS_TERCEIRO") == 1);
    // Opened after the read-only decision, because Q_ContainerAfterOpen reads the closing button's
    // caption to tell whether the note is locked.
    AbreContainers();
}

// Uses two different columns: SITUACAO_NOTA equal to "C" disables the button, while SITUACAO equal
// to "I" is needed to show it. Visibility also depends on the category, so this runs both when the
// screen opens and after the category changes.
void TF_Nota_Avulsa_Detalhe::AjustaCancela() {
    const QString situacaoNota = Nota().FieldByName(QStringLiteral("SITUACAO_NOTA"))->AsString();
    // Cancelling an NF-e takes the right to cancel, as on the invoiced notes.
    B_Cancela_Nota->SetEnabled(situacaoNota != QLatin1String("C") && PodeCancelar());
    B_Cancela_Nota->SetVisible(NFeTrasmitidaForaSistema() &&
                               Nota().FieldByName(QStringLiteral("SITUACAO"))->AsString() == QLatin1String("I"));
}

// Decides whether number, species, series and access key may be typed. It needs Q_Parametros open
// and the electronic-note switches loaded by FormShow. On showing the form the argument is false
// and the category's exception is not considered; on leaving the category it is true, and a
// category transmitted outside the system frees the edits.
void TF_Nota_Avulsa_Detalhe::AjustaEdicaoNumeracao(bool excecaoForaSistema) {
    const bool controlada = !Q_Parametros.IsEmpty() &&
                            Q_Parametros.FieldByName(QStringLiteral("CONTROLA_NUMERACAO_NOTA"))->AsInteger() == 1;
    // Either reason is enough: controlled numbering locks even without electronic notes, and
    // utiliza_nfe = 1 with tipo_ambiente = 1 locks even when numbering is not controlled.
    // utiliza_nfe = 1 with another environment does not lock on its own.
    bool trava = controlada || (utiliza_nfe == 1 && tipo_ambiente == 1);
    // The flag is tested first, so the category is queried only when the exception can apply.
    if (excecaoForaSistema && NFeTrasmitidaForaSistema()) trava = false;
    for (ui::Control* c : std::initializer_list<ui::Control*>{DBE_Nota_Saida, DBE_Especie, DBE_Serie, DBE_Chave_Acesso})
        c->SetEnabled(!trava);
    DBE_Chave_Acesso->SetColor(trava ? ui::clBtnFace : ui::clWhite);
    // The species edit, the usual first field, has just been disabled, so focus moves to the
    // category. This is skipped on leaving the category, where it would pull the user back into
    // the field just left.
    if (trava && !excecaoForaSistema && DBE_Categoria->Enabled() && DBE_Categoria->CanFocus()) DBE_Categoria->SetFocus();
}

// Reads the titles again, so the lock follows what the database holds now and not what was loaded
// when the screen opened. The client may change only while the note has no title and is not
// issued. The button follows the edit, whose state AtivaDesativaTela consults later.
void TF_Nota_Avulsa_Detalhe::AtualizaBloqueioCliente() {
    Q_Titulo_Receber.Close();
    Q_Titulo_Receber.ParamByName(QStringLiteral("sequencial_nota_saida"))
        ->SetValue(Nota().FieldByName(QStringLiteral("SEQUENCIAL_NOTA_SAIDA"))->Value());
    Q_Titulo_Receber.Open();
    const bool livre = Q_Titulo_Receber.IsEmpty() &&
                       Nota().FieldByName(QStringLiteral("SITUACAO"))->AsString() != QLatin1String("I");
    DBE_Codigo_Cliente->SetEnabled(livre);
    SB_Cliente->SetEnabled(livre);
}

// Runs on each opening of the items: it formats the columns, then lets the presence of items
// decide what may be changed. Named columns are formatted before the general prefixes are tried.
void TF_Nota_Avulsa_Detalhe::Q_Item_ServicoAfterOpen(data::Dataset& d) {
    // The list's formats: quantities and money with two decimals, unit prices with eight, the weight
    // with four, the rates by their kind; every other value with two.
    struct Formato {
        const char* mascara;
        // Slots not listed are null, and the loop skips them. A mask can take six names at most; a
        // longer list needs a larger array.
        const char* campos[6];
    };
    static const Formato formatos[] = {
        {"##,###,##0.00", {"QUANTIDADE", "VALOR_TOTAL", "DESPESAS_ACESSORIAS", "DESCONTO_VALOR"}},
        {"##,###,##0.00000000", {"VALOR_UNITARIO", "VALOR_UNITARIO_PAUTA"}},
        {"##,###,##0.0000", {"PESO"}},
        {"##0.00", {"INSS", "ISS", "IRRF", "IPI"}},
        {"##0.0000", {"ICMS", "REDUCAO_BASE_ICMS"}},
        {",0.0000", {"ALIQUOTA_PERCENTUAL_PIS", "ALIQUOTA_PERCENTUAL_COFINS", "REDUCAO_BASE_ICMS_ST", "ADREMICMSRETEN", "ADREMICMSRET"}},
    };
    // Remembers columns that already have an exact format. Without it the prefix pass would
    // overwrite them: VALOR_UNITARIO also starts with "VALOR_" and would drop from eight decimals
    // to two.
    QSet<QString> formatados;
    for (const Formato& k : formatos)
        for (const char* c : k.campos)
            if (c)
                if (data::Field* f = d.FindField(QLatin1String(c))) {
                    f->SetDisplayFormat(QLatin1String(k.mascara));
                    formatados.insert(f->FieldName());
                }
    // Matched against the start of the column name, which covers money and rate columns without
    // naming them one by one. A column that fits neither this list nor the table above keeps the
    // format it had.
    static const char* const kValores[] = {"VALOR_", "BASE_CALCULO", "ALIQUOTA_", "ALIQ_", "PERCENTUAL_", "VICMSMONO", "QBCMONO",
                                           "DESCONTO_PERCENTUAL", "IPI_VALOR", "ICMS_DIFERIDO"};
    for (int i = 0; i < d.FieldCount(); ++i) {
        data::Field* f = d.Fields(i);
        if (formatados.contains(f->FieldName())) continue;
        for (const char* prefixo : kValores)
            if (f->FieldName().startsWith(QLatin1String(prefixo))) {
                f->SetDisplayFormat(QStringLiteral(",0.00"));
                break;
            }
    }
    // The category decides taxes and numbering: it changes only while the note has no item.
    DBE_Categoria->SetEnabled(d.IsEmpty());
    SB_Categoria->SetEnabled(d.IsEmpty());
    // The controls are found by name, and a missing one is skipped. The names cover both menu
    // entries and buttons, which are of different classes, so both casts are tried and the one
    // that fits applies. With no items there is nothing to change or delete.
    for (const char* nome : {"Modifica2", "Exclui2", "B_Modifica", "B_Exclui"})
        if (auto* c = findChild<ui::Component*>(QLatin1String(nome))) {
            if (auto* m = dynamic_cast<ui::MenuItem*>(c)) m->SetEnabled(!d.IsEmpty());
            if (auto* b = dynamic_cast<ui::Control*>(c)) b->SetEnabled(!d.IsEmpty());
        }
    // Comes last because the lines above go by the number of items alone: a closed note with items
    // would otherwise get its change and delete controls back whenever the items are reopened.
    const QString situacao = Nota().FieldByName(QStringLiteral("SITUACAO"))->AsString();
    if (situacao == QLatin1String("G") || situacao == QLatin1String("I") || situacao == QLatin1String("C") ||
        situacao == QLatin1String("R"))
        AtivaDesativaTela(false);
}

// The lock set by AtualizaBloqueioCliente belongs to the note shown before, which may have had
// titles or been issued. It has to be lifted for the new note, or its client could not be typed.
void TF_Nota_Avulsa_Detalhe::B_NovoClick(ui::Component& sender) {
    TF_DetailGrid2::B_NovoClick(sender);
    DBE_Codigo_Cliente->SetEnabled(true);
}

// After the base form agrees to close, offers to generate missing titles and then refreshes the
// list.
void TF_Nota_Avulsa_Detalhe::FormClose(ui::Component& sender, ui::TCloseAction& action) {
    TF_DetailGrid2::FormClose(sender, action);
    // caNone means the base form kept the screen open, so neither the title question nor the
    // refresh may happen: reopening the list's query would pull the record away from under the
    // edits.
    if (action == ui::caNone) return;
    // A note with payment condition and billing species but no title is offered its titles.
    data::Dataset& n = Nota();
    if (TitulosPermitidos() && !n.FieldByName(QStringLiteral("CODIGO_CONDICAO_PAGAMENTO"))->IsNull() &&
        !n.FieldByName(QStringLiteral("ID_ESPECIE_COBRANCA"))->IsNull()) {
        // Counts in the database instead of trusting Q_Titulo_Receber, which shows the titles as
        // they were when it was last opened. COUNT(*) returns one row even when there are none, so
        // N can be read without an emptiness check.
        auto Q = std::make_unique<data::Query>(&Data_Base());
        Q->SQL().SetText(QStringLiteral("SELECT COUNT(*) N FROM VELDA_FIN.RELACIONAMENTO_TITULO_RECEBER WHERE SEQUENCIAL_NOTA_SAIDA = :nota"));
        Q->ParamByName(QStringLiteral("nota"))->SetValue(n.FieldByName(QStringLiteral("SEQUENCIAL_NOTA_SAIDA"))->Value());
        Q->Open();
        // The question appears only when the count is 0, since && stops at the first false
        // condition.
        if (Q->FieldByName(QStringLiteral("N"))->AsInteger() == 0 &&
            ui::MessageDlg(QStringLiteral("Não existe título gerado para esta nota! Deseja gerar um título neste momento?"),
                           ui::mtConfirmation, ui::mbYesNo) == ui::mrYes)
            GeraTitulos();
    }
    // The list shows the note as saved.
    lista_->Q_Nota_Saida.Close();
    // Reopening comes last because the steps above still read the key, payment condition and
    // billing species from the current record.
    lista_->Q_Nota_Saida.Open();
}

// ---- Containers ---------------------------------------------------------------------------------------

void TF_Nota_Avulsa_Detalhe::AbreContainers() {
    // The query must be reopened to show the rows of another note or rows just added or deleted.
    // Doing so also fires Q_ContainerAfterOpen, which sets the change and delete buttons again.
    Q_Container.Close();
    Q_Container.ParamByName(QStringLiteral("sequencial_nota_saida"))
        ->SetValue(Nota().FieldByName(QStringLiteral("SEQUENCIAL_NOTA_SAIDA"))->Value());
    Q_Container.Open();
}

void TF_Nota_Avulsa_Detalhe::Q_ContainerAfterOpen(data::Dataset& d) {
    // A locked note shows "&Reabrir" on its closing button. Leaving here keeps the change and
    // delete buttons as AtivaDesativaTela set them, instead of enabling them merely because there
    // are rows.
    if (b_conferir_nota->Caption() == QLatin1String("&Reabrir")) return;
    B_Altera_Container->SetEnabled(!d.IsEmpty());
    B_Exclui_Container->SetEnabled(!d.IsEmpty());
}

// Gives a new row its key and ties it to the current note. Both values go into the INSERT of
// UPD_Container, and the note's key must be valid by now, which is why B_Inclui_ContainerClick
// saves the note first.
void TF_Nota_Avulsa_Detalhe::Q_ContainerAfterInsert(data::Dataset& d) {
    d.FieldByName(QStringLiteral("ID_NOTA_SAIDA_ORDEM_SERVICO"))
        ->SetAsFloat(ProximoSequencial(QStringLiteral("VELDA_MAT.SQ_NOTA_SAIDA_ORDEM_SERVICO")));
    d.FieldByName(QStringLiteral("SEQUENCIAL_NOTA_SAIDA"))->SetValue(Nota().FieldByName(QStringLiteral("SEQUENCIAL_NOTA_SAIDA"))->Value());
}

// Refuses a row that lacks one of three mandatory values. Text made of spaces counts as empty
// because it is trimmed. The check stops at the first gap: with both the order number and the type
// missing, only the message about the order number appears.
void TF_Nota_Avulsa_Detalhe::Q_ContainerBeforePost(data::Dataset& d) {
    for (const auto& [campo, texto] : {std::pair{"NUMERO_OS", "O Número OS deve ser informado!"},
                                       std::pair{"NUMERO_CONTAINER", "O Número Container deve ser informado!"},
                                       std::pair{"TIPO_CONTAINER", "O Tipo Container deve ser informado!"}})
        if (d.FieldByName(QLatin1String(campo))->AsString().trimmed().isEmpty()) {
            ui::MessageDlg(QString::fromUtf8(texto), ui::mtInformation, ui::MsgDlgButtons{ui::mbOK});
            // Abort raises an exception that stops the post without a message of its own, so the
            // reason has to be shown before it. The row stays in editing for the user to complete.
            rtl::Abort();
        }
}

// Saves a note being edited before its containers are touched, then returns it to editing so that
// typing can go on. If it is not being edited, nothing happens. An exception from Grava also
// leaves the calling handler, so the container step does not run for a note that failed to save.
void TF_Nota_Avulsa_Detalhe::GravaSeEditando() {
    if (!detalhe::EmEdicao(&lista_->Q_Nota_Saida)) return;
    Grava();
    Altera();
}

// The note is saved first so that the container row refers to a stored note; the rows are read
// again afterwards so that the grid and its buttons match the database.
void TF_Nota_Avulsa_Detalhe::B_Inclui_ContainerClick() {
    GravaSeEditando();
    F_Nota_Avulsa_Detalhe_Container->NovoRegistro(&Q_Container);
    AbreContainers();
}

void TF_Nota_Avulsa_Detalhe::B_Altera_ContainerClick() {
    // A double click on the grid also leads here and does not pass through the button, so the
    // button's state is checked explicitly. It is disabled on a locked note and when there are no
    // rows.
    if (!B_Altera_Container->Enabled()) return;
    GravaSeEditando();
    F_Nota_Avulsa_Detalhe_Container->AlteraRegistro(&Q_Container);
}

void TF_Nota_Avulsa_Detalhe::B_Exclui_ContainerClick() {
    GravaSeEditando();
    F_Nota_Avulsa_Detalhe_Container->ExcluiRegistro(&Q_Container);
    AbreContainers();
}

// Runs after the tab has already changed, so a refusal means switching back to TS_Corpo. Otherwise
// the note is saved and the chosen tab then loads its data, in that order, so that the tab's
// queries find the values just typed.
void TF_Nota_Avulsa_Detalhe::PageControl1Change() {
    if (DBE_Codigo_Cliente->Text().trimmed().isEmpty()) {
        ui::MessageDlg(QStringLiteral("Cliente não informado, não é permitido mudar de aba antes de informar o cliente!"),
                       ui::mtInformation, ui::MsgDlgButtons{ui::mbOK});
        PageControl1->SetActivePage(TS_Corpo);
        return;
    }
    if (detalhe::EmEdicao(&lista_->Q_Nota_Saida)) {
        Grava();
        Altera();
        data::Dataset& n = Nota();
        // The saved numbering becomes the new starting point. Keeping the values from FormShow
        // would make a later restore go back to a number the note no longer has.
        serie_inicial = n.FieldByName(QStringLiteral("SERIE"))->AsString();
        especie_inicial = n.FieldByName(QStringLiteral("ESPECIE"))->AsString();
        nota_inicial = n.FieldByName(QStringLiteral("NOTA_SAIDA"))->Value();
    }
    ui::TabSheet* aba = PageControl1->ActivePage();
    if (aba == TS_Tributacao) {
        B_Reprocessar->SetVisible(CodigoPaisEmpresa() == QLatin1String("55"));
    } else if (aba == TS_Titulos) {
        AbreTitulos();
        // The titles were opened just above, so an empty query means the note has none yet. Here
        // they are generated without asking, unlike on closing the form, where the user is asked
        // first.
        if (TitulosPermitidos() && Q_Titulo_Receber.IsEmpty()) GeraTitulos();
    } else if (aba == TS_Divergencias) {
        AbreDivergencias();
    }
}
