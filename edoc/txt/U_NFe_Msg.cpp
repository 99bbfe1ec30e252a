/*
 * Lists the notes that got no NF-e file in a three-column grid and keeps a hint text folded away
 * until the user asks for it. The constructor builds the controls and ties their events to the
 * handlers; the grid has no rows until the caller runs preencher_grid. Folding changes the
 * visibility of Panel_Dica and the form height together, so the two height constants must fit the
 * positions set here.
 */
#include "edoc/txt/U_NFe_Msg.h"

#include <algorithm>

#include "platform/ui/ExtCtrls.h"
#include "platform/ui/StdCtrls.h"
#include "platform/ui/StringGrid.h"

TF_NFe_Msg::TF_NFe_Msg(ui::Component* owner) : ui::Form(owner, QStringLiteral("F_NFe_Msg")) {
    SetCaption(QStringLiteral("Atenção"));
    SetClientWidth(500);
    SetClientHeight(AlturaSemDica);
    Label1 = new ui::Label(this, QStringLiteral("Label1"), this);
    Label1->SetBounds(8, 8, 480, 13);
    Label1->SetCaption(QStringLiteral("Não foi gerado arquivo NF-e para a(s) nota(s) abaixo:"));
    StringGrid1 = new ui::StringGrid(this, QStringLiteral("StringGrid1"), this);
    StringGrid1->SetBounds(8, 28, 490, 160);
    StringGrid1->SetFixedRows(0);
    StringGrid1->SetFixedCols(0);
    StringGrid1->SetColCount(3);
    StringGrid1->SetRowCount(0);
    StringGrid1->SetRowSelect(true);
    BitBtn_Dica = new ui::BitBtn(this, QStringLiteral("BitBtn_Dica"), this);
    BitBtn_Dica->SetBounds(8, 196, 75, 25);
    BitBtn_Dica->SetCaption(QStringLiteral("Dica >>"));
    BitBtn_Ok = new ui::BitBtn(this, QStringLiteral("BitBtn_Ok"), this);
    BitBtn_Ok->SetBounds(420, 196, 75, 25);
    BitBtn_Ok->SetCaption(QStringLiteral("OK"));
    Panel_Dica = new ui::Panel(this, QStringLiteral("Panel_Dica"), this);
    // The panel ends at 228 + 132 = 360, just inside AlturaComDica (370). Moving or enlarging it
    // means changing that constant too.
    Panel_Dica->SetBounds(8, 228, 490, 132);
    GroupBox_Dica = new ui::GroupBox(this, QStringLiteral("GroupBox_Dica"), Panel_Dica);
    GroupBox_Dica->SetCaption(QStringLiteral("Dica"));
    GroupBox_Dica->SetBounds(0, 0, 490, 132);
    Memo_Dica = new ui::Memo(this, QStringLiteral("Memo_Dica"), GroupBox_Dica);
    Memo_Dica->SetBounds(8, 16, 474, 108);
    Memo_Dica->SetReadOnly(true);
    Memo_Dica->Lines().SetText(QStringList{
        QStringLiteral("Possivelmente as notas acima não foram geradas por ausência de dados obrigatórios para a Nota Fiscal "),
        QStringLiteral("Eletrônica, por favor, verifique as seguintes situações:"), QString(),
        QStringLiteral("- No cadastro de Empresa/Cliente/Fornecedor, verifique se o campo CEP está relacionado a um CEP "),
        QStringLiteral("cadastrado no sistema;"), QString(),
        QStringLiteral("- No cadastro de CEP verifique se o campo Cidade está preenchido;")}
                                   .join(QStringLiteral("\r\n")));
    OnShow = [this](ui::Component& s) { FormShow(s); };
    BitBtn_Dica->OnClick = [this](ui::Component& s) { BitBtn_DicaClick(s); };
    BitBtn_Ok->OnClick = [this](ui::Component& s) { BitBtn_OkClick(s); };
}

void TF_NFe_Msg::preencher_grid(const TMnota& mtx_nota, int mtx_linha) {
    // The row count is held between 0 and the rows that mtx_nota really has, so the loop below
    // cannot read past its end: with 3 rows, a count of 5 gives 3 and a count of -1 gives 0.
    const int linhas = std::clamp(mtx_linha, 0, int(mtx_nota.size()));
    StringGrid1->SetRowCount(linhas);
    // The widths add up to 486, which fits the 490 wide grid.
    const int larguras[3] = {100, 60, 326};
    for (int c = 0; c < 3; ++c) StringGrid1->SetColWidth(c, larguras[c]);
    for (int r = 0; r < linhas; ++r)
        for (int c = 0; c < 3; ++c) StringGrid1->SetCell(c, r, mtx_nota[r][c + 1]);
}

// Folds the hint each time the form is shown, whatever state the panel was left in.
void TF_NFe_Msg::FormShow(ui::Component&) {
    SetActiveControl(BitBtn_Dica);
    Panel_Dica->SetVisible(false);
    SetHeight(AlturaSemDica);
}

void TF_NFe_Msg::BitBtn_DicaClick(ui::Component&) {
    // The panel's own visibility is the only record of the folded state; caption and height are
    // both derived from it.
    const bool mostra = !Panel_Dica->Visible();
    Panel_Dica->SetVisible(mostra);
    BitBtn_Dica->SetCaption(mostra ? QStringLiteral("Dica <<") : QStringLiteral("Dica >>"));
    SetHeight(mostra ? AlturaComDica : AlturaSemDica);
}

void TF_NFe_Msg::BitBtn_OkClick(ui::Component&) {
    Close();
}
