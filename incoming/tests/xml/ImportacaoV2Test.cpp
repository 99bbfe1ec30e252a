// The second-generation import screen (NF-e 3.10, CT-e 2.00): what it loads, what its category exit
// proposes, and how it refuses a value (a box prefixed by the never-filled nNF, then a silent stop).

#include "core/tests/SessaoTeste.h"
#include "incoming/xml/U_Nota_Entrada_DE_PARA_Produtos_V2_Novo.h"
#include "platform/data/Field.h"
#include "platform/rtl/Exceptions.h"
#include "platform/ui/Editors.h"
#include "platform/ui/GridDBGrid.h"
#include "platform/ui/StdCtrls.h"

using namespace ui::testing;

namespace {

// Lists go through std::string so that a failed expectation prints readable text.
std::string J(const QStringList& l) {
    return l.join(QStringLiteral(" | ")).toStdString();
}

// NF-e 3.10 items: cProd, xPed, the prod values and the IPI group.
struct ItemNFe {
    // The last three strings are raw XML, inserted unescaped. An empty xPed or ipi leaves its
    // element out, while an empty pis is replaced by a PISNT group with CST 07.
    QString cProd, xPed, valores, ipi, pis;
};

// The totals and the single instalment are constants: 190.00 fits two items of 95.00, and a call
// with one or three items still gets the same figures. The ICMS group is also the same for every
// item, CST 20 with a reduction of 10.00.
QString NFe310(const std::vector<ItemNFe>& itens) {
    QString det;
    int n = 1;
    // The item number is filled in first, and the five strings then replace %2 to %6 in a single
    // pass, so a percent sign inside one of them is not taken for a placeholder. The argument
    // order is that of the placeholders, not of the struct: valores comes before xPed. Since %2
    // appears twice, code "B" also gives the description "ITEM B", which the missing-rule test
    // looks for.
    for (const ItemNFe& i : itens)
        det += QStringLiteral(
                   "<det nItem=\"%1\"><prod><cProd>%2</cProd><xProd>ITEM %2</xProd><CFOP>5102</CFOP><uCom>KG</uCom>"
                   "<qCom>10.0000</qCom><vUnCom>9.50</vUnCom>%3%4</prod><imposto><ICMS><ICMS20><orig>0</orig>"
                   "<CST>20</CST><pRedBC>10.00</pRedBC><vBC>85.50</vBC><pICMS>18.00</pICMS><vICMS>15.39</vICMS>"
                   "</ICMS20></ICMS>%5<PIS>%6</PIS><COFINS><COFINSNT><CST>07</CST></COFINSNT></COFINS></imposto></det>")
                   .arg(n++)
                   .arg(i.cProd, i.valores,
                        i.xPed.isEmpty() ? QString() : QStringLiteral("<xPed>") + i.xPed + QStringLiteral("</xPed>"),
                        i.ipi.isEmpty() ? QString() : QStringLiteral("<IPI>") + i.ipi + QStringLiteral("</IPI>"),
                        i.pis.isEmpty() ? QStringLiteral("<PISNT><CST>07</CST></PISNT>") : i.pis);
    // The issuer is supplier 500 of the fixture and the recipient is its company 1; changing
    // either CNPJ here means changing the inserted rows as well.
    return QStringLiteral(
               "<?xml version=\"1.0\" encoding=\"UTF-8\"?><nfeProc xmlns=\"http://www.portalfiscal.inf.br/nfe\" "
               "versao=\"3.10\"><NFe><infNFe Id=\"NFe35240344555666000199550010000047111000000011\" versao=\"3.10\">"
               "<ide><mod>55</mod><serie>1</serie><nNF>4711</nNF><dhEmi>2024-03-07T10:00:00-03:00</dhEmi></ide>"
               "<emit><CNPJ>44555666000199</CNPJ></emit><dest><CNPJ>11222333000181</CNPJ></dest>") +
           det +
           QStringLiteral("<total><ICMSTot><vProd>190.00</vProd><vNF>200.00</vNF></ICMSTot></total>"
                          "<cobr><dup><nDup>001</nDup><dVenc>2024-04-07</dVenc><vDup>200.00</vDup></dup></cobr>"
                          "</infNFe></NFe></nfeProc>");
}

// A CT-e 2.00 with the given price components and documents.
QString CTe200(const QString& componentes, const QString& documentos, const QString& cobranca) {
    // The service total stays at 112.50 whatever components are passed, and the ICMS rate stays at
    // 12.00. Empty arguments simply leave their part out, which is how the test of the single
    // freight row gets a document without Comp. The issuer is supplier 600 of the fixture.
    return QStringLiteral(
               "<?xml version=\"1.0\" encoding=\"UTF-8\"?><cteProc xmlns=\"http://www.portalfiscal.inf.br/cte\" "
               "versao=\"2.00\"><CTe><infCte Id=\"CTe35240377888999000155570010000007771000000017\" versao=\"2.00\">"
               "<ide><CFOP>5353</CFOP><mod>57</mod><serie>1</serie><nCT>777</nCT>"
               "<dhEmi>2024-03-07T10:00:00-03:00</dhEmi><UFIni>SP</UFIni><UFFim>RJ</UFFim></ide>"
               "<emit><CNPJ>77888999000155</CNPJ></emit><dest><CNPJ>11222333000181</CNPJ></dest>"
               "<vPrest><vTPrest>112.50</vTPrest><vRec>112.50</vRec>") +
           componentes +
           QStringLiteral("</vPrest><imp><ICMS><ICMS00><CST>00</CST><vBC>112.50</vBC><pICMS>12.00</pICMS>"
                          "<vICMS>13.50</vICMS></ICMS00></ICMS></imp><infCTeNorm><infDoc>") +
           documentos + QStringLiteral("</infDoc>") + cobranca +
           QStringLiteral("</infCTeNorm></infCte></CTe></cteProc>");
}

// The names repeat those of the two PARAMETRO_IMPORT_XML_CTE rows in SetUp, and the values add up
// to the 112.50 of the document.
const QString kDoisComponentes = QStringLiteral(
    "<Comp><xNome>FRETE PESO</xNome><vComp>100.00</vComp></Comp><Comp><xNome>PEDAGIO</xNome><vComp>12.50</vComp></Comp>");
// Models 01 and 04 have a species, 02 has none, so the third note covers the blank case. The last
// entry carries nothing but a key, for a note that SetUp does not insert.
const QString kDocumentos = QStringLiteral(
    "<infNF><serie>1</serie><nDoc>101</nDoc><dEmi>2024-03-01</dEmi><vNF>50.00</vNF><mod>01</mod></infNF>"
    "<infNF><serie>2</serie><nDoc>102</nDoc><dEmi>2024-03-02</dEmi><vNF>60.00</vNF><mod>04</mod></infNF>"
    "<infNF><serie>3</serie><nDoc>103</nDoc><dEmi>2024-03-03</dEmi><vNF>70.00</vNF><mod>02</mod></infNF>"
    "<infNFe><chave>35240399888777000166550010000009991000000019</chave></infNFe>");

class ImportacaoV2 : public SessaoTeste {
  protected:
    // The base class prepares the session first, then these rows form the smallest set the tests
    // share. Codes here reappear as expected values below, so a changed row usually means a
    // changed expectation.
    void SetUp() override {
        SessaoTeste::SetUp();
        Sql("INSERT INTO VELDA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, CGC, UF) VALUES (1, 'MATRIZ', "
            "'11222333000181', 'SP')");
        Sql("INSERT INTO VELDA_VEN.ENTIDADE (ID_ENTIDADE, NOME, CPF_CNPJ, UF) VALUES (10, 'DISTRIBUIDORA AURORA LTDA', "
            "'44555666000199', 'SP')");
        Sql("INSERT INTO VELDA_MAT.FORNECEDOR (CODIGO_FORNECEDOR, ID_ENTIDADE, RAZAO_SOCIAL, CGC, UF) VALUES "
            "(500, 10, 'DISTRIBUIDORA AURORA LTDA', '44555666000199', 'SP')");
        Sql("INSERT INTO VELDA_VEN.ENTIDADE (ID_ENTIDADE, NOME, CPF_CNPJ, UF) VALUES (20, 'TRANSPORTES RAPIDO SUL LTDA', "
            "'77888999000155', 'SP')");
        Sql("INSERT INTO VELDA_MAT.FORNECEDOR (CODIGO_FORNECEDOR, ID_ENTIDADE, RAZAO_SOCIAL, CGC, UF) VALUES "
            "(600, 20, 'TRANSPORTES RAPIDO SUL LTDA', '77888999000155', 'SP')");
        // Category 10 is the one the tests type, and the mapping and parameter rows further down
        // refer to it.
        Sql("INSERT INTO VELDA_MAT.CATEGORIA_NOTA_ENTRADA (SEQUENCIAL_CATEGORIA_NOTA_ENT, DESCRICAO) VALUES "
            "(10, 'COMPRA REVENDA')");
        // The first digit decides the type: 1102 and 1353 are stored as DE, 2353 as FE. The
        // refusal test needs 2353 to exist, so that it is turned down for its type and not as an
        // unknown code.
        for (const char* n : {"1102", "1353", "2353"})
            Sql(QStringLiteral("INSERT INTO VELDA_MAT.NATUREZA_OPERACAO (CODIGO_NATUREZA_OPERACAO, NOME, OPERACAO, "
                               "TIPO_NATUREZA) VALUES (%1, 'NATUREZA %1', 'E', '%2')")
                    .arg(QLatin1String(n), QLatin1String(n[0] == '1' ? "DE" : "FE")));
        Sql("INSERT INTO VELDA_FIS.SITUACAO_TRIBUTARIA (CODIGO_SITUACAO_TRIBUTARIA, DESCRICAO, CODIGO_TIPO_TRIBUTACAO, "
            "CODIGO_TIPO_REDUCAO) VALUES ('000', 'TRIBUTADA', 1, 0)");
        Sql("INSERT INTO VELDA_FIS.SITUACAO_TRIBUTARIA (CODIGO_SITUACAO_TRIBUTARIA, DESCRICAO, CODIGO_TIPO_TRIBUTACAO, "
            "CODIGO_TIPO_REDUCAO) VALUES ('020', 'REDUCAO', 1, 1)");
        Sql("INSERT INTO VELDA_FIS.SITUACAO_TRIBUTARIA_IPI (CODIGO_SITUACAO_IPI, DESCRICAO, OPERACAO, "
            "CODIGO_TIPO_TRIBUTACAO) VALUES ('053', 'IPI 053', 'E', 2)");
        Sql("INSERT INTO VELDA_FIS.SITUACAO_TRIBUTARIA_IPI (CODIGO_SITUACAO_IPI, DESCRICAO, OPERACAO, "
            "CODIGO_TIPO_TRIBUTACAO) VALUES ('050', 'IPI 050', 'E', 1)");
        // Situation 50 has rates of its own (1.65 and 7.6). The NF-e test depends on them being
        // filled in, because it checks that they are not taken over as defaults.
        Sql("INSERT INTO VELDA_FIS.SITUACAO_TRIBUTARIA_PIS_COFINS (CODIGO_SITUACAO_PIS_COFINS, DESCRICAO, OPERACAO, "
            "CODIGO_TIPO_TRIBUTACAO, ALIQ_PIS_NAO_CUMULATIVO, ALIQ_COFINS_NAO_CUMULATIVO) VALUES ('50', 'CREDITO', "
            "'E', 1, 1.65, 7.6)");
        Sql("INSERT INTO VELDA_FIS.SITUACAO_TRIBUTARIA_PIS_COFINS (CODIGO_SITUACAO_PIS_COFINS, DESCRICAO, OPERACAO, "
            "CODIGO_TIPO_TRIBUTACAO) VALUES ('70', 'SEM CREDITO', 'E', 2)");
        Sql("INSERT INTO VELDA_MAT.UNIDADE_MEDIDA (CODIGO_UNIDADE_MEDIDA, DESCRICAO) VALUES ('KG', 'KG')");
        Sql("INSERT INTO VELDA_MAT.UNIDADE_MEDIDA (CODIGO_UNIDADE_MEDIDA, DESCRICAO) VALUES ('UN', 'UN')");
        // The goods have APLICACAO_DIRETA 0, while the two freight materials below have 1.
        Sql("INSERT INTO VELDA_MAT.MATERIAL (CODIGO_MATERIAL, UNIDADE_MEDIDA, DESCRICAO, SITUACAO, APLICACAO_DIRETA) "
            "VALUES (1001, 'KG', 'CARNE BOVINA', 'D', 0)");
        Sql("INSERT INTO VELDA_MAT.MATERIAL (CODIGO_MATERIAL, UNIDADE_MEDIDA, DESCRICAO, SITUACAO, APLICACAO_DIRETA) "
            "VALUES (2001, 'UN', 'FRETE RODOVIARIO', 'D', 1)");
        Sql("INSERT INTO VELDA_MAT.MATERIAL (CODIGO_MATERIAL, UNIDADE_MEDIDA, DESCRICAO, SITUACAO, APLICACAO_DIRETA) "
            "VALUES (2002, 'UN', 'PEDAGIO', 'D', 1)");
        // These inserts name no columns, so the values follow the table's column order and have to
        // be adapted when that table gains or moves a column.
        Sql("INSERT INTO VELDA_MAT.CONVERSAO_UNIDADE VALUES (1001, 'KG', 1, 1)");
        Sql("INSERT INTO VELDA_MAT.CONVERSAO_UNIDADE VALUES (2001, 'UN', 1, 1)");
        Sql("INSERT INTO VELDA_MAT.CONVERSAO_UNIDADE VALUES (2002, 'UN', 1, 1)");
        // The two outgoing codes are those written by the XML builders: 5353 in the CT-e and 5102
        // in the NF-e items. They explain the 1353 and 1102 expected in CfopPara.
        Sql("INSERT INTO VELDA_MAT.DEPARA_NATUREZA_OPERACAO VALUES (1, 10, '5353', '1353')");
        Sql("INSERT INTO VELDA_MAT.DEPARA_NATUREZA_OPERACAO VALUES (2, 10, '5102', '1102')");
        // The NF-e items carry CST 07 for COFINS, so this row is the source of the 50 expected in
        // CofinsPara.
        Sql("INSERT INTO VELDA_MAT.DEPARA_ST_PIS_COFINS VALUES (1, 10, '07', '50')");
        // The two parameters differ in material, ICMS rate and PIS/COFINS situation: 2001, 12 and
        // 50 for FRETE PESO, 2002, 0 and 70 for PEDAGIO. A row that took the other component's
        // parameter would therefore show up at once.
        Sql("INSERT INTO VELDA_MAT.PARAMETRO_IMPORT_XML_CTE VALUES (1, 10, 'FRETE PESO', 2001, 'UN', '000', 12, "
            "'053', 0, '50', 1.65, 7.6)");
        Sql("INSERT INTO VELDA_MAT.PARAMETRO_IMPORT_XML_CTE VALUES (2, 10, 'PEDAGIO', 2002, 'UN', '000', 0, '053', "
            "0, '70', 0, 0)");
        conexao->commit();
    }
    // Company, state, species and text are all set before ExecutaWS reads the document, and the
    // screen is shown afterwards. No category has been entered yet, so a test that needs the
    // proposal calls Categoria next. The caller owns the screen.
    std::unique_ptr<TF_Nota_Entrada_DE_PARA_Produtos_V2_Novo> Carrega(const QString& texto, const QString& especie) {
        auto t = std::make_unique<TF_Nota_Entrada_DE_PARA_Produtos_V2_Novo>(nullptr);
        t->CodigoEmpresa = 1;
        t->UfEmpresa = QStringLiteral("SP");
        t->nEspecie = especie;
        t->XMLDocument1.XML.clear();
        t->XMLDocument1.XML.append(texto);
        t->ExecutaWS(especie);
        t->Show();
        return t;
    }
    // Leaving the category field is what makes the screen propose its items, so focus goes in, the
    // code is typed, and focus moves back to the date. The date is filled first, and just when
    // empty, so a test can set its own beforehand. The default of 15/03/2024 lies after the
    // 01/01/2024 start date used in the missing-rule test.
    void Categoria(TF_Nota_Entrada_DE_PARA_Produtos_V2_Novo& t, const QString& codigo) {
        if (t.edt_Data->IsEmpty()) UserType(*t.edt_Data, QStringLiteral("15/03/2024"));
        UserFocus(*t.edt_CategoriaEntrada);
        UserType(*t.edt_CategoriaEntrada, codigo);
        UserFocus(*t.edt_Data);
    }
    // Txt and Num read the current record, so callers position the dataset with First, Next or
    // Locate beforehand.
    static QString Txt(data::Dataset& d, const char* nome) { return d.FieldByName(QString::fromLatin1(nome))->AsString(); }
    static double Num(data::Dataset& d, const char* nome) { return d.FieldByName(QString::fromLatin1(nome))->AsFloat(); }
    // Writes one field as an edit would and leaves the record unposted, so the caller decides
    // between Post and Cancel. Callers count on control returning from Guarded after a refusal,
    // because they check the box next.
    void Escreve(data::MemoryDataset& d, const char* campo, const QString& valor) {
        ui::Control::Guarded([&] {
            // A record just appended is already in an insert state and has to stay there; Edit is
            // needed from browse alone.
            if (d.State() == data::dsBrowse) d.Edit();
            d.FieldByName(QString::fromLatin1(campo))->SetAsString(valor);
        });
    }
    // The one message box shown: its text, caption and icon.
    void EsperaCaixa(const QString& texto, const QString& titulo) {
        // The assertion guards the pointer used below. When it fails it leaves this helper but not
        // the calling test, and the recorded calls stay uncleared, so later box checks in that
        // test may fail as a consequence.
        ASSERT_EQ(dialogs.Texts().size(), 1) << J(dialogs.Texts());
        const ui::DialogCall* c = dialogs.LastMessage();
        EXPECT_EQ(c->text, texto);
        EXPECT_EQ(c->caption, titulo);
        EXPECT_TRUE(c->flags & ui::MB_ICONINFORMATION);
        // Clearing here lets the next call again expect exactly one box.
        dialogs.ClearCalls();
    }
    // The name has to differ between calls, since the pictures share one output folder.
    void Render(TF_Nota_Entrada_DE_PARA_Produtos_V2_Novo& t, const QString& nome) {
        EXPECT_TRUE(t.RenderToPng(OutputDir() + QLatin1Char('/') + nome));
        ExpectCleanLayout(t);
    }
};

TEST_F(ImportacaoV2, AnNFeShowsTheOrderListACTeItsRelatedDocumentsAndTitles) {
    // An open advance of the supplier is not offered, and another screen's advance selection stays.
    Sql("INSERT INTO VELDA_FIN.TITULO_PAGAR (SEQUENCIAL_TITULO_PAGAR, CODIGO_EMPRESA, CODIGO_FORNECEDOR, NUMERO_TITULO, "
        "VALOR, ORIGEM, DATA_VENCIMENTO) VALUES (12701, 1, 500, 'AD-1', 50, 'A', DATE '2024-03-30')");
    // This row stands for the selection of another screen. It is counted again after the load and
    // the clear button, and must still be there.
    Sql("INSERT INTO VELDA.CLAUSULA_IN (CHAVE, NUMERO) VALUES (1, 12702)");
    conexao->commit();
    // No order reference and no IPI: the simplest item, as this test looks at which controls
    // appear and not at the proposal.
    auto nfe = Carrega(NFe310({{"A", QString(), "<vProd>95.00</vProd>", QString(), QString()}}), QStringLiteral("NFE"));
    EXPECT_EQ(nfe->Caption(), QStringLiteral("Importação de XML CTe 2.00 e NFe 3.10"));
    EXPECT_TRUE(dialogs.Texts().isEmpty()) << J(dialogs.Texts());
    for (ui::Control* c : std::initializer_list<ui::Control*>{nfe->Label2, nfe->Memo_OrdemCompra, nfe->B_OrdemCompra,
                                                              nfe->B_LimpaOC, nfe->btnPreview})
        EXPECT_TRUE(c->Visible()) << c->Name().toStdString();
    EXPECT_EQ(nfe->Label2->Caption(), QStringLiteral("Ordem Compra"));
    EXPECT_EQ(nfe->B_LimpaOC->Hint(), QStringLiteral("Limpar"));
    EXPECT_TRUE(nfe->Memo_OrdemCompra->ReadOnly());
    EXPECT_FALSE(nfe->grpDocReferenciados->Visible());
    EXPECT_FALSE(nfe->GBOrdemCompra->Visible());
    // The clear button empties the list only.
    nfe->Memo_OrdemCompra->Lines().Add(QStringLiteral("2024/15"));
    // The same line is added twice, so the clear has more than one entry and a duplicate to
    // remove.
    nfe->Memo_OrdemCompra->Lines().Add(QStringLiteral("2024/15"));
    UserClick(*nfe->B_LimpaOC);
    EXPECT_TRUE(nfe->Memo_OrdemCompra->Lines().List().isEmpty());
    Render(*nfe, QStringLiteral("V2_carga_nfe.png"));
    // Still the one row inserted at the start: neither loading the note nor clearing the order
    // list has touched key 1.
    EXPECT_EQ(Valor("SELECT COUNT(*) FROM VELDA.CLAUSULA_IN WHERE CHAVE = 1").toInt(), 1);

    // A fat without vOrig: a title without value, not the first component's value.
    auto cte = Carrega(CTe200(kDoisComponentes, kDocumentos,
                              QStringLiteral("<cobr><fat><nFat>55</nFat><vLiq>112.50</vLiq></fat></cobr>")),
                       QStringLiteral("CTE"));
    EXPECT_TRUE(dialogs.Texts().isEmpty()) << J(dialogs.Texts());
    for (ui::Control* c : std::initializer_list<ui::Control*>{cte->Label2, cte->Memo_OrdemCompra, cte->B_OrdemCompra,
                                                              cte->B_LimpaOC, cte->btnPreview})
        EXPECT_FALSE(c->Visible()) << c->Name().toStdString();
    EXPECT_TRUE(cte->grpDocReferenciados->Visible());
    // The count is asserted first because the lines below read the first record.
    ASSERT_EQ(cte->RxMTitulos.RecordCount(), 1);
    cte->RxMTitulos.First();
    EXPECT_TRUE(cte->RxMTitulos.FieldByName(QStringLiteral("Valor"))->IsNull());
    // The title takes its number from the CT-e's nCT, 777, although the fat element carries 55.
    EXPECT_EQ(Txt(cte->RxMTitulos, "NumeroDuplicata"), QStringLiteral("777"));

    // Three paper notes typed by model, then the unknown key.
    data::MemoryDataset& d = cte->RxMemoryDocRelacionados;
    // Three infNF entries and one infNFe make four rows.
    ASSERT_EQ(d.RecordCount(), 4);
    QStringList linhas;
    // The rows are compared in document order with all seven columns joined. Paper notes have no
    // key; the electronic one has nothing but its key, model and species, because the XML gives no
    // more. Dates are turned from 2024-03-01 into 01/03/2024, while values keep the text 50.00.
    for (d.First(); !d.Eof(); d.Next())
        linhas << QStringList{Txt(d, "chaveacesso"), Txt(d, "DataEmissao"), Txt(d, "serie"), Txt(d, "Nota"),
                              Txt(d, "Mod"), Txt(d, "Valor"), Txt(d, "especie")}
                      .join(QLatin1Char(';'));
    EXPECT_EQ(J(linhas), J(QStringList{
                             QStringLiteral(";01/03/2024;1;101;01;50.00;NF"),
                             QStringLiteral(";02/03/2024;2;102;04;60.00;NFP"),
                             QStringLiteral(";03/03/2024;3;103;02;70.00;"),
                             QStringLiteral("35240399888777000166550010000009991000000019;;;;NFe;;NFe"),
                         }));
    Render(*cte, QStringLiteral("V2_carga_cte.png"));
}

// The document has one ICMS rate and one CFOP for the whole service, so the differences between
// the two rows can come from the parameters alone.
TEST_F(ImportacaoV2, ACTeGetsOneRowPerComponentEachThroughItsOwnParameter) {
    // Documents and billing are left empty, as the proposal under test needs neither.
    auto t = Carrega(CTe200(kDoisComponentes, QString(), QString()), QStringLiteral("CTE"));
    Categoria(*t, QStringLiteral("10"));
    EXPECT_TRUE(dialogs.Texts().isEmpty()) << J(dialogs.Texts());
    data::MemoryDataset& r = t->RxMemoryData;
    ASSERT_EQ(r.RecordCount(), 2);
    struct Esperado {
        int item;
        const char *descricao, *material, *cofins;
        double valor, aliqIcms;
    };
    // Item numbers start at 0 here. The toll row is the telling one: its ICMS rate is 0 from the
    // parameter, though the document says 12.00, and its COFINS situation is 70 where the freight
    // has 50.
    const Esperado esperados[] = {{0, "FRETE PESO", "2001", "50", 100.00, 12}, {1, "PEDAGIO", "2002", "70", 12.50, 0}};
    for (const Esperado& e : esperados) {
        // Locate also moves to the record, and the reads that follow depend on it; hence the
        // assertion and not an expectation.
        ASSERT_TRUE(r.Locate(QStringLiteral("id_item"), e.item));
        EXPECT_EQ(Txt(r, "ProdutoDescricao"), QLatin1String(e.descricao));
        EXPECT_EQ(Txt(r, "ProdutoPara"), QLatin1String(e.material));
        EXPECT_EQ(Txt(r, "CofinsPara"), QLatin1String(e.cofins));
        EXPECT_DOUBLE_EQ(Num(r, "ProdutoUnitario"), e.valor);
        EXPECT_DOUBLE_EQ(Num(r, "ProdutoValor"), e.valor);
        EXPECT_DOUBLE_EQ(Num(r, "ProdutoValorLiquido"), e.valor);
        EXPECT_DOUBLE_EQ(Num(r, "AliquotaIcms"), e.aliqIcms);
        EXPECT_EQ(Txt(r, "CfopPara"), QStringLiteral("1353"));
    }
    // Rates shown as ",00.00", PIS and COFINS too.
    ASSERT_TRUE(r.Locate(QStringLiteral("id_item"), 0));
    // DisplayText is compared because the mask affects what is shown, not the stored value: 1.65
    // from the parameter appears with two whole digits and a comma.
    EXPECT_EQ(r.FieldByName(QStringLiteral("AliquotaPis"))->DisplayText(), QStringLiteral("01,65"));
    EXPECT_EQ(r.FieldByName(QStringLiteral("AliquotaCofins"))->DisplayText(), QStringLiteral("07,60"));
    Render(*t, QStringLiteral("V2_proposta_cte.png"));

    // Without components: the one freight row of the service's total.
    auto f = Carrega(CTe200(QString(), QString(), QString()), QStringLiteral("CTE"));
    // With no Comp to split by, the row takes the name FRETE and the whole 112.50 of the service.
    Categoria(*f, QStringLiteral("10"));
    ASSERT_EQ(f->RxMemoryData.RecordCount(), 1);
    f->RxMemoryData.First();
    EXPECT_EQ(Txt(f->RxMemoryData, "ProdutoDescricao"), QStringLiteral("FRETE"));
    EXPECT_DOUBLE_EQ(Num(f->RxMemoryData, "ProdutoValor"), 112.50);
}

// Item A carries IPI and a PIS group with base and rate, item B neither. Both name the same order,
// so the test also shows that a repeated reference is kept.
TEST_F(ImportacaoV2, NFeItemsKeepTheirOrderReferencesAndTheIpiOutOfTheNetValue) {
    auto t = Carrega(
        NFe310({{"A", QStringLiteral("123"), "<vProd>95.00</vProd>",
                 "<IPITrib><CST>50</CST><vBC>95.00</vBC><pIPI>8.42</pIPI><vIPI>8.00</vIPI></IPITrib>",
                 "<PISAliq><CST>07</CST><vBC>95.00</vBC><pPIS>1.65</pPIS><vPIS>1.57</vPIS></PISAliq>"},
                {"B", QStringLiteral("123"), "<vProd>95.00</vProd>", QString(), QString()}}),
        QStringLiteral("NFE"));
    Categoria(*t, QStringLiteral("10"));
    EXPECT_TRUE(dialogs.Texts().isEmpty()) << J(dialogs.Texts());
    // Read in row order without removing duplicates: two items with xPed 123 give two rows.
    QStringList ordens;
    for (t->RxMemoryOrdemCompra.First(); !t->RxMemoryOrdemCompra.Eof(); t->RxMemoryOrdemCompra.Next())
        ordens << Txt(t->RxMemoryOrdemCompra, "NUMERO_ORDEM_COMPRA");
    EXPECT_EQ(J(ordens), J(QStringList{QStringLiteral("123"), QStringLiteral("123")}));
    // The references are no order keys of the list: it stays as the user left it.
    EXPECT_TRUE(t->Memo_OrdemCompra->Lines().List().isEmpty()) << J(t->Memo_OrdemCompra->Lines().List());
    data::MemoryDataset& r = t->RxMemoryData;
    ASSERT_TRUE(r.Locate(QStringLiteral("ProdutoDe"), QStringLiteral("A")));
    // The IPI is stored in its own field, but the net value remains 95.00; with the tax added it
    // would be 103.00.
    EXPECT_DOUBLE_EQ(Num(r, "ValorIPI"), 8.00);
    EXPECT_DOUBLE_EQ(Num(r, "ProdutoValorLiquido"), 95.00);
    EXPECT_DOUBLE_EQ(Num(r, "BaseCalculoPIS"), 95.00);
    // The mapped COFINS situation gets no default rate; the document's reduction is not read.
    EXPECT_EQ(Txt(r, "CofinsPara"), QStringLiteral("50"));
    // Situation 50 has a COFINS rate of 7.6 in the fixture and the document gives none, yet the
    // row stays at 0. In the same way the reduction remains empty although the ICMS group says
    // 10.00.
    EXPECT_DOUBLE_EQ(Num(r, "AliquotaCofins"), 0);
    EXPECT_TRUE(Txt(r, "ReducaoIcms").isEmpty());
    Render(*t, QStringLiteral("V2_proposta_nfe.png"));
}

// The refusals run one after another on the same screen. Each step has to leave the dataset usable
// and the recorded dialogs empty, or the next one would count a box too many.
TEST_F(ImportacaoV2, RefusedValuesAreShownInBoxesAndStopSilently) {
    auto t = Carrega(NFe310({{"A", QString(), "<vProd>95.00</vProd>", QString(), QString()}}), QStringLiteral("NFE"));
    Categoria(*t, QStringLiteral("10"));
    dialogs.ClearCalls();
    data::MemoryDataset& r = t->RxMemoryData;
    r.First();

    // The fixture knows the situations 000 and 020, so 999 is refused as unknown.
    Escreve(r, "IcmsPara", QStringLiteral("999"));
    EsperaCaixa(QStringLiteral(" - ICMS inválido."), QStringLiteral("ICMS"));
    // Cancel drops the refused value and returns the row to browse, so the next write starts from
    // the proposed item.
    r.Cancel();

    // A material that does not exist: the box, the code cleared, and no stop.
    Escreve(r, "ProdutoPara", QStringLiteral("9999"));
    EsperaCaixa(QStringLiteral(" - Material não existe ou está bloqueado!"), QStringLiteral("Material"));
    EXPECT_TRUE(Txt(r, "ProdutoPara").isEmpty());
    EXPECT_TRUE(Txt(r, "DescricaoProdutoPara").isEmpty());

    // An outgoing CFOP of 5 with an interstate incoming one.
    if (r.State() != data::dsBrowse) r.Post();
    // This code exists in the fixture, but the item was sent with 5102, so the refusal concerns
    // the combination of the two.
    Escreve(r, "CfopPara", QStringLiteral("2353"));
    // Checked by hand because this message is a warning with its own full text, whereas
    // EsperaCaixa expects the information icon.
    ASSERT_EQ(dialogs.Texts().size(), 1) << J(dialogs.Texts());
    EXPECT_EQ(dialogs.LastMessage()->text,
              QStringLiteral("O CFOP informado 2353 está inválido para esta operação! Somente é permitido gravar CFOP "
                             "de Entrada para utilização Dentro do Estado! Por favor, verifique!"));
    EXPECT_EQ(dialogs.LastMessage()->type, ui::mtWarning);
    dialogs.ClearCalls();
    r.Cancel();

    // A title of a supplier that does not exist.
    t->RxMTitulos.First();
    // The title comes from the note's dup element; the fixture has suppliers 500 and 600, so 987
    // is not found.
    Escreve(t->RxMTitulos, "Fornecedor", QStringLiteral("987"));
    EsperaCaixa(QStringLiteral(" - Fornecedor não existe!"), QStringLiteral("Títulos"));
    t->RxMTitulos.Cancel();

    // An account that does not exist.
    t->RxMDistribuicaoCusto.Append();
    // The appended record is still being inserted, so Escreve writes to it directly. The Cancel
    // afterwards discards the whole new row.
    Escreve(t->RxMDistribuicaoCusto, "CodigoContaContabil", QStringLiteral("31999"));
    EsperaCaixa(QStringLiteral(" - Conta Contábil não existe!"), QStringLiteral("Distribuição de Custo"));
    t->RxMDistribuicaoCusto.Cancel();

    // An unknown category at the first exit.
    auto c = Carrega(NFe310({{"A", QString(), "<vProd>95.00</vProd>", QString(), QString()}}), QStringLiteral("NFE"));
    dialogs.ClearCalls();
    // A fresh screen is used so that this is the first category entered and no earlier proposal is
    // present. The refusal leaves the item dataset empty.
    Categoria(*c, QStringLiteral("99"));
    EsperaCaixa(QStringLiteral(" - Categoria de entrada não cadastrada"), QStringLiteral(".:: Informação ::."));
    EXPECT_EQ(c->RxMemoryData.RecordCount(), 0);
}

// The setup gives material 1001 classification 7 and material 2001 classification 8, then adds an
// ICMS rule for 7 alone. Item B is therefore the one without a rule, and it stands between two
// items that have one, so the test can see whether the work continues after the warning.
TEST_F(ImportacaoV2, AMissingRuleWarnsGoesOnAndClosesTheScreen) {
    // The start date lies before the 15/03/2024 typed by Categoria, which is what switches the
    // screen to the tax rules.
    Sql("UPDATE VELDA.CONFIG_VELDA SET INICIO_IMPOSTO_ENTRADA_AUTO = TO_DATE('01/01/2024', 'DD/MM/YYYY')");
    Sql("UPDATE VELDA_MAT.MATERIAL SET ID_CLASSIFICACAO_FISCAL = 7 WHERE CODIGO_MATERIAL = 1001");
    Sql("UPDATE VELDA_MAT.MATERIAL SET ID_CLASSIFICACAO_FISCAL = 8 WHERE CODIGO_MATERIAL = 2001");
    // The last value is the supplier's own product code. It leads A and C to material 1001 and B
    // to 2001.
    Sql("INSERT INTO VELDA_MAT.MATERIAL_FORNECEDOR VALUES (1, 500, 1001, 'CARNE', 'KG', 'A')");
    Sql("INSERT INTO VELDA_MAT.MATERIAL_FORNECEDOR VALUES (2, 500, 2001, 'FRETE', 'KG', 'B')");
    Sql("INSERT INTO VELDA_MAT.MATERIAL_FORNECEDOR VALUES (3, 500, 1001, 'CARNE', 'KG', 'C')");
    // The rule differs from the document, which has CST 20 and 18.00, so a 000 in the row shows
    // that the rule was used. The final 2 is there to show that this format is not carried into
    // the item.
    Sql("INSERT INTO VELDA_FIS.PARAMETRO_IMP_ENT_ICMS (ID_PARAMETRO_IMP_ENT_ICMS, SEQUENCIAL_CATEGORIA_ENTRADA, UF_ORIGEM, "
        "UF_DESTINO, NATUREZA_ESTABELECIMENTO, ENQUADRAMENTO_ESTABELECIMENTO, ID_CLASSIFICACAO_FISCAL, CODIGO_NATUREZA_OPERACAO, "
        "CODIGO_SITUACAO_TRIBUTARIA, ALIQUOTA, ALIQUOTA_REDUCAO, FORMATO_ICMS_ST_RETIDO) "
        "VALUES (31, 10, 'SP', 'SP', NULL, NULL, 7, 1102, '000', 12, 0, 2)");
    conexao->commit();
    // Both classifications get IPI and PIS/COFINS rules, so that ICMS is the single thing missing
    // for item B. The placeholder is used twice: for 7 the keys become 47 and 57, for 8 they
    // become 48 and 58.
    for (int c : {7, 8}) {
        Sql(QStringLiteral("INSERT INTO VELDA_FIS.PARAMETRO_IMP_ENT_IPI (ID_PARAMETRO_IMP_ENT_IPI, SEQUENCIAL_CATEGORIA_ENTRADA, "
                           "ID_CLASSIFICACAO_FISCAL, CODIGO_SITUACAO_TRIBUTARIA, ALIQUOTA) VALUES (4%1, 10, %1, '053', 0)")
                .arg(c));
        Sql(QStringLiteral("INSERT INTO VELDA_FIS.PARAMETRO_IMP_ENT_PISCOFINS (ID_PARAMETRO_IMP_ENT_PISCOFINS, "
                           "SEQUENCIAL_CATEGORIA_ENTRADA, ID_CLASSIFICACAO_FISCAL, CODIGO_SITUACAO_TRIBUTARIA, ALIQUOTA_PIS, "
                           "ALIQUOTA_COFINS) VALUES (5%1, 10, %1, '50', 1.65, 7.6)")
                .arg(c));
        conexao->commit();
    }
    auto t = Carrega(NFe310({{"A", QString(), "<vProd>95.00</vProd>", QString(), QString()},
                             {"B", QString(), "<vProd>95.00</vProd>", QString(), QString()},
                             {"C", QString(), "<vProd>95.00</vProd>", QString(), QString()}}),
                     QStringLiteral("NFE"));
    Categoria(*t, QStringLiteral("10"));
    EXPECT_TRUE(t->vImpostoEntradaAutomatico);
    // One warning, for the second item, with the rule's own text and no wrapping.
    ASSERT_EQ(dialogs.Texts().size(), 1) << J(dialogs.Texts());
    // Just the beginning is compared, leaving the rest of the message free. It joins the mapped
    // material 2001 with the description from the XML, ITEM B, and the line break is a bare
    // carriage return.
    EXPECT_TRUE(dialogs.LastMessage()->text.startsWith(
        QStringLiteral("Não foi encontrado uma Regra de impostos de ICMS para entrada desse produto: \r Produto: 2001 - ITEM B")))
        << dialogs.LastMessage()->text.toStdString();
    EXPECT_EQ(dialogs.LastMessage()->type, ui::mtWarning);
    // The three items are proposed, the third with its rules; the screen was asked to close.
    data::MemoryDataset& r = t->RxMemoryData;
    ASSERT_EQ(r.RecordCount(), 3);
    // Item C is checked because it comes after the one that failed.
    ASSERT_TRUE(r.Locate(QStringLiteral("ProdutoDe"), QStringLiteral("C")));
    EXPECT_EQ(Txt(r, "IcmsPara"), QStringLiteral("000"));
    EXPECT_EQ(Txt(r, "CfopPara"), QStringLiteral("1102"));
    EXPECT_EQ(Txt(r, "CofinsPara"), QStringLiteral("50"));
    EXPECT_TRUE(Txt(r, "FORMATO_ICMS_ST_RETIDO").isEmpty());
    // The screen object still exists and its datasets can be read; closing has merely hidden it.
    EXPECT_FALSE(t->Visible());

    // An entry date written without its change event: the category exit decides the mode itself.
    auto s = Carrega(NFe310({{"C", QString(), "<vProd>95.00</vProd>", QString(), QString()}}), QStringLiteral("NFE"));
    // Without an entry date the mode is still off, which gives the later check a known starting
    // point.
    EXPECT_FALSE(s->vImpostoEntradaAutomatico);
    // The handler is removed before the date is set; otherwise the change event could switch the
    // mode on and the exit would prove nothing.
    s->edt_Data->OnChange = nullptr;
    s->edt_Data->SetDate(QDate(2024, 3, 15));
    s->edt_CategoriaEntrada->SetText(QStringLiteral("10"));
    // The exit is called directly, since Categoria would go through focus changes and typing,
    // which this case leaves out.
    s->edt_CategoriaEntradaExit(*s->edt_CategoriaEntrada);
    EXPECT_TRUE(s->vImpostoEntradaAutomatico);
    ASSERT_EQ(s->RxMemoryData.RecordCount(), 1);
    s->RxMemoryData.First();
    // The ICMS situation comes from the rule; no mapping of the category would give one.
    EXPECT_EQ(Txt(s->RxMemoryData, "IcmsPara"), QStringLiteral("000"));
}

// The first half sets the values by hand so that the expected share can be worked out on paper;
// the second asks for a catalogue entry past the last one.
TEST_F(ImportacaoV2, TheCostShareHasNoIpiTermAndTheCatalogueEndsAtNine) {
    auto t = Carrega(NFe310({{"A", QString(), "<vProd>95.00</vProd>", QString(), QString()}}), QStringLiteral("NFE"));
    Categoria(*t, QStringLiteral("10"));
    data::MemoryDataset& r = t->RxMemoryData;
    r.First();
    r.Edit();
    // A share of 0.6 gives 600.00 of the value and 6.00 of the discount, hence 594.00. Counting
    // the IPI would add 3.00 and give 597.00, so the 5 makes a wrong formula visible. The note has
    // one item, so no other row takes part.
    r.FieldByName(QStringLiteral("ProdutoValor"))->SetAsFloat(1000);
    r.FieldByName(QStringLiteral("DescontoItem"))->SetAsFloat(10);
    r.FieldByName(QStringLiteral("ValorIPI"))->SetAsFloat(5);
    r.Post();
    EXPECT_DOUBLE_EQ(t->valorProporcional(0.6), 594.00);  // 600.00 - 6.00, the IPI left out
    dialogs.ClearCalls();
    // Code 10 returns an empty text and opens nothing. The calls were cleared just before, so an
    // empty list can be put down to this request.
    EXPECT_EQ(t->abrePesquisaCodigo(10), QString());
    EXPECT_TRUE(dialogs.Calls().empty());
}

}  // namespace
