// NF-e on the e-Doc manager's loading-list tab: the TX2 batch the send posts, the send refusals, the
// write-back of the batch's consult, the EPEC re-send and the resolve road, all driven through the
// screen's buttons against the document-manager stand-in.

#include <QCryptographicHash>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include "core/U_Biblioteca.h"
#include "core/U_VELDA.h"
#include "edoc/tests/EdocTeste.h"
#include "platform/net/Http.h"
#include "platform/ui/RichEdit.h"

namespace {

// Batch lines are separated by CR LF. The same constant splits the posted file into lines and
// joins the expected ones, so both sides are cut and glued in the same way.
const QString kCrLf = QStringLiteral("\r\n");

// Two line lists compared line by line, the first difference named.
::testing::AssertionResult MesmasLinhas(const QStringList& obtidas, const QStringList& esperadas) {
    for (qsizetype i = 0; i < std::max(obtidas.size(), esperadas.size()); ++i)
        if (obtidas.value(i, "<fim>") != esperadas.value(i, "<fim>"))
            return ::testing::AssertionFailure() << "linha " << i + 1 << ": \"" << obtidas.value(i, "<fim>").toStdString()
                                                 << "\" em vez de \"" << esperadas.value(i, "<fim>").toStdString() << "\"";
    // Reached when both lists have the same length and the same text at each position. Order,
    // letter case and trailing blanks all count.
    return ::testing::AssertionSuccess();
}

}  // namespace

// Common fixture for the NF-e cases. It seeds the parties, vehicle and parameters that the notes
// point to, offers NotaRomaneio to add a note with its view row, and reads back what the test
// manager received. The derived fixtures call its SetUp first and then add their own rows on top.
class EnvioNFe : public EdocTeste {
  protected:
    // The base set-up must run first, because the statements below need its connection, its tables
    // and the parameter row of company 1 that the first UPDATE changes.
    void SetUp() override {
        EdocTeste::SetUp();
        Sql("UPDATE VELDA_NFE.PARAMETROS SET VERSAO_XML = '4.00', IDENTIFICACAO_AMBIENTE_NFE = 1 WHERE CODIGO_EMPRESA = 1");
        // The plate is typed here in lower case with a dash, a blank and a dot, while the vehicle
        // below holds 'XYZ-987'. BlocoNota11 expects placa_X23=XYZ987 with UF_X24=PR, so the two
        // spellings have to meet once letter case and punctuation are set aside.
        Sql("INSERT INTO VELDA_VEN.ROMANEIO (SEQUENCIAL_ROMANEIO, CODIGO_EMPRESA, PLACA_CARRETA) VALUES (900, 1, 'xyz-9 8.7')");
        Sql("INSERT INTO VELDA_FRO.EQUIPAMENTO (CODIGO_EQUIPAMENTO, DESCRICAO, PLACA, UF_PLACA) "
            "VALUES (1, 'CARRETA', 'XYZ-987', 'PR')");
        // Recipient 70 carries a 14-digit CNPJ and the accountant 71 an 11-digit CPF. The
        // authorised-reader parts depend on that difference: the first is expected as CNPJ_GA02,
        // the second as CPF_GA03.
        Sql("INSERT INTO VELDA_VEN.ENTIDADE (ID_ENTIDADE, RAZAO_SOCIAL, CPF_CNPJ) VALUES (70, 'SUPERMERCADO BOA COMPRA LTDA', "
            "'22333444000181')");
        Sql("INSERT INTO VELDA_VEN.ENTIDADE (ID_ENTIDADE, RAZAO_SOCIAL, CPF_CNPJ) VALUES (71, 'CONTADOR', '12345678909')");
        // The carrier is an entity like the recipients, and the TRANSPORTADORA row ties number 5
        // to entity 80. A note holding carrier 5 can therefore reach the e-mail addresses stored
        // under entity 80.
        Sql("INSERT INTO VELDA_VEN.ENTIDADE (ID_ENTIDADE, RAZAO_SOCIAL) VALUES (80, 'TRANSPORTES RAPIDOS')");
        Sql("INSERT INTO VELDA_VEN.TRANSPORTADORA (SEQUENCIAL_TRANSPORTADORA, ID_ENTIDADE, RAZAO_SOCIAL) "
            "VALUES (5, 80, 'TRANSPORTES RAPIDOS')");
        // Committed so that a later conexao->rollback(), which several tests use to prove that the
        // screen itself committed, cannot take the seeded rows away.
        conexao->commit();
        manager.SetVencimentoCertificado("nfe", "30/12/2026 23:59:59");
    }

    // A typed note of loading list 900 with the NF-e view's row (column = value, values as SQL literals).
    void NotaRomaneio(int id, const QString& situacao, const QString& chave, const QList<QPair<QString, QString>>& vista,
                      int sequencialPedido = 0) {
        // Nota creates the bare note, and the UPDATE then completes it with recipient 70, outgoing
        // type 1 and a total of 1000, the amount that later shows up as VPAG_YA03=1000.00. The
        // creation minute is id % 60 padded to two digits, which keeps the time valid for larger
        // ids: note 123 gets 08:03.
        Nota(id, situacao, chave);
        Sql(QStringLiteral("UPDATE VELDA_NFE.NOTA_FISCAL SET ID_ENTIDADE_DEST = 70, TIPO_DOCUMENTO = 1, VALOR_TOTAL = 1000, "
                           "SEQUENCIAL_NOTA = %1, DATA_CRIACAO = TO_DATE('10/03/2026 08:%2', 'DD/MM/YYYY HH24:MI') "
                           "WHERE ID_NOTA_FISCAL = %1")
                .arg(id)
                .arg(id % 60, 2, 10, QLatin1Char('0')));
        // The id doubles as row key, document number and invoice link, so one number identifies
        // the note in all the tables. A sequencialPedido of 0 means no order and is written as the
        // SQL word NULL, not as order 0.
        Sql(QStringLiteral("INSERT INTO VELDA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, NOTA_SAIDA, ID_NOTA_FISCAL, "
                           "SEQUENCIAL_ROMANEIO, SEQUENCIAL_PEDIDO) VALUES (%1, 1, %1, %1, 900, %2)")
                .arg(id)
                .arg(sequencialPedido ? QString::number(sequencialPedido) : QStringLiteral("NULL")));
        // Columns and values grow in step, starting with the id. Values go into the statement
        // unquoted, so callers add their own quotes and may also pass a number, NULL or an
        // expression such as text joined with CHR(13). A column that is left out stays unset,
        // which is how the tests reach the missing-value rules.
        QStringList colunas{"ID_NOTA_FISCAL"}, valores{QString::number(id)};
        for (const auto& [c, v] : vista) {
            colunas << c;
            valores << v;
        }
        Sql(QStringLiteral("INSERT INTO VELDA_NFE.V_NFE_TX2 (%1) VALUES (%2)").arg(colunas.join(','), valores.join(',')));
        // Each call commits on its own. Statements a test runs before calling NotaRomaneio are
        // committed along with it, while those run afterwards need a commit of their own.
        conexao->commit();
    }

    // The notes of the loading list on the screen: the handler runs while the screen is shown.
    void NoRomaneio(const std::function<void(TF_eDoc&)>& acao) { MostraRomaneios(tela, {900}, acao, fabrica); }

    // Copies the progress log's text. It has to be called inside the handler, while the screen is
    // shown, if the test wants the state right after the click.
    QStringList Log(TF_eDoc& t) { return t.RichProgresso->Lines().List(); }

    // Filters the recorded requests by exact path and keeps their order of arrival. The query
    // string is no part of path, so tests that care about it look at target. The result holds
    // copies, so a later LimpaRequisicoes does not affect it.
    std::vector<EdocManagerServer::Requisicao> Pedidos(const std::string& caminho) {
        std::vector<EdocManagerServer::Requisicao> r;
        for (const auto& q : manager.Requisicoes())
            if (q.path == caminho) r.push_back(q);
        return r;
    }

    // The screen of the latest NoRomaneio call. The fixture owns it, so it outlives the handler
    // and a test can still look at it afterwards.
    std::unique_ptr<TF_eDoc> tela;
    // Empty by default. A derived fixture sets it to have NoRomaneio open a subclass of the
    // screen, as DesfazFaturamento does to watch the webhook.
    std::function<std::unique_ptr<TF_eDoc>()> fabrica;
};

// Two notes of the demo's kind: one with every part (references, invoice and instalments, export,
// observations, authorised readers, an item with import declaration, an item with container export,
// drawback and fuel origin), one foreign-state final consumer without document or items.
class LoteNFe : public EnvioNFe {
  protected:
    // Seeds two notes that together reach nearly all the parts of a block. Several rows are
    // inserted out of order or with values that must be dropped, so that BlocoNota11 and
    // BlocoNota12 pin the sorting and the omissions as well as the plain values.
    void SetUp() override {
        EnvioNFe::SetUp();
        k1 = Chave("55", "1", "000000011");
        k2 = Chave("55", "1", "000000012");
        // Two values here check clean-up. The recipient's e-mail has blanks on both sides and is
        // expected trimmed, and the complementary text holds a CR LF that must become one blank
        // ("Linha um Linha dois"), since a raw line break would split the entry into two batch
        // lines.
        NotaRomaneio(11, "D", k1,
                     {{"VERSAO_A02", "'4.00'"}, {"CUF_B02", "'50'"}, {"NATOP_B04", "'VENDA'"}, {"SERIE_B07", "'1'"},
                      {"NNF_B08", "'11'"}, {"DHEMI_B09", "'2026-03-10T09:30:00-04:00'"}, {"TPNF_B11", "'1'"},
                      {"CMUNFG_B12", "'5002704'"}, {"TPEMIS_B22", "'1'"}, {"CDV_B23", "'9'"}, {"TPAMB_B24", "'1'"},
                      {"FINNFE_B25", "'1'"}, {"VERPROC_B27", "'CORVANA'"}, {"DOCUMENTO_EMITENTE", "'11222333000181'"},
                      {"XNOME_C03", "'FRIGORIFICO TESTE'"}, {"CMUN_C10", "'5002704'"}, {"UF_C12", "'MS'"},
                      {"IE_C17", "'283000001'"}, {"CRT_C21", "'3'"}, {"DOCUMENTO_DEST", "'22333444000181'"},
                      {"XNOME_E04", "'SUPERMERCADO BOA COMPRA LTDA'"}, {"INDIEDEST_E16A", "'1'"},
                      {"CMUN_E10", "'5002704'"}, {"UF_E12", "'MS'"}, {"IE_E17", "'283456789'"},
                      {"EMAIL_E19", "'  compras@boacompra.com.br  '"}, {"BASE_ICMS", "1000"}, {"VALOR_ICMS", "120"},
                      {"VPROD_W07", "'1000.00'"}, {"VNF_W16", "'1000.00'"}, {"MODFRETE_X02", "'0'"},
                      {"PLACA_X19", "'ABC1D23'"}, {"UF_X20", "'MS'"},
                      {"INFCPL_Z03", "'Linha um' || CHR(13) || CHR(10) || 'Linha dois'"}});
        // Carrier 5 brings the second e-mail address into the block, and payment code '15' is
        // expected unchanged in TPAG_YA02. Note 12 has no such code and is expected with 99.
        Sql("UPDATE VELDA_NFE.NOTA_FISCAL SET SEQUENCIAL_TRANSPORTADORA = 5, FORMA_PGTO_SEFAZ = '15' WHERE ID_NOTA_FISCAL = 11");
        // The entry reference is inserted before the complement, but the block expects the
        // complement's refNFe_B13 part first and the refNFe_BA02 part second. Insertion order must
        // not decide the result.
        Sql(QStringLiteral("INSERT INTO VELDA_NFE.V_NFE_REFERENCIA_TX2 (ID_NOTA_FISCAL, TIPO_REFERENCIA, REFNFE_BA02) "
                           "VALUES (11, 'ENTRADA_DOCUMENTOS', '%1')").arg(Chave("55", "1", "000000009")));
        Sql(QStringLiteral("INSERT INTO VELDA_NFE.V_NFE_REFERENCIA_TX2 (ID_NOTA_FISCAL, TIPO_REFERENCIA, REFNFE_B13) "
                           "VALUES (11, 'COMPLEMENTO_ENTRADA', '%1')").arg(Chave("55", "1", "000000008")));
        Sql("INSERT INTO VELDA_NFE.V_NFE_FATURA_TX2 VALUES (11, 'A-11', '1000.00', '0.00', '1000.00')");
        // Instalments go in as 2, 1, 3. The block expects them by number, as 001 and 002, and
        // leaves out the third, whose amount is 0.
        Sql("INSERT INTO VELDA_NFE.V_NFE_DUPLICATA_TX2 VALUES (11, 2, TO_DATE('10/05/2026', 'DD/MM/YYYY'), 500)");
        Sql("INSERT INTO VELDA_NFE.V_NFE_DUPLICATA_TX2 VALUES (11, 1, TO_DATE('10/04/2026', 'DD/MM/YYYY'), 500)");
        Sql("INSERT INTO VELDA_NFE.V_NFE_DUPLICATA_TX2 VALUES (11, 3, TO_DATE('10/06/2026', 'DD/MM/YYYY'), 0)");
        Sql("INSERT INTO VELDA_NFE.V_NFE_EXPORTACAO_TX2 (ID_NOTA_FISCAL, UFEMBARQ_ZA02, XLOCEMBARQ_ZA03) "
            "VALUES (11, 'PR', 'PARANAGUA')");
        // Three observations, also out of order. The block expects just the pair Filial and
        // Matriz; the other two rows are there to show that those names do not come out as plain
        // observation lines.
        Sql("INSERT INTO VELDA_NFE.V_NFE_OBSCONT_TX2 VALUES (11, 2, 'Precoce_MS', '123')");
        Sql("INSERT INTO VELDA_NFE.V_NFE_OBSCONT_TX2 VALUES (11, 1, 'Filial', 'Matriz')");
        Sql("INSERT INTO VELDA_NFE.V_NFE_OBSCONT_TX2 VALUES (11, 3, 'ValorContainer', '10')");
        // The accountant is inserted before the recipient, yet the AUTXML parts are expected with
        // entity 70 first and 71 second.
        Sql("INSERT INTO VELDA_NFE.NOTA_FISCAL_AUTORIZA_XML VALUES (11, 71)");
        Sql("INSERT INTO VELDA_NFE.NOTA_FISCAL_AUTORIZA_XML VALUES (11, 70)");
        // The origin column says '9' while CST_ICMS is '000', and the block expects orig_N11=0,
        // the first digit of CST_ICMS. The order number has 18 characters and is expected cut to
        // 15 ("PED-2026-000000"), position 1 becomes 000001, the client's item code goes before
        // the description, and a freight of 0.00 gives no line.
        Sql("INSERT INTO VELDA_NFE.V_NFE_ITEM_TX2 (ID_ITEM_NOTA, ID_NOTA_FISCAL, DESCRICAO, CODIGO_ITEM_CLIENTE, CPROD_I02, "
            "EAN, NCM_I05, CFOP_I08, UCOM_I09, QCOM_I10, VUNCOM_I10A, VPROD_I11, UTRIB_I13, QTRIB_I14, VUNTRIB_I14A, "
            "VFRETE_I15, INDTOT_I17B, ORIG_N11, CST_N12, CST_ICMS, NUMERO_PEDIDO_CLIENTE, POSICAO) VALUES (111, 11, "
            "'PICANHA', '9001', '1001', '7891234567895', '02013000', '5101', 'KG', '10.0000', '100.0000000000', "
            "'1000.00', 'KG', '10.0000', '100.0000000000', '0.00', '1', '9', '00', '000', 'PED-2026-000000123', 1)");
        // The import declaration and its addition hang on item 111. The expected ADI part is
        // nested inside the DI part, so SALVARPARTE=ADI comes before SALVARPARTE=DI.
        Sql("INSERT INTO VELDA_NFE.V_NFE_ITEM_DI_TX2 (ID_ITEM_NOTA, NDI_I19, DDI_I20, XLOCDESEMB_I21, UFDESEMB_I22, "
            "TPVIATRANSP_I23A, TPINTERMEDIO_I23C, CEXPORTADOR_I24) VALUES (111, '2601234567', '2026-02-01', 'SANTOS', "
            "'SP', '1', '1', 'EXP01')");
        Sql("INSERT INTO VELDA_NFE.V_NFE_ITEM_ADICAO_TX2 (ID_ITEM_NOTA, NADICAO_I26, NSEQADIC_I27, CFABRICANTE_I28) "
            "VALUES (111, '1', '1', 'FAB01')");
        // This item has no EAN and no taxable unit, quantity or price. Both EAN lines are expected
        // as SEM GTIN, while the taxable-unit lines are absent instead of being written empty.
        Sql("INSERT INTO VELDA_NFE.V_NFE_ITEM_TX2 (ID_ITEM_NOTA, ID_NOTA_FISCAL, DESCRICAO, CPROD_I02, NCM_I05, CFOP_I08, "
            "UCOM_I09, QCOM_I10, VUNCOM_I10A, VPROD_I11, INDTOT_I17B, ORIG_N11, CST_N12, CST_ICMS, NUMERO_DRAWNBACK) "
            "VALUES (112, 11, 'FRALDINHA', '1002', '02013000', '7101', 'KG', '10.0000', '50.0000000000', '500.00', "
            "'1', '0', '41', '041', '20260001')");
        Sql("INSERT INTO VELDA_NFE.V_NFE_ITEM_EXPORTACAO_TX2 VALUES (112, '20260001', '260000000001')");
        // Three indirect-export rows share the item's quantity of 10. A third rounds to 3.3333 and
        // three of those make 9.9999, so the first part must carry 3.3334 for the sum to come back
        // to 10.0000. The 15-digit register number is expected cut to its first 12 digits.
        for (int i = 1; i <= 3; ++i)
            Sql(QStringLiteral("INSERT INTO VELDA_NFE.V_NFE_ITEM_EXPORT_INDIRETA VALUES (112, %1, '123456789012345', '%2', 10)")
                    .arg(i)
                    .arg(Chave("55", "1", "000000007")));
        // The import flag is NULL here and must come out as 0, and the share of 100 must be
        // written with four decimals.
        Sql("INSERT INTO VELDA_NFE.V_NFE_ITEM_ORIGEM_COMB_TX2 VALUES (112, NULL, '35', 100)");
        // The recipient gets one address of type 'FA' and one of type 'CO'. The block expects the
        // 'FA' one as EmailDestinatario and does not show the other; the carrier's address goes to
        // EmailCCo.
        Sql("INSERT INTO VELDA_VEN.ENTIDADE_EMAIL (ID_ENTIDADE_EMAIL, ID_ENTIDADE, EMAIL, TIPO_MAIL) "
            "VALUES (1, 70, 'nfe@boacompra.com.br', 'FA')");
        Sql("INSERT INTO VELDA_VEN.ENTIDADE_EMAIL (ID_ENTIDADE_EMAIL, ID_ENTIDADE, EMAIL, TIPO_MAIL) "
            "VALUES (2, 70, 'comercial@boacompra.com.br', 'CO')");
        Sql("INSERT INTO VELDA_VEN.ENTIDADE_EMAIL (ID_ENTIDADE_EMAIL, ID_ENTIDADE, EMAIL, TIPO_MAIL) "
            "VALUES (3, 80, 'fretes@rapidos.com.br', 'FA')");

        // Final consumer from SP buying from an issuer in MS, which is why idDest_B11a=2 and the
        // lines of the destination-state ICMS are expected. The recipient's document is a single
        // blank and must come out as an empty CNPJ_E02, not as a CPF line or a blank.
        NotaRomaneio(12, "D", k2,
                     {{"VERSAO_A02", "'4.00'"}, {"SERIE_B07", "'1'"}, {"NNF_B08", "'12'"}, {"TPNF_B11", "'1'"},
                      {"UF_C12", "'MS'"}, {"DOCUMENTO_DEST", "' '"}, {"XNOME_E04", "'CLIENTE SP'"},
                      {"INDIEDEST_E16A", "'9'"}, {"UF_E12", "'SP'"}, {"VALOR_ICMS_UF_DEST", "10"}, {"VALOR_FCP", "5"},
                      {"VFCPUFDEST_W04C", "'1.00'"}, {"VICMSUFDEST_W04E", "'9.00'"}, {"VICMSUFREMET_W04G", "'0.00'"}});
        // Recipient 72 has no e-mail address. The carrier's address is therefore expected to move
        // up to EmailDestinatario, and the block then has no EmailCCo line.
        Sql("INSERT INTO VELDA_VEN.ENTIDADE (ID_ENTIDADE, RAZAO_SOCIAL) VALUES (72, 'CLIENTE SP')");
        // Has to follow NotaRomaneio, which gave the note recipient 70 and a total of 1000. The
        // new total of 250 is the amount expected in VPAG_YA03.
        Sql("UPDATE VELDA_NFE.NOTA_FISCAL SET ID_ENTIDADE_DEST = 72, SEQUENCIAL_TRANSPORTADORA = 5, VALOR_TOTAL = 250 "
            "WHERE ID_NOTA_FISCAL = 12");
        // No discount is given, so the invoice part goes without a vDesc_Y05 line, unlike note 11,
        // whose stored 0.00 is written out.
        Sql("INSERT INTO VELDA_NFE.V_NFE_FATURA_TX2 (ID_NOTA_FISCAL, NFAT_Y03, VORIG_Y04, VLIQ_Y06) "
            "VALUES (12, 'B-12', '250.00', '250.00')");
        // The note's one instalment is worth 0, so the invoice part stands without any instalment
        // part after it.
        Sql("INSERT INTO VELDA_NFE.V_NFE_DUPLICATA_TX2 VALUES (12, 1, TO_DATE('10/04/2026', 'DD/MM/YYYY'), 0)");
        conexao->commit();
    }

    // The complete text expected for note 11, in order. Defaults differ in form and are compared
    // literally: most missing totals read "0", while vFCPST_W06a, vFCPSTRet_W06b and vFCP_W04h
    // read "0.00". A change in the seeded rows of SetUp has to be followed here.
    QStringList BlocoNota11() const {
        QStringList l{"INCLUIR", "versao_A02=4.00", "ID_A03=NFe" + k1, "cUF_B02=50", "cNF_B03=11", "natOp_B04=VENDA",
                      "mod_B06=55", "serie_B07=1", "nNF_B08=11", "dhEmi_B09=2026-03-10T09:30:00-04:00", "tpNF_B11=1",
                      "cMunFG_B12=5002704", "tpImp_B21=1", "tpEmis_B22=1", "cDV_B23=9", "tpAmb_B24=1", "finNFe_B25=1",
                      "indFinal_B25a=0", "indPres_B25b=9", "procEmi_B26=0", "verProc_B27=CORVANA",
                      "CNPJ_C02=11222333000181", "xNome_C03=FRIGORIFICO TESTE", "cMun_C10=5002704", "UF_C12=MS",
                      "IE_C17=283000001", "CRT_C21=3", "CNPJ_E02=22333444000181",
                      "xNome_E04=SUPERMERCADO BOA COMPRA LTDA", "indIEDest_E16a=1", "cMun_E10=5002704", "UF_E12=MS",
                      "IE_E17=283456789", "email_E19=compras@boacompra.com.br", "vBC_W03=1000.00", "vICMS_W04=120.00",
                      "vBCST_W05=0", "vST_W06=0", "vFCPST_W06a=0.00", "vFCPSTRet_W06b=0.00", "vProd_W07=1000.00",
                      "vFrete_W08=0", "vSeg_W09=0", "vDesc_W10=0", "vII_W11=0", "vIPI_W12=0", "vIPIDevol_W12a=0",
                      "vPIS_W13=0", "vCOFINS_W14=0", "vOutro_W15=0", "vNF_W16=1000.00", "vTotTrib_W16a=0",
                      "modFrete_X02=0", "placa_X19=ABC1D23", "UF_X20=MS", "placa_X23=XYZ987", "UF_X24=PR",
                      "infCpl_Z03=Linha um Linha dois", "idDest_B11a=1", "vFCP_W04h=0.00"};
        l << "INCLUIRPARTE=Nref"
          << "refNFe_B13=" + Chave("55", "1", "000000008") << "SALVARPARTE=Nref"
          << "INCLUIRPARTE=Nref"
          << "refNFe_BA02=" + Chave("55", "1", "000000009") << "SALVARPARTE=Nref";
        // The invoice and each instalment get a separate INCLUIRCOBRANCA and SALVARCOBRANCA pair.
        // Instalment numbers are padded to three digits, and due dates are turned round to
        // year-month-day.
        l << "INCLUIRCOBRANCA" << "nFat_Y03=A-11" << "vOrig_Y04=1000.00" << "vDesc_Y05=0.00" << "vLiq_Y06=1000.00"
          << "SALVARCOBRANCA" << "INCLUIRCOBRANCA" << "nDup_Y08=001" << "dVenc_Y09=2026-04-10" << "vDup_Y10=500.00"
          << "SALVARCOBRANCA" << "INCLUIRCOBRANCA" << "nDup_Y08=002" << "dVenc_Y09=2026-05-10" << "vDup_Y10=500.00"
          << "SALVARCOBRANCA";
        l << "UFEmbarq_ZA02=PR" << "xLocEmbarq_ZA03=PARANAGUA";
        l << "xCampo_Z05=Filial" << "xTexto_Z06=Matriz";
        l << "INCLUIRPARTE=AUTXML" << "CNPJ_GA02=22333444000181" << "SALVARPARTE=AUTXML"
          << "INCLUIRPARTE=AUTXML" << "CPF_GA03=12345678909" << "SALVARPARTE=AUTXML";
        // First item. The item number counts from 1 within the note and is not the stored id 111.
        // The parts DI and ADI come after the item's own lines and before SALVARITEM closes it.
        l << "INCLUIRITEM" << "nItem_H02=1" << "cProd_I02=1001" << "cEAN_I03=7891234567895" << "xProd_I04=9001 - PICANHA"
          << "NCM_I05=02013000" << "CFOP_I08=5101" << "uCom_I09=KG" << "qCom_I10=10.0000" << "vUnCom_I10a=100.0000000000"
          << "vProd_I11=1000.00" << "cEANTrib_I12=7891234567895" << "uTrib_I13=KG" << "qTrib_I14=10.0000"
          << "vUnTrib_I14a=100.0000000000" << "indTot_I17b=1" << "orig_N11=0" << "CST_N12=00"
          << "xPED_I60=PED-2026-000000" << "nItemPed_I61=000001"
          << "INCLUIRPARTE=DI" << "nDI_I19=2601234567" << "dDI_I20=2026-02-01" << "xLocDesemb_I21=SANTOS"
          << "UFDesemb_I22=SP" << "tpViaTransp_I23a=1" << "tpIntermedio_I23c=1" << "cExportador_I24=EXP01"
          << "INCLUIRPARTE=ADI" << "nAdicao_I26=1" << "nSeqAdic_I27=1" << "cFabricante_I28=FAB01" << "SALVARPARTE=ADI"
          << "SALVARPARTE=DI" << "SALVARITEM";
        // Second item. The drawback and export register numbers appear as direct item lines here
        // and the drawback number is repeated within each detExport part below.
        l << "INCLUIRITEM" << "nItem_H02=2" << "cProd_I02=1002" << "cEAN_I03=SEM GTIN" << "xProd_I04=FRALDINHA"
          << "NCM_I05=02013000" << "CFOP_I08=7101" << "uCom_I09=KG" << "qCom_I10=10.0000" << "vUnCom_I10a=50.0000000000"
          << "vProd_I11=500.00" << "cEANTrib_I12=SEM GTIN" << "indTot_I17b=1" << "orig_N11=0" << "CST_N12=41"
          << "nDraw_I51=20260001" << "nRE_I53=260000000001";
        // One detExport per indirect-export row, each with an ExportInd nested inside it. The
        // quantities are spelled out by hand, with the rounding remainder of 0.0001 on the first
        // part: 3.3334 + 3.3333 + 3.3333 = 10.0000.
        for (const char* parte : {"3.3334", "3.3333", "3.3333"})
            l << "INCLUIRPARTE=detExport" << "nDraw_I51=20260001" << "INCLUIRPARTE=ExportInd" << "nRE_I53=123456789012"
              << "chNFe_I54=" + Chave("55", "1", "000000007") << QStringLiteral("qExport_I55=") + parte
              << "SALVARPARTE=ExportInd" << "SALVARPARTE=detExport";
        l << "INCLUIRPARTE=LA18" << "indImport_LA19=0" << "cUFOrig_LA20=35" << "pOrig_LA21=100.0000" << "SALVARPARTE=LA18"
          << "SALVARITEM";
        // The payment keys are in capitals here (TPAG_YA02), while the coupon road tested by
        // PagamentoCupom writes tPag_YA02. The comparison is case-sensitive, so the two must not
        // be unified in the expectations.
        l << "INCLUIRPARTE=YA" << "TPAG_YA02=15" << "VPAG_YA03=1000.00" << "SALVARPARTE=YA";
        // The Texto line ends with a blank, and that blank is part of the expected value. An
        // editor that strips trailing blanks inside literals would break the comparison.
        l << "EmailDestinatario=nfe@boacompra.com.br" << "EmailCCo=fretes@rapidos.com.br"
          << "Assunto=NOTA FISCAL ELETRÔNICA : 11" << "Texto=Segue em anexo o XML e o PDF da Nota Fiscal Eletrônica "
          << "AnexaPDF=1" << "SALVAR";
        return l;
    }

    // The expected text of the sparse note 12. Lines whose view columns were left unset, such as
    // cUF_B02 or natOp_B04, are absent altogether, while the totals still appear as zeros. With no
    // items seeded, no INCLUIRITEM is expected.
    QStringList BlocoNota12() const {
        return {"INCLUIR", "versao_A02=4.00", "ID_A03=NFe" + k2, "cNF_B03=12", "mod_B06=55", "serie_B07=1",
                "nNF_B08=12", "tpNF_B11=1", "tpImp_B21=1", "indFinal_B25a=1", "indPres_B25b=9", "procEmi_B26=0",
                "UF_C12=MS", "CNPJ_E02=", "xNome_E04=CLIENTE SP", "indIEDest_E16a=9", "UF_E12=SP", "vBC_W03=0",
                "vICMS_W04=0", "vBCST_W05=0", "vST_W06=0", "vFCPST_W06a=0.00", "vFCPSTRet_W06b=0.00", "vProd_W07=0",
                "vFrete_W08=0", "vSeg_W09=0", "vDesc_W10=0", "vII_W11=0", "vIPI_W12=0", "vIPIDevol_W12a=0",
                "vPIS_W13=0", "vCOFINS_W14=0", "vOutro_W15=0", "vNF_W16=0", "vTotTrib_W16a=0", "idDest_B11a=2",
                "vFCPUFDest_W04c=1.00", "vICMSUFDest_W04e=9.00", "vICMSUFRemet_W04g=0.00", "vFCP_W04h=0",
                "INCLUIRCOBRANCA", "nFat_Y03=B-12", "vOrig_Y04=250.00", "vLiq_Y06=250.00", "SALVARCOBRANCA",
                "INCLUIRPARTE=YA", "TPAG_YA02=99", "VPAG_YA03=250.00", "SALVARPARTE=YA",
                "EmailDestinatario=fretes@rapidos.com.br", "Assunto=NOTA FISCAL ELETRÔNICA : 12",
                "Texto=Segue em anexo o XML e o PDF da Nota Fiscal Eletrônica ", "AnexaPDF=1", "SALVAR"};
    }

    // Access keys of notes 11 and 12, filled by SetUp. The two Bloco methods build their ID_A03
    // lines from them, so they give proper text only after SetUp has run.
    QString k1, k2;
};

TEST_F(LoteNFe, EnviaPostsTheBatchOfTheTickedNotesAndStoresEachBlockOnItsNote) {
    // Scripts the test manager's answer for each key before the click. The XML is wrapped in
    // CDATA, and the stored ARQUIVO_NFE checked below must hold the inner text without the
    // wrapper.
    manager.SetResultadoEnvio(k1, {{"nprotenvio", "150260000000011"}, {"dtautorizacao", "10/03/2026 09:31:00"},
                                   {"xmldestinatario", "<![CDATA[<nfeProc><NFe>11</NFe></nfeProc>]]>"}});
    manager.SetResultadoEnvio(k2, {{"nprotenvio", "150260000000012"}, {"dtautorizacao", "10/03/2026 09:31:05"},
                                   {"xmldestinatario", "<![CDATA[<nfeProc><NFe>12</NFe></nfeProc>]]>"}});
    NoRomaneio([&](TF_eDoc& t) {
        Marca(t, {11, 12});
        // One click runs the whole road: the blocks are built and stored, the batch is posted and
        // then consulted, and the answers are written back. Everything below looks at the result
        // after the handler has returned.
        ui::testing::UserClick(*t.btnEnvia);
    });
    const auto envios = Pedidos("/ManagerAPIWeb/nfe/envia");
    // A fatal check, because the next lines index envios[0]. Two ticked notes must travel in one
    // request, not in one request each.
    ASSERT_EQ(envios.size(), 1u);
    const QStringList lote = QStringList{"NumLote=1", "Formato=tx2"} + BlocoNota11() + BlocoNota12();
    // Compared twice on purpose of diagnosis: line by line first, which names the first
    // difference, and then as one text, which also fixes the separators.
    EXPECT_TRUE(MesmasLinhas(QString::fromStdString(envios[0].Campo("arquivo")).split(kCrLf), lote));
    EXPECT_EQ(QString::fromStdString(envios[0].Campo("arquivo")), lote.join(kCrLf));
    // Each block is committed on its note: a rollback of the session keeps them.
    conexao->rollback();
    // The note keeps its own block from INCLUIR to SALVAR, without the batch header lines NumLote
    // and Formato.
    EXPECT_EQ(CampoNota(11, "ARQUIVO_TX2").toString(), BlocoNota11().join(kCrLf));
    EXPECT_EQ(CampoNota(12, "ARQUIVO_TX2").toString(), BlocoNota12().join(kCrLf));
    // One consult of the batch, each line written back.
    const auto consultas = Pedidos("/ManagerAPIWeb/nfe/consulta");
    ASSERT_EQ(consultas.size(), 1u);
    // The consult asks for the batch number and not for each key, so one request covers both notes
    // and the answer has to be matched back to the notes by key.
    EXPECT_NE(consultas[0].target.find("Filtro=lote=1"), std::string::npos);
    EXPECT_EQ(CampoNota(11, "SITUACAO").toString(), "A");
    EXPECT_EQ(CampoNota(11, "NUMERO_PROTOCOLO").toString(), "150260000000011");
    EXPECT_EQ(CampoNota(11, "ARQUIVO_NFE").toString(), "<nfeProc><NFe>11</NFe></nfeProc>");
    EXPECT_EQ(CampoNota(12, "SITUACAO").toString(), "A");
    EXPECT_EQ(CampoNota(12, "ARQUIVO_NFE").toString(), "<nfeProc><NFe>12</NFe></nfeProc>");
    EXPECT_EQ(CampoNota(11, "USUARIO_TRANSMISSAO").toString(), "FATURISTA");
}

TEST_F(LoteNFe, TheNoteTheClerkLeftUntickedStaysUntickedAfterTheSend) {
    manager.SetResultadoEnvio(k1, {{"nprotenvio", "150260000000011"}, {"dtautorizacao", "10/03/2026 09:31:00"},
                                   {"xmldestinatario", "<![CDATA[<nfeProc><NFe>11</NFe></nfeProc>]]>"}});
    QMap<int, int> marcas;
    NoRomaneio([&](TF_eDoc& t) {
        // Note 12 is also in typing, so opening the screen would have ticked it. Ticking just 11
        // takes that preset away, and the test then watches whether the refresh after the send
        // brings it back.
        Marca(t, {11});
        ui::testing::UserClick(*t.btnEnvia);
        // Reads the ticks while the screen is still open, after the send has finished. The walk
        // moves the dataset's cursor to the end, which does no harm here since nothing is clicked
        // afterwards.
        for (t.Q_Romaneio.First(); !t.Q_Romaneio.Eof(); t.Q_Romaneio.Next())
            marcas[t.Q_Romaneio.FieldByName("ID_NOTA_FISCAL")->AsInteger()] =
                t.Q_Romaneio.FieldByName("SEL")->AsInteger();
    });
    // The note sent stays ticked; the one left out, still in typing, is not ticked again for the next "Envia".
    EXPECT_EQ(CampoNota(11, "SITUACAO").toString(), "A");
    EXPECT_EQ(CampoNota(12, "SITUACAO").toString(), "D");
    // Note 11 must still be ticked (1) and note 12 must still be clear (0). Comparing the whole
    // map also fails if a row is missing from the grid or an extra one turns up.
    EXPECT_EQ(marcas, (QMap<int, int>{{11, 1}, {12, 0}}));
}

// ---------------------------------------------------------------- send refusals

namespace {

// One refusal: how to bring the screen into it and which message must follow. Either function may
// be null, in which case that step is skipped and the two standard notes 31 and 32 are used as
// they are.
struct Recusa {
    const char* caso;
    // Runs after notes 31 and 32 exist and before the screen reads them, so changes to the tables
    // belong here and must be committed.
    std::function<void(EnvioNFe&)> antes;  // the installation before the screen opens
    // Runs inside the open screen, before the dialog record is cleared. Messages that this step
    // itself triggers are therefore not counted as the refusal.
    std::function<void(TF_eDoc&)> naTela;  // the screen before the click
    QString mensagem;
    bool noLog = false;  // written in red on the progress log instead of a box
};

}  // namespace

// The case lambdas live outside the class and cannot reach the fixture's protected members. The
// using-declarations make the needed ones public, and Marcar and ChaveDe wrap the protected
// helpers Marca and Chave.
class RecusaEnvio : public EnvioNFe, public ::testing::WithParamInterface<Recusa> {
  public:
    using EnvioNFe::NotaRomaneio;
    using EnvioNFe::Sql;
    using EnvioNFe::manager;
    using EnvioNFe::conexao;
    static void Marcar(TF_eDoc& t, const QList<int>& ids) { Marca(t, ids); }
    // Pads the number to the nine digits used in the other keys: 31 becomes "000000031".
    static QString ChaveDe(int n) { return Chave("55", "1", QStringLiteral("%1").arg(n, 9, 10, QLatin1Char('0'))); }
};

TEST_P(RecusaEnvio, NothingIsSentAndNoNoteIsTouched) {
    const Recusa& c = GetParam();
    // Two ordinary notes in typing, which by themselves could be sent. Whatever stops the send
    // therefore comes from the case's own preparation.
    NotaRomaneio(31, "D", ChaveDe(31), {{"NNF_B08", "'31'"}});
    NotaRomaneio(32, "D", ChaveDe(32), {{"NNF_B08", "'32'"}});
    if (c.antes) c.antes(*this);
    QStringList vermelhas;
    NoRomaneio([&](TF_eDoc& t) {
        if (c.naTela) c.naTela(t);
        // Drops what was shown while the screen opened and was prepared, so that dialogs.Texts()
        // afterwards holds the messages of the click alone.
        dialogs.ClearCalls();
        ui::testing::UserClick(*t.btnEnvia);
        // Collects the red log lines inside the handler, because colour is an attribute of the
        // control's line and not part of the plain text that Log returns.
        for (int i = 0; i < t.RichProgresso->Lines().Count(); ++i)
            if (t.RichProgresso->LineAttributes(i).Color == ui::clRed) vermelhas << t.RichProgresso->Lines()[i];
    });
    // A refusal on the log is searched for within the red lines, joined with CR LF because the
    // message itself spans several lines. A refusal by box must be exactly the one message, with
    // no second box.
    if (c.noLog)
        EXPECT_TRUE(vermelhas.join("\r\n").contains(c.mensagem)) << vermelhas.join(" / ").toStdString();
    else
        EXPECT_EQ(dialogs.Texts(), QStringList{c.mensagem});
    EXPECT_TRUE(Pedidos("/ManagerAPIWeb/nfe/envia").empty());
    // Neither the processing state nor a stored block may remain, which proves that the refusal
    // comes before the notes are changed and not merely before the request.
    EXPECT_EQ(Valor("SELECT COUNT(*) FROM VELDA_NFE.NOTA_FISCAL WHERE SITUACAO = 'P' OR ARQUIVO_TX2 IS NOT NULL").toInt(), 0);
    // The form of issue must also remain 1, so a refused contingency send may not leave its mode
    // on the notes.
    EXPECT_EQ(Valor("SELECT COUNT(*) FROM VELDA_NFE.NOTA_FISCAL WHERE FORMA_EMISSAO <> 1").toInt(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    EnvioNFe, RecusaEnvio,
    ::testing::Values(
        Recusa{"MaisDe50Notas",
               [](EnvioNFe& f) {
                   // The functions take the general fixture, but they are run by RecusaEnvio's
                   // test body with *this, so the object really is a RecusaEnvio and the downcast
                   // holds. Using these cases with another fixture would break that.
                   auto& r = static_cast<RecusaEnvio&>(f);
                   // Notes 33 to 81 are 49 more, which with 31 and 32 makes 51, one above the
                   // limit of 50. No ticking step is needed, because notes in typing are ticked
                   // when the screen opens.
                   for (int i = 33; i <= 81; ++i) r.NotaRomaneio(i, "D", RecusaEnvio::ChaveDe(i), {});
               },
               nullptr, "Atenção! Envio não permitido, selecione no máximo 50 NFe´s"},
        Recusa{"NotaForaDeDigitacao",
               [](EnvioNFe& f) {
                   auto& r = static_cast<RecusaEnvio&>(f);
                   // One note of the two is moved out of typing. The case then ticks both by hand,
                   // since the opening presets just the notes in typing, and expects the single
                   // stray note to stop the whole send.
                   r.Sql("UPDATE VELDA_NFE.NOTA_FISCAL SET SITUACAO = 'G' WHERE ID_NOTA_FISCAL = 32");
                   r.conexao->commit();
               },
               [](TF_eDoc& t) { RecusaEnvio::Marcar(t, {31, 32}); },
               "Atenção! Somente é permitido enviar NFe em Digitação!\rUtilize o botão resolver caso tenha NFe em "
               "Processamento."},
        Recusa{"ContingenciaSemMotivo", nullptr,
               [](TF_eDoc& t) {
                   // Chooses another entry of the mode list and then clears the reason. The order
                   // matters if choosing the mode fills the reason in; clearing last leaves it
                   // blank at the click.
                   t.comboModo->SetItemIndex(1);
                   t.ComboBoxMotivoContingencia->SetText(QString());
               },
               "Atenção! Informe o motivo da Contingência para prosseguir! "},
        Recusa{"SemControle", nullptr, [](TF_eDoc& t) { t.FSemControle = true; },
               "Atenção! \"Não poder ser efetuado o Envio do Documento Fiscal\"! Processo sem Controle."},
        Recusa{"NumeracaoAutomatica",
               [](EnvioNFe& f) { static_cast<RecusaEnvio&>(f).manager.SetNumeroAutomatico("nfe", true); }, nullptr,
               "Atenção! Operação não permitida!\r\n    O ducumento NF-e está com numeração\r\n      automática ativa no "
               "ManagerEdoc.",
               true},
        Recusa{"DataDeFaturamentoFechada",
               [](EnvioNFe& f) {
                   auto& r = static_cast<RecusaEnvio&>(f);
                   // The closed day and the notes' exit date, set just below, are the same day.
                   // Without that match the control would find nothing closed for these notes.
                   r.Sql("INSERT INTO VELDA_FIS.CONTROLE_DATA_FATURAMENTO (ID_CONTROLE_DATA_FATURAMENTO, CODIGO_EMPRESA, "
                         "DATA_FATURAMENTO, SITUACAO) VALUES (1, 1, TO_DATE('10/03/2026', 'DD/MM/YYYY'), 'F')");
                   r.Sql("UPDATE VELDA_NFE.NOTA_FISCAL SET DATA_SAIDA_ENTRADA = TO_DATE('10/03/2026', 'DD/MM/YYYY')");
                   r.conexao->commit();
               },
               [](TF_eDoc& t) { t.parametroControleDataFaturamento(1, "10/03/2026", 1); },
               "Operação não permitida! A Data de Faturamento escolhida está Fechada! "}),
    [](const ::testing::TestParamInfo<Recusa>& i) { return std::string(i.param.caso); });

TEST_F(EnvioNFe, FiftyTickedNotesPassTheCountCheck) {
    // Notes 101 to 150, exactly at the limit that the 51-note refusal exceeds by one. They are in
    // typing, so the opening ticks them and the test needs no Marca call.
    for (int i = 1; i <= 50; ++i)
        NotaRomaneio(100 + i, "D", Chave("55", "1", QStringLiteral("%1").arg(100 + i, 9, 10, QLatin1Char('0'))),
                     {{"NNF_B08", QStringLiteral("'%1'").arg(100 + i)}});
    QStringList log;
    NoRomaneio([&](TF_eDoc& t) {
        dialogs.ClearCalls();
        ui::testing::UserClick(*t.btnEnvia);
        log = Log(t);
    });
    EXPECT_TRUE(dialogs.Texts().isEmpty()) << dialogs.Texts().join(" / ").toStdString();
    const auto envios = Pedidos("/ManagerAPIWeb/nfe/envia");
    ASSERT_EQ(envios.size(), 1u);
    // The search text includes the line breaks on both sides, so INCLUIRITEM, INCLUIRPARTE and
    // INCLUIRCOBRANCA are not counted. Each of the 50 notes contributes one bare INCLUIR line.
    EXPECT_EQ(QString::fromStdString(envios[0].Campo("arquivo")).count("\r\nINCLUIR\r\n"), 50);
    // No answer was scripted for these keys, so this relies on the test manager authorising a sent
    // document by default.
    EXPECT_EQ(Valor("SELECT COUNT(*) FROM VELDA_NFE.NOTA_FISCAL WHERE SITUACAO = 'A'").toInt(), 50);
}

// ---------------------------------------------------------------- write-back of the batch's consult

class RetornoLote : public EnvioNFe, public ::testing::WithParamInterface<const char*> {};

TEST_P(RetornoLote, EachConsultLineIsWrittenBackToTheNoteOfItsKeyTheNoteNotReturnedStaysInProcessing) {
    const QString delimitador = QString::fromLatin1(GetParam());
    // The delimiter is set on both sides, here in the screen's parameters and below in the test
    // manager. If they differed, the answer would be cut into the wrong fields. The commit comes
    // with the first NotaRomaneio call.
    Sql(QStringLiteral("UPDATE VELDA_NFE.PARAMETROS SET EDOC_DELIMITADOR = '%1'").arg(delimitador));
    manager.SetDelimitador(delimitador);
    QStringList chaves;
    for (int i = 21; i <= 23; ++i) {
        chaves << Chave("55", "1", QStringLiteral("%1").arg(i, 9, 10, QLatin1Char('0')));
        NotaRomaneio(i, "D", chaves.last(), {{"NNF_B08", QStringLiteral("'%1'").arg(i)}});
    }
    manager.SetResultadoEnvio(chaves[0], {{"nprotenvio", "150260000000021"}, {"dtautorizacao", "10/03/2026 09:40:00"},
                                          {"xmldestinatario", "<![CDATA[<nfeProc>21</nfeProc>]]>"}});
    manager.SetResultadoEnvio(chaves[1], {{"nprotenvio", "150260000000022"}, {"dtautorizacao", "10/03/2026 09:40:01"},
                                          {"xmldestinatario", "<![CDATA[<nfeProc>22</nfeProc>]]>"}});
    // Blanks the batch number of the third document, so a consult filtered by batch 1 does not
    // return it. This is how a sent note ends up without an answer line.
    manager.SetResultadoEnvio(chaves[2], {{"lote", ""}});
    // A document of the same batch number that belongs to no selected note.
    EdocManagerServer::Documento alheio;
    // Carries batch 1 and the authorised state, so the consult does return it, but its key belongs
    // to no note in the database. It must neither change a note nor create one.
    alheio.campos = {{"chave", Chave("55", "1", "000000099")}, {"lote", "1"}, {"situacao", "AUTORIZADA"}, {"cstat", "100"}};
    manager.AdicionaDocumento("nfe", alheio);
    NoRomaneio([&](TF_eDoc& t) {
        Marca(t, {21, 22, 23});
        ui::testing::UserClick(*t.btnEnvia);
    });
    EXPECT_EQ(CampoNota(21, "SITUACAO").toString(), "A");
    EXPECT_EQ(CampoNota(21, "NUMERO_PROTOCOLO").toString(), "150260000000021");
    // CampoNota puts its second argument into the SELECT as an expression, so the date can be
    // formatted by the database and compared as text with the scripted value.
    EXPECT_EQ(CampoNota(21, "TO_CHAR(DATA_AUTORIZACAO, 'DD/MM/YYYY HH24:MI:SS')").toString(), "10/03/2026 09:40:00");
    EXPECT_EQ(CampoNota(21, "ARQUIVO_NFE").toString(), "<nfeProc>21</nfeProc>");
    EXPECT_EQ(CampoNota(22, "SITUACAO").toString(), "A");
    EXPECT_EQ(CampoNota(22, "ARQUIVO_NFE").toString(), "<nfeProc>22</nfeProc>");
    // The note without an answer stays in processing with its earlier XML untouched, so it can be
    // settled later through the resolve button instead of being taken for refused or authorised.
    EXPECT_EQ(CampoNota(23, "SITUACAO").toString(), "P");
    EXPECT_EQ(CampoNota(23, "ARQUIVO_NFE").toString(), "XML ANTIGO");
    // Still three notes, which shows that the unrelated document 99 was passed over and not
    // inserted.
    EXPECT_EQ(Valor("SELECT COUNT(*) FROM VELDA_NFE.NOTA_FISCAL").toInt(), 3);
}

INSTANTIATE_TEST_SUITE_P(EnvioNFe, RetornoLote, ::testing::Values("|", ";"),
                         [](const ::testing::TestParamInfo<const char*>& i) {
                             // GoogleTest accepts only letters, digits and underscores in these
                             // names, so the delimiters are turned into words.
                             return std::string(i.param[0] == '|' ? "Barra" : "PontoEVirgula");
                         });

TEST_F(EnvioNFe, AnEpecNoteReceivedIsDiscardedAndSentAloneOnceWithTheModeIgnored) {
    const QString chave = Chave("55", "4", "000000041");
    NotaRomaneio(41, "D", chave, {{"NNF_B08", "'41'"}});
    manager.SetModoOperacao("nfe", "EPEC");
    const std::map<QString, QString> epecRecebido = {
        {"situacao", "RECEBIDA"}, {"cstat", "124"}, {"xmotivo", "Evento EPEC RECEBIDO pelo Sistema"}};
    // The same answer is queued twice, one for each expected send. With a single entry, the second
    // send would fall back on the manager's default answer and the note would not remain in
    // processing.
    manager.SetResultadoEnvio(chave, epecRecebido);
    manager.SetResultadoEnvio(chave, epecRecebido);
    NoRomaneio([&](TF_eDoc& t) {
        EXPECT_EQ(t.comboModo->Text(), "EPEC");
        // A contingency mode without a reason is refused before the send, as the case
        // ContingenciaSemMotivo shows. The text is also checked at the end in
        // CONTINGENCIA_JUSTIFICATIVA.
        t.ComboBoxMotivoContingencia->SetText("Sefaz fora do ar");
        Marca(t, {41});
        ui::testing::UserClick(*t.btnEnvia);
    });
    const auto envios = Pedidos("/ManagerAPIWeb/nfe/envia");
    // Exactly two sends. The second is answered with the same received status as the first, and
    // must not set off a third.
    ASSERT_EQ(envios.size(), 2u);
    const QStringList primeiro = QString::fromStdString(envios[0].Campo("arquivo")).split(kCrLf);
    const QStringList segundo = QString::fromStdString(envios[1].Campo("arquivo")).split(kCrLf);
    EXPECT_EQ(primeiro.mid(0, 2), (QStringList{"NumLote=1", "Formato=tx2"}));
    EXPECT_EQ(primeiro.last(), "SALVAR");
    // The re-send is a new batch with its own number 2, not a repetition of batch 1.
    EXPECT_EQ(segundo.mid(0, 3), (QStringList{"NumLote=2", "Formato=tx2", "INCLUIR"}));
    // The line ignorarmodo=true stands after the last SALVAR, so it applies to the batch and is no
    // part of the note's block. The first send ends with SALVAR and lacks it.
    EXPECT_EQ(segundo.mid(segundo.size() - 2), (QStringList{"SALVAR", "ignorarmodo=true"}));
    ASSERT_EQ(Pedidos("/ManagerAPIWeb/nfe/descarta").size(), 1u);
    EXPECT_EQ(QString::fromStdString(Pedidos("/ManagerAPIWeb/nfe/descarta")[0].Campo("chaveNota")), chave);
    // After the second receipt without authorisation the note waits in processing, with form of
    // issue 4 and the clerk's reason recorded.
    EXPECT_EQ(CampoNota(41, "SITUACAO").toString(), "P");
    EXPECT_EQ(CampoNota(41, "FORMA_EMISSAO").toInt(), 4);
    EXPECT_EQ(CampoNota(41, "CONTINGENCIA_JUSTIFICATIVA").toString(), "Sefaz fora do ar");
}

// ---------------------------------------------------------------- resolve

namespace {

// One resolve case: the starting key, the manager's behaviour, and the end state of the note with
// the requests that must or must not have been made.
struct CasoResolve {
    const char* caso;
    bool comChave;
    // Applied after the standard document 51 has been added, so a case can override a single path
    // and leave the rest of the answers as they are.
    std::function<void(EdocManagerServer&)> manager;  // the manager's answers
    QString situacaoFinal;
    int descartes;
    int formaEmissaoFinal;
    // Whether a resolve request must reach the manager. It is false both when the note has no key
    // to ask about and when the manager is down, although those two cases end in different states.
    bool pedeResolve;
};

}  // namespace

// Runs the resolve cases on top of the common fixture; all the differences between them sit in
// CasoResolve.
class Resolve : public EnvioNFe, public ::testing::WithParamInterface<CasoResolve> {};

TEST_P(Resolve, AProcessingNoteIsSettledByWhatTheManagerAnswers) {
    const CasoResolve& c = GetParam();
    const QString chave = Chave("55", "1", "000000051");
    NotaRomaneio(51, "P", c.comChave ? chave : QString(), {});
    // Sets the key to NULL outright, so the case does not depend on how an empty key text is
    // stored.
    if (!c.comChave) Sql("UPDATE VELDA_NFE.NOTA_FISCAL SET CHAVE_ACESSO = NULL WHERE ID_NOTA_FISCAL = 51");
    // Starts from form of issue 4, so a reset to 1 is visible. Just the case OutraExcecao expects
    // that reset; the others must keep 4.
    Sql("UPDATE VELDA_NFE.NOTA_FISCAL SET FORMA_EMISSAO = 4 WHERE ID_NOTA_FISCAL = 51");
    conexao->commit();
    EdocManagerServer::Documento d;
    // The manager's record starts as ENVIADA, not as authorised. In the case Autorizada the note
    // therefore reaches 'A' through the resolve request and not by a plain consult of a finished
    // document.
    d.campos = {{"chave", chave}, {"situacao", "ENVIADA"}, {"cstat", "103"}, {"xmotivo", "Lote recebido"},
                {"nnf", "51"}, {"serie", "1"}, {"nprotenvio", "150260000000051"},
                {"dtautorizacao", "10/03/2026 09:45:00"}, {"xml", "<nfeProc>51</nfeProc>"}};
    manager.AdicionaDocumento("nfe", d);
    c.manager(manager);
    QStringList vermelhas;
    NoRomaneio([&](TF_eDoc& t) {
        // The manager is stopped only once the screen is open, because opening makes requests of
        // its own. The failure thus falls on the resolve and not on the opening.
        if (QString(c.caso) == "ManagerFora") manager.Stop();
        Marca(t, {51});
        ui::testing::UserClick(*t.btnResolve);
        for (int i = 0; i < t.RichProgresso->Lines().Count(); ++i)
            if (t.RichProgresso->LineAttributes(i).Color == ui::clRed) vermelhas << t.RichProgresso->Lines()[i];
    });
    // Three outcomes: authorised, back to typing, or left in processing. With the manager out of
    // reach the note must stay in 'P', because nothing is known about what became of it.
    EXPECT_EQ(CampoNota(51, "SITUACAO").toString(), c.situacaoFinal);
    EXPECT_EQ(int(Pedidos("/ManagerAPIWeb/nfe/descarta").size()), c.descartes);
    EXPECT_EQ(CampoNota(51, "FORMA_EMISSAO").toInt(), c.formaEmissaoFinal);
    EXPECT_EQ(!Pedidos("/ManagerAPIWeb/nfe/resolve").empty(), c.pedeResolve);
    if (!c.comChave) {
        EXPECT_TRUE(manager.Requisicoes().size() <= 2u);  // the opening's mode and certificate only
    }
    // Staying in processing must not be silent: the failed contact has to leave at least one red
    // line on the log.
    if (QString(c.caso) == "ManagerFora") {
        EXPECT_FALSE(vermelhas.isEmpty());
    }
}

INSTANTIATE_TEST_SUITE_P(
    EnvioNFe, Resolve,
    ::testing::Values(
        CasoResolve{"Autorizada", true, [](EdocManagerServer&) {}, "A", 0, 4, true},
        CasoResolve{"SemChave", false, [](EdocManagerServer&) {}, "D", 0, 4, false},
        CasoResolve{"HandleDesconhecido", true,
                    [](EdocManagerServer& m) {
                        // The reply has the form EXCEPTION, class name, message, separated by
                        // bars. This class means that the manager does not know the document, so
                        // the note returns to typing with nothing to discard and its form of issue
                        // kept.
                        m.RespondeCaminho("/ManagerAPIWeb/nfe/resolve",
                                          "EXCEPTION|EspdManNFeHandleNotFoundException|Handle não encontrado");
                    },
                    "D", 0, 4, true},
        CasoResolve{"OutraExcecao", true,
                    [](EdocManagerServer& m) {
                        // Another exception class on the same path. Here the manager does hold the
                        // document, so one discard request is expected before the note goes back
                        // to typing, and the form of issue returns to 1.
                        m.RespondeCaminho("/ManagerAPIWeb/nfe/resolve", "EXCEPTION|EspdManException|Falha na SEFAZ");
                    },
                    "D", 1, 1, true},
        CasoResolve{"ManagerFora", true, [](EdocManagerServer&) {}, "P", 0, 4, false}),
    [](const ::testing::TestParamInfo<CasoResolve>& i) { return std::string(i.param.caso); });

TEST_F(EnvioNFe, ResolveOutsideTheNormalModeIsRefusedBeforeAnyRequest) {
    // Three modes run in one test, so each round first has to remove what the previous one left:
    // requests, dialogs, the screen and the rows.
    for (const char* modo : {"EPEC", "FSDA", "SVCRS"}) {
        manager.SetModoOperacao("nfe", modo);
        manager.LimpaRequisicoes();
        dialogs.ClearCalls();
        // The previous round's screen is destroyed before its rows are deleted beneath it. In the
        // first round there is none yet.
        if (tela) tela.reset();
        // Note 52 is inserted again in each round under the same id, so the note, its exit row and
        // its view row must all go first. NotaRomaneio commits the deletions together with the new
        // rows.
        Sql("DELETE FROM VELDA_NFE.NOTA_FISCAL");
        Sql("DELETE FROM VELDA_MAT.NOTA_SAIDA");
        Sql("DELETE FROM VELDA_NFE.V_NFE_TX2");
        NotaRomaneio(52, "P", Chave("55", "1", "000000052"), {});
        NoRomaneio([&](TF_eDoc& t) {
            dialogs.ClearCalls();
            ui::testing::UserClick(*t.btnResolve);
        });
        EXPECT_EQ(dialogs.Texts(), QStringList{"Atenção! Somente é possível utilizar o Resolve no modo Normal!"}) << modo;
        // The refusal has to come before the consult that a resolve would otherwise make, and the
        // note must remain in processing.
        EXPECT_TRUE(Pedidos("/ManagerAPIWeb/nfe/consulta").empty()) << modo;
        EXPECT_EQ(CampoNota(52, "SITUACAO").toString(), "P");
    }
}

TEST_F(EnvioNFe, AResolveOfTwoHundredNotesPassesTheCountCheck) {
    for (int i = 1; i <= 200; ++i) {
        // Inserted directly instead of through Nota, so that CHAVE_ACESSO stays unset. With 200
        // notes this also avoids a view row and a commit for each.
        Sql(QStringLiteral("INSERT INTO VELDA_NFE.NOTA_FISCAL (ID_NOTA_FISCAL, CODIGO_EMPRESA, SITUACAO, NUMERO_DOCUMENTO, "
                           "SERIE, FORMA_EMISSAO) VALUES (%1, 1, 'P', %1, '1', 1)")
                .arg(1000 + i));
        Sql(QStringLiteral("INSERT INTO VELDA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, ID_NOTA_FISCAL, "
                           "SEQUENCIAL_ROMANEIO) VALUES (%1, 1, %1, 900)")
                .arg(1000 + i));
    }
    conexao->commit();
    NoRomaneio([&](TF_eDoc& t) {
        dialogs.ClearCalls();
        // Four times the limit of the send goes through without a box, so the count of 50 belongs
        // to "Envia" and not to "Resolve".
        ui::testing::UserClick(*t.btnResolve);
    });
    EXPECT_TRUE(dialogs.Texts().isEmpty()) << dialogs.Texts().join(" / ").toStdString();
    // Without keys every note goes back to typing, with no request.
    EXPECT_EQ(Valor("SELECT COUNT(*) FROM VELDA_NFE.NOTA_FISCAL WHERE SITUACAO = 'D'").toInt(), 200);
    EXPECT_TRUE(Pedidos("/ManagerAPIWeb/nfe/resolve").empty());
}

// ---------------------------------------------------------------- selection buttons

// An incoming NF-e (origin 'ES') whose entry category moves no stock and has no reversal movement stops
// the send before anything goes to the manager; the entry note's own origin letters play no part.
TEST_F(EnvioNFe, AnIncomingNoteWhoseCategoryMovesNoStockNeedsItsReversalMovement) {
    // One incoming note: whether its category updates stock, the category's reversal movement as
    // an SQL word, and whether the send must go through.
    struct Caso {
        int nota;
        const char* atualizaEstoque;
        const char* estorno;
        bool enviada;
    };
    // Only the combination 'N' with no movement is refused (41). A movement of 12 cures it (42),
    // and a category that does update stock needs none (43).
    const Caso casos[] = {{41, "N", "NULL", false}, {42, "N", "12", true}, {43, "S", "NULL", true}};
    // The category row gets the same number as the note, so %1 becomes 41 in the refused case and
    // the message reads "41-COMPRA SEM ESTOQUE".
    const QString mensagem = QStringLiteral(
        "Atenção! Operação não permitida! É necessário parametrizar o Tipo de Movimentação de Estorno(Saída) na "
        "Categoria da Nota!\r\nCategoria de Entrada: %1-COMPRA SEM ESTOQUE");
    for (const Caso& c : casos) {
        const QString chave = Chave("55", "1", QStringLiteral("%1").arg(c.nota, 9, 10, QLatin1Char('0')));
        NotaRomaneio(c.nota, "D", chave,
                     {{"NNF_B08", QStringLiteral("'%1'").arg(c.nota)}, {"SERIE_B07", "'1'"}, {"TPNF_B11", "'0'"}});
        // ORIGEM 'ES' on the fiscal note and type 0 mark it as incoming. NotaRomaneio had set type
        // 1, so this has to come after it.
        Sql(QStringLiteral("UPDATE VELDA_NFE.NOTA_FISCAL SET ORIGEM = 'ES', TIPO_DOCUMENTO = 0 WHERE ID_NOTA_FISCAL = %1")
                .arg(c.nota));
        // The stock letter is quoted in the statement but the movement is not, because it must
        // arrive as NULL or as a number.
        Sql(QStringLiteral("INSERT INTO VELDA_MAT.CATEGORIA_NOTA_ENTRADA (SEQUENCIAL_CATEGORIA_NOTA_ENT, DESCRICAO, "
                           "ATUALIZA_ESTOQUE_ENTRADA, TIPO_MOVIMENTACAO_CANCELAMENTO) VALUES (%1, 'COMPRA SEM ESTOQUE', "
                           "'%2', %3)")
                .arg(c.nota)
                .arg(c.atualizaEstoque, c.estorno));
        // The entry note has origin 'D', unlike the 'ES' of the fiscal note. The check has to
        // follow the fiscal note's origin, so this letter must not switch it off.
        Sql(QStringLiteral("INSERT INTO VELDA_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPRESA, ID_NOTA_FISCAL, "
                           "SEQUENCIAL_CATEGORIA_NOTA_ENT, ORIGEM) VALUES (%1, 1, %1, %1, 'D')")
                .arg(c.nota));
        conexao->commit();
        // The notes of earlier rounds stay on the loading list, and their requests would be
        // counted too. Clearing them here and ticking just this round's note keeps the rounds
        // apart.
        manager.LimpaRequisicoes();
        QStringList log, vermelhas;
        NoRomaneio([&](TF_eDoc& t) {
            Marca(t, {c.nota});
            ui::testing::UserClick(*t.btnEnvia);
            log = Log(t);
            for (int i = 0; i < t.RichProgresso->Lines().Count(); ++i)
                if (t.RichProgresso->LineAttributes(i).Color == ui::clRed) vermelhas << t.RichProgresso->Lines()[i];
        });
        // The opening log line must appear in all three cases, which proves that the check ran.
        // The closing line appears only where it passed, so a skipped check cannot be mistaken for
        // a passed one.
        EXPECT_TRUE(log.contains("Validando Categoria da Nota de Entrada")) << c.nota;
        EXPECT_EQ(log.contains("Categoria da Nota de Entrada Validada!!"), c.enviada) << c.nota;
        EXPECT_EQ(Pedidos("/ManagerAPIWeb/nfe/envia").size(), c.enviada ? 1u : 0u) << c.nota;
        EXPECT_EQ(vermelhas.join("\r\n").contains(mensagem.arg(c.nota)), !c.enviada)
            << c.nota << ": " << vermelhas.join(" / ").toStdString();
        // A refused note must have no stored block, so the check stops the send before the block
        // is written to the note.
        if (!c.enviada) { EXPECT_TRUE(CampoNota(c.nota, "ARQUIVO_TX2").isNull()); }
    }
}

// Fixture for the tick, untick and invert buttons. It fills the loading list with notes whose
// preset is predictable and reads the ticks back from the grid's dataset.
class SelecaoRomaneio : public EnvioNFe {
  protected:
    // Notes 201..200+n of the loading list, the even ones authorised (not preset).
    void Notas(int n) {
        // Odd numbers are in typing and even ones authorised, so for n = 6 the opening ticks 201,
        // 203 and 205. No view row is created, because these tests never build a block.
        for (int i = 1; i <= n; ++i) {
            Nota(200 + i, i % 2 ? "D" : "A", Chave("55", "1", QStringLiteral("%1").arg(200 + i, 9, 10, QLatin1Char('0'))),
                 i);
            Sql(QStringLiteral("INSERT INTO VELDA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, ID_NOTA_FISCAL, "
                               "SEQUENCIAL_ROMANEIO) VALUES (%1, 1, %1, 900)")
                    .arg(200 + i));
        }
        conexao->commit();
    }
    // The ids ticked, in the grid's order.
    static QList<int> Marcadas(TF_eDoc& t) {
        // Walks the dataset that the grid shows. A filter in force hides its rows from this walk
        // as well, so a test that wants the ticks of hidden rows must lift the filter first.
        QList<int> ids;
        for (t.Q_Romaneio.First(); !t.Q_Romaneio.Eof(); t.Q_Romaneio.Next())
            if (t.Q_Romaneio.FieldByName("SEL")->AsInteger() == 1) ids << t.Q_Romaneio.FieldByName("ID_NOTA_FISCAL")->AsInteger();
        return ids;
    }
    // The ids 201 to 200+n in ascending order, which matches the grid's order for the notes
    // created by Notas.
    static QList<int> Primeiras(int n) {
        QList<int> ids;
        for (int i = 1; i <= n; ++i) ids << 200 + i;
        return ids;
    }
};

TEST_F(SelecaoRomaneio, SelectAllOverFiftyNotesAsksAndYesTicksOnlyTheFirstFiftyShown) {
    // One more than 50, the smallest number at which the question must appear.
    Notas(51);
    NoRomaneio([&](TF_eDoc& t) {
        dialogs.ClearCalls();
        dialogs.Answer(ui::mrYes);
        ui::testing::UserClick(*t.b_SelecionarTodos);
        // Fatal within the handler: a failure leaves the handler, and the next line, which reads
        // the last recorded dialog, is not run on an empty record.
        ASSERT_EQ(dialogs.Texts(), QStringList{"Deseja selecionar apenas as 50 primeiras NFe´s ?"});
        EXPECT_EQ(dialogs.Calls().back().caption, "Atenção");
        EXPECT_EQ(Marcadas(t), Primeiras(50));

        // "No" does not cancel. It declines the limit, so all 51 rows are ticked, including the
        // 51st that "Yes" had left out.
        dialogs.Answer(ui::mrNo);
        ui::testing::UserClick(*t.b_SelecionarTodos);
        EXPECT_EQ(Marcadas(t), Primeiras(51));

        dialogs.ClearCalls();
        // Unticking asks nothing, even with more than 50 rows, and must clear rows ticked by the
        // preset as well as those ticked by the button.
        ui::testing::UserClick(*t.b_DesmarcarTodos);
        EXPECT_TRUE(dialogs.Texts().isEmpty());
        EXPECT_TRUE(Marcadas(t).isEmpty());
    });
}

TEST_F(SelecaoRomaneio, FiftyNotesAreAllTickedWithoutQuestionAndInvertFlipsEachRow) {
    Notas(50);
    NoRomaneio([&](TF_eDoc& t) {
        dialogs.ClearCalls();
        ui::testing::UserClick(*t.b_SelecionarTodos);
        EXPECT_TRUE(dialogs.Texts().isEmpty());
        EXPECT_EQ(Marcadas(t), Primeiras(50));
        ui::testing::UserClick(*t.b_DesmarcarTodos);
        // Starts from a known pair, one note in typing (201) and one authorised (204), to show
        // that inverting goes by the tick alone and not by the note's state. The other 48 must end
        // up ticked.
        EnvioNFe::Marca(t, {201, 204});
        ui::testing::UserClick(*t.b_InverterSelecao);
        QList<int> esperadas = Primeiras(50);
        esperadas.removeAll(201);
        esperadas.removeAll(204);
        EXPECT_EQ(Marcadas(t), esperadas);
    });
}

TEST_F(SelecaoRomaneio, RowsHiddenByAFilterAreNeverTouched) {
    Notas(6);
    NoRomaneio([&](TF_eDoc& t) {
        // Preset: the typed notes 201, 203, 205 are ticked.
        ASSERT_EQ(Marcadas(t), (QList<int>{201, 203, 205}));
        // Shows the rows 201 to 204 and hides 205 and 206. Of the hidden ones, 205 is ticked by
        // the preset and 206 is not, so a change to either would be noticed.
        auto filtro = [](data::Dataset& d, bool& aceita) { aceita = d.FieldByName("ID_NOTA_FISCAL")->AsInteger() <= 204; };
        t.Q_Romaneio.OnFilterRecord = filtro;
        t.Q_Romaneio.SetFiltered(true);
        // Among the rows shown, 201 and 203 lose their tick and 202 and 204 gain one. The hidden
        // 205 keeps its tick, which gives 202, 204, 205.
        ui::testing::UserClick(*t.b_InverterSelecao);
        // Lifted before reading, since Marcadas would otherwise skip the hidden rows, and set
        // again for the next click.
        t.Q_Romaneio.SetFiltered(false);
        EXPECT_EQ(Marcadas(t), (QList<int>{202, 204, 205}));
        t.Q_Romaneio.SetFiltered(true);
        ui::testing::UserClick(*t.b_DesmarcarTodos);
        t.Q_Romaneio.SetFiltered(false);
        // Unticking reopens the rows (their presets back), then unticks only the rows shown.
        EXPECT_EQ(Marcadas(t), (QList<int>{205}));
    });
}

// ---------------------------------------------------------------- undo invoicing

namespace {

// The screen with its reclassification webhook observed: what was committed when it ran.
class TelaComWebhook : public TF_eDoc {
  public:
    using TF_eDoc::TF_eDoc;
    // Replaces the real call. Each entry records the loading list, the state letter, whether a
    // transaction was open and how many notes were left at that moment, which makes the order of
    // commit and notification checkable afterwards.
    void enviarWebhookReclassificacao(double romaneio, const QString& situacao) override {
        chamadas << QStringLiteral("%1 %2 transacao=%3 notas=%4")
                        .arg(romaneio)
                        .arg(situacao)
                        .arg(Data_Base().InTransaction() ? 1 : 0)
                        .arg(Data_Base().Handle()->selectValue("SELECT COUNT(*) FROM VELDA_NFE.NOTA_FISCAL").toInt());
        // Thrown after the entry has been recorded, so a failing call still counts in chamadas.
        if (!falha.isEmpty()) throw rtl::Exception(falha);
    }
    QStringList chamadas;
    // Text of the error to throw. While it is unset the webhook succeeds.
    QString falha;
};

}  // namespace

// Three invoiced notes, 61 to 63, each with its own order 601 to 603, and a screen whose webhook
// calls can be inspected. The third order is a redelivery, which changes both the questions asked
// and the states that may be undone.
class DesfazFaturamento : public EnvioNFe {
  protected:
    void SetUp() override {
        EnvioNFe::SetUp();
        for (int i = 1; i <= 3; ++i) {
            // For i = 3 the REENTREGA flag is 1. NotaRomaneio below receives the order's number as
            // its last argument, so that note 63 hangs on the redelivery order.
            Sql(QStringLiteral("INSERT INTO VELDA_VEN.PEDIDO (SEQUENCIAL_PEDIDO, CODIGO_EMPRESA, REENTREGA) VALUES (%1, 1, %2)")
                    .arg(600 + i)
                    .arg(i == 3 ? 1 : 0));
            NotaRomaneio(60 + i, "D", Chave("55", "1", QStringLiteral("%1").arg(60 + i, 9, 10, QLatin1Char('0'))), {},
                         600 + i);
        }
        // Remembers the address before handing the screen over. Ownership goes to the caller, so
        // webhook is a plain observer and points to the latest screen opened.
        fabrica = [this] {
            auto t = std::make_unique<TelaComWebhook>(nullptr);
            webhook = t.get();
            return t;
        };
    }
    int Notas() { return Valor("SELECT COUNT(*) FROM VELDA_NFE.NOTA_FISCAL").toInt(); }
    // Null until a screen has been opened through fabrica, and valid only as long as that screen
    // lives. It is not deleted here.
    TelaComWebhook* webhook = nullptr;
};

TEST_F(DesfazFaturamento, TheTickedNotesAreUndoneAndCommittedBeforeTheWebhookIsTold) {
    Sql("INSERT INTO VELDA_MAT.ITEM_ENTRADA (SEQUENCIAL_ITEM_ENTRADA, SEQUENCIAL_NOTA_ENTRADA, CODIGO_MATERIAL, QUANTIDADE) "
        "VALUES (1, 500, 7, 100)");
    // Rows of entry 500. For material 7, note 61 holds 30 units and note 99 holds 50, out of the
    // 100 that entered, so 100 - 30 - 50 = 20 are available on both rows. The third row is another
    // material and must not be affected.
    Sql("INSERT INTO VELDA_VEN.CONTROLE_ICMSST_RETIDO VALUES (1, 500, 7, 61, 30, 20)");
    Sql("INSERT INTO VELDA_VEN.CONTROLE_ICMSST_RETIDO VALUES (2, 500, 7, 99, 50, 20)");
    Sql("INSERT INTO VELDA_VEN.CONTROLE_ICMSST_RETIDO VALUES (3, 500, 8, 98, 10, 5)");
    conexao->commit();
    NoRomaneio([&](TF_eDoc& t) {
        // All three are ticked, the redelivery included, so the extra question about redelivery
        // orders left out does not come and one answer is enough.
        Marca(t, {61, 62, 63});
        dialogs.ClearCalls();
        dialogs.Answer(ui::mrYes);
        ui::testing::UserClick(*t.btnDesfazer);
    });
    EXPECT_EQ(dialogs.Texts(), (QStringList{"Deseja desfazer o faturamento da(s) nota(s) selecionada(s)?",
                                            "Processamento Concluído!"}));
    // The falling count 2, 1, 0 with transacao=0 shows that each note is removed and committed
    // separately and its webhook called after that, not one commit for all at the end.
    EXPECT_EQ(webhook->chamadas, (QStringList{"900 D transacao=0 notas=2", "900 D transacao=0 notas=1",
                                              "900 D transacao=0 notas=0"}));
    // A rollback of the session must bring nothing back, so the checks below see what was really
    // committed.
    conexao->rollback();
    EXPECT_EQ(Notas(), 0);
    EXPECT_EQ(Valor("SELECT COUNT(*) FROM VELDA_MAT.NOTA_SAIDA").toInt(), 0);
    // The undone note's control rows go; the other notes' rows of that entry and material get what is left.
    EXPECT_EQ(Valor("SELECT COUNT(*) FROM VELDA_VEN.CONTROLE_ICMSST_RETIDO WHERE SEQUENCIAL_NOTA_SAIDA = 61").toInt(), 0);
    // With note 61 gone, 50 of the 100 units are still used by note 99, so its row must show 100 -
    // 50 = 50 available instead of 20. Material 8 keeps its 5.
    EXPECT_EQ(Valor("SELECT UNIDADES_DISPONIVEIS FROM VELDA_VEN.CONTROLE_ICMSST_RETIDO WHERE ID_CONTROLE_ICMSST_RETIDO = 2")
                  .toDouble(),
              50.0);
    EXPECT_EQ(Valor("SELECT UNIDADES_DISPONIVEIS FROM VELDA_VEN.CONTROLE_ICMSST_RETIDO WHERE ID_CONTROLE_ICMSST_RETIDO = 3")
                  .toDouble(),
              5.0);
}

TEST_F(DesfazFaturamento, AWebhookErrorStopsTheLoopAndTheNotesAlreadyUndoneStayUndone) {
    QString erro;
    // The error leaves the click handler and arrives at the application's exception hook. The test
    // records the text there instead of catching the exception around the click.
    ui::Application::Instance().OnException = [&](const std::exception& e) { erro = QString::fromUtf8(e.what()); };
    NoRomaneio([&](TF_eDoc& t) {
        // Set inside the handler, because webhook gets its value only when the screen is created.
        webhook->falha = "recurso fora do ar";
        // Note 63 is left out, and its redelivery order brings the second question. Both answers
        // have to be queued before the click.
        Marca(t, {61, 62});
        dialogs.Answer(ui::mrYes);
        dialogs.Answer(ui::mrYes);  // the redelivery order left out
        ui::testing::UserClick(*t.btnDesfazer);
    });
    EXPECT_EQ(erro, "Erro ao comunicar com o WebHooks \rrecurso fora do ar");
    // One call for two ticked notes: the error on the first ends the loop, so 62 is never started.
    EXPECT_EQ(webhook->chamadas.size(), 1);
    conexao->rollback();
    // Note 61 was committed before its webhook failed, so it stays undone, while 62 is intact.
    // Asking for COUNT(*) gives 0 or 1 where a plain column of a missing note would have no row to
    // read.
    EXPECT_EQ(CampoNota(61, "COUNT(*)").toInt(), 0);
    EXPECT_EQ(CampoNota(62, "COUNT(*)").toInt(), 1);
}

TEST_F(DesfazFaturamento, RefusalsAndAnswersThatStopTheUndo) {
    // One stop: the notes ticked, the answers queued in order, and the exact list of boxes
    // expected.
    struct Caso {
        const char* caso;
        QList<int> marcadas;
        QList<int> respostas;
        QStringList textos;
    };
    // The first two cases stop before any question, so they need no answers. The last one agrees
    // to the first question and declines the second, about the redelivery order of note 63 that
    // was not ticked.
    const QList<Caso> casos = {
        {"autorizada", {61, 62}, {}, {"Somente é permitido Desfazer o faturamento de notas fiscais em digitaçao!"}},
        {"nenhuma", {}, {}, {"Selecione uma nota para prosseguir!"}},
        {"nao", {61}, {ui::mrNo}, {"Deseja desfazer o faturamento da(s) nota(s) selecionada(s)?"}},
        {"reentrega", {61}, {ui::mrYes, ui::mrNo},
         {"Deseja desfazer o faturamento da(s) nota(s) selecionada(s)?",
          "Atenção! Este Romaneio possui pedidos de Reentrega que não foram selecionados. Deseja continuar?"}},
    };
    // Note 62 becomes authorised while its order is no redelivery, which makes it ineligible. The
    // other cases do not tick it.
    Sql("UPDATE VELDA_NFE.NOTA_FISCAL SET SITUACAO = 'A' WHERE ID_NOTA_FISCAL = 62");
    conexao->commit();
    for (const Caso& c : casos) {
        NoRomaneio([&](TF_eDoc& t) {
            Marca(t, c.marcadas);
            // Each round opens a new screen, so earlier boxes are dropped first and the answers
            // queued afterwards, just before the click that uses them.
            dialogs.ClearCalls();
            for (int r : c.respostas) dialogs.Answer(r);
            ui::testing::UserClick(*t.btnDesfazer);
        });
        EXPECT_EQ(dialogs.Texts(), c.textos) << c.caso;
        // All three notes must survive each round. The rounds share the same rows, so a wrong
        // removal in one would also disturb the next.
        EXPECT_EQ(Notas(), 3) << c.caso;
        EXPECT_TRUE(webhook->chamadas.isEmpty()) << c.caso;
    }
}

TEST_F(DesfazFaturamento, ARedeliveryAuthorisedNoteMayBeUndoneAndAPackageRefusalRollsBack) {
    // Authorised like the refused note in the test above, but its order 603 is a redelivery, so
    // the state alone must not stop it with a box.
    Sql("UPDATE VELDA_NFE.NOTA_FISCAL SET SITUACAO = 'A' WHERE ID_NOTA_FISCAL = 63");
    // A blocking row for order 602 makes the database package refuse note 62 with ORA-20001, after
    // the screen's own checks have passed.
    Sql("INSERT INTO VELDA_VEN.PEDIDO_BLOQUEIO_DESFAZER VALUES (602, 'Pedido com carga expedida.')");
    conexao->commit();
    QString erro;
    ui::Application::Instance().OnException = [&](const std::exception& e) { erro = QString::fromUtf8(e.what()); };
    NoRomaneio([&](TF_eDoc& t) {
        Marca(t, {62, 63});
        dialogs.Answer(ui::mrYes);
        ui::testing::UserClick(*t.btnDesfazer);
    });
    EXPECT_TRUE(erro.contains("ORA-20001: Pedido com carga expedida.")) << erro.toStdString();
    // Clears whatever the test's session still holds before counting, so the three notes found are
    // the committed ones. The webhook must not have been told either, since nothing was undone.
    conexao->rollback();
    EXPECT_EQ(Notas(), 3);
    EXPECT_TRUE(webhook->chamadas.isEmpty());
}

// ---------------------------------------------------------------- e-mail and XML export

class EmailExportacao : public EnvioNFe {
  protected:
    // Two notes on one loading list: 123 is authorised and may be mailed and exported, 12 is in
    // typing and may not. The tests combine them to reach the refusals.
    void SetUp() override {
        EnvioNFe::SetUp();
        chave = Chave("55", "1", "000000123");
        NotaRomaneio(123, "A", chave, {});
        // The document number is set to 123 as well, since the subject line and the log messages
        // name the note by it.
        Sql("UPDATE VELDA_NFE.NOTA_FISCAL SET NUMERO_DOCUMENTO = 123 WHERE ID_NOTA_FISCAL = 123");
        Nota(12, "D", Chave("55", "1", "000000012"));
        Sql("INSERT INTO VELDA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, ID_NOTA_FISCAL, SEQUENCIAL_ROMANEIO) "
            "VALUES (12, 1, 12, 900)");
        conexao->commit();
    }
    QString chave;
};

TEST_F(EmailExportacao, OneEmailRequestPerBillingAddressOfTheRecipient) {
    // Three addresses of type 'FA' and one of type 'CO'. The first three must each give a separate
    // request, and the fourth must give none.
    Sql("INSERT INTO VELDA_VEN.ENTIDADE_EMAIL (ID_ENTIDADE_EMAIL, ID_ENTIDADE, EMAIL, TIPO_MAIL) VALUES (1, 70, 'a@boacompra.com.br', 'FA')");
    Sql("INSERT INTO VELDA_VEN.ENTIDADE_EMAIL (ID_ENTIDADE_EMAIL, ID_ENTIDADE, EMAIL, TIPO_MAIL) VALUES (2, 70, 'b@boacompra.com.br', 'FA')");
    Sql("INSERT INTO VELDA_VEN.ENTIDADE_EMAIL (ID_ENTIDADE_EMAIL, ID_ENTIDADE, EMAIL, TIPO_MAIL) VALUES (3, 70, 'c@boacompra.com.br', 'FA')");
    Sql("INSERT INTO VELDA_VEN.ENTIDADE_EMAIL (ID_ENTIDADE_EMAIL, ID_ENTIDADE, EMAIL, TIPO_MAIL) VALUES (4, 70, 'x@boacompra.com.br', 'CO')");
    conexao->commit();
    QStringList verdes;
    NoRomaneio([&](TF_eDoc& t) {
        Marca(t, {123});
        dialogs.ClearCalls();
        dialogs.Answer(ui::mrYes);
        ui::testing::UserClick(*t.btnReenvia);
        for (int i = 0; i < t.RichProgresso->Lines().Count(); ++i)
            if (t.RichProgresso->LineAttributes(i).Color == ui::clGreen) verdes << t.RichProgresso->Lines()[i];
    });
    EXPECT_EQ(dialogs.Texts(), QStringList{"Deseja reenviar o email da nota Fiscal eletrônica?"});
    const auto emails = Pedidos("/ManagerAPIWeb/nfe/email");
    ASSERT_EQ(emails.size(), 3u);
    QStringList destinos;
    for (const auto& e : emails) {
        destinos << QString::fromStdString(e.Campo("EmailDestinatario"));
        EXPECT_EQ(QString::fromStdString(e.Campo("ChaveNota")), chave);
        EXPECT_EQ(QString::fromStdString(e.Campo("Assunto")), "NOTA FISCAL ELETRÔNICA : 123");
        // Here the text has no blank at the end, unlike the Texto line inside the batch block.
        EXPECT_EQ(QString::fromStdString(e.Campo("Texto")), "Segue em anexo o XML e o PDF da Nota Fiscal Eletrônica");
        EXPECT_EQ(e.Campo("AnexaPDF"), "1");
        // Pins the order of the form fields as well as their presence. EmailCCo and EmailCC have
        // to be sent although no copy address is involved.
        std::vector<std::string> nomes;
        for (const auto& [n, v] : e.formulario) nomes.push_back(n);
        EXPECT_EQ(nomes, (std::vector<std::string>{"EmailDestinatario", "ChaveNota", "EmailCCo", "EmailCC", "Assunto",
                                                   "Texto", "AnexaPDF"}));
    }
    EXPECT_EQ(destinos, (QStringList{"a@boacompra.com.br", "b@boacompra.com.br", "c@boacompra.com.br"}));
    // One green line per address, not per note, so the same text is expected three times.
    EXPECT_EQ(verdes, QStringList(3, "Email enviado com sucesso! Nota: 123 ! Destinatário :SUPERMERCADO BOA COMPRA LTDA"));
}

TEST_F(EmailExportacao, EmailRefusalsAndARecipientWithoutAddress) {
    QStringList vermelhas;
    NoRomaneio([&](TF_eDoc& t) {
        // One unsuitable note is enough to refuse the whole selection. The message names just 12,
        // so the clerk knows which one to untick.
        Marca(t, {12, 123});
        dialogs.ClearCalls();
        ui::testing::UserClick(*t.btnReenvia);
        EXPECT_EQ(dialogs.Texts(), QStringList{"Para a(s) nota(s) 12 selecionada(s) não é permitido envio de email! Somente "
                                               "é permitido enviar e-mail de notas fiscais Autorizadas ou Canceladas! "});
        Marca(t, {});
        dialogs.ClearCalls();
        ui::testing::UserClick(*t.btnReenvia);
        EXPECT_EQ(dialogs.Texts(), QStringList{"Atenção! Selecione uma nota para prosseguir! "});
        // The note is suitable, but its recipient has no address in this test. The question is
        // still asked and answered, and the lack then appears as a red line instead of a box.
        Marca(t, {123});
        dialogs.Answer(ui::mrYes);
        ui::testing::UserClick(*t.btnReenvia);
        for (int i = 0; i < t.RichProgresso->Lines().Count(); ++i)
            if (t.RichProgresso->LineAttributes(i).Color == ui::clRed) vermelhas << t.RichProgresso->Lines()[i];
    });
    EXPECT_TRUE(Pedidos("/ManagerAPIWeb/nfe/email").empty());
    EXPECT_EQ(vermelhas,
              QStringList{"Não  existe email cadastrado para destinatário: SUPERMERCADO BOA COMPRA LTDA, nota :123"});
}

TEST_F(EmailExportacao, ExportWritesEachNotesXmlIntoTheChosenFolder) {
    // The folder is created for this test and removed with its contents when the object goes out
    // of scope, so the file has to be read before the test ends.
    QTemporaryDir pasta;
    EdocManagerServer::Documento d;
    // The XML holds accented letters, and the file is read back as UTF-8 below, so an export in
    // another encoding would fail the comparison.
    d.campos = {{"chave", chave}, {"situacao", "AUTORIZADA"}, {"xml", "<nfeProc versao=\"4.00\">123 ção</nfeProc>"}};
    manager.AdicionaDocumento("nfe", d);
    QStringList log;
    NoRomaneio([&](TF_eDoc& t) {
        Marca(t, {123});
        dialogs.ClearCalls();
        dialogs.Answer(ui::mrYes);
        // Answers the folder choice that follows the confirmation. Both answers are queued before
        // the click, because the click runs through both dialogs.
        dialogs.AnswerFile(pasta.path());
        ui::testing::UserClick(*t.btnExporta);
        log = Log(t);
    });
    EXPECT_EQ(dialogs.Texts(), QStringList{"Deseja realmente Exportar o XML?"});
    // The file is named after the access key with the ending .xml, and not after the note's
    // number.
    QFile arquivo(pasta.filePath(chave + ".xml"));
    ASSERT_TRUE(arquivo.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(arquivo.readAll()), "<nfeProc versao=\"4.00\">123 ção</nfeProc>");
    EXPECT_EQ(log.last(), "Xml gerado com Sucesso no caminho: " + pasta.path());
}

TEST_F(EmailExportacao, ExportRefusalsAndAnExceptionReplyStopTheExport) {
    QTemporaryDir pasta;
    // Fixes the reply of the XML path to an exception for the whole test. The first click is
    // refused before any request, so the reply matters for the second click alone.
    manager.RespondeCaminho("/ManagerAPIWeb/nfe/xml", "EXCEPTION|EspdManException|XML indisponível");
    QStringList vermelhas;
    NoRomaneio([&](TF_eDoc& t) {
        Marca(t, {12, 123});
        dialogs.ClearCalls();
        ui::testing::UserClick(*t.btnExporta);
        EXPECT_EQ(dialogs.Texts(), QStringList{"A(s) nota(s) 12 selecionada(s) não podem ser exportadas! Somente é "
                                               "permitido exportar XML de notas fiscais Autorizadas ou Canceladas! "});
        Marca(t, {123});
        dialogs.ClearCalls();
        dialogs.Answer(ui::mrYes);
        dialogs.AnswerFile(pasta.path());
        ui::testing::UserClick(*t.btnExporta);
        // The box shows the exception's class and message separated by a blank, without the
        // EXCEPTION word and the bars of the raw reply.
        EXPECT_EQ(dialogs.Texts(), (QStringList{"Deseja realmente Exportar o XML?",
                                                "Problemas ao exportar XML!\rEspdManException XML indisponível"}));
        for (int i = 0; i < t.RichProgresso->Lines().Count(); ++i)
            if (t.RichProgresso->LineAttributes(i).Color == ui::clRed) vermelhas << t.RichProgresso->Lines()[i];
        // The button must be usable again after a failure, so a clerk can retry without reopening
        // the screen.
        EXPECT_TRUE(t.btnExporta->Enabled());
    });
    // No file may be left behind for a failed export, not even one holding the exception text.
    EXPECT_FALSE(QFile::exists(pasta.filePath(chave + ".xml")));
    EXPECT_TRUE(vermelhas.join("\r").contains("Problemas ao exportar XML!")) << vermelhas.join(" / ").toStdString();
}

// ---------------------------------------------------------------- TX2 rules, payment parts and utilities

class RegrasTX2 : public EnvioNFe {
  protected:
    // One plain note, 71, sold through an intermediary and issued with series '919'. Several tests
    // rely on that series being just outside the range allowed to individual issuers, and others
    // set it to '1' first.
    void SetUp() override {
        EnvioNFe::SetUp();
        chave = Chave("55", "1", "000000071");
        NotaRomaneio(71, "D", chave, {{"NNF_B08", "'71'"}, {"SERIE_B07", "'919'"}, {"TPNF_B11", "'1'"}});
        Sql("INSERT INTO VELDA_VEN.CATEGORIA_PEDIDO (SEQUENCIAL_CATEGORIA_PEDIDO, DESCRICAO, CNPJ_INTERMEDIADOR, "
            "IDENTIFICACAO_PERFIL) VALUES (3, 'MARKETPLACE', '99888777000166', 'LOJA-1')");
        Sql("UPDATE VELDA_NFE.NOTA_FISCAL SET CATEGORIA = 3, UTILIZA_INTERMEDIADOR = 1 WHERE ID_NOTA_FISCAL = 71");
        conexao->commit();
        // Fixes the clock, so that the validity dates used by the tests stay before or after "now"
        // whatever day the tests run.
        RelogioLocal = [] { return kAgora; };
    }
    // The clock hook is shared beyond this fixture, so it is taken off before the base tears down;
    // otherwise later tests would run with the fixed time.
    void TearDown() override {
        RelogioLocal = nullptr;
        EnvioNFe::TearDown();
    }
    // Adds a start date for a technical note, for document model '55'. The version is formatted as
    // a number, so 1 becomes "1" and 1.1 becomes "1.1" in the statement.
    void Vigencia(const QString& nota, double versao, const QString& data) {
        Sql(QStringLiteral("INSERT INTO VELDA_PDV.VIGENCIA_NOTA_TECNICA VALUES ('%1', 1, '55', %2, 'P', "
                           "TO_DATE('%3', 'DD/MM/YYYY'))")
                .arg(nota)
                .arg(versao)
                .arg(data));
        conexao->commit();
    }
    // Builds the block of note 71 without ticking, sending or storing it. A new screen is used for
    // each call, so changed parameters are not hidden by values that an earlier screen has already
    // read. Errors raised while building reach the caller.
    QStringList Bloco() {
        auto t = TelaConectada();
        TNFe nfe;
        nfe.id_nota = 71;
        t->montarTX2NFe(nfe);
        return nfe.NFe;
    }
    QString chave;
};

TEST_F(RegrasTX2, TheIntermediaryIndicatorAndPartsFollowTheTechnicalNotesValidity) {
    // Not in force: no indicator line, no intermediary in the payment.
    QStringList bloco = Bloco();
    EXPECT_FALSE(bloco.join("\n").contains("indIntermed_b25c")) << bloco.join(" | ").toStdString();
    EXPECT_FALSE(bloco.contains("INCLUIRPARTE=YB"));
    const qsizetype ya = bloco.indexOf("INCLUIRPARTE=YA");
    // indexOf gives -1 when the part is missing, and mid would then compare lines from the start
    // of the block, so the test stops here instead.
    ASSERT_GE(ya, 0);
    EXPECT_EQ(bloco.mid(ya, 4), (QStringList{"INCLUIRPARTE=YA", "TPAG_YA02=99", "VPAG_YA03=1000.00", "SALVARPARTE=YA"}));

    // In force (1.00 for the payment check, 1.10 for the indicator): the sale through the intermediary.
    Vigencia("2020.006", 1, "01/01/2025");
    Vigencia("2020.006", 1.1, "01/01/2025");
    bloco = Bloco();
    EXPECT_TRUE(bloco.contains("indIntermed_b25c=1")) << bloco.join(" | ").toStdString();
    const qsizetype yaVigente = bloco.indexOf("INCLUIRPARTE=YA");
    ASSERT_GE(yaVigente, 0);
    // The intermediary's CNPJ appears twice: in the payment part, next to the integration mark,
    // and in the YB part that follows it with the profile name.
    EXPECT_EQ(bloco.mid(yaVigente, 10),
              (QStringList{"INCLUIRPARTE=YA", "TPAG_YA02=99", "VPAG_YA03=1000.00", "TPINTEGRA_YA04a=1",
                           "CNPJ_YA05=99888777000166", "SALVARPARTE=YA", "INCLUIRPARTE=YB", "CNPJ_YB02=99888777000166",
                           "idCadIntTran_YB03=LOJA-1", "SALVARPARTE=YB"}));
}

TEST_F(RegrasTX2, CardCheckoutBrandsAreCodedByTheirWord) {
    // The card road needs a chain of rows: order 701 uses collection kind 9 of type 'CT' with
    // CHECKOUT integration, the accrediting company is found under the same word, and the exit
    // note is tied to the order.
    Sql("INSERT INTO VELDA_FIN.ESPECIE_COBRANCA (ID_ESPECIE_COBRANCA, DESCRICAO, TIPO, TIPO_INTEGRACAO_API) "
        "VALUES (9, 'CARTAO', 'CT', 'CHECKOUT')");
    Sql("INSERT INTO VELDA_FIN.CREDENCIADORA_CARTAO VALUES (1, 'CHECKOUT', '01027058000191')");
    Sql("INSERT INTO VELDA_VEN.PEDIDO (SEQUENCIAL_PEDIDO, CODIGO_EMPRESA, ID_ESPECIE_COBRANCA) VALUES (701, 1, 9)");
    Sql("UPDATE VELDA_MAT.NOTA_SAIDA SET SEQUENCIAL_PEDIDO = 701 WHERE ID_NOTA_FISCAL = 71");
    conexao->commit();
    // The list covers lower-case input and an unknown name, which must fall back to code 99. A
    // name that merely contains other words must not be taken for a known brand.
    const QList<QPair<QString, QString>> bandeiras = {
        {"VISA", "01"}, {"ALELO", "10"}, {"elo", "06"}, {"HIPER", "17"}, {"BANCO X", "99"}};
    int id = 1;
    for (const auto& [bandeira, codigo] : bandeiras) {
        // Earlier transactions stay in the table, so from the second round on the order has
        // several. The expected lines name the newest, which can be told by the id alone since
        // DATA is NULL in all of them.
        Sql(QStringLiteral("INSERT INTO VELDA_VEN.HISTORICO_TRANSACAO_CARTAO (ID_HISTORICO_TRANSACAO_CARTAO, SEQUENCIAL_PEDIDO, "
                           "BANDEIRA, CODIGO_AUTORIZACAO, DATA) VALUES (%1, 701, '%2', 'AUT%1', NULL)")
                .arg(id++)
                .arg(bandeira));
        conexao->commit();
        const QStringList bloco = Bloco();
        const qsizetype ya = bloco.indexOf("INCLUIRPARTE=YA");
        ASSERT_GE(ya, 0) << bandeira.toStdString();
        // id was already raised when the row was inserted, so id - 1 is the current transaction:
        // the first round expects AUT1 with code 01.
        EXPECT_EQ(bloco.mid(ya, 9),
                  (QStringList{"INCLUIRPARTE=YA", "TPAG_YA02=03", "VPAG_YA03=1000.00", "TPINTEGRA_YA04A=1",
                               "CNPJ_YA05=01027058000191", "TBAND_YA06=" + codigo,
                               QStringLiteral("CAUT_YA07=AUT%1").arg(id - 1), "VTROCO_YA09=0.00", "SALVARPARTE=YA"}))
            << bandeira.toStdString();
    }
}

TEST_F(RegrasTX2, APaymentCodeNotYetValidStopsTheSendAndPutsTheNoteBackInTyping) {
    // The start lies after the fixed clock, so the code 17 set below is not yet allowed.
    Vigencia("2020.006", 1, "01/04/2026");
    Sql("UPDATE VELDA_NFE.NOTA_FISCAL SET FORMA_PGTO_SEFAZ = '17' WHERE ID_NOTA_FISCAL = 71");
    // Replaces '919' with an ordinary series, so the payment code is the one thing left that can
    // stop the send.
    Sql("UPDATE VELDA_NFE.V_NFE_TX2 SET SERIE_B07 = '1' WHERE ID_NOTA_FISCAL = 71");
    conexao->commit();
    QStringList vermelhas;
    NoRomaneio([&](TF_eDoc& t) {
        Marca(t, {71});
        ui::testing::UserClick(*t.btnEnvia);
        for (int i = 0; i < t.RichProgresso->Lines().Count(); ++i)
            if (t.RichProgresso->LineAttributes(i).Color == ui::clRed) vermelhas << t.RichProgresso->Lines()[i];
    });
    EXPECT_EQ(vermelhas, QStringList{"Atenção! Os Códigos de Meio de Pagamento (16, 17, 18 e 19) só estarão válidos a "
                                     "partir do dia 01/04/2026 para o ambiente de ."});
    // The message goes to the log and not to a box, the note returns to typing so that it can be
    // corrected, and no request is made.
    EXPECT_EQ(CampoNota(71, "SITUACAO").toString(), "D");
    EXPECT_TRUE(Pedidos("/ManagerAPIWeb/nfe/envia").empty());
    EXPECT_TRUE(dialogs.Texts().isEmpty()) << dialogs.Texts().join(" / ").toStdString();
}

TEST_F(RegrasTX2, IndividualIssuersSendOnlySeries920To969) {
    Sql("INSERT INTO VELDA_VEN.PARAMETROS (CODIGO_EMPRESA, TIPO_PESSOA) VALUES (1, 'F')");
    conexao->commit();
    // The four series lie on both sides of each limit: 919 and 970 are refused, 920 and 969
    // accepted, so both ends of the range are included.
    const QList<QPair<QString, bool>> series = {{"919", false}, {"920", true}, {"969", true}, {"970", false}};
    for (const auto& [serie, aceita] : series) {
        Sql(QStringLiteral("UPDATE VELDA_NFE.V_NFE_TX2 SET SERIE_B07 = '%1' WHERE ID_NOTA_FISCAL = 71").arg(serie));
        conexao->commit();
        // One body serves both outcomes. If Bloco returns, the series must be an accepted one; if
        // it throws, it must be a refused one and the message has to name it.
        try {
            Bloco();
            EXPECT_TRUE(aceita) << serie.toStdString();
        } catch (const std::exception& e) {
            EXPECT_FALSE(aceita) << serie.toStdString();
            EXPECT_EQ(QString::fromUtf8(e.what()),
                      "Atenção! Série " + serie +
                          " não permitida para emitente Pessoa Física. Para este tipo de emitente utilize série entre 920 "
                          "e 969");
        }
    }
    // With the issuer changed to a legal person the rule must not apply at all, so series 1, far
    // outside the range, has to pass.
    Sql("UPDATE VELDA_VEN.PARAMETROS SET TIPO_PESSOA = 'J'");
    Sql("UPDATE VELDA_NFE.V_NFE_TX2 SET SERIE_B07 = '1'");
    conexao->commit();
    EXPECT_NO_THROW(Bloco());
}

TEST_F(RegrasTX2, ANoteWithoutKeyStopsTheBlockAndABlankKeyIsNeverSent) {
    Sql("UPDATE VELDA_NFE.NOTA_FISCAL SET CHAVE_ACESSO = NULL WHERE ID_NOTA_FISCAL = 71");
    conexao->commit();
    try {
        Bloco();
        // Reached if no exception came, which would mean that a block was built without an access
        // key.
        ADD_FAILURE() << "built";
    } catch (const std::exception& e) {
        // The message is one text with its lines parted by CR. The third one has to point the
        // clerk to "Resolve", and the count is checked before the lines are indexed.
        const QStringList linhas = QString::fromUtf8(e.what()).split('\r');
        ASSERT_GE(linhas.size(), 3);
        EXPECT_EQ(linhas[0], "Atenção! A Chave de acesso não foi gerada corretamente!");
        EXPECT_EQ(linhas[1], "A nota não tem chave de acesso.");
        EXPECT_TRUE(linhas[2].contains("\"Resolve\"")) << linhas[2].toStdString();
    }
    EXPECT_TRUE(CampoNota(71, "ARQUIVO_TX2").isNull());
}

TEST_F(RegrasTX2, AnItemWithADrawbackOnlyHasOneExportPartAndTheDocumentModelDefaultsTo55) {
    // The item has a drawback number but no export rows. One detExport part with that number is
    // expected, without a nested ExportInd and without the direct nDraw and nRE lines that note
    // 11's second item has.
    Sql("INSERT INTO VELDA_NFE.V_NFE_ITEM_TX2 (ID_ITEM_NOTA, ID_NOTA_FISCAL, CPROD_I02, NUMERO_DRAWNBACK) "
        "VALUES (711, 71, '7', '20269999')");
    conexao->commit();
    QStringList bloco = Bloco();
    const qsizetype item = bloco.indexOf("INCLUIRITEM");
    ASSERT_GE(item, 0);
    EXPECT_EQ(bloco.mid(item, 9), (QStringList{"INCLUIRITEM", "nItem_H02=1", "cProd_I02=7", "cEAN_I03=SEM GTIN",
                                               "cEANTrib_I12=SEM GTIN", "INCLUIRPARTE=detExport", "nDraw_I51=20269999",
                                               "SALVARPARTE=detExport", "SALVARITEM"}));
    auto t = TelaConectada();
    // The note has no model yet and gets the default 55. The same screen is asked again after the
    // change and must answer 65, so the value may not be kept from the first call.
    EXPECT_EQ(t->modeloEfdNota(71), "55");
    Sql("INSERT INTO VELDA_FIS.MODELO_DOCUMENTO_EFD (ID_MODELO_DOCUMENTO_EFD, CODIGO) VALUES (4, '65')");
    Sql("UPDATE VELDA_NFE.NOTA_FISCAL SET ID_MODELO_DOCUMENTO_EFD = 4 WHERE ID_NOTA_FISCAL = 71");
    Sql("COMMIT");
    EXPECT_EQ(t->modeloEfdNota(71), "65");
}

TEST_F(RegrasTX2, TheTaxableUnitPrintSwitchFollowsTheSelectedNotesItems) {
    // Note 71 has the same unit for sale and tax, while the item of note 72 has two different
    // ones. Note 72 needs no row in NOTA_FISCAL for this, as the selection is given by id.
    Sql("INSERT INTO VELDA_NFE.ITEM_NOTA (ID_ITEM_NOTA, ID_NOTA_FISCAL, UNIDADE_MEDIDA, UNIDADE_TRIBUTAVEL) VALUES (1, 71, 'KG', 'KG')");
    Sql("INSERT INTO VELDA_NFE.ITEM_NOTA (ID_ITEM_NOTA, ID_NOTA_FISCAL, UNIDADE_MEDIDA, UNIDADE_TRIBUTAVEL) VALUES (2, 72, 'CX', 'KG')");
    conexao->commit();
    struct Caso {
        QList<int> notas;
        bool forcado;
        const char* valor;
    };
    auto t = TelaConectada();
    // Equal units give 0, one differing item in the selection is enough for 1, and the environment
    // switch forces 1 even for equal units.
    for (const Caso& c : {Caso{{71}, false, "0"}, Caso{{71, 72}, false, "1"}, Caso{{71}, true, "1"}}) {
        // The chosen notes are passed through the selection list number 1. It is emptied first, or
        // the notes of the previous case would still count.
        LimpaClausulaIn(1);
        for (int n : c.notas) InsereClausulaIn(1, n);
        // The selection as the manager commits it.
        Sql("COMMIT");
        if (c.forcado) qputenv("CORVANA_EDOC_FORCAR_UNIDADE_TRIBUTADA", "1");
        // Opening the screen makes requests to the same path, so they are cleared to leave just
        // the one made by configurarUnidadeTributada.
        manager.LimpaRequisicoes();
        t->configurarUnidadeTributada();
        // Environment variables belong to the whole process, so the switch is removed at once and
        // cannot leak into the next case or another test.
        qunsetenv("CORVANA_EDOC_FORCAR_UNIDADE_TRIBUTADA");
        const auto pedidos = Pedidos("/ManagerAPIWeb/nfe/modo");
        ASSERT_EQ(pedidos.size(), 1u);
        EXPECT_EQ(pedidos[0].target, std::string("/ManagerAPIWeb/nfe/modo?ImprimirUnidadeTributada=") + c.valor);
    }
}

// vICMS_W04: "0" without an ICMS value or under the regime and monophasic zeros of vBC_W03, else the ICMS
// value less the poverty fund; a missing base zeroes vBC_W03 alone.
TEST_F(RegrasTX2, TheIcmsTotalIsZeroedOnlyWithoutValueOrUnderTheRegimeAndMonophasicConditions) {
    // One combination of base, ICMS value, tax regime and item CST, with the two lines expected.
    // Base and value are text because they must be able to say NULL.
    struct Caso {
        const char* caso;
        const char* base;
        const char* icms;
        int regime;
        const char* cstItem;
        QString vBC, vICMS;
    };
    // With a value of 120 and a fund of 5 the result is 115.00. A missing base zeroes the base
    // alone and a missing value zeroes the ICMS alone. Regime 1 with CST 101, and CST 002 under
    // regime 3, zero both, while CST 900 lifts the regime's zero.
    const Caso casos[] = {
        {"SemBase", "NULL", "120", 3, "000", "vBC_W03=0", "vICMS_W04=115.00"},
        {"ComBase", "1000", "120", 3, "000", "vBC_W03=1000.00", "vICMS_W04=115.00"},
        {"SemValor", "1000", "NULL", 3, "000", "vBC_W03=1000.00", "vICMS_W04=0"},
        {"SimplesSem900", "1000", "120", 1, "101", "vBC_W03=0", "vICMS_W04=0"},
        {"SimplesCom900", "1000", "120", 1, "900", "vBC_W03=1000.00", "vICMS_W04=115.00"},
        {"Monofasico", "1000", "120", 3, "002", "vBC_W03=0", "vICMS_W04=0"},
    };
    // Parameter row and item are inserted once and then updated in each round, so the rounds
    // differ just in the values of the table above.
    Sql("INSERT INTO VELDA_VEN.PARAMETROS (CODIGO_EMPRESA, REGIME_TRIBUTARIO) VALUES (1, 3)");
    Sql("INSERT INTO VELDA_NFE.ITEM_NOTA (ID_ITEM_NOTA, ID_NOTA_FISCAL, CST_ICMS) VALUES (7101, 71, '000')");
    for (const Caso& c : casos) {
        Sql(QStringLiteral("UPDATE VELDA_NFE.V_NFE_TX2 SET BASE_ICMS = %1, VALOR_ICMS = %2, VALOR_FCP = 5 "
                           "WHERE ID_NOTA_FISCAL = 71")
                .arg(c.base, c.icms));
        Sql(QStringLiteral("UPDATE VELDA_VEN.PARAMETROS SET REGIME_TRIBUTARIO = %1").arg(c.regime));
        Sql(QStringLiteral("UPDATE VELDA_NFE.ITEM_NOTA SET CST_ICMS = '%1' WHERE ID_ITEM_NOTA = 7101").arg(c.cstItem));
        conexao->commit();
        const QStringList bloco = Bloco();
        // On failure the lines of the field in question are printed, so the wrong value can be
        // seen without dumping the whole block.
        EXPECT_TRUE(bloco.contains(c.vBC)) << c.caso << ": " << bloco.filter("_W03").join(" ").toStdString();
        EXPECT_TRUE(bloco.contains(c.vICMS)) << c.caso << ": " << bloco.filter("_W04").join(" ").toStdString();
    }
}

TEST_F(RegrasTX2, TheTechnicalResponsiblesHashIsWrittenOnlyWithTheCodeTheSwitchAndTheNoteInForce) {
    // Sets the identifier and the switch, and the next statement the responsible party's CNPJ.
    // Together with the validity added below, all the conditions hold except the code, which comes
    // from the environment.
    Sql("UPDATE VELDA_NFE.PARAMETROS SET ENVIA_HASH_RESP_TECNICO = 1, ID_CSRT_RESP_TECNICO = '01'");
    Sql("UPDATE VELDA_NFE.V_NFE_TX2 SET SERIE_B07 = '1', CNPJ_ZD02 = '55666777000188'");
    conexao->commit();
    Vigencia("2020.005", 1.2, "01/06/2025");
    // The expected value is the Base64 form of the raw SHA-1 digest of the code followed directly
    // by the access key. Encoding the digest's hexadecimal text instead would give a longer and
    // different string.
    const QString esperado = QString::fromLatin1(
        QCryptographicHash::hash(("CSRT-SEGREDO-123" + chave).toUtf8(), QCryptographicHash::Sha1).toBase64());
    struct Caso {
        const char* codigo;
        int envia;
        bool escreve;
    };
    // One case with everything in place, one without the code and one with the switch off. Taking
    // away a single condition at a time shows that each of them is needed.
    for (const Caso& c : {Caso{"CSRT-SEGREDO-123", 1, true}, Caso{"", 1, false}, Caso{"CSRT-SEGREDO-123", 0, false}}) {
        Sql(QStringLiteral("UPDATE VELDA_NFE.PARAMETROS SET ENVIA_HASH_RESP_TECNICO = %1").arg(c.envia));
        conexao->commit();
        if (*c.codigo) qputenv("CORVANA_EDOC_CSRT", c.codigo);
        const QStringList bloco = Bloco();
        // Removed before the checks, so a failing expectation cannot leave the code set for the
        // next case.
        qunsetenv("CORVANA_EDOC_CSRT");
        // The responsible party's CNPJ is written in all the cases; only the identifier and the
        // hash depend on the conditions.
        EXPECT_TRUE(bloco.contains("CNPJ_ZD02=55666777000188"));
        EXPECT_EQ(bloco.contains("idCSRT_ZD08=01"), c.escreve) << c.codigo << c.envia;
        EXPECT_EQ(bloco.contains("hashCSRT_ZD09=" + esperado), c.escreve) << c.codigo << c.envia;
        // Looks for the key name alone, so a hash line with some other value is also noticed when
        // none may be written.
        EXPECT_EQ(bloco.join("\n").contains("hashCSRT_ZD09"), c.escreve);
    }
}

// ---------------------------------------------------------------- cattle purchase order

class OrdemCompraNFe : public EnvioNFe {
  protected:
    // Order 50 reaches its notes through settlement 5. Of the two notes, 81 gets type 0 (incoming)
    // and 82 type 1 (outgoing), from i - 1.
    void SetUp() override {
        EnvioNFe::SetUp();
        Sql("INSERT INTO VELDA_PEC.ORDEM_COMPRA_GADO (ID_ORDEM_COMPRA_GADO, CODIGO_EMPRESA) VALUES (50, 1)");
        Sql("INSERT INTO VELDA_PEC.ACERTO (ID_ACERTO, ID_ORDEM_COMPRA_GADO) VALUES (5, 50)");
        for (int i = 1; i <= 2; ++i) {
            Nota(80 + i, "D", Chave("55", "1", QStringLiteral("%1").arg(80 + i, 9, 10, QLatin1Char('0'))));
            Sql(QStringLiteral("UPDATE VELDA_NFE.NOTA_FISCAL SET SEQUENCIAL_NOTA = %1, TIPO_DOCUMENTO = %2 "
                               "WHERE ID_NOTA_FISCAL = %1")
                    .arg(80 + i)
                    .arg(i - 1));
            Sql(QStringLiteral("INSERT INTO VELDA_PEC.ACERTO_NOTA_FISCAL (ID_ACERTO, SEQUENCIAL_NOTA) VALUES (5, %1)").arg(80 + i));
        }
        conexao->commit();
    }
    void NaOrdem(const std::function<void(TF_eDoc&)>& acao) {
        // The screen runs modally inside gerenciarOrdemCompra, so the handler must be registered
        // before that call. It receives the general form, which is known here to be a TF_eDoc, and
        // returns mrOk to close it.
        dialogs.OnModal("TF_eDoc", [&](ui::Form& f) {
            acao(static_cast<TF_eDoc&>(f));
            return ui::mrOk;
        });
        tela = std::make_unique<TF_eDoc>(nullptr);
        // Limits the wait for the manager to two seconds, so a test that gets no answer fails
        // quickly instead of hanging.
        tela->TempoLimiteManagerMs = 2000;
        tela->gerenciarOrdemCompra(50);
    }
};

TEST_F(OrdemCompraNFe, AnIncomingAndAnOutgoingNoteAreNotSentTogether) {
    // No ticking is done: both notes are in typing and therefore already ticked when the screen
    // opens, which is just the mixture that must be refused.
    NaOrdem([&](TF_eDoc& t) {
        dialogs.ClearCalls();
        ui::testing::UserClick(*t.btnEnvia);
    });
    EXPECT_EQ(dialogs.Texts(),
              QStringList{"Por favor, selecione e envie primeiro a Nota de Entrada e depois a Nota de Devolução!"});
    EXPECT_TRUE(Pedidos("/ManagerAPIWeb/nfe/envia").empty());
    EXPECT_EQ(Valor("SELECT COUNT(*) FROM VELDA_NFE.NOTA_FISCAL WHERE SITUACAO = 'D'").toInt(), 2);
}

TEST_F(OrdemCompraNFe, GuidesAndAClosedInspectionApuracaoAreFoundWhenTheScreenOpens) {
    struct Caso {
        const char* caso;
        QStringList sql;
        bool guia, sigsif;
    };
    // The cases build on each other, as the rows of the earlier ones stay. The guide alone is not
    // enough without the parameter row added second, and the inspection counts once its state
    // changes from 'A' to 'F' in the last case. Their order must be kept.
    const QList<Caso> casos = {
        {"sem parametros", {"INSERT INTO VELDA_PEC.ORDEM_COMPRA_GUIA_REC_ICMS VALUES (50, 'G-1')"}, false, false},
        {"guia informada", {"INSERT INTO VELDA_PEC.PARAMETRO_ORDEM_COMPRA_GADO VALUES (1, 1)"}, true, false},
        {"apuracao aberta",
         {"INSERT INTO VELDA_PEC.LOTE_ABATE (ID_LOTE_ABATE, DATA_ABATE) VALUES (7, TO_DATE('09/03/2026', 'DD/MM/YYYY'))",
          "INSERT INTO VELDA_PEC.ACERTO_LOTE VALUES (5, 7)",
          "INSERT INTO VELDA_PCP.SIGSIF_APURACAO_ABATE VALUES (1, TO_DATE('09/03/2026', 'DD/MM/YYYY'), SYSDATE, 'A')",
          "INSERT INTO VELDA_PCP.SIGSIF_APURACAO_ABATE_LOTE VALUES (1, 7)"},
         true, false},
        {"apuracao fechada", {"UPDATE VELDA_PCP.SIGSIF_APURACAO_ABATE SET SITUACAO = 'F'"}, true, true},
    };
    for (const Caso& c : casos) {
        for (const QString& s : c.sql) Sql(s);
        conexao->commit();
        bool guia = false, sigsif = false;
        NaOrdem([&](TF_eDoc& t) {
            // Both flags are read while the screen is open and compared after it has closed,
            // together with the name of the case.
            guia = t.V_ExistGuiaRecolhimento;
            sigsif = t.V_ValidaSigSifApuracaoFechamentoAbate;
        });
        EXPECT_EQ(guia, c.guia) << c.caso;
        EXPECT_EQ(sigsif, c.sigsif) << c.caso;
    }
}

// ---------------------------------------------------------------- coupon payment parts

class PagamentoCupom : public EnvioNFe {
  protected:
    // A coupon with change of 5, three ways of paying and two card operators. Operator 1 is tied
    // to an entity that has a CNPJ and operator 2 to none, so the party's line can be told apart
    // from the brand.
    void SetUp() override {
        EnvioNFe::SetUp();
        Sql("INSERT INTO VELDA_PDV.PARAMETROS (CODIGO_EMPRESA, VERSAO_XML_NFCE, VERSAO_XML) VALUES (1, '4.00', '4.00')");
        Sql("INSERT INTO VELDA_PDV.CUPOM (ID_CUPOM, CODIGO_EMPRESA, VALOR_TROCO) VALUES (1, 1, 5)");
        Sql("INSERT INTO VELDA_PDV.FORMA_PAGAMENTO (ID_FORMA_PAGAMENTO, DESCRICAO, CODIGO_FORMA_PGTO_SEFAZ, DESC_MEIO_PAGAMENTO_SEFAZ, TIPO_PAGAMENTO) VALUES (1, 'DINHEIRO', '01', NULL, 1)");
        Sql("INSERT INTO VELDA_PDV.FORMA_PAGAMENTO (ID_FORMA_PAGAMENTO, DESCRICAO, CODIGO_FORMA_PGTO_SEFAZ, DESC_MEIO_PAGAMENTO_SEFAZ, TIPO_PAGAMENTO) VALUES (2, 'CARTAO DE CREDITO', '03', NULL, 3)");
        Sql("INSERT INTO VELDA_PDV.FORMA_PAGAMENTO (ID_FORMA_PAGAMENTO, DESCRICAO, CODIGO_FORMA_PGTO_SEFAZ, DESC_MEIO_PAGAMENTO_SEFAZ, TIPO_PAGAMENTO) VALUES (3, 'PIX', '17', NULL, 1)");
        Sql("INSERT INTO VELDA_PDV.ENTIDADE (ID_ENTIDADE, CPF_CNPJ) VALUES (9, '01425787000104')");
        Sql("INSERT INTO VELDA_PDV.CARTAO_OPERADORA VALUES (1, 'ALELO REFEICAO', 9, 1)");
        Sql("INSERT INTO VELDA_PDV.CARTAO_OPERADORA VALUES (2, 'ELO CREDITO', NULL, 1)");
        conexao->commit();
        RelogioLocal = [] { return kAgora; };
    }
    void TearDown() override {
        // As in RegrasTX2, the fixed clock has to be taken off before the base tears down.
        RelogioLocal = nullptr;
        EnvioNFe::TearDown();
    }
    // Adds one receipt to coupon 1. A null origin or operator is written as SQL NULL, and the
    // authorisation is AUT followed by the receipt's id, so the expected lines show which receipt
    // they come from. tef lists the card operations, separated by commas.
    void Recebimento(int id, int forma, double valor, const char* origem, const char* operadora, const char* tef) {
        Sql(QStringLiteral("INSERT INTO VELDA_PDV.CUPOM_RECEBIMENTO (ID_CUPOM_RECEBIMENTO, ID_CUPOM, ID_FORMA_PAGAMENTO, "
                           "VALOR, ORIGEM, ID_CARTAO_OPERADORA, ID_REDE, NOME_ADQUIRENTE, PROTOCOLO_AUTORIZACAO) VALUES "
                           "(%1, 1, %2, %3, %4, %5, 1, 'CIELO', 'AUT%1')")
                .arg(id)
                .arg(forma)
                .arg(valor)
                .arg(origem ? QStringLiteral("'%1'").arg(origem) : QStringLiteral("NULL"))
                .arg(operadora ? QString::fromLatin1(operadora) : QStringLiteral("NULL")));
        // Each operation needs its own key: the receipt's id times ten, plus one for CNC. Receipt
        // 3 with "CRT,CNC" gives the keys 30 and 31. An empty list adds nothing.
        for (const QString& t : QString::fromLatin1(tef).split(',', Qt::SkipEmptyParts))
            Sql(QStringLiteral("INSERT INTO VELDA_PDV.TEF_OPERACAO VALUES (%1, %2, '%3')").arg(id * 10 + (t == "CNC")).arg(id).arg(t));
        conexao->commit();
    }
    // GerarPagamentoTX2NFCe changes the list it is given, so the copy is passed in and returned.
    // The default starts with an indicator line, to show whether the method keeps it or takes it
    // out.
    QStringList Partes(QStringList lote = {"INCLUIR", "indIntermed_b25c=0"}) {
        auto t = TelaConectada();
        t->GerarPagamentoTX2NFCe(lote, 1);
        return lote;
    }
};

TEST_F(PagamentoCupom, CardReceiptsFirstThenManualOnesAndACancelledTefWritesNothing) {
    // The cash receipt has the lowest id and yet is expected after the card receipt 2. Receipt 3
    // was cancelled and must leave no part, and receipt 4, with origin "M", comes last with
    // tpIntegra_YA04a=2.
    Recebimento(1, 1, 50, nullptr, nullptr, "");
    Recebimento(2, 2, 30, "T", "1", "CRT");
    Recebimento(3, 2, 20, "T", "2", "CRT,CNC");
    Recebimento(4, 2, 25, "M", "2", "");
    const QStringList lote = Partes();
    // No validity is stored, so the indicator line is gone and no CNPJ_YA05 appears. The cash
    // payment is the 50 received plus the change of 5, which is then stated in vTroco_YA09.
    EXPECT_TRUE(MesmasLinhas(lote, {"INCLUIR", "INCLUIRPARTE=YA", "tPag_YA02=03", "vPag_YA03=30.00", "tpIntegra_YA04a=1",
                                    "tBand_YA06=10", "cAut_YA07=AUT2", "SALVARPARTE=YA", "INCLUIRPARTE=YA", "tPag_YA02=01",
                                    "vPag_YA03=55.00", "vTroco_YA09=5.00", "SALVARPARTE=YA", "INCLUIRPARTE=YA",
                                    "tPag_YA02=03", "vPag_YA03=25.00", "tpIntegra_YA04a=2", "tBand_YA06=06",
                                    "cAut_YA07=AUT4", "SALVARPARTE=YA"}));
}

TEST_F(PagamentoCupom, InForceTheIntermediaryAndTheOperatorsPartyGoToThePayment) {
    // The coupon has its own validity table, read for model '65'. Both versions are needed here
    // too, one for the payment and one for the indicator.
    Sql("INSERT INTO VELDA_PDV.VIGENCIA_NOTA_TECNICA VALUES ('2020.006', 1, '65', 1, 'P', TO_DATE('01/01/2025', 'DD/MM/YYYY'))");
    Sql("INSERT INTO VELDA_PDV.VIGENCIA_NOTA_TECNICA VALUES ('2020.006', 1, '65', 1.1, 'P', TO_DATE('01/01/2025', 'DD/MM/YYYY'))");
    conexao->commit();
    Recebimento(2, 2, 30, "T", "1", "CRT");
    // In force, the indicator line stays in its place and the payment gains the CNPJ of the entity
    // behind operator 1.
    EXPECT_TRUE(MesmasLinhas(Partes(), {"INCLUIR", "indIntermed_b25c=0", "INCLUIRPARTE=YA", "tPag_YA02=03",
                                        "vPag_YA03=30.00", "tpIntegra_YA04a=1", "CNPJ_YA05=01425787000104",
                                        "tBand_YA06=10", "cAut_YA07=AUT2", "SALVARPARTE=YA"}));
    Sql("INSERT INTO VELDA_PDV.CATEGORIA_PEDIDO (SEQUENCIAL_CATEGORIA_PEDIDO, DESCRICAO, CNPJ_INTERMEDIADOR, IDENTIFICACAO_PERFIL) VALUES (4, 'APP', '99888777000166', 'APP-9')");
    // Once the coupon's category names an intermediary, that CNPJ takes the place of the
    // operator's in the payment, and a YB part with the profile is added after it.
    Sql("UPDATE VELDA_PDV.CUPOM SET SEQUENCIAL_CATEGORIA_PEDIDO = 4");
    conexao->commit();
    EXPECT_TRUE(MesmasLinhas(Partes({"INCLUIR", "indIntermed_b25c=1"}),
                             {"INCLUIR", "indIntermed_b25c=1", "INCLUIRPARTE=YA", "tPag_YA02=03", "vPag_YA03=30.00",
                              "tpIntegra_YA04a=1", "CNPJ_YA05=99888777000166", "tBand_YA06=10", "cAut_YA07=AUT2",
                              "SALVARPARTE=YA", "INCLUIRPARTE=YB", "CNPJ_YB02=99888777000166",
                              "idCadIntTran_YB03=APP-9", "SALVARPARTE=YB"}));
}

TEST_F(PagamentoCupom, BeforeTheValidityTheIndicatorGoesAndAFirstPixPaymentStopsTheSend) {
    Sql("INSERT INTO VELDA_PDV.VIGENCIA_NOTA_TECNICA VALUES ('2020.006', 1, '65', 1, 'P', TO_DATE('01/04/2026', 'DD/MM/YYYY'))");
    conexao->commit();
    Recebimento(1, 1, 50, nullptr, nullptr, "");
    // The indicator is given in capitals here and must be removed all the same, so the search for
    // it may not depend on letter case.
    EXPECT_TRUE(MesmasLinhas(Partes({"INCLUIR", "INDINTERMED_B25C=1"}),
                             {"INCLUIR", "INCLUIRPARTE=YA", "tPag_YA02=01", "vPag_YA03=55.00", "vTroco_YA09=5.00",
                              "SALVARPARTE=YA"}));
    // Turns the one receipt into a payment with code 17, which is not yet valid under the start
    // date stored above.
    Sql("UPDATE VELDA_PDV.CUPOM_RECEBIMENTO SET ID_FORMA_PAGAMENTO = 3");
    conexao->commit();
    auto t = TelaConectada();
    QStringList lote{"INCLUIR"};
    // The stop is an EAbort, the quiet kind of exception, so the reason has to be found on the
    // progress log. The list must come back unchanged, without a half-written payment part.
    EXPECT_THROW(t->GerarPagamentoTX2NFCe(lote, 1), rtl::EAbort);
    EXPECT_EQ(lote, QStringList{"INCLUIR"});
    EXPECT_EQ(t->RichProgresso->Lines().List(),
              QStringList{"Atenção! Os Códigos de Meio de Pagamento (16, 17, 18 e 19) só estarão válidos a partir do dia "
                          "01/04/2026 para o ambiente de ."});
}
