// The register and its header detail as the XML import uses them: the list's filters at showing, the
// change action that opens the current note in the detail, and the check and close of an imported note.

#include <QDateTime>

#include "platform/ui/DBCtrls.h"
#include "platform/ui/StdCtrls.h"

#include "core/tests/SessaoTeste.h"
#include "incoming/U_Dados_XML_Novo.h"
#include "incoming/U_Nota_Entrada_Detalhe_Novo.h"
#include "incoming/U_Nota_Entrada_Novo.h"
#include "platform/data/Field.h"
#include "platform/hostdb/routines/PackageState.h"
#include "platform/rtl/Exceptions.h"

using namespace ui::testing;

namespace {

// Seeds four notes for company 1, builds the register over them and drives it through its own
// handlers. One test reads the list as it stands after showing, then runs the change action on a
// supplier's note and on a customer's return, reading the detail while it is modal. The other
// calls the detail's check directly on a note chosen by its sequence number, without showing the
// register. The import flag and the closing check are shared state outside the fixture, so
// TearDown puts both back before the next test.
class RegistroEntrada : public SessaoTeste {
  protected:
    void SetUp() override {
        SessaoTeste::SetUp();
        // The list's sixty days count back from this clock: from 20 March 2024 they reach 20
        // January, so the March notes fall inside and note 103 of 1 December 2023, 110 days back,
        // falls outside.
        conexao->setServerClock(QDateTime(QDate(2024, 3, 20), QTime(9, 0)));
        Sql("INSERT INTO VELDA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, CGC, UF) VALUES (1, 'MATRIZ', '11222333000181', 'SP')");
        Sql("INSERT INTO VELDA_MAT.FORNECEDOR (CODIGO_FORNECEDOR, RAZAO_SOCIAL, CGC) VALUES (500, 'DISTRIBUIDORA AURORA LTDA', '44555666000199')");
        Sql("INSERT INTO VELDA_FIN.CLIENTE (CODIGO_CLIENTE, RAZAO_SOCIAL, CGC) VALUES (70, 'MERCADO BOM PRECO', '55666777000122')");
        // Open, closed, too old, a return.
        Sql("INSERT INTO VELDA_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPRESA, NOTA_ENTRADA, DATA_ENTRADA, "
            "CODIGO_FORNECEDOR, SITUACAO) VALUES (1, 1, 101, DATE '2024-03-10', 500, NULL)");
        Sql("INSERT INTO VELDA_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPRESA, NOTA_ENTRADA, DATA_ENTRADA, "
            "CODIGO_FORNECEDOR, SITUACAO) VALUES (2, 1, 102, DATE '2024-03-11', 500, 'F')");
        Sql("INSERT INTO VELDA_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPRESA, NOTA_ENTRADA, DATA_ENTRADA, "
            "CODIGO_FORNECEDOR, SITUACAO) VALUES (3, 1, 103, DATE '2023-12-01', 500, NULL)");
        // The return names a customer and leaves the supplier null, and its status 'D' keeps it in
        // the list where 'F' drops note 102.
        Sql("INSERT INTO VELDA_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPRESA, NOTA_ENTRADA, DATA_ENTRADA, "
            "CODIGO_CLIENTE, SITUACAO, DEVOLUCAO) VALUES (4, 1, 104, DATE '2024-03-12', 70, 'D', 1)");
        // Committed so that the rollback in the closing test can undo only what the check itself
        // left uncommitted, not these rows.
        conexao->commit();
        hostdb::routines::setScreenRights(*conexao, 0, 0, 0);
        conexao->packageState(hostdb::routines::kEmpresaAtual) = 1;
        registro = std::make_unique<TF_Nota_Entrada_Novo>(nullptr);
        F_Nota_Entrada_Novo = registro.get();
    }
    void TearDown() override {
        // The global is a plain pointer to the form the fixture owns, so it is cleared before the
        // form is destroyed.
        F_Nota_Entrada_Novo = nullptr;
        registro.reset();
        NotaImportadaXML = false;
        TF_Nota_Entrada_Detalhe_Novo::VerificacaoFechamento = nullptr;
        SessaoTeste::TearDown();
    }
    std::unique_ptr<TF_Nota_Entrada_Novo> registro;
};

TEST_F(RegistroEntrada, TheListShowsTheLastSixtyDaysOpenNotesAndTheDetailOpensTheCurrentOne) {
    EXPECT_EQ(F_Dados_XML_Novo, registro->Dados_XML);
    ASSERT_NE(F_Nota_Entrada_Detalhe_Novo, nullptr);
    registro->FormShow(*registro);
    QStringList notas;
    for (registro->Q_Nota_Entrada.First(); !registro->Q_Nota_Entrada.Eof(); registro->Q_Nota_Entrada.Next())
        notas << registro->Q_Nota_Entrada.FieldByName(QStringLiteral("NOTA_ENTRADA"))->AsString();
    EXPECT_EQ(notas, (QStringList{QStringLiteral("101"), QStringLiteral("104")}));

    const struct {
        int nota;
        const char *rotulo, *codigo, *razao;
    } casos[] = {{101, "Fornecedor", "500", "DISTRIBUIDORA AURORA LTDA"}, {104, "Cliente", "70", "MERCADO BOM PRECO"}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nota);
        ASSERT_TRUE(registro->Q_Nota_Entrada.Locate(QStringLiteral("NOTA_ENTRADA"), c.nota));
        NotaImportadaXML = true;
        // Filled by the handler while the detail is open and compared after it has closed; if the
        // dialog did not open they would stay empty and the comparisons would fail.
        QString rotulo, codigo, razao;
        dialogs.OnModal(QStringLiteral("TF_Nota_Entrada_Detalhe_Novo"), [&](ui::Form& f) {
            auto& d = static_cast<TF_Nota_Entrada_Detalhe_Novo&>(f);
            rotulo = d.Label1->Caption();
            codigo = d.DBEdit1->Text();
            razao = d.DBText1->Caption();
            return int(ui::mrCancel);
        });
        // The action works on the row Locate made current, and the flag set above must be down
        // again once it returns, even though the detail was cancelled.
        registro->B_AlteraClick(*registro);
        EXPECT_FALSE(NotaImportadaXML);
        EXPECT_EQ(rotulo, QString::fromLatin1(c.rotulo));
        EXPECT_EQ(codigo, QString::fromLatin1(c.codigo));
        EXPECT_EQ(razao, QString::fromLatin1(c.razao));
    }
}

TEST_F(RegistroEntrada, TheImportedNoteIsCheckedAndClosed) {
    NotaImportadaXML = true;
    // The check finds its note through this number, not through the register's current row.
    F_Nota_Entrada_Detalhe_Novo->SequenceNotaEntradaImportacao = 1;
    // A refusal of the check leaves the note open.
    TF_Nota_Entrada_Detalhe_Novo::VerificacaoFechamento = [](double) { throw rtl::Exception(QStringLiteral("Nota divergente")); };
    EXPECT_THROW(F_Nota_Entrada_Detalhe_Novo->b_conferir_notaClick(*F_Nota_Entrada_Detalhe_Novo), rtl::Exception);
    EXPECT_TRUE(Valor(QStringLiteral("SELECT SITUACAO FROM VELDA_MAT.NOTA_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = 1")).isNull());
    TF_Nota_Entrada_Detalhe_Novo::VerificacaoFechamento = nullptr;
    F_Nota_Entrada_Detalhe_Novo->b_conferir_notaClick(*F_Nota_Entrada_Detalhe_Novo);
    // A status written but not committed would go back to null here, so reading 'F' afterwards
    // proves the check commits by itself.
    conexao->rollback();  // committed at once
    EXPECT_EQ(Valor(QStringLiteral("SELECT SITUACAO FROM VELDA_MAT.NOTA_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = 1")).toString(),
              QStringLiteral("F"));
}

}  // namespace
