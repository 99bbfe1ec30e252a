#include "incoming/xml/U_LeitorXML.h"

#include "platform/rtl/Exceptions.h"

#include <QStringList>

namespace {

QString NomeLocal(const QDomElement& e) {
    return e.localName().isEmpty() ? e.tagName() : e.localName();
}

QDomElement Filho(const QDomElement& pai, const QString& nome) {
    for (QDomElement c = pai.firstChildElement(); !c.isNull(); c = c.nextSiblingElement())
        if (NomeLocal(c) == nome) return c;
    return {};
}

}  // namespace

TNoXML TNoXML::No(const QString& caminho) const {
    QDomElement e = e_;
    for (const QString& passo : caminho.split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
        if (e.isNull()) break;
        e = Filho(e, passo);
    }
    return TNoXML(e);
}

std::vector<TNoXML> TNoXML::Nos(const QString& caminho) const {
    QStringList passos = caminho.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    std::vector<TNoXML> nos;
    if (passos.isEmpty()) return nos;
    const QString ultimo = passos.takeLast();
    const TNoXML pai = No(passos.join(QLatin1Char('/')));
    if (!pai.Existe()) return nos;
    for (QDomElement c = pai.e_.firstChildElement(); !c.isNull(); c = c.nextSiblingElement())
        if (NomeLocal(c) == ultimo) nos.emplace_back(c);
    return nos;
}

std::vector<TNoXML> TNoXML::Filhos() const {
    std::vector<TNoXML> nos;
    for (QDomElement c = e_.firstChildElement(); !c.isNull(); c = c.nextSiblingElement()) nos.emplace_back(c);
    return nos;
}

QString TNoXML::Texto(const QString& caminho) const {
    const TNoXML n = caminho.isEmpty() ? *this : No(caminho);
    return n.e_.isNull() ? QString() : n.e_.text();
}

QString TNoXML::Atributo(const QString& nome) const {
    return e_.isNull() ? QString() : e_.attribute(nome);
}

void TDocumentoXML::Carrega(const QString& texto) {
    QDomDocument doc;
    QString erro;
    int linha = 0, coluna = 0;
    if (!doc.setContent(texto, true, &erro, &linha, &coluna)) {
        throw rtl::Exception(QStringLiteral("XML inválido (linha %1, coluna %2): %3").arg(linha).arg(coluna).arg(erro));
    }
    doc_ = doc;
}

double NumeroXML(const QString& texto) {
    const QString t = texto.trimmed();
    if (t.isEmpty()) return 0;
    bool ok = false;
    const double v = t.toDouble(&ok);
    if (!ok || t.contains(QLatin1Char(','))) {
        throw rtl::EConvertError(QStringLiteral("'%1' não é um número válido")
                                     .arg(QString(t).replace(QLatin1Char('.'), QLatin1Char(','))));
    }
    return v;
}

void TXMLDocument::SetActive(bool ativo) {
    if (ativo && !ativo_) doc_.Carrega(Texto());
    if (!ativo) doc_.Limpa();
    ativo_ = ativo;
}
