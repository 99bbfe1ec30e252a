/*
 * Builds a select around the caller's query from a condition and an ordering the user puts
 * together. Filtro copies the query's parameters into parametros_, then shows the form or goes
 * straight to B_OKClick. The comparison, pattern and period buttons register each typed value as a
 * parameter and append only its placeholder to MemoWhere. MontaResultado tries the statement on
 * the database before it fills ResultCommand, ParametersValues and ParametersCount, and Filtro
 * returns the new text only after that succeeded. The constructor creates its query on
 * Data_Base(), so the data module must exist first.
 */
#include "core/U_FiltroGlobal.h"

#include "core/U_DataModule_Library.h"
#include "core/U_OrdenaTitulo.h"
#include "platform/data/Strings.h"
#include "platform/hostdb/Connection.h"
#include "platform/rtl/Exceptions.h"
#include "platform/ui/Dialogs.h"

// Reads the condition once, tracking the open quote and the parenthesis depth. It accepts the text
// only if both end closed and no semicolon or comment opener stands outside quotes; empty text
// passes. "A = 1) or (B = 2" is refused: the depth goes from 0 to -1 at the first parenthesis,
// although the counts are equal at the end.
bool CondicaoFechada(const QString& condicao) {
    int nivel = 0;
    QChar aspas;
    for (int i = 0; i < condicao.size(); ++i) {
        const QChar c = condicao[i];
        // Inside quotes only the same quote character matters, so 'a;b--(' counts as plain text.
        if (!aspas.isNull()) {
            if (c == aspas) aspas = QChar();  // a doubled quote closes and opens again
            continue;
        }
        // A null character marks the end of the text, so a single '-' or '/' in last place opens
        // no comment.
        const QChar proximo = i + 1 < condicao.size() ? condicao[i + 1] : QChar();
        if (c == QLatin1Char('\'') || c == QLatin1Char('"'))
            aspas = c;
        else if (c == QLatin1Char('('))
            ++nivel;
        else if (c == QLatin1Char(')')) {
            // Tested at each closing parenthesis and not just at the end, because this one would
            // close the parenthesis MontaResultado puts around the condition.
            if (--nivel < 0) return false;
        } else if (c == QLatin1Char(';'))
            return false;
        else if ((c == QLatin1Char('-') && proximo == QLatin1Char('-')) ||
                 (c == QLatin1Char('/') && proximo == QLatin1Char('*')))
            return false;
    }
    return aspas.isNull() && nivel == 0;
}

// CommaText quotes an item that contains a space, which puts the direction inside the quotes. The
// item DATA desc comes out as "DATA desc", and the replacement turns it into "DATA" desc: a quoted
// column name followed by its direction.
QString OrdemDaLista(const QStringList& itens) {
    data::Strings lista;
    lista.Assign(itens);
    return lista.CommaText().replace(QStringLiteral(" desc\""), QStringLiteral("\" desc"));
}

TF_FiltroGlobal::TF_FiltroGlobal(ui::Component* owner, const QString& name) : TFilter(owner, name) {
    SetCaption(QStringLiteral("Filtro"));
    // Wide enough for the operator buttons to show "Finalizado por" whole in our font.
    SetClientWidth(620);
    SetClientHeight(380);
    // query1_ owns the test query; Query1 is a plain pointer to the same object and must not be
    // deleted.
    query1_ = std::make_unique<data::Query>(&Data_Base(), QStringLiteral("Query1"));
    Query1 = query1_.get();

    PageControl1 = new ui::PageControl(this, QStringLiteral("PageControl1"), this);
    PageControl1->SetAlign(ui::alClient);
    TabSheet1 = new ui::TabSheet(this, QStringLiteral("TabSheet1"), PageControl1);
    TabSheet1->SetCaption(QStringLiteral("Critério de Seleção"));
    TabSheet2 = new ui::TabSheet(this, QStringLiteral("TabSheet2"), PageControl1);
    TabSheet2->SetCaption(QStringLiteral("Classificação"));

    auto rotulo = [this](const QString& nome, const QString& texto, ui::Control* pai, int x, int y) {
        auto* l = new ui::Label(this, nome, pai);
        l->SetCaption(texto);
        l->SetBounds(x, y, 150, 14);
        return l;
    };
    Label1 = rotulo(QStringLiteral("Label1"), QStringLiteral("Campos disponíveis"), TabSheet1, 8, 6);
    ListFieldWhere = new ui::ListBox(this, QStringLiteral("ListFieldWhere"), TabSheet1);
    ListFieldWhere->SetSorted(true);
    ListFieldWhere->SetBounds(8, 22, 160, 270);
    Label2 = rotulo(QStringLiteral("Label2"), QStringLiteral("Critério"), TabSheet1, 176, 6);
    MemoWhere = new ui::Memo(this, QStringLiteral("MemoWhere"), TabSheet1);
    MemoWhere->SetBounds(176, 22, 424, 120);
    B_Limpar = new ui::Button(this, QStringLiteral("B_Limpar"), TabSheet1);
    B_Limpar->SetCaption(QStringLiteral("&Limpar"));
    B_Limpar->SetBounds(176, 146, 80, 25);
    B_Restaurar = new ui::Button(this, QStringLiteral("B_Restaurar"), TabSheet1);
    B_Restaurar->SetCaption(QStringLiteral("&Restaurar"));
    B_Restaurar->SetBounds(262, 146, 80, 25);
    GroupBox1 = new ui::GroupBox(this, QStringLiteral("GroupBox1"), TabSheet1);
    GroupBox1->SetCaption(QStringLiteral("Operadores"));
    GroupBox1->SetBounds(176, 176, 424, 116);
    int n = 0;
    // Places the buttons five to a row in the order of the calls below, so inserting one shifts
    // those after it. B_Contendo is the eighth, with n = 7: column 2, row 1, which gives x = 8 + 2
    // * 82 = 172 and y = 18 + 30 = 48.
    auto operador = [this, &n](const QString& nome, const QString& texto, const QString& dica) {
        auto* b = new ui::SpeedButton(this, nome, GroupBox1);
        b->SetCaption(texto);
        b->SetHint(dica);
        b->SetShowHint(!dica.isEmpty());
        b->SetBounds(8 + (n % 5) * 82, 18 + (n / 5) * 30, 80, 25);
        ++n;
        return b;
    };
    B_Igual = operador(QStringLiteral("B_Igual"), QStringLiteral("="), QStringLiteral("Igual"));
    B_Diferente = operador(QStringLiteral("B_Diferente"), QStringLiteral("<>"), QStringLiteral("Diferente"));
    B_Menor = operador(QStringLiteral("B_Menor"), QStringLiteral("<"), QStringLiteral("Menor"));
    B_Maior = operador(QStringLiteral("B_Maior"), QStringLiteral(">"), QStringLiteral("Maior"));
    B_MenorIgual = operador(QStringLiteral("B_MenorIgual"), QStringLiteral("<="), QStringLiteral("Menor ou Igual"));
    B_MaiorIgual = operador(QStringLiteral("B_MaiorIgual"), QStringLiteral(">="), QStringLiteral("Maior ou Igual"));
    B_Iniciado = operador(QStringLiteral("B_Iniciado"), QStringLiteral("Iniciado por"), QString());
    B_Contendo = operador(QStringLiteral("B_Contendo"), QStringLiteral("Contendo"), QString());
    B_Finalizado = operador(QStringLiteral("B_Finalizado"), QStringLiteral("Finalizado por"), QString());
    B_Periodo = operador(QStringLiteral("B_Periodo"), QStringLiteral("Período"), QString());
    B_E = operador(QStringLiteral("B_E"), QStringLiteral("E"), QString());
    B_OU = operador(QStringLiteral("B_OU"), QStringLiteral("OU"), QString());
    B_AbreParenteses = operador(QStringLiteral("B_AbreParenteses"), QStringLiteral("("), QStringLiteral("Abre Parênteses"));
    B_FechaParenteses = operador(QStringLiteral("B_FechaParenteses"), QStringLiteral(")"), QStringLiteral("Fecha Parênteses"));

    Label3 = rotulo(QStringLiteral("Label3"), QStringLiteral("Campos disponíveis"), TabSheet2, 8, 6);
    ListFieldOrder = new ui::ListBox(this, QStringLiteral("ListFieldOrder"), TabSheet2);
    ListFieldOrder->SetSorted(true);
    ListFieldOrder->SetBounds(8, 22, 200, 250);
    Label4 = rotulo(QStringLiteral("Label4"), QStringLiteral("Classificar por"), TabSheet2, 320, 6);
    ListFieldOrderSelect = new ui::ListBox(this, QStringLiteral("ListFieldOrderSelect"), TabSheet2);
    ListFieldOrderSelect->SetBounds(320, 22, 200, 250);
    B_Adiciona = new ui::Button(this, QStringLiteral("B_Adiciona"), TabSheet2);
    B_Adiciona->SetCaption(QStringLiteral("&Adiciona >>"));
    B_Adiciona->SetBounds(216, 80, 96, 25);
    B_Remove = new ui::Button(this, QStringLiteral("B_Remove"), TabSheet2);
    B_Remove->SetCaption(QStringLiteral("<< &Remove"));
    B_Remove->SetBounds(216, 112, 96, 25);
    ckDesc = new ui::CheckBox(this, QStringLiteral("ckDesc"), TabSheet2);
    ckDesc->SetCaption(QStringLiteral("Decrescente"));
    ckDesc->SetBounds(216, 150, 96, 17);
    PageControl1->SetActivePage(TabSheet1);

    B_Igual->OnClick = [this](ui::Component&) { Comparacao(QStringLiteral("="), QStringLiteral("Valor igual a")); };
    B_Diferente->OnClick = [this](ui::Component&) { Comparacao(QStringLiteral("<>"), QStringLiteral("Diferente de")); };
    B_Menor->OnClick = [this](ui::Component&) { Comparacao(QStringLiteral("<"), QStringLiteral("Menor que")); };
    B_Maior->OnClick = [this](ui::Component&) { Comparacao(QStringLiteral(">"), QStringLiteral("Maior que")); };
    B_MenorIgual->OnClick = [this](ui::Component&) { Comparacao(QStringLiteral("<="), QStringLiteral("Menor ou igual a")); };
    B_MaiorIgual->OnClick = [this](ui::Component&) { Comparacao(QStringLiteral(">="), QStringLiteral("Maior ou igual a")); };
    B_Iniciado->OnClick = [this](ui::Component&) { Semelhante(0, QStringLiteral("Iniciado por")); };
    B_Contendo->OnClick = [this](ui::Component&) { Semelhante(1, QStringLiteral("Contendo")); };
    B_Finalizado->OnClick = [this](ui::Component&) { Semelhante(2, QStringLiteral("Finalizado por")); };
    B_Periodo->OnClick = [this](ui::Component&) { Periodo(); };
    B_E->OnClick = [this](ui::Component&) { Acrescenta(QStringLiteral(" AND ")); };
    B_OU->OnClick = [this](ui::Component&) { Acrescenta(QStringLiteral(" OR ")); };
    B_AbreParenteses->OnClick = [this](ui::Component&) { Acrescenta(QStringLiteral(" ( ")); };
    B_FechaParenteses->OnClick = [this](ui::Component&) { Acrescenta(QStringLiteral(" ) ")); };
    B_Limpar->OnClick = [this](ui::Component&) { MemoWhere->Clear(); };
    // Puts back the text Filtro found when it was called. Values registered since then stay in
    // parametros_, and MontaResultado leaves out those the text does not name.
    B_Restaurar->OnClick = [this](ui::Component&) { MemoWhere->SetText(StrWhere); };
    B_Adiciona->OnClick = [this](ui::Component&) { AdicionaOrdem(); };
    ListFieldOrder->OnDblClick = [this](ui::Component&) { AdicionaOrdem(); };
    B_Remove->OnClick = [this](ui::Component&) { RemoveOrdem(); };
    ListFieldOrderSelect->OnDblClick = [this](ui::Component&) { RemoveOrdem(); };
}

TF_FiltroGlobal::~TF_FiltroGlobal() = default;

// MainTable must not be null. It is kept in MTable as a plain pointer, and the prompts look up
// field types through it, so the query has to outlive the dialog.
QString TF_FiltroGlobal::Filtro(data::Query* MainTable, bool Oculto) {
    MTable = MainTable;
    parametros_.clear();
    for (int i = 0; i < MTable->ParamCount(); ++i) {
        const data::Param& p = MTable->Params()[i];
        parametros_.push_back({p.Name(), p.Value(), p.DataType()});
    }
    // The caller's values win over what the query still holds from an earlier search.
    for (const ParametroFiltro& extra : ParametrosExtra) {
        // Names are compared without regard to case. An extra replaces the parameter of its name
        // and is added only when none matched: with P1 and P2 in the query, the extras p2 and P3
        // give P1, p2 and P3.
        bool substituido = false;
        for (ParametroFiltro& p : parametros_)
            if (p.Nome.compare(extra.Nome, Qt::CaseInsensitive) == 0) {
                p = extra;
                substituido = true;
            }
        if (!substituido) parametros_.push_back(extra);
    }
    ParametersCount = int(parametros_.size());
    ParametersValues.clear();
    // Each entry is value, name and type, in that order; MontaResultado reads the name back at
    // index 1. This full list stays in place if the filter is cancelled or refused.
    for (const ParametroFiltro& p : parametros_) ParametersValues << QVariantList{p.Valor, p.Nome, int(p.Tipo)};

    const QStringList campos = MTable->GetFieldNames();
    ListFieldWhere->SetItems(campos);
    // The ordering chosen in an earlier call is kept, so its fields, with or without " desc", are
    // held back from the available list.
    const QStringList escolhidos = ListFieldOrderSelect->Items();
    QStringList livres;
    for (const QString& c : campos)
        if (!escolhidos.contains(c) && !escolhidos.contains(c + QStringLiteral(" desc"))) livres << c;
    ListFieldOrder->SetItems(livres);
    StrWhere = MemoWhere->Text();

    // Reset because the form can be used again: a leftover mrOk would make a refused hidden run
    // return the previous ResultCommand.
    SetModalResult(ui::mrNone);
    // A hidden run skips the form, yet an error in the condition still shows its message box.
    if (Oculto)
        B_OKClick(*B_OK);
    else
        ShowModal();
    // After a cancel or a refusal the caller gets the text of its own query back.
    return ModalResult() == ui::mrOk ? ResultCommand : MTable->SQL().Text();
}

// Returns an empty string when nothing is selected, which the callers test before they prompt for
// a value.
QString TF_FiltroGlobal::CampoSelecionado() const {
    const int i = ListFieldWhere->ItemIndex();
    return i >= 0 ? ListFieldWhere->Items().at(i) : QString();
}

void TF_FiltroGlobal::Acrescenta(const QString& texto) {
    MemoWhere->SetText(MemoWhere->Text() + texto);
}

// Registers the value and returns its placeholder for the SQL text. The number is the first one
// free in the memo, the base select, the extra condition and parametros_: with only FILTRO_1 still
// in a memo kept from an earlier call, the next value becomes :FILTRO_2. Checking parametros_ as
// well matters when two values are registered before the memo changes, as in Periodo.
QString TF_FiltroGlobal::NovoParametro(const QVariant& valor, data::TFieldType tipo) {
    // A name neither the query nor an earlier prompt uses.
    const QString texto = MemoWhere->Text() + SQL_MAINTABLE + CONDICAO_EXTRA;
    const QStringList usados = data::ParseSqlParams(texto).names;
    QString nome;
    for (int n = 1;; ++n) {
        nome = QStringLiteral("FILTRO_%1").arg(n);
        bool livre = !usados.contains(nome, Qt::CaseInsensitive);
        for (const ParametroFiltro& p : parametros_)
            if (p.Nome.compare(nome, Qt::CaseInsensitive) == 0) livre = false;
        if (livre) break;
    }
    parametros_.push_back({nome, valor, tipo});
    return QLatin1Char(':') + nome;
}

// Appends one comparison to the memo: the quoted field name, the operator and a placeholder. The
// field's data type decides how the typed text is converted; a field MTable does not know is
// treated as text.
void TF_FiltroGlobal::Comparacao(const QString& operador, const QString& pergunta) {
    const QString campo = CampoSelecionado();
    if (campo.isEmpty()) {
        ui::MessageDlg(QStringLiteral("Selecione um campo disponível!"), ui::mtError, {ui::mbOK});
        return;
    }
    const QString texto = ui::InputBox(pergunta, QString(), QString());
    if (texto.isEmpty()) return;
    const data::Field* f = MTable ? MTable->FindField(campo) : nullptr;
    QVariant valor;
    data::TFieldType tipo = data::ftString;
    // Converted before a parameter is registered, so rejected input changes neither the memo nor
    // parametros_.
    if (!ValorDoFiltro(f ? f->DataType() : data::ftString, texto, QStringLiteral("Estilo válido : DD/MM/AAAA"), valor,
                       tipo))
        return;
    Acrescenta(QLatin1Char(' ') + CampoEntreAspas(campo) + QLatin1Char(' ') + operador + QLatin1Char(' ') +
               NovoParametro(valor, tipo));
}

// Here tipo picks the pattern: 0 for starts with, 1 for contains, 2 for ends with. The pattern is
// bound as text whatever the field's type. Unlike Comparacao and Periodo, this prompt raises an
// exception when no field is selected.
void TF_FiltroGlobal::Semelhante(int tipo, const QString& pergunta) {
    const QString campo = CampoSelecionado();
    if (campo.isEmpty()) throw rtl::Exception(QStringLiteral("Nenhum campo foi selecionado !"));
    const QString texto = ui::InputBox(pergunta, QString(), QString()).trimmed();
    if (texto.isEmpty()) return;
    QString valor = texto;
    if (tipo == 0) valor = PadraoLike(Semelhanca::Iniciado, texto);
    if (tipo == 1) valor = PadraoLike(Semelhanca::Contendo, texto);
    if (tipo == 2) valor = PadraoLike(Semelhanca::Finalizado, texto);
    Acrescenta(QLatin1Char(' ') + CampoEntreAspas(campo) + QStringLiteral(" like ") + NovoParametro(valor, data::ftString));
}

void TF_FiltroGlobal::Periodo() {
    const QString campo = CampoSelecionado();
    if (campo.isEmpty()) {
        ui::MessageDlg(QStringLiteral("Selecione um campo disponível!"), ui::mtError, {ui::mbOK});
        return;
    }
    const QString inicial = ui::InputBox(QStringLiteral("Valor Inicial"), QString(), QString());
    if (inicial.isEmpty()) return;
    const QString final_ = ui::InputBox(QStringLiteral("Valor Final"), QString(), QString());
    if (final_.isEmpty()) return;
    const data::Field* f = MTable ? MTable->FindField(campo) : nullptr;
    const data::TFieldType tipoCampo = f ? f->DataType() : data::ftString;
    const QString estilo = QStringLiteral("Estilo válido : DD/MM/AAAA");
    QVariant v1, v2;
    data::TFieldType t1 = data::ftString, t2 = data::ftString;
    // Both limits are converted before either is registered, so a rejected second value leaves no
    // stray first parameter.
    if (!ValorDoFiltro(tipoCampo, inicial, estilo, v1, t1) || !ValorDoFiltro(tipoCampo, final_, estilo, v2, t2)) return;
    // Separate statements keep the numbering in order, since C++ does not fix the order in which
    // the operands of + are evaluated. The first limit gets the lower number.
    const QString p1 = NovoParametro(v1, t1);
    const QString p2 = NovoParametro(v2, t2);
    Acrescenta(QLatin1Char(' ') + CampoEntreAspas(campo) + QStringLiteral(" BETWEEN ") + p1 + QStringLiteral(" AND ") + p2);
}

// Moves the selected field to the ordering, where the position in the list is the sort priority.
// Taking it out of the available list keeps it from being chosen twice. The direction is stored as
// the suffix " desc" on the item itself, which Filtro, RemoveOrdem and OrdemDaLista look for, so a
// change of the suffix has to reach all of them.
void TF_FiltroGlobal::AdicionaOrdem() {
    const int i = ListFieldOrder->ItemIndex();
    if (i < 0) return;
    QStringList livres = ListFieldOrder->Items();
    const QString campo = livres.takeAt(i);
    ListFieldOrder->SetItems(livres);
    ListFieldOrderSelect->AddItem(ckDesc->Checked() ? campo + QStringLiteral(" desc") : campo);
}

void TF_FiltroGlobal::RemoveOrdem() {
    const int i = ListFieldOrderSelect->ItemIndex();
    if (i < 0) return;
    QStringList escolhidos = ListFieldOrderSelect->Items();
    QString campo = escolhidos.takeAt(i);
    // The five characters are the space and "desc": "DATA desc" goes back to the available list as
    // "DATA".
    if (campo.endsWith(QStringLiteral(" desc"))) campo.chop(5);
    ListFieldOrderSelect->SetItems(escolhidos);
    ListFieldOrder->AddItem(campo);
}

// Composes two versions of the statement, resultado for the caller and teste for the check, and
// publishes the first only when the second has run. With the memo A = :FILTRO_1 or B = 2 and no
// extra condition, resultado ends in where (A = :FILTRO_1 or B = 2) and teste adds and 1 = 0. A
// refusal shows its reason and leaves ResultCommand and the parameter list as they were.
bool TF_FiltroGlobal::MontaResultado() {
    const QString memo = MemoWhere->Text();
    QString condicao;
    // The parentheses keep an OR in one part from reaching into the other part or into the 1 = 0
    // of the test: without them, a or b and 1 = 0 would still return the rows of a.
    if (!memo.trimmed().isEmpty() && !CONDICAO_EXTRA.trimmed().isEmpty())
        condicao = QLatin1Char('(') + memo + QStringLiteral(") AND (") + CONDICAO_EXTRA + QLatin1Char(')');
    else if (!memo.trimmed().isEmpty())
        condicao = QLatin1Char('(') + memo + QLatin1Char(')');
    else if (!CONDICAO_EXTRA.trimmed().isEmpty())
        condicao = QLatin1Char('(') + CONDICAO_EXTRA + QLatin1Char(')');

    // The base select becomes a derived table, so the condition and the ordering apply to its
    // result columns and any where clause of its own stays as it is.
    const QString base = QStringLiteral("SELECT * FROM ( ") + SQL_MAINTABLE + QStringLiteral(") X");
    QString ordem;
    if (ListFieldOrderSelect->Count() > 0)
        ordem = MarcadorOrderBy + QStringLiteral(" order by ") + OrdemDaLista(ListFieldOrderSelect->Items());
    const QString resultado = base + (condicao.isEmpty() ? QString() : QStringLiteral(" where ") + condicao) + ordem;
    // The false condition lets the database check the whole text, ordering included, without
    // returning rows.
    const QString teste = base + (condicao.isEmpty() ? QStringLiteral(" where 1 = 0")
                                                     : QStringLiteral(" where ") + condicao + QStringLiteral(" and 1 = 0")) +
                          ordem;

    // Returns false after the message, so that a failed check can return its result directly.
    auto erro = [](const QString& motivo) {
        ui::MessageDlg(QStringLiteral("Erro no filtro!") + QLatin1Char('\r') +
                           QStringLiteral("Verifique se o CRITÉRIO DE SELEÇÃO não possui erros.") + QLatin1Char('\r') +
                           motivo,
                       ui::mtError, {ui::mbOK});
        return false;
    };
    // The typed condition may only narrow the select: nothing after it, nothing that writes.
    // Each part on its own: the parentheses put around them must not close what the user opened.
    if (!CondicaoFechada(memo) || !CondicaoFechada(CONDICAO_EXTRA))
        return erro(QStringLiteral("O critério deve ser uma condição da consulta."));
    try {
        // Prepared first, so that a statement which is not a query is refused before the test
        // query is opened.
        if (!Data_Base().Connection().prepare(teste)->isQuery())
            return erro(QStringLiteral("O critério deve ser uma condição da consulta."));
        Query1->Close();
        Query1->SQL().SetText(teste);
        for (const ParametroFiltro& p : parametros_) {
            // Values whose condition was since deleted from the memo have no parameter in the text
            // and are skipped.
            if (data::Param* q = Query1->Params().FindParam(p.Nome)) {
                q->SetDataType(p.Tipo);
                q->SetValue(p.Valor);
            }
        }
        // Opened with the registered values bound, so that an error they cause shows here and not
        // later in the caller's query.
        Query1->Open();
        Query1->Close();
    } catch (const std::exception& e) {
        // Leaves the test query closed for the next attempt.
        Query1->Close();
        return erro(QString::fromUtf8(e.what()));
    }

    // The parameters the new text uses, in its order.
    ParametersValues.clear();
    // A name used more than once gets a single entry: for :A, :B, :A the list holds A and then B.
    // Names without a registered value get none.
    for (const QString& nome : data::ParseSqlParams(resultado).names) {
        for (const ParametroFiltro& p : parametros_) {
            if (p.Nome.compare(nome, Qt::CaseInsensitive) != 0) continue;
            bool repetido = false;
            for (const QVariantList& linha : ParametersValues)
                if (linha[1].toString().compare(nome, Qt::CaseInsensitive) == 0) repetido = true;
            if (!repetido) ParametersValues << QVariantList{p.Valor, p.Nome, int(p.Tipo)};
            break;
        }
    }
    ParametersCount = int(ParametersValues.size());
    ResultCommand = resultado;
    return true;
}

// After a refusal the modal result is left untouched, so the form stays open and the user can
// correct the condition.
void TF_FiltroGlobal::B_OKClick(ui::Component&) {
    if (MontaResultado()) SetModalResult(ui::mrOk);
}

void TF_FiltroGlobal::B_CancelaClick(ui::Component&) {
    SetModalResult(ui::mrCancel);
}
