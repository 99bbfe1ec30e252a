// The lookups of the payable-title editor's header and of its tabs "Documento" and "Favorecido": each
// button (and F3 in its field) lists what the field may take and writes the chosen code, whose exit
// rule then runs as if the user had typed it. Everything typed or read from the row reaches the
// statements as a bound value.

#include "core/U_DataModule_Library.h"
#include "core/U_PesquisaGlobal.h"
#include "core/U_PesquisaGlobal5.h"
#include "core/U_VELDA.h"
#include "finance/payables/U_Titulo_Pagar.h"
#include "finance/payables/U_Titulo_Pagar_Detalhe.h"
#include "platform/data/Field.h"
#include "platform/rtl/Exceptions.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/StdCtrls.h"

namespace {

// A choice of blanks alone counts as none, so "  " is refused just like a null or an invalid
// value.
bool Escolhido(const QVariant& v) {
    return v.isValid() && !v.isNull() && !v.toString().trimmed().isEmpty();
}

// The older dialog over a fixed statement; its only parameters besides the search word are given.
QVariant PesquisaAntiga(const QString& sql, int coluna, bool palavra, const ValoresPesquisa& valores = {}) {
    // This is the dialog's own query, shared by the lookups that come through here. It is closed
    // before its statement is replaced, and the parameters are set after SetText because they
    // belong to the new statement.
    data::Query& q = *F_PesquisaGlobal->Query;
    q.Close();
    q.SQL().SetText(sql);
    for (const auto& [nome, valor] : valores) q.ParamByName(nome)->SetValue(valor);
    // Both settings stay on the shared dialog, so each call sets them again; otherwise a bank
    // search would leave its word search on for the next lookup. The column counts from 1: with
    // "Descrição", "Código" and 2, the code comes back.
    F_PesquisaGlobal->ResultField = coluna;
    F_PesquisaGlobal->WordSearch = palavra;
    // It starts invalid, so if the dialog leaves it untouched the caller's EscreveEscolha discards
    // it.
    QVariant r;
    F_PesquisaGlobal->Open(r);
    return r;
}

}  // namespace

// Wires the lookup buttons and the F3 keys to the same methods, so both ways end in the same write
// and exit rule. The controls must already exist when this runs, because their pointers are copied
// into the table below.
void TF_Titulo_Pagar_Detalhe::LigaPesquisas() {
    b_Empresa->OnClick = [this](ui::Component&) { PesquisaEmpresa(false); };
    B_Local->OnClick = [this](ui::Component&) { PesquisaEmpresa(true); };
    B_Especie->OnClick = [this](ui::Component&) { PesquisaEspecie(); };
    b_Fornecedor->OnClick = [this](ui::Component&) { PesquisaFornecedor(); };
    B_Contrato->OnClick = [this](ui::Component&) { PesquisaContrato(); };
    b_Matricula->OnClick = [this](ui::Component&) { PesquisaMatricula(); };
    btnFavorecido->OnClick = [this](ui::Component&) { btnFavorecidoClick(); };
    btnOrdemVenda->OnClick = [this](ui::Component&) { PesquisaOrdemVenda(); };
    b_Banco->OnClick = [this](ui::Component&) { PesquisaBanco(); };
    b_indice->OnClick = [this](ui::Component&) { PesquisaIndice(); };

    // F3 in a code field opens its lookup; some only while their button is enabled.
    struct Tecla {
        // The button is read just for the rows with soComBotao true; in the others it merely
        // documents the pair.
        ui::Control* campo;
        ui::SpeedButton* botao;
        bool soComBotao;
        std::function<void()> pesquisa;
    };
    // The last three rows depend on their button: where the editor has it disabled, F3 does
    // nothing either. The other fields open their lookup whatever the state of the button.
    const QList<Tecla> teclas{
        {DBEdit20, b_Empresa, false, [this] { PesquisaEmpresa(false); }},
        {DBEdit13, B_Local, false, [this] { PesquisaEmpresa(true); }},
        {DBEdit15, B_Especie, false, [this] { PesquisaEspecie(); }},
        {DBEdit2, b_Fornecedor, false, [this] { PesquisaFornecedor(); }},
        {DBEdit4, b_indice, false, [this] { PesquisaIndice(); }},
        {DBEdit10, b_Banco, false, [this] { PesquisaBanco(); }},
        {DBEdit18, B_Contrato, false, [this] { PesquisaContrato(); }},
        {dbdtDocumento, b_Matricula, true, [this] { PesquisaMatricula(); }},
        {edtFavorecido, btnFavorecido, true, [this] { btnFavorecidoClick(); }},
        {edtOrdemExp, btnOrdemVenda, true, [this] { PesquisaOrdemVenda(); }},
    };
    for (const Tecla& t : teclas) {
        // The handler captures a copy of the row, not a reference. The table is local to this
        // method and is gone by the time a key is pressed.
        t.campo->OnKeyDown = [t](ui::Control&, int& key, ui::TShiftState shift) {
            // F3 together with Shift, Ctrl or Alt is left alone.
            if (key != ui::VK_F3 || shift != 0) return;
            // The button's state is read at each key press, so enabling or disabling it later
            // takes effect without wiring again.
            if (t.soComBotao && !t.botao->Enabled()) return;
            // Cleared before the lookup opens, so that nothing acts on the same F3 after this
            // handler.
            key = 0;
            t.pesquisa();
        };
    }
}

// The chosen value into the row (put in edit when it is not), then the field's exit rule.
void TF_Titulo_Pagar_Detalhe::EscreveEscolha(const char* coluna, const QVariant& valor,
                                             const std::function<void()>& saida) {
    // Without a real choice the row is not even put in edit, so closing a lookup empty-handed
    // leaves the title unmodified and runs no exit rule.
    if (!MainTable || !MainTable->Active() || !Escolhido(valor)) return;
    if (!Editando()) MainTable->Edit();
    MainTable->FieldByName(QLatin1String(coluna))->SetValue(valor);
    // Runs last, when the row already holds the new code. Callers pass nullptr for a column that
    // has no rule to run.
    if (saida) saida();
}

// Serves two fields with one list, restricted to the companies in EMPRESAS_PERMITIDAS. The flag
// picks the column to write, and DBEdit20Exit is told which edit was left and which name column
// goes with it.
void TF_Titulo_Pagar_Detalhe::PesquisaEmpresa(bool local) {
    QVariant r;
    F_PesquisaGlobal5->Open(
        QStringLiteral(
            "SELECT E.CODIGO_EMPRESA \"Código Empresa\", E.RAZAO_SOCIAL \"Razão Social\"\n"
            "  FROM VELDA_FIS.EMPRESA E\n"
            " WHERE E.CODIGO_EMPRESA IN (SELECT P.CODIGO_EMPRESA FROM VELDA.EMPRESAS_PERMITIDAS P)"),
        1, r, QStringLiteral("Código Empresa"), pgWordSearch, 1, 2);
    if (local)
        EscreveEscolha("CODIGO_EMPRESA_LOCAL", r, [this] { DBEdit20Exit(DBEdit13, "RAZAO_SOCIAL_LOCAL"); });
    else
        EscreveEscolha("CODIGO_EMPRESA", r, [this] { DBEdit20Exit(DBEdit20, "RAZAO_SOCIAL_EMPRESA"); });
}

// Lists the kinds granted to the user. The grant is matched by SEQUENCIAL_ESPECIE_TITULO, but the
// second column, CODIGO_ESPECIE, is what goes into the row. The user name is bound trimmed and in
// capitals, so " operador " is searched as "OPERADOR".
void TF_Titulo_Pagar_Detalhe::PesquisaEspecie() {
    const QVariant r =
        PesquisaAntiga(QStringLiteral("SELECT E.DESCRICAO \"Descrição\", E.CODIGO_ESPECIE \"Código\"\n"
                                      "  FROM VELDA_FIN.ESPECIE_TITULO E\n"
                                      " WHERE E.SEQUENCIAL_ESPECIE_TITULO IN (SELECT U.ID_ESPECIE_TITULO "
                                      "FROM VELDA_FIN.ESPECIE_TITULO_USUARIO U\n"
                                      "                                        WHERE U.USUARIO = :USUARIO)\n"
                                      " ORDER BY E.DESCRICAO"),
                       2, false, {{QStringLiteral("USUARIO"), UsuarioAtual().toUpper().trimmed()}});
    EscreveEscolha("CODIGO_ESPECIE", r, [this] { DBEdit15Exit(); });
}

// Offers suppliers with SITUACAO 'A' whose entity also appears in V_ENTIDADE. The name comes first
// in the list, so the result column is 2, the code.
void TF_Titulo_Pagar_Detalhe::PesquisaFornecedor() {
    QVariant r;
    F_PesquisaGlobal5->Open(
        QStringLiteral("SELECT F.RAZAO_SOCIAL \"Nome\", F.CODIGO_FORNECEDOR \"Código\", F.CGC \"CNPJ\",\n"
                       "       F.NOME_FANTASIA \"Nome Fantasia\"\n"
                       "  FROM VELDA_MAT.FORNECEDOR F\n"
                       " WHERE F.SITUACAO = 'A'\n"
                       "   AND F.ID_ENTIDADE IN (SELECT V.ID_ENTIDADE FROM VELDA_VEN.V_ENTIDADE V)"),
        2, r, QStringLiteral("Nome"), pgWordSearch, 1, 1);
    EscreveEscolha("CODIGO_FORNECEDOR", r, [this] { DBEdit2Exit(); });
}

// The open row is needed before the search, since its supplier filters the list. With supplier 10
// the list has the contracts of 10 and those without a supplier, but not those of 20. With no
// supplier in the title, the comparison with null is never true and just the contracts without one
// remain. The supplier shown falls back to the one of the contract type.
void TF_Titulo_Pagar_Detalhe::PesquisaContrato() {
    if (!MainTable || !MainTable->Active()) return;
    QVariant r;
    F_PesquisaGlobal5->Open(
        QStringLiteral(
            "SELECT C.CODIGO_EMPRESA \"Empresa\", C.ID_CONTRATO \"Contrato\", F.RAZAO_SOCIAL "
            "\"Fornecedor\",\n"
            "       C.DATA_EMISSAO \"Emissão\", C.DATA_VENCIMENTO \"Vencimento\", C.VALOR \"Valor\"\n"
            "  FROM VELDA_FIN.CONTRATO C\n"
            "  JOIN VELDA_FIN.TIPO_CONTRATO TC ON TC.ID_TIPO_CONTRATO = C.ID_TIPO_CONTRATO\n"
            "  LEFT JOIN VELDA_MAT.FORNECEDOR F ON F.CODIGO_FORNECEDOR = NVL(C.CODIGO_FORNECEDOR, "
            "TC.CODIGO_FORNECEDOR_TIT)\n"
            " WHERE TC.TIPO IN ('FO', 'DP', 'CG')\n"
            "   AND (C.CODIGO_FORNECEDOR IS NULL OR C.CODIGO_FORNECEDOR = :FORNECEDOR)"),
        {{QStringLiteral("FORNECEDOR"),
          MainTable->FieldByName(QStringLiteral("CODIGO_FORNECEDOR"))->Value()}},
        2, r, QStringLiteral("Contrato"), pgWordSearch, 1, 1);
    EscreveEscolha("ID_CONTRATO", r, nullptr);
}

// Lists the enrolments in courses of the title's company, reached through grade and course; a
// title without a company gets an empty list. The enrolment's key is written to DOCUMENTO, with no
// exit rule.
void TF_Titulo_Pagar_Detalhe::PesquisaMatricula() {
    if (!MainTable || !MainTable->Active()) return;
    QVariant r;
    F_PesquisaGlobal5->Open(
        QStringLiteral(
            "SELECT M.ID_MATRICULA \"Matricula\", M.ANO \"Ano\", P.CODIGO \"Código\", P.NOME \"Aluno\",\n"
            "       M.SITUACAO \"Situação\"\n"
            "  FROM VELDA_ACAD.MATRICULA M\n"
            "  JOIN VELDA_ACAD.PESSOA P ON P.ID_PESSOA = M.ID_PESSOA\n"
            "  JOIN VELDA_ACAD.SERIE S ON S.ID_SERIE = M.ID_SERIE\n"
            "  JOIN VELDA_ACAD.CURSO C ON C.ID_CURSO = S.ID_CURSO\n"
            " WHERE C.CODIGO_EMPRESA = :EMPRESA\n"
            " ORDER BY P.NOME, M.ANO"),
        {{QStringLiteral("EMPRESA"), MainTable->FieldByName(QStringLiteral("CODIGO_EMPRESA"))->Value()}}, 1,
        r, QString(), pgWordSearch, 1, 1);
    EscreveEscolha("DOCUMENTO", r, nullptr);
}

void TF_Titulo_Pagar_Detalhe::btnFavorecidoClick() {
    // The payees hang on the supplier, so there is nothing to list without one. Abort leaves the
    // method by an exception, and the search below is not reached.
    if (!MainTable ||
        MainTable->FieldByName(QStringLiteral("CODIGO_FORNECEDOR"))->AsString().trimmed().isEmpty()) {
        ui::MessageDlg(QStringLiteral("Informe o Fornecedor!"), ui::mtError, ui::MsgDlgButtons{ui::mbOK});
        rtl::Abort();
    }
    QVariant r;
    // FORNECEDOR is joined twice: F is the title's supplier, who owns the account rows, and FV is
    // the payee named in them. A payee with two accounts shows on two lines, yet both return the
    // same code, as the account itself is not taken over.
    F_PesquisaGlobal5->Open(
        QStringLiteral("SELECT FV.CODIGO_FORNECEDOR \"Código\", FV.RAZAO_SOCIAL \"Razão Social\",\n"
                       "       CCE.CONTA_CORRENTE || '-' || CCE.DIGITO_CONTA \"Conta\",\n"
                       "       CCE.AGENCIA || '-' || CCE.DIGITO_AGENCIA \"Agência\", FV.CGC \"CNPJ\"\n"
                       "  FROM VELDA_FIN.CONTA_CORRENTE_ENTIDADE CCE\n"
                       "  JOIN VELDA_MAT.FORNECEDOR FV ON FV.ID_ENTIDADE = CCE.ID_ENTIDADE_FAVORECIDO\n"
                       "  JOIN VELDA_MAT.FORNECEDOR F ON F.ID_ENTIDADE = CCE.ID_ENTIDADE\n"
                       " WHERE F.CODIGO_FORNECEDOR = :FORNECEDOR"),
        {{QStringLiteral("FORNECEDOR"),
          MainTable->FieldByName(QStringLiteral("CODIGO_FORNECEDOR"))->Value()}},
        1, r, QStringLiteral("Razão Social"), pgWordSearch, 3, 2);
    EscreveEscolha("CODIGO_FAVORECIDO", r, [this] { edtFavorecidoExit(); });
}

// Lists the sales orders without a filter. The row is not read here, so the check for an open
// table is left to EscreveEscolha.
void TF_Titulo_Pagar_Detalhe::PesquisaOrdemVenda() {
    QVariant r;
    F_PesquisaGlobal5->Open(
        QStringLiteral("SELECT O.DESCRICAO \"Descrição\", O.ID_ORDEM_VENDA \"Nº Orden de Venda\",\n"
                       "       O.NUMERO_REFERENCIA_FRIGORIFICO \"N° Ref. Frigorífico\",\n"
                       "       O.NUMERO_REFERENCIA_CLIENTE \"N° Ref. Cliente\"\n"
                       "  FROM VELDA_VEN.ORDEM_VENDA O"),
        2, r, QStringLiteral("Descrição"), pgWordSearch, 1, 1);
    EscreveEscolha("ID_ORDEM_VENDA", r, [this] { edtOrdemExpExit(); });
}

// The one lookup here that turns on the older dialog's word search. Its statement needs the
// :WordSearch parameter for that, and the parameter is not bound here.
void TF_Titulo_Pagar_Detalhe::PesquisaBanco() {
    const QVariant r = PesquisaAntiga(QStringLiteral("SELECT B.NOME \"Banco\", B.CODIGO_BANCO \"Código\"\n"
                                                     "  FROM VELDA_FIN.BANCO B\n"
                                                     " WHERE B.NOME LIKE :WordSearch\n"
                                                     " ORDER BY B.NOME"),
                                      2, true);
    EscreveEscolha("CODIGO_BANCO", r, [this] { DBEdit10Exit(); });
}

// The index list is short on conditions: no parameter and no word search, so the rows come in the
// order of their description.
void TF_Titulo_Pagar_Detalhe::PesquisaIndice() {
    const QVariant r =
        PesquisaAntiga(QStringLiteral("SELECT I.DESCRICAO \"Descricao\", I.CODIGO_INDICE \"Código\"\n"
                                      "  FROM VELDA_FIN.INDICE I\n"
                                      " ORDER BY I.DESCRICAO"),
                       2, false);
    EscreveEscolha("CODIGO_INDICE", r, [this] { DBEdit4Exit(); });
}
