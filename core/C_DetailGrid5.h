#pragma once
// "5" generation record-form base: as TF_DetailGrid2 with its own texts, the delete that may be
// confirmed by the caller, the focused control's exit run by the buttons and the title-click
// ordering of its child grids. Novo and Grava are plain methods here.
//
//     F_Item = CriaForm<TF_ItemDetalhe>(this);
//     F_Item->ExcluiRegistro(Q_Item, true, 0);     // asks; (false, 6) deletes without asking

#include "core/C_DetailGrid2.h"
#include "core/C_Global_Form5.h"
#include "core/U_siLang.h"

class TF_DetailGrid5 : public TF_Global_Form5 {
    Q_OBJECT
public:
    explicit TF_DetailGrid5(ui::Component* owner = nullptr, const QString& name = QStringLiteral("F_DetailGrid5"));
    QString ClassName() const override { return QStringLiteral("TF_DetailGrid5"); }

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
    TsiLang* siLang_F_DetailGrid5;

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
    // With Pergunta, asks and deletes on Yes; without, deletes only when Retorno is Yes (6).
    void ExcluiRegistro(data::Query* MTable, bool Pergunta, int Retorno);

    void Novo();
    void Grava();
    void Altera();
    void Cancela();
    // Clears the active control (its exit handler runs); a data-aware edit's exit check runs once.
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
    // Title click of a child grid: ascending by lines through the marker lines.
    void CliqueTitulo(ui::DBGridColumn* column);

private:
    int cancelamentos_ = 0;  // Cancela calls, so that a save the screen dropped is not opened again
};
