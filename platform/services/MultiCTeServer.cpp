/*
 * Plays a freight SOAP service over a loopback HTTP server, keeping its own loads, orders and file
 * tokens. Requests come in through Atende, which holds mutex_ to the end, records the request,
 * checks service and token, then branches on the operation name. With emiteDocumentos on, orders
 * are parsed out of the envelope into cargas_, uploaded NF-e files give tokens, and integrating a
 * token completes an order. Load status and CT-e documents are not stored but worked out from that
 * state at each query. Start restores the state from a JSON file, and operations that change it
 * write it back.
 */
#include "platform/services/MultiCTeServer.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QSaveFile>

#include "platform/edocs/ConversorNFe.h"
#include "platform/edocs/DacteCTe.h"
#include "platform/rtl/FusoHorario.h"
#include "platform/services/EdocManagerTexto.h"
#include "platform/rtl/Relogio.h"

namespace services {

namespace {

const char* kEnvelopeNs = "http://www.w3.org/2003/05/soap-envelope";
const char* kServicoNs = "http://tempuri.org/";

// Covers &, <, > and the double quote, which is enough for element text and for attributes in
// double quotes.
QString Esc(const QString& s) {
    return s.toHtmlEscaped();
}

// The value is escaped but the name is not, so nested markup must be concatenated around El:
// passed as v it would arrive as plain text.
QString El(const QString& n, const QString& v) {
    return QStringLiteral("<a:") + n + QLatin1Char('>') + Esc(v) + QStringLiteral("</a:") + n +
           QLatin1Char('>');
}

// The text of the first element of that local name (any prefix) in a piece of the envelope.
QString Texto(const QString& xml, const QString& nome) {
    // The name must be followed at once by '>' and the text at once by a closing tag, so an
    // element with attributes or with children is skipped and the search goes on. Nome goes into
    // the pattern as it is and must be a plain name. No match gives an empty string.
    const QRegularExpression re(QStringLiteral("<(?:[A-Za-z0-9]+:)?") + nome + QStringLiteral(">([^<]*)</"));
    return re.match(xml).captured(1).trimmed();
}

// The block of an element of that local name, its tags included; empty when absent.
QString Bloco(const QString& xml, const QString& nome) {
    // The blank or '>' after the name keeps "protocolo" from matching "protocoloIntegracaoCarga".
    // The lazy body stops at the first closing tag of that name, so a block nested in one of the
    // same name would end it early.
    const QRegularExpression re(QStringLiteral("<(?:[A-Za-z0-9]+:)?") + nome + QStringLiteral("[ >].*?</(?:[A-Za-z0-9]+:)?") +
                                    nome + QLatin1Char('>'),
                                QRegularExpression::DotMatchesEverythingOption);
    return re.match(xml).captured(0);
}

// Escapes text inside the CT-e. The finished CT-e is escaped once more by El when it travels in
// the reply, and the caller's SOAP parser takes off that outer layer.
QString Xml(const QString& s) {
    return s.toHtmlEscaped();
}

// The instant on the clock of the state of that IBGE code ("50" MS), and written with its offset.
QDateTime NoFuso(const QDateTime& instante, const QString& cUF) {
    return rtl::NoFuso(instante, rtl::FusoDoCodigoUF(cUF));
}

QString DataHoraXml(const QDateTime& instante, const QString& cUF) {
    return rtl::DataHoraComFuso(instante, rtl::FusoDoCodigoUF(cUF));
}

// The decimal separator is a point whatever the locale, as the XML amounts need: 1234.5 gives
// "1234.50".
QString Num(double v) {
    return QString::number(v, 'f', 2);
}

}  // namespace

MultiCTeServer::MultiCTeServer() = default;
MultiCTeServer::~MultiCTeServer() {
    // The handler given to the server holds this, so answering has to end before the members it
    // uses are destroyed.
    Stop();
}

void MultiCTeServer::Start() {
    // The state is read before the port opens, so the first request already finds the old loads
    // and counters.
    Carrega();
    server_.Start([this](HttpExchange& x) { Atende(x); });
}

void MultiCTeServer::PreferePorta(int porta) {
    // Takes effect at the next Start, so it has to be called before it.
    server_.PreferPort(porta);
}

void MultiCTeServer::DefineArquivoEstado(const QString& caminho) {
    // Set it before Start: Carrega reads the path there, and this write takes no lock. An empty
    // path turns off both loading and saving.
    arquivoEstado_ = caminho;
}

QList<MultiCTeServer::Carga> MultiCTeServer::Cargas() const {
    // The caller gets its own copy and can walk it while requests keep changing the loads.
    std::lock_guard<std::mutex> l(mutex_);
    return cargas_;
}

MultiCTeServer::Carga* MultiCTeServer::CargaDe(int protocolo) {
    // The caller must hold mutex_. The pointer leads into cargas_ and is good only until that list
    // is changed; an unknown protocol gives null.
    for (Carga& c : cargas_)
        if (c.protocolo == protocolo) return &c;
    return nullptr;
}

// What one AdicionarCarga accepted: the order under its load, the load closed with its last NF-e.
void MultiCTeServer::Registra(const QString& corpo, int protocoloCarga, int protocoloPedido, bool fecha) {
    Carga* carga = CargaDe(protocoloCarga);
    if (!carga) {
        cargas_.append(Carga{});
        // Taken after the append, which may move the elements of the list.
        carga = &cargas_.last();
        carga->protocolo = protocoloCarga;
    }
    // The load's own data are rewritten by each order, so the last order sent decides them.
    carga->numeroCarga = Texto(corpo, QStringLiteral("NumeroCarga"));
    // CPFCNPJ, RazaoSocial and IBGE are read for the sender and for the recipient alike, so each
    // is looked up inside its own block; over the whole body Texto would take the first one for
    // both.
    const QString remetente = Bloco(corpo, QStringLiteral("Remetente"));
    carga->remetenteDocumento = Texto(remetente, QStringLiteral("CPFCNPJ"));
    carga->remetenteNome = Texto(remetente, QStringLiteral("RazaoSocial"));
    carga->remetenteIbge = Texto(remetente, QStringLiteral("IBGE"));
    carga->remetenteCidade = Texto(Bloco(remetente, QStringLiteral("Cidade")), QStringLiteral("Descricao"));
    const QString transportadora = Bloco(corpo, QStringLiteral("TransportadoraEmitente"));
    carga->transportadoraCnpj = Texto(transportadora, QStringLiteral("CNPJ"));
    carga->transportadoraNome = Texto(transportadora, QStringLiteral("RazaoSocial"));
    Pedido pedido;
    pedido.protocolo = protocoloPedido;
    pedido.numero = Texto(corpo, QStringLiteral("NumeroPedidoEmbarcador"));
    const QString destinatario = Bloco(corpo, QStringLiteral("Destinatario"));
    pedido.destinatarioDocumento = Texto(destinatario, QStringLiteral("CPFCNPJ"));
    pedido.destinatarioNome = Texto(destinatario, QStringLiteral("RazaoSocial"));
    pedido.destinatarioIbge = Texto(destinatario, QStringLiteral("IBGE"));
    pedido.destinatarioCidade = Texto(Bloco(destinatario, QStringLiteral("Cidade")), QStringLiteral("Descricao"));
    // Only the text after the last closing Destinatario tag is searched, so a PesoBruto placed
    // earlier is not taken for the order's. Without that tag, section gives the whole body; a
    // missing or unreadable weight counts as 0.
    pedido.pesoBruto = Texto(corpo.section(QStringLiteral("</c:Destinatario>"), -1), QStringLiteral("PesoBruto")).toDouble();
    // A resend of an order replaces what the load held of it.
    for (qsizetype i = carga->pedidos.size() - 1; i >= 0; --i)
        if (carga->pedidos[i].numero == pedido.numero) carga->pedidos.removeAt(i);
    // A resent order comes back under a new protocol, so its invoices have to be integrated under
    // that one; the earlier protocol no longer finds an order in this load.
    carga->pedidos << pedido;
    if (fecha && !carga->fechada) {
        carga->fechada = true;
        // Set once per load, because the issue date and the access key of its CT-es come from it.
        // The clock runs with mutex_ held, so it must not call a method that locks, such as
        // Cargas.
        carga->fechamento = relogio();
    }
}

QString MultiCTeServer::Situacao(int protocolo) const {
    for (const Carga& c : cargas_) {
        if (c.protocolo != protocolo) continue;
        // A load waits for invoices while it is open or while one of its orders is not integrated:
        // with two of three orders done it is still AgNFe.
        if (!c.fechada) return QStringLiteral("AgNFe");
        for (const Pedido& p : c.pedidos)
            if (!p.integrado) return QStringLiteral("AgNFe");
        return QStringLiteral("EmTransporte");
    }
    // A protocol that was not recorded gets the configured status instead of an error.
    return situacaoCarga;
}

MultiCTeServer::CTe MultiCTeServer::EmiteCTe(const Carga& carga, const Pedido& pedido, double fretePorKg,
                                             double aliquotaICMS) {
    // The key needs exactly 14 digits: punctuation goes, a short number is filled with zeros on
    // the left and a long one keeps its last 14. "1.234" becomes "00000000001234".
    QString cnpj = carga.transportadoraCnpj;
    cnpj.remove(QRegularExpression(QStringLiteral("[^0-9]")));
    cnpj = cnpj.rightJustified(14, QLatin1Char('0')).right(14);
    // An IBGE city code starts with the two digits of its state; a sender without one is placed in
    // "50".
    const QString cUF = carga.remetenteIbge.size() >= 2 ? carga.remetenteIbge.left(2) : QStringLiteral("50");
    // The closing instant makes repeated queries give the same key. The current time is used only
    // when no valid closing is held, and then the date follows the moment of the query.
    const QDateTime emissao = NoFuso(carga.fechamento.isValid() ? carga.fechamento : rtl::AgoraUtc(), cUF);
    const QString numero = QString::number(pedido.protocolo).rightJustified(9, QLatin1Char('0')).right(9);
    // Spreads the order protocol over eight digits in a repeatable way: 123 * 7919 = 974037 gives
    // "00974037". The LL factor makes the product 64 bits wide, so a large protocol does not
    // overflow int.
    const QString codigo = QString::number((pedido.protocolo * 7919LL) % 100000000LL).rightJustified(8, QLatin1Char('0'));
    // The widths must add up to 43: state 2, year and month 4, CNPJ 14, model 2, series 3, number
    // 9, emission type 1, code 8. The check digit makes 44.
    const QString chave43 = cUF + emissao.toString(QStringLiteral("yyMM")) + cnpj + QStringLiteral("57") +
                            QStringLiteral("001") + numero + QLatin1Char('1') + codigo;
    const QString chave = chave43 + QString::number(edocs::DigitoChaveAcesso(chave43));
    // Rounded to cents here so that the tax is computed on the amount printed: 333 kg at 0.125 is
    // 41.625, which becomes 41.63.
    const double valor = std::round(pedido.pesoBruto * fretePorKg * 100) / 100;
    // The rate is a percentage, so valor * rate is already the tax in cents: 41.63 at 12 gives
    // 499.56, rounded to 500, which is 5.00.
    const double icms = std::round(valor * aliquotaICMS) / 100;
    const QString ufIni = carga.remetenteIbge.left(2), ufFim = pedido.destinatarioIbge.left(2);
    // 5353 is for transport within one state and 6353 for transport between states; two missing
    // city codes compare equal and give 5353.
    const QString cfop = ufIni == ufFim ? QStringLiteral("5353") : QStringLiteral("6353");
    // Eleven digits are a person's CPF; any other length, none included, is written as a CNPJ.
    auto documento = [](const QString& d) {
        QString digitos = d;
        digitos.remove(QRegularExpression(QStringLiteral("[^0-9]")));
        return (digitos.size() == 11 ? QStringLiteral("<CPF>") + digitos + QStringLiteral("</CPF>")
                                     : QStringLiteral("<CNPJ>") + digitos + QStringLiteral("</CNPJ>"));
    };
    // Also used as the destination's state below when the recipient's code gives none.
    const QString sigla = edocmanager::UfDoCodigo(cUF);
    const QString dhEmi = DataHoraXml(emissao, cUF);
    // The authority's answer a minute after the issue.
    const QString dhRecbto = DataHoraXml(emissao.addSecs(60), cUF);
    // Fifteen digits: "1", state, two-digit year and the order protocol in ten. Order 123 issued
    // in 2024 in state 50 gives "150240000000123".
    const QString protocolo = QStringLiteral("1") + cUF + emissao.toString(QStringLiteral("yy")) +
                              QString::number(pedido.protocolo).rightJustified(10, QLatin1Char('0')).right(10);
    // cUF, cCT, mod, serie, nCT, tpEmis and cDV repeat parts of the access key, so a change to
    // either side must be made in both. The number loses its leading zeros in nCT, while the key
    // keeps them. Names and cities are free text and go through Xml.
    QString xml =
        QStringLiteral("<cteProc xmlns=\"http://www.portalfiscal.inf.br/cte\" versao=\"4.00\"><CTe><infCte Id=\"CTe") +
        chave + QStringLiteral("\" versao=\"4.00\"><ide><cUF>") + cUF + QStringLiteral("</cUF><cCT>") + codigo +
        QStringLiteral("</cCT><CFOP>") + cfop + QStringLiteral("</CFOP><natOp>PRESTACAO DE SERVICO DE TRANSPORTE</natOp>") +
        QStringLiteral("<mod>57</mod><serie>1</serie><nCT>") + QString::number(numero.toLongLong()) +
        QStringLiteral("</nCT><dhEmi>") + dhEmi + QStringLiteral("</dhEmi><tpImp>1</tpImp><tpEmis>1</tpEmis><cDV>") +
        chave.right(1) + QStringLiteral("</cDV><tpAmb>2</tpAmb><tpCTe>0</tpCTe><modal>01</modal><tpServ>0</tpServ>") +
        QStringLiteral("<cMunIni>") + carga.remetenteIbge + QStringLiteral("</cMunIni><xMunIni>") + Xml(carga.remetenteCidade) +
        QStringLiteral("</xMunIni><UFIni>") + sigla + QStringLiteral("</UFIni><cMunFim>") + pedido.destinatarioIbge +
        QStringLiteral("</cMunFim><xMunFim>") + Xml(pedido.destinatarioCidade) + QStringLiteral("</xMunFim><UFFim>") +
        (edocmanager::UfDoCodigo(ufFim).isEmpty() ? sigla : edocmanager::UfDoCodigo(ufFim)) +
        QStringLiteral("</UFFim><toma3><toma>0</toma></toma3></ide><emit><CNPJ>") + cnpj + QStringLiteral("</CNPJ><xNome>") +
        Xml(carga.transportadoraNome) + QStringLiteral("</xNome></emit><rem>") + documento(carga.remetenteDocumento) +
        QStringLiteral("<xNome>") + Xml(carga.remetenteNome) + QStringLiteral("</xNome></rem><dest>") +
        documento(pedido.destinatarioDocumento) + QStringLiteral("<xNome>") + Xml(pedido.destinatarioNome) +
        QStringLiteral("</xNome></dest><vPrest><vTPrest>") + Num(valor) + QStringLiteral("</vTPrest><vRec>") + Num(valor) +
        QStringLiteral("</vRec><Comp><xNome>FRETE PESO</xNome><vComp>") + Num(valor) +
        QStringLiteral("</vComp></Comp></vPrest><imp><ICMS><ICMS00><CST>00</CST><vBC>") + Num(valor) +
        QStringLiteral("</vBC><pICMS>") + Num(aliquotaICMS) + QStringLiteral("</pICMS><vICMS>") + Num(icms) +
        QStringLiteral("</vICMS></ICMS00></ICMS></imp><infCTeNorm><infCarga><vCarga>0.00</vCarga><proPred>CARGA GERAL</proPred>"
                       "<infQ><cUnid>01</cUnid><tpMed>PESO BRUTO</tpMed><qCarga>") +
        QString::number(pedido.pesoBruto, 'f', 4) + QStringLiteral("</qCarga></infQ></infCarga><infDoc>");
    // The key is empty when the uploaded file had none or the token was not known; infDoc then
    // stays without an invoice.
    if (!pedido.chaveNFe.isEmpty())
        xml += QStringLiteral("<infNFe><chave>") + pedido.chaveNFe + QStringLiteral("</chave></infNFe>");
    xml += QStringLiteral("</infDoc></infCTeNorm><compl><xObs>Carga ") + Xml(carga.numeroCarga) +
           QStringLiteral(" - pedido ") + Xml(pedido.numero) +
           QStringLiteral("</xObs></compl></infCte></CTe><protCTe versao=\"4.00\"><infProt><tpAmb>2</tpAmb><chCTe>") +
           chave + QStringLiteral("</chCTe><dhRecbto>") + dhRecbto + QStringLiteral("</dhRecbto><nProt>") + protocolo +
           QStringLiteral("</nProt><cStat>100</cStat><xMotivo>Autorizado o uso do CT-e</xMotivo></infProt></protCTe></cteProc>");
    CTe c;
    c.chave = chave;
    // The same instant as dhEmi in the XML, in the day-first form of the service's reply.
    c.dataEmissao = emissao.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
    c.situacao = QStringLiteral("Autorizada");
    c.xml = xml;
    // Nine digits at most, so the number fits an int.
    c.numero = numero.toInt();
    c.serie = 1;
    // Drawn from the finished XML, so the printed document and the XML carry the same data.
    c.pdf = edocs::PdfDacte(xml);
    c.protocolosPedidos = {pedido.protocolo};
    return c;
}

QList<MultiCTeServer::CTe> MultiCTeServer::CTesDe(int protocolo) const {
    QList<CTe> lista;
    for (const Carga& c : cargas_) {
        // An open load yields nothing. A closed one yields a CT-e for each integrated order, so
        // some can be listed while Situacao still answers AgNFe for the rest.
        if (c.protocolo != protocolo || !c.fechada) continue;
        for (const Pedido& p : c.pedidos)
            if (p.integrado) lista << EmiteCTe(c, p, fretePorKg, aliquotaICMS);
    }
    return lista;
}

void MultiCTeServer::Carrega() {
    if (arquivoEstado_.isEmpty()) return;
    QFile arquivo(arquivoEstado_);
    // Without a readable file, as on a first run, the configured counters and the state in memory
    // stay as they are.
    if (!arquivo.open(QIODevice::ReadOnly)) return;
    const QJsonObject o = QJsonDocument::fromJson(arquivo.readAll()).object();
    std::lock_guard<std::mutex> l(mutex_);
    // The larger value wins, so numbers already given out are not repeated: configured 1000 and
    // saved 1042 go on from 1042. A missing field reads as 0 and leaves the configured one.
    primeiroProtocoloCarga = std::max(primeiroProtocoloCarga, o.value(QStringLiteral("proximoProtocoloCarga")).toInt());
    primeiroProtocoloPedido = std::max(primeiroProtocoloPedido, o.value(QStringLiteral("proximoProtocoloPedido")).toInt());
    proximoTokenNF = std::max(proximoTokenNF, o.value(QStringLiteral("proximoTokenNF")).toInt());
    // A load left open goes on after a restart: the next order joins it instead of opening
    // another.
    cargaAtual_ = o.value(QStringLiteral("cargaAberta")).toInt();
    // The saved base already includes the orders counted so far. From base 500 with three orders,
    // 503 was saved; the next order must get 503 + 0, and a count left at 3 would skip to 506.
    pedidos_ = 0;
    const QJsonObject tokens = o.value(QStringLiteral("tokens")).toObject();
    // Saved tokens are merged into those in memory, while the loads below replace the list.
    for (auto it = tokens.begin(); it != tokens.end(); ++it) tokens_[it.key()] = it.value().toString();
    cargas_.clear();
    for (const QJsonValue& v : o.value(QStringLiteral("cargas")).toArray()) {
        const QJsonObject c = v.toObject();
        Carga carga;
        carga.protocolo = c.value(QStringLiteral("protocolo")).toInt();
        carga.numeroCarga = c.value(QStringLiteral("numeroCarga")).toString();
        carga.remetenteDocumento = c.value(QStringLiteral("remetenteDocumento")).toString();
        carga.remetenteNome = c.value(QStringLiteral("remetenteNome")).toString();
        carga.remetenteIbge = c.value(QStringLiteral("remetenteIbge")).toString();
        carga.remetenteCidade = c.value(QStringLiteral("remetenteCidade")).toString();
        carga.transportadoraCnpj = c.value(QStringLiteral("transportadoraCnpj")).toString();
        carga.transportadoraNome = c.value(QStringLiteral("transportadoraNome")).toString();
        carga.fechada = c.value(QStringLiteral("fechada")).toBool();
        // An open load was saved with an empty text, which reads back as an invalid date.
        carga.fechamento = QDateTime::fromString(c.value(QStringLiteral("fechamento")).toString(), Qt::ISODate);
        for (const QJsonValue& pv : c.value(QStringLiteral("pedidos")).toArray()) {
            const QJsonObject p = pv.toObject();
            Pedido pedido;
            pedido.protocolo = p.value(QStringLiteral("protocolo")).toInt();
            pedido.numero = p.value(QStringLiteral("numero")).toString();
            pedido.token = p.value(QStringLiteral("token")).toString();
            pedido.chaveNFe = p.value(QStringLiteral("chaveNFe")).toString();
            pedido.destinatarioDocumento = p.value(QStringLiteral("destinatarioDocumento")).toString();
            pedido.destinatarioNome = p.value(QStringLiteral("destinatarioNome")).toString();
            pedido.destinatarioIbge = p.value(QStringLiteral("destinatarioIbge")).toString();
            pedido.destinatarioCidade = p.value(QStringLiteral("destinatarioCidade")).toString();
            pedido.pesoBruto = p.value(QStringLiteral("pesoBruto")).toDouble();
            pedido.integrado = p.value(QStringLiteral("integrado")).toBool();
            carga.pedidos << pedido;
        }
        cargas_ << carga;
    }
}

void MultiCTeServer::Grava() const {
    // Runs with mutex_ already held by Atende and must not lock it again, since std::mutex is not
    // recursive.
    if (arquivoEstado_.isEmpty()) return;
    QJsonObject o;
    // With load 100 open, 101 is saved as the next and 100 as the open one. With none open,
    // primeiroProtocoloCarga was already moved on at the last closing.
    o[QStringLiteral("proximoProtocoloCarga")] = cargaAtual_ ? cargaAtual_ + 1 : primeiroProtocoloCarga;
    o[QStringLiteral("proximoProtocoloPedido")] = primeiroProtocoloPedido + pedidos_;
    o[QStringLiteral("proximoTokenNF")] = proximoTokenNF;
    o[QStringLiteral("cargaAberta")] = cargaAtual_;
    QJsonObject tokens;
    for (auto it = tokens_.begin(); it != tokens_.end(); ++it) tokens[it.key()] = it.value();
    o[QStringLiteral("tokens")] = tokens;
    QJsonArray cargas;
    for (const Carga& carga : cargas_) {
        QJsonObject c;
        c[QStringLiteral("protocolo")] = carga.protocolo;
        c[QStringLiteral("numeroCarga")] = carga.numeroCarga;
        c[QStringLiteral("remetenteDocumento")] = carga.remetenteDocumento;
        c[QStringLiteral("remetenteNome")] = carga.remetenteNome;
        c[QStringLiteral("remetenteIbge")] = carga.remetenteIbge;
        c[QStringLiteral("remetenteCidade")] = carga.remetenteCidade;
        c[QStringLiteral("transportadoraCnpj")] = carga.transportadoraCnpj;
        c[QStringLiteral("transportadoraNome")] = carga.transportadoraNome;
        c[QStringLiteral("fechada")] = carga.fechada;
        // Saved in UTC so that the instant survives a change of the machine's time zone.
        // Milliseconds are dropped, which the key and the issue date do not use.
        c[QStringLiteral("fechamento")] = carga.fechamento.toUTC().toString(Qt::ISODate);
        QJsonArray pedidos;
        for (const Pedido& pedido : carga.pedidos) {
            QJsonObject p;
            p[QStringLiteral("protocolo")] = pedido.protocolo;
            p[QStringLiteral("numero")] = pedido.numero;
            p[QStringLiteral("token")] = pedido.token;
            p[QStringLiteral("chaveNFe")] = pedido.chaveNFe;
            p[QStringLiteral("destinatarioDocumento")] = pedido.destinatarioDocumento;
            p[QStringLiteral("destinatarioNome")] = pedido.destinatarioNome;
            p[QStringLiteral("destinatarioIbge")] = pedido.destinatarioIbge;
            p[QStringLiteral("destinatarioCidade")] = pedido.destinatarioCidade;
            p[QStringLiteral("pesoBruto")] = pedido.pesoBruto;
            p[QStringLiteral("integrado")] = pedido.integrado;
            pedidos << p;
        }
        c[QStringLiteral("pedidos")] = pedidos;
        cargas << c;
    }
    o[QStringLiteral("cargas")] = cargas;
    // QSaveFile writes to a temporary file and replaces the old one only at commit, so an
    // interrupted write leaves the previous state whole. If it cannot be opened, the service goes
    // on from memory alone.
    QSaveFile arquivo(arquivoEstado_);
    if (!arquivo.open(QIODevice::WriteOnly)) return;
    arquivo.write(QJsonDocument(o).toJson());
    arquivo.commit();
}

void MultiCTeServer::Stop() {
    server_.Stop();
}

QString MultiCTeServer::BaseUrl() const {
    // Atende looks only at the last segment of the path, so this prefix matters to the callers'
    // addresses and not to the dispatch.
    return server_.Url(QStringLiteral("/MultiCTe"));
}

void MultiCTeServer::Codigo(const QString& operacao, QList<int> codigos) {
    std::lock_guard<std::mutex> l(mutex_);
    // Replaces what was still queued for the operation.
    codigos_[operacao] = std::move(codigos);
}

int MultiCTeServer::ProximoCodigo(const QString& operacao) {
    auto it = codigos_.find(operacao);
    if (it == codigos_.end() || it->isEmpty()) return 200;
    // The last code stays in the queue and repeats: {500, 200} answers 500 once and 200 from then
    // on. An operation without codes answers 200.
    if (it->size() == 1) return it->first();
    return it->takeFirst();
}

QList<MultiCTeServer::Requisicao> MultiCTeServer::Recebidas() const {
    std::lock_guard<std::mutex> l(mutex_);
    return recebidas_;
}

QList<MultiCTeServer::Requisicao> MultiCTeServer::Recebidas(const QString& operacao) const {
    QList<Requisicao> r;
    // The other overload takes the lock and gives a copy; locking here as well would deadlock.
    for (const auto& q : Recebidas())
        if (q.operacao == operacao) r << q;
    return r;
}

void MultiCTeServer::Atende(HttpExchange& x) {
    // Held until the reply is built, so requests are answered one at a time; the helpers called
    // below rely on it and do not lock.
    std::lock_guard<std::mutex> l(mutex_);
    Requisicao req;
    const QString caminho = QString::fromStdString(x.path);
    req.servico = caminho.section(QLatin1Char('/'), -1);
    const QString tipo = QString::fromStdString(x.Header("Content-Type"));
    // SOAP 1.2 carries the action as a parameter of Content-Type, not in a SOAPAction header. The
    // operation is what follows its last slash; without a quoted action it is empty.
    static const QRegularExpression reAcao(QStringLiteral("action=\"([^\"]*)\""));
    req.acao = reAcao.match(tipo).captured(1);
    req.operacao = req.acao.section(QLatin1Char('/'), -1);
    req.corpo = QByteArray::fromStdString(x.body);
    // Recorded before the checks, so refused requests can be inspected too.
    recebidas_ << req;

    // A web page under status 200: the caller can tell it from a real answer only by content type
    // or body.
    if (respostaNaoSoap) {
        x.status = 200;
        x.contentType = "text/html";
        x.answer = "<html><body>Servico indisponivel</body></html>";
        return;
    }
    static const QStringList servicos{QStringLiteral("Cargas.svc"), QStringLiteral("NFe.svc"),
                                      QStringLiteral("CTe.svc"), QStringLiteral("MDFe.svc")};
    const QString corpo = QString::fromUtf8(req.corpo);
    // Only fills in the reply; the caller has to return after it, or the normal answer would
    // overwrite the fault.
    auto falha = [&x](const QString& texto) {
        x.status = 500;
        x.contentType = "application/soap+xml; charset=utf-8";
        x.answer =
            (QStringLiteral("<s:Envelope xmlns:s=\"") + QLatin1String(kEnvelopeNs) +
             QStringLiteral("\"><s:Body><s:Fault><s:Code><s:Value>s:Sender</s:Value></s:Code><s:Reason>"
                            "<s:Text xml:lang=\"pt-BR\">") +
             Esc(texto) + QStringLiteral("</s:Text></s:Reason></s:Fault></s:Body></s:Envelope>"))
                .toStdString();
    };
    if (!servicos.contains(req.servico) || !tipo.startsWith(QLatin1String("application/soap+xml"))) {
        falha(QStringLiteral("Servico desconhecido"));
        return;
    }
    // Compared as literal text, so the element must be written exactly so, without a prefix and
    // with the token escaped the same way.
    if (!corpo.contains(QStringLiteral("<Token xmlns=\"Token\">") + Esc(token) +
                        QStringLiteral("</Token>"))) {
        falha(QStringLiteral("Token invalido"));
        return;
    }
    const QString op = req.operacao;
    // Taken only after the checks above, so a refused request does not use up a queued code.
    const int codigo = ProximoCodigo(op);
    QString objeto;
    // A failure of the operation itself still travels as HTTP 200; it shows in CodigoMensagem and
    // in Status "false".
    const bool ok = codigo >= 0 && codigo < 300;
    if (op == QLatin1String("AdicionarCarga")) {
        // Zero means no load is open. Orders share the open load until one closes it: from 100 and
        // 500 the first two get 100/500 and 100/501, and after a closing the next load is 101.
        if (cargaAtual_ == 0) cargaAtual_ = primeiroProtocoloCarga;
        const int protocoloCarga = cargaAtual_;
        // Counted even when the configured code is a failure, so order protocols can have gaps.
        const int protocoloPedido = primeiroProtocoloPedido + pedidos_++;
        objeto = El(QStringLiteral("protocoloIntegracaoCarga"), QString::number(protocoloCarga)) +
                 El(QStringLiteral("protocoloIntegracaoPedido"), QString::number(protocoloPedido));
        const bool fecha = corpo.contains(QStringLiteral("<c:FecharCargaAutomaticamente>true<"));
        if (ok && emiteDocumentos) Registra(corpo, protocoloCarga, protocoloPedido, fecha);
        // A closing answered with a failure leaves the load open, so a resend lands in the same
        // load.
        if (ok && fecha) {
            // The next load gets a new protocol.
            primeiroProtocoloCarga = cargaAtual_ + 1;
            cargaAtual_ = 0;
        }
        Grava();
    } else if (op == QLatin1String("BuscarSituacaoCarga")) {
        const QString situacao =
            emiteDocumentos ? Situacao(Texto(corpo, QStringLiteral("protocoloIntegracaoCarga")).toInt()) : situacaoCarga;
        objeto = QStringLiteral("<a:CargaSituacao>") + El(QStringLiteral("SituacaoCarga"), situacao) +
                 QStringLiteral("</a:CargaSituacao>");
    } else if (op == QLatin1String("ConsultarDetalhesCancelamentoDaCarga")) {
        objeto = El(QStringLiteral("DataCancelamento"), dataCancelamento) +
                 El(QStringLiteral("MotivoCancelamento"), QStringLiteral("Carga cancelada pelo embarcador")) +
                 El(QStringLiteral("MotivoRejeicaoCancelamento"), motivoRejeicao) +
                 El(QStringLiteral("SituacaoCancelamento"), situacaoCancelamento) +
                 El(QStringLiteral("UsuarioERP"), QStringLiteral("FRETE1"));
    } else if (op == QLatin1String("EnviarArquivoXMLNFe")) {
        // Each file its own token; the key of the NF-e it carried kept for the CT-e.
        const QString token = prefixoTokenNF + QString::number(proximoTokenNF);
        // A refused upload does not advance the counter, so the next accepted file gets the number
        // shown here.
        if (ok) {
            ++proximoTokenNF;
            const QByteArray bytes = QByteArray::fromBase64(Texto(corpo, QStringLiteral("arquivo")).toLatin1());
            // The file is read as UTF-16, two bytes to a unit; in another encoding the key below
            // would not be found.
            const QString nota = QString::fromUtf16(reinterpret_cast<const char16_t*>(bytes.constData()), bytes.size() / 2);
            static const QRegularExpression reChave(QStringLiteral("Id=\"NFe(\\d{44})\""));
            tokens_[token] = reChave.match(nota).captured(1);
            Grava();
        }
        objeto = Esc(token);
    } else if (op == QLatin1String("IntegrarNotasFiscais") && ok && emiteDocumentos) {
        // Reached only with a success code and emiteDocumentos on; otherwise the reply goes out
        // with an empty Objeto and no order changes.
        const QString protocolo = Bloco(corpo, QStringLiteral("protocolo"));
        const int protocoloPedido = Texto(protocolo, QStringLiteral("protocoloIntegracaoPedido")).toInt();
        const QString token = Texto(Bloco(corpo, QStringLiteral("TokensXMLNotasFiscais")), QStringLiteral("Token"));
        if (Carga* carga = CargaDe(Texto(protocolo, QStringLiteral("protocoloIntegracaoCarga")).toInt()))
            for (Pedido& p : carga->pedidos)
                if (p.protocolo == protocoloPedido) {
                    p.integrado = true;
                    p.token = token;
                    // A token not in the map gives an empty key, yet the order still counts as
                    // integrated.
                    p.chaveNFe = tokens_.value(token);
                }
        Grava();
    } else if (op == QLatin1String("BuscarCTesPorCarga")) {
        QString itens;
        // Documents set by hand in ctes take precedence, whatever load is asked for; only an empty
        // list brings in the ones derived from the loads.
        const QList<CTe> emitidos =
            emiteDocumentos && ctes.isEmpty() ? CTesDe(Texto(corpo, QStringLiteral("protocoloIntegracaoCarga")).toInt()) : ctes;
        for (const CTe& c : emitidos) {
            QString prot;
            for (int p : c.protocolosPedidos)
                prot += QStringLiteral("<b:int>") + QString::number(p) + QStringLiteral("</b:int>");
            itens += QStringLiteral("<a:CTe>") + El(QStringLiteral("Chave"), c.chave) +
                     El(QStringLiteral("DataEmissao"), c.dataEmissao) +
                     El(QStringLiteral("Numero"), QString::number(c.numero)) +
                     El(QStringLiteral("PDF"), QString::fromLatin1(c.pdf.toBase64())) +
                     QStringLiteral("<a:ProtocolosDePedidos>") + prot +
                     QStringLiteral("</a:ProtocolosDePedidos>") +
                     El(QStringLiteral("Serie"), QString::number(c.serie)) +
                     El(QStringLiteral("SituacaoCTeSefaz"), c.situacao) + El(QStringLiteral("XML"), c.xml) +
                     QStringLiteral("</a:CTe>");
        }
        // The whole list goes out in one reply, so the total equals the number of items.
        objeto = QStringLiteral("<a:Itens>") + itens + QStringLiteral("</a:Itens>") +
                 El(QStringLiteral("NumeroTotalDeRegistro"), QString::number(emitidos.size()));
    } else if (op == QLatin1String("BuscarMDFesPorCarga")) {
        QString itens;
        // Manifests come only from the configured list and are not derived from the loads.
        for (const MDFe& m : mdfes)
            itens += QStringLiteral("<a:MDFe>") + El(QStringLiteral("Chave"), m.chave) +
                     El(QStringLiteral("DataEmissao"), m.dataEmissao) +
                     El(QStringLiteral("Numero"), QString::number(m.numero)) +
                     El(QStringLiteral("PDF"), QString::fromLatin1(m.pdf.toBase64())) +
                     El(QStringLiteral("Serie"), QString::number(m.serie)) +
                     El(QStringLiteral("StatusMDFe"), m.status) + QStringLiteral("</a:MDFe>");
        objeto = QStringLiteral("<a:Itens>") + itens + QStringLiteral("</a:Itens>") +
                 El(QStringLiteral("NumeroTotalDeRegistro"), QString::number(mdfes.size()));
    }
    // An operation without a branch above also ends here and gets its code with an empty Objeto.
    x.status = 200;
    x.contentType = "application/soap+xml; charset=utf-8";
    // The prefixes a and b are declared on the Result element because El and the order protocol
    // lists write them without a declaration of their own.
    x.answer =
        (QStringLiteral("<s:Envelope xmlns:s=\"") + QLatin1String(kEnvelopeNs) +
         QStringLiteral("\"><s:Body><") + op + QStringLiteral("Response xmlns=\"") +
         QLatin1String(kServicoNs) + QStringLiteral("\"><") + op +
         QStringLiteral(
             "Result xmlns:a=\"http://schemas.datacontract.org/2004/07/Dominio.ObjetosDeValor.WebService\" "
             "xmlns:b=\"http://schemas.microsoft.com/2003/10/Serialization/Arrays\">") +
         El(QStringLiteral("CodigoMensagem"), QString::number(codigo)) +
         El(QStringLiteral("DataRetorno"), relogio().toString(QStringLiteral("dd/MM/yyyy"))) +
         El(QStringLiteral("Mensagem"), mensagem) + QStringLiteral("<a:Objeto>") + objeto +
         QStringLiteral("</a:Objeto>") +
         El(QStringLiteral("Status"), ok ? QStringLiteral("true") : QStringLiteral("false")) +
         QStringLiteral("</") + op + QStringLiteral("Result></") + op +
         QStringLiteral("Response></s:Body></s:Envelope>"))
            .toStdString();
}

}  // namespace services
