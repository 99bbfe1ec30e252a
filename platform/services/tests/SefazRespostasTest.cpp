// The authority's stand-ins answer each request as the authority does: the moment of every answer is the
// stand-in's own instant written in the issuer state's offset (MS -04:00, SP -03:00) whatever the machine's
// zone; every authorisation gets a protocol of its own; an issue moment after the receipt (703) or more
// than 30 days before it (228), an issuer or recipient number with wrong check digits (207, 208, 237) are
// refused, by the authority (the manager transmitting to it) and by the manager answering itself; an MDF-e
// without its traction vehicle or driver (215), with a plate of no Brazilian form (646) or carrying a note
// not authorised (712) is refused without a protocol.

#include <gtest/gtest.h>

#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTimeZone>
#include <QUrl>
#include <ctime>

#include "platform/edocs/tests/NotaTx2Teste.h"
#include "platform/net/Http.h"
#include "platform/services/EdocManagerServer.h"
#include "platform/services/SefazServer.h"
#include "platform/rtl/Relogio.h"

using services::EdocManagerServer;
using services::SefazServer;

namespace {

// The stand-ins' clock in these tests: 31/12/2026 17:30:00 UTC (13:30 in Campo Grande, 14:30 in São Paulo).
const QDateTime kAgora(QDate(2026, 12, 31), QTime(17, 30, 0), Qt::UTC);

// A key's check digit: modulus 11, weights 2 to 9 from the right, remainders 0 and 1 giving 0.
QString ComDigito(const QString& chave43) {
    int soma = 0, peso = 2;
    for (qsizetype i = chave43.size() - 1; i >= 0; --i) {
        soma += chave43[i].digitValue() * peso;
        peso = peso == 9 ? 2 : peso + 1;
    }
    return chave43 + QString::number(soma % 11 < 2 ? 0 : 11 - soma % 11);
}

// The fixture note as a note of state `cUF` and issuer `cnpj`, issued at `dhEmi`, its recipient lines
// replaced by `destinatario` when given.
QString Nota(const QString& cUF, const QString& cnpj, const QString& dhEmi, const QString& destinatario,
             QString* chave, int numero) {
    const QString n = QString::number(numero).rightJustified(9, '0'), cnf = QString::number(numero).rightJustified(8, '0');
    // The key's year and month are those of the issue.
    *chave = ComDigito(cUF + dhEmi.mid(2, 2) + dhEmi.mid(5, 2) + cnpj + "55001" + n + "1" + cnf);
    QStringList linhas = nfeteste::NotaTx2();
    for (QString& l : linhas) {
        if (l.startsWith("nNF_B08=")) l = "nNF_B08=" + QString::number(numero);
        if (l.startsWith("cNF_B03=")) l = "cNF_B03=" + cnf;
        if (l.startsWith("ID_A03=")) l = "ID_A03=NFe" + *chave;
        if (l.startsWith("cUF_B02=")) l = "cUF_B02=" + cUF;
        if (l.startsWith("cDV_B23=")) l = "cDV_B23=" + chave->right(1);
        if (l.startsWith("dhEmi_B09=")) l = "dhEmi_B09=" + dhEmi;
        if (l.startsWith("CNPJ_C02=")) l = "CNPJ_C02=" + cnpj;
        if (l.startsWith("CNPJ_E02=")) l = destinatario;
    }
    return linhas.join("\r\n");
}

// A manifest's TX2 as the loading list's MDF-e sends it: the header, the road block with the traction
// plate, the drivers, the trailers and the notes of the unloading town.
QString Manifesto(const QString& chave, const QString& dhEmi, const QString& placa, const QStringList& condutores,
                  const QString& reboque, const QStringList& notas) {
    QStringList l{"incluirenviMDFe", "idLote=1", "versao=3.00", "cUF_5=50", "dhEmi_14=" + dhEmi,
                  "UFIni_18=MS",     "UFFim_19=SP", "ID_3=MDFe" + chave, "salvarenviMDFe",
                  "incluirinfMunDescarga", "cMunDescarga_46=3550308", "xMunDescarga_47=SAO PAULO"};
    for (const QString& n : notas) l << "incluirinfNFe" << "chNFe_58=" + n << "salvarinfNFe";
    l << "salvarinfMunDescarga" << "incluirRodo" << "RNTRC_rodo_2=12345678";
    if (!placa.isNull()) l << "cInt_rodo_5=1" << "placa_rodo_6=" + placa << "tara_rodo_7=8000";
    l << "salvarRodo";
    for (const QString& cpf : condutores)
        l << "incluircondutor" << "xNome_rodo_13=JOSE DA SILVA" << "CPF_rodo_14=" + cpf << "salvarcondutor";
    if (!reboque.isEmpty()) l << "incluirveicReboque" << "cInt_rodo_16=2" << "placa_rodo_17=" + reboque << "salvarveicReboque";
    return l.join("\r\n");
}

class RespostasAutoridade : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(pasta.isValid());
        certificado = pasta.filePath("empresa.pfx");
        edocs::GeraCertificadoPkcs12(certificado, "senha-do-teste", rtl::AgoraLocal().addYears(1),
                                     "EMPRESA DEMONSTRACAO LTDA:" + nfeteste::kCnpjEmitente);
        sefaz.DefineRelogio([] { return kAgora; });
        sefaz.Start();
        for (EdocManagerServer* m : {&transmite, &proprio}) {
            m->SetLogin("11222333000181", "G1", "edoc", "s3nha");
            m->SetRelogio([] { return kAgora; });
        }
        // One manager transmits to the authority (signing with the company's certificate); the other
        // answers its notes itself.
        transmite.SetCertificadoNFe(certificado, "senha-do-teste");
        transmite.SetAutoridadeNFe(sefaz.Configuracao());
        transmite.Start();
        proprio.Start();
    }
    void TearDown() override {
        transmite.Stop();
        proprio.Stop();
        sefaz.Stop();
    }
    static net::HttpResponse Pede(EdocManagerServer& m, const QString& caminho, const QByteArray& corpo = {}) {
        net::HttpRequest r;
        r.url = m.BaseUrl() + caminho;
        r.timeoutMs = 20000;
        r.headers.append(qMakePair(QByteArray("Cookie"),
                                   QByteArray("ManagerAPIWeb=cnpj=11222333000181&grupo=G1&usuario=edoc&senha=s3nha;")));
        if (!corpo.isEmpty()) {
            r.method = "POST";
            r.body = corpo;
            r.headers.append(qMakePair(QByteArray("Content-Type"), QByteArray("application/x-www-form-urlencoded")));
        }
        return net::HttpClient().Execute(r);
    }
    static QString Envia(EdocManagerServer& m, const QString& tipo, const QString& tx2, int lote) {
        return Pede(m, "/ManagerAPIWeb/" + tipo + "/envia",
                    "arquivo=" + QUrl::toPercentEncoding("NumLote=" + QString::number(lote) + "\r\nFormato=tx2\r\n" + tx2))
            .Text();
    }
    static QString Consulta(EdocManagerServer& m, const QString& tipo, const QString& chave, const QString& campos) {
        return Pede(m, "/ManagerAPIWeb/" + tipo + "/consulta?Campos=" + campos + "&Filtro=chave=" + chave).Text().trimmed();
    }
    // The authority's answer to the receipt of the key's batch.
    QString Recibo(const QString& chave) const {
        for (const auto& m : sefaz.Recebidas())
            if (m.path == "/nfe/normal/recibo" && QString::fromStdString(m.answer).contains("<chNFe>" + chave + "</chNFe>"))
                return QString::fromStdString(m.answer);
        return {};
    }
    static QString Tag(const QString& xml, const QString& tag) {
        return QRegularExpression("<" + tag + ">([^<]*)</" + tag + ">").match(xml).captured(1);
    }

    QTemporaryDir pasta;
    QString certificado;
    SefazServer sefaz;
    EdocManagerServer transmite, proprio;
};

// Sets TZ for the test's life and puts back what was there.
class Fuso {
  public:
    explicit Fuso(const char* tz) : tinha_(qEnvironmentVariableIsSet("TZ")), antes_(qgetenv("TZ")) {
        qputenv("TZ", tz);
        tzset();
    }
    ~Fuso() {
        if (tinha_)
            qputenv("TZ", antes_);
        else
            qunsetenv("TZ");
        tzset();
    }

  private:
    bool tinha_;
    QByteArray antes_;
};

}  // namespace

TEST_F(RespostasAutoridade, NFeIsAnsweredInTheIssuerStatesOffsetOrRefusedAsTheAuthorityRefuses) {
    const QString cnpjCertificado = nfeteste::kCnpjEmitente;  // 11222333000181, digits right
    const QString destinatarioValido = "CNPJ_E02=61585865000151";
    struct Caso {
        const char* nome;
        QString cUF, cnpj, dhEmi, destinatario;
        QString cstat, xmotivo;
        QString dhRecbto;  // the authority's receipt moment of an authorised note
        QString dtautorizacao;  // as the manager answering itself keeps it
    };
    const std::vector<Caso> casos = {
        {"MS note issued three minutes before", "50", cnpjCertificado, "2026-12-31T13:27:00-04:00", destinatarioValido,
         "100", "Autorizado o uso da NF-e", "2026-12-31T13:30:00-04:00", "31/12/2026 13:30:00"},
        {"SP note issued at the same instant", "35", cnpjCertificado, "2026-12-31T14:30:00-03:00", destinatarioValido,
         "100", "Autorizado o uso da NF-e", "2026-12-31T14:30:00-03:00", "31/12/2026 14:30:00"},
        {"clock skew inside the tolerance", "50", cnpjCertificado, "2026-12-31T13:34:00-04:00", destinatarioValido,
         "100", "Autorizado o uso da NF-e", "2026-12-31T13:30:00-04:00", "31/12/2026 13:30:00"},
        {"issued ten minutes after the receipt", "50", cnpjCertificado, "2026-12-31T13:40:00-04:00", destinatarioValido,
         "703", "Rejeição: Data-Hora de Emissão posterior ao horário de recebimento", "", ""},
        {"issued 31 days before", "50", cnpjCertificado, "2026-11-30T13:29:00-04:00", destinatarioValido, "228",
         "Rejeição: Data de Emissão muito atrasada", "", ""},
        {"issuer CNPJ with a wrong check digit", "50", "11222333000182", "2026-12-31T13:27:00-04:00",
         destinatarioValido, "207", "Rejeição: CNPJ do emitente inválido", "", ""},
        {"recipient CNPJ with wrong check digits", "50", cnpjCertificado, "2026-12-31T13:27:00-04:00",
         "CNPJ_E02=99888777000166", "208", "Rejeição: CNPJ do destinatário inválido", "", ""},
        {"recipient CPF with wrong check digits", "50", cnpjCertificado, "2026-12-31T13:27:00-04:00",
         "CPF_E03=12345678901", "237", "Rejeição: CPF do destinatário inválido", "", ""},
    };
    int lote = 10;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        QString chave;
        ++lote;
        const QString tx2 = Nota(c.cUF, c.cnpj, c.dhEmi, c.destinatario, &chave, 3000 + lote);
        // Through the authority.
        Envia(transmite, "nfe", tx2, lote);
        EXPECT_EQ(Consulta(transmite, "nfe", chave, "cstat,xmotivo"), c.cstat + "|" + c.xmotivo);
        const QString recibo = Recibo(chave);
        EXPECT_EQ(Tag(recibo, "cUF"), c.cUF) << recibo.toStdString();
        if (c.cstat == "100") {
            EXPECT_EQ(Tag(recibo, "dhRecbto"), c.dhRecbto) << recibo.toStdString();
            EXPECT_FALSE(Tag(recibo, "nProt").isEmpty());
            EXPECT_GE(QDateTime::fromString(Tag(recibo, "dhRecbto"), Qt::ISODate).secsTo(
                          QDateTime::fromString(c.dhEmi, Qt::ISODate)),
                      -30 * 24 * 3600);
        } else {
            EXPECT_FALSE(recibo.contains("<nProt>")) << recibo.toStdString();
        }
        // The manager answering itself checks the same.
        Envia(proprio, "nfe", tx2, lote);
        EXPECT_EQ(Consulta(proprio, "nfe", chave, "cstat,xmotivo,dtautorizacao"),
                  c.cstat + "|" + c.xmotivo + "|" + c.dtautorizacao);
    }
}

TEST_F(RespostasAutoridade, EachAuthorisationHasItsOwnProtocolAndItsMomentInTheStatesOffsetInAnyMachineZone) {
    struct Caso {
        const char* tz;
    };
    const std::vector<Caso> casos = {{"UTC"}, {"Asia/Tokyo"}, {"America/Sao_Paulo"}};
    QStringList protocolos;
    int numero = 0;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.tz);
        const Fuso fuso(c.tz);
        // Two notes of MS and one of SP, each sent in a batch of its own.
        for (const QString& uf : {QStringLiteral("50"), QStringLiteral("50"), QStringLiteral("35")}) {
            QString chave;
            ++numero;
            const QString tx2 = Nota(uf, nfeteste::kCnpjEmitente,
                                     uf == "50" ? "2026-12-31T13:29:00-04:00" : "2026-12-31T14:29:00-03:00",
                                     "CNPJ_E02=61585865000151", &chave, 2000 + numero);
            Envia(transmite, "nfe", tx2, 100 + numero);
            const QString recibo = Recibo(chave);
            ASSERT_EQ(Tag(recibo, "cStat").isEmpty(), false) << recibo.toStdString();
            EXPECT_EQ(recibo.count("<cStat>100</cStat>"), 1) << recibo.toStdString();
            EXPECT_EQ(Tag(recibo, "dhRecbto"), uf == "50" ? "2026-12-31T13:30:00-04:00" : "2026-12-31T14:30:00-03:00");
            const QString protocolo = Tag(recibo, "nProt");
            EXPECT_EQ(protocolo.size(), 15) << protocolo.toStdString();
            EXPECT_FALSE(protocolos.contains(protocolo)) << protocolo.toStdString();
            protocolos << protocolo;
            // The manager keeps the authority's moment in the state's time.
            EXPECT_EQ(Consulta(transmite, "nfe", chave, "dtautorizacao"),
                      uf == "50" ? "31/12/2026 13:30:00" : "31/12/2026 14:30:00");
        }
    }
}

TEST(MomentoDaAutoridade, TheStatesOffsetWhateverTheMachinesZone) {
    struct Caso {
        const char* tz;
        QString cUF, esperado;
    };
    const QDateTime instante(QDate(2026, 12, 31), QTime(17, 27, 42), Qt::UTC);
    const std::vector<Caso> casos = {
        {"UTC", "50", "2026-12-31T13:27:42-04:00"},        {"UTC", "35", "2026-12-31T14:27:42-03:00"},
        {"Asia/Tokyo", "50", "2026-12-31T13:27:42-04:00"}, {"Asia/Tokyo", "35", "2026-12-31T14:27:42-03:00"},
        {"Asia/Tokyo", "51", "2026-12-31T13:27:42-04:00"}, {"UTC", "12", "2026-12-31T12:27:42-05:00"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.tz) + " " + c.cUF.toStdString());
        const Fuso fuso(c.tz);
        EXPECT_EQ(SefazServer::MomentoNaUF(instante.toLocalTime(), c.cUF), c.esperado);
    }
}

// A moment written without offset (layouts that carry none) is the time of the issuer's state, whatever the
// machine's zone: against a receipt at 09:31 of Campo Grande (-04:00), 09:30 of an MS document is a minute
// before it, 09:40 nine minutes after (beyond the five of tolerance), and 10:30 of an SP document (-03:00) is
// 09:30 in Campo Grande.
TEST(MomentoDaAutoridade, AMomentWithoutOffsetIsTheIssuerStatesTime) {
    const QDateTime recebimento = QDateTime::fromString("2026-03-10T09:31:00-04:00", Qt::ISODate);
    struct Caso {
        QString momento, cUF, emissao, evento;
    };
    const std::vector<Caso> casos = {
        {"2026-03-10T09:30:00", "50", "", ""},
        {"2026-03-10T09:40:00", "50", "703", "578"},
        {"2026-03-10T10:30:00", "35", "", ""},
        {"2026-03-10T10:40:00", "35", "703", "578"},
        {"2026-03-10T09:40:00-05:00", "50", "703", "578"},
        {"2026-03-10T09:40:00-03:00", "50", "", ""},
    };
    for (const char* tz : {"UTC", "Asia/Tokyo", "America/Los_Angeles"}) {
        const Fuso fuso(tz);
        for (const Caso& c : casos) {
            SCOPED_TRACE(std::string(tz) + " " + c.momento.toStdString() + " " + c.cUF.toStdString());
            EXPECT_EQ(SefazServer::VerificaEmissao(c.momento, recebimento, std::chrono::minutes(5),
                                                   SefazServer::kAtrasoEmissao, c.cUF)
                          .codigo,
                      c.emissao);
            EXPECT_EQ(SefazServer::VerificaMomentoEvento(c.momento, recebimento, std::chrono::minutes(5), c.cUF).codigo,
                      c.evento);
        }
    }
}

TEST_F(RespostasAutoridade, ManifestIsRefusedWithoutVehicleOrDriverWithABadPlateOrAnUnauthorisedNote) {
    // A note the authority and the manager hold as authorised, and one neither holds.
    const QString autorizada = ComDigito("50" "2612" "11222333000181" "55" "001" "000005551" "1" "00005551");
    const QString desconhecida = ComDigito("50" "2612" "11222333000181" "55" "001" "000005552" "1" "00005552");
    SefazServer::ResultadoNFe r;
    r.dhRecbto = "2026-12-31T10:00:00-04:00";
    sefaz.DefineNFe(autorizada, r);
    EdocManagerServer::Documento nota;
    nota.campos = {{"chave", autorizada}, {"situacao", "AUTORIZADA"}, {"cstat", "100"}};
    proprio.AdicionaDocumento("nfe", nota);
    struct Caso {
        const char* nome;
        QString dhEmi, placa;
        QStringList condutores;
        QString reboque;
        QStringList notas;
        QString cstat, xmotivo;
    };
    const QString dh = "2026-12-31T13:28:00-04:00";
    const std::vector<Caso> casos = {
        {"old plate form", dh, "ABC1234", {"12345678909"}, "", {autorizada}, "100", "Autorizado o uso do MDF-e"},
        {"Mercosul plate and trailer", dh, "ABC1D23", {"12345678909"}, "XYZ9K88", {autorizada}, "100",
         "Autorizado o uso do MDF-e"},
        {"no traction vehicle", dh, QString(), {"12345678909"}, "", {autorizada}, "215",
         "Rejeição: Falha no schema XML [Elemento: veicTracao]"},
        {"no driver", dh, "ABC1234", {}, "", {autorizada}, "215", "Rejeição: Falha no schema XML [Elemento: condutor]"},
        {"plate of no Brazilian form", dh, "AB-1234", {"12345678909"}, "", {autorizada}, "646",
         "Rejeição: Placa de veículo formato inválido (UF Carregamento e Descarregamento <> EX)"},
        {"trailer plate of no Brazilian form", dh, "ABC1234", {"12345678909"}, "1234ABC", {autorizada}, "646",
         "Rejeição: Placa de veículo formato inválido (UF Carregamento e Descarregamento <> EX)"},
        {"a note not authorised", dh, "ABC1234", {"12345678909"}, "", {autorizada, desconhecida}, "712",
         "Rejeição: NF-e inexistente ou não autorizada na base de dados da SEFAZ [chNFe: " + desconhecida + "]"},
        {"issued after the receipt", "2026-12-31T13:45:00-04:00", "ABC1234", {"12345678909"}, "", {autorizada}, "703",
         "Rejeição: Data-Hora de Emissão posterior ao horário de recebimento"},
    };
    int numero = 0;
    QStringList protocolos;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        ++numero;
        const QString chave = ComDigito("50261211222333000181580010000000" + QString::number(10 + numero) + "1000000" +
                                        QString::number(10 + numero));
        ASSERT_EQ(chave.size(), 44);
        const QString tx2 = Manifesto(chave, c.dhEmi, c.placa, c.condutores, c.reboque, c.notas);
        // The manager answering its manifests itself: one reply line per manifest, then its consult.
        const QString linha = Envia(proprio, "mdfe", tx2, 500 + numero).trimmed();
        EXPECT_EQ(linha.section('|', 2), c.cstat + "|" + c.xmotivo) << linha.toStdString();
        const QString consulta = Consulta(proprio, "mdfe", chave, "cstat,xmotivo,nprotenvio,dtautorizacao");
        if (c.cstat == "100") {
            EXPECT_EQ(consulta.section('|', 0, 1), c.cstat + "|" + c.xmotivo);
            EXPECT_EQ(consulta.section('|', 2, 2).size(), 15) << consulta.toStdString();
            EXPECT_FALSE(protocolos.contains(consulta.section('|', 2, 2)));
            protocolos << consulta.section('|', 2, 2);
            EXPECT_EQ(consulta.section('|', 3), "31/12/2026 13:30:00");
        } else {
            EXPECT_EQ(consulta, c.cstat + "|" + c.xmotivo + "||");
        }
        // The authority's own check of the same manifest, as the component sends it.
        const SefazServer::Recusa recusa =
            SefazServer::VerificaConteudoMDFe(SefazServer::XmlDoTx2MDFe(tx2), [&](const QString& ch) { return ch == autorizada; });
        const SefazServer::Recusa momento = SefazServer::VerificaEmissao(c.dhEmi, kAgora);
        EXPECT_EQ(momento.Recusado() ? momento.codigo : recusa.Recusado() ? recusa.codigo : QString("100"), c.cstat);
    }
}
