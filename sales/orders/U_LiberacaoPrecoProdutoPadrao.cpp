/*
 * Shows the default products in a grid that takes no typing, and changes their table with separate
 * SQL statements instead of posting through the grid's dataset. Adding picks a product code in the
 * global search and inserts it; removing asks first and deletes the product of the current row.
 * Both commit at once and then call Recarrega, so the grid always returns to what the database
 * holds.
 */
#include "sales/orders/U_LiberacaoPrecoProdutoPadrao.h"

#include <memory>

#include "core/U_DataModule_Library.h"
#include "core/U_PesquisaGlobal5.h"
#include "core/U_VELDA.h"
#include "platform/data/Database.h"
#include "platform/data/Field.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/GridCx.h"
#include "platform/ui/StdCtrls.h"
#include "sales/orders/U_LiberacaoPreco.h"

// Both pointers are output parameters and are overwritten. OnClick is left unset, so the calling
// form must connect its own handlers afterwards, as the constructor below does. The buttons end at
// y = 31 (6 + 25), so the bar must be at least that high; the one here has 36.
void CriaBotoesInclusao(ui::Component* form, ui::Control* barra, ui::SpeedButton*& adiciona, ui::SpeedButton*& exclui) {
    adiciona = new ui::SpeedButton(form, QStringLiteral("B_Adiciona"), barra);
    adiciona->SetCaption(QStringLiteral("&Incluir"));
    adiciona->SetBounds(8, 6, 90, 25);
    exclui = new ui::SpeedButton(form, QStringLiteral("B_Exclui"), barra);
    exclui->SetCaption(QStringLiteral("&Excluir"));
    exclui->SetBounds(104, 6, 90, 25);
}

TF_LiberacaoPrecoProdutoPadrao::TF_LiberacaoPrecoProdutoPadrao(ui::Component* owner, const QString& name)
    : TF_Single_Form5(owner, name), Q_Produtos(&Data_Base(), "Q_Produtos"), DS_Produtos(&Q_Produtos) {
    SetCaption(QStringLiteral("Produtos Padrão"));
    SetClientWidth(460);
    SetClientHeight(380);
    // The inner join leaves out a default entry whose product no longer exists. Sorting by the
    // code converted to a number puts 9 before 10, which a text sort would reverse.
    Q_Produtos.SQL().SetText(QStringLiteral(
        "SELECT PP.ID_LIBERACAO_PRECO_PRODUTO, P.CODIGO_PRODUTO, P.DESCRICAO, P.SEQUENCIAL_PRODUTO\n"
        "  FROM VELDA_VEN.LIBERACAO_PRECO_PRODUTO PP, VELDA_VEN.PRODUTO P\n"
        " WHERE P.SEQUENCIAL_PRODUTO = PP.SEQUENCIAL_PRODUTO\n"
        " ORDER BY TO_NUMBER(SUBSTR(VELDA.SO_NUMERO(P.CODIGO_PRODUTO), 1, 50))"));

    auto* barra = new ui::Panel(this, QStringLiteral("Panel1"), this);
    barra->SetAlign(ui::alBottom);
    barra->SetHeight(36);
    barra->SetCaption(QString());
    CriaBotoesInclusao(this, barra, B_Adiciona, B_Exclui);

    cxGrid1 = new ui::cxGrid(this, QStringLiteral("cxGrid1"), this);
    cxGrid1->SetAlign(ui::alClient);
    cxGrid1DBTableView1 = new ui::GridTableView(this, QStringLiteral("cxGrid1DBTableView1"));
    cxGrid1->Levels()->Add(QStringLiteral("cxGrid1Level1"))->SetGridView(cxGrid1DBTableView1);
    auto* produto = cxGrid1DBTableView1->CreateColumn(QStringLiteral("cxGrid1DBTableView1CODIGO_PRODUTO"));
    produto->Caption = QStringLiteral("Produto");
    produto->DataBinding.FieldName = QStringLiteral("CODIGO_PRODUTO");
    auto* descricao = cxGrid1DBTableView1->CreateColumn(QStringLiteral("cxGrid1DBTableView1DESCRICAO"));
    descricao->Caption = QStringLiteral("Descrição");
    descricao->DataBinding.FieldName = QStringLiteral("DESCRICAO");
    cxGrid1DBTableView1->OptionsData.Editing = false;
    cxGrid1DBTableView1->OptionsView.GroupByBox = false;
    cxGrid1DBTableView1->DataController.SetDataSource(&DS_Produtos);

    B_Adiciona->OnClick = [this](ui::Component& s) { B_AdicionaClick(s); };
    B_Exclui->OnClick = [this](ui::Component& s) { B_ExcluiClick(s); };
}

void TF_LiberacaoPrecoProdutoPadrao::FormShow(ui::Component& sender) {
    TF_Single_Form5::FormShow(sender);
    Recarrega();
}

// Closing first makes Open run the SELECT again and pick up the rows just written or deleted.
void TF_LiberacaoPrecoProdutoPadrao::Recarrega() {
    Q_Produtos.Close();
    Q_Produtos.Open();
}

void TF_LiberacaoPrecoProdutoPadrao::B_AdicionaClick(ui::Component&) {
    QVariant codigo;
    F_PesquisaGlobal5->Open(SqlProdutosForaDoPadrao(),
                            1, codigo, QString(), pgWordSearch, 1, 2);
    // Leaving the search without a choice ends here, before a sequence number is drawn or anything
    // is written.
    if (!codigo.isValid() || codigo.isNull()) return;
    auto Q = std::make_unique<data::Query>(&Data_Base());
    // The product's own row supplies both the sequential and the code, so they cannot disagree. A
    // code that matches no product inserts no row and raises no error.
    Q->SQL().SetText(QStringLiteral(
        "INSERT INTO VELDA_VEN.LIBERACAO_PRECO_PRODUTO (ID_LIBERACAO_PRECO_PRODUTO, SEQUENCIAL_PRODUTO, CODIGO_PRODUTO)\n"
        "SELECT :ID, SEQUENCIAL_PRODUTO, CODIGO_PRODUTO FROM VELDA_VEN.PRODUTO WHERE CODIGO_PRODUTO = :CODIGO"));
    Q->ParamByName(QStringLiteral("ID"))->SetAsFloat(ProximoSequencial(QStringLiteral("VELDA_VEN.SQ_LIBERACAO_PRECO_PRODUTO")));
    Q->ParamByName(QStringLiteral("CODIGO"))->SetValue(codigo);
    Q->ExecSQL();
    Data_Base().CommitAtOnce();
    Recarrega();
}

void TF_LiberacaoPrecoProdutoPadrao::B_ExcluiClick(ui::Component&) {
    // With no current row there is no product to name in the DELETE.
    if (!Q_Produtos.Active() || Q_Produtos.IsEmpty()) return;
    if (ui::MessageDlg(QStringLiteral("Deseja excluir registro?"), ui::mtConfirmation, {ui::mbYes, ui::mbNo}) != ui::mrYes)
        return;
    auto Q = std::make_unique<data::Query>(&Data_Base());
    // The delete goes by product and not by the entry's ID, so if a product is entered twice both
    // entries disappear together.
    Q->SQL().SetText(QStringLiteral("DELETE FROM VELDA_VEN.LIBERACAO_PRECO_PRODUTO WHERE SEQUENCIAL_PRODUTO = :PRODUTO"));
    Q->ParamByName(QStringLiteral("PRODUTO"))->SetValue(Q_Produtos.FieldByName(QStringLiteral("SEQUENCIAL_PRODUTO"))->Value());
    Q->ExecSQL();
    Data_Base().CommitAtOnce();
    Recarrega();
}
