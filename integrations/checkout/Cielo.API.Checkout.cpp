/*
 * Runs an order's card operations against the acquirer's checkout: payment links, payment queries,
 * capture and void. Each operation is a set of options handed to Executa, which reads the order,
 * checks what the operation requires, renews the token, sends the request and lets one of the
 * Grava methods record the reply on the order and in its card history. Amounts travel as texts of
 * cents and are divided by 100 before they are stored. The link's payment query also stores the
 * order number that later queries, captures and voids put in their path, so it has to run before
 * them.
 */
#include "integrations/checkout/Cielo.API.Checkout.h"

#include <QUrl>
#include <cmath>

#include "core/U_Biblioteca.h"
#include "integrations/console/CorvanaCheckout.API.Conn.h"
#include "integrations/console/U_IntegracaoConsole.h"
#include "platform/data/Database.h"
#include "platform/data/Query.h"
#include "platform/hostdb/Decimal.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/SysUtils.h"
#include "platform/rtl/Relogio.h"

using json = nlohmann::ordered_json;

namespace {

const QString kRetornoVazio = QStringLiteral("Retorno da API vazio. Por favor verifique.");

// The clock for token expiry and history rows, replaceable through RelogioLocal. Rebuilding the
// value from its date and time keeps the wall-clock reading and drops any zone attached to it, so
// it compares directly with dates read from the database.
QDateTime agora() {
    const QDateTime t = RelogioLocal ? RelogioLocal() : rtl::AgoraLocal();
    return QDateTime(t.date(), t.time());
}

// rtl::Exception carries its text as a QString, so it is taken from Message; other exceptions,
// such as those of the JSON parser, give UTF-8 bytes through what.
QString mensagem(const std::exception& e) {
    if (const auto* r = dynamic_cast<const rtl::Exception*>(&e)) return r->Message();
    return QString::fromUtf8(e.what());
}

// The order's sequence: a text that is not a number reads as 0.
double numeroPedido(const QString& AIdPedido) {
    bool ok = false;
    const double n = AIdPedido.trimmed().toDouble(&ok);
    return ok ? n : 0;
}

// Amounts go to the acquirer as texts of cents (weights of thousandths): the formatted value without its
// separators, 1234.5 -> "123450".
QString textoInteiro(double valor, int casas) {
    // Both separators are removed below, so it does not matter which of them the format uses for
    // decimals. With two places 0.05 becomes "0.05", then "005", then "5"; zero keeps one digit
    // and gives "0". With three places 12.345 gives "12345".
    QString s = rtl::FormatFloat(casas == 3 ? QStringLiteral("#,##0.000") : QStringLiteral("#,##0.00"), valor);
    s.remove(QLatin1Char('.'));
    s.remove(QLatin1Char(','));
    const bool negativo = s.startsWith(QLatin1Char('-'));
    // The sign is taken off first, because the loop strips zeros only at the very start of the
    // text; it is put back at the end, so -0.05 gives "-5".
    if (negativo) s.remove(0, 1);
    while (s.size() > 1 && s.startsWith(QLatin1Char('0'))) s.remove(0, 1);
    return negativo ? QLatin1Char('-') + s : s;
}

// Rounds to cents with halves away from zero. The pass through 15 significant digits removes
// binary residue first: 1.005 * 100 is held as 100.49999999999999, reads back as 100.5 and rounds
// to 1.01, where a direct round would give 1.00.
double arredondaMeioAcima(double valor) {
    const double v = QString::number(valor * 100, 'g', 15).toDouble();
    return std::round(v) / 100;
}

// A path segment taken from a reply of the acquirer goes percent-encoded, as one component.
QString segmento(const QString& valor) {
    // A slash or question mark inside the value is encoded too ("a/b" becomes "a%2Fb"), so it
    // cannot split the path or start a query. Suffixes such as "/payments" must therefore be added
    // after this call.
    return QString::fromLatin1(QUrl::toPercentEncoding(valor));
}

json leJson(const QString& texto) {
    // Malformed text makes parse throw; Executa turns that into the returned message.
    return json::parse(texto.toUtf8().toStdString());
}

// A member read as text, whether the acquirer sent it as a string or a number.
QString texto(const json& v) {
    // Null reads as an empty text and a number as its JSON spelling, so 1500 and "1500" give the
    // same result. Objects and arrays are refused, since they have no single text.
    if (v.is_string()) return QString::fromStdString(v.get<std::string>());
    if (v.is_null()) return QString();
    if (v.is_number() || v.is_boolean()) return QString::fromStdString(v.dump());
    throw rtl::EConvertError(QStringLiteral("Valor JSON inválido: ") + QString::fromStdString(v.dump()));
}

double numero(const json& v) {
    const QString t = texto(v).trimmed();
    bool ok = false;
    const double n = t.toDouble(&ok);
    // An empty text is no number, so a null member fails here instead of counting as zero.
    if (!ok) throw rtl::EConvertError(QStringLiteral("'%1' não é um número válido").arg(t));
    return n;
}

// An ISO 8601 date and time of the acquirer, as its clock reads (a zone given is read as UTC).
QDateTime dataIso(const json& v) {
    const QString t = texto(v).trimmed();
    QDateTime d = QDateTime::fromString(t, Qt::ISODateWithMs);
    if (!d.isValid()) d = QDateTime::fromString(t, Qt::ISODate);
    if (!d.isValid()) throw rtl::EConvertError(QStringLiteral("'%1' não é uma data ISO 8601 válida").arg(t));
    // A value with an offset is moved to UTC before the zone is dropped: 12:00-03:00 is kept as
    // 15:00. A value without a zone keeps its reading unchanged.
    if (d.timeSpec() != Qt::LocalTime) d = d.toUTC();
    return QDateTime(d.date(), d.time());
}

void liga(data::Query& Q, const char* nome, const QVariant& valor) {
    Q.ParamByName(QLatin1String(nome))->SetValue(valor);
}

// Gives a null QVariant for an empty text, so the column receives NULL.
QVariant textoOuNulo(const QString& t) {
    return t.isEmpty() ? QVariant() : QVariant(t);
}

}  // namespace

struct TCieloCheckout::TPedido {
    double sequencial = 0;
    QString numero, idLink, ordem, situacao, cartaoSituacao, tipoIntegracao, idApi;
    QString valorTotal, valorEnviado, valorTotalNota, peso, descricao;
    int parcelas = 0;
};

namespace {

// The order with its charge species, amounts, weight and item description, read on the client's connection.
void lePedido(data::Database& db, double pedido, QString& numeroPedidoTexto, QString& idLink, QString& ordem,
              QString& situacao, QString& cartao, QString& tipo, QString& api, double& valorTotal, double& enviado,
              QVariant& titulos, int& parcelas) {
    // The left join keeps an order that has no charge species: it is found, its integration type
    // reads as empty, and Executa refuses it with its own message. The amount sent is that of the
    // newest card history row, whatever its operation, and 0 when there is no row or its amount is
    // null.
    data::Query Q(&db);
    Q.SQL().SetText(QStringLiteral(
        "SELECT P.NUMERO_PEDIDO, P.SEQUENCIAL_PEDIDO, P.ID_LINK, P.ORDER_NUMBER_LINK, P.SITUACAO, P.CARTAO_SITUACAO,\n"
        "       E.TIPO_INTEGRACAO_API, E.ID_INTEGRACAO_API, E.ID_AUTO_TEXTO_INTEGRACAO, E.PREC_ACRESC_PRE_AUTORIZADO,\n"
        "       NVL(VELDA_VEN.PKG_PEDIDO.BUSCA_VALOR_PRE_AUTORIZACAO(P.SEQUENCIAL_PEDIDO), 0) VALOR_TOTAL,\n"
        "       NVL((SELECT H.VALOR FROM VELDA_VEN.HISTORICO_TRANSACAO_CARTAO H\n"
        "             WHERE H.ID_HISTORICO_TRANSACAO_CARTAO = (SELECT MAX(H2.ID_HISTORICO_TRANSACAO_CARTAO)\n"
        "                                                       FROM VELDA_VEN.HISTORICO_TRANSACAO_CARTAO H2\n"
        "                                                      WHERE H2.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO)), 0) VALOR_ENVIADO,\n"
        "       (SELECT SUM(T.VALOR) FROM VELDA_FIN.RELACIONAMENTO_TITULO_RECEBER R, VELDA_FIN.TITULO_RECEBER T\n"
        "         WHERE R.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO\n"
        "           AND T.SEQUENCIAL_TITULO_RECEBER = R.SEQUENCIAL_TITULO_RECEBER) VALOR_TITULOS,\n"
        "       (SELECT COUNT(*) FROM VELDA_VEN.PARCELA_CONDICAO C\n"
        "         WHERE C.SEQUENCIAL_CONDICAO_PAGAMENTO = P.SEQUENCIAL_CONDICAO_PAGAMENTO) PARCELAS\n"
        "  FROM VELDA_VEN.PEDIDO P\n"
        "  LEFT JOIN VELDA_FIN.ESPECIE_COBRANCA E ON E.ID_ESPECIE_COBRANCA = P.ID_ESPECIE_COBRANCA\n"
        " WHERE P.SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO"));
    Q.ParamByName(QStringLiteral("SEQUENCIAL_PEDIDO"))->SetAsFloat(pedido);
    Q.Open();
    if (Q.IsEmpty()) throw rtl::Exception(QStringLiteral("Pedido não foi encontrado, Verifique."));
    numeroPedidoTexto = Q.FieldByName(QStringLiteral("NUMERO_PEDIDO"))->AsString();
    idLink = Q.FieldByName(QStringLiteral("ID_LINK"))->AsString();
    ordem = Q.FieldByName(QStringLiteral("ORDER_NUMBER_LINK"))->AsString();
    situacao = Q.FieldByName(QStringLiteral("SITUACAO"))->AsString();
    cartao = Q.FieldByName(QStringLiteral("CARTAO_SITUACAO"))->AsString();
    tipo = Q.FieldByName(QStringLiteral("TIPO_INTEGRACAO_API"))->AsString();
    api = Q.FieldByName(QStringLiteral("ID_INTEGRACAO_API"))->AsString();
    valorTotal = Q.FieldByName(QStringLiteral("VALOR_TOTAL"))->AsFloat();
    enviado = Q.FieldByName(QStringLiteral("VALOR_ENVIADO"))->AsFloat();
    // Kept as a variant because null and zero differ: null means that no receivable title gives a
    // sum, and Executa then uses the amount already sent.
    titulos = Q.FieldByName(QStringLiteral("VALOR_TITULOS"))->Value();
    parcelas = Q.FieldByName(QStringLiteral("PARCELAS"))->AsInteger();
}

// Null, zero and negative all become 0, so "> 0" on the result asks whether the column holds a
// usable quantity; leItens picks its fallbacks that way.
double positivo(const QVariant& v) {
    const double d = v.isNull() ? 0 : v.toDouble();
    return d > 0 ? d : 0;
}

// Weight and item description of the order: shipped items by their weighed quantity, unit items by the
// average (else net) weight of the product.
void leItens(data::Database& db, double pedido, double& peso, QString& descricao) {
    data::Query Q(&db);
    Q.SQL().SetText(QStringLiteral(
        "SELECT PR.DESCRICAO, NVL(I.EXPEDIDO, 0) EXPEDIDO, I.TIPO_UNIDADE_MEDIDA, I.QUANTIDADE, I.QUANTIDADE_PESO,\n"
        "       I.QUANTIDADE_EXPEDIDO, I.PESO_MEDIO_ESTOQUE, PR.PESO_LIQUIDO, PR.EMBALAGEM,\n"
        "       NVL(PR.CODIGO_UNIDADE_PESO, PR.CODIGO_UNIDADE_MEDIDA) UNIDADE_PESO, I.VALOR_UNITARIO\n"
        "  FROM VELDA_VEN.ITEM_PEDIDO I JOIN VELDA_VEN.PRODUTO PR ON PR.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO\n"
        " WHERE I.SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO ORDER BY I.SEQUENCIAL_ITEM_PEDIDO"));
    Q.ParamByName(QStringLiteral("SEQUENCIAL_PEDIDO"))->SetAsFloat(pedido);
    Q.Open();
    peso = 0;
    descricao.clear();
    for (Q.First(); !Q.Eof(); Q.Next()) {
        const auto v = [&Q](const char* c) { return Q.FieldByName(QLatin1String(c))->Value(); };
        const bool expedido = Q.FieldByName(QStringLiteral("EXPEDIDO"))->AsInteger() == 1;
        const bool unidade = Q.FieldByName(QStringLiteral("TIPO_UNIDADE_MEDIDA"))->AsString() == QLatin1String("U");
        const bool kg = Q.FieldByName(QStringLiteral("UNIDADE_PESO"))->AsString().trimmed().toUpper() == QLatin1String("KG");
        const double quantidade = v("QUANTIDADE").isNull() ? 0 : v("QUANTIDADE").toDouble();
        // Each measure has a fallback: the weighed and shipped quantities fall back to the ordered
        // one, and the average stock weight to the product's net weight. If both weights are
        // unusable, medio is 0 and so is porMedia.
        const double pesado = positivo(v("QUANTIDADE_PESO")) > 0 ? positivo(v("QUANTIDADE_PESO")) : quantidade;
        const double expedida = positivo(v("QUANTIDADE_EXPEDIDO")) > 0 ? positivo(v("QUANTIDADE_EXPEDIDO")) : quantidade;
        const double medio = positivo(v("PESO_MEDIO_ESTOQUE")) > 0 ? positivo(v("PESO_MEDIO_ESTOQUE")) : positivo(v("PESO_LIQUIDO"));
        const double porMedia = quantidade * medio;
        // Example for an item not yet shipped: 10 units with an average of 2.5 add 25 to the
        // total. Once shipped with a weighed quantity of 24.8, the same item adds 24.8.
        peso = hostdb::decimal::add(peso, expedido ? pesado : unidade ? porMedia : quantidade);
        // The weight printed in the item's row follows a narrower rule than the total: the weighed
        // quantity is used only for shipped items with EMBALAGEM "L", so the printed weights need
        // not add up to peso.
        const bool porPeso = expedido && Q.FieldByName(QStringLiteral("EMBALAGEM"))->AsString() == QLatin1String("L");
        const double pesoItem = porPeso ? pesado : unidade ? porMedia : quantidade;
        // The factor is the quantity that the unit price multiplies. For 10 unshipped units
        // averaging 2.5 at a price of 8, a product measured in KG is priced by weight, 25 * 8 =
        // 200.00, and another by count, 10 * 8 = 80.00. Shipped unit items follow the same split
        // with the weighed weight or the shipped count.
        double fator = quantidade;
        if (expedido && unidade)
            fator = kg ? (positivo(v("QUANTIDADE_PESO")) > 0 ? positivo(v("QUANTIDADE_PESO")) : porMedia) : expedida;
        else if (expedido)
            fator = pesado;
        else if (unidade && kg)
            fator = porMedia;
        const double valor =
            arredondaMeioAcima((v("VALOR_UNITARIO").isNull() ? 0 : v("VALOR_UNITARIO").toDouble()) * fator);
        // The padding gives fixed columns: 20 for the name, 10 for the weight and 20 for the
        // value, 61 characters a row with the separators. Longer names are cut, but longer numbers
        // are not and widen the row.
        descricao += Q.FieldByName(QStringLiteral("DESCRICAO"))->AsString().left(20).leftJustified(20) +
                     QStringLiteral(" - ") + rtl::FormatFloat(QStringLiteral("#,##0.000"), pesoItem).rightJustified(10) +
                     QStringLiteral("(KG) - ") +
                     (QStringLiteral("R$") + rtl::FormatFloat(QStringLiteral("#,##0.00"), valor)).rightJustified(20) +
                     QLatin1Char('|');
    }
    // At 61 characters a row, 512 hold eight whole rows and the first 24 characters of the ninth.
    // The weight total is not affected by the cut.
    descricao = descricao.left(512);
}

}  // namespace

// Maps the acquirer's status words, Portuguese or English, to the codes stored in the card
// history; " Paid " becomes "PAID" and gives 2. An unknown word gives 0, for which the payment
// writers record nothing.
int TCieloCheckout::RetornaCodigoStatus(const QString& AStatus) {
    const QString s = AStatus.trimmed().toUpper();
    static const std::pair<const char*, int> palavras[] = {
        {"PENDENTE", 1},  {"PENDING", 1},   {"PAGO", 2},       {"PAID", 2},           {"NEGADO", 3},
        {"DENIED", 3},    {"EXPIRADO", 4},  {"EXPIRED", 4},    {"CANCELADO", 5},      {"CANCELED", 5},
        {"ANULADO", 5},   {"VOIDED", 5},    {"NÃO FINALIZADO", 6}, {"NOT FINISHED", 6}, {"AUTORIZADO", 7},
        {"AUTHORIZED", 7}, {"CHARGEBACK", 8}};
    for (const auto& [palavra, codigo] : palavras)
        if (s == QString::fromUtf8(palavra)) return codigo;
    return 0;
}

QString TCieloCheckout::getCamposJsonString(const QString& json, const QString& value) {
    // The leading :: selects the free function; without it the call would resolve to this method
    // and recurse without end.
    return ::getCamposJsonString(json, value);
}

// Builds the link's body from the prepared texts, so an order of 123.45 has the price "12345". The
// members keep the order in which they are assigned, because the alias is ordered_json. Only a
// creation carries showDescription, and as a text, not a boolean.
json TCieloCheckout::DocumentoLink(const TPedido& p, bool criacao) {
    json d;
    d["Type"] = "Asset";
    d["name"] = (QStringLiteral("Pedido (") + p.numero + QLatin1Char(')')).toStdString();
    d["description"] = p.descricao.toStdString();
    if (criacao) d["showDescription"] = "true";
    d["price"] = p.valorTotal.toStdString();
    d["weight"] = p.peso.toStdString();
    d["shipping"] = json{{"type", "Free"}};
    d["SoftDescriptor"] = (QStringLiteral("Pedido") + p.numero).toStdString();
    return d;
}

// Makes sure the API has a current token stored before Executa sends its request. A missing row, a
// null expiry or an expiry already reached leads to a new token.
void TCieloCheckout::RenovaToken(TCorvanaCheckoutConn& conn, const QString& AIdAPI, const QString& AIdPedido) {
    {
        data::Query Q(&conn.FDConnection());
        Q.SQL().SetText(QStringLiteral(
            "SELECT TOKEN, VALIDADE_TOKEN FROM VELDA_MAT.INTEGRACAO_API WHERE ID_INTEGRACAO_API = :API"));
        Q.ParamByName(QStringLiteral("API"))->SetAsString(AIdAPI.trimmed());
        Q.Open();
        const auto* validade = Q.FieldByName(QStringLiteral("VALIDADE_TOKEN"));
        // IsEmpty comes first so that the expiry is read only from an existing row. The comparison
        // is strict: a token that expires at this very second is renewed.
        if (!Q.IsEmpty() && !validade->IsNull() && agora() < validade->AsDateTime()) return;
    }
    try {
        // The token request uses a connection object of its own, with BASIC authentication, and
        // closes it before the new token is written through conn.
        TCorvanaCheckoutConn token;
        if (!token.RecursoHabilitado(AIdAPI, QStringLiteral("Token")))
            throw rtl::Exception(QStringLiteral("Falha ao gerar o Token de Autenticação."));
        int status = 0;
        QString retorno;
        const QString r = token.RequestJson(AIdAPI, QStringLiteral("I"), token.RetornaNomeServico(AIdAPI, QStringLiteral("Token")),
                                            QString(), AIdPedido, json::object(), QString(), status, retorno,
                                            QStringLiteral("I"), TAutenticacao::BASIC, false, true);
        token.Fecha();
        if (r != QLatin1String("OK") || status < 200 || status > 299)
            throw rtl::Exception(QStringLiteral("Falha ao gerar o Token de Autenticação."));
        const json j = leJson(retorno);
        const QString acesso = texto(j.at("access_token"));
        // Read only for its check: a reply without token_type throws here, before anything is
        // stored.
        texto(j.at("token_type"));
        const qint64 segundos = qint64(numero(j.at("expires_in")));
        data::Query U(&conn.FDConnection());
        U.SQL().SetText(QStringLiteral(
            "UPDATE VELDA_MAT.INTEGRACAO_API SET TOKEN = :TOKEN, VALIDADE_TOKEN = :VALIDADE WHERE ID_INTEGRACAO_API = :API"));
        U.ParamByName(QStringLiteral("TOKEN"))->SetAsString(acesso);
        // The expiry counts from the moment the reply is handled: an expires_in of 1200 handled at
        // 10:00 is stored as 10:20.
        U.ParamByName(QStringLiteral("VALIDADE"))->SetAsDateTime(agora().addSecs(segundos));
        U.ParamByName(QStringLiteral("API"))->SetAsString(AIdAPI.trimmed());
        U.ExecSQL();
        conn.FDConnection().CommitAtOnce();
    } catch (const std::exception&) {
        // Whatever failed above, the caller gets this one text; the more specific messages thrown
        // inside the block do not leave it.
        throw rtl::Exception(QStringLiteral("Falha ao gerar novo token."));
    }
}

// Tells whether the newest 'A' row of the history, the kind GravaLink writes, is still within its
// validity. Without a validity the order's delivery date decides; if both are null the comparison
// is not true and gives 0. An order with no 'A' row counts as not valid. The clock here is the
// database's SYSDATE, not agora().
bool TCieloCheckout::AutorizacaoVigente(TCorvanaCheckoutConn& conn, double pedido) {
    data::Query Q(&conn.FDConnection());
    Q.SQL().SetText(QStringLiteral(
        "SELECT CASE WHEN NVL(H.VIGENCIA_AUTORIZACAO, P.DATA_ENTREGA) >= SYSDATE THEN 1 ELSE 0 END VIGENTE\n"
        "  FROM VELDA_VEN.HISTORICO_TRANSACAO_CARTAO H, VELDA_VEN.PEDIDO P\n"
        " WHERE P.SEQUENCIAL_PEDIDO = H.SEQUENCIAL_PEDIDO\n"
        "   AND H.ID_HISTORICO_TRANSACAO_CARTAO = (SELECT MAX(H2.ID_HISTORICO_TRANSACAO_CARTAO)\n"
        "                                            FROM VELDA_VEN.HISTORICO_TRANSACAO_CARTAO H2\n"
        "                                           WHERE H2.SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO AND H2.OPERACAO = 'A')"));
    Q.ParamByName(QStringLiteral("SEQUENCIAL_PEDIDO"))->SetAsFloat(pedido);
    Q.Open();
    return !Q.IsEmpty() && Q.FieldByName(QStringLiteral("VIGENTE"))->AsInteger() == 1;
}

// Records a link reply. Letter "D" clears the link and marks the card state 'C'; any other letter,
// a query's "G" included, saves the link, sets the card state to 'P' and adds a history row with
// status 1. The reply is parsed before any SQL runs, so an unreadable one leaves the order as it
// was. The parameter json hides the type alias of that name inside this method.
void TCieloCheckout::GravaLink(TCorvanaCheckoutConn& conn, const QString& letra, double pedido, const QString& json) {
    const bool exclusao = letra == QLatin1String("D");
    QString id, url;
    QVariant valor, vigencia;
    if (!exclusao) {
        if (json.trimmed().isEmpty()) throw rtl::Exception(kRetornoVazio);
        const auto j = leJson(json);
        id = texto(j.at("id"));
        url = texto(j.at("shortUrl"));
        valor = numero(j.at("price")) / 100;
        // Without an expiry from the acquirer the link is taken as valid for 360 hours, which is
        // 15 days from now.
        vigencia = j.contains("expirationDate") ? dataIso(j.at("expirationDate")) : agora().addSecs(360 * 3600);
    }
    data::Query Q(&conn.FDConnection());
    // Order and history change in one block that ends with its own COMMIT, so the caller needs
    // none.
    Q.SQL().SetText(
        exclusao ? QStringLiteral(
                       "BEGIN\n"
                       "  UPDATE VELDA_VEN.PEDIDO SET ID_LINK = NULL, URL_LINK = NULL, CARTAO_SITUACAO = 'C'\n"
                       "   WHERE SEQUENCIAL_PEDIDO = :PEDIDO;\n"
                       "  INSERT INTO VELDA_VEN.HISTORICO_TRANSACAO_CARTAO (ID_HISTORICO_TRANSACAO_CARTAO, SEQUENCIAL_PEDIDO,\n"
                       "   OPERACAO, DATA, DATA_EVENTO, VIGENCIA_AUTORIZACAO, VALOR, STATUS, LINK_PREAUTORIZACAO)\n"
                       "  VALUES (VELDA_VEN.SQ_HISTORICO_TRANSACAO_CARTAO.NEXTVAL, :PEDIDO, 'C', :AGORA, :AGORA, NULL, NULL, 5,\n"
                       "   :URL_LINK);\n"
                       "  COMMIT;\n"
                       "END;")
                 : QStringLiteral(
                       "BEGIN\n"
                       "  UPDATE VELDA_VEN.PEDIDO SET ID_LINK = :ID_LINK, URL_LINK = :URL_LINK, SITUACAO = 'E',\n"
                       "   CARTAO_SITUACAO = 'P' WHERE SEQUENCIAL_PEDIDO = :PEDIDO;\n"
                       "  INSERT INTO VELDA_VEN.HISTORICO_TRANSACAO_CARTAO (ID_HISTORICO_TRANSACAO_CARTAO, SEQUENCIAL_PEDIDO,\n"
                       "   OPERACAO, DATA, DATA_EVENTO, VIGENCIA_AUTORIZACAO, VALOR, STATUS, LINK_PREAUTORIZACAO)\n"
                       "  VALUES (VELDA_VEN.SQ_HISTORICO_TRANSACAO_CARTAO.NEXTVAL, :PEDIDO, 'A', :AGORA, :AGORA, :VIGENCIA,\n"
                       "   :VALOR, 1, :URL_LINK);\n"
                       "  VELDA_VEN.PKG_PEDIDO.INSERIR_NOTIFICACAO_LINK_PGTO(:PEDIDO);\n"
                       "  COMMIT;\n"
                       "END;"));
    liga(Q, "PEDIDO", pedido);
    liga(Q, "AGORA", agora());
    // On a deletion url was never filled, so the history row gets a NULL link.
    liga(Q, "URL_LINK", textoOuNulo(url));
    // These three parameters exist only in the saving block, so they must not be bound for a
    // deletion.
    if (!exclusao) {
        liga(Q, "ID_LINK", textoOuNulo(id));
        liga(Q, "VIGENCIA", vigencia);
        liga(Q, "VALOR", valor);
    }
    Q.ExecSQL();
}

// Records the payment found through the link, reading only the first entry of "orders". It is the
// writer that fills ORDER_NUMBER_LINK, which ConsultarPagamentoCheckoutOrderNumber requires.
void TCieloCheckout::GravaPagamentoLink(TCorvanaCheckoutConn& conn, double pedido, const QString& json) {
    if (json.trimmed().isEmpty()) throw rtl::Exception(kRetornoVazio);
    const auto j = leJson(json);
    const auto& pedidos = j.at("orders");
    if (!pedidos.is_array()) throw rtl::EConvertError(QStringLiteral("\"orders\" não é uma lista"));
    // No entry means no payment to record; the order stays unchanged and Executa still answers
    // "OK".
    if (pedidos.empty()) return;
    const auto& primeiro = pedidos.at(0);
    const QString ordem = primeiro.contains("orderNumber") ? texto(primeiro.at("orderNumber")) : QString();
    const auto& pagamento = primeiro.at("payment");
    const QDateTime criado = dataIso(pagamento.at("createdDate"));
    const int codigo = RetornaCodigoStatus(texto(pagamento.at("status")));
    const double valor = numero(pagamento.at("price")) / 100;
    QString situacao, cartao, operacao;
    // Denied (3) cancels the order with card state 'R'; expired, cancelled and chargeback (4, 5,
    // 8) cancel it with 'C'; paid and authorized (2, 7) approve both. Pending, unfinished and
    // unknown statuses write nothing, so the query can be repeated later.
    if (codigo == 3) {
        situacao = QStringLiteral("C"), cartao = QStringLiteral("R"), operacao = QStringLiteral("C");
    } else if (codigo == 4 || codigo == 5 || codigo == 8) {
        situacao = cartao = operacao = QStringLiteral("C");
    } else if (codigo == 2 || codigo == 7) {
        situacao = cartao = QStringLiteral("A"), operacao = QStringLiteral("P");
    } else {
        return;
    }
    data::Query Q(&conn.FDConnection());
    Q.SQL().SetText(QStringLiteral(
        "BEGIN\n"
        "  VELDA.PKG_RPL.ENABLE_REPLICATION_MODE;\n"
        "  UPDATE VELDA_VEN.PEDIDO SET ORDER_NUMBER_LINK = NVL(:ORDEM, ORDER_NUMBER_LINK), SITUACAO = :SITUACAO,\n"
        "   CARTAO_SITUACAO = :CARTAO, DATA_ALTERACAO = :AGORA WHERE SEQUENCIAL_PEDIDO = :PEDIDO;\n"
        "  INSERT INTO VELDA_VEN.HISTORICO_TRANSACAO_CARTAO (ID_HISTORICO_TRANSACAO_CARTAO, SEQUENCIAL_PEDIDO,\n"
        "   OPERACAO, DATA, DATA_EVENTO, VIGENCIA_AUTORIZACAO, VALOR, STATUS, LINK_PREAUTORIZACAO)\n"
        "  VALUES (VELDA_VEN.SQ_HISTORICO_TRANSACAO_CARTAO.NEXTVAL, :PEDIDO, :OPERACAO, :AGORA, :EVENTO, :VIGENCIA,\n"
        "   :VALOR, :STATUS, NULL);\n"
        "  VELDA.PKG_RPL.DISABLE_REPLICATION_MODE;\n"
        "  COMMIT;\n"
        "END;"));
    // A reply without an order number binds NULL, and the NVL in the UPDATE then keeps the number
    // already stored.
    liga(Q, "ORDEM", textoOuNulo(ordem));
    liga(Q, "SITUACAO", situacao);
    liga(Q, "CARTAO", cartao);
    liga(Q, "AGORA", agora());
    liga(Q, "PEDIDO", pedido);
    liga(Q, "OPERACAO", operacao);
    liga(Q, "EVENTO", criado);
    liga(Q, "VIGENCIA", agora().addSecs(360 * 3600));
    liga(Q, "VALOR", valor);
    liga(Q, "STATUS", codigo);
    Q.ExecSQL();
}

// Records the payment found by order number. Unlike GravaPagamentoLink it leaves the order's
// SITUACAO alone and changes only the card state, and an approved payment is logged as 'F' instead
// of 'P'. The history row is inserted even when the card state already had the new value.
void TCieloCheckout::GravaPagamentoPedido(TCorvanaCheckoutConn& conn, double pedido, const QString& json) {
    if (json.trimmed().isEmpty()) throw rtl::Exception(kRetornoVazio);
    const auto j = leJson(json);
    const auto& itens = j.at("cart").at("items");
    QString precoUnitario;
    if (!itens.empty()) {
        const auto& item = itens.at(0);
        precoUnitario = item.contains("unitPrice") ? texto(item.at("unitPrice")) : QStringLiteral("0");
    }
    const auto& pagamento = j.at("payment");
    const QDateTime criado = dataIso(pagamento.at("createdDate"));
    // Both dates are required and read before the status is looked at, so a reply without
    // finishedDate fails whatever its status is.
    const QDateTime finalizado = dataIso(pagamento.at("finishedDate"));
    const int codigo = RetornaCodigoStatus(texto(pagamento.at("status")));
    const QString autorizacao = pagamento.contains("authorizationCode") ? texto(pagamento.at("authorizationCode")) : QString();
    const QString bandeira = pagamento.contains("brand") ? texto(pagamento.at("brand")) : QString();
    QString cartao, operacao;
    if (codigo == 3) {
        cartao = QStringLiteral("R"), operacao = QStringLiteral("C");
    } else if (codigo == 4 || codigo == 5 || codigo == 8) {
        cartao = operacao = QStringLiteral("C");
    } else if (codigo == 2 || codigo == 7) {
        cartao = QStringLiteral("A"), operacao = QStringLiteral("F");
    } else {
        return;
    }
    // numero takes JSON, so the price text is wrapped as a JSON string; the type is written in
    // full because the parameter json hides the alias. "1500" gives 15. A cart without items
    // leaves the text empty, and numero then throws before anything is written.
    const double valor = numero(nlohmann::ordered_json(precoUnitario.toStdString())) / 100;
    data::Query Q(&conn.FDConnection());
    // An order without a card state yet takes the new one too.
    Q.SQL().SetText(QStringLiteral(
        "BEGIN\n"
        "  UPDATE VELDA_VEN.PEDIDO SET CARTAO_SITUACAO = :CARTAO\n"
        "   WHERE SEQUENCIAL_PEDIDO = :PEDIDO AND (CARTAO_SITUACAO IS NULL OR CARTAO_SITUACAO <> :CARTAO);\n"
        "  INSERT INTO VELDA_VEN.HISTORICO_TRANSACAO_CARTAO (ID_HISTORICO_TRANSACAO_CARTAO, SEQUENCIAL_PEDIDO,\n"
        "   OPERACAO, DATA, DATA_EVENTO, VIGENCIA_AUTORIZACAO, VALOR, STATUS, BANDEIRA, CODIGO_AUTORIZACAO)\n"
        "  VALUES (VELDA_VEN.SQ_HISTORICO_TRANSACAO_CARTAO.NEXTVAL, :PEDIDO, :OPERACAO, :AGORA, :EVENTO, :VIGENCIA,\n"
        "   :VALOR, :STATUS, :BANDEIRA, :AUTORIZACAO);\n"
        "  COMMIT;\n"
        "END;"));
    liga(Q, "CARTAO", cartao);
    liga(Q, "PEDIDO", pedido);
    liga(Q, "OPERACAO", operacao);
    liga(Q, "AGORA", agora());
    liga(Q, "EVENTO", criado);
    // The validity runs 15 days from the end of the payment, not from now as in
    // GravaPagamentoLink.
    liga(Q, "VIGENCIA", finalizado.addSecs(360 * 3600));
    liga(Q, "VALOR", valor);
    liga(Q, "STATUS", codigo);
    liga(Q, "BANDEIRA", textoOuNulo(bandeira));
    liga(Q, "AUTORIZACAO", textoOuNulo(autorizacao));
    Q.ExecSQL();
}

// Records a capture ("U") or a void ("D") and returns the outcome as text; a refused capture comes
// back as a message with nothing written.
QString TCieloCheckout::GravaCaptura(TCorvanaCheckoutConn& conn, const QString& letra, const TPedido& p,
                                     const QString& json) {
    if (json.trimmed().isEmpty()) return kRetornoVazio;
    const auto j = leJson(json);
    const auto& s = j.at("status");
    // The status is accepted as an integer or as a numeric text; other words fail in numero.
    const int status = s.is_number_integer() ? s.get<int>() : int(numero(s));
    const bool captura = letra == QLatin1String("U");
    // Only paid (2) and authorized (7) get past this block for a capture; the other codes return
    // their reason.
    if (captura) {
        QString motivo;
        switch (status) {
            case 1:
            case 6: motivo = QStringLiteral("Transação em processamento"); break;
            case 3: motivo = QStringLiteral("Transação não autorizada"); break;
            case 4: motivo = QStringLiteral("Transação expirada"); break;
            case 5: motivo = QStringLiteral("Transação cancelada pelo logista"); break;
            case 8: motivo = QStringLiteral("Transação cancelada pelo cliente"); break;
            default: break;
        }
        if (!motivo.isEmpty()) return QStringLiteral("Erro ao capturar a transação: ") + motivo;
        // A status the acquirer does not define is no capture.
        if (status < 1 || status > 8) return QStringLiteral("Erro ao capturar a transação: ") + json;
    }
    // Only a void can arrive here with a code outside 1 to 8; it is answered "OK" without a
    // history row.
    if (status < 1 || status > 8) return QStringLiteral("OK");
    data::Query Q(&conn.FDConnection());
    Q.SQL().SetText(QStringLiteral(
        "BEGIN\n"
        "  UPDATE VELDA_VEN.PEDIDO SET CARTAO_SITUACAO = :CARTAO WHERE SEQUENCIAL_PEDIDO = :PEDIDO;\n"
        "  INSERT INTO VELDA_VEN.HISTORICO_TRANSACAO_CARTAO (ID_HISTORICO_TRANSACAO_CARTAO, SEQUENCIAL_PEDIDO,\n"
        "   OPERACAO, DATA, DATA_EVENTO, VALOR, STATUS)\n"
        "  VALUES (VELDA_VEN.SQ_HISTORICO_TRANSACAO_CARTAO.NEXTVAL, :PEDIDO, :OPERACAO, :AGORA, :AGORA, :VALOR, :STATUS);\n"
        "  COMMIT;\n"
        "END;"));
    liga(Q, "CARTAO", captura ? QStringLiteral("A") : QStringLiteral("C"));
    liga(Q, "PEDIDO", p.sequencial);
    liga(Q, "OPERACAO", captura ? QStringLiteral("V") : QStringLiteral("C"));
    liga(Q, "AGORA", agora());
    // The amount recorded is that of the titles, from cents: "12345" is stored as 123.45. Without
    // titles it equals the amount sent.
    liga(Q, "VALOR", p.valorTotalNota.toDouble() / 100);
    liga(Q, "STATUS", status);
    Q.ExecSQL();
    return QStringLiteral("OK");
}

// Carries out one operation from start to end. Exceptions raised in its steps become the returned
// text, so callers must compare the result with "OK" rather than catch. The checks come first,
// then the resource, the token, the request and last the recording, so a failed check sends
// nothing to the acquirer.
QString TCieloCheckout::Executa(const TOperacao& op, const QString& AIdPedido, QString& AJsonRetorno) {
    auto conn = std::make_unique<TCorvanaCheckoutConn>();
    QString result;
    try {
        const double sequencial = numeroPedido(AIdPedido);
        // Runs before lePedido so that the amount is read after this update. An empty or "0" order
        // skips it.
        if (op.recurso == QLatin1String("CriarLinkPagamento") && !AIdPedido.isEmpty() && AIdPedido != QLatin1String("0")) {
            data::Query Q(&conn->FDConnection());
            Q.SQL().SetText(QStringLiteral(
                "BEGIN VELDA_VEN.PKG_PEDIDO.ATUALIZA_PERC_PRE_AUTORIZACAO(:SEQUENCIAL_PEDIDO); COMMIT; END;"));
            Q.ParamByName(QStringLiteral("SEQUENCIAL_PEDIDO"))->SetAsFloat(sequencial);
            Q.ExecSQL();
        }
        TPedido p;
        double valorTotal = 0, enviado = 0;
        QVariant titulos;
        lePedido(conn->FDConnection(), sequencial, p.numero, p.idLink, p.ordem, p.situacao, p.cartaoSituacao,
                 p.tipoIntegracao, p.idApi, valorTotal, enviado, titulos, p.parcelas);
        p.sequencial = sequencial;
        // Only charge species with integration type "1" belong to this checkout; an order without
        // a species has an empty type and is refused here too.
        if (p.tipoIntegracao.trimmed() != QLatin1String("1"))
            throw rtl::Exception(QStringLiteral("Espécie de Cobrança não configurada para Checkout Cielo, Verifique."));
        p.valorTotal = textoInteiro(valorTotal, 2);
        p.valorEnviado = textoInteiro(enviado, 2);
        // Without titles the invoice total is set to the amount sent, so the comparison in the
        // capture case finds them equal and the whole amount is used.
        p.valorTotalNota = titulos.isNull() ? p.valorEnviado : textoInteiro(titulos.toDouble(), 2);
        double peso = 0;
        leItens(conn->FDConnection(), sequencial, peso, p.descricao);
        p.peso = textoInteiro(peso, 3);

        if (op.exigeLink && p.idLink.trimmed().isEmpty())
            throw rtl::Exception(QStringLiteral("ID Link Checkout Cielo não localizado, Verifique."));
        if (op.exigeOrdem && p.ordem.isEmpty())
            throw rtl::Exception(QStringLiteral("Order Number Link não gerado para o pedido, Verifique."));
        // The card state 'C' is written by a recorded void, a deleted link or a payment found
        // cancelled, expired or charged back, so none of these can be voided afterwards.
        if (op.anulacao && p.cartaoSituacao == QLatin1String("C"))
            throw rtl::Exception(QStringLiteral("A Transação já está cancelado no sistema Cielo, Verifique."));
        QString parametro;
        json corpo = json::object();
        // Only the link's payment query changes these two flags; the other operations pass false
        // and true to RequestJson.
        bool verifica = false, vigente = true;
        switch (op.escritor) {
            case TEscritor::Link:
                // Only creating and updating send a document; querying and deleting leave the body
                // an empty object and identify the link by the path.
                if (op.letra == QLatin1String("I") || op.letra == QLatin1String("U"))
                    corpo = DocumentoLink(p, op.letra == QLatin1String("I"));
                if (op.exigeLink) parametro = segmento(p.idLink);
                break;
            case TEscritor::PagamentoLink:
                parametro = segmento(p.idLink) + QStringLiteral("/payments");
                verifica = true;
                vigente = AutorizacaoVigente(*conn, sequencial);
                break;
            case TEscritor::PagamentoPedido: parametro = segmento(p.ordem); break;
            case TEscritor::Captura: {
                // Voids pass through this case too. The amount is added only when it differs from
                // the one sent: with "10000" sent and titles of "9550" the path ends in
                // "?amount=9550", while equal amounts add nothing. A higher invoice total stops
                // here. The texts are compared as numbers because as text "9550" would rank above
                // "10000".
                if (p.valorEnviado.toDouble() < p.valorTotalNota.toDouble())
                    throw rtl::Exception(QStringLiteral(
                        "O Valor Total da Nota Fiscal é maior que o Valor enviado para Pagamento Cartão de Crédito, Verifique."));
                parametro = segmento(p.ordem) + op.sufixo;
                if (p.valorEnviado.toDouble() != p.valorTotalNota.toDouble())
                    parametro += QStringLiteral("?amount=") + p.valorTotalNota;
                break;
            }
        }
        // A resource the console does not offer is an installation to finish: nothing is sent, nothing
        // recorded, and the caller is told so.
        if (!conn->RecursoHabilitado(p.idApi, op.recurso)) {
            result = QStringLiteral("Atenção, recurso ") + op.recurso + QStringLiteral(" não parametrizado na API ") +
                     p.idApi + QStringLiteral(", verifique no console de Integração.");
        } else {
            // A failure of the token or the request becomes the result here; as it is not "OK",
            // the recording below is skipped.
            try {
                RenovaToken(*conn, p.idApi, AIdPedido);
                int status = 0;
                result = conn->RequestJson(p.idApi, op.letra, conn->RetornaNomeServico(p.idApi, op.recurso), op.recurso,
                                           AIdPedido, corpo, parametro, status, AJsonRetorno, op.letra,
                                           TAutenticacao::OAUTH2, verifica, vigente);
            } catch (const std::exception& e) {
                result = mensagem(e);
            }
            if (result == QLatin1String("OK")) {
                try {
                    switch (op.escritor) {
                        case TEscritor::Link: GravaLink(*conn, op.letra, sequencial, AJsonRetorno); break;
                        case TEscritor::PagamentoLink: GravaPagamentoLink(*conn, sequencial, AJsonRetorno); break;
                        case TEscritor::PagamentoPedido: GravaPagamentoPedido(*conn, sequencial, AJsonRetorno); break;
                        case TEscritor::Captura:
                            // The request letter is "U" for captures and voids alike, so the
                            // writer is told which one it is through anulacao.
                            result = GravaCaptura(*conn, op.anulacao ? QStringLiteral("D") : QStringLiteral("U"), p,
                                                  AJsonRetorno);
                            break;
                    }
                } catch (const std::exception& e) {
                    // The acquirer has already accepted the request at this point. The message
                    // reports that recording failed, while AJsonRetorno still holds the reply.
                    result = mensagem(e);
                }
            }
        }
    } catch (const std::exception& e) {
        result = mensagem(e);
    }
    // Closing is attempted after success and failure alike, and an error in it is dropped so that
    // it does not replace the operation's result.
    try {
        conn->Fecha();
    } catch (const std::exception&) {
    }
    return result;
}

// Needs neither a link nor an order number. It is the one operation that first refreshes the
// order's pre-authorization percentage.
QString TCieloCheckout::CriarLinkPagamento(const QString& AIdPedido, QString& AJsonRetorno) {
    return Executa({QStringLiteral("CriarLinkPagamento"), QStringLiteral("I"), TEscritor::Link, false, false, false, {}, false},
                   AIdPedido, AJsonRetorno);
}

// Sends the current amount, weight and description to the existing link; the reply is saved like
// that of a new link.
QString TCieloCheckout::AtualizarLinkPagamento(const QString& AIdPedido, QString& AJsonRetorno) {
    return Executa({QStringLiteral("AtualizarLinkPagamento"), QStringLiteral("U"), TEscritor::Link, true, false, false, {}, false},
                   AIdPedido, AJsonRetorno);
}

// The reply is saved as well as returned, so a query also rewrites the order's link fields and
// adds a history row.
QString TCieloCheckout::ConsultarLinkPagamento(const QString& AIdPedido, QString& AJsonRetorno) {
    return Executa({QStringLiteral("ConsultarLinkPagamento"), QStringLiteral("G"), TEscritor::Link, true, false, false, {}, false},
                   AIdPedido, AJsonRetorno);
}

// Once the acquirer answers "OK", GravaLink clears the link without reading the reply, which may
// be empty.
QString TCieloCheckout::ExcluirLinkPagamento(const QString& AIdPedido, QString& AJsonRetorno) {
    return Executa({QStringLiteral("ExcluirLinkPagamento"), QStringLiteral("D"), TEscritor::Link, true, false, false, {}, false},
                   AIdPedido, AJsonRetorno);
}

// Asks for "<link id>/payments". Run it before the query by order number, which is refused while
// ORDER_NUMBER_LINK is empty.
QString TCieloCheckout::ConsultarPagamentoIDLink(const QString& AIdPedido, QString& AJsonRetorno) {
    return Executa({QStringLiteral("ConsultarPagamentoIDLink"), QStringLiteral("G"), TEscritor::PagamentoLink, true, false,
                    false, {}, false},
                   AIdPedido, AJsonRetorno);
}

QString TCieloCheckout::ConsultarPagamentoCheckoutOrderNumber(const QString& AIdPedido, QString& AJsonRetorno) {
    return Executa({QStringLiteral("ConsultarPagamentoCheckoutOrderNumber"), QStringLiteral("G"),
                    TEscritor::PagamentoPedido, false, true, false, {}, false},
                   AIdPedido, AJsonRetorno);
}

// Captures through "<order number>/capture", in full or for the lower invoice total.
QString TCieloCheckout::CapturarTransacao(const QString& AIdPedido, QString& AJsonRetorno) {
    return Executa({QStringLiteral("CapturarTransacao"), QStringLiteral("U"), TEscritor::Captura, false, false, true,
                    QStringLiteral("/capture"), false},
                   AIdPedido, AJsonRetorno);
}

// Follows the capture's path with "/void" instead. The last option sets anulacao, which turns on
// the check for an already cancelled transaction and makes GravaCaptura record 'C'.
QString TCieloCheckout::CancelarTransacao(const QString& AIdPedido, QString& AJsonRetorno) {
    return Executa({QStringLiteral("CancelarTransacao"), QStringLiteral("U"), TEscritor::Captura, false, false, true,
                    QStringLiteral("/void"), true},
                   AIdPedido, AJsonRetorno);
}
