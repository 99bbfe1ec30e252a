/*
 * Runs a modal record form over a query supplied by the caller. A call to show, insert, change or
 * delete a row brings that query in, and the methods behind it work on MainTable, which must be
 * set before them. Buttons do the real work and menu items only click them, so both follow one
 * path: run the active control's exit, save, then insert again or close. Saving, deleting and the
 * closing question are done by the detalhe helpers, which get OnCommit and callbacks into this
 * form.
 */
#include "core/C_DetailGrid5.h"

#include "core/C_EntryGrid2.h"
#include "core/U_OrdenaTitulo.h"
#include "core/U_VELDA.h"
#include "platform/data/Query.h"

TF_DetailGrid5::TF_DetailGrid5(ui::Component* owner, const QString& name) : TF_Global_Form5(owner, name) {
    SetKeyPreview(true);
    SetBorderIcons(ui::biSystemMenu | ui::biMinimize);
    auto botao = [this](const QString& nome, const QString& caption, const QString& hint) {
        return CriaBotaoBarra(this, ToolBar1, nome, caption, hint, ui::blGlyphTop);
    };
    B_Novo = botao(QStringLiteral("B_Novo"), QStringLiteral("&Novo"), QStringLiteral("Gravar e inserir um registro"));
    B_Grava = botao(QStringLiteral("B_Grava"), QStringLiteral("&Grava"), QStringLiteral("Gravar e fechar a tela"));
    B_Sair = botao(QStringLiteral("B_Sair"), QStringLiteral("&Sair"), QStringLiteral("Fechar a janela"));

    PopupMenu1 = new ui::PopupMenu(this, QStringLiteral("PopupMenu1"));
    Novo1 = PopupMenu1->AddItem(QStringLiteral("Novo1"), QStringLiteral("&Novo"), QStringLiteral("Ins"),
                                [this](ui::Component& s) { Novo1Click(s); });
    Grava1 = PopupMenu1->AddItem(QStringLiteral("Grava1"), QStringLiteral("&Grava"), QStringLiteral("Ctrl+S"),
                                 [this](ui::Component& s) { Grava1Click(s); });
    N1 = PopupMenu1->AddItem(QStringLiteral("N1"), QStringLiteral("-"));
    Sair1 = PopupMenu1->AddItem(QStringLiteral("Sair1"), QStringLiteral("&Sair"), QStringLiteral("Esc"),
                                [this](ui::Component& s) { Sair1Click(s); });
    PopupMenu2 = new ui::PopupMenu(this, QStringLiteral("PopupMenu2"));
    // The child grids' menu: its shortcuts (Enter, Ins...) answer only in a grid that carries it.
    PopupMenu2->Attach();
    Adiciona1 = PopupMenu2->AddItem(QStringLiteral("Adiciona1"), QStringLiteral("&Adiciona"), QStringLiteral("Ins"));
    Modifica1 = PopupMenu2->AddItem(QStringLiteral("Modifica1"), QStringLiteral("&Modifica"), QStringLiteral("Enter"));
    Exclui1 = PopupMenu2->AddItem(QStringLiteral("Exclui1"), QStringLiteral("&Exclui"), QStringLiteral("Ctrl+Del"));

    siLang_F_DetailGrid5 = new TsiLang(this, QStringLiteral("siLang_F_DetailGrid5"));
    siLang_F_DetailGrid5->SetString(QStringLiteral("IDS_0"), QStringLiteral("Deseja excluir registro?"));
    siLang_F_DetailGrid5->SetString(QStringLiteral("IDS_1"), QStringLiteral("Dados alterados. Deseja gravar o registro?"));

    // The handlers are lambdas that call the methods on this form when the event fires, so an
    // override of a virtual one in a derived form is reached although it is bound here in the base
    // constructor.
    B_Novo->OnClick = [this](ui::Component& s) { B_NovoClick(s); };
    B_Grava->OnClick = [this](ui::Component& s) { B_GravaClick(s); };
    B_Sair->OnClick = [this](ui::Component& s) { B_SairClick(s); };
    OnCreate = [this](ui::Component& s) { FormCreate(s); };
    OnShow = [this](ui::Component& s) { FormShow(s); };
    OnActivate = [this](ui::Component& s) { FormActivate(s); };
    OnClose = [this](ui::Component& s, ui::TCloseAction& a) { FormClose(s, a); };
    OnKeyPress = [this](ui::Control& s, QChar& key) { FormKeyPress(s, key); };
}

void TF_DetailGrid5::FormCreate(ui::Component&) {
    // OnCancel is a std::function, which throws when called empty, so both hooks start with a body
    // that does nothing. A derived form has to assign its own after calling this method, or they
    // are overwritten here.
    OnCommit = [](short) {};
    OnCancel = [] {};
    // The control that is active at creation becomes the starting field; FormShow returns to it at
    // each showing, also when B_NovoClick fires OnShow for the next record.
    FirstTabField = ActiveControl();
}

void TF_DetailGrid5::NovoRegistro(data::Query* MTable) {
    detalhe::NovoRegistro(*this, MTable);
}

void TF_DetailGrid5::AlteraRegistro(data::Query* MTable) {
    detalhe::AlteraRegistro(*this, MTable);
}

void TF_DetailGrid5::ConsultaRegistro(data::Query* MTable) {
    MainTable = MTable;
    // The four states are saved and put back because the same form instance can be opened for
    // editing later. ShowModal returns only after the window closes, so the restore cannot run
    // early, and a button that was already disabled before the call stays disabled after it.
    const bool grava = B_Grava->Enabled(), novo = B_Novo->Enabled();
    const bool grava1 = Grava1->Enabled(), novo1 = Novo1->Enabled();
    B_Grava->SetEnabled(false);
    B_Novo->SetEnabled(false);
    Grava1->SetEnabled(false);
    Novo1->SetEnabled(false);
    ShowModal();
    B_Grava->SetEnabled(grava);
    B_Novo->SetEnabled(novo);
    Grava1->SetEnabled(grava1);
    Novo1->SetEnabled(novo1);
}

void TF_DetailGrid5::ExcluiRegistro(data::Query* MTable, bool Pergunta, int Retorno) {
    // Retorno stands in for the answer only when nothing is asked: (false, 0) returns without
    // deleting, and with Pergunta true the dialog overwrites it, so (true, 6) followed by No
    // deletes nothing either.
    int resposta = Retorno;
    if (Pergunta)
        resposta = ui::MessageDlg(siLang_F_DetailGrid5->GetTextOrDefault(QStringLiteral("IDS_0")), ui::mtConfirmation,
                                  ui::mbYesNo);
    if (resposta != ui::mrYes) return;
    // Set only once the deletion is decided, so a refusal keeps the previous MainTable, and set
    // before Exclui because the Cancela callback works on MainTable.
    MainTable = MTable;
    detalhe::Exclui(*MainTable, OnCommit, [this] { Cancela(); });
}

void TF_DetailGrid5::Novo() {
    MainTable->Insert();
}

void TF_DetailGrid5::Altera() {
    MainTable->Edit();
}

void TF_DetailGrid5::Cancela() {
    // Counted before the updates are dropped, because Grava hands this counter to the step that
    // would put the row back into editing.
    ++cancelamentos_;
    MainTable->CancelUpdates();
}

void TF_DetailGrid5::Grava() {
    detalhe::Grava(*MainTable, OnCommit, detalhe::VoltaAEditar(cancelamentos_, [this] { Altera(); }));
}

void TF_DetailGrid5::ExecutaOnExit() {
    detalhe::ExecutaOnExit(*this, true);
}

void TF_DetailGrid5::B_NovoClick(ui::Component&) {
    // The exit handler runs first so that it has done its work on the field still being edited
    // before the row is saved. An exception in Grava leaves this method before the insert.
    ExecutaOnExit();
    Grava();
    Novo();
    // The window is already visible, so the show handler is fired by hand to prepare the new row
    // and reset the focus.
    if (OnShow) ui::FireEvent(OnShow, *this);
}

void TF_DetailGrid5::B_GravaClick(ui::Component&) {
    ExecutaOnExit();
    Grava();
    // Close still passes through FormClose, which deals with whatever is pending after Grava.
    Close();
}

void TF_DetailGrid5::Novo1Click(ui::Component&) {
    B_Novo->Click();
}

void TF_DetailGrid5::Grava1Click(ui::Component&) {
    B_Grava->Click();
}

void TF_DetailGrid5::Sair1Click(ui::Component&) {
    B_Sair->Click();
}

void TF_DetailGrid5::FormShow(ui::Component&) {
    // FirstTabField is null when no control was active at creation; a control that cannot take the
    // focus now is skipped and the focus stays where it is.
    if (FirstTabField && FirstTabField->CanFocus()) FirstTabField->SetFocus();
}

void TF_DetailGrid5::FormActivate(ui::Component&) {
    detalhe::AtivaSomenteLeitura(*this);
}

void TF_DetailGrid5::FormClose(ui::Component&, ui::TCloseAction& action) {
    // Without a query, or without the right to change, there is nothing to ask and action keeps
    // the value it came with.
    if (!MainTable || NO_Update) return;
    // Must come before the question, so that the active field's exit has run when the helper looks
    // at the row.
    if (detalhe::EmEdicao(MainTable)) ExecutaOnExit();
    detalhe::PerguntaAoFechar(*MainTable, siLang_F_DetailGrid5->GetTextOrDefault(QStringLiteral("IDS_1")),
                              [this] { Grava(); }, [this] { Cancela(); }, action);
}

void TF_DetailGrid5::FormKeyPress(ui::Control&, QChar& key) {
    EnterAsTab(key, ui::EnterInMemo::Keep);
}

void TF_DetailGrid5::CliqueTitulo(ui::DBGridColumn* column) {
    CliqueTituloPorLinhas(column);
}
