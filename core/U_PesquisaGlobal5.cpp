/*
 * Offers a lookup with an optional initial ordering that confirms itself when a search leaves a
 * single row. Open fills the dialog and remembers the style for FormShow, which runs once the
 * dialog appears. ROWID may be part of the select, but it is hidden in the grid and left out of
 * the search columns.
 */
#include "core/U_PesquisaGlobal5.h"

#include "core/U_DataModule_Library.h"

TF_PesquisaGlobal5* F_PesquisaGlobal5 = nullptr;

// One row presses OK at once, several put the cursor on the first, and none leaves the dialog open
// for another search.
void EscolheLinhaUnica(data::Query& query, ui::SpeedButton& okButton) {
    const int linhas = query.RecordCount();
    if (linhas == 1)
        okButton.Click();
    else if (linhas > 1)
        query.First();
}

TF_PesquisaGlobal5::TF_PesquisaGlobal5(ui::Component* owner, const QString& name)
    : TF_PesquisaBase(owner, name, QStringLiteral("B_Localiza"), QStringLiteral("&Localizar"),
                      QStringLiteral("Localizar")) {
    B_Localiza = BotaoPesquisa;
    Sair1 = Cancela1;
    // Hooked to the query's opening, so ROWID is hidden again after searches and reorderings too.
    Query->AfterOpen = [this](data::Dataset& d) { QueryAfterOpen(d); };
    OnShow = [this](ui::Component& s) { FormShow(s); };
}

QStringList TF_PesquisaGlobal5::Operadores() const {
    return {QStringLiteral("Iniciado"), QStringLiteral("Finalizado"), QStringLiteral("Contendo"), QStringLiteral("="),
            QStringLiteral("<"), QStringLiteral("<="), QStringLiteral(">"), QStringLiteral(">="), QStringLiteral("<>")};
}

void TF_PesquisaGlobal5::Open(const QString& SQL, int ResultField, QVariant& Result, const QString& OrderField,
                              pgStyle Style, int DefaultOperator, int DefaultField) {
    Open(SQL, ValoresPesquisa(), ResultField, Result, OrderField, Style, DefaultOperator, DefaultField);
}

void TF_PesquisaGlobal5::Open(const QString& SQL, const ValoresPesquisa& Valores, int ResultField, QVariant& Result,
                              const QString& OrderField, pgStyle Style, int DefaultOperator, int DefaultField) {
    Result = QVariant();
    AbreConsulta(SqlPesquisaMarcadores(SQL, OrderField), Valores);
    // Must be set before EscolheResultado, since FormShow reads it while the dialog is being
    // shown.
    pesquisaPorPalavra_ = Style == pgWordSearch;
    if (pesquisaPorPalavra_) {
        MostraPainelPesquisa(true);
        PreencheCampos(DefaultField, DefaultOperator);
        // ROWID may be returned but is no search column.
        const QString escolhido = ComboBox1->Text();
        QStringList campos = ComboBox1->Items();
        // Runs backwards so that a removal does not shift the entries still to be checked.
        for (int i = campos.size() - 1; i >= 0; --i)
            if (campos[i].toUpper() == QLatin1String("ROWID")) campos.removeAt(i);
        ComboBox1->SetItems(campos);
        // Restored by text because positions may have moved: with ROWID, CODIGO, NOME and
        // DefaultField 2, CODIGO goes from index 1 to 0. If ROWID itself was preset, indexOf gives
        // -1 and no column is selected.
        ComboBox1->SetItemIndex(campos.indexOf(escolhido));
    } else {
        MostraPainelPesquisa(false);
    }
    Result = EscolheResultado(ResultField);
}

void TF_PesquisaGlobal5::FormShow(ui::Component&) {
    if (pesquisaPorPalavra_) {
        if (Word_Search->CanFocus()) Word_Search->SetFocus();
        Word_Search->SelectAll();
    } else if (DBGrid1->CanFocus()) {
        DBGrid1->SetFocus();
    }
}

void TF_PesquisaGlobal5::QueryAfterOpen(data::Dataset& dataset) {
    // The field is only made invisible and stays in the dataset, so ResultField positions still
    // count it.
    for (int i = 0; i < dataset.FieldCount(); ++i)
        if (dataset.Fields(i)->FieldName().toUpper() == QLatin1String("ROWID")) dataset.Fields(i)->SetVisible(false);
}

void TF_PesquisaGlobal5::B_LocalizaClick(ui::Component&) {
    ExecutaPesquisa();
    // Done after a search and not in Open, so a select that starts with one row still shows the
    // dialog.
    EscolheLinhaUnica(*Query, *B_OK);
}

void TF_PesquisaGlobal5::B_SairClick(ui::Component&) {
    SetModalResult(ui::mrCancel);
}
