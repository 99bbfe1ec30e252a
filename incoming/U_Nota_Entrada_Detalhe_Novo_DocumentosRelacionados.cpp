// TF_Nota_Entrada_Detalhe_Novo: the tab "Documentos Relacionados": the kind of the related documents, the
// manual apportionment box and the list of the note's related documents, with the columns each kind shows.
// Adding, modifying and deleting rows belong to the tab's own rules.

#include "core/U_DataModule_Library.h"
#include "incoming/U_Nota_Entrada_Detalhe_Novo.h"
#include "incoming/U_Nota_Entrada_Novo.h"
#include "platform/data/Field.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/GridCx.h"
#include "platform/ui/StdCtrls.h"

namespace {

// Builds the related-documents tab and keeps its controls in step with the note being edited.
// CriaDocumentosRelacionados wires the queries, the combo, the check box and the grid without
// opening anything. ReabreDocumentosRelacionados then loads the rows for the current note, and the
// two display methods lock controls and show columns from what was loaded; the two handlers do the
// same after a user's choice. The shared state is the note's current row in F_Nota_Entrada_Novo,
// the row on which Q_TipoDocRelacionados stands, and each column's visibility. Construction must
// come first and the reload before the display methods, since they read both queries.
data::Query& Nota() {
    return F_Nota_Entrada_Novo->Q_Nota_Entrada;
}

// The value comes from the note's current row, so F_Nota_Entrada_Novo must exist and its query
// must be on the wanted note before any call.
data::Field* Campo(const char* nome) {
    return Nota().FieldByName(QLatin1String(nome));
}

// Finds a column by the field it is bound to, not by its component name. The result is null when
// no column shows that field, and for that reason each caller tests it before touching Visible.
ui::GridColumn* Coluna(ui::GridTableView* grade, const char* campo) {
    for (int i = 0; i < grade->ColumnCount(); ++i)
        if (grade->Columns(i)->DataBinding.FieldName == QLatin1String(campo)) return grade->Columns(i);
    return nullptr;
}

}  // namespace

// In the row query the left joins keep a related row even when no document matches it, and each
// COALESCE takes the first source that has a value, ending with what the row itself stores.
// Outgoing notes and CT-e give their issue date as DATA_ENTRADA too. A row of type 'P' shows its
// VALOR_RATEIO as the total. The MIN subqueries pick one supplier and one cattle receipt, so a
// match on several does not multiply the row. The row types here are single letters ('E', 'S',
// 'C'), unlike the combo's two-letter codes.
void TF_Nota_Entrada_Detalhe_Novo::CriaDocumentosRelacionados() {
    // The five kinds a note may relate, in the combo's order.
    Q_TipoDocRelacionados.SQL().SetText(QStringLiteral(
        "SELECT 'NE' CODIGO, 'Nota Entrada' DESCRICAO, 1 ORDEM FROM DUAL\n"
        "UNION ALL SELECT 'NS', 'Nota Saída', 2 FROM DUAL\n"
        "UNION ALL SELECT 'RG', 'Recebimento de Gado', 3 FROM DUAL\n"
        "UNION ALL SELECT 'NP', 'Nota Fiscal Produtor', 4 FROM DUAL\n"
        "UNION ALL SELECT 'CT', 'CT-e', 5 FROM DUAL\n"
        " ORDER BY 3"));
    // The note's related rows with the document each one names: an incoming note, an outgoing note, a
    // CT-e, or what an imported XML gave for a document not found.
    q_DocumentosRelacionados.SQL().SetText(QStringLiteral(
        "SELECT DECODE(D.TIPO, 'I', 'Inconsistência', 'E', 'Entrada', 'S', 'Saída', 'C', 'CT-e',\n"
        "              'P', 'Nota Fiscal Produtor', 'Recebimento') TIPO,\n"
        "       COALESCE(NE.ESPECIE, NS.ESPECIE, CT.ESPECIE, NFP.ESPECIE, D.NP_ESPECIE, D.MODELO) ESPECIE,\n"
        "       COALESCE(NE.SERIE, NS.SERIE, CT.SERIE, NFP.SERIE, D.NP_SERIE, D.SERIE) SERIE,\n"
        "       COALESCE(NE.NOTA_ENTRADA, NS.NOTA_SAIDA, CT.NUMERO_DOCUMENTO, NFP.NUMERO_NOTA,\n"
        "                D.NP_NUMERO_NOTA_FISCAL_PRODUTOR, D.NUMERO_DOCUMENTO) NUMERO_DOCUMENTO,\n"
        "       COALESCE(NE.DATA_EMISSAO, NS.DATA_EMISSAO, CT.DATA_EMISSAO, NFP.DATA_EMISSAO, D.NP_DATA_EMISSAO,\n"
        "                D.DATA_EMISSAO) DATA_EMISSAO,\n"
        "       COALESCE(NE.DATA_ENTRADA, NS.DATA_EMISSAO, CT.DATA_EMISSAO, NFP.DATA_EMISSAO, D.NP_DATA_EMISSAO,\n"
        "                D.DATA_EMISSAO) DATA_ENTRADA,\n"
        "       CASE WHEN D.TIPO = 'P' THEN NVL(D.VALOR_RATEIO, 0)\n"
        "            ELSE NVL(NE.VALOR_TOTAL, NVL(CT.VALOR_PRESTACAO_SERVICO_TOTAL, 0)) END VALOR_TOTAL,\n"
        "       D.ID_NOTA_ENTRADA_DOCUMENTOS, D.SEQUENCIAL_NOTA_ENTRADA, D.NOTA_ENTRADA_RELACIONADA,\n"
        "       D.NOTA_SAIDA_RELACIONADA, NS.SEQUENCIAL_NOTA_SAIDA, D.SEQUENCIAL_ROMANEIO, D.ID_CTE,\n"
        "       D.ID_NOTA_FISCAL_PRODUTOR, NVL(D.ID_RECEBIMENTO_GADO, RG.ID_RECEBIMENTO_GADO) ID_RECEBIMENTO_GADO,\n"
        "       CASE WHEN D.NOTA_SAIDA_RELACIONADA IS NOT NULL THEN NVL(PD.VALOR_FRETE_PAGAR, 0)\n"
        "            WHEN NE.SEQUENCIAL_NOTA_ENTRADA IS NOT NULL AND FE.CODIGO_FORNECEDOR IS NOT NULL\n"
        "             AND D.NP_NUMERO_NOTA_FISCAL_PRODUTOR IS NULL THEN\n"
        "              (SELECT NVL(SUM(OC.FRETE), 0) FROM VELDA_MAT.ORDEM_COMPRA OC\n"
        "                WHERE EXISTS (SELECT 1 FROM VELDA_MAT.ORDEM_COMPRA_ENTREGUE OE\n"
        "                                JOIN VELDA_MAT.NOTA_ENTRADA_DOCUMENTOS D2\n"
        "                                  ON D2.NOTA_ENTRADA_RELACIONADA = OE.SEQUENCIAL_NOTA_ENTRADA\n"
        "                               WHERE D2.SEQUENCIAL_NOTA_ENTRADA = D.SEQUENCIAL_NOTA_ENTRADA\n"
        "                                 AND OE.ANO_ORDEM_COMPRA = OC.ANO_ORDEM_COMPRA\n"
        "                                 AND OE.NUMERO_ORDEM_COMPRA = OC.NUMERO_ORDEM_COMPRA))\n"
        "            WHEN D.ID_NOTA_FISCAL_PRODUTOR IS NOT NULL THEN NVL(RG.VALOR_FRETE, 0) ELSE 0 END VALOR_FRETE,\n"
        "       COALESCE(CT.CHAVE_ACESSO, D.NP_CHAVE_ACESSO, D.CHAVE_ACESSO) CHAVE_ACESSO,\n"
        "       NVL(D.VALOR_RATEIO, 0) VALOR_RATEIO,\n"
        "       COALESCE(FE.RAZAO_SOCIAL, CE.RAZAO_SOCIAL, CS.RAZAO_SOCIAL, FP.RAZAO_SOCIAL, EP.RAZAO_SOCIAL)\n"
        "       CLIENTE_FORNECEDOR,\n"
        "       COALESCE(FE.CGC, CE.CGC, FP.CGC, EP.CPF_CNPJ) CODIGO_FORNECEDOR, EP.CODIGO_ENTIDADE,\n"
        "       NVL(FE.RAZAO_SOCIAL, FP.RAZAO_SOCIAL) DESCRICAO_FORNECEDOR,\n"
        "       CASE WHEN NFP.ID_NOTA_FISCAL_PRODUTOR IS NOT NULL THEN NFP.NUMERO_NOTA || ' - ' ||\n"
        "            TO_CHAR(NFP.DATA_EMISSAO, 'DD/MM/YYYY') END DESCRICAO_NOTA,\n"
        "       D.NP_MODELO_DOCUMENTO_FISCAL, D.NP_ID_PROPRIEDADE_RURAL, PR.DESCRICAO DESC_PROPRIEDADE_RURAL,\n"
        "       D.NP_ID_ENTIDADE\n"
        "  FROM VELDA_MAT.NOTA_ENTRADA_DOCUMENTOS D\n"
        "  LEFT JOIN VELDA_MAT.NOTA_ENTRADA NE ON NE.SEQUENCIAL_NOTA_ENTRADA = D.NOTA_ENTRADA_RELACIONADA\n"
        "  LEFT JOIN VELDA_MAT.NOTA_SAIDA NS ON NS.SEQUENCIAL_NOTA_SAIDA = D.NOTA_SAIDA_RELACIONADA\n"
        "  LEFT JOIN VELDA_FIS.CTE CT ON CT.ID_CTE = D.ID_CTE AND D.TIPO = 'C'\n"
        "  LEFT JOIN VELDA_PEC.NOTA_FISCAL_PRODUTOR NFP ON NFP.ID_NOTA_FISCAL_PRODUTOR = D.ID_NOTA_FISCAL_PRODUTOR\n"
        "  LEFT JOIN VELDA_VEN.ENTIDADE EP ON EP.ID_ENTIDADE = D.NP_ID_ENTIDADE AND D.TIPO IN ('P', 'I')\n"
        "  LEFT JOIN VELDA_MAT.FORNECEDOR FP ON FP.CODIGO_FORNECEDOR = (SELECT MIN(F2.CODIGO_FORNECEDOR)\n"
        "             FROM VELDA_MAT.FORNECEDOR F2 WHERE F2.ID_ENTIDADE = NFP.ID_ENTIDADE)\n"
        "  LEFT JOIN VELDA_PEC.RECEBIMENTO_GADO RG ON RG.ID_RECEBIMENTO_GADO = NVL(D.ID_RECEBIMENTO_GADO,\n"
        "             (SELECT MIN(R2.ID_RECEBIMENTO_GADO) FROM VELDA_PEC.RECEBIMENTO_GADO R2\n"
        "               WHERE R2.ID_ORDEM_COMPRA_GADO = NFP.ID_ORDEM_COMPRA_GADO))\n"
        "  LEFT JOIN VELDA_VEN.PEDIDO PD ON PD.SEQUENCIAL_PEDIDO = NS.SEQUENCIAL_PEDIDO\n"
        "  LEFT JOIN VELDA_PEC.PROPRIEDADE_RURAL PR ON PR.ID_PROPRIEDADE_RURAL = D.NP_ID_PROPRIEDADE_RURAL\n"
        "  LEFT JOIN VELDA_MAT.FORNECEDOR FE ON FE.CODIGO_FORNECEDOR = NE.CODIGO_FORNECEDOR\n"
        "  LEFT JOIN VELDA_FIN.CLIENTE CE ON CE.CODIGO_CLIENTE = NE.CODIGO_CLIENTE\n"
        "  LEFT JOIN VELDA_FIN.CLIENTE CS ON CS.CODIGO_CLIENTE = NS.CODIGO_CLIENTE\n"
        " WHERE D.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA\n"
        "   AND D.TIPO IS NOT NULL\n"
        " ORDER BY D.ID_NOTA_ENTRADA_DOCUMENTOS"));
    DS_TipoDocRelacionados.SetDataSet(&Q_TipoDocRelacionados);
    DS_DocumentosRelacionados.SetDataSet(&q_DocumentosRelacionados);
    // Runs at each opening, so the formats are set again after every reload of the rows. FindField
    // with a null test lets the query lose one of these columns without failing here.
    q_DocumentosRelacionados.AfterOpen = [this](data::Dataset&) {
        for (const char* c : {"VALOR_TOTAL", "VALOR_FRETE", "VALOR_RATEIO"})
            if (data::Field* f = q_DocumentosRelacionados.FindField(QLatin1String(c)))
                f->SetDisplayFormat(QStringLiteral("0.00"));
        // The mask splits the 44-digit access key into groups of 2, 4, 14, 2, 3, 9, 9 and 1
        // digits, with the 14 written in the CNPJ layout.
        if (data::Field* f = q_DocumentosRelacionados.FindField(QStringLiteral("CHAVE_ACESSO")))
            f->SetEditMask(QStringLiteral("99-9999-99.999.999/9999-99-99-999-999999999-999999999-9;0;_"));
    };

    // With the note form present, the combo and the check box edit the same row that Campo reads,
    // so a choice made here is at once visible to the other methods. Without it they bind to this
    // form's own source.
    data::DataSource* fonte = F_Nota_Entrada_Novo ? &F_Nota_Entrada_Novo->DS_Nota_Entrada : &DS_MainTable;
    pnlDocRelacionados = new ui::Panel(this, QStringLiteral("pnlDocRelacionados"), tsDocumentosRelacionados);
    pnlDocRelacionados->SetAlign(ui::alTop);
    // The panel takes a fixed strip at the top, and the grid, aligned to the client area, fills
    // what is left of the tab.
    pnlDocRelacionados->SetHeight(31);
    auto* lblTipo = new ui::Label(this, QStringLiteral("lblTipoDocRelacionados"), pnlDocRelacionados);
    lblTipo->SetCaption(QStringLiteral("Tipo"));
    lblTipo->SetBounds(8, 8, 30, 15);
    dbcomboTipo = new ui::DBLookupComboBox(this, QStringLiteral("dbcomboTipo"), pnlDocRelacionados);
    dbcomboTipo->SetBounds(40, 5, 170, 21);
    // The list shows DESCRICAO but stores CODIGO: picking "Nota Saída" puts 'NS' in the note's
    // TIPO_DOCUMENTOS_RELACIONADOS.
    dbcomboTipo->SetListSource(&DS_TipoDocRelacionados);
    dbcomboTipo->SetKeyField(QStringLiteral("CODIGO"));
    dbcomboTipo->SetListField(QStringLiteral("DESCRICAO"));
    dbcomboTipo->SetDataSource(fonte);
    dbcomboTipo->SetDataField(QStringLiteral("TIPO_DOCUMENTOS_RELACIONADOS"));
    dbcomboTipo->OnSelect = [this](ui::Component&) { dbcomboTipoCloseUp(); };
    checkRateioManual = new ui::DBCheckBox(this, QStringLiteral("checkRateioManual"), pnlDocRelacionados);
    checkRateioManual->SetCaption(QStringLiteral("Rateio Manual"));
    checkRateioManual->SetBounds(224, 7, 110, 17);
    // The box maps to the values 1 and 0 that the rest of the code tests:
    // AplicaDocumentosRelacionadosAbertura compares RATEIO_MANUAL with 0, and dbcomboTipoCloseUp
    // writes 0 back.
    checkRateioManual->SetValueChecked(QStringLiteral("1"));
    checkRateioManual->SetValueUnchecked(QStringLiteral("0"));
    checkRateioManual->SetDataSource(fonte);
    checkRateioManual->SetDataField(QStringLiteral("RATEIO_MANUAL"));
    checkRateioManual->OnClick = [this](ui::Component&) { checkRateioManualClick(); };

    grd_DocRelacionados = new ui::cxGrid(this, QStringLiteral("grd_DocRelacionados"), tsDocumentosRelacionados);
    grd_DocRelacionados->SetAlign(ui::alClient);
    view_DocRelacionados = new ui::GridTableView(this, QStringLiteral("view_DocRelacionados"));
    grd_DocRelacionados->Levels()->Add(QStringLiteral("grd_DocRelacionadosLevel1"))->SetGridView(view_DocRelacionados);
    // One entry per column, in display order: the field, the title and the width. The field name
    // must match an alias of the row query, and Coluna later finds the columns by it, so renaming
    // one means changing the SQL and those lookups as well.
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
        ui::GridColumn* c = view_DocRelacionados->CreateColumn(QStringLiteral("view_DocRelacionados") + QLatin1String(campo));
        c->DataBinding.FieldName = QString::fromLatin1(campo);
        c->Caption = QString::fromUtf8(titulo);
        c->Width = largura;
        const QLatin1String nome(campo);
        // Only the three money columns get a footer total; a sum over a series or a document
        // number would mean nothing.
        if (nome == QLatin1String("VALOR_RATEIO") || nome == QLatin1String("VALOR_TOTAL") ||
            nome == QLatin1String("VALOR_FRETE"))
            view_DocRelacionados->DataController.Summary.AddFooterItem(c, ui::skSum, QStringLiteral(" ,0.00;- ,0.00"));
    }
    // Rows change only through the dialog and the delete button.
    view_DocRelacionados->OptionsData.Editing = false;
    view_DocRelacionados->OptionsView.GroupByBox = false;
    view_DocRelacionados->OptionsView.Footer = true;
    // The columns were made by hand above, so the view shows just those, although the query also
    // returns keys and other fields.
    view_DocRelacionados->DataController.SetDataSource(&DS_DocumentosRelacionados);
    // Comes last, when the panel, the grid and the view already exist for the actions to work
    // with.
    CriaAcoesDocumentosRelacionados();
}

// Call it whenever the note changes. The query is closed first so that the new key takes effect on
// the next opening. A note whose key is still null matches no row, because in SQL nothing equals
// null, and the list comes up empty.
void TF_Nota_Entrada_Detalhe_Novo::ReabreDocumentosRelacionados() {
    q_DocumentosRelacionados.Close();
    q_DocumentosRelacionados.ParamByName(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"))
        ->SetValue(Campo("SEQUENCIAL_NOTA_ENTRADA")->Value());
    q_DocumentosRelacionados.Open();
    // Reopening puts the kind list back on its first row, which is 'NE' by the ORDEM column. A
    // note with no kind stored therefore counts as 'NE' in TipoDocRelacionadosAtual until another
    // is picked.
    Q_TipoDocRelacionados.Close();
    Q_TipoDocRelacionados.Open();
    // The combo rereads its items only after the query is open again, and before the Locate below
    // chooses the row.
    dbcomboTipo->RefreshList();
    // The kind list stands on the note's kind, as the combo shows it.
    if (!Campo("TIPO_DOCUMENTOS_RELACIONADOS")->IsNull())
        Q_TipoDocRelacionados.Locate(QStringLiteral("CODIGO"), Campo("TIPO_DOCUMENTOS_RELACIONADOS")->Value());
}

// Reads the row on which the kind list stands, not the note's own field, so the list has to be
// positioned first. A closed or empty list gives an empty string, which equals none of the kinds,
// and callers then fall into their "other kind" branch.
QString TF_Nota_Entrada_Detalhe_Novo::TipoDocRelacionadosAtual() const {
    if (!Q_TipoDocRelacionados.Active() || Q_TipoDocRelacionados.IsEmpty()) return QString();
    return Q_TipoDocRelacionados.FieldByName(QStringLiteral("CODIGO"))->AsString();
}

// Expects ReabreDocumentosRelacionados to have run for this note, since it decides by the loaded
// rows and by the kind list's position.
void TF_Nota_Entrada_Detalhe_Novo::AplicaDocumentosRelacionadosAbertura() {
    if (!q_DocumentosRelacionados.IsEmpty()) {
        // Once a note has related rows, its kind and its way of apportioning are locked, so they
        // cannot be switched under rows already entered.
        dbcomboTipo->SetEnabled(false);
        checkRateioManual->SetEnabled(false);
    } else {
        // Only related incoming notes can be apportioned by hand.
        const bool ne = TipoDocRelacionadosAtual() == QLatin1String("NE");
        checkRateioManual->SetVisible(ne);
        checkRateioManual->SetEnabled(ne);
    }
    // This step can only hide the column. With RATEIO_MANUAL at 1 the column keeps the visibility
    // it had, and checkRateioManualClick is what shows it.
    if (ui::GridColumn* c = Coluna(view_DocRelacionados, "VALOR_RATEIO"))
        if (Campo("RATEIO_MANUAL")->AsInteger() == 0) c->Visible = false;
}

void TF_Nota_Entrada_Detalhe_Novo::ExibeColunasDocumentosRelacionados() {
    // The company's parameters are opened on first need and then stay open. dbcomboTipoCloseUp
    // does not open them itself, so its freight test depends on this having run.
    if (!Q_Parametros.Active()) {
        Q_Parametros.ParamByName(QStringLiteral("codigo_empresa"))->SetValue(Campo("CODIGO_EMPRESA")->Value());
        Q_Parametros.Open();
    }
    // This branch only locks; it does not enable the controls again when the list is empty.
    if (q_DocumentosRelacionados.Active() && !q_DocumentosRelacionados.IsEmpty()) {
        dbcomboTipo->SetEnabled(false);
        checkRateioManual->SetEnabled(false);
    }
    const QString tipo = TipoDocRelacionadosAtual();
    // The freight column needs all three: outgoing notes as the kind, EH_FRETE at 1 on the note,
    // and the company closing freight by billing. For 'NS' with EH_FRETE at 0 it stays hidden, and
    // the parameter is not even read.
    const bool frete = tipo == QLatin1String("NS") && Campo("EH_FRETE")->AsInteger() == 1 &&
                       Q_Parametros.FieldByName(QStringLiteral("FECHAMENTO_FRETE_FATURAMENTO"))->AsInteger() == 1;
    if (ui::GridColumn* c = Coluna(view_DocRelacionados, "VALOR_FRETE")) c->Visible = frete;
    // Exactly one of the two date columns is shown: the issue date for 'CT', the entry date for
    // the other kinds.
    const bool emissao = tipo == QLatin1String("CT");
    if (ui::GridColumn* c = Coluna(view_DocRelacionados, "DATA_EMISSAO")) c->Visible = emissao;
    if (ui::GridColumn* c = Coluna(view_DocRelacionados, "DATA_ENTRADA")) c->Visible = !emissao;
}

// Runs when the user picks a kind in the combo. Without the note form or with its query closed
// there is no row to change, so it leaves before Campo is used.
void TF_Nota_Entrada_Detalhe_Novo::dbcomboTipoCloseUp() {
    if (!F_Nota_Entrada_Novo || !Nota().Active()) return;
    const QString tipo = TipoDocRelacionadosAtual();
    if (tipo != QLatin1String("NE")) {
        checkRateioManual->SetVisible(false);
        checkRateioManual->SetEnabled(false);
        // The note is put into edit state only when the flag really has to change. Picking a kind
        // on a note already at 0 thus does not mark it as modified through this step.
        if (Campo("RATEIO_MANUAL")->AsString() != QLatin1String("0")) {
            // A field can be assigned only while its dataset is editing or inserting; a note
            // already in one of those states keeps its pending changes.
            if (Nota().State() != data::dsEdit && Nota().State() != data::dsInsert) Nota().Edit();
            Campo("RATEIO_MANUAL")->SetAsInteger(0);
        }
    } else {
        checkRateioManual->SetVisible(true);
        checkRateioManual->SetEnabled(true);
    }
    // Same rule as in ExibeColunasDocumentosRelacionados, with an extra test that the parameters
    // are open; while they are closed the column stays hidden.
    const bool frete = tipo == QLatin1String("NS") && Campo("EH_FRETE")->AsInteger() == 1 &&
                       Q_Parametros.Active() &&
                       Q_Parametros.FieldByName(QStringLiteral("FECHAMENTO_FRETE_FATURAMENTO"))->AsInteger() == 1;
    if (ui::GridColumn* c = Coluna(view_DocRelacionados, "VALOR_FRETE")) c->Visible = frete;
}

// Follows the box as it stands on screen, where AplicaDocumentosRelacionadosAbertura goes by the
// stored field. It changes the display only and writes nothing to the note.
void TF_Nota_Entrada_Detalhe_Novo::checkRateioManualClick() {
    if (ui::GridColumn* c = Coluna(view_DocRelacionados, "VALOR_RATEIO")) c->Visible = checkRateioManual->Checked();
}
