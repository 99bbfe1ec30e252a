// The login confirmation dialogs: the password is proved by a second connection (the database checks
// it against its users), the identity returned is the one confirmed, the permission columns decide,
// and the password goes nowhere.

#include <QTemporaryDir>
#include <functional>
#include <memory>

#include "core/U_ExpedicaoLogin.h"
#include "core/U_Login_Confirmacao.h"
#include "core/U_VELDA.h"
#include "core/U_Verifica_Senha.h"
#include "core/tests/SessaoTeste.h"
#include "platform/data/Database.h"
#include "platform/data/Query.h"
#include "platform/hostdb/Users.h"
#include "platform/rtl/Exceptions.h"

namespace {

// Few iterations of the password hash: these tests log on many times.
constexpr int kHashRapido = 1000;

// The main session is on an installation file, so that the second connection reaches the same database
// and its users: JOAO, MARIA and PEDRO with their passwords, and LUIZ, whose account is locked.
class LoginTest : public SessaoTeste {
  protected:
    // pasta is a member of this class, so it already exists when this body runs, while conexao
    // comes from the base. Opening the file and handing it to Data_Base() here, before SetUp,
    // makes the setup statements work on the installation file from the start.
    LoginTest() {
        conexao = hostdb::Connection::open(pasta.filePath(QStringLiteral("instalacao.db")), false);
        Data_Base().SetHandle(conexao);
    }
    // The handle is withdrawn first, so that Data_Base() does not keep a connection about to be
    // released. conexao must be let go here: as a base member it would otherwise outlive pasta,
    // whose destruction removes the folder holding the open file.
    ~LoginTest() override {
        Data_Base().SetHandle(nullptr);
        conexao.reset();
    }
    void SetUp() override {
        SessaoTeste::SetUp();
        // The three permission columns differ by user: JOAO has the first two, MARIA the last,
        // PEDRO has nulls. LUIZ has all of them, so a refusal of his login can come from the lock
        // and not from a missing permission.
        Sql("INSERT INTO VELDA_RH.FUNCIONARIO (CODIGO_FUNCIONARIO, USERNAME, PERMITE_CLIENTE_DEV_ROMANEIO, "
            "LIBERAR_EXPEDICAO, ENCERRAR_ITEM_EXPEDICAO) VALUES (1, 'JOAO', 1, 1, 0), (2, 'MARIA', 0, 0, 1), "
            "(3, 'PEDRO', NULL, NULL, NULL), (4, 'LUIZ', 1, 1, 1)");
        conexao->commit();
        // The database codes 201 to 204 are kept apart from the employee codes 1 to 4, so a test
        // that gets 202 back knows it came from the database user and not from FUNCIONARIO.
        Usuario(QStringLiteral("JOAO"), QStringLiteral("segredo1"), 201);
        Usuario(QStringLiteral("MARIA"), QStringLiteral("segredo2"), 202);
        Usuario(QStringLiteral("PEDRO"), QStringLiteral("segredo3"), 203);
        Usuario(QStringLiteral("LUIZ"), QStringLiteral("segredo4"), 204);
        // The account is locked after it was created with a valid password, and the change is
        // committed because the second connection cannot count on seeing work still pending in
        // this one.
        Sql("UPDATE SYS.USUARIO_BANCO SET ACCOUNT_LOCKED = 1 WHERE USERNAME = 'LUIZ'");
        conexao->commit();
    }
    // A database user of the installation.
    void Usuario(const QString& nome, const QString& senha, int codigo) {
        hostdb::createUser(*conexao, nome, senha, codigo, kHashRapido);
    }
    // Watches the second connection's attempts; the database itself checks the password.
    void Servidor(data::Database& login) {
        // The handler runs before the connection is tried, so refused attempts are counted as well
        // as accepted ones. It captures the fixture, and tentativas is not set back between
        // dialogs: within one test the count and the server list go on growing.
        login.BeforeConnect = [this](data::Database& d) {
            ++tentativas;
            servidores << d.Params().Values(QStringLiteral("SERVER NAME"));
        };
    }
    // Types the user and the password and presses Enter in the password.
    static void Entra(ui::Edit* usuario, ui::Edit* senha, const QString& u, const QString& s) {
        // The dialogs open with the session's user filled in, so the text is cleared before
        // typing. Confirming is left to the caller, which then clicks B_OK or presses Enter in the
        // password.
        usuario->SetText(QString());
        ui::testing::UserType(*usuario, u);
        senha->SetText(QString());
        ui::testing::UserType(*senha, s);
    }
    // No message, parameter or field kept the password.
    void NenhumRastro(const QString& senha, data::Database& login) {
        // Both places are searched for the password as plain text: the messages recorded so far
        // and the whole parameter list of the login connection, which needed the password to
        // connect.
        for (const ui::DialogCall& c : dialogs.Calls()) EXPECT_FALSE(c.text.contains(senha));
        EXPECT_FALSE(login.Params().Text().contains(senha));
    }

    // Types the user and the password, presses OK, expects the refusal and cancels.
    template <class Dialogo>
    void Recusa(const QString& classe, bool Dialogo::*conectou, const QString& usuario,
                const QString& senha) {
        // The flag comes in as a pointer to member because the dialogs spell it differently,
        // conectou in one and Conectou in the others. That lets one template serve the three
        // classes.
        std::unique_ptr<Dialogo> d(CriaForm<Dialogo>());
        Servidor(*d->Database_Login);
        // The script is registered before ShowModal, which runs it once the dialog is up.
        // Returning mrNone leaves the modal result to the dialog itself, which is why the mrCancel
        // below proves that B_Cancela set it.
        dialogs.OnModal(classe, [&](ui::Form&) {
            Entra(d->Usuario, d->Senha, usuario, senha);
            ui::testing::UserClick(*d->B_OK);
            // The number of messages is left open and each must be the same refusal. In
            // TF_ExpedicaoLogin leaving the password also confirms, so an exact count would tie
            // this shared check to how one dialog moves the focus.
            EXPECT_FALSE(dialogs.Texts().isEmpty());
            for (const QString& t : dialogs.Texts())
                EXPECT_EQ(t, QStringLiteral("Senha e usuário não combinam !"));
            EXPECT_EQ(dialogs.Calls().back().type, ui::mtError);
            EXPECT_TRUE(d->Showing());
            // After a refusal the dialog stays open with the focus in the password, ready for
            // another try, and the flag is still false.
            EXPECT_EQ(d->ActiveControl(), d->Senha);
            EXPECT_FALSE((*d).*conectou);
            ui::testing::UserClick(*d->B_Cancela);
            return ui::mrNone;
        });
        EXPECT_EQ(d->ShowModal(), ui::mrCancel);
        EXPECT_FALSE((*d).*conectou);
        // At least one attempt must have reached the connection: the refusal has to come from the
        // database and not from a check made before it. Afterwards the connection must be closed
        // too.
        EXPECT_GE(tentativas, 1);
        EXPECT_FALSE(d->Database_Login->Connected());
        NenhumRastro(senha, *d->Database_Login);
    }

    QTemporaryDir pasta;
    int tentativas = 0;
    QStringList servidores;
};

}  // namespace

TEST_F(LoginTest, ConfirmationTakesTheUserInCapitalsAndRetriesAfterAWrongPassword) {
    std::unique_ptr<TF_Login_Confirmacao> f(CriaForm<TF_Login_Confirmacao>());
    // The global is set by hand because the form is created here directly. The end of the test
    // relies on it: destroying the form must put it back to null.
    F_Login_Confirmacao = f.get();
    Servidor(*f->Database_Login);
    dialogs.OnModal(QStringLiteral("TF_Login_Confirmacao"), [&](ui::Form&) {
        EXPECT_EQ(f->Caption(), QStringLiteral("Login"));
        EXPECT_EQ(f->Usuario->Text(), UsuarioAtual());  // the session's user to start with
        EXPECT_TRUE(f->Query1->Active());
        // The user exists and only the password is wrong. The name goes in small letters, so the
        // JOAO expected after success also proves the conversion to capitals.
        Entra(f->Usuario, f->Senha, QStringLiteral("joao"), QStringLiteral("errada"));
        ui::testing::PressKey(*f->Senha, Qt::Key_Return);
        EXPECT_EQ(dialogs.Texts(), QStringList{QStringLiteral("Senha e usuário não combinam !")});
        EXPECT_EQ(dialogs.Calls().back().type, ui::mtError);
        EXPECT_TRUE(f->Showing());
        EXPECT_EQ(f->ActiveControl(), f->Senha);
        // A failed attempt must leave no identity behind, or a caller reading current_user after a
        // later cancel would take an unproved name.
        EXPECT_FALSE(f->conectou);
        EXPECT_TRUE(f->current_user.isEmpty());

        // The refused password is cleared so that the second try holds segredo1 alone, in the same
        // open dialog.
        f->Senha->SetText(QString());
        ui::testing::UserType(*f->Senha, QStringLiteral("segredo1"));
        ui::testing::PressKey(*f->Senha, Qt::Key_Return);
        return ui::mrNone;
    });
    EXPECT_EQ(f->ShowModal(), ui::mrOk);
    EXPECT_TRUE(f->conectou);
    EXPECT_EQ(f->current_user, QStringLiteral("JOAO"));
    // One attempt for errada and one for segredo1: each confirmation makes exactly one connection
    // attempt.
    EXPECT_EQ(tentativas, 2);
    // The second connection went to the main session's database and is closed with the dialog.
    EXPECT_FALSE(servidores.first().isEmpty());
    EXPECT_FALSE(f->Database_Login->Connected());
    // The permission is still answered after the dialog has closed and its login connection is
    // gone. JOAO has 1 in PERMITE_CLIENTE_DEV_ROMANEIO.
    EXPECT_TRUE(f->permiteClienteDevRomaneio());
    NenhumRastro(QStringLiteral("segredo1"), *f->Database_Login);
    NenhumRastro(QStringLiteral("errada"), *f->Database_Login);
    EXPECT_TRUE(f->RenderToPng(ui::testing::OutputDir() + QStringLiteral("/TF_Login_Confirmacao.png")));
    f.reset();
    EXPECT_EQ(F_Login_Confirmacao, nullptr);
}

TEST_F(LoginTest, CancelAfterAFailureLeavesTheFlagFalse) {
    struct Caso {
        const char* nome;
        std::function<void(TF_Login_Confirmacao&)> cancela;
    };
    // Three ways out that must end alike: the button, Esc while the focus is in the password, and
    // the menu item.
    const Caso casos[] = {
        {"button", [](TF_Login_Confirmacao& f) { ui::testing::UserClick(*f.B_Cancela); }},
        {"Esc in the password",
         [](TF_Login_Confirmacao& f) { ui::testing::PressKey(*f.Senha, Qt::Key_Escape); }},
        {"menu", [](TF_Login_Confirmacao& f) { f.Cancel1->Click(); }},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        std::unique_ptr<TF_Login_Confirmacao> f(CriaForm<TF_Login_Confirmacao>());
        Servidor(*f->Database_Login);
        dialogs.OnModal(QStringLiteral("TF_Login_Confirmacao"), [&](ui::Form&) {
            // segredo1 is a valid password, but JOAO's. The pair must match, so MARIA is refused
            // and the cancel follows a real failure.
            Entra(f->Usuario, f->Senha, QStringLiteral("maria"), QStringLiteral("segredo1"));
            ui::testing::UserClick(*f->B_OK);
            caso.cancela(*f);
            return ui::mrNone;
        });
        f->ShowModal();
        EXPECT_FALSE(f->Showing());
        EXPECT_FALSE(f->conectou);
        EXPECT_TRUE(f->current_user.isEmpty());
        // With nobody confirmed the permission is refused, so a caller that asks without looking
        // at conectou first still gets a no.
        EXPECT_FALSE(f->permiteClienteDevRomaneio());
    }
}

TEST_F(LoginTest, PermissionColumnsDecideForTheConfirmedUser) {
    struct Caso {
        const char* usuario;
        const char* senha;
        bool devolucao;
        bool libera;
        bool encerra;
    };
    // The flags follow the columns PERMITE_CLIENTE_DEV_ROMANEIO, LIBERAR_EXPEDICAO and
    // ENCERRAR_ITEM_EXPEDICAO, in that order, as inserted in SetUp.
    const Caso casos[] = {
        {"JOAO", "segredo1", true, true, false},
        {"MARIA", "segredo2", false, false, true},
        {"PEDRO", "segredo3", false, false, false},  // Null is refused
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.usuario);
        std::unique_ptr<TF_Login_Confirmacao> l(CriaForm<TF_Login_Confirmacao>());
        Servidor(*l->Database_Login);
        dialogs.OnModal(QStringLiteral("TF_Login_Confirmacao"), [&](ui::Form&) {
            Entra(l->Usuario, l->Senha, QString::fromLatin1(caso.usuario).toLower(),
                  QString::fromLatin1(caso.senha));
            ui::testing::UserClick(*l->B_OK);
            return ui::mrNone;
        });
        l->ShowModal();
        ASSERT_TRUE(l->conectou);
        EXPECT_EQ(l->permiteClienteDevRomaneio(), caso.devolucao);

        // encerra_item chooses the column that Usuario_Liberado reads: false takes
        // LIBERAR_EXPEDICAO, true takes ENCERRAR_ITEM_EXPEDICAO. JOAO thus gets yes then no, MARIA
        // no then yes, and PEDRO no both times.
        for (bool encerra : {false, true}) {
            std::unique_ptr<TF_Verifica_Senha> v(CriaForm<TF_Verifica_Senha>());
            Servidor(*v->Database_Login);
            v->encerra_item = encerra;
            dialogs.OnModal(QStringLiteral("TF_Verifica_Senha"), [&](ui::Form&) {
                EXPECT_FALSE(v->Conectou);
                // Enter in the user moves to the password, Enter there confirms.
                v->Usuario->SetText(QString());
                ui::testing::UserType(*v->Usuario, QString::fromLatin1(caso.usuario).toLower());
                ui::testing::PressKey(*v->Usuario, Qt::Key_Return);
                EXPECT_EQ(v->ActiveControl(), v->Senha);
                ui::testing::UserType(*v->Senha, QString::fromLatin1(caso.senha));
                ui::testing::PressKey(*v->Senha, Qt::Key_Return);
                return ui::mrNone;
            });
            v->ShowModal();
            ASSERT_TRUE(v->Conectou);
            // The name was typed in small letters and is in capitals in the edit after the
            // confirmation.
            EXPECT_EQ(v->Usuario->Text(), QString::fromLatin1(caso.usuario));
            EXPECT_EQ(v->Usuario_Liberado(), encerra ? caso.encerra : caso.libera);
        }
    }
    // A confirmed database user without an employee row is refused.
    Usuario(QStringLiteral("ANA"), QStringLiteral("x1"), 205);
    std::unique_ptr<TF_Verifica_Senha> v(CriaForm<TF_Verifica_Senha>());
    Servidor(*v->Database_Login);
    dialogs.OnModal(QStringLiteral("TF_Verifica_Senha"), [&](ui::Form&) {
        Entra(v->Usuario, v->Senha, QStringLiteral("ana"), QStringLiteral("x1"));
        ui::testing::UserClick(*v->B_OK);
        return ui::mrNone;
    });
    v->ShowModal();
    // The two answers are separate: Conectou says the password was proved, Usuario_Liberado says
    // the permission exists. ANA passes the first and fails the second, so a caller needs both.
    EXPECT_TRUE(v->Conectou);
    EXPECT_FALSE(v->Usuario_Liberado());
    EXPECT_TRUE(v->RenderToPng(ui::testing::OutputDir() + QStringLiteral("/TF_Verifica_Senha.png")));
}

TEST_F(LoginTest, ShippingLoginReturnsTheUserWhosePasswordWasProved) {
    // The session's user also gets a database account, with code 101. The 202 expected below can
    // then be told from the session's own code.
    Usuario(UsuarioAtual(), QStringLiteral("sessao"), 101);
    std::unique_ptr<TF_ExpedicaoLogin> f(CriaForm<TF_ExpedicaoLogin>());
    Servidor(*f->Database_Login);
    dialogs.OnModal(QStringLiteral("TF_ExpedicaoLogin"), [&](ui::Form&) {
        EXPECT_EQ(f->Usuario->Text(), UsuarioAtual());
        EXPECT_EQ(f->ActiveControl(), f->Senha);
        // Another user typed over the session's: that is the user confirmed.
        f->Usuario->SetText(QString());
        ui::testing::UserType(*f->Usuario, QStringLiteral("maria"));
        ui::testing::UserType(*f->Senha, QStringLiteral("errada"));
        // Moving the focus to the user leaves the password and so starts a confirmation. It is
        // refused once, and the focus is brought back to the password instead of staying in the
        // user.
        ui::testing::UserFocus(*f->Usuario);  // leaving the password confirms
        EXPECT_EQ(dialogs.Texts(), QStringList{QStringLiteral("Senha e usuário não combinam !")});
        EXPECT_TRUE(f->Current_User.isEmpty());
        EXPECT_EQ(f->ActiveControl(), f->Senha);
        f->Senha->SetText(QString());
        ui::testing::UserType(*f->Senha, QStringLiteral("segredo2"));
        ui::testing::UserClick(*f->B_OK);
        return ui::mrNone;
    });
    f->ShowModal();
    EXPECT_TRUE(f->Conectou);
    EXPECT_EQ(f->Current_User, QStringLiteral("MARIA"));
    EXPECT_EQ(f->Codigo_User, 202);  // the database's id of the user, not the session's
    EXPECT_NE(f->Current_User, UsuarioAtual());
    NenhumRastro(QStringLiteral("segredo2"), *f->Database_Login);

    // Esc anywhere cancels.
    std::unique_ptr<TF_ExpedicaoLogin> g(CriaForm<TF_ExpedicaoLogin>());
    Servidor(*g->Database_Login);
    dialogs.OnModal(QStringLiteral("TF_ExpedicaoLogin"), [&](ui::Form&) {
        // The key is pressed in the user, while the focus starts in the password: Esc cancels from
        // a field other than the one the dialog opens on, without a confirmation.
        ui::testing::PressKey(*g->Usuario, Qt::Key_Escape);
        return ui::mrNone;
    });
    EXPECT_EQ(g->ShowModal(), ui::mrCancel);
    EXPECT_FALSE(g->Conectou);
    EXPECT_TRUE(f->RenderToPng(ui::testing::OutputDir() + QStringLiteral("/TF_ExpedicaoLogin.png")));
}

// What the database refuses, each dialog refuses with its own message: a wrong password, a user the
// database does not know, a locked account.
TEST_F(LoginTest, EveryDialogRefusesWhatTheDatabaseRefuses) {
    struct Caso {
        const char* nome;
        const char* usuario;
        const char* senha;
    };
    // Each case has one thing wrong. segredo2 is MARIA's password, segredo1 is valid but for
    // another user, and LUIZ's password is his own, so the lock alone refuses him.
    const Caso casos[] = {
        {"wrong password", "joao", "segredo2"},
        {"unknown user", "ninguem", "segredo1"},
        {"locked user", "luiz", "segredo4"},
    };
    for (const Caso& c : casos) {
        const QString usuario = QString::fromLatin1(c.usuario), senha = QString::fromLatin1(c.senha);
        {
            SCOPED_TRACE(std::string(c.nome) + " / TF_Login_Confirmacao");
            Recusa<TF_Login_Confirmacao>(QStringLiteral("TF_Login_Confirmacao"),
                                         &TF_Login_Confirmacao::conectou, usuario, senha);
        }
        {
            SCOPED_TRACE(std::string(c.nome) + " / TF_Verifica_Senha");
            Recusa<TF_Verifica_Senha>(QStringLiteral("TF_Verifica_Senha"), &TF_Verifica_Senha::Conectou,
                                      usuario, senha);
        }
        {
            SCOPED_TRACE(std::string(c.nome) + " / TF_ExpedicaoLogin");
            Recusa<TF_ExpedicaoLogin>(QStringLiteral("TF_ExpedicaoLogin"), &TF_ExpedicaoLogin::Conectou,
                                      usuario, senha);
        }
    }
    // The locked user's password is right: a fresh account with it is confirmed.
    Sql("UPDATE SYS.USUARIO_BANCO SET ACCOUNT_LOCKED = 0 WHERE USERNAME = 'LUIZ'");
    conexao->commit();
    UsuarioConfirmado confirmado;
    // The check is made here without a dialog: ConfirmaSenha gets a login database and fills
    // confirmado with the name and the code. LUIZ passes once unlocked, which shows that the lock
    // was the reason for the refusals above.
    auto login = CriaDatabaseLogin();
    EXPECT_TRUE(ConfirmaSenha(*login, QStringLiteral("LUIZ"), QStringLiteral("segredo4"), confirmado));
    EXPECT_EQ(confirmado.usuario, QStringLiteral("LUIZ"));
    EXPECT_EQ(confirmado.codigo, 204);
    EXPECT_FALSE(login->Params().Text().contains(QStringLiteral("segredo4")));
}
