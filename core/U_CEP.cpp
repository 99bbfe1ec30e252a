/*
 * Looks up Brazilian postal codes (CEP) through a web service and records the result in the local
 * database. A caller either passes a CEP to Consulta or calls Pesquisa, which shows the form, lets
 * the user search by address and hands the chosen row's CEP to Consulta. Consulta fills Dados and
 * then has SincronizaTabelas add the city and CEP rows that are missing. Both service calls send a
 * hash built from the database name and the current company, so they need a connected session.
 * Grid rows live in an in-memory dataset that stays closed until the first search.
 */
#include "core/U_CEP.h"

#include "core/U_DataModule_Library.h"
#include "core/U_VELDA.h"
#include "platform/data/Database.h"
#include "platform/data/Field.h"
#include "platform/rtl/SysUtils.h"

#include <QSpinBox>

// The base constructor receives the new QSpinBox first, and spin_ is then read back from Widget(),
// so the cast relies on the widget being the one created here.
SpinEdit::SpinEdit(ui::Component* owner, const QString& name, ui::Control* parent)
    : ui::WinControl(owner, new QSpinBox(), name), spin_(static_cast<QSpinBox*>(Widget())) {
    // QSpinBox stops at 99 by default and clamps what setValue receives, so a larger limit needs
    // this range; 1000000 would become 999999.
    spin_->setRange(0, 999999);
    InitColor(ui::clWindow);
    SetTabStop(true);
    if (parent) SetParent(parent);
}

int SpinEdit::Value() const {
    return spin_->value();
}

void SpinEdit::SetValue(int value) {
    spin_->setValue(value);
}

// Builds one line from the Oracle session context, in the form "SR:server CL:client DB:base
// U:osuser UC:dbuser". It is sent with each service request.
QString InfoSessaoBanco(data::Database& database) {
    data::Query q(&database);
    q.SQL().Add(QStringLiteral(
        "SELECT 'SR:'||SYS_CONTEXT('USERENV', 'SERVER_HOST')||' CL:'||SYS_CONTEXT('USERENV', 'HOST')||' DB:'||"
        "SYS_CONTEXT('USERENV', 'DB_NAME')||' U:'||SYS_CONTEXT('USERENV', 'OS_USER')||' UC:'||"
        "SYS_CONTEXT('USERENV', 'SESSION_USER') INFO FROM DUAL"));
    q.Open();
    return q.IsEmpty() ? QString() : q.FieldByName(QStringLiteral("INFO"))->AsString();
}

// Joins the upper-case database name and the company's number with no separator: "BASE" and
// "12345678000199" give "BASE12345678000199". The company is the one Get_Empresa reports for this
// session; when it has no row the result is empty. HashAutenticacao feeds on this text, so a
// change of format changes the hash.
QString IdentificacaoBaseEmpresa(data::Database& database) {
    data::Query q(&database);
    q.SQL().Add(QStringLiteral("SELECT UPPER(SUBSTR(SYS_CONTEXT('USERENV', 'DB_NAME'),1,100)) DB_NAME, "
                               "SUBSTR(VELDA.SO_NUMERO(CGC),1,100) CNPJ"));
    q.SQL().Add(QStringLiteral("FROM VELDA_FIS.EMPRESA WHERE CODIGO_EMPRESA = VELDA.PKG_VELDA.Get_Empresa"));
    q.Open();
    if (q.IsEmpty()) return {};
    return q.FieldByName(QStringLiteral("DB_NAME"))->AsString() + q.FieldByName(QStringLiteral("CNPJ"))->AsString();
}

// Builds the whole screen in code: controls, result dataset, grid, shortcuts, queries and
// handlers. The form keeps only a pointer to Data_Base(), which it does not own.
TF_CEP::TF_CEP(ui::Component* owner)
    : ui::Form(owner, QStringLiteral("F_CEP")), Configuracao(LeConfiguracaoCEP()), database_(&Data_Base()) {
    SetCaption(QStringLiteral("Pesquisa CEP"));
    SetClientWidth(822);
    SetClientHeight(476);
    SetColor(ui::clWhite);
    SetPosition(ui::poScreenCenter);
    SetKeyPreview(true);

    ToolBar1 = new ui::ToolBar(this, QStringLiteral("ToolBar1"), this);
    ToolBar1->SetAlign(ui::alTop);
    B_OK = ToolBar1->AddButton(QStringLiteral("B_OK"), QStringLiteral("&OK"));
    B_Cancela = ToolBar1->AddButton(QStringLiteral("B_Cancela"), QStringLiteral("&Cancela"));
    B_Localiza = ToolBar1->AddButton(QStringLiteral("B_Localiza"), QStringLiteral("&Localizar"));

    pnlPesquisa = new ui::Panel(this, QStringLiteral("pnlPesquisa"), this);
    pnlPesquisa->SetAlign(ui::alTop);
    pnlPesquisa->SetHeight(114);
    pnlPesquisa->SetColor(ui::clWhite);
    auto rotulo = [this](const QString& nome, const QString& texto, int left, int top) {
        auto* label = new ui::Label(this, nome, pnlPesquisa);
        label->SetCaption(texto);
        label->SetBounds(left, top, 120, 16);
    };
    auto edit = [this](const QString& nome, int left, int top, int width) {
        auto* e = new ui::Edit(this, nome, pnlPesquisa);
        // Typed text is turned to upper case and goes to the service in that form.
        e->SetCharCase(ui::ecUpperCase);
        e->SetBounds(left, top, width, 21);
        return e;
    };
    rotulo(QStringLiteral("Label1"), QStringLiteral("Município"), 8, 6);
    edtMunic = edit(QStringLiteral("edtMunic"), 8, 22, 300);
    rotulo(QStringLiteral("Label2"), QStringLiteral("UF"), 316, 6);
    edtUf = edit(QStringLiteral("edtUf"), 316, 22, 40);
    rotulo(QStringLiteral("Label3"), QStringLiteral("Endereço"), 8, 48);
    edtEnd = edit(QStringLiteral("edtEnd"), 8, 64, 300);
    rotulo(QStringLiteral("Label4"), QStringLiteral("Bairro"), 316, 48);
    edtBairro = edit(QStringLiteral("edtBairro"), 316, 64, 250);
    rotulo(QStringLiteral("Label5"), QStringLiteral("Limitar ao máximo"), 580, 48);
    spnLimite = new SpinEdit(this, QStringLiteral("spnLimite"), pnlPesquisa);
    spnLimite->SetBounds(580, 64, 80, 21);
    // Starting value for the maximum number of addresses asked of the service.
    spnLimite->SetValue(30);
    rotulo(QStringLiteral("Label6"), QStringLiteral("Resultados"), 8, 94);

    // The unique_ptr owns the dataset and CDS is a plain pointer to it; ds_, qCep_ and qCidade_
    // follow the same pattern.
    cds_ = std::make_unique<data::MemoryDataset>(QStringLiteral("CDS"));
    CDS = cds_.get();
    // Nine characters hold the eight digits and the hyphen, as in "01310-100".
    CDS->FieldDefs().Add(QStringLiteral("Cep"), data::ftString, 9);
    CDS->FieldDefs().Add(QStringLiteral("Endereco"), data::ftString, 100);
    CDS->FieldDefs().Add(QStringLiteral("Bairro"), data::ftString, 100);
    CDS->FieldDefs().Add(QStringLiteral("Municipio"), data::ftString, 100);
    CDS->FieldDefs().Add(QStringLiteral("Uf"), data::ftString, 2);
    ds_ = std::make_unique<data::DataSource>(CDS, QStringLiteral("DS"));
    DS = ds_.get();

    cxGrid1 = new ui::cxGrid(this, QStringLiteral("cxGrid1"));
    cxGrid1->SetParent(this);
    cxGrid1->SetAlign(ui::alClient);
    cxGrid1DBTableView1 = new ui::GridTableView(this, QStringLiteral("cxGrid1DBTableView1"));
    struct Coluna {
        const char* campo;
        const char* titulo;
        int largura;
    };
    // Each campo must match a field defined in CDS, since it is both the binding and the end of
    // the column's name. An empty title leaves Caption unset.
    const Coluna colunas[] = {
        {"Cep", "CEP", 80}, {"Endereco", "", 320}, {"Bairro", "", 170}, {"Municipio", "", 180}, {"Uf", "UF", 40}};
    for (const auto& [campo, titulo, largura] : colunas) {
        ui::GridColumn* coluna = cxGrid1DBTableView1->CreateColumn(QStringLiteral("cxGrid1DBTableView1") + campo);
        coluna->DataBinding.FieldName = QString::fromLatin1(campo);
        coluna->Width = largura;
        if (*titulo) coluna->Caption = QString::fromLatin1(titulo);
        coluna->Options.Editing = false;
    }
    cxGrid1DBTableView1->DataController.SetDataSource(DS);
    cxGrid1->Levels()->Add(QStringLiteral("cxGrid1Level1"))->SetGridView(cxGrid1DBTableView1);

    PopupMenu1 = new ui::PopupMenu(this, QStringLiteral("PopupMenu1"));
    // The menu items carry the keyboard shortcuts, and their handlers click the matching toolbar
    // buttons.
    Pesquisar1 = PopupMenu1->AddItem(QStringLiteral("Pesquisar1"), QStringLiteral("&Localizar"), QStringLiteral("F3"));
    OK1 = PopupMenu1->AddItem(QStringLiteral("OK1"), QStringLiteral("OK"), QStringLiteral("Enter"));
    Cancela1 = PopupMenu1->AddItem(QStringLiteral("Cancela1"), QStringLiteral("Cancela"), QStringLiteral("Esc"));
    cxGrid1->SetPopupMenu(PopupMenu1);

    qCep_ = std::make_unique<data::Query>(database_, QStringLiteral("Q_CEP"));
    Q_CEP = qCep_.get();
    Q_CEP->SQL().Add(QStringLiteral("select cep from velda_fin.cep"));
    Q_CEP->SQL().Add(QStringLiteral("where cep = :cep"));
    Q_CEP->ParamByName(QStringLiteral("cep"))->SetDataType(data::ftString);
    qCidade_ = std::make_unique<data::Query>(database_, QStringLiteral("Q_Cidade"));
    Q_Cidade = qCidade_.get();
    Q_Cidade->SQL().Add(QStringLiteral("select id_cidade from velda_fin.cidade"));
    Q_Cidade->SQL().Add(QStringLiteral("where uf = :uf"));
    Q_Cidade->SQL().Add(QStringLiteral("  and descricao = :descricao"));
    Q_Cidade->ParamByName(QStringLiteral("uf"))->SetDataType(data::ftString);
    Q_Cidade->ParamByName(QStringLiteral("descricao"))->SetDataType(data::ftString);

    B_OK->OnClick = [this](ui::Component& s) { B_OKClick(s); };
    B_Cancela->OnClick = [this](ui::Component& s) { B_CancelaClick(s); };
    B_Localiza->OnClick = [this](ui::Component& s) { B_LocalizaClick(s); };
    cxGrid1DBTableView1->OnDblClick = [this](ui::GridTableView& s) { cxGrid1DBTableView1DblClick(s); };
    Pesquisar1->OnClick = [this](ui::Component& s) { Pesquisar1Click(s); };
    OK1->OnClick = [this](ui::Component& s) { OK1Click(s); };
    Cancela1->OnClick = [this](ui::Component& s) { Cancela1Click(s); };

    // Runs last, when the controls, queries and handlers are all in place.
    Create();
}

TF_CEP::~TF_CEP() = default;

std::unique_ptr<IXQBCep> TF_CEP::Servico() {
    return GetIXQBCep(Configuracao.Url);
}

// Queries the database on every call, so the hash follows the session's current company.
QString TF_CEP::HashAutenticacao() {
    return HashAutenticacaoCEP(IdentificacaoBaseEmpresa(*database_) + Configuracao.CodigoServico, Configuracao);
}

void TF_CEP::Inicializa() {
    Dados = TDadosCEP();
}

// Returns 0 when the address was found and stored, -1 for a malformed or unknown CEP, and 9 for
// any exception. A malformed CEP returns before Inicializa, so Dados keeps its earlier content.
int TF_CEP::Consulta(const QString& pCEP) {
    // The size is tested first so that index 5 exists. "01310-100" passes; "01310100" has eight
    // characters and gives -1.
    if (pCEP.size() != 9 || pCEP[5] != u'-') return -1;
    Inicializa();
    try {
        const QString cep = QString(pCEP).remove(u'-');
        const CepStructArray resultado = Servico()->ConsultaCep(HashAutenticacao(), cep, InfoSessaoBanco(*database_));
        if (resultado.empty()) return -1;
        // Only the first record is used, even if the service returns several.
        const CepStruct& r = resultado.front();
        Dados.CodigoMunicipio = r.cod_munic;
        // Puts back the hyphen removed for the request: "01310100" becomes "01310-100", the form
        // stored in the table.
        Dados.CEP = QString(r.cep).insert(5, u'-');
        Dados.Endereco = r.endereco;
        Dados.UF = r.uf;
        Dados.Municipio = r.nome_munic;
        Dados.Bairro = r.bairro;
        // Still inside the try: a database error here returns 9 although Dados already holds the
        // address, so callers must go by the return value.
        SincronizaTabelas();
        return 0;
    } catch (...) {
        // Unreachable service, fault or database error: the caller only learns that it failed.
        return 9;
    }
}

// The city is settled before the CEP because the CEP row stores its id. Rows that already exist
// are left as they are, and each insert is committed separately, so outside a caller's transaction
// a new city stays even if the CEP insert fails.
void TF_CEP::SincronizaTabelas() {
    Q_Cidade->Close();
    // Parameters are set while the query is closed; the Open below runs it with the new values.
    Q_Cidade->ParamByName(QStringLiteral("uf"))->SetAsString(Dados.UF);
    Q_Cidade->ParamByName(QStringLiteral("descricao"))->SetAsString(Dados.Municipio);
    Q_Cidade->Open();
    if (!Q_Cidade->IsEmpty()) {
        Dados.IDCidade = Q_Cidade->FieldByName(QStringLiteral("ID_CIDADE"))->AsFloat();
    } else {
        // The new sequence number serves as both id_cidade and codigo.
        Dados.IDCidade = ProximoSequencial(QStringLiteral("VELDA_FIN.SQ_CIDADE"));
        data::Query insere(database_);
        insere.SQL().Add(QStringLiteral("insert into velda_fin.cidade (id_cidade, codigo, descricao, uf, codigo_municipio_ibge)"));
        insere.SQL().Add(QStringLiteral("values (:id_cidade, :codigo, :descricao, :uf, :codigo_municipio_ibge)"));
        insere.ParamByName(QStringLiteral("id_cidade"))->SetAsFloat(Dados.IDCidade);
        insere.ParamByName(QStringLiteral("codigo"))->SetAsFloat(Dados.IDCidade);
        insere.ParamByName(QStringLiteral("descricao"))->SetAsString(Dados.Municipio);
        insere.ParamByName(QStringLiteral("uf"))->SetAsString(Dados.UF);
        insere.ParamByName(QStringLiteral("codigo_municipio_ibge"))->SetAsFloat(rtl::StrToFloat(Dados.CodigoMunicipio));
        insere.ExecSQL();
        // In the session's transaction state: committed at once unless the caller holds a transaction.
        database_->CommitAtOnce();
    }
    Q_Cidade->Close();

    Q_CEP->Close();
    Q_CEP->ParamByName(QStringLiteral("cep"))->SetAsString(Dados.CEP);
    Q_CEP->Open();
    // Read before Close, while the result is still open.
    const bool existe = !Q_CEP->IsEmpty();
    Q_CEP->Close();
    if (existe) return;
    data::Query insere(database_);
    insere.SQL().Add(QStringLiteral("insert into velda_fin.cep (cep, logradouro, codigo_cidade, bairro)"));
    insere.SQL().Add(QStringLiteral("values (:cep, :logradouro, :codigo_cidade, :bairro)"));
    insere.ParamByName(QStringLiteral("cep"))->SetAsString(Dados.CEP);
    insere.ParamByName(QStringLiteral("logradouro"))->SetAsString(Dados.Endereco);
    insere.ParamByName(QStringLiteral("codigo_cidade"))->SetAsFloat(Dados.IDCidade);
    insere.ParamByName(QStringLiteral("bairro"))->SetAsString(Dados.Bairro);
    insere.ExecSQL();
    database_->CommitAtOnce();
}

// Returns -2 when the user cancels, otherwise whatever Consulta returns. OK with no results passes
// an empty text, which gives -1.
int TF_CEP::Pesquisa() {
    if (ShowModal() != ui::mrOk) return -2;
    // Active comes first because the dataset is closed until a search has run.
    const QString cep = CDS->Active() && !CDS->IsEmpty() ? CDS->FieldByName(QStringLiteral("Cep"))->AsString() : QString();
    return Consulta(cep);
}

void TF_CEP::B_LocalizaClick(ui::Component&) {
    // The service is called before CDS is touched, so a failed call leaves the previous results on
    // screen. Exceptions are not caught here, unlike in Consulta.
    const CepStructArray resultado =
        Servico()->ConsultaEndereco(HashAutenticacao(), edtEnd->Text(), edtBairro->Text(), edtMunic->Text(),
                                    edtUf->Text(), spnLimite->Value(), InfoSessaoBanco(*database_));
    // Closing and recreating the dataset drops the rows of the previous search.
    CDS->Close();
    CDS->CreateDataSet();
    for (const CepStruct& r : resultado) {
        CDS->Append();
        // The hyphen gives the nine-character form Consulta demands when this row is chosen.
        CDS->FieldByName(QStringLiteral("Cep"))->SetAsString(QString(r.cep).insert(5, u'-'));
        CDS->FieldByName(QStringLiteral("Endereco"))->SetAsString(r.endereco);
        CDS->FieldByName(QStringLiteral("Bairro"))->SetAsString(r.bairro);
        CDS->FieldByName(QStringLiteral("Municipio"))->SetAsString(r.nome_munic);
        CDS->FieldByName(QStringLiteral("Uf"))->SetAsString(r.uf);
        CDS->Post();
    }
    // Appending leaves the last row current; going back makes the first one the default choice for
    // OK.
    CDS->First();
    if (cxGrid1->CanFocus()) cxGrid1->SetFocus();
}

void TF_CEP::B_OKClick(ui::Component&) {
    // Ends ShowModal, and Pesquisa continues only on this result.
    SetModalResult(ui::mrOk);
}

void TF_CEP::B_CancelaClick(ui::Component&) {
    SetModalResult(ui::mrCancel);
}

void TF_CEP::cxGrid1DBTableView1DblClick(ui::GridTableView&) {
    // Goes through the button, so a double click takes the same path as OK.
    B_OK->Click();
}

void TF_CEP::Pesquisar1Click(ui::Component&) {
    B_Localiza->Click();
}

void TF_CEP::OK1Click(ui::Component&) {
    B_OK->Click();
}

void TF_CEP::Cancela1Click(ui::Component&) {
    B_Cancela->Click();
}
