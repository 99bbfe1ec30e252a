#pragma once
// The NF-e layout as the published schema files declare it, read at run time (libxml2): the element
// tree of TNFe (groups, order, choices, occurrences, attributes) and each simple type's facets, for the
// converter to place TX2 fields; and the schema validation of whole documents.
//
// The folder holding the schema files is an installation setting; its default is the folder the
// install script fills (compiled in as CORVANA_NFE_ESQUEMAS_PADRAO).

#include <QList>
#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <memory>

namespace edocs {

// Facets of a simple type, its whole derivation chain: each level's patterns are alternatives, the
// levels all apply.
struct TipoSimplesNFe {
    QString nome;  // the named type, or empty for an anonymous one
    QList<QList<QRegularExpression>> padroes;
    QStringList valores;  // enumeration of the nearest level that has one
    int tamanhoMinimo = -1;
    int tamanhoMaximo = -1;
    // Empty when the value fits, else the reason.
    QString Recusa(const QString& valor) const;
};

struct ElementoNFe;

struct ParticulaNFe {
    enum Tipo { Elemento, Sequencia, Escolha };
    Tipo tipo = Sequencia;
    int minimo = 1;
    int maximo = 1;  // -1 unbounded
    std::shared_ptr<ElementoNFe> elemento;
    QList<ParticulaNFe> filhos;
};

struct AtributoNFe {
    QString nome;
    bool obrigatorio = false;
    TipoSimplesNFe tipo;
    QString fixo;
};

struct ElementoNFe {
    QString nome;
    QString nameSpace;  // the digital-signature elements keep theirs
    bool complexo = false;
    ParticulaNFe conteudo;  // the content of a complex element
    QList<AtributoNFe> atributos;
    TipoSimplesNFe tipo;  // the type of a simple element
};

class EsquemaNFe {
  public:
    // The layout of the folder (cached per folder); raises EspdNFe naming the folder and the setting
    // when the files are missing.
    static const EsquemaNFe& Carrega(const QString& pasta);
    // The compiled-in default of the schema folder.
    static QString PastaPadrao();

    // The NFe element (TNFe).
    std::shared_ptr<ElementoNFe> NFe;

    // Validates an XML text against a schema file of the folder; empty when valid, else each of the
    // schema's messages (line, element and reason), one a line.
    static QString Valida(const QString& pasta, const QString& arquivoEsquema, const QByteArray& xml);
};

}  // namespace edocs
