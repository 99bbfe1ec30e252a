/*
 * Builds SOAP requests for the three SMP operations as hand-written XML and reads the replies into
 * plain records. Each operation composes its argument element from small helpers and hands it to
 * Chama, which puts the token in front, sends the request and returns the operation's Result
 * element. LeRetorno then fills the part the replies share, and the operation reads its own
 * fields. No state is kept between calls; the address and the hook come from the client object.
 */
#include "integrations/monitoring/U_ApisulSMP.h"

#include <QRegularExpression>

#include "platform/net/Soap.h"

namespace apisul {

namespace {

const QString kNs = QStringLiteral("http://tempuri.org/");

// The ampersand has to go first: "a<b" becomes "a&lt;b", and a later ampersand pass would turn
// that into "a&amp;lt;b".
QString Esc(QString s) {
    return s.replace(QLatin1Char('&'), QStringLiteral("&amp;"))
        .replace(QLatin1Char('<'), QStringLiteral("&lt;"))
        .replace(QLatin1Char('>'), QStringLiteral("&gt;"));
}

// Name and value go in through a single arg call, so a "%1" typed into an address or remark stays
// as text and is not expanded.
QString El(const char* nome, const QString& valor) {
    return QStringLiteral("<%1>%2</%1>").arg(QLatin1String(nome), Esc(valor));
}
QString El(const char* nome, int valor) { return El(nome, QString::number(valor)); }
// Booleans need their own name: El would take a bool through its int overload and write 1 or 0.
QString ElB(const char* nome, bool valor) { return El(nome, valor ? QStringLiteral("true") : QStringLiteral("false")); }

// Wraps the items in one list element. The item function must return finished, escaped XML, since
// nothing is escaped here.
template <typename T, typename F>
QString Lista(const char* nome, const QList<T>& itens, F item) {
    if (itens.isEmpty()) return {};
    QString xml = QStringLiteral("<%1>").arg(QLatin1String(nome));
    for (const T& i : itens) xml += item(i);
    return xml + QStringLiteral("</%1>").arg(QLatin1String(nome));
}

// Two decimals with a point whatever the locale: 1234.5 becomes "1234.50".
QString Decimal(double v) { return QString::number(v, 'f', 2); }

// One entry for each child of the named list, in reply order; a code that is not a number reads as
// 0.
QList<MensagemModeloIntegracao> Mensagens(const QDomElement& resultado, const QString& nome) {
    QList<MensagemModeloIntegracao> r;
    for (const QDomElement& m : net::SoapChildren(net::SoapChild(resultado, nome)))
        r.append({net::SoapChildText(m, QStringLiteral("Codigo")).toInt(), net::SoapChildText(m, QStringLiteral("Mensagem"))});
    return r;
}

// Case and surrounding blanks do not matter, so " True " counts; an empty text is false.
bool Verdadeiro(const QDomElement& resultado, const QString& nome) {
    return net::SoapChildText(resultado, nome).trimmed().compare(QLatin1String("true"), Qt::CaseInsensitive) == 0;
}

// registro is inserted as it stands, so it must be well-formed XML already. The operation name
// gives the outer element, the SOAP action and the name of the reply element looked up.
QDomElement Chama(const ISMP& cliente, const QString& operacao, int token, const QString& registro) {
    net::SoapRequest pedido;
    pedido.ns = kNs;
    pedido.operation = operacao;
    pedido.soapAction = kNs + QStringLiteral("ISMP/") + operacao;
    pedido.rawBody = (QStringLiteral("<%1 xmlns=\"%2\">").arg(operacao, kNs) + El("token", token) + registro +
                      QStringLiteral("</%1>").arg(operacao))
                         .toUtf8();
    pedido.secretElements = {QStringLiteral("token")};
    // The hook receives the full envelope, token included; SemToken makes a text of it that can be
    // logged. An exception thrown by the hook stops the call before anything is sent.
    if (cliente.OnBeforeExecute) cliente.OnBeforeExecute(operacao, pedido.Envelope());
    net::SoapClient soap;
    soap.url = cliente.url;
    soap.verifyPeer = true;
    const net::SoapReply resposta = soap.Call(pedido);
    return net::SoapChild(resposta.Result(), operacao + QStringLiteral("Result"));
}

// Takes the base record, so each of the three reply types can be passed to it.
void LeRetorno(const QDomElement& resultado, RetornoModeloIntegracao& r) {
    r.TransacaoOk = Verdadeiro(resultado, QStringLiteral("TransacaoOk"));
    r.MensagensErro = Mensagens(resultado, QStringLiteral("MensagensErro"));
}

// Search and cancellation send the same number and year pair; only the element name around it
// differs.
QString Chave(const char* nome, const BuscaSMPModeloIntegracao& b) {
    return QStringLiteral("<%1>").arg(QLatin1String(nome)) + El("NumeroSMP", b.NumeroSMP) + El("AnoSMP", b.AnoSMP) +
           QStringLiteral("</%1>").arg(QLatin1String(nome));
}

}  // namespace

// The elements are written in the order of the record's members, which is the order the service
// takes them in; a new member has to be inserted at its place, not appended.
RetornoInsereSMP ISMP::InsereSMP(int token, const SMPModeloIntegracao& smp) const {
    QString xml = QStringLiteral("<smp>") + El("DataInicioViagem", smp.DataInicioViagem) +
                  El("IdTipoOperacao", smp.IdTipoOperacao) + El("CNPJEmbarcador", smp.CNPJEmbarcador) +
                  El("CNPJTransportadora", smp.CNPJTransportadora) + El("Observacao", smp.Observacao);
    xml += Lista("Veiculos", smp.Veiculos, [](const VeiculoModeloIntegracao& v) {
        return QStringLiteral("<VeiculoModeloIntegracao>") + El("EmitenteCNPJ", v.EmitenteCNPJ) +
               El("IdTipoClassificacao", v.IdTipoClassificacao) + El("TipoVeiculo", v.TipoVeiculo) + El("IdPerfil", v.IdPerfil) +
               El("IdTipoFaturamento", v.IdTipoFaturamento) + El("Placa", v.Placa) + ElB("Autonomo", v.Autonomo) +
               QStringLiteral("</VeiculoModeloIntegracao>");
    });
    xml += Lista("Motoristas", smp.Motoristas, [](const MotoristaModeloIntegracao& m) {
        return QStringLiteral("<MotoristaModeloIntegracao>") + El("Nome", m.Nome) + El("IdTipoMotorista", m.IdTipoMotorista) +
               El("NumeroDocumento", m.NumeroDocumento) + El("IdTipoDocumento", m.IdTipoDocumento) +
               QStringLiteral("</MotoristaModeloIntegracao>");
    });
    xml += Lista("Pontos", smp.Pontos, [](const SMPPontoModeloIntegracao& p) {
        return QStringLiteral("<SMPPontoModeloIntegracao>") + El("Identificador", p.Identificador) + El("Endereco", p.Endereco) +
               El("Cidade", p.Cidade) + El("Estado", p.Estado) + El("Pais", p.Pais) + El("CEP", p.CEP) +
               El("TempoPermanencia", p.TempoPermanencia) + El("IdTipoPontoSMP", p.IdTipoPontoSMP) +
               Lista("Cargas", p.Cargas, [](const SMPPontoCargaModeloIntegracao& c) {
                   return QStringLiteral("<SMPPontoCargaModeloIntegracao>") + El("Projeto", c.Projeto) +
                          El("TipoCarga", c.TipoCarga) + El("ValorCarga", Decimal(c.ValorCarga)) +
                          QStringLiteral("</SMPPontoCargaModeloIntegracao>");
               }) +
               QStringLiteral("</SMPPontoModeloIntegracao>");
    });
    xml += QStringLiteral("</smp>");
    const QDomElement resultado = Chama(*this, QStringLiteral("InsereSMP"), token, xml);
    RetornoInsereSMP r;
    LeRetorno(resultado, r);
    r.MensagensSucesso = Mensagens(resultado, QStringLiteral("MensagensSucesso"));
    r.MensagensAviso = Mensagens(resultado, QStringLiteral("MensagensAviso"));
    // A missing or non-numeric text gives 0, so a refused trip comes back with number and year 0.
    r.NumeroSMP = net::SoapChildText(resultado, QStringLiteral("NumeroSMP")).toInt();
    r.AnoSMP = net::SoapChildText(resultado, QStringLiteral("AnoSMP")).toInt();
    return r;
}

RetornoBuscaSMP ISMP::BuscaSMP(int token, const BuscaSMPModeloIntegracao& busca) const {
    const QDomElement resultado = Chama(*this, QStringLiteral("BuscaSMP"), token, Chave("busca", busca));
    RetornoBuscaSMP r;
    LeRetorno(resultado, r);
    // The status sits one level deeper than the other fields, inside the SMP element.
    r.SMP.Status = net::SoapChildText(net::SoapChild(resultado, QStringLiteral("SMP")), QStringLiteral("Status"));
    return r;
}

RetornoCancelaSMP ISMP::CancelaSMP(int token, const CancelaSMPModeloIntegracao& cancela) const {
    const QDomElement resultado = Chama(*this, QStringLiteral("CancelaSMP"), token, Chave("cancela", cancela));
    RetornoCancelaSMP r;
    LeRetorno(resultado, r);
    r.SMPCancelada = Verdadeiro(resultado, QStringLiteral("SMPCancelada"));
    return r;
}

QString SemToken(const QByteArray& requisicao) {
    // Matches the token as Chama writes it, without attributes. "[^<]*" stops at the closing tag,
    // so the rest of the request is kept.
    static const QRegularExpression token(QStringLiteral("<token>[^<]*</token>"));
    return QString::fromUtf8(requisicao).replace(token, QStringLiteral("<token>***</token>"));
}

}  // namespace apisul
