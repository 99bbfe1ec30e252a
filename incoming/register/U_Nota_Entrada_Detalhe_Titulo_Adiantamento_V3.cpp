/*
 * Lets the clerk pick advances from a list that the import screen owns and hands them to that
 * screen as titles of the note. The form has no query of its own: grid, loops and sum move the
 * cursor of tela_.Q_Titulo_Adiantamento. A click first checks the sum of a multiple selection
 * against rVALOR_TOTAL, which the form's user has to set beforehand. It then adds the rows one by
 * one and records each in selection 1. The query is closed and reopened after a full run and also
 * after a refusal for a missing settlement date.
 */
#include "incoming/register/U_Nota_Entrada_Detalhe_Titulo_Adiantamento_V3.h"

#include <set>

#include "core/C_EntryGrid2.h"
#include "core/U_DataModule_Library.h"
#include "core/U_Utilitarios.h"
#include "core/U_VELDA.h"
#include "incoming/xml/U_Nota_Entrada_DE_PARA_Produtos_V3_Novo.h"
#include "platform/data/Database.h"
#include "platform/data/Field.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/MathUtils.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/GridDBGrid.h"
#include "platform/ui/StdCtrls.h"

// The data source is built from the parameter tela, not from tela_: members are initialised in the
// order of their declaration, and tela_ comes after the data source. The screen has to outlive the
// form, which keeps referring to it and its query.
TF_Nota_Entrada_Detalhe_Titulo_Adiantamento_V3::TF_Nota_Entrada_Detalhe_Titulo_Adiantamento_V3(
    ui::Component* owner, TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo& tela)
    : TF_Single_Form(owner, QStringLiteral("F_Nota_Entrada_Detalhe_Titulo_Adiantamento_V3")),
      DS_Titulo_Adiantamento(&tela.Q_Titulo_Adiantamento, QStringLiteral("DS_Titulo_Adiantamento")),
      tela_(tela) {
    SetCaption(QStringLiteral("Titulo Adiantamento"));
    SetClientWidth(900);
    SetClientHeight(320);
    btnAdicionaVencimento = CriaBotaoBarra(this, ToolBar1, QStringLiteral("btnAdicionaVencimento"),
                                           QStringLiteral("Adiciona no Vencimento"), QStringLiteral("Adiciona no Vencimento"));
    btnAdicionaVencimento->OnClick = [this](ui::Component& s) { btnAdicionaVencimentoClick(s); };
    DBGrid1 = new ui::DBGrid(this, QStringLiteral("DBGrid1"), this);
    DBGrid1->SetAlign(ui::alClient);
    DBGrid1->SetOptions(DBGrid1->Options() | ui::dgMultiSelect | ui::dgRowSelect);
    const std::pair<const char*, const char*> colunas[] = {
        {"CODIGO_EMPRESA", "Empresa"},        {"DATA_EMISSAO", "Data Emissão"},
        {"NUMERO_TITULO", "Número Título"},   {"OC", "Ordem Compra"},
        {"DESCRICAO_ORIGEM", "Origem"},       {"DATA_VENCIMENTO", "Vencimento"},
        {"VALOR", "Valor Título"},            {"VALOR_ABERTO", "Valor Aberto"},
        {"RESSARCIMENTO_ABERTO", "Ressarcimento em Aberto"}, {"DATA_BAIXA", "Data Liquidação"},
        {"CODIGO_FORNECEDOR", "Fornecedor"},  {"RAZAO_SOCIAL_FORNECEDOR", "Razão Social"},
    };
    for (const auto& [campo, titulo] : colunas) {
        ui::DBGridColumn* c = DBGrid1->Columns.Add();
        c->FieldName = QString::fromLatin1(campo);
        c->Title.Caption = QString::fromUtf8(titulo);
        c->Width = 72;
    }
    DBGrid1->OnTitleClick = [this](ui::DBGridColumn* column) { OrdenaColunaMarcador(DBGrid1, column); };
    DBGrid1->SetDataSource(&DS_Titulo_Adiantamento);
}

// Scans the whole list and hides the OC column when it is blank in every row; text made of spaces
// counts as blank. The cursor then returns to the first row.
void TF_Nota_Entrada_Detalhe_Titulo_Adiantamento_V3::FormShow(ui::Component& sender) {
    TF_Single_Form::FormShow(sender);
    data::Query& q = tela_.Q_Titulo_Adiantamento;
    q.First();
    bool comOC = false;
    for (; !q.Eof(); q.Next())
        if (!q.FieldByName(QStringLiteral("OC"))->AsString().trimmed().isEmpty()) comOC = true;
    for (int i = 0; i < DBGrid1->Columns.Count(); ++i)
        if (QString(DBGrid1->Columns[i]->FieldName) == QLatin1String("OC")) DBGrid1->Columns[i]->Visible = comOC;
    q.First();
}

// Adds up the open amounts and leaves the cursor on the last selected row. Rounding to cents
// removes binary residue, as in 0.1 + 0.2 = 0.30000000000000004, so the caller can compare the
// result with exact zero. Without a selection the result is 0.
double TF_Nota_Entrada_Detalhe_Titulo_Adiantamento_V3::somaValorAbertoSelecionados() {
    data::Query& q = tela_.Q_Titulo_Adiantamento;
    double soma = 0;
    for (int i = 0; i < DBGrid1->SelectedRows.Count(); ++i) {
        q.GotoBookmark(DBGrid1->SelectedRows[i]);
        soma += q.FieldByName(QStringLiteral("VALOR_ABERTO"))->AsFloat();
    }
    return rtl::RoundTo(soma, -2);
}

void TF_Nota_Entrada_Detalhe_Titulo_Adiantamento_V3::btnAdicionaVencimentoClick(ui::Component&) {
    data::Query& q = tela_.Q_Titulo_Adiantamento;
    if (DBGrid1->SelectedRows.Count() == 0) {
        ui::MessageDlg(QStringLiteral("ATENÇÃO: É necessário selecionar o(s) Titulo(s) !"), ui::mtError, {ui::mbOK});
        if (DBGrid1->CanFocus()) DBGrid1->SetFocus();
        return;
    }
    // The sum is checked for two or more titles; a single one goes on without it.
    if (DBGrid1->SelectedRows.Count() >= 2) {
        const double total = somaValorAbertoSelecionados();
        // Two zeros would count as equal in the comparison below and pass, so this case is caught
        // first.
        if (total == 0 && rVALOR_TOTAL == 0) {
            ui::MessageDlg(QStringLiteral("Atenção! Não é possível adicionar título, pois o valor total da nota é igual a zero!"),
                           ui::mtWarning, {ui::mbOK});
            return;
        }
        // Compared at two decimals: 600.00 + 400.00 fits a note of 1000.00, while 600.00 + 400.01
        // is refused before anything is changed.
        if (ComparaDecimais(2, total, rVALOR_TOTAL) > 0) {
            ui::MessageDlg(QStringLiteral("Atenção! Não é possível adicionar título, pois a somatória dos títulos é superior ao "
                                          "valor total da nota!"),
                           ui::mtWarning, {ui::mbOK});
            return;
        }
    }
    // The advances taken are kept in their selection, committed at once: a refusal below holds nothing.
    LimpaClausulaIn(1);
    Data_Base().CommitAtOnce();
    // Collects the titles the note already has, so choosing the same advance again adds nothing.
    // Both sides are read through AsFloat, and whole numbers compare exactly as doubles up to
    // 2^53.
    std::set<double> jaNoVencimento;
    data::MemoryDataset& titulos = tela_.RxMTitulos;
    for (titulos.First(); !titulos.Eof(); titulos.Next())
        if (!titulos.FieldByName(QStringLiteral("SequencialTitulo"))->IsNull())
            jaNoVencimento.insert(titulos.FieldByName(QStringLiteral("SequencialTitulo"))->AsFloat());
    // The bookmarks are copied so that the loop runs over a fixed list, whatever happens to
    // SelectedRows while rows are added.
    std::vector<data::TBookmark> selecionados;
    for (int i = 0; i < DBGrid1->SelectedRows.Count(); ++i) selecionados.push_back(DBGrid1->SelectedRows[i]);
    for (const data::TBookmark& b : selecionados) {
        q.GotoBookmark(b);
        const double sequencial = q.FieldByName(QStringLiteral("SEQUENCIAL_TITULO_PAGAR"))->AsFloat();
        // Stands before the settlement test, so a title already taken is passed over without a
        // message.
        if (jaNoVencimento.count(sequencial)) continue;
        if (q.FieldByName(QStringLiteral("DATA_BAIXA"))->IsNull()) {
            // Read before the query is closed, since the reopened one need not stand on this row.
            // Advances added in earlier rounds stay added.
            const QString numero = q.FieldByName(QStringLiteral("NUMERO_TITULO"))->AsString();
            q.Close();
            q.Open();
            ui::MessageDlg(QStringLiteral("O adiantamento não está liquidado! Efetue a liquidação deste título (") + numero +
                               QStringLiteral(") para poder inclui-lo nos Vencimentos desta Nota!"),
                           ui::mtError, {ui::mbOK});
            return;
        }
        // Runs with the cursor on the row being added. The title enters selection 1 afterwards, so
        // an exception from this call keeps it out of there.
        tela_.AdicionaAdiantamento(rVALOR_TOTAL, q.FieldByName(QStringLiteral("CODIGO_FORNECEDOR"))->AsFloat(),
                                   q.FieldByName(QStringLiteral("RAZAO_SOCIAL_FORNECEDOR"))->AsString());
        InsereClausulaIn(1, sequencial);
        Data_Base().CommitAtOnce();
        jaNoVencimento.insert(sequencial);
    }
    q.Close();
    q.Open();
}
