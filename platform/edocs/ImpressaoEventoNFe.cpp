/*
 * Turns the XML of a correction letter or a cancellation, together with the authority's answer,
 * into a one-band report that can be exported to a chosen PDF or sent to the print folder.
 * LeEvento checks the XML before anything is drawn and raises EspdNFe when it is not a registered
 * event of those two types. DocumentoEventoNFe then stacks titles, rows and blocks through one
 * Diagramacao, whose y finally becomes the band's height. Both output functions go through it, so
 * neither writes a file for a rejected XML.
 */
#include "platform/edocs/ImpressaoEventoNFe.h"

#include "platform/edocs/DocumentoAuxiliar.h"
#include "platform/edocs/TspdComponente.h"
#include "platform/report/Document.h"
#include "platform/report/Report.h"
#include "platform/rtl/FusoHorario.h"

namespace edocs {

namespace {

constexpr double kLargura = 190;  // A4 between 10 mm margins
constexpr double kLinha = 9;      // a box of one value

// The elements are nodes of doc's tree, so the document travels with them. inf is what was
// requested, det its type-specific part, and ret the authority's answer.
struct EventoLido {
    QDomDocument doc;
    QDomElement inf, det, ret;
    QString tpEvento, chave;
};

EventoLido LeEvento(const QString& xml) {
    EventoLido e;
    e.doc = LeXmlDocumento(xml, QStringLiteral("XML do evento da NF-e"), QStringLiteral("XML do evento não informado."));
    // The search compares the whole tag name, so evento does not match retEvento, and it works
    // whether evento is the root or lies inside a wrapper.
    e.inf = Elemento(Primeiro(e.doc, QStringLiteral("evento")), QStringLiteral("infEvento"));
    e.tpEvento = TextoDe(e.inf, QStringLiteral("tpEvento"));
    e.chave = TextoDe(e.inf, QStringLiteral("chNFe"));
    if (e.inf.isNull() || (e.tpEvento != QLatin1String("110110") && e.tpEvento != QLatin1String("110111")))
        throw EspdNFe(QStringLiteral("O XML informado não é de uma carta de correção nem de um cancelamento de NF-e: "
                                     "nada foi impresso."));
    e.det = Elemento(e.inf, QStringLiteral("detEvento"));
    e.ret = Elemento(Primeiro(e.doc, QStringLiteral("retEvento")), QStringLiteral("infEvento"));
    // Reading below a null element gives empty text, so this is harmless before the null test that
    // follows.
    const QString cStat = TextoDe(e.ret, QStringLiteral("cStat"));
    if (e.ret.isNull())
        throw EspdNFe(QStringLiteral("O evento da NF-e %1 não tem o registro da SEFAZ (retEvento): nada foi impresso.")
                          .arg(e.chave));
    // Only these three statuses count as registered. Any other one stops the print and shows the
    // authority's own code and reason.
    if (cStat != QLatin1String("135") && cStat != QLatin1String("136") && cStat != QLatin1String("155"))
        throw EspdNFe(QStringLiteral("O evento da NF-e %1 não foi registrado pela SEFAZ (%2 - %3): nada foi impresso.")
                          .arg(e.chave, cStat, TextoDe(e.ret, QStringLiteral("xMotivo"))));
    return e;
}

// Boxes side by side on one row: caption, value and width each; the last one takes what is left.
void Linha(Diagramacao& d, const QList<std::tuple<QString, QString, double>>& caixas, bool negrito = false) {
    double x = 0;
    for (int i = 0; i < caixas.size(); ++i) {
        const auto& [rotulo, valor, largura] = caixas[i];
        const double w = i + 1 == caixas.size() ? kLargura - x : largura;
        d.Caixa(rotulo, valor, x, w, kLinha, 9, negrito);
        x += w;
    }
    d.y += kLinha;
}

// A box across the page holding a long text, as tall as the text.
void Bloco(Diagramacao& d, const QString& rotulo, const QString& texto, double pontos) {
    // This sum mirrors the offsets inside Caixa: 0.6 above the caption, 0.3 between caption and
    // text, the caption at 6 points and both texts 2 mm narrower than the box. A change there must
    // be repeated here or the text will no longer fit its box; the final 1.2 is room at the
    // bottom.
    const double altura = 0.6 + report::Geracao::MedeAltura(Diagramacao::Fonte(6), rotulo, kLargura - 2, true) + 0.3 +
                          report::Geracao::MedeAltura(Diagramacao::Fonte(pontos), texto, kLargura - 2, true) + 1.2;
    d.Caixa(rotulo, texto, 0, kLargura, altura, pontos);
    d.y += altura;
}

void Titulo(Diagramacao& d, const QString& texto) {
    d.Espaco(2);
    d.Linha(texto, 8, true, report::TAlignment::Left);
    d.Espaco(0.5);
}

}  // namespace

report::Document DocumentoEventoNFe(const QString& xml) {
    const EventoLido e = LeEvento(xml);
    const bool carta = e.tpEvento == QLatin1String("110110");
    report::Report r(QStringLiteral("EventoNFe"));
    // The key must remain the last word of the title, because ImprimeEventoNFe takes it from there
    // to name the file.
    r.Title = (carta ? QStringLiteral("CCe ") : QStringLiteral("Cancelamento ")) + e.chave;
    Diagramacao d(r.TitleBand, kLargura);
    d.Linha(carta ? QStringLiteral("CARTA DE CORREÇÃO ELETRÔNICA") : QStringLiteral("CANCELAMENTO DE NF-e"), 14, true);
    d.Linha(carta ? QStringLiteral("Evento de carta de correção da Nota Fiscal Eletrônica")
                  : QStringLiteral("Evento de cancelamento da Nota Fiscal Eletrônica"),
            8);
    d.Espaco(2);

    // The note's model, series, number and month of issue are parts of its key.
    const QString k = e.chave;
    // The author is identified by either CNPJ or CPF; the CPF is read only when the CNPJ is
    // missing or empty.
    const QString autor = !TextoDe(e.inf, QStringLiteral("CNPJ")).isEmpty() ? TextoDe(e.inf, QStringLiteral("CNPJ"))
                                                                              : TextoDe(e.inf, QStringLiteral("CPF"));
    Titulo(d, QStringLiteral("NOTA FISCAL ELETRÔNICA"));
    // Counting from 0, the key holds the model at 20, the series at 22 and the number at 25.
    // Passing through a number drops the leading zeros, so series 001 prints as 1 and 000000025 as
    // 25.
    Linha(d, {{QStringLiteral("CHAVE DE ACESSO"), ChaveEmGrupos(k), 125},
              {QStringLiteral("MODELO"), k.mid(20, 2), 16},
              {QStringLiteral("SÉRIE"), QString::number(k.mid(22, 3).toInt()), 16},
              {QStringLiteral("NÚMERO DA NF-e"), QString::number(k.mid(25, 9).toLongLong()), 0}},
          true);
    // The key stores year before month: a key with 2603 from position 2 prints 03/2026.
    Linha(d, {{QStringLiteral("EMITENTE (CNPJ/CPF)"), FormataCnpjCpf(autor), 125},
              {QStringLiteral("MÊS/ANO DE EMISSÃO"), k.mid(4, 2) + QStringLiteral("/20") + k.mid(2, 2), 0}});

    Titulo(d, QStringLiteral("EVENTO"));
    // Both moments on the clock of the issuer's state (the key's), whatever offset each was written in.
    const QString fuso = rtl::FusoDoCodigoUF(k.left(2));
    const QString tpAmb = TextoDe(e.inf, QStringLiteral("tpAmb"));
    Linha(d, {{QStringLiteral("TIPO DO EVENTO"),
               e.tpEvento + QStringLiteral(" - ") + TextoDe(e.det, QStringLiteral("descEvento")), 70},
              {QStringLiteral("SEQUÊNCIA DO EVENTO"), TextoDe(e.inf, QStringLiteral("nSeqEvento")), 35},
              {QStringLiteral("DATA E HORA DO EVENTO"),
               rtl::FormataNoFuso(TextoDe(e.inf, QStringLiteral("dhEvento")), fuso), 45},
              {QStringLiteral("ÓRGÃO"), TextoDe(e.inf, QStringLiteral("cOrgao")), 0}});
    Linha(d, {{QStringLiteral("AMBIENTE"),
               tpAmb == QLatin1String("1") ? QStringLiteral("1 - Produção") : QStringLiteral("2 - Homologação"), 70},
              {QStringLiteral("SITUAÇÃO"),
               TextoDe(e.ret, QStringLiteral("cStat")) + QStringLiteral(" - ") + TextoDe(e.ret, QStringLiteral("xMotivo")), 0}});
    // This nProt comes from the authority's answer and identifies the event's registration. The
    // one in the cancellation section comes from detEvento and identifies the note's
    // authorization.
    Linha(d,
          {{QStringLiteral("PROTOCOLO DO EVENTO"), TextoDe(e.ret, QStringLiteral("nProt")), 70},
           {QStringLiteral("DATA E HORA DO REGISTRO"),
            rtl::FormataNoFuso(TextoDe(e.ret, QStringLiteral("dhRegEvento")), fuso), 0}},
          true);

    // LeEvento lets only two types through, so the other branch can only be a cancellation. A new
    // type accepted there would need its own branch here, as well as its own title texts above.
    if (carta) {
        Titulo(d, QStringLiteral("CORREÇÃO"));
        Bloco(d, QStringLiteral("TEXTO DA CORREÇÃO"), TextoDe(e.det, QStringLiteral("xCorrecao")), 10);
        Titulo(d, QStringLiteral("CONDIÇÕES DE USO"));
        Bloco(d, QStringLiteral("CONDIÇÕES DE USO DA CARTA DE CORREÇÃO"), TextoDe(e.det, QStringLiteral("xCondUso")), 7.5);
    } else {
        Titulo(d, QStringLiteral("CANCELAMENTO"));
        Linha(d, {{QStringLiteral("PROTOCOLO DE AUTORIZAÇÃO DA NF-e"), TextoDe(e.det, QStringLiteral("nProt")), 0}}, true);
        Bloco(d, QStringLiteral("JUSTIFICATIVA"), TextoDe(e.det, QStringLiteral("xJust")), 10);
    }
    // The height is known only after the last box, and it has to be set before Generate lays out
    // the report.
    r.TitleBand.Height = d.y;
    return r.Generate();
}

void ExportaEventoNFe(const QString& xml, const QString& arquivoPdf) {
    DocumentoEventoNFe(xml).WritePdf(arquivoPdf);
}

void ImprimeEventoNFe(const QString& xml, const QString& documento) {
    const report::Document doc = DocumentoEventoNFe(xml);
    // The last space-separated word of the title is the key, as in "CCe " followed by the digits;
    // documento becomes the start of the file name.
    ImprimeDocumentoAuxiliar(doc, documento, doc.Title.section(QLatin1Char(' '), -1));
}

}  // namespace edocs
