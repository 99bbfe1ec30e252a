/*
 * Turns the XSD files of a folder into an in-memory element tree and validates whole documents
 * against a schema file, both through libxml2. Carrega has Leitor read the layout file and its
 * includes, indexes the named types, then expands TNFe recursively: Elemento calls Complexo, which
 * calls Particula, which calls Elemento again for the children. The finished tree holds only
 * copied strings and values, so the parsed files can be released afterwards. Carrega and Valida
 * keep separate caches for the life of the process, each behind its own mutex.
 */
#include "platform/edocs/EsquemaNFe.h"
#include "platform/edocs/MensagemEsquema.h"

#include <libxml/parser.h>
#include <libxml/tree.h>
#include <libxml/xmlschemas.h>

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QMutex>
#include <map>

#include "platform/edocs/TspdComponente.h"

#ifndef CORVANA_NFE_ESQUEMAS_PADRAO
#define CORVANA_NFE_ESQUEMAS_PADRAO ""
#endif

namespace edocs {

namespace {

const char* const kXs = "http://www.w3.org/2001/XMLSchema";

QString Texto(const xmlChar* t) {
    return t ? QString::fromUtf8(reinterpret_cast<const char*>(t)) : QString();
}

// xmlGetProp returns a string the caller must free, so it is copied before xmlFree. A missing
// attribute gives an empty result, and callers therefore cannot tell it from one written as empty.
QString Atributo(xmlNodePtr no, const char* nome) {
    xmlChar* v = xmlGetProp(no, reinterpret_cast<const xmlChar*>(nome));
    const QString r = Texto(v);
    xmlFree(v);
    return r;
}

// The test goes by namespace address, not by prefix, so xs:element and xsd:element both match.
// Checking the node type first also passes over comments and text between the declarations.
bool EhXs(xmlNodePtr no, const char* nome) {
    return no->type == XML_ELEMENT_NODE && no->ns && xmlStrEqual(no->ns->href, BAD_CAST kXs) &&
           xmlStrEqual(no->name, BAD_CAST nome);
}

QString SemPrefixo(const QString& nome) {
    const qsizetype i = nome.indexOf(QLatin1Char(':'));
    return i < 0 ? nome : nome.mid(i + 1);
}

// XSD takes an absent minOccurs or maxOccurs as 1. The -1 for unbounded is the value ParticulaNFe
// documents for maximo, so code comparing counts must test for it before treating it as a number.
int Ocorrencia(xmlNodePtr no, const char* nome) {
    const QString v = Atributo(no, nome);
    if (v.isEmpty()) return 1;
    if (v == QLatin1String("unbounded")) return -1;
    return v.toInt();
}

// The schema files read, with their named types.
class Leitor {
  public:
    explicit Leitor(const QString& pasta) : pasta_(pasta) {}
    // The node pointers in the type indexes belong to these documents and die with them, so
    // nothing taken from the indexes may outlive the reader.
    ~Leitor() {
        for (xmlDocPtr d : documentos_) xmlFreeDoc(d);
    }

    void Le(const QString& arquivo) {
        const QString caminho = QDir(pasta_).filePath(arquivo);
        if (lidos_.contains(caminho)) return;
        // The path is recorded before the file is parsed, so schemas that include each other, or
        // one included twice, are read once and the recursion ends.
        lidos_ << caminho;
        // Network access is turned off, so the schema has to be present on disk, and blank text
        // nodes are dropped.
        xmlDocPtr doc = xmlReadFile(QFile::encodeName(caminho).constData(), nullptr, XML_PARSE_NONET | XML_PARSE_NOBLANKS);
        if (!doc)
            throw EspdNFe(QStringLiteral("Esquema da NF-e não encontrado ou ilegível: %1 (configuração "
                                         "CORVANA_NFE_ESQUEMAS / [EDoc] DiretorioEsquemas).")
                              .arg(caminho));
        documentos_ << doc;
        for (xmlNodePtr n = xmlDocGetRootElement(doc)->children; n; n = n->next) {
            // An include is followed at the point where it stands, so its types enter the same
            // indexes as those of the including file. When a name occurs twice, the definition
            // read last stays.
            if (EhXs(n, "include")) Le(Atributo(n, "schemaLocation"));
            if (EhXs(n, "complexType")) complexos_[Atributo(n, "name")] = n;
            if (EhXs(n, "simpleType")) simples_[Atributo(n, "name")] = n;
            if (EhXs(n, "element")) globais_[Atributo(n, "name")] = n;
        }
    }

    std::shared_ptr<ElementoNFe> Elemento(xmlNodePtr no) {
        auto e = std::make_shared<ElementoNFe>();
        const QString ref = Atributo(no, "ref");
        if (!ref.isEmpty()) {
            // The digital signature, declared by its own schema: kept as a whole.
            e->nome = SemPrefixo(ref);
            e->nameSpace = QStringLiteral("http://www.w3.org/2000/09/xmldsig#");
            e->complexo = true;
            return e;
        }
        e->nome = Atributo(no, "name");
        // The prefix is dropped before the lookup, so a type is found by its bare name. A name
        // that is not among the complex types goes to Simples, which also accepts built-in ones:
        // xs:string becomes string, with no facets.
        const QString tipo = SemPrefixo(Atributo(no, "type"));
        if (!tipo.isEmpty()) {
            if (complexos_.contains(tipo)) {
                Complexo(complexos_[tipo], *e);
            } else {
                e->tipo = Simples(tipo);
            }
            return e;
        }
        // Without a type attribute the definition is written inside the element itself; an
        // anonymous simple type gets an empty name, which Recusa words differently.
        for (xmlNodePtr n = no->children; n; n = n->next) {
            if (EhXs(n, "complexType")) Complexo(n, *e);
            if (EhXs(n, "simpleType")) e->tipo = SimplesDe(n, QString());
        }
        return e;
    }

    TipoSimplesNFe Simples(const QString& nome) {
        if (!simples_.contains(nome)) {
            TipoSimplesNFe t;
            t.nome = nome;  // a built-in type: no facets of ours
            return t;
        }
        return SimplesDe(simples_[nome], nome);
    }

  private:
    // Fills the element in place, so a named type and an inline one take the same route. Each use
    // of a named type is expanded anew, and elements sharing a type do not share its content.
    void Complexo(xmlNodePtr tipo, ElementoNFe& e) {
        e.complexo = true;
        for (xmlNodePtr n = tipo->children; n; n = n->next) {
            if (EhXs(n, "sequence") || EhXs(n, "choice")) e.conteudo = Particula(n);
            if (EhXs(n, "attribute")) {
                AtributoNFe a;
                a.nome = Atributo(n, "name");
                a.obrigatorio = Atributo(n, "use") == QLatin1String("required");
                a.fixo = Atributo(n, "fixed");
                const QString t = SemPrefixo(Atributo(n, "type"));
                if (!t.isEmpty()) a.tipo = Simples(t);
                for (xmlNodePtr s = n->children; s; s = s->next)
                    if (EhXs(s, "simpleType")) a.tipo = SimplesDe(s, QString());
                e.atributos << a;
            }
        }
    }

    // Occurrences are read for groups as well as elements, since a whole sequence or choice may be
    // optional or repeat. Children keep the order of the file, which is the order a sequence
    // demands.
    ParticulaNFe Particula(xmlNodePtr no) {
        ParticulaNFe p;
        p.minimo = Ocorrencia(no, "minOccurs");
        p.maximo = Ocorrencia(no, "maxOccurs");
        if (EhXs(no, "element")) {
            p.tipo = ParticulaNFe::Elemento;
            p.elemento = Elemento(no);
            return p;
        }
        p.tipo = EhXs(no, "choice") ? ParticulaNFe::Escolha : ParticulaNFe::Sequencia;
        for (xmlNodePtr n = no->children; n; n = n->next)
            if (EhXs(n, "element") || EhXs(n, "sequence") || EhXs(n, "choice")) p.filhos << Particula(n);
        return p;
    }

    // Walks the restriction chain from the base upward. If the base has pattern A and the derived
    // type has patterns B and C, padroes becomes [[A], [B, C]]: a value must match A and also B or
    // C. Enumerations and lengths are not stacked; the derived type's own replace the inherited
    // ones.
    TipoSimplesNFe SimplesDe(xmlNodePtr tipo, const QString& nome) {
        TipoSimplesNFe t;
        t.nome = nome;
        for (xmlNodePtr r = tipo->children; r; r = r->next) {
            if (!EhXs(r, "restriction")) continue;
            const QString base = SemPrefixo(Atributo(r, "base"));
            // Only a base declared in the files read has facets to inherit; a built-in base leaves
            // the defaults, where -1 means no length limit.
            if (simples_.contains(base)) {
                const TipoSimplesNFe b = SimplesDe(simples_[base], base);
                t.padroes = b.padroes;
                t.valores = b.valores;
                t.tamanhoMinimo = b.tamanhoMinimo;
                t.tamanhoMaximo = b.tamanhoMaximo;
            }
            QList<QRegularExpression> padroes;
            QStringList valores;
            for (xmlNodePtr f = r->children; f; f = f->next) {
                const QString v = Atributo(f, "value");
                if (EhXs(f, "pattern"))
                    padroes << QRegularExpression(QStringLiteral("^(?:") + v + QStringLiteral(")$"));
                if (EhXs(f, "enumeration")) valores << v;
                if (EhXs(f, "length")) t.tamanhoMinimo = t.tamanhoMaximo = v.toInt();
                if (EhXs(f, "minLength")) t.tamanhoMinimo = v.toInt();
                if (EhXs(f, "maxLength")) t.tamanhoMaximo = v.toInt();
            }
            if (!padroes.isEmpty()) t.padroes << padroes;
            if (!valores.isEmpty()) t.valores = valores;
        }
        return t;
    }

  public:
    QHash<QString, xmlNodePtr> complexos_, simples_, globais_;

  private:
    QString pasta_;
    QStringList lidos_;
    QList<xmlDocPtr> documentos_;
};

// libxml2 calls this for each validation error; contexto is the list Valida registers. The text is
// trimmed because libxml2 ends its messages with a line break.
void JuntaErro(void* contexto, xmlErrorPtr erro) {
    auto* mensagens = static_cast<QStringList*>(contexto);
    if (!erro || !erro->message) return;
    // The clerk reads the reason in Portuguese, the field by its tag and the rule it breaks.
    mensagens->append(
        QStringLiteral("linha %1: %2").arg(erro->line).arg(MensagemEsquema(Texto(BAD_CAST erro->message).trimmed())));
}

}  // namespace

// Lengths are tested first, then the list, then the patterns, and the first failure is the reason
// given. Limits of -1 and empty lists are skipped, so a type without facets accepts any value.
QString TipoSimplesNFe::Recusa(const QString& valor) const {
    if (tamanhoMinimo >= 0 && valor.size() < tamanhoMinimo)
        return QStringLiteral("menos de %1 caracteres").arg(tamanhoMinimo);
    if (tamanhoMaximo >= 0 && valor.size() > tamanhoMaximo)
        return QStringLiteral("mais de %1 caracteres").arg(tamanhoMaximo);
    if (!valores.isEmpty() && !valores.contains(valor))
        return QStringLiteral("valor fora da lista (%1)").arg(valores.join(QStringLiteral(", ")));
    for (const auto& nivel : padroes) {
        bool algum = false;
        for (const QRegularExpression& p : nivel) algum = algum || p.match(valor).hasMatch();
        if (!algum) return QStringLiteral("fora do formato do tipo %1").arg(nome.isEmpty() ? QStringLiteral("do campo") : nome);
    }
    return QString();
}

QString EsquemaNFe::PastaPadrao() {
    return QString::fromUtf8(CORVANA_NFE_ESQUEMAS_PADRAO);
}

const EsquemaNFe& EsquemaNFe::Carrega(const QString& pasta) {
    static QMutex trava;
    static std::map<QString, std::unique_ptr<EsquemaNFe>> lidos;
    // The lock is held while the files are read, so simultaneous callers wait for one load instead
    // of repeating it. A load that throws stores nothing, and the next call tries again. Entries
    // are never removed, which keeps the returned references valid.
    QMutexLocker guarda(&trava);
    const QString chave = QFileInfo(pasta).absoluteFilePath();
    auto it = lidos.find(chave);
    if (it != lidos.end()) return *it->second;
    Leitor leitor(pasta);
    leitor.Le(QStringLiteral("leiauteNFe_v4.00.xsd"));
    if (!leitor.complexos_.contains(QStringLiteral("TNFe")))
        throw EspdNFe(QStringLiteral("Esquema da NF-e sem o tipo TNFe: %1").arg(pasta));
    auto esquema = std::make_unique<EsquemaNFe>();
    esquema->NFe = std::make_shared<ElementoNFe>();
    // TNFe as the element NFe declares it.
    xmlDocPtr doc = xmlNewDoc(BAD_CAST "1.0");
    xmlNodePtr no = xmlNewNode(nullptr, BAD_CAST "element");
    xmlDocSetRootElement(doc, no);
    xmlNsPtr ns = xmlNewNs(no, BAD_CAST kXs, BAD_CAST "xs");
    xmlSetNs(no, ns);
    xmlNewProp(no, BAD_CAST "name", BAD_CAST "NFe");
    xmlNewProp(no, BAD_CAST "type", BAD_CAST "TNFe");
    esquema->NFe = leitor.Elemento(no);
    xmlFreeDoc(doc);
    return *lidos.emplace(chave, std::move(esquema)).first->second;
}

// An unreadable or missing schema raises an exception, while a fault in the document itself comes
// back as text, so callers must handle both. The mutex stays locked until the return, so
// validations run one at a time.
QString EsquemaNFe::Valida(const QString& pasta, const QString& arquivoEsquema, const QByteArray& xml) {
    const QString caminho = QDir(pasta).filePath(arquivoEsquema);
    if (!QFileInfo::exists(caminho))
        throw EspdNFe(QStringLiteral("Esquema não encontrado: %1 (configuração CORVANA_NFE_ESQUEMAS / [EDoc] "
                                     "DiretorioEsquemas).")
                          .arg(caminho));
    // The parsed schema is kept per file: a send validates several documents against the same ones.
    static QMutex trava;
    static std::map<QString, xmlSchemaPtr> esquemas;
    QMutexLocker guarda(&trava);
    xmlSchemaPtr esquema = nullptr;
    auto it = esquemas.find(caminho);
    if (it != esquemas.end()) {
        esquema = it->second;
    } else {
        xmlSchemaParserCtxtPtr p = xmlSchemaNewParserCtxt(QFile::encodeName(caminho).constData());
        esquema = xmlSchemaParse(p);
        xmlSchemaFreeParserCtxt(p);
        if (!esquema) throw EspdNFe(QStringLiteral("Esquema ilegível: %1").arg(caminho));
        // Stored only after a successful parse. A schema file changed on disk later is not read
        // again by the running process.
        esquemas[caminho] = esquema;
    }
    QStringList mensagens;
    xmlDocPtr doc = xmlReadMemory(xml.constData(), int(xml.size()), "documento.xml", nullptr, XML_PARSE_NONET);
    if (!doc) return QStringLiteral("XML mal formado.");
    xmlSchemaValidCtxtPtr v = xmlSchemaNewValidCtxt(esquema);
    xmlSchemaSetValidStructuredErrors(v, JuntaErro, &mensagens);
    const int r = xmlSchemaValidateDoc(v, doc);
    xmlSchemaFreeValidCtxt(v);
    xmlFreeDoc(doc);
    // An empty result means valid, so a failure that left no message must still produce one.
    if (r != 0 && mensagens.isEmpty()) mensagens << QStringLiteral("documento fora do esquema %1").arg(arquivoEsquema);
    return mensagens.join(QLatin1Char('\n'));
}

}  // namespace edocs
