#pragma once
// "5" generation list-screen base: its own cached main query with update object and data source,
// the button states after every open, post and delete, the user's rights on the screen, title-click
// ordering through the marker lines and the criteria-grid filter whose rows it remembers while
// the screen is open.

#include <memory>

#include "core/C_EntryGrid2.h"
#include "core/C_Global_Form5.h"
#include "core/U_siLang.h"
#include "platform/ui/Menus.h"

namespace data {
class Dataset;
class Query;
class UpdateSQL;
class DataSource;
}  // namespace data
namespace ui {
class GridColumn;
}
class TF_FiltroGlobal2;

class TF_EntryGrid5 : public TF_Global_Form5 {
    Q_OBJECT
public:
    explicit TF_EntryGrid5(ui::Component* owner = nullptr, const QString& name = QStringLiteral("F_EntryGrid5"));
    ~TF_EntryGrid5() override;
    QString ClassName() const override { return QStringLiteral("TF_EntryGrid5"); }

    ui::SpeedButton* B_Novo;
    ui::SpeedButton* B_Altera;
    ui::SpeedButton* B_Exclui;
    ui::SpeedButton* B_Localiza;
    ui::SpeedButton* B_Pesquisa_Principal;
    ui::SpeedButton* B_Filtro;
    ui::SpeedButton* B_Print;
    ui::SpeedButton* B_Sair;
    ui::PopupMenu* PopupMenu1;
    ui::MenuItem* Novo1;
    ui::MenuItem* Altera1;
    ui::MenuItem* Exclui1;
    ui::MenuItem* Filtro1;
    ui::MenuItem* Imprime1;
    ui::MenuItem* Sair1;
    TsiLang* siLang_F_EntryGrid5;

    // On Data_Base, cached updates through UPD_MainTable; the derived screen writes its SQL and
    // update statements.
    data::Query* MainTable;
    data::UpdateSQL* UPD_MainTable;
    data::DataSource* DS_MainTable;
    // The remembered filter criteria (conector, campo, operador, valor1, valor2), in memory only.
    data::Query* Q_Criterio_Filtro2;
    data::UpdateSQL* Upd_Criterio;
    TF_FiltroGlobal2* F_FiltroGlobal2 = nullptr;

    bool NO_Insert = false;
    bool NO_Update = false;
    bool NO_Delete = false;
    ui::DBGrid* Grid = nullptr;
    ui::GridTableView* cxGridTV = nullptr;
    ui::GridBandedTableView* cxGridBandTV = nullptr;
    QString Log_Velda;

    virtual void FormCreate(ui::Component& sender);
    virtual void FormShow(ui::Component& sender);
    virtual void FormClose(ui::Component& sender, ui::TCloseAction& action);
    virtual void FormDestroy(ui::Component& sender);
    virtual void FormKeyPress(ui::Control& sender, QChar& key);
    virtual void B_AlteraClick(ui::Component& sender);
    virtual void B_ExcluiClick(ui::Component& sender);
    virtual void B_LocalizaClick(ui::Component& sender);
    virtual void B_FiltroClick(ui::Component& sender);
    virtual void B_PrintClick(ui::Component& sender);
    virtual void Ativa_Desativa_Botoes();
    void MainTableAfterOpen(data::Dataset& dataset);
    void MainTableAfterPost(data::Dataset& dataset);
    void MainTableAfterDelete(data::Dataset& dataset);
    // Title click of a data grid: ascending by the clicked column, by lines, never wrapped.
    void CliqueTitulo(ui::DBGridColumn* column);
    // Title click of a table view: the view of that name on this form; the direction flips from
    // the column's current sort order.
    void CliqueTituloCxGrid(ui::GridTableView* pGrid, ui::GridColumn* column);

private:
    std::unique_ptr<data::Query> mainTable_, criterio_;
    std::unique_ptr<data::UpdateSQL> updMainTable_, updCriterio_;
    std::unique_ptr<data::DataSource> dsMainTable_;
};

// Copies every row of one criteria dataset into another (closed and reopened first), fields by position.
void CopiaCriterios(data::Dataset& origem, data::Dataset& destino);
