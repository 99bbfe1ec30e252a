// A supplier's own NF-e file on the demo installation: put into the inbox folder, handed by the demo's
// distribution to company 1, to which it is addressed, it shows in the register's XML inbox; the clerk
// acknowledges it ("Conhecimento da Operação"), the event is stored and shown, and "&Gerar Nota Entrada"
// turns it into an incoming invoice with the payable titles of its instalments. The supplier sells from SP
// to company 1 in MS: its 6102 is taken in as 2102.

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "platform/ui/GridCx.h"
#include "platform/ui/GridDBGrid.h"
#include "platform/ui/RichEdit.h"
#include "platform/ui/StdCtrls.h"

#include "core/U_DataModule_Library.h"
#include "core/U_VELDA.h"
#include "incoming/register/U_Nota_Entrada_Detalhe_Novo.h"
#include "incoming/register/U_Nota_Entrada_Novo.h"
#include "incoming/register/U_Notas_Destinadas_Mde.h"
#include "incoming/xml/U_ConferenciaNFe.h"
#include "incoming/xml/U_Nota_Entrada_DE_PARA_Produtos_V3_Novo.h"
#include "platform/data/Field.h"
#include "platform/edocs/TspdNFe.h"
#include "platform/hostdb/Connection.h"
#include "platform/hostdb/routines/PackageState.h"
#include "platform/services/EdocManagerCaixa.h"
#include "platform/ui/Editors.h"
#include "platform/ui/Testing.h"

using namespace ui::testing;

namespace {

// Distribuidora Aurora (the demo's supplier 9950, CNPJ 44.555.666/0003-43, SP) to company 1 (CNPJ
// 11.222.333/0001-81, MS): NF-e 4501 of 20 units of its P001 at 12,50 (250,00) in two instalments.
const QString kChave = QStringLiteral("35261244555666000343550010000045011000045012");

QByteArray ArquivoFornecedor() {
    return QStringLiteral(
               "<?xml version=\"1.0\" encoding=\"UTF-8\"?><nfeProc xmlns=\"http://www.portalfiscal.inf.br/nfe\" "
               "versao=\"4.00\"><NFe><infNFe Id=\"NFe%1\" versao=\"4.00\"><ide><cUF>35</cUF><natOp>VENDA</natOp><mod>55"
               "</mod><serie>1</serie><nNF>4501</nNF><dhEmi>2026-12-30T09:00:00-03:00</dhEmi><tpNF>1</tpNF><idDest>2"
               "</idDest></ide><emit><CNPJ>44555666000343</CNPJ><xNome>Distribuidora Aurora Ltda</xNome><enderEmit>"
               "<UF>SP</UF></enderEmit></emit><dest><CNPJ>11222333000181</CNPJ><xNome>Frigorifico Demo</xNome>"
               "<enderDest><UF>MS</UF></enderDest></dest><det nItem=\"1\"><prod><cProd>P001</cProd><xProd>PRODUTO 1"
               "</xProd><CFOP>6102</CFOP><uCom>UN</uCom><qCom>20.0000</qCom><vUnCom>12.50</vUnCom><vProd>250.00</vProd>"
               "</prod><imposto><ICMS><ICMS00><orig>0</orig><CST>00</CST><vBC>250.00</vBC><pICMS>12.00</pICMS><vICMS>"
               "30.00</vICMS></ICMS00></ICMS><IPI><IPINT><CST>53</CST></IPINT></IPI><PIS><PISNT><CST>07</CST></PISNT>"
               "</PIS><COFINS><COFINSNT><CST>07</CST></COFINSNT></COFINS></imposto></det><total><ICMSTot><vProd>250.00"
               "</vProd><vNF>250.00</vNF></ICMSTot></total><transp><modFrete>9</modFrete></transp><cobr><dup><nDup>001"
               "</nDup><dVenc>2027-01-29</dVenc><vDup>100.00</vDup></dup><dup><nDup>002</nDup><dVenc>2027-02-28</dVenc>"
               "<vDup>150.00</vDup></dup></cobr></infNFe></NFe><protNFe versao=\"4.00\"><infProt><tpAmb>1</tpAmb><chNFe>"
               "%1</chNFe><dhRecbto>2026-12-30T09:05:00-03:00</dhRecbto><nProt>135260000004501</nProt><cStat>100"
               "</cStat><xMotivo>Autorizado o uso da NF-e</xMotivo></infProt></protNFe></nfeProc>")
        .arg(kChave)
        .toUtf8();
}

class CaixaEntradaFornecedorDemo : public UiTest {
  protected:
    CaixaEntradaFornecedorDemo() : conexao(hostdb::Connection::openMemory(true)) {
        DataModule_Library = new TDataModule_Library();
        Data_Base().SetHandle(conexao);
    }
    ~CaixaEntradaFornecedorDemo() override {
        delete DataModule_Library;
        DataModule_Library = nullptr;
    }
    void SetUp() override {
        UiTest::SetUp();
        ASSERT_TRUE(caixa.isValid() && programa.isValid());
        conexao->packageState(hostdb::routines::kEmpresaAtual) = 1;
        conexao->commit();
        qputenv("CORVANA_CAIXA_ENTRADA_NFE", caixa.path().toUtf8());
        qputenv("CORVANA_HOST_DIR", programa.path().toUtf8());
        edocs::TspdNFe::ManifestacoesEnviadas().clear();
    }
    void TearDown() override {
        registro.reset();
        F_Nota_Entrada_Novo = nullptr;
        qunsetenv("CORVANA_CAIXA_ENTRADA_NFE");
        qunsetenv("CORVANA_HOST_DIR");
        edocs::TspdNFe::ManifestacoesEnviadas().clear();
        UiTest::TearDown();
    }
    // The supplier's file put into the folder, and the demo's distribution's round over it (the document
    // manager's stand-in, another program of the installation).
    void Entrega() {
        QFile f(QDir(caixa.path()).filePath(QStringLiteral("nfe-4501-aurora.xml")));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(ArquivoFornecedor());
        f.close();
        const auto documentos = services::LeCaixaEntradaNFe(services::PastaCaixaEntradaNFe());
        EXPECT_EQ(services::DistribuiCaixaEntradaNFe(*conexao, documentos), 1);
        services::PublicaRespostasCaixaNFe(QDir(programa.path()).filePath(QStringLiteral("nfeConfig.ini")), documentos,
                                           services::ChavesCaixaEntrada(*conexao));
    }
    // The register on its XML inbox, searched by the key.
    void AbreCaixa() {
        registro = std::make_unique<TF_Nota_Entrada_Novo>(nullptr);
        F_Nota_Entrada_Novo = registro.get();
        registro->Show();
        UserSelectTab(*registro->pgPrincipal, *registro->tsImportacaoXML);
        Procura();
    }
    void Procura() {
        UserSelectItem(*registro->ComboCampo, 1);  // "Chave de Acesso"
        UserType(*registro->Word_Search, kChave);
        UserClick(*registro->btnLocaliza);
    }
    data::Query& Q() { return registro->Q_ImportaXML; }
    QString Campo(const char* nome) { return Q().FieldByName(QLatin1String(nome))->AsString(); }
    void Marca() {
        ASSERT_TRUE(Q().Locate(QStringLiteral("CHAVE"), kChave));
        ASSERT_TRUE(UserClickCell(*registro->view_ImportacaoXML->Core(), Q().RecNo() - 1, 0));
    }
    QVariant Valor(const QString& sql) { return conexao->selectValue(sql); }
    QStringList Linhas(const QString& sql) {
        QStringList linhas;
        auto q = conexao->prepare(sql);
        q->execute();
        while (q->next()) linhas << q->value(0).toString();
        return linhas;
    }
    static void Renderiza(ui::Form& f, const QString& nome) {
        EXPECT_TRUE(f.RenderToPng(QDir(OutputDir()).filePath(nome)));
    }

    std::shared_ptr<hostdb::Connection> conexao;
    QTemporaryDir caixa, programa;
    std::unique_ptr<TF_Nota_Entrada_Novo> registro;
};

TEST_F(CaixaEntradaFornecedorDemo, ASuppliersFileReachesTheInboxIsManifestedAndBecomesANoteWithItsTitles) {
    Entrega();
    AbreCaixa();

    // The inbox lists it as the file gives it, pending: nothing manifested, no XML downloaded.
    ASSERT_EQ(Q().RecordCount(), 1);
    EXPECT_EQ(Campo("CHAVE"), kChave);
    EXPECT_EQ(Campo("NNF"), QStringLiteral("4501"));
    EXPECT_EQ(Campo("ESPECIE"), QStringLiteral("NFE"));
    EXPECT_EQ(Campo("SITUACAO"), QStringLiteral("AUTORIZADA"));
    EXPECT_EQ(Campo("CNPJ"), QStringLiteral("44555666000343"));
    EXPECT_EQ(Campo("NOMEEMITENTE"), QStringLiteral("Distribuidora Aurora Ltda"));
    EXPECT_DOUBLE_EQ(Q().FieldByName(QStringLiteral("VALORTOTAL"))->AsFloat(), 250.00);
    EXPECT_EQ(Campo("MDE"), QStringLiteral("Não"));
    EXPECT_EQ(Campo("XML"), QStringLiteral("Não"));
    Renderiza(*registro, QStringLiteral("incoming_caixa_fornecedor_demo.png"));

    // Its acknowledgement goes to the authority and is stored with the authority's reply.
    Marca();
    dialogs.OnModal(QStringLiteral("TF_Notas_Destinadas_Mde"), [](ui::Form& f) {
        auto& d = static_cast<TF_Notas_Destinadas_Mde&>(f);
        EXPECT_EQ(d.ComboBox1->Text(), QStringLiteral("Conhecimento da Operação"));
        UserClick(*d.SpeedButton2);  // "Envia"
        return ui::mrNone;
    });
    UserClick(*registro->b_mde);
    EXPECT_TRUE(registro->redtResultado->LineList().contains(QStringLiteral("Manifesto da Chave ") + kChave +
                                                            QStringLiteral(" - Evento registrado e vinculado a NF-e!")))
        << registro->redtResultado->LineList().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(Linhas(QStringLiteral("SELECT EVENTO FROM VELDA_NFE.HISTORICO_MANIFESTO WHERE CHAVE_ACESSO = '") + kChave +
                     QStringLiteral("'")),
              QStringList{QStringLiteral("2")});
    EXPECT_TRUE(Valor(QStringLiteral("SELECT WEBSERVICE_RETORNO FROM VELDA_NFE.HISTORICO_MANIFESTO WHERE CHAVE_ACESSO = '") +
                      kChave + QStringLiteral("'"))
                    .toString()
                    .contains(QStringLiteral("<cStat>135</cStat>")));
    // The next search shows it manifested.
    Procura();
    ASSERT_TRUE(Q().Locate(QStringLiteral("CHAVE"), kChave));
    EXPECT_EQ(Campo("MDE"), QStringLiteral("Sim"));
    EXPECT_EQ(Campo("MDEDESCRICAO"), QStringLiteral("Ciência da Operação"));

    // "&Gerar Nota Entrada": the distribution delivers it, the import screen proposes the interstate
    // purchase's 2102 and the clerk imports it under "Compra para revenda".
    QStringList cfops;
    QString erro;
    bool detalhe = false;
    dialogs.Answer(ui::mrOk);  // the supplier's file is not signed: the warning
    dialogs.Answer(ui::mrNo);  // the supplier's open advances stay out
    dialogs.OnModal(QStringLiteral("TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo"), [&](ui::Form& f) {
        auto& t = static_cast<TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo&>(f);
        t.edt_Data->SetDate(DataHoraServidor().date());
        UserType(*t.edt_CategoriaEntrada, QStringLiteral("12100"));
        t.edt_CategoriaEntradaExit(*t.edt_CategoriaEntrada);
        for (t.RxMemoryData.First(); !t.RxMemoryData.Eof(); t.RxMemoryData.Next())
            cfops << t.RxMemoryData.FieldByName(QStringLiteral("CfopPara"))->AsString();
        Renderiza(f, QStringLiteral("incoming_caixa_fornecedor_importacao_demo.png"));
        try {
            UserClick(*t.B_Grava);  // "&Importar"
        } catch (const std::exception& e) {
            erro = QString::fromUtf8(e.what());
        }
        return int(ui::mrCancel);
    });
    // The import's check-and-close closed it (nothing diverges), and the new note opens in its detail, where
    // the financial distribution still to be made shows: the note's whole value.
    QString botao, aDistribuir;
    dialogs.OnModal(QStringLiteral("TF_Nota_Entrada_Detalhe_Novo"), [&](ui::Form& f) {
        auto& d = static_cast<TF_Nota_Entrada_Detalhe_Novo&>(f);
        detalhe = true;
        botao = d.b_conferir_nota->Caption();
        UserSelectTab(*d.PageControl1, *d.TabSheetCusto);
        aDistribuir = d.DBTextADistribuir->Caption();
        Renderiza(f, QStringLiteral("incoming_caixa_fornecedor_detalhe_demo.png"));
        return int(ui::mrCancel);
    });
    Marca();
    UserClick(*registro->b_importa_nota);
    EXPECT_EQ(erro, QString()) << dialogs.Texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(cfops, QStringList{QStringLiteral("2102")});
    EXPECT_TRUE(detalhe);
    EXPECT_EQ(botao, QStringLiteral("&Reabrir Nota"));
    EXPECT_EQ(aDistribuir, QStringLiteral("250,00"));
    EXPECT_EQ(dialogs.Texts().value(0), kAvisoNFeSemAssinatura);
    EXPECT_TRUE(dialogs.Texts().value(1).startsWith(QStringLiteral("Foram localizados adiantamentos")));
    EXPECT_EQ(dialogs.Texts().value(2), QStringLiteral("Documento 4501 - Dados Importados com sucesso."))
        << dialogs.Texts().join(QLatin1Char('|')).toStdString();

    // The delivered XML is kept with the inbox row.
    EXPECT_EQ(Valor(QStringLiteral("SELECT XML_DOWNLOAD || CIENCIAOPERACAO_CONFIRMADA FROM VELDA_FIS.MDE_CONSULTARETORNO "
                                   "WHERE CHAVE = '") + kChave + QStringLiteral("'"))
                  .toString(),
              QStringLiteral("SS"));
    // The note of company 1 from supplier 9950, its item under 2102, its value.
    const QString nota = Valor(QStringLiteral("SELECT MAX(SEQUENCIAL_NOTA_ENTRADA) FROM VELDA_MAT.NOTA_ENTRADA WHERE "
                                              "CHAVE_ACESSO_NFE = '") + kChave + QStringLiteral("'"))
                             .toString();
    ASSERT_FALSE(nota.isEmpty());
    EXPECT_EQ(Valor(QStringLiteral("SELECT CODIGO_EMPRESA || ' ' || CODIGO_FORNECEDOR || ' ' || NOTA_ENTRADA FROM "
                                   "VELDA_MAT.NOTA_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = ") + nota)
                  .toString(),
              QStringLiteral("1 9950 4501"));
    EXPECT_EQ(Valor(QStringLiteral("SELECT SITUACAO FROM VELDA_MAT.NOTA_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = ") + nota)
                  .toString(),
              QStringLiteral("F"));
    EXPECT_DOUBLE_EQ(Valor(QStringLiteral("SELECT VALOR_TOTAL FROM VELDA_MAT.NOTA_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = ") +
                           nota)
                         .toDouble(),
                     250.00);
    EXPECT_EQ(Linhas(QStringLiteral("SELECT CODIGO_NATUREZA_OPERACAO FROM VELDA_MAT.ITEM_ENTRADA WHERE "
                                    "SEQUENCIAL_NOTA_ENTRADA = ") + nota),
              QStringList{QStringLiteral("2102")});
    // Its payable titles: the file's two instalments, by due date.
    EXPECT_EQ(Linhas(QStringLiteral("SELECT TO_CHAR(DATA_VENCIMENTO, 'YYYY-MM-DD') || ' ' || TO_CHAR(VALOR, 'FM990.00') FROM "
                                    "VELDA_FIN.TITULO_PAGAR WHERE SEQUENCIAL_NOTA_ENTRADA = ") + nota +
                     QStringLiteral(" ORDER BY DATA_VENCIMENTO")),
              (QStringList{QStringLiteral("2027-01-29 100.00"), QStringLiteral("2027-02-28 150.00")}));
    // Imported, the operation is confirmed to the authority after the acknowledgement.
    EXPECT_EQ(Linhas(QStringLiteral("SELECT EVENTO FROM VELDA_NFE.HISTORICO_MANIFESTO WHERE CHAVE_ACESSO = '") + kChave +
                     QStringLiteral("' ORDER BY ID_HISTORICO_MANIFESTO")),
              (QStringList{QStringLiteral("2"), QStringLiteral("1")}));
    // A document that became a note leaves the inbox.
    Procura();
    EXPECT_FALSE(Q().Locate(QStringLiteral("CHAVE"), kChave));
}

// The four recipient events of an NF-e go to the authority for the inbox folder's document and each one
// accepted is stored with its code: acknowledgement 2, confirmation 1, disowning 3 and operation not
// performed 4 (the last two with the clerk's justification).
TEST_F(CaixaEntradaFornecedorDemo, EachRecipientEventOfTheFilesKeyIsAcceptedAndStored) {
    Entrega();
    AbreCaixa();
    const struct {
        int item;
        const char* texto;
        const char* evento;
        const char* descricao;
    } casos[] = {{0, "Conhecimento da Operação", "2", "Ciência da Operação"},
                 {1, "Confirmação da Operação", "1", "Confirmação da Operação"},
                 {2, "Desconhecimento da Operação", "3", "Desconhecimento"},
                 {3, "Operação não realizada", "4", "Operação não Realizada"}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.texto);
        Marca();
        dialogs.OnModal(QStringLiteral("TF_Notas_Destinadas_Mde"), [&c](ui::Form& f) {
            auto& d = static_cast<TF_Notas_Destinadas_Mde&>(f);
            UserSelectItem(*d.ComboBox1, c.item);
            EXPECT_EQ(d.ComboBox1->Text(), QString::fromUtf8(c.texto));
            if (c.item >= 2) UserType(*d.Memo2, QStringLiteral("Mercadoria nao pedida a este fornecedor"));
            UserClick(*d.SpeedButton2);  // "Envia"
            return ui::mrNone;
        });
        UserClick(*registro->b_mde);
        EXPECT_EQ(Valor(QStringLiteral("SELECT EVENTO FROM VELDA_NFE.HISTORICO_MANIFESTO WHERE ID_HISTORICO_MANIFESTO = (SELECT "
                                       "MAX(ID_HISTORICO_MANIFESTO) FROM VELDA_NFE.HISTORICO_MANIFESTO WHERE CHAVE_ACESSO = '") +
                        kChave + QStringLiteral("')"))
                      .toString(),
                  QLatin1String(c.evento));
        Procura();
        ASSERT_TRUE(Q().Locate(QStringLiteral("CHAVE"), kChave));
        EXPECT_EQ(Campo("MDEDESCRICAO"), QString::fromUtf8(c.descricao));
    }
    EXPECT_EQ(edocs::TspdNFe::ManifestacoesEnviadas().size(), 4);
}

// The installation's own inbox documents (the demo's 28200 among them) have their manifest answered too.
TEST_F(CaixaEntradaFornecedorDemo, TheManifestOfTheInstallationsInboxDocumentsIsAnswered) {
    const QString chave =
        Valor(QStringLiteral("SELECT CHAVE FROM VELDA_FIS.MDE_CONSULTARETORNO WHERE ID_MDECONSULTARETORNO = 28200")).toString();
    ASSERT_EQ(chave.size(), 44);
    services::PublicaRespostasCaixaNFe(QDir(programa.path()).filePath(QStringLiteral("nfeConfig.ini")), {},
                                       services::ChavesCaixaEntrada(*conexao));
    registro = std::make_unique<TF_Nota_Entrada_Novo>(nullptr);
    F_Nota_Entrada_Novo = registro.get();
    registro->Show();
    UserSelectTab(*registro->pgPrincipal, *registro->tsImportacaoXML);
    UserSelectItem(*registro->ComboCampo, 1);  // "Chave de Acesso"
    UserType(*registro->Word_Search, chave);
    UserClick(*registro->btnLocaliza);
    ASSERT_TRUE(Q().Locate(QStringLiteral("CHAVE"), chave));
    ASSERT_TRUE(UserClickCell(*registro->view_ImportacaoXML->Core(), Q().RecNo() - 1, 0));
    const int antes = Valor(QStringLiteral("SELECT COUNT(*) FROM VELDA_NFE.HISTORICO_MANIFESTO WHERE CHAVE_ACESSO = '") + chave +
                            QStringLiteral("'"))
                          .toInt();
    dialogs.OnModal(QStringLiteral("TF_Notas_Destinadas_Mde"), [](ui::Form& f) {
        UserClick(*static_cast<TF_Notas_Destinadas_Mde&>(f).SpeedButton2);  // "Envia": the acknowledgement
        return ui::mrNone;
    });
    UserClick(*registro->b_mde);
    EXPECT_TRUE(registro->redtResultado->LineList().contains(QStringLiteral("Manifesto da Chave ") + chave +
                                                            QStringLiteral(" - Evento registrado e vinculado a NF-e!")))
        << registro->redtResultado->LineList().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(Valor(QStringLiteral("SELECT EVENTO FROM VELDA_NFE.HISTORICO_MANIFESTO WHERE ID_HISTORICO_MANIFESTO = (SELECT "
                                   "MAX(ID_HISTORICO_MANIFESTO) FROM VELDA_NFE.HISTORICO_MANIFESTO WHERE CHAVE_ACESSO = '") +
                    chave + QStringLiteral("')"))
                  .toString(),
              QStringLiteral("2"));
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM VELDA_NFE.HISTORICO_MANIFESTO WHERE CHAVE_ACESSO = '") + chave +
                    QStringLiteral("'"))
                  .toInt(),
              antes + 1);
}

// Only the companies the file is addressed to get it, once however often the distribution runs.
TEST_F(CaixaEntradaFornecedorDemo, TheDistributionHandsAFileOnlyToItsRecipientAndOnlyOnce) {
    Entrega();
    const auto documentos = services::LeCaixaEntradaNFe(caixa.path());
    ASSERT_EQ(documentos.size(), 1);
    EXPECT_EQ(services::DistribuiCaixaEntradaNFe(*conexao, documentos), 0);
    EXPECT_EQ(Linhas(QStringLiteral("SELECT CODIGO_EMPRESA FROM VELDA_FIS.MDE_CONSULTARETORNO WHERE CHAVE = '") + kChave +
                     QStringLiteral("'")),
              QStringList{QStringLiteral("1")});
    // A file that is not an NF-e stays out.
    QFile outro(QDir(caixa.path()).filePath(QStringLiteral("pedido.xml")));
    ASSERT_TRUE(outro.open(QIODevice::WriteOnly));
    outro.write("<pedido><numero>1</numero></pedido>");
    outro.close();
    EXPECT_EQ(services::LeCaixaEntradaNFe(caixa.path()).size(), 1);
}

}  // namespace

namespace {

// The XML by key the import asks of the manager comes from the inbox folder the installation names (the
// manager is told the folder the host's settings give), not from the default one.
TEST(CaixaEntradaPasta, TheXmlByKeyIsReadFromTheFolderTheManagerWasGiven) {
    const QList<services::DocumentoCaixa> demo = services::LeCaixaEntradaNFe(services::PastaCaixaEntradaNFe());
    ASSERT_FALSE(demo.isEmpty());
    QTemporaryDir propria, vazia;
    QFile arquivo(propria.filePath(QStringLiteral("fornecedor.xml")));
    ASSERT_TRUE(arquivo.open(QIODevice::WriteOnly));
    arquivo.write(demo.first().xml.toUtf8());
    arquivo.close();
    EXPECT_EQ(services::XmlCaixaEntradaNFe(demo.first().chave, QStringLiteral("nenhum"), propria.path()), demo.first().xml);
    EXPECT_EQ(services::XmlCaixaEntradaNFe(demo.first().chave, QStringLiteral("nenhum"), vazia.path()), QStringLiteral("nenhum"));
}

}  // namespace
