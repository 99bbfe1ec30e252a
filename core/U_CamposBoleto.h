#pragma once
// Field maps with which the bank-slip REST client turns dataset rows into the service's JSON bodies.
// Built once when the library loads and read-only afterwards.

#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

enum TJSONTipoCampo { tpString, tpNumeric, tpInteger, tpBoolean, tpDate, tpDateTime, tpMoney };

// One mapping: the dataset column (empty when no column feeds the key), the JSON key and the value type.
class TDeDadosParaJSON {
public:
    TDeDadosParaJSON(QString aNomeColunaDataSet, QString aNomeColunaAPI, TJSONTipoCampo aTipoDoCampoJSon)
        : FNomeColunaDataSet(std::move(aNomeColunaDataSet)),
          FNomeColunaAPI(std::move(aNomeColunaAPI)),
          FTipoDoCampoJSON(aTipoDoCampoJSon) {}

    const QString& NomeColunaDataSet() const { return FNomeColunaDataSet; }
    const QString& NomeColunaAPI() const { return FNomeColunaAPI; }
    TJSONTipoCampo TipoDoCampoJSON() const { return FTipoDoCampoJSON; }
    void SetNomeColunaDataSet(const QString& value) { FNomeColunaDataSet = value; }
    void SetNomeColunaAPI(const QString& value) { FNomeColunaAPI = value; }
    void SetTipoDoCampoJSON(TJSONTipoCampo value) { FTipoDoCampoJSON = value; }

private:
    QString FNomeColunaDataSet;
    QString FNomeColunaAPI;
    TJSONTipoCampo FTipoDoCampoJSON;
};

// A list of (lookup name, owned mapping) in insertion order, as a string list with objects.
class TListaCampos {
public:
    int Count() const { return static_cast<int>(entries_.size()); }
    const QString& Names(int index) const { return entries_.at(index).first; }
    const TDeDadosParaJSON* Objects(int index) const { return entries_.at(index).second.get(); }
    // First entry with that name, case-insensitive; -1 when none.
    int IndexOf(const QString& nome) const;
    // The mapping of that name, or nullptr.
    const TDeDadosParaJSON* Campo(const QString& nome) const;

    void Add(const QString& nome, std::unique_ptr<TDeDadosParaJSON> campo);

private:
    std::vector<std::pair<QString, std::unique_ptr<TDeDadosParaJSON>>> entries_;
};

// The five maps of the bank-slip service.
const TListaCampos& ListaCamposBoleto();         // one slip (59 entries)
const TListaCampos& ListaCamposTipoImpressao();  // print request (1 entry)
const TListaCampos& ListaCamposCedente();        // payee (11 entries)
const TListaCampos& ListaCamposConta();          // bank account (10 entries)
const TListaCampos& ListaCamposConvenio();       // collection agreement (15 entries)

namespace data {
class Dataset;
}

// The include request's slip array: one object per row of the slip dataset, in row order, written with
// the map, and the message lines of each row's slip observation (the observation dataset is reopened
// for every row; its own before-open handler reads the row). Leaves the slip dataset after its last
// row. Compact UTF-8 JSON; empty text without a dataset.
QString MontaJsonBoleto(data::Dataset* boletos, const TListaCampos& campos, data::Dataset* observacoes);
// The print request: the map's keys valued from the current row, then "Boletos" with the ids (a JSON
// number where an id reads as one). Empty text without a dataset.
QString MontaJsonImpressao(data::Dataset* dados, const TListaCampos& campos, const QStringList& boletos);
// The eight message lines of a slip observation whose placeholders are filled: each line ends at a
// period that is not between two digits, trimmed, cut to 70 characters, in plain ASCII.
QStringList LinhasMensagemBoleto(const QString& observacao);
