/*
 * Edits one field row of a barcode layout and helps to fill in its column name. The name is typed
 * or picked from the columns of TITULO_PAGAR_MODALIDADE, and both ways end in DBEdit2Exit, which
 * checks it and may propose a description. The check itself belongs to TF_TipoCodBar, which also
 * creates this form and owns the data source it is bound to. Both methods work on the inherited
 * MainTable and do nothing without it.
 */
#include "finance/payables/banks/U_Config_Boleto.h"

#include "core/U_PesquisaGlobal.h"
#include "finance/payables/banks/U_TipoCodBar.h"
#include "platform/data/DataSource.h"
#include "platform/data/Field.h"
#include "platform/data/Query.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/StdCtrls.h"

TF_Config_Boleto::TF_Config_Boleto(ui::Component* owner, data::DataSource* campos)
    : TF_DetailGrid2(owner, QStringLiteral("F_Config_Boleto")) {
    SetCaption(QStringLiteral("Detalhes Pagamento Eletrônico"));
    SetClientWidth(460);
    SetClientHeight(220);
    auto rotulo = [this](const char* nome, const char* texto, int x, int y, int w) {
        auto* l = new ui::Label(this, QLatin1String(nome), this);
        l->SetCaption(QString::fromUtf8(texto));
        l->SetBounds(x, y, w, 15);
    };
    auto edit = [this, campos](const char* nome, const char* coluna, int x, int y, int w) {
        auto* e = new ui::DBEdit(this, QLatin1String(nome), this);
        e->SetBounds(x, y, w, 21);
        e->Bind(campos, QLatin1String(coluna));
        return e;
    };
    rotulo("Label1", "Ordem", 8, 44, 60);
    DBEdit1 = edit("DBEdit1", "ORDEM", 8, 62, 50);
    rotulo("Label2", "Campo", 66, 44, 60);
    DBEdit2 = edit("DBEdit2", "NOME_CAMPO", 66, 62, 200);
    B_Campo = new ui::SpeedButton(this, QStringLiteral("B_Campo"), this);
    B_Campo->SetCaption(QStringLiteral("..."));
    B_Campo->SetHint(QStringLiteral("Pesquisa Proprietário"));
    B_Campo->SetBounds(268, 62, 23, 21);
    rotulo("Label3", "Descrição", 8, 90, 80);
    DBEdit3 = edit("DBEdit3", "DESCRICAO", 8, 108, 283);
    rotulo("Label4", "Posição", 300, 44, 60);
    DBEdit4 = edit("DBEdit4", "POSICAO", 300, 62, 60);
    rotulo("Label5", "Tamanho", 370, 44, 60);
    DBEdit5 = edit("DBEdit5", "TAMANHO", 370, 62, 60);
    RG_Tipo = new ui::DBRadioGroup(this, QStringLiteral("RG_Tipo"), this);
    RG_Tipo->SetCaption(QStringLiteral(" Tipo "));
    RG_Tipo->SetItems({QStringLiteral("Código Barra"), QStringLiteral("Linha Digitável")});
    // "Código Barra" is stored as "0" and "Linha Digitável" as "1", paired by position.
    RG_Tipo->SetValues({QStringLiteral("0"), QStringLiteral("1")});
    RG_Tipo->SetColumns(2);
    RG_Tipo->SetBounds(8, 140, 300, 44);
    RG_Tipo->Bind(campos, QStringLiteral("TIPO"));
    // The tab order starts at the column name, not at "Ordem", because TF_TipoCodBar numbers a new
    // row by itself.
    FirstTabField = DBEdit2;
    B_Campo->OnClick = [this](ui::Component&) { B_CampoClick(); };
    DBEdit2->OnExit = [this](ui::Component&) { DBEdit2Exit(); };
    DBEdit2->OnKeyDown = [this](ui::Control&, int& key, ui::TShiftState shift) {
        if (key != ui::VK_F3 || shift != 0) return;
        key = 0;
        B_CampoClick();
    };
}

void TF_Config_Boleto::B_CampoClick() {
    if (!MainTable || !F_PesquisaGlobal) return;
    data::Query& q = *F_PesquisaGlobal->Query;
    q.Close();
    // Reads the column names from Oracle's catalog, so a column added to the table appears here
    // without a code change. The SQL has no :WordSearch, hence WordSearch is false below.
    q.SQL().SetText(QStringLiteral(
        "SELECT COLUMN_NAME \"Nome do Campo\" FROM ALL_TAB_COLUMNS\n"
        " WHERE OWNER = 'VELDA_FIN' AND TABLE_NAME = 'TITULO_PAGAR_MODALIDADE'\n"
        " ORDER BY COLUMN_NAME"));
    // Counted from 1; the name is the only column.
    F_PesquisaGlobal->ResultField = 1;
    F_PesquisaGlobal->WordSearch = false;
    QVariant r;
    F_PesquisaGlobal->Open(r);
    if (!r.isValid() || r.isNull()) return;
    // The row must be in edit or insert state before the value is set, and DBEdit2Exit ignores it
    // otherwise.
    if (MainTable->State() != data::dsEdit && MainTable->State() != data::dsInsert) MainTable->Edit();
    MainTable->FieldByName(QStringLiteral("NOME_CAMPO"))->SetValue(r);
    DBEdit2Exit();
}

// Checks the column name when its edit is left or a name has been picked; a blank name passes here
// without a message.
void TF_Config_Boleto::DBEdit2Exit() {
    if (!MainTable || (MainTable->State() != data::dsEdit && MainTable->State() != data::dsInsert)) return;
    const QString nome = MainTable->FieldByName(QStringLiteral("NOME_CAMPO"))->AsString().trimmed();
    if (nome.isEmpty()) return;
    if (!TF_TipoCodBar::CampoValido(nome)) {
        // Only a warning here: the save refuses it.
        ui::MessageDlg(QStringLiteral("Nome de Campo Inválido!"), ui::mtError, ui::MsgDlgButtons{ui::mbOK});
        return;
    }
    data::Field* descricao = MainTable->FieldByName(QStringLiteral("DESCRICAO"));
    // The name serves as the description only on a new row whose description is still blank.
    // Changing the name on an existing row therefore leaves its description alone.
    if (MainTable->State() == data::dsInsert && descricao->AsString().trimmed().isEmpty()) descricao->SetAsString(nome);
}
