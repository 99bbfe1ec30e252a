/*
 * Carries one login attempt through Conectou and UsuarioConfirmado: showing the form clears both,
 * a confirmed password sets them, and cancelling clears them again. Usuario_Liberado reads that
 * pair, so it has to be called after the dialog has run and before it is shown again.
 * ConfirmaLogin does the checking and reports its result through a callback.
 */
#include "core/U_Verifica_Senha.h"

#include "core/U_DataModule_Library.h"
#include "core/U_Login_Confirmacao.h"
#include "core/U_VELDA.h"
#include "platform/data/Database.h"
#include "platform/data/Query.h"

TF_Verifica_Senha* F_Verifica_Senha = nullptr;

TF_Verifica_Senha::TF_Verifica_Senha(ui::Component* owner, const QString& name) : TFilter(owner, name) {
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
}

// The global is cleared just when it points at this instance, so destroying a second form leaves
// it alone.
TF_Verifica_Senha::~TF_Verifica_Senha() {
    if (F_Verifica_Senha == this) F_Verifica_Senha = nullptr;
}

void TF_Verifica_Senha::FormShow(ui::Component&) {
    Usuario->SetText(UsuarioAtual());
    Conectou = false;
    UsuarioConfirmado.clear();
}

void TF_Verifica_Senha::UsuarioExit(ui::Component&) {
    Usuario->SetText(Usuario->Text().toUpper());
}

// The form sees the keys first: Enter moves from the user to the password and confirms from there.
void TF_Verifica_Senha::FormKeyPress(ui::Control& sender, QChar& key) {
    if (key == QChar(13) && ActiveControl() == Senha) {
        key = QChar();
        B_OK->Click();
    } else if (key == QChar(27) && (ActiveControl() == Usuario || ActiveControl() == Senha)) {
        key = QChar();
        B_Cancela->Click();
    } else {
        TFilter::FormKeyPress(sender, key);
    }
}

void TF_Verifica_Senha::B_OKClick(ui::Component&) {
    ConfirmaLogin(*this, *Database_Login, *Query1, *Usuario, *Senha, [this](const ::UsuarioConfirmado& c) {
        // An empty name means the attempt failed; it also withdraws an earlier confirmation.
        Conectou = !c.usuario.isEmpty();
        UsuarioConfirmado = c.usuario;
        // The caller reads the user from the edit: it holds exactly the confirmed name.
        if (Conectou) Usuario->SetText(c.usuario);
    });
}

void TF_Verifica_Senha::B_CancelaClick(ui::Component&) {
    Conectou = false;
    UsuarioConfirmado.clear();
    SetModalResult(ui::mrCancel);
    Close();
}

bool TF_Verifica_Senha::Usuario_Liberado() {
    // Without a confirmation the answer is false and no permission is looked up. The lookup uses
    // UsuarioConfirmado rather than the edit, whose text can change after the confirmation.
    if (!Conectou) return false;
    return PermissaoFuncionario(
        encerra_item ? QStringLiteral("ENCERRAR_ITEM_EXPEDICAO") : QStringLiteral("LIBERAR_EXPEDICAO"),
        UsuarioConfirmado);
}
