/*
 * Runs a modal lookup over a query whose SQL the caller supplies, and re-sorts grids over plain
 * queries by rewriting their SQL text. The caller sets the SQL, ResultField and WordSearch first;
 * Open then shows the dialog, and showing it runs the first search, which opens the query. Menu
 * items and the grid's double click press the dialog's own buttons, so they share the button
 * handlers. Once the dialog ends, Open reads the current row and only then closes the query.
 */
#include "core/U_PesquisaGlobal.h"

#include "core/U_DataModule_Library.h"
#include "core/U_OrdenaTitulo.h"
#include "platform/rtl/Exceptions.h"
#include "platform/ui/Application.h"
#include "platform/ui/Dialogs.h"

TF_PesquisaGlobal* F_PesquisaGlobal = nullptr;

TF_PesquisaGlobal::TF_PesquisaGlobal(ui::Component* owner, const QString& name) : ui::Form(owner, name) {
    SetCaption(QStringLiteral("Pesquisa "));
    SetPosition(ui::poScreenCenter);
    SetClientWidth(520);
    SetClientHeight(360);

    // Created with the library, before the data module: the session is set here on first use.
    query_ = std::make_unique<data::Query>(nullptr, QStringLiteral("Query"));
    Query = query_.get();
    // Declared after query_ in the class, so it is destroyed first, while the query it was built
    // on still exists.
    dataSource_ = std::make_unique<data::DataSource>(Query, QStringLiteral("DataSource1"));
    DataSource1 = dataSource_.get();

    Panel_Pesquisa = new ui::Panel(this, QStringLiteral("Panel_Pesquisa"), this);
    Panel_Pesquisa->SetAlign(ui::alTop);
    Panel_Pesquisa->SetHeight(56);
    Panel_Pesquisa->SetBevelOuter(ui::bvNone);
    Word_Search = new ui::Edit(this, QStringLiteral("Word_Search"), Panel_Pesquisa);
    Word_Search->SetBounds(8, 6, 300, 21);
    B_Pesquisa = new ui::SpeedButton(this, QStringLiteral("B_Pesquisa"), Panel_Pesquisa);
    B_Pesquisa->SetCaption(QStringLiteral("&Pesquisar"));
    B_Pesquisa->SetBounds(316, 4, 90, 25);
    RadioButton1 = new ui::RadioButton(this, QStringLiteral("RadioButton1"), Panel_Pesquisa);
    RadioButton1->SetCaption(QStringLiteral("Conteúdo"));
    RadioButton1->SetBounds(8, 32, 90, 17);
    RadioButton1->SetChecked(true);
    RadioButton2 = new ui::RadioButton(this, QStringLiteral("RadioButton2"), Panel_Pesquisa);
    RadioButton2->SetCaption(QStringLiteral("Iniciado por"));
    RadioButton2->SetBounds(104, 32, 100, 17);
    RadioButton3 = new ui::RadioButton(this, QStringLiteral("RadioButton3"), Panel_Pesquisa);
    RadioButton3->SetCaption(QStringLiteral("Finalizado por"));
    RadioButton3->SetBounds(210, 32, 110, 17);

    Panel_Botoes = new ui::Panel(this, QStringLiteral("Panel_Botoes"), this);
    Panel_Botoes->SetAlign(ui::alBottom);
    Panel_Botoes->SetHeight(36);
    Panel_Botoes->SetBevelOuter(ui::bvNone);
    B_OK = new ui::SpeedButton(this, QStringLiteral("B_OK"), Panel_Botoes);
    B_OK->SetCaption(QStringLiteral("OK"));
    B_OK->SetBounds(340, 5, 80, 26);
    B_Cancela = new ui::SpeedButton(this, QStringLiteral("B_Cancela"), Panel_Botoes);
    B_Cancela->SetCaption(QStringLiteral("Cancela"));
    B_Cancela->SetBounds(428, 5, 80, 26);

    DBGrid1 = new ui::DBGrid(this, QStringLiteral("DBGrid1"), this);
    DBGrid1->SetAlign(ui::alClient);
    DBGrid1->SetReadOnly(true);
    DBGrid1->SetOptions(DBGrid1->Options() | ui::dgRowSelect);
    DBGrid1->SetDataSource(DataSource1);

    PopupMenu1 = new ui::PopupMenu(this, QStringLiteral("PopupMenu1"));
    Pesquisar1 = PopupMenu1->AddItem(QStringLiteral("Pesquisar1"), QStringLiteral("&Pesquisar"), QStringLiteral("F3"),
                                     [this](ui::Component&) {
                                         if (Panel_Pesquisa->Visible()) B_Pesquisa->Click();
                                     });
    OK1 = PopupMenu1->AddItem(QStringLiteral("OK1"), QStringLiteral("OK"), QStringLiteral("Enter"),
                              [this](ui::Component&) { B_OK->Click(); });
    Cancela1 = PopupMenu1->AddItem(QStringLiteral("Cancela1"), QStringLiteral("Cancela"), QStringLiteral("Esc"),
                                   [this](ui::Component&) { B_Cancela->Click(); });
    DBGrid1->SetPopupMenu(PopupMenu1);
    PopupMenu2 = new ui::PopupMenu(this, QStringLiteral("PopupMenu2"));
    Localizar1 = PopupMenu2->AddItem(QStringLiteral("Localizar1"), QStringLiteral("&Localizar"), QStringLiteral("Enter"),
                                     [this](ui::Component&) {
                                         B_Pesquisa->Click();
                                         if (Visible() && DBGrid1->CanFocus()) DBGrid1->SetFocus();
                                     });
    Panel_Pesquisa->SetPopupMenu(PopupMenu2);

    // The button handlers are virtual and called through this, so an override in a derived class
    // takes effect without rewiring.
    B_Pesquisa->OnClick = [this](ui::Component& s) { B_PesquisaClick(s); };
    B_OK->OnClick = [this](ui::Component& s) { B_OKClick(s); };
    B_Cancela->OnClick = [this](ui::Component& s) { B_CancelaClick(s); };
    DBGrid1->OnDblClick = [this](ui::Component&) { B_OK->Click(); };
    DBGrid1->OnTitleClick = [this](ui::DBGridColumn* c) { DBGrid1TitleClick(c); };
    OnShow = [this](ui::Component& s) { FormShow(s); };
}

TF_PesquisaGlobal::~TF_PesquisaGlobal() {
    // query_ and dataSource_ are destroyed before the ui::Form base, which owns the grid;
    // detaching first keeps the grid from pointing at a destroyed source.
    DBGrid1->SetDataSource(nullptr);
}

void TF_PesquisaGlobal::Open(QVariant& Result) {
    // Cleared first, so Cancel, an empty query or an exception all leave Null.
    Result = QVariant();
    Query->SetDatabase(&Data_Base());
    try {
        // OK over a closed or empty query counts as no choice, since there is no current row to
        // read.
        if (ShowModal() == ui::mrOk && Query->Active() && !Query->IsEmpty()) {
            // Replaced only on a valid OK: after a Cancel, GetResults still answers from the
            // earlier choice.
            Results.clear();
            for (int i = 0; i < Query->FieldCount(); ++i) Results << Query->Fields(i)->Value();
            // ResultField is 1-based and must lie between 1 and FieldCount: 1 reads Fields(0).
            Result = Query->Fields(ResultField - 1)->Value();
        }
    } catch (...) {
        Query->Close();
        throw;
    }
    Query->Close();
}

QVariant TF_PesquisaGlobal::GetResults(int index) const {
    // An index outside 1..Results.size() gives Null, also before the first choice.
    return index >= 1 && index <= Results.size() ? Results[index - 1] : QVariant();
}

void TF_PesquisaGlobal::FormShow(ui::Component&) {
    Word_Search->Clear();
    Panel_Pesquisa->SetVisible(WordSearch);
    Pesquisar1->SetEnabled(WordSearch);
    Localizar1->SetEnabled(WordSearch);
    // Pressed even when the panel is hidden, because this is what opens the query. The word is
    // cleared beforehand so that a word left from the last use does not filter the new lookup.
    B_Pesquisa->Click();
    if (WordSearch && Word_Search->CanFocus()) Word_Search->SetFocus();
}

void TF_PesquisaGlobal::B_PesquisaClick(ui::Component&) {
    ui::ScreenCursorGuard ampulheta;
    // The word is bound in upper case without outer blanks (" silva " becomes "SILVA"), so the
    // caller's SQL has to compare it with an upper-cased column.
    const QString valor = Word_Search->Text().toUpper().trimmed();
    const Semelhanca semelhanca = RadioButton2->Checked()   ? Semelhanca::Iniciado
                                  : RadioButton3->Checked() ? Semelhanca::Finalizado
                                                            : Semelhanca::Contendo;
    const QString padrao = PadraoLike(semelhanca, valor);
    Query->Close();
    // A select without the parameter is valid: it is simply reopened and the typed word has no
    // effect.
    if (data::Param* p = Query->Params().FindParam(QStringLiteral("WordSearch"))) {
        p->SetDataType(data::ftString);
        p->SetValue(padrao);
    }
    Query->Open();
}

void TF_PesquisaGlobal::B_OKClick(ui::Component&) {
    SetModalResult(ui::mrOk);
}

void TF_PesquisaGlobal::B_CancelaClick(ui::Component&) {
    SetModalResult(ui::mrCancel);
}

void TF_PesquisaGlobal::DBGrid1TitleClick(ui::DBGridColumn* column) {
    OrdenaColunaSQL(DBGrid1, column);
}

QString SqlOrdenaColuna(const QString& sql, const QString& quotedField) {
    // The first "where" and the first "order by" found are taken as the clauses, so neither may
    // occur earlier in a name, a literal or a subquery.
    const int onde = sql.indexOf(QLatin1String("where"), 0, Qt::CaseInsensitive);
    const int ordem = sql.indexOf(QLatin1String("order by"), 0, Qt::CaseInsensitive);
    int corte = sql.size();
    if (onde >= 0) corte = onde;
    if (ordem >= 0 && ordem < corte) corte = ordem;
    const QString inicio = sql.left(corte);
    QString condicao;
    // 5 is the length of "where". In "SELECT A FROM T where A > 1 order by B" the words start at
    // 16 and 28, so mid(21, 7) yields " A > 1 ", trimmed to "A > 1".
    if (onde >= 0 && (ordem < 0 || onde < ordem))
        condicao = sql.mid(onde + 5, (ordem >= 0 ? ordem : sql.size()) - onde - 5).trimmed();
    const QString ordemAtual = ordem >= 0 ? sql.mid(ordem + 8).trimmed() : QString();

    QString r = inicio;
    if (!condicao.isEmpty()) r += QStringLiteral(" where ") + condicao;
    if (ordemAtual != quotedField) {
        const QString asc = QStringLiteral(" ASC /* ORDER ASC */");
        // The match is exact, including case and the trailing marker, so it recognises the
        // ordering written here. A caller's own "ORDER BY" in capitals is replaced by the
        // ascending form first.
        if (sql.contains(QStringLiteral(" order by ") + quotedField + asc))
            r += QStringLiteral(" order by ") + quotedField + QStringLiteral(" DESC /* ORDER DESC */");
        else
            r += QStringLiteral(" order by ") + quotedField + asc;
    }
    return r;
}

void OrdenaColunaSQL(ui::DBGrid* grid, ui::DBGridColumn* column) {
    // Without a grid, a column or a query behind the column, the click does nothing.
    if (!grid || !column) return;
    data::Query* query = QueryDaColuna(column);
    if (!query) return;
    const QString antigo = query->SQL().Text();
    data::Params parametros;
    // Copied before the text changes, so the values can be put back on either path, with the new
    // text or with the old one.
    parametros.Assign(query->Params());
    ui::ScreenCursorGuard ampulheta;
    try {
        query->SQL().SetText(SqlOrdenaColuna(antigo, CampoEntreAspas(column->FieldName)));
        query->Params().AssignValues(parametros);
        query->Close();
        query->Open();
    } catch (const std::exception&) {
        ui::MessageDlg(QStringLiteral("Erro no filtro!"), ui::mtError, {ui::mbOK});
        query->Close();
        query->SQL().SetText(antigo);
        query->Params().AssignValues(parametros);
        // This reopening is outside the try block, so if the old text fails as well, the exception
        // reaches the caller.
        query->Open();
    }
}
