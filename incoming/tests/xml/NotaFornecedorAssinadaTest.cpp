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
    int Linhas(const char* tabela) {
        return conexao->selectValue(QStringLiteral("SELECT COUNT(*) FROM VELDA_MAT.%1").arg(QString::fromLatin1(tabela))).toInt();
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
    // The stored items of the note with the key, one line per material: the columns read back, "|" between.
    QStringList ItensGravados(int numero, const QStringList& colunas) {
        QStringList c;
        for (const QString& coluna : colunas) c << QStringLiteral("TO_CHAR(I.%1, 'FM999990.00')").arg(coluna);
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
    // The note imported as the clerk does, its items read back.
    void ImportaEConfere(int numero, const char* crt, const QString& itens, const QString& totais, const QStringList& colunas,
                         const QStringList& esperado) {
        const QString xml = NotaAssinada(numero, QString::fromLatin1(crt), itens, totais);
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

// The supplier's regime normal note: ICMS10, 30, 70 (the 712.85) and 90, each with its ST.
QString ItensNormais() {
    return Item(1, QStringLiteral("16501"), QStringLiteral("1.0000"), QStringLiteral("100.00"), QStringLiteral("100.00"),
                QStringLiteral("<ICMS10><orig>0</orig><CST>10</CST><modBC>3</modBC><vBC>100.00</vBC><pICMS>18.00</pICMS>"
                               "<vICMS>18.00</vICMS><modBCST>4</modBCST><pMVAST>17.53</pMVAST><vBCST>117.53</vBCST>"
                               "<pICMSST>18.00</pICMSST><vICMSST>3.16</vICMSST></ICMS10>")) +
           Item(2, QStringLiteral("16502"), QStringLiteral("1.0000"), QStringLiteral("100.00"), QStringLiteral("100.00"),
                QStringLiteral("<ICMS30><orig>0</orig><CST>30</CST><modBCST>4</modBCST><pMVAST>30.00</pMVAST>"
                               "<vBCST>130.00</vBCST><pICMSST>18.00</pICMSST><vICMSST>5.40</vICMSST></ICMS30>")) +
           Item(3, QStringLiteral("16503"), QStringLiteral("6.0000"), QStringLiteral("100.00"), QStringLiteral("600.00"),
                QStringLiteral("<ICMS70><orig>0</orig><CST>70</CST><modBC>3</modBC><pRedBC>20.00</pRedBC><vBC>480.00</vBC>"
                               "<pICMS>18.00</pICMS><vICMS>86.40</vICMS><modBCST>4</modBCST><pMVAST>48.51</pMVAST>"
                               "<vBCST>712.85</vBCST><pICMSST>18.00</pICMSST><vICMSST>41.91</vICMSST></ICMS70>")) +
           Item(4, QStringLiteral("16504"), QStringLiteral("1.0000"), QStringLiteral("100.00"), QStringLiteral("100.00"),
                QStringLiteral("<ICMS90><orig>0</orig><CST>90</CST><modBC>3</modBC><vBC>100.00</vBC><pICMS>12.00</pICMS>"
                               "<vICMS>12.00</vICMS><modBCST>4</modBCST><vBCST>150.00</vBCST><pICMSST>18.00</pICMSST>"
                               "<vICMSST>15.00</vICMSST></ICMS90>"));
}
// By hand: vBC 100 + 480 + 100; vICMS 18 + 86.40 + 12; vBCST 117.53 + 130 + 712.85 + 150;
// vST 3.16 + 5.40 + 41.91 + 15; vProd 900; vNF 900 + 65.47.
QString TotaisNormais() {
    return Totais({{"vBC", "680.00"}, {"vICMS", "116.40"}, {"vBCST", "1110.38"}, {"vST", "65.47"}, {"vProd", "900.00"},
                   {"vNF", "965.47"}});
}

const QStringList kColunasSt{QStringLiteral("VALOR_MERCADORIA"), QStringLiteral("BASE_CALCULO_ICMS_ST"),
                             QStringLiteral("ALIQUOTA_ICMS_ST"), QStringLiteral("VALOR_ICMS_ST")};

TEST_F(NotaFornecedorAssinada, TheNormalRegimesStGroupsAreStoredAsTheFileHasThem) {
    IcmsAprendido("010");  // ST with credit
    ImportaEConfere(4701, "3", ItensNormais(), TotaisNormais(), kColunasSt,
                    {"16501|100.00|117.53|18.00|3.16", "16502|100.00|130.00|18.00|5.40", "16503|600.00|712.85|18.00|41.91",
                     "16504|100.00|150.00|18.00|15.00"});
}

TEST_F(NotaFornecedorAssinada, TheSimplesNacionalStGroupsAreStoredAsTheFileHasThem) {
    IcmsAprendido("010");
    const QString itens =
        Item(1, QStringLiteral("16505"), QStringLiteral("1.0000"), QStringLiteral("100.00"), QStringLiteral("100.00"),
             QStringLiteral("<ICMSSN201><orig>0</orig><CSOSN>201</CSOSN><modBCST>4</modBCST><pMVAST>40.00</pMVAST>"
                            "<vBCST>140.00</vBCST><pICMSST>18.00</pICMSST><vICMSST>7.20</vICMSST><pCredSN>2.50</pCredSN>"
                            "<vCredICMSSN>2.50</vCredICMSSN></ICMSSN201>")) +
        Item(2, QStringLiteral("16506"), QStringLiteral("1.0000"), QStringLiteral("100.00"), QStringLiteral("100.00"),
             QStringLiteral("<ICMSSN202><orig>0</orig><CSOSN>202</CSOSN><modBCST>4</modBCST><pMVAST>35.00</pMVAST>"
                            "<vBCST>135.00</vBCST><pICMSST>18.00</pICMSST><vICMSST>6.30</vICMSST></ICMSSN202>")) +
        Item(3, QStringLiteral("16507"), QStringLiteral("1.0000"), QStringLiteral("100.00"), QStringLiteral("100.00"),
             QStringLiteral("<ICMSSN202><orig>0</orig><CSOSN>203</CSOSN><modBCST>4</modBCST><pMVAST>25.00</pMVAST>"
                            "<vBCST>125.00</vBCST><pICMSST>18.00</pICMSST><vICMSST>4.50</vICMSST></ICMSSN202>")) +
        Item(4, QStringLiteral("16508"), QStringLiteral("1.0000"), QStringLiteral("100.00"), QStringLiteral("100.00"),
             QStringLiteral("<ICMSSN900><orig>0</orig><CSOSN>900</CSOSN><modBC>3</modBC><vBC>100.00</vBC><pICMS>7.00</pICMS>"
                            "<vICMS>7.00</vICMS><modBCST>4</modBCST><vBCST>120.00</vBCST><pICMSST>18.00</pICMSST>"
                            "<vICMSST>14.60</vICMSST></ICMSSN900>"));
    // By hand: vBC and vICMS of the 900 alone; vBCST 140 + 135 + 125 + 120; vST 7.20 + 6.30 + 4.50 + 14.60.
    ImportaEConfere(4702, "1", itens,
                    Totais({{"vBC", "100.00"}, {"vICMS", "7.00"}, {"vBCST", "520.00"}, {"vST", "32.60"}, {"vProd", "400.00"},
                            {"vNF", "432.60"}}),
                    kColunasSt,
                    {"16505|100.00|140.00|18.00|7.20", "16506|100.00|135.00|18.00|6.30", "16507|100.00|125.00|18.00|4.50",
                     "16508|100.00|120.00|18.00|14.60"});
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
// vNF 600.00, the note as its supplier signed it.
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

}  // namespace

TEST_F(NotaFornecedorAssinada, ChangedImpossibleAndUnsignedNotes) {
    // 999 items of 1.00 (ICMS40, nothing taxed): the totals add up, only the count is wrong.
    QString muitos;
    for (int i = 1; i <= 999; ++i)
        muitos += Item(i, QStringLiteral("16501"), QStringLiteral("1.0000"), QStringLiteral("1.00"), QStringLiteral("1.00"),
                       QStringLiteral("<ICMS40><orig>0</orig><CST>40</CST></ICMS40>"));
    const QString assinada = NotaAssinada(4711, QStringLiteral("3"), ItensSimples(), TotaisSimples("610.37", "610.37"));
    const struct {
        const char* caso;
        int numero;
        QString xml;
        QString recusa;  // the box's text; empty: imported
        bool aviso;      // the missing signature's warning
    } casos[] = {
        // vNF changed from 600.00 to 6000.00 after the supplier signed the note.
        {"alterada", 4710,
         NotaAssinada(4710, QStringLiteral("3"), ItensSimples(), TotaisSimples())
             .replace(QStringLiteral("<vNF>600.00</vNF>"), QStringLiteral("<vNF>6000.00</vNF>")),
         QStringLiteral("O documento foi alterado depois de assinado pelo emitente: a assinatura digital da NF-e não confere "
                        "(assinatura difere do calculado). Importação não realizada!"),
         false},
        {"sem itens", 4712, NotaAssinada(4712, QStringLiteral("3"), QString(), Totais({})),
         QStringLiteral("A NF-e não possui itens. Importação não realizada!"), false},
        {"999 itens", 4713,
         NotaAssinada(4713, QStringLiteral("3"), muitos, Totais({{"vProd", "999.00"}, {"vNF", "999.00"}})),
         QStringLiteral("A NF-e possui 999 itens e o leiaute da NF-e permite no máximo 990. Importação não realizada!"), false},
        // Signed as it is: the header's 610.37 against items of 600.00.
        {"totais", 4711, assinada,
         QStringLiteral("Os totais da NF-e não conferem com os seus itens:\r\nvProd (Valor dos produtos): total 610,37, soma dos "
                        "itens 600,00\r\nImportação não realizada!"),
         false},
        {"sem assinatura", 4714, Processada(NotaSemAssinatura(4714, QStringLiteral("3"), ItensSimples(), TotaisSimples()), 4714),
         QString(), true},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        Publica(c.numero, c.xml);
        dialogs.ClearCalls();
        if (!c.recusa.isEmpty()) {
            const int notas = Linhas("NOTA_ENTRADA"), itens = Linhas("ITEM_ENTRADA");
            EXPECT_FALSE(Importa(c.numero, false));
            const auto caixas = dialogs.CallsOf(ui::DialogKind::MessageBox);
            ASSERT_EQ(caixas.size(), 1u) << dialogs.Texts().join(QLatin1Char('|')).toStdString();
            EXPECT_EQ(caixas[0].caption, QStringLiteral("Erro ao importar XML"));
            EXPECT_EQ(caixas[0].text, c.recusa);
            EXPECT_EQ(Vezes(c.recusa), 1);
            EXPECT_EQ(Linhas("NOTA_ENTRADA"), notas);
            EXPECT_EQ(Linhas("ITEM_ENTRADA"), itens);
        } else {
            const int notas = Linhas("NOTA_ENTRADA"), itens = Linhas("ITEM_ENTRADA");
            dialogs.Answer(ui::mrOk);  // the warning
            dialogs.Answer(ui::mrNo);  // the supplier's open advances are not taken
            EXPECT_TRUE(Importa(c.numero));
            EXPECT_EQ(Vezes(kAvisoNFeSemAssinatura), c.aviso ? 1 : 0);
            EXPECT_EQ(Vezes(QStringLiteral("Documento %1 - Dados Importados com sucesso.").arg(c.numero)), 1)
                << dialogs.Texts().join(QLatin1Char('|')).toStdString();
            EXPECT_EQ(Linhas("NOTA_ENTRADA"), notas + 1);
            EXPECT_EQ(Linhas("ITEM_ENTRADA"), itens + 2);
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
