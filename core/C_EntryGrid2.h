#pragma once
// Older list-screen base: the rows of one main query in a grid, New/Change/Delete/Filter/Print/Exit
// on the tool bar and in the pop-up menu, the user's rights on the screen, title-click ordering through
// the SQL marker lines and the expression filter builder. The derived screen binds B_Novo, overrides
// B_AlteraClick/B_ExcluiClick and assigns MainTable in its FormCreate after the inherited one.

#include <QString>

#include <QList>

#include "core/C_Global_Form.h"
#include "core/U_FiltroGlobal2.h"
#include "platform/ui/Menus.h"

namespace data {
class Query;
}
namespace ui {
class DBGrid;
class DBGridColumn;
class GridTableView;
class GridBandedTableView;
}  // namespace ui

// The user's rights on the current screen from VELDA.PKG_VELDA, as the list and detail forms read
// them: 1 means forbidden, anything else (Null too) allowed.
struct DireitosForm {
    bool NO_Insert = false;
    bool NO_Update = false;
    bool NO_Delete = false;
};
DireitosForm LeDireitosForm();
// The same into a list or record form's NO_Insert, NO_Update and NO_Delete.
template <class Tela>
void LeDireitosForm(Tela& tela) {
    const DireitosForm d = LeDireitosForm();
    tela.NO_Insert = d.NO_Insert;
    tela.NO_Update = d.NO_Update;
    tela.NO_Delete = d.NO_Delete;
}

// Title click of many list and detail screens: cuts the text at the ORDER BY marker (or wraps it as
// "SELECT * FROM (...) X" when it has none) and orders ascending by the clicked column. The grid
// argument is not used.
void OrdenaColunaMarcador(ui::DBGrid* grid, ui::DBGridColumn* column);

// The run-time listing of a list screen's grid, shown in the print preview and freed when the
// preview closes: the first grid reference set is listed (VCL grid, then table view, then banded
// view); none set does nothing. The second generation lists a VCL grid with TF_Listagem, everything
// else goes through TF_Listagem5.
enum class GeracaoListagem { Segunda, Quinta };
void ImprimeListagemDaGrade(GeracaoListagem geracao, ui::DBGrid* grid, ui::GridTableView* tableView,
                            ui::GridBandedTableView* bandedView, const QString& titulo);

class TF_EntryGrid2 : public TF_Global_Form {
    Q_OBJECT
public:
    explicit TF_EntryGrid2(ui::Component* owner = nullptr, const QString& name = QStringLiteral("F_EntryGrid2"));
    ~TF_EntryGrid2() override;
    QString ClassName() const override { return QStringLiteral("TF_EntryGrid2"); }

    ui::SpeedButton* B_Novo;
    ui::SpeedButton* B_Altera;
    ui::SpeedButton* B_Exclui;
    ui::SpeedButton* B_Filtro;
    ui::SpeedButton* B_Print;
    ui::SpeedButton* B_Sair;
    ui::PopupMenu* PopupMenu1;
    ui::MenuItem* Novo1;
    ui::MenuItem* Altera1;
    ui::MenuItem* Exclui1;
    ui::MenuItem* Filtro1;
    ui::MenuItem* Imprime1;
    ui::MenuItem* Permisses1;
    ui::MenuItem* Sair1;

    data::Query* MainTable = nullptr;
    data::Query* MainTableFiltro = nullptr;
    QString SQL_INICIAL_Filtro;
    QString ULTIMO_CRITERIO_Filtro;
    QString ULTIMO_ORDER_BY_Filtro;
    QString ULTIMA_CONDICAO_EXTRA;
    bool NO_Insert = false;
    bool NO_Update = false;
    bool NO_Delete = false;
    ui::DBGrid* Grid = nullptr;
    ui::GridTableView* cxGridTV = nullptr;
    ui::GridBandedTableView* cxGridBandTV = nullptr;
    QString Log_Velda;

    virtual void FormCreate(ui::Component& sender);
    virtual void FormShow(ui::Component& sender);
    virtual void FormDestroy(ui::Component& sender);
    virtual void FormKeyPress(ui::Control& sender, QChar& key);
    virtual void B_AlteraClick(ui::Component& sender);
    virtual void B_ExcluiClick(ui::Component& sender);
    virtual void B_FiltroClick(ui::Component& sender);
    virtual void B_PrintClick(ui::Component& sender);

    void SetMaintableFiltro(data::Query* query) { MainTableFiltro = query; }
    QString GetCriterioFiltro() const { return ULTIMO_CRITERIO_Filtro; }
    QString GetSQLPrincipal() const { return SQL_INICIAL_Filtro; }
    // Runs the filter builder unseen with Condicao as the extra condition on top of the user's filter.
    void AplicaFiltro(const QString& Condicao);
    // The same with a condition naming its own parameters (":NAME" in Condicao), bound with their
    // type and value: typed values never enter the statement's text. The list is read again when the
    // statement or one of these values changed.
    void AplicaFiltro(const QString& Condicao, const QList<ParametroFiltro>& Parametros);
    // Re-reads the current row from the database by its unique key column; the row in the database
    // is not touched.
    void AtualizaValueFields(const QString& pChaveUnica);
    // Title click: ascending, and descending when the same column is clicked again.
    void OnCliqueTitulo(ui::DBGridColumn* column);

private:
    void ExecutaFiltro(const QString& condicao, bool oculto, const QList<ParametroFiltro>& extras = {});
};
