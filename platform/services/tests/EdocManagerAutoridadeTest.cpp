// The document-manager stand-in transmitting the NF-e it issues to the tax authority's stand-in: the note
// sent to it is authorised by the authority, whose protocol and protNFe the manager keeps (its nfeProc valid
// against procNFe_v4.00.xsd and verifying with xmlsec1); a denial or a rejection of the authority is kept
// with the authority's code and reason. Its printer: an NF-e printed has its DANFE written into the print
// folder (read by pdftotext); a key it does not keep, or a note without its authorised XML, is answered with
// the manager's EXCEPTION line and nothing is written.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QUrl>

#include "platform/edocs/tests/NotaTx2Teste.h"
#include "platform/net/Http.h"
#include "platform/services/EdocManagerServer.h"
#include "platform/services/SefazServer.h"
#include "platform/rtl/Relogio.h"

using services::EdocManagerServer;

namespace {

const QString kChave = nfeteste::kChave1234;

class EdocManagerAutoridade : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(pasta.isValid());
        const QString certificado = pasta.filePath("empresa.pfx");
        edocs::GeraCertificadoPkcs12(certificado, "senha-do-teste", rtl::AgoraLocal().addYears(1),
                                     "EMPRESA DEMONSTRACAO LTDA:" + nfeteste::kCnpjEmitente);
        // The fixture notes are of 10/03/2026: the stand-ins' clock is set to their day.
        sefaz.DefineRelogio([] { return QDateTime::fromString(QStringLiteral("2026-03-10T09:31:00-03:00"), Qt::ISODate); });
        sefaz.Start();
        manager.SetLogin("11222333000181", "G1", "edoc", "s3nha");
        manager.SetCertificadoNFe(certificado, "senha-do-teste");
        manager.SetAutoridadeNFe(sefaz.Configuracao());
        manager.SetPastaImpressao(pasta.filePath("impressora"));
        // The fixture notes are of 10/03/2026: the stand-ins' clock is set to their day.
        manager.SetRelogio([] { return QDateTime::fromString(QStringLiteral("2026-03-10T09:31:00-03:00"), Qt::ISODate); });
        manager.Start();
    }
    net::HttpResponse Pede(const QString& caminho, const QByteArray& corpo = {}) {
        net::HttpRequest r;
        r.url = manager.BaseUrl() + caminho;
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
    QString Envia(const QString& tx2) {
        return Pede("/ManagerAPIWeb/nfe/envia",
                    "arquivo=" + QUrl::toPercentEncoding("NumLote=7\r\nFormato=tx2\r\n" + tx2))
            .Text();
    }
    QString Consulta() {
        return Pede("/ManagerAPIWeb/nfe/consulta?Campos=chave,cstat,xmotivo,situacao,nprotenvio&Visao=TspdNFe&Filtro=lote=7")
            .Text();
    }
    // The protocol of the key in the authority's receipt answer.
    QString ProtocoloDaAutoridade() const {
        for (const auto& m : sefaz.Recebidas()) {
            const QString resposta = QString::fromStdString(m.answer);
            if (m.path == "/nfe/normal/recibo" && resposta.contains("<chNFe>" + kChave + "</chNFe>"))
                return QRegularExpression("<nProt>([0-9]+)</nProt>").match(resposta).captured(1);
        }
        return QString();
    }
    QString Imprime(const QString& chave) {
        return Pede("/ManagerAPIWeb/nfe/imprime?ChaveNota=" + chave + "&Impressora=&ModoImpressao=Impressora&quantidade=1&Url=0")
            .Text();
    }
    QStringList Impressos() const {
        return QDir(pasta.filePath("impressora")).entryList({"*.pdf"}, QDir::Files, QDir::Name);
    }

    QTemporaryDir pasta;
    services::SefazServer sefaz;
    EdocManagerServer manager;
};

}  // namespace

TEST_F(EdocManagerAutoridade, TheAuthorityAuthorisesTheNoteWithItsProtocolWhichTheManagerKeeps) {
    EXPECT_EQ(Envia(nfeteste::Junta(nfeteste::NotaTx2())), "Lote 7 recebido com 1 documento(s)");
    // The authority got the signed note in a batch and answered its receipt.
    bool lote = false;
    for (const auto& m : sefaz.Recebidas())
        if (m.path == "/nfe/normal/lote" && QString::fromStdString(m.body).contains("Id=\"NFe" + kChave + "\"")) lote = true;
    EXPECT_TRUE(lote);
    const QString protocolo = ProtocoloDaAutoridade();
    ASSERT_FALSE(protocolo.isEmpty());
    EXPECT_EQ(Consulta(), kChave + "|100|Autorizado o uso da NF-e|AUTORIZADA|" + protocolo);
    const QString xml = Pede("/ManagerAPIWeb/nfe/xml?ChaveNota=" + kChave).Text();
    EXPECT_TRUE(xml.contains("<nProt>" + protocolo + "</nProt>")) << xml.right(500).toStdString();
    const QString arquivo = nfeteste::Grava(pasta.filePath("procNFe.xml"), xml);
    EXPECT_EQ(nfeteste::ValidaXmllint(arquivo, "procNFe_v4.00.xsd").toStdString(), "");
    EXPECT_EQ(nfeteste::VerificaXmlsec(arquivo, "infNFe", pasta.path()).toStdString(), "");
}

TEST_F(EdocManagerAutoridade, TheAuthoritysDenialOrRejectionIsKeptWithItsCodeAndReason) {
    struct Caso {
        const char* codigo;
        const char* motivo;
        const char* situacao;
    } casos[] = {
        {"302", "Uso Denegado: Irregularidade fiscal do destinatario", "DENEGADA"},
        {"539", "Rejeicao: Duplicidade de NF-e com diferenca na Chave de Acesso", "REJEITADA"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.codigo);
        services::SefazServer::ResultadoNFe r;
        r.codigo = c.codigo;
        r.motivo = c.motivo;
        r.protocolo = QString();
        sefaz.DefineNFe(kChave, r);
        Envia(nfeteste::Junta(nfeteste::NotaTx2()));
        EXPECT_EQ(Consulta(), kChave + "|" + c.codigo + "|" + c.motivo + "|" + c.situacao + "|");
        // Nothing of it prints.
        EXPECT_TRUE(Imprime(kChave).startsWith("EXCEPTION|EspdManImpressaoException|")) << Imprime(kChave).toStdString();
        EXPECT_TRUE(Impressos().isEmpty());
    }
}

TEST_F(EdocManagerAutoridade, APrintedNoteHasItsDanfeWrittenAndAnyOtherIsRefusedWithTheReason) {
    // Unknown to the manager, and kept without its authorised XML: refused, nothing written.
    EXPECT_EQ(Imprime(kChave), "EXCEPTION|EspdManNFeHandleNotFoundException|Documento não encontrado: " + kChave);
    EdocManagerServer::Documento sem;
    sem.campos = {{"chave", nfeteste::kChave1235}, {"situacao", "AUTORIZADA"}, {"xml", "<nfeProc versao=\"4.00\"/>"}};
    manager.AdicionaDocumento("nfe", sem);
    EXPECT_TRUE(Imprime(nfeteste::kChave1235).startsWith("EXCEPTION|EspdManImpressaoException|"))
        << Imprime(nfeteste::kChave1235).toStdString();
    EXPECT_TRUE(Impressos().isEmpty());

    // An authorised note: its DANFE, drawn from the nfeProc kept, in the print folder.
    Envia(nfeteste::Junta(nfeteste::NotaTx2()));
    EXPECT_EQ(Imprime(kChave), "Impressão enviada para a impressora");
    ASSERT_EQ(Impressos(), QStringList{"DANFE_" + kChave + ".pdf"});
    QProcess p;
    p.start("pdftotext", {"-layout", pasta.filePath("impressora/DANFE_" + kChave + ".pdf"), "-"});
    p.waitForFinished(-1);
    const QString texto = QString::fromUtf8(p.readAllStandardOutput()).simplified();
    QStringList grupos;
    for (int i = 0; i < 44; i += 4) grupos << kChave.mid(i, 4);
    EXPECT_TRUE(texto.contains(grupos.join(' '))) << texto.toStdString();
    EXPECT_TRUE(texto.contains(ProtocoloDaAutoridade())) << texto.toStdString();
    // A second print is a job of its own.
    EXPECT_EQ(Imprime(kChave), "Impressão enviada para a impressora");
    EXPECT_EQ(Impressos(), (QStringList{"DANFE_" + kChave + "-2.pdf", "DANFE_" + kChave + ".pdf"}));
}

// A note that names no issuer (no CNPJ_C02) is refused alone, as the layout refuses it, and never reaches the
// authority.
TEST_F(EdocManagerAutoridade, ANoteWithoutItsIssuersCnpjIsRejectedWithTheReason) {
    QStringList tx2 = nfeteste::NotaTx2();
    tx2.removeIf([](const QString& l) { return l.startsWith("CNPJ_C02="); });
    EXPECT_EQ(Envia(nfeteste::Junta(tx2)), "Lote 7 recebido com 1 documento(s)");
    EXPECT_EQ(Consulta().toStdString(),
              (kChave + "|225|Rejeição: Falha no Schema XML da NFe: CNPJ ou CPF do emitente (CNPJ_C02, CPF_C02a) não "
                        "informado|REJEITADA|")
                  .toStdString());
    for (const auto& m : sefaz.Recebidas()) EXPECT_NE(m.path, "/nfe/normal/lote");
}
