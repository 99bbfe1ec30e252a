/*
 * Turns the XML replies of the tax authority's services into flat records, and their status codes
 * into one-letter situations. Most readers go through LeRetorno, which parses the text, lets a
 * callback fill a fresh record and only then replaces the caller's. What to copy is written as
 * small tables pairing an element name with a record field, applied by LeCampo to one element or
 * by LeCampos to all children of one. Blank text changes nothing in the caller's record, and
 * malformed XML raises before it is touched.
 */
#include "edoc/factory/U_RetornoManager.h"

#include <QDomDocument>
#include <QDomElement>
#include <QRegularExpression>
#include <functional>
#include <optional>

#include "platform/rtl/Exceptions.h"

// For events 135 is the accepting code, whereas SituacaoPorCodigoRetorno maps the same 135 to "C";
// the two functions are not interchangeable.
QString SituacaoEventoPorCodigoRetorno(int codigo) {
    return codigo == 135 ? QStringLiteral("A") : QStringLiteral("P");
}

// Every code not listed ends as "D", zero included: 100 gives "A", 101 gives "C", 999 gives "D".
QString SituacaoPorCodigoRetorno(int codigo) {
    switch (codigo) {
        case 1:
        case 100:
            return QStringLiteral("A");
        case 3:
        case 101:
        case 135:
        case 151:
            return QStringLiteral("C");
        case 103:
        case 104:
        case 105:
        case 204:
        case 501:
            return QStringLiteral("P");
        case 110:
            return QStringLiteral("G");
        case 132:
            return QStringLiteral("E");
        case 656:
            return QStringLiteral("X");
        default:
            return QStringLiteral("D");
    }
}

// Reads by fixed positions and drops the offset without converting the time:
// "2024-03-05T14:07:09-03:00" becomes "05/03/2024 14:07:09".
QString ConverteDataHoraSefaz(const QString& dataHora) {
    QString d = dataHora.left(19);
    d.replace(QLatin1Char('T'), QLatin1Char(' '));
    // 1-based characters 9-10 day, 6-7 month, 1-4 year, 12-19 time.
    return d.mid(8, 2) + QLatin1Char('/') + d.mid(5, 2) + QLatin1Char('/') + d.mid(0, 4) + QLatin1Char(' ') +
           d.mid(11, 8);
}

// The offset is appended as text and the time is not shifted, so dataHora must already be in that
// zone. 5 March 2024 14:07:09 with "-03:00" gives "2024-03-05T14:07:09-03:00"; an empty offset
// leaves the suffix out.
QString FormataDataHoraSefaz(const QString& fusoHorario, const QDateTime& dataHora) {
    QString texto = dataHora.toString(QStringLiteral("yyyy-MM-dd")) + QLatin1Char('T') +
                    dataHora.toString(QStringLiteral("hh:mm:ss"));
    if (!fusoHorario.isEmpty()) texto += fusoHorario;
    return texto;
}

// The opening tag is passed without its final ">", because one character after it is skipped. In
// "<nRec>123</nRec>" with "<nRec" and "</nRec>", the value starts at 0 + 5 + 1 = 6 and the closing
// tag is found at 9, giving "123".
QString RetornaValorEntreTags(const QString& texto, const QString& tagAbertura, const QString& tagFechamento) {
    const qsizetype inicio = texto.indexOf(tagAbertura);
    if (inicio < 0) return QString();
    const qsizetype valor = inicio + tagAbertura.size() + 1;
    const qsizetype fim = texto.indexOf(tagFechamento, valor);
    // Without a closing tag the rest of the text is the value; without an opening tag the result
    // is empty.
    if (fim < 0) return texto.mid(valor);
    return texto.mid(valor, fim - valor);
}

namespace {

// The document element of the reply; none for a text without one. Malformed XML raises.
std::optional<QDomElement> Raiz(const QString& xml, QDomDocument& documento) {
    // The caller supplies the document so that the parsed tree stays alive while it walks the
    // returned element.
    if (xml.trimmed().isEmpty()) return std::nullopt;
    QString erro;
    int linha = 0, coluna = 0;
    // The true turns on namespace processing, which is what gives elements the local name that
    // Nome reads.
    if (!documento.setContent(xml, true, &erro, &linha, &coluna))
        throw rtl::Exception(QStringLiteral("XML inválido: %1 (linha %2, coluna %3)").arg(erro).arg(linha).arg(coluna));
    const QDomElement raiz = documento.documentElement();
    if (raiz.isNull()) return std::nullopt;
    return raiz;
}

QStringList Linhas(const QString& texto) {
    // The two-character break comes first in the pattern; otherwise a Windows line end would count
    // twice and leave an empty line between.
    return texto.split(QRegularExpression(QStringLiteral("\r\n|\n|\r")));
}

// Local names, so a reply with or without a prefix reads the same.
QString Nome(const QDomElement& e) {
    return e.localName().isEmpty() ? e.tagName() : e.localName();
}

// Visits direct child elements only: text and comments are passed over, and grandchildren need a
// call of their own.
void ParaCadaFilho(const QDomElement& pai, const std::function<void(const QDomElement&)>& f) {
    for (QDomElement e = pai.firstChildElement(); !e.isNull(); e = e.nextSiblingElement()) f(e);
}

// Only the children of that name, in order.
void ParaCadaFilho(const QDomElement& pai, const QString& nome, const std::function<void(const QDomElement&)>& f) {
    ParaCadaFilho(pai, [&](const QDomElement& e) {
        if (Nome(e) == nome) f(e);
    });
}

// Takes the child by position, whatever its name. The readers use it to step through a wrapper to
// the element that holds the data; a null parent gives a null element.
QDomElement PrimeiroFilho(const QDomElement& pai) {
    return pai.firstChildElement();
}

// The first child of that name; a null element when absent.
QDomElement PrimeiroFilho(const QDomElement& pai, const QString& nome) {
    for (QDomElement e = pai.firstChildElement(); !e.isNull(); e = e.nextSiblingElement())
        if (Nome(e) == nome) return e;
    return QDomElement();
}

// The text of the child of that name; empty when absent.
QString TextoFilho(const QDomElement& pai, const QString& nome) {
    // No test is needed for a missing child, because a null element has an empty text.
    return PrimeiroFilho(pai, nome).text();
}

// Texto replaces the field, DataHora replaces it with the converted date, and Acrescimo adds ". "
// and the text to what the field already holds, so its result depends on the order of the
// elements.
enum class Leitura { Texto, DataHora, Acrescimo };

// One element a reader copies: its name, the record field it fills and how.
template <class Registro>
struct Campo {
    QString nome;
    // A pointer to member, so one table can serve any record of that type; LeCampo joins it to the
    // record at hand.
    QString Registro::*destino;
    Leitura leitura = Leitura::Texto;
};

// The table is written in place at the call and lives only until that call ends, so a function may
// walk it but must not keep it.
template <class Registro>
using Campos = std::initializer_list<Campo<Registro>>;

// Copies the element into the field its name has in the table (the first entry of that name); false when
// the table does not name it.
template <class Registro>
bool LeCampo(const QDomElement& e, Registro& r, Campos<Registro> campos) {
    const QString n = Nome(e);
    for (const Campo<Registro>& c : campos) {
        if (c.nome != n) continue;
        QString& destino = r.*(c.destino);
        switch (c.leitura) {
            case Leitura::Texto: destino = e.text(); break;
            case Leitura::DataHora: destino = ConverteDataHoraSefaz(e.text()); break;
            case Leitura::Acrescimo: destino += QStringLiteral(". ") + e.text(); break;
        }
        // True means the name was in the table, even if the element was empty and blanked its
        // field. Callers use it to skip their tests for nested elements.
        return true;
    }
    return false;
}

// Every child the table names, in document order, so a repeated element leaves its last value.
template <class Registro>
void LeCampos(const QDomElement& pai, Registro& r, Campos<Registro> campos) {
    ParaCadaFilho(pai, [&](const QDomElement& e) { LeCampo(e, r, campos); });
}

using M = TRetornoManager;

// Every reader of a TRetornoManager: a text without a document element leaves the caller's record as it
// was; otherwise a fresh record is read, keeps the reply's lines and is handed back.
void LeRetorno(const QString& xml, TRetornoManager& retorno,
               const std::function<void(const QDomElement& raiz, TRetornoManager& r)>& le) {
    // Declared here because raiz points into it until le has finished.
    QDomDocument doc;
    const auto raiz = Raiz(xml, doc);
    if (!raiz) return;
    // Starting from a blank record keeps values of an earlier reply from showing through where
    // this one lacks an element. The assignment comes last, so an exception in le leaves the
    // caller's record as it was.
    TRetornoManager r;
    le(*raiz, r);
    r.XML = Linhas(xml);
    retorno = r;
}

// A reader walking the children of the document element, each handed to le with its local name.
void LeFilhos(const QString& xml, TRetornoManager& retorno,
              const std::function<void(const QString& nome, const QDomElement& e, TRetornoManager& r)>& le) {
    LeRetorno(xml, retorno, [&](const QDomElement& raiz, TRetornoManager& r) {
        ParaCadaFilho(raiz, [&](const QDomElement& e) { le(Nome(e), e, r); });
    });
}

// The event branches: the fields of infEvento, read only for a cancellation or a closing.
void LeEventoPorTipo(const QDomElement& infEvento, const QString& chave, TRetornoManager& r) {
    // Both branches read the same three elements; the type decides whether protocol and date go to
    // the cancellation or to the closing fields. Any other type leaves the record unchanged. chave
    // is the name of the key element, such as "chMDFe".
    const QString tipo = TextoFilho(infEvento, QStringLiteral("tpEvento"));
    if (tipo == QLatin1String("110111"))
        LeCampos<M>(infEvento, r,
                    {{chave, &M::chaveAcesso},
                     {QStringLiteral("nProt"), &M::protocoloCancelamento},
                     {QStringLiteral("dhRegEvento"), &M::dataCancelamento, Leitura::DataHora}});
    else if (tipo == QLatin1String("110112"))
        LeCampos<M>(infEvento, r,
                    {{chave, &M::chaveAcesso},
                     {QStringLiteral("nProt"), &M::protocoloEncerramento},
                     {QStringLiteral("dhRegEvento"), &M::dataEncerramento, Leitura::DataHora}});
}

// The authorisation in the first child of a protNFe, protCTe or protMDFe.
void LeProtocolo(const QDomElement& prot, TRetornoManager& r) {
    // The three key names share one field. The protocol's own cStat and xMotivo are not in the
    // table, so those read from the reply's top level stay in the record.
    LeCampos<M>(PrimeiroFilho(prot), r,
                {{QStringLiteral("chNFe"), &M::chaveAcesso},
                 {QStringLiteral("chCTe"), &M::chaveAcesso},
                 {QStringLiteral("chMDFe"), &M::chaveAcesso},
                 {QStringLiteral("nProt"), &M::protocolo},
                 {QStringLiteral("dhRecbto"), &M::dataAutorizacao, Leitura::DataHora}});
}

// Each retEvento of a retEnvEvento, read in its first child.
void LeRetEnvEvento(const QDomElement& retEnvEvento, TRetornoManager& r, Campos<M> campos) {
    // All events write to the same record, so with several of them the last one's values remain.
    ParaCadaFilho(retEnvEvento, QStringLiteral("retEvento"),
                  [&](const QDomElement& retEvento) { LeCampos(PrimeiroFilho(retEvento), r, campos); });
}

// Readers that want the message in descricaoRetorno write their own xMotivo entry instead of using
// kXMotivo.
const Campo<M> kCStat{QStringLiteral("cStat"), &M::situacao};
const Campo<M> kXMotivo{QStringLiteral("xMotivo"), &M::descricaoSituacao};

}  // namespace

// Takes only the status code and message directly below the document element; the message goes to
// descricaoRetorno, not descricaoSituacao.
void LeRetornoStatusServico(const QString& xml, TRetornoManager& retorno) {
    LeFilhos(xml, retorno, [](const QString&, const QDomElement& e, TRetornoManager& r) {
        LeCampo<M>(e, r, {kCStat, {QStringLiteral("xMotivo"), &M::descricaoRetorno}});
    });
}

void LeRetornoEnvio(const QString& xml, TRetornoManager& retorno) {
    LeFilhos(xml, retorno, [](const QString& n, const QDomElement& e, TRetornoManager& r) {
        // The status at the reply's top level is the one kept: the protocol table below has no
        // cStat, so a protocol cannot replace it.
        if (LeCampo<M>(e, r, {kCStat, kXMotivo})) return;
        if (n == QLatin1String("infRec")) {
            const QDomElement nRec = PrimeiroFilho(e, QStringLiteral("nRec"));
            // Only a reply that carries a receipt number fills recibo; in any other it stays blank
            // in the fresh record.
            if (!nRec.isNull()) r.recibo = nRec.text();
        } else if (n == QLatin1String("protCTe") || n == QLatin1String("protMDFe")) {
            // No protNFe here: a synchronous NF-e answer gives only its situation.
            LeCampos<M>(PrimeiroFilho(e), r,
                        {{QStringLiteral("chCTe"), &M::chaveAcesso},
                         {QStringLiteral("chMDFe"), &M::chaveAcesso},
                         {QStringLiteral("nProt"), &M::protocolo},
                         {QStringLiteral("dhRecbto"), &M::dataAutorizacao, Leitura::DataHora}});
        }
    });
}

// Uses LeRetorno instead of LeFilhos because the name of the document element decides the layout.
// A CT-e reply has infEvento directly below the root; the other layout nests it in retEnvEvento
// and retEvento. The message lands in descricaoSituacao for the first and in descricaoRetorno for
// the second, which also reads no access key.
void LeRetornoEvento(const QString& xml, TRetornoManager& retorno) {
    LeRetorno(xml, retorno, [](const QDomElement& raiz, TRetornoManager& r) {
        const bool eventoCTe = Nome(raiz) == QLatin1String("retEventoCTe");
        ParaCadaFilho(raiz, [&](const QDomElement& e) {
            const QString n = Nome(e);
            if (eventoCTe && n == QLatin1String("infEvento")) {
                LeCampos<M>(e, r,
                            {{QStringLiteral("chCTe"), &M::chaveAcesso},
                             {QStringLiteral("nProt"), &M::protocolo},
                             {QStringLiteral("dhRegEvento"), &M::dataAutorizacao, Leitura::DataHora},
                             kCStat,
                             kXMotivo});
            } else if (n == QLatin1String("retEnvEvento")) {
                // The status of the batch itself is skipped; situacao comes from infEvento, and
                // the last event wins.
                ParaCadaFilho(e, QStringLiteral("retEvento"), [&](const QDomElement& retEvento) {
                    ParaCadaFilho(retEvento, QStringLiteral("infEvento"), [&](const QDomElement& infEvento) {
                        LeCampos<M>(infEvento, r,
                                    {{QStringLiteral("xMotivo"), &M::descricaoRetorno},
                                     kCStat,
                                     {QStringLiteral("dhRegEvento"), &M::dataAutorizacao, Leitura::DataHora},
                                     {QStringLiteral("nProt"), &M::protocolo}});
                    });
                });
            }
        });
    });
}

// Authorisation, cancellation and closing have separate protocol and date fields, so one reply can
// fill them all. The elements are handled in document order, and a later branch that reads cStat
// replaces the situation taken from the top level.
void LeRetornoConsultaSituacao(const QString& xml, TRetornoManager& retorno) {
    LeFilhos(xml, retorno, [](const QString& n, const QDomElement& e, TRetornoManager& r) {
        if (LeCampo<M>(e, r, {kCStat, kXMotivo})) return;
        if (n == QLatin1String("protNFe") || n == QLatin1String("protCTe") || n == QLatin1String("protMDFe")) {
            LeProtocolo(e, r);
        } else if (n == QLatin1String("retCancNFe")) {
            // nProt goes to protocoloCancelamento here, so the authorisation protocol read from
            // protNFe is kept.
            LeCampos<M>(PrimeiroFilho(e), r,
                        {{QStringLiteral("chNFe"), &M::chaveAcesso},
                         {QStringLiteral("nProt"), &M::protocoloCancelamento},
                         {QStringLiteral("dhRecbto"), &M::dataCancelamento, Leitura::DataHora}});
        } else if (n == QLatin1String("procEventoNFe") || n == QLatin1String("procEventoCTe") ||
                   n == QLatin1String("procEventoMDFe")) {
            // The names to look for are built from the suffix: procEventoMDFe gives "MDFe", then
            // "retEventoMDFe" and "chMDFe". The NF-e differs in that its inner element is plain
            // "retEvento".
            const QString documento = n.mid(10);  // after "procEvento": NFe, CTe or MDFe
            const bool nfe = documento == QLatin1String("NFe");
            const QString ret = nfe ? QStringLiteral("retEvento") : QStringLiteral("retEvento") + documento;
            const QString chave = QStringLiteral("ch") + documento;
            ParaCadaFilho(e, ret, [&](const QDomElement& retEvento) {
                const QDomElement infEvento = PrimeiroFilho(retEvento);
                // The NF-e event is read for cancellations only.
                if (nfe && TextoFilho(infEvento, QStringLiteral("tpEvento")) != QLatin1String("110111")) return;
                // An NF-e event arriving here is always a 110111, so the closing branch is reached
                // only for CT-e and MDF-e.
                LeEventoPorTipo(infEvento, chave, r);
            });
        } else if (n == QLatin1String("retEnvEvento")) {
            // Unlike the procEvento branch, this one does not look at tpEvento: each event's
            // protocol and date are stored as a cancellation.
            LeRetEnvEvento(e, r,
                           {kCStat,
                            kXMotivo,
                            {QStringLiteral("chNFe"), &M::chaveAcesso},
                            {QStringLiteral("nProt"), &M::protocoloCancelamento},
                            {QStringLiteral("dhRegEvento"), &M::dataCancelamento, Leitura::DataHora}});
        } else if (n == QLatin1String("retEvento")) {
            // A reply that is itself the retEnvEvento (the recipient manifest): the event's own status.
            LeCampos<M>(PrimeiroFilho(e), r, {kCStat, kXMotivo, {QStringLiteral("chNFe"), &M::chaveAcesso}});
        }
    });
}

// Accepts both layouts: infEvento directly below the root, or events wrapped in retEnvEvento. Only
// the event's own status is read, never one standing at the top level.
void LeRetornoEventoCancelamento(const QString& xml, TRetornoManager& retorno) {
    LeFilhos(xml, retorno, [](const QString& n, const QDomElement& e, TRetornoManager& r) {
        if (n == QLatin1String("infEvento")) {
            LeCampos<M>(e, r,
                        {{QStringLiteral("chCTe"), &M::chaveAcesso},
                         {QStringLiteral("chMDFe"), &M::chaveAcesso},
                         {QStringLiteral("nProt"), &M::protocoloCancelamento},
                         kCStat,
                         {QStringLiteral("dhRegEvento"), &M::dataCancelamento, Leitura::DataHora},
                         kXMotivo});
        } else if (n == QLatin1String("retEnvEvento")) {
            // xEvento is appended to the message, so it has to come after xMotivo in the event:
            // "Evento registrado" followed by "Cancelamento" gives "Evento registrado.
            // Cancelamento". An xMotivo read later would replace the whole text.
            LeRetEnvEvento(e, r,
                           {{QStringLiteral("chNFe"), &M::chaveAcesso},
                            kCStat,
                            {QStringLiteral("nProt"), &M::protocoloCancelamento},
                            {QStringLiteral("dhRegEvento"), &M::dataCancelamento, Leitura::DataHora},
                            kXMotivo,
                            {QStringLiteral("xEvento"), &M::descricaoSituacao, Leitura::Acrescimo}});
        }
    });
}

void LeRetornoInutilizacao(const QString& xml, TRetornoManager& retorno) {
    LeFilhos(xml, retorno, [](const QString& n, const QDomElement& e, TRetornoManager& r) {
        // Everything outside infInut is ignored. The status goes to codigoRetorno here, so
        // situacao stays blank.
        if (n != QLatin1String("infInut")) return;
        LeCampos<M>(e, r,
                    {{QStringLiteral("cStat"), &M::codigoRetorno},
                     {QStringLiteral("xMotivo"), &M::descricaoRetorno},
                     {QStringLiteral("nProt"), &M::protocolo},
                     {QStringLiteral("dhRecbto"), &M::dataAutorizacao, Leitura::DataHora}});
    });
}

void LeSituacaoNFeDistribuicao(const QString& xml, TRetornoManager& retorno) {
    LeFilhos(xml, retorno, [](const QString& n, const QDomElement& e, TRetornoManager& r) {
        // cSitNFe and cStat share the field situacao, and the one read last stays: a top-level 104
        // followed by 100 inside protNFe leaves 100.
        const Campo<M> cSitNFe{QStringLiteral("cSitNFe"), &M::situacao};
        if (LeCampo<M>(e, r, {kCStat, cSitNFe, kXMotivo})) return;
        if (n == QLatin1String("protNFe")) {
            LeCampos<M>(PrimeiroFilho(e), r,
                        {kCStat,
                         kXMotivo,
                         {QStringLiteral("chNFe"), &M::chaveAcesso},
                         {QStringLiteral("nProt"), &M::protocolo},
                         {QStringLiteral("dhRecbto"), &M::dataAutorizacao, Leitura::DataHora}});
        } else if (n == QLatin1String("resNFe")) {
            LeCampos<M>(PrimeiroFilho(e), r,
                        {cSitNFe,
                         {QStringLiteral("chNFe"), &M::chaveAcesso},
                         {QStringLiteral("nProt"), &M::protocolo},
                         {QStringLiteral("dhRecbto"), &M::dataAutorizacao, Leitura::DataHora}});
        }
    });
}

// Does not use LeRetorno because the target is a receipt with one record per note, but keeps the
// same contract: blank text changes nothing, and the result is assigned only at the end.
void LeRetornoConsultaRecibo(const QString& xml, int quantidadeNotas, TRetornoRecibo& retorno) {
    QDomDocument doc;
    const auto raiz = Raiz(xml, doc);
    if (!raiz) return;
    TRetornoRecibo r;
    // One slot per note of the batch, prepared in advance; a negative quantity counts as zero.
    // With 3 notes and 2 protNFe in the reply, slots 0 and 1 are filled and slot 2 stays blank.
    r.protNFe.resize(std::max(0, quantidadeNotas));
    size_t proxima = 0;
    const QStringList linhas = Linhas(xml);
    ParaCadaFilho(*raiz, [&](const QDomElement& e) {
        using R = TRetornoRecibo;
        // At this level cStat and xMotivo describe the batch; those inside protNFe go to the
        // note's own record.
        if (LeCampo<R>(e, r,
                       {{QStringLiteral("nRec"), &R::nRec},
                        {QStringLiteral("cStat"), &R::cStat},
                        {QStringLiteral("xMotivo"), &R::xMotivo},
                        {QStringLiteral("dhRecbto"), &R::dhRecbto, Leitura::DataHora}}))
            return;
        if (Nome(e) != QLatin1String("protNFe")) return;
        if (proxima >= r.protNFe.size()) return;  // more than the batch had
        // Slots are filled in the order of the reply, so chaveAcesso, not the index, tells which
        // note a record belongs to.
        TRetornoManager& p = r.protNFe[proxima++];
        LeCampos<M>(PrimeiroFilho(e), p,
                    {{QStringLiteral("chNFe"), &M::chaveAcesso},
                     kCStat,
                     {QStringLiteral("nProt"), &M::protocolo},
                     {QStringLiteral("dhRecbto"), &M::dataAutorizacao, Leitura::DataHora},
                     kXMotivo});
        // Each note keeps the lines of the whole reply, not just its own part.
        p.XML = linhas;
    });
    retorno = r;
}

// Returns the text of the first docZip as it stands, without decoding it; further ones are not
// read. A missing loteDistDFeInt needs no test, since the null element passes through
// PrimeiroFilho and ends in the empty result.
QString ExtraiDocZipDistDFe(const QString& xml) {
    QDomDocument doc;
    const auto raiz = Raiz(xml, doc);
    if (!raiz) return QString();
    const QDomElement lote = PrimeiroFilho(*raiz, QStringLiteral("loteDistDFeInt"));
    const QDomElement primeiro = PrimeiroFilho(lote);
    if (!primeiro.isNull() && Nome(primeiro) == QLatin1String("docZip")) return primeiro.text();
    return QString();
}
