/*
 * Takes the text of a new correction letter, starts its sending and reports how it ended. vEmpresa
 * must be set before OK is pressed, because it decides which list screen does the work. The send
 * returns nothing: B_GravaClick reads the result from EstadoCCe() afterwards, while exibirLog
 * shows progress lines during the work.
 */
#include "fiscalnotes/cce/U_CartaCorrecaoEletronicaDetalhe.h"

#include "edoc/factory/U_GerenciadorEDoc.h"
#include "fiscalnotes/cce/U_CartaCorrecaoEletronica.h"
#include "fiscalnotes/cce/U_CartaCorrecaoEletronicaComponente.h"
#include "platform/ui/Application.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/RichEdit.h"
#include "platform/ui/StdCtrls.h"

TF_CartaCorrecaoEletronicaDetalhe* F_CartaCorrecaoEletronicaDetalhe = nullptr;

TF_CartaCorrecaoEletronicaDetalhe::TF_CartaCorrecaoEletronicaDetalhe(ui::Component* owner, const QString& name)
    : TF_DetailGrid5(owner, name) {
    SetCaption(QStringLiteral("Carta de Correcao Eletrônica Detalhe"));
    SetClientWidth(600);
    SetClientHeight(400);
    B_Grava->SetCaption(QStringLiteral("&OK"));
    B_Novo->SetVisible(false);
    Novo1->SetVisible(false);

    lblTextoCorrecao = new ui::Label(this, QStringLiteral("lblTextoCorrecao"), this);
    lblTextoCorrecao->SetCaption(QStringLiteral("Texto da Correção"));
    lblTextoCorrecao->SetBounds(8, 48, 200, 15);
    cxMemoTextoCorrecao = new ui::Memo(this, QStringLiteral("cxMemoTextoCorrecao"), this);
    cxMemoTextoCorrecao->SetBounds(8, 66, 584, 120);
    lblProgresso = new ui::Label(this, QStringLiteral("lblProgresso"), this);
    lblProgresso->SetCaption(QStringLiteral("Progresso da Operação"));
    lblProgresso->SetBounds(8, 194, 200, 15);
    logProgresso = new ui::RichEdit(this, QStringLiteral("logProgresso"), this);
    logProgresso->SetBounds(8, 212, 584, 180);
    logProgresso->SetReadOnly(true);
    logProgresso->SetScrollBars(ui::ssVertical);
    FirstTabField = cxMemoTextoCorrecao;

    // The button and the menu item share one handler, so both ways of confirming run the same
    // send.
    B_Grava->OnClick = [this](ui::Component& s) { B_GravaClick(s); };
    Grava1->OnClick = [this](ui::Component& s) { B_GravaClick(s); };
    B_Sair->OnClick = [this](ui::Component& s) { B_SairClick(s); };
}

void TF_CartaCorrecaoEletronicaDetalhe::limparFormulario() {
    cxMemoTextoCorrecao->Clear();
    logProgresso->Clear();
}

// exibirLog processes pending messages, so clicks are handled even in the middle of a send. With
// these controls disabled, the OK button cannot start a second send and the exit button cannot
// close the form.
void TF_CartaCorrecaoEletronicaDetalhe::habilitarControles(bool habilitar) {
    B_Grava->SetEnabled(habilitar);
    B_Sair->SetEnabled(habilitar);
    cxMemoTextoCorrecao->SetEnabled(habilitar);
}

void TF_CartaCorrecaoEletronicaDetalhe::exibirLog(const QString& texto, ui::TColor cor) {
    // Colour and style apply to the text added next, so they are set before the line.
    logProgresso->SelAttributes.Color = cor;
    logProgresso->SelAttributes.Style = cor == ui::clRed ? ui::FontStyles(ui::fsBold) : ui::FontStyles(0);
    logProgresso->Lines().Add(texto);
    if (Showing() && logProgresso->CanFocus()) logProgresso->SetFocus();
    // Lets the new line be painted before the calling work goes on.
    ui::Application::Instance().ProcessMessages();
}

void TF_CartaCorrecaoEletronicaDetalhe::B_GravaClick(ui::Component& sender) {
    // "M" marks a company that uses the service; any other value goes to the component screen. If
    // the matching list is not open, nothing is sent.
    if (RetornaMensageiroEmpresa(vEmpresa) == QLatin1String("M")) {
        if (!F_CartaCorrecaoEletronica) return;
        F_CartaCorrecaoEletronica->enviarCCE(&sender);
    } else {
        if (!F_CartaCorrecaoEletronicaComponente) return;
        F_CartaCorrecaoEletronicaComponente->enviarCCE(&sender);
    }
    const EstadoEnvioCCe& e = EstadoCCe();
    // Without the stored status the form stays open, with the typed text and the log still there
    // for another try.
    if (e.cStat != QLatin1String("135")) return;
    const QString texto = QStringLiteral("Carta de Correção enviada com sucesso! ");
    if (e.statusEmail) {
        ui::MessageDlg(texto, ui::mtInformation, {ui::mbOK});
    } else {
        // The one message of a letter registered whose e-mail did not go: its protocol, why the e-mail
        // failed and where to send it again.
        QString aviso = texto;
        if (!e.protocolo.isEmpty()) aviso += QStringLiteral("\rProtocolo: ") + e.protocolo;
        aviso += QStringLiteral("\r") +
                 QStringLiteral("ATENÇÃO: Ocorreu um erro de envio de e-mail do xml ao destinatário. Por favor "
                                "execute o reenvio de e-mail manualmente na tela anterior.");
        // The reason is added only when the e-mail step left one, for example that the recipient
        // has no registered address.
        if (!e.motivoEmail.isEmpty()) aviso += QStringLiteral("\rMotivo: ") + e.motivoEmail;
        ui::MessageDlg(aviso, ui::mtWarning, {ui::mbOK});
    }
    Close();
}

void TF_CartaCorrecaoEletronicaDetalhe::B_SairClick(ui::Component&) {
    Close();
}
