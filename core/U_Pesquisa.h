#pragma once
// What the lookup dialogs share: the search condition written after the WHERE marker line, with the
// typed value always bound as the parameter :VALOR_PESQUISA (a quote in it is searched for, never
// read as SQL), and the dialog frame of the marker-line lookups (grid over `Query`, search panel,
// OK/Cancel, pop-up menus).

#include <QString>
#include <QStringList>
#include <QVariant>
#include <memory>
#include <utility>
#include <vector>

#include "platform/data/DataSource.h"
#include "platform/data/Query.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/Form.h"
#include "platform/ui/GridDBGrid.h"
#include "platform/ui/Menus.h"
#include "platform/ui/StdCtrls.h"

enum pgStyle { pgSingle, pgWordSearch };

// Letter case of the search: RadioMaiuscula, RadioMinuscula, RadioIdentico.
enum class CaixaPesquisa { Maiusculas, Minusculas, Identico };

inline const QString ParametroPesquisa = QStringLiteral("VALOR_PESQUISA");

// Values of the caller's own ":name" parameters in a lookup's select (the order's client, the user's
// company ...): bound, never written into the text, and kept through every search and reordering.
using ValoresPesquisa = std::vector<std::pair<QString, QVariant>>;

struct CondicaoPesquisa {
    QString Linha;  // "WHERE Upper("NOME") LIKE :VALOR_PESQUISA"
    QString Valor;  // what the parameter holds ("%" + value + "%" ...)
};

// The condition of a search on one column with one of the operators "Contendo", "Iniciado",
// "Finalizado", "=", "<", "<=", ">", ">=", "<>". Raises for any other operator.
CondicaoPesquisa MontaCondicaoPesquisa(const QString& campo, const QString& operador, CaixaPesquisa caixa,
                                       const QString& valor);

// The lines with the earlier search condition gone and the new one in its place: the last WHERE
// marker line and everything up to the last ORDER BY marker line are replaced by the WHERE marker and
// the condition line (plus the extra lines after it).
QStringList TrocaCondicaoPesquisa(const QStringList& linhas, const QStringList& condicao);

// The lines of a lookup over the caller's select: "SELECT * FROM (", sql, ")", the two markers and,
// when orderField is not blank, "ORDER BY " + the trimmed field in double quotes.
QStringList SqlPesquisaMarcadores(const QString& sql, const QString& orderField = QString());

// Replaces the query's SQL, binds the search value and opens it under the hourglass.
void AbrePesquisa(data::Query& query, const QStringList& linhas, const QVariant& valor);

// The frame of the generation 2 and 5 lookups and of the report lookup.
class TF_PesquisaBase : public ui::Form {
    Q_OBJECT
public:
    TF_PesquisaBase(ui::Component* owner, const QString& name, const QString& botaoPesquisa,
                    const QString& itemPesquisa, const QString& itemLocaliza);
    ~TF_PesquisaBase() override;

    ui::Panel* Panel_Pesquisa;
    ui::Label* Label1;
    ui::ComboBox* ComboBox1;  // search column
    ui::ComboBox* ComboBox2;  // operator
    ui::Edit* Word_Search;
    ui::SpeedButton* BotaoPesquisa;  // B_Pesquisa (generation 2) or B_Localiza
    ui::GroupBox* GroupBox1;
    ui::RadioButton* RadioMaiuscula;
    ui::RadioButton* RadioMinuscula;
    ui::RadioButton* RadioIdentico;
    ui::Panel* Panel_Botoes;
    ui::SpeedButton* B_OK;
    ui::SpeedButton* B_Cancela;
    ui::DBGrid* DBGrid1;
    ui::PopupMenu* PopupMenu1;  // on the grid
    ui::MenuItem* Pesquisar1;
    ui::MenuItem* OK1;
    ui::MenuItem* Cancela1;
    ui::PopupMenu* PopupMenu2;  // on the search panel
    ui::MenuItem* Localizar1;

    data::Query* Query;
    data::DataSource* DataSource1;

    // The operator list of the dialog, in its own order.
    virtual QStringList Operadores() const = 0;

    CaixaPesquisa Caixa() const;
    // Builds the search condition of the chosen column, operator and typed value into the query
    // between the markers and opens it (hourglass meanwhile). extra: lines after the condition.
    void ExecutaPesquisa(const QStringList& extra = QStringList());

    virtual void B_OKClick(ui::Component& sender);
    virtual void B_CancelaClick(ui::Component& sender);
    virtual void PesquisaClick(ui::Component& sender) = 0;
    void Localizar1Click(ui::Component& sender);
    void Word_SearchChange(ui::Component& sender);
    void DBGrid1DblClick(ui::Component& sender);
    // Orders by the clicked column, always ascending, keeping the search condition.
    void DBGrid1TitleClick(ui::DBGridColumn* column);

protected:
    // Fills ComboBox1 with the query's field names and presets both lists (1-based positions).
    void PreencheCampos(int DefaultField, int DefaultOperator);
    void MostraPainelPesquisa(bool mostra);
    // Reopens the query on the library's session with these lines and the caller's values. No value
    // of an earlier opening stays; a value named VALOR_PESQUISA or not in the select is refused.
    void AbreConsulta(const QStringList& linhas, const ValoresPesquisa& valores = {});
    // Shows the dialog with the search cleared; the chosen row's ResultField (1-based) on OK over
    // an open query with rows, else Null. The query is closed afterwards.
    QVariant EscolheResultado(int ResultField);

private:
    std::unique_ptr<data::Query> query_;
    std::unique_ptr<data::DataSource> dataSource_;
};
