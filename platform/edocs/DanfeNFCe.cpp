/*
 * Draws the receipt of an NFC-e on an 80 mm roll and hands it out as a report document, a PDF file
 * or a print. LeNota parses the XML once and settles in a NotaNFCe whether the note is authorised,
 * issued offline or both; a note that is neither, or has no QR code, raises EspdNFe before
 * drawing. The section functions then write downwards on one Diagramacao, sharing its cursor d.y,
 * so their order is the order on the paper. The final cursor gives the length of the roll.
 * XmlDeNFCe stands apart, a quick test of the model on the raw text.
 */
#include "platform/edocs/DanfeNFCe.h"

#include <QMap>

#include "platform/edocs/DocumentoAuxiliar.h"
#include "platform/edocs/TspdComponente.h"
#include "platform/report/Document.h"
#include "platform/report/Report.h"

namespace edocs {

namespace {

using report::TAlignment;

// The roll: 80 mm paper, 72 mm printed between the margins.
constexpr double kPapel = 80;
constexpr double kMargem = 4;
constexpr double kLargura = kPapel - 2 * kMargem;
constexpr double kCorpo = 7;    // points
constexpr double kMiudo = 6.5;  // the items
constexpr double kQrCode = 32;  // mm, the square of the QR code

// The forms of payment by their tPag code, in the layout's words.
QString FormaPagamento(const QString& tPag, const QString& xPag) {
    static const QMap<QString, QString> formas{
        {"01", "Dinheiro"},
        {"02", "Cheque"},
        {"03", "Cartão de Crédito"},
        {"04", "Cartão de Débito"},
        {"05", "Crédito Loja"},
        {"10", "Vale Alimentação"},
        {"11", "Vale Refeição"},
        {"12", "Vale Presente"},
        {"13", "Vale Combustível"},
        {"14", "Duplicata Mercantil"},
        {"15", "Boleto Bancário"},
        {"16", "Depósito Bancário"},
        {"17", "Pagamento Instantâneo (PIX)"},
        {"18", "Transferência bancária, Carteira Digital"},
        {"19", "Programa de fidelidade, Cashback, Crédito Virtual"},
        {"90", "Sem pagamento"},
        {"99", "Outros"},
    };
    // Code 99 says nothing by itself, so the note's own description replaces "Outros" when there
    // is one. A code outside the table prints as it is: "20" gives "20".
    if (tPag == QLatin1String("99") && !xPag.isEmpty()) return xPag;
    return formas.value(tPag, tPag);
}

double Numero(const QDomElement& el, const QString& caminho) {
    return TextoDe(el, caminho).toDouble();
}

// Goes back to text with a point and two decimals, the form the XML's amounts have, because
// FormataValor works on text.
QString Valor(double v) {
    return FormataValor(QString::number(v, 'f', 2));
}

// The address of a party's group (enderEmit, enderDest) on one line.
QString Endereco(const QDomElement& e) {
    // Empty parts are left out with their commas: "Rua A", "10", "Loja 2", no district, "Campinas"
    // and "SP" give "Rua A, 10, Loja 2, Campinas - SP".
    QStringList partes;
    QString rua = TextoDe(e, QStringLiteral("xLgr"));
    if (!TextoDe(e, QStringLiteral("nro")).isEmpty()) rua += QStringLiteral(", ") + TextoDe(e, QStringLiteral("nro"));
    for (const QString& p : {rua, TextoDe(e, QStringLiteral("xCpl")), TextoDe(e, QStringLiteral("xBairro"))})
        if (!p.isEmpty()) partes << p;
    QString cidade = TextoDe(e, QStringLiteral("xMun"));
    if (!TextoDe(e, QStringLiteral("UF")).isEmpty()) cidade += QStringLiteral(" - ") + TextoDe(e, QStringLiteral("UF"));
    if (!cidade.isEmpty()) partes << cidade;
    return partes.join(QStringLiteral(", "));
}

// The QR code of the note: its text in a square the readers take (the layout asks at least 25 mm).
void QrCode(report::Band& band, const QString& texto, double left, double top, double lado) {
    // Placed straight on the band in millimetres, without moving the Diagramacao's cursor; the
    // caller adds the height.
    auto* q = band.Add<report::BarCode>(QStringLiteral("QrCodeNFCe"), left, top, lado, lado);
    q->Kind = report::TBarCodeKind::QRCode;
    q->QRLevel = report::TQRLevel::M;
    q->Text = texto;
}

// inf, supl and prot are handles into doc's tree and are kept with it. Once LeNota returns, at
// least one of autorizada and offline is true; both are when a note issued offline was authorised
// later.
struct NotaNFCe {
    QDomDocument doc;
    QDomElement inf, supl, prot;
    QString chave;
    bool autorizada = false;
    bool offline = false;
};

NotaNFCe LeNota(const QString& xml) {
    NotaNFCe n;
    n.doc = LeXmlDocumento(xml, QStringLiteral("XML da NFC-e"), QStringLiteral("XML da NFC-e não informado."));
    n.inf = Primeiro(n.doc, QStringLiteral("infNFe"));
    if (n.inf.isNull() || TextoDe(n.inf, QStringLiteral("ide/mod")) != QLatin1String("65"))
        throw EspdNFe(QStringLiteral("O XML informado não é de uma NFC-e (modelo 65): a DANFE NFC-e não foi gerada."));
    n.chave = Digitos(n.inf.attribute(QStringLiteral("Id")));
    n.supl = Primeiro(n.doc, QStringLiteral("infNFeSupl"));
    n.prot = Primeiro(n.doc, QStringLiteral("infProt"));
    // tpEmis 9 is the offline contingency of the NFC-e: the receipt is handed over before the
    // authority has answered.
    n.offline = TextoDe(n.inf, QStringLiteral("ide/tpEmis")) == QLatin1String("9");
    const QString cStat = TextoDe(n.prot, QStringLiteral("cStat"));
    // 100 is authorised and 150 authorised after the deadline. The protocol must also name this
    // note's key, or that of another note would pass.
    n.autorizada = !n.prot.isNull() && (cStat == QLatin1String("100") || cStat == QLatin1String("150")) &&
                   TextoDe(n.prot, QStringLiteral("chNFe")) == n.chave;
    // An offline note goes on without a protocol, and Consulta marks it as pending. For the others
    // a missing protocol and a refusal get separate messages, since just the refusal has a status
    // and a reason to show.
    if (!n.autorizada && !n.offline) {
        if (n.prot.isNull())
            throw EspdNFe(QStringLiteral("A NFC-e %1 não tem o protocolo de autorização da SEFAZ: a DANFE NFC-e não foi "
                                         "gerada.")
                              .arg(n.chave));
        throw EspdNFe(QStringLiteral("A NFC-e %1 não está autorizada (%2 - %3): a DANFE NFC-e não foi gerada.")
                          .arg(n.chave, cStat, TextoDe(n.prot, QStringLiteral("xMotivo"))));
    }
    // Asked of offline notes too: Identificacao draws this text and Consulta takes urlChave from
    // the same group.
    if (TextoDe(n.supl, QStringLiteral("qrCode")).isEmpty())
        throw EspdNFe(
            QStringLiteral("A NFC-e %1 não tem o QR Code (infNFeSupl): a DANFE NFC-e não foi gerada.").arg(n.chave));
    return n;
}

void Cabecalho(Diagramacao& d, const NotaNFCe& n) {
    const QDomElement emitente = Elemento(n.inf, QStringLiteral("emit"));
    d.Linha(TextoDe(emitente, QStringLiteral("xNome")), 8, true);
    QString documentos = QStringLiteral("CNPJ: ") + FormataCnpjCpf(TextoDe(emitente, QStringLiteral("CNPJ")));
    if (!TextoDe(emitente, QStringLiteral("IE")).isEmpty())
        documentos += QStringLiteral("   IE: ") + TextoDe(emitente, QStringLiteral("IE"));
    d.LinhaUnica(documentos, kCorpo);
    d.Linha(Endereco(Elemento(emitente, QStringLiteral("enderEmit"))), kCorpo);
    d.Espaco(0.8);
    d.LinhaUnica(QStringLiteral("Documento Auxiliar da Nota Fiscal de Consumidor Eletrônica"), kCorpo, true);
    d.Traco();
}

// Code and description on the first row, quantity, unit, unit value and total under their captions on
// the second.
struct Colunas {
    // Left edge and width of each column in millimetres, 1 mm apart: 20 + 14 = 34, 35 + 8 = 43, 44
    // + 13 = 57, 58 + 14 = 72, which is kLargura. A wider column must take its space from another.
    double qtdL = 20, qtdW = 14, unL = 35, unW = 8, unitL = 44, unitW = 13, totalL = 58, totalW = 14;
};

void Itens(Diagramacao& d, const NotaNFCe& n) {
    const Colunas c;
    const double topo = d.y;
    d.Texto(QStringLiteral("Código"), 0, 12, kMiudo, true);
    d.Texto(QStringLiteral("Descrição"), 13, kLargura - 13, kMiudo, true);
    // Texto leaves the cursor where it is, so texts of one row share a top and the row's height is
    // added by hand, here that of one line of the caption's font.
    d.y += report::Geracao::MedeAltura(Diagramacao::Fonte(kMiudo, true), QStringLiteral("X"), 0, false);
    d.Texto(QStringLiteral("Qtde"), c.qtdL, c.qtdW, kMiudo, true, TAlignment::Right);
    d.Texto(QStringLiteral("Un"), c.unL, c.unW, kMiudo, true);
    d.Texto(QStringLiteral("Vl Unit"), c.unitL, c.unitW, kMiudo, true, TAlignment::Right);
    d.Texto(QStringLiteral("Vl Total"), c.totalL, c.totalW, kMiudo, true, TAlignment::Right);
    d.y += report::Geracao::MedeAltura(Diagramacao::Fonte(kMiudo, true), QStringLiteral("X"), 0, false);
    Q_UNUSED(topo);
    d.Traco(0.8);
    for (QDomElement det = n.inf.firstChildElement(QStringLiteral("det")); !det.isNull();
         det = det.nextSiblingElement(QStringLiteral("det"))) {
        const QDomElement prod = det.firstChildElement(QStringLiteral("prod"));
        const double a = d.Texto(TextoDe(prod, QStringLiteral("cProd")), 0, 12, kMiudo);
        const double b = d.Texto(TextoDe(prod, QStringLiteral("xProd")), 13, kLargura - 13, kMiudo);
        // Code and description have their own widths and may take different heights; the second
        // row starts below the taller, or it would overprint a long description.
        d.y += std::max(a, b);
        const double h = d.Texto(FormataQuantidade(TextoDe(prod, QStringLiteral("qCom"))), c.qtdL, c.qtdW, kMiudo, false,
                                 TAlignment::Right);
        d.Texto(TextoDe(prod, QStringLiteral("uCom")), c.unL, c.unW, kMiudo);
        d.Texto(QStringLiteral("x ") + FormataValor(TextoDe(prod, QStringLiteral("vUnCom"))), c.unitL, c.unitW, kMiudo,
                false, TAlignment::Right);
        d.Texto(FormataValor(TextoDe(prod, QStringLiteral("vProd"))), c.totalL, c.totalW, kMiudo, false,
                TAlignment::Right);
        // The quantity's height stands for the whole second row, plus 0.4 mm between items.
        d.y += h + 0.4;
    }
    d.Traco();
}

void Totais(Diagramacao& d, const NotaNFCe& n) {
    const QDomElement tot = Elemento(n.inf, QStringLiteral("total/ICMSTot"));
    // Counts the item lines, not the units: three of one product on one line count as 1. The name
    // must match in full, so detPag is not counted.
    const int itens = n.inf.elementsByTagName(QStringLiteral("det")).size();
    d.Par(QStringLiteral("QTD. TOTAL DE ITENS"), QString::number(itens), kCorpo);
    d.Par(QStringLiteral("VALOR TOTAL R$"), FormataValor(TextoDe(tot, QStringLiteral("vProd"))), kCorpo, true);
    const double desconto = Numero(tot, QStringLiteral("vDesc"));
    // Freight, insurance and other charges are shown as one sum.
    const double acrescimos =
        Numero(tot, QStringLiteral("vFrete")) + Numero(tot, QStringLiteral("vSeg")) + Numero(tot, QStringLiteral("vOutro"));
    // The limit lies under half a cent, so a zero prints no line while 0.01 does.
    if (desconto > 0.004) d.Par(QStringLiteral("Desconto R$"), Valor(desconto), kCorpo);
    if (acrescimos > 0.004) d.Par(QStringLiteral("Acréscimos R$"), Valor(acrescimos), kCorpo);
    // The amount to pay appears when it can differ from the total above, and is read from vNF, not
    // worked out: products of 100, a discount of 10 and freight of 5 go with a vNF of 95.
    if (desconto > 0.004 || acrescimos > 0.004)
        d.Par(QStringLiteral("VALOR A PAGAR R$"), FormataValor(TextoDe(tot, QStringLiteral("vNF"))), kCorpo, true);
    d.Espaco(0.8);
    d.Par(QStringLiteral("FORMA DE PAGAMENTO"), QStringLiteral("VALOR PAGO R$"), kCorpo, true);
    const QDomElement pag = Elemento(n.inf, QStringLiteral("pag"));
    for (QDomElement det = pag.firstChildElement(QStringLiteral("detPag")); !det.isNull();
         det = det.nextSiblingElement(QStringLiteral("detPag")))
        d.Par(FormaPagamento(TextoDe(det, QStringLiteral("tPag")), TextoDe(det, QStringLiteral("xPag"))),
              FormataValor(TextoDe(det, QStringLiteral("vPag"))), kCorpo);
    if (!TextoDe(pag, QStringLiteral("vTroco")).isEmpty())
        d.Par(QStringLiteral("TROCO R$"), FormataValor(TextoDe(pag, QStringLiteral("vTroco"))), kCorpo);
    d.Traco();
}

// The fiscal messages, the key and where to consult it.
void Consulta(Diagramacao& d, const NotaNFCe& n) {
    if (TextoDe(n.inf, QStringLiteral("ide/tpAmb")) == QLatin1String("2")) {
        d.LinhaUnica(QStringLiteral("EMITIDA EM AMBIENTE DE HOMOLOGAÇÃO - SEM VALOR FISCAL"), kCorpo, true);
        d.Espaco(0.8);
    }
    if (n.offline) {
        d.Linha(QStringLiteral("EMITIDA EM CONTINGÊNCIA"), kCorpo, true);
        // A note issued offline and authorised since keeps the contingency line but loses this
        // one.
        if (!n.autorizada) d.Linha(QStringLiteral("Pendente de autorização"), kCorpo, true);
        d.Espaco(0.8);
    }
    d.Linha(QStringLiteral("Consulte pela Chave de Acesso em"), kCorpo, true);
    d.LinhaUnica(TextoDe(n.supl, QStringLiteral("urlChave")), kCorpo);
    d.LinhaUnica(ChaveEmGrupos(n.chave), kCorpo);
    d.Traco();
}

void Consumidor(Diagramacao& d, const NotaNFCe& n) {
    const QDomElement dest = Elemento(n.inf, QStringLiteral("dest"));
    QString documento;
    if (!TextoDe(dest, QStringLiteral("CNPJ")).isEmpty())
        documento = QStringLiteral("CNPJ: ") + FormataCnpjCpf(TextoDe(dest, QStringLiteral("CNPJ")));
    else if (!TextoDe(dest, QStringLiteral("CPF")).isEmpty())
        documento = QStringLiteral("CPF: ") + FormataCnpjCpf(TextoDe(dest, QStringLiteral("CPF")));
    else if (!Elemento(dest, QStringLiteral("idEstrangeiro")).isNull())
        documento = QStringLiteral("Id. Estrangeiro: ") + TextoDe(dest, QStringLiteral("idEstrangeiro"));
    // Reached with no dest group, or with one that holds none of the three documents.
    if (documento.isEmpty()) {
        d.Linha(QStringLiteral("CONSUMIDOR NÃO IDENTIFICADO"), kCorpo, true);
    } else {
        d.Linha(QStringLiteral("CONSUMIDOR - ") + documento, kCorpo, true);
        d.Linha(TextoDe(dest, QStringLiteral("xNome")), kCorpo);
        d.Linha(Endereco(Elemento(dest, QStringLiteral("enderDest"))), kCorpo);
    }
    d.Traco();
}

void Identificacao(Diagramacao& d, const NotaNFCe& n) {
    const QDomElement ide = Elemento(n.inf, QStringLiteral("ide"));
    // Zeros fill the number to nine digits and the series to three: 123 and 1 print as 000000123
    // and 001. A longer value is not cut.
    d.LinhaUnica(QStringLiteral("NFC-e nº %1  Série %2  %3")
                .arg(TextoDe(ide, QStringLiteral("nNF")).rightJustified(9, QLatin1Char('0')),
                     TextoDe(ide, QStringLiteral("serie")).rightJustified(3, QLatin1Char('0')),
                     FormataDataHora(TextoDe(ide, QStringLiteral("dhEmi")))),
            kCorpo, true);
    // A pending offline note has no valid protocol to show, so both lines are left out.
    if (n.autorizada) {
        d.Linha(QStringLiteral("Protocolo de autorização: ") + TextoDe(n.prot, QStringLiteral("nProt")), kCorpo);
        d.Linha(QStringLiteral("Data de autorização: ") + FormataDataHora(TextoDe(n.prot, QStringLiteral("dhRecbto"))),
                kCorpo);
    }
    d.Espaco(1.5);
    d.Linha(QStringLiteral("Consulta via leitor de QR Code"), kCorpo);
    d.Espaco(1);
    // Centred on the printed width: (72 - 32) / 2 = 20 mm from the left.
    QrCode(d.Banda(), TextoDe(n.supl, QStringLiteral("qrCode")), (kLargura - kQrCode) / 2, d.y, kQrCode);
    d.y += kQrCode + 2;
}

void Mensagens(Diagramacao& d, const NotaNFCe& n) {
    const QDomElement tot = Elemento(n.inf, QStringLiteral("total/ICMSTot"));
    const QString tributos = TextoDe(tot, QStringLiteral("vTotTrib"));
    const QString infCpl = TextoDe(n.inf, QStringLiteral("infAdic/infCpl"));
    // Leaves before the rule is drawn, so a receipt without messages does not end in a stray line.
    if (tributos.isEmpty() && infCpl.isEmpty()) return;
    d.Traco();
    if (!tributos.isEmpty())
        d.Linha(QStringLiteral("Tributos Totais Incidentes (Lei Federal 12.741/2012): R$ ") + FormataValor(tributos),
                kMiudo, false, TAlignment::Left);
    d.Linha(infCpl, kMiudo, false, TAlignment::Left);
}

}  // namespace

bool XmlDeNFCe(const QString& xml) {
    // The model of the note, without reading the whole XML: the first ide's mod.
    const qsizetype ide = xml.indexOf(QLatin1String("<ide>"));
    if (ide < 0) return false;
    const qsizetype mod = xml.indexOf(QLatin1String("<mod>"), ide);
    // Skips the five characters of the tag and compares three: the closing bracket after 65 rules
    // out a longer value. The match is literal, so an ide tag with a prefix or attributes gives
    // false.
    return mod >= 0 && xml.mid(mod + 5, 3) == QLatin1String("65<");
}

report::Document DocumentoDanfeNFCe(const QString& xml) {
    const NotaNFCe n = LeNota(xml);
    report::Report r(QStringLiteral("DanfeNFCe"));
    r.Title = QStringLiteral("DANFE NFC-e ") + n.chave;
    r.Page.PaperWidth = kPapel;
    r.Page.LeftMargin = r.Page.RightMargin = kMargem;
    r.Page.TopMargin = r.Page.BottomMargin = kMargem;
    Diagramacao d(r.TitleBand, kLargura);
    Cabecalho(d, n);
    Itens(d, n);
    Totais(d, n);
    Consulta(d, n);
    Consumidor(d, n);
    Identificacao(d, n);
    Mensagens(d, n);
    // The roll is as long as the receipt.
    r.TitleBand.Height = d.y;
    // Needs the final cursor, so it follows the sections: content of 150 mm gives paper of 150 + 4
    // + 4 + 1 = 159.
    r.Page.PaperHeight = d.y + r.Page.TopMargin + r.Page.BottomMargin + 1;
    return r.Generate();
}

void ExportaDanfeNFCe(const QString& xml, const QString& arquivoPdf) {
    // The page is complete before the file is written, so a refused note raises without touching
    // arquivoPdf.
    DocumentoDanfeNFCe(xml).WritePdf(arquivoPdf);
}

void ImprimeDanfeNFCe(const QString& xml) {
    const report::Document doc = DocumentoDanfeNFCe(xml);
    // The title has two spaces, "DANFE NFC-e" and then the key; the section counted from the end
    // takes the key alone.
    ImprimeDocumentoAuxiliar(doc, QStringLiteral("DANFE"), doc.Title.section(QLatin1Char(' '), -1));
}

}  // namespace edocs
