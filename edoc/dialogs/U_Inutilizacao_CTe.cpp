/*
 * Voids a range of CT-e numbers of one issuer through the e-Doc manager's HTTP service and records
 * the protocol it returns. The edits work on a single cached row of Q_inutilizacaoCTe, which
 * reaches the database only after the manager has answered. The company combo, the issuer code and
 * the search button all settle the issuer in that row's ID_ENTIDADE_EMIT, which also selects the
 * earlier voidings listed in the grid. Saving runs from the confirmation through the checks in
 * inutiliza and the post in inutilizaFaixaManager to validaRetornoInutilizacao, which stores the
 * row and starts a new one for the same issuer.
 */
#include "edoc/dialogs/U_Inutilizacao_CTe.h"

#include <QDateTime>
#include <QRegularExpression>

#include "core/U_Biblioteca.h"
#include "core/U_DataModule_Library.h"
#include "core/U_PesquisaGlobal5.h"
#include "core/U_Utilitarios.h"
#include "core/U_VELDA.h"
#include "edoc/dialogs/U_Inutilizacao_eDoc.h"
#include "platform/rtl/SysUtils.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Editors.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/GridDBGrid.h"
#include "platform/ui/StdCtrls.h"

namespace {

// The carrier entities: entities with a carrier row that generates CT-e.
const char* const kTransportadora =
    "EXISTS (SELECT 1 FROM VELDA_VEN.TRANSPORTADORA T WHERE T.ID_ENTIDADE = E.ID_ENTIDADE AND "
    "T.GERAR_CONHECIMENTO_TRANSPORTE = 1)";

ui::Label* Rotulo(ui::Form* f, ui::Control* pai, const char* nome, const QString& texto, int x, int y) {
    auto* l = new ui::Label(f, QString::fromLatin1(nome), pai);
    // The caption has to be set before the bounds, since the width read on the next line depends
    // on it.
    l->SetCaption(texto);
    l->SetBounds(x, y, l->Width(), 13);  // as wide as its caption, clear of the edit beside it
    return l;
}

}  // namespace

// The base constructor runs first, so inherited buttons such as B_Grava can be changed in the
// body. Controls, SQL and handlers are all in place before Create() is called at the end.
TF_Inutilizacao_CTe::TF_Inutilizacao_CTe(ui::Component* owner)
    : TF_DetailGrid5(owner, QStringLiteral("F_Inutilizacao_CTe")),
      Q_Empresa(&Data_Base(), QStringLiteral("Q_Empresa")),
      Q_inutilizacaoCTe(&Data_Base(), QStringLiteral("Q_inutilizacaoCTe")),
      Q_Inutilizacoes(&Data_Base(), QStringLiteral("Q_Inutilizacoes")),
      Q_BuscaEntidade(&Data_Base(), QStringLiteral("Q_BuscaEntidade")),
      U_inutilizacaoCTe(QStringLiteral("U_inutilizacaoCTe")),
      DS_Empresa(&Q_Empresa, QStringLiteral("DS_Empresa")),
      DS_inutilizacaoCTe(&Q_inutilizacaoCTe, QStringLiteral("DS_inutilizacaoCTe")),
      DS_Inutilizacoes(&Q_Inutilizacoes, QStringLiteral("DS_Inutilizacoes")) {
    SetCaption(QStringLiteral("Inutilização CTe"));
    SetClientWidth(640);
    SetClientHeight(420);
    B_Novo->SetVisible(false);
    B_Grava->SetCaption(QStringLiteral("&Inutilizar"));
    B_Grava->SetHint(QStringLiteral("Inutiliza faixa de numeração"));

    Panel1 = new ui::Panel(this, QStringLiteral("Panel1"), this);
    Panel1->SetBounds(0, 41, 640, 129);  // under the tool bar and its separator
    Rotulo(this, Panel1, "Label1", QStringLiteral("Empresa"), 8, 8);
    DBLookupComboBox1 = new ui::DBLookupComboBox(this, QStringLiteral("DBLookupComboBox1"), Panel1);
    DBLookupComboBox1->SetBounds(100, 4, 400, 21);
    DBLookupComboBox1->SetListSource(&DS_Empresa);
    // Key and list field are column aliases from the SQL of Q_Empresa below; renaming one there
    // without the other leaves the combo without its data.
    DBLookupComboBox1->SetKeyField(QStringLiteral("Empresa"));
    DBLookupComboBox1->SetListField(QStringLiteral("Razão Social"));
    Rotulo(this, Panel1, "Label2", QStringLiteral("Emitente"), 8, 32);
    edtEmitente = new ui::NumEdit(this, QStringLiteral("edtEmitente"), Panel1);
    edtEmitente->SetDecimals(0);
    edtEmitente->SetBounds(100, 28, 80, 21);
    sbEmitente = new ui::SpeedButton(this, QStringLiteral("sbEmitente"), Panel1);
    sbEmitente->SetBounds(182, 28, 23, 21);
    lblEmitente = Rotulo(this, Panel1, "lblEmitente", QString(), 210, 32);
    // The label starts with an empty caption, so it needs a width of its own to have room for the
    // name edtEmitenteExit puts in it.
    lblEmitente->SetWidth(300);
    Rotulo(this, Panel1, "Label3", QStringLiteral("Série"), 8, 56);
    // Edits made here are bound to the cached row, which is why inutiliza can read the series and
    // the range from its fields instead of from the controls.
    auto edita = [this](const char* nome, const char* campo, int x, int y, int largura) {
        auto* e = new ui::DBEdit(this, QString::fromLatin1(nome), Panel1);
        e->SetBounds(x, y, largura, 21);
        e->SetDataSource(&DS_inutilizacaoCTe);
        e->SetDataField(QString::fromLatin1(campo));
        return e;
    };
    DBEdit1 = edita("DBEdit1", "SERIE", 100, 52, 50);
    Rotulo(this, Panel1, "Label4", QStringLiteral("Faixa Inicial"), 8, 80);
    DBEdit2 = edita("DBEdit2", "NUMERO_INICIAL", 100, 76, 90);
    Rotulo(this, Panel1, "Label5", QStringLiteral("Faixa Final"), 200, 80);
    DBEdit3 = edita("DBEdit3", "NUMERO_FINAL", 280, 76, 90);
    Rotulo(this, Panel1, "Label6", QStringLiteral("Motivo"), 8, 104);
    DBEdit4 = edita("DBEdit4", "MOTIVO", 100, 100, 530);

    DBGrid1 = new ui::DBGrid(this, QStringLiteral("DBGrid1"), this);
    // Starts where the panel ends, 41 + 129 = 170, and fills the rest of the client height, 170 +
    // 250 = 420. Changing one of these heights means changing the others.
    DBGrid1->SetBounds(0, 170, 640, 250);
    DBGrid1->SetDataSource(&DS_Inutilizacoes);
    DBGrid1->SetReadOnly(true);
    for (const auto& [campo, titulo] : std::initializer_list<std::pair<const char*, const char*>>{
             {"SERIE", "Série"},
             {"NUMERO_INICIAL", "Faixa Inicial"},
             {"NUMERO_FINAL", "Faixa Final"},
             {"MOTIVO_FORMATADO", "Motivo"},
             {"DATA_CRIACAO", "Data"},
             {"NUMERO_PROTOCOLO", "Protocolo"},
             {"USUARIO_CRIACAO", "Usuário"}}) {
        ui::DBGridColumn* c = DBGrid1->Columns.Add();
        c->FieldName = QString::fromLatin1(campo);
        // The titles hold accented letters and need UTF-8 decoding; the field names are plain
        // ASCII.
        c->Title.Caption = QString::fromUtf8(titulo);
    }

    // The '09' mask pads the code to two digits after a blank for the sign, so company 3 is listed
    // as "( 03) " and its name. ORDER BY 2 sorts on that text, which puts codes of up to two
    // digits in numeric order.
    Q_Empresa.SQL().Add(QStringLiteral(
        "SELECT E.CODIGO_EMPRESA \"Empresa\", '(' || TO_CHAR(E.CODIGO_EMPRESA, '09') || ') ' || E.RAZAO_SOCIAL "
        "\"Razão Social\" FROM VELDA_FIS.EMPRESA E WHERE E.CODIGO_EMPRESA IN (SELECT CODIGO_EMPRESA FROM "
        "VELDA.EMPRESAS_PERMITIDAS) ORDER BY 2"));
    // NOME comes from the joined issuer and is not part of the insert below: edtEmitenteExit fills
    // it in the row, but it is not stored.
    Q_inutilizacaoCTe.SQL().Add(QStringLiteral(
        "SELECT I.ID_CTE_INUTILIZACAO, I.SERIE, I.NUMERO_INICIAL, I.NUMERO_FINAL, I.DATA_CRIACAO, I.USUARIO_CRIACAO, "
        "SUBSTR(I.MOTIVO, 1, 60) MOTIVO, I.CODIGO_EMPRESA, I.NUMERO_PROTOCOLO, I.ID_ENTIDADE_EMIT, M.RAZAO_SOCIAL, "
        "E.RAZAO_SOCIAL NOME, VELDA.SO_NUMERO(E.CPF_CNPJ) CNPJ FROM VELDA_FIS.CTE_INUTILIZACAO I LEFT JOIN "
        "VELDA_FIS.EMPRESA M ON M.CODIGO_EMPRESA = I.CODIGO_EMPRESA LEFT JOIN VELDA_VEN.ENTIDADE E ON E.ID_ENTIDADE = "
        "I.ID_ENTIDADE_EMIT WHERE I.ID_CTE_INUTILIZACAO = :ID_CTE_INUTILIZACAO"));
    // The creation date and user come from the database at insert time, not from the row's fields.
    // The parameters carry the field names of Q_inutilizacaoCTe. No update statement is set, since
    // this form only adds rows.
    U_inutilizacaoCTe.InsertSQL().SetText(QStringLiteral(
        "INSERT INTO VELDA_FIS.CTE_INUTILIZACAO (ID_CTE_INUTILIZACAO, SERIE, NUMERO_INICIAL, NUMERO_FINAL, DATA_CRIACAO, "
        "USUARIO_CRIACAO, MOTIVO, CODIGO_EMPRESA, NUMERO_PROTOCOLO, ID_ENTIDADE_EMIT) VALUES (:ID_CTE_INUTILIZACAO, "
        ":SERIE, :NUMERO_INICIAL, :NUMERO_FINAL, SYSDATE, USER, :MOTIVO, :CODIGO_EMPRESA, :NUMERO_PROTOCOLO, "
        ":ID_ENTIDADE_EMIT)"));
    // With cached updates Post keeps the row in memory, and InsertSQL runs at ApplyUpdates.
    // Nothing is written while the user is still typing or when the manager refuses the range.
    Q_inutilizacaoCTe.SetCachedUpdates(true);
    Q_inutilizacaoCTe.SetUpdateObject(&U_inutilizacaoCTe);
    Q_inutilizacaoCTe.AfterInsert = [this](data::Dataset& d) { Q_inutilizacaoCTeAfterInsert(d); };
    Q_inutilizacaoCTe.BeforePost = [this](data::Dataset& d) { Q_inutilizacaoCTeBeforePost(d); };
    // Lists only voidings that got a protocol, newest first. A null issuer equals nothing in SQL,
    // so the grid is then empty.
    Q_Inutilizacoes.SQL().Add(QStringLiteral(
        "SELECT I.*, SUBSTR(I.MOTIVO, 1, 250) MOTIVO_FORMATADO FROM VELDA_FIS.CTE_INUTILIZACAO I WHERE "
        "I.NUMERO_PROTOCOLO IS NOT NULL AND I.ID_ENTIDADE_EMIT = :id_entidade_emit ORDER BY I.DATA_CRIACAO DESC"));
    Q_BuscaEntidade.SQL().Add(QStringLiteral(
        "SELECT VELDA.SO_NUMERO(CPF_CNPJ) CNPJ, RAZAO_SOCIAL NOME FROM VELDA_VEN.ENTIDADE WHERE ID_ENTIDADE = :id_entidade"));

    DBLookupComboBox1->OnSelect = [this](ui::Component& s) { DBLookupComboBox1CloseUp(s); };
    sbEmitente->OnClick = [this](ui::Component& s) { sbEmitenteClick(s); };
    edtEmitente->OnExit = [this](ui::Component& s) { edtEmitenteExit(s); };
    edtEmitente->OnKeyDown = [this](ui::Control& s, int& k, ui::TShiftState sh) { edtEmitenteKeyDown(s, k, sh); };
    Create();
}

void TF_Inutilizacao_CTe::FormShow(ui::Component& sender) {
    TF_DetailGrid5::FormShow(sender);
    Q_inutilizacaoCTe.Close();
    // A null key matches no row, so the query opens empty. The Edit below then starts a new row,
    // whose key Q_inutilizacaoCTeAfterInsert fills in.
    Q_inutilizacaoCTe.ParamByName(QStringLiteral("ID_CTE_INUTILIZACAO"))->Clear();
    Q_inutilizacaoCTe.Open();
    Q_Empresa.Close();
    Q_Empresa.Open();
    // The company must be in the combo before setarEmitenteDefault runs, because that method reads
    // it from there.
    DBLookupComboBox1->SetKeyValue(EmpresaAtual());
    Q_inutilizacaoCTe.Edit();
    if (!Q_inutilizacaoCTe.FieldByName(QStringLiteral("ID_ENTIDADE_EMIT"))->IsNull()) atualizaGrid();
    // vEmitente above zero is an issuer preset for the form, given as the entity's code and not
    // its ID, since edtEmitenteExit looks it up by CODIGO_ENTIDADE. Otherwise the issuer is
    // derived from the current company.
    if (!(vEmitente > 0)) {
        setarEmitenteDefault();
    } else {
        edtEmitente->SetValue(vEmitente);
        edtEmitenteExit(*edtEmitente);
        // With the issuer already known, typing can start at the series.
        if (DBEdit1->CanFocus()) DBEdit1->SetFocus();
    }
}

// The key is drawn when the row is created, not when it is saved, so a row that is abandoned uses
// up a number.
void TF_Inutilizacao_CTe::Q_inutilizacaoCTeAfterInsert(data::Dataset& d) {
    d.FieldByName(QStringLiteral("ID_CTE_INUTILIZACAO"))
        ->SetAsFloat(ProximoSequencial(QStringLiteral("VELDA_FIS.SQ_CTE_INUTILIZACAO")));
}

// Runs at the Post in validaRetornoInutilizacao, after inutiliza has copied the combo's company
// into the row, and so has the last word on CODIGO_EMPRESA. vEmitenteDefault is zero when
// setarEmitenteDefault found no carrier with the company's tax number.
void TF_Inutilizacao_CTe::Q_inutilizacaoCTeBeforePost(data::Dataset& d) {
    // Kept per issuer: without the company's own carrier the voiding is recorded without company.
    if (vEmitenteDefault == 0) d.FieldByName(QStringLiteral("CODIGO_EMPRESA"))->Clear();
}

void TF_Inutilizacao_CTe::DBLookupComboBox1CloseUp(ui::Component&) {
    setarEmitenteDefault();
}

// Finds the company's own carrier entity by comparing the tax numbers digits only, so punctuation
// doesn't matter. If several entities share the number, the lowest ID_ENTIDADE is taken.
void TF_Inutilizacao_CTe::setarEmitenteDefault() {
    // Reset before the search, because the early return below must leave zero behind for
    // Q_inutilizacaoCTeBeforePost. In that case the issuer on screen and in the row stays as it
    // was.
    vEmitenteDefault = 0;
    data::Query Q(&Data_Base());
    // The kTransportadora condition refers to the entity by the alias E, so each query that
    // appends it must use that alias for ENTIDADE.
    Q.SQL().Add(QStringLiteral("SELECT E.ID_ENTIDADE, E.CODIGO_ENTIDADE FROM VELDA_VEN.ENTIDADE E, VELDA_FIS.EMPRESA M "
                               "WHERE M.CODIGO_EMPRESA = :codigo_empresa AND VELDA.SO_NUMERO(M.CGC) = "
                               "VELDA.SO_NUMERO(E.CPF_CNPJ) AND ") +
                QString::fromLatin1(kTransportadora) + QStringLiteral(" ORDER BY E.ID_ENTIDADE"));
    Q.ParamByName(QStringLiteral("codigo_empresa"))->SetAsFloat(DBLookupComboBox1->KeyValue().toDouble());
    Q.Open();
    if (Q.IsEmpty()) return;
    vEmitenteDefault = Q.FieldByName(QStringLiteral("ID_ENTIDADE"))->AsFloat();
    if (Q_inutilizacaoCTe.State() == data::dsBrowse) Q_inutilizacaoCTe.Edit();
    Q_inutilizacaoCTe.FieldByName(QStringLiteral("ID_ENTIDADE_EMIT"))->SetAsFloat(vEmitenteDefault);
    // A code already in the box is kept, and edtEmitenteExit then resolves the row's issuer from
    // it. With 57 in the box and 12 as the company's carrier, 57 stays and its entity replaces the
    // ID written above; with an empty box, 12 is filled in.
    if (edtEmitente->Value() == 0) edtEmitente->SetValue(Q.FieldByName(QStringLiteral("CODIGO_ENTIDADE"))->AsFloat());
    edtEmitenteExit(*edtEmitente);
}

void TF_Inutilizacao_CTe::edtEmitenteKeyDown(ui::Control&, int& key, ui::TShiftState) {
    // Goes through the button's Click, so key and mouse share one handler.
    if (key == 114) sbEmitente->Click();
}

void TF_Inutilizacao_CTe::sbEmitenteClick(ui::Component&) {
    if (edtEmitente->CanFocus()) edtEmitente->SetFocus();
    TF_PesquisaGlobal5 pesquisa(this);
    QVariant resultado;
    pesquisa.Open(QStringLiteral("SELECT E.CODIGO_ENTIDADE \"Emitente\", E.RAZAO_SOCIAL \"Razão Social\", E.ID_ENTIDADE "
                                 "FROM VELDA_VEN.ENTIDADE E WHERE ") +
                      QString::fromLatin1(kTransportadora),
                  3, resultado, QStringLiteral("Razão Social"), pgWordSearch, 3, 2);
    // A search closed without a choice leaves the result empty, and the present issuer is kept.
    if (resultado.isValid() && !resultado.isNull()) {
        if (Q_inutilizacaoCTe.State() == data::dsBrowse) Q_inutilizacaoCTe.Edit();
        Q_inutilizacaoCTe.FieldByName(QStringLiteral("ID_ENTIDADE_EMIT"))->SetAsFloat(resultado.toDouble());
        Q_BuscaEntidade.Close();
        // The search gives back ID_ENTIDADE, while the box holds CODIGO_ENTIDADE. The code has to
        // be looked up and put in the box, because edtEmitenteExit below works from the box and
        // would otherwise bring back the former issuer.
        data::Query Q(&Data_Base());
        Q.SQL().Add(QStringLiteral("SELECT CODIGO_ENTIDADE FROM VELDA_VEN.ENTIDADE WHERE ID_ENTIDADE = :ID"));
        Q.ParamByName(QStringLiteral("ID"))->SetAsFloat(resultado.toDouble());
        Q.Open();
        edtEmitente->SetValue(Q.FieldByName(QStringLiteral("CODIGO_ENTIDADE"))->AsFloat());
    }
    edtEmitenteExit(*edtEmitente);
}

// Settles the issuer: turns the code in the box into the entity's ID and name, in the label and in
// the row, and refreshes the grid. Other methods call it directly after changing the box, so it
// must not rely on a real loss of focus.
void TF_Inutilizacao_CTe::edtEmitenteExit(ui::Component&) {
    data::Query Q(&Data_Base());
    Q.SQL().Add(QStringLiteral("SELECT E.ID_ENTIDADE, E.RAZAO_SOCIAL FROM VELDA_VEN.ENTIDADE E WHERE E.CODIGO_ENTIDADE = "
                               ":CODIGO AND ") +
                QString::fromLatin1(kTransportadora) + QStringLiteral(" ORDER BY E.ID_ENTIDADE"));
    Q.ParamByName(QStringLiteral("CODIGO"))->SetAsFloat(edtEmitente->Value());
    Q.Open();
    // Zero stands for an empty box and never counts as found, even if an entity had that code.
    const bool achou = edtEmitente->Value() != 0 && !Q.IsEmpty();
    lblEmitente->SetCaption(achou ? Q.FieldByName(QStringLiteral("RAZAO_SOCIAL"))->AsString() : QString());
    // Fields can be written only in an edit or insert state; a row already being inserted is left
    // in it.
    if (Q_inutilizacaoCTe.State() == data::dsBrowse) Q_inutilizacaoCTe.Edit();
    data::Field* emitente = Q_inutilizacaoCTe.FieldByName(QStringLiteral("ID_ENTIDADE_EMIT"));
    data::Field* nome = Q_inutilizacaoCTe.FieldByName(QStringLiteral("NOME"));
    if (achou) {
        emitente->SetAsFloat(Q.FieldByName(QStringLiteral("ID_ENTIDADE"))->AsFloat());
        nome->SetAsString(Q.FieldByName(QStringLiteral("RAZAO_SOCIAL"))->AsString());
    } else {
        // An unknown code, or an entity that is not a CT-e carrier, clears the issuer, so that
        // inutiliza refuses to send instead of using the one chosen before.
        emitente->Clear();
        nome->Clear();
    }
    atualizaGrid();
}

void TF_Inutilizacao_CTe::atualizaGrid() {
    Q_Inutilizacoes.Close();
    // The field's value is passed on as it is, so a missing issuer stays null and empties the
    // grid. The query is closed first and reopened to run with the new parameter.
    Q_Inutilizacoes.ParamByName(QStringLiteral("id_entidade_emit"))
        ->SetValue(Q_inutilizacaoCTe.FieldByName(QStringLiteral("ID_ENTIDADE_EMIT"))->Value());
    Q_Inutilizacoes.Open();
}

// Nothing is posted here: the row is saved in validaRetornoInutilizacao, once the manager's reply
// is in.
void TF_Inutilizacao_CTe::B_GravaClick(ui::Component&) {
    ExecutaOnExit();
    if (ui::MessageDlg(QStringLiteral("Deseja realmente Inutilizar essa faixa de numeração?"), ui::mtConfirmation,
                       {ui::mbYes, ui::mbNo}) == ui::mrYes)
        inutiliza();
}

void TF_Inutilizacao_CTe::inutiliza() {
    auto campo = [this](const char* nome) { return Q_inutilizacaoCTe.FieldByName(QString::fromLatin1(nome)); };
    // Abort raises an exception, so a failed check ends the whole save. With a plain return the
    // lambda would give control back to inutiliza, and the range would still be sent.
    auto recusa = [](const QString& mensagem, ui::TMsgDlgType tipo) {
        ui::MessageDlg(mensagem, tipo, {ui::mbOK});
        rtl::Abort();
    };
    if (campo("NUMERO_INICIAL")->IsNull()) recusa(QStringLiteral("O Campo faixa inicial deve ser preenchido!"), ui::mtError);
    if (campo("NUMERO_FINAL")->IsNull()) recusa(QStringLiteral("O Campo faixa final deve ser preenchido!"), ui::mtError);
    if (campo("SERIE")->AsString().trimmed().isEmpty())
        recusa(QStringLiteral("O Campo Série deve ser preenchido!"), ui::mtError);
    if (campo("ID_ENTIDADE_EMIT")->IsNull()) recusa(QStringLiteral("O Emitente deve ser preenchido!"), ui::mtError);
    // Comes after the null checks, so both ends hold a number. Equal ends pass: 120 to 120 voids a
    // single number.
    if (campo("NUMERO_FINAL")->AsFloat() < campo("NUMERO_INICIAL")->AsFloat())
        recusa(QStringLiteral("O campo faixa inicial não pode ser maior que o campo faixa final!"), ui::mtWarning);
    if (DBEdit4->Text().size() < 15)
        recusa(QStringLiteral("O Campo motivo deve ser preenchido e ter mais de 15 caracteres!"), ui::mtError);
    // The combo is not bound to the row, so its company is copied here;
    // Q_inutilizacaoCTeBeforePost may still clear it.
    campo("CODIGO_EMPRESA")->SetValue(DBLookupComboBox1->KeyValue());
    inutilizaFaixaManager(campo("NUMERO_INICIAL")->AsString(), campo("NUMERO_FINAL")->AsString(),
                          DBLookupComboBox1->KeyValue().toDouble(), campo("SERIE")->AsString(), DBEdit4->Text());
}

void TF_Inutilizacao_CTe::inutilizaFaixaManager(const QString& inicial, const QString& final_, double empresa,
                                                const QString& serie, const QString& motivo) {
    try {
        data::Query Q(&Data_Base());
        // The connection settings belong to the company, the CNPJ to the issuer. No row comes back
        // if the company has no settings or the issuer is not found. ANO is the two-digit year of
        // the database's clock, not of this machine.
        Q.SQL().Add(QStringLiteral(
            "SELECT TO_CHAR(SYSDATE, 'YY') ANO, P.EDOC_USUARIO, P.EDOC_HOST, P.EDOC_PORTA, P.EDOC_GRUPO, P.EDOC_SENHA, "
            "P.MENSAGEIRO, VELDA.SO_NUMERO(E.CPF_CNPJ) CNPJ FROM VELDA_NFE.PARAMETROS P, VELDA_FIS.EMPRESA M, "
            "VELDA_VEN.ENTIDADE E WHERE P.CODIGO_EMPRESA = :codigo_empresa AND M.CODIGO_EMPRESA = P.CODIGO_EMPRESA AND "
            "E.ID_ENTIDADE = :id_entidade"));
        Q.ParamByName(QStringLiteral("codigo_empresa"))->SetAsFloat(empresa);
        Q.ParamByName(QStringLiteral("id_entidade"))
            ->SetValue(Q_inutilizacaoCTe.FieldByName(QStringLiteral("ID_ENTIDADE_EMIT"))->Value());
        Q.Open();
        if (Q.IsEmpty()) {
            // The cast to a whole number keeps the code readable: as a double, 1234567 would be
            // printed as 1.23457e+06.
            ui::MessageDlg(QStringLiteral("Parâmetros não cadastrados para empresa ") + QString::number(qint64(empresa)) +
                               QStringLiteral("! Por Favor verifique!"),
                           ui::mtError, {ui::mbOK});
            rtl::Abort();
        }
        Q_BuscaEntidade.Close();
        Q_BuscaEntidade.ParamByName(QStringLiteral("id_entidade"))
            ->SetValue(Q_inutilizacaoCTe.FieldByName(QStringLiteral("ID_ENTIDADE_EMIT"))->Value());
        Q_BuscaEntidade.Open();
        const QString cnpj = Q_BuscaEntidade.FieldByName(QStringLiteral("CNPJ"))->AsString();
        // Any value other than M stops here with the notice, before anything is sent.
        if (Q.FieldByName(QStringLiteral("MENSAGEIRO"))->AsString() != QLatin1String("M")) {
            ui::MessageDlg(QStringLiteral("A partir de 24/04/2023 para ambientes de homologação e 26/06/2023 para ambientes "
                                          "de produção o serviço de Inutilização de CT-e será desativado pela SEFAZ "
                                          "conforme Norma Técnica 2023.001"),
                           ui::mtError, {ui::mbOK});
            rtl::Abort();
        }
        auto valor = [&Q](const char* nome) { return Q.FieldByName(QString::fromLatin1(nome))->AsString(); };
        const QString cookie = QStringLiteral("ManagerAPIWeb=cnpj=") + cnpj + QStringLiteral("&grupo=") +
                               valor("EDOC_GRUPO") + QStringLiteral("&usuario=") + valor("EDOC_USUARIO") +
                               QStringLiteral("&senha=") + valor("EDOC_SENHA") + QStringLiteral(";");
        ServerURL = QStringLiteral("http://") + valor("EDOC_HOST") + QLatin1Char(':') + valor("EDOC_PORTA");
        const QList<QPair<QString, QString>> campos = {
            {QStringLiteral("Ano"), valor("ANO")}, {QStringLiteral("cnpj"), cnpj},
            {QStringLiteral("Serie"), serie},      {QStringLiteral("CTIni"), inicial},
            {QStringLiteral("CTFin"), final_},     {QStringLiteral("Justificativa"), motivo}};
        QString arquivo;
        QStringList pares;
        // One list feeds two forms of the same data, so they can't drift apart: the raw lines of
        // arquivo, such as "CTIni=120" with a line break, and the separate form fields with their
        // values encoded.
        for (const auto& [nome, v] : campos) {
            arquivo += nome + QLatin1Char('=') + v + QStringLiteral("\r\n");
            pares << nome + QLatin1Char('=') + CodificaURL(v);
        }
        // The manager reads arquivo encoded once more than the form encodes it.
        pares << QStringLiteral("arquivo=") + CodificaURL(CodificaURL(arquivo));
        const QString retorno = PostaInutilizacaoManager(IdHTTP1, ServerURL + QStringLiteral("/ManagerAPIWeb/cte/inutiliza"),
                                                         cookie, pares, TempoLimiteMs);
        // This check must come before the next call, which takes the first word of whatever text
        // it gets for the protocol and commits it.
        validaException(retorno);
        validaRetornoInutilizacao(retorno);
    } catch (const rtl::EAbort&) {
        // The user has already seen the reason for an abort, so it passes on unreported. This
        // handler must stay ahead of the general one, which shows a message box.
        throw;
    } catch (const std::exception& e) {
        // Failures of the queries, the post, the reply check and the saving all end here. They are
        // shown and not passed on, so inutiliza returns normally.
        ui::MessageDlg(QStringLiteral("Problemas ao inutilizar faixa de numeração!\r") + QString::fromUtf8(e.what()),
                       ui::mtError, {ui::mbOK});
    }
}

void TF_Inutilizacao_CTe::validaException(const QString& retorno) {
    ValidaRetornoInutilizacaoManager(retorno);
}

// Splits the reply into protocol, a second word that is dropped, and the message. For example
// "9001|102|Faixa aceita" becomes "9001 102 Faixa aceita", which gives protocol 9001 and message
// "Faixa aceita".
void TF_Inutilizacao_CTe::validaRetornoInutilizacao(const QString& retorno) {
    QString texto = retorno.trimmed();
    texto.replace(QLatin1Char('|'), QLatin1Char(' ')).replace(QLatin1Char(';'), QLatin1Char(' '));
    const qsizetype primeiro = texto.indexOf(QLatin1Char(' '));
    // A reply without any separator is taken whole as the protocol, and the message stays empty.
    const QString protocolo = primeiro < 0 ? texto : texto.left(primeiro);
    QString resto = primeiro < 0 ? QString() : texto.mid(primeiro + 1);
    const qsizetype segundo = resto.indexOf(QLatin1Char(' '));
    const QString mensagem = segundo < 0 ? QString() : resto.mid(segundo + 1).trimmed();
    setarProtocolo(protocolo);
    setarRetorno(mensagem);
    if (Q_inutilizacaoCTe.State() == data::dsBrowse) Q_inutilizacaoCTe.Edit();
    // The protocol must be in the row before Post: the grid's query leaves out rows without one.
    // Post reaches only the cache, ApplyUpdates runs the insert, and the commit follows.
    Q_inutilizacaoCTe.FieldByName(QStringLiteral("NUMERO_PROTOCOLO"))->SetAsString(protocolo);
    Q_inutilizacaoCTe.Post();
    Q_inutilizacaoCTe.ApplyUpdates();
    Data_Base().CommitAtOnce({&Q_inutilizacaoCTe});
    // A fresh row for the next range, of the same issuer.
    const QVariant emitente = Q_inutilizacaoCTe.FieldByName(QStringLiteral("ID_ENTIDADE_EMIT"))->Value();
    // The key parameter is still the null set in FormShow, so the query reopens empty and Edit
    // starts a row with a new key and a blank series, range and reason. The issuer had to be read
    // before Close, which drops the old row.
    Q_inutilizacaoCTe.Close();
    Q_inutilizacaoCTe.Open();
    Q_inutilizacaoCTe.Edit();
    // Needed before atualizaGrid below, which reads the issuer from this row to list the voiding
    // just saved.
    Q_inutilizacaoCTe.FieldByName(QStringLiteral("ID_ENTIDADE_EMIT"))->SetValue(emitente);
    ui::MessageDlg(mensagem, ui::mtInformation, {ui::mbOK});
    atualizaGrid();
}
