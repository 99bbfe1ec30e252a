// The Multi CTe screen against the loopback transport-management service: sending a load, the checks
// before a send, the answers' codes and the integration log, resolving documents, the cancellation
// and its reason.

#include <QDir>
#include <QFile>
#include <memory>

#include "core/U_Arquivos.h"
#include "core/U_DataModule_Library.h"
#include "core/tests/SessaoTeste.h"
#include "incoming/xml/U_Nota_Entrada_DE_PARA_Produtos_V3_Novo.h"
#include "incoming/register/U_Nota_Entrada_Detalhe_Novo.h"
#include "incoming/register/U_Nota_Entrada_Novo.h"
#include "platform/rtl/Exceptions.h"
#include "logistics/freight/U_MultiCTe.h"
#include "logistics/freight/U_MultiCTeMotivoCancelamento.h"
#include "platform/data/Field.h"
#include "platform/data/Query.h"
#include "platform/services/MultiCTeServer.h"
#include "platform/ui/GridDBGrid.h"
#include "platform/ui/RichEdit.h"
#include "platform/ui/StdCtrls.h"

namespace {

// The screen breaks the lines of its error messages with this pair, and Progresso joins the lines
// of the box with the same one. An expected text built with it therefore matches a message that
// spans several lines of the box.
const QString kCRLF = QStringLiteral("\r\n");

// A one-page PDF whose page is lado points square, with its cross-reference table.
QByteArray PdfMinimo(int lado) {
    // The position in this list is the object's number: index 0 becomes object 1, the catalog,
    // which points to "2 0 R", and that one points to the page as "3 0 R". Reordering the entries
    // without changing those references and the trailer's /Root gives a file that can't be read.
    QList<QByteArray> objetos{
        "<< /Type /Catalog /Pages 2 0 R >>",
        "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
        "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 " + QByteArray::number(lado) + " " +
            QByteArray::number(lado) + "] >>",
    };
    // The header is 9 bytes long with its line feed, so the first object starts at offset 9. The
    // offsets below are byte counts from here, which is why the file is built in a QByteArray and
    // not in a QString.
    QByteArray pdf("%PDF-1.4\n");
    QList<int> posicoes;
    // The offset is taken before the object is appended, as the table must point to the first byte
    // of "n 0 obj". Object 1 starts at 9 and takes 8 + 33 + 8 = 49 bytes, so object 2 is recorded
    // at 58.
    for (int i = 0; i < objetos.size(); ++i) {
        posicoes << pdf.size();
        pdf += QByteArray::number(i + 1) + " 0 obj\n" + objetos[i] + "\nendobj\n";
    }
    // Taken before the table is written: startxref at the end of the file has to give the offset
    // of the word "xref" itself.
    const int xref = pdf.size();
    // The count is one more than the objects, 4 for three, because entry 0 heads the list of free
    // entries and has no object behind it. The trailer's /Size repeats the same number.
    pdf += "xref\n0 " + QByteArray::number(objetos.size() + 1) + "\n0000000000 65535 f \n";
    // A table entry is exactly 20 bytes: ten digits, a space, five digits, a space, the letter, a
    // space and the line feed. Offset 9 is written as 0000000009; the blank before the line feed
    // belongs to that width.
    for (int p : posicoes) pdf += QByteArray::number(p).rightJustified(10, '0') + " 00000 n \n";
    pdf += "trailer\n<< /Size " + QByteArray::number(objetos.size() + 1) + " /Root 1 0 R >>\nstartxref\n" +
           QByteArray::number(xref) + "\n%%EOF\n";
    return pdf;
}

// Fixture of a load, 13101, that is ready to send but has no orders yet. A test adds the orders
// with Nota, changes rows or the service's answers to set its case, and drives the screen through
// Tela. It then compares what the service received (Operacoes, servico.Recebidas) with what the
// database holds (Texto, Linhas).
class MultiCTe : public SessaoTeste {
  protected:
    // A member, so that one service answers all the screens a test opens. The requests it received
    // pile up over the test: a test that calls Tela more than once sees the earlier ones too.
    services::MultiCTeServer servico;

    void SetUp() override {
        SessaoTeste::SetUp();
        // Started before the rows below are put together, because its address goes into the row of
        // VELDA_MAT.INTEGRACAO_API through which the screen reaches it.
        servico.Start();
        // Fixes the day the database reports. The incoming notes made from a CT-e take 12/12/2026
        // as their entry date, while the CT-e of the tests are issued on the 10th or 11th, so the
        // two dates can't be mistaken for each other.
        conexao->setServerClock(QDateTime(QDate(2026, 12, 12), QTime(9, 0)));
        // This name goes out as the user who asks for the cancellation, and GravacaoMultiCTe gives
        // the same name access to company 1. Changing it here means changing both places.
        conexao->setUserName(QStringLiteral("FRETE1"));
        const QString url = servico.BaseUrl();
        // The values are picked so that each conversion shows in the request. The load's plates
        // are written 'ABC-1D23' and 'XYZ 9K87' while the equipment has 'ABC1D23' and 'XYZ9K87',
        // the recipient's street has blanks around it, and the odometer runs from 1000 to 1420.
        // TheAddLoadBodyCarriesTheTokenHeaderAndTheRewrittenElements compares the result character
        // by character, so a change in these rows has to be carried over there.
        const QStringList linhas{
            "INSERT INTO VELDA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, NOME_FANTASIA, CGC, "
            "INSCRICAO_ESTADUAL, ENDERECO, "
            "NUMERO, BAIRRO, CEP, UF) VALUES (1, 'FRIGORIFICO NORTE', 'NORTE', '12345678000190', "
            "'283000111', 'ROD BR 163', "
            "'KM 5', 'DISTRITO', '79000-000', 'MS')",
            "INSERT INTO VELDA_FIN.CIDADE (ID_CIDADE, DESCRICAO, UF, CODIGO_MUNICIPIO_IBGE) VALUES (1, "
            "'CAMPO GRANDE', 'MS', "
            "'5002704')",
            "INSERT INTO VELDA_FIN.CEP (CEP, LOGRADOURO, CODIGO_CIDADE) VALUES ('79000-000', 'ROD BR 163', "
            "1)",
            "INSERT INTO VELDA_MAT.INTEGRACAO_API (ID_INTEGRACAO_API, NOME, URL, TOKEN) VALUES (1, 'MULTI "
            "CTE', '" +
                url + "', 'tk-loopback-1')",
            "INSERT INTO VELDA_VEN.PARAMETROS (CODIGO_EMPRESA, ID_INTEGRACAO_API_MULTI_CTE, "
            "CODIGO_FILIAL_INTEG_MULTI_CTE) "
            "VALUES (1, 1, 77)",
            "INSERT INTO VELDA_VEN.ENTIDADE (ID_ENTIDADE, CODIGO_ENTIDADE, RAZAO_SOCIAL, NOME_FANTASIA, "
            "CPF_CNPJ, "
            "INSCRICAO_ESTADUAL, ENDERECO, NUMERO, BAIRRO, CEP, CODIGO_CIDADE, TIPO_ENTIDADE) VALUES (20, "
            "20, "
            "'TRANSPORTES RAPIDO LTDA', 'RAPIDO', '98765432000110', '283000222', 'AV CARGA', '100', "
            "'CENTRO', '79000-000', 1, 'J')",
            "INSERT INTO VELDA_VEN.ENTIDADE (ID_ENTIDADE, CODIGO_ENTIDADE, RAZAO_SOCIAL, CPF_CNPJ, "
            "INSCRICAO_ESTADUAL, "
            "ENDERECO, NUMERO, BAIRRO, CEP, CODIGO_CIDADE, TIPO_ENTIDADE) VALUES (21, 21, 'MERCADO CENTRAL "
            "SA', "
            "'11222333000144', '283000333', '  RUA DAS FLORES ', '9', 'VILA', '79000-000', 1, 'J')",
            "INSERT INTO VELDA_VEN.ENTIDADE (ID_ENTIDADE, CODIGO_ENTIDADE, RAZAO_SOCIAL, CPF_CNPJ, "
            "TIPO_ENTIDADE) VALUES (30, "
            "30, 'JOSE MOTORISTA', '12345678909', 'F')",
            "INSERT INTO VELDA_VEN.TRANSPORTADORA (SEQUENCIAL_TRANSPORTADORA, ID_ENTIDADE, RAZAO_SOCIAL, "
            "CGC, RNTRC, "
            "LIBERACAO_PAGAMENTO) VALUES (5, 20, 'TRANSPORTES RAPIDO LTDA', '98765432000110', '44556677', 1)",
            "INSERT INTO VELDA_RH.FUNCIONARIO (CODIGO_FUNCIONARIO, NOME, ID_ENTIDADE) VALUES (50, 'JOSE "
            "MOTORISTA', 30)",
            "INSERT INTO VELDA_VEN.TIPO_OPERACAO_TRANSP (ID_TIPO_OPERACAO_TRANSP, DESCRICAO, "
            "CODIGO_INTEGRACAO_MULTICTE) "
            "VALUES (1, 'VENDA FRACIONADA', 'VF')",
            "INSERT INTO VELDA_FRO.TIPO_FROTA (CODIGO_TIPO, DESCRICAO) VALUES (7, 'CAVALO 6X2')",
            "INSERT INTO VELDA_FRO.TIPO_FROTA (CODIGO_TIPO, DESCRICAO) VALUES (8, 'CARRETA BAU')",
            "INSERT INTO VELDA_FRO.EQUIPAMENTO (CODIGO_EQUIPAMENTO, DESCRICAO, NUMERO_PLACA, UF_PLACA, "
            "CAPACIDADE_CARGA, "
            "CODIGO_TIPO, RENAVAM, RNTRC, TIPO_RODADO, TIPO_CARROCERIA) VALUES (1, 'CAVALO', 'ABC1D23', "
            "'MS', 0, 7, '111', "
            "'44556677', '03', '00')",
            "INSERT INTO VELDA_FRO.EQUIPAMENTO (CODIGO_EQUIPAMENTO, DESCRICAO, NUMERO_PLACA, UF_PLACA, "
            "CAPACIDADE_CARGA, "
            "CODIGO_TIPO, RENAVAM, RNTRC, TIPO_RODADO, TIPO_CARROCERIA) VALUES (2, 'CARRETA', 'XYZ9K87', "
            "'MS', 27000, 8, "
            "'222', '44556677', '00', '02')",
            "INSERT INTO VELDA_VEN.ROMANEIO (SEQUENCIAL_ROMANEIO, CODIGO_EMPRESA, SEQUENCIAL_TRANSPORTADORA, "
            "PLACA_VEICULO, "
            "PLACA_CARRETA, CODIGO_MOTORISTA, TIPO_TRANSPORTE, ID_TIPO_OPERACAO_TRANSP, KM_INICIAL, "
            "KM_FINAL) VALUES (13101, "
            "1, 5, 'ABC-1D23', 'XYZ 9K87', 50, 'TE', 1, 1000, 1420)",
            "INSERT INTO VELDA_MAT.GRUPO (CODIGO_FAMILIA, CODIGO_GRUPO, DESCRICAO) VALUES (1, 3, 'CORTES "
            "BOVINOS')",
            "INSERT INTO VELDA_VEN.TIPO_CONSERVACAO (ID_TIPO_CONSERVACAO, DESCRICAO) VALUES (1, 'Resfriado')",
            "INSERT INTO VELDA_MAT.MATERIAL (CODIGO_MATERIAL, UNIDADE_MEDIDA, DESCRICAO, CODIGO_FAMILIA, "
            "CODIGO_GRUPO, PESO_LIQUIDO, "
            "PESO_BRUTO) VALUES (900, 'KG', 'PICANHA', 1, 3, 1, 1.05)",
            "INSERT INTO VELDA_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO, CODIGO_MATERIAL, "
            "ID_TIPO_CONSERVACAO) VALUES (900, 900, 'PICANHA', 900, 1)",
        };
        for (const QString& l : linhas) Sql(l);
        // The order of the names fixes their ids: AdicionarCarga gets 1, EnviarArquivoXMLNFe 4,
        // IntegrarNotasFiscais 5, BuscarCTesPorCarga 6. The tests filter the log by these numbers,
        // so a new name belongs at the end of the list.
        for (const char* r :
             {"AdicionarCarga", "SolicitarCancelamentoDaCarga", "ConsultarDetalhesCancelamentoDaCarga",
              "EnviarArquivoXMLNFe", "IntegrarNotasFiscais", "BuscarCTesPorCarga", "BuscarMDFesPorCarga"})
            Recurso(QString::fromLatin1(r));
        // Ends the transaction of the seed rows, so that a rollback later in the test can't take
        // them away with it.
        Sql(QStringLiteral("COMMIT"));
    }

    // Last id given to a log resource. Google Test builds a new fixture for each test, so the
    // count starts at 0 every time.
    int recursos = 0;
    void Recurso(const QString& nome) {
        // Raised before the insert, which makes the first id 1 and leaves in the counter the id
        // just used.
        ++recursos;
        Sql(QStringLiteral("INSERT INTO VELDA_MAT.INTEGRACAO_RECURSO (ID_INTEGRACAO_RECURSO, "
                           "ID_INTEGRACAO_API, NOME_RECURSO) "
                           "VALUES (%1, 1, '%2')")
                .arg(recursos)
                .arg(nome));
    }

    // One order of the load, its outgoing note and its NF-e (number n, situation).
    void Nota(int n, const QString& situacao, int ordem) {
        // All ids derive from n in bands: n = 1 gives order 13101, order number 7001, NF-e 13201
        // with number 501, outgoing note 13301 and item 13401. Order 1 has the same number as the
        // load, which matters when a log row is looked up by 13101. The argument ordem is the
        // loading position and may differ from n.
        Sql(QStringLiteral("INSERT INTO VELDA_VEN.PEDIDO (SEQUENCIAL_PEDIDO, NUMERO_PEDIDO, CODIGO_EMPRESA, "
                           "SEQUENCIAL_ROMANEIO, "
                           "ORDEM_CARREGAMENTO) VALUES (%1, %2, 1, 13101, %3)")
                .arg(13100 + n)
                .arg(n + 7000)
                .arg(ordem));
        // The stored file is just the number in a tag, '<NFe>501</NFe>' for n = 1: enough to tell
        // in the upload which note's file was sent. %2 appears twice on purpose, as number and as
        // file content.
        Sql(QStringLiteral(
                "INSERT INTO VELDA_NFE.NOTA_FISCAL (ID_NOTA_FISCAL, NUMERO_DOCUMENTO, SERIE, SITUACAO, "
                "ID_ENTIDADE_DEST, ARQUIVO_NFE) VALUES (%1, %2, '1', '%3', 21, '<NFe>%2</NFe>')")
                .arg(13200 + n)
                .arg(500 + n)
                .arg(situacao));
        // This row ties the order, the NF-e and the load together. Its 1500.5 comes back as the
        // value registered for the CT-e, and its weights 105 and 100 as the gross and net weight
        // in the request.
        Sql(QStringLiteral(
                "INSERT INTO VELDA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, NOTA_SAIDA, SERIE, "
                "ID_NOTA_FISCAL, SEQUENCIAL_PEDIDO, SEQUENCIAL_ROMANEIO, ESPECIE, CODIGO_MODELO_DOCUMENTO, "
                "VALOR_TOTAL, PESO_BRUTO, PESO_LIQUIDO) VALUES (%1, 1, %2, '1', %3, %4, 13101, 'NFE', '55', "
                "1500.5, 105, 100)")
                .arg(13300 + n)
                .arg(500 + n)
                .arg(13200 + n)
                .arg(13100 + n));
        // One item of material 900, whose storage type is 'Resfriado'. It is what makes the whole
        // load chilled in the request, and its group supplies the product group there.
        Sql(QStringLiteral("INSERT INTO VELDA_NFE.ITEM_NOTA (ID_ITEM_NOTA, ID_NOTA_FISCAL, CODIGO_MATERIAL, "
                           "CODIGO_PRODUTO, "
                           "DESCRICAO, QUANTIDADE, UNIDADE_MEDIDA, VALOR_UNITARIO) VALUES (%1, %2, 900, "
                           "'900', 'PICANHA', "
                           "100, 'KG', 45.9)")
                .arg(13400 + n)
                .arg(13200 + n));
    }

    // Opens the screen for the load as the invoicing screen does and runs the steps inside.
    void Tela(const std::function<void(TF_MultiCTe&)>& passos, const QString& png = QString()) {
        // ShowModal blocks, so the steps have to be handed over beforehand: the handler runs while
        // the screen is open and its result closes it. The cast holds because the handler is
        // registered under that form's class name.
        dialogs.OnModal(QStringLiteral("TF_MultiCTe"), [&](ui::Form& f) {
            auto& t = static_cast<TF_MultiCTe&>(f);
            // An ASSERT that fails inside the steps leaves only the steps. The handler still
            // returns mrOk, the screen closes and the code after Tela runs, so checks placed there
            // must stand a list that was never filled.
            passos(t);
            if (!png.isEmpty()) { EXPECT_TRUE(t.RenderToPng(QDir(ui::testing::OutputDir()).filePath(png))); }
            return int(ui::mrOk);
        });
        // What the test set up is committed before the clerk opens the screen.
        Sql(QStringLiteral("COMMIT"));
        auto* t = new TF_MultiCTe(&ui::Application::Instance());
        // Set between construction and ShowModal, since it tells the screen which load to open.
        t->SequencialRomaneio = 13101;
        t->ShowModal();
        // Deleted here and not left to the application that owns it. The printing test depends on
        // this: once Tela has returned, the folder with the printed documents must be gone.
        delete t;
    }

    // The names in the order the service received them, repeats included, so that a comparison
    // with a list checks both the sequence and the absence of further calls.
    QStringList Operacoes() {
        QStringList r;
        for (const auto& q : servico.Recebidas()) r << q.operacao;
        return r;
    }
    static QStringList Linhas(TF_MultiCTe& t) { return t.RichProgresso->LineList(); }
    // The progress box as text, its lines joined by CR LF.
    static QString Progresso(TF_MultiCTe& t) {
        return t.RichProgresso->LineList().join(QStringLiteral("\r\n"));
    }
    // Rows of a query, one text each.
    QStringList Linhas(const QString& sql) {
        // Reads the first column only, which is why the queries of the tests glue their columns
        // together with '||' and a separator. A query without rows gives an empty list and fails
        // against any expected row. The query runs on Data_Base, the connection the screen works
        // with.
        data::Query q(&Data_Base(), QStringLiteral("Q_Teste"));
        q.SQL().SetText(sql);
        q.Open();
        QStringList r;
        for (q.First(); !q.Eof(); q.Next()) r << q.Fields(0)->AsString();
        return r;
    }
    QString Texto(const QString& sql) { return Valor(sql).toString(); }
};

// The loading positions run against the order numbers (3, 2, 1) to show that they don't decide the
// sequence of the send. Order 13101 goes first and receives protocol 9200, 13103 goes last and is
// the one that closes the load.
TEST_F(MultiCTe, SendingThreeAuthorisedNotesClosesTheLoadWithTheThird) {
    Nota(1, "A", 3);
    Nota(2, "A", 2);
    Nota(3, "A", 1);
    Tela(
        [&](TF_MultiCTe& t) {
            // State before any send: there is no row for the load in ROMANEIO_MULTICTE yet, so the
            // button offers a first send and there is nothing to resolve. The same button reads
            // "Reenvia" once the load has a protocol.
            EXPECT_EQ(t.btnEnviarNFe->Caption(), QStringLiteral("Envia"));
            EXPECT_FALSE(t.btnResolveNFe->Enabled());
            EXPECT_EQ(t.lblSituacaoCarga->Caption(), QStringLiteral("Sitação Carga: Aguardando Envio"));
            ui::testing::UserClick(*t.btnEnviarNFe);
            const QStringList linhas = Linhas(t);
            EXPECT_TRUE(linhas.contains(QStringLiteral("NFe: 501 adicionada a carga com sucesso!")));
            EXPECT_TRUE(linhas.contains(QStringLiteral("Preparando o envio da NFe: 503")));
            EXPECT_EQ(t.btnEnviarNFe->Caption(), QStringLiteral("Reenvia"));
            EXPECT_TRUE(t.btnResolveNFe->Enabled());
            EXPECT_TRUE(t.btnCancelaNFe->Enabled());
            EXPECT_EQ(t.lblSituacaoCarga->Caption(), QStringLiteral("Sitação Carga: Aguardando NFe"));
        },
        QStringLiteral("TF_MultiCTe.png"));
    // One request per note, then a single query for the load's situation. That last call supplies
    // the situation that the label shows after the send.
    EXPECT_EQ(Operacoes(),
              (QStringList{"AdicionarCarga", "AdicionarCarga", "AdicionarCarga", "BuscarSituacaoCarga"}));
    const auto adicionar = servico.Recebidas(QStringLiteral("AdicionarCarga"));
    ASSERT_EQ(adicionar.size(), 3);
    // The flag may be true on the last request alone, i = 2. Set earlier, it would ask the service
    // to close the load while notes were still to come.
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(
            adicionar[i].corpo.contains("<c:FecharCargaAutomaticamente>true</c:FecharCargaAutomaticamente>"),
            i == 2)
            << i;
    EXPECT_EQ(adicionar[0].acao, QStringLiteral("http://tempuri.org/ICargas/AdicionarCarga"));
    EXPECT_TRUE(servico.Recebidas()[0].servico == QStringLiteral("Cargas.svc"));
    // Each order has a protocol of its own, counted from 9200, and all of them share the load's
    // 9100. INTEGRADO is still 0: adding a note to the load doesn't integrate it, that happens
    // when the load is resolved.
    EXPECT_EQ(Linhas(QStringLiteral(
                  "SELECT SEQUENCIAL_PEDIDO || ':' || INTEGRADO || ':' || PROTOCOLO_INTEGRACAO || ':' || "
                  "PROTOCOLO_INTEGRACAO_CARGA FROM VELDA_VEN.ITEM_MULTICTE ORDER BY SEQUENCIAL_PEDIDO")),
              (QStringList{"13101:0:9200:9100", "13102:0:9201:9100", "13103:0:9202:9100"}));
    // The count in the same text makes sure that three requests left one row for the load and not
    // three. The service's short code AgNFe is what is stored; the label above shows it in words.
    EXPECT_EQ(
        Texto(
            "SELECT COUNT(*) || ':' || MAX(PROTOCOLO_INTEGRACAO) || ':' || MAX(SITUACAO_CARGA_MULTICTE) FROM "
            "VELDA_VEN.ROMANEIO_MULTICTE"),
        QStringLiteral("1:9100:AgNFe"));
    // Log: one concluded row per note, the token masked.
    EXPECT_EQ(
        Texto("SELECT COUNT(*) FROM VELDA_MAT.INTEGRACAO_LOG WHERE SITUACAO = 'Integração Concluída' AND "
              "RESOLVE_INTEGRACAO = 0"),
        QStringLiteral("3"));
    // The log's key for this resource is the id of the NF-e, 13201, while the text names the note
    // by its number, 501, and the load by 13101.
    EXPECT_EQ(
        Texto("SELECT IDENTIFICADOR FROM VELDA_MAT.INTEGRACAO_LOG WHERE CHAVE = '13201'"),
        QStringLiteral("Adicionar Cargar: Romaneio(13101) Nota Fiscal (501) Protocolo Integracao (9200)"));
    EXPECT_EQ(Texto("SELECT MENSAGEM_RETORNO FROM VELDA_MAT.INTEGRACAO_LOG WHERE CHAVE = '13201'"),
              QStringLiteral("200 - Mensagem do servico"));
    // The logged request is the one sent, with the token replaced by 13 asterisks, as many as the
    // token has characters. The check that the token is absent covers the rest of the body as well
    // as the header.
    const QString envio = Texto("SELECT JSON_ENVIO FROM VELDA_MAT.INTEGRACAO_LOG WHERE CHAVE = '13201'");
    EXPECT_TRUE(envio.contains(QStringLiteral("<Token xmlns=\"Token\">*************</Token>")))
        << envio.toStdString();
    EXPECT_FALSE(envio.contains(QStringLiteral("tk-loopback-1")));
}

// Compares the complete body as text, so the namespaces, the sequence of the elements and the
// formatting of numbers all count. Within each object the elements stand in the order of their
// names, capitals first (RGIE before RazaoSocial), which is the order a WCF data contract reads
// them in. An element added to the request has to find its place by that rule, here as well.
TEST_F(MultiCTe, TheAddLoadBodyCarriesTheTokenHeaderAndTheRewrittenElements) {
    Nota(1, "A", 1);
    // With one note the first request is also the last, so this body carries
    // FecharCargaAutomaticamente as true.
    Tela([&](TF_MultiCTe& t) { ui::testing::UserClick(*t.btnEnviarNFe); });
    const auto adicionar = servico.Recebidas(QStringLiteral("AdicionarCarga"));
    ASSERT_EQ(adicionar.size(), 1);
    // Common start of all the type namespaces; each prefix declared on cargaIntegracao adds its
    // own ending to it.
    const QString dc = QStringLiteral("http://schemas.datacontract.org/2004/07/");
    // The codes of the equipment rows come out as words: TIPO_RODADO '03' of the tractor becomes
    // CavaloMecanico and '00' of the trailer NaoAplicavel, TIPO_CARROCERIA '02' becomes FechadaBau
    // and '00' NaoAplicavel. The plates lose their hyphen and blank, and LIBERACAO_PAGAMENTO 1
    // becomes true.
    const QString esperado =
        QStringLiteral(
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?><SOAP-ENV:Envelope "
            "xmlns:SOAP-ENV=\"http://www.w3.org/2003/05/soap-envelope\"><SOAP-ENV:Header>"
            "<Token xmlns=\"Token\">tk-loopback-1</Token></SOAP-ENV:Header><SOAP-ENV:Body>"
            "<AdicionarCarga xmlns=\"http://tempuri.org/\"><cargaIntegracao") +
        QStringLiteral(" xmlns:c=\"") + dc + QStringLiteral("Dominio.ObjetosDeValor.WebService.Carga\"") +
        QStringLiteral(" xmlns:p=\"") + dc + QStringLiteral("Dominio.ObjetosDeValor.Embarcador.Pessoas\"") +
        QStringLiteral(" xmlns:e=\"") + dc +
        QStringLiteral("Dominio.ObjetosDeValor.Embarcador.Localidade\"") + QStringLiteral(" xmlns:l=\"") +
        dc + QStringLiteral("Dominio.ObjetosDeValor\"") + QStringLiteral(" xmlns:f=\"") + dc +
        QStringLiteral("Dominio.ObjetosDeValor.Embarcador.Filial\"") + QStringLiteral(" xmlns:g=\"") + dc +
        QStringLiteral("Dominio.ObjetosDeValor.Embarcador.Carga\"") + QStringLiteral(" xmlns:v=\"") + dc +
        QStringLiteral("Dominio.ObjetosDeValor.Embarcador.Frota\">") +
        // Recipient: the note's entity, a company; its street trimmed.
        QStringLiteral(
            "<c:Destinatario><p:CPFCNPJ>11222333000144</p:CPFCNPJ><p:ClienteExterior>false</"
            "p:ClienteExterior>"
            "<p:CodigoAtividade>3</p:CodigoAtividade><p:Endereco><e:Bairro>VILA</e:Bairro><e:CEP>79000-000</"
            "e:CEP>"
            "<e:Cidade><l:Descricao>CAMPO GRANDE</l:Descricao><l:IBGE>5002704</l:IBGE></e:Cidade>"
            "<e:InscricaoEstadual>283000333</e:InscricaoEstadual><e:Logradouro>RUA DAS FLORES</e:Logradouro>"
            "<e:Numero>9</e:Numero></p:Endereco><p:NumeroCartaoCIOT>0</p:NumeroCartaoCIOT>"
            "<p:RGIE>283000333</p:RGIE><p:RazaoSocial>MERCADO CENTRAL SA</p:RazaoSocial>"
            "<p:TipoPessoa>Juridica</p:TipoPessoa></c:Destinatario>") +
        // 1420 - 1000 km.
        QStringLiteral(
            "<c:Distancia>420</c:Distancia><c:FecharCargaAutomaticamente>true</c:FecharCargaAutomaticamente>"
            "<c:Filial><f:CodigoIntegracao>77</f:CodigoIntegracao></c:Filial>") +
        // The load's model is the trailer's.
        QStringLiteral(
            "<c:ModeloVeicular><g:CodigoIntegracao>8</g:CodigoIntegracao></c:ModeloVeicular>"
            "<c:Motoristas><Motorista xmlns=\"") +
        dc +
        QStringLiteral(
            "Dominio.ObjetosDeValor.Embarcador.Carga\"><CPF>12345678909</CPF></Motorista></c:Motoristas>"
            "<c:NumeroCarga>13101</c:NumeroCarga><c:NumeroPedidoEmbarcador>13101</c:NumeroPedidoEmbarcador>"
            "<c:OrdemEntrega>1</c:OrdemEntrega><c:PesoBruto>105</c:PesoBruto><c:PesoLiquido>100</"
            "c:PesoLiquido>"
            "<c:Produtos><Produto xmlns=\"") +
        dc +
        QStringLiteral(
            "Dominio.ObjetosDeValor.Embarcador.Pedido\"><Altura>0</Altura><CodigoGrupoProduto>3</"
            "CodigoGrupoProduto>"
            "<CodigoProduto>900</CodigoProduto><DescricaoGrupoProduto>CORTES BOVINOS</DescricaoGrupoProduto>"
            "<DescricaoProduto>PICANHA</DescricaoProduto><Largura>0</Largura><MetroCubito>0</MetroCubito>"
            "<PesoLiquidoUnitario>1</PesoLiquidoUnitario><PesoUnitario>1.05</PesoUnitario><ProdutoLotes></"
            "ProdutoLotes>"
            "<Quantidade>100</Quantidade><UnidadeMedida>KG</UnidadeMedida><ValorUnitario>45.9</ValorUnitario>"
            "</Produto></c:Produtos>") +
        // Sender: the company.
        QStringLiteral(
            "<c:Remetente><p:AtualizarEnderecoPessoa>true</"
            "p:AtualizarEnderecoPessoa><p:CPFCNPJ>12345678000190</p:CPFCNPJ>"
            "<p:CodigoAtividade>2</p:CodigoAtividade><p:Endereco><e:Bairro>DISTRITO</"
            "e:Bairro><e:CEP>79000-000</e:CEP>"
            "<e:Cidade><l:Descricao>CAMPO GRANDE</l:Descricao><l:IBGE>5002704</l:IBGE></e:Cidade>"
            "<e:InscricaoEstadual>283000111</e:InscricaoEstadual><e:Logradouro>ROD BR 163</e:Logradouro>"
            "<e:Numero>KM 5</e:Numero></p:Endereco><p:NomeFantasia>NORTE</p:NomeFantasia>"
            "<p:NumeroCartaoCIOT>0</p:NumeroCartaoCIOT><p:RGIE>283000111</p:RGIE>"
            "<p:RazaoSocial>FRIGORIFICO "
            "NORTE</p:RazaoSocial><p:TipoPessoa>Juridica</p:TipoPessoa></c:Remetente>") +
        // All items chilled.
        QStringLiteral(
            "<c:TipoCargaEmbarcador><g:CodigoIntegracao>1</g:CodigoIntegracao><g:Descricao>RESFRIADO</"
            "g:Descricao>"
            "</c:TipoCargaEmbarcador><c:TipoOperacao><g:CodigoIntegracao>VF</g:CodigoIntegracao>"
            "<g:Descricao>VENDA "
            "FRACIONADA</g:Descricao></c:TipoOperacao><c:TipoPagamento>Pago</c:TipoPagamento>"
            "<c:TipoTomador>Remetente</c:TipoTomador>") +
        QStringLiteral(
            "<c:TransportadoraEmitente><p:CNPJ>98765432000110</p:CNPJ><p:Endereco><e:Bairro>CENTRO</e:Bairro>"
            "<e:CEP>79000-000</e:CEP><e:Cidade><l:Descricao>CAMPO "
            "GRANDE</l:Descricao><l:IBGE>5002704</l:IBGE>"
            "</e:Cidade><e:InscricaoEstadual>283000222</e:InscricaoEstadual><e:Logradouro>AV "
            "CARGA</e:Logradouro>"
            "<e:Numero>100</e:Numero></p:Endereco><p:LiberacaoParaPagamentoAutomatico>true"
            "</p:LiberacaoParaPagamentoAutomatico><p:NomeFantasia>RAPIDO</p:NomeFantasia><p:RNTRC>44556677</"
            "p:RNTRC>"
            "<p:RazaoSocial>TRANSPORTES RAPIDO LTDA</p:RazaoSocial></c:TransportadoraEmitente>") +
        // The tractor (third-party, 'TE') with its trailer; the trailer's model on the tractor.
        QStringLiteral(
            "<c:Veiculo><v:Ativo>true</v:Ativo><v:CapacidadeKG>0</v:CapacidadeKG><v:ModeloVeicular>"
            "<g:CodigoIntegracao>8</g:CodigoIntegracao><g:Descricao>CARRETA BAU</g:Descricao>"
            "<g:TipoModeloVeicular>Reboque</g:TipoModeloVeicular></v:ModeloVeicular><v:Placa>ABC1D23</"
            "v:Placa>"
            "<v:RNTC>44556677</v:RNTC><v:Reboques><v:Veiculo><v:Ativo>true</v:Ativo><v:CapacidadeKG>27000"
            "</v:CapacidadeKG><v:ModeloVeicular><g:CodigoIntegracao>8</"
            "g:CodigoIntegracao><g:Descricao>CARRETA BAU"
            "</g:Descricao><g:TipoModeloVeicular>Reboque</g:TipoModeloVeicular></"
            "v:ModeloVeicular><v:Placa>XYZ9K87"
            "</v:Placa><v:RNTC>44556677</v:RNTC><v:Renavam>222</v:Renavam><v:TipoCarroceria>FechadaBau"
            "</v:TipoCarroceria><v:TipoPropriedadeVeiculo>Terceiros</v:TipoPropriedadeVeiculo><v:TipoRodado>"
            "NaoAplicavel</v:TipoRodado><v:TipoVeiculo>Reboque</v:TipoVeiculo><v:UF>MS</v:UF></v:Veiculo>"
            "</v:Reboques><v:Renavam>111</v:Renavam><v:TipoCarroceria>NaoAplicavel</v:TipoCarroceria>"
            "<v:TipoPropriedadeVeiculo>Terceiros</v:TipoPropriedadeVeiculo><v:TipoRodado>CavaloMecanico</"
            "v:TipoRodado>"
            "<v:TipoVeiculo>Tracao</v:TipoVeiculo><v:UF>MS</v:UF></c:Veiculo>") +
        QStringLiteral("</cargaIntegracao></AdicionarCarga></SOAP-ENV:Body></SOAP-ENV:Envelope>");
    EXPECT_EQ(QString::fromUtf8(adicionar[0].corpo), esperado);
}

// The cancelled note stands third of four, so the closing request can't be found by the row count:
// three requests go out, for 13101, 13102 and 13104, and the flag belongs to the third of these.
TEST_F(MultiCTe, ACancelledNoteAmongThemLeavesTheLastAuthorisedOneClosingTheLoad) {
    Nota(1, "A", 1);
    Nota(2, "A", 2);
    Nota(3, "C", 3);
    Nota(4, "A", 4);
    Tela([&](TF_MultiCTe& t) { ui::testing::UserClick(*t.btnEnviarNFe); });
    const auto adicionar = servico.Recebidas(QStringLiteral("AdicionarCarga"));
    ASSERT_EQ(adicionar.size(), 3);
    // Guards against closing one request too early, which would happen if the rows left over were
    // counted without looking at their situation.
    EXPECT_FALSE(adicionar[1].corpo.contains("<c:FecharCargaAutomaticamente>true<"));
    EXPECT_TRUE(adicionar[2].corpo.contains("<c:NumeroPedidoEmbarcador>13104<"));
    EXPECT_TRUE(adicionar[2].corpo.contains("<c:FecharCargaAutomaticamente>true<"));
    EXPECT_EQ(Texto("SELECT PROTOCOLO_INTEGRACAO FROM VELDA_VEN.ROMANEIO_MULTICTE"), QStringLiteral("9100"));
}

TEST_F(MultiCTe, ChecksBeforeTheSendStopItBeforeAnyRequest) {
    // Each case breaks one condition with preparo and names the message the operator must then
    // see. The rows are put right again at the end of each pass, so a case doesn't depend on the
    // ones before it.
    const struct {
        const char* preparo;
        const char* mensagem;
    } casos[] = {
        {"UPDATE VELDA_NFE.NOTA_FISCAL SET SITUACAO = 'P' WHERE ID_NOTA_FISCAL = 13202",
         "Existe(m) Nota(s) com a situação \"Processamento\". Para o envio do Multi CTe todas as notas "
         "deverão estar com a "
         "situação \"Autorizada\"."},
        {"UPDATE VELDA_VEN.PARAMETROS SET ID_INTEGRACAO_API_MULTI_CTE = NULL",
         "Processo abortado! É necessário configurar a API de Integração Multi CTe."},
        {"UPDATE VELDA_VEN.PARAMETROS SET CODIGO_FILIAL_INTEG_MULTI_CTE = 0",
         "Processo abortado! É necessário configurar o Código Filial da Integração Multi CTe."},
        {"UPDATE VELDA_MAT.INTEGRACAO_API SET TOKEN = NULL",
         "Processo abortado! É necessário configurar o Token de Integração Multi CTe na API MULTI CTE."},
    };
    // Two notes, and the first case spoils only the second: one note still in processing is enough
    // to hold back the other, authorised one.
    Nota(1, "A", 1);
    Nota(2, "A", 2);
    for (const auto& c : casos) {
        Sql(QString::fromUtf8(c.preparo));
        // The change made above is committed by Tela before the screen opens.
        Tela([&](TF_MultiCTe& t) {
            ui::testing::UserClick(*t.btnEnviarNFe);
            EXPECT_TRUE(Progresso(t).contains(QStringLiteral("Erro no envio da Carga. (") + kCRLF +
                                              QString::fromUtf8(c.mensagem) + QLatin1Char(')')))
                << Linhas(t).join(u'|').toStdString();
            // The line list is read again for its size because the message takes several lines;
            // the last of them must have the error colour.
            EXPECT_EQ(t.RichProgresso->LineAttributes(Linhas(t).size() - 1).Color, ui::clRed);
        });
        // Looks through everything received since the test began, the earlier cases included. Only
        // AdicionarCarga is ruled out here; a query for the load's situation wouldn't fail this
        // check.
        for (const auto& q : servico.Recebidas())
            EXPECT_NE(q.operacao, QStringLiteral("AdicionarCarga")) << c.preparo;
        EXPECT_EQ(Valor("SELECT COUNT(*) FROM VELDA_VEN.ITEM_MULTICTE").toInt(), 0);
        // Puts back the state all cases start from. The update may touch all notes, as both were
        // created authorised.
        Sql("UPDATE VELDA_NFE.NOTA_FISCAL SET SITUACAO = 'A'");
        Sql("UPDATE VELDA_VEN.PARAMETROS SET ID_INTEGRACAO_API_MULTI_CTE = 1, CODIGO_FILIAL_INTEG_MULTI_CTE "
            "= 77");
        Sql("UPDATE VELDA_MAT.INTEGRACAO_API SET TOKEN = 'tk-loopback-1'");
        // Takes away any row the screen may have left for the load, so that the next case opens it
        // as a load not sent yet.
        Sql("DELETE FROM VELDA_VEN.ROMANEIO_MULTICTE");
        Sql("COMMIT");
    }
}

// Two codes that look like errors and are treated differently: 500 on AdicionarCarga counts as
// success and stores the order, 404 on IntegrarNotasFiscais ends the resolve with a message.
TEST_F(MultiCTe, AnswerCodesAndTheIntegrationLog) {
    Nota(1, "A", 1);
    // 500 on AdicionarCarga reads as "already there".
    servico.Codigo(QStringLiteral("AdicionarCarga"), {500});
    // The codes given to Codigo answer the calls of that operation one after the other. Here the
    // resolve makes a single call.
    servico.Codigo(QStringLiteral("IntegrarNotasFiscais"), {404});
    Tela([&](TF_MultiCTe& t) {
        ui::testing::UserClick(*t.btnEnviarNFe);
        // The log keeps the code that was really received, 500, next to a situation of concluded
        // and nothing left to resolve.
        EXPECT_EQ(Texto("SELECT SITUACAO || '|' || RESOLVE_INTEGRACAO || '|' || MENSAGEM_RETORNO FROM "
                        "VELDA_MAT.INTEGRACAO_LOG"),
                  QStringLiteral("Integração Concluída|0|500 - Mensagem do servico"));
        // The order is stored just as after a 200; without this row the resolve below would have
        // nothing to work on.
        EXPECT_EQ(Valor("SELECT COUNT(*) FROM VELDA_VEN.ITEM_MULTICTE").toInt(), 1);
        ui::testing::UserClick(*t.btnResolveNFe);
        // This message closes with a line break before the bracket, unlike the one of the checks
        // before a send, where the bracket follows the text directly.
        EXPECT_TRUE(Progresso(t).contains(
            QStringLiteral("Erro ao resolver a Carga. (") + kCRLF +
            QStringLiteral("Código Retorno: 404 Mensagem: Mensagem do servico") + kCRLF + QLatin1Char(')')))
            << Linhas(t).join(u'|').toStdString();
    });
    // The 404 stops the screen, yet its log row is marked concluded with nothing to resolve.
    // Resource 5 is IntegrarNotasFiscais by the order of the list in SetUp. The key 13101 is the
    // number of the load and of the order alike, so this check doesn't tell which of them is
    // meant.
    EXPECT_EQ(Texto("SELECT SITUACAO || '|' || RESOLVE_INTEGRACAO || '|' || IDENTIFICADOR FROM "
                    "VELDA_MAT.INTEGRACAO_LOG "
                    "WHERE CHAVE = '13101' AND ID_INTEGRACAO_RECURSO = 5"),
              QStringLiteral("Integração Concluída|0|IntegrarNotasFiscais: Romaneio(13101) Pedido(13101) "
                             "Protocolo Integracao (9200)"));
    // The fetches were skipped.
    EXPECT_FALSE(Operacoes().contains(QStringLiteral("BuscarCTesPorCarga")));
}

// A fetch that fails again must update its pending row and not add another. Three resolves run
// against the codes 404, 404 and 0: after the second there is one pending row, after the third
// that same row is concluded.
TEST_F(MultiCTe, FailedFetchesLeaveOnePendingRowThatALaterSuccessConcludes) {
    Nota(1, "A", 1);
    servico.Codigo(QStringLiteral("BuscarCTesPorCarga"), {404, 404, 0});
    Tela([&](TF_MultiCTe& t) {
        ui::testing::UserClick(*t.btnEnviarNFe);
        ui::testing::UserClick(*t.btnResolveNFe);
        ui::testing::UserClick(*t.btnResolveNFe);
        // COUNT and MAX in one text: with exactly one row, the MAX values are simply that row's
        // values, and a second row would show in the count.
        EXPECT_EQ(Texto("SELECT COUNT(*) || '|' || MAX(SITUACAO) || '|' || MAX(RESOLVE_INTEGRACAO) FROM "
                        "VELDA_MAT.INTEGRACAO_LOG "
                        "WHERE ID_INTEGRACAO_RECURSO = 6"),
                  QStringLiteral("1|Integração Pendente|1"));
        ui::testing::UserClick(*t.btnResolveNFe);
    });
    // The text ends in a blank because JSON_RETORNO holds a single blank once the fetch has
    // succeeded; the failed answer is no longer kept.
    EXPECT_EQ(Texto("SELECT COUNT(*) || '|' || MAX(SITUACAO) || '|' || MAX(RESOLVE_INTEGRACAO) || '|' || "
                    "MAX(JSON_RETORNO) "
                    "FROM VELDA_MAT.INTEGRACAO_LOG WHERE ID_INTEGRACAO_RECURSO = 6"),
              QStringLiteral("1|Integração Concluída|0| "));
}

// Writing the log is secondary to the send. When the resource can't be found by its name, the
// screen shows the message and the order is still sent and stored.
TEST_F(MultiCTe, AMissingLogResourceShowsTheRedLineAndTheCallGoesOn) {
    Nota(1, "A", 1);
    // Removes the name alone; the other resources keep their ids.
    Sql("DELETE FROM VELDA_MAT.INTEGRACAO_RECURSO WHERE NOME_RECURSO = 'AdicionarCarga'");
    Tela([&](TF_MultiCTe& t) {
        ui::testing::UserClick(*t.btnEnviarNFe);
        EXPECT_TRUE(Progresso(t).contains(
            QStringLiteral("Erro na Geração do Log. (") + kCRLF +
            QStringLiteral("Não foi possível gerar log do recurso:AdicionarCarga. Verifique se está "
                           "cadastrado no Console de Integração.") +
            kCRLF + QLatin1Char(')')));
        EXPECT_TRUE(Linhas(t).contains(QStringLiteral("NFe: 501 adicionada a carga com sucesso!")));
    });
    EXPECT_EQ(Valor("SELECT COUNT(*) FROM VELDA_VEN.ITEM_MULTICTE").toInt(), 1);
}

// Covers the case of no answer at all, as opposed to an answer with an error code. A 404 leaves a
// row in the log, a refused connection leaves none there and none for the order or the load.
TEST_F(MultiCTe, NoAnswerWritesNoLogRowAndNoRecord) {
    Nota(1, "A", 1);
    // Points the API row at a loopback port where nobody listens, so the connection fails at once
    // without a time limit to wait for. The running service of the fixture is simply not
    // addressed.
    Sql(QStringLiteral("UPDATE VELDA_MAT.INTEGRACAO_API SET URL = 'http://127.0.0.1:%1/MultiCTe'")
            .arg(services::ClosedLoopbackPort()));
    Tela([&](TF_MultiCTe& t) {
        ui::testing::UserClick(*t.btnEnviarNFe);
        const QStringList l = Linhas(t);
        // Only the start of the line is compared, as the rest is the text of the network error and
        // depends on the system.
        EXPECT_TRUE(std::any_of(l.begin(), l.end(),
                                [](const QString& s) { return s.startsWith("Erro no envio da Carga. ("); }));
        // The failed send doesn't keep the screen from asking for the load's situation; that call
        // fails too and reports itself with its own line.
        EXPECT_TRUE(std::any_of(l.begin(), l.end(), [](const QString& s) {
            return s.startsWith("Erro ao atualizar a situação da Carga. (");
        }));
    });
    EXPECT_EQ(Valor("SELECT COUNT(*) FROM VELDA_MAT.INTEGRACAO_LOG").toInt(), 0);
    EXPECT_EQ(Valor("SELECT COUNT(*) FROM VELDA_VEN.ITEM_MULTICTE").toInt(), 0);
    EXPECT_EQ(Valor("SELECT COUNT(*) FROM VELDA_VEN.ROMANEIO_MULTICTE").toInt(), 0);
}

// Follows two orders through the whole resolve: the files go up, the notes are integrated, then
// the CT-e and the MDF-e come back and are stored. The first order has the awkward answers (file
// refused with 500, CT-e incomplete), the second the regular ones, so that a mix-up between the
// rows would show.
TEST_F(MultiCTe, ResolveSendsTheFilesAndStoresTheDocuments) {
    Nota(1, "A", 1);
    Nota(2, "A", 2);
    // First file 500, second 200. The 500 is taken as "already there": the order goes on, but no
    // token came with the answer and so none is stored.
    servico.Codigo(QStringLiteral("EnviarArquivoXMLNFe"), {500, 200});
    const QByteArray pdf("%PDF-1.4\n%cte\n");
    // The list at the end of each CT-e holds the protocols of the orders it belongs to.
    // AdicionarCarga gave 9200 to order 13101 and 9201 to 13102, which is how 111 reaches the
    // first order and 112 the second.
    servico.ctes = {{QStringLiteral("50261212345678000190570010000000111000000111"),
                     QStringLiteral("11/12/2026 14:30:00"),
                     QStringLiteral("EmDigitacao"),
                     QStringLiteral("<cteProc versao=\"4.00\"/>"),
                     111,
                     1,
                     pdf,
                     {9200}},
                    {QStringLiteral("50261212345678000190570010000000121000000121"),
                     QStringLiteral("11/12/2026 14:31:00"),
                     QStringLiteral("Autorizada"),
                     QStringLiteral("<cteProc versao=\"4.00\"/>"),
                     112,
                     1,
                     pdf,
                     {9201}}};
    // The situation Encerrado is stored as 'A' and shown as "Autorizada": on this screen a closed
    // MDF-e counts as an authorised one.
    servico.mdfes = {{QStringLiteral("50261212345678000190580010000000051000000051"),
                      QStringLiteral("11/12/2026 15:00:00"), QStringLiteral("Encerrado"), 5, 1,
                      QByteArray("%PDF-1.4\n%mdfe\n")}};
    Tela([&](TF_MultiCTe& t) {
        ui::testing::UserClick(*t.btnEnviarNFe);
        ui::testing::UserClick(*t.btnResolveNFe);
        EXPECT_EQ(t.lblMDFeSituacao->Caption(), QStringLiteral("Situação: Autorizada"));
        EXPECT_EQ(t.lblMDFeNumero->Caption(), QStringLiteral("Número: 5 - 1"));
        // The grid stands on the first order, whose CT-e came as EmDigitacao; it is stored as 'I'
        // and shown as "Incompleta". CTE_INTEGRADO is SIM all the same, since it speaks of the
        // integration and not of the authorisation.
        EXPECT_EQ(t.Q_NotasFiscais.FieldByName(QStringLiteral("DESCRICAO_CTE_SITUACAO"))->AsString(),
                  QStringLiteral("Incompleta"));
        EXPECT_EQ(t.Q_NotasFiscais.FieldByName(QStringLiteral("CTE_INTEGRADO"))->AsString(),
                  QStringLiteral("SIM"));
    });
    // The first file answered 500: no token stored, no log row, still integrated.
    EXPECT_EQ(Texto("SELECT SEQUENCIAL_PEDIDO || ':' || NVL(TOKEN_NF, '-') || ':' || INTEGRADO || ':' || "
                    "CTE_NUMERO || ':' "
                    "|| CTE_SITUACAO FROM VELDA_VEN.ITEM_MULTICTE WHERE SEQUENCIAL_PEDIDO = 13101"),
              QStringLiteral("13101:-:1:111:I"));
    // The first token the service gave out belongs to the second order, because the first file
    // received none. EXPECTing it here shows that the tokens aren't assigned by position.
    EXPECT_EQ(Texto("SELECT TOKEN_NF || ':' || CTE_SITUACAO FROM VELDA_VEN.ITEM_MULTICTE WHERE "
                    "SEQUENCIAL_PEDIDO = 13102"),
              QStringLiteral("TOKEN-NF-1:A"));
    // Resource 4 is EnviarArquivoXMLNFe and 13201 the NF-e of the first order. A 500 on the file
    // leaves no trace in the log, while a 500 on AdicionarCarga does.
    EXPECT_EQ(Valor("SELECT COUNT(*) FROM VELDA_MAT.INTEGRACAO_LOG WHERE CHAVE = '13201' AND "
                    "ID_INTEGRACAO_RECURSO = 4")
                  .toInt(),
              0);
    // Read as bytes: converted to text on the way, a binary document could be changed without
    // anyone noticing.
    EXPECT_EQ(
        Valor("SELECT CTE_PDF FROM VELDA_VEN.ITEM_MULTICTE WHERE SEQUENCIAL_PEDIDO = 13101").toByteArray(),
        pdf);
    // The service sent 14:30, only the day is kept. A comparison of this column with a date
    // therefore works on whole days.
    EXPECT_EQ(
        Texto("SELECT TO_CHAR(CTE_DATA_EMISSAO, 'DD/MM/YYYY HH24:MI') FROM VELDA_VEN.ITEM_MULTICTE WHERE "
              "SEQUENCIAL_PEDIDO = 13101"),
        QStringLiteral("11/12/2026 00:00"));
    EXPECT_EQ(Texto("SELECT MDFE_SITUACAO || ':' || MDFE_NUMERO FROM VELDA_VEN.ROMANEIO_MULTICTE"),
              QStringLiteral("A:5"));
    // The file goes as UTF-16LE without byte-order mark, in Base64.
    const auto envios = servico.Recebidas(QStringLiteral("EnviarArquivoXMLNFe"));
    ASSERT_EQ(envios.size(), 2);
    // Builds the expected encoding by hand: in UTF-16LE an ASCII character is its own byte
    // followed by a zero byte, "<" for example 3C 00. This works only as long as the sample file
    // is plain ASCII.
    QByteArray utf16;
    for (char ch : QByteArray("<NFe>501</NFe>")) utf16 += QByteArray(1, ch) + QByteArray(1, '\0');
    EXPECT_EQ(QString::fromUtf8(envios[0].corpo),
              QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?><SOAP-ENV:Envelope "
                             "xmlns:SOAP-ENV=\"http://www.w3.org/2003/05/soap-envelope\"><SOAP-ENV:Header>"
                             "<Token xmlns=\"Token\">tk-loopback-1</Token></SOAP-ENV:Header><SOAP-ENV:Body>"
                             "<EnviarArquivoXMLNFe xmlns=\"http://tempuri.org/\"><arquivo>") +
                  QString::fromLatin1(utf16.toBase64()) +
                  QStringLiteral("</arquivo></EnviarArquivoXMLNFe></SOAP-ENV:Body></SOAP-ENV:Envelope>"));
    // The operation belongs to the interface INFe and not to ICargas, so the action differs in
    // that part from the one of AdicionarCarga.
    EXPECT_EQ(envios[0].acao, QStringLiteral("http://tempuri.org/INFe/EnviarArquivoXMLNFe"));
}

// The memo adds a line break to the typed text, and its two characters count. 17 typed characters
// make 19 and are refused, 18 make 20 and pass. The second half of the test cancels the same load
// again with another answer from the service.
TEST_F(MultiCTe, TheReasonNeedsTwentyCharactersWithItsLineBreak) {
    Nota(1, "A", 1);
    // The request itself succeeds and the service reports its refusal as the situation, so the
    // screen shows the success line and the refusal ends up in the load's row.
    servico.situacaoCancelamento = QStringLiteral("CancelamentoRejeitado");
    servico.motivoRejeicao = QStringLiteral("CT-e ja autorizado");
    Tela([&](TF_MultiCTe& t) {
        ui::testing::UserClick(*t.btnEnviarNFe);
        // Registered before btnCancelaNFe is clicked, because that click opens the reason dialog
        // and doesn't return until it is closed.
        dialogs.OnModal(QStringLiteral("TF_MultiCTeMotivoCancelamento"), [&](ui::Form& f) {
            auto& d = static_cast<TF_MultiCTeMotivoCancelamento&>(f);
            ui::testing::UserFocus(*d.edtMotivo);
            ui::testing::UserType(*d.edtMotivo, QStringLiteral("CARGA COM ERRO AB"));  // 17
            ui::testing::UserClick(*d.B_Confirmar);
            EXPECT_EQ(dialogs.Texts(),
                      QStringList{QStringLiteral(
                          "O Motivo cancelamento da Carga MultiCTe deverá possir ao menos 20 caracteres.")});
            EXPECT_EQ(dialogs.LastMessage()->type, ui::mtError);
            // After the refusal the dialog stays open with the text still in it, which is why one
            // more typed character is enough below.
            EXPECT_TRUE(d.Showing());
            ui::testing::UserType(*d.edtMotivo, QStringLiteral("C"));  // 18
            EXPECT_TRUE(d.RenderToPng(QDir(ui::testing::OutputDir())
                                          .filePath(QStringLiteral("TF_MultiCTeMotivoCancelamento.png"))));
            ui::testing::UserClick(*d.B_Confirmar);
            // The handler returns no result of its own and the cancellation still goes out, so it
            // is the click on B_Confirmar that confirms the dialog.
            return int(ui::mrNone);
        });
        ui::testing::UserClick(*t.btnCancelaNFe);
        EXPECT_TRUE(Linhas(t).contains(QStringLiteral("Cancelamento de Carga realizada com sucesso!")));
    });
    const auto pedidos = servico.Recebidas(QStringLiteral("SolicitarCancelamentoDaCarga"));
    // One request for two clicks: the first click, with the text too short, sent nothing.
    ASSERT_EQ(pedidos.size(), 1);
    // Both spellings of the carriage return are valid XML. Written as a character reference it
    // survives the parser, written raw it is read as a plain line feed; the test accepts either
    // and only insists that the break belongs to the reason.
    EXPECT_TRUE(
        pedidos[0].corpo.contains("<motivoDoCancelamento>CARGA COM ERRO ABC&#xd;\n</motivoDoCancelamento>") ||
        pedidos[0].corpo.contains("<motivoDoCancelamento>CARGA COM ERRO ABC\r\n</motivoDoCancelamento>"))
        << pedidos[0].corpo.toStdString();
    EXPECT_TRUE(pedidos[0].corpo.contains("<usuarioERPSolicitouCancelamento>FRETE1<"));
    // 'R' with the service's reason. The time 10:15 is not that of the server clock set in SetUp,
    // 9:00, so a date taken from the clock would fail here.
    EXPECT_EQ(Texto("SELECT SITUACAO_CANCELAMENTO || '|' || MOTIVO_REJEICAO_CANCELAMENTO || '|' || "
                    "TO_CHAR(DATA_CANCELAMENTO, 'DD/MM/YYYY HH24:MI') FROM VELDA_VEN.ROMANEIO_MULTICTE"),
              QStringLiteral("R|CT-e ja autorizado|12/12/2026 10:15"));
    // A later request the service reports in progress empties the rejection.
    servico.situacaoCancelamento = QStringLiteral("EmCancelamento");
    // Opens the load anew: a refused cancellation leaves the button usable. The reason has 24
    // characters and passes without the line break.
    Tela([&](TF_MultiCTe& t) {
        dialogs.OnModal(QStringLiteral("TF_MultiCTeMotivoCancelamento"), [&](ui::Form& f) {
            auto& d = static_cast<TF_MultiCTeMotivoCancelamento&>(f);
            ui::testing::UserFocus(*d.edtMotivo);
            ui::testing::UserType(*d.edtMotivo, QStringLiteral("CARGA DEVOLVIDA AO PATIO"));
            ui::testing::UserClick(*d.B_Confirmar);
            return int(ui::mrNone);
        });
        ui::testing::UserClick(*t.btnCancelaNFe);
    });
    // The old reason must go when the situation changes to 'E'. Kept, it would stand beside a
    // request that is still running and read as its refusal.
    EXPECT_EQ(Texto("SELECT SITUACAO_CANCELAMENTO || '|' || NVL(MOTIVO_REJEICAO_CANCELAMENTO, '-') FROM "
                    "VELDA_VEN.ROMANEIO_MULTICTE"),
              QStringLiteral("E|-"));
}

// Selecting all on a load of more than 50 notes asks whether to take just the first 50. The test
// goes through both answers, then through clearing and inverting, and in the end makes sure that
// ticking wrote nothing to the database.
TEST_F(MultiCTe, TickingAllOnSixtyNotesAsksForTheFirstFifty) {
    // Note 55 is in processing and lies beyond the first 50, so its tick can be told apart from
    // those the button sets.
    for (int n = 1; n <= 60; ++n) Nota(n, n == 55 ? "P" : "A", n);
    Tela([&](TF_MultiCTe& t) {
        // Returns the ticked notes by their n, as Nota numbers them from 501 (555 gives 55). It
        // walks the screen's own dataset and leaves the cursor at the end, so a step that relies
        // on the current row has to position it again.
        auto marcadas = [&t] {
            QList<int> r;
            for (t.Q_NotasFiscais.First(); !t.Q_NotasFiscais.Eof(); t.Q_NotasFiscais.Next())
                if (t.Q_NotasFiscais.FieldByName(QStringLiteral("SEL"))->AsInteger() == 1)
                    r << t.Q_NotasFiscais.FieldByName(QStringLiteral("NUMERO_DOCUMENTO"))->AsInteger() - 500;
            return r;
        };
        // The note in processing starts ticked.
        EXPECT_EQ(marcadas(), QList<int>{55});
        // The answer is laid down before the click, since the question is asked and answered
        // within it.
        dialogs.Answer(ui::mrYes);
        ui::testing::UserClick(*t.b_SelecionarTodos);
        EXPECT_EQ(dialogs.Texts(),
                  QStringList{QStringLiteral("Deseja selecionar apenas as 50 primeiras NFe´s ?")});
        ASSERT_NE(dialogs.LastMessage(), nullptr);
        EXPECT_EQ(dialogs.LastMessage()->caption, QStringLiteral("Atenção"));
        EXPECT_EQ(dialogs.LastMessage()->type, ui::mtConfirmation);
        // 1 to 50 by the answer, and 55 because it was ticked before: taking the first 50 adds to
        // the selection and doesn't clear it.
        QList<int> esperadas;
        for (int n = 1; n <= 50; ++n) esperadas << n;
        esperadas << 55;
        EXPECT_EQ(marcadas(), esperadas);
        // With No the limit is dropped, and all 60 are ticked.
        dialogs.Answer(ui::mrNo);
        ui::testing::UserClick(*t.b_SelecionarTodos);
        EXPECT_EQ(marcadas().size(), 60);
        // Empties the record of the questions seen so far; otherwise the check that clearing asks
        // nothing would find the two earlier ones.
        dialogs.ClearCalls();
        ui::testing::UserClick(*t.b_DesmarcarTodos);
        EXPECT_TRUE(dialogs.Texts().isEmpty());
        EXPECT_TRUE(marcadas().isEmpty());
        // Inverting starts from no tick at all and reaches 60 without the question about the first
        // 50.
        ui::testing::UserClick(*t.b_InverterSelecao);
        EXPECT_EQ(marcadas().size(), 60);
    });
    // Ticks are never stored.
    EXPECT_EQ(Valor("SELECT COUNT(*) FROM VELDA_VEN.ITEM_MULTICTE").toInt(), 0);
}

// Runs the print with three selections: nothing ticked, only an order without a CT-e, and all
// orders. The first two must end in a message and not reach the printer, the third must give one
// file holding the pages of the two orders that have a document.
TEST_F(MultiCTe, PrintingTickedCTeMergesTheirPagesInGridOrder) {
    Nota(1, "A", 1);
    Nota(2, "A", 2);
    Nota(3, "A", 3);
    // The load is entered as already sent and in transport, with an authorised MDF-e. These rows
    // replace a send and a resolve, and both print buttons are enabled from them.
    Sql("INSERT INTO VELDA_VEN.ROMANEIO_MULTICTE (ID_ROMANEIO_MULTICTE, SEQUENCIAL_ROMANEIO, "
        "PROTOCOLO_INTEGRACAO, "
        "SITUACAO_CARGA_MULTICTE, MDFE_NUMERO, MDFE_SERIE, MDFE_SITUACAO) VALUES (13101, 13101, 9100, "
        "'EmTransporte', 5, 1, 'A')");
    // The first two CT-e share the number 111 and differ in series, so a file name made of the
    // number alone would overwrite one with the other. The page sizes 200 and 300 mark whose page
    // is whose after the merge. The third order has no number (0 is written as NULL) and no
    // document.
    const struct {
        int pedido, numero, serie, lado;
    } ctes[] = {{13101, 111, 1, 200}, {13102, 111, 2, 300}, {13103, 0, 0, 0}};
    for (const auto& c : ctes) {
        Sql(QStringLiteral("INSERT INTO VELDA_VEN.ITEM_MULTICTE (ID_ITEM_MULTICTE, SEQUENCIAL_ROMANEIO, "
                           "SEQUENCIAL_PEDIDO, "
                           "INTEGRADO, PROTOCOLO_INTEGRACAO_CARGA, CTE_NUMERO, CTE_SERIE, CTE_SITUACAO) "
                           "VALUES (%1, 13101, %1, 1, "
                           "9100, %2, %3, 'A')")
                .arg(c.pedido)
                .arg(c.numero ? QString::number(c.numero) : QStringLiteral("NULL"))
                .arg(c.serie));
        if (c.lado) {
            data::Query q(&Data_Base(), QStringLiteral("Q_Pdf"));
            q.SQL().SetText(QStringLiteral(
                "UPDATE VELDA_VEN.ITEM_MULTICTE SET CTE_PDF = :PDF WHERE ID_ITEM_MULTICTE = :ID"));
            // The document goes in as a parameter, because binary data can't be put into the text
            // of the statement.
            q.ParamByName(QStringLiteral("PDF"))->SetAsBlob(PdfMinimo(c.lado));
            q.ParamByName(QStringLiteral("ID"))->SetAsInteger(c.pedido);
            q.ExecSQL();
        }
    }
    QStringList impressos;
    QByteArray juntado;
    // ImpressorArquivo is shared by the whole program, so the former one is kept and put back
    // after Tela. An ASSERT failing within the steps doesn't skip that, as it leaves only the
    // steps.
    auto impressor = ImpressorArquivo;
    // The content is read right here, while the file exists: the screen removes its folder when it
    // closes, and the path in impressos then leads nowhere.
    ImpressorArquivo = [&](const QString& arquivo) {
        impressos << arquivo;
        QFile f(arquivo);
        if (f.open(QIODevice::ReadOnly)) juntado = f.readAll();
    };
    QString pasta;
    Tela([&](TF_MultiCTe& t) {
        ASSERT_TRUE(t.btnImprimeCTe->Enabled());
        ASSERT_TRUE(t.btnImprimeMDFe->Enabled());
        // Nothing ticked.
        ui::testing::UserClick(*t.btnImprimeCTe);
        // Compared with the end of the text because the progress box keeps its earlier lines.
        EXPECT_TRUE(Progresso(t).endsWith(
            QStringLiteral("Erro ao Imprimir CTe. (") + kCRLF +
            QStringLiteral("Não foi selecionado nenhum CTe para está operação. Por favor "
                           "selecione ao menos um CTe") +
            kCRLF + QLatin1Char(')')));
        // Only the third, without CT-e number.
        ui::testing::UserClick(*t.b_InverterSelecao);
        // Inverting an empty selection ticked all three; the loop takes the tick from every order
        // but 13103. The ticks are set through the dataset, as a click in the grid would change
        // them, and are not written to the database.
        for (t.Q_NotasFiscais.First(); !t.Q_NotasFiscais.Eof(); t.Q_NotasFiscais.Next()) {
            if (t.Q_NotasFiscais.FieldByName(QStringLiteral("SEQUENCIAL_PEDIDO"))->AsInteger() == 13103)
                continue;
            t.Q_NotasFiscais.Edit();
            t.Q_NotasFiscais.FieldByName(QStringLiteral("SEL"))->SetAsInteger(0);
            t.Q_NotasFiscais.Post();
        }
        ui::testing::UserClick(*t.btnImprimeCTe);
        EXPECT_TRUE(Progresso(t).endsWith(QStringLiteral("Erro ao Imprimir CTe. (") + kCRLF +
                                          QStringLiteral("Nenhum arquivo pdf foi gerado.") + kCRLF +
                                          QLatin1Char(')')));
        // Neither of the two refused prints may have called the printer, not even with an empty
        // file.
        EXPECT_TRUE(impressos.isEmpty());
        // Two inversions lead back to the same selection, here 13103 alone, and selecting all then
        // adds the other two. Order 13103 stays ticked for the print and is passed over for want
        // of a document, without an error.
        ui::testing::UserClick(*t.b_InverterSelecao);
        ui::testing::UserClick(*t.b_InverterSelecao);
        ui::testing::UserClick(*t.b_SelecionarTodos);
        ui::testing::UserClick(*t.btnImprimeCTe);
        ASSERT_EQ(impressos.size(), 1);
        // Asked for while the screen is open, for the check after it has closed.
        pasta = t.PastaDocumentos();
        EXPECT_EQ(impressos[0], pasta + QStringLiteral("/Merge.pdf"));
        // Same number, other series: each has its file.
        EXPECT_TRUE(QFile::exists(pasta + QStringLiteral("/CTe_111.PDF")));
        EXPECT_TRUE(QFile::exists(pasta + QStringLiteral("/CTe_111_2.PDF")));
        EXPECT_TRUE(t.RenderToPng(
            QDir(ui::testing::OutputDir()).filePath(QStringLiteral("TF_MultiCTe_Documentos.png"))));
    });
    ImpressorArquivo = impressor;
    // The blank after /Page keeps the /Pages node of the file out of the count, so the result is
    // the number of pages.
    EXPECT_EQ(juntado.count("/Type /Page "), 2) << juntado.toStdString();
    // The 200 point page belongs to the first order of the grid and must come first.
    EXPECT_LT(juntado.indexOf("0 0 200 200"), juntado.indexOf("0 0 300 300"));
    // indexOf gives -1 for a text it doesn't find, and -1 would pass the comparison above; this
    // line rules that out.
    EXPECT_GE(juntado.indexOf("0 0 200 200"), 0);
    // An empty path would make QDir stand for the current directory, so it is checked that the
    // steps did fill it before the folder is expected to be gone.
    EXPECT_FALSE(pasta.isEmpty());
    EXPECT_FALSE(QDir(pasta).exists());
}

// A load already sent and integrated whose orders hold the CT-e the service returned.
class ImportacaoMultiCTe : public MultiCTe {
  protected:
    // Adds to the base rows what an import needs: the load as sent, and the category, ledger
    // account and cost object the company has set for Multi CTe. The orders come from CTe. No
    // commit is needed here, Tela makes it before the screen opens.
    void SetUp() override {
        MultiCTe::SetUp();
        Sql("INSERT INTO VELDA_VEN.ROMANEIO_MULTICTE (ID_ROMANEIO_MULTICTE, SEQUENCIAL_ROMANEIO, "
            "PROTOCOLO_INTEGRACAO, "
            "SITUACAO_CARGA_MULTICTE) VALUES (13101, 13101, 9100, 'EmTransporte')");
        Sql("INSERT INTO VELDA_FIS.CONTA_CONTABIL (CODIGO_CONTA_CONTABIL, CODIGO_EMPRESA, CONTA, DESCRICAO, "
            "POSSUI_CENTRO_CUSTO) VALUES (13101, 1, 3101, 'FRETES SOBRE VENDAS', 1)");
        Sql("INSERT INTO VELDA_GER.OBJETO_CUSTO (CODIGO_OBJETO_CUSTO, DESCRICAO) VALUES (13101, "
            "'LOGISTICA')");
        // The three settings the import asks for one by one.
        // ChecksOfTheImportWriteTheirMessageOnTheOrder removes them in turn and restores these
        // same values.
        Sql("UPDATE VELDA_VEN.PARAMETROS SET MULTICTE_CATEGORIA = 13101, MULTICTE_CONTA_CONTABIL = 13101, "
            "MULTICTE_OBJETO_CUSTO = 13101");
    }
    // Order n with its authorised CT-e issued on the day given.
    void CTe(int n, const QString& emissao, const QString& xml) {
        // Creates the order with its NF-e first, then the CT-e row that belongs to it. For n = 1
        // that is order 13101 with protocol 9201, CT-e number 111 and the key of Chave(1).
        Nota(n, "A", n);
        // The file is put between single quotes in the statement, so it must not contain one
        // itself; without a file the column is NULL. It is the last argument filled in, so that a
        // percent sign in it can't be taken for a placeholder.
        Sql(QStringLiteral(
                "INSERT INTO VELDA_VEN.ITEM_MULTICTE (ID_ITEM_MULTICTE, SEQUENCIAL_ROMANEIO, "
                "SEQUENCIAL_PEDIDO, "
                "INTEGRADO, PROTOCOLO_INTEGRACAO, PROTOCOLO_INTEGRACAO_CARGA, CTE_NUMERO, CTE_SERIE, "
                "CTE_CHAVE_ACESSO, CTE_DATA_EMISSAO, CTE_SITUACAO, CTE_XML) VALUES (%1, 13101, %1, 1, %2, "
                "9100, "
                "%3, 1, '%4', TO_DATE('%5', 'DD/MM/YYYY'), 'A', %6)")
                .arg(13100 + n)
                .arg(9200 + n)
                .arg(110 + n)
                .arg(Chave(n))
                .arg(emissao)
                .arg(xml.isEmpty() ? QStringLiteral("NULL") : QLatin1Char('\'') + xml + QLatin1Char('\'')));
    }
    static QString Chave(int n) {
        // 31 digits, the number on three places and 10 more digits make the 44 of an access key.
        // In it stand the company's CNPJ, model 57, series 1 and the number, so Chave(1) carries
        // 111. The registration of a CT-e is compared with these same values.
        return QStringLiteral("5026121234567800019057001000000%1").arg(110 + n, 3, 10, QLatin1Char('0')) +
               QStringLiteral("1000000011");
    }
    void Resolve(const std::function<void(TF_MultiCTe&)>& depois = {}) {
        // Presses the button on a newly opened screen and runs the checks while it is still open.
        // Without checks, depois is empty, and calling an empty std::function would throw; hence
        // the test before the call.
        Tela([&](TF_MultiCTe& t) {
            ASSERT_TRUE(t.btnResolveNFe->Enabled());
            ui::testing::UserClick(*t.btnResolveNFe);
            if (depois) depois(t);
        });
    }
    // The message the import left on order n, or '-' where it left none.
    QString Erro(int n) {
        return Texto(
            QStringLiteral(
                "SELECT NVL(CTE_LOG_ERROS, '-') FROM VELDA_VEN.ITEM_MULTICTE WHERE SEQUENCIAL_PEDIDO = %1")
                .arg(13100 + n));
    }
    // The number of rows that registered the key of order n: 0 means the import didn't reach it, 1
    // that it was taken up, and more than 1 that it was registered again by a later resolve.
    int Registrado(int n) {
        return Valor(QStringLiteral("SELECT COUNT(*) FROM VELDA_FIS.MDE_CONSULTARETORNO WHERE CHAVE = '%1'")
                         .arg(Chave(n)))
            .toInt();
    }
    // Well formed but without the data of a freight. It serves the tests in which the import is
    // decided before the content counts.
    const QString xml = QStringLiteral("<cteProc versao=\"4.00\"><CTe><infCte Id=\"CTe1\"/></CTe></cteProc>");
};

// No start date for the automatic tax rules is set here, and this is a fault of the installation
// and not of one CT-e. So the loop ends at the first one with its message, the second stays
// untouched, and the load's situation is queried nevertheless.
TEST_F(ImportacaoMultiCTe, InactiveRulesStopTheLoopAtTheFirstCTeAndTheRefreshStillRuns) {
    CTe(1, "11/12/2026", xml);
    CTe(2, "11/12/2026", xml);
    Resolve([&](TF_MultiCTe& t) {
        EXPECT_TRUE(Linhas(t).contains(QStringLiteral("Iniciando importação da Nota Fiscal de Entrada.")));
        EXPECT_FALSE(Linhas(t).contains(QStringLiteral("Nota Fiscal de Entrada importada com sucesso.")));
    });
    EXPECT_EQ(
        Erro(1),
        QStringLiteral(
            "É necessário ativar as Regras de Imposto Automático para realizar a importação do Multi Cte"));
    // The key is registered before the rules are checked, so the row is there although the import
    // was refused.
    EXPECT_EQ(Registrado(1), 1);
    EXPECT_EQ(Erro(2), QStringLiteral("-"));
    EXPECT_EQ(Registrado(2), 0);
    EXPECT_EQ(Operacoes().last(), QStringLiteral("BuscarSituacaoCarga"));
    // The value 1500,5 is that of the outgoing note, with the decimal comma of the session. The
    // five flags SSSNN stand in the order of the columns: awareness confirmed, downloaded and
    // exported are S, invalid file and manually imported key are N.
    const QString linha = Texto(
        QStringLiteral(
            "SELECT CODIGO_EMPRESA || '|' || TO_CHAR(DHEMI, 'DD/MM/YYYY') || '|' || TIPO_CONSULTA || '|' || "
            "SERIE "
            "|| '|' || NNF || '|' || SITUACAO_NFE || '|' || VALOR_TOTAL || '|' || CNPJ_EMITENTE || '|' || "
            "NOME_EMITENTE || '|' || CIENCIAOPERACAO_CONFIRMADA || XML_DOWNLOAD || XML_EXPORTADO || "
            "ARQUIVO_XML_INVALIDO || CHAVE_IMPORTADAMANUAL || '|' || WEBSERVICE_RETORNO FROM "
            "VELDA_FIS.MDE_CONSULTARETORNO WHERE CHAVE = '%1'")
            .arg(Chave(1)));
    EXPECT_EQ(
        linha,
        QStringLiteral(
            "1|11/12/2026|CTE|1|111|A|1500,5|12345678000190|FRIGORIFICO NORTE|SSSNN|Inserção Multi Cte"));
}

// Takes the checks of the import one at a time, each with a CT-e of its own, and ends with one
// that passes them all. It relies on the rule that a registered CT-e isn't looked at again: the
// messages of the earlier cases must survive the later resolves.
TEST_F(ImportacaoMultiCTe, ChecksOfTheImportWriteTheirMessageOnTheOrder) {
    // On an empty table the update changes nothing, and the insert that follows supplies the row.
    // Either way the rules are in force from 11/12/2026.
    Sql("UPDATE VELDA.CONFIG_VELDA SET INICIO_IMPOSTO_ENTRADA_AUTO = TO_DATE('11/12/2026', 'DD/MM/YYYY')");
    if (Valor("SELECT COUNT(*) FROM VELDA.CONFIG_VELDA").toInt() == 0)
        Sql("INSERT INTO VELDA.CONFIG_VELDA (INICIO_IMPOSTO_ENTRADA_AUTO) VALUES (TO_DATE('11/12/2026', "
            "'DD/MM/YYYY'))");
    // The first CT-e is issued on the 10th, one day before the rules start; the others on the
    // 11th, so that the date passes and the missing setting decides. NULL and 0 are both tried as
    // "not set".
    const struct {
        const char* emissao;
        const char* preparo;
        const char* mensagem;
    } casos[] = {
        {"10/12/2026", "",
         "Data de Emissão é \"anterior\" a data de ativação das Regras de Imposto Automático"},
        {"11/12/2026", "UPDATE VELDA_VEN.PARAMETROS SET MULTICTE_CATEGORIA = NULL",
         "Não foi configurado uma \"Categoria de Entrada\" para a importação do Multi Cte!\rVerifique em: "
         "Parâmetros Módulo "
         "de Vendas -> Aba \"Multi CTe\" -> \"Categoria CTe\"."},
        {"11/12/2026", "UPDATE VELDA_VEN.PARAMETROS SET MULTICTE_CONTA_CONTABIL = 0",
         "Não foi configurado uma \"Conta Contábil\" para a importação do Multi Cte!\rVerifique em: "
         "Parâmetros Módulo de "
         "Vendas -> Aba \"Multi CTe\" -> Distribuição Financeira -> \"Conta Contábil\"."},
        {"11/12/2026", "UPDATE VELDA_VEN.PARAMETROS SET MULTICTE_OBJETO_CUSTO = NULL",
         "Não foi configurado um \"Objeto de Custo\" para a importação do Multi Cte!\rVerifique em: "
         "Parâmetros Módulo de "
         "Vendas -> Aba \"Multi CTe\" -> Distribuição Financeira -> \"Objeto de Custo\"."},
    };
    int n = 0;
    for (const auto& c : casos) {
        // A new number for each case gives a new key. With the same order again the import would
        // find the CT-e registered and leave the old message standing.
        ++n;
        if (*c.preparo) Sql(QString::fromUtf8(c.preparo));
        CTe(n, QString::fromLatin1(c.emissao), xml);
        Resolve();
        EXPECT_EQ(Erro(n), QString::fromUtf8(c.mensagem)) << n;
        Sql("UPDATE VELDA_VEN.PARAMETROS SET MULTICTE_CATEGORIA = 13101, MULTICTE_CONTA_CONTABIL = 13101, "
            "MULTICTE_OBJETO_CUSTO = 13101");
    }
    // A CT-e of the start day passes the checks; a registered one is not looked at again.
    CTe(9, "11/12/2026", xml);
    // Everything is configured again at this point, so CT-e 9 gets past the date and the three
    // settings. Whatever message it receives afterwards comes from its sparse file.
    Resolve([&](TF_MultiCTe&) {});
    EXPECT_NE(Erro(9), QString::fromUtf8(casos[0].mensagem));
    EXPECT_FALSE(Erro(9).startsWith(QStringLiteral("Não foi configurado")));
    // Five resolves have run, and each of the four keys was still registered only once.
    for (int i = 1; i <= 4; ++i) EXPECT_EQ(Registrado(i), 1);
    EXPECT_EQ(Erro(1), QString::fromUtf8(casos[0].mensagem));
}

// Sets up a load with a cancellation in progress and a first order whose CT-e isn't authorised.
// The resolve must ask for the state of the cancellation, keep the CT-e buttons off by the first
// row, and still import the CT-e of the second order.
TEST_F(ImportacaoMultiCTe, APendingCancellationIsConsultedAndTheCTeButtonsFollowTheFirstRow) {
    CTe(1, "11/12/2026", xml);
    CTe(2, "11/12/2026", xml);
    // After CTe both orders are authorised; this leaves only the second one so.
    Sql("UPDATE VELDA_VEN.ITEM_MULTICTE SET CTE_SITUACAO = 'P' WHERE SEQUENCIAL_PEDIDO = 13101");
    Sql("UPDATE VELDA_VEN.ROMANEIO_MULTICTE SET SITUACAO_CANCELAMENTO = 'E'");
    Resolve([&](TF_MultiCTe& t) {
        // The first row's CT-e is not authorised: the buttons stay off though the second's is.
        EXPECT_FALSE(t.btnImprimeCTe->Enabled());
        EXPECT_FALSE(t.btnVisualizaCTe->Enabled());
        EXPECT_TRUE(
            Linhas(t).contains(QStringLiteral("Consulta do Cancelamento de Carga realizada com sucesso!")));
    });
    // The complete list of calls: the cancellation is consulted first and the situation of the
    // load comes last. No file is sent and no document is fetched, as the orders are already
    // integrated and hold their CT-e.
    EXPECT_EQ(Operacoes(), (QStringList{"ConsultarDetalhesCancelamentoDaCarga", "BuscarSituacaoCarga"}));
    // The import loop still ran: the second row's CT-e was taken up.
    EXPECT_EQ(Registrado(1), 0);
    // Not being authorised, the first CT-e was passed over without being registered, and it didn't
    // stop the loop.
    EXPECT_EQ(Registrado(2), 1);
}

// Here the fault lies in the single CT-e, so the loop goes on, in contrast to the inactive rules:
// both orders get their own message. Order 1 has no file at all, order 2 one that breaks off
// before its closing tags.
TEST_F(ImportacaoMultiCTe, AnEmptyOrUnreadableCTeFileIsAnInconsistencyOfTheImport) {
    if (Valor("SELECT COUNT(*) FROM VELDA.CONFIG_VELDA").toInt() == 0)
        Sql("INSERT INTO VELDA.CONFIG_VELDA (INICIO_IMPOSTO_ENTRADA_AUTO) VALUES (TO_DATE('01/12/2026', "
            "'DD/MM/YYYY'))");
    else
        Sql("UPDATE VELDA.CONFIG_VELDA SET INICIO_IMPOSTO_ENTRADA_AUTO = TO_DATE('01/12/2026', "
            "'DD/MM/YYYY')");
    CTe(1, "11/12/2026", QString());
    CTe(2, "11/12/2026", QStringLiteral("<cteProc versao=\"4.00\"><CTe>"));
    Resolve([&](TF_MultiCTe& t) {
        // Counted and not just looked for, since the line has to appear once for each of the two
        // orders.
        EXPECT_EQ(Linhas(t).count(
                      QStringLiteral("Houveram inconsistências na importação da Nota Fiscal de Entrada.")),
                  2);
        EXPECT_FALSE(Linhas(t).contains(QStringLiteral("Nota Fiscal de Entrada importada com sucesso.")));
    });
    EXPECT_EQ(Erro(1), QStringLiteral("Erro ao importar XML do CTe: Chave de Acesso: ") + Chave(1) +
                           QStringLiteral(" não encontrada!"));
    // The middle part is the message of the XML parser, whose wording isn't fixed here; the start
    // and the key at the end are.
    EXPECT_TRUE(Erro(2).startsWith(QStringLiteral("Erro ao importar XML: "))) << Erro(2).toStdString();
    EXPECT_TRUE(Erro(2).endsWith(QStringLiteral(" - Chave de Acesso: ") + Chave(2))) << Erro(2).toStdString();
    EXPECT_EQ(Registrado(1), 1);
    EXPECT_EQ(Registrado(2), 1);
    EXPECT_EQ(Valor("SELECT COUNT(*) FROM VELDA_MAT.NOTA_ENTRADA").toInt(), 0);
    // The flag is shared by the program and tells the entry screens that nobody is at the
    // keyboard. It must be down again after a failed import too, or the next note entered by hand
    // would be treated as unattended.
    EXPECT_FALSE(ImportacaoAutomatica);
}


// The carrier as a supplier, the freight's material and category with their rules in force: a CT-e of
// the load goes all the way into an incoming note.
class GravacaoMultiCTe : public ImportacaoMultiCTe {
  protected:
    // The rows have to fit together for a save to succeed. The supplier 13201 belongs to entity 20
    // and has the CNPJ that issues the CT-e. Category 13101 is the one the company's settings
    // name, and the ICMS, IPI and PIS/COFINS rules all hang on it. The import parameter 'FRETE'
    // leads to material 13201 in unit UN.
    void SetUp() override {
        ImportacaoMultiCTe::SetUp();
        for (const char* sql : {
                 "UPDATE VELDA_VEN.ENTIDADE SET UF = 'MS' WHERE ID_ENTIDADE IN (20, 21)",
                 "INSERT INTO VELDA_GER.EMPENHO (CODIGO_EMPENHO, DESCRICAO) VALUES (3101, 'FRETES SOBRE VENDAS')",
                 "INSERT INTO VELDA_NFE.PARAMETROS (CODIGO_EMPRESA) VALUES (1)",
                 "INSERT INTO VELDA.USUARIO_EMPRESA (USERNAME, CODIGO_EMPRESA) VALUES ('FRETE1', 1)",
                 "INSERT INTO VELDA_FIN.INDICE (CODIGO_INDICE, DESCRICAO) VALUES (1, 'REAL')",
                 "INSERT INTO VELDA_FIS.PAIS (ID_PAIS, CODIGO_PAIS, NOME) VALUES (1, 1058, 'BRASIL')",
                 "UPDATE VELDA_FIS.EMPRESA SET ID_PAIS = 1",
                 "INSERT INTO VELDA_MAT.FORNECEDOR (CODIGO_FORNECEDOR, ID_ENTIDADE, RAZAO_SOCIAL, CGC, UF, SITUACAO) VALUES "
                 "(13201, 20, 'TRANSPORTES RAPIDO LTDA', '98765432000110', 'MS', 'A')",
                 "INSERT INTO VELDA_MAT.CATEGORIA_NOTA_ENTRADA (SEQUENCIAL_CATEGORIA_NOTA_ENT, DESCRICAO, SERVICOS) "
                 "VALUES (13101, 'FRETE SOBRE VENDAS', 1)",
                 "INSERT INTO VELDA_MAT.NATUREZA_OPERACAO (CODIGO_NATUREZA_OPERACAO, NOME, OPERACAO, TIPO_NATUREZA) "
                 "VALUES (1353, 'AQUISICAO DE SERVICO DE TRANSPORTE', 'E', 'DE')",
                 "INSERT INTO VELDA_FIS.SITUACAO_TRIBUTARIA (CODIGO_SITUACAO_TRIBUTARIA, DESCRICAO, "
                 "CODIGO_TIPO_TRIBUTACAO, CODIGO_TIPO_REDUCAO) VALUES ('000', 'TRIBUTADA', 1, 0)",
                 "INSERT INTO VELDA_FIS.SITUACAO_TRIBUTARIA_IPI (CODIGO_SITUACAO_IPI, DESCRICAO, OPERACAO, "
                 "CODIGO_TIPO_TRIBUTACAO) VALUES ('053', 'NAO TRIBUTADA', 'E', 2)",
                 "INSERT INTO VELDA_FIS.SITUACAO_TRIBUTARIA_PIS_COFINS (CODIGO_SITUACAO_PIS_COFINS, DESCRICAO, "
                 "OPERACAO, CODIGO_TIPO_TRIBUTACAO, ALIQ_PIS_NAO_CUMULATIVO, ALIQ_COFINS_NAO_CUMULATIVO) VALUES "
                 "('50', 'CREDITO', 'E', 1, 1.65, 7.6)",
                 "INSERT INTO VELDA_MAT.UNIDADE_MEDIDA (CODIGO_UNIDADE_MEDIDA, DESCRICAO) VALUES ('UN', 'UNIDADE')",
                 "INSERT INTO VELDA_MAT.MATERIAL (CODIGO_MATERIAL, UNIDADE_MEDIDA, DESCRICAO, SITUACAO, "
                 "APLICACAO_DIRETA, CODIGO_ALMOXARIFADO) VALUES (13201, 'UN', 'FRETE RODOVIARIO', 'D', 0, 13201)",
                 "INSERT INTO VELDA_MAT.ALMOXARIFADO (CODIGO_ALMOXARIFADO, DESCRICAO, CODIGO_EMPRESA) VALUES (13201, "
                 "'SERVICOS', 1)",
                 "INSERT INTO VELDA_MAT.CONVERSAO_UNIDADE VALUES (13201, 'UN', 1, 1)",
                 "INSERT INTO VELDA_MAT.ESTOQUE (CODIGO_ALMOXARIFADO, CODIGO_MATERIAL) VALUES (13201, 13201)",
                 "INSERT INTO VELDA_MAT.PARAMETRO_MATERIAIS (CODIGO_EMPRESA, SEQUENCIAL_ESPECIE_DEFAULT) VALUES (1, 4)",
                 "INSERT INTO VELDA_FIS.MODELO_DOCUMENTO_EFD (ID_MODELO_DOCUMENTO_EFD, CODIGO) VALUES (57, '57')",
                 "INSERT INTO VELDA_MAT.PARAMETRO_IMPORT_XML_CTE VALUES (13201, 13101, 'FRETE', 13201, 'UN', '000', 0, "
                 "'053', 0, '50', 0, 0)",
                 "INSERT INTO VELDA_FIS.PARAMETRO_IMP_ENT_ICMS (ID_PARAMETRO_IMP_ENT_ICMS, SEQUENCIAL_CATEGORIA_ENTRADA, "
                 "UF_ORIGEM, UF_DESTINO, CODIGO_NATUREZA_OPERACAO, CODIGO_SITUACAO_TRIBUTARIA, ALIQUOTA, "
                 "ALIQUOTA_REDUCAO) VALUES (13201, 13101, 'MS', 'MS', 1353, '000', 12, 0)",
                 "INSERT INTO VELDA_FIS.PARAMETRO_IMP_ENT_IPI (ID_PARAMETRO_IMP_ENT_IPI, SEQUENCIAL_CATEGORIA_ENTRADA, "
                 "CODIGO_SITUACAO_TRIBUTARIA, ALIQUOTA) VALUES (13201, 13101, '053', 0)",
                 "INSERT INTO VELDA_FIS.PARAMETRO_IMP_ENT_PISCOFINS (ID_PARAMETRO_IMP_ENT_PISCOFINS, "
                 "SEQUENCIAL_CATEGORIA_ENTRADA, CODIGO_SITUACAO_TRIBUTARIA, ALIQUOTA_PIS, ALIQUOTA_COFINS) VALUES "
                 "(13201, 13101, '50', 1.65, 7.6)",
             })
            Sql(QString::fromUtf8(sql));
        // The rules start on 01/12/2026, before the emission on the 11th and the entry on the
        // 12th, so the date check lets the CT-e of these tests through.
        if (Valor("SELECT COUNT(*) FROM VELDA.CONFIG_VELDA").toInt() == 0)
            Sql("INSERT INTO VELDA.CONFIG_VELDA (INICIO_IMPOSTO_ENTRADA_AUTO) VALUES (TO_DATE('01/12/2026', "
                "'DD/MM/YYYY'))");
        else
            Sql("UPDATE VELDA.CONFIG_VELDA SET INICIO_IMPOSTO_ENTRADA_AUTO = TO_DATE('01/12/2026', 'DD/MM/YYYY')");
    }
    // The hook is a static member and the two flags are shared variables, so they would outlive
    // the fixture and change the tests that follow. They are reset here because this also runs
    // when a test has failed halfway.
    void TearDown() override {
        TF_Nota_Entrada_Detalhe_Novo::VerificacaoFechamento = nullptr;
        NotaRecemImportada = false;
        ImportacaoAutomatica = false;
        ImportacaoMultiCTe::TearDown();
    }
    // The CT-e the service returned for order n: the carrier bills the company for the transport.
    static QString XmlCTe(int n, const QString& versao = QStringLiteral("4.00")) {
        // A freight of 350.00 with 12 % ICMS, 42.00, and a single price component named FRETE
        // PESO. The version stands in two places and takes the same argument, the key and number
        // agree with the row CTe(n) creates. The version decides which entry screen handles the
        // file, so the tests vary only that.
        return QStringLiteral(
                   "<cteProc xmlns=\"http://www.portalfiscal.inf.br/cte\" versao=\"%1\"><CTe><infCte Id=\"CTe%2\" "
                   "versao=\"%1\"><ide><cUF>50</cUF><CFOP>5353</CFOP><mod>57</mod><serie>1</serie><nCT>%3</nCT>"
                   "<dhEmi>2026-12-11T10:00:00-04:00</dhEmi><cMunIni>5002704</cMunIni><UFIni>MS</UFIni>"
                   "<cMunFim>5002704</cMunFim><UFFim>MS</UFFim></ide><emit><CNPJ>98765432000110</CNPJ>"
                   "<xNome>TRANSPORTES RAPIDO LTDA</xNome></emit><dest><CNPJ>11222333000144</CNPJ></dest>"
                   "<vPrest><vTPrest>350.00</vTPrest><vRec>350.00</vRec><Comp><xNome>FRETE PESO</xNome>"
                   "<vComp>350.00</vComp></Comp></vPrest><imp><ICMS><ICMS00><CST>00</CST><vBC>350.00</vBC>"
                   "<pICMS>12.00</pICMS><vICMS>42.00</vICMS></ICMS00></ICMS></imp></infCte></CTe></cteProc>")
            .arg(versao, Chave(n))
            .arg(110 + n);
    }
    QStringList Linhas(const QString& sql) { return MultiCTe::Linhas(sql); }
    static QStringList Linhas(TF_MultiCTe& t) { return MultiCTe::Linhas(t); }
    int Notas() { return Valor("SELECT COUNT(*) FROM VELDA_MAT.NOTA_ENTRADA").toInt(); }
};

// The good case from end to end: the file on the order becomes an incoming note with its item, its
// distribution and the original XML, the order keeps no message, and the detail screen is opened
// on the new note.
TEST_F(GravacaoMultiCTe, AnAuthorisedCTeIsSavedAsAnIncomingNoteWithTheMultiCTeAccountAndCostObject) {
    CTe(1, "11/12/2026", XmlCTe(1));
    // The new note opens in the header detail for the operator, also unattended.
    QList<double> detalhe;
    // Takes the place of the handler a real operator would be: it notes which incoming note the
    // detail was opened for and closes it with Cancel. The note is in the database afterwards all
    // the same, so cancelling the detail doesn't undo the import.
    dialogs.OnModal(QStringLiteral("TF_Nota_Entrada_Detalhe_Novo"), [&](ui::Form& f) {
        auto& d = static_cast<TF_Nota_Entrada_Detalhe_Novo&>(f);
        detalhe << d.SequenceNotaEntradaImportacao;
        EXPECT_TRUE(f.RenderToPng(QDir(ui::testing::OutputDir()).filePath(QStringLiteral("TF_MultiCTe_NotaEntrada.png"))));
        return int(ui::mrCancel);
    });
    Resolve([&](TF_MultiCTe& t) {
        EXPECT_TRUE(Linhas(t).contains(QStringLiteral("Nota Fiscal de Entrada importada com sucesso.")))
            << Progresso(t).toStdString();
        EXPECT_FALSE(Linhas(t).contains(
            QStringLiteral("Houveram inconsistências na importação da Nota Fiscal de Entrada.")));
    });
    EXPECT_EQ(Erro(1), QStringLiteral("-"));
    EXPECT_EQ(Registrado(1), 1);
    ASSERT_EQ(Notas(), 1);
    // The supplier was found by the issuer's CNPJ, the category comes from the company's Multi CTe
    // settings. The entry date is the server's day, 12/12, and the emission date that of the CT-e,
    // 11/12.
    EXPECT_EQ(Linhas("SELECT NOTA_ENTRADA || '|' || ESPECIE || '|' || CHAVE_ACESSO_NFE || '|' || CODIGO_FORNECEDOR || '|' "
                     "|| SEQUENCIAL_CATEGORIA_NOTA_ENT || '|' || TO_CHAR(DATA_ENTRADA, 'DD/MM/YYYY') || '|' || "
                     "TO_CHAR(DATA_EMISSAO, 'DD/MM/YYYY') FROM VELDA_MAT.NOTA_ENTRADA"),
              QStringList{QStringLiteral("111|CTe|") + Chave(1) + QStringLiteral("|13201|13101|12/12/2026|11/12/2026")});
    // The component of 350.00 became one item of the freight material, found through the import
    // parameter.
    EXPECT_EQ(Linhas("SELECT CODIGO_MATERIAL || '|' || VALOR_MERCADORIA FROM VELDA_MAT.ITEM_ENTRADA"),
              QStringList{"13201|350"});
    // The freight goes to the account and cost object the company set for Multi CTe.
    EXPECT_EQ(Linhas("SELECT CODIGO_EMPENHO || '|' || CODIGO_OBJETO_CUSTO || '|' || VALOR FROM "
                     "VELDA_MAT.OBJETO_CUSTO_ITEM_ENTRADA"),
              QStringList{"3101|13101|350"});
    // The file is kept exactly as the service returned it, not written out again from the parsed
    // data.
    EXPECT_EQ(Texto("SELECT NVL(ARQUIVO_XML, '-') FROM VELDA_MAT.NOTA_ENTRADA"), XmlCTe(1));
    EXPECT_FALSE(ImportacaoAutomatica);
    // A list with a single entry: the detail was opened once, and for the note just saved.
    EXPECT_EQ(detalhe, QList<double>{Valor("SELECT SEQUENCIAL_NOTA_ENTRADA FROM VELDA_MAT.NOTA_ENTRADA").toDouble()});
}

// A refusal by the save must leave nothing half done: no note, no item and no payable. What
// remains is the reason on the order and the registered key.
TEST_F(GravacaoMultiCTe, ARefusedSaveWritesNoNoteAndLeavesItsReasonOnTheOrder) {
    // The carrier's registration is inactive.
    Sql("UPDATE VELDA_VEN.ENTIDADE SET ATIVA = 0 WHERE ID_ENTIDADE = 20");
    CTe(1, "11/12/2026", XmlCTe(1));
    Resolve([&](TF_MultiCTe& t) {
        EXPECT_TRUE(Linhas(t).contains(
            QStringLiteral("Houveram inconsistências na importação da Nota Fiscal de Entrada.")));
        EXPECT_FALSE(Linhas(t).contains(QStringLiteral("Nota Fiscal de Entrada importada com sucesso.")));
    });
    // The three tables are checked one by one, since the save writes to all of them and a partial
    // rollback would show in only one.
    EXPECT_EQ(Notas(), 0);
    EXPECT_EQ(Valor("SELECT COUNT(*) FROM VELDA_MAT.ITEM_ENTRADA").toInt(), 0);
    EXPECT_EQ(Valor("SELECT COUNT(*) FROM VELDA_FIN.TITULO_PAGAR").toInt(), 0);
    EXPECT_EQ(Registrado(1), 1) << "the key stays registered";
    // The message is put together from the number of the CT-e and the reason of the entry screen;
    // the two checks cover its start and its end.
    EXPECT_TRUE(Erro(1).startsWith(QStringLiteral("Erro ao importar nota 111 - ")));
    EXPECT_TRUE(Erro(1).endsWith(
        QStringLiteral("Atenção! Esse Fornecedor encontra-se inativado no Sistema. Verificar o Cadastro de Entidades!")))
        << Erro(1).toStdString();
    // Unattended, the reason goes to the order and no box is shown that would wait for someone to
    // close it.
    EXPECT_TRUE(dialogs.Texts().isEmpty()) << dialogs.Texts().join(QLatin1Char('|')).toStdString();
    EXPECT_FALSE(ImportacaoAutomatica);
}

// Distinguishes a note that is stored but has divergences from one that is refused: the exception
// comes from the check made at closing, when the note already exists. It stays in the database
// with situation 'A', and the order receives a general message.
TEST_F(GravacaoMultiCTe, ANoteStoredWithInconsistenciesIsReportedOnTheOrder) {
    // Stands in for that closing check and fails for each note. TearDown takes the hook out again.
    TF_Nota_Entrada_Detalhe_Novo::VerificacaoFechamento = [](double) {
        throw rtl::Exception(QStringLiteral("Nota com divergências."));
    };
    CTe(1, "11/12/2026", XmlCTe(1));
    // A 3.00 layout goes through the same screen.
    CTe(2, "11/12/2026", XmlCTe(2, QStringLiteral("3.00")));
    // Two inconsistencies in one resolve: the first doesn't keep the second CT-e from being
    // imported.
    Resolve([&](TF_MultiCTe& t) {
        EXPECT_EQ(Linhas(t).count(QStringLiteral("Houveram inconsistências na importação da Nota Fiscal de Entrada.")),
                  2)
            << Progresso(t).toStdString();
    });
    // Both notes stay, open, for the register's Multi CTe tab to take up.
    EXPECT_EQ(Linhas("SELECT NOTA_ENTRADA || '|' || SITUACAO FROM VELDA_MAT.NOTA_ENTRADA ORDER BY NOTA_ENTRADA"),
              (QStringList{"111|A", "112|A"}));
    // The text thrown by the check doesn't appear here; the order only learns that there were
    // inconsistencies, and with which note.
    EXPECT_EQ(Erro(1), QStringLiteral("Erro ao importar nota 111 - Multi CTe importado com inconsistências"));
    EXPECT_EQ(Erro(2), QStringLiteral("Erro ao importar nota 112 - Multi CTe importado com inconsistências"));
    EXPECT_TRUE(dialogs.Texts().isEmpty()) << dialogs.Texts().join(QLatin1Char('|')).toStdString();
}


// Version 2.00 is handled by the older entry screen, which differs in three points checked here:
// it looks up a parameter for each price component, it shows its own box at the end, and it writes
// no distribution to account and cost object.
TEST_F(GravacaoMultiCTe, A200CTeGoesThroughTheSecondGenerationWithItsDatesAndCategory) {
    // The older screen maps each price component through a parameter of its own name.
    Sql("INSERT INTO VELDA_MAT.PARAMETRO_IMPORT_XML_CTE VALUES (13202, 13101, 'FRETE PESO', 13201, 'UN', '000', 0, "
        "'053', 0, '50', 0, 0)");
    CTe(1, "11/12/2026", XmlCTe(1, QStringLiteral("2.00")));
    QList<double> detalhe;
    // This screen, too, ends by opening the detail of the new note. The number received is
    // compared with the stored note at the end of the test.
    dialogs.OnModal(QStringLiteral("TF_Nota_Entrada_Detalhe_Novo"), [&](ui::Form& f) {
        detalhe << static_cast<TF_Nota_Entrada_Detalhe_Novo&>(f).SequenceNotaEntradaImportacao;
        return int(ui::mrCancel);
    });
    Resolve([&](TF_MultiCTe& t) {
        EXPECT_TRUE(Linhas(t).contains(QStringLiteral("Nota Fiscal de Entrada importada com sucesso.")))
            << Progresso(t).toStdString();
        EXPECT_FALSE(Linhas(t).contains(
            QStringLiteral("Houveram inconsistências na importação da Nota Fiscal de Entrada.")));
    });
    EXPECT_EQ(Erro(1), QStringLiteral("-"));
    // Its boxes are shown to the operator also unattended: here only the final one.
    EXPECT_EQ(dialogs.Texts(), QStringList{QStringLiteral("Documento 111 - Dados Importados com sucesso.")});
    // Stops the test here if there is not exactly one note, as the lines compared below assume a
    // single one.
    ASSERT_EQ(Notas(), 1);
    // The entry date is the server's day, the emission the CT-e's, the category the Multi CTe one.
    EXPECT_EQ(Linhas("SELECT NOTA_ENTRADA || '|' || CODIGO_FORNECEDOR || '|' || SEQUENCIAL_CATEGORIA_NOTA_ENT || '|' || "
                     "TO_CHAR(DATA_ENTRADA, 'DD/MM/YYYY') || '|' || TO_CHAR(DATA_EMISSAO, 'DD/MM/YYYY') || '|' || "
                     "TOTAL_PRODUTOS || '|' || VALOR_SERVICO FROM VELDA_MAT.NOTA_ENTRADA"),
              QStringList{QStringLiteral("111|13201|13101|12/12/2026|11/12/2026|0|350")});
    // The rules of the entry date decided the taxes; this generation gets no Multi CTe account.
    EXPECT_EQ(Linhas("SELECT CODIGO_MATERIAL || '|' || VALOR_MERCADORIA || '|' || CODIGO_NATUREZA_OPERACAO || '|' || "
                     "SITUACAO_TRIBUTARIA_ICMS || '|' || ALIQUOTA_ICMS_NFE FROM VELDA_MAT.ITEM_ENTRADA"),
              QStringList{"13201|350|1353|000|12"});
    // The same freight in version 4.00 gives one row in this table, with 3101, 13101 and 350.
    EXPECT_EQ(Valor("SELECT COUNT(*) FROM VELDA_MAT.OBJETO_CUSTO_ITEM_ENTRADA").toInt(), 0);
    EXPECT_EQ(Texto("SELECT NVL(ARQUIVO_XML, '-') FROM VELDA_MAT.NOTA_ENTRADA"), XmlCTe(1, QStringLiteral("2.00")));
    EXPECT_EQ(detalhe, QList<double>{Valor("SELECT SEQUENCIAL_NOTA_ENTRADA FROM VELDA_MAT.NOTA_ENTRADA").toDouble()});
    EXPECT_FALSE(ImportacaoAutomatica);
}

// SetUp has a parameter for 'FRETE' only, and the component in the file is called 'FRETE PESO'.
// That is enough for version 4.00 but not for the older screen, which needs one of exactly that
// name and refuses the save.
TEST_F(GravacaoMultiCTe, ARefused200CTeWritesNoNoteAndLeavesTheWrappedReasonOnTheOrder) {
    // No parameter for the component: the save finds no material for it.
    CTe(1, "11/12/2026", XmlCTe(1, QStringLiteral("2.00")));
    Resolve([&](TF_MultiCTe& t) {
        EXPECT_TRUE(Linhas(t).contains(
            QStringLiteral("Houveram inconsistências na importação da Nota Fiscal de Entrada.")));
    });
    // As with the newer screen, the refusal leaves no note behind while the key stays registered,
    // so the next resolve won't try this CT-e again.
    EXPECT_EQ(Notas(), 0);
    EXPECT_EQ(Registrado(1), 1);
    // The real cause is seen only in this box. What the order keeps is the general text of the
    // aborted import.
    EXPECT_EQ(dialogs.Texts(), QStringList{QStringLiteral(" - Existe campo Para do produto que deve ser informado.")});
    // The older screen's box stopped the save inside its transaction: the order keeps its wrapped error.
    EXPECT_EQ(Erro(1), QStringLiteral("Importação não realizada!\r\rOperation aborted"));
    // The abort leaves the import through an exception, and the flag has to be lowered on that way
    // out as well.
    EXPECT_FALSE(ImportacaoAutomatica);
}

}  // namespace
