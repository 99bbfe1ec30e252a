// Freight letters asked from the transport-documents dialog of "Documentos" on the CT-e tab: the
// selected CT-e are split into letters printed before and never printed, and once the dialog has
// closed each letter gets its incoming note, never a second one.

#include "edoc/tests/CTeTeste.h"
#include "printing/documents/U_eDocImpressaoDocumentos.h"
#include "platform/ui/StdCtrls.h"

namespace {

// The screen with the letter report replaced by a record of what it was given.
class TelaCartaFrete : public TF_eDoc {
  public:
    using TF_eDoc::TF_eDoc;
    void imprimirCartasFrete(bool p_imprimir) override {
        QStringList novas, impressas;
        for (Q_CartaFrete.First(); !Q_CartaFrete.Eof(); Q_CartaFrete.Next())
            novas << Q_CartaFrete.FieldByName("SEQUENCIAL_CARTA_FRETE")->AsString();
        for (Q_CartaFreteImpressa.First(); !Q_CartaFreteImpressa.Eof(); Q_CartaFreteImpressa.Next())
            impressas << Q_CartaFreteImpressa.FieldByName("SEQUENCIAL_CARTA_FRETE")->AsString();
        pedidos << QStringLiteral("%1 novas=%2 impressas=%3")
                       .arg(p_imprimir ? "imprime" : "visualiza", novas.join(','), impressas.join(','));
    }
    QStringList pedidos;
};

}  // namespace

// CT-e 1 (authorised, letter 12345), 2 (authorised, letter 12346 printed before), 3 (typed in contingency,
// letter 12347) and 4 (typed in the normal mode, number 8, letter 12348).
class CartaFrete : public CTeTeste {
  protected:
    void SetUp() override {
        CTeTeste::SetUp();
        for (int id = 1; id <= 4; ++id) {
            CTe(id, 4 + id, "3.00");
            Sql(QStringLiteral("INSERT INTO VELDA_FIS.CTE_CARTA_FRETE (SEQUENCIAL_CARTA_FRETE, ID_CTE, SERIE, "
                               "NUMERO_CARTA_FRETE, VALOR_ADIANTAMENTO) VALUES (%1, %2, '1', %1, 1500)")
                    .arg(12344 + id)
                    .arg(id));
        }
        Sql("UPDATE VELDA_FIS.CTE SET SITUACAO = 'A' WHERE ID_CTE IN (1, 2)");
        Sql("UPDATE VELDA_FIS.CTE SET FORMA_EMISSAO = 5 WHERE ID_CTE = 3");
        // The trips are subcontracted to a carrier that is none of the companies.
        Sql("INSERT INTO VELDA_VEN.ENTIDADE (ID_ENTIDADE, CODIGO_ENTIDADE, RAZAO_SOCIAL, CPF_CNPJ) VALUES (90, 90, "
            "'AGREGADO TRANSPORTES', '99888777000166')");
        Sql("INSERT INTO VELDA_VEN.TRANSPORTADORA (SEQUENCIAL_TRANSPORTADORA, ID_ENTIDADE, RAZAO_SOCIAL) VALUES (9, 90, "
            "'AGREGADO TRANSPORTES')");
        Sql("UPDATE VELDA_FIS.CTE SET SUBCONTRATADO_ID_ENTIDADE = 90");
        Sql("INSERT INTO VELDA_FIS.CTE_CARTA_FRETE_EMISSAO (ID_CTE_CARTA_FRETE_EMISSAO, ID_CTE_CARTA_FRETE, USUARIO, DATA) "
            "VALUES (1, 12346, 'FATURISTA', SYSDATE)");
        conexao->commit();
    }

    // "Documentos" on the CT-e tab with the first `marcados` CT-e ticked; the documents dialog prints (or
    // previews) the letters, the only kind it offers.
    void ImprimeCartas(TelaCartaFrete*& tela, bool imprimir = true, int marcados = 3) {
        tela = nullptr;
        dialogs.OnModal("TF_eDocImpressaoDocumentos", [&](ui::Form& f) {
            auto& d = static_cast<TF_eDocImpressaoDocumentos&>(f);
            EXPECT_EQ(d.Caption(), "Impressão de Documentos");
            EXPECT_EQ(Valor("SELECT COUNT(*) FROM VELDA.CLAUSULA_IN WHERE CHAVE = 16").toInt(), marcados);
            EXPECT_TRUE(d.chkCartaFrete->Enabled() && d.chkCartaFrete->Checked());
            EXPECT_FALSE(d.chkContrato->Enabled() || d.chkDeclaracao->Enabled() || d.chkAbastecimento->Enabled());
            ui::testing::UserClick(imprimir ? *d.B_Imprime : *d.B_Visualiza);
            return ui::mrOk;
        });
        NaAbaCTe({1, 2, 3, 4}, [&](TF_eDoc& t) {
            tela = static_cast<TelaCartaFrete*>(&t);
            for (int linha = 0; linha < 4; ++linha) Marca(t, linha, linha < marcados ? 1 : 0);
            dialogs.ClearCalls();
            ui::testing::UserClick(*t.btnDocumentos);
        });
    }

    void NaAbaCTe(const QList<int>& ids, const std::function<void(TF_eDoc&)>& acao) {
        LimpaClausulaIn(15);
        for (int id : ids) InsereClausulaIn(15, id);
        conexao->commit();
        dialogs.OnModal("TF_eDoc", [&](ui::Form& f) {
            acao(static_cast<TF_eDoc&>(f));
            return ui::mrOk;
        });
        auto t = std::make_unique<TelaCartaFrete>(nullptr);
        t->TempoLimiteManagerMs = 2000;
        t->gerenciarCTe();
        pedidos = t->pedidos;
    }

    QStringList NotasEntrada() {
        QStringList r;
        data::Query Q(&Data_Base());
        Q.SQL().Add("SELECT SEQUENCIAL_CARTA_FRETE FROM VELDA_MAT.NOTA_ENTRADA ORDER BY SEQUENCIAL_CARTA_FRETE");
        Q.Open();
        for (; !Q.Eof(); Q.Next()) r << Q.FieldByName("SEQUENCIAL_CARTA_FRETE")->AsString();
        return r;
    }

    QStringList pedidos;
};

TEST_F(CartaFrete, LettersAreSplitByPrintingAndEachGetsOneIncomingNote) {
    TelaCartaFrete* tela = nullptr;
    ImprimeCartas(tela);
    // The contingency CT-e goes without authorisation.
    EXPECT_EQ(dialogs.Texts(), QStringList{"Processo Concluído!"});
    EXPECT_EQ(pedidos, QStringList{"imprime novas=12345,12347 impressas=12346"});
    EXPECT_EQ(NotasEntrada(), (QStringList{"12345", "12346", "12347"}));

    // A second run books no second note for any letter.
    ImprimeCartas(tela, false);
    EXPECT_EQ(pedidos, QStringList{"visualiza novas=12345,12347 impressas=12346"});
    EXPECT_EQ(NotasEntrada(), (QStringList{"12345", "12346", "12347"}));
}

TEST_F(CartaFrete, ANormalModeCTeNotAuthorisedStopsTheDialogBeforeAnyLetter) {
    TelaCartaFrete* tela = nullptr;
    ImprimeCartas(tela, true, 4);
    EXPECT_EQ(dialogs.Texts(), QStringList{"O CT-e 8 Não esta com situação Autorizada! Por favor Verifique."});
    EXPECT_TRUE(pedidos.isEmpty());
}

TEST_F(CartaFrete, WithoutATickedCTeNothingIsAsked) {
    NaAbaCTe({1, 2, 3, 4}, [&](TF_eDoc& t) {
        for (int linha = 0; linha < 4; ++linha) Marca(t, linha, 0);
        dialogs.ClearCalls();
        EXPECT_THROW(t.imprimeCartaFrete(true), rtl::EAbort);
        EXPECT_TRUE(t.btnDocumentos->Enabled());
    });
    EXPECT_EQ(dialogs.Texts(), QStringList{"Nenhum Documento Selecionado para ser Impresso!"});
    EXPECT_TRUE(pedidos.isEmpty());
}
