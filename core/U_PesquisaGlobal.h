#pragma once
// The oldest lookup dialog (global F_PesquisaGlobal): the caller fills the SQL of its `Query`, which
// takes the typed search word as the parameter :WordSearch, and sets ResultField and WordSearch.
//
//     F_PesquisaGlobal->Query->SQL().SetText("SELECT CODIGO, NOME FROM T WHERE UPPER(NOME) LIKE :WordSearch");
//     F_PesquisaGlobal->ResultField = 1;
//     F_PesquisaGlobal->WordSearch = true;
//     QVariant codigo;
//     F_PesquisaGlobal->Open(codigo);           // Null on Cancel
//     QVariant nome = F_PesquisaGlobal->GetResults(2);

#include <QVariant>
#include <QVariantList>
#include <memory>

#include "platform/data/DataSource.h"
#include "platform/data/Query.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/Form.h"
#include "platform/ui/GridDBGrid.h"
#include "platform/ui/Menus.h"
#include "platform/ui/StdCtrls.h"

class TF_PesquisaGlobal : public ui::Form {
    Q_OBJECT
public:
    explicit TF_PesquisaGlobal(ui::Component* owner = nullptr, const QString& name = QStringLiteral("F_PesquisaGlobal"));
    ~TF_PesquisaGlobal() override;
    QString ClassName() const override { return QStringLiteral("TF_PesquisaGlobal"); }

    ui::Panel* Panel_Pesquisa;
    ui::Edit* Word_Search;
    ui::SpeedButton* B_Pesquisa;
    ui::RadioButton* RadioButton1;  // "Conteúdo"
    ui::RadioButton* RadioButton2;  // "Iniciado por"
    ui::RadioButton* RadioButton3;  // "Finalizado por"
    ui::Panel* Panel_Botoes;
    ui::SpeedButton* B_OK;
    ui::SpeedButton* B_Cancela;
    ui::DBGrid* DBGrid1;
    ui::PopupMenu* PopupMenu1;
    ui::MenuItem* Pesquisar1;
    ui::MenuItem* OK1;
    ui::MenuItem* Cancela1;
    ui::PopupMenu* PopupMenu2;
    ui::MenuItem* Localizar1;
    data::Query* Query;
    data::DataSource* DataSource1;

    int ResultField = 1;
    bool WordSearch = false;
    QVariantList Results;

    // OK: Result := column ResultField of the chosen row and Results := all its values; Cancel: Null.
    // The query is closed in both cases.
    void Open(QVariant& Result);
    // Column index (1-based) of the last chosen row.
    QVariant GetResults(int index) const;

    void FormShow(ui::Component& sender);
    virtual void B_PesquisaClick(ui::Component& sender);
    virtual void B_OKClick(ui::Component& sender);
    virtual void B_CancelaClick(ui::Component& sender);
    void DBGrid1TitleClick(ui::DBGridColumn* column);

private:
    std::unique_ptr<data::Query> query_;
    std::unique_ptr<data::DataSource> dataSource_;
};

extern TF_PesquisaGlobal* F_PesquisaGlobal;

// The text of a plain query (no marker lines) ordered by a quoted field: " order by " + field +
// " ASC /* ORDER ASC */", or DESC when the text was ordered ascending by it; any condition kept.
QString SqlOrdenaColuna(const QString& sql, const QString& quotedField);

// Title click of a grid over a plain query: re-sorts by the column, toggling ascending and descending,
// keeping the parameters. When the new text fails: "Erro no filtro!", the old text back, reopened.
void OrdenaColunaSQL(ui::DBGrid* grid, ui::DBGridColumn* column);
