// "Resolve" on the component back end: only in the normal mode, the batch road over the receipt of the
// selected note (the whole receipt on Yes, one situation consult per selected note on No), a note
// without key back to typing, a note the authority still processes kept in processing with its result,
// and a reply the reader cannot take apart resolved from its own fields.

#include "edoc/tests/NFeNativoTeste.h"
#include "platform/ui/StdCtrls.h"

namespace {

// The notes' own keys (MS, 03/2026, the company's CNPJ, series 1, the number as the random code), check
// digits worked out by hand: the send converts them.
const QString kChave1 = QStringLiteral("50260311222333000181550010000012341000012346");
const QString kChave2 = QStringLiteral("50260311222333000181550010000012351000012351");
const QString kChave3 = QStringLiteral("50260311222333000181550010000012361000012367");
const QString kPergunta =
    QStringLiteral("Deseja resolver todos os documentos em \"Processamento\" deste mesmo Lote/Recibo?");

}  // namespace

class ResolveNFeNativo : public NFeNativoTeste {
  protected:
    void SetUp() override {
        NFeNativoTeste::SetUp();
        // The authority receives the notes on their day.
        sefaz.DefineRelogio([] { return RecebimentoNaAutoridade(); });
        NotaNativa(1, "D", kChave1, 1234);
        NotaNativa(2, "D", kChave2, 1235);
        NotaNativa(3, "D", kChave3, 1236);
    }
    // The three notes sent while the authority keeps the batch in processing: all in "P" with one receipt.
    void EnviaEmProcessamento(TF_eDoc_Nativo& t) {
        sefaz.DefineRecibo({"105", "Lote em processamento", services::SefazServer::Falha::Nenhuma});
        Marca(t, {1, 2, 3});
        ASSERT_TRUE(ui::testing::UserClick(*t.btnEnvia));
        for (int id : {1, 2, 3}) ASSERT_EQ(CampoNota(id, "SITUACAO").toString(), "P");
        sefaz.DefineRecibo({"104", "Lote processado", services::SefazServer::Falha::Nenhuma});
        t.spdNFe.LimpaChamadas();
        dialogs.ClearCalls();
    }
};

TEST_F(ResolveNFeNativo, OnlyTheNormalModeResolves) {
    Sql("UPDATE VELDA_NFE.NOTA_FISCAL SET SITUACAO = 'P'");
    conexao->commit();
    NoRomaneio([&](TF_eDoc_Nativo& t) {
        dialogs.Answer(ui::mrYes);  // "Deseja realmente mudar o Modo de Transmissão?"
        ui::testing::UserSelectItem(*t.comboModo, t.comboModo->Items().indexOf("EPEC"));
        t.spdNFe.LimpaChamadas();
        dialogs.ClearCalls();
        Marca(t, {1});
        ASSERT_TRUE(ui::testing::UserClick(*t.btnResolve));
        EXPECT_EQ(dialogs.Texts(),
                  QStringList{"Atenção! Somente é possível utilizar o Resolve no modo Normal!"});
        EXPECT_TRUE(Chamadas(t.spdNFe, "ConsultarNF").isEmpty());
        EXPECT_TRUE(Chamadas(t.spdNFe, "ConsultarRecibo").isEmpty());
    });
    EXPECT_EQ(CampoNota(1, "SITUACAO").toString(), "P");
}

// Two of a receipt of three selected; Yes resolves all three from one receipt consult.
TEST_F(ResolveNFeNativo, YesResolvesEveryNoteOfTheReceipt) {
    NoRomaneio([&](TF_eDoc_Nativo& t) {
        EnviaEmProcessamento(t);
        Marca(t, {1, 2});
        dialogs.Answer(ui::mrYes);
        ASSERT_TRUE(ui::testing::UserClick(*t.btnResolve));
        EXPECT_EQ(dialogs.Texts(), QStringList{kPergunta});
        EXPECT_EQ(Chamadas(t.spdNFe, "ConsultarRecibo").size(), 1);
        EXPECT_TRUE(Chamadas(t.spdNFe, "ConsultarNF").isEmpty());
        EXPECT_TRUE(LogNaCor(t, ui::clGreen).contains("NFe: 000001236 : Autorizado o uso da NF-e"))
            << Log(t).join('\n').toStdString();
    });
    for (int id : {1, 2, 3}) {
        SCOPED_TRACE(id);
        EXPECT_EQ(CampoNota(id, "SITUACAO").toString(), "A");
        // Each note of the receipt authorised with a protocol of its own, in the batch's order.
        EXPECT_EQ(CampoNota(id, "NUMERO_PROTOCOLO").toString(), QString::number(135260000001233LL + id));
        EXPECT_TRUE(CampoNota(id, "ARQUIVO_NFE").toString().contains("<protNFe"));
    }
}

// No: one situation consult per selected note; the third note of the receipt stays in processing.
TEST_F(ResolveNFeNativo, NoConsultsEachSelectedNote) {
    NoRomaneio([&](TF_eDoc_Nativo& t) {
        EnviaEmProcessamento(t);
        Marca(t, {1, 2});
        dialogs.Answer(ui::mrNo);
        ASSERT_TRUE(ui::testing::UserClick(*t.btnResolve));
        EXPECT_EQ(Chamadas(t.spdNFe, "ConsultarNF"), (QList<QStringList>{{kChave1}, {kChave2}}));
        const QStringList log = Log(t);
        EXPECT_EQ(log.count("Consultando NFe ..."), 2);
        EXPECT_EQ(log.count("Processando retorno..."), 2);
    });
    EXPECT_EQ(CampoNota(1, "SITUACAO").toString(), "A");
    EXPECT_EQ(CampoNota(2, "SITUACAO").toString(), "A");
    EXPECT_EQ(CampoNota(3, "SITUACAO").toString(), "P");
}

// A note without key goes back to typing without asking the authority.
TEST_F(ResolveNFeNativo, ANoteWithoutKeyGoesBackToTyping) {
    Sql("UPDATE VELDA_NFE.NOTA_FISCAL SET SITUACAO = 'P', CHAVE_ACESSO = NULL WHERE ID_NOTA_FISCAL = 1");
    conexao->commit();
    NoRomaneio([&](TF_eDoc_Nativo& t) {
        Marca(t, {1});
        t.spdNFe.LimpaChamadas();
        ASSERT_TRUE(ui::testing::UserClick(*t.btnResolve));
        const QStringList log = Log(t);
        EXPECT_EQ(log.mid(0, 2), (QStringList{"Resolvendo NFe...", "NFe Resolvida!!"}))
            << log.join('\n').toStdString();
        EXPECT_TRUE(t.spdNFe.Chamadas().isEmpty());
    });
    EXPECT_EQ(CampoNota(1, "SITUACAO").toString(), "D");
}

// Still in processing at the authority: the note is written back "P" with its result line (it used to
// end in an error before anything was written); a reply the reader rejects still resolves from its
// code and protocol; a note with its XML already stored keeps it.
TEST_F(ResolveNFeNativo, EachSituationAnswerIsWrittenBack) {
    Sql("UPDATE VELDA_NFE.NOTA_FISCAL SET SITUACAO = 'P'");
    Sql("UPDATE VELDA_NFE.NOTA_FISCAL SET ARQUIVO_NFE = 'XML GUARDADO' WHERE ID_NOTA_FISCAL = 3");
    conexao->commit();
    sefaz.DefineNFe(kChave1, {"105", "Lote em processamento", "", "2026-03-10T09:31:00-03:00"});
    sefaz.DefineNFe(kChave2,
                    {"100", "Autorizado o uso da NF-e", "135260000009876", "2026-03-10T09:31:00-03:00"});
    sefaz.DefineFalhaConsulta(kChave2, services::SefazServer::Falha::XmlMalformado);
    // The authority authorised note 3 (its protocol is the stand-in's own).
    sefaz.DefineNFe(kChave3, services::SefazServer::ResultadoNFe());
    NoRomaneio([&](TF_eDoc_Nativo& t) {
        Marca(t, {1, 2, 3});
        ASSERT_TRUE(ui::testing::UserClick(*t.btnResolve));
        const QStringList log = Log(t);
        EXPECT_TRUE(LogNaCor(t, ui::clRed).contains("NFe: 000001234 : Código 105  Lote em processamento"))
            << log.join('\n').toStdString();
        EXPECT_TRUE(log.contains("Setando parâmetros ..."));
        EXPECT_FALSE(log.join('\n').contains("encontrou problemas")) << log.join('\n').toStdString();
        EXPECT_TRUE(LogNaCor(t, ui::clGreen).contains("NFe: 000001235 : Autorizado o uso da NF-e"))
            << log.join('\n').toStdString();
    });
    EXPECT_EQ(CampoNota(1, "SITUACAO").toString(), "P");
    EXPECT_EQ(CampoNota(2, "SITUACAO").toString(), "A");
    EXPECT_EQ(CampoNota(2, "NUMERO_PROTOCOLO").toString(), "135260000009876");
    EXPECT_EQ(CampoNota(3, "SITUACAO").toString(), "A");
    EXPECT_EQ(CampoNota(3, "ARQUIVO_NFE").toString(), "XML GUARDADO");
}

// A note the authority reads cancelled: the cancelled state written back, the database cancellation run
// with it (this road did not run it before).
TEST_F(ResolveNFeNativo, ANoteCancelledAtTheAuthorityIsCancelledInTheDatabase) {
    Sql("UPDATE VELDA_NFE.NOTA_FISCAL SET SITUACAO = 'P' WHERE ID_NOTA_FISCAL = 1");
    conexao->commit();
    sefaz.DefineNFe(kChave1, {"101", "Cancelamento de NF-e homologado", "", "2026-03-10T09:31:00-03:00"});
    NoRomaneio([&](TF_eDoc_Nativo& t) {
        Marca(t, {1});
        ASSERT_TRUE(ui::testing::UserClick(*t.btnResolve));
        EXPECT_TRUE(LogNaCor(t, ui::clGreen).contains("NFe: 000001234 : Cancelamento de NF-e homologado"))
            << Log(t).join('\n').toStdString();
    });
    EXPECT_EQ(CampoNota(1, "SITUACAO").toString(), "C");
    EXPECT_EQ(
        Valor("SELECT COUNT(*) FROM VELDA_NFE.NOTA_CANCELAMENTO_CHAMADA WHERE ID_NOTA_FISCAL = 1").toInt(),
        1);
}
