// The register's printouts of its current note: the material receipt after the user's password, the
// single-note report through its parameter screen, and the note itself after the print dialog
// "Impressão" completed its customer, carrier and property.

#include <memory>

#include "core/C_Global_Form.h"
#include "core/U_Exportacoes.h"
#include "core/U_Login_Confirmacao.h"
#include "core/U_VELDA.h"
#include "edoc/factory/U_GerenciadorEDoc.h"
#include "incoming/register/U_Nota_Entrada_Detalhe_Novo.h"
#include "incoming/items/U_Nota_Entrada_Impressao.h"
#include "incoming/register/U_Nota_Entrada_Novo.h"
#include "incoming/items/U_Rel_Nota_Entrada_Unica.h"
#include "incoming/items/U_Relatorio_Recibo_Nota.h"
#include "platform/data/Field.h"
#include "platform/textprint/RDprint.h"
#include "platform/ui/CommonDialogs.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/StdCtrls.h"

namespace {

// Frees a form whatever happens while it is shown, and clears its global.
template <class T>
struct Libera {
    T* form;
    // A null value means the form has no global to clear, which is how both later uses in this
    // file construct the guard.
    T** global = nullptr;
    ~Libera() {
        // The global is cleared only while it still points at this form, and before Free, so that
        // it is never left pointing at a freed form.
        if (global && *global == form) *global = nullptr;
        if (form) form->Free();
    }
};

}  // namespace

// Creates the two print objects on first use and keeps them afterwards, so repeated clicks reuse
// the same dialog and printer. Handlers that use PrintDialog1 or RDprint1 call this first, because
// either may still be null.
void TF_Nota_Entrada_Novo::CriaComponentesImpressao() {
    if (!PrintDialog1) PrintDialog1 = new ui::PrintDialog(this, QStringLiteral("PrintDialog1"));
    if (!RDprint1) {
        RDprint1 = new textprint::TRDprint(this);
        RDprint1->setObjectName(QStringLiteral("RDprint1"));
    }
}

void TF_Nota_Entrada_Novo::b_reciboClick(ui::Component&) {
    CriaComponentesImpressao();
    F_Login_Confirmacao = CriaForm<TF_Login_Confirmacao>(this);
    Libera<TF_Login_Confirmacao> login{F_Login_Confirmacao, &F_Login_Confirmacao};
    // The user field is locked before the form is shown, so the password confirms the user already
    // filled in and nobody else can be typed.
    login.form->Usuario->SetEnabled(false);
    login.form->ShowModal();
    // The guard frees the login form at the end of the method, so its result here and current_user
    // further down can still be read after the form has closed.
    if (!login.form->conectou) return;
    if (!PrintDialog1->Execute()) return;
    auto recibo = std::make_unique<TF_Relatorio_Recibo_Nota>();
    recibo->AbreConsultas(Q_Nota_Entrada.FieldByName(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"))->AsInteger());
    recibo->QRL_Receptor->Caption = login.form->current_user;
    recibo->Copias = PrintDialog1->Copies;
    recibo->PrinterName = PrintDialog1->PrinterName;
    recibo->Imprime();
}

void TF_Nota_Entrada_Novo::BtnImprime1Click(ui::Component&) {
    // The detail form, when it exists, is pointed at the register's own query, and the pointer
    // stays set after the report closes.
    if (F_Nota_Entrada_Detalhe_Novo) F_Nota_Entrada_Detalhe_Novo->MainTable = &Q_Nota_Entrada;
    Libera<TF_Rel_Nota_Entrada_Unica> tela{new TF_Rel_Nota_Entrada_Unica(this)};
    tela.form->ShowModal();
}

// Two outputs are possible. With utiliza_nfe 1 and tipo_ambiente 1 only the electronic branch
// runs; with 1 and 2 both run, even if the first ended in the warning; with utiliza_nfe 0 only the
// configured print runs.
void TF_Nota_Entrada_Novo::b_imprime_notaClick(ui::Component&) {
    CriaComponentesImpressao();
    Libera<TF_Nota_Entrada_Impressao> dialogo{new TF_Nota_Entrada_Impressao(this)};
    if (dialogo.form->ShowModal() != ui::mrOk) return;

    auto campo = [this](const char* nome) { return Q_Nota_Entrada.FieldByName(QLatin1String(nome)); };
    if (utiliza_nfe == 1) {
        if (campo("IMPRIME_NOTA")->AsInteger() == 1) {
            IImplementsEdoc* edoc = CriaGerenciador(campo("CODIGO_EMPRESA")->AsFloat());
            struct LiberaGerenciador {
                IImplementsEdoc* e;
                // The manager is released when the branch ends, also if gerenciarNFe throws. A
                // null pointer fails the cast and deleting it does nothing.
                ~LiberaGerenciador() {
                    if (auto* c = dynamic_cast<ui::Component*>(e))
                        delete c;
                    else
                        delete e;
                }
            } libera{edoc};
            edoc->fncSetIdentificador(QStringLiteral("Ex_F_Nota_Entrada_Novo"));
            edoc->gerenciarNFe(campo("ID_NOTA_FISCAL")->AsInteger());
        } else {
            ui::MessageDlg(
                QStringLiteral("Não foi possível gerar o arquivo NF-e!") + QChar(u'\r') +
                    QStringLiteral("A opção Imprime notas do cadastro de Categoria de nota de entrada, "
                                   "codigo ") +
                    campo("SEQUENCIAL_CATEGORIA_ENTRADA")->AsString() + QStringLiteral(", deve ser marcada."),
                ui::mtWarning, ui::MsgDlgButtons{ui::mbOK});
        }
    }
    if (utiliza_nfe != 1 || tipo_ambiente == 2)
        ImprimeConfigurada<TImpressaoNotaEntrada>(
            LeConfiguracao(QStringLiteral("imprime_nota_entrada")).toString(),
            QStringLiteral("Não foi possível executar a impressão da nota!"), this, RDprint1,
            campo("SEQUENCIAL_NOTA_ENTRADA")->AsInteger());
}
