/*
 * Keeps the register of stored print layouts and supplies what printing with them needs: three SQL
 * texts, the lookup of a template by description and the paper form. The Sql functions return text
 * alone; whoever runs one sets its parameter and opens the query. CarregaLayout joins the lookup
 * to the report engine, and the caller brings the pipelines that the template refers to by name.
 * The form lists the layouts and hands its own MainTable to the detail form for inserting,
 * changing and deleting. FormCreate creates that detail form, so it has to run before the button
 * handlers use it.
 */
#include "edoc/manager/printing/U_LayoutNotaFiscal.h"

#include "core/U_DataModule_Library.h"
#include "core/U_VELDA.h"
#include "edoc/manager/printing/U_LayoutNotaFiscalDetalhe.h"
#include "platform/data/DataSource.h"
#include "platform/data/Query.h"
#include "platform/report/Formularios.h"
#include "platform/report/Report.h"
#include "platform/report/Template.h"
#include "platform/rtl/Exceptions.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/GridDBGrid.h"
#include "platform/ui/StdCtrls.h"

// Points to the register created last. The constructor sets it and the destructor clears it, so it
// is null while no register exists, and code that uses it has to allow for that.
TF_LayoutNotaFiscal* F_LayoutNotaFiscal = nullptr;

// ---------------------------------------------------------------- the note data of the layouts

QString SqlNotaFiscalLayout() {
    // The receiver's tax id with a "-" before its check digit; the IVA of the items at 5 and 10 %.
    return QStringLiteral(
        "SELECT N.ID_NOTA_FISCAL, N.CODIGO_EMPRESA, N.ESPECIE, N.SERIE, N.NUMERO_DOCUMENTO, N.SITUACAO,\n"
        "       N.DATA_EMISSAO, TO_CHAR(NVL(N.DATA_CRIACAO, N.DATA_EMISSAO), 'HH24:MI:SS') HORA_EMISSAO,\n"
        "       N.VALOR_TOTAL, N.CATEGORIA, V.FANTASIA_EMIT, V.CNPJ_EMIT, V.LOGRADOURO_EMIT, V.NUMERO_EMIT,\n"
        "       V.BAIRRO_EMIT, V.MUNICIPIO_EMIT, V.UF_EMIT, V.FONE_EMIT, V.NOME_DEST,\n"
        "       CASE WHEN LENGTH(V.CNPJ_CPF_DEST) > 1\n"
        "            THEN SUBSTR(V.CNPJ_CPF_DEST, 1, LENGTH(V.CNPJ_CPF_DEST) - 1) || '-' || "
        "SUBSTR(V.CNPJ_CPF_DEST, -1)\n"
        "            ELSE V.CNPJ_CPF_DEST END CNPJ_DEST,\n"
        "       V.INSCRICAO_ESTADUAL_DEST, V.LOGRADOURO_DEST, V.NUMERO_DEST, V.BAIRRO_DEST, "
        "V.MUNICIPIO_DEST, V.UF_DEST,\n"
        "       V.TELEFONE_DEST, V.XNOME_TRANS TRANSPORTADORA, V.CPF_CNPJ_TRANS, V.XENDER_TRANS, V.PLACA,\n"
        "       V.QUANTIDADE_VOLUMES, V.ESPECIE_VOLUMES, V.PESO_BRUTO, V.PESO_LIQUIDO,\n"
        "       V.INFORMACOES_COMPLEMENTARES OBSERVACAO_CORPO,\n"
        "       TO_CHAR(N.VALOR_TOTAL, 'FM999999990D00') VALOR_TOTAL_FORMATADO,\n"
        "       TO_CHAR(V.TOTAL_PRODUTOS, 'FM999999990D00') TOTAL_PRODUTOS_FORMATADO,\n"
        "       TO_CHAR(V.VALOR_DESCONTO, 'FM999999990D00') VALOR_DESCONTO_FORMATADO,\n"
        "       C.ID_LAYOUT_NOTA_FISCAL, C.DESCRICAO DESC_CATEGORIA,\n"
        "       CASE WHEN NVL(CP.TIPO_CONDICAO, 0) = 0 THEN 'CONTADO' ELSE 'CREDITO' END CONDICAO_VENDA,\n"
        "       CP.DESCRICAO DESCRICAO_CONDICAO,\n"
        "       (SELECT MAX(PC.DIAS) FROM VELDA_VEN.PARCELA_CONDICAO PC\n"
        "         WHERE PC.SEQUENCIAL_CONDICAO_PAGAMENTO = CP.SEQUENCIAL_CONDICAO_PAGAMENTO) PRAZO,\n"
        "       VELDA.EXTENSO_ESPANHOL(N.VALOR_TOTAL, P.CODIGO_INDICE) VALOR_TOTAL_EXTENSO,\n"
        "       VELDA.EXTENSO_INGLES(N.VALOR_TOTAL, P.CODIGO_INDICE) VALOR_TOTAL_EXTENSO_INGLES,\n"
        "       (SELECT NVL(SUM(I.VALOR_ICMS), 0) FROM VELDA_NFE.VW_ITEM_NFE2 I\n"
        "         WHERE I.ID_NOTA_FISCAL = N.ID_NOTA_FISCAL AND I.ALIQUOTA_ICMS = 5) VALOR_IVA_5,\n"
        "       (SELECT NVL(SUM(I.VALOR_ICMS), 0) FROM VELDA_NFE.VW_ITEM_NFE2 I\n"
        "         WHERE I.ID_NOTA_FISCAL = N.ID_NOTA_FISCAL AND I.ALIQUOTA_ICMS = 10) VALOR_IVA_10,\n"
        "       (SELECT NVL(SUM(I.VALOR_ICMS), 0) FROM VELDA_NFE.VW_ITEM_NFE2 I\n"
        "         WHERE I.ID_NOTA_FISCAL = N.ID_NOTA_FISCAL AND I.ALIQUOTA_ICMS IN (5, 10)) VALOR_IVA,\n"
        "       N.VALOR_TOTAL VALOR_LIQUIDO,\n"
        "       R.DATA_SAIDA DATA_SAIDA_ROMANEIO, R.PLACA_VEICULO, R.NOME_MOTORISTA, R.CPF_MOTORISTA,\n"
        "       S.SEQUENCIAL_ROMANEIO, S.SEQUENCIAL_PEDIDO,\n"
        "       SUBSTR(VELDA_VEN.CODIGO_NATUREZA(S.SEQUENCIAL_NOTA_SAIDA), 1, 4) NATUREZA_CODIGO,\n"
        "       VELDA_VEN.DESCRICAO_NATUREZA(S.SEQUENCIAL_NOTA_SAIDA) NATUREZA_DESCRICAO,\n"
        "       'EMBARQUE No.: ' || S.SEQUENCIAL_ROMANEIO || ' Pedido: ' || S.SEQUENCIAL_PEDIDO || ' NF: ' "
        "||\n"
        "       N.NUMERO_DOCUMENTO RODAPE\n"
        "  FROM VELDA_NFE.NOTA_FISCAL N\n"
        "  LEFT JOIN VELDA_NFE.VW_NFE2 V ON V.ID_NOTA_FISCAL = N.ID_NOTA_FISCAL\n"
        "  LEFT JOIN VELDA_MAT.NOTA_SAIDA S ON S.ID_NOTA_FISCAL = N.ID_NOTA_FISCAL\n"
        "  LEFT JOIN VELDA_VEN.PEDIDO P ON P.SEQUENCIAL_PEDIDO = S.SEQUENCIAL_PEDIDO\n"
        "  LEFT JOIN VELDA_VEN.CATEGORIA_PEDIDO C ON C.SEQUENCIAL_CATEGORIA_PEDIDO = N.CATEGORIA\n"
        "  LEFT JOIN VELDA_VEN.CONDICAO_PAGAMENTO CP\n"
        "    ON CP.SEQUENCIAL_CONDICAO_PAGAMENTO = NVL(S.SEQUENCIAL_CONDICAO_PAGAMENTO, "
        "P.SEQUENCIAL_CONDICAO_PAGAMENTO)\n"
        "  LEFT JOIN VELDA_VEN.ROMANEIO R ON R.SEQUENCIAL_ROMANEIO = S.SEQUENCIAL_ROMANEIO\n"
        " WHERE N.ID_NOTA_FISCAL = :ID_NOTA_FISCAL");
}

// One row per item, with the note's totals repeated on each row: SUM ... OVER () runs over the
// whole inner result, so a layout can print a total from whichever row it stands on. An item of 10
// pieces and 250 kg with the unit KG gives QUANTIDADE 250 and PESO 10; with another unit it gives
// 10 and 250. BASE_EXENTA takes a rate of 0 or null, BASE_5 and BASE_10 just their own rate, so an
// item at 7 % adds to none of the three.
QString SqlItemNotaLayout() {
    // Weight units show the weight as the quantity and the pieces as the weight, as the receipts do.
    return QStringLiteral(
        "SELECT X.*, SUM(X.BASE_EXENTA) OVER () TOTAL_BASE_EXENTA, SUM(X.BASE_5) OVER () TOTAL_BASE_5,\n"
        "       SUM(X.BASE_10) OVER () TOTAL_BASE_10, SUM(X.QUANTIDADE) OVER () TOTAL_QUANTIDADE,\n"
        "       SUM(X.PESO) OVER () TOTAL_PESO FROM (\n"
        "SELECT I.ID_NOTA_FISCAL, I.CODIGO_PRODUTO, I.DESCRICAO, I.NCM, LPAD(I.CST_ICMS, 3, '0') CST,\n"
        "       I.UNIDADE_MEDIDA UNIDADE, I.QUANTIDADE QUANTIDADE_COMERCIAL,\n"
        "       CASE WHEN I.UNIDADE_MEDIDA = 'KG' THEN NVL(I.PESO, 0) ELSE NVL(I.QUANTIDADE, 0) END "
        "QUANTIDADE,\n"
        "       CASE WHEN I.UNIDADE_MEDIDA = 'KG' THEN NVL(I.QUANTIDADE, 0) ELSE NVL(I.PESO, 0) END PESO,\n"
        "       TO_CHAR(TO_NUMBER(I.VALOR_UNITARIO), 'FM999990D00') VALOR_UNITARIO,\n"
        "       TO_CHAR(I.TOTAL_ITEM, 'FM999990D00000') VALOR_TOTAL, I.TOTAL_ITEM,\n"
        "       CASE WHEN NVL(I.ALIQUOTA_ICMS, 0) = 0 THEN I.TOTAL_ITEM ELSE 0 END BASE_EXENTA,\n"
        "       CASE WHEN I.ALIQUOTA_ICMS = 5 THEN I.TOTAL_ITEM ELSE 0 END BASE_5,\n"
        "       CASE WHEN I.ALIQUOTA_ICMS = 10 THEN I.TOTAL_ITEM ELSE 0 END BASE_10,\n"
        "       TO_CHAR(I.QUANTIDADE) || ' UNID. ' || I.DESCRICAO || ' ' ||\n"
        "       REPLACE(TO_CHAR(NVL(I.PESO, 0)), '.', ',') || ' KG.' DESCRICAO_LINHA\n"
        "  FROM VELDA_NFE.VW_ITEM_NFE2 I WHERE I.ID_NOTA_FISCAL = :ID_NOTA_FISCAL) X\n"
        " ORDER BY X.CODIGO_PRODUTO");
}

// Each retention goes through NVL because in Oracle one null operand makes the whole sum null:
// with an empty 5 % amount and 300 at 10 %, the total is 300. The same expression feeds
// EXTENSO_ESPANHOL, so the figure and its words have to be changed together. The left join keeps a
// receipt whose supplier is not found, with both supplier columns null.
QString SqlComprovanteRetencaoLayout() {
    return QStringLiteral(
        "SELECT R.*, F.RAZAO_SOCIAL FORNECEDOR, F.CPF_CNPJ CNPJ_FORNECEDOR,\n"
        "       NVL(R.VALOR_RETENCAO_5, 0) + NVL(R.VALOR_RETENCAO_10, 0) TOTAL_RETENCAO,\n"
        "       VELDA.EXTENSO_ESPANHOL(NVL(R.VALOR_RETENCAO_5, 0) + NVL(R.VALOR_RETENCAO_10, 0), "
        "R.CODIGO_INDICE)\n"
        "       TOTAL_RETENCAO_EXTENSO\n"
        "  FROM VELDA_FIS.COMPROVANTE_RETENCAO_IVA R\n"
        "  LEFT JOIN VELDA_VEN.ENTIDADE F ON F.ID_ENTIDADE = R.ID_ENTIDADE_FORNECEDOR\n"
        " WHERE R.ID_COMPROVANTE_RETENCAO_IVA = :ID_COMPROVANTE_RETENCAO_IVA");
}

// The match on DESCRICAO is exact, and the detail form types descriptions in upper case, so the
// name has to come in the same case. Rows without a template are passed over; if several rows
// share the description, the one with the lowest id that holds a template wins.
QString TemplateDoLayout(const QString& descricao) {
    data::Query q(&Data_Base());
    q.SQL().Add(
        QStringLiteral("SELECT LAYOUT FROM VELDA_FIS.LAYOUT_NOTA_FISCAL WHERE DESCRICAO = :NOME "
                       "AND LAYOUT IS NOT NULL ORDER BY ID_LAYOUT_NOTA_FISCAL"));
    q.ParamByName(QStringLiteral("NOME"))->SetAsString(descricao);
    q.Open();
    if (q.IsEmpty())
        throw rtl::Exception(QStringLiteral("Layout ") + descricao +
                             QStringLiteral(" sem modelo de impressão!"));
    return q.FieldByName(QStringLiteral("LAYOUT"))->AsString();
}

void CarregaLayout(report::Report& relatorio, const QString& descricao,
                   const std::map<QString, report::Pipeline*>& pipelines) {
    // The template is looked up before CarregaTemplate is entered, so an unknown description
    // raises with the report still as it was. The name is set after the load, so the description
    // stands whatever the load did to it. The map holds plain pointers: the pipelines stay the
    // caller's and have to live as long as the report reads from them.
    report::CarregaTemplate(relatorio, TemplateDoLayout(descricao), pipelines);
    relatorio.Name = descricao;
}

// ---------------------------------------------------------------- the register

TF_LayoutNotaFiscal::TF_LayoutNotaFiscal(ui::Component* owner, const QString& name)
    : TF_EntryGrid5(owner, name) {
    SetCaption(QStringLiteral("Layout Nota Fiscal"));
    SetClientWidth(560);
    SetClientHeight(380);
    MainTable->SQL().SetText(QStringLiteral(
        "SELECT ID_LAYOUT_NOTA_FISCAL, DESCRICAO FROM VELDA_FIS.LAYOUT_NOTA_FISCAL ORDER BY DESCRICAO"));
    // LAYOUT is not written here, so a new layout has no template until the designer saves one;
    // while LAYOUT is null, TemplateDoLayout raises for it.
    UPD_MainTable->InsertSQL().SetText(
        QStringLiteral("INSERT INTO VELDA_FIS.LAYOUT_NOTA_FISCAL (ID_LAYOUT_NOTA_FISCAL, DESCRICAO) VALUES "
                       "(:ID_LAYOUT_NOTA_FISCAL, "
                       ":DESCRICAO)"));
    // The OLD_ parameter is the id the row had when it was read, so the update finds its row by
    // the stored key. Renaming leaves the template in place, but a caller that still holds the old
    // description no longer finds it through TemplateDoLayout.
    UPD_MainTable->ModifySQL().SetText(QStringLiteral(
        "UPDATE VELDA_FIS.LAYOUT_NOTA_FISCAL SET DESCRICAO = :DESCRICAO WHERE ID_LAYOUT_NOTA_FISCAL = "
        ":OLD_ID_LAYOUT_NOTA_FISCAL"));
    UPD_MainTable->DeleteSQL().SetText(QStringLiteral(
        "DELETE FROM VELDA_FIS.LAYOUT_NOTA_FISCAL WHERE ID_LAYOUT_NOTA_FISCAL = :OLD_ID_LAYOUT_NOTA_FISCAL"));
    MainTable->AfterInsert = [this](data::Dataset& d) { MainTableAfterInsert(d); };

    B_Localiza->SetVisible(false);
    B_Print->SetVisible(false);

    cxGridLayout = new ui::DBGrid(this, QStringLiteral("cxGridLayout"), this);
    cxGridLayout->SetAlign(ui::alClient);
    cxGridLayout->SetDataSource(DS_MainTable);
    cxGridLayout->SetReadOnly(true);
    cxGridLayout->SetOptions(cxGridLayout->Options() | ui::dgRowSelect);
    auto coluna = [this](const QString& campo, const QString& titulo, int largura) {
        auto* c = cxGridLayout->Columns.Add();
        c->FieldName = campo;
        c->Title.Caption = titulo;
        c->Width = largura;
    };
    coluna(QStringLiteral("ID_LAYOUT_NOTA_FISCAL"), QStringLiteral("Código"), 70);
    coluna(QStringLiteral("DESCRICAO"), QStringLiteral("Descrição"), 380);
    // A double click goes through the same handler as the change button, empty-table check
    // included.
    cxGridLayout->OnDblClick = [this](ui::Component& s) { B_AlteraClick(s); };
    Grid = cxGridLayout;

    B_Novo->OnClick = [this](ui::Component& s) { B_NovoClick(s); };
    F_LayoutNotaFiscal = this;
}

TF_LayoutNotaFiscal::~TF_LayoutNotaFiscal() {
    // Cleared so that no insert on MainTable calls back into this form while it is being torn
    // down.
    MainTable->AfterInsert = nullptr;
    // A newer register may have taken the pointer over, so it is cleared just when it still holds
    // this form.
    if (F_LayoutNotaFiscal == this) F_LayoutNotaFiscal = nullptr;
}

void TF_LayoutNotaFiscal::FormCreate(ui::Component& sender) {
    TF_EntryGrid5::FormCreate(sender);
    // The detail form gets this form as its owner, and its constructor casts the owner back to
    // this class to bind its edits to DS_MainTable. With another owner the edits would stay
    // unbound.
    F_LayoutNotaFiscalDetalhe = CriaForm<TF_LayoutNotaFiscalDetalhe>(this);
}

void TF_LayoutNotaFiscal::FormShow(ui::Component& sender) {
    TF_EntryGrid5::FormShow(sender);
    MainTable->Close();
    MainTable->Open();
    Ativa_Desativa_Botoes();
}

void TF_LayoutNotaFiscal::FormDestroy(ui::Component& sender) {
    TF_EntryGrid5::FormDestroy(sender);
    // The pointer is set to null after Free, so a second call finds nothing to release.
    if (F_LayoutNotaFiscalDetalhe) {
        F_LayoutNotaFiscalDetalhe->Free();
        F_LayoutNotaFiscalDetalhe = nullptr;
    }
}

void TF_LayoutNotaFiscal::MainTableAfterInsert(data::Dataset& d) {
    // The id is drawn when the row is inserted, not when it is saved, so the read-only code edit
    // can show it while the user types the description.
    d.FieldByName(QStringLiteral("ID_LAYOUT_NOTA_FISCAL"))
        ->SetAsFloat(ProximoSequencial(QStringLiteral("VELDA_FIS.SQ_LAYOUT_NOTA_FISCAL")));
}

void TF_LayoutNotaFiscal::B_NovoClick(ui::Component&) {
    F_LayoutNotaFiscalDetalhe->NovoRegistro(MainTable);
    Ativa_Desativa_Botoes();
}

void TF_LayoutNotaFiscal::B_AlteraClick(ui::Component&) {
    if (MainTable->IsEmpty()) return;
    F_LayoutNotaFiscalDetalhe->AlteraRegistro(MainTable);
}

void TF_LayoutNotaFiscal::B_ExcluiClick(ui::Component&) {
    // The handler checks the button state itself, so a call that does not come from a click
    // deletes nothing while deleting is switched off.
    if (MainTable->IsEmpty() || !B_Exclui->Enabled()) return;
    F_LayoutNotaFiscalDetalhe->ExcluiRegistro(MainTable, true, 0);
    Ativa_Desativa_Botoes();
}

// ---------------------------------------------------------------- custom paper

void TF_LayoutNotaFiscal::SetCustomForm(const QString& FormName, int ax, int ay) {
    if (!report::ImpressoraInstalada()) return;
    // Works out the position of the new form in the printer's list, counting from 1 and taking it
    // as the last. With 120 forms and none of this name, the new one is number 121; if one of that
    // name is deleted, the count drops to 119 and the new one is number 120. The count has to be
    // taken before the deletion for the subtraction to be right.
    int quantidade = int(report::Formularios().size());
    if (report::ExcluiFormulario(FormName)) --quantidade;
    // Size and printable area in thousandths of a millimetre: 18 x 18 is a 180 x 180 mm form.
    report::AdicionaFormulario({FormName, ax * 10000, ay * 10000});
    report::SelecionaFormulario(FormName, quantidade + 1);
}
