#pragma once
// Credit-limit requests ("Solicitação de Limite de Crédito"): the requests of a client (or of all) in a
// period, for users of a company that works with credit analysis and who may ask for credit. New requests
// start pending; they are approved or refused outside this system. The order screen creates the list only
// to file a request for its client through the detail screen.

#include <memory>

#include "core/C_EntryGrid5.h"
#include "platform/data/Query.h"

namespace ui {
class DBGrid;
class DateEdit;
class Edit;
class Label;
class Panel;
class SpeedButton;
}  // namespace ui
class TF_Solicita_Alteracao_Limite_Credito_Detalhe;

// What a request's origin code ("MA", "PD", ...) is called on screen.
QString TextoOrigemSolicitacao(const QString& origem);
// The client lookup of the request screens: the client's code, or Null when none was chosen.
QVariant PesquisaClienteSolicitacao();

class TF_Solicita_Alteracao_Limite_Credito : public TF_EntryGrid5 {
    Q_OBJECT
public:
    explicit TF_Solicita_Alteracao_Limite_Credito(ui::Component* owner = nullptr,
                                                  const QString& name = QStringLiteral("F_Solicita_Alteracao_Limite_Credito"));
    ~TF_Solicita_Alteracao_Limite_Credito() override;
    QString ClassName() const override { return QStringLiteral("TF_Solicita_Alteracao_Limite_Credito"); }

    ui::Panel* pnlFiltro;
    ui::DateEdit* edtDataInicial;
    ui::DateEdit* edtDataFinal;
    ui::Edit* edtCliente;  // 0 = every client
    ui::SpeedButton* btnCliente;
    ui::Label* lblCliente;
    ui::DBGrid* DBGrid1;
    TF_Solicita_Alteracao_Limite_Credito_Detalhe* F_Detalhe = nullptr;

    void FormCreate(ui::Component& sender) override;
    void FormShow(ui::Component& sender) override;
    void FormDestroy(ui::Component& sender) override;
    void B_LocalizaClick(ui::Component& sender) override;
    void B_AlteraClick(ui::Component& sender) override;
    void B_ExcluiClick(ui::Component& sender) override;
    void B_PrintClick(ui::Component& sender) override;
    void B_NovoClick(ui::Component& sender);
    void btnClienteClick(ui::Component& sender);
    void edtClienteExit(ui::Component& sender);
    void edtClienteKeyDown(ui::Control& sender, int& key, ui::TShiftState shift);

    // Whether the current company works with credit analysis and the connected user may request credit.
    struct TPermissao {
        bool ativa = false;
        bool solicita = false;
    };
    static TPermissao PermissaoSolicitarCredito();

private:
    void MainTableAfterOpen(data::Dataset& d);
    void MainTableAfterInsert(data::Dataset& d);
};
