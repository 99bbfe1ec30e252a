// Note detail: the operations the item forms call back (rounding, the revenue-nature requirement of a
// PIS/COFINS situation, the NCM check and the note's state).

#include "fiscalnotes/tests/NotasFiscaisTeste.h"
#include "platform/rtl/Exceptions.h"

namespace {

class NotaOperacoes : public NotasFiscaisTeste {
  protected:
    void SetUp() override {
        NotasFiscaisTeste::SetUp();
        // Each tuple is code, operation, tax type and zero-rate flag. 06 differs from 01 only in
        // the flag, and 07 shares type 2 with 04 but has operation 'E', so each condition can be
        // told apart by its own pair.
        for (const char* s : {"'01', 'S', 1, 0", "'06', 'S', 1, 1", "'04', 'S', 2, 0", "'49', 'S', 3, 0", "'07', 'E', 2, 0"})
            Sql(QStringLiteral("INSERT INTO VELDA_FIS.SITUACAO_TRIBUTARIA_PIS_COFINS (CODIGO_SITUACAO_PIS_COFINS, OPERACAO, "
                               "CODIGO_TIPO_TRIBUTACAO, TRIBUTADO_ALIQUOTA_ZERO) VALUES (%1)")
                    .arg(QLatin1String(s)));
        Sql("INSERT INTO VELDA_FIS.CLASSIFICACAO_FISCAL (ID_CLASSIFICACAO_FISCAL, NCM, DESCRICAO) "
            "VALUES (1, '02013000', 'CARNES DESOSSADAS')");
        Sql("UPDATE VELDA_MAT.NOTA_SAIDA SET UF = 'SP' WHERE SEQUENCIAL_NOTA_SAIDA = 1");
        conexao->commit();
        CriaPesquisa();
    }
    void NaNotaUm(const std::function<void(TF_NotasFiscaisDetalhe&)>& acao) {
        TF_NotasFiscais& t = Tela();
        Pesquisa({t.CkbEmitidas});
        // The action runs while the detail is open, and mrCancel then closes it without going
        // through the save button.
        NaNota(1, [&](TF_NotasFiscaisDetalhe& d) {
            acao(d);
            return int(ui::mrCancel);
        });
    }
};

TEST_F(NotaOperacoes, RoundingToCentsGoesToTheEvenCentOnATie) {
    struct Caso {
        double valor;
        int casas;
        double esperado;
    };
    // Divided by 100 whatever the places (every caller passes 2): 2.5 at 0 places is 2 / 100.
    const Caso casos[] = {{136.3636, 2, 136.36}, {1.005, 2, 1.00}, {1.015, 2, 1.02}, {30.015, 2, 30.02},
                          {-1.005, 2, -1.00},   {2.5, 0, 0.02}};
    // 1.005 scales to 100.5 and goes down to 100, 1.015 scales to 101.5 and goes up to 102. As a
    // double 1.015 lies slightly below that tie, so plain binary arithmetic would give 1.01
    // instead of the 1.02 expected here.
    NaNotaUm([&](TF_NotasFiscaisDetalhe& d) {
        for (const Caso& c : casos) EXPECT_DOUBLE_EQ(d.ArredondaValores(c.valor, c.casas), c.esperado) << c.valor;
    });
}

TEST_F(NotaOperacoes, ARevenueNatureIsRequiredForZeroRatedAndNonTaxedSituationsOfOutgoingOperations) {
    struct Caso {
        const char* codigo;
        const char* esperado;
    };
    // The empty code and 99 have no row in the table and must answer "N", the same as a situation
    // that needs no nature.
    const Caso casos[] = {{"", "N"}, {"01", "N"}, {"06", "O"}, {"04", "O"}, {"49", "N"}, {"07", "N"}, {"99", "N"}};
    NaNotaUm([&](TF_NotasFiscaisDetalhe& d) {
        for (const Caso& c : casos)
            EXPECT_EQ(d.obrigaNaturezaReceitaNTributada(QString::fromLatin1(c.codigo)), QString::fromLatin1(c.esperado))
                << c.codigo;
    });
}

TEST_F(NotaOperacoes, AnNcmIsKnownByItsDigitsAndTheStateIsTheNotes) {
    NaNotaUm([&](TF_NotasFiscaisDetalhe& d) {
        // The dots are ignored: 0201.30.00 matches the stored 02013000.
        EXPECT_NO_THROW(d.validaNCM(QStringLiteral("0201.30.00")));
        EXPECT_TRUE(dialogs.Texts().isEmpty());
        // Only the last digit differs from the stored code, so a match on a prefix would fail
        // here. The refusal shows its message first and then aborts.
        EXPECT_THROW(d.validaNCM(QStringLiteral("0201.30.01")), rtl::EAbort);
        // An assert, because the next check indexes the first text.
        ASSERT_EQ(dialogs.Texts().size(), 1);
        EXPECT_EQ(dialogs.Texts()[0], QStringLiteral("NCM desconhecido! Favor informar um NCM que já esteja no cadastro "
                                                     "de Classificação Fiscal!"));
        EXPECT_EQ(dialogs.Calls().back().type, ui::mtError);
        // Q_UF is filled by this call; 'SP' is the state SetUp stored on note 1.
        d.AbreUF();
        EXPECT_EQ(d.Q_UF.FieldByName(QStringLiteral("UF_CLIENTE_FORNECEDOR"))->AsString(), QStringLiteral("SP"));
    });
}

}  // namespace
