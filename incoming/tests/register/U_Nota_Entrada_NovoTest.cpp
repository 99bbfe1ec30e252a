// The incoming-invoice register: creation by the configuration switch, the list on showing, the search
// bar, the list's colours, New/Change/Delete through the detail screen with the header's defaults and
// save rules, the origin note of a complement, and e-Doc.

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

// The controls before the test helpers, which take them by their full types.
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/StdCtrls.h"
// The screens under test and the session.
#include "core/U_PesquisaGlobal5Report.h"
#include "core/U_VELDA.h"
#include "core/tests/SessaoTeste.h"
#include "edoc/factory/U_GerenciadorEDoc.h"
#include "incoming/xml/U_Dados_XML_Novo.h"
#include "incoming/register/U_Nota_Entrada_Detalhe_Novo.h"
#include "incoming/register/U_Nota_Entrada_Novo.h"
#include "platform/data/Field.h"
#include "platform/hostdb/routines/PackageState.h"
#include "platform/rtl/Exceptions.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/Editors.h"
#include "platform/ui/Graphics.h"
#include "platform/ui/GridCx.h"

using namespace ui::testing;

namespace {

// An access key with its check digit (modulo 11, weights 2 to 9 from the right).
QString ChaveComDigito(const QString& semDigito) {
    // Works from the last digit to the first. For "123" the sum is 3*2 + 2*3 + 1*4 = 16, the
    // remainder by 11 is 5 and the digit 6, giving "1236".
    int soma = 0, peso = 2;
    for (int i = semDigito.size() - 1; i >= 0; --i) {
        soma += semDigito.at(i).digitValue() * peso;
        // The eight weights repeat, so the ninth digit from the right is weighted 2 again.
        peso = peso == 9 ? 2 : peso + 1;
    }
    const int resto = soma % 11;
    // Remainders 0 and 1 would give 11 and 10, which are not single digits, so both become 0.
    const int dv = resto < 2 ? 0 : 11 - resto;
    return semDigito + QString::number(dv);
}

// Its parts agree with note 110 below: 35, May 2023, the CNPJ of supplier 500, model 55, series
// 001 and number 110. The weighted sum of the 43 digits is 523, which leaves 6 by 11, so the check
// digit is 5. Tests that need a wrong key alter that last digit.
const QString kChaveAntiga = ChaveComDigito(QStringLiteral("3523054455566600019955001000000110100000011"));

// Each test gets the same twelve notes and changes the configuration it needs before calling Abre,
// since the register reads its switches when it is created and shown. Tests then act on the
// controls as a clerk would and compare the dialogs, the register's query and the stored rows. The
// detail screen belongs to the register and is reached through a global pointer.
class RegistroEntrada : public SessaoTeste {
  protected:
    void SetUp() override {
        SessaoTeste::SetUp();
        // The list's default period counts back from this day, and the notes of March 2024 below
        // are placed to fall inside it.
        conexao->setServerClock(QDateTime(QDate(2024, 3, 11), QTime(9, 0)));
        // Some rows matter by their links. Supplier 500 and client 70 share the active entity 900,
        // while supplier 501 and carrier 30 share the inactive entity 901. Reception 70 is for
        // note 101, series 1, of entity 900. Company 2 lies in another country and has no
        // parameter rows. The last colour name is deliberately unknown, so that its fallback can
        // be checked.
        for (const char* s : {
                 "INSERT INTO VELDA_FIS.PAIS (ID_PAIS, CODIGO_PAIS, NOME) VALUES (1, 1058, 'BRASIL')",
                 "INSERT INTO VELDA_FIS.PAIS (ID_PAIS, CODIGO_PAIS, NOME) VALUES (2, 598, 'URUGUAI')",
                 "INSERT INTO VELDA_FIN.INDICE (CODIGO_INDICE, DESCRICAO) VALUES (1, 'REAL')",
                 "INSERT INTO VELDA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, CGC, UF, ID_PAIS) VALUES (1, "
                 "'MATRIZ', '11222333000181', 'SP', 1)",
                 "INSERT INTO VELDA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, CGC, UF, ID_PAIS) VALUES (2, "
                 "'FILIAL', '11222333000262', 'SP', 2)",
                 "INSERT INTO VELDA.USUARIO_EMPRESA (USERNAME, CODIGO_EMPRESA) VALUES ('DEMO', 1)",
                 "INSERT INTO VELDA.USUARIO_EMPRESA (USERNAME, CODIGO_EMPRESA) VALUES ('DEMO', 2)",
                 "INSERT INTO VELDA_VEN.PARAMETROS (CODIGO_EMPRESA, UTILIZA_NFE, IDENTIFICACAO_AMBIENTE_NFE, "
                 "TIPO_EMISSOR, "
                 "FLUXO_ENTRADA, ATIVAR_INTEGRACAO_MULTI_CTE) VALUES (1, 1, 1, 0, 'EN', 0)",
                 "INSERT INTO VELDA_MAT.NOTA_ENTRADA_PARAMETROS (CODIGO_EMPRESA, "
                 "UTILIZA_CONSOLE_DIVERGENCIA) VALUES (1, 1)",
                 "INSERT INTO VELDA_MAT.ESTADO (UF, NOME, CODIGO_ORGAO_SEFAZ) VALUES ('SP', 'SAO PAULO', 35)",
                 "INSERT INTO VELDA_FIS.MODELO_DOCUMENTO_EFD (ID_MODELO_DOCUMENTO_EFD, CODIGO, ELETRONICO) "
                 "VALUES (1, '55', 1)",
                 "INSERT INTO VELDA_FIS.MODELO_DOCUMENTO_EFD (ID_MODELO_DOCUMENTO_EFD, CODIGO, ELETRONICO) "
                 "VALUES (2, '57', 0)",
                 "INSERT INTO VELDA_FIS.MODELO_DOCUMENTO_EFD (ID_MODELO_DOCUMENTO_EFD, CODIGO, ELETRONICO) "
                 "VALUES (3, '01', 0)",
                 // Normal, own-printed return, complement, restricted to users.
                 "INSERT INTO VELDA_MAT.CATEGORIA_NOTA_ENTRADA (SEQUENCIAL_CATEGORIA_NOTA_ENT, DESCRICAO, "
                 "ATIVA, ID_MODELO_DOCUMENTO_EFD, "
                 "ATUALIZA_ESTOQUE_ENTRADA) VALUES (10, 'COMPRA', 1, 3, 'S')",
                 "INSERT INTO VELDA_MAT.CATEGORIA_NOTA_ENTRADA (SEQUENCIAL_CATEGORIA_NOTA_ENT, DESCRICAO, "
                 "ATIVA, DEVOLUCAO, "
                 "IMPRIME_NOTA_DEVOLUCAO, ID_MODELO_DOCUMENTO_EFD) VALUES (11, 'DEVOLUCAO DE VENDA', 1, 1, "
                 "1, 3)",
                 "INSERT INTO VELDA_MAT.CATEGORIA_NOTA_ENTRADA (SEQUENCIAL_CATEGORIA_NOTA_ENT, DESCRICAO, "
                 "ATIVA, NOTA_COMPLEMENTO, "
                 "ID_MODELO_DOCUMENTO_EFD) VALUES (12, 'COMPLEMENTO', 1, 1, 3)",
                 "INSERT INTO VELDA_MAT.CATEGORIA_NOTA_ENTRADA (SEQUENCIAL_CATEGORIA_NOTA_ENT, DESCRICAO, "
                 "ATIVA, UTILIZA_PERMISSAO_USUARIO, "
                 "ID_MODELO_DOCUMENTO_EFD, ATUALIZA_ESTOQUE_ENTRADA) VALUES (14, 'RESTRITA', 1, 1, 3, 'S')",
                 // Asking for the reception number; not moving stock.
                 "INSERT INTO VELDA_MAT.CATEGORIA_NOTA_ENTRADA (SEQUENCIAL_CATEGORIA_NOTA_ENT, DESCRICAO, "
                 "ATIVA, "
                 "SOLICITA_NUMERO_RECEPCAO, ID_MODELO_DOCUMENTO_EFD, ATUALIZA_ESTOQUE_ENTRADA) VALUES (16, "
                 "'RECEPCAO', 1, 1, 3, 'S')",
                 "INSERT INTO VELDA_MAT.CATEGORIA_NOTA_ENTRADA (SEQUENCIAL_CATEGORIA_NOTA_ENT, DESCRICAO, "
                 "ATIVA, "
                 "ID_MODELO_DOCUMENTO_EFD, ATUALIZA_ESTOQUE_ENTRADA) VALUES (17, 'SEM ESTOQUE', 1, 3, 'N')",
                 "INSERT INTO VELDA_VEN.RECEPCAO_PRODUTO (ID_RECEPCAO_PRODUTO, CODIGO_EMPRESA, "
                 "NUMERO_NOTA_ENTRADA, SERIE, "
                 "ID_ENTIDADE, TIPO_DOCUMENTO, DATA_RECEPCAO) VALUES (70, 1, 101, '1', 900, 'N', DATE "
                 "'2024-03-01')",
                 "INSERT INTO VELDA_MAT.FORNECEDOR (CODIGO_FORNECEDOR, ID_ENTIDADE, RAZAO_SOCIAL, CGC, UF, "
                 "SITUACAO) "
                 "VALUES (501, 901, 'COMERCIAL PARADA', '99888777000166', 'SP', 'A')",
                 "INSERT INTO VELDA_VEN.ENTIDADE (ID_ENTIDADE, RAZAO_SOCIAL, ATIVA, CPF_CNPJ) VALUES (900, "
                 "'DISTRIBUIDORA AURORA LTDA', 1, '44555666000199')",
                 "INSERT INTO VELDA_VEN.ENTIDADE (ID_ENTIDADE, RAZAO_SOCIAL, ATIVA) VALUES (901, "
                 "'TRANSPORTES PARADOS', 0)",
                 "INSERT INTO VELDA_MAT.FORNECEDOR (CODIGO_FORNECEDOR, ID_ENTIDADE, RAZAO_SOCIAL, CGC, UF, "
                 "SITUACAO) "
                 "VALUES (500, 900, 'DISTRIBUIDORA AURORA LTDA', '44555666000199', 'SP', 'A')",
                 "INSERT INTO VELDA_FIN.CLIENTE (CODIGO_CLIENTE, ID_ENTIDADE, RAZAO_SOCIAL, CGC, UF) VALUES "
                 "(70, 900, 'MERCADO BOM PRECO', "
                 "'55666777000122', 'SP')",
                 "INSERT INTO VELDA_VEN.TRANSPORTADORA (SEQUENCIAL_TRANSPORTADORA, ID_ENTIDADE, "
                 "RAZAO_SOCIAL) VALUES (30, 901, "
                 "'TRANSPORTES PARADOS')",
                 // Captions and colours of the situation boxes.
                 "INSERT INTO VELDA_NFE.SITUACAO_TELA (SITUACAO, DESCRICAO, COR) VALUES ('D', 'Abertas', "
                 "'clBlue')",
                 "INSERT INTO VELDA_NFE.SITUACAO_TELA (SITUACAO, DESCRICAO, COR) VALUES ('V', "
                 "'Advertências', '$000080FF')",
                 "INSERT INTO VELDA_NFE.SITUACAO_TELA (SITUACAO, DESCRICAO, COR) VALUES ('I', 'Divergente', "
                 "'clRed')",
                 "INSERT INTO VELDA_NFE.SITUACAO_TELA (SITUACAO, DESCRICAO, COR) VALUES ('C', 'Cancelada', "
                 "'clGray')",
                 "INSERT INTO VELDA_NFE.SITUACAO_TELA (SITUACAO, DESCRICAO, COR) VALUES ('R', 'Denegada', "
                 "'clPurple')",
                 "INSERT INTO VELDA_NFE.SITUACAO_TELA (SITUACAO, DESCRICAO, COR) VALUES ('F', 'Fechadas', "
                 "'clGreen')",
                 "INSERT INTO VELDA_NFE.SITUACAO_TELA (SITUACAO, DESCRICAO, COR) VALUES ('O', 'Ag. Análise', "
                 "'clTeal')",
                 "INSERT INTO VELDA_NFE.SITUACAO_TELA (SITUACAO, DESCRICAO, COR) VALUES ('L', 'Analisado', "
                 "'corQueNaoExiste')",
             })
            Sql(QString::fromUtf8(s));
        // One note in each situation this month, a settled divergence, a closed note of last year with
        // its key, a note of the other company and a return note of a client.
        const struct {
            // Sequence n goes with document 100 + n and day n of March, so a test can move between
            // the three easily. Two notes have situation D: 103 stays divergent and 109 is settled
            // just below.
            int seq, nota;
            const char *situacao, *data;
        } notas[] = {{1, 101, "A", "2024-03-01"}, {2, 102, "V", "2024-03-02"}, {3, 103, "D", "2024-03-03"},
                     {4, 104, "O", "2024-03-04"}, {5, 105, "L", "2024-03-05"}, {6, 106, "C", "2024-03-06"},
                     {7, 107, "R", "2024-03-07"}, {8, 108, "F", "2024-03-08"}, {9, 109, "D", "2024-03-09"}};
        for (const auto& n : notas)
            Sql(QStringLiteral("INSERT INTO VELDA_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPRESA, "
                               "NOTA_ENTRADA, SERIE, "
                               "ESPECIE, DATA_ENTRADA, DATA_EMISSAO, CODIGO_FORNECEDOR, SITUACAO, ORIGEM, "
                               "CODIGO_INDICE, "
                               "SEQUENCIAL_CATEGORIA_NOTA_ENT, VALOR_TOTAL, IMPORTADA) VALUES (%1, 1, %2, "
                               "'1', 'NFE', DATE '%3', "
                               "DATE '%3', 500, '%4', 'M', 1, 10, 100, 0)")
                    .arg(n.seq)
                    .arg(n.nota)
                    .arg(QLatin1String(n.data), QLatin1String(n.situacao)));
        // A divergence with a settlement date counts as closed although its situation stays D, so
        // 109 is left out of the default list.
        Sql("UPDATE VELDA_MAT.NOTA_ENTRADA SET DATA_BAIXA_DIVERGENCIA = DATE '2024-03-10' WHERE "
            "SEQUENCIAL_NOTA_ENTRADA = 9");
        // Out of the default list on two counts, its date and its situation; finding it shows that
        // a search by key sets both aside. It is also the only seeded note marked as imported.
        Sql(QStringLiteral(
                "INSERT INTO VELDA_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPRESA, NOTA_ENTRADA, "
                "SERIE, ESPECIE, "
                "DATA_ENTRADA, DATA_EMISSAO, CODIGO_FORNECEDOR, SITUACAO, ORIGEM, CODIGO_INDICE, "
                "SEQUENCIAL_CATEGORIA_NOTA_ENT, CHAVE_ACESSO_NFE, IMPORTADA) VALUES (10, 1, 110, '1', 'NFE', "
                "DATE '2023-05-10', DATE '2023-05-10', 500, 'F', 'M', 1, 10, '%1', 1)")
                .arg(kChaveAntiga));
        Sql("INSERT INTO VELDA_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPRESA, NOTA_ENTRADA, "
            "SERIE, ESPECIE, DATA_ENTRADA, "
            "CODIGO_FORNECEDOR, SITUACAO, ORIGEM, CODIGO_INDICE, SEQUENCIAL_CATEGORIA_NOTA_ENT) VALUES (11, "
            "2, 201, '1', 'NFE', "
            "DATE '2024-03-05', 500, 'A', 'M', 1, 10)");
        // The only seeded note with a client instead of a supplier, and of the own-printed return
        // category 11. Tests of the client's mode and of the return numbering must reckon with it.
        Sql("INSERT INTO VELDA_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPRESA, NOTA_ENTRADA, "
            "SERIE, ESPECIE, DATA_ENTRADA, "
            "CODIGO_CLIENTE, SITUACAO, ORIGEM, CODIGO_INDICE, SEQUENCIAL_CATEGORIA_NOTA_ENT) VALUES (12, 1, "
            "120, '1', 'NFE', "
            "DATE '2024-03-10', 70, 'A', 'M', 1, 11)");
        // Two events for one key, so the register has to settle on one text for the note; the
        // painting test expects "Ciência da Operação".
        Sql("INSERT INTO VELDA_NFE.HISTORICO_MANIFESTO (ID_HISTORICO_MANIFESTO, CHAVE_ACESSO, EVENTO) VALUES "
            "(1, '" +
            kChaveAntiga + "', '1')");
        Sql("INSERT INTO VELDA_NFE.HISTORICO_MANIFESTO (ID_HISTORICO_MANIFESTO, CHAVE_ACESSO, EVENTO) VALUES "
            "(2, '" +
            kChaveAntiga + "', 'CC')");
        conexao->commit();
        // The three values withhold rights rather than grant them: zeros leave the buttons on, and
        // a 1 in the first place switches New off.
        hostdb::routines::setScreenRights(*conexao, 0, 0, 0);
        conexao->packageState(hostdb::routines::kEmpresaAtual) = 1;
    }
    void TearDown() override {
        // The register is released while the connection is still there, because its closing
        // changes the package state.
        registro.reset();
        F_Nota_Entrada_Novo = nullptr;
        // This flag and the closing check are globals that outlive the fixture; a test that failed
        // halfway would otherwise hand them on to the next one.
        NotaRecemImportada = false;
        TF_Nota_Entrada_Detalhe_Novo::VerificacaoFechamento = nullptr;
        // Back to unset and not to 0, since the test of the switched-off screen checks that the
        // value is not valid.
        conexao->packageState(hostdb::routines::kNotaSuprimento) = QVariant();
        SessaoTeste::TearDown();
    }
    // The register as its caller opens it: created hidden, then shown.
    void Abre() {
        registro = std::make_unique<TF_Nota_Entrada_Novo>(nullptr);
        // The global pointer is set before the show, in the order a caller uses, so code that runs
        // during the show can find the register.
        F_Nota_Entrada_Novo = registro.get();
        registro->Show();
    }
    // Sorted, so that tests compare which notes are listed and not their order; the documents all
    // have three digits, so sorting as text agrees with sorting by number. The walk leaves the
    // cursor at the end, so locate a note again before using the current row.
    QStringList Notas() {
        QStringList r;
        data::Query& q = registro->Q_Nota_Entrada;
        for (q.First(); !q.Eof(); q.Next()) r << q.FieldByName(QStringLiteral("NOTA_ENTRADA"))->AsString();
        r.sort();
        return r;
    }
    // Valid only between Abre and the register's release: the pointer is null when the switch
    // refuses the screen and again once the register is gone.
    TF_Nota_Entrada_Detalhe_Novo& Detalhe() { return *F_Nota_Entrada_Detalhe_Novo; }
    // Reads the register's current row, so the value depends on where the cursor stands. During an
    // edit it gives and takes the values not yet saved.
    data::Field* Campo(const char* nome) { return registro->Q_Nota_Entrada.FieldByName(QLatin1String(nome)); }
    // Opens the note in the detail screen, lets the test edit it and save it, and reports the row's
    // state once the save ran.
    data::TDataSetState AlteraEGrava(int nota,
                                     const std::function<void(TF_Nota_Entrada_Detalhe_Novo&)>& edita) {
        EXPECT_TRUE(registro->Q_Nota_Entrada.Locate(QStringLiteral("NOTA_ENTRADA"), nota));
        // Stays inactive if the detail screen does not open, which matches neither of the states
        // the callers expect.
        data::TDataSetState estado = data::dsInactive;
        dialogs.OnModal(QStringLiteral("TF_Nota_Entrada_Detalhe_Novo"), [&](ui::Form& f) {
            auto& d = static_cast<TF_Nota_Entrada_Detalhe_Novo&>(f);
            // Leaving a note with divergences asks first; the user leaves.
            if (Campo("SITUACAO")->AsString() == QLatin1String("D")) dialogs.Answer(ui::mrYes);
            edita(d);
            UserClick(*d.B_Grava);
            // Browse means the row was posted; edit means a check refused it and the clerk is
            // still on the screen.
            estado = registro->Q_Nota_Entrada.State();
            if (estado == data::dsBrowse) return int(ui::mrNone);
            // A refused edit is dropped before the screen closes, so the row is back to its stored
            // values and the next case starts from them.
            registro->Q_Nota_Entrada.Cancel();
            return int(ui::mrCancel);
        });
        // The handler is called directly with the button as sender, which is the clerk's way in.
        // The import test passes the register itself instead.
        registro->B_AlteraClick(*registro->B_Altera);
        return estado;
    }
    // Asks the database and not the open query, so a value that was merely left in the edit buffer
    // does not pass for a saved one.
    QVariant NaBase(const QString& coluna, int seq) {
        return Valor(
            QStringLiteral("SELECT %1 FROM VELDA_MAT.NOTA_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = %2")
                .arg(coluna)
                .arg(seq));
    }
    void Renderiza(ui::Form& f, const QString& nome) {
        // Without the output folder in the environment nothing is drawn and the layout check is
        // skipped too; the rest of the test runs the same.
        const QString saida = qEnvironmentVariable("CORVANA_TEST_OUTPUT");
        if (saida.isEmpty()) return;
        QDir().mkpath(saida);
        EXPECT_TRUE(f.RenderToPng(saida + QLatin1Char('/') + nome));
        ExpectCleanLayout(f);
    }
    std::unique_ptr<TF_Nota_Entrada_Novo> registro;
};

TEST_F(RegistroEntrada, TheSwitchOffRefusesTheScreenAndAMissingValueEnablesIt) {
    Sql("UPDATE VELDA.CONFIG_VELDA SET ATIVA_NOTA_ENTRADA_UNIFICADA = 0");
    conexao->commit();
    // Created without Abre, as the refusal already comes from the constructor and the global
    // pointer is not needed.
    registro = std::make_unique<TF_Nota_Entrada_Novo>(nullptr);
    ASSERT_NE(dialogs.LastMessage(), nullptr);
    EXPECT_EQ(dialogs.LastMessage()->text,
              QStringLiteral("É necessário configurar o sistema para ativar a utilização da tela! Ative o "
                             "parâmetro \"Ativa Nota "
                             "de Entrada Unificada\" nas Configurações do Sistema!\" "));
    EXPECT_EQ(dialogs.LastMessage()->type, ui::mtError);
    EXPECT_EQ(F_Nota_Entrada_Detalhe_Novo, nullptr);
    EXPECT_EQ(F_Dados_XML_Novo, nullptr);
    // Showing and releasing it do nothing.
    registro->Show();
    // The list was not opened, so the show stopped before its first query.
    EXPECT_FALSE(registro->Q_Nota_Entrada.Active());
    registro.reset();
    // Had the show or the release touched the session, the value would now be 1 or 0; it is still
    // unset.
    EXPECT_FALSE(conexao->packageState(hostdb::routines::kNotaSuprimento).isValid());

    // An unset switch counts as on: only an explicit 0 refuses the screen.
    Sql("UPDATE VELDA.CONFIG_VELDA SET ATIVA_NOTA_ENTRADA_UNIFICADA = NULL");
    conexao->commit();
    dialogs.ClearCalls();
    Abre();
    EXPECT_TRUE(dialogs.Texts().isEmpty()) << dialogs.Texts().join(QLatin1Char('|')).toStdString();
    EXPECT_NE(F_Nota_Entrada_Detalhe_Novo, nullptr);
    // Ownership by the register is what makes the detail screen disappear together with it.
    EXPECT_EQ(F_Nota_Entrada_Detalhe_Novo->Owner(), registro.get());
}

TEST_F(RegistroEntrada, ShowingListsTheOpenNotesOfSixtyDaysAndMarksTheSession) {
    Abre();
    // Sixty days back from 11 March 2024: 11 days of March, the 29 of a leap February and 20 of
    // January lead to 11 January.
    EXPECT_EQ(registro->DataInicialEd->Date(), QDate(2024, 1, 11));
    EXPECT_EQ(registro->DataFinalEd->Date(), QDate(2024, 3, 11));
    // The date boxes of the other tabs start on the current day alone, without the sixty days.
    for (ui::DateEdit* e : {registro->cxDataInicial, registro->cxDataFinal, registro->cxDataInicialMultiCTE,
                            registro->cxDataFinalMultiCTE})
        EXPECT_EQ(e->Date(), QDate(2024, 3, 11));
    EXPECT_EQ(registro->ComboCampo->Text(), QStringLiteral("Documento"));
    // A, V, D, O and L; not C, R, F nor the settled divergence; the return note is open too.
    EXPECT_EQ(Notas(), (QStringList{"101", "102", "103", "104", "105", "120"}));
    // The value is 1 while the register is open and must read 0 after its release at the end of
    // this test.
    EXPECT_EQ(conexao->packageState(hostdb::routines::kNotaSuprimento).toInt(), 1);
    EXPECT_EQ(registro->vFluxoEntrada, QStringLiteral("EN"));
    EXPECT_EQ(registro->utiliza_nfe, 1);
    EXPECT_FALSE(registro->tsMultiCte->TabVisible());
    // Captions and colours from the installation's table; a colour name it mistyped is black.
    const struct {
        ui::CheckBox* caixa;
        const char* texto;
        ui::TColor cor;
    } caixas[] = {{registro->CkbAbertas, "Abertas", ui::clBlue},
                  {registro->CkbAdvertencia, "Advertências", 0x0080FF},
                  {registro->CkbDivergentes, "Divergente", ui::clRed},
                  {registro->CkbCanceladas, "Cancelada", ui::clGray},
                  {registro->CkbDenegadas, "Denegada", ui::clPurple},
                  {registro->CkbFechadas, "Fechadas", ui::clGreen},
                  {registro->ChkAgAnalise, "Ag. Análise", ui::clTeal},
                  {registro->ChkAnalisado, "Analisado", ui::clBlack}};
    for (const auto& c : caixas) {
        SCOPED_TRACE(c.texto);
        EXPECT_EQ(c.caixa->Caption(), QString::fromUtf8(c.texto));
        EXPECT_EQ(c.caixa->Font().Color, c.cor);
    }
    EXPECT_TRUE(registro->ChkAgAnalise->Visible());
    Renderiza(*registro, QStringLiteral("incoming_registro_notas.png"));
    registro.reset();
    // Releasing the register has to undo the mark it set on showing, and it takes its detail
    // screen along.
    EXPECT_EQ(conexao->packageState(hostdb::routines::kNotaSuprimento).toInt(), 0);
    EXPECT_EQ(F_Nota_Entrada_Detalhe_Novo, nullptr);
}

// An XML import stands the register's list on the note it made (as it opens the note's detail); the
// clerk's next "&Localiza" lists by the screen's criteria again, not by that note alone.
TEST_F(RegistroEntrada, AfterAnImportStoodTheListOnItsNoteTheSearchListsByTheCriteriaAgain) {
    Abre();
    data::Query& q = registro->Q_Nota_Entrada;
    ASSERT_FALSE(q.IsEmpty());
    // The query's first row serves as the imported note; which one it is does not matter, as the
    // search must bring back all six.
    const double nota = q.FieldByName(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"))->AsFloat();
    q.Close();
    // These two parameters are what narrows the list: one switches the date filter off, the other
    // names a single note. The search has to reset both; if it left the second, the list would
    // stay at one row.
    q.ParamByName(QStringLiteral("eliminar_filtro_data"))->SetAsInteger(1);
    q.ParamByName(QStringLiteral("sequencial_nota_entrada"))->SetAsFloat(nota);
    q.Open();
    ASSERT_EQ(q.RecordCount(), 1);
    UserClick(*registro->btnLocaliza);
    EXPECT_EQ(Notas(), (QStringList{"101", "102", "103", "104", "105", "120"}));
}

TEST_F(RegistroEntrada, TheMultiCTeTabAndTheAnalysisBoxesFollowTheCompanysSwitches) {
    // The switches are changed before the register opens, since the test reads their effect right
    // after the show.
    Sql("UPDATE VELDA_VEN.PARAMETROS SET ATIVAR_INTEGRACAO_MULTI_CTE = 1");
    Sql("UPDATE VELDA_MAT.NOTA_ENTRADA_PARAMETROS SET UTILIZA_CONSOLE_DIVERGENCIA = 0");
    Abre();
    EXPECT_TRUE(registro->tsMultiCte->TabVisible());
    EXPECT_FALSE(registro->ChkAgAnalise->Visible());
    EXPECT_FALSE(registro->ChkAnalisado->Visible());
    // "Fechadas" takes the place of the hidden boxes.
    EXPECT_EQ(registro->CkbFechadas->Left(), registro->CkbDenegadas->Left() + 104);
}

TEST_F(RegistroEntrada, TheSearchBarBindsTheContentOfTheChosenField) {
    Abre();
    // The operator follows the field.
    const struct {
        // Items 0 to 4 of the field box; only the last one, a name, starts with "Contendo" instead
        // of equality.
        int campo;
        const char* operador;
    } operadores[] = {{0, "="}, {1, "="}, {2, "="}, {3, "="}, {4, "Contendo"}};
    for (const auto& o : operadores) {
        UserSelectItem(*registro->ComboCampo, o.campo);
        EXPECT_EQ(registro->ComboOperador->Text(), QLatin1String(o.operador)) << o.campo;
    }
    EXPECT_FALSE(registro->btnPesquisaEmitente->Visible());
    // The supplier's name beside its code.
    UserSelectItem(*registro->ComboCampo, 2);
    EXPECT_TRUE(registro->btnPesquisaEmitente->Visible());
    // The name is looked up on leaving the box, so the exit handler is run after the typing.
    UserType(*registro->Word_Search, QStringLiteral("500"));
    registro->Word_SearchExit(*registro->Word_Search);
    EXPECT_EQ(registro->lbEmitente->Caption(), QStringLiteral("DISTRIBUIDORA AURORA LTDA"));
    UserType(*registro->Word_Search, QStringLiteral("501"));
    registro->Word_SearchExit(*registro->Word_Search);
    // Supplier 501 exists, but its entity is inactive, so no name is given. The empty caption also
    // shows that the name of 500 did not linger.
    EXPECT_EQ(registro->lbEmitente->Caption(), QString());

    // The bound value shows what becomes of the typed text. A CNPJ loses its punctuation, a name
    // is put in capitals between percent signs, a document number becomes a number, and "starts
    // with" keeps the text and adds a percent sign. With "10" that pattern matches 101 to 105 but
    // not 120.
    const struct {
        int campo, operador;
        const char* conteudo;
        QVariant vinculado;
        QStringList notas;
    } casos[] = {
        {3, 3, "44.555.666/0001-99", QStringLiteral("44555666000199"), {"101", "102", "103", "104", "105"}},
        {4, 0, "aurora", QStringLiteral("%AURORA%"), {"101", "102", "103", "104", "105"}},
        {4, 0, "BOM PRECO", QStringLiteral("%BOM PRECO%"), {"120"}},
        {0, 3, "103", 103.0, {"103"}},
        {0, 6, "104", 104.0, {"105", "120"}},
        {0, 1, "10", QStringLiteral("10%"), {"101", "102", "103", "104", "105"}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.conteudo);
        UserSelectItem(*registro->ComboCampo, c.campo);
        UserSelectItem(*registro->ComboOperador, c.operador);
        UserType(*registro->Word_Search, QString::fromUtf8(c.conteudo));
        UserClick(*registro->btnLocaliza);
        EXPECT_EQ(registro->Q_Nota_Entrada.ParamByName(QStringLiteral("WP_CONTEUDO"))->Value(), c.vinculado);
        // The typed text must not turn up in the SQL itself; it travels as a parameter, so quotes
        // or percent signs in it cannot change the statement.
        EXPECT_FALSE(registro->Q_Nota_Entrada.SQL().Text().contains(QString::fromUtf8(c.conteudo)));
        EXPECT_EQ(Notas(), c.notas);
    }

    // A document that is not a number keeps the rows.
    UserSelectItem(*registro->ComboCampo, 0);
    UserType(*registro->Word_Search, QStringLiteral("ABC"));
    dialogs.ClearCalls();
    UserClick(*registro->btnLocaliza);
    ASSERT_NE(dialogs.LastMessage(), nullptr);
    EXPECT_EQ(dialogs.LastMessage()->text,
              QStringLiteral("Conteúdo digitado é inválido para pesquisar o campo \"Documento\"."));
    EXPECT_EQ(dialogs.LastMessage()->caption, QStringLiteral("Informação"));
    // These are the rows of the last successful search, "starts with 10". The check stops before
    // the query is closed or bound again.
    EXPECT_EQ(Notas(), (QStringList{"101", "102", "103", "104", "105"}));

    // A key finds a closed note of last year; while it is typed the filters are off.
    UserSelectItem(*registro->ComboCampo, 1);
    // Typed with a hyphen after the second digit; the bound value further down is the bare key, so
    // separators are dropped before the search.
    UserType(*registro->Word_Search, kChaveAntiga.left(2) + QLatin1Char('-') + kChaveAntiga.mid(2));
    // A sample of the boxes and of the dates on the different tabs. The key identifies one note by
    // itself, so date and situation must not restrict it.
    for (ui::Control* c : std::initializer_list<ui::Control*>{
             registro->CkbAbertas, registro->CkbFechadas, registro->CkbDenegadas, registro->DataInicialEd,
             registro->cxDataFinal, registro->cxDataInicialMultiCTE})
        EXPECT_FALSE(c->Enabled()) << c->Name().toStdString();
    // The analysis boxes are not among the filters switched off by a key.
    EXPECT_TRUE(registro->ChkAgAnalise->Enabled());
    UserClick(*registro->btnLocaliza);
    EXPECT_EQ(Notas(), QStringList{"110"});
    EXPECT_EQ(registro->Q_Nota_Entrada.ParamByName(QStringLiteral("WP_CONTEUDO"))->Value(),
              QVariant(kChaveAntiga));
    // Emptying the box is enough to bring the filters back; no search is needed.
    registro->Word_Search->SetText(QString());
    EXPECT_TRUE(registro->CkbAbertas->Enabled());

    // "<Todas>": every permitted company's notes, but no new note.
    UserClick(*registro->btnLocaliza);
    // The position is found by its text, so the test does not depend on how many companies are
    // listed. Choosing the entry reloads the list by itself, as the next check reads it without
    // another search.
    UserSelectItem(*registro->Combo_Empresa,
                   registro->Combo_Empresa->Items().indexOf(QStringLiteral("<Todas>")));
    EXPECT_EQ(registro->EmpresaSelecionada(), 0);
    EXPECT_TRUE(Notas().contains(QStringLiteral("201")));
    dialogs.ClearCalls();
    UserClick(*registro->B_Novo);
    ASSERT_NE(dialogs.LastMessage(), nullptr);
    EXPECT_EQ(dialogs.LastMessage()->text, QStringLiteral("Empresa não foi selecionada."));
    EXPECT_EQ(dialogs.LastMessage()->caption, QStringLiteral("Informação"));
    // The refused New also puts the box back on the session's company, so a second click would
    // have a company to work with.
    EXPECT_EQ(registro->EmpresaSelecionada(), 1);
}

TEST_F(RegistroEntrada, EachRowIsPaintedInItsSituationBoxsColour) {
    Sql("UPDATE VELDA_MAT.NOTA_ENTRADA SET CODIGO_TIPO_LIGACAO = 3, CODIGO_GRUPO_TENSAO = 7 WHERE "
        "SEQUENCIAL_NOTA_ENTRADA = 1");
    Abre();
    registro->CkbCanceladas->SetChecked(true);
    registro->CkbDenegadas->SetChecked(true);
    registro->CkbFechadas->SetChecked(true);
    // Moved back to January 2023 so that the closed note of May 2023 is listed too.
    registro->DataInicialEd->SetDate(QDate(2023, 1, 1));
    UserClick(*registro->btnLocaliza);
    data::Query& q = registro->Q_Nota_Entrada;
    const int n = q.RecordCount();
    ASSERT_GE(n, 9);
    // The keys are the notes' situations: A takes the blue of "Abertas" and D the red of
    // "Divergente", although the colour table files these under D and I. L is black because its
    // colour name is unknown.
    std::map<QString, ui::TColor> esperado{{"A", ui::clBlue}, {"V", 0x0080FF},     {"D", ui::clRed},
                                           {"C", ui::clGray}, {"R", ui::clPurple}, {"F", ui::clGreen},
                                           {"O", ui::clTeal}, {"L", ui::clBlack}};
    q.Last();
    QStringList situacoes;
    for (int i = 0; i < n; ++i) {
        // Records count from 1 and the grid's rows from 0, so situacoes[i] belongs to grid row i.
        q.SetRecNo(i + 1);
        situacoes << q.FieldByName(QStringLiteral("SITUACAO"))->AsString();
    }
    // The cursor is parked on the last row, since the selected row is painted in its own colours.
    // The loop checks the others and stops one short; the last is checked apart.
    q.Last();
    for (int i = 0; i < n - 1; ++i) {
        SCOPED_TRACE(situacoes[i].toStdString());
        EXPECT_EQ(registro->view_NotasEntrada->CellCanvas(i, 0).Font.Color, esperado[situacoes[i]]);
    }
    const ui::GridCanvas selecionada = registro->view_NotasEntrada->CellCanvas(n - 1, 0);
    EXPECT_EQ(selecionada.Font.Color, ui::clWhite);
    EXPECT_EQ(selecionada.Brush.Color, ui::clNavy);

    // The "MDe" column of an imported note and the last event's text.
    ASSERT_TRUE(q.Locate(QStringLiteral("NOTA_ENTRADA"), 110));
    EXPECT_EQ(Campo("ULTIMO_EVENTO")->AsString(), QStringLiteral("Ciência da Operação"));
    EXPECT_EQ(Campo("MDE")->AsString(), QStringLiteral("Sim"));
    // The result depends on the current row: true for the imported note with an event, false for
    // 101, which has neither key nor event.
    EXPECT_TRUE(registro->view_NotasEntradaULTIMO_EVENTOGetProperties());
    EXPECT_TRUE(Detalhe().imgChaveValidaSefaz->Visible());
    ASSERT_TRUE(q.Locate(QStringLiteral("NOTA_ENTRADA"), 101));
    EXPECT_FALSE(registro->view_NotasEntradaULTIMO_EVENTOGetProperties());
    EXPECT_FALSE(Detalhe().imgChaveValidaSefaz->Visible());
    // Two fields with different sources: this one describes the note's own situation, while
    // DESC_SITUACAO turns to the situation of the linked NF-e once there is one, as the e-Doc test
    // shows.
    EXPECT_EQ(Campo("DESCRICAO_SITUACAO")->AsString(), QStringLiteral("ABERTA"));
    EXPECT_EQ(Campo("DESC_SITUACAO")->AsString(), QStringLiteral("Aberta"));
    EXPECT_EQ(Campo("IMPORTADA_D")->AsString(), QStringLiteral("Não"));
    EXPECT_EQ(Campo("MultiCte")->AsString(), QStringLiteral("Não"));
    EXPECT_EQ(Campo("DESC_TIPO_LIGACAO")->AsString(), QStringLiteral("Trifásico"));
    EXPECT_EQ(Campo("DESC_GRUPO_TENSAO")->AsString(), QStringLiteral("B1 - Residencial"));
    EXPECT_EQ(Campo("NOME_CLIENTE_FORNECEDOR")->AsString(), QStringLiteral("DISTRIBUIDORA AURORA LTDA"));
    EXPECT_EQ(Campo("UF_CLIENTE_FORNECEDOR")->AsString(), QStringLiteral("SP"));
    ASSERT_TRUE(q.Locate(QStringLiteral("NOTA_ENTRADA"), 109));
    // The stored situation is still D; the settlement date alone makes the note read as closed.
    EXPECT_EQ(Campo("DESCRICAO_SITUACAO")->AsString(), QStringLiteral("FECHADA"));
}

TEST_F(RegistroEntrada, ANewNoteStartsWithItsDefaultsInSupplierMode) {
    const struct {
        int empresa;
        // Company 1 starts without a series and company 2, whose country differs, with "A".
        QVariant serie;
    } casos[] = {{1, QVariant()}, {2, QStringLiteral("A")}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.empresa);
        // A fresh register for each company, released at the end of the loop, so nothing of the
        // first case reaches the second.
        Abre();
        registro->Combo_Empresa->SetKeyValue(c.empresa);
        // Puts the detail screen in the supplier's mode beforehand; the caption read below shows
        // that New starts there.
        Detalhe().HabilitaFornecedorOuCliente(1);
        // The values are copied while the screen is open, because the insert is cancelled before
        // it closes and the row is then gone.
        std::map<QString, QVariant> valores;
        QString rotulo;
        dialogs.OnModal(QStringLiteral("TF_Nota_Entrada_Detalhe_Novo"), [&](ui::Form& f) {
            if (c.empresa == 1) Renderiza(f, QStringLiteral("incoming_detalhe_nota_entrada.png"));
            for (const char* campo :
                 {"TIPO_FRETE", "SITUACAO", "DESCRICAO_SITUACAO", "ORIGEM", "CONFERIDA", "CODIGO_INDICE",
                  "TIPO_DOCUMENTOS_RELACIONADOS", "DATA_ENTRADA", "SERIE", "CODIGO_EMPRESA", "IMPORTADA",
                  "VALOR_TOTAL", "SEQUENCIAL_NOTA_ENTRADA", "SENHA"})
                valores[QLatin1String(campo)] = Campo(campo)->Value();
            rotulo = Detalhe().Label1->Caption();
            EXPECT_TRUE(Detalhe().DBEdit5->Enabled());
            EXPECT_TRUE(Detalhe().dbDataEmissao->Enabled());
            // Cancelled before closing, so that no half-filled row remains in the query.
            registro->Q_Nota_Entrada.Cancel();
            return int(ui::mrCancel);
        });
        UserClick(*registro->B_Novo);
        EXPECT_EQ(valores["TIPO_FRETE"], QVariant(QStringLiteral("C")));
        EXPECT_EQ(valores["SITUACAO"], QVariant(QStringLiteral("A")));
        EXPECT_EQ(valores["DESCRICAO_SITUACAO"], QVariant(QStringLiteral("ABERTA")));
        EXPECT_EQ(valores["ORIGEM"], QVariant(QStringLiteral("M")));
        EXPECT_EQ(valores["CONFERIDA"], QVariant(QStringLiteral("N")));
        EXPECT_EQ(valores["CODIGO_INDICE"].toInt(), 1);
        EXPECT_EQ(valores["TIPO_DOCUMENTOS_RELACIONADOS"], QVariant(QStringLiteral("NE")));
        EXPECT_EQ(valores["DATA_ENTRADA"].toDateTime().date(), QDate(2024, 3, 11));
        EXPECT_EQ(valores["SERIE"], c.serie);
        EXPECT_EQ(valores["CODIGO_EMPRESA"].toInt(), c.empresa);
        EXPECT_EQ(valores["IMPORTADA"].toInt(), 0);
        // The sequence is drawn when the note is started, not when it is saved, so a cancelled
        // note may use one up.
        EXPECT_GE(valores["SEQUENCIAL_NOTA_ENTRADA"].toDouble(), 1);
        EXPECT_FALSE(valores["SENHA"].isNull());
        EXPECT_EQ(rotulo, QStringLiteral("Fornecedor"));
        // Cancelled: nothing written.
        EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM VELDA_MAT.NOTA_ENTRADA")).toInt(), 12);
        registro.reset();
    }
}

TEST_F(RegistroEntrada, TheChecksBeforeASaveRefuseInTheirOrderAndWriteNothing) {
    Abre();
    const QString serieProdutor = QStringLiteral(
        "Série de NF-e Produtor Rural fora do invervalo permitido (920 a 969)! Por favor, verifique "
        "configuração nos "
        "Parametros Comerciais, aba Faturamento!");
    const struct {
        const char* nome;
        // Each case spoils one thing on an otherwise valid note 101, just before the save. The
        // dialog type is compared when the message is a dialog; for a message box the caption and
        // icon are compared instead, and the type given here is not looked at.
        std::function<void(TF_Nota_Entrada_Detalhe_Novo&)> edita;
        QString mensagem;
        ui::TMsgDlgType tipo;
    } casos[] = {
        {"rural series below",
         [](TF_Nota_Entrada_Detalhe_Novo& d) {
             // The permitted range applies once this flag is on; 919 and 970 are the nearest
             // values outside it.
             d.vNFE_Produtor_Rural = 1;
             UserType(*d.DBEdit3, QStringLiteral("919"));
         },
         serieProdutor, ui::mtError},
        {"rural series above",
         [](TF_Nota_Entrada_Detalhe_Novo& d) {
             d.vNFE_Produtor_Rural = 1;
             UserType(*d.DBEdit3, QStringLiteral("970"));
         },
         serieProdutor, ui::mtError},
        {"accounting API first",
         [this](TF_Nota_Entrada_Detalhe_Novo& d) {
             // Also breaks the series rule, so the message proves which of the two checks comes
             // first.
             d.vNFE_Produtor_Rural = 1;
             UserType(*d.DBEdit3, QStringLiteral("970"));
             Campo("IMPORTACAO_CORVANA_API")->SetAsInteger(5);
         },
         QStringLiteral("Esse Documento foi importado pela API Contábil e não pode ser Reaberto! Para "
                        "manutenção utilizar o "
                        "cadastro de Manutenção Nota Entrada! "),
         ui::mtError},
        {"inactive carrier",
         [this](TF_Nota_Entrada_Detalhe_Novo&) {
             // Carrier 30 belongs to the inactive entity 901. The name is set along with the code,
             // as the lookup on the screen would do.
             Campo("SEQUENCIAL_TRANSPORTADORA")->SetAsInteger(30);
             Campo("RAZAO_SOCIAL")->SetAsString(QStringLiteral("TRANSPORTES PARADOS"));
         },
         QStringLiteral("Atenção! Essa Transportadora encontra-se inativada no Sistema. Verificar o Cadastro "
                        "de Entidades! "),
         ui::mtError},
        {"negative total", [this](TF_Nota_Entrada_Detalhe_Novo&) { Campo("VALOR_TOTAL")->SetAsFloat(-1); },
         QStringLiteral("O valor total não pode ser negativo! Por favor, verifique se já foi informado o "
                        "valor total dos "
                        "Produtos ou dos Serviços ou se o valor do desconto não está deixando o total da "
                        "nota com valor Negativo!"),
         ui::mtWarning},
        {"cancelled key",
         [this](TF_Nota_Entrada_Detalhe_Novo& d) {
             // Stands for the answer of an earlier query of the key at the authority, so the test
             // needs no such query. The message quotes this text and the key.
             d.ErroChaveAcessoSefaz = QStringLiteral("CANCELADA");
             Campo("CHAVE_ACESSO_NFE")->SetAsString(kChaveAntiga);
         },
         QStringLiteral("Não é permitido gravar essa Nota com a Chave de acesso ") + kChaveAntiga +
             QStringLiteral(
                 " pois ela se encontra com a situação CANCELADA, na SEFAZ! Por favor,verifique! "),
         ui::mtError},
        // The show puts an existing note's focus on its number: the user goes to the code and empties it.
        {"no participant",
         [](TF_Nota_Entrada_Detalhe_Novo& d) {
             UserFocus(*d.DBEdit1);
             d.DBEdit1->SetText(QString());
         },
         QStringLiteral("Informe o Fornecedor para prosseguir com o cadastro da Nota de Entrada"),
         ui::mtError},
        {"inactive supplier",
         [this](TF_Nota_Entrada_Detalhe_Novo&) {
             // The supplier's own situation is active; it is the entity 901 behind it that is
             // switched off.
             Campo("CODIGO_FORNECEDOR")->SetAsInteger(501);
             Campo("RAZAO_SOCIAL_FORNECEDOR")->SetAsString(QStringLiteral("COMERCIAL PARADA"));
         },
         QStringLiteral("Atenção! Esse Fornecedor encontra-se inativado no Sistema. Verificar o Cadastro de "
                        "Entidades! "),
         ui::mtError},
        {"no document model",
         [this](TF_Nota_Entrada_Detalhe_Novo&) { Campo("CODIGO_MODELO_DOCUMENTO")->Clear(); },
         QStringLiteral("É necessário informar o Modelo do Documento na Aba Dados! "), ui::mtError},
        {"complement of itself",
         [this](TF_Nota_Entrada_Detalhe_Novo&) {
             // Number and series equal those of the note itself, 101/1. Both are needed, since the
             // number alone may repeat in another series.
             Campo("NOTA_COMPLEMENTO")->SetAsInteger(101);
             Campo("SERIE_COMPLEMENTO")->SetAsString(QStringLiteral("1"));
         },
         QStringLiteral("O N° da NF(101/1) não pode ser igual ao N° da NF Complementar(101/1)"),
         ui::mtCustom},
        {"reception of a category without stock",
         [this](TF_Nota_Entrada_Detalhe_Novo&) { Campo("SEQUENCIAL_CATEGORIA_ENTRADA")->SetAsInteger(17); },
         QStringLiteral(
             "A categoria usada é do tipo \"não atualiza estoque entrada\", porém existe recepção para esta "
             "nota.\r\nNão é possível gravar a nota."),
         ui::mtError},
        {"reception number asked",
         [this](TF_Nota_Entrada_Detalhe_Novo&) { Campo("SEQUENCIAL_CATEGORIA_ENTRADA")->SetAsInteger(16); },
         QStringLiteral("Não existe recepção para esta nota. É necessário recepcionar a mercadoria."),
         ui::mtError},
        {"restricted category",
         [this](TF_Nota_Entrada_Detalhe_Novo&) { Campo("SEQUENCIAL_CATEGORIA_ENTRADA")->SetAsInteger(14); },
         QStringLiteral("Usuário não possui permissão para a Categoria escolhida! Por favor, verifique!"),
         ui::mtError},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        dialogs.ClearCalls();
        const auto estado = AlteraEGrava(101, [&](TF_Nota_Entrada_Detalhe_Novo& d) {
            c.edita(d);
            // A mark on every attempt: if the refused save wrote anything, the stored remark below
            // would not be null.
            Campo("OBSERVACOES")->SetAsString(QStringLiteral("TENTATIVA"));
        });
        EXPECT_EQ(estado, data::dsEdit);
        ASSERT_NE(dialogs.LastMessage(), nullptr);
        // The text identifies the check that refused; comparing the state alone would let a case
        // pass for the wrong reason.
        EXPECT_EQ(dialogs.LastMessage()->text, c.mensagem);
        if (dialogs.LastMessage()->kind == ui::DialogKind::MessageBox) {
            EXPECT_EQ(dialogs.LastMessage()->caption, QStringLiteral(".:: Advertência ::."));
            EXPECT_TRUE(dialogs.LastMessage()->flags & ui::MB_ICONWARNING);
        } else {
            EXPECT_EQ(dialogs.LastMessage()->type, c.tipo);
        }
        EXPECT_TRUE(NaBase(QStringLiteral("OBSERVACOES"), 1).isNull());
        // The detail screen is the same object in each case, so what a case set on it has to be
        // undone. Otherwise the rural series rule or the cancelled key would refuse the cases
        // after it.
        Detalhe().vNFE_Produtor_Rural = 0;
        Detalhe().ErroChaveAcessoSefaz = QStringLiteral("N");
    }
    // The reception rules follow the note's own company, also with every company listed.
    UserSelectItem(*registro->Combo_Empresa,
                   registro->Combo_Empresa->Items().indexOf(QStringLiteral("<Todas>")));
    // The box now stands for no single company, so rules that asked it instead of the row would
    // find no reception and let the save through.
    dialogs.ClearCalls();
    EXPECT_EQ(AlteraEGrava(101,
                           [this](TF_Nota_Entrada_Detalhe_Novo&) {
                               Campo("SEQUENCIAL_CATEGORIA_ENTRADA")->SetAsInteger(17);
                           }),
              data::dsEdit);
    EXPECT_TRUE(dialogs.LastMessage()->text.startsWith(QStringLiteral("A categoria usada é do tipo")));
    // The limits of the rural series are accepted.
    for (const char* serie : {"920", "969"}) {
        SCOPED_TRACE(serie);
        // Both ends belong to the range, so 920 and 969 are saved while 919 and 970 were refused
        // above.
        const auto estado = AlteraEGrava(101, [&](TF_Nota_Entrada_Detalhe_Novo& d) {
            d.vNFE_Produtor_Rural = 1;
            UserType(*d.DBEdit3, QLatin1String(serie));
        });
        EXPECT_EQ(estado, data::dsBrowse);
        EXPECT_EQ(NaBase(QStringLiteral("SERIE"), 1).toString(), QLatin1String(serie));
    }
    Detalhe().vNFE_Produtor_Rural = 0;
}

TEST_F(RegistroEntrada, ASpeciesDifferingOnlyInCaseIsSavedOnlyWhenConfirmed) {
    // Note 2 becomes a twin of note 1 in company, number, series, supplier and species. Once note
    // 1 is changed to "nfe", the two differ in nothing but the case of that field.
    Sql("UPDATE VELDA_MAT.NOTA_ENTRADA SET NOTA_ENTRADA = 101, ESPECIE = 'NFE' WHERE SEQUENCIAL_NOTA_ENTRADA "
        "= 2");
    Abre();
    // No comes first: it leaves the row as it was, whereas Yes stores "nfe" and would change the
    // starting point of the second round.
    for (const int resposta : {int(ui::mrNo), int(ui::mrYes)}) {
        SCOPED_TRACE(resposta);
        dialogs.ClearCalls();
        dialogs.Answer(resposta);
        const auto estado = AlteraEGrava(101, [this](TF_Nota_Entrada_Detalhe_Novo&) {
            Campo("ESPECIE")->SetAsString(QStringLiteral("nfe"));
        });
        // The question is taken from the list of dialogs and must be the first, since a successful
        // save may add others after it.
        const auto perguntas = dialogs.CallsOf(ui::DialogKind::MessageDlg);
        ASSERT_FALSE(perguntas.empty());
        EXPECT_EQ(
            perguntas.front().text,
            QStringLiteral(
                "Já existe uma Nota Fiscal lançada com os dados informados, divergindo apenas caracteres em "
                "maiúsculo ou minúsculo no campo \"Espécie\".\r\nDeseja realmente gravar essa Nota Fiscal?"));
        EXPECT_EQ(perguntas.front().type, ui::mtConfirmation);
        // Yes lets the save finish; No keeps the clerk in the edit with the stored species
        // untouched.
        EXPECT_EQ(estado, resposta == ui::mrNo ? data::dsEdit : data::dsBrowse);
        EXPECT_EQ(NaBase(QStringLiteral("ESPECIE"), 1).toString(),
                  resposta == ui::mrNo ? QStringLiteral("NFE") : QStringLiteral("nfe"));
    }
}

TEST_F(RegistroEntrada, FreightModelsNeedTheirMunicipalitiesUnlessTheNoteIsClosed) {
    Abre();
    const QString origem = QStringLiteral(
        "Atenção! Para os Modelos Documento 57, 63 e 67 é obrigatório informar o campo Município Origem. Por "
        "favor, verifique!");
    dialogs.ClearCalls();
    auto estado = AlteraEGrava(101, [this](TF_Nota_Entrada_Detalhe_Novo& d) {
        // Typed into the control and not set in the field, so that the screen reacts to the change
        // of model as it does for the clerk. Only the model changes, and the origin is the first
        // municipality to be missed.
        UserType(*d.DBEdtModeloDocumento, QStringLiteral("57"));
        (void)this;
    });
    EXPECT_EQ(estado, data::dsEdit);
    ASSERT_NE(dialogs.LastMessage(), nullptr);
    EXPECT_EQ(dialogs.LastMessage()->text, origem);
    // A note shown as closed is saved again without them.
    estado = AlteraEGrava(101, [](TF_Nota_Entrada_Detalhe_Novo& d) {
        // The check goes by the button's caption, so setting the caption is enough to make the
        // note count as closed; its stored situation is still open.
        d.b_conferir_nota->SetCaption(QStringLiteral("&Reabrir Nota"));
        UserType(*d.DBEdtModeloDocumento, QStringLiteral("57"));
    });
    EXPECT_EQ(estado, data::dsBrowse);
    // The caption belongs to the lasting detail screen and not to the row, so it is put back by
    // hand.
    Detalhe().b_conferir_nota->SetCaption(QStringLiteral("&Fechar Nota"));
}

TEST_F(RegistroEntrada, AWrongKeyAbortsOnTheScreenButOnlyWarnsWhenSavedUnseen) {
    // Model 1 of the table is the electronic 55. The key is required for such a model, and the
    // seeded notes themselves carry no model.
    Sql("UPDATE VELDA_MAT.NOTA_ENTRADA SET ID_MODELO_DOCUMENTO_EFD = 1 WHERE SEQUENCIAL_NOTA_ENTRADA = 1");
    Abre();
    // The key edit opens for an electronic model of a note the company does not print.
    ASSERT_TRUE(registro->Q_Nota_Entrada.Locate(QStringLiteral("NOTA_ENTRADA"), 102));
    // The state of the key edit belongs to the current row and is worked out again by this call,
    // so it follows each Locate.
    Detalhe().ExibeChaveAcesso();
    EXPECT_FALSE(Detalhe().DBEdit_ChaveAcessoNFe->Enabled());
    EXPECT_FALSE(registro->ChaveAcessoObrigatoria());
    ASSERT_TRUE(registro->Q_Nota_Entrada.Locate(QStringLiteral("NOTA_ENTRADA"), 101));
    Detalhe().ExibeChaveAcesso();
    EXPECT_TRUE(Detalhe().DBEdit_ChaveAcessoNFe->Enabled());
    EXPECT_EQ(Detalhe().DBEdit_ChaveAcessoNFe->Color(), ui::clWindow);
    EXPECT_TRUE(registro->ChaveAcessoObrigatoria());
    // Raises the check digit by one and wraps 9 to 0, so it is wrong whatever the right one was.
    // Here 5 becomes 6; the other 43 digits stay valid, which leaves the check digit as the fault.
    const QString chaveErrada =
        kChaveAntiga.left(43) + QString::number((kChaveAntiga.right(1).toInt() + 1) % 10);
    dialogs.ClearCalls();
    const auto estado = AlteraEGrava(101, [&](TF_Nota_Entrada_Detalhe_Novo& d) {
        Campo("CHAVE_ACESSO_NFE")->SetAsString(chaveErrada);
        (void)d;
    });
    // On the screen the clerk can correct the key, so the save is refused and the stored key stays
    // null.
    EXPECT_EQ(estado, data::dsEdit);
    ASSERT_NE(dialogs.LastMessage(), nullptr);
    EXPECT_TRUE(dialogs.LastMessage()->text.startsWith(QStringLiteral("Chave de Acesso Inválida!")));
    EXPECT_EQ(dialogs.LastMessage()->type, ui::mtWarning);
    EXPECT_TRUE(NaBase(QStringLiteral("CHAVE_ACESSO_NFE"), 1).isNull());

    // The XML import saves the header without the screen: the divergence is reported, the note saved.
    dialogs.ClearCalls();
    data::Query& q = registro->Q_Nota_Entrada;
    ASSERT_TRUE(q.Locate(QStringLiteral("NOTA_ENTRADA"), 101));
    q.Edit();
    Campo("CHAVE_ACESSO_NFE")->SetAsString(chaveErrada);
    // Unseen, the detail screen is told by hand which query to save, and Grava is called without a
    // button or a modal show.
    Detalhe().MainTable = &q;
    Detalhe().Grava();
    ASSERT_NE(dialogs.LastMessage(), nullptr);
    EXPECT_TRUE(dialogs.LastMessage()->text.startsWith(QStringLiteral("Chave de Acesso Inválida!")));
    // The same warning as before, but this time the wrong key is in the database: with nobody at
    // the screen the import is not held up.
    EXPECT_EQ(NaBase(QStringLiteral("CHAVE_ACESSO_NFE"), 1).toString(), chaveErrada);
}

TEST_F(RegistroEntrada, NumberingCancelledNFeAndTheImportedKey) {
    // A new own-printed return note in production: "DS" number and origin "D".
    Sql("INSERT INTO VELDA_MAT.NUMERO_NFE (CODIGO_EMPRESA, TIPO, ULTIMO_NUMERO) VALUES (1, 'DS', 700)");
    Abre();
    // Follows the clerk's order: the category first, since it decides whether the code below is a
    // client's or a supplier's, then the participant, the model and the rest.
    dialogs.OnModal(QStringLiteral("TF_Nota_Entrada_Detalhe_Novo"), [this](ui::Form&) {
        Detalhe().HabilitaFornecedorOuCliente(1);
        UserType(*Detalhe().DBEdit28, QStringLiteral("11"));
        // Leaving the category moves to the CNPJ; the user goes back to the code.
        UserFocus(*Detalhe().DBEdtCNPJPessoa);
        UserType(*Detalhe().DBEdit1, QStringLiteral("70"));
        // The name and the two fields after the model are set directly, as the test is about the
        // numbering and not about the lookups.
        Campo("RAZAO_SOCIAL_CLIENTE")->SetAsString(QStringLiteral("MERCADO BOM PRECO"));
        UserType(*Detalhe().DBEdtModeloDocumento, QStringLiteral("01"));
        Campo("ESPECIE")->SetAsString(QStringLiteral("NFE"));
        Campo("SERIE")->SetAsString(QStringLiteral("1"));
        UserClick(*Detalhe().B_Grava);
        EXPECT_EQ(registro->Q_Nota_Entrada.State(), data::dsBrowse)
            << dialogs.Texts().join(QLatin1Char('|')).toStdString();
        // The same ending as in AlteraEGrava: a saved note needs no result here, a refused one is
        // cancelled before the screen closes.
        if (registro->Q_Nota_Entrada.State() == data::dsBrowse) return int(ui::mrNone);
        registro->Q_Nota_Entrada.Cancel();
        return int(ui::mrCancel);
    });
    UserClick(*registro->B_Novo);
    // The number is compared with the counter after the save and not with a fixed figure, so the
    // check holds that the note took the counter's value. Sequence 12 is left out because the
    // seeded return note has the same category.
    EXPECT_EQ(Valor(QStringLiteral("SELECT NOTA_ENTRADA || '/' || ORIGEM FROM VELDA_MAT.NOTA_ENTRADA WHERE "
                                   "SEQUENCIAL_CATEGORIA_NOTA_ENT = 11 "
                                   "AND SEQUENCIAL_NOTA_ENTRADA <> 12"))
                  .toString(),
              Valor(QStringLiteral("SELECT ULTIMO_NUMERO || '/D' FROM VELDA_MAT.NUMERO_NFE WHERE CODIGO_EMPRESA = 1 "
                                   "AND TIPO = 'DS'"))
                  .toString());
    // Once saved, the category can no longer be changed.
    EXPECT_FALSE(Detalhe().DBEdit28->Enabled());
    EXPECT_FALSE(Detalhe().DBEdit5->Enabled());

    // A note whose NF-e is cancelled is saved cancelled.
    Sql("INSERT INTO VELDA_NFE.NOTA_FISCAL (ID_NOTA_FISCAL, SITUACAO) VALUES (77, 'C')");
    // The note itself keeps situation V; only the linked NF-e is cancelled.
    Sql("UPDATE VELDA_MAT.NOTA_ENTRADA SET ID_NOTA_FISCAL = 77 WHERE SEQUENCIAL_NOTA_ENTRADA = 2");
    conexao->commit();
    EXPECT_EQ(Detalhe().retornaSituacaoNfe(2), QStringLiteral("C"));
    // Note 3 has no NF-e, so its own situation comes back. A caller therefore gets a usable letter
    // in both cases.
    EXPECT_EQ(Detalhe().retornaSituacaoNfe(3), QStringLiteral("D"));
    // The rows were changed behind the open query, so the search reads them again before the edit
    // starts.
    UserClick(*registro->btnLocaliza);
    // Nothing is edited, yet the save replaces V with C: the situation is taken over from the NF-e
    // on each save and not only when something changed.
    EXPECT_EQ(AlteraEGrava(102, [](TF_Nota_Entrada_Detalhe_Novo&) {}), data::dsBrowse);
    EXPECT_EQ(NaBase(QStringLiteral("SITUACAO"), 2).toString(), QStringLiteral("C"));

    // An imported note keeps its stored key.
    Sql("UPDATE VELDA_MAT.NOTA_ENTRADA SET IMPORTADA = 1, CHAVE_ACESSO_NFE = '" + kChaveAntiga +
        "' WHERE SEQUENCIAL_NOTA_ENTRADA = 3");
        conexao->commit();
    UserClick(*registro->btnLocaliza);
    EXPECT_EQ(AlteraEGrava(103,
                           [this](TF_Nota_Entrada_Detalhe_Novo&) {
                               // A key of 44 ones is put in on purpose. The stored key must
                               // survive, while the remark set with it shows that the save did
                               // write the row.
                               Campo("CHAVE_ACESSO_NFE")->SetAsString(QStringLiteral("1").repeated(44));
                               Campo("OBSERVACOES")->SetAsString(QStringLiteral("GRAVADA"));
                           }),
              data::dsBrowse);
    EXPECT_EQ(NaBase(QStringLiteral("CHAVE_ACESSO_NFE"), 3).toString(), kChaveAntiga);
    EXPECT_EQ(NaBase(QStringLiteral("OBSERVACOES"), 3).toString(), QStringLiteral("GRAVADA"));
}

TEST_F(RegistroEntrada, TheDeleteRefusalNamesThePurchaseOrder) {
    // A delivered purchase order points to note 1, and this row alone is what holds up the
    // deletion.
    Sql("INSERT INTO VELDA_MAT.ORDEM_COMPRA_ENTREGUE (ID_ORDEM_COMPRA_ENTREGUE, SEQUENCIAL_NOTA_ENTRADA) "
        "VALUES (1, 1)");
    Abre();
    ASSERT_TRUE(registro->Q_Nota_Entrada.Locate(QStringLiteral("NOTA_ENTRADA"), 101));
    // The confirmation is answered with yes, so the refusal that follows comes from the order and
    // not from the clerk.
    dialogs.Answer(ui::mrYes);
    UserClick(*registro->B_Exclui);
    EXPECT_TRUE(
        dialogs.Texts().contains(QStringLiteral("NÃO FOI POSSÍVEL EXCLUIR A NOTA PORQUE POSSUI ORDEM DE "
                                                "COMPRA. EXCLUA A ORDEM DE COMPRA ANTES DE EXCLUIR A NOTA")))
        << dialogs.Texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(
        Valor(QStringLiteral("SELECT COUNT(*) FROM VELDA_MAT.NOTA_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = 1"))
            .toInt(),
        1);
    // Without an order the note goes.
    ASSERT_TRUE(registro->Q_Nota_Entrada.Locate(QStringLiteral("NOTA_ENTRADA"), 102));
    dialogs.Answer(ui::mrYes);
    UserClick(*registro->B_Exclui);
    EXPECT_EQ(
        Valor(QStringLiteral("SELECT COUNT(*) FROM VELDA_MAT.NOTA_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = 2"))
            .toInt(),
        0);
}

TEST_F(RegistroEntrada, TheOriginOfAComplementIsTheFirstNoteOfItsChain) {
    // 31 complements 30, 32 complements 31; 41 and 42 complement each other.
    for (const char* s : {
             "INSERT INTO VELDA_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPRESA, NOTA_ENTRADA, "
             "SERIE, CODIGO_FORNECEDOR, "
             "SEQUENCIAL_CATEGORIA_NOTA_ENT) VALUES (30, 1, 300, '1', 500, 10)",
             "INSERT INTO VELDA_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPRESA, NOTA_ENTRADA, "
             "SERIE, CODIGO_FORNECEDOR, "
             "SEQUENCIAL_CATEGORIA_NOTA_ENT, NOTA_COMPLEMENTO, SERIE_COMPLEMENTO) VALUES (31, 1, 301, '1', "
             "500, 12, 300, '1')",
             "INSERT INTO VELDA_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPRESA, NOTA_ENTRADA, "
             "SERIE, CODIGO_FORNECEDOR, "
             "SEQUENCIAL_CATEGORIA_NOTA_ENT, NOTA_COMPLEMENTO, SERIE_COMPLEMENTO) VALUES (41, 1, 401, '1', "
             "500, 12, 402, '1')",
             "INSERT INTO VELDA_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPRESA, NOTA_ENTRADA, "
             "SERIE, CODIGO_FORNECEDOR, "
             "SEQUENCIAL_CATEGORIA_NOTA_ENT, NOTA_COMPLEMENTO, SERIE_COMPLEMENTO) VALUES (42, 1, 402, '1', "
             "500, 12, 401, '1')",
         })
        Sql(QString::fromUtf8(s));
    Abre();
    // Builds the starting note in memory with company 1, supplier 500 and series 1 for itself and
    // its complement. Nothing is stored, so a case may begin from a note the database does not
    // have yet.
    auto registroDe = [](double seq, double nota, double complemento) {
        TRetornoNFOrigem r;
        r.codigo_empresa = 1;
        r.sequencial_nota_entrada = seq;
        r.cod_cli_for = 500;
        r.Nota_Entrada = nota;
        r.Serie = QStringLiteral("1");
        r.Nota_Complemento = complemento;
        r.Serie_Complemento = QStringLiteral("1");
        return r;
    };
    // The first case goes from 302 to 301, which is sequence 31, and from there to 300, sequence
    // 30, which complements nothing. In the loop 41 leads to 42, which leads back to 41; the
    // search has to stop and gives 42. For the last case 999 does not exist, so the starting note
    // itself, 50, is returned.
    const struct {
        const char* nome;
        TRetornoNFOrigem de;
        double origem;
    } casos[] = {{"complement of a complement", registroDe(0, 302, 301), 30},
                 {"loop", registroDe(41, 401, 402), 42},
                 {"no origin", registroDe(50, 500, 999), 50}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        EXPECT_EQ(registro->BuscaNFOrigem(c.de).sequencial_nota_entrada, c.origem);
    }
}

// Records what the register asks of the document manager.
class GerenciadorGravador : public IImplementsEdoc {
  public:
    // Keeps a reference to the caller's list, which must outlive the manager because the
    // destructor still writes to it. The failure flag is copied, so it is fixed when the manager
    // is created.
    explicit GerenciadorGravador(QStringList& chamadas, bool falha) : chamadas_(chamadas), falha_(falha) {}
    // The entry in the list is how a test sees that the register released the manager, and at
    // which point.
    ~GerenciadorGravador() override { chamadas_ << QStringLiteral("liberado"); }
    void parametroControleDataFaturamento(int, const QString&, int) override {}
    void gerenciarRomaneio() override {}
    void gerenciarCTe() override {}
    void gerenciarMDFe() override {}
    void gerenciarViagem() override {}
    void gerenciarNFSe(int) override {}
    void gerenciarOrdemCompra(int) override {}
    // The call is noted before the failure is raised, so the list reads the same in both outcomes.
    TNFe gerenciarNFe(int id) override {
        chamadas_ << QStringLiteral("NFe %1").arg(id);
        if (falha_) throw rtl::Exception(QStringLiteral("gerenciador falhou"));
        return {};
    }
    void fncSetIdentificador(const QString& id) override { chamadas_ << id; }
    void fncSetEmitenteCTe(double) override {}
    data::Query* selecionarNFe() override { return nullptr; }
    data::Query* selecionarCTe() override { return nullptr; }

  private:
    QStringList& chamadas_;
    bool falha_;
};

TEST_F(RegistroEntrada, EDocOpensTheManagerOnTheNotesNFeAndReleasesIt) {
    Abre();
    QStringList chamadas;
    bool falha = false;
    // Takes the place of the factory. It captures the flag by reference, so a later change of
    // falha applies to the next manager made. The register takes over the new object and has to
    // delete it.
    registro->CriaGerenciador = [&](double empresa) {
        chamadas << QStringLiteral("empresa %1").arg(empresa);
        return new GerenciadorGravador(chamadas, falha);
    };
    ASSERT_TRUE(registro->Q_Nota_Entrada.Locate(QStringLiteral("NOTA_ENTRADA"), 101));
    UserClick(*registro->BtneDoc);
    EXPECT_EQ(dialogs.LastMessage()->text,
              QStringLiteral("Nenhum Documento Selecionado ou Documento Não Possui Uma NFe Correspondente!"));
    EXPECT_EQ(dialogs.LastMessage()->type, ui::mtInformation);
    // The note has no NF-e, so the click ends with the message before a manager is created.
    EXPECT_TRUE(chamadas.isEmpty());

    Sql("INSERT INTO VELDA_NFE.NOTA_FISCAL (ID_NOTA_FISCAL, SITUACAO, EMITENTE, FORMA_EMISSAO) VALUES (88, "
        "'A', 0, 1)");
    Sql("UPDATE VELDA_MAT.NOTA_ENTRADA SET ID_NOTA_FISCAL = 88 WHERE SEQUENCIAL_NOTA_ENTRADA = 1");
    // Reads the list again so that the row carries the link to the NF-e just added.
    UserClick(*registro->btnLocaliza);
    ASSERT_TRUE(registro->Q_Nota_Entrada.Locate(QStringLiteral("NOTA_ENTRADA"), 101));
    EXPECT_EQ(Campo("DESC_SITUACAO")->AsString(), QStringLiteral("Autorizada"));
    EXPECT_EQ(Campo("DESC_FORMA_EMISSAO")->AsString(), QStringLiteral("Normal"));
    UserClick(*registro->BtneDoc);
    // The order matters: the manager is made for the note's company, told who is asking, opened on
    // the NF-e and then released.
    EXPECT_EQ(chamadas, (QStringList{"empresa 1", "Ex_F_Nota_Entrada_Novo", "NFe 88", "liberado"}));
    chamadas.clear();
    falha = true;
    // Called directly and not through a click, so that the exception reaches this check instead of
    // the application's handler.
    EXPECT_THROW(registro->BtneDocClick(*registro->BtneDoc), rtl::Exception);
    // "liberado" closes the list after a failure as well: the manager is freed while the exception
    // passes through.
    EXPECT_EQ(chamadas, (QStringList{"empresa 1", "Ex_F_Nota_Entrada_Novo", "NFe 88", "liberado"}));
}

TEST_F(RegistroEntrada, TheXmlImportOpensItsNoteInTheDetailInTheParticipantsMode) {
    Abre();
    const struct {
        int nota;
        const char *rotulo, *codigo, *razao;
    } casos[] = {{101, "Fornecedor", "500", "DISTRIBUIDORA AURORA LTDA"},
                 {120, "Cliente", "70", "MERCADO BOM PRECO"}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nota);
        ASSERT_TRUE(registro->Q_Nota_Entrada.Locate(QStringLiteral("NOTA_ENTRADA"), c.nota));
        // Has to be set before the detail is opened, as it is what tells the register that the
        // note comes from an import.
        NotaRecemImportada = true;
        QString rotulo, codigo, razao;
        // The texts are taken while the screen is open and compared afterwards, since the screen
        // is shared and its content changes with the next note.
        dialogs.OnModal(QStringLiteral("TF_Nota_Entrada_Detalhe_Novo"), [&](ui::Form& f) {
            auto& d = static_cast<TF_Nota_Entrada_Detalhe_Novo&>(f);
            rotulo = d.Label1->Caption();
            codigo = d.DBEdit1->Text();
            razao = d.DBText1->Caption();
            EXPECT_FALSE(d.DBEdit5->Enabled());
            EXPECT_EQ(d.PageControl1->ActivePage(), d.TabSheetItens);
            // The controls must be bound to the register's own source and query, otherwise the
            // screen would show or save another row than the one located.
            EXPECT_EQ(d.DBEdit1->DataSource(), &registro->DS_Nota_Entrada);
            EXPECT_EQ(d.MainTable, &registro->Q_Nota_Entrada);
            return int(ui::mrCancel);
        });
        // The sender is the register itself and not the Change button, which sets the import's way
        // apart from the clerk's.
        registro->B_AlteraClick(*registro);
        // The flag is used up by one opening, so the next note the clerk opens is treated as an
        // ordinary one.
        EXPECT_FALSE(NotaRecemImportada);
        EXPECT_EQ(rotulo, QString::fromLatin1(c.rotulo));
        EXPECT_EQ(codigo, QString::fromLatin1(c.codigo));
        EXPECT_EQ(razao, QString::fromLatin1(c.razao));
    }
}

TEST_F(RegistroEntrada, TheImportedNoteIsCheckedAndClosed) {
    Abre();
    NotaRecemImportada = true;
    // The note to close is named by this sequence and not by the register's current row; 1 is
    // document 101.
    F_Nota_Entrada_Detalhe_Novo->SequenceNotaEntradaImportacao = 1;
    // A refusal of the check leaves the note open.
    TF_Nota_Entrada_Detalhe_Novo::VerificacaoFechamento = [](double) {
        // Stands in for a closing check that finds a difference. The exception has to come before
        // the situation is written.
        throw rtl::Exception(QStringLiteral("Nota divergente"));
    };
    EXPECT_THROW(F_Nota_Entrada_Detalhe_Novo->b_conferir_notaClick(*F_Nota_Entrada_Detalhe_Novo),
                 rtl::Exception);
    EXPECT_EQ(NaBase(QStringLiteral("SITUACAO"), 1).toString(), QStringLiteral("A"));
    TF_Nota_Entrada_Detalhe_Novo::VerificacaoFechamento = nullptr;
    F_Nota_Entrada_Detalhe_Novo->b_conferir_notaClick(*F_Nota_Entrada_Detalhe_Novo);
    // The rollback would take back a change that was still pending, so reading F after it proves
    // the commit.
    conexao->rollback();  // committed at once
    EXPECT_EQ(NaBase(QStringLiteral("SITUACAO"), 1).toString(), QStringLiteral("F"));
}

TEST_F(RegistroEntrada, SelectingTheInboxRowsSetsClearsAndInvertsTheirChecks) {
    // The three keys are the digits 1, 2 and 3 repeated 44 times, so they differ from each other.
    // The day is the session's, on which the inbox's period starts and ends.
    for (int i = 1; i <= 3; ++i)
        Sql(QStringLiteral("INSERT INTO VELDA_FIS.MDE_CONSULTARETORNO (ID_MDECONSULTARETORNO, "
                           "CODIGO_EMPRESA, CHAVE, DHEMI, "
                           "TIPO_CONSULTA, NNF) VALUES (%1, 1, '%2', DATE '2024-03-11', 'NFE', %1)")
                .arg(i)
                .arg(QString::number(i).repeated(44)));
    Abre();
    UserSelectTab(*registro->pgPrincipal, *registro->tsImportacaoXML);
    data::Query& q = registro->Q_ImportaXML;
    ASSERT_EQ(q.RecordCount(), 3);
    EXPECT_FALSE(registro->B_Novo->Enabled());
    // The middle row, so that a button that ended on the first or the last row would be noticed.
    q.SetRecNo(2);
    // Walks the rows and goes back to where it started, so that reading the ticks does not disturb
    // the checks of the current row.
    auto checks = [&q]() {
        QString r;
        const int atual = q.RecNo();
        for (q.First(); !q.Eof(); q.Next()) r += q.FieldByName(QStringLiteral("Check"))->AsString();
        q.SetRecNo(atual);
        return r;
    };
    UserClick(*registro->b_SelecionarTodos);
    EXPECT_EQ(checks(), QStringLiteral("111"));
    EXPECT_EQ(q.RecNo(), 2);
    // Unticks the current row by hand, from "111" to "101"; only a mixed state shows that the
    // inversion treats each row by its own value, giving "010".
    q.Edit();
    q.FieldByName(QStringLiteral("Check"))->SetAsInteger(0);
    q.Post();
    UserClick(*registro->b_InverterSelecao);
    EXPECT_EQ(checks(), QStringLiteral("010"));
    UserClick(*registro->b_DesmarcarTodos);
    EXPECT_EQ(checks(), QStringLiteral("000"));
    EXPECT_EQ(q.RecNo(), 2);
    UserSelectTab(*registro->pgPrincipal, *registro->tsNotasEntrada);
    EXPECT_TRUE(registro->B_Novo->Enabled());
}

TEST_F(RegistroEntrada, WithoutTheInsertRightNewStaysOffAcrossTabsAndAnEmptyListIsNotExported) {
    // A 1 in the first place takes the right to insert away; change and delete keep theirs.
    hostdb::routines::setScreenRights(*conexao, 1, 0, 0);
    Abre();
    EXPECT_FALSE(registro->B_Novo->Enabled());
    EXPECT_TRUE(registro->B_Altera->Enabled());
    UserSelectTab(*registro->pgPrincipal, *registro->tsImportacaoXML);
    EXPECT_FALSE(registro->B_Altera->Enabled());
    EXPECT_FALSE(registro->BtneDoc->Enabled());
    UserSelectTab(*registro->pgPrincipal, *registro->tsNotasEntrada);
    // Leaving the inbox gives the buttons back, but by the clerk's rights: Change returns while
    // New stays off.
    EXPECT_FALSE(registro->B_Novo->Enabled());
    EXPECT_TRUE(registro->B_Altera->Enabled());
    // No rows: no file is asked for.
    UserSelectItem(*registro->ComboCampo, 0);
    UserType(*registro->Word_Search, QStringLiteral("999999"));
    UserClick(*registro->btnLocaliza);
    ASSERT_TRUE(registro->Q_Nota_Entrada.IsEmpty());
    dialogs.ClearCalls();
    UserClick(*registro->btn_ExportaExcelNotaEntrada);
    // Not a single dialog, neither a question for the file nor a message, because the list is
    // empty.
    EXPECT_TRUE(dialogs.Calls().empty());
    // With rows the list goes to the spreadsheet the clerk names.
    QTemporaryDir pasta;
    const QString arquivo = pasta.path() + QStringLiteral("/notas.xlsx");
    // The search text is emptied and the list searched again, as the export below needs rows.
    registro->Word_Search->SetText(QString());
    UserClick(*registro->btnLocaliza);
    // The file name is supplied before the click, because the export asks for it while the click
    // is still running.
    dialogs.AnswerFile(arquivo);
    UserClick(*registro->btn_ExportaExcelNotaEntrada);
    EXPECT_TRUE(QFileInfo::exists(arquivo));
    EXPECT_EQ(dialogs.LastMessage()->text, QStringLiteral("Exportação do grid concluída."));
}

TEST_F(RegistroEntrada, ARuralPropertysKeyIsComparedWithThePropertysCnpj) {
    // The property belongs to entity 900, the same as supplier 500, but has a CNPJ of its own.
    // This makes the two keys below distinguishable.
    Sql("INSERT INTO VELDA_PEC.PROPRIEDADE_RURAL (SEQUENCIAL_PROPRIEDADE_RURAL, ID_ENTIDADE, NOME, "
        "CNPJ_PROPRIEDADE) "
        "VALUES (60, 900, 'FAZENDA BOA VISTA', '77111222000133')");
    // Model 1 is the electronic 55, so the key is checked. Situation A spares the question asked
    // on leaving a divergent note.
    Sql("UPDATE VELDA_MAT.NOTA_ENTRADA SET ID_PROPRIEDADE_RURAL = 60, ID_MODELO_DOCUMENTO_EFD = 1, SITUACAO = 'A' "
        "WHERE SEQUENCIAL_NOTA_ENTRADA = 3");
    Abre();
    // State, year and month, CNPJ, model, series, number, emission type, code.
    auto chave = [](const char* cnpj) {
        // The parts add up to 43 digits, and the check digit is computed for each CNPJ. Month,
        // series and number agree with note 103, so between the two keys nothing but the CNPJ can
        // decide.
        return ChaveComDigito(QStringLiteral("35") + QStringLiteral("2403") + QLatin1String(cnpj) +
                              QStringLiteral("55") + QStringLiteral("001") + QStringLiteral("000000103") +
                              QStringLiteral("1") + QStringLiteral("00000010"));
    };
    const QString daPropriedade = chave("77111222000133");
    const QString doFornecedor = chave("44555666000199");
    dialogs.ClearCalls();
    // The supplier's key would suit a note without a property; here it is refused, and the row
    // goes back to its stored values.
    EXPECT_EQ(AlteraEGrava(103,
                           [&](TF_Nota_Entrada_Detalhe_Novo&) {
                               Campo("CHAVE_ACESSO_NFE")->SetAsString(doFornecedor);
                           }),
              data::dsEdit);
    ASSERT_NE(dialogs.LastMessage(), nullptr);
    EXPECT_TRUE(dialogs.LastMessage()->text.contains(QStringLiteral("CNPJ/CPF inválido")))
        << dialogs.LastMessage()->text.toStdString();
    EXPECT_EQ(AlteraEGrava(103,
                           [&](TF_Nota_Entrada_Detalhe_Novo&) {
                               Campo("CHAVE_ACESSO_NFE")->SetAsString(daPropriedade);
                           }),
              data::dsBrowse);
    EXPECT_EQ(NaBase(QStringLiteral("CHAVE_ACESSO_NFE"), 3).toString(), daPropriedade);
}

TEST_F(RegistroEntrada, TheUnifiedChartTakesOnlyAnActiveLeafAccountOfTheCompany) {
    // Account 800 is a parent, because the record of 801 names its record 80 as CONTA_PAI. Account
    // 802 is a leaf but inactive. That leaves 801 as the one that meets both conditions.
    for (const char* sql : {
             "INSERT INTO VELDA_GER.EMPENHO (CODIGO_EMPENHO, DESCRICAO, ATIVO, TIPO_EMPENHO_FINANCEIRO) "
             "VALUES (800, 'DESPESAS', 1, 1)",
             "INSERT INTO VELDA_GER.EMPENHO (CODIGO_EMPENHO, DESCRICAO, ATIVO, TIPO_EMPENHO_FINANCEIRO) "
             "VALUES (801, 'MATERIAL', 1, 1)",
             "INSERT INTO VELDA_GER.EMPENHO (CODIGO_EMPENHO, DESCRICAO, ATIVO, TIPO_EMPENHO_FINANCEIRO) "
             "VALUES (802, 'ANTIGA', 0, 1)",
             "INSERT INTO VELDA_FIS.CONTA_CONTABIL (CODIGO_CONTA_CONTABIL, CODIGO_EMPRESA, CONTA) VALUES "
             "(80, 1, 800)",
             "INSERT INTO VELDA_FIS.CONTA_CONTABIL (CODIGO_CONTA_CONTABIL, CODIGO_EMPRESA, CONTA, CONTA_PAI) "
             "VALUES (81, 1, 801, 80)",
             "INSERT INTO VELDA_FIS.CONTA_CONTABIL (CODIGO_CONTA_CONTABIL, CODIGO_EMPRESA, CONTA) VALUES "
             "(82, 1, 802)",
         })
        Sql(QString::fromUtf8(sql));
    // The show reads the unified chart from the installation.
    Sql(QStringLiteral("UPDATE VELDA.CONFIG_VELDA SET PLANO_CONTAS_UNIFICADO = 1"));
    // Committed before the register opens, for the switch is read on showing.
    conexao->commit();
    Abre();
    const QString invalida = QStringLiteral(
        "Conta Contábil inválida, não pertencente á empresa ou não visível no Módulo Financeiro! É "
        "necessário "
        "configurá-la no cadastro de Plano de Contas! ");
    // The valid account comes last, as it is the one that is saved; the refused ones leave the
    // note without an account.
    const struct {
        int conta;
        data::TDataSetState estado;
    } casos[] = {{800, data::dsEdit}, {802, data::dsEdit}, {801, data::dsBrowse}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.conta);
        dialogs.ClearCalls();
        EXPECT_EQ(
            AlteraEGrava(
                101, [&](TF_Nota_Entrada_Detalhe_Novo&) { Campo("CODIGO_EMPENHO")->SetAsInteger(c.conta); }),
            c.estado);
        if (c.estado == data::dsEdit) {
            ASSERT_NE(dialogs.LastMessage(), nullptr);
            EXPECT_EQ(dialogs.LastMessage()->text, invalida);
        }
    }
    // Confirms in the database that the accepted account was written and not one of the two
    // refused.
    EXPECT_EQ(NaBase(QStringLiteral("CODIGO_EMPENHO"), 1).toInt(), 801);
}

TEST_F(RegistroEntrada, TheSupplierLookupFillsTheCodeAndShowsTheName) {
    Abre();
    auto pesquisa = std::make_unique<TF_PesquisaGlobal5Report>();
    // The previous global screen is kept and put back after the click, so that the pointer does
    // not outlive the local one made here.
    TF_PesquisaGlobal5Report* anterior = F_PesquisaGlobal5Report;
    F_PesquisaGlobal5Report = pesquisa.get();
    UserSelectItem(*registro->ComboCampo, 2);
    QStringList titulos;
    dialogs.OnModal(QStringLiteral("TF_PesquisaGlobal5Report"), [&](ui::Form&) {
        data::Query& q = *pesquisa->Query;
        // Starts at field 1, so field 0 is left out of the titles; the code of the supplier is the
        // first one compared.
        for (int i = 1; i < q.FieldCount(); ++i) titulos << q.Fields(i)->FieldName();
        for (q.First(); !q.Eof(); q.Next())
            if (q.Fields(1)->AsInteger() == 500) {
                // Ticks the row as the clerk would. Ending with mrOk then hands the ticked row to
                // the register.
                q.Edit();
                q.FieldByName(QStringLiteral("SEL"))->SetAsInteger(1);
                q.Post();
            }
        return int(ui::mrOk);
    });
    UserClick(*registro->btnPesquisaEmitente);
    F_PesquisaGlobal5Report = anterior;
    EXPECT_EQ(titulos, (QStringList{"Código", "Razão Social", "CNPJ"}));
    // The code goes into the search box and the name beside it at once, without the box having to
    // be left.
    EXPECT_EQ(registro->Word_Search->Text(), QStringLiteral("500"));
    EXPECT_EQ(registro->lbEmitente->Caption(), QStringLiteral("DISTRIBUIDORA AURORA LTDA"));
}

}  // namespace
