// The print dialog "Impressão" the register shows before it prints an incoming note: the customer is
// checked unless the billing method is "METODO_C", the customer CGC and the rural property are
// completed, the row is stored, and a failed store or a cancel leave the clerk where they were.

#include <QDir>
#include <functional>
#include <memory>

#include "core/U_Exportacoes.h"
#include "core/U_PesquisaGlobal2.h"
#include "edoc/factory/U_GerenciadorEDoc.h"
#include "incoming/items/U_Nota_Entrada_Impressao.h"
#include "incoming/register/U_Nota_Entrada_Novo.h"
#include "incoming/tests/RegistroEntradaTeste.h"
#include "platform/data/Field.h"
#include "platform/ui/Application.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/StdCtrls.h"

using namespace ui::testing;

namespace {

// What the configured print routine was handed.
struct Impressao {
    // A count rather than a flag, so a test can tell no print (0) from one (1) and from a second,
    // unwanted one (2).
    int chamadas = 0;
    int nota = 0;
    bool comImpressora = false;
};
// Shared by the whole file because the print routine below is a free function with no object to
// write to. SetUp resets it, and the tests that loop over cases reset it again before each case.
Impressao impressao;
void ImprimeNotaEntradaTeste(TF_Nota_Entrada_Novo*, textprint::TRDprint* rd, int nota) {
    ++impressao.chamadas;
    impressao.nota = nota;
    impressao.comImpressora = rd != nullptr;
}

// Each test starts with the register open, electronic invoices off and the test print routine both
// registered and configured. A test sets the billing method, then calls Imprime with the steps to
// perform inside the modal dialog, and compares the register's row (Nota) with the stored one
// (Valor).
class ImpressaoNotaEntrada : public RegistroEntradaDemo {
  protected:
    void SetUp() override {
        RegistroEntradaDemo::SetUp();
        pesquisa = std::make_unique<TF_PesquisaGlobal2>(nullptr);
        // The global only aliases the form that the fixture owns, so TearDown sets it to null
        // before destroying the form; otherwise it would dangle between tests.
        F_PesquisaGlobal2 = pesquisa.get();
        impressao = Impressao();
        // The key must equal the text put into IMPRIME_NOTA_ENTRADA below, since that column is
        // how the register finds the routine to call.
        TabelaExportacoes<TImpressaoNotaEntrada>::Instancia().Registra("ex_nota_entrada_teste",
                                                                       &ImprimeNotaEntradaTeste);
        Sql("UPDATE VELDA.CONFIG_VELDA SET IMPRIME_NOTA_ENTRADA = 'ex_nota_entrada_teste'");
        // Exceptions that reach the application are collected instead of shown. The failed store
        // expects exactly one entry here, and the CGC test expects none.
        ui::Application::Instance().OnException = [this](const std::exception& e) {
            erros << QString::fromUtf8(e.what());
        };
        AbreRegistroTodasSituacoes(registro);
        // Set after the register has opened, so that opening cannot overwrite it. The electronic
        // invoice tests switch it to 1 themselves.
        registro->utiliza_nfe = 0;
    }
    void TearDown() override {
        // The handler captures this fixture, so it must go before the fixture does.
        ui::Application::Instance().OnException = nullptr;
        // The table is a shared instance that outlives the test, so the entry is overwritten with
        // null rather than left pointing at the test routine.
        TabelaExportacoes<TImpressaoNotaEntrada>::Instancia().Registra("ex_nota_entrada_teste", nullptr);
        F_PesquisaGlobal2 = nullptr;
        pesquisa.reset();
        RegistroEntradaDemo::TearDown();
    }
    // Commits at once, so a later rollback on the connection cannot take the prepared data away.
    void Sql(const QString& sql) {
        data::Query q(&Data_Base());
        q.SQL().SetText(sql);
        q.ExecSQL();
        conexao->commit();
    }
    // Reads the first column of the first row from the database itself, which shows what was
    // really stored whatever the register's dataset holds.
    QVariant Valor(const QString& sql) {
        data::Query q(&Data_Base());
        q.SQL().SetText(sql);
        q.Open();
        return q.Fields(0)->Value();
    }
    // The tests call this after SetUp has opened the register, so the method has to take effect
    // without reopening it. The text is pasted between quotes and must contain none.
    void Metodo(const char* metodo) {
        Sql(QStringLiteral("UPDATE VELDA.CONFIG_VELDA SET CALCULO_FATURAMENTO = '%1'")
                .arg(QLatin1String(metodo)));
    }
    // A field of the register's current row, unsaved edits included. After a failed store it can
    // hold 18000 while Valor still finds null.
    data::Field* Nota(const char* campo) {
        return registro->Q_Nota_Entrada.FieldByName(QLatin1String(campo));
    }
    // The register's print action on the note, the dialog driven by `passos`; the dialog is shown once.
    void Imprime(int nota, const std::function<void(TF_Nota_Entrada_Impressao&)>& passos) {
        // A failed ASSERT leaves only this helper, not the calling test: the dialog is then never
        // opened and `passos` never runs.
        ASSERT_TRUE(registro->Q_Nota_Entrada.Locate(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"), nota));
        bool mostrou = false;
        // Runs in place of the modal loop. What the steps leave in ModalResult is returned to the
        // register as the dialog's answer, so a step list that ends with mrNone would not be a
        // real way to close it.
        dialogs.OnModal(QStringLiteral("TF_Nota_Entrada_Impressao"), [&](ui::Form& f) {
            mostrou = true;
            passos(static_cast<TF_Nota_Entrada_Impressao&>(f));
            return f.ModalResult();
        });
        registro->b_imprime_notaClick(*registro);
        // Without this check a dialog that never opened would let the test pass, because the
        // expectations inside `passos` would simply not run.
        EXPECT_TRUE(mostrou);
    }
    // Replaces what the edit holds, as the clerk selecting it all and typing over it.
    static void Digita(ui::Control& edit, const QString& texto) {
        UserFocus(edit);
        PressKey(edit, Qt::Key_A, Qt::ControlModifier);
        PressKey(edit, Qt::Key_Delete);
        // An empty text leaves the edit cleared, which is how the property is removed. Focus stays
        // in the edit, so whatever happens on leaving it waits until the focus moves or a button
        // is clicked.
        if (!texto.isEmpty()) UserType(edit, texto);
    }
    void Renderiza(ui::Form& f, const QString& nome) {
        QDir().mkpath(OutputDir());
        EXPECT_TRUE(f.RenderToPng(QDir(OutputDir()).filePath(nome)));
        ExpectCleanLayout(f);
    }
    std::unique_ptr<TF_PesquisaGlobal2> pesquisa;
    QStringList erros;
};

TEST_F(ImpressaoNotaEntrada, AnUnknownCustomerIsRefusedWithTheDialogOpenExceptUnderMethodC) {
    struct Caso {
        const char* metodo;
        bool clienteVisivel;
        bool recusa;
    };
    // The refused case runs first and the printed one last, because the checks after the loop read
    // the record left by METODO_C.
    for (const Caso c : {Caso{"METODO_B", true, true}, Caso{"METODO_C", false, false}}) {
        SCOPED_TRACE(c.metodo);
        Metodo(c.metodo);
        impressao = Impressao();
        dialogs.ClearCalls();
        Imprime(28860, [&](TF_Nota_Entrada_Impressao& d) {
            EXPECT_EQ(d.DBEdit1->Visible(), c.clienteVisivel);
            EXPECT_EQ(d.b_Cliente->Visible(), c.clienteVisivel);
            // The note's carrier is named on show.
            EXPECT_EQ(d.lblTransportadora->Caption(), QStringLiteral("Transportadora Planalto Ltda"));
            if (c.clienteVisivel) {
                Renderiza(d, QStringLiteral("incoming_impressao_nota.png"));
                Digita(*d.DBEdit1, QStringLiteral("999999"));
            }
            UserClick(*d.B_OK);
            if (c.recusa) {
                EXPECT_EQ(dialogs.Texts(), QStringList{QStringLiteral("Cliente não cadastrado !")});
                EXPECT_EQ(dialogs.LastMessage()->type, ui::mtError);
                EXPECT_EQ(d.ModalResult(), ui::mrNone) << "the dialog stays open";
                EXPECT_EQ(Nota("CODIGO_CLIENTE")->AsInteger(), 999999) << "what was typed stays";
                // The refused OK left the dialog open with 999999 in the row. Cancelling closes it
                // and drops that edit, so the next case starts from the stored note.
                UserClick(*d.B_Cancela);
            } else {
                EXPECT_EQ(d.ModalResult(), ui::mrOk);
            }
        });
        // The stored customer is null in both cases for different reasons: under METODO_B the
        // typed code was dropped, under METODO_C none was asked for and the note was stored
        // without one.
        EXPECT_EQ(impressao.chamadas, c.recusa ? 0 : 1);
        EXPECT_TRUE(
            Valor("SELECT CODIGO_CLIENTE FROM VELDA_MAT.NOTA_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = 28860")
                .isNull());
    }
    // OK printed the note through the configured routine, with the register's printer.
    EXPECT_EQ(impressao.nota, 28860);
    EXPECT_TRUE(impressao.comImpressora);
}

TEST_F(ImpressaoNotaEntrada, TheCustomerCgcIsCompletedFromTheSupplierOnlyWhenEmpty) {
    Metodo("METODO_B");
    struct Caso {
        int nota;
        const char* cliente;  // typed, or kept
        const char* cgc;
    };
    // 28860 has no customer: its supplier's CNPJ is also a customer's. 28861's customer has its own.
    for (const Caso c : {Caso{28860, "18000", "72111222000192"}, Caso{28861, nullptr, "12345678909"}}) {
        SCOPED_TRACE(c.nota);
        Imprime(c.nota, [&](TF_Nota_Entrada_Impressao& d) {
            // A null customer means that nothing is typed: 28861 keeps the customer it has, and
            // its CGC must come through OK unchanged.
            if (c.cliente) {
                Digita(*d.DBEdit1, QLatin1String(c.cliente));
                // Moving the focus away ends the edit of the code, and only then is the customer's
                // name expected beside it.
                UserFocus(*d.DBEdit2);
                EXPECT_EQ(d.DBText1->Caption(), QStringLiteral("Mercado Vila Nova Ltda"));
            }
            UserClick(*d.B_OK);
            EXPECT_EQ(d.ModalResult(), ui::mrOk);
        });
        EXPECT_EQ(Nota("CGC_CLIENTE")->AsString(), QLatin1String(c.cgc));
    }
    EXPECT_EQ(Valor("SELECT CODIGO_CLIENTE FROM VELDA_MAT.NOTA_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = 28860")
                  .toInt(),
              18000);
    // The exception handler swallows errors, so a failure during the store would go unnoticed
    // without this.
    EXPECT_TRUE(erros.isEmpty()) << erros.join(QLatin1Char('\n')).toStdString();
}

// The three parts work on the same note in sequence, and each depends on what the one before
// stored: null after method C, 28861 after method A, null again after METODO_B.
TEST_F(ImpressaoNotaEntrada, ThePropertyComesFromTheBillingMethodsRegisterAndAClearedOneEmptiesTheNote) {
    const QString propriedade = QStringLiteral(
        "SELECT ID_PROPRIEDADE_RURAL FROM VELDA_MAT.NOTA_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = 28861");
    // Method C: the note's cooperative property is proposed with its address; cleared, the note loses it.
    Metodo("METODO_C");
    Imprime(28861, [&](TF_Nota_Entrada_Impressao& d) {
        EXPECT_TRUE(d.Edit_Propriedade->Visible());
        EXPECT_EQ(d.Edit_Propriedade->Text(), QStringLiteral("28862"));
        Digita(*d.Edit_Propriedade, QString());
        UserClick(*d.B_OK);
        EXPECT_EQ(d.ModalResult(), ui::mrOk);
    });
    EXPECT_TRUE(Valor(propriedade).isNull());

    // Method A: the ranch register; the exit names the property and writes it to the note.
    Metodo("METODO_A");
    Sql("UPDATE VELDA_MAT.NOTA_ENTRADA SET ID_PROPRIEDADE_RURAL = 28860 WHERE SEQUENCIAL_NOTA_ENTRADA = "
        "28861");
    // The update went past the open dataset, which still holds the row as method C left it.
    // Reopening makes the dialog see property 28860.
    registro->Q_Nota_Entrada.Close();
    registro->Q_Nota_Entrada.Open();
    Imprime(28861, [&](TF_Nota_Entrada_Impressao& d) {
        EXPECT_EQ(d.Edit_Propriedade->Text(), QStringLiteral("28860"));
        EXPECT_EQ(d.lblPropriedade->Caption(), QStringLiteral("Sitio Agua Limpa - Estrada do Cerne km 12"));
        Digita(*d.Edit_Propriedade, QStringLiteral("28861"));
        UserFocus(*d.DBEdit2);
        EXPECT_EQ(d.lblPropriedade->Caption(), QStringLiteral("Fazenda Santa Rita - Rod. PR-445 km 30"));
        // The field already has the new property before OK is clicked, so leaving the edit is what
        // writes it to the row; the database gets it with OK.
        EXPECT_EQ(Nota("ID_PROPRIEDADE_RURAL")->AsInteger(), 28861);
        Renderiza(d, QStringLiteral("incoming_impressao_nota_propriedade.png"));
        UserClick(*d.B_OK);
        EXPECT_EQ(d.ModalResult(), ui::mrOk) << dialogs.Texts().join(QLatin1Char('|')).toStdString();
    });
    EXPECT_EQ(Valor(propriedade).toInt(), 28861);

    // Any other method: no property on the dialog, and OK leaves the note without one.
    Metodo("METODO_B");
    Imprime(28861, [&](TF_Nota_Entrada_Impressao& d) {
        EXPECT_FALSE(d.Edit_Propriedade->Visible());
        EXPECT_TRUE(d.Edit_Propriedade->Text().isEmpty());
        UserClick(*d.B_OK);
    });
    // Method A stored 28861 just before, so null here proves that OK overwrote the property and
    // did not merely skip it.
    EXPECT_TRUE(Valor(propriedade).isNull());
}

TEST_F(ImpressaoNotaEntrada, CancelOrAFailedStoreKeepTheDatabaseAndAFailedStoreKeepsTheEdits) {
    Metodo("METODO_B");
    const QString cliente = QStringLiteral(
        "SELECT CODIGO_CLIENTE FROM VELDA_MAT.NOTA_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = 28860");
    // Cancel: the edits the dialog began are dropped and nothing prints.
    Imprime(28860, [&](TF_Nota_Entrada_Impressao& d) {
        Digita(*d.DBEdit1, QStringLiteral("18000"));
        UserClick(*d.B_Cancela);
        EXPECT_EQ(d.ModalResult(), ui::mrCancel);
    });
    // Browse state shows that the edit was cancelled, not left pending for the next store to pick
    // up.
    EXPECT_EQ(registro->Q_Nota_Entrada.State(), data::dsBrowse);
    EXPECT_TRUE(Nota("CODIGO_CLIENTE")->IsNull());
    EXPECT_EQ(impressao.chamadas, 0);

    // The database refuses the note: the error shows, the dialog stays with the row in edit as typed.
    registro->Upd_Nota_Entrada.ModifySQL().SetText(
        QStringLiteral("BEGIN RAISE_APPLICATION_ERROR(-20001, 'Nota bloqueada por outro usuario'); END;"));
    // The update statement is now a block that raises an error, so the checks in the dialog pass
    // and the store fails in the database itself.
    Imprime(28860, [&](TF_Nota_Entrada_Impressao& d) {
        Digita(*d.DBEdit1, QStringLiteral("18000"));
        UserClick(*d.B_OK);
        // Must be an ASSERT, since first() below needs an element. If it fails, the remaining
        // steps, Cancel included, are skipped.
        ASSERT_EQ(erros.size(), 1);
        EXPECT_TRUE(erros.first().contains(QStringLiteral("Nota bloqueada por outro usuario")));
        EXPECT_EQ(d.ModalResult(), ui::mrNone);
        EXPECT_EQ(registro->Q_Nota_Entrada.State(), data::dsEdit);
        EXPECT_EQ(Nota("CODIGO_CLIENTE")->AsInteger(), 18000);
        // The CGC was completed before the store was tried, and the failure does not undo it: the
        // row keeps both the typed and the derived value.
        EXPECT_EQ(Nota("CGC_CLIENTE")->AsString(), QStringLiteral("72111222000192"));
        UserClick(*d.B_Cancela);
    });
    EXPECT_TRUE(Valor(cliente).isNull());
    EXPECT_EQ(impressao.chamadas, 0);
}

TEST_F(ImpressaoNotaEntrada,
       WithElectronicInvoicesACategoryThatDoesNotPrintNotesWarnsAndPrintsOnlyInTestEnvironment) {
    Metodo("METODO_C");
    struct Caso {
        int ambiente;
        int impressoes;
    };
    // Environment 1 warns and prints nothing, environment 2 gives the same warning and still
    // prints once.
    for (const Caso c : {Caso{1, 0}, Caso{2, 1}}) {
        SCOPED_TRACE(c.ambiente);
        registro->utiliza_nfe = 1;
        registro->tipo_ambiente = c.ambiente;
        impressao = Impressao();
        dialogs.ClearCalls();
        Imprime(28860, [&](TF_Nota_Entrada_Impressao& d) { UserClick(*d.B_OK); });
        ASSERT_EQ(dialogs.Texts().size(), 1);
        EXPECT_EQ(
            dialogs.Texts().first(),
            QStringLiteral("Não foi possível gerar o arquivo NF-e!\rA opção Imprime notas do cadastro de "
                           "Categoria de nota de entrada, codigo 18000, deve ser marcada."));
        EXPECT_EQ(impressao.chamadas, c.impressoes);
    }
    // No routine configured: the register says so.
    registro->utiliza_nfe = 0;
    // The register stays open, so the missing routine has to be noticed when printing, not when
    // the register opens.
    Sql("UPDATE VELDA.CONFIG_VELDA SET IMPRIME_NOTA_ENTRADA = NULL");
    dialogs.ClearCalls();
    Imprime(28860, [&](TF_Nota_Entrada_Impressao& d) { UserClick(*d.B_OK); });
    EXPECT_EQ(dialogs.Texts(), QStringList{QStringLiteral("Não foi possível executar a impressão da nota!")});
}

// Records what the register asks of the document manager.
class GerenciadorGravador : public IImplementsEdoc {
  public:
    // Keeps a reference to the test's list, which must outlive the manager because the destructor
    // writes to it too.
    explicit GerenciadorGravador(QStringList& chamadas) : chamadas_(chamadas) {}
    // Puts the release in the same list as the calls, so the test checks both that the manager is
    // destroyed and that this comes after the NF-e.
    ~GerenciadorGravador() override { chamadas_ << QStringLiteral("liberado"); }
    // The empty overrides leave no entry, so a call to one of them would not show in the list.
    void parametroControleDataFaturamento(int, const QString&, int) override {}
    void gerenciarRomaneio() override {}
    void gerenciarCTe() override {}
    void gerenciarMDFe() override {}
    void gerenciarViagem() override {}
    void gerenciarNFSe(int) override {}
    void gerenciarOrdemCompra(int) override {}
    TNFe gerenciarNFe(int id) override {
        chamadas_ << QStringLiteral("NFe %1").arg(id);
        return {};
    }
    void fncSetIdentificador(const QString& id) override { chamadas_ << id; }
    void fncSetEmitenteCTe(double) override {}
    data::Query* selecionarNFe() override { return nullptr; }
    data::Query* selecionarCTe() override { return nullptr; }

  private:
    QStringList& chamadas_;
};

TEST_F(ImpressaoNotaEntrada, ACategoryThatPrintsNotesHandsTheNotesNFeToTheManager) {
    Metodo("METODO_C");
    // Category 18000 is the one the warning in the previous test names for this note. With the
    // option set, the same print must go through without a warning.
    Sql("UPDATE VELDA_MAT.CATEGORIA_NOTA_ENTRADA SET IMPRIME_NOTA_DEVOLUCAO = 1 WHERE "
        "SEQUENCIAL_CATEGORIA_NOTA_ENT = "
        "18000");
    Sql("UPDATE VELDA_MAT.NOTA_ENTRADA SET ID_NOTA_FISCAL = 28860 WHERE SEQUENCIAL_NOTA_ENTRADA = 28860");
    // The note was changed by direct SQL, so the dataset is reopened to pick up its NF-e number.
    registro->Q_Nota_Entrada.Close();
    registro->Q_Nota_Entrada.Open();
    QStringList chamadas;
    // Hands over a bare pointer: the register has to delete it, and the "liberado" entry is the
    // proof that it does.
    registro->CriaGerenciador = [&](double empresa) {
        chamadas << QStringLiteral("empresa %1").arg(empresa);
        return new GerenciadorGravador(chamadas);
    };
    registro->utiliza_nfe = 1;
    registro->tipo_ambiente = 1;
    Imprime(28860, [&](TF_Nota_Entrada_Impressao& d) { UserClick(*d.B_OK); });
    // The order matters as much as the content: created for the company, given its identifier,
    // asked for the NF-e, then released.
    EXPECT_EQ(chamadas, (QStringList{"empresa 1", "Ex_F_Nota_Entrada_Novo", "NFe 28860", "liberado"}));
    EXPECT_TRUE(dialogs.Texts().isEmpty());
    EXPECT_EQ(impressao.chamadas, 0) << "production: the NF-e is the printout";
}

}  // namespace
