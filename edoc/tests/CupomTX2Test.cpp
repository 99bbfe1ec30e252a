// The TX2 batch of a coupon issued as an NFC-e (or as an NF-e of the coupon): what the manager receives
// and what the coupon keeps, line by line.

#include "edoc/tests/CupomTeste.h"

#include <QRegularExpression>

namespace {

// The coupon's moment, kept on this machine's clock, written in the offset of the issuer's state (MS,
// -04:00): the same instant.
QString DataHoraComFuso(const QDateTime& d) {
    // The conversion moves the clock time and the suffix is then added as fixed text, because the
    // format has no offset of its own. On a machine at -03:00, 09:30 becomes 08:30:00-04:00.
    return d.toOffsetFromUtc(-4 * 3600).toString("yyyy-MM-ddTHH:mm:ss") + "-04:00";
}

}  // namespace

// Prepares one complete coupon, number 1, with an identified customer, two items and one payment.
// The tests change only the columns they are about and then either build the batch with Lote or
// send it with EnviarNFCe. The expected lines repeat the values seeded here, so a change in SetUp
// must be carried into them.
class CupomTX2 : public CupomTeste {
  protected:
    void SetUp() override {
        // Must run first: the updates of PARAMETROS and PDV below change rows that already exist
        // and insert none.
        CupomTeste::SetUp();
        Sql("UPDATE VELDA_PDV.PARAMETROS SET CNPJ_RESP_TECNICO = '99888777000166', NOME_RESP_TECNICO = 'SOFTHOUSE', "
            "EMAIL_RESP_TECNICO = 'suporte@softhouse.com', FONE_RESP_TECNICO = '6733334444'");
        Sql("UPDATE VELDA_PDV.PDV SET NFCE_IMPRESSORA = 'EPSON TM-T20' WHERE SEQUENCIAL_PDV = 1");
        // The customer has only a CEP. City, state and the IBGE code of the recipient come from
        // this row through that CEP, and the batch writes the city as "Campo Grande" although it
        // is stored in capitals.
        Sql("INSERT INTO VELDA_PDV.CEP (CEP, CIDADE, UF, CODIGO_IBGE) VALUES ('79002-000', 'CAMPO GRANDE', 'MS', '5002704')");
        Sql("INSERT INTO VELDA_PDV.CLIENTE (CODIGO_CLIENTE, RAZAO_SOCIAL, TIPO_PESSOA, ENDERECO, NUMERO, BAIRRO, CEP, FONE) "
            "VALUES (5, 'JOAO DA SILVA', 'F', 'AV AFONSO PENA', '1200', 'CENTRO', '79002-000', '67 99999-8888')");
        Sql("INSERT INTO VELDA_PDV.NATUREZA_OPERACAO (CODIGO_NATUREZA_OPERACAO, DESCRICAO) VALUES ('5102', "
            "'VENDA DE MERCADORIA')");
        // NCM and CEST are stored with dots and written as digits only: 0201.30.00 becomes
        // 02013000. This first classification has no CEST, so item 1 gets no CEST line.
        Sql("INSERT INTO VELDA_PDV.CLASSIFICACAO_FISCAL (ID_CLASSIFICACAO_FISCAL, CODIGO_NCM, CODIGO_CEST) VALUES "
            "(1, '0201.30.00', NULL)");
        Sql("INSERT INTO VELDA_PDV.CLASSIFICACAO_FISCAL (ID_CLASSIFICACAO_FISCAL, CODIGO_NCM, CODIGO_CEST) VALUES "
            "(2, '4402.90.00', '03.001.00')");
        Sql("INSERT INTO VELDA_PDV.PRODUTO (ID_PRODUTO, CODIGO_PRODUTO, DESCRICAO, CODIGO_UNIDADE_MEDIDA, "
            "ID_CLASSIFICACAO_FISCAL) VALUES (1, 'P1', 'PICANHA BOVINA', 'KG', 1)");
        Sql("INSERT INTO VELDA_PDV.PRODUTO (ID_PRODUTO, CODIGO_PRODUTO, DESCRICAO, CODIGO_UNIDADE_MEDIDA, "
            "ID_CLASSIFICACAO_FISCAL) VALUES (2, 'P2', 'CARVAO 5KG', 'UN', 2)");
        Sql("INSERT INTO VELDA_PDV.FORMA_PAGAMENTO (ID_FORMA_PAGAMENTO, DESCRICAO, CODIGO_FORMA_PGTO_SEFAZ, "
            "TIPO_PAGAMENTO, ATIVO) VALUES (1, 'DINHEIRO', '01', 1, 1)");
        conexao->commit();
        // The change of 5 is added to the payment in the batch: 98 received plus 5 gives
        // vPag_YA03=103.00, with vTroco_YA09=5.00 beside it.
        Cupom(1, "D", QString(),
              "SENHA_CHAVE_ACESSO = '12345678', VALOR_TROCO = 5, CPF = '12345678909', CODIGO_CLIENTE = 5, "
              "EMAIL = 'cliente@exemplo.com', OBSERVACOES = 'Entrega no balcão'");
        // The figures agree with each other: 1.5 x 50 = 75, 17% of 75 = 12.75, 1.65% of 75 =
        // 1.2375, stored as 1.24, and 7.6% of 75 = 5.70.
        Item(1, 1, "000", "ORIGEM = 0, CODIGO_BARRA = '7891234567895', QUANTIDADE = 1.5, VALOR_UNITARIO = 50, "
                         "VALOR_BRUTO = 75, ICMS_BASE_CALCULO = 75, ICMS_ALIQUOTA = 17, ICMS_VALOR = 12.75, "
                         "PIS_CST = '01', PIS_BASE_CALCULO = 75, PIS_ALIQUOTA = 1.65, PIS_VALOR = 1.24, "
                         "COFINS_CST = '01', COFINS_BASE_CALCULO = 75, COFINS_ALIQUOTA = 7.6, COFINS_VALOR = 5.70, "
                         "VALOR_APROXIMADO_TRIBUTOS = 20.5");
        // The approximate taxes are 0, so the item's tax line takes the total taxes, 3. With the
        // 20.5 of item 1 the batch's total becomes 23.50. The item also has no barcode, so it gets
        // no CEAN lines.
        Item(2, 2, "102", "ORIGEM = 0, QUANTIDADE = 2, VALOR_UNITARIO = 12.5, VALOR_BRUTO = 25, VALOR_DESCONTO = 2, "
                         "PIS_CST = '07', COFINS_CST = '07', VALOR_APROXIMADO_TRIBUTOS = 0, VALOR_TOTAL_TRIBUTOS = 3");
        // The payment equals the coupon's net value: 75 + 25 - 2 of discount = 98.
        Sql("INSERT INTO VELDA_PDV.CUPOM_RECEBIMENTO (ID_CUPOM_RECEBIMENTO, ID_CUPOM, ID_FORMA_PAGAMENTO, VALOR) "
            "VALUES (1, 1, 1, 98)");
        conexao->commit();
    }

    // Inserts the row with its keys and then sets the remaining columns from valores, which is
    // pasted as it stands after SET. It must therefore be a non-empty list of valid assignments.
    // The id serves as the sequence too, and the caller commits.
    void Item(int id, int produto, const QString& cst, const QString& valores, int cupom = 1) {
        // Each arg call fills the lowest-numbered marker still left, not the next one in the text.
        // The coupon is passed last because it is %4, although it stands second among the values.
        Sql(QStringLiteral("INSERT INTO VELDA_PDV.CUPOM_ITEM (ID_CUPOM_ITEM, ID_CUPOM, SEQUENCIAL_INS, ID_PRODUTO, "
                           "CODIGO_NATUREZA_OPERACAO, ICMS_CST) VALUES (%1, %4, %1, %2, '5102', '%3')")
                .arg(id)
                .arg(produto)
                .arg(cst)
                .arg(cupom));
        Sql(QStringLiteral("UPDATE VELDA_PDV.CUPOM_ITEM SET %1 WHERE ID_CUPOM_ITEM = %2").arg(valores).arg(id));
    }

    // The batch's lines from INCLUIR on, as the builder makes them.
    QStringList Lote(TF_eDoc& tela, TTipoEnvioNFCe tipo = teNFCE) {
        // Calls the builder directly instead of EnviarNFCe, so these lines lack the Formato and
        // NumLote header. The id is fixed at 1, so a test must change coupon 1 to see an effect.
        TNFCe nfce;
        nfce.id_NFCe = 1;
        nfce.TipoEnvio = tipo;
        tela.GerarTX2NFCe(nfce, &memo);
        return nfce.NFCe;
    }
};

TEST_F(CupomTX2, TheSentBatchAndTheStoredTextAreTheCouponsNFCe) {
    // The order is part of the check, since the lines are compared by position. Totals come before
    // the items: VPROD 75 + 25 = 100.00, less the discount of 2.00, gives VNF 98.00. VBC is 75.00
    // because item 2 has no base. CDV_B23 is the last digit of the key in ID_A03, and VFCP_W04H
    // appears twice.
    const QStringList esperado = {
        "Formato=tx2", "NumLote=1", "INCLUIR",
        "ID_A03=NFCE" + ChaveNFCe("1", "000000101"), "VERSAO_A02=4.00", "CUF_B02=50", "CNF_B03=12345678",
        "NATOP_B04=5102 VENDA DE MERCADORIA", "MOD_B06=65", "SERIE_B07=1", "NNF_B08=101",
        "DHEMI_B09=" + DataHoraComFuso(QDateTime(QDate(2026, 3, 10), QTime(9, 30))), "TPNF_B11=1", "IDDEST_B11A=1",
        "CMUNFG_B12=5002704", "TPIMP_B21=4", "TPEMIS_B22=1", "CDV_B23=" + ChaveNFCe("1", "000000101").right(1),
        "TPAMB_B24=1", "FINNFE_B25=1",
        "INDFINAL_B25A=1", "INDPRES_B25B=1", "PROCEMI_B26=0", "VERPROC_B27=0", "CNPJ_C02=11222333000181",
        "XNOME_C03=FRIGORIFICO TESTE", "XFANT_C04=FRIGO", "XLGR_C06=RUA DAS FLORES", "NRO_C07=SN",
        "XBAIRRO_C09=CENTRO", "CMUN_C10=5002704", "XMUN_C11=CAMPO GRANDE", "UF_C12=MS", "CEP_C13=79000000",
        "CPAIS_C14=1058", "XPAIS_C15=BRASIL", "FONE_C16=06733214455", "IE_C17=281234567", "CRT_C21=3",
        "CPF_E03=12345678909", "XNOME_E04=JOAO DA SILVA", "XLGR_E06=AV AFONSO PENA", "NRO_E07=1200",
        "XBAIRRO_E09=CENTRO", "CMUN_E10=5002704", "XMUN_E11=Campo Grande", "UF_E12=MS", "CEP_E13=79002000",
        "FONE_E16=67999998888", "CPAIS_E14=1058", "XPAIS_E15=BRASIL", "INDIEDEST_E16A=9",
        "INFCPL_Z03=Entrega no balcão", "VICMSDESON_W04A=0.00", "VFCP_W04H=0.00", "CNPJ_ZD02=99888777000166",
        "XCONTATO_ZD04=SOFTHOUSE", "EMAIL_ZD05=suporte@softhouse.com", "FONE_ZD06=6733334444",
        "VBC_W03=75.00", "VICMS_W04=12.75", "VBCST_W05=0.00", "VST_W06=0.00", "VFCPST_W06A=0.00",
        "VFCPSTRET_W06B=0.00", "VPROD_W07=100.00", "VII_W11=0.00", "VIPI_W12=0.00", "VIPIDEVOL_W12A=0.00",
        "VPIS_W13=1.24", "VCOFINS_W14=5.70", "VOUTRO_W15=0.00", "VDESC_W10=2.00", "VNF_W16=98.00",
        "vTotTrib_W16a=23.50", "vICMSDeson_W04a=0.00", "VFCP_W04H=0.00", "VFRETE_W08=0.00", "VSEG_W09=0.00",
        "MODFRETE_X02=9",
        "INCLUIRITEM", "NITEM_H02=1", "CEAN_I03=7891234567895", "CPROD_I02=P1", "XPROD_I04=PICANHA BOVINA",
        "NCM_I05=02013000", "CFOP_I08=5102", "UCOM_I09=KG", "UTRIB_I13=KG", "QCOM_I10=1.5000", "QTRIB_I14=1.5000",
        "VUNCOM_I10A=50.00", "VUNTRIB_I14A=50.00", "VPROD_I11=75.00", "cEANTrib_I12=7891234567895", "ORIG_N11=0",
        "CST_N12=00", "MODBC_N13=0", "VBC_N15=75.00", "PICMS_N16=17.00", "VICMS_N17=12.75", "CST_Q06=01",
        "VBC_Q07=75.00", "PPIS_Q08=1.65", "VPIS_Q09=1.24", "CST_S06=01", "VBC_S07=75.00", "PCOFINS_S08=7.60",
        "VCOFINS_S11=5.70", "INDTOT_I17B=1", "vTotTrib_M02=20.50", "SALVARITEM",
        "INCLUIRITEM", "NITEM_H02=2", "CPROD_I02=P2", "XPROD_I04=CARVAO 5KG", "NCM_I05=44029000",
        "CEST_I05c=0300100", "CFOP_I08=5102", "UCOM_I09=UN", "UTRIB_I13=UN", "QCOM_I10=2.0000", "QTRIB_I14=2.0000",
        "VUNCOM_I10A=12.50", "VUNTRIB_I14A=12.50", "VPROD_I11=25.00", "ORIG_N11=0", "CSOSN_N12A=102",
        "CST_Q06=07", "CST_S06=07", "VDESC_I17=2.00", "INDTOT_I17B=1", "vTotTrib_M02=3.00", "SALVARITEM",
        "INCLUIRPARTE=YA", "tPag_YA02=01", "vPag_YA03=103.00", "vTroco_YA09=5.00", "SALVARPARTE=YA",
        "Impressora=EPSON TM-T20", "EmailDestinatario=cliente@exemplo.com", "Assunto= Você recebeu uma NFC-e!",
        "Texto=Segue em anexo o XML e o PDF da NFC-e", "AnexaPDF=1", "SALVAR"};
    auto tela = TelaPDV();
    // A default emission form goes out as the normal one, which the batch shows as TPEMIS_B22=1.
    EXPECT_TRUE(tela->EnviarNFCe(1, &memo, TFormaEmissao{}, teNFCE));
    const QString texto = esperado.join("\r\n");
    const auto envios = manager.Requisicoes();
    // The manager records other requests too, so the batch is picked by its path. If several
    // match, the last one is kept.
    std::string arquivo;
    for (const auto& r : envios)
        if (r.path == "/ManagerAPIWeb/nfce/envia") arquivo = r.Campo("arquivo");
    const QStringList enviado = QString::fromStdString(arquivo).split("\r\n");
    // Compares line by line first, so that a failure names the first differing line. The loop runs
    // to the longer list, and value() gives an empty string past the end, so a missing line fails
    // as a difference instead of reading out of range.
    for (int i = 0; i < std::max(enviado.size(), esperado.size()); ++i)
        ASSERT_EQ(enviado.value(i), esperado.value(i)) << "line " << i;
    // Also catches what the loop lets pass: an extra empty line at the end equals the empty string
    // that value() returns there.
    EXPECT_EQ(QString::fromStdString(arquivo), texto);
    EXPECT_EQ(CampoCupom(1, "TXT2").toString(), texto);
}

TEST_F(CupomTX2, AnAnonymousBuyerAndAMissingCpfWriteNoRecipient) {
    auto tela = TelaPDV();
    // The entries are SQL literals with their own quotes, so that NULL reaches the statement as a
    // null and not as the text 'NULL'.
    for (const char* cpf : {"'00000000000'", "NULL"}) {
        Sql(QStringLiteral("UPDATE VELDA_PDV.CUPOM SET CPF = %1").arg(QString::fromLatin1(cpf)));
        conexao->commit();
        const QStringList lote = Lote(*tela);
        for (const QString& linha : lote) {
            EXPECT_FALSE(linha.startsWith("CPF_E03") || linha.startsWith("CNPJ_E02")) << cpf;
            // Wrapping in QByteArray compares the characters; two plain char pointers would be
            // compared by address.
            if (QByteArray(cpf) == "'00000000000'") {
                // The equals sign right after the number matters: INDIEDEST_E16A is not matched by
                // 16, so that line may remain for an anonymous buyer.
                EXPECT_FALSE(linha.contains(QRegularExpression("_E(04|06|07|09|10|11|12|13|14|15|16|18)=")))
                    << linha.toStdString();
            }
        }
        // Without a CPF the customer is named.
        EXPECT_EQ(lote.contains("XNOME_E04=JOAO DA SILVA"), QByteArray(cpf) == "NULL");
    }
}

TEST_F(CupomTX2, HomologationNamesTheRecipientAndOnlyTheFirstItemWithTheFixedTexts) {
    Sql("UPDATE VELDA_PDV.PARAMETROS SET IDENTIFICACAO_AMBIENTE_NFCE = 2");
    conexao->commit();
    auto tela = TelaPDV();
    const QStringList lote = Lote(*tela);
    EXPECT_TRUE(lote.contains("XNOME_E04=NF-E EMITIDA EM AMBIENTE DE HOMOLOGACAO - SEM VALOR FISCAL"));
    // The fixed text for the item differs from the one for the recipient (NOTA FISCAL against
    // NF-E), so the two cannot share one constant. A count of 1 shows that the second item did not
    // get it.
    EXPECT_EQ(lote.count("XPROD_I04=NOTA FISCAL EMITIDA EM AMBIENTE DE HOMOLOGACAO - SEM VALOR FISCAL"), 1);
    EXPECT_TRUE(lote.contains("XPROD_I04=CARVAO 5KG"));
    EXPECT_TRUE(lote.contains("TPAMB_B24=2"));
}

TEST_F(CupomTX2, TheSimpleRegimeWithoutCst900WritesNoIcmsBase) {
    struct Caso {
        int regime;
        bool item900;
        const char* vbc;
    };
    // Under regime 1 the base of item 1 is left out of the total until some item has code 900.
    // Regime 3 writes it without that condition.
    for (const Caso c : {Caso{1, false, "VBC_W03=0.00"}, Caso{1, true, "VBC_W03=75.00"}, Caso{3, false, "VBC_W03=75.00"}}) {
        Sql(QStringLiteral("UPDATE VELDA_PDV.EMPRESA SET REGIME_TRIBUTARIO = %1").arg(c.regime));
        // Removes the item that the second pass added, so that the third pass runs without it.
        Sql("DELETE FROM VELDA_PDV.CUPOM_ITEM WHERE ID_CUPOM_ITEM = 3");
        // The added item has no ICMS base of its own, so the 75.00 expected in this case still
        // comes from item 1. The item only switches the total on.
        if (c.item900) Item(3, 2, "900", "ORIGEM = 1, VALOR_BRUTO = 0");
        conexao->commit();
        auto tela = TelaPDV();
        const QStringList lote = Lote(*tela);
        EXPECT_TRUE(lote.contains(c.vbc)) << c.regime << c.item900;
    }
}

TEST_F(CupomTX2, AnNFeOfTheCouponIn310HasNoPaymentPartsAndCarriesTheChangeAfterSalvar) {
    Sql("UPDATE VELDA_PDV.PARAMETROS SET VERSAO_XML = '3.10'");
    // The NF-e takes its series and number from these columns, giving SERIE_B07=2 and NNF_B08=5501
    // in place of the coupon's own 1 and 101.
    Sql("UPDATE VELDA_PDV.CUPOM SET SERIE_NFE = '2', NUMERO_DOCUMENTO = 5501, INSCRICAO_ESTADUAL = 'ISENTO', TIPO_NOTA = 'NFE'");
    // An item with IPI carries the IPI group, framed "999".
    Sql("UPDATE VELDA_PDV.CUPOM_ITEM SET IPI_CST = '050', IPI_BASE_CALCULO = 75, IPI_ALIQUOTA = 5, IPI_VALOR = 3.75 "
        "WHERE ID_CUPOM_ITEM = 1");
    conexao->commit();
    auto tela = TelaPDV();
    const QStringList lote = Lote(*tela, TeNFE);
    EXPECT_FALSE(lote.contains("INCLUIRPARTE=YA"));
    // Compares the last two lines exactly, so ValorTroco must directly follow SALVAR and nothing
    // may come after it. In the 4.00 batch the change sits inside the payment part instead.
    EXPECT_EQ(lote.mid(lote.size() - 2), (QStringList{"SALVAR", "ValorTroco=5.00"}));
    // These are prefixes. ID_A03=NFE does not match a key line that starts with ID_A03=NFCE, so it
    // also proves the document type.
    for (const char* linha : {"ID_A03=NFE", "VERSAO_A02=3.10", "SERIE_B07=2", "NNF_B08=5501", "TPIMP_B21=1",
                              "INDPAG_B05=0", "INDIEDEST_E16A=9", "CENQ_O06=999", "Assunto= Você recebeu uma NF-e!"})
        EXPECT_TRUE(std::any_of(lote.begin(), lote.end(), [&](const QString& l) { return l.startsWith(linha); }))
            << linha;
    // The NF-e prints on no point-of-sale printer, and an exempt registration writes no IE.
    EXPECT_FALSE(std::any_of(lote.begin(), lote.end(), [](const QString& l) {
        // VFCPST_W06A belongs to the 4.00 batch checked above and must be absent from this 3.10
        // one.
        return l.startsWith("Impressora=") || l.startsWith("IE_E17") || l.startsWith("VFCPST_W06A");
    }));
}

TEST_F(CupomTX2, AnOfflineKeySentNormallyIgnoresTheModeAndSentOfflineDoesNot) {
    // The key already stored was made for emission type 9, so in the first case it disagrees with
    // the normal form used for sending.
    Sql(QStringLiteral("UPDATE VELDA_PDV.CUPOM SET CHAVE_ACESSO = '%1'").arg(ChaveNFCe("9", "000000101")));
    conexao->commit();
    struct Caso {
        int codigo;
        bool ignora;
    };
    for (const Caso c : {Caso{1, true}, Caso{9, false}}) {
        // Puts situation and emission type back before each send, so the second pass does not
        // depend on what the first one wrote.
        Sql("UPDATE VELDA_PDV.CUPOM SET SITUACAO = 'D', TIPO_EMISSAO_NFCE = 1");
        conexao->commit();
        manager.LimpaRequisicoes();
        auto tela = TelaPDV();
        TFormaEmissao forma{c.codigo, c.codigo == 1 ? "Normal" : "Contingencia Offline", "Sem internet"};
        tela->EnviarNFCe(1, &memo, forma, teNFCE);
        const QStringList txt2 = CampoCupom(1, "TXT2").toString().split("\r\n");
        // The mark must be the very last line, after the whole batch, and only when the key and
        // the form disagree.
        EXPECT_EQ(txt2.last() == "ignorarmodo=true", c.ignora) << c.codigo;
        // The emission type follows the form passed to EnviarNFCe. In the first case it is not 9,
        // even though the stored key is of type 9.
        EXPECT_EQ(txt2.contains("TPEMIS_B22=9"), c.codigo == 9) << c.codigo;
    }
}

TEST_F(CupomTX2, ThePointOfSalesOwnDatabaseAnswersEveryReadOfTheBatch) {
    // The plug-in's session on an installation without the point of sale's rows.
    auto vazia = hostdb::Connection::openMemory(false);
    // Swapped before the screen is created, so everything the batch reads through this handle
    // finds no rows. A read that used it instead of the point of sale's connection would lose its
    // lines.
    Data_Base().SetHandle(vazia);
    QStringList lote;
    {
        auto tela = TelaPDV();
        lote = Lote(*tela);
    }
    // Data_Base() is shared beyond this test, so the filled connection is put back before the
    // checks; code that runs later would otherwise work on the empty one.
    Data_Base().SetHandle(conexao);
    // Samples lines with different sources: the key, the issuer, the customer, the second item,
    // the payment and the change. SALVAR shows that the batch was built to its end.
    for (const QString& linha : {"ID_A03=NFCE" + ChaveNFCe("1", "000000101"), QStringLiteral("XNOME_C03=FRIGORIFICO TESTE"),
                                 QStringLiteral("XNOME_E04=JOAO DA SILVA"), QStringLiteral("NITEM_H02=2"),
                                 QStringLiteral("INCLUIRPARTE=YA"), QStringLiteral("vPag_YA03=103.00"),
                                 QStringLiteral("vTroco_YA09=5.00"), QStringLiteral("SALVAR")})
        EXPECT_TRUE(lote.contains(linha)) << linha.toStdString();
}

// An item's tax lines: the coupon's rules for its codes, inside the layout's group of each situation, and
// the values written unformatted with the dot decimal the layout reads (2.5, not 2,5).
namespace {

struct CasoItemCupom {
    const char* caso;
    // A code with a leading zero is written as a two-digit CST, so "051" gives CST_N12=51. One
    // without it is written whole as a CSOSN, so "101" gives CSOSN_N12A=101.
    const char* icms;
    const char* pis;
    const char* cofins;
    double ipi;            // the IPI value: above 0 the item has the IPI situation 50
    QStringList tributos;  // the lines between the product's and INDTOT_I17B
};

// The base is written with two decimals and the rate unformatted, as 3.5. The value is 3.5% of 75
// = 2.625, given as 2.63 in the cases that expect this group.
const QStringList kIpi50 = {"CENQ_O06=999", "CST_O09=50", "vBC_O10=75.00", "pIPI_O13=3.5", "vIPI_O14=2.63"};
// These figures and those of COFINS come from item 1 in SetUp, because the test's update changes
// only the two CST codes and not their bases, rates or values.
const QStringList kPis01 = {"CST_Q06=01", "VBC_Q07=75.00", "PPIS_Q08=1.65", "VPIS_Q09=1.24"};
const QStringList kCofins01 = {"CST_S06=01", "VBC_S07=75.00", "PCOFINS_S08=7.60", "VCOFINS_S11=5.70"};

}  // namespace

// Takes the parameter through WithParamInterface because the fixture already is a gtest test
// class. SetUp runs again for each case, so no case sees the columns another one changed.
class CupomTX2Tributos : public CupomTX2, public ::testing::WithParamInterface<CasoItemCupom> {};

TEST_P(CupomTX2Tributos, TheItemsTaxLinesFollowItsGroupsAndUnformattedValuesHaveADot) {
    const CasoItemCupom& c = GetParam();
    Sql("UPDATE VELDA_PDV.CUPOM SET TIPO_NOTA = 'NFE', SERIE_NFE = '2', NUMERO_DOCUMENTO = 5501");
    // Every tax column of the item filled.
    Sql(QStringLiteral(
            "UPDATE VELDA_PDV.CUPOM_ITEM SET ICMS_CST = '%1', QUANTIDADE = 2.5, ICMS_BASE_CALCULO = 75, "
            "ICMS_ALIQUOTA = 2.5, ICMS_VALOR = 1.9, ICMS_ALIQUOTA_REDUCAO = 10, ICMS_MODALIDADE = 3, "
            "ICMS_ST_BASE_CALCULO = 90, ICMS_ST_VALOR = 4.5, ICMS_ST_MARGEM_LUCRO = 30, "
            "VALOR_DESONERACAO_BENEFICIO = 2.5, "
            "CODIGO_BENEFICIO_ICMS = 'MS123456', IPI_CST = '050', IPI_BASE_CALCULO = 75, IPI_ALIQUOTA = 3.5, "
            "IPI_VALOR = %2, PIS_CST = '%3', COFINS_CST = '%4' WHERE ID_CUPOM_ITEM = 1")
            .arg(c.icms)
            .arg(c.ipi)
            .arg(c.pis, c.cofins));
    conexao->commit();
    auto tela = TelaPDV();
    const QStringList lote = Lote(*tela, TeNFE);
    // indexOf finds the first occurrence, so the slice covers item 1 only; item 2 is not compared
    // here.
    const qsizetype inicio = lote.indexOf("INCLUIRITEM");
    const qsizetype fim = lote.indexOf("SALVARITEM");
    // A batch without items gives -1, and the test stops here before using it as the start of a
    // slice.
    ASSERT_GE(inicio, 0);
    // The quantity is now 2.5 but VPROD_I11 is still 75.00 and not 2.5 x 50 = 125.00: the builder
    // takes the stored gross value and does not multiply. cBenef_I05f appears because the update
    // sets a benefit code, which SetUp leaves out.
    QStringList esperadas = {"INCLUIRITEM",
                             "NITEM_H02=1",
                             "CEAN_I03=7891234567895",
                             "CPROD_I02=P1",
                             "XPROD_I04=PICANHA BOVINA",
                             "NCM_I05=02013000",
                             "cBenef_I05f=MS123456",
                             "CFOP_I08=5102",
                             "UCOM_I09=KG",
                             "UTRIB_I13=KG",
                             "QCOM_I10=2.5000",
                             "QTRIB_I14=2.5000",
                             "VUNCOM_I10A=50.00",
                             "VUNTRIB_I14A=50.00",
                             "VPROD_I11=75.00",
                             "cEANTrib_I12=7891234567895"};
    // The case's tax lines go in as one block, in the order ICMS, IPI, PIS, COFINS, between the
    // last product line and INDTOT_I17B.
    esperadas << c.tributos << "INDTOT_I17B=1"
              << "vTotTrib_M02=20.50"
              << "SALVARITEM";
    // The + 1 includes SALVARITEM itself. Both lists are compared whole, so an extra tax line
    // fails just as a missing one does.
    EXPECT_EQ(lote.mid(inicio, fim - inicio + 1), esperadas)
        << lote.mid(inicio, fim - inicio + 1).join("\n").toStdString();
}

// The text in caso becomes the end of each test's name, so it must be unique and hold only
// letters, digits and underscores. The quantity forms differ between the two taxes: PIS 03 writes
// 2.5 in QBCPROD_Q10 and COFINS 03 writes 2.50 in QBCPROD_S09. In CSOSN 900 the code line comes
// after the ICMS and ST figures, while in the other cases it directly follows ORIG_N11.
INSTANTIATE_TEST_SUITE_P(
    Situacoes, CupomTX2Tributos,
    ::testing::Values(
        // ICMS00 holds no relief reason; PIS 03 by quantity, unformatted; COFINS 05 (COFINSNT) only its CST.
        CasoItemCupom{"ICMS00_PIS03_COFINS05", "000", "03", "05", 2.63,
                      QStringList{"ORIG_N11=0", "CST_N12=00", "MODBC_N13=0", "VBC_N15=75.00",
                                  "PICMS_N16=2.50", "VICMS_N17=1.90"} +
                          kIpi50 +
                          QStringList{"CST_Q06=03", "VPIS_Q09=1.24", "QBCPROD_Q10=2.5", "VALIQPROD_Q11=1.24",
                                      "CST_S06=05"}},
        // The credit rate and value of CSOSN 101 unformatted; PIS 05 (PISNT) only its CST; COFINS 03.
        CasoItemCupom{"CSOSN101_PIS05_COFINS03", "101", "05", "03", 2.63,
                      QStringList{"ORIG_N11=0", "CSOSN_N12A=101", "PCREDSN_N29=2.5", "VCREDICMSSN_N30=1.9"} +
                          kIpi50 +
                          QStringList{"CST_Q06=05", "CST_S06=03", "VCOFINS_S11=5.70", "QBCPROD_S09=2.50",
                                      "VALIQPROD_S10=5.70"}},
        // ICMS51 holds the reduction but no relief reason.
        CasoItemCupom{"ICMS51", "051", "01", "01", 2.63,
                      QStringList{"ORIG_N11=0", "CST_N12=51", "MODBC_N13=0", "VBC_N15=75.00",
                                  "PICMS_N16=2.50", "VICMS_N17=1.90", "PREDBC_N14=10.00"} +
                          kIpi50 + kPis01 + kCofins01},
        // ICMS40 holds the relief and its reason.
        CasoItemCupom{"ICMS40", "040", "01", "01", 2.63,
                      QStringList{"ORIG_N11=0", "CST_N12=40", "vICMSDeson_N28a=2.50", "MOTDESICMS_N28=3"} +
                          kIpi50 + kPis01 + kCofins01},
        CasoItemCupom{"ICMS60", "060", "01", "01", 2.63,
                      QStringList{"ORIG_N11=0", "CST_N12=60"} + kIpi50 + kPis01 + kCofins01},
        CasoItemCupom{
            "CSOSN900", "900", "01", "01", 2.63,
            QStringList{"ORIG_N11=0", "MODBC_N13=0", "VBC_N15=75.00", "PICMS_N16=2.50", "VICMS_N17=1.90",
                        "MODBCST_N18=3", "VBCST_N21=90.00", "PICMSST_N22=2.50", "VICMSST_N23=4.50",
                        "PREDBC_N14=10.00", "CSOSN_N12A=900", "PCREDSN_N29=2.5", "VCREDICMSSN_N30=1.9"} +
                kIpi50 + kPis01 + kCofins01},
        // Without an IPI value the item has no IPI situation, so no IPI group.
        CasoItemCupom{"SemIPI", "060", "01", "01", 0,
                      QStringList{"ORIG_N11=0", "CST_N12=60"} + kPis01 + kCofins01}),
    [](const ::testing::TestParamInfo<CasoItemCupom>& i) { return std::string(i.param.caso); });
