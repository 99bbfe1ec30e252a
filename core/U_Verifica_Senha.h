#pragma once
// Password confirmation "Login" for shipping releases: proves the typed user's password on a second
// connection, then answers whether that user may release shipments or close shipment items.

#include <memory>

#include "core/C_Filter.h"

namespace data {
class Database;
class Query;
}  // namespace data

class TF_Verifica_Senha : public TFilter {
    Q_OBJECT
  public:
    explicit TF_Verifica_Senha(ui::Component* owner = nullptr,
                               const QString& name = QStringLiteral("F_Verifica_Senha"));
    ~TF_Verifica_Senha() override;
    QString ClassName() const override { return QStringLiteral("TF_Verifica_Senha"); }

    ui::Label* Label1;
    ui::Label* Label2;
    ui::Label* Label3;
    ui::Edit* Usuario;
    ui::Edit* Senha;
    std::unique_ptr<data::Database> Database_Login;
    std::unique_ptr<data::Query> Query1;

    bool Conectou = false;
    // Set by the caller: ask for closing shipment items instead of releasing shipments.
    bool encerra_item = false;
    // The confirmed user (also left in Usuario); empty unless the last attempt succeeded.
    QString UsuarioConfirmado;

    bool Usuario_Liberado();

    void B_OKClick(ui::Component& sender) override;
    void B_CancelaClick(ui::Component& sender) override;
    virtual void FormShow(ui::Component& sender);
    virtual void UsuarioExit(ui::Component& sender);
    void FormKeyPress(ui::Control& sender, QChar& key) override;
};

extern TF_Verifica_Senha* F_Verifica_Senha;
