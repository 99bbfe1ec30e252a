// TF_Nota_Entrada_Detalhe_Novo: what the note's advances leave over (the refund) and the due date of the
// expense contract's installment the note pays.

#include <QLocale>
#include <tuple>

#include "core/U_DataModule_Library.h"
#include "core/U_PesquisaGlobal5.h"
#include "core/U_Utilitarios.h"
#include "core/U_VELDA.h"
#include "incoming/register/U_Nota_Entrada_Detalhe_Novo.h"
#include "incoming/register/U_Nota_Entrada_Novo.h"
#include "platform/data/Field.h"
#include "platform/rtl/Exceptions.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/GridCx.h"

namespace {

// Dereferences the global note form without a test, so callers must know that F_Nota_Entrada_Novo
// exists. The event handlers below check the pointer and Active() before they touch a field.
data::Query& Nota() {
    return F_Nota_Entrada_Novo->Q_Nota_Entrada;
}

// Looks the field up by name in the note's dataset on each call, so what it reads and writes is
// always the note's current record.
data::Field* Campo(const char* nome) {
    return Nota().FieldByName(QLatin1String(nome));
}

// Advances linked to the note and what each still has to compensate, net of its open refunds.
const char* const kRessarcimento =
    "SELECT X.*, X.VALOR_SALDO - X.RESSARCIMENTO_ABERTO SALDO_ADIANTAMENTO,\n"
    "       X.VALOR_ABERTO - X.RESSARCIMENTO_ABERTO SALDO_COMPENSAR\n"
    "  FROM (SELECT T.CODIGO_EMPRESA, T.SEQUENCIAL_TITULO_PAGAR, T.CODIGO_FORNECEDOR, T.SEQUENCIAL_NOTA_ENTRADA,\n"
    "               A.ID_ADIANTAMENTO_FORNECEDOR, T.VALOR VALOR_SALDO,\n"
    "               T.VALOR - (NVL((SELECT SUM(VN.VALOR_PAGO) FROM VELDA_MAT.VENCIMENTOS_NOTA VN\n"
    "                                WHERE VN.SEQUENCIAL_TITULO_PAGAR = T.SEQUENCIAL_TITULO_PAGAR), 0)\n"
    "                          + NVL(VELDA_FIN.PKG_TITULO_PAGAR.VALORCOMPENSACAOADIANTAMENTO(T.SEQUENCIAL_TITULO_PAGAR), 0)\n"
    "                          + NVL(VELDA_FIN.PKG_ADIANTAMENTO_FORNECEDOR.VALOR_RESSARCIMENTO(T.SEQUENCIAL_TITULO_PAGAR), 0)) VALOR_ABERTO,\n"
    "               NVL((SELECT SUM(VELDA_FIN.PKG_TITULO_RECEBER.VALOR_ABERTO(R.SEQUENCIAL_TITULO_RECEBER))\n"
    "                      FROM VELDA_FIN.ADIANTAMENTO_RESARCIMENTO R\n"
    "                     WHERE R.SEQUENCIAL_TITULO_PAGAR = T.SEQUENCIAL_TITULO_PAGAR), 0) RESSARCIMENTO_ABERTO\n"
    "          FROM VELDA_FIN.TITULO_PAGAR T\n"
    "          LEFT JOIN VELDA_FIN.ADIANTAMENTO_FORNECEDOR A ON A.SEQUENCIAL_TITULO_PAGAR = T.SEQUENCIAL_TITULO_PAGAR\n"
    "         WHERE T.ORIGEM IN ('A', 'T')\n"
    "           AND T.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA\n"
    "           AND T.CODIGO_EMPRESA = :CODIGO_EMPRESA) X\n"
    " WHERE X.VALOR_ABERTO - X.RESSARCIMENTO_ABERTO > 0\n"
    " ORDER BY X.SEQUENCIAL_TITULO_PAGAR";

// An installment no other incoming note pays and not settled yet.
const char* const kParcelaDisponivel =
    "T.DATA_BAIXA IS NULL\n"
    "   AND NOT EXISTS (SELECT 1 FROM VELDA_MAT.NOTA_ENTRADA N\n"
    "                    WHERE N.SEQUENCIAL_TITULO_PAGAR = T.SEQUENCIAL_TITULO_PAGAR\n"
    "                      AND N.SEQUENCIAL_NOTA_ENTRADA <> :SEQUENCIAL_NOTA_ENTRADA)";

// A field holding only spaces counts as empty, the same as a null one, so a blank typed into the
// supplier or contract field does not pass for a value.
bool Vazio(const char* campo) {
    data::Field* f = Campo(campo);
    return f->IsNull() || f->AsString().trimmed().isEmpty();
}

// Clears what hangs on the contract. With tambemTitulo the link to the payable title goes too, as
// when the user empties the contract; with false, as when the supplier is missing,
// SEQUENCIAL_TITULO_PAGAR keeps its value.
void LimpaContrato(bool tambemTitulo) {
    for (const char* c : {"ID_CONTRATO", "DESCRICAO_CONTRATO", "VALOR_TITULO", "NUMERO_TITULO", "VENCIMENTO_PARCELA"})
        Campo(c)->Clear();
    if (tambemTitulo) Campo("SEQUENCIAL_TITULO_PAGAR")->Clear();
}

// Fields take values only while the dataset is in edit or insert state. A note already being
// inserted or edited is left as it is, so handlers can call this freely before writing.
void EditaNota() {
    if (Nota().State() != data::dsEdit && Nota().State() != data::dsInsert) Nota().Edit();
}

// The exit handlers ask this before EditaNota, because merely tabbing through a field must not put
// a note in another situation into edit state.
bool NotaEditavel() {
    const QString s = Campo("SITUACAO")->AsString();
    return s == QLatin1String("A") || s == QLatin1String("D");
}

// Reuses the global search form when there is one. Otherwise it creates a form owned by the
// caller's propria, which must therefore outlive the use of the returned pointer; the caller never
// deletes that pointer itself.
TF_PesquisaGlobal5* Pesquisa(std::unique_ptr<TF_PesquisaGlobal5>& propria) {
    if (F_PesquisaGlobal5) return F_PesquisaGlobal5;
    propria = std::make_unique<TF_PesquisaGlobal5>(nullptr);
    return propria.get();
}

// Formats with Brazilian separators whatever the machine's locale: 1234.5 becomes 1.234,50.
QString Moeda(double v) {
    return QLocale(QLocale::Portuguese, QLocale::Brazil).toString(v, 'f', 2);
}

}  // namespace

// Falls back to N in three cases: no open note, no parameter row for the note's company, or a null
// setting, which the NVL covers. N is the code for which ValorRessarcimento yields no refund.
QString TF_Nota_Entrada_Detalhe_Novo::LeRessarcimentoAutomatico() const {
    if (!F_Nota_Entrada_Novo || !Nota().Active()) return QStringLiteral("N");
    data::Query q(&Data_Base());
    q.SQL().SetText(QStringLiteral("SELECT NVL(RESSARCIMENTO_AUTOMATICO, 'N') FROM VELDA_MAT.PARAMETRO_MATERIAIS "
                                   "WHERE CODIGO_EMPRESA = :empresa"));
    q.ParamByName(QStringLiteral("empresa"))->SetValue(Campo("CODIGO_EMPRESA")->Value());
    q.Open();
    return q.IsEmpty() ? QStringLiteral("N") : q.Fields(0)->AsString();
}

// The value is worked out before the dataset enters edit state, since ValorRessarcimento may stop
// to ask the user and also reads the VALOR_RESSARCIMENTO still stored. The form and its dataset
// must already be open.
void TF_Nota_Entrada_Detalhe_Novo::CalculaRessarcimento() {
    const double valor = ValorRessarcimento();
    if (Nota().State() != data::dsEdit && Nota().State() != data::dsInsert) Nota().Edit();
    Campo("VALOR_RESSARCIMENTO")->SetAsFloat(valor);
}

// Sums what the note's advances still have to compensate. Code N gives 0 without running the
// query, P may ask the user first, and any other code takes the total as it is. When the query
// runs, Qr_Ressarcimento is left open on its first row.
double TF_Nota_Entrada_Detalhe_Novo::ValorRessarcimento() {
    double valor = 0;
    if (V_Ressarcimento_Automatico != QLatin1String("N")) {
        Qr_Ressarcimento.SetDatabase(&Data_Base());
        Qr_Ressarcimento.Close();
        Qr_Ressarcimento.SQL().SetText(QString::fromUtf8(kRessarcimento));
        Qr_Ressarcimento.ParamByName(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"))->SetValue(Campo("SEQUENCIAL_NOTA_ENTRADA")->Value());
        Qr_Ressarcimento.ParamByName(QStringLiteral("CODIGO_EMPRESA"))->SetValue(Campo("CODIGO_EMPRESA")->Value());
        Qr_Ressarcimento.Open();
        if (!Qr_Ressarcimento.IsEmpty()) {
            // Each row adds its own remainder. An advance of 1000 with 300 paid, 200 compensated
            // and no refund settled has VALOR_ABERTO 500; with 100 in refunds still open it adds
            // 400. Rows with nothing left are filtered out by the query, so no negative balance
            // can reduce the total.
            for (Qr_Ressarcimento.First(); !Qr_Ressarcimento.Eof(); Qr_Ressarcimento.Next())
                valor += Qr_Ressarcimento.FieldByName(QStringLiteral("SALDO_COMPENSAR"))->AsFloat();
            // Summing doubles leaves binary residue, for example 0.1 + 0.2 giving
            // 0.30000000000000004; rounding to cents keeps it out of the question and the stored
            // field.
            valor = ArredondaDecimais(2, valor);
            // The loop ended past the last row. The question below reads SALDO_ADIANTAMENTO from
            // the current row, so the cursor has to go back to a real one.
            Qr_Ressarcimento.First();
            // The user is asked only while the note has no refund stored. With an amount already
            // there, the new total is returned without a question.
            if (V_Ressarcimento_Automatico == QLatin1String("P") && Campo("VALOR_RESSARCIMENTO")->AsFloat() == 0) {
                const QString pergunta =
                    QStringLiteral("O(s) adiantamentos(s) selecionados(s) de (R$ ") +
                    Moeda(Qr_Ressarcimento.FieldByName(QStringLiteral("SALDO_ADIANTAMENTO"))->AsFloat()) +
                    QStringLiteral(") ultrapassam o Valor do Acerto (R$ ") + Moeda(Campo("VALOR_TOTAL")->AsFloat()) +
                    QStringLiteral("), restando um Saldo a Compensar de (R$ ") + Moeda(valor) +
                    QStringLiteral(").  Deseja gerar um ressarcimento neste valor?");
                // Anything but Yes, closing the dialog included, gives 0. Once that 0 is stored,
                // the next calculation asks again.
                if (ui::MessageDlg(pergunta, ui::mtConfirmation, ui::MsgDlgButtons{ui::mbYes, ui::mbNo}) != ui::mrYes)
                    valor = 0;
            }
        }
    }
    return valor;
}

// Applies only when contrato_despesa is 1. The due date it checks is the one edtParcelaExit copies
// from the chosen installment.
void TF_Nota_Entrada_Detalhe_Novo::edtDataVencimentoExit(ui::Component&) {
    if (contrato_despesa != 1 || !F_Nota_Entrada_Novo || !Nota().Active()) return;
    // A null due date becomes an invalid QDate, so a missing date is refused below just like one
    // that is too early.
    const QDate vencimento = Campo("VENCIMENTO_PARCELA")->IsNull() ? QDate() : Campo("VENCIMENTO_PARCELA")->AsDateTime().date();
    const QDate entrada = Campo("DATA_ENTRADA")->AsDateTime().date();
    // Compares dates without their time, so both on the same day pass: entry on the 10th accepts a
    // due date of the 10th and refuses the 9th.
    if (!vencimento.isValid() || vencimento < entrada) {
        ui::MessageDlg(QStringLiteral("Atenção! A data de entrada da nota não pode ser maior que a data de vencimento da "
                                      "parcela do título do contrato!"),
                       ui::mtError, ui::MsgDlgButtons{ui::mbOK});
        rtl::Abort();
    }
}

// Lets the user pick one of the supplier's contracts, then hands over to edtContratoExit so that a
// picked contract and a typed one are completed by the same code.
void TF_Nota_Entrada_Detalhe_Novo::btnContratoClick(ui::Component& sender) {
    if (!F_Nota_Entrada_Novo || !Nota().Active()) return;
    if (edtContrato->CanFocus()) edtContrato->SetFocus();
    EditaNota();
    // The search filters by supplier, so without one there is nothing to search. The contract
    // fields are emptied before the warning, so no contract remains on a note without a supplier.
    if (Vazio("CODIGO_FORNECEDOR")) {
        LimpaContrato(false);
        ui::MessageDlg(QStringLiteral("É necessário informar o fornecedor!"), ui::mtWarning, ui::MsgDlgButtons{ui::mbOK});
        rtl::Abort();
    }
    // kParcelaDisponivel names the alias T and the bind SEQUENCIAL_NOTA_ENTRADA, so every query
    // that embeds it must provide both. With installments of 100 settled, 200 paid by another note
    // and 300 free, PENDENTE is 300; a contract with no free installment has no row in P and is
    // not listed. An installment linked to this same note still counts as free.
    const QString sql = QStringLiteral(
        "SELECT C.ID_CONTRATO \"Contrato\", C.DESCRICAO \"Descrição\", C.ID_TIPO_CONTRATO \"Tipo\",\n"
        "       TC.DESCRICAO \"Descrição Tipo\", TO_CHAR(P.PENDENTE, 'FM999G999G990D90') \"Valor Pendente\"\n"
        "  FROM VELDA_FIN.CONTRATO C\n"
        "  LEFT JOIN VELDA_FIN.TIPO_CONTRATO TC ON TC.ID_TIPO_CONTRATO = C.ID_TIPO_CONTRATO\n"
        "  JOIN (SELECT T.ID_CONTRATO, SUM(T.VALOR) PENDENTE FROM VELDA_FIN.TITULO_PAGAR T\n"
        "         WHERE ") + QString::fromUtf8(kParcelaDisponivel) + QStringLiteral("\n"
        "         GROUP BY T.ID_CONTRATO) P ON P.ID_CONTRATO = C.ID_CONTRATO\n"
        " WHERE C.CODIGO_FORNECEDOR = :CODIGO_FORNECEDOR AND P.PENDENTE > 0\n"
        " ORDER BY C.ID_CONTRATO");
    // Stays empty when the global search form exists. Otherwise it keeps the temporary form alive
    // until the handler ends, after the search has returned.
    std::unique_ptr<TF_PesquisaGlobal5> propria;
    QVariant contrato;
    Pesquisa(propria)->Open(sql,
                            {{QStringLiteral("CODIGO_FORNECEDOR"), Campo("CODIGO_FORNECEDOR")->Value()},
                             {QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"), Campo("SEQUENCIAL_NOTA_ENTRADA")->Value()}},
                            1, contrato, QString(), pgWordSearch, 1, 1);
    // Nothing was chosen, so the contract already on the note stays as it was.
    if (contrato.isNull() || !contrato.isValid() || contrato.toString().isEmpty()) return;
    Campo("ID_CONTRATO")->SetValue(contrato);
    edtContratoExit(sender);
}

// Completes the note from the contract number, whether typed or set by btnContratoClick.
void TF_Nota_Entrada_Detalhe_Novo::edtContratoExit(ui::Component&) {
    if (!F_Nota_Entrada_Novo || !Nota().Active() || !NotaEditavel()) return;
    EditaNota();
    // An emptied contract also takes its installment away, including the key of the title to pay.
    if (Vazio("ID_CONTRATO")) {
        LimpaContrato(true);
        return;
    }
    if (Vazio("CODIGO_FORNECEDOR")) {
        LimpaContrato(false);
        ui::MessageDlg(QStringLiteral("É necessário informar o fornecedor!"), ui::mtWarning, ui::MsgDlgButtons{ui::mbOK});
        rtl::Abort();
    }
    // The description is found only if the contract still has an available installment with a
    // positive sum. Otherwise it is cleared while ID_CONTRATO stays, so an empty description shows
    // that the contract has nothing left to pay.
    data::Query q(&Data_Base());
    q.SQL().SetText(QStringLiteral("SELECT C.DESCRICAO FROM VELDA_FIN.CONTRATO C\n"
                                   " WHERE C.ID_CONTRATO = :ID_CONTRATO\n"
                                   "   AND (SELECT NVL(SUM(T.VALOR), 0) FROM VELDA_FIN.TITULO_PAGAR T\n"
                                   "         WHERE T.ID_CONTRATO = C.ID_CONTRATO AND ") +
                    QString::fromUtf8(kParcelaDisponivel) + QStringLiteral(") > 0"));
    q.ParamByName(QStringLiteral("ID_CONTRATO"))->SetValue(Campo("ID_CONTRATO")->Value());
    q.ParamByName(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"))->SetValue(Campo("SEQUENCIAL_NOTA_ENTRADA")->Value());
    q.Open();
    if (q.IsEmpty())
        Campo("DESCRICAO_CONTRATO")->Clear();
    else
        Campo("DESCRICAO_CONTRATO")->SetValue(q.Fields(0)->Value());
    if (edtParcela->CanFocus()) edtParcela->SetFocus();
}

// Lets the user pick an installment of the note's contract. It stores the key and the number, then
// leaves the due date and value to edtParcelaExit.
void TF_Nota_Entrada_Detalhe_Novo::btnParcelaClick(ui::Component&) {
    if (!F_Nota_Entrada_Novo || !Nota().Active()) return;
    if (edtParcela->CanFocus()) edtParcela->SetFocus();
    EditaNota();
    // Installments are listed by contract, so one must be present first. Only the number is
    // cleared here.
    if (Vazio("ID_CONTRATO")) {
        Campo("NUMERO_TITULO")->Clear();
        ui::MessageDlg(QStringLiteral("É necessário informar o contrato antes de pesquisar a parcela!"), ui::mtWarning,
                       ui::MsgDlgButtons{ui::mbOK});
        rtl::Abort();
    }
    // Uses the same availability condition as the contract search, so settled installments and
    // those linked to another note are not offered. The latest due date comes first.
    const QString sql = QStringLiteral(
        "SELECT T.SEQUENCIAL_TITULO_PAGAR \"Sequencial\", T.NUMERO_TITULO \"Número Título\",\n"
        "       T.DATA_VENCIMENTO \"Data Vencimento\", TO_CHAR(T.VALOR, 'FM999G999G990D90') \"Valor\"\n"
        "  FROM VELDA_FIN.TITULO_PAGAR T\n"
        " WHERE T.ID_CONTRATO = :ID_CONTRATO AND ") + QString::fromUtf8(kParcelaDisponivel) + QStringLiteral("\n"
        " ORDER BY T.DATA_VENCIMENTO DESC");
    std::unique_ptr<TF_PesquisaGlobal5> propria;
    QVariant sequencial;
    Pesquisa(propria)->Open(sql,
                            {{QStringLiteral("ID_CONTRATO"), Campo("ID_CONTRATO")->Value()},
                             {QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"), Campo("SEQUENCIAL_NOTA_ENTRADA")->Value()}},
                            1, sequencial, QString(), pgWordSearch, 1, 2);
    if (sequencial.isNull() || !sequencial.isValid() || sequencial.toString().isEmpty()) return;
    // The key must be stored before edtParcelaExit runs: its presence makes that method look up
    // this exact title instead of searching by number.
    Campo("SEQUENCIAL_TITULO_PAGAR")->SetValue(sequencial);
    data::Query q(&Data_Base());
    // The search returns just the key. The number has to be filled in as well, because
    // edtParcelaExit takes an empty NUMERO_TITULO as a removed installment and would clear the key
    // again.
    q.SQL().SetText(QStringLiteral("SELECT NUMERO_TITULO FROM VELDA_FIN.TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR = :t"));
    q.ParamByName(QStringLiteral("t"))->SetValue(sequencial);
    q.Open();
    if (q.IsEmpty())
        Campo("NUMERO_TITULO")->Clear();
    else
        Campo("NUMERO_TITULO")->SetValue(q.Fields(0)->Value());
    edtParcelaExit();
}

// Fills the due date, number and value from the installment, found by its key or by the typed
// number within the contract.
void TF_Nota_Entrada_Detalhe_Novo::edtParcelaExit() {
    if (!F_Nota_Entrada_Novo || !Nota().Active() || !NotaEditavel()) return;
    EditaNota();
    // An empty number means the user removed the installment, so the key and the value go with it.
    if (Vazio("NUMERO_TITULO")) {
        for (const char* c : {"SEQUENCIAL_TITULO_PAGAR", "NUMERO_TITULO", "VALOR_TITULO"}) Campo(c)->Clear();
        return;
    }
    // A number identifies an installment only within its contract, so without a contract the
    // number, key and value are all dropped before the warning.
    if (Vazio("ID_CONTRATO")) {
        for (const char* c : {"NUMERO_TITULO", "SEQUENCIAL_TITULO_PAGAR", "VALOR_TITULO"}) Campo(c)->Clear();
        ui::MessageDlg(QStringLiteral("É necessário informar o contrato!"), ui::mtWarning, ui::MsgDlgButtons{ui::mbOK});
        rtl::Abort();
    }
    // The key comes only from the lookup: a typed number is looked up by number while no key was chosen.
    const bool porChave = !Campo("SEQUENCIAL_TITULO_PAGAR")->IsNull();
    data::Query q(&Data_Base());
    // The two endings have different binds, which is why the parameters below are set in matching
    // branches. With no key, contract 7 and typed number 12, it binds contrato = 7 and numero =
    // 12; if several installments match, the earliest due date comes first and is the one used.
    q.SQL().SetText(QStringLiteral("SELECT T.NUMERO_TITULO, T.DATA_VENCIMENTO, T.VALOR FROM VELDA_FIN.TITULO_PAGAR T\n"
                                   " WHERE T.ID_CONTRATO IS NOT NULL AND ") +
                    QString::fromUtf8(kParcelaDisponivel) +
                    (porChave ? QStringLiteral("\n   AND T.SEQUENCIAL_TITULO_PAGAR = :chave")
                              : QStringLiteral("\n   AND T.ID_CONTRATO = :contrato AND T.NUMERO_TITULO = :numero")) +
                    QStringLiteral("\n ORDER BY T.DATA_VENCIMENTO, T.NUMERO_TITULO DESC"));
    q.ParamByName(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"))->SetValue(Campo("SEQUENCIAL_NOTA_ENTRADA")->Value());
    if (porChave) {
        q.ParamByName(QStringLiteral("chave"))->SetValue(Campo("SEQUENCIAL_TITULO_PAGAR")->Value());
    } else {
        q.ParamByName(QStringLiteral("contrato"))->SetValue(Campo("ID_CONTRATO")->Value());
        q.ParamByName(QStringLiteral("numero"))->SetValue(Campo("NUMERO_TITULO")->AsString().trimmed());
    }
    q.Open();
    // Without an available match nothing is written: the number stays as typed and the other
    // fields keep their values.
    if (q.IsEmpty()) return;
    Campo("VENCIMENTO_PARCELA")->SetValue(q.Fields(1)->Value());
    // Replaces the typed text with the number as the title has it, so spaces typed around it
    // disappear.
    Campo("NUMERO_TITULO")->SetValue(q.Fields(0)->Value());
    Campo("VALOR_TITULO")->SetValue(q.Fields(2)->Value());
}

// Prepares the query and builds its grid without opening anything. ReabreTitulosCompensados binds
// the note and opens it, so this must have run first.
void TF_Nota_Entrada_Detalhe_Novo::CriaTitulosCompensados() {
    Q_Titulo_Compensacao.SetDatabase(&Data_Base());
    // What each compensation's settlement received, counted once per receipt.
    Q_Titulo_Compensacao.SQL().SetText(QStringLiteral(
        "SELECT T.SEQUENCIAL_TITULO_RECEBER, T.NUMERO_TITULO, T.DATA_EMISSAO, T.DATA_VENCIMENTO, T.VALOR, T.MORA_DIARIA,\n"
        "       T.MULTA, I.CIFRA, VELDA_FIN.PKG_TITULO_RECEBER.VALOR_ABERTO(T.SEQUENCIAL_TITULO_RECEBER) VALOR_ABERTO,\n"
        "       NVL((SELECT SUM(F.VALOR_LIQUIDO) FROM VELDA_FIN.RECEBIMENTO_FATURA F\n"
        "             WHERE F.SEQUENCIAL_TITULO_RECEBER = T.SEQUENCIAL_TITULO_RECEBER\n"
        "               AND F.SEQUENCIAL_RECEBIMENTO_FATURA IN (\n"
        "                   SELECT RP.SEQUENCIAL_RECEBIMENTO_FATURA FROM VELDA_FIN.TRANSACAO_RECEBER_PAGAR RP\n"
        "                     JOIN VELDA_MAT.NOTA_ENTRADA_COMPENSACAO NC ON NC.ID_TRANSACAO_LIQUIDACAO = RP.ID_TRANSACAO_TITULO_PAGAR\n"
        "                    WHERE NC.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA\n"
        "                      AND NC.SEQUENCIAL_TITULO_RECEBER = T.SEQUENCIAL_TITULO_RECEBER)), 0) VALOR_COMPENSADO\n"
        "  FROM VELDA_FIN.TITULO_RECEBER T\n"
        "  LEFT JOIN VELDA_FIN.INDICE I ON I.CODIGO_INDICE = T.CODIGO_INDICE\n"
        " WHERE T.SEQUENCIAL_TITULO_RECEBER IN (SELECT C.SEQUENCIAL_TITULO_RECEBER FROM VELDA_MAT.NOTA_ENTRADA_COMPENSACAO C\n"
        "                                        WHERE C.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA)\n"
        " ORDER BY T.DATA_VENCIMENTO"));
    // The display formats are set after each opening, when the query's fields are there to be
    // looked up by name.
    Q_Titulo_Compensacao.AfterOpen = [this](data::Dataset&) {
        for (const char* c : {"VALOR", "VALOR_ABERTO", "MULTA", "MORA_DIARIA", "VALOR_COMPENSADO"})
            Q_Titulo_Compensacao.FieldByName(QLatin1String(c))->SetDisplayFormat(QStringLiteral(",0.00"));
    };
    // The grid reads through this data source, so closing and reopening the query is enough to
    // change what it shows.
    DS_Titulo_Compensacao.SetDataSet(&Q_Titulo_Compensacao);
    grd_TitulosCompensados = new ui::cxGrid(this, QStringLiteral("grd_TitulosCompensados"), tbsTituloReceber);
    grd_TitulosCompensados->SetAlign(ui::alClient);
    view_TitulosCompensados = new ui::GridTableView(this, QStringLiteral("view_TitulosCompensados"));
    grd_TitulosCompensados->Levels()->Add(QStringLiteral("grd_TitulosCompensadosLevel1"))->SetGridView(view_TitulosCompensados);
    // Each entry gives the field, the caption and the width, in the order the columns appear. The
    // field names must match the query's column aliases.
    for (const auto& [campo, titulo, largura] : std::initializer_list<std::tuple<const char*, const char*, int>>{
             {"DATA_VENCIMENTO", "Vencimento", 80}, {"SEQUENCIAL_TITULO_RECEBER", "Chave", 60},
             {"NUMERO_TITULO", "Título", 100}, {"CIFRA", "Moeda", 50}, {"MORA_DIARIA", "Mora Diária", 80},
             {"MULTA", "Multa", 70}, {"VALOR", "Valor", 90}, {"VALOR_ABERTO", "Valor Aberto", 90},
             {"VALOR_COMPENSADO", "Valor Compensado", 110}}) {
        ui::GridColumn* c = view_TitulosCompensados->CreateColumn(QStringLiteral("view_TitulosCompensados") + QLatin1String(campo));
        c->DataBinding.FieldName = QString::fromLatin1(campo);
        // The captions hold accented letters and so are read as UTF-8, while the field names are
        // plain ASCII.
        c->Caption = QString::fromUtf8(titulo);
        c->Width = largura;
        c->Options.Editing = false;
        // What is open, owed and already compensated, summed at the foot.
        if (QByteArray(campo) == "VALOR" || QByteArray(campo) == "VALOR_ABERTO" || QByteArray(campo) == "VALOR_COMPENSADO")
            view_TitulosCompensados->DataController.Summary.AddFooterItem(c, ui::skSum, QStringLiteral(",0.00"));
    }
    // The grid only displays: editing is off for the view as well as for each column. The footer
    // must be on for the sums added above to appear.
    view_TitulosCompensados->OptionsData.Editing = false;
    view_TitulosCompensados->OptionsView.GroupByBox = false;
    view_TitulosCompensados->OptionsView.Footer = true;
    view_TitulosCompensados->DataController.SetDataSource(&DS_Titulo_Compensacao);
}

// Call again whenever the note or its compensations change, since the query keeps the rows of its
// last opening.
void TF_Nota_Entrada_Detalhe_Novo::ReabreTitulosCompensados() {
    // Closing comes before the test, so without an open note the grid ends up empty instead of
    // showing the previous note's titles.
    Q_Titulo_Compensacao.Close();
    if (!F_Nota_Entrada_Novo || !Nota().Active()) return;
    Q_Titulo_Compensacao.ParamByName(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"))->SetValue(Campo("SEQUENCIAL_NOTA_ENTRADA")->Value());
    Q_Titulo_Compensacao.Open();
}
