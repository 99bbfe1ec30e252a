#pragma once
// Password confirmation "Login": the typed user's password is proved by opening a second database
// connection as that user on the main connection's server. The system never compares, keeps or shows
// the password itself. The identity returned is the user the second connection was opened as.
//
//     F_Login_Confirmacao = CriaForm<TF_Login_Confirmacao>(this);
//     F_Login_Confirmacao->ShowModal();
//     if (F_Login_Confirmacao->conectou && F_Login_Confirmacao->permiteClienteDevRomaneio()) ...
//     delete F_Login_Confirmacao; F_Login_Confirmacao = nullptr;

#include <functional>
#include <memory>

#include "core/C_Filter.h"
#include "platform/ui/Menus.h"

namespace data {
class Database;
class Query;
}  // namespace data

// What a successful proof tells: the user and the database user id the connection was opened as.
struct UsuarioConfirmado {
    QString usuario;
    int codigo = 0;
};

// Connects Database_Login with a copy of the main session's parameters, its server, the user and the
// password; the password does not stay in the parameters. Returns false on any failure (the
// connection then stays closed).
bool ConfirmaSenha(data::Database& Database_Login, const QString& usuario, const QString& senha,
                   UsuarioConfirmado& confirmado);
// The permission column of VELDA_RH.FUNCIONARIO for the user: true only when it is 1. Database failures
// pass on; a user without a row is refused.
bool PermissaoFuncionario(const QString& coluna, const QString& usuario);

// The controls the three login dialogs share.
struct ControlesLogin {
    ui::Label* Label1;
    ui::Label* Label2;
    ui::Label* Label3;
    ui::Edit* Usuario;
    ui::Edit* Senha;
};
ControlesLogin CriaControlesLogin(ui::Form* form);
// The second connection the password is proved on, and the dialogs' query of the main session.
std::unique_ptr<data::Database> CriaDatabaseLogin();
std::unique_ptr<data::Query> CriaQueryLogin();
// OK of the login dialogs: proves the typed user's password. registra gets the identity confirmed,
// or an empty one after a failure; then the dialog closes (mrOk when modal), or the mismatch is
// shown and the password gets the focus again.
void ConfirmaLogin(ui::Form& form, data::Database& Database_Login, data::Query& Query1, ui::Edit& Usuario,
                   ui::Edit& Senha, const std::function<void(const UsuarioConfirmado&)>& registra);

class TF_Login_Confirmacao : public TFilter {
    Q_OBJECT
  public:
    explicit TF_Login_Confirmacao(ui::Component* owner = nullptr,
                                  const QString& name = QStringLiteral("F_Login_Confirmacao"));
    ~TF_Login_Confirmacao() override;
    QString ClassName() const override { return QStringLiteral("TF_Login_Confirmacao"); }

    ui::Label* Label1;
    ui::Label* Label2;
    ui::Label* Label3;
    ui::Edit* Usuario;
    ui::Edit* Senha;
    ui::PopupMenu* PopupMenu1;
    ui::MenuItem* Ok1;
    ui::MenuItem* Cancel1;
    std::unique_ptr<data::Database> Database_Login;
    std::unique_ptr<data::Query> Query1;

    bool conectou = false;
    // The confirmed user; empty unless the last attempt succeeded.
    QString current_user;

    bool permiteClienteDevRomaneio();

    void B_OKClick(ui::Component& sender) override;
    void B_CancelaClick(ui::Component& sender) override;
    virtual void FormActivate(ui::Component& sender);
    virtual void FormShow(ui::Component& sender);
    virtual void FormClose(ui::Component& sender, ui::TCloseAction& action);
    virtual void UsuarioExit(ui::Component& sender);
    virtual void EditKeyPress(ui::Control& sender, QChar& key);
};

extern TF_Login_Confirmacao* F_Login_Confirmacao;
