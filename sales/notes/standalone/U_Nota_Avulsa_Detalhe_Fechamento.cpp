// Stand-alone note detail: closing a typed note ("Fec&har": the database validates it; without
// divergences it is generated, or issued at once when its NF-e is transmitted outside the system),
// reopening a generated one ("&Reabrir"), the "Divergências" tab, and cancelling the NF-e record of an
// issued note transmitted outside the system ("Cance&la").

#include <memory>

#include "core/U_DataModule_Library.h"
#include "core/U_VELDA.h"
#include "platform/data/Database.h"
#include "platform/data/Field.h"
#include "platform/hostdb/Connection.h"
#include "platform/rtl/Exceptions.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/GridDBGrid.h"
#include "platform/ui/Menus.h"
#include "platform/ui/StdCtrls.h"
#include "sales/notes/standalone/U_Nota_Avulsa.h"
#include "sales/notes/standalone/U_Nota_Avulsa_Detalhe.h"

// Sets up the divergence query, its grid and the two button handlers, so the tab TS_Divergencias
// and both buttons must exist before it runs. The query only gets its text here; it stays closed
// until AbreDivergencias binds a note and opens it.
void TF_Nota_Avulsa_Detalhe::CriaFechamento() {
    Q_Divergencias.SQL().SetText(QStringLiteral(
        "SELECT DESCRICAO, VALOR_A, VALOR_B FROM VELDA_MAT.NOTA_SAIDA_DIVERGENCIA\n"
        " WHERE SEQUENCIAL_NOTA_SAIDA = :sequencial_nota_saida"));
    DBGrid_Divergencias = new ui::DBGrid(this, QStringLiteral("DBGrid_Divergencias"), TS_Divergencias);
    DBGrid_Divergencias->SetBounds(0, 0, 750, 440);
    DBGrid_Divergencias->SetDataSource(&DS_Divergencias);
    DBGrid_Divergencias->SetReadOnly(true);
    for (const auto& [campo, titulo, largura] : {std::tuple{"DESCRICAO", "Descrição", 450}, std::tuple{"VALOR_A", "Valor A", 120},
                                                 std::tuple{"VALOR_B", "Valor B", 120}}) {
        auto* col = DBGrid_Divergencias->Columns.Add();
        col->FieldName = QLatin1String(campo);
        col->Title.Caption = QString::fromUtf8(titulo);
        col->Width = largura;
    }
    b_conferir_nota->OnClick = [this](ui::Component&) { b_conferir_notaClick(); };
    B_Cancela_Nota->OnClick = [this](ui::Component&) { B_Cancela_NotaClick(); };
}

void TF_Nota_Avulsa_Detalhe::AbreDivergencias() {
    // The rows are written by the validation in the database, so the query is closed and opened
    // again; a cursor left open would go on showing the earlier result.
    Q_Divergencias.Close();
    Q_Divergencias.ParamByName(QStringLiteral("sequencial_nota_saida"))
        ->SetValue(Nota().FieldByName(QStringLiteral("SEQUENCIAL_NOTA_SAIDA"))->Value());
    Q_Divergencias.Open();
}

// Reads the stored state, not the dataset on screen. Only a note with SITUACAO "G" qualifies, and
// an NF-e already in "A" blocks it. The left join keeps a note without an NF-e record: its
// SITUACAO_NFE is empty, which differs from "A", so that note can be reopened.
bool TF_Nota_Avulsa_Detalhe::PodeReabrir() {
    auto Q = std::make_unique<data::Query>(&Data_Base());
    Q->SQL().SetText(QStringLiteral("SELECT NS.SITUACAO, NF.SITUACAO SITUACAO_NFE FROM VELDA_MAT.NOTA_SAIDA NS\n"
                                    "  LEFT JOIN VELDA_NFE.NOTA_FISCAL NF ON NF.ID_NOTA_FISCAL = NS.ID_NOTA_FISCAL\n"
                                    " WHERE NS.SEQUENCIAL_NOTA_SAIDA = :nota"));
    Q->ParamByName(QStringLiteral("nota"))->SetValue(Nota().FieldByName(QStringLiteral("SEQUENCIAL_NOTA_SAIDA"))->Value());
    Q->Open();
    return !Q->IsEmpty() && Q->FieldByName(QStringLiteral("SITUACAO"))->AsString() == QLatin1String("G") &&
           Q->FieldByName(QStringLiteral("SITUACAO_NFE"))->AsString() != QLatin1String("A");
}

// The right belongs to the employee whose USERNAME is the database session's user. A user without
// an employee row, or with a value other than 1, is refused.
bool TF_Nota_Avulsa_Detalhe::PodeCancelar() {
    auto Q = AbreConsulta(QStringLiteral("SELECT CANCELAR_PEDIDO FROM VELDA_RH.FUNCIONARIO WHERE USERNAME = TRIM(USER)"));
    return !Q->IsEmpty() && Q->FieldByName(QStringLiteral("CANCELAR_PEDIDO"))->AsInteger() == 1;
}

void TF_Nota_Avulsa_Detalhe::b_conferir_notaClick() {
    data::Dataset& n = Nota();
    // The caption is the state of the button: this exact text, ampersand included, means close,
    // and any other text means reopen. B_Cancela_NotaClick makes the same comparison, so a changed
    // caption must be changed in both places.
    if (b_conferir_nota->Caption() == QLatin1String("Fec&har")) {
        try {
            // The validation and the freight procedure receive only the note's key and work on
            // stored rows, so pending edits have to be saved first.
            GravaSeEditando();
            Verifica_Divergencias();
            // The freight is spread over the items also when the note stays open with divergences.
            if (n.FieldByName(QStringLiteral("FRETE"))->AsFloat() > 0) {
                data::Query Q(&Data_Base());
                Q.SQL().SetText(
                    QStringLiteral("BEGIN VELDA_MAT.PKG_ITEM_NOTA_SERVICO.RATEIO_VALOR_FRETE(:SEQUENCIAL_NOTA); END;"));
                Q.ParamByName(QStringLiteral("SEQUENCIAL_NOTA"))
                    ->SetValue(n.FieldByName(QStringLiteral("SEQUENCIAL_NOTA_SAIDA"))->Value());
                Q.ExecSQL();
                Data_Base().CommitAtOnce();
            }
        } catch (...) {
            // What the failed closing left pending (the validation's rows) is undone before the error box
            // waits for the clerk, so no other clerk's save waits behind it.
            if (Data_Base().InTransaction() || Data_Base().Connection().inTransaction()) Data_Base().Rollback();
            throw;
        }
        return;
    }
    // The state is checked at the moment of the click. If the NF-e has reached "A" since the
    // screen was loaded, the click ends here without a message.
    if (!PodeReabrir()) return;
    if (!detalhe::EmEdicao(&lista_->Q_Nota_Saida)) n.Edit();
    // Two fields hold the state. Closing writes the same letter, "G" or "I", in both; reopening
    // empties SITUACAO and puts "P" in SITUACAO_NOTA; a closing with divergences writes only "D"
    // in SITUACAO_NOTA.
    n.FieldByName(QStringLiteral("SITUACAO"))->Clear();
    n.FieldByName(QStringLiteral("SITUACAO_NOTA"))->SetAsString(QStringLiteral("P"));
    Grava();
    Altera();
    AtivaDesativaTela(true);
}

// Has the database validate the note, counts the divergence rows it left and takes one of two
// ways. With 0 rows the note gets its closed state, is saved and the screen closes. With 2 rows,
// for example, it is saved as "D", the screen stays open for editing and the divergence tab comes
// to the front.
void TF_Nota_Avulsa_Detalhe::Verifica_Divergencias() {
    data::Dataset& n = Nota();
    const QVariant chave = n.FieldByName(QStringLiteral("SEQUENCIAL_NOTA_SAIDA"))->Value();
    {
        data::Query Q(&Data_Base());
        Q.SQL().SetText(QStringLiteral("BEGIN VELDA_MAT.PKG_NOTA_SAIDA.VALIDAR_NOTA_AVULSA(:SEQUENCIAL_NOTA); END;"));
        Q.ParamByName(QStringLiteral("SEQUENCIAL_NOTA"))->SetValue(chave);
        Q.ExecSQL();
    }
    auto Q = std::make_unique<data::Query>(&Data_Base());
    Q->SQL().SetText(QStringLiteral("SELECT COUNT(*) N FROM VELDA_MAT.NOTA_SAIDA_DIVERGENCIA WHERE SEQUENCIAL_NOTA_SAIDA = :nota"));
    Q->ParamByName(QStringLiteral("nota"))->SetValue(chave);
    Q->Open();
    const int divergencias = Q->FieldByName(QStringLiteral("N"))->AsInteger();
    // The earlier save may have taken the dataset out of edit mode, and the state fields below can
    // only be assigned while it is editing.
    if (!detalhe::EmEdicao(&lista_->Q_Nota_Saida)) n.Edit();
    if (divergencias == 0) {
        // A note closed with "I" is not accepted by PodeReabrir, which wants "G"; the choice made
        // here therefore also decides whether the note can be reopened later.
        const QString situacao = NFeTrasmitidaForaSistema() ? QStringLiteral("I") : QStringLiteral("G");
        n.FieldByName(QStringLiteral("SITUACAO"))->SetAsString(situacao);
        n.FieldByName(QStringLiteral("SITUACAO_NOTA"))->SetAsString(situacao);
        Grava();
        // Called for both outcomes; the method itself returns at once for a note that is not
        // transmitted outside the system.
        AutorizaNFeForaSistema();
        Close();
        return;
    }
    n.FieldByName(QStringLiteral("SITUACAO_NOTA"))->SetAsString(QStringLiteral("D"));
    Grava();
    Altera();
    AbreDivergencias();
    PageControl1->SetActivePage(TS_Divergencias);
}

// Marks the NF-e record as "A", the state that PodeReabrir refuses. The record is found by note,
// series, company and number together, and when none matches the update changes nothing and raises
// no error.
void TF_Nota_Avulsa_Detalhe::AutorizaNFeForaSistema() {
    if (!NFeTrasmitidaForaSistema()) return;
    data::Dataset& n = Nota();
    data::Query Q(&Data_Base());
    Q.SQL().SetText(QStringLiteral(
        "UPDATE VELDA_NFE.NOTA_FISCAL SET SITUACAO = 'A'\n"
        " WHERE SEQUENCIAL_NOTA = :nota AND SERIE = :serie AND CODIGO_EMPRESA = :empresa\n"
        "   AND NUMERO_DOCUMENTO = :numero AND TIPO_DOCUMENTO = 1"));
    Q.ParamByName(QStringLiteral("nota"))->SetValue(n.FieldByName(QStringLiteral("SEQUENCIAL_NOTA_SAIDA"))->Value());
    Q.ParamByName(QStringLiteral("serie"))->SetAsString(n.FieldByName(QStringLiteral("SERIE"))->AsString());
    Q.ParamByName(QStringLiteral("empresa"))->SetValue(n.FieldByName(QStringLiteral("CODIGO_EMPRESA"))->Value());
    Q.ParamByName(QStringLiteral("numero"))->SetValue(n.FieldByName(QStringLiteral("NOTA_SAIDA"))->Value());
    Q.ExecSQL();
    Data_Base().CommitAtOnce();
}

void TF_Nota_Avulsa_Detalhe::B_Cancela_NotaClick() {
    // Cancelling an NF-e takes the right to cancel, as the invoiced notes' cancellation does.
    if (!B_Cancela_Nota->Enabled() || !PodeCancelar()) return;
    if (ui::MessageDlg(QStringLiteral("Deseja Cancelar a Nota Fiscal?"), ui::mtConfirmation, ui::mbYesNo) != ui::mrYes) return;
    // A note still open goes through the normal closing first, by the same handler as a click of
    // the clerk, so it is validated before the cancellation is tried.
    if (b_conferir_nota->Caption() == QLatin1String("Fec&har")) b_conferir_nota->Click();
    auto Q = std::make_unique<data::Query>(&Data_Base());
    // The id is read from the table after that closing, so it is the one stored now and not the
    // copy in the dataset.
    Q->SQL().SetText(QStringLiteral("SELECT ID_NOTA_FISCAL FROM VELDA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = :nota"));
    Q->ParamByName(QStringLiteral("nota"))->SetValue(Nota().FieldByName(QStringLiteral("SEQUENCIAL_NOTA_SAIDA"))->Value());
    Q->Open();
    if (Q->IsEmpty()) return;
    cancelarNfeSistema(Q->FieldByName(QStringLiteral("ID_NOTA_FISCAL"))->AsInteger(), DataHoraServidor());
    Close();
}

// Sets the application user and cancels in one database block, so both run in the same session.
// The caller passes the server's time, which keeps the workstation's clock out of the cancellation
// date.
void TF_Nota_Avulsa_Detalhe::cancelarNfeSistema(int idNotaFiscal, const QDateTime& data_cancelamento) {
    data::Query Q(&Data_Base());
    Q.SQL().SetText(QStringLiteral(
        "BEGIN\n"
        "  VELDA.PKG_VELDA.SET_USUARIO(USER);\n"
        "  VELDA_NFE.PKG_NOTA_FISCAL.CANCELAR_NFE(:id_nota_fiscal, 0, :justificativa, :data_cancelamento,\n"
        "    :motivo_cancelamento, :id_recepcao_fisica, :sequencia_pedido_destino);\n"
        "END;"));
    Q.ParamByName(QStringLiteral("id_nota_fiscal"))->SetAsInteger(idNotaFiscal);
    Q.ParamByName(QStringLiteral("justificativa"))->SetAsString(QStringLiteral("Erro na Digitação da Nota Fiscal"));
    Q.ParamByName(QStringLiteral("data_cancelamento"))->SetAsDateTime(data_cancelamento);
    for (const char* p : {"motivo_cancelamento", "id_recepcao_fisica", "sequencia_pedido_destino"}) {
        // An empty parameter has no value to take a type from, so the type is declared before the
        // null is bound.
        Q.ParamByName(QLatin1String(p))->SetDataType(data::ftString);
        Q.ParamByName(QLatin1String(p))->Clear();
    }
    try {
        Q.ExecSQL();
    } catch (const rtl::EDatabaseError& e) {
        // Passes the text on as a plain rtl::Exception, so a handler for EDatabaseError further up
        // will not catch it. The commit below is not reached.
        throw rtl::Exception(e.Message());
    }
    Data_Base().CommitAtOnce();
}
