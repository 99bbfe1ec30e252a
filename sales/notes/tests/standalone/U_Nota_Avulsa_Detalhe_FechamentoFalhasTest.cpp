// Stand-alone note detail: "Fec&har" and "&Reabrir" with the database failing under them at every
// statement and every commit they issue. What they leave is what they had committed before the failure;
// the screen shows the error and the clerk's second try ends as a try that never failed.

#include "platform/data/testing/FailureTable.h"
#include "sales/notes/tests/standalone/ItemNotaAvulsaTeste.h"

namespace {

class NotaAvulsaFechamentoFalhas : public ItemNotaAvulsaTeste {
  protected:
    void SetUp() override {
        ItemNotaAvulsaTeste::SetUp();
        Categoria(20, "FORA DO SISTEMA", "NFE_TRANSMITIDA_FORA_SISTEMA = 1");
        // Note 1: two items of 100 and 200 matching its products total, a freight of 30 to spread.
        Sql("UPDATE VELDA_MAT.NOTA_SAIDA SET NOTA_SAIDA = 101, TOTAL_PRODUTOS = 300, VALOR_TOTAL = 330, FRETE = 30, "
            "ID_NOTA_FISCAL = 55 WHERE SEQUENCIAL_NOTA_SAIDA = 1");
        ItemGravado(1, "QUANTIDADE = 1, VALOR_UNITARIO = 100, VALOR_TOTAL = 100");
        ItemGravado(2, "QUANTIDADE = 1, VALOR_UNITARIO = 200, VALOR_TOTAL = 200");
        Sql("INSERT INTO VELDA_NFE.NOTA_FISCAL (ID_NOTA_FISCAL, SEQUENCIAL_NOTA, SERIE, CODIGO_EMPRESA, NUMERO_DOCUMENTO, "
            "TIPO_DOCUMENTO, SITUACAO) VALUES (55, 1, '1', 1, 101, 1, 'P')");
        Sql("INSERT INTO VELDA_RH.FUNCIONARIO (CODIGO_FUNCIONARIO, NOME, USERNAME, CANCELAR_PEDIDO) "
            "VALUES (1, 'FATURISTA', 'FATURISTA', 1)");
    }
    // Note 1 opened for change from the list; the click on the detail's button is the clerk's action.
    QStringList NaNota(const std::function<void()>& arm, const std::function<void()>& disarm) {
        if (tela) tela->Free();
        tela = nullptr;
        dialogs.ClearCalls();
        dialogs.DiscardAnswers();
        TF_Nota_Avulsa& t = Tela();
        for (ui::CheckBox* c : {t.CkbEmEmissao, t.CkbEmitidas, t.CkbDivergentes, t.CkbCanceladas}) c->SetChecked(true);
        ui::testing::UserClick(*t.B_Localiza);
        Clica(1);
        dialogs.OnModal("TF_Nota_Avulsa_Detalhe", [&](ui::Form& f) {
            auto& d = static_cast<TF_Nota_Avulsa_Detalhe&>(f);
            arm();
            ui::testing::UserClick(*d.b_conferir_nota);
            disarm();
            if (f.ModalResult() != ui::mrNone) return f.ModalResult();
            // Closed after the reopening, or after a failure: what the failed save left in the header is
            // dropped, if the closing asks.
            dialogs.Answer(ui::mrNo);
            return int(ui::mrCancel);
        });
        ui::testing::UserClick(*t.B_Altera);
        dialogs.DiscardAnswers();
        return dialogs.Texts();
    }
    data::testing::SaveUnderFailure Fechamento(const char* nome, std::function<void()> prepara) {
        data::testing::SaveUnderFailure s;
        s.name = nome;
        s.connection = conexao.get();
        s.tables = {"VELDA_MAT.NOTA_SAIDA", "VELDA_MAT.ITEM_NOTA_SERVICO", "VELDA_MAT.NOTA_SAIDA_DIVERGENCIA",
                    "VELDA_NFE.NOTA_FISCAL"};
        s.prepare = std::move(prepara);
        s.act = [this](const std::function<void()>& arm, const std::function<void()>& disarm) {
            return NaNota(arm, disarm);
        };
        return s;
    }
};

struct Caso {
    const char* acao;
    int categoria;
    const char* situacao;  // the note's situation before the click
};

class NotaAvulsaFechamentoFalhasCaso : public NotaAvulsaFechamentoFalhas, public ::testing::WithParamInterface<Caso> {};

TEST_P(NotaAvulsaFechamentoFalhasCaso, LeavesWhatItCommittedAtEveryFailure) {
    const Caso& c = GetParam();
    Sql(QStringLiteral("UPDATE VELDA_MAT.NOTA_SAIDA SET SITUACAO = %1, SEQUENCIAL_CATEGORIA_PEDIDO = %2")
            .arg(c.situacao ? QStringLiteral("'%1'").arg(QLatin1String(c.situacao)) : QStringLiteral("NULL"))
            .arg(c.categoria));
    data::testing::SaveUnderFailure s = Fechamento(c.acao, [] {});
    s.sample = 4;
    const int casos = data::testing::RunFailureTable(s);
    // At least the first and the last statement and commit of the click.
    EXPECT_GE(casos, 4);
    RecordProperty("failure_cases", casos);
}

INSTANTIATE_TEST_SUITE_P(Acoes, NotaAvulsaFechamentoFalhasCaso,
                         ::testing::Values(Caso{"closing a note issued outside the system", 20, nullptr},
                                           Caso{"closing a note to generate", 10, nullptr},
                                           Caso{"reopening a generated note", 10, "G"}),
                         [](const ::testing::TestParamInfo<Caso>& i) {
                             return std::string(i.param.categoria == 20 ? "FechaForaDoSistema"
                                                : i.param.situacao     ? "Reabre"
                                                                       : "FechaGerando");
                         });

}  // namespace
