// TF_Titulo_Receber_Novo_Detalhe: the checks of the header's code fields on leaving them, their lookups
// (button or F3) and the accounting account of the commitment under the unified chart.

#include <memory>

#include "core/U_DataModule_Library.h"
#include "core/U_PesquisaGlobal.h"
#include "core/U_PesquisaGlobal5.h"
#include "core/U_VELDA.h"
#include "finance/receivables/U_Titulo_Receber_Novo_Detalhe.h"
#include "platform/data/Field.h"
#include "platform/data/Query.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/SysUtils.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/StdCtrls.h"

namespace {

// Treats a missing field, a null and a text of blanks alike, so callers can pass the result of
// FindField without testing it first.
bool Vazio(const data::Field* f) {
    return !f || f->IsNull() || f->AsString().trimmed().isEmpty();
}

// Writes only when the text differs, so leaving a field without a change doesn't rewrite the
// columns that depend on it. An invalid QVariant reads as empty text, so it clears a filled field
// and leaves an empty one alone. The field itself must exist.
void Atribui(data::Field* f, const QVariant& valor) {
    if (f->AsString() != valor.toString()) f->SetValue(valor);
}

// Gives the first column of the first row. With no row it returns an invalid QVariant, which
// callers turn into their own default: ValorIndiceHoje into 1, CifraMoeda into an empty text.
QVariant Valor(const QString& sql, std::initializer_list<std::pair<const char*, QVariant>> parametros) {
    data::Query q(&Data_Base());
    q.SQL().SetText(sql);
    for (const auto& [nome, valor] : parametros) q.ParamByName(QLatin1String(nome))->SetValue(valor);
    q.Open();
    return q.IsEmpty() ? QVariant() : q.Fields(0)->Value();
}

// Reads one row; empty query when none.
std::unique_ptr<data::Query> Linha(const QString& sql, std::initializer_list<std::pair<const char*, QVariant>> parametros) {
    // The query is handed over open and owned by the caller. Callers must test IsEmpty before
    // relying on a column, since a code that isn't found still gives a query and not a null
    // pointer.
    auto q = std::make_unique<data::Query>(&Data_Base());
    q->SQL().SetText(sql);
    for (const auto& [nome, valor] : parametros) q->ParamByName(QLatin1String(nome))->SetValue(valor);
    q->Open();
    return q;
}

// A setting with no numeric value counts as 0, so the options tested with == 1 are off unless set.
int Config(const char* chave) {
    return LeConfiguracao(QLatin1String(chave)).toInt();
}

// Shows the message and then raises the abort exception, so control never comes back to the
// caller. The checks rely on this: code after a call to Recusa runs only when the check has
// passed, and of several failed checks only the first is reported.
[[noreturn]] void Recusa(const QString& texto, ui::TMsgDlgType tipo, ui::Control* foco = nullptr) {
    ui::MessageDlg(texto, tipo, ui::MsgDlgButtons{ui::mbOK});
    // The focus is moved before the abort, because nothing after it would run.
    if (foco && foco->CanFocus()) foco->SetFocus();
    rtl::Abort();
}

// The accounts of a company: its own and those of the companies that have it among their branches.
const char* const kEmpresaOuMatriz =
    "(%1 = :EMPRESA OR %1 IN (SELECT F.CODIGO_EMPRESA FROM VELDA_FIS.FILIAL F WHERE F.CODIGO_EMPRESA_FILIAL = :EMPRESA))";

// arg() replaces both places of %1 with the column. If company 7 is a branch of company 3, binding
// EMPRESA = 7 accepts rows of 7 and of 3, but binding 3 doesn't bring in the rows of 7. The query
// that receives this text must also bind EMPRESA.
QString EmpresaOuMatriz(const char* coluna) {
    return QString::fromLatin1(kEmpresaOuMatriz).arg(QLatin1String(coluna));
}

}  // namespace

// The guard of most exits: they write to the dataset, so when a title is only being viewed they
// must do nothing.
bool TF_Titulo_Receber_Novo_Detalhe::Editando() const {
    return MainTable && MainTable->Active() &&
           (MainTable->State() == data::dsEdit || MainTable->State() == data::dsInsert);
}

// Wires the header once its controls exist: exits, lookup buttons and F3. It also sets the text of
// Q_ContaContabil, whose two parameters verifica_conta_contabil binds each time it opens the
// query.
void TF_Titulo_Receber_Novo_Detalhe::LigaCamposCabecalho() {
    // The accounts of the commitment code in the title's company, with their cost-object links.
    Q_ContaContabil.SQL().SetText(
        QStringLiteral(
            "SELECT E.CODIGO_EMPENHO, NVL(C.POSSUI_CENTRO_CUSTO, 0) POSSUI_CENTRO_CUSTO,\n"
            "       NVL(L.QUANTIDADE, 0) POSSUI_OBJETO_CUSTO,\n"
            "       CASE WHEN L.QUANTIDADE = 1 THEN L.OBJETO END CODIGO_OBJETO_CUSTO,\n"
            "       C.CODIGO_CONTA_CONTABIL, C.CONTA, O.DESCRICAO\n"
            "  FROM VELDA_FIS.CONTA_CONTABIL C\n"
            "  JOIN VELDA_GER.EMPENHO E ON E.CODIGO_EMPENHO = C.CONTA\n"
            "  LEFT JOIN (SELECT CODIGO_CONTA_CONTABIL, COUNT(*) QUANTIDADE, MIN(CODIGO_OBJETO_CUSTO) OBJETO\n"
            "               FROM VELDA_FIS.CONTA_CONTABIL_OBJETO_CUSTO GROUP BY CODIGO_CONTA_CONTABIL) L\n"
            "         ON L.CODIGO_CONTA_CONTABIL = C.CODIGO_CONTA_CONTABIL\n"
            "  LEFT JOIN VELDA_GER.OBJETO_CUSTO O ON O.CODIGO_OBJETO_CUSTO = CASE WHEN L.QUANTIDADE = 1 THEN L.OBJETO END\n"
            " WHERE C.CONTA = :codigo_empenho\n"
            "   AND (C.CODIGO_EMPRESA = :codigo_empresa OR C.CODIGO_EMPRESA IN\n"
            "        (SELECT F.CODIGO_EMPRESA FROM VELDA_FIS.FILIAL F WHERE F.CODIGO_EMPRESA_FILIAL = :codigo_empresa))"));
    DBE_Codigo_Cliente->OnExit = [this](ui::Component&) { ClienteExit(); };
    DBEdit_Emitente->OnExit = [this](ui::Component&) { EmitenteExit(); };
    DBE_Representante->OnExit = [this](ui::Component&) { RepresentanteExit(); };
    DBEdit_ObjetoCusto->OnExit = [this](ui::Component&) { ObjetoCustoExit(); };
    DBEdit_Especie->OnExit = [this](ui::Component&) { EspecieExit(); };
    DBEdit_Indice->OnExit = [this](ui::Component&) { IndiceExit(); };
    DBEdit_Desconto->OnEnter = [this](ui::Component&) { DescontoEnter(); };
    DBEdit_Desconto->OnExit = [this](ui::Component&) { DescontoExit(); };
    DBE_Data_Vencimento_Original->OnExit = [this](ui::Component&) { VencimentoOriginalExit(); };

    // Pairs each button with its method, so a new lookup needs one line here and, for F3, one in
    // the table of fields below.
    const std::pair<ui::SpeedButton*, void (TF_Titulo_Receber_Novo_Detalhe::*)()> botoes[] = {
        {b_cliente, &TF_Titulo_Receber_Novo_Detalhe::b_clienteClick},
        {b_emitente, &TF_Titulo_Receber_Novo_Detalhe::b_emitenteClick},
        {b_empenho, &TF_Titulo_Receber_Novo_Detalhe::b_empenhoClick},
        {b_representante, &TF_Titulo_Receber_Novo_Detalhe::b_representanteClick},
        {b_banco, &TF_Titulo_Receber_Novo_Detalhe::b_bancoClick},
        {b_empresa, &TF_Titulo_Receber_Novo_Detalhe::b_empresaClick},
        {b_local, &TF_Titulo_Receber_Novo_Detalhe::b_localClick},
        {b_especie, &TF_Titulo_Receber_Novo_Detalhe::b_especieClick},
        {b_indice, &TF_Titulo_Receber_Novo_Detalhe::b_indiceClick},
        {b_especie_cobranca, &TF_Titulo_Receber_Novo_Detalhe::b_especie_cobrancaClick},
        {b_objeto_custo, &TF_Titulo_Receber_Novo_Detalhe::b_objeto_custoClick},
        {b_conta, &TF_Titulo_Receber_Novo_Detalhe::b_contaClick},
    };
    // The init-capture copies the member pointer into the handler. The table is local and is gone
    // when the click comes, and C++17 doesn't allow a structured binding to be captured by its
    // plain name.
    for (const auto& [botao, acao] : botoes) botao->OnClick = [this, acao = acao](ui::Component&) { (this->*acao)(); };

    // F3 on a code field: its button, while the button is enabled.
    const std::pair<ui::Control*, ui::SpeedButton*> campos[] = {
        {DBE_Codigo_Cliente, b_cliente},   {DBEdit_Empenho, b_empenho},         {DBE_Representante, b_representante},
        {DBEdit_Banco, b_banco},           {DBEdit_Empresa, b_empresa},         {DBEdit_Especie, b_especie},
        {DBEdit_Indice, b_indice},         {DBE_Especie_Cobranca, b_especie_cobranca},
        {DBEdit_Local, b_local},           {DBEdit_Emitente, b_emitente},       {DBEdit_ObjetoCusto, b_objeto_custo},
        {DBEdit_Conta, b_conta},
    };
    for (const auto& [campo, botao] : campos) {
        // The handler that was on the field is kept and called for the other keys, so this step
        // adds F3 without removing earlier behaviour.
        campo->OnKeyDown = [botao = botao, anterior = campo->OnKeyDown](ui::Control& s, int& key, ui::TShiftState shift) {
            if (key == ui::VK_F3 && shift == 0) {
                // Clearing the key marks it as consumed, so it isn't handled further after the
                // lookup closes.
                key = 0;
                // A disabled button blocks F3 as well; the key is still consumed, so a locked
                // field can't be changed through the keyboard lookup.
                if (botao->Enabled()) botao->Click();
                return;
            }
            if (anterior) anterior(s, key, shift);
        };
    }
}

// ---- Exits ----

void TF_Titulo_Receber_Novo_Detalhe::ClienteExit() {
    if (!Editando()) return;
    data::Field* codigo = MainTable->FieldByName(QStringLiteral("CODIGO_CLIENTE"));
    // The test looks at the text in the control, so a field left blank is accepted here without a
    // message and keeps the name shown.
    if (DBE_Codigo_Cliente->Text().trimmed().isEmpty()) return;
    auto c = Linha(QStringLiteral("SELECT RAZAO_SOCIAL, ID_ENTIDADE FROM VELDA_FIN.CLIENTE WHERE CODIGO_CLIENTE = :CODIGO"),
                   {{"CODIGO", codigo->Value()}});
    // The name is written before the code is refused, so an unknown code clears the old customer's
    // name instead of leaving it beside the wrong code.
    Atribui(MainTable->FieldByName(QStringLiteral("RAZAO_SOCIAL_CLIENTE")),
            c->IsEmpty() ? QVariant() : c->FieldByName(QStringLiteral("RAZAO_SOCIAL"))->Value());
    // Recusa doesn't return, so the row can be read below without another test.
    if (c->IsEmpty()) Recusa(QStringLiteral("Cliente inexistente!"), ui::mtError);
    if (EntidadeAtiva(c->FieldByName(QStringLiteral("ID_ENTIDADE"))->AsFloat()) != 1)
        Recusa(QStringLiteral("Atenção! Esse Cliente encontra-se inativado no Sistema. Verificar o Cadastro de Entidades! "),
               ui::mtError);
    LabelCNPJ->SetCaption(BuscaValorCampo(QStringLiteral("VELDA_FIN.CLIENTE"), QStringLiteral("CGC"),
                                          QStringLiteral("CODIGO_CLIENTE"), codigo->Value())
                              .toString());
    // An assignor that is null or 0 takes the customer's code. With customer 120 and no assignor,
    // both become 120; an assignor already filled in is kept even when the customer changes.
    data::Field* cedente = MainTable->FieldByName(QStringLiteral("CODIGO_CEDENTE"));
    if (cedente->IsNull() || cedente->AsFloat() == 0) {
        cedente->SetValue(codigo->Value());
        // Called directly to fill in the assignor's name and check that it is active. A refusal
        // there also leaves ClienteExit.
        CedenteExit();
    }
}

// Makes the same checks as the customer's exit, but reads the field and not the control, because
// ClienteExit also calls it after writing the code itself.
void TF_Titulo_Receber_Novo_Detalhe::CedenteExit() {
    if (!Editando()) return;
    data::Field* codigo = MainTable->FieldByName(QStringLiteral("CODIGO_CEDENTE"));
    if (Vazio(codigo)) return;
    auto c = Linha(QStringLiteral("SELECT RAZAO_SOCIAL, ID_ENTIDADE FROM VELDA_FIN.CLIENTE WHERE CODIGO_CLIENTE = :CODIGO"),
                   {{"CODIGO", codigo->Value()}});
    Atribui(MainTable->FieldByName(QStringLiteral("RAZAO_SOCIAL_CEDENTE")),
            c->IsEmpty() ? QVariant() : c->FieldByName(QStringLiteral("RAZAO_SOCIAL"))->Value());
    // The old name has already been cleared at this point, and the abort keeps the check below
    // from reading an empty row.
    if (c->IsEmpty()) Recusa(QStringLiteral("Cedente inexistente!"), ui::mtError);
    if (EntidadeAtiva(c->FieldByName(QStringLiteral("ID_ENTIDADE"))->AsFloat()) != 1)
        Recusa(QStringLiteral("Atenção! Esse Cedente encontra-se inativado no Sistema. Verificar o Cadastro de Entidades! "),
               ui::mtError);
}

// The issuer is more lenient than the customer: a code that isn't found only clears the name. A
// null code takes the same path, because an SQL comparison with NULL matches no row.
void TF_Titulo_Receber_Novo_Detalhe::EmitenteExit() {
    if (!Editando()) return;
    auto c = Linha(QStringLiteral("SELECT RAZAO_SOCIAL, ID_ENTIDADE FROM VELDA_FIN.CLIENTE WHERE CODIGO_CLIENTE = :CODIGO"),
                   {{"CODIGO", MainTable->FieldByName(QStringLiteral("CODIGO_CLIENTE_EMITENTE"))->Value()}});
    Atribui(MainTable->FieldByName(QStringLiteral("EMITENTE")),
            c->IsEmpty() ? QVariant() : c->FieldByName(QStringLiteral("RAZAO_SOCIAL"))->Value());
    // The active check needs a row with a name; without one the exit ends quietly.
    if (!c->IsEmpty() && !c->FieldByName(QStringLiteral("RAZAO_SOCIAL"))->AsString().isEmpty() &&
        EntidadeAtiva(c->FieldByName(QStringLiteral("ID_ENTIDADE"))->AsFloat()) != 1)
        Recusa(QStringLiteral("Atenção! Esse Emitente encontra-se inativado no Sistema. Verificar o Cadastro de Entidades! "),
               ui::mtError);
}

void TF_Titulo_Receber_Novo_Detalhe::RepresentanteExit() {
    if (!Editando()) return;
    // The outer join keeps a representative whose entity isn't in the view. Such a row comes with
    // a null name, so the name is cleared and the active check below is skipped.
    auto c = Linha(QStringLiteral("SELECT E.NOME, R.ID_ENTIDADE FROM VELDA_FIN.REPRESENTANTE R\n"
                                  "  LEFT JOIN VELDA_VEN.V_ENTIDADE E ON E.ID_ENTIDADE = R.ID_ENTIDADE\n"
                                  " WHERE R.CODIGO_REPRESENTANTE = :CODIGO"),
                   {{"CODIGO", MainTable->FieldByName(QStringLiteral("CODIGO_REPRESENTANTE"))->Value()}});
    Atribui(MainTable->FieldByName(QStringLiteral("RAZAO_SOCIAL_REPRESENTANTE")),
            c->IsEmpty() ? QVariant() : c->FieldByName(QStringLiteral("NOME"))->Value());
    if (!c->IsEmpty() && !c->FieldByName(QStringLiteral("NOME"))->AsString().isEmpty() &&
        EntidadeAtiva(c->FieldByName(QStringLiteral("ID_ENTIDADE"))->AsFloat()) != 1)
        Recusa(QStringLiteral("Atenção! Esse Agente encontra-se inativado no Sistema. Verificar o Cadastro de Entidades! "),
               ui::mtError);
}

// Checks a commitment code against one of two sources: the accounting account when the chart is
// unified, otherwise the commitment alone. It also serves as the callback of b_empenhoClick, so a
// code chosen from the list passes the same checks as a typed one.
void TF_Titulo_Receber_Novo_Detalhe::EmpenhoExit() {
    if (!Editando()) return;
    data::Field* codigo = MainTable->FieldByName(QStringLiteral("CODIGO_EMPENHO"));
    if (Vazio(codigo)) return;
    // The description is updated before any refusal, so it belongs to the code in the field even
    // when that code is then rejected.
    Atribui(MainTable->FieldByName(QStringLiteral("DESCRICAO_EMPENHO")),
            BuscaValorCampo(QStringLiteral("VELDA_GER.EMPENHO"), QStringLiteral("DESCRICAO"), QStringLiteral("CODIGO_EMPENHO"),
                            codigo->Value()));
    // Each warning ends the method through Recusa and tries to put the focus back on the code, so
    // the order of the tests below decides which message the user sees.
    auto aviso = [this](const QString& texto) { Recusa(texto, ui::mtWarning, DBEdit_Empenho); };
    if (plano_contas_unificado == 1) {
        // Adjusts the cost object to the new account first. This happens even if one of the checks
        // below then refuses the account.
        verifica_conta_contabil(codigo->Value());
        auto c = Linha(QStringLiteral("SELECT VELDA_FIS.PKG_CONTA_CONTABIL.POSSUI_FILHOS(C.CODIGO_CONTA_CONTABIL) FILHOS,\n"
                                      "       E.ATIVO, E.TIPO_EMPENHO_FINANCEIRO\n"
                                      "  FROM VELDA_FIS.CONTA_CONTABIL C, VELDA_GER.EMPENHO E\n"
                                      " WHERE E.CODIGO_EMPENHO = C.CONTA AND C.CONTA = :CODIGO AND ") +
                           EmpresaOuMatriz("C.CODIGO_EMPRESA"),
                       {{"CODIGO", codigo->Value()}, {"EMPRESA", MainTable->FieldByName(QStringLiteral("CODIGO_EMPRESA"))->Value()}});
        // A code with no account in the title's company or its parent companies passes without a
        // message; the checks below apply only to an account that was found.
        if (c->IsEmpty()) return;
        // An account with child accounts is a grouping level and can't take entries.
        if (c->FieldByName(QStringLiteral("FILHOS"))->AsInteger() > 0)
            aviso(QStringLiteral("Não pode haver lançamentos para conta ") + codigo->AsString() +
                  QStringLiteral(" porque ela não é do Ultimo Nível"));
        if (c->FieldByName(QStringLiteral("ATIVO"))->AsInteger() == 0) aviso(QStringLiteral("Conta Contábil Desativada!!"));
        if (c->FieldByName(QStringLiteral("TIPO_EMPENHO_FINANCEIRO"))->AsInteger() == 0)
            aviso(QStringLiteral("Conta Contábil não ativada para Financeiro!!"));
        // The unified case has already tested the two flags of the commitment, so the plain check
        // below is not repeated.
        return;
    }
    auto e = Linha(QStringLiteral("SELECT ATIVO, TIPO_EMPENHO_FINANCEIRO FROM VELDA_GER.EMPENHO WHERE CODIGO_EMPENHO = :CODIGO"),
                   {{"CODIGO", codigo->Value()}});
    // As above, a code that isn't found is not refused by this exit.
    if (e->IsEmpty()) return;
    if (e->FieldByName(QStringLiteral("ATIVO"))->AsInteger() == 0) aviso(QStringLiteral("Empenho Desativado!!"));
    if (e->FieldByName(QStringLiteral("TIPO_EMPENHO_FINANCEIRO"))->AsInteger() == 0)
        aviso(QStringLiteral("Empenho não ativado para Financeiro!!"));
}

// An unknown code only clears the description; a code that exists but is inactive is refused, with
// the focus sent back to the field. b_objeto_custoClick runs this after writing its choice.
void TF_Titulo_Receber_Novo_Detalhe::ObjetoCustoExit() {
    if (!Editando()) return;
    data::Field* codigo = MainTable->FieldByName(QStringLiteral("CODIGO_OBJETO_CUSTO"));
    if (Vazio(codigo)) return;
    auto o = Linha(QStringLiteral("SELECT DESCRICAO, ATIVO FROM VELDA_GER.OBJETO_CUSTO WHERE CODIGO_OBJETO_CUSTO = :CODIGO"),
                   {{"CODIGO", codigo->Value()}});
    Atribui(MainTable->FieldByName(QStringLiteral("DESCRICAO_OBJETO_CUSTO")),
            o->IsEmpty() ? QVariant() : o->FieldByName(QStringLiteral("DESCRICAO"))->Value());
    if (!o->IsEmpty() && o->FieldByName(QStringLiteral("ATIVO"))->AsInteger() == 0)
        Recusa(QStringLiteral("Objeto de Custo Desativado!!"), ui::mtWarning, DBEdit_ObjetoCusto);
}

// Only refreshes the description from the code; no code is refused here.
void TF_Titulo_Receber_Novo_Detalhe::EspecieExit() {
    if (!Editando()) return;
    Atribui(MainTable->FieldByName(QStringLiteral("DESCRICAO_ESPECIE_TITULO")),
            BuscaValorCampo(QStringLiteral("VELDA_FIN.ESPECIE_TITULO"), QStringLiteral("DESCRICAO"),
                            QStringLiteral("CODIGO_ESPECIE"), MainTable->FieldByName(QStringLiteral("CODIGO_ESPECIE"))->Value()));
}

// Takes the index value for the server's current date, so the clock of the workstation has no
// influence. QTime() is invalid, and QDateTime then uses midnight, so the parameter carries the
// day without a time.
double TF_Titulo_Receber_Novo_Detalhe::ValorIndiceHoje(double Indice) {
    const QVariant v = Valor(QStringLiteral("SELECT VELDA_FIN.VALOR_INDICE(:INDICE, :DATA) FROM DUAL"),
                             {{"INDICE", Indice}, {"DATA", QDateTime(DataHoraServidor().date(), QTime())}});
    // A missing value becomes 1, which leaves an amount unchanged when multiplied by it.
    return v.isNull() || !v.isValid() ? 1 : v.toDouble();
}

// An index that isn't found gives an empty text, so the label that receives it simply shows
// nothing.
QString TF_Titulo_Receber_Novo_Detalhe::CifraMoeda(double Indice) {
    return Valor(QStringLiteral("SELECT CIFRA FROM VELDA_FIN.INDICE WHERE CODIGO_INDICE = :INDICE"), {{"INDICE", Indice}})
        .toString();
}

// Brings everything that depends on the currency in line with the index: symbols, the day's rate,
// the description and the number formats. An index is foreign when it is filled in and differs
// from the MOEDA_NACIONAL setting; a blank one counts as national.
void TF_Titulo_Receber_Novo_Detalhe::IndiceExit() {
    if (!MainTable || !MainTable->Active()) return;
    data::Field* indice = MainTable->FieldByName(QStringLiteral("CODIGO_INDICE"));
    const bool estrangeira =
        !Vazio(indice) && indice->AsString() != LeConfiguracao(QStringLiteral("MOEDA_NACIONAL")).toString();
    // Comes before the editing test on purpose of order: the symbols are only display and must be
    // right for a title being viewed too, while the steps after the test write to the dataset.
    MostraCifrasNacionais();
    if (!Editando()) return;
    Atribui(MainTable->FieldByName(QStringLiteral("DESCRICAO_INDICE")),
            BuscaValorCampo(QStringLiteral("VELDA_FIN.INDICE"), QStringLiteral("DESCRICAO"), QStringLiteral("CODIGO_INDICE"),
                            indice->Value()));
    PanelCotacaoDia->SetVisible(estrangeira);
    if (estrangeira)
        Atribui(MainTable->FieldByName(QStringLiteral("COTACAO_DIA")),
                DataHoraServidor().date().toString(QStringLiteral("dd/MM/yyyy")) + QStringLiteral(" - R$ ") +
                    rtl::FormatFloat(QStringLiteral("0.00000"), ValorIndiceHoje(indice->AsFloat())));
    // The amounts follow the value's format.
    const QString formato = MainTable->FieldByName(QStringLiteral("VALOR"))->DisplayFormat();
    // Columns missing from the dataset are passed over, so the list can name more than a given
    // query returns.
    for (const char* c : {"MULTA", "VALOR_ATUALIZADO", "VALOR_CONVERTIDO", "VALOR_ABERTO", "DESPESAS", "ABATIMENTO"})
        if (data::Field* f = MainTable->FindField(QLatin1String(c))) f->SetDisplayFormat(formato);
    // The settlements are a separate dataset that may not be created or open yet, so both are
    // tested before its column gets the same format.
    if (Q_Baixa && Q_Baixa->Active())
        if (data::Field* f = Q_Baixa->FindField(QStringLiteral("VALOR_RECEBIDO"))) f->SetDisplayFormat(formato);
}

// Works without an open dataset: the field is then null, Vazio treats it as blank and both symbols
// are hidden.
void TF_Titulo_Receber_Novo_Detalhe::MostraCifrasNacionais() {
    data::Field* indice = MainTable && MainTable->Active() ? MainTable->FindField(QStringLiteral("CODIGO_INDICE")) : nullptr;
    const bool estrangeira =
        !Vazio(indice) && indice->AsString() != LeConfiguracao(QStringLiteral("MOEDA_NACIONAL")).toString();
    if (estrangeira) {
        // This is the symbol of the national currency, not of the title's index, and it is read
        // only when the labels will be shown. The foreign symbol is set in ExibePaineisMoeda.
        const QString cifra = CifraMoeda(LeConfiguracao(QStringLiteral("MOEDA_NACIONAL")).toDouble());
        lbCifraValor->SetCaption(cifra);
        lbCifraMulta->SetCaption(cifra);
    }
    lbCifraValor->SetVisible(estrangeira);
    lbCifraMulta->SetVisible(estrangeira);
}

// Works out from the title's index whether the currency is foreign and leaves the layout to the
// overload with the flag. With no open dataset the result is the national layout.
void TF_Titulo_Receber_Novo_Detalhe::ExibePaineisMoeda() {
    data::Field* indice = MainTable && MainTable->Active() ? MainTable->FindField(QStringLiteral("CODIGO_INDICE")) : nullptr;
    const bool estrangeira =
        !Vazio(indice) && indice->AsString() != LeConfiguracao(QStringLiteral("MOEDA_NACIONAL")).toString();
    ExibePaineisMoeda(estrangeira);
    // The foreign test guarantees that indice is not null here, because Vazio counts a null
    // pointer as blank.
    if (lbMoedaEstrangeira && estrangeira) lbMoedaEstrangeira->SetCaption(CifraMoeda(indice->AsFloat()));
}

// Lays out the panels for one or two currencies. Each panel is tested for null on its own, so the
// layout also works when some of them haven't been created.
void TF_Titulo_Receber_Novo_Detalhe::ExibePaineisMoeda(bool exibe) {
    ui::Control* nacional = pMoedaNacional;
    ui::Control* cotacao = pCotacao;
    ui::Control* estrangeira = pMoedaEstrangeira;
    if (nacional) nacional->SetVisible(true);
    if (cotacao) cotacao->SetVisible(exibe);
    if (estrangeira) estrangeira->SetVisible(exibe);
    if (exibe) {
        // The order matters if the panels overlap: each call puts its panel in front of the
        // earlier ones, so the national panel ends on top.
        for (ui::Control* p : {cotacao, estrangeira, nacional})
            if (p) p->BringToFront();
        if (cotacao) cotacao->SetLeft(602);
        if (estrangeira) estrangeira->SetLeft(680);
        if (nacional) {
            // The numbers fit together: the national panel runs from 185 to 185 + 409 = 594, which
            // leaves 8 pixels before the rate panel at 602. Changing one of them means changing
            // its neighbours.
            nacional->SetLeft(185);
            nacional->SetWidth(409);
        }
    } else if (nacional) {
        // With the other two hidden, the national panel takes the wider size. Its left edge isn't
        // changed here.
        nacional->SetWidth(608);
    }
}

void TF_Titulo_Receber_Novo_Detalhe::AtualizaTituloReceber() {
    AtualizaTituloAposInstrucao(0);
}

// Creates the controls for the assignor, the names beside the codes, the exchange closing and the
// "Lucros e Perdas" page. PanelCabecalho, tsLucrosPerdas and the representative's and cost
// object's controls must already exist, since they are moved, read or used as parents here.
void TF_Titulo_Receber_Novo_Detalhe::CriaCedenteLucroPerda(data::DataSource* titulos) {
    ui::Control* p = PanelCabecalho;
    // The agent moves beside the issuer; the assignor takes its place, with its name.
    if (auto* l = Find<ui::Label>(QStringLiteral("Label6"))) l->SetBounds(100, 88, 60, 15);
    DBE_Representante->SetBounds(100, 104, 60, 21);
    b_representante->SetBounds(162, 104, 22, 21);
    LabelCedente = new ui::Label(this, QStringLiteral("LabelCedente"), p);
    LabelCedente->SetCaption(QStringLiteral("Cedente"));
    LabelCedente->SetBounds(210, 88, 60, 15);
    edtCedente = new ui::DBEdit(this, QStringLiteral("edtCedente"), p);
    edtCedente->SetBounds(210, 104, 60, 21);
    edtCedente->Bind(titulos, QStringLiteral("CODIGO_CEDENTE"));
    btnCedente = new ui::SpeedButton(this, QStringLiteral("btnCedente"), p);
    btnCedente->SetCaption(QStringLiteral("..."));
    btnCedente->SetBounds(272, 104, 22, 21);
    DBTextCedente = new ui::DBText(this, QStringLiteral("DBTextCedente"), p);
    DBTextCedente->SetBounds(298, 106, 98, 17);
    DBTextCedente->Bind(titulos, QStringLiteral("RAZAO_SOCIAL_CEDENTE"));
    // Makes a read-only text bound to a description column. The exits keep these columns current,
    // which is why they write the name along with each code they check.
    auto nome = [this, p, titulos](const QString& componente, const QString& coluna, int x, int y, int largura) {
        auto* t = new ui::DBText(this, componente, p);
        t->SetBounds(x, y, largura, 17);
        t->Bind(titulos, coluna);
        return t;
    };
    DBTextEmpenho = nome(QStringLiteral("DBTextEmpenho"), QStringLiteral("DESCRICAO_EMPENHO"), 508, 106, 88);
    DBTextObjetoCusto = nome(QStringLiteral("DBTextObjetoCusto"), QStringLiteral("DESCRICAO_OBJETO_CUSTO"), 698, 106, 112);
    // Copies the visibility of the cost object field as it is at this moment; a later change to
    // that field has to be repeated for this text.
    DBTextObjetoCusto->SetVisible(DBEdit_ObjetoCusto->Visible());
    DBTextEspecieCobranca =
        nome(QStringLiteral("DBTextEspecieCobranca"), QStringLiteral("DESCRICAO_ESPECIE_COBRANCA"), 94, 148, 112);
    DBTextBanco = nome(QStringLiteral("DBTextBanco"), QStringLiteral("NOME_BANCO"), 288, 148, 108);
    auto* lCambio = new ui::Label(this, QStringLiteral("LabelFechamentoCambio"), p);
    lCambio->SetCaption(QStringLiteral("Fechamento Câmbio"));
    lCambio->SetBounds(520, 214, 130, 15);
    DBEdit_DataFechamentoCambio = new ui::DBDateEdit(this, QStringLiteral("DBEdit_DataFechamentoCambio"), p);
    DBEdit_DataFechamentoCambio->SetBounds(520, 230, 82, 21);
    DBEdit_DataFechamentoCambio->Bind(titulos, QStringLiteral("DATA_FECHAMENTO_CAMBIO"));
    DBEdit_ValorFechamentoCambio = new ui::DBEdit(this, QStringLiteral("DBEdit_ValorFechamentoCambio"), p);
    DBEdit_ValorFechamentoCambio->SetBounds(606, 230, 78, 21);
    DBEdit_ValorFechamentoCambio->Bind(titulos, QStringLiteral("VALOR_FECHAMENTO_CAMBIO"));
    DBEdit_ValorFechamentoCambio->OnExit = [this](ui::Component&) { DescontoExit(); };
    edtCedente->OnExit = [this](ui::Component&) { CedenteExit(); };
    btnCedente->OnClick = [this](ui::Component&) { btnCedenteClick(); };
    // The assignor's field isn't in the table of LigaCamposCabecalho, so it gets its own F3
    // handler with the same rule: consume the key and click only an enabled button. The control is
    // new, so there is no earlier handler to keep.
    edtCedente->OnKeyDown = [this](ui::Control&, int& key, ui::TShiftState shift) {
        if (key == ui::VK_F3 && shift == 0) {
            key = 0;
            if (btnCedente->Enabled()) btnCedente->Click();
        }
    };

    // The national symbol beside the value and the fine (shown for a title in another currency).
    if (auto* l = Find<ui::Label>(QStringLiteral("Label5"))) l->SetWidth(36);
    if (auto* l = Find<ui::Label>(QStringLiteral("LabelMulta"))) l->SetWidth(34);
    auto cifra = [this, p](const QString& nome, int x, int largura) {
        auto* l = new ui::Label(this, nome, p);
        l->SetBounds(x, 214, largura, 15);
        // Starts hidden, because the index isn't known yet; MostraCifrasNacionais shows it for a
        // foreign index.
        l->SetVisible(false);
        return l;
    };
    lbCifraValor = cifra(QStringLiteral("lbCifraValor"), 48, 40);
    lbCifraMulta = cifra(QStringLiteral("lbCifraMulta"), 148, 34);

    // "Lucros e Perdas": the open value converted into another index.
    Q_IndiceLucroPerda = std::make_unique<data::Query>(&Data_Base(), QStringLiteral("Q_IndiceLucroPerda"));
    Q_IndiceLucroPerda->SQL().SetText(
        QStringLiteral("SELECT CODIGO_INDICE, DESCRICAO FROM VELDA_FIN.INDICE ORDER BY DESCRICAO"));
    // The data source works on the raw pointer of the query, and the combo box below on that of
    // the data source. Both are therefore kept as members and must not be replaced while the combo
    // box uses them.
    dsIndiceLucroPerda_ = std::make_unique<data::DataSource>(Q_IndiceLucroPerda.get(), QStringLiteral("DS_IndiceLucroPerda"));
    auto rotulo = [this](const QString& nome, const QString& texto, int x) {
        auto* l = new ui::Label(this, nome, tsLucrosPerdas);
        l->SetCaption(texto);
        l->SetBounds(x, 8, 80, 15);
        return l;
    };
    rotulo(QStringLiteral("LabelIndiceLucroPerda"), QStringLiteral("Índice"), 8);
    DBLookupIndiceLucroPerda = new ui::DBLookupComboBox(this, QStringLiteral("DBLookupIndiceLucroPerda"), tsLucrosPerdas);
    DBLookupIndiceLucroPerda->SetBounds(8, 24, 200, 21);
    DBLookupIndiceLucroPerda->SetListSource(dsIndiceLucroPerda_.get());
    DBLookupIndiceLucroPerda->SetKeyField(QStringLiteral("CODIGO_INDICE"));
    DBLookupIndiceLucroPerda->SetListField(QStringLiteral("DESCRICAO"));
    // The combo box lists the indexes from its own query but stores the chosen key in the title,
    // and leaving it recalculates the value through IndiceLucroPerdaExit.
    DBLookupIndiceLucroPerda->Bind(titulos, QStringLiteral("CODIGO_INDICE_LUCRO_PERDA"));
    DBLookupIndiceLucroPerda->OnExit = [this](ui::Component&) { IndiceLucroPerdaExit(); };
    rotulo(QStringLiteral("LabelDataLucroPerda"), QStringLiteral("Data"), 220);
    DBEdit_DataLucroPerda = new ui::DBDateEdit(this, QStringLiteral("DBEdit_DataLucroPerda"), tsLucrosPerdas);
    DBEdit_DataLucroPerda->SetBounds(220, 24, 90, 21);
    DBEdit_DataLucroPerda->Bind(titulos, QStringLiteral("DATA_LUCRO_PERDA"));
    rotulo(QStringLiteral("LabelValorLucroPerda"), QStringLiteral("Valor"), 320);
    DBEdit_ValorLucroPerda = new ui::DBEdit(this, QStringLiteral("DBEdit_ValorLucroPerda"), tsLucrosPerdas);
    DBEdit_ValorLucroPerda->SetBounds(320, 24, 100, 21);
    DBEdit_ValorLucroPerda->Bind(titulos, QStringLiteral("VALOR_LUCRO_PERDA"));
}

// Opens the discount date as soon as the user enters the discount, so that it can be filled in
// next. The colour is changed with it to look editable.
void TF_Titulo_Receber_Novo_Detalhe::DescontoEnter() {
    DBEdit_Data_Desconto->SetReadOnly(false);
    DBEdit_Data_Desconto->SetColor(ui::clWindow);
}

void TF_Titulo_Receber_Novo_Detalhe::DescontoExit() {
    if (!Editando()) return;
    data::Field* desconto = MainTable->FieldByName(QStringLiteral("DESCONTO"));
    // An empty discount becomes 0 before AjustaDataDesconto runs, so the date is adjusted against
    // a number and not a null.
    if (desconto->IsNull()) desconto->SetAsFloat(0);
    AjustaDataDesconto();
}

void TF_Titulo_Receber_Novo_Detalhe::VencimentoOriginalExit() {
    if (!MainTable || !MainTable->Active()) return;
    // The original due date drives the due date only for a title being inserted or when
    // gerou_parcela is 1. For other titles a due date that was changed later must not be
    // overwritten by passing through this field.
    if (MainTable->State() != data::dsInsert && gerou_parcela != 1) return;
    MainTable->FieldByName(QStringLiteral("DATA_VENCIMENTO"))
        ->SetValue(MainTable->FieldByName(QStringLiteral("DATA_VENCIMENTO_ORIGINAL"))->Value());
    Desabilita(DBE_Data_Vencimento, true);
    // The focus goes on to the index, past the due date that has just been filled in.
    if (DBEdit_Indice->CanFocus()) DBEdit_Indice->SetFocus();
}

// Converts the open value into the chosen index and puts it in VALOR_LUCRO_PERDA. An open value of
// 1000 and an index value of 0.2 give 200.
void TF_Titulo_Receber_Novo_Detalhe::IndiceLucroPerdaExit() {
    if (!Editando()) return;
    // The database calculates from the stored title, found by its key, so edits not yet saved
    // don't count. The index value is the one for the title's due date, not today's.
    const QVariant v = Valor(
        QStringLiteral("SELECT VELDA_FIN.PKG_TITULO_RECEBER.VALOR_ABERTO(T.SEQUENCIAL_TITULO_RECEBER) *\n"
                       "       VELDA_FIN.VALOR_INDICE(:INDICE, T.DATA_VENCIMENTO)\n"
                       "  FROM VELDA_FIN.TITULO_RECEBER T WHERE T.SEQUENCIAL_TITULO_RECEBER = :TITULO"),
        {{"INDICE", MainTable->FieldByName(QStringLiteral("CODIGO_INDICE_LUCRO_PERDA"))->Value()},
         {"TITULO", MainTable->FieldByName(QStringLiteral("CHAVE"))->Value()}});
    // Written without the comparison of Atribui, so each exit replaces a value typed by hand. If
    // the query finds no row, v is an invalid QVariant and that is what gets assigned.
    MainTable->FieldByName(QStringLiteral("VALOR_LUCRO_PERDA"))->SetValue(v);
}

// Fills in the bank's name and, when the bank has changed, proposes its default account. It relies
// on OldCodBanco holding the bank from before the change.
void TF_Titulo_Receber_Novo_Detalhe::BancoExit() {
    // Set before the editing test, so NewCodBanco follows the title even when it is only viewed;
    // it is 0 without an open dataset.
    NewCodBanco = MainTable && MainTable->Active() ? MainTable->FieldByName(QStringLiteral("CODIGO_BANCO"))->AsFloat() : 0;
    if (!Editando()) return;
    data::Field* banco = MainTable->FieldByName(QStringLiteral("CODIGO_BANCO"));
    if (Vazio(banco)) return;
    Atribui(MainTable->FieldByName(QStringLiteral("NOME_BANCO")),
            BuscaValorCampo(QStringLiteral("VELDA_FIN.BANCO"), QStringLiteral("NOME"), QStringLiteral("CODIGO_BANCO"),
                            banco->Value()));
    // With the same bank the account is left alone, so passing through the field doesn't replace
    // an account that the user chose for the title.
    if (Config("conta_corrente_titulo_receber") != 1 || NewCodBanco == OldCodBanco) return;
    // The bank's default account (of the title's company when accounts go by company).
    QString sql = QStringLiteral(
        "SELECT C.SEQUENCIAL_CONTA_CORRENTE, C.NUMERO_CONTA, C.NOME FROM VELDA_FIN.BANCO B, VELDA_FIN.CONTA_CORRENTE C\n"
        " WHERE C.SEQUENCIAL_CONTA_CORRENTE = B.SEQUENCIAL_CONTA_CORRENTE AND B.CODIGO_BANCO = :BANCO");
    // The condition brings its own parameter, so the same test is repeated where EMPRESA is bound.
    // The two must stay together, as the parameter exists only when the condition is in the text.
    if (nUtilizaEmpresaLocal == 1) sql += QStringLiteral(" AND ") + EmpresaOuMatriz("C.CODIGO_EMPRESA");
    data::Query c(&Data_Base());
    c.SQL().SetText(sql);
    c.ParamByName(QStringLiteral("BANCO"))->SetValue(banco->Value());
    if (nUtilizaEmpresaLocal == 1)
        c.ParamByName(QStringLiteral("EMPRESA"))->SetValue(MainTable->FieldByName(QStringLiteral("CODIGO_EMPRESA"))->Value());
    c.Open();
    // A bank without a default account, or with one outside the accepted companies, leaves the
    // title's current account as it is.
    if (c.IsEmpty()) return;
    // The column numbers follow the SELECT above: 0 is the key, 1 the number, 2 the name. Number
    // and name are changed only if the account has a number.
    MainTable->FieldByName(QStringLiteral("SEQUENCIAL_CONTA_CORRENTE"))->SetValue(c.Fields(0)->Value());
    if (!c.Fields(1)->AsString().isEmpty()) {
        MainTable->FieldByName(QStringLiteral("NUMERO_CONTA"))->SetValue(c.Fields(1)->Value());
        Atribui(MainTable->FieldByName(QStringLiteral("NOME_CONTA_CORRENTE")), c.Fields(2)->Value());
    }
    // Written here, not typed: the account rule has nothing to resolve.
    PesquisarConta = false;
}

// ---- The accounting account of the commitment ----

void TF_Titulo_Receber_Novo_Detalhe::verifica_conta_contabil(const QVariant& codigo) {
    if (!MainTable || !MainTable->Active()) return;
    // Closed before the parameters change, so that Open runs the query again for the new code and
    // company.
    Q_ContaContabil.Close();
    Q_ContaContabil.ParamByName(QStringLiteral("codigo_empenho"))->SetValue(codigo);
    Q_ContaContabil.ParamByName(QStringLiteral("codigo_empresa"))
        ->SetValue(MainTable->FieldByName(QStringLiteral("CODIGO_EMPRESA"))->Value());
    Q_ContaContabil.Open();
    // The branches below may write the cost object, which needs edit mode, so a title that was
    // only being viewed is put into it.
    if (!Editando()) MainTable->Edit();
    // Without an account both counts are 0, which leads to the last branch: the cost object is
    // cleared and locked.
    const bool conta = !Q_ContaContabil.IsEmpty();
    const int centro = conta ? Q_ContaContabil.FieldByName(QStringLiteral("POSSUI_CENTRO_CUSTO"))->AsInteger() : 0;
    const int objetos = conta ? Q_ContaContabil.FieldByName(QStringLiteral("POSSUI_OBJETO_CUSTO"))->AsInteger() : 0;
    data::Field* objeto = MainTable->FieldByName(QStringLiteral("CODIGO_OBJETO_CUSTO"));
    data::Field* descricao = MainTable->FieldByName(QStringLiteral("DESCRICAO_OBJETO_CUSTO"));
    // Three cases follow. Cost centre 1 with one linked object fills it in and locks the field;
    // cost centre 1 with none or with several, say 3, leaves the choice to the user; cost centre 0
    // allows no object.
    if (centro == 1 && objetos == 1) {
        Atribui(objeto, Q_ContaContabil.FieldByName(QStringLiteral("CODIGO_OBJETO_CUSTO"))->Value());
        Atribui(descricao, Q_ContaContabil.FieldByName(QStringLiteral("DESCRICAO"))->Value());
        Trava(DBEdit_ObjetoCusto, true, b_objeto_custo);
    } else if (centro != 0) {
        Trava(DBEdit_ObjetoCusto, false, b_objeto_custo);
    } else {
        // The null tests avoid writing to fields that are already empty. Code and description are
        // cleared together so that no name is left without its code.
        if (!objeto->IsNull()) objeto->Clear();
        if (!descricao->IsNull()) descricao->Clear();
        Trava(DBEdit_ObjetoCusto, true, b_objeto_custo);
    }
}

// ---- Lookups ----

bool TF_Titulo_Receber_Novo_Detalhe::PesquisaCodigo(const QString& sql, int colunaResultado, bool palavra,
                                                    const char* coluna, const std::function<void()>& saida,
                                                    const QList<QPair<QString, QVariant>>& parametros) {
    // The common path of most lookups: load the SQL into the shared search window, let the user
    // choose, write the choice to the given column and run that column's exit. It returns false
    // when there is no open title, no window or no choice, and the title is then unchanged.
    if (!MainTable || !MainTable->Active() || !F_PesquisaGlobal) return false;
    // This query belongs to the window and serves every lookup, so it is closed and its text
    // replaced before use; nothing from an earlier search may be relied on.
    data::Query& q = *F_PesquisaGlobal->Query;
    q.Close();
    q.SQL().Clear();
    q.SQL().SetText(sql);
    // Only the caller's parameters are bound here. A text with :WordSearch goes with palavra =
    // true, and the lists without it pass false.
    for (const auto& [nome, valor] : parametros) q.ParamByName(nome)->SetValue(valor);
    // The position counts from 1: with the name first and the code second, callers pass 2 to get
    // the code.
    F_PesquisaGlobal->ResultField = colunaResultado;
    F_PesquisaGlobal->WordSearch = palavra;
    QVariant resultado;
    F_PesquisaGlobal->Open(resultado);
    if (!resultado.isValid() || resultado.isNull()) return false;
    // Edit mode is entered only after a choice, so opening and cancelling the search doesn't put
    // the title into editing.
    if (!Editando()) MainTable->Edit();
    MainTable->FieldByName(QLatin1String(coluna))->SetValue(resultado);
    // Runs after the write because the exits read the code from the dataset. If the exit refuses
    // the code, its exception leaves from here and true is not returned.
    if (saida) saida();
    return true;
}

namespace {

// The optional CGC is added as the third column, so the code stays second and the callers can ask
// for position 2 in both forms.
QString SqlCliente(bool comCgc) {
    return QStringLiteral("SELECT E.NOME \"Razão Social\", C.CODIGO_CLIENTE \"Código\"") +
           (comCgc ? QStringLiteral(", C.CGC \"CGC\"") : QString()) +
           QStringLiteral("\n  FROM VELDA_FIN.CLIENTE C, VELDA_VEN.V_ENTIDADE E\n"
                          " WHERE E.ID_ENTIDADE = C.ID_ENTIDADE AND UPPER(E.NOME) LIKE :WordSearch\n"
                          " ORDER BY E.NOME");
}

}  // namespace

void TF_Titulo_Receber_Novo_Detalhe::b_clienteClick() {
    PesquisaCodigo(SqlCliente(true), 2, true, "CODIGO_CLIENTE", [this] { ClienteExit(); });
}

void TF_Titulo_Receber_Novo_Detalhe::btnCedenteClick() {
    if (edtCedente->CanFocus()) edtCedente->SetFocus();
    PesquisaCodigo(SqlCliente(true), 2, true, "CODIGO_CEDENTE", [this] { CedenteExit(); });
}

// Asks for the list without the CGC; the position of the code is the same.
void TF_Titulo_Receber_Novo_Detalhe::b_emitenteClick() {
    PesquisaCodigo(SqlCliente(false), 2, true, "CODIGO_CLIENTE_EMITENTE", [this] { EmitenteExit(); });
}

void TF_Titulo_Receber_Novo_Detalhe::b_empenhoClick() {
    // The list offers only what EmpenhoExit would accept: active commitments enabled for finance
    // and, under the unified chart, those having an account without children in the title's
    // company or its parents. A change to the rules there should be matched here.
    QString sql = QStringLiteral(
        "SELECT E.DESCRICAO \"Descrição\", E.CODIGO_EMPENHO \"Código\"\n"
        "  FROM VELDA_GER.EMPENHO E, VELDA_GER.GRUPO_EMPENHO G\n"
        " WHERE G.SEQUENCIAL_GRUPO_EMPENHO = E.SEQUENCIAL_GRUPO_EMPENHO AND G.TIPO IN ('R', 'I')\n"
        "   AND E.ATIVO = 1 AND E.TIPO_EMPENHO_FINANCEIRO = 1 AND UPPER(E.DESCRICAO) LIKE :WordSearch\n");
    QList<QPair<QString, QVariant>> parametros;
    if (plano_contas_unificado == 1) {
        sql += QStringLiteral("   AND EXISTS (SELECT 1 FROM VELDA_FIS.CONTA_CONTABIL C WHERE C.CONTA = E.CODIGO_EMPENHO\n"
                              "                  AND VELDA_FIS.PKG_CONTA_CONTABIL.POSSUI_FILHOS(C.CODIGO_CONTA_CONTABIL) = 0\n"
                              "                  AND ") +
               EmpresaOuMatriz("C.CODIGO_EMPRESA") + QStringLiteral(")\n");
        parametros << qMakePair(QStringLiteral("EMPRESA"), MainTable->FieldByName(QStringLiteral("CODIGO_EMPRESA"))->Value());
    }
    // ORDER BY is added last, after the optional condition, since SQL allows no further condition
    // behind it.
    sql += QStringLiteral(" ORDER BY \"Código\"");
    PesquisaCodigo(sql, 2, true, "CODIGO_EMPENHO", [this] { EmpenhoExit(); }, parametros);
}

void TF_Titulo_Receber_Novo_Detalhe::b_representanteClick() {
    QString sql = QStringLiteral("SELECT E.NOME \"Razão Social\", R.CODIGO_REPRESENTANTE \"Código\"\n"
                                 "  FROM VELDA_FIN.REPRESENTANTE R, VELDA_VEN.V_ENTIDADE E\n"
                                 " WHERE E.ID_ENTIDADE = R.ID_ENTIDADE AND UPPER(E.NOME) LIKE :WordSearch\n");
    QList<QPair<QString, QVariant>> parametros;
    // With this setting on, only representatives linked to the title's customer are listed, so a
    // title without a customer gets an empty list. The filter affects this search only;
    // RepresentanteExit doesn't test the link.
    if (Config("filtra_agente_titulo_receber") == 1) {
        sql += QStringLiteral("   AND R.CODIGO_REPRESENTANTE IN (SELECT CR.CODIGO_REPRESENTANTE FROM VELDA_FIN.CLIENTE_REPRESENTANTE CR\n"
                              "                                   WHERE CR.CODIGO_CLIENTE = :CLIENTE)\n");
        parametros << qMakePair(QStringLiteral("CLIENTE"), MainTable->FieldByName(QStringLiteral("CODIGO_CLIENTE"))->Value());
    }
    sql += QStringLiteral(" ORDER BY E.NOME");
    PesquisaCodigo(sql, 2, true, "CODIGO_REPRESENTANTE", [this] { RepresentanteExit(); }, parametros);
}

void TF_Titulo_Receber_Novo_Detalhe::b_bancoClick() {
    // Stands in for entering the field, which the button doesn't do, so that BancoExit has the
    // state it compares the new bank with.
    BancoEnter();
    PesquisaCodigo(QStringLiteral("SELECT NOME \"Nome\", CODIGO_BANCO \"Código\" FROM VELDA_FIN.BANCO\n"
                                  " WHERE UPPER(NOME) LIKE :WordSearch ORDER BY NOME"),
                   2, true, "CODIGO_BANCO", [this] { BancoExit(); });
}

void TF_Titulo_Receber_Novo_Detalhe::b_empresaClick() {
    // The list is limited to companies for which the database's permission function returns 1. The
    // same text serves b_localClick, which writes to another column and runs another exit.
    PesquisaCodigo(QStringLiteral("SELECT RAZAO_SOCIAL \"Empresa\", CODIGO_EMPRESA \"Código\" FROM VELDA_FIS.EMPRESA\n"
                                  " WHERE UPPER(RAZAO_SOCIAL) LIKE :WordSearch AND VELDA.PERMISSAO_EMPRESA(CODIGO_EMPRESA) = 1\n"
                                  " ORDER BY RAZAO_SOCIAL"),
                   2, true, "CODIGO_EMPRESA", [this] { EmpresaExit(); });
}

void TF_Titulo_Receber_Novo_Detalhe::b_localClick() {
    PesquisaCodigo(QStringLiteral("SELECT RAZAO_SOCIAL \"Empresa\", CODIGO_EMPRESA \"Código\" FROM VELDA_FIS.EMPRESA\n"
                                  " WHERE UPPER(RAZAO_SOCIAL) LIKE :WordSearch AND VELDA.PERMISSAO_EMPRESA(CODIGO_EMPRESA) = 1\n"
                                  " ORDER BY RAZAO_SOCIAL"),
                   2, true, "CODIGO_EMPRESA_LOCAL", [this] { EmpresaLocalExit(); });
}

void TF_Titulo_Receber_Novo_Detalhe::b_especieClick() {
    // A short list without a text filter, hence palavra = false and no :WordSearch in the SQL.
    PesquisaCodigo(QStringLiteral("SELECT DESCRICAO \"Descrição\", CODIGO_ESPECIE \"Código\" FROM VELDA_FIN.ESPECIE_TITULO\n"
                                  " ORDER BY DESCRICAO"),
                   2, false, "CODIGO_ESPECIE", [this] { EspecieExit(); });
}

void TF_Titulo_Receber_Novo_Detalhe::b_indiceClick() {
    PesquisaCodigo(QStringLiteral("SELECT DESCRICAO \"Descricao\", CODIGO_INDICE \"Código\" FROM VELDA_FIN.INDICE"), 2, false,
                   "CODIGO_INDICE", [this] { IndiceExit(); });
}

void TF_Titulo_Receber_Novo_Detalhe::b_especie_cobrancaClick() {
    // The code is the first column here, unlike the other lookups, so the result position is 1.
    PesquisaCodigo(QStringLiteral("SELECT ID_ESPECIE_COBRANCA \"Código\", DESCRICAO \"Descrição\" FROM VELDA_FIN.ESPECIE_COBRANCA\n"
                                  " WHERE UPPER(DESCRICAO) LIKE :WordSearch ORDER BY DESCRICAO"),
                   1, true, "ID_ESPECIE_COBRANCA", [this] { EspecieCobrancaExit(); });
}

// Uses the other search window, so it can't go through PesquisaCodigo and repeats its steps: test,
// search, enter edit mode, write, run the exit.
void TF_Titulo_Receber_Novo_Detalhe::b_objeto_custoClick() {
    if (!MainTable || !MainTable->Active() || !F_PesquisaGlobal5) return;
    QString sql = QStringLiteral("SELECT O.DESCRICAO \"Descrição\", O.CODIGO_OBJETO_CUSTO \"Código\" FROM VELDA_GER.OBJETO_CUSTO O\n"
                                 " WHERE O.ATIVO = 1");
    ValoresPesquisa valores;
    if (plano_contas_unificado == 1) {
        // Brings Q_ContaContabil up to date with the commitment in the title. As a side effect it
        // may already fill in, clear or lock the cost object and start editing, even if the search
        // is then cancelled.
        verifica_conta_contabil(MainTable->FieldByName(QStringLiteral("CODIGO_EMPENHO"))->Value());
        // The list is narrowed to the linked objects only when there are two or more. With no link
        // every active object is offered, and a single link is normally filled in by the call
        // above.
        if (!Q_ContaContabil.IsEmpty() && Q_ContaContabil.FieldByName(QStringLiteral("POSSUI_OBJETO_CUSTO"))->AsInteger() > 1) {
            sql += QStringLiteral("\n   AND O.CODIGO_OBJETO_CUSTO IN (SELECT L.CODIGO_OBJETO_CUSTO FROM VELDA_FIS.CONTA_CONTABIL_OBJETO_CUSTO L\n"
                                  "                                  WHERE L.CODIGO_CONTA_CONTABIL = :CONTA)");
            valores.emplace_back(QStringLiteral("CONTA"), Q_ContaContabil.FieldByName(QStringLiteral("CODIGO_CONTA_CONTABIL"))->Value());
        }
    }
    QVariant resultado;
    F_PesquisaGlobal5->Open(sql, valores, 2, resultado, QStringLiteral("Descrição"), pgWordSearch, 3, 1);
    if (!resultado.isValid() || resultado.isNull()) return;
    if (!Editando()) MainTable->Edit();
    MainTable->FieldByName(QStringLiteral("CODIGO_OBJETO_CUSTO"))->SetValue(resultado);
    ObjetoCustoExit();
}

// Searches the accounts of the title's bank and returns the chosen row's column, counted from 1,
// without changing the title. An invalid value means that nothing was chosen or that no search was
// possible.
QVariant TF_Titulo_Receber_Novo_Detalhe::pesquisaContaCorrente(int colunaRetorno) {
    if (!MainTable || !MainTable->Active() || !F_PesquisaGlobal) return {};
    data::Query& q = *F_PesquisaGlobal->Query;
    q.Close();
    q.SQL().Clear();
    // The order of the columns is part of the contract with the caller: b_contaClick asks for 5,
    // the account's key. The typed text is matched against the account's name, not its number.
    QString sql = QStringLiteral(
        "SELECT C.NUMERO_CONTA \"Conta\", C.NOME \"Nome\", B.NOME \"Banco\", A.NUMERO_AGENCIA \"Agência\",\n"
        "       C.SEQUENCIAL_CONTA_CORRENTE \"ID\"\n"
        "  FROM VELDA_FIN.CONTA_CORRENTE C, VELDA_FIN.AGENCIA A, VELDA_FIN.BANCO B\n"
        " WHERE A.SEQUENCIAL_AGENCIA = C.SEQUENCIAL_AGENCIA AND B.CODIGO_BANCO = A.CODIGO_BANCO\n"
        "   AND A.CODIGO_BANCO = :BANCO AND UPPER(C.NOME) LIKE :WordSearch\n");
    if (nUtilizaEmpresaLocal == 1) sql += QStringLiteral("   AND ") + EmpresaOuMatriz("C.CODIGO_EMPRESA") + QLatin1Char('\n');
    sql += QStringLiteral(" ORDER BY C.NUMERO_CONTA");
    q.SQL().SetText(sql);
    q.ParamByName(QStringLiteral("BANCO"))->SetValue(MainTable->FieldByName(QStringLiteral("CODIGO_BANCO"))->Value());
    if (nUtilizaEmpresaLocal == 1)
        q.ParamByName(QStringLiteral("EMPRESA"))->SetValue(MainTable->FieldByName(QStringLiteral("CODIGO_EMPRESA_LOCAL"))->Value());
    F_PesquisaGlobal->ResultField = colunaRetorno;
    F_PesquisaGlobal->WordSearch = true;
    QVariant resultado;
    F_PesquisaGlobal->Open(resultado);
    if (!resultado.isValid() || resultado.isNull()) return {};
    return resultado;
}

void TF_Titulo_Receber_Novo_Detalhe::b_contaClick() {
    // An early return on a cancelled search leaves the title as it was and out of edit mode.
    const QVariant chave = pesquisaContaCorrente(5);
    if (chave.isNull() || !chave.isValid()) return;
    if (!Editando()) MainTable->Edit();
    MainTable->FieldByName(QStringLiteral("SEQUENCIAL_CONTA_CORRENTE"))->SetValue(chave);
    // The search returns only one column, so the number and name shown with the account are read
    // again by its key.
    auto c = Linha(QStringLiteral("SELECT NUMERO_CONTA, NOME FROM VELDA_FIN.CONTA_CORRENTE WHERE SEQUENCIAL_CONTA_CORRENTE = :CONTA"),
                   {{"CONTA", chave}});
    if (!c->IsEmpty()) {
        Atribui(MainTable->FieldByName(QStringLiteral("NUMERO_CONTA")), c->Fields(0)->Value());
        Atribui(MainTable->FieldByName(QStringLiteral("NOME_CONTA_CORRENTE")), c->Fields(1)->Value());
    }
    // As in BancoExit, the account was set by its key, so there is no typed number left to
    // resolve.
    PesquisarConta = false;
}
