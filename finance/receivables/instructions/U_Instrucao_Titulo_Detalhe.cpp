/*
 * Edits the date, complement and observation of a collection instruction row through controls
 * bound to the owner screen's data source, so the form keeps no copy of the values. Showing it
 * stamps the date and locks it. Confirming looks up the complement type of the code typed in the
 * owner's Edit_Instrucao and checks the text against it. A failed check raises an exception before
 * the modal result is set, so B_OKClick reports mrOk only after the checks have passed.
 */
#include "finance/receivables/instructions/U_Instrucao_Titulo_Detalhe.h"

#include "core/U_DataModule_Library.h"
#include "core/U_VELDA.h"
#include "finance/receivables/U_Instrucao_Titulo.h"
#include "platform/data/Field.h"
#include "platform/data/Query.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/SysUtils.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/GridDBGrid.h"
#include "platform/ui/StdCtrls.h"

TF_Instrucao_Titulo_Detalhe::TF_Instrucao_Titulo_Detalhe(TF_Instrucao_Titulo* owner)
    : TFilter(owner, QStringLiteral("F_Instrucao_Titulo_Detalhe")), tela(owner) {
    SetCaption(QStringLiteral("Detalhes Instrução"));
    SetClientWidth(440);
    SetClientHeight(250);
    auto* painel = new ui::Panel(this, QStringLiteral("Panel1"), this);
    painel->SetAlign(ui::alClient);
    painel->SetCaption(QString());
    // Each label's top sits 4 pixels below that of its control, which lines the text up with the
    // taller edit: 12 against 8, 40 against 36, 68 against 64.
    auto rotulo = [&](const QString& nome, const QString& texto, int y) {
        auto* l = new ui::Label(this, nome, painel);
        l->SetCaption(texto);
        l->SetBounds(8, y, 90, 15);
    };
    rotulo(QStringLiteral("Label1"), QStringLiteral("Data"), 12);
    DBDateEdit1 = new ui::DBDateEdit(this, QStringLiteral("DBDateEdit1"), painel);
    DBDateEdit1->SetBounds(100, 8, 100, 21);
    DBDateEdit1->Bind(&owner->DS_Instrucao, QStringLiteral("DATA"));
    rotulo(QStringLiteral("Label2"), QStringLiteral("Complemento"), 40);
    DBEdit_Complemento = new ui::DBEdit(this, QStringLiteral("DBEdit_Complemento"), painel);
    DBEdit_Complemento->SetBounds(100, 36, 220, 21);
    DBEdit_Complemento->SetMaxLength(30);
    DBEdit_Complemento->Bind(&owner->DS_Instrucao, QStringLiteral("COMPLEMENTO"));
    rotulo(QStringLiteral("Label3"), QStringLiteral("Observação"), 68);
    DBMemo1 = new ui::DBMemo(this, QStringLiteral("DBMemo1"), painel);
    DBMemo1->SetBounds(100, 64, 330, 130);
    DBMemo1->SetMaxLength(1024);
    DBMemo1->Bind(&owner->DS_Instrucao, QStringLiteral("OBSERVACAO"));
    OnShow = [this](ui::Component& s) { FormShow(s); };
}

void TF_Instrucao_Titulo_Detalhe::FormShow(ui::Component&) {
    if (DBEdit_Complemento->CanFocus()) DBEdit_Complemento->SetFocus();
    data::Dataset& linha = tela->Q_Instrucao;
    // The row's date is replaced at each showing. A QDateTime built from a valid date and a null
    // time stands at midnight, so no time of day is stored.
    linha.FieldByName(QStringLiteral("DATA"))->SetAsDateTime(QDateTime(DataHoraServidor().date(), QTime()));
    DBDateEdit1->SetEnabled(false);
}

void TF_Instrucao_Titulo_Detalhe::B_OKClick(ui::Component&) {
    // What is being typed reaches the row before it is checked.
    DBEdit_Complemento->DoExit();
    DBMemo1->DoExit();
    data::Query q(&Data_Base(), "Q_Verifica_Tipo_Complemento");
    q.SQL().SetText(QStringLiteral(
        "SELECT TIPO_COMPLEMENTO FROM VELDA_FIN.INSTRUCAO_COBRANCA WHERE CODIGO_INSTRUCAO_COBRANCA = :codigo"));
    q.ParamByName(QStringLiteral("codigo"))->SetAsFloat(rtl::StrToFloat(tela->Edit_Instrucao->Text().trimmed()));
    q.Open();
    // A code with no row leaves the type empty; like a type other than "N" or "D", it lets the
    // complement through unchecked.
    const QString tipo = q.IsEmpty() ? QString() : q.Fields(0)->AsString();
    const QString complemento = DBEdit_Complemento->Text();
    // Does not return to its caller: Abort raises the silent exception, so the message is shown
    // once, the form stays open and the lines after the check are skipped.
    auto recusa = [this](const QString& texto) {
        ui::MessageDlg(texto, ui::mtError, {ui::mbOK});
        if (DBEdit_Complemento->CanFocus()) DBEdit_Complemento->SetFocus();
        rtl::Abort();
    };
    if (tipo == QLatin1String("N")) {
        // Read as the slip queries read it, so that an amount the return writes ("1.234,56") passes.
        data::Query n(&Data_Base());
        n.SQL().SetText(QStringLiteral("SELECT ") + ValorTextoSQL(QStringLiteral(":complemento")) +
                        QStringLiteral(" FROM DUAL"));
        n.ParamByName(QStringLiteral("complemento"))->SetAsString(complemento.trimmed());
        n.Open();
        if (n.Fields(0)->IsNull()) rtl::StrToFloat(complemento.trimmed());  // an empty complement is no number
        if (n.Fields(0)->AsFloat() < 0) recusa(QStringLiteral("Não são permitidos valores negativos!"));
    } else if (tipo == QLatin1String("D")) {
        QDate data;
        // An empty complement does not parse as a date either, so type "D" makes the field
        // mandatory.
        if (!rtl::TryStrToDate(complemento.trimmed(), data)) recusa(QStringLiteral("Data inválida. Por favor, verifique!"));
    }
    // With two or more grid rows selected, the text is also written to the field explicitly. It is
    // the text as typed, not the trimmed form that the checks used.
    if (tela->DBGrid1->SelectedRows.Count() >= 2)
        tela->Q_Instrucao.FieldByName(QStringLiteral("COMPLEMENTO"))->SetAsString(complemento);
    SetModalResult(ui::mrOk);
}

void TF_Instrucao_Titulo_Detalhe::B_CancelaClick(ui::Component&) {
    SetModalResult(ui::mrCancel);
}
