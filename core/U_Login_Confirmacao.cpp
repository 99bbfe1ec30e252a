/*
 * Proves a user's password by opening a second connection with it, and asks the main session for
 * that user's permissions. The dialog's OK goes through B_OKClick to ConfirmaLogin, which calls
 * ConfirmaSenha and hands the confirmed identity, or an empty one, to a callback that fills
 * conectou and current_user. Those two fields outlast the second connection, which FormClose
 * closes, so permiteClienteDevRomaneio can still be asked after the dialog has closed. The free
 * functions get the form and its parts as arguments and do not depend on this dialog class.
 */
#include "core/U_Login_Confirmacao.h"

#include "core/U_DataModule_Library.h"
#include "core/U_VELDA.h"
#include "platform/data/Database.h"
#include "platform/data/Field.h"
#include "platform/data/Query.h"
#include "platform/hostdb/Connection.h"
#include "platform/rtl/Exceptions.h"

TF_Login_Confirmacao* F_Login_Confirmacao = nullptr;

bool ConfirmaSenha(data::Database& Database_Login, const QString& usuario, const QString& senha,
                   UsuarioConfirmado& confirmado) {
    confirmado = UsuarioConfirmado();
    // The parameters are replaced on a closed connection; the same Database_Login may serve
    // several attempts in a row.
    Database_Login.Close();
    data::Database& principal = Data_Base();
    Database_Login.Params().Assign(principal.Params());
    // The main session's server; a session the host handed over is known by its database.
    QString servidor = principal.Params().Values(QStringLiteral("SERVER NAME"));
    if (servidor.isEmpty() && principal.Connected()) servidor = principal.Handle()->path();
    // These three values go in after Assign, which brings along the main session's own parameters
    // and would overwrite them.
    Database_Login.Params().SetValues(QStringLiteral("SERVER NAME"), servidor);
    Database_Login.Params().SetValues(QStringLiteral("USER NAME"), usuario);
    Database_Login.Params().SetValues(QStringLiteral("PASSWORD"), senha);
    bool ok = false;
    try {
        Database_Login.Open();
        // Who the database says the new session is: that is the identity confirmed.
        data::Query q(&Database_Login);
        q.SQL().SetText(QStringLiteral("SELECT USER AS USUARIO, UID AS CODIGO FROM DUAL"));
        q.Open();
        confirmado.usuario = q.FieldByName(QStringLiteral("USUARIO"))->AsString();
        confirmado.codigo = q.FieldByName(QStringLiteral("CODIGO"))->AsInteger();
        q.Close();
        ok = !confirmado.usuario.isEmpty();
    } catch (const rtl::EAbort&) {
        // EAbort passes on to the caller, so the password is wiped here as well; the wipe after
        // the handlers is not reached on this path.
        Database_Login.Params().SetValues(QStringLiteral("PASSWORD"), QString());
        throw;
    } catch (const std::exception&) {
        ok = false;
    }
    Database_Login.Params().SetValues(QStringLiteral("PASSWORD"), QString());
    if (!ok) {
        // Clears what the query may have filled in before it failed, for example usuario without
        // codigo.
        confirmado = UsuarioConfirmado();
        Database_Login.Close();
    }
    return ok;
}

bool PermissaoFuncionario(const QString& coluna, const QString& usuario) {
    data::Query q(&Data_Base());
    // The column is one of the dialogs' fixed names; the user is bound.
    q.SQL().SetText(
        QStringLiteral("/* Permissão de usuário confirmado */ SELECT %1 FROM VELDA_RH.FUNCIONARIO "
                       "WHERE USERNAME = :USUARIO")
            .arg(coluna));
    q.ParamByName(QStringLiteral("USUARIO"))->SetAsString(usuario);
    q.Open();
    // No row, a NULL and any number but 1 all refuse. The order matters: the field is read only
    // once a row is known to exist.
    return !q.IsEmpty() && !q.Fields(0)->IsNull() && q.Fields(0)->AsInteger() == 1;
}

ControlesLogin CriaControlesLogin(ui::Form* form) {
    form->SetCaption(QStringLiteral("Login"));
    form->SetClientWidth(300);
    form->SetClientHeight(150);
    ControlesLogin c;
    c.Label1 = new ui::Label(form, QStringLiteral("Label1"), form);
    c.Label1->SetCaption(QStringLiteral("Digite o nome do usuário e a senha"));
    c.Label1->SetBounds(12, 46, 270, 16);
    c.Label2 = new ui::Label(form, QStringLiteral("Label2"), form);
    c.Label2->SetCaption(QStringLiteral("Usuário"));
    c.Label2->SetBounds(12, 72, 60, 16);
    c.Usuario = new ui::Edit(form, QStringLiteral("Usuario"), form);
    c.Usuario->SetBounds(80, 70, 200, 21);
    c.Usuario->SetCharCase(ui::ecUpperCase);
    c.Usuario->SetTabOrder(0);
    c.Label3 = new ui::Label(form, QStringLiteral("Label3"), form);
    c.Label3->SetCaption(QStringLiteral("Senha"));
    c.Label3->SetBounds(12, 102, 60, 16);
    c.Senha = new ui::Edit(form, QStringLiteral("Senha"), form);
    c.Senha->SetBounds(80, 100, 200, 21);
    c.Senha->SetCharCase(ui::ecLowerCase);
    c.Senha->SetPasswordChar(QLatin1Char('*'));
    c.Senha->SetTabOrder(1);
    return c;
}

std::unique_ptr<data::Database> CriaDatabaseLogin() {
    auto db = std::make_unique<data::Database>(QStringLiteral("Database_Login"));
    db->SetLoginPrompt(false);
    return db;
}

// Returned closed: FormShow opens it, and ConfirmaLogin does so when it finds it inactive.
std::unique_ptr<data::Query> CriaQueryLogin() {
    auto q = std::make_unique<data::Query>(&Data_Base(), QStringLiteral("Query1"));
    q->SQL().SetText(QStringLiteral("/* Parâmetros da conexão principal */ SELECT * FROM DUAL"));
    return q;
}

void ConfirmaLogin(ui::Form& form, data::Database& Database_Login, data::Query& Query1, ui::Edit& Usuario,
                   ui::Edit& Senha, const std::function<void(const UsuarioConfirmado&)>& registra) {
    if (!Query1.Active()) Query1.Open();
    UsuarioConfirmado confirmado;
    if (ConfirmaSenha(Database_Login, Usuario.Text().trimmed().toUpper(), Senha.Text(), confirmado)) {
        // registra runs before the form closes, so a caller waiting in ShowModal finds the result
        // already stored.
        registra(confirmado);
        if (form.Modal())
            form.SetModalResult(ui::mrOk);
        else
            form.Close();
        return;
    }
    // The empty identity also wipes the result of an earlier successful attempt on the same form.
    registra(UsuarioConfirmado());
    ui::MessageDlg(QStringLiteral("Senha e usuário não combinam !"), ui::mtError,
                   ui::MsgDlgButtons{ui::mbOK});
    Senha.SetFocus();
}

TF_Login_Confirmacao::TF_Login_Confirmacao(ui::Component* owner, const QString& name) : TFilter(owner, name) {
    const ControlesLogin c = CriaControlesLogin(this);
    Label1 = c.Label1;
    Label2 = c.Label2;
    Label3 = c.Label3;
    Usuario = c.Usuario;
    Senha = c.Senha;
    PopupMenu1 = new ui::PopupMenu(this, QStringLiteral("PopupMenu1"));
    Ok1 = PopupMenu1->AddItem(QStringLiteral("Ok1"), QStringLiteral("Ok"), QStringLiteral("Enter"),
                              [this](ui::Component&) { B_OK->Click(); });
    Cancel1 = PopupMenu1->AddItem(QStringLiteral("Cancel1"), QStringLiteral("Cancel"), QStringLiteral("Esc"),
                                  [this](ui::Component&) { B_Cancela->Click(); });
    Database_Login = CriaDatabaseLogin();
    Query1 = CriaQueryLogin();

    OnActivate = [this](ui::Component& s) { FormActivate(s); };
    OnShow = [this](ui::Component& s) { FormShow(s); };
    OnClose = [this](ui::Component& s, ui::TCloseAction& a) { FormClose(s, a); };
    Usuario->OnExit = [this](ui::Component& s) { UsuarioExit(s); };
    Usuario->OnKeyPress = [this](ui::Control& s, QChar& k) { EditKeyPress(s, k); };
    Senha->OnKeyPress = [this](ui::Control& s, QChar& k) { EditKeyPress(s, k); };
}

TF_Login_Confirmacao::~TF_Login_Confirmacao() {
    // The global pointer may already refer to another instance; only the form it points to may
    // clear it.
    if (F_Login_Confirmacao == this) F_Login_Confirmacao = nullptr;
}

// Each activation puts the current session's user back in the box, replacing a name typed before.
void TF_Login_Confirmacao::FormActivate(ui::Component&) {
    Usuario->SetText(UsuarioAtual());
}

void TF_Login_Confirmacao::FormShow(ui::Component&) {
    Query1->Open();
}

void TF_Login_Confirmacao::FormClose(ui::Component&, ui::TCloseAction&) {
    Database_Login->Close();
}

void TF_Login_Confirmacao::UsuarioExit(ui::Component&) {
    Usuario->SetText(Usuario->Text().toUpper());
}

void TF_Login_Confirmacao::EditKeyPress(ui::Control& sender, QChar& key) {
    // Enter confirms only from the password box; in the user box it is left as it is. Character 13
    // is Enter and 27 is Esc, and clearing key keeps the keystroke from reaching the edit.
    if (key == QChar(13) && &sender == Senha) {
        key = QChar();
        B_OK->Click();
    } else if (key == QChar(27)) {
        key = QChar();
        B_Cancela->Click();
    }
}

void TF_Login_Confirmacao::B_OKClick(ui::Component&) {
    // Flag and name come from the same identity, so after an attempt conectou is true exactly when
    // current_user is not empty.
    ConfirmaLogin(*this, *Database_Login, *Query1, *Usuario, *Senha, [this](const UsuarioConfirmado& c) {
        conectou = !c.usuario.isEmpty();
        current_user = c.usuario;
    });
}

void TF_Login_Confirmacao::B_CancelaClick(ui::Component&) {
    conectou = false;
    current_user.clear();
    SetModalResult(ui::mrCancel);
    Close();
}

bool TF_Login_Confirmacao::permiteClienteDevRomaneio() {
    // Without a confirmed user no query is run. The permission is read over the main connection,
    // so Database_Login may already be closed.
    return conectou && PermissaoFuncionario(QStringLiteral("PERMITE_CLIENTE_DEV_ROMANEIO"), current_user);
}
