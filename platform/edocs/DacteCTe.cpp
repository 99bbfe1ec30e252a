/*
 * Turns an authorised CT-e into the DACTE and hands it out as a report document, a PDF file, PDF
 * bytes or a print. LeConhecimento brings the XML to one shape through DoComponente, checks model
 * and authorisation and raises EspdNFe on a refusal, so drawing starts from a protocol that
 * matches the key. Cabecalho, Partes, Valores and Documentos then draw from top to bottom on one
 * Diagramacao. They share its cursor d.y: each starts where the one before left it, so the order
 * of the calls is the order on the page.
 */
#include "platform/edocs/DacteCTe.h"

#include <QDir>
#include <QFile>
#include <QMap>
#include <functional>
#include <QTemporaryDir>
#include <QTextStream>

#include "platform/edocs/DocumentoAuxiliar.h"
#include "platform/edocs/TspdComponente.h"
#include "platform/report/Document.h"
#include "platform/report/Report.h"

namespace edocs {

namespace {

constexpr double kLargura = 190;  // A4 less 10 mm each side
constexpr double kCorpo = 8;      // points
constexpr double kLinha = 8;      // mm, a box of one row

// inf (infCte) and prot (infProt) are handles into doc's tree, so the document is kept beside them
// while they are read.
struct Conhecimento {
    QDomDocument doc;
    QDomElement inf, prot;
    QString chave;
};

// The components keep a CT-e as its TX2 made it: one element per TX2 field, named with its number
// ("mod_10", "cnpj_95" ...). That form laid out as the published layout's groups the DACTE reads.
QString DoComponente(const QString& xml) {
    QDomDocument doc;
    if (!doc.setContent(xml)) return xml;
    const QDomElement inf = Primeiro(doc, QStringLiteral("infCte"));
    // Text that does not parse, or that already has an ide group, goes back untouched;
    // LeConhecimento parses it again and reports the error there.
    if (inf.isNull() || !Elemento(inf, QStringLiteral("ide")).isNull()) return xml;
    // A list per name, since xnome_231 comes once for each component of the value. Names are
    // stored in lower case, so the lookups below must be written that way.
    QMap<QString, QStringList> campos;
    // Enters an element that has children and keeps the trimmed text of one that has none. A
    // std::function lets the lambda call itself.
    const std::function<void(const QDomElement&)> junta = [&](const QDomElement& pai) {
        for (QDomElement e = pai.firstChildElement(); !e.isNull(); e = e.nextSiblingElement()) {
            if (e.firstChildElement().isNull())
                campos[e.tagName().toLower()] << e.text().trimmed();
            else
                junta(e);
        }
    };
    junta(inf);
    if (!campos.contains(QStringLiteral("mod_10"))) return xml;
    // The first value of a field, empty when absent. The parser has unescaped the texts, so a name
    // such as "A & B" must be escaped again before it is pasted into new XML.
    const auto v = [&campos](const char* nome) { return campos.value(QString::fromLatin1(nome)).value(0).toHtmlEscaped(); };
    const auto el = [](const QString& tag, const QString& valor) {
        return valor.isEmpty() ? QString() : QStringLiteral("<%1>%2</%1>").arg(tag, valor);
    };
    QString comp;
    const QStringList nomes = campos.value(QStringLiteral("xnome_231")), valores = campos.value(QStringLiteral("vcomp_232"));
    // Names and values pair by position: the second xnome_231 goes with the second vcomp_232, and
    // a name with no value there gets an empty vComp.
    for (int i = 0; i < nomes.size(); ++i)
        comp += QStringLiteral("<Comp><xNome>%1</xNome><vComp>%2</vComp></Comp>")
                    .arg(nomes[i].toHtmlEscaped(), valores.value(i).toHtmlEscaped());
    QString notas;
    for (const QString& chave : campos.value(QStringLiteral("chave_156")))
        notas += QStringLiteral("<infNFe><chave>%1</chave></infNFe>").arg(chave.toHtmlEscaped());
    // Carries the fields listed here and no others: one that the drawing functions start to read
    // must be added, or it prints empty for this form. The inner ICMS stands where the published
    // layout has a group per tax situation; Valores takes the first child of imp/ICMS whatever its
    // name.
    const QString layout =
        QStringLiteral("<CTe><infCte Id=\"") + inf.attribute(QStringLiteral("Id")).toHtmlEscaped() + QStringLiteral("\"><ide>") +
        el("CFOP", v("cfop_7")) + el("natOp", v("natop_8")) + el("mod", v("mod_10")) + el("serie", v("serie_11")) +
        el("nCT", v("nct_12")) + el("dhEmi", v("dhemi_13")) + el("tpAmb", v("tpamb_17")) + el("modal", v("modal_25")) +
        el("xMunIni", v("xmunini_28")) + el("UFIni", v("ufini_29")) + el("xMunFim", v("xmunfim_31")) +
        el("UFFim", v("uffim_32")) + QStringLiteral("<toma3>") + el("toma", v("toma_36")) + QStringLiteral("</toma3></ide><emit>") +
        el("CNPJ", v("cnpj_95")) + el("IE", v("ie_96")) + el("xNome", v("xnome_97")) +
        QStringLiteral("<enderEmit>") + el("xMun", v("xmun_105")) + el("UF", v("uf_107")) + QStringLiteral("</enderEmit></emit><rem>") +
        el("CNPJ", v("cnpj_112")) + el("IE", v("ie_114")) + el("xNome", v("xnome_115")) + QStringLiteral("</rem><dest>") +
        el("CNPJ", v("cnpj_199")) + el("xNome", v("xnome_202")) + QStringLiteral("</dest><vPrest>") + el("vTPrest", v("vtprest_228")) +
        el("vRec", v("vrec_229")) + comp + QStringLiteral("</vPrest><imp><ICMS><ICMS>") + el("CST", v("cst_609")) +
        el("vBC", v("vbc_610")) + el("pICMS", v("picms_611")) + el("vICMS", v("vicms_612")) +
        QStringLiteral("</ICMS></ICMS></imp><infCTeNorm><infDoc>") + notas + QStringLiteral("</infDoc></infCTeNorm></infCte></CTe>");
    // protCTe is copied as it stands after the rebuilt CTe, where LeConhecimento looks for
    // infProt. Without one the CT-e is refused there.
    const QDomElement prot = Primeiro(doc, QStringLiteral("protCTe"));
    QString protocolo;
    QTextStream fluxo(&protocolo);
    if (!prot.isNull()) prot.save(fluxo, 0);
    return QStringLiteral("<cteProc>") + layout + protocolo + QStringLiteral("</cteProc>");
}

// The model is tested before the protocol, so another kind of document gets the message about its
// model, and the key is taken before the later messages quote it.
Conhecimento LeConhecimento(const QString& xmlRecebido) {
    Conhecimento c;
    const QString xml = DoComponente(xmlRecebido);
    c.doc = LeXmlDocumento(xml, QStringLiteral("XML do CT-e"), QStringLiteral("XML do CT-e não informado."));
    c.inf = Primeiro(c.doc, QStringLiteral("infCte"));
    if (c.inf.isNull() || TextoDe(c.inf, QStringLiteral("ide/mod")) != QLatin1String("57"))
        throw EspdNFe(QStringLiteral("O XML informado não é de um CT-e (modelo 57): o DACTE não foi gerado."));
    // The Id has letters before the key's digits; they must go, since chave is compared with chCTe
    // and becomes the bar code's text.
    c.chave = Digitos(c.inf.attribute(QStringLiteral("Id")));
    c.prot = Primeiro(c.doc, QStringLiteral("infProt"));
    if (c.prot.isNull())
        throw EspdNFe(
            QStringLiteral("O CT-e %1 não tem o protocolo de autorização da SEFAZ: o DACTE não foi gerado.").arg(c.chave));
    const QString cStat = TextoDe(c.prot, QStringLiteral("cStat"));
    // Status 100 is not enough: the protocol must name this same key, or that of another CT-e
    // would authorise this one.
    if (cStat != QLatin1String("100") || TextoDe(c.prot, QStringLiteral("chCTe")) != c.chave)
        throw EspdNFe(QStringLiteral("O CT-e %1 não está autorizado (%2 - %3): o DACTE não foi gerado.")
                          .arg(c.chave, cStat, TextoDe(c.prot, QStringLiteral("xMotivo"))));
    return c;
}

// The address of a party's group on one line.
QString Endereco(const QDomElement& e) {
    // Empty parts are left out with their commas: "Rua A", "10", no district, "Campinas" and "SP"
    // give "Rua A, 10, Campinas - SP".
    QStringList partes;
    QString rua = TextoDe(e, QStringLiteral("xLgr"));
    if (!TextoDe(e, QStringLiteral("nro")).isEmpty()) rua += QStringLiteral(", ") + TextoDe(e, QStringLiteral("nro"));
    for (const QString& p : {rua, TextoDe(e, QStringLiteral("xBairro"))})
        if (!p.isEmpty()) partes << p;
    QString cidade = TextoDe(e, QStringLiteral("xMun"));
    if (!TextoDe(e, QStringLiteral("UF")).isEmpty()) cidade += QStringLiteral(" - ") + TextoDe(e, QStringLiteral("UF"));
    if (!cidade.trimmed().isEmpty()) partes << cidade;
    return partes.join(QStringLiteral(", "));
}

QString Documento(const QDomElement& parte) {
    if (!TextoDe(parte, QStringLiteral("CNPJ")).isEmpty()) return FormataCnpjCpf(TextoDe(parte, QStringLiteral("CNPJ")));
    return FormataCnpjCpf(TextoDe(parte, QStringLiteral("CPF")));
}

// A party (sender, recipient, taker) in one box: its name, document and address.
void Parte(Diagramacao& d, const QString& rotulo, const QDomElement& parte, double left, double width) {
    QString texto = TextoDe(parte, QStringLiteral("xNome"));
    const QString documento = Documento(parte);
    if (!documento.isEmpty()) texto += QStringLiteral("\nCNPJ/CPF: ") + documento;
    if (!TextoDe(parte, QStringLiteral("IE")).isEmpty()) texto += QStringLiteral("   IE: ") + TextoDe(parte, QStringLiteral("IE"));
    // The address group's name depends on the party (enderReme under rem, enderDest under dest),
    // so each name is tried and the absent ones add no line.
    for (const char* grupo : {"enderReme", "enderDest", "enderToma", "enderEmit"}) {
        const QDomElement e = parte.firstChildElement(QString::fromLatin1(grupo));
        if (!e.isNull()) texto += QLatin1Char('\n') + Endereco(e);
    }
    d.Caixa(rotulo, texto, left, width, 18, kCorpo);
}

// The service's taker: toma3 names one of the parties by its code, toma4 is a party of its own.
QDomElement Tomador(const Conhecimento& c) {
    const QDomElement toma4 = Elemento(c.inf, QStringLiteral("ide/toma4"));
    if (!toma4.isNull()) return toma4;
    static const char* const kPartes[] = {"rem", "exped", "receb", "dest"};
    const int codigo = TextoDe(c.inf, QStringLiteral("ide/toma3/toma")).toInt();
    // The code is the index into kPartes: 0 gives rem, 3 gives dest. A value outside the table
    // gives a null element.
    if (codigo >= 0 && codigo < 4) return c.inf.firstChildElement(QString::fromLatin1(kPartes[codigo]));
    return {};
}

void Cabecalho(Diagramacao& d, const Conhecimento& c) {
    const QDomElement emissor = Elemento(c.inf, QStringLiteral("emit"));
    const QDomElement ide = Elemento(c.inf, QStringLiteral("ide"));
    QString emitente = TextoDe(emissor, QStringLiteral("xNome")) + QStringLiteral("\nCNPJ: ") +
                       FormataCnpjCpf(TextoDe(emissor, QStringLiteral("CNPJ")));
    if (!TextoDe(emissor, QStringLiteral("IE")).isEmpty()) emitente += QStringLiteral("   IE: ") + TextoDe(emissor, QStringLiteral("IE"));
    const QString endereco = Endereco(Elemento(emissor, QStringLiteral("enderEmit")));
    if (!endereco.isEmpty()) emitente += QLatin1Char('\n') + endereco;
    d.Caixa(QStringLiteral("EMITENTE"), emitente, 0, 95, 26, 9, false);
    d.Caixa(QStringLiteral("DACTE"),
            QStringLiteral("Documento Auxiliar do Conhecimento de Transporte Eletrônico"), 95, 95, 12, kCorpo, true);
    // The right half goes on under its 12 mm title while the issuer's box, 26 mm high, still runs
    // on the left. Its row ends at 12 + 8 = 20, so the next section starts from topo + 26, the
    // taller side.
    const double topo = d.y;
    d.y = topo + 12;
    d.Caixa(QStringLiteral("MODELO"), TextoDe(ide, QStringLiteral("mod")), 95, 15, kLinha, kCorpo);
    d.Caixa(QStringLiteral("SÉRIE"), TextoDe(ide, QStringLiteral("serie")), 110, 15, kLinha, kCorpo);
    d.Caixa(QStringLiteral("NÚMERO"), TextoDe(ide, QStringLiteral("nCT")), 125, 25, kLinha, kCorpo);
    d.Caixa(QStringLiteral("DATA E HORA DE EMISSÃO"), FormataDataHora(TextoDe(ide, QStringLiteral("dhEmi"))), 150, 40,
            kLinha, kCorpo);
    d.y = topo + 26;
    // The key as the readers take it, and as a person types it.
    auto* barras = d.Banda().Add<report::BarCode>(QStringLiteral("ChaveCTe"), 5, d.y + 3.5, 110, 10.5);
    barras->Kind = report::TBarCodeKind::Code128;
    barras->Text = c.chave;
    d.Caixa(QStringLiteral("CHAVE DE ACESSO"), QString(), 0, 120, 22, kCorpo);
    // In the 22 mm box the bars fill 3.5 to 14 mm and the digits start at 14.5. The cursor then
    // returns to the top, because the protocol box beside it starts there.
    d.y += 14.5;
    d.Texto(ChaveEmGrupos(c.chave), 2, 116, kCorpo, true);
    d.y -= 14.5;
    d.Caixa(QStringLiteral("PROTOCOLO DE AUTORIZAÇÃO DE USO"),
            TextoDe(c.prot, QStringLiteral("nProt")) + QStringLiteral(" - ") +
                FormataDataHora(TextoDe(c.prot, QStringLiteral("dhRecbto"))),
            120, 70, 11, kCorpo, true);
    d.y += 11;
    d.Caixa(QStringLiteral("MODAL"), TextoDe(ide, QStringLiteral("modal")) == QLatin1String("01") ? QStringLiteral("RODOVIÁRIO")
                                                                                                : TextoDe(ide, QStringLiteral("modal")),
            120, 70, 11, kCorpo);
    // Protocol and modal, 11 mm each, make up the 22 mm of the key box, so both columns end at one
    // height.
    d.y += 11;
    d.Caixa(QStringLiteral("CFOP - NATUREZA DA PRESTAÇÃO"),
            TextoDe(ide, QStringLiteral("CFOP")) + QStringLiteral(" - ") + TextoDe(ide, QStringLiteral("natOp")), 0, 190,
            kLinha, kCorpo);
    d.y += kLinha;
    d.Caixa(QStringLiteral("INÍCIO DA PRESTAÇÃO"),
            TextoDe(ide, QStringLiteral("xMunIni")) + QStringLiteral(" - ") + TextoDe(ide, QStringLiteral("UFIni")), 0, 95,
            kLinha, kCorpo);
    d.Caixa(QStringLiteral("TÉRMINO DA PRESTAÇÃO"),
            TextoDe(ide, QStringLiteral("xMunFim")) + QStringLiteral(" - ") + TextoDe(ide, QStringLiteral("UFFim")), 95, 95,
            kLinha, kCorpo);
    d.y += kLinha;
}

void Partes(Diagramacao& d, const Conhecimento& c) {
    Parte(d, QStringLiteral("REMETENTE"), Elemento(c.inf, QStringLiteral("rem")), 0, 95);
    Parte(d, QStringLiteral("DESTINATÁRIO"), Elemento(c.inf, QStringLiteral("dest")), 95, 95);
    d.y += 18;
    Parte(d, QStringLiteral("TOMADOR DO SERVIÇO"), Tomador(c), 0, 190);
    // The 18 mm added after each row is the box height fixed in Parte; the two change together.
    d.y += 18;
}

void Valores(Diagramacao& d, const Conhecimento& c) {
    const QDomElement vPrest = Elemento(c.inf, QStringLiteral("vPrest"));
    QStringList componentes;
    for (QDomElement comp = vPrest.firstChildElement(QStringLiteral("Comp")); !comp.isNull();
         comp = comp.nextSiblingElement(QStringLiteral("Comp")))
        componentes << TextoDe(comp, QStringLiteral("xNome")) + QStringLiteral(": R$ ") +
                           FormataValor(TextoDe(comp, QStringLiteral("vComp")));
    d.Caixa(QStringLiteral("COMPONENTES DO VALOR DA PRESTAÇÃO DO SERVIÇO"), componentes.join(QStringLiteral("   ")), 0, 110,
            kLinha, kCorpo);
    d.Caixa(QStringLiteral("VALOR TOTAL DO SERVIÇO"), FormataValor(TextoDe(vPrest, QStringLiteral("vTPrest"))), 110, 40,
            kLinha, kCorpo, true);
    d.Caixa(QStringLiteral("VALOR A RECEBER"), FormataValor(TextoDe(vPrest, QStringLiteral("vRec"))), 150, 40, kLinha,
            kCorpo, true);
    d.y += kLinha;
    // The ICMS of whichever situation group the CT-e carries.
    const QDomElement icms = Elemento(c.inf, QStringLiteral("imp/ICMS")).firstChildElement();
    // The four widths, 40 + 50 + 50 + 50, fill the 190 mm of the page.
    d.Caixa(QStringLiteral("SITUAÇÃO TRIBUTÁRIA"), TextoDe(icms, QStringLiteral("CST")), 0, 40, kLinha, kCorpo);
    d.Caixa(QStringLiteral("BASE DE CÁLCULO"), FormataValor(TextoDe(icms, QStringLiteral("vBC"))), 40, 50, kLinha, kCorpo);
    d.Caixa(QStringLiteral("ALÍQUOTA ICMS"), FormataValor(TextoDe(icms, QStringLiteral("pICMS"))), 90, 50, kLinha, kCorpo);
    d.Caixa(QStringLiteral("VALOR DO ICMS"), FormataValor(TextoDe(icms, QStringLiteral("vICMS"))), 140, 50, kLinha, kCorpo);
    d.y += kLinha;
}

void Documentos(Diagramacao& d, const Conhecimento& c) {
    QStringList chaves;
    const QDomNodeList notas = c.inf.elementsByTagName(QStringLiteral("infNFe"));
    for (int i = 0; i < notas.size(); ++i)
        chaves << QStringLiteral("NF-e ") + ChaveEmGrupos(TextoDe(notas.at(i).toElement(), QStringLiteral("chave")));
    // 4 mm plus 4 for each key, and at least an ordinary box: no key or one gives 8, three give
    // 16.
    const double altura = std::max(kLinha, 4.0 + 4.0 * chaves.size());
    d.Caixa(QStringLiteral("DOCUMENTOS ORIGINÁRIOS"), chaves.join(QLatin1Char('\n')), 0, 190, altura, kCorpo);
    d.y += altura;
    const QString obs = TextoDe(c.inf, QStringLiteral("compl/xObs"));
    if (!obs.isEmpty()) {
        d.Caixa(QStringLiteral("OBSERVAÇÕES"), obs, 0, 190, 14, kCorpo);
        d.y += 14;
    }
    if (TextoDe(c.inf, QStringLiteral("ide/tpAmb")) == QLatin1String("2")) {
        d.Espaco(2);
        d.Linha(QStringLiteral("EMITIDO EM AMBIENTE DE HOMOLOGAÇÃO - SEM VALOR FISCAL"), 10, true);
    }
}

}  // namespace

report::Document DocumentoDacte(const QString& xml) {
    // Comes first, so a refusal raises before a report exists.
    const Conhecimento c = LeConhecimento(xml);
    report::Report r(QStringLiteral("Dacte"));
    r.Title = QStringLiteral("DACTE ") + c.chave;
    // Tied to kLargura: 210 - 2 x 10 = 190.
    r.Page.LeftMargin = r.Page.RightMargin = 10;
    r.Page.TopMargin = r.Page.BottomMargin = 10;
    Diagramacao d(r.TitleBand, kLargura);
    Cabecalho(d, c);
    Partes(d, c);
    Valores(d, c);
    Documentos(d, c);
    // d.y is the used height once the four sections have run, so this must stay after them.
    r.TitleBand.Height = d.y + 1;
    return r.Generate();
}

void ExportaDacte(const QString& xml, const QString& arquivoPdf) {
    DocumentoDacte(xml).WritePdf(arquivoPdf);
}

QByteArray PdfDacte(const QString& xml) {
    // WritePdf takes a path, so the bytes pass through a temporary folder. The page is drawn
    // first: a refused CT-e creates no folder.
    const report::Document doc = DocumentoDacte(xml);
    QTemporaryDir pasta;
    if (!pasta.isValid()) throw EspdNFe(QStringLiteral("Não foi possível criar a pasta temporária do DACTE."));
    const QString caminho = QDir(pasta.path()).filePath(QStringLiteral("dacte.pdf"));
    doc.WritePdf(caminho);
    // Declared after pasta, so the file is closed before the folder and its contents are removed
    // on return.
    QFile arquivo(caminho);
    if (!arquivo.open(QIODevice::ReadOnly))
        throw EspdNFe(QStringLiteral("Não foi possível ler o arquivo %1.").arg(caminho));
    return arquivo.readAll();
}

void ImprimeDacte(const QString& xml) {
    const report::Document doc = DocumentoDacte(xml);
    // The key is the last word of the title set in DocumentoDacte; a title that ended otherwise
    // would give the print a wrong name.
    ImprimeDocumentoAuxiliar(doc, QStringLiteral("DACTE"), doc.Title.section(QLatin1Char(' '), -1));
}

}  // namespace edocs
