/*
 * Builds a small database for the invoice detail screen and drives that screen through the
 * register that opens it. SetUp inserts and commits the rows, then sets the session's rights and
 * company; a test next calls Abre to create the register, and Altera or Novo to open the detail.
 * Both hand the open screen to the test's own steps from inside the modal dialog handler, then
 * cancel a pending edit so the register is left browsing. The register, its current row and the
 * search form are shared by the helpers through the fixture's members and the forms' globals.
 */
#pragma once
// The incoming-invoice detail screen's test fixture: a session with the companies, categories,
// suppliers and one note per situation the screen's tests open, and the steps they drive it with.

#include <QAbstractButton>
#include <QDateTime>
#include <QDir>

#include "platform/ui/ExtCtrls.h"
#include "platform/ui/StdCtrls.h"
#include "core/U_PesquisaGlobal.h"
#include "core/U_PesquisaGlobal5.h"
#include "platform/ui/Menus.h"
#include "core/U_VELDA.h"
#include "core/tests/SessaoTeste.h"
#include "incoming/register/U_Nota_Entrada_Detalhe_Novo.h"
#include "incoming/register/U_Nota_Entrada_Novo.h"
#include "incoming/tests/RegistroEntradaTeste.h"
#include "incoming/register/U_Nota_Entrada_Frete_Novo.h"
#include "incoming/register/U_Nota_Entrada_Detalhe_Ordem_Novo.h"
#include "incoming/register/U_Nota_Entrada_Detalhe_Outra_Tributacao_Novo.h"
#include "incoming/register/U_Consulta_Divergencia_Detalhe_Novo.h"
#include "incoming/register/U_Nota_Entrada_Detalhe_Custo_Novo.h"
#include "incoming/register/U_Nota_Entrada_Detalhe_Historico_Equipamento_Novo.h"
#include "incoming/register/U_Nota_Entrada_Detalhe_Tributacao_Novo.h"
#include "incoming/register/U_Nota_Entrada_Detalhe_Anexos_Novo.h"
#include "incoming/register/U_Nota_Entrada_Detalhe_OC_Novo.h"
#include "platform/data/Field.h"
#include "platform/hostdb/routines/PackageState.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/GridCx.h"
#include "platform/ui/Graphics.h"
#include "platform/ui/GridDBGrid.h"
#include "platform/rtl/Exceptions.h"
#include "platform/ui/Dialogs.h"

using namespace ui::testing;

// The user selects the edit's whole text and types over it.
inline void Digita(ui::Control& c, const QString& texto) {
    // Selecting and erasing first matters because typing would otherwise add to the text already
    // in the field.
    UserFocus(c);
    PressKey(c, Qt::Key_A, Qt::ControlModifier);
    PressKey(c, Qt::Key_Backspace);
    UserType(c, texto);
}

// The register stays null until Abre is called, and Campo, Altera and Novo use it unchecked, so
// Abre has to come first. Screens opened through Altera and Novo are normally left by cancelling,
// so a test that needs saved data must save within its steps.
class DetalheEntrada : public SessaoTeste {
  protected:
    void SetUp() override {
        SessaoTeste::SetUp();
        // A fixed clock keeps anything that depends on the date repeatable: the notes below are
        // dated 5 March 2024, six days before this "today".
        conexao->setServerClock(QDateTime(QDate(2024, 3, 11), QTime(9, 0)));
        // Rows that others refer to go in first, such as the country before the companies and the
        // entities before the suppliers. Some rows differ on purpose: DEMO is linked to company 1
        // but not to 9, supplier 20002 has situation 'A' while its entity is inactive, and client
        // 20001 shares an entity with supplier 20001 under another name and CNPJ. Suppliers 20003
        // and 20004 share both entity and CNPJ, so a search by that CNPJ finds two.
        for (const char* s : {
                 "INSERT INTO VELDA_FIS.PAIS (ID_PAIS, CODIGO_PAIS, NOME) VALUES (1, 1058, 'BRASIL')",
                 "INSERT INTO VELDA_FIN.INDICE (CODIGO_INDICE, DESCRICAO) VALUES (1, 'REAL')",
                 "INSERT INTO VELDA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, CGC, UF, ID_PAIS) VALUES (1, "
                 "'MATRIZ', '11222333000181', 'SP', 1)",
                 "INSERT INTO VELDA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, CGC, UF, ID_PAIS) VALUES (9, "
                 "'OUTRA', '11222333000900', 'SP', 1)",
                 "INSERT INTO VELDA.USUARIO_EMPRESA (USERNAME, CODIGO_EMPRESA) VALUES ('DEMO', 1)",
                 "INSERT INTO VELDA_FIS.MODELO_DOCUMENTO_EFD (ID_MODELO_DOCUMENTO_EFD, CODIGO, ELETRONICO, "
                 "SERIE_PADRAO, FORMATO_SERIE) VALUES (20001, '55', 1, '1', '000')",
                 "INSERT INTO VELDA_FIS.MODELO_DOCUMENTO_EFD (ID_MODELO_DOCUMENTO_EFD, CODIGO, ELETRONICO) "
                 "VALUES (20002, '01', 0)",
                 // Ordinary, own-issued return, fixed-asset ICMS credit.
                 "INSERT INTO VELDA_MAT.CATEGORIA_NOTA_ENTRADA (SEQUENCIAL_CATEGORIA_NOTA_ENT, DESCRICAO, ATIVA, "
                 "ID_MODELO_DOCUMENTO_EFD, ATUALIZA_ESTOQUE_ENTRADA, OBRIGATORIO_ORDEM_COMPRA, LIVRO_FISCAL) VALUES (20001, "
                 "'COMPRA', 1, 20001, 'S', 0, 1)",
                 "INSERT INTO VELDA_MAT.CATEGORIA_NOTA_ENTRADA (SEQUENCIAL_CATEGORIA_NOTA_ENT, DESCRICAO, ATIVA, "
                 "DEVOLUCAO, IMPRIME_NOTA_DEVOLUCAO, ID_MODELO_DOCUMENTO_EFD) VALUES (20002, 'DEVOLUCAO DE VENDA', "
                 "1, 1, 1, 20002)",
                 "INSERT INTO VELDA_MAT.CATEGORIA_NOTA_ENTRADA (SEQUENCIAL_CATEGORIA_NOTA_ENT, DESCRICAO, ATIVA, "
                 "CREDITO_ICMS_ATIVO_PERMANENTE, ID_MODELO_DOCUMENTO_EFD) VALUES (20003, 'ATIVO', 1, 1, 20002)",
                 "INSERT INTO VELDA_VEN.ENTIDADE (ID_ENTIDADE, RAZAO_SOCIAL, ATIVA, CPF_CNPJ) VALUES (20001, "
                 "'DISTRIBUIDORA AURORA LTDA', 1, '44555666000343')",
                 "INSERT INTO VELDA_VEN.ENTIDADE (ID_ENTIDADE, RAZAO_SOCIAL, ATIVA) VALUES (20002, "
                 "'TRANSPORTES PARADOS', 0)",
                 "INSERT INTO VELDA_VEN.ENTIDADE (ID_ENTIDADE, RAZAO_SOCIAL, ATIVA) VALUES (20003, "
                 "'SITIO DO PRODUTOR', 1)",
                 "INSERT INTO VELDA_MAT.FORNECEDOR (CODIGO_FORNECEDOR, ID_ENTIDADE, RAZAO_SOCIAL, CGC, UF, SITUACAO) "
                 "VALUES (20001, 20001, 'DISTRIBUIDORA AURORA LTDA', '44555666000343', 'SP', 'A')",
                 "INSERT INTO VELDA_MAT.FORNECEDOR (CODIGO_FORNECEDOR, ID_ENTIDADE, RAZAO_SOCIAL, CGC, UF, SITUACAO) "
                 "VALUES (20002, 20002, 'TRANSPORTES PARADOS', '99888777000100', 'MG', 'A')",
                 // Two suppliers of one CNPJ.
                 "INSERT INTO VELDA_MAT.FORNECEDOR (CODIGO_FORNECEDOR, ID_ENTIDADE, RAZAO_SOCIAL, CGC, UF, SITUACAO) "
                 "VALUES (20003, 20003, 'SITIO DO PRODUTOR', '12312312000155', 'PR', 'A')",
                 "INSERT INTO VELDA_MAT.FORNECEDOR (CODIGO_FORNECEDOR, ID_ENTIDADE, RAZAO_SOCIAL, CGC, UF, SITUACAO) "
                 "VALUES (20004, 20003, 'SITIO DO PRODUTOR FILIAL', '12312312000155', 'PR', 'A')",
                 "INSERT INTO VELDA_FIN.CLIENTE (CODIGO_CLIENTE, ID_ENTIDADE, RAZAO_SOCIAL, CGC, UF) VALUES "
                 "(20001, 20001, 'MERCADO BOM PRECO', '55666777000122', 'SP')",
                 // The first supplier's farm, and one of another producer.
                 "INSERT INTO VELDA_PEC.PROPRIEDADE_RURAL (SEQUENCIAL_PROPRIEDADE_RURAL, ID_ENTIDADE, NOME) "
                 "VALUES (20001, 20001, 'FAZENDA BOA VISTA')",
                 "INSERT INTO VELDA_PEC.PROPRIEDADE_RURAL (SEQUENCIAL_PROPRIEDADE_RURAL, ID_ENTIDADE, NOME) "
                 "VALUES (20002, 20003, 'SITIO VIZINHO')",
             })
            Sql(QString::fromUtf8(s));
        // The base session may already have a parameter row for company 1. Inserting just when
        // there is none avoids a duplicate, and the update that follows then works in either case.
        if (Valor(QStringLiteral("SELECT COUNT(*) FROM VELDA_VEN.PARAMETROS WHERE CODIGO_EMPRESA = 1")).toInt() == 0)
            Sql(QStringLiteral("INSERT INTO VELDA_VEN.PARAMETROS (CODIGO_EMPRESA) VALUES (1)"));
        Sql(QStringLiteral("UPDATE VELDA_VEN.PARAMETROS SET UTILIZA_NFE = 1, SERIE_DEVOLUCAO_SAIDA = '3', "
                           "ESPECIE_DEVOLUCAO_SAIDA = 'NFE' WHERE CODIGO_EMPRESA = 1"));
        // One note per situation (number = 100 + key), of the first supplier and the ordinary category.
        const struct {
            // Key of the note; the number shown to the user is derived from it in the loop below.
            int seq;
            const char* situacao;
        } notas[] = {{20001, "A"}, {20002, "D"}, {20003, "F"}, {20004, "C"}, {20005, "R"}, {20006, "O"}};
        // Key 20001 becomes note 101 (20001 - 19900) with situation 'A', and 20006 becomes 106
        // with 'O'. The notes are alike apart from key, number and situation, so a difference in
        // the screen's behaviour comes from the situation. They carry document model 20002
        // although their category points to 20001.
        for (const auto& n : notas)
            Sql(QStringLiteral("INSERT INTO VELDA_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPRESA, "
                               "NOTA_ENTRADA, SERIE, ESPECIE, DATA_ENTRADA, DATA_EMISSAO, CODIGO_FORNECEDOR, SITUACAO, "
                               "ORIGEM, CODIGO_INDICE, SEQUENCIAL_CATEGORIA_NOTA_ENT, VALOR_TOTAL, IMPORTADA, "
                               "ID_MODELO_DOCUMENTO_EFD) VALUES (%1, 1, %2, '2', 'NFE', DATE '2024-03-05', "
                               "DATE '2024-03-05', 20001, '%3', 'M', 1, 20001, 100, 0, 20002)")
                    .arg(n.seq)
                    .arg(n.seq - 19900)
                    .arg(QLatin1String(n.situacao)));
        conexao->commit();
        hostdb::routines::setScreenRights(*conexao, 0, 0, 0);
        // Company 1 owns the six notes and is the one DEMO is linked to, so the session has to
        // stand on it before the register opens.
        conexao->packageState(hostdb::routines::kEmpresaAtual) = 1;
        // The screens find the search form through its global, while the fixture keeps ownership
        // and frees it in TearDown.
        pesquisa = std::make_unique<TF_PesquisaGlobal5>(nullptr);
        F_PesquisaGlobal5 = pesquisa.get();
    }
    void TearDown() override {
        // The register is destroyed first, while the search form and the session it was opened
        // with still exist. Resetting is harmless in a test that never called Abre.
        registro.reset();
        F_Nota_Entrada_Novo = nullptr;
        F_PesquisaGlobal5 = nullptr;
        pesquisa.reset();
        SessaoTeste::TearDown();
    }
    void Abre() {
        AbreRegistroTodasSituacoes(registro);
    }
    // Dereferences the form's global unchecked, so call it while the detail screen exists, as
    // within the steps given to Altera or Novo.
    TF_Nota_Entrada_Detalhe_Novo& Detalhe() { return *F_Nota_Entrada_Detalhe_Novo; }
    // Reads the register's current row, including changes not yet posted, because the detail
    // screen edits that same query.
    data::Field* Campo(const char* nome) { return registro->Q_Nota_Entrada.FieldByName(QLatin1String(nome)); }
    // Opens the note for change and runs the test's steps on the screen; the screen is then left
    // without saving.
    void Altera(int nota, const std::function<void(TF_Nota_Entrada_Detalhe_Novo&)>& passos) {
        // Takes the note number, not the key: 101 finds the row with key 20001. A failed assertion
        // leaves this helper but not the calling test, which carries on with its next statement.
        ASSERT_TRUE(registro->Q_Nota_Entrada.Locate(QStringLiteral("NOTA_ENTRADA"), nota));
        dialogs.OnModal(QStringLiteral("TF_Nota_Entrada_Detalhe_Novo"), [&](ui::Form& f) {
            passos(static_cast<TF_Nota_Entrada_Detalhe_Novo&>(f));
            // The steps may have closed the screen themselves, by saving for instance. Then
            // nothing is left to cancel, and mrNone adds no result of its own.
            if (!f.Visible()) return int(ui::mrNone);
            // The Yes is readied before the cancel and the close, so a question raised by either
            // finds its answer. With this fixture's data, note 102 is the one in situation 'D'.
            if (Campo("SITUACAO")->AsString() == QLatin1String("D")) dialogs.Answer(ui::mrYes);
            // Drops the edit still in progress, so the next Altera or Novo starts from a register
            // that is browsing.
            if (registro->Q_Nota_Entrada.State() != data::dsBrowse) registro->Q_Nota_Entrada.Cancel();
            return int(ui::mrCancel);
        });
        // Calls the handler directly, so the button's own enabled state does not stop it; Novo
        // goes through a simulated click instead.
        registro->B_AlteraClick(*registro->B_Altera);
    }
    void Novo(const std::function<void(TF_Nota_Entrada_Detalhe_Novo&)>& passos) {
        // Works like Altera but needs no row located first, since the screen opens on a new
        // record.
        dialogs.OnModal(QStringLiteral("TF_Nota_Entrada_Detalhe_Novo"), [&](ui::Form& f) {
            passos(static_cast<TF_Nota_Entrada_Detalhe_Novo&>(f));
            if (!f.Visible()) return int(ui::mrNone);
            // Cancelling discards the unsaved new row and returns the register to browsing.
            if (registro->Q_Nota_Entrada.State() != data::dsBrowse) registro->Q_Nota_Entrada.Cancel();
            return int(ui::mrCancel);
        });
        UserClick(*registro->B_Novo);
    }
    void Renderiza(ui::Form& f, const QString& nome) {
        const QString saida = qEnvironmentVariable("CORVANA_TEST_OUTPUT");
        // Without the environment variable both the picture and the layout check are skipped, so
        // layout faults show up just in runs that set it.
        if (saida.isEmpty()) return;
        QDir().mkpath(saida);
        EXPECT_TRUE(f.RenderToPng(saida + QLatin1Char('/') + nome));
        ExpectCleanLayout(f);
    }
    int Auditorias() {
        // Counts the change entries of the whole log, whatever note they belong to, so a test
        // should compare the count before and after its action.
        return Valor(QStringLiteral("SELECT COUNT(*) FROM VELDA.LOG_VELDA WHERE OBSERVACAO LIKE '(Alteração)%'"))
            .toInt();
    }
    // Declared before the register because members are destroyed in reverse order, which keeps the
    // search form alive longer than the register, as TearDown does.
    std::unique_ptr<TF_PesquisaGlobal5> pesquisa;
    std::unique_ptr<TF_Nota_Entrada_Novo> registro;
};
