/*
 * Turns a TX2 batch, a text of field=value lines, into one NF-e XML per note, with the layout's
 * schema deciding where each field goes. LeBlocos reads the lines into a tree of notes, items and
 * parts. For each note, Conversor builds a second tree of element instances: Preenche sorts the
 * fields into groups, Resolve chooses a schema place for each and Coloca stores the value there.
 * The access key is then compared with the note's own fields, and Escreve writes the tree in
 * schema order. Both trees of the conversion point into the schema, so the EsquemaNFe must outlive
 * the Conversor. Bad input raises EspdNFe and ends the batch.
 */
#include "platform/edocs/ConversorNFe.h"

#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <QStringList>
#include <cmath>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "platform/edocs/EsquemaNFe.h"
#include "platform/edocs/TspdComponente.h"

namespace edocs {

namespace {

// The group each id's letters name, as a path of elements from the note (infNFe) or from the item (det).
struct GrupoLetras {
    const char* letras;
    bool item;
    // Relative to infNFe, or to det when item is true; an empty path means that element itself.
    const char* caminho;
};
const GrupoLetras kGrupos[] = {
    {"A", false, ""},
    {"B", false, "ide"},
    {"BA", false, "ide/NFref"},
    {"C", false, "emit"},
    {"D", false, "avulsa"},
    {"E", false, "dest"},
    {"F", false, "retirada"},
    {"G", false, "entrega"},
    {"GA", false, "autXML"},
    {"H", true, ""},
    {"I", true, "prod"},
    {"J", true, "prod/veicProd"},
    {"K", true, "prod/med"},
    {"L", true, "prod/arma"},
    {"LA", true, "prod/comb"},
    {"LB", true, "prod"},
    {"M", true, "imposto"},
    {"N", true, "imposto/ICMS"},
    {"NA", true, "imposto/ICMSUFDest"},
    {"O", true, "imposto/IPI"},
    {"P", true, "imposto/II"},
    {"Q", true, "imposto/PIS"},
    {"R", true, "imposto/PISST"},
    {"S", true, "imposto/COFINS"},
    {"T", true, "imposto/COFINSST"},
    {"U", true, "imposto/ISSQN"},
    {"UA", true, "impostoDevol"},
    {"V", true, ""},
    {"VA", true, "obsItem"},
    {"W", false, "total"},
    {"X", false, "transp"},
    {"Y", false, "cobr"},
    {"YA", false, "pag"},
    {"YB", false, "infIntermed"},
    {"Z", false, "infAdic"},
    {"ZA", false, "exporta"},
    {"ZB", false, "compra"},
    {"ZC", false, "cana"},
    {"ZD", false, "infRespTec"},
};

// Lines of the batch that instruct the component (printing, the recipient's mail) and are no field of
// the layout.
bool InstrucaoComponente(const QString& nome) {
    static const QStringList kInstrucoes{
        QStringLiteral("impressora"), QStringLiteral("ImprimirUnidadeTributada"), QStringLiteral("EmailDestinatario"),
        QStringLiteral("EmailCC"),    QStringLiteral("EmailCCo"),                 QStringLiteral("Assunto"),
        QStringLiteral("Texto"),      QStringLiteral("AnexaPDF")};
    for (const QString& i : kInstrucoes)
        if (nome.compare(i, Qt::CaseInsensitive) == 0) return true;
    return false;
}

struct Campo {
    QString tag;    // as the TX2 writes it
    QString letras;  // upper-case letters of the id
    // Resolve uses it to estimate how far into the group the field lies.
    double numero = 0;  // the id's number, a lettered id half a step after it
    QString valor;
    int linha = 0;
    QString original;  // "tag_id"
};

// A node of the batch as it was written: its own fields, plus the items and parts opened inside
// it, in the order of the text.
struct Bloco {
    QString nome;  // part name; empty for the note or the item
    bool item = false;
    bool cobranca = false;
    int linha = 0;
    QList<Campo> campos;
    QList<Bloco> partes;
};

// One element of the XML being built. Children are kept in the order they were created; the order
// of the layout is applied when the tree is written.
struct Instancia {
    const ElementoNFe* e = nullptr;
    QString valor;
    // Tells an element that already took a value from one merely created; Coloca relies on it to
    // notice a repeated field.
    bool temValor = false;
    QList<QPair<QString, QString>> atributos;
    std::vector<std::unique_ptr<Instancia>> filhos;

    // Gives the newest occurrence, which is the one that later fields of the same group join.
    Instancia* Ultimo(const ElementoNFe* d) {
        for (auto it = filhos.rbegin(); it != filhos.rend(); ++it)
            if ((*it)->e == d) return it->get();
        return nullptr;
    }
    int Conta(const ElementoNFe* d) const {
        int n = 0;
        for (const auto& f : filhos) n += f->e == d;
        return n;
    }
    // Children are held by unique_ptr, so the pointer returned stays valid when the vector grows;
    // callers keep such pointers while adding siblings.
    Instancia* Novo(const ElementoNFe* d) {
        filhos.push_back(std::make_unique<Instancia>());
        filhos.back()->e = d;
        return filhos.back().get();
    }
    const QString* Atributo(const QString& nome) const {
        for (const auto& a : atributos)
            if (a.first == nome) return &a.second;
        return nullptr;
    }
};

// A step down the schema tree with the number of times the layout allows that element; a negative
// maximum means no limit.
struct Passo {
    const ElementoNFe* e;
    int maximo;
};

// One place where a field could go: the path to it, the attribute if it is one, and the branch it
// needs in each choice on the way.
struct Candidato {
    QList<Passo> passos;  // below the group element, down to the target element
    const AtributoNFe* atributo = nullptr;
    QList<QPair<const ParticulaNFe*, int>> escolhas;
    // Position of the element in a depth-first count of the group, compared with the field's id
    // number when several places remain.
    int indice = 0;
    // Without an attribute the path must have at least one step. That holds because Candidatos
    // gives an empty path only to attributes of the group itself.
    const TipoSimplesNFe* tipo() const { return atributo ? &atributo->tipo : &passos.back().e->tipo; }
};

void Busca(const ParticulaNFe& p, const QString& nome, QList<Passo>& caminho,
           QList<QPair<const ParticulaNFe*, int>>& escolhas, int& contador, QList<Candidato>& saida) {
    if (p.tipo == ParticulaNFe::Elemento) {
        const ElementoNFe* e = p.elemento.get();
        // Elements marked with a namespace of their own are skipped before the count, so they take
        // no position in the group.
        if (!e->nameSpace.isEmpty()) return;
        ++contador;
        caminho << Passo{e, p.maximo};
        // A complex element holds no text, so it is no place for a value, but its attributes and
        // content are still searched.
        if (e->nome.compare(nome, Qt::CaseInsensitive) == 0 && !e->complexo)
            saida << Candidato{caminho, nullptr, escolhas, contador};
        for (const AtributoNFe& a : e->atributos)
            if (a.nome.compare(nome, Qt::CaseInsensitive) == 0) saida << Candidato{caminho, &a, escolhas, contador};
        if (e->complexo) Busca(e->conteudo, nome, caminho, escolhas, contador, saida);
        // The path and the choices are shared stacks: each level removes what it added, and each
        // candidate keeps a copy of them as they stood when it was found.
        caminho.removeLast();
        return;
    }
    for (int i = 0; i < p.filhos.size(); ++i) {
        // Records which branch is being searched. Two candidates that need different branches of
        // the same choice cannot both be used in one occurrence of the group.
        if (p.tipo == ParticulaNFe::Escolha) escolhas << qMakePair(&p, i);
        Busca(p.filhos[i], nome, caminho, escolhas, contador, saida);
        if (p.tipo == ParticulaNFe::Escolha) escolhas.removeLast();
    }
}

QList<Candidato> Candidatos(const ElementoNFe* grupo, const QString& nome) {
    QList<Candidato> saida;
    QList<Passo> caminho;
    QList<QPair<const ParticulaNFe*, int>> escolhas;
    int contador = 1;  // the group element is the first of its ids
    for (const AtributoNFe& a : grupo->atributos)
        if (a.nome.compare(nome, Qt::CaseInsensitive) == 0) saida << Candidato{{}, &a, {}, 1};
    Busca(grupo->conteudo, nome, caminho, escolhas, contador, saida);
    return saida;
}

// The child elements of e named nome, searched down the tree; the path to the first.
bool CaminhoAte(const ParticulaNFe& p, const QString& nome, QList<Passo>& caminho) {
    if (p.tipo == ParticulaNFe::Elemento) {
        const ElementoNFe* e = p.elemento.get();
        caminho << Passo{e, p.maximo};
        // The name is compared before going down, so an outer element wins over one of the same
        // name inside it.
        if (e->nome.compare(nome, Qt::CaseInsensitive) == 0) return true;
        if (e->complexo && CaminhoAte(e->conteudo, nome, caminho)) return true;
        // A branch without the name takes its step back, so after a failure the path is as it was
        // on entry.
        caminho.removeLast();
        return false;
    }
    for (const ParticulaNFe& f : p.filhos)
        if (CaminhoAte(f, nome, caminho)) return true;
    return false;
}

void NomesAbaixo(const ParticulaNFe& p, QSet<QString>& nomes) {
    if (p.tipo == ParticulaNFe::Elemento) {
        const ElementoNFe* e = p.elemento.get();
        // Lower case, because the names from the batch are compared without regard to case.
        nomes << e->nome.toLower();
        for (const AtributoNFe& a : e->atributos) nomes << a.nome.toLower();
        if (e->complexo) NomesAbaixo(e->conteudo, nomes);
        return;
    }
    for (const ParticulaNFe& f : p.filhos) NomesAbaixo(f, nomes);
}

// The deepest element below (or being) the group whose subtree holds every name.
void MaisProfundo(const ElementoNFe* e, const QList<Passo>& caminho, const QSet<QString>& nomes, QList<Passo>& melhor,
                  bool& achou) {
    QSet<QString> abaixo;
    NomesAbaixo(e->conteudo, abaixo);
    for (const AtributoNFe& a : e->atributos) abaixo << a.nome.toLower();
    // If one name is missing here it is missing further down too, so the whole branch is given up.
    // A part holding nDup and vDup thus passes over a sibling group that lacks them.
    for (const QString& n : nomes)
        if (!abaixo.contains(n)) return;
    // The comparison is strict, so of two elements equally deep the first in schema order is kept.
    if (!achou || caminho.size() > melhor.size()) {
        melhor = caminho;
        achou = true;
    }
    std::function<void(const ParticulaNFe&, QList<Passo>&)> desce = [&](const ParticulaNFe& p, QList<Passo>& c) {
        if (p.tipo == ParticulaNFe::Elemento) {
            // A simple element cannot hold the fields of a part, and one with its own namespace is
            // outside the search.
            if (!p.elemento->complexo || !p.elemento->nameSpace.isEmpty()) return;
            c << Passo{p.elemento.get(), p.maximo};
            MaisProfundo(p.elemento.get(), c, nomes, melhor, achou);
            c.removeLast();
            return;
        }
        for (const ParticulaNFe& f : p.filhos) desce(f, c);
    };
    QList<Passo> c = caminho;
    desce(e->conteudo, c);
}

class Conversor {
  public:
    // infNFe is looked for among the direct children of the root, while det is found by searching
    // below it.
    Conversor(const EsquemaNFe& esquema) : nfe_(esquema.NFe.get()) {
        for (const ParticulaNFe& p : nfe_->conteudo.filhos)
            if (p.tipo == ParticulaNFe::Elemento && p.elemento->nome == QLatin1String("infNFe"))
                infNFe_ = p.elemento.get();
        if (!infNFe_) throw EspdNFe(QStringLiteral("Esquema da NF-e sem o grupo infNFe."));
        QList<Passo> c;
        if (CaminhoAte(infNFe_->conteudo, QStringLiteral("det"), c)) det_ = c.back().e;
    }

    NotaConvertidaNFe Converte(const Bloco& nota, int ordem) {
        // Set before any field is handled, since Erro puts it in the messages. It begins as the
        // position in the batch and becomes the access key, without its "NFe" prefix, when the
        // note has one.
        nota_ = QStringLiteral("nota %1 do lote").arg(ordem);
        for (const Campo& c : nota.campos)
            if (c.original.compare(QLatin1String("ID_A03"), Qt::CaseInsensitive) == 0 && c.valor.size() > 3)
                nota_ = QStringLiteral("NF-e %1").arg(c.valor.mid(3));
        Instancia raiz;
        raiz.e = infNFe_;
        Preenche(raiz, ComNomesAtuais(nota), false);
        int numeroItem = 0;
        for (const Bloco& b : nota.partes) {
            if (!b.item) continue;
            // Counts items in batch order. The number is used where the item brings no nItem of
            // its own, so the third item becomes nItem="3".
            ++numeroItem;
            Instancia* det = raiz.Novo(det_);
            Preenche(*det, b, true);
            if (!det->Atributo(QStringLiteral("nItem")))
                det->atributos << qMakePair(QStringLiteral("nItem"), QString::number(numeroItem));
        }
        // An NFC-e of an unidentified consumer: the point of sale's writer still gives the recipient's
        // indicator, but the layout has no recipient without its document.
        if (Valor(raiz, {QStringLiteral("ide"), QStringLiteral("mod")}) == QLatin1String("65")) {
            for (auto it = raiz.filhos.begin(); it != raiz.filhos.end(); ++it) {
                if ((*it)->e->nome != QLatin1String("dest")) continue;
                bool identificado = false;
                for (const auto& f : (*it)->filhos)
                    identificado = identificado || f->e->nome == QLatin1String("CNPJ") || f->e->nome == QLatin1String("CPF") ||
                                   f->e->nome == QLatin1String("idEstrangeiro");
                bool soIndicador = true;
                for (const auto& f : (*it)->filhos) soIndicador = soIndicador && f->e->nome == QLatin1String("indIEDest");
                // The group is dropped when it has no identifying document and nothing besides the
                // indicator. One that also has, for example, a name is kept.
                if (!identificado && soIndicador) {
                    raiz.filhos.erase(it);
                    // Erasing invalidates the iterator, so the loop has to end here.
                    break;
                }
            }
        }
        // Written when the batch gives no version of its own.
        if (!raiz.Atributo(QStringLiteral("versao"))) raiz.atributos << qMakePair(QStringLiteral("versao"), QStringLiteral("4.00"));
        NotaConvertidaNFe r;
        const QString* id = raiz.Atributo(QStringLiteral("Id"));
        if (!id) throw Erro(nota.linha, QStringLiteral("ID_A03"), QStringLiteral("nota sem chave de acesso"));
        // Skips the three letters of "NFe"; ConfereChave then requires exactly 44 digits in what
        // is left.
        r.chave = id->mid(3);
        ConfereChave(raiz, r.chave, nota.linha);
        r.modelo = Valor(raiz, {QStringLiteral("ide"), QStringLiteral("mod")});
        r.tpAmb = Valor(raiz, {QStringLiteral("ide"), QStringLiteral("tpAmb")});
        QString corpo;
        Escreve(raiz, corpo);
        // The namespace is declared once on NFe and is inherited by the elements inside, which
        // Escreve writes by plain name.
        r.xml = QStringLiteral("<NFe xmlns=\"http://www.portalfiscal.inf.br/nfe\">") + corpo + QStringLiteral("</NFe>");
        return r;
    }

  private:
    // Builds the exception and leaves the throwing to the caller, so a throw statement stays
    // visible where the flow ends.
    EspdNFe Erro(int linha, const QString& campo, const QString& motivo) const {
        return EspdNFe(QStringLiteral("TX2 inválido: %1, linha %2, campo %3: %4.").arg(nota_).arg(linha).arg(campo, motivo));
    }

    // The export group's fields of the older layouts, which the TX2 writer still writes beside the
    // current ones: taken for the current field when that one is absent, dropped when both say the same.
    Bloco ComNomesAtuais(const Bloco& nota) const {
        static const struct {
            const char* antigo;
            const char* atual;
        } kNomes[] = {{"UFEmbarq", "UFSaidaPais"}, {"xLocEmbarq", "xLocExporta"}};
        // Changes go into a copy. The pointer atual refers to the note received, so removing
        // fields from the copy does not disturb it.
        Bloco r = nota;
        for (const auto& n : kNomes) {
            const Campo* atual = nullptr;
            for (const Campo& c : nota.campos)
                if (c.letras == QLatin1String("ZA") && c.tag.compare(QLatin1String(n.atual), Qt::CaseInsensitive) == 0)
                    atual = &c;
            // Runs backwards because removeAt moves the later fields down by one.
            for (qsizetype i = r.campos.size() - 1; i >= 0; --i) {
                Campo& c = r.campos[i];
                if (c.letras != QLatin1String("ZA") || c.tag.compare(QLatin1String(n.antigo), Qt::CaseInsensitive) != 0)
                    continue;
                // With only UFEmbarq present, the field is renamed to UFSaidaPais; its original
                // name is kept for error messages.
                if (!atual) {
                    c.tag = QString::fromLatin1(n.atual);
                    continue;
                }
                // Two different values leave no way to tell which one is meant, so the note is
                // refused instead of one being dropped.
                if (atual->valor != c.valor)
                    throw Erro(c.linha, c.original,
                               QStringLiteral("nome antigo de %1 com outro valor (\"%2\", %1 \"%3\")")
                                   .arg(atual->original, c.valor, atual->valor));
                r.campos.removeAt(i);
            }
        }
        return r;
    }

    static QString Valor(Instancia& raiz, const QStringList& caminho) {
        Instancia* n = &raiz;
        for (const QString& nome : caminho) {
            Instancia* achado = nullptr;
            // The loop does not stop at a match, so where a name repeats, the last occurrence is
            // followed. A missing step gives an empty string.
            for (const auto& f : n->filhos)
                if (f->e->nome == nome) achado = f.get();
            if (!achado) return QString();
            n = achado;
        }
        return n->valor;
    }

    void ConfereChave(Instancia& raiz, const QString& chave, int linha) {
        static const QRegularExpression digitos(QStringLiteral("^[0-9]{44}$"));
        if (!digitos.match(chave).hasMatch())
            throw Erro(linha, QStringLiteral("ID_A03"), QStringLiteral("chave de acesso \"%1\" não tem 44 dígitos").arg(chave));
        // The check digit is calculated from the first 43 digits. The pattern above must have
        // passed, since the calculation takes each character to be a digit.
        const int dv = DigitoChaveAcesso(chave.left(43));
        if (chave.at(43).digitValue() != dv)
            throw Erro(linha, QStringLiteral("ID_A03"),
                       QStringLiteral("dígito verificador da chave de acesso inválido (%1, o calculado é %2)")
                           .arg(chave.at(43))
                           .arg(dv));
        const auto ide = [&](const char* n) { return Valor(raiz, {QStringLiteral("ide"), QString::fromLatin1(n)}); };
        QString documento = Valor(raiz, {QStringLiteral("emit"), QStringLiteral("CNPJ")});
        // An issuer with a CPF has 11 digits, which the table below fills with three zeros on the
        // left to reach the 14 of the key.
        if (documento.isEmpty()) documento = Valor(raiz, {QStringLiteral("emit"), QStringLiteral("CPF")});
        const QString emissao = ide("dhEmi");
        // The nine parts cover the 44 positions without a gap: 2+4+14+2+3+9+1+8+1. An issue date
        // beginning 2024-05 gives AAMM "2405", and series 1 becomes "001". Padding does not
        // shorten, so a value too long for its place differs from the key and is refused.
        struct Parte {
            const char* nome;
            int inicio, tamanho;
            QString valor;
        } partes[] = {
            {"cUF", 0, 2, ide("cUF")},
            {"AAMM", 2, 4, emissao.size() >= 7 ? emissao.mid(2, 2) + emissao.mid(5, 2) : emissao},
            {"CNPJ", 6, 14, documento.rightJustified(14, QLatin1Char('0'))},
            {"mod", 20, 2, ide("mod")},
            {"serie", 22, 3, ide("serie").rightJustified(3, QLatin1Char('0'))},
            {"nNF", 25, 9, ide("nNF").rightJustified(9, QLatin1Char('0'))},
            {"tpEmis", 34, 1, ide("tpEmis")},
            {"cNF", 35, 8, ide("cNF").rightJustified(8, QLatin1Char('0'))},
            {"cDV", 43, 1, ide("cDV")},
        };
        for (const Parte& p : partes)
            if (chave.mid(p.inicio, p.tamanho) != p.valor)
                throw Erro(linha, QStringLiteral("ID_A03"),
                           QStringLiteral("a chave de acesso traz %1 \"%2\", a nota \"%3\"")
                               .arg(QString::fromLatin1(p.nome), chave.mid(p.inicio, p.tamanho), p.valor));
    }

    // The element of the group path below the scope element; created when missing.
    const ElementoNFe* GrupoDe(const ElementoNFe* escopo, const QString& caminho, QList<Passo>& passos) {
        // Returns the schema element and leaves the steps to it in passos; the instances are
        // created later by Obtem. An empty path gives the scope itself with no steps, and an
        // unknown name gives null.
        passos.clear();
        const ElementoNFe* e = escopo;
        for (const QString& nome : caminho.split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
            const ElementoNFe* achado = nullptr;
            for (const ParticulaNFe* p : Filhos(e))
                if (!achado && p->elemento->nome == nome) {
                    // The first place of a group the layout declares twice (IPI with ICMS before IPI with ISSQN).
                    achado = p->elemento.get();
                    passos << Passo{achado, p->maximo};
                }
            if (!achado) return nullptr;
            e = achado;
        }
        return e;
    }

    // Lists the direct child elements, looking through nested sequences and choices but not into
    // the elements themselves.
    static QList<const ParticulaNFe*> Filhos(const ElementoNFe* e) {
        QList<const ParticulaNFe*> r;
        std::function<void(const ParticulaNFe&)> junta = [&](const ParticulaNFe& p) {
            if (p.tipo == ParticulaNFe::Elemento) {
                r << &p;
                return;
            }
            for (const ParticulaNFe& f : p.filhos) junta(f);
        };
        junta(e->conteudo);
        return r;
    }

    // Reuses the latest instance at each step and creates one only where there is none, so groups
    // with a common start, such as imposto/ICMS and imposto/IPI, share the imposto element.
    static Instancia* Obtem(Instancia& base, const QList<Passo>& passos) {
        Instancia* n = &base;
        for (const Passo& p : passos) {
            Instancia* f = n->Ultimo(p.e);
            n = f ? f : n->Novo(p.e);
        }
        return n;
    }

    // Fields of a note, an item or a part into the instance of its element.
    void Preenche(Instancia& escopo, const Bloco& bloco, bool item, QSet<const ElementoNFe*>* abertos = nullptr) {
        // Fields by group.
        std::map<QString, QList<Campo>> porGrupo;
        for (const Campo& c : bloco.campos) {
            // In the note or the item itself, the id's letters pick the group. Inside a part the
            // letters are not consulted: the part has already been given its element, and its
            // fields are resolved together against that.
            if (bloco.nome.isEmpty() && !bloco.cobranca) {
                const GrupoLetras* g = nullptr;
                for (const GrupoLetras& gl : kGrupos)
                    if (c.letras == QLatin1String(gl.letras)) g = &gl;
                if (!g) throw Erro(c.linha, c.original, QStringLiteral("identificador sem grupo no leiaute"));
                if (g->item != item)
                    throw Erro(c.linha, c.original,
                               item ? QStringLiteral("campo da nota dentro de um item")
                                    : QStringLiteral("campo de item fora de INCLUIRITEM"));
                porGrupo[QString::fromLatin1(g->caminho)] << c;
            } else {
                porGrupo[QString()] << c;
            }
        }
        // The map runs in alphabetical order of path, not layout order. That does no harm, since
        // the schema decides the order when the tree is written.
        for (const auto& [caminho, campos] : porGrupo) {
            QList<Passo> passos;
            const ElementoNFe* grupo = escopo.e;
            if (!caminho.isEmpty()) {
                grupo = GrupoDe(escopo.e, caminho, passos);
                if (!grupo)
                    throw Erro(campos.first().linha, campos.first().original,
                               QStringLiteral("grupo %1 fora do leiaute").arg(caminho));
            }
            Resolve(escopo, passos, grupo, campos, abertos);
        }
        for (const Bloco& parte : bloco.partes) {
            // Items are numbered and filled by Converte.
            if (parte.item) continue;
            QList<Passo> passos = CaminhoDaParte(escopo.e, parte, item);
            Instancia* pai = &escopo;
            // The steps above the part are shared with what is already open; only the last step
            // starts a new occurrence for each part.
            for (int i = 0; i + 1 < passos.size(); ++i) {
                Instancia* f = pai->Ultimo(passos[i].e);
                pai = f ? f : pai->Novo(passos[i].e);
            }
            const Passo& ultimo = passos.back();
            // Reached when the layout has no room for another occurrence. The part may then
            // continue the open one, provided that something inside it can repeat.
            if (ultimo.maximo >= 0 && pai->Conta(ultimo.e) >= ultimo.maximo) {
                const QString nomeParte = parte.nome.isEmpty() ? QStringLiteral("INCLUIRCOBRANCA") : parte.nome;
                // A payment part may carry the change, which the layout keeps once in pag after every
                // detPag, whichever part the writer put it in: the part is one more detPag of the pag
                // already open, its change that pag's.
                Instancia* aberto = pai->Ultimo(ultimo.e);
                if (!aberto || !TemGrupoRepetido(ultimo.e->conteudo))
                    throw Erro(parte.linha, nomeParte,
                               QStringLiteral("grupo %1 aberto mais vezes do que o leiaute permite").arg(ultimo.e->nome));
                // A fresh set for each part, so each part opens its own occurrence of the
                // repeating groups and its remaining fields join that one.
                QSet<const ElementoNFe*> abertos;
                Preenche(*aberto, parte, item, &abertos);
                continue;
            }
            Preenche(*pai->Novo(ultimo.e), parte, item);
        }
    }

    // Whether a group holds a group the layout repeats.
    static bool TemGrupoRepetido(const ParticulaNFe& p) {
        if (p.tipo == ParticulaNFe::Elemento) {
            // A repeated simple element does not count, because it cannot gather the fields of a
            // part.
            if (!p.elemento->complexo || !p.elemento->nameSpace.isEmpty()) return false;
            return p.maximo < 0 || p.maximo > 1 || TemGrupoRepetido(p.elemento->conteudo);
        }
        for (const ParticulaNFe& f : p.filhos)
            if (TemGrupoRepetido(f)) return true;
        return false;
    }

    QList<Passo> CaminhoDaParte(const ElementoNFe* escopo, const Bloco& parte, bool item) {
        QList<Passo> caminho;
        // The referenced-note part keeps the name of the older layouts.
        const QString nome = parte.nome.compare(QLatin1String("Nref"), Qt::CaseInsensitive) == 0 ? QStringLiteral("NFref") : parte.nome;
        // A part named after an element goes to the first one of that name below the scope. The
        // other names are read as ids further down.
        if (!nome.isEmpty() && CaminhoAte(escopo->conteudo, nome, caminho)) return caminho;
        // A part named by an id: the deepest element of that id's group holding all its fields.
        static const QRegularExpression id(QStringLiteral("^([A-Za-z]+)([0-9].*)?$"));
        // A name such as YA01 gives the letters YA. A charge block has no name and is looked up
        // under Y.
        const QString letras = parte.cobranca ? QStringLiteral("Y") : id.match(parte.nome).captured(1).toUpper();
        const GrupoLetras* g = nullptr;
        // The note or item flag has to agree only when the scope is infNFe or det. Inside another
        // part the table just confirms that the letters exist, and the search starts from the
        // scope itself.
        for (const GrupoLetras& gl : kGrupos)
            if (letras == QLatin1String(gl.letras) && (gl.item == item || (escopo != infNFe_ && escopo != det_))) g = &gl;
        QSet<QString> nomes;
        for (const Campo& c : parte.campos) nomes << c.tag.toLower();
        const QString nomeParte = parte.nome.isEmpty() ? QStringLiteral("INCLUIRCOBRANCA") : QStringLiteral("INCLUIRPARTE=") + parte.nome;
        // Without fields there is nothing to tell the group by, so an empty part that is not named
        // after an element is refused.
        if (!g || nomes.isEmpty()) throw Erro(parte.linha, nomeParte, QStringLiteral("parte sem lugar no leiaute"));
        QList<Passo> passos;
        const ElementoNFe* grupo = escopo == infNFe_ || escopo == det_ ? GrupoDe(escopo, QString::fromLatin1(g->caminho), passos) : escopo;
        if (!grupo) throw Erro(parte.linha, nomeParte, QStringLiteral("parte sem lugar no leiaute"));
        QList<Passo> melhor;
        bool achou = false;
        MaisProfundo(grupo, passos, nomes, melhor, achou);
        // An empty path means that the scope itself is the deepest match, so there is no element
        // that this part could open.
        if (!achou || melhor.isEmpty()) throw Erro(parte.linha, nomeParte, QStringLiteral("os campos da parte não formam um grupo do leiaute"));
        return melhor;
    }

    // A candidate fits when it contradicts no branch already decided; a choice still open is no
    // obstacle.
    static bool Coerente(const Candidato& c, const QHash<const ParticulaNFe*, int>& decididas) {
        for (const auto& e : c.escolhas) {
            auto it = decididas.constFind(e.first);
            if (it != decididas.constEnd() && *it != e.second) return false;
        }
        return true;
    }

    // abertos: the part is a new occurrence of the repeating groups below an open group; each is opened
    // once by the part's first field that reaches it.
    void Resolve(Instancia& escopo, const QList<Passo>& ateGrupo, const ElementoNFe* grupo, const QList<Campo>& campos,
                 QSet<const ElementoNFe*>* abertos = nullptr) {
        // Works in three stages: list the places that accept each value, narrow them down by the
        // choices that the other fields force, then store the values. Nothing is stored until
        // every field has a place, so a conflict raises before this group is touched.
        const int n = int(campos.size());
        QList<QList<Candidato>> cand(n);
        for (int i = 0; i < n; ++i) {
            const Campo& c = campos[i];
            const QList<Candidato>& todos = CandidatosDe(grupo, c.tag);
            if (todos.isEmpty())
                throw Erro(c.linha, c.original, QStringLiteral("campo sem lugar no grupo %1 do leiaute").arg(grupo->nome));
            QList<Candidato> cabem;
            // The value itself helps to choose. In the NF-e layout CST=00 is accepted under
            // ICMS00, and this rules out the variants whose CST has other values.
            for (const Candidato& k : todos)
                if (k.tipo()->Recusa(c.valor).isEmpty()) cabem << k;
            if (cabem.isEmpty()) {
                throw Erro(c.linha, c.original,
                           QStringLiteral("valor \"%1\" fora do tipo de %2: %3")
                               .arg(c.valor, todos.first().atributo ? todos.first().atributo->nome : todos.first().passos.back().e->nome,
                                    todos.first().tipo()->Recusa(c.valor)));
            }
            cand[i] = cabem;
        }
        // The branch taken in each choice so far, shared by all the fields of this call.
        QHash<const ParticulaNFe*, int> decididas;
        QList<int> escolhido(n, -1);
        // A settled field, pairing its id number with its position in the schema; it serves as a
        // reference point for estimating where the others belong.
        struct Ancora {
            double first;  // id number
            int second;    // index
            int campo;
        };
        QList<Ancora> ancoras;
        // Settles each field that has a single fitting place left and records the branches it
        // needs. That may leave another field with one place, so the pass is repeated until
        // nothing changes.
        auto propaga = [&]() {
            bool mudou = true;
            while (mudou) {
                mudou = false;
                for (int i = 0; i < n; ++i) {
                    if (escolhido[i] >= 0) continue;
                    QList<int> ok;
                    for (int k = 0; k < cand[i].size(); ++k)
                        if (Coerente(cand[i][k], decididas)) ok << k;
                    // The branches already taken exclude every place of this field: the fields of
                    // the group belong to different variants.
                    if (ok.isEmpty())
                        throw Erro(campos[i].linha, campos[i].original,
                                   QStringLiteral("campo fora do grupo que os demais campos de %1 escolhem").arg(grupo->nome));
                    if (ok.size() == 1) {
                        escolhido[i] = ok.first();
                        for (const auto& e : cand[i][ok.first()].escolhas) decididas[e.first] = e.second;
                        ancoras << Ancora{campos[i].numero, cand[i][ok.first()].indice, i};
                        mudou = true;
                    }
                }
            }
        };
        propaga();
        for (;;) {
            // The most constrained field first; the candidate that leaves the other fields a place.
            int melhorCampo = -1, menor = 1 << 30;
            for (int i = 0; i < n; ++i) {
                if (escolhido[i] >= 0) continue;
                int cont = 0;
                for (const Candidato& k : cand[i]) cont += Coerente(k, decididas);
                // The comparison is strict, so a tie goes to the field that comes first in the
                // batch.
                if (cont < menor) {
                    menor = cont;
                    melhorCampo = i;
                }
            }
            // No field is left to settle. The loop gets here because each round settles at least
            // one.
            if (melhorCampo < 0) break;
            const Campo& c = campos[melhorCampo];
            double estimativa = c.numero;
            double distanciaAncora = 1e9;
            // Ids count within their own group: an item's H02 says nothing of where its V01 goes.
            for (const auto& a : ancoras)
                if (campos[a.campo].letras == c.letras && std::abs(a.first - c.numero) < distanciaAncora) {
                    distanciaAncora = std::abs(a.first - c.numero);
                    // Ids and schema positions are taken to advance together. With a neighbour of
                    // id 3 at position 5, a field of id 7 is expected at 5+(7-3)=9, so a place at
                    // 8 is preferred to one at 20. Without a neighbour the id number itself is the
                    // estimate.
                    estimativa = a.second + (c.numero - a.first);
                }
            int melhor = -1, melhorPontos = -1;
            double melhorDistancia = 1e18;
            for (int k = 0; k < cand[melhorCampo].size(); ++k) {
                const Candidato& kk = cand[melhorCampo][k];
                if (!Coerente(kk, decididas)) continue;
                // Tries the candidate on a copy of the decisions, so that a rejected one leaves no
                // trace.
                QHash<const ParticulaNFe*, int> d = decididas;
                for (const auto& e : kk.escolhas) d[e.first] = e.second;
                // Counts the other unsettled fields that would still have some place; one place is
                // enough, hence the break.
                int pontos = 0;
                for (int j = 0; j < n; ++j) {
                    if (j == melhorCampo || escolhido[j] >= 0) continue;
                    for (const Candidato& o : cand[j])
                        if (Coerente(o, d)) {
                            ++pontos;
                            break;
                        }
                }
                const double distancia = std::abs(kk.indice - estimativa);
                // Keeping places for the other fields comes first, and the distance to the
                // estimate decides only between equals. If both are equal, the earlier place in
                // the schema stays.
                if (pontos > melhorPontos || (pontos == melhorPontos && distancia < melhorDistancia)) {
                    melhor = k;
                    melhorPontos = pontos;
                    melhorDistancia = distancia;
                }
            }
            // There is a choice to store here: propaga has just raised for any field without a
            // fitting place, and the first one tried beats the initial -1.
            escolhido[melhorCampo] = melhor;
            for (const auto& e : cand[melhorCampo][melhor].escolhas) decididas[e.first] = e.second;
            ancoras << Ancora{c.numero, cand[melhorCampo][melhor].indice, melhorCampo};
            // The branches just taken may settle further fields or leave one without a place, so
            // the narrowing runs again before the next guess.
            propaga();
        }
        // Placed in the batch's order.
        Instancia* base = ateGrupo.isEmpty() ? &escopo : Obtem(escopo, ateGrupo);
        // This order matters for repeated groups, where a field joins the occurrence opened most
        // recently.
        for (int i = 0; i < n; ++i) Coloca(*base, cand[i][escolhido[i]], campos[i], abertos);
    }

    void Coloca(Instancia& grupo, const Candidato& c, const Campo& campo, QSet<const ElementoNFe*>* abertos) {
        // The instances along the path; a repeated field starts a new occurrence of the nearest group that
        // repeats.
        QList<Instancia*> cadeia;
        Instancia* n = &grupo;
        for (const Passo& p : c.passos) {
            Instancia* f = n->Ultimo(p.e);
            // The first field of the part to reach a repeating step starts a new occurrence there,
            // even though one exists; the fields after it find the step in the set and join that
            // occurrence.
            if (abertos && (p.maximo < 0 || p.maximo > 1) && !abertos->contains(p.e)) {
                if (p.maximo >= 0 && n->Conta(p.e) >= p.maximo)
                    throw Erro(campo.linha, campo.original,
                               QStringLiteral("grupo %1 aberto mais vezes do que o leiaute permite").arg(p.e->nome));
                abertos->insert(p.e);
                f = nullptr;
            }
            n = f ? f : n->Novo(p.e);
            // Holds one instance per step, so cadeia[k] belongs to passos[k]; the search for a
            // parent below depends on it.
            cadeia << n;
        }
        const bool ocupado = c.atributo ? n->Atributo(c.atributo->nome) != nullptr : n->temValor;
        if (ocupado) {
            // Looks upwards from the field for the nearest step that may repeat. If dup can repeat
            // and nDup cannot, a second nDup moves from step 1 to step 0 and opens another dup. A
            // result of -1 means that nothing on the path repeats.
            int k = int(c.passos.size()) - 1;
            while (k >= 0 && !(c.passos[k].maximo < 0 || c.passos[k].maximo > 1)) --k;
            // The point of sale's writer gives some totals twice (in upper case and as the layout spells
            // them, or the same line twice): where the layout has one place, the same value is one field.
            const QString anterior = c.atributo ? *n->Atributo(c.atributo->nome) : n->valor;
            if (k < 0 && anterior == campo.valor) return;
            // A field straight in its group (the payment's change in pag): the group and both values.
            if (k < 0 && c.passos.size() == 1 && !c.atributo)
                throw Erro(campo.linha, campo.original,
                           QStringLiteral("campo repetido com outro valor: o grupo %1 tem um só %2 (\"%3\", antes \"%4\")")
                               .arg(grupo.e->nome, c.passos.first().e->nome, campo.valor, anterior));
            if (k < 0)
                throw Erro(campo.linha, campo.original, QStringLiteral("campo repetido: o grupo %1 só se abre uma vez")
                                                            .arg(c.passos.isEmpty() ? grupo.e->nome : c.passos.first().e->nome));
            // The new occurrence goes beside the old one, under the step above it, or under the
            // group itself when the first step is the one that repeats.
            Instancia* pai = k == 0 ? &grupo : cadeia[k - 1];
            const Passo& r = c.passos[k];
            if (r.maximo >= 0 && pai->Conta(r.e) >= r.maximo)
                throw Erro(campo.linha, campo.original,
                           QStringLiteral("grupo %1 aberto mais vezes do que o leiaute permite").arg(r.e->nome));
            n = pai->Novo(r.e);
            // The rest of the path is created anew below the new occurrence. A vDup that follows
            // then finds this dup, because Ultimo gives the newest.
            for (int j = k + 1; j < c.passos.size(); ++j) n = n->Novo(c.passos[j].e);
        }
        if (c.atributo)
            n->atributos << qMakePair(c.atributo->nome, campo.valor);
        else {
            n->valor = campo.valor;
            n->temValor = true;
        }
    }

    static void EscreveConteudo(const Instancia& n, const ParticulaNFe& p, QString& saida) {
        if (p.tipo == ParticulaNFe::Elemento) {
            // Follows the schema and picks the instances that belong to each place, which puts
            // fields in layout order whatever their order in the batch. Repeated elements keep the
            // order in which they were created.
            for (const auto& f : n.filhos)
                if (f->e == p.elemento.get()) Escreve(*f, saida);
            return;
        }
        for (const ParticulaNFe& f : p.filhos) EscreveConteudo(n, f, saida);
    }

    static void Escreve(const Instancia& n, QString& saida) {
        saida += QLatin1Char('<') + n.e->nome;
        // Attributes in the schema's order.
        for (const AtributoNFe& a : n.e->atributos)
            if (const QString* v = n.Atributo(a.nome))
                saida += QLatin1Char(' ') + a.nome + QStringLiteral("=\"") + v->toHtmlEscaped() + QLatin1Char('"');
        saida += QLatin1Char('>');
        // Text values and attributes are escaped, so "A & B" is written as "A &amp; B"; the
        // content of a complex element consists of its children alone.
        if (n.e->complexo)
            EscreveConteudo(n, n.e->conteudo, saida);
        else
            saida += n.valor.toHtmlEscaped();
        saida += QStringLiteral("</") + n.e->nome + QLatin1Char('>');
    }

    // The places of a field in a group depend on the layout only: searched once per group and name, not
    // once per item.
    const QList<Candidato>& CandidatosDe(const ElementoNFe* grupo, const QString& tag) {
        // The tag is lowered because Candidatos ignores case, so two spellings of a name share one
        // entry.
        const auto chave = std::make_pair(grupo, tag.toLower());
        auto it = candidatos_.find(chave);
        if (it == candidatos_.end()) it = candidatos_.emplace(chave, Candidatos(grupo, tag)).first;
        // The reference stays valid while other entries are added, since a std::map does not move
        // its elements.
        return it->second;
    }

    // Keyed by the address of the schema element, and kept from one note of the batch to the next.
    std::map<std::pair<const ElementoNFe*, QString>, QList<Candidato>> candidatos_;
    const ElementoNFe* nfe_ = nullptr;
    const ElementoNFe* infNFe_ = nullptr;
    const ElementoNFe* det_ = nullptr;
    QString nota_;
};

QList<Bloco> LeBlocos(const QString& tx2) {
    // Splits a name into tag, one or two letters, number and an optional suffix: vBC_N15 gives
    // vBC, N and 15.
    static const QRegularExpression campo(QStringLiteral("^([A-Za-z][A-Za-z0-9]*)_([A-Za-z]{1,2})([0-9]+)([A-Za-z0-9]*)$"));
    static const QRegularExpression nome(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    QList<Bloco> notas;
    // The pointers lead into the QLists of the tree. They stay valid because a list grows only
    // while none of its own elements is open: a note is added when the stack is empty, and a part
    // goes into the block on top.
    QList<Bloco*> pilha;  // the open note, item and parts
    int numeroLinha = 0;
    const auto invalido = [&](const QString& motivo) {
        return EspdNFe(QStringLiteral("TX2 inválido: %1 (linha %2).").arg(motivo).arg(numeroLinha));
    };
    // Empty lines are kept by the split so that the line numbers in messages match the text;
    // "\r\n" comes first in the pattern so that it counts as one break.
    for (QString linha : tx2.split(QRegularExpression(QStringLiteral("\r\n|\r|\n")))) {
        ++numeroLinha;
        linha = linha.trimmed();
        if (linha.isEmpty()) continue;
        const QString maiuscula = linha.toUpper();
        if (maiuscula == QLatin1String("INCLUIR")) {
            if (!pilha.isEmpty()) throw invalido(QStringLiteral("INCLUIR sem SALVAR"));
            notas.append(Bloco{});
            notas.back().linha = numeroLinha;
            pilha << &notas.back();
            continue;
        }
        if (maiuscula == QLatin1String("SALVAR")) {
            // Exactly one open block, the note itself, may remain when it is closed.
            if (pilha.size() != 1) throw invalido(pilha.isEmpty() ? QStringLiteral("SALVAR sem INCLUIR") : QStringLiteral("SALVAR com item ou parte aberta"));
            pilha.clear();
            continue;
        }
        const bool item = maiuscula == QLatin1String("INCLUIRITEM");
        const bool cobranca = maiuscula == QLatin1String("INCLUIRCOBRANCA");
        if (item || cobranca || maiuscula.startsWith(QLatin1String("INCLUIRPARTE="))) {
            if (pilha.isEmpty()) throw invalido(linha + QStringLiteral(" fora de uma nota"));
            // An item has to stand directly in the note, whereas a part may be opened inside an
            // item or another part.
            if (item && pilha.size() != 1) throw invalido(QStringLiteral("INCLUIRITEM dentro de um item ou parte"));
            Bloco b;
            b.item = item;
            b.cobranca = cobranca;
            b.linha = numeroLinha;
            // Taken from the line as written, not from the upper-case copy, so messages show the
            // name as it was given.
            if (!item && !cobranca) b.nome = linha.mid(linha.indexOf(QLatin1Char('=')) + 1).trimmed();
            pilha.back()->partes.append(b);
            pilha << &pilha.back()->partes.back();
            continue;
        }
        if (maiuscula == QLatin1String("SALVARITEM") || maiuscula == QLatin1String("SALVARCOBRANCA") ||
            maiuscula.startsWith(QLatin1String("SALVARPARTE"))) {
            // The bottom of the stack is the note, which only SALVAR closes, so at least two
            // blocks must be open.
            if (pilha.size() < 2) throw invalido(linha + QStringLiteral(" sem abertura"));
            const Bloco* b = pilha.back();
            // The closing line must be of the same kind as the block on top. The name after
            // SALVARPARTE is not compared.
            const bool confere = maiuscula == QLatin1String("SALVARITEM") ? b->item
                                 : maiuscula == QLatin1String("SALVARCOBRANCA") ? b->cobranca
                                                                                 : !b->item && !b->cobranca;
            if (!confere) throw invalido(linha + QStringLiteral(" fecha outro bloco"));
            pilha.removeLast();
            continue;
        }
        // Splits at the first "=", so a value may contain others.
        const qsizetype igual = linha.indexOf(QLatin1Char('='));
        const QString nomeCampo = igual < 0 ? QString() : linha.left(igual).trimmed();
        if (igual <= 0 || !nome.match(nomeCampo).hasMatch()) throw invalido(QStringLiteral("linha não é campo=valor"));
        // Lines outside a note are the batch's header.
        if (pilha.isEmpty()) continue;
        const QString valor = linha.mid(igual + 1).trimmed();
        // Tested before the id pattern, since these names carry no id and would be refused there.
        if (InstrucaoComponente(nomeCampo)) continue;
        const auto m = campo.match(nomeCampo);
        if (!m.hasMatch())
            throw EspdNFe(QStringLiteral("TX2 inválido: nota %1 do lote, linha %2, campo %3: campo sem identificador do leiaute.")
                              .arg(notas.size())
                              .arg(numeroLinha)
                              .arg(nomeCampo));
        // This comes after the check of the name, so a field without an id is refused even when it
        // is empty.
        if (valor.isEmpty()) continue;  // an empty field writes no element
        Campo c;
        c.tag = m.captured(1);
        c.letras = m.captured(2).toUpper();
        // Id 12a becomes 12.5, which places it between 12 and 13; the suffix letters themselves
        // are not compared.
        c.numero = m.captured(3).toInt() + (m.captured(4).isEmpty() ? 0.0 : 0.5);
        c.valor = valor;
        // The point of sale's writer names the key by its kind ("NFCE" + key, "NFE" + key); the layout's Id
        // of either model is "NFe" + key.
        static const QRegularExpression idNota(QStringLiteral("^NFC?E([0-9]{44})$"), QRegularExpression::CaseInsensitiveOption);
        if (c.letras == QLatin1String("A") && c.tag.compare(QLatin1String("ID"), Qt::CaseInsensitive) == 0) {
            const auto mId = idNota.match(valor);
            // Both "NFCE" and "NFE" before the 44 digits become "NFe", in whatever case they were
            // written. A value of another form is kept, and ConfereChave judges it later.
            if (mId.hasMatch()) c.valor = QStringLiteral("NFe") + mId.captured(1);
        }
        c.linha = numeroLinha;
        c.original = nomeCampo;
        pilha.back()->campos << c;
    }
    // The text ended while a note was still open.
    if (!pilha.isEmpty()) throw invalido(QStringLiteral("INCLUIR sem SALVAR"));
    if (notas.isEmpty()) throw EspdNFe(QStringLiteral("TX2 sem nenhuma nota."));
    return notas;
}

}  // namespace

int DigitoChaveAcesso(const QString& chave43) {
    int soma = 0, peso = 2;
    // Multiplies the digits from right to left by weights 2 to 9, starting again at 2 after 9. For
    // "12" the sum is 2*2+1*3=7.
    for (qsizetype i = chave43.size() - 1; i >= 0; --i) {
        soma += chave43.at(i).digitValue() * peso;
        peso = peso == 9 ? 2 : peso + 1;
    }
    const int resto = soma % 11;
    // A remainder of 0 or 1 would give 11 or 10, which is no single digit, so the result is 0. A
    // remainder of 7 gives 4.
    return resto < 2 ? 0 : 11 - resto;
}

QString ChaveAcessoDoDia(const QString& chave, const QDate& dia) {
    static const QRegularExpression digitos(QStringLiteral("^[0-9]{44}$"));
    // An invalid date or a key that is not 44 digits long comes back unchanged, without an error.
    if (!dia.isValid() || !digitos.match(chave).hasMatch()) return chave;
    // Keeps the first two digits, puts the year and month in positions 2 to 5 and keeps the 37
    // digits from position 6: 2+4+37=43. For 17 May 2024 the middle part is "2405". The old check
    // digit is dropped and calculated again.
    const QString base = chave.left(2) + dia.toString(QStringLiteral("yyMM")) + chave.mid(6, 37);
    return base + QString::number(DigitoChaveAcesso(base));
}

QList<NotaConvertidaNFe> ConverteLoteTx2NFe(const QString& tx2, const EsquemaNFe& esquema) {
    // The whole batch is read before the first note is converted, so an error of form in the last
    // line stops it before any conversion.
    const QList<Bloco> notas = LeBlocos(tx2);
    Conversor conversor(esquema);
    QList<NotaConvertidaNFe> r;
    int ordem = 0;
    // One Conversor serves all the notes, so field places found for the first are reused for the
    // others. An exception in one note discards the results before it, since the list is returned
    // only at the end.
    for (const Bloco& b : notas) r << conversor.Converte(b, ++ordem);
    return r;
}

}  // namespace edocs
