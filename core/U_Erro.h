#pragma once
// The error dialog: every exception no screen handles ends in TF_Erro::Translate, installed as the
// application's exception handler. The database turns the raw message into the user's text; the raw
// text is kept so that both can be copied for support. A message about the accounting integration
// ("CTB_ONLINE") shows the accounting-inconsistency report instead.
//
//     F_Erro = new TF_Erro(&ui::Application::Instance());
//     ui::Application::Instance().OnException = [](const std::exception& e) { F_Erro->Translate(nullptr, e);
//     };

#include <QString>
#include <exception>

#include "platform/ui/ExtCtrls.h"
#include "platform/ui/Form.h"
#include "platform/ui/Menus.h"
#include "platform/ui/StdCtrls.h"

namespace data {
class Query;
}

// What the error dialog uses of the accounting-inconsistency report
// (TF_ProcessarContabilizacaoInconsistencia): its query of VELDA_FIS.INCONSISTENCIA_CONTABILIZACAO.
class IInconsistenciaContabil {
  public:
    virtual ~IInconsistenciaContabil() = default;
    virtual data::Query& Q_Inconsistencia() = 0;
};

// Creates the accounting-inconsistency report with the owner given; the report's unit fills it in.
using TCriaProcessarContabilizacaoInconsistencia = ui::Form* (*)(ui::Component* owner);
extern TCriaProcessarContabilizacaoInconsistencia CriaProcessarContabilizacaoInconsistencia;

class TF_Erro : public ui::Form {
    Q_OBJECT
  public:
    explicit TF_Erro(ui::Component* owner = nullptr);
    QString ClassName() const override { return QStringLiteral("TF_Erro"); }

    ui::Image* Image1;
    ui::Image* Image2;
    ui::Memo* Memo1;
    ui::SpeedButton* SpeedButton1;
    ui::PopupMenu* PopupMenu1;
    ui::MenuItem* Copiarinformaestcnicas1;
    ui::MenuItem* Fechar1;

    // The raw message of the last exception shown.
    QString sMensagemTecnica;

    // The application's exception handler.
    void Translate(ui::Component* sender, const std::exception& e);
    void SpeedButton1Click(ui::Component& sender);
    void Copiarinformaestcnicas1Click(ui::Component& sender);

    // The text copied for support: the message shown and the technical one.
    QString TextoSuporte() const;

  private:
    void MostraInconsistenciasContabeis();
};

extern TF_Erro* F_Erro;
