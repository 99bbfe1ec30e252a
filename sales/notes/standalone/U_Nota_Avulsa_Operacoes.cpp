// Operations on the current typed note that the list exposes through no control of its own: cancelling
// it, its bank slips, its trade bills and its release for a new print.

#include <memory>

#include "core/U_DataModule_Library.h"
#include "core/U_Exportacoes.h"
#include "core/U_VELDA.h"
#include "platform/data/Database.h"
#include "platform/data/Field.h"
#include "platform/rtl/Exceptions.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Editors.h"
#include "sales/notes/invoiced/U_Nota_Faturada.h"
#include "sales/notes/slips/U_Nota_Faturada_Detalhe_Impressao.h"
#include "sales/notes/standalone/U_Nota_Avulsa.h"
#include "sales/notes/standalone/U_Nota_Avulsa_Cancela.h"

namespace {

std::unique_ptr<data::Query> Consulta(const QString& sql) {
    auto Q = std::make_unique<data::Query>(&Data_Base());
    Q->SQL().SetText(sql);
    return Q;
}

// Reopens the list on the note it stood on, when that note is still listed.
void ReabreNaNota(data::Query& q, const QVariant& nota) {
    q.Close();
    q.Open();
    q.Locate(QStringLiteral("SEQUENCIAL_NOTA_SAIDA"), nota);
}

}  // namespace

void TF_Nota_Avulsa::b_cancelaClick(ui::Component&) {
    if (!Q_Nota_Saida.Active() || Q_Nota_Saida.IsEmpty()) return;
    // Cancelling a note is a right of the user, as on the invoiced notes.
    {
        auto F = Consulta(QStringLiteral("SELECT CANCELAR_PEDIDO FROM VELDA_RH.FUNCIONARIO WHERE USERNAME = TRIM(USER)"));
        F->Open();
        if (F->IsEmpty() || F->FieldByName(QStringLiteral("CANCELAR_PEDIDO"))->AsInteger() != 1) return;
    }
    const QVariant nota = Q_Nota_Saida.FieldByName(QStringLiteral("SEQUENCIAL_NOTA_SAIDA"))->Value();
    // 1. Printed on paper?
    auto P = Consulta(QStringLiteral("SELECT VELDA_MAT.PKG_NOTA_SAIDA.IMPRIME_NOTA_AVULSA_PAPEL(:nota) IMPRIME_NOTA_AVULSA_PAPEL "
                                     "FROM DUAL"));
    P->ParamByName(QStringLiteral("nota"))->SetValue(nota);
    P->Open();
    const int papel = P->FieldByName(QStringLiteral("IMPRIME_NOTA_AVULSA_PAPEL"))->AsInteger();
    // 2.-3. Electronic notes of the own emitter in production are cancelled there.
    if (utiliza_nfe == 1 && tipo_ambiente == 1 && tipo_emissor == 1 && papel == 0) {
        ui::MessageDlg(QStringLiteral("Para cancelar a(s) nota(s) selecionada(s) utilize o Emissor Velda."), ui::mtInformation,
                       ui::MsgDlgButtons{ui::mbOK});
        return;
    }
    auto* dialogo = new TF_Nota_Avulsa_Cancela(this);
    try {
        dialogo->ShowModal();
    } catch (...) {
        dialogo->Free();
        ReabreNaNota(Q_Nota_Saida, nota);
        throw;
    }
    dialogo->Free();
    ReabreNaNota(Q_Nota_Saida, nota);
}

void TF_Nota_Avulsa::b_imprime_boletoClick(ui::Component&) {
    if (!Q_Nota_Saida.Active() || Q_Nota_Saida.IsEmpty()) return;
    const QVariant nota = Q_Nota_Saida.FieldByName(QStringLiteral("SEQUENCIAL_NOTA_SAIDA"))->Value();
    // 1.
    F_Nota_Faturada_Detalhe_Impressao = new TF_Nota_Faturada_Detalhe_Impressao(this);
    TF_Nota_Faturada_Detalhe_Impressao* d = F_Nota_Faturada_Detalhe_Impressao;
    try {
        d->Empresa = EmpresaSelecionada();
        // 2. The titles of this note.
        d->Q_Nota.Close();
        d->Q_Nota.SQL().SetText(d->Q_Nota_Avulsa.SQL().Text());
        d->Q_Nota.ParamByName(QStringLiteral("sequencial_nota_saida"))->SetValue(nota);
        d->Q_Nota.Open();
        // 3. Index-linked titles ask for a base date.
        d->Q_Indice.Close();
        d->Q_Indice.ParamByName(QStringLiteral("sequencial_romaneio"))->SetAsInteger(0);
        d->Q_Indice.ParamByName(QStringLiteral("nota"))->SetAsString(QStringLiteral("A"));
        d->Q_Indice.ParamByName(QStringLiteral("sequencial_nota_saida"))->SetValue(nota);
        d->Q_Indice.Open();
        if (!d->Q_Indice.IsEmpty()) {
            d->DataBase->SetEnabled(true);
            d->DataBase->SetDate(DataHoraServidor().date());
        } else {
            d->DataBase->SetEnabled(false);
        }
        // 4.
        d->ShowModal();
    } catch (...) {
        d->Free();
        throw;
    }
    d->Free();
}

void TF_Nota_Avulsa::b_imprime_duplicataClick(ui::Component&) {
    TF_Nota_Faturada* f = F_Nota_Faturada;
    // 1. The current note under selection 0.
    f->clausula_in.clear();
    LimpaClausulaIn(0);
    f->sql_impressao_duplicata = f->Q_Impressao_Duplicata_MetodoC.SQL().Text();
    if (Q_Nota_Saida.Active() && !Q_Nota_Saida.IsEmpty()) {
        const QVariant nota = Q_Nota_Saida.FieldByName(QStringLiteral("SEQUENCIAL_NOTA_SAIDA"))->Value();
        f->clausula_in += QString::number(nota.toLongLong());
        InsereClausulaIn(0, nota);
    }
    // The selection stands on its own: a print that stops holds no transaction.
    Data_Base().CommitAtOnce();
    // 2.
    if (f->clausula_in.isEmpty()) {
        ui::MessageDlg(QStringLiteral("Não há duplicatas a serem impressas !"), ui::mtInformation, ui::MsgDlgButtons{ui::mbOK});
        return;
    }
    // 3.-4.
    f->VerificouCondEspeciais = false;
    ImprimeConfigurada<TImpressaoNotaFaturada>(LeConfiguracao(QStringLiteral("imprime_duplicata")).toString().trimmed(),
                                               QStringLiteral("Não foi possível executar a impressão da(s) duplicata(s)!"),
                                               &F_Nota_Faturada);
}

void TF_Nota_Avulsa::SpeedButton1Click(ui::Component&) {
    if (!Q_Nota_Saida.Active() || Q_Nota_Saida.IsEmpty()) return;
    if (ui::MessageDlg(QStringLiteral("Deseja liberar as Notas Selecionadas para uma nova impressão? "), ui::mtConfirmation,
                       ui::MsgDlgButtons{ui::mbYes, ui::mbNo}) != ui::mrYes)
        return;
    const QVariant nota = Q_Nota_Saida.FieldByName(QStringLiteral("SEQUENCIAL_NOTA_SAIDA"))->Value();
    // Only an issued note goes back to generated (the current row, whatever else is selected).
    auto U = Consulta(QStringLiteral("UPDATE VELDA_MAT.NOTA_SAIDA SET SITUACAO = 'G' WHERE SEQUENCIAL_NOTA_SAIDA = :nota "
                                     "AND SITUACAO = 'I'"));
    U->ParamByName(QStringLiteral("nota"))->SetValue(nota);
    U->ExecSQL();
    Data_Base().CommitAtOnce();
    ui::MessageDlg(QStringLiteral("Processo concluído com sucesso!"), ui::mtInformation, ui::MsgDlgButtons{ui::mbOK});
    ReabreNaNota(Q_Nota_Saida, nota);
}
