// The second-generation import on the demo installation: the demo carrier's CT-e 2.00 with two price
// components, three paper notes and an electronic note the company does not have, under the demo's
// category of freight by components.

#include "core/U_DataModule_Library.h"
#include "incoming/xml/U_Nota_Entrada_DE_PARA_Produtos_V2_Novo.h"
#include "platform/data/Field.h"
#include "platform/hostdb/Connection.h"
#include "platform/hostdb/routines/PackageState.h"
#include "platform/ui/Editors.h"
#include "platform/ui/Testing.h"

using namespace ui::testing;

namespace {

// The two components add up to the service total (100.00 + 12.50 = 112.50). The models are written
// differently on purpose of coverage: "01" and the unpadded "1" both have to come out as NF, "04"
// as NFP, and the infNFe key as NFe.
const QString kCTe200 = QStringLiteral(
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?><cteProc xmlns=\"http://www.portalfiscal.inf.br/cte\" versao=\"2.00\">"
    "<CTe><infCte Id=\"CTe35240377888999000181570010000008881000000018\" versao=\"2.00\"><ide><CFOP>5353</CFOP>"
    "<mod>57</mod><serie>1</serie><nCT>888</nCT><dhEmi>2024-03-07T10:00:00-03:00</dhEmi></ide>"
    "<emit><CNPJ>77888999000181</CNPJ></emit><dest><CNPJ>61585865000151</CNPJ></dest>"
    "<vPrest><vTPrest>112.50</vTPrest><vRec>112.50</vRec><Comp><xNome>FRETE PESO</xNome><vComp>100.00</vComp></Comp>"
    "<Comp><xNome>PEDAGIO</xNome><vComp>12.50</vComp></Comp></vPrest>"
    "<imp><ICMS><ICMS00><CST>00</CST><vBC>112.50</vBC><pICMS>12.00</pICMS><vICMS>13.50</vICMS></ICMS00></ICMS></imp>"
    "<infCTeNorm><infDoc>"
    "<infNF><serie>1</serie><nDoc>101</nDoc><dEmi>2024-03-01</dEmi><vNF>50.00</vNF><mod>01</mod></infNF>"
    "<infNF><serie>2</serie><nDoc>102</nDoc><dEmi>2024-03-02</dEmi><vNF>60.00</vNF><mod>04</mod></infNF>"
    "<infNF><serie>3</serie><nDoc>103</nDoc><dEmi>2024-03-03</dEmi><vNF>70.00</vNF><mod>1</mod></infNF>"
    "<infNFe><chave>35240399888777000100550010000009991000000016</chave></infNFe>"
    "</infDoc><cobr><fat><nFat>888</nFat><vOrig>112.50</vOrig></fat></cobr></infCTeNorm></infCte></CTe></cteProc>");

class ImportacaoV2Demo : public UiTest {
  protected:
    // No row is inserted here, so the test relies on what the connection holds once opened. The
    // global data module must exist and have its handle before a screen is built. The package
    // state's company is the same 1 the test gives the screen.
    ImportacaoV2Demo() : conexao(hostdb::Connection::openMemory(true)) {
        DataModule_Library = new TDataModule_Library();
        Data_Base().SetHandle(conexao);
        conexao->packageState(hostdb::routines::kEmpresaAtual) = 1;
    }
    // The global is set back to null so that no later test in the process finds a dangling
    // pointer. The connection member outlives this body, so the data module goes first.
    ~ImportacaoV2Demo() override {
        delete DataModule_Library;
        DataModule_Library = nullptr;
    }
    std::shared_ptr<hostdb::Connection> conexao;
};

TEST_F(ImportacaoV2Demo, TheCarriersCteGetsOneRowPerComponentAndItsRelatedNotes) {
    // As a local, the screen is destroyed before the fixture's destructor deletes the data module.
    TF_Nota_Entrada_DE_PARA_Produtos_V2_Novo t(nullptr);
    t.CodigoEmpresa = 1;
    t.UfEmpresa = QStringLiteral("SP");
    t.nEspecie = QStringLiteral("CTE");
    // ExecutaWS receives the species but not the text, so the XML has to be in the component
    // before the call.
    t.XMLDocument1.XML.append(kCTe200);
    t.ExecutaWS(QStringLiteral("CTE"));
    t.Show();
    UserType(*t.edt_Data, QStringLiteral("15/03/2024"));
    // Moving focus to the category and then back to the date is what triggers the category's exit.
    // The date is typed first so that it is already there when the exit runs.
    UserFocus(*t.edt_CategoriaEntrada);
    UserType(*t.edt_CategoriaEntrada, QStringLiteral("12600"));
    UserFocus(*t.edt_Data);
    EXPECT_EQ(t.lblCategoria->Caption(), QStringLiteral("Frete por componente"));
    EXPECT_TRUE(dialogs.Texts().isEmpty()) << dialogs.Texts().join(QLatin1Char('|')).toStdString();
    QStringList itens;
    for (t.RxMemoryData.First(); !t.RxMemoryData.Eof(); t.RxMemoryData.Next())
        itens << QStringList{t.RxMemoryData.FieldByName(QStringLiteral("ProdutoDescricao"))->AsString(),
                             t.RxMemoryData.FieldByName(QStringLiteral("ProdutoPara"))->AsString(),
                             t.RxMemoryData.FieldByName(QStringLiteral("CfopPara"))->AsString()}
                     .join(QLatin1Char('|'));
    // Sorting makes the comparison independent of row order. The species below are left unsorted,
    // so their document order is part of the check.
    itens.sort();
    EXPECT_EQ(itens, (QStringList{QStringLiteral("FRETE PESO|12600|1353"), QStringLiteral("PEDAGIO|12601|1353")}));
    QStringList especies;
    for (t.RxMemoryDocRelacionados.First(); !t.RxMemoryDocRelacionados.Eof(); t.RxMemoryDocRelacionados.Next())
        especies << t.RxMemoryDocRelacionados.FieldByName(QStringLiteral("especie"))->AsString();
    EXPECT_EQ(especies, (QStringList{QStringLiteral("NF"), QStringLiteral("NFP"), QStringLiteral("NF"), QStringLiteral("NFe")}));
    // The demo carrier's freight titles follow its plan of three instalments.
    EXPECT_EQ(t.RxMTitulos.RecordCount(), 3);
    // The picture is rendered when the variable names a folder; the layout check runs either way.
    const QString saida = qEnvironmentVariable("CORVANA_TEST_OUTPUT");
    if (!saida.isEmpty()) { EXPECT_TRUE(t.RenderToPng(saida + QStringLiteral("/incoming_importacao_xml_v2_demo.png"))); }
    ExpectCleanLayout(t);
}

}  // namespace
