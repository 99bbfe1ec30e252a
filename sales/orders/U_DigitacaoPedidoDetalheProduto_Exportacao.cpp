// The item dialog's "Critério Faturamento" tab (another product, unit, quantity and price on the invoice) and
// its "Exportação" tab (drawback, and for indirect exports the incoming notes whose goods go out, each line
// saved by its own dialog and transaction), with the check that the exported quantity is the item's.

#include <cmath>

#include "core/U_PesquisaGlobal5.h"
#include "core/U_Utilitarios.h"
#include "core/U_VELDA.h"
#include "platform/data/DataSource.h"
#include "platform/data/Query.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/SysUtils.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/GridDBGrid.h"
#include "platform/ui/StdCtrls.h"
#include "sales/orders/U_DigitacaoPedido.h"
#include "sales/orders/U_DigitacaoPedidoDetalhe.h"
#include "sales/orders/U_DigitacaoPedidoDetalheProduto.h"
#include "sales/orders/U_DigitacaoPedidoDetalheProdutoExportacao.h"
#include "sales/orders/U_DigitacaoPedidoDetalhe_Consulta.h"

namespace {
using pedido_detalhe::abreConsulta;
using pedido_detalhe::vazio;

// F3 in the billing product and billing unit edits opens the same search as the button next to
// them.
constexpr int VK_F3 = 114;

// Lets callers ask for focus without checking first: a null control, or one that cannot take focus
// at the moment, is skipped.
void foca(ui::Control* c) {
    if (c && c->CanFocus()) c->SetFocus();
}

// The units among the conversions of the product's material.
const char* const kSqlUnidadesProduto =
    "SELECT U.DESCRICAO \"Descrição\", U.CODIGO_UNIDADE_MEDIDA \"Código\"\n"
    "  FROM VELDA_MAT.UNIDADE_MEDIDA U, VELDA_MAT.CONVERSAO_UNIDADE C, VELDA_VEN.PRODUTO P\n"
    " WHERE C.UNIDADE_MEDIDA_CONVERSAO = U.CODIGO_UNIDADE_MEDIDA AND C.CODIGO_MATERIAL = P.CODIGO_MATERIAL\n"
    "   AND P.CODIGO_PRODUTO = :PRODUTO";
}  // namespace

// ---- Screen -------------------------------------------------------------------------------------------------

void TF_DigitacaoPedidoDetalheProduto::CriaFaturamentoExportacao() {
    // Builds both tabs and the query of the export lines, and must run before
    // LigaEventosExportacao and before any method that uses Q_ItemPedidoExportacao. The billing
    // edits are bound to the item's own data source, so their values are saved with the item,
    // whereas the export lines have a query of their own.
    auto* detalhe = dynamic_cast<TF_DigitacaoPedidoDetalhe*>(Owner());
    data::DataSource* ds = detalhe ? detalhe->DSQ_Item_Pedido : nullptr;
    auto rotulo = [this](ui::Control* pai, const QString& texto, int x, int y, int w = 150, const QString& nome = QString()) {
        auto* l = new ui::Label(this, nome, pai);
        l->SetCaption(texto);
        l->SetBounds(x, y + 2, w, 17);
        return l;
    };
    auto edit = [&](ui::Control* pai, const char* nome, const char* campo, int x, int y, int w = 110) {
        auto* e = new ui::DBEdit(this, QLatin1String(nome), pai);
        e->SetBounds(x, y, w, 21);
        if (ds) e->SetDataSource(ds);
        e->SetDataField(QLatin1String(campo));
        return e;
    };
    auto texto = [&](ui::Control* pai, const char* nome, const char* campo, int x, int y, int w) {
        auto* t = new ui::DBText(this, QLatin1String(nome), pai);
        t->SetBounds(x, y + 2, w, 17);
        if (ds) t->SetDataSource(ds);
        t->SetDataField(QLatin1String(campo));
        return t;
    };
    auto botao = [this](ui::Control* pai, const char* nome, const QString& titulo, int x, int y, int w = 23) {
        auto* b = new ui::SpeedButton(this, QLatin1String(nome), pai);
        b->SetCaption(titulo);
        b->SetBounds(x, y, w, 22);
        return b;
    };
    ui::Control* fat = TabCriterioFaturamento;
    rotulo(fat, QStringLiteral("Produto Faturamento"), 8, 10, 150);
    edtProdutoFaturamento = edit(fat, "edtProdutoFaturamento", "CODIGO_PRODUTO_FATURAMENTO", 170, 10, 90);
    B_ProdutoFaturamento = botao(fat, "B_ProdutoFaturamento", QStringLiteral("..."), 262, 10);
    DBTextProdutoFaturamento = texto(fat, "DBTextProdutoFaturamento", "NOME_PRODUTO_FATURAMENTO", 290, 10, 400);
    rotulo(fat, QStringLiteral("Código Unidade Medida"), 8, 38, 150);
    DBEdit6 = edit(fat, "DBEdit6", "UNIDADE_MEDIDA_FATURAMENTO", 170, 38, 90);
    // Capitals are enforced for typing; DBEdit6Exit converts the value again for codes that reach
    // the field another way.
    DBEdit6->SetCharCase(ui::ecUpperCase);
    B_UnidadeFaturamento = botao(fat, "B_UnidadeFaturamento", QStringLiteral("..."), 262, 38);
    DBTextUnidadeFaturamento = texto(fat, "DBTextUnidadeFaturamento", "DESC_UNIDADE_MEDIDA_FAT", 290, 38, 400);
    rotulo(fat, QStringLiteral("Quantidade Faturamento"), 8, 66, 150);
    edtQuantidadeFaturamento = edit(fat, "edtQuantidadeFaturamento", "QUANTIDADE_FATURAMENTO", 170, 66);
    rotulo(fat, QStringLiteral("Valor Unitário Faturamento"), 8, 94, 160);
    edtValorUnitarioFaturamento = edit(fat, "edtValorUnitarioFaturamento", "VALOR_UNITARIO_FATURAMENTO", 170, 94);
    rotulo(fat, QStringLiteral("Total Pedido"), 8, 122, 150);
    edtTotalFaturamento = edit(fat, "edtTotalFaturamento", "VALOR_TOTAL_FATURAMENTO", 170, 122);
    // The total is worked out by TotalFaturamentoExit from quantity and price, so it cannot be
    // typed and the Tab key passes over it.
    edtTotalFaturamento->SetReadOnly(true);
    edtTotalFaturamento->SetTabStop(false);

    ui::Control* exp = TabExportacao;
    texto(exp, "DBTextNomeExportacao", "NOME", 8, 8, 680);
    rotulo(exp, QStringLiteral("Quantidade"), 8, 32, 80);
    // The captions here are only placeholders until AtualizaQuantidadeExportacao writes the unit
    // and the amount.
    lbExportacaoUnidade = rotulo(exp, QStringLiteral("Quilos"), 90, 32, 70, QStringLiteral("lbExportacaoUnidade"));
    lbExportacaoQuantidade = rotulo(exp, QStringLiteral("0,000"), 160, 32, 120, QStringLiteral("lbExportacaoQuantidade"));
    rotulo(exp, QStringLiteral("Drawnback"), 300, 32, 80);
    edtDrawnback = edit(exp, "edtDrawnback", "NUMERO_DRAWNBACK", 380, 32, 160);
    gbExportacaoIndireta = new ui::GroupBox(this, QStringLiteral("gbExportacaoIndireta"), exp);
    gbExportacaoIndireta->SetCaption(QStringLiteral("Nota Entrada Referenciada (Exportação Indireta)"));
    gbExportacaoIndireta->SetBounds(8, 60, 690, 300);
    B_IncluiExportacao = botao(gbExportacaoIndireta, "B_IncluiExportacao", QStringLiteral("Inclui"), 8, 18, 70);
    B_IncluiExportacao->SetHint(QStringLiteral("Inclui Nota Referenciada"));
    B_AlteraExportacao = botao(gbExportacaoIndireta, "B_AlteraExportacao", QStringLiteral("Altera"), 82, 18, 70);
    B_AlteraExportacao->SetHint(QStringLiteral("Altera Nota Relacionada de exportação"));
    B_ExcluiExportacao = botao(gbExportacaoIndireta, "B_ExcluiExportacao", QStringLiteral("Exclui"), 156, 18, 70);
    B_ExcluiExportacao->SetHint(QStringLiteral("Exclui Nota Relacionada de Exportação"));

    exportacao_ = std::make_unique<data::Query>(&Data_Base(), QStringLiteral("Q_ItemPedidoExportacao"));
    Q_ItemPedidoExportacao = exportacao_.get();
    // The outer joins keep a line in the list even when its incoming note, supplier, note item or
    // electronic invoice is not found; those columns are then blank. Kind and series come from the
    // electronic invoice when there is one, else from the incoming note. QUANTIDADE is what the
    // note brought in, QUANTIDADE_EXPORTADA what this line sends out.
    Q_ItemPedidoExportacao->SQL().SetText(QStringLiteral(
        "SELECT E.ID_ITEM_PEDIDO_EXPORTACAO, E.SEQUENCIAL_NOTA_ENTRADA, E.CODIGO_MATERIAL, E.SEQUENCIAL_ITEM_PEDIDO,\n"
        "       E.QUANTIDADE_EXPORTADA, E.NUMERO_RE, N.NOTA_ENTRADA, NVL(NF.ESPECIE, N.ESPECIE) ESPECIE, NVL(NF.SERIE, N.SERIE) SERIE, N.DATA_ENTRADA,\n"
        "       F.CODIGO_FORNECEDOR || '-' || F.RAZAO_SOCIAL FORNECEDOR, IE.QUANTIDADE\n"
        "  FROM VELDA_VEN.ITEM_PEDIDO_EXPORTACAO E, VELDA_MAT.NOTA_ENTRADA N, VELDA_MAT.FORNECEDOR F,\n"
        "       VELDA_MAT.ITEM_ENTRADA IE, VELDA_NFE.NOTA_FISCAL NF\n"
        " WHERE E.SEQUENCIAL_ITEM_PEDIDO = :SEQUENCIAL_ITEM_PEDIDO\n"
        "   AND N.SEQUENCIAL_NOTA_ENTRADA(+) = E.SEQUENCIAL_NOTA_ENTRADA\n"
        "   AND F.CODIGO_FORNECEDOR(+) = N.CODIGO_FORNECEDOR\n"
        "   AND IE.SEQUENCIAL_NOTA_ENTRADA(+) = E.SEQUENCIAL_NOTA_ENTRADA AND IE.CODIGO_MATERIAL(+) = E.CODIGO_MATERIAL\n"
        "   AND NF.ID_NOTA_FISCAL(+) = N.ID_NOTA_FISCAL\n"
        " ORDER BY E.ID_ITEM_PEDIDO_EXPORTACAO"));
    Q_ItemPedidoExportacao->ParamByName(QStringLiteral("SEQUENCIAL_ITEM_PEDIDO"))->SetDataType(data::ftFloat);
    updExportacao_ = std::make_unique<data::UpdateSQL>(QStringLiteral("UpdItemPedidoExportacao"));
    // Only the six columns of the line's own table are written. The note, supplier and purchase
    // columns of the select belong to other tables and are there for display, so after a save they
    // appear correctly only once the query is reopened.
    updExportacao_->InsertSQL().SetText(QStringLiteral(
        "INSERT INTO VELDA_VEN.ITEM_PEDIDO_EXPORTACAO (ID_ITEM_PEDIDO_EXPORTACAO, SEQUENCIAL_NOTA_ENTRADA, CODIGO_MATERIAL,\n"
        " SEQUENCIAL_ITEM_PEDIDO, QUANTIDADE_EXPORTADA, NUMERO_RE)\n"
        "VALUES (:ID_ITEM_PEDIDO_EXPORTACAO, :SEQUENCIAL_NOTA_ENTRADA, :CODIGO_MATERIAL, :SEQUENCIAL_ITEM_PEDIDO,\n"
        " :QUANTIDADE_EXPORTADA, :NUMERO_RE)"));
    // The row is found by the id as it was read, while the note, material, quantity and
    // registration may all change.
    updExportacao_->ModifySQL().SetText(QStringLiteral(
        "UPDATE VELDA_VEN.ITEM_PEDIDO_EXPORTACAO SET SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA,\n"
        " CODIGO_MATERIAL = :CODIGO_MATERIAL, SEQUENCIAL_ITEM_PEDIDO = :SEQUENCIAL_ITEM_PEDIDO,\n"
        " QUANTIDADE_EXPORTADA = :QUANTIDADE_EXPORTADA, NUMERO_RE = :NUMERO_RE\n"
        " WHERE ID_ITEM_PEDIDO_EXPORTACAO = :OLD_ID_ITEM_PEDIDO_EXPORTACAO"));
    updExportacao_->DeleteSQL().SetText(QStringLiteral(
        "DELETE FROM VELDA_VEN.ITEM_PEDIDO_EXPORTACAO WHERE ID_ITEM_PEDIDO_EXPORTACAO = :OLD_ID_ITEM_PEDIDO_EXPORTACAO"));
    // As with the criteria, posted rows wait in the cache until the dialog applies them through
    // these statements.
    Q_ItemPedidoExportacao->SetCachedUpdates(true);
    Q_ItemPedidoExportacao->SetUpdateObject(updExportacao_.get());
    dsExportacao_ = std::make_unique<data::DataSource>(Q_ItemPedidoExportacao, QStringLiteral("DS_ItemPedidoExportacao"));
    DS_ItemPedidoExportacao = dsExportacao_.get();

    DBGridExportacao = new ui::DBGrid(this, QStringLiteral("DBGridExportacao"), gbExportacaoIndireta);
    DBGridExportacao->SetBounds(8, 46, 674, 244);
    DBGridExportacao->SetDataSource(DS_ItemPedidoExportacao);
    // Lines are edited only through the dialog, so every change passes through the item save and
    // reload in the button handlers.
    DBGridExportacao->SetReadOnly(true);
    struct Coluna {
        const char *campo, *titulo;
        int largura;
    };
    // QUANTIDADE and QUANTIDADE_EXPORTADA stand side by side so that the purchased and the
    // exported amounts can be compared. Titles are decoded as UTF-8 because of their accents.
    for (const Coluna& c : {Coluna{"ESPECIE", "Espécie", 60}, Coluna{"SERIE", "Série", 50}, Coluna{"NOTA_ENTRADA", "Documento", 80},
                            Coluna{"FORNECEDOR", "Fornecedor", 180}, Coluna{"DATA_ENTRADA", "Emissão", 80},
                            Coluna{"QUANTIDADE", "Qtd. Compra", 80}, Coluna{"QUANTIDADE_EXPORTADA", "Qtd. Exportada", 90},
                            Coluna{"NUMERO_RE", "Nro. RE", 90}}) {
        auto* col = DBGridExportacao->Columns.Add();
        col->FieldName = QLatin1String(c.campo);
        col->Title.Caption = QString::fromUtf8(c.titulo);
        col->Width = c.largura;
    }
    // Created once and owned by this dialog, unlike the criterion dialog, which is built for each
    // use. The query's BeforePost also uses it to put the focus on the field in error.
    F_Exportacao = CriaForm<TF_DigitacaoPedidoDetalheProdutoExportacao>(this);
}

// Connects the controls and the export query to their handlers; the controls must already exist.
void TF_DigitacaoPedidoDetalheProduto::LigaEventosExportacao() {
    B_ProdutoFaturamento->OnClick = [this](ui::Component& s) { B_ProdutoFaturamentoClick(s); };
    edtProdutoFaturamento->OnExit = [this](ui::Component& s) { edtProdutoFaturamentoExit(s); };
    edtProdutoFaturamento->OnKeyDown = [this](ui::Control&, int& key, ui::TShiftState) {
        if (key == VK_F3) B_ProdutoFaturamento->Click();
    };
    B_UnidadeFaturamento->OnClick = [this](ui::Component& s) { B_UnidadeFaturamentoClick(s); };
    DBEdit6->OnExit = [this](ui::Component& s) { DBEdit6Exit(s); };
    DBEdit6->OnKeyDown = [this](ui::Control&, int& key, ui::TShiftState) {
        if (key == VK_F3) B_UnidadeFaturamento->Click();
    };
    // Quantity and price share one handler, so the total follows whichever of the two was changed
    // last.
    edtQuantidadeFaturamento->OnExit = [this](ui::Component& s) { TotalFaturamentoExit(s); };
    edtValorUnitarioFaturamento->OnExit = [this](ui::Component& s) { TotalFaturamentoExit(s); };
    B_IncluiExportacao->OnClick = [this](ui::Component& s) { B_IncluiExportacaoClick(s); };
    B_AlteraExportacao->OnClick = [this](ui::Component& s) { B_AlteraExportacaoClick(s); };
    B_ExcluiExportacao->OnClick = [this](ui::Component& s) { B_ExcluiExportacaoClick(s); };
    // The export dialog inserts and posts directly on this query, and these events add the keys
    // and refuse incomplete lines on its behalf.
    Q_ItemPedidoExportacao->OnNewRecord = [this](data::Dataset& d) { Q_ItemPedidoExportacaoNewRecord(d); };
    Q_ItemPedidoExportacao->BeforePost = [this](data::Dataset& d) { Q_ItemPedidoExportacaoBeforePost(d); };
}

// ---- Billing criteria ---------------------------------------------------------------------------------------

void TF_DigitacaoPedidoDetalheProduto::B_ProdutoFaturamentoClick(ui::Component&) {
    auto* item = Item();
    if (!item) return;
    QVariant codigo;
    // The lookup orders by the column as it lists it.
    F_PesquisaGlobal5->Open(QStringLiteral("SELECT DESCRICAO \"Descrição\", CODIGO_PRODUTO \"Cod. Produto\" FROM VELDA_VEN.PRODUTO"), 2,
                            codigo, QStringLiteral("Descrição"), pgWordSearch, 1, 2);
    // Closing the search without a choice leaves the item untouched and out of editing.
    if (vazio(codigo)) return;
    if (!EmEdicao()) item->Edit();
    item->FieldByName(QStringLiteral("CODIGO_PRODUTO_FATURAMENTO"))->SetValue(codigo);
    // The field was set from code and the edit did not lose focus, so the name is filled in by
    // calling the exit handler.
    edtProdutoFaturamentoExit(*edtProdutoFaturamento);
}

void TF_DigitacaoPedidoDetalheProduto::edtProdutoFaturamentoExit(ui::Component&) {
    auto* item = Item();
    // Just passing through the field while only viewing the item must not write to it.
    if (!item || !EmEdicao()) return;
    const QVariant nome = BuscaValorCampo(QStringLiteral("VELDA_VEN.PRODUTO"), QStringLiteral("DESCRICAO"), QStringLiteral("CODIGO_PRODUTO"),
                                          item->FieldByName(QStringLiteral("CODIGO_PRODUTO_FATURAMENTO"))->Value());
    // A code that finds no product leaves the name blank; no message is shown and the code stays
    // in the field.
    item->FieldByName(QStringLiteral("NOME_PRODUTO_FATURAMENTO"))->SetAsString(nome.isValid() ? nome.toString() : QString());
}

namespace {
// The product whose conversions the billing unit must be among: the billing product, else the item's.
QVariant produtoDaUnidade(data::Dataset* item) {
    // An item of product A billed as product B is offered the units of B; with no billing product
    // it is offered those of A. The search and the check in DBEdit6Exit both go through here, so
    // they agree on the product.
    const QVariant faturamento = item->FieldByName(QStringLiteral("CODIGO_PRODUTO_FATURAMENTO"))->Value();
    return vazio(faturamento) ? item->FieldByName(QStringLiteral("CODIGO_PRODUTO"))->Value() : faturamento;
}
}  // namespace

void TF_DigitacaoPedidoDetalheProduto::B_UnidadeFaturamentoClick(ui::Component&) {
    auto* item = Item();
    if (!item) return;
    QVariant codigo;
    // The shared query ends in its WHERE clause on purpose for both uses: this one appends an
    // ORDER BY, and DBEdit6Exit appends another condition.
    F_PesquisaGlobal5->Open(QString::fromUtf8(kSqlUnidadesProduto) + QStringLiteral(" ORDER BY 1"),
                            {{QStringLiteral("PRODUTO"), produtoDaUnidade(item)}}, 2, codigo, QString(), pgWordSearch, 1, 2);
    if (vazio(codigo)) return;
    if (!EmEdicao()) item->Edit();
    item->FieldByName(QStringLiteral("UNIDADE_MEDIDA_FATURAMENTO"))->SetAsString(codigo.toString().toUpper());
    // Runs the same check as for a typed code, which also fills in the description.
    DBEdit6Exit(*DBEdit6);
}

// Checks the billing unit against the conversions registered for the product's material and shows
// its description. A blank unit is accepted and only clears the description.
void TF_DigitacaoPedidoDetalheProduto::DBEdit6Exit(ui::Component&) {
    auto* item = Item();
    if (!item) return;
    auto* unidade = item->FieldByName(QStringLiteral("UNIDADE_MEDIDA_FATURAMENTO"));
    auto* descricao = item->FieldByName(QStringLiteral("DESC_UNIDADE_MEDIDA_FAT"));
    if (unidade->AsString().trimmed().isEmpty()) {
        descricao->Clear();
        return;
    }
    // Written only when the capitals differ, so leaving the field with a good code does not mark
    // the item as changed.
    if (unidade->AsString() != unidade->AsString().toUpper()) unidade->SetAsString(unidade->AsString().toUpper());
    auto Q = abreConsulta(QString::fromUtf8(kSqlUnidadesProduto) + QStringLiteral("\n   AND U.CODIGO_UNIDADE_MEDIDA = :UNIDADE"),
                          {{"PRODUTO", produtoDaUnidade(item)}, {"UNIDADE", unidade->AsString()}});
    if (Q->IsEmpty()) {
        ui::MessageDlg(QStringLiteral("Unidade de Medida não permitida! É preciso cadastrar esta unidade de medida nas conversões de "
                                      "unidade do cadastro de produto."),
                       ui::mtWarning, {ui::mbOK});
        // The code stays in the field for the user to correct, but the description is cleared so
        // that it does not describe the earlier unit. Abort then stops whatever followed the exit.
        descricao->Clear();
        rtl::Abort();
    }
    // The first column of the shared query is the description and the second the code, so the
    // column order there matters here.
    descricao->SetValue(Q->Fields(0)->Value());
}

// With a quantity of 2.5 and a unit price of 4.1234 the field receives 10.3085, not 10.31.
void TF_DigitacaoPedidoDetalheProduto::TotalFaturamentoExit(ui::Component&) {
    auto* item = Item();
    if (!item || !EmEdicao()) return;
    // The plain product: the invoice rounds it, not the order.
    item->FieldByName(QStringLiteral("VALOR_TOTAL_FATURAMENTO"))
        ->SetAsFloat(item->FieldByName(QStringLiteral("QUANTIDADE_FATURAMENTO"))->AsFloat() *
                     item->FieldByName(QStringLiteral("VALOR_UNITARIO_FATURAMENTO"))->AsFloat());
}

// ---- Export tab ---------------------------------------------------------------------------------------------

void TF_DigitacaoPedidoDetalheProduto::ConfiguraExportacao() {
    auto* pedido = Pedido();
    if (!pedido) return;
    bool aba = false, grupo = false;
    // The tab is considered only when this setting reads 0, and a value that is not a number also
    // converts to 0. With any other number the tab and the group stay hidden and the category is
    // not read.
    if (LeConfiguracao(QStringLiteral("UTILIZA_EXPORTACAO")).toInt() == 0) {
        auto Q = abreConsulta(QStringLiteral("SELECT SUB_OPERACAO, NVL(VENDA_EXPORTACAO_INDIRETA, 0) FROM VELDA_VEN.CATEGORIA_PEDIDO\n"
                                             " WHERE SEQUENCIAL_CATEGORIA_PEDIDO = :CATEGORIA"),
                              {{"CATEGORIA", pedido->FieldByName(QStringLiteral("SEQUENCIAL_CATEGORIA_PEDIDO"))->Value()}});
        // 'EXP' shows the tab; the group also needs the indirect export flag. A category with
        // 'EXP' and flag 0 gives the tab without the group, and one with flag 1 but another
        // SUB_OPERACAO gives neither.
        aba = !Q->IsEmpty() && Q->Fields(0)->AsString() == QLatin1String("EXP");
        grupo = aba && Q->Fields(1)->AsInteger() == 1;
    }
    TabExportacao->SetTabVisible(aba);
    gbExportacaoIndireta->SetVisible(grupo);
    if (grupo) {
        CarregaExportacao();
        // Indirect exports ship in mode 'B'. The field is set only while editing and only if it
        // differs, so viewing an item or opening one already in that mode does not change it. A
        // stored item in this mode also has its stock boxes hidden by MostraEstoques.
        if (auto* item = Item(); item && EmEdicao() && item->FieldByName(QStringLiteral("MODO_EMBARQUE"))->AsString() != QLatin1String("B"))
            item->FieldByName(QStringLiteral("MODO_EMBARQUE"))->SetAsString(QStringLiteral("B"));
        // The user cannot choose another mode, since the group depends on this one.
        rgFormaExpedicao->SetEnabled(false);
    }
}

// Rereads the item's lines from the table. Without an item the null parameter matches nothing and
// the grid is empty. The cursor does not stay on the earlier line, so the change and delete
// handlers locate it again.
void TF_DigitacaoPedidoDetalheProduto::CarregaExportacao() {
    auto* item = Item();
    Q_ItemPedidoExportacao->Close();
    Q_ItemPedidoExportacao->ParamByName(QStringLiteral("SEQUENCIAL_ITEM_PEDIDO"))
        ->SetValue(item ? item->FieldByName(QStringLiteral("SEQUENCIAL_ITEM_PEDIDO"))->Value() : QVariant());
    Q_ItemPedidoExportacao->Open();
}

namespace {
// The stored item's weight per unit: its average stock weight, else its product's net weight.
double pesoUnidadeGravado(const QVariant& item) {
    // NVL falls back to the net weight only when the average stock weight is null. The result
    // comes from the stored item, so a product just picked on screen counts only after the item is
    // saved.
    auto Q = abreConsulta(QStringLiteral("SELECT NVL(I.PESO_MEDIO_ESTOQUE, P.PESO_LIQUIDO) FROM VELDA_VEN.ITEM_PEDIDO I, VELDA_VEN.PRODUTO P\n"
                                         " WHERE I.SEQUENCIAL_ITEM_PEDIDO = :ITEM AND P.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO"),
                          {{"ITEM", item}});
    return Q->IsEmpty() ? 0 : Q->Fields(0)->AsFloat();
}
}  // namespace

// Fills the amount at the top of the export tab. An item sold by weight shows its QUANTIDADE as it
// is; otherwise the count is multiplied by the weight of one unit, so 10 units at 12.5 show as 125
// with three decimals.
void TF_DigitacaoPedidoDetalheProduto::AtualizaQuantidadeExportacao() {
    auto* item = Item();
    if (!item) return;
    auto I = [item](const char* nome) { return item->FieldByName(QLatin1String(nome)); };
    if (rgTipoMedida->Value() == QLatin1String("P")) {
        lbExportacaoUnidade->SetCaption(QStringLiteral("Quilos"));
        lbExportacaoQuantidade->SetCaption(rtl::FormatFloat(QStringLiteral(",0.000"), I("QUANTIDADE")->AsFloat()));
        return;
    }
    lbExportacaoUnidade->SetCaption(QStringLiteral("Unidade"));
    double peso = I("PESO_MEDIO")->AsFloat();
    const QString tipo = I("TIPO_UNIDADE_MEDIDA")->AsString();
    // Only unit items without an average weight look it up in the database. Other types with a
    // zero weight show zero.
    if (peso == 0 && (tipo == QLatin1String("U") || tipo == QLatin1String("UN"))) {
        // The lookup reads the stored row, so pending edits are saved first and editing is
        // resumed. Calling this method can therefore save the item.
        if (EmEdicao()) {
            Grava();
            Altera();
            // Puts the short code back after the save, turning 'UN' into 'U'. The criteria check
            // and unidadesDoItem compare with 'U' alone, so an item left as 'UN' would escape that
            // limit.
            I("TIPO_UNIDADE_MEDIDA")->SetAsString(QStringLiteral("U"));
        }
        peso = pesoUnidadeGravado(I("SEQUENCIAL_ITEM_PEDIDO")->Value());
    }
    lbExportacaoQuantidade->SetCaption(rtl::FormatFloat(QStringLiteral(",0.000"), I("QUANTIDADE_ITEM")->AsFloat() * peso));
}

// Returns true when the exported total equals the item in kilos, and also when the check does not
// apply: no item or order, tab or group hidden, or an order already closed. On false the message
// has been shown, and the caller has to stop.
bool TF_DigitacaoPedidoDetalheProduto::validaQuantidadeExpIndireta() {
    auto* item = Item();
    auto* pedido = Pedido();
    if (!item || !pedido || !TabExportacao->TabVisible() || !gbExportacaoIndireta->Visible() ||
        pedido->FieldByName(QStringLiteral("FECHADO"))->AsInteger() != 0)
        return true;
    auto I = [item](const char* nome) { return item->FieldByName(QLatin1String(nome)); };
    const QVariant chave = I("SEQUENCIAL_ITEM_PEDIDO")->Value();
    // 1., 2. The item in kilos.
    const bool quilos = rgTipoMedida->Value() == QLatin1String("P");
    // The same conversion as in AtualizaQuantidadeExportacao, but without saving the item, so a
    // check does not alter the editing state.
    double porUnidade = I("PESO_MEDIO")->AsFloat();
    if (!quilos && porUnidade == 0) porUnidade = pesoUnidadeGravado(chave);
    const double quantidade = quilos ? I("QUANTIDADE")->AsFloat() : I("QUANTIDADE_ITEM")->AsFloat() * porUnidade;
    // 3. What the stored lines export.
    auto Q = abreConsulta(QStringLiteral("SELECT ROUND(NVL(SUM(QUANTIDADE_EXPORTADA), 0), 3) FROM VELDA_VEN.ITEM_PEDIDO_EXPORTACAO\n"
                                         " WHERE SEQUENCIAL_ITEM_PEDIDO = :ITEM"),
                          {{"ITEM", chave}});
    // An aggregate without GROUP BY always returns one row, and NVL turns no lines into 0, so the
    // field can be read without an IsEmpty test. Only lines already saved by the dialog are
    // counted.
    const double exportado = Q->Fields(0)->AsFloat();
    // 4.
    const int diferenca = ComparaDecimais(3, exportado, quantidade);
    if (diferenca == 0) return true;
    const QString comparacao = diferenca > 0 ? QStringLiteral("maior") : QStringLiteral("menor");
    ui::MessageDlg(QStringLiteral("Atenção! Na aba exportação, a quantidade informada que será exportada está ") + comparacao +
                       QStringLiteral(" que a quantidade do item do Pedido! Quantidade exportada:") + rtl::FloatToStr(exportado) +
                       QStringLiteral(", Quantidade do pedido:") + rtl::FloatToStr(quantidade) + QStringLiteral(".  Por Favor verifique!"),
                   ui::mtError, {ui::mbOK});
    FocaEditAposMensagem();
    return false;
}

// The item is saved first because the line refers to it by key and is stored in a transaction of
// its own. The first reload gives the dialog a fresh query, and the second shows the new line with
// its note and supplier columns.
void TF_DigitacaoPedidoDetalheProduto::B_IncluiExportacaoClick(ui::Component&) {
    if (!F_Exportacao) return;
    GravaItemAntes();
    CarregaExportacao();
    F_Exportacao->NovoRegistro(Q_ItemPedidoExportacao);
    CarregaExportacao();
}

void TF_DigitacaoPedidoDetalheProduto::B_AlteraExportacaoClick(ui::Component&) {
    if (!F_Exportacao || !Q_ItemPedidoExportacao->Active() || Q_ItemPedidoExportacao->IsEmpty()) return;
    // Taken before the reload, which closes the query and would lose the selected line.
    const QVariant linha = Q_ItemPedidoExportacao->FieldByName(QStringLiteral("ID_ITEM_PEDIDO_EXPORTACAO"))->Value();
    GravaItemAntes();
    CarregaExportacao();
    // Puts the cursor back on the chosen line; the dialog edits the row the query stands on.
    Q_ItemPedidoExportacao->Locate(QStringLiteral("ID_ITEM_PEDIDO_EXPORTACAO"), linha);
    F_Exportacao->AlteraRegistro(Q_ItemPedidoExportacao);
    CarregaExportacao();
}

// Follows the same steps as the change handler. Without the Locate, the line deleted would be the
// first in the list and not the selected one.
void TF_DigitacaoPedidoDetalheProduto::B_ExcluiExportacaoClick(ui::Component&) {
    if (!F_Exportacao || !Q_ItemPedidoExportacao->Active() || Q_ItemPedidoExportacao->IsEmpty()) return;
    const QVariant linha = Q_ItemPedidoExportacao->FieldByName(QStringLiteral("ID_ITEM_PEDIDO_EXPORTACAO"))->Value();
    GravaItemAntes();
    CarregaExportacao();
    Q_ItemPedidoExportacao->Locate(QStringLiteral("ID_ITEM_PEDIDO_EXPORTACAO"), linha);
    F_Exportacao->ExcluiRegistro(Q_ItemPedidoExportacao, true, 0);
    CarregaExportacao();
}

// Fires when the dialog starts a new line, and fills in the id, the item and the material before
// the user types anything.
void TF_DigitacaoPedidoDetalheProduto::Q_ItemPedidoExportacaoNewRecord(data::Dataset& dataset) {
    dataset.FieldByName(QStringLiteral("ID_ITEM_PEDIDO_EXPORTACAO"))
        ->SetAsFloat(ProximoSequencial(QStringLiteral("velda_Ven.sq_item_pedido_exportacao")));
    if (auto* item = Item()) {
        dataset.FieldByName(QStringLiteral("SEQUENCIAL_ITEM_PEDIDO"))
            ->SetValue(item->FieldByName(QStringLiteral("SEQUENCIAL_ITEM_PEDIDO"))->Value());
        // The material is looked up from the item's product code. The list needs it to find the
        // matching item of the incoming note; without it the purchased quantity would be blank.
        dataset.FieldByName(QStringLiteral("CODIGO_MATERIAL"))
            ->SetValue(BuscaValorCampo(QStringLiteral("VELDA_VEN.PRODUTO"), QStringLiteral("CODIGO_MATERIAL"),
                                       QStringLiteral("CODIGO_PRODUTO"), item->FieldByName(QStringLiteral("CODIGO_PRODUTO"))->Value()));
    }
}

// Refuses a line without a registration number or with a quantity of zero or less, both on insert
// and on change. It does not compare with the item's total, so lines can be entered one by one;
// validaQuantidadeExpIndireta does that for the whole set.
void TF_DigitacaoPedidoDetalheProduto::Q_ItemPedidoExportacaoBeforePost(data::Dataset& dataset) {
    // A number made only of spaces counts as missing.
    if (dataset.FieldByName(QStringLiteral("NUMERO_RE"))->AsString().trimmed().isEmpty()) {
        ui::MessageDlg(QStringLiteral("Atenção! É obrigatório informar o Número Registro de Exportação (R.E.)! Por favor verifique!"),
                       ui::mtError, {ui::mbOK});
        // The focus is moved before Abort, which leaves the method at once, so the user returns to
        // the field that has to be filled in.
        if (F_Exportacao) foca(F_Exportacao->edtNumeroRE);
        rtl::Abort();
    }
    if (dataset.FieldByName(QStringLiteral("QUANTIDADE_EXPORTADA"))->AsFloat() <= 0) {
        ui::MessageDlg(QStringLiteral("Atenção! A quantidade exportada deve ser maior que zero! Por favor verifique!"), ui::mtError,
                       {ui::mbOK});
        // Reached only when the registration number is present, so a line with both errors reports
        // them one at a time.
        if (F_Exportacao) foca(F_Exportacao->edtQuantidadeExportada);
        rtl::Abort();
    }
}
