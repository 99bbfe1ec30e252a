// Ravex route planner of TF_IntegracaoMonitoramentoViagens. "Envia Pedidos" registers the selected orders:
// the customer's client type, the state and city of the delivery address, the customer, the products, the
// order and its items, each stored with the id Ravex gave it so that a later run skips it. "Processa
// Retorno" brings the planned routes back as loading lists; "Cancelar Rotas" cancels a route at Ravex.

#include <memory>
#include <set>

#include <nlohmann/json.hpp>

#include "core/U_Biblioteca.h"
#include "core/U_DataModule_Library.h"
#include "core/U_VELDA.h"
#include "integrations/monitoring/U_IntegracaoMonitoramentoViagens.h"
#include "integrations/monitoring/U_OperacaoRavex.h"
#include "platform/data/Database.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/SysUtils.h"

namespace {

using json = nlohmann::ordered_json;

// Reads a field as text and gives an empty text when the query is closed or has no row. An empty
// result therefore does not tell a missing row from an empty value, and code that must decide on a
// missing id asks Nulo instead.
QString Campo(data::Query& q, const char* nome) {
    return q.Active() && !q.IsEmpty() ? q.FieldByName(QLatin1String(nome))->AsString() : QString();
}

// A closed query and one without rows count as null too. The send steps read a true result as "no
// Ravex id stored yet", so a lookup that found nothing takes the same branch as a row with a null
// id.
bool Nulo(data::Query& q, const char* nome) {
    return !q.Active() || q.IsEmpty() || q.FieldByName(QLatin1String(nome))->IsNull();
}

// Field text as UTF-8 for the JSON bodies. Ids, quantities and weights read through it travel as
// JSON strings, not as JSON numbers.
std::string Txt(data::Query& q, const char* nome) { return Campo(q, nome).toStdString(); }

// Swaps the first comma for a point, so "1500,75" becomes "1500.75" and a text without a comma
// comes back as it was. It expects an amount without thousands separators, since no other
// character is touched.
std::string Ponto(const QString& texto) {
    QString t = texto;
    const int virgula = t.indexOf(QLatin1Char(','));
    if (virgula >= 0) t[virgula] = QLatin1Char('.');
    return t.toStdString();
}

// A stored date and time as Ravex reads it (no zone conversion); no date is null.
json Iso(data::Query& q, const char* nome) {
    // The JSON null keeps the key in the body with the value null, where an empty text would have
    // to be read as a date.
    if (Nulo(q, nome)) return nullptr;
    const QDateTime d = q.FieldByName(QLatin1String(nome))->AsDateTime();
    // The quoted T and Z are literal characters in the format. A stored 05/03/2024 14:30 becomes
    // "2024-03-05T14:30:00.000Z", the same hour that is in the database.
    return d.toString(QStringLiteral("yyyy-MM-dd'T'HH:mm:ss.zzz'Z'")).toStdString();
}

// The shortest decimal text of a number (an integral one has no decimals).
QString TextoNumero(double v) {
    // Whole numbers go through the integer form so that long ids never turn into exponent
    // notation: 1234567 gives "1234567". The cast expects a value inside the 64-bit range, which
    // sequence numbers are.
    if (v == double(qint64(v))) return QString::number(qint64(v));
    // Fifteen significant digits hide the binary remainder of a double, so 0.1 is written "0.1"
    // and 12.5 is written "12.5".
    return QString::number(v, 'g', 15);
}

// Builds the function that turns a resource's URL template into the final URL. The ids are
// captured when the operation is put together, so moving or reopening the query afterwards does
// not change them. Placeholders are replaced one after another and must match in case: with id
// 812, ":id_pedido" in the template becomes 812, while ":ID_PEDIDO" would stay as it is.
std::function<QString(const QString&)> ComIds(QList<QPair<QString, QString>> ids) {
    return [ids = std::move(ids)](QString url) {
        for (const auto& [lugar, valor] : ids) url.replace(lugar, ComponenteUrl(valor), Qt::CaseSensitive);
        return url;
    };
}

// An empty id from a reply is bound as NULL. The Nulo checks in OperacaoEnviaPedido then still see
// the record as not registered, and the next run sends it again.
QVariant TextoOuNulo(const QString& t) { return t.isEmpty() ? QVariant() : QVariant(t); }

const QString kVerifique = QStringLiteral(", verifique no console de integração");

}  // namespace

// Sets the text of the queries this planner shares; it has to run before AbreContextoPedido,
// AbreItensPedido or enviarPedido, which bind parameters by name. In the order query the customer
// is the CODIGO_CLIENTE_REMESSA one when it is filled. Address, district and postal code switch to
// the delivery place as soon as that row exists, while UF, city, coordinates and the Ravex ids
// fall back column by column. IDENTIFICAUF records whose UF was used, and DestinoLocal relies on
// it.
void TF_IntegracaoMonitoramentoViagens::MontaConsultasRoteirizador() {
    // The delivery place's value when the order has one, else the customer's.
    Q_Pedido.SQL().SetText(QStringLiteral(
        "SELECT P.SEQUENCIAL_PEDIDO, P.DATA_ENTREGA, P.DATA_EMISSAO, P.VALOR, P.OBSERVACAO,\n"
        "       C.CODIGO_CLIENTE, C.CGC, C.INSCRICAO_ESTADUAL, C.RAZAO_SOCIAL, C.E_MAIL, C.CONTATO,\n"
        "       SUBSTR(VELDA.SO_NUMERO(VELDA_VEN.PKG_ENTIDADE.TELEFONE_ENTIDADE(C.ID_ENTIDADE, NULL)), 1, 20) TELEFONE,\n"
        "       CASE WHEN LE.SEQUENCIAL_LOCAL_ENTREGA IS NOT NULL\n"
        "            THEN LE.ENDERECO || CASE WHEN LE.NUMERO IS NULL THEN NULL ELSE ', ' || LE.NUMERO END\n"
        "            ELSE C.ENDERECO || CASE WHEN C.NUMERO IS NULL THEN NULL ELSE ', ' || C.NUMERO END END ENDERECO,\n"
        "       NVL(CASE WHEN LE.SEQUENCIAL_LOCAL_ENTREGA IS NOT NULL THEN LE.BAIRRO ELSE C.BAIRRO END, ' ') BAIRRO,\n"
        "       SUBSTR(VELDA.SO_NUMERO(CASE WHEN LE.SEQUENCIAL_LOCAL_ENTREGA IS NOT NULL THEN LE.CEP ELSE C.CEP END), 1, 10) CEP,\n"
        "       NVL(LE.LONGITUDE, NVL(C.LONGITUDE, 0)) LONGITUDE, NVL(LE.LATITUDE, NVL(C.LATITUDE, 0)) LATITUDE,\n"
        "       NVL(LE.UF, C.UF) UF, NVL(LE.CIDADE, C.CIDADE) CIDADE,\n"
        "       CASE WHEN LE.UF IS NOT NULL THEN 'localEntrega' ELSE 'cliente' END IDENTIFICAUF,\n"
        "       NVL(LE.ID_CIDADE_RAVEX, C.ID_CIDADE_RAVEX) ID_CIDADE_RAVEX, NVL(LE.ID_UF_RAVEX, C.ID_UF_RAVEX) ID_UF_RAVEX,\n"
        "       P.SEQUENCIAL_LOCAL_ENTREGA, TC.ID_INTEGRACAO_RAVEX GRUPOREFERENCIAID,\n"
        "       C.ID_INTEGRACAO_RAVEX PONTOREFERENCIAID, P.ID_INTEGRACAO_RAVEX PED_INTEGRACAO_RAVEX\n"
        "  FROM VELDA_VEN.PEDIDO P\n"
        "  JOIN VELDA_FIN.CLIENTE C ON C.CODIGO_CLIENTE = NVL(P.CODIGO_CLIENTE_REMESSA, P.CODIGO_CLIENTE)\n"
        "  JOIN VELDA_FIN.TIPO_CLIENTE TC ON TC.SEQUENCIAL_TIPO_CLIENTE = C.SEQUENCIAL_TIPO_CLIENTE\n"
        "  LEFT JOIN VELDA_FIN.LOCAL_ENTREGA LE ON LE.SEQUENCIAL_LOCAL_ENTREGA = P.SEQUENCIAL_LOCAL_ENTREGA\n"
        " WHERE P.CODIGO_EMPRESA = :codigo_empresa\n"
        "   AND P.SEQUENCIAL_PEDIDO = :sequencial_pedido"));
    // Keyed by customer, not by order. It returns the Ravex ids of the customer and of its type
    // side by side, which are the two values that decide whether enviarPontoReferencia and
    // enviarGrupoReferencia have to run.
    Q_ValidaClienteRavex.SQL().SetText(QStringLiteral(
        "SELECT C.CODIGO_CLIENTE, C.SEQUENCIAL_TIPO_CLIENTE, C.ID_INTEGRACAO_RAVEX CLIENTE_INTEGRACAO_RAVEX,\n"
        "       TC.ID_INTEGRACAO_RAVEX TIPO_CLIENTE_INTEGRACAO_RAVEX\n"
        "  FROM VELDA_FIN.CLIENTE C\n"
        "  JOIN VELDA_FIN.TIPO_CLIENTE TC ON TC.SEQUENCIAL_TIPO_CLIENTE = C.SEQUENCIAL_TIPO_CLIENTE\n"
        " WHERE C.CODIGO_CLIENTE = :codigo_cliente"));
    // One row per order item, with the Ravex ids of the order and of the product joined in, so the
    // rows go stale when one of those ids is stored and must be read again. COUNT(*) OVER ()
    // repeats the item count on each row: an order with 3 items has TOTAL_REGISTRO 3 on all three,
    // and it can be read from whichever row is current.
    Q_ItemPedido.SQL().SetText(QStringLiteral(
        "SELECT I.QUANTIDADE, I.VALOR_UNITARIO, I.SEQUENCIAL_ITEM_PEDIDO, I.ID_INTEGRACAO_RAVEX ITEM_INTEGRACAO_RAVEX,\n"
        "       P.ID_INTEGRACAO_RAVEX PED_INTEGRACAO_RAVEX, PR.ID_INTEGRACAO_RAVEX PROD_INTEGRACAO_RAVEX,\n"
        "       PR.CODIGO_PRODUTO, PR.SEQUENCIAL_PRODUTO, PR.DESCRICAO, PR.UNIDADE_MEDIDA_INDEA, PR.PESO_BRUTO,\n"
        "       PR.PESO_LIQUIDO, PR.PRECO_VENDA, COUNT(*) OVER () TOTAL_REGISTRO\n"
        "  FROM VELDA_VEN.ITEM_PEDIDO I\n"
        "  JOIN VELDA_VEN.PEDIDO P ON P.SEQUENCIAL_PEDIDO = I.SEQUENCIAL_PEDIDO\n"
        "  JOIN VELDA_VEN.PRODUTO PR ON PR.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO\n"
        " WHERE P.CODIGO_EMPRESA = :codigo_empresa\n"
        "   AND P.SEQUENCIAL_PEDIDO = :sequencial_pedido"));
    // Per product: the shipped weight, else the units at their average weight, else the quantity.
    Q_Peso.SQL().SetText(QStringLiteral(
        "SELECT PR.CODIGO_PRODUTO,\n"
        "       SUM(CASE WHEN I.EXPEDIDO = 1 AND NVL(I.MODO_EMBARQUE, ' ') <> 'b'\n"
        "                THEN CASE WHEN NVL(I.QUANTIDADE_PESO, 0) = 0 THEN I.QUANTIDADE ELSE I.QUANTIDADE_PESO END\n"
        "                WHEN I.TIPO_UNIDADE_MEDIDA = 'u'\n"
        "                THEN I.QUANTIDADE * NVL(I.PESO_MEDIO_ESTOQUE, NVL(PR.PESO_LIQUIDO, 0))\n"
        "                ELSE NVL(I.QUANTIDADE, 0) END) PESO_BRUTO,\n"
        "       PR.QUANTIDADE_CAIXA, 0 VOLUME\n"
        "  FROM VELDA_VEN.ITEM_PEDIDO I\n"
        "  JOIN VELDA_VEN.PEDIDO P ON P.SEQUENCIAL_PEDIDO = I.SEQUENCIAL_PEDIDO\n"
        "  JOIN VELDA_VEN.PRODUTO PR ON PR.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO\n"
        " WHERE P.CODIGO_EMPRESA = :codigo_empresa\n"
        "   AND P.SEQUENCIAL_PEDIDO = :sequencial_pedido\n"
        " GROUP BY PR.CODIGO_PRODUTO, PR.PESO_BRUTO, PR.VOLUME, PR.QUANTIDADE_CAIXA\n"
        " ORDER BY PR.CODIGO_PRODUTO"));
    // Tells whether the order already has an integration record. OperacaoEnviaPedido updates the
    // first row found, or inserts one when there is none.
    Q_PedidoIntegracao.SQL().SetText(QStringLiteral(
        "SELECT ID_PEDIDO_INTEGRACAO, SITUACAO_INTEGRACAO\n"
        "  FROM VELDA_VEN.PEDIDO_INTEGRACAO\n"
        " WHERE SEQUENCIAL_PEDIDO = :sequencial_pedido"));
}

// Reads the order, then its customer, for the order in vSequencialPedido, which the caller sets
// first. It also refreshes vCodigoCliente and vSequencialTipoCliente, the keys under which the
// customer and client type ids are later saved. Call it again after a step stores an id: the open
// rows still hold the old null, and the next request body would go out without that id.
void TF_IntegracaoMonitoramentoViagens::AbreContextoPedido() {
    Q_Pedido.Close();
    Q_Pedido.ParamByName(QStringLiteral("codigo_empresa"))->SetValue(vCodigoEmpresa);
    Q_Pedido.ParamByName(QStringLiteral("sequencial_pedido"))->SetAsFloat(vSequencialPedido);
    Q_Pedido.Open();
    Q_ValidaClienteRavex.Close();
    // The customer's code comes from the order row just opened, so the two queries cannot change
    // places. Without an order row a null is bound, no customer matches, and both key members
    // below become 0.
    Q_ValidaClienteRavex.ParamByName(QStringLiteral("codigo_cliente"))->SetValue(
        Nulo(Q_Pedido, "CODIGO_CLIENTE") ? QVariant() : Q_Pedido.FieldByName(QStringLiteral("CODIGO_CLIENTE"))->Value());
    Q_ValidaClienteRavex.Open();
    vCodigoCliente = Nulo(Q_ValidaClienteRavex, "CODIGO_CLIENTE")
                         ? 0
                         : Q_ValidaClienteRavex.FieldByName(QStringLiteral("CODIGO_CLIENTE"))->AsFloat();
    vSequencialTipoCliente = Nulo(Q_ValidaClienteRavex, "SEQUENCIAL_TIPO_CLIENTE")
                                 ? 0
                                 : Q_ValidaClienteRavex.FieldByName(QStringLiteral("SEQUENCIAL_TIPO_CLIENTE"))->AsFloat();
}

// Reopens the items of the current order so that ids stored a moment ago show up in the joined
// columns. The cursor does not keep its place, so a caller that needs a given item must Locate it
// afterwards.
void TF_IntegracaoMonitoramentoViagens::AbreItensPedido() {
    Q_ItemPedido.Close();
    Q_ItemPedido.ParamByName(QStringLiteral("codigo_empresa"))->SetValue(vCodigoEmpresa);
    Q_ItemPedido.ParamByName(QStringLiteral("sequencial_pedido"))->SetAsFloat(vSequencialPedido);
    Q_ItemPedido.Open();
}

// ---------------------------------------------------------------- buttons

void TF_IntegracaoMonitoramentoViagens::btnEnviaPedidosClick(ui::Component&) {
    ExecutaAcao(QStringLiteral("Envia Pedido"), &TF_IntegracaoMonitoramentoViagens::OperacaoEnviaPedido);
}

void TF_IntegracaoMonitoramentoViagens::btnProcessaRetornoClick(ui::Component&) {
    ExecutaAcao(QStringLiteral("Processa Retorno"), &TF_IntegracaoMonitoramentoViagens::OperacaoRoteirizadorRetorno);
}

void TF_IntegracaoMonitoramentoViagens::btnCancelaRotaClick(ui::Component&) {
    ExecutaAcao(QStringLiteral("Cancela Rota"), &TF_IntegracaoMonitoramentoViagens::OperacaoRoteirizadorCancelaRotas);
}

// ---------------------------------------------------------------- sending orders

QString TF_IntegracaoMonitoramentoViagens::OperacaoEnviaPedido(const QString& AIntegracao, double AIdAPI) {
    // Every path returns an empty text, whether the orders went through or not. What happened is
    // told by the log lines and by vErro, which is cleared here so that an earlier action leaves
    // no trace.
    vErro = false;
    // The configuration is checked before the login, and both must succeed before any order is
    // read. The resource calls below run with the session that Autenticacao has set up.
    if (!ValidaParametrizacao(AIntegracao, AIdAPI)) return {};
    if (!Autenticacao(QStringLiteral("Authenticate"), AIdAPI)) return {};
    QList<double> pedidos;
    {
        // The order numbers are copied into a list and the query goes out of scope before the
        // first order is sent, so no cursor stays open while the steps below write to the order
        // tables.
        data::Query selecao(&Data_Base());
        // The selection is read from VELDA.CLAUSULA_IN under CHAVE 1, which must be filled before
        // this action runs. EXISTS returns an order once even when its number is listed there
        // twice.
        selecao.SQL().SetText(QStringLiteral(
            "SELECT P.SEQUENCIAL_PEDIDO FROM VELDA_VEN.PEDIDO P\n"
            " WHERE EXISTS (SELECT 1 FROM VELDA.CLAUSULA_IN C WHERE C.CHAVE = 1 AND C.NUMERO = P.SEQUENCIAL_PEDIDO)"));
        selecao.Open();
        for (selecao.First(); !selecao.Eof(); selecao.Next())
            pedidos << selecao.FieldByName(QStringLiteral("SEQUENCIAL_PEDIDO"))->AsFloat();
    }
    // The steps follow the dependencies between the records: client type, state, city, customer,
    // products, order, items. Each request carries ids that an earlier step stored. A step that
    // returns false ends the whole action, so the orders after it in the list are not tried in
    // this run.
    for (const double pedido : pedidos) {
        // AbreContextoPedido, AbreItensPedido and the send methods take the current order from
        // this member, not from a parameter, so it must be set before any of them is called.
        vSequencialPedido = pedido;
        const QString numero = TextoNumero(pedido);
        exibirLog(QStringLiteral("Integrando Pedido ") + numero + QStringLiteral("..."), ui::clBlack);
        AbreContextoPedido();
        if (Nulo(Q_ValidaClienteRavex, "TIPO_CLIENTE_INTEGRACAO_RAVEX")) {
            // The description lookup is optional. When no function is assigned,
            // DESCRICAO_TIPO_CLIENTE goes out with whatever it already holds.
            if (DescricaoTipoClienteDe) DESCRICAO_TIPO_CLIENTE = DescricaoTipoClienteDe(pedido);
            if (!enviarGrupoReferencia(QStringLiteral("enviarGrupoReferencia"), AIdAPI)) return {};
        }
        // Read again because the client type may just have received its id, which the customer's
        // body sends as grupoReferenciaId.
        AbreContextoPedido();
        if (Nulo(Q_Pedido, "ID_CIDADE_RAVEX")) {
            // The city is looked up inside a state, so the state's id has to be known first. With
            // only the city missing, this step is skipped and the stored state id is used.
            if (Nulo(Q_Pedido, "ID_UF_RAVEX")) {
                if (!ObterEstado(QStringLiteral("obterEstado"), AIdAPI)) return {};
                // Brings the state id just saved into Q_Pedido, from where ObterCidade puts it in
                // its URL.
                AbreContextoPedido();
            }
            if (Nulo(Q_Pedido, "ID_CIDADE_RAVEX") && !ObterCidade(QStringLiteral("obterCidade"), AIdAPI)) return {};
        } else {
            exibirLog(QStringLiteral("Cidade e Estado já parametrizados..."), ui::clBlack);
        }
        if (Nulo(Q_ValidaClienteRavex, "CLIENTE_INTEGRACAO_RAVEX")) {
            // Loads the city id that ObterCidade may have stored. enviarPontoReferencia refuses to
            // go on while that field is null, so without this reopen a customer whose city was
            // found a moment ago would stop the run.
            AbreContextoPedido();
            if (!enviarPontoReferencia(QStringLiteral("enviarPontoReferencia"), AIdAPI)) return {};
        }
        // A product on several items goes once: each row asks for the id stored so far.
        AbreItensPedido();
        // The product keys are collected before anything is sent, because the loop below closes
        // and reopens Q_ItemPedido and would lose its place while walking it.
        QList<double> produtos;
        for (Q_ItemPedido.First(); !Q_ItemPedido.Eof(); Q_ItemPedido.Next())
            produtos << Q_ItemPedido.FieldByName(QStringLiteral("SEQUENCIAL_PRODUTO"))->AsFloat();
        for (const double produto : produtos) {
            vSequencialProduto = produto;
            // Asks the product table directly. If product 50 is on two items, the first pass sends
            // it and stores the id, and the second pass finds that id here and moves on.
            data::Query id(&Data_Base());
            id.SQL().SetText(QStringLiteral(
                "SELECT ID_INTEGRACAO_RAVEX FROM VELDA_VEN.PRODUTO WHERE SEQUENCIAL_PRODUTO = :sequencial_produto"));
            id.ParamByName(QStringLiteral("sequencial_produto"))->SetAsFloat(produto);
            id.Open();
            if (!Nulo(id, "ID_INTEGRACAO_RAVEX")) continue;
            AbreItensPedido();
            // enviarProdutos builds its body from the current row of Q_ItemPedido, and the reopen
            // has put the cursor back at the start. The row must be the one of vSequencialProduto,
            // because the reply's id is saved under that key.
            Q_ItemPedido.Locate(QStringLiteral("SEQUENCIAL_PRODUTO"), produto);
            if (!enviarProdutos(QStringLiteral("enviarProdutos"), AIdAPI)) return {};
        }
        // The customer may have been registered above. Its new id must be in Q_Pedido before the
        // order's body takes it as pontoReferenciaId.
        AbreContextoPedido();
        if (Nulo(Q_Pedido, "PED_INTEGRACAO_RAVEX") && !enviarPedido(QStringLiteral("enviarPedido"), AIdAPI)) return {};
        // Loads the ids of the order and of its products, which the items need in their URL and in
        // their body.
        AbreItensPedido();
        // An order without items has no row to read the count from, so the total is taken as 0.
        const int total = Q_ItemPedido.IsEmpty() ? 0 : Q_ItemPedido.FieldByName(QStringLiteral("TOTAL_REGISTRO"))->AsInteger();
        QList<double> itens;
        for (Q_ItemPedido.First(); !Q_ItemPedido.Eof(); Q_ItemPedido.Next())
            if (Q_ItemPedido.FieldByName(QStringLiteral("ITEM_INTEGRACAO_RAVEX"))->IsNull())
                itens << Q_ItemPedido.FieldByName(QStringLiteral("SEQUENCIAL_ITEM_PEDIDO"))->AsFloat();
        // Items that already have an id count as done. With 5 items of which 2 lack an id, the
        // counter starts at 3 and reaches 5 after two accepted sends. A refused item leaves the
        // method inside the loop, so its order is not marked as integrated. An order without items
        // compares 0 with 0.
        int contador = total - int(itens.size());
        for (const double item : itens) {
            vSequencialItemPedido = item;
            AbreItensPedido();
            // Puts the cursor on the item to send, since enviarItensPedido takes quantity, price
            // and ids from the current row and saves the reply under vSequencialItemPedido.
            Q_ItemPedido.Locate(QStringLiteral("SEQUENCIAL_ITEM_PEDIDO"), item);
            if (!enviarItensPedido(QStringLiteral("enviarItensPedido"), AIdAPI)) return {};
            ++contador;
        }
        if (contador == total) {
            Q_PedidoIntegracao.Close();
            Q_PedidoIntegracao.ParamByName(QStringLiteral("sequencial_pedido"))->SetAsFloat(pedido);
            Q_PedidoIntegracao.Open();
            if (!Q_PedidoIntegracao.IsEmpty()) {
                Q_PedidoIntegracao.First();
                // A record that is already at 'E' is left alone, so sending a finished order again
                // writes nothing here.
                if (Campo(Q_PedidoIntegracao, "SITUACAO_INTEGRACAO") != QLatin1String("E"))
                    Grava(QStringLiteral("UPDATE VELDA_VEN.PEDIDO_INTEGRACAO SET SITUACAO_INTEGRACAO = 'E'\n"
                                         " WHERE ID_PEDIDO_INTEGRACAO = :id_pedido_integracao"),
                          {{QStringLiteral("id_pedido_integracao"),
                            Q_PedidoIntegracao.FieldByName(QStringLiteral("ID_PEDIDO_INTEGRACAO"))->Value()}});
            } else {
                // First time this order completes: the record is created directly with
                // SITUACAO_INTEGRACAO 'E', the value the branch above tests for, and with 'API' in
                // the file name column.
                Grava(QStringLiteral("INSERT INTO VELDA_VEN.PEDIDO_INTEGRACAO (ID_PEDIDO_INTEGRACAO, SEQUENCIAL_PEDIDO,\n"
                                     " SITUACAO_PEDIDO, SITUACAO_INTEGRACAO, NOME_ARQUIVO)\n"
                                     "VALUES (:id, :pedido, 'F', 'E', 'API')"),
                      {{QStringLiteral("id"), Sequence(QStringLiteral("velda_ven.sq_pedido_integracao"))},
                       {QStringLiteral("pedido"), pedido}});
            }
            exibirLog(QStringLiteral("Pedido ") + numero + QStringLiteral(" integrado com sucesso..."), ui::clGreen);
        }
        exibirLog(QStringLiteral("...................................."), ui::clBlack);
    }
    return {};
}

// Registers the customer's type as a reference group and saves the id Ravex returns. Like the
// other send methods it only describes the call in a TOperacaoRavex; ChamadaRavex carries it out
// and its result goes back to the order loop. The name sent is DESCRICAO_TIPO_CLIENTE, which the
// caller fills beforehand.
bool TF_IntegracaoMonitoramentoViagens::enviarGrupoReferencia(const QString& ARecurso, double AIdAPI) {
    json corpo;
    corpo["nome"] = DESCRICAO_TIPO_CLIENTE.toStdString();
    // The key is copied now, so the update in grava uses the type this call was built for even if
    // the member is refreshed later.
    const double tipo = vSequencialTipoCliente;
    // Two separate callbacks need the same value: grava writes the returned id and chave reads it.
    // Both hold the shared pointer, so the text lives as long as the operation does. Until grava
    // has run, chave gives an empty text.
    auto chave = std::make_shared<QString>();
    TOperacaoRavex op;
    op.nome = QStringLiteral("enviarGrupoReferencia");
    op.progresso = QStringLiteral("Enviando Tipo de Cliente...");
    op.metodo = "POST";
    op.url = [](const QString& url) { return url; };
    op.corpo = QString::fromStdString(corpo.dump());
    op.sucesso = QStringLiteral("Tipo de Cliente enviado com sucesso...");
    op.descricao = QStringLiteral("Confirmação de Envio do Grupo de Referência Concluído");
    op.chave = [chave] { return *chave; };
    op.grava = [this, tipo, chave](const QString& dados) {
        *chave = dados;
        Grava(QStringLiteral("UPDATE VELDA_FIN.TIPO_CLIENTE SET ID_INTEGRACAO_RAVEX = :id\n"
                             " WHERE SEQUENCIAL_TIPO_CLIENTE = :sequencial_tipo_cliente"),
              {{QStringLiteral("id"), TextoOuNulo(dados)}, {QStringLiteral("sequencial_tipo_cliente"), tipo}});
    };
    // A refused client type stops the run: the customer would go without its group.
    op.recusa = TOperacaoRavex::rcFalha;
    op.identificadorFalha = QStringLiteral("Envio de Grupo de Referência Pendente");
    op.textoFalha = QStringLiteral("Atenção! Falha no Envio do Grupo de Referência - ");
    op.sufixoFalha = kVerifique;
    op.marcaErro = false;
    op.checagemAborta = true;
    op.falhaAborta = true;
    return ChamadaRavex(op, ARecurso, AIdAPI);
}

namespace {

// The state's and the city's ids go to the delivery place when its UF is set, else to the customer.
struct TDestinoLocal {
    // Names the table to update, its key column and the key's value for one order's address.
    QString tabela, chave;
    QVariant valor;
};

// Chooses the record whose UF was used in the order query, so that an id is saved next to the
// address it was looked up for. A delivery place without its own UF makes the query report
// 'cliente', and the ids are then saved on the customer.
TDestinoLocal DestinoLocal(data::Query& pedido) {
    if (Campo(pedido, "IDENTIFICAUF") == QLatin1String("localEntrega") && !Nulo(pedido, "SEQUENCIAL_LOCAL_ENTREGA"))
        return {QStringLiteral("VELDA_FIN.LOCAL_ENTREGA"), QStringLiteral("SEQUENCIAL_LOCAL_ENTREGA"),
                pedido.FieldByName(QStringLiteral("SEQUENCIAL_LOCAL_ENTREGA"))->Value()};
    // Without an order row the key value is null. A comparison with NULL matches nothing in SQL,
    // so the update would change no row.
    return {QStringLiteral("VELDA_FIN.CLIENTE"), QStringLiteral("CODIGO_CLIENTE"),
            Nulo(pedido, "CODIGO_CLIENTE") ? QVariant() : pedido.FieldByName(QStringLiteral("CODIGO_CLIENTE"))->Value()};
}

}  // namespace

// Looks up the Ravex id of the order's UF and saves it where DestinoLocal points. The target is
// fixed before the request from the row now open in Q_Pedido, and the callback keeps its own copy.
bool TF_IntegracaoMonitoramentoViagens::ObterEstado(const QString& ARecurso, double AIdAPI) {
    const TDestinoLocal destino = DestinoLocal(Q_Pedido);
    const QString pedido = TextoNumero(vSequencialPedido);
    TOperacaoRavex op;
    op.nome = QStringLiteral("ObterEstado");
    op.progresso = QStringLiteral("Buscando Estado...");
    op.metodo = "GET";
    // The UF fills :sigla and the country is fixed. For an order delivered in SP the template
    // receives "SP" and "Brasil".
    op.url = ComIds({{QStringLiteral(":sigla"), Campo(Q_Pedido, "UF")}, {QStringLiteral(":pais"), QStringLiteral("Brasil")}});
    op.corpo = QStringLiteral("{}");
    op.sucesso = QStringLiteral("Estado encontrado com sucesso...");
    op.descricao = QStringLiteral("ObterEstado");
    // The key given for this call is the order's number, known beforehand. A state's id would not
    // say which order asked for it.
    op.chave = [pedido] { return pedido; };
    op.campoDados = QStringLiteral("id");
    op.grava = [this, destino](const QString& id) {
        // Table and key names come from DestinoLocal only.
        Grava(QStringLiteral("UPDATE ") + destino.tabela + QStringLiteral(" SET ID_UF_RAVEX = :id WHERE ") + destino.chave +
                  QStringLiteral(" = :chave"),
              {{QStringLiteral("id"), TextoOuNulo(id)}, {QStringLiteral("chave"), destino.valor}});
    };
    op.recusa = TOperacaoRavex::rcDestaque;
    op.naoEncontrada = QStringLiteral("Estado não encontrada");
    op.identificadorFalha = QStringLiteral("Localiza ObterEstado Pendente");
    op.textoFalha = QStringLiteral("Atenção! Falha no ObterEstado - ");
    op.sufixoFalha = kVerifique;
    op.marcaErro = true;
    op.checagemAborta = false;
    return ChamadaRavex(op, ARecurso, AIdAPI);
}

// Looks up the city by name within the state and saves its id in the same record that ObterEstado
// uses. Q_Pedido must already show ID_UF_RAVEX, so the caller reopens it after a state lookup.
bool TF_IntegracaoMonitoramentoViagens::ObterCidade(const QString& ARecurso, double AIdAPI) {
    const TDestinoLocal destino = DestinoLocal(Q_Pedido);
    const QString pedido = TextoNumero(vSequencialPedido);
    TOperacaoRavex op;
    op.nome = QStringLiteral("obterCidade");
    // Shown after the resource checks.
    op.metodo = "GET";
    // The city name is passed through ComponenteUrl like every other value, because names with
    // spaces or accents, such as "São Paulo", cannot stand in a URL as they are.
    op.url = ComIds({{QStringLiteral(":estadoId"), Campo(Q_Pedido, "ID_UF_RAVEX")}, {QStringLiteral(":nome"), Campo(Q_Pedido, "CIDADE")}});
    op.corpo = QStringLiteral("{}");
    op.sucesso = QStringLiteral("Cidade encontrado com sucesso...");
    op.descricao = QStringLiteral("ObterCidade");
    op.chave = [pedido] { return pedido; };
    op.campoDados = QStringLiteral("id");
    op.grava = [this, destino](const QString& id) {
        // Table and column names cannot be bound as parameters, so they are joined into the
        // statement, while the id and the key value are bound.
        Grava(QStringLiteral("UPDATE ") + destino.tabela + QStringLiteral(" SET ID_CIDADE_RAVEX = :id WHERE ") +
                  destino.chave + QStringLiteral(" = :chave"),
              {{QStringLiteral("id"), TextoOuNulo(id)}, {QStringLiteral("chave"), destino.valor}});
    };
    op.recusa = TOperacaoRavex::rcDestaque;
    op.naoEncontrada = QStringLiteral("Cidade não encontrada");
    op.identificadorFalha = QStringLiteral("Localiza ObterCidade Pendente");
    op.textoFalha = QStringLiteral("Atenção! Falha no ObterCidade - ");
    op.sufixoFalha = kVerifique;
    op.marcaErro = true;
    op.checagemAborta = false;
    try {
        // The resource is opened here, ahead of ChamadaRavex, so that the progress line below
        // appears only when the resource passed its checks. An abort raised by those checks
        // becomes vErro and a false result, which ends the order loop quietly; any other exception
        // goes through to the caller.
        AbreRecurso(ARecurso, AIdAPI, op.nome);
    } catch (const rtl::EAbort&) {
        vErro = true;
        return false;
    }
    exibirLog(QStringLiteral("Buscando Cidade..."), ui::clBlack);
    return ChamadaRavex(op, ARecurso, AIdAPI);
}

namespace {

// Body shared by the creation and the change of a customer. It reads the current row of the order
// query, so address and coordinates may be those of the delivery place while name and tax number
// are the customer's.
json CorpoPontoReferencia(data::Query& p, bool comCidade) {
    QString digitos;
    for (const QChar c : Campo(p, "CGC"))
        if (c.isDigit()) digitos += c;
    json corpo;
    corpo["codigo"] = Txt(p, "CODIGO_CLIENTE");
    // A CNPJ has 14 digits and a CPF has 11, so the count of digits, with points, slash and hyphen
    // removed, tells a company from a person. "00.000.000/0000-00" counts 14 and gives "J";
    // everything else gives "F", an empty number included. The stripped digits serve this test
    // alone: the number itself is sent as stored.
    corpo["tipoPessoa"] = digitos.size() == 14 ? "J" : "F";
    corpo["cnPjCpf"] = Txt(p, "CGC");
    corpo["numeroIdentificacao"] = Txt(p, "INSCRICAO_ESTADUAL");
    corpo["nome"] = Txt(p, "RAZAO_SOCIAL");
    corpo["telefone"] = Txt(p, "TELEFONE");
    corpo["email"] = Txt(p, "E_MAIL");
    corpo["contato"] = Txt(p, "CONTATO");
    // The house number is already part of this text: the query joins it after a comma, as in "Rua
    // A, 120", and leaves the comma out when there is no number.
    corpo["endereco"] = Txt(p, "ENDERECO");
    corpo["complemento"] = "";
    corpo["bairro"] = Txt(p, "BAIRRO");
    corpo["cep"] = Txt(p, "CEP");
    corpo["latitude"] = Txt(p, "LATITUDE");
    corpo["longitude"] = Txt(p, "LONGITUDE");
    corpo["grupoReferenciaId"] = Txt(p, "GRUPOREFERENCIAID");
    // On a change the key is left out of the body altogether, not sent empty.
    if (comCidade) corpo["cidadeId"] = Txt(p, "ID_CIDADE_RAVEX");
    return corpo;
}

}  // namespace

// Registers the customer as a reference point and stores the returned id on the customer, from
// where the order's body takes it. It needs the group id and the city id in Q_Pedido, so it comes
// after those steps and after a reopen.
bool TF_IntegracaoMonitoramentoViagens::enviarPontoReferencia(const QString& ARecurso, double AIdAPI) {
    // Without a city id the body would carry an empty cidadeId. The user is told which
    // registration to check, and the abort unwinds the whole order loop where a false result would
    // merely be returned.
    if (Nulo(Q_Pedido, "ID_CIDADE_RAVEX")) {
        exibirLog(QStringLiteral("cidadeId não encontrada, verifique se a cidade informada do cliente possui cadastro na "
                                 "plataforma Ravex e envie novamente."),
                  ui::clRed);
        rtl::Abort();
    }
    const double cliente = vCodigoCliente;
    auto chave = std::make_shared<QString>();
    TOperacaoRavex op;
    op.nome = QStringLiteral("enviarPontoReferencia");
    op.progresso = QStringLiteral("Enviando Ponto de Referencia...");
    op.metodo = "POST";
    op.url = [](const QString& url) { return url; };
    op.corpo = QString::fromStdString(CorpoPontoReferencia(Q_Pedido, true).dump());
    op.sucesso = QStringLiteral("Ponto de Referência enviado com sucesso...");
    op.descricao = QStringLiteral("Envio de Ponto de Referência Concluído");
    op.chave = [chave] { return *chave; };
    op.grava = [this, cliente, chave](const QString& dados) {
        *chave = dados;
        Grava(QStringLiteral("UPDATE VELDA_FIN.CLIENTE SET ID_INTEGRACAO_RAVEX = :id WHERE CODIGO_CLIENTE = :codigo_cliente"),
              {{QStringLiteral("id"), TextoOuNulo(dados)}, {QStringLiteral("codigo_cliente"), cliente}});
    };
    op.recusa = TOperacaoRavex::rcFalha;
    op.identificadorFalha = QStringLiteral("Envio de Ponto de Referência Pendente");
    op.textoFalha = QStringLiteral("Atenção! Falha no Envio do Ponto de Referência - ");
    op.sufixoFalha = kVerifique;
    op.marcaErro = false;
    op.checagemAborta = true;
    op.falhaAborta = true;
    return ChamadaRavex(op, ARecurso, AIdAPI);
}

// Changes a customer that Ravex already knows. It works from the open Q_Pedido row and from
// vCodigoCliente, so AbreContextoPedido must have run for an order of that customer.
bool TF_IntegracaoMonitoramentoViagens::alterarPontoReferencia(const QString& ARecurso, double AIdAPI) {
    const double cliente = vCodigoCliente;
    const QString ponto = Campo(Q_Pedido, "PONTOREFERENCIAID");
    auto chave = std::make_shared<QString>();
    TOperacaoRavex op;
    op.nome = QStringLiteral("AlterarPontoReferencia");
    op.progresso = QStringLiteral("Alterando Ponto de Referência...");
    op.metodo = "PUT";
    // The reference point's id is appended to the end of the resource URL, with no placeholder
    // involved. The configured URL must therefore end exactly where the id belongs.
    op.url = [ponto](const QString& url) { return url + ComponenteUrl(ponto); };
    op.corpo = QString::fromStdString(CorpoPontoReferencia(Q_Pedido, false).dump());
    op.sucesso = QStringLiteral("Ponto de Referência alterado com sucesso...");
    op.descricao = QStringLiteral("Update de Ponto de Referência Concluído");
    op.chave = [chave] { return *chave; };
    op.campoDados = QStringLiteral("id");
    // The id in the reply is written back to the customer, even though one was stored before, so
    // the customer follows what Ravex answered last.
    op.grava = [this, cliente, chave](const QString& id) {
        *chave = id;
        Grava(QStringLiteral("UPDATE VELDA_FIN.CLIENTE SET ID_INTEGRACAO_RAVEX = :id WHERE CODIGO_CLIENTE = :codigo_cliente"),
              {{QStringLiteral("id"), TextoOuNulo(id)}, {QStringLiteral("codigo_cliente"), cliente}});
    };
    op.recusa = TOperacaoRavex::rcFalha;
    // The failure is identified here by the loading list's number, not by a fixed text as in the
    // other calls. The conversion through an integer drops decimals, and an unset list gives "0".
    op.identificadorFalha = QString::number(qint64(vSequencialRomaneio.toDouble()));
    op.textoFalha = QStringLiteral("Atenção! Falha na Alteração do Ponto de Referência - ");
    op.marcaErro = false;
    op.checagemAborta = true;
    op.falhaAborta = true;
    return ChamadaRavex(op, ARecurso, AIdAPI);
}

// Registers the product of the current Q_ItemPedido row and saves its id on the product, so other
// orders with the same product find it there. The caller sets vSequencialProduto and places the
// cursor on a row of that same product.
bool TF_IntegracaoMonitoramentoViagens::enviarProdutos(const QString& ARecurso, double AIdAPI) {
    data::Query& i = Q_ItemPedido;
    json corpo;
    corpo["codigo"] = Txt(i, "CODIGO_PRODUTO");
    corpo["descricao"] = Txt(i, "DESCRICAO");
    corpo["unidade"] = Txt(i, "UNIDADE_MEDIDA_INDEA");
    corpo["pesoLiquido"] = Txt(i, "PESO_LIQUIDO");
    corpo["pesoBruto"] = Txt(i, "PESO_BRUTO");
    const double produto = vSequencialProduto;
    const QString numero = TextoNumero(produto);
    TOperacaoRavex op;
    op.nome = QStringLiteral("enviarProdutos");
    op.progresso = QStringLiteral("Enviando Produto: ") + numero;
    op.metodo = "POST";
    op.url = [](const QString& url) { return url; };
    op.corpo = QString::fromStdString(corpo.dump());
    op.sucesso = QStringLiteral("Produto: ") + numero + QStringLiteral(" enviado com sucesso!");
    op.descricao = QStringLiteral("Envio de Produto Concluído");
    // The product's number serves as the key for this call, so no shared text is needed between
    // the two callbacks.
    op.chave = [numero] { return numero; };
    op.grava = [this, produto](const QString& dados) {
        Grava(QStringLiteral("UPDATE VELDA_VEN.PRODUTO SET ID_INTEGRACAO_RAVEX = :id WHERE SEQUENCIAL_PRODUTO = :sequencial_produto"),
              {{QStringLiteral("id"), TextoOuNulo(dados)}, {QStringLiteral("sequencial_produto"), produto}});
    };
    op.recusa = TOperacaoRavex::rcFalha;
    op.identificadorFalha = QStringLiteral("Envio de Produto Pendente");
    op.textoFalha = QStringLiteral("Atenção! Falha no Envio do Produto - ");
    op.sufixoFalha = kVerifique;
    op.marcaErro = false;
    op.checagemAborta = true;
    return ChamadaRavex(op, ARecurso, AIdAPI);
}

// Sends the order's header and stores its Ravex id. The items need that id in their URL, so they
// cannot go before it. Q_Pedido must show the customer's reference point id by now.
bool TF_IntegracaoMonitoramentoViagens::enviarPedido(const QString& ARecurso, double AIdAPI) {
    // The order's weight: every product's weight summed.
    Q_Peso.Close();
    Q_Peso.ParamByName(QStringLiteral("codigo_empresa"))->SetValue(vCodigoEmpresa);
    Q_Peso.ParamByName(QStringLiteral("sequencial_pedido"))->SetAsFloat(vSequencialPedido);
    Q_Peso.Open();
    double peso = 0;
    // Q_Peso has already chosen the weight of each item. An unshipped item of 10 units with an
    // average weight of 2.5 adds 25; a shipped one with QUANTIDADE_PESO 24.8 and a MODO_EMBARQUE
    // other than 'b' adds 24.8. An order without items sums to 0.
    for (Q_Peso.First(); !Q_Peso.Eof(); Q_Peso.Next()) peso += Q_Peso.FieldByName(QStringLiteral("PESO_BRUTO"))->AsFloat();
    // Two decimals and a point whatever the machine's locale, so 1250.456 is sent as "1250.46".
    // The same text is used for the gross and the net weight.
    const std::string pesoTexto = QString::number(peso, 'f', 2).toStdString();
    data::Query& p = Q_Pedido;
    json corpo;
    corpo["numero"] = Txt(p, "SEQUENCIAL_PEDIDO");
    corpo["estimativaEntrega"] = Iso(p, "DATA_ENTREGA");
    corpo["dataPedido"] = Iso(p, "DATA_EMISSAO");
    corpo["pesoBruto"] = pesoTexto;
    corpo["pesoLiquido"] = pesoTexto;
    // The value is field text, which may carry a decimal comma, so it goes through Ponto before it
    // is sent.
    corpo["valorPedido"] = Ponto(Campo(p, "VALOR"));
    corpo["observacoes"] = Txt(p, "OBSERVACAO");
    corpo["unidadeId"] = Txt(Q_Parametros, "ID_EMPRESA_RAVEX");
    corpo["pontoReferenciaId"] = Txt(p, "PONTOREFERENCIAID");
    const double pedido = vSequencialPedido;
    auto chave = std::make_shared<QString>();
    TOperacaoRavex op;
    op.nome = QStringLiteral("enviarPedido");
    op.progresso = QStringLiteral("Enviando Pedido");
    op.metodo = "POST";
    op.url = [](const QString& url) { return url; };
    op.corpo = QString::fromStdString(corpo.dump());
    // No success text is set for this call. The green line for an order is shown by
    // OperacaoEnviaPedido, after its items have gone through as well.
    op.descricao = QStringLiteral("Confirmação de Envio do Pedido Concluído");
    op.chave = [chave] { return *chave; };
    op.grava = [this, pedido, chave](const QString& dados) {
        *chave = dados;
        Grava(QStringLiteral("UPDATE VELDA_VEN.PEDIDO SET ID_INTEGRACAO_RAVEX = :id WHERE SEQUENCIAL_PEDIDO = :sequencial_pedido"),
              {{QStringLiteral("id"), TextoOuNulo(dados)}, {QStringLiteral("sequencial_pedido"), pedido}});
    };
    op.recusa = TOperacaoRavex::rcFalha;
    op.identificadorFalha = QStringLiteral("Envio de Pedido Pendente");
    op.textoFalha = QStringLiteral("Atenção! Falha no Envio do Pedido - ");
    op.sufixoFalha = QStringLiteral(", verique no console de integração");
    op.marcaErro = false;
    op.checagemAborta = true;
    return ChamadaRavex(op, ARecurso, AIdAPI);
}

// Sends the current row of Q_ItemPedido as an item of the order already registered at Ravex. The
// row must have been read after enviarPedido and enviarProdutos stored their ids, because the URL
// takes the order's id and the body takes the product's.
bool TF_IntegracaoMonitoramentoViagens::enviarItensPedido(const QString& ARecurso, double AIdAPI) {
    data::Query& i = Q_ItemPedido;
    json corpo;
    corpo["quantidade"] = Txt(i, "QUANTIDADE");
    corpo["valorUnitario"] = Ponto(Campo(i, "VALOR_UNITARIO"));
    corpo["produtoId"] = Txt(i, "PROD_INTEGRACAO_RAVEX");
    const double item = vSequencialItemPedido;
    const QString numero = TextoNumero(item);
    TOperacaoRavex op;
    op.nome = QStringLiteral("enviarItensPedido");
    op.progresso = QStringLiteral("Enviando Item: ") + numero;
    op.metodo = "POST";
    // The order's id is part of the path, not of the body: it replaces :id_pedido in the
    // resource's URL.
    op.url = ComIds({{QStringLiteral(":id_pedido"), Campo(i, "PED_INTEGRACAO_RAVEX")}});
    op.corpo = QString::fromStdString(corpo.dump());
    op.sucesso = QStringLiteral("Itens do Pedido: ") + numero + QStringLiteral(" enviado com sucesso...");
    op.descricao = QStringLiteral("Confirmação de Envio de Itens do Pedido Concluído");
    op.chave = [numero] { return numero; };
    op.grava = [this, item](const QString& dados) {
        Grava(QStringLiteral("UPDATE VELDA_VEN.ITEM_PEDIDO SET ID_INTEGRACAO_RAVEX = :id\n"
                             " WHERE SEQUENCIAL_ITEM_PEDIDO = :sequencial_item_pedido"),
              {{QStringLiteral("id"), TextoOuNulo(dados)}, {QStringLiteral("sequencial_item_pedido"), item}});
    };
    // A refused item shows its failure line too.
    op.recusa = TOperacaoRavex::rcFalha;
    op.identificadorFalha = QStringLiteral("Envio de Itens do Pedido Pendente");
    op.textoFalha = QStringLiteral("Atenção! Falha no Envio de Itens do Pedido - ");
    op.sufixoFalha = kVerifique;
    op.marcaErro = false;
    op.checagemAborta = true;
    return ChamadaRavex(op, ARecurso, AIdAPI);
}

// ---------------------------------------------------------------- routes back

QString TF_IntegracaoMonitoramentoViagens::OperacaoRoteirizadorRetorno(const QString& AIntegracao, double AIdAPI) {
    // The configuration check and the login guard the import, and a false from either leaves
    // nothing done. The result of obterRotas is not passed on, since its failures end the action
    // by an abort.
    vErro = false;
    if (ValidaParametrizacao(AIntegracao, AIdAPI) && Autenticacao(QStringLiteral("Authenticate"), AIdAPI))
        obterRotas(QStringLiteral("obterRotas"), AIdAPI);
    return {};
}

QString TF_IntegracaoMonitoramentoViagens::OperacaoRoteirizadorCancelaRotas(const QString& AIntegracao, double AIdAPI) {
    vErro = false;
    // One call is enough here: cancelarRota goes on to cancel the route's orders itself once Ravex
    // has accepted the route.
    if (ValidaParametrizacao(AIntegracao, AIdAPI) && Autenticacao(QStringLiteral("Authenticate"), AIdAPI))
        cancelarRota(QStringLiteral("cancelarRota"), AIdAPI);
    return {};
}

QString TF_IntegracaoMonitoramentoViagens::OperacaoRoteirizadorCancelaPedidos(const QString&, double) { return {}; }

namespace {

// Does nothing without an open transaction, so error paths can call it without knowing how far the
// work had come, even when an inner method has already rolled back.
void Desfaz() {
    if (Data_Base().InTransaction()) Data_Base().Rollback();
}

// A number the service sent as a number or as text; false when it is neither.
bool NumeroJson(const json& valor, double& numero) {
    // Accepts 12 and "12" alike. Null, booleans, objects and arrays give false and leave `numero`
    // as it was, while a text counts only if it parses as a number.
    if (valor.is_number()) {
        numero = valor.get<double>();
        return true;
    }
    if (valor.is_string()) return rtl::TryStrToFloat(QString::fromStdString(valor.get<std::string>()), numero);
    return false;
}

}  // namespace

// The route planner's own calls: the request with its body; the reply text goes to `resposta` (also that
// of a refused connection) and anything but 200 with "success" true throws with the reply as its text.
void TF_IntegracaoMonitoramentoViagens::ChamaRoteirizador(const QString& url, const QByteArray& metodo,
                                                          const QString& envio, QString& resposta) {
    PreparaChamada(url, metodo);
    // The body goes along on GET requests too; the callers pass "{}" when there is nothing to
    // send.
    restRequest.AddBody(envio.toUtf8(), "application/json");
    try {
        Executa();
    } catch (const net::ENetError&) {
        // Keeps whatever text came with the failed connection, because the callers show `resposta`
        // in their red line. The same exception then goes on to them.
        resposta = restResponse.Text();
        throw;
    }
    resposta = RespostaTexto();
    // Set before the check below, so the status is also there for the log rows that the callers
    // write after a good reply.
    vStatusCode = restResponse.status;
    // Both conditions count: a reply of 200 with "success" false is still a failure. The flag is
    // compared as the text "true".
    if (restResponse.status != 200 || getCamposJsonString(resposta, QStringLiteral("success")) != QLatin1String("true"))
        throw rtl::Exception(resposta);
}

// Asks for the routes of one day from the stored start and imports them one by one. The pointer
// moves last, so a run that breaks off asks for the same period again. Orders attached before the
// break are then recognised by pedidoVinculadoRomaneio and are not attached twice.
bool TF_IntegracaoMonitoramentoViagens::obterRotas(const QString& ARecurso, double AIdAPI) {
    exibirLog(QStringLiteral("Localizando Rotas"), ui::clBlack);
    // This stands outside the try block, so an abort from the resource checks leaves without the
    // failure line about updating routes.
    AbreRecurso(ARecurso, AIdAPI, QStringLiteral("obterRotas"));
    // An unreadable pointer (an empty one included) ends the action before anything is asked.
    const QDateTime inicio = rtl::StrToDateTime(Campo(Q_ParametrosIntegracao, "DATAINICIAL"));
    const auto iso = [](const QDateTime& d) { return d.toString(QStringLiteral("yyyy-MM-dd'T'HH:mm:ss.zzz'Z'")); };
    // The parameters are appended directly to the configured URL, which must end ready to take
    // them. A start of 05/03/2024 08:00:00 asks from 2024-03-05T08:00:00.000Z to
    // 2024-03-06T08:00:00.000Z.
    const QString url = Campo(Q_ParametrosIntegracao, "RECURSO") + QStringLiteral("pDataInicial=") + iso(inicio) +
                        QStringLiteral("&pDataFinal=") + iso(inicio.addDays(1));
    // Read now because importing a route makes obterItensRota open another resource in
    // Q_ParametrosIntegracao. Read at the end, the id would belong to that resource and the wrong
    // pointer would move.
    const double idRecurso = Q_ParametrosIntegracao.FieldByName(QStringLiteral("ID_INTEGRACAO_RECURSO"))->AsFloat();
    const QString envio = QStringLiteral("{}");
    QString resposta;
    try {
        ChamaRoteirizador(url, "GET", envio, resposta);
        const json j = json::parse(resposta.toStdString());
        // A reply without a list under "data" is treated as a failure, as is text that does not
        // parse, which json::parse reports by an exception. An empty list is a valid answer: it
        // shows its own line, and the run is still logged and the pointer moved.
        if (!j.is_object() || !j.contains("data") || !j["data"].is_array()) throw rtl::Exception(resposta);
        const json& rotas = j["data"];
        if (rotas.empty()) {
            exibirLog(QStringLiteral("Nenhuma Roteirização Disponível..."), ui::clHighlight);
        } else {
            exibirLog(QStringLiteral("Rotas Localizadas"), ui::clBlack);
            for (const json& rota : rotas)
                // A refused order ends the run after its route: no run row, the pointer stays.
                if (!ImportaRota(rota.dump(), ARecurso, AIdAPI)) return true;
        }
        GravaLogIntegracao(QStringLiteral("obterRotas"), 0,
                           QStringLiteral("Roteirização id: ") + vIdRota + QStringLiteral(" concluída..."), resposta, envio,
                           getCamposJsonString(resposta, QStringLiteral("id")), 200, AIdAPI);
        // The open work is committed before the pointer is touched. If the pointer moved first and
        // the commit failed, this period would not be asked for again.
        if (Data_Base().InTransaction()) Data_Base().Commit();
        // The pointer is kept as text, such as "05/03/2024 08:00:00", in local time. Keep the
        // day/month/year order when changing it, since the start of the period is read back from
        // text.
        Grava(QStringLiteral("UPDATE VELDA_MAT.INTEGRACAO_RECURSO SET PONTEIRO_INTEGRACAO = :ponteiro\n"
                             " WHERE ID_INTEGRACAO_RECURSO = :id_integracao_recurso"),
              {{QStringLiteral("ponteiro"), AgoraLocal().toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"))},
               {QStringLiteral("id_integracao_recurso"), idRecurso}});
        return true;
    } catch (const std::exception&) {
        // Status, sent body and identifier are left in members because the abort below carries
        // none of them. The rollback comes before the abort so that no half-imported route stays
        // open.
        vStatusCode = restResponse.status;
        vJsonEnvio = envio;
        vIdentificador = QStringLiteral("Atualização de Rotas Pendente");
        exibirLog(QStringLiteral("Atenção! Falha na Atualização de Rotas"), ui::clRed);
        Desfaz();
        // Raises an exception, so the return after the catch block is not reached from here.
        rtl::Abort();
    }
    return false;
}

// Each route is one unit of work: its return row, its loading list and its orders are kept together, and
// only when at least one order was attached.
bool TF_IntegracaoMonitoramentoViagens::ImportaRota(const std::string& rotaTexto, const QString&, double AIdAPI) {
    exibirLog(QStringLiteral("Iniciando Roteirização"), ui::clBlack);
    // Without a configured default, freight mode "0" is written on the loading list.
    const QString frete = FRETE_PADRAO.isEmpty() ? QStringLiteral("0") : FRETE_PADRAO;
    // The list's number is drawn before the vehicle is looked up, because an unknown plate is
    // recorded together with this number. When the route is then given up, the number is simply
    // not used.
    vSequencialRomaneio = Sequence(QStringLiteral("VELDA_VEN.SQ_ROMANEIO"));
    const json rota = json::parse(rotaTexto);
    const QString rotaJson = QString::fromStdString(rotaTexto);
    const QString placa = rota.contains("veiculo")
                              ? getCamposJsonString(QString::fromStdString(rota["veiculo"].dump()), QStringLiteral("Placa"))
                              : QString();
    // Ravex sends the distance in metres: 152300 becomes 152.3 km. A missing or unreadable
    // distance raises here, before anything of this route is written.
    const double distancia =
        rtl::StrToFloat(getCamposJsonString(rotaJson, QStringLiteral("distanciaAjustadaemMetros"))) / 1000;
    // Must stay ahead of StartTransaction. For an unknown plate the method commits its own record
    // and aborts, and inside the transaction that commit would also keep the route's rows.
    const int veiculo = localizarVeiculoPlaca(placa, vCodigoEmpresa, vSequencialRomaneio);
    vIdRota = getCamposJsonString(rotaJson, QStringLiteral("id"));
    const double retorno = Sequence(QStringLiteral("VELDA_VEN.SQ_RETORNO_ROTEIRIZADOR"));
    // From here to the end of obterItensRota everything belongs to one transaction, which that
    // method commits or rolls back. It starts none if one is already open.
    if (!Data_Base().InTransaction()) Data_Base().StartTransaction();
    // One server time for both rows, so the return row and the loading list carry the same moment;
    // on the list it fills the date and the departure date.
    const QDateTime agora = DataHoraServidor();
    data::Query q(&Data_Base());
    q.SQL().SetText(QStringLiteral(
        "INSERT INTO VELDA_VEN.RETORNO_ROTEIRIZADOR (ID_RETORNO_ROTEIRIZADOR, CODIGO_EMPRESA, DATA_IMPORTACAO,\n"
        " NOME_ARQUIVO, SITUACAO)\n"
        "VALUES (:id, :empresa, :agora, 'Retorno Integração RAVEX', 'F')"));
    q.ParamByName(QStringLiteral("id"))->SetAsFloat(retorno);
    q.ParamByName(QStringLiteral("empresa"))->SetValue(vCodigoEmpresa);
    q.ParamByName(QStringLiteral("agora"))->SetAsDateTime(agora);
    q.ExecSQL();
    data::Query r(&Data_Base());
    // The list keeps the route's Ravex id and points to the return row inserted just before. The
    // initial mileage is 0, so the same distance serves as the final mileage and as the planned
    // total: 152.3 km gives 0, 152.3 and 152.3.
    r.SQL().SetText(QStringLiteral(
        "INSERT INTO VELDA_VEN.ROMANEIO (ID_INTEGRACAO_RAVEX, ID_RETORNO_ROTEIRIZADOR, SEQUENCIAL_ROMANEIO, CODIGO_EMPRESA,\n"
        " EXPORTACAO, TIPO_TRANSPORTE, EXPEDIDO, LIBERADO, VALOR_FRETE, LOCAL_EXPEDICAO, POSSUI_ROMANEIO_TRANSBORDO,\n"
        " CODIGO_MODALIDADE_FRETE, FRETE, DATA, DATA_SAIDA, KM_FINAL, KM_INICIAL, VALE, SOBRA, EM_EXPEDICAO,\n"
        " IMPRESSO_FATURAMENTO, IMPRESSO_ESTOQUE, NAO_POSSUI_BO, NAO_POSSUI_CHEQUE, PAGAR_DESCARGA, PAGAR_ENTREGA,\n"
        " DESPESA_ADICIONAL_FRETE, EXPEDICAO_PALM, USUARIO_VISTO, CODIGO_VEICULO, VALOR_PEDAGIO,\n"
        " KM_TOTAL_VIAGEM_ROTEIRIZACAO)\n"
        "VALUES (:rota, :retorno, :romaneio, :empresa, 0, 'PR', 0, 1, 0, 'L', 0, :modalidade, 'E', :agora, :agora,\n"
        " :km, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, :usuario, :veiculo, 0, :km)"));
    r.ParamByName(QStringLiteral("rota"))->SetAsString(vIdRota);
    r.ParamByName(QStringLiteral("retorno"))->SetAsFloat(retorno);
    r.ParamByName(QStringLiteral("romaneio"))->SetValue(vSequencialRomaneio);
    r.ParamByName(QStringLiteral("empresa"))->SetValue(vCodigoEmpresa);
    r.ParamByName(QStringLiteral("modalidade"))->SetAsString(frete);
    r.ParamByName(QStringLiteral("agora"))->SetAsDateTime(agora);
    r.ParamByName(QStringLiteral("km"))->SetAsFloat(distancia);
    r.ParamByName(QStringLiteral("usuario"))->SetAsString(UsuarioAtual());
    r.ParamByName(QStringLiteral("veiculo"))->SetAsInteger(veiculo);
    r.ExecSQL();
    // The orders are attached to the list inserted above, so that row has to exist first. A false
    // result means that at least one order was refused, and it makes obterRotas stop after this
    // route.
    const bool resultado = obterItensRota(QStringLiteral("obterItensRota"), placa, retorno, AIdAPI);
    if (!resultado) return false;
    exibirLog(QStringLiteral("Roteirização id: ") + vIdRota + QStringLiteral(" concluída..."), ui::clGreen);
    return true;
}

// Finds the active vehicle with the given plate, or records the missing one and aborts, so a
// caller that gets a value back has a real vehicle code. Both plates lose hyphens and spaces
// before they are compared: "ABC-1234" and "ABC 1234" both become "ABC1234". Upper and lower case
// still differ.
int TF_IntegracaoMonitoramentoViagens::localizarVeiculoPlaca(const QString& APlaca, const QVariant& AEmpresa,
                                                             const QVariant& ARomaneio) {
    data::Query q(&Data_Base());
    q.SQL().SetText(QStringLiteral(
        "SELECT E.CODIGO_EQUIPAMENTO\n"
        "  FROM VELDA_FRO.EQUIPAMENTO E\n"
        "  LEFT JOIN VELDA_FIS.BEM B ON B.ID_BEM = E.ID_BEM\n"
        "  LEFT JOIN VELDA_FRO.MODELO M ON M.CODIGO_MODELO = E.CODIGO_MODELO\n"
        " WHERE E.ATIVO_INATIVO = 'A'\n"
        "   AND REPLACE(TRIM(REPLACE(E.NUMERO_PLACA, '-', ' ')), ' ', '') =\n"
        "       REPLACE(TRIM(REPLACE(:placa, '-', ' ')), ' ', '')\n"
        " ORDER BY E.CODIGO_EQUIPAMENTO"));
    q.ParamByName(QStringLiteral("placa"))->SetAsString(APlaca);
    q.Open();
    // If several active vehicles share the plate, the one with the lowest code is taken, thanks to
    // the ORDER BY.
    if (!q.IsEmpty()) return q.FieldByName(QStringLiteral("CODIGO_EQUIPAMENTO"))->AsInteger();
    // Written on its own: no route's work is open while a vehicle is looked up.
    data::Query i(&Data_Base());
    // The row names the plate and the list number reserved for this route. The order is 0 because
    // the problem concerns the whole route, not one of its orders.
    i.SQL().SetText(QStringLiteral(
        "INSERT INTO VELDA_VEN.RETORNO_ROTEIRIZADOR_INCONSIS (ID_INCONSISTENCIA, SEQUENCIAL_ROMANEIO,\n"
        " DESCRICAO_INCONSISTENCIA, CODIGO_EMPRESA, DATA_IMPORTACAO, SEQUENCIAL_PEDIDO, PLACA)\n"
        "VALUES (:id, :romaneio, 'Veículo não cadastrado.', :empresa, :agora, 0, :placa)"));
    i.ParamByName(QStringLiteral("id"))->SetAsFloat(Sequence(QStringLiteral("VELDA_VEN.SQ_RETORNO_ROTEIRIZADOR_INCON")));
    i.ParamByName(QStringLiteral("romaneio"))->SetValue(ARomaneio);
    i.ParamByName(QStringLiteral("empresa"))->SetValue(AEmpresa);
    i.ParamByName(QStringLiteral("agora"))->SetAsDateTime(DataHoraServidor());
    i.ParamByName(QStringLiteral("placa"))->SetAsString(APlaca);
    i.ExecSQL();
    // The record must outlive the abort below, whose handler rolls back open work, so it is
    // committed here in either case.
    if (Data_Base().InTransaction())
        Data_Base().Commit();
    else
        Data_Base().CommitAtOnce();
    exibirLog(QStringLiteral("Atenção! Veículo não cadastrado, verifique no console de integração"), ui::clRed);
    rtl::Abort();
    return 0;
}

namespace {

// Runs a check for one order and says whether at least one row came back. The statement must
// contain both :empresa and :pedido, since both are bound on each call.
bool Existe(const QString& sql, const QVariant& empresa, double pedido) {
    data::Query q(&Data_Base());
    q.SQL().SetText(sql);
    q.ParamByName(QStringLiteral("empresa"))->SetValue(empresa);
    q.ParamByName(QStringLiteral("pedido"))->SetAsFloat(pedido);
    q.Open();
    return !q.IsEmpty();
}

}  // namespace

// True means the order must not be attached, as in the two checks that follow. Here it is the
// absence of a row that refuses, so an order number that does not exist at all is refused with the
// same message.
bool TF_IntegracaoMonitoramentoViagens::pedidoForaEmpresa(const QVariant& AEmpresa, double APedido) {
    const bool refusado = !Existe(QStringLiteral("SELECT 1 FROM VELDA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = :pedido\n"
                                                 "   AND CODIGO_EMPRESA = :empresa"),
                                  AEmpresa, APedido);
    if (refusado) exibirLog(QStringLiteral("Pedido não é da empresa corrente"), ui::clRed);
    return refusado;
}

// The join asks for a list that really exists: an order holding the number of a list that has no
// row does not count as linked. Because the check runs inside the route's transaction, an order
// named twice in one route is refused the second time.
bool TF_IntegracaoMonitoramentoViagens::pedidoVinculadoRomaneio(const QVariant& AEmpresa, double APedido) {
    const bool refusado = Existe(QStringLiteral("SELECT 1 FROM VELDA_VEN.PEDIDO P\n"
                                                "  JOIN VELDA_VEN.ROMANEIO R ON R.SEQUENCIAL_ROMANEIO = P.SEQUENCIAL_ROMANEIO\n"
                                                " WHERE P.SEQUENCIAL_PEDIDO = :pedido AND P.CODIGO_EMPRESA = :empresa"),
                                 AEmpresa, APedido);
    if (refusado) exibirLog(QStringLiteral("Pedido já está vinculado a um romaneio"), ui::clRed);
    return refusado;
}

// Orders in situation 'C' or 'R' are left off the list. The loading list's number is used for the
// message and takes no part in the check.
bool TF_IntegracaoMonitoramentoViagens::pedidoCancelado(const QVariant& AEmpresa, double APedido, const QVariant& ARomaneio) {
    const bool refusado = Existe(QStringLiteral("SELECT 1 FROM VELDA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = :pedido\n"
                                                "   AND CODIGO_EMPRESA = :empresa AND SITUACAO IN ('C', 'R')"),
                                 AEmpresa, APedido);
    if (refusado)
        exibirLog(QStringLiteral("O Pedido ") + TextoNumero(APedido) + QStringLiteral(" está cancelado e não será vinculado ao Romaneio ") +
                      TextoNumero(ARomaneio.toDouble()),
                  ui::clRed);
    return refusado;
}

// Reads the orders of the route in vIdRota, attaches each acceptable one to the list in
// vSequencialRomaneio, and then closes the transaction ImportaRota opened. The result says whether
// an order was refused, not whether the route was kept: with one order already linked and two
// attached, the route is committed and the result is false.
bool TF_IntegracaoMonitoramentoViagens::obterItensRota(const QString& ARecurso, const QString& APlaca,
                                                       double idRetornoRoterizador, double AIdAPI) {
    exibirLog(QStringLiteral("Localizando Ítens Rotas..."), ui::clBlack);
    // From here on Q_ParametrosIntegracao holds this resource and no longer the one obterRotas
    // opened.
    AbreRecurso(ARecurso, AIdAPI, QStringLiteral("obterItensRota"));
    const QString url = ComIds({{QStringLiteral(":id_rota"), vIdRota}})(Campo(Q_ParametrosIntegracao, "RECURSO"));
    const QString envio = QStringLiteral("{}");
    QString resposta;
    int anexados = 0;
    try {
        if (!Data_Base().InTransaction()) Data_Base().StartTransaction();
        ChamaRoteirizador(url, "GET", envio, resposta);
        const json j = json::parse(resposta.toStdString());
        if (!j.is_object() || !j.contains("data") || !j["data"].is_array()) throw rtl::Exception(resposta);
        const QString idResposta = getCamposJsonString(resposta, QStringLiteral("id"));
        bool resultado = true;
        double ordem = 0;  // a position left null keeps the one before it
        for (const json& item : j["data"]) {
            // One malformed entry raises and discards the whole route, including orders attached
            // earlier in this loop. A partly read route would give a wrong load.
            if (!item.is_object() || !item.contains("pedido") || !item["pedido"].is_object() ||
                !item["pedido"].contains("numero"))
                throw rtl::Exception(resposta);
            const json& pedido = item["pedido"];
            double numero = 0;
            if (!NumeroJson(pedido["numero"], numero)) throw rtl::Exception(resposta);
            // The position is optional, but one that is present and unreadable is an error.
            // Positions 1, null, 3 are stored as 1, 1, 3, and a null on the very first order gives
            // 0.
            if (pedido.contains("ordemCarregamento") && !pedido["ordemCarregamento"].is_null() &&
                !NumeroJson(pedido["ordemCarregamento"], ordem))
                throw rtl::Exception(resposta);
            // Refusing one order does not end the loop: the remaining ones are still attached, and
            // only the result turns false. The second check is skipped when the first has refused,
            // so the user sees a single reason.
            if (pedidoForaEmpresa(vCodigoEmpresa, numero) || pedidoVinculadoRomaneio(vCodigoEmpresa, numero)) {
                resultado = false;
                GravaLogIntegracao(ARecurso, 0, QStringLiteral("Atualização de Ítens Rotas Pendente"), resposta, envio,
                                   idResposta, vStatusCode, AIdAPI);
                continue;
            }
            // A cancelled order is logged and skipped but leaves the result untouched, so the run
            // goes on to the next route. If every order is cancelled, nothing is attached, the
            // route is rolled back and the result is still true.
            if (pedidoCancelado(vCodigoEmpresa, numero, vSequencialRomaneio)) {
                GravaLogIntegracao(ARecurso, 0,
                                   QStringLiteral("O Pedido ") + TextoNumero(numero) +
                                       QStringLiteral(" está cancelado e não será vinculado ao Romaneio ") +
                                       TextoNumero(vSequencialRomaneio.toDouble()),
                                   resposta, envio, idResposta, vStatusCode, AIdAPI);
                continue;
            }
            data::Query v(&Data_Base());
            // Keeps what Ravex planned, the plate and loading position of each order, under the
            // return row of this import.
            v.SQL().SetText(QStringLiteral(
                "INSERT INTO VELDA_VEN.RETORNO_ROTEIRIZADOR_PEDIDO (ID_RETORNO_ROTEIRIZADOR_PEDIDO,\n"
                " ID_RETORNO_ROTEIRIZADOR, CODIGO_EMPRESA, PLACA, ORDEM_CARREGAMENTO, SEQUENCIAL_PEDIDO)\n"
                "VALUES (:id, :retorno, :empresa, :placa, :ordem, :pedido)"));
            v.ParamByName(QStringLiteral("id"))->SetAsFloat(Sequence(QStringLiteral("VELDA_VEN.SQ_RETORNO_ROTEIRIZADOR_PEDIDO")));
            v.ParamByName(QStringLiteral("retorno"))->SetAsFloat(idRetornoRoterizador);
            v.ParamByName(QStringLiteral("empresa"))->SetValue(vCodigoEmpresa);
            v.ParamByName(QStringLiteral("placa"))->SetAsString(APlaca);
            v.ParamByName(QStringLiteral("ordem"))->SetAsFloat(ordem);
            v.ParamByName(QStringLiteral("pedido"))->SetAsFloat(numero);
            v.ExecSQL();
            data::Query p(&Data_Base());
            // This is what puts the order on the loading list. From here on
            // pedidoVinculadoRomaneio finds it, which keeps a later run from moving it to another
            // list.
            p.SQL().SetText(QStringLiteral(
                "UPDATE VELDA_VEN.PEDIDO SET SEQUENCIAL_ROMANEIO = :romaneio, USUARIO_INCLUSAO_ROMANEIO = :usuario,\n"
                " DATA_INCLUSAO_ROMANEIO = :agora\n"
                " WHERE SEQUENCIAL_PEDIDO = :pedido AND CODIGO_EMPRESA = :empresa"));
            p.ParamByName(QStringLiteral("romaneio"))->SetValue(vSequencialRomaneio);
            p.ParamByName(QStringLiteral("usuario"))->SetAsString(UsuarioAtual());
            p.ParamByName(QStringLiteral("agora"))->SetAsDateTime(DataHoraServidor());
            p.ParamByName(QStringLiteral("pedido"))->SetAsFloat(numero);
            p.ParamByName(QStringLiteral("empresa"))->SetValue(vCodigoEmpresa);
            p.ExecSQL();
            // Counts attached orders only; refused and cancelled ones have left the loop above.
            // The count decides between commit and rollback.
            ++anexados;
            GravaLogIntegracao(ARecurso, 0, QStringLiteral("Atualização de Ítens Rotas Concluído"), resposta, envio,
                               idResposta, vStatusCode, AIdAPI);
        }
        // The route stays only with an order on it.
        if (anexados > 0)
            Data_Base().Commit();
        else
            Desfaz();
        return resultado;
    } catch (const std::exception&) {
        vStatusCode = restResponse.status;
        vJsonEnvio = envio;
        vIdentificador = QStringLiteral("Atualização de Ítens Rotas Pendente");
        exibirLog(QStringLiteral("Atenção! Falha na Atualização de Ítens Rotas - ") + resposta + kVerifique, ui::clRed);
        // Undoes more than this method's own rows: the return row and the loading list from
        // ImportaRota are in the same transaction and go with them.
        Desfaz();
        rtl::Abort();
    }
    return false;
}

// ---------------------------------------------------------------- route cancel

// The two cancels of a planned route: a PUT of "{}" to the resource's URL with the route's id. A reply of
// 200 with "success" true runs `aceita` (inside the attempt, so a failure there takes the failure path too);
// a failure leaves the pending record, shows its red line and ends the action.
bool TF_IntegracaoMonitoramentoViagens::CancelaRoteirizacao(
    const QString& ARecurso, double AIdAPI, const QString& operacao, const QString& progresso,
    const QString& textoFalha, const std::function<void(const QString& resposta, const QString& envio, const QString& rota)>& aceita) {
    // Both cancels share this sequence and differ in their texts, their resource and what `aceita`
    // does. The route to cancel is taken from vidRetornoRoteirizador, which must be set before the
    // action starts.
    exibirLog(progresso, ui::clBlack);
    AbreRecurso(ARecurso, AIdAPI, operacao);
    // Converted without decimals, so an id held as a double, such as 5021, enters the URL as
    // "5021".
    const QString rota = TextoNumero(vidRetornoRoteirizador);
    const QString url = ComIds({{QStringLiteral(":roteiro_integracao_ravex"), rota}})(Campo(Q_ParametrosIntegracao, "RECURSO"));
    const QString envio = QStringLiteral("{}");
    QString resposta;
    try {
        ChamaRoteirizador(url, "PUT", envio, resposta);
        aceita(resposta, envio, rota);
        return true;
    } catch (const std::exception&) {
        // The members are filled before the abort, as in the import, and the red line shows the
        // reply text received so far. No rollback is done here.
        vStatusCode = restResponse.status;
        vJsonEnvio = envio;
        vIdentificador = QStringLiteral("Cancelamento da Roteirização Pendente");
        exibirLog(textoFalha + resposta + kVerifique, ui::clRed);
        rtl::Abort();
    }
    return false;
}

// Cancels the route first and its orders second, from inside the callback, so the orders are not
// touched when Ravex refuses the route.
bool TF_IntegracaoMonitoramentoViagens::cancelarRota(const QString& ARecurso, double AIdAPI) {
    return CancelaRoteirizacao(
        ARecurso, AIdAPI, QStringLiteral("cancelarRota"), QStringLiteral("Cancelando Rota..."),
        QStringLiteral("Atenção! Falha no Cancelamento da Roteirização - "),
        [&](const QString& resposta, const QString& envio, const QString& rota) {
            // cancelarPedido makes a request of its own, which overwrites vStatusCode. The copy
            // keeps the status that belongs to the route's reply for the log row below.
            const int status = vStatusCode;
            // The route's log row is written after the orders' one, and only when their cancel
            // succeeded.
            if (cancelarPedido(QStringLiteral("cancelarPedido"), AIdAPI))
                GravaLogIntegracao(QStringLiteral("cancelarRota"), 0, getCamposJsonString(resposta, QStringLiteral("data")),
                                   resposta, envio, rota, status, AIdAPI);
        });
}

// Uses the same route id as cancelarRota, sent to a different resource.
bool TF_IntegracaoMonitoramentoViagens::cancelarPedido(const QString& ARecurso, double AIdAPI) {
    return CancelaRoteirizacao(
        ARecurso, AIdAPI, QStringLiteral("cancelarPedido"), QStringLiteral("Cancelando Pedidos..."),
        QStringLiteral("Atenção! Falha no Cancelamento dos Pedidos da Roteirização - "),
        [&](const QString& resposta, const QString& envio, const QString& rota) {
            // The success line for the whole cancel appears here because this is the second of the
            // two requests; after the first one, the route's orders are still waiting.
            exibirLog(QStringLiteral("Roteirização Cancelada com sucesso..."), ui::clGreen);
            // vStatusCode can be read directly, since no other request runs between this reply and
            // the log row.
            GravaLogIntegracao(QStringLiteral("cancelarPedido"), 0, getCamposJsonString(resposta, QStringLiteral("data")),
                               resposta, envio, rota, vStatusCode, AIdAPI);
        });
}
