// The first-generation import on the demo installation: the demo carrier's CT-e 1.04 with three price
// components (the risk fee without a parameter of its own), two paper notes and an electronic note of its
// sender, under the demo's category of freight for that layout, opened as the entry dialog opens it.

#include "core/U_DataModule_Library.h"
#include "incoming/xml/U_Dados_XML_Novo.h"
#include "incoming/xml/U_Nota_Entrada_DE_PARA_Produtos.h"
#include "platform/data/Field.h"
#include "platform/hostdb/Connection.h"
#include "platform/hostdb/routines/PackageState.h"
#include "platform/ui/Editors.h"
#include "platform/ui/StdCtrls.h"
#include "platform/ui/Testing.h"

using namespace ui::testing;

namespace {

// The document whose figures the test relies on. The components add up to the total (100.00 +
// 12.00 + 8.00 = 120.00), which is also vRec and vOrig, and 12 percent of that gives the vICMS of
// 14.40. The group rem holds the three notes in the order the related documents are expected: mod
// 01, mod 04, then the key. Change a component, a model or the CFOP 5353 and the expected rows
// must follow.
const QString kCTe104 = QStringLiteral(
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?><cteProc xmlns=\"http://www.portalfiscal.inf.br/cte\" versao=\"1.04\">"
    "<CTe><infCte Id=\"CTe35240377888999000181570010000009991000000017\" versao=\"1.04\"><ide><CFOP>5353</CFOP>"
    "<mod>57</mod><serie>1</serie><nCT>999</nCT><dhEmi>2024-03-07T10:00:00-03:00</dhEmi></ide>"
    "<emit><CNPJ>77888999000181</CNPJ></emit>"
    "<rem><CNPJ>44555666000343</CNPJ>"
    "<infNF><serie>1</serie><nDoc>201</nDoc><dEmi>2024-03-01</dEmi><vNF>50.00</vNF><mod>01</mod></infNF>"
    "<infNF><serie>2</serie><nDoc>202</nDoc><dEmi>2024-03-02</dEmi><vNF>60.00</vNF><mod>04</mod></infNF>"
    "<infNFe><chave>35240399888777000100550010000009991000000016</chave></infNFe></rem>"
    "<dest><CNPJ>11222333000181</CNPJ></dest>"
    "<vPrest><vTPrest>120.00</vTPrest><vRec>120.00</vRec><Comp><xNome>FRETE PESO</xNome><vComp>100.00</vComp></Comp>"
    "<Comp><xNome>PEDAGIO</xNome><vComp>12.00</vComp></Comp><Comp><xNome>GRIS</xNome><vComp>8.00</vComp></Comp></vPrest>"
    "<imp><ICMS><ICMS00><CST>00</CST><vBC>120.00</vBC><pICMS>12.00</pICMS><vICMS>14.40</vICMS></ICMS00></ICMS></imp>"
    "<infCTeNorm><cobr><fat><nFat>999</nFat><vOrig>120.00</vOrig></fat></cobr></infCTeNorm></infCte></CTe></cteProc>");

class ImportacaoV1Demo : public UiTest {
  protected:
    // The connection is opened in the initializer list, so the body can hand it to Data_Base().
    // Company 1 goes into the session's package state, the same number the test gives to
    // codEmpresa.
    ImportacaoV1Demo() : conexao(hostdb::Connection::openMemory(true)) {
        DataModule_Library = new TDataModule_Library();
        Data_Base().SetHandle(conexao);
        conexao->packageState(hostdb::routines::kEmpresaAtual) = 1;
    }
    // The body runs before the member conexao is released, so the connection still exists while
    // the data module is deleted. The global pointer is then cleared, since it outlives the
    // fixture.
    ~ImportacaoV1Demo() override {
        delete DataModule_Library;
        DataModule_Library = nullptr;
    }
    std::shared_ptr<hostdb::Connection> conexao;
};

TEST_F(ImportacaoV1Demo, TheCarriersCteGetsOneRowPerComponentAndItsSendersNotes) {
    TF_Dados_XML_Novo dialogo(nullptr);
    dialogo.codEmpresa = 1;
    // Index 1 is the CT-e choice. It is set before the import screen is built on the dialog.
    dialogo.RGPTIPO->SetItemIndex(1);
    auto* t = new TF_Nota_Entrada_DE_PARA_Produtos(&dialogo);
    t->XMLDocument1.XML.append(kCTe104);
    // Reads the text and writes the recipient into the dialog, which is why CNPJDestinatario can
    // be checked before the screen is shown.
    t->ExecutaWS();
    EXPECT_EQ(dialogo.CNPJDestinatario, QStringLiteral("11222333000181"));
    t->Show();
    // The entry date comes first. The category takes effect when its box loses the focus, so
    // moving back to the date is the step that fills the caption and the rows.
    UserType(*t->edt_Data, QStringLiteral("15/03/2024"));
    UserFocus(*t->edt_CategoriaEntrada);
    UserType(*t->edt_CategoriaEntrada, QStringLiteral("12800"));
    UserFocus(*t->edt_Data);
    EXPECT_EQ(t->lblCategoria->Caption(), QStringLiteral("Frete CT-e 1.04"));
    EXPECT_TRUE(dialogs.Texts().isEmpty()) << dialogs.Texts().join(QLatin1Char('|')).toStdString();
    QStringList itens;
    for (t->RxMemoryData.First(); !t->RxMemoryData.Eof(); t->RxMemoryData.Next())
        itens << QStringList{t->RxMemoryData.FieldByName(QStringLiteral("ProdutoDescricao"))->AsString(),
                             t->RxMemoryData.FieldByName(QStringLiteral("ProdutoPara"))->AsString(),
                             t->RxMemoryData.FieldByName(QStringLiteral("CfopPara"))->AsString()}
                     .join(QLatin1Char('|'));
    // Sorted, so the check does not depend on the order in which the rows were loaded.
    itens.sort();
    // GRIS has no parameter and takes 12801 from PEDAGIO, the component before it. The 12800
    // beside FRETE PESO is a material, though the category typed above has the same digits.
    EXPECT_EQ(itens, (QStringList{QStringLiteral("FRETE PESO|12800|2353"), QStringLiteral("GRIS|12801|2353"),
                                  QStringLiteral("PEDAGIO|12801|2353")}));
    QStringList especies;
    for (t->RxMemoryDocRelacionados.First(); !t->RxMemoryDocRelacionados.Eof(); t->RxMemoryDocRelacionados.Next())
        especies << t->RxMemoryDocRelacionados.FieldByName(QStringLiteral("especie"))->AsString();
    // Not sorted: the order is that of the document, and mod 01 becomes NF, mod 04 NFP and a bare
    // key NFe.
    EXPECT_EQ(especies, (QStringList{QStringLiteral("NF"), QStringLiteral("NFP"), QStringLiteral("NFe")}));
    const QString saida = qEnvironmentVariable("CORVANA_TEST_OUTPUT");
    // The picture is written only when the environment names a folder; the layout is checked
    // either way.
    if (!saida.isEmpty()) { EXPECT_TRUE(t->RenderToPng(saida + QStringLiteral("/incoming_importacao_xml_v1_demo.png"))); }
    ExpectCleanLayout(*t);
}

}  // namespace
