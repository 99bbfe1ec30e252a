// The stand-alone-note frame, driven through the forms' exports as the host calls them: the notes' order,
// one job for the run, the after-print block (titles renumbered, the sequence never lowered), reprints,
// refusals that leave no page, a cancelled set-up, a preview, and the hand-over of a run by company.

#include "platform/rtl/Exceptions.h"
#include "printing/notes/avulsa/U_ImpressaoNotaAvulsa.h"
#include "printing/notes/avulsa/U_ImpressaoNotaAvulsaPedralva.h"
#include "printing/notes/avulsa/U_Impressao_Nota_Avulsa_Nevasco_Resqua.h"
#include "printing/notes/avulsa/U_Impressao_Nota_Avulsa_Nevasco_Ulvena.h"
#include "printing/notes/tests/NotaAvulsaImpressaoTeste.h"

EXPORTA_IMPRESSAO_NOTA_AVULSA(ex_impressao_nota_avulsa_nevasco_ulvena, ImprimeNotaAvulsaNevascoUlvena)
EXPORTA_IMPRESSAO_NOTA_AVULSA(ex_impressao_nota_avulsa_nevasco_resqua, ImprimeNotaAvulsaNevascoResqua)
EXPORTA_IMPRESSAO_NOTA_AVULSA(ex_ImpressaoNotaAvulsaPedralva, ImprimeNotaAvulsaPedralva)

namespace {

// A form of another customer that hands runs of companies 4 and 5 to the Nevasco plants.
void ImprimeComDespacho(ui::Component* owner, textprint::TRDprint* rd) {
    avulsa::DespachaPorEmpresa(owner, rd, {{4, ImprimeNotaAvulsaNevascoUlvena}, {5, ImprimeNotaAvulsaNevascoResqua}});
    rd->Abrir();
    rd->Imp(1, 1, QStringLiteral("FORMULARIO DO CHAMADOR"));
    rd->Fechar();
}

class FrameAvulsa : public NotaAvulsaImpressaoTeste {
  protected:
    void SetUp() override {
        NotaAvulsaImpressaoTeste::SetUp();
        Nota(501, 123, "N");
        Item(1, 501, "10", "TRASEIRO", 2, 10);
        Titulo(601, 501, "77-1", 10, 1);
        Titulo(602, 501, "77-2", 10, 2);
        conexao->commit();
    }
};

TEST_F(FrameAvulsa, APrintedNoteRenumbersItsTitlesAdvancesTheSequenceAndIsNotWrittenAgain) {
    Imprime("ex_impressao_nota_avulsa_nevasco_ulvena", {501});
    ASSERT_EQ(trabalhos.size(), 1u);
    EXPECT_EQ(trabalhos[0].paginas[0].TextoEm(3, 120), "000123");
    // The titles print as stored; the block gives them the note's number.
    EXPECT_EQ(trabalhos[0].paginas[0].TextoEm(17, 12), "77-1");
    EXPECT_EQ(Estado(501), "I/123/1");
    EXPECT_EQ(NumeroTitulo(601), "123-1");
    EXPECT_EQ(NumeroTitulo(602), "123-2");
    EXPECT_EQ(Sequencia(), 123);
    EXPECT_FALSE(conexao->inTransaction());

    // Printed again: the same page, nothing written.
    Sql("UPDATE VELDA_FIN.TITULO_RECEBER SET NUMERO_TITULO = '77-1' WHERE SEQUENCIAL_TITULO_RECEBER = 601");
    Sql("UPDATE VELDA_MAT.NOTA_SAIDA_SEQUENCIA SET SEQUENCIA_NOTA = 100 WHERE CODIGO_EMPRESA = 1");
    Imprime("ex_impressao_nota_avulsa_nevasco_ulvena", {501});
    ASSERT_EQ(trabalhos.size(), 2u);
    EXPECT_EQ(trabalhos[1].paginas[0].TextoEm(3, 120), "000123");
    EXPECT_EQ(NumeroTitulo(601), "77-1");
    EXPECT_EQ(Sequencia(), 100);
}

TEST_F(FrameAvulsa, ATitleWithoutHyphenTakesTheNumberAloneAndAHigherSequenceStays) {
    Sql("UPDATE VELDA_FIN.TITULO_RECEBER SET NUMERO_TITULO = '77' WHERE SEQUENCIAL_TITULO_RECEBER = 602");
    Sql("UPDATE VELDA_MAT.NOTA_SAIDA_SEQUENCIA SET SEQUENCIA_NOTA = 200 WHERE CODIGO_EMPRESA = 1");
    Imprime("ex_impressao_nota_avulsa_nevasco_ulvena", {501});
    EXPECT_EQ(NumeroTitulo(601), "123-1");
    EXPECT_EQ(NumeroTitulo(602), "123");
    EXPECT_EQ(Sequencia(), 200);
    EXPECT_EQ(Estado(501), "I/123/1");
}

TEST_F(FrameAvulsa, NotesPrintInNumberOrderOnOneJobOnlyTheTypedOnes) {
    Nota(502, 122, "N");
    Nota(503, 121, "N", "02/03/2026", "ORIGEM = 'P'");
    Item(2, 502, "11", "COSTELA", 1, 5);
    Imprime("ex_impressao_nota_avulsa_nevasco_ulvena", {501, 502, 503});
    ASSERT_EQ(trabalhos.size(), 1u);
    ASSERT_EQ(trabalhos[0].paginas.size(), 2u);
    EXPECT_EQ(trabalhos[0].paginas[0].TextoEm(3, 120), "000122");
    EXPECT_EQ(trabalhos[0].paginas[1].TextoEm(3, 120), "000123");
    EXPECT_EQ(Estado(501), "I/123/1");
    EXPECT_EQ(Estado(502), "I/122/1");
    EXPECT_EQ(Estado(503), "N/121/1");
    EXPECT_EQ(Sequencia(), 123);
}

TEST_F(FrameAvulsa, ARefusedNoteLeavesNoPageAndNothingWrittenTheNoteBeforeItPrints) {
    Nota(502, 124, "N", "02/03/2026", "FRETE = 35");
    Itens(502, 20);
    EXPECT_THROW(Imprime("ex_impressao_nota_avulsa_nevasco_ulvena", {501, 502}), rtl::EAbort);
    ASSERT_EQ(dialogs.Texts(), QStringList{"A nota possui mais itens que o permitido!"});
    EXPECT_EQ(dialogs.LastMessage()->type, ui::mtInformation);
    ASSERT_EQ(trabalhos.size(), 1u);
    ASSERT_EQ(trabalhos[0].paginas.size(), 1u);
    EXPECT_EQ(trabalhos[0].paginas[0].TextoEm(3, 120), "000123");
    EXPECT_EQ(Estado(501), "I/123/1");
    EXPECT_EQ(Estado(502), "N/124/1");
    EXPECT_EQ(Sequencia(), 123);
    EXPECT_FALSE(conexao->inTransaction());
    // What the form set on the caller's printer is put back.
    EXPECT_EQ(impressora.TamanhoQteLinhas, 66);
    EXPECT_EQ(impressora.TamanhoQteColunas, 80);
    EXPECT_EQ(impressora.Titulo, "");
}

TEST_F(FrameAvulsa, ACancelledSetupOrAPreviewWritesNothing) {
    confirmaSetup = false;
    EXPECT_THROW(Imprime("ex_ImpressaoNotaAvulsaPedralva", {501}), rtl::EAbort);
    EXPECT_EQ(setups, 1);
    EXPECT_TRUE(trabalhos.empty());
    EXPECT_EQ(Estado(501), "N/123/1");

    confirmaSetup = true;
    preview = true;
    Imprime("ex_ImpressaoNotaAvulsaPedralva", {501});
    ASSERT_EQ(trabalhos.size(), 1u);
    EXPECT_EQ(botoes[0], textprint::Inativo);
    EXPECT_EQ(Estado(501), "N/123/1");
    EXPECT_EQ(NumeroTitulo(601), "77-1");
    EXPECT_EQ(Sequencia(), 100);
}

TEST_F(FrameAvulsa, ARunOfCompanyFourGoesToTheUlvenaFormAndTheCallerStops) {
    Nota(502, 124, "N", "02/03/2026", "CODIGO_EMPRESA = 4");
    Chave0({501, 502});
    conexao->commit();
    ui::Component dono(nullptr, QStringLiteral("F_Host"));
    EXPECT_THROW(ImprimeComDespacho(&dono, &impressora), rtl::EAbort);
    ASSERT_EQ(trabalhos.size(), 1u);
    EXPECT_EQ(trabalhos[0].formato.linhas, 96);
    ASSERT_EQ(trabalhos[0].paginas.size(), 2u);
    EXPECT_EQ(trabalhos[0].paginas[1].TextoEm(3, 120), "000124");
    for (const auto& pagina : trabalhos[0].paginas) EXPECT_EQ(pagina.TextoEm(1, 1), "");
    EXPECT_EQ(Estado(502), "I/124/1");
    EXPECT_EQ(Sequencia(4), 124);

    // A run of another company stays with the caller.
    trabalhos.clear();
    Chave0({501});
    conexao->commit();
    ImprimeComDespacho(&dono, &impressora);
    ASSERT_EQ(trabalhos.size(), 1u);
    EXPECT_EQ(trabalhos[0].paginas[0].TextoEm(1, 1), "FORMULARIO DO CHAMADOR");
}

// A form that numbers its notes under the sequence lock: the number drawn prints and is stored with the note;
// a reprint keeps its number; a company without a sequence row stops with its message and writes nothing.
TEST_F(FrameAvulsa, AllocatedNumbersAreDrawnUnderTheLockAndStoredWithTheNote) {
    Sql("UPDATE VELDA.CONFIG_VELDA SET CONTROLA_FORMULARIO = 0");
    Nota(502, 0, "I");
    conexao->commit();
    avulsa::TLayoutAvulsa layout;
    layout.numeracao = avulsa::TNumeracaoAvulsa::Alocada;
    layout.setup = false;
    const auto imprime = [&] {
        ui::Component dono(nullptr, QStringLiteral("F_Host"));
        avulsa::ImprimeNotasAvulsas(&dono, &impressora, layout, [](avulsa::TNotaAvulsa& n) {
            n.p.Imp(1, 1, QString::number(qint64(n.numero)));
        });
    };
    Chave0({501, 502});
    conexao->commit();
    imprime();
    ASSERT_EQ(trabalhos.size(), 1u);
    ASSERT_EQ(trabalhos[0].paginas.size(), 2u);
    // 502 (stored 0, already printed) keeps its number; 501 takes 100 + 1.
    EXPECT_EQ(trabalhos[0].paginas[0].TextoEm(1, 1), "0");
    EXPECT_EQ(trabalhos[0].paginas[1].TextoEm(1, 1), "101");
    EXPECT_EQ(Estado(501), "I/101/1");
    EXPECT_EQ(NumeroTitulo(601), "101-1");
    EXPECT_EQ(Sequencia(), 101);
    EXPECT_FALSE(conexao->inTransaction());

    Sql("UPDATE VELDA_MAT.NOTA_SAIDA SET SITUACAO = 'N' WHERE SEQUENCIAL_NOTA_SAIDA = 501");
    Sql("DELETE FROM VELDA_MAT.NOTA_SAIDA_SEQUENCIA WHERE CODIGO_EMPRESA = 1");
    Chave0({501});
    conexao->commit();
    trabalhos.clear();
    try {
        imprime();
        ADD_FAILURE() << "no error";
    } catch (const rtl::Exception& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Não existe sequência de nota fiscal para a empresa 1."));
    }
    EXPECT_TRUE(trabalhos.empty());
    EXPECT_EQ(Estado(501), "N/101/1");
    EXPECT_FALSE(conexao->inTransaction());
}

// A form that records each number as it draws it, before composing the note, in one transaction: the
// caller's open transaction is the one used and committed; a note failing afterwards stays recorded; a
// preview draws nothing; with the switch off (or null) the stored numbers print and nothing is written.
TEST_F(FrameAvulsa, EarlyBlocksCommitNumberAndNoteTogetherBeforeTheNoteIsComposed) {
    Sql("UPDATE VELDA.CONFIG_VELDA SET CONTROLA_FORMULARIO = 0");
    Nota(502, 124, "N");
    Item(2, 502, "11", "DIANTEIRO", 1, 10);
    conexao->commit();
    avulsa::TLayoutAvulsa layout;
    layout.numeracao = avulsa::TNumeracaoAvulsa::Alocada;
    layout.blocoAntecipado = true;
    layout.gravaUF = true;
    layout.gravaGuardada = false;
    layout.controlaNuloNumera = false;
    bool falha = false;
    std::vector<QString> vistos;
    const auto imprime = [&] {
        ui::Component dono(nullptr, QStringLiteral("F_Host"));
        avulsa::ImprimeNotasAvulsas(&dono, &impressora, layout, [&](avulsa::TNotaAvulsa& n) {
            // What another session would see of the note while it is composed: already recorded.
            vistos.push_back(Estado(n.nota.FieldByName(QStringLiteral("SEQUENCIAL_NOTA_SAIDA"))->AsInteger()));
            if (falha && n.numero == 102) throw rtl::Exception(QStringLiteral("falhou"));
            n.p.Imp(1, 1, QString::number(qint64(n.numero)));
        });
    };
    Chave0({501, 502});
    conexao->commit();
    Data_Base().StartTransaction();
    falha = true;
    EXPECT_THROW(imprime(), rtl::Exception);
    EXPECT_FALSE(Data_Base().InTransaction());
    EXPECT_EQ(vistos, (std::vector<QString>{"I/101/1", "I/102/1"}));
    ASSERT_EQ(trabalhos.size(), 1u);
    ASSERT_EQ(trabalhos[0].paginas.size(), 1u);
    EXPECT_EQ(trabalhos[0].paginas[0].TextoEm(1, 1), "101");
    EXPECT_EQ(Texto("SELECT UF FROM VELDA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = 501"), "MS");
    EXPECT_EQ(NumeroTitulo(601), "101-1");
    EXPECT_EQ(Estado(502), "I/102/1");
    EXPECT_EQ(Sequencia(), 102);

    // A preview chosen in the set-up draws no number and writes nothing.
    Sql("UPDATE VELDA_MAT.NOTA_SAIDA SET SITUACAO = 'N' WHERE SEQUENCIAL_NOTA_SAIDA IN (501, 502)");
    conexao->commit();
    layout.setup = true;
    preview = true;
    falha = false;
    trabalhos.clear();
    imprime();
    ASSERT_EQ(trabalhos.size(), 1u);
    EXPECT_EQ(trabalhos[0].paginas[0].TextoEm(1, 1), "101");
    EXPECT_EQ(Estado(501), "N/101/1");
    EXPECT_EQ(Sequencia(), 102);

    preview = false;
    for (const char* controla : {"1", "NULL"}) {
        Sql(QStringLiteral("UPDATE VELDA.CONFIG_VELDA SET CONTROLA_FORMULARIO = %1").arg(controla));
        conexao->commit();
        trabalhos.clear();
        imprime();
        ASSERT_EQ(trabalhos.size(), 1u);
        EXPECT_EQ(trabalhos[0].paginas[1].TextoEm(1, 1), "102");
        EXPECT_EQ(Estado(501), "N/101/1");
        EXPECT_EQ(Estado(502), "N/102/1");
        EXPECT_EQ(Sequencia(), 102);
    }
}

}  // namespace
