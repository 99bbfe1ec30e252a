// Freight letters of the selected CT-e: the three copies with their CIOT texts, the register of real
// printings, the draft for users without the second-copy right and the second-copy question.

#include "core/U_Preview.h"
#include "edoc/manager/printing/U_eDoc_CartaFrete.h"
#include "edoc/manager/printing/U_eDoc_Relatorios.h"
#include "edoc/tests/CTeTeste.h"
#include "platform/report/Document.h"
#include "platform/report/Report.h"
#include "platform/report/Viewer.h"
#include "platform/ui/StdCtrls.h"

class CartaFreteImpressao : public CTeTeste {
  protected:
    void SetUp() override {
        CTeTeste::SetUp();
        dialogs.OnEveryModal(QStringLiteral("TF_Preview"), [this](ui::Form& f) {
            auto* v = static_cast<TF_Preview&>(f).Viewer();
            if (!v->Generated()) v->Generate();
            QStringList textos;
            for (int i = 0; i < v->GetDocument().PageCount(); ++i) textos << v->GetDocument().PageTexts(i);
            paginas << textos.join(QLatin1Char('|'));
            return ui::mrOk;
        });
        impressorAnterior = ImpressorRelatorioEDoc;
        ImpressorRelatorioEDoc = [this](report::Report& r) {
            const report::Document d = r.Generate();
            QStringList textos;
            for (int i = 0; i < d.PageCount(); ++i) textos << d.PageTexts(i);
            impressos << textos.join(QLatin1Char('|'));
        };
        Sql("INSERT INTO VELDA_VEN.ENTIDADE (ID_ENTIDADE, RAZAO_SOCIAL, CPF_CNPJ) VALUES (64, 'AGREGADO TRANSPORTES', "
            "'44555666000177')");
        conexao->commit();
    }
    void TearDown() override {
        tela.reset();
        ImpressorRelatorioEDoc = impressorAnterior;
        CTeTeste::TearDown();
    }

    // An authorised CT-e n numbered 2344 + n with its freight letter 100 + n, series 1 and the same number
    // (printed "0000000012345" for n = 1).
    void CTeComCarta(int n, const QString& ciot = QString(), bool impressa = false) {
        CTe(n, 2344 + n, "4.00");
        Sql(QStringLiteral("UPDATE VELDA_FIS.CTE SET SITUACAO = 'A', CIOT = %1 WHERE ID_CTE = %2")
                .arg(ciot.isEmpty() ? QStringLiteral("NULL") : QStringLiteral("'%1'").arg(ciot))
                .arg(n));
        Sql(QStringLiteral("INSERT INTO VELDA_FIS.CTE_CARTA_FRETE (SEQUENCIAL_CARTA_FRETE, ID_CTE, SERIE, NUMERO_CARTA_FRETE, "
                           "ID_ENTIDADE_SUBCONTRATADO, ID_ENTIDADE_PAGADOR, VALOR_SUBCONTRATACAO, VALOR_ADIANTAMENTO) "
                           "VALUES (%1, %2, '1', %3, 64, 61, 5000, 1500)")
                .arg(100 + n)
                .arg(n)
                .arg(2344 + n));
        if (impressa)
            Sql(QStringLiteral("INSERT INTO VELDA_FIS.CTE_CARTA_FRETE_EMISSAO (ID_CTE_CARTA_FRETE_EMISSAO, ID_CTE_CARTA_FRETE, "
                               "USUARIO, DATA) VALUES (%1, %2, 'OUTRO', SYSDATE)")
                    .arg(900 + n)
                    .arg(100 + n));
        conexao->commit();
    }

    int Registros(int carta) {
        return Valor(QStringLiteral("SELECT COUNT(*) FROM VELDA_FIS.CTE_CARTA_FRETE_EMISSAO WHERE ID_CTE_CARTA_FRETE = %1")
                         .arg(carta))
            .toInt();
    }

    // The letters of these CT-e (rows of the grid in order), printed or previewed.
    void Imprime(const QList<int>& ctes, bool imprimir) {
        NaAbaCTe(ctes, [&](TF_eDoc& t) {
            for (int i = 0; i < ctes.size(); ++i) Marca(t, i, 1);
            t.imprimeCartaFrete(imprimir);
        });
    }

    QStringList paginas, impressos;
    std::function<void(report::Report&)> impressorAnterior;
};

// With a CIOT the letter is a transport contract and the three copies carry the CIOT number; the printing
// is registered for the database user, whose employee's name the letter shows.
TEST_F(CartaFreteImpressao, WithACiotTheThreeCopiesCarryItsNumber) {
    Sql("INSERT INTO VELDA_RH.FUNCIONARIO (CODIGO_FUNCIONARIO, NOME, USERNAME) VALUES (7, 'MARIA FATURAMENTO', 'faturista')");
    CTeComCarta(1, QStringLiteral("123"));
    Imprime({1}, false);
    ASSERT_EQ(paginas.size(), 1);
    const QString p = paginas[0];
    EXPECT_EQ(p.count(QStringLiteral("REGISTRO NO CIOT: 123")), 3);
    EXPECT_EQ(p.count(QStringLiteral("NÃO NEGOGIAVEL EM POSTOS DE COMBUSTÍVEIS")), 3);
    EXPECT_TRUE(p.contains(QStringLiteral("CONTRATO DE TRANSPORTES")));
    EXPECT_TRUE(p.contains(QStringLiteral("RODOVIÁRIO DE BENS")));
    EXPECT_FALSE(p.contains(QStringLiteral("Sem Valor")));
    EXPECT_EQ(p.count(QStringLiteral("0000000012345")), 3);
    EXPECT_EQ(p.count(QStringLiteral("MARIA FATURAMENTO")), 2);
    EXPECT_EQ(Registros(101), 1);
    EXPECT_EQ(Valor("SELECT USUARIO FROM VELDA_FIS.CTE_CARTA_FRETE_EMISSAO").toString(), QStringLiteral("FATURISTA"));
    EXPECT_TRUE(dialogs.CallsOf(ui::DialogKind::MessageDlg).empty());
}

// Without a CIOT: the freight letter's own warnings, copy by copy.
TEST_F(CartaFreteImpressao, WithoutACiotEachCopyHasItsWarning) {
    CTeComCarta(1);
    Imprime({1}, true);
    ASSERT_EQ(impressos.size(), 1);
    const QString p = impressos[0];
    EXPECT_TRUE(p.contains(QStringLiteral("CARTA FRETE")));
    EXPECT_FALSE(p.contains(QStringLiteral("CONTRATO DE TRANSPORTES")));
    EXPECT_FALSE(p.contains(QStringLiteral("RODOVIÁRIO DE BENS")));
    for (const char* t : {"NO PAGAMENTO DE ADIANTAMENTO CHECAR NOTA FISCAL,", "PLACA E DADOS DO MOTORISTA",
                          "NÃO VALE PARA RECEBIMENTO DE FRETE", "VALIDO PARA TROCA EM POSTOS DE COMBUSTÍVEIS",
                          "EM ATÉ 10 DIAS DA EMISSÃO", "ADIANTAMENTO DE FRETE", "MOTORISTA"})
        EXPECT_TRUE(p.contains(QString::fromUtf8(t))) << t;
    EXPECT_EQ(Registros(101), 1);
}

// A carrier that removes the header: without CIOT no issuer identification and no title.
TEST_F(CartaFreteImpressao, TheHeaderRemovalLeavesLettersWithoutCiotBare) {
    CTeComCarta(1);
    Sql("INSERT INTO VELDA_VEN.PARAMETROS (CODIGO_EMPRESA, SEQUENCIAL_TRANSPORTADORA, RETIRAR_CABECALHO_CARTA_FRETE) "
        "VALUES (9, 60, 1)");
    conexao->commit();
    Imprime({1}, true);
    ASSERT_EQ(impressos.size(), 1);
    EXPECT_FALSE(impressos[0].contains(QStringLiteral("CARTA FRETE")));
    EXPECT_FALSE(impressos[0].contains(QStringLiteral("ADIANTAMENTO DE FRETE")));
    EXPECT_FALSE(impressos[0].contains(QStringLiteral("FRIGORIFICO TESTE")));
    EXPECT_FALSE(impressos[0].contains(QStringLiteral("Inscr. Estadual")));
}

// A user without the second-copy right gets the "Sem Valor" copy: no question, no register row.
TEST_F(CartaFreteImpressao, WithoutTheRightAPrintedLetterComesOutAsADraft) {
    CTeComCarta(1, QString(), true);
    Imprime({1}, false);
    ASSERT_EQ(paginas.size(), 1);
    EXPECT_EQ(paginas[0].count(QStringLiteral("Sem Valor")), 3);
    EXPECT_EQ(Registros(101), 1);
}

// With the right: the question names the letters; unticking the draft box registers them and prints
// them clean, a ticked box gives the draft, "No" prints nothing. The new letter goes out first.
TEST_F(CartaFreteImpressao, WithTheRightTheQuestionDecidesDraftOrRegisteredCopy) {
    Sql("INSERT INTO VELDA_FIS.PARAMETROS_USUARIO_2VIA (USUARIO) VALUES ('FATURISTA')");
    CTeComCarta(1);
    CTeComCarta(2);
    CTeComCarta(3);
    struct Caso {
        int resposta;
        bool rascunho;
        int registros;  // of each letter printed before, afterwards
        bool semValor;
    };
    for (const Caso& c : {Caso{ui::mrYes, false, 2, false}, Caso{ui::mrYes, true, 1, true}, Caso{ui::mrNo, true, 1, false}}) {
        Sql("DELETE FROM VELDA_FIS.CTE_CARTA_FRETE_EMISSAO");
        for (int carta : {101, 102})
            Sql(QStringLiteral("INSERT INTO VELDA_FIS.CTE_CARTA_FRETE_EMISSAO (ID_CTE_CARTA_FRETE_EMISSAO, ID_CTE_CARTA_FRETE, "
                               "USUARIO, DATA) VALUES (%1, %1, 'OUTRO', SYSDATE)")
                    .arg(carta));
        conexao->commit();
        paginas.clear();
        QString texto;
        dialogs.OnModal(QStringLiteral("TF_ReimpressaoCartaFrete"), [&](ui::Form& f) {
            auto& d = static_cast<TF_ReimpressaoCartaFrete&>(f);
            texto = d.Message->Caption();
            EXPECT_EQ(d.Caption(), QStringLiteral("Reimpressão de Carta frete"));
            EXPECT_TRUE(d.CheckBoxRascunho->Checked());
            d.CheckBoxRascunho->SetChecked(c.rascunho);
            return c.resposta;
        });
        tela.reset();
        Imprime({1, 2, 3}, false);
        EXPECT_EQ(texto, QStringLiteral("Carta Frete  Nº [12345, 12346] já impressa.\r\nDeseja reimprimir?"));
        EXPECT_EQ(Registros(101), c.registros);
        EXPECT_EQ(Registros(102), c.registros);
        EXPECT_EQ(Registros(103), 1);
        ASSERT_GE(paginas.size(), 1);
        // The first sheet is the new letter's, registered and clean.
        EXPECT_TRUE(paginas[0].contains(QStringLiteral("0000000012347")));
        EXPECT_FALSE(paginas[0].contains(QStringLiteral("Sem Valor")));
        if (c.resposta == ui::mrYes) {
            ASSERT_EQ(paginas.size(), 2);
            EXPECT_TRUE(paginas[1].contains(QStringLiteral("0000000012345")));
            EXPECT_TRUE(paginas[1].contains(QStringLiteral("0000000012346")));
            EXPECT_EQ(paginas[1].contains(QStringLiteral("Sem Valor")), c.semValor);
        } else {
            EXPECT_EQ(paginas.size(), 1);
        }
    }
}

// A typed CT-e in normal mode has no letter printed; the warning names it.
TEST_F(CartaFreteImpressao, ATypedCTeIsSkippedWithAWarning) {
    CTeComCarta(1);
    Sql("UPDATE VELDA_FIS.CTE SET SITUACAO = 'D' WHERE ID_CTE = 1");
    conexao->commit();
    Imprime({1}, false);
    EXPECT_TRUE(paginas.isEmpty());
    EXPECT_EQ(Registros(101), 0);
    ASSERT_NE(dialogs.LastMessage(), nullptr);
    EXPECT_EQ(dialogs.LastMessage()->text, QStringLiteral("O CT-e 2345 Não esta com situação Autorizada! Por favor Verifique."));
}

// A trip of the issuer's own fleet (its own entity subcontracted) has no letter to print.
TEST_F(CartaFreteImpressao, TheIssuersOwnFleetHasNoLetter) {
    CTeComCarta(1);
    CTeComCarta(2);
    Sql("UPDATE VELDA_FIS.CTE_CARTA_FRETE SET ID_ENTIDADE_SUBCONTRATADO = 60 WHERE SEQUENCIAL_CARTA_FRETE = 102");
    conexao->commit();
    Imprime({1, 2}, true);
    ASSERT_EQ(impressos.size(), 1);
    EXPECT_TRUE(impressos[0].contains(QStringLiteral("0000000012345")));
    EXPECT_FALSE(impressos[0].contains(QStringLiteral("0000000012346")));
    EXPECT_EQ(Registros(101), 1);
    EXPECT_EQ(Registros(102), 0);
}
