#pragma once
// Password confirmation "Login" of the shipping screens: the user shown (the session's, unless
// changed) proves the password; the caller gets the confirmed user's name and database user id.

#include <memory>

#include "core/C_Filter.h"

namespace data {
class Database;
class Query;
}  // namespace data

class TF_ExpedicaoLogin : public TFilter {
    Q_OBJECT
  public:
    explicit TF_ExpedicaoLogin(ui::Component* owner = nullptr,
                               const QString& name = QStringLiteral("F_ExpedicaoLogin"));
    ~TF_ExpedicaoLogin() override;
    QString ClassName() const override { return QStringLiteral("TF_ExpedicaoLogin"); }

    ui::Label* Label1;
    ui::Label* Label2;
    ui::Label* Label3;
    ui::Edit* Usuario;
    ui::Edit* Senha;
    std::unique_ptr<data::Database> Database_Login;
    std::unique_ptr<data::Query> Query1;

    bool Conectou = false;
    QString Current_User;
    int Codigo_User = 0;

    void B_OKClick(ui::Component& sender) override;
    void B_CancelaClick(ui::Component& sender) override;
    virtual void FormShow(ui::Component& sender);
    virtual void FormKeyPress(ui::Control& sender, QChar& key) override;
    virtual void UsuarioExit(ui::Component& sender);
    virtual void SenhaExit(ui::Component& sender);
};
