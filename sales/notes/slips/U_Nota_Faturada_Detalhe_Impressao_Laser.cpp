// Laser bank slips of the slip dialog: per open collection title of the selected notes, the database
// assigns the nosso número, the range of numbers is checked (a warning only), and the slip is printed by
// the gbCobranca title or, for accounts that use it, by the CobreBemX component.

#include <QDate>
#include <QDateTime>

#include "core/U_ConfiguracaoInstalacao.h"
#include "core/U_DataModule_Library.h"
#include "core/U_Utilitarios.h"
#include "core/U_VELDA.h"
#include "platform/data/Database.h"
#include "platform/data/Field.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/SysUtils.h"
#include "platform/ui/CxEditors.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Editors.h"
#include "platform/ui/GridDBGrid.h"
#include "sales/notes/slips/U_Boleto_Laser.h"
#include "sales/notes/slips/U_Nota_Faturada_Detalhe_Impressao.h"
#include "sales/notes/standalone/U_Nota_Avulsa.h"
#include "platform/rtl/Relogio.h"

namespace {

// The laser slip data of the titles of the notes; the invoiced notes reach their titles through their
// order, a typed note directly.
QString SqlBoletoLaser(bool avulsa) {
    // With OPCAO_VALOR 0, the value the print handler binds, the slip carries the title's VALOR;
    // any other value takes the amount VALOR_ABERTO returns. A null index or index 1 multiplies by
    // 1, while any other multiplies by its VALOR_INDICE at DATA_BASE, so 100.00 at an index value
    // of 5 becomes 500.00.
    const QString valor = QStringLiteral(
        "DECODE(:OPCAO_VALOR, 0, tr.VALOR, VELDA_FIN.PKG_TITULO_RECEBER.VALOR_ABERTO(tr.SEQUENCIAL_TITULO_RECEBER))\n"
        "         * CASE WHEN NVL(tr.CODIGO_INDICE, 1) <> 1 THEN VELDA_FIN.VALOR_INDICE(tr.CODIGO_INDICE, :DATA_BASE) ELSE 1 END");
    // A charge type marked 'O' prints the title's original due date; any other mark, or none,
    // prints the current one. The same expression feeds VENCIMENTO_JULIANO, so the two columns
    // always agree.
    const QString vencimento =
        QStringLiteral("DECODE(ec.IMPRESSAO_VENCIMENTO_FAT, 'O', tr.DATA_VENCIMENTO_ORIGINAL, tr.DATA_VENCIMENTO)");
    // This expression is both the printed CEP and the key of the join to the CEP table further
    // down, so the city and state always belong to the address that was chosen.
    const QString cepCliente = avulsa ? QStringLiteral("CASE WHEN cl.ENDERECO_COBRANCA IS NOT NULL THEN cl.CEP_COBRANCA ELSE cl.CEP END")
                                      : QStringLiteral("CASE WHEN TRIM(cl.ENDERECO_COBRANCA || cl.NUMERO_COBRANCA) IS NOT NULL "
                                                       "THEN cl.CEP_COBRANCA ELSE cl.CEP END");
    // Must test the same condition as cepCliente, or the slip would mix the billing street with
    // the main CEP. In invoiced mode a billing address made of blanks only counts as none, because
    // Oracle's TRIM turns it into NULL.
    const QString cobranca = avulsa ? QStringLiteral("cl.ENDERECO_COBRANCA IS NOT NULL")
                                    : QStringLiteral("TRIM(cl.ENDERECO_COBRANCA || cl.NUMERO_COBRANCA) IS NOT NULL");
    // The bank decides which number the slip shows: 'P' the order, 'N' the note, anything else the
    // title's own number. A typed note may have no order, so its mode wraps this in an NVL that
    // falls back on the title number.
    const QString numeroEscolhido = QStringLiteral(
        "DECODE(b.NUMERO_DOCUMENTO_BOLETO, 'P', pedido.NUMERO_PEDIDO, 'N', TO_CHAR(ns.NOTA_SAIDA), tr.NUMERO_TITULO)");
    // The outer SELECT gives the result the alias t, which the print handler's appended WHERE and
    // ORDER BY rely on. DISTINCT folds the repeated rows that several relation records of one
    // title and note would give. VENCIMENTO_JULIANO is the day of the year plus the last digit of
    // the year: 5 March 2024 gives 0654. VALOR_DESCONTO is a percentage of the converted value: 5
    // percent of 200.00 gives 10.00.
    QString sql = QStringLiteral(
        "SELECT * FROM (\n"
        "SELECT DISTINCT /*PRG# 4493*/ tr.SEQUENCIAL_TITULO_RECEBER, tr.DATA_EMISSAO, tr.DESCONTO, tr.DATA_DESCONTO,\n"
        "       tr.MORA_DIARIA, ccor.CODIGO_BANCO BANCO_CORRESPONDENTE, tr.SEQ_CONTA_CORRESPONDENTE,\n"
        "       %1 NUMERO_TITULO,\n"
        "       %2 DATA_VENCIMENTO,\n"
        "       %3 VALOR,\n"
        "       ROUND((%3) * NVL(tr.DESCONTO, 0) / 100, 2) VALOR_DESCONTO,\n"
        "       TO_CHAR(%2, 'DDD') || SUBSTR(TO_CHAR(%2, 'YYYY'), 4, 1) VENCIMENTO_JULIANO,\n"
        "       VELDA_FIN.PKG_REMESSA.FORMATA_CODIGO_CEDENTE(b.CODIGO_BANCO,\n"
        "         CASE WHEN NVL(b.TIPO_NUMERACAO_BOLETO, 'B') = 'B' THEN b.CODIGO_EMPRESA_BANCO ELSE cc.CODIGO_CEDENTE END)\n"
        "         || CASE WHEN NVL(b.TIPO_NUMERACAO_BOLETO, 'B') = 'B' THEN b.DIGITO_EMPRESA_BANCO ELSE cc.DIGITO_CEDENTE END\n"
        "         CODIGO_CEDENTE_FORMATADO,\n"
        "       tr.CODIGO_EMPRESA_LOCAL EMPRESA_LOCAL, emp.CODIGO_EMPRESA, emp.CGC CNPJ, emp.RAZAO_SOCIAL NOME_EMPRESA,\n"
        "       emp.EMAIL_FINANCEIRO, cl.RAZAO_SOCIAL NOME_CLIENTE, %4 CNPJ_CLIENTE, cl.TIPO_PESSOA TIPO_INSCRICAO,\n"
        "       CASE WHEN %5 THEN cl.ENDERECO_COBRANCA || ' ' || cl.NUMERO_COBRANCA ELSE cl.ENDERECO || ' ' || cl.NUMERO END ENDERECO,\n"
        "       CASE WHEN %5 THEN cl.BAIRRO_COBRANCA ELSE cl.BAIRRO END BAIRRO,\n"
        "       VELDA.SO_NUMERO(%6) CEP, cid.DESCRICAO CIDADE, cid.UF,\n"
        "       cl.CODIGO_CLIENTE || '/' || %7 CODIGO_CLIENTE_REPRESENTANTE,\n")
                      .arg(avulsa ? QStringLiteral("NVL(%1, tr.NUMERO_TITULO)").arg(numeroEscolhido) : numeroEscolhido, vencimento,
                           valor,
                           avulsa ? QStringLiteral("cl.CGC")
                                  : QStringLiteral("REPLACE(REPLACE(REPLACE(cl.CGC, '.', ''), '/', ''), '-', '')"),
                           cobranca, cepCliente,
                           avulsa ? QStringLiteral("tr.CODIGO_REPRESENTANTE") : QStringLiteral("pedido.CODIGO_REPRESENTANTE"));
    // Only the invoiced select has this column. Texto looks fields up with FindField and gives an
    // empty string when one is absent, so it can read COMPLEMENTO_CEDENTE from either select.
    if (!avulsa)
        sql += QStringLiteral(
            "       CASE WHEN ccemp.CEP IS NOT NULL THEN ccemp.CEP || ' - ' || ccemp.CIDADE || ' - ' || ccemp.UF\n"
            "            ELSE emp.CEP || ' - ' || emp.CIDADE || ' - ' || emp.UF END COMPLEMENTO_CEDENTE,\n");
    // A title with a correspondent account takes its payment place and guarantor from that account
    // and its bank; one without takes them from its own. The issuer code comes from the bank or
    // from the account according to TIPO_NUMERACAO_BOLETO, null meaning the bank.
    // DESCONTO_ABATIMENTO sums the title's type 'A' instructions and is 0, not null, when it has
    // none. VALOR_MULTA is worked on the unconverted VALOR.
    sql += QStringLiteral(
               "       tr.CODIGO_BANCO,\n"
               "       CASE WHEN tr.SEQ_CONTA_CORRESPONDENTE IS NOT NULL THEN bcor.LOCAL_PAGAMENTO ELSE b.LOCAL_PAGAMENTO END\n"
               "         LOCAL_PAGAMENTO,\n"
               "       ec.CODIGO_CARTEIRA CARTEIRA, car.CARTEIRA_IMPRESSAO, car.ESPECIE_BOLETO,\n"
               "       NVL(car.TIPO_COBRANCA_CARTEIRA, 0) TIPO_COBRANCA_CARTEIRA,\n"
               "       cc.NOME NOME_CEDENTE, cc.IMPRIME_ENDERECO_CEDENTE, cc.USO_BANCO_COBRANCA, cc.IMPRIME_DIGITO_VERIFICADOR,\n"
               "       cc.ACEITE_COBRANCA, cc.CODIGO_EMPRESA_BANCO, cc.IDENTIFICACAO_EMPRESA_COBRANCA, cc.UTILIZA_COBREBEMX,\n"
               "       CASE WHEN NVL(cc.IMPRIME_ENDERECO_CEDENTE, 0) = 1\n"
               "            THEN ccemp.ENDERECO || ',' || ccemp.NUMERO || ' - ' || ccemp.BAIRRO || ' - ' || ccemp.CIDADE\n"
               "                 || ' - ' || ccemp.UF || ' - CEP: ' || ccemp.CEP\n"
               "            ELSE %1 END ENDERECO_CEDENTE,\n"
               "       CASE WHEN tr.SEQ_CONTA_CORRESPONDENTE IS NOT NULL THEN ccor.IMPRIME_SACADOR_AVALISTA\n"
               "            ELSE cc.IMPRIME_SACADOR_AVALISTA END IMPRIME_SACADOR_AVALISTA,\n"
               "       CASE WHEN tr.SEQ_CONTA_CORRESPONDENTE IS NOT NULL THEN ccor.SACADOR_AVALISTA ELSE cc.SACADOR_AVALISTA END\n"
               "         SACADOR_AVALISTA,\n"
               "       CASE WHEN NVL(b.TIPO_NUMERACAO_BOLETO, 'B') = 'B' THEN b.CODIGO_EMPRESA_BANCO ELSE cc.CODIGO_CEDENTE END\n"
               "         CODIGO_CEDENTE,\n"
               "       CASE WHEN NVL(b.TIPO_NUMERACAO_BOLETO, 'B') = 'B' THEN b.DIGITO_EMPRESA_BANCO ELSE cc.DIGITO_CEDENTE END\n"
               "         DIGITO_CEDENTE,\n"
               "       cc.SEQUENCIAL_CONTA_CORRENTE SEQ_CONTA_CORRENTE_DEFAULT, cc.NUMERO_CONTA CONTA_CORRENTE_DEFAULT,\n"
               "       cc.DIGITO DIGITO_CONTA_CORRENTE_DEFAULT, cc.ID_TIPO_CONTA TIPO_CONTA,\n"
               "       ec.MULTA, ROUND(tr.VALOR * NVL(tr.MULTA, 0) / 100, 2) VALOR_MULTA,\n"
               "       ns.NOTA_SAIDA, ns.SEQUENCIAL_NOTA_SAIDA,\n"
               "       NVL((SELECT SUM(%3)\n"
               "              FROM VELDA_FIN.INSTRUCAO_TITULO it\n"
               "              JOIN VELDA_FIN.INSTRUCAO_COBRANCA ic ON ic.CODIGO_INSTRUCAO_COBRANCA = it.CODIGO_INSTRUCAO_COBRANCA\n"
               "             WHERE it.SEQUENCIAL_TITULO_RECEBER = tr.SEQUENCIAL_TITULO_RECEBER AND ic.CAMPO_MODIFICACAO = 'A'%2), 0)\n"
               "         DESCONTO_ABATIMENTO,\n"
               "       NVL(ec.TIPO_IDENTIFICADOR_BOLETO, 4) TIPO_IDENTIFICADOR_BOLETO, NVL(ec.COBRANCA_REGISTRADA, 1) COBRANCA_REGISTRADA,\n"
               "       VELDA_FIN.PARCELA(tr.SEQUENCIAL_TITULO_RECEBER) PARCELA, ec.ID_ESPECIE_COBRANCA, NVL(cc.CIP, '000') CIP,\n"
               "       NVL(DECODE(b.NUMERO_DOCUMENTO_BOLETO,\n"
               "                  'P', (SELECT MIN(pd.NUMERO_PEDIDO) FROM VELDA_FIN.RELACIONAMENTO_TITULO_RECEBER rp\n"
               "                          JOIN VELDA_VEN.PEDIDO pd ON pd.SEQUENCIAL_PEDIDO = rp.SEQUENCIAL_PEDIDO\n"
               "                         WHERE rp.SEQUENCIAL_TITULO_RECEBER = tr.SEQUENCIAL_TITULO_RECEBER),\n"
               "                  'N', (SELECT TO_CHAR(MIN(nd.NOTA_SAIDA)) FROM VELDA_FIN.RELACIONAMENTO_TITULO_RECEBER rn\n"
               "                          JOIN VELDA_MAT.NOTA_SAIDA nd ON nd.SEQUENCIAL_NOTA_SAIDA = rn.SEQUENCIAL_NOTA_SAIDA\n"
               "                         WHERE rn.SEQUENCIAL_TITULO_RECEBER = tr.SEQUENCIAL_TITULO_RECEBER)),\n"
               "           tr.NUMERO_TITULO) NUMERO_DOCUMENTO\n"
               "  FROM VELDA_MAT.NOTA_SAIDA ns\n")
               .arg(avulsa ? QStringLiteral("emp.ENDERECO || ', ' || emp.NUMERO || ' ' || emp.BAIRRO")
                           : QStringLiteral("CASE WHEN ccemp.ENDERECO IS NOT NULL\n"
                                            "                 THEN ccemp.ENDERECO || ', ' || ccemp.NUMERO || ' ' || ccemp.BAIRRO\n"
                                            "                 ELSE emp.ENDERECO || ', ' || emp.NUMERO || ' ' || emp.BAIRRO END"),
                    avulsa ? QString() : QStringLiteral(" AND ic.TIPO_COMPLEMENTO = 'N'"),
                    ValorTextoSQL(QStringLiteral("it.COMPLEMENTO")));
    // An invoiced note finds its titles through its order, which may have several notes. A
    // relation that names a note counts for that note only; one without a note counts for all of
    // them. With notes 10 and 11 on one order, a title tied to 10 appears only under 10, and a
    // title with no note appears under both.
    sql += avulsa ? QStringLiteral("  JOIN VELDA_FIN.RELACIONAMENTO_TITULO_RECEBER rel ON rel.SEQUENCIAL_NOTA_SAIDA = ns.SEQUENCIAL_NOTA_SAIDA\n")
                  : QStringLiteral("  JOIN VELDA_FIN.RELACIONAMENTO_TITULO_RECEBER rel ON rel.SEQUENCIAL_PEDIDO = ns.SEQUENCIAL_PEDIDO\n"
                                   "   AND NVL(rel.SEQUENCIAL_NOTA_SAIDA, ns.SEQUENCIAL_NOTA_SAIDA) = ns.SEQUENCIAL_NOTA_SAIDA\n");
    // A title without an account of its own uses its bank's default account. The account joins are
    // outer so that a title with neither still comes back with a null CONTA_CORRENTE_DEFAULT,
    // which the print handler tests to explain the problem instead of finding no slips. Settled
    // titles (DATA_BAIXA filled) and charge types other than 'CO' are left out.
    sql += QStringLiteral(
        "  JOIN VELDA_FIN.TITULO_RECEBER tr ON tr.SEQUENCIAL_TITULO_RECEBER = rel.SEQUENCIAL_TITULO_RECEBER\n"
        "  JOIN VELDA_FIN.ESPECIE_COBRANCA ec ON ec.ID_ESPECIE_COBRANCA = tr.ID_ESPECIE_COBRANCA\n"
        "  JOIN VELDA_FIN.BANCO b ON b.CODIGO_BANCO = tr.CODIGO_BANCO\n"
        "  LEFT JOIN VELDA_FIN.CONTA_CORRENTE cc\n"
        "    ON cc.SEQUENCIAL_CONTA_CORRENTE = NVL(tr.SEQUENCIAL_CONTA_CORRENTE, b.SEQUENCIAL_CONTA_CORRENTE)\n"
        "  LEFT JOIN VELDA_FIN.CONTA_CORRENTE ccor ON ccor.SEQUENCIAL_CONTA_CORRENTE = tr.SEQ_CONTA_CORRESPONDENTE\n"
        "  LEFT JOIN VELDA_FIN.BANCO bcor ON bcor.CODIGO_BANCO = ccor.CODIGO_BANCO\n"
        "  LEFT JOIN VELDA_FIN.CARTEIRA car ON car.CODIGO_CARTEIRA = ec.CODIGO_CARTEIRA\n"
        "  JOIN VELDA_FIS.EMPRESA emp ON emp.CODIGO_EMPRESA = tr.CODIGO_EMPRESA\n"
        "  LEFT JOIN VELDA_FIS.EMPRESA ccemp ON ccemp.CODIGO_EMPRESA = cc.CODIGO_EMPRESA\n"
        "  JOIN VELDA_FIN.CLIENTE cl ON cl.CODIGO_CLIENTE = tr.CODIGO_CLIENTE\n"
        "  LEFT JOIN VELDA_FIN.CEP cep ON cep.CEP = %1\n"
        "  LEFT JOIN VELDA_FIN.CIDADE cid ON cid.ID_CIDADE = cep.CODIGO_CIDADE\n"
        "  LEFT JOIN VELDA_VEN.PEDIDO pedido ON pedido.SEQUENCIAL_PEDIDO = ns.SEQUENCIAL_PEDIDO\n"
        " WHERE ec.TIPO = 'CO' AND tr.DATA_BAIXA IS NULL AND (:BANCO = 0 OR tr.CODIGO_BANCO = :BANCO)\n"
        ") t\n")
               .arg(cepCliente);
    return sql;
}

// Gives an empty string for a column the query lacks, so it suits columns that exist in only one
// of the two selects. The helpers below use FieldByName and need the column to be there.
QString Texto(data::Query& q, const char* campo) {
    data::Field* f = q.FindField(QLatin1String(campo));
    return f ? f->AsString() : QString();
}
double Numero(data::Query& q, const char* campo) {
    return q.FieldByName(QLatin1String(campo))->AsFloat();
}
bool Nulo(data::Query& q, const char* campo) {
    return q.FieldByName(QLatin1String(campo))->IsNull();
}
// A null column comes back as an invalid QDateTime, not as some default date, so the caller has to
// test for null before formatting it.
QDateTime Data(data::Query& q, const char* campo) {
    data::Field* f = q.FieldByName(QLatin1String(campo));
    return f->IsNull() ? QDateTime() : f->AsDateTime();
}

// Returns the query closed and attached to the shared database; the caller owns it, binds its
// parameters and opens it.
std::unique_ptr<data::Query> Consulta(const char* nome, const QString& sql) {
    auto q = std::make_unique<data::Query>(&Data_Base(), nome);
    q->SQL().SetText(sql);
    return q;
}

}  // namespace

// Creates the support queries the laser path works with, all closed; it must run before the laser
// button is used. The two slip queries get their text again on each print from sql_boleto_laser or
// sql_boleto_avulso, so those strings must by then hold a complete select that ends in the alias
// t.
void TF_Nota_Faturada_Detalhe_Impressao::CriaConsultasLaser() {
    Q_Impressao_Boleto_Laser = Consulta("Q_Impressao_Boleto_Laser", SqlBoletoLaser(false));
    Q_Impressao_Boleto_Avulsa_Laser = Consulta("Q_Impressao_Boleto_Avulsa_Laser", SqlBoletoLaser(true));
    // Builds one half of the agency query. Both halves must list the same ten columns in the same
    // order for the UNION ALL; each fills its own five and leaves NULL in the other five.
    auto agencia = [](const char* sufixo, const char* parametro, bool primeiro) {
        QStringList colunas;
        for (const char* c : {"CODIGO_AGENCIA", "DIGITO_AGENCIA", "NUMERO_CONTA", "DIGITO_CONTA", "PREFIXO_BOLETO"}) {
            // The number in the agency record wins; AGENCIA on the account itself serves accounts
            // not linked to an agency record.
            const QString expr = QLatin1String(c) == QLatin1String("CODIGO_AGENCIA")   ? QStringLiteral("NVL(a.NUMERO_AGENCIA, c.AGENCIA)")
                                 : QLatin1String(c) == QLatin1String("DIGITO_AGENCIA") ? QStringLiteral("a.DIGITO")
                                 : QLatin1String(c) == QLatin1String("NUMERO_CONTA")   ? QStringLiteral("c.NUMERO_CONTA")
                                 : QLatin1String(c) == QLatin1String("DIGITO_CONTA")   ? QStringLiteral("c.DIGITO")
                                                                                       : QStringLiteral("c.PREFIXO_BOLETO");
            // With primeiro true the value goes to the _DEFAULT column and NULL to its
            // _CORRESPONDENTE twin; with false it is the other way round.
            colunas << (primeiro ? expr : QStringLiteral("NULL")) + QLatin1Char(' ') + QLatin1String(c) + QStringLiteral("_DEFAULT");
            colunas << (primeiro ? QStringLiteral("NULL") : expr) + QLatin1Char(' ') + QLatin1String(c) + QStringLiteral("_CORRESPONDENTE");
        }
        (void)sufixo;
        return QStringLiteral("SELECT %1 FROM VELDA_FIN.CONTA_CORRENTE c LEFT JOIN VELDA_FIN.AGENCIA a "
                              "ON a.SEQUENCIAL_AGENCIA = c.SEQUENCIAL_AGENCIA WHERE c.SEQUENCIAL_CONTA_CORRENTE = :%2")
            .arg(colunas.join(QStringLiteral(", ")), QLatin1String(parametro));
    };
    // MAX ignores nulls, so it folds the two half-filled rows into one. A default row (1234, NULL)
    // and a correspondent row (NULL, 55) become (1234, 55).
    QStringList maximos;
    for (const char* c : {"CODIGO_AGENCIA", "DIGITO_AGENCIA", "NUMERO_CONTA", "DIGITO_CONTA", "PREFIXO_BOLETO"})
        for (const char* s : {"_DEFAULT", "_CORRESPONDENTE"})
            maximos << QStringLiteral("MAX(%1%2) %1%2").arg(QLatin1String(c), QLatin1String(s));
    // An aggregate without GROUP BY always returns exactly one row. A title without a
    // correspondent account therefore still gives its default agency, with the _CORRESPONDENTE
    // columns null.
    Q_AgenciaBoleto = Consulta("Q_AgenciaBoleto", QStringLiteral("SELECT /*PRG# 4493*/ %1 FROM (\n%2\nUNION ALL\n%3\n)")
                                                      .arg(maximos.join(QStringLiteral(", ")),
                                                           agencia("_DEFAULT", "SEQUENCIAL_CONTA_CORRENTE", true),
                                                           agencia("_CORRESPONDENTE", "SEQ_CONTA_CORRESPONDENTE", false)));
    Q_DadosCedente = Consulta("Q_DadosCedente", QStringLiteral(
        "SELECT /*PRG# 4493*/ RAZAO_SOCIAL CEDENTE, CGC, ENDERECO, CEP, BAIRRO, CIDADE, UF FROM VELDA_FIS.EMPRESA\n"
        " WHERE CODIGO_EMPRESA = :EMPRESA"));
    // The account's observation wins when it holds more than blanks and line breaks; otherwise the
    // bank's is used. The account is matched in the outer join and not in the WHERE, so a null or
    // unknown account still leaves the bank's row.
    Q_Observacao_Banco = Consulta("Q_Observacao_Banco", QStringLiteral(
        "SELECT /*PRG# 4493*/ CASE WHEN VELDA.RETIRA_ESPACOS_ENTER(c.OBSERVACAO_BOLETO) IS NOT NULL\n"
        "                         THEN c.OBSERVACAO_BOLETO ELSE b.OBSERVACAO_BOLETO END OBSERVACAO_BOLETO\n"
        "  FROM VELDA_FIN.BANCO b LEFT JOIN VELDA_FIN.CONTA_CORRENTE c ON c.SEQUENCIAL_CONTA_CORRENTE = :SEQUENCIAL_CONTA_CORRENTE\n"
        " WHERE b.CODIGO_BANCO = :BANCO"));
    Q_ParametrosFinanceiro = Consulta("Q_ParametrosFinanceiro", QStringLiteral(
        "SELECT /*PRG# 4493*/ IMPRIME_COMPROVANTE_ENTREGA, CAMINHO_IMAGENS_COBREBEMX FROM VELDA_FIN.PARAMETROS\n"
        " WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA"));
}

// Checks the input, stores the selected notes under key 0, opens the slip data for them and asks
// for the release of every note. Only then does it number and print title by title, so each
// refusal up to that point leaves no number used.
void TF_Nota_Faturada_Detalhe_Impressao::B_ImpressaoLaserClick() {
    // 1.-2.
    if (CurrencyEdit1->Value() == 0) {
        ui::ShowMessage(QStringLiteral("Não é possível imprimir os boletos para o banco 000!!!"));
        return;
    }
    if (!Q_Nota.Active() || DBGrid1->SelectedRows.Count() == 0) {
        ui::MessageBox(QStringLiteral("Selecione alguma Nota para poder imprimir o boleto!!!"), QStringLiteral(".:: Advertência ::."),
                       ui::MB_OK | ui::MB_ICONWARNING);
        return;
    }
    // 3. The selected notes under selection 0 (the text list is kept for the layouts that read it).
    clausula_in.clear();
    // Must come before the inserts: the slip query reads everything stored under key 0, so notes
    // left from an earlier run would be printed along with this selection.
    LimpaClausulaIn(0);
    // The grid can only say whether its current row is selected, so the whole list is walked and
    // the dataset cursor moves with it.
    for (Q_Nota.First(); !Q_Nota.Eof(); Q_Nota.Next()) {
        if (!DBGrid1->SelectedRows.CurrentRowSelected()) continue;
        const QVariant nota = Q_Nota.FieldByName(QStringLiteral("SEQUENCIAL_NOTA_SAIDA"))->Value();
        InsereClausulaIn(0, nota);
        // The comma goes in before every note but the first, so notes 10 and 11 give "10,11" with
        // nothing trailing.
        if (!clausula_in.isEmpty()) clausula_in += QLatin1Char(',');
        clausula_in += QString::number(nota.toLongLong());
    }
    // The selection stands on its own: a print that stops holds no transaction.
    Data_Base().CommitAtOnce();
    // 4. The slip data of the mode.
    data::Query& t = F_Nota_Avulsa ? *Q_Impressao_Boleto_Avulsa_Laser : *Q_Impressao_Boleto_Laser;
    // The query is closed before its text is replaced, and the parameters are bound after that,
    // because they belong to the new text. The appended filter finds the notes by key 0, so the
    // statement stays the same size however many are selected.
    t.Close();
    t.SQL().SetText((F_Nota_Avulsa ? sql_boleto_avulso : sql_boleto_laser) +
                    QStringLiteral(" WHERE t.sequencial_nota_saida in ( SELECT NUMERO FROM VELDA.CLAUSULA_IN WHERE CHAVE = 0) ") +
                    QStringLiteral(" ORDER BY t.nota_saida "));
    // Bank 0 would switch the filter off and bring every bank's titles; the check at the top of
    // this method has already refused it.
    t.ParamByName(QStringLiteral("BANCO"))->SetAsFloat(CurrencyEdit1->Value());
    // The date is bound at midnight. Without a date the parameter is null, which matters only to
    // titles whose value is converted by an index.
    if (DataBase->Date().isValid())
        t.ParamByName(QStringLiteral("DATA_BASE"))->SetAsDateTime(QDateTime(DataBase->Date(), QTime()));
    else
        t.ParamByName(QStringLiteral("DATA_BASE"))->Clear();
    // 0 selects the title's full VALOR rather than its open amount.
    t.ParamByName(QStringLiteral("OPCAO_VALOR"))->SetAsInteger(0);
    t.Open();
    // 5.
    if (t.IsEmpty()) {
        ui::MessageDlg(QStringLiteral("Não há boletos a serem impressos para este banco!"), ui::mtError, ui::MsgDlgButtons{ui::mbOK});
        return;
    }
    // Null here means that neither the title nor its bank points to an existing account; without
    // one there is no agency, account number or issuer code to print.
    if (Nulo(t, "CONTA_CORRENTE_DEFAULT")) {
        ui::MessageDlg(QStringLiteral("Não existe Conta Corrente cadastrada no título e nenhuma conta default neste banco!"),
                       ui::mtError, ui::MsgDlgButtons{ui::mbOK});
        return;
    }
    // 6.
    Q_ParametrosFinanceiro->Close();
    Q_ParametrosFinanceiro->ParamByName(QStringLiteral("CODIGO_EMPRESA"))->SetValue(t.FieldByName(QStringLiteral("CODIGO_EMPRESA"))->Value());
    Q_ParametrosFinanceiro->Open();
    // 7. Every note of the run must have its slips released before any number is assigned.
    std::vector<double> notas;
    // Several titles can share a note, so the notes are reduced to distinct ones and the release
    // is asked once for each: rows 10, 10, 11 ask for 10 and 11. The keys are whole numbers, so
    // comparing them as doubles is exact.
    for (t.First(); !t.Eof(); t.Next()) {
        const double nota = Numero(t, "SEQUENCIAL_NOTA_SAIDA");
        if (std::find(notas.begin(), notas.end(), nota) == notas.end()) notas.push_back(nota);
    }
    // One note refused ends the whole run, including the notes already released, and nothing has
    // been numbered yet.
    for (double nota : notas)
        if (!BoletosNotaLiberados(nota)) return;
    // ImprimeTituloLaser reads the current row of t, so t has to stay open and on that row until
    // the call returns.
    for (t.First(); !t.Eof(); t.Next()) ImprimeTituloLaser(t);
    // 8.
    Q_Nota.Close();
    // Reopened so that the list shows the notes as they stand after the run.
    Q_Nota.Open();
}

// Numbers and prints the title on the current row of t. It leaves the title, its banks and its
// number in members that ObservacaoBanco, PreencheGbBoleto and ImprimeCobreBemX read, so none of
// those can be called without the steps here having run for the same title.
void TF_Nota_Faturada_Detalhe_Impressao::ImprimeTituloLaser(data::Query& t) {
    // 1.
    Seq_Titulo = t.FieldByName(QStringLiteral("SEQUENCIAL_TITULO_RECEBER"))->Value();
    Codigo_Banco = t.FieldByName(QStringLiteral("CODIGO_BANCO"))->Value();
    // Null when the title has no correspondent account; later steps use this null to choose
    // between the title's own bank and the correspondent.
    Banco_Correspondente = t.FieldByName(QStringLiteral("BANCO_CORRESPONDENTE"))->Value();
    conta_correspondente = t.FieldByName(QStringLiteral("SEQ_CONTA_CORRESPONDENTE"))->Value();
    // 2.
    Q_AgenciaBoleto->Close();
    Q_AgenciaBoleto->ParamByName(QStringLiteral("SEQUENCIAL_CONTA_CORRENTE"))
        ->SetValue(t.FieldByName(QStringLiteral("SEQ_CONTA_CORRENTE_DEFAULT"))->Value());
    // A null account matches no row in its half of the query, which leaves the correspondent
    // columns null.
    Q_AgenciaBoleto->ParamByName(QStringLiteral("SEQ_CONTA_CORRESPONDENTE"))->SetValue(conta_correspondente);
    Q_AgenciaBoleto->Open();
    Q_Parametros.Close();
    // The parameters follow the company that owns the title, while the issuer data below follows
    // EMPRESA_LOCAL, which may be another company.
    Q_Parametros.ParamByName(QStringLiteral("codigo_empresa"))->SetValue(t.FieldByName(QStringLiteral("CODIGO_EMPRESA"))->Value());
    Q_Parametros.Open();
    // The billing method E prints companies 1 and 2 as their trading companies 3 and 4.
    int local = t.FieldByName(QStringLiteral("EMPRESA_LOCAL"))->AsInteger();
    if (Metodo_Faturamento == QLatin1String("METODO_E")) local = local == 1 ? 3 : local == 2 ? 4 : local;
    Q_DadosCedente->Close();
    Q_DadosCedente->ParamByName(QStringLiteral("EMPRESA"))->SetAsInteger(local);
    Q_DadosCedente->Open();
    // 3. The nosso número, committed on its own: a bank number is never given twice.
    NumeroBoletoTitulo = GeraNossoNumeroTitulo(Seq_Titulo);
    // 4. The range of the bank or account that numbers: a warning only.
    if (Banco_Correspondente.isNull() || !Banco_Correspondente.isValid()) {
        // banco_NN and sequencial_conta must be a matching pair: both of the title's own bank, or
        // both of the correspondent. ObservacaoBanco also reads sequencial_conta, so this choice
        // decides whose observation text is printed.
        banco_NN = Codigo_Banco;
        sequencial_conta = t.FieldByName(QStringLiteral("SEQ_CONTA_CORRENTE_DEFAULT"))->Value();
    } else {
        banco_NN = Banco_Correspondente;
        sequencial_conta = conta_correspondente;
    }
    // The result is not used: the title already has its number, so an exhausted range warns the
    // user but still prints.
    AcabouFaixaNN(banco_NN, sequencial_conta);
    // 5.
    if (t.FieldByName(QStringLiteral("UTILIZA_COBREBEMX"))->AsInteger() == 1) {
        // For bank 104 the component gets the number without its first character: "14000000012"
        // goes on as "4000000012". The gbCobranca path keeps the number whole.
        if (Codigo_Banco.toInt() == 104) NumeroBoletoTitulo = NumeroBoletoTitulo.mid(1);
        ImprimeCobreBemX(t);
        return;
    }
    // Filling the title also stores the kept copy of the slip, so the copy exists before the
    // printer is involved.
    PreencheGbBoleto(t);
    gbBoleto.Imprimir();
}

// Reads the account from sequencial_conta and the title from Seq_Titulo, so both must already be
// set for this title. The parameter banco hides the member of the same name. With no text it
// returns an invalid QVariant, which callers detect with isNull.
QVariant TF_Nota_Faturada_Detalhe_Impressao::ObservacaoBanco(data::Query& t, const QVariant& banco) {
    Q_Observacao_Banco->Close();
    Q_Observacao_Banco->ParamByName(QStringLiteral("BANCO"))->SetValue(banco);
    Q_Observacao_Banco->ParamByName(QStringLiteral("SEQUENCIAL_CONTA_CORRENTE"))->SetValue(sequencial_conta);
    Q_Observacao_Banco->Open();
    if (Q_Observacao_Banco->IsEmpty() || Q_Observacao_Banco->FieldByName(QStringLiteral("OBSERVACAO_BOLETO"))->IsNull()) return {};
    QString texto = Q_Observacao_Banco->FieldByName(QStringLiteral("OBSERVACAO_BOLETO"))->AsString();
    // Replaces every occurrence of the marker in texto. An empty value removes the marker, so it
    // never reaches the paper.
    auto troca = [&texto](const char* marca, const QString& valor) {
        texto = rtl::StringReplace(texto, QLatin1String(marca), valor, rtl::rfReplaceAll);
    };
    // Returns the first column of the first row for the current title. A query that finds nothing
    // or raises an rtl::Exception gives an empty string, so a marker that can't be filled is left
    // blank instead of stopping the slip.
    auto valor = [this](const QString& sql) {
        try {
            data::Query q(&Data_Base(), QStringLiteral("Q_Marcador"));
            q.SQL().SetText(sql);
            q.ParamByName(QStringLiteral("titulo"))->SetValue(Seq_Titulo);
            q.Open();
            return q.IsEmpty() ? QString() : q.Fields(0)->AsString();
        } catch (const rtl::Exception&) {
            return QString();
        }
    };
    // A title can belong to several notes; the ORDER BY makes the one with the lowest sequence the
    // number printed.
    troca("<numero nota>", valor(QStringLiteral(
                              "SELECT N.NOTA_SAIDA FROM VELDA_FIN.RELACIONAMENTO_TITULO_RECEBER R JOIN VELDA_MAT.NOTA_SAIDA N "
                              "ON N.SEQUENCIAL_NOTA_SAIDA = R.SEQUENCIAL_NOTA_SAIDA WHERE R.SEQUENCIAL_TITULO_RECEBER = :titulo "
                              "ORDER BY R.SEQUENCIAL_NOTA_SAIDA")));
    // Same rule as for the note: of several orders, the one with the lowest sequence is printed.
    troca("<numero pedido>", valor(QStringLiteral(
                                "SELECT P.NUMERO_PEDIDO FROM VELDA_FIN.RELACIONAMENTO_TITULO_RECEBER R JOIN VELDA_VEN.PEDIDO P "
                                "ON P.SEQUENCIAL_PEDIDO = R.SEQUENCIAL_PEDIDO WHERE R.SEQUENCIAL_TITULO_RECEBER = :titulo "
                                "ORDER BY R.SEQUENCIAL_PEDIDO")));
    troca("<codigo cliente>", valor(QStringLiteral(
                                 "SELECT CODIGO_CLIENTE FROM VELDA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = :titulo")));
    troca("<codigo agente>", valor(QStringLiteral(
                                "SELECT CODIGO_REPRESENTANTE FROM VELDA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = :titulo")));
    // The marker stands for a whole phrase with its own leading space, not just an amount, so
    // without an allowance the sentence disappears and no zero is printed.
    const double abatimento = Numero(t, "DESCONTO_ABATIMENTO");
    troca("<valor abatimento>", abatimento > 0 ? QStringLiteral(" Conceder Abatimento de R$") +
                                                     rtl::FormatFloat(QStringLiteral(",0.00"), abatimento) +
                                                     QStringLiteral(" sobre o Valor do Título")
                                               : QString());
    // An amount, not a rate: the select has already worked it out, so 2 percent of 150.00 arrives
    // as 3. It is written without padded decimals.
    troca("<valor_multa>", rtl::FloatToStr(Numero(t, "VALOR_MULTA")));
    return texto;
}

// Gathers the title's data and this dialog's rules into one structure, has PreencheBoletoLaser
// turn them into gbBoleto, and stores the result as the title's kept slip. The caller prints.
void TF_Nota_Faturada_Detalhe_Impressao::PreencheGbBoleto(data::Query& t) {
    // The support queries are open for this title and it is numbered (ImprimeTituloLaser).
    const bool correspondente320 = Banco_Correspondente.isValid() && !Banco_Correspondente.isNull() &&
                                   Banco_Correspondente.toLongLong() == 320;
    // The structure holds plain pointers to queries the dialog owns, so they have to stay open and
    // alive while PreencheBoletoLaser uses it.
    DadosBoletoLaser d;
    d.DadosCedente = Q_DadosCedente.get();
    d.AgenciaBoleto = Q_AgenciaBoleto.get();
    d.ParametrosFinanceiro = Q_ParametrosFinanceiro.get();
    d.NossoNumero = NumeroBoletoTitulo;
    // Only correspondent 320 brings its own bank's observation here; with any other, the title's
    // bank supplies it. The CobreBemX path differs and uses whichever correspondent the title has.
    const QVariant texto = ObservacaoBanco(t, correspondente320 ? Banco_Correspondente : Codigo_Banco);
    if (!texto.isNull()) d.Observacao = texto.toString();
    d.Metodo_Faturamento = Metodo_Faturamento;
    d.Calculo_Mora = Calculo_Mora;
    // The allowance is taken only when the company's parameter is 1; a company without a parameter
    // row counts as not taking it.
    d.DescontoAbatimento =
        !Q_Parametros.IsEmpty() && Q_Parametros.FieldByName(QStringLiteral("DESCONTO_ABATIMENTO_BOLETO"))->AsInteger() == 1;
    d.CnpjAvalista = Texto(t, "CNPJ");
    // This dialog's own rules.
    d.LinhaEmBranco = QStringLiteral("  ");
    d.AbatimentoNoMetodoC = true;
    PreencheBoletoLaser(gbBoleto, t, d);
    // The title was numbered again: the new number's slip replaces its kept one (typed line and PDF)
    // before it goes to the printer.
    GuardaBoletoImpresso(gbBoleto, Seq_Titulo, t.FieldByName(QStringLiteral("VALOR"))->Value(), d.Observacao);
}

// Prints the title through the component: loads the account, the image and layout settings, then
// one document, checks the number, stores the kept copy and prints. ImprimeTituloLaser has already
// numbered the title, so the aborts in here leave that number assigned.
void TF_Nota_Faturada_Detalhe_Impressao::ImprimeCobreBemX(data::Query& t) {
    // 1.
    CobreBemX = cobranca::CriaCobreBemX(QStringLiteral("CobreBemX.ContaCorrente"));
    // Each title gets a new component, which replaces the previous one, so this reference is good
    // only until the next title.
    cobranca::ContaCorrente& c = *CobreBemX;
    // 2.1 The image folder of the title's own company.
    Q_ParametrosFinanceiro->Close();
    Q_ParametrosFinanceiro->ParamByName(QStringLiteral("CODIGO_EMPRESA"))->SetValue(t.FieldByName(QStringLiteral("CODIGO_EMPRESA"))->Value());
    Q_ParametrosFinanceiro->Open();
    if (Q_ParametrosFinanceiro->IsEmpty() || Q_ParametrosFinanceiro->FieldByName(QStringLiteral("CAMINHO_IMAGENS_COBREBEMX"))->IsNull()) {
        ui::MessageDlg(QStringLiteral("É necessário informar o caminho das imagens nos Parâmetros Financeiro! "), ui::mtError,
                       ui::MsgDlgButtons{ui::mbOK});
        rtl::Abort();
    }
    // 2.2-2.6 The account.
    data::Query& agencia = *Q_AgenciaBoleto;
    // Bound to the same two accounts as in ImprimeTituloLaser; only the _DEFAULT columns are read
    // from it here.
    agencia.Close();
    agencia.ParamByName(QStringLiteral("SEQUENCIAL_CONTA_CORRENTE"))->SetValue(t.FieldByName(QStringLiteral("SEQ_CONTA_CORRENTE_DEFAULT"))->Value());
    agencia.ParamByName(QStringLiteral("SEQ_CONTA_CORRESPONDENTE"))->SetValue(t.FieldByName(QStringLiteral("SEQ_CONTA_CORRESPONDENTE"))->Value());
    agencia.Open();
    c.CodigoAgencia = Texto(agencia, "CODIGO_AGENCIA_DEFAULT");
    // Agency 1234 with digit 5 becomes "1234-5". A blank digit keeps the plain "1234", with no
    // hyphen left at the end.
    if (!Texto(agencia, "DIGITO_AGENCIA_DEFAULT").trimmed().isEmpty())
        c.CodigoAgencia = Texto(agencia, "CODIGO_AGENCIA_DEFAULT") + QLatin1Char('-') + Texto(agencia, "DIGITO_AGENCIA_DEFAULT");
    c.NumeroContaCorrente = Texto(t, "CONTA_CORRENTE_DEFAULT") + QLatin1Char('-') + Texto(t, "DIGITO_CONTA_CORRENTE_DEFAULT");
    c.CodigoCedente = Texto(t, "CODIGO_CEDENTE_FORMATADO").trimmed();
    c.InicioNossoNumero = QStringLiteral("1");
    c.FimNossoNumero = QStringLiteral("4");
    c.ProximoNossoNumero = QStringLiteral("2");
    // 2.7 E-mail defaults: the login and the maker's addresses are the installation's settings.
    auto& email = c.PadroesBoleto.PadroesBoletoEmail;
    email.SMTP.Servidor = QStringLiteral("localhost");
    email.SMTP.Porta = 25;
    email.SMTP.Usuario = LeConfiguracaoInstalacao("CORVANA_COBREBEMX_USUARIO", QStringLiteral("CobreBemX"), QStringLiteral("Usuario"));
    email.SMTP.Senha = LeConfiguracaoInstalacao("CORVANA_COBREBEMX_SENHA", QStringLiteral("CobreBemX"), QStringLiteral("Senha"));
    email.URLImagensCodigoBarras =
        LeConfiguracaoInstalacao("CORVANA_COBREBEMX_URL_IMAGENS", QStringLiteral("CobreBemX"), QStringLiteral("UrlImagens"));
    email.URLLogotipo = LeConfiguracaoInstalacao("CORVANA_COBREBEMX_URL_LOGOTIPO", QStringLiteral("CobreBemX"), QStringLiteral("UrlLogotipo"));
    email.PadroesEmail.Assunto = QStringLiteral("Boleto de Cobrança");
    email.PadroesEmail.EmailFrom.Endereco = Texto(t, "EMAIL_FINANCEIRO");
    email.PadroesEmail.EmailFrom.Nome = Texto(t, "NOME_EMPRESA");
    email.PadroesEmail.FormaEnvio = 0;
    // 2.8 Images and logo.
    CaminhoExe = Q_ParametrosFinanceiro->FieldByName(QStringLiteral("CAMINHO_IMAGENS_COBREBEMX"))->AsString();
    // The file name is appended directly to this folder, so the trailing backslash is added when
    // the parameter lacks it and not doubled when it is there.
    if (!CaminhoExe.endsWith(QLatin1Char('\\'))) CaminhoExe += QLatin1Char('\\');
    auto& impresso = c.PadroesBoleto.PadroesBoletoImpresso;
    impresso.CaminhoImagensCodigoBarras = CaminhoExe;
    // From here CaminhoExe is the logo's full path and no longer the folder, so the barcode image
    // folder has to be taken from it first.
    CaminhoExe += QStringLiteral("BannerCBX.gif");
    impresso.ArquivoLogotipo = CaminhoExe;
    impresso.MargemSuperior = 3;
    // 3. The document.
    c.DocumentosCobranca.Clear();
    // The layout is looked up by the title's own bank, even when a correspondent bank numbers the
    // slip.
    const QVariant modelo = BuscaValorCampo(QStringLiteral("VELDA_FIN.BANCO"), QStringLiteral("HTML_BOLETO_COBREBEMX"),
                                            QStringLiteral("CODIGO_BANCO"), t.FieldByName(QStringLiteral("CODIGO_BANCO"))->Value());
    // A bank with its own HTML gets the customised receipt; a null or empty value falls back to
    // the booklet layout with the receipt on top.
    if (!modelo.toString().isEmpty()) {
        impresso.LayoutBoleto = QStringLiteral("PadraoReciboPersonalizado");
        impresso.HTMLReciboPersonalizado = modelo.toString();
    } else {
        impresso.LayoutBoleto = QStringLiteral("CarnetReciboTopo");
    }
    // d refers to the entry inside the component's list, so what is set on it below is what
    // ImprimeBoletosSemPreview prints.
    cobranca::DocumentoCobranca& d = c.DocumentosCobranca.Add();
    d.NumeroDocumento = Texto(t, "NUMERO_DOCUMENTO");
    d.NomeSacado = Texto(t, "NOME_CLIENTE");
    // Only 'F' fills the CPF; every other type, a blank one included, is treated as a company and
    // fills the CNPJ.
    if (Texto(t, "TIPO_INSCRICAO") != QLatin1String("F"))
        d.CNPJSacado = Texto(t, "CNPJ_CLIENTE");
    else
        d.CPFSacado = Texto(t, "CNPJ_CLIENTE");
    d.EnderecoSacado = Texto(t, "ENDERECO");
    d.BairroSacado = Texto(t, "BAIRRO");
    d.CidadeSacado = Texto(t, "CIDADE");
    d.EstadoSacado = Texto(t, "UF");
    d.CepSacado = Texto(t, "CEP");
    // Read once so that the document date and the processing date can't differ on a run that
    // passes midnight.
    const QString hoje = rtl::HojeNaMaquina().toString(QStringLiteral("dd/MM/yyyy"));
    d.DataDocumento = hoje;
    if (!Nulo(t, "DATA_VENCIMENTO")) d.DataVencimento = Data(t, "DATA_VENCIMENTO").toString(QStringLiteral("dd/MM/yyyy"));
    d.DataProcessamento = hoje;
    // VALOR comes from the select already converted by the title's index, so it must not be
    // converted again here.
    d.ValorDocumento = Numero(t, "VALOR");
    // Daily interest: an amount, or under method C the daily percentage itself.
    if (Calculo_Mora != QLatin1String("METODO_C"))
        d.ValorJurosDiaAtraso = Numero(t, "MORA_DIARIA");
    else
        d.PercentualJurosDiaAtraso = Numero(t, "MORA_DIARIA");
    // The same MULTA column of the charge type is read two ways: a value of 2 is 2 percent under
    // method A and an amount of 2.00 under any other. VALOR_MULTA, worked from the title's own
    // rate, serves only the observation text.
    if (Calculo_Multa != QLatin1String("METODO_A"))
        d.valorMultaAtraso = Numero(t, "MULTA");
    else
        d.PercentualMultaAtraso = Numero(t, "MULTA");
    d.ValorDesconto = !Q_Parametros.IsEmpty() && Q_Parametros.FieldByName(QStringLiteral("DESCONTO_ABATIMENTO_BOLETO"))->AsInteger() == 1
                          ? Numero(t, "DESCONTO_ABATIMENTO")
                          : 0;
    d.ValorOutrosAcrescimos = 0;
    c.PadroesBoleto.Demonstrativo.clear();
    // Any correspondent takes precedence over the title's bank, which matches the account
    // ImprimeTituloLaser put in sequencial_conta for the observation lookup.
    const QVariant banco = Banco_Correspondente.isValid() && !Banco_Correspondente.isNull() ? Banco_Correspondente : Codigo_Banco;
    const QVariant instrucoes = ObservacaoBanco(t, banco);
    c.PadroesBoleto.InstrucoesCaixa = instrucoes.isNull() ? QString() : instrucoes.toString();
    d.EnderecosEmailSacado.push_back({d.NomeSacado, QString()});
    // The three per-document actions are switched off; the slip is printed by the explicit call at
    // the end of this method.
    d.ControleProcessamentoDocumento.Imprime = 0;
    d.ControleProcessamentoDocumento.EnviaEmail = 0;
    d.ControleProcessamentoDocumento.GravaRemessa = 0;
    d.NossoNumero = NumeroBoletoTitulo;
    // The mask is read as a length. With a mask of 10, a number of up to 10 characters has its
    // check digit calculated, and one of 11 or more is taken to carry it already. A mask that
    // isn't a number reads as 0 and never asks for the digit.
    if (!d.NossoNumero.isEmpty() && d.NossoNumero.size() < c.MascaraNossoNumero().toInt() + 1) d.CalculaDacNossoNumero = true;
    bool numerico = false;
    const double nosso = d.NossoNumero.toDouble(&numerico);
    // Refuses an empty number, one with letters such as "12A", and one made of zeros only such as
    // "000", before anything is stored or printed.
    if (d.NossoNumero.isEmpty() || !numerico || nosso == 0) {
        ui::MessageDlg(QStringLiteral("Nosso Número em branco ou Inválido (") + d.NossoNumero + QStringLiteral(")"), ui::mtError,
                       ui::MsgDlgButtons{ui::mbOK});
        rtl::Abort();
    }
    // 4. The component's slip, where its licence or account names the bank, replaces the title's kept
    // one as the new number's slip before it prints.
    const cobranca::TgbTitulo boleto = c.Titulo(d);
    // Without a bank code the component's slip can't stand in for the kept one, so that stays
    // untouched and the print goes ahead. A missing observation is passed as no value rather than
    // as an empty text.
    if (!boleto.Cedente.ContaBancaria.Banco.Codigo.isEmpty())
        GuardaBoletoImpresso(
            boleto, Seq_Titulo, t.FieldByName(QStringLiteral("VALOR"))->Value(),
            instrucoes.isNull() ? std::optional<QString>() : std::optional<QString>(instrucoes.toString()));
    // Comes last, so that the number has been checked and the kept copy replaced before any paper
    // leaves the printer.
    c.ImprimeBoletosSemPreview();
}
