#pragma once
// The one path reader the import screens read supplier documents with (NF-e and CT-e of every layout):
// elements by local name, so the layout's namespace and prefixes do not matter; an absent element or
// attribute reads as an empty text, as the generated bindings of the layouts answer.
//
//     TDocumentoXML doc;
//     doc.Carrega(texto);                         // raises the parser's error
//     TNoXML inf = doc.Raiz().No("NFe/infNFe");
//     inf.Texto("emit/CNPJ");  inf.Atributo("Id");  inf.Nos("cobr/dup");

#include <QDomDocument>
#include <QDomElement>
#include <QString>
#include <QStringList>
#include <vector>

class TNoXML {
  public:
    TNoXML() = default;
    explicit TNoXML(const QDomElement& e) : e_(e) {}

    bool Existe() const { return !e_.isNull(); }
    QString Nome() const { return e_.isNull() ? QString() : e_.localName().isEmpty() ? e_.tagName() : e_.localName(); }
    // The first element down the path ("a/b/c"); an empty node when one step is missing.
    TNoXML No(const QString& caminho) const;
    // Every element named by the last step under the first of the steps before it, in document order.
    std::vector<TNoXML> Nos(const QString& caminho) const;
    // The child elements, in document order.
    std::vector<TNoXML> Filhos() const;
    // The text of the element down the path; "" when absent.
    QString Texto(const QString& caminho = QString()) const;
    QString Atributo(const QString& nome) const;

  private:
    QDomElement e_;
};

class TDocumentoXML {
  public:
    // Parses the text; a text that is no XML raises an error naming the line and column.
    void Carrega(const QString& texto);
    bool Ativo() const { return !doc_.documentElement().isNull(); }
    void Limpa() { doc_ = QDomDocument(); }
    TNoXML Raiz() const { return TNoXML(doc_.documentElement()); }

  private:
    QDomDocument doc_;
};

// A number of the document ("." as decimal point, "" as 0); an unreadable text raises EConvertError.
double NumeroXML(const QString& texto);

// The screens' XML document component: callers put the document text into XML (one entry) and activate
// it; activation parses the lines joined.
class TXMLDocument {
  public:
    QStringList XML;
    bool Active() const { return ativo_; }
    void SetActive(bool ativo);
    // The text as handed over.
    QString Texto() const { return XML.join(QLatin1Char('\n')); }
    const TDocumentoXML& Documento() const { return doc_; }

  private:
    bool ativo_ = false;
    TDocumentoXML doc_;
};
