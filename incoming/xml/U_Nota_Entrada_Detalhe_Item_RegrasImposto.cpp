/*
 * Shows, in one modal window, the ICMS, IPI and PIS/COFINS entry rules whose ids the caller
 * supplies. The constructor gives three queries their SQL and ties each to a vertical grid, but
 * opens none of them. ChamaTela stores the ids and shows the form; FormShow then runs the queries
 * with those ids, so the ids must be in place before the form appears. The field names listed for
 * the grids have to match the column names and aliases in the SQL. Nothing in this class writes to
 * the database.
 */
#include "incoming/xml/U_Nota_Entrada_Detalhe_Item_RegrasImposto.h"

#include <algorithm>

#include "core/U_DataModule_Library.h"
#include "platform/data/Field.h"
#include "platform/ui/GridDBVertical.h"
#include "platform/ui/StdCtrls.h"

namespace {

// Fetches one ICMS rule by its key. The inner join drops a rule whose category does not exist,
// while the left join keeps one without a fiscal classification and leaves its NCM null. Coded
// columns come with a readable twin: a nature or framing outside the listed codes gives a null
// description, a calculation form other than 'D', null included, reads as 'Base Única', and a null
// reduction reason counts as 9, 'Outros'. EXISTS tests the tax situation without multiplying the
// row, as a join could.
const QString kSqlICMS = QStringLiteral(
    "SELECT 0 SELECIONADO, I.ID_PARAMETRO_IMP_ENT_ICMS, I.SEQUENCIAL_CATEGORIA_ENTRADA, C.DESCRICAO "
    "DESCRICAO_CATEGORIA_ENTRADA,\n"
    "       I.UF_ORIGEM, I.UF_DESTINO, I.NATUREZA_ESTABELECIMENTO,\n"
    "       CASE NVL(I.NATUREZA_ESTABELECIMENTO, 0) WHEN 1 THEN 'Distribuidor' WHEN 2 THEN 'Fabricante'\n"
    "            WHEN 3 THEN 'Operador Logístico' WHEN 4 THEN 'Importador' END DESCRICAO_NATUREZA,\n"
    "       I.ENQUADRAMENTO_ESTABELECIMENTO,\n"
    "       CASE NVL(I.ENQUADRAMENTO_ESTABELECIMENTO, 0) WHEN 1 THEN 'Consumidor' WHEN 2 THEN 'Simples "
    "Nacional' END DESCRICAO_ENQUADRAMENTO,\n"
    "       I.ID_CLASSIFICACAO_FISCAL, CF.CODIGO_NCM, I.DATA_INICIAL, I.DATA_FINAL, "
    "I.CODIGO_NATUREZA_OPERACAO,\n"
    "       I.CODIGO_SITUACAO_TRIBUTARIA, I.ALIQUOTA, I.ALIQUOTA_REDUCAO, I.PERC_ST_INTERNO, I.PERC_ST_MVA, "
    "I.PERC_ST_REDUCAO,\n"
    "       I.ALIQUOTA_DIFERIMENTO, I.USUARIO_CRIACAO, I.DATA_CRIACAO, I.USUARIO_ALTERACAO, "
    "I.DATA_ALTERACAO,\n"
    "       I.ALIQUOTA_ORIGEM, I.ALIQUOTA_ICMS_INTERNO, I.ALIQUOTA_DIFERENCIAL, I.CREDITA_ICMS, "
    "I.CREDITA_ICMS_ST,\n"
    "       I.CREDITA_DIFERENCIAL_ALIQUOTA, I.FORMATO_ICMS_ST_RETIDO, I.DIFAL_FORMA_CALCULO,\n"
    "       CASE WHEN I.DIFAL_FORMA_CALCULO = 'D' THEN 'Base Dupla (Por Dentro)' ELSE 'Base Única (Por "
    "Fora)' END DESCRICAO_DIFAL_FORMA_CALCULO,\n"
    "       CASE WHEN EXISTS (SELECT 1 FROM VELDA_FIS.SITUACAO_TRIBUTARIA S\n"
    "                          WHERE S.CODIGO_SITUACAO_TRIBUTARIA = I.CODIGO_SITUACAO_TRIBUTARIA\n"
    "                            AND S.TRIBUTACAO_MONOFASICA = 1) THEN 'Sim' ELSE 'Não' END "
    "TRIBUTACAO_MONOFASICA,\n"
    "       NVL(I.MOTIVO_REDUCAO_AD_REM, 9) MOTIVO_REDUCAO_AD_REM,\n"
    "       CASE WHEN NVL(I.MOTIVO_REDUCAO_AD_REM, 9) = 9 THEN 'Outros' ELSE 'Transporte coletivo de "
    "passageiros' END DESC_MOTIVO_REDUCAO_AD_REM,\n"
    "       NVL(I.ALIQUOTA_DESTINO, 0) ALIQUOTA_DESTINO, NVL(I.ALIQUOTA_AD_REM_ICMS_RET_ANT, 0) "
    "ALIQUOTA_AD_REM_ICMS_RET_ANT\n"
    "  FROM VELDA_FIS.PARAMETRO_IMP_ENT_ICMS I\n"
    "  JOIN VELDA_MAT.CATEGORIA_NOTA_ENTRADA C ON C.SEQUENCIAL_CATEGORIA_NOTA_ENT = "
    "I.SEQUENCIAL_CATEGORIA_ENTRADA\n"
    "  LEFT JOIN VELDA_FIS.CLASSIFICACAO_FISCAL CF ON CF.ID_CLASSIFICACAO_FISCAL = "
    "I.ID_CLASSIFICACAO_FISCAL\n"
    " WHERE I.ID_PARAMETRO_IMP_ENT_ICMS = :id_parametro_imp_ent_icms");

// The supplier is found through ID_ENTIDADE with a left join, so a rule not tied to any supplier
// still appears, with CGC and RAZAO_SOCIAL null. The category is an inner join, as in the ICMS
// query, and must exist for the rule to be returned.
const QString kSqlIPI = QStringLiteral(
    "SELECT 0 SELECIONADO, I.ID_PARAMETRO_IMP_ENT_IPI, I.SEQUENCIAL_CATEGORIA_ENTRADA, C.DESCRICAO "
    "DESCRICAO_CATEGORIA_ENTRADA,\n"
    "       I.ID_ENTIDADE, F.CGC, F.RAZAO_SOCIAL, I.ID_CLASSIFICACAO_FISCAL, CF.CODIGO_NCM, I.DATA_INICIAL, "
    "I.DATA_FINAL,\n"
    "       I.CODIGO_SITUACAO_TRIBUTARIA, I.ALIQUOTA, I.CREDITA_IPI, I.DEBITA_IPI,\n"
    "       I.USUARIO_CRIACAO, I.DATA_CRIACAO, I.USUARIO_ALTERACAO, I.DATA_ALTERACAO\n"
    "  FROM VELDA_FIS.PARAMETRO_IMP_ENT_IPI I\n"
    "  JOIN VELDA_MAT.CATEGORIA_NOTA_ENTRADA C ON C.SEQUENCIAL_CATEGORIA_NOTA_ENT = "
    "I.SEQUENCIAL_CATEGORIA_ENTRADA\n"
    "  LEFT JOIN VELDA_MAT.FORNECEDOR F ON F.ID_ENTIDADE = I.ID_ENTIDADE\n"
    "  LEFT JOIN VELDA_FIS.CLASSIFICACAO_FISCAL CF ON CF.ID_CLASSIFICACAO_FISCAL = "
    "I.ID_CLASSIFICACAO_FISCAL\n"
    " WHERE I.ID_PARAMETRO_IMP_ENT_IPI = :id_parametro_imp_ent_ipi");

// Joined like the IPI query. The framing codes have their own meaning here: 1 is 'Pessoa
// Jurídica', whereas in the ICMS query 1 is 'Consumidor', so the two CASE lists cannot be shared.
// A null or unlisted code matches no WHEN and gives a null description.
const QString kSqlPISCOFINS = QStringLiteral(
    "SELECT 0 SELECIONADO, P.ID_PARAMETRO_IMP_ENT_PISCOFINS, P.SEQUENCIAL_CATEGORIA_ENTRADA, C.DESCRICAO "
    "DESCRICAO_CATEGORIA_ENTRADA,\n"
    "       P.ID_ENTIDADE, F.CGC, F.RAZAO_SOCIAL, P.ENQUADRAMENTO_ESTABELECIMENTO,\n"
    "       CASE P.ENQUADRAMENTO_ESTABELECIMENTO WHEN 1 THEN 'Pessoa Jurídica' WHEN 2 THEN 'Pessoa Física'\n"
    "            WHEN 3 THEN 'Consumidor Final' END DESCRICAO_ENQUADRAMENTO,\n"
    "       P.ID_CLASSIFICACAO_FISCAL, CF.CODIGO_NCM, P.DATA_INICIAL, P.DATA_FINAL, P.CODIGO_BASE_CREDITO, "
    "P.CODIGO_TIPO_CREDITO,\n"
    "       P.CODIGO_SITUACAO_TRIBUTARIA, P.ALIQUOTA_PIS, P.ALIQUOTA_COFINS, P.CREDITO_PRESUMIDO, "
    "P.CREDITA_PIS, P.CREDITA_COFINS,\n"
    "       P.USUARIO_CRIACAO, P.DATA_CRIACAO, P.USUARIO_ALTERACAO, P.DATA_ALTERACAO\n"
    "  FROM VELDA_FIS.PARAMETRO_IMP_ENT_PISCOFINS P\n"
    "  JOIN VELDA_MAT.CATEGORIA_NOTA_ENTRADA C ON C.SEQUENCIAL_CATEGORIA_NOTA_ENT = "
    "P.SEQUENCIAL_CATEGORIA_ENTRADA\n"
    "  LEFT JOIN VELDA_MAT.FORNECEDOR F ON F.ID_ENTIDADE = P.ID_ENTIDADE\n"
    "  LEFT JOIN VELDA_FIS.CLASSIFICACAO_FISCAL CF ON CF.ID_CLASSIFICACAO_FISCAL = "
    "P.ID_CLASSIFICACAO_FISCAL\n"
    " WHERE P.ID_PARAMETRO_IMP_ENT_PISCOFINS = :id_parametro_imp_ent_piscofins");

// One visible grid row, held as pointers to string literals, which last as long as the program.
struct Linha {
    // Column name in the query, read as Latin-1; plain ASCII names are enough for it.
    const char* campo;
    // Caption shown to the user. It carries accents, so Preenche decodes it as UTF-8; Latin-1
    // would garble "Alíquota".
    const char* titulo;
    // Display format, or an empty string when the row has none of its own.
    const char* formato;
};

// Adds the rows of one grid, the hidden ones first and then the visible ones in list order. That
// order is relied upon: CriaGrades finds the last visible ICMS row at the end of the grid's list.
void Preenche(ui::DBVerticalGrid* g, std::initializer_list<Linha> linhas,
              std::initializer_list<const char*> ocultos) {
    // A hidden row has no caption to show, so its field name serves for both; the final false is
    // what keeps it out of sight.
    for (const char* o : ocultos) g->AddRow(QString::fromLatin1(o), QString::fromLatin1(o), QString(), false);
    for (const Linha& l : linhas)
        g->AddRow(QString::fromLatin1(l.campo), QString::fromUtf8(l.titulo), QString::fromLatin1(l.formato));
}

// Gives the named fields two decimals and a thousands separator. FindField returns null for a name
// the query lacks, and such a name is passed over without an error, so a misspelt one shows up
// only as an unformatted value.
void FormataCampos(data::Query& q, std::initializer_list<const char*> campos) {
    for (const char* c : campos)
        if (data::Field* f = q.FindField(QString::fromLatin1(c)))
            f->SetDisplayFormat(QStringLiteral("#,0.00"));
}

// Runs a query again for another key. It is closed first because a new parameter value does not
// change rows already fetched. A key that matches no rule leaves the query open and empty. The
// parameter name must be the one written in the SQL.
void Reabre(data::Query& q, const char* parametro, double chave) {
    q.Close();
    q.ParamByName(QString::fromLatin1(parametro))->SetAsFloat(chave);
    q.Open();
}

}  // namespace

// Builds the whole window in code. Each data source holds the address of its query, and both are
// members of the form, so they last as long as the grids that use them.
TF_Nota_Entrada_Detalhe_Item_RegrasImposto::TF_Nota_Entrada_Detalhe_Item_RegrasImposto(ui::Component* owner)
    : ui::Form(owner, QStringLiteral("F_Nota_Entrada_Detalhe_Item_RegrasImposto")),
      Q_ICMS(&Data_Base(), "Q_ICMS"),
      Q_IPI(&Data_Base(), "Q_IPI"),
      Q_PISCOFINS(&Data_Base(), "Q_PISCOFINS"),
      DS_ICMS(&Q_ICMS, QStringLiteral("DS_ICMS")),
      DS_IPI(&Q_IPI, QStringLiteral("DS_IPI")),
      DS_PISCOFINS(&Q_PISCOFINS, QStringLiteral("DS_PISCOFINS")) {
    SetCaption(QStringLiteral("Regras de Impostos de Entrada"));
    SetPosition(ui::poScreenCenter);
    SetBorderIcons(ui::biSystemMenu | ui::biMaximize);
    SetClientWidth(1128);
    SetClientHeight(632);
    // The texts are only assigned here; the queries are opened in FormShow, when the rule ids are
    // known.
    Q_ICMS.SQL().SetText(kSqlICMS);
    Q_IPI.SQL().SetText(kSqlIPI);
    Q_PISCOFINS.SQL().SetText(kSqlPISCOFINS);

    // The controls are created with the form as owner, and the destructor is defaulted, so no
    // control is deleted by hand in this class.
    ToolBar1 = new ui::ToolBar(this, QStringLiteral("ToolBar1"), this);
    ToolBar1->SetAlign(ui::alTop);
    ToolBar1->SetColor(ui::clWhite);
    B_Sair = ToolBar1->AddButton(QStringLiteral("B_Sair"), QStringLiteral("&Sair"));
    B_Sair->SetHint(QStringLiteral("Fechar a janela"));
    B_Sair->SetShowHint(true);
    B_Sair->OnClick = [this](ui::Component& s) { B_SairClick(s); };

    GB_ICMS = new ui::GroupBox(this, QStringLiteral("GB_ICMS"), this);
    GB_ICMS->SetCaption(QStringLiteral(" ICMS "));
    GB_IPI = new ui::GroupBox(this, QStringLiteral("GB_IPI"), this);
    GB_IPI->SetCaption(QStringLiteral(" IPI "));
    GB_PISCOFINS = new ui::GroupBox(this, QStringLiteral("GB_PISCOFINS"), this);
    GB_PISCOFINS->SetCaption(QStringLiteral(" PIS/COFINS "));
    // The form is the owner of each grid, but the group box is its parent, so the grid is drawn
    // and aligned inside the box.
    cxDBVerticalGridICMS = new ui::DBVerticalGrid(this, QStringLiteral("cxDBVerticalGridICMS"), GB_ICMS);
    cxDBVerticalGridIPI = new ui::DBVerticalGrid(this, QStringLiteral("cxDBVerticalGridIPI"), GB_IPI);
    cxDBVerticalGridPISCOFINS =
        new ui::DBVerticalGrid(this, QStringLiteral("cxDBVerticalGridPISCOFINS"), GB_PISCOFINS);
    // Each grid fills its box, which leaves FormResize with only the three boxes to place.
    for (ui::DBVerticalGrid* g : {cxDBVerticalGridICMS, cxDBVerticalGridIPI, cxDBVerticalGridPISCOFINS})
        g->SetAlign(ui::alClient);
    // The rows are defined before the data sources are attached, so each grid already knows its
    // fields when it first meets its data.
    CriaGrades();
    cxDBVerticalGridICMS->SetDataSource(&DS_ICMS);
    cxDBVerticalGridIPI->SetDataSource(&DS_IPI);
    cxDBVerticalGridPISCOFINS->SetDataSource(&DS_PISCOFINS);

    // The handlers capture this and are stored in the form itself, so they do not outlive the
    // object they point to.
    OnShow = [this](ui::Component& s) { FormShow(s); };
    OnResize = [this](ui::Component& s) { FormResize(s); };
    // Called once by hand to give the boxes a first layout without waiting for a resize. It has to
    // come after the toolbar and the boxes are created, since it uses them all.
    FormResize(*this);
}

TF_Nota_Entrada_Detalhe_Item_RegrasImposto::~TF_Nota_Entrada_Detalhe_Item_RegrasImposto() = default;

// Lists the fields of the three grids. A code that has a readable description in the query is kept
// as a hidden row and the description is shown, as with NATUREZA_ESTABELECIMENTO and
// DESCRICAO_NATUREZA. Renaming an alias in the SQL means renaming it here too.
void TF_Nota_Entrada_Detalhe_Item_RegrasImposto::CriaGrades() {
    Preenche(cxDBVerticalGridICMS,
             {{"ID_PARAMETRO_IMP_ENT_ICMS", "Código Regra", ""},
              {"SEQUENCIAL_CATEGORIA_ENTRADA", "Código Categoria", ""},
              {"DESCRICAO_CATEGORIA_ENTRADA", "Categoria", ""},
              {"UF_ORIGEM", "UF Origem", ""},
              {"UF_DESTINO", "UF Destino", ""},
              {"DESCRICAO_NATUREZA", "Natureza", ""},
              {"DESCRICAO_ENQUADRAMENTO", "Enquadramento", ""},
              {"CODIGO_NCM", "NCM", ""},
              {"DATA_INICIAL", "Data Inicial", "dd/mm/yyyy hh:mm"},
              {"DATA_FINAL", "Data Final", "dd/mm/yyyy hh:mm"},
              {"CODIGO_NATUREZA_OPERACAO", "CFOP", ""},
              {"CODIGO_SITUACAO_TRIBUTARIA", "CST", ""},
              {"ALIQUOTA", "Alíquota", ",0.0000"},
              {"ALIQUOTA_REDUCAO", "Redução", ",0.00"},
              {"PERC_ST_INTERNO", "ST Interna", ",0.00"},
              {"PERC_ST_MVA", "ST MVA", ",0.00"},
              {"PERC_ST_REDUCAO", "ST Redução", ",0.00"},
              {"ALIQUOTA_DIFERIMENTO", "Alíquota Diferimento", ",0.0000"},
              {"USUARIO_CRIACAO", "Usuário Criação", ""},
              {"DATA_CRIACAO", "Data Criação", ""},
              {"USUARIO_ALTERACAO", "Usuário Alteração", ""},
              {"DATA_ALTERACAO", "Data Alteração", ""},
              {"ALIQUOTA_ORIGEM", "Alíquota Origem", ",0.00"},
              {"ALIQUOTA_ICMS_INTERNO", "Alíq. ICMS Interno", ",0.00"},
              {"ALIQUOTA_DIFERENCIAL", "Alíquota Diferencial", ",0.00"},
              {"DESCRICAO_DIFAL_FORMA_CALCULO", "Forma Cálculo", ""},
              {"TRIBUTACAO_MONOFASICA", "Monofásico", ""},
              {"DESC_MOTIVO_REDUCAO_AD_REM", "Motivo Redução ad rem", ""},
              {"ALIQUOTA_DESTINO", "Percentual Destino", ",0.0000"},
              {"ALIQUOTA_AD_REM_ICMS_RET_ANT", "Alíq.ad rem ICMS Retido Ant.", ",0.0000"}},
             {"SELECIONADO", "NATUREZA_ESTABELECIMENTO", "ENQUADRAMENTO_ESTABELECIMENTO",
              "ID_CLASSIFICACAO_FISCAL"});
    // Puts the full wording behind the shortened caption of the last row. It depends on
    // ALIQUOTA_AD_REM_ICMS_RET_ANT closing the visible list: a row added after it would receive
    // this hint instead. The const_cast is there because Rows() gives read-only access.
    const_cast<ui::DBVerticalGridRow&>(cxDBVerticalGridICMS->Rows().back()).Hint =
        QStringLiteral("Alíquota ad rem ICMS Retido Anteriormente");
    // The hint was written straight into the row, so the grid is told to refresh explicitly.
    cxDBVerticalGridICMS->Refresh();
    // Wider than the 110 of the other two grids, because the ICMS captions are longer.
    cxDBVerticalGridICMS->SetHeaderWidth(160);

    // IPI rules can be tied to a supplier, so this grid shows ID_ENTIDADE, CGC and RAZAO_SOCIAL
    // where the ICMS one shows states and nature. On a rule without a supplier the last two stay
    // blank.
    Preenche(cxDBVerticalGridIPI,
             {{"ID_PARAMETRO_IMP_ENT_IPI", "Código Regra", ""},
              {"SEQUENCIAL_CATEGORIA_ENTRADA", "Código Categoria", ""},
              {"DESCRICAO_CATEGORIA_ENTRADA", "Categoria", ""},
              {"ID_ENTIDADE", "Fornecedor", ""},
              {"CGC", "CNPJ", ""},
              {"RAZAO_SOCIAL", "Razão Social", ""},
              {"CODIGO_NCM", "NCM", ""},
              {"DATA_INICIAL", "Data Inicial", ""},
              {"DATA_FINAL", "Data Final", ""},
              {"CODIGO_SITUACAO_TRIBUTARIA", "CST", ""},
              {"ALIQUOTA", "Alíquota", ",0.00"},
              {"USUARIO_CRIACAO", "Usuário Criação", ""},
              {"DATA_CRIACAO", "Data Criação", ""},
              {"USUARIO_ALTERACAO", "Usuário Alteração", ""},
              {"DATA_ALTERACAO", "Data Alteração", ""}},
             {"SELECIONADO", "ID_CLASSIFICACAO_FISCAL"});
    cxDBVerticalGridIPI->SetHeaderWidth(110);

    // Has separate rates for PIS and COFINS. ENQUADRAMENTO_ESTABELECIMENTO stays hidden because
    // its description, worded by this query's own CASE, is shown in its place.
    Preenche(cxDBVerticalGridPISCOFINS,
             {{"ID_PARAMETRO_IMP_ENT_PISCOFINS", "Código Regra", ""},
              {"SEQUENCIAL_CATEGORIA_ENTRADA", "Código Categoria", ""},
              {"DESCRICAO_CATEGORIA_ENTRADA", "Categoria", ""},
              {"ID_ENTIDADE", "Fornecedor", ""},
              {"CGC", "CNPJ", ""},
              {"RAZAO_SOCIAL", "Razão Social", ""},
              {"DESCRICAO_ENQUADRAMENTO", "Enquadramento", ""},
              {"CODIGO_NCM", "NCM", ""},
              {"DATA_INICIAL", "Data Inicial", ""},
              {"DATA_FINAL", "Data Final", ""},
              {"CODIGO_BASE_CREDITO", "Base de Crédito", ""},
              {"CODIGO_TIPO_CREDITO", "Tipo de Crédito", ""},
              {"CODIGO_SITUACAO_TRIBUTARIA", "CST", ""},
              {"ALIQUOTA_PIS", "Alíquota PIS", ",0.00"},
              {"ALIQUOTA_COFINS", "Alíquota COFINS", ",0.00"},
              {"CREDITO_PRESUMIDO", "Crédito Presumido", ",0.00"},
              {"USUARIO_CRIACAO", "Usuário Criação", ""},
              {"DATA_CRIACAO", "Data Criação", ""},
              {"USUARIO_ALTERACAO", "Usuário Alteração", ""},
              {"DATA_ALTERACAO", "Data Alteração", ""}},
             {"SELECIONADO", "ENQUADRAMENTO_ESTABELECIMENTO", "ID_CLASSIFICACAO_FISCAL"});
    cxDBVerticalGridPISCOFINS->SetHeaderWidth(110);
}

// Entry point for callers. The ids are stored first because FormShow reads them during ShowModal,
// which returns only after the user leaves the window. A later call with other ids works on the
// same instance, since each showing runs the queries again.
void TF_Nota_Entrada_Detalhe_Item_RegrasImposto::ChamaTela(double ID_ParametroICMS, double ID_ParametroIPI,
                                                           double ID_ParametroPISCOFINS) {
    vID_ParametroICMS = ID_ParametroICMS;
    vID_ParametroIPI = ID_ParametroIPI;
    vID_ParametroPISCOFINS = ID_ParametroPISCOFINS;
    ShowModal();
    Close();
}

// Loads the three rules each time the form is shown. An id without a rule leaves its grid without
// data and does not affect the other two.
void TF_Nota_Entrada_Detalhe_Item_RegrasImposto::FormShow(ui::Component&) {
    Reabre(Q_ICMS, "id_parametro_imp_ent_icms", vID_ParametroICMS);
    // The formats are applied after the query is opened, when its fields are there to be found.
    FormataCampos(
        Q_ICMS, {"ALIQUOTA", "ALIQUOTA_REDUCAO", "PERC_ST_INTERNO", "PERC_ST_MVA", "PERC_ST_REDUCAO",
                 "ALIQUOTA_DIFERIMENTO", "ALIQUOTA_DIFERENCIAL", "ALIQUOTA_ORIGEM", "ALIQUOTA_ICMS_INTERNO"});
    Reabre(Q_IPI, "id_parametro_imp_ent_ipi", vID_ParametroIPI);
    FormataCampos(Q_IPI, {"ALIQUOTA"});
    Reabre(Q_PISCOFINS, "id_parametro_imp_ent_piscofins", vID_ParametroPISCOFINS);
    FormataCampos(Q_PISCOFINS, {"ALIQUOTA_PIS", "ALIQUOTA_COFINS", "CREDITO_PRESUMIDO"});
    // Refreshed last, so the grids are redrawn with both the new rows and the field formats in
    // place.
    for (ui::DBVerticalGrid* g : {cxDBVerticalGridICMS, cxDBVerticalGridIPI, cxDBVerticalGridPISCOFINS})
        g->Refresh();
}

// Lays the three boxes side by side under the toolbar, with the ICMS box 50 wider than the others.
// For a Width of 1000, w is 900 / 3 - 30 = 270: ICMS runs from 0 to 320, IPI from 320 to 590 and
// PIS/COFINS from 590 to 860.
void TF_Nota_Entrada_Detalhe_Item_RegrasImposto::FormResize(ui::Component&) {
    // A form narrower than the margins gives no room to the boxes rather than a wrapped width.
    const int w = std::max(0, (Width() - 100) / 3 - 30);
    const int topo = ToolBar1->Top() + ToolBar1->Height();
    // Whatever height the toolbar leaves, or 0 when the form is shorter than that.
    const int altura = std::max(0, Height() - topo);
    GB_ICMS->SetBounds(0, topo, w + 50, altura);
    GB_IPI->SetBounds(w + 50, topo, w, altura);
    GB_PISCOFINS->SetBounds(2 * w + 50, topo, w, altura);
    // The grids are aligned to their boxes, so each box must lay out its contents again once its
    // bounds have changed.
    for (ui::GroupBox* g : {GB_ICMS, GB_IPI, GB_PISCOFINS}) g->AlignControls();
}

void TF_Nota_Entrada_Detalhe_Item_RegrasImposto::B_SairClick(ui::Component&) {
    // Setting a modal result is what ends ShowModal and lets ChamaTela go on. ChamaTela does not
    // look at the value, so mrCancel carries no meaning for its callers.
    SetModalResult(ui::mrCancel);
}
