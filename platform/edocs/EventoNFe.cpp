/*
 * Builds the XML text and the identifiers of NF-e events and of number voiding by filling fixed
 * templates. XmlEventoNFe uses IdEventoNFe for its Id, and its result is what XmlEnvioEventoNFe
 * wraps; the fields are not validated here, so the caller supplies them complete. CondicaoUsoCCe
 * is the one function that reads a file.
 */
#include "platform/edocs/EventoNFe.h"

#include <QDir>
#include <QFile>
#include <QMap>
#include <QXmlStreamReader>

#include "platform/edocs/TspdComponente.h"

namespace edocs {

QString CodigoUfIbge(const QString& uf) {
    static const QMap<QString, QString> codigos{
        {"RO", "11"}, {"AC", "12"}, {"AM", "13"}, {"RR", "14"}, {"PA", "15"}, {"AP", "16"}, {"TO", "17"},
        {"MA", "21"}, {"PI", "22"}, {"CE", "23"}, {"RN", "24"}, {"PB", "25"}, {"PE", "26"}, {"AL", "27"},
        {"SE", "28"}, {"BA", "29"}, {"MG", "31"}, {"ES", "32"}, {"RJ", "33"}, {"SP", "35"}, {"PR", "41"},
        {"SC", "42"}, {"RS", "43"}, {"MS", "50"}, {"MT", "51"}, {"GO", "52"}, {"DF", "53"}};
    const QString u = uf.trimmed().toUpper();
    // Two digits are returned without a look at the table, so only letters can give the empty
    // result.
    if (u.size() == 2 && u[0].isDigit() && u[1].isDigit()) return u;
    return codigos.value(u);
}

QString IdEventoNFe(const QString& tpEvento, const QString& chave, int nSeqEvento) {
    // The sequence is padded to at least two digits: 3 becomes 03. With a six-digit type and a
    // 44-digit key the Id has 54 characters.
    return QStringLiteral("ID%1%2%3").arg(tpEvento, chave).arg(nSeqEvento, 2, 10, QLatin1Char('0'));
}

QString XmlEventoNFe(const EventoNFe& e) {
    const auto x = [](const QString& v) { return v.toHtmlEscaped(); };
    // One arg call with nine strings replaces every marker in a single pass, so a %1 inside
    // detalhe stays as text. Chained calls would substitute into it.
    return QStringLiteral(
               "<evento versao=\"1.00\"><infEvento Id=\"%1\"><cOrgao>%2</cOrgao><tpAmb>%3</tpAmb><CNPJ>%4</CNPJ>"
               "<chNFe>%5</chNFe><dhEvento>%6</dhEvento><tpEvento>%7</tpEvento><nSeqEvento>%8</nSeqEvento>"
               "<verEvento>1.00</verEvento><detEvento versao=\"1.00\">%9</detEvento></infEvento></evento>")
        .arg(x(IdEventoNFe(e.tpEvento, e.chave, e.nSeqEvento)), x(e.cOrgao), x(e.tpAmb), x(Digitos(e.cnpj)),
             x(e.chave), x(e.dhEvento), x(e.tpEvento), QString::number(e.nSeqEvento), e.detalhe);
}

QString XmlEnvioEventoNFe(const QString& idLote, const QString& evento) {
    return QStringLiteral("<envEvento xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"1.00\"><idLote>%1"
                          "</idLote>%2</envEvento>")
        .arg(idLote.toHtmlEscaped(), evento);
}

QString CondicaoUsoCCe(const QString& pastaEsquemas) {
    // The text is the authority's, fixed by the event's schema: taken from there, never retyped.
    const QString caminho = QDir(pastaEsquemas).filePath(QStringLiteral("e110110_v1.00.xsd"));
    QFile f(caminho);
    if (!f.open(QIODevice::ReadOnly))
        throw EspdNFe(QStringLiteral("Esquema não encontrado: %1 (configuração CORVANA_NFE_ESQUEMAS / [EDoc] "
                                     "DiretorioEsquemas).")
                          .arg(caminho));
    QXmlStreamReader r(&f);
    bool dentro = false;
    QString texto;
    // A parse error also makes atEnd true, so a damaged schema leaves texto empty and ends in the
    // exception below. Each new element declaration resets dentro, which limits the search to
    // xCondUso. The text comes back unescaped.
    while (!r.atEnd() && texto.isEmpty()) {
        r.readNext();
        if (!r.isStartElement()) continue;
        if (r.name() == QLatin1String("element"))
            dentro = r.attributes().value(QLatin1String("name")) == QLatin1String("xCondUso");
        else if (dentro && r.name() == QLatin1String("enumeration"))
            texto = r.attributes().value(QLatin1String("value")).toString();
    }
    if (texto.isEmpty()) throw EspdNFe(QStringLiteral("Esquema sem o texto xCondUso: %1").arg(caminho));
    return texto;
}

QString IdInutilizacaoNFe(const QString& cUF, const QString& ano, const QString& cnpj, const QString& modelo,
                          const QString& serie, const QString& nNFIni, const QString& nNFFin) {
    // Padding gives fixed positions: series 1 becomes 001 and number 25 becomes 000000025. Longer
    // values are not cut.
    return QStringLiteral("ID%1%2%3%4%5%6%7")
        .arg(cUF, ano, Digitos(cnpj), modelo, serie.rightJustified(3, QLatin1Char('0')),
             nNFIni.rightJustified(9, QLatin1Char('0')), nNFFin.rightJustified(9, QLatin1Char('0')));
}

}  // namespace edocs
