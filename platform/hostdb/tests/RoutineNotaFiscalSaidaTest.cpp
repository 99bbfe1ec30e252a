// The NF-e record the note packages make for a note: invoicing a loading list of the demo, and closing a
// typed note through its validation. What the later steps read is there: the departure on the billing
// date (the e-Doc manager's billing-date check), the recipient entity of the order's customer (its name
// in the manager's grid), the key of the company, the note's month and its number, the value, and the
// TX2 rows of the note and its items.

#include <gtest/gtest.h>

#include <QDateTime>

#include "platform/hostdb/Connection.h"

using hostdb::Connection;

namespace {

class NotaFiscalSaida : public ::testing::Test {
  protected:
    void SetUp() override {
        c = Connection::openMemory(true);
        // A billing day in another month than the demo's notes: the key follows the note's own date.
        c->setServerClock(QDateTime(QDate(2027, 2, 15), QTime(9, 30, 0)));
    }
    QVariant Valor(const QString& sql) { return c->selectValue(sql); }
    std::shared_ptr<Connection> c;
};

// Check digit of an access key: weights 2 to 9 from the right, remainders 0 and 1 give 0.
int DigitoChave(const QString& base) {
    int soma = 0, peso = 2;
    for (int i = base.size() - 1; i >= 0; --i) {
        soma += base[i].digitValue() * peso;
        peso = peso == 9 ? 2 : peso + 1;
    }
    const int resto = soma % 11;
    return resto < 2 ? 0 : 11 - resto;
}

}  // namespace

TEST_F(NotaFiscalSaida, InvoicingAListMakesEachNotesRecordFromItsNoteAndOrder) {
    const QVariant cliente = Valor("SELECT CODIGO_CLIENTE FROM VELDA_VEN.PEDIDO WHERE SEQUENCIAL_ROMANEIO = 5030");
    const QVariant entidade = Valor("SELECT C.ID_ENTIDADE FROM VELDA_VEN.PEDIDO P JOIN VELDA_FIN.CLIENTE C "
                                    "ON C.CODIGO_CLIENTE = P.CODIGO_CLIENTE WHERE P.SEQUENCIAL_ROMANEIO = 5030");
    ASSERT_TRUE(entidade.isValid() && !entidade.isNull());
    c->execute("BEGIN VELDA_VEN.PKG_NOTA_SAIDA.FATURAMENTO(5030); END;");
    ASSERT_EQ(Valor("SELECT COUNT(*) FROM VELDA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_ROMANEIO = 5030").toInt(), 1);
    auto q = c->prepare(
        "SELECT N.ID_NOTA_FISCAL, N.SITUACAO, TO_CHAR(N.DATA_SAIDA_ENTRADA, 'DD/MM/YYYY'), "
        "TO_CHAR(N.DATA_EMISSAO, 'DD/MM/YYYY'), N.ID_ENTIDADE_DEST, N.VALOR_TOTAL, N.CHAVE_ACESSO, N.NUMERO_DOCUMENTO, "
        "N.SERIE, N.TIPO_DOCUMENTO, N.SEQUENCIAL_NOTA, S.SEQUENCIAL_NOTA_SAIDA, S.NOTA_SAIDA, S.VALOR_TOTAL, "
        "S.SEQUENCIAL_CATEGORIA_PEDIDO, P.SEQUENCIAL_CATEGORIA_PEDIDO, S.CODIGO_CLIENTE, N.CODIGO_EMPRESA, N.ORIGEM "
        "FROM VELDA_MAT.NOTA_SAIDA S JOIN VELDA_NFE.NOTA_FISCAL N ON N.ID_NOTA_FISCAL = S.ID_NOTA_FISCAL "
        "JOIN VELDA_VEN.PEDIDO P ON P.SEQUENCIAL_PEDIDO = S.SEQUENCIAL_PEDIDO WHERE S.SEQUENCIAL_ROMANEIO = 5030");
    q->execute();
    ASSERT_TRUE(q->next()) << "the note has its NF-e record";
    const QVariant id = q->value(0);
    const QString numero = QString::number(q->value(12).toLongLong());
    EXPECT_EQ(q->value(1).toString(), "D");
    EXPECT_EQ(q->value(2).toString(), "15/02/2027") << "departure on the billing date";
    EXPECT_EQ(q->value(3).toString(), "15/02/2027");
    EXPECT_EQ(q->value(4), entidade) << "recipient: the order's customer's entity";
    // The list's items by hand: 348,90.
    EXPECT_DOUBLE_EQ(q->value(5).toDouble(), 348.90);
    EXPECT_DOUBLE_EQ(q->value(13).toDouble(), 348.90);
    EXPECT_EQ(q->value(7), q->value(12));
    EXPECT_EQ(q->value(8).toString(), "1");
    EXPECT_EQ(q->value(9).toInt(), 1);
    EXPECT_EQ(q->value(10), q->value(11));
    EXPECT_EQ(q->value(14), q->value(15)) << "the order's category";
    EXPECT_EQ(q->value(16), cliente);
    EXPECT_EQ(q->value(18).toString(), "A");
    // Company 1 (MS, 11.222.333/0001-81): 50, February 2027, its CNPJ, model 55, series 001, the note's number,
    // normal issue, the note's key as numeric code, the check digit.
    const QString chave = q->value(6).toString();
    ASSERT_EQ(chave.size(), 44) << chave.toStdString();
    EXPECT_EQ(chave.left(20), "50270211222333000181");
    EXPECT_EQ(chave.mid(20, 5), "55001");
    EXPECT_EQ(chave.mid(25, 9), numero.rightJustified(9, u'0'));
    EXPECT_EQ(chave.mid(34, 1), "1");
    EXPECT_EQ(chave.mid(35, 8), QString::number(q->value(11).toLongLong()).rightJustified(8, u'0'));
    EXPECT_EQ(chave.mid(43, 1).toInt(), DigitoChave(chave.left(43)));
    EXPECT_FALSE(q->next());
    // The TX2 rows: the header of the key's parts and the recipient, one row per item, the items' total.
    auto tx2 = c->prepare("SELECT CUF_B02, NNF_B08, SERIE_B07, MOD_B06, CDV_B23, SUBSTR(DHEMI_B09, 1, 10), VNF_W16, "
                          "VPROD_W07, DOCUMENTO_DEST, XNOME_E04 FROM VELDA_NFE.V_NFE_TX2 WHERE ID_NOTA_FISCAL = :ID");
    tx2->bind("ID", id);
    tx2->execute();
    ASSERT_TRUE(tx2->next());
    EXPECT_EQ(tx2->value(0).toString(), "50");
    EXPECT_EQ(tx2->value(1).toString(), numero);
    EXPECT_EQ(tx2->value(2).toString(), "1");
    EXPECT_EQ(tx2->value(3).toString(), "55");
    EXPECT_EQ(tx2->value(4).toString(), chave.right(1));
    EXPECT_EQ(tx2->value(5).toString(), "2027-02-15");
    EXPECT_EQ(tx2->value(6).toString(), "348.90");
    EXPECT_EQ(tx2->value(7).toString(), "348.90");
    EXPECT_EQ(tx2->value(8).toString(),
              Valor(QStringLiteral("SELECT REPLACE(REPLACE(REPLACE(CPF_CNPJ, '.', ''), '/', ''), '-', '') FROM "
                                   "VELDA_VEN.ENTIDADE WHERE ID_ENTIDADE = %1").arg(entidade.toString()))
                  .toString());
    EXPECT_FALSE(tx2->value(9).toString().isEmpty());
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM VELDA_NFE.V_NFE_ITEM_TX2 WHERE ID_NOTA_FISCAL = %1").arg(id.toString()))
                  .toInt(),
              Valor("SELECT COUNT(*) FROM VELDA_VEN.ITEM_SAIDA_PRODUTO I JOIN VELDA_MAT.NOTA_SAIDA S "
                    "ON S.SEQUENCIAL_NOTA_SAIDA = I.SEQUENCIAL_NOTA_SAIDA WHERE S.SEQUENCIAL_ROMANEIO = 5030")
                  .toInt());
    // What the TX2 query sends from the header: the issuer's document (company 1's CNPJ), the key's password
    // as cNF (the key's numeric code), the company's environment (company 1: homologation).
    auto emitente = c->prepare("SELECT DOCUMENTO_EMITENTE, SENHA_CHAVE_ACESSO, CNF_B03, TPAMB_B24 FROM VELDA_NFE.V_NFE_TX2 "
                               "WHERE ID_NOTA_FISCAL = :ID");
    emitente->bind("ID", id);
    emitente->execute();
    ASSERT_TRUE(emitente->next());
    EXPECT_EQ(emitente->value(0).toString(), "11222333000181");
    EXPECT_EQ(emitente->value(1).toString(), chave.mid(35, 8));
    EXPECT_EQ(emitente->value(2).toString(), chave.mid(35, 8));
    EXPECT_EQ(emitente->value(3).toString(), "2");
    // The billing: the list's one title "<order>-1" of 348,90 due in 30 days (17/03/2027) is the invoice of the
    // note's number, with no discount, and its one instalment.
    auto fatura = c->prepare("SELECT NFAT_Y03, VORIG_Y04, VDESC_Y05, VLIQ_Y06 FROM VELDA_NFE.V_NFE_FATURA_TX2 "
                             "WHERE ID_NOTA_FISCAL = :ID");
    fatura->bind("ID", id);
    fatura->execute();
    ASSERT_TRUE(fatura->next());
    EXPECT_EQ(fatura->value(0).toString(), numero);
    EXPECT_EQ(fatura->value(1).toString(), "348.90");
    EXPECT_EQ(fatura->value(2).toString(), "0.00");
    EXPECT_EQ(fatura->value(3).toString(), "348.90");
    EXPECT_FALSE(fatura->next());
    auto dup = c->prepare("SELECT NUMERO_TITULO, TO_CHAR(DATA_VENCIMENTO, 'DD/MM/YYYY'), VALOR FROM "
                          "VELDA_NFE.V_NFE_DUPLICATA_TX2 WHERE ID_NOTA_FISCAL = :ID");
    dup->bind("ID", id);
    dup->execute();
    ASSERT_TRUE(dup->next());
    EXPECT_EQ(dup->value(0).toInt(), 1);
    EXPECT_EQ(dup->value(1).toString(), "17/03/2027");
    EXPECT_DOUBLE_EQ(dup->value(2).toDouble(), 348.90);
    EXPECT_FALSE(dup->next());
    // Titles made again on the note's screen (three instalments of the demo's condition) are what it bills
    // then: 116,30 each.
    const QVariant nota = Valor("SELECT SEQUENCIAL_NOTA_SAIDA FROM VELDA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_ROMANEIO = 5030");
    c->execute(QStringLiteral("DELETE FROM VELDA_FIN.RELACIONAMENTO_TITULO_RECEBER WHERE SEQUENCIAL_NOTA_SAIDA = %1")
                   .arg(nota.toString()));
    c->execute(QStringLiteral("DELETE FROM VELDA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_NOTA_SAIDA = %1").arg(nota.toString()));
    c->execute("INSERT INTO VELDA_VEN.CONDICAO_PAGAMENTO (SEQUENCIAL_CONDICAO_PAGAMENTO, CODIGO_CONDICAO_PAGAMENTO, "
               "DESCRICAO) VALUES (990, '990', '30/60/90')");
    for (int p = 1; p <= 3; ++p)
        c->execute(QStringLiteral("INSERT INTO VELDA_VEN.PARCELA_CONDICAO (SEQUENCIAL_CONDICAO_PAGAMENTO, PARCELA, DIAS) "
                                  "VALUES (990, %1, %2)")
                       .arg(p)
                       .arg(30 * p));
    c->execute(QStringLiteral("BEGIN VELDA_VEN.PKG_NOTA_SAIDA.GERA_TITULO(%1, NULL, 1, 990); END;").arg(nota.toString()));
    EXPECT_EQ(Valor(QStringLiteral("SELECT VORIG_Y04 || ' ' || VLIQ_Y06 FROM VELDA_NFE.V_NFE_FATURA_TX2 WHERE "
                                   "ID_NOTA_FISCAL = %1")
                        .arg(id.toString()))
                  .toString(),
              "348.90 348.90");
    auto dups = c->prepare("SELECT NUMERO_TITULO || ' ' || TO_CHAR(DATA_VENCIMENTO, 'DD/MM/YYYY') || ' ' || "
                           "TO_CHAR(VALOR, 'FM9990.00') FROM VELDA_NFE.V_NFE_DUPLICATA_TX2 WHERE ID_NOTA_FISCAL = :ID "
                           "ORDER BY NUMERO_TITULO");
    dups->bind("ID", id);
    dups->execute();
    QStringList parcelas;
    while (dups->next()) parcelas << dups->value(0).toString();
    EXPECT_EQ(parcelas, (QStringList{"1 17/03/2027 116.30", "2 16/04/2027 116.30", "3 16/05/2027 116.30"}));
    // Undoing the invoicing takes the record with it.
    c->execute("BEGIN VELDA_VEN.PKG_NOTA_SAIDA.DESFAZER_FATURAMENTO(5030); END;");
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM VELDA_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = %1").arg(id.toString()))
                  .toInt(),
              0);
}

TEST_F(NotaFiscalSaida, AnInvoicedNoteIsListedByTheRegisterAndItsRecordNamesItsRecipient) {
    c->execute("BEGIN VELDA_VEN.PKG_NOTA_SAIDA.FATURAMENTO(5030); END;");
    // The register lists a note by its company, customer and currency (inner joins): list 5030's one order,
    // 9701 of customer 3001 (entity 18, Acougue do Ze Ltda, CNPJ 31.222.333/0001-99, MS), in reais.
    auto q = c->prepare(
        "SELECT N.ORIGEM, N.ESPECIE, I.DESCRICAO, N.UF, C.RAZAO_SOCIAL, NF.CNPJ_CPF_DEST, NF.NOME_DEST, NF.ESPECIE, "
        "NF.CATEGORIA, N.SEQUENCIAL_CATEGORIA_PEDIDO, M.CODIGO FROM VELDA_MAT.NOTA_SAIDA N "
        "JOIN VELDA_FIS.EMPRESA E ON E.CODIGO_EMPRESA = N.CODIGO_EMPRESA "
        "JOIN VELDA_FIN.CLIENTE C ON C.CODIGO_CLIENTE = N.CODIGO_CLIENTE "
        "JOIN VELDA_FIN.INDICE I ON I.CODIGO_INDICE = N.CODIGO_INDICE "
        "JOIN VELDA_NFE.NOTA_FISCAL NF ON NF.ID_NOTA_FISCAL = N.ID_NOTA_FISCAL "
        "LEFT JOIN VELDA_FIS.MODELO_DOCUMENTO_EFD M ON M.ID_MODELO_DOCUMENTO_EFD = NF.ID_MODELO_DOCUMENTO_EFD "
        "WHERE N.SEQUENCIAL_ROMANEIO = 5030 AND N.SEQUENCIAL_PEDIDO = 9701");
    q->execute();
    ASSERT_TRUE(q->next()) << "the register lists the invoiced note";
    EXPECT_EQ(q->value(0).toString(), "A") << "origin of an automatic invoicing";
    EXPECT_EQ(q->value(1).toString(), "NFe");
    EXPECT_EQ(q->value(2).toString(), "REAL");
    EXPECT_EQ(q->value(3).toString(), "MS") << "the customer's state";
    EXPECT_EQ(q->value(4).toString(), "Acougue do Ze Ltda");
    // What the correction letter's screen shows as "CNPJ/CPF" and "Nome".
    EXPECT_EQ(q->value(5).toString(), "31222333000199");
    EXPECT_EQ(q->value(6).toString(), "Acougue do Ze Ltda");
    EXPECT_EQ(q->value(7).toString(), "NFe");
    EXPECT_EQ(q->value(8), q->value(9)) << "the record's category is the note's";
    EXPECT_EQ(q->value(10).toString(), "55");
    EXPECT_FALSE(q->next());
}

TEST_F(NotaFiscalSaida, AValidTypedNoteGetsItsRecordOnValidationADivergentOneDoesNot) {
    // Typed note 990001 of company 1 for customer 1001: two items, 3 x 100,00 and 12,5 kg at 20,00: 550,00.
    c->execute("INSERT INTO VELDA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, NOTA_SAIDA, SERIE, ESPECIE, ORIGEM, "
               "CODIGO_CLIENTE, DATA_EMISSAO, DATA_SAIDA, TOTAL_PRODUTOS, VALOR_TOTAL) VALUES (990001, 1, 99001, '1', 'NFE', "
               "'M', 1001, DATE '2027-02-14', DATE '2027-02-15', 550, 550)");
    c->execute("INSERT INTO VELDA_MAT.ITEM_NOTA_SERVICO (SEQUENCIAL_ITEM_NOTA_SERVICO, SEQUENCIAL_NOTA_SAIDA, TIPO, "
               "CODIGO_PRODUTO, DESCRICAO, CODIGO_UNIDADE_MEDIDA, CODIGO_NATUREZA_OPERACAO, QUANTIDADE, PESO, VALOR_UNITARIO, "
               "VALOR_TOTAL) VALUES (990011, 990001, 'P', '201', 'TRASEIRO', 'UN', 5102, 3, 0, 100, 300)");
    c->execute("INSERT INTO VELDA_MAT.ITEM_NOTA_SERVICO (SEQUENCIAL_ITEM_NOTA_SERVICO, SEQUENCIAL_NOTA_SAIDA, TIPO, "
               "CODIGO_PRODUTO, DESCRICAO, CODIGO_UNIDADE_MEDIDA, CODIGO_NATUREZA_OPERACAO, QUANTIDADE, PESO, VALOR_UNITARIO, "
               "VALOR_TOTAL) VALUES (990012, 990001, 'P', '411', 'COSTELA', 'KG', 5102, 1, 12.5, 20, 250)");
    // The same note with a products total the items do not make.
    c->execute("INSERT INTO VELDA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, NOTA_SAIDA, SERIE, ESPECIE, ORIGEM, "
               "CODIGO_CLIENTE, DATA_EMISSAO, TOTAL_PRODUTOS, VALOR_TOTAL) VALUES (990002, 1, 99002, '1', 'NFE', 'M', 1001, "
               "DATE '2027-02-14', 999, 999)");
    c->execute("INSERT INTO VELDA_MAT.ITEM_NOTA_SERVICO (SEQUENCIAL_ITEM_NOTA_SERVICO, SEQUENCIAL_NOTA_SAIDA, TIPO, "
               "CODIGO_PRODUTO, DESCRICAO, CODIGO_UNIDADE_MEDIDA, QUANTIDADE, VALOR_UNITARIO, VALOR_TOTAL) "
               "VALUES (990021, 990002, 'P', '201', 'TRASEIRO', 'UN', 1, 100, 100)");
    c->execute("BEGIN VELDA_MAT.PKG_NOTA_SAIDA.VALIDAR_NOTA_AVULSA(990002); END;");
    EXPECT_EQ(Valor("SELECT COUNT(*) FROM VELDA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = 990002 AND ID_NOTA_FISCAL IS NOT NULL")
                  .toInt(),
              0);
    c->execute("BEGIN VELDA_MAT.PKG_NOTA_SAIDA.VALIDAR_NOTA_AVULSA(990001); END;");
    const QVariant id = Valor("SELECT ID_NOTA_FISCAL FROM VELDA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = 990001");
    ASSERT_FALSE(id.isNull());
    auto q = c->prepare("SELECT N.SITUACAO, N.ORIGEM, TO_CHAR(N.DATA_EMISSAO, 'DD/MM/YYYY'), "
                        "TO_CHAR(N.DATA_SAIDA_ENTRADA, 'DD/MM/YYYY'), N.ID_ENTIDADE_DEST, N.VALOR_TOTAL, N.NUMERO_DOCUMENTO, "
                        "SUBSTR(N.CHAVE_ACESSO, 1, 34), N.SEQUENCIAL_NOTA, N.TIPO_DOCUMENTO, N.CODIGO_EMPRESA "
                        "FROM VELDA_NFE.NOTA_FISCAL N WHERE N.ID_NOTA_FISCAL = :ID");
    q->bind("ID", id);
    q->execute();
    ASSERT_TRUE(q->next());
    EXPECT_EQ(q->value(0).toString(), "D");
    EXPECT_EQ(q->value(1).toString(), "M");
    EXPECT_EQ(q->value(2).toString(), "14/02/2027");
    EXPECT_EQ(q->value(3).toString(), "15/02/2027");
    EXPECT_EQ(q->value(4).toInt(), Valor("SELECT ID_ENTIDADE FROM VELDA_FIN.CLIENTE WHERE CODIGO_CLIENTE = 1001").toInt());
    EXPECT_DOUBLE_EQ(q->value(5).toDouble(), 550.0);
    EXPECT_EQ(q->value(6).toInt(), 99001);
    EXPECT_EQ(q->value(7).toString(), "5027021122233300018155001000099001");
    EXPECT_EQ(q->value(8).toInt(), 990001);
    EXPECT_EQ(q->value(9).toInt(), 1);
    EXPECT_EQ(q->value(10).toInt(), 1);
    // The kilo item goes by its weight: 3 x 100,00 + 12,5 x 20,00.
    auto itens = c->prepare("SELECT QCOM_I10, VPROD_I11, CFOP_I08 FROM VELDA_NFE.V_NFE_ITEM_TX2 WHERE ID_NOTA_FISCAL = :ID "
                            "ORDER BY ID_ITEM_NOTA");
    itens->bind("ID", id);
    itens->execute();
    QStringList linhas;
    while (itens->next())
        linhas << itens->value(0).toString() + " " + itens->value(1).toString() + " " + itens->value(2).toString();
    EXPECT_EQ(linhas, (QStringList{"3.0000 300.00 5102", "12.5000 250.00 5102"}));
    EXPECT_EQ(Valor(QStringLiteral("SELECT VNF_W16 FROM VELDA_NFE.V_NFE_TX2 WHERE ID_NOTA_FISCAL = %1").arg(id.toString()))
                  .toString(),
              "550.00");
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM VELDA_NFE.V_NFE_FATURA_TX2 WHERE ID_NOTA_FISCAL = %1")
                        .arg(id.toString()))
                  .toInt(),
              0)
        << "a note without titles bills nothing";
    // Closed again after a reopening: the same record, not a second one.
    c->execute("BEGIN VELDA_MAT.PKG_NOTA_SAIDA.VALIDAR_NOTA_AVULSA(990001); END;");
    EXPECT_EQ(Valor("SELECT COUNT(*) FROM VELDA_NFE.NOTA_FISCAL WHERE SEQUENCIAL_NOTA = 990001").toInt(), 1);
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM VELDA_NFE.V_NFE_ITEM_TX2 WHERE ID_NOTA_FISCAL = %1").arg(id.toString()))
                  .toInt(),
              2);
}

TEST_F(NotaFiscalSaida, AnOutgoingNotesOwnLettersHaveTheirOwnWords) {
    const struct {
        const char* letra;
        const char* tipo;
        const char* texto;
    } casos[] = {
        {"G", "NS", "Em Emissão"}, {"I", "NS", "Emitida"},   {"C", "NS", "Cancelada"},
        {"R", "NS", "Denegada"},   {"G", "NF", "Denegada"}, {"A", "NF", "Autorizada"},
    };
    for (const auto& k : casos)
        EXPECT_EQ(Valor(QStringLiteral("SELECT VELDA_NFE.DESCRICAO_SITUACAO('%1', '%2') FROM DUAL")
                            .arg(QLatin1String(k.letra), QLatin1String(k.tipo)))
                      .toString(),
                  QString::fromUtf8(k.texto))
            << k.letra << " " << k.tipo;
}
