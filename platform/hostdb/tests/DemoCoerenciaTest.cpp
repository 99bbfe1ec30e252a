// The demo installation is one company's books: walked row by row, every NF-e record of an outgoing note
// agrees with its note (recipient, dates, number, series, value, and the parts of its access key that
// the note decides), every document's key is of its emission's month and its TX2 of its day, every entity has its name, every note of a loading list was invoiced from an order
// of that list that the invoicing screen lists, and the settings the screens save with are set; a note
// invoiced on it sends its issuer, the key's password, the demo's environment and its titles as billing;
// every company with receivables names the bank-withdrawal instruction a cancelled note's titles get, and
// such a note's title is cancelled, not received. A demo script added later that breaks one of these is
// named here by its rows.

#include <gtest/gtest.h>

#include <QStringList>

#include "platform/hostdb/Connection.h"
#include "platform/edocs/tests/NotaTx2Teste.h"
#include "platform/rtl/Relogio.h"

using hostdb::Connection;

namespace {

std::shared_ptr<Connection> Demo() {
    static std::shared_ptr<Connection> c = Connection::openMemory(true);
    return c;
}

// The rows a query returns, one line each, its columns joined by "|".
QStringList Linhas(const QString& sql);

// The rows as one text (empty when none), for messages that name them.
std::string Texto(const QString& sql) {
    return Linhas(sql).join(QStringLiteral("\n")).toStdString();
}

QStringList Linhas(const QString& sql) {
    auto q = Demo()->prepare(sql);
    q->execute();
    QStringList linhas;
    while (q->next()) {
        QStringList colunas;
        for (int i = 0; i < q->columnCount(); ++i) colunas << q->value(i).toString();
        linhas << colunas.join(u'|');
    }
    return linhas;
}

QString Digitos(const QString& texto) {
    QString d;
    for (const QChar ch : texto)
        if (ch.isDigit()) d += ch;
    return d;
}

// Check digit of the access key: weights 2 to 9 from the right, remainders 0 and 1 give 0.
int DigitoChave(const QString& base) {
    int soma = 0, peso = 2;
    for (int i = base.size() - 1; i >= 0; --i) {
        soma += base[i].digitValue() * peso;
        peso = peso == 9 ? 2 : peso + 1;
    }
    const int resto = soma % 11;
    return resto < 2 ? 0 : 11 - resto;
}

const char* const kNotas =
    "FROM VELDA_NFE.NOTA_FISCAL N JOIN VELDA_MAT.NOTA_SAIDA S ON S.ID_NOTA_FISCAL = N.ID_NOTA_FISCAL "
    "LEFT JOIN VELDA_FIN.CLIENTE C ON C.CODIGO_CLIENTE = S.CODIGO_CLIENTE "
    "LEFT JOIN VELDA_VEN.ENTIDADE D ON D.ID_ENTIDADE = N.ID_ENTIDADE_DEST "
    "WHERE N.CODIGO_EMPRESA IS NOT NULL AND NVL(N.EMITENTE, 0) = 0 ";

}  // namespace

TEST(DemoCoerencia, EveryNFeRecordNamesItsNotesCustomerDatesNumberAndValue) {
    ASSERT_GT(Linhas(QStringLiteral("SELECT N.ID_NOTA_FISCAL ") + kNotas).size(), 100);
    const struct {
        const char* regra;
        const char* divergentes;  // the rows that break it
    } regras[] = {
        {"recipient is the customer's entity",
         "SELECT N.ID_NOTA_FISCAL, S.CODIGO_CLIENTE, C.ID_ENTIDADE, N.ID_ENTIDADE_DEST %1 "
         "AND NVL(C.ID_ENTIDADE, -1) <> NVL(N.ID_ENTIDADE_DEST, -1)"},
        // (a note to a supplier names it by its tax id alone)
        {"the recipient's tax id is the entity's",
         "SELECT N.ID_NOTA_FISCAL, N.CNPJ_CPF_DEST, D.CPF_CNPJ %1 AND N.CNPJ_CPF_DEST IS NOT NULL "
         "AND N.ID_ENTIDADE_DEST IS NOT NULL "
         "AND REPLACE(REPLACE(REPLACE(N.CNPJ_CPF_DEST, '.', ''), '/', ''), '-', '') <> "
         "NVL(REPLACE(REPLACE(REPLACE(D.CPF_CNPJ, '.', ''), '/', ''), '-', ''), ' ')"},
        {"emission date is the note's",
         "SELECT N.ID_NOTA_FISCAL, N.DATA_EMISSAO, S.DATA_EMISSAO %1 "
         "AND NVL(TO_CHAR(N.DATA_EMISSAO, 'YYYYMMDD'), '-') <> NVL(TO_CHAR(S.DATA_EMISSAO, 'YYYYMMDD'), '-')"},
        {"departure is the note's, else its emission",
         "SELECT N.ID_NOTA_FISCAL, N.DATA_SAIDA_ENTRADA, S.DATA_SAIDA %1 "
         "AND NVL(TO_CHAR(N.DATA_SAIDA_ENTRADA, 'YYYYMMDD'), '-') <> "
         "NVL(TO_CHAR(NVL(S.DATA_SAIDA, S.DATA_EMISSAO), 'YYYYMMDD'), '-')"},
        {"number and series are the note's",
         "SELECT N.ID_NOTA_FISCAL, N.NUMERO_DOCUMENTO, S.NOTA_SAIDA, N.SERIE, S.SERIE %1 "
         "AND (NVL(N.NUMERO_DOCUMENTO, -1) <> NVL(S.NOTA_SAIDA, -1) OR NVL(N.SERIE, '-') <> NVL(S.SERIE, '-'))"},
        {"value is the note's", "SELECT N.ID_NOTA_FISCAL, N.VALOR_TOTAL, S.VALOR_TOTAL %1 "
                                "AND ROUND(NVL(N.VALOR_TOTAL, 0), 2) <> ROUND(NVL(S.VALOR_TOTAL, 0), 2)"},
        // (the invoicing screen counts a list's notes authorised by their outgoing notes)
        {"an authorised note's outgoing note is issued, not still generated",
         "SELECT N.ID_NOTA_FISCAL, S.SEQUENCIAL_NOTA_SAIDA, S.SITUACAO %1 AND N.SITUACAO = 'A' AND S.SITUACAO = 'G'"},
    };
    for (const auto& r : regras)
        EXPECT_EQ(Texto(QString::fromLatin1(r.divergentes).arg(QString::fromLatin1(kNotas))), "") << r.regra;
}

// The day a document of the key column dated by the date column is issued on, as SQL: one dated today
// (on the machine's clock or on its state's, which differ some hours of every day on a machine in another
// zone) is of today on its state's clock (Mato Grosso do Sul -04:00, the demo's others -03:00).
QString DiaEmitido(const QString& chave, const QString& data) {
    const auto dia = [](const QDate& d) { return QStringLiteral("TO_DATE('%1', 'YYYY-MM-DD')").arg(d.toString(Qt::ISODate)); };
    const QString noEstado = QStringLiteral("(CASE WHEN SUBSTR(%1, 1, 2) = '50' THEN %2 ELSE %3 END)")
                                 .arg(chave, dia(nfeteste::HojeNoEstado(QStringLiteral("50"))),
                                      dia(nfeteste::HojeNoEstado(QStringLiteral("35"))));
    return QStringLiteral("(CASE WHEN TRUNC(%1) IN (%2, %3) THEN %3 ELSE TRUNC(%1) END)")
        .arg(data, dia(rtl::HojeNaMaquina()), noEstado);
}

TEST(DemoCoerencia, EveryAccessKeyCarriesItsCompanyModelSeriesNumberAndCheckDigit) {
    // Key: cUF(2) AAMM(4) CNPJ(14) mod(2) serie(3) nNF(9) tpEmis(1) cNF(8) cDV(1).
    auto q = Demo()->prepare(QString(
        "SELECT N.ID_NOTA_FISCAL, N.CHAVE_ACESSO, ES.CODIGO_IBGE, E.CGC, M.CODIGO, S.SERIE, S.NOTA_SAIDA, "
        "TO_CHAR(" + DiaEmitido("N.CHAVE_ACESSO", "N.DATA_EMISSAO") + ", 'YYMM') "
        "FROM VELDA_NFE.NOTA_FISCAL N JOIN VELDA_MAT.NOTA_SAIDA S ON S.ID_NOTA_FISCAL = N.ID_NOTA_FISCAL "
        "JOIN VELDA_FIS.EMPRESA E ON E.CODIGO_EMPRESA = N.CODIGO_EMPRESA LEFT JOIN VELDA_MAT.ESTADO ES ON ES.UF = E.UF "
        "LEFT JOIN VELDA_FIS.MODELO_DOCUMENTO_EFD M ON M.ID_MODELO_DOCUMENTO_EFD = N.ID_MODELO_DOCUMENTO_EFD "
        "WHERE NVL(N.EMITENTE, 0) = 0 AND N.CHAVE_ACESSO IS NOT NULL"));
    q->execute();
    int chaves = 0;
    while (q->next()) {
        ++chaves;
        const QString id = q->value(0).toString(), chave = q->value(1).toString();
        ASSERT_EQ(chave.size(), 44) << id.toStdString();
        EXPECT_EQ(chave.left(2), q->value(2).toString()) << id.toStdString() << " cUF";
        EXPECT_EQ(chave.mid(2, 4), q->value(7).toString()) << id.toStdString() << " year and month of the note's emission";
        EXPECT_EQ(chave.mid(6, 14), Digitos(q->value(3).toString())) << id.toStdString() << " CNPJ";
        EXPECT_EQ(chave.mid(20, 2), q->value(4).toString()) << id.toStdString() << " model (the record names the EFD model its key carries)";
        EXPECT_EQ(chave.mid(22, 3).toInt(), q->value(5).toString().toInt()) << id.toStdString() << " series";
        EXPECT_EQ(chave.mid(25, 9).toLongLong(), q->value(6).toLongLong()) << id.toStdString() << " number";
        EXPECT_EQ(chave.mid(43, 1).toInt(), DigitoChave(chave.left(43))) << id.toStdString() << " check digit";
    }
    EXPECT_GT(chaves, 80);
}

TEST(DemoCoerencia, EveryDocumentsKeyIsOfItsEmissionsMonthWithItsCheckDigitAndItsXmlNamesIt) {
    // The NF-e records (outgoing or not), the CT-e, the MDF-e and the point of sale's coupons.
    const QString documentos = QStringLiteral(
        "SELECT 'NF-e ' || ID_NOTA_FISCAL, CHAVE_ACESSO, DATA_EMISSAO FROM VELDA_NFE.NOTA_FISCAL "
        "UNION ALL SELECT 'CT-e ' || ID_CTE, CHAVE_ACESSO, DATA_EMISSAO FROM VELDA_FIS.CTE "
        "UNION ALL SELECT 'MDF-e ' || ID_MDFE, CHAVE_ACESSO, DATA_EMISSAO FROM VELDA_FIS.MDFE "
        "UNION ALL SELECT 'NFC-e ' || ID_CUPOM, CHAVE_ACESSO, DATA_EMISSAO FROM VELDA_PDV.CUPOM");
    EXPECT_EQ(Texto("SELECT * FROM (" + documentos + ") WHERE CHAVE_ACESSO IS NOT NULL AND DATA_EMISSAO IS NOT NULL "
                    "AND SUBSTR(CHAVE_ACESSO, 3, 4) <> TO_CHAR(" + DiaEmitido("CHAVE_ACESSO", "DATA_EMISSAO") + ", 'YYMM')"),
              "");
    int chaves = 0;
    for (const QString& linha : Linhas("SELECT * FROM (" + documentos + ") WHERE LENGTH(CHAVE_ACESSO) = 44")) {
        const QString chave = linha.section(u'|', 1, 1);
        EXPECT_EQ(chave.mid(43, 1).toInt(), DigitoChave(chave.left(43))) << linha.toStdString() << " check digit";
        ++chaves;
    }
    EXPECT_GT(chaves, 120);
    // The MDF-e's check digit kept apart, and the stored CT-e and MDF-e files that name their document.
    EXPECT_EQ(Texto("SELECT ID_MDFE, CHAVE_ACESSO, CHAVE_ACESSO_DIGITO FROM VELDA_FIS.MDFE "
                    "WHERE CHAVE_ACESSO_DIGITO IS NOT NULL AND TO_CHAR(CHAVE_ACESSO_DIGITO) <> SUBSTR(CHAVE_ACESSO, 44, 1)"),
              "");
    EXPECT_EQ(Texto("SELECT ID_CTE, CHAVE_ACESSO FROM VELDA_FIS.CTE WHERE INSTR(ARQUIVO_CTE, 'Id=\"CTe') > 0 "
                    "AND INSTR(ARQUIVO_CTE, 'Id=\"CTe' || CHAVE_ACESSO || '\"') = 0 "
                    "UNION ALL SELECT ID_MDFE, CHAVE_ACESSO FROM VELDA_FIS.MDFE WHERE INSTR(ARQUIVO_MDFE, 'Id=\"MDFe') > 0 "
                    "AND INSTR(ARQUIVO_MDFE, 'Id=\"MDFe' || CHAVE_ACESSO || '\"') = 0"),
              "");
    EXPECT_GT(Linhas("SELECT ID_CTE FROM VELDA_FIS.CTE WHERE INSTR(ARQUIVO_CTE, 'Id=\"CTe') > 0").size(), 2);
    // The documents a CT-e or an MDF-e carries, when they are notes of the installation, name their keys.
    EXPECT_EQ(Texto("SELECT 'CT-e ' || D.ID_CTE, D.CHAVE_ACESSO FROM VELDA_FIS.CTE_DOCUMENTO D WHERE LENGTH(D.CHAVE_ACESSO) = 44 "
                    "AND EXISTS (SELECT 1 FROM VELDA_NFE.NOTA_FISCAL N WHERE SUBSTR(N.CHAVE_ACESSO, 7, 37) = "
                    "SUBSTR(D.CHAVE_ACESSO, 7, 37) AND N.CHAVE_ACESSO <> D.CHAVE_ACESSO) "
                    "UNION ALL SELECT 'MDF-e ' || D.ID_MDFE, D.CHAVE_ACESSO FROM VELDA_FIS.MDFE_DOCUMENTO D "
                    "WHERE LENGTH(D.CHAVE_ACESSO) = 44 AND EXISTS (SELECT 1 FROM VELDA_NFE.NOTA_FISCAL N WHERE "
                    "SUBSTR(N.CHAVE_ACESSO, 7, 37) = SUBSTR(D.CHAVE_ACESSO, 7, 37) AND N.CHAVE_ACESSO <> D.CHAVE_ACESSO)"),
              "");
}

TEST(DemoCoerencia, EveryEntityIsNamedAndEveryNoteOfALoadingListHasItsListedOrder) {
    EXPECT_EQ(Texto("SELECT ID_ENTIDADE FROM VELDA_VEN.ENTIDADE WHERE TRIM(NOME) IS NULL OR TRIM(RAZAO_SOCIAL) IS NULL"), "");
    // Every note of a loading list has its order, and the invoicing screen lists the loading list: by its
    // orders with a charge species, a category and something to invoice.
    EXPECT_EQ(Texto("SELECT S.SEQUENCIAL_ROMANEIO, S.SEQUENCIAL_NOTA_SAIDA FROM VELDA_MAT.NOTA_SAIDA S "
                    "JOIN VELDA_VEN.ROMANEIO R ON R.SEQUENCIAL_ROMANEIO = S.SEQUENCIAL_ROMANEIO WHERE NOT EXISTS ("
                    "SELECT 1 FROM VELDA_VEN.PEDIDO P WHERE P.SEQUENCIAL_PEDIDO = S.SEQUENCIAL_PEDIDO)"),
              "");
    EXPECT_EQ(Texto("SELECT DISTINCT S.SEQUENCIAL_ROMANEIO FROM VELDA_MAT.NOTA_SAIDA S "
                    "JOIN VELDA_VEN.ROMANEIO R ON R.SEQUENCIAL_ROMANEIO = S.SEQUENCIAL_ROMANEIO WHERE NOT EXISTS ("
                    "SELECT 1 FROM VELDA_VEN.PEDIDO P JOIN VELDA_FIN.ESPECIE_COBRANCA EC ON EC.ID_ESPECIE_COBRANCA = "
                    "P.ID_ESPECIE_COBRANCA JOIN VELDA_VEN.CATEGORIA_PEDIDO CP ON CP.SEQUENCIAL_CATEGORIA_PEDIDO = "
                    "P.SEQUENCIAL_CATEGORIA_PEDIDO WHERE P.SEQUENCIAL_ROMANEIO = S.SEQUENCIAL_ROMANEIO AND EXISTS ("
                    "SELECT 1 FROM VELDA_VEN.ITEM_PEDIDO I WHERE I.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO AND "
                    "I.QUANTIDADE_FATURAR > 0))"),
              "");
    // An outgoing note is one return to a supplier: two return records of the same note and supplier would
    // list it twice in the fiscal-notes register.
    EXPECT_EQ(Texto("SELECT SEQUENCIAL_NOTA_SAIDA, CODIGO_FORNECEDOR, COUNT(*) FROM VELDA_MAT.NOTA_DEVOLUCAO "
                    "GROUP BY SEQUENCIAL_NOTA_SAIDA, CODIGO_FORNECEDOR HAVING COUNT(*) > 1"),
              "");
    // The invoicing screen's list joins a loading list's manifest by the list: a second manifest of one
    // list would show the list twice.
    EXPECT_EQ(Texto("SELECT SEQUENCIAL_ROMANEIO, COUNT(*) FROM VELDA_FIS.V_MDFE WHERE SEQUENCIAL_ROMANEIO IS NOT NULL "
                    "GROUP BY SEQUENCIAL_ROMANEIO HAVING COUNT(*) > 1"),
              "");
    // The guide's company-14 lists show their notes' orders.
    for (const int lista : {11000, 19600, 19601, 19602})
        EXPECT_GT(Demo()
                      ->selectValue(QStringLiteral("SELECT COUNT(*) FROM VELDA_VEN.PEDIDO WHERE SEQUENCIAL_ROMANEIO = %1")
                                        .arg(lista))
                      .toInt(),
                  0)
            << lista;
}

TEST(DemoCoerencia, EveryCustomersEntityHasItsAddressCityCepAndMail) {
    // What the DANFE's recipient, the slip's payer and the correction letter's mail read.
    EXPECT_EQ(Texto("SELECT E.ID_ENTIDADE, E.ENDERECO, E.NUMERO, E.BAIRRO, E.CODIGO_CIDADE, E.CEP, E.EMAIL "
                    "FROM VELDA_VEN.ENTIDADE E LEFT JOIN VELDA_FIN.CIDADE CI ON CI.ID_CIDADE = E.CODIGO_CIDADE "
                    "WHERE EXISTS (SELECT 1 FROM VELDA_FIN.CLIENTE C WHERE C.ID_ENTIDADE = E.ID_ENTIDADE) AND ("
                    "TRIM(E.RAZAO_SOCIAL) IS NULL OR TRIM(E.ENDERECO) IS NULL OR TRIM(E.NUMERO) IS NULL OR "
                    "TRIM(E.BAIRRO) IS NULL OR CI.CODIGO_MUNICIPIO_IBGE IS NULL OR NVL(CI.UF, '-') <> NVL(E.UF, ' ') OR "
                    "LENGTH(REPLACE(E.CEP, '-', '')) <> 8 OR INSTR(E.EMAIL, '@') = 0 OR E.EMAIL IS NULL)"),
              "");
    // Its invoicing mail ('FA'), unless the entity was given mails of other kinds only.
    EXPECT_EQ(Texto("SELECT E.ID_ENTIDADE FROM VELDA_VEN.ENTIDADE E WHERE EXISTS (SELECT 1 FROM VELDA_FIN.CLIENTE C "
                    "WHERE C.ID_ENTIDADE = E.ID_ENTIDADE) AND NOT EXISTS (SELECT 1 FROM VELDA_VEN.ENTIDADE_EMAIL M "
                    "WHERE M.ID_ENTIDADE = E.ID_ENTIDADE)"),
              "");
    // List 5030's customer by name, as the clerk finds it.
    EXPECT_EQ(Texto("SELECT E.RAZAO_SOCIAL || '|' || CI.DESCRICAO || '|' || CI.UF || '|' || CI.CODIGO_MUNICIPIO_IBGE "
                    "FROM VELDA_VEN.ENTIDADE E JOIN VELDA_FIN.CIDADE CI ON CI.ID_CIDADE = E.CODIGO_CIDADE "
                    "WHERE E.ID_ENTIDADE = 18"),
              "Acougue do Ze Ltda|DOURADOS|MS|5003702");
}

TEST(DemoCoerencia, ItausSlipObservationReadsAsSentences) {
    // Each tag in its own words: "Apos o vencimento cobrar multa de R$ 6,98.", no amount glued to another.
    EXPECT_EQ(Texto("SELECT OBSERVACAO_BOLETO FROM VELDA_FIN.BANCO WHERE CODIGO_BANCO = 341"),
              "Referente a NF <numero nota>. Apos o vencimento cobrar multa de R$ <valor_multa>.");
}

TEST(DemoCoerencia, TheIpiSituationsTheImportAndTheItemsLookUpExist) {
    // The XML import looks a mapped situation up padded to three digits; the items carry theirs as stored.
    EXPECT_EQ(Texto("SELECT D.CODIGO_SITUACAO_IPI_PARA FROM VELDA_MAT.DEPARA_SITUACAO_TRIBUTARIA_IPI D WHERE NOT EXISTS ("
                    "SELECT 1 FROM VELDA_FIS.SITUACAO_TRIBUTARIA_IPI S WHERE S.OPERACAO = 'E' AND S.CODIGO_SITUACAO_IPI = "
                    "LPAD(D.CODIGO_SITUACAO_IPI_PARA, 3, '0'))"),
              "");
    EXPECT_EQ(Texto("SELECT DISTINCT I.SITUACAO_TRIBUTARIA_IPI FROM VELDA_MAT.ITEM_ENTRADA I WHERE "
                    "I.SITUACAO_TRIBUTARIA_IPI IS NOT NULL AND NOT EXISTS (SELECT 1 FROM VELDA_FIS.SITUACAO_TRIBUTARIA_IPI S "
                    "WHERE S.CODIGO_SITUACAO_IPI = I.SITUACAO_TRIBUTARIA_IPI)"),
              "");
}

// Itau's DAC of agency and account: modulo 10, weights 2 and 1 from the right, the products' digits added.
int DacItau(const QString& numero) {
    int soma = 0, peso = 2;
    for (int i = numero.size() - 1; i >= 0; --i) {
        const int p = numero[i].digitValue() * peso;
        soma += p / 10 + p % 10;
        peso = peso == 2 ? 1 : 2;
    }
    return (10 - soma % 10) % 10;
}

TEST(DemoCoerencia, ItausSlipsNameTheAccountTheirBarCodeCarries) {
    // Itau's bar code carries agency, account and their DAC; its slip prints the beneficiary code of the
    // bank (slips numbered by the bank) or of the account: both are that account.
    auto q = Demo()->prepare(QStringLiteral(
        "SELECT CC.SEQUENCIAL_CONTA_CORRENTE, CC.AGENCIA, CC.NUMERO_CONTA, CC.DIGITO, CC.CODIGO_CEDENTE, CC.DIGITO_CEDENTE, "
        "B.CODIGO_EMPRESA_BANCO, B.DIGITO_EMPRESA_BANCO, CASE WHEN B.SEQUENCIAL_CONTA_CORRENTE = CC.SEQUENCIAL_CONTA_CORRENTE "
        "THEN 1 ELSE 0 END PADRAO FROM VELDA_FIN.CONTA_CORRENTE CC JOIN VELDA_FIN.BANCO B ON B.CODIGO_BANCO = CC.CODIGO_BANCO "
        "WHERE CC.CODIGO_BANCO = 341"));
    q->execute();
    int contas = 0;
    while (q->next()) {
        ++contas;
        const std::string conta = q->value(0).toString().toStdString();
        const QString numero = Digitos(q->value(2).toString()).right(5).rightJustified(5, u'0');
        const QString dac = QString::number(DacItau(Digitos(q->value(1).toString()).rightJustified(4, u'0') + numero));
        EXPECT_EQ(q->value(3).toString(), dac) << conta << " account digit";
        if (!q->value(4).toString().isEmpty()) {
            EXPECT_EQ(Digitos(q->value(4).toString()).toInt(), numero.toInt()) << conta << " account's code";
            EXPECT_EQ(q->value(5).toString(), dac) << conta << " account's code digit";
        }
        if (q->value(8).toInt() == 1 && !q->value(6).toString().isEmpty()) {
            EXPECT_EQ(Digitos(q->value(6).toString()).toInt(), numero.toInt()) << conta << " bank's code";
            EXPECT_EQ(q->value(7).toString(), dac) << conta << " bank's code digit";
        }
    }
    EXPECT_GT(contas, 0);
}

TEST(DemoCoerencia, TheSettingsTheItemScreensSaveWithAreSet) {
    // A typed note's item is saved only with its PIS/COFINS situation, typed (A) or proposed (B).
    EXPECT_EQ(Linhas("SELECT METODO_PIS_COFINS FROM VELDA.CONFIG_VELDA WHERE METODO_PIS_COFINS IN ('METODO_A', 'METODO_B')")
                  .size(),
              1);
}

TEST(DemoCoerencia, EveryTx2HeaderNamesItsIssuerAndTheKeysPasswordAndTheDaysNotesTheirDay) {
    // What the e-Doc manager's TX2 query sends as CNPJ_C02 and cNF_B03.
    EXPECT_EQ(Texto("SELECT V.ID_NOTA_FISCAL, V.DOCUMENTO_EMITENTE, E.CGC, V.SENHA_CHAVE_ACESSO, N.CHAVE_ACESSO "
                    "FROM VELDA_NFE.V_NFE_TX2 V JOIN VELDA_NFE.NOTA_FISCAL N ON N.ID_NOTA_FISCAL = V.ID_NOTA_FISCAL "
                    "JOIN VELDA_FIS.EMPRESA E ON E.CODIGO_EMPRESA = N.CODIGO_EMPRESA "
                    "WHERE NVL(V.DOCUMENTO_EMITENTE, '-') <> REPLACE(REPLACE(REPLACE(E.CGC, '.', ''), '/', ''), '-', '') "
                    "OR NVL(V.SENHA_CHAVE_ACESSO, '-') <> NVL(SUBSTR(N.CHAVE_ACESSO, 36, 8), '-')"),
              "");
    // Every note's TX2 is issued on the note's own day, of its key's month, with the key's check digit; a
    // note sent (its signed XML kept) says the same moment (the DANFE prints it).
    EXPECT_EQ(Texto("SELECT N.ID_NOTA_FISCAL, N.CHAVE_ACESSO, N.DATA_EMISSAO, V.DHEMI_B09, V.CDV_B23 FROM VELDA_NFE.NOTA_FISCAL N "
                    "JOIN VELDA_NFE.V_NFE_TX2 V ON V.ID_NOTA_FISCAL = N.ID_NOTA_FISCAL "
                    "WHERE SUBSTR(N.CHAVE_ACESSO, 3, 4) <> TO_CHAR(" + DiaEmitido("N.CHAVE_ACESSO", "N.DATA_EMISSAO") +
                    ", 'YYMM') OR SUBSTR(V.DHEMI_B09, 1, 10) <> TO_CHAR(" + DiaEmitido("N.CHAVE_ACESSO", "N.DATA_EMISSAO") +
                    ", 'YYYY-MM-DD') OR NVL(V.CDV_B23, '-') <> SUBSTR(N.CHAVE_ACESSO, 44, 1) "
                    "OR (INSTR(N.ARQUIVO_NFE, '<dhEmi>') > 0 AND INSTR(N.ARQUIVO_NFE, '<dhEmi>' || V.DHEMI_B09 || '</dhEmi>') = 0)"),
              "");
    // The day's authorised notes 12001 and 12003 (list 5003, the document manager's DANFE) among them.
    EXPECT_EQ(Linhas("SELECT N.ID_NOTA_FISCAL FROM VELDA_NFE.NOTA_FISCAL N JOIN VELDA_NFE.V_NFE_TX2 V ON "
                     "V.ID_NOTA_FISCAL = N.ID_NOTA_FISCAL WHERE N.ID_NOTA_FISCAL IN (9001, 9003) "
                     "AND INSTR(N.ARQUIVO_NFE, '<dhEmi>') > 0").size(),
              2);
    EXPECT_GT(Linhas("SELECT ID_NOTA_FISCAL FROM VELDA_NFE.V_NFE_TX2").size(), 70);
    // No instalment falls due before its note is issued.
    EXPECT_EQ(Texto("SELECT D.ID_NOTA_FISCAL, D.NUMERO_TITULO, D.DATA_VENCIMENTO, N.DATA_EMISSAO "
                    "FROM VELDA_NFE.V_NFE_DUPLICATA_TX2 D JOIN VELDA_NFE.NOTA_FISCAL N ON N.ID_NOTA_FISCAL = D.ID_NOTA_FISCAL "
                    "WHERE D.DATA_VENCIMENTO < TRUNC(N.DATA_EMISSAO)"),
              "");
}

TEST(DemoCoerencia, ANoteInvoicedOnTheDemoSendsItsIssuerKeyEnvironmentAndTitles) {
    // A clerk's invoicing on a new installation: list 5030 of company 1 (document manager) and list 11010 of
    // company 14 (components), each of one order.
    auto c = Connection::openMemory(true);
    c->execute("BEGIN VELDA_VEN.PKG_NOTA_SAIDA.FATURAMENTO(5030); VELDA_VEN.PKG_NOTA_SAIDA.FATURAMENTO(11010); COMMIT; END;");
    const struct {
        int lista;
        const char* cnpj;
        const char* valor;  // by hand: 5030 as the invoicing values it, 11010's 50 kg at 40,00
    } casos[] = {{5030, "11222333000181", "348.90"}, {11010, "44555666000181", "2000.00"}};
    for (const auto& k : casos) {
        SCOPED_TRACE(k.lista);
        auto q = c->prepare(QStringLiteral(
            "SELECT N.ID_NOTA_FISCAL, N.CHAVE_ACESSO, V.DOCUMENTO_EMITENTE, V.SENHA_CHAVE_ACESSO, V.CNF_B03, V.TPAMB_B24, "
            "V.VNF_W16, S.SEQUENCIAL_NOTA_SAIDA, S.NOTA_SAIDA FROM VELDA_MAT.NOTA_SAIDA S JOIN VELDA_NFE.NOTA_FISCAL N "
            "ON N.ID_NOTA_FISCAL = S.ID_NOTA_FISCAL JOIN VELDA_NFE.V_NFE_TX2 V ON V.ID_NOTA_FISCAL = N.ID_NOTA_FISCAL "
            "WHERE S.SEQUENCIAL_ROMANEIO = %1").arg(k.lista));
        q->execute();
        ASSERT_TRUE(q->next()) << "the invoiced note has its NF-e and TX2 header";
        const QString id = q->value(0).toString(), chave = q->value(1).toString(), nota = q->value(7).toString(),
                      numero = q->value(8).toString();
        ASSERT_EQ(chave.size(), 44);
        EXPECT_EQ(q->value(2).toString(), k.cnpj);
        EXPECT_EQ(chave.mid(6, 14), k.cnpj);
        EXPECT_EQ(q->value(3).toString(), chave.mid(35, 8)) << "the key's numeric code is its password";
        EXPECT_EQ(q->value(4).toString(), chave.mid(35, 8));
        // The demo runs homologation: the document manager and the authority's stand-in answer in it.
        EXPECT_EQ(q->value(5).toString(), "2");
        EXPECT_EQ(q->value(6).toString(), k.valor);
        EXPECT_FALSE(q->next()) << "one order, one note";
        // Its invoice and instalments are its titles.
        EXPECT_EQ(c->selectValue(QStringLiteral("SELECT NFAT_Y03 || '|' || VORIG_Y04 || '|' || VDESC_Y05 || '|' || VLIQ_Y06 "
                                                "FROM VELDA_NFE.V_NFE_FATURA_TX2 WHERE ID_NOTA_FISCAL = %1")
                                     .arg(id))
                      .toString()
                      .toStdString(),
                  QStringLiteral("%1|%2|0.00|%2").arg(numero, QLatin1String(k.valor)).toStdString());
        QStringList titulos, duplicatas;
        auto t = c->prepare(QStringLiteral("SELECT PARCELA, TO_CHAR(DATA_VENCIMENTO, 'YYYYMMDD'), TO_CHAR(VALOR, "
                                           "'FM9999990.00') FROM VELDA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_NOTA_SAIDA = %1 "
                                           "ORDER BY PARCELA").arg(nota));
        t->execute();
        while (t->next()) titulos << t->value(0).toString() + " " + t->value(1).toString() + " " + t->value(2).toString();
        auto d = c->prepare(QStringLiteral("SELECT NUMERO_TITULO, TO_CHAR(DATA_VENCIMENTO, 'YYYYMMDD'), TO_CHAR(VALOR, "
                                           "'FM9999990.00') FROM VELDA_NFE.V_NFE_DUPLICATA_TX2 WHERE ID_NOTA_FISCAL = %1 "
                                           "ORDER BY NUMERO_TITULO").arg(id));
        d->execute();
        while (d->next())
            duplicatas << d->value(0).toString() + " " + d->value(1).toString() + " " + d->value(2).toString();
        EXPECT_EQ(titulos.size(), 1);
        EXPECT_EQ(duplicatas, titulos);
    }
}

TEST(DemoCoerencia, EveryCompanyWithReceivablesWithdrawsACancelledNotesTitlesFromTheBank) {
    // The companies that bill through their sales parameters and hold receivable titles.
    ASSERT_GE(Linhas("SELECT DISTINCT P.CODIGO_EMPRESA FROM VELDA_VEN.PARAMETROS P WHERE EXISTS (SELECT 1 FROM "
                     "VELDA_FIN.TITULO_RECEBER T WHERE T.CODIGO_EMPRESA = P.CODIGO_EMPRESA)")
                  .size(),
              2);
    // Each names a collection instruction that exists and that no bank of its titles refuses.
    EXPECT_EQ(Texto("SELECT P.CODIGO_EMPRESA, NVL(TO_CHAR(P.CODIGO_INSTRUCAO_CANCELAMENTO), '-') FROM VELDA_VEN.PARAMETROS P "
                    "WHERE EXISTS (SELECT 1 FROM VELDA_FIN.TITULO_RECEBER T WHERE T.CODIGO_EMPRESA = P.CODIGO_EMPRESA) "
                    "AND NOT EXISTS (SELECT 1 FROM VELDA_FIN.INSTRUCAO_COBRANCA I WHERE I.CODIGO_INSTRUCAO_COBRANCA = "
                    "P.CODIGO_INSTRUCAO_CANCELAMENTO) ORDER BY 1"),
              "");
    EXPECT_EQ(Texto("SELECT DISTINCT P.CODIGO_EMPRESA, B.CODIGO_BANCO, B.CODIGO_INSTRUCAO_COBRANCA FROM VELDA_VEN.PARAMETROS P "
                    "JOIN VELDA_FIN.TITULO_RECEBER T ON T.CODIGO_EMPRESA = P.CODIGO_EMPRESA JOIN VELDA_FIN.INSTRUCAO_BANCO B "
                    "ON B.CODIGO_BANCO = T.CODIGO_BANCO AND B.CODIGO_INSTRUCAO_COBRANCA = P.CODIGO_INSTRUCAO_CANCELAMENTO "
                    "WHERE NVL(B.NAO_ENVIAR, 0) = 1"),
              "");
    // The settlement screen's cancellation type, which settles those titles.
    EXPECT_EQ(Linhas("SELECT CODIGO_TIPO_BAIXA FROM VELDA_FIN.TIPO_BAIXA WHERE TIPO = 'N' AND RECEBER = 1").size(), 1);
}

TEST(DemoCoerencia, ANoteInvoicedOnTheDemoAndCancelledHasItsTitleCancelledNotReceived) {
    // List 5030 of company 1 invoiced, its NF-e cancelled in the database as the e-Doc manager does.
    auto c = Connection::openMemory(true);
    c->execute("BEGIN VELDA_VEN.PKG_NOTA_SAIDA.FATURAMENTO(5030); COMMIT; END;");
    const QVariant id = c->selectValue("SELECT ID_NOTA_FISCAL FROM VELDA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_ROMANEIO = 5030");
    ASSERT_TRUE(id.isValid());
    hostdb::Binds b{{QStringLiteral("ID"), id}};
    c->execute("BEGIN VELDA.PKG_VELDA.SET_USUARIO(USER); VELDA_NFE.PKG_NOTA_FISCAL.CANCELAR_NFE(:ID, 0, "
               "'Erro na Digitação da Nota Fiscal', SYSDATE, NULL, NULL, NULL); END;",
               b);
    auto q = c->prepare(QStringLiteral(
        "SELECT NVL(TO_CHAR(T.VALOR_RECEBIDO), '-') || '|' || "
        "TO_CHAR(VELDA_FIN.PKG_TITULO_RECEBER.VALOR_CANCELADO(T.SEQUENCIAL_TITULO_RECEBER), 'FM9990.00') || '|' || "
        "TB.DESCRICAO || '|' || NVL(T.USUARIO_BAIXA, '-') || '|' || I.CODIGO_INSTRUCAO_COBRANCA || '|' || "
        "CASE WHEN I.DATA = TRUNC(SYSDATE) THEN 'hoje' ELSE TO_CHAR(I.DATA, 'DD/MM/YYYY') END || '|' || I.USUARIO_CRIACAO "
        "FROM VELDA_FIN.TITULO_RECEBER T JOIN VELDA_MAT.NOTA_SAIDA S ON S.SEQUENCIAL_NOTA_SAIDA = T.SEQUENCIAL_NOTA_SAIDA "
        "LEFT JOIN VELDA_FIN.TIPO_BAIXA TB ON TB.CODIGO_TIPO_BAIXA = T.CODIGO_TIPO_BAIXA "
        "LEFT JOIN VELDA_FIN.INSTRUCAO_TITULO I ON I.SEQUENCIAL_TITULO_RECEBER = T.SEQUENCIAL_TITULO_RECEBER "
        "AND I.ORIGEM = 'C' WHERE S.ID_NOTA_FISCAL = :ID"));
    q->bind(QStringLiteral("ID"), id);
    q->execute();
    QStringList titulos;
    while (q->next()) titulos << q->value(0).toString();
    const QString usuario = c->selectValue("SELECT USER FROM DUAL").toString();
    // The 348,90 of the title: cancelled by company 1's write-off request, nothing received.
    EXPECT_EQ(titulos, QStringList{QStringLiteral("-|348.90|CANCELAMENTO|%1|22804|hoje|%1").arg(usuario)});
}

// Check digits of a CNPJ (weights 5 to 2 and 9 to 2, then 6 to 2 and 9 to 2) and of a CPF (weights 10 to 2,
// then 11 to 2): modulo 11, remainders 0 and 1 give 0.
bool DocumentoValido(const QString& d) {
    const auto digito = [&d](int n, int pesoInicial, int pesoMaximo) {
        int soma = 0, peso = pesoInicial;
        for (int i = 0; i < n; ++i) {
            soma += d[i].digitValue() * peso;
            peso = peso == 2 ? pesoMaximo : peso - 1;
        }
        const int resto = soma % 11;
        return resto < 2 ? 0 : 11 - resto;
    };
    if (d.size() == 14) return d[12].digitValue() == digito(12, 5, 9) && d[13].digitValue() == digito(13, 6, 9);
    if (d.size() == 11) return d[9].digitValue() == digito(9, 10, 11) && d[10].digitValue() == digito(10, 11, 11);
    return false;
}

TEST(DemoCoerencia, EveryCnpjAndCpfOfTheInstallationHasItsCheckDigits) {
    // The authority refuses a note to a number whose check digits are wrong: every CNPJ or CPF any table
    // keeps (entities, customers, suppliers, carriers, companies, the documents' copies) is a valid one.
    // "." is the carriers' "none"; the RUC of a customer abroad is no CNPJ.
    const QStringList exterior =
        Linhas("SELECT DISTINCT V.CNPJ_CPF_DEST FROM VELDA_NFE.VW_NFE2 V JOIN VELDA_MAT.NOTA_SAIDA S ON "
               "S.ID_NOTA_FISCAL = V.ID_NOTA_FISCAL JOIN VELDA_FIN.CLIENTE C ON C.CODIGO_CLIENTE = S.CODIGO_CLIENTE "
               "WHERE C.UF = 'EX' AND V.CNPJ_CPF_DEST IS NOT NULL");
    QStringList invalidos;
    int colunas = 0, numeros = 0;
    for (const QString& tabela : Linhas("SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name")) {
        for (const QString& coluna : Linhas(QStringLiteral("SELECT name FROM pragma_table_info('%1')").arg(tabela))) {
            const QString nome = coluna.toUpper();
            if (!(nome.contains(QLatin1String("CNPJ")) || nome.contains(QLatin1String("CPF")) ||
                  nome.startsWith(QLatin1String("CGC"))) ||
                nome.startsWith(QLatin1String("MASCARA")) || nome.startsWith(QLatin1String("POSSUI")) ||
                nome.startsWith(QLatin1String("VALIDAR")))
                continue;
            ++colunas;
            for (const QString& valor : Linhas(QStringLiteral("SELECT \"%1\" FROM \"%2\" WHERE TRIM(\"%1\") IS NOT NULL")
                                                   .arg(coluna, tabela))) {
                if (valor.trimmed() == QLatin1String(".")) continue;
                if (tabela == QLatin1String("VELDA_NFE.VW_NFE2") && nome == QLatin1String("CNPJ_CPF_DEST") &&
                    exterior.contains(valor))
                    continue;
                ++numeros;
                if (!DocumentoValido(Digitos(valor))) invalidos << tabela + u'.' + coluna + u' ' + valor;
            }
        }
    }
    EXPECT_GT(colunas, 40);
    EXPECT_GT(numeros, 300);
    EXPECT_EQ(invalidos.join(u'\n').toStdString(), "");
}

TEST(DemoCoerencia, EveryStoredAccessKeyHasItsCheckDigit) {
    // NF-e, CT-e and MDF-e keys wherever they are kept (the documents, the documents they carry, the
    // incoming invoices, the manifest's queries): 44 digits whose last is the check digit of the others.
    QStringList errados;
    int chaves = 0;
    for (const QString& tabela : Linhas("SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name")) {
        for (const QString& coluna : Linhas(QStringLiteral("SELECT name FROM pragma_table_info('%1')").arg(tabela))) {
            if (!coluna.toUpper().contains(QLatin1String("CHAVE"))) continue;
            for (const QString& chave : Linhas(QStringLiteral("SELECT \"%1\" FROM \"%2\" WHERE LENGTH(\"%1\") = 44")
                                                   .arg(coluna, tabela))) {
                if (Digitos(chave) != chave) continue;
                // Only a document's key: state, month, model 55 (NF-e), 57 (CT-e), 58 (MDF-e) or 65 (NFC-e).
                const QString modelo = chave.mid(20, 2);
                if (modelo != QLatin1String("55") && modelo != QLatin1String("57") && modelo != QLatin1String("58") &&
                    modelo != QLatin1String("65"))
                    continue;
                ++chaves;
                if (chave.mid(43, 1).toInt() != DigitoChave(chave.left(43)))
                    errados << tabela + u'.' + coluna + u' ' + chave;
            }
        }
    }
    EXPECT_GT(chaves, 150);
    EXPECT_EQ(errados.join(u'\n').toStdString(), "");
}

TEST(DemoCoerencia, EveryInvoicedNoteHasItsCustomerAndItsNFeItsRecipient) {
    // A note invoiced (its NF-e made) from an order or a loading list was invoiced to a customer; its NF-e
    // record names the customer's entity as its recipient.
    const QString faturada = QStringLiteral(
        "(S.SEQUENCIAL_PEDIDO IS NOT NULL OR S.SEQUENCIAL_ROMANEIO IS NOT NULL) AND EXISTS (SELECT 1 FROM "
        "VELDA_NFE.NOTA_FISCAL NF WHERE NF.ID_NOTA_FISCAL = S.ID_NOTA_FISCAL)");
    ASSERT_GT(Linhas("SELECT S.SEQUENCIAL_NOTA_SAIDA FROM VELDA_MAT.NOTA_SAIDA S WHERE " + faturada).size(), 100);
    EXPECT_EQ(Texto("SELECT S.SEQUENCIAL_NOTA_SAIDA, S.CODIGO_CLIENTE FROM VELDA_MAT.NOTA_SAIDA S WHERE " + faturada +
                    " AND NOT EXISTS ("
                    "SELECT 1 FROM VELDA_FIN.CLIENTE C WHERE C.CODIGO_CLIENTE = S.CODIGO_CLIENTE AND C.ID_ENTIDADE IS NOT NULL)"),
              "");
    EXPECT_EQ(Texto("SELECT S.SEQUENCIAL_NOTA_SAIDA, N.ID_NOTA_FISCAL, N.ID_ENTIDADE_DEST, C.ID_ENTIDADE "
                    "FROM VELDA_MAT.NOTA_SAIDA S JOIN VELDA_NFE.NOTA_FISCAL N ON N.ID_NOTA_FISCAL = S.ID_NOTA_FISCAL "
                    "JOIN VELDA_FIN.CLIENTE C ON C.CODIGO_CLIENTE = S.CODIGO_CLIENTE WHERE " + faturada +
                    " AND NVL(N.ID_ENTIDADE_DEST, -1) <> C.ID_ENTIDADE"),
              "");
    // The ones a tester found without: list 9390's (buyers abroad) and the integrations' notes.
    EXPECT_EQ(Texto("SELECT N.ID_NOTA_FISCAL FROM VELDA_NFE.NOTA_FISCAL N WHERE N.ID_NOTA_FISCAL IN "
                    "(9391, 9392, 9393, 25601, 25602, 27201, 27202, 27500) AND N.ID_ENTIDADE_DEST IS NULL"),
              "");
}

TEST(DemoCoerencia, Company14sRegisterListsItsNotesAndItsEventQueryIsConfigured) {
    // The fiscal-notes register lists a company's notes of the day whose situation is ticked (in emission,
    // issued, cancelled, denied), each with its customer and currency index; company 14's notes of every
    // situation are there.
    EXPECT_EQ(Linhas("SELECT DISTINCT S.SITUACAO FROM VELDA_MAT.NOTA_SAIDA S JOIN VELDA_FIN.CLIENTE C ON "
                     "C.CODIGO_CLIENTE = S.CODIGO_CLIENTE JOIN VELDA_FIS.EMPRESA E ON E.CODIGO_EMPRESA = S.CODIGO_EMPRESA "
                     "JOIN VELDA_FIN.INDICE I ON I.CODIGO_INDICE = S.CODIGO_INDICE WHERE S.CODIGO_EMPRESA = 14 "
                     "AND TRUNC(S.DATA_EMISSAO) = TRUNC(SYSDATE) AND S.SITUACAO IN ('G', 'I', 'C') ORDER BY 1"),
              (QStringList{"C", "G", "I"}));
    // No note of the company is left without its situation (the register never lists those).
    EXPECT_EQ(Texto("SELECT S.SEQUENCIAL_NOTA_SAIDA FROM VELDA_MAT.NOTA_SAIDA S WHERE S.CODIGO_EMPRESA = 14 "
                    "AND S.SITUACAO IS NULL AND S.ID_NOTA_FISCAL IS NOT NULL"),
              "");
    // Its NF-e event query reads the document manager's address, login and delimiter.
    EXPECT_EQ(Texto("SELECT CODIGO_EMPRESA FROM VELDA_NFE.PARAMETROS WHERE CODIGO_EMPRESA IN (1, 14) AND ("
                    "XML_HOST IS NULL OR XML_PORTA IS NULL OR XML_GRUPO IS NULL OR XML_USUARIO IS NULL OR "
                    "XML_SENHA IS NULL OR EDOC_DELIMITADOR IS NULL)"),
              "");
    EXPECT_EQ(Linhas("SELECT CODIGO_EMPRESA FROM VELDA_NFE.PARAMETROS WHERE CODIGO_EMPRESA = 14").size(), 1);
}

