// The demo database's stored NF-e as it is made: every note row holding an XML is the signed note of that
// row (its key, number, series, issuer, recipient and value, with the authority's protNFe of its
// protocol when authorised), valid against the published schema and verifying with xmlsec1 against the
// certificate it carries; every correction letter kept with its XML is its signed event likewise. The
// files are left in the test output (nfe/<key>-procNFe.xml, nfe/<key>-110110-<seq>-procEventoNFe.xml).

#include <gtest/gtest.h>

#include <QDate>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <map>

#include "platform/edocs/tests/NotaTx2Teste.h"
#include "platform/hostdb/Connection.h"
#include "platform/rtl/Relogio.h"

using hostdb::Connection;

namespace {

QString Primeiro(const QString& xml, const QString& padrao) {
    return QRegularExpression(padrao, QRegularExpression::DotMatchesEverythingOption).match(xml).captured(1);
}

// The access key of a note made on the demo's day: its state, the day's year and month, the rest of its 43
// digits and the modulo-11 check digit.
QString ChaveDoDia(const QString& uf, const QString& resto) {
    return nfeteste::ChaveDaDemo(uf + QStringLiteral("0000") + resto + QLatin1Char('0'));
}

void Deixa(const QString& arquivo, const QString& nome) {
    const QString saida = qEnvironmentVariable("CORVANA_TEST_OUTPUT");
    if (saida.isEmpty()) return;
    QDir().mkpath(saida + "/nfe");
    QFile::remove(saida + "/nfe/" + nome);
    QFile::copy(arquivo, saida + "/nfe/" + nome);
}

}  // namespace

TEST(DemoNFe, EveryStoredNoteIsTheSignedValidFileOfItsOwnRow) {
    // Worked from the demo's rows: keys with their check digits (modulo 11), the value of each note (9001
    // and 9003: their order's 120 kg at 24,90), the recipient's tax id and the protocol. The day's notes
    // 12001 and 12003 carry the key of their note (sequentials 8001 and 8003) of the day's month.
    struct Caso {
        int id;
        QString chave, emitente, destinatario, vNF, nProt;  // nProt empty: not authorised, the signed NFe alone
    };
    const QString mercado = "33444555000181";
    // The demo's notes are of the day it is made (13201 and 13202 of the day before): their keys of that month.
    const QDate ontem = rtl::HojeNaMaquina().addDays(-1);
    const QList<Caso> casos{
        {9001, ChaveDoDia("50", "11222333000181550010000120011" "00008001"), "11222333000181", mercado, "2988.00",
         "150260009001001"},
        {9003, ChaveDoDia("50", "11222333000181550010000120031" "00008003"), "11222333000181", mercado, "2988.00",
         "150260009003001"},
        {9601, nfeteste::ChaveDaDemo("50260311222333000181550010000120501000120506"), "11222333000181", "03847655000198", "3200.00",
         "150260000960101"},
        {11005, nfeteste::ChaveDaDemo("35260344555666000181550010000110051000110059"), "44555666000181", "11002002000136", "5600.00",
         "135260000011005"},
        {13101, nfeteste::ChaveDaDemo("50260311222333000181550010000131011000131015"), "11222333000181", mercado, "1501.00", "150260013101001"},
        {13102, nfeteste::ChaveDaDemo("50260311222333000181550010000131021000131020"), "11222333000181", mercado, "1502.00", "150260013102001"},
        {13103, nfeteste::ChaveDaDemo("50260311222333000181550010000131031000131036"), "11222333000181", mercado, "1503.00", "150260013103001"},
        {13104, nfeteste::ChaveDaDemo("50260311222333000181550010000131041000131041"), "11222333000181", mercado, "1504.00", "150260013104001"},
        {13201, nfeteste::ChaveDaDemo("50260311222333000181550010000132011000132017", ontem), "11222333000181", mercado, "2401.00", "150260013201001"},
        {13202, nfeteste::ChaveDaDemo("50260311222333000181550010000132021000132022", ontem), "11222333000181", mercado, "2402.00", "150260013202001"},
        {19600, nfeteste::ChaveDaDemo("35260344555666000181550010000196001000196002"), "44555666000181", "19501001000148", "5400.00",
         "135260000196000"},
        {19601, nfeteste::ChaveDaDemo("35260344555666000181550010000196011000196018"), "44555666000181", "19501001000148", "980.00",
         "135260000196010"},
        {19603, nfeteste::ChaveDaDemo("35260344555666000181550010000196032000196037"), "44555666000181", "19501001000148", "3100.00", ""},
        {19610, nfeteste::ChaveDaDemo("29260355666777000181550010000196101000196109"), "55666777000181", "19501001000148", "4200.00",
         "129260000196100"},
        {19611, nfeteste::ChaveDaDemo("29260355666777000181550010000196111000196114"), "55666777000181", "19501001000148", "1875.50",
         "129260000196110"},
        {19612, nfeteste::ChaveDaDemo("29260355666777000181550010000196121000196120"), "55666777000181", "19501001000148", "760.00",
         "129260000196120"},
        // The DANFE kinds of loading list 19602: 60 cuts (10 x (1 + ... + 60)), instalments and carrier, an
        // export to a buyer without CNPJ, EPEC.
        {19620, nfeteste::ChaveDaDemo("35260344555666000181550010000196201000196200"), "44555666000181", "19501001000148", "18300.00",
         "135260000019620"},
        {19621, nfeteste::ChaveDaDemo("35260344555666000181550010000196211000196215"), "44555666000181", "11002002000136", "3000.00",
         "135260000019621"},
        {19622, nfeteste::ChaveDaDemo("35260344555666000181550010000196221000196220"), "44555666000181", "", "4800.00", "135260000019622"},
        {19623, nfeteste::ChaveDaDemo("35260344555666000181550010000196234000196230"), "44555666000181", "19501001000148", "2600.00",
         "135260000019623"},
    };
    auto c = Connection::openMemory(true);
    std::map<int, std::pair<QString, QString>> guardadas;  // id -> key, XML
    auto q = c->prepare("SELECT ID_NOTA_FISCAL, CHAVE_ACESSO, ARQUIVO_NFE FROM VELDA_NFE.NOTA_FISCAL "
                        "WHERE ARQUIVO_NFE IS NOT NULL ORDER BY ID_NOTA_FISCAL");
    q->execute();
    while (q->next()) guardadas[q->value(0).toInt()] = {q->value(1).toString(), q->value(2).toString()};
    ASSERT_EQ(guardadas.size(), size_t(casos.size())) << "a row holding an XML is missing from the table";

    QTemporaryDir pasta;
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.id);
        ASSERT_TRUE(guardadas.count(k.id));
        const auto& [chave, xml] = guardadas[k.id];
        EXPECT_EQ(chave, k.chave);
        EXPECT_EQ(Primeiro(xml, "<infNFe[^>]*Id=\"NFe([0-9]{44})\""), k.chave);
        EXPECT_EQ(Primeiro(xml, "<nNF>([^<]*)</nNF>"), QString::number(k.chave.mid(25, 9).toInt()));
        EXPECT_EQ(Primeiro(xml, "<serie>([^<]*)</serie>"), "1");
        EXPECT_EQ(Primeiro(xml, "<emit><CNPJ>([^<]*)</CNPJ>"), k.emitente);
        EXPECT_EQ(Primeiro(xml, "<dest><CNPJ>([^<]*)</CNPJ>"), k.destinatario);
        EXPECT_EQ(Primeiro(xml, "<ICMSTot>.*<vNF>([^<]*)</vNF>"), k.vNF);
        const QString arquivo = nfeteste::Grava(pasta.filePath(k.chave + ".xml"), xml);
        if (k.nProt.isEmpty()) {
            EXPECT_TRUE(xml.contains("<NFe xmlns=\"http://www.portalfiscal.inf.br/nfe\">"));
            EXPECT_FALSE(xml.contains("<protNFe"));
            EXPECT_EQ(nfeteste::ValidaXmllint(arquivo, "nfe_v4.00.xsd").toStdString(), "");
        } else {
            EXPECT_EQ(Primeiro(xml, "<infProt>.*<chNFe>([^<]*)</chNFe>"), k.chave);
            EXPECT_EQ(Primeiro(xml, "<nProt>([^<]*)</nProt>"), k.nProt);
            EXPECT_EQ(Primeiro(xml, "<infProt>.*<cStat>([^<]*)</cStat>"), "100");
            EXPECT_EQ(nfeteste::ValidaXmllint(arquivo, "procNFe_v4.00.xsd").toStdString(), "");
        }
        EXPECT_EQ(nfeteste::VerificaXmlsec(arquivo, "infNFe", pasta.path()).toStdString(), "");
        if (!k.nProt.isEmpty()) Deixa(arquivo, k.chave + "-procNFe.xml");
    }
}

TEST(DemoNFe, EveryStoredCorrectionLetterIsItsSignedValidEvent) {
    struct Caso {
        int sequencia;
        QString correcao, nProt;
    };
    const QString chave = nfeteste::ChaveDaDemo("50260377888999000181550010000157001000157000");
    const QList<Caso> casos{{1, "Correção da placa do veículo: ABC1D23", "135260000015701"},
                            {2, "Correção do peso líquido: 980 kg", "135260000015702"}};
    auto c = Connection::openMemory(true);
    EXPECT_EQ(c->selectValue("SELECT COUNT(*) FROM VELDA_NFE.NOTA_FISCAL_CCE WHERE XML IS NOT NULL").toInt(),
              casos.size());
    EXPECT_EQ(c->selectValue("SELECT COUNT(*) FROM VELDA_NFE.NOTA_FISCAL_EVENTOS WHERE XML IS NOT NULL").toInt(), 0);
    QTemporaryDir pasta;
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.sequencia);
        hostdb::Binds b{{"SEQ", k.sequencia}};
        const QString xml =
            c->selectValue("SELECT C.XML FROM VELDA_NFE.NOTA_FISCAL_CCE C WHERE C.ID_NOTA_FISCAL = 15700 AND "
                           "C.SEQUENCIAL_EVENTO = :SEQ",
                           b)
                .toString();
        EXPECT_EQ(Primeiro(xml, "<infEvento Id=\"([^\"]*)\""),
                  QString("ID110110%1%2").arg(chave).arg(k.sequencia, 2, 10, QChar('0')));
        EXPECT_EQ(Primeiro(xml, "<chNFe>([^<]*)</chNFe>"), chave);
        EXPECT_EQ(Primeiro(xml, "<xCorrecao>([^<]*)</xCorrecao>"), k.correcao);
        EXPECT_EQ(Primeiro(xml, "<retEvento.*<nProt>([^<]*)</nProt>"), k.nProt);
        EXPECT_EQ(Primeiro(xml, "<retEvento.*<cStat>([^<]*)</cStat>"), "135");
        const QString arquivo = nfeteste::Grava(pasta.filePath(QString::number(k.sequencia) + ".xml"), xml);
        EXPECT_EQ(nfeteste::ValidaXmllint(arquivo, "procEventoNFe_v1.00.xsd").toStdString(), "");
        EXPECT_EQ(nfeteste::ValidaXmllint(arquivo, "procCCeNFe_v1.00.xsd").toStdString(), "");
        EXPECT_EQ(nfeteste::VerificaXmlsec(arquivo, "infEvento", pasta.path()).toStdString(), "");
        Deixa(arquivo, QString("%1-110110-%2-procEventoNFe.xml").arg(chave).arg(k.sequencia));
    }
}
