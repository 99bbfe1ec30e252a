/*
 * Builds and drives the entry screen for one item of a standalone note. The constructor sets the
 * SQL of the helper queries, creates the controls in code, binds them to the item data source of
 * the parent detail screen and wires the events. FormShow must run for the item shown: it clears
 * working values left by an earlier item, reads the note's category and chooses the tax page to
 * display. From then on the controls and handlers share the fields of one item dataset: leaving an
 * edit writes related fields and starts the recalculation. The main and complement layouts bind
 * twin controls to the same columns, so a change in either is a change to the same item. Saving,
 * adding and closing pass through a quantity check before the inherited behaviour runs.
 */
#include "sales/notes/standalone/item/U_Nota_Avulsa_Detalhe_Item.h"

#include <algorithm>
#include <memory>

#include "core/U_DataModule_Library.h"
#include "core/U_PesquisaGlobal.h"
#include "core/U_VELDA.h"
#include "platform/data/Field.h"
#include "platform/rtl/Exceptions.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/GridDBGrid.h"
#include "platform/ui/Graphics.h"
#include "platform/ui/StdCtrls.h"
#include "sales/notes/standalone/U_Nota_Avulsa.h"
#include "sales/notes/standalone/U_Nota_Avulsa_Detalhe.h"

namespace {

// Builds the labelled data edits of one page.
struct Montador {
    // Passed as the first constructor argument of the controls created below. Montador keeps no
    // pointer to what it creates, it just returns it, so a caller that needs the control later has
    // to store the result.
    ui::Form* form;
    data::DataSource* ds;
    // Parent of the next control. Callers move it as they go from one tab or group box to the
    // next, so the order of assignments decides where a control lands. It must be set before
    // rotulo, edit, texto, botao or caixaBase is called, while aba can be used with it still null.
    ui::Control* pai = nullptr;

    // Without a width the label is as wide as its caption, so it runs into no neighbour.
    ui::Label* rotulo(const QString& nome, const QString& texto, int x, int y, int largura = 0) {
        auto* l = new ui::Label(form, nome, pai);
        l->SetCaption(texto);
        // The caption has to be set before this call, because with no width given the label's
        // current width is read back here. A fixed width is passed just for short marks such as
        // the 12-pixel "%".
        l->SetBounds(x, y, largura > 0 ? largura : l->Width(), 15);
        return l;
    }
    // Creates an edit bound to one column of the item, 21 pixels high. Used directly, instead of
    // through campo, when the label must be kept in a member or its caption changes at run time.
    ui::DBEdit* edit(const QString& nome, const QString& coluna, int x, int y, int largura = 80) {
        auto* e = new ui::DBEdit(form, nome, pai);
        e->SetBounds(x, y, largura, 21);
        e->Bind(ds, coluna);
        return e;
    }
    // Caption above the edit.
    ui::DBEdit* campo(const QString& nome, const QString& legenda, const QString& coluna, int x, int y,
                      int largura = 80) {
        // The label gets a predictable name, "Lbl_" plus the edit's name, for example
        // "Lbl_DBE_Peso". CriaCabecalho looks labels up by that name to measure them, so the
        // prefix must stay the same in both places.
        rotulo(QStringLiteral("Lbl_") + nome, legenda, x, y);
        // The label is 15 pixels high, so an offset of 16 leaves one pixel between it and the
        // edit. A field placed at y = 4 has its edit at y = 20, which is why the buttons and texts
        // beside it are given 20.
        return edit(nome, coluna, x, y + 16, largura);
    }
    ui::DBText* texto(const QString& nome, const QString& coluna, int x, int y, int largura) {
        auto* t = new ui::DBText(form, nome, pai);
        // Callers pass the y of the neighbouring edit. The 3 pixels centre a 15-pixel text against
        // a 21-pixel edit: (21 - 15) / 2 = 3.
        t->SetBounds(x, y + 3, largura, 15);
        t->Bind(ds, coluna);
        return t;
    }
    ui::SpeedButton* botao(const QString& nome, int x, int y) {
        auto* b = new ui::SpeedButton(form, nome, pai);
        b->SetCaption(QStringLiteral("..."));
        // Same height as an edit, so the button lines up when given the edit's y. Callers usually
        // leave two pixels after the edit: DBE_Codigo ends at 190 + 90 = 280 and its button starts
        // at 282.
        b->SetBounds(x, y, 22, 21);
        return b;
    }
    ui::DBCheckBox* caixaBase(const QString& nome, const QString& coluna, int x, int y) {
        auto* c = new ui::DBCheckBox(form, nome, pai);
        c->SetBounds(x, y, 20, 17);
        // The column stores the text "1" or "0". The six boxes made here cover three columns, one
        // for ICMS, one for PIS and one for COFINS, each shown in both the main and the complement
        // layout.
        c->SetValueChecked(QStringLiteral("1"));
        c->SetValueUnchecked(QStringLiteral("0"));
        c->SetHint(QStringLiteral("Alterar o valor da base de cálculo"));
        c->SetShowHint(true);
        c->Bind(ds, coluna);
        return c;
    }
    ui::TabSheet* aba(ui::PageControl* pc, const QString& nome, const QString& titulo) {
        // The sheet's parent is the page control received as argument, so pai is neither used nor
        // changed. A caller must still point pai at the new sheet before filling it.
        auto* t = new ui::TabSheet(form, nome, pc);
        t->SetCaption(titulo);
        return t;
    }
};

}  // namespace

// Prepares the queries first, then the controls, then the events. Nothing is opened here: the
// queries that depend on the note or item are opened in FormShow, once their parameters are known.
// The detail screen must outlive this one, since its item query and data source are used by
// pointer throughout.
TF_Nota_Avulsa_Detalhe_Item::TF_Nota_Avulsa_Detalhe_Item(TF_Nota_Avulsa_Detalhe* detalhe)
    : TF_DetailGrid2(detalhe, QStringLiteral("F_Nota_Avulsa_Detalhe_Item")),
      Q_ConfigVelda(&Data_Base(), "Q_ConfigVelda"),
      Q_Entidade(&Data_Base(), "Q_Entidade"),
      Q_ImpostosNotaComplemento(&Data_Base(), "Q_ImpostosNotaComplemento"),
      Q_ICMSST(&Data_Base(), "Q_ICMSST"),
      DS_ICMSST(&Q_ICMSST, QStringLiteral("DS_ICMSST")),
      Q_Bens(&Data_Base(), "Q_Bens"),
      UPD_Bens("UPD_Bens"),
      DS_Bens(&Q_Bens, QStringLiteral("DS_Bens")),
      Q_ItemExportacao(&Data_Base(), "Q_ItemExportacao"),
      Upd_ItemExportacao("Upd_ItemExportacao"),
      DS_ItemExportacao(&Q_ItemExportacao, QStringLiteral("DS_ItemExportacao")),
      Q_ItemExportacaoSaida(&Data_Base(), "Q_ItemExportacaoSaida"),
      upt_ItemExportacaoSaida("upt_ItemExportacaoSaida"),
      ds_ItemExportacaoSaida(&Q_ItemExportacaoSaida, QStringLiteral("ds_ItemExportacaoSaida")),
      Q_parametros_pis_cofins(&Data_Base(), "Q_parametros_pis_cofins"),
      detalhe_(detalhe) {
    SetCaption(QStringLiteral("Detalhes Serviços"));
    SetClientWidth(800);
    SetClientHeight(640);
    // The screen edits the detail's own item query, the same one that Item() returns, and holds no
    // copy of the row.
    MainTable = &detalhe->Q_Item_Servico;

    Q_ConfigVelda.SQL().SetText(
        QStringLiteral("SELECT CODIGO_PAIS_EMPRESA, MOEDA_NACIONAL FROM VELDA.CONFIG_VELDA"));
    // The recipient's ICMS indicator: a customer, or a supplier, of the note.
    Q_Entidade.SQL().SetText(QStringLiteral(
        "SELECT CASE WHEN NVL(E.NAO_CONTRIBUINTE_ICMS, 0) = 1 OR C.UF = 'EX' THEN 9\n"
        "            WHEN E.TIPO_PESSOA IN ('J', 'F') AND TRIM(E.RG_INSCRICAO) IS NOT NULL\n"
        "                 AND UPPER(TRIM(E.RG_INSCRICAO)) <> 'ISENTO' THEN 1\n"
        "            WHEN E.TIPO_PESSOA IN ('J', 'F') THEN 2 ELSE 9 END INDICADOR,\n"
        "       NVL(E.NAO_CONTRIBUINTE_ICMS, 0) NAO_CONTRIBUINTE_ICMS, NVL(C.CONSUMIDOR_FINAL, 0) CONSUMIDOR_FINAL\n"
        "  FROM VELDA_VEN.ENTIDADE E, VELDA_FIN.CLIENTE C\n"
        " WHERE C.ID_ENTIDADE = E.ID_ENTIDADE AND C.CODIGO_CLIENTE = :CODIGO_CLIENTE AND :CODIGO_CLIENTE > 0\n"
        "UNION ALL\n"
        "SELECT CASE WHEN NVL(E.NAO_CONTRIBUINTE_ICMS, 0) = 1 OR F.UF = 'EX' THEN 9\n"
        "            WHEN E.TIPO_PESSOA IN ('J', 'F') AND TRIM(E.RG_INSCRICAO) IS NOT NULL\n"
        "                 AND UPPER(TRIM(E.RG_INSCRICAO)) <> 'ISENTO' THEN 1\n"
        "            WHEN E.TIPO_PESSOA IN ('J', 'F') THEN 2 ELSE 9 END INDICADOR,\n"
        "       NVL(E.NAO_CONTRIBUINTE_ICMS, 0) NAO_CONTRIBUINTE_ICMS, 0 CONSUMIDOR_FINAL\n"
        "  FROM VELDA_VEN.ENTIDADE E, VELDA_MAT.FORNECEDOR F\n"
        " WHERE F.ID_ENTIDADE = E.ID_ENTIDADE AND F.CODIGO_FORNECEDOR = :CODIGO_FORNECEDOR AND :CODIGO_FORNECEDOR > 0"));
    // The ICMS and IPI situations as three digits, PIS and COFINS as two, as the item's edits hold them.
    Q_ImpostosNotaComplemento.SQL().SetText(QStringLiteral(
        "SELECT I.CODIGO_PRODUTO, I.CFOP, LPAD(TO_CHAR(I.CST_ICMS), 3, '0') CST_ICMS, I.ALIQUOTA_ICMS, I.MODALIDADE_ICMS,\n"
        "       I.ALIQUOTA_REDUCAO, I.MODALIDADE_ICMS_ST, I.ALIQUOTA_ICMS_ST, I.ALIQUOTA_REDUCAO_ST,\n"
        "       LPAD(TO_CHAR(I.CST_IPI), 3, '0') CST_IPI, I.ALIQUOTA_IPI, LPAD(TO_CHAR(I.CST_PIS), 2, '0') CST_PIS, I.ALIQUOTA_PIS,\n"
        "       LPAD(TO_CHAR(I.CST_COFINS), 2, '0') CST_COFINS, I.ALIQUOTA_COFINS, I.IVA_INCISO, I.ALIQ_ICMS_INTERNA_UF_DESTINO,\n"
        "       I.PERCENTUAL_ICMS_INTER_PART, I.ALIQ_INT_REDUCAO_DEST_DIFAL, I.ALIQUOTA_ICMS_INTER, I.PERCENTUAL_COMBATE_POBREZA,\n"
        "       I.ICMS_DIFERIDO\n"
        "  FROM VELDA_NFE.ITEM_NOTA I WHERE I.ID_NOTA_FISCAL = :ID_NOTA_FISCAL ORDER BY I.ID_ITEM_NOTA"));
    // The extra first row has a null code and a blank description, so choosing it in the combo
    // empties the item's format. ORDEM is 0 for that row and 1 for the real ones, and sorting by
    // the third column before the first keeps the blank one on top. The CAST gives the null a text
    // type to match the codes it is united with.
    Q_ICMSST.SQL().SetText(QStringLiteral(
        "SELECT CAST(NULL AS VARCHAR2(10)) CODIGO, ' ' DESCRICAO, 0 ORDEM FROM DUAL\n"
        "UNION ALL\n"
        "SELECT CODIGO, DESCRICAO, 1 ORDEM FROM VELDA_FIS.VW_FORMATO_ICMS_ST_RETIDO\n"
        " ORDER BY 3, 1"));
    // Links between the item and its fixed assets. The left join keeps a link visible even when
    // its ID_BEM is null or matches no asset; an inner join would drop it from the grid.
    Q_Bens.SQL().SetText(QStringLiteral(
        "SELECT IB.ID_ITEM_NOTA_SERVICO_BEM, IB.SEQUENCIAL_ITEM_NOTA_SERVICO, IB.ID_BEM, B.CODIGO_BEM,\n"
        "       B.DESCRICAO DESC_BEM\n"
        "  FROM VELDA_MAT.ITEM_NOTA_SERVICO_BEM IB LEFT JOIN VELDA_FIS.BEM B ON B.ID_BEM = IB.ID_BEM\n"
        " WHERE IB.SEQUENCIAL_ITEM_NOTA_SERVICO = :SEQUENCIAL_ITEM_NOTA_SERVICO\n"
        " ORDER BY IB.ID_ITEM_NOTA_SERVICO_BEM"));
    // Inserts, changes and deletions are held in memory until they are applied. As the select
    // joins two tables, the three statements below say explicitly which table is written, and the
    // asset table itself is left alone.
    Q_Bens.SetCachedUpdates(true);
    UPD_Bens.InsertSQL().SetText(QStringLiteral(
        "INSERT INTO VELDA_MAT.ITEM_NOTA_SERVICO_BEM (ID_ITEM_NOTA_SERVICO_BEM, SEQUENCIAL_ITEM_NOTA_SERVICO, ID_BEM)\n"
        "VALUES (:ID_ITEM_NOTA_SERVICO_BEM, :SEQUENCIAL_ITEM_NOTA_SERVICO, :ID_BEM)"));
    // The row is located by OLD_ID_ITEM_NOTA_SERVICO_BEM, the key as it was when loaded. Only the
    // asset can be exchanged on an existing link; the item it belongs to is not rewritten.
    UPD_Bens.ModifySQL().SetText(QStringLiteral(
        "UPDATE VELDA_MAT.ITEM_NOTA_SERVICO_BEM SET ID_BEM = :ID_BEM\n"
        " WHERE ID_ITEM_NOTA_SERVICO_BEM = :OLD_ID_ITEM_NOTA_SERVICO_BEM"));
    // Removes the link between item and asset, never the asset record.
    UPD_Bens.DeleteSQL().SetText(QStringLiteral(
        "DELETE FROM VELDA_MAT.ITEM_NOTA_SERVICO_BEM WHERE ID_ITEM_NOTA_SERVICO_BEM = :OLD_ID_ITEM_NOTA_SERVICO_BEM"));
    Q_Bens.SetUpdateObject(&UPD_Bens);
    PreparaVinculosExportacao();

    // The order of these calls matters. CriaImpostos creates the outer pages that
    // CriaExportacaoPatrimonio and CriaComplemento then fill, and LigaEventos dereferences the
    // finished controls and copies button pointers into its handlers, so it must come last.
    CriaCabecalho();
    CriaImpostos();
    CriaExportacaoPatrimonio();
    CriaComplemento();
    LigaEventos();
    FirstTabField = DBE_Codigo;
}

TF_Nota_Avulsa_Detalhe_Item::~TF_Nota_Avulsa_Detalhe_Item() = default;

// Builds the header panel with type, code, description, unit, warehouse and amounts. It lies above
// the page control, from y = 40 to y = 240, and so stays in view whichever tax page is chosen
// below.
void TF_Nota_Avulsa_Detalhe_Item::CriaCabecalho() {
    Montador m{this, &detalhe_->DS_Item_Servico};
    Panel_Item = new ui::Panel(this, QStringLiteral("Panel_Item"), this);
    Panel_Item->SetBounds(0, 40, 800, 200);
    m.pai = Panel_Item;
    DBRG_Tipo = new ui::DBRadioGroup(this, QStringLiteral("DBRG_Tipo"), Panel_Item);
    DBRG_Tipo->SetBounds(8, 4, 170, 40);
    DBRG_Tipo->SetColumns(2);
    DBRG_Tipo->SetItems({QStringLiteral("Produto"), QStringLiteral("Serviço")});
    // Values pair with the captions by position: "Produto" stores P and "Serviço" stores S. The
    // two lists must be changed together, and the rest of the screen compares TIPO with these
    // letters.
    DBRG_Tipo->SetValues({QStringLiteral("P"), QStringLiteral("S")});
    DBRG_Tipo->Bind(&detalhe_->DS_Item_Servico, QStringLiteral("TIPO"));
    Label_Codigo = m.rotulo(QStringLiteral("Label_Codigo"), QStringLiteral("Produto"), 190, 4);
    // Starts bound to the product code. For a service, FormShow and DBRG_TipoClick rebind this
    // same edit to CODIGO_MATERIAL and change Label_Codigo, which is why that label is kept in a
    // member.
    DBE_Codigo = m.edit(QStringLiteral("DBE_Codigo"), QStringLiteral("CODIGO_PRODUTO"), 190, 20, 90);
    SB_Codigo = m.botao(QStringLiteral("SB_Codigo"), 282, 20);
    m.rotulo(QStringLiteral("Label_Descricao"), QStringLiteral("Descrição"), 310, 4);
    DBM_Descricao = new ui::DBMemo(this, QStringLiteral("DBM_Descricao"), Panel_Item);
    DBM_Descricao->SetBounds(310, 20, 480, 50);
    DBM_Descricao->Bind(&detalhe_->DS_Item_Servico, QStringLiteral("DESCRICAO"));
    DBM_Descricao->SetHint(QStringLiteral("Para mudar de linha pressione as teclas <Ctrl> + <Enter>"));
    DBM_Descricao->SetShowHint(true);
    DBE_Unidade = m.campo(QStringLiteral("DBE_Unidade"), QStringLiteral("Unidade"), QStringLiteral("CODIGO_UNIDADE_MEDIDA"), 8, 50, 50);
    // The unit is shown but cannot be typed; changing the item's type clears it together with the
    // code.
    DBE_Unidade->SetEnabled(false);
    DBT_Unidade = m.texto(QStringLiteral("DBT_Unidade"), QStringLiteral("UNIDADE_MEDIDA"), 62, 66, 120);
    DBE_Almoxarifado = m.campo(QStringLiteral("DBE_Almoxarifado"), QStringLiteral("Almoxarifado"),
                               QStringLiteral("CODIGO_ALMOXARIFADO"), 190, 74, 60);
    SB_Almoxarifado = m.botao(QStringLiteral("SB_Almoxarifado"), 252, 90);
    DBT_Almoxarifado = m.texto(QStringLiteral("DBT_Almoxarifado"), QStringLiteral("DESCRICAO_ALMOXARIFADO"), 278, 90, 200);
    // One row of the amounts line. It holds the address of the member pointer, not its value,
    // because the edit does not exist until the loop creates and stores it. Inside this function
    // the name hides the method Valor.
    struct Valor {
        ui::DBEdit** edit;
        const char* nome;
        const char* legenda;
        const char* coluna;
    };
    int x = 8;
    // Lays the eight amounts out from left to right. A column takes the larger of 86 pixels and
    // its caption's width, plus a gap of 8, so after a narrow first caption the second column
    // starts at 8 + 86 + 8 = 102. Names and columns are plain ASCII, but the captions carry
    // accents and are therefore decoded as UTF-8.
    for (const Valor& v : {Valor{&DBE_Quantidade, "DBE_Quantidade", "Quantidade", "QUANTIDADE"},
                           Valor{&DBE_Peso, "DBE_Peso", "Peso", "PESO"},
                           Valor{&DBE_Valor_Unitario, "DBE_Valor_Unitario", "Valor Unitário", "VALOR_UNITARIO"},
                           Valor{&DBE_Valor_Unitario_Pauta, "DBE_Valor_Unitario_Pauta", "Valor Unit. Pauta",
                                 "VALOR_UNITARIO_PAUTA"},
                           Valor{&DBE_Desconto_Percentual, "DBE_Desconto_Percentual", "Desconto %", "DESCONTO_PERCENTUAL"},
                           Valor{&DBE_Desconto_Valor, "DBE_Desconto_Valor", "Desconto Valor", "DESCONTO_VALOR"},
                           Valor{&DBE_Despesas_Acessorias, "DBE_Despesas_Acessorias", "Despesas Acessórias",
                                 "DESPESAS_ACESSORIAS"},
                           Valor{&DBE_Valor_Total, "DBE_Valor_Total", "Valor Total", "VALOR_TOTAL"}}) {
        *v.edit = m.campo(QString::fromLatin1(v.nome), QString::fromUtf8(v.legenda), QString::fromLatin1(v.coluna), x, 120, 86);
        // A column as wide as its caption ("Despesas Acessórias" is wider than its edit).
        x += std::max(86, Find<ui::Label>(QStringLiteral("Lbl_") + QString::fromLatin1(v.nome))->Width()) + 8;
    }
    // Can be disabled only after the loop, which is what gives the member its value. The price
    // from the reference list and the additional expenses are shown here without being open to
    // typing.
    DBE_Valor_Unitario_Pauta->SetEnabled(false);
    DBE_Despesas_Acessorias->SetEnabled(false);
}

// Creates the outer pages and fills the main tax page. The page control has three alternative tax
// pages, with the same caption "Impostos"; ConfiguraPaginas decides which one is seen. The export
// and asset pages are left empty here for CriaExportacaoPatrimonio.
void TF_Nota_Avulsa_Detalhe_Item::CriaImpostos() {
    Montador m{this, &detalhe_->DS_Item_Servico};
    PageControl1 = new ui::PageControl(this, QStringLiteral("PageControl1"), this);
    PageControl1->SetBounds(0, 244, 800, 396);
    tsImpostos = m.aba(PageControl1, QStringLiteral("tsImpostos"), QStringLiteral("Impostos"));
    TabSheetExport = m.aba(PageControl1, QStringLiteral("TabSheetExport"), QStringLiteral("Exportação"));
    tsPatrimonio = m.aba(PageControl1, QStringLiteral("tsPatrimonio"), QStringLiteral("Patrimônio"));
    // Shares its caption with tsImpostos and TabSheetNFSE. That stays unambiguous to the operator
    // because, outside the IVA case, ConfiguraPaginas leaves one of the three visible.
    TabSheetComplemento = m.aba(PageControl1, QStringLiteral("TabSheetComplemento"), QStringLiteral("Impostos"));
    TabSheetNFSE = m.aba(PageControl1, QStringLiteral("TabSheetNFSE"), QStringLiteral("Impostos"));

    m.pai = tsImpostos;
    DBE_CFOP = m.campo(QStringLiteral("DBE_CFOP"), QStringLiteral("CFOP"), QStringLiteral("CODIGO_NATUREZA_OPERACAO"), 8, 4, 60);
    SB_CFOP = m.botao(QStringLiteral("SB_CFOP"), 70, 20);
    DBT_CFOP = m.texto(QStringLiteral("DBT_CFOP"), QStringLiteral("DESCRICAO_NATUREZA_OPERACAO"), 96, 20, 400);
    DBE_NCM = m.campo(QStringLiteral("DBE_NCM"), QStringLiteral("NCM"), QStringLiteral("CODIGO_NCM"), 520, 4, 90);
    // The product's tax classification is displayed, not typed.
    DBE_NCM->SetEnabled(false);
    PageControlImpostos = new ui::PageControl(this, QStringLiteral("PageControlImpostos"), tsImpostos);
    PageControlImpostos->SetBounds(4, 48, 786, 318);
    Tab_ICMS = m.aba(PageControlImpostos, QStringLiteral("Tab_ICMS"), QStringLiteral("ICMS"));
    tbICMSST = m.aba(PageControlImpostos, QStringLiteral("tbICMSST"), QStringLiteral("ICMS ST"));
    TabSheet1 = m.aba(PageControlImpostos, QStringLiteral("TabSheet1"), QStringLiteral("IPI"));
    TabSheet2 = m.aba(PageControlImpostos, QStringLiteral("TabSheet2"), QStringLiteral("PIS/COFINS"));
    TabSheet3 = m.aba(PageControlImpostos, QStringLiteral("TabSheet3"), QStringLiteral("Outros Impostos"));
    TabDIFAL = m.aba(PageControlImpostos, QStringLiteral("TabDIFAL"), QStringLiteral("DIFAL"));

    m.pai = Tab_ICMS;
    DBE_CST = m.campo(QStringLiteral("DBE_CST"), QStringLiteral("Situação Tributária"), QStringLiteral("CODIGO_SITUACAO_TRIBUTARIA"), 8, 4, 50);
    SB_CST = m.botao(QStringLiteral("SB_CST"), 60, 20);
    DBT_CST = m.texto(QStringLiteral("DBT_CST"), QStringLiteral("DESCRICAO_SITUACAO_TRIBUTARIA"), 86, 20, 300);
    // The label is created apart from its edit, instead of through campo, so that its pointer
    // stays available in a member.
    Label_Aliquota_ICMS = m.rotulo(QStringLiteral("Label_Aliquota_ICMS"), QStringLiteral("Alíquota"), 8, 48);
    DBE_ICMS = m.edit(QStringLiteral("DBE_ICMS"), QStringLiteral("ICMS"), 8, 64, 70);
    Label_Percentual_ICMS = m.rotulo(QStringLiteral("Label_Percentual_ICMS"), QStringLiteral("%"), 80, 67, 12);
    DBE_Reducao_ICMS = m.campo(QStringLiteral("DBE_Reducao_ICMS"), QStringLiteral("Redução Base"), QStringLiteral("REDUCAO_BASE_ICMS"), 100, 48, 70);
    Label_Aliquota_Desoneracao = m.rotulo(QStringLiteral("Label_Aliquota_Desoneracao"), QStringLiteral("Alíquota Desoneração"), 190, 48);
    DBE_Aliquota_Desoneracao = m.edit(QStringLiteral("DBE_Aliquota_Desoneracao"), QStringLiteral("ALIQUOTA_DESONERACAO"), 190, 64, 70);
    Label_Percentual_Desoneracao = m.rotulo(QStringLiteral("Label_Percentual_Desoneracao"), QStringLiteral("%"), 262, 67, 12);
    Label_Valor_Desoneracao = m.rotulo(QStringLiteral("Label_Valor_Desoneracao"), QStringLiteral("Valor Desoneração"), 290, 48);
    DBE_Valor_Desoneracao = m.edit(QStringLiteral("DBE_Valor_Desoneracao"), QStringLiteral("VALOR_DESONERACAO"), 290, 64, 90);
    DBE_ICMS_Diferido = m.campo(QStringLiteral("DBE_ICMS_Diferido"), QStringLiteral("ICMS Diferido %"), QStringLiteral("ICMS_DIFERIDO"), 400, 48, 70);
    Label_Base_ICMS = m.rotulo(QStringLiteral("Label_Base_ICMS"), QStringLiteral("Base Cálculo"), 8, 92);
    DBE_Base_ICMS = m.edit(QStringLiteral("DBE_Base_ICMS"), QStringLiteral("BASE_CALCULO_ICMS"), 8, 108, 90);
    // Marks the ICMS base as set by hand. Its click runs chkLiberadaBaseClick, as it does for the
    // other five boxes of this kind.
    chkLiberadaBaseICMS = m.caixaBase(QStringLiteral("chkLiberadaBaseICMS"), QStringLiteral("BASE_ICMS_MANUAL"), 100, 110);
    Label_Valor_ICMS = m.rotulo(QStringLiteral("Label_Valor_ICMS"), QStringLiteral("Valor Imposto"), 130, 92);
    DBE_Valor_ICMS = m.edit(QStringLiteral("DBE_Valor_ICMS"), QStringLiteral("VALOR_ICMS_NFE"), 130, 108, 90);
    // A result field: the base, rate and reduction are inputs, while the amount is not typed in
    // this layout.
    DBE_Valor_ICMS->SetEnabled(false);
    Pn_TributacaoMonofasica = new ui::Panel(this, QStringLiteral("Pn_TributacaoMonofasica"), Tab_ICMS);
    Pn_TributacaoMonofasica->SetBounds(4, 140, 770, 80);
    // Hidden until FormShow has checked whether the item's product is under single-phase taxation,
    // so a service or an ordinary product does not show fields that do not apply to it.
    Pn_TributacaoMonofasica->SetVisible(false);
    GB_Retencao = new ui::GroupBox(this, QStringLiteral("GB_Retencao"), Pn_TributacaoMonofasica);
    GB_Retencao->SetCaption(QStringLiteral("ICMS sujeito a Retenção"));
    GB_Retencao->SetBounds(0, 0, 380, 76);
    GB_Retido = new ui::GroupBox(this, QStringLiteral("GB_Retido"), Pn_TributacaoMonofasica);
    GB_Retido->SetCaption(QStringLiteral("ICMS Retido Anteriormente"));
    GB_Retido->SetBounds(386, 0, 380, 76);
    // Take care with the names in these two groups. Controls and columns ending in "Reten" belong
    // to the tax subject to retention, and those ending in "Ret" to the tax retained earlier; two
    // letters separate QBCMONORETEN from QBCMONORET.
    m.pai = GB_Retencao;
    DBE_QBCMonoReten = m.campo(QStringLiteral("DBE_QBCMonoReten"), QStringLiteral("Base Cálculo"), QStringLiteral("QBCMONORETEN"), 8, 16, 90);
    DBE_AdRemICMSReten = m.campo(QStringLiteral("DBE_AdRemICMSReten"), QStringLiteral("Alíquota ad rem"), QStringLiteral("ADREMICMSRETEN"), 130, 16, 90);
    DBE_VICMSMonoReten = m.campo(QStringLiteral("DBE_VICMSMonoReten"), QStringLiteral("Valor"), QStringLiteral("VICMSMONORETEN"), 250, 16, 90);
    m.pai = GB_Retido;
    DBE_QBCMonoRet = m.campo(QStringLiteral("DBE_QBCMonoRet"), QStringLiteral("Base Cálculo"), QStringLiteral("QBCMONORET"), 8, 16, 90);
    DBE_AdRemICMSRet = m.campo(QStringLiteral("DBE_AdRemICMSRet"), QStringLiteral("Alíquota ad rem"), QStringLiteral("ADREMICMSRET"), 130, 16, 90);
    DBE_VICMSMonoRet = m.campo(QStringLiteral("DBE_VICMSMonoRet"), QStringLiteral("Valor"), QStringLiteral("VICMSMONORET"), 250, 16, 90);

    m.pai = tbICMSST;
    auto* gbCredito = new ui::GroupBox(this, QStringLiteral("GB_Aproveitamento"), tbICMSST);
    gbCredito->SetCaption(QStringLiteral("Aproveitamento de Crédito"));
    gbCredito->SetBounds(4, 4, 770, 70);
    auto* gbSem = new ui::GroupBox(this, QStringLiteral("GB_Sem_Aproveitamento"), tbICMSST);
    gbSem->SetCaption(QStringLiteral("Sem Aproveitamento de Crédito"));
    gbSem->SetBounds(4, 80, 770, 110);
    // The upper group edits the item's own ICMS ST columns. The lower one edits a separate set for
    // tax already withheld, such as BASE_CALCULO_ICMS_ST_RETIDO, so the two never overwrite each
    // other through these edits.
    m.pai = gbCredito;
    DBE_Base_ICMS_ST = m.campo(QStringLiteral("DBE_Base_ICMS_ST"), QStringLiteral("Base Cálculo"), QStringLiteral("BASE_CALCULO_ICMS_ST"), 8, 16, 90);
    DBE_Aliquota_ICMS_ST = m.campo(QStringLiteral("DBE_Aliquota_ICMS_ST"), QStringLiteral("Alíquota"), QStringLiteral("ALIQUOTA_ICMS_ST"), 130, 16, 70);
    DBE_Reducao_ICMS_ST = m.campo(QStringLiteral("DBE_Reducao_ICMS_ST"), QStringLiteral("Redução Base"), QStringLiteral("REDUCAO_BASE_ICMS_ST"), 230, 16, 70);
    DBE_Valor_ICMS_ST = m.campo(QStringLiteral("DBE_Valor_ICMS_ST"), QStringLiteral("Valor"), QStringLiteral("VALOR_ICMS_ST"), 330, 16, 90);
    m.pai = gbSem;
    m.rotulo(QStringLiteral("Label_Formato_ST_Retido"), QStringLiteral("Formato"), 8, 16);
    DBLCB_Formato_ST_Retido = new ui::DBLookupComboBox(this, QStringLiteral("DBLCB_Formato_ST_Retido"), gbSem);
    DBLCB_Formato_ST_Retido->SetBounds(8, 32, 300, 21);
    // The options come from Q_ICMSST, whereas the chosen code is written to the item's
    // FORMATO_ICMS_ST_RETIDO. The list is empty until FormShow opens that query.
    DBLCB_Formato_ST_Retido->SetListSource(&DS_ICMSST);
    DBLCB_Formato_ST_Retido->SetKeyField(QStringLiteral("CODIGO"));
    DBLCB_Formato_ST_Retido->SetListField(QStringLiteral("DESCRICAO"));
    DBLCB_Formato_ST_Retido->Bind(&detalhe_->DS_Item_Servico, QStringLiteral("FORMATO_ICMS_ST_RETIDO"));
    DBE_Base_ICMS_ST_Retido = m.campo(QStringLiteral("DBE_Base_ICMS_ST_Retido"), QStringLiteral("Base Cálculo"), QStringLiteral("BASE_CALCULO_ICMS_ST_RETIDO"), 8, 58, 90);
    DBE_Aliquota_ICMS_ST_Retido = m.campo(QStringLiteral("DBE_Aliquota_ICMS_ST_Retido"), QStringLiteral("Alíquota"), QStringLiteral("ALIQUOTA_ICMS_ST_RETIDO"), 130, 58, 70);
    DBE_Reducao_ICMS_ST_Retido = m.campo(QStringLiteral("DBE_Reducao_ICMS_ST_Retido"), QStringLiteral("Redução Base"), QStringLiteral("ALIQUOTA_RED_ICMS_ST_RETIDO"), 230, 58, 70);
    DBE_Valor_ICMS_ST_Retido = m.campo(QStringLiteral("DBE_Valor_ICMS_ST_Retido"), QStringLiteral("Valor"), QStringLiteral("VALOR_ICMS_ST_RETIDO"), 330, 58, 90);

    m.pai = TabSheet1;
    DBE_CST_IPI = m.campo(QStringLiteral("DBE_CST_IPI"), QStringLiteral("Situação Tributária"), QStringLiteral("SITUACAO_TRIBUTARIA_IPI"), 8, 4, 50);
    SB_CST_IPI = m.botao(QStringLiteral("SB_CST_IPI"), 60, 20);
    DBT_CST_IPI = m.texto(QStringLiteral("DBT_CST_IPI"), QStringLiteral("DESCRICAO_SITUACAO_IPI"), 86, 20, 300);
    DBE_IPI = m.campo(QStringLiteral("DBE_IPI"), QStringLiteral("Alíquota"), QStringLiteral("IPI"), 8, 48, 70);
    DBE_Base_IPI = m.campo(QStringLiteral("DBE_Base_IPI"), QStringLiteral("Base Cálculo"), QStringLiteral("BASE_CALCULO_IPI"), 100, 48, 90);
    // The IPI base is shown without being typed, but the rate and the amount beside it are both
    // editable, and leaving either can start a recalculation.
    DBE_Base_IPI->SetEnabled(false);
    DBE_IPI_Valor = m.campo(QStringLiteral("DBE_IPI_Valor"), QStringLiteral("Valor"), QStringLiteral("IPI_VALOR"), 210, 48, 90);

    m.pai = TabSheet2;
    DBE_CST_PIS = m.campo(QStringLiteral("DBE_CST_PIS"), QStringLiteral("Situação Tributária PIS/COFINS"), QStringLiteral("SITUACAO_TRIBUTARIA_PIS"), 8, 4, 50);
    SB_CST_PIS = m.botao(QStringLiteral("SB_CST_PIS"), 60, 20);
    DBT_CST_PIS = m.texto(QStringLiteral("DBT_CST_PIS"), QStringLiteral("DESCRICAO_SITUACAO_PIS"), 86, 20, 300);
    DBE_Aliquota_PIS = m.campo(QStringLiteral("DBE_Aliquota_PIS"), QStringLiteral("Alíquota PIS"), QStringLiteral("ALIQUOTA_PERCENTUAL_PIS"), 8, 48, 70);
    DBE_Base_PIS = m.campo(QStringLiteral("DBE_Base_PIS"), QStringLiteral("Base PIS"), QStringLiteral("BASE_CALCULO_PIS"), 100, 48, 90);
    chkLiberadaBasePIS = m.caixaBase(QStringLiteral("chkLiberadaBasePIS"), QStringLiteral("BASE_PIS_MANUAL"), 192, 66);
    DBE_Valor_PIS = m.campo(QStringLiteral("DBE_Valor_PIS"), QStringLiteral("Valor PIS"), QStringLiteral("VALOR_PIS_NFE"), 220, 48, 90);
    DBE_CST_COFINS = m.campo(QStringLiteral("DBE_CST_COFINS"), QStringLiteral("Situação COFINS"), QStringLiteral("SITUACAO_TRIBUTARIA_COFINS"), 8, 92, 50);
    // In this layout the situation is typed once, under the caption "Situação Tributária
    // PIS/COFINS", and the COFINS one is display only. The complement layout differs: there PIS
    // and COFINS have their own edits, buttons and handlers.
    DBE_CST_COFINS->SetEnabled(false);
    DBE_Aliquota_COFINS = m.campo(QStringLiteral("DBE_Aliquota_COFINS"), QStringLiteral("Alíquota COFINS"), QStringLiteral("ALIQUOTA_PERCENTUAL_COFINS"), 8, 136, 70);
    DBE_Base_COFINS = m.campo(QStringLiteral("DBE_Base_COFINS"), QStringLiteral("Base COFINS"), QStringLiteral("BASE_CALCULO_COFINS"), 100, 136, 90);
    chkLiberadaBaseCofins = m.caixaBase(QStringLiteral("chkLiberadaBaseCofins"), QStringLiteral("BASE_COFINS_MANUAL"), 192, 154);
    DBE_Valor_COFINS = m.campo(QStringLiteral("DBE_Valor_COFINS"), QStringLiteral("Valor COFINS"), QStringLiteral("VALOR_COFINS_NFE"), 220, 136, 90);

    m.pai = TabSheet3;
    DBE_INSS = m.campo(QStringLiteral("DBE_INSS"), QStringLiteral("INSS"), QStringLiteral("INSS"), 8, 4, 70);
    DBE_IRRF = m.campo(QStringLiteral("DBE_IRRF"), QStringLiteral("IRRF"), QStringLiteral("IRRF"), 100, 4, 70);
    // The ISS rate column has three editors: this one, DBE_ISS2 on the complement page and
    // DBE_ISS_NFSE on the electronic service note page. The last is the one whose exit runs
    // CalculaISS.
    DBE_ISS = m.campo(QStringLiteral("DBE_ISS"), QStringLiteral("ISS"), QStringLiteral("ISS"), 192, 4, 70);

    m.pai = TabDIFAL;
    // DIFAL is the difference between the destination state's internal ICMS rate and the
    // interstate rate: with 18% against 12%, 6 points are at stake. The fields here hold the
    // rates, the share and the resulting amounts for the two states.
    DBE_Base_UF_Destino = m.campo(QStringLiteral("DBE_Base_UF_Destino"), QStringLiteral("Base UF Destino"), QStringLiteral("BASE_CALCULO_ICMS_UF_DESTINO"), 8, 4, 90);
    DBE_Aliq_Interna_UF_Destino = m.campo(QStringLiteral("DBE_Aliq_Interna_UF_Destino"), QStringLiteral("Alíq. Interna Destino"), QStringLiteral("ALIQ_ICMS_INTERNA_UF_DESTINO"), 130, 4, 70);
    DBE_Aliquota_Inter = m.campo(QStringLiteral("DBE_Aliquota_Inter"), QStringLiteral("Alíq. Interestadual"), QStringLiteral("ALIQUOTA_ICMS_INTER"), 250, 4, 70);
    DBE_Aliq_Reducao_Destino = m.campo(QStringLiteral("DBE_Aliq_Reducao_Destino"), QStringLiteral("Redução Base Destino"), QStringLiteral("ALIQ_INT_REDUCAO_DEST_DIFAL"), 370, 4, 70);
    DBE_Percentual_Inter_Part = m.campo(QStringLiteral("DBE_Percentual_Inter_Part"), QStringLiteral("% Partilha Destino"), QStringLiteral("PERCENTUAL_ICMS_INTER_PART"), 490, 4, 70);
    DBE_Percentual_Pobreza = m.campo(QStringLiteral("DBE_Percentual_Pobreza"), QStringLiteral("% Fundo Pobreza"), QStringLiteral("PERCENTUAL_COMBATE_POBREZA"), 8, 48, 70);
    DBE_Valor_Pobreza = m.campo(QStringLiteral("DBE_Valor_Pobreza"), QStringLiteral("Valor Fundo Pobreza"), QStringLiteral("VALOR_COMBATE_POBREZA"), 130, 48, 90);
    DBE_Valor_UF_Destino = m.campo(QStringLiteral("DBE_Valor_UF_Destino"), QStringLiteral("Valor UF Destino"), QStringLiteral("VALOR_ICMS_INTER_UF_DESTINO"), 250, 48, 90);
    DBE_Valor_UF_Remetente = m.campo(QStringLiteral("DBE_Valor_UF_Remetente"), QStringLiteral("Valor UF Remetente"), QStringLiteral("VALOR_ICMS_INTER_UF_REM"), 370, 48, 90);
    DBE_Forma_Calculo_Difal = m.campo(QStringLiteral("DBE_Forma_Calculo_Difal"), QStringLiteral("Forma Cálculo"), QStringLiteral("FORMA_CALCULO_DIFAL"), 490, 48, 30);
    // The calculation form is displayed for information and cannot be typed.
    DBE_Forma_Calculo_Difal->SetEnabled(false);
    // Editing the fields of this tab starts nothing by itself, because none of them has an exit
    // handler. The operator asks for the DIFAL calculation with this button.
    btnCalcularDifal = new ui::Button(this, QStringLiteral("btnCalcularDifal"), TabDIFAL);
    btnCalcularDifal->SetCaption(QStringLiteral("Calcular"));
    btnCalcularDifal->SetBounds(8, 96, 90, 25);
}

// Fills the export and asset pages, which CriaImpostos must already have created. The export
// fields and the disposal and location fields belong to the item row, while the asset list comes
// from its own query.
void TF_Nota_Avulsa_Detalhe_Item::CriaExportacaoPatrimonio() {
    // The third initialiser sets the parent at once, so the first field can be placed without a
    // separate assignment to pai.
    Montador m{this, &detalhe_->DS_Item_Servico, TabSheetExport};
    DBE_Drawnback = m.campo(QStringLiteral("DBE_Drawnback"), QStringLiteral("Número Drawnback"), QStringLiteral("NUMERO_DRAWNBACK"), 8, 4, 120);
    pgExportacao = new ui::PageControl(this, QStringLiteral("pgExportacao"), TabSheetExport);
    pgExportacao->SetBounds(4, 48, 786, 310);
    tbNotaEntrada = m.aba(pgExportacao, QStringLiteral("tbNotaEntrada"), QStringLiteral("Nota Entrada Referênciada(Exportação Indireta)"));
    tbNotaSaidaRef = m.aba(pgExportacao, QStringLiteral("tbNotaSaidaRef"),
                           QStringLiteral("Nota Saída Referênciada (Remessa Formação Lote)"));
    // Called after the two inner export tabs exist, as they are the places for the linked entry
    // and exit notes.
    CriaVinculosExportacao();

    // Which of these tabs appear depends on the category's asset operation: ConfiguraPaginas shows
    // disposal, location or both beside the list of assets.
    PageControlPatrimonio = new ui::PageControl(this, QStringLiteral("PageControlPatrimonio"), tsPatrimonio);
    PageControlPatrimonio->SetBounds(4, 4, 786, 354);
    tbBens = m.aba(PageControlPatrimonio, QStringLiteral("tbBens"), QStringLiteral("Bens"));
    tsBaixa = m.aba(PageControlPatrimonio, QStringLiteral("tsBaixa"), QStringLiteral("Baixa"));
    tsLocalizacao = m.aba(PageControlPatrimonio, QStringLiteral("tsLocalizacao"), QStringLiteral("Localização"));
    DBGrid_Bens = new ui::DBGrid(this, QStringLiteral("DBGrid_Bens"), tbBens);
    DBGrid_Bens->SetBounds(0, 0, 600, 300);
    // The grid reads Q_Bens through its own data source, not the item's. FormShow ties the two by
    // passing the item's key as the query parameter.
    DBGrid_Bens->SetDataSource(&DS_Bens);
    // The class template deduction turns the string literals into const char pointers, so both
    // tuples have the same type and can share one braced list. Titles are decoded as UTF-8 for
    // their accents, and the field names as Latin-1.
    for (const auto& [campo, titulo, largura] : {std::tuple{"CODIGO_BEM", "Código", 90}, std::tuple{"DESC_BEM", "Descrição", 400}}) {
        auto* col = DBGrid_Bens->Columns.Add();
        col->FieldName = QString::fromLatin1(campo);
        col->Title.Caption = QString::fromUtf8(titulo);
        col->Width = largura;
    }
    m.pai = tbBens;
    B_AdicionaAdiantamento = m.botao(QStringLiteral("B_AdicionaAdiantamento"), 610, 4);
    B_AdicionaAdiantamento->SetCaption(QStringLiteral("+"));
    B_AdicionaAdiantamento->SetHint(QStringLiteral("Inclui Adiantamento"));
    B_ExcluiAdiantamento = m.botao(QStringLiteral("B_ExcluiAdiantamento"), 610, 30);
    B_ExcluiAdiantamento->SetCaption(QStringLiteral("-"));
    B_ExcluiAdiantamento->SetHint(QStringLiteral("Exclui Adiantamento"));
    m.pai = tsBaixa;
    DBE_Tipo_Baixa = m.campo(QStringLiteral("DBE_Tipo_Baixa"), QStringLiteral("Tipo Baixa"), QStringLiteral("ID_TIPO_BAIXA_BEM"), 8, 4, 60);
    SB_Tipo_Baixa = m.botao(QStringLiteral("SB_Tipo_Baixa"), 70, 20);
    // Shows the description found by DBE_Tipo_BaixaExit. The code and the description are separate
    // fields of the item, so code that sets the first must also refresh the second.
    DBT_Tipo_Baixa = m.texto(QStringLiteral("DBT_Tipo_Baixa"), QStringLiteral("DESC_TIPO_BAIXA"), 96, 20, 300);
    m.rotulo(QStringLiteral("Label_Observacao_Baixa"), QStringLiteral("Observação"), 8, 48);
    DBM_Observacao_Baixa = new ui::DBMemo(this, QStringLiteral("DBM_Observacao_Baixa"), tsBaixa);
    DBM_Observacao_Baixa->SetBounds(8, 64, 500, 80);
    DBM_Observacao_Baixa->Bind(&detalhe_->DS_Item_Servico, QStringLiteral("OBSERVACAO_BAIXA_BEM"));
    m.pai = tsLocalizacao;
    // Comes before the place because SB_LocalClick uses the cost object chosen here to narrow the
    // list of places.
    DBE_Objeto_Custo = m.campo(QStringLiteral("DBE_Objeto_Custo"), QStringLiteral("Objeto Custo"), QStringLiteral("CODIGO_OBJETO_CUSTO_BEM"), 8, 4, 60);
    SB_Objeto_Custo = m.botao(QStringLiteral("SB_Objeto_Custo"), 70, 20);
    DBT_Objeto_Custo = m.texto(QStringLiteral("DBT_Objeto_Custo"), QStringLiteral("DESC_OBJETO_CUSTO"), 96, 20, 300);
    DBE_Local = m.campo(QStringLiteral("DBE_Local"), QStringLiteral("Local"), QStringLiteral("ID_LOCAL_BEM"), 8, 48, 60);
    SB_Local = m.botao(QStringLiteral("SB_Local"), 70, 64);
    DBT_Local = m.texto(QStringLiteral("DBT_Local"), QStringLiteral("DESC_LOCAL"), 96, 64, 300);
    // Holds the person's name as text, not an employee code, hence the wide edit and the absence
    // of a description text next to it.
    DBE_Responsavel = m.campo(QStringLiteral("DBE_Responsavel"), QStringLiteral("Responsável"), QStringLiteral("RESPONSAVEL_BEM"), 8, 92, 240);
    SB_Responsavel = m.botao(QStringLiteral("SB_Responsavel"), 250, 108);
    m.rotulo(QStringLiteral("Label_Observacao_Local"), QStringLiteral("Observação"), 8, 136);
    DBM_Observacao_Local = new ui::DBMemo(this, QStringLiteral("DBM_Observacao_Local"), tsLocalizacao);
    DBM_Observacao_Local->SetBounds(8, 152, 500, 80);
    DBM_Observacao_Local->Bind(&detalhe_->DS_Item_Servico, QStringLiteral("OBSERVACAO_LOCAL_BEM"));
}

// Builds the complement page and the electronic service note page. Controls ending in 2 are second
// views of columns already shown in CriaImpostos. They hold no data of their own, so nothing needs
// copying between layouts, but any rule attached to a column has to be wired for both controls.
void TF_Nota_Avulsa_Detalhe_Item::CriaComplemento() {
    Montador m{this, &detalhe_->DS_Item_Servico, TabSheetComplemento};
    DBE_CFOP2 = m.campo(QStringLiteral("DBE_CFOP2"), QStringLiteral("CFOP"), QStringLiteral("CODIGO_NATUREZA_OPERACAO"), 8, 4, 60);
    SB_CFOP2 = m.botao(QStringLiteral("SB_CFOP2"), 70, 20);
    DBT_CFOP2 = m.texto(QStringLiteral("DBT_CFOP2"), QStringLiteral("DESCRICAO_NATUREZA_OPERACAO"), 96, 20, 400);
    pcImpostosComplemento = new ui::PageControl(this, QStringLiteral("pcImpostosComplemento"), TabSheetComplemento);
    pcImpostosComplemento->SetBounds(4, 48, 786, 318);
    tsICMS = m.aba(pcImpostosComplemento, QStringLiteral("tsICMS"), QStringLiteral("ICMS"));
    tsICMS_ST = m.aba(pcImpostosComplemento, QStringLiteral("tsICMS_ST"), QStringLiteral("ICMS ST"));
    tsIPI = m.aba(pcImpostosComplemento, QStringLiteral("tsIPI"), QStringLiteral("IPI"));
    tsPIS = m.aba(pcImpostosComplemento, QStringLiteral("tsPIS"), QStringLiteral("PIS"));
    tsCOFINS = m.aba(pcImpostosComplemento, QStringLiteral("tsCOFINS"), QStringLiteral("COFINS"));
    tsOutros = m.aba(pcImpostosComplemento, QStringLiteral("tsOutros"), QStringLiteral("OUTROS"));
    tsIVA = m.aba(pcImpostosComplemento, QStringLiteral("tsIVA"), QStringLiteral("IVA"));
    TabSheetDifal = m.aba(pcImpostosComplemento, QStringLiteral("TabSheetDifal"), QStringLiteral("DIFAL"));

    m.pai = tsICMS;
    DBE_CST2 = m.campo(QStringLiteral("DBE_CST2"), QStringLiteral("Situação Tributária"), QStringLiteral("CODIGO_SITUACAO_TRIBUTARIA"), 8, 4, 50);
    SB_CST2 = m.botao(QStringLiteral("SB_CST2"), 60, 20);
    // The returned pointer is dropped on purpose here, since this text merely follows its bound
    // column and no other method addresses it through a member.
    m.texto(QStringLiteral("DBT_CST2"), QStringLiteral("DESCRICAO_SITUACAO_TRIBUTARIA"), 86, 20, 300);
    DBE_Base_ICMS2 = m.campo(QStringLiteral("DBE_Base_ICMS2"), QStringLiteral("Base Cálculo"), QStringLiteral("BASE_CALCULO_ICMS"), 8, 48, 90);
    chkLiberadaBaseICMS2 = m.caixaBase(QStringLiteral("chkLiberadaBaseICMS2"), QStringLiteral("BASE_ICMS_MANUAL"), 100, 66);
    DBE_ICMS2 = m.campo(QStringLiteral("DBE_ICMS2"), QStringLiteral("Alíquota"), QStringLiteral("ICMS"), 130, 48, 70);
    DBE_Reducao_ICMS2 = m.campo(QStringLiteral("DBE_Reducao_ICMS2"), QStringLiteral("Redução Base"), QStringLiteral("REDUCAO_BASE_ICMS"), 230, 48, 70);
    DBE_Valor_ICMS2 = m.campo(QStringLiteral("DBE_Valor_ICMS2"), QStringLiteral("Valor"), QStringLiteral("VALOR_ICMS_NFE"), 330, 48, 90);
    DBE_ICMS_Diferido2 = m.campo(QStringLiteral("DBE_ICMS_Diferido2"), QStringLiteral("ICMS Diferido %"), QStringLiteral("ICMS_DIFERIDO"), 450, 48, 70);
    Label_Aliquota_Desoneracao2 = m.rotulo(QStringLiteral("Label_Aliquota_Desoneracao2"), QStringLiteral("Alíquota Desoneração"), 8, 92);
    DBE_Aliquota_Desoneracao2 = m.edit(QStringLiteral("DBE_Aliquota_Desoneracao2"), QStringLiteral("ALIQUOTA_DESONERACAO"), 8, 108, 70);
    Label_Percentual_Desoneracao2 = m.rotulo(QStringLiteral("Label_Percentual_Desoneracao2"), QStringLiteral("%"), 80, 111, 12);
    Label_Valor_Desoneracao2 = m.rotulo(QStringLiteral("Label_Valor_Desoneracao2"), QStringLiteral("Valor Desoneração"), 130, 92);
    DBE_Valor_Desoneracao2 = m.edit(QStringLiteral("DBE_Valor_Desoneracao2"), QStringLiteral("VALOR_DESONERACAO"), 130, 108, 90);
    m.pai = tsICMS_ST;
    DBE_Base_ICMS_ST2 = m.campo(QStringLiteral("DBE_Base_ICMS_ST2"), QStringLiteral("Base Cálculo"), QStringLiteral("BASE_CALCULO_ICMS_ST"), 8, 4, 90);
    DBE_Aliquota_ICMS_ST2 = m.campo(QStringLiteral("DBE_Aliquota_ICMS_ST2"), QStringLiteral("Alíquota"), QStringLiteral("ALIQUOTA_ICMS_ST"), 130, 4, 70);
    DBE_Reducao_ICMS_ST2 = m.campo(QStringLiteral("DBE_Reducao_ICMS_ST2"), QStringLiteral("Redução Base"), QStringLiteral("REDUCAO_BASE_ICMS_ST"), 230, 4, 70);
    DBE_Valor_ICMS_ST2 = m.campo(QStringLiteral("DBE_Valor_ICMS_ST2"), QStringLiteral("Valor"), QStringLiteral("VALOR_ICMS_ST"), 330, 4, 90);
    m.pai = tsIPI;
    DBE_CST_IPI2 = m.campo(QStringLiteral("DBE_CST_IPI2"), QStringLiteral("Situação Tributária"), QStringLiteral("SITUACAO_TRIBUTARIA_IPI"), 8, 4, 50);
    SB_CST_IPI2 = m.botao(QStringLiteral("SB_CST_IPI2"), 60, 20);
    // As with the ICMS situation above, a display-only text that is not kept in a member.
    m.texto(QStringLiteral("DBT_CST_IPI2"), QStringLiteral("DESCRICAO_SITUACAO_IPI"), 86, 20, 300);
    DBE_Base_IPI2 = m.campo(QStringLiteral("DBE_Base_IPI2"), QStringLiteral("Base Cálculo"), QStringLiteral("BASE_CALCULO_IPI"), 8, 48, 90);
    DBE_IPI2 = m.campo(QStringLiteral("DBE_IPI2"), QStringLiteral("Alíquota"), QStringLiteral("IPI"), 130, 48, 70);
    DBE_Valor_IPI2 = m.campo(QStringLiteral("DBE_Valor_IPI2"), QStringLiteral("Valor"), QStringLiteral("IPI_VALOR"), 230, 48, 90);
    m.pai = tsPIS;
    DBE_CST_PIS2 = m.campo(QStringLiteral("DBE_CST_PIS2"), QStringLiteral("Situação Tributária"), QStringLiteral("SITUACAO_TRIBUTARIA_PIS"), 8, 4, 50);
    SB_CST_PIS2 = m.botao(QStringLiteral("SB_CST_PIS2"), 60, 20);
    m.texto(QStringLiteral("DBT_CST_PIS2"), QStringLiteral("DESCRICAO_SITUACAO_PIS"), 86, 20, 300);
    DBE_Base_PIS2 = m.campo(QStringLiteral("DBE_Base_PIS2"), QStringLiteral("Base Cálculo"), QStringLiteral("BASE_CALCULO_PIS"), 8, 48, 90);
    chkLiberadaBasePIS2 = m.caixaBase(QStringLiteral("chkLiberadaBasePIS2"), QStringLiteral("BASE_PIS_MANUAL"), 100, 66);
    DBE_Aliquota_PIS2 = m.campo(QStringLiteral("DBE_Aliquota_PIS2"), QStringLiteral("Alíquota"), QStringLiteral("ALIQUOTA_PERCENTUAL_PIS"), 130, 48, 70);
    DBE_Valor_PIS2 = m.campo(QStringLiteral("DBE_Valor_PIS2"), QStringLiteral("Valor"), QStringLiteral("VALOR_PIS_NFE"), 230, 48, 90);
    m.pai = tsCOFINS;
    DBE_CST_COFINS2 = m.campo(QStringLiteral("DBE_CST_COFINS2"), QStringLiteral("Situação Tributária"), QStringLiteral("SITUACAO_TRIBUTARIA_COFINS"), 8, 4, 50);
    // Unlike the main layout, COFINS has its own search button here, so its situation may differ
    // from that of PIS.
    SB_CST_COFINS2 = m.botao(QStringLiteral("SB_CST_COFINS2"), 60, 20);
    m.texto(QStringLiteral("DBT_CST_COFINS2"), QStringLiteral("DESCRICAO_SITUACAO_COFINS"), 86, 20, 300);
    DBE_Base_COFINS2 = m.campo(QStringLiteral("DBE_Base_COFINS2"), QStringLiteral("Base Cálculo"), QStringLiteral("BASE_CALCULO_COFINS"), 8, 48, 90);
    chkLiberadaBaseCofins2 = m.caixaBase(QStringLiteral("chkLiberadaBaseCofins2"), QStringLiteral("BASE_COFINS_MANUAL"), 100, 66);
    DBE_Aliquota_COFINS2 = m.campo(QStringLiteral("DBE_Aliquota_COFINS2"), QStringLiteral("Alíquota"), QStringLiteral("ALIQUOTA_PERCENTUAL_COFINS"), 130, 48, 70);
    DBE_Valor_COFINS2 = m.campo(QStringLiteral("DBE_Valor_COFINS2"), QStringLiteral("Valor"), QStringLiteral("VALOR_COFINS_NFE"), 230, 48, 90);
    m.pai = tsOutros;
    DBE_INSS2 = m.campo(QStringLiteral("DBE_INSS2"), QStringLiteral("INSS"), QStringLiteral("INSS"), 8, 4, 70);
    DBE_IRRF2 = m.campo(QStringLiteral("DBE_IRRF2"), QStringLiteral("IRRF"), QStringLiteral("IRRF"), 100, 4, 70);
    DBE_ISS2 = m.campo(QStringLiteral("DBE_ISS2"), QStringLiteral("ISS"), QStringLiteral("ISS"), 192, 4, 70);
    m.pai = tsIVA;
    auto* gbIVA = new ui::GroupBox(this, QStringLiteral("GB_IVA"), tsIVA);
    gbIVA->SetCaption(QStringLiteral("IVA"));
    gbIVA->SetBounds(4, 4, 770, 110);
    m.pai = gbIVA;
    // The IVA tab reuses the ICMS columns instead of having its own: the category is stored in
    // CODIGO_SITUACAO_TRIBUTARIA, the rate in ICMS, the base in BASE_CALCULO_ICMS and the amount
    // in VALOR_ICMS_NFE. Code that handles those columns therefore also acts on IVA; PaginaIVA
    // tells the two cases apart. Only the Inciso has a column of its own.
    edtRubro = m.campo(QStringLiteral("edtRubro"), QStringLiteral("Rubro"), QStringLiteral("CODIGO_SITUACAO_TRIBUTARIA"), 8, 16, 50);
    btnRubro = m.botao(QStringLiteral("btnRubro"), 60, 32);
    DBT_Rubro = m.texto(QStringLiteral("DBT_Rubro"), QStringLiteral("DESCRICAO_SITUACAO_TRIBUTARIA"), 86, 32, 300);
    DBE_IVA_Inciso = m.campo(QStringLiteral("DBE_IVA_Inciso"), QStringLiteral("Inciso"), QStringLiteral("IVA_INCISO"), 400, 16, 80);
    DBE_Base_IVA = m.campo(QStringLiteral("DBE_Base_IVA"), QStringLiteral("Base Cálculo"), QStringLiteral("BASE_CALCULO_ICMS"), 8, 60, 90);
    DBE_IVA = m.campo(QStringLiteral("DBE_IVA"), QStringLiteral("Alíquota"), QStringLiteral("ICMS"), 130, 60, 70);
    DBE_Valor_IVA = m.campo(QStringLiteral("DBE_Valor_IVA"), QStringLiteral("Valor Imposto"), QStringLiteral("VALOR_ICMS_NFE"), 230, 60, 90);
    m.pai = TabSheetDifal;
    // A shorter form of the main DIFAL tab: the destination base reduction and the calculation
    // form are not shown here, though they remain fields of the same item.
    DBE_Base_UF_Destino2 = m.campo(QStringLiteral("DBE_Base_UF_Destino2"), QStringLiteral("Base UF Destino"), QStringLiteral("BASE_CALCULO_ICMS_UF_DESTINO"), 8, 4, 90);
    DBE_Aliq_Interna_UF_Destino2 = m.campo(QStringLiteral("DBE_Aliq_Interna_UF_Destino2"), QStringLiteral("Alíq. Interna Destino"), QStringLiteral("ALIQ_ICMS_INTERNA_UF_DESTINO"), 130, 4, 70);
    DBE_Aliquota_Inter2 = m.campo(QStringLiteral("DBE_Aliquota_Inter2"), QStringLiteral("Alíq. Interestadual"), QStringLiteral("ALIQUOTA_ICMS_INTER"), 250, 4, 70);
    DBE_Percentual_Inter_Part2 = m.campo(QStringLiteral("DBE_Percentual_Inter_Part2"), QStringLiteral("% Partilha Destino"), QStringLiteral("PERCENTUAL_ICMS_INTER_PART"), 370, 4, 70);
    DBE_Percentual_Pobreza2 = m.campo(QStringLiteral("DBE_Percentual_Pobreza2"), QStringLiteral("% Fundo Pobreza"), QStringLiteral("PERCENTUAL_COMBATE_POBREZA"), 8, 48, 70);
    DBE_Valor_Pobreza2 = m.campo(QStringLiteral("DBE_Valor_Pobreza2"), QStringLiteral("Valor Fundo Pobreza"), QStringLiteral("VALOR_COMBATE_POBREZA"), 130, 48, 90);
    DBE_Valor_UF_Destino2 = m.campo(QStringLiteral("DBE_Valor_UF_Destino2"), QStringLiteral("Valor UF Destino"), QStringLiteral("VALOR_ICMS_INTER_UF_DESTINO"), 250, 48, 90);
    DBE_Valor_UF_Remetente2 = m.campo(QStringLiteral("DBE_Valor_UF_Remetente2"), QStringLiteral("Valor UF Remetente"), QStringLiteral("VALOR_ICMS_INTER_UF_REM"), 370, 48, 90);
    btnCalcularDifal2 = new ui::Button(this, QStringLiteral("btnCalcularDifal2"), TabSheetDifal);
    btnCalcularDifal2->SetCaption(QStringLiteral("Calcular"));
    btnCalcularDifal2->SetBounds(8, 96, 90, 25);

    // The page for electronic service notes deals with ISS alone. The rate is the single input:
    // its exit calls CalculaISS, while base and amount are disabled as results.
    m.pai = TabSheetNFSE;
    DBE_Base_ISS = m.campo(QStringLiteral("DBE_Base_ISS"), QStringLiteral("Base ISS"), QStringLiteral("BASE_CALCULO_ISS"), 8, 4, 90);
    DBE_Base_ISS->SetEnabled(false);
    DBE_ISS_NFSE = m.campo(QStringLiteral("DBE_ISS_NFSE"), QStringLiteral("Alíquota ISS"), QStringLiteral("ISS"), 130, 4, 70);
    DBE_Valor_ISS = m.campo(QStringLiteral("DBE_Valor_ISS"), QStringLiteral("Valor ISS"), QStringLiteral("VALOR_ISS"), 230, 4, 90);
    DBE_Valor_ISS->SetEnabled(false);
}

// ---- Access to the note and the item ----

data::Dataset& TF_Nota_Avulsa_Detalhe_Item::Nota() {
    // The header row of the note is reached through the global note form, which must exist before
    // any method here asks for note data.
    return F_Nota_Avulsa->Q_Nota_Saida;
}

// Single access point to the item being edited. Campo, Valor, Define and Editando go through it,
// so they act on whichever row is current in the detail's query at that moment.
data::Query& TF_Nota_Avulsa_Detalhe_Item::Item() {
    return detalhe_->Q_Item_Servico;
}

// Looks the field up by name at each call and keeps no pointer to it. The names are plain ASCII
// column names, so the Latin-1 conversion loses nothing.
data::Field* TF_Nota_Avulsa_Detalhe_Item::Campo(const char* nome) {
    return Item().FieldByName(QLatin1String(nome));
}

// Convenient for arithmetic and comparisons. Where null must be told apart from zero, test the
// field itself, as the discount handler does with IsNull.
double TF_Nota_Avulsa_Detalhe_Item::Valor(const char* nome) {
    return Campo(nome)->AsFloat();
}

// Writes to the current row, which has to be in edit or insert state. The handlers check
// Editando() before they reach this call.
void TF_Nota_Avulsa_Detalhe_Item::Define(const char* nome, double valor) {
    Campo(nome)->SetAsFloat(valor);
}

// The guard that exit handlers use before writing. Without it, just tabbing through an item opened
// for viewing would try to change its fields.
bool TF_Nota_Avulsa_Detalhe_Item::Editando() {
    return detalhe::EmEdicao(&Item());
}

// Compares with P exactly, so a service, an empty type or another value counts as not being a
// product.
bool TF_Nota_Avulsa_Detalhe_Item::EhProduto() {
    return Campo("TIPO")->AsString() == QLatin1String("P");
}

// Tests the active page, not the visible one. The answer is therefore false while the operator is
// on the export or asset page, even if tsImpostos is the tax page on offer.
bool TF_Nota_Avulsa_Detalhe_Item::LayoutPrincipal() const {
    return PageControl1->ActivePage() == tsImpostos;
}

// Both conditions are needed: the inner page control can keep IVA as its active page while the
// complement sheet that contains it is hidden.
bool TF_Nota_Avulsa_Detalhe_Item::PaginaIVA() const {
    return TabSheetComplemento->TabVisible() && pcImpostosComplemento->ActivePage() == tsIVA;
}

// ---- Life cycle ----

void TF_Nota_Avulsa_Detalhe_Item::FormCreate(ui::Component& sender) {
    TF_DetailGrid2::FormCreate(sender);
}

// Chooses the pages from the company's country and the flags of the note's category. It relies on
// FormShow having already opened Q_ConfigVelda and set nota_servico_eletronica from the same
// category row.
void TF_Nota_Avulsa_Detalhe_Item::ConfiguraPaginas(const data::Dataset& categoria) {
    // With no configuration row the country becomes 0, which leads to the ordinary, non-IVA
    // layout.
    const int pais = Q_ConfigVelda.IsEmpty() ? 0 : Q_ConfigVelda.FieldByName(QStringLiteral("CODIGO_PAIS_EMPRESA"))->AsInteger();
    auto flag = [&](const char* coluna) { return categoria.FieldByName(QLatin1String(coluna))->AsInteger(); };
    // Called with true or false on each pass, so the tabs are set for the present country in both
    // cases instead of only when IVA applies.
    AjustaAbasIVA(pais == 5860);
    // In the IVA country the complement page serves as the tax page for every category. The early
    // return skips the rest: asset control and the choice among the three tax pages do not take
    // part.
    if (pais == 5860) {
        PageControl1->SetActivePage(TabSheetComplemento);
        return;
    }
    // Asset control needs the category's flag and is ruled out for electronic service notes. With
    // CONTROLE_PATRIMONIAL = 1 and nota_servico_eletronica = 1 the asset page is still hidden.
    if (flag("CONTROLE_PATRIMONIAL") != 1 || nota_servico_eletronica == 1) {
        v_controle_patrimonial = 0;
        tsPatrimonio->SetTabVisible(false);
    } else {
        v_controle_patrimonial = 1;
        tsPatrimonio->SetTabVisible(true);
        TabSheetNFSE->SetTabVisible(false);
        operacao_controle_patrimonial = categoria.FieldByName(QStringLiteral("OPERACAO_CONTROLE_PATRIMONIAL"))->AsString();
        // Operation B shows disposal alone and T shows disposal and location, starting at the
        // asset list. Anything else, an empty value included, falls to the last branch and shows
        // location alone. The letter is kept in a member because the disposal type search and its
        // exit check filter by it.
        if (operacao_controle_patrimonial == QLatin1String("B")) {
            tsBaixa->SetTabVisible(true);
            tsLocalizacao->SetTabVisible(false);
        } else if (operacao_controle_patrimonial == QLatin1String("T")) {
            tsBaixa->SetTabVisible(true);
            tsLocalizacao->SetTabVisible(true);
            PageControlPatrimonio->SetActivePage(tbBens);
        } else {
            tsBaixa->SetTabVisible(false);
            tsLocalizacao->SetTabVisible(true);
        }
    }
    // The electronic service note wins over the complement, and the complement over the normal
    // page. If a category has both flags set to 1, the first test decides and TabSheetNFSE is
    // used.
    ui::TabSheet* pagina = tsImpostos;
    if (nota_servico_eletronica == 1) {
        pagina = TabSheetNFSE;
    } else if (flag("NOTA_COMPLEMENTO") == 1) {
        pagina = TabSheetComplemento;
    }
    // Visibility is set for the three alternatives on each call, not just for the chosen one,
    // because an earlier note may have left another of them visible. The chosen page is activated
    // afterwards, when it is already visible.
    for (ui::TabSheet* t : {tsImpostos, TabSheetComplemento, TabSheetNFSE}) t->SetTabVisible(t == pagina);
    PageControl1->SetActivePage(pagina);
}

void TF_Nota_Avulsa_Detalhe_Item::FormShow(ui::Component& sender) {
    data::Dataset& nota = Nota();
    // A discount the item carries is the mode its recalculation keeps: a fresh screen, or one that last
    // served another item, would otherwise drop or misread it.
    if (Valor("DESCONTO_PERCENTUAL") > 0)
        campoDesconto = QStringLiteral("PERC");
    else if (Valor("DESCONTO_VALOR") > 0)
        campoDesconto = QStringLiteral("VALOR");
    else
        campoDesconto.clear();
    // 1.
    metodo_pis_cofins = LeConfiguracao(QStringLiteral("metodo_pis_cofins")).toString();
    // Working values belong to the item shown last, so they go back to their starting point here
    // before anything of the new item is read.
    v_base_cheia = 0;
    FirstTabField = DBE_Codigo;
    // 2.
    vicmsDiferidoGrupoICMS = 0;
    // Cleared before CarregaBeneficioFiscal and the recalculations run, so that a rate of the
    // previous item cannot take part in this one.
    V_aliquota_ICMS = 0;
    CarregaDeducoesBasePisCofins();
    // Closed and reopened to read the country afresh. This has to come before ConfiguraPaginas,
    // which takes the country from the row.
    Q_ConfigVelda.Close();
    Q_ConfigVelda.Open();
    // 3.
    V_PossuiResolucaoSefaz_33 = 0;
    // These benefit and single-phase values are zeroed ahead of CarregaBeneficioFiscal further
    // down. An item without a benefit must end up with zeros, not with what the item before it
    // had.
    V_CodigoTipoTributacao = 0;
    V_Diferimento = 0;
    V_CodigoTipoReducao = 0;
    V_AliquotaBeneficioFiscal = 0;
    V_AliquotaDestino = 0;
    V_AliquotaAdRemICMSRetidoAnteriormente = 0;
    V_IndiceMistura = 0;
    V_MotivoReducaoAdRem = 0;
    V_SomaIpiBaseCalculoIcms = 0;
    V_CodigoSituacaoTributaria.clear();
    V_CodigoAjusteIcmsDesonerado.clear();
    // Runs after the resets and before the category settings, so the code below has the last word
    // on pages, captions and enabled edits.
    TF_DetailGrid2::FormShow(sender);
    // 4. The note's category.
    v_lancar_item_valor_total = 0;
    // The smart pointer frees the query on leaving the method, also when an exception cuts it
    // short.
    auto C = std::make_unique<data::Query>(&Data_Base());
    C->SQL().SetText(QStringLiteral("SELECT * FROM VELDA_VEN.CATEGORIA_PEDIDO WHERE SEQUENCIAL_CATEGORIA_PEDIDO = :categoria"));
    // A null category matches no row, since SQL never treats a comparison with null as true. In
    // that case the settings in the block below are not applied.
    C->ParamByName(QStringLiteral("categoria"))->SetValue(nota.FieldByName(QStringLiteral("SEQUENCIAL_CATEGORIA_PEDIDO"))->Value());
    C->Open();
    if (!C->IsEmpty()) {
        // Kept in a member because the exit handlers consult it: most of the tax edits recalculate
        // the item only while this flag is 0.
        v_nota_complementar = C->FieldByName(QStringLiteral("NOTA_COMPLEMENTO"))->AsInteger();
        // Must be assigned before ConfiguraPaginas is called, which reads it twice to choose the
        // pages.
        nota_servico_eletronica = C->FieldByName(QStringLiteral("NOTA_SERVICO_ELETRONICA"))->AsFloat();
        // Decides which of the two amounts is the input. A category that enters items by total
        // opens DBE_Valor_Total and locks the unit price; otherwise it is the other way round. The
        // exit handlers of these edits derive the one from the other.
        const bool porTotal = C->FieldByName(QStringLiteral("LANCAR_ITEM_VALOR_TOTAL"))->AsInteger() != 0;
        v_lancar_item_valor_total = porTotal ? 1 : 0;
        DBE_Valor_Unitario->SetEnabled(!porTotal);
        DBE_Valor_Total->SetEnabled(porTotal);
        ConfiguraPaginas(*C);
        v_operacao = C->FieldByName(QStringLiteral("OPERACAO"))->AsString();
    }
    // 5.
    ExibeCamposDesoneracao();
    // 6.
    const bool servico = Campo("TIPO")->AsString() == QLatin1String("S");
    // The same label and edit serve products and services. Caption and bound column must change
    // together, or a code would be typed into the column of the other type.
    Label_Codigo->SetCaption(servico ? QStringLiteral("Serviço") : QStringLiteral("Produto"));
    DBE_Codigo->SetDataField(servico ? QStringLiteral("CODIGO_MATERIAL") : QStringLiteral("CODIGO_PRODUTO"));
    // 7.
    for (ui::DBEdit* e : {DBE_Base_ICMS2, DBE_Valor_ICMS2, DBE_Base_IPI2, DBE_Valor_IPI2, DBE_Base_PIS2, DBE_Valor_PIS2,
                          DBE_Base_COFINS2, DBE_Valor_COFINS2, DBE_Base_IVA, DBE_Valor_IVA}) {
        // Bases and amounts of the complement and IVA layouts start locked and greyed. This
        // precedes HabilitaBasesManuais and verifica_situacao, so whatever those two open for this
        // item stays open.
        e->SetEnabled(false);
        e->SetColor(ui::clInactiveBorder);
    }
    // 8.
    HabilitaBasesManuais();
    const QVariant produto = Campo("SEQUENCIAL_PRODUTO")->Value();
    // The null and empty tests come first and short-circuit, so the product lookup is not made for
    // an item without a product. A service thus passes false and the single-phase panel is not
    // requested.
    ExibeTributacaoMonofasica(!produto.isNull() && !Campo("SEQUENCIAL_PRODUTO")->AsString().isEmpty() &&
                              TributacaoMonofasicaProduto(QStringLiteral("P"), Valor("SEQUENCIAL_PRODUTO")) == 1);
    // 9.
    verifica_situacao(Campo("CODIGO_SITUACAO_TRIBUTARIA")->AsString(), Campo("SITUACAO_TRIBUTARIA_IPI")->AsString(),
                      Campo("SITUACAO_TRIBUTARIA_COFINS")->AsString(), Campo("SITUACAO_TRIBUTARIA_PIS")->AsString());
    HabilitaCamposDesconto();
    // 10.
    if (nota_servico_eletronica == 1) {
        // An electronic service note accepts services only. The type is corrected when the item is
        // being edited and differs, so opening an item for viewing writes nothing. The caption and
        // column below are set in both cases.
        if (Editando() && Campo("TIPO")->AsString() != QLatin1String("S")) Campo("TIPO")->SetAsString(QStringLiteral("S"));
        Label_Codigo->SetCaption(QStringLiteral("Serviço"));
        DBE_Codigo->SetDataField(QStringLiteral("CODIGO_MATERIAL"));
        DBRG_Tipo->SetEnabled(false);
    } else {
        // Needed to undo the lock when the previous note shown was an electronic service note.
        DBRG_Tipo->SetEnabled(true);
    }
    // 11.
    Q_Bens.Close();
    // Ties the asset list to the item on screen. An item whose key is still null gets an empty
    // list.
    Q_Bens.ParamByName(QStringLiteral("SEQUENCIAL_ITEM_NOTA_SERVICO"))->SetValue(Campo("SEQUENCIAL_ITEM_NOTA_SERVICO")->Value());
    Q_Bens.Open();
    Q_Entidade.Close();
    // Q_Entidade takes a customer and a supplier code, and each half of its union is active only
    // if its own code is above zero: customer 15 with supplier 0 reads just the customer.
    // INDICADOR is 9 for a non-contributor or a foreign address, 1 for a type J or F with a
    // registration other than ISENTO, 2 for those types without one and 9 for other types. It was
    // closed first so that it is read again for this note.
    AbreEntidade();
    // Each item opens on the ICMS tab, whatever tab the operator left active on the last one.
    PageControlImpostos->SetActivePage(Tab_ICMS);
    HabilitaAbaDIFAL();
    ConfiguraAbaExportacao();
    Q_ImpostosNotaComplemento.Close();
    // Reads the taxes of the note that this one refers to, such as the original of a complement.
    // Without a reference the parameter is null and no rows come back. Situations arrive padded as
    // the item stores them: an ICMS code 60 as "060", a PIS code 1 as "01".
    Q_ImpostosNotaComplemento.ParamByName(QStringLiteral("ID_NOTA_FISCAL"))
        ->SetValue(nota.FieldByName(QStringLiteral("ID_NOTA_FISCAL_REFERENCIA"))->Value());
    Q_ImpostosNotaComplemento.Open();
    // Refills the list behind the ST format combo; until this point the combo has no descriptions
    // to offer.
    Q_ICMSST.Close();
    Q_ICMSST.Open();
    // 12.
    old_aliquota_desoneracao = Valor("ALIQUOTA_DESONERACAO");
    // Starting value for the change test. The edit's enter handler records it again, limited to
    // zero or more, before the operator types.
    old_reducao_base_icms = Valor("REDUCAO_BASE_ICMS");
    CarregaBeneficioFiscal();
    // Taken from the item after CarregaBeneficioFiscal, so the value stored with the item prevails
    // over one set during that load.
    V_PossuiResolucaoSefaz_33 = Campo("POSSUI_RESOLUCAO_ICMS_SEFAZ")->AsInteger();
    // Old and new start equal, so leaving the edit without typing is not taken as a change and
    // CalculaICMSMonofasico is not started.
    old_adRemICMSReten = New_adRemICMSReten = Valor("ADREMICMSRETEN");
    old_adRemICMSRet = New_adRemICMSRet = Valor("ADREMICMSRET");
}

// Switches the item between product and service. Outside edit mode it does nothing, so neither the
// label nor the bound column changes for an item that is just being viewed.
void TF_Nota_Avulsa_Detalhe_Item::DBRG_TipoClick() {
    if (!Editando()) return;
    // The group writes TIPO when it is left; the click reads the choice itself.
    const bool servico = DBRG_Tipo->Value() == QLatin1String("S");
    Label_Codigo->SetCaption(servico ? QStringLiteral("Serviço") : QStringLiteral("Produto"));
    DBE_Codigo->SetDataField(servico ? QStringLiteral("CODIGO_MATERIAL") : QStringLiteral("CODIGO_PRODUTO"));
    // A code, unit, tax situation and nature chosen for one type have no meaning for the other, so
    // they are emptied and the operator must choose again.
    for (const char* c : {"CODIGO_PRODUTO", "CODIGO_MATERIAL", "DESCRICAO", "CODIGO_UNIDADE_MEDIDA", "UNIDADE_MEDIDA",
                          "CODIGO_SITUACAO_TRIBUTARIA", "CODIGO_NATUREZA_OPERACAO"})
        Campo(c)->Clear();
    // Quantity, weight, price and percentage discount become zero rather than null, so that later
    // sums start from a number.
    for (const char* c : {"QUANTIDADE", "PESO", "VALOR_UNITARIO", "DESCONTO_PERCENTUAL"}) Define(c, 0);
}

// Acts on entry to the PIS/COFINS tab alone. It reapplies the two manual-base boxes to their
// edits, locks the amounts and brings them up to date. For a complementary note the stored amounts
// are kept, so the recalculation is skipped.
void TF_Nota_Avulsa_Detalhe_Item::PageControlImpostosChange() {
    if (PageControlImpostos->ActivePage() != TabSheet2) return;
    chkLiberadaBaseClick(chkLiberadaBasePIS);
    chkLiberadaBaseClick(chkLiberadaBaseCofins);
    DBE_Valor_PIS->SetEnabled(false);
    DBE_Valor_COFINS->SetEnabled(false);
    if (v_nota_complementar != 1 && Editando()) Recalcula();
}

// Adds two checks before the inherited save. The order counts: the missing ST data is reported
// first, and the base class is reached only if neither check stops the operation.
void TF_Nota_Avulsa_Detalhe_Item::B_GravaClick(ui::Component& sender) {
    // Applies just when the operator is on the complement page and the ST reduction is open for
    // typing, that is, when the chosen situation asks for it. A value of 0 or less is refused and
    // the screen stays open for correction; 10 would pass.
    if (DBE_Reducao_ICMS_ST2->Enabled() && PageControl1->ActivePage() == TabSheetComplemento &&
        Valor("REDUCAO_BASE_ICMS_ST") <= 0) {
        ui::MessageDlg(QStringLiteral("Os Valores do ICMS ST Devem ser Preenchidos Para a Situação Tributária ICMS Selecionada."),
                       ui::mtInformation, ui::MsgDlgButtons{ui::mbOK});
        return;
    }
    // No result is tested here, so the check can stop the save only by throwing an exception.
    ValidaQuantidadeExportada();
    TF_DetailGrid2::B_GravaClick(sender);
}

// Starting another item is held to the same exported-quantity rule as saving, so the operator
// cannot step past it by going straight to a new item.
void TF_Nota_Avulsa_Detalhe_Item::B_NovoClick(ui::Component& sender) {
    ValidaQuantidadeExportada();
    TF_DetailGrid2::B_NovoClick(sender);
}

// The check precedes the inherited close. If it throws, the base class does not get to run its
// closing step.
void TF_Nota_Avulsa_Detalhe_Item::FormClose(ui::Component& sender, ui::TCloseAction& action) {
    ValidaQuantidadeExportada();
    TF_DetailGrid2::FormClose(sender, action);
}

void TF_Nota_Avulsa_Detalhe_Item::FormKeyPress(ui::Control& sender, QChar& key) {
    // Enter neither leaves a memo nor breaks its line (Ctrl+Enter does).
    if (key == QChar(13) && dynamic_cast<ui::CustomMemo*>(ActiveControl())) {
        // The null character marks the key as used, and the return keeps the base class from
        // handling it as well.
        key = QChar();
        return;
    }
    TF_DetailGrid2::FormKeyPress(sender, key);
}

// ---- Asset lookups ----

namespace {
// Runs the shared search window and returns one column of the chosen row. Columns count from 1:
// with "description, code" as the select list, 2 returns the code. The SQL must contain
// :WordSearch, which is not bound here but belongs to the window's word search; other placeholders
// go in parametros. Callers must test the result for null or invalid, which is how a search
// without a choice shows up.
QVariant Pesquisa(const QString& sql, int resultado, const std::vector<std::pair<QString, QVariant>>& parametros = {}) {
    // The window's query is shared by many searches, so the last one is closed before its SQL is
    // replaced. Parameters can be set only afterwards, since they come from the new text.
    F_PesquisaGlobal->Query->Close();
    F_PesquisaGlobal->Query->SQL().SetText(sql);
    for (const auto& [nome, valor] : parametros) F_PesquisaGlobal->Query->ParamByName(nome)->SetValue(valor);
    F_PesquisaGlobal->ResultField = resultado;
    F_PesquisaGlobal->WordSearch = true;
    QVariant r;
    F_PesquisaGlobal->Open(r);
    return r;
}
}  // namespace

// Offers the disposal types. The choice goes into the item's code, and the exit method is then
// called by hand because setting a field from code does not make the edit lose focus; without that
// call the old description would remain.
void TF_Nota_Avulsa_Detalhe_Item::SB_Tipo_BaixaClick() {
    QString sql = QStringLiteral("SELECT DESCRICAO \"Descrição\", ID_TIPO_BAIXA_BEM \"Código\" FROM VELDA_FIS.TIPO_BAIXA_BEM\n"
                                 " WHERE UPPER(DESCRICAO) LIKE :WordSearch");
    // With operation T the list is limited to types of classification T. DBE_Tipo_BaixaExit
    // applies the same condition to typed codes, so the two must be changed together.
    if (operacao_controle_patrimonial == QLatin1String("T")) sql += QStringLiteral(" AND CLASSIFICACAO = 'T'");
    const QVariant r = Pesquisa(sql, 2);
    if (r.isNull() || !r.isValid()) return;
    // Unlike the exit methods, which give up when the item is not being edited, a deliberate
    // choice from the search puts the item into edit mode. It happens after the cancel test, so a
    // search given up leaves the item untouched.
    if (!Editando()) Item().Edit();
    Campo("ID_TIPO_BAIXA_BEM")->SetValue(r);
    DBE_Tipo_BaixaExit();
}

// Lists active cost objects only. The exit method called at the end repeats that condition when it
// looks up the description.
void TF_Nota_Avulsa_Detalhe_Item::SB_Objeto_CustoClick() {
    const QVariant r = Pesquisa(QStringLiteral("SELECT DESCRICAO \"Objeto Custo\", CODIGO_OBJETO_CUSTO \"Código\" FROM VELDA_GER.OBJETO_CUSTO\n"
                                               " WHERE ATIVO = 1 AND UPPER(DESCRICAO) LIKE :WordSearch"),
                                2);
    if (r.isNull() || !r.isValid()) return;
    if (!Editando()) Item().Edit();
    Campo("CODIGO_OBJETO_CUSTO_BEM")->SetValue(r);
    DBE_Objeto_CustoExit();
}

void TF_Nota_Avulsa_Detalhe_Item::SB_LocalClick() {
    // Offers the places of the item's cost object plus those tied to none. With cost object 7,
    // that means the places of 7 and the unassigned ones. If the item has no cost object yet, the
    // comparison with null matches nothing and just the unassigned places remain.
    const QVariant r = Pesquisa(QStringLiteral("SELECT DESCRICAO \"Local\", ID_LOCAL \"Código\" FROM VELDA_FIS.LOCAL\n"
                                               " WHERE (CODIGO_OBJETO_CUSTO = :OBJETO OR CODIGO_OBJETO_CUSTO IS NULL)\n"
                                               "   AND UPPER(DESCRICAO) LIKE :WordSearch"),
                                2, {{QStringLiteral("OBJETO"), Campo("CODIGO_OBJETO_CUSTO_BEM")->Value()}});
    if (r.isNull() || !r.isValid()) return;
    if (!Editando()) Item().Edit();
    Campo("ID_LOCAL_BEM")->SetValue(r);
    DBE_LocalExit();
}

void TF_Nota_Avulsa_Detalhe_Item::SB_ResponsavelClick() {
    // Here the second column is the name, so it is the name that goes into RESPONSAVEL_BEM. There
    // is no description to look up, hence no exit method is called after it.
    const QVariant r = Pesquisa(QStringLiteral("SELECT CODIGO_FUNCIONARIO \"Código\", NOME \"Nome\" FROM VELDA_RH.FUNCIONARIO\n"
                                               " WHERE UPPER(NOME) LIKE :WordSearch"),
                                2);
    if (r.isNull() || !r.isValid()) return;
    if (!Editando()) Item().Edit();
    Campo("RESPONSAVEL_BEM")->SetValue(r);
}

// Turns a typed or chosen code into its description. Called both when the edit is left and from
// the search button.
void TF_Nota_Avulsa_Detalhe_Item::DBE_Tipo_BaixaExit() {
    if (!Editando()) return;
    // The extra condition is empty for operations other than T, which leaves the lookup to the
    // code alone.
    const QString restricao = operacao_controle_patrimonial == QLatin1String("T") ? QStringLiteral("CLASSIFICACAO = 'T'") : QString();
    Campo("DESC_TIPO_BAIXA")->SetValue(BuscaValorCampo(QStringLiteral("VELDA_FIS.TIPO_BAIXA_BEM"), QStringLiteral("DESCRICAO"),
                                                       QStringLiteral("ID_TIPO_BAIXA_BEM"), Campo("ID_TIPO_BAIXA_BEM")->Value(), restricao));
}

// Fills the description from the code, counting active cost objects only, as the search window
// does.
void TF_Nota_Avulsa_Detalhe_Item::DBE_Objeto_CustoExit() {
    if (!Editando()) return;
    Campo("DESC_OBJETO_CUSTO")->SetValue(BuscaValorCampo(QStringLiteral("VELDA_GER.OBJETO_CUSTO"), QStringLiteral("DESCRICAO"),
                                                         QStringLiteral("CODIGO_OBJETO_CUSTO"),
                                                         Campo("CODIGO_OBJETO_CUSTO_BEM")->Value(), QStringLiteral("ATIVO = 1")));
}

// Looks the place up by its identifier and refreshes the description beside it.
void TF_Nota_Avulsa_Detalhe_Item::DBE_LocalExit() {
    if (!Editando()) return;
    Campo("DESC_LOCAL")->SetValue(BuscaValorCampo(QStringLiteral("VELDA_FIS.LOCAL"), QStringLiteral("DESCRICAO"),
                                                  QStringLiteral("ID_LOCAL"), Campo("ID_LOCAL_BEM")->Value()));
}

// ---- Wiring ----

void TF_Nota_Avulsa_Detalhe_Item::LigaEventos() {
    // The click reacts at once, while the exit handler below waits until the group has written
    // TIPO to the item.
    DBRG_Tipo->OnClick = [this](ui::Component&) { DBRG_TipoClick(); };
    // For a service, focus goes straight to the code edit. CanFocus is asked first because giving
    // focus to a hidden or disabled control is an error in this kind of interface library.
    DBRG_Tipo->OnExit = [this](ui::Component&) {
        if (Campo("TIPO")->AsString() == QLatin1String("S") && DBE_Codigo->CanFocus()) DBE_Codigo->SetFocus();
    };
    PageControlImpostos->OnChange = [this](ui::Component&) { PageControlImpostosChange(); };
    // Makes a key handler in which F3 stands for pressing the search button. The button pointer is
    // copied into the handler, so the button must already exist when f3 is called. With
    // soHabilitado true, F3 is ignored while the button is disabled; with false, the button's
    // state is not consulted.
    auto f3 = [](ui::SpeedButton* botao, bool soHabilitado) {
        return [botao, soHabilitado](ui::Control&, int& key, ui::TShiftState) {
            if (key != ui::VK_F3) return;
            if (soHabilitado && !botao->Enabled()) return;
            botao->Click();
        };
    };
    DBE_Codigo->OnKeyDown = f3(SB_Codigo, false);
    DBE_CFOP->OnKeyDown = f3(SB_CFOP, false);
    DBE_CST->OnKeyDown = f3(SB_CST, false);
    DBE_Tipo_Baixa->OnKeyDown = f3(SB_Tipo_Baixa, true);
    DBE_Objeto_Custo->OnKeyDown = f3(SB_Objeto_Custo, true);
    DBE_Local->OnKeyDown = f3(SB_Local, true);
    DBE_Responsavel->OnKeyDown = f3(SB_Responsavel, true);
    SB_Tipo_Baixa->OnClick = [this](ui::Component&) { SB_Tipo_BaixaClick(); };
    SB_Objeto_Custo->OnClick = [this](ui::Component&) { SB_Objeto_CustoClick(); };
    SB_Local->OnClick = [this](ui::Component&) { SB_LocalClick(); };
    SB_Responsavel->OnClick = [this](ui::Component&) { SB_ResponsavelClick(); };
    DBE_Tipo_Baixa->OnExit = [this](ui::Component&) { DBE_Tipo_BaixaExit(); };
    DBE_Objeto_Custo->OnExit = [this](ui::Component&) { DBE_Objeto_CustoExit(); };
    DBE_Local->OnExit = [this](ui::Component&) { DBE_LocalExit(); };

    // Product, nature and situations.
    DBE_Codigo->OnEnter = [this](ui::Component&) { old_produto = Campo("CODIGO_PRODUTO")->AsString(); };
    DBE_Codigo->OnExit = [this](ui::Component&) { DBE_CodigoExit(); };
    SB_Codigo->OnClick = [this](ui::Component&) { SB_CodigoClick(); };
    // The nature before editing is remembered, so the exit method can tell a real change from
    // merely passing through the edit.
    DBE_CFOP->OnEnter = [this](ui::Component&) { old_cfop = Campo("CODIGO_NATUREZA_OPERACAO")->AsString(); };
    DBE_CFOP->OnExit = [this](ui::Component&) { DBE_CFOPExit(); };
    DBE_CFOP2->OnExit = [this](ui::Component&) { DBE_CFOPExit(); };
    DBE_CFOP2->OnKeyDown = f3(SB_CFOP2, true);
    SB_CFOP->OnClick = [this](ui::Component&) { SB_CFOPClick(); };
    SB_CFOP2->OnClick = [this](ui::Component&) { SB_CFOPClick(); };
    // One handler serves the edits of both layouts, since they show the same column. It keeps the
    // situation as it was on entry, for DBE_CSTExit to compare with.
    auto entraSituacao = [this](ui::Component&) { situacaoTributariaICMSAnterior = Campo("CODIGO_SITUACAO_TRIBUTARIA")->AsString(); };
    DBE_CST->OnEnter = entraSituacao;
    DBE_CST2->OnEnter = entraSituacao;
    DBE_CST->OnExit = [this](ui::Component&) { DBE_CSTExit(); };
    DBE_CST2->OnExit = [this](ui::Component&) { DBE_CSTExit(); };
    SB_CST->OnClick = [this](ui::Component&) { SB_CSTClick(); };
    DBE_CST_IPI->OnExit = [this](ui::Component&) { DBE_CST_IPIExit(); };
    DBE_CST_IPI2->OnExit = [this](ui::Component&) { DBE_CST_IPIExit(); };
    DBE_CST_PIS->OnExit = [this](ui::Component&) { DBE_CST_PISExit(); };
    // PIS and COFINS are handled separately in the complement layout, in contrast to the shared
    // DBE_CST_PISExit of the main one.
    DBE_CST_PIS2->OnExit = [this](ui::Component&) { DBE_CST_PIS2Exit(); };
    DBE_CST_COFINS2->OnExit = [this](ui::Component&) { DBE_CST_COFINS2Exit(); };
    SB_CST2->OnClick = [this](ui::Component&) { SB_CSTClick(); };
    SB_CST_IPI->OnClick = [this](ui::Component&) { SB_CST_IPIClick(); };
    SB_CST_IPI2->OnClick = [this](ui::Component&) { SB_CST_IPIClick(); };
    SB_CST_PIS->OnClick = [this](ui::Component&) { SB_CST_PISClick(); };
    // One method serves both searches; the column name passed says which of the two situations
    // receives the choice.
    SB_CST_PIS2->OnClick = [this](ui::Component&) { SB_CST_PIS_COFINS2Click("SITUACAO_TRIBUTARIA_PIS"); };
    SB_CST_COFINS2->OnClick = [this](ui::Component&) { SB_CST_PIS_COFINS2Click("SITUACAO_TRIBUTARIA_COFINS"); };
    DBE_CST2->OnKeyDown = f3(SB_CST2, false);
    DBE_CST_IPI->OnKeyDown = f3(SB_CST_IPI, false);
    DBE_CST_IPI2->OnKeyDown = f3(SB_CST_IPI2, false);
    DBE_CST_PIS->OnKeyDown = f3(SB_CST_PIS, false);
    DBE_CST_PIS2->OnKeyDown = f3(SB_CST_PIS2, false);
    DBE_CST_COFINS2->OnKeyDown = f3(SB_CST_COFINS2, false);

    // Complement and IVA layouts.
    btnRubro->OnClick = [this](ui::Component&) { btnRubroClick(); };
    edtRubro->OnKeyDown = f3(btnRubro, false);
    edtRubro->OnExit = [this](ui::Component&) { edtRubroExit(); };
    pcImpostosComplemento->OnChange = [this](ui::Component&) { pcImpostosComplementoChange(); };

    SB_Almoxarifado->OnClick = [this](ui::Component&) { SB_AlmoxarifadoClick(); };
    DBE_Almoxarifado->OnKeyDown = f3(SB_Almoxarifado, false);
    DBE_Almoxarifado->OnExit = [this](ui::Component&) { DBE_AlmoxarifadoExit(); };
    B_AdicionaAdiantamento->OnClick = [this](ui::Component&) { B_AdicionaAdiantamentoClick(); };
    B_ExcluiAdiantamento->OnClick = [this](ui::Component&) { B_ExcluiAdiantamentoClick(); };

    // Quantity, price, discount and total.
    DBE_Quantidade->OnEnter = [this](ui::Component&) { old_quantidade = Valor("QUANTIDADE"); };
    // The order is the same in the quantity, price and total handlers: the item's amounts first,
    // then ISS, then the exempted ICMS amount, so the later steps see the new amounts. The new
    // quantity is noted even when the item is not being edited, but nothing is written then.
    DBE_Quantidade->OnExit = [this](ui::Component&) {
        new_quantidade = Valor("QUANTIDADE");
        if (!Editando()) return;
        Recalcula();
        CalculaISS();
        CalculaValorDesoneracao();
    };
    DBE_Peso->OnEnter = [this](ui::Component&) { old_peso = Valor("PESO"); };
    // Like the quantity handler, but without the ISS step.
    DBE_Peso->OnExit = [this](ui::Component&) {
        new_peso = Valor("PESO");
        if (!Editando()) return;
        Recalcula();
        CalculaValorDesoneracao();
    };
    DBE_Valor_Unitario->OnEnter = [this](ui::Component&) { old_unitario = Valor("VALOR_UNITARIO"); };
    // Typing the unit price leads to the total. The reverse, from total to unit price, is done by
    // the handler of DBE_Valor_Total; each writes the amount that the operator did not type.
    DBE_Valor_Unitario->OnExit = [this](ui::Component&) {
        new_unitario = Valor("VALOR_UNITARIO");
        if (Editando()) {
            Valor_Total();
            CalculaISS();
            CalculaValorDesoneracao();
        }
        // With quantity and weight both zero there is nothing to multiply the price by, so the
        // total is opened for typing. With quantity 5 the edit is left as FormShow set it.
        if (Valor("QUANTIDADE") == 0 && Valor("PESO") == 0) DBE_Valor_Total->SetEnabled(true);
    };
    // Mirror of the unit price handler: the price is derived from the typed total, and with no
    // quantity or weight the price edit is opened as well.
    DBE_Valor_Total->OnExit = [this](ui::Component&) {
        if (Editando()) {
            Valor_Unitario();
            CalculaISS();
            CalculaValorDesoneracao();
        }
        if (Valor("QUANTIDADE") == 0 && Valor("PESO") == 0) DBE_Valor_Unitario->SetEnabled(true);
    };
    // Makes the exit handler for one of the two ways to give a discount. The edit left last sets
    // the mode that recalculation follows. Null or negative input is ignored before the mode
    // changes. Leaving the percentage at 5 selects PERC; leaving it at 0 selects PERC and also
    // zeroes DESCONTO_VALOR, so no discount survives in the other field. The captured pointers
    // refer to string literals, so they remain valid after LigaEventos returns.
    auto desconto = [this](const char* coluna, const char* modo, const char* outro) {
        return [this, coluna, modo, outro](ui::Component&) {
            data::Field* f = Campo(coluna);
            if (f->IsNull() || f->AsFloat() < 0) return;
            campoDesconto = QString::fromLatin1(modo);
            if (!Editando()) return;
            if (f->AsFloat() == 0) Define(outro, 0);
            Recalcula();
            CalculaValorDesoneracao();
        };
    };
    DBE_Desconto_Percentual->OnExit = desconto("DESCONTO_PERCENTUAL", "PERC", "DESCONTO_VALOR");
    DBE_Desconto_Valor->OnExit = desconto("DESCONTO_VALOR", "VALOR", "DESCONTO_PERCENTUAL");
    // A complementary note carries amounts entered on their own account, so leaving a tax edit
    // must not recalculate over them. Only a flag of 0 lets the recalculation run.
    auto recalculaNaoComplementar = [this](ui::Component&) {
        if (v_nota_complementar == 0 && Editando()) Recalcula();
    };
    // Edits of the main, complement and IVA layouts appear together because they show the same
    // item columns and follow the same rule.
    for (ui::DBEdit* e : {DBE_IPI, DBE_Aliquota_ICMS_ST, DBE_Reducao_ICMS_ST, DBE_Aliquota_PIS, DBE_Aliquota_COFINS, DBE_ICMS2,
                          DBE_Aliquota_ICMS_ST2, DBE_Reducao_ICMS_ST2, DBE_IPI2, DBE_ICMS, DBE_Base_ICMS, DBE_ICMS_Diferido,
                          DBE_IVA, DBE_Base_PIS, DBE_Base_COFINS})
        e->OnExit = recalculaNaoComplementar;
    // Leaving a whole complement tab also recalculates, which covers edits on it without an exit
    // handler of that kind.
    for (ui::TabSheet* t : {tsICMS, tsICMS_ST, tsIPI, tsPIS, tsCOFINS, tsOutros, tsIVA})
        t->OnExit = recalculaNaoComplementar;
    // Unlike the handlers just above, this one has no test for a complementary note: a typed IPI
    // amount leads to a recalculation in both cases.
    DBE_IPI_Valor->OnExit = [this](ui::Component&) {
        if (Editando()) Recalcula();
    };
    // A negative reduction is remembered as 0, so the comparison on exit starts from a valid rate.
    DBE_Reducao_ICMS->OnEnter = [this](ui::Component&) { old_reducao_base_icms = std::max(Valor("REDUCAO_BASE_ICMS"), 0.0); };
    // The reduction is read after Recalcula, so the comparison uses the value the item finally
    // holds. The benefit is worked out again only on a change: from 10 to 20 it runs and 20
    // becomes the new reference, while a second exit with 20 does nothing more.
    DBE_Reducao_ICMS->OnExit = [this](ui::Component&) {
        if (v_nota_complementar != 0 || !Editando()) return;
        Recalcula();
        const double r = Valor("REDUCAO_BASE_ICMS");
        if (r != old_reducao_base_icms) {
            CalculaDesoneracaoBeneficio();
            old_reducao_base_icms = std::max(r, 0.0);
        }
    };
    auto entraDesoneracao = [this](ui::Component&) { old_aliquota_desoneracao = std::max(Valor("ALIQUOTA_DESONERACAO"), 0.0); };
    // The exempted amount follows its rate. The rate just left becomes the new reference even if
    // the item was not being edited.
    auto saiDesoneracao = [this](ui::Component&) {
        if (Editando()) CalculaValorDesoneracao();
        old_aliquota_desoneracao = std::max(Valor("ALIQUOTA_DESONERACAO"), 0.0);
    };
    DBE_Aliquota_Desoneracao->OnEnter = entraDesoneracao;
    DBE_Aliquota_Desoneracao->OnExit = saiDesoneracao;
    DBE_Aliquota_Desoneracao2->OnEnter = entraDesoneracao;
    DBE_Aliquota_Desoneracao2->OnExit = saiDesoneracao;
    // Copies the handler already assigned to the main edit, so this line must stay below that
    // assignment. The exit, however, has a method of its own for the complement layout.
    DBE_Reducao_ICMS2->OnEnter = DBE_Reducao_ICMS->OnEnter;
    DBE_Reducao_ICMS2->OnExit = [this](ui::Component&) { DBE_Reducao_ICMS2Exit(); };
    // Base and rate of PIS share this handler, which is told by name which base, rate and amount
    // columns to work on. The next line copies it and therefore has to follow.
    DBE_Base_PIS2->OnExit = [this](ui::Component&) { BasePisCofins2Exit("BASE_CALCULO_PIS", "ALIQUOTA_PERCENTUAL_PIS", "VALOR_PIS_NFE"); };
    DBE_Aliquota_PIS2->OnExit = DBE_Base_PIS2->OnExit;
    // The COFINS counterpart, with the same method and the COFINS columns; it too is copied to the
    // rate edit straight after.
    DBE_Base_COFINS2->OnExit = [this](ui::Component&) {
        BasePisCofins2Exit("BASE_CALCULO_COFINS", "ALIQUOTA_PERCENTUAL_COFINS", "VALOR_COFINS_NFE");
    };
    DBE_Aliquota_COFINS2->OnExit = DBE_Base_COFINS2->OnExit;
    // In the complement layout a new ICMS base affects the exempted amount directly, without a
    // full recalculation.
    DBE_Base_ICMS2->OnExit = [this](ui::Component&) {
        if (Editando()) CalculaValorDesoneracao();
    };
    DBE_ISS_NFSE->OnExit = [this](ui::Component&) { CalculaISS(); };

    // Manual bases.
    for (ui::DBCheckBox* c : {chkLiberadaBaseICMS, chkLiberadaBasePIS, chkLiberadaBaseCofins, chkLiberadaBaseICMS2,
                              chkLiberadaBasePIS2, chkLiberadaBaseCofins2})
        c->OnClick = [this, c](ui::Component&) { chkLiberadaBaseClick(c); };

    // Monophasic ad-rem rates.
    DBE_AdRemICMSReten->OnEnter = [this](ui::Component&) { old_adRemICMSReten = std::max(Valor("ADREMICMSRETEN"), 0.0); };
    // Recalculates the single-phase tax only if the rate differs from the one noted on entry. The
    // next entry notes a fresh reference, so it need not be updated here.
    DBE_AdRemICMSReten->OnExit = [this](ui::Component&) {
        New_adRemICMSReten = Valor("ADREMICMSRETEN");
        if (New_adRemICMSReten != old_adRemICMSReten) CalculaICMSMonofasico();
    };
    DBE_AdRemICMSRet->OnEnter = [this](ui::Component&) { old_adRemICMSRet = std::max(Valor("ADREMICMSRET"), 0.0); };
    // Same rule for the rate of the tax retained earlier. Both groups lead to the same
    // calculation, which has the new values of both in members.
    DBE_AdRemICMSRet->OnExit = [this](ui::Component&) {
        New_adRemICMSRet = Valor("ADREMICMSRET");
        if (New_adRemICMSRet != old_adRemICMSRet) CalculaICMSMonofasico();
    };

    // DIFAL.
    btnCalcularDifal->OnClick = [this](ui::Component&) { btnCalcularDifalClick(); };
    // Both layouts share one calculation, as their DIFAL edits write to the same item columns.
    btnCalcularDifal2->OnClick = [this](ui::Component&) { btnCalcularDifalClick(); };
}
