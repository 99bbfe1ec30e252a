// A stand-alone note's NF-e carries the taxes its items were typed with: two boxes (product 8702) typed on
// the stand-alone notes screen of a new demo installation, for customer 1003 of MS under sale category 61,
// whose ICMS group gives the box situation 020 at 17 % with 40 % of the base reduced; PIS and COFINS of
// situation 01 typed with their rates (the company works with PIS/COFINS method A), each item's weight
// typed. Closed, sent from its "e&Doc" through company 1's document manager, authorised by the tax
// authority's stand-in and its DANFE printed: the XML holds each item's ICMS 20, PIS and COFINS, the
// totals the items sum to and the note's volumes and weights, and the DANFE prints them.

// The controls first: the test helpers name them.
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/GridCore.h"
#include "platform/ui/GridDBGrid.h"
#include "platform/ui/StdCtrls.h"
#include "plugins/tests/road/EstradaAvulsa.h"

#include <QDomDocument>

#include "edoc/manager/U_eDoc.h"
#include "platform/data/Query.h"
#include "sales/notes/standalone/U_Nota_Avulsa.h"
#include "sales/notes/standalone/U_Nota_Avulsa_Detalhe.h"
#include "sales/notes/standalone/item/U_Nota_Avulsa_Detalhe_Item.h"

namespace {

using estrada::Digita;
using estrada::Sai;

// What the clerk types for one box, and what the item's NF-e must say, worked by hand from the rules:
// the box of the demo costs 5,00 the unit; value = quantity x 5,00; ICMS 020 reduces 40 % of the base,
// so vBC = value x 0,60 and vICMS = vBC x 17 %; the company deducts the ICMS from the PIS and COFINS
// bases, so their base = value - vICMS, PIS = base x 1,65 %, COFINS = base x 7,60 %, each to the cent
// (halves up); the ICMS group's relief benefit (17 %, 40 %, SEFAZ resolution 33, the company holding a
// benefit for 020) relieves B x (1 - 0,17 x 0,60) / 0,83 - B of the gross value B, reason 9.
//   11 boxes: 55,00; vBC 33,00; vICMS 5,61; PIS/COFINS base 49,39; PIS 0,81494 -> 0,81; COFINS 3,75364
//             -> 3,75; relief 55 x 0,898 / 0,83 - 55 = 4,50602 -> 4,51.
//    6 boxes: 30,00; vBC 18,00; vICMS 3,06; base 26,94; PIS 0,44451 -> 0,44; COFINS 2,04744 -> 2,05;
//             relief 30 x 0,898 / 0,83 - 30 = 2,45783 -> 2,46.
struct Caixa {
    const char* quantidade;
    const char* peso;  // kg of the boxes, typed
    const char* vProd;
    const char* vBC;
    const char* vICMS;
    const char* basePisCofins;
    const char* vPIS;
    const char* vCOFINS;
    const char* vICMSDeson;
};
const Caixa kCaixas[] = {
    {"11", "13,2", "55.00", "33.00", "5.61", "49.39", "0.81", "3.75", "4.51"},
    {"6", "7,2", "30.00", "18.00", "3.06", "26.94", "0.44", "2.05", "2.46"},
};

class EstradaAvulsaImpostos : public estrada::TelaAvulsa {
  protected:
    static QString Em(const QDomElement& e, const QString& caminho) {
        QDomElement n = e;
        for (const QString& nome : caminho.split('/')) n = n.firstChildElement(nome);
        return n.isNull() ? QStringLiteral("(ausente)") : n.text();
    }
};

TEST_F(EstradaAvulsaImpostos, TheNotesNFeAndDanfeCarryEachItemsIcmsPisCofinsTheirSumsAndTheNotesWeights) {
    conexao->execute(QStringLiteral("BEGIN VELDA.PKG_VELDA.SET_EMPRESA(1); END;"));
    conexao->commit();
    tela = new TF_Nota_Avulsa(&ui::Application::Instance());
    F_Nota_Avulsa = tela;
    tela->ShowForm();

    // ---- "&Novo": category 61, customer 1003 (MS), the two boxes typed and stored, "Fec&har" ------------
    int nota = 0;
    dialogs.OnModal("TF_Nota_Avulsa_Detalhe", [&](ui::Form& f) {
        auto& d = static_cast<TF_Nota_Avulsa_Detalhe&>(f);
        Digita(*d.DBE_Categoria, "61");
        Digita(*d.DBE_Codigo_Cliente, "1003");
        Sai(*d.DBE_Chave_Acesso);
        ui::testing::UserSelectTab(*d.PageControl1, *d.TS_Itens);
        nota = tela->Q_Nota_Saida.FieldByName(QStringLiteral("SEQUENCIAL_NOTA_SAIDA"))->AsInteger();
        for (const Caixa& c : kCaixas) {
            dialogs.OnModal("TF_Nota_Avulsa_Detalhe_Item", [&](ui::Form& f2) {
                auto& i = static_cast<TF_Nota_Avulsa_Detalhe_Item&>(f2);
                Digita(*i.DBE_Codigo, QStringLiteral("8702"));
                Digita(*i.DBE_CFOP, QStringLiteral("5102"));
                Digita(*i.DBE_Quantidade, QString::fromLatin1(c.quantidade));
                Digita(*i.DBE_Peso, QString::fromLatin1(c.peso));
                Digita(*i.DBE_Valor_Unitario, QStringLiteral("5,00"));
                Sai(*i.DBE_Desconto_Percentual);
                ui::testing::UserSelectTab(*i.PageControlImpostos, *i.TabSheet2);
                Digita(*i.DBE_CST_PIS, QStringLiteral("01"));
                Digita(*i.DBE_Aliquota_PIS, QStringLiteral("1,65"));
                Digita(*i.DBE_Aliquota_COFINS, QStringLiteral("7,60"));
                Sai(*i.DBE_Quantidade);
                ui::testing::UserClick(*i.B_Grava);
                return int(ui::mrOk);
            });
            ui::testing::UserClick(*d.B_Adiciona);
        }
        ui::testing::UserClick(*d.b_conferir_nota);
        return int(ui::mrCancel);
    });
    ui::testing::UserClick(*tela->B_Novo);
    ASSERT_GT(nota, 0) << dialogs.Texts().join('\n').toStdString();
    EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
    const QString doNota = QStringLiteral("FROM VELDA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = %1").arg(nota);
    ASSERT_EQ(Texto("SELECT SITUACAO " + doNota), "G") << dialogs.Texts().join('\n').toStdString();
    const int id = Valor("SELECT ID_NOTA_FISCAL " + doNota).toInt();
    ASSERT_GT(id, 0);
    const QString chave = CampoNota(id, "CHAVE_ACESSO").toString();

    // ---- "e&Doc" -> "Envia": authorised ------------------------------------------------------------------
    QString logEnvio;
    NoEDoc(nota, [&](TF_eDoc& t) {
        ui::testing::UserClick(*t.btnEnvia);
        logEnvio = t.RichProgresso->Lines().List().join('\n');
    });
    ASSERT_EQ(CampoNota(id, "SITUACAO").toString(), "A") << logEnvio.toStdString() << dialogs.Texts().join('\n').toStdString();
    const QString nfeProc = CampoNota(id, "ARQUIVO_NFE").toString();
    EXPECT_EQ(ConfereXml(nfeProc, chave + "-procNFe.xml", "procNFe_v4.00.xsd", "infNFe").toStdString(), "");

    QDomDocument doc;
    ASSERT_TRUE(bool(doc.setContent(nfeProc))) << nfeProc.left(300).toStdString();
    const QDomElement inf = doc.documentElement().firstChildElement("NFe").firstChildElement("infNFe");
    ASSERT_FALSE(inf.isNull()) << nfeProc.left(300).toStdString();
    int n = 0;
    for (QDomElement det = inf.firstChildElement("det"); !det.isNull(); det = det.nextSiblingElement("det"), ++n) {
        ASSERT_LT(n, 2);
        const Caixa& c = kCaixas[n];
        SCOPED_TRACE(QStringLiteral("item %1").arg(n + 1).toStdString());
        const QDomElement imposto = det.firstChildElement("imposto");
        EXPECT_EQ(Em(det, "prod/vProd"), c.vProd);
        const QDomElement icms = imposto.firstChildElement("ICMS").firstChildElement("ICMS20");
        ASSERT_FALSE(icms.isNull());
        EXPECT_EQ(Em(icms, "orig"), "0");
        EXPECT_EQ(Em(icms, "CST"), "20");
        EXPECT_DOUBLE_EQ(Em(icms, "pRedBC").toDouble(), 40.0);
        EXPECT_EQ(Em(icms, "vBC"), c.vBC);
        EXPECT_DOUBLE_EQ(Em(icms, "pICMS").toDouble(), 17.0);
        EXPECT_EQ(Em(icms, "vICMS"), c.vICMS);
        EXPECT_EQ(Em(icms, "vICMSDeson"), c.vICMSDeson);
        EXPECT_EQ(Em(icms, "motDesICMS"), "9");
        const QDomElement pis = imposto.firstChildElement("PIS").firstChildElement("PISAliq");
        EXPECT_EQ(Em(pis, "CST"), "01");
        EXPECT_EQ(Em(pis, "vBC"), c.basePisCofins);
        EXPECT_DOUBLE_EQ(Em(pis, "pPIS").toDouble(), 1.65);
        EXPECT_EQ(Em(pis, "vPIS"), c.vPIS);
        const QDomElement cofins = imposto.firstChildElement("COFINS").firstChildElement("COFINSAliq");
        EXPECT_EQ(Em(cofins, "CST"), "01");
        EXPECT_EQ(Em(cofins, "vBC"), c.basePisCofins);
        EXPECT_DOUBLE_EQ(Em(cofins, "pCOFINS").toDouble(), 7.6);
        EXPECT_EQ(Em(cofins, "vCOFINS"), c.vCOFINS);
    }
    EXPECT_EQ(n, 2);
    // The totals are the items' sums; the note's value is its products (no discount, ST, IPI or other
    // expense; the relief is not deducted).
    const QDomElement tot = inf.firstChildElement("total").firstChildElement("ICMSTot");
    const std::pair<const char*, const char*> totais[] = {
        {"vBC", "51.00"},  {"vICMS", "8.67"}, {"vICMSDeson", "6.97"}, {"vBCST", "0.00"}, {"vST", "0.00"},
        {"vProd", "85.00"}, {"vDesc", "0.00"}, {"vIPI", "0.00"},      {"vPIS", "1.25"},  {"vCOFINS", "5.80"},
        {"vOutro", "0.00"}, {"vNF", "85.00"}};
    for (const auto& [campo, valor] : totais) EXPECT_DOUBLE_EQ(Em(tot, campo).toDouble(), QString::fromLatin1(valor).toDouble()) << campo;
    // The note's volumes (its items' 11 + 6 boxes) and weights (13,2 + 7,2 kg, gross as net).
    // The freight's modality the note's header keeps (its proposal, "0 - Contratação do Frete por conta do
    // Remetente (CIF)"), as the layout codes it.
    EXPECT_EQ(Em(inf.firstChildElement("transp"), "modFrete"), "0");
    const QDomElement vol = inf.firstChildElement("transp").firstChildElement("vol");
    EXPECT_EQ(Em(vol, "qVol"), "17");
    EXPECT_EQ(Em(vol, "pesoL"), "20.400");
    EXPECT_EQ(Em(vol, "pesoB"), "20.400");

    // ---- "Imprime": the DANFE prints the items' ICMS, the totals and the weights --------------------------
    // The note issued is listed among the "Emitidas".
    if (!tela->CkbEmitidas->Checked()) ui::testing::UserClick(*tela->CkbEmitidas);
    ui::testing::UserClick(*tela->B_Localiza);
    const QStringList antes = NaSaida("*.pdf");
    NoEDoc(nota, [&](TF_eDoc& t) { ui::testing::UserClick(*t.btnImprime); });
    const QStringList impressos = estrada::Novos(antes, NaSaida("*.pdf"));
    ASSERT_EQ(impressos.size(), 1) << dialogs.Texts().join('\n').toStdString();
    const QString texto = estrada::TextoPdf(QDir(Saida()).filePath(impressos[0]));
    // Each item's line: CST 020, CFOP, unit, quantity, price, value, ICMS base, ICMS, IPI and the ICMS rate;
    // the tax box: ICMS base, ICMS, ST base, ST, import tax, PIS, products, and on its second line freight,
    // insurance, discount, other expenses, IPI, COFINS and the note's value; the volumes and weights.
    for (const char* trecho : {"020 5102 UN 11,0000 5,0000 55,00 33,00 5,61 0,00 17,00",
                               "020 5102 UN 6,0000 5,0000 30,00 18,00 3,06 0,00 17,00",
                               "V. TOTAL PRODUTOS 51,00 8,67 0,00 0,00 0,00 1,25 85,00",
                               "V. TOTAL DA NOTA 0,00 0,00 0,00 0,00 0,00 5,80 85,00",
                               "PESO BRUTO PESO LÍQUIDO 17 20,400 20,400"})
        EXPECT_TRUE(texto.contains(QString::fromUtf8(trecho))) << trecho << "\n" << texto.toStdString();

    EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
    ConfereBanco();
}

}  // namespace
