/*
 * Runs a modal lookup over a caller's select and returns the chosen values as texts. Open reads
 * its settings from parametrosPesquisa, fits the grid to the select and shows the dialog; FormShow
 * then runs the first search through B_LocalizaClick, which rebuilds the SQL with the
 * active/inactive condition. Marks of a multiple selection are edits to the SEL field in the
 * query's cache, which Open reads back after OK. Open clears the settings when it ends, so they
 * must be filled in before each call.
 */
#include "core/U_PesquisaGlobal5Report.h"

#include "core/U_DataModule_Library.h"

#include "core/U_OrdenaTitulo.h"
#include "core/U_PesquisaGlobal5.h"
#include "platform/ui/Dialogs.h"

#include <vector>

TF_PesquisaGlobal5Report* F_PesquisaGlobal5Report = nullptr;

namespace {
const QString CampoSelecao = QStringLiteral("SEL");
}

TF_PesquisaGlobal5Report::TF_PesquisaGlobal5Report(ui::Component* owner, const QString& name)
    : TF_PesquisaBase(owner, name, QStringLiteral("B_Localiza"), QStringLiteral("&Localizar"),
                      QStringLiteral("Localizar")) {
    B_Localiza = BotaoPesquisa;
    SetClientHeight(420);

    pnlMultiplasSelecao = new ui::Panel(this, QStringLiteral("pnlMultiplasSelecao"), Panel_Botoes);
    pnlMultiplasSelecao->SetBounds(4, 2, 330, 32);
    pnlMultiplasSelecao->SetBevelOuter(ui::bvNone);
    auto botao = [this](const QString& nome, const QString& texto, int x) {
        auto* b = new ui::Button(this, nome, pnlMultiplasSelecao);
        b->SetCaption(texto);
        b->SetBounds(x, 4, 104, 25);
        return b;
    };
    btnSelecionarTodos = botao(QStringLiteral("btnSelecionarTodos"), QStringLiteral("Selecionar Todos"), 0);
    btnDesmarcarTodos = botao(QStringLiteral("btnDesmarcarTodos"), QStringLiteral("Desmarcar Todos"), 108);
    btnInverterSelecao = botao(QStringLiteral("btnInverterSelecao"), QStringLiteral("Inverter Seleção"), 216);

    pnlAtivo = new ui::Panel(this, QStringLiteral("pnlAtivo"), Panel_Pesquisa);
    pnlAtivo->SetBounds(340, 46, 180, 28);
    pnlAtivo->SetBevelOuter(ui::bvNone);
    chkAtivos = new ui::CheckBox(this, QStringLiteral("chkAtivos"), pnlAtivo);
    chkAtivos->SetCaption(QStringLiteral("Ativos"));
    chkAtivos->SetBounds(4, 6, 70, 17);
    chkAtivos->SetChecked(true);
    chkInativos = new ui::CheckBox(this, QStringLiteral("chkInativos"), pnlAtivo);
    chkInativos->SetCaption(QStringLiteral("Inativos"));
    chkInativos->SetBounds(80, 6, 80, 17);
    GroupBox1->SetWidth(330);

    grdColunSelecionado = DBGrid1->Columns.Add();
    grdColunSelecionado->Name = QStringLiteral("grdColunSelecionado");
    grdColunSelecionado->Kind = ui::GridColumnKind::CheckBox;
    grdColunSelecionado->CaptionText = QString();
    grdColunSelecionado->Width = 24;
    grdColunSelecionado->FieldName = CampoSelecao;
    for (int i = 0; i < 10; ++i) {
        grdColunas[i] = DBGrid1->Columns.Add();
        grdColunas[i]->Name = QStringLiteral("grdColuna%1").arg(i + 1);
    }
    grdAtivo = DBGrid1->Columns.Add();
    grdAtivo->Name = QStringLiteral("grdAtivo");
    grdAtivo->Visible = false;

    // Selections live in the query's cache only: the statements do nothing.
    updSelecao_ = std::make_unique<data::UpdateSQL>(QStringLiteral("updSelecao"));
    Query->SetCachedUpdates(true);
    Query->SetUpdateObject(updSelecao_.get());

    btnSelecionarTodos->OnClick = [this](ui::Component& s) { btnSelecionarTodosClick(s); };
    btnDesmarcarTodos->OnClick = [this](ui::Component& s) { btnDesmarcarTodosClick(s); };
    btnInverterSelecao->OnClick = [this](ui::Component& s) { btnInverterSelecaoClick(s); };
    chkAtivos->OnClick = [this](ui::Component& s) { B_LocalizaClick(s); };
    chkInativos->OnClick = [this](ui::Component& s) { B_LocalizaClick(s); };
    DBGrid1->OnDblClick = [this](ui::Component& s) { DBGrid1DblClickReport(s); };
    DBGrid1->OnDrawColumnCell = [this](ui::DBGridDrawArgs& a) { DBGrid1DrawColumnCell(a); };
    OnShow = [this](ui::Component& s) { FormShow(s); };
}

TF_PesquisaGlobal5Report::~TF_PesquisaGlobal5Report() {
    // The query belongs to the base class and outlives updSelecao_, so it must let go of the
    // update object before that member is destroyed, or it would keep a dangling pointer.
    Query->Close();
    Query->SetUpdateObject(nullptr);
}

// DefaultOperator counts from 1 in this list, so its default of 3 is "Contendo"; a new operator
// placed before others shifts the callers' numbers.
QStringList TF_PesquisaGlobal5Report::Operadores() const {
    return {QStringLiteral("Iniciado"), QStringLiteral("Finalizado"), QStringLiteral("Contendo"), QStringLiteral("="),
            QStringLiteral("<"), QStringLiteral("<="), QStringLiteral(">"), QStringLiteral(">="), QStringLiteral("<>")};
}

// The caller's select becomes the subquery T, so search conditions and ordering stand outside it
// and use the names of its result columns, aliases included.
QStringList TF_PesquisaGlobal5Report::LinhasBase() const {
    return {QStringLiteral("SELECT T.*  FROM ("), parametrosPesquisa.Sql, QStringLiteral(") T "), MarcadorWhere,
            MarcadorOrderBy};
}

// An empty list is not the same as null: OK in a multiple selection with several rows and none
// marked gives an empty list. The normal and the exception path both reset the settings and close
// the query.
std::unique_ptr<QStringList> TF_PesquisaGlobal5Report::Open() {
    std::unique_ptr<QStringList> lista;
    try {
        TParametrosPesquisa& p = parametrosPesquisa;
        const bool multipla = p.utilizaMultiplasSelecao;
        pnlMultiplasSelecao->SetVisible(multipla);
        grdColunSelecionado->Visible = multipla;
        // When no field is named, the text ATIVO anywhere in the select, in upper or lower case,
        // turns the filter on. The select must then return a column of that name, because the
        // condition is applied outside it.
        if (p.nomeCampoAtivo.isEmpty() && p.Sql.toUpper().contains(QLatin1String("ATIVO")))
            p.nomeCampoAtivo = QStringLiteral("ATIVO");
        pnlAtivo->SetVisible(!p.nomeCampoAtivo.isEmpty());
        grdAtivo->FieldName = p.nomeCampoAtivo;

        AbreConsulta(LinhasBase());

        QStringList campos = Query->GetFieldNames();
        // In multiple selection field 0 is SEL, which has its own check box column, so column 1
        // shows field 1; otherwise column 1 shows field 0. For SEL, CODIGO, NOME, ATIVO the first
        // three columns show CODIGO, NOME and ATIVO and the other seven are hidden.
        const int desvio = multipla ? 0 : 1;
        for (int c = 1; c <= 10; ++c) {
            const int campo = c - desvio;  // field shown by column c
            ui::DBGridColumn* coluna = grdColunas[c - 1];
            if (campo >= 0 && campo < campos.size() && !(multipla && campo == 0)) {
                coluna->FieldName = campos[campo];
                coluna->Visible = true;
            } else {
                coluna->FieldName = QString();
                coluna->Visible = false;
            }
        }
        // Removing these two also sets the numbering of DefaultField: SEL, CODIGO, NOME, ATIVO
        // leaves CODIGO, NOME, so the default of 2 picks NOME.
        if (!p.nomeCampoAtivo.isEmpty()) campos.removeAll(p.nomeCampoAtivo);
        if (multipla) campos.removeAll(CampoSelecao);
        ComboBox1->SetItems(campos);
        ComboBox2->SetItems(Operadores());
        if (campos.size() > 3) {
            DBGrid1->Core()->ApplyBestFit();
        } else {
            // Few columns: they split the grid between them instead of leaving it half empty.
            std::vector<ui::DBGridColumn*> visiveis;
            for (ui::DBGridColumn* coluna : grdColunas)
                if (coluna->Visible()) visiveis.push_back(coluna);
            // With a grid 600 wide, a check box column of 24 and three visible columns, each gets
            // (600 - 24) / 3 = 192.
            const int livre = DBGrid1->Width() - (multipla ? grdColunSelecionado->Width() : 0);
            if (!visiveis.empty() && livre > 0)
                for (ui::DBGridColumn* coluna : visiveis) coluna->Width = livre / int(visiveis.size());
        }
        ComboBox1->SetItemIndex(p.DefaultField.toInt() - 1);
        ComboBox2->SetItemIndex(p.DefaultOperator.toInt() - 1);
        Word_Search->Clear();

        if (ShowModal() == ui::mrOk) {
            lista = std::make_unique<QStringList>();
            // ResultField counts from 1 and leaves SEL out. With SEL at index 0 a value of 1 is
            // already the right index; in single selection it has to become 0.
            const int resultado = p.ResultField.toInt();
            if (multipla) {
                // A lone row is returned even when unmarked, because a search that finds one row
                // presses OK before the user could mark it.
                if (Query->RecordCount() == 1) {
                    Query->First();
                    lista->append(Query->Fields(resultado)->AsString());
                } else {
                    Query->First();
                    while (!Query->Eof()) {
                        if (Query->FieldByName(CampoSelecao)->AsInteger() == 1)
                            lista->append(Query->Fields(resultado)->AsString());
                        Query->Next();
                    }
                }
            } else {
                lista->append(Query->Fields(resultado - 1)->AsString());
            }
        }
        parametrosPesquisa.Reset();
        Query->Close();
    } catch (const std::exception&) {
        parametrosPesquisa.Reset();
        Query->Close();
        return nullptr;
    }
    return lista;
}

// Each showing starts with the active rows only, whatever was checked last time.
void TF_PesquisaGlobal5Report::FormShow(ui::Component& sender) {
    // Setting the boxes runs no search of its own: one search follows.
    auto a = std::move(chkAtivos->OnClick);
    auto i = std::move(chkInativos->OnClick);
    chkAtivos->SetChecked(true);
    chkInativos->SetChecked(false);
    chkAtivos->OnClick = std::move(a);
    chkInativos->OnClick = std::move(i);
    B_LocalizaClick(sender);
}

// The statement is rebuilt from LinhasBase on each search, so the conditions of the previous one
// don't pile up. With the filter visible and both boxes clear, the message is all that happens and
// the earlier result stays in the grid.
void TF_PesquisaGlobal5Report::B_LocalizaClick(ui::Component&) {
    const bool filtraAtivo = pnlAtivo->Visible();
    if (filtraAtivo && !chkAtivos->Checked() && !chkInativos->Checked()) {
        ui::MessageDlg(QStringLiteral("Informe uma das situações, \"Ativo\" ou \"Inativo\" !"), ui::mtInformation,
                       {ui::mbOK});
        return;
    }
    QStringList extra;
    if (filtraAtivo) {
        const QString coluna = parametrosPesquisa.nomeCampoAtivo;
        // One box adds a condition such as " AND ATIVO = 1 "; both together add an empty text,
        // which also lets through rows where the field is null.
        if (chkAtivos->Checked() && !chkInativos->Checked())
            extra << QStringLiteral(" AND ") + coluna + QStringLiteral(" = 1 ");
        else if (chkInativos->Checked() && !chkAtivos->Checked())
            extra << QStringLiteral(" AND ") + coluna + QStringLiteral(" = 0 ");
        else
            extra << QString();
    }
    Query->Close();
    Query->SQL().Assign(LinhasBase());
    ExecutaPesquisa(extra);
    EscolheLinhaUnica(*Query, *B_OK);
}

void TF_PesquisaGlobal5Report::B_SairClick(ui::Component&) {
    SetModalResult(ui::mrCancel);
}

// In multiple selection the double-clicked row is marked first, so it is returned along with the
// rows marked earlier. The value is set, not toggled: a row already marked stays marked.
void TF_PesquisaGlobal5Report::DBGrid1DblClickReport(ui::Component&) {
    if (parametrosPesquisa.utilizaMultiplasSelecao && Query->Active() && !Query->IsEmpty()) {
        Query->Edit();
        Query->FieldByName(CampoSelecao)->SetAsInteger(1);
        Query->Post();
    }
    B_OK->Click();
}

// Passes the SEL value of each row through novoValor, writes the result back and returns to the
// row that was current. Controls are off during the walk so the grid doesn't follow it, and come
// back on after an exception too, or the grid would stay frozen.
void TF_PesquisaGlobal5Report::MarcaLinhas(const std::function<int(int)>& novoValor) {
    if (!Query->Active() || Query->IsEmpty()) return;
    const data::TBookmark atual = Query->GetBookmark();
    Query->DisableControls();
    try {
        Query->First();
        while (!Query->Eof()) {
            data::Field* sel = Query->FieldByName(CampoSelecao);
            Query->Edit();
            sel->SetAsInteger(novoValor(sel->AsInteger()));
            Query->Post();
            Query->Next();
        }
    } catch (...) {
        Query->EnableControls();
        throw;
    }
    Query->GotoBookmark(atual);
    Query->EnableControls();
}

void TF_PesquisaGlobal5Report::btnSelecionarTodosClick(ui::Component&) {
    MarcaLinhas([](int) { return 1; });
}

void TF_PesquisaGlobal5Report::btnDesmarcarTodosClick(ui::Component&) {
    MarcaLinhas([](int) { return 0; });
}

// Any value other than 1 counts as unmarked, the same test Open makes when it collects the rows.
void TF_PesquisaGlobal5Report::btnInverterSelecaoClick(ui::Component&) {
    MarcaLinhas([](int v) { return v == 1 ? 0 : 1; });
}

void TF_PesquisaGlobal5Report::DBGrid1DrawColumnCell(ui::DBGridDrawArgs& args) {
    // Leaving early here lets the white text of the selected row win over the red of an inactive
    // one.
    if (args.State & ui::gdSelected) {
        args.Canvas.Brush.Color = ui::TColor(6956042);
        args.Canvas.Font.Color = ui::clWhite;
        return;
    }
    // Any value but 1 is drawn as inactive, null included, although a null row matches neither
    // single-box filter.
    const bool inativo = pnlAtivo->Visible() && !parametrosPesquisa.nomeCampoAtivo.isEmpty() &&
                         args.FieldValue(parametrosPesquisa.nomeCampoAtivo).toString() != QLatin1String("1");
    args.Canvas.Font.Color = inativo ? ui::clRed : ui::clBlack;
}
