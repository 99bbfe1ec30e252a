// Record forms of both generations editing a bank row of their caller's cached query: saving in a
// transaction with the OnCommit hook, the unsaved-changes question, read-only mode and its undo,
// deleting, consulting and the exit check of the focused edit.

#include <QDir>
#include <memory>

#include "core/C_DetailGrid2.h"
#include "core/C_DetailGrid5.h"
#include "core/tests/SessaoTeste.h"
#include "platform/data/DataSource.h"
#include "platform/data/Query.h"
#include "platform/hostdb/routines/PackageState.h"
#include "platform/rtl/Exceptions.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/GridDBGrid.h"

namespace {

// The caller's side: a cached query of the banks and its data source.
struct Bancos {
    data::Query Q{&Data_Base(), "Q_Banco"};
    data::UpdateSQL U{"U_Banco"};
    data::DataSource DS{&Q};
    Bancos() {
        Q.SQL().SetText(QStringLiteral("SELECT CODIGO_BANCO, NOME FROM VELDA_FIN.BANCO ORDER BY CODIGO_BANCO"));
        Q.SetCachedUpdates(true);
        U.InsertSQL().SetText(QStringLiteral("INSERT INTO VELDA_FIN.BANCO (CODIGO_BANCO, NOME) VALUES (:CODIGO_BANCO, :NOME)"));
        U.ModifySQL().SetText(QStringLiteral("UPDATE VELDA_FIN.BANCO SET NOME = :NOME WHERE CODIGO_BANCO = :OLD_CODIGO_BANCO"));
        U.DeleteSQL().SetText(QStringLiteral("DELETE FROM VELDA_FIN.BANCO WHERE CODIGO_BANCO = :OLD_CODIGO_BANCO"));
        Q.SetUpdateObject(&U);
        Q.Open();
    }
};

// The record form a derived screen builds: two edits, a child grid and a button of its own.
template <class Base>
class Detalhe : public Base {
public:
    explicit Detalhe(data::DataSource* ds) : Base(nullptr, QStringLiteral("F_Banco")) {
        this->SetCaption(QStringLiteral("Banco"));
        Codigo = new ui::DBEdit(this, QStringLiteral("DBEdit1"), this);
        Codigo->SetBounds(8, 60, 80, 21);
        Codigo->Bind(ds, QStringLiteral("CODIGO_BANCO"));
        Nome = new ui::DBEdit(this, QStringLiteral("DBEdit2"), this);
        Nome->SetBounds(8, 90, 200, 21);
        Nome->Bind(ds, QStringLiteral("NOME"));
        Filhos = new ui::DBGrid(this, QStringLiteral("DBGrid1"), this);
        Filhos->SetBounds(8, 120, 300, 100);
        B_Extra = CriaBotao(this, this->ToolBar1, QStringLiteral("B_Extra"), QStringLiteral("E&xtra"));
        this->OnShow = [this](ui::Component& s) {
            ++mostrado;
            Base::FormShow(s);
        };
    }
    ui::DBEdit* Codigo;
    ui::DBEdit* Nome;
    ui::DBGrid* Filhos;
    ui::SpeedButton* B_Extra;
    int mostrado = 0;
};

template <class T>
class DetalheTeste : public SessaoTeste {
protected:
    void SetUp() override {
        SessaoTeste::SetUp();
        Sql(QStringLiteral("INSERT INTO VELDA_FIN.BANCO (CODIGO_BANCO, NOME) VALUES (1, 'BANCO DO BRASIL')"));
        Sql(QStringLiteral("INSERT INTO VELDA_FIN.BANCO (CODIGO_BANCO, NOME) VALUES (237, 'BRADESCO')"));
        Sql(QStringLiteral("COMMIT"));  // the session is one Oracle session: a rollback would take them too
        hostdb::routines::setScreenRights(*conexao, 0, 0, 0);
        bancos = std::make_unique<Bancos>();
        form.reset(CriaForm<Detalhe<T>>(&bancos->DS));
    }
    void TearDown() override {
        form.reset();
        bancos.reset();
        SessaoTeste::TearDown();
    }
    int Contagem(const QString& where = QStringLiteral("1 = 1")) {
        return Valor(QStringLiteral("SELECT COUNT(*) FROM VELDA_FIN.BANCO WHERE ") + where).toInt();
    }
    QString NomeNoBanco(int codigo) {
        return Valor(QStringLiteral("SELECT NOME FROM VELDA_FIN.BANCO WHERE CODIGO_BANCO = %1").arg(codigo)).toString();
    }
    std::unique_ptr<Bancos> bancos;
    std::unique_ptr<Detalhe<T>> form;
};

using Geracoes = ::testing::Types<TF_DetailGrid2, TF_DetailGrid5>;
TYPED_TEST_SUITE(DetalheTeste, Geracoes);

}  // namespace

TYPED_TEST(DetalheTeste, AFailedSaveStaysOpenInEditWithNothingCommitted) {
    struct Caso {
        const char* nome;
        int codigo;
        bool falhaNoHook;
    };
    for (const Caso& caso : {Caso{"duplicate key in the database", 237, false}, Caso{"the OnCommit work fails", 341, true}}) {
        SCOPED_TRACE(caso.nome);
        this->dialogs.ClearCalls();
        this->form->OnCommit = [&](short) {
            this->Sql(QStringLiteral("INSERT INTO VELDA_FIN.BANCO (CODIGO_BANCO, NOME) VALUES (999, 'DO HOOK')"));
            if (caso.falhaNoHook) throw rtl::Exception(QStringLiteral("Conta inválida"));
        };
        bool abertoEmEdicao = false;
        this->dialogs.OnModal(this->form->ClassName(), [&](ui::Form&) {
            ui::testing::UserType(*this->form->Codigo, QString::number(caso.codigo));
            ui::testing::UserType(*this->form->Nome, QStringLiteral("ITAU"));
            ui::testing::UserClick(*this->form->B_Grava);
            abertoEmEdicao = this->form->Visible() && detalhe::EmEdicao(&this->bancos->Q) &&
                             this->bancos->Q.FieldByName(QStringLiteral("NOME"))->AsString() == QLatin1String("ITAU");
            this->dialogs.Answer(ui::mrNo);  // leave without saving
            ui::testing::UserClick(*this->form->B_Sair);
            return ui::mrNone;
        });
        this->form->NovoRegistro(&this->bancos->Q);
        EXPECT_TRUE(abertoEmEdicao);
        EXPECT_EQ(this->Contagem(), 2);
        EXPECT_FALSE(Data_Base().InTransaction());
        EXPECT_EQ(this->bancos->Q.State(), data::dsBrowse);
        EXPECT_FALSE(this->bancos->Q.UpdatesPending());
        const QStringList textos = this->dialogs.Texts();
        ASSERT_EQ(textos.size(), 2);
        if (caso.falhaNoHook) {
            EXPECT_TRUE(textos[0].startsWith(QStringLiteral("Conta inválida")));
        }
        EXPECT_EQ(textos[1], QStringLiteral("Dados alterados. Deseja gravar o registro?"));
    }
}

// A posting rule of the caller may drop the changes and close the form while it saves (a refused
// duplicate): the failed save then puts nothing back into edit, on an empty list as on a full one.
TYPED_TEST(DetalheTeste, ASaveTheScreenDroppedIsNotOpenedAgain) {
    for (bool listaVazia : {true, false}) {
        SCOPED_TRACE(listaVazia ? "empty list" : "list with rows");
        this->Sql(QStringLiteral("DELETE FROM VELDA_FIN.BANCO WHERE CODIGO_BANCO NOT IN (1, 237)"));
        if (listaVazia) this->Sql(QStringLiteral("DELETE FROM VELDA_FIN.BANCO"));
        this->Sql(QStringLiteral("COMMIT"));
        this->bancos->Q.Close();
        this->bancos->Q.Open();
        const int antes = this->Contagem();
        int insercoes = 0, edicoes = 0;
        this->bancos->Q.AfterInsert = [&](data::Dataset&) { ++insercoes; };
        this->bancos->Q.BeforeEdit = [&](data::Dataset&) { ++edicoes; };
        this->bancos->Q.BeforePost = [&](data::Dataset&) {
            this->form->Cancela();
            this->form->Close();
            rtl::Abort();
        };
        this->dialogs.ClearCalls();
        this->dialogs.OnModal(this->form->ClassName(), [&](ui::Form&) {
            ui::testing::UserType(*this->form->Codigo, QStringLiteral("341"));
            ui::testing::UserType(*this->form->Nome, QStringLiteral("ITAU"));
            ui::testing::UserClick(*this->form->B_Grava);
            return ui::mrNone;
        });
        this->form->NovoRegistro(&this->bancos->Q);
        this->bancos->Q.BeforePost = nullptr;
        this->bancos->Q.AfterInsert = nullptr;
        this->bancos->Q.BeforeEdit = nullptr;
        EXPECT_EQ(insercoes, 1) << "no second row started after the save failed";
        EXPECT_EQ(edicoes, 0);
        EXPECT_EQ(this->bancos->Q.State(), data::dsBrowse);
        EXPECT_EQ(this->bancos->Q.RecordCount(), antes);
        EXPECT_FALSE(this->bancos->Q.UpdatesPending());
        EXPECT_FALSE(Data_Base().InTransaction());
        EXPECT_EQ(this->Contagem(), antes);
        EXPECT_TRUE(this->dialogs.Texts().isEmpty()) << "nothing is left to ask about at the close";
    }
}

TYPED_TEST(DetalheTeste, SavingCommitsTheRowWithTheHooksWorkAlsoInTheCallersTransaction) {
    for (bool transacaoDoChamador : {false, true}) {
        SCOPED_TRACE(transacaoDoChamador);
        this->Sql(QStringLiteral("DELETE FROM VELDA_FIN.BANCO WHERE CODIGO_BANCO IN (341, 999)"));
        this->Sql(QStringLiteral("COMMIT"));
        this->bancos->Q.Close();
        this->bancos->Q.Open();
        if (transacaoDoChamador) Data_Base().StartTransaction();
        short hook = -1;
        this->form->OnCommit = [&](short acao) {
            hook = acao;
            this->Sql(QStringLiteral("INSERT INTO VELDA_FIN.BANCO (CODIGO_BANCO, NOME) VALUES (999, 'DO HOOK')"));
        };
        this->dialogs.OnModal(this->form->ClassName(), [&](ui::Form&) {
            ui::testing::UserType(*this->form->Codigo, QStringLiteral("341"));
            ui::testing::UserType(*this->form->Nome, QStringLiteral("ITAU"));
            ui::testing::UserChoose(*this->form->Grava1);
            return ui::mrNone;
        });
        this->form->NovoRegistro(&this->bancos->Q);
        EXPECT_EQ(hook, 0);
        EXPECT_FALSE(Data_Base().InTransaction());
        EXPECT_EQ(this->NomeNoBanco(341), QStringLiteral("ITAU"));
        EXPECT_EQ(this->Contagem(QStringLiteral("CODIGO_BANCO = 999")), 1);
        EXPECT_FALSE(this->bancos->Q.UpdatesPending());
        EXPECT_TRUE(this->dialogs.Texts().isEmpty());
    }
}

TYPED_TEST(DetalheTeste, ABeforePostBlockThatCommitsEndsTheSaveEarlyAndNothingFails) {
    // A posting rule that writes its own rows in a block ending in COMMIT ends the save's transaction
    // before the row is applied; the save then has nothing more to commit and reports no failure.
    this->Sql(QStringLiteral("DELETE FROM VELDA_FIN.BANCO WHERE CODIGO_BANCO IN (341, 998)"));
    this->Sql(QStringLiteral("COMMIT"));
    this->bancos->Q.Close();
    this->bancos->Q.Open();
    this->bancos->Q.BeforePost = [&](data::Dataset&) {
        data::Query b(&Data_Base());
        b.SQL().SetText(QStringLiteral(
            "BEGIN INSERT INTO VELDA_FIN.BANCO (CODIGO_BANCO, NOME) VALUES (998, 'DO BLOCO'); COMMIT; END;"));
        b.ExecSQL();
    };
    this->dialogs.OnModal(this->form->ClassName(), [&](ui::Form&) {
        ui::testing::UserType(*this->form->Codigo, QStringLiteral("341"));
        ui::testing::UserType(*this->form->Nome, QStringLiteral("ITAU"));
        ui::testing::UserChoose(*this->form->Grava1);
        return ui::mrNone;
    });
    this->form->NovoRegistro(&this->bancos->Q);
    this->bancos->Q.BeforePost = nullptr;
    EXPECT_TRUE(this->dialogs.Texts().isEmpty()) << this->dialogs.Texts().join(QLatin1Char('|')).toStdString();
    EXPECT_FALSE(Data_Base().InTransaction());
    EXPECT_FALSE(this->bancos->Q.UpdatesPending());
    EXPECT_EQ(this->NomeNoBanco(341), QStringLiteral("ITAU"));
    EXPECT_EQ(this->Contagem(QStringLiteral("CODIGO_BANCO = 998")), 1);
    // Nothing of it goes with a later rollback of the session.
    Data_Base().StartTransaction();
    Data_Base().Rollback();
    EXPECT_EQ(this->NomeNoBanco(341), QStringLiteral("ITAU"));
}

TYPED_TEST(DetalheTeste, TheCloseQuestionOnlyWhenSomethingChanged) {
    struct Caso {
        const char* nome;
        QString novoNome;  // empty: nothing typed
        int resposta;
        bool pergunta, ficaAberto;
        QString noBanco;
    };
    const Caso casos[] = {
        {"unchanged", QString(), ui::mrNone, false, false, QStringLiteral("BRADESCO")},
        {"changed, Cancel keeps it open", QStringLiteral("BRADESCO S.A."), ui::mrCancel, true, true,
         QStringLiteral("BRADESCO")},
        {"changed, No discards", QStringLiteral("BRADESCO S.A."), ui::mrNo, true, false, QStringLiteral("BRADESCO")},
        {"changed, Yes saves", QStringLiteral("BRADESCO S.A."), ui::mrYes, true, false, QStringLiteral("BRADESCO S.A.")},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        this->dialogs.ClearCalls();
        this->bancos->Q.Locate(QStringLiteral("CODIGO_BANCO"), 237);
        bool aberto = false;
        QString textoMantido;
        this->dialogs.OnModal(this->form->ClassName(), [&](ui::Form&) {
            if (!c.novoNome.isEmpty()) {
                this->form->Nome->SetText(QString());
                ui::testing::UserType(*this->form->Nome, c.novoNome);
                ui::testing::UserFocus(*this->form->Codigo);  // the edit hands its text to the field
            }
            if (c.pergunta) this->dialogs.Answer(c.resposta);
            ui::testing::UserChoose(*this->form->Sair1);
            this->form->CheckModalClose();  // as the end of the event does
            aberto = this->form->ModalResult() == ui::mrNone;
            textoMantido = this->form->Nome->Text();
            if (aberto) {
                this->dialogs.Answer(ui::mrNo);
                ui::testing::UserClick(*this->form->B_Sair);
            }
            return ui::mrNone;
        });
        this->form->AlteraRegistro(&this->bancos->Q);
        EXPECT_EQ(aberto, c.ficaAberto);
        if (c.ficaAberto) {
            EXPECT_EQ(textoMantido, c.novoNome);
        }
        const QStringList esperado =
            c.pergunta ? QStringList(QStringLiteral("Dados alterados. Deseja gravar o registro?")) : QStringList();
        EXPECT_EQ(this->dialogs.Texts().mid(0, c.pergunta ? 1 : 0), esperado);
        EXPECT_EQ(this->dialogs.Texts().size(), c.pergunta ? (c.ficaAberto ? 2 : 1) : 0);
        EXPECT_EQ(this->NomeNoBanco(237), c.noBanco);
        EXPECT_EQ(this->bancos->Q.State(), data::dsBrowse);
        EXPECT_EQ(this->bancos->Q.FieldByName(QStringLiteral("NOME"))->AsString(), c.noBanco);
    }
}

TYPED_TEST(DetalheTeste, ReadOnlyWhenUpdatesAreForbiddenAndUndoneByTheNextNew) {
    auto& f = *this->form;
    f.B_Extra->SetEnabled(false);  // a derived screen's own state, to come back as it was
    hostdb::routines::setScreenRights(*this->conexao, 0, 1, 0);
    this->bancos->Q.Locate(QStringLiteral("CODIGO_BANCO"), 237);
    this->dialogs.OnModal(f.ClassName(), [&](ui::Form&) {
        for (ui::SpeedButton* b : {f.B_Novo, f.B_Grava, f.B_Extra}) EXPECT_FALSE(b->Enabled()) << b->Name().toStdString();
        EXPECT_TRUE(f.B_Sair->Enabled());
        for (ui::MenuItem* m : {f.Novo1, f.Grava1, f.Adiciona1, f.Modifica1, f.Exclui1})
            EXPECT_FALSE(m->Enabled()) << m->Name().toStdString();
        EXPECT_TRUE(f.Sair1->Enabled());
        EXPECT_TRUE(f.Filhos->ReadOnly());
        EXPECT_FALSE(f.OnShow);
        ui::testing::UserType(*f.Nome, QStringLiteral("X"));
        ui::testing::UserChoose(*f.Sair1);
        return ui::mrNone;
    });
    f.AlteraRegistro(&this->bancos->Q);
    EXPECT_TRUE(this->dialogs.Texts().isEmpty());  // nothing asked
    EXPECT_EQ(this->NomeNoBanco(237), QStringLiteral("BRADESCO"));
    EXPECT_EQ(f.mostrado, 1);
    EXPECT_GE(f.SavedObjectsCount, 9);

    hostdb::routines::setScreenRights(*this->conexao, 0, 0, 0);
    this->dialogs.OnModal(f.ClassName(), [&](ui::Form&) {
        EXPECT_TRUE(f.B_Novo->Enabled());
        EXPECT_TRUE(f.B_Grava->Enabled());
        EXPECT_FALSE(f.B_Extra->Enabled());
        EXPECT_TRUE(f.Grava1->Enabled());
        EXPECT_TRUE(f.Exclui1->Enabled());
        EXPECT_FALSE(f.Filhos->ReadOnly());
        ui::testing::UserClick(*f.B_Sair);
        return ui::mrNone;
    });
    f.NovoRegistro(&this->bancos->Q);
    EXPECT_EQ(f.mostrado, 2);  // the show handler is back
    EXPECT_EQ(f.SavedObjectsCount, 0);
    EXPECT_EQ(this->bancos->Q.State(), data::dsBrowse);
}

TYPED_TEST(DetalheTeste, ASecondReadOnlyOpeningDoesNotKeepTheButtonsDisabledForGood) {
    auto& f = *this->form;
    hostdb::routines::setScreenRights(*this->conexao, 0, 1, 0);
    this->bancos->Q.Locate(QStringLiteral("CODIGO_BANCO"), 237);
    for (int vez = 1; vez <= 2; ++vez) {
        SCOPED_TRACE(vez);
        bool somenteLeitura = false;
        this->dialogs.OnModal(f.ClassName(), [&](ui::Form&) {
            somenteLeitura = !f.B_Novo->Enabled() && !f.Grava1->Enabled() && f.Filhos->ReadOnly();
            ui::testing::UserClick(*f.B_Sair);
            return ui::mrNone;
        });
        f.AlteraRegistro(&this->bancos->Q);
        EXPECT_TRUE(somenteLeitura);
    }

    hostdb::routines::setScreenRights(*this->conexao, 0, 0, 0);
    bool liberado = false;
    this->dialogs.OnModal(f.ClassName(), [&](ui::Form&) {
        liberado = f.B_Novo->Enabled() && f.B_Grava->Enabled() && f.Grava1->Enabled() && !f.Filhos->ReadOnly();
        ui::testing::UserClick(*f.B_Sair);
        return ui::mrNone;
    });
    f.NovoRegistro(&this->bancos->Q);
    EXPECT_TRUE(liberado);
    EXPECT_EQ(f.mostrado, 3);  // each opening runs the show handler before read-only mode takes it
}

TYPED_TEST(DetalheTeste, ConsultingLeavesSaveAndNewDisabledWhileShown) {
    auto& f = *this->form;
    bool desabilitados = false;
    this->dialogs.OnModal(f.ClassName(), [&](ui::Form&) {
        desabilitados = !f.B_Grava->Enabled() && !f.B_Novo->Enabled() && !f.Grava1->Enabled() && !f.Novo1->Enabled();
        EXPECT_EQ(this->bancos->Q.State(), data::dsBrowse);
        return ui::mrCancel;
    });
    f.ConsultaRegistro(&this->bancos->Q);
    EXPECT_TRUE(desabilitados);
    EXPECT_TRUE(f.B_Grava->Enabled() && f.B_Novo->Enabled() && f.Grava1->Enabled() && f.Novo1->Enabled());
}

TYPED_TEST(DetalheTeste, TheFocusedEditsExitCheckRunsOnceBeforeSaving) {
    auto& f = *this->form;
    int saidas = 0;
    f.Nome->OnExit = [&](ui::Component&) {
        ++saidas;
        if (f.Nome->Text().isEmpty()) {
            ui::ShowMessage(QStringLiteral("Informe o nome."));
            rtl::Abort();
        }
    };
    this->bancos->Q.Locate(QStringLiteral("CODIGO_BANCO"), 1);
    this->dialogs.OnModal(f.ClassName(), [&](ui::Form&) {
        f.Nome->SetText(QString());
        ui::testing::UserType(*f.Nome, QStringLiteral("BB"));
        ui::testing::UserClick(*f.B_Grava);
        return ui::mrNone;
    });
    f.AlteraRegistro(&this->bancos->Q);
    EXPECT_EQ(saidas, 1);
    EXPECT_EQ(this->NomeNoBanco(1), QStringLiteral("BB"));
    EXPECT_EQ(f.Nome->OnExit != nullptr, true);
}

namespace {
using Detalhe5Teste = DetalheTeste<TF_DetailGrid5>;
}

TEST_F(Detalhe5Teste, DeletingAsksOrTakesTheCallersAnswer) {
    struct Caso {
        const char* nome;
        bool pergunta;
        int retorno, resposta;
        bool perguntou, excluiu;
    };
    const Caso casos[] = {
        {"asked, No", true, 0, ui::mrNo, true, false},
        {"not asked, answer 0", false, 0, ui::mrNone, false, false},
        {"asked, Yes", true, 0, ui::mrYes, true, true},
        {"not asked, answer Yes", false, ui::mrYes, ui::mrNone, false, true},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        this->dialogs.ClearCalls();
        this->bancos->Q.First();
        const int antes = Contagem();
        short hook = -1;
        form->OnCommit = [&](short acao) { hook = acao; };
        if (c.perguntou) dialogs.Answer(c.resposta);
        form->ExcluiRegistro(&bancos->Q, c.pergunta, c.retorno);
        EXPECT_EQ(dialogs.Texts(), c.perguntou ? QStringList{QStringLiteral("Deseja excluir registro?")} : QStringList());
        EXPECT_EQ(Contagem(), c.excluiu ? antes - 1 : antes);
        EXPECT_EQ(hook, c.excluiu ? 1 : -1);
        EXPECT_FALSE(bancos->Q.UpdatesPending());
    }
}

TEST_F(Detalhe5Teste, AFailedDeleteRollsBackAndBringsTheRowBack) {
    form->OnCommit = [&](short) {
        Sql(QStringLiteral("INSERT INTO VELDA_FIN.BANCO (CODIGO_BANCO, NOME) VALUES (999, 'DO HOOK')"));
        throw rtl::Exception(QStringLiteral("Banco em uso"));
    };
    bancos->Q.First();
    EXPECT_THROW(form->ExcluiRegistro(&bancos->Q, false, ui::mrYes), rtl::Exception);
    EXPECT_EQ(Contagem(), 2);
    EXPECT_FALSE(Data_Base().InTransaction());
    EXPECT_EQ(bancos->Q.RecordCount(), 2);
    EXPECT_FALSE(bancos->Q.UpdatesPending());
}

TEST_F(Detalhe5Teste, ScreenshotsOfTheRecordForms) {
    form->ShowForm();
    EXPECT_TRUE(form->RenderToPng(QDir(ui::testing::OutputDir()).filePath("TF_DetailGrid5.png")));
    form->Close();
    std::unique_ptr<Detalhe<TF_DetailGrid2>> f2(CriaForm<Detalhe<TF_DetailGrid2>>(&bancos->DS));
    f2->ShowForm();
    EXPECT_TRUE(f2->RenderToPng(QDir(ui::testing::OutputDir()).filePath("TF_DetailGrid2.png")));
    f2->Close();
}

TYPED_TEST(DetalheTeste, ChildGridMenuAnswersOnlyInTheGridThatCarriesIt) {
    auto& f = *this->form;
    int adicionados = 0, novos = 0;
    f.Adiciona1->OnClick = [&](ui::Component&) { ++adicionados; };
    f.B_Novo->OnClick = [&](ui::Component&) { ++novos; };
    f.Filhos->SetPopupMenu(f.PopupMenu2);
    f.ShowForm();
    ui::testing::UserFocus(*f.Filhos);
    ui::testing::PressKey(*f.Filhos, Qt::Key_Insert);
    EXPECT_EQ(adicionados, 1);
    EXPECT_EQ(novos, 0);
    ui::testing::UserFocus(*f.Nome);
    ui::testing::PressKey(*f.Nome, Qt::Key_Insert);
    EXPECT_EQ(adicionados, 1);
    EXPECT_EQ(novos, 1);
    f.Close();
}

namespace {
using Detalhe2Teste = DetalheTeste<TF_DetailGrid2>;
}

TEST_F(Detalhe2Teste, DeletingAlwaysAsks) {
    for (int resposta : {int(ui::mrNo), int(ui::mrYes)}) {
        dialogs.ClearCalls();
        bancos->Q.First();
        short hook = -1;
        form->OnCommit = [&](short acao) { hook = acao; };
        dialogs.Answer(resposta);
        form->ExcluiRegistro(&bancos->Q);
        EXPECT_EQ(dialogs.Texts(), QStringList{QStringLiteral("Deseja excluir registro?")});
        EXPECT_EQ(Contagem(), resposta == ui::mrYes ? 1 : 2);
        EXPECT_EQ(hook, resposta == ui::mrYes ? 1 : -1);
    }
}
