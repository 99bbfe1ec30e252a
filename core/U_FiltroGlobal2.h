#pragma once
// The criteria-grid filter builder of the generation 5 lists (TF_EntryGrid5): one row per condition
// (connector, field, operator, one or two values). On OK the list query is rewritten between its
// marker lines, every value bound as a parameter :FILTRO_n, tested on the database and reopened.
//
//     auto* f = new TF_FiltroGlobal2(lista);
//     CopiaCriterios(*lista->Q_Criterio_Filtro2, *f->Q_Criterio);
//     f->Filtro(lista->MainTable);
//     if (f->OK) CopiaCriterios(*f->Q_Criterio, *lista->Q_Criterio_Filtro2);
//     f->Release();

#include <QVariant>
#include <QVariantList>
#include <memory>
#include <vector>

#include "core/C_Filter5.h"
#include "platform/data/DataSource.h"
#include "platform/data/Query.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/GridDBGrid.h"

// A value the user typed, ready to be bound.
struct ParametroFiltro {
    QString Nome;  // without the colon
    QVariant Valor;
    data::TFieldType Tipo = data::ftString;
};

// The typed text as the value of a parameter compared with a field of that type: text as text, a
// date read as dd/mm/yyyy, anything else as typed (a number when it reads as one). A text that is
// no date shows "Data Inválida!" + line break + formatoData (error) and returns false.
bool ValorDoFiltro(data::TFieldType tipoCampo, const QString& texto, const QString& formatoData, QVariant& valor,
                   data::TFieldType& tipo);

struct CriterioFiltro {
    QString Conector;  // "E" / "OU"
    QString Campo;
    QString Operador;  // "IGUAL", "ENTRE", ...
    QString Valor1;
    QString Valor2;
};

struct FiltroMontado {
    QStringList Cabeca;    // the statement up to and including the conditions
    QStringList Ordem;     // the lines set aside from the ORDER BY marker on
    std::vector<ParametroFiltro> Parametros;
};

// Splits the list's lines at its markers and writes one condition line per criterion. Field types
// come from `tabela` (its fields by name). Returns false after the date message.
bool MontaFiltro(const QStringList& linhas, const std::vector<CriterioFiltro>& criterios, const data::Dataset& tabela,
                 FiltroMontado& filtro);

class TF_FiltroGlobal2 : public TFilter5 {
    Q_OBJECT
public:
    explicit TF_FiltroGlobal2(ui::Component* owner = nullptr, const QString& name = QStringLiteral("F_FiltroGlobal2"));
    ~TF_FiltroGlobal2() override;
    QString ClassName() const override { return QStringLiteral("TF_FiltroGlobal2"); }

    ui::Label* Label1;
    ui::Label* Label2;
    ui::Label* Label3;
    ui::Label* Label4;
    ui::DBGrid* DBCtrlGrid1;
    ui::Panel* Panel_Criterio;
    ui::DBComboBox* DBComboBox1;  // connector
    ui::DBComboBox* DBComboBox2;  // field
    ui::DBComboBox* DBComboBox3;  // operator
    ui::DBEdit* DBEdit1;
    ui::DBEdit* DBEdit2;
    ui::Panel* DBNavigator1;
    ui::SpeedButton* nbInsert;
    ui::SpeedButton* nbDelete;

    data::Query* Q_Criterio;
    data::UpdateSQL* UpdateSQL1;
    data::DataSource* DS_Criterio;
    data::Query* QryTeste;

    QString CampoDefault;
    QVariantList ParametersValues;
    bool OK = false;

    // Shows the dialog over the criteria in Q_Criterio; OK rewrites and reopens MTable and sets OK.
    void Filtro(data::Query* MTable);

    void SpeedButton2Click(ui::Component& sender) override;
    void Q_CriterioNewRecord(data::Dataset& dataset);
    void OperadorChange(data::Field& field);
    void AtualizaEdicao();

private:
    bool Aplica();
    data::Query* mTable_ = nullptr;
    QStringList linhas_;
    std::unique_ptr<data::Query> criterio_, teste_;
    std::unique_ptr<data::UpdateSQL> upd_;
    std::unique_ptr<data::DataSource> ds_;
};
