// The laser print numbers the title again: the slip of the new number is kept as the title's slip (its
// typed line on the title, its PDF as a new stored slip of origin "A"), and a slip whose bar code the
// bank's layout refuses leaves no line of the former number on the title.

#include <QDir>

#include "platform/textprint/Saida.h"
#include "platform/ui/CxEditors.h"
#include "sales/notes/tests/slips/BoletoTeste.h"

namespace {

class BoletoLaserGuardado : public BoletoTeste {
  protected:
    void SetUp() override {
        BoletoTeste::SetUp();
        Sql("INSERT INTO VELDA_FIN.PARAMETROS (CODIGO_EMPRESA, IMPRIME_BOLETO_LASER) VALUES (1, 1)");
        Sql("INSERT INTO VELDA_FIN.AGENCIA (SEQUENCIAL_AGENCIA, CODIGO_BANCO, NUMERO_AGENCIA, DIGITO) VALUES "
            "(1, 341, '1550', '3')");
        Sql("INSERT INTO VELDA_FIN.CONTA_CORRENTE (SEQUENCIAL_CONTA_CORRENTE, CODIGO_BANCO, "
            "SEQUENCIAL_AGENCIA, NUMERO_CONTA, "
            "DIGITO, NOME, CODIGO_EMPRESA, NOSSO_NUMERO_FIM) VALUES (10, 341, 1, '40123', '4', 'COBRANCA "
            "TESTE', 1, 99999)");
        for (int banco : {341, 453})
            Sql(QStringLiteral("INSERT INTO VELDA_FIN.BANCO (CODIGO_BANCO, NOME, NUMERO_BOLETO, "
                               "SEQUENCIAL_CONTA_CORRENTE, "
                               "CODIGO_EMPRESA_BANCO) VALUES (%1, 'BANCO %1', 500, 10, '40123')")
                    .arg(banco));
        Sql("INSERT INTO VELDA_FIN.CARTEIRA (CODIGO_CARTEIRA, DESCRICAO, CARTEIRA_IMPRESSAO) VALUES ('109', "
            "'Carteira 109', '109')");
        Sql("INSERT INTO VELDA_FIN.ESPECIE_COBRANCA (ID_ESPECIE_COBRANCA, DESCRICAO, TIPO, CODIGO_BANCO, "
            "CODIGO_CARTEIRA) "
            "VALUES (1, 'COBRANCA', 'CO', 341, '109')");
        Sql("INSERT INTO VELDA_FIN.HOMOLOGACAO_BOLETO (ID_ESPECIE_COBRANCA, SEQUENCIAL_CONTA_CORRENTE) "
            "VALUES (1, 10)");
        Sql("UPDATE VELDA_FIN.CLIENTE SET TIPO_PESSOA = 'J', CGC = '12.345.678/0001-95' WHERE CODIGO_CLIENTE "
            "= 1001");
        Nota(1, 101, "I");
        // The title's slip of its former number 496, kept when its note was authorised.
        Sql("INSERT INTO VELDA_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, CODIGO_EMPRESA, "
            "CODIGO_EMPRESA_LOCAL, "
            "CODIGO_CLIENTE, CODIGO_REPRESENTANTE, NUMERO_TITULO, PARCELA, VALOR, ID_ESPECIE_COBRANCA, "
            "CODIGO_BANCO, "
            "DATA_EMISSAO, DATA_VENCIMENTO, NUMERO_TITULO_BANCO, LINHA_DIGITAVEL_BOLETO, LINHA_DIGITAVEL) "
            "VALUES (501, 1, 1, "
            "1001, 7, '101-1', 1, 150, 1, 341, TO_DATE('02/03/2026', 'DD/MM/YYYY'), TO_DATE('01/04/2026', "
            "'DD/MM/YYYY'), "
            "'496', '34191090080004960155204012340008414030000015000', "
            "'34191090080004960155204012340008414030000015000')");
        Sql("INSERT INTO VELDA_FIN.RELACIONAMENTO_TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, "
            "SEQUENCIAL_NOTA_SAIDA) VALUES (501, 1)");
        Sql("INSERT INTO VELDA_FIN.TITULO_RECEBER_BOLETO (ID_TITULO_RECEBER_BOLETO, "
            "SEQUENCIAL_TITULO_RECEBER, NOME_ARQUIVO, "
            "DATA_CRIACAO, ORIGEM) VALUES (VELDA_FIN.SQ_TITULO_RECEBER_BOLETO.NEXTVAL, 501, 'Tit496.pdf', "
            "TO_DATE('02/03/2026', 'DD/MM/YYYY'), 'A')");
        conexao->commit();
    }
};

TEST_F(BoletoLaserGuardado, TheNewNumbersSlipReplacesTheKeptOneOrClearsTheFormerLine) {
    // Itau, wallet 109, agency 1550, account 40123-4, the bank's next number 501, due 01/04/2026, 150,00.
    // Nosso-numero DAC, modulo 10 of 1550 40123 109 00000501 from the right with weights 2, 1, ...:
    // 1x2=2, 0, 5x2=10 (1), 0, 0, 0, 0, 0, 9x2=18 (9), 0, 1x2=2, 3, 2x2=4, 1, 0, 4, 0, 5, 5x2=10 (1), 1;
    // sum 33, 10 - 3 = 7. Free field 109 00000501 7 1550 40123 4 000.
    // Field 1, 341910900: 0, 0, 9x2=18 (9), 0, 1x2=2, 9, 1x2=2, 4, 3x2=6; sum 32, digit 8.
    // Field 2, 0005017155: 5x2=10 (1), 5, 1x2=2, 7, 1x2=2, 0, 5x2=10 (1), 0, 0, 0; sum 18, digit 2.
    // Field 3, 0401234000: 0, 0, 0, 4, 3x2=6, 2, 1x2=2, 0, 4x2=8, 0; sum 22, digit 8.
    // Due factor of 01/04/2026: 10403 days from 07/10/1997, past 9999 starting again at 1000: 1403.
    // General digit, modulo 11 over 3419 1403 0000015000 1090000050171550401234000 with weights 2 to 9 from
    // the right: the sum is 455, its remainder by 11 is 4, 11 - 4 = 7.
    const struct {
        const char* caso;
        int banco;
        const char* linha;  // empty: the bank's layout refuses the slip
    } casos[] = {
        {"itau", 341,
         "34191090080005017155204012340008"
         "7"
         "1403"
         "0000015000"},
        {"rural", 453, ""},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        Sql(QStringLiteral(
                "UPDATE VELDA_FIN.TITULO_RECEBER SET CODIGO_BANCO = %1, NUMERO_TITULO_BANCO = '496' "
                "WHERE SEQUENCIAL_TITULO_RECEBER = 501")
                .arg(c.banco));
        Sql(QStringLiteral("UPDATE VELDA_FIN.BANCO SET NUMERO_BOLETO = 500"));
        conexao->commit();
        const QString guardados = QStringLiteral(
            "SELECT COUNT(*) FROM VELDA_FIN.TITULO_RECEBER_BOLETO WHERE SEQUENCIAL_TITULO_RECEBER = 501");
        const int antes = Conta(guardados);
        const int ultimo = Conta("SELECT MAX(ID_TITULO_RECEBER_BOLETO) FROM VELDA_FIN.TITULO_RECEBER_BOLETO");
        // The slip component prints its properties to the test's printer.
        QStringList saidas;
        cobranca::TgbTitulo::Saida() = [&saidas](const QString& t) { saidas << t; };
        NoDialogo([&](TF_Nota_Faturada_Detalhe_Impressao& d) {
            d.CurrencyEdit1->SetValue(c.banco);
            ui::testing::UserClick(*d.B_ImpressaoLaser);
        });
        cobranca::TgbTitulo::Saida() = nullptr;
        if (tela) tela->Free();
        tela = nullptr;
        EXPECT_EQ(saidas.size(), 1) << dialogs.Texts().join('\n').toStdString();
        EXPECT_EQ(Texto("SELECT NUMERO_TITULO_BANCO FROM VELDA_FIN.TITULO_RECEBER WHERE "
                        "SEQUENCIAL_TITULO_RECEBER = 501"),
                  "501");
        EXPECT_EQ(Texto("SELECT NVL(LINHA_DIGITAVEL_BOLETO, '-') || '/' || NVL(LINHA_DIGITAVEL, '-') FROM "
                        "VELDA_FIN.TITULO_RECEBER "
                        "WHERE SEQUENCIAL_TITULO_RECEBER = 501"),
                  *c.linha ? QString::fromLatin1(c.linha) + "/" + QString::fromLatin1(c.linha)
                           : QStringLiteral("-/-"));
        // One more kept slip, the new number's, newest of the title; none for a refused slip.
        EXPECT_EQ(Conta(guardados), antes + (*c.linha ? 1 : 0));
        if (*c.linha) {
            const QString novo =
                QStringLiteral(" FROM VELDA_FIN.TITULO_RECEBER_BOLETO WHERE ID_TITULO_RECEBER_BOLETO > %1")
                    .arg(ultimo);
            EXPECT_EQ(
                Texto("SELECT ORIGEM || '/' || TO_CHAR(VALOR_BOLETO) || '/' || SUBSTR(NOME_ARQUIVO, 1, 11)" +
                      novo),
                "A/150/Tit501101-1");
            EXPECT_TRUE(Valor("SELECT BOLETO_IMPRESSO" + novo).toByteArray().startsWith("%PDF"));
        }
        EXPECT_FALSE(conexao->inTransaction());
    }
}

}  // namespace
