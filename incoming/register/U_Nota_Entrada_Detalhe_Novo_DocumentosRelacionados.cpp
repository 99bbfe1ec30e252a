// TF_Nota_Entrada_Detalhe_Novo: the tab "Documentos Relacionados": the kind of the related documents, the
// manual apportionment box and the list of the note's related documents, with the columns each kind shows.
// Adding, modifying and deleting rows belong to the tab's own rules.

#include "core/U_DataModule_Library.h"
#include "incoming/register/U_Nota_Entrada_Detalhe_Novo.h"
#include "incoming/register/U_Nota_Entrada_Novo.h"
#include "platform/data/Field.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/GridCx.h"
#include "platform/ui/StdCtrls.h"

namespace {

// Hands out the incoming note's query owned by the register form, so this tab reads and writes the
// same current row as that form. F_Nota_Entrada_Novo must exist before this is called: the pointer
// is dereferenced without a test, and Campo passes through here as well.
data::Query& Nota() {
    return F_Nota_Entrada_Novo->Q_Nota_Entrada;
}

// Looks the field up on the note's current row at each call, so no field pointer is kept across a
// reopening of the query. Names are taken as Latin-1, which suits the plain ASCII column names
// passed here.
data::Field* Campo(const char* nome) {
    return Nota().FieldByName(QLatin1String(nome));
}

// Searches the columns by the data field they are bound to, not by component name or position, so
// reordering the grid does not disturb the callers. The comparison is case-sensitive. With no
// match the result is nullptr, which is why callers test the pointer before they touch Visible.
ui::GridColumn* Coluna(ui::GridTableView* grade, const char* campo) {
    for (int i = 0; i < grade->ColumnCount(); ++i)
        if (grade->Columns(i)->DataBinding.FieldName == QLatin1String(campo)) return grade->Columns(i);
    return nullptr;
}

}  // namespace

// Sets the two SQL texts, links the data sources and builds the controls, but opens neither query;
// ReabreDocumentosRelacionados does that. It has to run before the other methods, which use the
// combo, the box and the grid view without testing them. The eight selections match by position:
// the first one names the columns and all have twenty-eight, padded with NULL or 0. A new column
// therefore goes into the same place, with a compatible type, in all eight.
void TF_Nota_Entrada_Detalhe_Novo::CriaDocumentosRelacionados() {
    // The five kinds a note may relate, in the combo's order.
    Q_TipoDocRelacionados.SQL().SetText(QStringLiteral(
        "SELECT 'NE' CODIGO, 'Nota Entrada' DESCRICAO, 1 ORDEM FROM DUAL\n"
        "UNION ALL SELECT 'NS', 'Nota Saída', 2 FROM DUAL\n"
        "UNION ALL SELECT 'RG', 'Recebimento de Gado', 3 FROM DUAL\n"
        "UNION ALL SELECT 'NP', 'Nota Fiscal Produtor', 4 FROM DUAL\n"
        "UNION ALL SELECT 'CT', 'CT-e', 5 FROM DUAL\n"
        " ORDER BY 3"));
    // The note's related rows, one selection per kind of document they name: incoming notes of a client
    // and of a supplier, outgoing notes, producer notes of a cattle reception (without and with the
    // reception), what an imported XML gave for a document it did not find, typed producer notes and CT-e.
    q_DocumentosRelacionados.SQL().SetText(QStringLiteral(
        // 1. Incoming notes of a client.
        "SELECT DECODE(D.TIPO, 'I', 'Inconsistência', 'Entrada') TIPO, NE.ESPECIE, NE.SERIE,\n"
        "       NE.NOTA_ENTRADA NUMERO_DOCUMENTO, NE.DATA_EMISSAO, NE.DATA_ENTRADA, C.RAZAO_SOCIAL CLIENTE_FORNECEDOR,\n"
        "       NE.VALOR_TOTAL, D.ID_NOTA_ENTRADA_DOCUMENTOS, C.CGC CODIGO_FORNECEDOR, NULL CODIGO_ENTIDADE,\n"
        "       NULL DESCRICAO_FORNECEDOR, NULL DESCRICAO_NOTA, D.ID_RECEBIMENTO_GADO, D.ID_NOTA_FISCAL_PRODUTOR,\n"
        "       D.SEQUENCIAL_NOTA_ENTRADA, NULL SEQUENCIAL_NOTA_SAIDA, D.NOTA_ENTRADA_RELACIONADA,\n"
        "       D.NOTA_SAIDA_RELACIONADA, D.SEQUENCIAL_ROMANEIO, 0 VALOR_FRETE, NF.CHAVE_ACESSO,\n"
        "       NVL(D.VALOR_RATEIO, 0) VALOR_RATEIO, D.NP_MODELO_DOCUMENTO_FISCAL, D.NP_ID_PROPRIEDADE_RURAL,\n"
        "       NULL DESC_PROPRIEDADE_RURAL, D.NP_ID_ENTIDADE, D.ID_CTE\n"
        "  FROM VELDA_MAT.NOTA_ENTRADA_DOCUMENTOS D\n"
        "  JOIN VELDA_MAT.NOTA_ENTRADA NE ON NE.SEQUENCIAL_NOTA_ENTRADA = D.NOTA_ENTRADA_RELACIONADA\n"
        "  JOIN VELDA_FIN.CLIENTE C ON C.CODIGO_CLIENTE = NE.CODIGO_CLIENTE\n"
        "  LEFT JOIN VELDA_NFE.NOTA_FISCAL NF ON NF.ID_NOTA_FISCAL = NE.ID_NOTA_FISCAL\n"
        " WHERE D.NP_NUMERO_NOTA_FISCAL_PRODUTOR IS NULL AND D.TIPO <> 'C'\n"
        "   AND D.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA\n"
        "UNION\n"
        // 2. Incoming notes of a supplier, with the freight of the orders the related notes delivered.
        "SELECT DECODE(D.TIPO, 'I', 'Inconsistência', 'Entrada'), NE.ESPECIE, NE.SERIE, NE.NOTA_ENTRADA,\n"
        "       NE.DATA_EMISSAO, NE.DATA_ENTRADA, F.RAZAO_SOCIAL, NE.VALOR_TOTAL, D.ID_NOTA_ENTRADA_DOCUMENTOS, F.CGC,\n"
        "       NULL, F.RAZAO_SOCIAL, NULL, D.ID_RECEBIMENTO_GADO, D.ID_NOTA_FISCAL_PRODUTOR, D.SEQUENCIAL_NOTA_ENTRADA,\n"
        "       NULL, D.NOTA_ENTRADA_RELACIONADA, D.NOTA_SAIDA_RELACIONADA, D.SEQUENCIAL_ROMANEIO,\n"
        "       (SELECT NVL(SUM(OC.FRETE), 0) FROM VELDA_MAT.ORDEM_COMPRA OC\n"
        "         WHERE EXISTS (SELECT 1 FROM VELDA_MAT.ORDEM_COMPRA_ENTREGUE OE\n"
        "                         JOIN VELDA_MAT.NOTA_ENTRADA_DOCUMENTOS D2\n"
        "                           ON D2.NOTA_ENTRADA_RELACIONADA = OE.SEQUENCIAL_NOTA_ENTRADA\n"
        "                        WHERE D2.SEQUENCIAL_NOTA_ENTRADA = D.SEQUENCIAL_NOTA_ENTRADA\n"
        "                          AND OE.ANO_ORDEM_COMPRA = OC.ANO_ORDEM_COMPRA\n"
        "                          AND OE.NUMERO_ORDEM_COMPRA = OC.NUMERO_ORDEM_COMPRA)),\n"
        "       NF.CHAVE_ACESSO, NVL(D.VALOR_RATEIO, 0), D.NP_MODELO_DOCUMENTO_FISCAL, D.NP_ID_PROPRIEDADE_RURAL, NULL,\n"
        "       D.NP_ID_ENTIDADE, D.ID_CTE\n"
        "  FROM VELDA_MAT.NOTA_ENTRADA_DOCUMENTOS D\n"
        "  JOIN VELDA_MAT.NOTA_ENTRADA NE ON NE.SEQUENCIAL_NOTA_ENTRADA = D.NOTA_ENTRADA_RELACIONADA\n"
        "  JOIN VELDA_MAT.FORNECEDOR F ON F.CODIGO_FORNECEDOR = NE.CODIGO_FORNECEDOR\n"
        "  LEFT JOIN VELDA_NFE.NOTA_FISCAL NF ON NF.ID_NOTA_FISCAL = NE.ID_NOTA_FISCAL\n"
        " WHERE D.NP_NUMERO_NOTA_FISCAL_PRODUTOR IS NULL AND D.TIPO <> 'C'\n"
        "   AND D.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA\n"
        "UNION\n"
        // 3. Outgoing notes, with the freight their order pays.
        "SELECT DECODE(D.TIPO, 'I', 'Inconsistência', 'Saída'), NS.ESPECIE, NS.SERIE, NS.NOTA_SAIDA, NS.DATA_EMISSAO,\n"
        "       NS.DATA_EMISSAO, CS.RAZAO_SOCIAL, 0, D.ID_NOTA_ENTRADA_DOCUMENTOS, NULL, NULL, NULL, NULL,\n"
        "       D.ID_RECEBIMENTO_GADO, D.ID_NOTA_FISCAL_PRODUTOR, D.SEQUENCIAL_NOTA_ENTRADA, NS.SEQUENCIAL_NOTA_SAIDA,\n"
        "       D.NOTA_ENTRADA_RELACIONADA, D.NOTA_SAIDA_RELACIONADA, NS.SEQUENCIAL_ROMANEIO,\n"
        "       NVL(PD.VALOR_FRETE_PAGAR, 0), D.CHAVE_ACESSO, 0, D.NP_MODELO_DOCUMENTO_FISCAL,\n"
        "       D.NP_ID_PROPRIEDADE_RURAL, NULL, D.NP_ID_ENTIDADE, D.ID_CTE\n"
        "  FROM VELDA_MAT.NOTA_ENTRADA_DOCUMENTOS D\n"
        "  JOIN VELDA_MAT.NOTA_SAIDA NS ON NS.SEQUENCIAL_NOTA_SAIDA = D.NOTA_SAIDA_RELACIONADA\n"
        "  LEFT JOIN VELDA_FIN.CLIENTE CS ON CS.CODIGO_CLIENTE = NS.CODIGO_CLIENTE\n"
        "  LEFT JOIN VELDA_VEN.PEDIDO PD ON PD.SEQUENCIAL_PEDIDO = NS.SEQUENCIAL_PEDIDO\n"
        " WHERE D.TIPO <> 'C' AND D.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA\n"
        "UNION\n"
        // 4. Producer notes without a reception: one reception of the note's cattle order.
        "SELECT DECODE(D.TIPO, 'I', 'Inconsistência', 'Recebimento'), NFP.ESPECIE, NFP.SERIE, NFP.NUMERO_NOTA,\n"
        "       NFP.DATA_EMISSAO, NFP.DATA_EMISSAO, FP.RAZAO_SOCIAL, 0, D.ID_NOTA_ENTRADA_DOCUMENTOS, FP.CGC, NULL,\n"
        "       FP.RAZAO_SOCIAL, NFP.NUMERO_NOTA || ' - ' || TO_CHAR(NFP.DATA_EMISSAO, 'DD/MM/YYYY'),\n"
        "       RG.ID_RECEBIMENTO_GADO, D.ID_NOTA_FISCAL_PRODUTOR, D.SEQUENCIAL_NOTA_ENTRADA, NULL,\n"
        "       D.NOTA_ENTRADA_RELACIONADA, D.NOTA_SAIDA_RELACIONADA, D.SEQUENCIAL_ROMANEIO, NVL(RG.VALOR_FRETE, 0),\n"
        "       NULL, 0, D.NP_MODELO_DOCUMENTO_FISCAL, D.NP_ID_PROPRIEDADE_RURAL, NULL, D.NP_ID_ENTIDADE, D.ID_CTE\n"
        "  FROM VELDA_MAT.NOTA_ENTRADA_DOCUMENTOS D\n"
        "  JOIN VELDA_PEC.NOTA_FISCAL_PRODUTOR NFP ON NFP.ID_NOTA_FISCAL_PRODUTOR = D.ID_NOTA_FISCAL_PRODUTOR\n"
        "  LEFT JOIN VELDA_MAT.FORNECEDOR FP ON FP.CODIGO_FORNECEDOR = (SELECT MIN(F2.CODIGO_FORNECEDOR)\n"
        "             FROM VELDA_MAT.FORNECEDOR F2 WHERE F2.ID_ENTIDADE = NFP.ID_ENTIDADE)\n"
        "  LEFT JOIN VELDA_PEC.RECEBIMENTO_GADO RG ON RG.ID_RECEBIMENTO_GADO =\n"
        "            (SELECT MIN(R2.ID_RECEBIMENTO_GADO) FROM VELDA_PEC.RECEBIMENTO_GADO R2\n"
        "              WHERE R2.ID_ORDEM_COMPRA_GADO = NFP.ID_ORDEM_COMPRA_GADO)\n"
        " WHERE D.ID_RECEBIMENTO_GADO IS NULL AND D.TIPO <> 'C'\n"
        "   AND D.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA\n"
        "UNION\n"
        // 5. Producer notes with their reception.
        "SELECT DECODE(D.TIPO, 'I', 'Inconsistência', 'Recebimento'), NFP.ESPECIE, NFP.SERIE, NFP.NUMERO_NOTA,\n"
        "       NFP.DATA_EMISSAO, NFP.DATA_EMISSAO, FP.RAZAO_SOCIAL, 0, D.ID_NOTA_ENTRADA_DOCUMENTOS, FP.CGC, NULL,\n"
        "       FP.RAZAO_SOCIAL, NFP.NUMERO_NOTA || ' - ' || TO_CHAR(NFP.DATA_EMISSAO, 'DD/MM/YYYY'),\n"
        "       RG.ID_RECEBIMENTO_GADO, D.ID_NOTA_FISCAL_PRODUTOR, D.SEQUENCIAL_NOTA_ENTRADA, NULL,\n"
        "       D.NOTA_ENTRADA_RELACIONADA, D.NOTA_SAIDA_RELACIONADA, D.SEQUENCIAL_ROMANEIO, NVL(RG.VALOR_FRETE, 0),\n"
        "       NULL, 0, D.NP_MODELO_DOCUMENTO_FISCAL, D.NP_ID_PROPRIEDADE_RURAL, NULL, D.NP_ID_ENTIDADE, D.ID_CTE\n"
        "  FROM VELDA_MAT.NOTA_ENTRADA_DOCUMENTOS D\n"
        "  JOIN VELDA_PEC.NOTA_FISCAL_PRODUTOR NFP ON NFP.ID_NOTA_FISCAL_PRODUTOR = D.ID_NOTA_FISCAL_PRODUTOR\n"
        "  JOIN VELDA_PEC.RECEBIMENTO_GADO RG ON RG.ID_RECEBIMENTO_GADO = D.ID_RECEBIMENTO_GADO\n"
        "  LEFT JOIN VELDA_MAT.FORNECEDOR FP ON FP.CODIGO_FORNECEDOR = (SELECT MIN(F2.CODIGO_FORNECEDOR)\n"
        "             FROM VELDA_MAT.FORNECEDOR F2 WHERE F2.ID_ENTIDADE = NFP.ID_ENTIDADE)\n"
        " WHERE D.TIPO <> 'C' AND D.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA\n"
        "UNION\n"
        // 6. Documents an imported XML referenced and the system did not find, as the XML gave them.
        "SELECT DECODE(D.TIPO, 'I', 'Inconsistência', 'Recebimento'), D.MODELO, D.SERIE, D.NUMERO_DOCUMENTO,\n"
        "       D.DATA_EMISSAO, D.DATA_EMISSAO, NULL, 0, D.ID_NOTA_ENTRADA_DOCUMENTOS, NULL, NULL,\n"
        "       DECODE(D.MODELO, 'NFP', 'NFP não encontrada', 'nfe não encontrada'), NULL, D.ID_RECEBIMENTO_GADO,\n"
        "       D.ID_NOTA_FISCAL_PRODUTOR, D.SEQUENCIAL_NOTA_ENTRADA, NULL, D.NOTA_ENTRADA_RELACIONADA,\n"
        "       D.NOTA_SAIDA_RELACIONADA, D.SEQUENCIAL_ROMANEIO, 0, D.CHAVE_ACESSO, NVL(D.VALOR_RATEIO, 0),\n"
        "       D.NP_MODELO_DOCUMENTO_FISCAL, D.NP_ID_PROPRIEDADE_RURAL, NULL, D.NP_ID_ENTIDADE, D.ID_CTE\n"
        "  FROM VELDA_MAT.NOTA_ENTRADA_DOCUMENTOS D\n"
        " WHERE D.NOTA_ENTRADA_RELACIONADA IS NULL AND D.NOTA_SAIDA_RELACIONADA IS NULL\n"
        "   AND D.ID_NOTA_FISCAL_PRODUTOR IS NULL AND D.NP_NUMERO_NOTA_FISCAL_PRODUTOR IS NULL AND D.TIPO <> 'C'\n"
        "   AND D.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA\n"
        "UNION\n"
        // 7. Producer notes typed by hand, with the breeder and his farm.
        "SELECT DECODE(D.TIPO, 'I', 'Inconsistência', 'Nota Fiscal Produtor'), D.NP_ESPECIE, D.NP_SERIE,\n"
        "       D.NP_NUMERO_NOTA_FISCAL_PRODUTOR, D.NP_DATA_EMISSAO, D.NP_DATA_EMISSAO, EP.RAZAO_SOCIAL,\n"
        "       NVL(D.VALOR_RATEIO, 0), D.ID_NOTA_ENTRADA_DOCUMENTOS, EP.CPF_CNPJ, EP.CODIGO_ENTIDADE, NULL, NULL,\n"
        "       D.ID_RECEBIMENTO_GADO, D.ID_NOTA_FISCAL_PRODUTOR, D.SEQUENCIAL_NOTA_ENTRADA, NULL,\n"
        "       D.NOTA_ENTRADA_RELACIONADA, D.NOTA_SAIDA_RELACIONADA, D.SEQUENCIAL_ROMANEIO, 0, D.NP_CHAVE_ACESSO,\n"
        "       NVL(D.VALOR_RATEIO, 0), D.NP_MODELO_DOCUMENTO_FISCAL, D.NP_ID_PROPRIEDADE_RURAL, PR.DESCRICAO,\n"
        "       D.NP_ID_ENTIDADE, D.ID_CTE\n"
        "  FROM VELDA_MAT.NOTA_ENTRADA_DOCUMENTOS D\n"
        "  JOIN VELDA_VEN.ENTIDADE EP ON EP.ID_ENTIDADE = D.NP_ID_ENTIDADE\n"
        "  LEFT JOIN VELDA_PEC.PROPRIEDADE_RURAL PR ON PR.ID_PROPRIEDADE_RURAL = D.NP_ID_PROPRIEDADE_RURAL\n"
        " WHERE D.TIPO IN ('P', 'I') AND D.NP_NUMERO_NOTA_FISCAL_PRODUTOR IS NOT NULL\n"
        "   AND D.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA\n"
        "UNION\n"
        // 8. CT-e, under this note's supplier (its client when it has none).
        "SELECT 'CT-e', CT.ESPECIE, CT.SERIE, CT.NUMERO_DOCUMENTO, CT.DATA_EMISSAO, CT.DATA_EMISSAO,\n"
        "       CASE WHEN N.CODIGO_FORNECEDOR IS NULL THEN CN.RAZAO_SOCIAL ELSE FN.RAZAO_SOCIAL END,\n"
        "       NVL(CT.VALOR_PRESTACAO_SERVICO_TOTAL, 0), D.ID_NOTA_ENTRADA_DOCUMENTOS,\n"
        "       CASE WHEN N.CODIGO_FORNECEDOR IS NULL THEN CN.CGC ELSE FN.CGC END, NULL, NULL, NULL, D.ID_RECEBIMENTO_GADO,\n"
        "       D.ID_NOTA_FISCAL_PRODUTOR, D.SEQUENCIAL_NOTA_ENTRADA, NULL, D.NOTA_ENTRADA_RELACIONADA,\n"
        "       D.NOTA_SAIDA_RELACIONADA, D.SEQUENCIAL_ROMANEIO, 0, CT.CHAVE_ACESSO, NVL(D.VALOR_RATEIO, 0),\n"
        "       D.NP_MODELO_DOCUMENTO_FISCAL, D.NP_ID_PROPRIEDADE_RURAL, NULL, D.NP_ID_ENTIDADE, D.ID_CTE\n"
        "  FROM VELDA_MAT.NOTA_ENTRADA_DOCUMENTOS D\n"
        "  JOIN VELDA_FIS.CTE CT ON CT.ID_CTE = D.ID_CTE\n"
        "  JOIN VELDA_MAT.NOTA_ENTRADA N ON N.SEQUENCIAL_NOTA_ENTRADA = D.SEQUENCIAL_NOTA_ENTRADA\n"
        "  LEFT JOIN VELDA_MAT.FORNECEDOR FN ON FN.CODIGO_FORNECEDOR = N.CODIGO_FORNECEDOR\n"
        "  LEFT JOIN VELDA_FIN.CLIENTE CN ON CN.CODIGO_CLIENTE = N.CODIGO_CLIENTE\n"
        " WHERE D.TIPO = 'C' AND D.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA\n"
        " ORDER BY 9"));
    // The list query above sorts by its ninth column, ID_NOTA_ENTRADA_DOCUMENTOS, so a column
    // inserted before it means changing that number too. UNION drops equal rows, but every
    // selection carries that key, so two different related rows are never merged into one.
    DS_TipoDocRelacionados.SetDataSet(&Q_TipoDocRelacionados);
    DS_DocumentosRelacionados.SetDataSet(&q_DocumentosRelacionados);
    // Formats are set after opening because the fields are looked up in the opened result. The
    // handler runs on every opening, including those made by ReabreDocumentosRelacionados.
    q_DocumentosRelacionados.AfterOpen = [this](data::Dataset&) {
        // FindField is tested for null, so a column taken out of the SQL is simply skipped here
        // instead of breaking the opening.
        for (const char* c : {"VALOR_TOTAL", "VALOR_FRETE", "VALOR_RATEIO"})
            if (data::Field* f = q_DocumentosRelacionados.FindField(QLatin1String(c)))
                f->SetDisplayFormat(QStringLiteral("0.00"));
        // The mask has 44 digit places, the length of a fiscal document's access key: 2 + 4 + 14
        // (the CNPJ, punctuated as usual) + 2 + 3 + 9 + 9 + 1. The 0 after the first semicolon
        // keeps the punctuation out of the stored value, and the underscore marks an empty place.
        if (data::Field* f = q_DocumentosRelacionados.FindField(QStringLiteral("CHAVE_ACESSO")))
            f->SetEditMask(QStringLiteral("99-9999-99.999.999/9999-99-99-999-999999999-999999999-9;0;_"));
    };

    // The combo and the box edit the note itself. When the register form does not exist they are
    // bound to this form's own main source, so the controls can still be built.
    data::DataSource* fonte = F_Nota_Entrada_Novo ? &F_Nota_Entrada_Novo->DS_Nota_Entrada : &DS_MainTable;
    // The strip is 31 high: the combo's 21 with a margin of 5 above and below. It is aligned to
    // the top, and the grid created later takes the rest of the tab.
    pnlDocRelacionados = new ui::Panel(this, QStringLiteral("pnlDocRelacionados"), tsDocumentosRelacionados);
    pnlDocRelacionados->SetAlign(ui::alTop);
    pnlDocRelacionados->SetHeight(31);
    auto* lblTipo = new ui::Label(this, QStringLiteral("lblTipoDocRelacionados"), pnlDocRelacionados);
    lblTipo->SetCaption(QStringLiteral("Tipo"));
    lblTipo->SetBounds(8, 8, 30, 15);
    // The combo works on two datasets: it lists the rows of Q_TipoDocRelacionados, showing
    // DESCRICAO, and stores the chosen CODIGO in the note's TIPO_DOCUMENTOS_RELACIONADOS. Choosing
    // "CT-e", for example, stores CT.
    dbcomboTipo = new ui::DBLookupComboBox(this, QStringLiteral("dbcomboTipo"), pnlDocRelacionados);
    dbcomboTipo->SetBounds(40, 5, 170, 21);
    dbcomboTipo->SetListSource(&DS_TipoDocRelacionados);
    dbcomboTipo->SetKeyField(QStringLiteral("CODIGO"));
    dbcomboTipo->SetListField(QStringLiteral("DESCRICAO"));
    dbcomboTipo->SetDataSource(fonte);
    dbcomboTipo->SetDataField(QStringLiteral("TIPO_DOCUMENTOS_RELACIONADOS"));
    // Runs on a selection, so the apportionment box and the freight column follow the new kind at
    // once. The handler takes the kind from the list's current row, through
    // TipoDocRelacionadosAtual.
    dbcomboTipo->OnSelect = [this](ui::Component&) { dbcomboTipoCloseUp(); };
    checkRateioManual = new ui::DBCheckBox(this, QStringLiteral("checkRateioManual"), pnlDocRelacionados);
    checkRateioManual->SetCaption(QStringLiteral("Rateio Manual"));
    checkRateioManual->SetBounds(224, 7, 110, 17);
    // These two values are what the note stores in RATEIO_MANUAL.
    // AplicaDocumentosRelacionadosAbertura and dbcomboTipoCloseUp compare the field with 0, so a
    // change of the values here has to be made there too.
    checkRateioManual->SetValueChecked(QStringLiteral("1"));
    checkRateioManual->SetValueUnchecked(QStringLiteral("0"));
    checkRateioManual->SetDataSource(fonte);
    checkRateioManual->SetDataField(QStringLiteral("RATEIO_MANUAL"));
    checkRateioManual->OnClick = [this](ui::Component&) { checkRateioManualClick(); };

    grd_DocRelacionados = new ui::cxGrid(this, QStringLiteral("grd_DocRelacionados"), tsDocumentosRelacionados);
    grd_DocRelacionados->SetAlign(ui::alClient);
    // The view holds the columns and the data link; it appears in the grid only through the level
    // that the next statement adds.
    view_DocRelacionados = new ui::GridTableView(this, QStringLiteral("view_DocRelacionados"));
    grd_DocRelacionados->Levels()->Add(QStringLiteral("grd_DocRelacionadosLevel1"))->SetGridView(view_DocRelacionados);
    // The order of this table is the order in which the columns are created. VALOR_RATEIO,
    // VALOR_FRETE, DATA_EMISSAO and DATA_ENTRADA are later found again through Coluna by these
    // same names; renaming one here would make its show and hide step do nothing, without an
    // error.
    for (const auto& [campo, titulo, largura] : std::initializer_list<std::tuple<const char*, const char*, int>>{
             {"VALOR_RATEIO", "Rateio", 80},
             {"ESPECIE", "Espécie", 72},
             {"SERIE", "Série", 56},
             {"NUMERO_DOCUMENTO", "Documento", 96},
             {"DATA_ENTRADA", "Data Entrada", 100},
             {"DATA_EMISSAO", "Data Emissão", 100},
             {"CLIENTE_FORNECEDOR", "Cliente/Fornecedor", 200},
             {"VALOR_TOTAL", "Valor Documento", 124},
             {"VALOR_FRETE", "Valor Frete", 96},
             {"SEQUENCIAL_ROMANEIO", "Romaneio", 88}}) {
        // The component name is the view's name plus the field, such as view_DocRelacionadosSERIE,
        // so it stays unique as long as a field appears only once in the table.
        ui::GridColumn* c = view_DocRelacionados->CreateColumn(QStringLiteral("view_DocRelacionados") + QLatin1String(campo));
        c->DataBinding.FieldName = QString::fromLatin1(campo);
        // Titles carry accents, as in "Espécie", and need the UTF-8 conversion; the field names
        // are plain ASCII.
        c->Caption = QString::fromUtf8(titulo);
        c->Width = largura;
        const QLatin1String nome(campo);
        // Only the three money columns get a total. The footer row that shows these sums is
        // switched on below, with OptionsView.Footer.
        if (nome == QLatin1String("VALOR_RATEIO") || nome == QLatin1String("VALOR_TOTAL") ||
            nome == QLatin1String("VALOR_FRETE"))
            view_DocRelacionados->DataController.Summary.AddFooterItem(c, ui::skSum, QStringLiteral(" ,0.00;- ,0.00"));
    }
    // Rows change only through the dialog and the delete button.
    view_DocRelacionados->OptionsData.Editing = false;
    view_DocRelacionados->OptionsView.GroupByBox = false;
    view_DocRelacionados->OptionsView.Footer = true;
    view_DocRelacionados->DataController.SetDataSource(&DS_DocumentosRelacionados);
    // Comes last, when the panel, the combo, the box, the grid and its view already exist.
    CriaAcoesDocumentosRelacionados();
}

// Reloads the list for the note's current row and then puts the kind list back on the note's kind.
// AplicaDocumentosRelacionadosAbertura and ExibeColunasDocumentosRelacionados depend on both
// results, so they belong after this call.
void TF_Nota_Entrada_Detalhe_Novo::ReabreDocumentosRelacionados() {
    // The query is closed first so that the following Open runs with the new key instead of
    // keeping the previous note's rows. A null key gives an empty list, since no row equals NULL
    // in SQL.
    q_DocumentosRelacionados.Close();
    q_DocumentosRelacionados.ParamByName(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"))
        ->SetValue(Campo("SEQUENCIAL_NOTA_ENTRADA")->Value());
    q_DocumentosRelacionados.Open();
    // Reopening moves the kind list's cursor, so the Locate below has to come after it. When the
    // note has no kind yet, no Locate is made, and TipoDocRelacionadosAtual answers with whatever
    // row the list stands on, not with an empty string.
    Q_TipoDocRelacionados.Close();
    Q_TipoDocRelacionados.Open();
    dbcomboTipo->RefreshList();
    // The kind list stands on the note's kind, as the combo shows it.
    if (!Campo("TIPO_DOCUMENTOS_RELACIONADOS")->IsNull())
        Q_TipoDocRelacionados.Locate(QStringLiteral("CODIGO"), Campo("TIPO_DOCUMENTOS_RELACIONADOS")->Value());
}

// Reads the kind from the list's cursor and not from the note's field, so it is right only while
// that cursor follows the combo. A closed or empty list gives an empty string, which matches none
// of the kinds the callers compare with.
QString TF_Nota_Entrada_Detalhe_Novo::TipoDocRelacionadosAtual() const {
    if (!Q_TipoDocRelacionados.Active() || Q_TipoDocRelacionados.IsEmpty()) return QString();
    return Q_TipoDocRelacionados.FieldByName(QStringLiteral("CODIGO"))->AsString();
}

// Sets the state of the controls from what is already saved. It needs the related rows loaded and
// the kind list positioned, both done by ReabreDocumentosRelacionados.
void TF_Nota_Entrada_Detalhe_Novo::AplicaDocumentosRelacionadosAbertura() {
    // Once rows exist, the kind and the way of apportioning are locked, because the rows were
    // entered under them. Only an empty list leaves the choice open, and then the box depends on
    // the kind.
    if (!q_DocumentosRelacionados.IsEmpty()) {
        dbcomboTipo->SetEnabled(false);
        checkRateioManual->SetEnabled(false);
    } else {
        // Only related incoming notes can be apportioned by hand.
        const bool ne = TipoDocRelacionadosAtual() == QLatin1String("NE");
        checkRateioManual->SetVisible(ne);
        checkRateioManual->SetEnabled(ne);
    }
    // This step only hides the column; it never shows it. With RATEIO_MANUAL at 1 the column keeps
    // its present state, and checkRateioManualClick is what makes it visible.
    if (ui::GridColumn* c = Coluna(view_DocRelacionados, "VALOR_RATEIO"))
        if (Campo("RATEIO_MANUAL")->AsInteger() == 0) c->Visible = false;
}

// Chooses the columns that make sense for the current kind. It does not touch VALOR_RATEIO, which
// follows the apportionment box.
void TF_Nota_Entrada_Detalhe_Novo::ExibeColunasDocumentosRelacionados() {
    // The company's parameters are loaded on first need and reused while the query stays open. The
    // company code must be set before Open, and the freight test below reads its field from this
    // query.
    if (!Q_Parametros.Active()) {
        Q_Parametros.ParamByName(QStringLiteral("codigo_empresa"))->SetValue(Campo("CODIGO_EMPRESA")->Value());
        Q_Parametros.Open();
    }
    // This only locks. With an empty or closed list both controls keep the state that the other
    // methods gave them.
    if (q_DocumentosRelacionados.Active() && !q_DocumentosRelacionados.IsEmpty()) {
        dbcomboTipo->SetEnabled(false);
        checkRateioManual->SetEnabled(false);
    }
    const QString tipo = TipoDocRelacionadosAtual();
    // Freight is shown only when three conditions hold together: outgoing notes, a note marked as
    // freight, and the company parameter at 1. With kind NS, EH_FRETE 1 and the parameter at 0,
    // the column is hidden; with kind NE it is hidden whatever the other two say.
    const bool frete = tipo == QLatin1String("NS") && Campo("EH_FRETE")->AsInteger() == 1 &&
                       Q_Parametros.FieldByName(QStringLiteral("FECHAMENTO_FRETE_FATURAMENTO"))->AsInteger() == 1;
    if (ui::GridColumn* c = Coluna(view_DocRelacionados, "VALOR_FRETE")) c->Visible = frete;
    // One date column is shown at a time. Only the selections of incoming notes bring a separate
    // entry date; the others, CT-e included, repeat the issue date in DATA_ENTRADA. For CT the
    // column titled as the issue date is used, and for the remaining kinds DATA_ENTRADA.
    const bool emissao = tipo == QLatin1String("CT");
    if (ui::GridColumn* c = Coluna(view_DocRelacionados, "DATA_EMISSAO")) c->Visible = emissao;
    if (ui::GridColumn* c = Coluna(view_DocRelacionados, "DATA_ENTRADA")) c->Visible = !emissao;
}

// Brings the box, the note's RATEIO_MANUAL and the freight column into line with the kind just
// chosen.
void TF_Nota_Entrada_Detalhe_Novo::dbcomboTipoCloseUp() {
    // Everything below reads or writes the note's fields, so without the register form or with its
    // query closed there is nothing to adjust.
    if (!F_Nota_Entrada_Novo || !Nota().Active()) return;
    const QString tipo = TipoDocRelacionadosAtual();
    if (tipo != QLatin1String("NE")) {
        checkRateioManual->SetVisible(false);
        checkRateioManual->SetEnabled(false);
        // Manual apportionment is cleared when the kind is not NE, otherwise a hidden box would
        // leave a 1 in the note. The comparison is made as text, so an empty value also differs
        // from "0" and is turned into 0. A note already at 0 is left alone and is not put into
        // edit mode for nothing.
        if (Campo("RATEIO_MANUAL")->AsString() != QLatin1String("0")) {
            // A field can be written only while its dataset is editing or inserting. Edit is
            // called only from other states, so a note being inserted stays in insertion.
            if (Nota().State() != data::dsEdit && Nota().State() != data::dsInsert) Nota().Edit();
            Campo("RATEIO_MANUAL")->SetAsInteger(0);
        }
    } else {
        // For NE the box is offered again, but its value is not changed: the user decides whether
        // to tick it.
        checkRateioManual->SetVisible(true);
        checkRateioManual->SetEnabled(true);
    }
    // Same rule as in ExibeColunasDocumentosRelacionados, except that the parameters are not
    // opened here. While they are closed the result is false and the freight column stays hidden;
    // the Active test also has to come before the field is read.
    const bool frete = tipo == QLatin1String("NS") && Campo("EH_FRETE")->AsInteger() == 1 &&
                       Q_Parametros.Active() &&
                       Q_Parametros.FieldByName(QStringLiteral("FECHAMENTO_FRETE_FATURAMENTO"))->AsInteger() == 1;
    if (ui::GridColumn* c = Coluna(view_DocRelacionados, "VALOR_FRETE")) c->Visible = frete;
}

// Makes the apportionment column follow the box: ticked shows it, unticked hides it. Only the grid
// changes here; the box itself carries the value to RATEIO_MANUAL through its data binding.
void TF_Nota_Entrada_Detalhe_Novo::checkRateioManualClick() {
    if (ui::GridColumn* c = Coluna(view_DocRelacionados, "VALOR_RATEIO")) c->Visible = checkRateioManual->Checked();
}
