/*
 * Lets the user tick a supplier's trip expenses that have no cost line yet and turns the ticked
 * ones into cost lines of the incoming item. Ticks and edited values live in the cached updates of
 * Q_ViagemDespesa, and every post recalculates the selected total. Searching builds a condition
 * from the chosen column and operator and passes the typed text as a parameter. Saving walks the
 * ticked rows, inserts a cost line for each and stores its key in the expense, all in one
 * transaction, then closes the window. The saving loop depends on the total's recalculation
 * putting the cursor back where it was.
 */
#include "incoming/items/U_Nota_Entrada_Detalhe_Item_Despesa_Novo.h"

#include "core/U_DataModule_Library.h"
#include "core/U_VELDA.h"
#include "incoming/items/U_Nota_Entrada_Detalhe_Item_Novo.h"
#include "platform/data/Field.h"
#include "platform/rtl/SysUtils.h"
#include "platform/ui/Application.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/GridCx.h"
#include "platform/ui/StdCtrls.h"

namespace {

// Describes one grid column: the dataset field, its caption, its band and its width.
struct ColunaDespesa {
    const char* campo;
    const char* titulo;
    // Index of the band in the order of the AddBand calls in the constructor, from 0 to 4.
    int banda;
    int largura;
};

// Grid order; the search offers these captions and searches the column's own field.
const ColunaDespesa kColunas[] = {
    {"SELECIONADO", "Selecionado", 0, 90},
    {"ID_CTE_VIAGEM", "Viagem", 0, 70},
    {"ID_BEM", "Cód. Veiculo", 1, 100},
    {"DESCRICAO_BEM", "Descrição Veiculo", 1, 150},
    {"CONTA_CONTABIL", "Conta", 2, 80},
    {"DESCRICAO_CONTA", "Descrição Conta", 2, 140},
    {"CODIGO_OBJETO_CUSTO", "Cód. Obj. Custo", 3, 120},
    {"DESCRICAO_OBJ_CUSTO", "Descrição Objeto Custo", 3, 160},
    {"DESPESA_VALOR", "Valor Despesa", 4, 100},
};

}  // namespace

TF_Nota_Entrada_Detalhe_Item_Despesa_Novo::TF_Nota_Entrada_Detalhe_Item_Despesa_Novo(ui::Component* owner)
    : TF_EntryGrid2(owner, QStringLiteral("F_Nota_Entrada_Detalhe_Item_Despesa_Novo")),
      Q_ViagemDespesa(&Data_Base(), "Q_ViagemDespesa"),
      ds_ViagemDespesa(&Q_ViagemDespesa, QStringLiteral("ds_ViagemDespesa")) {
    SetCaption(QStringLiteral("Distribuição Financiera de Despesa"));
    SetClientWidth(1040);
    SetClientHeight(430);
    // Only expenses without a cost line are listed, so a saved expense no longer appears at the
    // next opening. The company is tested on the account, and the inner join leaves out expenses
    // that have none; vehicle and cost object may be missing. The outer SELECT lets conditions use
    // the aliases, such as CONTA_CONTABIL, as plain columns. This class does not bind
    // :codigo_fornecedor and :codigo_empresa itself, so they need values before the query is
    // opened.
    Q_ViagemDespesa.SQL().SetText(QStringLiteral(
        "SELECT * FROM (\n"
        "SELECT 0 SELECIONADO, D.ID_CTE_VIAGEM, D.ID_CTE_VIAGEM_DESPESA, D.ID_OBJETO_CUSTO_ITEM_ENTRADA, "
        "D.QUANTIDADE,\n"
        "       D.DESPESA_VALOR, D.ID_BEM, B.DESCRICAO DESCRICAO_BEM, D.CODIGO_CONTA_CONTABIL,\n"
        "       C.CONTA CONTA_CONTABIL, C.DESCRICAO DESCRICAO_CONTA, D.CODIGO_OBJETO_CUSTO,\n"
        "       O.DESCRICAO DESCRICAO_OBJ_CUSTO\n"
        "  FROM VELDA_FIS.CTE_VIAGEM_DESPESA D\n"
        "  JOIN VELDA_FIS.CONTA_CONTABIL C ON C.CODIGO_CONTA_CONTABIL = D.CODIGO_CONTA_CONTABIL\n"
        "  LEFT JOIN VELDA_FIS.BEM B ON B.ID_BEM = D.ID_BEM\n"
        "  LEFT JOIN VELDA_GER.OBJETO_CUSTO O ON O.CODIGO_OBJETO_CUSTO = D.CODIGO_OBJETO_CUSTO\n"
        " WHERE D.CODIGO_FORNECEDOR = :codigo_fornecedor\n"
        "   AND C.CODIGO_EMPRESA = :codigo_empresa\n"
        "   AND D.ID_OBJETO_CUSTO_ITEM_ENTRADA IS NULL\n"
        ")\n"
        "/* Clausula WHERE */\n"
        "/* Clausula ORDER BY */\n"
        "ORDER BY ID_CTE_VIAGEM, ID_CTE_VIAGEM_DESPESA\n"));
    // SELECIONADO is a constant 0 in the SELECT and has no table column behind it; the cache is
    // what holds the ticks.
    Q_ViagemDespesa.SetCachedUpdates(true);
    // The link is the only column written to the expense. A DESPESA_VALOR changed in the grid
    // therefore goes into the new cost line, while the stored expense keeps its own value.
    UpdateSQL1.ModifySQL().SetText(
        QStringLiteral("UPDATE VELDA_FIS.CTE_VIAGEM_DESPESA SET ID_OBJETO_CUSTO_ITEM_ENTRADA = "
                       ":ID_OBJETO_CUSTO_ITEM_ENTRADA\n"
                       " WHERE ID_CTE_VIAGEM_DESPESA = :OLD_ID_CTE_VIAGEM_DESPESA"));
    Q_ViagemDespesa.SetUpdateObject(&UpdateSQL1);
    Q_ViagemDespesa.AfterOpen = [this](data::Dataset& d) { Q_ViagemDespesaAfterOpen(d); };
    // The selected total follows every posted change of a row.
    Q_ViagemDespesa.AfterPost = [this](data::Dataset&) { ds_ViagemDespesaUpdateData(ds_ViagemDespesa); };

    // Only saving and searching on the tool bar.
    for (ui::SpeedButton* b : {B_Novo, B_Altera, B_Exclui, B_Filtro, B_Print}) b->SetVisible(false);
    btnGravar = CriaBotaoBarra(this, ToolBar1, QStringLiteral("btnGravar"), QStringLiteral("&Grava"),
                               QStringLiteral("Grava"));
    btnLocalizar = CriaBotaoBarra(this, ToolBar1, QStringLiteral("btnLocalizar"),
                                  QStringLiteral("&Localizar"), QStringLiteral("Localizar"));
    btnGravar->OnClick = [this](ui::Component& s) { btnGravarClick(s); };
    btnLocalizar->OnClick = [this](ui::Component& s) { btnLocalizarClick(s); };

    pnlPesquisa = new ui::Panel(this, QStringLiteral("pnlPesquisa"), this);
    pnlPesquisa->SetAlign(ui::alTop);
    pnlPesquisa->SetHeight(48);
    pnlPesquisa->SetCaption(QString());
    auto rotulo = [this](const char* nome, const char* texto, int x) {
        auto* l = new ui::Label(this, QString::fromLatin1(nome), pnlPesquisa);
        l->SetCaption(QString::fromUtf8(texto));
        l->SetBounds(x, 4, 100, 15);
        return l;
    };
    lblCampo = rotulo("lblCampo", "&Campo", 8);
    ComboCampo = new ui::ComboBox(this, QStringLiteral("ComboCampo"), pnlPesquisa);
    ComboCampo->SetStyle(ui::csDropDownList);
    ComboCampo->SetBounds(8, 20, 180, 21);
    lblOperador = rotulo("lblOperador", "&Operador", 196);
    ComboBox2 = new ui::ComboBox(this, QStringLiteral("ComboBox2"), pnlPesquisa);
    ComboBox2->SetStyle(ui::csDropDownList);
    ComboBox2->SetBounds(196, 20, 100, 21);
    ComboBox2->SetItems({QStringLiteral("Contendo"), QStringLiteral("Iniciado"), QStringLiteral("Finalizado"),
                         QStringLiteral("="), QStringLiteral("<"), QStringLiteral("<="), QStringLiteral(">"),
                         QStringLiteral(">="), QStringLiteral("<>")});
    lblConteudo = rotulo("lblConteudo", "Co&nteúdo", 304);
    edPesquisa = new ui::Edit(this, QStringLiteral("edPesquisa"), pnlPesquisa);
    edPesquisa->SetBounds(304, 20, 300, 21);
    edPesquisa->OnExit = [this](ui::Component& s) { edPesquisaExit(s); };

    pnlSelecao = new ui::Panel(this, QStringLiteral("pnlSelecao"), this);
    pnlSelecao->SetAlign(ui::alBottom);
    pnlSelecao->SetHeight(36);
    pnlSelecao->SetCaption(QString());
    lblTotalSelecionado = new ui::Label(this, QStringLiteral("lblTotalSelecionado"), pnlSelecao);
    lblTotalSelecionado->SetCaption(QStringLiteral("Total Selecionado:"));
    lblTotalSelecionado->SetBounds(8, 10, 110, 15);
    lblTotal = new ui::Label(this, QStringLiteral("lblTotal"), pnlSelecao);
    lblTotal->SetBounds(122, 10, 140, 15);
    lblTotal->SetFontStyle(ui::fsBold);
    auto botao = [this](const char* nome, const char* texto, int x) {
        auto* b = new ui::Button(this, QString::fromLatin1(nome), pnlSelecao);
        b->SetCaption(QString::fromUtf8(texto));
        b->SetBounds(x, 5, 120, 25);
        return b;
    };
    btnMarcarTodosImportar = botao("btnMarcarTodosImportar", "Selecionar Todos", 660);
    btnDesmarcarTodosImportar = botao("btnDesmarcarTodosImportar", "Desmarcar Todos", 786);
    btnInverterTodosImportar = botao("btnInverterTodosImportar", "Inverter Seleção", 912);
    btnMarcarTodosImportar->OnClick = [this](ui::Component& s) { btnMarcarTodosImportarClick(s); };
    btnDesmarcarTodosImportar->OnClick = [this](ui::Component& s) { btnDesmarcarTodosImportarClick(s); };
    btnInverterTodosImportar->OnClick = [this](ui::Component& s) { btnInverterTodosImportarClick(s); };

    grdClientes = new ui::cxGrid(this, QStringLiteral("grdClientes"), this);
    grdClientes->SetAlign(ui::alClient);
    grdClientesDBBandedTableView1 =
        new ui::GridBandedTableView(this, QStringLiteral("grdClientesDBBandedTableView1"));
    grdClientes->Levels()
        ->Add(QStringLiteral("grdClientesLevel1"))
        ->SetGridView(grdClientesDBBandedTableView1);
    ui::GridBandedTableView* v = grdClientesDBBandedTableView1;
    // The order of these five calls gives the indexes used by banda in kColunas: 0 and 4 have no
    // title, 1 is the vehicle, 2 the account and 3 the cost object. Inserting a band means
    // renumbering the table.
    v->AddBand(QString());
    v->AddBand(QStringLiteral("Veículo"));
    v->AddBand(QStringLiteral("Conta contábil"));
    v->AddBand(QStringLiteral("Objeto de Custo"));
    v->AddBand(QString());
    for (const ColunaDespesa& c : kColunas) {
        ui::GridColumn* col =
            v->CreateColumn(QStringLiteral("grdClientesDBBandedTableView1") + QString::fromLatin1(c.campo));
        col->DataBinding.FieldName = QString::fromLatin1(c.campo);
        col->Caption = QString::fromUtf8(c.titulo);
        col->Position.BandIndex = c.banda;
        col->Width = c.largura;
        // Columns start out locked; only the tick and the expense value are opened for editing
        // below.
        col->Options.Editing = false;
    }
    ui::GridColumn* selecionado = v->GetColumnByFieldName(QStringLiteral("SELECIONADO"));
    selecionado->Properties.Kind = ui::GridColumnKind::CheckBox;
    // The same 1 and 0 are used by Marca, and both the total and the saving loop test for 1.
    selecionado->Properties.ValueChecked = 1;
    selecionado->Properties.ValueUnchecked = 0;
    // Hands a tick to the dataset on the click instead of waiting for the cell to be left.
    selecionado->Properties.ImmediatePost = true;
    selecionado->Options.Editing = true;
    ui::GridColumn* valor = v->GetColumnByFieldName(QStringLiteral("DESPESA_VALOR"));
    valor->Options.Editing = true;
    v->OptionsData.Inserting = false;
    v->OptionsData.Deleting = false;
    v->OptionsView.Footer = true;
    v->OptionsView.GroupByBox = false;
    // This footer adds up the whole column, ticked or not; lblTotal shows the ticked rows alone.
    v->DataController.Summary.AddFooterItem(valor, ui::skSum, QStringLiteral(" ,0.00;- ,0.00"));
    v->DataController.SetDataSource(&ds_ViagemDespesa);
    cxGridBandTV = v;
}

void TF_Nota_Entrada_Detalhe_Item_Despesa_Novo::FormCreate(ui::Component& sender) {
    TF_EntryGrid2::FormCreate(sender);
    // Assigned after the base's FormCreate, so nothing done there can replace it.
    MainTable = &Q_ViagemDespesa;
}

void TF_Nota_Entrada_Detalhe_Item_Despesa_Novo::FormShow(ui::Component& sender) {
    TF_EntryGrid2::FormShow(sender);
    ToolBar1->Arrange();
    QStringList titulos;
    for (int i = 0; i < grdClientesDBBandedTableView1->ColumnCount(); ++i)
        titulos << grdClientesDBBandedTableView1->Columns(i)->Caption;
    // The captions come from the grid itself, because btnLocalizarClick finds the column by
    // comparing this text with the caption.
    ComboCampo->SetItems(titulos);
    // With the columns in kColunas order, index 2 is "Cód. Veiculo"; operator 0 is "Contendo".
    ComboCampo->SetItemIndex(2);
    ComboBox2->SetItemIndex(0);
    lblTotal->SetCaption(rtl::FormatFloat(QStringLiteral(",0000000000.00"), 0));
}

void TF_Nota_Entrada_Detalhe_Item_Despesa_Novo::edPesquisaExit(ui::Component& sender) {
    // Leaving the box empty does not search, so removing a filter takes a click on the search
    // button.
    if (!edPesquisa->Text().isEmpty()) btnLocalizarClick(sender);
}

void TF_Nota_Entrada_Detalhe_Item_Despesa_Novo::btnLocalizarClick(ui::Component&) {
    // The searched field is the one of the chosen grid column, never typed text.
    data::Field* campo = nullptr;
    // Captions must stay unique: with two alike, the later column would win.
    for (int i = 0; i < grdClientesDBBandedTableView1->ColumnCount(); ++i) {
        ui::GridColumn* c = grdClientesDBBandedTableView1->Columns(i);
        if (c->Caption == ComboCampo->Text()) campo = Q_ViagemDespesa.FindField(c->DataBinding.FieldName);
    }
    // Without a matching column the current filter stays in force.
    if (!campo) return;
    ui::ScreenCursorGuard cursor(ui::crHourGlass);
    QString texto = edPesquisa->Text().trimmed();
    // An empty search drops the filter and shows the full list again.
    if (texto.isEmpty()) {
        AplicaFiltro(QString());
        return;
    }
    if (campo->DataType() == data::ftString || campo->DataType() == data::ftWideString) {
        texto = texto.toUpper();
    } else {
        // For a column that is not text the input must be a number; otherwise the message appears
        // and the current filter is kept. The number is then rewritten with a decimal point and up
        // to 15 significant digits, so a value of 1234.50 is searched as 1234.5.
        double numero = 0;
        if (!rtl::TryStrToFloat(texto, numero)) {
            ui::MessageDlg(QStringLiteral("Valor Inválido!"), ui::mtError, {ui::mbOK});
            return;
        }
        texto = QString::number(numero, 'g', 15);
    }
    texto = texto.toUpper();
    const QString comparacao = Predicado(ComboBox2->Text(), texto);
    // Taken after Predicado, which adds the wildcards to texto through its reference parameter.
    // Searching DESCRICAO_BEM for "abc" with "Contendo" gives the condition "DESCRICAO_BEM LIKE
    // :PESQUISA" and the value "%ABC%".
    valorPesquisa_ = texto;
    AplicaFiltro(campo->FieldName().toUpper() + comparacao);
}

// Returns the part of the condition that follows the field name, starting with a space, and
// changes valor to suit the operator. The value itself never enters the SQL text; it is
// represented by :PESQUISA.
QString TF_Nota_Entrada_Detalhe_Item_Despesa_Novo::Predicado(const QString& operador, QString& valor) {
    valor = valor.trimmed();
    if (operador == QLatin1String("Contendo")) {
        valor = QLatin1Char('%') + valor + QLatin1Char('%');
        return QStringLiteral(" LIKE :PESQUISA");
    }
    if (operador == QLatin1String("Iniciado")) {
        valor += QLatin1Char('%');
        return QStringLiteral(" LIKE :PESQUISA");
    }
    if (operador == QLatin1String("Finalizado")) {
        valor = QLatin1Char('%') + valor;
        return QStringLiteral(" LIKE :PESQUISA");
    }
    static const QStringList operadores = {QStringLiteral("="), QStringLiteral("<"),  QStringLiteral("<="),
                                           QStringLiteral(">"), QStringLiteral(">="), QStringLiteral("<>")};
    // Text that is not a listed operator falls back to "=", so nothing but these fixed operators
    // reaches the SQL.
    const QString op = operadores.contains(operador) ? operador : QStringLiteral("=");
    return QLatin1Char(' ') + op + QStringLiteral(" :PESQUISA");
}

void TF_Nota_Entrada_Detalhe_Item_Despesa_Novo::AplicaFiltro(const QString& Condicao) {
    if (Condicao.isEmpty()) {
        // Without a condition the SQL has no :PESQUISA, so no parameter is passed.
        TF_EntryGrid2::AplicaFiltro(Condicao, {});
        return;
    }
    // The value comes from valorPesquisa_, which has to be set before a non-empty condition is
    // applied. It is bound as a string for numeric columns too.
    TF_EntryGrid2::AplicaFiltro(Condicao, {{QStringLiteral("PESQUISA"), valorPesquisa_, data::ftString}});
}

// Works in two passes: it first collects the keys of the rows the grid shows, then finds and
// changes each row by key. Editing while walking the view would rely on positions that a post may
// shift. The word enum is required in the signature because the method has the same name as the
// type.
void TF_Nota_Entrada_Detalhe_Item_Despesa_Novo::Marca(enum Marca marca) {
    data::Query& q = Q_ViagemDespesa;
    if (!q.Active()) return;
    QVariantList chaves;
    const auto& dados = grdClientesDBBandedTableView1->ViewData;
    for (int i = 0; i < dados.RecordCount(); ++i) {
        const int registro = dados.Records(i).RecordIndex();
        // A negative index has no dataset row behind it.
        if (registro < 0) continue;
        // Record indexes start at 0 and RecNo at 1, so index 0 is record 1.
        q.SetRecNo(registro + 1);
        chaves << q.FieldByName(QStringLiteral("ID_CTE_VIAGEM_DESPESA"))->Value();
    }
    for (const QVariant& chave : chaves) {
        if (!q.Locate(QStringLiteral("ID_CTE_VIAGEM_DESPESA"), chave)) continue;
        data::Field* f = q.FieldByName(QStringLiteral("SELECIONADO"));
        const int atual = f->AsInteger();
        // Inverting turns 1 into 0 and any other value into 1.
        const int novo = marca == Marca::Todos ? 1 : marca == Marca::Nenhum ? 0 : (atual == 1 ? 0 : 1);
        // Rows that already have the wanted value are skipped, which spares a post and the
        // recalculation of the total that each post sets off.
        if (novo == atual) continue;
        q.Edit();
        f->SetAsInteger(novo);
        q.Post();
    }
}

void TF_Nota_Entrada_Detalhe_Item_Despesa_Novo::btnMarcarTodosImportarClick(ui::Component&) {
    Marca(Marca::Todos);
}

void TF_Nota_Entrada_Detalhe_Item_Despesa_Novo::btnDesmarcarTodosImportarClick(ui::Component&) {
    Marca(Marca::Nenhum);
}

void TF_Nota_Entrada_Detalhe_Item_Despesa_Novo::btnInverterTodosImportarClick(ui::Component&) {
    Marca(Marca::Inverte);
}

// Recalculates the total by walking the whole dataset: with 100.00 and 25.50 ticked and 50.00 not,
// it shows 125.50. It runs after every post, including those made by Marca and by the saving loop.
void TF_Nota_Entrada_Detalhe_Item_Despesa_Novo::ds_ViagemDespesaUpdateData(data::DataSource&) {
    data::Query& q = Q_ViagemDespesa;
    const data::TBookmark posicao = q.GetBookmark();
    q.DisableControls();
    double total = 0;
    for (q.First(); !q.Eof(); q.Next())
        if (q.FieldByName(QStringLiteral("SELECIONADO"))->AsInteger() == 1)
            total += q.FieldByName(QStringLiteral("DESPESA_VALOR"))->AsFloat();
    // Returning to the starting row is essential to btnGravarClick, whose loop posts and then
    // calls Next. If the cursor stayed at the end, that loop would stop after the first ticked
    // expense.
    if (q.BookmarkValid(posicao)) q.GotoBookmark(posicao);
    q.EnableControls();
    lblTotal->SetCaption(rtl::FormatFloat(QStringLiteral(",00000000.00"), total));
}

void TF_Nota_Entrada_Detalhe_Item_Despesa_Novo::btnGravarClick(ui::Component&) {
    data::Query& q = Q_ViagemDespesa;
    // The item being edited supplies the note, material and warehouse of the cost lines; without
    // the item screen these are sent as null.
    data::Query* item =
        F_Nota_Entrada_Detalhe_Item_Novo ? F_Nota_Entrada_Detalhe_Item_Novo->MainTable : nullptr;
    // Posts a tick or value still being edited, so that the loop below sees it.
    if (q.State() == data::dsEdit) q.Post();
    q.DisableControls();
    // The cost lines and the expenses' links are written together or not at all.
    const bool propria = !Data_Base().InTransaction();
    try {
        if (propria) Data_Base().StartTransaction();
        data::Query ins(&Data_Base());
        ins.SQL().SetText(QStringLiteral(
            "INSERT INTO VELDA_MAT.OBJETO_CUSTO_ITEM_ENTRADA (ID_OBJETO_CUSTO_ITEM_ENTRADA, "
            "SEQUENCIAL_NOTA_ENTRADA,\n"
            "       CODIGO_OBJETO_CUSTO, CODIGO_EMPENHO, VALOR, ID_BEM, CODIGO_MATERIAL, "
            "CODIGO_ALMOXARIFADO,\n"
            "       QUANTIDADE_COMBUSTIVEL)\n"
            "VALUES (:ID_OBJETO_CUSTO_ITEM_ENTRADA, :SEQUENCIAL_NOTA_ENTRADA, :CODIGO_OBJETO_CUSTO, "
            ":CODIGO_EMPENHO,\n"
            "        :VALOR, :ID_BEM, :CODIGO_MATERIAL, :CODIGO_ALMOXARIFADO, :QUANTIDADE_COMBUSTIVEL)"));
        // A missing dataset or field yields a null value instead of an exception.
        auto doItem = [item](const char* campo) {
            const data::Field* f = item ? item->FindField(QString::fromLatin1(campo)) : nullptr;
            return f ? f->Value() : QVariant();
        };
        for (q.First(); !q.Eof(); q.Next()) {
            if (q.FieldByName(QStringLiteral("SELECIONADO"))->AsInteger() != 1) continue;
            // The key is drawn before the insert because the new cost line and the expense's link
            // must carry the same number.
            const double chave = ProximoSequencial(QStringLiteral("VELDA_MAT.SQ_OBJETO_CUSTO_ITEM_ENTRADA"));
            const QVariant empenho =
                BuscaValorCampo(QStringLiteral("VELDA_GER.EMPENHO"), QStringLiteral("CODIGO_EMPENHO"),
                                QStringLiteral("CODIGO_CONTA_CONTABIL"),
                                q.FieldByName(QStringLiteral("CODIGO_CONTA_CONTABIL"))->Value());
            ins.ParamByName(QStringLiteral("ID_OBJETO_CUSTO_ITEM_ENTRADA"))->SetAsFloat(chave);
            ins.ParamByName(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"))
                ->SetValue(doItem("SEQUENCIAL_NOTA_ENTRADA"));
            ins.ParamByName(QStringLiteral("CODIGO_OBJETO_CUSTO"))
                ->SetValue(q.FieldByName(QStringLiteral("CODIGO_OBJETO_CUSTO"))->Value());
            ins.ParamByName(QStringLiteral("CODIGO_EMPENHO"))->SetValue(empenho);
            // This is the value as it stands in the grid, including a change made by the user.
            ins.ParamByName(QStringLiteral("VALOR"))
                ->SetValue(q.FieldByName(QStringLiteral("DESPESA_VALOR"))->Value());
            ins.ParamByName(QStringLiteral("ID_BEM"))
                ->SetValue(q.FieldByName(QStringLiteral("ID_BEM"))->Value());
            ins.ParamByName(QStringLiteral("CODIGO_MATERIAL"))->SetValue(doItem("CODIGO_MATERIAL"));
            ins.ParamByName(QStringLiteral("CODIGO_ALMOXARIFADO"))->SetValue(doItem("CODIGO_ALMOXARIFADO"));
            ins.ParamByName(QStringLiteral("QUANTIDADE_COMBUSTIVEL"))
                ->SetValue(q.FieldByName(QStringLiteral("QUANTIDADE"))->Value());
            ins.ExecSQL();
            // The link goes into the cached row only; ApplyUpdates sends it to the database after
            // the loop.
            q.Edit();
            q.FieldByName(QStringLiteral("ID_OBJETO_CUSTO_ITEM_ENTRADA"))->SetAsFloat(chave);
            q.Post();
        }
        // The order matters: the links are sent inside the transaction, the transaction is
        // committed, and the cache is cleared last. If the commit fails, the cached changes can
        // still be cancelled.
        q.ApplyUpdates();
        if (propria) Data_Base().Commit();
        q.CommitUpdates();
    } catch (...) {
        // The second test covers a failure in StartTransaction itself, when there is nothing to
        // roll back.
        if (propria && Data_Base().InTransaction()) Data_Base().Rollback();
        // Discards the ticks and edited values along with the links, since they all sit in the
        // same cache. The window closes on this path as well, and the exception goes on to the
        // caller.
        q.CancelUpdates();
        q.EnableControls();
        Close();
        throw;
    }
    q.EnableControls();
    Close();
}

// Runs on each opening and makes writable the three fields that change here: the tick and value
// through the grid, the link through saving. A field left read-only would refuse those changes.
void TF_Nota_Entrada_Detalhe_Item_Despesa_Novo::Q_ViagemDespesaAfterOpen(data::Dataset& d) {
    d.FieldByName(QStringLiteral("DESPESA_VALOR"))->SetDisplayFormat(QStringLiteral("0.00"));
    d.FieldByName(QStringLiteral("SELECIONADO"))->SetReadOnly(false);
    d.FieldByName(QStringLiteral("DESPESA_VALOR"))->SetReadOnly(false);
    d.FieldByName(QStringLiteral("ID_OBJETO_CUSTO_ITEM_ENTRADA"))->SetReadOnly(false);
}
