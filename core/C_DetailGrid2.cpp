/*
 * Takes one row of the caller's cached dataset through opening, editing, saving or dropping. The
 * functions in detalhe do the work, and TF_DetailGrid2 ties them to its buttons, menus and events.
 * A save first settles the focused edit, then posts, applies and commits in one transaction.
 * MainTable has to be set by one of the opening methods first, since Novo, Altera, Cancela and
 * Grava work directly on it. What read-only mode changed stays in SavedObjects until the mode is
 * undone.
 */
#include "core/C_DetailGrid2.h"

#include "core/C_EntryGrid2.h"
#include "core/U_DataModule_Library.h"
#include "core/U_VELDA.h"
#include "platform/data/Database.h"
#include "platform/data/Query.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/GridDBGrid.h"

namespace detalhe {

// A dataset with no database of its own falls back to the application's.
data::Database& BancoDe(data::Query& tabela) {
    return tabela.GetDatabase() ? *tabela.GetDatabase() : Data_Base();
}

bool EmEdicao(const data::Query* tabela) {
    return tabela && (tabela->State() == data::dsEdit || tabela->State() == data::dsInsert);
}

void CancelaEdicao(data::Query* tabela) {
    if (EmEdicao(tabela)) tabela->Cancel();
}

namespace {

// One change of the record and its cached updates in the database's transaction (opened here when
// none is), then the screen's OnCommit with the change's code; a failure rolls back, lets the screen
// put the record back (desfaz) and goes on to the caller.
void AplicaNaTransacao(data::Query& tabela, const std::function<void()>& muda, int codigo,
                       const TOnCommit& onCommit, const std::function<void()>& desfaz) {
    data::Database& banco = BancoDe(tabela);
    try {
        if (!banco.InTransaction()) banco.StartTransaction();
        // The change has to reach the update cache before ApplyUpdates, which sends what the cache
        // holds.
        muda();
        tabela.ApplyUpdates();
        if (onCommit) onCommit(codigo);
        // Also when a block of the save committed on its own: what was applied after it is committed here.
        banco.Commit();
    } catch (...) {
        // The transaction may already be over, or may never have started if StartTransaction
        // itself failed, so it is checked before the rollback.
        if (banco.InTransaction()) banco.Rollback();
        desfaz();
        // Rethrowing stops the caller's next steps: after a failed save B_GravaClick does not
        // close the form and B_NovoClick does not insert a row.
        throw;
    }
    // The cache is cleared only once the commit has succeeded; after a failed save the changes are
    // still pending and can be applied again.
    tabela.CommitUpdates();
}

}  // namespace

void Grava(data::Query& tabela, const TOnCommit& onCommit, const std::function<void()>& altera) {
    // A row that was already posted is not posted twice, but its cached changes are still applied.
    const auto posta = [&] {
        if (EmEdicao(&tabela)) tabela.Post();
    };
    AplicaNaTransacao(tabela, posta, 0, onCommit, altera);
}

std::function<void()> VoltaAEditar(const int& cancelamentos, std::function<void()> altera) {
    // The count is copied now and compared with the live one later. If it is 2 when the save
    // starts and Cancela runs during the save, it becomes 3 and altera is skipped. The counter is
    // held by reference, so it must outlive the returned function.
    return [&cancelamentos, antes = cancelamentos, altera = std::move(altera)] {
        if (cancelamentos == antes) altera();
    };
}

void Exclui(data::Query& tabela, const TOnCommit& onCommit, const std::function<void()>& cancela) {
    AplicaNaTransacao(tabela, [&] { tabela.Delete(); }, 1, onCommit, cancela);
}

void ExecutaOnExit(ui::Form& form, bool qualquerControle) {
    ui::Control* focado = form.ActiveControl();
    auto* edit = dynamic_cast<ui::DBEdit*>(focado);
    // With qualquerControle set, any other active control still loses the focus and gets it back,
    // but no exit handler is fired by hand.
    if (!edit && !qualquerControle) return;
    ui::TNotifyEvent saida;
    if (edit) {
        saida = edit->OnExit;
        edit->OnExit = nullptr;
    }
    auto devolve = [&] {
        if (edit) edit->OnExit = saida;
        // The exit handler may have disabled or hidden the control, so focus returns only if it
        // can still take it.
        if (focado && focado->CanFocus()) focado->SetFocus();
    };
    try {
        form.SetActiveControl(nullptr);
        // Fired after the control was cleared, so the check sees the value the edit has already
        // handed over.
        if (edit) ui::FireEvent(saida, *edit);
    } catch (...) {
        // A failing check must not leave the edit without its handler, so handler and focus are
        // put back before the error goes on.
        devolve();
        throw;
    }
    devolve();
}

void PerguntaAoFechar(data::Query& tabela, const QString& texto, const std::function<void()>& grava,
                      const std::function<void()>& cancela, ui::TCloseAction& action) {
    // Nothing is asked for a dataset without cached updates. Otherwise either changes waiting in
    // the cache or an altered current row is enough to ask.
    if (!tabela.CachedUpdates() || !(tabela.UpdatesPending() || RegistroAlterado(&tabela))) return;
    switch (ui::MessageDlg(texto, ui::mtConfirmation, ui::mbYesNoCancel)) {
        case ui::mrYes:
            grava();
            break;
        case ui::mrNo:
            cancela();
            break;
        default:
            action = ui::caNone;
    }
}

void EntraSomenteLeitura(ui::Form& form, std::vector<TSavedObject>& salvos, int& contagem) {
    // A read-only opening after another one must record the states the screen had before the first,
    // not the ones the first disabled, or a later NovoRegistro would put them back disabled.
    DesfazSomenteLeitura(form, salvos, contagem);
    // The form is shown while its OnShow is still in place; the handler is moved away only
    // afterwards.
    if (!form.Visible()) form.ShowForm();
    // Entry 0 is the form's own, so components start at index 1 and the count starts at 1.
    salvos.assign(1, TSavedObject{});
    salvos[0].OnShow = form.OnShow;
    form.OnShow = nullptr;
    contagem = 1;
    for (ui::Component* c : form.Components()) {
        const QString classe = c->ClassName();
        TSavedObject s;
        s.SavedObject = c;
        s.SavedClass = classe;
        // The exact class name decides the cast, here and in DesfazSomenteLeitura, so a component
        // reporting another name is left as it is. B_Sair and Sair1 stay enabled so the user can
        // still leave the form.
        if (classe == QLatin1String("TSpeedButton") && c->Name() != QLatin1String("B_Sair")) {
            auto* b = static_cast<ui::Control*>(c);
            s.Enabled = b->Enabled();
            b->SetEnabled(false);
        } else if (classe == QLatin1String("TMenuItem") && c->Name() != QLatin1String("Sair1")) {
            auto* m = static_cast<ui::MenuItem*>(c);
            s.Enabled = m->Enabled();
            m->SetEnabled(false);
        } else if (classe == QLatin1String("TDBGrid")) {
            auto* g = static_cast<ui::DBGrid*>(c);
            s.ReadOnly = g->ReadOnly();
            g->SetReadOnly(true);
        } else {
            continue;
        }
        salvos.push_back(std::move(s));
        ++contagem;
    }
}

void DesfazSomenteLeitura(ui::Form& form, std::vector<TSavedObject>& salvos, int& contagem) {
    // Entry 0 exists only when the count is above zero; with a count of zero the whole function
    // changes nothing.
    if (contagem > 0) form.OnShow = salvos[0].OnShow;
    for (int i = 1; i < contagem && i < int(salvos.size()); ++i) {
        const TSavedObject& s = salvos[size_t(i)];
        if (s.SavedClass == QLatin1String("TSpeedButton"))
            static_cast<ui::Control*>(s.SavedObject)->SetEnabled(s.Enabled);
        else if (s.SavedClass == QLatin1String("TMenuItem"))
            static_cast<ui::MenuItem*>(s.SavedObject)->SetEnabled(s.Enabled);
        else if (s.SavedClass == QLatin1String("TDBGrid"))
            static_cast<ui::DBGrid*>(s.SavedObject)->SetReadOnly(s.ReadOnly);
    }
    // The zero marks the mode as undone, so a second call does not write old states over newer
    // ones. The entries themselves stay until the next read-only opening replaces them.
    contagem = 0;
}

}  // namespace detalhe

TF_DetailGrid2::TF_DetailGrid2(ui::Component* owner, const QString& name) : TF_Global_Form(owner, name) {
    SetKeyPreview(true);
    SetBorderIcons(ui::biSystemMenu | ui::biMinimize);
    auto botao = [this](const QString& nome, const QString& caption, const QString& hint) {
        return CriaBotaoBarra(this, ToolBar1, nome, caption, hint);
    };
    B_Novo = botao(QStringLiteral("B_Novo"), QStringLiteral("&Novo"), QStringLiteral("Grava e insere um novo registro"));
    B_Grava = botao(QStringLiteral("B_Grava"), QStringLiteral("&Grava"), QStringLiteral("Grava e fecha a tela"));
    B_Sair = botao(QStringLiteral("B_Sair"), QStringLiteral("&Sair"), QStringLiteral("Fechar a tela"));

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
    Modifica1 = PopupMenu2->AddItem(QStringLiteral("Modifica1"), QStringLiteral("&Modifica"), QStringLiteral("Alt+Enter"));
    Exclui1 = PopupMenu2->AddItem(QStringLiteral("Exclui1"), QStringLiteral("&Exclui"), QStringLiteral("Ctrl+Del"));

    // The handlers call virtual methods, so an override in a derived screen takes effect without
    // rebinding.
    B_Novo->OnClick = [this](ui::Component& s) { B_NovoClick(s); };
    B_Grava->OnClick = [this](ui::Component& s) { B_GravaClick(s); };
    B_Sair->OnClick = [this](ui::Component& s) { B_SairClick(s); };
    OnCreate = [this](ui::Component& s) { FormCreate(s); };
    OnShow = [this](ui::Component& s) { FormShow(s); };
    OnActivate = [this](ui::Component& s) { FormActivate(s); };
    OnClose = [this](ui::Component& s, ui::TCloseAction& a) { FormClose(s, a); };
    OnKeyPress = [this](ui::Control& s, QChar& key) { FormKeyPress(s, key); };
}

void TF_DetailGrid2::FormCreate(ui::Component&) {
    // Empty hooks can be called without a check. A derived FormCreate that sets its own must do so
    // after calling this one, or they are replaced.
    OnCommit = [](short) {};
    OnCancel = [] {};
}

void TF_DetailGrid2::NovoRegistro(data::Query* MTable) {
    detalhe::NovoRegistro(*this, MTable);
}

void TF_DetailGrid2::AlteraRegistro(data::Query* MTable) {
    detalhe::AlteraRegistro(*this, MTable);
}

void TF_DetailGrid2::ConsultaRegistro(data::Query* MTable) {
    MainTable = MTable;
    // The menu items are disabled along with the buttons because they have shortcuts of their own,
    // Ins and Ctrl+S. The row is not put into edit.
    B_Grava->SetEnabled(false);
    B_Novo->SetEnabled(false);
    Grava1->SetEnabled(false);
    Novo1->SetEnabled(false);
    ShowModal();
    B_Grava->SetEnabled(true);
    B_Novo->SetEnabled(true);
    Grava1->SetEnabled(true);
    Novo1->SetEnabled(true);
}

void TF_DetailGrid2::ExcluiRegistro(data::Query* MTable) {
    if (ui::MessageDlg(QStringLiteral("Deseja excluir registro?"), ui::mtConfirmation, ui::mbYesNo) != ui::mrYes) return;
    MainTable = MTable;
    detalhe::Exclui(*MainTable, OnCommit, [this] { Cancela(); });
}

void TF_DetailGrid2::Novo() {
    MainTable->Insert();
}

void TF_DetailGrid2::Altera() {
    MainTable->Edit();
}

void TF_DetailGrid2::Cancela() {
    // The count tells a save in progress that the changes were dropped on purpose, so VoltaAEditar
    // does not reopen the row.
    ++cancelamentos_;
    MainTable->CancelUpdates();
}

void TF_DetailGrid2::Grava() {
    // The focused edit is settled first; if its exit check throws, nothing has been posted and no
    // transaction was opened by this save.
    ExecutaOnExit();
    detalhe::Grava(*MainTable, OnCommit, detalhe::VoltaAEditar(cancelamentos_, [this] { Altera(); }));
}

void TF_DetailGrid2::ExecutaOnExit() {
    detalhe::ExecutaOnExit(*this, false);
}

void TF_DetailGrid2::B_NovoClick(ui::Component&) {
    Grava();
    Novo();
    // The form stays open, so its show handler is fired by hand to prepare it for the new row;
    // FormShow, for one, puts the focus back on the first field.
    if (OnShow) ui::FireEvent(OnShow, *this);
}

void TF_DetailGrid2::B_GravaClick(ui::Component&) {
    Grava();
    Close();
}

void TF_DetailGrid2::Novo1Click(ui::Component&) {
    B_Novo->Click();
}

void TF_DetailGrid2::Grava1Click(ui::Component&) {
    B_Grava->Click();
}

void TF_DetailGrid2::Sair1Click(ui::Component&) {
    B_Sair->Click();
}

void TF_DetailGrid2::FormShow(ui::Component&) {
    if (FirstTabField && FirstTabField->Enabled() && FirstTabField->CanFocus()) {
        // Failing to set the focus is ignored, so it cannot keep the form from opening.
        try {
            FirstTabField->SetFocus();
        } catch (...) {
        }
    }
}

void TF_DetailGrid2::FormActivate(ui::Component&) {
    detalhe::AtivaSomenteLeitura(*this);
}

void TF_DetailGrid2::FormClose(ui::Component&, ui::TCloseAction& action) {
    // Without the right to update there is nothing to ask; a row AlteraRegistro put into edit is
    // cancelled once ShowModal returns.
    if (!MainTable || NO_Update) return;
    detalhe::PerguntaAoFechar(*MainTable, QStringLiteral("Dados alterados. Deseja gravar o registro?"),
                              [this] { Grava(); }, [this] { Cancela(); }, action);
}

void TF_DetailGrid2::FormKeyPress(ui::Control&, QChar& key) {
    EnterAsTab(key, ui::EnterInMemo::Keep);
}
