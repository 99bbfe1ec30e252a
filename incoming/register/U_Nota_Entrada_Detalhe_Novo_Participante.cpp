// TF_Nota_Entrada_Detalhe_Novo: the receiving company, the participant (supplier, or client of a return)
// and the participant's rural property of the header.

#include "core/U_DataModule_Library.h"
#include "core/U_PesquisaGlobal.h"
#include "core/U_PesquisaGlobal5.h"
#include "core/U_VELDA.h"
#include "incoming/register/U_Nota_Entrada_Detalhe_Novo.h"
#include "incoming/register/U_Nota_Entrada_Novo.h"
#include "platform/data/Field.h"
#include "platform/rtl/Exceptions.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/StdCtrls.h"

namespace {

// The result is a reference through the global form pointer, which is not tested here, so code
// that can run while that form is absent must test F_Nota_Entrada_Novo first.
data::Query& Nota() {
    return F_Nota_Entrada_Novo->Q_Nota_Entrada;
}

data::Field* Campo(const char* nome) {
    return Nota().FieldByName(QLatin1String(nome));
}

// The pointer test comes first so that Nota() is not reached without the form. Most handlers below
// use this as their gate before they write to the header.
bool EmEdicaoNota() {
    return F_Nota_Entrada_Novo && (Nota().State() == data::dsEdit || Nota().State() == data::dsInsert);
}

// A null field counts as 0, which lets an empty code be compared with a remembered number without
// a separate null case.
double Numero(data::Field* f) {
    return f->IsNull() ? 0 : f->AsFloat();
}

// Clears the header fields in the order given. It does not test the edit state, so the caller has
// to be sure that the note is being edited.
void Limpa(std::initializer_list<const char*> campos) {
    for (const char* c : campos) Campo(c)->Clear();
}

}  // namespace

// ---- Company ----------------------------------------------------------------------------------------

void TF_Nota_Entrada_Detalhe_Novo::DBEdit5Exit(ui::Component&) {
    // Leaving the edit while the note is only being viewed must not run the check or write to the
    // header.
    if (!EmEdicaoNota()) return;
    data::Query q(&Data_Base());
    // The permission test is part of the WHERE clause, so a company that exists but is barred to
    // the user gives the same empty result as an unknown one. The LEFT JOIN keeps a company that
    // has no country, and CODIGO_PAIS is then null.
    q.SQL().SetText(QStringLiteral(
        "SELECT E.RAZAO_SOCIAL, E.UF, P.CODIGO_PAIS FROM VELDA_FIS.EMPRESA E\n"
        "  LEFT JOIN VELDA_FIS.PAIS P ON P.ID_PAIS = E.ID_PAIS\n"
        " WHERE E.CODIGO_EMPRESA = :CODIGO_EMPRESA AND VELDA.PERMISSAO_EMPRESA(E.CODIGO_EMPRESA) = 1"));
    q.ParamByName(QStringLiteral("CODIGO_EMPRESA"))->SetValue(Campo("CODIGO_EMPRESA")->Value());
    q.Open();
    if (q.IsEmpty()) {
        ui::MessageDlg(QStringLiteral("Empresa não permitida ou não cadastrada!"), ui::mtError,
                       ui::MsgDlgButtons{ui::mbOK});
        // The rejected code is removed and the focus brought back before Abort, which leaves the
        // handler by an exception. The name, state and country below are therefore written only
        // for an accepted company.
        Campo("CODIGO_EMPRESA")->Clear();
        if (DBEdit5->CanFocus()) DBEdit5->SetFocus();
        rtl::Abort();
    }
    Campo("RAZAO_SOCIAL_EMPRESA")->SetValue(q.FieldByName(QStringLiteral("RAZAO_SOCIAL"))->Value());
    Campo("UF_EMPRESA")->SetValue(q.FieldByName(QStringLiteral("UF"))->Value());
    Campo("CODIGO_PAIS")->SetValue(q.FieldByName(QStringLiteral("CODIGO_PAIS"))->Value());
    // A key typed for another company is verified again.
    ExibePainelConsultaSefaz();
    if (!Campo("CHAVE_ACESSO_NFE")->AsString().trimmed().isEmpty()) {
        // The remembered key is emptied and the error flag put back to N before the key's exit
        // handler is called, so that the handler does not start from what was stored for the
        // previous company.
        v_ChaveAcessoNfe.clear();
        ErroChaveAcessoSefaz = QStringLiteral("N");
        DBEdit_ChaveAcessoNFeExit(*DBEdit_ChaveAcessoNFe);
    }
}

// ---- Participant -------------------------------------------------------------------------------------

void TF_Nota_Entrada_Detalhe_Novo::b_fornecedorClick(ui::Component&) {
    if (!DBEdit1->CanFocus()) return;
    // The focus moves before the next assignment because entering DBEdit1 runs DBEdit1Enter, which
    // stores the current supplier code in vCGCFornecedorold. The "0" has to be written last: if
    // supplier 120 is picked again over 120, the remembered "0" differs and CarregaDadosFornecedor
    // reloads the data instead of returning early.
    DBEdit1->SetFocus();
    vCGCFornecedorold = QStringLiteral("0");
    // The field bound to DBEdit1 is what tells the two modes apart: CODIGO_FORNECEDOR means
    // supplier, anything else means client. The same test is repeated in the other methods, so a
    // change of binding switches all of them together.
    const bool fornecedor = DBEdit1->DataField().toUpper() == QLatin1String("CODIGO_FORNECEDOR");
    QVariant codigo;
    if (fornecedor)
        F_PesquisaGlobal5->Open(
            QStringLiteral("SELECT F.RAZAO_SOCIAL \"Razão Social\", F.CODIGO_FORNECEDOR \"Código\", F.CGC \"CGC\",\n"
                           "       F.NOME_FANTASIA \"Fantasia\"\n"
                           "  FROM VELDA_MAT.FORNECEDOR F JOIN VELDA_VEN.V_ENTIDADE E ON E.ID_ENTIDADE = F.ID_ENTIDADE\n"
                           " ORDER BY 1"),
            2, codigo, QString(), pgWordSearch, 1, 1);
    else
        F_PesquisaGlobal5->Open(
            QStringLiteral("SELECT C.RAZAO_SOCIAL \"Razão Social\", C.CODIGO_CLIENTE \"Código\", C.CGC \"CGC\",\n"
                           "       C.NOME_FANTAZIA \"Fantasia\"\n"
                           "  FROM VELDA_FIN.CLIENTE C JOIN VELDA_VEN.V_ENTIDADE E ON E.ID_ENTIDADE = C.ID_ENTIDADE\n"
                           " ORDER BY 1"),
            2, codigo, QString(), pgWordSearch, 1, 1);
    // A cancelled search leaves codigo invalid and the header untouched. The edit state is tested
    // only here, so the search window also opens on a note that is not being edited.
    if (!codigo.isNull() && codigo.isValid() && EmEdicaoNota()) {
        // Holds the picked code while the exit logic runs; the guard in SaiParticipante sets it
        // back to 0 at the end.
        codigo_fornecedor_pesquisa_lupa = codigo.toDouble();
        if (fornecedor) {
            Campo("CODIGO_FORNECEDOR")->SetValue(codigo);
            Campo("ID_ENTIDADE")->SetValue(BuscaValorCampo(QStringLiteral("velda_mat.fornecedor"),
                                                           QStringLiteral("id_entidade"),
                                                           QStringLiteral("codigo_fornecedor"), codigo));
        } else {
            Campo("CODIGO_CLIENTE")->SetValue(codigo);
            Campo("ID_ENTIDADE")->SetValue(BuscaValorCampo(QStringLiteral("velda_fin.cliente"),
                                                           QStringLiteral("id_entidade"),
                                                           QStringLiteral("codigo_cliente"), codigo));
        }
        // The code was set from the search while the focus stayed in DBEdit1, so the exit handler
        // is called by hand to load the name, tax number, state and property of the picked
        // participant.
        DBEdit1Exit(*DBEdit1);
    }
    // Runs after a cancelled search too, and the height depends only on whether the contract
    // expenses group is visible: 320 with it, 220 without.
    Panel1->SetHeight(grbContratoDespesas->Visible() ? 320 : 220);
}

// Remembers the supplier code as it was before typing, for the unchanged test in
// CarregaDadosFornecedor. AlternaEdicaoParticipante is called without a control left, so the edit
// that has just received the focus counts as focused and stays in front of its placeholder.
void TF_Nota_Entrada_Detalhe_Novo::DBEdit1Enter(ui::Component&) {
    if (F_Nota_Entrada_Novo && Nota().Active()) vCGCFornecedorold = Campo("CODIGO_FORNECEDOR")->AsString();
    AlternaEdicaoParticipante();
}

namespace {
// The exit of either participant edit: the edit left and the other one.
void SaiParticipante(TF_Nota_Entrada_Detalhe_Novo& t, ui::DBEdit* saida, ui::DBEdit* outra) {
    // A scope guard: its destructor runs on each way out of the function, including the early
    // return for a note not being edited and the Abort raised for an inactive participant. The
    // edits, placeholders and property panel are thus brought up to date whatever happened in
    // between.
    struct Fim {
        TF_Nota_Entrada_Detalhe_Novo& t;
        ui::DBEdit* saida;
        ~Fim() {
            if (!F_Nota_Entrada_Novo) return;
            // The code now in the header becomes the remembered one. After supplier 120 is loaded,
            // leaving the edit again with 120 finds the same value and does not query again.
            t.vCGCFornecedorold = Campo("CODIGO_FORNECEDOR")->AsString();
            t.codigo_fornecedor_pesquisa_lupa = 0;
            // The edit being left is passed on because it may still report itself as focused
            // during its own exit event.
            t.AlternaEdicaoParticipante(saida);
        }
    } fim{t, saida};
    if (!EmEdicaoNota()) return;
    // The code and the tax number describe one participant, so emptying either edit empties the
    // other. This must come before the loaders, which read these fields as search values.
    if (Nota().FieldByName(saida->DataField())->AsString().trimmed().isEmpty())
        Nota().FieldByName(outra->DataField())->Clear();
    // Tells the loaders which edit was left, and so whether to search by code or by tax number.
    t.ctrl = saida;
    if (t.DBEdit1->DataField().toUpper() == QLatin1String("CODIGO_FORNECEDOR"))
        t.CarregaDadosFornecedor();
    else
        t.CarregaDadosCliente();
    // The state of the chosen rural property takes precedence over the participant's own state, so
    // this step has to follow the loaders, which write the participant's state into the same
    // field.
    if (!Campo("ID_PROPRIEDADE_RURAL")->IsNull()) {
        data::Query q(&Data_Base());
        q.SQL().SetText(QStringLiteral(
            "SELECT CI.UF FROM VELDA_VEN.V_PROPRIEDADE_RURAL P\n"
            "  LEFT JOIN VELDA_FIN.CEP CE ON CE.CEP = P.CEP\n"
            "  LEFT JOIN VELDA_FIN.CIDADE CI ON CI.ID_CIDADE = CE.CODIGO_CIDADE\n"
            " WHERE P.ID_PROPRIEDADE_RURAL = :id_propriedade_rural"));
        q.ParamByName(QStringLiteral("id_propriedade_rural"))->SetValue(Campo("ID_PROPRIEDADE_RURAL")->Value());
        q.Open();
        // The postal code or the city may be missing behind the LEFT JOINs. The state is then null
        // and the one written by the loader is kept.
        if (!q.IsEmpty() && !q.FieldByName(QStringLiteral("UF"))->IsNull())
            Campo("UF_CLIENTE_FORNECEDOR")->SetValue(q.FieldByName(QStringLiteral("UF"))->Value());
    }
    // A carrier is suggested only when the participant really changed, with null taken as 0. Going
    // from supplier 120 to 135 suggests one; leaving the edit with 120 still in place does not, so
    // a carrier already chosen is not touched from here.
    if (Numero(Campo("CODIGO_CLIENTE")) != t.v_codigo_cliente_old ||
        Numero(Campo("CODIGO_FORNECEDOR")) != t.v_codigo_fornecedor_old)
        t.SugereTransportadora();
    // Stored after the comparison above. An Abort in a loader skips this step, so the next exit is
    // still compared with the last participant that loaded completely.
    t.v_codigo_cliente_old = Numero(Campo("CODIGO_CLIENTE"));
    t.v_codigo_fornecedor_old = Numero(Campo("CODIGO_FORNECEDOR"));
}
}  // namespace

void TF_Nota_Entrada_Detalhe_Novo::DBEdit1Exit(ui::Component&) {
    SaiParticipante(*this, DBEdit1, DBEdtCNPJPessoa);
}

// The same exit with the roles swapped: the tax number edit is the one left, so it supplies the
// search value, and the code is cleared when it is empty.
void TF_Nota_Entrada_Detalhe_Novo::DBEdtCNPJPessoaExit(ui::Component&) {
    SaiParticipante(*this, DBEdtCNPJPessoa, DBEdit1);
}

// Finds the supplier by the edit that was left, writes it to the header and then adjusts the
// property panel and the input masks. Several suppliers may share one tax number, in which case
// the user chooses.
void TF_Nota_Entrada_Detalhe_Novo::CarregaDadosFornecedor() {
    if (!EmEdicaoNota()) return;
    data::Field* codigo = Campo("CODIGO_FORNECEDOR");
    // An unchanged code that is neither null nor 0 ends the method before anything is cleared,
    // which keeps the contract, title and due date of the note. A code of 0 or null does not take
    // this way out.
    if (codigo->AsString() == vCGCFornecedorold && !codigo->IsNull() && codigo->AsFloat() != 0) return;
    // Drops the client's data and what depended on the previous participant, such as the contract
    // and the title. The supplier's code and tax number are left alone here because they are still
    // needed as search values below.
    Limpa({"CODIGO_CLIENTE", "RAZAO_SOCIAL_CLIENTE", "CODIGO_CLIENTE_FORNECEDOR", "NOME_CLIENTE_FORNECEDOR",
           "UF_CLIENTE_FORNECEDOR", "ID_CONTRATO", "NUMERO_TITULO", "VENCIMENTO_PARCELA"});
    data::Query q(&Data_Base());
    q.SQL().SetText(QStringLiteral(
        "SELECT CODIGO_FORNECEDOR, RAZAO_SOCIAL, CGC, UF, ID_ENTIDADE FROM VELDA_MAT.FORNECEDOR\n"
        " WHERE CODIGO_FORNECEDOR = :CODIGO_FORNECEDOR OR CGC = :CGC_FORNECEDOR"));
    // Only the edit that was left supplies a real search value; the other parameter gets 0 or an
    // empty text. Otherwise the OR in the query could also match the previous supplier through the
    // field that was not edited.
    if (ctrl == DBEdtCNPJPessoa) {
        q.ParamByName(QStringLiteral("CODIGO_FORNECEDOR"))->SetAsFloat(0);
        q.ParamByName(QStringLiteral("CGC_FORNECEDOR"))->SetAsString(Campo("CGC_FORNECEDOR")->AsString());
    } else {
        q.ParamByName(QStringLiteral("CODIGO_FORNECEDOR"))->SetAsFloat(Numero(codigo));
        q.ParamByName(QStringLiteral("CGC_FORNECEDOR"))->SetAsString(QString());
    }
    q.Open();
    // These fields may be cleared only now, after the parameters were read from them and the query
    // was opened.
    Limpa({"CODIGO_FORNECEDOR", "RAZAO_SOCIAL_FORNECEDOR", "NOME_CLIENTE_FORNECEDOR", "CODIGO_CLIENTE_FORNECEDOR",
           "UF_CLIENTE_FORNECEDOR", "CGC_FORNECEDOR"});
    // With no match the supplier fields stay empty. The property panel is still updated, because
    // the guard in SaiParticipante goes through AlternaEdicaoParticipante to
    // VerificaPropriedadeRural.
    if (q.IsEmpty()) return;
    int linhas = 0;
    // It only matters whether there is one row or more, so the count stops at 2: with five
    // matching suppliers the loop ends after the second. The cursor has moved by then, hence the
    // return to the first row.
    for (q.First(); !q.Eof() && linhas < 2; q.Next()) ++linhas;
    q.First();
    const QString cnpj = q.FieldByName(QStringLiteral("CGC"))->AsString();
    if (linhas == 1) {
        // An inactive supplier is refused after the supplier fields were cleared and before any is
        // filled, so the note is left without a supplier rather than with the refused one.
        if (EntidadeAtiva(q.FieldByName(QStringLiteral("ID_ENTIDADE"))->AsFloat()) != 1) {
            ui::MessageDlg(QStringLiteral("Atenção! Esse Fornecedor encontra-se inativado no Sistema. Verificar o "
                                          "Cadastro de Entidades! "),
                           ui::mtError, ui::MsgDlgButtons{ui::mbOK});
            rtl::Abort();
        }
        const QVariant cod = q.FieldByName(QStringLiteral("CODIGO_FORNECEDOR"))->Value();
        const QVariant nome = q.FieldByName(QStringLiteral("RAZAO_SOCIAL"))->Value();
        codigo->SetValue(cod);
        // The fields with CLIENTE_FORNECEDOR in their name are filled in both modes, while those
        // ending in FORNECEDOR or CLIENTE alone belong to one mode. Both sets have to be written
        // together.
        Campo("CODIGO_CLIENTE_FORNECEDOR")->SetValue(cod);
        Campo("RAZAO_SOCIAL_FORNECEDOR")->SetValue(nome);
        Campo("NOME_CLIENTE_FORNECEDOR")->SetValue(nome);
        Campo("UF_CLIENTE_FORNECEDOR")->SetValue(q.FieldByName(QStringLiteral("UF"))->Value());
        Campo("CGC_FORNECEDOR")->SetAsString(cnpj);
    } else {
        // If the user cancels the choice, the three values stay invalid, while the tax number that
        // was searched is still written back.
        QVariant cod, uf, nome;
        EscolheFornecedorPorCNPJ(cnpj, cod, uf, nome);
        codigo->SetValue(cod);
        Campo("CODIGO_CLIENTE_FORNECEDOR")->SetValue(cod);
        Campo("RAZAO_SOCIAL_FORNECEDOR")->SetValue(nome);
        Campo("NOME_CLIENTE_FORNECEDOR")->SetValue(nome);
        Campo("UF_CLIENTE_FORNECEDOR")->SetValue(uf);
        Campo("CGC_FORNECEDOR")->SetAsString(cnpj);
    }
    // After a cancelled choice there is no code to look up, and ID_ENTIDADE is left as it was.
    if (!codigo->IsNull())
        Campo("ID_ENTIDADE")->SetValue(BuscaValorCampo(QStringLiteral("velda_mat.fornecedor"),
                                                       QStringLiteral("id_entidade"),
                                                       QStringLiteral("codigo_fornecedor"), codigo->Value()));
    // The entity's country and kind decide the plate and number masks; its properties the panel.
    data::Query e(&Data_Base());
    // MAX with GROUP BY reduces the entity's properties to one value: properties 7 and 12 give a
    // single row with 12, and no property gives null. Only the null test is used below; the number
    // itself is not stored in the note.
    e.SQL().SetText(QStringLiteral(
        "SELECT P.CODIGO_PAIS, E.TIPO_ENTIDADE, MAX(PR.ID_PROPRIEDADE_RURAL) ID_PROPRIEDADE_RURAL\n"
        "  FROM VELDA_MAT.FORNECEDOR F\n"
        "  JOIN VELDA_VEN.ENTIDADE E ON E.ID_ENTIDADE = F.ID_ENTIDADE\n"
        "  LEFT JOIN VELDA_FIS.PAIS P ON P.ID_PAIS = E.ID_PAIS\n"
        "  LEFT JOIN VELDA_VEN.V_PROPRIEDADE_RURAL PR ON PR.ID_ENTIDADE = E.ID_ENTIDADE\n"
        " WHERE F.CODIGO_FORNECEDOR = :CODIGO_FORNECEDOR\n"
        " GROUP BY P.CODIGO_PAIS, E.TIPO_ENTIDADE"));
    e.ParamByName(QStringLiteral("CODIGO_FORNECEDOR"))->SetValue(codigo->Value());
    e.Open();
    HabilitaPropriedadeRural(!e.IsEmpty() && !e.FieldByName(QStringLiteral("ID_PROPRIEDADE_RURAL"))->IsNull());
    // Without a row the masks set for an earlier supplier remain on the fields.
    if (!e.IsEmpty())
        AplicaMascarasFornecedor(e.FieldByName(QStringLiteral("CODIGO_PAIS"))->Value(),
                                 e.FieldByName(QStringLiteral("TIPO_ENTIDADE"))->AsString());
}

void TF_Nota_Entrada_Detalhe_Novo::EscolheFornecedorPorCNPJ(const QString& cnpj, QVariant& codigo, QVariant& uf,
                                                             QVariant& nome) {
    // The outputs are reset first, so a cancelled search returns all three invalid, whatever the
    // caller passed in.
    codigo = uf = nome = QVariant();
    QVariant escolhido;
    F_PesquisaGlobal5->Open(
        QStringLiteral("SELECT CODIGO_FORNECEDOR \"Código\", RAZAO_SOCIAL \"Razão Social\", ENDERECO \"Endereço\",\n"
                       "       UF \"UF\"\n"
                       "  FROM VELDA_MAT.FORNECEDOR WHERE CGC = :CGC"),
        ValoresPesquisa{{QStringLiteral("CGC"), cnpj}}, 1, escolhido, QString(), pgWordSearch, 2, 2);
    if (escolhido.isNull() || !escolhido.isValid()) return;
    codigo = escolhido;
    // The search window hands back only the chosen code, so the name and state are read in a
    // second query. If that finds no row, the code is returned with the name and state still
    // invalid.
    data::Query q(&Data_Base());
    q.SQL().SetText(QStringLiteral(
        "SELECT RAZAO_SOCIAL, UF FROM VELDA_MAT.FORNECEDOR WHERE CODIGO_FORNECEDOR = :CODIGO_FORNECEDOR"));
    q.ParamByName(QStringLiteral("CODIGO_FORNECEDOR"))->SetValue(escolhido);
    q.Open();
    if (q.IsEmpty()) return;
    nome = q.FieldByName(QStringLiteral("RAZAO_SOCIAL"))->Value();
    uf = q.FieldByName(QStringLiteral("UF"))->Value();
}

// The client's counterpart of CarregaDadosFornecedor. It has no test for an unchanged code, so
// each call queries again, and it relies on the caller for the edit state. When several clients
// match, the first row returned is used, with no choice offered.
void TF_Nota_Entrada_Detalhe_Novo::CarregaDadosCliente() {
    // With this flag off, nothing is cleared or loaded and the typed values stay as they are.
    if (!V_Carrega_CPF_CNPJ) return;
    // The client's own code and tax number are not in this list because they are about to be read
    // as search values.
    Limpa({"CODIGO_FORNECEDOR", "RAZAO_SOCIAL_FORNECEDOR", "NOME_CLIENTE_FORNECEDOR", "CODIGO_CLIENTE_FORNECEDOR",
           "UF_CLIENTE_FORNECEDOR"});
    data::Query q(&Data_Base());
    q.SQL().SetText(QStringLiteral(
        "SELECT CODIGO_CLIENTE, RAZAO_SOCIAL, UF, CGC, ID_ENTIDADE FROM VELDA_FIN.CLIENTE\n"
        " WHERE CODIGO_CLIENTE = :codigo_cliente OR CGC = :CGC_CLIENTE"));
    if (ctrl == DBEdtCNPJPessoa) {
        q.ParamByName(QStringLiteral("codigo_cliente"))->SetAsFloat(0);
        q.ParamByName(QStringLiteral("CGC_CLIENTE"))->SetAsString(Campo("CGC_CLIENTE")->AsString());
    } else {
        q.ParamByName(QStringLiteral("codigo_cliente"))->SetAsFloat(Numero(Campo("CODIGO_CLIENTE")));
        q.ParamByName(QStringLiteral("CGC_CLIENTE"))->SetAsString(QString());
    }
    q.Open();
    // An unknown client leaves no typed code or tax number behind, unlike the inactive client
    // below, where Abort comes before the client's own fields are changed.
    if (q.IsEmpty()) {
        Limpa({"CODIGO_CLIENTE", "RAZAO_SOCIAL_CLIENTE", "NOME_CLIENTE_FORNECEDOR", "CODIGO_CLIENTE_FORNECEDOR",
               "UF_CLIENTE_FORNECEDOR", "CGC_CLIENTE"});
    } else {
        if (EntidadeAtiva(q.FieldByName(QStringLiteral("ID_ENTIDADE"))->AsFloat()) != 1) {
            ui::MessageDlg(QStringLiteral("Atenção! Esse Cliente encontra-se inativado no Sistema. Verificar o "
                                          "Cadastro de Entidades! "),
                           ui::mtError, ui::MsgDlgButtons{ui::mbOK});
            rtl::Abort();
        }
        const QVariant cod = q.FieldByName(QStringLiteral("CODIGO_CLIENTE"))->Value();
        const QVariant nome = q.FieldByName(QStringLiteral("RAZAO_SOCIAL"))->Value();
        Campo("CODIGO_CLIENTE")->SetValue(cod);
        Campo("CODIGO_CLIENTE_FORNECEDOR")->SetValue(cod);
        Campo("RAZAO_SOCIAL_CLIENTE")->SetValue(nome);
        Campo("NOME_CLIENTE_FORNECEDOR")->SetValue(nome);
        Campo("UF_CLIENTE_FORNECEDOR")->SetValue(q.FieldByName(QStringLiteral("UF"))->Value());
        Campo("CGC_CLIENTE")->SetAsString(q.FieldByName(QStringLiteral("CGC"))->AsString());
        Campo("ID_ENTIDADE")->SetValue(q.FieldByName(QStringLiteral("ID_ENTIDADE"))->Value());
    }
    // Reached for a client that was found and for one that was not; in the second case the code is
    // null and the panel is hidden.
    VerificaPropriedadeRural();
}

// ---- Rural property ----------------------------------------------------------------------------------

namespace {
// The participant's entity: the supplier's in supplier mode, the client's otherwise.
QVariant EntidadeParticipante(const TF_Nota_Entrada_Detalhe_Novo& t) {
    if (t.DBEdit1->DataField().toUpper() == QLatin1String("CODIGO_FORNECEDOR")) {
        // Without a code there is no entity to look up, and the invalid value returned says so.
        // The entity is looked up from the code rather than read from the note's ID_ENTIDADE, so
        // it follows the code now in the header.
        if (Campo("CODIGO_FORNECEDOR")->IsNull()) return QVariant();
        return BuscaValorCampo(QStringLiteral("VELDA_MAT.FORNECEDOR"), QStringLiteral("ID_ENTIDADE"),
                               QStringLiteral("CODIGO_FORNECEDOR"), Campo("CODIGO_FORNECEDOR")->Value());
    }
    if (Campo("CODIGO_CLIENTE")->IsNull()) return QVariant();
    return BuscaValorCampo(QStringLiteral("VELDA_FIN.CLIENTE"), QStringLiteral("ID_ENTIDADE"),
                           QStringLiteral("CODIGO_CLIENTE"), Campo("CODIGO_CLIENTE")->Value());
}
}  // namespace

void TF_Nota_Entrada_Detalhe_Novo::VerificaPropriedadeRural() {
    // An active query is enough here, not one in edit: the panel must also show correctly while a
    // note is only viewed.
    if (!F_Nota_Entrada_Novo || !Nota().Active()) return;
    const QVariant entidade = EntidadeParticipante(*this);
    bool existe = false;
    if (!entidade.isNull() && entidade.isValid()) {
        data::Query q(&Data_Base());
        q.SQL().SetText(QStringLiteral(
            "SELECT COUNT(*) N FROM VELDA_VEN.V_PROPRIEDADE_RURAL WHERE ID_ENTIDADE = :id_entidade"));
        q.ParamByName(QStringLiteral("id_entidade"))->SetValue(entidade);
        q.Open();
        // COUNT(*) without grouping gives a row even when nothing matches, so no empty test is
        // needed before reading N.
        existe = q.FieldByName(QStringLiteral("N"))->AsInteger() > 0;
    }
    HabilitaPropriedadeRural(existe);
}

void TF_Nota_Entrada_Detalhe_Novo::HabilitaPropriedadeRural(bool on) {
    // Switching off also removes the property from the note, but only during editing, so viewing a
    // note changes no data. The null tests avoid writing to fields that are already empty. For
    // example, replacing a supplier with property 7 by one without properties clears both the 7
    // and its description.
    if (!on && EmEdicaoNota() &&
        (!Campo("ID_PROPRIEDADE_RURAL")->IsNull() || !Campo("DESC_PROPRIEDADE_RURAL")->IsNull()))
        Limpa({"ID_PROPRIEDADE_RURAL", "DESC_PROPRIEDADE_RURAL"});
    panel_propriedade->SetVisible(on);
    DBEdit32->SetEnabled(on);
    DBEdit32->SetReadOnly(!on);
    b_propriedade->SetEnabled(on);
}

void TF_Nota_Entrada_Detalhe_Novo::DBEdit32Exit(ui::Component&) {
    if (!EmEdicaoNota()) return;
    // With the property removed only the description is cleared; the state in
    // UF_CLIENTE_FORNECEDOR keeps its value.
    if (Campo("ID_PROPRIEDADE_RURAL")->IsNull()) {
        Campo("DESC_PROPRIEDADE_RURAL")->Clear();
        return;
    }
    // Only a property of the note's participant is taken; any other is cleared as not found.
    data::Query q(&Data_Base());
    q.SQL().SetText(QStringLiteral(
        "SELECT P.DESCRICAO, CI.UF FROM VELDA_VEN.V_PROPRIEDADE_RURAL P\n"
        "  LEFT JOIN VELDA_FIN.CEP CE ON CE.CEP = P.CEP\n"
        "  LEFT JOIN VELDA_FIN.CIDADE CI ON CI.ID_CIDADE = CE.CODIGO_CIDADE\n"
        " WHERE P.ID_PROPRIEDADE_RURAL = :id_propriedade_rural AND P.ID_ENTIDADE = :id_entidade"));
    q.ParamByName(QStringLiteral("id_propriedade_rural"))->SetValue(Campo("ID_PROPRIEDADE_RURAL")->Value());
    q.ParamByName(QStringLiteral("id_entidade"))->SetValue(EntidadeParticipante(*this));
    q.Open();
    if (q.IsEmpty()) {
        Limpa({"ID_PROPRIEDADE_RURAL", "DESC_PROPRIEDADE_RURAL"});
        return;
    }
    // The same precedence as on leaving the participant: the property's state replaces the
    // participant's when it is known, and a null one changes nothing.
    if (!q.FieldByName(QStringLiteral("UF"))->IsNull())
        Campo("UF_CLIENTE_FORNECEDOR")->SetValue(q.FieldByName(QStringLiteral("UF"))->Value());
    Campo("DESC_PROPRIEDADE_RURAL")->SetValue(q.FieldByName(QStringLiteral("DESCRICAO"))->Value());
}

// ---- Lookups -----------------------------------------------------------------------------------------

void TF_Nota_Entrada_Detalhe_Novo::b_empresaClick(ui::Component&) {
    if (!F_PesquisaGlobal || !EmEdicaoNota()) return;
    if (DBEdit5->CanFocus()) DBEdit5->SetFocus();
    // The list uses the same permission function as DBEdit5Exit, so a company offered here also
    // passes the check that follows the choice.
    F_PesquisaGlobal->Query->SQL().SetText(QStringLiteral(
        "SELECT CODIGO_EMPRESA \"Código Empresa\", RAZAO_SOCIAL \"Razão Social\" FROM VELDA_FIS.EMPRESA\n"
        " WHERE VELDA.PERMISSAO_EMPRESA(CODIGO_EMPRESA) = 1 ORDER BY CODIGO_EMPRESA"));
    F_PesquisaGlobal->ResultField = 1;
    F_PesquisaGlobal->WordSearch = false;
    QVariant codigo;
    F_PesquisaGlobal->Open(codigo);
    if (codigo.isNull() || !codigo.isValid()) return;
    Campo("CODIGO_EMPRESA")->SetValue(codigo);
    // Setting the field does not fire the exit event, so the check and the filling of name, state
    // and country are started by hand.
    DBEdit5Exit(*DBEdit5);
}

void TF_Nota_Entrada_Detalhe_Novo::b_propriedadeClick(ui::Component&) {
    if (!EmEdicaoNota()) return;
    if (DBEdit32->CanFocus()) DBEdit32->SetFocus();
    // The mode decides which register links the code to the entity, and also which header field
    // feeds :codigo. The two choices must agree, or the list would show another participant's
    // properties.
    const bool fornecedor = DBEdit1->DataField().toUpper() == QLatin1String("CODIGO_FORNECEDOR");
    const QString sql = fornecedor
        ? QStringLiteral("SELECT P.ID_PROPRIEDADE_RURAL \"Código\", P.INSCRICAO \"Inscrição\", P.DESCRICAO \"Nome\",\n"
                         "       P.ENDERECO \"Endereço\"\n"
                         "  FROM VELDA_VEN.V_PROPRIEDADE_RURAL P\n"
                         " WHERE P.ID_ENTIDADE = (SELECT F.ID_ENTIDADE FROM VELDA_MAT.FORNECEDOR F\n"
                         "                         WHERE F.CODIGO_FORNECEDOR = :codigo)")
        : QStringLiteral("SELECT P.ID_PROPRIEDADE_RURAL \"Código\", P.INSCRICAO \"Inscrição\", P.DESCRICAO \"Nome\",\n"
                         "       P.ENDERECO \"Endereço\"\n"
                         "  FROM VELDA_VEN.V_PROPRIEDADE_RURAL P\n"
                         " WHERE P.ID_ENTIDADE = (SELECT C.ID_ENTIDADE FROM VELDA_FIN.CLIENTE C\n"
                         "                         WHERE C.CODIGO_CLIENTE = :codigo)");
    QVariant escolhido;
    F_PesquisaGlobal5->Open(sql,
                            ValoresPesquisa{{QStringLiteral("codigo"),
                                             Campo(fornecedor ? "CODIGO_FORNECEDOR" : "CODIGO_CLIENTE")->Value()}},
                            1, escolhido, QString(), pgWordSearch, 1, 4);
    if (escolhido.isNull() || !escolhido.isValid()) return;
    Campo("ID_PROPRIEDADE_RURAL")->SetValue(escolhido);
    // Confirms the chosen property against the participant and fills in its description and state,
    // as if the number had been typed.
    DBEdit32Exit(*DBEdit32);
}

// ---- Typing and placeholders -------------------------------------------------------------------------

void TF_Nota_Entrada_Detalhe_Novo::DBEdit1Change(ui::Component&) {
    // The focus test limits this to changes made while the user is in the edit; values written to
    // the field from elsewhere do not clear the accounts.
    if (!DBEdit1->Focused() || !EmEdicaoNota()) return;
    // The linked current accounts belong to the previous participant, so a change of code drops
    // them. The flags decide which of the two applies, and both can be cleared by the same
    // keystroke.
    if (valida_comissao && !Campo("ID_CONTA_CORRENTE_AGENTE")->IsNull()) Campo("ID_CONTA_CORRENTE_AGENTE")->Clear();
    if ((valida_comissao_compra || valida_fechamento_frete_compra) && !Campo("ID_CONTA_CORRENTE_ENTIDADE")->IsNull())
        Campo("ID_CONTA_CORRENTE_ENTIDADE")->Clear();
}

void TF_Nota_Entrada_Detalhe_Novo::AlternaEdicaoParticipante(ui::Control* deixado) {
    if (F_Nota_Entrada_Novo && Nota().Active()) {
        // Both edits must be empty: a tax number without a code, or the reverse, already keeps the
        // real edits in front.
        const bool vazio = Nota().FieldByName(DBEdit1->DataField())->AsString().trimmed().isEmpty() &&
                           Nota().FieldByName(DBEdtCNPJPessoa->DataField())->AsString().trimmed().isEmpty();
        // The control just left counts as unfocused even if it still reports the focus. Otherwise,
        // leaving an empty edit would not bring the placeholders back.
        auto focado = [deixado](ui::Control* c) { return c != deixado && c->Focused(); };
        if (vazio && !focado(DBEdit1) && !focado(DBEdtCNPJPessoa)) {
            edtCodTransparente->BringToFront();
            edtCNPJTransparente->BringToFront();
            DBEdit1->SendToBack();
            DBEdtCNPJPessoa->SendToBack();
        } else {
            edtCodTransparente->SendToBack();
            edtCNPJTransparente->SendToBack();
            DBEdit1->BringToFront();
            DBEdtCNPJPessoa->BringToFront();
        }
    }
    // Outside the condition above because the method has its own test for the form and the query.
    VerificaPropriedadeRural();
}

// The placeholder only covers the real edit. When entered it goes behind and passes the focus on,
// so typing lands in the bound edit.
void TF_Nota_Entrada_Detalhe_Novo::edtCodTransparenteEnter(ui::Component&) {
    edtCodTransparente->SendToBack();
    DBEdit1->BringToFront();
    if (DBEdit1->CanFocus()) DBEdit1->SetFocus();
}

void TF_Nota_Entrada_Detalhe_Novo::edtCNPJTransparenteEnter(ui::Component&) {
    edtCNPJTransparente->SendToBack();
    DBEdtCNPJPessoa->BringToFront();
    if (DBEdtCNPJPessoa->CanFocus()) DBEdtCNPJPessoa->SetFocus();
}

// If the sender is not a control, the cast gives null and no control is treated as left.
void TF_Nota_Entrada_Detalhe_Novo::edtCodTransparenteExit(ui::Component& sender) {
    AlternaEdicaoParticipante(dynamic_cast<ui::Control*>(&sender));
}

void TF_Nota_Entrada_Detalhe_Novo::AplicaMascarasFornecedor(const QVariant& codigoPais, const QString& tipoEntidade) {
    // A null country converts to 0 and so gets no mask, like any country code other than 55. The
    // mask is emptied explicitly because the previous supplier's would otherwise stay on the
    // field.
    Campo("PLACA_VEICULO")->SetEditMask(codigoPais.toInt() == 55 ? QStringLiteral("LLL 0A00") : QString());
    data::Field* numero = Campo("NOTA_ENTRADA");
    // For this kind of entity the number is free of any format, and both settings are emptied so
    // that none from the supplier before is left.
    if (tipoEntidade == QLatin1String("E")) {
        numero->SetDisplayFormat(QString());
        numero->SetEditMask(QString());
        return;
    }
    // The number mask comes from the note's parameters. If that query is closed or has no row, the
    // mask is empty and the number is typed and shown without one.
    data::Query& p = F_Nota_Entrada_Novo->Q_NotaEntradaParametro;
    const QString mascara = p.Active() && !p.IsEmpty()
                                ? p.FieldByName(QStringLiteral("MASCARA_NUMERO_DOCUMENTO"))->AsString()
                                : QString();
    numero->SetDisplayFormat(mascara);
    numero->SetEditMask(mascara);
}
