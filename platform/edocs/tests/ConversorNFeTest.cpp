// The TX2 batch as the NF-e of layout 4.00: groups and order of the published layout, the item's tax
// group chosen by its situation, every note valid against nfe_v4.00.xsd (checked by xmllint), and the
// refusals naming the note, the line and the field.

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "platform/edocs/AssinaturaXml.h"
#include "platform/edocs/ConversorNFe.h"
#include "platform/edocs/EsquemaNFe.h"
#include "platform/edocs/TspdComponente.h"
#include "platform/edocs/tests/NotaTx2Teste.h"
#include "platform/rtl/Relogio.h"

using namespace nfeteste;

namespace {

// Joins the lines into one TX2 batch and returns the XML of its single note. A batch that yields
// no note or several gives an empty string instead of a failure here, so the caller sees it as
// missing text. A refusal is not caught: EspdNFe passes through to the caller.
QString Converte(const QStringList& linhas) {
    const auto notas = edocs::ConverteLoteTx2NFe(Junta(linhas), edocs::EsquemaNFe::Carrega(edocs::EsquemaNFe::PastaPadrao()));
    return notas.size() == 1 ? notas.first().xml : QString();
}

// Turns a refusal into its message. An empty result means the lines were accepted, so a test that
// looks for part of a message also fails when nothing was refused. Only EspdNFe is caught; another
// exception still ends the test as an error.
QString Erro(const QStringList& linhas) {
    try {
        Converte(linhas);
    } catch (const edocs::EspdNFe& e) {
        return e.Message();
    }
    return QString();
}

// The note signed (the layout requires the signature) and checked by xmllint against nfe_v4.00.xsd and
// by xmlsec1.
QString ValidaNota(const QString& xml) {
    // Static, so the folder lives until the program ends and one certificate serves every call. It
    // is declared before the certificate because the initializer below writes into it, and a
    // static local can be used in that lambda without a capture.
    static QTemporaryDir pastaCertificado;
    // The lambda runs once, on the first call, and keeps the bytes of the PKCS#12 file. Later
    // notes are signed from memory, so the cost of generating a key and certificate is paid a
    // single time per run.
    static const QByteArray certificado = [] {
        const QString arquivo = pastaCertificado.filePath("empresa.pfx");
        // The expiry is counted from the current time, not from the fixture's issue date, so the
        // certificate is still valid on whatever day the tests run. The password must be the same
        // one given to the signing call below.
        edocs::GeraCertificadoPkcs12(arquivo, "senha", rtl::AgoraLocal().addYears(1),
                                     "EMPRESA DEMONSTRACAO LTDA:" + kCnpjEmitente);
        QFile f(arquivo);
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    }();
    // A new folder for each call, removed when the function returns. Both checks therefore have to
    // finish, and their output has to be held in the returned string, before this object goes out
    // of scope.
    QTemporaryDir pasta;
    // The signature is made over the infNFe element, the same element name handed to the signature
    // check below. The converter's own output ends in </infNFe></NFe> with no signature, so it
    // cannot go to the schema check directly.
    const QString arquivo =
        Grava(pasta.filePath("nota.xml"), edocs::AssinaElementosXml(xml, "infNFe", certificado, "senha"));
    // Joins what the two checks report. Callers compare the result with an empty string, so a
    // complaint from either tool fails the test and its text appears in the failure message.
    return ValidaXmllint(arquivo, "nfe_v4.00.xsd") + VerificaXmlsec(arquivo, "infNFe", pasta.path());
}

}  // namespace

TEST(ConversorNFe, TheCheckDigitOfTheAccessKey) {
    // Worked out by hand: weights 2..9 from the right, 11 minus the remainder of 11, 0 for 0 and 1.
    const auto chave = [](const QString& fim) { return QString(43 - fim.size(), '0') + fim; };
    // The last two keys are full ones, for notes 1234 and 1235. They differ in the last digit of
    // the random code (weight 2) and in the last digit of the number (tenth from the right, weight
    // 3), so the sum grows by 5: the remainder goes from 1 to 6 and the digit from 0 to 11 - 6 =
    // 5.
    struct Caso {
        QString chave43;
        int digito;
    } casos[] = {
        {chave("1"), 9},          // 1*2 = 2
        {chave("6"), 0},          // 6*2 = 12, remainder 1
        {chave("11"), 6},         // 1*3 + 1*2 = 5
        {chave(""), 0},           // remainder 0
        {chave("100000000"), 9},  // the ninth digit from the right weighs 2 again
        {chave("3"), 5},          // 3*2 = 6
        {"3526031122233300018155001000001234100001234", 0},
        {"3526031122233300018155001000001235100001235", 5},
    };
    // The trace adds the key to a failure message, since every case fails on the same source line.
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.chave43.toStdString());
        EXPECT_EQ(edocs::DigitoChaveAcesso(c.chave43), c.digito);
    }
}

TEST(ConversorNFe, ANoteBecomesTheLayoutsGroupsInTheSchemasOrder) {
    const QString xml = Converte(NotaTx2());
    ASSERT_FALSE(xml.isEmpty());
    // The namespace, the version, the Id with its NFe prefix and the first field of ide are
    // checked as one prefix, so nothing may come before or between them. The Id is the full
    // 44-digit key, check digit included.
    EXPECT_TRUE(xml.startsWith("<NFe xmlns=\"http://www.portalfiscal.inf.br/nfe\"><infNFe versao=\"4.00\" Id=\"NFe" +
                               kChave1234 + "\"><ide><cUF>35</cUF>"))
        << xml.left(300).toStdString();
    // Each fragment is a whole run of elements without gaps, so an extra, missing or moved element
    // inside it breaks the match. The recipient's name also shows the escaping: "MERCADO & CIA" in
    // the TX2 has to come out with &amp;.
    const QStringList esperados{
        "<ide><cUF>35</cUF><cNF>00001234</cNF><natOp>VENDA DE MERCADORIA</natOp><mod>55</mod><serie>1</serie>"
        "<nNF>1234</nNF><dhEmi>2026-03-10T09:30:00-03:00</dhEmi><tpNF>1</tpNF><idDest>1</idDest>"
        "<cMunFG>3550308</cMunFG><tpImp>1</tpImp><tpEmis>1</tpEmis><cDV>0</cDV><tpAmb>2</tpAmb><finNFe>1</finNFe>"
        "<indFinal>0</indFinal><indPres>1</indPres><procEmi>0</procEmi><verProc>CORVANA 1.0</verProc></ide>",
        "<emit><CNPJ>11222333000181</CNPJ><xNome>EMPRESA DEMONSTRACAO LTDA</xNome><enderEmit><xLgr>RUA DAS FLORES"
        "</xLgr><nro>100</nro><xBairro>CENTRO</xBairro><cMun>3550308</cMun><xMun>SAO PAULO</xMun><UF>SP</UF>"
        "<CEP>01001000</CEP><cPais>1058</cPais><xPais>BRASIL</xPais></enderEmit><IE>110042490114</IE><CRT>3</CRT>"
        "</emit>",
        "<dest><CNPJ>99888777000100</CNPJ><xNome>MERCADO &amp; CIA</xNome><enderDest><xLgr>AVENIDA BRASIL</xLgr>"
        "<nro>2000</nro><xBairro>JARDIM</xBairro><cMun>3550308</cMun><xMun>SAO PAULO</xMun><UF>SP</UF>"
        "<CEP>01430000</CEP></enderDest><indIEDest>1</indIEDest><IE>111222333444</IE></dest>",
        "<det nItem=\"1\"><prod><cProd>101</cProd><cEAN>SEM GTIN</cEAN><xProd>PRODUTO DE TESTE</xProd>"
        "<NCM>02013000</NCM><CFOP>5102</CFOP><uCom>KG</uCom><qCom>10.0000</qCom><vUnCom>10.0000000000</vUnCom>"
        "<vProd>100.00</vProd><cEANTrib>SEM GTIN</cEANTrib><uTrib>KG</uTrib><qTrib>10.0000</qTrib>"
        "<vUnTrib>10.0000000000</vUnTrib><indTot>1</indTot></prod>",
        "<imposto><ICMS><ICMS00><orig>0</orig><CST>00</CST><modBC>3</modBC><vBC>100.00</vBC><pICMS>18.0000</pICMS>"
        "<vICMS>18.00</vICMS></ICMS00></ICMS><PIS><PISAliq><CST>01</CST><vBC>100.00</vBC><pPIS>1.6500</pPIS>"
        "<vPIS>1.65</vPIS></PISAliq></PIS><COFINS><COFINSAliq><CST>01</CST><vBC>100.00</vBC><pCOFINS>7.6000"
        "</pCOFINS><vCOFINS>7.60</vCOFINS></COFINSAliq></COFINS></imposto></det>",
        "<total><ICMSTot><vBC>100.00</vBC><vICMS>18.00</vICMS><vICMSDeson>0.00</vICMSDeson><vFCP>0.00</vFCP>"
        "<vBCST>0.00</vBCST><vST>0.00</vST><vFCPST>0.00</vFCPST><vFCPSTRet>0.00</vFCPSTRet><vProd>100.00</vProd>"
        "<vFrete>0.00</vFrete><vSeg>0.00</vSeg><vDesc>0.00</vDesc><vII>0.00</vII><vIPI>0.00</vIPI>"
        "<vIPIDevol>0.00</vIPIDevol><vPIS>1.65</vPIS><vCOFINS>7.60</vCOFINS><vOutro>0.00</vOutro><vNF>100.00</vNF>"
        "</ICMSTot></total><transp><modFrete>9</modFrete></transp><pag><detPag><tPag>01</tPag><vPag>100.00</vPag>"
        "</detPag></pag><infAdic><infCpl>PEDIDO 77</infCpl></infAdic></infNFe></NFe>",
    };
    // Start of the last fragment found. Together with the search below it turns a list of
    // fragments into a check of their order.
    qsizetype depois = 0;
    for (const QString& e : esperados) {
        // The search begins at the start of the XML, not at depois. A fragment that exists but
        // stands too early is then found at a smaller position and fails the comparison, and a
        // missing one gives -1 and fails it too.
        const qsizetype i = xml.indexOf(e);
        EXPECT_GE(i, depois) << e.toStdString() << "\n" << xml.toStdString();
        // A missing fragment leaves the position as it was, so the fragments after it are still
        // compared with the last one that was really found.
        if (i >= 0) depois = i;
    }
    EXPECT_EQ(ValidaNota(xml).toStdString(), "");
}

// The items of one note, each of its own tax situation, some written in another case: every item gets
// the group of its own situation, not the one an earlier item of the note took.
TEST(ConversorNFe, EachItemOfOneNoteTakesTheGroupOfItsOwnSituation) {
    // The names are deliberately in mixed case, such as pPis_Q08 and pcofins_S08, while the XML
    // has pPIS and pCOFINS. A field is matched without regard to case and written as the layout
    // spells it.
    const QStringList pisCofins{"CST_Q06=01", "vBC_Q07=100.00", "pPis_Q08=1.6500", "vPIS_Q09=1.65",
                                "CST_S06=01", "vBC_S07=100.00", "pcofins_S08=7.6000", "vcofins_S11=7.60"};
    const QStringList icms00{"orig_N11=0", "CST_N12=00", "modBC_N13=3", "vBC_N15=100.00", "pICMS_N16=18.0000",
                             "vICMS_N17=18.00"};
    const QStringList icms40{"orig_N11=1", "CST_N12=41"};
    // Same two fields as the list above with the case of the names changed and other values.
    // Origin 2 and CST 50 tell this item apart from item 2, although both belong in ICMS40.
    const QStringList icms40Minusculo{"ORIG_N11=2", "cst_N12=50"};
    // The order 00, 41, 50, 00 matters. Item 2 has to leave the group item 1 used, item 3 has to
    // choose again from names in another case, and item 4 has to come back to ICMS00 after two
    // items in ICMS40.
    const QString xml = Converte(NotaTx2(1234, {Item{icms00 + pisCofins}, Item{icms40 + pisCofins},
                                                Item{icms40Minusculo + pisCofins}, Item{icms00 + pisCofins}}));
    // Each det marker is followed by the tax group expected inside that item. Searched in
    // sequence, the pairs tie a group to its item: the ICMS00 text of item 4 is identical to that
    // of item 1 and can only be told apart by its position.
    const QStringList esperados{
        "<det nItem=\"1\">", "<ICMS><ICMS00><orig>0</orig><CST>00</CST><modBC>3</modBC>",
        "<det nItem=\"2\">", "<ICMS><ICMS40><orig>1</orig><CST>41</CST></ICMS40></ICMS>",
        "<det nItem=\"3\">", "<ICMS><ICMS40><orig>2</orig><CST>50</CST></ICMS40></ICMS>",
        "<det nItem=\"4\">", "<ICMS><ICMS00><orig>0</orig><CST>00</CST><modBC>3</modBC>",
    };
    qsizetype depois = 0;
    for (const QString& e : esperados) {
        // Here the search starts at depois, unlike a search from the beginning, which would find
        // item 1's ICMS00 again when item 4's is wanted. A missing fragment gives -1, which is
        // below any position and fails the next check.
        const qsizetype i = xml.indexOf(e, depois);
        EXPECT_GE(i, depois) << e.toStdString() << "\n" << xml.toStdString();
        // Moves past the end of the match, so that the same text cannot satisfy two entries of the
        // list.
        if (i >= 0) depois = i + e.size();
    }
    // The space after det keeps the detPag elements of the payment group out of the count.
    EXPECT_EQ(xml.count("<det "), 4);
}

// One note per tax situation of the item: the group the layout chooses for it, with the TX2's values,
// and the note valid against the schema.
TEST(ConversorNFe, EachItemTaxSituationGoesToItsOwnGroupAndTheNoteIsValid) {
    // linhas holds the item's tax lines and esperado a piece of XML the note must contain. produto
    // holds extra product lines and has a default, so only the import, export and fuel cases need
    // to give it.
    struct Caso {
        const char* nome;
        QStringList linhas;
        QString esperado;
        QStringList produto = {};
    };
    // Ordinary PIS and COFINS lines, added by the loop to the cases that are about something else,
    // because those items also have to pass the schema check.
    const QStringList pisCofins{"CST_Q06=01", "vBC_Q07=100.00", "pPis_Q08=1.6500", "vPIS_Q09=1.65",
                                "CST_S06=01", "vBC_S07=100.00", "pcofins_S08=7.6000", "vcofins_S11=7.60"};
    const QStringList icms00{"orig_N11=0", "CST_N12=00", "modBC_N13=3", "vBC_N15=100.00", "pICMS_N16=18.0000",
                             "vICMS_N17=18.00"};
    // The XML that the lines in stLinhas must become, shared by each case with tax substitution.
    // The two have to be changed together. The amounts follow from a base of 100.00: 40% on top
    // gives 140.00, 18% of that is 25.20, and less the 18.00 of the item's own tax leaves 7.20.
    const QString st = "<modBCST>4</modBCST><pMVAST>40.0000</pMVAST><vBCST>140.00</vBCST><pICMSST>18.0000</pICMSST>"
                       "<vICMSST>7.20</vICMSST>";
    const QStringList stLinhas{"modBCST_N18=4", "pMVAST_N19=40.0000", "vBCST_N21=140.00", "pICMSST_N22=18.0000",
                               "vICMSST_N23=7.20"};
    // The item's own ICMS fields as TX2 lines, paired with proprioXml below in the same way.
    // Several groups accept this same run of fields, so cases such as CST 10, 51 and 90 differ
    // only in the group around it.
    const QStringList proprio{"modBC_N13=3", "vBC_N15=100.00", "pICMS_N16=18.0000", "vICMS_N17=18.00"};
    const QString proprioXml = "<modBC>3</modBC><vBC>100.00</vBC><pICMS>18.0000</pICMS><vICMS>18.00</vICMS>";
    // Group names do not always follow the code: CST 40, 41 and 50 all go to ICMS40, and CSOSN 102
    // and 300 both go to ICMSSN102, with the code itself kept inside. Some fragments begin or end
    // with a neighbour's tag, such as </ICMS> before IPI and </COFINS> before ICMSUFDest, and so
    // check the place of the group as well. In the import and export cases the inner part is
    // closed before the outer one, which gives the nesting of adi in DI and of exportInd in
    // detExport.
    const QList<Caso> casos = {
        {"CST 00", icms00, "<ICMS><ICMS00><orig>0</orig><CST>00</CST>" + proprioXml + "</ICMS00></ICMS>"},
        {"CST 02", QStringList{"orig_N11=0", "CST_N12=02", "qBCMono_N37a=100.0000", "adRemICMS_N38=1.2000", "vICMSMono_N39=120.00"},
         "<ICMS02><orig>0</orig><CST>02</CST><qBCMono>100.0000</qBCMono><adRemICMS>1.2000</adRemICMS><vICMSMono>120.00</vICMSMono></ICMS02>"},
        {"CST 10", QStringList{"orig_N11=0", "CST_N12=10"} + proprio + stLinhas,
         "<ICMS10><orig>0</orig><CST>10</CST>" + proprioXml + st + "</ICMS10>"},
        {"CST 20", QStringList{"orig_N11=0", "CST_N12=20", "modBC_N13=3", "pRedBC_N14=10.0000", "vBC_N15=90.00", "pICMS_N16=18.0000", "vICMS_N17=16.20"},
         "<ICMS20><orig>0</orig><CST>20</CST><modBC>3</modBC><pRedBC>10.0000</pRedBC><vBC>90.00</vBC><pICMS>18.0000</pICMS><vICMS>16.20</vICMS></ICMS20>"},
        {"CST 30", QStringList{"orig_N11=0", "CST_N12=30"} + stLinhas, "<ICMS30><orig>0</orig><CST>30</CST>" + st + "</ICMS30>"},
        {"CST 40", QStringList{"orig_N11=0", "CST_N12=40"}, "<ICMS40><orig>0</orig><CST>40</CST></ICMS40>"},
        {"CST 41", QStringList{"orig_N11=1", "CST_N12=41"}, "<ICMS40><orig>1</orig><CST>41</CST></ICMS40>"},
        {"CST 50", QStringList{"orig_N11=2", "CST_N12=50"}, "<ICMS40><orig>2</orig><CST>50</CST></ICMS40>"},
        {"CST 51", QStringList{"orig_N11=0", "CST_N12=51"} + proprio, "<ICMS51><orig>0</orig><CST>51</CST>" + proprioXml + "</ICMS51>"},
        {"CST 60", QStringList{"orig_N11=0", "CST_N12=60", "vBCSTRet_N26=100.00", "pST_N26a=18.0000", "vICMSSubstituto_N26b=10.00", "vICMSSTRet_N27=8.00"},
         "<ICMS60><orig>0</orig><CST>60</CST><vBCSTRet>100.00</vBCSTRet><pST>18.0000</pST><vICMSSubstituto>10.00</vICMSSubstituto><vICMSSTRet>8.00</vICMSSTRet></ICMS60>"},
        {"CST 61", QStringList{"orig_N11=0", "CST_N12=61", "qBCMonoRet_N43a=100.0000", "adRemICMSRet_N44=1.2000", "vICMSMonoRet_N45=120.00"},
         "<ICMS61><orig>0</orig><CST>61</CST><qBCMonoRet>100.0000</qBCMonoRet><adRemICMSRet>1.2000</adRemICMSRet><vICMSMonoRet>120.00</vICMSMonoRet></ICMS61>"},
        {"CST 70", QStringList{"orig_N11=0", "CST_N12=70", "modBC_N13=3", "pRedBC_N14=10.0000", "vBC_N15=90.00", "pICMS_N16=18.0000", "vICMS_N17=16.20"} + stLinhas,
         "<ICMS70><orig>0</orig><CST>70</CST><modBC>3</modBC><pRedBC>10.0000</pRedBC><vBC>90.00</vBC><pICMS>18.0000</pICMS><vICMS>16.20</vICMS>" + st + "</ICMS70>"},
        {"CST 90", QStringList{"orig_N11=0", "CST_N12=90"} + proprio, "<ICMS90><orig>0</orig><CST>90</CST>" + proprioXml + "</ICMS90>"},
        {"CSOSN 101", QStringList{"orig_N11=0", "CSOSN_N12a=101", "pCredSN_N29=2.5000", "vCredICMSSN_N30=2.50"},
         "<ICMSSN101><orig>0</orig><CSOSN>101</CSOSN><pCredSN>2.5000</pCredSN><vCredICMSSN>2.50</vCredICMSSN></ICMSSN101>"},
        {"CSOSN 102", QStringList{"orig_N11=0", "CSOSN_N12a=102"}, "<ICMSSN102><orig>0</orig><CSOSN>102</CSOSN></ICMSSN102>"},
        {"CSOSN 300", QStringList{"orig_N11=0", "CSOSN_N12a=300"}, "<ICMSSN102><orig>0</orig><CSOSN>300</CSOSN></ICMSSN102>"},
        {"CSOSN 201", QStringList{"orig_N11=0", "CSOSN_N12a=201"} + stLinhas + QStringList{"pCredSN_N29=2.5000", "vCredICMSSN_N30=2.50"},
         "<ICMSSN201><orig>0</orig><CSOSN>201</CSOSN>" + st + "<pCredSN>2.5000</pCredSN><vCredICMSSN>2.50</vCredICMSSN></ICMSSN201>"},
        {"CSOSN 202", QStringList{"orig_N11=0", "CSOSN_N12a=202"} + stLinhas, "<ICMSSN202><orig>0</orig><CSOSN>202</CSOSN>" + st + "</ICMSSN202>"},
        {"CSOSN 500", QStringList{"orig_N11=0", "CSOSN_N12a=500", "vBCSTRet_N26=100.00", "pST_N26a=18.0000", "vICMSSubstituto_N26b=10.00", "vICMSSTRet_N27=8.00"},
         "<ICMSSN500><orig>0</orig><CSOSN>500</CSOSN><vBCSTRet>100.00</vBCSTRet><pST>18.0000</pST><vICMSSubstituto>10.00</vICMSSubstituto><vICMSSTRet>8.00</vICMSSTRet></ICMSSN500>"},
        {"CSOSN 900", QStringList{"orig_N11=0", "CSOSN_N12a=900"} + proprio, "<ICMSSN900><orig>0</orig><CSOSN>900</CSOSN>" + proprioXml + "</ICMSSN900>"},
        {"IPI taxed", icms00 + QStringList{"cEnq_O06=999", "CST_O09=50", "vBC_O10=100.00", "pIPI_O13=10.0000", "vIPI_O14=10.00"},
         "</ICMS><IPI><cEnq>999</cEnq><IPITrib><CST>50</CST><vBC>100.00</vBC><pIPI>10.0000</pIPI><vIPI>10.00</vIPI></IPITrib></IPI><PIS>"},
        {"IPI not taxed", icms00 + QStringList{"cEnq_O06=999", "CST_O09=53"}, "<IPI><cEnq>999</cEnq><IPINT><CST>53</CST></IPINT></IPI>"},
        {"PIS and COFINS by quantity", icms00 + QStringList{"CST_Q06=03", "qBCProd_Q10=10.0000", "vAliqProd_Q11=0.5000", "vPIS_Q09=5.00", "CST_S06=03", "qBCProd_S09=10.0000", "vAliqProd_S10=0.5000", "vcofins_S11=5.00"},
         "<PIS><PISQtde><CST>03</CST><qBCProd>10.0000</qBCProd><vAliqProd>0.5000</vAliqProd><vPIS>5.00</vPIS></PISQtde></PIS><COFINS><COFINSQtde><CST>03</CST><qBCProd>10.0000</qBCProd><vAliqProd>0.5000</vAliqProd><vCOFINS>5.00</vCOFINS></COFINSQtde></COFINS>"},
        {"PIS and COFINS not taxed", icms00 + QStringList{"CST_Q06=07", "CST_S06=06"}, "<PIS><PISNT><CST>07</CST></PISNT></PIS><COFINS><COFINSNT><CST>06</CST></COFINSNT></COFINS>"},
        {"PIS and COFINS other", icms00 + QStringList{"CST_Q06=99", "vBC_Q07=100.00", "pPis_Q08=1.6500", "vPIS_Q09=1.65", "CST_S06=99", "vBC_S07=100.00", "pcofins_S08=7.6000", "vcofins_S11=7.60"},
         "<PIS><PISOutr><CST>99</CST><vBC>100.00</vBC><pPIS>1.6500</pPIS><vPIS>1.65</vPIS></PISOutr></PIS><COFINS><COFINSOutr><CST>99</CST><vBC>100.00</vBC><pCOFINS>7.6000</pCOFINS><vCOFINS>7.60</vCOFINS></COFINSOutr></COFINS>"},
        {"DIFAL", icms00 + QStringList{"vBCUFDest_NA03=100.00", "vBCFCPUfDest_NA04=100.00", "pFCPUFDest_NA05=2.0000", "pICMSUFDest_NA07=18.0000", "pICMSInter_NA09=12.00", "pICMSInterPart_NA11=100.0000", "vFCPUFDest_NA13=2.00", "vICMSUFDest_NA15=6.00", "vICMSUFRemet_NA17=0.00"},
         "</COFINS><ICMSUFDest><vBCUFDest>100.00</vBCUFDest><vBCFCPUFDest>100.00</vBCFCPUFDest><pFCPUFDest>2.0000</pFCPUFDest><pICMSUFDest>18.0000</pICMSUFDest><pICMSInter>12.00</pICMSInter><pICMSInterPart>100.0000</pICMSInterPart><vFCPUFDest>2.00</vFCPUFDest><vICMSUFDest>6.00</vICMSUFDest><vICMSUFRemet>0.00</vICMSUFRemet></ICMSUFDest>"},
        {"import", icms00 + QStringList{"vBC_P02=100.00", "vDespAdu_P03=0.00", "vII_P04=10.00", "vIOF_P05=0.00"},
         "<DI><nDI>2601234567</nDI><dDI>2026-03-01</dDI><xLocDesemb>SANTOS</xLocDesemb><UFDesemb>SP</UFDesemb><dDesemb>2026-03-02</dDesemb><tpViaTransp>1</tpViaTransp><tpIntermedio>1</tpIntermedio><cExportador>EXP01</cExportador><adi><nAdicao>1</nAdicao><nSeqAdic>1</nSeqAdic><cFabricante>FAB01</cFabricante></adi></DI>",
         {"INCLUIRPARTE=DI", "nDI_I19=2601234567", "dDI_I20=2026-03-01", "xLocDesemb_I21=SANTOS", "UFDesemb_I22=SP", "dDesemb_I23=2026-03-02", "tpViaTransp_I23a=1", "tpIntermedio_I23c=1", "cExportador_I24=EXP01",
          "INCLUIRPARTE=ADI", "nAdicao_I26=1", "nSeqAdic_I27=1", "cFabricante_I28=FAB01", "SALVARPARTE=ADI", "SALVARPARTE=DI"}},
        {"export", icms00, "<detExport><nDraw>20260000001</nDraw><exportInd><nRE>260000000001</nRE><chNFe>" + kChave1235 + "</chNFe><qExport>10.0000</qExport></exportInd></detExport>",
         {"INCLUIRPARTE=detExport", "nDraw_I51=20260000001", "INCLUIRPARTE=ExportInd", "nRE_I53=260000000001", "chNFe_I54=" + kChave1235, "qExport_I55=10.0000", "SALVARPARTE=ExportInd", "SALVARPARTE=detExport"}},
        {"fuel", icms00, "<comb><cProdANP>210203001</cProdANP><descANP>GLP</descANP><pGLP>100.0000</pGLP><UFCons>SP</UFCons></comb>",
         {"cProdANP_LA02=210203001", "descANP_LA03=GLP", "pGLP_LA03a=100.0000", "UFCons_LA06=SP"}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        QStringList impostos = c.linhas;
        // The ordinary PIS and COFINS lines are added unless the case brings its own, recognised
        // by the exact text of its PIS line. A new case with another PIS situation has to be
        // listed here, or its item would carry both sets of fields.
        if (!impostos.contains("CST_Q06=03") && !impostos.contains("CST_Q06=07") && !impostos.contains("CST_Q06=99"))
            impostos += pisCofins;
        QString xml;
        // A refusal is recorded as a failure of this case and the loop goes on. Without the catch
        // the first refused case would end the test and hide the results of the cases after it.
        try {
            xml = Converte(NotaTx2(1234, {Item{impostos, c.produto}}));
        } catch (const edocs::EspdNFe& e) {
            ADD_FAILURE() << e.Message().toStdString();
            continue;
        }
        EXPECT_TRUE(xml.contains(c.esperado)) << xml.toStdString();
        // Finding the fragment is not enough: the whole note is signed and checked too, so a right
        // group in a wrong place, or one that lacks a required field, still fails.
        EXPECT_EQ(ValidaNota(xml).toStdString(), "");
    }
}

TEST(ConversorNFe, AFieldWithoutPlaceAGroupOpenedTwiceOrAValueOutsideItsTypeIsRefusedNamingNoteLineAndField) {
    const QStringList nota = NotaTx2();
    // Returns a copy of the valid note with one line inserted at the given index. The note itself
    // is captured by reference and stays unchanged, so each case has a single fault of its own.
    const auto comLinha = [&](int depoisDe, const QString& linha) {
        QStringList l = nota;
        l.insert(depoisDe, linha);
        return l;
    };
    const int aposNatOp = int(nota.indexOf("natOp_B04=VENDA DE MERCADORIA")) + 1;
    const int aposSalvarItem = int(nota.indexOf("SALVARITEM")) + 1;
    // The messages are parts of the full text, and only the first one spells out note, line and
    // field together. In the last case a single string carries six TX2 lines separated by \r\n,
    // and the field named is YB, the id of the part that was opened again.
    struct Caso {
        const char* nome;
        QStringList linhas;
        QString mensagem;
    } casos[] = {
        {"field the layout does not have", comLinha(aposNatOp, "xInventado_B04b=X"),
         "NF-e " + kChave1234 + ", linha " + QString::number(aposNatOp + 1) + ", campo xInventado_B04b"},
        {"field without id", comLinha(aposNatOp, "natureza=VENDA"), "linha " + QString::number(aposNatOp + 1) + ", campo natureza"},
        {"id of no group", comLinha(aposNatOp, "xNome_Q99=X"), "campo xNome_Q99"},
        {"field given twice", comLinha(aposNatOp, "natOp_B04=OUTRA"), "campo natOp_B04: campo repetido"},
        {"value outside its type", comLinha(aposNatOp, "indFinal_B25a=7"), "campo indFinal_B25a: valor \"7\" fora do tipo"},
        {"group opened twice", comLinha(aposSalvarItem, "INCLUIRPARTE=YB\r\nCNPJ_YB02=99888777000100\r\nSALVARPARTE=YB\r\nINCLUIRPARTE=YB\r\nCNPJ_YB02=99888777000100\r\nSALVARPARTE=YB"),
         "campo YB: grupo infIntermed aberto mais vezes"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        const QString erro = Erro(c.linhas);
        // Acceptance fails here as well, because Erro then returns an empty string, which contains
        // none of the messages.
        EXPECT_TRUE(erro.contains(c.mensagem)) << erro.toStdString();
    }
}

TEST(ConversorNFe, AKeyThatDoesNotMatchItsNoteIsRefusedNamingTheMismatch) {
    // Each case swaps one whole line, de, for para. Only the first touches the key: its 43 digits
    // stay and the last becomes 7 where 0 is calculated. The others keep a key with a correct
    // digit and change the note, so the refusal has to come from comparing the two. Values are
    // compared in the key's own form: number 1234 as "000001234", series 1 as "001", and March
    // 2026 as "2603".
    struct Caso {
        const char* nome;
        QString de, para;
        QString mensagem;
    } casos[] = {
        {"check digit", "ID_A03=NFe" + kChave1234, "ID_A03=NFe" + kChave1234.left(43) + "7",
         "dígito verificador da chave de acesso inválido (7, o calculado é 0)"},
        {"number", "nNF_B08=1234", "nNF_B08=1299", "a chave de acesso traz nNF \"000001234\", a nota \"000001299\""},
        {"issuer", "CNPJ_C02=" + kCnpjEmitente, "CNPJ_C02=99888777000100", "traz CNPJ \"11222333000181\""},
        {"month", "dhEmi_B09=2026-03-10T09:30:00-03:00", "dhEmi_B09=2026-04-10T09:30:00-03:00", "traz AAMM \"2603\", a nota \"2604\""},
        {"emission mode", "tpEmis_B22=1", "tpEmis_B22=4", "traz tpEmis \"1\""},
        {"random code", "cNF_B03=00001234", "cNF_B03=00001111", "traz cNF \"00001234\""},
        {"series", "serie_B07=1", "serie_B07=2", "traz serie \"001\""},
        {"model", "mod_B06=55", "mod_B06=65", "traz mod \"55\""},
        {"state", "cUF_B02=35", "cUF_B02=41", "traz cUF \"35\""},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        QStringList l = NotaTx2();
        // The text in de must equal a line of the fixture exactly, since indexOf gives -1
        // otherwise and replace needs a valid index. A change to the fixture's lines has to be
        // repeated in the cases above.
        l.replace(l.indexOf(c.de), c.para);
        const QString erro = Erro(l);
        EXPECT_TRUE(erro.contains(c.mensagem)) << erro.toStdString();
        // Whichever field was altered, the line blamed is the one that holds the key.
        EXPECT_TRUE(erro.contains("campo ID_A03")) << erro.toStdString();
    }
}

// The parts and repeated groups the system's TX2 writes: referenced notes, carrier with vehicle and
// trailer (the same tag names told apart by their ids), billing blocks, observations, authorised
// downloaders, export and the technical responsible.
TEST(ConversorNFe, TheNotesPartsAndRepeatedGroupsGoWhereTheLayoutPutsThem) {
    // These lines come in the order of the TX2, not of the layout: Nref has to end up inside ide
    // and AUTXML between dest and the first det. UF appears as X10, X20 and X24, for the carrier,
    // the vehicle and the trailer, and only the id separates them. The second xCampo_Z05 starts a
    // new obsCont without any marker. EmailDestinatario and AnexaPDF have no id and must still not
    // cause a refusal, unlike the field natureza in the refusal cases.
    const QStringList extras{
        "INCLUIRPARTE=Nref", "refNFe_BA02=" + kChave1235, "SALVARPARTE=Nref",
        "CNPJ_X04=55666777000188", "xNome_X06=TRANSPORTES RAPIDO LTDA", "IE_X07=123456789",
        "xEnder_X08=RUA DO PORTO 1", "xMun_X09=SANTOS", "UF_X10=SP", "placa_X19=ABC1D23", "UF_X20=SP",
        "placa_X23=XYZ9876", "UF_X24=PR", "qVol_X27=10", "esp_X28=CAIXA", "pesoL_X31=100.000", "pesoB_X32=110.000",
        "INCLUIRCOBRANCA", "nFat_Y03=A-11", "vOrig_Y04=100.00", "vDesc_Y05=0.00", "vLiq_Y06=100.00", "SALVARCOBRANCA",
        "INCLUIRCOBRANCA", "nDup_Y08=001", "dVenc_Y09=2026-04-10", "vDup_Y10=50.00", "SALVARCOBRANCA",
        "INCLUIRCOBRANCA", "nDup_Y08=002", "dVenc_Y09=2026-05-10", "vDup_Y10=50.00", "SALVARCOBRANCA",
        "xCampo_Z05=Filial", "xTexto_Z06=Matriz", "xCampo_Z05=Pedido", "xTexto_Z06=77",
        "INCLUIRPARTE=AUTXML", "CNPJ_GA02=99888777000100", "SALVARPARTE=AUTXML",
        "INCLUIRPARTE=AUTXML", "CPF_GA03=12345678901", "SALVARPARTE=AUTXML",
        "UFSaidaPais_ZA02=SP", "xLocExporta_ZA03=SANTOS",
        "CNPJ_ZD02=11222333000181", "XCONTATO_ZD04=SUPORTE", "EMAIL_ZD05=suporte@empresa.com.br",
        "FONE_ZD06=1133334444", "EmailDestinatario=nfe@mercado.com.br", "AnexaPDF=1"};
    const QString xml = Converte(NotaTx2(1234, {Item{ImpostosPadrao()}}, extras));
    // The three INCLUIRCOBRANCA blocks must merge into one cobr, with the fat first and the two
    // dup after it. In obsCont the field xCampo becomes an attribute while xTexto becomes an
    // element.
    const QStringList esperados{
        "<verProc>CORVANA 1.0</verProc><NFref><refNFe>" + kChave1235 + "</refNFe></NFref></ide>",
        "</dest><autXML><CNPJ>99888777000100</CNPJ></autXML><autXML><CPF>12345678901</CPF></autXML><det nItem=\"1\">",
        "<transp><modFrete>9</modFrete><transporta><CNPJ>55666777000188</CNPJ><xNome>TRANSPORTES RAPIDO LTDA</xNome>"
        "<IE>123456789</IE><xEnder>RUA DO PORTO 1</xEnder><xMun>SANTOS</xMun><UF>SP</UF></transporta><veicTransp>"
        "<placa>ABC1D23</placa><UF>SP</UF></veicTransp><reboque><placa>XYZ9876</placa><UF>PR</UF></reboque><vol>"
        "<qVol>10</qVol><esp>CAIXA</esp><pesoL>100.000</pesoL><pesoB>110.000</pesoB></vol></transp>",
        "<cobr><fat><nFat>A-11</nFat><vOrig>100.00</vOrig><vDesc>0.00</vDesc><vLiq>100.00</vLiq></fat><dup><nDup>001"
        "</nDup><dVenc>2026-04-10</dVenc><vDup>50.00</vDup></dup><dup><nDup>002</nDup><dVenc>2026-05-10</dVenc>"
        "<vDup>50.00</vDup></dup></cobr><pag>",
        "<infAdic><infCpl>PEDIDO 77</infCpl><obsCont xCampo=\"Filial\"><xTexto>Matriz</xTexto></obsCont><obsCont "
        "xCampo=\"Pedido\"><xTexto>77</xTexto></obsCont></infAdic><exporta><UFSaidaPais>SP</UFSaidaPais><xLocExporta>"
        "SANTOS</xLocExporta></exporta><infRespTec><CNPJ>11222333000181</CNPJ><xContato>SUPORTE</xContato><email>"
        "suporte@empresa.com.br</email><fone>1133334444</fone></infRespTec></infNFe>",
    };
    // Each fragment is looked for on its own, with no check of the order between them; the schema
    // check below covers that.
    for (const QString& e : esperados) EXPECT_TRUE(xml.contains(e)) << e.toStdString() << "\n" << xml.toStdString();
    EXPECT_EQ(ValidaNota(xml).toStdString(), "");
}

// The TX2 writer's export lines carry the older layout's names (UFEmbarq_ZA02, xLocEmbarq_ZA03) beside
// the current ones: alone they stand for the current field, with the same value beside it they are
// dropped, with another value the note is refused naming the line and the field.
TEST(ConversorNFe, TheExportGroupsOlderNamesStandForTheCurrentFields) {
    const QString exporta = "<exporta><UFSaidaPais>PR</UFSaidaPais><xLocExporta>PARANAGUA</xLocExporta></exporta>";
    // The export lines come right after the note's last field ("impressora=1"), so the first is that line + 1.
    const int primeira = int(NotaTx2().indexOf("impressora=1")) + 2;
    // A case fills either xml or erro, and an empty erro is what marks it as accepted. In the
    // refused cases the line named is that of the older name, whether it stands before the current
    // one, as UFEmbarq_ZA02 does, or between other lines, as xLocEmbarq_ZA03 does on the second
    // export line.
    struct Caso {
        const char* nome;
        QStringList extras;
        QString xml;   // the export group written, when accepted
        QString erro;  // the refusal, when refused
    } casos[] = {
        {"older names only", {"UFEmbarq_ZA02=PR", "xLocEmbarq_ZA03=PARANAGUA"}, exporta, {}},
        {"both names, same values",
         {"UFEmbarq_ZA02=PR", "UFSaidaPais_ZA02=PR", "xLocEmbarq_ZA03=PARANAGUA", "xLocExporta_ZA03=PARANAGUA"}, exporta, {}},
        {"current names only", {"UFSaidaPais_ZA02=PR", "xLocExporta_ZA03=PARANAGUA"}, exporta, {}},
        {"another state under the older name",
         {"UFEmbarq_ZA02=SC", "UFSaidaPais_ZA02=PR", "xLocExporta_ZA03=PARANAGUA"}, {},
         "TX2 inválido: NF-e " + kChave1234 + ", linha " + QString::number(primeira) +
             ", campo UFEmbarq_ZA02: nome antigo de UFSaidaPais_ZA02 com outro valor (\"SC\", UFSaidaPais_ZA02 \"PR\")."},
        {"another place under the older name",
         {"UFSaidaPais_ZA02=PR", "xLocEmbarq_ZA03=ITAJAI", "xLocExporta_ZA03=PARANAGUA"}, {},
         "TX2 inválido: NF-e " + kChave1234 + ", linha " + QString::number(primeira + 1) +
             ", campo xLocEmbarq_ZA03: nome antigo de xLocExporta_ZA03 com outro valor (\"ITAJAI\", xLocExporta_ZA03 "
             "\"PARANAGUA\")."},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        const QStringList nota = NotaTx2(1234, {Item{ImpostosPadrao()}}, c.extras);
        if (!c.erro.isEmpty()) {
            // The whole message is compared here, not a part of it, so the prefix, the line
            // number, both field names and both values are all fixed by this test.
            EXPECT_EQ(Erro(nota).toStdString(), c.erro.toStdString());
            continue;
        }
        const QString xml = Converte(nota);
        // The tags on both sides show that the group is written once in its place, directly after
        // infAdic and as the last group of infNFe.
        EXPECT_TRUE(xml.contains("</infAdic>" + c.xml + "</infNFe>")) << xml.toStdString();
        // None of the older names may reach the XML, not even when the current field is given
        // beside them.
        EXPECT_FALSE(xml.contains("Embarq"));
        EXPECT_EQ(ValidaNota(xml).toStdString(), "");
    }
}

// The point of sale's writer gives a total twice, in upper case and as the layout spells it, or the same
// line twice: where the layout has one place, the same value is one element; another value is refused.
TEST(ConversorNFe, AFieldTheLayoutPlacesOnceGivenTwiceWithTheSameValueIsOneField) {
    // Must be the exact text of a line in the fixture. If it were not found, indexOf would give -1
    // and the extra line would be inserted at the very top of the note.
    const QString linhaTotal = "vICMSDeson_W04a=0.00";
    // Two things vary: the spelling of the name and the value. Only the value decides between one
    // field and a refusal, and the message repeats the name as the second line spelled it.
    struct Caso {
        const char* nome;
        QString extra;   // written right after the note's own vICMSDeson_W04a=0.00
        QString erro;    // empty: accepted
    } casos[] = {
        {"upper case, same value", "VICMSDESON_W04A=0.00", {}},
        {"upper case, another value", "VICMSDESON_W04A=1.00", "campo VICMSDESON_W04A: campo repetido"},
        {"same line twice", "vICMSDeson_W04a=0.00", {}},
        {"same spelling, another value", "vICMSDeson_W04a=2.00", "campo vICMSDeson_W04a: campo repetido"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        QStringList nota = NotaTx2();
        nota.insert(nota.indexOf(linhaTotal) + 1, c.extra);
        if (!c.erro.isEmpty()) {
            const QString erro = Erro(nota);
            EXPECT_TRUE(erro.contains(c.erro)) << erro.toStdString();
            continue;
        }
        const QString xml = Converte(nota);
        // The count shows that the repeated line left no second element, and the check after it
        // that the one element kept its place between vICMS and vFCP.
        EXPECT_EQ(xml.count("<vICMSDeson>"), 1) << xml.toStdString();
        EXPECT_TRUE(xml.contains("<vICMS>18.00</vICMS><vICMSDeson>0.00</vICMSDeson><vFCP>0.00</vFCP>"));
        EXPECT_EQ(ValidaNota(xml).toStdString(), "");
    }
}

// An NFC-e of an unidentified consumer: the point of sale's writer gives only the recipient's indicator,
// and the note goes without a recipient; an NF-e keeps its recipient group (and is refused without the
// recipient's document), as does an NFC-e whose recipient has a name besides the indicator.
TEST(ConversorNFe, AnNFCeOfAnUnidentifiedConsumerHasNoRecipient) {
    // Model 65 of the fixture's number 1234: key 35 2603 11222333000181 65 001 000001234 1 00001234, check
    // digit worked out by hand (sum 394, remainder 9, digit 2).
    const QString chave65 = "35260311222333000181650010000012341000012342";
    // The recipient lines of the fixture apart from the indicator. They are removed by exact text,
    // and removeAll does nothing for a line it does not find, so a changed fixture line would
    // quietly stay in the note.
    const QStringList destinatario{"CNPJ_E02=99888777000100", "xNome_E04=MERCADO & CIA", "xLgr_E06=AVENIDA BRASIL",
                                   "nro_E07=2000", "xBairro_E09=JARDIM", "cMun_E10=3550308", "xMun_E11=SAO PAULO",
                                   "UF_E12=SP", "CEP_E13=01430000", "IE_E17=111222333444"};
    // fora lists what is taken out, not what stays. In the second case the two mid calls skip
    // index 1, the name, so the name is the one line of the list that remains in the note beside
    // the indicator.
    struct Caso {
        const char* nome;
        bool nfce;
        QStringList fora;  // recipient lines left out
        bool semDest;      // the note has no dest group
    } casos[] = {
        {"NFC-e, indicator only", true, destinatario, true},
        {"NFC-e, name and indicator", true, QStringList(destinatario).mid(0, 1) + QStringList(destinatario).mid(2), false},
        {"NF-e, indicator only", false, destinatario, false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        QStringList l = NotaTx2();
        for (const QString& linha : c.fora) l.removeAll(linha);
        l.replace(l.indexOf("indIEDest_E16a=1"), "indIEDest_E16a=9");
        // The key, the model and the check digit field have to change together. The key is
        // compared with the note's own fields, so changing only some of them would have the note
        // refused before the recipient could be looked at.
        if (c.nfce) {
            l.replace(l.indexOf("ID_A03=NFe" + kChave1234), "ID_A03=NFCE" + chave65);
            l.replace(l.indexOf("mod_B06=55"), "mod_B06=65");
            l.replace(l.indexOf("cDV_B23=0"), "cDV_B23=2");
        }
        const QString xml = Converte(l);
        EXPECT_EQ(xml.contains("<dest>"), !c.semDest) << xml.toStdString();
        // Shows that emit is followed directly by the first item, so not even an empty recipient
        // element is left between them.
        if (c.semDest) { EXPECT_TRUE(xml.contains("</emit><det nItem=\"1\">")) << xml.toStdString(); }
    }
}

// The item's additional text (infAdProd_V01, as the system writes it in every item) goes after the
// item's taxes; its id does not pull the item's number (nItem_H02) into another group of the item.
TEST(ConversorNFe, TheItemsAdditionalTextFollowsItsTaxesAndItsNumberStaysTheItems) {
    // The text is given among the item's product lines, yet it has to come out after imposto.
    const QString xml = Converte(NotaTx2(1234, {Item{ImpostosPadrao(), {"infAdProd_V01=LOTE 77 VALIDADE 03/2027"}}}));
    EXPECT_TRUE(xml.contains("<det nItem=\"1\"><prod><cProd>101</cProd>")) << xml.toStdString();
    EXPECT_TRUE(xml.contains("</COFINS></imposto><infAdProd>LOTE 77 VALIDADE 03/2027</infAdProd></det>"))
        << xml.toStdString();
    // The item's number may appear only as the attribute of det, checked above, and not as an
    // element of its own.
    EXPECT_FALSE(xml.contains("<nItem>"));
    EXPECT_EQ(ValidaNota(xml).toStdString(), "");
}

// The payment parts as the point of sale's writer gives them: card receipts first, and the change
// (vTroco_YA09) in each cash part, whichever place that part has. The layout keeps one pag with every
// detPag and one vTroco after them; a change given twice with another value is refused naming the note,
// the line and the field.
TEST(ConversorNFe, TheChangeOfAnyPaymentPartIsThePaymentGroupsOneChange) {
    // A card part has seven lines including its two markers, and a cash part, built below, has
    // five with the change on the fourth. The refused case counts its line from these sizes, so
    // adding or removing a line here means changing that sum too.
    const QStringList cartao{"INCLUIRPARTE=YA", "tPag_YA02=03",      "vPag_YA03=60.00", "tpIntegra_YA04a=2",
                             "tBand_YA06=01",   "cAut_YA07=AUT1",    "SALVARPARTE=YA"};
    const QStringList debito{"INCLUIRPARTE=YA", "tPag_YA02=04", "vPag_YA03=30.00", "tpIntegra_YA04a=2", "SALVARPARTE=YA"};
    // Builds a cash part from the amount received and the change. In the first case 60.00 by card
    // and 45.00 in cash less 5.00 of change make up the note's 100.00.
    const auto dinheiro = [](const QString& valor, const QString& troco) {
        return QStringList{"INCLUIRPARTE=YA", "tPag_YA02=01", "vPag_YA03=" + valor, "vTroco_YA09=" + troco,
                           "SALVARPARTE=YA"};
    };
    // The card fields are flat lines in the TX2 but sit in a card element in the XML, which holds
    // just the fields given: the debit part below has only tpIntegra in it.
    const QString detCartao =
        "<detPag><tPag>03</tPag><vPag>60.00</vPag><card><tpIntegra>2</tpIntegra><tBand>01</tBand><cAut>AUT1</cAut>"
        "</card></detPag>";
    const QString detDebito = "<detPag><tPag>04</tPag><vPag>30.00</vPag><card><tpIntegra>2</tpIntegra></card></detPag>";
    // linha is used only when erro is filled; accepted cases leave it 0. For the refused one 7 + 5
    // + 4 = 16 is the change of the second cash part, the line where the other value is met, not
    // the one that gave the first value.
    struct Caso {
        const char* nome;
        QStringList partes;
        QString pag;   // the payment group written, when accepted
        int linha;     // when refused: the refused line, counted from the first payment line (1)
        QString erro;
    } casos[] = {
        {"change in the first part", dinheiro("45.00", "5.00") + cartao,
         "<pag><detPag><tPag>01</tPag><vPag>45.00</vPag></detPag>" + detCartao + "<vTroco>5.00</vTroco></pag>", 0, {}},
        {"change in the last part", cartao + dinheiro("45.00", "5.00"),
         "<pag>" + detCartao + "<detPag><tPag>01</tPag><vPag>45.00</vPag></detPag><vTroco>5.00</vTroco></pag>", 0, {}},
        {"change in a middle part", debito + dinheiro("25.00", "5.00") + cartao,
         "<pag>" + detDebito + "<detPag><tPag>01</tPag><vPag>25.00</vPag></detPag>" + detCartao +
             "<vTroco>5.00</vTroco></pag>",
         0, {}},
        {"twice, the same value", cartao + dinheiro("20.00", "5.00") + dinheiro("25.00", "5.00"),
         "<pag>" + detCartao + "<detPag><tPag>01</tPag><vPag>20.00</vPag></detPag><detPag><tPag>01</tPag><vPag>25.00"
             "</vPag></detPag><vTroco>5.00</vTroco></pag>",
         0, {}},
        // The card part's 7 lines, the first cash part's 5, then the second's fourth line.
        {"twice, another value", cartao + dinheiro("20.00", "5.00") + dinheiro("25.00", "3.00"), {}, 7 + 5 + 4,
         "campo vTroco_YA09: campo repetido com outro valor: o grupo pag tem um só vTroco (\"3.00\", antes \"5.00\")."},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        QStringList nota = NotaTx2();
        // An index counted from 0, so adding a case's linha, counted from 1, gives the line number
        // in the batch: linha 1 is the line at this index, which is line inicio + 1.
        const qsizetype inicio = nota.indexOf("INCLUIRPARTE=YA");
        // Cuts the fixture from its first payment line to its end, so its own payment cannot mix
        // with the case's parts, and then adds back the SALVAR line that closes the note.
        nota = nota.mid(0, inicio) + c.partes + QStringList{"SALVAR"};
        if (!c.erro.isEmpty()) {
            EXPECT_EQ(Erro(nota).toStdString(),
                      ("TX2 inválido: NF-e " + kChave1234 + ", linha " + QString::number(inicio + c.linha) + ", " + c.erro)
                          .toStdString());
            continue;
        }
        const QString xml = Converte(nota);
        // The neighbouring tags fix the group's place between transp and infAdic, and c.pag is
        // complete from tag to tag, so a vTroco left inside or between the detPag elements would
        // break the match.
        EXPECT_TRUE(xml.contains("</transp>" + c.pag + "<infAdic>")) << xml.toStdString();
        // Several payment parts must share a single group instead of opening one each.
        EXPECT_EQ(xml.count("<pag>"), 1);
        EXPECT_EQ(ValidaNota(xml).toStdString(), "");
    }
}
