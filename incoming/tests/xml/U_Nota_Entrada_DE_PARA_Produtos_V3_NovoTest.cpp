// The third-generation import screen as its callers load it: header, supplier and transport values of an
// NF-e 4.00 and of a CT-e, the titles the document yields, the tax-group readers of the items, and the
// document stored in the note.

#include <QDir>
#include <QFile>

#include "platform/ui/Editors.h"
#include "platform/ui/StdCtrls.h"

#include "core/tests/SessaoTeste.h"
#include "incoming/xml/U_Nota_Entrada_DE_PARA_Produtos_V3_Novo.h"
#include "incoming/register/U_Nota_Entrada_Detalhe_Titulo_Adiantamento_V3.h"
#include "platform/data/DataSource.h"
#include "platform/ui/GridDBGrid.h"
#include "platform/data/Field.h"
#include "core/U_Preview.h"
#include "platform/report/Document.h"
#include "platform/report/Report.h"
#include "platform/report/Viewer.h"
#include "platform/rtl/Exceptions.h"

using namespace ui::testing;

namespace {

// A file that cannot be opened is recorded as a failure and the function goes on to return an
// empty text, because a fatal assertion is not possible in a function that returns a value.
QString Fixture(const QString& nome) {
    QFile f(QStringLiteral(CORVANA_INCOMING_FIXTURES "/") + nome);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << nome.toStdString();
    return QString::fromUtf8(f.readAll());
}

// Seeds one company and two suppliers and loads the screen as its callers do. The tests further
// down build on these rows, so a changed code or CNPJ here reaches nearly every expectation.
class TelaV3 : public SessaoTeste {
  protected:
    void SetUp() override {
        SessaoTeste::SetUp();
        Sql("INSERT INTO VELDA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, CGC, UF) VALUES (1, 'MATRIZ', '11222333000181', 'SP')");
        // The CNPJ is the one the NF-e names as its emitter, which is how supplier 500 is found
        // when no code is handed over. SIMPLES_NACIONAL 1 here and NATUREZA_ESTABELECIMENTO 2
        // below yield the texts "Simples Nacional" and "Fabricante".
        Sql("INSERT INTO VELDA_VEN.ENTIDADE (ID_ENTIDADE, NOME, CPF_CNPJ, UF, SIMPLES_NACIONAL) VALUES "
            "(10, 'DISTRIBUIDORA AURORA LTDA', '44555666000343', 'MG', 1)");
        Sql("INSERT INTO VELDA_MAT.FORNECEDOR (CODIGO_FORNECEDOR, ID_ENTIDADE, RAZAO_SOCIAL, NATUREZA_ESTABELECIMENTO) VALUES "
            "(500, 10, 'DISTRIBUIDORA AURORA LTDA', 2)");
        // Entity 20 carries the CNPJ contained in the CT-e's access key, and supplier 600 hangs on
        // it.
        Sql("INSERT INTO VELDA_VEN.ENTIDADE (ID_ENTIDADE, NOME, CPF_CNPJ, UF) VALUES "
            "(20, 'TRANSPORTES RAPIDO SUL LTDA', '77888999000181', 'SP')");
        Sql("INSERT INTO VELDA_MAT.FORNECEDOR (CODIGO_FORNECEDOR, ID_ENTIDADE, RAZAO_SOCIAL) VALUES "
            "(600, 20, 'TRANSPORTES RAPIDO SUL LTDA')");
        // Committed so that a rollback inside a test cannot take the seed rows away.
        conexao->commit();
    }
    void TearDown() override {
        // The flag is global and outlives the test, so it is cleared here too, for a test that
        // ended before its own reset.
        ImportacaoAutomatica = false;
        SessaoTeste::TearDown();
    }
    // The interactive calling order: hand-over, binding, then the loading of the show.
    std::unique_ptr<TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo> Carrega(const QString& texto, const QString& especie,
                                                                      double fornecedor = 0) {
        // Questions and message boxes can come up during the loading, so a test queues its answers
        // before calling Carrega. If the loading raises, the unique_ptr destroys the screen on the
        // way out.
        auto t = std::make_unique<TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo>(nullptr);
        t->CodigoEmpresa = 1;
        t->UfEmpresa = QStringLiteral("SP");
        t->nEspecie = especie;
        // The document is closed before its text is exchanged, and ExecutaWS binds the new text
        // afterwards.
        t->XMLDocument1.SetActive(false);
        t->XMLDocument1.XML.clear();
        t->XMLDocument1.XML.append(texto);
        t->ExecutaWS(especie);
        // With the default of 0 the screen has to find the supplier itself from the emitter's
        // CNPJ.
        t->codigo_fornecedor = fornecedor;
        t->HabilitaDesabilitaImpostoEntradaAutomatico();
        t->CarregaDadosNotaFiscal();
        return t;
    }
    // Turns each title into one comparable line, such as "1|001|05/03/2024|100.00|0". The walk
    // leaves the table's cursor at the end, so a test that then reads single fields calls First()
    // again.
    static QStringList Titulos(TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo& t) {
        QStringList r;
        auto& m = t.RxMTitulos;
        for (m.First(); !m.Eof(); m.Next())
            r << QStringLiteral("%1|%2|%3|%4|%5")
                     .arg(m.FieldByName(QStringLiteral("Sequencial"))->AsString(),
                          m.FieldByName(QStringLiteral("NumeroDuplicata"))->AsString(),
                          m.FieldByName(QStringLiteral("DataVencimento"))->AsDateTime().date().toString(QStringLiteral("dd/MM/yyyy")),
                          QString::number(m.FieldByName(QStringLiteral("Valor"))->AsFloat(), 'f', 2),
                          m.FieldByName(QStringLiteral("Aprovado"))->AsString());
        return r;
    }
};

TEST_F(TelaV3, AnNFeLoadsItsHeaderSupplierTransportAndInstalments) {
    auto t = Carrega(Fixture(QStringLiteral("nfe-4.00.xml")), QStringLiteral("NFE"), 500);
    EXPECT_EQ(t->TipoDocumento, QStringLiteral("NFe"));
    EXPECT_EQ(t->CNPJEmitente, QStringLiteral("44555666000343"));
    EXPECT_EQ(t->CNPJDestinatario, QStringLiteral("11222333000181"));
    // An NF-e key keeps its "NFe" prefix, 47 characters in all, unlike the CT-e key in the next
    // test.
    EXPECT_EQ(t->ChaveAcessoNFe, QStringLiteral("NFe35240344555666000343550010000001231000000013"));
    EXPECT_EQ(t->DataEmissao, QStringLiteral("07/03/2024"));
    EXPECT_EQ(t->edt_DataEmi->Text(), QStringLiteral("07/03/2024"));
    // A date that came from the document locks the edit; a missing one leaves it open.
    EXPECT_FALSE(t->edt_DataEmi->Enabled());
    EXPECT_EQ(t->NumeroNota, QStringLiteral("123"));
    EXPECT_EQ(t->Especie, QStringLiteral("55"));
    // The total is held twice: as the document's text, with its two decimals, and as the number
    // used for calculation.
    EXPECT_EQ(t->ValorTotal, QStringLiteral("303.00"));
    EXPECT_EQ(t->nValotTotalNF, 303.0);
    EXPECT_EQ(t->PesoBruto, QStringLiteral("22.000"));  // the last volume's
    EXPECT_EQ(t->PesoLiquido, QStringLiteral("20.500"));
    EXPECT_EQ(t->EspVol, QStringLiteral("PALETE"));
    EXPECT_EQ(t->PlacaTransporte, QStringLiteral("ABC1D23"));
    EXPECT_EQ(t->codFornec, 500);
    EXPECT_EQ(t->UF, QStringLiteral("MG"));
    EXPECT_EQ(t->UfDestinatario, QStringLiteral("SP"));
    EXPECT_EQ(t->L_Remetente->Caption(), QStringLiteral("DISTRIBUIDORA AURORA LTDA"));
    EXPECT_EQ(t->L_Documento->Caption(), QStringLiteral("123"));
    EXPECT_EQ(t->L_Valor->Caption(), QStringLiteral("303.00"));
    EXPECT_EQ(t->NaturezaEstabelecimentoDescricao, QStringLiteral("Fabricante"));
    EXPECT_EQ(t->EnquadramentoFornecedorDescricao, QStringLiteral("Simples Nacional"));
    EXPECT_TRUE(t->btnPreview->Visible());
    EXPECT_FALSE(t->grpDocReferenciados->Visible());
    EXPECT_FALSE(t->pTituloPagar->Visible());
    // One title for each dup of the billing group, in document order; 100.00 + 100.00 + 103.00
    // make the 303.00 of the note.
    EXPECT_EQ(Titulos(*t), (QStringList{QStringLiteral("1|001|05/03/2024|100.00|0"), QStringLiteral("2|002|05/04/2024|100.00|0"),
                                        QStringLiteral("3|003|05/05/2024|103.00|0")}));
    EXPECT_EQ(t->Confere, 1);
    EXPECT_TRUE(t->lbPreenchimento->Visible());
    EXPECT_TRUE(t->edt_CategoriaEntrada->Text().isEmpty());
}

TEST_F(TelaV3, DatesTotalsAndKeysAsTheDocumentWritesThem) {
    // No emission date: "//" and an edit left for typing; no billing group: no titles.
    QString semData = Fixture(QStringLiteral("nfe-4.00.xml"));
    // The replacement must match the fixture character by character. If the fixture's emission
    // time changes, nothing is replaced and the expectations below fail.
    semData.replace(QStringLiteral("<dhEmi>2024-03-07T10:00:00-03:00</dhEmi>"), QStringLiteral("<dhEmi></dhEmi>"));
    // Cuts from the start of the opening tag to the end of the closing one: the 7 added to the
    // second position is the length of "</cobr>".
    semData.remove(semData.indexOf(QStringLiteral("<cobr>")), semData.indexOf(QStringLiteral("</cobr>")) + 7 - semData.indexOf(QStringLiteral("<cobr>")));
    auto t = Carrega(semData, QStringLiteral("NFE"));
    EXPECT_EQ(t->DataEmissao, QStringLiteral("//"));
    EXPECT_TRUE(t->edt_DataEmi->Enabled());
    EXPECT_TRUE(t->RxMTitulos.IsEmpty());
    EXPECT_EQ(t->codFornec, 500);  // found by the emitter's CNPJ

    // Totals read as decimals.
    const struct {
        const char* vNF;
        // A text that is no number counts as 0 and does not stop the loading.
        double total;
    } totais[] = {{"100", 100.0}, {"100.5", 100.5}, {"1234.56", 1234.56}, {"abc", 0.0}};
    for (const auto& c : totais) {
        SCOPED_TRACE(c.vNF);
        QString texto = Fixture(QStringLiteral("nfe-4.00.xml"));
        // Each case loads a fresh screen from a fresh copy of the fixture, so no total is carried
        // over from the case before.
        texto.replace(QStringLiteral("<vNF>303.00</vNF>"), QStringLiteral("<vNF>%1</vNF>").arg(QString::fromLatin1(c.vNF)));
        EXPECT_EQ(Carrega(texto, QStringLiteral("NFE"))->nValotTotalNF, c.total);
    }

    // A CT-e key with its prefix loses it; one of 44 characters stays whole.
    auto cte3 = Carrega(Fixture(QStringLiteral("cte-3.00.xml")), QStringLiteral("CTE"));
    EXPECT_EQ(cte3->ChaveAcessoNFe, QStringLiteral("35240377888999000181570010000007771000000019"));
    EXPECT_EQ(cte3->TipoDocumento, QStringLiteral("CTe"));
    EXPECT_EQ(cte3->Especie, QStringLiteral("57"));
    EXPECT_EQ(cte3->ValorTotal, QStringLiteral("120.00"));
    EXPECT_EQ(cte3->valorServico, QStringLiteral("120.00"));
    EXPECT_EQ(cte3->PesoBruto, QStringLiteral("0"));
    EXPECT_EQ(cte3->UFIni, QStringLiteral("SP"));
    EXPECT_EQ(cte3->UFFim, QStringLiteral("RJ"));
    // The title panel and the preview button swap places between the kinds: a CT-e shows the panel
    // and hides the button, an NF-e the reverse.
    EXPECT_TRUE(cte3->pTituloPagar->Visible());
    EXPECT_FALSE(cte3->btnPreview->Visible());
    // Without instalments of its own, the CT-e becomes a single title over the full 120.00 that
    // bears the document's number.
    EXPECT_EQ(Titulos(*cte3), QStringList{QStringLiteral("1|777|07/03/2024|120.00|0")});
    auto cte4 = Carrega(Fixture(QStringLiteral("cte-4.00.xml")), QStringLiteral("CTE"));
    EXPECT_EQ(cte4->ChaveAcessoNFe, QStringLiteral("35240377888999000181570010000007771000000019"));
}

TEST_F(TelaV3, AnEmitterWithoutEntityStopsTheLoadingSilently) {
    // Suppliers go first because their rows refer to entities through ID_ENTIDADE.
    Sql("DELETE FROM VELDA_MAT.FORNECEDOR");
    Sql("DELETE FROM VELDA_VEN.ENTIDADE");
    conexao->commit();
    // EAbort is the exception that ends an action without a message of its own, so the box checked
    // below is the single thing the operator sees.
    EXPECT_THROW(Carrega(Fixture(QStringLiteral("nfe-4.00.xml")), QStringLiteral("NFE")), rtl::EAbort);
    const auto caixa = dialogs.CallsOf(ui::DialogKind::MessageBox);
    ASSERT_EQ(caixa.size(), 1u);
    EXPECT_EQ(caixa[0].text, QStringLiteral("Entidade não cadastrada"));
    EXPECT_EQ(caixa[0].caption, QStringLiteral("Importação XML"));
}

TEST_F(TelaV3, TheTaxGroupReadersTakeTheFirstVariantWithACode) {
    auto t = Carrega(Fixture(QStringLiteral("nfe-4.00.xml")), QStringLiteral("NFE"));
    // A second parse of the same fixture supplies the nodes, so each reader can be called on a
    // chosen item; the screen serves to hold the outputs.
    TDocumentoXML doc;
    doc.Carrega(Fixture(QStringLiteral("nfe-4.00.xml")));
    const auto det = doc.Raiz().Nos(QStringLiteral("NFe/infNFe/det"));
    ASSERT_EQ(det.size(), 3u);
    // ICMS20, then ICMS00: the second item keeps no reduction of the first.
    const struct {
        // In the first two rows the code has three digits: the origin digit, then the two of the
        // CST. ICMS20 with origin 0 reads "020" and ICMS00 with origin 1 reads "100". The amounts
        // agree too: 18 % of 80.00 is 14.40, and 12 % of 60.00 is 7.20.
        int item;
        const char *cst, *aliq, *base, *valor, *reducao, *baseST, *valorST;
    } icms[] = {
        {0, "020", "18.00", "80.00", "14.40", "20.00", "", ""},
        {1, "100", "12.00", "60.00", "7.20", "", "", ""},
        {2, "500", "", "40.00", "", "", "4.80", ""},
    };
    for (const auto& c : icms) {
        SCOPED_TRACE(c.item);
        // One screen reads the three items in turn, so a field the current group lacks must be
        // emptied by the reader. Item 2 has no rate, and 12.00 from item 1 would otherwise still
        // stand there.
        t->leGrupoICMSNFe(det[size_t(c.item)].No(QStringLiteral("imposto/ICMS")));
        EXPECT_EQ(t->CstICMS, QString::fromLatin1(c.cst));
        EXPECT_EQ(t->AliquotaICMS, QString::fromLatin1(c.aliq));
        EXPECT_EQ(t->BaseICMS, QString::fromLatin1(c.base));
        EXPECT_EQ(t->ValorICMS, QString::fromLatin1(c.valor));
        EXPECT_EQ(t->AliquotaICMSReducao, QString::fromLatin1(c.reducao));
        EXPECT_EQ(t->BaseICMSST, QString::fromLatin1(c.baseST));
        EXPECT_EQ(t->ValorICMSST, QString::fromLatin1(c.valorST));
    }
    // IPINT gives the CST alone; IPITrib its values.
    t->leGrupoIPI(det[1].No(QStringLiteral("imposto/IPI")));
    EXPECT_EQ(t->CstIPI, QStringLiteral("50"));
    EXPECT_EQ(t->AliquotaIPI, QStringLiteral("5.00"));
    // Item 1 is read before item 0 on purpose: the 5.00 it left in AliquotaIPI has to be gone
    // after a group that has no rate.
    t->leGrupoIPI(det[0].No(QStringLiteral("imposto/IPI")));
    EXPECT_EQ(t->CstIPI, QStringLiteral("53"));
    EXPECT_EQ(t->AliquotaIPI, QString());
    // PISQtde: CST and value only.
    t->leGrupoPIS(det[0].No(QStringLiteral("imposto/PIS")));
    EXPECT_EQ(t->CstPIS, QStringLiteral("03"));
    EXPECT_EQ(t->ValorPIS, QStringLiteral("1.00"));
    // Fields that the quantity variant does not fill come back empty, not as zero.
    EXPECT_EQ(t->AliquotaPIS, QString());
    EXPECT_EQ(t->BasePIS, QString());
    t->leGrupoCOFINS(det[0].No(QStringLiteral("imposto/COFINS")));
    EXPECT_EQ(t->CstCOFINS, QStringLiteral("01"));
    EXPECT_EQ(t->AliquotaCOFINS, QStringLiteral("7.60"));
    // CT-e ICMS90: the reduction, base and credit in the ST outputs.
    TDocumentoXML cte;
    // Uses the CT-e's own reader on the imp node. The 108.00 expected below is the service value
    // of 120.00 less the reduction of 10 %.
    cte.Carrega(Fixture(QStringLiteral("cte-3.00.xml")));
    t->leGrupoICMSCTe(cte.Raiz().No(QStringLiteral("CTe/infCte/imp")));
    EXPECT_EQ(t->CstICMS, QStringLiteral("90"));
    EXPECT_EQ(t->AliquotaICMS, QStringLiteral("12.00"));
    EXPECT_EQ(t->AliquotaICMSST, QStringLiteral("10.00"));
    EXPECT_EQ(t->BaseICMSST, QStringLiteral("108.00"));
    EXPECT_EQ(t->ValorICMSST, QStringLiteral("1.00"));
}

TEST_F(TelaV3, TheDocumentIsStoredInTheNoteWhateverItsLength) {
    // The note has to exist beforehand, and it is committed so that the rollback below can undo no
    // more than what gravaArquivoXML might leave pending.
    Sql("INSERT INTO VELDA_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPRESA) VALUES (77, 1)");
    conexao->commit();
    auto t = Carrega(Fixture(QStringLiteral("nfe-4.00.xml")), QStringLiteral("NFE"));
    QString longo = Fixture(QStringLiteral("nfe-4.00.xml"));
    // Pads the document to a known length: 6000 - size - 40 filler letters plus the 36 characters
    // of the four new tags make 5996. That is beyond the 4000 bytes an Oracle string literal
    // traditionally holds, so a store that puts the text into the statement would show up here.
    longo.replace(QStringLiteral("</infNFe>"), QStringLiteral("<infAdic><infCpl>%1</infCpl></infAdic></infNFe>")
                                                   .arg(QString(6000 - longo.size() - 40, QLatin1Char('x'))));
    t->XMLDocument1.SetActive(false);
    // Set as one single entry, since the column is later compared with the whole text and an added
    // line break would make them differ.
    t->XMLDocument1.XML = QStringList{longo};
    // Stores what XMLDocument1.XML holds at the time of the call, here the long text and not the
    // document loaded earlier.
    t->gravaArquivoXML(77);
    conexao->rollback();  // committed at once: a later rollback keeps it
    EXPECT_GE(longo.size(), 5000);
    EXPECT_EQ(Valor(QStringLiteral("SELECT ARQUIVO_XML FROM VELDA_MAT.NOTA_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = 77")).toString(),
              longo);
}

TEST_F(TelaV3, ALookupLeftWithoutChoosingGivesAnEmptyText) {
    auto t = Carrega(Fixture(QStringLiteral("nfe-4.00.xml")), QStringLiteral("NFE"));
    QString caption;
    // Stands in for the operator who closes the lookup without a choice, and notes the window's
    // class to prove that this lookup was the one opened.
    dialogs.OnModal(QStringLiteral("TF_PesquisaGlobal5"), [&](ui::Form& f) {
        caption = f.ClassName();
        return int(ui::mrCancel);
    });
    const QVariant r = t->executaPesquisaGlobal(QStringLiteral("SELECT CODIGO_FORNECEDOR, RAZAO_SOCIAL FROM VELDA_MAT.FORNECEDOR"), 2);
    EXPECT_EQ(caption, QStringLiteral("TF_PesquisaGlobal5"));
    // The result is a valid value with an empty text, not a null one; a caller testing isNull()
    // would not notice the cancelled lookup.
    EXPECT_FALSE(r.isNull());
    EXPECT_EQ(r.toString(), QString());
}

TEST_F(TelaV3, TheHiddenDivergenceReportListsTodaysDivergencesOfTheCompany) {
    // Fixes the server's day, as the report selects by today's date. Of the three divergences
    // below, the first is from this day and company, the second is a day old and the third belongs
    // to company 2.
    conexao->setServerClock(QDateTime(QDate(2024, 3, 20), QTime(15, 0)));
    Sql("INSERT INTO VELDA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL) VALUES (2, 'FILIAL')");
    Sql("INSERT INTO VELDA_MAT.DIVERGENCIAS_SEFAZ VALUES (539, 'Duplicidade de NF-e com diferenca na Chave de Acesso')");
    // The time of 10:00 matters: the row has to count as today's although it is not stored at
    // midnight.
    Sql("INSERT INTO VELDA_MAT.DIVERGENCIA_XML VALUES (1, 1, TO_DATE('20/03/2024 10:00', 'DD/MM/YYYY HH24:MI'), 'MARIA', 539, "
        "'35240344555666000343550010000001231000000013')");
    Sql("INSERT INTO VELDA_MAT.DIVERGENCIA_XML VALUES (2, 1, DATE '2024-03-19', 'JOSE', 539, 'ONTEM')");
    Sql("INSERT INTO VELDA_MAT.DIVERGENCIA_XML VALUES (3, 2, DATE '2024-03-20', 'ANA', 539, 'OUTRA EMPRESA')");
    conexao->commit();
    auto t = Carrega(Fixture(QStringLiteral("nfe-4.00.xml")), QStringLiteral("NFE"));
    // The button is hidden but keeps its handler, so the test calls the handler directly further
    // down.
    EXPECT_FALSE(t->B_Novo->Visible());
    EXPECT_EQ(t->B_Novo->Caption(), QStringLiteral("&Imprimir Divergencias"));
    QStringList textos;
    // The texts are collected while the preview is open, because its viewer and report are reached
    // through the form. Page 0 is the first page.
    dialogs.OnModal(QStringLiteral("TF_Preview"), [&](ui::Form& f) {
        const report::Document doc = static_cast<TF_Preview&>(f).Viewer()->GetReport()->Generate();
        textos = doc.PageTexts(0);
        return int(ui::mrCancel);
    });
    t->B_NovoClick(*t->B_Novo);
    const QString todos = textos.join(QLatin1Char('|'));
    for (const QString& e : {QStringLiteral("RELATÓRIO DE DIVERGENCIAS DA IMPORTAÇÃO DO XML DA NFe - ENTRADA"),
                             QStringLiteral("MATRIZ"), QStringLiteral("Data Importação"), QStringLiteral("Usuário"),
                             QStringLiteral("Cód. Divergencia"), QStringLiteral("Descrição Divergencia"),
                             QStringLiteral("Chave NFe"), QStringLiteral("MARIA"), QStringLiteral("20/03/2024"),
                             QStringLiteral("35240344555666000343550010000001231000000013"),
                             QStringLiteral("Sistemas Corporativos - VELDA")})
        EXPECT_TRUE(textos.contains(e)) << e.toStdString() << " in " << todos.toStdString();
    EXPECT_FALSE(todos.contains(QStringLiteral("JOSE")));
    EXPECT_FALSE(todos.contains(QStringLiteral("OUTRA EMPRESA")));
    // Just the labels are compared; what follows them on the page is left open.
    EXPECT_TRUE(todos.contains(QStringLiteral("Emissão: ")));
    EXPECT_TRUE(todos.contains(QStringLiteral("Usuário: ")));
}

TEST_F(TelaV3, TheScreenRendersCleanly) {
    // The loading runs in every case, so an error in it fails the test even when no picture is
    // asked for.
    auto t = Carrega(Fixture(QStringLiteral("cte-3.00.xml")), QStringLiteral("CTE"));
    const QString saida = qEnvironmentVariable("CORVANA_TEST_OUTPUT");
    if (saida.isEmpty()) return;
    QDir().mkpath(saida);
    EXPECT_TRUE(t->RenderToPng(saida + QStringLiteral("/incoming_importacao_xml_v3.png")));
}

}  // namespace

namespace {

// The supplier's open advances at loading.
class AdiantamentosV3 : public TelaV3 {
  protected:
    // The base class inserts the suppliers without a CGC, so its SetUp has to run before these
    // updates, which copy each entity's CNPJ to its supplier.
    void SetUp() override {
        TelaV3::SetUp();
        Sql("UPDATE VELDA_MAT.FORNECEDOR SET CGC = '77888999000181' WHERE CODIGO_FORNECEDOR = 600");
        Sql("UPDATE VELDA_MAT.FORNECEDOR SET CGC = '44555666000343' WHERE CODIGO_FORNECEDOR = 500");
        conexao->commit();
    }
    // Inserts one advance of company 1. Settled means that DATA_BAIXA is filled; with liquidado
    // false it stays NULL and the advance counts as unpaid.
    void Adiantamento(int sequencial, int fornecedor, double valor, const char* numero, bool liquidado = true,
                      const char* aprovacao = "A") {
        // The arg() calls fill %1 to %6 in order, and that order is not the one of the parameters:
        // valor is %3 and fornecedor %4. A swap would still be valid SQL, with the supplier's code
        // as the amount.
        Sql(QStringLiteral("INSERT INTO VELDA_FIN.TITULO_PAGAR (SEQUENCIAL_TITULO_PAGAR, CODIGO_EMPRESA, NUMERO_TITULO, VALOR, "
                           "CODIGO_FORNECEDOR, DATA_EMISSAO, DATA_VENCIMENTO, ORIGEM, SITUACAO_APROVACAO, DATA_BAIXA) VALUES "
                           "(%1, 1, '%2', %3, %4, DATE '2024-02-01', DATE '2024-02-10', 'A', '%5', %6)")
                .arg(sequencial)
                .arg(QString::fromLatin1(numero))
                .arg(valor)
                .arg(fornecedor)
                .arg(QString::fromLatin1(aprovacao))
                .arg(liquidado ? QStringLiteral("DATE '2024-02-05'") : QStringLiteral("NULL")));
        conexao->commit();
    }
    // Like Titulos, but with the advance flag in front: 1 marks an advance row and 0 a title of
    // the document. It too leaves the cursor at the end.
    static QStringList Linhas(TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo& t) {
        QStringList r;
        auto& m = t.RxMTitulos;
        for (m.First(); !m.Eof(); m.Next())
            r << QStringLiteral("%1|%2|%3")
                     .arg(m.FieldByName(QStringLiteral("Adiantamento"))->AsString(),
                          m.FieldByName(QStringLiteral("NumeroDuplicata"))->AsString(),
                          QString::number(m.FieldByName(QStringLiteral("Valor"))->AsFloat(), 'f', 2));
        return r;
    }
};

TEST_F(AdiantamentosV3, OneAcceptedAdvanceIsTakenOffTheDocumentsTitles) {
    const QString pergunta = QStringLiteral(
        "Foi localizado um título de adiantamento lançado para esse fornecedor. Deseja adicionar esse título na Nota Entrada?");
    // A CT-e of 120.00 with an advance of 50.00.
    Adiantamento(901, 600, 50, "A-1");
    // Queued before the loading, because the question is asked in the middle of it.
    dialogs.Answer(ui::mrYes);
    auto cte = Carrega(Fixture(QStringLiteral("cte-3.00.xml")), QStringLiteral("CTE"));
    EXPECT_EQ(dialogs.Texts(), QStringList{pergunta});
    // The advance row comes first and the document's title shrinks by its value: 120.00 - 50.00 =
    // 70.00.
    EXPECT_EQ(Linhas(*cte), (QStringList{QStringLiteral("1|A-1|50.00"), QStringLiteral("0|777|70.00")}));
    // Linhas left the cursor behind the last row, so it is set back before the fields are read.
    cte->RxMTitulos.First();
    EXPECT_EQ(cte->RxMTitulos.FieldByName(QStringLiteral("SequencialTitulo"))->AsInteger(), 901);
    EXPECT_EQ(cte->RxMTitulos.FieldByName(QStringLiteral("Aprovado"))->AsInteger(), 1);
    EXPECT_EQ(cte->RxMTitulos.FieldByName(QStringLiteral("AdiantamentoDescricao"))->AsString(), QStringLiteral("Adiantamento"));
    cte->RxMTitulos.Next();
    EXPECT_EQ(cte->RxMTitulos.FieldByName(QStringLiteral("AdiantamentoDescricao"))->AsString(), QString());
    // Adds up the advance rows and leaves out the 70.00 of the document.
    EXPECT_EQ(cte->somaTitulosAdiantamento(), 50.0);
    dialogs.ClearCalls();

    // Declined: the document's title whole.
    dialogs.Answer(ui::mrNo);
    EXPECT_EQ(Linhas(*Carrega(Fixture(QStringLiteral("cte-3.00.xml")), QStringLiteral("CTE"))),
              QStringList{QStringLiteral("0|777|120.00")});

    // An NF-e whose instalments are 60.00 and 40.00 and an advance of 70.00: the rows still make the total.
    QString nfe = Fixture(QStringLiteral("nfe-4.00.xml"));
    // The total is lowered together with the instalments, so that 60.00 + 40.00 still equal the
    // note's value.
    nfe.replace(QStringLiteral("<vNF>303.00</vNF>"), QStringLiteral("<vNF>100.00</vNF>"));
    nfe.replace(QStringLiteral("<dup><nDup>001</nDup><dVenc>2024-03-05</dVenc><vDup>100.00</vDup></dup><dup><nDup>002</nDup>"
                               "<dVenc>2024-04-05</dVenc><vDup>100.00</vDup></dup><dup><nDup>003</nDup><dVenc>2024-05-05</dVenc>"
                               "<vDup>103.00</vDup></dup>"),
                QStringLiteral("<dup><nDup>001</nDup><dVenc>2024-03-05</dVenc><vDup>60.00</vDup></dup><dup><nDup>002</nDup>"
                               "<dVenc>2024-04-05</dVenc><vDup>40.00</vDup></dup>"));
    Adiantamento(902, 500, 70, "A-2");
    dialogs.Answer(ui::mrYes);
    // The 70.00 uses up instalment 001 with its 60.00, which vanishes from the list, and takes the
    // other 10.00 from 002, leaving 30.00. The rows add up to 100.00.
    EXPECT_EQ(Linhas(*Carrega(nfe, QStringLiteral("NFE"))),
              (QStringList{QStringLiteral("1|A-2|70.00"), QStringLiteral("0|002|30.00")}));

    // One advance above the note's total takes the total, and the document adds nothing.
    Sql("UPDATE VELDA_FIN.TITULO_PAGAR SET VALOR = 500 WHERE SEQUENCIAL_TITULO_PAGAR = 902");
    conexao->commit();
    dialogs.Answer(ui::mrYes);
    // Of the 500.00 the note can absorb 100.00, so the row carries that value, and no document
    // title with zero is added.
    EXPECT_EQ(Linhas(*Carrega(nfe, QStringLiteral("NFE"))), QStringList{QStringLiteral("1|A-2|100.00")});
}

TEST_F(AdiantamentosV3, AnAdvanceRowCannotBeEditedInTheTitlesGrid) {
    // A CT-e of 120.00 with an accepted advance of 50.00: the advance row, then the document's 70.00.
    Adiantamento(901, 600, 50, "A-1");
    // Built step by step instead of through Carrega, because showing the screen does the loading
    // here; Carrega would have loaded it once already.
    auto t = std::make_unique<TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo>(nullptr);
    t->CodigoEmpresa = 1;
    t->UfEmpresa = QStringLiteral("SP");
    t->nEspecie = QStringLiteral("CTE");
    t->XMLDocument1.XML = QStringList{Fixture(QStringLiteral("cte-3.00.xml"))};
    t->ExecutaWS(QStringLiteral("CTE"));
    dialogs.Answer(ui::mrYes);
    // The screen under test is itself the modal window, so its checks run inside the handler,
    // after the loading.
    dialogs.OnModal(QStringLiteral("TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo"), [&](ui::Form&) {
        EXPECT_EQ(Linhas(*t), (QStringList{QStringLiteral("1|A-1|50.00"), QStringLiteral("0|777|70.00")}));
        ui::DBGrid& grade = *t->cxGrid2DBTableView1;
        const int valor = 3;
        // Pins the column position to its field, so that a reordered grid fails here and the
        // typing below cannot land in another column unnoticed.
        EXPECT_EQ(grade.Columns[valor]->FieldName, QStringLiteral("Valor"));
        const struct {
            int linha;
            bool abre;
        } casos[] = {{0, false}, {1, true}};
        for (const auto& c : casos) {
            SCOPED_TRACE(c.linha);
            // The result tells whether the cell accepted the typing: row 0, the advance, must
            // refuse it and row 1, the document's title, must take it.
            EXPECT_EQ(ui::testing::UserTypeInCell(*grade.Core(), c.linha, valor, QStringLiteral("99")), c.abre);
        }
        // Typing can leave the row in edit state; posting it makes the next line read stored
        // values.
        if (t->RxMTitulos.State() != data::dsBrowse) t->RxMTitulos.Post();
        EXPECT_EQ(Linhas(*t), (QStringList{QStringLiteral("1|A-1|50.00"), QStringLiteral("0|777|99.00")}));
        return int(ui::mrCancel);
    });
    t->ShowModal();
    // Nothing pending proves that both the queued answer and the modal handler were used.
    EXPECT_EQ(dialogs.Pending(), 0);
    t.reset();
}

TEST_F(AdiantamentosV3, AnUnattendedLoadingStillAsksTheOperator) {
    Adiantamento(901, 600, 50, "A-1");
    ImportacaoAutomatica = true;
    auto t = std::make_unique<TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo>(nullptr);
    EXPECT_FALSE(ImportacaoAutomatica);  // the screen's creation clears it; the batch sets it again
    ImportacaoAutomatica = true;
    t->CodigoEmpresa = 1;
    t->nEspecie = QStringLiteral("CTE");
    t->XMLDocument1.XML = QStringList{Fixture(QStringLiteral("cte-3.00.xml"))};
    t->ExecutaWS(QStringLiteral("CTE"));
    t->HabilitaDesabilitaImpostoEntradaAutomatico();
    // The question is expected even with the flag set, so an answer has to be ready; exactly one
    // MessageDlg is counted below.
    dialogs.Answer(ui::mrNo);
    t->CarregaDadosNotaFiscal();
    ImportacaoAutomatica = false;
    EXPECT_EQ(dialogs.CallsOf(ui::DialogKind::MessageDlg).size(), 1u);
    EXPECT_TRUE(t->edt_CategoriaEntrada->Text().isEmpty());  // left for the batch's category exit
    EXPECT_EQ(Linhas(*t), QStringList{QStringLiteral("0|777|120.00")});
}

TEST_F(AdiantamentosV3, TheOpenValueLeavesOutWhatNotesRefundsAndCompensationsTook) {
    Adiantamento(901, 600, 100, "A-1");
    // Three tables each take a share of the advance of 100: 30 by a note, 10 by a refund and 5 by
    // a compensation. That leaves 55.00 to offer, and 120.00 - 55.00 = 65.00 for the document.
    Sql("INSERT INTO VELDA_MAT.VENCIMENTOS_NOTA (SEQUENCIAL_VENCIMENTO, SEQUENCIAL_NOTA_ENTRADA, SEQUENCIAL_TITULO_PAGAR, VALOR_PAGO) "
        "VALUES (1, 5, 901, 30)");
    Sql("INSERT INTO VELDA_FIN.RESSARCIMENTO_ADIANTAMENTO VALUES (901, 10)");
    Sql("INSERT INTO VELDA_FIN.COMPENSACAO_ADIANTAMENTO VALUES (901, 5)");
    conexao->commit();
    dialogs.Answer(ui::mrYes);
    auto cte = Carrega(Fixture(QStringLiteral("cte-3.00.xml")), QStringLiteral("CTE"));
    EXPECT_EQ(Linhas(*cte), (QStringList{QStringLiteral("1|A-1|55.00"), QStringLiteral("0|777|65.00")}));
    // Taken whole: no longer offered.
    Sql("UPDATE VELDA_MAT.VENCIMENTOS_NOTA SET VALOR_PAGO = 90");
    // The shares now come to 90 + 10 + 5 = 105, more than the advance itself, so nothing is open.
    // No answer is queued, as no question may come.
    conexao->commit();
    dialogs.ClearCalls();
    EXPECT_EQ(Linhas(*Carrega(Fixture(QStringLiteral("cte-3.00.xml")), QStringLiteral("CTE"))),
              QStringList{QStringLiteral("0|777|120.00")});
    EXPECT_TRUE(dialogs.Texts().isEmpty());
}

TEST_F(AdiantamentosV3, TheAdvanceDialogRefusesWhatCannotGoIntoTheNote) {
    // Two advances lead to the selection dialog, while a single one is added straight after the
    // question. This one is not settled.
    Adiantamento(901, 600, 80, "A-7", false);
    Adiantamento(902, 600, 70, "A-8");
    dialogs.Answer(ui::mrYes);
    QStringList mensagens;
    dialogs.OnModal(QStringLiteral("TF_Nota_Entrada_Detalhe_Titulo_Adiantamento_V3"), [&](ui::Form& f) {
        auto& d = static_cast<TF_Nota_Entrada_Detalhe_Titulo_Adiantamento_V3&>(f);
        EXPECT_EQ(d.Caption(), QStringLiteral("Titulo Adiantamento"));
        // The record is emptied before each click, so that Texts() returns the messages of that
        // click and not earlier ones.
        dialogs.ClearCalls();
        UserClick(*d.btnAdicionaVencimento);
        mensagens << dialogs.Texts();
        // Both: 150.00 above the note's 120.00.
        d.DBGrid1->SelectedRows.SelectAll();
        dialogs.ClearCalls();
        // The selection breaks two rules, the sum and the unsettled A-7, and the message about the
        // sum is the one that appears.
        UserClick(*d.btnAdicionaVencimento);
        mensagens << dialogs.Texts();
        // The unsettled one alone.
        d.DBGrid1->SelectedRows.Clear();
        // Selection works on the current row, so the cursor has to stand on A-7 first. Its 80.00
        // fits into 120.00, which lets the check for settlement decide.
        d.DS_Titulo_Adiantamento.DataSet()->First();
        d.DBGrid1->SelectedRows.SetCurrentRowSelected(true);
        dialogs.ClearCalls();
        UserClick(*d.btnAdicionaVencimento);
        mensagens << dialogs.Texts();
        return int(ui::mrCancel);
    });
    auto cte = Carrega(Fixture(QStringLiteral("cte-3.00.xml")), QStringLiteral("CTE"));
    EXPECT_EQ(mensagens,
              (QStringList{QStringLiteral("ATENÇÃO: É necessário selecionar o(s) Titulo(s) !"),
                           QStringLiteral("Atenção! Não é possível adicionar título, pois a somatória dos títulos é superior ao "
                                          "valor total da nota!"),
                           QStringLiteral("O adiantamento não está liquidado! Efetue a liquidação deste título (A-7) para poder "
                                          "inclui-lo nos Vencimentos desta Nota!")}));
    // After three refusals and a cancel, the document's title keeps its full value.
    EXPECT_EQ(Linhas(*cte), QStringList{QStringLiteral("0|777|120.00")});
}

TEST_F(AdiantamentosV3, TheAdvanceDialogAddsTheSelectedSettledAdvances) {
    Adiantamento(901, 600, 30, "A-1");
    Adiantamento(902, 600, 20, "A-2");
    dialogs.Answer(ui::mrYes);
    // Starts at -1 so that a dialog that never opened cannot pass for an empty list.
    int restantes = -1;
    dialogs.OnModal(QStringLiteral("TF_Nota_Entrada_Detalhe_Titulo_Adiantamento_V3"), [&](ui::Form& f) {
        auto& d = static_cast<TF_Nota_Entrada_Detalhe_Titulo_Adiantamento_V3&>(f);
        d.DBGrid1->SelectedRows.SelectAll();
        UserClick(*d.btnAdicionaVencimento);
        // Counted while the dialog is still open, since the list belongs to it.
        restantes = d.DS_Titulo_Adiantamento.DataSet()->RecordCount();
        return int(ui::mrOk);
    });
    auto cte = Carrega(Fixture(QStringLiteral("cte-3.00.xml")), QStringLiteral("CTE"));
    EXPECT_EQ(restantes, 0);  // the added ones leave the list
    // One row for each chosen advance, and the document's title bears their sum: 120.00 - 30.00 -
    // 20.00 = 70.00.
    EXPECT_EQ(Linhas(*cte), (QStringList{QStringLiteral("1|A-1|30.00"), QStringLiteral("1|A-2|20.00"),
                                         QStringLiteral("0|777|70.00")}));
}

TEST_F(AdiantamentosV3, ATitleSupplierMustExist) {
    // No advance exists in this test, so the loading asks nothing and no answer is queued.
    auto cte = Carrega(Fixture(QStringLiteral("cte-3.00.xml")), QStringLiteral("CTE"));
    cte->sbInserirTitulo->Click();  // the screen is driven without showing, as the batch imports do
    EXPECT_EQ(cte->RxMTitulos.RecordCount(), 2);
    cte->RxMTitulos.Last();
    cte->RxMTitulos.Edit();
    try {
        // The check runs as soon as the field is set, not at Post, so the exception is expected
        // from this very line.
        cte->RxMTitulos.FieldByName(QStringLiteral("Fornecedor"))->SetAsFloat(12345);
        ADD_FAILURE() << "accepted";
    } catch (const rtl::Exception& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Fornecedor não existe!"));
    }
    // The refused value leaves the row in edit state, so a valid code can follow without another
    // Edit(). The name is filled in at once, before the Post.
    cte->RxMTitulos.FieldByName(QStringLiteral("Fornecedor"))->SetAsFloat(500);
    EXPECT_EQ(cte->RxMTitulos.FieldByName(QStringLiteral("RazaoSocial"))->AsString(), QStringLiteral("DISTRIBUIDORA AURORA LTDA"));
    cte->RxMTitulos.Post();
    // Removes the row the cursor stands on, which is the one just posted, and the document's title
    // remains.
    cte->sbExcluirTitulo->Click();
    EXPECT_EQ(cte->RxMTitulos.RecordCount(), 1);
}

}  // namespace

namespace {

// A carrier whose freight titles follow a plan of three instalments of 33.33 %.
class PlanoTransportadora : public TelaV3 {
  protected:
    // Links the CT-e's emitter, entity 20, to a carrier whose plan 7 has instalments due after 30,
    // 60 and 90 days. Three times 33.33 % is 99.99 %, and that missing hundredth is what the tests
    // below follow.
    void SetUp() override {
        TelaV3::SetUp();
        Sql("INSERT INTO VELDA_VEN.TRANSPORTADORA (SEQUENCIAL_TRANSPORTADORA, ID_ENTIDADE, RAZAO_SOCIAL, "
            "ID_TRANSP_PARAMETROS_REGRAS, CRITERIO_APROVACAO_PARCELAS) VALUES (1, 20, 'RAPIDO SUL TRANSPORTES', 7, NULL)");
        for (int n = 1; n <= 3; ++n)
            Sql(QStringLiteral("INSERT INTO VELDA_VEN.TRANSP_PARAMETROS_PARCELAS VALUES (7, %1, 33.33, %2)").arg(n).arg(30 * n));
        Sql("INSERT INTO VELDA_MAT.CATEGORIA_NOTA_ENTRADA (SEQUENCIAL_CATEGORIA_NOTA_ENT, DESCRICAO, FRETE) VALUES (5, 'FRETE', 1)");
        // Any existing configuration is cleared first, so that the row with
        // UTILIZA_FECHAMENTO_FIN_FRETE set is the one in force.
        Sql("DELETE FROM VELDA.CONFIG_VELDA");
        Sql("INSERT INTO VELDA.CONFIG_VELDA (UTILIZA_FECHAMENTO_FIN_FRETE) VALUES (1)");
        conexao->commit();
        cte = Fixture(QStringLiteral("cte-3.00.xml"));
        // Makes the service value 100.00 while the invoice title stays at 120.00, so the amounts
        // show which of the two a set of titles was built from.
        cte.replace(QStringLiteral("<vTPrest>120.00</vTPrest>"), QStringLiteral("<vTPrest>100.00</vTPrest>"));
    }
    QString cte;
};

TEST_F(PlanoTransportadora, TheCategoryExitSplitsTheFreightByThePlan) {
    auto t = Carrega(cte, QStringLiteral("CTE"));
    EXPECT_EQ(Titulos(*t), QStringList{QStringLiteral("1|777|07/03/2024|120.00|0")});  // no category yet: the invoice
    t->edt_CategoriaEntrada->SetText(QStringLiteral("5"));
    // Plays the exit from the category edit, which rebuilds the titles. From 07/03/2024, 30, 60
    // and 90 days lead to 06/04, 06/05 and 05/06; the last instalment is 100.00 - 2 x 33.33 =
    // 33.34. Numbering starts at 0 on this route, and the first row is approved.
    t->geraTitulosAutomaticos();
    EXPECT_EQ(Titulos(*t), (QStringList{QStringLiteral("0|777|06/04/2024|33.33|1"), QStringLiteral("1|777|06/05/2024|33.33|0"),
                                        QStringLiteral("2|777|05/06/2024|33.34|0")}));
    // While the plan supplies the titles, none can be inserted by hand; the button returns with a
    // category that is not freight.
    EXPECT_FALSE(t->sbInserirTitulo->Enabled());
    // The name expected next is the carrier's own RAZAO_SOCIAL, which differs from that of entity
    // 20 and supplier 600.
    t->RxMTitulos.First();
    EXPECT_EQ(t->RxMTitulos.FieldByName(QStringLiteral("RazaoSocial"))->AsString(), QStringLiteral("RAPIDO SUL TRANSPORTES"));

    // A category that is not freight: the invoice again, counted from 0.
    Sql("INSERT INTO VELDA_MAT.CATEGORIA_NOTA_ENTRADA (SEQUENCIAL_CATEGORIA_NOTA_ENT, DESCRICAO, FRETE) VALUES (6, 'OUTRA', 0)");
    conexao->commit();
    t->edt_CategoriaEntrada->SetText(QStringLiteral("6"));
    t->geraTitulosAutomaticos();
    EXPECT_EQ(Titulos(*t), QStringList{QStringLiteral("0|777|07/03/2024|120.00|0")});
    EXPECT_TRUE(t->sbInserirTitulo->Enabled());
}

TEST_F(PlanoTransportadora, AtLoadingTheRemainderGoesToTheLastOnlyUnderCriterionS) {
    const struct {
        const char* criterio;
        QStringList titulos;
    } casos[] = {
        {"T", {QStringLiteral("1|777|06/04/2024|33.33|0"), QStringLiteral("2|777|06/05/2024|33.33|0"),
               QStringLiteral("3|777|05/06/2024|33.33|0")}},
        {"S", {QStringLiteral("1|777|06/04/2024|33.33|1"), QStringLiteral("2|777|06/05/2024|33.33|0"),
               QStringLiteral("3|777|05/06/2024|33.34|0")}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.criterio);
        // Set before the screen is created, so that the loading already finds the criterion of
        // this case.
        Sql(QStringLiteral("UPDATE VELDA_VEN.TRANSPORTADORA SET CRITERIO_APROVACAO_PARCELAS = '%1'").arg(QString::fromLatin1(c.criterio)));
        auto t = std::make_unique<TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo>(nullptr);
        t->CodigoEmpresa = 1;
        t->nEspecie = QStringLiteral("CTE");
        // With the category known before the loading, the plan applies at once, without
        // geraTitulosAutomaticos being called by the test.
        t->SeqCategoriaEntrada = 5;
        t->XMLDocument1.XML = QStringList{cte};
        t->ExecutaWS(QStringLiteral("CTE"));
        t->CarregaDadosNotaFiscal();
        // Numbering starts at 1 on this route. Under "T" the three rows stay at 33.33, together
        // 99.99, and none is approved; under "S" the last becomes 33.34, which completes 100.00,
        // and the first is approved.
        EXPECT_EQ(Titulos(*t), c.titulos);
    }
}

}  // namespace
