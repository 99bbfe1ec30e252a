/*
 * Settles receivable titles from one screen: they are listed in Q_Titulo_Aberto, proposed as lines
 * of WORK_RECEBIMENTO, and then written straight to RECEBIMENTO_FATURA or handed to a bank, cheque
 * or conversion dialog. The one-letter type that Edit3Exit puts in v_tipo_baixa chooses the route:
 * B, C and V go to BaixaVarios, the other permitted letters to BaixaUnica. b_baixarClick drives it
 * in a fixed order: empty the work table, check the charge species, read the parameters, propose,
 * confirm, refresh. The base SQL texts kept by the constructor are the start of every filtered
 * query. aberto_proposto keeps the open value each title had when proposed, and TituloAlterado
 * compares it later under a row lock.
 */
#include "finance/receivables/U_Recebimento_Titulo.h"

#include <QDate>

#include "core/U_Biblioteca.h"
#include "core/U_DataModule_Library.h"
#include "core/U_PesquisaGlobal.h"
#include "core/U_PesquisaGlobal2.h"
#include "core/U_VELDA.h"
#include "finance/receivables/U_Titulo_Receber_Novo.h"
#include "finance/receivables/settlement/U_Recebimento_Titulo_Banco.h"
#include "finance/receivables/settlement/U_Recebimento_Titulo_Banco_Detalhe.h"
#include "finance/receivables/settlement/U_Recebimento_Titulo_Cheque.h"
#include "finance/receivables/settlement/U_Recebimento_Titulo_Conversao.h"
#include "core/C_EntryGrid2.h"
#include "platform/rtl/SysUtils.h"
#include "platform/data/Database.h"
#include "platform/data/Field.h"
#include "platform/hostdb/Connection.h"
#include "platform/hostdb/Decimal.h"
#include "platform/rtl/Exceptions.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Editors.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/GridDBGrid.h"
#include "platform/ui/StdCtrls.h"
#include "platform/rtl/Relogio.h"

namespace {
// The values are the item positions of ComboBox1, so this order and the order of the items given
// to SetItems must change together. ItemIndex is -1 when nothing is chosen; that has no name here,
// and MostraCriterio shows the key field for it.
enum Criterio { Chave, NumeroTitulo, Cliente, Periodo, CodigoBarras, Representante };

// One letter per settlement type. The string is searched with contains, which also accepts a run
// of neighbours such as "BC", so Edit3Exit first requires a length of exactly 1. A letter added
// here also needs a route in b_baixarClick and a place in the list that PesquisaTipoBaixa queries.
const QString TiposPermitidos = QStringLiteral("BCDFNV");

// Grid options without multiple selection. Edit3Exit adds dgMultiSelect for the types that settle
// several titles and goes back to this set for those that settle one.
constexpr ui::TDBGridOptions GradeSimples = ui::dgTitles | ui::dgIndicator | ui::dgColumnResize | ui::dgColLines |
                                            ui::dgRowLines | ui::dgTabs | ui::dgConfirmDelete | ui::dgCancelOnExit |
                                            ui::dgEditing;

// Companies the user may see, "(NN) name", by that text; the list of all companies adds the row 0.
const QString SqlEmpresas = QStringLiteral(
    "SELECT CODIGO_EMPRESA, '(' || TO_CHAR(CODIGO_EMPRESA, '09') || ') ' || RAZAO_SOCIAL DESCRICAO\n"
    "  FROM VELDA_FIS.EMPRESA WHERE VELDA.PERMISSAO_EMPRESA(CODIGO_EMPRESA) = 1\n");

// The position matters: LeParametros copies flag i into Parametros::chave[i] and InsereProposta
// tests it by number. Positions 0 and 1 feed ACRESCIMO1 with fine and interest, 2 and 3 feed
// ACRESCIMO2; 4 and 5 feed DESCONTO1 with discount and rebate, 6 and 7 feed DESCONTO2.
const char* const Chaves[8] = {"REC_ACRESCIMO1_MULTA",       "REC_ACRESCIMO1_MORA",      "REC_ACRESCIMO2_MULTA",
                               "REC_ACRESCIMO2_MORA",        "REC_DESCONTO1_DESCONTO_ATE", "REC_DESCONTO1_ABATIMENTO",
                               "REC_DESCONTO2_DESCONTO_ATE", "REC_DESCONTO2_ABATIMENTO"};
// This array and the next two run in parallel: index i names the account key, the amount and the
// account number of the same surcharge or discount. Index 2, for example, is CONTA_DESCONTO1,
// DESCONTO1 and CONTA_CD1. Parametros::conta and the parameters CONTA1 to CONTA4 in InsereProposta
// follow the same order.
const char* const ContasTrabalho[4] = {"CONTA_ACRESCIMO1", "CONTA_ACRESCIMO2", "CONTA_DESCONTO1", "CONTA_DESCONTO2"};
const char* const ValoresTrabalho[4] = {"ACRESCIMO1", "ACRESCIMO2", "DESCONTO1", "DESCONTO2"};
// These are aliases of the joined CONTA column in two queries, the one on the work table and the
// one in LeParametros. Renaming one in either SQL text breaks the FieldByName calls that use this
// list.
const char* const NumerosConta[4] = {"CONTA_CA1", "CONTA_CA2", "CONTA_CD1", "CONTA_CD2"};

// Rounds to whole cents by way of an integer: 12.346 becomes 1234.6, then 1235, then 12.35.
// InsereProposta applies it to each amount it stores, so the net value it returns for the total
// equals the one in the table.
double Centavos(double v) {
    return qRound64(v * 100) / 100.0;
}
}  // namespace

// Sets up the queries with their update statements and handlers first, then empties the work
// table, then builds the controls. Creating the form therefore has an effect on the database:
// WORK_RECEBIMENTO is cleared and the session's pending work is committed, so it should not be
// created in the middle of a transaction that may still have to be undone.
TF_Recebimento_Titulo::TF_Recebimento_Titulo(ui::Component* owner)
    : TF_Single_Form(owner, QStringLiteral("F_Recebimento_Titulo")),
      Q_Empresa(&Data_Base(), "Q_Empresa"),
      DS_Empresa(&Q_Empresa),
      Q_Local(&Data_Base(), "Q_Local"),
      DS_Local(&Q_Local),
      Q_Titulo_Aberto(&Data_Base(), "Q_Titulo_Aberto"),
      DS_Titulo_Aberto(&Q_Titulo_Aberto),
      Q_Recebimento_Titulo(&Data_Base(), "Q_Recebimento_Titulo"),
      DS_Recebimento_Titulo(&Q_Recebimento_Titulo),
      Q_Movimento(&Data_Base(), "Q_Movimento"),
      Q_Cheque_Pre(&Data_Base(), "Q_Cheque_Pre"),
      Q_Tipo_Baixa(&Data_Base(), "Q_Tipo_Baixa"),
      DS_Tipo_Baixa(&Q_Tipo_Baixa),
      Q_Baixa(&Data_Base(), "Q_Baixa"),
      DS_Baixa(&Q_Baixa),
      Q_Recebimento_Fatura(&Data_Base(), "Q_Recebimento_Fatura"),
      Q_Recebimento(&Data_Base(), "Q_Recebimento"),
      Q_Recebimento_Titulo_Cheque(&Data_Base(), "Q_Recebimento_Titulo_Cheque"),
      Q_Recebimento_Conversao(&Data_Base(), "Q_Recebimento_Conversao"),
      Q_Soma_Liquido(&Data_Base(), "Q_Soma_Liquido") {
    SetCaption(QStringLiteral("Liquidação de Títulos"));
    SetClientWidth(760);
    SetClientHeight(430);
    // The extra row has key 0, which the title queries read as no company filter through ":EMPRESA
    // = 0". The sort is by position because the list is a UNION of two selects.
    Q_Empresa.SQL().SetText(QStringLiteral("SELECT 0 CODIGO_EMPRESA, '(0) ' || '<Todas> ' DESCRICAO FROM DUAL\n"
                                           "UNION ALL\n") +
                            SqlEmpresas + QStringLiteral(" ORDER BY 2"));
    // This list has no row for all companies, so a chosen local company filters. A combo without a
    // choice gives 0 through toInt, and the queries take 0 as no filter.
    Q_Local.SQL().SetText(SqlEmpresas + QStringLiteral(" ORDER BY 2"));
    // The text ends inside the WHERE clause and has no ORDER BY, because callers append conditions
    // that begin with AND. A company or local company of 0 switches its condition off. Fine,
    // interest and updated value are computed by the database for DATA_BASE, so a change of the
    // base date needs a new opening of the query and not just a repaint.
    Q_Titulo_Aberto.SQL().SetText(QStringLiteral(
        "SELECT V.*,\n"
        "       VELDA_FIN.PKG_TITULO_RECEBER.VALOR_MULTA(V.SEQUENCIAL_TITULO_RECEBER, :DATA_BASE) VALOR_MULTA,\n"
        "       VELDA_FIN.PKG_TITULO_RECEBER.VALOR_MORA(V.SEQUENCIAL_TITULO_RECEBER, :DATA_BASE) VALOR_MORA,\n"
        "       VELDA_FIN.PKG_TITULO_RECEBER.VALOR_ATUALIZADO(V.SEQUENCIAL_TITULO_RECEBER, :DATA_BASE) VALOR_ATUALIZADO\n"
        "  FROM VELDA_FIN.V_TITULO_RECEBER_ABERTO V\n"
        " WHERE (V.CODIGO_EMPRESA = :EMPRESA OR :EMPRESA = 0)\n"
        "   AND (V.CODIGO_EMPRESA_LOCAL = :LOCAL OR :LOCAL = 0)\n"
        "   AND VELDA.PERMISSAO_EMPRESA(V.CODIGO_EMPRESA) = 1\n"));
    // The conditions on the three keys let ReabreTrabalho append its own AND clause.
    // InsereProposta stores 1 in the movement and cheque keys, so a fresh proposal passes them.
    // The accounts are outer joined because a line without surcharge or discount has no account,
    // and NVL keeps ACRESCIMOS and DESCONTOS from turning Null when one of the two parts is.
    Q_Recebimento_Titulo.SQL().SetText(QStringLiteral(
        "SELECT WORK_RECEBIMENTO.*, E.CODIGO_ESPECIE, T.CODIGO_CLIENTE, T.CODIGO_EMPENHO, T.CODIGO_EMPRESA,\n"
        "       T.CODIGO_INDICE, T.NUMERO_TITULO, T.DATA_VENCIMENTO, T.DATA_DESCONTO, T.DESCONTO, T.VALOR,\n"
        "       T.CODIGO_REPRESENTANTE, T.ID_ESPECIE_COBRANCA,\n"
        "       C1.CONTA CONTA_CA1, C2.CONTA CONTA_CA2, C3.CONTA CONTA_CD1, C4.CONTA CONTA_CD2,\n"
        "       VELDA_FIN.PKG_TITULO_RECEBER.VALOR_ABERTO(T.SEQUENCIAL_TITULO_RECEBER) VALOR_ABERTO,\n"
        "       NVL(WORK_RECEBIMENTO.ACRESCIMO1, 0) + NVL(WORK_RECEBIMENTO.ACRESCIMO2, 0) ACRESCIMOS,\n"
        "       NVL(WORK_RECEBIMENTO.DESCONTO1, 0) + NVL(WORK_RECEBIMENTO.DESCONTO2, 0) DESCONTOS\n"
        "  FROM WORK_RECEBIMENTO\n"
        "  JOIN VELDA_FIN.TITULO_RECEBER T ON T.SEQUENCIAL_TITULO_RECEBER = WORK_RECEBIMENTO.SEQUENCIAL_TITULO_RECEBER\n"
        "  LEFT JOIN VELDA_FIN.ESPECIE_TITULO E ON E.SEQUENCIAL_ESPECIE_TITULO = T.SEQUENCIAL_ESPECIE_TITULO\n"
        "  LEFT JOIN VELDA_FIS.CONTA_CONTABIL C1 ON C1.CODIGO_CONTA_CONTABIL = WORK_RECEBIMENTO.CONTA_ACRESCIMO1\n"
        "  LEFT JOIN VELDA_FIS.CONTA_CONTABIL C2 ON C2.CODIGO_CONTA_CONTABIL = WORK_RECEBIMENTO.CONTA_ACRESCIMO2\n"
        "  LEFT JOIN VELDA_FIS.CONTA_CONTABIL C3 ON C3.CODIGO_CONTA_CONTABIL = WORK_RECEBIMENTO.CONTA_DESCONTO1\n"
        "  LEFT JOIN VELDA_FIS.CONTA_CONTABIL C4 ON C4.CODIGO_CONTA_CONTABIL = WORK_RECEBIMENTO.CONTA_DESCONTO2\n"
        " WHERE WORK_RECEBIMENTO.SEQUENCIAL_MOVIMENTO_BANCARIO > 0 AND WORK_RECEBIMENTO.SEQUENCIAL_CHEQUE_PRE > 0\n"
        "   AND WORK_RECEBIMENTO.SEQUENCIAL_TITULO_RECEBER > 0\n"));
    // The row is found by the OLD_ values, since the movement and cheque keys are themselves among
    // the columns written. DECODE drops the account when its amount is 0 or Null, the same rule
    // BeforePost applies in the dataset, so no account is stored without an amount.
    UPD_Recebimento_Titulo.ModifySQL().SetText(QStringLiteral(
        "UPDATE WORK_RECEBIMENTO SET SEQUENCIAL_MOVIMENTO_BANCARIO = :SEQUENCIAL_MOVIMENTO_BANCARIO,\n"
        " SEQUENCIAL_CHEQUE_PRE = :SEQUENCIAL_CHEQUE_PRE, CODIGO_TIPO_BAIXA = :CODIGO_TIPO_BAIXA,\n"
        " VALOR_BRUTO = :VALOR_BRUTO, VALOR_LIQUIDO = :VALOR_LIQUIDO, ACRESCIMO1 = :ACRESCIMO1, ACRESCIMO2 = :ACRESCIMO2,\n"
        " DESCONTO1 = :DESCONTO1, DESCONTO2 = :DESCONTO2, DATA = TRUNC(:DATA),\n"
        " CONTA_ACRESCIMO1 = DECODE(NVL(:ACRESCIMO1, 0), 0, NULL, :CONTA_ACRESCIMO1),\n"
        " CONTA_ACRESCIMO2 = DECODE(NVL(:ACRESCIMO2, 0), 0, NULL, :CONTA_ACRESCIMO2),\n"
        " CONTA_DESCONTO1 = DECODE(NVL(:DESCONTO1, 0), 0, NULL, :CONTA_DESCONTO1),\n"
        " CONTA_DESCONTO2 = DECODE(NVL(:DESCONTO2, 0), 0, NULL, :CONTA_DESCONTO2), OBSERVACAO = :OBSERVACAO\n"
        " WHERE SEQUENCIAL_MOVIMENTO_BANCARIO = :OLD_SEQUENCIAL_MOVIMENTO_BANCARIO\n"
        "   AND SEQUENCIAL_CHEQUE_PRE = :OLD_SEQUENCIAL_CHEQUE_PRE\n"
        "   AND SEQUENCIAL_TITULO_RECEBER = :OLD_SEQUENCIAL_TITULO_RECEBER"));
    UPD_Recebimento_Titulo.DeleteSQL().SetText(QStringLiteral(
        "DELETE FROM WORK_RECEBIMENTO WHERE SEQUENCIAL_MOVIMENTO_BANCARIO = :OLD_SEQUENCIAL_MOVIMENTO_BANCARIO\n"
        "   AND SEQUENCIAL_CHEQUE_PRE = :OLD_SEQUENCIAL_CHEQUE_PRE\n"
        "   AND SEQUENCIAL_TITULO_RECEBER = :OLD_SEQUENCIAL_TITULO_RECEBER"));
    // With cached updates a post stays in the dataset until the updates are applied. The query
    // joins several tables, so the update object says which one is written: WORK_RECEBIMENTO,
    // never the title itself.
    Q_Recebimento_Titulo.SetCachedUpdates(true);
    Q_Recebimento_Titulo.SetUpdateObject(&UPD_Recebimento_Titulo);
    // The account numbers typed become the accounts' keys; an amount of 0 keeps no account.
    Q_Recebimento_Titulo.BeforePost = [this](data::Dataset& d) {
        // With ACRESCIMO1 = 0 the key CONTA_ACRESCIMO1 is emptied even if an account number was
        // typed. With ACRESCIMO1 = 5.00 the number in CONTA_CA1 is looked up by ChaveConta, and an
        // unknown or blank number also leaves the key empty.
        for (int i = 0; i < 4; ++i)
            d.FieldByName(QLatin1String(ContasTrabalho[i]))
                ->SetValue(d.FieldByName(QLatin1String(ValoresTrabalho[i]))->AsFloat() == 0
                               ? QVariant()
                               : ChaveConta(d.FieldByName(QLatin1String(NumerosConta[i]))->Value()));
    };
    // Reads one movement by its key. BaixaVarios opens it with key 0 before showing the bank
    // dialog, so that the dialog has an open dataset to work on.
    Q_Movimento.SQL().SetText(QStringLiteral(
        "SELECT SEQUENCIAL_MOVIMENTO, SEQUENCIAL_COBRANCA, CODIGO_OBJETO_CUSTO, SEQUENCIAL_CONTA_CORRENTE, DATA,\n"
        "       CODIGO_EMPENHO, CODIGO_HISTORICO, CODIGO_ESPECIE_MOVIMENTO, DOCUMENTO, COMPLEMENTO, NOMINAL, VALOR,\n"
        "       DATA_CONCILIACAO, ORIGEM, USUARIO_ESTORNO, JUSTIFICATIVA_ESTORNO, DATA_ESTORNO, CODIGO_EMPRESA\n"
        "  FROM VELDA_FIN.MOVIMENTO_BANCARIO WHERE SEQUENCIAL_MOVIMENTO = :sequencial_movimento_bancario"));
    // USUARIO is taken from the database session (USER) and not from the dataset. The update
    // statement below sets neither USUARIO nor CODIGO_EMPRESA, so a later change of the movement
    // keeps the user and the company it was created with.
    UPD_Movimento.InsertSQL().SetText(QStringLiteral(
        "INSERT INTO VELDA_FIN.MOVIMENTO_BANCARIO (SEQUENCIAL_MOVIMENTO, SEQUENCIAL_COBRANCA, CODIGO_OBJETO_CUSTO,\n"
        "  SEQUENCIAL_CONTA_CORRENTE, DATA, CODIGO_EMPENHO, CODIGO_HISTORICO, CODIGO_ESPECIE_MOVIMENTO, DOCUMENTO,\n"
        "  COMPLEMENTO, NOMINAL, VALOR, DATA_CONCILIACAO, ORIGEM, USUARIO_ESTORNO, JUSTIFICATIVA_ESTORNO, DATA_ESTORNO,\n"
        "  CODIGO_EMPRESA, USUARIO)\n"
        "VALUES (:SEQUENCIAL_MOVIMENTO, :SEQUENCIAL_COBRANCA, :CODIGO_OBJETO_CUSTO, :SEQUENCIAL_CONTA_CORRENTE,\n"
        "  TRUNC(:DATA), :CODIGO_EMPENHO, :CODIGO_HISTORICO, :CODIGO_ESPECIE_MOVIMENTO, :DOCUMENTO, :COMPLEMENTO,\n"
        "  :NOMINAL, :VALOR, TRUNC(:DATA_CONCILIACAO), :ORIGEM, :USUARIO_ESTORNO, :JUSTIFICATIVA_ESTORNO,\n"
        "  TRUNC(:DATA_ESTORNO), :CODIGO_EMPRESA, USER)"));
    UPD_Movimento.ModifySQL().SetText(QStringLiteral(
        "UPDATE VELDA_FIN.MOVIMENTO_BANCARIO SET SEQUENCIAL_COBRANCA = :SEQUENCIAL_COBRANCA,\n"
        "  CODIGO_OBJETO_CUSTO = :CODIGO_OBJETO_CUSTO, SEQUENCIAL_CONTA_CORRENTE = :SEQUENCIAL_CONTA_CORRENTE,\n"
        "  DATA = TRUNC(:DATA), CODIGO_EMPENHO = :CODIGO_EMPENHO, CODIGO_HISTORICO = :CODIGO_HISTORICO,\n"
        "  CODIGO_ESPECIE_MOVIMENTO = :CODIGO_ESPECIE_MOVIMENTO, DOCUMENTO = :DOCUMENTO, COMPLEMENTO = :COMPLEMENTO,\n"
        "  NOMINAL = :NOMINAL, VALOR = :VALOR, DATA_CONCILIACAO = TRUNC(:DATA_CONCILIACAO), ORIGEM = :ORIGEM,\n"
        "  USUARIO_ESTORNO = :USUARIO_ESTORNO, JUSTIFICATIVA_ESTORNO = :JUSTIFICATIVA_ESTORNO,\n"
        "  DATA_ESTORNO = TRUNC(:DATA_ESTORNO)\n"
        " WHERE SEQUENCIAL_MOVIMENTO = :OLD_SEQUENCIAL_MOVIMENTO"));
    UPD_Movimento.DeleteSQL().SetText(
        QStringLiteral("DELETE FROM VELDA_FIN.MOVIMENTO_BANCARIO WHERE SEQUENCIAL_MOVIMENTO = :OLD_SEQUENCIAL_MOVIMENTO"));
    Q_Movimento.SetCachedUpdates(true);
    Q_Movimento.SetUpdateObject(&UPD_Movimento);
    // The movement is the company's of the title on the current line (the last one, after a sum).
    Q_Movimento.OnNewRecord = [this](data::Dataset& d) {
        if (Q_Recebimento_Titulo.Active() && !Q_Recebimento_Titulo.IsEmpty())
            d.FieldByName(QStringLiteral("CODIGO_EMPRESA"))
                ->SetValue(Q_Recebimento_Titulo.FieldByName(QStringLiteral("CODIGO_EMPRESA"))->Value());
    };
    // Reads from the view but is written to the table CHEQUE_PRE by the statements below. The
    // bound ultima_sequence limits the list to cheques numbered after the marker that BaixaVarios
    // draws before the dialog, so older cheques of the same day don't appear.
    Q_Cheque_Pre.SQL().SetText(QStringLiteral(
        "SELECT * FROM VELDA_FIN.V_CHEQUE_PRE WHERE TRUNC(DATA) = :DATA AND SEQUENCIAL_CHEQUE_PRE > :ultima_sequence\n"
        " ORDER BY SEQUENCIAL_CHEQUE_PRE"));
    {
        // One list serves both the insert and the update, so a new column is added in this one
        // place. Its order fixes the order of the values: the loop appends exactly one value per
        // column, and the insert matches the two by position.
        const QString colunas = QStringLiteral(
            "SEQUENCIAL_CHEQUE_PRE, CODIGO_EMPRESA, CODIGO_EMPRESA_LOCAL, CODIGO_CLIENTE, NUMERO_CHEQUE, DATA_VENCIMENTO, "
            "VALOR, TIPO_PESSOA, NUMERO_COBRANCA, DATA, CODIGO_REPRESENTANTE, SEQUENCIAL_CONTA_CORRENTE, CODIGO_BANCO, "
            "CODIGO_AGENCIA, SEQUENCIAL_AGENCIA, CONTA, CODIGO_ESPECIE, SEQUENCIAL_ESPECIE_TITULO, CODIGO_TIPO_BAIXA, "
            "ACRESCIMO, DESCONTO, EMITENTE, CGC_CPF, VENCIMENTO_ORIGINAL, CODIGO_BARRA, PORTADOR, CODIGO_EMPENHO");
        QStringList valores, sets;
        for (QString c : colunas.split(QStringLiteral(", "))) {
            // The cheque dialog edits the due date and the drawer's account under the view's names.
            QString v = QLatin1Char(':') + (c == QLatin1String("DATA_VENCIMENTO") ? QStringLiteral("VENCIMENTO")
                                            : c == QLatin1String("CONTA")         ? QStringLiteral("NUMERO_CONTA")
                                                                                  : c);
            // The test is on the column name c, while the wrapping is applied to the parameter
            // already renamed in v. DATA_VENCIMENTO therefore ends as TRUNC(:VENCIMENTO), DATA as
            // TRUNC(:DATA), and CONTA, which is no date, stays :NUMERO_CONTA.
            if (c == QLatin1String("DATA") || c == QLatin1String("DATA_VENCIMENTO") ||
                c == QLatin1String("VENCIMENTO_ORIGINAL"))
                v = QStringLiteral("TRUNC(%1)").arg(v);
            // A cheque without a collection number is stored with 0 rather than Null, the same
            // value NovoCheque gives a new cheque.
            if (c == QLatin1String("NUMERO_COBRANCA")) v = QStringLiteral("NVL(:NUMERO_COBRANCA, 0)");
            valores << v;
            // The key is left out of the SET list: it identifies the row in the WHERE clause and
            // doesn't change once NovoCheque has given it.
            if (c != QLatin1String("SEQUENCIAL_CHEQUE_PRE")) sets << c + QStringLiteral(" = ") + v;
        }
        UPD_Cheque_Pre.InsertSQL().SetText(QStringLiteral("INSERT INTO VELDA_FIN.CHEQUE_PRE (%1)\nVALUES (%2)")
                                               .arg(colunas, valores.join(QStringLiteral(", "))));
        UPD_Cheque_Pre.ModifySQL().SetText(QStringLiteral("UPDATE VELDA_FIN.CHEQUE_PRE SET %1\n"
                                                          " WHERE SEQUENCIAL_CHEQUE_PRE = :OLD_SEQUENCIAL_CHEQUE_PRE")
                                               .arg(sets.join(QStringLiteral(", "))));
        UPD_Cheque_Pre.DeleteSQL().SetText(
            QStringLiteral("DELETE FROM VELDA_FIN.CHEQUE_PRE WHERE SEQUENCIAL_CHEQUE_PRE = :OLD_SEQUENCIAL_CHEQUE_PRE"));
    }
    Q_Cheque_Pre.SetCachedUpdates(true);
    Q_Cheque_Pre.SetUpdateObject(&UPD_Cheque_Pre);
    // FindField is used instead of FieldByName so that a column missing from the result is passed
    // over and not an error.
    Q_Cheque_Pre.AfterOpen = [](data::Dataset& d) {
        for (const char* c : {"VALOR", "VALOR_BAIXADO", "ACRESCIMO", "DESCONTO"})
            if (auto* f = d.FindField(QLatin1String(c))) f->SetDisplayFormat(QStringLiteral("##,###,##0.00"));
    };
    // Keeps how many cheques the list held before the row now being inserted, so the first cheque
    // of a session gives 0.
    Q_Cheque_Pre.BeforeInsert = [this](data::Dataset& d) { v_total_cheques_inserido = d.IsEmpty() ? 0 : d.RecordCount(); };
    Q_Cheque_Pre.OnNewRecord = [this](data::Dataset& d) { NovoCheque(d); };
    // The agency within its bank and the species by its code; Null when there is none.
    Q_Cheque_Pre.BeforePost = [this](data::Dataset& d) {
        // Runs before every post of a cheque, so a changed agency, bank or species code gets its
        // key again and no old key survives an edit. Both lookups use MIN, which returns one row
        // even without a match; the field can be read without a test and is Null when nothing was
        // found.
        data::Query q(&Data_Base(), "Q_AgenciaCheque");
        q.SQL().SetText(QStringLiteral("SELECT MIN(SEQUENCIAL_AGENCIA) FROM VELDA_FIN.AGENCIA\n"
                                       " WHERE NUMERO_AGENCIA = :AGENCIA AND CODIGO_BANCO = :BANCO"));
        q.ParamByName(QStringLiteral("AGENCIA"))->SetAsString(d.FieldByName(QStringLiteral("CODIGO_AGENCIA"))->AsString());
        q.ParamByName(QStringLiteral("BANCO"))->SetValue(d.FieldByName(QStringLiteral("CODIGO_BANCO"))->Value());
        // The type is set explicitly so that the bank code is bound as a number even when the
        // cheque has none yet and the value is Null.
        q.ParamByName(QStringLiteral("BANCO"))->SetDataType(data::ftFloat);
        q.Open();
        d.FieldByName(QStringLiteral("SEQUENCIAL_AGENCIA"))->SetValue(q.Fields(0)->Value());
        data::Query e(&Data_Base(), "Q_EspecieCheque");
        e.SQL().SetText(QStringLiteral("SELECT MIN(SEQUENCIAL_ESPECIE_TITULO) FROM VELDA_FIN.ESPECIE_TITULO WHERE CODIGO_ESPECIE = :ESPECIE"));
        e.ParamByName(QStringLiteral("ESPECIE"))->SetAsString(d.FieldByName(QStringLiteral("CODIGO_ESPECIE"))->AsString());
        e.Open();
        d.FieldByName(QStringLiteral("SEQUENCIAL_ESPECIE_TITULO"))->SetValue(e.Fields(0)->Value());
    };

    // The copies must be taken here, before any filter is appended. AbreColetados, b_executaClick,
    // Reativa_Sql, ReabreTrabalho and BaixaVarios build on them, so filters replace one another
    // and don't pile up.
    sql_anterior_titulo = Q_Titulo_Aberto.SQL().Text();
    sql_anterior = Q_Recebimento_Titulo.SQL().Text();
    sql_anterior_cheque = Q_Cheque_Pre.SQL().Text();
    // Rows of an earlier settlement are forgotten, committed at once with whatever the session had
    // pending, as re-creating the work table does.
    data::Query limpa(&Data_Base(), "Q_LimpaTrabalho");
    limpa.SQL().SetText(QStringLiteral("DELETE FROM WORK_RECEBIMENTO"));
    limpa.ExecSQL();
    Data_Base().CommitAtOnce();

    auto* topo = new ui::Panel(this, QStringLiteral("Panel1"), this);
    topo->SetAlign(ui::alTop);
    topo->SetHeight(36);
    topo->SetCaption(QString());
    auto rotulo = [this](const QString& nome, const QString& texto, ui::Control* pai, int x, int y, int w) {
        auto* l = new ui::Label(this, nome, pai);
        l->SetCaption(texto);
        l->SetBounds(x, y, w, 15);
        return l;
    };
    auto combo = [this, topo](const char* nome, data::DataSource* fonte, int x) {
        auto* c = new ui::DBLookupComboBox(this, QLatin1String(nome), topo);
        c->SetBounds(x, 7, 190, 21);
        c->SetListSource(fonte);
        c->SetKeyField(QStringLiteral("CODIGO_EMPRESA"));
        c->SetListField(QStringLiteral("DESCRICAO"));
        return c;
    };
    rotulo(QStringLiteral("Label_Local"), QStringLiteral("&Local"), topo, 8, 10, 34);
    DBLookupComboBox1 = combo("DBLookupComboBox1", &DS_Local, 44);
    rotulo(QStringLiteral("Label_Empresa"), QStringLiteral("&Empresa"), topo, 244, 10, 50);
    DBLookupComboBox3 = combo("DBLookupComboBox3", &DS_Empresa, 296);
    rotulo(QStringLiteral("Label_DataBase"), QStringLiteral("Da&ta Base"), topo, 496, 10, 60);
    DataBase = new ui::DateEdit(this, QStringLiteral("DataBase"), topo);
    DataBase->SetBounds(560, 7, 100, 21);
    // Leaving the local company copies it into the company filter, overwriting what was chosen
    // there. A user who wants another company has to choose it after the local one.
    DBLookupComboBox1->OnExit = [this](ui::Component&) { DBLookupComboBox3->SetKeyValue(DBLookupComboBox1->KeyValue()); };
    // The date is remembered on entry so that leaving the field runs the query again only when the
    // date was changed, and not each time the user tabs through.
    DataBase->OnEnter = [this](ui::Component&) { v_data_base = DataBase->DateValue(); };
    DataBase->OnExit = [this](ui::Component&) {
        if (DataBase->DateValue() != v_data_base) Reativa_Sql();
    };

    PageControl1 = new ui::PageControl(this, QStringLiteral("PageControl1"), this);
    PageControl1->SetAlign(ui::alClient);
    TabSheet1 = new ui::TabSheet(this, QStringLiteral("TabSheet1"), PageControl1);
    TabSheet1->SetCaption(QStringLiteral("Títulos Pendentes"));
    TabSheet2 = new ui::TabSheet(this, QStringLiteral("TabSheet2"), PageControl1);
    TabSheet2->SetCaption(QStringLiteral("Títulos Liquidados"));

    auto* filtro = new ui::Panel(this, QStringLiteral("Panel2"), TabSheet1);
    filtro->SetAlign(ui::alTop);
    filtro->SetHeight(68);
    filtro->SetCaption(QString());
    rotulo(QStringLiteral("Label_Criterio"), QStringLiteral("&Critério"), filtro, 8, 10, 48);
    ComboBox1 = new ui::ComboBox(this, QStringLiteral("ComboBox1"), filtro);
    ComboBox1->SetItems({QStringLiteral("Chave"), QStringLiteral("Número Título"), QStringLiteral("Cliente"),
                         QStringLiteral("Período"), QStringLiteral("Código Barras"), QStringLiteral("Representante")});
    ComboBox1->SetBounds(58, 7, 120, 21);
    ComboBox1->OnChange = [this](ui::Component& s) { ComboBox1Change(s); };
    const QString dica = QStringLiteral("Tecle insert para inserir um título");
    // Several of these fields share the position 184, 7, as does the first date field further
    // down. They overlap by design of the layout, and MostraCriterio shows the ones that belong to
    // the chosen criterion.
    auto edit = [&](const char* nome, int x, int y, int w) {
        auto* e = new ui::Edit(this, QLatin1String(nome), filtro);
        e->SetBounds(x, y, w, 21);
        return e;
    };
    Edit1 = edit("Edit1", 184, 7, 90);
    Edit1->SetHint(dica);
    Edit1->OnExit = [this](ui::Component& s) { Edit1Exit(s); };
    Edit4 = edit("Edit4", 184, 7, 140);
    Edit4->OnExit = [this](ui::Component& s) { Edit4Exit(s); };
    Edit2 = edit("Edit2", 184, 7, 70);
    Edit2->SetHint(dica);
    // The same field takes a customer or a representative code, so the table and key column are
    // chosen when it is left. Text that is no number, empty text included, clears the name beside
    // it without a message.
    Edit2->OnExit = [this](ui::Component&) {
        const QString tabela = ComboBox1->ItemIndex() == Cliente ? QStringLiteral("VELDA_FIN.CLIENTE")
                                                                 : QStringLiteral("VELDA_FIN.REPRESENTANTE");
        const QString chave = ComboBox1->ItemIndex() == Cliente ? QStringLiteral("CODIGO_CLIENTE")
                                                                : QStringLiteral("CODIGO_REPRESENTANTE");
        bool ok = false;
        const double codigo = Edit2->Text().trimmed().toDouble(&ok);
        Label2->SetCaption(ok ? BuscaValorCampo(tabela, QStringLiteral("RAZAO_SOCIAL"), chave, codigo).toString() : QString());
    };
    b_cliente = new ui::SpeedButton(this, QStringLiteral("b_cliente"), filtro);
    b_cliente->SetBounds(256, 7, 23, 21);
    b_cliente->OnClick = [this](ui::Component&) {
        const bool cliente = ComboBox1->ItemIndex() == Cliente;
        const QString sql = cliente ? QStringLiteral("SELECT RAZAO_SOCIAL \"Razão Social\", CODIGO_CLIENTE \"Código\", "
                                                     "NOME_FANTAZIA \"Fantasia\"\n  FROM VELDA_FIN.CLIENTE ORDER BY RAZAO_SOCIAL")
                                    : QStringLiteral("SELECT RAZAO_SOCIAL \"Razão Social\", CODIGO_REPRESENTANTE \"Código\", "
                                                     "NOME_FANTASIA \"Fantasia\"\n  FROM VELDA_FIN.REPRESENTANTE ORDER BY RAZAO_SOCIAL");
        QVariant codigo;
        F_PesquisaGlobal2->Open(sql, 2, codigo, pgWordSearch, 1, 1);
        // Closing the search without a choice leaves the variant empty, and the code already typed
        // is kept.
        if (!codigo.isValid() || codigo.isNull()) return;
        Edit2->SetText(QString::number(codigo.toDouble(), 'f', 0));
        // Setting the text from code is not leaving the field, so the handler is called by hand to
        // show the name of the chosen code.
        if (Edit2->OnExit) Edit2->OnExit(*Edit2);
    };
    Label2 = rotulo(QStringLiteral("Label2"), QString(), filtro, 284, 10, 230);
    Label_Mes = rotulo(QStringLiteral("Label_Mes"), QStringLiteral("Mês &Vencimento"), filtro, 520, 10, 96);
    Edit_Mes = edit("Edit_Mes", 618, 7, 30);
    Edit_Mes->SetText(QStringLiteral("0"));
    DateEdit1 = new ui::DateEdit(this, QStringLiteral("DateEdit1"), filtro);
    DateEdit1->SetBounds(184, 7, 100, 21);
    DateEdit2 = new ui::DateEdit(this, QStringLiteral("DateEdit2"), filtro);
    DateEdit2->SetBounds(290, 7, 100, 21);
    b_executa = new ui::SpeedButton(this, QStringLiteral("b_executa"), filtro);
    b_executa->SetCaption(QStringLiteral("Executa"));
    b_executa->SetBounds(656, 6, 80, 23);
    b_executa->OnClick = [this](ui::Component& s) { b_executaClick(s); };
    rotulo(QStringLiteral("Label_Tipo"), QStringLiteral("T&ipo Baixa"), filtro, 8, 42, 60);
    Edit3 = edit("Edit3", 70, 39, 50);
    Edit3->SetHint(dica);
    Edit3->OnExit = [this](ui::Component&) { Edit3Exit(); };
    b_tipobaixa = new ui::SpeedButton(this, QStringLiteral("b_tipobaixa"), filtro);
    b_tipobaixa->SetBounds(122, 39, 23, 21);
    b_tipobaixa->OnClick = [this](ui::Component&) { PesquisaTipoBaixa(); };
    Label4 = rotulo(QStringLiteral("Label4"), QString(), filtro, 150, 42, 300);
    b_baixar = new ui::SpeedButton(this, QStringLiteral("b_baixar"), filtro);
    b_baixar->SetCaption(QStringLiteral("&Baixar"));
    b_baixar->SetBounds(560, 38, 80, 23);
    b_baixar->OnClick = [this](ui::Component& s) { b_baixarClick(s); };
    b_detalhes = new ui::SpeedButton(this, QStringLiteral("b_detalhes"), filtro);
    b_detalhes->SetCaption(QStringLiteral("&Detalhes"));
    b_detalhes->SetBounds(656, 38, 80, 23);
    // Opens the title of the current row in its own screen. The three state parameters are all set
    // to "S" so that the title is found whether it is open, settled or overdue. q is a reference
    // to a member of the screen and is valid only while tela lives.
    b_detalhes->OnClick = [this](ui::Component&) {
        if (Q_Titulo_Aberto.IsEmpty()) return;
        auto tela = std::unique_ptr<TF_Titulo_Receber_Novo>(new TF_Titulo_Receber_Novo(this));
        data::Query& q = tela->Q_Titulo_Receber;
        q.Close();
        q.ParamByName(QStringLiteral("EMPRESA"))->SetValue(Q_Titulo_Aberto.FieldByName(QStringLiteral("CODIGO_EMPRESA"))->Value());
        q.ParamByName(QStringLiteral("CHAVE"))
            ->SetValue(Q_Titulo_Aberto.FieldByName(QStringLiteral("SEQUENCIAL_TITULO_RECEBER"))->Value());
        for (const char* f : {"ABERTO", "LIQUIDADO", "VENCIDO"}) q.ParamByName(QLatin1String(f))->SetAsString(QStringLiteral("S"));
        q.Open();
        tela->ShowModal();
    };

    DBGrid3 = new ui::DBGrid(this, QStringLiteral("DBGrid3"), TabSheet1);
    DBGrid3->SetAlign(ui::alClient);
    DBGrid3->SetReadOnly(true);
    DBGrid3->SetOptions(GradeSimples | ui::dgMultiSelect);
    // The first text is a field name and plain ASCII; the second is a caption with accents in
    // UTF-8. That is why the loop converts them differently: reading "Espécie" as Latin-1 would
    // garble it.
    const std::pair<const char*, const char*> colunas[] = {
        {"CODIGO_EMPRESA", "Empresa"},  {"SEQUENCIAL_TITULO_RECEBER", "Chave"}, {"CODIGO_ESPECIE", "Espécie"},
        {"NUMERO_TITULO", "Título"},    {"DESCRICAO", "Favorecido"},           {"DATA_VENCIMENTO", "Vencimento"},
        {"VALOR", "Valor"},             {"VALOR_ABERTO", "Valor Aberto"},      {"VALOR_ATUALIZADO", "Valor Atualizado"}};
    for (const auto& [campo, titulo] : colunas) {
        auto* c = DBGrid3->Columns.Add();
        c->FieldName = QLatin1String(campo);
        c->Title.Caption = QString::fromUtf8(titulo);
    }
    DBGrid3->SetDataSource(&DS_Titulo_Aberto);
    // Marked titles stay visible as marked when the grid has no focus.
    DBGrid3->OnDrawColumnCell = [](ui::DBGridDrawArgs& a) {
        if (a.State & ui::gdSelected) {
            a.Canvas.Brush.Color = ui::clHighlight;
            a.Canvas.Font.Color = ui::clWhite;
        }
    };
    DBGrid3->OnTitleClick = [this](ui::DBGridColumn* coluna) { OrdenaColunaMarcador(DBGrid3, coluna); };
    DBGrid3->OnDblClick = [this](ui::Component&) {
        if (b_detalhes->Enabled()) b_detalhes->Click();
    };
    // Runs at every opening of the list, whichever method opened it, so the amount formats are set
    // again and the details button follows whether there are rows.
    Q_Titulo_Aberto.AfterOpen = [this](data::Dataset& d) {
        for (const char* c : {"VALOR", "VALOR_ABERTO", "VALOR_ATUALIZADO", "VALOR_MULTA", "VALOR_MORA"})
            if (auto* f = d.FindField(QLatin1String(c))) f->SetDisplayFormat(QStringLiteral("##,###,##0.00"));
        b_detalhes->SetEnabled(!d.IsEmpty());
    };
    // Insert collects the typed title at once and keeps the focus for the next one.
    const auto insere = [this](ui::Edit* campo) {
        // Handles Insert without modifiers. In the number field it collects that number; in the
        // other three fields it acts on Edit1, and only when Edit1 is visible, otherwise the key
        // passes on untouched. Setting key to 0 marks it as used. A successful collection empties
        // the field, so the exit handler that runs when the focus later moves finds no text and
        // doesn't collect the title twice.
        return [this, campo](ui::Control&, int& key, ui::TShiftState shift) {
            if (key != ui::VK_INSERT || shift != 0) return;
            if (campo == Edit4) {
                if (!Edit4->Visible()) return;
                key = 0;
                Edit4Exit(*Edit4);
                if (Edit4->CanFocus()) Edit4->SetFocus();
                return;
            }
            if (!Edit1->Visible()) return;
            key = 0;
            Edit1Exit(*Edit1);
            if (Edit1->CanFocus()) Edit1->SetFocus();
        };
    };
    for (ui::Edit* e : {Edit1, Edit2, Edit3, Edit4}) e->OnKeyDown = insere(e);
    // The handler assigned in the loop above is copied into tecla before being replaced, so F3 is
    // added in front of it and Insert still works. Swapping this with the loop would lose the
    // search key.
    Edit2->OnKeyDown = [this, tecla = Edit2->OnKeyDown](ui::Control& s, int& key, ui::TShiftState shift) {
        if (key == ui::VK_F3 && shift == 0) {
            key = 0;
            b_cliente->Click();
            return;
        }
        tecla(s, key, shift);
    };
    Edit3->OnKeyDown = [this, tecla = Edit3->OnKeyDown](ui::Control& s, int& key, ui::TShiftState shift) {
        if (key == ui::VK_F3 && shift == 0) {
            key = 0;
            b_tipobaixa->Click();
            return;
        }
        tecla(s, key, shift);
    };
    SetKeyPreview(true);
    auto teclaAnterior = OnKeyDown;
    // The form sees the keys before its controls because of the key preview. The settled tab is
    // tested first: b_executa may still count as visible while the other tab is in front, and F9
    // would then run the wrong query. Other keys go to the handler the form had before.
    OnKeyDown = [this, teclaAnterior](ui::Control& s, int& key, ui::TShiftState shift) {
        if (key == ui::VK_F9 && shift == 0 && PageControl1->ActivePage() == TabSheet2) {
            key = 0;
            SpeedButton1->Click();
            return;
        }
        if (key == ui::VK_F9 && shift == 0 && b_executa->Visible()) {
            key = 0;
            b_executa->Click();
            return;
        }
        if (teclaAnterior) teclaAnterior(s, key, shift);
    };
    CriaLiquidados();
    MostraCriterio();
    OnShow = [this](ui::Component&) { FormShow(); };
}

// The company whose parameters and accounts apply. In a goods return it is the local company of
// the current open title, so it depends on the list being open and on its cursor, and is 0 when
// the list is closed or empty. Otherwise it is the local company chosen in the combo, 0 without a
// choice.
int TF_Recebimento_Titulo::EmpresaBaixa() const {
    if (devolucao) {
        if (!Q_Titulo_Aberto.Active() || Q_Titulo_Aberto.IsEmpty()) return 0;
        return Q_Titulo_Aberto.FieldByName(QStringLiteral("CODIGO_EMPRESA_LOCAL"))->AsInteger();
    }
    return DBLookupComboBox1->KeyValue().toInt();
}

void TF_Recebimento_Titulo::FormShow() {
    PageControl1->SetActivePage(TabSheet1);
    Q_Empresa.Close();
    Q_Empresa.Open();
    // A goods return runs the query at once with the criterion, companies and dates the fields
    // already hold, so whoever shows the screen has to fill them beforehand. The normal case
    // resets them: the current company, all companies, today and the key criterion.
    if (devolucao) {
        b_executa->Click();
    } else {
        Q_Local.Close();
        Q_Local.Open();
        DBLookupComboBox1->SetKeyValue(EmpresaAtual());
        DBLookupComboBox3->SetKeyValue(0);
        // RelogioLocal, when set, replaces the system clock, so the base date follows it.
        DataBase->SetDate((RelogioLocal ? RelogioLocal() : rtl::AgoraLocal()).date());
        ComboBox1->SetItemIndex(Chave);
        MostraCriterio();
        b_detalhes->SetEnabled(false);
        b_baixar->SetEnabled(false);
    }
    data::Query q(&Data_Base(), "Q_Funcionario");
    // MAX inside NVL gives one row in every case, and a database user without an employee record
    // gets 0.
    q.SQL().SetText(QStringLiteral("SELECT NVL(MAX(CANCELAR_LIQUIDACAO), 0) FROM VELDA_RH.FUNCIONARIO WHERE USERNAME = USER"));
    q.Open();
    permite_cancelar = q.Fields(0)->AsInteger();
    if (!devolucao && DataBase->CanFocus()) DataBase->SetFocus();
    B_Imprime->SetVisible(false);
}

// Shows the input fields of the chosen criterion and hides the others, which lie on the same spot.
// It reads the combo only, so it must be called after each change of ItemIndex made from code, as
// FormShow does.
void TF_Recebimento_Titulo::MostraCriterio() {
    const int c = ComboBox1->ItemIndex();
    Edit1->SetVisible(c == Chave || c < 0);
    Edit4->SetVisible(c == NumeroTitulo || c == CodigoBarras);
    // The casts give the list one element type; pointers to different control classes can't be
    // deduced as one list.
    for (ui::Control* e : {static_cast<ui::Control*>(Edit2), static_cast<ui::Control*>(b_cliente),
                           static_cast<ui::Control*>(Label2), static_cast<ui::Control*>(Edit_Mes),
                           static_cast<ui::Control*>(Label_Mes)})
        e->SetVisible(c == Cliente || c == Representante);
    DateEdit1->SetVisible(c == Periodo);
    DateEdit2->SetVisible(c == Periodo);
}

void TF_Recebimento_Titulo::ComboBox1Change(ui::Component&) {
    // The collected keys are dropped with the criterion, otherwise the next title typed would
    // bring back the titles collected under the former one.
    clausula_in_titulo.clear();
    Q_Titulo_Aberto.Close();
    b_detalhes->SetEnabled(false);
    Edit2->SetText(QString());
    Label2->SetCaption(QString());
    MostraCriterio();
}

// Shows all titles collected so far. With "101,205" collected, the base text is extended by "AND
// SEQUENCIAL_TITULO_RECEBER IN (101,205)". The list must not be empty, as "IN ()" is no valid SQL,
// and must hold only digits and commas because it goes into the text unbound; both callers append
// a formatted number first. The company filters still apply, so a collected title outside them is
// not shown.
void TF_Recebimento_Titulo::AbreColetados() {
    // Read before the list is closed: in a goods return the company comes from the current row of
    // that list and would be 0 afterwards.
    const int local = EmpresaBaixa();
    Q_Titulo_Aberto.Close();
    Q_Titulo_Aberto.SQL().SetText(sql_anterior_titulo +
                                  QStringLiteral("AND SEQUENCIAL_TITULO_RECEBER IN (%1)").arg(clausula_in_titulo));
    Q_Titulo_Aberto.ParamByName(QStringLiteral("EMPRESA"))->SetValue(DBLookupComboBox3->KeyValue().toInt());
    Q_Titulo_Aberto.ParamByName(QStringLiteral("LOCAL"))->SetAsInteger(local);
    Q_Titulo_Aberto.ParamByName(QStringLiteral("DATA_BASE"))->SetValue(DataBase->DateValue());
    Q_Titulo_Aberto.Open();
}

// Collects the title whose key was typed. Empty text returns silently, so the field can be left
// freely. Text that is no whole number skips the query and ends in the same message as a key not
// found.
void TF_Recebimento_Titulo::Edit1Exit(ui::Component&) {
    const QString texto = Edit1->Text().trimmed();
    if (texto.isEmpty()) return;
    bool ok = false;
    const qlonglong chave = texto.toLongLong(&ok);
    QVariant achado;
    if (ok) {
        data::Query q(&Data_Base(), "Q_Chave");
        // MIN turns no match into a single Null, so one test below covers both cases. A title with
        // a settlement date is treated as not found.
        q.SQL().SetText(QStringLiteral(
            "SELECT MIN(SEQUENCIAL_TITULO_RECEBER) FROM VELDA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = :CHAVE\n"
            "   AND (CODIGO_EMPRESA = :EMPRESA OR :EMPRESA = 0) AND (CODIGO_EMPRESA_LOCAL = :LOCAL OR :LOCAL = 0)\n"
            "   AND DATA_BAIXA IS NULL"));
        q.ParamByName(QStringLiteral("CHAVE"))->SetAsFloat(double(chave));
        q.ParamByName(QStringLiteral("EMPRESA"))->SetAsInteger(DBLookupComboBox3->KeyValue().toInt());
        q.ParamByName(QStringLiteral("LOCAL"))->SetAsInteger(EmpresaBaixa());
        q.Open();
        achado = q.Fields(0)->Value();
    }
    if (!achado.isValid() || achado.isNull()) {
        ui::MessageDlg(QStringLiteral("Título receber inexistente nesta empresa ou já liquidado !"), ui::mtError, {ui::mbOK});
        Edit1->SetFocus();
        return;
    }
    clausula_in_titulo += (clausula_in_titulo.isEmpty() ? QString() : QStringLiteral(",")) + QString::number(chave);
    AbreColetados();
    Edit1->SetText(QString());
    if (Edit1->CanFocus()) Edit1->SetFocus();
}

// Collects a title by its number or, under the bar code criterion, by its bank number. The column
// name is chosen from two fixed texts since an identifier can't be a bound parameter; the typed
// text itself is bound. The condition on the settlement date applies to the title number only,
// which is why the two messages differ.
void TF_Recebimento_Titulo::Edit4Exit(ui::Component&) {
    const QString texto = Edit4->Text().trimmed();
    if (texto.isEmpty()) return;
    const bool banco = ComboBox1->ItemIndex() == CodigoBarras;
    data::Query q(&Data_Base(), "Q_Numero");
    q.SQL().SetText(QStringLiteral(
                        "SELECT SEQUENCIAL_TITULO_RECEBER FROM VELDA_FIN.TITULO_RECEBER WHERE %1 = :NUMERO\n"
                        "   AND (CODIGO_EMPRESA = :EMPRESA OR :EMPRESA = 0) AND (CODIGO_EMPRESA_LOCAL = :LOCAL OR :LOCAL = 0)%2\n"
                        " ORDER BY SEQUENCIAL_TITULO_RECEBER")
                        .arg(banco ? QStringLiteral("NUMERO_TITULO_BANCO") : QStringLiteral("NUMERO_TITULO"),
                             banco ? QString() : QStringLiteral(" AND DATA_BAIXA IS NULL")));
    q.ParamByName(QStringLiteral("NUMERO"))->SetAsString(texto);
    q.ParamByName(QStringLiteral("EMPRESA"))->SetAsInteger(DBLookupComboBox3->KeyValue().toInt());
    q.ParamByName(QStringLiteral("LOCAL"))->SetAsInteger(EmpresaBaixa());
    q.Open();
    if (q.IsEmpty()) {
        ui::MessageDlg(banco ? QStringLiteral("Título receber inexistente nesta empresa!")
                             : QStringLiteral("Título receber inexistente nesta empresa ou já liquidado!"),
                       ui::mtError, {ui::mbOK});
        Edit4->SetFocus();
        return;
    }
    // When several titles share the number, the first one is taken, which is the lowest key
    // because of the ORDER BY: of 40 and 57, 40 is collected. The 'f', 0 format writes all digits;
    // the default would turn 12345678 into 1.23457e+07.
    clausula_in_titulo += (clausula_in_titulo.isEmpty() ? QString() : QStringLiteral(",")) +
                          QString::number(q.Fields(0)->AsFloat(), 'f', 0);
    AbreColetados();
    Edit4->SetText(QString());
    if (Edit4->CanFocus()) Edit4->SetFocus();
}

// Runs the customer or representative query for those two criteria and the due date period for
// every other one. The list is closed first, so each early return leaves it closed and not showing
// rows of an older query.
void TF_Recebimento_Titulo::b_executaClick(ui::Component&) {
    PageControl1->SetActivePage(TabSheet1);
    const int criterio = ComboBox1->ItemIndex();
    Q_Titulo_Aberto.Close();
    QString sql = sql_anterior_titulo;
    if (criterio == Cliente || criterio == Representante) {
        const double codigo = Edit2->Text().trimmed().toDouble();
        if (codigo == 0) return;
        sql += criterio == Cliente ? QStringLiteral("AND CODIGO_CLIENTE = :codigo ")
                                   : QStringLiteral("AND CODIGO_REPRESENTANTE = :codigo ");
        sql += QStringLiteral("AND TO_CHAR(Data_Vencimento, 'MM') = DECODE( :MES, '00', TO_CHAR(Data_Vencimento, 'MM'), :MES ) ");
        Q_Titulo_Aberto.SQL().SetText(sql);
        Q_Titulo_Aberto.ParamByName(QStringLiteral("codigo"))->SetAsFloat(codigo);
        // The month is limited to 0 to 12 and padded to two digits to match TO_CHAR. Blank text or
        // 0 gives "00", for which DECODE compares the month with itself and lets all months
        // through; 3 gives "03" and 15 is cut to "12".
        const int mes = qBound(0, Edit_Mes->Text().trimmed().toInt(), 12);
        Q_Titulo_Aberto.ParamByName(QStringLiteral("MES"))->SetAsString(QStringLiteral("%1").arg(mes, 2, 10, QLatin1Char('0')));
    } else {
        sql += QStringLiteral(" AND (DATA_VENCIMENTO BETWEEN :INICIAL AND :FINAL) ");
        // The check comes before the SQL is assigned, so a refused period leaves the query's text
        // as it was.
        if (DateEdit2->Date() < DateEdit1->Date()) {
            ui::MessageDlg(QStringLiteral("Data Inicial não pode ser maior que Data Final !"), ui::mtError, {ui::mbOK});
            DateEdit1->SetText(QString());
            if (DateEdit1->CanFocus()) DateEdit1->SetFocus();
            return;
        }
        Q_Titulo_Aberto.SQL().SetText(sql);
        Q_Titulo_Aberto.ParamByName(QStringLiteral("INICIAL"))->SetValue(DateEdit1->DateValue());
        Q_Titulo_Aberto.ParamByName(QStringLiteral("FINAL"))->SetValue(DateEdit2->DateValue());
    }
    Q_Titulo_Aberto.ParamByName(QStringLiteral("EMPRESA"))->SetValue(DBLookupComboBox3->KeyValue().toInt());
    // The combo is read directly here. The list was closed above, so EmpresaBaixa would give 0 in
    // a goods return.
    Q_Titulo_Aberto.ParamByName(QStringLiteral("LOCAL"))->SetValue(DBLookupComboBox1->KeyValue().toInt());
    Q_Titulo_Aberto.ParamByName(QStringLiteral("DATA_BASE"))->SetValue(DataBase->DateValue());
    Q_Titulo_Aberto.Open();
}

// Reads the open titles again after a change of base date or after a settlement. Under the period
// criterion the query is built anew. For the others only DATA_BASE changes, and the SQL text with
// its filter stays as it was; a list that was closed stays closed.
void TF_Recebimento_Titulo::Reativa_Sql() {
    if (ComboBox1->ItemIndex() == Periodo) {
        // The period again, without leaving the tab the user is on (the settled list refreshes
        // this list too).
        Q_Titulo_Aberto.Close();
        Q_Titulo_Aberto.SQL().SetText(sql_anterior_titulo + QStringLiteral(" AND (DATA_VENCIMENTO BETWEEN :INICIAL AND :FINAL) "));
        Q_Titulo_Aberto.ParamByName(QStringLiteral("INICIAL"))->SetValue(DateEdit1->DateValue());
        Q_Titulo_Aberto.ParamByName(QStringLiteral("FINAL"))->SetValue(DateEdit2->DateValue());
        Q_Titulo_Aberto.ParamByName(QStringLiteral("EMPRESA"))->SetValue(DBLookupComboBox3->KeyValue().toInt());
        Q_Titulo_Aberto.ParamByName(QStringLiteral("LOCAL"))->SetAsInteger(EmpresaBaixa());
        Q_Titulo_Aberto.ParamByName(QStringLiteral("DATA_BASE"))->SetValue(DataBase->DateValue());
        Q_Titulo_Aberto.Open();
    } else if (Q_Titulo_Aberto.Active()) {
        Q_Titulo_Aberto.Close();
        Q_Titulo_Aberto.ParamByName(QStringLiteral("DATA_BASE"))->SetValue(DataBase->DateValue());
        Q_Titulo_Aberto.Open();
    }
    // The button acts on the current row of the pending list, so it stays off while the other tab
    // is in front, even if the list has rows.
    b_detalhes->SetEnabled(PageControl1->ActivePage() == TabSheet1 && Q_Titulo_Aberto.Active() &&
                           !Q_Titulo_Aberto.IsEmpty());
}

// Checks the typed settlement type and returns whether it can be used. It also sets the state the
// settlement relies on: v_tipo_baixa, the description, the button and the selection mode of the
// grid. b_baixarClick calls it again before settling, so its effects must stay harmless when
// repeated.
bool TF_Recebimento_Titulo::Edit3Exit() {
    const int codigo = Edit3->Text().trimmed().toInt();
    if (codigo == 0) {
        b_baixar->SetEnabled(false);
        return false;
    }
    data::Query q(&Data_Base(), "Q_Tipo");
    // A type the user has no permission for, or one not meant for receivables, gives no row. It
    // then looks like an unknown code: the description is cleared and the button goes off without
    // a message.
    q.SQL().SetText(QStringLiteral(
        "SELECT DESCRICAO, TIPO FROM VELDA_FIN.TIPO_BAIXA WHERE CODIGO_TIPO_BAIXA = :CODIGO AND RECEBER = 1\n"
        "   AND VELDA_FIN.PKG_TIPO_BAIXA.PERMISSAO_USUARIO(CODIGO_TIPO_BAIXA) = 1"));
    q.ParamByName(QStringLiteral("CODIGO"))->SetAsInteger(codigo);
    q.Open();
    Label4->SetCaption(q.IsEmpty() ? QString() : q.FieldByName(QStringLiteral("DESCRICAO"))->AsString());
    v_tipo_baixa = q.IsEmpty() ? QString() : q.FieldByName(QStringLiteral("TIPO"))->AsString();
    if (v_tipo_baixa.isEmpty()) {
        b_baixar->SetEnabled(false);
        return false;
    }
    if (v_tipo_baixa.size() != 1 || !TiposPermitidos.contains(v_tipo_baixa)) {
        ui::MessageDlg(QStringLiteral("Tipo de baixa inválida !\rSó serão permitidas os tipos de baixa 'Cheque Pré-Datado', "
                                      "'Banco', 'Cancelamento', 'Desconto Folha', 'Conversão' e 'A Vista'."),
                       ui::mtInformation, {ui::mbOK});
        b_baixar->SetEnabled(false);
        if (Edit3->CanFocus()) Edit3->SetFocus();
        return false;
    }
    // The letter is known to be a single permitted one at this point. The check matters, since
    // contains would also be true for an empty string.
    const bool varios = QStringLiteral("BCV").contains(v_tipo_baixa);
    // The marks are removed before the grid loses multiple selection, because the one-title types
    // settle the current row and leftover marks would suggest otherwise.
    if (!varios) DBGrid3->SelectedRows.Clear();
    DBGrid3->SetOptions(varios ? GradeSimples | ui::dgMultiSelect : GradeSimples);
    b_baixar->SetEnabled(true);
    return true;
}

// Borrows the shared search form, so its query text, result column and word search are set anew
// before every opening. Column 2 is the code, the value returned. The choice goes through
// Edit3Exit like a typed code, which loads the type and sets the button.
void TF_Recebimento_Titulo::PesquisaTipoBaixa() {
    data::Query& q = *F_PesquisaGlobal->Query;
    q.Close();
    q.SQL().SetText(QStringLiteral(
        "SELECT DESCRICAO \"Descrição\", CODIGO_TIPO_BAIXA \"Código\",\n"
        "       DECODE(TIPO, 'C', 'Cheque Pré-Datado', 'B', 'Banco', 'N', 'Cancelamento', 'D', 'A Vista',\n"
        "              'F', 'Desconto Folha', 'V', 'Conversão', '') \"Tipo\"\n"
        "  FROM VELDA_FIN.TIPO_BAIXA\n"
        " WHERE UPPER(DESCRICAO) LIKE :WordSearch AND TIPO IN ('C', 'B', 'N', 'D', 'F', 'V') AND RECEBER = 1\n"
        "   AND VELDA_FIN.PKG_TIPO_BAIXA.PERMISSAO_USUARIO(CODIGO_TIPO_BAIXA) = 1\n"
        " ORDER BY DESCRICAO"));
    F_PesquisaGlobal->ResultField = 2;
    F_PesquisaGlobal->WordSearch = true;
    QVariant codigo;
    F_PesquisaGlobal->Open(codigo);
    if (!codigo.isValid() || codigo.isNull()) return;
    Edit3->SetText(QString::number(codigo.toDouble(), 'f', 0));
    Edit3Exit();
}

// Turns an account number into the key of the account, within the company of the settlement or a
// company that has it as a branch. Blank text, text that is no number and 0 give an empty variant
// without a query. An unknown number gives the same, so the caller can't tell the cases apart. If
// several accounts match, the lowest key is taken.
QVariant TF_Recebimento_Titulo::ChaveConta(const QVariant& numero) const {
    if (!numero.isValid() || numero.isNull() || numero.toString().trimmed().isEmpty() || numero.toDouble() == 0)
        return {};
    data::Query q(&Data_Base(), "Q_ChaveConta");
    q.SQL().SetText(QStringLiteral(
        "SELECT MIN(CODIGO_CONTA_CONTABIL) FROM VELDA_FIS.CONTA_CONTABIL WHERE CONTA = :CONTA AND (CODIGO_EMPRESA = :EMPRESA\n"
        "  OR CODIGO_EMPRESA IN (SELECT CODIGO_EMPRESA FROM VELDA_FIS.FILIAL WHERE CODIGO_EMPRESA_FILIAL = :EMPRESA))"));
    q.ParamByName(QStringLiteral("CONTA"))->SetAsFloat(numero.toDouble());
    q.ParamByName(QStringLiteral("EMPRESA"))->SetAsInteger(EmpresaBaixa());
    q.Open();
    const QVariant v = q.Fields(0)->Value();
    return v.isValid() && !v.isNull() ? v : QVariant();
}

// Reads which accounts the company uses for surcharges and discounts and which amounts go to each.
// Returns false, with p untouched, when the company has no parameter row; the caller must then
// stop.
bool TF_Recebimento_Titulo::LeParametros(Parametros& p) {
    data::Query q(&Data_Base(), "Q_Parametros");
    QStringList chaves;
    // Both places of %1 are filled, so the first name gives "NVL(P.REC_ACRESCIMO1_MULTA, 0)
    // REC_ACRESCIMO1_MULTA". A flag that was never set reads as 0, and the column can be found
    // under its own name.
    for (const char* c : Chaves) chaves << QStringLiteral("NVL(P.%1, 0) %1").arg(QLatin1String(c));
    q.SQL().SetText(QStringLiteral(
                        "SELECT A1.CONTA CONTA_CA1, A2.CONTA CONTA_CA2, D1.CONTA CONTA_CD1, D2.CONTA CONTA_CD2, %1\n"
                        "  FROM VELDA_FIN.PARAMETROS P\n"
                        "  LEFT JOIN VELDA_FIS.CONTA_CONTABIL A1 ON A1.CODIGO_CONTA_CONTABIL = P.REC_ACRESCIMO1\n"
                        "  LEFT JOIN VELDA_FIS.CONTA_CONTABIL A2 ON A2.CODIGO_CONTA_CONTABIL = P.REC_ACRESCIMO2\n"
                        "  LEFT JOIN VELDA_FIS.CONTA_CONTABIL D1 ON D1.CODIGO_CONTA_CONTABIL = P.REC_DESCONTO1\n"
                        "  LEFT JOIN VELDA_FIS.CONTA_CONTABIL D2 ON D2.CODIGO_CONTA_CONTABIL = P.REC_DESCONTO2\n"
                        " WHERE P.CODIGO_EMPRESA = :EMPRESA")
                        .arg(chaves.join(QStringLiteral(", "))));
    q.ParamByName(QStringLiteral("EMPRESA"))->SetAsInteger(EmpresaBaixa());
    q.Open();
    if (q.IsEmpty()) return false;
    for (int i = 0; i < 4; ++i) p.conta[i] = q.FieldByName(QLatin1String(NumerosConta[i]))->Value();
    for (int i = 0; i < 8; ++i) p.chave[i] = q.FieldByName(QLatin1String(Chaves[i]))->AsInteger();
    return true;
}

// Proposes the settlement of the current row as one line of the work table and returns its net
// value in cents precision. With a fine of 20.00, interest of 3.30 and flags 0 and 3 on,
// ACRESCIMO1 is 20.00 and ACRESCIMO2 is 3.30; with flags 0 and 1 on, ACRESCIMO1 is 23.30 and
// ACRESCIMO2 is 0. The net value comes from VALOR_ATUALIZADO and is not added up from these parts.
double TF_Recebimento_Titulo::InsereProposta(const Parametros& p, int tipo, bool zerada) {
    data::Query& t = Q_Titulo_Aberto;
    auto v = [&t](const char* c) { return t.FieldByName(QLatin1String(c))->AsFloat(); };
    const QDate base = DataBase->Date();
    double bruto = v("VALOR_ABERTO");
    // The open value is recorded before a zeroed proposal sets bruto to 0. TituloAlterado compares
    // it with the title's real open value, and a 0 here would make every full return look changed.
    aberto_proposto.insert(qRound64(v("SEQUENCIAL_TITULO_RECEBER")), bruto);
    double liquido = v("VALOR_ATUALIZADO");
    double valores[4] = {0, 0, 0, 0};
    // Fine and interest are proposed for an overdue title only. The two flags of a surcharge are
    // independent, so both amounts may add up in the same field.
    if (v("DIAS_ATRASO") > 0) {
        if (p.chave[0] == 1) valores[0] = hostdb::decimal::add(valores[0], v("VALOR_MULTA"));
        if (p.chave[1] == 1) valores[0] = hostdb::decimal::add(valores[0], v("VALOR_MORA"));
        if (p.chave[2] == 1) valores[1] = hostdb::decimal::add(valores[1], v("VALOR_MULTA"));
        if (p.chave[3] == 1) valores[1] = hostdb::decimal::add(valores[1], v("VALOR_MORA"));
    }
    const QDate dataDesconto = t.FieldByName(QStringLiteral("DATA_DESCONTO"))->AsDateTime().date();
    // The discount holds up to and including its last day; a title without a discount date gets
    // none. The field is a percentage of the open value: 5 on 1,000.00 gives 50.00.
    if (dataDesconto.isValid() && base <= dataDesconto) {
        const double desconto = bruto * v("DESCONTO") / 100;
        if (p.chave[4] == 1) valores[2] = hostdb::decimal::add(valores[2], desconto);
        if (p.chave[6] == 1) valores[3] = hostdb::decimal::add(valores[3], desconto);
    }
    // The rebate depends on its flag alone and not on the base date. It is added to the same field
    // as the discount, so 50.00 of discount and 10.00 of rebate give DESCONTO1 = 60.00.
    if (p.chave[5] == 1) valores[2] = hostdb::decimal::add(valores[2], v("ABATIMENTO"));
    if (p.chave[7] == 1) valores[3] = hostdb::decimal::add(valores[3], v("ABATIMENTO"));
    QVariant contas[4];
    for (int i = 0; i < 4; ++i) contas[i] = ChaveConta(p.conta[i]);
    // For a full goods return the line is kept but carries no amounts or accounts. It comes after
    // the calculation, so it overrides whatever was proposed above.
    if (zerada) {
        bruto = liquido = 0;
        for (int i = 0; i < 4; ++i) {
            valores[i] = 0;
            contas[i] = QVariant();
        }
    }
    data::Query q(&Data_Base(), "Q_InsereTrabalho");
    // The fixed 1, 1 for movement and cheque satisfies the conditions of the work query, which
    // demand keys above 0, and the "= 1" filter that BaixaVarios adds. DECODE leaves out the
    // account of an amount that is 0.
    q.SQL().SetText(QStringLiteral(
        "INSERT INTO WORK_RECEBIMENTO (SEQUENCIAL_MOVIMENTO_BANCARIO, SEQUENCIAL_CHEQUE_PRE, SEQUENCIAL_TITULO_RECEBER,\n"
        "  CODIGO_TIPO_BAIXA, VALOR_BRUTO, VALOR_LIQUIDO, ACRESCIMO1, ACRESCIMO2, DESCONTO1, DESCONTO2, DATA,\n"
        "  CONTA_ACRESCIMO1, CONTA_ACRESCIMO2, CONTA_DESCONTO1, CONTA_DESCONTO2)\n"
        "VALUES (1, 1, :TITULO, :TIPO, :BRUTO, :LIQUIDO, :ACRESCIMO1, :ACRESCIMO2, :DESCONTO1, :DESCONTO2, TRUNC(:DATA),\n"
        "  DECODE(:ACRESCIMO1, 0, NULL, :CONTA1), DECODE(:ACRESCIMO2, 0, NULL, :CONTA2),\n"
        "  DECODE(:DESCONTO1, 0, NULL, :CONTA3), DECODE(:DESCONTO2, 0, NULL, :CONTA4))"));
    q.ParamByName(QStringLiteral("TITULO"))->SetValue(t.FieldByName(QStringLiteral("SEQUENCIAL_TITULO_RECEBER"))->Value());
    q.ParamByName(QStringLiteral("TIPO"))->SetAsInteger(tipo);
    q.ParamByName(QStringLiteral("BRUTO"))->SetAsFloat(Centavos(bruto));
    q.ParamByName(QStringLiteral("LIQUIDO"))->SetAsFloat(Centavos(liquido));
    for (int i = 0; i < 4; ++i) {
        q.ParamByName(QLatin1String(ValoresTrabalho[i]))->SetAsFloat(Centavos(valores[i]));
        auto* conta = q.ParamByName(QStringLiteral("CONTA%1").arg(i + 1));
        // The type is set even when there is no account, so that a Null is bound as a number.
        conta->SetDataType(data::ftFloat);
        conta->SetValue(contas[i]);
    }
    q.ParamByName(QStringLiteral("DATA"))->SetValue(DataBase->DateValue());
    q.ExecSQL();
    // Each proposed line is written at once (a failing settlement leaves the lines to try again); in a
    // goods return as well, whose wizard holds no transaction around the screen.
    Data_Base().CommitAtOnce();
    return Centavos(liquido);
}

// Opens the work lines with an additional filter, which must begin with AND. It starts from the
// base text each time and so replaces the previous filter. The formats are set after the opening,
// when the fields can be looked up.
void TF_Recebimento_Titulo::ReabreTrabalho(const QString& filtro) {
    Q_Recebimento_Titulo.Close();
    Q_Recebimento_Titulo.SQL().SetText(sql_anterior + filtro);
    Q_Recebimento_Titulo.Open();
    for (const char* c : {"VALOR_BRUTO", "VALOR_LIQUIDO", "ACRESCIMO1", "ACRESCIMO2", "DESCONTO1", "DESCONTO2",
                          "VALOR_ABERTO", "ACRESCIMOS", "DESCONTOS", "VALOR"})
        if (auto* f = Q_Recebimento_Titulo.FindField(QLatin1String(c)))
            f->SetDisplayFormat(QStringLiteral("##,###,##0.00"));
}

// Settles the marked titles, or the current one. The steps before the split into BaixaVarios and
// BaixaUnica write nothing but the work table and the list of checked titles, so each refusal can
// simply return.
void TF_Recebimento_Titulo::b_baixarClick(ui::Component&) {
    const int tipo = Edit3->Text().trimmed().toInt();
    if (tipo == 0) {
        ui::MessageDlg(QStringLiteral("Tipo de baixa inválida !"), ui::mtInformation, {ui::mbOK});
        b_baixar->SetEnabled(false);
        if (Edit3->CanFocus()) Edit3->SetFocus();
        return;
    }
    // The type is checked again because the button's shortcut can be used without leaving the
    // field; v_tipo_baixa would then belong to the code typed before.
    if (!Edit3Exit()) return;
    if (!Q_Titulo_Aberto.Active() || Q_Titulo_Aberto.IsEmpty()) return;
    // Lines of an attempt that was cancelled or failed are still in the table, since each proposal
    // is committed when written. They have to go first, or they would mix with the new ones, for
    // example in the count of customers for a conversion.
    data::Query limpa(&Data_Base(), "Q_LimpaTrabalho");
    limpa.SQL().SetText(QStringLiteral("delete from work_recebimento"));
    limpa.ExecSQL();
    Data_Base().CommitAtOnce();

    // Going through the marks moves the cursor. The place is kept because the current row is
    // itself the title to settle when nothing is marked, and it supplies the company in a goods
    // return.
    const data::TBookmark atual = Q_Titulo_Aberto.GetBookmark();
    // The species query below reads its titles from CLAUSULA_IN under number 1, so the entries of
    // an earlier run are removed before the new ones are added.
    LimpaClausulaIn(1);
    const int marcados = DBGrid3->SelectedRows.Count();
    for (int i = 0; i < marcados; ++i) {
        Q_Titulo_Aberto.GotoBookmark(DBGrid3->SelectedRows[i]);
        InsereClausulaIn(1, Q_Titulo_Aberto.FieldByName(QStringLiteral("SEQUENCIAL_TITULO_RECEBER"))->AsFloat());
    }
    Q_Titulo_Aberto.GotoBookmark(atual);
    // With nothing marked the current row is the title settled: its species is checked too.
    if (marcados == 0)
        InsereClausulaIn(1, Q_Titulo_Aberto.FieldByName(QStringLiteral("SEQUENCIAL_TITULO_RECEBER"))->AsFloat());
    // The marked titles are committed at once, so a refusal below holds no transaction.
    Data_Base().CommitAtOnce();
    {
        data::Query q(&Data_Base(), "Q_EspecieCobranca");
        // A row in TIPO_BAIXA_ESPECIE_COBRANCA forbids the combination; a species without rows
        // there is free for the type. The titles found are those refused, and a single one stops
        // the whole settlement, with all their numbers in the message.
        q.SQL().SetText(QStringLiteral(
            "SELECT T.NUMERO_TITULO FROM VELDA_FIN.TITULO_RECEBER T, VELDA.CLAUSULA_IN C\n"
            " WHERE C.CHAVE = 1 AND T.SEQUENCIAL_TITULO_RECEBER = C.NUMERO\n"
            "   AND EXISTS (SELECT 1 FROM VELDA_FIN.TIPO_BAIXA_ESPECIE_COBRANCA E\n"
            "                WHERE E.ID_ESPECIE_COBRANCA = T.ID_ESPECIE_COBRANCA AND E.CODIGO_TIPO_BAIXA = :TIPO)\n"
            " ORDER BY T.NUMERO_TITULO"));
        q.ParamByName(QStringLiteral("TIPO"))->SetAsInteger(tipo);
        q.Open();
        QStringList numeros;
        for (q.First(); !q.Eof(); q.Next()) numeros << q.Fields(0)->AsString();
        if (!numeros.isEmpty()) {
            ui::MessageDlg(QStringLiteral("O tipo de baixa selecionado não é permitido para a espécie de cobrança do(s) "
                                          "título(s): ") +
                               numeros.join(QStringLiteral(", ")) + QStringLiteral("!"),
                           ui::mtInformation, {ui::mbOK});
            return;
        }
    }
    Q_Titulo_Aberto.GotoBookmark(atual);
    Parametros p;
    if (!LeParametros(p)) {
        ui::MessageDlg(QStringLiteral("Atenção! É preciso configurar a tabela de parâmetros financeiros!"), ui::mtWarning,
                       {ui::mbOK});
        return;
    }
    const int criterio = ComboBox1->ItemIndex();
    const bool varios = QStringLiteral("BCV").contains(v_tipo_baixa);
    if ((criterio == Chave || criterio == NumeroTitulo || criterio == CodigoBarras) && varios)
        DBGrid3->SelectedRows.SetCurrentRowSelected(true);
    if (varios)
        BaixaVarios(p, tipo);
    else
        BaixaUnica(p, tipo);
    // The dialogs are done, so the filtered work query is closed and gets its base text back. The
    // pending list is then read again to show the new open values.
    Q_Recebimento_Titulo.Close();
    Q_Recebimento_Titulo.SQL().SetText(sql_anterior);
    Reativa_Sql();
}

// Settles the current title alone: the line is proposed, the user completes it in the detail
// dialog, and the result is copied to RECEBIMENTO_FATURA. A cancelled dialog returns before any
// definitive row is written; its proposal stays in the work table until the next settlement
// empties it.
void TF_Recebimento_Titulo::BaixaUnica(const Parametros& p, int tipo) {
    aberto_proposto.clear();
    const QString chave = QString::number(
        Q_Titulo_Aberto.FieldByName(QStringLiteral("SEQUENCIAL_TITULO_RECEBER"))->AsFloat(), 'f', 0);
    InsereProposta(p, tipo, devolucao_integral);
    ReabreTrabalho(QStringLiteral("AND WORK_RECEBIMENTO.SEQUENCIAL_TITULO_RECEBER IN (%1)").arg(chave));
    int confirmado = 0;
    {
        // The dialog lives in its own block, so it is closed and destroyed before the transaction
        // starts and no row lock waits for the user. Its Tag is 1 when the user confirmed.
        std::unique_ptr<TF_Recebimento_Titulo_Banco_Detalhe> detalhe(new TF_Recebimento_Titulo_Banco_Detalhe(this));
        detalhe->devolucao = devolucao;
        detalhe->empresa_local = EmpresaBaixa();
        detalhe->DBEdit11->SetEnabled(true);
        detalhe->DBEdit11->SetColor(ui::clWindow);
        detalhe->AlteraRegistro(&Q_Recebimento_Titulo);
        confirmado = detalhe->Tag();
    }
    if (confirmado != 1) return;
    data::Query& w = Q_Recebimento_Titulo;
    // The settlement row is its own transaction, begun with the write lock on the title's open value: a
    // clerk who settled the title meanwhile is found before anything is written. A goods return settles
    // its titles the same way (its wizard holds no transaction around the screen); inside a caller's open
    // transaction the row stays with that transaction.
    data::Database& banco = Data_Base();
    const bool propria = !banco.InTransaction();
    if (propria) {
        banco.StartTransaction();
        QString alterado;
        try {
            alterado = TituloAlterado({qRound64(w.FieldByName(QStringLiteral("SEQUENCIAL_TITULO_RECEBER"))->AsFloat())});
        } catch (...) {
            // Either sign of an open transaction leads to the rollback, which is skipped when the
            // failure has already ended it. The exception then goes on to the caller.
            if (banco.InTransaction() || banco.Connection().inTransaction()) banco.Rollback();
            throw;
        }
        // The rollback comes before the message, because the lock on the title would otherwise
        // last until the user closes the box.
        if (!alterado.isEmpty()) {
            banco.Rollback();
            ui::MessageDlg(MensagemTituloAlterado(alterado), ui::mtError, {ui::mbOK});
            return;
        }
    }
    data::Query q(&banco, "Q_RecebimentoFatura");
    q.SQL().SetText(QStringLiteral(
        "INSERT INTO VELDA_FIN.RECEBIMENTO_FATURA (SEQUENCIAL_RECEBIMENTO_FATURA, SEQUENCIAL_TITULO_RECEBER,\n"
        "  CONTA_ACRESCIMO1, CODIGO_TIPO_BAIXA, VALOR_BRUTO, VALOR_LIQUIDO, ACRESCIMO1, ACRESCIMO2, DESCONTO1, DESCONTO2,\n"
        "  DATA, CONTA_ACRESCIMO2, CONTA_DESCONTO1, CONTA_DESCONTO2, OBSERVACAO, TIPO, USUARIO, ORIGEM_LANCAMENTO,\n"
        "  DATA_CRIACAO)\n"
        "VALUES (VELDA_FIN.SQ_RECEBIMENTO_FATURA.NEXTVAL, :SEQUENCIAL_TITULO_RECEBER, :CONTA_ACRESCIMO1,\n"
        "  :CODIGO_TIPO_BAIXA, :VALOR_BRUTO, :VALOR_LIQUIDO, :ACRESCIMO1, :ACRESCIMO2, :DESCONTO1, :DESCONTO2, :DATA,\n"
        "  :CONTA_ACRESCIMO2, :CONTA_DESCONTO1, :CONTA_DESCONTO2, :OBSERVACAO, :TIPO, USER, 'LTR', SYSDATE)"));
    // The work query and the insert use the same names, so the values are copied by name; a new
    // column needs an entry here and in the SQL. The type is set before the value so that a Null
    // amount, account or remark still has its column's type.
    for (const char* c : {"SEQUENCIAL_TITULO_RECEBER", "CONTA_ACRESCIMO1", "CODIGO_TIPO_BAIXA", "VALOR_BRUTO",
                          "VALOR_LIQUIDO", "ACRESCIMO1", "ACRESCIMO2", "DESCONTO1", "DESCONTO2", "DATA",
                          "CONTA_ACRESCIMO2", "CONTA_DESCONTO1", "CONTA_DESCONTO2", "OBSERVACAO"}) {
        data::Field* f = w.FieldByName(QLatin1String(c));
        auto* par = q.ParamByName(QLatin1String(c));
        par->SetDataType(f->DataType());
        par->SetValue(f->Value());
    }
    q.ParamByName(QStringLiteral("TIPO"))->SetAsString(v_tipo_baixa);
    if (propria) {
        // The insert shares the transaction that locked the title, so no one can change that title
        // between the comparison and the commit. An error undoes both and is passed on.
        try {
            q.ExecSQL();
        } catch (...) {
            if (banco.InTransaction() || banco.Connection().inTransaction()) banco.Rollback();
            throw;
        }
        banco.Commit();
        return;
    }
    q.ExecSQL();
    // The settlement stands on its own, in a goods return too: its wizard opens no transaction around
    // the screen (inside a caller's open transaction it stays with that transaction).
    banco.CommitAtOnce();
}

QString TF_Recebimento_Titulo::MensagemTituloAlterado(const QString& numero) {
    return QStringLiteral("O título %1 foi alterado por outro usuário. Atualize a consulta.").arg(numero);
}

// Checks the titles of all the given lines before a settlement is written. On true the row locks
// are still held, so the caller must go on to write and commit or roll back. On false the
// transaction has been undone and the user told; an error undoes it too and is thrown on. The
// lines are read to the end, so their cursor has moved. A closed dataset has no titles and gives
// true.
bool TF_Recebimento_Titulo::ConfereTitulosDasLinhas(data::Dataset& linhas) {
    data::Database& banco = Data_Base();
    const auto desfaz = [&banco] {
        if (banco.InTransaction() || banco.Connection().inTransaction()) banco.Rollback();
    };
    QList<qint64> titulos;
    if (linhas.Active())
        for (linhas.First(); !linhas.Eof(); linhas.Next())
            titulos << qRound64(linhas.FieldByName(QStringLiteral("SEQUENCIAL_TITULO_RECEBER"))->AsFloat());
    QString alterado;
    try {
        alterado = TituloAlterado(titulos);
    } catch (...) {
        desfaz();
        throw;
    }
    if (alterado.isEmpty()) return true;
    desfaz();
    ui::MessageDlg(MensagemTituloAlterado(alterado), ui::mtError, {ui::mbOK});
    return false;
}

// Locks the titles one after another and returns the number of the first whose open value differs
// from the proposed one, or an empty string when none does. It must run inside a transaction,
// because the locks taken by FOR UPDATE last until its end and protect the writing that follows.
// It stops at the first difference, so later titles stay unlocked.
QString TF_Recebimento_Titulo::TituloAlterado(const QList<qint64>& titulos) {
    data::Query q(&Data_Base(), "Q_AbertoTitulo");
    q.SQL().SetText(QStringLiteral(
        "SELECT T.NUMERO_TITULO, VELDA_FIN.PKG_TITULO_RECEBER.VALOR_ABERTO(T.SEQUENCIAL_TITULO_RECEBER) VALOR_ABERTO\n"
        "  FROM VELDA_FIN.TITULO_RECEBER T\n"
        " WHERE T.SEQUENCIAL_TITULO_RECEBER = :TITULO\n"
        "   FOR UPDATE"));
    for (const qint64 titulo : titulos) {
        const auto proposto = aberto_proposto.constFind(titulo);
        q.Close();
        q.ParamByName(QStringLiteral("TITULO"))->SetAsFloat(double(titulo));
        q.Open();
        const bool existe = !q.Eof();
        const double aberto = existe ? q.FieldByName(QStringLiteral("VALOR_ABERTO"))->AsFloat() : 0;
        const QString numero = existe ? q.FieldByName(QStringLiteral("NUMERO_TITULO"))->AsString() : QString::number(titulo);
        // Closing the query frees it for the next title but does not release the lock, which
        // belongs to the transaction.
        q.Close();
        // A title that was not proposed in this run has nothing to be compared with; it is locked
        // and passed over.
        if (proposto == aberto_proposto.constEnd()) continue;
        // Compared in whole cents, so tiny differences of floating point don't count. Proposed
        // 150.00 against 100.00 now is 15000 against 10000, and the title is reported. A title
        // that no longer exists is reported too, under its key, as its number can't be read.
        if (!existe || qRound64(aberto * 100) != qRound64(proposto.value() * 100)) return numero;
    }
    return {};
}

// Settles one or more titles together: each becomes a line of the work table, then the dialog for
// the type completes them. The definitive writing is left to the dialogs, which are given this
// form as owner.
void TF_Recebimento_Titulo::BaixaVarios(const Parametros& p, int tipo) {
    aberto_proposto.clear();
    Q_Cheque_Pre.SQL().SetText(sql_anterior_cheque);
    QStringList chaves;
    double total = 0;
    // Works on the row under the cursor, so it must be called with the cursor on the title meant.
    // The total adds the rounded net values and so agrees with the sum of the lines.
    auto insere = [&] {
        chaves << QString::number(Q_Titulo_Aberto.FieldByName(QStringLiteral("SEQUENCIAL_TITULO_RECEBER"))->AsFloat(), 'f', 0);
        total = hostdb::decimal::add(total, InsereProposta(p, tipo, false));
    };
    if (DBGrid3->SelectedRows.Count() == 0) {
        insere();
    } else {
        // The rows are visited in the order of the list, testing each for its mark. The controls
        // are detached meanwhile so that the grid doesn't redraw at every step.
        Q_Titulo_Aberto.DisableControls();
        for (Q_Titulo_Aberto.First(); !Q_Titulo_Aberto.Eof(); Q_Titulo_Aberto.Next())
            if (DBGrid3->SelectedRows.CurrentRowSelected()) insere();
        Q_Titulo_Aberto.EnableControls();
    }
    DBGrid3->SelectedRows.Clear();
    ReabreTrabalho(QStringLiteral("AND (WORK_RECEBIMENTO.SEQUENCIAL_MOVIMENTO_BANCARIO = 1) AND "
                                  "WORK_RECEBIMENTO.SEQUENCIAL_TITULO_RECEBER IN (%1)")
                       .arg(chaves.join(QStringLiteral(","))));
    if (v_tipo_baixa == QLatin1String("V")) {
        data::Query q(&Data_Base(), "Q_Clientes");
        // Counts over the whole work table, which holds just this batch because b_baixarClick
        // emptied it beforehand. A refusal here leaves the lines behind until the next settlement.
        q.SQL().SetText(QStringLiteral(
            "SELECT COUNT(DISTINCT T.CODIGO_CLIENTE) FROM WORK_RECEBIMENTO W\n"
            "  JOIN VELDA_FIN.TITULO_RECEBER T ON T.SEQUENCIAL_TITULO_RECEBER = W.SEQUENCIAL_TITULO_RECEBER"));
        q.Open();
        if (q.Fields(0)->AsInteger() > 1) {
            ui::MessageDlg(QStringLiteral("ATENÇÃO: Os titulos devem ser do mesmo cliente !"), ui::mtError, {ui::mbOK});
            return;
        }
    }
    if (v_tipo_baixa == QLatin1String("B")) {
        std::unique_ptr<TF_Recebimento_Titulo_Banco> banco(new TF_Recebimento_Titulo_Banco(this));
        banco->DateEdit1->SetDate(DataBase->Date());
        banco->Label9->SetCaption(rtl::FormatFloat(QStringLiteral("#,###,###,##0.00"), total));
        // The document field starts with the title's number when there is one line and with
        // "DIVERSOS" when there are more.
        banco->Edit7->SetText(Q_Recebimento_Titulo.RecordCount() < 2
                                  ? Q_Recebimento_Titulo.FieldByName(QStringLiteral("NUMERO_TITULO"))->AsString()
                                  : QStringLiteral("DIVERSOS"));
        data::Query q(&Data_Base(), "Q_EmpresaIndice");
        q.SQL().SetText(QStringLiteral(
            "SELECT E.CODIGO_HISTORICO_RECEBIMENTO, I.DESCRICAO FROM VELDA_FIS.EMPRESA E\n"
            "  LEFT JOIN VELDA_FIN.INDICE I ON I.CODIGO_INDICE = E.CODIGO_INDICE WHERE E.CODIGO_EMPRESA = :EMPRESA"));
        q.ParamByName(QStringLiteral("EMPRESA"))->SetAsInteger(EmpresaBaixa());
        q.Open();
        const QVariant historico = q.Fields(0)->Value();
        banco->Edit5->SetText(historico.isValid() && !historico.isNull() ? QString::number(historico.toDouble(), 'f', 0)
                                                                         : QString());
        banco->VerificaHistorico(false);
        banco->Label14->SetCaption(q.Fields(1)->AsString());
        Q_Movimento.Close();
        Q_Movimento.ParamByName(QStringLiteral("sequencial_movimento_bancario"))->SetAsFloat(0);
        Q_Movimento.Open();
        banco->operacao = QStringLiteral("N");
        banco->ShowModal();
    } else if (v_tipo_baixa == QLatin1String("C")) {
        // Draws a number from the cheque sequence merely as a marker. Cheques added in the dialog
        // get later numbers: with a marker of 500, the cheques 501 and 502 pass the condition ">
        // 500" and older ones don't. The marker itself is never used for a cheque, so gaps in the
        // numbering are normal.
        const double ultima = ProximoSequencial(QStringLiteral("VELDA_FIN.SQ_CHEQUE_PRE"));
        Q_Cheque_Pre.Close();
        Q_Cheque_Pre.ParamByName(QStringLiteral("ultima_sequence"))->SetAsFloat(ultima);
        Q_Cheque_Pre.ParamByName(QStringLiteral("DATA"))->SetValue(DataBase->DateValue());
        Q_Cheque_Pre.Open();
        std::unique_ptr<TF_Recebimento_Titulo_Cheque> cheque(new TF_Recebimento_Titulo_Cheque(this));
        cheque->operacao_cheque = QStringLiteral("N");
        cheque->ShowModal();
    } else {
        // This branch is the conversion, V, because b_baixarClick sends just B, C and V here.
        std::unique_ptr<TF_Recebimento_Titulo_Conversao> conversao(new TF_Recebimento_Titulo_Conversao(this));
        conversao->Q_Titulo_Destino.Close();
        conversao->Q_Titulo_Destino.Open();
        conversao->ShowModal();
    }
}

// Fills a new cheque with its defaults: the company of the settlement, the base date, the
// representative of the current work line, the account and the species from the company's
// parameters.
void TF_Recebimento_Titulo::NovoCheque(data::Dataset& d) {
    const int empresa = EmpresaBaixa();
    d.FieldByName(QStringLiteral("TIPO_PESSOA"))->SetAsString(QStringLiteral("F"));
    d.FieldByName(QStringLiteral("CODIGO_EMPRESA"))->SetAsInteger(empresa);
    d.FieldByName(QStringLiteral("CODIGO_EMPRESA_LOCAL"))->SetAsInteger(empresa);
    d.FieldByName(QStringLiteral("NUMERO_COBRANCA"))->SetAsInteger(0);
    d.FieldByName(QStringLiteral("DATA"))->SetValue(DataBase->DateValue());
    // The key is drawn when the row is created and not when it is saved, so it is known while the
    // cheque is being edited. A cheque that is given up leaves its number unused.
    d.FieldByName(QStringLiteral("SEQUENCIAL_CHEQUE_PRE"))->SetAsFloat(ProximoSequencial(QStringLiteral("VELDA_FIN.SQ_CHEQUE_PRE")));
    if (Q_Recebimento_Titulo.Active() && !Q_Recebimento_Titulo.IsEmpty())
        d.FieldByName(QStringLiteral("CODIGO_REPRESENTANTE"))
            ->SetValue(Q_Recebimento_Titulo.FieldByName(QStringLiteral("CODIGO_REPRESENTANTE"))->Value());
    // The account is checked only when conta_cheque points to an input field; without one the
    // cheque starts with no account here.
    if (conta_cheque) {
        data::Query c(&Data_Base(), "Q_ContaCheque");
        c.SQL().SetText(QStringLiteral("SELECT MIN(SEQUENCIAL_CONTA_CORRENTE) FROM VELDA_FIN.CONTA_CORRENTE WHERE NUMERO_CONTA = :CONTA"));
        c.ParamByName(QStringLiteral("CONTA"))->SetAsString(conta_cheque->Text().trimmed());
        c.Open();
        if (c.Fields(0)->IsNull()) {
            ui::MessageDlg(QStringLiteral("Número de Conta Corrente Inválido !"), ui::mtError, {ui::mbOK});
            if (conta_cheque->CanFocus()) conta_cheque->SetFocus();
            // The message has been shown already, so the silent exception is used: it stops the
            // creation of the row without a second error box.
            throw rtl::EAbort();
        }
        d.FieldByName(QStringLiteral("SEQUENCIAL_CONTA_CORRENTE"))->SetValue(c.Fields(0)->Value());
    }
    data::Query q(&Data_Base(), "Q_EspecieCheque");
    // Only the code and the description of the species are set here. BeforePost finds the key from
    // the code, so a species changed in the dialog is stored correctly as well.
    q.SQL().SetText(QStringLiteral(
        "SELECT E.CODIGO_ESPECIE, E.DESCRICAO FROM VELDA_FIN.PARAMETROS P\n"
        "  JOIN VELDA_FIN.ESPECIE_TITULO E ON E.SEQUENCIAL_ESPECIE_TITULO = P.SEQUENCIAL_ESPECIE_CHEQUE\n"
        " WHERE P.CODIGO_EMPRESA = :EMPRESA"));
    q.ParamByName(QStringLiteral("EMPRESA"))->SetAsInteger(empresa);
    q.Open();
    d.FieldByName(QStringLiteral("CODIGO_ESPECIE"))->SetValue(q.Fields(0)->Value());
    d.FieldByName(QStringLiteral("DESCRICAO_ESPECIE"))->SetValue(q.Fields(1)->Value());
}
