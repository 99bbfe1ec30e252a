// The invoicing screen's " Romaneio " tab: shipped orders gathered into a loading list, new or one not yet
// invoiced, ordered for loading and released to invoicing in one transaction. The working list lives in
// two memory tables until "&Grava"; orders added to or removed from an existing list reach it at once.

#include <QComboBox>
#include <QDate>
#include <QStringList>
#include <algorithm>
#include <optional>
#include <vector>

#include "core/C_Global_Form.h"
#include "core/U_DataModule_Library.h"
#include "core/U_Login_Confirmacao.h"
#include "core/U_VELDA.h"
#include "platform/data/DataSource.h"
#include "platform/data/Database.h"
#include "platform/data/MemoryDataset.h"
#include "platform/data/Query.h"
#include "platform/hostdb/Connection.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/SysUtils.h"
#include "platform/ui/Application.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/Dialogs.h"
#include "sales/invoicing/U_ExpedicaoNovoConsultaClienteSefaz.h"
#include "sales/invoicing/U_Faturamento.h"
#include "sales/invoicing/U_Faturamento_Campos.h"
#include "sales/invoicing/U_PosicoesRomaneio.h"

namespace {

using faturamento::Numero;
using faturamento::Texto;

using faturamento::PosicoesTravadas;

// The columns of a shipped order; PESO stands for how its weight is read.
QString ColunasPedido(const QString& peso) {
    // The SELECT list and joins shared by the query of shipped orders and the query of one list's
    // orders. Since both return the same column names, CopiaLinha can move a row of either into
    // Q_Pedido_RomaneioTMP. The weight expression replaces %1 through arg(), so another percent
    // sign followed by a digit in this text would be taken for a placeholder. SELECIONA is the
    // constant 0, which means rows come from the database unticked.
    return QStringLiteral(
               "SELECT 0 SELECIONA, P.CODIGO_EMPRESA, P.SEQUENCIAL_PEDIDO, P.NUMERO_PEDIDO, P.DATA_EMISSAO, P.DATA_ENTREGA,\n"
               "       %1 PESO_TOTAL_PEDIDO,\n"
               "       (SELECT NVL(SUM(ROUND(I.QUANTIDADE * I.VALOR_UNITARIO, 2)), 0) FROM VELDA_VEN.ITEM_PEDIDO I\n"
               "         WHERE I.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO) VALOR_TOTAL,\n"
               "       P.CODIGO_CLIENTE,\n"
               "       SUBSTR(VELDA_FIN.PKG_CLIENTE.RETORNA_NOME_CLIENTE(P.CODIGO_CLIENTE, P.CODIGO_EMPRESA), 1, 60) NOME_CLIENTE,\n"
               "       CASE WHEN LE.SEQUENCIAL_LOCAL_ENTREGA IS NOT NULL\n"
               "            THEN LE.ENDERECO || ' - ' || LE.NUMERO || ' ,' || LE.CIDADE || '/' || LE.UF\n"
               "            ELSE C.ENDERECO || ' - ' || C.NUMERO || ' ,' || C.CIDADE || '/' || C.UF END LOCAL_ENTREGA,\n"
               "       P.CODIGO_MODALIDADE_FRETE, P.SEQUENCIAL_REGIAO_VENDA, NVL(LE.CIDADE, C.CIDADE) CIDADE,\n"
               "       NVL(LE.BAIRRO, C.BAIRRO) BAIRRO, P.ORDEM_CARREGAMENTO, TC.COMPOSICAO,\n"
               // Orders of the day and sales team whose agent is the customer himself (zizevidi).
               "       (SELECT COUNT(*) FROM VELDA_VEN.PEDIDO Z\n"
               "          JOIN VELDA_FIN.REPRESENTANTE RZ ON RZ.CODIGO_REPRESENTANTE = Z.CODIGO_REPRESENTANTE\n"
               "          JOIN VELDA_FIN.TIPO_COMISSAO TZ ON TZ.ID_TIPO_COMISSAO = RZ.ID_TIPO_COMISSAO\n"
               "          JOIN VELDA_FIN.CLIENTE CZ ON CZ.CODIGO_CLIENTE = Z.CODIGO_CLIENTE\n"
               "         WHERE Z.CODIGO_EMPRESA = P.CODIGO_EMPRESA AND Z.ID_EQUIPE_VENDA = P.ID_EQUIPE_VENDA\n"
               "           AND TRUNC(Z.DATA_EMISSAO) = TRUNC(P.DATA_EMISSAO) AND NVL(Z.SITUACAO, ' ') <> 'C'\n"
               "           AND Z.SEQUENCIAL_ROMANEIO IS NULL AND TZ.COMPOSICAO = 'R'\n"
               "           AND RZ.ID_ENTIDADE = CZ.ID_ENTIDADE) QTDE_ZIZEVIDI,\n"
               "       (SELECT COUNT(*) FROM VELDA_VEN.ITEM_PEDIDO I WHERE I.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO) QUANTIA_ITENS,\n"
               "       (SELECT COUNT(*) FROM VELDA_VEN.ITEM_PEDIDO I\n"
               "         WHERE I.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO AND I.EXPEDIDO = 1) COUNT_EXPEDIDO\n"
               "  FROM VELDA_VEN.PEDIDO P\n"
               "  JOIN VELDA_FIN.CLIENTE C ON C.CODIGO_CLIENTE = P.CODIGO_CLIENTE\n"
               "  LEFT JOIN VELDA_FIN.LOCAL_ENTREGA LE ON LE.SEQUENCIAL_LOCAL_ENTREGA = P.SEQUENCIAL_LOCAL_ENTREGA\n"
               "  LEFT JOIN VELDA_FIN.REPRESENTANTE R ON R.CODIGO_REPRESENTANTE = P.CODIGO_REPRESENTANTE\n"
               "  LEFT JOIN VELDA_FIN.TIPO_COMISSAO TC ON TC.ID_TIPO_COMISSAO = R.ID_TIPO_COMISSAO\n")
        .arg(peso);
}

// The items' weight as the expedition tab shows it: the shipped weight, else the weight sold.
const char* const kPesoItens =
    "(SELECT NVL(SUM(CASE WHEN NVL(I.QUANTIDADE_PESO, 0) <> 0 THEN I.QUANTIDADE_PESO\n"
    "                     WHEN I.TIPO_UNIDADE_MEDIDA = 'U' THEN I.QUANTIDADE * PR.PESO_LIQUIDO\n"
    "                     ELSE I.QUANTIDADE END), 0)\n"
    "          FROM VELDA_VEN.ITEM_PEDIDO I JOIN VELDA_VEN.PRODUTO PR ON PR.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO\n"
    "         WHERE I.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO)";

// Approved orders whose expedition is concluded (every item shipped) and that are in no list.
QString SqlPedidosExpedidos() {
    return QStringLiteral("SELECT * FROM (\n") + ColunasPedido(QString::fromLatin1(kPesoItens)) +
           QStringLiteral(" WHERE P.SITUACAO = 'A' AND P.EXPEDIDO = 1 AND P.SEQUENCIAL_ROMANEIO IS NULL\n"
                          "/*FILTRO_ADICIONADOS*/\n"
                          ") X WHERE X.QUANTIA_ITENS = X.COUNT_EXPEDIDO\n"
                          " ORDER BY X.SEQUENCIAL_PEDIDO DESC");
}

// The orders of one saved list, in loading order. It takes the weight from a database function,
// where the shipped-orders query uses kPesoItens. It has no condition on SITUACAO or EXPEDIDO, so
// an order linked to the list is loaded whatever its state.
QString SqlBuscaPedidosRomaneio() {
    return ColunasPedido(QStringLiteral("VELDA_VEN.CALCULA_PESO_ITENS_PEDIDO(P.SEQUENCIAL_PEDIDO)")) +
           QStringLiteral(" WHERE P.SEQUENCIAL_ROMANEIO = :sequencial_romaneio AND P.CODIGO_EMPRESA = :codigo_empresa\n"
                          " ORDER BY P.ORDEM_CARREGAMENTO");
}

// "Novo", then the company's lists (every company's under 0) still pending or ready: not cancelled,
// no transshipment, an order with something to invoice, no note returned.
const char* const kSqlRomaneiosNaoFaturados = R"SQL(SELECT * FROM (
SELECT 'Novo' SEQUENCIAL_ROMANEIO, CAST(NULL AS NUMBER) CODIGO_EMPRESA, CAST(NULL AS DATE) DATA,
       CAST(NULL AS NUMBER) QTDE_PEDIDOS, CAST(NULL AS VARCHAR2(200)) OBSERVACOES, 1 IDX
  FROM DUAL
UNION ALL
SELECT TO_CHAR(R.SEQUENCIAL_ROMANEIO), R.CODIGO_EMPRESA, TRUNC(R.DATA), Y.PEDIDOS, SUBSTR(R.OBSERVACOES, 1, 200), 2
  FROM VELDA_VEN.ROMANEIO R
  JOIN (SELECT P.SEQUENCIAL_ROMANEIO, COUNT(*) PEDIDOS, SUM(DECODE(P.SITUACAO, 'F', 1, 0)) FATURADOS
          FROM VELDA_VEN.PEDIDO P
         WHERE NVL(P.SITUACAO, ' ') <> 'C'
           AND EXISTS (SELECT 1 FROM VELDA_VEN.ITEM_PEDIDO I
                        WHERE I.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO AND I.QUANTIDADE_FATURAR > 0)
         GROUP BY P.SEQUENCIAL_ROMANEIO) Y ON Y.SEQUENCIAL_ROMANEIO = R.SEQUENCIAL_ROMANEIO
 WHERE NVL(R.SITUACAO, ' ') <> 'C'
   AND NVL(R.TRANSBORDO_CARGA, 0) = 0
   AND R.CODIGO_EMPRESA = DECODE(:codigo_empresa, 0, R.CODIGO_EMPRESA, :codigo_empresa)
   AND NOT EXISTS (SELECT 1 FROM VELDA_VEN.PEDIDO PD, VELDA_MAT.NOTA_SAIDA ND, VELDA_MAT.NOTA_DEVOLUCAO DV
                    WHERE PD.SEQUENCIAL_ROMANEIO = R.SEQUENCIAL_ROMANEIO
                      AND ND.SEQUENCIAL_PEDIDO = PD.SEQUENCIAL_PEDIDO
                      AND DV.SEQUENCIAL_NOTA_SAIDA = ND.SEQUENCIAL_NOTA_SAIDA)
   AND (Y.FATURADOS < Y.PEDIDOS OR R.UF_PLACA IS NULL OR R.NUMERO_LACRE IS NULL)
) X ORDER BY X.IDX, X.DATA DESC, X.SEQUENCIAL_ROMANEIO DESC)SQL";

// The saved header plus the descriptions shown beside its codes. The aliases (MOTORISTA_NOME,
// ENTREGADOR_NOME2, VEICULO_DESCRICAO and so on) must match kCamposRomaneioTMP, because CopiaLinha
// pairs fields by name. The LEFT JOINs keep the list in the result when it has no carrier, driver,
// deliverer or vehicle yet.
const char* const kSqlBuscaRomaneio = R"SQL(SELECT R.*, T.RAZAO_SOCIAL, M.NOME MOTORISTA_NOME, E1.NOME ENTREGADOR_NOME,
       E2.NOME ENTREGADOR_NOME2, SUBSTR(VELDA_FRO.DESCRICAO_EQUIPAMENTO(R.CODIGO_VEICULO), 1, 100) VEICULO_DESCRICAO,
       EQ.CAPACIDADE_CARGA
  FROM VELDA_VEN.ROMANEIO R
  LEFT JOIN VELDA_VEN.TRANSPORTADORA T ON T.SEQUENCIAL_TRANSPORTADORA = R.SEQUENCIAL_TRANSPORTADORA
  LEFT JOIN VELDA_RH.FUNCIONARIO M ON M.CODIGO_FUNCIONARIO = R.CODIGO_MOTORISTA
  LEFT JOIN VELDA_RH.FUNCIONARIO E1 ON E1.CODIGO_FUNCIONARIO = R.CODIGO_ENTREGADOR
  LEFT JOIN VELDA_RH.FUNCIONARIO E2 ON E2.CODIGO_FUNCIONARIO = R.CODIGO_ENTREGADOR2
  LEFT JOIN VELDA_FRO.EQUIPAMENTO EQ ON EQ.CODIGO_EQUIPAMENTO = R.CODIGO_VEICULO
 WHERE R.CODIGO_EMPRESA = :codigo_empresa AND R.SEQUENCIAL_ROMANEIO = :sequencial_romaneio)SQL";

// The working header: the list's own fields and what the screen shows beside them.
const std::pair<const char*, data::TFieldType> kCamposRomaneioTMP[] = {
    {"SEQUENCIAL_ROMANEIO", data::ftFloat}, {"CODIGO_EMPRESA", data::ftFloat}, {"DATA", data::ftDateTime},
    {"DATA_SAIDA", data::ftDateTime}, {"USUARIO_VISTO", data::ftString}, {"SEQUENCIAL_REGIAO_VENDA", data::ftFloat},
    {"CODIGO_OBJETO_CUSTO", data::ftFloat}, {"CODIGO_MODALIDADE_FRETE", data::ftFloat}, {"FRETE", data::ftString},
    {"NUMERO_LACRE", data::ftString}, {"HORARIO_LACRE", data::ftDateTime}, {"OBSERVACOES", data::ftString},
    {"UF_PLACA", data::ftString}, {"PLACA_VEICULO", data::ftString}, {"SEQUENCIAL_TRANSPORTADORA", data::ftFloat},
    {"ID_CTE_PEDIDO", data::ftFloat}, {"CODIGO_VEICULO", data::ftFloat}, {"CODIGO_MOTORISTA", data::ftFloat},
    {"CODIGO_ENTREGADOR", data::ftFloat}, {"CODIGO_ENTREGADOR2", data::ftFloat}, {"RAZAO_SOCIAL", data::ftString},
    {"MOTORISTA_NOME", data::ftString}, {"ENTREGADOR_NOME", data::ftString}, {"ENTREGADOR_NOME2", data::ftString},
    {"VEICULO_DESCRICAO", data::ftString}, {"CAPACIDADE_CARGA", data::ftFloat}};

// The fields of a working order. The names are those ColunasPedido returns; its QUANTIA_ITENS and
// COUNT_EXPEDIDO are left out because they serve only the filter of the shipped-orders query. A
// column added to the SQL reaches the working list only when it is also declared here.
const std::pair<const char*, data::TFieldType> kCamposPedidoTMP[] = {
    {"SELECIONA", data::ftInteger}, {"CODIGO_EMPRESA", data::ftFloat}, {"SEQUENCIAL_PEDIDO", data::ftFloat},
    {"NUMERO_PEDIDO", data::ftString}, {"DATA_EMISSAO", data::ftDateTime}, {"DATA_ENTREGA", data::ftDateTime},
    {"PESO_TOTAL_PEDIDO", data::ftFloat}, {"VALOR_TOTAL", data::ftFloat}, {"CODIGO_CLIENTE", data::ftFloat},
    {"NOME_CLIENTE", data::ftString}, {"LOCAL_ENTREGA", data::ftString}, {"CODIGO_MODALIDADE_FRETE", data::ftFloat},
    {"SEQUENCIAL_REGIAO_VENDA", data::ftFloat}, {"CIDADE", data::ftString}, {"BAIRRO", data::ftString},
    {"ORDEM_CARREGAMENTO", data::ftInteger}, {"COMPOSICAO", data::ftString}, {"QTDE_ZIZEVIDI", data::ftInteger}};

// Every field the source row and the memory table share, by name.
void CopiaLinha(data::Dataset& origem, data::Dataset& destino) {
    // The loop runs over the destination's fields, so extra source columns are ignored and a
    // destination field the source lacks is left as it is. A null source clears the field. The
    // caller must already have the destination row in insert or edit state and must post it
    // afterwards, which leaves room to override single fields before the Post.
    for (int i = 0; i < destino.FieldCount(); ++i) {
        data::Field* f = destino.Fields(i);
        if (data::Field* o = origem.FindField(f->FieldName())) {
            if (o->IsNull())
                f->Clear();
            else
                f->SetValue(o->Value());
        }
    }
}

// The ticked rows a grid shows, in its order, as their SEQUENCIAL_PEDIDO.
QList<double> PedidosMarcados(ui::GridTableView& view) {
    // Only rows passing the grid's filter are read, so an order ticked earlier and then filtered
    // out of view is not returned. The tick comes from the grid's own values and the dataset
    // cursor does not move, which lets callers go on relying on the current order.
    QList<double> r;
    const int marca = view.GetColumnByFieldName(QStringLiteral("SELECIONA"))->Index();
    const int pedido = view.GetColumnByFieldName(QStringLiteral("SEQUENCIAL_PEDIDO"))->Index();
    for (int i = 0; i < view.DataController.FilteredRecordCount(); ++i) {
        const int registro = view.DataController.FilteredRecordIndex(i);
        if (view.DataController.Values(registro, marca).toInt() == 1)
            r << view.DataController.Values(registro, pedido).toDouble();
    }
    return r;
}

// 1, 0 or the inverse (-1) written on the rows a grid shows, keeping the current row.
void Remarca(ui::GridTableView& view, data::Dataset& ds, int valor) {
    // The new values are gathered in full before the first write, so the grid's row indexes are
    // not read while the dataset is being changed. Rows hidden by a filter keep their tick. With
    // valor -1, ticks of 1, 0, 0 become 0, 1, 1; with valor 1 or 0 the shown rows all take that
    // value.
    const int pedido = view.GetColumnByFieldName(QStringLiteral("SEQUENCIAL_PEDIDO"))->Index();
    const int marca = view.GetColumnByFieldName(QStringLiteral("SELECIONA"))->Index();
    QList<std::pair<double, int>> linhas;
    for (int i = 0; i < view.DataController.FilteredRecordCount(); ++i) {
        const int registro = view.DataController.FilteredRecordIndex(i);
        const int atual = view.DataController.Values(registro, marca).toInt();
        linhas << std::make_pair(view.DataController.Values(registro, pedido).toDouble(),
                                 valor < 0 ? (atual == 1 ? 0 : 1) : valor);
    }
    // Leaving here also protects the next line: the current order's number is read from the
    // dataset, which needs an open dataset with a row.
    if (!ds.Active() || linhas.isEmpty()) return;
    const QVariant atual = ds.FieldByName(QStringLiteral("SEQUENCIAL_PEDIDO"))->Value();
    ds.DisableControls();
    for (const auto& [numero, novo] : linhas) {
        // Rows are found by order number and not by position, since the grid may be sorted or
        // filtered differently from the dataset. An order no longer in the dataset is skipped.
        if (!ds.Locate(QStringLiteral("SEQUENCIAL_PEDIDO"), numero)) continue;
        ds.Edit();
        ds.FieldByName(QStringLiteral("SELECIONA"))->SetAsInteger(novo);
        ds.Post();
    }
    // The cursor goes back to the order that was current while the controls are still disabled, so
    // the grid does not show the jumps made by the loop. It matters beyond the display:
    // btnAdicionarClick builds a new list's header from the order under the cursor.
    ds.Locate(QStringLiteral("SEQUENCIAL_PEDIDO"), atual);
    ds.EnableControls();
}

// The grid of orders both sides show.
ui::GridTableView* GradePedidos(TF_Faturamento* tela, ui::cxGrid* grade, const QString& nome, data::DataSource* fonte) {
    // Builds the same columns for both grids, with the view's name as prefix so that component
    // names stay distinct under their common owner. Rows cannot be inserted or deleted by hand in
    // the grid, since the working list has to change through the add and remove buttons, which
    // also update the database for an existing list.
    auto* view = new ui::GridTableView(tela, nome);
    view->OptionsData.Inserting = false;
    view->OptionsData.Deleting = false;
    view->OptionsView.GroupByBox = false;
    view->OptionsView.Footer = true;
    // One grid column: the field it shows, its title, its width in pixels and its number format. A
    // null formato leaves the column's display format untouched. Titles are decoded as UTF-8
    // because some carry accents; field names are plain ASCII.
    struct Coluna {
        const char* campo;
        const char* titulo;
        int largura;
        const char* formato;
    };
    const Coluna colunas[] = {{"SELECIONA", "", 24, nullptr},
                              {"ORDEM_CARREGAMENTO", "Ordem", 44, nullptr},
                              {"SEQUENCIAL_PEDIDO", "Pedido", 70, nullptr},
                              {"DATA_EMISSAO", "Emissão", 76, nullptr},
                              {"DATA_ENTREGA", "Entrega", 76, nullptr},
                              {"CODIGO_CLIENTE", "Cliente", 60, nullptr},
                              {"NOME_CLIENTE", "Razão Social", 200, nullptr},
                              {"LOCAL_ENTREGA", "Local de Entrega", 220, nullptr},
                              {"PESO_TOTAL_PEDIDO", "Peso (Kg)", 90, ",0.000"},
                              {"VALOR_TOTAL", "Valor Total", 90, ",0.00"},
                              {"CODIGO_MODALIDADE_FRETE", "Mod. Frete", 60, nullptr}};
    for (const Coluna& c : colunas) {
        ui::GridColumn* col = view->CreateColumn(nome + QLatin1String(c.campo));
        col->DataBinding.FieldName = QLatin1String(c.campo);
        col->Caption = QString::fromUtf8(c.titulo);
        col->Width = c.largura;
        col->Options.Editing = false;
        if (c.formato) col->Properties.DisplayFormat = QLatin1String(c.formato);
    }
    // The tick is the one column turned back to editable after the loop locked them all. Its
    // checked and unchecked values are the integers 1 and 0, which PedidosMarcados and Remarca
    // compare against.
    ui::GridColumn* marca = view->GetColumnByFieldName(QStringLiteral("SELECIONA"));
    marca->Properties.Kind = ui::GridColumnKind::CheckBox;
    marca->Properties.ValueChecked = 1;
    marca->Properties.ValueUnchecked = 0;
    marca->Options.Editing = true;
    view->DataController.SetDataSource(fonte);
    grade->Levels()->Add(nome + QStringLiteral("Level"))->SetGridView(view);
    return view;
}

}  // namespace

// ---- Building the tab ----------------------------------------------------------------------------------

void TF_Faturamento::CriaConsultasRomaneio() {
    // The unique_ptr members own the datasets and sources, and the raw pointers beside them are
    // what the other methods use. Nothing is opened here: the queries open later from
    // PreparaAbaRomaneio or CarregaRomaneio, and the memory tables wait for CreateDataSet. The
    // parameters are bound in BeforeOpen handlers or just before opening, so each reopening uses
    // the values of that moment.
    q_pedidos_expedidos_ = std::make_unique<data::Query>(&Data_Base(), QStringLiteral("Q_PedidosExpedidos"));
    Q_PedidosExpedidos = q_pedidos_expedidos_.get();
    Q_PedidosExpedidos->SQL().SetText(SqlPedidosExpedidos());
    // Only the tick is edited.
    Q_PedidosExpedidos->SetCachedUpdates(true);
    // The text with its marker still in place is kept as a template. Every refresh starts again
    // from it; starting from the query's current text would fail the second time, as the marker
    // would already be replaced by an older list of orders.
    PedidosExpedidosSQL = Q_PedidosExpedidos->SQL().Text();
    ds_pedidos_expedidos_ = std::make_unique<data::DataSource>(Q_PedidosExpedidos, QStringLiteral("DS_PedidosExpedidos"));
    DS_PedidosExpedidos = ds_pedidos_expedidos_.get();

    q_romaneio_tmp_ = std::make_unique<data::MemoryDataset>(QStringLiteral("Q_RomaneioTMP"));
    Q_RomaneioTMP = q_romaneio_tmp_.get();
    // Text fields are declared 4000 long here, against 400 for the orders below, because this
    // table holds the free text of OBSERVACOES. Numeric and date fields need no size and get 0.
    for (const auto& [campo, tipo] : kCamposRomaneioTMP)
        Q_RomaneioTMP->FieldDefs().Add(QLatin1String(campo), tipo, tipo == data::ftString ? 4000 : 0);
    // The two handlers let the header look after itself: a new row receives a default freight
    // modality, and a change made through a bound editor switches the editing state on when there
    // are orders to save.
    Q_RomaneioTMP->OnNewRecord = [this](data::Dataset& d) { Q_RomaneioTMPNewRecord(d); };
    Q_RomaneioTMP->AfterEdit = [this](data::Dataset& d) { Q_RomaneioTMPAfterEdit(d); };
    ds_romaneio_tmp_ = std::make_unique<data::DataSource>(Q_RomaneioTMP, QStringLiteral("DS_RomaneioTMP"));
    DS_RomaneioTMP = ds_romaneio_tmp_.get();

    q_pedido_romaneio_tmp_ = std::make_unique<data::MemoryDataset>(QStringLiteral("Q_Pedido_RomaneioTMP"));
    Q_Pedido_RomaneioTMP = q_pedido_romaneio_tmp_.get();
    for (const auto& [campo, tipo] : kCamposPedidoTMP)
        Q_Pedido_RomaneioTMP->FieldDefs().Add(QLatin1String(campo), tipo, tipo == data::ftString ? 400 : 0);
    ds_pedido_romaneio_tmp_ =
        std::make_unique<data::DataSource>(Q_Pedido_RomaneioTMP, QStringLiteral("DS_Pedido_RomaneioTMP"));
    DS_Pedido_RomaneioTMP = ds_pedido_romaneio_tmp_.get();

    q_romaneios_nao_faturados_ = std::make_unique<data::Query>(&Data_Base(), QStringLiteral("Q_RomaneiosNaoFaturados"));
    Q_RomaneiosNaoFaturados = q_romaneios_nao_faturados_.get();
    Q_RomaneiosNaoFaturados->SQL().SetText(QString::fromUtf8(kSqlRomaneiosNaoFaturados));
    // Bound on each opening, so closing and reopening the query is enough to follow a change of
    // company in the selector. A value of 0 makes the DECODE compare R.CODIGO_EMPRESA with itself,
    // which lets all companies' lists through.
    Q_RomaneiosNaoFaturados->BeforeOpen = [this](data::Dataset&) {
        Q_RomaneiosNaoFaturados->ParamByName(QStringLiteral("codigo_empresa"))->SetAsInteger(EmpresaCombo());
    };
    ds_romaneios_nao_faturados_ =
        std::make_unique<data::DataSource>(Q_RomaneiosNaoFaturados, QStringLiteral("DS_RomaneiosNaoFaturados"));
    DS_RomaneiosNaoFaturados = ds_romaneios_nao_faturados_.get();

    q_busca_romaneio_ = std::make_unique<data::Query>(&Data_Base(), QStringLiteral("Q_BuscaRomaneio"));
    Q_BuscaRomaneio = q_busca_romaneio_.get();
    Q_BuscaRomaneio->SQL().SetText(QString::fromUtf8(kSqlBuscaRomaneio));
    // The list to read is the current row of Q_RomaneiosNaoFaturados, the source behind
    // ComboRomaneio, not the number displayed in edtRomaneio. This query is therefore right only
    // while the combo's row is the chosen list, as it is when CarregaRomaneio runs after a pick.
    Q_BuscaRomaneio->BeforeOpen = [this](data::Dataset&) {
        Q_BuscaRomaneio->ParamByName(QStringLiteral("codigo_empresa"))
            ->SetValue(Q_RomaneiosNaoFaturados->FieldByName(QStringLiteral("CODIGO_EMPRESA"))->Value());
        Q_BuscaRomaneio->ParamByName(QStringLiteral("sequencial_romaneio"))
            ->SetValue(Q_RomaneiosNaoFaturados->FieldByName(QStringLiteral("SEQUENCIAL_ROMANEIO"))->Value());
    };
    q_busca_pedidos_romaneio_ = std::make_unique<data::Query>(&Data_Base(), QStringLiteral("Q_BuscaPedidosRomaneio"));
    Q_BuscaPedidosRomaneio = q_busca_pedidos_romaneio_.get();
    Q_BuscaPedidosRomaneio->SQL().SetText(SqlBuscaPedidosRomaneio());
    // Copies the parameters last bound to Q_BuscaRomaneio, so the header query must be opened
    // before this one. Opened first, it would run with the values of the list loaded earlier, or
    // with none.
    Q_BuscaPedidosRomaneio->BeforeOpen = [this](data::Dataset&) {
        for (const char* p : {"codigo_empresa", "sequencial_romaneio"})
            Q_BuscaPedidosRomaneio->ParamByName(QLatin1String(p))
                ->SetValue(Q_BuscaRomaneio->ParamByName(QLatin1String(p))->Value());
    };

    // The query is ordered by code, so right after opening its current row is the lowest modality
    // on offer. Q_RomaneioTMPNewRecord takes that row as the default of a new header.
    q_modalidade_padrao_ = std::make_unique<data::Query>(&Data_Base(), QStringLiteral("Q_ModalidadePadrao"));
    Q_ModalidadePadrao = q_modalidade_padrao_.get();
    // Layouts before 4 know the modalities 0 to 4 and 9 only.
    Q_ModalidadePadrao->SQL().SetText(QStringLiteral(
        "SELECT CODIGO_MODALIDADE_FRETE, SUBSTR(CODIGO_MODALIDADE_FRETE || ' - ' || DESCRICAO, 1, 120) DESCRICAO\n"
        "  FROM VELDA_FIS.MODALIDADE_FRETE_NFE\n"
        " WHERE :VERSAO > 3 OR CODIGO_MODALIDADE_FRETE IN (0, 1, 2, 3, 4, 9)\n"
        " ORDER BY CODIGO_MODALIDADE_FRETE"));
    ds_modalidade_padrao_ = std::make_unique<data::DataSource>(Q_ModalidadePadrao, QStringLiteral("DS_ModalidadePadrao"));
    DS_ModalidadePadrao = ds_modalidade_padrao_.get();
    q_uf_ = std::make_unique<data::Query>(&Data_Base(), QStringLiteral("Q_UF"));
    Q_UF = q_uf_.get();
    // The row with a single space gives the combo a blank choice, for a list whose vehicle has no
    // state filled in. It sorts ahead of the letters and so comes first. The ESTADO row whose UF
    // is a dot is kept out.
    Q_UF->SQL().SetText(QStringLiteral("SELECT UF FROM (SELECT ' ' UF FROM DUAL UNION ALL\n"
                                       "SELECT UF FROM VELDA_MAT.ESTADO WHERE UF <> '.') ORDER BY UF"));
    ds_uf_ = std::make_unique<data::DataSource>(Q_UF, QStringLiteral("DS_UF"));
    DS_UF = ds_uf_.get();
}

// Builds the tab's controls in code, with the datasets created first because the grids and bound
// editors need their data sources at once. The control names are part of the screen: they are the
// names the components are registered under. The closing call leaves the right side locked until
// there is an order in the working list.
void TF_Faturamento::CriaAbaRomaneio() {
    CriaConsultasRomaneio();
    // Left: the shipped orders.
    grdPedidosExpedidos = new ui::cxGrid(this, QStringLiteral("grdPedidosExpedidos"), pnlRomaneioPedidosExpedido);
    grdPedidosExpedidos->SetAlign(ui::alClient);
    viewPedidosExpedidos = GradePedidos(this, grdPedidosExpedidos, QStringLiteral("viewPedidosExpedidos"),
                                        DS_PedidosExpedidos);
    // A shipped order that is in no list has no loading position to show. The column still exists,
    // since both views are built by the same function, but it is hidden on this side.
    viewPedidosExpedidos->GetColumnByFieldName(QStringLiteral("ORDEM_CARREGAMENTO"))->Visible = false;
    auto* selecaoExpedidos = new ui::Panel(this, QStringLiteral("pnlSelecaoExpedidos"), pnlRomaneioPedidosExpedido);
    selecaoExpedidos->SetAlign(ui::alBottom);
    selecaoExpedidos->SetHeight(30);
    selecaoExpedidos->SetBevelOuter(ui::bvNone);
    selecaoExpedidos->SetCaption(QString());
    // Makes one of the selection buttons. The action is captured by value in the handler because
    // the lambda outlives this method; a reference to the parameter would dangle at the first
    // click. The same helper serves the panel under the right-hand grid further down.
    auto selecao = [this](ui::Panel* painel, const QString& nome, int left, const QString& dica,
                          std::function<void()> acao) {
        auto* b = new ui::SpeedButton(this, nome, painel);
        b->SetCaption(dica);
        b->SetHint(dica);
        b->SetBounds(left, 3, 120, 24);
        b->OnClick = [acao](ui::Component&) { acao(); };
        return b;
    };
    SpeedButton4 = selecao(selecaoExpedidos, QStringLiteral("SpeedButton4"), 4, QStringLiteral("Selecionar Todos"),
                           [this] { MarcaPedidosExpedidos(1); });
    SpeedButton5 = selecao(selecaoExpedidos, QStringLiteral("SpeedButton5"), 128, QStringLiteral("Desmarcar Todos"),
                           [this] { MarcaPedidosExpedidos(0); });
    SpeedButton6 = selecao(selecaoExpedidos, QStringLiteral("SpeedButton6"), 252, QStringLiteral("Inverter Seleção"),
                           [this] { InverteSelecaoPedidosExpedidos(); });

    // Between the two: add, remove and the loading order.
    pnlBotoesRomaneio = new ui::Panel(this, QStringLiteral("pnlBotoesRomaneio"), pnlBackgroudPedidoRomaneio);
    pnlBotoesRomaneio->SetAlign(ui::alLeft);
    pnlBotoesRomaneio->SetWidth(40);
    pnlBotoesRomaneio->SetBevelOuter(ui::bvNone);
    pnlBotoesRomaneio->SetCaption(QString());
    // Makes one of the narrow buttons between the grids. The handler arrives as a pointer to a
    // member function and is called on this screen, so the four buttons differ just in name, sign,
    // height and method.
    auto seta = [this](const QString& nome, const QString& texto, int top, void (TF_Faturamento::*acao)(ui::Component&)) {
        auto* b = new ui::SpeedButton(this, nome, pnlBotoesRomaneio);
        b->SetCaption(texto);
        b->SetBounds(6, top, 28, 28);
        b->OnClick = [this, acao](ui::Component& s) { (this->*acao)(s); };
        return b;
    };
    btnAdicionar = seta(QStringLiteral("btnAdicionar"), QStringLiteral(">"), 80, &TF_Faturamento::btnAdicionarClick);
    btnRemover = seta(QStringLiteral("btnRemover"), QStringLiteral("<"), 112, &TF_Faturamento::btnRemoverClick);
    btnOrdemUp = seta(QStringLiteral("btnOrdemUp"), QStringLiteral("▲"), 170, &TF_Faturamento::btnOrdemUpClick);
    btnOrdemDown = seta(QStringLiteral("btnOrdemDown"), QStringLiteral("▼"), 202, &TF_Faturamento::btnOrdemDownClick);
    btnAdicionar->SetHint(QStringLiteral("Adicionar ao Romaneio"));
    btnRemover->SetHint(QStringLiteral("Remover do Romaneio"));

    // Right, " Romaneio ": the list chosen or being built, its header and its orders.
    auto* cabecalho = new ui::Panel(this, QStringLiteral("pnlCabecalhoRomaneio"), tbsRomaneioPedidos);
    cabecalho->SetAlign(ui::alTop);
    cabecalho->SetHeight(150);
    cabecalho->SetBevelOuter(ui::bvNone);
    cabecalho->SetCaption(QString());
    // Labels are created under the header panel and returned, but only lblNumeroRomaneio is kept
    // in a member, because its caption changes with the number of the list being built.
    auto rotulo = [this, cabecalho](const QString& nome, const QString& texto, int left, int top) {
        auto* l = new ui::Label(this, nome, cabecalho);
        l->SetCaption(texto);
        l->SetBounds(left, top, 110, 16);
        return l;
    };
    lblNumeroRomaneio = rotulo(QStringLiteral("lblNumeroRomaneio"), QStringLiteral("&Romaneio"), 8, 8);
    lblNumeroRomaneio->SetWidth(200);
    ComboRomaneio = new ui::DBLookupComboBox(this, QStringLiteral("ComboRomaneio"), cabecalho);
    ComboRomaneio->SetListSource(DS_RomaneiosNaoFaturados);
    // The key is text, not a number: the query joins the literal 'Novo' with TO_CHAR of the list
    // numbers. Code that sets the combo's key must therefore pass a string, such as "Novo" or
    // "1234".
    ComboRomaneio->SetKeyField(QStringLiteral("SEQUENCIAL_ROMANEIO"));
    ComboRomaneio->SetListField(QStringLiteral("SEQUENCIAL_ROMANEIO;DATA;QTDE_PEDIDOS;OBSERVACOES"));
    ComboRomaneio->SetBounds(8, 26, 140, 24);
    // A pick in the lookup combo fires its OnClick, as the list closes up.
    ComboRomaneio->OnClick = [this](ui::Component& s) { ComboRomaneioPropertiesCloseUp(s); };
    ComboRomaneio->OnEnter = [this](ui::Component& s) { ComboRomaneioEnter(s); };
    lblNumeroRomaneio->SetFocusControl(ComboRomaneio);
    edtRomaneio = new ui::Edit(this, QStringLiteral("edtRomaneio"), cabecalho);
    // This read-only box is more than a display: its text is the mode of the tab. "Novo" means the
    // list exists only in memory; a number means a saved list, whose orders are linked and
    // unlinked in the database at once. The add, remove, load and save methods all compare against
    // this exact word.
    edtRomaneio->SetReadOnly(true);
    edtRomaneio->SetText(QStringLiteral("Novo"));
    edtRomaneio->SetBounds(154, 26, 90, 24);
    rotulo(QStringLiteral("lblDataRomaneio"), QStringLiteral("Data Romaneio"), 254, 8);
    edtDataRomaneio = new ui::cxDBDateEdit(this, QStringLiteral("edtDataRomaneio"), cabecalho);
    // The header editors write straight into the row of Q_RomaneioTMP and not into the database.
    // What is typed here reaches VELDA_VEN.ROMANEIO when btnGravaRomaneioClick saves.
    edtDataRomaneio->Bind(DS_RomaneioTMP, QStringLiteral("DATA"));
    edtDataRomaneio->SetBounds(254, 26, 110, 24);
    rotulo(QStringLiteral("lblDataSaida"), QStringLiteral("Data Saída"), 372, 8);
    edtDataSaida = new ui::cxDBDateEdit(this, QStringLiteral("edtDataSaida"), cabecalho);
    edtDataSaida->Bind(DS_RomaneioTMP, QStringLiteral("DATA_SAIDA"));
    edtDataSaida->SetBounds(372, 26, 110, 24);
    rotulo(QStringLiteral("lblModalidadeFrete"), QStringLiteral("Modalidade Frete"), 8, 56);
    cmbModalidadeFrete = new ui::DBLookupComboBox(this, QStringLiteral("cmbModalidadeFrete"), cabecalho);
    cmbModalidadeFrete->Bind(DS_RomaneioTMP, QStringLiteral("CODIGO_MODALIDADE_FRETE"));
    cmbModalidadeFrete->SetListSource(DS_ModalidadePadrao);
    cmbModalidadeFrete->SetKeyField(QStringLiteral("CODIGO_MODALIDADE_FRETE"));
    cmbModalidadeFrete->SetListField(QStringLiteral("DESCRICAO"));
    cmbModalidadeFrete->SetBounds(8, 74, 236, 24);
    rotulo(QStringLiteral("lblLacre"), QStringLiteral("Lacre"), 254, 56);
    edtLacre = new ui::DBEdit(this, QStringLiteral("edtLacre"), cabecalho);
    edtLacre->Bind(DS_RomaneioTMP, QStringLiteral("NUMERO_LACRE"));
    edtLacre->SetBounds(254, 74, 110, 24);
    rotulo(QStringLiteral("lblHorarioLacre"), QStringLiteral("Horário Lacre"), 372, 56);
    edtHorarioLacre = new ui::cxDBTimeEdit(this, QStringLiteral("edtHorarioLacre"), cabecalho);
    edtHorarioLacre->Bind(DS_RomaneioTMP, QStringLiteral("HORARIO_LACRE"));
    edtHorarioLacre->SetBounds(372, 74, 110, 24);
    rotulo(QStringLiteral("lblObservacoes"), QStringLiteral("Observações"), 8, 104);
    memObservacoes = new ui::DBMemo(this, QStringLiteral("memObservacoes"), cabecalho);
    memObservacoes->Bind(DS_RomaneioTMP, QStringLiteral("OBSERVACOES"));
    memObservacoes->SetBounds(8, 120, 276, 26);
    btnGravaRomaneio = new ui::Button(this, QStringLiteral("btnGravaRomaneio"), cabecalho);
    btnGravaRomaneio->SetCaption(QStringLiteral("&Grava"));
    btnGravaRomaneio->SetBounds(292, 118, 90, 28);
    btnGravaRomaneio->OnClick = [this](ui::Component& s) { btnGravaRomaneioClick(s); };
    btnCancelaRomaneio = new ui::Button(this, QStringLiteral("btnCancelaRomaneio"), cabecalho);
    btnCancelaRomaneio->SetCaption(QStringLiteral("&Cancela"));
    btnCancelaRomaneio->SetBounds(390, 118, 90, 28);
    btnCancelaRomaneio->OnClick = [this](ui::Component& s) { btnCancelaRomaneioClick(s); };

    auto* selecaoRomaneio = new ui::Panel(this, QStringLiteral("pnlSelecaoRomaneio"), tbsRomaneioPedidos);
    selecaoRomaneio->SetAlign(ui::alBottom);
    selecaoRomaneio->SetHeight(30);
    selecaoRomaneio->SetBevelOuter(ui::bvNone);
    selecaoRomaneio->SetCaption(QString());
    SpeedButton3 = selecao(selecaoRomaneio, QStringLiteral("SpeedButton3"), 4, QStringLiteral("Selecionar Todos"),
                           [this] { MarcaPedidosRomaneio(1); });
    SpeedButton7 = selecao(selecaoRomaneio, QStringLiteral("SpeedButton7"), 128, QStringLiteral("Desmarcar Todos"),
                           [this] { MarcaPedidosRomaneio(0); });
    SpeedButton8 = selecao(selecaoRomaneio, QStringLiteral("SpeedButton8"), 252, QStringLiteral("Inverter Seleção"),
                           [this] { InverteSelecaoPedidosRomaneio(); });
    grdRomaneio = new ui::cxGrid(this, QStringLiteral("grdRomaneio"), tbsRomaneioPedidos);
    grdRomaneio->SetAlign(ui::alClient);
    viewRomaneio = GradePedidos(this, grdRomaneio, QStringLiteral("viewRomaneio"), DS_Pedido_RomaneioTMP);
    // The grid orders itself by loading position, so the arrow buttons only need to exchange two
    // numbers; the rows of the memory table keep their places. The numbers in ORDEM_CARREGAMENTO,
    // not the row order of the table, decide the loading sequence.
    viewRomaneio->GetColumnByFieldName(QStringLiteral("ORDEM_CARREGAMENTO"))->SortOrder = ui::soAscending;
    auto& somas = viewRomaneio->DataController.Summary;
    auto& peso = somas.AddFooterItem(viewRomaneio->GetColumnByFieldName(QStringLiteral("PESO_TOTAL_PEDIDO")), ui::skSum,
                                     QStringLiteral("###,###,##0.000"));
    // The unit is added only to a sum that has a text, so an empty list does not show a lone "KG"
    // in the footer.
    peso.OnGetText = [](ui::GridSummaryItem&, const QVariant&, QString& texto) {
        if (!texto.isEmpty()) texto += QStringLiteral(" KG");
    };
    auto& quantos = somas.AddFooterItem(viewRomaneio->GetColumnByFieldName(QStringLiteral("SEQUENCIAL_PEDIDO")),
                                        ui::skCount);
    // The count is written as "3 Pedidos" for three orders, while a count of "0" is replaced with
    // nothing so that the footer of an empty list stays blank.
    quantos.OnGetText = [](ui::GridSummaryItem&, const QVariant&, QString& texto) {
        texto = texto == QLatin1String("0") ? QString() : texto + QStringLiteral(" Pedidos");
    };
    // This has to run before HabilitaEdicaoRomaneio, which goes through the transport editors,
    // buttons and texts as well as the header's. Those controls are not created by this method,
    // and the call below uses their pointers without checking them.
    CriaAbaRomaneioTransporte();
    HabilitaEdicaoRomaneio(false);
}

// ---- Datasets and state --------------------------------------------------------------------------------

void TF_Faturamento::Q_RomaneioTMPNewRecord(data::Dataset& ds) {
    // Fills the modality when the new row has none and the list of modalities is open with at
    // least one row; otherwise the field stays null. When a saved list is loaded, this runs at the
    // Append and CopiaLinha then overwrites the default with the stored value, or clears it if the
    // stored one is null.
    if (ds.FieldByName(QStringLiteral("CODIGO_MODALIDADE_FRETE"))->IsNull() && Q_ModalidadePadrao->Active() &&
        !Q_ModalidadePadrao->IsEmpty())
        ds.FieldByName(QStringLiteral("CODIGO_MODALIDADE_FRETE"))
            ->SetValue(Q_ModalidadePadrao->FieldByName(QStringLiteral("CODIGO_MODALIDADE_FRETE"))->Value());
}

// Fires when the header row enters edit state, for instance from a bound editor. Without orders in
// the working list nothing is enabled, since there would be nothing to save.
void TF_Faturamento::Q_RomaneioTMPAfterEdit(data::Dataset&) {
    if (Q_Pedido_RomaneioTMP->Active() && Q_Pedido_RomaneioTMP->RecordCount() > 0) HabilitaEdicaoRomaneio(true);
}

// The single switch between a locked and an editable right side. Callers pass whether the working
// list has orders. Locking is not just visual: it also empties the header table, so code that
// needs the header afterwards has to rebuild or reload it, as btnAdicionarClick does for a saved
// list.
void TF_Faturamento::HabilitaEdicaoRomaneio(bool habilita) {
    QList<ui::WinControl*> editores{edtDataRomaneio, edtDataSaida, cmbModalidadeFrete, edtLacre, edtHorarioLacre,
                                    memObservacoes};
    editores << DBEdit2 << DBEdit7 << DBEdit8 << DBEdit9 << DBE_Entregador2 << DBEdit1 << cmbUF;
    for (ui::WinControl* e : editores) {
        // A disabled editor takes the menu colour as well, so the clerk sees at a glance that the
        // field does not accept input.
        e->SetEnabled(habilita);
        e->SetColor(habilita ? ui::clWindow : ui::clMenu);
    }
    for (ui::Control* c : std::initializer_list<ui::Control*>{btnGravaRomaneio, btnCancelaRomaneio, SpeedButton3,
                                                              SpeedButton7, SpeedButton8})
        c->SetEnabled(habilita);
    for (ui::Control* c : std::initializer_list<ui::Control*>{b_transportadora, b_veiculo, b_motorista, b_entregador,
                                                                  b_entregador2, DBText5, DBText4, DBText6, DBText10,
                                                                  DBText13})
            c->SetEnabled(habilita);
    // This governs the tick column, the only one left editable in the view. ApplyOptions follows
    // because the option was changed after the view had been built.
    viewRomaneio->OptionsData.Editing = habilita;
    viewRomaneio->ApplyOptions();
    // Disabled, the header and transport editors show nothing.
    if (!habilita && Q_RomaneioTMP->Active()) {
        // A row still being edited or inserted is cancelled before the table is emptied, so that
        // no half-finished record is pending when the rows disappear. The order table is not
        // touched here; callers that want it empty do that themselves.
        if (Q_RomaneioTMP->State() == data::dsEdit || Q_RomaneioTMP->State() == data::dsInsert) Q_RomaneioTMP->Cancel();
        Q_RomaneioTMP->EmptyTable();
    }
}

// Gives the numbers of the working list as text for a NOT IN clause, for example "101, 102", or an
// empty string when the table is closed or has no orders. The conversion through qint64 matters:
// QString::number on a double keeps six significant digits by default and would turn 1234567 into
// "1.23457e+06".
QString TF_Faturamento::ListaPedidosRomaneio() {
    QStringList numeros;
    if (!Q_Pedido_RomaneioTMP->Active()) return QString();
    Q_Pedido_RomaneioTMP->DisableControls();
    // The walk moves the table's cursor, so the row number is noted first and restored at the end.
    // The check for a value above 0 covers the empty table, which has no row to return to.
    const int atual = Q_Pedido_RomaneioTMP->RecNo();
    for (Q_Pedido_RomaneioTMP->First(); !Q_Pedido_RomaneioTMP->Eof(); Q_Pedido_RomaneioTMP->Next()) {
        data::Field* f = Q_Pedido_RomaneioTMP->FieldByName(QStringLiteral("SEQUENCIAL_PEDIDO"));
        // Numbers formatted here, never a text typed or shown.
        if (!f->IsNull()) numeros << QString::number(qint64(f->AsFloat()));
    }
    if (atual > 0) Q_Pedido_RomaneioTMP->SetRecNo(atual);
    Q_Pedido_RomaneioTMP->EnableControls();
    return numeros.join(QStringLiteral(", "));
}

// Must run after each change of the working list. The orders of a new list are not linked in the
// database until it is saved, so the query alone would still offer them on the left; the NOT IN
// clause hides them. Reopening also drops the ticks, because they are never written to the
// database and the query returns SELECIONA as 0.
void TF_Faturamento::AtualizaPedidosExpedidos() {
    Q_PedidosExpedidos->Close();
    Q_PedidosExpedidos->SQL().SetText(PedidosExpedidosSQL);
    const QString lista = ListaPedidosRomaneio();
    if (!lista.isEmpty())
        SubstituiTextoSQL(*Q_PedidosExpedidos, QStringLiteral("/*FILTRO_ADICIONADOS*/"),
                          QStringLiteral(" AND P.SEQUENCIAL_PEDIDO NOT IN ( ") + lista + QStringLiteral(" )"));
    Q_PedidosExpedidos->Open();
}

// Brings the tab to its starting state with a new, empty list. The working orders are emptied
// before AtualizaPedidosExpedidos, so the left grid is read without exclusions. Q_Parametros has
// to be open by now, as the column titles and the layout version are read from it.
void TF_Faturamento::PreparaAbaRomaneio() {
    pnlRomaneioPedidosExpedido->SetWidth(pnlBackgroudPedidoRomaneio->Width() / 2);
    edtRomaneio->SetText(QStringLiteral("Novo"));
    if (!Q_Pedido_RomaneioTMP->Active()) Q_Pedido_RomaneioTMP->CreateDataSet();
    Q_Pedido_RomaneioTMP->EmptyTable();
    AtualizaPedidosExpedidos();
    const QString titulo = Texto(*Q_Parametros, QStringLiteral("TIPO_NOME_CLIENTE")) == QLatin1String("R")
                               ? QStringLiteral("Razão Social")
                               : QStringLiteral("Nome Fantasia");
    viewPedidosExpedidos->GetColumnByFieldName(QStringLiteral("NOME_CLIENTE"))->Caption = titulo;
    viewRomaneio->GetColumnByFieldName(QStringLiteral("NOME_CLIENTE"))->Caption = titulo;
    // Only the first character of the version decides which modalities are offered. "3.10", also
    // used when the parameter is blank, gives 3 and so the six codes 0 to 4 and 9; "4.00" gives 4,
    // which is above 3, and lets the whole table through.
    QString versao = Texto(*Q_Parametros, QStringLiteral("VERSAO_XML_NFE"));
    if (versao.isEmpty()) versao = QStringLiteral("3.10");
    Q_ModalidadePadrao->Close();
    Q_ModalidadePadrao->ParamByName(QStringLiteral("VERSAO"))->SetAsInteger(versao.left(1).toInt());
    Q_ModalidadePadrao->Open();
    Q_UF->Close();
    Q_UF->Open();
    Q_RomaneiosNaoFaturados->Close();
    Q_RomaneiosNaoFaturados->Open();
    // The working orders were emptied at the start of this method, so the count is 0 and the call
    // locks the editors and clears a header left over from earlier work.
    HabilitaEdicaoRomaneio(Q_Pedido_RomaneioTMP->RecordCount() > 0);
}

// ---- Selection -----------------------------------------------------------------------------------------

void TF_Faturamento::MarcaPedidosExpedidos(int valor) { Remarca(*viewPedidosExpedidos, *Q_PedidosExpedidos, valor); }
// The value -1 is Remarca's signal to invert each shown row instead of writing a fixed tick.
void TF_Faturamento::InverteSelecaoPedidosExpedidos() { Remarca(*viewPedidosExpedidos, *Q_PedidosExpedidos, -1); }
// Works on the right grid and its memory table. These ticks serve to choose orders for removal;
// saving the list takes all its orders, ticked or not.
void TF_Faturamento::MarcaPedidosRomaneio(int valor) { Remarca(*viewRomaneio, *Q_Pedido_RomaneioTMP, valor); }
void TF_Faturamento::InverteSelecaoPedidosRomaneio() { Remarca(*viewRomaneio, *Q_Pedido_RomaneioTMP, -1); }

// Returns how many shown orders are ticked and, on the way, fills the members the add button needs
// for its question. Example: with orders 10 and 11 ticked, where 10 has COMPOSICAO 'R' and a
// QTDE_ZIZEVIDI of 2, the result is 2, qtde_zizevidi is 1 and pedidoZizevidi is "10". The members
// are reset first, so they describe the latest count alone.
int TF_Faturamento::ContaPedidosSelecionados() {
    IdentPedido.clear();
    IdentZizevidi.clear();
    qtde_zizevidi = 0;
    pedidoZizevidi.clear();
    // Counting reads the ticked rows without moving the grid: a new list's header comes from the order
    // under the cursor.
    const QVariant atual = Q_PedidosExpedidos->Active() && !Q_PedidosExpedidos->IsEmpty()
                               ? Q_PedidosExpedidos->FieldByName(QStringLiteral("SEQUENCIAL_PEDIDO"))->Value()
                               : QVariant();
    // PedidosMarcados has finished building its list before the loop starts, so moving the dataset
    // with Locate does not disturb which orders are visited. An order that cannot be found still
    // counts as ticked but is not examined further.
    for (double numero : PedidosMarcados(*viewPedidosExpedidos)) {
        IdentPedido << numero;
        if (!Q_PedidosExpedidos->Locate(QStringLiteral("SEQUENCIAL_PEDIDO"), numero)) continue;
        if (Texto(*Q_PedidosExpedidos, QStringLiteral("COMPOSICAO")) == QLatin1String("R") &&
            Numero(*Q_PedidosExpedidos, QStringLiteral("QTDE_ZIZEVIDI")) > 0) {
            ++qtde_zizevidi;
            IdentZizevidi << numero;
            if (!pedidoZizevidi.isEmpty()) pedidoZizevidi += QStringLiteral(", ");
            pedidoZizevidi += QString::number(qint64(numero));
        }
    }
    // The cursor goes back to the order it was on, if there was one. An invalid value stands for a
    // closed or empty dataset, where there is nothing to go back to.
    if (!atual.isNull() && atual.isValid()) Q_PedidosExpedidos->Locate(QStringLiteral("SEQUENCIAL_PEDIDO"), atual);
    return int(IdentPedido.size());
}

// Counts the ticked orders the right grid shows; unlike the count for the left side it fills no
// members and leaves the dataset cursor alone.
int TF_Faturamento::ContaPedidosRomaneioSelecionados() {
    return int(PedidosMarcados(*viewRomaneio).size());
}

// ---- Reading -------------------------------------------------------------------------------------------

QVariant TF_Faturamento::ObjetoCustoPedido(double pedido) {
    // The cost object comes from the order's category. An order without a matching category yields
    // no value, so the caller tests the result before storing it in the header.
    return faturamento::Valor(QStringLiteral("SELECT CP.CODIGO_OBJETO_CUSTO FROM VELDA_VEN.PEDIDO P\n"
                                             "  JOIN VELDA_VEN.CATEGORIA_PEDIDO CP\n"
                                             "    ON CP.SEQUENCIAL_CATEGORIA_PEDIDO = P.SEQUENCIAL_CATEGORIA_PEDIDO\n"
                                             " WHERE P.SEQUENCIAL_PEDIDO = :VALOR"),
                              pedido);
}

// Returns the ALTERAR_PEDIDOS flag of the database user now connected, where a null flag counts as
// 0. The save compares the result with 1 to decide which of its two INSERT forms a new list gets.
int TF_Faturamento::VerificaPermissaoUsuario() {
    data::Query q(&Data_Base(), QStringLiteral("Q_VerificaPermissao"));
    q.SQL().SetText(QStringLiteral(
        "SELECT NVL(VISUALIZAR_PEDIDOS, 0) VISUALIZAR_PEDIDOS, NVL(VISUALIZA_PEDIDOS_USUARIO, 0) VISUALIZA_PEDIDOS_USUARIO,\n"
        "       NVL(ALTERAR_PEDIDOS, 0) ALTERAR_PEDIDOS, NVL(ALTERA_PEDIDO_APROVADO, 0) ALTERA_PEDIDO_APROVADO,\n"
        "       NVL(CANCELAR_PEDIDO, 0) CANCELAR_PEDIDO, NVL(VISUALIZAR_REGIOES, 0) VISUALIZAR_REGIOES\n"
        "  FROM VELDA_RH.FUNCIONARIO WHERE USERNAME LIKE USER"));
    q.Open();
    // A user without an employee row may not change orders.
    return q.IsEmpty() ? 0 : q.FieldByName(QStringLiteral("ALTERAR_PEDIDOS"))->AsInteger();
}

// Answers whether an order of this customer may enter the list, and records who authorised it and
// when in usuarioInclusaoRomaneio and dataInclusaoRomaneio. Those two members are set only when
// the result is true; after a false they still hold the values of an earlier call, so the caller
// must copy them per order and only when confirmed.
bool TF_Faturamento::ConfirmaClienteInadimplente(double empresa, double cliente) {
    data::Query q(&Data_Base(), QStringLiteral("Q_ClienteInadimplente"));
    q.SQL().SetText(QStringLiteral(
        "SELECT * FROM (\n"
        "SELECT C.CODIGO_CLIENTE, C.RAZAO_SOCIAL, T.DATA_VENCIMENTO\n"
        "  FROM VELDA_FIN.TITULO_RECEBER T\n"
        "  JOIN VELDA_FIN.ESPECIE_COBRANCA E ON E.ID_ESPECIE_COBRANCA = T.ID_ESPECIE_COBRANCA\n"
        "  JOIN VELDA_FIN.CLIENTE C ON C.CODIGO_CLIENTE = T.CODIGO_CLIENTE\n"
        " WHERE T.CODIGO_CLIENTE = :CLIENTE AND E.TIPO IN ('CO', 'CA') AND T.DATA_BAIXA IS NULL\n"
        "   AND T.DATA_VENCIMENTO < TRUNC(SYSDATE) AND T.CODIGO_EMPRESA_LOCAL = :EMPRESA\n"
        "   AND (SELECT NVL(MAX(VALIDA_CLIENTE_DEV_ROMANEIO), 0) FROM VELDA_VEN.PARAMETROS\n"
        "         WHERE CODIGO_EMPRESA = :EMPRESA) = 1\n"
        "UNION ALL\n"
        "SELECT C.CODIGO_CLIENTE, C.RAZAO_SOCIAL, CH.DATA_VENCIMENTO\n"
        "  FROM VELDA_FIN.CHEQUE_PRE CH\n"
        "  JOIN VELDA_FIN.CLIENTE C ON C.CODIGO_CLIENTE = CH.CODIGO_CLIENTE\n"
        " WHERE CH.CODIGO_CLIENTE = :CLIENTE AND CH.DATA_BAIXA IS NULL\n"
        "   AND EXISTS (SELECT 1 FROM VELDA_FIN.MOVIMENTO_CHEQUE_PRE M\n"
        "                WHERE M.SEQUENCIAL_CHEQUE_PRE = CH.SEQUENCIAL_CHEQUE_PRE AND M.TIPO = 2)\n"
        "   AND (SELECT NVL(MAX(VALIDA_CLIENTE_DEV_ROMANEIO), 0) FROM VELDA_VEN.PARAMETROS\n"
        "         WHERE CODIGO_EMPRESA = :EMPRESA) = 1\n"
        ") X ORDER BY X.DATA_VENCIMENTO"));
    // Both halves of the query also require VALIDA_CLIENTE_DEV_ROMANEIO to be 1 for the company.
    // With the parameter at 0, or without a parameter row, the result is empty and no question is
    // asked. The first half looks at open receivables past their due date, the second at open
    // cheques having a movement of type 2.
    q.ParamByName(QStringLiteral("CLIENTE"))->SetAsFloat(cliente);
    q.ParamByName(QStringLiteral("EMPRESA"))->SetAsFloat(empresa);
    q.Open();
    // Nothing overdue: the inclusion is recorded under the current user with the server's time,
    // not the workstation's clock.
    if (q.IsEmpty()) {
        usuarioInclusaoRomaneio = UsuarioAtual();
        dataInclusaoRomaneio = DataHoraServidor();
        return true;
    }
    // The rows are sorted by due date and the message reads the first one, so the date shown is
    // the oldest among the customer's overdue items. The customer is named once, however many
    // items are open.
    const QString pergunta =
        QStringLiteral("O cliente \"") + Texto(q, QStringLiteral("CODIGO_CLIENTE")) + QStringLiteral(" - ") +
        Texto(q, QStringLiteral("RAZAO_SOCIAL")) + QStringLiteral("\" possui título vencido desde ") +
        q.FieldByName(QStringLiteral("DATA_VENCIMENTO"))->AsDateTime().date().toString(QStringLiteral("dd/MM/yyyy")) +
        QStringLiteral(". Confirma a inclusão deste pedido no Romaneio?");
    // Two consents are needed: the clerk's yes here, then a login by a user who holds the
    // permission. Answering no ends it before the login form is created.
    if (ui::Application::Instance().MessageBox(pergunta, QStringLiteral(".:Aviso:."), ui::MB_YESNO | ui::MB_ICONQUESTION) !=
        ui::IDYES)
        return false;
    // The form is freed by the small guard declared below, on each of the returns that follow and
    // also when an exception passes through.
    auto* login = CriaForm<TF_Login_Confirmacao>(this);
    struct Libera {
        TF_Login_Confirmacao* f;
        ~Libera() { f->Free(); }
    } libera{login};
    login->ShowModal();
    // Closing the login without a successful connection counts as a refusal and shows no further
    // message. A user who did log in but lacks the permission is told why.
    if (!login->conectou) return false;
    if (!login->permiteClienteDevRomaneio()) {
        ui::Application::Instance().MessageBox(
            QStringLiteral("O usuário informado não possue permissão para incluir Cliente Inadimplente na Montagem de "
                           "Romaneio!"),
            QStringLiteral(".:Aviso:."), ui::MB_OK | ui::MB_ICONWARNING);
        return false;
    }
    // The user stored with the order is the one who authorised it in the login form, who need not
    // be the clerk at the screen.
    usuarioInclusaoRomaneio = login->current_user;
    dataInclusaoRomaneio = DataHoraServidor();
    return true;
}

// Checks that the orders linked to the list share one freight modality, if the company's parameter
// asks for it. It reads the database and not the working table, so it has to run after the links
// are written and inside the same transaction. When aviso is given, the message is handed back
// through it instead of shown, which lets the save roll back first.
bool TF_Faturamento::ValidaModalidadeFreteRomaneio(double romaneio, std::function<void()>* aviso) {
    if (Numero(*Q_Parametros, QStringLiteral("VALIDAR_TIPO_FRETE_ROMANEIO")) == 0) return true;
    data::Query q(&Data_Base(), QStringLiteral("Q_ModalidadesRomaneio"));
    q.SQL().SetText(QStringLiteral("SELECT CODIGO_MODALIDADE_FRETE FROM VELDA_VEN.PEDIDO WHERE SEQUENCIAL_ROMANEIO = "
                                   ":ROMANEIO GROUP BY CODIGO_MODALIDADE_FRETE"));
    q.ParamByName(QStringLiteral("ROMANEIO"))->SetAsFloat(romaneio);
    q.Open();
    // One row per distinct modality comes back, so up to one row means no mixture. GROUP BY
    // gathers nulls into a group of their own: an order without modality together with one of
    // modality 1 gives two rows and is refused.
    if (q.RecordCount() <= 1) return true;
    const auto mostra = [] {
        ui::Application::Instance().MessageBox(
            QStringLiteral(
                "Atenção!\rNão podem ser misturados em um mesmo Romaneio pedidos com Modalidades de Frete "
                "diferentes. Verifique!"),
            QStringLiteral("Atenção"), ui::MB_OK | ui::MB_ICONWARNING);
    };
    if (aviso)
        *aviso = mostra;
    else
        mostra();
    return false;
}

// ---- Working list --------------------------------------------------------------------------------------

// 1..n in loading order: the positions as they stand, orders added last at the end.
void TF_Faturamento::RenumeraOrdemCarregamento() {
    // Closes gaps and settles ties in the working list. Positions 2, 5, 3 on rows 1, 2, 3 are
    // sorted to 2, 3, 5 and rewritten as 1 on row 1, 2 on row 3 and 3 on row 2. Orders with equal
    // positions keep their row order thanks to the stable sort. Only the memory table changes; the
    // database receives these numbers when the list is saved.
    if (!Q_Pedido_RomaneioTMP->Active()) return;
    data::MemoryDataset& d = *Q_Pedido_RomaneioTMP;
    QList<std::pair<int, int>> linhas;  // position, row
    // Row numbers can be used as addresses because no row is inserted or deleted between the two
    // loops. The positions are collected first, so the rewriting does not influence the sort.
    d.DisableControls();
    for (d.First(); !d.Eof(); d.Next())
        linhas << std::make_pair(d.FieldByName(QStringLiteral("ORDEM_CARREGAMENTO"))->AsInteger(), d.RecNo());
    std::stable_sort(linhas.begin(), linhas.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    int ordem = 0;
    for (const auto& [posicao, linha] : linhas) {
        d.SetRecNo(linha);
        d.Edit();
        d.FieldByName(QStringLiteral("ORDEM_CARREGAMENTO"))->SetAsInteger(++ordem);
        d.Post();
    }
    // The cursor ends on the first row of the table, not on the row that was current before.
    // TrocaOrdem and others act on the current row, so callers should not expect the earlier
    // selection to survive.
    d.First();
    d.EnableControls();
}

// Drops working rows without an order number, which could not be linked to anything. After Delete
// the cursor already stands on the following row, so Next is called only when a row is kept;
// calling it in both cases would skip one row after each deletion.
void TF_Faturamento::RemovePedidosVazios() {
    if (!Q_Pedido_RomaneioTMP->Active()) return;
    Q_Pedido_RomaneioTMP->First();
    while (!Q_Pedido_RomaneioTMP->Eof()) {
        if (Q_Pedido_RomaneioTMP->FieldByName(QStringLiteral("SEQUENCIAL_PEDIDO"))->IsNull())
            Q_Pedido_RomaneioTMP->Delete();
        else
            Q_Pedido_RomaneioTMP->Next();
    }
}

void TF_Faturamento::btnAdicionarClick(ui::Component&) {
    // 1-2.
    const int marcados = ContaPedidosSelecionados();
    if (marcados == 0) {
        ui::MessageDlg(QStringLiteral("Não foi selecionado nenhum pedido para adicionar o Romaneio."), ui::mtWarning,
                       ui::MsgDlgButtons{ui::mbOK});
        return;
    }
    // The question appears only when such an order is ticked together with others. A zizevidi
    // order ticked by itself goes on without it. Answering no returns before anything has been
    // changed.
    if (qtde_zizevidi > 0 && marcados > 1 &&
        ui::MessageDlg(QStringLiteral("É necessário criar um Romaneio para cada Pedido de Representante do tipo "
                                      "Zizevidi. Ao continuar, os pedidos ") +
                           pedidoZizevidi + QStringLiteral(" não serão incluidos no romaneio. Deseja Continuar?"),
                       ui::mtConfirmation, ui::mbYesNo) != ui::mrYes)
        return;
    // 3-4. The header of a new list, from the order under the cursor.
    if (!Q_RomaneioTMP->Active()) Q_RomaneioTMP->CreateDataSet();
    ordem_carregamento = 0;
    sequencial_romaneio.clear();
    // The mode is fixed once for the whole click and decides three things below: where the header
    // comes from, whether the positions are locked, and whether each order is written to the
    // database at once.
    const bool existente = edtRomaneio->Text() != QLatin1String("Novo");
    // The header is created for the first batch of a new list only. A second batch added before
    // saving finds the header row there and keeps its number, dates and whatever the clerk has
    // typed.
    if (!existente && Q_RomaneioTMP->IsEmpty()) {
        data::Query& origem = *Q_PedidosExpedidos;
        QVariant frete = origem.FieldByName(QStringLiteral("CODIGO_MODALIDADE_FRETE"))->Value();
        // The freight value falls back in steps: the order's own modality, then FRETE_PADRAO of
        // the order's company, then the text "0". It goes into FRETE; CODIGO_MODALIDADE_FRETE of
        // the header is filled separately by the new-record handler at Append.
        if (frete.isNull() || !frete.isValid()) {
            const QVariant padrao = faturamento::Valor(
                QStringLiteral("SELECT FRETE_PADRAO FROM VELDA_VEN.PARAMETROS WHERE CODIGO_EMPRESA = :VALOR"),
                origem.FieldByName(QStringLiteral("CODIGO_EMPRESA"))->Value());
            frete = padrao.isNull() || !padrao.isValid() ? QVariant(QStringLiteral("0")) : padrao;
        }
        Q_RomaneioTMP->Append();
        Q_RomaneioTMP->FieldByName(QStringLiteral("FRETE"))->SetAsString(frete.toString());
        // The number is drawn from the database sequence now, before anything is saved, so it can
        // be shown in the caption and used again unchanged by the save. A list that is cancelled
        // leaves its number unused.
        Q_RomaneioTMP->FieldByName(QStringLiteral("SEQUENCIAL_ROMANEIO"))
            ->SetAsFloat(ProximoSequencial(QStringLiteral("Velda_Ven.SQ_Romaneio")));
        Q_RomaneioTMP->FieldByName(QStringLiteral("CODIGO_EMPRESA"))
            ->SetValue(origem.FieldByName(QStringLiteral("CODIGO_EMPRESA"))->Value());
        Q_RomaneioTMP->FieldByName(QStringLiteral("DATA"))->SetAsDateTime(DataHoraServidor());
        Q_RomaneioTMP->FieldByName(QStringLiteral("DATA_SAIDA"))
            ->SetValue(origem.FieldByName(QStringLiteral("DATA_EMISSAO"))->Value());
        Q_RomaneioTMP->FieldByName(QStringLiteral("USUARIO_VISTO"))->SetAsString(UsuarioAtual());
        Q_RomaneioTMP->FieldByName(QStringLiteral("SEQUENCIAL_REGIAO_VENDA"))
            ->SetValue(origem.FieldByName(QStringLiteral("SEQUENCIAL_REGIAO_VENDA"))->Value());
        // The cost object is looked up from the same order that gives the rest of the header. The
        // field stays null when the order's category gives none.
        const QVariant objeto = ObjetoCustoPedido(Numero(origem, QStringLiteral("SEQUENCIAL_PEDIDO")));
        if (objeto.isValid() && !objeto.isNull())
            Q_RomaneioTMP->FieldByName(QStringLiteral("CODIGO_OBJETO_CUSTO"))->SetValue(objeto);
        Q_RomaneioTMP->Post();
        lblNumeroRomaneio->SetCaption(QStringLiteral("&Romaneio  - ") +
                                      Texto(*Q_RomaneioTMP, QStringLiteral("SEQUENCIAL_ROMANEIO")));
    }
    // An existing list whose last order was removed lost its working header with the controls: read it
    // again, so that the orders join that list and not a list without number.
    if (existente && Q_RomaneioTMP->IsEmpty()) {
        // The list number is taken from the mode box and the company is looked up from the list
        // itself. The member query Q_BuscaRomaneio would not do: its BeforeOpen binds the current
        // row of Q_RomaneiosNaoFaturados, which is reopened after each removal and may stand on
        // another list.
        const double numero = edtRomaneio->Text().toDouble();
        data::Query cabecalho(&Data_Base(), QStringLiteral("Q_BuscaRomaneio"));
        cabecalho.SQL().SetText(QString::fromUtf8(kSqlBuscaRomaneio));
        cabecalho.ParamByName(QStringLiteral("codigo_empresa"))
            ->SetValue(faturamento::Valor(
                QStringLiteral("SELECT CODIGO_EMPRESA FROM VELDA_VEN.ROMANEIO WHERE SEQUENCIAL_ROMANEIO = :VALOR"),
                numero));
        cabecalho.ParamByName(QStringLiteral("sequencial_romaneio"))->SetAsFloat(numero);
        cabecalho.Open();
        // The list is no longer in the database, so the click ends here, before an order has been
        // added or linked.
        if (cabecalho.IsEmpty()) rtl::Abort();
        Q_RomaneioTMP->Append();
        CopiaLinha(cabecalho, *Q_RomaneioTMP);
        Q_RomaneioTMP->Post();
    }
    // 5.
    sequencial_romaneio = Texto(*Q_RomaneioTMP, QStringLiteral("SEQUENCIAL_ROMANEIO"));
    if (!Q_Pedido_RomaneioTMP->Active()) Q_Pedido_RomaneioTMP->CreateDataSet();
    // An existing list's highest position is read under the write lock its orders are linked under: each
    // link still commits by itself (a failed one drops alone), the lock held until the last is written,
    // so that another clerk adding to the list meanwhile continues after these positions.
    PosicoesTravadas posicoes;
    if (existente) posicoes.Trava();
    // A link that failed is told once the lock is released (no box waits for the clerk under it).
    QStringList falhas;
    // The highest position saved for the list, or 0 for a new list or one without orders. It is
    // the first half of the starting point; the positions on screen are the second.
    ordem_carregamento = faturamento::Valor(QStringLiteral("SELECT NVL(MAX(ORDEM_CARREGAMENTO), 0) FROM VELDA_VEN.PEDIDO "
                                                           "WHERE SEQUENCIAL_ROMANEIO = :VALOR"),
                                            sequencial_romaneio.toDouble())
                             .toInt();
    // After the orders already on screen too, so that the renumbering keeps them first and as ordered.
    for (Q_Pedido_RomaneioTMP->First(); !Q_Pedido_RomaneioTMP->Eof(); Q_Pedido_RomaneioTMP->Next())
        ordem_carregamento =
            std::max(ordem_carregamento, Q_Pedido_RomaneioTMP->FieldByName(QStringLiteral("ORDEM_CARREGAMENTO"))->AsInteger());
    // 6. The ticked orders in the grid's order; a zizevidi order goes only alone.
    const QList<double> marcadosNaGrade = PedidosMarcados(*viewPedidosExpedidos);
    for (double numero : marcadosNaGrade) {
        if (!Q_PedidosExpedidos->Locate(QStringLiteral("SEQUENCIAL_PEDIDO"), numero)) continue;
        // The test uses the count of ticked orders, so a single ticked zizevidi order passes and
        // several ticked orders lose theirs. With 10, 11 and 12 ticked and 10 a zizevidi order, 11
        // and 12 are added and 10 stays on the left.
        if (marcados > 1 && Texto(*Q_PedidosExpedidos, QStringLiteral("COMPOSICAO")) == QLatin1String("R") &&
            Numero(*Q_PedidosExpedidos, QStringLiteral("QTDE_ZIZEVIDI")) > 0)
            continue;
        ++ordem_carregamento;
        Q_Pedido_RomaneioTMP->Append();
        CopiaLinha(*Q_PedidosExpedidos, *Q_Pedido_RomaneioTMP);
        // CopiaLinha has just copied the source row's tick and its position, so both are
        // overwritten before the Post: the order takes the next position and arrives unticked on
        // the right, where a tick would mean removal.
        Q_Pedido_RomaneioTMP->FieldByName(QStringLiteral("ORDEM_CARREGAMENTO"))->SetAsInteger(ordem_carregamento);
        Q_Pedido_RomaneioTMP->FieldByName(QStringLiteral("SELECIONA"))->SetAsInteger(0);
        Q_Pedido_RomaneioTMP->Post();
        // A new list stops here for each order: its row in VELDA_VEN.ROMANEIO does not exist yet,
        // so the link is left to the save.
        if (!existente) continue;
        // An existing list takes the order at once, outside any transaction.
        try {
            data::Query liga(&Data_Base(), QStringLiteral("Q_LigaPedido"));
            liga.SQL().SetText(QStringLiteral(
                "UPDATE VELDA_VEN.PEDIDO SET SEQUENCIAL_ROMANEIO = :ROMANEIO, USUARIO_INCLUSAO_ROMANEIO = USER,\n"
                "       DATA_INCLUSAO_ROMANEIO = SYSDATE, ORDEM_CARREGAMENTO = :ORDEM\n"
                " WHERE SEQUENCIAL_PEDIDO = :PEDIDO"));
            liga.ParamByName(QStringLiteral("ROMANEIO"))->SetAsFloat(sequencial_romaneio.toDouble());
            liga.ParamByName(QStringLiteral("ORDEM"))->SetAsInteger(ordem_carregamento);
            liga.ParamByName(QStringLiteral("PEDIDO"))->SetAsFloat(numero);
            liga.ExecSQL();
            // Each link is committed on its own, so a later order that fails does not undo the
            // earlier ones. Cancelling the screen afterwards does not undo them either.
            Data_Base().CommitAtOnce();
        } catch (const std::exception& e) {
            // The order just appended is still the current row, so Delete removes that one and the
            // screen matches the database again. The text is kept for later, and the unused
            // position is closed on screen by the renumbering.
            if (Data_Base().InTransaction()) Data_Base().Rollback();
            Q_Pedido_RomaneioTMP->Delete();
            falhas << QString::fromUtf8(e.what());
        }
    }
    // The lock must be released before the loop below, which may stop at a message box per failure
    // and wait for the clerk.
    posicoes.Libera();
    for (const QString& falha : falhas) ui::MessageDlg(falha, ui::mtWarning, ui::MsgDlgButtons{ui::mbOK});
    // 7.
    RenumeraOrdemCarregamento();
    RemovePedidosVazios();
    // The combo's rows show the number of orders of each list, so the query is read again after
    // the links. The combo's key is then set anew to the list being worked on, because reopening
    // replaces the rows it was chosen from.
    Q_RomaneiosNaoFaturados->Close();
    Q_RomaneiosNaoFaturados->Open();
    ComboRomaneio->SetKeyValue(existente ? QVariant(edtRomaneio->Text()) : QVariant(QStringLiteral("Novo")));
    // Runs after the working list has its final content, so the added orders vanish from the left
    // and the ones dropped by a failure or left out as zizevidi stay there, unticked.
    AtualizaPedidosExpedidos();
    HabilitaEdicaoRomaneio(Q_Pedido_RomaneioTMP->RecordCount() > 0);
}

void TF_Faturamento::btnRemoverClick(ui::Component&) {
    // The active test comes first because counting is pointless, and the later Locate impossible,
    // before the working table has been created.
    if (!Q_Pedido_RomaneioTMP->Active() || ContaPedidosRomaneioSelecionados() == 0) {
        ui::MessageDlg(QStringLiteral("Não foi selecionado um pedido para remover do Romaneio."), ui::mtWarning,
                       ui::MsgDlgButtons{ui::mbOK});
        return;
    }
    const bool existente = edtRomaneio->Text() != QLatin1String("Novo");
    // The ticked numbers are copied out before the loop, since deleting rows changes what the grid
    // shows. Each order is then found again by its number.
    QList<double> marcados = PedidosMarcados(*viewRomaneio);
    std::reverse(marcados.begin(), marcados.end());
    for (double numero : marcados) {
        if (!Q_Pedido_RomaneioTMP->Locate(QStringLiteral("SEQUENCIAL_PEDIDO"), numero)) continue;
        if (existente) {
            try {
                data::Query solta(&Data_Base(), QStringLiteral("Q_SoltaPedido"));
                // The update leaves ORDEM_CARREGAMENTO as it was. That does no harm to a later
                // inclusion, because btnAdicionarClick gives the order a fresh position after
                // copying the row.
                solta.SQL().SetText(QStringLiteral(
                    "UPDATE VELDA_VEN.PEDIDO SET SEQUENCIAL_ROMANEIO = NULL, USUARIO_INCLUSAO_ROMANEIO = NULL,\n"
                    "       DATA_INCLUSAO_ROMANEIO = NULL WHERE SEQUENCIAL_PEDIDO = :PEDIDO"));
                solta.ParamByName(QStringLiteral("PEDIDO"))->SetAsFloat(numero);
                solta.ExecSQL();
                Data_Base().CommitAtOnce();
            } catch (const std::exception& e) {
                if (Data_Base().InTransaction()) Data_Base().Rollback();
                ui::MessageDlg(QString::fromUtf8(e.what()), ui::mtWarning, ui::MsgDlgButtons{ui::mbOK});
            }
        }
        Q_Pedido_RomaneioTMP->Delete();
    }
    // Closes the gaps the removal left: positions 1, 3, 4 become 1, 2, 3. TrocaOrdem depends on
    // this, as it finds the neighbour by looking for the position one above or below.
    RenumeraOrdemCarregamento();
    Q_RomaneiosNaoFaturados->Close();
    Q_RomaneiosNaoFaturados->Open();
    AtualizaPedidosExpedidos();
    // Removing the last order locks the right side and thereby empties the header, while
    // edtRomaneio keeps its text. For a saved list, the next order added then brings the header
    // back from the database.
    HabilitaEdicaoRomaneio(Q_Pedido_RomaneioTMP->RecordCount() > 0);
}

namespace {

// Swaps the current order's position with its neighbour's; the current order stays selected.
void TrocaOrdem(data::MemoryDataset& pedidos, int passo) {
    // With fewer than two orders there is no neighbour to change places with, so the click is
    // ignored.
    if (!pedidos.Active() || pedidos.RecordCount() < 2) return;
    const int posicao = pedidos.FieldByName(QStringLiteral("ORDEM_CARREGAMENTO"))->AsInteger();
    const int destino = posicao + passo;
    // The first order cannot go up nor the last one down. Using the record count as the upper
    // bound assumes positions 1 to n, which RenumeraOrdemCarregamento provides after orders are
    // added or removed.
    if (destino < 1 || destino > pedidos.RecordCount()) return;
    const QVariant atual = pedidos.FieldByName(QStringLiteral("SEQUENCIAL_PEDIDO"))->Value();
    // Example: orders A, B, C at 1, 2, 3 with B current and passo -1. A is found at position 1 and
    // gets 2; then B gets 1, which gives B, A, C. If no order holds the target position, the
    // current one simply moves into it.
    if (pedidos.Locate(QStringLiteral("ORDEM_CARREGAMENTO"), destino)) {
        pedidos.Edit();
        pedidos.FieldByName(QStringLiteral("ORDEM_CARREGAMENTO"))->SetAsInteger(posicao);
        pedidos.Post();
    }
    // Between the two writes both orders carry the same position, so the current one has to be
    // found again by its order number; searching by position could land on the neighbour.
    pedidos.Locate(QStringLiteral("SEQUENCIAL_PEDIDO"), atual);
    pedidos.Edit();
    pedidos.FieldByName(QStringLiteral("ORDEM_CARREGAMENTO"))->SetAsInteger(destino);
    pedidos.Post();
    pedidos.Locate(QStringLiteral("SEQUENCIAL_PEDIDO"), atual);
}

}  // namespace

// The exchange is made in the working table alone. The new loading order is written to the orders
// when the list is saved, also for a list that already exists.
void TF_Faturamento::btnOrdemUpClick(ui::Component&) {
    TrocaOrdem(*Q_Pedido_RomaneioTMP, -1);
}

void TF_Faturamento::btnOrdemDownClick(ui::Component&) {
    TrocaOrdem(*Q_Pedido_RomaneioTMP, 1);
}

// Entering the combo drops its list down.
void TF_Faturamento::ComboRomaneioEnter(ui::Component&) {
    ComboRomaneio->Combo()->showPopup();
}

// The text of edtRomaneio must be set before CarregaRomaneio, which reads it to tell a new list
// from a saved one. The left grid is refreshed after that, because its exclusions come from the
// orders just loaded. An empty key counts as "Novo". The pick replaces the working list, so orders
// gathered for a new list and not saved leave it.
void TF_Faturamento::ComboRomaneioPropertiesCloseUp(ui::Component&) {
    lblNumeroRomaneio->SetCaption(QStringLiteral("&Romaneio"));
    edtRomaneio->SetText(ComboRomaneio->KeyValue().toString().isEmpty() ? QStringLiteral("Novo")
                                                                        : ComboRomaneio->KeyValue().toString());
    CarregaRomaneio();
    AtualizaPedidosExpedidos();
    HabilitaEdicaoRomaneio(Q_Pedido_RomaneioTMP->RecordCount() > 0);
}

// Replaces both working tables with the chosen list. For "Novo" it stops after emptying them,
// which is how a fresh list starts: without a header row, so the first add creates one.
void TF_Faturamento::CarregaRomaneio() {
    if (!Q_RomaneioTMP->Active()) Q_RomaneioTMP->CreateDataSet();
    if (!Q_Pedido_RomaneioTMP->Active()) Q_Pedido_RomaneioTMP->CreateDataSet();
    // A pending edit of the previous header is cancelled, not posted, since that list is being
    // left.
    if (Q_RomaneioTMP->State() == data::dsEdit || Q_RomaneioTMP->State() == data::dsInsert) Q_RomaneioTMP->Cancel();
    Q_RomaneioTMP->EmptyTable();
    Q_Pedido_RomaneioTMP->EmptyTable();
    if (edtRomaneio->Text() == QLatin1String("Novo")) return;
    Q_BuscaRomaneio->Close();
    // The header query binds its parameters from the combo's current row, and the query of orders
    // further down copies them from this one. The two must be opened in this order.
    Q_BuscaRomaneio->Open();
    for (Q_BuscaRomaneio->First(); !Q_BuscaRomaneio->Eof(); Q_BuscaRomaneio->Next()) {
        Q_RomaneioTMP->Append();
        CopiaLinha(*Q_BuscaRomaneio, *Q_RomaneioTMP);
        Q_RomaneioTMP->Post();
    }
    Q_BuscaPedidosRomaneio->Close();
    Q_BuscaPedidosRomaneio->Open();
    // The positions are copied as saved and are not renumbered on loading; that happens when
    // orders are next added or removed.
    for (Q_BuscaPedidosRomaneio->First(); !Q_BuscaPedidosRomaneio->Eof(); Q_BuscaPedidosRomaneio->Next()) {
        Q_Pedido_RomaneioTMP->Append();
        CopiaLinha(*Q_BuscaPedidosRomaneio, *Q_Pedido_RomaneioTMP);
        Q_Pedido_RomaneioTMP->Post();
    }
    Q_RomaneioTMP->First();
}

void TF_Faturamento::btnCancelaRomaneioClick(ui::Component&) {
    if (ui::MessageDlg(QStringLiteral("Deseja cancelar a liberação do Romaneio?"), ui::mtConfirmation, ui::mbYesNo) !=
        ui::mrYes)
        return;
    // Orders an existing list took by "add" stay in it.
    HabilitaEdicaoRomaneio(false);
    // The orders have to be emptied before AtualizaPedidosExpedidos is called, which excludes
    // whatever the working table still holds. In this order, the orders gathered for an unsaved
    // list show up on the left again.
    Q_Pedido_RomaneioTMP->EmptyTable();
    lblNumeroRomaneio->SetCaption(QStringLiteral("&Romaneio"));
    edtRomaneio->SetText(QStringLiteral("Novo"));
    ComboRomaneio->SetKeyValue(QStringLiteral("Novo"));
    AtualizaPedidosExpedidos();
}

void TF_Faturamento::btnGravaRomaneioClick(ui::Component&) {
    // 1.
    if (!Q_Pedido_RomaneioTMP->Active() || Q_Pedido_RomaneioTMP->IsEmpty()) {
        ui::MessageDlg(QStringLiteral("Não há pedidos selecionados."), ui::mtWarning, ui::MsgDlgButtons{ui::mbOK});
        return;
    }
    if (ui::MessageDlg(QStringLiteral("Deseja liberar o Romaneio para o Faturamento?"), ui::mtConfirmation,
                       ui::mbYesNo) != ui::mrYes)
        return;
    // Bound editors may have left the header in edit state. Posting it makes the typed values part
    // of the row before the save reads the fields.
    if (Q_RomaneioTMP->State() == data::dsEdit || Q_RomaneioTMP->State() == data::dsInsert) Q_RomaneioTMP->Post();
    // The list's own company's parameters, also under "<Todas>".
    const double empresaLista = Numero(*Q_RomaneioTMP, QStringLiteral("CODIGO_EMPRESA"));
    // ValidaModalidadeFreteRomaneio reads Q_Parametros during the save, so the parameters must be
    // those of the list's company and not of the company last opened. They are reloaded only when
    // they differ.
    if (!Q_Parametros->Active() || Q_Parametros->ParamByName(QStringLiteral("CODIGO_EMPRESA"))->AsFloat() != empresaLista)
        AbreParametros(empresaLista);
    // The overdue customers are asked about before the save starts (each question may ask a confirmed user
    // too): no question waits for the clerk while the save holds the installation's write lock. The
    // answers, with the user and time of each inclusion, are carried into the save.
    struct Inclusao {
        // The answer for one order, stored by row position. The members set by
        // ConfirmaClienteInadimplente are overwritten at each call, so the user and the time are
        // copied here at once. An unconfirmed order leaves both blank, and they are not read.
        bool confirmada = false;
        QString usuario;
        QDateTime quando;
    };
    std::vector<Inclusao> inclusoes;
    // One entry is pushed per row, in the table's row order. The save walks the same table again
    // and pairs entry and row by index, so no row may be added, deleted or moved between the two
    // loops.
    for (Q_Pedido_RomaneioTMP->First(); !Q_Pedido_RomaneioTMP->Eof(); Q_Pedido_RomaneioTMP->Next()) {
        const double pedido = Numero(*Q_Pedido_RomaneioTMP, QStringLiteral("SEQUENCIAL_PEDIDO"));
        // The customer is read from the order in the database, not from the copy in the working
        // table.
        const double cliente =
            faturamento::Valor(
                QStringLiteral(
                    "SELECT CODIGO_CLIENTE FROM VELDA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = :VALOR"),
                pedido)
                .toDouble();
        Inclusao inclusao;
        inclusao.confirmada = ConfirmaClienteInadimplente(
            Numero(*Q_Pedido_RomaneioTMP, QStringLiteral("CODIGO_EMPRESA")), cliente);
        if (inclusao.confirmada) {
            inclusao.usuario = usuarioInclusaoRomaneio;
            inclusao.quando = dataInclusaoRomaneio;
        }
        inclusoes.push_back(std::move(inclusao));
    }
    data::Database& banco = Data_Base();
    // A transaction already open is joined instead of started again. In both cases the Commit at
    // the end, or the Rollback in the handler, closes it.
    if (!banco.InTransaction()) banco.StartTransaction();
    // A refusal inside the save is shown once the save was rolled back.
    std::function<void()> aviso;
    auto campo = [this](const char* nome) { return Q_RomaneioTMP->FieldByName(QLatin1String(nome)); };
    auto texto = [&campo](const char* nome) {
        // Turns a null or empty field into an invalid QVariant, so a blank editor is bound as no
        // value and not as an empty text. Other values are bound as text, numbers included, which
        // is why the long INSERT wraps the code columns in TO_NUMBER.
        data::Field* f = campo(nome);
        return f->IsNull() || f->AsString().isEmpty() ? QVariant() : QVariant(f->AsString());
    };
    try {
        // 2.
        sequencial_romaneio = Texto(*Q_RomaneioTMP, QStringLiteral("SEQUENCIAL_ROMANEIO"));
        // The number was fixed when the header was created or loaded, so a save repeated after a
        // failure uses the same one.
        const double romaneio = sequencial_romaneio.toDouble();
        // 3. A new list: the user who may change orders writes the transport data too.
        if (edtRomaneio->Text() == QLatin1String("Novo")) {
            data::Query insere(&banco, QStringLiteral("Q_InsereRomaneio"));
            if (VerificaPermissaoUsuario() != 1) {
                insere.SQL().SetText(QStringLiteral(
                    "INSERT INTO VELDA_VEN.ROMANEIO (SEQUENCIAL_ROMANEIO, CODIGO_EMPRESA, DATA, DATA_SAIDA,\n"
                    "  SEQUENCIAL_REGIAO_VENDA, USUARIO_VISTO, CODIGO_OBJETO_CUSTO, CODIGO_MODALIDADE_FRETE)\n"
                    "VALUES (:SEQUENCIAL_ROMANEIO, :CODIGO_EMPRESA, SYSDATE, :DATA_SAIDA, :SEQUENCIAL_REGIAO_VENDA,\n"
                    "  USER, :CODIGO_OBJETO_CUSTO, :FRETE)"));
                insere.ParamByName(QStringLiteral("FRETE"))->SetValue(texto("FRETE"));
            } else {
                insere.SQL().SetText(QStringLiteral(
                    "INSERT INTO VELDA_VEN.ROMANEIO (SEQUENCIAL_ROMANEIO, CODIGO_EMPRESA, DATA, DATA_SAIDA,\n"
                    "  SEQUENCIAL_REGIAO_VENDA, USUARIO_VISTO, CODIGO_OBJETO_CUSTO, CODIGO_MODALIDADE_FRETE, FRETE,\n"
                    "  NUMERO_LACRE, HORARIO_LACRE, OBSERVACOES, UF_PLACA, PLACA_VEICULO, SEQUENCIAL_TRANSPORTADORA,\n"
                    "  CODIGO_VEICULO, CODIGO_MOTORISTA, CODIGO_ENTREGADOR, CODIGO_ENTREGADOR2)\n"
                    "VALUES (:SEQUENCIAL_ROMANEIO, :CODIGO_EMPRESA, :DATA, :DATA_SAIDA, :SEQUENCIAL_REGIAO_VENDA, USER,\n"
                    "  :CODIGO_OBJETO_CUSTO, :CODIGO_MODALIDADE_FRETE, :FRETE, :NUMERO_LACRE, :HORARIO_LACRE,\n"
                    "  :OBSERVACOES, :UF_PLACA, :PLACA_VEICULO, TO_NUMBER(:SEQUENCIAL_TRANSPORTADORA),\n"
                    "  TO_NUMBER(:CODIGO_VEICULO), TO_NUMBER(:CODIGO_MOTORISTA), TO_NUMBER(:CODIGO_ENTREGADOR),\n"
                    "  TO_NUMBER(:CODIGO_ENTREGADOR2))"));
                insere.ParamByName(QStringLiteral("DATA"))->SetValue(campo("DATA")->Value());
                insere.ParamByName(QStringLiteral("CODIGO_MODALIDADE_FRETE"))->SetValue(campo("CODIGO_MODALIDADE_FRETE")->Value());
                insere.ParamByName(QStringLiteral("HORARIO_LACRE"))->SetValue(campo("HORARIO_LACRE")->Value());
                for (const char* nome : {"FRETE", "NUMERO_LACRE", "OBSERVACOES", "UF_PLACA", "PLACA_VEICULO",
                                         "SEQUENCIAL_TRANSPORTADORA", "CODIGO_VEICULO", "CODIGO_MOTORISTA",
                                         "CODIGO_ENTREGADOR", "CODIGO_ENTREGADOR2"})
                    insere.ParamByName(QLatin1String(nome))->SetValue(texto(nome));
            }
            // The parameters common to both INSERT forms are bound once, after the branch. The row
            // has to exist before the orders are linked to it in the next step.
            insere.ParamByName(QStringLiteral("SEQUENCIAL_ROMANEIO"))->SetAsFloat(romaneio);
            insere.ParamByName(QStringLiteral("CODIGO_EMPRESA"))->SetValue(campo("CODIGO_EMPRESA")->Value());
            insere.ParamByName(QStringLiteral("DATA_SAIDA"))->SetValue(campo("DATA_SAIDA")->Value());
            insere.ParamByName(QStringLiteral("SEQUENCIAL_REGIAO_VENDA"))->SetValue(campo("SEQUENCIAL_REGIAO_VENDA")->Value());
            insere.ParamByName(QStringLiteral("CODIGO_OBJETO_CUSTO"))->SetValue(campo("CODIGO_OBJETO_CUSTO")->Value());
            insere.ExecSQL();
            lblNumeroRomaneio->SetCaption(QStringLiteral("&Romaneio  - ") + sequencial_romaneio);
        }
        // 4. Each order, unless its overdue customer is refused.
        data::Query liga(&banco, QStringLiteral("Q_LigaPedido"));
        liga.SQL().SetText(QStringLiteral(
            "UPDATE VELDA_VEN.PEDIDO SET SEQUENCIAL_ROMANEIO = :ROMANEIO, USUARIO_INCLUSAO_ROMANEIO = :USUARIO,\n"
            "       DATA_INCLUSAO_ROMANEIO = :DATA, ORDEM_CARREGAMENTO = :ORDEM WHERE SEQUENCIAL_PEDIDO = :PEDIDO"));
        // The index advances in the loop header and not in the body, so the continue for a refused
        // order moves it along too. Advanced in the body, one refusal would shift all later
        // answers to the wrong orders.
        std::size_t linha = 0;
        for (Q_Pedido_RomaneioTMP->First(); !Q_Pedido_RomaneioTMP->Eof();
             Q_Pedido_RomaneioTMP->Next(), ++linha) {
            const double pedido = Numero(*Q_Pedido_RomaneioTMP, QStringLiteral("SEQUENCIAL_PEDIDO"));
            // An unconfirmed order is not written, and the rest of the list is saved without it.
            // The test on the size comes first so that the vector is not read past its end.
            if (linha >= inclusoes.size() || !inclusoes[linha].confirmada) continue;
            liga.ParamByName(QStringLiteral("ROMANEIO"))->SetAsFloat(romaneio);
            liga.ParamByName(QStringLiteral("USUARIO"))->SetAsString(inclusoes[linha].usuario);
            liga.ParamByName(QStringLiteral("DATA"))->SetAsDateTime(inclusoes[linha].quando);
            liga.ParamByName(QStringLiteral("ORDEM"))
                ->SetAsInteger(Q_Pedido_RomaneioTMP->FieldByName(QStringLiteral("ORDEM_CARREGAMENTO"))->AsInteger());
            liga.ParamByName(QStringLiteral("PEDIDO"))->SetAsFloat(pedido);
            liga.ExecSQL();
        }
        // 5.
        if (!ValidaModalidadeFreteRomaneio(romaneio, &aviso)) rtl::Abort();
        // 6.
        const QVariant empresaRomaneio = campo("CODIGO_EMPRESA")->Value();
        // Runs after the links are written, because the form is given just the list number and not
        // the orders. It is skipped when the consultation is not enabled for this company.
        if (ConsultaSefazHabilitada(QStringLiteral("FATSAIDA"), empresaRomaneio, 0)) {
            auto* sefaz = CriaForm<TF_ExpedicaoNovoConsultaClienteSefaz>(this);
            struct Libera {
                TF_ExpedicaoNovoConsultaClienteSefaz* f;
                ~Libera() { f->Free(); }
            } libera{sefaz};
            sefaz->gerenciaConsultaClienteSefaz(romaneio);
            if (sefaz->bloqueado) {
                // The text is built now and captured by value. The Abort below unwinds through the
                // guard that frees the form, so by the time the handler calls aviso the form and
                // its sMsg are gone; a captured pointer would dangle.
                aviso = [texto = QStringLiteral("OPERAÇÃO NÃO PERMITIDA! O Romaneio (") +
                                 sequencial_romaneio +
                                 QStringLiteral(") possui Cliente(s) Bloqueado(s). \r\n") + sefaz->sMsg] {
                    ui::MessageDlg(texto, ui::mtError, ui::MsgDlgButtons{ui::mbOK});
                };
                rtl::Abort();
            }
        }
        // 7. The loading-order kind of the list's company (the selector's key is 0 under "<Todas>").
        data::Query ordem(&banco, QStringLiteral("Q_OrdemEntrega"));
        ordem.SQL().SetText(QStringLiteral(
            "SELECT NVL(UTILIZA_ORDEM_ENTREGA, 0) UTILIZA_ORDEM_ENTREGA FROM VELDA_VEN.PARAMETROS WHERE CODIGO_EMPRESA = "
            ":CODIGO_EMPRESA"));
        ordem.ParamByName(QStringLiteral("CODIGO_EMPRESA"))->SetAsFloat(empresaLista);
        ordem.Open();
        // No parameter row means the kind of order is unknown, so the save is refused. A row with
        // a null value is different: NVL makes it 0 and the positions stay as the clerk arranged
        // them.
        if (ordem.IsEmpty()) {
            aviso = [] {
                ui::MessageDlg(
                    QStringLiteral("É necessário configurar o tipo da ordem do romaneio \rno programa de "
                                   "parâmetros de vendas. "),
                    ui::mtWarning, ui::MsgDlgButtons{ui::mbOK});
            };
            rtl::Abort();
        }
        if (ordem.FieldByName(QStringLiteral("UTILIZA_ORDEM_ENTREGA"))->AsInteger() == 1) {
            data::Query inverte(&banco, QStringLiteral("Q_Inverte_Ordem"));
            // Reverses the saved positions: A, B, C at 1, 2, 3 become C 1, B 2, A 3. It has to
            // follow the linking step, whose UPDATE writes the positions from the screen. The
            // updates inside the loop do not disturb its sequence, since Oracle reads the cursor's
            // rows as they were when it was opened.
            inverte.SQL().SetText(QStringLiteral(
                "DECLARE\n"
                "  V_ORDEM NUMBER := 0;\n"
                "BEGIN\n"
                "  FOR R IN (SELECT SEQUENCIAL_PEDIDO FROM VELDA_VEN.PEDIDO WHERE SEQUENCIAL_ROMANEIO = :ROMANEIO\n"
                "             ORDER BY ORDEM_CARREGAMENTO DESC) LOOP\n"
                "    V_ORDEM := V_ORDEM + 1;\n"
                "    UPDATE VELDA_VEN.PEDIDO SET ORDEM_CARREGAMENTO = V_ORDEM WHERE SEQUENCIAL_PEDIDO = R.SEQUENCIAL_PEDIDO;\n"
                "  END LOOP;\n"
                "END;"));
            inverte.ParamByName(QStringLiteral("ROMANEIO"))->SetAsFloat(romaneio);
            inverte.ExecSQL();
        }
        // 8.
        data::Query atualiza(&banco, QStringLiteral("Q_AtualizaRomaneio"));
        // Marks the list as released through EXPEDIDO = 1 and stores the header. For a list that
        // already existed this is the only statement that saves what was changed in the header and
        // transport editors, as the INSERT is for new lists.
        atualiza.SQL().SetText(QStringLiteral(
            "UPDATE VELDA_VEN.ROMANEIO SET EXPEDIDO = 1, DATA = :DATA, DATA_SAIDA = :DATA_SAIDA,\n"
            "       CODIGO_MODALIDADE_FRETE = :CODIGO_MODALIDADE_FRETE, NUMERO_LACRE = :NUMERO_LACRE,\n"
            "       HORARIO_LACRE = :HORARIO_LACRE, OBSERVACOES = :OBSERVACOES,\n"
            "       SEQUENCIAL_TRANSPORTADORA = :SEQUENCIAL_TRANSPORTADORA, CODIGO_VEICULO = :CODIGO_VEICULO,\n"
            "       CODIGO_MOTORISTA = :CODIGO_MOTORISTA, CODIGO_ENTREGADOR = :CODIGO_ENTREGADOR,\n"
            "       CODIGO_ENTREGADOR2 = :CODIGO_ENTREGADOR2, PLACA_VEICULO = :PLACA_VEICULO, UF_PLACA = :UF_PLACA\n"
            " WHERE SEQUENCIAL_ROMANEIO = :ROMANEIO"));
        atualiza.ParamByName(QStringLiteral("DATA"))->SetValue(campo("DATA")->Value());
        atualiza.ParamByName(QStringLiteral("DATA_SAIDA"))->SetValue(campo("DATA_SAIDA")->Value());
        atualiza.ParamByName(QStringLiteral("HORARIO_LACRE"))->SetValue(campo("HORARIO_LACRE")->Value());
        for (const char* nome : {"CODIGO_MODALIDADE_FRETE", "NUMERO_LACRE", "OBSERVACOES", "SEQUENCIAL_TRANSPORTADORA",
                                 "CODIGO_VEICULO", "CODIGO_MOTORISTA", "CODIGO_ENTREGADOR", "CODIGO_ENTREGADOR2",
                                 "PLACA_VEICULO", "UF_PLACA"})
            atualiza.ParamByName(QLatin1String(nome))->SetValue(texto(nome));
        atualiza.ParamByName(QStringLiteral("ROMANEIO"))->SetAsFloat(romaneio);
        atualiza.ExecSQL();
        // 9.
        banco.Commit();
    } catch (...) {
        // The working tables are left untouched, so after a failure the clerk finds the same
        // header and orders and can correct and save again. The message comes after the rollback
        // so that no transaction stays open while it waits for an answer. The exception is then
        // passed on, and the clean-up below is reached only by a save that succeeded.
        HabilitaEdicaoRomaneio(true);
        if (banco.InTransaction()) banco.Rollback();
        if (aviso) aviso();
        throw;
    }
    pgcRomaneio->SetActivePage(tbsRomaneioPedidos);
    // The working table is emptied first, then the left grid is read. The orders just linked stay
    // out of it because they now have a list number, while an order refused from a new list is
    // offered there again.
    Q_Pedido_RomaneioTMP->EmptyTable();
    AtualizaPedidosExpedidos();
    Q_RomaneiosNaoFaturados->Close();
    Q_RomaneiosNaoFaturados->Open();
    // Locks the right side and empties the header, which the save no longer needs. With the box
    // and the combo back at "Novo", the next order added starts a new list with its own number.
    HabilitaEdicaoRomaneio(false);
    lblNumeroRomaneio->SetCaption(QStringLiteral("&Romaneio"));
    edtRomaneio->SetText(QStringLiteral("Novo"));
    ComboRomaneio->SetKeyValue(QStringLiteral("Novo"));
}
