/*
 * Asks for a user's password on a login database object of its own and leaves the outcome in
 * Conectou, Current_User and Codigo_User. FormShow resets Conectou, ConfirmaLogin reports the
 * confirmed user through the callback in B_OKClick, and cancelling clears all three fields.
 */
#include "core/U_ExpedicaoLogin.h"

#include "core/U_DataModule_Library.h"
#include "core/U_Login_Confirmacao.h"
#include "core/U_VELDA.h"
#include "platform/data/Database.h"
#include "platform/data/Query.h"

TF_ExpedicaoLogin::TF_ExpedicaoLogin(ui::Component* owner, const QString& name) : TFilter(owner, name) {
    const ControlesLogin c = CriaControlesLogin(this);
    Label1 = c.Label1;
    Label2 = c.Label2;
    Label3 = c.Label3;
    Usuario = c.Usuario;
    Senha = c.Senha;
    Database_Login = CriaDatabaseLogin();
    Query1 = CriaQueryLogin();

    OnShow = [this](ui::Component& s) { FormShow(s); };
    OnClose = [this](ui::Component&, ui::TCloseAction&) { Database_Login->Close(); };
    Usuario->OnExit = [this](ui::Component& s) { UsuarioExit(s); };
    Senha->OnExit = [this](ui::Component& s) { SenhaExit(s); };
}

// Defined here, where Database and Query are complete types: the header only declares them, and
// unique_ptr needs the full type to delete them.
TF_ExpedicaoLogin::~TF_ExpedicaoLogin() = default;

void TF_ExpedicaoLogin::FormShow(ui::Component&) {
    Usuario->SetText(UsuarioAtual());
    Senha->SetFocus();
    Conectou = false;
}

void TF_ExpedicaoLogin::FormKeyPress(ui::Control& sender, QChar& key) {
    if (key == QChar(27)) {
        // Cleared so that Esc is not handled again as an ordinary key.
        key = QChar();
        B_Cancela->Click();
        return;
    }
    TFilter::FormKeyPress(sender, key);
}

void TF_ExpedicaoLogin::UsuarioExit(ui::Component&) {
    Usuario->SetText(Usuario->Text().toUpper());
}

void TF_ExpedicaoLogin::SenhaExit(ui::Component&) {
    // Leaving a filled password field confirms at once; an empty one lets the user move on to
    // another control.
    if (!Senha->Text().isEmpty()) B_OK->Click();
}

void TF_ExpedicaoLogin::B_OKClick(ui::Component&) {
    // The user whose password was proved, not merely the session's.
    ConfirmaLogin(*this, *Database_Login, *Query1, *Usuario, *Senha, [this](const UsuarioConfirmado& c) {
        Conectou = !c.usuario.isEmpty();
        Current_User = c.usuario;
        Codigo_User = c.codigo;
    });
}

void TF_ExpedicaoLogin::B_CancelaClick(ui::Component&) {
    Conectou = false;
    Current_User.clear();
    Codigo_User = 0;
    SetModalResult(ui::mrCancel);
    Close();
}
