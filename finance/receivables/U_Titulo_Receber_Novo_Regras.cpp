// The rules every receivable title obeys when it is created, changed and saved through the list's
// Q_Titulo_Receber, whichever screen started the work; and the title report of the approval request.

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cmath>
#include <memory>

#include "core/U_Biblioteca.h"
#include "core/U_DataModule_Library.h"
#include "core/U_Preview.h"
#include "core/U_Utilitarios.h"
#include "core/U_VELDA.h"
#include "finance/receivables/U_Titulo_Receber_Novo.h"
#include "finance/receivables/U_Titulo_Receber_Novo_Detalhe.h"
#include "platform/data/Field.h"
#include "platform/hostdb/Decimal.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/SysUtils.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Editors.h"
#include "platform/ui/Graphics.h"
#include "platform/ui/StdCtrls.h"
#include "platform/rtl/Relogio.h"

// Holds the dataset handlers that fill in a new title, check it before a post and finish the work
// after it, and builds and runs a one-title report. The static hook table returned here tells
// these handlers whether an invoice screen is at work. BeforePost stops a post by aborting;
// AfterPost then links the title to its note and may move the due date. The two share vSelecao,
// which skips both, and id_adiantamento_fornecedor, set by one and zeroed by the other.
// CriaRelatorioOcorrencia must run before GeraRelatorio, which binds parameters of the SQL set
// there.
TTelasNotaReceber& TelasNotaReceber() {
    static TTelasNotaReceber telas;
    return telas;
}

namespace {

data::Field* Campo(data::Dataset& d, const char* nome) {
    return d.FieldByName(QLatin1String(nome));
}

// Null and blank text both count as empty, but a numeric 0 does not, so the checks on party codes
// below test for 0 separately.
bool Vazio(const data::Field* f) {
    return f->IsNull() || f->AsString().trimmed().isEmpty();
}

// Binds the parameters by name and returns the first column of the first row. No row gives an
// invalid QVariant, whose toInt() is 0, so callers can treat "nothing found" and a count of 0
// alike.
QVariant Consulta(const QString& sql, std::initializer_list<std::pair<const char*, QVariant>> parametros) {
    data::Query q(&Data_Base());
    q.SQL().SetText(sql);
    for (const auto& [nome, valor] : parametros) q.ParamByName(QLatin1String(nome))->SetValue(valor);
    q.Open();
    return q.IsEmpty() ? QVariant() : q.Fields(0)->Value();
}

// Shows the message and then aborts. Control never returns to the caller, so the checks need no
// return or else after calling it.
[[noreturn]] void Recusa(const QString& texto, ui::TMsgDlgType tipo) {
    ui::MessageDlg(texto, tipo, ui::MsgDlgButtons{ui::mbOK});
    rtl::Abort();
}

// The injected clock wins when one is set; the machine's date is only the fallback. New titles and
// the issue-date window both take the day from here, so they agree on what today is.
QDate Hoje() {
    return RelogioLocal ? RelogioLocal().date() : rtl::HojeNaMaquina();
}

// Null means that no billed note is at hand, either because the hook was never set or because the
// hook itself returned null. Callers must test the result before reading a field.
data::Dataset* NotaFaturada() {
    return TelasNotaReceber().notaFaturada ? TelasNotaReceber().notaFaturada() : nullptr;
}
data::Dataset* NotaAvulsa() {
    return TelasNotaReceber().notaAvulsa ? TelasNotaReceber().notaAvulsa() : nullptr;
}


}  // namespace

// One of three signs is enough: the billed-note hook says yes, a stand-alone note is open, or the
// title form itself runs with avulsa at 1. BeforePost uses this to let titles of origin F be
// inserted.
bool DetalheNotaFaturadaCriado() {
    return (TelasNotaReceber().detalheNotaFaturadaCriado && TelasNotaReceber().detalheNotaFaturadaCriado()) || NotaAvulsa() ||
           (F_Titulo_Receber_Novo && F_Titulo_Receber_Novo->avulsa == 1);
}

double TF_Titulo_Receber_Novo::ArredondaValor(int casas, double valor) {
    // The value as its decimal text says, then to the even neighbour on a tie.
    return ArredondaDecimais(casas, valor);
}

// ---- New title ----

void TF_Titulo_Receber_Novo::Q_Titulo_ReceberAfterInsert(data::Dataset& d) {
    // The same sequence number fills both key fields. Later steps read CHAVE and use it as
    // SEQUENCIAL_TITULO_RECEBER in their SQL, so the two must stay equal.
    const double chave = ProximoSequencial(QStringLiteral("VELDA_FIN.SQ_TITULO_RECEBER"));
    Campo(d, "CHAVE")->SetAsFloat(chave);
    Campo(d, "SEQUENCIAL_TITULO_RECEBER")->SetAsFloat(chave);
    // The company comes from the current row of Q_Empresa if that query is open and has rows. A
    // closed or empty query, or a code of 0, falls through to EmpresaAtual().
    double empresa = Q_Empresa.Active() && !Q_Empresa.IsEmpty()
                         ? Q_Empresa.FieldByName(QStringLiteral("CODIGO_EMPRESA"))->AsFloat()
                         : 0;
    if (empresa == 0) empresa = EmpresaAtual();
    Campo(d, "CODIGO_EMPRESA")->SetAsFloat(empresa);
    Campo(d, "CODIGO_EMPRESA_LOCAL")->SetAsFloat(empresa);
    // Called only after both company fields are filled, and left out when a billed note is driving
    // the insert.
    if (!NotaFaturada() && F_Titulo_Receber_Novo_Detalhe) F_Titulo_Receber_Novo_Detalhe->EmpresaLocalExit();
    // Origin D and MANUAL 1 belong together: BeforePost works MANUAL out again from the origin on
    // insert, so changing only the flag here would not last.
    Campo(d, "ORIGEM")->SetAsString(QStringLiteral("D"));
    Campo(d, "MANUAL")->SetAsInteger(1);
    Campo(d, "SITUACAO_APROVACAO")->SetAsString(QStringLiteral("P"));
    Campo(d, "DESCRICAO_SITUACAO_APROVACAO")->SetAsString(QStringLiteral("Pendente"));
    // The title's currency index is taken from the company's record, so the company has to be
    // settled before this lookup.
    Campo(d, "CODIGO_INDICE")->SetValue(
        BuscaValorCampo(QStringLiteral("VELDA_FIS.EMPRESA"), QStringLiteral("CODIGO_INDICE"), QStringLiteral("CODIGO_EMPRESA"),
                        empresa));
    // An invalid QTime beside a valid date makes QDateTime use midnight, so the field holds a
    // plain day.
    Campo(d, "DATA_EMISSAO")->SetAsDateTime(QDateTime(Hoje(), QTime()));
    // The default kind of title is the one with the highest CODIGO_ESPECIE. When the table is
    // empty the four fields below are left as they are.
    auto especie = AbreConsulta(QStringLiteral(
        "SELECT SEQUENCIAL_ESPECIE_TITULO, CODIGO_ESPECIE, DESCRICAO FROM VELDA_FIN.ESPECIE_TITULO\n"
        " WHERE CODIGO_ESPECIE = (SELECT MAX(CODIGO_ESPECIE) FROM VELDA_FIN.ESPECIE_TITULO)"));
    if (!especie->IsEmpty()) {
        Campo(d, "CODIGO_ESPECIE")->SetValue(especie->FieldByName(QStringLiteral("CODIGO_ESPECIE"))->Value());
        Campo(d, "SEQUENCIAL_ESPECIE_TITULO")->SetValue(especie->FieldByName(QStringLiteral("SEQUENCIAL_ESPECIE_TITULO"))->Value());
        Campo(d, "DESCRICAO_ESPECIE_TITULO")->SetValue(especie->FieldByName(QStringLiteral("DESCRICAO"))->Value());
        Campo(d, "DESCRICAO_ESPECIE")->SetValue(especie->FieldByName(QStringLiteral("DESCRICAO"))->Value());
    }
    Campo(d, "VALOR_FECHAMENTO_CAMBIO")->SetAsFloat(0);
    Campo(d, "CIFRA_MOEDA_NACIONAL")
        ->SetValue(Consulta(QStringLiteral("SELECT I.CIFRA FROM VELDA_FIN.INDICE I, VELDA.CONFIG_VELDA C\n"
                                           " WHERE I.CODIGO_INDICE = C.MOEDA_NACIONAL"),
                            {}));
    Campo(d, "NUMERO_TITULO_BANCO")->SetAsString(QStringLiteral("."));
}

// ---- Edit restrictions ----

void TF_Titulo_Receber_Novo::Q_Titulo_ReceberAfterEdit(data::Dataset& d) {
    // The restrictions live in the detail form's list of origins, so without that form there is
    // nothing to restrict.
    TF_Titulo_Receber_Novo_Detalhe* detalhe = F_Titulo_Receber_Novo_Detalhe;
    if (!detalhe) return;
    const bool academico = LeConfiguracao(QStringLiteral("utiliza_academico")).toInt() == 1;
    // A title of origin F with the detail visible also loses D and P here, and O when the academic
    // option is on. Together with the lines below, F, T, A, D, P and O are then disabled in either
    // configuration, and M as well in the academic one.
    if (detalhe->Visible() && Campo(d, "ORIGEM")->AsString() == QLatin1String("F")) {
        detalhe->HabilitaItemOrigem(QStringLiteral("D"), false);
        detalhe->HabilitaItemOrigem(QStringLiteral("P"), false);
        if (academico) detalhe->HabilitaItemOrigem(QStringLiteral("O"), false);
    }
    // These three are disabled whatever the title's present origin is, so an edit cannot turn a
    // title into one of them.
    for (const char* o : {"F", "T", "A"}) detalhe->HabilitaItemOrigem(QLatin1String(o), false);
    // The academic option decides which further origin is closed: M when it is on, O when it is
    // off. A title of origin D without the option thus loses F, T, A and O, while D and P are not
    // touched.
    detalhe->HabilitaItemOrigem(academico ? QStringLiteral("M") : QStringLiteral("O"), false);
}

// ---- Checks before a post ----

void TF_Titulo_Receber_Novo::Q_Titulo_ReceberBeforePost(data::Dataset& d) {
    // A mark ticked in the grid is not a change of the title.
    data::Field* marca = d.FindField(QStringLiteral("CHECK"));
    // While vSelecao is set the post goes through without any check or derived field. AfterPost
    // clears the flag, so it covers one post and must be set again for the next.
    if (vSelecao || (marca && !marca->IsNull() && marca->AsString() != marca->OldValue().toString())) return;
    TF_Titulo_Receber_Novo_Detalhe* detalhe = F_Titulo_Receber_Novo_Detalhe;
    const bool inserindo = d.State() == data::dsInsert;
    // Only an insert sets the flag: origin D gives 1, and P, for example, gives 0. An edit keeps
    // the value stored when the title was created.
    if (inserindo) Campo(d, "MANUAL")->SetAsInteger(Campo(d, "ORIGEM")->AsString() == QLatin1String("D") ? 1 : 0);
    // The internal key is looked up again from the code at each checked post, so a changed
    // CODIGO_ESPECIE cannot leave the key of the former kind behind.
    Campo(d, "SEQUENCIAL_ESPECIE_TITULO")
        ->SetValue(BuscaValorCampo(QStringLiteral("VELDA_FIN.ESPECIE_TITULO"), QStringLiteral("sequencial_especie_titulo"),
                                   QStringLiteral("Codigo_especie"), Campo(d, "CODIGO_ESPECIE")->Value()));
    // Comes before the detail's plano_contas_unificado and ObjetoCustoObrigatorio() are consulted
    // further down; keep that order.
    if (detalhe) detalhe->AbreParametro(Campo(d, "CODIGO_EMPRESA")->Value());
    const bool detalheNota = DetalheNotaFaturadaCriado();
    if (inserindo && !detalheNota && Campo(d, "ORIGEM")->AsString() == QLatin1String("F"))
        Recusa(QStringLiteral("Não é possível incluir títulos com a Origem Faturamento!"), ui::mtInformation);

    // A customer code of 0 counts as no customer. The title's description then comes from its
    // CODIGO_EMPENHO instead of the customer's Razao_Social.
    const bool comCliente = !Vazio(Campo(d, "CODIGO_CLIENTE")) && Campo(d, "CODIGO_CLIENTE")->AsFloat() != 0;
    if (!comCliente)
        Campo(d, "DESCRICAO_TITULO")
            ->SetValue(BuscaValorCampo(QStringLiteral("VELDA_GER.EMPENHO"), QStringLiteral("Descricao"),
                                       QStringLiteral("codigo_empenho"), Campo(d, "CODIGO_EMPENHO")->Value()));
    else
        Campo(d, "DESCRICAO_TITULO")
            ->SetValue(BuscaValorCampo(QStringLiteral("VELDA_FIN.CLIENTE"), QStringLiteral("Razao_Social"),
                                       QStringLiteral("codigo_cliente"), Campo(d, "CODIGO_CLIENTE")->Value()));

    // Without the detail form the value is 0, so the post follows the rules of the plan that is
    // not unified.
    const int unificado = detalhe ? detalhe->plano_contas_unificado : 0;
    // The account must belong to a group of type R or I. A null CODIGO_EMPENHO matches no row and
    // counts 0, so this check also refuses a title without an account. The setting read above
    // changes only the wording of the refusal.
    const QVariant grupo = Consulta(QStringLiteral("SELECT COUNT(*) FROM VELDA_GER.EMPENHO E, VELDA_GER.GRUPO_EMPENHO G\n"
                                                   " WHERE G.SEQUENCIAL_GRUPO_EMPENHO = E.SEQUENCIAL_GRUPO_EMPENHO\n"
                                                   "   AND E.CODIGO_EMPENHO = :empenho AND G.TIPO IN ('R', 'I')"),
                                    {{"empenho", Campo(d, "CODIGO_EMPENHO")->Value()}});
    if (grupo.toInt() == 0)
        Recusa(unificado == 1
                   ? QStringLiteral("A Conta Contábil deve pertencer a um grupo do tipo 'Receitas' ou 'Não Operacionais' !")
                   : QStringLiteral("O empenho deve pertencer a um grupo de empenho do tipo 'Receitas' ou 'Não Operacionais' !"),
               ui::mtError);

    // The cost object can be obligatory only when the detail form exists to say so.
    const bool objetoObrigatorio = detalhe && detalhe->ObjetoCustoObrigatorio();
    // Read once, before any branch can clear the field, so the tests below all judge what the user
    // entered.
    const bool objetoVazio = Vazio(Campo(d, "CODIGO_OBJETO_CUSTO"));
    // The value can be 1 only when the detail form exists, which is why this branch uses the
    // pointer without testing it.
    if (unificado == 1) {
        // Must run before Q_ContaContabil is read. The query may still be closed or empty
        // afterwards, hence temConta.
        detalhe->verifica_conta_contabil(Campo(d, "CODIGO_EMPENHO")->Value());
        data::Query& conta = detalhe->Q_ContaContabil;
        const bool temConta = conta.Active() && !conta.IsEmpty();
        if (temConta && conta.FieldByName(QStringLiteral("possui_objeto_custo"))->AsInteger() >= 1) {
            // A missing cost object is reported as obligatory only on insert; an edited title goes
            // straight to the check of permitted objects below.
            if (inserindo && objetoObrigatorio && objetoVazio) {
                ui::ShowMessage(QStringLiteral("Objeto de Custo Obrigatório"));
                rtl::Abort();
            }
            // The object must be active and tied to this account. A null object matches no row, so
            // it counts 0 and is refused as well, even where the parameter does not make it
            // obligatory.
            const QVariant permitido = Consulta(
                QStringLiteral("SELECT COUNT(*) FROM VELDA_GER.OBJETO_CUSTO O, VELDA_FIS.CONTA_CONTABIL_OBJETO_CUSTO C\n"
                               " WHERE O.CODIGO_OBJETO_CUSTO = C.CODIGO_OBJETO_CUSTO AND O.ATIVO = 1\n"
                               "   AND O.CODIGO_OBJETO_CUSTO = :objeto AND C.CODIGO_CONTA_CONTABIL = :conta"),
                {{"objeto", Campo(d, "CODIGO_OBJETO_CUSTO")->Value()},
                 {"conta", conta.FieldByName(QStringLiteral("codigo_conta_contabil"))->Value()}});
            if (permitido.toInt() == 0)
                Recusa(QStringLiteral("Objeto de Custo não permitido para esta Conta Contábil! Verificar Tabela de Rateio! "),
                       ui::mtError);
        }
        // An object is removed silently, not refused, when the account is unknown or its
        // possui_centro_custo is 0. temConta is tested first so that no field is read from a
        // closed query.
        if ((!temConta || conta.FieldByName(QStringLiteral("possui_centro_custo"))->AsInteger() == 0) && !objetoVazio)
            Campo(d, "CODIGO_OBJETO_CUSTO")->Clear();
        if (!Vazio(Campo(d, "CODIGO_EMPENHO"))) {
            // The account must be active, of financial type 1 and without child accounts. It may
            // belong to the title's company or to one that has this company as a branch: if FILIAL
            // lists company 3 as a branch of company 1, a title of company 3 may use an account of
            // company 1.
            const QVariant valida = Consulta(
                QStringLiteral(
                    "SELECT COUNT(*) FROM VELDA_GER.EMPENHO E, VELDA_FIS.CONTA_CONTABIL C\n"
                    " WHERE E.CODIGO_EMPENHO = :empenho AND E.ATIVO = 1 AND E.TIPO_EMPENHO_FINANCEIRO = 1\n"
                    "   AND C.CONTA = E.CODIGO_EMPENHO\n"
                    "   AND (C.CODIGO_EMPRESA = :empresa OR C.CODIGO_EMPRESA IN (SELECT F.CODIGO_EMPRESA FROM VELDA_FIS.FILIAL F\n"
                    "                                                           WHERE F.CODIGO_EMPRESA_FILIAL = :empresa))\n"
                    "   AND VELDA_FIS.PKG_CONTA_CONTABIL.POSSUI_FILHOS(C.CODIGO_CONTA_CONTABIL) = 0"),
                {{"empenho", Campo(d, "CODIGO_EMPENHO")->Value()}, {"empresa", Campo(d, "CODIGO_EMPRESA")->Value()}});
            if (valida.toInt() == 0)
                Recusa(QStringLiteral("Conta Contábil inválida, não pertencente á empresa ou não visível no Módulo Financeiro! "
                                      "É necessário configurá-la no cadastro de Plano de Contas! "),
                       ui::mtError);
        }
    } else if (inserindo && objetoObrigatorio && objetoVazio) {
        // Outside the unified plan the only rule on the cost object is that it be present on
        // insert when the detail demands it; which object it is goes unchecked.
        ui::ShowMessage(QStringLiteral("Objeto de Custo Obrigatório"));
        rtl::Abort();
    }

    // The type is copied from the chosen kind of collection at each checked post, so the title
    // keeps in step with ID_ESPECIE_COBRANCA.
    Campo(d, "TIPO_COBRANCA")
        ->SetValue(BuscaValorCampo(QStringLiteral("VELDA_FIN.ESPECIE_COBRANCA"), QStringLiteral("tipo"),
                                   QStringLiteral("id_especie_cobranca"), Campo(d, "ID_ESPECIE_COBRANCA")->Value()));
    if (detalhe) {
        detalhe->ValidaContaCorrente();
        // The correspondent panel follows the data: shown when the title has a correspondent
        // account, hidden otherwise.
        detalhe->MostraPainelCorrespondente(!Vazio(Campo(d, "SEQ_CONTA_CORRESPONDENTE")));
    }

    // A refund of a supplier advance may not pass the advance.
    const QVariant adiantamento =
        Consulta(QStringLiteral("SELECT MAX(ID_ADIANTAMENTO_FORNECEDOR) FROM VELDA_FIN.ADIANTAMENTO_RESARCIMENTO\n"
                                " WHERE SEQUENCIAL_TITULO_RECEBER = :titulo"),
                 {{"titulo", Campo(d, "CHAVE")->Value()}});
    // MAX without matching rows still returns one row holding null, so the null test is what tells
    // an ordinary title from a refund.
    if (adiantamento.isValid() && !adiantamento.isNull()) {
        id_adiantamento_fornecedor = adiantamento.toDouble();
        data::Query a(&Data_Base());
        // VALOR_PAGO sums what was paid on the advance's payable title, and TOTAL_TITULO sums the
        // other refund titles. This title is left out of the second sum because its new value is
        // added later; otherwise an edit would count it twice. NVL turns a sum over no rows into
        // 0.
        a.SQL().SetText(QStringLiteral(
            "SELECT ROUND(NVL((SELECT SUM(V.VALOR_PAGO) FROM VELDA_MAT.VENCIMENTOS_NOTA V\n"
            "                   WHERE V.SEQUENCIAL_TITULO_PAGAR = A.SEQUENCIAL_TITULO_PAGAR), 0), 2) VALOR_PAGO,\n"
            "       ROUND(NVL((SELECT SUM(T.VALOR) FROM VELDA_FIN.ADIANTAMENTO_RESARCIMENTO R, VELDA_FIN.TITULO_RECEBER T\n"
            "                   WHERE R.ID_ADIANTAMENTO_FORNECEDOR = A.ID_ADIANTAMENTO_FORNECEDOR\n"
            "                     AND T.SEQUENCIAL_TITULO_RECEBER = R.SEQUENCIAL_TITULO_RECEBER\n"
            "                     AND R.SEQUENCIAL_TITULO_RECEBER <> :titulo), 0), 2) TOTAL_TITULO,\n"
            "       A.DATA_CRIACAO, A.VALOR_ADIANTAMENTO\n"
            "  FROM VELDA_FIN.ADIANTAMENTO_FORNECEDOR A WHERE A.ID_ADIANTAMENTO_FORNECEDOR = :adiantamento"));
        a.ParamByName(QStringLiteral("titulo"))->SetValue(Campo(d, "CHAVE")->Value());
        a.ParamByName(QStringLiteral("adiantamento"))->SetAsFloat(id_adiantamento_fornecedor);
        a.Open();
        if (!a.IsEmpty()) {
            const double valorPago = a.FieldByName(QStringLiteral("VALOR_PAGO"))->AsFloat();
            const double totalTitulo = a.FieldByName(QStringLiteral("TOTAL_TITULO"))->AsFloat();
            const double valorTotal = ArredondaValor(2, hostdb::decimal::add(valorPago, totalTitulo));
            const double valorAdiantamento = a.FieldByName(QStringLiteral("VALOR_ADIANTAMENTO"))->AsFloat();
            const double valor = Campo(d, "VALOR")->AsFloat();
            // Both sides are rounded to two places, so using the advance up exactly is allowed.
            // With 300.00 paid, 500.00 in other titles and an advance of 1000.00, a title of
            // 200.00 passes and one of 200.01 is stopped.
            if (ArredondaValor(2, hostdb::decimal::add(valor, valorTotal)) >
                ArredondaValor(2, valorAdiantamento)) {
                const QString mascara = QStringLiteral("####0.00");
                // The total shown is this title plus the other refunds, without the paid part,
                // which has its own place in the text. For the title of 200.01 above it reads
                // 700.01, with 300.00 compensated.
                ui::ShowMessage(
                    QStringLiteral("Este título pertence a um Adiantamento de Fornecedores do dia ") +
                    rtl::FormatDateTime(QStringLiteral("dd/mm/yyyy"),
                                        a.FieldByName(QStringLiteral("DATA_CRIACAO"))->AsDateTime()) +
                    QStringLiteral(".A somatória dos ressarcimentos: ") +
                    rtl::FormatFloat(mascara, hostdb::decimal::add(valor, totalTitulo)) +
                    QStringLiteral(" com valor compensado :") + rtl::FormatFloat(mascara, valorPago) +
                    QStringLiteral(", ultrapassa o valor do adiantamento:") +
                    rtl::FormatFloat(mascara, valorAdiantamento) + QStringLiteral(". Por Favor, verifique!"));
                rtl::Abort();
            }
        }
    }

    // The parties must be active entities.
    struct Parte {
        // Field of the title that holds the party's code.
        const char* codigo;
        // Field of the title with the party's name; a blank name makes the loop skip that party.
        const char* nome;
        // Table in which the code is looked up, using the chave column, to reach the party's
        // id_entidade.
        const char* tabela;
        const char* chave;
        const char* texto;
    };
    for (const Parte& p :
         {Parte{"CODIGO_CLIENTE", "RAZAO_SOCIAL_CLIENTE", "VELDA_FIN.Cliente", "codigo_cliente",
                "Atenção! Esse Cliente encontra-se inativado no Sistema. Verificar o Cadastro de Entidades! "},
          Parte{"CODIGO_CLIENTE_EMITENTE", "EMITENTE", "VELDA_FIN.Cliente", "codigo_cliente",
                "Atenção! Esse Emitente encontra-se inativado no Sistema. Verificar o Cadastro de Entidades! "},
          Parte{"CODIGO_REPRESENTANTE", "RAZAO_SOCIAL_REPRESENTANTE", "VELDA_FIN.REPRESENTANTE", "codigo_representante",
                "Atenção! Esse Agente encontra-se inativado no Sistema. Verificar o Cadastro de Entidades! "}}) {
        data::Field* codigo = Campo(d, p.codigo);
        // Parties that are not filled in are passed over. Each may be absent, and a code of 0
        // counts as absent.
        if (Vazio(codigo) || codigo->AsFloat() == 0 || Vazio(Campo(d, p.nome))) continue;
        // The active state belongs to the entity and not to the customer or representative row, so
        // it takes two steps: from code to id_entidade, then EntidadeAtiva. The first inactive
        // party ends the post.
        const QVariant entidade = BuscaValorCampo(QLatin1String(p.tabela), QStringLiteral("id_entidade"),
                                                  QLatin1String(p.chave), codigo->Value());
        if (EntidadeAtiva(entidade.toDouble()) == 0) Recusa(QString::fromUtf8(p.texto), ui::mtError);
    }

    // ValidaDataEmissao has already shown its own message, so the post is aborted here without a
    // second one.
    if (!ValidaDataEmissao(d)) rtl::Abort();

    // Titles of any origin but F take their creator and creation date as approver and approval
    // date. Only blanks are filled, so an approval already recorded is kept.
    if (Campo(d, "ORIGEM")->AsString() != QLatin1String("F")) {
        if (Campo(d, "USUARIO_APROVA")->AsString().trimmed().isEmpty() && !Vazio(Campo(d, "USUARIO_CRIACAO")))
            Campo(d, "USUARIO_APROVA")->SetValue(Campo(d, "USUARIO_CRIACAO")->Value());
        if (Vazio(Campo(d, "DATA_APROVA")) && !Vazio(Campo(d, "DATA_CRIACAO")))
            Campo(d, "DATA_APROVA")->SetValue(Campo(d, "DATA_CRIACAO")->Value());
    }
}

// ---- After a post ----

void TF_Titulo_Receber_Novo::VinculaNota(const QVariant& titulo, const QVariant& pedido, const QVariant& nota) {
    // Updates the link between title and note, and inserts it only if none was there, so posting
    // the same title again does not double the row. The note must not be null: a comparison with
    // null matches nothing, and each call would then insert another link.
    data::Query Q(&Data_Base());
    Q.SQL().SetText(QStringLiteral(
        "BEGIN\n"
        "  UPDATE VELDA_FIN.RELACIONAMENTO_TITULO_RECEBER SET SEQUENCIAL_PEDIDO = :pedido\n"
        "   WHERE SEQUENCIAL_TITULO_RECEBER = :titulo AND SEQUENCIAL_NOTA_SAIDA = :nota;\n"
        "  IF SQL%NOTFOUND THEN\n"
        "    INSERT INTO VELDA_FIN.RELACIONAMENTO_TITULO_RECEBER (ID_RELACIONAMENTO_TITULO_RECEB,\n"
        "           SEQUENCIAL_TITULO_RECEBER, SEQUENCIAL_PEDIDO, SEQUENCIAL_NOTA_SAIDA)\n"
        "    VALUES (VELDA_FIN.SQ_RELACIONAMENTO_TITULO_RECEB.NEXTVAL, :titulo, :pedido, :nota);\n"
        "  END IF;\n"
        "END;"));
    Q.ParamByName(QStringLiteral("titulo"))->SetValue(titulo);
    // The type is set before the value because a stand-alone note passes a null order, and a null
    // QVariant carries no type of its own.
    Q.ParamByName(QStringLiteral("pedido"))->SetDataType(data::ftFloat);
    Q.ParamByName(QStringLiteral("pedido"))->SetValue(pedido);
    Q.ParamByName(QStringLiteral("nota"))->SetDataType(data::ftFloat);
    Q.ParamByName(QStringLiteral("nota"))->SetValue(nota);
    Q.ExecSQL();
}

void TF_Titulo_Receber_Novo::Q_Titulo_ReceberAfterPost(data::Dataset& d) {
    // The destructor clears vSelecao on each way out, including the early return below and an
    // exception from the database. If it stayed set, the next post would skip its checks.
    struct Limpa {
        bool& selecao;
        ~Limpa() { selecao = false; }
    } limpa{vSelecao};
    if (vSelecao) return;
    id_adiantamento_fornecedor = 0;
    const QVariant titulo = Campo(d, "CHAVE")->Value();
    // The title row goes first (still inside the save's transaction), then its link to the note.
    data::Dataset* faturada = NotaFaturada();
    data::Dataset* avulsaAberta = NotaAvulsa();
    // A billed note takes precedence, provided the form is not in stand-alone mode. When neither
    // branch applies, the title is not linked and its updates are not applied at this point.
    if (faturada && avulsa == 0) {
        d.ApplyUpdates();
        const QVariant pedido = faturada->FieldByName(QStringLiteral("sequencial_pedido"))->Value();
        VinculaNota(titulo, pedido, faturada->FieldByName(QStringLiteral("sequencial_nota_saida"))->Value());
    } else if (avulsa == 1 && (avulsaAberta || vSeqNotaSaida > 0)) {
        // The note the stand-alone note's detail opened the list for; else that screen's current note.
        d.ApplyUpdates();
        // A stand-alone note has no order, so null goes in its place. When vSeqNotaSaida is 0, the
        // condition above guarantees that avulsaAberta is not null.
        VinculaNota(titulo, QVariant(),
                    vSeqNotaSaida > 0 ? QVariant(vSeqNotaSaida)
                                      : avulsaAberta->FieldByName(QStringLiteral("sequencial_nota_saida"))->Value());
    }
    TF_Titulo_Receber_Novo_Detalhe* detalhe = F_Titulo_Receber_Novo_Detalhe;
    if (detalhe) {
        // With data replication in use, the company can no longer be changed in the detail once a
        // title with a company has been posted.
        if (LeConfiguracao(QStringLiteral("utiliza_replicacao_dados")).toInt() == 1 && !Vazio(Campo(d, "CODIGO_EMPRESA")))
            detalhe->TravaEmpresa();
        // The detail's remembered bank and current account are brought up to the values just
        // posted.
        detalhe->old_banco = Campo(d, "codigo_banco")->AsFloat();
        detalhe->old_conta = Campo(d, "sequencial_conta_corrente")->AsFloat();
    }
    // Due dates move off weekends and holidays; the row is stored again with the new date.
    data::Query q(&Data_Base());
    q.SQL().SetText(QStringLiteral(
        "SELECT VELDA_FIN.PKG_FINANCEIRO.VENCIMENTO_PRORROGADO(:empresa, :vencimento) VENCIMENTO FROM DUAL"));
    // The local company is passed here, not CODIGO_EMPRESA, so the due date is worked out for the
    // place of the title.
    q.ParamByName(QStringLiteral("empresa"))->SetValue(Campo(d, "codigo_empresa_local")->Value());
    // The due date may be null, so the parameter needs its type stated before the value.
    q.ParamByName(QStringLiteral("vencimento"))->SetDataType(data::ftDateTime);
    q.ParamByName(QStringLiteral("vencimento"))->SetValue(Campo(d, "data_vencimento")->Value());
    q.Open();
    const QVariant prorrogado = q.Fields(0)->Value();
    // Only the days are compared, so a different time of day does not cause another store. If a
    // due date on Saturday the 10th comes back as Monday the 12th, the row is changed; if the same
    // day comes back, it is left alone.
    if (prorrogado.isValid() && !prorrogado.isNull() && !Campo(d, "DATA_VENCIMENTO")->IsNull() &&
        prorrogado.toDateTime().date() != Campo(d, "DATA_VENCIMENTO")->AsDateTime().date()) {
        // The dataset may already be in an editing state, so Edit is called only from browse.
        if (d.State() == data::dsBrowse) d.Edit();
        Campo(d, "DATA_VENCIMENTO")->SetAsDateTime(QDateTime(prorrogado.toDateTime().date(), QTime()));
        d.ApplyUpdates();
    }
}

// ---- Issue-date window of manual titles ----

bool TF_Titulo_Receber_Novo::habilitarDataEmissao(data::Dataset& d) {
    // The issue date is open only while a title whose origin begins with D is being inserted, and
    // only if the parameter allows at least one day.
    return d.State() == data::dsInsert && Campo(d, "ORIGEM")->AsString().left(1) == QLatin1String("D") &&
           DiasEmissaoTituloAvulso() > 0;
}

// A missing parameter row or a null value gives 0, which switches the whole issue-date window off.
int TF_Titulo_Receber_Novo::DiasEmissaoTituloAvulso() {
    return Consulta(QStringLiteral("SELECT VALOR_N FROM VELDA_FIS.PARAMETRO_CONTABIL WHERE NOME = :nome"),
                    {{"nome", QStringLiteral("p$dias_emissao_titulo_avulso")}})
        .toInt();
}

bool TF_Titulo_Receber_Novo::ValidaDataEmissao(data::Dataset& d) {
    // When the window does not apply, the date passes unchecked; this covers edits, other origins
    // and a parameter of 0.
    if (!habilitarDataEmissao(d)) return true;
    const int dias = DiasEmissaoTituloAvulso();
    const QDate hoje = Hoje();
    const QDate emissao = Campo(d, "data_emissao")->AsDateTime().date();
    // Both ends are included. With 5 days and today the 10th, the 5th to the 10th pass, while the
    // 4th and the 11th are refused. A null date is refused too.
    if (!Campo(d, "data_emissao")->IsNull() && emissao <= hoje && emissao >= hoje.addDays(-dias)) {
        // Once accepted, the date is locked in the detail form.
        if (F_Titulo_Receber_Novo_Detalhe) F_Titulo_Receber_Novo_Detalhe->TravaDataEmissao();
        return true;
    }
    const QString curta = QStringLiteral("dd/mm/yyyy");
    ui::MessageBox(QStringLiteral("Data de Emissão não permitida!") + QLatin1Char('\r') +
                       QStringLiteral(" Informe uma data entre ") + rtl::FormatDateTime(curta, QDateTime(hoje.addDays(-dias), QTime())) +
                       QStringLiteral(" e ") + rtl::FormatDateTime(curta, QDateTime(hoje, QTime())),
                   QStringLiteral("Atenção"), ui::MB_ICONWARNING);
    return false;
}

// ---- Title report ----

void TF_Titulo_Receber_Novo::CriaRelatorioOcorrencia() {
    // LEFT JOINs keep the title when a party, bank or account is missing; CONFIG_VELDA joins on a
    // condition that is always true, so it must hold one row or the title would repeat. For a
    // title not in the national currency, VALOR_ATUALIZADO is the unsettled part times the day's
    // index: 1000 less 400 settled, at 5.20, gives 3120. ARQUIVO is the base name of the stored
    // PDF.
    Q_RelatorioTituloReceber.SQL().SetText(QStringLiteral(
        "SELECT T.SEQUENCIAL_TITULO_RECEBER CHAVE, T.NUMERO_TITULO,\n"
        "       '(' || LPAD(T.CODIGO_EMPRESA_LOCAL, 2, '0') || ') ' || EL.RAZAO_SOCIAL LOCAL,\n"
        "       '(' || LPAD(T.CODIGO_EMPRESA, 2, '0') || ') ' || EMP.RAZAO_SOCIAL EMPRESA,\n"
        "       T.CODIGO_ESPECIE || ' - ' || ET.DESCRICAO ESPECIE,\n"
        "       T.CODIGO_CLIENTE || ' - ' || C.RAZAO_SOCIAL CLIENTE,\n"
        "       T.CODIGO_CLIENTE_EMITENTE || ' - ' || CE.RAZAO_SOCIAL EMITENTE,\n"
        "       T.CODIGO_REPRESENTANTE || ' - ' || R.RAZAO_SOCIAL AGENTE,\n"
        "       T.CODIGO_EMPENHO || ' - ' || EM.DESCRICAO CONTA_CONTABIL,\n"
        "       T.CODIGO_BANCO || ' - ' || B.NOME BANCO, CC.NUMERO_CONTA || ' - ' || CC.NOME CONTA_CORRENTE,\n"
        "       T.DATA_EMISSAO, T.DATA_VENCIMENTO_ORIGINAL, T.DATA_VENCIMENTO, I.DESCRICAO MOEDA,\n"
        "       T.VALOR, T.MULTA, T.MORA_DIARIA, T.DESCONTO, T.ABATIMENTO,\n"
        "       (SELECT MAX(IM.CIFRA) FROM VELDA_FIN.INDICE IM WHERE IM.CODIGO_INDICE = CV.MOEDA_NACIONAL) CIFRA_MOEDA_NACIONAL,\n"
        "       CASE WHEN NVL(T.CODIGO_INDICE, -1) <> NVL(CV.MOEDA_NACIONAL, -1)\n"
        "            THEN (T.VALOR - ROUND(VELDA_FIN.PKG_TITULO_RECEBER.VALOR_LIQUIDADO(T.SEQUENCIAL_TITULO_RECEBER, :HOJE, "
        "T.CODIGO_INDICE), 2))\n"
        "                 * VELDA_FIN.VALOR_INDICE(T.CODIGO_INDICE, :HOJE)\n"
        "            ELSE VELDA_FIN.PKG_TITULO_RECEBER.VALOR_ATUALIZADO(T.SEQUENCIAL_TITULO_RECEBER, :HOJE) END VALOR_ATUALIZADO,\n"
        "       T.USUARIO_CRIACAO || ' ' || TO_CHAR(T.DATA_CRIACAO, 'DD/MM/YYYY HH24:MI:SS') CRIACAO, T.OBSERVACAO,\n"
        "       'TR' || T.SEQUENCIAL_TITULO_RECEBER || '_' || TO_CHAR(SYSDATE, 'DDMMYYYY_HH24MISS') ARQUIVO\n"
        "  FROM VELDA_FIN.TITULO_RECEBER T\n"
        "  JOIN VELDA.CONFIG_VELDA CV ON 1 = 1\n"
        "  LEFT JOIN VELDA_FIS.EMPRESA EMP ON EMP.CODIGO_EMPRESA = T.CODIGO_EMPRESA\n"
        "  LEFT JOIN VELDA_FIS.EMPRESA EL ON EL.CODIGO_EMPRESA = T.CODIGO_EMPRESA_LOCAL\n"
        "  LEFT JOIN VELDA_FIN.ESPECIE_TITULO ET ON ET.SEQUENCIAL_ESPECIE_TITULO = T.SEQUENCIAL_ESPECIE_TITULO\n"
        "  LEFT JOIN VELDA_FIN.CLIENTE C ON C.CODIGO_CLIENTE = T.CODIGO_CLIENTE\n"
        "  LEFT JOIN VELDA_FIN.CLIENTE CE ON CE.CODIGO_CLIENTE = T.CODIGO_CLIENTE_EMITENTE\n"
        "  LEFT JOIN VELDA_FIN.REPRESENTANTE R ON R.CODIGO_REPRESENTANTE = T.CODIGO_REPRESENTANTE\n"
        "  LEFT JOIN VELDA_GER.EMPENHO EM ON EM.CODIGO_EMPENHO = T.CODIGO_EMPENHO\n"
        "  LEFT JOIN VELDA_FIN.BANCO B ON B.CODIGO_BANCO = T.CODIGO_BANCO\n"
        "  LEFT JOIN VELDA_FIN.CONTA_CORRENTE CC ON CC.SEQUENCIAL_CONTA_CORRENTE = T.SEQUENCIAL_CONTA_CORRENTE\n"
        "  LEFT JOIN VELDA_FIN.INDICE I ON I.CODIGO_INDICE = T.CODIGO_INDICE\n"
        " WHERE T.SEQUENCIAL_TITULO_RECEBER = :CHAVE"));
    report::Report& r = ppReport_Ocorrencia;
    r.Title = QStringLiteral("Título a Receber Manual");
    r.PageHeader.Height = 24;
    auto* logo = r.PageHeader.Add<report::Image>(QStringLiteral("ppImage1"));
    logo->SetBounds(0, 0, 30, 14);
    r.PageHeader.Add<report::Label>(QStringLiteral("ppLabelTitulo"), QStringLiteral("Título a Receber Manual"), 35, 0, 120, 8);
    // Given as a function, so the user's name is fetched when the report asks for it and not when
    // the layout is built.
    r.PageHeader.Add<report::CalcText>(
        QStringLiteral("lblUsuario"), [] { return QStringLiteral("Usuário: ") + UsuarioAtual(); }, 35, 10, 100, 5);
    // Each pair is a printed label and a column alias of the SELECT above. Renaming an alias there
    // means changing it here, and the order of the pairs is the order on the page.
    const std::pair<const char*, const char*> campos[] = {
        {"Local", "LOCAL"},           {"Chave", "CHAVE"},
        {"Número", "NUMERO_TITULO"},  {"Empresa", "EMPRESA"},
        {"Espécie", "ESPECIE"},       {"Cliente", "CLIENTE"},
        {"Emitente", "EMITENTE"},     {"Agente", "AGENTE"},
        {"Conta Contábil", "CONTA_CONTABIL"}, {"Banco", "BANCO"},
        {"Conta Corrente", "CONTA_CORRENTE"}, {"Movimento", "DATA_EMISSAO"},
        {"Vencimento Original", "DATA_VENCIMENTO_ORIGINAL"}, {"Vencimento", "DATA_VENCIMENTO"},
        {"Moeda", "MOEDA"},           {"Valor", "VALOR"},
        {"Multa", "MULTA"},           {"Mora Diária", "MORA_DIARIA"},
        {"Desconto", "DESCONTO"},     {"Abatimento", "ABATIMENTO"},
        {"Valor Atualizado", "VALOR_ATUALIZADO"}, {"Criação", "CRIACAO"},
        {"Observação", "OBSERVACAO"}};
    // Each field takes 6 units, with 2 to spare: the 23 pairs give 6 * 23 + 2 = 140. A new pair
    // makes the band grow by itself.
    r.Detail.Height = 6.0 * (sizeof(campos) / sizeof(campos[0])) + 2;
    double y = 0;
    int i = 0;
    for (const auto& [rotulo, campo] : campos) {
        r.Detail.Add<report::Label>(QStringLiteral("ppLabel%1").arg(i), QString::fromUtf8(rotulo), 0, y, 40, 5);
        auto* t = r.Detail.Add<report::DBText>(QStringLiteral("ppDBText%1").arg(i), QLatin1String(campo), 42, y, 150, 5);
        const QString c = QLatin1String(campo);
        // Amounts get two decimals, and columns whose name starts with DATA_ get a short date.
        // CRIACAO needs neither, since the SQL already returns it as text.
        if (c == QLatin1String("VALOR") || c == QLatin1String("MULTA") || c == QLatin1String("MORA_DIARIA") ||
            c == QLatin1String("DESCONTO") || c == QLatin1String("ABATIMENTO") || c == QLatin1String("VALOR_ATUALIZADO"))
            t->DisplayFormat = QStringLiteral("##,##0.00");
        else if (c.startsWith(QLatin1String("DATA_")))
            t->DisplayFormat = QStringLiteral("dd/mm/yyyy");
        y += 6;
        ++i;
    }
    r.SetDataPipeline(report::PipelineDe(Q_RelatorioTituloReceber));
    // The logo item is captured by pointer, so it must live as long as the report that calls this
    // handler.
    r.BeforePrint = [logo](report::Report&) {
        // Read once; a company without a logo prints without it.
        static bool lido = false;
        // Being static, the image is shared by all later prints in this process, not only those of
        // this form.
        static QImage imagem;
        if (!lido) {
            try {
                imagem = LogotipoEmpresa();
            } catch (...) {
            }
            // Set after a failed read as well, so a logo that cannot be loaded is not tried again
            // at each print.
            lido = true;
        }
        logo->Picture = imagem;
    };
}

// GeraArquivo 1 stores the report as a PDF attached to the title; other values open the preview.
// Only 0 shows a message when the title is not found.
void TF_Titulo_Receber_Novo::GeraRelatorio(int GeraArquivo, const QDateTime& Data, double Chave) {
    data::Query& q = Q_RelatorioTituloReceber;
    // The query is closed first so that Open runs it again with the new key and day instead of
    // keeping the previous title's row.
    q.Close();
    q.ParamByName(QStringLiteral("CHAVE"))->SetAsFloat(Chave);
    // The time is dropped, so the updated value is worked out for the start of the given day.
    q.ParamByName(QStringLiteral("HOJE"))->SetAsDateTime(QDateTime(Data.date(), QTime()));
    q.Open();
    if (q.IsEmpty()) {
        if (GeraArquivo == 0)
            ui::MessageDlg(QStringLiteral("Não Existe dados para ser impresso."), ui::mtInformation, ui::MsgDlgButtons{ui::mbOK});
        q.Close();
        return;
    }
    if (GeraArquivo == 1) {
        // The PDF lives in a folder of this run only, removed with it whatever happens.
        QTemporaryDir pasta(QDir::tempPath() + QStringLiteral("/CORVANARelatorio-XXXXXX"));
        if (!pasta.isValid()) throw rtl::Exception(QStringLiteral("Não foi possível criar a pasta temporária."));
        QFile::setPermissions(pasta.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        const QString nome = q.FieldByName(QStringLiteral("ARQUIVO"))->AsString() + QStringLiteral(".PDF");
        const QString caminho = QDir(pasta.path()).filePath(nome);
        // The export reads its data from q, so the query has to stay open on this title until the
        // file is written.
        ppReport_Ocorrencia.ExportToPdf(caminho);
        QFile arquivo(caminho);
        if (!arquivo.open(QIODevice::ReadOnly)) throw rtl::Exception(QStringLiteral("Não foi possível ler o arquivo ") + nome);
        // The whole file is read into memory, because pasta deletes the folder when this block
        // ends.
        const QByteArray bytes = arquivo.readAll();
        arquivo.close();
        data::Query grava(&Data_Base());
        // A title keeps a single attachment row: a later run replaces its name and report, and the
        // first one inserts it.
        grava.SQL().SetText(QStringLiteral(
            "BEGIN\n"
            "  UPDATE VELDA_FIN.TITULO_RECEBER_ANEXO SET NOME_RELATORIO = :nome, RELATORIO_APROVACAO = :relatorio\n"
            "   WHERE SEQUENCIAL_TITULO_RECEBER = :titulo;\n"
            "  IF SQL%NOTFOUND THEN\n"
            "    INSERT INTO VELDA_FIN.TITULO_RECEBER_ANEXO (ID_TITULO_RECEBER_ANEXO, SEQUENCIAL_TITULO_RECEBER,\n"
            "           NOME_RELATORIO, RELATORIO_APROVACAO)\n"
            "    VALUES (VELDA_FIN.SQ_TITULO_RECEBER_ANEXO.NEXTVAL, :titulo, :nome, :relatorio);\n"
            "  END IF;\n"
            "END;"));
        grava.ParamByName(QStringLiteral("nome"))->SetAsString(nome);
        grava.ParamByName(QStringLiteral("relatorio"))->SetAsBlob(bytes);
        grava.ParamByName(QStringLiteral("titulo"))->SetAsFloat(Chave);
        grava.ExecSQL();
        // Inside a caller's transaction the caller commits.
        Data_Base().CommitAtOnce();
        q.Close();
        return;
    }
    std::unique_ptr<TF_Preview> preview(new TF_Preview(this));
    // The query is closed only after Execute returns, since the preview draws its data from it.
    preview->Execute(&ppReport_Ocorrencia);
    q.Close();
}
