/*
 * Builds and drives the dialog that edits one attachment row through data-bound controls. FormShow
 * points DS_Anexos at MainTable and forgets the last chosen path; B_AnexoClick then writes the
 * chosen file's name to the row and keeps its full path in arquivoAnexado. The file is not opened
 * here, so the path must stay in place until the row is saved.
 */
#include "incoming/register/U_Nota_Entrada_Detalhe_Anexos_Novo.h"

#include <QFileInfo>

#include "platform/data/Field.h"
#include "platform/data/Query.h"
#include "platform/ui/CommonDialogs.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/StdCtrls.h"

TF_Nota_Entrada_Detalhe_Anexos_Novo* F_Nota_Entrada_Detalhe_Anexos_Novo = nullptr;

TF_Nota_Entrada_Detalhe_Anexos_Novo::TF_Nota_Entrada_Detalhe_Anexos_Novo(ui::Component* owner)
    : TF_DetailGrid5(owner, QStringLiteral("F_Nota_Entrada_Detalhe_Anexos_Novo")),
      DS_Anexos(nullptr, QStringLiteral("DS_Anexos")) {
    SetCaption(QStringLiteral("Detalhes Anexos"));
    SetClientWidth(480);
    SetClientHeight(200);
    Label1 = new ui::Label(this, QStringLiteral("Label1"), this);
    Label1->SetCaption(QStringLiteral("Arquivo"));
    Label1->SetBounds(8, 48, 80, 15);
    edtArquivo = new ui::DBEdit(this, QStringLiteral("edtArquivo"), this);
    edtArquivo->SetBounds(8, 64, 430, 21);
    edtArquivo->Bind(&DS_Anexos, QStringLiteral("NOME_ARQUIVO"));
    edtArquivo->SetReadOnly(true);
    B_Anexo = new ui::SpeedButton(this, QStringLiteral("B_Anexo"), this);
    B_Anexo->SetCaption(QStringLiteral("..."));
    B_Anexo->SetHint(QStringLiteral("Selecionar arquivo"));
    B_Anexo->SetBounds(442, 64, 23, 21);
    Label2 = new ui::Label(this, QStringLiteral("Label2"), this);
    Label2->SetCaption(QStringLiteral("Descrição"));
    Label2->SetBounds(8, 92, 80, 15);
    edtDescricao = new ui::DBMemo(this, QStringLiteral("edtDescricao"), this);
    edtDescricao->SetBounds(8, 108, 457, 80);
    edtDescricao->SetMaxLength(250);
    edtDescricao->Bind(&DS_Anexos, QStringLiteral("DESCRICAO"));
    B_Anexo->OnClick = [this](ui::Component& s) { B_AnexoClick(s); };
    edtArquivo->OnKeyDown = [this](ui::Control&, int& key, ui::TShiftState) { edtArquivoKeyDown(key); };
    Create();
    FirstTabField = edtArquivo;
}

TF_Nota_Entrada_Detalhe_Anexos_Novo::~TF_Nota_Entrada_Detalhe_Anexos_Novo() {
    // A second instance being destroyed must not clear a global that points to another one.
    if (F_Nota_Entrada_Detalhe_Anexos_Novo == this) F_Nota_Entrada_Detalhe_Anexos_Novo = nullptr;
}

void TF_Nota_Entrada_Detalhe_Anexos_Novo::FormShow(ui::Component& sender) {
    // The edits show the row the caller handed over.
    DS_Anexos.SetDataSet(MainTable);
    // A path left from an earlier visit would otherwise pass for a file chosen for this row.
    arquivoAnexado.clear();
    if (edtArquivo->CanFocus()) edtArquivo->SetFocus();
    TF_DetailGrid5::FormShow(sender);
}

void TF_Nota_Entrada_Detalhe_Anexos_Novo::B_NovoClick(ui::Component& sender) {
    if (edtArquivo->CanFocus()) edtArquivo->SetFocus();
    TF_DetailGrid5::B_NovoClick(sender);
}

void TF_Nota_Entrada_Detalhe_Anexos_Novo::edtArquivoKeyDown(int& key) {
    // 114 is the virtual key code of F3. Zeroing the key marks it as consumed before the dialog
    // opens.
    if (key != 114) return;
    key = 0;
    B_AnexoClick(*B_Anexo);
}

void TF_Nota_Entrada_Detalhe_Anexos_Novo::B_AnexoClick(ui::Component&) {
    if (!MainTable) return;
    ui::OpenDialog dialogo(this, QStringLiteral("OpenDialog1"));
    dialogo.Filter = QStringLiteral("*.*");
    if (!dialogo.Execute()) return;
    arquivoAnexado = dialogo.FileName;
    // A field can be written only in edit or insert state; a row being inserted keeps its state.
    if (MainTable->State() != data::dsEdit && MainTable->State() != data::dsInsert) MainTable->Edit();
    // The row gets the name without its folder: "C:/docs/nota.pdf" is stored as "nota.pdf".
    MainTable->FieldByName(QStringLiteral("NOME_ARQUIVO"))->SetAsString(QFileInfo(arquivoAnexado).fileName());
    if (edtDescricao->CanFocus()) edtDescricao->SetFocus();
}
