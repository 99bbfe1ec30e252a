/*
 * Seeds a database with two companies and nine notes, then opens the fiscal-notes register and
 * works it as a user would. SetUp writes and commits the data; a test may add rows with Nota or
 * Categoria and then calls Tela(), which builds the form and gives it a manager that records
 * calls. Pesquisa, Listadas, Clica, Coluna and NaNota work through tela, so Tela() has to run
 * before them. TearDown frees the form and resets the globals the fixture has set.
 */
#pragma once
// The installation of the fiscal-notes register tests: company 1 "FRIG" (manager back end "M") and
// company 2 "OUTR" (component back end), currency 1, customer 1001 and supplier 501, the user FATURISTA
// for both companies, the workstation and server clocks on 10 March 2026.
//
// Notes of company 1 issued in March 2026 (key: number, situation, origin):
//   1: 101 "I" invoiced (NF-e 9001, two letters)    2: 102 "G" stand-alone (NF-e 9002)
//   3: 103 "C" invoiced (no NF-e)                     4: 104 "R" stand-alone (NF-e 9004)
//   5: 105 no situation, with a divergence           6: 106 no situation
//   7: 107 "I", a return with two return records (supplier on the note)
//   8: 108 "I" on 28 February, before the period     9: 109 "I" of company 2

#include <QDateTime>
#include <QDir>
#include <QProcess>
#include <functional>
#include <memory>

// The controls first: the test helpers name them.
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/GridDBGrid.h"
#include "platform/ui/StdCtrls.h"
// Then the session.
#include "core/U_Biblioteca.h"
#include "core/U_PesquisaGlobal5.h"
#include "core/U_VELDA.h"
#include "core/tests/SessaoTeste.h"
#include "edoc/factory/U_GerenciadorEDoc.h"
#include "fiscalnotes/cce/U_CartaCorrecaoEletronica.h"
#include "fiscalnotes/events/U_Consultar_Eventos_NFe.h"
#include "fiscalnotes/register/U_NotasFiscais.h"
#include "fiscalnotes/register/U_NotasFiscaisDetalhe.h"
#include "platform/data/Field.h"
#include "platform/hostdb/routines/PackageState.h"
#include "platform/ui/Application.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/Editors.h"

// The manager the browse hands notes to, as it received them.
struct GerenciadorNotas : IImplementsEdoc {
    // Ids passed to gerenciarNFe, in call order and with repeats. The other overrides leave no
    // trace.
    std::vector<int> nfe;
    void parametroControleDataFaturamento(int, const QString&, int) override {}
    void gerenciarRomaneio() override {}
    void gerenciarCTe() override {}
    void gerenciarMDFe() override {}
    void gerenciarViagem() override {}
    void gerenciarNFSe(int) override {}
    void gerenciarOrdemCompra(int) override {}
    TNFe gerenciarNFe(int id) override {
        nfe.push_back(id);
        return {};
    }
    void fncSetIdentificador(const QString&) override {}
    void fncSetEmitenteCTe(double) override {}
    data::Query* selecionarNFe() override { return nullptr; }
    data::Query* selecionarCTe() override { return nullptr; }
};

// What pdftotext reads of a printed PDF, row by row as printed.
inline QString TextoPdf(const QString& pdf) {
    // The trailing "-" sends the text to standard output, and the wait has no time limit. If the
    // program cannot start, the result is an empty string.
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    p.waitForFinished(-1);
    return QString::fromUtf8(p.readAllStandardOutput());
}

class NotasFiscaisTeste : public SessaoTeste {
  protected:
    // Falls inside the default period of Pesquisa (1 to 31 March 2026), so results don't hang on
    // the day the tests run.
    static inline const QDateTime kAgora{QDate(2026, 3, 10), QTime(9, 0, 0)};

    void SetUp() override {
        SessaoTeste::SetUp();
        conexao->setServerClock(kAgora);
        // Gives the same instant as the server clock. RelogioLocal is a global, so TearDown must
        // unset it or later tests would keep this date.
        RelogioLocal = [] { return kAgora; };
        conexao->setUserName("FATURISTA");
        // These two lists outlive a test; emptied here and in TearDown, they hold just the calls
        // of the current one.
        ChamadasGerenciarCCE().clear();
        ChamadasConsultaEventosNFe().clear();
        Sql("INSERT INTO VELDA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, RAMO_ATIVIDADE, UF, CIDADE) "
            "VALUES (1, 'FRIGORIFICO TESTE', 'FRIG', 'MS', 'CAMPO GRANDE')");
        Sql("INSERT INTO VELDA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, RAMO_ATIVIDADE, UF, CIDADE) "
            "VALUES (2, 'COMERCIO TESTE', 'OUTR', 'SP', 'SAO PAULO')");
        Sql("INSERT INTO VELDA.USUARIO_EMPRESA (USERNAME, CODIGO_EMPRESA) VALUES ('FATURISTA', 1)");
        Sql("INSERT INTO VELDA.USUARIO_EMPRESA (USERNAME, CODIGO_EMPRESA) VALUES ('FATURISTA', 2)");
        Sql("BEGIN VELDA.PKG_VELDA.SET_EMPRESA(1); END;");
        Sql("UPDATE VELDA.CONFIG_VELDA SET ATIVA_LOG_AUDITORIA = 0, CALCULO_FATURAMENTO = NULL");
        Sql("INSERT INTO VELDA_NFE.PARAMETROS (CODIGO_EMPRESA, MENSAGEIRO) VALUES (1, 'M')");
        Sql("INSERT INTO VELDA_NFE.PARAMETROS (CODIGO_EMPRESA, MENSAGEIRO) VALUES (2, 'N')");
        for (int empresa : {1, 2})
            Sql(QStringLiteral(
                    "INSERT INTO VELDA_VEN.PARAMETROS (CODIGO_EMPRESA, UTILIZA_NFE) VALUES (%1, 1)")
                    .arg(empresa));
        Sql("INSERT INTO VELDA_FIN.INDICE (CODIGO_INDICE, DESCRICAO) VALUES (1, 'REAL')");
        Sql("INSERT INTO VELDA_MAT.ESTADO (UF, NOME) VALUES ('MS', 'MATO GROSSO DO SUL')");
        Sql("INSERT INTO VELDA_VEN.ENTIDADE (ID_ENTIDADE, CODIGO_ENTIDADE, RAZAO_SOCIAL, ATIVA) VALUES (1, "
            "501, "
            "'MERCADO BOM', 1)");
        Sql("INSERT INTO VELDA_FIN.CLIENTE (CODIGO_CLIENTE, ID_ENTIDADE, RAZAO_SOCIAL, CGC, UF) "
            "VALUES (1001, 1, 'MERCADO BOM LTDA', '11222333000181', 'MS')");
        Sql("INSERT INTO VELDA_MAT.FORNECEDOR (CODIGO_FORNECEDOR, RAZAO_SOCIAL, CGC, UF) "
            "VALUES (501, 'PECUARIA SOL', '22333444000190', 'GO')");
        Categoria(10, "VENDA");
        // Nota inserts ORIGEM 'M' and no NF-e id; the last argument then sets columns, so note 1
        // ends with ORIGEM 'F' and ID_NOTA_FISCAL 9001.
        Nota(1, 101, "I", "02/03/2026", "ORIGEM = 'F', ID_NOTA_FISCAL = 9001");
        Nota(2, 102, "G", "03/03/2026", "ORIGEM = 'M', ID_NOTA_FISCAL = 9002");
        Nota(3, 103, "C", "03/03/2026", "ORIGEM = 'F'");
        // Issued on the first day of the default period; note 7, on 31 March, sits on the last.
        // Together they show whether both limits are included.
        Nota(4, 104, "R", "01/03/2026", "ORIGEM = 'M', ID_NOTA_FISCAL = 9004");
        Nota(5, 105, "", "02/03/2026");
        Sql("INSERT INTO VELDA_MAT.NOTA_SAIDA_DIVERGENCIA (SEQUENCIAL_NOTA_SAIDA) VALUES (5)");
        Nota(6, 106, "", "02/03/2026");
        Nota(7, 107, "I", "31/03/2026", "ORIGEM = 'F', CODIGO_FORNECEDOR = 501");
        // Two records for one note: a list joined to them can show note 7 twice, and Clica's
        // second argument picks between such rows.
        Sql("INSERT INTO VELDA_MAT.NOTA_DEVOLUCAO (ID_NOTA_DEVOLUCAO, SEQUENCIAL_NOTA_SAIDA, "
            "CODIGO_FORNECEDOR) "
            "VALUES (71, 7, 501)");
        Sql("INSERT INTO VELDA_MAT.NOTA_DEVOLUCAO (ID_NOTA_DEVOLUCAO, SEQUENCIAL_NOTA_SAIDA, "
            "CODIGO_FORNECEDOR) "
            "VALUES (72, 7, 501)");
        Nota(8, 108, "I", "28/02/2026");
        Nota(9, 109, "I", "02/03/2026", "CODIGO_EMPRESA = 2");
        for (int id : {9001, 9002, 9004})
            Sql(QStringLiteral(
                    "INSERT INTO VELDA_NFE.NOTA_FISCAL (ID_NOTA_FISCAL, CODIGO_EMPRESA) VALUES (%1, 1)")
                    .arg(id));
        // Keys 1 and 2 are written by hand and do not advance SQ_NOTA_FISCAL_CCE; a test that
        // creates more letters must first draw twice from that sequence.
        Sql("INSERT INTO VELDA_NFE.NOTA_FISCAL_CCE (ID_NOTA_FISCAL_CCE, ID_NOTA_FISCAL) VALUES (1, 9001)");
        Sql("INSERT INTO VELDA_NFE.NOTA_FISCAL_CCE (ID_NOTA_FISCAL_CCE, ID_NOTA_FISCAL) VALUES (2, 9001)");
        // Committed so that a rollback in a test drops only what came later.
        conexao->commit();
        hostdb::routines::setScreenRights(*conexao, 0, 0, 0);
    }

    void TearDown() override {
        if (tela) tela->Free();
        tela = nullptr;
        F_NotasFiscais = nullptr;
        RelogioLocal = nullptr;
        ChamadasGerenciarCCE().clear();
        ChamadasConsultaEventosNFe().clear();
        // The global is unset only if CriaPesquisa made the object, and before reset() destroys
        // it, so it is not left pointing to a dead form.
        if (pesquisa) F_PesquisaGlobal5 = nullptr;
        pesquisa.reset();
        SessaoTeste::TearDown();
    }

    void CriaPesquisa() {
        pesquisa = std::make_unique<TF_PesquisaGlobal5>(nullptr);
        F_PesquisaGlobal5 = pesquisa.get();
    }

    // extras is the text of a SET list, such as "ATIVA = 0", run as a second statement. The values
    // are pasted into the SQL, so descricao must hold no single quote.
    void Categoria(int chave, const QString& descricao, const QString& extras = QString()) {
        Sql(QStringLiteral(
                "INSERT INTO VELDA_VEN.CATEGORIA_PEDIDO (SEQUENCIAL_CATEGORIA_PEDIDO, DESCRICAO, ATIVA) "
                "VALUES (%1, '%2', 1)")
                .arg(chave)
                .arg(descricao));
        if (!extras.isEmpty())
            Sql(QStringLiteral(
                    "UPDATE VELDA_VEN.CATEGORIA_PEDIDO SET %1 WHERE SEQUENCIAL_CATEGORIA_PEDIDO = %2")
                    .arg(extras)
                    .arg(chave));
    }
    // A note of company 1 (customer 1001, category 10, currency 1) issued on the day given.
    void Nota(int chave, int numero, const QString& situacao, const QString& emissao,
              const QString& extras = QString()) {
        // %4 appears twice, so issue and exit dates are equal; emissao must read DD/MM/YYYY. An
        // empty situacao becomes an unquoted NULL, while "I" becomes 'I'.
        Sql(QStringLiteral(
                "INSERT INTO VELDA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, NOTA_SAIDA, SERIE, "
                "ESPECIE, ORIGEM, SITUACAO, CODIGO_CLIENTE, SEQUENCIAL_CATEGORIA_PEDIDO, VALOR_TOTAL, "
                "TOTAL_PRODUTOS, DATA_EMISSAO, DATA_SAIDA, CODIGO_INDICE, UF) "
                "VALUES (%1, 1, %2, '1', 'NFe', 'M', %3, 1001, 10, 100, 100, "
                "TO_DATE('%4', 'DD/MM/YYYY'), TO_DATE('%4', 'DD/MM/YYYY'), 1, 'MS')")
                .arg(chave)
                .arg(numero)
                .arg(situacao.isEmpty() ? QStringLiteral("NULL")
                                        : QLatin1Char('\'') + situacao + QLatin1Char('\''))
                .arg(emissao));
        // Runs after the insert, so extras can replace the defaults above, as note 9 does with its
        // company.
        if (!extras.isEmpty())
            Sql(QStringLiteral("UPDATE VELDA_MAT.NOTA_SAIDA SET %1 WHERE SEQUENCIAL_NOTA_SAIDA = %2")
                    .arg(extras)
                    .arg(chave));
    }

    // The register as its entry point creates it, shown modelessly here, with the period of March.
    TF_NotasFiscais& Tela() {
        // Rows a test added since SetUp are committed before the form reads.
        conexao->commit();
        // Held by a raw pointer that TearDown frees. Call Tela() once per test, as a second call
        // would overwrite the pointer to the first form.
        tela = new TF_NotasFiscais(&ui::Application::Instance());
        F_NotasFiscais = tela;
        // Set before ShowForm so that the form has it from the start. It returns the fixture's own
        // member, the same object for each company, which the form must not delete;
        // empresasGerenciador notes which company was asked for.
        tela->CriaGerenciador = [this](double empresa) -> IImplementsEdoc* {
            empresasGerenciador.push_back(int(empresa));
            return &gerenciador;
        };
        tela->ShowForm();
        return *tela;
    }
    // Ticks exactly the boxes given and searches as the user does.
    void Pesquisa(const std::vector<ui::CheckBox*>& marcadas, QDate inicio = QDate(2026, 3, 1),
                  QDate fim = QDate(2026, 3, 31)) {
        // A click toggles, so ticked boxes are first clicked off and then the wanted ones on. Name
        // a box once in marcadas: twice would leave it unticked.
        for (ui::CheckBox* b :
             {tela->CkbEmEmissao, tela->CkbEmitidas, tela->CkbCanceladas, tela->CkbDenegadas})
            if (b->Checked()) ui::testing::UserClick(*b);
        for (ui::CheckBox* b : marcadas) ui::testing::UserClick(*b);
        tela->ADTDataInicial->SetDate(inicio);
        tela->ADTDataFinal->SetDate(fim);
        ui::testing::UserClick(*tela->B_Localiza);
    }
    // The keys of the listed rows, in the list's order.
    std::vector<int> Listadas() {
        // The walk leaves the table past its last row; call Clica before reading a field with
        // Coluna.
        std::vector<int> chaves;
        data::Query& q = *tela->MainTable;
        for (q.First(); !q.Eof(); q.Next())
            chaves.push_back(q.FieldByName(QStringLiteral("SEQUENCIAL_NOTA_SAIDA"))->AsInteger());
        return chaves;
    }
    // Moves to the row of a note as a click on it does.
    void Clica(int chave, int ocorrencia = 0) {
        // ocorrencia drops only on rows whose key matches, as && skips it otherwise. Clica(7, 1):
        // the first row of note 7 turns 1 into 0, the second finds 0 and stops the loop, with
        // linha at that row's zero-based position.
        data::Query& q = *tela->MainTable;
        int linha = 0;
        for (q.First(); !q.Eof(); q.Next(), ++linha)
            if (q.FieldByName(QStringLiteral("SEQUENCIAL_NOTA_SAIDA"))->AsInteger() == chave &&
                ocorrencia-- == 0)
                break;
        // A missing note ends only Clica; the caller carries on after the recorded failure.
        ASSERT_FALSE(q.Eof()) << "nota " << chave;
        ui::testing::UserClickCell(*tela->DBGrid1->Core(), linha, 2);
    }
    data::Field* Coluna(const char* nome) { return tela->MainTable->FieldByName(QString::fromLatin1(nome)); }
    void SalvaPng(ui::Form& f, const QString& nome) {
        EXPECT_TRUE(f.RenderToPng(QDir(ui::testing::OutputDir()).filePath(nome)));
    }
    // Note chave opened with "Altera"; acao works on the detail, the answer closes it.
    void NaNota(int chave, const std::function<int(TF_NotasFiscaisDetalhe&)>& acao) {
        Clica(chave);
        // Registered before the click, because the detail runs modally inside it. The int from
        // acao becomes the handler's answer.
        dialogs.OnModal("TF_NotasFiscaisDetalhe",
                        [&](ui::Form& f) { return acao(static_cast<TF_NotasFiscaisDetalhe&>(f)); });
        ui::testing::UserClick(*tela->B_Altera);
    }

    TF_NotasFiscais* tela = nullptr;
    GerenciadorNotas gerenciador;
    std::vector<int> empresasGerenciador;
    std::unique_ptr<TF_PesquisaGlobal5> pesquisa;
};
