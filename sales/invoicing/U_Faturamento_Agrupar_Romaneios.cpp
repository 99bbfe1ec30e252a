/*
 * Shows the loading lists picked on the invoicing screen in a read-only grid and, once the user
 * confirms, merges them into the one with the lowest number. The grid borrows its data source from
 * the invoicing screen, while the merge works from the list numbers stored under key 14 of
 * VELDA.CLAUSULA_IN, so both must already hold the same lists when the button is pressed. Orders
 * and notes move in one PL/SQL block within a transaction; a failure rolls the move back and
 * leaves the screen open.
 */
#include "sales/invoicing/U_Faturamento_Agrupar_Romaneios.h"

#include "core/U_DataModule_Library.h"
#include "platform/data/MemoryDataset.h"
#include "platform/data/Query.h"
#include "platform/hostdb/Numbering.h"
#include "platform/ui/Dialogs.h"
#include "sales/invoicing/U_Faturamento.h"

namespace {

// Every order of the other lists goes after the target's orders of its situation and company, in list
// and loading order, remembering the list it came from; then every note of the lists follows them.
const char* const kSqlAgrupa = R"SQL(DECLARE
  V_ORDEM NUMBER;
BEGIN
  FOR P IN (SELECT SEQUENCIAL_PEDIDO, SEQUENCIAL_ROMANEIO, SITUACAO, CODIGO_EMPRESA
              FROM VELDA_VEN.PEDIDO
             WHERE SEQUENCIAL_ROMANEIO IN (SELECT NUMERO FROM VELDA.CLAUSULA_IN WHERE CHAVE = 14)
               AND SEQUENCIAL_ROMANEIO <> :ROMANEIO
             ORDER BY SEQUENCIAL_ROMANEIO, ORDEM_CARREGAMENTO) LOOP
    SELECT NVL(MAX(NVL(ORDEM_CARREGAMENTO, 0)), 0) + 1 INTO V_ORDEM
      FROM VELDA_VEN.PEDIDO
     WHERE SEQUENCIAL_ROMANEIO = :ROMANEIO AND SITUACAO = P.SITUACAO AND CODIGO_EMPRESA = P.CODIGO_EMPRESA;
    UPDATE VELDA_VEN.PEDIDO
       SET SEQUENCIAL_ROMANEIO_ANTERIOR = P.SEQUENCIAL_ROMANEIO,
           SEQUENCIAL_ROMANEIO = :ROMANEIO,
           ORDEM_CARREGAMENTO = V_ORDEM
     WHERE SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO;
  END LOOP;
  UPDATE VELDA_MAT.NOTA_SAIDA SET SEQUENCIAL_ROMANEIO = :ROMANEIO
   WHERE SEQUENCIAL_ROMANEIO IN (SELECT NUMERO FROM VELDA.CLAUSULA_IN WHERE CHAVE = 14);
END;)SQL";

}  // namespace

TF_Faturamento_Agrupar_Romaneios::TF_Faturamento_Agrupar_Romaneios(ui::Component* owner)
    : TF_DetailGrid5(owner, QStringLiteral("F_Faturamento_Agrupar_Romaneios")) {
    SetCaption(QStringLiteral("Agrupar Romaneios"));
    SetClientWidth(760);
    SetClientHeight(360);
    B_Novo->SetVisible(false);
    // The inherited save button serves as the merge button, so the merge itself sits in the
    // B_GravaClick override.
    B_Grava->SetCaption(QStringLiteral("&Agrupar"));
    B_Sair->SetCaption(QStringLiteral("&Cancelar"));
    ToolBar1->Arrange();

    cxGrid1 = new ui::cxGrid(this, QStringLiteral("cxGrid1"), this);
    cxGrid1->SetAlign(ui::alClient);
    cxGrid1DBTableView1 = new ui::GridTableView(this, QStringLiteral("cxGrid1DBTableView1"));
    auto& view = *cxGrid1DBTableView1;
    view.OptionsData.Editing = false;
    view.OptionsView.GroupByBox = false;
    view.OptionsView.Footer = true;
    struct Coluna {
        const char* campo;
        const char* titulo;
        int largura;
        bool visivel;
    };
    const Coluna colunas[] = {{"SEQUENCIAL_ROMANEIO", "Romaneio", 80, true}, {"DATA_ROMANEIO", "Data", 90, true},
                              {"PEDIDOS", "Pedidos", 60, true},           {"NOTAS_FISCAIS", "Notas Fiscais", 80, true},
                              {"PLACA_VEICULO", "Placa", 80, true},       {"SEQUENCIAL_TRANSPORTADORA", "Transportadora", 90, true},
                              {"RAZAO_SOCIAL", "Razão Social", 220, true}, {"CODIGO_EMPRESA", "CODIGO_EMPRESA", 40, false}};
    // The field name does double duty: PEDIDOS yields the column cxGrid1DBTableView1PEDIDOS bound
    // to the field PEDIDOS. Titles are decoded as UTF-8 because of accents such as the one in
    // Razão.
    for (const Coluna& c : colunas) {
        auto* col = view.CreateColumn(QStringLiteral("cxGrid1DBTableView1") + QString::fromLatin1(c.campo));
        col->DataBinding.FieldName = QString::fromLatin1(c.campo);
        col->Caption = QString::fromUtf8(c.titulo);
        col->Width = c.largura;
        col->Visible = c.visivel;
    }
    // The sort and the footer sums find their columns by field name, so they must come after the
    // loop, and a field renamed in colunas has to be renamed here too.
    view.GetColumnByFieldName(QStringLiteral("SEQUENCIAL_ROMANEIO"))->SortOrder = ui::soAscending;
    view.DataController.Summary.AddFooterItem(view.GetColumnByFieldName(QStringLiteral("PEDIDOS")), ui::skSum,
                                              QStringLiteral("00"));
    view.DataController.Summary.AddFooterItem(view.GetColumnByFieldName(QStringLiteral("NOTAS_FISCAIS")), ui::skSum,
                                              QStringLiteral("00"));
    if (F_Faturamento) view.DataController.SetDataSource(F_Faturamento->DS_AgruparRomaneios);
    cxGrid1->Levels()->Add(QStringLiteral("cxGrid1Level1"))->SetGridView(cxGrid1DBTableView1);
}

void TF_Faturamento_Agrupar_Romaneios::B_GravaClick(ui::Component&) {
    if (!F_Faturamento || F_Faturamento->Q_AgruparRomaneios->IsEmpty()) return;
    if (ui::MessageDlg(QStringLiteral("Deseja agrupar os romaneios? Esse processo não poderá ser desfeito."),
                       ui::mtConfirmation, ui::mbYesNo) != ui::mrYes)
        return;
    // The lowest number chosen becomes the target: of lists 120, 125 and 131, list 120 stays and
    // the other two are emptied into it. With no rows under the key MIN still returns one row,
    // holding null, and the block then finds nothing to move.
    data::Query alvo(&Data_Base(), QStringLiteral("Q_RomaneioAlvo"));
    alvo.SQL().Add(QStringLiteral("SELECT MIN(NUMERO) ROMANEIO FROM VELDA.CLAUSULA_IN WHERE CHAVE = 14"));
    alvo.Open();
    const QVariant romaneio = alvo.FieldByName(QStringLiteral("ROMANEIO"))->Value();
    const bool propria = !Data_Base().InTransaction();
    if (propria) Data_Base().StartTransaction();
    try {
        // The loading positions after the target's highest are read under the write lock they are
        // written under.
        hostdb::takeWriteLock(Data_Base().Connection());
        data::Query agrupa(&Data_Base(), QStringLiteral("Q_AgrupaRomaneios"));
        // The block reads the maximum position again for each order it moves. If the target ends
        // at position 3 for a situation and company, the first order moved there gets 4 and the
        // next gets 5; a pair not yet in the target starts at 1.
        agrupa.SQL().SetText(QString::fromUtf8(kSqlAgrupa));
        agrupa.ParamByName(QStringLiteral("ROMANEIO"))->SetValue(romaneio);
        agrupa.ExecSQL();
        if (Data_Base().InTransaction()) Data_Base().Commit();
    } catch (...) {
        // The exception is passed on after the rollback, so Close below is reached only when the
        // merge went through.
        if (Data_Base().InTransaction()) Data_Base().Rollback();
        throw;
    }
    Close();
}
