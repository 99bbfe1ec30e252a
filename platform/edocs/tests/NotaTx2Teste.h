#pragma once
// A complete NF-e of layout 4.00 as a TX2 note, the fields named as the system writes them, and the
// outside tools the tests check the component's files with (xmllint, xmlsec1).

#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QString>
#include <QStringList>

#include "platform/edocs/EsquemaNFe.h"
#include "platform/edocs/TspdNFe.h"
#include "platform/rtl/Relogio.h"

namespace nfeteste {

// Keys of the fixture notes, check digit worked out by hand (modulo 11, weights 2..9 from the right).
inline const QString kChave1234 = QStringLiteral("35260311222333000181550010000012341000012340");
inline const QString kChave1235 = QStringLiteral("35260311222333000181550010000012351000012355");
inline const QString kCnpjEmitente = QStringLiteral("11222333000181");

// The fixture notes are issued at 09:30 of 10/03/2026 in São Paulo (dhEmi_B09); the authority takes them a
// minute later. Its stand-in's clock set to this instant in the tests that send them, as the authority
// refuses a note issued more than 30 days before it receives it.
inline QDateTime RecebimentoDasNotas() {
    return QDateTime::fromString(QStringLiteral("2026-03-10T09:31:00-03:00"), Qt::ISODate);
}

// Today on the clock of the state whose IBGE code a key begins with: Mato Grosso do Sul (50) keeps
// -04:00 all year, São Paulo (35) and the demo's other states -03:00.
inline QDate HojeNoEstado(const QString& chave) {
    const int horas = chave.startsWith(QLatin1String("50")) ? -4 : -3;
    return rtl::AgoraUtc().addSecs(horas * 3600).date();
}

// A key of the demo's scripts as the installation holds it: the demo's documents are of the day the
// installation is made, on the clock of their issuer's state (by default), so their keys carry that
// day's year and month ("AAMM", digits 3 to 6) and the check digit worked again (modulo 11, weights 2
// to 9 from the right, remainders 0 and 1 giving 0).
inline QString ChaveDaDemo(const QString& chave, QDate dia = QDate()) {
    if (!dia.isValid()) dia = HojeNoEstado(chave);
    const QString base = chave.left(2) + dia.toString(QStringLiteral("yyMM")) + chave.mid(6, 37);
    int soma = 0, peso = 2;
    for (qsizetype i = base.size() - 1; i >= 0; --i) {
        soma += base[i].digitValue() * peso;
        peso = peso == 9 ? 2 : peso + 1;
    }
    return base + QString::number(soma % 11 < 2 ? 0 : 11 - soma % 11);
}

// A key as the DANFE and the event prints write it: groups of four digits.
inline QString ChaveEmGrupos(const QString& chave) {
    QStringList grupos;
    for (qsizetype i = 0; i < chave.size(); i += 4) grupos << chave.mid(i, 4);
    return grupos.join(QLatin1Char(' '));
}

struct Item {
    QStringList impostos;  // the item's ICMS, IPI, PIS and COFINS lines
    QStringList produto = {};  // further prod lines
};

inline QStringList ImpostosPadrao() {
    return {"orig_N11=0",   "CST_N12=00",   "modBC_N13=3",  "vBC_N15=100.00", "pICMS_N16=18.0000",
            "vICMS_N17=18.00", "CST_Q06=01", "vBC_Q07=100.00", "pPis_Q08=1.6500", "vPIS_Q09=1.65",
            "CST_S06=01",   "vBC_S07=100.00", "pcofins_S08=7.6000", "vcofins_S11=7.60"};
}

// The note numbered numero (1234 or 1235), its items' tax lines as given.
inline QStringList NotaTx2(int numero = 1234, const QList<Item>& itens = {Item{ImpostosPadrao()}},
                           const QStringList& extras = {}) {
    const QString n = QString::number(numero);
    const QString cnf = QString::number(numero).rightJustified(8, '0');
    const QString chave = numero == 1235 ? kChave1235 : kChave1234;
    QStringList l{"INCLUIR",
                  "versao_A02=4.00",
                  "ID_A03=NFe" + chave,
                  "cUF_B02=35",
                  "cNF_B03=" + cnf,
                  "natOp_B04=VENDA DE MERCADORIA",
                  "mod_B06=55",
                  "serie_B07=1",
                  "nNF_B08=" + n,
                  "dhEmi_B09=2026-03-10T09:30:00-03:00",
                  "tpNF_B11=1",
                  "idDest_B11a=1",
                  "cMunFG_B12=3550308",
                  "tpImp_B21=1",
                  "tpEmis_B22=1",
                  "cDV_B23=" + chave.right(1),
                  "tpAmb_B24=2",
                  "finNFe_B25=1",
                  "indFinal_B25a=0",
                  "indPres_B25b=1",
                  "procEmi_B26=0",
                  "verProc_B27=CORVANA 1.0",
                  "CNPJ_C02=" + kCnpjEmitente,
                  "xNome_C03=EMPRESA DEMONSTRACAO LTDA",
                  "xLgr_C06=RUA DAS FLORES",
                  "nro_C07=100",
                  "xBairro_C09=CENTRO",
                  "cMun_C10=3550308",
                  "xMun_C11=SAO PAULO",
                  "UF_C12=SP",
                  "CEP_C13=01001000",
                  "cPais_C14=1058",
                  "xPais_C15=BRASIL",
                  "IE_C17=110042490114",
                  "CRT_C21=3",
                  "CNPJ_E02=99888777000100",
                  "xNome_E04=MERCADO & CIA",
                  "xLgr_E06=AVENIDA BRASIL",
                  "nro_E07=2000",
                  "xBairro_E09=JARDIM",
                  "cMun_E10=3550308",
                  "xMun_E11=SAO PAULO",
                  "UF_E12=SP",
                  "CEP_E13=01430000",
                  "indIEDest_E16a=1",
                  "IE_E17=111222333444",
                  "vBC_W03=100.00",
                  "vICMS_W04=18.00",
                  "vICMSDeson_W04a=0.00",
                  "vFCP_W04h=0.00",
                  "vBCST_W05=0.00",
                  "vST_W06=0.00",
                  "vFCPST_W06a=0.00",
                  "vFCPSTRet_W06b=0.00",
                  "vProd_W07=100.00",
                  "vFrete_W08=0.00",
                  "vSeg_W09=0.00",
                  "vDesc_W10=0.00",
                  "vII_W11=0.00",
                  "vIPI_W12=0.00",
                  "vIPIDevol_W12a=0.00",
                  "vPIS_W13=1.65",
                  "vCOFINS_W14=7.60",
                  "vOutro_W15=0.00",
                  "vNF_W16=100.00",
                  "modFrete_X02=9",
                  "infCpl_Z03=PEDIDO 77",
                  "impressora=1"};
    l << extras;
    int i = 0;
    for (const Item& it : itens) {
        ++i;
        l << "INCLUIRITEM" << "nItem_H02=" + QString::number(i) << "cProd_I02=" + QString::number(100 + i)
          << "cEAN_I03=SEM GTIN" << "xProd_I04=PRODUTO DE TESTE" << "NCM_I05=02013000" << "CFOP_I08=5102"
          << "uCom_I09=KG" << "qCom_I10=10.0000" << "vUnCom_I10a=10.0000000000" << "vProd_I11=100.00"
          << "cEANTrib_I12=SEM GTIN" << "uTrib_I13=KG" << "qTrib_I14=10.0000" << "vUnTrib_I14a=10.0000000000"
          << "indTot_I17b=1";
        l << it.produto << it.impostos << "SALVARITEM";
    }
    l << "INCLUIRPARTE=YA" << "tPag_YA02=01" << "vPag_YA03=100.00" << "SALVARPARTE=YA";
    l << "SALVAR";
    return l;
}

// The issuer's component as the factory sets it up for the tests' sends: the issuer's CNPJ in SP, a
// certificate of the issuer made in the folder, and the recipients' files under "xml/" there.
inline void PreparaEmitente(edocs::TspdNFe& nfe, const QString& pasta) {
    nfe.CNPJ = kCnpjEmitente;
    nfe.UF = QStringLiteral("SP");
    nfe.TempoLimiteMs = 2000;
    nfe.CaminhoCertificado = pasta + QStringLiteral("/empresa.pfx");
    nfe.SenhaCertificado = QStringLiteral("senha-do-teste");
    edocs::GeraCertificadoPkcs12(nfe.CaminhoCertificado, nfe.SenhaCertificado, rtl::AgoraLocal().addYears(1),
                                 QStringLiteral("EMPRESA DEMONSTRACAO LTDA:") + kCnpjEmitente);
    QDir(pasta).mkpath(QStringLiteral("xml"));
    nfe.DiretorioXmlDestinatario = pasta + QStringLiteral("/xml/");
}

// The print output folder set for a scope, the one before put back.
struct PastaImpressao {
    explicit PastaImpressao(const QString& pasta) : antes(qgetenv("CORVANA_PRINT_DIR")), havia(qEnvironmentVariableIsSet("CORVANA_PRINT_DIR")) {
        qputenv("CORVANA_PRINT_DIR", pasta.toUtf8());
    }
    ~PastaImpressao() {
        if (havia)
            qputenv("CORVANA_PRINT_DIR", antes);
        else
            qunsetenv("CORVANA_PRINT_DIR");
    }
    QByteArray antes;
    bool havia;
};

inline QString Junta(const QStringList& linhas) {
    return linhas.join("\r\n") + "\r\n";
}

inline QString Grava(const QString& arquivo, const QString& texto) {
    QFile f(arquivo);
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate)) f.write(texto.toUtf8());
    return arquivo;
}

// xmllint's verdict of a file against a schema of the installed folder: empty when valid.
inline QString ValidaXmllint(const QString& arquivo, const QString& esquema) {
    QProcess p;
    p.start("xmllint", {"--noout", "--nonet", "--schema", QDir(edocs::EsquemaNFe::PastaPadrao()).filePath(esquema),
                        arquivo});
    p.waitForFinished(-1);
    const QString saida = QString::fromUtf8(p.readAllStandardError());
    return p.exitCode() == 0 ? QString() : saida;
}

// xmlsec1's verification of each signature of the file against the certificate it carries (taken as
// the trusted one): empty when every one verifies.
inline QString VerificaXmlsec(const QString& arquivo, const QString& elemento, const QString& pasta) {
    QFile f(arquivo);
    if (!f.open(QIODevice::ReadOnly)) return "no file";
    const QString xml = QString::fromUtf8(f.readAll());
    static const QRegularExpression cert("<X509Certificate>([^<]*)</X509Certificate>");
    const QString b64 = cert.match(xml).captured(1).remove(QRegularExpression("\\s"));
    if (b64.isEmpty()) return "no certificate";
    QString pem = "-----BEGIN CERTIFICATE-----\n";
    for (int i = 0; i < b64.size(); i += 64) pem += b64.mid(i, 64) + "\n";
    pem += "-----END CERTIFICATE-----\n";
    const QString arquivoPem = Grava(QDir(pasta).filePath("assinante.pem"), pem);
    QProcess p;
    // The certificate checked as of the installation's clock, which the tests may set apart from the machine's.
    p.start("xmlsec1", {"--verify", "--verification-time", rtl::AgoraLocal().toString("yyyy-MM-dd HH:mm:ss"),
                        "--trusted-pem", arquivoPem, "--id-attr:Id", "http://www.portalfiscal.inf.br/nfe:" + elemento, arquivo});
    p.waitForFinished(-1);
    QFile::remove(arquivoPem);
    return p.exitCode() == 0 ? QString() : QString::fromUtf8(p.readAllStandardError());
}

}  // namespace nfeteste
