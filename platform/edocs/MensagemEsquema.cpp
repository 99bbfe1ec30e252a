/*
 * Turns one English reason from libxml2's schema validator into a Portuguese sentence by matching
 * its text. MensagemEsquema first splits off the element and attribute, then tries the known
 * endings one after another and returns at the first that fits. The helpers strip the {namespace}
 * prefixes and rebuild the lists of expected tags. A text that fits no known form is still passed
 * on, so the reason is not lost.
 */
#include "platform/edocs/MensagemEsquema.h"

#include <QRegularExpression>
#include <QStringList>

namespace edocs {

namespace {

// "{http://...}natOp" -> "natOp".
QString SemNamespace(QString nome) {
    static const QRegularExpression ns(QStringLiteral("\\{[^}]*\\}"));
    // remove drops every {...} in the text; trimmed then takes off the space that follows each
    // comma in a list entry such as " {ns}b".
    return nome.remove(ns).trimmed();
}

// The tags of an "Expected is ( a, b )" list, without their namespaces.
QString Esperados(const QString& lista) {
    QStringList nomes;
    for (const QString& n : lista.split(QLatin1Char(','), Qt::SkipEmptyParts)) nomes << SemNamespace(n);
    return nomes.join(QStringLiteral(", "));
}

}  // namespace

QString MensagemEsquema(const QString& motivo) {
    // The dot matches line breaks too, because a value quoted in the reason may span lines. The
    // attribute group is optional and captures as empty when absent.
    static const QRegularExpression reCampo(
        QStringLiteral("^Element '([^']*)'(?:, attribute '([^']*)')?: (.*)$"), QRegularExpression::DotMatchesEverythingOption);
    const QRegularExpressionMatch campo = reCampo.match(motivo.trimmed());
    // Without the Element prefix there is no field to name, so the reason goes back exactly as
    // received, not even trimmed.
    if (!campo.hasMatch()) return motivo;
    QString quem = QStringLiteral("Campo ") + SemNamespace(campo.captured(1));
    if (!campo.captured(2).isEmpty()) quem += QStringLiteral(", atributo ") + campo.captured(2);
    const QString resto = campo.captured(3).trimmed();

    static const QRegularExpression reMinimo(QStringLiteral(
        "\\[facet 'minLength'\\] The value has a length of '(\\d+)'; this underruns the allowed minimum length of '(\\d+)'"));
    static const QRegularExpression reMaximo(QStringLiteral(
        "\\[facet 'maxLength'\\] The value has a length of '(\\d+)'; this exceeds the allowed maximum length of '(\\d+)'"));
    static const QRegularExpression rePadrao(
        QStringLiteral("\\[facet 'pattern'\\] The value '(.*)' is not accepted by the pattern '(.*)'\\.?$"));
    static const QRegularExpression reLista(
        QStringLiteral("\\[facet 'enumeration'\\] The value '(.*)' is not an element of the set \\{(.*)\\}\\.?$"));
    static const QRegularExpression reTipo(QStringLiteral("^'(.*)' is not a valid value of the (?:atomic|list|union) type '(.*)'\\.?$"));
    static const QRegularExpression reFora(
        QStringLiteral("^This element is not expected\\.(?: Expected is (?:one of )?\\( (.*) \\))?\\.?$"));
    static const QRegularExpression reFalta(
        QStringLiteral("^Missing child element\\(s\\)\\. Expected is (?:one of )?\\( (.*) \\)\\.?$"));

    QRegularExpressionMatch m;
    // In both length reasons the first capture is the actual length and the second the limit. Here
    // and below, arg gets all its texts in one call, so a "%2" inside a quoted value stays as it
    // is; chained calls would replace it.
    if ((m = reMinimo.match(resto)).hasMatch())
        return QStringLiteral("%1: o texto tem %2 caracteres; o mínimo é %3.").arg(quem, m.captured(1), m.captured(2));
    if ((m = reMaximo.match(resto)).hasMatch())
        return QStringLiteral("%1: o texto tem %2 caracteres; o máximo é %3.").arg(quem, m.captured(1), m.captured(2));
    if ((m = rePadrao.match(resto)).hasMatch())
        return QStringLiteral("%1: o valor '%2' não está no formato exigido (%3).").arg(quem, m.captured(1), m.captured(2));
    if ((m = reLista.match(resto)).hasMatch())
        return QStringLiteral("%1: o valor '%2' não é um dos aceitos (%3).").arg(quem, m.captured(1), m.captured(2));
    if ((m = reTipo.match(resto)).hasMatch())
        return QStringLiteral("%1: o valor '%2' não é válido para o tipo %3.").arg(quem, m.captured(1), SemNamespace(m.captured(2)));
    // The expected list is optional in this form: without it captured(1) is empty and the shorter
    // sentence is used.
    if ((m = reFora.match(resto)).hasMatch())
        return m.captured(1).isEmpty()
                   ? QStringLiteral("%1 não é esperado nesta posição.").arg(quem)
                   : QStringLiteral("%1 não é esperado nesta posição; esperado: %2.").arg(quem, Esperados(m.captured(1)));
    // quem starts with "Campo ", six characters, which mid(6) drops: "Campo ide" gives "Grupo ide
    // incompleto".
    if ((m = reFalta.match(resto)).hasMatch())
        return QStringLiteral("Grupo %1 incompleto: falta %2.").arg(quem.mid(6), Esperados(m.captured(1)));
    return QStringLiteral("%1: %2").arg(quem, resto);
}

}  // namespace edocs
