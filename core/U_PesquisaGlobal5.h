#pragma once
// The generation 5 lookup dialog (global F_PesquisaGlobal5), the one most screens use: as generation 2
// with an initial ordering column, the operator list starting at "Iniciado", ROWID returned but never
// shown, and a search that finds exactly one row choosing it at once.
//
//     QVariant codigo;
//     F_PesquisaGlobal5->Open("SELECT CODIGO, NOME FROM VELDA_VEN.CLIENTE", 1, codigo, "NOME", pgWordSearch, 1, 2);

#include "core/U_Pesquisa.h"

class TF_PesquisaGlobal5 : public TF_PesquisaBase {
    Q_OBJECT
public:
    explicit TF_PesquisaGlobal5(ui::Component* owner = nullptr, const QString& name = QStringLiteral("F_PesquisaGlobal5"));
    QString ClassName() const override { return QStringLiteral("TF_PesquisaGlobal5"); }

    ui::SpeedButton* B_Localiza;
    ui::MenuItem* Sair1;

    QStringList Operadores() const override;
    void Open(const QString& SQL, int ResultField, QVariant& Result, const QString& OrderField, pgStyle Style,
              int DefaultOperator, int DefaultField);
    // The same on a select with ":name" parameters, given their values.
    void Open(const QString& SQL, const ValoresPesquisa& Valores, int ResultField, QVariant& Result,
              const QString& OrderField, pgStyle Style, int DefaultOperator, int DefaultField);

    void PesquisaClick(ui::Component& sender) override { B_LocalizaClick(sender); }
    virtual void B_LocalizaClick(ui::Component& sender);
    // Closes the dialog without a result.
    virtual void B_SairClick(ui::Component& sender);
    void B_CancelaClick(ui::Component& sender) override { B_SairClick(sender); }
    void FormShow(ui::Component& sender);
    void QueryAfterOpen(data::Dataset& dataset);

private:
    bool pesquisaPorPalavra_ = false;
};

// After a search: one row chooses it (clicks okButton), more rows leave the first current.
void EscolheLinhaUnica(data::Query& query, ui::SpeedButton& okButton);

extern TF_PesquisaGlobal5* F_PesquisaGlobal5;
