// "&Boleto" of the invoiced-notes list: the bank slips of the loading list the invoicing screen stands on.

#include "core/U_DataModule_Library.h"
#include "core/U_VELDA.h"
#include "platform/data/Field.h"
#include "platform/ui/Application.h"
#include "platform/ui/Editors.h"
#include "sales/notes/invoiced/U_Nota_Faturada.h"
#include "sales/notes/slips/U_Nota_Faturada_Detalhe_Impressao.h"

// Opens the bank slip dialog for the whole loading list, with no selection of notes carried over.
// The dialog's queries are filled for that list before it is shown, and it is freed on the normal
// path as well as when an exception passes through.
void TF_Nota_Faturada::b_imprime_boletoClick(ui::Component&) {
    clausula_in.clear();
    const double romaneio = RomaneioSelecionado();
    F_Nota_Faturada_Detalhe_Impressao = new TF_Nota_Faturada_Detalhe_Impressao(&ui::Application::Instance());
    TF_Nota_Faturada_Detalhe_Impressao* d = F_Nota_Faturada_Detalhe_Impressao;
    try {
        d->Empresa = Q_Nota_Fiscal.Active() && !Q_Nota_Fiscal.IsEmpty()
                         ? Q_Nota_Fiscal.FieldByName(QStringLiteral("CODIGO_EMPRESA"))->AsInteger()
                         : 0;
        d->Q_Nota.Close();
        // The replacement text must also have the romaneio parameter, because the next line sets
        // it on whichever query was chosen.
        if (ListaZizevidiOuDistribuida()) d->Q_Nota.SQL().SetText(d->Q_NotaZizevidi.SQL().Text());
        d->Q_Nota.ParamByName(QStringLiteral("romaneio"))->SetAsFloat(romaneio);
        d->Q_Nota.Open();
        d->Q_Indice.Close();
        d->Q_Indice.ParamByName(QStringLiteral("sequencial_romaneio"))->SetAsFloat(romaneio);
        d->Q_Indice.ParamByName(QStringLiteral("nota"))->SetAsString(QStringLiteral("F"));
        d->Q_Indice.ParamByName(QStringLiteral("sequencial_nota_saida"))->SetAsInteger(0);
        d->Q_Indice.Open();
        // The date can be edited only when Q_Indice returns rows, and then it starts at the
        // server's date.
        d->DataBase->SetEnabled(!d->Q_Indice.IsEmpty());
        if (!d->Q_Indice.IsEmpty()) d->DataBase->SetDate(DataHoraServidor().date());
        d->ShowModal();
    } catch (...) {
        d->Free();
        throw;
    }
    d->Free();
}
