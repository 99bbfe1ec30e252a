/*
 * Lets the user pick a row from the caller's select and returns one of its columns. The overloads
 * of Open end in the one taking Valores, which opens the wrapped select, prepares the search panel
 * and shows the dialog. Later searches reuse the open dialog's query through ExecutaPesquisa.
 */
#include "core/U_PesquisaGlobal2.h"

#include "core/U_DataModule_Library.h"

TF_PesquisaGlobal2* F_PesquisaGlobal2 = nullptr;

TF_PesquisaGlobal2::TF_PesquisaGlobal2(ui::Component* owner, const QString& name)
    : TF_PesquisaBase(owner, name, QStringLiteral("B_Pesquisa"), QStringLiteral("&Pesquisar"),
                      QStringLiteral("&Localizar")) {
    // A second name for the base's button, not another button.
    B_Pesquisa = BotaoPesquisa;
}

// The order matters: DefaultOperator is a 1-based position here, so 1 is "Contendo" and 4 is "=".
// The texts must be ones MontaCondicaoPesquisa accepts.
QStringList TF_PesquisaGlobal2::Operadores() const {
    return {QStringLiteral("Contendo"), QStringLiteral("Iniciado"), QStringLiteral("Finalizado"), QStringLiteral("="),
            QStringLiteral("<"), QStringLiteral("<="), QStringLiteral(">"), QStringLiteral(">="), QStringLiteral("<>")};
}

void TF_PesquisaGlobal2::Open(const QString& SQL, int ResultField, QVariant& Result, pgStyle Style,
                              int DefaultOperator, int DefaultField) {
    Open(SQL, ValoresPesquisa(), ResultField, Result, Style, DefaultOperator, DefaultField);
}

void TF_PesquisaGlobal2::Open(const QString& SQL, const ValoresPesquisa& Valores, int ResultField, QVariant& Result,
                              pgStyle Style, int DefaultOperator, int DefaultField) {
    Result = QVariant();
    AbreConsulta(SqlPesquisaMarcadores(SQL), Valores);
    if (Style == pgWordSearch) {
        MostraPainelPesquisa(true);
        // Needs the query already open, as the column list comes from its fields.
        PreencheCampos(DefaultField, DefaultOperator);
    } else {
        MostraPainelPesquisa(false);
    }
    Result = EscolheResultado(ResultField);
}

void TF_PesquisaGlobal2::Open(const QString& SQL, const ValoresPesquisa& Valores, int ResultField, QVariant& Result,
                              pgStyle Style, int DefaultOperator, int DefaultField, const DesenhoCelula& Desenho) {
    // The dialog is shared: the next caller gets the grid as it was.
    struct Restaura {
        ui::DBGrid* grade;
        DesenhoCelula anterior;
        // Being a destructor, this also runs when Open throws.
        ~Restaura() { grade->OnDrawColumnCell = anterior; }
    } restaura{DBGrid1, DBGrid1->OnDrawColumnCell};
    DBGrid1->OnDrawColumnCell = Desenho;
    Open(SQL, Valores, ResultField, Result, Style, DefaultOperator, DefaultField);
}

void TF_PesquisaGlobal2::B_PesquisaClick(ui::Component&) {
    ExecutaPesquisa();
}
