/*
 * Edits one addition of an import declaration through data-bound controls on a dataset that
 * belongs to the caller. The manufacturer is the part with logic: a code is typed, or picked in a
 * search opened by the button or F3, and both ways end in DBEdtCodFabricanteExit. That method
 * looks the code up among active suppliers and writes the name and entity id to the row. Nothing
 * is posted here, so the row stays in edit state for its owner to save or cancel.
 */
#include "incoming/items/U_NotaEntradaDetalheItemAdicao_Novo.h"

#include "core/U_DataModule_Library.h"
#include "core/U_PesquisaGlobal2.h"
#include "platform/data/DataSource.h"
#include "platform/data/Field.h"
#include "platform/data/Query.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/Graphics.h"
#include "platform/ui/StdCtrls.h"

// The data source is borrowed: it must outlive the dialog, and it is not freed here.
TF_NotaEntradaDetalheItemAdicao_Novo::TF_NotaEntradaDetalheItemAdicao_Novo(ui::Component* owner,
                                                                           data::DataSource* ds)
    : TF_DetailGrid5(owner, QStringLiteral("F_NotaEntradaDetalheItemAdicao_Novo")), ds_(ds) {
    SetCaption(QStringLiteral("Adição"));
    SetClientWidth(460);
    SetClientHeight(170);
    auto rotulo = [this](const char* nome, const char* texto, int y) {
        auto* l = new ui::Label(this, QString::fromLatin1(nome), this);
        l->SetCaption(QString::fromUtf8(texto));
        // The 3 pixels centre a 15-pixel label beside a 21-pixel edit: for the row at 56 the label
        // starts at 59.
        l->SetBounds(12, y + 3, 110, 15);
        return l;
    };
    Label1 = rotulo("Label1", "Número Adição", 56);
    DBEdit1 = new ui::DBEdit(this, QStringLiteral("DBEdit1"), this);
    DBEdit1->SetBounds(128, 56, 60, 21);
    DBEdit1->SetMaxLength(3);
    DBEdit1->Bind(ds_, QStringLiteral("NUMERO_ADICAO"));
    Label2 = rotulo("Label2", "Código Fabricante", 86);
    DBEdtCodFabricante = new ui::DBEdit(this, QStringLiteral("DBEdtCodFabricante"), this);
    DBEdtCodFabricante->SetBounds(128, 86, 80, 21);
    DBEdtCodFabricante->Bind(ds_, QStringLiteral("CODIGO_FORNECEDOR"));
    B_CodFabricante = new ui::SpeedButton(this, QStringLiteral("B_CodFabricante"), this);
    B_CodFabricante->SetBounds(210, 86, 23, 21);
    B_CodFabricante->SetCaption(QStringLiteral("..."));
    DBTxtEsportador = new ui::DBText(this, QStringLiteral("DBTxtEsportador"), this);
    DBTxtEsportador->SetBounds(238, 89, 214, 15);
    DBTxtEsportador->SetFontStyle(ui::fsBold);
    DBTxtEsportador->SetFontColor(ui::clNavy);
    DBTxtEsportador->Bind(ds_, QStringLiteral("RAZAO_SOCIAL_FABRICANTE"));
    Label3 = rotulo("Label3", "Desconto", 116);
    DBEdit3 = new ui::DBEdit(this, QStringLiteral("DBEdit3"), this);
    DBEdit3->SetBounds(128, 116, 100, 21);
    DBEdit3->Bind(ds_, QStringLiteral("DESCONTO"));
    FirstTabField = DBEdit1;

    B_CodFabricante->OnClick = [this](ui::Component& s) { B_CodFabricanteClick(s); };
    DBEdtCodFabricante->OnExit = [this](ui::Component& s) { DBEdtCodFabricanteExit(s); };
    DBEdtCodFabricante->OnKeyDown = [this](ui::Control& s, int& key, ui::TShiftState shift) {
        DBEdtCodFabricanteKeyDown(s, key, shift);
    };
}

void TF_NotaEntradaDetalheItemAdicao_Novo::B_CodFabricanteClick(ui::Component&) {
    if (DBEdtCodFabricante->CanFocus()) DBEdtCodFabricante->SetFocus();
    QVariant codigo;
    F_PesquisaGlobal2->Open(
        QStringLiteral("SELECT F.CODIGO_FORNECEDOR \"Código\", F.RAZAO_SOCIAL \"Razão Social\",\n"
                       "       F.CGC \"CGC\", F.NOME_FANTASIA \"Fantasia\"\n"
                       "  FROM VELDA_MAT.FORNECEDOR F\n"
                       " WHERE F.SITUACAO = 'A'\n"
                       " ORDER BY F.RAZAO_SOCIAL"),
        1, codigo, pgWordSearch, 1, 1);
    // A null code means nothing was chosen, and the row is left as it was.
    if (codigo.isNull() || !codigo.isValid()) return;
    data::Dataset* adicao = ds_->DataSet();
    if (adicao->State() == data::dsBrowse) adicao->Edit();
    adicao->FieldByName(QStringLiteral("CODIGO_FORNECEDOR"))->SetValue(codigo);
    // Setting a field from code does not make the control lose focus, so the exit handler is
    // called by hand. It reads the edit's text, which shows the new code because the edit is bound
    // to CODIGO_FORNECEDOR.
    DBEdtCodFabricanteExit(*DBEdtCodFabricante);
}

void TF_NotaEntradaDetalheItemAdicao_Novo::DBEdtCodFabricanteExit(ui::Component&) {
    data::Dataset* adicao = ds_->DataSet();
    if (!adicao || !adicao->Active()) return;
    const QString codigo = DBEdtCodFabricante->Text().trimmed();
    QVariant razao, entidade;
    bool inteiro = false;
    const qlonglong numero = codigo.toLongLong(&inteiro);
    // Blank or non-numeric text skips the lookup, as "12a" would, and leaves both variants null.
    if (inteiro) {
        data::Query q(&Data_Base());
        q.SQL().SetText(
            QStringLiteral("SELECT RAZAO_SOCIAL, ID_ENTIDADE FROM VELDA_MAT.FORNECEDOR\n"
                           " WHERE SITUACAO = 'A' AND CODIGO_FORNECEDOR = :codigo"));
        q.ParamByName(QStringLiteral("codigo"))->SetValue(numero);
        q.Open();
        if (!q.IsEmpty()) {
            razao = q.FieldByName(QStringLiteral("RAZAO_SOCIAL"))->Value();
            entidade = q.FieldByName(QStringLiteral("ID_ENTIDADE"))->Value();
        }
    }
    if (adicao->State() == data::dsBrowse) adicao->Edit();
    // Written even when nothing was found, so that an unknown or inactive code clears the previous
    // manufacturer. CODIGO_FABRICANTE receives the supplier's ID_ENTIDADE, not the code that was
    // typed.
    adicao->FieldByName(QStringLiteral("RAZAO_SOCIAL_FABRICANTE"))->SetValue(razao);
    adicao->FieldByName(QStringLiteral("CODIGO_FABRICANTE"))->SetValue(entidade);
}

void TF_NotaEntradaDetalheItemAdicao_Novo::DBEdtCodFabricanteKeyDown(ui::Control&, int& key,
                                                                     ui::TShiftState) {
    // F3 respects the button's enabled state, so disabling the button also turns off the shortcut.
    if (key == ui::VK_F3 && B_CodFabricante->Enabled()) B_CodFabricanteClick(*B_CodFabricante);
}
