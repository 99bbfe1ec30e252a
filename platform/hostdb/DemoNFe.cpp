/*
 * Replaces the XML kept with the demo's notes and correction letters by signed documents built
 * from the database's own rows. A note goes from its view rows to TX2 text, through the
 * component's conversion, signing and schema check, and into its protocol envelope; a letter's
 * event is built straight from its columns, signed and wrapped in the same way. Both passes share
 * one set of certificates, so an issuer's notes and letters carry the same one. The certificate
 * files exist only while that set lives, so all signing has to happen within its lifetime.
 */
#include "platform/hostdb/DemoNFe.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <map>

#include "platform/edocs/AssinaturaXml.h"
#include "platform/edocs/EsquemaNFe.h"
#include "platform/edocs/EventoNFe.h"
#include "platform/edocs/TspdComponente.h"
#include "platform/edocs/TspdNFe.h"
#include "platform/hostdb/Connection.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Relogio.h"

namespace hostdb {

namespace {

// Put in front of the finished document only, since an XML declaration may stand nowhere but at
// its very start.
const QString kCabecalhoXml = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>");

// A column that is a TX2 field: its tag, "_", and the field id (the group's letters and its number).
bool CampoTx2(const QString& coluna) {
    // VNF_W16 passes (tag VNF, group W, number 16), while ID_NOTA_FISCAL and DOCUMENTO_EMITENTE do
    // not. Column names must be in capitals to match.
    static const QRegularExpression campo(QStringLiteral("^[A-Z][A-Z0-9]*_[A-Z]{1,2}[0-9]{2,3}[A-Z0-9]*$"));
    return campo.match(coluna).hasMatch();
}

// A double is written with two decimals, 12.5 as "12.50" and 3.0 as "3.00"; other types keep their
// own text. Null gives an empty string, which CamposDaLinha drops.
QString Valor(const QVariant& v) {
    if (!v.isValid() || v.isNull()) return QString();
    if (v.typeId() == QMetaType::Double) return QString::number(v.toDouble(), 'f', 2);
    return v.toString().trimmed();
}

// The TX2 fields of the current row, by column name, the empty ones left out.
std::map<QString, QString> CamposDaLinha(Statement& q) {
    // Holds columns that are not TX2 fields too, because Tx2DaNota fills missing fields from some
    // of them; Acrescenta leaves them out of the text. The map is sorted, so fields come out by
    // column name and not in the view's order.
    std::map<QString, QString> campos;
    for (int i = 0; i < q.columnCount(); ++i) {
        const QString valor = Valor(q.value(i));
        if (!valor.isEmpty()) campos[q.column(i).name] = valor;
    }
    return campos;
}

void Acrescenta(QStringList& l, const std::map<QString, QString>& campos) {
    for (const auto& [coluna, valor] : campos)
        if (CampoTx2(coluna)) l << coluna + QLatin1Char('=') + valor;
}

// The note's TX2 as its view rows give it: the note's fields, its items, billing and export; the
// payment is the bank slip of a sale (its instalments), none otherwise.
QString Tx2DaNota(Connection& c, const QVariant& id, const QString& chave) {
    Binds b{{"ID", id}};
    auto cab = c.prepare(QStringLiteral("SELECT * FROM VELDA_NFE.V_NFE_TX2 WHERE ID_NOTA_FISCAL = :ID"));
    cab->binds() = b;
    cab->execute();
    // No header row gives an empty text. AutorizaNotas asks only for notes that have one.
    if (!cab->next()) return QString();
    std::map<QString, QString> nota = CamposDaLinha(*cab);
    // Empty values never enter the map, so count() here means "has a value". Each fallback below
    // therefore fills a field the view left blank and never replaces one it gave.
    if (!nota.count(QStringLiteral("ID_A03"))) nota[QStringLiteral("ID_A03")] = QStringLiteral("NFe") + chave;
    if (!nota.count(QStringLiteral("CNF_B03")) && nota.count(QStringLiteral("SENHA_CHAVE_ACESSO")))
        nota[QStringLiteral("CNF_B03")] = nota[QStringLiteral("SENHA_CHAVE_ACESSO")];
    if (!nota.count(QStringLiteral("CNPJ_C02")) && nota.count(QStringLiteral("DOCUMENTO_EMITENTE")))
        nota[QStringLiteral("CNPJ_C02")] = edocs::Digitos(nota[QStringLiteral("DOCUMENTO_EMITENTE")]);
    if (!nota.count(QStringLiteral("CNPJ_E02")) && !nota.count(QStringLiteral("CPF_E03")) &&
        nota.count(QStringLiteral("DOCUMENTO_DEST"))) {
        const QString doc = edocs::Digitos(nota[QStringLiteral("DOCUMENTO_DEST")]);
        // Eleven digits make the recipient a person (CPF_E03); any other length goes to CNPJ_E02.
        nota[doc.size() == 11 ? QStringLiteral("CPF_E03") : QStringLiteral("CNPJ_E02")] = doc;
    }
    // The text is a set of nested blocks: INCLUIR opens the note and SALVAR at the end closes it,
    // with items, billing and payment each in a pair of their own between them.
    QStringList l{QStringLiteral("INCLUIR")};
    Acrescenta(l, nota);

    auto itens = c.prepare(
        QStringLiteral("SELECT * FROM VELDA_NFE.V_NFE_ITEM_TX2 WHERE ID_NOTA_FISCAL = :ID ORDER BY ID_ITEM_NOTA"));
    itens->binds() = b;
    itens->execute();
    int n = 0;
    while (itens->next()) {
        std::map<QString, QString> item = CamposDaLinha(*itens);
        // Counts every item, also those that bring their own number, so a third item without one
        // becomes 3.
        ++n;
        if (!item.count(QStringLiteral("NITEM_H02"))) item[QStringLiteral("NITEM_H02")] = QString::number(n);
        if (!item.count(QStringLiteral("XPROD_I04")) && item.count(QStringLiteral("DESCRICAO")))
            item[QStringLiteral("XPROD_I04")] = item[QStringLiteral("DESCRICAO")];
        l << QStringLiteral("INCLUIRITEM");
        Acrescenta(l, item);
        l << QStringLiteral("SALVARITEM");
    }

    auto fatura = c.prepare(QStringLiteral("SELECT * FROM VELDA_NFE.V_NFE_FATURA_TX2 WHERE ID_NOTA_FISCAL = :ID"));
    fatura->binds() = b;
    fatura->execute();
    // Only the first billing row is used; the instalments follow, each in a block of its own.
    if (fatura->next()) {
        l << QStringLiteral("INCLUIRCOBRANCA");
        Acrescenta(l, CamposDaLinha(*fatura));
        l << QStringLiteral("SALVARCOBRANCA");
    }
    auto duplicatas = c.prepare(QStringLiteral(
        "SELECT NUMERO_TITULO, TO_CHAR(DATA_VENCIMENTO, 'YYYY-MM-DD'), VALOR FROM VELDA_NFE.V_NFE_DUPLICATA_TX2 "
        "WHERE ID_NOTA_FISCAL = :ID AND VALOR > 0 ORDER BY NUMERO_TITULO"));
    duplicatas->binds() = b;
    duplicatas->execute();
    bool parcelada = false;
    // Instalment 1 is written as "001" and a value of 100 as "100.00". One instalment is enough to
    // set parcelada, which weighs in the choice of payment below.
    while (duplicatas->next()) {
        parcelada = true;
        l << QStringLiteral("INCLUIRCOBRANCA")
          << QStringLiteral("nDup_Y08=%1").arg(duplicatas->value(0).toInt(), 3, 10, QLatin1Char('0'))
          << QStringLiteral("dVenc_Y09=") + duplicatas->value(1).toString()
          << QStringLiteral("vDup_Y10=") + QString::number(duplicatas->value(2).toDouble(), 'f', 2)
          << QStringLiteral("SALVARCOBRANCA");
    }
    auto exportacao =
        c.prepare(QStringLiteral("SELECT * FROM VELDA_NFE.V_NFE_EXPORTACAO_TX2 WHERE ID_NOTA_FISCAL = :ID"));
    exportacao->binds() = b;
    exportacao->execute();
    // The export fields belong to the note itself, so they are added without a block around them.
    if (exportacao->next()) Acrescenta(l, CamposDaLinha(*exportacao));

    // A note without a total counts as zero, which makes it no sale.
    const QString vNF = nota.count(QStringLiteral("VNF_W16")) ? nota[QStringLiteral("VNF_W16")] : QStringLiteral("0.00");
    // Indexing the map adds an empty entry when the field is missing. That does not reach the
    // text, as the note's fields were written above.
    const bool venda = nota[QStringLiteral("FINNFE_B25")] == QLatin1String("1") && vNF.toDouble() > 0;
    l << QStringLiteral("INCLUIRPARTE=YA");
    // A sale gets 15 unless it is model 65 without instalments, which gets 01: model 65 with one
    // instalment is still 15. Whatever is not a sale gets 90 with a payment of 0.00, even if its
    // own total is higher.
    if (venda)
        l << (parcelada || nota[QStringLiteral("MOD_B06")] != QLatin1String("65") ? QStringLiteral("tPag_YA02=15")
                                                                                 : QStringLiteral("tPag_YA02=01"))
          << QStringLiteral("vPag_YA03=") + vNF;
    else
        l << QStringLiteral("tPag_YA02=90") << QStringLiteral("vPag_YA03=0.00");
    l << QStringLiteral("SALVARPARTE=YA") << QStringLiteral("SALVAR");
    return l.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n");
}

// "2026-03-10T09:31:00-04:00" of a stored "YYYY-MM-DD HH:MM:SS" and the issuer's zone.
QString ComFuso(const QString& momento, const QString& fuso) {
    // Skips the separator at position 10 and takes eight characters of time. The offset is only
    // appended: the stored time counts as the issuer's local time and is not converted.
    return momento.left(10) + QLatin1Char('T') + momento.mid(11, 8) + fuso;
}

// The certificates of this run, one per issuer (CNPJ), made on first use.
class Certificados {
  public:
    // Stops at once when there is no folder, before any certificate is written to it.
    Certificados() {
        if (!pasta_.isValid())
            throw rtl::Exception(QStringLiteral("Não foi possível criar a pasta temporária dos certificados da demonstração."));
    }
    // Gives the certificate's path and password. The CNPJ alone is the key: a later call with
    // another razao gets the certificate made with the first.
    std::pair<QString, QString> Do(const QString& cnpj, const QString& razao) {
        auto it = feitos_.find(cnpj);
        if (it != feitos_.end()) return it->second;
        QString senha;
        // Four 32-bit random numbers, each padded to 8 hexadecimal digits, give a password of 32
        // characters.
        for (int i = 0; i < 4; ++i)
            senha += QStringLiteral("%1").arg(QRandomGenerator::system()->generate(), 8, 16, QLatin1Char('0'));
        const QString arquivo = QDir(pasta_.path()).filePath(cnpj + QStringLiteral(".pfx"));
        // The certificate as ICP-Brasil names it: "NAME:CNPJ".
        edocs::GeraCertificadoPkcs12(arquivo, senha, rtl::AgoraLocal().addYears(1),
                                     razao.left(40) + QLatin1Char(':') + cnpj);
        // Remembered only after the file has been made, so a failure above leaves no entry that
        // points to a missing certificate.
        return feitos_[cnpj] = {arquivo, senha};
    }

  private:
    // Deletes itself and the files in it when this object is destroyed; the paths handed out by Do
    // are good only until then.
    QTemporaryDir pasta_;
    std::map<QString, std::pair<QString, QString>> feitos_;
};

// Cuts out an element with its own tags, its text untouched so that a signature in it still holds.
// The match runs from the first opening tag to the last closing one, so the text should hold one
// such element only: two would come back as one piece with all that lies between. Without a match
// the result is empty. The space or ">" after the name keeps NFe from matching a longer name.
QString Elemento(const QString& xml, const QString& nome) {
    const QRegularExpression e(QStringLiteral("<%1[ >].*</%1>").arg(nome), QRegularExpression::DotMatchesEverythingOption);
    return e.match(xml).captured(0);
}

void AutorizaNotas(Connection& c, Certificados& certificados) {
    // The authorisation moment falls back to the issue date, and the zone to -03:00 when the
    // issuer's state is not found or has none.
    auto notas = c.prepare(QStringLiteral(
        "SELECT N.ID_NOTA_FISCAL, N.CHAVE_ACESSO, N.NUMERO_PROTOCOLO, "
        "TO_CHAR(NVL(N.DATA_AUTORIZACAO, N.DATA_EMISSAO), 'YYYY-MM-DD HH24:MI:SS'), E.RAZAO_SOCIAL, "
        "NVL(ES.FUSO_HORARIO, '-03:00') "
        "FROM VELDA_NFE.NOTA_FISCAL N JOIN VELDA_FIS.EMPRESA E ON E.CODIGO_EMPRESA = N.CODIGO_EMPRESA "
        "LEFT JOIN VELDA_MAT.ESTADO ES ON ES.UF = E.UF "
        "WHERE N.ARQUIVO_NFE IS NOT NULL AND N.CHAVE_ACESSO IS NOT NULL "
        "AND EXISTS (SELECT 1 FROM VELDA_NFE.V_NFE_TX2 V WHERE V.ID_NOTA_FISCAL = N.ID_NOTA_FISCAL) "
        "ORDER BY N.ID_NOTA_FISCAL"));
    notas->execute();
    struct Nota {
        QVariant id;
        QString chave, protocolo, autorizacao, razao, fuso;
    };
    // Read to the end first: the loop below runs further queries for each note and updates the
    // table this query reads.
    QList<Nota> lista;
    while (notas->next())
        lista << Nota{notas->value(0), notas->value(1).toString(), notas->value(2).toString(),
                      notas->value(3).toString(), notas->value(4).toString(), notas->value(5).toString()};
    for (const Nota& n : lista) {
        const QString tx2 = Tx2DaNota(c, n.id, n.chave);
        // Characters 6 to 19 of the key are the issuer's CNPJ, so the certificate always matches
        // the key and not some other column.
        const QString cnpj = n.chave.mid(6, 14);
        const auto [arquivo, senha] = certificados.Do(cnpj, n.razao);
        edocs::TspdNFe componente;
        componente.CaminhoCertificado = arquivo;
        componente.SenhaCertificado = senha;
        QString nfe;
        try {
            const QString lote =
                componente.ConverterLoteParaXml(tx2, edocs::TspdNFe::lkTXTDataSet, QStringLiteral("pl_009"));
            nfe = Elemento(componente.AssinarNota(lote), QStringLiteral("NFe"));
            // The check reports by returning text, not by throwing. Raising it here sends it
            // through the same handler as a conversion or signing error, which puts the note's id
            // in front.
            const QString erros = componente.ValidaEsquema(QStringLiteral("nfe_v4.00.xsd"), nfe);
            if (!erros.isEmpty()) throw edocs::EspdNFe(erros);
        } catch (const rtl::Exception& e) {
            throw rtl::Exception(QStringLiteral("NF-e %1 da demonstração: %2").arg(n.id.toString(), e.Message()));
        }
        QString xml;
        if (n.protocolo.isEmpty()) {
            // Issued in contingency and not yet authorised: the note as it was signed.
            xml = kCabecalhoXml + nfe;
        } else {
            static const QRegularExpression tpAmb(QStringLiteral("<tpAmb>([12])</tpAmb>"));
            static const QRegularExpression digest(QStringLiteral("<DigestValue>([^<]*)</DigestValue>"));
            // The environment and the digest are read back from the signed note, so the protocol
            // agrees with the very document it stands beside; this can only be done after signing.
            const QString prot =
                QStringLiteral("<protNFe versao=\"4.00\"><infProt><tpAmb>%1</tpAmb><verAplic>SEFAZ-STANDIN</verAplic>"
                               "<chNFe>%2</chNFe><dhRecbto>%3</dhRecbto><nProt>%4</nProt><digVal>%5</digVal>"
                               "<cStat>100</cStat><xMotivo>Autorizado o uso da NF-e</xMotivo></infProt></protNFe>")
                    .arg(tpAmb.match(nfe).captured(1), n.chave, ComFuso(n.autorizacao, n.fuso), n.protocolo,
                         digest.match(nfe).captured(1));
            // The default namespace declared here also covers protNFe, which names none of its
            // own.
            xml = kCabecalhoXml +
                  QStringLiteral("<nfeProc versao=\"4.00\" xmlns=\"http://www.portalfiscal.inf.br/nfe\">") + nfe + prot +
                  QStringLiteral("</nfeProc>");
        }
        Binds u{{"XML", xml}, {"ID", n.id}};
        c.execute(QStringLiteral("UPDATE VELDA_NFE.NOTA_FISCAL SET ARQUIVO_NFE = :XML WHERE ID_NOTA_FISCAL = :ID"), u);
    }
}

// The correction letters kept with their XML and protocol, on the notes the component issued: the signed
// event and the authority's registration.
void AutorizaCartas(Connection& c, Certificados& certificados) {
    // The event's moment is the letter's creation, or its registration when no creation date is
    // kept; the environment is 2 for an issuer without a value in PARAMETROS.
    auto cartas = c.prepare(QStringLiteral(
        "SELECT C.ID_NOTA_FISCAL_CCE, N.CHAVE_ACESSO, C.SEQUENCIAL_EVENTO, C.TEXTO_CORRECAO, C.NUMERO_PROTOCOLO, "
        "TO_CHAR(NVL(C.DATA_CRIACAO, C.DATA_REGISTRO_EVENTO), 'YYYY-MM-DD HH24:MI:SS'), "
        "TO_CHAR(C.DATA_REGISTRO_EVENTO, 'YYYY-MM-DD HH24:MI:SS'), E.RAZAO_SOCIAL, NVL(ES.FUSO_HORARIO, '-03:00'), "
        "NVL(P.IDENTIFICACAO_AMBIENTE_NFE, 2) "
        "FROM VELDA_NFE.NOTA_FISCAL_CCE C JOIN VELDA_NFE.NOTA_FISCAL N ON N.ID_NOTA_FISCAL = C.ID_NOTA_FISCAL "
        "JOIN VELDA_FIS.EMPRESA E ON E.CODIGO_EMPRESA = N.CODIGO_EMPRESA "
        "LEFT JOIN VELDA_NFE.PARAMETROS P ON P.CODIGO_EMPRESA = N.CODIGO_EMPRESA "
        "LEFT JOIN VELDA_MAT.ESTADO ES ON ES.UF = E.UF "
        "WHERE C.XML IS NOT NULL AND C.NUMERO_PROTOCOLO IS NOT NULL AND N.CHAVE_ACESSO IS NOT NULL "
        "ORDER BY C.ID_NOTA_FISCAL_CCE"));
    cartas->execute();
    QList<QVariantList> lista;
    while (cartas->next()) {
        QVariantList linha;
        // Ten is the number of columns selected, and l[0] to l[9] below follow the SELECT's order:
        // a column added or moved there changes both.
        for (int i = 0; i < 10; ++i) linha << cartas->value(i);
        lista << linha;
    }
    // Leaves before the conditions of use are looked up, which only letters need.
    if (lista.isEmpty()) return;
    const QString condicoes = edocs::CondicaoUsoCCe(edocs::EsquemaNFe::PastaPadrao());
    for (const QVariantList& l : lista) {
        edocs::EventoNFe e;
        // The same code is written out in the registration's text below; the two must stay equal.
        e.tpEvento = QStringLiteral("110110");
        e.chave = l[1].toString();
        // The authority's code and the CNPJ both come from the key, as its first two characters
        // and characters 6 to 19.
        e.cOrgao = e.chave.left(2);
        e.tpAmb = QString::number(l[9].toInt());
        e.cnpj = e.chave.mid(6, 14);
        e.dhEvento = ComFuso(l[5].toString(), l[8].toString());
        e.nSeqEvento = l[2].toInt();
        // Both texts are escaped, since a bare ampersand or less-than sign would break the XML.
        // They go in through one arg call, so a "%2" typed in the correction stays as text and is
        // not taken for the second place.
        e.detalhe = QStringLiteral("<descEvento>Carta de Correção</descEvento><xCorrecao>%1</xCorrecao><xCondUso>%2</xCondUso>")
                        .arg(l[3].toString().toHtmlEscaped(), condicoes.toHtmlEscaped());
        // An issuer whose notes were signed before gets that same certificate back.
        const auto [arquivo, senha] = certificados.Do(e.cnpj, l[7].toString());
        QFile f(arquivo);
        f.open(QIODevice::ReadOnly);
        QString evento;
        try {
            // Signed in its batch, as it is sent.
            evento = Elemento(edocs::AssinaElementosXml(edocs::XmlEnvioEventoNFe(QStringLiteral("1"), edocs::XmlEventoNFe(e)),
                                                        QStringLiteral("infEvento"), f.readAll(), senha),
                              QStringLiteral("evento"));
        } catch (const rtl::Exception& x) {
            throw rtl::Exception(QStringLiteral("Carta de correção %1 da demonstração: %2").arg(l[0].toString(), x.Message()));
        }
        // The registration repeats the event's environment, authority, key and sequence, but
        // carries its own moment: dhRegEvento comes from l[6], while the signed dhEvento came from
        // l[5].
        const QString xml =
            kCabecalhoXml +
            QStringLiteral("<procEventoNFe versao=\"1.00\" xmlns=\"http://www.portalfiscal.inf.br/nfe\">%1"
                           "<retEvento versao=\"1.00\"><infEvento><tpAmb>%2</tpAmb><verAplic>SEFAZ-STANDIN</verAplic>"
                           "<cOrgao>%3</cOrgao><cStat>135</cStat><xMotivo>Evento registrado e vinculado a NF-e</xMotivo>"
                           "<chNFe>%4</chNFe><tpEvento>110110</tpEvento><xEvento>Carta de Correção registrada</xEvento>"
                           "<nSeqEvento>%5</nSeqEvento><dhRegEvento>%6</dhRegEvento><nProt>%7</nProt></infEvento>"
                           "</retEvento></procEventoNFe>")
                .arg(evento, e.tpAmb, e.cOrgao, e.chave, QString::number(e.nSeqEvento),
                     ComFuso(l[6].toString(), l[8].toString()), l[4].toString());
        Binds u{{"XML", xml}, {"ID", l[0]}};
        c.execute(QStringLiteral("UPDATE VELDA_NFE.NOTA_FISCAL_CCE SET XML = :XML WHERE ID_NOTA_FISCAL_CCE = :ID"), u);
    }
}

}  // namespace

void AutorizaNotasDemo(Connection& c) {
    // An installation made of other scripts (the engine's own tests) has no notes to sign.
    for (const char* tabela : {"NOTA_FISCAL", "NOTA_FISCAL_CCE", "PARAMETROS", "V_NFE_TX2", "V_NFE_ITEM_TX2",
                               "V_NFE_FATURA_TX2", "V_NFE_DUPLICATA_TX2", "V_NFE_EXPORTACAO_TX2"}) {
        // One name without columns in the dictionary is enough to leave, before a certificate is
        // made or a row touched.
        Binds b{{"TABELA", QString::fromLatin1(tabela)}};
        if (c.selectValue(QStringLiteral("SELECT COUNT(*) FROM ALL_TAB_COLUMNS WHERE OWNER = 'VELDA_NFE' AND "
                                         "TABLE_NAME = :TABELA"),
                          b)
                .toInt() == 0)
            return;
    }
    // Destroyed on return and also when an exception leaves this function, and the folder with the
    // private keys goes with it.
    Certificados certificados;
    AutorizaNotas(c, certificados);
    AutorizaCartas(c, certificados);
}

}  // namespace hostdb
