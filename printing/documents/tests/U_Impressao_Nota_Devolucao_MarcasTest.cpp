// The change-number tags the forms' statements carry in their text: every statement and block a routine
// prepares on the session is recorded, and each tagged one must carry its tag where its form puts it
// (the first line, or the block's three lines); the untagged forms carry none.

#include <gtest/gtest.h>

#include <functional>

#include "platform/hostdb/Connection.h"
#include "printing/documents/returns/U_Impressao_Nota_Devolucao_Marvesk.h"
#include "printing/documents/returns/U_Impressao_Nota_Devolucao_Nevasco.h"
#include "printing/documents/returns/U_Impressao_Nota_Devolucao_NevascoOmbrela.h"
#include "printing/documents/returns/U_Impressao_Nota_Devolucao_Tessalo.h"
#include "printing/documents/tests/DevolucaoTeste.h"

namespace {

using Rotina = std::function<void(ui::Component*, textprint::TRDprint*)>;

// Each test prints return 7001 with its single item. Executa hands back the text of what the
// routine prepared, Com picks one statement out of it by a fragment, and PrimeiraLinha cuts off
// the line where a tag is expected.
class Marcas : public DevolucaoTeste {
  protected:
    void SetUp() override {
        DevolucaoTeste::SetUp();
        Devolucao(7001);
        ItensDeDez(7001, 1);
        tela.setProperty("ID_DEVOLUCAO_CLIENTE", 7001.0);
        tela.setProperty("ID_PROPRIEDADE_RURAL", 999.0);  // no such property: the lookup still runs
    }
    // The statements the routine prepared, in order.
    QStringList Executa(const Rotina& rotina, bool dialogo = false) {
        QStringList sql;
        if (dialogo) dialogs.AnswerPrint();  // the forms that ask the screen's print dialog
        // The listener appends to the local list by reference, so it must come off the connection
        // on both ways out. Left in place, it would write to a list that no longer exists at the
        // next prepared statement.
        const int ouvinte = conexao->addStatementListener([&sql](const QString& s) { sql << s; });
        try {
            Imprime(rotina, {7001});
        } catch (...) {
            conexao->removeStatementListener(ouvinte);
            throw;
        }
        conexao->removeStatementListener(ouvinte);
        return sql;
    }
    // The one statement holding `trecho`.
    static QString Com(const QStringList& sql, const QString& trecho) {
        // The match ignores case and the earliest prepared match wins. With no match the
        // expectation fails without stopping the test, and value(0) gives an empty string, so the
        // caller's own check fails too instead of reading past the list.
        const QStringList achados = sql.filter(trecho, Qt::CaseInsensitive);
        EXPECT_FALSE(achados.isEmpty()) << trecho.toStdString();
        return achados.value(0);
    }
    // A statement without a line break comes back whole.
    static QString PrimeiraLinha(const QString& s) { return s.section(QLatin1Char('\n'), 0, 0); }
};

// None of these fragments holds the tag, so a statement with a wrong or missing tag is still found
// and fails on the tag check itself.
const QString kPropriedade = "from velda_coop.propriedade_rural";
const QString kCabecalho = "DEVOLUCAO_CLIENTE.ID_DEVOLUCAO_CLIENTE IN";
const QString kItens = "ITEM_SAIDA_PRODUTO.SEQUENCIAL_NOTA_SAIDA";
const QString kNotas = "NS.NOTA_SAIDA, NS.DATA_EMISSAO";
// The line break belongs to the fragment: only a statement whose line ends in this column name
// matches.
const QString kEmpresa = "codigo_empresa\n";
const QString kBloco = "SET SITUACAO = 'I'";

TEST_F(Marcas, ResquasFourStatementsAndItsBlock) {
    const QStringList sql = Executa(ImprimeNotaDevolucaoNevascoResqua);
    for (const QString& trecho : {kPropriedade, kCabecalho, kItens, kNotas})
        EXPECT_TRUE(PrimeiraLinha(Com(sql, trecho)).contains("/*PRG#7920*/")) << trecho.toStdString();
    // Two blanks stand before the tag here, and this tag has no blank before '#', unlike the 7956
    // one; both spellings are compared literally.
    EXPECT_TRUE(Com(sql, kBloco).startsWith(" BEGIN  /*PRG#7920*/\n"));
}

TEST_F(Marcas, OmbrelasHeaderNotesCompanyAndBlock) {
    for (const Rotina& r : {Rotina(ImprimeNotaDevolucaoNevascoOmbrela), Rotina(ImprimeNotaDevolucaoNevascoBorvala)}) {
        // Both forms print the same return and the block sets SITUACAO to 'I', so the status and
        // the key list are put back before each pass.
        Sql("UPDATE VELDA_VEN.DEVOLUCAO_CLIENTE SET SITUACAO = NULL");
        Sql("DELETE FROM VELDA.CLAUSULA_IN");
        const QStringList sql = Executa(r);
        EXPECT_EQ(PrimeiraLinha(Com(sql, kEmpresa)), " SELECT /*PRG #7956*/ codigo_empresa");
        for (const QString& trecho : {kCabecalho, kNotas})
            EXPECT_TRUE(PrimeiraLinha(Com(sql, trecho)).contains("/*PRG #7956*/")) << trecho.toStdString();
        // Searching the list of lines compares whole lines, so the leading and trailing blanks in
        // the three expected lines count.
        const QStringList bloco = Com(sql, kBloco).split(QLatin1Char('\n'));
        EXPECT_TRUE(bloco.contains(" BEGIN /*PRG #7956*/ "));
        EXPECT_TRUE(bloco.contains("  UPDATE /*PRG #7956*/ VELDA_VEN.DEVOLUCAO_CLIENTE  "));
        EXPECT_TRUE(bloco.contains(" UPDATE /*PRG #7956*/ VELDA_MAT.NOTA_SAIDA_SEQUENCIA "));
    }
}

TEST_F(Marcas, ContinuosCompanyStatement) {
    const QStringList sql = Executa(ImprimeNotaDevolucaoNevascoContinuo);
    EXPECT_EQ(PrimeiraLinha(Com(sql, kEmpresa)), " SELECT /*PRG #7956*/ codigo_empresa");
    // Company 1 goes on to the Resqua form, whose statements keep their own tag.
    EXPECT_TRUE(PrimeiraLinha(Com(sql, kCabecalho)).contains("/*PRG#7920*/"));
}

TEST_F(Marcas, MarvesksCompanyNotesHeaderAndItems) {
    const QStringList sql = Executa(ImprimeNotaDevolucaoMarvesk, true);
    EXPECT_EQ(PrimeiraLinha(Com(sql, kEmpresa)), " SELECT /*PRG#6214*/ codigo_empresa");
    // The leading blank may be there or not, but the tag must follow SELECT directly.
    for (const QString& trecho : {kCabecalho, kItens, kNotas})
        EXPECT_TRUE(PrimeiraLinha(Com(sql, trecho)).startsWith(" SELECT /*PRG#6214*/ ") ||
                    PrimeiraLinha(Com(sql, trecho)).startsWith("SELECT /*PRG#6214*/ "))
            << trecho.toStdString();
}

TEST_F(Marcas, UntaggedForms) {
    // The flag tells Executa whether to queue an answer for the print dialog.
    const std::pair<Rotina, bool> formas[] = {{ImprimeNotaDevolucaoTessalo, false},
                                              {ImprimeNotaDevolucaoPelvor, false},
                                              {ImprimeNotaDevolucaoMarveskCP, true},
                                              {ImprimeNotaDevolucaoMarveskEmpresa6, true}};
    for (const auto& [r, dialogo] : formas) {
        Sql("UPDATE VELDA_VEN.DEVOLUCAO_CLIENTE SET SITUACAO = NULL");
        Sql("DELETE FROM VELDA.CLAUSULA_IN");
        // The bare "PRG" catches both spellings of the tag, with and without a blank before '#'.
        for (const QString& s : Executa(r, dialogo)) EXPECT_FALSE(s.contains("PRG")) << s.toStdString();
    }
}

}  // namespace
