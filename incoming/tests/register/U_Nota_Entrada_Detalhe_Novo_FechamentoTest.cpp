// Closing and reopening an incoming invoice from its detail screen: the key's situation at the tax
// authority and the recipient's confirmation, the classification by the divergences found, the refusals
// of a reopening and what a reopening undoes.

#include <vector>
#include <QDir>
#include <QRegularExpression>
#include <QFile>
#include <QTemporaryDir>

#include "core/U_Login_Confirmacao.h"
#include "core/U_PesquisaGlobal5.h"
#include "incoming/register/U_Consulta_Divergencia_Baixar.h"
#include "core/tests/SessaoTeste.h"
#include "incoming/register/U_Consulta_Divergencia_Detalhe_Novo.h"
#include "incoming/register/U_Nota_Entrada_Detalhe_Novo.h"
#include "incoming/register/U_Nota_Entrada_Novo.h"
#include "incoming/tests/RegistroEntradaTeste.h"
#include "platform/data/Field.h"
#include "platform/data/testing/FailureTable.h"
#include "platform/edocs/TspdNFe.h"
#include "platform/hostdb/OpenTransactions.h"
#include "platform/hostdb/routines/PackageState.h"
#include "platform/report/Document.h"
#include "platform/report/Report.h"
#include "platform/rtl/Exceptions.h"
#include "platform/services/WebhookServer.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/GridCx.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/Menus.h"
#include "platform/ui/StdCtrls.h"

using namespace ui::testing;

namespace {

// The digits agree with the fixture's rows: 35 is the state code SetUp registers for SP, 2403 the
// year and month of issue, 44555666000343 the supplier's CNPJ, then model 55, series 002 and
// number 000000124. A change to the supplier, series or number of note 25501 should be carried
// into this key too, as the messages and canned answers are built from both.
const QString kChave = QStringLiteral("35240344555666000343550020000001241000000122");
// The authority's distribution answer "138" carries the document summary, gzip then base64: situation 1.
const char* const kDocZipAutorizada =
    "H4sIAAAAAAACA7MpSi32c0tVKEstKk7Mt1Uy1DMwVLKzSc4ACtoZmxqZGBibmJiampqZmRkYGBhaWpqaGhgYGYCBoZGJIYxlYKMP0WOTHJxZ"
    "AmIYAkWgTBt9iC12AOK/w+9uAAAA";

// Fixture shared by the closing and reopening tests. SetUp commits one company, one supplier and
// three notes; a test then adds its own rows, commits them, opens the register with Abre and
// drives the modal detail screen through a handler queued in advance. Results are read back by
// SQL, mostly after a rollback, so that only what the screen really committed counts.
class FechamentoEntrada : public SessaoTeste {
  protected:
    // Three notes of supplier 20001, series 2, value 100, are the starting point: 25501 (number
    // 124, open, with key), 25502 (125, closed) and 25503 (126, open). The tests address them by
    // number on the register and by sequence in SQL.
    void SetUp() override {
        SessaoTeste::SetUp();
        // The fixed server time makes stamped dates predictable: the confirmation event is
        // expected with 2024-03-11T09:00:00, the settlement of a divergence with 11/03/2024 09:00
        // and the workflow request with 11/03/2024. Moving this clock breaks those three
        // expectations.
        conexao->setServerClock(QDateTime(QDate(2024, 3, 11), QTime(9, 0)));
        // Reference rows in dependency order, parents before the rows that point at them. The last
        // one leaves both the authority check (VALIDA_SITUACAO_NE_FECHAMENTO) and the payment
        // approval (APROVACAO_PAGAMENTO) switched off, so a test that needs either turns it on
        // itself.
        for (const char* s : {
                 "INSERT INTO VELDA_FIS.PAIS (ID_PAIS, CODIGO_PAIS, NOME) VALUES (1, 1058, 'BRASIL')",
                 "INSERT INTO VELDA_FIN.INDICE (CODIGO_INDICE, DESCRICAO) VALUES (1, 'REAL')",
                 "INSERT INTO VELDA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, CGC, UF, ID_PAIS) VALUES (1, "
                 "'MATRIZ', '11222333000181', 'SP', 1)",
                 "INSERT INTO VELDA.USUARIO_EMPRESA (USERNAME, CODIGO_EMPRESA) VALUES ('DEMO', 1)",
                 "INSERT INTO VELDA_MAT.ESTADO (UF, NOME, CODIGO_ORGAO_SEFAZ) VALUES ('SP', 'SAO PAULO', 35)",
                 "INSERT INTO VELDA_FIS.MODELO_DOCUMENTO_EFD (ID_MODELO_DOCUMENTO_EFD, CODIGO, ELETRONICO, "
                 "SERIE_PADRAO, FORMATO_SERIE) VALUES (20001, '55', 1, '1', '000')",
                 "INSERT INTO VELDA_FIS.MODELO_DOCUMENTO_EFD (ID_MODELO_DOCUMENTO_EFD, CODIGO, ELETRONICO) "
                 "VALUES (20002, '01', 0)",
                 "INSERT INTO VELDA_MAT.CATEGORIA_NOTA_ENTRADA (SEQUENCIAL_CATEGORIA_NOTA_ENT, DESCRICAO, ATIVA, "
                 "ID_MODELO_DOCUMENTO_EFD, ATUALIZA_ESTOQUE_ENTRADA, OBRIGATORIO_ORDEM_COMPRA, LIVRO_FISCAL) VALUES (20001, "
                 "'COMPRA', 1, 20001, 'S', 0, 1)",
                 "INSERT INTO VELDA_VEN.ENTIDADE (ID_ENTIDADE, RAZAO_SOCIAL, ATIVA, CPF_CNPJ) VALUES (20001, "
                 "'DISTRIBUIDORA AURORA LTDA', 1, '44555666000343')",
                 "INSERT INTO VELDA_MAT.FORNECEDOR (CODIGO_FORNECEDOR, ID_ENTIDADE, RAZAO_SOCIAL, CGC, UF, SITUACAO) "
                 "VALUES (20001, 20001, 'DISTRIBUIDORA AURORA LTDA', '44555666000343', 'SP', 'A')",
                 "INSERT INTO VELDA_VEN.PARAMETROS (CODIGO_EMPRESA, UTILIZA_NFE) VALUES (1, 1)",
                 "INSERT INTO VELDA.CONFIG_VELDA (VALIDA_SITUACAO_NE_FECHAMENTO, APROVACAO_PAGAMENTO) VALUES (0, 0)",
             })
            Sql(QString::fromUtf8(s));
        // An open electronic note with its key, a closed one and an open one without key.
        Nota(25501, 124, "A", 20001, kChave);
        // Model 20002 is registered above with ELETRONICO 0, and the empty key becomes NULL in the
        // row. Notes 125 and 126 can therefore be closed and reopened without any canned answer
        // from the authority.
        Nota(25502, 125, "F", 20002, QString());
        Nota(25503, 126, "A", 20002, QString());
        // The tests call rollback to throw away what a screen left pending. Without this commit
        // the first of those rollbacks would remove the fixture's own rows as well.
        conexao->commit();
        hostdb::routines::setScreenRights(*conexao, 0, 0, 0);
        // The current company is session state, not a row, and it must match the CODIGO_EMPRESA 1
        // that the notes, the parameters and the user's company link carry.
        conexao->packageState(hostdb::routines::kEmpresaAtual) = 1;
        pesquisa = std::make_unique<TF_PesquisaGlobal5>(nullptr);
        // The global pointer only borrows the form; pesquisa owns it. TearDown clears the pointer
        // before it destroys the form, so the global never points at a deleted object.
        F_PesquisaGlobal5 = pesquisa.get();
        // The list of sent confirmations is static and outlives a test. It is emptied here and
        // again in TearDown, because the tests compare its absolute size, such as exactly 1 after
        // the first authorised close.
        edocs::TspdNFe::ManifestacoesEnviadas().clear();
        // Points the host directory at this test's temporary folder, where Arquivo writes the
        // answers and the ini files that name them. The variable belongs to the whole process,
        // hence the qunsetenv in TearDown.
        qputenv("CORVANA_HOST_DIR", pasta.path().toUtf8());
    }
    // Undoes SetUp from the outside in: the register goes first, while the search form and the
    // connection still exist, then the globals and the search form, and the base class last, since
    // it was also the first to be set up.
    void TearDown() override {
        registro.reset();
        F_Nota_Entrada_Novo = nullptr;
        F_PesquisaGlobal5 = nullptr;
        pesquisa.reset();
        // A global flag that the import part of the divergence test raises. Resetting it here
        // keeps a later test from closing its notes in import mode if that test ended before
        // lowering it.
        NotaRecemImportada = false;
        edocs::TspdNFe::ManifestacoesEnviadas().clear();
        qunsetenv("CORVANA_HOST_DIR");
        SessaoTeste::TearDown();
    }
    // Inserts one note of company 1 with supplier 20001, series 2 and value 100. The caller varies
    // the sequence, number, situation letter, document model and key. The row is not committed
    // here, so the caller has to do it before a rollback.
    void Nota(int seq, int numero, const char* situacao, int modelo, const QString& chave) {
        // The last placeholder, %5, stands without quotes because the argument brings its own: an
        // empty key is written as the word NULL, any other key between apostrophes. The situation,
        // %3, is quoted in the statement itself.
        Sql(QStringLiteral("INSERT INTO VELDA_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPRESA, NOTA_ENTRADA, "
                           "SERIE, ESPECIE, DATA_ENTRADA, DATA_EMISSAO, CODIGO_FORNECEDOR, SITUACAO, ORIGEM, CODIGO_INDICE, "
                           "SEQUENCIAL_CATEGORIA_NOTA_ENT, VALOR_TOTAL, IMPORTADA, ID_MODELO_DOCUMENTO_EFD, "
                           "CHAVE_ACESSO_NFE) VALUES (%1, 1, %2, '2', 'NFE', DATE '2024-03-05', DATE '2024-03-05', 20001, "
                           "'%3', 'M', 1, 20001, 100, 0, %4, %5)")
                .arg(seq)
                .arg(numero)
                .arg(QLatin1String(situacao))
                .arg(modelo)
                .arg(chave.isEmpty() ? QStringLiteral("NULL") : QLatin1Char('\'') + chave + QLatin1Char('\'')));
    }
    // To be called after the test has committed its rows. The register keeps its dataset open
    // afterwards, so a test that later changes the note's row by SQL closes and reopens
    // Q_Nota_Entrada before the next click, or the screen would still work with the old situation.
    void Abre() {
        AbreRegistroTodasSituacoes(registro);
    }
    // Opens the note on the detail screen, clicks the close/reopen button and leaves the screen.
    void Clica(int numero, const std::function<void(TF_Nota_Entrada_Detalhe_Novo&)>& depois = {}) {
        // A failed ASSERT leaves only this helper, not the test that called it. The expectations
        // after the call still run and fail too, so the first failure in the output is the one to
        // read.
        ASSERT_TRUE(registro->Q_Nota_Entrada.Locate(QStringLiteral("NOTA_ENTRADA"), numero));
        // The handler must be queued before the button opens the screen, because the modal call at
        // the end of this helper returns only when the handler has given its result. Capturing by
        // reference is enough for the same reason: the handler runs while this function is still
        // active.
        dialogs.OnModal(QStringLiteral("TF_Nota_Entrada_Detalhe_Novo"), [&](ui::Form& f) {
            auto& d = static_cast<TF_Nota_Entrada_Detalhe_Novo&>(f);
            // Runs before the caller's own step, so depois sees captions, enabled states and
            // fields as they are after the close or the reopening, while the screen is still open.
            UserClick(*d.b_conferir_nota);
            if (depois) depois(d);
            if (Campo("SITUACAO")->AsString() == QLatin1String("D")) dialogs.Answer(ui::mrYes);
            // The click may leave the note in edit mode. Cancelling drops those unsaved values, so
            // the next Locate starts from a browsing dataset; what the click already saved is not
            // touched.
            if (registro->Q_Nota_Entrada.State() != data::dsBrowse) registro->Q_Nota_Entrada.Cancel();
            return int(ui::mrCancel);
        });
        registro->B_AlteraClick(*registro->B_Altera);
    }
    // Reads the register's current record as it stands in memory, unsaved edits included.
    // Situacao, in contrast, asks the database; tests use both to tell what the screen shows from
    // what was stored. The pointer belongs to the dataset and is not to be kept across a close and
    // reopen.
    data::Field* Campo(const char* nome) { return registro->Q_Nota_Entrada.FieldByName(QLatin1String(nome)); }
    QString NaBase(const QString& sql) { return Valor(sql).toString(); }
    // The stored situation letter, as the tests use it: A open, F closed, V closed with warnings
    // still to settle, D divergent, O sent for analysis. Asked before a rollback it can include
    // pending changes, so most tests roll back first.
    QString Situacao(int seq) {
        return NaBase(QStringLiteral("SELECT SITUACAO FROM VELDA_MAT.NOTA_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = %1").arg(seq));
    }
    // Opening with WriteOnly truncates, so a second call with the same name replaces the earlier
    // answer; the loops over canned answers depend on that. The file is flushed and closed when f
    // goes out of scope, before the screen gets to read it.
    void Arquivo(const QString& nome, const QString& texto) {
        QFile f(pasta.filePath(nome));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(texto.toUtf8());
    }
    // The authority's answers: the distribution consult of the key and the confirmation event.
    void Sefaz(const QString& distribuicao) {
        // The answer to the consult is what a caller varies. The answer to the confirmation event
        // below is fixed as an accepted one, so a confirmation missing from the sent list means it
        // was not attempted, not that it was rejected.
        Arquivo(QStringLiteral("distribuicao.xml"), distribuicao);
        Arquivo(QStringLiteral("manifesto.xml"),
                QStringLiteral("<retEnvEvento><cStat>128</cStat><retEvento><infEvento><cStat>135</cStat>"
                               "<xMotivo>Evento registrado e vinculado a NF-e</xMotivo><chNFe>%1</chNFe></infEvento>"
                               "</retEvento></retEnvEvento>")
                    .arg(kChave));
        // The ini file ties the key to an answer file, one section per service. QString::arg
        // replaces each occurrence of %1, so a single argument fills in both sections.
        Arquivo(QStringLiteral("nfeConfig.ini"), QStringLiteral("[DISTRIBUICAO]\r\n%1=distribuicao.xml\r\n"
                                                                "[MANIFESTACAO]\r\n%1=manifesto.xml\r\n")
                                                     .arg(kChave));
    }
    // The refusal for note 124 whose situation at the authority forbids the close. The argument is
    // either a situation such as CANCELADA or, when the authority gave no verdict on the note, the
    // reason text of its answer, copied unchanged.
    QString Texto(const QString& situacao) {
        return QStringLiteral("Nota de Entrada 124, Chave de Acesso ") + kChave +
               QStringLiteral(" não pode ser fechada, pois encontra-se com a situação na sefaz de: ") + situacao +
               QStringLiteral("!");
    }
    // Draws a screenshot for inspection only when CORVANA_TEST_OUTPUT names a folder, which is
    // created if needed. Without the variable the method does nothing, and so the layout check is
    // skipped as well.
    void Renderiza(ui::Form& f, const QString& nome) {
        const QString saida = qEnvironmentVariable("CORVANA_TEST_OUTPUT");
        if (saida.isEmpty()) return;
        QDir().mkpath(saida);
        EXPECT_TRUE(f.RenderToPng(saida + QLatin1Char('/') + nome));
        ExpectCleanLayout(f);
    }
    // QTemporaryDir deletes the folder and its contents when the fixture is destroyed, so answers
    // written by one test cannot be found by the next.
    QTemporaryDir pasta;
    std::unique_ptr<TF_PesquisaGlobal5> pesquisa;
    // Declared after pesquisa so that, even without the explicit resets in TearDown, the register
    // would be destroyed before the search form.
    std::unique_ptr<TF_Nota_Entrada_Novo> registro;
};

// Walks one note through the check in rising order of success: no inbox row at all, then an inbox
// row with three answers that forbid the close, and finally an authorised answer, which closes the
// note and sends the confirmation. The later steps reuse the row left by the earlier ones.
TEST_F(FechamentoEntrada, TheKeysSituationAtTheTaxAuthorityDecidesTheClose) {
    // SetUp leaves this check off. Notes 125 and 126 have no key, so 124 is the one it can be
    // tried on.
    Sql(QStringLiteral("UPDATE VELDA.CONFIG_VELDA SET VALIDA_SITUACAO_NE_FECHAMENTO = 1"));
    conexao->commit();
    Abre();
    // A key the inbox never received.
    Clica(124);
    ASSERT_NE(dialogs.LastMessage(), nullptr);
    EXPECT_EQ(dialogs.LastMessage()->text,
              QStringLiteral("Nota de Entrada 124, Chave de Acesso ") + kChave +
                  QStringLiteral(" não pode ser fechada, pois trata-se de uma chave importada e encontra-se sem registro "
                                 "na tabela de retorno do processo DFe!"));
    EXPECT_EQ(dialogs.LastMessage()->type, ui::mtError);
    // Refused before the note was touched: the message is the only effect, and the note can be
    // closed once the inbox has the key.
    EXPECT_EQ(Situacao(25501), QStringLiteral("A"));

    // Each case pairs an answer with two effects. A 653 is a verdict on the note, so the inbox row
    // turns from AUTORIZADA to CANCELADA and the message names that situation. With 656 or 137 the
    // row keeps AUTORIZADA, and the message carries the authority's reason instead of a situation.
    const struct {
        const char* caso;
        QString resposta;
        const char* situacaoCaixa;  // the inbox row afterwards
        QString mensagem;
    } casos[] = {
        {"cancelled, file gone",
         QStringLiteral("<retDistDFeInt><cStat>653</cStat><xMotivo>NF-e Cancelada, arquivo indisponivel para "
                        "download</xMotivo></retDistDFeInt>"),
         "CANCELADA", Texto(QStringLiteral("CANCELADA"))},
        // Not an answer about the note: nothing is written, the user may try again.
        {"undue consumption",
         QStringLiteral("<retDistDFeInt><cStat>656</cStat><xMotivo>Rejeicao: Consumo Indevido</xMotivo></retDistDFeInt>"),
         "AUTORIZADA", Texto(QStringLiteral("Rejeicao: Consumo Indevido"))},
        {"nothing found",
         QStringLiteral("<retDistDFeInt><cStat>137</cStat><xMotivo>Nenhum documento localizado</xMotivo>"
                        "</retDistDFeInt>"),
         "AUTORIZADA", Texto(QStringLiteral("Nenhum documento localizado"))},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        // The first case turns the row into CANCELADA. Deleting and inserting it again gives each
        // case the same AUTORIZADA start, so an unchanged AUTORIZADA in the later cases really
        // shows that nothing was written.
        Sql(QStringLiteral("DELETE FROM VELDA_FIS.MDE_CONSULTARETORNO"));
        Sql(QStringLiteral("INSERT INTO VELDA_FIS.MDE_CONSULTARETORNO (ID_MDECONSULTARETORNO, CODIGO_EMPRESA, CHAVE, "
                           "SITUACAO_NFE) VALUES (25501, 1, '%1', 'AUTORIZADA')")
                .arg(kChave));
        conexao->commit();
        Sefaz(c.resposta);
        Clica(124);
        // If the new inbox situation were only pending, this rollback would bring back AUTORIZADA
        // and the first case would fail. The refusal of the close therefore does not take the
        // authority's verdict with it.
        conexao->rollback();  // what stays was committed at once
        ASSERT_NE(dialogs.LastMessage(), nullptr);
        EXPECT_EQ(dialogs.LastMessage()->text, c.mensagem);
        EXPECT_EQ(dialogs.LastMessage()->type, ui::mtError);
        EXPECT_EQ(NaBase(QStringLiteral("SELECT SITUACAO_NFE FROM VELDA_FIS.MDE_CONSULTARETORNO")),
                  QLatin1String(c.situacaoCaixa));
        EXPECT_EQ(Situacao(25501), QStringLiteral("A"));
        EXPECT_TRUE(edocs::TspdNFe::ManifestacoesEnviadas().isEmpty());
    }

    // Authorised: the recipient's confirmation goes once, with its history row.
    Sefaz(QStringLiteral("<retDistDFeInt><cStat>138</cStat><xMotivo>Documento localizado</xMotivo><loteDistDFeInt>"
                         "<docZip NSU=\"000000000000001\" schema=\"resNFe_v1.01.xsd\">%1</docZip></loteDistDFeInt>"
                         "</retDistDFeInt>")
              .arg(QLatin1String(kDocZipAutorizada)));
    // The inbox row comes from the last case of the loop and still says AUTORIZADA, which is why
    // none is inserted here. The dialog log is emptied so that the texts printed if the close
    // fails belong to this attempt alone.
    dialogs.ClearCalls();
    Clica(124);
    // Has to be an ASSERT, since first() on an empty list is undefined and the next statement
    // reads its arguments.
    ASSERT_EQ(edocs::TspdNFe::ManifestacoesEnviadas().size(), 1);
    // Among the arguments are the company code, the note's key, the CNPJ of company 1 as the
    // recipient and the event's time, which is the server clock fixed in SetUp. A change in the
    // order of the arguments shows up here too.
    EXPECT_EQ(edocs::TspdNFe::ManifestacoesEnviadas().first().argumentos,
              (QStringList{QStringLiteral("1"), kChave, QStringLiteral("11222333000181"), QStringLiteral("Confirmação"),
                           QStringLiteral("2024-03-11T09:00:00"), QStringLiteral("1"), QString(), QStringLiteral("91")}));
    // Joins the count and the event into one text: "1/1" means exactly one history row for this
    // key, with event 1. A second row would already show as "2/1" or similar.
    EXPECT_EQ(NaBase(QStringLiteral("SELECT COUNT(*) || '/' || MAX(EVENTO) FROM VELDA_NFE.HISTORICO_MANIFESTO WHERE "
                                    "CHAVE_ACESSO = '%1'")
                         .arg(kChave)),
              QStringLiteral("1/1"));
    EXPECT_EQ(Situacao(25501), QStringLiteral("F")) << dialogs.Texts().join(QLatin1Char('|')).toStdString();
    // Closed again after a reopening: no second confirmation.
    Sql(QStringLiteral("UPDATE VELDA_MAT.NOTA_ENTRADA SET SITUACAO = 'A' WHERE SEQUENCIAL_NOTA_ENTRADA = 25501"));
    // The situation is set back by SQL rather than by the reopen button, so the history row of the
    // first confirmation stays as it was and the second close meets the state a reopened note
    // would have.
    conexao->commit();
    registro->Q_Nota_Entrada.Close();
    registro->Q_Nota_Entrada.Open();
    Clica(124);
    // The list was not cleared in between, so a size of 1 is the first confirmation alone; a
    // repeated one would make it 2.
    EXPECT_EQ(edocs::TspdNFe::ManifestacoesEnviadas().size(), 1);
    EXPECT_EQ(Situacao(25501), QStringLiteral("F"));
}

// The same check for a freight document. The note keeps its key and its document model; what marks
// it as a CT-e here is the species on the note and TIPO_CONSULTA on the inbox row. The answer
// comes from another configuration file, and the distribution service is never given one.
TEST_F(FechamentoEntrada, ACTesSituationIsAskedOfTheCTeComponentAndSendsNoConfirmation) {
    Sql(QStringLiteral("UPDATE VELDA.CONFIG_VELDA SET VALIDA_SITUACAO_NE_FECHAMENTO = 1"));
    Sql(QStringLiteral("UPDATE VELDA_MAT.NOTA_ENTRADA SET ESPECIE = 'CTE' WHERE SEQUENCIAL_NOTA_ENTRADA = 25501"));
    conexao->commit();
    Abre();
    // Builds the status answer of a CT-e. Both texts go in through a single arg call, so a percent
    // sign in the reason could not be mistaken for the second placeholder.
    auto retorno = [](const char* cStat, const char* motivo) {
        return QStringLiteral("<retConsSitCTe xmlns=\"http://www.portalfiscal.inf.br/cte\" versao=\"4.00\"><tpAmb>1"
                              "</tpAmb><cStat>%1</cStat><xMotivo>%2</xMotivo><cUF>35</cUF></retConsSitCTe>")
            .arg(QLatin1String(cStat), QLatin1String(motivo));
    };
    // The authorised case has to stay last. It leaves the note closed and the loop does not reopen
    // it, so a case placed after it would click a button that now reopens the note.
    const struct {
        const char* caso;
        QString resposta;
        const char* situacaoCaixa;  // the inbox row afterwards
        QString mensagem;           // empty: the note closes
    } casos[] = {
        {"cancelled", retorno("101", "Cancelamento de CT-e homologado"), "CANCELADA", Texto(QStringLiteral("CANCELADA"))},
        {"not found", retorno("217", "Rejeicao: CT-e nao consta na base de dados da SEFAZ"), "AUTORIZADA",
         Texto(QStringLiteral("Rejeicao: CT-e nao consta na base de dados da SEFAZ"))},
        {"authorised", retorno("100", "Autorizado o uso do CT-e"), "AUTORIZADA", QString()},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        Sql(QStringLiteral("DELETE FROM VELDA_FIS.MDE_CONSULTARETORNO"));
        Sql(QStringLiteral("INSERT INTO VELDA_FIS.MDE_CONSULTARETORNO (ID_MDECONSULTARETORNO, CODIGO_EMPRESA, CHAVE, "
                           "SITUACAO_NFE, TIPO_CONSULTA) VALUES (25501, 1, '%1', 'AUTORIZADA', 'CTE')")
                .arg(kChave));
        conexao->commit();
        Arquivo(QStringLiteral("consulta-cte.xml"), c.resposta);
        // The CT-e component reads its own file, with a CONSULTA section. Sefaz is not called in
        // this test, so there is no nfeConfig.ini in the folder from which the electronic-note
        // component could take an answer.
        Arquivo(QStringLiteral("cteConfig.ini"), QStringLiteral("[CONSULTA]\r\n%1=consulta-cte.xml\r\n").arg(kChave));
        dialogs.ClearCalls();
        Clica(124);
        conexao->rollback();  // what stays was committed at once
        EXPECT_EQ(NaBase(QStringLiteral("SELECT SITUACAO_NFE FROM VELDA_FIS.MDE_CONSULTARETORNO")),
                  QLatin1String(c.situacaoCaixa));
        // An empty message stands for a successful close. The dialog log was cleared before the
        // click, so in the other branch the last message surely belongs to this case.
        if (c.mensagem.isEmpty()) {
            EXPECT_EQ(Situacao(25501), QStringLiteral("F")) << dialogs.Texts().join(QLatin1Char('|')).toStdString();
        } else {
            ASSERT_NE(dialogs.LastMessage(), nullptr);
            EXPECT_EQ(dialogs.LastMessage()->text, c.mensagem);
            EXPECT_EQ(dialogs.LastMessage()->type, ui::mtError);
            EXPECT_EQ(Situacao(25501), QStringLiteral("A"));
        }
        // A CT-e has no recipient's confirmation.
        EXPECT_TRUE(edocs::TspdNFe::ManifestacoesEnviadas().isEmpty());
    }
}

// The most serious finding decides: none closes the note (F), a warning gives V, and a mandatory
// one gives D even when a warning stands beside it. The last part repeats the mandatory case as
// the import runs it, without a dialog.
TEST_F(FechamentoEntrada, ClosingEndsByTheDivergencesItFinds) {
    Abre();
    const struct {
        const char* caso;
        std::vector<const char*> tipos;  // the rules' findings
        const char* situacao;
        bool lista;
    } casos[] = {
        {"nothing found", {}, "F", false},
        {"a warning", {"A"}, "V", true},
        {"mandatory and warning", {"O", "A"}, "D", true},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        Sql(QStringLiteral("UPDATE VELDA_MAT.NOTA_ENTRADA SET SITUACAO = 'A' WHERE SEQUENCIAL_NOTA_ENTRADA = 25503"));
        // Two tables are involved: the rules' findings are planted in this one, and the close
        // keeps its own copy in NOTA_ENTRADA_DIVERGENCIA. Both are emptied, otherwise the rows of
        // one case would be counted in the next.
        Sql(QStringLiteral("DELETE FROM VELDA_MAT.NOTA_ENTRADA_DIVERGENCIA_REGRA"));
        Sql(QStringLiteral("DELETE FROM VELDA_MAT.NOTA_ENTRADA_DIVERGENCIA"));
        // Gives the findings of a case distinct identifiers: "O" gets 25501 and "A" gets 25502 in
        // the third case. They may repeat from case to case because both tables were just emptied.
        int id = 25501;
        for (const char* tipo : c.tipos)
            Sql(QStringLiteral("INSERT INTO VELDA_MAT.NOTA_ENTRADA_DIVERGENCIA_REGRA (ID_NOTA_ENTRADA_DIVERGENCIA, "
                               "SEQUENCIAL_NOTA_ENTRADA, TIPO, DESCRICAO, VALOR_A, VALOR_B) VALUES (%1, 25503, '%2', "
                               "'PRECO DIFERENTE DO PEDIDO', '10,00', '9,50')")
                    .arg(id++)
                    .arg(QLatin1String(tipo)));
        conexao->commit();
        registro->Q_Nota_Entrada.Close();
        registro->Q_Nota_Entrada.Open();
        // -1 means the list never opened, which is different from a list that opened with no rows.
        // The first case expects -1, the second 1 and the third 2.
        int listadas = -1;
        if (c.lista)
            dialogs.OnModal(QStringLiteral("TF_Consulta_Divergencia_Detalhe_Novo"), [&](ui::Form& f) {
                // Counted while the list is on screen, as its dataset is part of the form and may
                // be gone once the modal call has returned.
                listadas = static_cast<TF_Consulta_Divergencia_Detalhe_Novo&>(f).Q_Compra.RecordCount();
                // While the list waits for the clerk no session holds the installation's write lock: another
                // clerk's save goes through, and the divergences listed are already kept.
                EXPECT_TRUE(hostdb::writeTransactions().empty());
                // The copy of the divergences must be committed before the form is shown. The
                // three checks belong together: no write transaction anywhere, none on this
                // connection, and the rows already counted in the table.
                EXPECT_FALSE(conexao->inTransaction());
                EXPECT_EQ(NaBase(QStringLiteral("SELECT COUNT(*) FROM VELDA_MAT.NOTA_ENTRADA_DIVERGENCIA")),
                          QString::number(c.tipos.size()));
                return int(ui::mrOk);
            });
        Clica(126, [&](TF_Nota_Entrada_Detalhe_Novo& d) {
            // Divergent and warned notes stay editable; a closed one reopens.
            EXPECT_EQ(d.b_conferir_nota->Caption(),
                      QByteArray(c.situacao) == "F" ? QStringLiteral("&Reabrir Nota") : QStringLiteral("&Fechar Nota"));
            // Direct settlement from the menu is offered for a warned note. A divergent one still
            // has a mandatory finding to resolve, and a closed one has nothing left to settle.
            EXPECT_EQ(d.BaixarDivergncias1->Enabled(), QByteArray(c.situacao) == "V");
        });
        // Drops whatever the click left pending, so the situation and the divergence rows counted
        // below are those that were committed.
        conexao->rollback();
        EXPECT_EQ(Situacao(25503), QLatin1String(c.situacao));
        EXPECT_EQ(listadas, c.lista ? int(c.tipos.size()) : -1);
        EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM VELDA_MAT.NOTA_ENTRADA_DIVERGENCIA")).toInt(),
                  int(c.tipos.size()));
    }

    // Driven by the XML import: no list, the screen is told to show the check tab.
    Sql(QStringLiteral("UPDATE VELDA_MAT.NOTA_ENTRADA SET SITUACAO = 'A' WHERE SEQUENCIAL_NOTA_ENTRADA = 25503"));
    conexao->commit();
    registro->Q_Nota_Entrada.Close();
    registro->Q_Nota_Entrada.Open();
    ASSERT_TRUE(registro->Q_Nota_Entrada.Locate(QStringLiteral("NOTA_ENTRADA"), 126));
    // Uses the screen through its global pointer instead of opening it as a modal form. The steps
    // that opening from the register would have done are set by hand: the table to work on and the
    // sequence of the imported note.
    TF_Nota_Entrada_Detalhe_Novo& d = *F_Nota_Entrada_Detalhe_Novo;
    d.MainTable = &registro->Q_Nota_Entrada;
    d.SequenceNotaEntradaImportacao = 25503;
    // Starts as false so that the true expected after the click can only come from the close
    // itself.
    d.encontrouDivergencia = false;
    NotaRecemImportada = true;
    // The number of dialog calls before the click. The same number afterwards proves that the
    // import mode opened neither a list nor a message.
    const int antes = int(dialogs.Calls().size());
    d.b_conferir_notaClick(d);
    // Lowered straight after the click, because the flag is global and would also change how later
    // closes behave.
    NotaRecemImportada = false;
    registro->Q_Nota_Entrada.Cancel();
    EXPECT_EQ(int(dialogs.Calls().size()), antes);
    EXPECT_TRUE(d.encontrouDivergencia);
    // The findings of the last case of the loop, one mandatory and one warning, are still in the
    // rules' table, so the import reaches the same D as the clerk did, without being asked
    // anything.
    EXPECT_EQ(Situacao(25503), QStringLiteral("D"));
}

// Tries the company parameter in its forms. N or no value leaves the refund at zero, S sets the
// leftover without asking, and P asks first, unless the note already has a refund.
TEST_F(FechamentoEntrada, ClosingRecalculatesWhatTheLinkedAdvancesLeaveToCompensate) {
    // An advance of 150,00 linked to the note of 100,00, 100,00 of it applied: 50,00 left over.
    Sql(QStringLiteral("INSERT INTO VELDA_FIN.TITULO_PAGAR (SEQUENCIAL_TITULO_PAGAR, CODIGO_EMPRESA, NUMERO_TITULO, VALOR, "
                       "CODIGO_FORNECEDOR, ORIGEM, SEQUENCIAL_NOTA_ENTRADA, DATA_BAIXA) VALUES (27801, 1, 'AD-88', 150, 20001, "
                       "'A', 25503, DATE '2024-03-01')"));
    Sql(QStringLiteral("INSERT INTO VELDA_MAT.VENCIMENTOS_NOTA (SEQUENCIAL_VENCIMENTO, SEQUENCIAL_NOTA_ENTRADA, "
                       "SEQUENCIAL_TITULO_PAGAR, VALOR_PAGO) VALUES (27801, 25503, 27801, 100)"));
    Sql(QStringLiteral("INSERT INTO VELDA_MAT.PARAMETRO_MATERIAIS (CODIGO_EMPRESA) VALUES (1)"));
    conexao->commit();
    Abre();
    // The three amounts come from the rows above: the advance of 150,00, the 100,00 applied to the
    // note and the difference, 150 - 100 = 50. The text is compared whole, including the double
    // space after the first sentence.
    const QString pergunta = QStringLiteral(
        "O(s) adiantamentos(s) selecionados(s) de (R$ 150,00) ultrapassam o Valor do Acerto (R$ 100,00), restando um "
        "Saldo a Compensar de (R$ 50,00).  Deseja gerar um ressarcimento neste valor?");
    // The last case starts with a refund of 20 and ends with 50: the leftover replaces the old
    // value and is not added to it, which would give 70. The two cases with P and 0 differ only in
    // the clerk's answer.
    const struct {
        const char* parametro;  // NULL: no value, "N" by default
        double jaCalculado;
        int resposta;           // 0: not asked
        double ressarcimento;
    } casos[] = {
        {nullptr, 0, 0, 0}, {"N", 0, 0, 0}, {"S", 0, 0, 50}, {"P", 0, ui::mrNo, 0}, {"P", 0, ui::mrYes, 50},
        // Already set: recalculated without a question.
        {"P", 20, 0, 50},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.parametro ? c.parametro : "null");
        // The inner arg puts quotes round a letter, while a missing parameter is written as a bare
        // NULL. The two have to be told apart in the table, since NULL tests the default and 'N'
        // an explicit choice.
        Sql(QStringLiteral("UPDATE VELDA_MAT.PARAMETRO_MATERIAIS SET RESSARCIMENTO_AUTOMATICO = %1")
                .arg(c.parametro ? QStringLiteral("'%1'").arg(QLatin1String(c.parametro)) : QStringLiteral("NULL")));
        Sql(QStringLiteral("UPDATE VELDA_MAT.NOTA_ENTRADA SET SITUACAO = 'A', VALOR_RESSARCIMENTO = %1 "
                           "WHERE SEQUENCIAL_NOTA_ENTRADA = 25503").arg(c.jaCalculado));
        conexao->commit();
        registro->Q_Nota_Entrada.Close();
        registro->Q_Nota_Entrada.Open();
        // The dialog log runs on through the loop, so the length before the click marks where this
        // case's texts begin.
        const auto antes = dialogs.Texts().size();
        // An answer is queued only where a question is expected. One left over would otherwise be
        // taken by the next dialog, perhaps in another case.
        if (c.resposta) dialogs.Answer(c.resposta);
        Clica(126);
        conexao->rollback();
        EXPECT_EQ(Situacao(25503), QStringLiteral("F"));
        EXPECT_DOUBLE_EQ(Valor(QStringLiteral("SELECT VALOR_RESSARCIMENTO FROM VELDA_MAT.NOTA_ENTRADA "
                                              "WHERE SEQUENCIAL_NOTA_ENTRADA = 25503")).toDouble(),
                         c.ressarcimento);
        const QStringList ditos = dialogs.Texts().mid(int(antes));
        // Checks both directions: the question must appear where an answer was given and must not
        // appear elsewhere. In the case with S, for example, a refund of 50 is right only if
        // nobody was asked.
        EXPECT_EQ(ditos.contains(pergunta), c.resposta != 0) << ditos.join(QLatin1Char('|')).toStdString();
    }
}

// Prepares note 125 with the traces a close leaves: a settlement, an item line in the title's
// observation, a finished reception and a finished return lot. Two refusals have to leave these
// intact; the reopening at the end has to remove them.
TEST_F(FechamentoEntrada, AReopeningIsRefusedBeforeItUndoesAnythingAndThenUndoesTheClose) {
    // The reception is tied to the note by number 125 and series 2, the return lot through the
    // occurrence report that names the note. The assessment period from 1 to 31 March contains the
    // note's date of 5 March, which brings about the first refusal.
    for (const char* s : {
             "UPDATE VELDA_MAT.NOTA_ENTRADA SET USUARIO_BAIXA_DIVERGENCIA = 'ANA', DATA_BAIXA_DIVERGENCIA = DATE "
             "'2024-03-06', JUSTIFICATIVA_BAIXA_DIVERGEN = 'PRECO ACORDADO', VALOR_RESSARCIMENTO = 12 WHERE "
             "SEQUENCIAL_NOTA_ENTRADA = 25502",
             "INSERT INTO VELDA_MAT.ITEM_ENTRADA (SEQUENCIAL_ITEM_ENTRADA, SEQUENCIAL_NOTA_ENTRADA, CODIGO_MATERIAL, "
             "QUANTIDADE) VALUES (25501, 25502, 25501, 4)",
             "INSERT INTO VELDA_FIN.TITULO_PAGAR (SEQUENCIAL_TITULO_PAGAR, SEQUENCIAL_NOTA_ENTRADA, OBSERVACAO, ORIGEM, "
             "SITUACAO_APROVACAO) VALUES (25501, 25502, 'PAGAR NO BANCO\n[NE] 25501 QTD 4', 'M', 'P')",
             "INSERT INTO VELDA_VEN.RECEPCAO_PRODUTO (ID_RECEPCAO_PRODUTO, CODIGO_EMPRESA, NUMERO_NOTA_ENTRADA, SERIE, "
             "DATA_FIM_PROCESSO, USUARIO_FIM_PROCESSO) VALUES (25501, 1, 125, '2', DATE '2024-03-06', 'ANA')",
             "INSERT INTO VELDA_VEN.BOLETIM_OCORRENCIA_DEV (ID_BOLETIM_OCORRENCIA_DEV, SEQUENCIAL_PEDIDO, "
             "SEQUENCIAL_NOTA_ENTRADA) VALUES (25501, 25501, 25502)",
             "INSERT INTO VELDA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, SEQUENCIAL_PEDIDO) VALUES (25501, 25501)",
             "INSERT INTO VELDA_VEN.LOTE_DEVOLUCAO (ID_LOTE_DEVOLUCAO, ID_BOLETIM_OCORRENCIA_DEV, DATA_FIM_PROCESSO, "
             "USUARIO_FIM_PROCESSO) VALUES (25501, 25501, DATE '2024-03-06', 'ANA')",
             "INSERT INTO VELDA_FIS.APURACAO_ICMS VALUES (25501, 1, DATE '2024-03-01', DATE '2024-03-31', DATE "
             "'2024-04-10')",
         })
        Sql(QString::fromUtf8(s));
    conexao->commit();
    Abre();
    // Condenses three places a reopening changes into one text: the title's observation, the user
    // who finished the return lot and the user who finished the reception. A cleared user reads as
    // "-", so a partly undone note is easy to recognise in the failure output.
    const auto desfeito = [&] {
        return NaBase(QStringLiteral("SELECT OBSERVACAO FROM VELDA_FIN.TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR = 25501")) +
               QLatin1Char('|') +
               NaBase(QStringLiteral("SELECT NVL(USUARIO_FIM_PROCESSO, '-') FROM VELDA_VEN.LOTE_DEVOLUCAO")) +
               QLatin1Char('|') +
               NaBase(QStringLiteral("SELECT NVL(USUARIO_FIM_PROCESSO, '-') FROM VELDA_VEN.RECEPCAO_PRODUTO"));
    };
    const QString fechada = QStringLiteral("PAGAR NO BANCO\n[NE] 25501 QTD 4|ANA|ANA");
    // The order matters. The second case deletes the assessment that caused the first refusal,
    // then turns on payment approval and approves the titles, so the approval is the one obstacle
    // left.
    const struct {
        const char* caso;
        const char* prepara;
        QString mensagem;
    } recusas[] = {
        {"closed ICMS assessment", "",
         QStringLiteral("Não é possível reabrir a nota porque a Apuração ICMS/IPI deste período já está fechada. Por "
                        "favor, reabra a apuração para prosseguir com a reabertura da Nota!")},
        {"approved titles",
         "BEGIN DELETE FROM VELDA_FIS.APURACAO_ICMS; UPDATE VELDA.CONFIG_VELDA SET APROVACAO_PAGAMENTO = 1; "
         "UPDATE VELDA_FIN.TITULO_PAGAR SET SITUACAO_APROVACAO = 'A'; END;",
         QStringLiteral("Os títulos a pagar dessa nota já passaram por aprovação financeira! Por favor efetue o "
                        "cancelamento da aprovação para depois reabrir a nota!")},
    };
    for (const auto& r : recusas) {
        SCOPED_TRACE(r.caso);
        // Tests the first character, so the empty string of the first case runs no statement.
        if (*r.prepara) Sql(QString::fromUtf8(r.prepara));
        conexao->commit();
        // After a refusal the button must still offer to reopen, as the note on the screen remains
        // closed.
        Clica(125, [&](TF_Nota_Entrada_Detalhe_Novo& d) {
            EXPECT_EQ(d.b_conferir_nota->Caption(), QStringLiteral("&Reabrir Nota"));
        });
        ASSERT_NE(dialogs.LastMessage(), nullptr);
        EXPECT_EQ(dialogs.LastMessage()->text, r.mensagem);
        EXPECT_EQ(dialogs.LastMessage()->type, ui::mtError);
        // Nothing was undone, not even pending.
        EXPECT_EQ(desfeito(), fechada);
        // The traces are compared before and after this rollback. The first comparison would show
        // changes that were made and left pending, the second changes that were committed before
        // the refusal.
        conexao->rollback();
        EXPECT_EQ(desfeito(), fechada);
        EXPECT_EQ(Situacao(25502), QStringLiteral("F"));
    }

    // Titles still awaiting approval: the note opens again and loses what closing gave it.
    Sql(QStringLiteral("UPDATE VELDA_FIN.TITULO_PAGAR SET SITUACAO_APROVACAO = 'P'"));
    // Payment approval remains switched on from the second refusal. It is the title's state P,
    // awaiting approval, and not a disabled check that lets the reopening through.
    conexao->commit();
    dialogs.ClearCalls();
    // Looks at the screen before it closes: the caption has turned round, and the description of
    // the situation already follows the new letter without the note being loaded again.
    Clica(125, [&](TF_Nota_Entrada_Detalhe_Novo& d) {
        EXPECT_EQ(d.b_conferir_nota->Caption(), QStringLiteral("&Fechar Nota"));
        EXPECT_EQ(d.Tipo_Operacao, QStringLiteral("D"));
        EXPECT_EQ(Campo("DESCRICAO_SITUACAO")->AsString(), QStringLiteral("Aberta"));
    });
    // A reopening that is allowed runs without a question or a message. The log was cleared before
    // the click, so the texts of the refusals do not count.
    EXPECT_TRUE(dialogs.Texts().isEmpty()) << dialogs.Texts().join(QLatin1Char('|')).toStdString();
    conexao->rollback();
    // The item line goes together with the line break in front of it, and the text the clerk had
    // typed, PAGAR NO BANCO, stays. Both finishing users are empty again.
    EXPECT_EQ(desfeito(), QStringLiteral("PAGAR NO BANCO|-|-"));
    // The settlement's user, date and reason are cleared, and the refund falls from 12 to 0. Empty
    // columns read as "-", the refund as a number.
    EXPECT_EQ(NaBase(QStringLiteral("SELECT SITUACAO || '/' || NVL(USUARIO_BAIXA_DIVERGENCIA, "
                                    "'-') || '/' || NVL(TO_CHAR(DATA_BAIXA_DIVERGENCIA), '-') || '/' || "
                                    "NVL(JUSTIFICATIVA_BAIXA_DIVERGEN, '-') || '/' || VALOR_RESSARCIMENTO FROM "
                                    "VELDA_MAT.NOTA_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = 25502")),
              QStringLiteral("A/-/-/-/0"));
}

// Goes through the two ways of settling. Directly, the note closes at once if no mandatory
// divergence is open and the user is allowed. Through the workflow, a request is recorded and the
// note waits. Note 124 has an open mandatory divergence; on 126 the mandatory one is already
// resolved.
TEST_F(FechamentoEntrada, DivergencesAreSettledDirectlyOrThroughTheWorkflow) {
    // A warned note whose mandatory divergence was resolved, and a divergent one.
    for (const char* sql : {
             "UPDATE VELDA_MAT.NOTA_ENTRADA SET SITUACAO = 'V' WHERE SEQUENCIAL_NOTA_ENTRADA = 25503",
             "UPDATE VELDA_MAT.NOTA_ENTRADA SET SITUACAO = 'D' WHERE SEQUENCIAL_NOTA_ENTRADA = 25501",
             "INSERT INTO VELDA_MAT.NOTA_ENTRADA_DIVERGENCIA_REGRA (ID_NOTA_ENTRADA_DIVERGENCIA, SEQUENCIAL_NOTA_ENTRADA, "
             "TIPO, DESCRICAO) VALUES (25511, 25503, 'O', 'PRECO DIFERENTE DO PEDIDO')",
             "INSERT INTO VELDA_MAT.NOTA_ENTRADA_DIVERGENCIA_REGRA (ID_NOTA_ENTRADA_DIVERGENCIA, SEQUENCIAL_NOTA_ENTRADA, "
             "TIPO, DESCRICAO) VALUES (25512, 25503, 'A', 'PRAZO DIFERENTE DO PEDIDO')",
             "INSERT INTO VELDA_MAT.NOTA_ENTRADA_DIVERGENCIA_REGRA (ID_NOTA_ENTRADA_DIVERGENCIA, SEQUENCIAL_NOTA_ENTRADA, "
             "TIPO, DESCRICAO) VALUES (25513, 25501, 'O', 'QUANTIDADE DIFERENTE DO PEDIDO')",
             "INSERT INTO VELDA_MAT.NOTA_ENTRADA_DIVERGENCIA (ID_NOTA_ENTRADA_DIVERGENCIA, SEQUENCIAL_NOTA_ENTRADA, TIPO, "
             "SITUACAO) VALUES (25511, 25503, 'O', 'R')",
         })
        Sql(QString::fromUtf8(sql));
    conexao->commit();
    Abre();
    const QString textoJustificativa = QStringLiteral("PRECO ACORDADO COM O COMPRADOR");
    // Queues the handler of the justification form, which runs later, when the settlement opens
    // it. By then the call to this lambda has ended, so vazioAntes is captured by value; the other
    // captures are objects of the test and still exist.
    auto justifica = [&](bool vazioAntes) {
        dialogs.OnModal(QStringLiteral("TF_Consulta_Divergencia_Baixar"), [&, vazioAntes](ui::Form& f) {
            auto& j = static_cast<TF_Consulta_Divergencia_Baixar&>(f);
            EXPECT_EQ(j.Caption(), QStringLiteral("Informe uma Justificativa..."));
            // First presses OK with an empty text: the form has to complain and stay open, so that
            // the clerk can type a reason in the same form.
            if (vazioAntes) {
                UserClick(*j.B_OK);
                EXPECT_EQ(dialogs.LastMessage()->text, QStringLiteral("Justificativa inválida !"));
                EXPECT_EQ(dialogs.LastMessage()->type, ui::mtError);
                EXPECT_TRUE(j.Visible());
            }
            UserType(*j.Memo1, textoJustificativa);
            UserClick(*j.B_OK);
            // Gives no result of its own, since the handler has already pressed the form's OK
            // button.
            return int(ui::mrNone);
        });
    };
    // A counterpart of Clica for the check tab: it opens the note and runs the caller's steps
    // there, without pressing the close button. The same clean-up follows, with an answer queued
    // for a divergent note and unsaved edits cancelled.
    auto abre = [&](int numero, const std::function<void(TF_Nota_Entrada_Detalhe_Novo&)>& passos) {
        ASSERT_TRUE(registro->Q_Nota_Entrada.Locate(QStringLiteral("NOTA_ENTRADA"), numero));
        dialogs.OnModal(QStringLiteral("TF_Nota_Entrada_Detalhe_Novo"), [&](ui::Form& f) {
            auto& d = static_cast<TF_Nota_Entrada_Detalhe_Novo&>(f);
            // The settlement is on the check tab.
            EXPECT_TRUE(UserSelectTab(*d.PageControl1, *d.TabSheetConferencia));
            passos(d);
            if (Campo("SITUACAO")->AsString() == QLatin1String("D")) dialogs.Answer(ui::mrYes);
            if (registro->Q_Nota_Entrada.State() != data::dsBrowse) registro->Q_Nota_Entrada.Cancel();
            return int(ui::mrCancel);
        });
        registro->B_AlteraClick(*registro->B_Altera);
    };

    // An open mandatory divergence blocks the direct settlement; nothing is written.
    abre(124, [&](TF_Nota_Entrada_Detalhe_Novo& d) {
        // The button is enabled even though a mandatory divergence is open; the refusal comes only
        // on the click, with a message that says what is missing.
        EXPECT_TRUE(d.b_baixar->Enabled());
        Renderiza(d, QStringLiteral("nota_entrada_conferencia_baixa.png"));
        UserClick(*d.b_baixar);
        ASSERT_NE(dialogs.LastMessage(), nullptr);
        EXPECT_EQ(dialogs.LastMessage()->text,
                  QStringLiteral("É necessário resolver todas as divergências do tipo \"Obrigatório!\""));
        EXPECT_EQ(dialogs.LastMessage()->type, ui::mtInformation);
    });
    EXPECT_EQ(Situacao(25501), QStringLiteral("D"));

    // The user must be allowed to settle.
    Sql(QStringLiteral("INSERT INTO VELDA_MAT.PARAMETRO_MATERIAIS (CODIGO_EMPRESA, PERMITE_BAIXAR_DIVERGENCIA_NE) VALUES (1, 1)"));
    // With the parameter at 1 and no user listed yet, the confirmation of the login succeeds and
    // the permission check that follows it is what stops the settlement.
    conexao->commit();
    abre(126, [&](TF_Nota_Entrada_Detalhe_Novo& d) {
        dialogs.OnModal(QStringLiteral("TF_Login_Confirmacao"), [&](ui::Form& f) {
            auto& l = static_cast<TF_Login_Confirmacao&>(f);
            l.Usuario->SetText(QStringLiteral(" maria "));
            // Stands for a successful login: the handler sets the outcome itself and no password
            // is typed. What is tried here is the lookup of the name, not the login.
            l.conectou = true;
            return int(ui::mrOk);
        });
        UserClick(*d.b_baixar);
        ASSERT_NE(dialogs.LastMessage(), nullptr);
        EXPECT_EQ(dialogs.LastMessage()->text,
                  QStringLiteral("ATENÇÃO! Usuário sem permissão para Baixar Divergência!\rVerifique em Parâmetros de "
                                 "Materiais, aba Compras, sub-aba Usuários!"));
        EXPECT_EQ(dialogs.LastMessage()->type, ui::mtWarning);
    });
    // Refused for lack of permission: the note is still warned, and the next step can try the same
    // settlement with the user listed.
    EXPECT_EQ(Situacao(25503), QStringLiteral("V"));

    // Allowed (typed in any case), with the mandatory one resolved: the note closes with who, when and why.
    Sql(QStringLiteral("INSERT INTO VELDA_MAT.PARAMETRO_MATERIAIS_USUARIO_CP (CODIGO_EMPRESA, USUARIO) VALUES (1, 'MARIA')"));
    conexao->commit();
    abre(126, [&](TF_Nota_Entrada_Detalhe_Novo& d) {
        dialogs.OnModal(QStringLiteral("TF_Login_Confirmacao"), [&](ui::Form& f) {
            auto& l = static_cast<TF_Login_Confirmacao&>(f);
            // Typed in lower case with spaces around it, while the permitted user is stored as
            // MARIA. The settlement goes on only because the name is trimmed and compared in upper
            // case.
            l.Usuario->SetText(QStringLiteral(" maria "));
            l.conectou = true;
            return int(ui::mrOk);
        });
        justifica(true);
        UserClick(*d.b_baixar);
        EXPECT_EQ(d.Tipo_Operacao, QStringLiteral("I"));
        // The screen follows the settlement at once: the note counts as closed, so the button now
        // offers to reopen it.
        EXPECT_EQ(d.b_conferir_nota->Caption(), QStringLiteral("&Reabrir Nota"));
    });
    conexao->rollback();
    // Who, when and why are read as one text. The user recorded is DEMO, the one SetUp links to
    // the company, and not the name typed in the confirmation; the time is the fixed server clock.
    EXPECT_EQ(NaBase(QStringLiteral("SELECT SITUACAO || '/' || USUARIO_BAIXA_DIVERGENCIA || '/' || "
                                    "TO_CHAR(DATA_BAIXA_DIVERGENCIA, 'DD/MM/YYYY HH24:MI') || '/' || "
                                    "JUSTIFICATIVA_BAIXA_DIVERGEN FROM VELDA_MAT.NOTA_ENTRADA WHERE "
                                    "SEQUENCIAL_NOTA_ENTRADA = 25503")),
              QStringLiteral("F/DEMO/11/03/2024 09:00/") + textoJustificativa);

    // Through the workflow: one pending request, the note waits locked.
    for (const char* sql : {
             "UPDATE VELDA_MAT.PARAMETRO_MATERIAIS SET PERMITE_BAIXAR_DIVERGENCIA_NE = 0",
             "UPDATE VELDA_MAT.NOTA_ENTRADA SET SITUACAO = 'V', USUARIO_BAIXA_DIVERGENCIA = NULL, "
             "DATA_BAIXA_DIVERGENCIA = NULL, JUSTIFICATIVA_BAIXA_DIVERGEN = NULL WHERE SEQUENCIAL_NOTA_ENTRADA = 25503",
             "INSERT INTO VELDA_MAT.NOTA_ENTRADA_PARAMETROS (CODIGO_EMPRESA, FORMA_BAIXAR_DIVERGENCIA) VALUES (1, 1)",
         })
        Sql(QString::fromUtf8(sql));
    conexao->commit();
    // The note was set back to V by SQL, and the register still holds the closed record. Without
    // reopening the dataset the screen would treat the note as closed.
    registro->Q_Nota_Entrada.Close();
    registro->Q_Nota_Entrada.Open();
    abre(126, [&](TF_Nota_Entrada_Detalhe_Novo& d) {
        // The form of settlement decides which panel is shown: the one for direct settlement gives
        // way to the one with the workflow's request.
        EXPECT_FALSE(d.Panel36->Visible());
        EXPECT_TRUE(d.pnlWorkflow->Visible());
        justifica(false);
        UserClick(*d.b_baixar);
        // After the request the screen is locked around it: it can be taken back, but not made a
        // second time, nor can the note be closed or its header edited meanwhile.
        EXPECT_FALSE(d.b_baixar->Enabled());
        EXPECT_TRUE(d.b_reabrir->Enabled());
        EXPECT_FALSE(d.FecharNota1->Enabled());
        EXPECT_TRUE(d.ReabrirDivergncias1->Enabled());
        EXPECT_FALSE(d.DBEdit7->Enabled());
        EXPECT_EQ(d.qryWorkflow.FieldByName(QStringLiteral("SITUACAO"))->AsString(), QStringLiteral("Pendente"));
        Renderiza(d, QStringLiteral("nota_entrada_conferencia_workflow.png"));
    });
    conexao->rollback();
    // Count, note, user, situation and date in one text. The 1 in front shows that the click made
    // a single request, and P that it is still pending.
    EXPECT_EQ(NaBase(QStringLiteral("SELECT COUNT(*) || '/' || MAX(SEQUENCIAL_NOTA_ENTRADA) || '/' || MAX(USUARIO) || '/' "
                                    "|| MAX(SITUACAO) || '/' || TO_CHAR(MAX(DATA), 'DD/MM/YYYY') FROM "
                                    "VELDA_MAT.APROVACAO_DIVERGENCIA_WORKFLOW")),
              QStringLiteral("1/25503/DEMO/P/11/03/2024"));
    EXPECT_EQ(Situacao(25503), QStringLiteral("V"));

    // Opened for reading only: the settlement does nothing.
    hostdb::routines::setScreenRights(*conexao, 0, 1, 0);
    // Removes the pending request, so that the zero counted at the end means the read-only screen
    // made none.
    Sql(QStringLiteral("DELETE FROM VELDA_MAT.APROVACAO_DIVERGENCIA_WORKFLOW"));
    conexao->commit();
    abre(126, [&](TF_Nota_Entrada_Detalhe_Novo& d) {
        const int antes = int(dialogs.Calls().size());
        // Calls the handler directly instead of clicking, because a disabled button would stop a
        // click before it got there. The handler itself has to refuse to act.
        d.b_baixarClick(d);
        EXPECT_EQ(int(dialogs.Calls().size()), antes);
    });
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM VELDA_MAT.APROVACAO_DIVERGENCIA_WORKFLOW")).toInt(), 0);
}

// Prints the payment protocol of closed note 125, first without titles, which gives a warning,
// then with titles for two countries. The expectations run inside the preview, while the report is
// still attached to the open screen.
TEST_F(FechamentoEntrada, TheProtocolPrintsOneBlockPerTitleWithTheCountrysNumbers) {
    Sql(QStringLiteral("UPDATE VELDA.CONFIG_VELDA SET CODIGO_PAIS_EMPRESA = 1058"));
    conexao->commit();
    Abre();
    // An empty confere means that no preview is expected, and then no handler is queued for it.
    // With one, the preview's handler passes the screen's report to the caller and closes the
    // preview.
    auto protocolo = [&](const std::function<void(report::Report&)>& confere) {
        ASSERT_TRUE(registro->Q_Nota_Entrada.Locate(QStringLiteral("NOTA_ENTRADA"), 125));
        dialogs.OnModal(QStringLiteral("TF_Nota_Entrada_Detalhe_Novo"), [&](ui::Form& f) {
            auto& d = static_cast<TF_Nota_Entrada_Detalhe_Novo&>(f);
            EXPECT_TRUE(d.btnProtocolo->Enabled());
            if (confere)
                dialogs.OnModal(QStringLiteral("TF_Preview"), [&](ui::Form& p) {
                    EXPECT_TRUE(p.Visible());
                    confere(*d.ppProtocolo);
                    return int(ui::mrCancel);
                });
            UserClick(*d.btnProtocolo);
            if (registro->Q_Nota_Entrada.State() != data::dsBrowse) registro->Q_Nota_Entrada.Cancel();
            return int(ui::mrCancel);
        });
        registro->B_AlteraClick(*registro->B_Altera);
    };
    // A closed note without titles.
    protocolo({});
    ASSERT_NE(dialogs.LastMessage(), nullptr);
    EXPECT_EQ(dialogs.LastMessage()->text, QStringLiteral("Não existe Protocolo a ser impresso!"));
    EXPECT_EQ(dialogs.LastMessage()->type, ui::mtWarning);

    // One title of the note; a generated one is left out.
    for (const char* sql : {
             "INSERT INTO VELDA_FIN.TITULO_PAGAR (SEQUENCIAL_TITULO_PAGAR, CODIGO_EMPRESA, NUMERO_TITULO, VALOR, "
             "CODIGO_FORNECEDOR, DATA_EMISSAO, DATA_VENCIMENTO, ORIGEM, SEQUENCIAL_NOTA_ENTRADA, OBSERVACAO) VALUES "
             "(25521, 1, 1234567, 1500.5, 20001, DATE '2024-03-05', DATE '2024-04-05', 'M', 25502, 'PAGAR NO BANCO')",
             "INSERT INTO VELDA_FIN.TITULO_PAGAR (SEQUENCIAL_TITULO_PAGAR, CODIGO_EMPRESA, NUMERO_TITULO, VALOR, "
             "CODIGO_FORNECEDOR, DATA_VENCIMENTO, ORIGEM, SEQUENCIAL_NOTA_ENTRADA) VALUES (25522, 1, 7654321, 10, 20001, "
             "DATE '2024-04-06', 'A', 25502)",
         })
        Sql(QString::fromUtf8(sql));
    // The titles differ in origin: 25521 has M and must be printed, 25522 has A and must not. The
    // number of the second, 7654321, is looked for in the page's texts to prove that it is
    // missing.
    conexao->commit();
    // The country changes the format and not the data. For 1058 the note's number has no mask and
    // the title's has a plain one; for 5860 both are grouped, and the title's mask has one more
    // part than the note's.
    const struct {
        int pais;
        const char *nota, *titulo;
    } paises[] = {{1058, "", "#;0;"}, {5860, "000-###-#######;0;_", "000-###-#######-#;0;"}};
    for (const auto& p : paises) {
        SCOPED_TRACE(p.pais);
        Sql(QStringLiteral("UPDATE VELDA.CONFIG_VELDA SET CODIGO_PAIS_EMPRESA = %1").arg(p.pais));
        conexao->commit();
        // The register reads the country from this dataset, which was opened with the old code. It
        // must be reopened after the update for the new formats to apply.
        registro->Q_ConfigVelda.Close();
        registro->Q_ConfigVelda.Open();
        // The checks stand inside a callback. If the preview never opened they would simply not
        // run and the case would pass, so the flag is verified afterwards.
        bool mostrado = false;
        protocolo([&](report::Report& r) {
            mostrado = true;
            const report::Document doc = r.Generate();
            // One title gives one page. This is an ASSERT because the next statement reads the
            // texts of page 0.
            ASSERT_EQ(doc.PageCount(), 1);
            const QStringList textos = doc.PageTexts(0);
            for (const char* t : {"Protocolo de Pagamento", "Autorização", "Conferência", "Recepção", "1.500,50",
                                  "PAGAR NO BANCO", "Número Boleto:"})
                EXPECT_TRUE(textos.contains(QString::fromUtf8(t))) << t;
            EXPECT_FALSE(textos.contains(QStringLiteral("7654321")));
            EXPECT_EQ(static_cast<report::DBText*>(r.Detail.Find(QStringLiteral("TITULO")))->DisplayFormat,
                      QLatin1String(p.titulo));
            EXPECT_EQ(static_cast<report::DBText*>(r.Detail.Find(QStringLiteral("NOTA_ENTRADA")))->DisplayFormat,
                      QLatin1String(p.nota));
            // No seller and no payee bank: their texts stay out.
            EXPECT_FALSE(r.Detail.Find(QStringLiteral("ppLabelVendedor"))->Visible);
            EXPECT_FALSE(textos.contains(QStringLiteral("Agência:")));
        });
        EXPECT_TRUE(mostrado);
    }
}

// Closes a note whose product has to be reclassified by an outside service. With status 500 the
// close is undone, with a success it stays. The return lot is stamped before the save and so keeps
// its stamp in both runs.
TEST_F(FechamentoEntrada, AFailedReclassificationUndoesTheCloseAndASuccessfulOneIsSentOnce) {
    services::WebhookServer webhook;
    // The server has to be running before the rows are inserted, because its base address is
    // written into the integration's URL.
    webhook.Start();
    for (const QString& sql : {
             QStringLiteral("INSERT INTO VELDA_MAT.INTEGRACAO_API (ID_INTEGRACAO_API, NOME, URL) VALUES (1, "
                            "'CorvanaWebhooks', '%1/')")
                 .arg(webhook.BaseUrl()),
             QStringLiteral("INSERT INTO VELDA_MAT.INTEGRACAO_RECURSO (ID_INTEGRACAO_RECURSO, ID_INTEGRACAO_API, "
                            "NOME_RECURSO, STORED_PROCEDURE) VALUES (1, 1, 'Reclassificacao', 'reclassificacao')"),
             // The note's item is broken into a child product received by the note's reception.
             QStringLiteral("INSERT INTO VELDA_FIS.TIPO_ITEM_EFD (ID_TIPO_ITEM_EFD, DESCRICAO) VALUES (1, 'MERCADORIA')"),
             QStringLiteral("INSERT INTO VELDA_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_MATERIAL, DESCRICAO) VALUES "
                            "(25531, 25531, 'CARCACA'), (25532, 25532, 'TRASEIRO')"),
             QStringLiteral("INSERT INTO VELDA_MAT.MATERIAL (CODIGO_MATERIAL, UNIDADE_MEDIDA, DESCRICAO, SEQUENCIAL_PRODUTO, "
                            "ID_TIPO_ITEM_EFD) VALUES (25531, 'KG', 'CARCACA', 25531, 1), (25532, 'KG', 'TRASEIRO', 25532, 1)"),
             QStringLiteral("INSERT INTO VELDA_MAT.ITEM_ENTRADA (SEQUENCIAL_ITEM_ENTRADA, SEQUENCIAL_NOTA_ENTRADA, "
                            "CODIGO_MATERIAL, QUANTIDADE) VALUES (25531, 25503, 25531, 1)"),
             QStringLiteral("INSERT INTO VELDA_MAT.CONTA_CORRENTE_ESTOQUE (SEQUENCIAL_MATERIAL, CODIGO_MATERIAL) VALUES "
                            "(25533, 25532)"),
             QStringLiteral("INSERT INTO VELDA_MAT.ITEM_ENTRADA_COMPOSTO (ID_ITEM_ENTRADA_COMPOSTO, "
                            "SEQUENCIAL_NOTA_ENTRADA, SEQUENCIAL_ITEM_ENTRADA, CODIGO_MATERIAL, SEQUENCIAL_ESTOQUE) VALUES "
                            "(25534, 25503, 25531, 25532, 25533)"),
             QStringLiteral("INSERT INTO VELDA_VEN.COMPOSICAO (SEQUENCIAL_PRODUTO, SEQUENCIAL_PRODUTO_FILHO, QUANTIDADE) "
                            "VALUES (25531, 25532, 1)"),
             QStringLiteral("INSERT INTO VELDA_VEN.RECEPCAO_PRODUTO (ID_RECEPCAO_PRODUTO, NUMERO_NOTA_ENTRADA, SERIE, "
                            "ID_ENTIDADE) VALUES (25535, 126, '2', 20001)"),
             QStringLiteral("INSERT INTO VELDA_VEN.ITEM_RECEPCAO_PRODUTO (ID_ITEM_RECEPCAO_PRODUTO, ID_RECEPCAO_PRODUTO, "
                            "SEQUENCIAL_PRODUTO, QUANTIDADE, PESO, CODIGO_ALMOXARIFADO) VALUES (25536, 25535, 25532, 1, 10, 1)"),
             // A return lot the close stamps.
             QStringLiteral("INSERT INTO VELDA_VEN.BOLETIM_OCORRENCIA_DEV (ID_BOLETIM_OCORRENCIA_DEV, SEQUENCIAL_PEDIDO, "
                            "SEQUENCIAL_NOTA_ENTRADA) VALUES (25531, 25531, 25503)"),
             QStringLiteral("INSERT INTO VELDA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, SEQUENCIAL_PEDIDO) VALUES (25531, 25531)"),
             QStringLiteral("INSERT INTO VELDA_VEN.LOTE_DEVOLUCAO (ID_LOTE_DEVOLUCAO, ID_BOLETIM_OCORRENCIA_DEV) VALUES "
                            "(25531, 25531)"),
         })
        Sql(sql);
    conexao->commit();
    Abre();
    ASSERT_TRUE(registro->Q_Nota_Entrada.Locate(QStringLiteral("NOTA_ENTRADA"), 126));
    const auto lote = [&] {
        return NaBase(QStringLiteral("SELECT NVL(USUARIO_FIM_PROCESSO, '-') FROM VELDA_VEN.LOTE_DEVOLUCAO"));
    };
    webhook.RespondeStatus("/reclassificacao", 500, "Falha 500");
    QString erro;
    dialogs.OnModal(QStringLiteral("TF_Nota_Entrada_Detalhe_Novo"), [&](ui::Form& f) {
        auto& d = static_cast<TF_Nota_Entrada_Detalhe_Novo&>(f);
        try {
            // Called directly and not through a click, so that the exception arrives at this catch
            // and its text can be compared.
            d.b_conferir_notaClick(d);
        } catch (const rtl::Exception& e) {
            erro = e.Message();
        }
        EXPECT_EQ(d.EnviaWebHooks, QStringLiteral("N"));
        // The situation in memory must go back as well. If it stayed closed, the screen would
        // offer to reopen a note that the database still has as open.
        EXPECT_EQ(Campo("SITUACAO")->AsString(), QStringLiteral("A"));
        if (registro->Q_Nota_Entrada.State() != data::dsBrowse) registro->Q_Nota_Entrada.Cancel();
        return int(ui::mrCancel);
    });
    registro->B_AlteraClick(*registro->B_Altera);
    EXPECT_EQ(erro, QStringLiteral("Erro ao comunicar com o WebHooks Falha 500"));
    conexao->rollback();
    EXPECT_EQ(Situacao(25503), QStringLiteral("A"));
    // The return lot was stamped at once, before the save: the failed save leaves it stamped.
    EXPECT_EQ(lote(), QStringLiteral("DEMO"));
    // The failed request counts as received, and there is just one: the close did not try again by
    // itself.
    EXPECT_EQ(webhook.Received().size(), 1u);

    webhook.RespondeOk("/reclassificacao");
    // Starts the second attempt from the stored row, not from whatever the failed one left in the
    // register's dataset.
    registro->Q_Nota_Entrada.Close();
    registro->Q_Nota_Entrada.Open();
    Clica(126);
    conexao->rollback();
    EXPECT_EQ(Situacao(25503), QStringLiteral("F"));
    EXPECT_EQ(lote(), QStringLiteral("DEMO"));
    // Two in all, one for each attempt, so the successful close sent the document only once. The
    // ASSERT protects the use of back() on the next line.
    ASSERT_EQ(webhook.Received().size(), 2u);
    EXPECT_NE(webhook.Received().back().body.find("\"documento\":\"NE25503\""), std::string::npos)
        << webhook.Received().back().body;
    webhook.Stop();
}

// Sends a warned note for analysis, tries to take it back while the console is resolving it, and
// takes it back once nothing is resolved. It all happens within a single opening of the screen, so
// the captions and enabled states must follow each step without a reload.
TEST_F(FechamentoEntrada, ThePurchaseDivergencesGoToAnalysisAndComeBackWhileNoneIsResolved) {
    Sql(QStringLiteral("UPDATE VELDA_MAT.NOTA_ENTRADA SET SITUACAO = 'V' WHERE SEQUENCIAL_NOTA_ENTRADA = 25503"));
    // The company works with the divergence console.
    Sql(QStringLiteral("INSERT INTO VELDA_MAT.NOTA_ENTRADA_PARAMETROS (CODIGO_EMPRESA, UTILIZA_CONSOLE_DIVERGENCIA) VALUES (1, 1)"));
    Sql(QStringLiteral("INSERT INTO VELDA_MAT.NOTA_ENTRADA_DIVERGENCIA (ID_NOTA_ENTRADA_DIVERGENCIA, SEQUENCIAL_NOTA_ENTRADA, "
                       "TIPO, SITUACAO, DESCRICAO) VALUES (25541, 25503, 'A', 'P', 'PRAZO DIFERENTE DO PEDIDO')"));
    // Taken into an occurrence of the console, still pending.
    Sql(QStringLiteral("INSERT INTO VELDA_MAT.NOTA_ENTRADA_OCORRENCIA (ID_NOTA_ENTRADA_OCORRENCIA, SITUACAO) VALUES (25541, 'P')"));
    Sql(QStringLiteral("INSERT INTO VELDA_MAT.NOTA_ENTRADA_OCORR_ITEM (ID_NOTA_ENTRADA_OCORR_ITEM, ID_NOTA_ENTRADA_OCORRENCIA, "
                       "ID_NOTA_ENTRADA_DIVERGENCIA, TIPO_DIVERGENCIA, SITUACAO) VALUES (25541, 25541, 25541, 'NO', 'P')"));
    conexao->commit();
    Abre();
    // The situation and the one remembered before the sending. "O/V" is a note in analysis that
    // was warned before; "V/-" is the same note after it came back, with the memory emptied.
    const auto estado = [&] {
        return NaBase(QStringLiteral("SELECT SITUACAO || '/' || NVL(SITUACAO_ANTERIOR, '-') FROM VELDA_MAT.NOTA_ENTRADA "
                                     "WHERE SEQUENCIAL_NOTA_ENTRADA = 25503"));
    };
    // Gives an empty text when no message was shown, so a missing dialog ends as a failed
    // comparison and not as a null access.
    const auto ultima = [&] { return dialogs.LastMessage() ? dialogs.LastMessage()->text : QString(); };
    const QString desfazer = QStringLiteral(
        "Deseja \"desfazer\" o envio das divergências da Nota Fiscal de Entrada para Análise?");
    ASSERT_TRUE(registro->Q_Nota_Entrada.Locate(QStringLiteral("NOTA_ENTRADA"), 126));
    dialogs.OnModal(QStringLiteral("TF_Nota_Entrada_Detalhe_Novo"), [&](ui::Form& f) {
        auto& d = static_cast<TF_Nota_Entrada_Detalhe_Novo&>(f);
        EXPECT_TRUE(UserSelectTab(*d.PageControl1, *d.TabSheetConferencia));
        EXPECT_TRUE(UserSelectTab(*d.pgcConferencia, *d.tbsDivergenciaCompra));
        EXPECT_EQ(d.b_EnviarAnalise->Caption(), QStringLiteral("Enviar para Análise"));
        // The question comes up during the click, so its answer has to be queued beforehand.
        dialogs.Answer(ui::mrYes);
        EXPECT_TRUE(d.b_EnviarAnalise->Visible()) << "visible";
        EXPECT_TRUE(d.b_EnviarAnalise->Enabled()) << "enabled";
        EXPECT_TRUE(d.tbsDivergenciaCompra->Visible()) << "page";
        EXPECT_TRUE(UserClick(*d.b_EnviarAnalise));
        EXPECT_EQ(ultima(),
                  QStringLiteral("Confirma o envio das divergências da Nota Fiscal de Entrada para Análise?"));
        EXPECT_EQ(d.b_EnviarAnalise->Caption(), QStringLiteral("Desfazer Envio"));
        EXPECT_EQ(d.b_conferir_nota->Caption(), QStringLiteral("&Fechar Nota"));
        // While the note is in analysis neither saving nor closing is possible; the same button
        // that sent it stays enabled, as it is the way back.
        EXPECT_FALSE(d.B_Grava->Enabled());
        EXPECT_FALSE(d.b_conferir_nota->Enabled());
        EXPECT_TRUE(d.b_EnviarAnalise->Enabled());
        EXPECT_EQ(estado(), QStringLiteral("O/V"));
        // The register's own column has to change too, not only the row in the database.
        EXPECT_EQ(Campo("SITUACAO_NOTA")->AsString(), QStringLiteral("O"));

        // The console started resolving: the sending stays.
        Sql(QStringLiteral("UPDATE VELDA_MAT.NOTA_ENTRADA_DIVERGENCIA SET SITUACAO = 'A'"));
        // Committed so that the screen finds the divergence in state A, no longer P, when it
        // checks whether the sending can be undone.
        conexao->commit();
        dialogs.Answer(ui::mrYes);
        UserClick(*d.b_EnviarAnalise);
        // Two dialogs follow this click: first the question, then the refusal. The question is
        // therefore the last but one text. value() returns an empty string if there are fewer
        // texts, where a direct index would be out of range.
        EXPECT_EQ(dialogs.Texts().value(dialogs.Texts().size() - 2), desfazer);
        EXPECT_EQ(ultima(),
                  QStringLiteral("É necessário desfazer a Resolução no Console de Divergências Compras Suprimentos antes "
                                 "de Desfazer o Envio!"));
        EXPECT_EQ(dialogs.LastMessage() ? dialogs.LastMessage()->type : -1, ui::mtError);
        EXPECT_EQ(estado(), QStringLiteral("O/V"));

        Sql(QStringLiteral("UPDATE VELDA_MAT.NOTA_ENTRADA_DIVERGENCIA SET SITUACAO = 'P'"));
        conexao->commit();
        dialogs.Answer(ui::mrYes);
        UserClick(*d.b_EnviarAnalise);
        EXPECT_EQ(ultima(), desfazer);
        EXPECT_EQ(d.b_EnviarAnalise->Caption(), QStringLiteral("Enviar para Análise"));
        EXPECT_TRUE(d.B_Grava->Enabled());
        // The note returns to V, the situation remembered when it was sent, and not simply to
        // open. The remembered value is cleared for the next sending.
        EXPECT_EQ(estado(), QStringLiteral("V/-"));
        if (registro->Q_Nota_Entrada.State() != data::dsBrowse) registro->Q_Nota_Entrada.Cancel();
        return int(ui::mrCancel);
    });
    registro->B_AlteraClick(*registro->B_Altera);
    // Each queued answer was used. One left over would mean that a question expected above was
    // never asked.
    EXPECT_EQ(dialogs.Pending(), 0);
}

// The visible column of a field in a view.
int ColunaVisivel(ui::GridTableView& v, const char* campo) {
    // Counts among the visible columns only, which is the numbering CellCanvas is given. The
    // position can change when a column before it is hidden, so it is looked up and not written as
    // a fixed number.
    for (int i = 0; i < v.VisibleColumnCount(); ++i)
        if (v.VisibleColumns(i)->FieldName == QLatin1String(campo)) return i;
    // Returned for a field that is hidden or not in the view. The caller checks for a non-negative
    // result.
    return -1;
}

// The captions of the visible bands in index order, so that one comparison covers which bands are
// shown and in which sequence.
QStringList Bandas(ui::GridBandedTableView& v) {
    QStringList r;
    for (int b = 0; b < v.BandCount(); ++b)
        if (v.BandVisible(b)) r << v.BandCaption(b);
    return r;
}

// The difference in weight is rounded to whole kilograms before it is judged: -0,6 counts as a
// shortage of 1, -0,4 as none. The same screen is used to check number formats, the tolerance text
// and the bands of a category without return reports.
TEST_F(FechamentoEntrada, AWeightShortOfAWholeKilogramIsDrawnInRedBold) {
    for (const char* sql : {
             // A category whose notes are physically received shows the comparison.
             "UPDATE VELDA_MAT.CATEGORIA_NOTA_ENTRADA SET POSSUI_RECEPCAO_FISICA = 1",
             "INSERT INTO VELDA_MAT.DIVERGENCIA_RECEPCAO_NOTA (SEQUENCIAL_NOTA_ENTRADA, CODIGO_MATERIAL, DESCRICAO_MATERIAL, "
             "UNIDADE_ENTRADA, TOLERANCIA, QTDE_NOTA, PESO_NOTA, QTDE_RECEPCAO, PESO_RECEPCAO, DIFERENCA_QTDE, DIFERENCA_PESO, "
             "COMO_RESOLVER) VALUES (25503, 25551, 'MILHO EM GRAO', 'KG', 2.5, 10, 1000, 10, 999.6, 0, -0.4, "
             "'DENTRO DA QUEBRA')",
             "INSERT INTO VELDA_MAT.DIVERGENCIA_RECEPCAO_NOTA (SEQUENCIAL_NOTA_ENTRADA, CODIGO_MATERIAL, DESCRICAO_MATERIAL, "
             "UNIDADE_ENTRADA, TOLERANCIA, QTDE_NOTA, PESO_NOTA, QTDE_RECEPCAO, PESO_RECEPCAO, DIFERENCA_QTDE, DIFERENCA_PESO) "
             "VALUES (25503, 25552, 'FARELO DE SOJA', 'KG', 12, 20, 2000, 20, 1999.4, 0, -0.6)",
         })
        Sql(QString::fromUtf8(sql));
    conexao->commit();
    Abre();
    ASSERT_TRUE(registro->Q_Nota_Entrada.Locate(QStringLiteral("NOTA_ENTRADA"), 126));
    dialogs.OnModal(QStringLiteral("TF_Nota_Entrada_Detalhe_Novo"), [&](ui::Form& f) {
        auto& d = static_cast<TF_Nota_Entrada_Detalhe_Novo&>(f);
        EXPECT_TRUE(UserSelectTab(*d.PageControl1, *d.TabSheetConferencia));
        EXPECT_EQ(d.Q_DivergenciaRecepcaoFisica.RecordCount(), 2);
        ui::GridBandedTableView& v = *d.view_RecepcaoFisica;
        const int kg = ColunaVisivel(v, "DIFERENCA_PESO");
        EXPECT_GE(kg, 0);
        // The decimals depend on the field: four for weights, two for quantities. The stored -0.4
        // is not rounded for display, only for the colour.
        EXPECT_EQ(d.Q_DivergenciaRecepcaoFisica.FieldByName(QStringLiteral("DIFERENCA_PESO"))->DisplayText(),
                  QStringLiteral("-0,4000"));
        EXPECT_EQ(d.Q_DivergenciaRecepcaoFisica.FieldByName(QStringLiteral("PESO_NOTA"))->DisplayText(),
                  QStringLiteral("1.000,0000"));
        EXPECT_EQ(d.Q_DivergenciaRecepcaoFisica.FieldByName(QStringLiteral("QTDE_NOTA"))->DisplayText(),
                  QStringLiteral("10,00"));
        // The tolerance with two decimals and "%", nine characters wide.
        EXPECT_EQ(d.Q_DivergenciaRecepcaoFisica.FieldByName(QStringLiteral("TOLERANCIA_DESC"))->AsString(),
                  QStringLiteral("    2,50%"));
        // The memo follows the focused row. The first row, MILHO EM GRAO, is the one with a
        // resolution text; the second was inserted without one.
        EXPECT_EQ(d.mmoComoResolver->Text(), QStringLiteral("DENTRO DA QUEBRA"));
        // -0,6 rounds to -1: red bold; -0,4 rounds to 0: black.
        auto celula = v.CellCanvas(1, kg);
        EXPECT_EQ(celula.Font.Color, ui::clRed);
        EXPECT_TRUE(celula.Font.Style & ui::fsBold);
        // The focused row is painted in its own colours, which hide those of the rule. Row 1 was
        // therefore looked at while row 0 had the focus, and the focus now moves to row 1 to look
        // at row 0.
        d.Q_DivergenciaRecepcaoFisica.Last();
        celula = v.CellCanvas(0, kg);
        EXPECT_EQ(celula.Font.Color, ui::clBlack);
        EXPECT_FALSE(celula.Font.Style & ui::fsBold);
        // The focused row, white on dark blue.
        EXPECT_EQ(v.CellCanvas(1, kg).Font.Color, ui::clWhite);
        EXPECT_EQ(v.CellCanvas(1, kg).Brush.Color, ui::RGB(10, 36, 106));
        EXPECT_TRUE(d.grd_RecepcaoFisica->Visible());
        // Not a return-report category: complement and return notes, no outgoing notes.
        EXPECT_EQ(Bandas(v), (QStringList{QStringLiteral("Produto"), QStringLiteral("Nota Fiscal"),
                                          QStringLiteral("Recepção"), QStringLiteral("Refaturamento"),
                                          QStringLiteral("Ajus.Entrada(-)"), QStringLiteral("Ajus.Saída(+)"),
                                          QStringLiteral("NF Compl."), QStringLiteral("NF Dev."),
                                          QStringLiteral("Diferença")}));
        // No composite product: no components level.
        EXPECT_FALSE(d.NivelComponentesVisivel());
        Renderiza(d, QStringLiteral("nota_entrada_conferencia_recepcao.png"));
        return int(ui::mrCancel);
    });
    registro->B_AlteraClick(*registro->B_Altera);
}

// Two changes to the check tab at once: a category that asks for an occurrence report swaps the
// complement and return bands for the outgoing notes, and a product made of others gets a second
// level with its components.
TEST_F(FechamentoEntrada, AReturnReportNoteShowsTheOutgoingNotesAndACompositeProductItsComponents) {
    for (const char* sql : {
             "UPDATE VELDA_MAT.CATEGORIA_NOTA_ENTRADA SET POSSUI_RECEPCAO_FISICA = 1, SOLICITAR_BOLETIM_OCORRENCIA = 1",
             "INSERT INTO VELDA_VEN.PRODUTO (SEQUENCIAL_PRODUTO, DESCRICAO, CODIGO_MATERIAL, ROMANEIO_COMPOSICAO) "
             "VALUES (25561, 'KIT CORTES', 25561, 0)",
             "INSERT INTO VELDA_VEN.PRODUTO (SEQUENCIAL_PRODUTO, DESCRICAO, CODIGO_MATERIAL) VALUES (25562, 'PICANHA', 25562)",
             "INSERT INTO VELDA_MAT.MATERIAL (CODIGO_MATERIAL, UNIDADE_MEDIDA, DESCRICAO, SEQUENCIAL_PRODUTO) "
             "VALUES (25561, 'UN', 'KIT CORTES', 25561)",
             "INSERT INTO VELDA_MAT.MATERIAL (CODIGO_MATERIAL, UNIDADE_MEDIDA, DESCRICAO, SEQUENCIAL_PRODUTO) "
             "VALUES (25562, 'KG', 'PICANHA', 25562)",
             "INSERT INTO VELDA_VEN.COMPOSICAO (SEQUENCIAL_PRODUTO, SEQUENCIAL_PRODUTO_FILHO, QUANTIDADE) "
             "VALUES (25561, 25562, 1.5)",
             "INSERT INTO VELDA_MAT.ITEM_ENTRADA (SEQUENCIAL_ITEM_ENTRADA, SEQUENCIAL_NOTA_ENTRADA, CODIGO_MATERIAL, "
             "UNIDADE_MEDIDA, QUANTIDADE) VALUES (25561, 25503, 25561, 'UN', 4)",
             "INSERT INTO VELDA_MAT.DIVERGENCIA_RECEPCAO_NOTA (SEQUENCIAL_NOTA_ENTRADA, CODIGO_MATERIAL, DESCRICAO_MATERIAL, "
             "UNIDADE_ENTRADA, QTDE_NOTA, QTDE_RECEPCAO, DIFERENCA_QTDE) VALUES (25503, 25561, 'KIT CORTES', 'UN', 4, 4, 0)",
         })
        Sql(QString::fromUtf8(sql));
    conexao->commit();
    Abre();
    ASSERT_TRUE(registro->Q_Nota_Entrada.Locate(QStringLiteral("NOTA_ENTRADA"), 126));
    dialogs.OnModal(QStringLiteral("TF_Nota_Entrada_Detalhe_Novo"), [&](ui::Form& f) {
        auto& d = static_cast<TF_Nota_Entrada_Detalhe_Novo&>(f);
        // The screen has taken the option over from the category of the note it opened. The choice
        // of bands below depends on it.
        EXPECT_EQ(d.solicita_boletim_ocorrencia, 1);
        EXPECT_TRUE(UserSelectTab(*d.PageControl1, *d.TabSheetConferencia));
        const QStringList bandas = Bandas(*d.view_RecepcaoFisica);
        EXPECT_TRUE(bandas.contains(QStringLiteral("NF Saída")));
        EXPECT_FALSE(bandas.contains(QStringLiteral("NF Compl.")));
        EXPECT_FALSE(bandas.contains(QStringLiteral("NF Dev.")));
        EXPECT_TRUE(d.NivelComponentesVisivel());
        // The kit's component under it: 4 kits of 1,5 kg, expanded.
        EXPECT_EQ(d.Q_DivergenciaRecepcaoFisicaDet.RecordCount(), 1);
        // The parent's material code is what hangs the component under its kit. The expected
        // weight follows from the composition: 4 kits on the note with 1,5 kg each give 6,000.
        EXPECT_EQ(d.Q_DivergenciaRecepcaoFisicaDet.FieldByName(QStringLiteral("CODIGO_MATERIAL_PAI"))->AsInteger(), 25561);
        EXPECT_EQ(d.Q_DivergenciaRecepcaoFisicaDet.FieldByName(QStringLiteral("PESO_NOTA"))->DisplayText(),
                  QStringLiteral("6,000"));
        // The kit's row is already expanded when the tab opens, so the detail view has its one
        // record without a click by the clerk.
        EXPECT_TRUE(d.view_RecepcaoFisica->MasterExpanded(0));
        EXPECT_EQ(d.view_RecepcaoFisicaDet->ViewData.RecordCount(), 1);
        Renderiza(d, QStringLiteral("nota_entrada_conferencia_componentes.png"));
        return int(ui::mrCancel);
    });
    registro->B_AlteraClick(*registro->B_Altera);
}

// Gives PICANHA one row from each source that can feed the second level, and adds rows that must
// be ignored: an open complement note, a cancelled return note and another kit that is not on the
// note. The odd quantities make a wrongly included source visible in the totals.
TEST_F(FechamentoEntrada, TheComponentsLevelSumsEverySourceUnderTheNoteParentsOnly) {
    for (const char* sql : {
             "UPDATE VELDA_MAT.CATEGORIA_NOTA_ENTRADA SET POSSUI_RECEPCAO_FISICA = 1",
             // A kit of 1,5 kg of PICANHA and 2 pieces of CORDAO; a party kit, not on the note, also takes PICANHA.
             "INSERT INTO VELDA_VEN.PRODUTO (SEQUENCIAL_PRODUTO, DESCRICAO, CODIGO_MATERIAL, ROMANEIO_COMPOSICAO) "
             "VALUES (25561, 'KIT CORTES', 25561, 0)",
             "INSERT INTO VELDA_VEN.PRODUTO (SEQUENCIAL_PRODUTO, DESCRICAO, CODIGO_MATERIAL) VALUES (25562, 'PICANHA', 25562)",
             "INSERT INTO VELDA_VEN.PRODUTO (SEQUENCIAL_PRODUTO, DESCRICAO, CODIGO_MATERIAL) VALUES (25563, 'CORDAO', 25563)",
             "INSERT INTO VELDA_VEN.PRODUTO (SEQUENCIAL_PRODUTO, DESCRICAO, CODIGO_MATERIAL) VALUES (25564, 'KIT FESTA', 25564)",
             "INSERT INTO VELDA_MAT.MATERIAL (CODIGO_MATERIAL, UNIDADE_MEDIDA, DESCRICAO, SEQUENCIAL_PRODUTO) "
             "VALUES (25561, 'UN', 'KIT CORTES', 25561)",
             "INSERT INTO VELDA_MAT.MATERIAL (CODIGO_MATERIAL, UNIDADE_MEDIDA, DESCRICAO, SEQUENCIAL_PRODUTO) "
             "VALUES (25562, 'KG', 'PICANHA', 25562)",
             "INSERT INTO VELDA_MAT.MATERIAL (CODIGO_MATERIAL, UNIDADE_MEDIDA, DESCRICAO, SEQUENCIAL_PRODUTO) "
             "VALUES (25563, 'UN', 'CORDAO', 25563)",
             "INSERT INTO VELDA_MAT.MATERIAL (CODIGO_MATERIAL, UNIDADE_MEDIDA, DESCRICAO, SEQUENCIAL_PRODUTO) "
             "VALUES (25564, 'UN', 'KIT FESTA', 25564)",
             "INSERT INTO VELDA_VEN.COMPOSICAO (SEQUENCIAL_PRODUTO, SEQUENCIAL_PRODUTO_FILHO, QUANTIDADE) VALUES (25561, 25562, 1.5)",
             "INSERT INTO VELDA_VEN.COMPOSICAO (SEQUENCIAL_PRODUTO, SEQUENCIAL_PRODUTO_FILHO, QUANTIDADE) VALUES (25561, 25563, 2)",
             "INSERT INTO VELDA_VEN.COMPOSICAO (SEQUENCIAL_PRODUTO, SEQUENCIAL_PRODUTO_FILHO, QUANTIDADE) VALUES (25564, 25562, 2)",
             // 4 kits on the note.
             "INSERT INTO VELDA_MAT.ITEM_ENTRADA (SEQUENCIAL_ITEM_ENTRADA, SEQUENCIAL_NOTA_ENTRADA, CODIGO_MATERIAL, "
             "UNIDADE_MEDIDA, QUANTIDADE) VALUES (25581, 25503, 25561, 'UN', 4)",
             "INSERT INTO VELDA_MAT.DIVERGENCIA_RECEPCAO_NOTA (SEQUENCIAL_NOTA_ENTRADA, CODIGO_MATERIAL, DESCRICAO_MATERIAL, "
             "UNIDADE_ENTRADA, QTDE_NOTA, QTDE_RECEPCAO, DIFERENCA_QTDE) VALUES (25503, 25561, 'KIT CORTES', 'UN', 4, 4, 0)",
             // Reception of materials.
             "INSERT INTO VELDA_MAT.RECEPCAO_MATERIAL (ID_RECEPCAO_MATERIAL, SEQUENCIAL_NOTA_ENTRADA, CODIGO_MATERIAL, "
             "QUANTIDADE, PESO) VALUES (25581, 25503, 25562, 5.5, 5.9)",
             // Reception of products linked to the note.
             "UPDATE VELDA_MAT.NOTA_ENTRADA SET ID_RECEPCAO_PRODUTO = 25581 WHERE SEQUENCIAL_NOTA_ENTRADA = 25503",
             "INSERT INTO VELDA_VEN.RECEPCAO_PRODUTO (ID_RECEPCAO_PRODUTO, CODIGO_EMPRESA) VALUES (25581, 1)",
             "INSERT INTO VELDA_VEN.ITEM_RECEPCAO_PRODUTO (ID_ITEM_RECEPCAO_PRODUTO, ID_RECEPCAO_PRODUTO, SEQUENCIAL_PRODUTO, "
             "QUANTIDADE, PESO) VALUES (25581, 25581, 25562, 0.25, 0.1)",
             "INSERT INTO VELDA_VEN.ITEM_RECEPCAO_PRODUTO (ID_ITEM_RECEPCAO_PRODUTO, ID_RECEPCAO_PRODUTO, SEQUENCIAL_PRODUTO, "
             "QUANTIDADE, PESO) VALUES (25582, 25581, 25563, 8, 3.2)",
             // A return report of the note: its lot received, its order re-invoiced.
             "INSERT INTO VELDA_VEN.BOLETIM_OCORRENCIA_DEV (ID_BOLETIM_OCORRENCIA_DEV, SEQUENCIAL_NOTA_ENTRADA) VALUES (25581, 25503)",
             "INSERT INTO VELDA_VEN.LOTE_DEVOLUCAO (ID_LOTE_DEVOLUCAO, ID_BOLETIM_OCORRENCIA_DEV) VALUES (25581, 25581)",
             "INSERT INTO VELDA_VEN.ITEM_LOTE_DEVOLUCAO (ID_ITEM_LOTE_DEVOLUCAO, ID_LOTE_DEVOLUCAO, SEQUENCIAL_PRODUTO, "
             "QUANTIDADE, PESO) VALUES (25581, 25581, 25562, 0.25, 0.2)",
             "INSERT INTO VELDA_VEN.BOLETIM_PEDIDO_REFATURADO (SEQUENCIAL_PEDIDO, ID_BOLETIM_OCORRENCIA_DEV) VALUES (25581, 25581)",
             "INSERT INTO VELDA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, SEQUENCIAL_PEDIDO, SITUACAO) VALUES (25581, 25581, 'I')",
             "INSERT INTO VELDA_VEN.ITEM_SAIDA_PRODUTO (ID_ITEM_SAIDA_PRODUTO, SEQUENCIAL_NOTA_SAIDA, SEQUENCIAL_PRODUTO, "
             "QUANTIDADE, PESO) VALUES (25581, 25581, 25562, 1, 1.1)",
             // Complement notes: a closed one counts, an open one does not.
             "INSERT INTO VELDA_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPRESA, NOTA_ENTRADA, SERIE, "
             "CODIGO_FORNECEDOR, SITUACAO, NOTA_COMPLEMENTO, SERIE_COMPLEMENTO) VALUES (25582, 1, 901, '2', 20001, 'F', 126, '2')",
             "INSERT INTO VELDA_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPRESA, NOTA_ENTRADA, SERIE, "
             "CODIGO_FORNECEDOR, SITUACAO, NOTA_COMPLEMENTO, SERIE_COMPLEMENTO) VALUES (25583, 1, 902, '2', 20001, 'A', 126, '2')",
             "INSERT INTO VELDA_MAT.ITEM_ENTRADA (SEQUENCIAL_ITEM_ENTRADA, SEQUENCIAL_NOTA_ENTRADA, CODIGO_MATERIAL, "
             "UNIDADE_MEDIDA, QUANTIDADE) VALUES (25582, 25582, 25562, 'KG', 0.5)",
             "INSERT INTO VELDA_MAT.ITEM_ENTRADA (SEQUENCIAL_ITEM_ENTRADA, SEQUENCIAL_NOTA_ENTRADA, CODIGO_MATERIAL, "
             "UNIDADE_MEDIDA, QUANTIDADE) VALUES (25583, 25583, 25562, 'KG', 9)",
             // Return notes: an issued one counts, a cancelled one does not.
             "INSERT INTO VELDA_MAT.ENTRADA_NOTA_DEVOLUCAO (ID_ENTRADA_NOTA_DEVOLUCAO, ID_NOTA_DEVOLUCAO, SEQUENCIAL_NOTA_ENTRADA) "
             "VALUES (25581, 25581, 25503)",
             "INSERT INTO VELDA_MAT.ENTRADA_NOTA_DEVOLUCAO (ID_ENTRADA_NOTA_DEVOLUCAO, ID_NOTA_DEVOLUCAO, SEQUENCIAL_NOTA_ENTRADA) "
             "VALUES (25582, 25582, 25503)",
             "INSERT INTO VELDA_MAT.NOTA_DEVOLUCAO (ID_NOTA_DEVOLUCAO, SEQUENCIAL_NOTA_SAIDA) VALUES (25581, 25582)",
             "INSERT INTO VELDA_MAT.NOTA_DEVOLUCAO (ID_NOTA_DEVOLUCAO, SEQUENCIAL_NOTA_SAIDA) VALUES (25582, 25583)",
             "INSERT INTO VELDA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, SITUACAO) VALUES (25582, 'I')",
             "INSERT INTO VELDA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, SITUACAO) VALUES (25583, 'C')",
             "INSERT INTO VELDA_VEN.ITEM_SAIDA_PRODUTO (ID_ITEM_SAIDA_PRODUTO, SEQUENCIAL_NOTA_SAIDA, SEQUENCIAL_PRODUTO, "
             "QUANTIDADE, PESO) VALUES (25582, 25582, 25562, 0.75, 0.8)",
             "INSERT INTO VELDA_VEN.ITEM_SAIDA_PRODUTO (ID_ITEM_SAIDA_PRODUTO, SEQUENCIAL_NOTA_SAIDA, SEQUENCIAL_PRODUTO, "
             "QUANTIDADE, PESO) VALUES (25583, 25583, 25562, 7, 7)",
             // Stock adjustments of the note.
             "INSERT INTO VELDA_MAT.CONTA_CORRENTE_ESTOQUE_AJUSTE (ID_CONTA_CORRENTE_ESTOQUE_AJUSTE, SEQUENCIAL_NOTA_ENTRADA, "
             "CODIGO_MATERIAL, QUANTIDADE, OPERACAO) VALUES (25581, 25503, 25562, 0.3, 'E')",
             "INSERT INTO VELDA_MAT.CONTA_CORRENTE_ESTOQUE_AJUSTE (ID_CONTA_CORRENTE_ESTOQUE_AJUSTE, SEQUENCIAL_NOTA_ENTRADA, "
             "CODIGO_MATERIAL, QUANTIDADE, OPERACAO) VALUES (25582, 25503, 25562, 0.2, 'S')",
         })
        Sql(QString::fromUtf8(sql));
    conexao->commit();
    Abre();
    ASSERT_TRUE(registro->Q_Nota_Entrada.Locate(QStringLiteral("NOTA_ENTRADA"), 126));
    dialogs.OnModal(QStringLiteral("TF_Nota_Entrada_Detalhe_Novo"), [&](ui::Form& f) {
        auto& d = static_cast<TF_Nota_Entrada_Detalhe_Novo&>(f);
        EXPECT_TRUE(UserSelectTab(*d.PageControl1, *d.TabSheetConferencia));
        EXPECT_TRUE(d.NivelComponentesVisivel());
        // The components as the screen loaded them; the checks below move through this dataset and
        // read the texts it would show.
        data::Query& q = d.Q_DivergenciaRecepcaoFisicaDet;
        // Only the kit's two components: nothing hangs under the party kit.
        EXPECT_EQ(q.RecordCount(), 2);
        for (q.First(); !q.Eof(); q.Next())
            EXPECT_EQ(q.FieldByName(QStringLiteral("CODIGO_MATERIAL_PAI"))->AsInteger(), 25561);
        struct Caso {
            int material;
            std::vector<std::pair<const char*, const char*>> campos;
        };
        // PICANHA's note quantity is 4 kits of 1,5 = 6. Received are 5,5 as material, 0,25 as
        // product and 0,25 in the return lot, 6,00 together, with weights 5,9 + 0,1 + 0,2 = 6,200.
        // The complement stays at 0,50 without the open note's 9, the return at 0,75 without the
        // cancelled 7. CORDAO is 4 kits of 2 = 8, and the 3,2 weighed for it do not appear.
        const std::vector<Caso> casos = {
            {25562, {{"QTDE_NOTA", "6,00"}, {"PESO_NOTA", "6,000"}, {"QTDE_RECEPCAO", "6,00"}, {"PESO_RECEPCAO", "6,200"},
                     {"QTDE_REFATURAMENTO", "1"}, {"PESO_REFATURAMENTO", "1,100"}, {"QTDE_COMPLEMENTO", "0,50"},
                     {"PESO_COMPLEMENTO", "0,500"}, {"QTDE_DEVOLUCAO", "0,75"}, {"PESO_DEVOLUCAO", "0,800"},
                     {"QTDE_AJUSTE_ENTRADA", "0,300"}, {"QTDE_AJUSTE_SAIDA", "0,200"}}},
            // Counted in pieces: no weights.
            {25563, {{"QTDE_NOTA", "8,00"}, {"PESO_NOTA", "0,000"}, {"QTDE_RECEPCAO", "8,00"}, {"PESO_RECEPCAO", "0,000"},
                     {"QTDE_REFATURAMENTO", "0"}, {"QTDE_DEVOLUCAO", "0,00"}, {"QTDE_AJUSTE_ENTRADA", "0,000"}}},
        };
        for (const Caso& c : casos) {
            // Reports a missing component and goes on with the next. An ASSERT cannot be used
            // here, as it returns without a value and this handler has to return the modal result.
            if (!q.Locate(QStringLiteral("CODIGO_MATERIAL"), c.material)) {
                ADD_FAILURE() << "no row for " << c.material;
                continue;
            }
            for (const auto& [campo, texto] : c.campos)
                EXPECT_EQ(q.FieldByName(QLatin1String(campo))->DisplayText(), QString::fromUtf8(texto))
                    << c.material << " " << campo;
        }
        Renderiza(d, QStringLiteral("nota_entrada_conferencia_componentes_origens.png"));
        return int(ui::mrCancel);
    });
    registro->B_AlteraClick(*registro->B_Altera);
}

// Follows two divergences through three openings of the same note: without the console both stay
// in one list, with it the one in an occurrence moves to the purchase page, and after the
// occurrence is resolved it moves to the resolved page. The other never leaves the first list.
TEST_F(FechamentoEntrada, TheConsolePagesFollowTheSwitchAndADivergenceMovesAsItsOccurrenceGoes) {
    for (const char* sql : {
             "INSERT INTO VELDA_MAT.NOTA_ENTRADA_DIVERGENCIA (ID_NOTA_ENTRADA_DIVERGENCIA, SEQUENCIAL_NOTA_ENTRADA, TIPO, "
             "SITUACAO, DESCRICAO, VALOR_A, VALOR_B) VALUES (25571, 25503, 'O', 'P', 'PRECO DIFERENTE DO PEDIDO', '10,00', "
             "'9,50')",
             "INSERT INTO VELDA_MAT.NOTA_ENTRADA_DIVERGENCIA (ID_NOTA_ENTRADA_DIVERGENCIA, SEQUENCIAL_NOTA_ENTRADA, TIPO, "
             "SITUACAO, DESCRICAO) VALUES (25572, 25503, 'A', 'P', 'PRAZO DIFERENTE DO PEDIDO')",
             // The console took the second one into an occurrence.
             "INSERT INTO VELDA_MAT.NOTA_ENTRADA_OCORRENCIA (ID_NOTA_ENTRADA_OCORRENCIA, SITUACAO) VALUES (25571, 'A')",
             "INSERT INTO VELDA_MAT.OCORRENCIAS_COMPRAS (ID_OCORRENCIAS_COMPRAS, DESCRICAO) VALUES (25571, 'ACEITE DO PRAZO')",
             "INSERT INTO VELDA_MAT.NOTA_ENTRADA_OCORR_ITEM (ID_NOTA_ENTRADA_OCORR_ITEM, ID_NOTA_ENTRADA_OCORRENCIA, "
             "ID_NOTA_ENTRADA_DIVERGENCIA, TIPO_DIVERGENCIA, ID_OCORRENCIAS_COMPRAS, SITUACAO, USUARIO_CRIACAO) "
             "VALUES (25571, 25571, 25572, 'NO', 25571, 'A', 'COMPRAS')",
             "INSERT INTO VELDA_MAT.NOTA_ENTRADA_PARAMETROS (CODIGO_EMPRESA, UTILIZA_CONSOLE_DIVERGENCIA, "
             "FORMA_BAIXAR_DIVERGENCIA) VALUES (1, 0, 0)",
         })
        Sql(QString::fromUtf8(sql));
    conexao->commit();
    Abre();
    // Walks through the whole dataset and then goes back to the first record, so the focus is in a
    // known row for the colour checks that follow.
    const auto ids = [](data::Query& q) {
        QStringList r;
        for (q.First(); !q.Eof(); q.Next()) r << q.FieldByName(QStringLiteral("ID_NOTA_ENTRADA_DIVERGENCIA"))->AsString();
        q.First();
        return r;
    };
    // Opens note 126 on the check tab, runs the given step and leaves. Opening it anew each time
    // makes the screen read the parameters and the occurrence again after the changes made by SQL.
    const auto abre = [&](const std::function<void(TF_Nota_Entrada_Detalhe_Novo&)>& passo) {
        ASSERT_TRUE(registro->Q_Nota_Entrada.Locate(QStringLiteral("NOTA_ENTRADA"), 126));
        dialogs.OnModal(QStringLiteral("TF_Nota_Entrada_Detalhe_Novo"), [&](ui::Form& f) {
            auto& d = static_cast<TF_Nota_Entrada_Detalhe_Novo&>(f);
            EXPECT_TRUE(UserSelectTab(*d.PageControl1, *d.TabSheetConferencia));
            passo(d);
            if (registro->Q_Nota_Entrada.State() != data::dsBrowse) registro->Q_Nota_Entrada.Cancel();
            return int(ui::mrCancel);
        });
        registro->B_AlteraClick(*registro->B_Altera);
    };
    // Without the console: its pages hidden, every divergence listed, the mandatory one in red; direct
    // settlement puts "Protocolo" at 510.
    abre([&](TF_Nota_Entrada_Detalhe_Novo& d) {
        EXPECT_FALSE(d.tbsDivergenciaCompra->TabVisible());
        EXPECT_FALSE(d.tbsDivergenciaResolvida->TabVisible());
        EXPECT_EQ(ids(d.Q_Compra), (QStringList{QStringLiteral("25571"), QStringLiteral("25572")}));
        EXPECT_EQ(d.Q_Compra.FieldByName(QStringLiteral("SITUACAO"))->AsString(), QStringLiteral("P"));
        ui::GridTableView& v = *d.view_Conferencia;
        EXPECT_EQ(v.VisibleColumns(0)->Caption(), QStringLiteral("Tipo"));
        EXPECT_EQ(v.VisibleColumns(1)->Caption(), QStringLiteral("Ocorrência"));
        EXPECT_EQ(v.VisibleColumns(2)->Caption(), QStringLiteral("Valor A"));
        EXPECT_EQ(v.VisibleColumns(3)->Caption(), QStringLiteral("Valor B"));
        // The focus colour covers the rule's colour, so the focus is moved twice: on the last row
        // to see the mandatory divergence in red, then on the first to see that the warning is
        // plain black.
        d.Q_Compra.Last();
        EXPECT_EQ(v.CellCanvas(0, 1).Font.Color, ui::clRed);
        EXPECT_EQ(v.CellCanvas(1, 1).Font.Color, ui::clWhite);
        d.Q_Compra.First();
        EXPECT_EQ(v.CellCanvas(1, 1).Font.Color, ui::clBlack);
        EXPECT_EQ(d.btnProtocolo->Left(), 510);
        Renderiza(d, QStringLiteral("nota_entrada_conferencia_divergencias.png"));
    });
    // Both options are switched together: the console brings its pages, and settlement through the
    // workflow moves the Protocolo button from 510 to 646.
    Sql(QStringLiteral("UPDATE VELDA_MAT.NOTA_ENTRADA_PARAMETROS SET UTILIZA_CONSOLE_DIVERGENCIA = 1, "
                       "FORMA_BAIXAR_DIVERGENCIA = 1"));
    conexao->commit();
    // With the console: the divergence in an occurrence leaves the list for "Divergências Compra".
    abre([&](TF_Nota_Entrada_Detalhe_Novo& d) {
        EXPECT_TRUE(d.tbsDivergenciaCompra->TabVisible());
        EXPECT_TRUE(d.tbsDivergenciaResolvida->TabVisible());
        EXPECT_EQ(ids(d.Q_Compra), QStringList{QStringLiteral("25571")});
        EXPECT_EQ(d.btnProtocolo->Left(), 646);
        EXPECT_TRUE(UserSelectTab(*d.pgcConferencia, *d.tbsDivergenciaCompra));
        EXPECT_EQ(ids(d.Q_DivergenciaCompra), QStringList{QStringLiteral("25572")});
        // The occurrence is stored as A, which on this page reads as awaiting approval. The
        // divergence itself is still pending, and so the button to send for analysis is enabled.
        EXPECT_EQ(d.Q_DivergenciaCompra.FieldByName(QStringLiteral("SITUACAO_OCORRENCIA"))->AsString(),
                  QStringLiteral("Aguardando Aprovação"));
        EXPECT_TRUE(d.b_EnviarAnalise->Enabled());
        EXPECT_EQ(d.b_EnviarAnalise->Caption(), QStringLiteral("Enviar para Análise"));
        Renderiza(d, QStringLiteral("nota_entrada_conferencia_compra.png"));
        EXPECT_TRUE(UserSelectTab(*d.pgcConferencia, *d.tbsDivergenciaResolvida));
        // An occurrence that only awaits approval is not yet listed as resolved, although its item
        // is already approved.
        EXPECT_TRUE(d.Q_ItensOcorencias.IsEmpty());
    });
    // Once resolved it shows on "Divergências Resolvidas"; nothing is left to send.
    Sql(QStringLiteral("UPDATE VELDA_MAT.NOTA_ENTRADA_OCORRENCIA SET SITUACAO = 'R'"));
    conexao->commit();
    abre([&](TF_Nota_Entrada_Detalhe_Novo& d) {
        EXPECT_TRUE(UserSelectTab(*d.pgcConferencia, *d.tbsDivergenciaCompra));
        EXPECT_TRUE(d.Q_DivergenciaCompra.IsEmpty());
        // With the purchase list empty there is nothing to send, so the button is disabled even
        // though the console is in use.
        EXPECT_FALSE(d.b_EnviarAnalise->Enabled());
        EXPECT_TRUE(UserSelectTab(*d.pgcConferencia, *d.tbsDivergenciaResolvida));
        ASSERT_EQ(d.Q_ItensOcorencias.RecordCount(), 1);
        EXPECT_EQ(d.Q_ItensOcorencias.FieldByName(QStringLiteral("DIVERGENCIA"))->AsString(),
                  QStringLiteral("PRAZO DIFERENTE DO PEDIDO"));
        // The item was stored with type NO, which the page spells out. Likewise A on the item
        // reads as approved, whereas A on the occurrence read as awaiting approval: the two
        // letters have separate meanings.
        EXPECT_EQ(d.Q_ItensOcorencias.FieldByName(QStringLiteral("TIPO_DIVERGENCIA"))->AsString(),
                  QStringLiteral("Nota Entrada x Ordem Compra"));
        EXPECT_EQ(d.Q_ItensOcorencias.FieldByName(QStringLiteral("SITUACAO"))->AsString(), QStringLiteral("Aprovada"));
        EXPECT_EQ(d.Q_ItensOcorencias.FieldByName(QStringLiteral("SITUACAO_OCORRENCIA"))->AsString(),
                  QStringLiteral("Resolvida"));
        EXPECT_EQ(d.Q_ItensOcorencias.FieldByName(QStringLiteral("NECESSITA_APROVACAO"))->AsInteger(), 0);
        EXPECT_EQ(Bandas(*d.view_ItensOcorrencias),
                  (QStringList{QStringLiteral("Divergência"), QStringLiteral("Ocorrência de Resolução"),
                               QStringLiteral("Criação"), QStringLiteral("Aprovação")}));
        Renderiza(d, QStringLiteral("nota_entrada_conferencia_resolvidas.png"));
        EXPECT_TRUE(UserSelectTab(*d.pgcConferencia, *d.tbsDivergenciaNota));
        // Back on the first page the mandatory divergence is still listed alone; resolving the
        // other one's occurrence did not bring that one back.
        EXPECT_EQ(ids(d.Q_Compra), QStringList{QStringLiteral("25571")});
    });
}

// "&Fechar Nota" and "&Reabrir Nota" with the database failing at each statement and commit under them:
// the close or the reopening is one save of the note, so a failure leaves the note as it was; the error is
// shown and the clerk's second try ends as a try that never failed.
struct CasoFalhaEntrada {
    // Labels the case in the output of the failure table; the generated test names are built from
    // the other two fields.
    const char* acao;
    int numero;                 // the note's number on the register
    std::vector<const char*> tipos;  // the rules' findings for note 126
};

// Adds to the closing fixture a single run of the button that can be repeated under failures. As a
// value-parameterised fixture it takes its cases from the list at the end of the file.
class FechamentoEntradaFalhas : public FechamentoEntrada, public ::testing::WithParamInterface<CasoFalhaEntrada> {
  protected:
    // Opens the register and the note, presses the button once and returns the texts shown. The
    // failure is armed just before the click and disarmed just after it, so opening the screen and
    // leaving it run against a working database.
    QStringList NaNota(int numero, const std::function<void()>& arm, const std::function<void()>& disarm) {
        dialogs.ClearCalls();
        // A failed run may have ended before it used its answers. They are dropped before and
        // after each run, so that no answer reaches a question of the next one.
        dialogs.DiscardAnswers();
        Abre();
        // An ASSERT needs a function without a return value, and this one returns the texts. The
        // small lambda called on the spot provides that; if it fails, only the lambda is left and
        // the run goes on.
        [&] { ASSERT_TRUE(registro->Q_Nota_Entrada.Locate(QStringLiteral("NOTA_ENTRADA"), numero)); }();
        dialogs.OnModal(QStringLiteral("TF_Nota_Entrada_Detalhe_Novo"), [&](ui::Form& f) {
            auto& d = static_cast<TF_Nota_Entrada_Detalhe_Novo&>(f);
            arm();
            UserClick(*d.b_conferir_nota);
            disarm();
            // Up to two answers are queued, in the order in which the questions would come: Yes
            // for a note left divergent, then No for what is still unsaved. Those not asked for
            // are discarded below.
            if (Campo("SITUACAO")->AsString() == QLatin1String("D")) dialogs.Answer(ui::mrYes);
            // After a failure what the failed save left in the header is dropped, if the closing asks.
            dialogs.Answer(ui::mrNo);
            if (registro->Q_Nota_Entrada.State() != data::dsBrowse) registro->Q_Nota_Entrada.Cancel();
            return int(ui::mrCancel);
        });
        registro->B_AlteraClick(*registro->B_Altera);
        dialogs.DiscardAnswers();
        return dialogs.Texts();
    }
};

// Describes the save to the failure table: how to run it, which tables to compare and which
// partial results are acceptable, then lets the table repeat it with a failure at different
// points.
TEST_P(FechamentoEntradaFalhas, LeavesTheNoteAsItWasAtEveryFailure) {
    const CasoFalhaEntrada& c = GetParam();
    int id = 25501;
    for (const char* tipo : c.tipos)
        Sql(QStringLiteral("INSERT INTO VELDA_MAT.NOTA_ENTRADA_DIVERGENCIA_REGRA (ID_NOTA_ENTRADA_DIVERGENCIA, "
                           "SEQUENCIAL_NOTA_ENTRADA, TIPO, DESCRICAO, VALOR_A, VALOR_B) VALUES (%1, 25503, '%2', "
                           "'PRECO DIFERENTE DO PEDIDO', '10,00', '9,50')")
                .arg(id++)
                .arg(QLatin1String(tipo)));
    // A title of note 126 whose observation the close fills with the note's items and the reopening clears.
    Sql("INSERT INTO VELDA_FIN.TITULO_PAGAR (SEQUENCIAL_TITULO_PAGAR, CODIGO_EMPRESA, NUMERO_TITULO, CODIGO_FORNECEDOR, "
        "VALOR, SEQUENCIAL_NOTA_ENTRADA, OBSERVACAO) VALUES (901, 1, '126-1', 20001, 100, 25503, 'PAGAR NO CAIXA')");
    Sql("INSERT INTO VELDA_FIN.TITULO_PAGAR (SEQUENCIAL_TITULO_PAGAR, CODIGO_EMPRESA, NUMERO_TITULO, CODIGO_FORNECEDOR, "
        "VALOR, SEQUENCIAL_NOTA_ENTRADA, OBSERVACAO) VALUES (902, 1, '125-1', 20001, 100, 25502, 'PAGAR NO CAIXA')");
    // Committed before the table starts, so the findings and the two titles belong to the state to
    // which a failed save is compared.
    conexao->commit();
    // The button is pressed many times in this test and the list may open in several of the runs,
    // so the handler is registered for each opening and not for one.
    dialogs.OnEveryModal(QStringLiteral("TF_Consulta_Divergencia_Detalhe_Novo"), [](ui::Form&) { return int(ui::mrOk); });
    data::testing::SaveUnderFailure s;
    s.name = c.acao;
    s.connection = conexao.get();
    // The tables in which a close or a reopening could leave traces. Their rows are compared after
    // each failure, so a table that the save starts to write to should be added here.
    s.tables = {"VELDA_MAT.NOTA_ENTRADA", "VELDA_MAT.NOTA_ENTRADA_DIVERGENCIA", "VELDA_FIN.TITULO_PAGAR",
                "VELDA_VEN.RECEPCAO_PRODUTO"};
    s.prepare = [] {};
    // Adapts NaNota to the table's interface. The parameter is held by reference, which is
    // sufficient because it outlives the test body in which the table runs.
    s.act = [this, &c](const std::function<void()>& arm, const std::function<void()>& disarm) {
        return NaNota(c.numero, arm, disarm);
    };
    // Five points: with nothing found the third is inside the divergence check, before the save.
    s.sample = 5;
    // The close's validation (the note's divergence rows) and the item lines of the titles' observation
    // are executed at once, outside the note's save, and a failed save does not undo them: the screen
    // writes back the remembered situation and saves the row again. When the save fails before its own
    // transaction (the exit handler of the focused model edit reads the document models first), the
    // rows are those of the clean close with the note back in the situation it had, open ("A").
    if (c.numero == 126)
        s.goesOnPast = [](const QStringList& clean) {
            // Takes the rows of the clean close as the starting point and changes a copy, since
            // the table's own list is passed as constant.
            QStringList voltou = clean;
            // The column name must stand at the start of the text or after "; ", so a longer name
            // that merely ends in SITUACAO is not changed. The separator is captured and put back:
            // "; SITUACAO=F" becomes "; SITUACAO=A".
            static const QRegularExpression situacao(QStringLiteral("(^|; )SITUACAO=[^;]*"));
            // Restricted to the row of note 25503 in the notes table. The colon in the prefix
            // excludes the divergence table, whose name begins in the same way, and the semicolon
            // after the number excludes longer sequences.
            for (QString& r : voltou)
                if (r.startsWith(QLatin1String("VELDA_MAT.NOTA_ENTRADA: ")) &&
                    r.contains(QLatin1String("SEQUENCIAL_NOTA_ENTRADA=25503;")))
                    r.replace(situacao, QStringLiteral("\\1SITUACAO=A"));
            // The single state accepted besides the untouched one: divergences and observation as
            // after a clean close, with the note itself open.
            return std::vector<QStringList>{voltou};
        };
    // With a warning the list's read is statement 24 and the save's exit handler reads 25 to 27: a failure
    // there once left the divergence without a state the table knew.
    if (!c.tipos.empty()) s.statementsAlso = {25, 26, 27};
    // Runs the whole table and returns how many failures it tried. The minimum checked next keeps
    // the test from passing when hardly any failure point was reached.
    const int casos = data::testing::RunFailureTable(s);
    EXPECT_GE(casos, 4);
    RecordProperty("failure_cases", casos);
}

// Three cases: closing without findings, closing with a warning and reopening. Note 125 is the
// reopening because SetUp creates it closed; note 126 starts open and serves for both closes.
INSTANTIATE_TEST_SUITE_P(Acoes, FechamentoEntradaFalhas,
                         ::testing::Values(CasoFalhaEntrada{"closing an incoming note with nothing found", 126, {}},
                                           CasoFalhaEntrada{"closing an incoming note with a warning", 126, {"A"}},
                                           CasoFalhaEntrada{"reopening a closed incoming note", 125, {}}),
                         [](const ::testing::TestParamInfo<CasoFalhaEntrada>& i) {
                             // The names have to be unique within the suite and may hold only
                             // letters and digits, so the descriptive texts of the cases cannot be
                             // used. The number 125 identifies the reopening, and the findings
                             // tell the two closes apart.
                             return std::string(i.param.numero == 125 ? "Reabre"
                                                : i.param.tipos.empty() ? "FechaSemDivergencia"
                                                                        : "FechaComAdvertencia");
                         });

}  // namespace
