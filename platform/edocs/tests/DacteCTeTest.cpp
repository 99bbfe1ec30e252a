// The DACTE drawn from a CT-e as the components keep it (one element per TX2 field) and as the layout
// writes it: its parties, values and ICMS in words a reader finds, its key in bars a reader decodes; a CT-e
// without the authority's protocol is not drawn.

#include <gtest/gtest.h>

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>

#include "platform/edocs/DacteCTe.h"
#include "platform/edocs/TspdComponente.h"
#include "platform/report/Document.h"
#include "platform/report/tests/Leitura.h"

namespace {

// The check digit by the published rule: weights 2 to 9 from the right, 11 minus the remainder, 0 for 10 or 11.
QString ComDigito(const QString& chave43) {
    int soma = 0, peso = 2;
    for (qsizetype i = chave43.size() - 1; i >= 0; --i) {
        soma += chave43.at(i).digitValue() * peso;
        peso = peso == 9 ? 2 : peso + 1;
    }
    const int d = 11 - soma % 11;
    return chave43 + QString::number(d >= 10 ? 0 : d);
}

const QString kChave = ComDigito("5026031122233300018157001000000005100000005");

QString Protocolo(const QString& cStat) {
    return "<protCTe versao=\"4.00\"><infProt><tpAmb>2</tpAmb><chCTe>" + kChave +
           "</chCTe><dhRecbto>2026-03-10T09:31:00-04:00</dhRecbto><nProt>150260000000321</nProt><cStat>" + cStat +
           "</cStat><xMotivo>Autorizado o uso do CT-e</xMotivo></infProt></protCTe>";
}

// As the components keep it after the send: the TX2's fields, the authority's protocol beside.
QString DoComponente(const QString& cStat = QStringLiteral("100")) {
    return "<cteProc versao=\"4.00\" xmlns=\"http://www.portalfiscal.inf.br/cte\"><CTe><infCte Id=\"CTe" + kChave +
           "\" versao=\"4.00\"><CTe><versao_2>4.00</versao_2><CFOP_7>5353</CFOP_7><natOp_8>PRESTACAO DE SERVICO DE "
           "TRANSPORTE</natOp_8><mod_10>57</mod_10><serie_11>1</serie_11><nCT_12>5</nCT_12><dhEmi_13>2026-03-10T09:30:00-04:00"
           "</dhEmi_13><tpAmb_17>2</tpAmb_17><modal_25>01</modal_25><xMunIni_28>CAMPO GRANDE</xMunIni_28><UFini_29>MS"
           "</UFini_29><xMunFim_31>SAO PAULO</xMunFim_31><UFFim_32>SP</UFFim_32><toma_36>0</toma_36><cnpj_95>"
           "11222333000181</cnpj_95><xNome_97>TRANSPORTADORA DEMONSTRACAO LTDA</xNome_97><cnpj_112>22333444000155"
           "</cnpj_112><xNome_115>FRIGORIFICO REMETENTE LTDA</xNome_115><cnpj_199>33444555000166</cnpj_199><xNome_202>"
           "ATACADO DESTINO LTDA</xNome_202><vTPrest_228>1500.00</vTPrest_228><vRec_229>1500.00</vRec_229><cst_609>00"
           "</cst_609><vBC_610>1500.00</vBC_610><pICMS_611>12.00</pICMS_611><vICMS_612>180.00</vICMS_612></CTe><InfNFe>"
           "<chave_156>50260311222333000181550010000000051000000052</chave_156></InfNFe><Comp><xNome_231>FRETE PESO"
           "</xNome_231><vComp_232>1500.00</vComp_232></Comp></infCte></CTe>" +
           Protocolo(cStat) + "</cteProc>";
}

TEST(Dacte, TheComponentsCTeIsDrawnWithItsPartiesValuesIcmsAndKeyInBars) {
    QTemporaryDir pasta;
    const QString pdf = pasta.filePath("dacte.pdf");
    edocs::ExportaDacte(DoComponente(), pdf);
    QProcess texto;
    texto.start("pdftotext", {"-layout", pdf, "-"});
    texto.waitForFinished(60000);
    const QString t = QString::fromUtf8(texto.readAllStandardOutput());
    for (const char* esperado : {"DACTE", "TRANSPORTADORA DEMONSTRACAO LTDA", "11.222.333/0001-81", "FRIGORIFICO REMETENTE LTDA",
                                 "ATACADO DESTINO LTDA", "CAMPO GRANDE - MS", "SAO PAULO - SP", "5353", "1.500,00", "180,00",
                                 "12,00", "150260000000321", "RODOVIÁRIO", "FRETE PESO",
                                 "5026 0311 2223 3300 0181 5500 1000 0000 0510 0000 0052"})
        EXPECT_TRUE(t.contains(QString::fromUtf8(esperado))) << esperado << "\n" << t.toStdString();
    const QString grupos = [] {
        QStringList g;
        for (int i = 0; i < 44; i += 4) g << kChave.mid(i, 4);
        return g.join(' ');
    }();
    EXPECT_TRUE(t.contains(grupos)) << t.toStdString();
    EXPECT_EQ(leitura::CodigosDaPagina(pdf, 1, pasta.filePath("dacte.png"), 200), QStringList{kChave});
}

TEST(Dacte, ACTeWithoutTheAuthoritysAuthorisationIsNotDrawn) {
    const struct {
        const char* caso;
        QString xml;
    } casos[] = {
        {"refused", DoComponente("204")},
        {"no protocol", QString(DoComponente()).replace(Protocolo("100"), QString())},
        {"empty", QString()},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        EXPECT_THROW(edocs::DocumentoDacte(c.xml), edocs::EspdNFe);
    }
}

}  // namespace
