/*
 * Moves orders between the available ones on the left and one loading list on the right by writing
 * the list's key and a loading position on each order row. FormShow chooses the left query's text
 * and AbrePedidos binds and opens it. An add finds or creates the list, checks the orders, locks
 * the positions, links the orders and reopens both grids. The current list is kept in
 * sequencial_romaneio, and an open Q_Pedido_Romaneio means that a list is in work. Order writes
 * are committed one by one, while the release in Enviar is a single transaction.
 */
#include "sales/invoicing/U_AdicionaPedidoRomaneio.h"

#include <QStringList>
#include <algorithm>
#include <cmath>
#include <optional>

#include "core/C_Global_Form.h"
#include "core/U_DataModule_Library.h"
#include "core/U_PesquisaGlobal5.h"
#include "core/U_VELDA.h"
#include "platform/data/DataSource.h"
#include "platform/data/Database.h"
#include "platform/data/Query.h"
#include "platform/hostdb/Connection.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/SysUtils.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Editors.h"
#include "sales/invoicing/U_DigitacaoPedidoSelecionaRomaneio.h"
#include "sales/invoicing/U_ExpedicaoNovoConsultaClienteSefaz.h"
#include "sales/invoicing/U_Faturamento_Campos.h"
#include "sales/invoicing/U_PosicoesRomaneio.h"
#include "sales/orders/U_DigitacaoPedido.h"

TF_AdicionaPedidoRomaneio* F_AdicionaPedidoRomaneio = nullptr;

namespace {

using faturamento::Numero;
using faturamento::Texto;

using faturamento::PosicoesTravadas;

// Both messages hold UTF-8 bytes and must go through QString::fromUtf8 where they are shown; a
// Latin-1 conversion would spoil the accents.
const char* const kZizevidiUnico =
    " É necessário criar um Romaneio para cada Pedido de Representante do tipo Zizevidi ! ";
const char* const kSelecione =
    "Selecione o(s) pedido(s) mantendo a tecla CTRL pressionada e clicando na linha desejada !";

// Orders whose agent is the customer himself (zizevidi) of the same company, day and team or region
// as the order P, in no list and not cancelled.
QString ContaZizevidi(const QString& mesmoGrupo, bool mesmaEntrega) {
    // The subquery refers to the outer alias P, so it works only inside a query that names the
    // order table P, as ColunasPedido does. An order that meets the conditions counts itself, so 1
    // means it is alone in its group and 2 or more means there are others. Days are compared with
    // TRUNC, so the time of day does not matter. An order without a region counts 0 in the region
    // form, since NULL equals nothing.
    return QStringLiteral(
               "(SELECT COUNT(*) FROM VELDA_VEN.PEDIDO Z\n"
               "   JOIN VELDA_FIN.REPRESENTANTE RZ ON RZ.CODIGO_REPRESENTANTE = Z.CODIGO_REPRESENTANTE\n"
               "   JOIN VELDA_FIN.TIPO_COMISSAO TZ ON TZ.ID_TIPO_COMISSAO = RZ.ID_TIPO_COMISSAO\n"
               "   JOIN VELDA_FIN.CLIENTE CZ ON CZ.CODIGO_CLIENTE = Z.CODIGO_CLIENTE\n"
               "  WHERE Z.CODIGO_EMPRESA = P.CODIGO_EMPRESA AND NVL(Z.SITUACAO, ' ') <> 'C'\n"
               "    AND Z.SEQUENCIAL_ROMANEIO IS NULL AND TRUNC(Z.DATA_EMISSAO) = TRUNC(P.DATA_EMISSAO)\n"
               "    AND TZ.COMPOSICAO = 'R' AND RZ.ID_ENTIDADE = CZ.ID_ENTIDADE AND %1%2)")
        .arg(mesmoGrupo, mesmaEntrega
                             ? QStringLiteral("\n    AND TRUNC(Z.DATA_ENTREGA) = TRUNC(P.DATA_ENTREGA)")
                             : QString());
}

// The order's value: items by quantity and price; a unit item of a product weighed in kilograms by its
// gross weight, another unit item by what was shipped.
QString ValorTotal(bool carregamento) {
    // The regular form looks at the product's weight unit first and falls back on its measure
    // unit, while the loading-order variant looks at the measure unit alone. The same product can
    // therefore be valued by weight in one form and by pieces in the other.
    const QString unidade = carregamento
                                ? QStringLiteral("PR.CODIGO_UNIDADE_MEDIDA")
                                : QStringLiteral("NVL(PR.CODIGO_UNIDADE_PESO, PR.CODIGO_UNIDADE_MEDIDA)");
    // Each item is rounded to two places before the sum. For a unit item of 3 pieces with gross
    // weight 10 and price 2, a product in KG gives 3 * 10 * 2 = 60. For another unit, 5 ordered
    // and 4 shipped at price 2 give 8, and with nothing shipped the 5 ordered count and give 10.
    // An order without items gives 0 and not NULL, which the comparison with the minimum in
    // SqlPedidos needs.
    return QStringLiteral(
               "(SELECT NVL(SUM(ROUND(CASE WHEN I.TIPO_UNIDADE_MEDIDA = 'U' THEN\n"
               "             CASE WHEN %1 = 'KG' THEN I.QUANTIDADE * PR.PESO_BRUTO * I.VALOR_UNITARIO\n"
               "                  ELSE DECODE(NVL(I.QUANTIDADE_EXPEDIDO, 0), 0, I.QUANTIDADE, "
               "I.QUANTIDADE_EXPEDIDO) * I.VALOR_UNITARIO END\n"
               "           ELSE I.QUANTIDADE * I.VALOR_UNITARIO END, 2)), 0)\n"
               "   FROM VELDA_VEN.ITEM_PEDIDO I JOIN VELDA_VEN.PRODUTO PR ON PR.SEQUENCIAL_PRODUTO = "
               "I.SEQUENCIAL_PRODUTO\n"
               "  WHERE I.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO)")
        .arg(unidade);
}

// An order with its customer, agent, conditions and delivery place, as both grids show it.
QString ColunasPedido(bool carregamento, const QString& zizevidi, bool equipe) {
    // Returns the SELECT and its joins without a WHERE, so that each caller can add its own
    // conditions on P, C, LE or EV. The opening words "SELECT P.*," must stay exactly as they are,
    // because SqlPedidoRomaneio finds and replaces them to add its own columns.
    QString s = QStringLiteral(
        "SELECT P.*, C.CGC CGC_CLIENTE, C.RAZAO_SOCIAL RAZAO_SOCIAL_CLIENTE, C.NOME_FANTAZIA FANTASIA,\n"
        "       C.ID_ENTIDADE ID_ENTIDADE_CLIENTE, SC.DESCRICAO DESCRICAO_SITUACAO_CLIENTE,\n"
        "       TP.DESCRICAO DESCRICAO_TABELA_PRECO, CPG.DESCRICAO DESCRICAO_CONDICAO_PAGAMENTO,\n"
        "       R.NOME_FANTASIA NOME_REPRESENTANTE, EC.DESCRICAO DESCRICAO_ESPECIE_COBRANCA,\n"
        "       CAT.DESCRICAO DESCRICAO_CATEGORIA, C.CEP, NVL(CI.DESCRICAO, NVL(LE.CIDADE, C.CIDADE)) "
        "CIDADE,\n"
        "       NVL(LE.UF, C.UF) UF, NVL(LE.BAIRRO, C.BAIRRO) BAIRRO,\n");
    s += QStringLiteral("       ") + ValorTotal(carregamento) + QStringLiteral(" VALOR_TOTAL,\n");
    // An agent without a row for the order's kind of charge gets the minimum 0, so that no order
    // is held back for it. ESPECIES_CLIENTE counts the customer's kinds of charge. SqlPedidos
    // compares both columns in its outer WHERE.
    s += QStringLiteral(
        "       NVL((SELECT MAX(ER.PEDIDO_MINIMO) FROM VELDA_FIN.ESPECIE_COBRANCA_REPRES ER\n"
        "             WHERE ER.CODIGO_REPRESENTANTE = P.CODIGO_REPRESENTANTE\n"
        "               AND ER.ID_ESPECIE_COBRANCA = P.ID_ESPECIE_COBRANCA), 0) PEDIDO_MINIMO,\n"
        "       (SELECT COUNT(*) FROM VELDA_FIN.ESPECIE_COBRANCA_CLIENTE ECC\n"
        "         WHERE ECC.CODIGO_CLIENTE = P.CODIGO_CLIENTE) ESPECIES_CLIENTE,\n"
        "       TC.COMPOSICAO,\n");
    // Only the regular form's left grid has a column bound to this field, so the variant can leave
    // it out.
    if (!carregamento)
        s += QStringLiteral(
            "       DECODE(TC.COMPOSICAO, 'S', 'Padrão', 'O', 'Sobre Preço', 'R', 'Repasse', 'M', 'Margem')"
            " DESCRICAO_COMPOSICAO,\n");
    s += QStringLiteral("       ") + zizevidi + QStringLiteral(" QTDE_ZIZEVIDI,\n");
    s += QStringLiteral(
        "       DECODE(P.TIPO_FRETE, 'C', 'CIF', 'F', 'FOB') FRETE,\n"
        "       CASE WHEN LE.SEQUENCIAL_LOCAL_ENTREGA IS NOT NULL THEN LE.ENDERECO || ' - ' || LE.NUMERO || "
        "' ,' || LE.CIDADE\n"
        "            ELSE C.ENDERECO || ' - ' || C.NUMERO || ' ,' || C.CIDADE END LOCAL_ENTREGA,\n"
        "       VELDA_VEN.CALCULA_PESO_ITENS_PEDIDO(P.SEQUENCIAL_PEDIDO) PESO_TOTAL_PEDIDO\n"
        "  FROM VELDA_VEN.PEDIDO P\n"
        "  JOIN VELDA_FIN.REPRESENTANTE R ON R.CODIGO_REPRESENTANTE = P.CODIGO_REPRESENTANTE\n"
        "  JOIN VELDA_FIN.CLIENTE C ON C.CODIGO_CLIENTE = P.CODIGO_CLIENTE\n"
        "  JOIN VELDA_VEN.ENTIDADE E ON E.ID_ENTIDADE = C.ID_ENTIDADE\n"
        "  JOIN VELDA_VEN.TABELA_PRECO TP ON TP.SEQUENCIAL_TABELA_PRECO = P.SEQUENCIAL_TABELA_PRECO\n"
        "  JOIN VELDA_VEN.CONDICAO_PAGAMENTO CPG ON CPG.SEQUENCIAL_CONDICAO_PAGAMENTO = "
        "P.SEQUENCIAL_CONDICAO_PAGAMENTO\n"
        "  JOIN VELDA_VEN.CATEGORIA_PEDIDO CAT ON CAT.SEQUENCIAL_CATEGORIA_PEDIDO = "
        "P.SEQUENCIAL_CATEGORIA_PEDIDO\n"
        "  JOIN VELDA_FIN.SITUACAO_CLIENTE SC ON SC.SEQUENCIAL_SITUACAO_CLIENTE = "
        "C.SEQUENCIAL_SITUACAO_CLIENTE\n"
        "  JOIN VELDA_FIN.ESPECIE_COBRANCA EC ON EC.ID_ESPECIE_COBRANCA = P.ID_ESPECIE_COBRANCA\n");
    // The alias EV is needed by the team condition in SqlPedidos. As an inner join it also drops
    // orders without a team, so the region queries and the right-hand list must not carry it.
    if (equipe)
        s += QStringLiteral("  JOIN VELDA_VEN.EQUIPE_VENDA EV ON EV.ID_EQUIPE_VENDA = P.ID_EQUIPE_VENDA\n");
    // Left joins keep an order whose customer has an unknown postal code, whose agent has no
    // commission type or which has no delivery place. The columns above fall back on the
    // customer's own data in those cases. The inner joins before this point do drop an order when
    // the row they look for is missing.
    s += QStringLiteral(
        "  LEFT JOIN VELDA_FIN.CEP CE ON CE.CEP = C.CEP\n"
        "  LEFT JOIN VELDA_FIN.CIDADE CI ON CI.ID_CIDADE = CE.CODIGO_CIDADE\n"
        "  LEFT JOIN VELDA_FIN.TIPO_COMISSAO TC ON TC.ID_TIPO_COMISSAO = R.ID_TIPO_COMISSAO\n"
        "  LEFT JOIN VELDA_FIN.LOCAL_ENTREGA LE ON LE.SEQUENCIAL_LOCAL_ENTREGA = "
        "P.SEQUENCIAL_LOCAL_ENTREGA\n");
    return s;
}

// One of the four available-orders queries.
QString SqlPedidos(bool carregamento, bool regiao, bool filtroData) {
    // The set of parameters depends on the flags: FILTRAR_DATA exists only in the regular form
    // without the delivery filter, the two delivery dates only with that filter, and
    // VISUALIZA_PEDIDOS_USUARIO only in the regular form. That is why other methods ask FindParam
    // before they bind some of them.
    const QString grupo = regiao ? QStringLiteral("Z.SEQUENCIAL_REGIAO_VENDA = P.SEQUENCIAL_REGIAO_VENDA")
                                 : QStringLiteral("Z.ID_EQUIPE_VENDA = P.ID_EQUIPE_VENDA");
    // The regular form narrows the zizevidi count to the same delivery day by region, and by team
    // only when the delivery filter is on. The variant counts by issue day alone.
    const bool mesmaEntrega = !carregamento && (regiao || filtroData);
    // The order query is wrapped as X because Oracle does not let a WHERE use column aliases of
    // its own level, and the minimum-value test below needs VALOR_TOTAL, PEDIDO_MINIMO and
    // ESPECIES_CLIENTE.
    QString s = QStringLiteral("SELECT X.* FROM (\n") +
                ColunasPedido(carregamento, ContaZizevidi(grupo, mesmaEntrega), !regiao);
    s += QStringLiteral(
        " WHERE P.SEQUENCIAL_ROMANEIO IS NULL\n"
        "   AND EXISTS (SELECT 1 FROM VELDA_VEN.ITEM_PEDIDO I WHERE I.SEQUENCIAL_PEDIDO = "
        "P.SEQUENCIAL_PEDIDO)\n"
        "   AND NVL(P.SITUACAO_SINTEGRA, 'X') NOT IN ('N', 'B')\n"
        "   AND P.CODIGO_EMPRESA = :CODIGO_EMPRESA\n");
    // The variant takes open orders too and leaves out only the cancelled ones. NVL turns a
    // missing status into a blank; without it, a comparison with NULL would drop the order without
    // notice.
    s += carregamento
             ? QStringLiteral("   AND NVL(P.SITUACAO, ' ') <> 'C'\n")
             : QStringLiteral("   AND NVL(P.SITUACAO, ' ') NOT IN ('C', 'R', 'E') AND P.FECHADO = 1\n");
    // The value 0 for the region, or the text '0' for the team, switches the condition off and
    // shows the orders of all regions or teams. AtribuiParametrosPedidos and AbrePedidos fall back
    // on these values when there is no order form.
    s += regiao
             ? QStringLiteral(
                   "   AND (:SEQUENCIAL_REGIAO_VENDA = 0 OR P.SEQUENCIAL_REGIAO_VENDA = "
                   ":SEQUENCIAL_REGIAO_VENDA)\n")
             : QStringLiteral(
                   "   AND (:CODIGO_EQUIPE_VENDA = '0' OR EV.CODIGO_EQUIPE_VENDA = :CODIGO_EQUIPE_VENDA)\n");
    // These texts have no switch for the issue dates, so DATA and DATA_FINAL must hold real dates:
    // a NULL bound makes BETWEEN fail for every row. In the other texts FILTRAR_DATA = 0 lets
    // every issue date through.
    if (carregamento || filtroData)
        s += QStringLiteral("   AND TRUNC(P.DATA_EMISSAO) BETWEEN :DATA AND :DATA_FINAL\n");
    else
        s += QStringLiteral(
            "   AND (:FILTRAR_DATA = 0 OR TRUNC(P.DATA_EMISSAO) BETWEEN :DATA AND :DATA_FINAL)\n");
    // An order without a typing user never qualifies.
    if (!carregamento)
        s += QStringLiteral(
            "   AND P.USUARIO_DIGITACAO = DECODE(:VISUALIZA_PEDIDOS_USUARIO, 0, P.USUARIO_DIGITACAO, "
            "USER)\n");
    if (filtroData)
        s += QStringLiteral(
            "   AND TRUNC(P.DATA_ENTREGA) BETWEEN :DATA_INICIAL_FILTRO AND :DATA_FINAL_FILTRO\n");
    // The order list narrows the orders by replacing the marker with a condition on the table named PEDIDO.
    if (!carregamento && !filtroData)
        s += QStringLiteral(
            "   AND EXISTS (SELECT 1 FROM VELDA_VEN.PEDIDO PEDIDO WHERE PEDIDO.SEQUENCIAL_PEDIDO = "
            "P.SEQUENCIAL_PEDIDO\n"
            "/*FILTRO_PEDIDOS*/\n"
            "   )\n");
    // An order below its minimum stays only if the customer has exactly one kind of charge: 150
    // against a minimum of 200 is shown with ESPECIES_CLIENTE 1 and hidden with 2. The ORDER BY
    // marker must keep its wording and a line of its own, with nothing but the sort after it,
    // because CliqueTitulo cuts the text there.
    s += QStringLiteral(
        ") X\n"
        " WHERE (X.VALOR_TOTAL >= X.PEDIDO_MINIMO OR X.ESPECIES_CLIENTE = 1)\n"
        "/* Clausula ORDER BY */\n"
        "ORDER BY X.SEQUENCIAL_PEDIDO, X.DATA_EMISSAO, X.VALOR_TOTAL, X.CODIGO_CLIENTE, X.FANTASIA, "
        "X.LOCAL_ENTREGA");
    return s;
}

// The list's orders in loading order, with their position on screen and their lot rows.
QString SqlPedidoRomaneio(bool carregamento) {
    const QString zizevidiLista = QStringLiteral(
        "(SELECT COUNT(*) FROM VELDA_VEN.PEDIDO Z\n"
        "   JOIN VELDA_FIN.REPRESENTANTE RZ ON RZ.CODIGO_REPRESENTANTE = Z.CODIGO_REPRESENTANTE\n"
        "   JOIN VELDA_FIN.TIPO_COMISSAO TZ ON TZ.ID_TIPO_COMISSAO = RZ.ID_TIPO_COMISSAO\n"
        "   JOIN VELDA_FIN.CLIENTE CZ ON CZ.CODIGO_CLIENTE = Z.CODIGO_CLIENTE\n"
        "  WHERE Z.SEQUENCIAL_ROMANEIO = P.SEQUENCIAL_ROMANEIO AND TZ.COMPOSICAO = 'R'\n"
        "    AND RZ.ID_ENTIDADE = CZ.ID_ENTIDADE)");
    // The two forms place orders without a position at opposite ends. For positions 0, 1 and 2 the
    // regular form shows 1, 2, 0, while the variant shows 0, 1, 2. The same expression is used for
    // ROW_NUMBER and for the final ORDER BY, so that POSICAO is the row's place on screen;
    // RenumeraPorPosicao depends on the two staying equal.
    const QString ordem =
        carregamento
            ? QStringLiteral(
                  "NVL(Y.ORDEM_CARREGAMENTO, 0), Y.SEQUENCIAL_PEDIDO, Y.DATA_EMISSAO, Y.VALOR_TOTAL, "
                  "Y.CODIGO_CLIENTE, Y.FANTASIA, Y.LOCAL_ENTREGA")
            : QStringLiteral(
                  "CASE WHEN NVL(Y.ORDEM_CARREGAMENTO, 0) = 0 THEN 1 ELSE 0 END, Y.ORDEM_CARREGAMENTO, "
                  "Y.SEQUENCIAL_PEDIDO, Y.DATA_EMISSAO, Y.VALOR_TOTAL, Y.CODIGO_CLIENTE, Y.LOCAL_ENTREGA");
    QString s =
        QStringLiteral("SELECT Y.*, ROW_NUMBER() OVER (ORDER BY ") + ordem + QStringLiteral(") POSICAO,\n");
    // In the variant the figure belongs to the single order, in the regular form it is the sum
    // over the whole list. AtualizaBotoes reads it to allow removal, so in the regular form one
    // order with lot rows blocks the remove buttons on every row.
    s += carregamento ? QStringLiteral("       Y.ITEM_EXPEDIDO QDTE_EXPEDIDO\n")
                      : QStringLiteral("       SUM(Y.ITEM_EXPEDIDO) OVER () QDTE_EXPEDIDO\n");
    // The zizevidi count per group matters only for available orders, so a constant 0 takes its
    // place here. The count for the list comes from the ZIZEVIDI column added below.
    s += QStringLiteral("  FROM (\n") + ColunasPedido(carregamento, QStringLiteral("0"), false);
    // Adds the list's own columns by replacing the first words of the text from ColunasPedido. If
    // those words no longer matched, the replacement would do nothing and the outer query would
    // fail on the missing ITEM_EXPEDIDO. COUNT(*) OVER () repeats the number of orders on each
    // row, which lets AbrePedidoRomaneio read it from whichever row is current.
    s.replace(
        QStringLiteral("SELECT P.*,"),
        QStringLiteral("SELECT P.*, COUNT(*) OVER () QUANTIDADE_REGISTROS, ") + zizevidiLista +
            QStringLiteral(" ZIZEVIDI,\n       (SELECT COUNT(*) FROM VELDA_VEN.ITEM_PEDIDO_LOTE L\n"
                           "          JOIN VELDA_VEN.ITEM_PEDIDO IL ON IL.SEQUENCIAL_ITEM_PEDIDO = "
                           "L.SEQUENCIAL_ITEM_PEDIDO\n"
                           "         WHERE IL.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO) ITEM_EXPEDIDO,"));
    s += QStringLiteral(
             " WHERE P.CODIGO_EMPRESA = :CODIGO_EMPRESA AND P.SEQUENCIAL_ROMANEIO = :ROMANEIO\n) Y\n ORDER "
             "BY ") +
         ordem;
    return s;
}

QVariant Nulo() {
    return QVariant();
}

}  // namespace

// This constructor makes the regular form. The flag passed on as false is what separates it from
// the loading-order variant in queries, columns and rules.
TF_AdicionaPedidoRomaneio::TF_AdicionaPedidoRomaneio(ui::Component* owner)
    : TF_AdicionaPedidoRomaneio(owner, QStringLiteral("F_AdicionaPedidoRomaneio"), false) {}

// The queries come before the controls because the grids are built on their data sources. The
// handlers set in CriaConsultas use buttons and check boxes that exist only after CriaTela, so no
// query may be opened between the two calls.
TF_AdicionaPedidoRomaneio::TF_AdicionaPedidoRomaneio(ui::Component* owner, const QString& name, bool variante)
    : TF_Single_Form5(owner, name), carregamento(variante) {
    SetCaption(carregamento ? QStringLiteral("-") : QStringLiteral("Adiciona Pedido ao Romaneio"));
    SetWindowState(ui::wsMaximized);
    SetBounds(0, 0, 1180, 640);
    if (carregamento) vFiltro_digitacao_pedido = QStringLiteral("R");
    CriaConsultas();
    CriaTela();
    // Without an open list, or with an empty one, the form closes freely. In the regular form the
    // user must decide about the list: "yes" releases it, and a release that returns false keeps
    // the form open; any other answer takes all orders off the list before the form closes.
    OnClose = [this](ui::Component&, ui::TCloseAction& acao) {
        if (!Q_Pedido_Romaneio->Active() || Q_Pedido_Romaneio->IsEmpty()) return;
        // The loading-order variant keeps the screen open until the list is released or emptied.
        if (carregamento) {
            acao = ui::caNone;
            return;
        }
        if (ui::MessageDlg(QStringLiteral("Deseja enviar o romaneio gerado para expedição ?"),
                           ui::mtConfirmation, ui::mbYesNo) == ui::mrYes) {
            if (!Enviar()) acao = ui::caNone;
        } else {
            b_Remove_TodosClick(*this);
        }
    };
    Create();
}

TF_AdicionaPedidoRomaneio::~TF_AdicionaPedidoRomaneio() {
    // The global pointer is cleared only if it refers to this instance, so that destroying another
    // instance does not lose the one still in use.
    if (F_AdicionaPedidoRomaneio == this) F_AdicionaPedidoRomaneio = nullptr;
}

// ---- Building ------------------------------------------------------------------------------------------

void TF_AdicionaPedidoRomaneio::CriaConsultas() {
    // The four texts are built once and exchanged on the single Q_Pedidos, so the grid, its data
    // source and the event handlers stay attached. The unique_ptr members own the queries and
    // sources; the plain pointers beside them are only for access and must not be deleted.
    Q_PedidosRegiao = SqlPedidos(carregamento, true, false);
    Q_PedidosEquipe = SqlPedidos(carregamento, false, false);
    Q_PedidoRegiaoFiltroData = SqlPedidos(carregamento, true, true);
    Q_PedidoEquipeFiltroData = SqlPedidos(carregamento, false, true);
    q_pedidos_ = std::make_unique<data::Query>(&Data_Base(), QStringLiteral("Q_Pedidos"));
    Q_Pedidos = q_pedidos_.get();
    Q_Pedidos->SQL().SetText(Q_PedidosRegiao);
    // Binds the user filter at the moment of opening, so that the check box counts whichever way
    // the query is opened, including CliqueTitulo, which does not go through AbrePedidos. The
    // variant's texts have no such parameter and its check box is hidden.
    Q_Pedidos->BeforeOpen = [this](data::Dataset&) {
        if (!carregamento && Q_Pedidos->Params().FindParam(QStringLiteral("VISUALIZA_PEDIDOS_USUARIO")))
            Q_Pedidos->ParamByName(QStringLiteral("VISUALIZA_PEDIDOS_USUARIO"))
                ->SetAsInteger(chkMeusPedidos->Checked() ? 1 : 0);
    };
    // Runs again after each reopening, so the display formats are set anew and the two add buttons
    // follow whether there is anything left to add.
    Q_Pedidos->AfterOpen = [this](data::Dataset& d) {
        if (data::Field* f = d.FindField(QStringLiteral("VALOR_TOTAL")))
            f->SetDisplayFormat(QStringLiteral(",0.00"));
        if (data::Field* f = d.FindField(QStringLiteral("PESO_TOTAL_PEDIDO")))
            f->SetDisplayFormat(QStringLiteral("###,###0.000"));
        const bool linhas = !d.IsEmpty();
        b_Adiciona->SetEnabled(linhas);
        b_Adiciona_Todos->SetEnabled(linhas);
    };
    ds_pedidos_ = std::make_unique<data::DataSource>(Q_Pedidos, QStringLiteral("DS_Pedidos"));
    DS_Pedidos = ds_pedidos_.get();

    q_pedido_romaneio_ = std::make_unique<data::Query>(&Data_Base(), QStringLiteral("Q_Pedido_Romaneio"));
    Q_Pedido_Romaneio = q_pedido_romaneio_.get();
    Q_Pedido_Romaneio->SQL().SetText(SqlPedidoRomaneio(carregamento));
    // An empty list switches both remove buttons off here, because AtualizaBotoes returns early
    // without rows. In the variant, leaving is possible only while the list is empty, which
    // matches the rule in OnClose.
    Q_Pedido_Romaneio->AfterOpen = [this](data::Dataset& d) {
        if (data::Field* f = d.FindField(QStringLiteral("VALOR_TOTAL")))
            f->SetDisplayFormat(QStringLiteral(",0.00"));
        if (data::Field* f = d.FindField(QStringLiteral("PESO_TOTAL_PEDIDO")))
            f->SetDisplayFormat(QStringLiteral("###,###0.000"));
        b_Remove->SetEnabled(!d.IsEmpty());
        b_Remove_Todos->SetEnabled(!d.IsEmpty());
        if (carregamento) B_Sair->SetEnabled(d.IsEmpty());
    };
    // The up, down and remove buttons depend on the focused order and are worked out again on each
    // move. The loops that walk this query set it off too.
    Q_Pedido_Romaneio->AfterScroll = [this](data::Dataset&) { AtualizaBotoes(); };
    ds_pedido_romaneio_ =
        std::make_unique<data::DataSource>(Q_Pedido_Romaneio, QStringLiteral("DS_Pedido_Romaneio"));
    DS_Pedido_Romaneio = ds_pedido_romaneio_.get();
}

void TF_AdicionaPedidoRomaneio::CriaTela() {
    // Makes one arrow button and ties it to a method of the form. The method pointer is captured
    // by value because the click comes long after this helper's parameters are gone.
    auto botao = [this](ui::Control* pai, const QString& nome, const QString& texto, int left, int top,
                        void (TF_AdicionaPedidoRomaneio::*acao)(ui::Component&)) {
        auto* b = new ui::SpeedButton(this, nome, pai);
        b->SetCaption(texto);
        b->SetBounds(left, top, 32, 28);
        b->OnClick = [this, acao](ui::Component& s) { (this->*acao)(s); };
        return b;
    };
    b_enviar =
        CriaBotaoBarra(this, ToolBar1, carregamento ? QStringLiteral("b_Enviar") : QStringLiteral("b_enviar"),
                       QStringLiteral("&Enviar Expedição"), QString());
    b_enviar->SetWidth(112);
    b_enviar->OnClick = [this](ui::Component& s) { b_EnviarClick(s); };
    b_enviar->SetEnabled(false);
    b_Romaneio =
        CriaBotaoBarra(this, ToolBar1, QStringLiteral("b_Romaneio"), QStringLiteral("Romaneio"), QString());
    b_Romaneio->OnClick = [this](ui::Component& s) { b_RomaneioClick(s); };
    ToolBar1->Arrange();

    auto* topo = new ui::Panel(this, QStringLiteral("pnlTopo"), this);
    topo->SetAlign(ui::alTop);
    topo->SetHeight(114);
    topo->SetBevelOuter(ui::bvNone);
    topo->SetCaption(QString());
    chkMeusPedidos = new ui::CheckBox(this, QStringLiteral("chkMeusPedidos"), topo);
    chkMeusPedidos->SetCaption(QStringLiteral("Visualizar Somente  meus Pedidos"));
    chkMeusPedidos->SetBounds(8, 8, 230, 20);
    chkMeusPedidos->OnClick = [this](ui::Component& s) { chkMeusPedidosClick(s); };
    chkMeusPedidos->SetVisible(!carregamento);
    CHK_FiltroData = new ui::CheckBox(this, QStringLiteral("CHK_FiltroData"), topo);
    CHK_FiltroData->SetCaption(QStringLiteral("Data Entrega"));
    CHK_FiltroData->SetBounds(8, 34, 100, 20);
    CHK_FiltroData->OnClick = [this](ui::Component& s) { CHK_FiltroDataClick(s); };
    EDT_DataInicial = new ui::DateEdit(this, QStringLiteral("EDT_DataInicial"), topo);
    EDT_DataInicial->SetBounds(110, 32, 100, 24);
    EDT_DataFinal = new ui::DateEdit(this, QStringLiteral("EDT_DataFinal"), topo);
    EDT_DataFinal->SetBounds(214, 32, 100, 24);
    B_Filtrar = new ui::SpeedButton(this, QStringLiteral("B_Filtrar"), topo);
    B_Filtrar->SetCaption(QStringLiteral("Filtrar"));
    B_Filtrar->SetBounds(318, 32, 60, 24);
    B_Filtrar->OnClick = [this](ui::Component& s) { B_FiltrarClick(s); };
    rdgNomeSocialRazaoSocial = new ui::RadioGroup(this, QStringLiteral("rdgNomeSocialRazaoSocial"), topo);
    rdgNomeSocialRazaoSocial->SetCaption(QStringLiteral("Identificar clientes por"));
    rdgNomeSocialRazaoSocial->SetItems({QStringLiteral("Nome Fantasia"), QStringLiteral("Razão Social")});
    // The index is set before OnClick is assigned, so the choice cannot reach the handler while
    // DBGrid1 and DBGrid2 do not exist yet.
    rdgNomeSocialRazaoSocial->SetItemIndex(0);
    rdgNomeSocialRazaoSocial->SetColumns(2);
    rdgNomeSocialRazaoSocial->SetBounds(8, 58, 300, 54);
    rdgNomeSocialRazaoSocial->OnClick = [this](ui::Component& s) { rdgNomeSocialRazaoSocialClick(s); };
    Label1 = new ui::Label(this, QStringLiteral("Label1"), topo);
    Label1->SetCaption(QStringLiteral("Observações"));
    Label1->SetBounds(660, 86, 80, 16);
    Edit1 = new ui::Edit(this, QStringLiteral("Edit1"), topo);
    Edit1->SetBounds(744, 82, 500, 24);
    Label1->SetFocusControl(Edit1);

    auto* rodape = new ui::Panel(this, QStringLiteral("pnlRodape"), this);
    rodape->SetAlign(ui::alBottom);
    rodape->SetHeight(26);
    rodape->SetBevelOuter(ui::bvNone);
    rodape->SetCaption(QString());
    auto* l2 = new ui::Label(this, QStringLiteral("Label2"), rodape);
    l2->SetCaption(QStringLiteral("Quantidade Pedidos"));
    l2->SetBounds(8, 5, 120, 16);
    Label4 = new ui::Label(this, QStringLiteral("Label4"), rodape);
    Label4->SetCaption(QStringLiteral("0"));
    Label4->SetBounds(132, 5, 60, 16);
    auto* l3 = new ui::Label(this, QStringLiteral("Label3"), rodape);
    l3->SetCaption(QStringLiteral("Peso"));
    l3->SetBounds(200, 5, 40, 16);
    Label5 = new ui::Label(this, QStringLiteral("Label5"), rodape);
    Label5->SetCaption(QStringLiteral("0.000"));
    Label5->SetBounds(244, 5, 160, 16);

    gbPedidos = new ui::GroupBox(this, QStringLiteral("gbPedidos"), this);
    gbPedidos->SetCaption(QStringLiteral("Pedidos"));
    gbPedidos->SetAlign(ui::alLeft);
    gbPedidos->SetWidth(540);
    auto* setas = new ui::Panel(this, QStringLiteral("pnlSetas"), this);
    setas->SetAlign(ui::alLeft);
    setas->SetWidth(44);
    setas->SetBevelOuter(ui::bvNone);
    setas->SetCaption(QString());
    b_Adiciona_Todos = botao(setas, QStringLiteral("b_Adiciona_Todos"), QStringLiteral(">>"), 6, 80,
                             &TF_AdicionaPedidoRomaneio::b_Adiciona_TodosClick);
    b_Adiciona = botao(setas, QStringLiteral("b_Adiciona"), QStringLiteral(">"), 6, 112,
                       &TF_AdicionaPedidoRomaneio::b_AdicionaClick);
    b_Remove_Todos = botao(setas, QStringLiteral("b_Remove_Todos"), QStringLiteral("<<"), 6, 160,
                           &TF_AdicionaPedidoRomaneio::b_Remove_TodosClick);
    b_Remove = botao(setas, QStringLiteral("b_Remove"), QStringLiteral("<"), 6, 192,
                     &TF_AdicionaPedidoRomaneio::b_RemoveClick);
    auto* ordemPainel = new ui::Panel(this, QStringLiteral("pnlOrdem"), this);
    ordemPainel->SetAlign(ui::alRight);
    ordemPainel->SetWidth(44);
    ordemPainel->SetBevelOuter(ui::bvNone);
    ordemPainel->SetCaption(QString());
    b_Sobe = botao(ordemPainel, QStringLiteral("b_Sobe"), QStringLiteral("▲"), 6, 120,
                   &TF_AdicionaPedidoRomaneio::b_SobeClick);
    b_Desce = botao(ordemPainel, QStringLiteral("b_Desce"), QStringLiteral("▼"), 6, 152,
                    &TF_AdicionaPedidoRomaneio::b_DesceClick);
    gbRomaneio = new ui::GroupBox(this, QStringLiteral("gbRomaneio"), this);
    gbRomaneio->SetCaption(QStringLiteral("Romaneio"));
    gbRomaneio->SetAlign(ui::alLeft);
    // Kept as members because AjustaLayout needs the widths of both button panels at each resize.
    pnlSetas = setas;
    pnlOrdem = ordemPainel;

    struct Coluna {
        const char* campo;
        const char* titulo;
        int largura;
    };
    auto grade = [this](ui::GroupBox* pai, const QString& nome, data::DataSource* fonte,
                        std::initializer_list<Coluna> colunas) {
        auto* g = new ui::DBGrid(this, nome, pai);
        g->SetAlign(ui::alClient);
        // Editing is switched off, and whole rows can be selected, several at a time. The add and
        // remove clicks work on SelectedRows, so they depend on these options.
        g->SetOptions((g->Options() & ~unsigned(ui::dgEditing)) | ui::dgRowSelect | ui::dgMultiSelect);
        g->SetDataSource(fonte);
        for (const Coluna& c : colunas) {
            ui::DBGridColumn* col = g->Columns.Add();
            col->FieldName = QLatin1String(c.campo);
            col->Title.Caption = QString::fromUtf8(c.titulo);
            col->Width = c.largura;
        }
        return g;
    };
    // The customer's name must stay the sixth column in both grids and both variants:
    // rdgNomeSocialRazaoSocialClick changes the column with index 5 and would otherwise rename and
    // rebind another one. New columns therefore belong after it.
    const char* nome = carregamento ? "Nome Fantasia Cliente" : "Nome Fantasia";
    if (carregamento)
        DBGrid1 = grade(gbPedidos, QStringLiteral("DBGrid1"), DS_Pedidos,
                        {{"SEQUENCIAL_PEDIDO", "Pedido", 60},
                         {"DATA_ENTREGA", "Previsão Embarque", 80},
                         {"DATA_EMISSAO", "Emissão", 76},
                         {"VALOR_TOTAL", "Valor", 80},
                         {"CODIGO_CLIENTE", "Cliente", 56},
                         {"FANTASIA", nome, 160},
                         {"LOCAL_ENTREGA", "Local Entrega", 180},
                         {"FRETE", "Frete", 40},
                         {"CEP", "CEP", 70},
                         {"CIDADE", "Cidade", 100},
                         {"UF", "UF", 30},
                         {"BAIRRO", "Bairro", 100},
                         {"PESO_TOTAL_PEDIDO", "Peso Pedido", 80}});
    else
        DBGrid1 = grade(gbPedidos, QStringLiteral("DBGrid1"), DS_Pedidos,
                        {{"SEQUENCIAL_PEDIDO", "Pedido", 60},
                         {"DATA_EMISSAO", "Emissão", 76},
                         {"DATA_ENTREGA", "Entrega", 76},
                         {"VALOR_TOTAL", "Valor", 80},
                         {"CODIGO_CLIENTE", "Cliente", 56},
                         {"FANTASIA", nome, 160},
                         {"LOCAL_ENTREGA", "Local Entrega", 180},
                         {"CODIGO_MODALIDADE_FRETE", "Frete", 40},
                         {"CEP", "CEP", 70},
                         {"CIDADE", "Cidade", 100},
                         {"UF", "UF", 30},
                         {"BAIRRO", "Bairro", 100},
                         {"DESCRICAO_COMPOSICAO", "Tipo Comissão", 90},
                         {"DATA_ENTREGA", "Previsão Embarque", 80},
                         {"PESO_TOTAL_PEDIDO", "Peso Pedido", 80}});
    DBGrid1->OnDblClick = [this](ui::Component& s) { b_AdicionaClick(s); };
    DBGrid1->OnTitleClick = [this](ui::DBGridColumn* c) { CliqueTitulo(c); };
    DBGrid2 = grade(gbRomaneio, QStringLiteral("DBGrid2"), DS_Pedido_Romaneio,
                    {{"ORDEM_CARREGAMENTO", "Ord.", 36},
                     {"SEQUENCIAL_PEDIDO", "Pedido", 60},
                     {"DATA_EMISSAO", "Emissão", 76},
                     {"VALOR_TOTAL", "Valor", 80},
                     {"CODIGO_CLIENTE", "Cliente", 56},
                     {"FANTASIA", nome, 160},
                     {"LOCAL_ENTREGA", "Local Entrega", 180},
                     {carregamento ? "FRETE" : "CODIGO_MODALIDADE_FRETE", "Frete", 40},
                     {"DATA_ENTREGA", "Previsão Embarque", 80},
                     {"CIDADE", "Cidade", 100},
                     {"UF", "UF", 30},
                     {"BAIRRO", "Bairro", 100},
                     {"PESO_TOTAL_PEDIDO", "Peso Pedido", 80}});
    if (carregamento) DBGrid2->OnTitleClick = [this](ui::DBGridColumn* c) { CliqueTitulo(c); };
    // The buttons start disabled because no query is open yet; the AfterOpen handlers enable them
    // once there are rows.
    for (ui::Control* c :
         std::initializer_list<ui::Control*>{b_Adiciona, b_Adiciona_Todos, b_Remove, b_Remove_Todos})
        c->SetEnabled(false);
    OnResize = [this](ui::Component&) { AjustaLayout(); };
    AjustaLayout();
}

// The two grids share the width the button panels leave; the observations follow the list's box.
void TF_AdicionaPedidoRomaneio::AjustaLayout() {
    // With a client width of 1180 and two panels of 44, 1092 is left and each half is 546. The
    // left box gets 546, the right box 536, and the observations start at 546 + 44 = 590. With a
    // label 80 wide, the edit starts at 674 and is 546 - 10 - 80 - 4 = 452 wide. The lower limit
    // of 0 keeps a narrow window from giving a negative width.
    const int livre = ClientWidth() - pnlSetas->Width() - pnlOrdem->Width();
    const int metade = int(std::lround(livre / 2.0));
    gbPedidos->SetWidth(metade);
    gbRomaneio->SetWidth(metade - 10);
    const int esquerda = metade + pnlSetas->Width();
    Label1->SetLeft(esquerda);
    Edit1->SetLeft(esquerda + Label1->Width() + 4);
    Edit1->SetWidth(std::max(0, metade - 10 - Label1->Width() - 4));
}

// ---- Showing and filters -------------------------------------------------------------------------------

int TF_AdicionaPedidoRomaneio::Empresa() const {
    return F_DigitacaoPedido ? F_DigitacaoPedido->EmpresaSelecionada() : 0;
}

// The permissions are loaded by the order form on first use and read from its query afterwards. A
// missing form or a user without a row gives 0, so every permission counts as not granted in that
// case.
int TF_AdicionaPedidoRomaneio::Permissao(const char* coluna) const {
    if (!F_DigitacaoPedido) return 0;
    data::Query* q = F_DigitacaoPedido->Q_VerificaPermissao;
    if (!q->Active()) F_DigitacaoPedido->BuscaPermissaoUsuario();
    return q->IsEmpty() ? 0 : q->FieldByName(QLatin1String(coluna))->AsInteger();
}

// Binds the company, the issue dates and, for the regular form, the region or team. FIsRegiao must
// agree with the text now in Q_Pedidos, because the region texts know only the region parameter
// and the team texts only the team parameter. FILTRAR_DATA and the delivery dates are left to the
// callers.
void TF_AdicionaPedidoRomaneio::AtribuiParametrosPedidos() {
    Q_Pedidos->ParamByName(QStringLiteral("CODIGO_EMPRESA"))->SetAsInteger(Empresa());
    QVariant inicio, fim;
    if (F_DigitacaoPedido) {
        if (carregamento) {
            inicio = F_DigitacaoPedido->Data->Date();
            fim = F_DigitacaoPedido->DataFinal->Date();
        } else {
            // The regular form takes the period from the order list itself: from its DATA and
            // DATA_FINAL columns when it is open and has them, otherwise from the parameters it
            // was given. The variant reads the date editors of the order form.
            data::Query* m = F_DigitacaoPedido->MainTable;
            const bool colunas = m->Active() && m->FindField(QStringLiteral("DATA"));
            inicio = colunas ? QVariant(m->FieldByName(QStringLiteral("DATA"))->AsDateTime().date())
                             : m->ParamByName(QStringLiteral("DATA"))->Value();
            fim = colunas ? QVariant(m->FieldByName(QStringLiteral("DATA_FINAL"))->AsDateTime().date())
                          : m->ParamByName(QStringLiteral("DATA_FINAL"))->Value();
        }
    }
    Q_Pedidos->ParamByName(QStringLiteral("DATA"))->SetValue(inicio);
    Q_Pedidos->ParamByName(QStringLiteral("DATA_FINAL"))->SetValue(fim);
    if (carregamento) return;
    if (FIsRegiao)
        Q_Pedidos->ParamByName(QStringLiteral("SEQUENCIAL_REGIAO_VENDA"))
            ->SetAsInteger(F_DigitacaoPedido ? F_DigitacaoPedido->RegVenda().toInt() : 0);
    else
        Q_Pedidos->ParamByName(QStringLiteral("CODIGO_EQUIPE_VENDA"))
            ->SetAsString(F_DigitacaoPedido ? F_DigitacaoPedido->EqpVenda().trimmed() : QStringLiteral("0"));
}

// Common way to reload the left grid: close, bind, open. A caller that changes the SQL text must
// do so first and must bind FILTRAR_DATA or the delivery dates itself, since they are not set
// here.
void TF_AdicionaPedidoRomaneio::AbrePedidos() {
    Q_Pedidos->Close();
    AtribuiParametrosPedidos();
    if (carregamento) {
        // The loading-order variant also binds the family's team or region, which its queries carry.
        if (Q_Pedidos->Params().FindParam(QStringLiteral("SEQUENCIAL_REGIAO_VENDA")))
            Q_Pedidos->ParamByName(QStringLiteral("SEQUENCIAL_REGIAO_VENDA"))
                ->SetAsInteger(F_DigitacaoPedido ? F_DigitacaoPedido->RegVenda().toInt() : 0);
        if (Q_Pedidos->Params().FindParam(QStringLiteral("CODIGO_EQUIPE_VENDA")))
            Q_Pedidos->ParamByName(QStringLiteral("CODIGO_EQUIPE_VENDA"))
                ->SetAsString(F_DigitacaoPedido ? F_DigitacaoPedido->EqpVenda().trimmed()
                                                : QStringLiteral("0"));
    }
    Q_Pedidos->Open();
}

// Sets the starting state each time the form is shown. The order matters: the text is chosen
// first, FIsRegiao is set to match it, and only then does AbrePedidos bind the parameters that
// this text has.
void TF_AdicionaPedidoRomaneio::FormShow(ui::Component& sender) {
    TF_Single_Form5::FormShow(sender);
    existe_romaneio = false;
    FIsRegiao = false;
    FIsEquipe = false;
    if (!carregamento) {
        // A preselection handed over by the order list shows every date.
        const bool preselecao =
            faturamento::Valor(QStringLiteral("SELECT COUNT(*) FROM VELDA.CLAUSULA_IN WHERE CHAVE = :VALOR"),
                               2)
                .toInt() > 0;
        Q_Pedidos->SQL().SetText(vFiltro_digitacao_pedido == QLatin1String("R") ? Q_PedidosRegiao
                                                                                : Q_PedidosEquipe);
        // With 0 the issue-date condition is true for every order; with 1 the period of the order
        // list applies.
        Q_Pedidos->ParamByName(QStringLiteral("FILTRAR_DATA"))->SetAsInteger(preselecao ? 0 : 1);
    } else {
        Q_Pedidos->SQL().SetText(vFiltro_digitacao_pedido == QLatin1String("R") ? Q_PedidosRegiao
                                                                                : Q_PedidosEquipe);
    }
    FIsRegiao = vFiltro_digitacao_pedido == QLatin1String("R");
    FIsEquipe = !FIsRegiao;
    // Keeps the unfiltered text, which CHK_FiltroDataClick puts back when the delivery-date filter
    // is taken off.
    FSQLRomaneio = Q_Pedidos->SQL().Text();
    // A user whose permission limits him to his own orders gets the box ticked and locked. Other
    // users start with it empty and may tick it.
    const bool proprios = Permissao("VISUALIZA_PEDIDOS_USUARIO") == 1;
    if (!carregamento) {
        chkMeusPedidos->SetChecked(proprios);
        chkMeusPedidos->SetEnabled(!proprios);
    }
    AbrePedidos();
    HabilitaBotaoRomaneio();
    EDT_DataInicial->SetEnabled(CHK_FiltroData->Checked());
    EDT_DataFinal->SetEnabled(CHK_FiltroData->Checked());
    B_Filtrar->SetEnabled(CHK_FiltroData->Checked());
    if (!carregamento) rdgNomeSocialRazaoSocialClick(*rdgNomeSocialRazaoSocial);
}

// The button appears only if the user has a list of his own that is not released yet. Valor binds
// a single parameter named VALOR; a query that needs none carries "0 = :VALOR" and passes 0, which
// is true and changes nothing. The same device is used in other queries below.
void TF_AdicionaPedidoRomaneio::HabilitaBotaoRomaneio() {
    const bool aberto =
        faturamento::Valor(
            QStringLiteral("SELECT COUNT(*) FROM VELDA_VEN.ROMANEIO WHERE USUARIO_VISTO = USER "
                           "AND NVL(EXPEDIDO, 0) = 0 AND 0 = :VALOR"),
            0)
            .toInt() > 0;
    b_Romaneio->SetVisible(aberto);
    b_Romaneio->SetEnabled(aberto);
}

// FILTRAR_DATA is read before the text is replaced and bound again afterwards, so a list that
// showed all dates goes on doing so. A text with the delivery filter has no such parameter and
// counts as 1. Only the regular form shows this check box, so the text set here has the parameter.
void TF_AdicionaPedidoRomaneio::chkMeusPedidosClick(ui::Component&) {
    Q_Pedidos->Close();
    // The family's own text again: an applied delivery-date filter goes.
    const int filtrar = Q_Pedidos->Params().FindParam(QStringLiteral("FILTRAR_DATA"))
                            ? Q_Pedidos->ParamByName(QStringLiteral("FILTRAR_DATA"))->AsInteger()
                            : 1;
    Q_Pedidos->SQL().SetText(FIsRegiao ? Q_PedidosRegiao : Q_PedidosEquipe);
    Q_Pedidos->ParamByName(QStringLiteral("FILTRAR_DATA"))->SetAsInteger(filtrar);
    AbrePedidos();
    HabilitaBotaoRomaneio();
}

// Ticking the box only fills in today's date, taken from the server, and enables the editors; the
// grid stays as it is until B_Filtrar is clicked. Clearing the box reloads the orders only if the
// delivery filter is really in the current text, so ticking and clearing without filtering costs
// no query.
void TF_AdicionaPedidoRomaneio::CHK_FiltroDataClick(ui::Component&) {
    const bool marcado = CHK_FiltroData->Checked();
    if (marcado) {
        EDT_DataInicial->SetDate(DataHoraServidor().date());
        EDT_DataFinal->SetDate(DataHoraServidor().date());
    } else {
        EDT_DataInicial->Clear();
        EDT_DataFinal->Clear();
        // The unfiltered orders again.
        if (Q_Pedidos->SQL().Text().contains(QStringLiteral(":DATA_INICIAL_FILTRO"))) {
            Q_Pedidos->Close();
            Q_Pedidos->SQL().SetText(FSQLRomaneio);
            if (Q_Pedidos->Params().FindParam(QStringLiteral("FILTRAR_DATA")))
                Q_Pedidos->ParamByName(QStringLiteral("FILTRAR_DATA"))->SetAsInteger(1);
            AbrePedidos();
        }
    }
    EDT_DataInicial->SetEnabled(marcado);
    EDT_DataFinal->SetEnabled(marcado);
    B_Filtrar->SetEnabled(marcado);
}

// Exchanges the text for the one with the delivery-date condition. The two dates are bound here,
// after the new text and before AbrePedidos, which does not know them. The period of issue dates
// still applies in addition to the delivery dates.
void TF_AdicionaPedidoRomaneio::B_FiltrarClick(ui::Component&) {
    if (!CHK_FiltroData->Checked()) return;
    Q_Pedidos->Close();
    Q_Pedidos->SQL().SetText(FIsRegiao ? Q_PedidoRegiaoFiltroData : Q_PedidoEquipeFiltroData);
    Q_Pedidos->ParamByName(QStringLiteral("DATA_INICIAL_FILTRO"))->SetAsDate(EDT_DataInicial->Date());
    Q_Pedidos->ParamByName(QStringLiteral("DATA_FINAL_FILTRO"))->SetAsDate(EDT_DataFinal->Date());
    AbrePedidos();
}

// Only the column's field and title change. Both names are already selected by the two queries, so
// nothing has to be reopened.
void TF_AdicionaPedidoRomaneio::rdgNomeSocialRazaoSocialClick(ui::Component&) {
    const bool razao = rdgNomeSocialRazaoSocial->ItemIndex() == 1;
    for (ui::DBGrid* g : {DBGrid1, DBGrid2}) {
        ui::DBGridColumn* c = g->Columns.Items(5);
        c->FieldName = razao ? QStringLiteral("RAZAO_SOCIAL_CLIENTE") : QStringLiteral("FANTASIA");
        c->Title.Caption = razao ? QStringLiteral("Razão Social") : QStringLiteral("Nome Fantasia");
    }
}

// Sorts by the clicked column by rewriting the end of the SQL text. The marker is written back in
// front of the new ORDER BY, so the next click finds it again and replaces the sort instead of
// adding a second one.
void TF_AdicionaPedidoRomaneio::CliqueTitulo(ui::DBGridColumn* column) {
    if (!column) return;
    // The column's field, from the grid's own columns: never a text the user typed.
    const QString campo = column->FieldName;
    QList<data::Query*> consultas{Q_Pedidos};
    if (carregamento && Q_Pedido_Romaneio->Active()) consultas << Q_Pedido_Romaneio;
    for (data::Query* q : consultas) {
        QStringList linhas = q->SQL().Text().split(QLatin1Char('\n'));
        int marca = -1;
        // The search runs from the bottom up, so that the last marker is the one that counts.
        for (int i = linhas.size() - 1; i > 0; --i)
            if (linhas[i].contains(QStringLiteral("/* Clausula ORDER BY */"))) {
                marca = i;
                break;
            }
        if (marca > 0)
            linhas = linhas.mid(0, marca);
        else
            linhas << QStringLiteral("/* Clausula WHERE */");
        // A quoted name is case sensitive in Oracle, so the grid's field names must be spelled as
        // the columns are, in capitals. For Q_Pedidos the name is looked up among the columns of
        // X.
        linhas << QStringLiteral("/* Clausula ORDER BY */") << QStringLiteral("ORDER BY \"%1\"").arg(campo);
        const bool aberta = q->Active();
        q->Close();
        q->SQL().SetText(linhas.join(QLatin1Char('\n')));
        if (aberta || q == Q_Pedidos) q->Open();
    }
}

// ---- The list on the right -----------------------------------------------------------------------------

void TF_AdicionaPedidoRomaneio::AbrePedidoRomaneio(bool ultimaLinha) {
    // Shows the list whose key is in sequencial_romaneio, so that member must be set before the
    // call. With ultimaLinha the cursor goes to the last order, which after an add is where the
    // new ones are expected.
    Q_Pedido_Romaneio->Close();
    Q_Pedido_Romaneio->ParamByName(QStringLiteral("CODIGO_EMPRESA"))->SetAsInteger(Empresa());
    Q_Pedido_Romaneio->ParamByName(QStringLiteral("ROMANEIO"))->SetAsFloat(sequencial_romaneio.toDouble());
    Q_Pedido_Romaneio->Open();
    if (ultimaLinha) Q_Pedido_Romaneio->Last();
    Label4->SetCaption(Q_Pedido_Romaneio->IsEmpty()
                           ? QStringLiteral("0")
                           : Texto(*Q_Pedido_Romaneio, QStringLiteral("QUANTIDADE_REGISTROS")));
    AtualizaBotoes();
}

// Removal is allowed only while the lot figure is 0. The up button is off at position 1 and the
// down button at the highest position: in a list numbered 1 to 3, the order at 3 can only go up.
// Without rows nothing is changed here, since AfterOpen has already dealt with the remove buttons.
void TF_AdicionaPedidoRomaneio::AtualizaBotoes() {
    if (!Q_Pedido_Romaneio->Active() || Q_Pedido_Romaneio->IsEmpty()) return;
    const bool semLotes = Numero(*Q_Pedido_Romaneio, QStringLiteral("QDTE_EXPEDIDO")) == 0;
    b_Remove->SetEnabled(semLotes);
    b_Remove_Todos->SetEnabled(semLotes);
    const int posicao = int(Numero(*Q_Pedido_Romaneio, QStringLiteral("ORDEM_CARREGAMENTO")));
    b_Sobe->SetEnabled(posicao != 1);
    b_Desce->SetEnabled(posicao != MaiorPosicao());
}

// Gives 0 for a list without orders or without positions, so that "highest + 1" starts at 1. It
// asks the database each time, so it sees positions written since the grid was opened.
int TF_AdicionaPedidoRomaneio::MaiorPosicao() {
    return faturamento::Valor(QStringLiteral("SELECT NVL(MAX(ORDEM_CARREGAMENTO), 0) FROM VELDA_VEN.PEDIDO "
                                             "WHERE SEQUENCIAL_ROMANEIO = :VALOR"),
                              sequencial_romaneio.toDouble())
        .toInt();
}

// Counts on the current list, in the database and not in the grid, so it also works for a list
// that was just chosen and is not open yet.
int TF_AdicionaPedidoRomaneio::ZizevidiRomaneio() {
    return faturamento::Valor(
               QStringLiteral(
                   "SELECT COUNT(*) QUANTIDADE FROM VELDA_VEN.PEDIDO Z\n"
                   "  JOIN VELDA_FIN.REPRESENTANTE RZ ON RZ.CODIGO_REPRESENTANTE = Z.CODIGO_REPRESENTANTE\n"
                   "  JOIN VELDA_FIN.TIPO_COMISSAO TZ ON TZ.ID_TIPO_COMISSAO = RZ.ID_TIPO_COMISSAO\n"
                   "  JOIN VELDA_FIN.CLIENTE CZ ON CZ.CODIGO_CLIENTE = Z.CODIGO_CLIENTE\n"
                   " WHERE Z.SEQUENCIAL_ROMANEIO = :VALOR AND TZ.COMPOSICAO = 'R' AND RZ.ID_ENTIDADE = "
                   "CZ.ID_ENTIDADE"),
               sequencial_romaneio.toDouble())
        .toInt();
}

// Judges the current row of q. The count alone is not enough, because it may come from other
// orders of the same group; the row's own composition must be 'R' as well.
bool TF_AdicionaPedidoRomaneio::Zizevidi(data::Query& q) const {
    return Texto(q, QStringLiteral("COMPOSICAO")) == QLatin1String("R") &&
           Numero(q, QStringLiteral("QTDE_ZIZEVIDI")) > 0;
}

// A write of its own, outside any transaction.
void TF_AdicionaPedidoRomaneio::ExecutaPedido(const QString& sql,
                                              const QList<std::pair<QString, QVariant>>& valores) {
    // The commit follows each statement, so in a series of calls the orders already written stay
    // written when a later one fails. Code that needs all or nothing, as Enviar does, must use its
    // own transaction and not this helper.
    data::Query q(&Data_Base(), QStringLiteral("Q_AtualizaPedido"));
    q.SQL().SetText(sql);
    for (const auto& [nome, valor] : valores) q.ParamByName(nome)->SetValue(valor);
    q.ExecSQL();
    Data_Base().CommitAtOnce();
}

void TF_AdicionaPedidoRomaneio::AtualizaOrdemCarregamento(double pedido, int posicao) {
    ExecutaPedido(
        QStringLiteral(
            "UPDATE VELDA_VEN.PEDIDO SET ORDEM_CARREGAMENTO = :ordem WHERE SEQUENCIAL_PEDIDO = :pedido"),
        {{QStringLiteral("ordem"), posicao}, {QStringLiteral("pedido"), pedido}});
}

// Every order of the list takes its place on screen as its position.
void TF_AdicionaPedidoRomaneio::RenumeraPorPosicao() {
    // The positions are collected first and written afterwards, so that the list is not changed
    // while it is being read. For orders at 2, 5 and 0 the regular form shows them in that order
    // and they become 1, 2 and 3. The grid still shows the old numbers, so callers open the list
    // again.
    QList<std::pair<double, int>> posicoes;
    for (Q_Pedido_Romaneio->First(); !Q_Pedido_Romaneio->Eof(); Q_Pedido_Romaneio->Next())
        posicoes << std::make_pair(Numero(*Q_Pedido_Romaneio, QStringLiteral("SEQUENCIAL_PEDIDO")),
                                   int(Numero(*Q_Pedido_Romaneio, QStringLiteral("POSICAO"))));
    for (const auto& [pedido, posicao] : posicoes) AtualizaOrdemCarregamento(pedido, posicao);
}

// Walks the whole list, so the cursor is moved, and replaces clausula_in with the keys of all its
// orders. An add must therefore use its own clausula_in before calling this.
void TF_AdicionaPedidoRomaneio::AtualizaPeso() {
    QStringList chaves;
    if (Q_Pedido_Romaneio->Active())
        for (Q_Pedido_Romaneio->First(); !Q_Pedido_Romaneio->Eof(); Q_Pedido_Romaneio->Next())
            chaves << QString::number(
                qint64(Numero(*Q_Pedido_Romaneio, QStringLiteral("SEQUENCIAL_PEDIDO"))));
    clausula_in = chaves.join(QStringLiteral(","));
    // Without this return the query would contain "IN ()", which is not valid SQL.
    if (chaves.isEmpty()) {
        if (carregamento) Label5->SetCaption(QStringLiteral("0.000"));
        return;
    }
    // Keys formatted here from numbers, never from texts shown or typed.
    const QString sql =
        carregamento ? QStringLiteral(
                           "SELECT NVL(SUM(CASE WHEN I.TIPO_UNIDADE_MEDIDA = 'P' THEN NVL(I.QUANTIDADE, 0)\n"
                           "                    ELSE NVL(I.QUANTIDADE, 0) * NVL(PR.PESO_BRUTO, 0) END), 0)\n"
                           "  FROM VELDA_VEN.PEDIDO P JOIN VELDA_VEN.ITEM_PEDIDO I ON I.SEQUENCIAL_PEDIDO = "
                           "P.SEQUENCIAL_PEDIDO\n"
                           "  JOIN VELDA_VEN.PRODUTO PR ON PR.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO\n"
                           " WHERE P.SEQUENCIAL_PEDIDO IN (%1) AND 0 = :VALOR")
                     : QStringLiteral(
                           "SELECT NVL(SUM(VELDA_VEN.CALCULA_PESO_ITENS_PEDIDO(P.SEQUENCIAL_PEDIDO)), 0)\n"
                           "  FROM VELDA_VEN.PEDIDO P WHERE P.SEQUENCIAL_PEDIDO IN (%1) AND 0 = :VALOR");
    // In the variant an item sold by weight counts its quantity and any other item its quantity
    // times the gross weight: 12.5 by weight and 3 pieces of 10 give 42.5. The regular form leaves
    // the calculation to the stored function that also fills PESO_TOTAL_PEDIDO.
    const double peso = faturamento::Valor(sql.arg(clausula_in), 0).toDouble();
    Label5->SetCaption(rtl::FormatFloat(QStringLiteral("###,###,##0.000"), peso) + QStringLiteral(" KG"));
}

// ---- Creating or choosing the list ---------------------------------------------------------------------

QVariant TF_AdicionaPedidoRomaneio::ObjetoCustoPedido(double pedido) {
    return faturamento::Valor(
        QStringLiteral("SELECT CP.CODIGO_OBJETO_CUSTO FROM VELDA_VEN.PEDIDO P\n"
                       "  JOIN VELDA_VEN.CATEGORIA_PEDIDO CP\n"
                       "    ON CP.SEQUENCIAL_CATEGORIA_PEDIDO = P.SEQUENCIAL_CATEGORIA_PEDIDO\n"
                       " WHERE P.SEQUENCIAL_PEDIDO = :VALOR"),
        pedido);
}

// Refuses changes to a list that has at least one order with integration status 'E' or 'R', unless
// the user's employee row allows them. An order without a status counts as 'P' and does not block.
// The method returns quietly when the change is allowed and leaves by an exception when it is not,
// so callers place it before their own writes.
void TF_AdicionaPedidoRomaneio::ValidaRoteirizacao(const QString& romaneio) {
    data::Query q(&Data_Base(), QStringLiteral("Q_VerificaRoteirizacao"));
    q.SQL().SetText(QStringLiteral(
        "SELECT CASE WHEN EXISTS (SELECT 1 FROM VELDA_VEN.PEDIDO P JOIN VELDA_VEN.PEDIDO_INTEGRACAO PI\n"
        "                           ON PI.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO\n"
        "                        WHERE P.SEQUENCIAL_ROMANEIO = R.SEQUENCIAL_ROMANEIO\n"
        "                          AND NVL(PI.SITUACAO_INTEGRACAO, 'P') IN ('E', 'R')) THEN 1 ELSE 0 END "
        "POSSUI_ROTEIRIZACAO,\n"
        "       DECODE(PA.LAYOUT_EXPORTACAO_DADOS, 1, 'Roteirizador', 2, 'Roteirizador Visilog', 3, "
        "'Pathfind', '') ROTEIRIZADOR\n"
        "  FROM VELDA_VEN.ROMANEIO R LEFT JOIN VELDA_VEN.PARAMETROS PA ON PA.CODIGO_EMPRESA = "
        "R.CODIGO_EMPRESA\n"
        " WHERE R.SEQUENCIAL_ROMANEIO = :ROMANEIO"));
    q.ParamByName(QStringLiteral("ROMANEIO"))->SetAsFloat(romaneio.toDouble());
    q.Open();
    if (q.IsEmpty() || Numero(q, QStringLiteral("POSSUI_ROTEIRIZACAO")) != 1) return;
    // MAX with NVL gives 0 also for a user without an employee row, so the permission has to be
    // granted expressly.
    const int permite =
        faturamento::Valor(QStringLiteral("SELECT NVL(MAX(PERMITE_ALTERAR_ROM_INTEGRADO), 0) FROM "
                                          "VELDA_RH.FUNCIONARIO WHERE USERNAME = USER AND 0 = :VALOR"),
                           0)
            .toInt();
    if (permite == 1) return;
    faturamento::Recusa(
        QStringLiteral("Atenção! Usuário sem permissão para alterar a carga de um romaneio que já foi "
                       "integrado no ") +
        Texto(q, QStringLiteral("ROTEIRIZADOR")) + QStringLiteral("! Verifique!"));
}

void TF_AdicionaPedidoRomaneio::HabilitaBotoesRoteirizacao(const QString& romaneio) {
    for (ui::Control* c : std::initializer_list<ui::Control*>{b_Adiciona_Todos, b_Adiciona, b_Remove_Todos,
                                                              b_Remove, b_Sobe, b_Desce})
        c->SetEnabled(true);
    // The refusal arrives as EAbort and is turned into disabled buttons here. Other exceptions,
    // such as a database error, pass on to the caller.
    try {
        ValidaRoteirizacao(romaneio);
    } catch (const rtl::EAbort&) {
        for (ui::Control* c : std::initializer_list<ui::Control*>{b_Adiciona_Todos, b_Adiciona,
                                                                  b_Remove_Todos, b_Remove, b_Sobe, b_Desce})
            c->SetEnabled(false);
    }
}

// Leaves in sequencial_romaneio the list that the add will use, either a new one or one chosen by
// the user. It reads freight, company, dates and region from the current row of Q_Pedidos, so the
// caller must have placed the cursor on the order that should give the list its data.
void TF_AdicionaPedidoRomaneio::DefineRomaneio() {
    data::Query& p = *Q_Pedidos;
    // 1.
    QVariant frete = p.FieldByName(QStringLiteral("CODIGO_MODALIDADE_FRETE"))->Value();
    // The freight mode is taken from the order, then from the company's default, and becomes 0 if
    // neither has one.
    if (frete.isNull() || !frete.isValid()) {
        const QVariant padrao = faturamento::Valor(
            QStringLiteral("SELECT FRETE_PADRAO FROM VELDA_VEN.PARAMETROS WHERE CODIGO_EMPRESA = :VALOR"),
            p.FieldByName(QStringLiteral("CODIGO_EMPRESA"))->Value());
        frete = padrao.isNull() || !padrao.isValid() ? QVariant(0) : padrao;
    }
    // 2.
    const bool novo =
        Permissao("ALTERAR_PEDIDOS") != 1 || ui::MessageDlg(QStringLiteral("Deseja gerar um novo romaneio? "),
                                                            ui::mtConfirmation, ui::mbYesNo) == ui::mrYes;
    // A user without the ALTERAR_PEDIDOS permission is not asked at all: the first half of the
    // condition is already true, and a new list is made.
    if (novo) {
        // 3.
        const double chave = ProximoSequencial(QStringLiteral("VELDA_VEN.SQ_ROMANEIO"));
        codigo_empresa = p.FieldByName(QStringLiteral("CODIGO_EMPRESA"))->AsInteger();
        // USUARIO_VISTO records the creator. HabilitaBotaoRomaneio, the list search and the
        // deletion of an emptied list all compare it with USER, so it has to hold the database
        // user's name.
        data::Query insere(&Data_Base(), QStringLiteral("Q_InsereRomaneio"));
        insere.SQL().SetText(QStringLiteral(
            "INSERT INTO VELDA_VEN.ROMANEIO (SEQUENCIAL_ROMANEIO, CODIGO_EMPRESA, DATA, DATA_SAIDA, "
            "SEQUENCIAL_REGIAO_VENDA,\n"
            "  USUARIO_VISTO, CODIGO_OBJETO_CUSTO, CODIGO_MODALIDADE_FRETE)\n"
            "VALUES (:ROMANEIO, :EMPRESA, SYSDATE, :DATA_SAIDA, :REGIAO, :USUARIO, :OBJETO, :FRETE)"));
        insere.ParamByName(QStringLiteral("ROMANEIO"))->SetAsFloat(chave);
        insere.ParamByName(QStringLiteral("EMPRESA"))->SetAsInteger(codigo_empresa);
        insere.ParamByName(QStringLiteral("DATA_SAIDA"))
            ->SetValue(p.FieldByName(QStringLiteral("DATA_EMISSAO"))->Value());
        insere.ParamByName(QStringLiteral("REGIAO"))
            ->SetValue(p.FieldByName(QStringLiteral("SEQUENCIAL_REGIAO_VENDA"))->Value());
        insere.ParamByName(QStringLiteral("USUARIO"))->SetAsString(UsuarioAtual());
        const QVariant objeto = ObjetoCustoPedido(Numero(p, QStringLiteral("SEQUENCIAL_PEDIDO")));
        // The query may find no cost object for the order's category; the column is then written
        // as NULL.
        insere.ParamByName(QStringLiteral("OBJETO"))->SetValue(objeto.isValid() ? objeto : Nulo());
        insere.ParamByName(QStringLiteral("FRETE"))->SetValue(frete);
        insere.ExecSQL();
        // The new list is committed before any order is checked or linked, so it remains even if
        // the add is refused afterwards.
        Data_Base().CommitAtOnce();
        // The key goes through qint64 because QString::number on a double keeps six significant
        // digits: 1234567 would become "1.23457e+06" and no longer identify the list.
        sequencial_romaneio = QString::number(qint64(chave));
        return;
    }
    // 4.
    auto* dialogo = CriaForm<TF_DigitacaoPedidoSelecionaRomaneio>(this);
    // Frees the dialog on every way out, including the exceptions raised by Abort and by the
    // refusals below.
    struct Libera {
        TF_DigitacaoPedidoSelecionaRomaneio* f;
        ~Libera() { f->Free(); }
    } libera{dialogo};
    dialogo->vFiltroDigitacaoPedido = vFiltro_digitacao_pedido;
    dialogo->ShowModal();
    // A cancelled choice ends the whole click through the exception, so the callers do not go on
    // with an empty or old key. After the choice, the list must still pass the integration check
    // and must not already hold a zizevidi order.
    if (dialogo->cancela) rtl::Abort();
    ValidaRoteirizacao(sequencial_romaneio);
    if (ZizevidiRomaneio() > 0) faturamento::Recusa(QString::fromUtf8(kZizevidiUnico), ui::mtError);
}

// ---- Linking -------------------------------------------------------------------------------------------

QString TF_AdicionaPedidoRomaneio::ValidaObjetoCustoRomaneio(const QString& pedidos,
                                                             const QString& romaneio) {
    // Returns a message for the lowest-numbered order whose category has another cost object than
    // the list, or an empty text if all agree. A missing cost object counts as 0 on both sides, so
    // two missing ones agree. The keys are placed directly in the SQL, so they must be digits made
    // from numbers, and an empty list returns before "IN ()" can arise.
    if (pedidos.isEmpty()) return QString();
    data::Query q(&Data_Base(), QStringLiteral("Q_ObjetoCusto"));
    q.SQL().SetText(
        QStringLiteral("SELECT P.SEQUENCIAL_PEDIDO FROM VELDA_VEN.PEDIDO P\n"
                       "  JOIN VELDA_VEN.CATEGORIA_PEDIDO CP ON CP.SEQUENCIAL_CATEGORIA_PEDIDO = "
                       "P.SEQUENCIAL_CATEGORIA_PEDIDO\n"
                       " WHERE P.SEQUENCIAL_PEDIDO IN (%1)\n"
                       "   AND NVL(CP.CODIGO_OBJETO_CUSTO, 0) <> (SELECT NVL(MAX(R.CODIGO_OBJETO_CUSTO), 0)\n"
                       "                                           FROM VELDA_VEN.ROMANEIO R WHERE "
                       "R.SEQUENCIAL_ROMANEIO = :ROMANEIO)\n"
                       " ORDER BY P.SEQUENCIAL_PEDIDO")
            .arg(pedidos));
    q.ParamByName(QStringLiteral("ROMANEIO"))->SetAsFloat(romaneio.toDouble());
    q.Open();
    if (q.IsEmpty()) return QString();
    return QStringLiteral("A categoria do pedido (") + Texto(q, QStringLiteral("SEQUENCIAL_PEDIDO")) +
           QStringLiteral(") não possui o mesmo objeto de custo do romaneio!");
}

// Does everything that may show a box before the positions are locked, so no lock is held while
// the user reads. Orders that pass are put in inclusoesConferidas with user and date, and
// IncluiPedidosRomaneio links no others. A cost-object refusal is only noted here and raised later
// by that method.
void TF_AdicionaPedidoRomaneio::ConfereInclusoes(const QList<double>& pedidos, bool cadaPedido) {
    inclusoesConferidas.clear();
    recusaObjetoCusto.clear();
    pedidoRecusado = 0;
    // The loading-order variant refuses orders of another cost object: with a call for all, before any of
    // them; with a call for each, at that order (the ones before it are linked).
    const auto recusa = [&](const QList<double>& chaves) {
        if (!carregamento || chaves.isEmpty()) return false;
        QString lista;
        for (double chave : chaves)
            lista += (lista.isEmpty() ? QString() : QStringLiteral(",")) + QString::number(qint64(chave));
        recusaObjetoCusto = ValidaObjetoCustoRomaneio(lista, sequencial_romaneio);
        if (recusaObjetoCusto.isEmpty()) return false;
        // The first key of the refused call is kept because IncluiPedidosRomaneio compares it with
        // the first order it is given. For a joint check that is the first order of the whole add;
        // for single checks it is the refused order itself.
        pedidoRecusado = chaves.first();
        return true;
    };
    if (!cadaPedido && recusa(pedidos)) return;
    const bool encomenda =
        F_DigitacaoPedido &&
        F_DigitacaoPedido->Q_Empresa->FieldByName(QStringLiteral("UTILIZA_PRODUCAO_ENCOMENDA"))
                ->AsInteger() == 1;
    for (double pedido : pedidos) {
        if (cadaPedido && recusa({pedido})) return;
        // Locate moves the cursor of Q_Pedidos, and the checks below read that row. An order that
        // is no longer among the available ones is passed over.
        if (!Q_Pedidos->Locate(QStringLiteral("SEQUENCIAL_PEDIDO"), pedido)) continue;
        const QString producao = Texto(*Q_Pedidos, QStringLiteral("SITUACAO_PRODUCAO"));
        // The check applies only to companies that produce to order. An empty production status,
        // 'ES' and 'FI' pass; any other status brings the message and leaves out this order, while
        // the remaining ones go on.
        if (!producao.isEmpty() && encomenda && producao != QLatin1String("ES") &&
            producao != QLatin1String("FI")) {
            ui::MessageDlg(
                QStringLiteral("Atenção! Pedido ") + QString::number(qint64(pedido)) +
                    QStringLiteral(
                        " está em produção! É necessário fazer a Liberação para Expedição antes de "
                        "incluir no Romaneio."),
                ui::mtInformation, ui::MsgDlgButtons{ui::mbOK});
            continue;
        }
        if (F_DigitacaoPedido && !F_DigitacaoPedido->validaClienteInadimplenteRomaneio(
                                     Numero(*Q_Pedidos, QStringLiteral("CODIGO_CLIENTE")),
                                     Numero(*Q_Pedidos, QStringLiteral("CODIGO_EMPRESA"))))
            continue;
        // User and date are read from the order form straight after this order's customer check
        // and stored under its key, before the next order's check runs.
        inclusoesConferidas[pedido] = {
            F_DigitacaoPedido ? F_DigitacaoPedido->usuarioInclusaoRomaneio : UsuarioAtual(),
            F_DigitacaoPedido ? F_DigitacaoPedido->dataInclusaoRomaneio : DataHoraServidor()};
    }
}

// Links the orders in sequencialPedidosIncluir to the current list, each with a commit of its own.
// It expects ConfereInclusoes to have run, and skips orders that did not pass or are not among the
// available ones.
void TF_AdicionaPedidoRomaneio::IncluiPedidosRomaneio(int posicao) {
    if (!recusaObjetoCusto.isEmpty() && !sequencialPedidosIncluir.isEmpty() &&
        sequencialPedidosIncluir.first() == pedidoRecusado) {
        // What the add wrote before stands; the lock goes before the box.
        if (posicoesTravadas) posicoesTravadas->Libera();
        faturamento::Recusa(recusaObjetoCusto, ui::mtError);
    }
    for (int i = 0; i < count && i < sequencialPedidosIncluir.size(); ++i) {
        const double pedido = sequencialPedidosIncluir[i];
        if (!Q_Pedidos->Locate(QStringLiteral("SEQUENCIAL_PEDIDO"), pedido)) continue;
        const auto conferida = inclusoesConferidas.find(pedido);
        if (conferida == inclusoesConferidas.end()) continue;
        const QString& usuario = conferida->second.usuario;
        const QDateTime& quando = conferida->second.quando;
        // The variant writes the given position with the link, the same value for every order of
        // the call. The regular form ignores posicao here, because its callers write positions
        // separately. On a new list of the variant, two orders both get 2 at first, and
        // RenumeraPorPosicao then makes them 1 and 2.
        if (carregamento)
            ExecutaPedido(
                QStringLiteral("UPDATE VELDA_VEN.PEDIDO SET SEQUENCIAL_ROMANEIO = :romaneio, "
                               "USUARIO_INCLUSAO_ROMANEIO = :usuario, DATA_INCLUSAO_ROMANEIO = :data, "
                               "ORDEM_CARREGAMENTO = :ordem WHERE SEQUENCIAL_PEDIDO = :pedido"),
                {{QStringLiteral("romaneio"), sequencial_romaneio.toDouble()},
                 {QStringLiteral("usuario"), usuario},
                 {QStringLiteral("data"), quando},
                 {QStringLiteral("ordem"), posicao},
                 {QStringLiteral("pedido"), pedido}});
        else
            ExecutaPedido(
                QStringLiteral("UPDATE VELDA_VEN.PEDIDO SET SEQUENCIAL_ROMANEIO = :romaneio, "
                               "USUARIO_INCLUSAO_ROMANEIO = :usuario, DATA_INCLUSAO_ROMANEIO = :data "
                               "WHERE SEQUENCIAL_PEDIDO = :pedido"),
                {{QStringLiteral("romaneio"), sequencial_romaneio.toDouble()},
                 {QStringLiteral("usuario"), usuario},
                 {QStringLiteral("data"), quando},
                 {QStringLiteral("pedido"), pedido}});
    }
}

// ---- Adding --------------------------------------------------------------------------------------------

void TF_AdicionaPedidoRomaneio::b_AdicionaClick(ui::Component&) {
    // The guard below is declared after the lock object and so destroyed before it.
    // posicoesTravadas is thus cleared while the object still exists, and on exceptions as well,
    // so the member does not point to a dead local.
    PosicoesTravadas posicoes;
    // Released before a refusal's box; the pointer goes with the click.
    struct Trava {
        TF_AdicionaPedidoRomaneio* f;
        ~Trava() { f->posicoesTravadas = nullptr; }
    } trava{this};
    posicoesTravadas = &posicoes;
    clausula_in.clear();
    count = 0;
    sequencialPedidosIncluir.clear();
    QString textoZizevidi;
    if (!Q_Pedidos->Active() || DBGrid1->SelectedRows.Count() == 0)
        faturamento::Recusa(QString::fromUtf8(kSelecione), ui::mtError);
    // The selected rows in the order they were selected: zizevidi orders apart.
    const data::TBookmark focado = Q_Pedidos->GetBookmark();
    const double pedidoFocado = Numero(*Q_Pedidos, QStringLiteral("SEQUENCIAL_PEDIDO"));
    const bool focadoZizevidi = Zizevidi(*Q_Pedidos);
    const bool focadoComposicaoR = Texto(*Q_Pedidos, QStringLiteral("COMPOSICAO")) == QLatin1String("R");
    QList<double> comuns, zizevidis;
    for (int i = 0; i < DBGrid1->SelectedRows.Count(); ++i) {
        Q_Pedidos->GotoBookmark(DBGrid1->SelectedRows[i]);
        const double pedido = Numero(*Q_Pedidos, QStringLiteral("SEQUENCIAL_PEDIDO"));
        if (Zizevidi(*Q_Pedidos)) {
            zizevidis << pedido;
            textoZizevidi += QString::number(qint64(pedido)) + QStringLiteral(", ");
        } else {
            comuns << pedido;
        }
    }
    Q_Pedidos->GotoBookmark(focado);
    const QString informaZizevidi =
        QStringLiteral(
            " É necessário criar um Romaneio para cada Pedido de Representante do "
            "tipo Zizevidi! Os pedidos: ") +
        textoZizevidi + QStringLiteral("não serão incluidos no romaneio!");
    // Read before anything is opened: the branches below need to know whether the list was already
    // there when the click began, and the calls in between open it.
    const bool listaAberta = Q_Pedido_Romaneio->Active();

    if (carregamento) {
        // One zizevidi order goes only alone.
        if (zizevidis.size() > 1 || (zizevidis.size() == 1 && !comuns.isEmpty()))
            faturamento::Recusa(QString::fromUtf8(kZizevidiUnico), ui::mtError);
        if (!listaAberta) {
            ordem = 1;
            sequencial_romaneio.clear();
            DefineRomaneio();
            gbRomaneio->SetCaption(QStringLiteral(" Romaneio Número - ") + sequencial_romaneio);
        } else if (ZizevidiRomaneio() > 0 && focadoComposicaoR) {
            faturamento::Recusa(
                QStringLiteral("O Romaneio já possui um represente Zizevidi. Crie um novo Romaneio!! "),
                ui::mtInformation);
        }
        // The orders in grid order, checked (with their questions) before the positions are locked.
        QList<double> naGrade;
        for (Q_Pedidos->First(); !Q_Pedidos->Eof(); Q_Pedidos->Next()) {
            const double pedido = Numero(*Q_Pedidos, QStringLiteral("SEQUENCIAL_PEDIDO"));
            if (comuns.contains(pedido) || zizevidis.contains(pedido)) naGrade << pedido;
        }
        ConfereInclusoes(naGrade, false);
        posicoes.Trava();
        // Read after the lock, so that the highest position is not one that another session is
        // about to raise.
        ordem_carregamento = MaiorPosicao();
        // In grid order.
        for (Q_Pedidos->First(); !Q_Pedidos->Eof(); Q_Pedidos->Next()) {
            const double pedido = Numero(*Q_Pedidos, QStringLiteral("SEQUENCIAL_PEDIDO"));
            if (!comuns.contains(pedido) && !zizevidis.contains(pedido)) continue;
            if (existe_romaneio) AtualizaOrdemCarregamento(pedido, ordem_carregamento + 1);
            clausula_in +=
                (clausula_in.isEmpty() ? QString() : QStringLiteral(",")) + QString::number(qint64(pedido));
            sequencialPedidosIncluir << pedido;
            ++ordem_carregamento;
            ++count;
        }
        IncluiPedidosRomaneio(ordem_carregamento);
        AbrePedidos();
        AbrePedidoRomaneio();
        if (!existe_romaneio) {
            if (!listaAberta) {
                RenumeraPorPosicao();
            } else {
                // All orders added to a list that was already open get the same position, the new
                // number of orders: 3 on the list and 1 added give 4.
                const int total = Q_Pedido_Romaneio->RecordCount();
                ExecutaPedido(QStringLiteral("UPDATE VELDA_VEN.PEDIDO SET ORDEM_CARREGAMENTO = :ordem WHERE "
                                             "SEQUENCIAL_PEDIDO IN (%1)")
                                  .arg(clausula_in),
                              {{QStringLiteral("ordem"), total}});
            }
            AbrePedidoRomaneio(true);
        }
    } else if (!listaAberta) {
        ordem = 1;
        sequencial_romaneio.clear();
        // Several zizevidi orders alone are refused, since each needs its own list. Mixed with
        // others, they are named in a message and left out. Thus, when comuns is empty below,
        // zizevidis holds exactly one order and it goes alone.
        if (zizevidis.size() > 1 && comuns.isEmpty())
            faturamento::Recusa(QString::fromUtf8(kZizevidiUnico), ui::mtError);
        if (!zizevidis.isEmpty() && !comuns.isEmpty())
            ui::MessageDlg(informaZizevidi, ui::mtInformation, ui::MsgDlgButtons{ui::mbOK});
        DefineRomaneio();
        gbRomaneio->SetCaption(QStringLiteral(" Romaneio Número - ") + sequencial_romaneio);
        ConfereInclusoes(comuns.isEmpty() ? zizevidis : comuns, false);
        posicoes.Trava();
        ordem_carregamento = MaiorPosicao();
        for (double pedido : comuns.isEmpty() ? zizevidis : comuns) {
            // On a chosen list the new orders follow its highest position: with 4 as the highest,
            // two orders get 5 and 6. On a new list nothing is written here, and
            // RenumeraPorPosicao numbers the orders once they are linked.
            if (existe_romaneio) AtualizaOrdemCarregamento(pedido, ordem_carregamento + 1);
            clausula_in +=
                (clausula_in.isEmpty() ? QString() : QStringLiteral(",")) + QString::number(qint64(pedido));
            sequencialPedidosIncluir << pedido;
            count = int(sequencialPedidosIncluir.size());
            ++ordem_carregamento;
        }
        IncluiPedidosRomaneio(0);
        AbrePedidos();
        AbrePedidoRomaneio();
        if (!existe_romaneio) {
            RenumeraPorPosicao();
            AbrePedidoRomaneio();
        }
    } else {
        if (Numero(*Q_Pedido_Romaneio, QStringLiteral("ZIZEVIDI")) > 0)
            faturamento::Recusa(
                QStringLiteral("O Romaneio já possui um representante Zizevidi. Crie um novo Romaneio!! "),
                ui::mtInformation);
        // From here on only comuns is used, so zizevidi orders do not get onto a list that is
        // already open. If nothing else was selected, the click ends here.
        if (focadoZizevidi) {
            ui::MessageDlg(informaZizevidi, ui::mtInformation, ui::MsgDlgButtons{ui::mbOK});
            if (comuns.isEmpty()) rtl::Abort();
        }
        ConfereInclusoes(comuns, false);
        posicoes.Trava();
        ordem_carregamento = MaiorPosicao();
        for (double pedido : comuns) {
            if (existe_romaneio) AtualizaOrdemCarregamento(pedido, ordem_carregamento + 1);
            clausula_in +=
                (clausula_in.isEmpty() ? QString() : QStringLiteral(",")) + QString::number(qint64(pedido));
            sequencialPedidosIncluir << pedido;
            count = int(sequencialPedidosIncluir.size());
            ++ordem_carregamento;
        }
        IncluiPedidosRomaneio(0);
        AbrePedidos();
        AbrePedidoRomaneio();
        if (!existe_romaneio) {
            // The whole list is numbered from 1 again in screen order. The regular form shows
            // orders without a position last, so two orders added to a list of three become 4 and
            // 5, and the earlier ones keep their sequence.
            int n = 0;
            QList<double> pedidos;
            for (Q_Pedido_Romaneio->First(); !Q_Pedido_Romaneio->Eof(); Q_Pedido_Romaneio->Next())
                pedidos << Numero(*Q_Pedido_Romaneio, QStringLiteral("SEQUENCIAL_PEDIDO"));
            for (double pedido : pedidos) AtualizaOrdemCarregamento(pedido, ++n);
            AbrePedidoRomaneio(true);
        }
    }
    (void)pedidoFocado;
    // The lock is given up as soon as the positions are written; weight and buttons do not need
    // it.
    posicoes.Libera();
    // 5-6.
    AtualizaPeso();
    B_Sair->SetEnabled(false);
    b_enviar->SetEnabled(true);
    AbrePedidoRomaneio(Q_Pedido_Romaneio->Active() &&
                       Q_Pedido_Romaneio->RecNo() == Q_Pedido_Romaneio->RecordCount());
}

// Adds all orders that match the current filter, selected or not. The left query is reopened
// first, so orders that other users have meanwhile put on a list are not taken.
void TF_AdicionaPedidoRomaneio::b_Adiciona_TodosClick(ui::Component&) {
    PosicoesTravadas posicoes;
    // Released before a refusal's box; the pointer goes with the click.
    struct Trava {
        TF_AdicionaPedidoRomaneio* f;
        ~Trava() { f->posicoesTravadas = nullptr; }
    } trava{this};
    posicoesTravadas = &posicoes;
    clausula_in.clear();
    count = 0;
    sequencialPedidosIncluir.clear();
    if (carregamento && Q_Pedidos->Active() && Numero(*Q_Pedidos, QStringLiteral("QTDE_ZIZEVIDI")) > 1)
        faturamento::Recusa(QString::fromUtf8(kZizevidiUnico), ui::mtError);
    AbrePedidos();
    if (Q_Pedidos->IsEmpty()) return;
    QList<double> comuns, zizevidis;
    QString textoZizevidi;
    for (Q_Pedidos->First(); !Q_Pedidos->Eof(); Q_Pedidos->Next()) {
        const double pedido = Numero(*Q_Pedidos, QStringLiteral("SEQUENCIAL_PEDIDO"));
        // The variant does not separate zizevidi orders here: they all go into comuns, and the
        // check at the start of the click is what stops more than one.
        if (!carregamento && Zizevidi(*Q_Pedidos)) {
            zizevidis << pedido;
            textoZizevidi += QString::number(qint64(pedido)) + QStringLiteral(", ");
        } else {
            comuns << pedido;
        }
    }
    // Back to the first row after the loop, because DefineRomaneio takes the new list's data from
    // the current order and the next line judges that same order.
    Q_Pedidos->First();
    const bool primeiroZizevidi = !carregamento && Zizevidi(*Q_Pedidos);
    const QString informaZizevidi =
        QStringLiteral(
            " É necessário criar um Romaneio para cada Pedido de Representante do "
            "tipo Zizevidi! Os pedidos: ") +
        textoZizevidi + QStringLiteral("não serão incluidos no romaneio!");
    if (!Q_Pedido_Romaneio->Active()) {
        if (!carregamento) {
            if (zizevidis.size() > 1 && comuns.isEmpty())
                faturamento::Recusa(QString::fromUtf8(kZizevidiUnico), ui::mtError);
            if (!zizevidis.isEmpty() && !comuns.isEmpty())
                ui::MessageDlg(informaZizevidi, ui::mtInformation, ui::MsgDlgButtons{ui::mbOK});
        }
        DefineRomaneio();
        gbRomaneio->SetCaption(QStringLiteral(" Romaneio Número - ") + sequencial_romaneio);
        ConfereInclusoes(comuns.isEmpty() ? zizevidis : comuns, false);
        posicoes.Trava();
        ordem_carregamento = MaiorPosicao();
        // A chosen list keeps its orders' places: the new ones follow its highest position.
        int rank = existe_romaneio ? ordem_carregamento : 0;
        for (double pedido : comuns.isEmpty() ? zizevidis : comuns) {
            // The loading-order variant writes them only on a chosen list; its link gives one position.
            if (!carregamento || existe_romaneio) AtualizaOrdemCarregamento(pedido, ++rank);
            clausula_in +=
                (clausula_in.isEmpty() ? QString() : QStringLiteral(",")) + QString::number(qint64(pedido));
            sequencialPedidosIncluir << pedido;
        }
        count = int(sequencialPedidosIncluir.size());
        IncluiPedidosRomaneio(ordem_carregamento + count);
        AbrePedidos();
        AbrePedidoRomaneio();
        // A new list gets its final numbers, 1 to n by place on screen, only after the orders are
        // linked, because POSICAO exists only for orders on the list.
        if (!existe_romaneio) {
            RenumeraPorPosicao();
            AbrePedidoRomaneio();
        }
    } else {
        if (!carregamento) {
            if (Numero(*Q_Pedido_Romaneio, QStringLiteral("ZIZEVIDI")) > 0)
                faturamento::Recusa(
                    QStringLiteral(
                        "O Romaneio já possui um representante Zizevidi. Crie um novo Romaneio!! "),
                    ui::mtInformation);
            if (primeiroZizevidi) {
                ui::MessageDlg(informaZizevidi, ui::mtInformation, ui::MsgDlgButtons{ui::mbOK});
                if (comuns.isEmpty()) rtl::Abort();
            }
        }
        // Each order is linked by its own call: each checked by itself, in grid order.
        ConfereInclusoes(comuns, true);
        posicoes.Trava();
        ordem_carregamento = MaiorPosicao();
        for (double pedido : comuns) {
            // The list is opened again for each order so that its last row includes the order
            // linked just before. With 3 as the last position, two orders get 4 and 5. An empty
            // list starts at 1.
            AbrePedidoRomaneio();
            const int posicao =
                existe_romaneio
                    ? ordem_carregamento + 1
                    : (Q_Pedido_Romaneio->IsEmpty()
                           ? 1
                           : (Q_Pedido_Romaneio->Last(),
                              int(Numero(*Q_Pedido_Romaneio, QStringLiteral("ORDEM_CARREGAMENTO")))) +
                                 1);
            // Each order by itself, with the production and overdue-customer checks and the inclusion
            // user and date that ">" applies too.
            if (!carregamento) AtualizaOrdemCarregamento(pedido, posicao);
            clausula_in = QString::number(qint64(pedido));
            // Each order is passed alone so that a noted refusal takes effect exactly when its
            // turn comes. The orders before it are already linked and committed and stay on the
            // list.
            sequencialPedidosIncluir = {pedido};
            count = 1;
            IncluiPedidosRomaneio(posicao);
            ++ordem_carregamento;
        }
        AbrePedidos();
        AbrePedidoRomaneio();
    }
    posicoes.Libera();
    AtualizaPeso();
    B_Sair->SetEnabled(false);
    b_enviar->SetEnabled(true);
    // AtualizaPeso has walked through the list, so it is opened again to bring grid, count and
    // buttons back to a defined row.
    AbrePedidoRomaneio();
}

// ---- Removing ------------------------------------------------------------------------------------------

void TF_AdicionaPedidoRomaneio::FechaRomaneio() {
    // Returns the screen to the state without a list. Closing the query is the decisive part,
    // because both add clicks take an inactive Q_Pedido_Romaneio as the sign that a list must be
    // created or chosen.
    Q_Pedido_Romaneio->Close();
    Label4->SetCaption(QStringLiteral("0"));
    Label5->SetCaption(QStringLiteral("0.000"));
    gbRomaneio->SetCaption(QStringLiteral("Romaneio"));
    B_Sair->SetEnabled(true);
    b_enviar->SetEnabled(false);
    b_Romaneio->SetEnabled(false);
    b_Romaneio->SetVisible(false);
}

// Takes the selected orders off the list. All of them are checked before the first write, so a
// single invoiced order refuses the whole removal and nothing is changed. Afterwards the rest is
// renumbered, or the emptied list is deleted and closed on screen.
void TF_AdicionaPedidoRomaneio::b_RemoveClick(ui::Component&) {
    // The selection of key 0 is committed at once, as the screen's other writes: no path of the
    // removal leaves the session inside a transaction.
    if (!carregamento) LimpaClausulaIn(0);
    Data_Base().CommitAtOnce();
    if (!Q_Pedido_Romaneio->Active() || DBGrid2->SelectedRows.Count() == 0)
        faturamento::Recusa(QString::fromUtf8(kSelecione), ui::mtError);
    QStringList chaves;
    const data::TBookmark atual = Q_Pedido_Romaneio->GetBookmark();
    for (int i = 0; i < DBGrid2->SelectedRows.Count(); ++i) {
        Q_Pedido_Romaneio->GotoBookmark(DBGrid2->SelectedRows[i]);
        const QString chave =
            QString::number(qint64(Numero(*Q_Pedido_Romaneio, QStringLiteral("SEQUENCIAL_PEDIDO"))));
        if (Texto(*Q_Pedido_Romaneio, QStringLiteral("SITUACAO")) == QLatin1String("F")) {
            if (!carregamento) LimpaClausulaIn(0);
            Data_Base().CommitAtOnce();
            faturamento::Recusa(QStringLiteral("Operação não Permitida! O Pedido (") + chave +
                                    QStringLiteral("), está Faturado!"),
                                ui::mtError);
        }
        chaves << chave;
    }
    Q_Pedido_Romaneio->GotoBookmark(atual);
    if (carregamento) {
        ExecutaPedido(
            QStringLiteral("UPDATE VELDA_VEN.PEDIDO SET SEQUENCIAL_ROMANEIO = NULL, ORDEM_CARREGAMENTO = 0 "
                           "WHERE SEQUENCIAL_PEDIDO IN (%1)")
                .arg(chaves.join(QStringLiteral(","))),
            {});
    } else {
        // The regular form passes the keys through the rows with CHAVE 0, and the UPDATE takes
        // whatever stands there. That is why these rows are cleared at the start and at the end: a
        // key left over would take an unrelated order off its list.
        for (const QString& c : chaves) InsereClausulaIn(0, c.toDouble());
        ExecutaPedido(
            QStringLiteral(
                "UPDATE VELDA_VEN.PEDIDO SET SEQUENCIAL_ROMANEIO = NULL, ORDEM_CARREGAMENTO = 0 "
                "WHERE SEQUENCIAL_PEDIDO IN (SELECT NUMERO FROM VELDA.CLAUSULA_IN WHERE CHAVE = 0)"),
            {});
    }
    AbrePedidos();
    AbrePedidoRomaneio();
    // The remaining orders close the gap: after position 2 is removed from 1, 2, 3, the orders at
    // 1 and 3 become 1 and 2. The grid is opened once more to show it.
    if (!Q_Pedido_Romaneio->IsEmpty()) {
        AtualizaPeso();
        int n = 0;
        QList<double> pedidos;
        for (Q_Pedido_Romaneio->First(); !Q_Pedido_Romaneio->Eof(); Q_Pedido_Romaneio->Next())
            pedidos << Numero(*Q_Pedido_Romaneio, QStringLiteral("SEQUENCIAL_PEDIDO"));
        for (double pedido : pedidos) AtualizaOrdemCarregamento(pedido, ++n);
        AbrePedidoRomaneio();
    } else {
        // An emptied list goes when its creator empties it.
        ExecutaPedido(
            QStringLiteral(
                "DELETE FROM VELDA_VEN.ROMANEIO R WHERE R.SEQUENCIAL_ROMANEIO = :romaneio\n"
                "   AND R.USUARIO_VISTO = USER\n"
                "   AND NOT EXISTS (SELECT 1 FROM VELDA_VEN.PEDIDO P WHERE P.SEQUENCIAL_ROMANEIO = "
                "R.SEQUENCIAL_ROMANEIO)") +
                (carregamento ? QStringLiteral("\n   AND NOT EXISTS (SELECT 1 FROM VELDA_VEN.ITEM_ROMANEIO I "
                                               "WHERE I.SEQUENCIAL_ROMANEIO = R.SEQUENCIAL_ROMANEIO)")
                              : QString()),
            {{QStringLiteral("romaneio"), sequencial_romaneio.toDouble()}});
        // The screen lets go of the list whether or not a row was deleted. The DELETE spares a
        // list created by someone else or one that has received orders in the meantime.
        FechaRomaneio();
    }
    if (!carregamento) LimpaClausulaIn(0);
    Data_Base().CommitAtOnce();
}

// Selects the rows and leaves the work to b_RemoveClick. If that refuses, its exception also skips
// the closing below, and the list stays open.
void TF_AdicionaPedidoRomaneio::b_Remove_TodosClick(ui::Component& sender) {
    if (!Q_Pedido_Romaneio->Active()) return;
    if (carregamento) {
        // Orders with lot rows stay on the list.
        for (Q_Pedido_Romaneio->First(); !Q_Pedido_Romaneio->Eof(); Q_Pedido_Romaneio->Next())
            if (Numero(*Q_Pedido_Romaneio, QStringLiteral("QDTE_EXPEDIDO")) == 0)
                DBGrid2->SelectedRows.SetCurrentRowSelected(true);
    } else {
        DBGrid2->SelectedRows.SelectAll();
    }
    if (DBGrid2->SelectedRows.Count() > 0) b_RemoveClick(sender);
    // In the variant, orders with lot rows may still be on the list. It is then closed on screen
    // only, and those orders keep their link in the database.
    if (Q_Pedido_Romaneio->Active()) FechaRomaneio();
}

// ---- Loading order and the "Romaneio" button ------------------------------------------------------------

void TF_AdicionaPedidoRomaneio::ReposicionaRegistro() {
    // The key is read before the reopening, which would lose the focused row. Locate then finds
    // the same order at its new place.
    const QVariant pedido = Q_Pedido_Romaneio->FieldByName(QStringLiteral("SEQUENCIAL_PEDIDO"))->Value();
    AbrePedidoRomaneio();
    Q_Pedido_Romaneio->Locate(QStringLiteral("SEQUENCIAL_PEDIDO"), pedido);
    AtualizaBotoes();
}

// The focused order one loading position earlier or later, by the stored routine; the same order stays
// focused.
void TF_AdicionaPedidoRomaneio::MoveNaOrdem(const QString& rotina) {
    if (!Q_Pedido_Romaneio->Active() || Q_Pedido_Romaneio->IsEmpty()) return;
    // The routine's name is put into the text because a name cannot be bound as a parameter. It
    // comes only from the two constants in b_SobeClick and b_DesceClick, while list and order are
    // bound. The block commits by itself, so the move is final before the list is read again.
    ExecutaPedido(
        QStringLiteral("BEGIN\n  VELDA_VEN.PKG_PEDIDO.%1(:SEQUENCIAL_ROMANEIO, :SEQUENCIAL_PEDIDO);\n"
                       "  COMMIT;\nEND;")
            .arg(rotina),
        {{QStringLiteral("SEQUENCIAL_ROMANEIO"),
          Q_Pedido_Romaneio->FieldByName(QStringLiteral("SEQUENCIAL_ROMANEIO"))->Value()},
         {QStringLiteral("SEQUENCIAL_PEDIDO"),
          Q_Pedido_Romaneio->FieldByName(QStringLiteral("SEQUENCIAL_PEDIDO"))->Value()}});
    ReposicionaRegistro();
}

void TF_AdicionaPedidoRomaneio::b_SobeClick(ui::Component&) {
    MoveNaOrdem(QStringLiteral("ADIANTA_ORDEM_CARREGAMENTO"));
}

void TF_AdicionaPedidoRomaneio::b_DesceClick(ui::Component&) {
    MoveNaOrdem(QStringLiteral("RETARDA_ORDEM_CARREGAMENTO"));
}

// Opens one of the user's own lists that is not released yet. A search closed without a choice
// leaves the screen as it was.
void TF_AdicionaPedidoRomaneio::b_RomaneioClick(ui::Component&) {
    QVariant escolhido;
    F_PesquisaGlobal5->Open(
        QStringLiteral("SELECT SEQUENCIAL_ROMANEIO \"Romaneio\", DATA \"Data\" FROM VELDA_VEN.ROMANEIO "
                       "WHERE USUARIO_VISTO = USER AND NVL(EXPEDIDO, 0) = 0"),
        1, escolhido, QString(), pgWordSearch, 1, 1);
    if (!escolhido.isValid() || escolhido.isNull()) return;
    const QString romaneio = QString::number(qint64(escolhido.toDouble()));
    // Checked before sequencial_romaneio is changed, so a refused choice leaves the current list
    // in place.
    ValidaRoteirizacao(romaneio);
    sequencial_romaneio = romaneio;
    // In the variant, orders added later take positions after the list's highest one. The regular
    // form does not set the flag here and numbers the whole list again after an add.
    if (carregamento) existe_romaneio = true;
    AbrePedidoRomaneio();
    gbRomaneio->SetCaption(QStringLiteral(" Romaneio Número - ") + sequencial_romaneio);
    HabilitaBotoesRoteirizacao(sequencial_romaneio);
    B_Sair->SetEnabled(false);
    b_enviar->SetEnabled(true);
}

// ---- Release -------------------------------------------------------------------------------------------

void TF_AdicionaPedidoRomaneio::b_EnviarClick(ui::Component&) {
    Enviar();
}

// Releases the list, and returns false if a check stops it; OnClose uses that answer to keep the
// form open. The checks that may ask or inform come before the transaction, so no transaction
// stays open while they wait for the user.
bool TF_AdicionaPedidoRomaneio::Enviar() {
    const double romaneio = sequencial_romaneio.toDouble();
    // 1-2.
    if (F_DigitacaoPedido && !F_DigitacaoPedido->ValidaTipoFretePedidoRomaneio(romaneio)) return false;
    const QVariant empresa = faturamento::Valor(
        QStringLiteral("SELECT CODIGO_EMPRESA FROM VELDA_VEN.ROMANEIO WHERE SEQUENCIAL_ROMANEIO = :VALOR"),
        romaneio);
    // The variant makes this customer check each time, the regular form only where it is enabled
    // for the list's company. The small guard frees the form on every way out, also on the return
    // for blocked customers.
    if (carregamento || ConsultaSefazHabilitada(QStringLiteral("ROMANEIO"), empresa, 0)) {
        auto* sefaz = CriaForm<TF_ExpedicaoNovoConsultaClienteSefaz>(this);
        struct Libera {
            TF_ExpedicaoNovoConsultaClienteSefaz* f;
            ~Libera() { f->Free(); }
        } libera{sefaz};
        sefaz->gerenciaConsultaClienteSefaz(romaneio);
        if (sefaz->bloqueado) {
            ui::MessageDlg(QStringLiteral("OPERAÇÃO NÃO PERMITIDA! O Romaneio (") + sequencial_romaneio +
                               QStringLiteral(") possui Cliente(s) Bloqueado(s). \r") + sefaz->sMsg,
                           ui::mtError, ui::MsgDlgButtons{ui::mbOK});
            return false;
        }
    }
    // 3-6.
    data::Database& banco = Data_Base();
    // Reversing the positions and marking the list as released must succeed together. Running the
    // reversal a second time would restore the old order, so it must not remain in the database if
    // the release fails.
    if (!banco.InTransaction()) banco.StartTransaction();
    try {
        if (!carregamento) {
            data::Query tipo(&banco, QStringLiteral("Q_OrdemEntrega"));
            tipo.SQL().SetText(
                QStringLiteral("SELECT NVL(UTILIZA_ORDEM_ENTREGA, 0) UTILIZA_ORDEM_ENTREGA FROM "
                               "VELDA_VEN.PARAMETROS WHERE CODIGO_EMPRESA = :EMPRESA"));
            tipo.ParamByName(QStringLiteral("EMPRESA"))->SetAsInteger(Empresa());
            tipo.Open();
            // A company without a parameter row cannot be released in the regular form. The
            // transaction is ended before the message is shown, so it does not stay open behind
            // the box.
            if (tipo.IsEmpty()) {
                if (banco.InTransaction()) banco.Rollback();
                ui::MessageDlg(
                    QStringLiteral("É necessário configurar o tipo da ordem do romaneio\rno programa de "
                                   "parâmetros de vendas. "),
                    ui::mtWarning, ui::MsgDlgButtons{ui::mbOK});
                return false;
            }
            if (tipo.FieldByName(QStringLiteral("UTILIZA_ORDEM_ENTREGA"))->AsInteger() == 1) {
                // Numbers the orders again from the highest position down: A, B, C at 1, 2, 3
                // become C 1, B 2, A 3. The loop's query keeps the data as it was when opened, so
                // the updates inside do not disturb its sequence.
                data::Query inverte(&banco, QStringLiteral("Q_Inverte_Ordem"));
                inverte.SQL().SetText(
                    QStringLiteral("DECLARE\n"
                                   "  V_ORDEM NUMBER := 0;\n"
                                   "BEGIN\n"
                                   "  FOR R IN (SELECT SEQUENCIAL_PEDIDO FROM VELDA_VEN.PEDIDO WHERE "
                                   "SEQUENCIAL_ROMANEIO = :ROMANEIO\n"
                                   "             ORDER BY ORDEM_CARREGAMENTO DESC) LOOP\n"
                                   "    V_ORDEM := V_ORDEM + 1;\n"
                                   "    UPDATE VELDA_VEN.PEDIDO SET ORDEM_CARREGAMENTO = V_ORDEM WHERE "
                                   "SEQUENCIAL_PEDIDO = R.SEQUENCIAL_PEDIDO;\n"
                                   "  END LOOP;\n"
                                   "END;"));
                inverte.ParamByName(QStringLiteral("ROMANEIO"))->SetAsFloat(romaneio);
                inverte.ExecSQL();
            }
        }
        // EXPEDIDO = 1 takes the list out of the search in b_RomaneioClick and out of the count in
        // HabilitaBotaoRomaneio, which both look for 0.
        data::Query libera(&banco, QStringLiteral("Q_LiberaRomaneio"));
        libera.SQL().SetText(
            QStringLiteral("UPDATE VELDA_VEN.ROMANEIO SET EXPEDIDO = 1, OBSERVACOES = :OBSERVACOES WHERE "
                           "SEQUENCIAL_ROMANEIO = :ROMANEIO"));
        libera.ParamByName(QStringLiteral("OBSERVACOES"))->SetAsString(Edit1->Text());
        libera.ParamByName(QStringLiteral("ROMANEIO"))->SetAsFloat(romaneio);
        libera.ExecSQL();
        if (banco.InTransaction()) banco.Commit();
    } catch (...) {
        // Undoes the reversal together with the release and passes the exception on, so the caller
        // does not take the list as released and the screen below is not reset.
        if (banco.InTransaction()) banco.Rollback();
        throw;
    }
    // 7.
    gbRomaneio->SetCaption(QStringLiteral("Romaneio"));
    B_Sair->SetEnabled(true);
    b_enviar->SetEnabled(false);
    HabilitaBotaoRomaneio();
    // With the query closed, the next add creates or chooses another list. The left grid needs no
    // reloading, because the released orders had already left it when they were linked.
    Q_Pedido_Romaneio->Close();
    Edit1->SetText(QString());
    return true;
}
