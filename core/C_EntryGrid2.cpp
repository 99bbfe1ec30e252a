/*
 * Runs a list screen over one query: it reads the user's rights, opens the rows, and rewrites the
 * query's SQL for filters and title-click ordering. FormShow keeps the starting SQL, and each
 * filter is built from that text, not from the current one. Criterion, order and extra condition
 * are remembered between filters, and a title click updates the remembered order so that the next
 * filter starts from it. The file also supplies the rights reading, the ascending title ordering
 * and the grid listing as free functions for other screens.
 */
#include "core/C_EntryGrid2.h"

#include <memory>

#include "core/U_DataModule_Library.h"
#include "core/U_FiltroGlobal.h"
#include "core/U_Listagem.h"
#include "core/U_OrdenaTitulo.h"
#include "core/U_VELDA.h"
#include "platform/data/DataSource.h"
#include "platform/data/Query.h"
#include "platform/ui/Application.h"
#include "platform/ui/GridCx.h"
#include "platform/ui/GridDBGrid.h"

namespace {

bool Proibido(const data::Field* field) {
    // Null is tested first, so the number is read only from a field that has a value. Exactly 1
    // forbids; 0 or 2 does not.
    return !field->IsNull() && field->AsFloat() == 1;
}

// The list form whose filter table this is, so the filter builder starts from the title's order.
// Taken before reopening: a grid without persistent columns builds them anew with the opening.
TF_EntryGrid2* ListaDoFiltro(data::Query& query, const ui::DBGridColumn* column) {
    ui::Form* form = column->Grid() ? column->Grid()->ParentForm() : nullptr;
    // A null form makes the cast null too, so one test covers a column without a grid and a form
    // of another type. The comparison leaves out other queries shown on the same list form, whose
    // ordering must not become the filter's order.
    auto* lista = dynamic_cast<TF_EntryGrid2*>(form);
    return lista && lista->MainTableFiltro == &query ? lista : nullptr;
}

void ReabreComTexto(data::Query& query, const QString& sql) {
    // The guard lasts to the end of the function, so the hourglass covers the opening and is taken
    // back even when Open throws.
    ui::ScreenCursorGuard cursor(ui::crHourGlass);
    query.Close();
    query.SQL().SetText(sql);
    query.Open();
}

// Reopens the column's query ordered by that column after the ORDER BY marker; the list whose filter
// table it is remembers the order. alterna: a second click on an ascending column turns it descending.
void OrdenaPeloMarcador(ui::DBGridColumn* column, bool alterna) {
    data::Query* query = QueryDaColuna(column);
    if (!query) return;
    const QString campo = CampoEntreAspas(column->FieldName);
    QString sufixo;
    if (alterna) {
        // The direction is read back from the SQL itself, so no click state is kept. The first
        // click on a column writes ASC, the second finds that exact text and writes DESC, the
        // third no longer finds it and writes ASC again. The spacing and the marker comment must
        // stay identical to the ascending suffix below, or a second click would not be recognised.
        const bool eraAscendente = query->SQL().Text().contains(QStringLiteral("ORDER BY ") + campo +
                                                                QStringLiteral(" ASC /* ORDER ASC */"));
        sufixo = eraAscendente ? QStringLiteral(" DESC /* ORDER DESC */") : QStringLiteral(" ASC /* ORDER ASC */");
    }
    TF_EntryGrid2* lista = ListaDoFiltro(*query, column);
    ReabreComTexto(*query, SqlOrdenadoMarcador(query->SQL().Text(), campo, sufixo));
    // Reached only if the reopening succeeded, and it holds the column without its direction.
    // ExecutaFiltro later loads it as the order list of the filter dialog.
    if (lista) lista->ULTIMO_ORDER_BY_Filtro = campo;
}

}  // namespace

DireitosForm LeDireitosForm() {
    // The unique_ptr frees the query even when Open throws. Selecting from DUAL gives one row, so
    // the fields are read without testing for an empty result.
    auto Q = std::make_unique<data::Query>(&Data_Base());
    Q->SQL().Add(QStringLiteral(
        "SELECT NVL(velda.pkg_velda.get_NO_INSERT,0) NO_INSERT, NVL(velda.pkg_velda.get_NO_UPDATE,0) NO_UPDATE, "
        "NVL(velda.pkg_velda.get_NO_DELETE,0) NO_DELETE from DUAL"));
    Q->Open();
    DireitosForm d;
    d.NO_Insert = Proibido(Q->FieldByName(QStringLiteral("NO_INSERT")));
    d.NO_Update = Proibido(Q->FieldByName(QStringLiteral("NO_UPDATE")));
    d.NO_Delete = Proibido(Q->FieldByName(QStringLiteral("NO_DELETE")));
    return d;
}

void OrdenaColunaMarcador(ui::DBGrid*, ui::DBGridColumn* column) {
    // With alterna false no direction is worked out, so repeated clicks on a column keep the same
    // order instead of turning it around.
    OrdenaPeloMarcador(column, false);
}

TF_EntryGrid2::TF_EntryGrid2(ui::Component* owner, const QString& name) : TF_Global_Form(owner, name) {
    SetKeyPreview(true);
    SetBorderIcons(ui::biSystemMenu | ui::biMinimize | ui::biMaximize);
    auto botao = [this](const QString& nome, const QString& caption, const QString& hint) {
        return CriaBotaoBarra(this, ToolBar1, nome, caption, hint);
    };
    B_Novo = botao(QStringLiteral("B_Novo"), QStringLiteral("&Novo"), QStringLiteral("Cria um novo registro"));
    B_Altera = botao(QStringLiteral("B_Altera"), QStringLiteral("&Altera"), QStringLiteral("Altera o registro corrente"));
    B_Exclui = botao(QStringLiteral("B_Exclui"), QStringLiteral("&Exclui"), QStringLiteral("Exclui o registro corrente"));
    B_Filtro = botao(QStringLiteral("B_Filtro"), QStringLiteral("&Filtro"), QStringLiteral("Filtra os dados"));
    B_Print = botao(QStringLiteral("B_Print"), QStringLiteral("&Imprime"), QStringLiteral("Imprime relatório de conferência"));
    // Starts disabled together with Imprime1. A screen that prints has to enable both, because
    // FormShow copies the button state to the menu only for Novo, Altera and Exclui.
    B_Print->SetEnabled(false);
    B_Sair = botao(QStringLiteral("B_Sair"), QStringLiteral("&Sair"), QStringLiteral("Fechar a tela"));

    PopupMenu1 = new ui::PopupMenu(this, QStringLiteral("PopupMenu1"));
    auto item = [this](const QString& nome, const QString& caption, const QString& atalho, ui::SpeedButton* b) {
        // The button pointer is copied into the lambda here, so the buttons must be created before
        // the menu. Going through Click makes the item run whatever OnClick the derived screen has
        // bound by then.
        return PopupMenu1->AddItem(nome, caption, atalho, [b](ui::Component&) { b->Click(); });
    };
    Novo1 = item(QStringLiteral("Novo1"), QStringLiteral("&Novo"), QStringLiteral("Ins"), B_Novo);
    Altera1 = item(QStringLiteral("Altera1"), QStringLiteral("&Altera"), QStringLiteral("Alt+Enter"), B_Altera);
    Exclui1 = item(QStringLiteral("Exclui1"), QStringLiteral("&Exclui"), QStringLiteral("Ctrl+Del"), B_Exclui);
    Filtro1 = item(QStringLiteral("Filtro1"), QStringLiteral("&Filtro"), QStringLiteral("Ctrl+F"), B_Filtro);
    Imprime1 = item(QStringLiteral("Imprime1"), QStringLiteral("&Imprime"), QStringLiteral("Ctrl+P"), B_Print);
    Permisses1 = PopupMenu1->AddItem(QStringLiteral("Permisses1"), QStringLiteral("Permissões"));
    Sair1 = item(QStringLiteral("Sair1"), QStringLiteral("&Sair"), QStringLiteral("Alt+F4"), B_Sair);
    Imprime1->SetEnabled(false);

    B_Altera->OnClick = [this](ui::Component& s) { B_AlteraClick(s); };
    B_Exclui->OnClick = [this](ui::Component& s) { B_ExcluiClick(s); };
    B_Filtro->OnClick = [this](ui::Component& s) { B_FiltroClick(s); };
    B_Print->OnClick = [this](ui::Component& s) { B_PrintClick(s); };
    B_Sair->OnClick = [this](ui::Component& s) { B_SairClick(s); };
    OnCreate = [this](ui::Component& s) { FormCreate(s); };
    OnShow = [this](ui::Component& s) { FormShow(s); };
    OnDestroy = [this](ui::Component& s) { FormDestroy(s); };
    OnKeyPress = [this](ui::Control& s, QChar& key) { FormKeyPress(s, key); };
}

TF_EntryGrid2::~TF_EntryGrid2() = default;

void TF_EntryGrid2::FormCreate(ui::Component&) {
    FormListaCriado = true;
}

void TF_EntryGrid2::FormShow(ui::Component&) {
    // A screen that filters another query sets MainTableFiltro before this point; otherwise the
    // main query is the one filtered. Its text must be kept before a filter or a title click
    // rewrites it, since ExecutaFiltro and AtualizaValueFields build on it.
    if (!MainTableFiltro) MainTableFiltro = MainTable;
    if (MainTableFiltro) SQL_INICIAL_Filtro = MainTableFiltro->SQL().Text();
    ui::Application::Instance().ProcessMessages();
    // Fills the three NO_ flags, so it has to run before the buttons below are set from them.
    LeDireitosForm(*this);
    B_Novo->SetEnabled(!NO_Insert);
    // Change stays enabled: the record form opens read-only.
    B_Altera->SetCaption(NO_Update ? QStringLiteral("&Visualiza") : QStringLiteral("&Altera"));
    B_Exclui->SetEnabled(!NO_Delete);
    // The menu items carry shortcuts of their own, so they take over the button states; otherwise
    // Ins would stay enabled for a user who may not insert.
    Novo1->SetEnabled(B_Novo->Enabled());
    Altera1->SetEnabled(B_Altera->Enabled());
    Exclui1->SetEnabled(B_Exclui->Enabled());
    if (MainTable) MainTable->Open();
}

void TF_EntryGrid2::FormDestroy(ui::Component&) {
    if (MainTable) MainTable->Close();
}

void TF_EntryGrid2::FormKeyPress(ui::Control&, QChar& key) {
    if (key != QChar(13)) return;
    // Enter acts as Tab: the key is cleared so that the control does not handle it as well, then
    // the focus moves on from the active control.
    key = QChar();
    SelectNext(ActiveControl(), true, true);
}

void TF_EntryGrid2::B_AlteraClick(ui::Component&) {}

void TF_EntryGrid2::B_ExcluiClick(ui::Component&) {}

void TF_EntryGrid2::B_FiltroClick(ui::Component&) {
    // Passes on the extra condition stored by the last AplicaFiltro, so a filter chosen by the
    // user keeps it.
    ExecutaFiltro(ULTIMA_CONDICAO_EXTRA, false);
}

void TF_EntryGrid2::AplicaFiltro(const QString& Condicao) {
    ExecutaFiltro(Condicao, true);
}

void TF_EntryGrid2::AplicaFiltro(const QString& Condicao, const QList<ParametroFiltro>& Parametros) {
    ExecutaFiltro(Condicao, true, Parametros);
}

void TF_EntryGrid2::B_PrintClick(ui::Component&) {
    ImprimeListagemDaGrade(GeracaoListagem::Segunda, Grid, cxGridTV, cxGridBandTV,
                           QStringLiteral("Listagem ") + Caption());
}

void TF_EntryGrid2::OnCliqueTitulo(ui::DBGridColumn* column) {
    OrdenaPeloMarcador(column, true);
}

// Wraps the starting SQL to fetch one row: with "ID" the text ends in WHERE ID = :pChaveUnica. The
// name goes in as it stands, so it must be a column of that SELECT and a field of MainTable. The
// fresh values then go through the cached-update cycle, as if the row had been edited and applied.
void TF_EntryGrid2::AtualizaValueFields(const QString& pChaveUnica) {
    if (!MainTable) return;
    data::UpdateSQL provisorio;
    data::UpdateSQL* atualizacao = MainTable->UpdateObject();
    if (!atualizacao) {
        atualizacao = &provisorio;
        MainTable->SetUpdateObject(atualizacao);
    }
    const QString modificacao = atualizacao->ModifySQL().Text();
    auto restaura = [&] {
        atualizacao->ModifySQL().SetText(modificacao);
        if (atualizacao == &provisorio) MainTable->SetUpdateObject(nullptr);
    };
    try {
        auto Q = std::make_unique<data::Query>(&Data_Base());
        Q->SQL().Add(QStringLiteral("SELECT * FROM ( ") + SQL_INICIAL_Filtro + QStringLiteral(" )"));
        Q->SQL().Add(QStringLiteral(" WHERE ") + pChaveUnica + QStringLiteral(" = :pChaveUnica"));
        // The key is recognised by name, the others are copied from MainTable by position. With
        // two parameters in the starting SQL, 0 and 1 are copied and 2 is the key. This relies on
        // MainTable's parameters beginning with those of the starting SQL, in the same order.
        for (int i = 0; i < Q->ParamCount(); ++i) {
            data::Param& p = Q->Params()[i];
            if (p.Name().compare(QStringLiteral("pChaveUnica"), Qt::CaseInsensitive) == 0) {
                const data::Field* chave = MainTable->FieldByName(pChaveUnica);
                p.SetDataType(chave->DataType());
                p.SetValue(chave->Value());
            } else if (i < MainTable->ParamCount()) {
                p.SetDataType(MainTable->Params()[i].DataType());
                p.SetValue(MainTable->Params()[i].Value());
            }
        }
        Q->Open();
        // If the row is no longer found, the cached row is left as it is.
        if (!Q->IsEmpty()) {
            // A statement that touches nothing: the cache takes the fresh values as applied.
            atualizacao->ModifySQL().SetText(QStringLiteral("UPDATE DUAL SET DUMMY = DUMMY"));
            MainTable->Edit();
            // Fields are paired by position and the loop stops at the shorter list, so both
            // queries must give their columns in the same order.
            for (int i = 0; i < Q->FieldCount() && i < MainTable->FieldCount(); ++i)
                MainTable->Fields(i)->SetValue(Q->Fields(i)->Value());
            MainTable->Post();
            MainTable->ApplyUpdates();
            MainTable->CommitUpdates();
        }
    } catch (...) {
        restaura();
        throw;
    }
    restaura();
}

void TF_EntryGrid2::ExecutaFiltro(const QString& condicao, bool oculto, const QList<ParametroFiltro>& extras) {
    if (!MainTableFiltro) return;
    // Kept to find out afterwards whether the dialog changed the statement at all.
    const QString anterior = MainTableFiltro->SQL().Text();
    data::Strings ordem;
    ordem.SetCommaText(ULTIMO_ORDER_BY_Filtro);

    auto* dialogo = new TF_FiltroGlobal(this);
    QString novo, criterio, condicaoDoDialogo;
    QList<QVariantList> parametros;
    int quantos = 0;
    try {
        // The builder starts from the original text, so a new filter replaces the previous one
        // instead of nesting inside it.
        dialogo->SQL_MAINTABLE = SQL_INICIAL_Filtro;
        dialogo->MemoWhere->SetText(ULTIMO_CRITERIO_Filtro);
        dialogo->CONDICAO_EXTRA = condicao;
        dialogo->ListFieldOrderSelect->SetItems(ordem.Lines());
        dialogo->ParametrosExtra = extras;
        // The results are copied into locals right after this call because the dialog is freed
        // before they are used. An exception frees it too and leaves the query and the remembered
        // filter untouched.
        novo = dialogo->Filtro(MainTableFiltro, oculto);
        criterio = dialogo->MemoWhere->Text();
        ordem.Assign(dialogo->ListFieldOrderSelect->Items());
        condicaoDoDialogo = dialogo->CONDICAO_EXTRA;
        parametros = dialogo->ParametersValues;
        quantos = dialogo->ParametersCount;
    } catch (...) {
        dialogo->Free();
        throw;
    }
    dialogo->Free();

    // Confirmed without a change: the list is not read again. Compared as the query holds its text.
    data::Strings novoTexto;
    novoTexto.SetText(novo);
    // The same text can still need a new reading: if a parameter goes from 5 to 7 the SQL is
    // identical but the rows are not. A parameter the query does not have yet also counts as a
    // change.
    bool mesmosValores = true;
    for (const ParametroFiltro& p : extras) {
        const data::Param* atual = MainTableFiltro->Params().FindParam(p.Nome);
        if (!atual || atual->Value() != p.Valor) mesmosValores = false;
    }
    if (novoTexto.Text().compare(anterior, Qt::CaseInsensitive) == 0 && mesmosValores) return;
    // Stored only after the early return, so a run without changes leaves the remembered state
    // alone. The extra condition is replaced by hidden runs only; the visible dialog merely
    // receives it.
    ULTIMO_CRITERIO_Filtro = criterio;
    ULTIMO_ORDER_BY_Filtro = ordem.CommaText();
    if (oculto) ULTIMA_CONDICAO_EXTRA = condicaoDoDialogo;

    ui::ScreenCursorGuard cursor(ui::crHourGlass);
    MainTableFiltro->Close();
    MainTableFiltro->SQL().SetText(novo);
    // Each entry holds value, name and type number, in that order, and shorter ones are skipped.
    // The binding comes after SetText because the names belong to the new statement, and before
    // Open, which needs the values.
    for (int i = 0; i < quantos && i < parametros.size(); ++i) {
        const QVariantList& p = parametros[i];
        if (p.size() < 3) continue;
        data::Param* param = MainTableFiltro->ParamByName(p[1].toString());
        param->SetDataType(data::TFieldType(p[2].toInt()));
        param->SetValue(p[0]);
    }
    MainTableFiltro->Open();
}

void ImprimeListagemDaGrade(GeracaoListagem geracao, ui::DBGrid* grid, ui::GridTableView* tableView,
                            ui::GridBandedTableView* bandedView, const QString& titulo) {
    // Each branch fills its report through the concrete class and then moves it into this base
    // pointer, so title and printing are shared. The final else returns, so the pointer is set
    // when the title is assigned.
    std::unique_ptr<TF_Relatorio_Default> relatorio;
    if (grid && geracao == GeracaoListagem::Segunda) {
        auto listagem = std::make_unique<TF_Listagem>();
        listagem->CriaRelatorio(grid);
        relatorio = std::move(listagem);
    } else if (grid || tableView || bandedView) {
        auto listagem = std::make_unique<TF_Listagem5>();
        if (grid)
            listagem->CriaRelatorio(grid);
        else if (tableView)
            listagem->CriaRelatorio(tableView);
        else
            listagem->CriaRelatorio(bandedView);
        relatorio = std::move(listagem);
    } else {
        return;
    }
    relatorio->QRLabel1->Caption = titulo;
    relatorio->Print();  // the preview; the report goes when it closes
}
