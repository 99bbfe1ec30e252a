#pragma once
// Older record-form base: edits one row of its caller's cached dataset (a list's main query or a
// child query), saving it inside a database transaction with a hook for the derived screen's own
// work, asking before unsaved changes are lost and turning read-only when the user may not update.
//
//     F_Banco = CriaForm<TF_BancoDetalhe>(this);          // once, in the list's FormCreate
//     F_Banco->AlteraRegistro(MainTable);                 // per action: Novo/Altera/Consulta/ExcluiRegistro

#include <QString>
#include <functional>
#include <vector>

#include "core/C_EntryGrid2.h"
#include "core/C_Global_Form.h"
#include "platform/ui/Control.h"
#include "platform/ui/Menus.h"

namespace data {
class Database;
class Query;
}  // namespace data
namespace ui {
class DBGridColumn;
}

// What read-only mode changed on one component, so it can be undone. Entry 0 keeps only the form's
// own show handler.
struct TSavedObject {
    ui::Component* SavedObject = nullptr;
    QString SavedClass;
    bool Enabled = false;
    bool ReadOnly = false;
    ui::TNotifyEvent OnShow;
    ui::TNotifyEvent OnEnter;
    ui::TNotifyEvent OnExit;
    ui::TKeyEvent OnKeyDown;
};

// Runs inside the save's transaction after the cached updates were applied: 0 after saving, 1 after
// deleting.
using TOnCommit = std::function<void(short)>;

// The steps both detail generations share.
namespace detalhe {
// The session the caller's dataset runs on.
data::Database& BancoDe(data::Query& tabela);
// Starts a transaction when none is open, posts, applies, runs OnCommit(0) and commits (also a
// transaction the caller had started). On failure rolls back, runs altera and rethrows. Afterwards
// forgets the applied updates.
void Grava(data::Query& tabela, const TOnCommit& onCommit, const std::function<void()>& altera);
// The altera of a form's Grava: the row goes back into edit unless the screen itself dropped the
// changes (Cancela) during the save, as a posting rule may; Edit on the emptied dataset would start
// a new row, with whatever its insert handlers write.
std::function<void()> VoltaAEditar(const int& cancelamentos, std::function<void()> altera);
// The same for deleting the current row; on failure the cached updates are discarded.
void Exclui(data::Query& tabela, const TOnCommit& onCommit, const std::function<void()>& cancela);
// Read-only mode: the show handler moves into entry 0; speed buttons other than B_Sair and menu
// items other than Sair1 are disabled and data grids made read-only, each recorded. What an earlier
// read-only opening changed is put back first.
void EntraSomenteLeitura(ui::Form& form, std::vector<TSavedObject>& salvos, int& contagem);
// Puts back what read-only mode changed.
void DesfazSomenteLeitura(ui::Form& form, std::vector<TSavedObject>& salvos, int& contagem);
// Closing with unsaved changes in the cached dataset: asks texto with Yes/No/Cancel; Yes saves, No
// discards, Cancel keeps the form open.
void PerguntaAoFechar(data::Query& tabela, const QString& texto, const std::function<void()>& grava,
                      const std::function<void()>& cancela, ui::TCloseAction& action);
// ExecutaOnExit of both generations: the active control is cleared and a focused data-aware edit's
// exit check runs once (its handler is off while the control is cleared), then the focus goes back.
// Without qualquerControle nothing happens unless a data-aware edit has the focus.
void ExecutaOnExit(ui::Form& form, bool qualquerControle);
// True while the dataset edits or inserts a row.
bool EmEdicao(const data::Query* tabela);
// Cancels the row the form left in edit or insert.
void CancelaEdicao(data::Query* tabela);

// NovoRegistro of both generations: the rights read, read-only mode undone, a new row shown modally;
// a row the form left unsaved is cancelled.
template <class Tela>
void NovoRegistro(Tela& tela, data::Query* MTable) {
    LeDireitosForm(tela);
    DesfazSomenteLeitura(tela, tela.SavedObjects, tela.SavedObjectsCount);
    tela.SaveObjectsNow = false;
    tela.MainTable = MTable;
    tela.Novo();
    tela.ShowModal();
    CancelaEdicao(tela.MainTable);
}

// AlteraRegistro of both generations: the current row shown modally in edit, read-only (from the
// form's activation) when updates are forbidden.
template <class Tela>
void AlteraRegistro(Tela& tela, data::Query* MTable) {
    tela.MainTable = MTable;
    LeDireitosForm(tela);
    if (!tela.OnShow && tela.SavedObjectsCount > 0) tela.OnShow = tela.SavedObjects[0].OnShow;
    tela.SaveObjectsNow = tela.NO_Update;
    tela.Altera();
    tela.ShowModal();
    CancelaEdicao(tela.MainTable);
}

// FormActivate of both generations: enters read-only mode when AlteraRegistro asked for it.
template <class Tela>
void AtivaSomenteLeitura(Tela& tela) {
    if (!tela.SaveObjectsNow) return;
    EntraSomenteLeitura(tela, tela.SavedObjects, tela.SavedObjectsCount);
    tela.SaveObjectsNow = false;
}
}  // namespace detalhe

class TF_DetailGrid2 : public TF_Global_Form {
    Q_OBJECT
public:
    explicit TF_DetailGrid2(ui::Component* owner = nullptr, const QString& name = QStringLiteral("F_DetailGrid2"));
    QString ClassName() const override { return QStringLiteral("TF_DetailGrid2"); }

    ui::SpeedButton* B_Novo;
    ui::SpeedButton* B_Grava;
    ui::SpeedButton* B_Sair;
    ui::PopupMenu* PopupMenu1;
    ui::MenuItem* Novo1;
    ui::MenuItem* Grava1;
    ui::MenuItem* N1;
    ui::MenuItem* Sair1;
    ui::PopupMenu* PopupMenu2;
    ui::MenuItem* Adiciona1;
    ui::MenuItem* Modifica1;
    ui::MenuItem* Exclui1;

    data::Query* MainTable = nullptr;
    bool NO_Insert = false;
    bool NO_Update = false;
    bool NO_Delete = false;
    ui::Control* FirstTabField = nullptr;
    TOnCommit OnCommit;
    std::function<void()> OnCancel;
    std::vector<TSavedObject> SavedObjects;
    int SavedObjectsCount = 0;
    bool SaveObjectsNow = false;

    void NovoRegistro(data::Query* MTable);
    void AlteraRegistro(data::Query* MTable);
    void ConsultaRegistro(data::Query* MTable);
    // Asks "Deseja excluir registro?" and deletes the current row on Yes.
    void ExcluiRegistro(data::Query* MTable);

    virtual void Novo();
    virtual void Grava();
    void Altera();
    void Cancela();
    // The focused data-aware edit hands its value to the field and runs its exit check once.
    void ExecutaOnExit();

    virtual void B_NovoClick(ui::Component& sender);
    virtual void B_GravaClick(ui::Component& sender);
    void Novo1Click(ui::Component& sender);
    void Grava1Click(ui::Component& sender);
    void Sair1Click(ui::Component& sender);
    virtual void FormCreate(ui::Component& sender);
    virtual void FormShow(ui::Component& sender);
    virtual void FormActivate(ui::Component& sender);
    virtual void FormClose(ui::Component& sender, ui::TCloseAction& action);
    virtual void FormKeyPress(ui::Control& sender, QChar& key);

private:
    int cancelamentos_ = 0;  // Cancela calls, so that a save the screen dropped is not opened again
};
