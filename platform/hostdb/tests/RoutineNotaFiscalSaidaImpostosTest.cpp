// The taxes of a typed note's items in the TX2 rows of its NF-e record, made when the note is closed
// (its validation): each item's ICMS by the layout group its situation chooses, ST, relief, IPI, PIS and
// COFINS as the item stored them, to the cent; what an item stores no tax for goes untaxed as before;
// the header sums the items and carries the note's volumes and weights. Each item's fields make the
// groups of the published layout: a note of them, converted as the document manager converts it and
// signed, passes nfe_v4.00.xsd.

#include <gtest/gtest.h>

#include <QDateTime>
#include <QMap>
#include <QTemporaryDir>

#include "platform/edocs/AssinaturaXml.h"
#include "platform/edocs/ConversorNFe.h"
#include "platform/edocs/EsquemaNFe.h"
#include "platform/edocs/TspdComponente.h"
#include "platform/edocs/tests/NotaTx2Teste.h"
#include "platform/hostdb/Connection.h"
#include "platform/rtl/Relogio.h"

using hostdb::Connection;

namespace {

// One item as its screen stored it, and the TX2 columns it must give (rates with four decimals, amounts
// with two), worked by hand from the item's values.
struct Caso {
    const char* nome;
    const char* colunas;  // stored columns of VELDA_MAT.ITEM_NOTA_SERVICO
    const char* valores;
    QMap<QString, QString> tx2;  // expected V_NFE_ITEM_TX2 columns (absent: none written)
};

const QStringList kColunasImposto{
    "ORIG_N11",     "CST_N12",        "MODBC_N13",     "PREDBC_N14",  "VBC_N15",      "PICMS_N16",   "VICMSOP_N16A",
    "PDIF_N16B",    "VICMSDIF_N16C",  "VICMS_N17",     "MODBCST_N18", "PREDBCST_N20", "VBCST_N21",   "PICMSST_N22",
    "VICMSST_N23",  "VICMSDESON_N28A", "MOTDESICMS_N28", "CENQ_O06",  "CST_O09",      "VBC_O10",     "PIPI_O13",
    "VIPI_O14",     "CST_Q06",        "VBC_Q07",       "PPIS_Q08",    "VPIS_Q09",     "CST_S06",     "VBC_S07",
    "PCOFINS_S08",  "VCOFINS_S11",    "VDESC_I17",     "VOUTRO_I17A"};

const QList<Caso>& Casos() {
    static const QList<Caso> casos = {
        // 2 x 100,00 fully taxed at 18 % on 200,00: 36,00; IPI 50 at 10 %: 20,00; PIS and COFINS of other
        // operations (49) on 200,00 at 1,65 % and 7,6 %: 3,30 and 15,20; 10,00 of the note's expenses.
        {"ICMS 00, IPI 50, PIS/COFINS 49",
         "QUANTIDADE, VALOR_UNITARIO, CODIGO_SITUACAO_TRIBUTARIA, MODALIDADE_ICMS, BASE_CALCULO_ICMS, ICMS, "
         "VALOR_ICMS_NFE, SITUACAO_TRIBUTARIA_IPI, BASE_CALCULO_IPI, IPI, IPI_VALOR, SITUACAO_TRIBUTARIA_PIS, "
         "BASE_CALCULO_PIS, ALIQUOTA_PERCENTUAL_PIS, VALOR_PIS_NFE, SITUACAO_TRIBUTARIA_COFINS, BASE_CALCULO_COFINS, "
         "ALIQUOTA_PERCENTUAL_COFINS, VALOR_COFINS_NFE, DESPESAS_ACESSORIAS",
         "2, 100, '000', 3, 200, 18, 36, '50', 200, 10, 20, '49', 200, 1.65, 3.3, '49', 200, 7.6, 15.2, 10",
         {{"ORIG_N11", "0"}, {"CST_N12", "00"}, {"MODBC_N13", "3"}, {"VBC_N15", "200.00"}, {"PICMS_N16", "18.0000"},
          {"VICMS_N17", "36.00"}, {"CENQ_O06", "999"}, {"CST_O09", "50"}, {"VBC_O10", "200.00"},
          {"PIPI_O13", "10.0000"}, {"VIPI_O14", "20.00"}, {"CST_Q06", "49"}, {"VBC_Q07", "200.00"},
          {"PPIS_Q08", "1.6500"}, {"VPIS_Q09", "3.30"}, {"CST_S06", "49"}, {"VBC_S07", "200.00"},
          {"PCOFINS_S08", "7.6000"}, {"VCOFINS_S11", "15.20"}, {"VOUTRO_I17A", "10.00"}}},
        // 1 x 100,00 at 12 %: 12,00; ST on 140,00 at 18 %: 25,20 less the own 12,00 = 13,20; PIS/COFINS
        // exempt (07); IPI not taxed (53).
        {"ICMS 10 with ST",
         "QUANTIDADE, VALOR_UNITARIO, CODIGO_SITUACAO_TRIBUTARIA, MODALIDADE_ICMS, BASE_CALCULO_ICMS, ICMS, "
         "VALOR_ICMS_NFE, MODALIDADE_ICMS_ST, BASE_CALCULO_ICMS_ST, ALIQUOTA_ICMS_ST, VALOR_ICMS_ST, "
         "SITUACAO_TRIBUTARIA_IPI, SITUACAO_TRIBUTARIA_PIS, SITUACAO_TRIBUTARIA_COFINS",
         "1, 100, '010', 3, 100, 12, 12, 4, 140, 18, 13.2, '53', '07', '07'",
         {{"ORIG_N11", "0"}, {"CST_N12", "10"}, {"MODBC_N13", "3"}, {"VBC_N15", "100.00"}, {"PICMS_N16", "12.0000"},
          {"VICMS_N17", "12.00"}, {"MODBCST_N18", "4"}, {"VBCST_N21", "140.00"}, {"PICMSST_N22", "18.0000"},
          {"VICMSST_N23", "13.20"}, {"CENQ_O06", "999"}, {"CST_O09", "53"}, {"CST_Q06", "07"}, {"CST_S06", "07"}}},
        // 1 x 100,00 at 12 % with 33,33 % deferred: the operation's 12,00, paid 12,00 x 0,6667 = 8,0004 ->
        // 8,00, deferred 4,00; PIS/COFINS 01 on 100,00 at 0,65 % and 3 %: 0,65 and 3,00.
        {"ICMS 51 deferred, PIS/COFINS 01",
         "QUANTIDADE, VALOR_UNITARIO, CODIGO_SITUACAO_TRIBUTARIA, BASE_CALCULO_ICMS, ICMS, ICMS_DIFERIDO, "
         "VALOR_ICMS_NFE, SITUACAO_TRIBUTARIA_PIS, BASE_CALCULO_PIS, ALIQUOTA_PERCENTUAL_PIS, VALOR_PIS_NFE, "
         "SITUACAO_TRIBUTARIA_COFINS, BASE_CALCULO_COFINS, ALIQUOTA_PERCENTUAL_COFINS, VALOR_COFINS_NFE",
         "1, 100, '051', 100, 12, 33.33, 8.0004, '01', 100, 0.65, 0.65, '01', 100, 3, 3",
         {{"ORIG_N11", "0"}, {"CST_N12", "51"}, {"MODBC_N13", "3"}, {"VBC_N15", "100.00"}, {"PICMS_N16", "12.0000"},
          {"VICMSOP_N16A", "12.00"}, {"PDIF_N16B", "33.3300"}, {"VICMSDIF_N16C", "4.00"}, {"VICMS_N17", "8.00"},
          {"CST_Q06", "01"}, {"VBC_Q07", "100.00"}, {"PPIS_Q08", "0.6500"}, {"VPIS_Q09", "0.65"}, {"CST_S06", "01"},
          {"VBC_S07", "100.00"}, {"PCOFINS_S08", "3.0000"}, {"VCOFINS_S11", "3.00"}}},
        // Imported goods (origin 1) exempt (40), 2 x 25,00, relieved of 9,1234 -> 9,12 for the free-trade
        // zone (reason 7).
        {"ICMS 40 of origin 1 with relief",
         "QUANTIDADE, VALOR_UNITARIO, CODIGO_SITUACAO_TRIBUTARIA, VALOR_DESONERACAO, MOTIVO_DESONERACAO_ICMS",
         "2, 25, '140', 9.1234, 7",
         {{"ORIG_N11", "1"}, {"CST_N12", "40"}, {"VICMSDESON_N28A", "9.12"}, {"MOTDESICMS_N28", "7"},
          {"CST_Q06", "07"}, {"CST_S06", "07"}}},
        // Monophasic fuel (015) and an item without any situation, with a discount of 5,00: untaxed.
        {"monophasic ICMS 15", "QUANTIDADE, VALOR_UNITARIO, CODIGO_SITUACAO_TRIBUTARIA, BASE_CALCULO_ICMS, ICMS, VALOR_ICMS_NFE",
         "10, 5, '015', 10, 1.2, 12",
         {{"ORIG_N11", "0"}, {"CST_N12", "41"}, {"CST_Q06", "07"}, {"CST_S06", "07"}}},
        {"no situation", "QUANTIDADE, VALOR_UNITARIO, DESCONTO_VALOR", "1, 25, 5",
         {{"ORIG_N11", "0"}, {"CST_N12", "41"}, {"CST_Q06", "07"}, {"CST_S06", "07"}, {"VDESC_I17", "5.00"}}},
    };
    return casos;
}

class NotaFiscalSaidaImpostos : public ::testing::Test {
  protected:
    void SetUp() override {
        c = Connection::openMemory(true);
        c->setServerClock(QDateTime(QDate(2027, 2, 15), QTime(9, 30, 0)));
    }
    QVariant Valor(const QString& sql) { return c->selectValue(sql); }
    std::shared_ptr<Connection> c;
};

TEST_F(NotaFiscalSaidaImpostos, EachItemGoesWithTheTaxesItStoredTheHeaderWithTheirSumsAndTheNotesWeights) {
    // Products 200 + 100 + 100 + 50 + 50 + 25 = 525,00; the note 17 volumes of 20,4 kg net and 21,35 kg gross.
    c->execute("INSERT INTO VELDA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, NOTA_SAIDA, SERIE, ESPECIE, ORIGEM, "
               "CODIGO_CLIENTE, DATA_EMISSAO, DATA_SAIDA, TOTAL_PRODUTOS, VALOR_TOTAL, QUANTIDADE_VOLUMES, ESPECIE_VOLUMES, "
               "MARCA, PESO_LIQUIDO, PESO_BRUTO) VALUES (990101, 1, 99101, '1', 'NFE', 'M', 1001, DATE '2027-02-14', "
               "DATE '2027-02-15', 525, 563.2, 17, 'CAIXA', 'CORVANA', 20.4, 21.35)");
    int n = 0;
    for (const Caso& k : Casos()) {
        ++n;
        c->execute(QStringLiteral("INSERT INTO VELDA_MAT.ITEM_NOTA_SERVICO (SEQUENCIAL_ITEM_NOTA_SERVICO, "
                                  "SEQUENCIAL_NOTA_SAIDA, TIPO, CODIGO_PRODUTO, DESCRICAO, CODIGO_UNIDADE_MEDIDA, "
                                  "CODIGO_NATUREZA_OPERACAO, %1) VALUES (%2, 990101, 'P', '201', 'ITEM %3', 'UN', 5102, %4)")
                       .arg(QString::fromLatin1(k.colunas))
                       .arg(990110 + n)
                       .arg(n)
                       .arg(QString::fromLatin1(k.valores)));
    }
    c->execute("BEGIN VELDA_MAT.PKG_NOTA_SAIDA.VALIDAR_NOTA_AVULSA(990101); END;");
    const QVariant id = Valor("SELECT ID_NOTA_FISCAL FROM VELDA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = 990101");
    ASSERT_FALSE(id.isNull()) << Valor("SELECT MIN(DESCRICAO) FROM VELDA_MAT.NOTA_SAIDA_DIVERGENCIA").toString().toStdString();

    auto q = c->prepare(QStringLiteral("SELECT %1 FROM VELDA_NFE.V_NFE_ITEM_TX2 WHERE ID_NOTA_FISCAL = :ID ORDER BY ID_ITEM_NOTA")
                            .arg(kColunasImposto.join(QStringLiteral(", "))));
    q->bind(QStringLiteral("ID"), id);
    q->execute();
    QList<nfeteste::Item> itens;
    for (const Caso& k : Casos()) {
        SCOPED_TRACE(k.nome);
        ASSERT_TRUE(q->next());
        nfeteste::Item item;
        for (int i = 0; i < kColunasImposto.size(); ++i) {
            const QString& coluna = kColunasImposto[i];
            if (!q->value(i).isNull() && !coluna.endsWith(QLatin1String("_I17")) && !coluna.endsWith(QLatin1String("_I17A")))
                item.impostos << coluna + QLatin1Char('=') + q->value(i).toString();
            EXPECT_EQ(q->value(i).isNull() ? QStringLiteral("(vazio)") : q->value(i).toString(),
                      k.tx2.value(coluna, QStringLiteral("(vazio)")))
                << coluna.toStdString();
        }
        itens << item;
    }
    EXPECT_FALSE(q->next());
    {
        // The items' tax fields in a whole note of the layout, converted, signed and checked by xmllint.
        const QString xml = edocs::ConverteLoteTx2NFe(nfeteste::Junta(nfeteste::NotaTx2(1234, itens)),
                                                      edocs::EsquemaNFe::Carrega(edocs::EsquemaNFe::PastaPadrao()))
                                .first()
                                .xml;
        QTemporaryDir pasta;
        const QString pfx = pasta.filePath("empresa.pfx");
        edocs::GeraCertificadoPkcs12(pfx, "senha", rtl::AgoraLocal().addYears(1),
                                     "EMPRESA DEMONSTRACAO LTDA:" + nfeteste::kCnpjEmitente);
        QFile f(pfx);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const QString arquivo =
            nfeteste::Grava(pasta.filePath("nota.xml"), edocs::AssinaElementosXml(xml, "infNFe", f.readAll(), "senha"));
        EXPECT_EQ(nfeteste::ValidaXmllint(arquivo, "nfe_v4.00.xsd").toStdString(), "");
        EXPECT_TRUE(xml.contains("<ICMS51><orig>0</orig><CST>51</CST><modBC>3</modBC><vBC>100.00</vBC><pICMS>12.0000</pICMS>"
                                 "<vICMSOp>12.00</vICMSOp><pDif>33.3300</pDif><vICMSDif>4.00</vICMSDif><vICMS>8.00</vICMS>"))
            << xml.toStdString();
        EXPECT_TRUE(xml.contains("<ICMS40><orig>1</orig><CST>40</CST><vICMSDeson>9.12</vICMSDeson><motDesICMS>7</motDesICMS>"))
            << xml.toStdString();
    }

    // The header: ICMS bases 200 + 100 + 100 and values 36 + 12 + 8; ST 140,00 and 13,20; relief 9,12;
    // IPI 20,00; PIS 3,30 + 0,65, COFINS 15,20 + 3,00; the note's value 525 - 5 + 13,20 + 10 + 20 = 563,20.
    const QStringList cabecalho{"BASE_ICMS",      "VALOR_ICMS", "VALOR_ST",  "VBC_W03",    "VICMS_W04", "VICMSDESON_W04A",
                                "VBCST_W05",      "VST_W06",    "VPROD_W07", "VDESC_W10",  "VIPI_W12",  "VPIS_W13",
                                "VCOFINS_W14",    "VOUTRO_W15", "VNF_W16",   "QVOL_X27",   "ESP_X28",   "MARCA_X29",
                                "PESOL_X31",      "PESOB_X32"};
    const QStringList esperado{"400",   "56",    "13.2",   "400.00", "56.00", "9.12",    "140.00",
                               "13.20", "525.00", "5.00",  "20.00",  "3.95",  "18.20",   "10.00",
                               "563.20", "17",    "CAIXA", "CORVANA", "20.400", "21.350"};
    auto h = c->prepare(QStringLiteral("SELECT %1 FROM VELDA_NFE.V_NFE_TX2 WHERE ID_NOTA_FISCAL = :ID").arg(cabecalho.join(", ")));
    h->bind(QStringLiteral("ID"), id);
    h->execute();
    ASSERT_TRUE(h->next());
    for (int i = 0; i < cabecalho.size(); ++i) EXPECT_EQ(h->value(i).toString(), esperado[i]) << cabecalho[i].toStdString();
}

}  // namespace
