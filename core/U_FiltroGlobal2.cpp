/*
 * Turns rows of criteria into the WHERE lines of a list query. The dialog keeps one row per
 * condition in a cached query that starts empty; on OK, Aplica copies the rows into plain structs
 * and MontaFiltro writes them as SQL text plus bound parameters, with ValorDoFiltro converting the
 * typed values. The result is opened on QryTeste first, and the list query is changed only after
 * that succeeds. Filtro must run before Aplica, because it records the list query, its SQL lines
 * and its parameter values, and the rebuilding starts from that record.
 */
#include "core/U_FiltroGlobal2.h"

#include "core/U_DataModule_Library.h"
#include "core/U_OrdenaTitulo.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/SysUtils.h"
#include "platform/ui/Dialogs.h"

namespace {

bool CampoTexto(data::TFieldType t) {
    return t == data::ftString || t == data::ftFixedChar || t == data::ftWideString || t == data::ftMemo;
}

bool CampoData(data::TFieldType t) {
    return t == data::ftDate || t == data::ftDateTime || t == data::ftTime;
}

int UltimaLinhaCom(const QStringList& linhas, const QString& marcador) {
    for (int i = linhas.size() - 1; i > 0; --i)
        if (linhas[i].contains(marcador)) return i;
    return -1;
}

}  // namespace

// valor and tipo are set together so that the bind type fits the value. On a numeric field "12"
// gives 12.0 as ftFloat, while "abc" stays text as ftString. When false is returned both are left
// as they were.
bool ValorDoFiltro(data::TFieldType tipoCampo, const QString& texto, const QString& formatoData, QVariant& valor,
                   data::TFieldType& tipo) {
    if (CampoTexto(tipoCampo)) {
        valor = texto;
        tipo = data::ftString;
    } else if (CampoData(tipoCampo)) {
        QDate data;
        if (!rtl::TryStrToDate(texto, data)) {
            ui::MessageDlg(QStringLiteral("Data Inválida!") + QLatin1Char('\n') + formatoData, ui::mtError, {ui::mbOK});
            return false;
        }
        // The day is bound as its midnight, so a field that also holds a time equals it only at
        // 00:00.
        valor = QDateTime(data, QTime(0, 0));
        tipo = data::ftDateTime;
    } else {
        double numero = 0;
        if (rtl::TryStrToFloat(texto, numero)) {
            valor = numero;
            tipo = data::ftFloat;
        } else {
            // Text that is no number is not refused here; the test run in Aplica shows whether the
            // database accepts it.
            valor = texto;
            tipo = data::ftString;
        }
    }
    return true;
}

bool MontaFiltro(const QStringList& linhas, const std::vector<CriterioFiltro>& criterios, const data::Dataset& tabela,
                 FiltroMontado& filtro) {
    filtro = FiltroMontado();
    QStringList cabeca = linhas;
    // The ordering is cut first; the WHERE cut below drops everything after its marker and would
    // take the ordering with it.
    const int ordem = UltimaLinhaCom(cabeca, MarcadorOrderBy);
    if (ordem > 0) {
        // The marker line stays in Ordem, so the next filtering of the same query can find it
        // again.
        filtro.Ordem = cabeca.mid(ordem);
        cabeca = cabeca.mid(0, ordem);
    }
    const int onde = UltimaLinhaCom(cabeca, MarcadorWhere);
    if (onde > 0) cabeca = cabeca.mid(0, onde);

    const QString formato = QStringLiteral("Formato válido : DD/MM/AAAA");
    // Adds one parameter and returns its placeholder. The number comes from the list size, so
    // names run FILTRO_1, FILTRO_2 and so on across all criteria. The parameter is stored even
    // when the conversion fails; the caller then gives up on the whole filter.
    auto parametro = [&](const data::Field* campo, const QString& texto, bool& ok) {
        ParametroFiltro p;
        p.Nome = QStringLiteral("FILTRO_%1").arg(filtro.Parametros.size() + 1);
        ok = ValorDoFiltro(campo ? campo->DataType() : data::ftString, texto, formato, p.Valor, p.Tipo);
        filtro.Parametros.push_back(p);
        return QLatin1Char(':') + p.Nome;
    };

    bool primeiro = true;
    for (const CriterioFiltro& c : criterios) {
        QString conector;
        // The first criterion opens the WHERE, so its own connector is ignored. The marker is
        // written again because the old one was cut off with the conditions.
        if (primeiro) {
            cabeca << MarcadorWhere << QStringLiteral("WHERE ");
        } else {
            // Anything other than "OU", including an empty connector, joins with AND. No
            // parentheses are added, so AND binds tighter than OR in the result.
            conector = c.Conector.trimmed() == QLatin1String("OU") ? QStringLiteral("OR") : QStringLiteral("AND");
        }
        primeiro = false;
        const QString nomeCampo = c.Campo.trimmed();
        const data::Field* campo = tabela.FindField(nomeCampo);
        const QString operador = c.Operador.trimmed();
        const QString v1 = c.Valor1.trimmed();
        const QString v2 = c.Valor2.trimmed();
        bool ok = true;
        QString sqlOperador;
        QString valores;
        static const QHash<QString, QString> comparacoes{
            {QStringLiteral("IGUAL"), QStringLiteral("=")},        {QStringLiteral("DIFERENTE"), QStringLiteral("<>")},
            {QStringLiteral("MAIOR"), QStringLiteral(">")},        {QStringLiteral("MAIOR IGUAL"), QStringLiteral(">=")},
            {QStringLiteral("MENOR"), QStringLiteral("<")},        {QStringLiteral("MENOR IGUAL"), QStringLiteral("<=")}};
        static const QHash<QString, Semelhanca> semelhancas{{QStringLiteral("INICIADO"), Semelhanca::Iniciado},
                                                            {QStringLiteral("FINALIZADO"), Semelhanca::Finalizado},
                                                            {QStringLiteral("CONTENDO"), Semelhanca::Contendo}};
        // These keys must match the items of DBComboBox3 letter for letter; an operator found in
        // no branch ends in the exception below.
        if (comparacoes.contains(operador)) {
            sqlOperador = comparacoes.value(operador);
            valores = parametro(campo, v1, ok);
        } else if (semelhancas.contains(operador)) {
            sqlOperador = QStringLiteral("LIKE");
            // No field is passed, so the pattern is bound as text whatever the field's type; a
            // number or date conversion would reject it or lose its wildcards.
            valores = parametro(nullptr, PadraoLike(semelhancas.value(operador), v1), ok);
        } else if (operador == QLatin1String("ENTRE")) {
            sqlOperador = QStringLiteral("BETWEEN");
            valores = parametro(campo, v1, ok);
            // The second value is converted only if the first was good, so a bad date shows one
            // message, not two. Two good values give ":FILTRO_1 AND :FILTRO_2".
            if (ok) valores += QStringLiteral(" AND ") + parametro(campo, v2, ok);
        } else if (operador == QLatin1String("DENTRO")) {
            sqlOperador = QStringLiteral("IN");
            QStringList itens;
            // The comma always separates items: "1, 2,3" becomes (:FILTRO_1,:FILTRO_2,:FILTRO_3).
            // An empty text still yields one empty item, so the parentheses are not left empty.
            for (const QString& item : v1.split(QLatin1Char(','))) {
                itens << parametro(campo, item.trimmed(), ok);
                if (!ok) break;
            }
            valores = QLatin1Char('(') + itens.join(QLatin1Char(',')) + QLatin1Char(')');
        } else if (operador == QLatin1String("NULO")) {
            // Takes no value, so no parameter is created and valores stays empty.
            sqlOperador = QStringLiteral("IS NULL");
        } else {
            throw rtl::Exception(QStringLiteral("Operador inválido: ") + operador);
        }
        // Cabeca has not been filled yet at this point, so a filter that failed holds no
        // statement.
        if (!ok) return false;
        cabeca << conector + QStringLiteral("  ") + CampoEntreAspas(nomeCampo) + QLatin1Char(' ') + sqlOperador +
                      QLatin1Char(' ') + valores;
    }
    filtro.Cabeca = cabeca;
    return true;
}

// ---- TF_FiltroGlobal2 -----------------------------------------------------------------------------

TF_FiltroGlobal2::TF_FiltroGlobal2(ui::Component* owner, const QString& name) : TFilter5(owner, name) {
    SetCaption(QStringLiteral("Filtro"));
    SetClientWidth(640);
    SetClientHeight(340);

    // The select returns no rows and serves only to define the columns. The rpad lengths set how
    // much each one holds, for example 30 characters for a field name and 40 for a value. Padding
    // is why readers trim the texts.
    criterio_ = std::make_unique<data::Query>(&Data_Base(), QStringLiteral("Q_Criterio"));
    Q_Criterio = criterio_.get();
    Q_Criterio->SQL().Add(QStringLiteral(
        "select rpad(' ',2) CONECTOR, rpad(' ',30) CAMPO, rpad(' ',15) OPERADOR, rpad(' ',40) VALOR1, "
        "rpad(' ',40) VALOR2 from dual"));
    Q_Criterio->SQL().Add(QStringLiteral("where 1 = 0"));
    upd_ = std::make_unique<data::UpdateSQL>(QStringLiteral("UpdateSQL1"));
    UpdateSQL1 = upd_.get();
    // The criteria live in memory only: the statements do nothing.
    UpdateSQL1->InsertSQL().Add(QStringLiteral("/* insert */"));
    UpdateSQL1->ModifySQL().Add(QStringLiteral("/* update */"));
    UpdateSQL1->DeleteSQL().Add(QStringLiteral("/* delete */"));
    // Posted rows stay in the cache, which is what lets the grid edit a result that has no table
    // behind it.
    Q_Criterio->SetCachedUpdates(true);
    Q_Criterio->SetUpdateObject(UpdateSQL1);
    ds_ = std::make_unique<data::DataSource>(Q_Criterio, QStringLiteral("DS_Criterio"));
    DS_Criterio = ds_.get();
    teste_ = std::make_unique<data::Query>(&Data_Base(), QStringLiteral("QryTeste"));
    QryTeste = teste_.get();

    auto rotulo = [this](const QString& nome, const QString& texto, int x, int y) {
        auto* l = new ui::Label(this, nome, this);
        l->SetCaption(texto);
        // As wide as its caption, so it runs into no neighbour.
        l->SetBounds(x, y, l->Width(), 14);
        return l;
    };
    Label1 = rotulo(QStringLiteral("Label1"), QStringLiteral("Critério de Seleção"), 8, 44);
    Label2 = rotulo(QStringLiteral("Label2"), QStringLiteral("Campo"), 72, 62);
    Label3 = rotulo(QStringLiteral("Label3"), QStringLiteral("Operador"), 250, 62);
    Label4 = rotulo(QStringLiteral("Label4"), QStringLiteral("Valor"), 370, 62);

    Panel_Criterio = new ui::Panel(this, QStringLiteral("Panel_Criterio"), this);
    Panel_Criterio->SetBounds(8, 78, 624, 28);
    Panel_Criterio->SetBevelOuter(ui::bvNone);
    DBComboBox1 = new ui::DBComboBox(this, QStringLiteral("DBComboBox1"), Panel_Criterio);
    DBComboBox1->SetBounds(0, 2, 56, 21);
    DBComboBox1->SetStyle(ui::csDropDownList);
    DBComboBox1->SetItems({QStringLiteral("E"), QStringLiteral("OU")});
    DBComboBox1->Bind(DS_Criterio, QStringLiteral("CONECTOR"));
    DBComboBox2 = new ui::DBComboBox(this, QStringLiteral("DBComboBox2"), Panel_Criterio);
    DBComboBox2->SetBounds(62, 2, 176, 21);
    DBComboBox2->SetStyle(ui::csDropDownList);
    DBComboBox2->Bind(DS_Criterio, QStringLiteral("CAMPO"));
    DBComboBox3 = new ui::DBComboBox(this, QStringLiteral("DBComboBox3"), Panel_Criterio);
    DBComboBox3->SetBounds(242, 2, 116, 21);
    DBComboBox3->SetStyle(ui::csDropDownList);
    DBComboBox3->SetSorted(true);
    // MontaFiltro, OperadorChange and AtualizaEdicao compare against these exact texts, so a
    // change here has to be made there as well.
    DBComboBox3->SetItems({QStringLiteral("CONTENDO"), QStringLiteral("DENTRO"), QStringLiteral("DIFERENTE"),
                           QStringLiteral("ENTRE"), QStringLiteral("FINALIZADO"), QStringLiteral("IGUAL"),
                           QStringLiteral("INICIADO"), QStringLiteral("MAIOR"), QStringLiteral("MAIOR IGUAL"),
                           QStringLiteral("MENOR"), QStringLiteral("MENOR IGUAL"), QStringLiteral("NULO")});
    DBComboBox3->Bind(DS_Criterio, QStringLiteral("OPERADOR"));
    DBEdit1 = new ui::DBEdit(this, QStringLiteral("DBEdit1"), Panel_Criterio);
    DBEdit1->SetBounds(362, 2, 126, 21);
    DBEdit1->Bind(DS_Criterio, QStringLiteral("VALOR1"));
    DBEdit2 = new ui::DBEdit(this, QStringLiteral("DBEdit2"), Panel_Criterio);
    DBEdit2->SetBounds(492, 2, 126, 21);
    DBEdit2->Bind(DS_Criterio, QStringLiteral("VALOR2"));

    DBCtrlGrid1 = new ui::DBGrid(this, QStringLiteral("DBCtrlGrid1"), this);
    // Eight rows and a title of 22 pixels each make 198, so the grid ends at 308, just above the
    // buttons at 312.
    DBCtrlGrid1->SetBounds(8, 110, 624, 8 * 22 + 22);
    DBCtrlGrid1->SetReadOnly(true);
    DBCtrlGrid1->SetDataSource(DS_Criterio);

    DBNavigator1 = new ui::Panel(this, QStringLiteral("DBNavigator1"), this);
    DBNavigator1->SetBounds(8, 312, 60, 26);  // under the grid's eight rows
    DBNavigator1->SetBevelOuter(ui::bvNone);
    nbInsert = new ui::SpeedButton(this, QStringLiteral("nbInsert"), DBNavigator1);
    nbInsert->SetCaption(QStringLiteral("+"));
    nbInsert->SetBounds(0, 0, 28, 26);
    nbDelete = new ui::SpeedButton(this, QStringLiteral("nbDelete"), DBNavigator1);
    nbDelete->SetCaption(QStringLiteral("-"));
    nbDelete->SetBounds(30, 0, 28, 26);
    nbInsert->OnClick = [this](ui::Component&) { Q_Criterio->Insert(); };
    // No confirmation before deleting a criterion.
    nbDelete->OnClick = [this](ui::Component&) {
        if (Q_Criterio->Active() && !Q_Criterio->IsEmpty()) Q_Criterio->Delete();
    };

    Q_Criterio->OnNewRecord = [this](data::Dataset& d) { Q_CriterioNewRecord(d); };
    // The field's handler is attached on opening, when the fields exist, and again at each
    // reopening.
    Q_Criterio->AfterOpen = [this](data::Dataset& d) {
        d.FieldByName(QStringLiteral("OPERADOR"))->OnChange = [this](data::Field& f) { OperadorChange(f); };
    };
    DS_Criterio->OnDataChange = [this](data::DataSource&, data::Field*) { AtualizaEdicao(); };
    // Opened last: the handlers above must be in place, and AtualizaEdicao uses the edits created
    // earlier.
    Q_Criterio->Open();
}

TF_FiltroGlobal2::~TF_FiltroGlobal2() {
    // Handlers and grid are detached before closing, so that no notification reaches a
    // half-destroyed form. The data source is a member and is destroyed before the base class
    // part, so the grid must not keep pointing to it.
    DS_Criterio->OnDataChange = nullptr;
    DBCtrlGrid1->SetDataSource(nullptr);
    Q_Criterio->Close();
    Q_Criterio->AfterOpen = nullptr;
    Q_Criterio->OnNewRecord = nullptr;
}

void TF_FiltroGlobal2::Q_CriterioNewRecord(data::Dataset& d) {
    d.FieldByName(QStringLiteral("CONECTOR"))->SetAsString(QStringLiteral("E"));
    d.FieldByName(QStringLiteral("OPERADOR"))->SetAsString(QStringLiteral("IGUAL"));
    data::Field* campo = d.FieldByName(QStringLiteral("CAMPO"));
    // CampoDefault is the list's first field once Filtro has run, and empty before that. A field
    // already chosen is kept.
    if (campo->AsString().trimmed().isEmpty()) campo->SetAsString(CampoDefault);
}

// Drops values the new operator does not use, so none lingers in an edit that has become
// read-only. Going from ENTRE to IGUAL clears VALOR2; going to NULO clears both.
void TF_FiltroGlobal2::OperadorChange(data::Field& field) {
    const QString operador = field.AsString().trimmed();
    data::Dataset* d = field.DataSet();
    if (operador == QLatin1String("NULO")) d->FieldByName(QStringLiteral("VALOR1"))->Clear();
    if (operador != QLatin1String("ENTRE")) d->FieldByName(QStringLiteral("VALOR2"))->Clear();
    AtualizaEdicao();
}

// Runs on moving between rows as well as on an operator change, because the two edits serve
// whichever row is current. VALOR1 is locked for NULO, and VALOR2 is open only for ENTRE.
void TF_FiltroGlobal2::AtualizaEdicao() {
    if (!Q_Criterio->Active()) return;
    const QString operador = Q_Criterio->FieldByName(QStringLiteral("OPERADOR"))->AsString().trimmed();
    const bool nulo = operador == QLatin1String("NULO");
    DBEdit1->SetReadOnly(nulo);
    DBEdit1->SetCursor(nulo ? ui::crNo : ui::crDefault);
    const bool entre = operador == QLatin1String("ENTRE");
    DBEdit2->SetReadOnly(!entre);
    DBEdit2->SetCursor(entre ? ui::crDefault : ui::crNo);
}

// The pointer is kept, not owned, so MTable must outlive the dialog. Text and parameter values are
// recorded here, and Aplica builds from them on each attempt; a second try after an error
// therefore does not pile conditions on the first.
void TF_FiltroGlobal2::Filtro(data::Query* MTable) {
    mTable_ = MTable;
    const QStringList campos = MTable->GetFieldNames();
    DBComboBox2->SetItems(campos);
    CampoDefault = campos.isEmpty() ? QString() : campos.first();
    ParametersValues.clear();
    for (int i = 0; i < MTable->ParamCount(); ++i) ParametersValues << MTable->Params()[i].Value();
    linhas_ = MTable->SQL().Lines();
    if (!Q_Criterio->Active()) Q_Criterio->Open();
    Q_Criterio->First();
    // Reset before showing, so that leaving without a successful Aplica reads as false.
    OK = false;
    ShowModal();
}

void TF_FiltroGlobal2::SpeedButton2Click(ui::Component& sender) {
    // Taking the focus away lets an edit still being typed in pass its text to the field before
    // Aplica posts the row.
    SetActiveControl(nullptr);
    if (Aplica()) TFilter5::SpeedButton2Click(sender);
}

// Returns false with the list query untouched when the criteria fail the test. The test must come
// first, since closing and rewriting the list cannot be undone here.
bool TF_FiltroGlobal2::Aplica() {
    data::Query* tabela = mTable_;
    if (!tabela) return false;
    // A row still being edited would otherwise be missing from the walk below or read half done.
    if (Q_Criterio->State() == data::dsEdit || Q_Criterio->State() == data::dsInsert) Q_Criterio->Post();

    std::vector<CriterioFiltro> criterios;
    const data::TBookmark atual = Q_Criterio->GetBookmark();
    Q_Criterio->First();
    while (!Q_Criterio->Eof()) {
        auto texto = [this](const char* nome) { return Q_Criterio->FieldByName(QLatin1String(nome))->AsString(); };
        criterios.push_back({texto("CONECTOR"), texto("CAMPO"), texto("OPERADOR"), texto("VALOR1"), texto("VALOR2")});
        Q_Criterio->Next();
    }
    // Puts the user back on the row they were on; the check covers an empty grid, where there is
    // no row to return to.
    if (Q_Criterio->BookmarkValid(atual)) Q_Criterio->GotoBookmark(atual);

    FiltroMontado filtro;
    // The date message has already been shown, so the silent exception just stops the click before
    // the base handler runs.
    if (!MontaFiltro(linhas_, criterios, *tabela, filtro)) rtl::Abort();

    // Binds by name, for the test query and the list alike. The recorded values go first and the
    // criteria second: a list filtered before already has a FILTRO_1 among its recorded
    // parameters, and the new value must replace the old one.
    auto parametriza = [&](data::Query& q) {
        // The second bound matters when the list itself is passed in, as its new text may have
        // fewer parameters than were recorded.
        for (int i = 0; i < ParametersValues.size() && i < tabela->ParamCount(); ++i) {
            if (data::Param* p = q.Params().FindParam(tabela->Params()[i].Name())) {
                p->SetDataType(tabela->Params()[i].DataType());
                p->SetValue(ParametersValues[i]);
            }
        }
        for (const ParametroFiltro& f : filtro.Parametros) {
            if (data::Param* p = q.Params().FindParam(f.Nome)) {
                p->SetDataType(f.Tipo);
                p->SetValue(f.Valor);
            }
        }
    };

    QStringList teste = filtro.Cabeca;
    // The database checks names, operators and types while a false condition holds back the rows.
    // Without criteria no WHERE was written, so the line brings its own.
    teste << (criterios.empty() ? QStringLiteral("WHERE 1 = 0") : QStringLiteral("AND 1 = 0"));
    bool valido = true;
    try {
        QryTeste->Close();
        QryTeste->SQL().Assign(teste);
        parametriza(*QryTeste);
        QryTeste->Open();
        QryTeste->Close();
    } catch (const std::exception&) {
        // Any failure counts as a bad criterion; the message waits until the handler has been
        // left.
        valido = false;
    }
    if (!valido) {
        ui::MessageDlg(QStringLiteral("Erro no Critério de Seleção!"), ui::mtError, {ui::mbOK});
        return false;
    }
    tabela->Close();
    // The ordering lines rejoin the statement here, after the conditions.
    tabela->SQL().Assign(filtro.Cabeca + filtro.Ordem);
    parametriza(*tabela);
    tabela->Open();
    OK = true;
    return true;
}
