// A supplier's product code learnt by one import and proposed by the next, in each generation of the XML
// import screen: the clerk imports the supplier's NF-e, maps its items to the own materials and saves; the
// supplier's next NF-e comes with those materials proposed. The saves keep only the code's digits.

#include <QFile>
#include <QTemporaryDir>
#include <functional>
#include <memory>

#include "core/tests/SessaoTeste.h"
#include "incoming/xml/U_Nota_Entrada_DE_PARA_Produtos.h"
#include "incoming/xml/U_Nota_Entrada_DE_PARA_Produtos_V2_Novo.h"
#include "incoming/xml/U_Nota_Entrada_DE_PARA_Produtos_V3_Novo.h"
#include "platform/data/Field.h"
#include "platform/edocs/TspdNFe.h"
#include "platform/rtl/Exceptions.h"
#include "platform/ui/Editors.h"
#include "platform/ui/StdCtrls.h"

using namespace ui::testing;

namespace {

// Checks that a material chosen for a supplier's product code in one import is proposed in the
// next, for three generations of the import screen. Chave and NFe build the supplier's notes,
// Importa loads one into a screen, and Mapeia and Grava act as the clerk. AprendeEPropoe joins
// them: import 101, map, save, look at the stored codes, import 102. The first screen is destroyed
// before the second import, so the proposal can only travel through the database. The key in the
// XML, in the screen and in the settings file has to come from the same Chave call.
QString Chave(int numero) {
    return QStringLiteral("352403445556660001995500100000%1100000001%2").arg(numero, 4, 10, QLatin1Char('0')).arg(numero % 10);
}

// The supplier's NF-e number `numero` with two items: "P002" (letters and digits) and "4711" (digits only).
QString NFe(int numero) {
    const QString chave = Chave(numero);
    QString det;
    int n = 1;
    // The amounts agree with each other: 5 units at 10.00 make 50.00 an item, 18% ICMS on that is
    // 9.00, and two items give the 100.00 of the totals and of the single instalment. Change them
    // together.
    for (const char* codigo : {"P002", "4711"})
        det += QStringLiteral(
                   "<det nItem=\"%1\"><prod><cProd>%2</cProd><xProd>PRODUTO %2</xProd><CFOP>5102</CFOP><uCom>UN</uCom>"
                   "<qCom>5.0000</qCom><vUnCom>10.00</vUnCom><vProd>50.00</vProd></prod><imposto><ICMS><ICMS00><orig>0</orig>"
                   "<CST>00</CST><vBC>50.00</vBC><pICMS>18.00</pICMS><vICMS>9.00</vICMS></ICMS00></ICMS><IPI><IPINT><CST>53"
                   "</CST></IPINT></IPI><PIS><PISNT><CST>07</CST></PISNT></PIS><COFINS><COFINSNT><CST>07</CST></COFINSNT>"
                   "</COFINS></imposto></det>")
                   .arg(n++)
                   .arg(QLatin1String(codigo));
    // The arg calls bind to this first literal alone, before the item text is joined on, so
    // nothing in the items is taken for a placeholder.
    return QStringLiteral(
               "<?xml version=\"1.0\" encoding=\"UTF-8\"?><nfeProc xmlns=\"http://www.portalfiscal.inf.br/nfe\" "
               "versao=\"4.00\"><NFe><infNFe Id=\"NFe%1\" versao=\"4.00\"><ide><mod>55</mod><serie>1</serie><nNF>%2</nNF>"
               "<dhEmi>2024-03-07T10:00:00-03:00</dhEmi></ide><emit><CNPJ>44555666000199</CNPJ><xNome>DISTRIBUIDORA AURORA "
               "LTDA</xNome></emit><dest><CNPJ>11222333000181</CNPJ></dest>")
               .arg(chave)
               .arg(numero) +
           det +
           QStringLiteral("<total><ICMSTot><vProd>100.00</vProd><vNF>100.00</vNF></ICMSTot></total><transp><modFrete>9"
                          "</modFrete></transp><cobr><dup><nDup>001</nDup><dVenc>2024-04-10</dVenc><vDup>100.00</vDup></dup>"
                          "</cobr></infNFe></NFe></nfeProc>");
}

class MapeamentoFornecedor : public SessaoTeste {
  protected:
    void SetUp() override {
        SessaoTeste::SetUp();
        // The server's day is fixed to the entry date that Importa types, so the test does not
        // depend on the day it runs.
        conexao->setServerClock(QDateTime(QDate(2024, 3, 20), QTime(10, 0)));
        // The tax numbers of supplier 500 and company 1 are those of the note's issuer and
        // recipient. The fiscal codes already have their mappings (5102 to 1102, PIS/COFINS 07 to
        // 70), which leaves the materials as the part the clerk must map before saving.
        for (const char* s : {
                 "INSERT INTO VELDA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, CGC, UF) VALUES (1, 'MATRIZ', '11222333000181', 'SP')",
                 "INSERT INTO VELDA_VEN.ENTIDADE (ID_ENTIDADE, NOME, CPF_CNPJ, UF) VALUES (10, 'DISTRIBUIDORA AURORA LTDA', "
                 "'44555666000199', 'SP')",
                 "INSERT INTO VELDA_MAT.FORNECEDOR (CODIGO_FORNECEDOR, ID_ENTIDADE, RAZAO_SOCIAL, CGC, UF) VALUES "
                 "(500, 10, 'DISTRIBUIDORA AURORA LTDA', '44555666000199', 'SP')",
                 "INSERT INTO VELDA_MAT.CATEGORIA_NOTA_ENTRADA (SEQUENCIAL_CATEGORIA_NOTA_ENT, DESCRICAO) VALUES (10, 'COMPRA')",
                 "INSERT INTO VELDA_MAT.NATUREZA_OPERACAO (CODIGO_NATUREZA_OPERACAO, NOME, OPERACAO, TIPO_NATUREZA) "
                 "VALUES (1102, 'COMPRA', 'E', 'DE')",
                 "INSERT INTO VELDA_FIS.SITUACAO_TRIBUTARIA (CODIGO_SITUACAO_TRIBUTARIA, DESCRICAO, CODIGO_TIPO_TRIBUTACAO, "
                 "CODIGO_TIPO_REDUCAO) VALUES ('000', 'TRIBUTADA', 1, 0)",
                 "INSERT INTO VELDA_FIS.SITUACAO_TRIBUTARIA_IPI (CODIGO_SITUACAO_IPI, DESCRICAO, OPERACAO, CODIGO_TIPO_TRIBUTACAO) "
                 "VALUES ('053', 'IPI 053', 'E', 2)",
                 "INSERT INTO VELDA_FIS.SITUACAO_TRIBUTARIA_PIS_COFINS (CODIGO_SITUACAO_PIS_COFINS, DESCRICAO, OPERACAO, "
                 "CODIGO_TIPO_TRIBUTACAO) VALUES ('70', 'SEM CREDITO', 'E', 2)",
                 "INSERT INTO VELDA_FIS.MODELO_DOCUMENTO_EFD (ID_MODELO_DOCUMENTO_EFD, CODIGO) VALUES (55, '55')",
                 "INSERT INTO VELDA_MAT.UNIDADE_MEDIDA (CODIGO_UNIDADE_MEDIDA, DESCRICAO) VALUES ('UN', 'UNIDADE')",
                 // What earlier imports of the category taught for the fiscal codes.
                 "INSERT INTO VELDA_MAT.DEPARA_NATUREZA_OPERACAO VALUES (1, 10, '5102', '1102')",
                 "INSERT INTO VELDA_MAT.DEPARA_SITUACAO_TRIBUTARIA VALUES (1, 10, '000', '000')",
                 "INSERT INTO VELDA_MAT.DEPARA_SITUACAO_TRIBUTARIA_IPI VALUES (1, 10, '053', '053')",
                 "INSERT INTO VELDA_MAT.DEPARA_ST_PIS_COFINS VALUES (1, 10, '07', '70')",
             })
            Sql(QString::fromUtf8(s));
        // Both materials convert UN at factor 1 and have a stock row in warehouse 1, the warehouse
        // Mapeia enters.
        for (int m : {10, 11}) {
            Sql(QStringLiteral("INSERT INTO VELDA_MAT.MATERIAL (CODIGO_MATERIAL, UNIDADE_MEDIDA, DESCRICAO, SITUACAO, "
                               "APLICACAO_DIRETA) VALUES (%1, 'UN', 'MATERIAL %1', 'D', 0)")
                    .arg(m));
            Sql(QStringLiteral("INSERT INTO VELDA_MAT.CONVERSAO_UNIDADE VALUES (%1, 'UN', 1, 1)").arg(m));
            Sql(QStringLiteral("INSERT INTO VELDA_MAT.ESTOQUE (CODIGO_ALMOXARIFADO, CODIGO_MATERIAL) VALUES (1, %1)").arg(m));
        }
        conexao->commit();
        // The recipient's confirmation that follows the third generation's save is registered.
        QFile resposta(pasta.filePath(QStringLiteral("manifesto.xml")));
        ASSERT_TRUE(resposta.open(QIODevice::WriteOnly));
        resposta.write("<retEnvEvento><cStat>128</cStat><retEvento><infEvento><cStat>135</cStat><xMotivo>Evento registrado"
                       "</xMotivo></infEvento></retEvento></retEnvEvento>");
        resposta.close();
        QFile ini(pasta.filePath(QStringLiteral("nfeConfig.ini")));
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
        // Only note 101 needs an answer, since 102 is loaded but never saved.
        ini.write(QStringLiteral("[MANIFESTACAO]\r\n%1=manifesto.xml\r\n").arg(Chave(101)).toUtf8());
        ini.close();
        qputenv("CORVANA_HOST_DIR", pasta.path().toUtf8());
        // This list is static and outlives the test, so it is emptied here and again in TearDown.
        edocs::TspdNFe::ManifestacoesEnviadas().clear();
    }
    void TearDown() override {
        // A global switch shared with other tests; it is put back whatever the test did.
        ImportacaoAutomatica = false;
        edocs::TspdNFe::ManifestacoesEnviadas().clear();
        qunsetenv("CORVANA_HOST_DIR");
        SessaoTeste::TearDown();
    }
    // A member, so the folder lasts for the whole test and is deleted after TearDown has removed
    // the variable pointing to it.
    QTemporaryDir pasta;
    // The screen of a generation with the supplier's NF-e loaded, the entry date and the category typed.
    template <class Tela>
    std::unique_ptr<Tela> Importa(int numero) {
        auto t = std::make_unique<Tela>(nullptr);
        t->CodigoEmpresa = 1;
        t->UfEmpresa = QStringLiteral("SP");
        t->nEspecie = QStringLiteral("NFE");
        t->nChaveAcesso = Chave(numero);  // as the entry dialog hands it over
        // The document is made inactive before its lines are replaced with the note's text;
        // ExecutaWS follows once the new text is in place.
        t->XMLDocument1.SetActive(false);
        t->XMLDocument1.XML.clear();
        t->XMLDocument1.XML.append(NFe(numero));
        t->ExecutaWS(QStringLiteral("NFE"));
        t->Show();
        UserType(*t->edt_Data, QStringLiteral("20/03/2024"));
        // Moving the focus is part of the input: a field's exit handling runs when it is left. The
        // date is left here, the category by the return to the date field below.
        UserFocus(*t->edt_CategoriaEntrada);
        UserType(*t->edt_CategoriaEntrada, QStringLiteral("10"));
        UserFocus(*t->edt_Data);
        return t;
    }
    // The own material proposed for each supplier code, "code=material".
    static QStringList Propostos(TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo& t) {
        // The parameter is the third-generation type, and AprendeEPropoe passes the screens of all
        // three generations to it.
        QStringList r;
        // Ordering by item number gives the order of the note, so P002 comes before 4711 in the
        // expected lists.
        t.RxMemoryData.SetIndexFieldNames(QStringLiteral("id_item"));
        for (t.RxMemoryData.First(); !t.RxMemoryData.Eof(); t.RxMemoryData.Next())
            r << t.RxMemoryData.FieldByName(QStringLiteral("ProdutoDe"))->AsString() + QLatin1Char('=') +
                     t.RxMemoryData.FieldByName(QStringLiteral("ProdutoPara"))->AsString();
        return r;
    }
    // The clerk picks the own material of each row in the grid.
    static void Mapeia(TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo& t) {
        auto& m = t.RxMemoryData;
        for (const auto& [codigo, material] : {std::pair{"P002", "10"}, std::pair{"4711", "11"}}) {
            // A failed ASSERT leaves just this function, not the test; the save would then run
            // with rows unmapped.
            ASSERT_TRUE(m.Locate(QStringLiteral("ProdutoDe"), QLatin1String(codigo)));
            ui::Control::Guarded([&] {
                // Setting the material can post the row by itself. The state is therefore checked
                // again before the warehouse is entered, and Post is called only if the row is
                // still being edited.
                if (m.State() == data::dsBrowse) m.Edit();
                m.FieldByName(QStringLiteral("ProdutoPara"))->SetAsString(QLatin1String(material));
                if (m.State() == data::dsBrowse) m.Edit();
                m.FieldByName(QStringLiteral("CodigoAlmoxarifado"))->SetAsFloat(1);
                if (m.State() != data::dsBrowse) m.Post();
            });
        }
    }
    // Turns the outcome into text: empty when the save went through, "abort" for the silent
    // exception, otherwise the exception's message. EAbort is caught first so that it is told
    // apart from the others.
    QString Grava(TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo& t) {
        try {
            t.B_GravaClick(t);
            return QString();
        } catch (const rtl::EAbort&) {
            return QStringLiteral("abort");
        } catch (const rtl::Exception& e) {
            return e.Message();
        }
    }
    // Reads the table and not the screen, giving "material=supplier code" for supplier 500 in the
    // order of the materials.
    QStringList Mapeamentos() {
        data::Query q(&Data_Base());
        q.SQL().SetText(QStringLiteral("SELECT CODIGO_MATERIAL || '=' || CODIGO_MATERIAL_FORNECEDOR FROM VELDA_MAT.MATERIAL_FORNECEDOR "
                                       "WHERE CODIGO_FORNECEDOR = 500 ORDER BY CODIGO_MATERIAL"));
        q.Open();
        QStringList r;
        for (; !q.Eof(); q.Next()) r << q.Fields(0)->AsString();
        return r;
    }
    template <class Tela>
    void AprendeEPropoe(const char* geracao) {
        // Names the generation in each failure, since the three tests share these lines.
        SCOPED_TRACE(geracao);
        {
            // The inner block destroys the screen after the save, so nothing it held in memory can
            // reach the second import.
            auto t = Importa<Tela>(101);
            EXPECT_EQ(Propostos(*t), (QStringList{"P002=", "4711="}));
            Mapeia(*t);
            EXPECT_EQ(Grava(*t), QString()) << dialogs.Texts().join(QStringLiteral(" | ")).toStdString();
        }
        // The codes as the saves keep them: the digits only.
        EXPECT_EQ(Mapeamentos(), (QStringList{"10=002", "11=4711"}));
        dialogs.ClearCalls();
        auto t = Importa<Tela>(102);
        // The table holds "002", yet the note's "P002" must still find material 10, so the match
        // has to work on the digits. "4711" is the same in both forms.
        EXPECT_EQ(Propostos(*t), (QStringList{"P002=10", "4711=11"}));
    }
};

// Every generation starts from a fresh fixture and must learn the codes itself.
TEST_F(MapeamentoFornecedor, ThirdGeneration) {
    AprendeEPropoe<TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo>("V3");
}

TEST_F(MapeamentoFornecedor, SecondGeneration) {
    AprendeEPropoe<TF_Nota_Entrada_DE_PARA_Produtos_V2_Novo>("V2");
}

TEST_F(MapeamentoFornecedor, FirstGeneration) {
    AprendeEPropoe<TF_Nota_Entrada_DE_PARA_Produtos>("V1");
}

}  // namespace
