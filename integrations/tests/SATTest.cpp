// The coupon client against the point of sale's coupon manager stand-in: the CF-e TX2 of a coupon as it is
// sent and stored (header, items with their ICMS, PIS and COFINS tags, the three payment groups, the
// printer line), the header's variants by environment and buyer, the parameter checks in their order,
// the tag writer, and the print of the coupon on the unit's printer or as a PDF from the manager alone.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "core/U_Arquivos.h"
#include "core/tests/SessaoTeste.h"
#include "integrations/coupon/U_SAT.h"
#include "platform/data/Query.h"
#include "platform/rtl/Exceptions.h"
#include "platform/services/EdocManagerServer.h"

namespace {

using services::EdocManagerServer;

const QString kChave = QStringLiteral("35260311222333000181599000001234000000027901");

// Company 1 in production; point of sale 1 with its SAT unit at the stand-in; coupon 27901 of João da
// Silva (CPF 123.456.789-09, Campo Grande/MS): two items and five receipts, change 0.25.
class SAT : public SessaoTeste {
  protected:
    // Builds the whole scene for each test. The manager starts before the rows go in because the
    // point of sale's SAT_PORTA is filled with the port it listens on.
    void SetUp() override {
        SessaoTeste::SetUp();
        manager.SetSAT(true);
        manager.Start();
        // The blanks around the name and its capitals are deliberate: the header must show "Campo
        // Grande", trimmed and with capitalised words.
        Sql("INSERT INTO VELDA_PDV.CIDADE (ID_CIDADE, DESCRICAO, UF) VALUES (27920, ' CAMPO GRANDE ', 'MS')");
        Sql("INSERT INTO VELDA_PDV.CIDADE (ID_CIDADE, DESCRICAO, UF) VALUES (27921, 'DOURADOS', 'MS')");
        Sql("INSERT INTO VELDA_PDV.CEP (CEP, ID_CIDADE) VALUES ('79002-000', 27920)");
        Sql("INSERT INTO VELDA_PDV.CEP (CEP, ID_CIDADE) VALUES ('79800-000', 27921)");
        // The CNPJ and the state registration are stored with their punctuation, while the TX2
        // must carry digits alone: 28.123.456-7 becomes IE_C12=281234567.
        Sql("INSERT INTO VELDA_PDV.EMPRESA (CODIGO_EMPRESA, CGC, INSCRICAO_ESTADUAL, CEP) VALUES "
            "(1, '11.222.333/0001-81', '28.123.456-7', '79002-000')");
        // Environment 1 sends the company's real identifiers. The header test switches it to 2 to
        // get the fixed test ones.
        Sql("INSERT INTO VELDA_PDV.PARAMETROS (CODIGO_EMPRESA, IDENTIFICACAO_AMBIENTE_NFCE) VALUES (1, 1)");
        Sql("INSERT INTO VELDA_PDV.PARAMETRO_EMPRESA (CODIGO_EMPRESA, SAT_ID_MODELO_DOCUMENTO) VALUES (1, 59)");
        // The version and the signature are padded with blanks so that the expected header proves
        // both are trimmed. The print form 'E' with a named printer makes the unit print; tests
        // that want the PDF change the form to 'L'.
        Sql(QStringLiteral("INSERT INTO VELDA_PDV.PDV (SEQUENCIAL_PDV, CODIGO_EMPRESA, DESCRICAO, FORMA_IMPRESSAO, "
                           "NFCE_IMPRESSORA, SAT_HOST, SAT_PORTA, SAT_DELIMITADOR, SAT_SERIE, SAT_VERSAO, "
                           "SAT_CNPJ_SOFTWARE_HOUSE, SAT_ASSINATURA) VALUES (1, 1, 'CAIXA 1', 'E', 'Bematech Caixa 1', "
                           "'127.0.0.1', '%1', '|', '900001234', ' 0.08 ', '99888777000166', 'ASSINATURA ')")
                .arg(manager.Porta()));
        Sql("INSERT INTO VELDA_PDV.CLIENTE (CODIGO_CLIENTE, RAZAO_SOCIAL, ENDERECO, NUMERO, BAIRRO, CEP) VALUES "
            "(27922, 'JOÃO DA SILVA', 'AV AFONSO PENA ', ' 1200', 'CENTRO', '79002-000')");
        // A second identity for the same buyer, in another city and without a number. It stays
        // unused until a test puts its id in the coupon's ID_PROPRIEDADE_RURAL.
        Sql("INSERT INTO VELDA_PDV.PROPRIEDADE_RURAL (ID_PROPRIEDADE_RURAL, CNPJ_PROPRIEDADE, ENDERECO, NUMERO, "
            "BAIRRO, CEP) VALUES (27923, '33.444.555/0001-99', 'ROD MS 156 KM 12', NULL, 'ZONA RURAL', '79800-000')");
        // The coupon starts in situation 'D', so an 'A' found later can only come from the send.
        // It has no VALOR_APROXIMADO_TRIBUTOS, which makes the header fall back to
        // VALOR_TOTAL_TRIBUTOS, 32.50.
        Sql("INSERT INTO VELDA_PDV.CUPOM (ID_CUPOM, CODIGO_EMPRESA, SEQUENCIAL_PDV, NUMERO_CUPOM, SITUACAO, TIPO_NOTA, "
            "CPF, CODIGO_CLIENTE, VALOR_TROCO, VALOR_TOTAL_TRIBUTOS) VALUES (27901, 1, 1, 27901, 'D', 'CFE', "
            "'12345678909', 27922, 0.25, 32.5)");
        // Without a CEST the item must have no CEST_I05C line at all, and the NCM loses its dots:
        // 0201.30.00 becomes 02013000.
        Sql("INSERT INTO VELDA_PDV.CLASSIFICACAO_FISCAL (ID_CLASSIFICACAO_FISCAL, CODIGO_NCM, CODIGO_CEST) VALUES "
            "(27924, '0201.30.00', NULL)");
        // The CEST has six digits once the dots are gone, so the expected 0300100 shows the zero
        // padding on the left to seven. The short NCM, 99, is written as it stands, without
        // padding.
        Sql("INSERT INTO VELDA_PDV.CLASSIFICACAO_FISCAL (ID_CLASSIFICACAO_FISCAL, CODIGO_NCM, CODIGO_CEST) VALUES "
            "(27925, '99', '3.001.00')");
        Sql("INSERT INTO VELDA_PDV.PRODUTO (ID_PRODUTO, CODIGO_PRODUTO, DESCRICAO, CODIGO_UNIDADE_MEDIDA, "
            "ID_CLASSIFICACAO_FISCAL) VALUES (27926, '1001', 'LINGÜIÇA TOSCANA', 'KG', 27924)");
        Sql("INSERT INTO VELDA_PDV.PRODUTO (ID_PRODUTO, CODIGO_PRODUTO, DESCRICAO, CODIGO_UNIDADE_MEDIDA, "
            "ID_CLASSIFICACAO_FISCAL) VALUES (27927, '2001', 'CARVÃO Nº 5', 'UN', 27925)");
        // The second item inserted first: the items go by their insertion sequence.
        Sql("INSERT INTO VELDA_PDV.CUPOM_ITEM (ID_CUPOM_ITEM, ID_CUPOM, SEQUENCIAL_INS, ID_PRODUTO, "
            "CODIGO_NATUREZA_OPERACAO, QUANTIDADE, VALOR_UNITARIO, VALOR_DESCONTO_VENDA, VALOR_ACRESCIMO, "
            "VALOR_ACRESCIMO_VENDA, ORIGEM, ICMS_CST, PIS_CST, PIS_VALOR, COFINS_CST, COFINS_BASE_CALCULO, "
            "COFINS_ALIQUOTA, VALOR_APROXIMADO_TRIBUTOS, VALOR_TOTAL_TRIBUTOS) VALUES (27928, 27901, 2, 27927, '5405', "
            "2, 12.5, 1, 0.5, 0.25, 2, '102', '03', 0.3, '49', 25, 7.6, 0, 3.1)");
        // The figures add up: 1.5 x 69.90 is 104.85, less the discount of 4.85 gives 100.00, which
        // is also the PIS base. PIS goes by base and rate, COFINS by quantity and value, so one
        // item exercises both forms.
        Sql("INSERT INTO VELDA_PDV.CUPOM_ITEM (ID_CUPOM_ITEM, ID_CUPOM, SEQUENCIAL_INS, ID_PRODUTO, "
            "CODIGO_NATUREZA_OPERACAO, QUANTIDADE, VALOR_UNITARIO, VALOR_DESCONTO, ORIGEM, ICMS_CST, ICMS_ALIQUOTA, "
            "PIS_CST, PIS_BASE_CALCULO, PIS_ALIQUOTA, COFINS_CST, COFINS_VALOR, VALOR_APROXIMADO_TRIBUTOS) VALUES "
            "(27929, 27901, 1, 27926, '5102', 1.5, 69.9, 4.85, 9, '000', 17, '01', 100, 1.65, '03', 7.6, 28.4)");
        // The receipts are grouped in the TX2 by these SEFAZ codes, not by the ids: 01 is the
        // cash, 03 the card and 15 the bank slip.
        Sql("INSERT INTO VELDA_PDV.FORMA_PAGAMENTO (ID_FORMA_PAGAMENTO, CODIGO_FORMA_PGTO_SEFAZ) VALUES (27930, '01')");
        Sql("INSERT INTO VELDA_PDV.FORMA_PAGAMENTO (ID_FORMA_PAGAMENTO, CODIGO_FORMA_PGTO_SEFAZ) VALUES (27931, '03')");
        Sql("INSERT INTO VELDA_PDV.FORMA_PAGAMENTO (ID_FORMA_PAGAMENTO, CODIGO_FORMA_PGTO_SEFAZ) VALUES (27932, '15')");
        // Cash typed (no origin), a bank slip typed, a card sale through the TEF, a card sale cancelled
        // at the TEF, and cash that came through the TEF.
        Sql("INSERT INTO VELDA_PDV.CUPOM_RECEBIMENTO (ID_CUPOM_RECEBIMENTO, ID_CUPOM, ID_FORMA_PAGAMENTO, VALOR, ORIGEM) "
            "VALUES (27933, 27901, 27930, 24.75, NULL)");
        Sql("INSERT INTO VELDA_PDV.CUPOM_RECEBIMENTO (ID_CUPOM_RECEBIMENTO, ID_CUPOM, ID_FORMA_PAGAMENTO, VALOR, ORIGEM) "
            "VALUES (27934, 27901, 27932, 20, 'M')");
        Sql("INSERT INTO VELDA_PDV.CUPOM_RECEBIMENTO (ID_CUPOM_RECEBIMENTO, ID_CUPOM, ID_FORMA_PAGAMENTO, VALOR, ORIGEM) "
            "VALUES (27935, 27901, 27931, 80, 'T')");
        Sql("INSERT INTO VELDA_PDV.CUPOM_RECEBIMENTO (ID_CUPOM_RECEBIMENTO, ID_CUPOM, ID_FORMA_PAGAMENTO, VALOR, ORIGEM) "
            "VALUES (27936, 27901, 27931, 50, 'T')");
        // This receipt must not reach the payment groups: the expected cash is 25.00, the typed
        // 24.75 plus the change of 0.25, with none of these 5.00 in it.
        Sql("INSERT INTO VELDA_PDV.CUPOM_RECEBIMENTO (ID_CUPOM_RECEBIMENTO, ID_CUPOM, ID_FORMA_PAGAMENTO, VALOR, ORIGEM) "
            "VALUES (27937, 27901, 27930, 5, 'T')");
        Sql("INSERT INTO VELDA_PDV.TEF_OPERACAO (ID_TEF_OPERACAO, ID_CUPOM_RECEBIMENTO, TIPO) VALUES (27938, 27935, 'CRT')");
        Sql("INSERT INTO VELDA_PDV.TEF_OPERACAO (ID_TEF_OPERACAO, ID_CUPOM_RECEBIMENTO, TIPO) VALUES (27939, 27936, 'CRT')");
        // Together with the CNC row below, this marks the sale of 50.00 as cancelled. Were it
        // counted, the card group would show 130.00 instead of 80.00.
        Sql("INSERT INTO VELDA_PDV.TEF_OPERACAO (ID_TEF_OPERACAO, ID_CUPOM_RECEBIMENTO, TIPO) VALUES (27940, 27936, 'CNC')");
        Sql("INSERT INTO VELDA_PDV.TEF_OPERACAO (ID_TEF_OPERACAO, ID_CUPOM_RECEBIMENTO, TIPO) VALUES (27941, 27937, 'CRT')");
        // The commit sets the state that a rollback in a test returns to. Without it the first
        // rollback of the header test would wipe the coupon itself.
        conexao->commit();
        impressos.clear();
        impressorAnterior = ImpressorArquivo;
        // Takes the place of the real printing routine, so no test reaches a printer. The file is
        // read at once, inside the call, so the check on its bytes doesn't depend on the file
        // staying unchanged afterwards.
        ImpressorArquivo = [this](const QString& arquivo) {
            QFile f(arquivo);
            f.open(QIODevice::ReadOnly);
            impressos.push_back({arquivo, f.readAll()});
        };
    }
    void TearDown() override {
        // The hook holds a pointer to this fixture, so the former one must be back before the
        // object is destroyed.
        ImpressorArquivo = impressorAnterior;
        // Each printed file lies in a folder of its own. The file goes first, as rmdir removes
        // nothing but an empty folder.
        for (const auto& [arquivo, conteudo] : impressos) {
            QFile::remove(arquivo);
            QDir().rmdir(QFileInfo(arquivo).path());
        }
        SessaoTeste::TearDown();
    }
    // The caller's NFC-e parameters: the print form and the printer.
    std::unique_ptr<data::Query> Parametros(const QString& forma, const QString& impressora) {
        // A one-row query stands in for the caller's open parameter set. It must offer exactly
        // these column names, since the client looks the values up by name.
        auto q = std::make_unique<data::Query>(&Data_Base());
        q->SQL().Add(QStringLiteral("SELECT :FORMA AS FORMA_IMPRESSAO, :IMPRESSORA AS NFCE_IMPRESSORA FROM DUAL"));
        q->ParamByName(QStringLiteral("FORMA"))->SetAsString(forma);
        q->ParamByName(QStringLiteral("IMPRESSORA"))->SetAsString(impressora);
        q->Open();
        return q;
    }
    // Generates the TX2 without sending it. The defaults, form 'L' and no printer, give the text
    // without a printer line, so the header tests needn't deal with it.
    QStringList TX2(const QString& forma = QStringLiteral("L"), const QString& impressora = QString()) {
        TSAT sat(tcBDE, 27901, Data_Base());
        TNFCe nfce;
        auto parametros = Parametros(forma, impressora);
        sat.GerarTX2Sat(false, nfce, *parametros, nullptr);
        return nfce.NFCe;
    }
    // The header lines, between "INCLUIR" and the first item.
    QStringList Cabecalho() {
        // The search compares whole lines, so "INCLUIR" isn't taken for "INCLUIRITEM" or
        // "INCLUIRPARTE=PAGAMENTO". For the fixture's coupon "INCLUIR" is at index 2 and the first
        // item at 21, hence mid(3, 18), the 18 header lines.
        const QStringList linhas = TX2();
        const qsizetype inicio = linhas.indexOf(QStringLiteral("INCLUIR")) + 1;
        return linhas.mid(inicio, linhas.indexOf(QStringLiteral("INCLUIRITEM")) - inicio);
    }
    // Picks the requests with exactly this path, in the order the manager recorded them, so a test
    // can count one kind of call whatever else was sent.
    std::vector<EdocManagerServer::Requisicao> Pedidos(const std::string& caminho) {
        std::vector<EdocManagerServer::Requisicao> r;
        for (const auto& q : manager.Requisicoes())
            if (q.path == caminho) r.push_back(q);
        return r;
    }

    EdocManagerServer manager;
    // One entry for each file handed to the printer: its path, which TearDown needs for the
    // cleaning, and the bytes it held at that moment.
    std::vector<std::pair<QString, QByteArray>> impressos;
    std::function<void(const QString&)> impressorAnterior;
};

// The header of the unchanged fixture, in the order of the file, since lists are compared line by
// line. Tags without a value, such as IM_C13, keep their line, and point of sale 1 is written with
// three digits, 001.
const QStringList kCabecalho{QStringLiteral("VERSAODADOSENT_A03=0.08"),
                             QStringLiteral("CNPJ_B11=99888777000166"),
                             QStringLiteral("SIGNAC_B12=ASSINATURA"),
                             QStringLiteral("NUMEROCAIXA_B14=001"),
                             QStringLiteral("CNPJ_C02=11222333000181"),
                             QStringLiteral("IE_C12=281234567"),
                             QStringLiteral("IM_C13="),
                             QStringLiteral("CREGTRIBISSQN_C15="),
                             QStringLiteral("INDRATISSQN_C16=N"),
                             QStringLiteral("CNPJ_E02="),
                             QStringLiteral("CPF_E03=12345678909"),
                             QStringLiteral("XNOME_E04=JOAO DA SILVA"),
                             QStringLiteral("XLGR_G02=AV AFONSO PENA"),
                             QStringLiteral("NRO_G03=1200"),
                             QStringLiteral("XBAIRRO_G05=CENTRO"),
                             QStringLiteral("XMUN_G06=Campo Grande"),
                             QStringLiteral("UF_G07=MS"),
                             QStringLiteral("VCFELEI12741_W22=32.50")};

// The complete TX2 of the fixture's coupon. The caller supplies just the end, because the printer
// line is the one part that varies with the print parameters.
QStringList Tx2Esperado(const QStringList& fim) {
    QStringList l{QStringLiteral("Formato=tx2"), QStringLiteral("IdIntegracao=27901"), QStringLiteral("INCLUIR")};
    l << kCabecalho;
    // Item 1 shows the conversions: origin 9 is written as 0, the ICMS code 000 as its last two
    // digits, and the PIS rate of 1.65 percent as the fraction 0.0165. VOUTRO_I13 is absent
    // because the item has no surcharge.
    l << QStringList{"INCLUIRITEM", "NITEM_H02=1", "CPROD_I02=1001", "XPROD_I04=LINGUICA TOSCANA",
                     "NCM_I05=02013000", "CFOP_I06=5102", "UCOM_I07=KG", "QCOM_I08=1.5000", "VUNCOM_I09=69.90",
                     "INDREGRA_I11=A", "VDESC_I12=4.85", "VITEM12741_M02=28.40", "ORIG_N06=0", "CST_N07=00",
                     "PICMS_N08=17.00", "CST_Q07=01", "VBC_Q08=100.00", "PPIS_Q09=0.0165", "CST_S07=03",
                     "QBCPROD_S11=1.50", "VALIQPROD_S12=7.60", "SALVARITEM"};
    // Item 2 takes the other branches. Its two surcharges are added, 0.50 + 0.25 = 0.75, the
    // discount comes from VALOR_DESCONTO_VENDA, and the approximate tax of zero gives way to
    // VALOR_TOTAL_TRIBUTOS, 3.10.
    l << QStringList{"INCLUIRITEM", "NITEM_H02=2", "CPROD_I02=2001", "XPROD_I04=CARVAO N. 5", "NCM_I05=99",
                     "CEST_I05C=0300100", "CFOP_I06=5405", "UCOM_I07=UN", "QCOM_I08=2.0000", "VUNCOM_I09=12.50",
                     "INDREGRA_I11=A", "VDESC_I12=1.00", "VOUTRO_I13=0.75", "VITEM12741_M02=3.10", "ORIG_N06=2",
                     "CSOSN_N10=02", "CST_Q07=03", "QBCPROD_Q11=2", "VALIQPROD_Q12=0.30", "CST_S07=49",
                     "VBC_S08=25.00", "PCOFINS_S09=0.0760", "SALVARITEM"};
    // The TEF card sale, the typed bank slip, then the cash with the change.
    l << QStringList{"INCLUIRPARTE=PAGAMENTO", "CMP_WA03=03", "VMP_WA04=80.00", "SALVARPARTE=PAGAMENTO",
                     "INCLUIRPARTE=PAGAMENTO", "CMP_WA03=15", "VMP_WA04=20.00", "SALVARPARTE=PAGAMENTO",
                     "INCLUIRPARTE=PAGAMENTO", "CMP_WA03=01", "VMP_WA04=25.00", "SALVARPARTE=PAGAMENTO"};
    l << fim;
    return l;
}

}  // namespace

// The send of a coupon printed by the unit: the TX2 posted, stored and kept in the caller's record, the
// consult, and the print on the unit's printer; every request with the login from the settings.
TEST_F(SAT, TheCouponsTx2IsSentStoredAndPrintedOnTheUnitsPrinter) {
    // The login comes from the environment, so it is set before the client is built and taken away
    // after the send, to keep it out of the other tests.
    qputenv("CORVANA_SAT_CNPJ", "11222333000181");
    qputenv("CORVANA_SAT_GRUPO", "PDV");
    qputenv("CORVANA_SAT_USUARIO", "caixa");
    qputenv("CORVANA_SAT_SENHA", "senha-sat");
    // Must hold the same four values as the environment, as the manager compares the password
    // itself and reports the outcome in cookieSenhaConfere.
    manager.SetLogin(QStringLiteral("11222333000181"), QStringLiteral("PDV"), QStringLiteral("caixa"),
                     QStringLiteral("senha-sat"));
    TSAT sat(tcBDE, 27901, Data_Base());
    TNFCe nfce;
    TRetornoManager r;
    auto parametros = Parametros(QStringLiteral("E"), QStringLiteral("Bematech Caixa 1"));
    sat.enviarCFESat(false, nfce, r, nullptr, *parametros);
    for (const char* v : {"CORVANA_SAT_CNPJ", "CORVANA_SAT_GRUPO", "CORVANA_SAT_USUARIO", "CORVANA_SAT_SENHA"})
        qunsetenv(v);

    // The printer line belongs after the last payment and before the closing SALVAR.
    const QStringList esperado = Tx2Esperado({"Impressora=Bematech Caixa 1", "SALVAR"});
    EXPECT_EQ(nfce.NFCe, esperado);
    // The lines are joined with CR LF and no break at the end. The posted field and the TXT2
    // column must both equal this text to the last character.
    const QString texto = esperado.join(QStringLiteral("\r\n"));
    const auto envios = Pedidos("/ManagerAPIWeb/nfce/envia");
    ASSERT_EQ(envios.size(), 1u);
    EXPECT_EQ(QString::fromStdString(envios[0].Campo("arquivo")), texto);
    EXPECT_EQ(Valor("SELECT TXT2 FROM VELDA_PDV.CUPOM WHERE ID_CUPOM = 27901").toString(), texto);
    EXPECT_EQ(r.situacao, "A");
    EXPECT_EQ(Valor("SELECT SITUACAO FROM VELDA_PDV.CUPOM WHERE ID_CUPOM = 27901").toString(), "A");
    EXPECT_EQ(Valor("SELECT CHAVE_ACESSO FROM VELDA_PDV.CUPOM WHERE ID_CUPOM = 27901").toString(), kChave);

    const auto impressoes = Pedidos("/ManagerAPIWeb/nfce/imprime");
    ASSERT_EQ(impressoes.size(), 1u);
    EXPECT_EQ(impressoes[0].method, "GET");
    // The whole query is compared, so a missing, extra or repeated parameter fails the test. Url
    // is 0 here because the manager prints by itself and no PDF address is wanted.
    const std::multimap<std::string, std::string> consulta{{"ChaveNota", kChave.toStdString()},
                                                           {"Url", "0"},
                                                           {"ModoImpressao", "impressora"},
                                                           {"Impressora", "Bematech Caixa 1"},
                                                           {"quantidade", "1"}};
    EXPECT_EQ(impressoes[0].query, consulta);
    // The unit did the printing, so no file may pass through the local printer as well.
    EXPECT_TRUE(impressos.empty());
    // Covers the send, the consult and the print alike: a step that forgot the login would be
    // named by its path.
    for (const auto& q : manager.Requisicoes()) {
        EXPECT_EQ(q.cookieCnpj, "11222333000181") << q.path;
        EXPECT_EQ(q.cookieGrupo, "PDV");
        EXPECT_EQ(q.cookieUsuario, "caixa");
        EXPECT_TRUE(q.cookieSenhaConfere);
    }
}

// Without the print by the unit, or without its printer, the TX2 names no printer.
TEST_F(SAT, TheTx2NamesThePrinterOnlyWhenTheUnitPrints) {
    // Both conditions are needed for the line: form 'E' and a printer with a name. The third case
    // has a printer but the wrong form, the second the right form but no printer.
    const struct {
        const char* forma;
        const char* impressora;
        bool linha;
    } casos[] = {{"E", "Elgin i9", true}, {"E", "", false}, {"L", "Elgin i9", false}, {"P", "", false}};
    for (const auto& c : casos) {
        const QStringList fim = c.linha ? QStringList{QStringLiteral("Impressora=") + c.impressora, "SALVAR"}
                                        : QStringList{"SALVAR"};
        EXPECT_EQ(TX2(c.forma, c.impressora), Tx2Esperado(fim)) << c.forma << " " << c.impressora;
    }
}

// The header by environment and buyer.
TEST_F(SAT, TheHeaderFollowsTheEnvironmentAndTheBuyer) {
    // Derives an expected header from kCabecalho by replacing or dropping lines. The '=' is part
    // of the match so that a tag can't hit a longer one that begins the same way. A tag the header
    // lacks is not added.
    auto com = [](std::initializer_list<std::pair<const char*, const char*>> trocas, QStringList sem = {}) {
        QStringList l = kCabecalho;
        for (const auto& [tag, linha] : trocas)
            for (QString& x : l)
                if (x.startsWith(QLatin1String(tag) + QLatin1Char('='))) x = QString::fromUtf8(linha);
        for (const QString& tag : sem) l.removeIf([&](const QString& x) { return x.startsWith(tag + '='); });
        return l;
    };
    // CUPOM.CPF holds either document: 14 digits go to CNPJ_E02 and drop CPF_E03. The all-zero CPF
    // drops the address as well but keeps the name. A rural property's CNPJ and address replace
    // the buyer's, though the name stays. With both tax totals present the approximate one wins,
    // and 12.345 is rounded to 12.35.
    const struct {
        const char* nome;
        const char* sql;
        QStringList esperado;
    } casos[] = {
        {"test environment", "UPDATE VELDA_PDV.PARAMETROS SET IDENTIFICACAO_AMBIENTE_NFCE = 2",
         com({{"CNPJ_B11", "CNPJ_B11=22222222222222"},
              {"CNPJ_C02", "CNPJ_C02=11111111111111"},
              {"IE_C12", "IE_C12=111111111111"}})},
        {"company without registration", "UPDATE VELDA_PDV.EMPRESA SET INSCRICAO_ESTADUAL = NULL",
         com({{"IE_C12", "IE_C12="}})},
        {"anonymous buyer", "UPDATE VELDA_PDV.CUPOM SET CPF = '00000000000'",
         com({}, {"CPF_E03", "XLGR_G02", "NRO_G03", "XBAIRRO_G05", "XMUN_G06", "UF_G07"})},
        {"company buyer", "UPDATE VELDA_PDV.CUPOM SET CPF = '44555666000177'",
         com({{"CNPJ_E02", "CNPJ_E02=44555666000177"}}, {"CPF_E03"})},
        {"buyer without number", "UPDATE VELDA_PDV.CLIENTE SET NUMERO = '  '", com({{"NRO_G03", "NRO_G03=S/N"}})},
        {"rural property with its CNPJ", "UPDATE VELDA_PDV.CUPOM SET ID_PROPRIEDADE_RURAL = 27923",
         com({{"CNPJ_E02", "CNPJ_E02=33444555000199"},
              {"XLGR_G02", "XLGR_G02=ROD MS 156 KM 12"},
              {"NRO_G03", "NRO_G03=S/N"},
              {"XBAIRRO_G05", "XBAIRRO_G05=ZONA RURAL"},
              {"XMUN_G06", "XMUN_G06=Dourados"}},
             {"CPF_E03"})},
        {"approximate taxes first", "UPDATE VELDA_PDV.CUPOM SET VALOR_APROXIMADO_TRIBUTOS = 12.345",
         com({{"VCFELEI12741_W22", "VCFELEI12741_W22=12.35"}})},
    };
    // Each case's change is undone after it, back to the coupon the fixture committed.
    for (const auto& c : casos) {
        // The change isn't committed, so the client must read through the same session to see it.
        Sql(QString::fromLatin1(c.sql));
        EXPECT_EQ(Cabecalho(), c.esperado) << c.nome;
        // This works as long as generating the TX2 doesn't commit; a commit there would carry one
        // case's change into the next.
        conexao->rollback();
    }
}

// Each missing parameter stops the client before any request, in the order the clerk fixes them.
TEST_F(SAT, MissingParametersAreNamedInTheirOrder) {
    // Everything is cleared at once, so each message also proves that its check comes before those
    // still failing. SAT_PORTA stays filled: the missing host alone must raise the first message.
    Sql("UPDATE VELDA_PDV.PDV SET SAT_HOST = NULL, SAT_DELIMITADOR = NULL, SAT_CNPJ_SOFTWARE_HOUSE = NULL, "
        "SAT_VERSAO = NULL, SAT_ASSINATURA = NULL");
    Sql("UPDATE VELDA_PDV.PARAMETRO_EMPRESA SET SAT_ID_MODELO_DOCUMENTO = NULL");
    // A city with a state but no name separates two checks: once the buyer has this CEP the state
    // is found and the municipality is still missing.
    Sql("INSERT INTO VELDA_PDV.CIDADE (ID_CIDADE, DESCRICAO, UF) VALUES (27942, NULL, 'MS')");
    Sql("INSERT INTO VELDA_PDV.CEP (CEP, ID_CIDADE) VALUES ('79003-000', 27942)");
    Sql("UPDATE VELDA_PDV.CLIENTE SET ENDERECO = NULL, BAIRRO = NULL, CEP = NULL");
    conexao->commit();
    // Each step pairs the message expected now with the update that cures it and uncovers the
    // next. The order of the rows is the order of the checks, the unit's parameters before the
    // buyer's address, so a new check needs its row at the matching place.
    const struct {
        const char* mensagem;
        const char* correcao;
    } passos[] = {
        {"Os parâmetros de comunicação do SAT não estão informados na Tela Parametros de PDV, aba SAT.",
         "UPDATE VELDA_PDV.PDV SET SAT_HOST = '127.0.0.1'"},
        {"O delimitador de campo utilizado na leitura do arquivo de retorno não está configurado na velda_pdv.parametros "
         "campo sat_delimitador.",
         "UPDATE VELDA_PDV.PDV SET SAT_DELIMITADOR = '|'"},
        {"O CNPJ da Software House não está parametrizado.",
         "UPDATE VELDA_PDV.PDV SET SAT_CNPJ_SOFTWARE_HOUSE = '99888777000166'"},
        {"A versão do SAT utilizado não está parametrizada.", "UPDATE VELDA_PDV.PDV SET SAT_VERSAO = '0.08'"},
        {"O modelo de documento utilizado para o SAT não está parametrizado.",
         "UPDATE VELDA_PDV.PARAMETRO_EMPRESA SET SAT_ID_MODELO_DOCUMENTO = 59"},
        {"A assinatura do SAT não está parametrizada.", "UPDATE VELDA_PDV.PDV SET SAT_ASSINATURA = 'ASSINATURA'"},
        {"A UF do cliente não foi informada. Por favor verifique se o CEP do cliente está cadastrado.",
         "UPDATE VELDA_PDV.CLIENTE SET CEP = '79003-000'"},
        {"O município do cliente não foi informado. Por favor verifique se o município está informado no cadastro do "
         "cliente.",
         "UPDATE VELDA_PDV.CIDADE SET DESCRICAO = 'CAMPO GRANDE' WHERE ID_CIDADE = 27942"},
        {"O bairro do cliente não foi informado. Por favor verifique se o bairro está informado no cadastro do "
         "cliente.",
         "UPDATE VELDA_PDV.CLIENTE SET BAIRRO = 'CENTRO'"},
        {"O endereço do cliente não foi informado. Por favor verifique se o endereço está informado no cadastro do "
         "cliente.",
         "UPDATE VELDA_PDV.CLIENTE SET ENDERECO = 'AV AFONSO PENA'"},
    };
    for (const auto& p : passos) {
        // Without a coupon only the point of sale's address counts.
        try {
            // Built from the point of sale's number instead of a coupon. It fails in the first
            // step, while the host is empty, and succeeds in the later ones although the other
            // parameters are still missing.
            TSAT ponto(1.0, Data_Base());
            EXPECT_EQ(ponto.Endereco, "127.0.0.1");
        } catch (const rtl::Exception& e) {
            EXPECT_EQ(e.Message(), QString::fromUtf8(passos[0].mensagem));
            // Compares addresses of the array's elements: an exception in any step but the first
            // is a failure.
            EXPECT_EQ(&p, &passos[0]);
        }
        try {
            TSAT sat(tcBDE, 27901, Data_Base());
            ADD_FAILURE() << "no error before: " << p.correcao;
        } catch (const rtl::Exception& e) {
            EXPECT_EQ(e.Message(), QString::fromUtf8(p.mensagem));
        }
        // The cure comes after the check, and is committed so that the next pass starts from it.
        Sql(QString::fromUtf8(p.correcao));
        conexao->commit();
    }
    // All ten cures are in place, so the coupon is accepted.
    EXPECT_NO_THROW(TSAT(tcBDE, 27901, Data_Base()));
    // An anonymous buyer needs no address.
    Sql("UPDATE VELDA_PDV.CLIENTE SET ENDERECO = NULL");
    // The address was cleared just above, which would stop a named buyer. The all-zero CPF turns
    // that check off.
    Sql("UPDATE VELDA_PDV.CUPOM SET CPF = '00000000000'");
    conexao->commit();
    EXPECT_NO_THROW(TSAT(tcBDE, 27901, Data_Base()));
    // The parameter checks run in the constructor, from the database alone.
    EXPECT_TRUE(manager.Requisicoes().empty());
}

// A row's tags: up to FIM, nulls left out, blanks written empty, accents replaced, on one line.
TEST_F(SAT, TheTagsOfARow) {
    data::Query q(&Data_Base());
    // Z1 stands after Fim and must not appear. In D1 the CR LF pair becomes a single space, so
    // 'Ação', the break and 'nº 2' end as "Acao n. 2".
    q.SQL().Add(QStringLiteral("SELECT 'a' AS A1, NULL AS B1, ' ' AS C1, 'Ação' || CHR(13) || CHR(10) || 'nº 2' AS D1, "
                               "'x' AS Fim, 'z' AS Z1 FROM DUAL"));
    q.Open();
    // The list already has a line, to show that the tags are appended and what was there is kept.
    QStringList arquivo{QStringLiteral("INCLUIR")};
    TF_SAT::GerarTags(arquivo, q);
    EXPECT_EQ(arquivo, (QStringList{"INCLUIR", "A1=a", "C1=", "D1=Acao n. 2"}));
}

// Without the unit's printer the manager gives the PDF's address: the file comes from this point of
// sale's manager alone, named by a key of 44 digits, into a private folder, and goes to the printer.
TEST_F(SAT, ThePdfIsPrintedOnlyFromTheManagerAndForAWholeKey) {
    Sql("UPDATE VELDA_PDV.PDV SET FORMA_IMPRESSAO = 'L'");
    conexao->commit();
    TSAT sat(tcBDE, 27901, Data_Base());
    const QString endereco = manager.BaseUrl() + QStringLiteral("/ManagerAPIWeb/pdf/") + kChave + QStringLiteral(".pdf");
    // The method returns the address the manager gave, after fetching the file and handing it to
    // the printer.
    EXPECT_EQ(sat.ImprimirCFE(kChave), endereco);
    const auto pedidos = manager.Requisicoes();
    // Two requests: the first asks for the address, the second fetches the PDF from it.
    ASSERT_EQ(pedidos.size(), 2u);
    // With Url 1 and mode PDF the manager answers an address instead of printing, so no printer or
    // quantity is passed.
    const std::multimap<std::string, std::string> consulta{
        {"ChaveNota", kChave.toStdString()}, {"Url", "1"}, {"ModoImpressao", "PDF"}};
    EXPECT_EQ(pedidos[0].path, "/ManagerAPIWeb/nfce/imprime");
    EXPECT_EQ(pedidos[0].query, consulta);
    EXPECT_EQ(pedidos[1].path, "/ManagerAPIWeb/pdf/" + kChave.toStdString() + ".pdf");
    ASSERT_EQ(impressos.size(), 1u);
    EXPECT_EQ(QFileInfo(impressos[0].first).fileName(), kChave + ".pdf");
    EXPECT_EQ(impressos[0].second, EdocManagerServer::PdfExemplo());
    // Masks the folder's permissions with the bits that must be off; an empty result means that
    // the group can't read it and others can neither read nor write.
    EXPECT_EQ(QFileInfo(QFileInfo(impressos[0].first).path()).permissions() &
                  (QFileDevice::ReadGroup | QFileDevice::ReadOther | QFileDevice::WriteOther),
              QFileDevice::Permissions());

    // The right host with the next port: it must be refused too, so the comparison has to include
    // the port.
    const QString outraPorta = QStringLiteral("http://127.0.0.1:%1/ManagerAPIWeb/pdf/x.pdf").arg(manager.Porta() + 1);
    // The count of requests tells where the refusal happens. A bad key gives 0, stopped before the
    // manager is asked. A foreign address gives 1: the manager was asked, but the file was never
    // fetched.
    const struct {
        QString chave;
        QString endereco;  // what the manager answers, when asked
        QString recusado;  // what the message names
        size_t pedidos;
    } casos[] = {
        {kChave.left(43), QString(), kChave.left(43), 0},
        {QStringLiteral("../../../../tmp/") + kChave.left(29), QString(), QStringLiteral("../../../../tmp/"), 0},
        {QStringLiteral("CFe") + kChave, QString(), QStringLiteral("CFe") + kChave, 0},
        {kChave, QStringLiteral("http://192.0.2.10/ManagerAPIWeb/pdf/x.pdf"), QStringLiteral("192.0.2.10"), 1},
        {kChave, outraPorta, outraPorta, 1},
        {kChave, QStringLiteral("file:///etc/passwd"), QStringLiteral("file:///etc/passwd"), 1},
    };
    for (const auto& c : casos) {
        manager.LimpaRequisicoes();
        // The cases with a bad key leave the manager's answer alone, since they must end before it
        // is needed.
        if (!c.endereco.isEmpty()) manager.RespondeCaminho(QStringLiteral("/ManagerAPIWeb/nfce/imprime"), c.endereco);
        try {
            sat.ImprimirCFE(c.chave);
            ADD_FAILURE() << c.chave.toStdString() << " " << c.endereco.toStdString();
        } catch (const rtl::Exception& e) {
            EXPECT_TRUE(e.Message().startsWith(QStringLiteral("Impressão recusada: "))) << e.Message().toStdString();
            EXPECT_TRUE(e.Message().contains(c.recusado)) << e.Message().toStdString();
        }
        EXPECT_EQ(manager.Requisicoes().size(), c.pedidos) << c.chave.toStdString();
        // Still the one file from the successful print above: a refusal hands nothing to the
        // printer.
        EXPECT_EQ(impressos.size(), 1u);
    }
}

// A refused print after an authorised send fails the send as a whole, while the coupon stays authorised
// from the consult.
TEST_F(SAT, ARefusedPrintFailsTheSendButTheCouponStaysAuthorised) {
    Sql("UPDATE VELDA_PDV.PDV SET FORMA_IMPRESSAO = 'L'");
    // Replaces the answer to the print request alone, so the send and the consult before it run as
    // usual.
    manager.RespondeCaminho(QStringLiteral("/ManagerAPIWeb/nfce/imprime"),
                            QStringLiteral("http://192.0.2.10/ManagerAPIWeb/pdf/x.pdf"));
    TSAT sat(tcBDE, 27901, Data_Base());
    TNFCe nfce;
    TRetornoManager r;
    auto parametros = Parametros(QStringLiteral("L"), QString());
    try {
        sat.enviarCFESat(false, nfce, r, nullptr, *parametros);
        ADD_FAILURE() << "no error";
    } catch (const rtl::Exception& e) {
        // The send wraps the print's message in its own, separated by a carriage return, so the
        // clerk sees both texts.
        EXPECT_TRUE(e.Message().startsWith(QStringLiteral(
            "Ocorreu um erro ao enviar o CF-e ao SAT. Segue abaixo o erro retornado.\rImpressão recusada: ")))
            << e.Message().toStdString();
    }
    // The caller's record was filled by the consult before the print failed, and the exception
    // doesn't take it back. The coupon's row agrees with it.
    EXPECT_EQ(r.situacao, "A");
    EXPECT_EQ(Valor("SELECT SITUACAO FROM VELDA_PDV.CUPOM WHERE ID_CUPOM = 27901").toString(), "A");
    EXPECT_TRUE(impressos.empty());
}
