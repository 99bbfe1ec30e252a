// Supplier NF-e files as other systems write and sign them, put through the XML import as the clerk does
// on the demo installation (the register's button, the key typed in "Dados XML", the date and category
// on the import screen, "&Importar"): every ICMS group that carries an ST base stores the file's values;
// a file changed after it was signed, a note without items or with more items than the layout allows and
// totals that are not the sums of the items are refused with nothing written; an unsigned file imports
// with a warning; a truncated file's message is shown once.

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "platform/ui/StdCtrls.h"

#include "core/U_DataModule_Library.h"
#include "core/U_VELDA.h"
#include "incoming/register/U_Nota_Entrada_Novo.h"
#include "incoming/tests/NotaFornecedorTeste.h"
#include "incoming/xml/U_ConferenciaNFe.h"
#include "incoming/xml/U_Dados_XML_Novo.h"
#include "incoming/xml/U_Nota_Entrada_DE_PARA_Produtos_V3_Novo.h"
#include "platform/data/Field.h"
#include "platform/data/Query.h"
#include "platform/hostdb/Connection.h"
#include "platform/hostdb/routines/PackageState.h"
#include "platform/services/EdocManagerServer.h"
#include "platform/ui/Editors.h"
#include "platform/ui/Testing.h"

using namespace ui::testing;
using namespace nota_fornecedor;

namespace {

class NotaFornecedorAssinada : public UiTest {
  protected:
    NotaFornecedorAssinada() : conexao(hostdb::Connection::openMemory(true)) {
        DataModule_Library = new TDataModule_Library();
        Data_Base().SetHandle(conexao);
    }
    ~NotaFornecedorAssinada() override {
        delete DataModule_Library;
        DataModule_Library = nullptr;
    }
    void SetUp() override {
        UiTest::SetUp();
        manager.AdicionaDadosDemo();
        manager.Start();
        hostdb::Binds binds{{"PORTA", manager.Porta()}};
        conexao->execute(QStringLiteral("UPDATE VELDA_NFE.PARAMETROS SET XML_PORTA = :PORTA WHERE XML_HOST IS NOT NULL"), binds);
        conexao->packageState(hostdb::routines::kEmpresaAtual) = 1;
        // Eight more products of the demo supplier, each its own material in the central warehouse.
        for (int m = 16501; m <= 16508; ++m) {
            for (const QString& sql :
                 {QStringLiteral("INSERT INTO VELDA_MAT.MATERIAL (CODIGO_MATERIAL, UNIDADE_MEDIDA, DESCRICAO, SITUACAO, APLICACAO_DIRETA, "
                                 "CODIGO_ALMOXARIFADO) VALUES (%1, 'UN', 'MATERIAL %1', 'D', 0, 12103)"),
                  QStringLiteral("INSERT INTO VELDA_MAT.CONVERSAO_UNIDADE (CODIGO_MATERIAL, UNIDADE_MEDIDA_CONVERSAO, FATOR_CONVERSAO, "
                                 "UNIDADE_DEFAULT) VALUES (%1, 'UN', 1, 1)"),
                  QStringLiteral("INSERT INTO VELDA_MAT.ESTOQUE (CODIGO_ALMOXARIFADO, CODIGO_MATERIAL, QUANTIDADE) VALUES (12103, %1, 0)"),
                  QStringLiteral("INSERT INTO VELDA_MAT.MATERIAL_FORNECEDOR (SEQUENCIAL_MATERIAL_FORNECEDOR, CODIGO_FORNECEDOR, "
                                 "CODIGO_MATERIAL, DESCRICAO, CODIGO_UNIDADE_MEDIDA, CODIGO_MATERIAL_FORNECEDOR) "
                                 "VALUES (%1, 9950, %1, 'PRODUTO %1', 'UN', '%1')")})
                conexao->execute(sql.arg(m));
        }
        // What earlier imports of "Compra para revenda" taught besides the demo's: the supplier's 5403 (a sale
        // with ST by the substitute) is the incoming 1403, its taxed IPI (50) the credited 00.
        conexao->execute(QStringLiteral("INSERT INTO VELDA_MAT.NATUREZA_OPERACAO (CODIGO_NATUREZA_OPERACAO, DESCRICAO, NOME, OPERACAO, "
                                        "TIPO_NATUREZA) VALUES (1403, 'Compra para comercializacao com ST', "
                                        "'Compra para comercializacao com ST', 'E', 'DE')"));
        conexao->execute(QStringLiteral("INSERT INTO VELDA_MAT.DEPARA_NATUREZA_OPERACAO VALUES (16501, 12100, '5403', '1403')"));
        conexao->execute(QStringLiteral("INSERT INTO VELDA_MAT.DEPARA_SITUACAO_TRIBUTARIA_IPI VALUES (16501, 12100, '050', '00')"));
        // The save reads the incoming IPI situations by their code with zeros in front up to three
        // characters: 49 (not taxed) as "049", 00 (credited) as "000".
        conexao->execute(QStringLiteral("DELETE FROM VELDA_FIS.SITUACAO_TRIBUTARIA_IPI WHERE CODIGO_SITUACAO_IPI IN ('049', '000')"));
        conexao->execute(QStringLiteral("INSERT INTO VELDA_FIS.SITUACAO_TRIBUTARIA_IPI (CODIGO_SITUACAO_IPI, DESCRICAO, OPERACAO, "
                                        "CODIGO_TIPO_TRIBUTACAO, TRIBUTADO_ALIQUOTA_ZERO) VALUES ('049', 'Outras entradas', 'E', 2, 0)"));
        conexao->execute(QStringLiteral("INSERT INTO VELDA_FIS.SITUACAO_TRIBUTARIA_IPI (CODIGO_SITUACAO_IPI, DESCRICAO, OPERACAO, "
                                        "CODIGO_TIPO_TRIBUTACAO, TRIBUTADO_ALIQUOTA_ZERO) VALUES ('000', 'Entrada com recuperacao de "
                                        "credito', 'E', 1, 0)"));
        conexao->commit();
        // The recipient's confirmation of every note the tests import is answered as registered.
        QDir(pasta.path()).mkpath(QStringLiteral("xml"));
        QFile resposta(pasta.filePath(QStringLiteral("xml/manifesto.xml")));
        ASSERT_TRUE(resposta.open(QIODevice::WriteOnly));
        resposta.write("<retEnvEvento><cStat>128</cStat><retEvento><infEvento><cStat>135</cStat><xMotivo>Evento registrado"
                       "</xMotivo></infEvento></retEvento></retEnvEvento>");
        resposta.close();
        QFile ini(pasta.filePath(QStringLiteral("nfeConfig.ini")));
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
        ini.write("[MANIFESTACAO]\r\n");
        for (int n = 4701; n <= 4720; ++n) ini.write((Chave(n) + QStringLiteral("=xml/manifesto.xml\r\n")).toUtf8());
        ini.close();
        qputenv("CORVANA_HOST_DIR", pasta.path().toUtf8());
        registro = std::make_unique<TF_Nota_Entrada_Novo>(nullptr);
        F_Nota_Entrada_Novo = registro.get();
        registro->Show();
    }
    void TearDown() override {
        registro.reset();
        F_Nota_Entrada_Novo = nullptr;
        qunsetenv("CORVANA_HOST_DIR");
        manager.Stop();
        UiTest::TearDown();
    }
    void Publica(int numero, const QString& xml) {
        services::EdocManagerServer::Documento d;
        d.campos[QStringLiteral("chave")] = Chave(numero);
        d.campos[QStringLiteral("xml")] = xml;
        manager.AdicionaDocumento(QStringLiteral("nfe"), d);
    }
    // The clerk imports the note by its key: the screen, when it opens, gets the date and category and
    // "&Importar"; the header detail that opens after the save is left. A refused file opens neither.
    // True when the screen opened.
    bool Importa(int numero, bool aceita = true) {
        bool tela = false;
        if (aceita) {
        dialogs.OnModal(QStringLiteral("TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo"), [&](ui::Form& f) {
            tela = true;
            auto& t = static_cast<TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo&>(f);
            t.edt_Data->SetDate(DataHoraServidor().date());
            UserType(*t.edt_CategoriaEntrada, QStringLiteral("12100"));
            t.edt_CategoriaEntradaExit(*t.edt_CategoriaEntrada);
            UserClick(*t.B_Grava);
            return int(ui::mrCancel);
        });
        dialogs.OnModal(QStringLiteral("TF_Nota_Entrada_Detalhe_Novo"), [&](ui::Form&) { return int(ui::mrCancel); });
        }
        dialogs.OnModal(QStringLiteral("TF_Dados_XML_Novo"), [&](ui::Form&) {
            UserType(*registro->Dados_XML->edt_ChaveAcesso, Chave(numero));
            UserClick(*registro->Dados_XML->B_Importa);
            return int(ui::mrCancel);
        });
        registro->B_ImportaXMLClick(*registro->B_ImportaXML);
        dialogs.DiscardAnswers();
        return tela;
    }
    int Linhas(const char* tabela, const char* esquema = "VELDA_MAT") {
        return conexao
            ->selectValue(QStringLiteral("SELECT COUNT(*) FROM %1.%2").arg(QString::fromLatin1(esquema), QString::fromLatin1(tabela)))
            .toInt();
    }
    // The stored items of the note with the key, one line per material: the values read back.
    // What earlier imports of "Compra para revenda" taught for the ICMS codes of the files: the incoming
    // situation para.
    void IcmsAprendido(const char* para) {
        int id = 16501;
        for (const char* de : {"010", "030", "070", "090", "201", "202", "203", "900"})
            conexao->execute(QStringLiteral("INSERT INTO VELDA_MAT.DEPARA_SITUACAO_TRIBUTARIA VALUES (%1, 12100, '%2', '%3')")
                                 .arg(id++)
                                 .arg(QString::fromLatin1(de), QString::fromLatin1(para)));
        conexao->commit();
    }
    // The stored items of the note with the key, one line per material: the columns read back, "|" between,
    // each with the decimals after its name ("QUANTIDADE/4"; two when none is given, "/0" as stored).
    QStringList ItensGravados(int numero, const QStringList& colunas) {
        QStringList c;
        for (const QString& coluna : colunas) {
            const QString nome = coluna.section(QLatin1Char('/'), 0, 0), casas = coluna.section(QLatin1Char('/'), 1, 1);
            if (casas == QLatin1String("0"))
                c << QStringLiteral("TO_CHAR(I.%1)").arg(nome);
            else
                c << QStringLiteral("TO_CHAR(I.%1, 'FM999990.%2')").arg(nome, QString(casas.isEmpty() ? 2 : casas.toInt(), QLatin1Char('0')));
        }
        data::Query q(&Data_Base());
        q.SQL().SetText(QStringLiteral("SELECT I.CODIGO_MATERIAL || '|' || %1 FROM VELDA_MAT.ITEM_ENTRADA I JOIN VELDA_MAT.NOTA_ENTRADA N "
                                       "ON N.SEQUENCIAL_NOTA_ENTRADA = I.SEQUENCIAL_NOTA_ENTRADA WHERE N.CHAVE_ACESSO_NFE = :CHAVE "
                                       "ORDER BY I.CODIGO_MATERIAL")
                            .arg(c.join(QStringLiteral(" || '|' || "))));
        q.ParamByName(QStringLiteral("CHAVE"))->SetAsString(Chave(numero));
        q.Open();
        QStringList r;
        for (; !q.Eof(); q.Next()) r << q.Fields(0)->AsString();
        return r;
    }
    // The stored note's totals: its value, IPI and ST ("|" between).
    QString TotaisGravados(int numero) {
        data::Query q(&Data_Base());
        q.SQL().SetText(QStringLiteral("SELECT TO_CHAR(VALOR_TOTAL, 'FM999990.00') || '|' || TO_CHAR(VALOR_IPI, 'FM999990.00') || '|' || "
                                       "TO_CHAR(SUBSTITUICAO_ICMS, 'FM999990.00') FROM VELDA_MAT.NOTA_ENTRADA WHERE CHAVE_ACESSO_NFE = :CHAVE"));
        q.ParamByName(QStringLiteral("CHAVE"))->SetAsString(Chave(numero));
        q.Open();
        return q.Eof() ? QString() : q.Fields(0)->AsString();
    }
    // The note imported as the clerk does, its items read back.
    void ImportaEConfere(int numero, const char* crt, const QString& itens, const QString& totais, const QStringList& colunas,
                         const QStringList& esperado) {
        const QString xml = NotaAssinada(numero, QString::fromLatin1(crt), itens, totais);
        // The outside reference first: the file is as its supplier signed it.
        EXPECT_EQ(VerificaXmlsec1(xml).toStdString(), "");
        Publica(numero, xml);
        // The supplier's file kept beside the test output, for an outside check of its signature
        // (xmlsec1 --verify).
        const QString saida = qEnvironmentVariable("CORVANA_TEST_OUTPUT");
        if (!saida.isEmpty()) {
            QDir().mkpath(saida);
            QFile f(QDir(saida).filePath(QStringLiteral("nfe-fornecedor-%1.xml").arg(numero)));
            if (f.open(QIODevice::WriteOnly)) f.write(xml.toUtf8());
        }
        dialogs.ClearCalls();
        dialogs.Answer(ui::mrNo);  // the supplier's open advances are not taken
        EXPECT_TRUE(Importa(numero));
        EXPECT_EQ(Vezes(QStringLiteral("Documento %1 - Dados Importados com sucesso.").arg(numero)), 1)
            << dialogs.Texts().join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(Vezes(kAvisoNFeSemAssinatura), 0);
        EXPECT_EQ(ItensGravados(numero, colunas).join(QLatin1Char(' ')).toStdString(), esperado.join(QLatin1Char(' ')).toStdString());
    }
    // The texts of the messages shown, each counted.
    int Vezes(const QString& texto) const {
        int n = 0;
        for (const ui::DialogCall& c : dialogs.Calls())
            if (c.text == texto) ++n;
        return n;
    }

    std::shared_ptr<hostdb::Connection> conexao;
    services::EdocManagerServer manager;
    QTemporaryDir pasta;
    std::unique_ptr<TF_Nota_Entrada_Novo> registro;
};

// The supplier's regime normal note: ICMS10, 30, 70 (the 712.85) and 90, each with its ST; the
// first three sold by the substitute (5403), the last with its IPI taxed.
QString ItensNormais() {
    const QString cfopSt = QStringLiteral("5403");
    return Item(1, QStringLiteral("16501"), QStringLiteral("2.0000"), QStringLiteral("50.00"), QStringLiteral("100.00"),
                QStringLiteral("<ICMS10><orig>0</orig><CST>10</CST><modBC>3</modBC><vBC>100.00</vBC><pICMS>18.00</pICMS>"
                               "<vICMS>18.00</vICMS><modBCST>4</modBCST><pMVAST>17.53</pMVAST><vBCST>117.53</vBCST>"
                               "<pICMSST>18.00</pICMSST><vICMSST>3.16</vICMSST></ICMS10>"),
                IpiNaoTributado(), cfopSt) +
           Item(2, QStringLiteral("16502"), QStringLiteral("4.0000"), QStringLiteral("25.00"), QStringLiteral("100.00"),
                QStringLiteral("<ICMS30><orig>0</orig><CST>30</CST><modBCST>4</modBCST><pMVAST>30.00</pMVAST>"
                               "<vBCST>130.00</vBCST><pICMSST>18.00</pICMSST><vICMSST>5.40</vICMSST></ICMS30>"),
                IpiNaoTributado(), cfopSt) +
           Item(3, QStringLiteral("16503"), QStringLiteral("6.0000"), QStringLiteral("100.00"), QStringLiteral("600.00"),
                QStringLiteral("<ICMS70><orig>0</orig><CST>70</CST><modBC>3</modBC><pRedBC>20.00</pRedBC><vBC>480.00</vBC>"
                               "<pICMS>18.00</pICMS><vICMS>86.40</vICMS><modBCST>4</modBCST><pMVAST>48.51</pMVAST>"
                               "<vBCST>712.85</vBCST><pICMSST>18.00</pICMSST><vICMSST>41.91</vICMSST></ICMS70>"),
                IpiNaoTributado(), cfopSt) +
           Item(4, QStringLiteral("16504"), QStringLiteral("2.5000"), QStringLiteral("40.00"), QStringLiteral("100.00"),
                QStringLiteral("<ICMS90><orig>0</orig><CST>90</CST><modBC>3</modBC><vBC>100.00</vBC><pICMS>12.00</pICMS>"
                               "<vICMS>12.00</vICMS><modBCST>4</modBCST><vBCST>150.00</vBCST><pICMSST>18.00</pICMSST>"
                               "<vICMSST>15.00</vICMSST></ICMS90>"),
                IpiTributado(QStringLiteral("100.00"), QStringLiteral("5.00"), QStringLiteral("5.00")));
}
// By hand: vBC 100 + 480 + 100; vICMS 18 + 86.40 + 12; vBCST 117.53 + 130 + 712.85 + 150;
// vST 3.16 + 5.40 + 41.91 + 15; vProd 900; vIPI 5; vNF 900 + 65.47 + 5.
QString TotaisNormais() {
    return Totais({{"vBC", "680.00"}, {"vICMS", "116.40"}, {"vBCST", "1110.38"}, {"vST", "65.47"}, {"vProd", "900.00"},
                   {"vIPI", "5.00"}, {"vNF", "970.47"}});
}

// What the save writes of each item: quantity and unit value, value, CFOP, ICMS base, rate and value, ST
// base, rate and value, IPI base, rate and value, the item's total.
const QStringList kColunasItem{QStringLiteral("QUANTIDADE/4"),      QStringLiteral("VALOR_UNITARIO_ITEM"),
                               QStringLiteral("VALOR_MERCADORIA"),  QStringLiteral("CODIGO_NATUREZA_OPERACAO/0"),
                               QStringLiteral("BASE_CALCULO_ICMS"), QStringLiteral("ALIQUOTA_ICMS_NFE"),
                               QStringLiteral("VALOR_ICMS_NFE"),    QStringLiteral("BASE_CALCULO_ICMS_ST"),
                               QStringLiteral("ALIQUOTA_ICMS_ST"),  QStringLiteral("VALOR_ICMS_ST"),
                               QStringLiteral("BASE_CALCULO_IPI"),  QStringLiteral("ALIQUOTA_IPI_NFE"),
                               QStringLiteral("VALOR_IPI"),         QStringLiteral("VALOR_TOTAL")};

TEST_F(NotaFornecedorAssinada, TheNormalRegimesStGroupsAreStoredAsTheFileHasThem) {
    IcmsAprendido("010");  // ST with credit
    // The file's values item by item. An ICMS30 item carries no ICMS base: the save takes its value (100.00)
    // as the base, at no rate. The IPI not taxed (53, the incoming 49) writes no IPI base or rate.
    ImportaEConfere(4701, "3", ItensNormais(), TotaisNormais(), kColunasItem,
                    {"16501|2.0000|50.00|100.00|1403|100.00|18.00|18.00|117.53|18.00|3.16|0.00|0.00|0.00|100.00",
                     "16502|4.0000|25.00|100.00|1403|100.00|0.00|0.00|130.00|18.00|5.40|0.00|0.00|0.00|100.00",
                     "16503|6.0000|100.00|600.00|1403|480.00|18.00|86.40|712.85|18.00|41.91|0.00|0.00|0.00|600.00",
                     "16504|2.5000|40.00|100.00|1102|100.00|12.00|12.00|150.00|18.00|15.00|100.00|5.00|5.00|105.00"});
    EXPECT_EQ(TotaisGravados(4701).toStdString(), "970.47|5.00|65.47");
}

TEST_F(NotaFornecedorAssinada, TheSimplesNacionalStGroupsAreStoredAsTheFileHasThem) {
    IcmsAprendido("010");
    const QString cfopSt = QStringLiteral("5403");
    const QString itens =
        Item(1, QStringLiteral("16505"), QStringLiteral("5.0000"), QStringLiteral("20.00"), QStringLiteral("100.00"),
             QStringLiteral("<ICMSSN201><orig>0</orig><CSOSN>201</CSOSN><modBCST>4</modBCST><pMVAST>40.00</pMVAST>"
                            "<vBCST>140.00</vBCST><pICMSST>18.00</pICMSST><vICMSST>7.20</vICMSST><pCredSN>2.50</pCredSN>"
                            "<vCredICMSSN>2.50</vCredICMSSN></ICMSSN201>"),
             IpiNaoTributado(), cfopSt) +
        Item(2, QStringLiteral("16506"), QStringLiteral("1.0000"), QStringLiteral("100.00"), QStringLiteral("100.00"),
             QStringLiteral("<ICMSSN202><orig>0</orig><CSOSN>202</CSOSN><modBCST>4</modBCST><pMVAST>35.00</pMVAST>"
                            "<vBCST>135.00</vBCST><pICMSST>18.00</pICMSST><vICMSST>6.30</vICMSST></ICMSSN202>"),
             IpiNaoTributado(), cfopSt) +
        Item(3, QStringLiteral("16507"), QStringLiteral("8.0000"), QStringLiteral("12.50"), QStringLiteral("100.00"),
             QStringLiteral("<ICMSSN202><orig>0</orig><CSOSN>203</CSOSN><modBCST>4</modBCST><pMVAST>25.00</pMVAST>"
                            "<vBCST>125.00</vBCST><pICMSST>18.00</pICMSST><vICMSST>4.50</vICMSST></ICMSSN202>"),
             IpiNaoTributado(), cfopSt) +
        Item(4, QStringLiteral("16508"), QStringLiteral("10.0000"), QStringLiteral("10.00"), QStringLiteral("100.00"),
             QStringLiteral("<ICMSSN900><orig>0</orig><CSOSN>900</CSOSN><modBC>3</modBC><vBC>100.00</vBC><pICMS>7.00</pICMS>"
                            "<vICMS>7.00</vICMS><modBCST>4</modBCST><vBCST>120.00</vBCST><pICMSST>18.00</pICMSST>"
                            "<vICMSST>14.60</vICMSST></ICMSSN900>"),
             IpiTributado(QStringLiteral("100.00"), QStringLiteral("4.00"), QStringLiteral("4.00")));
    // By hand: vBC and vICMS of the 900 alone; vBCST 140 + 135 + 125 + 120; vST 7.20 + 6.30 + 4.50 + 14.60;
    // vIPI 4; vNF 400 + 32.60 + 4.
    // The 201's credit (pCredSN 2.50, vCredICMSSN 2.50) is its ICMS rate and value, on the item's value as
    // base; the 202 and 203 carry no ICMS of their own.
    ImportaEConfere(4702, "1", itens,
                    Totais({{"vBC", "100.00"}, {"vICMS", "7.00"}, {"vBCST", "520.00"}, {"vST", "32.60"}, {"vProd", "400.00"},
                            {"vIPI", "4.00"}, {"vNF", "436.60"}}),
                    kColunasItem,
                    {"16505|5.0000|20.00|100.00|1403|100.00|2.50|2.50|140.00|18.00|7.20|0.00|0.00|0.00|100.00",
                     "16506|1.0000|100.00|100.00|1403|100.00|0.00|0.00|135.00|18.00|6.30|0.00|0.00|0.00|100.00",
                     "16507|8.0000|12.50|100.00|1403|100.00|0.00|0.00|125.00|18.00|4.50|0.00|0.00|0.00|100.00",
                     "16508|10.0000|10.00|100.00|1102|100.00|7.00|7.00|120.00|18.00|14.60|100.00|4.00|4.00|104.00"});
    EXPECT_EQ(TotaisGravados(4702).toStdString(), "436.60|4.00|32.60");
}

TEST_F(NotaFornecedorAssinada, WithoutStCreditTheFilesStIsKeptAsRetained) {
    // An incoming situation without ST credit: the header's check after the import keeps the supplier's
    // ST as retained ("ICMS Retido por ST"), its base and value, and clears the credited ST columns.
    IcmsAprendido("000");
    ImportaEConfere(4701, "3", ItensNormais(), TotaisNormais(),
                    {QStringLiteral("BASE_CALCULO_ICMS_ST_RETIDO"), QStringLiteral("VALOR_ICMS_ST_RETIDO"),
                     QStringLiteral("FORMATO_ICMS_ST_RETIDO"), QStringLiteral("BASE_CALCULO_ICMS_ST")},
                    {"16501|117.53|3.16|1.00|0.00", "16502|130.00|5.40|1.00|0.00", "16503|712.85|41.91|1.00|0.00",
                     "16504|150.00|15.00|1.00|0.00"});
}

}  // namespace

namespace {

// Two items of 300.00 under ICMS00 (base 300.00, 18%, 54.00 each): vBC 600.00, vICMS 108.00, vProd and
// vNF 600.00, one instalment of 600.00, the note as its supplier signed it.
QString ItensSimples() {
    QString itens;
    for (int i = 1; i <= 2; ++i)
        itens += Item(i, QString::number(16500 + i), QStringLiteral("3.0000"), QStringLiteral("100.00"), QStringLiteral("300.00"),
                      QStringLiteral("<ICMS00><orig>0</orig><CST>00</CST><modBC>3</modBC><vBC>300.00</vBC><pICMS>18.00</pICMS>"
                                     "<vICMS>54.00</vICMS></ICMS00>"));
    return itens;
}
QString TotaisSimples(const char* vProd = "600.00", const char* vNF = "600.00") {
    return Totais({{"vBC", "600.00"}, {"vICMS", "108.00"}, {"vProd", vProd}, {"vNF", vNF}});
}
QString DuplicataSimples() { return Duplicata(QStringLiteral("001"), QStringLiteral("2024-04-06"), QStringLiteral("600.00")); }
QString NotaSimples(int numero) { return NotaAssinada(numero, QStringLiteral("3"), ItensSimples(), TotaisSimples(), DuplicataSimples()); }

}  // namespace

TEST_F(NotaFornecedorAssinada, ChangedImpossibleAndUnsignedNotes) {
    // 999 items of 1.00 (ICMS40, nothing taxed): the totals add up, only the count is wrong.
    QString muitos;
    for (int i = 1; i <= 999; ++i)
        muitos += Item(i, QStringLiteral("16501"), QStringLiteral("1.0000"), QStringLiteral("1.00"), QStringLiteral("1.00"),
                       QStringLiteral("<ICMS40><orig>0</orig><CST>40</CST></ICMS40>"));
    const QString assinada =
        NotaAssinada(4711, QStringLiteral("3"), ItensSimples(), TotaisSimples("610.37", "610.37"), DuplicataSimples());
    // The ST note of the normal regime with its ICMSTot's ST base not the sum of its items' (1110.38), the
    // rest as the items sum.
    QString totaisSt = TotaisNormais();
    totaisSt.replace(QStringLiteral("<vBCST>1110.38</vBCST>"), QStringLiteral("<vBCST>1000.00</vBCST>"));
    const struct {
        const char* caso;
        int numero;
        QString xml;
        QString recusa;  // the box's text; empty: imported
        bool aviso;      // the missing signature's warning
        bool assinada;   // the file as its supplier signed it, by xmlsec1 too
    } casos[] = {
        // vNF changed from 600.00 to 6000.00 after the supplier signed the note.
        {"alterada", 4710,
         NotaSimples(4710).replace(QStringLiteral("<vNF>600.00</vNF>"), QStringLiteral("<vNF>6000.00</vNF>")),
         QStringLiteral("O documento foi alterado depois de assinado pelo emitente: a assinatura digital da NF-e não confere "
                        "(assinatura difere do calculado). Importação não realizada!"),
         false, false},
        {"sem itens", 4712, NotaAssinada(4712, QStringLiteral("3"), QString(), Totais({}), DuplicataSimples()),
         QStringLiteral("A NF-e não possui itens. Importação não realizada!"), false, true},
        {"999 itens", 4713,
         NotaAssinada(4713, QStringLiteral("3"), muitos, Totais({{"vProd", "999.00"}, {"vNF", "999.00"}}),
                      Duplicata(QStringLiteral("001"), QStringLiteral("2024-04-06"), QStringLiteral("999.00"))),
         QStringLiteral("A NF-e possui 999 itens e o leiaute da NF-e permite no máximo 990. Importação não realizada!"), false, true},
        // Signed as it is: the header's 610.37 against items of 600.00.
        {"totais", 4711, assinada,
         QStringLiteral("Os totais da NF-e não conferem com os seus itens:\r\nvProd (Valor dos produtos): total 610,37, soma dos "
                        "itens 600,00\r\nImportação não realizada!"),
         false, true},
        {"base ST", 4716, NotaAssinada(4716, QStringLiteral("3"), ItensNormais(), totaisSt),
         QStringLiteral("Os totais da NF-e não conferem com os seus itens:\r\nvBCST (Base de Cálculo do ICMS ST): total 1.000,00, "
                        "soma dos itens 1.110,38\r\nImportação não realizada!"),
         false, true},
        {"sem assinatura", 4714,
         Processada(NotaSemAssinatura(4714, QStringLiteral("3"), ItensSimples(), TotaisSimples(), DuplicataSimples()), 4714),
         QString(), true, false},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        // The outside reference on the same file: a signature that xmlsec1 verifies, or not.
        if (c.assinada)
            EXPECT_EQ(VerificaXmlsec1(c.xml).toStdString(), "");
        else
            EXPECT_NE(VerificaXmlsec1(c.xml).toStdString(), "");
        Publica(c.numero, c.xml);
        dialogs.ClearCalls();
        const int notas = Linhas("NOTA_ENTRADA"), itens = Linhas("ITEM_ENTRADA"), titulos = Linhas("TITULO_PAGAR", "VELDA_FIN");
        if (!c.recusa.isEmpty()) {
            EXPECT_FALSE(Importa(c.numero, false));
            const auto caixas = dialogs.CallsOf(ui::DialogKind::MessageBox);
            ASSERT_EQ(caixas.size(), 1u) << dialogs.Texts().join(QLatin1Char('|')).toStdString();
            EXPECT_EQ(caixas[0].caption, QStringLiteral("Erro ao importar XML"));
            EXPECT_EQ(caixas[0].text, c.recusa);
            EXPECT_EQ(Vezes(c.recusa), 1);
            EXPECT_EQ(Linhas("NOTA_ENTRADA"), notas);
            EXPECT_EQ(Linhas("ITEM_ENTRADA"), itens);
            EXPECT_EQ(Linhas("TITULO_PAGAR", "VELDA_FIN"), titulos);
        } else {
            if (c.aviso) dialogs.Answer(ui::mrOk);  // the warning
            dialogs.Answer(ui::mrNo);               // the supplier's open advances are not taken
            EXPECT_TRUE(Importa(c.numero));
            EXPECT_EQ(Vezes(kAvisoNFeSemAssinatura), c.aviso ? 1 : 0);
            EXPECT_EQ(Vezes(QStringLiteral("Documento %1 - Dados Importados com sucesso.").arg(c.numero)), 1)
                << dialogs.Texts().join(QLatin1Char('|')).toStdString();
            EXPECT_EQ(Linhas("NOTA_ENTRADA"), notas + 1);
            EXPECT_EQ(Linhas("ITEM_ENTRADA"), itens + 2);
            EXPECT_EQ(Linhas("TITULO_PAGAR", "VELDA_FIN"), titulos + 1);
        }
    }
}

TEST_F(NotaFornecedorAssinada, ATruncatedFileIsRefusedWithOneMessage) {
    const QString inteira = NotaAssinada(4715, QStringLiteral("3"), ItensSimples(), TotaisSimples());
    Publica(4715, inteira.left(inteira.indexOf(QStringLiteral("<total>"))));
    const int notas = Linhas("NOTA_ENTRADA");
    dialogs.ClearCalls();
    EXPECT_FALSE(Importa(4715, false));
    // One box with the parser's text, nothing from the application's handler after it.
    ASSERT_EQ(dialogs.Calls().size(), 2u) << dialogs.Texts().join(QLatin1Char('|')).toStdString();  // the dialog and the box
    const auto caixas = dialogs.CallsOf(ui::DialogKind::MessageBox);
    ASSERT_EQ(caixas.size(), 1u);
    EXPECT_TRUE(caixas[0].text.startsWith(QStringLiteral("XML inválido"))) << caixas[0].text.toStdString();
    EXPECT_EQ(Linhas("NOTA_ENTRADA"), notas);
}

// The signature check beside xmlsec1 on the same files: the note signed by our signer and by xmlsec1 (another
// supplier's system), each as signed and changed after signing; then what the check refuses although a
// plain verification of the reference would pass (the signed group held twice, the reference to another
// element) and a note without a signature.
TEST(AssinaturaNFeFornecedor, TheCheckAgreesWithXmlsec1AndRefusesWhatTheLayoutDoesNot) {
    const QString nfe = NotaSemAssinatura(4718, QStringLiteral("3"), ItensSimples(), TotaisSimples(), DuplicataSimples());
    const QString nossa = AssinaNFe(nfe), externa = AssinaXmlsec1(nfe);
    ASSERT_TRUE(externa.contains(QStringLiteral("<SignatureValue>"))) << externa.toStdString();
    auto altera = [](QString xml) { return xml.replace(QStringLiteral("<vNF>600.00</vNF>"), QStringLiteral("<vNF>6000.00</vNF>")); };
    // The item's ICMS value changed, the totals left as signed.
    auto alteraItem = [](QString xml) {
        return xml.replace(QStringLiteral("<vICMS>54.00</vICMS></ICMS00></ICMS><IPI>"), QStringLiteral("<vICMS>5.40</vICMS></ICMS00></ICMS><IPI>"));
    };
    // The signed infNFe kept inside the signature, a changed one where the note is read.
    const QString original = nossa.mid(nossa.indexOf(QStringLiteral("<infNFe")),
                                       nossa.indexOf(QStringLiteral("</infNFe>")) + 9 - nossa.indexOf(QStringLiteral("<infNFe")));
    QString embrulhada = altera(nossa);
    embrulhada.replace(QStringLiteral("</Signature>"), QStringLiteral("<Object>") + original + QStringLiteral("</Object></Signature>"));
    // The group's identifier changed: the signature refers to no element of the note.
    QString outroId = nossa;
    outroId.replace(QStringLiteral("<infNFe Id=\"NFe"), QStringLiteral("<infNFe Id=\"NFX"));

    using edocs::SituacaoAssinatura;
    const struct {
        const char* caso;
        QString xml;
        SituacaoAssinatura situacao;
        QString motivo;
        int xmlsec1;  // 1 verifies, 0 fails, -1 not asked
    } casos[] = {
        {"nossa", Processada(nossa, 4718), SituacaoAssinatura::Confere, QString(), 1},
        {"nossa alterada", Processada(altera(nossa), 4718), SituacaoAssinatura::NaoConfere,
         QStringLiteral("assinatura difere do calculado"), 0},
        {"nossa, item alterado", Processada(alteraItem(nossa), 4718), SituacaoAssinatura::NaoConfere,
         QStringLiteral("assinatura difere do calculado"), 0},
        {"xmlsec1", Processada(externa, 4718), SituacaoAssinatura::Confere, QString(), 1},
        {"xmlsec1 alterada", Processada(altera(externa), 4718), SituacaoAssinatura::NaoConfere,
         QStringLiteral("assinatura difere do calculado"), 0},
        {"embrulhada", Processada(embrulhada, 4718), SituacaoAssinatura::NaoConfere, QStringLiteral("documento com 2 grupos infNFe"),
         -1},
        {"outro Id", Processada(outroId, 4718), SituacaoAssinatura::NaoConfere,
         QStringLiteral("a assinatura não se refere ao grupo infNFe do documento"), -1},
        {"sem assinatura", Processada(nfe, 4718), SituacaoAssinatura::Ausente, QString(), -1},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        if (c.xmlsec1 >= 0) {
            EXPECT_EQ(VerificaXmlsec1(c.xml).isEmpty(), c.xmlsec1 == 1) << VerificaXmlsec1(c.xml).toStdString();
        }
        const edocs::TVerificacaoAssinatura v = edocs::VerificaAssinaturaDocumento(c.xml, QStringLiteral("infNFe"));
        EXPECT_EQ(int(v.situacao), int(c.situacao));
        EXPECT_EQ(v.motivo.toStdString(), c.motivo.toStdString());
        // What the import makes of it: refused with the signature's reason, or taken (a warning when unsigned).
        bool semAssinatura = false;
        const QString recusa = RecusaDocumentoNFe(c.xml, &semAssinatura);
        if (c.situacao == SituacaoAssinatura::NaoConfere) {
            EXPECT_EQ(recusa.toStdString(), ("O documento foi alterado depois de assinado pelo emitente: a assinatura digital da NF-e não "
                                             "confere (" + c.motivo + "). Importação não realizada!").toStdString());
        } else {
            EXPECT_EQ(recusa.toStdString(), "");
        }
        EXPECT_EQ(semAssinatura, c.situacao == SituacaoAssinatura::Ausente);
    }
}
