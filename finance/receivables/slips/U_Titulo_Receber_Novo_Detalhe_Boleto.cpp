/*
 * Runs the dialog that takes a base date, a justification and a value option and turns them into
 * one title's bank slip. setSequencialTitulo comes first, because the query handlers and the slip
 * calls read SequencialTitulo when they run, and FormShow then resets the inputs and decides
 * whether e-mailing is offered. Preview and print meet in Executa, which checks the inputs, reads
 * the remittance kind and hands over either to FBoleto or to ExecutaServico. The e-mail button has
 * its own path through B_EnviaClick. NovoBoletoGerado links the paths: once a generation succeeds,
 * later runs outside the service route reuse the stored slip instead of generating another.
 */
#include "finance/receivables/slips/U_Titulo_Receber_Novo_Detalhe_Boleto.h"

#include "core/U_DataModule_Library.h"
#include "core/U_VELDA.h"
#include "finance/receivables/U_PlugBoleto.h"
#include "finance/receivables/U_Titulo_Receber_Novo.h"
#include "finance/receivables/U_Titulo_Receber_Novo_Detalhe.h"
#include "finance/receivables/U_eDocImpressaoBoleto.h"
#include "platform/data/Field.h"
#include "platform/hostdb/Connection.h"
#include "platform/rtl/Exceptions.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Editors.h"
#include "platform/ui/StdCtrls.h"

namespace {

// One title's slip, by the value option (0 original, 1 open, 2 updated at the base date); %1 is the
// instruction's complement read as an amount.
const char* const kSqlParametrosPlugBoleto =
    "SELECT X.*, ROUND(X.VALOR_ORIGINAL * NVL(X.DESCONTO, 0) / 100, 2) VALOR_DESCONTO,\n"
    "       TO_CHAR(X.DATA_VENCIMENTO, 'DDD') || SUBSTR(TO_CHAR(X.DATA_VENCIMENTO, 'YYYY'), 4, 1) "
    "VENCIMENTO_JULIANO,\n"
    "       VELDA_FIN.PKG_REMESSA.FORMATA_CODIGO_CEDENTE(X.CODIGO_BANCO, X.CODIGO_CEDENTE || "
    "X.DIGITO_CEDENTE)\n"
    "       CODIGO_CEDENTE_FORMATADO\n"
    "  FROM (SELECT T.SEQUENCIAL_TITULO_RECEBER, T.ID_INTEGRACAO_PLUGBOLETO, T.NUMERO_TITULO_BANCO, "
    "T.CODIGO_EMPRESA,\n"
    "               NVL(BC.LOCAL_PAGAMENTO, B.LOCAL_PAGAMENTO) LOCAL_PAGAMENTO,\n"
    "               CC.SEQUENCIAL_CONTA_CORRENTE SEQ_CONTA_CORRENTE_DEFAULT, CC.NUMERO_CONTA "
    "CONTA_CORRENTE_DEFAULT,\n"
    "               CC.DIGITO DIGITO_CONTA_CORRENTE_DEFAULT, CC.CODIGO_CEDENTE, CC.DIGITO_CEDENTE,\n"
    "               T.ID_ESPECIE_COBRANCA, LPAD(B.CODIGO_BANCO, 3, '0') CODIGO_BANCO,\n"
    "               REPLACE(REPLACE(REPLACE(C.CGC, '.', ''), '/', ''), '-', '') CNPJ_CLIENTE, "
    "E.EMAIL_FINANCEIRO,\n"
    "               NVL(C.BAIRRO_COBRANCA, C.BAIRRO) BAIRRO,\n"
    "               REPLACE(REPLACE(NVL(C.CEP_COBRANCA, C.CEP), '-', ''), '.', '') CEP, C.CIDADE,\n"
    "               NVL(EA.CEP, E.CEP) || ' ' || NVL(EA.CIDADE, E.CIDADE) || ' ' || NVL(EA.UF, E.UF) "
    "COMPLEMENTO_CEDENTE,\n"
    "               CASE WHEN C.ENDERECO_COBRANCA IS NOT NULL THEN C.ENDERECO_COBRANCA || ', ' || "
    "C.NUMERO_COBRANCA\n"
    "                    ELSE C.ENDERECO || ', ' || C.NUMERO END ENDERECO,\n"
    "               'Brasil' SacadoEnderecoPais, C.UF, C.RAZAO_SOCIAL NOME_CLIENTE, T.DATA_EMISSAO,\n"
    "               CASE WHEN :OPCAO_VALOR = 2 THEN :DATA_BASE\n"
    "                    WHEN EC.IMPRESSAO_VENCIMENTO_FAT = 'O' THEN NVL(T.DATA_VENCIMENTO_ORIGINAL, "
    "T.DATA_VENCIMENTO)\n"
    "                    ELSE T.DATA_VENCIMENTO END DATA_VENCIMENTO,\n"
    "               CASE B.NUMERO_DOCUMENTO_BOLETO\n"
    "                    WHEN 'P' THEN NVL((SELECT TO_CHAR(MAX(P.NUMERO_PEDIDO)) FROM "
    "VELDA_FIN.RELACIONAMENTO_TITULO_RECEBER R\n"
    "                                        JOIN VELDA_VEN.PEDIDO P ON P.SEQUENCIAL_PEDIDO = "
    "R.SEQUENCIAL_PEDIDO\n"
    "                                       WHERE R.SEQUENCIAL_TITULO_RECEBER = "
    "T.SEQUENCIAL_TITULO_RECEBER), T.NUMERO_TITULO)\n"
    "                    WHEN 'N' THEN NVL((SELECT TO_CHAR(MAX(N.NOTA_SAIDA)) FROM "
    "VELDA_FIN.RELACIONAMENTO_TITULO_RECEBER R\n"
    "                                        JOIN VELDA_MAT.NOTA_SAIDA N ON N.SEQUENCIAL_NOTA_SAIDA = "
    "R.SEQUENCIAL_NOTA_SAIDA\n"
    "                                       WHERE R.SEQUENCIAL_TITULO_RECEBER = "
    "T.SEQUENCIAL_TITULO_RECEBER), T.NUMERO_TITULO)\n"
    "                    ELSE T.NUMERO_TITULO END NUMERO_TITULO,\n"
    "               NVL(CASE WHEN :OPCAO_VALOR = 0 THEN T.VALOR\n"
    "                        WHEN :OPCAO_VALOR = 1 THEN "
    "VELDA_FIN.PKG_TITULO_RECEBER.VALOR_ABERTO(T.SEQUENCIAL_TITULO_RECEBER,\n"
    "                             CASE WHEN NVL(T.CODIGO_INDICE, 1) = 1 THEN TRUNC(SYSDATE) ELSE :DATA_BASE "
    "END)\n"
    "                        ELSE VELDA_FIN.PKG_TITULO_RECEBER.VALOR_ATUALIZADO(T.SEQUENCIAL_TITULO_RECEBER, "
    ":DATA_BASE) END, 0)\n"
    "               VALOR,\n"
    "               T.VALOR VALOR_ORIGINAL, CC.ACEITE_COBRANCA, T.DATA_DESCONTO, T.DESCONTO, EC.MULTA, "
    "CA.CODIGO_PROTESTO,\n"
    "               CA.DIAS_PROTESTO,\n"
    "               NVL((SELECT SUM(DECODE(IC.TIPO_MODIFICACAO, 'S', -1, 1) * %1)\n"
    "                      FROM VELDA_FIN.INSTRUCAO_TITULO IT\n"
    "                      JOIN VELDA_FIN.INSTRUCAO_COBRANCA IC ON IC.CODIGO_INSTRUCAO_COBRANCA = "
    "IT.CODIGO_INSTRUCAO_COBRANCA\n"
    "                     WHERE IT.SEQUENCIAL_TITULO_RECEBER = T.SEQUENCIAL_TITULO_RECEBER\n"
    "                       AND IC.CAMPO_MODIFICACAO = 'A' AND IC.TIPO_COMPLEMENTO = 'N'\n"
    "                       AND NOT EXISTS (SELECT 1 FROM VELDA_FIN.INSTRUCAO_BANCO IB\n"
    "                                        WHERE IB.CODIGO_BANCO = B.CODIGO_BANCO\n"
    "                                          AND IB.CODIGO_INSTRUCAO_COBRANCA = "
    "IC.CODIGO_INSTRUCAO_COBRANCA\n"
    "                                          AND IB.NAO_ENVIAR = 1)), 0) DESCONTO_ABATIMENTO,\n"
    "               ROUND(T.VALOR * NVL(T.MULTA, 0) / 100, 2) VALOR_MULTA,\n"
    "               (SELECT MAX(H.HOMOLOGADO) FROM VELDA_FIN.HOMOLOGACAO_BOLETO H\n"
    "                 WHERE H.ID_ESPECIE_COBRANCA = T.ID_ESPECIE_COBRANCA\n"
    "                   AND H.SEQUENCIAL_CONTA_CORRENTE = NVL(T.SEQ_CONTA_CORRESPONDENTE, "
    "T.SEQUENCIAL_CONTA_CORRENTE))\n"
    "               conta_homologada,\n"
    "               NVL(BD.TIPO_IMPRESSAO_PLUGBOLETO, 0) TIPO_IMPRESSAO_PLUGBOLETO, E.CGC CNPJ, 'true' "
    "hibrido\n"
    "          FROM VELDA_FIN.TITULO_RECEBER T\n"
    "          JOIN VELDA_FIN.ESPECIE_COBRANCA EC ON EC.ID_ESPECIE_COBRANCA = T.ID_ESPECIE_COBRANCA\n"
    "          LEFT JOIN VELDA_FIN.CLIENTE C ON C.CODIGO_CLIENTE = T.CODIGO_CLIENTE\n"
    "          LEFT JOIN VELDA_FIS.EMPRESA E ON E.CODIGO_EMPRESA = T.CODIGO_EMPRESA\n"
    "          LEFT JOIN VELDA_FIN.BANCO B ON B.CODIGO_BANCO = T.CODIGO_BANCO\n"
    "          LEFT JOIN VELDA_FIN.CONTA_CORRENTE BD ON BD.SEQUENCIAL_CONTA_CORRENTE = "
    "B.SEQUENCIAL_CONTA_CORRENTE\n"
    "          LEFT JOIN VELDA_FIN.CONTA_CORRENTE CC\n"
    "            ON CC.SEQUENCIAL_CONTA_CORRENTE = NVL(T.SEQUENCIAL_CONTA_CORRENTE, "
    "B.SEQUENCIAL_CONTA_CORRENTE)\n"
    "          LEFT JOIN VELDA_FIN.CONTA_CORRENTE CR ON CR.SEQUENCIAL_CONTA_CORRENTE = "
    "T.SEQ_CONTA_CORRESPONDENTE\n"
    "          LEFT JOIN VELDA_FIN.BANCO BC ON BC.CODIGO_BANCO = CR.CODIGO_BANCO\n"
    "          LEFT JOIN VELDA_FIS.EMPRESA EA ON EA.CODIGO_EMPRESA = CC.CODIGO_EMPRESA\n"
    "          LEFT JOIN VELDA_FIN.CARTEIRA CA ON CA.CODIGO_CARTEIRA = EC.CODIGO_CARTEIRA\n"
    "         WHERE T.SEQUENCIAL_TITULO_RECEBER = :TITULO_RECEBER AND T.DATA_BAIXA IS NULL) X";

// The company's tax id of the account the slip is collected on (the correspondent one first).
const char* const kSqlSolicitaPlugBoleto =
    "SELECT T.SEQUENCIAL_TITULO_RECEBER, T.VALOR, T.ID_INTEGRACAO_PLUGBOLETO, E.CGC CNPJ,\n"
    "       (SELECT MAX(H.HOMOLOGADO) FROM VELDA_FIN.HOMOLOGACAO_BOLETO H\n"
    "         WHERE H.ID_ESPECIE_COBRANCA = T.ID_ESPECIE_COBRANCA\n"
    "           AND H.SEQUENCIAL_CONTA_CORRENTE = NVL(T.SEQ_CONTA_CORRESPONDENTE, "
    "T.SEQUENCIAL_CONTA_CORRENTE))\n"
    "       conta_homologada\n"
    "  FROM VELDA_FIN.TITULO_RECEBER T\n"
    "  LEFT JOIN VELDA_FIN.CONTA_CORRENTE CC\n"
    "    ON CC.SEQUENCIAL_CONTA_CORRENTE = NVL(T.SEQ_CONTA_CORRESPONDENTE, T.SEQUENCIAL_CONTA_CORRENTE)\n"
    "  LEFT JOIN VELDA_FIS.EMPRESA E ON E.CODIGO_EMPRESA = CC.CODIGO_EMPRESA\n"
    " WHERE T.SEQUENCIAL_TITULO_RECEBER = :TITULO_RECEBER";

}  // namespace

// The variant is made by replacing fragments of the base text, so each fragment must match
// kSqlParametrosPlugBoleto character for character, spaces included. QString::replace changes
// nothing when it finds no match, and the complementary slip would then quietly run with the base
// rule. Any edit of those parts of the constant has to be repeated here.
QString SqlParametrosPlugBoleto(bool complementar) {
    QString sql = QString::fromUtf8(kSqlParametrosPlugBoleto).arg(ValorTextoSQL(QStringLiteral("IT.COMPLEMENTO")));
    if (!complementar) return sql;
    // The complementary slip: the bank code as stored, only collection species, and the payee of the
    // account the new title is collected on.
    sql.replace(QStringLiteral("LPAD(B.CODIGO_BANCO, 3, '0') CODIGO_BANCO"),
                QStringLiteral("B.CODIGO_BANCO CODIGO_BANCO"));
    // The base query takes CNPJ from the title's own company (E). This subquery takes it from the
    // company of the account instead, with the correspondent account ahead of the title's own, the
    // same precedence kSqlSolicitaPlugBoleto uses.
    sql.replace(
        QStringLiteral("E.CGC CNPJ, 'true' hibrido"),
        QStringLiteral(
            "(SELECT E2.CGC FROM VELDA_FIN.CONTA_CORRENTE X\n"
            "                  JOIN VELDA_FIS.EMPRESA E2 ON E2.CODIGO_EMPRESA = X.CODIGO_EMPRESA\n"
            "                 WHERE X.SEQUENCIAL_CONTA_CORRENTE =\n"
            "                       NVL(T.SEQ_CONTA_CORRESPONDENTE, T.SEQUENCIAL_CONTA_CORRENTE)) CNPJ,\n"
            "               'true' hibrido"));
    // The closing ") X" is part of the fragment so that the new condition lands inside the inline
    // view, where the alias EC can still be seen; outside it only the columns of X exist.
    sql.replace(QStringLiteral("AND T.DATA_BAIXA IS NULL) X"),
                QStringLiteral("AND T.DATA_BAIXA IS NULL AND EC.TIPO = 'CO') X"));
    return sql;
}

// The dialog loads the same constant into Q_SolicitaPlugBoleto, so a change to that text reaches
// both the dialog and the callers of this function.
QString SqlSolicitaPlugBoleto() {
    return QString::fromUtf8(kSqlSolicitaPlugBoleto);
}

namespace {

// Closing first makes the query run again, and its BeforeOpen handler binds the title and inputs
// as they stand now, not those of the previous opening.
void Reabre(data::Query& q) {
    q.Close();
    q.Open();
}

void Aviso(const QString& texto) {
    ui::MessageBox(texto, QStringLiteral(".:: Atenção ::."), ui::MB_ICONWARNING);
}

}  // namespace

// Only builds: controls, then the SQL and BeforeOpen handler of each query, then the slip form. No
// query is opened here, since the title is still unknown; the handlers read it later. Create()
// comes last, when the controls, queries and FBoleto it might meet already exist.
TF_Titulo_Receber_Novo_Detalhe_Boleto::TF_Titulo_Receber_Novo_Detalhe_Boleto(ui::Component* owner)
    : TF_Print_Form5(owner, QStringLiteral("F_Titulo_Receber_Novo_Detalhe_Boleto")),
      qryParametrosFinanceiro(&Data_Base(), QStringLiteral("qryParametrosFinanceiro")),
      Q_Obs_Banco(&Data_Base(), QStringLiteral("Q_Obs_Banco")),
      Q_ParametrosPlugBoleto(&Data_Base(), QStringLiteral("Q_ParametrosPlugBoleto")),
      Q_SolicitaPlugBoleto(&Data_Base(), QStringLiteral("Q_SolicitaPlugBoleto")) {
    SetCaption(QStringLiteral("Impressão Boleto"));
    SetClientWidth(440);
    SetClientHeight(260);
    B_Exportar->SetVisible(false);
    B_Configura->SetVisible(false);
    B_Envia->OnClick = [this](ui::Component& s) { B_EnviaClick(s); };
    ToolBar1->Arrange();

    lblDataBase = new ui::Label(this, QStringLiteral("lblDataBase"), this);
    lblDataBase->SetCaption(QStringLiteral("Data Base"));
    lblDataBase->SetBounds(16, 56, 100, 15);
    edtDataBase = new ui::DateEdit(this, QStringLiteral("edtDataBase"), this);
    edtDataBase->SetBounds(16, 73, 110, 23);
    rdgValorDocumento = new ui::RadioGroup(this, QStringLiteral("rdgValorDocumento"), this);
    rdgValorDocumento->SetCaption(QStringLiteral("Valor Documento"));
    rdgValorDocumento->SetBounds(150, 52, 270, 90);
    // The order of these items is part of the contract with the SQL: the item index is bound
    // unchanged as OPCAO_VALOR, and the value 2 is tested by number in rdgValorDocumentoClick and
    // Executa. Reordering or inserting an item changes the amount on the slip.
    rdgValorDocumento->SetItems({QStringLiteral("Valor Original"), QStringLiteral("Valor Em Aberto"),
                                 QStringLiteral("Valor Atualizado")});
    rdgValorDocumento->SetItemIndex(0);
    rdgValorDocumento->OnClick = [this](ui::Component& s) { rdgValorDocumentoClick(s); };
    lblJustificativa = new ui::Label(this, QStringLiteral("lblJustificativa"), this);
    lblJustificativa->SetCaption(QStringLiteral("Justificativa"));
    lblJustificativa->SetBounds(16, 150, 100, 15);
    mmJustificativa = new ui::Memo(this, QStringLiteral("mmJustificativa"), this);
    mmJustificativa->SetBounds(16, 167, 404, 80);

    qryParametrosFinanceiro.SQL().SetText(QStringLiteral(
        "SELECT P.ENVIAR_EMAIL_BOLETO FROM VELDA_FIN.PARAMETROS P\n"
        " WHERE P.CODIGO_EMPRESA = (SELECT T.CODIGO_EMPRESA FROM VELDA_FIN.TITULO_RECEBER T\n"
        "                            WHERE T.SEQUENCIAL_TITULO_RECEBER = :SEQUENCIAL_TITULO_RECEBER)"));
    qryParametrosFinanceiro.BeforeOpen = [this](data::Dataset&) {
        qryParametrosFinanceiro.ParamByName(QStringLiteral("SEQUENCIAL_TITULO_RECEBER"))
            ->SetAsFloat(SequencialTitulo);
    };
    // The account's text wins only when its flag is 1. A null flag, or no matching account at all,
    // falls to the bank's text, because the left join leaves CC null and NVL turns that into 0.
    Q_Obs_Banco.SQL().SetText(
        QStringLiteral("SELECT CASE WHEN NVL(CC.UTILIZA_OBSERVACAO_BOLETO, 0) = 1 THEN CC.OBSERVACAO_BOLETO\n"
                       "            ELSE B.OBSERVACAO_BOLETO END OBSERVACAO_BOLETO\n"
                       "  FROM VELDA_FIN.BANCO B\n"
                       "  LEFT JOIN VELDA_FIN.CONTA_CORRENTE CC ON CC.SEQUENCIAL_CONTA_CORRENTE = "
                       ":SEQUENCIAL_CONTA_CORRENTE\n"
                       " WHERE B.CODIGO_BANCO = :BANCO"));
    // Depends on the current row of Q_ParametrosPlugBoleto, which must therefore be opened first.
    // Without a row both parameters are null, and as no bank code equals null the query comes back
    // empty.
    Q_Obs_Banco.BeforeOpen = [this](data::Dataset&) {
        const bool linha = Q_ParametrosPlugBoleto.Active() && !Q_ParametrosPlugBoleto.IsEmpty();
        // The slip query pads the bank code to three digits, so it is turned back into a number to
        // match the BANCO table: '001' is bound as 1.
        Q_Obs_Banco.ParamByName(QStringLiteral("BANCO"))
            ->SetValue(linha ? QVariant(Q_ParametrosPlugBoleto.FieldByName(QStringLiteral("CODIGO_BANCO"))
                                            ->AsString()
                                            .toInt())
                             : QVariant());
        Q_Obs_Banco.ParamByName(QStringLiteral("SEQUENCIAL_CONTA_CORRENTE"))
            ->SetValue(linha
                           ? Q_ParametrosPlugBoleto.FieldByName(QStringLiteral("SEQ_CONTA_CORRENTE_DEFAULT"))
                                 ->Value()
                           : QVariant());
    };
    // Two derived columns deserve care. VENCIMENTO_JULIANO is the three-digit day of the year
    // followed by the last digit of the year, so a due date of 1 February 2025 gives 0325.
    // VALOR_DESCONTO is a percentage of the title's original value whatever the value option:
    // 250.00 with a discount of 4 gives 10.00. The query returns no row for a title whose
    // DATA_BAIXA is filled.
    Q_ParametrosPlugBoleto.SQL().SetText(SqlParametrosPlugBoleto(false));
    Q_ParametrosPlugBoleto.BeforeOpen = [this](data::Dataset&) {
        Q_ParametrosPlugBoleto.ParamByName(QStringLiteral("TITULO_RECEBER"))->SetAsFloat(SequencialTitulo);
        // With option 2 the query also uses DATA_BASE as the due date, so the date below affects
        // both the amount and the date shown on the slip. An empty edit is bound as null, not as
        // some default day.
        Q_ParametrosPlugBoleto.ParamByName(QStringLiteral("OPCAO_VALOR"))
            ->SetAsInteger(rdgValorDocumento->ItemIndex());
        Q_ParametrosPlugBoleto.ParamByName(QStringLiteral("DATA_BASE"))
            ->SetValue(edtDataBase->IsEmpty() ? QVariant()
                                              : QVariant(QDateTime(edtDataBase->Date(), QTime(0, 0))));
    };
    Q_SolicitaPlugBoleto.SQL().SetText(QString::fromUtf8(kSqlSolicitaPlugBoleto));
    Q_SolicitaPlugBoleto.BeforeOpen = [this](data::Dataset&) {
        Q_SolicitaPlugBoleto.ParamByName(QStringLiteral("TITULO_RECEBER"))->SetAsFloat(SequencialTitulo);
    };

    // Creation: the slip form the slip routines use lives with the dialog.
    NovoBoletoGerado = false;
    ImpressaoBoletoPelaTelaTituloReceber = false;
    if (F_Titulo_Receber_Novo_Detalhe) F_Titulo_Receber_Novo_Detalhe->vMostrouTelaImpressaoBoleto = false;
    // The dialog is the owner of this form, and the global is pointed at it for the slip routines
    // that look there. Every new dialog repoints the global to its own form.
    FBoleto = new TF_eDocImpressaoBoleto(this);
    F_eDocImpressaoBoleto = FBoleto;
    // Keeps the slip SQL as set above. ExecutaServico writes it back before it reads the title, so
    // a text left on the query by another step does not carry over.
    FSQLPlugBoleto = Q_ParametrosPlugBoleto.SQL().Text();
    Create();
}

// Takes the day from the server's clock, so the date defaults and the base date checks do not
// depend on how the workstation is set.
QDate TF_Titulo_Receber_Novo_Detalhe_Boleto::Hoje() {
    return DataHoraServidor().date();
}

void TF_Titulo_Receber_Novo_Detalhe_Boleto::setSequencialTitulo(double vSequencialTitulo) {
    SequencialTitulo = vSequencialTitulo;
    // The slip's selection is committed at once unless it joins work the session already holds.
    const bool sessaoLivre = !Data_Base().Connection().inTransaction();
    // Whether a transaction was already open had to be read before these two writes, since the
    // writes can start one themselves and the test would then no longer tell whose it is. With
    // work already pending, the commit is left to whoever began it.
    LimpaClausulaIn(10);
    InsereClausulaIn(10, vSequencialTitulo);
    if (sessaoLivre) Data_Base().CommitAtOnce();
}

// Read-only is more than a look here: Executa demands a base date and a justification only while
// this edit is editable, so locking it also switches those checks off.
void TF_Titulo_Receber_Novo_Detalhe_Boleto::DataBaseEditavel(bool editavel) {
    edtDataBase->SetReadOnly(!editavel);
    edtDataBase->SetColor(editavel ? ui::clWindow : ui::clBtnFace);
    edtDataBase->SetTabStop(editavel);
}

// True locks the choice: the base date is emptied and made read-only and the option goes back to
// the original value. Executa then skips its input checks and passes a null date with option 0.
// False opens the fields with the server's current day. The justification box is left as it is in
// both cases.
void TF_Titulo_Receber_Novo_Detalhe_Boleto::habilitaOpcaoValorDocumento(bool habilitar) {
    if (habilitar) {
        edtDataBase->SetDate(QDate());
        DataBaseEditavel(false);
        rdgValorDocumento->SetItemIndex(0);
        rdgValorDocumento->SetEnabled(false);
    } else {
        edtDataBase->SetDate(Hoje());
        DataBaseEditavel(true);
        rdgValorDocumento->SetItemIndex(0);
        rdgValorDocumento->SetEnabled(true);
    }
}

// Here true opens the fields, the reverse of habilitaOpcaoValorDocumento, and the justification
// box follows too. Both methods return the option to the original value, so a choice made earlier
// is lost.
void TF_Titulo_Receber_Novo_Detalhe_Boleto::HabilitaDesabilitaComponentes(bool habilitar) {
    edtDataBase->SetDate(habilitar ? Hoje() : QDate());
    DataBaseEditavel(habilitar);
    rdgValorDocumento->SetItemIndex(0);
    rdgValorDocumento->SetEnabled(habilitar);
    mmJustificativa->SetEnabled(habilitar);
    mmJustificativa->SetColor(habilitar ? ui::clWindow : ui::clBtnFace);
}

// Overwrites the date, justification and option on every showing, but leaves the read-only and
// enabled states alone. A caller that locks the fields before showing keeps the lock, yet finds
// today's date in the edit.
void TF_Titulo_Receber_Novo_Detalhe_Boleto::FormShow(ui::Component& sender) {
    TF_Print_Form5::FormShow(sender);
    edtDataBase->SetDate(Hoje());
    mmJustificativa->Clear();
    rdgValorDocumento->SetItemIndex(0);
    Reabre(qryParametrosFinanceiro);
    // A title whose company has no parameter row counts as not allowed to e-mail. The toolbar is
    // arranged again below because the button may have appeared or gone.
    const bool envia =
        !qryParametrosFinanceiro.IsEmpty() &&
        qryParametrosFinanceiro.FieldByName(QStringLiteral("ENVIAR_EMAIL_BOLETO"))->AsInteger() == 1;
    B_Envia->SetVisible(envia);
    B_Envia->SetEnabled(envia);
    ToolBar1->Arrange();
}

// Proposes the earliest base date Executa accepts for the updated value: the original due date if
// it is today or later, otherwise today. If today is the 10th, a title due on the 25th gets the
// 25th and one due on the 1st gets the 10th. An absent due date also gives today. The other two
// options leave the date untouched.
void TF_Titulo_Receber_Novo_Detalhe_Boleto::rdgValorDocumentoClick(ui::Component&) {
    if (rdgValorDocumento->ItemIndex() != 2) return;
    QDate vencimento;
    if (F_Titulo_Receber_Novo && F_Titulo_Receber_Novo->Q_Titulo_Receber.Active())
        vencimento =
            F_Titulo_Receber_Novo->Q_Titulo_Receber.FieldByName(QStringLiteral("DATA_VENCIMENTO_ORIGINAL"))
                ->AsDateTime()
                .date();
    edtDataBase->SetDate(!vencimento.isValid() || vencimento < Hoje() ? Hoje() : vencimento);
}

// The species' agreement overrides the account's kind. The account is an inner join, so a title
// without one yields no row even when its species has an agreement; the empty text returned then
// matches none of the service kinds in Executa.
QString TF_Titulo_Receber_Novo_Detalhe_Boleto::TipoRemessaTitulo() {
    data::Query Q(&Data_Base());
    Q.SQL().Add(QStringLiteral(
        "SELECT CASE WHEN EC.ID_CONVENIO_PLUGBOLETO IS NOT NULL THEN 'PB' ELSE CC.TIPO_REMESSA END "
        "TIPO_REMESSA\n"
        "  FROM VELDA_FIN.TITULO_RECEBER T\n"
        "  JOIN VELDA_FIN.CONTA_CORRENTE CC ON CC.SEQUENCIAL_CONTA_CORRENTE = T.SEQUENCIAL_CONTA_CORRENTE\n"
        "  LEFT JOIN VELDA_FIN.ESPECIE_COBRANCA EC ON EC.ID_ESPECIE_COBRANCA = T.ID_ESPECIE_COBRANCA\n"
        " WHERE T.SEQUENCIAL_TITULO_RECEBER = :TITULO"));
    Q.ParamByName(QStringLiteral("TITULO"))->SetAsFloat(SequencialTitulo);
    Q.Open();
    return Q.IsEmpty() ? QString() : Q.Fields(0)->AsString().trimmed();
}

void TF_Titulo_Receber_Novo_Detalhe_Boleto::B_VisualizaClick(ui::Component&) {
    Executa(false);
}

void TF_Titulo_Receber_Novo_Detalhe_Boleto::B_ImprimeClick(ui::Component&) {
    Executa(true);
}

// The slip list belongs to the detail form and is refreshed only while that form is showing, so a
// run started from elsewhere leaves its query alone.
void TF_Titulo_Receber_Novo_Detalhe_Boleto::ReabreSlips() {
    if (F_Titulo_Receber_Novo_Detalhe && F_Titulo_Receber_Novo_Detalhe->Showing()) {
        data::Query& q = F_Titulo_Receber_Novo_Detalhe->qryTituloReceberBoleto;
        q.Close();
        q.ParamByName(QStringLiteral("SEQUENCIAL_TITULO_RECEBER"))->SetAsFloat(SequencialTitulo);
        q.Open();
    }
}

// Common path of preview (false) and print (true). Input checks come first, then the choices are
// published to the title form, and only then does the try block pick a route. The flag
// ImpressaoBoletoPelaTelaTituloReceber decides how it ends: used on its own, the dialog stays open
// and shows errors; driven by the list, it closes itself and records them on the title.
void TF_Titulo_Receber_Novo_Detalhe_Boleto::Executa(bool imprimir) {
    FBoleto->ImpressaoBoletoPelaTelaTituloReceber = ImpressaoBoletoPelaTelaTituloReceber;
    // In a run driven by the list the stored-slip shortcut is dropped, so a slip generated earlier
    // in this dialog is not taken for the present one.
    if (ImpressaoBoletoPelaTelaTituloReceber) NovoBoletoGerado = false;
    if (!edtDataBase->ReadOnly()) {
        QString aviso;
        // Nine characters of justification are refused and ten pass. These checks stand before the
        // try block, so the abort reaches the caller directly and does not go through the handler
        // at the end.
        if (edtDataBase->IsEmpty())
            aviso = QStringLiteral("ATENÇÃO: É necessário informar a Data Base. Por favor verifique.");
        else if (mmJustificativa->Text().size() < 10)
            aviso = QStringLiteral(
                "ATENÇÃO: A justificativa deverá conter ao menos dez (10) caracteres. Por favor verifique.");
        if (!aviso.isEmpty()) {
            Aviso(aviso);
            if (!ImpressaoBoletoPelaTelaTituloReceber) rtl::Abort();
            return;
        }
    }
    const QString justificativa = mmJustificativa->Text();
    const int opcao = rdgValorDocumento->ItemIndex();
    const QVariant dataBase =
        edtDataBase->IsEmpty() ? QVariant() : QVariant(QDateTime(edtDataBase->Date(), QTime(0, 0)));
    // Published before any generation starts, so the title form holds the mode, date,
    // justification and option of this run even if the slip then fails.
    if (F_Titulo_Receber_Novo) {
        F_Titulo_Receber_Novo->ImprimeVisualiza = imprimir ? QStringLiteral("I") : QStringLiteral("V");
        F_Titulo_Receber_Novo->ImpressaoBoletoDataBase = dataBase;
        F_Titulo_Receber_Novo->ImpressaoBoletoJustificativa = justificativa;
        F_Titulo_Receber_Novo->ImpressaoBoletoValorDocumento = opcao;
    }
    Imprimir = imprimir;
    FBoleto->Imprimir = imprimir;
    try {
        // Only the updated value has a lower limit for the base date, the same one
        // rdgValorDocumentoClick proposes. With today the 10th and a due date of the 25th, the
        // 24th is refused and the 25th accepted; with a due date of the 1st, the 9th is refused
        // and the 10th accepted. The exceptions are raised inside the try block so that they are
        // shown or recorded like any other failure.
        if (opcao == 2) {
            const QDate hoje = Hoje();
            QDate vencimento;
            if (F_Titulo_Receber_Novo && F_Titulo_Receber_Novo->Q_Titulo_Receber.Active())
                vencimento = F_Titulo_Receber_Novo->Q_Titulo_Receber
                                 .FieldByName(QStringLiteral("DATA_VENCIMENTO_ORIGINAL"))
                                 ->AsDateTime()
                                 .date();
            const QDate base = edtDataBase->Date();
            if (vencimento.isValid() && vencimento >= hoje) {
                if (base < vencimento)
                    throw rtl::Exception(
                        QStringLiteral("A Data Base não pode ser menor que a data de vencimento!"));
            } else if (base < hoje) {
                throw rtl::Exception(QStringLiteral("A Data Base não pode ser menor que a data corrente!"));
            }
        }
        // "PM" and "PA" use the service in both modes, while "PB" uses it only for preview.
        // Printing a "PB" title therefore goes on to the slip form, and since ExecutaServico does
        // not set NovoBoletoGerado, a preview beforehand does not by itself make that print reuse
        // a slip.
        const QString tipo = TipoRemessaTitulo();
        const bool servico = imprimir ? (tipo == QLatin1String("PM") || tipo == QLatin1String("PA"))
                                      : (tipo == QLatin1String("PM") || tipo == QLatin1String("PA") ||
                                         tipo == QLatin1String("PB"));
        if (servico) {
            ExecutaServico(imprimir);
        } else if (NovoBoletoGerado) {
            FBoleto->ImprimeBoletoGerado(SequencialTitulo, !imprimir);
        } else {
            // The result is kept as the new state: false means that the next click generates
            // again, true that it only replays what was stored. The replay call above receives no
            // date, option or justification, so later edits of those do not alter the slip.
            NovoBoletoGerado = FBoleto->GerarBoleto(QStringLiteral("M"),
                                                    imprimir ? QStringLiteral("I") : QStringLiteral("V"),
                                                    opcao, dataBase, justificativa, true, true, false);
        }
        // Reached when no route has thrown. The option is frozen from here on, in keeping with a
        // stored slip whose amount no longer follows the radio group.
        rdgValorDocumento->SetEnabled(false);
        if (ImpressaoBoletoPelaTelaTituloReceber) {
            if (F_Titulo_Receber_Novo_Detalhe)
                F_Titulo_Receber_Novo_Detalhe->vErroHomologacao = FBoleto->VDivergenciaHomologacao;
            if (imprimir)
                B_Sair->Click();
            else
                Close();
        }
    } catch (const std::exception& e) {
        // An abort carries no message meant for the user. Used on its own, the dialog rethrows it
        // unchanged; driven by the list, a general text stands in for it. In the list case the
        // exception ends here, so the caller learns of the failure through InsereInconsistencia
        // and vErroHomologacao, not through a throw.
        const bool silencioso = dynamic_cast<const rtl::EAbort*>(&e) != nullptr;
        const QString texto = silencioso ? QString() : QString::fromUtf8(e.what());
        if (!ImpressaoBoletoPelaTelaTituloReceber) {
            if (silencioso) throw;
            ui::MessageDlg(texto, ui::mtError, ui::MsgDlgButtons{ui::mbOK});
            return;
        }
        if (F_Titulo_Receber_Novo_Detalhe)
            F_Titulo_Receber_Novo_Detalhe->vErroHomologacao = FBoleto->VDivergenciaHomologacao;
        if (F_Titulo_Receber_Novo)
            F_Titulo_Receber_Novo->InsereInconsistencia(
                silencioso
                    ? QStringLiteral("Ocorreu algum Erro ao Solicitar o Processo de Geração de Boletos. ")
                    : texto,
                SequencialTitulo);
        Close();
    }
}

// Order matters throughout: read the title, give it a bank number if it has none, register it,
// then read it again for printing. Exceptions outside the numbering step are not caught here and
// end in Executa's handler.
void TF_Titulo_Receber_Novo_Detalhe_Boleto::ExecutaServico(bool imprimir) {
    Reabre(Q_ParametrosPlugBoleto);
    Reabre(Q_Obs_Banco);
    Reabre(Q_SolicitaPlugBoleto);
    Q_ParametrosPlugBoleto.Close();
    Q_ParametrosPlugBoleto.SQL().SetText(FSQLPlugBoleto);
    Q_ParametrosPlugBoleto.Open();
    const QString numero =
        Q_ParametrosPlugBoleto.IsEmpty()
            ? QString()
            : Q_ParametrosPlugBoleto.FieldByName(QStringLiteral("NUMERO_TITULO_BANCO"))->AsString();
    // A lone "." counts as no number, just like blanks. Titles are gathered into a list first, so
    // the dataset is not being walked while the procedure runs on them.
    if (!Q_ParametrosPlugBoleto.IsEmpty() && (numero.trimmed().isEmpty() || numero == QLatin1String("."))) {
        QList<double> titulos;
        for (Q_ParametrosPlugBoleto.First(); !Q_ParametrosPlugBoleto.Eof(); Q_ParametrosPlugBoleto.Next())
            titulos
                << Q_ParametrosPlugBoleto.FieldByName(QStringLiteral("SEQUENCIAL_TITULO_RECEBER"))->AsFloat();
        for (double titulo : titulos) {
            // Starts a transaction only when none is open, and commits or rolls back only one it
            // started. Inside a caller's transaction the call simply joins in, and a failure
            // leaves the decision to that caller. One transaction per title keeps a failure from
            // undoing the numbers already given to others.
            const bool propria = !Data_Base().InTransaction();
            try {
                if (propria) Data_Base().StartTransaction();
                data::Query Q(&Data_Base());
                Q.SQL().Add(QStringLiteral(
                    "BEGIN VELDA_FIN.PKG_TITULO_RECEBER.GERANOSSONUMERO(:p_sequencial_titulo_receber); "
                    "END;"));
                Q.ParamByName(QStringLiteral("p_sequencial_titulo_receber"))->SetAsFloat(titulo);
                Q.ExecSQL();
                if (propria) Data_Base().Commit();
            } catch (const std::exception&) {
                // The service numbers a slip that comes without its bank number.
                if (propria && Data_Base().InTransaction()) Data_Base().Rollback();
            }
        }
        // The rows read earlier still show the missing number, so the query is run again before
        // the registration below uses it.
        Q_ParametrosPlugBoleto.Close();
        Q_ParametrosPlugBoleto.SQL().SetText(FSQLPlugBoleto);
        Q_ParametrosPlugBoleto.Open();
    }
    // Registration comes before the print query is reopened, so that ID_INTEGRACAO_PLUGBOLETO and
    // the other columns are read as they stand after this step.
    IncluiBoletosPlugBoleto(this, Q_ParametrosPlugBoleto, Q_Obs_Banco, nullptr);
    Reabre(Q_SolicitaPlugBoleto);
    const QString justificativa = mmJustificativa->Text();
    if (!imprimir) {
        ImprimeBoletosPlugBoleto(this, Q_SolicitaPlugBoleto, QStringLiteral("FINANCEIRO"), justificativa,
                                 QStringLiteral("TITULOS_RECEBER"));
        // The list is refreshed before the preview opens, and what is previewed is the title's
        // slip as FBoleto finds it by its sequence number.
        ReabreSlips();
        FBoleto->ImprimeBoletoGerado(SequencialTitulo, true);
    } else {
        // The justification goes as the origin, so the print stores no second slip.
        ImprimeBoletosPlugBoleto(this, Q_SolicitaPlugBoleto, QStringLiteral("FINANCEIRO"), QString(),
                                 justificativa);
        ImprimeLotePlugBoleto(Q_SolicitaPlugBoleto, QStringLiteral("Print"), nullptr, QString());
        ReabreSlips();
    }
}

// With a slip already generated, only the notification is made, without looking at the inputs.
// Otherwise both date and justification are required even when the date edit is locked, unlike in
// Executa, and the slip is generated first. There is no handler here, so an exception from FBoleto
// goes to the caller.
void TF_Titulo_Receber_Novo_Detalhe_Boleto::B_EnviaClick(ui::Component&) {
    if (!B_Envia->Enabled()) return;
    if (NovoBoletoGerado) {
        if (FBoleto->GerarNotificacaoEnvioBoleto(SequencialTitulo, true))
            ui::MessageDlg(QStringLiteral("Notificação de Envio de E-mail gerado com sucesso!"),
                           ui::mtInformation, ui::MsgDlgButtons{ui::mbOK});
        else
            ui::MessageDlg(
                QStringLiteral(
                    "Não foi possível gerar a notificação. Verifique se o email do destinatário para o "
                    "tipo Financeiro está preenchido!"),
                ui::mtError, ui::MsgDlgButtons{ui::mbOK});
        return;
    }
    if (edtDataBase->IsEmpty()) {
        Aviso(QStringLiteral("ATENÇÃO: É necessário informar a Data Base. Por favor verifique."));
        return;
    }
    if (mmJustificativa->Text().size() < 10) {
        Aviso(QStringLiteral(
            "ATENÇÃO: Ajustificativa deverá conter ao menos dez (10) caracteres. Por favor verifique."));
        return;
    }
    // Does not consult the remittance kind: e-mailing goes through the slip form for every title.
    // Success sets the shared state, so a later click here only sends another notification, and a
    // print outside the service route reuses this slip.
    NovoBoletoGerado = FBoleto->GerarBoleto(
        QStringLiteral("M"), QStringLiteral("N"), rdgValorDocumento->ItemIndex(),
        QVariant(QDateTime(edtDataBase->Date(), QTime(0, 0))), mmJustificativa->Text(), true, true, false);
    // Without a slip there is nothing to notify about, so the method ends here without a message
    // of its own. A notification that fails further down leaves NovoBoletoGerado true, and the
    // next click retries only the notification.
    if (!NovoBoletoGerado) return;
    if (FBoleto->GerarNotificacaoEnvioBoleto(SequencialTitulo, true))
        ui::MessageDlg(QStringLiteral("Notificação de Envio de E-mail gerado com sucesso!"),
                       ui::mtInformation, ui::MsgDlgButtons{ui::mbOK});
    else
        ui::MessageDlg(QStringLiteral("Falha ao gerar Notificação de Envio de E-mail."), ui::mtError,
                       ui::MsgDlgButtons{ui::mbOK});
}
