#include "core/U_Pesquisa.h"

#include "core/U_DataModule_Library.h"
#include "core/U_OrdenaTitulo.h"
#include "platform/rtl/Exceptions.h"
#include "platform/ui/Application.h"

CondicaoPesquisa MontaCondicaoPesquisa(const QString& campo, const QString& operador, CaixaPesquisa caixa,
                                       const QString& valor) {
    QString coluna = CampoEntreAspas(campo);
    QString texto = valor;
    switch (caixa) {
        case CaixaPesquisa::Maiusculas:
            coluna = QStringLiteral("Upper(") + coluna + QLatin1Char(')');
            texto = texto.toUpper();
            break;
        case CaixaPesquisa::Minusculas:
            coluna = QStringLiteral("Lower(") + coluna + QLatin1Char(')');
            texto = texto.toLower();
            break;
        case CaixaPesquisa::Identico:
            break;
    }
    texto = texto.trimmed();
    const QString parametro = QLatin1Char(':') + ParametroPesquisa;
    CondicaoPesquisa c;
    auto like = [&](const QString& v) {
        c.Linha = QStringLiteral("WHERE ") + coluna + QStringLiteral(" LIKE ") + parametro;
        c.Valor = v;
    };
    if (operador == QLatin1String("Contendo"))
        like(PadraoLike(Semelhanca::Contendo, texto));
    else if (operador == QLatin1String("Iniciado"))
        like(PadraoLike(Semelhanca::Iniciado, texto));
    else if (operador == QLatin1String("Finalizado"))
        like(PadraoLike(Semelhanca::Finalizado, texto));
    else if (QStringList{"=", "<", "<=", ">", ">=", "<>"}.contains(operador)) {
        c.Linha = QStringLiteral("WHERE ") + coluna + QLatin1Char(' ') + operador + QLatin1Char(' ') + parametro;
        c.Valor = texto;
    } else {
        throw rtl::Exception(QStringLiteral("Operador inválido: ") + operador);
    }
    return c;
}

namespace {

int UltimaLinhaCom(const QStringList& linhas, const QString& marcador) {
    for (int i = linhas.size() - 1; i >= 0; --i)
        if (linhas[i].contains(marcador)) return i;
    return -1;
}

}  // namespace

QStringList TrocaCondicaoPesquisa(const QStringList& linhas, const QStringList& condicao) {
    QStringList r = linhas;
    int onde = UltimaLinhaCom(r, MarcadorWhere);
    const int ordem = UltimaLinhaCom(r, MarcadorOrderBy);
    if (onde < 0) {
        // No WHERE marker: the condition goes before the ordering, or at the end.
        onde = ordem >= 0 ? ordem : r.size();
    } else {
        const int fim = ordem > onde ? ordem : r.size();
        r.erase(r.begin() + onde, r.begin() + fim);
    }
    QStringList novas{MarcadorWhere};
    novas << condicao;
    for (int i = 0; i < novas.size(); ++i) r.insert(onde + i, novas[i]);
    return r;
}

QStringList SqlPesquisaMarcadores(const QString& sql, const QString& orderField) {
    QStringList r{QStringLiteral("SELECT * FROM ("), sql, QStringLiteral(")"), MarcadorWhere, MarcadorOrderBy};
    if (!orderField.trimmed().isEmpty())
        r << QStringLiteral("ORDER BY ") + QLatin1Char('"') + orderField.trimmed() + QLatin1Char('"');
    return r;
}

void AbrePesquisa(data::Query& query, const QStringList& linhas, const QVariant& valor) {
    ui::ScreenCursorGuard ampulheta;
    query.Close();
    query.SQL().Assign(linhas);
    if (data::Param* p = query.Params().FindParam(ParametroPesquisa)) {
        p->SetDataType(data::ftString);
        p->SetValue(valor);
    }
    query.Open();
}

// ---- TF_PesquisaBase ------------------------------------------------------------------------------

TF_PesquisaBase::TF_PesquisaBase(ui::Component* owner, const QString& name, const QString& botaoPesquisa,
                                 const QString& itemPesquisa, const QString& itemLocaliza)
    : ui::Form(owner, name) {
    SetCaption(QStringLiteral("Pesquisa "));
    SetPosition(ui::poScreenCenter);
    SetKeyPreview(true);
    SetClientWidth(560);
    SetClientHeight(380);

    // Created with the library, before the data module: the session is taken when the dialog opens.
    query_ = std::make_unique<data::Query>(nullptr, QStringLiteral("Query"));
    Query = query_.get();
    dataSource_ = std::make_unique<data::DataSource>(Query, QStringLiteral("DataSource1"));
    DataSource1 = dataSource_.get();

    Panel_Pesquisa = new ui::Panel(this, QStringLiteral("Panel_Pesquisa"), this);
    Panel_Pesquisa->SetAlign(ui::alTop);
    Panel_Pesquisa->SetHeight(76);
    Panel_Pesquisa->SetBevelOuter(ui::bvNone);
    Label1 = new ui::Label(this, QStringLiteral("Label1"), Panel_Pesquisa);
    Label1->SetCaption(QStringLiteral("Pesquisar"));
    Label1->SetBounds(8, 6, 60, 14);
    ComboBox1 = new ui::ComboBox(this, QStringLiteral("ComboBox1"), Panel_Pesquisa);
    ComboBox1->SetStyle(ui::csDropDownList);
    ComboBox1->SetBounds(8, 22, 150, 21);
    ComboBox2 = new ui::ComboBox(this, QStringLiteral("ComboBox2"), Panel_Pesquisa);
    ComboBox2->SetStyle(ui::csDropDownList);
    ComboBox2->SetBounds(164, 22, 90, 21);
    Word_Search = new ui::Edit(this, QStringLiteral("Word_Search"), Panel_Pesquisa);
    Word_Search->SetBounds(260, 22, 200, 21);
    BotaoPesquisa = new ui::SpeedButton(this, botaoPesquisa, Panel_Pesquisa);
    BotaoPesquisa->SetCaption(itemPesquisa);
    BotaoPesquisa->SetBounds(466, 20, 86, 25);
    BotaoPesquisa->SetEnabled(false);
    GroupBox1 = new ui::GroupBox(this, QStringLiteral("GroupBox1"), Panel_Pesquisa);
    GroupBox1->SetBounds(8, 46, 452, 28);
    RadioMaiuscula = new ui::RadioButton(this, QStringLiteral("RadioMaiuscula"), GroupBox1);
    RadioMaiuscula->SetCaption(QStringLiteral("&Maiúsculas"));
    RadioMaiuscula->SetBounds(8, 6, 100, 17);
    RadioMaiuscula->SetChecked(true);
    RadioMinuscula = new ui::RadioButton(this, QStringLiteral("RadioMinuscula"), GroupBox1);
    RadioMinuscula->SetCaption(QStringLiteral("Mi&núsculas"));
    RadioMinuscula->SetBounds(120, 6, 100, 17);
    RadioIdentico = new ui::RadioButton(this, QStringLiteral("RadioIdentico"), GroupBox1);
    RadioIdentico->SetCaption(QStringLiteral("&Idêntico"));
    RadioIdentico->SetBounds(232, 6, 96, 17);  // ends inside its group

    Panel_Botoes = new ui::Panel(this, QStringLiteral("Panel_Botoes"), this);
    Panel_Botoes->SetAlign(ui::alBottom);
    Panel_Botoes->SetHeight(36);
    Panel_Botoes->SetBevelOuter(ui::bvNone);
    B_OK = new ui::SpeedButton(this, QStringLiteral("B_OK"), Panel_Botoes);
    B_OK->SetCaption(QStringLiteral("OK"));
    B_OK->SetBounds(380, 5, 80, 26);
    B_Cancela = new ui::SpeedButton(this, QStringLiteral("B_Cancela"), Panel_Botoes);
    B_Cancela->SetCaption(QStringLiteral("Cancela"));
    B_Cancela->SetBounds(468, 5, 80, 26);

    DBGrid1 = new ui::DBGrid(this, QStringLiteral("DBGrid1"), this);
    DBGrid1->SetAlign(ui::alClient);
    DBGrid1->SetReadOnly(true);
    DBGrid1->SetOptions(DBGrid1->Options() | ui::dgRowSelect);
    DBGrid1->SetDataSource(DataSource1);

    PopupMenu1 = new ui::PopupMenu(this, QStringLiteral("PopupMenu1"));
    Pesquisar1 = PopupMenu1->AddItem(QStringLiteral("Pesquisar1"), itemPesquisa, QStringLiteral("F3"),
                                     [this](ui::Component&) {
                                         if (BotaoPesquisa->Visible() && BotaoPesquisa->Enabled()) BotaoPesquisa->Click();
                                     });
    OK1 = PopupMenu1->AddItem(QStringLiteral("OK1"), QStringLiteral("OK"), QStringLiteral("Enter"),
                              [this](ui::Component&) { B_OK->Click(); });
    Cancela1 = PopupMenu1->AddItem(QStringLiteral("Cancela1"), QStringLiteral("Cancela"), QStringLiteral("Esc"),
                                   [this](ui::Component&) { B_Cancela->Click(); });
    DBGrid1->SetPopupMenu(PopupMenu1);
    PopupMenu2 = new ui::PopupMenu(this, QStringLiteral("PopupMenu2"));
    Localizar1 = PopupMenu2->AddItem(QStringLiteral("Localizar1"), itemLocaliza, QStringLiteral("Enter"),
                                     [this](ui::Component& s) { Localizar1Click(s); });
    Panel_Pesquisa->SetPopupMenu(PopupMenu2);

    B_OK->OnClick = [this](ui::Component& s) { B_OKClick(s); };
    B_Cancela->OnClick = [this](ui::Component& s) { B_CancelaClick(s); };
    BotaoPesquisa->OnClick = [this](ui::Component& s) { PesquisaClick(s); };
    Word_Search->OnChange = [this](ui::Component& s) { Word_SearchChange(s); };
    DBGrid1->OnDblClick = [this](ui::Component& s) { DBGrid1DblClick(s); };
    DBGrid1->OnTitleClick = [this](ui::DBGridColumn* c) { DBGrid1TitleClick(c); };
}

TF_PesquisaBase::~TF_PesquisaBase() {
    DBGrid1->SetDataSource(nullptr);
}

CaixaPesquisa TF_PesquisaBase::Caixa() const {
    if (RadioMaiuscula->Checked()) return CaixaPesquisa::Maiusculas;
    if (RadioMinuscula->Checked()) return CaixaPesquisa::Minusculas;
    return CaixaPesquisa::Identico;
}

void TF_PesquisaBase::ExecutaPesquisa(const QStringList& extra) {
    const CondicaoPesquisa c = MontaCondicaoPesquisa(ComboBox1->Text(), ComboBox2->Text(), Caixa(), Word_Search->Text());
    QStringList condicao{c.Linha};
    condicao << extra;
    AbrePesquisa(*Query, TrocaCondicaoPesquisa(Query->SQL().Lines(), condicao), c.Valor);
}

void TF_PesquisaBase::B_OKClick(ui::Component&) {
    SetModalResult(ui::mrOk);
}

void TF_PesquisaBase::B_CancelaClick(ui::Component&) {
    SetModalResult(ui::mrCancel);
}

void TF_PesquisaBase::Localizar1Click(ui::Component&) {
    if (!BotaoPesquisa->Visible() || !BotaoPesquisa->Enabled()) return;
    BotaoPesquisa->Click();
    if (Visible() && DBGrid1->CanFocus()) DBGrid1->SetFocus();
}

void TF_PesquisaBase::Word_SearchChange(ui::Component&) {
    BotaoPesquisa->SetEnabled(!Word_Search->Text().isEmpty());
}

void TF_PesquisaBase::DBGrid1DblClick(ui::Component&) {
    B_OK->Click();
}

void TF_PesquisaBase::DBGrid1TitleClick(ui::DBGridColumn* column) {
    if (!column) return;
    // The search value stays bound while the query is reopened.
    const QVariant valor = Query->Params().FindParam(ParametroPesquisa)
                               ? Query->Params().FindParam(ParametroPesquisa)->Value()
                               : QVariant();
    AbrePesquisa(*Query,
                 SqlOrdenadoPorLinhas(Query->SQL().Lines(), CampoEntreAspas(column->FieldName), QString(), false),
                 valor);
}

void TF_PesquisaBase::PreencheCampos(int DefaultField, int DefaultOperator) {
    ComboBox1->SetItems(Query->GetFieldNames());
    ComboBox2->SetItems(Operadores());
    ComboBox1->SetItemIndex(DefaultField - 1);
    ComboBox2->SetItemIndex(DefaultOperator - 1);
}

void TF_PesquisaBase::AbreConsulta(const QStringList& linhas, const ValoresPesquisa& valores) {
    Query->Close();
    Query->SetDatabase(&Data_Base());
    // The dialog is shared: values bound by an earlier caller must not reach this select.
    Query->SQL().Clear();
    Query->SQL().Assign(linhas);
    for (const auto& [nome, valor] : valores) {
        if (nome.compare(ParametroPesquisa, Qt::CaseInsensitive) == 0)
            throw rtl::Exception(QStringLiteral("Parâmetro reservado da pesquisa: ") + nome);
        Query->ParamByName(nome)->SetValue(valor);
    }
    Query->Open();
}

QVariant TF_PesquisaBase::EscolheResultado(int ResultField) {
    Word_Search->Clear();
    QVariant r;
    if (ShowModal() == ui::mrOk && Query->Active() && !Query->IsEmpty())
        r = Query->Fields(ResultField - 1)->Value();
    Query->Close();
    return r;
}

void TF_PesquisaBase::MostraPainelPesquisa(bool mostra) {
    Panel_Pesquisa->SetVisible(mostra);
    BotaoPesquisa->SetVisible(mostra);
    Localizar1->SetEnabled(mostra);
    Pesquisar1->SetEnabled(mostra);
}
