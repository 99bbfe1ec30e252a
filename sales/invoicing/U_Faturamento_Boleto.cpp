// Bank slips of the outgoing notes of a range of loading lists: on pre-printed continuous forms through
// the print routine configured for the bank, or as laser slips filled field by field, each title with the
// nosso-número the database assigns; and the check of a bank's (or account's) range of those numbers.

#include <QDateTime>
#include <optional>
#include <set>

#include "core/U_DataModule_Library.h"
#include "core/U_Exportacoes.h"
#include "core/U_Utilitarios.h"
#include "core/U_VELDA.h"
#include "finance/receivables/U_eDocImpressaoBoleto.h"
#include "platform/data/Database.h"
#include "platform/data/Field.h"
#include "platform/data/Query.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/SysUtils.h"
#include "platform/textprint/RDprint.h"
#include "platform/ui/Application.h"
#include "platform/ui/Dialogs.h"
#include "sales/invoicing/U_Faturamento.h"
#include "sales/invoicing/U_Faturamento_Impressao_Parametros.h"
#include "sales/notes/slips/U_Boleto_Laser.h"
#include "sales/notes/slips/U_MensagemNossoNumero.h"

namespace {

// The slip generator of the receivables checks the bank's range through this screen's routine.
const bool faixaInstalada = [] {
    // The assignment runs during static initialization, before any screen is opened by hand. The
    // accessor returns a reference, so assigning through it sets the routine it holds; the
    // returned true only gives the constant something to be initialized from.
    TF_eDocImpressaoBoleto::AcabouFaixaNN() = &TF_Faturamento::AcabouFaixaNN;
    return true;
}();

// The pre-printed slip data: one row per open collection title of the notes, by the bank of its
// species; the print appends the notes and the order. Each row carries the account the slip is
// drawn on: the title's own, else the bank's default one.
const char* const kSqlImpressaoBoleto = R"SQL(SELECT DISTINCT especie.CODIGO_BANCO,
       :numero_primeiro_boleto NUMERO_PRIMEIRO_BOLETO,
       titulo_receber.SEQUENCIAL_TITULO_RECEBER, titulo_receber.DATA_EMISSAO, titulo_receber.NUMERO_TITULO,
       DECODE(especie.IMPRESSAO_VENCIMENTO_FAT, 'O', titulo_receber.DATA_VENCIMENTO_ORIGINAL,
              titulo_receber.DATA_VENCIMENTO) DATA_VENCIMENTO,
       titulo_receber.VALOR * CASE WHEN NVL(titulo_receber.CODIGO_INDICE, 1) <> 1
            THEN VELDA_FIN.VALOR_INDICE(titulo_receber.CODIGO_INDICE, :data_base) ELSE 1 END VALOR,
       titulo_receber.MORA_DIARIA,
       ROUND(titulo_receber.VALOR * CASE WHEN NVL(titulo_receber.CODIGO_INDICE, 1) <> 1
            THEN VELDA_FIN.VALOR_INDICE(titulo_receber.CODIGO_INDICE, :data_base) ELSE 1 END
            * NVL(titulo_receber.DESCONTO, 0) / 100, 2) VALOR_DESCONTO,
       titulo_receber.DATA_DESCONTO,
       empresa.CGC CNPJ, empresa.RAZAO_SOCIAL NOME_EMPRESA,
       cliente.RAZAO_SOCIAL NOME_CLIENTE, VELDA.FORMATA_CNPJ(cliente.CGC) CNPJ_CLIENTE,
       cliente.ENDERECO || ', ' || cliente.NUMERO || ' - ' || cliente.BAIRRO ENDERECO_BAIRRO_CLIENTE,
       'CEP: ' || cliente.CEP || ' - ' || cidade.DESCRICAO CEP_CIDADE_CLIENTE,
       CASE WHEN cliente.ENDERECO_COBRANCA IS NOT NULL
            THEN cliente.ENDERECO_COBRANCA || ' ' || cliente.NUMERO_COBRANCA
            ELSE cliente.ENDERECO || ' ' || cliente.NUMERO END ENDERECO_COBRANCA,
       CASE WHEN cliente.ENDERECO_COBRANCA IS NOT NULL THEN cliente.BAIRRO_COBRANCA ELSE cliente.BAIRRO END BAIRRO,
       CASE WHEN cliente.ENDERECO_COBRANCA IS NOT NULL THEN cliente.CEP_COBRANCA ELSE cliente.CEP END CEP,
       cliente.RAZAO_SOCIAL || ', ' || VELDA.FORMATA_CNPJ(cliente.CGC) NOME_CGC_CLIENTE,
       cliente.CODIGO_CLIENTE || '/' || pedido.CODIGO_REPRESENTANTE CODIGO_CLIENTE_REPRESENTANTE,
       NVL(cidade.UF, cliente.UF) UF, NVL(cidade.DESCRICAO, cliente.CIDADE) CIDADE,
       especie.VALOR_MINIMO VALOR_MINIMO_BOLETO, especie.TAXA_ADICIONAL, ' ' INSTRUCAO, ' ' OBSERVACAO_ESPECIE,
       conta.SEQUENCIAL_CONTA_CORRENTE SEQ_CONTA_CORRENTE, conta.NUMERO_CONTA CONTA_CORRENTE
  FROM VELDA_MAT.NOTA_SAIDA nota_saida
  JOIN VELDA_VEN.PEDIDO pedido ON pedido.SEQUENCIAL_PEDIDO = nota_saida.SEQUENCIAL_PEDIDO
  JOIN VELDA_FIN.RELACIONAMENTO_TITULO_RECEBER rel ON rel.SEQUENCIAL_PEDIDO = pedido.SEQUENCIAL_PEDIDO
   AND NVL(rel.SEQUENCIAL_NOTA_SAIDA, nota_saida.SEQUENCIAL_NOTA_SAIDA) = nota_saida.SEQUENCIAL_NOTA_SAIDA
  JOIN VELDA_FIN.TITULO_RECEBER titulo_receber ON titulo_receber.SEQUENCIAL_TITULO_RECEBER = rel.SEQUENCIAL_TITULO_RECEBER
  JOIN VELDA_FIN.ESPECIE_COBRANCA especie ON especie.ID_ESPECIE_COBRANCA = titulo_receber.ID_ESPECIE_COBRANCA
  JOIN VELDA_FIN.CLIENTE cliente ON cliente.CODIGO_CLIENTE = titulo_receber.CODIGO_CLIENTE
  JOIN VELDA_FIS.EMPRESA empresa ON empresa.CODIGO_EMPRESA = nota_saida.CODIGO_EMPRESA
  LEFT JOIN VELDA_FIN.CEP cep ON cep.CEP = NVL(cliente.CEP_COBRANCA, cliente.CEP)
  LEFT JOIN VELDA_FIN.CIDADE cidade ON cidade.ID_CIDADE = cep.CODIGO_CIDADE
  LEFT JOIN VELDA_FIN.BANCO banco ON banco.CODIGO_BANCO = especie.CODIGO_BANCO
  LEFT JOIN VELDA_FIN.CONTA_CORRENTE conta
    ON conta.SEQUENCIAL_CONTA_CORRENTE = NVL(titulo_receber.SEQUENCIAL_CONTA_CORRENTE, banco.SEQUENCIAL_CONTA_CORRENTE)
 WHERE especie.TIPO = 'CO' AND titulo_receber.DATA_BAIXA IS NULL
   AND (:banco = 0 OR especie.CODIGO_BANCO = :banco)
)SQL";

// The laser slip data, as the outer alias t that the print narrows to the notes. Every account value
// comes from the title's account, else from the bank's default one. The zizevidi variant prints one
// slip per note for the note's total, on the note's first title.
QString SqlBoletoLaser(bool zizevidi) {
    // Factor that turns a title's value into currency: a title with index 1 or no index keeps its
    // value, and another index is multiplied by that index's value at the base date.
    const QString indice = QStringLiteral(
        "CASE WHEN NVL(tr.CODIGO_INDICE, 1) <> 1 THEN VELDA_FIN.VALOR_INDICE(tr.CODIGO_INDICE, :DATA_BASE) ELSE 1 END");
    // OPCAO_VALOR chooses the amount: 0 takes the title's value times the index factor, while
    // another number takes what VALOR_ABERTO returns for the title.
    const QString valorTitulo =
        QStringLiteral("DECODE(:OPCAO_VALOR, 0, tr.VALOR * %1, VELDA_FIN.PKG_TITULO_RECEBER.VALOR_ABERTO(tr.SEQUENCIAL_TITULO_RECEBER))")
            .arg(indice);
    // The Zizevidi text charges the note's total, yet the title's own amount is still selected
    // beside it as VALOR_TITULO, so both amounts reach the slip code.
    const QString valor = zizevidi ? QStringLiteral("ns.VALOR_TOTAL") : valorTitulo;
    // The bank decides which number identifies the document: P gives the order's number, N the
    // note's, and another setting or none gives the title's. A Zizevidi slip stands for the whole
    // note, so it carries the note's number whatever the bank says.
    const QString numero =
        zizevidi ? QStringLiteral("TO_CHAR(ns.NOTA_SAIDA)")
                 : QStringLiteral("DECODE(b.NUMERO_DOCUMENTO_BOLETO, 'P', pedido.NUMERO_PEDIDO, 'N', TO_CHAR(ns.NOTA_SAIDA), tr.NUMERO_TITULO)");
    const QString vencimento =
        QStringLiteral("DECODE(ec.IMPRESSAO_VENCIMENTO_FAT, 'O', tr.DATA_VENCIMENTO_ORIGINAL, tr.DATA_VENCIMENTO)");
    // One condition steers street, district, CEP and the CEP join that finds the city. Keeping it
    // in a single place stops a slip from mixing the billing address with the main one.
    const QString cobranca = QStringLiteral("cl.ENDERECO_COBRANCA IS NOT NULL");
    // The seven pieces go in through one multi-argument arg call, which substitutes in a single
    // pass, so their order there must match %1 to %7. %4 is the amount charged and %6 the title's
    // own amount; they differ only in the Zizevidi text. A discount of 5 on 200.00 gives a
    // VALOR_DESCONTO of 10.00. VENCIMENTO_JULIANO is the three-digit day of the year plus the last
    // digit of the year: the 32nd day of a year ending in 4 gives 0324.
    QString sql = QStringLiteral(
        "SELECT * FROM (\n"
        "SELECT DISTINCT tr.SEQUENCIAL_TITULO_RECEBER, tr.DATA_EMISSAO,\n"
        "       %1 NUMERO_TITULO,\n"
        "       %2 NUMERO_TITULO_BANCO,\n"
        "       %3 DATA_VENCIMENTO,\n"
        "       %4 VALOR, %6 VALOR_TITULO,\n"
        "       ROUND((%4) * NVL(tr.DESCONTO, 0) / 100, 2) VALOR_DESCONTO, tr.DATA_DESCONTO, tr.MORA_DIARIA,\n"
        "       tr.CODIGO_EMPRESA_LOCAL EMPRESA_LOCAL, tr.CODIGO_EMPRESA,\n"
        "       REPLACE(REPLACE(REPLACE(cl.CGC, '.', ''), '/', ''), '-', '') CNPJ_CLIENTE, cl.RAZAO_SOCIAL NOME_CLIENTE,\n"
        "       cl.TIPO_PESSOA TIPO_INSCRICAO,\n"
        "       CASE WHEN %5 THEN cl.ENDERECO_COBRANCA || ' ' || cl.NUMERO_COBRANCA ELSE cl.ENDERECO || ' ' || cl.NUMERO END ENDERECO,\n"
        "       CASE WHEN %5 THEN cl.BAIRRO_COBRANCA ELSE cl.BAIRRO END BAIRRO,\n"
        "       VELDA.SO_NUMERO(CASE WHEN %5 THEN cl.CEP_COBRANCA ELSE cl.CEP END) CEP,\n"
        "       NVL(cid.DESCRICAO, cl.CIDADE) CIDADE, NVL(cid.UF, cl.UF) UF,\n"
        "       cl.CODIGO_CLIENTE || '/' || NVL(pedido.CODIGO_REPRESENTANTE, tr.CODIGO_REPRESENTANTE) CODIGO_CLIENTE_REPRESENTANTE,\n"
        "       tr.CODIGO_BANCO,\n"
        "       CASE WHEN tr.SEQ_CONTA_CORRESPONDENTE IS NOT NULL THEN bcor.LOCAL_PAGAMENTO ELSE b.LOCAL_PAGAMENTO END LOCAL_PAGAMENTO,\n"
        "       ec.CODIGO_CARTEIRA CARTEIRA, car.CARTEIRA_IMPRESSAO, car.ESPECIE_BOLETO,\n"
        "       NVL(car.TIPO_COBRANCA_CARTEIRA, 0) TIPO_COBRANCA_CARTEIRA,\n"
        "       cc.NOME NOME_CEDENTE, cc.IMPRIME_ENDERECO_CEDENTE,\n"
        "       ccemp.ENDERECO || ', ' || ccemp.NUMERO || ' ' || ccemp.BAIRRO ENDERECO_CEDENTE,\n"
        "       ccemp.CEP || ' - ' || ccemp.CIDADE || ' - ' || ccemp.UF COMPLEMENTO_CEDENTE,\n"
        "       CASE WHEN tr.SEQ_CONTA_CORRESPONDENTE IS NOT NULL THEN ccor.IMPRIME_SACADOR_AVALISTA\n"
        "            ELSE cc.IMPRIME_SACADOR_AVALISTA END IMPRIME_SACADOR_AVALISTA,\n"
        "       CASE WHEN tr.SEQ_CONTA_CORRESPONDENTE IS NOT NULL THEN ccor.SACADOR_AVALISTA ELSE cc.SACADOR_AVALISTA END\n"
        "         SACADOR_AVALISTA,\n"
        "       cc.USO_BANCO_COBRANCA, cc.IMPRIME_DIGITO_VERIFICADOR, cc.ACEITE_COBRANCA,\n"
        "       CASE WHEN NVL(b.TIPO_NUMERACAO_BOLETO, 'B') = 'B' THEN b.CODIGO_EMPRESA_BANCO ELSE cc.CODIGO_CEDENTE END\n"
        "         CODIGO_CEDENTE,\n"
        "       CASE WHEN NVL(b.TIPO_NUMERACAO_BOLETO, 'B') = 'B' THEN b.DIGITO_EMPRESA_BANCO ELSE cc.DIGITO_CEDENTE END\n"
        "         DIGITO_CEDENTE,\n"
        "       cc.CODIGO_EMPRESA_BANCO, cc.IDENTIFICACAO_EMPRESA_COBRANCA,\n"
        "       cc.SEQUENCIAL_CONTA_CORRENTE SEQ_CONTA_CORRENTE_DEFAULT, cc.NUMERO_CONTA CONTA_CORRENTE_DEFAULT,\n"
        "       cc.DIGITO DIGITO_CONTA_CORRENTE_DEFAULT, cc.ID_TIPO_CONTA TIPO_CONTA, NVL(cc.CIP, '000') CIP,\n"
        "       ec.MULTA, ns.NOTA_SAIDA, ns.SEQUENCIAL_NOTA_SAIDA,\n"
        "       tr.SEQ_CONTA_CORRESPONDENTE, ccor.CODIGO_BANCO BANCO_CORRESPONDENTE,\n"
        "       NVL((SELECT SUM(%7)\n"
        "              FROM VELDA_FIN.INSTRUCAO_TITULO it\n"
        "              JOIN VELDA_FIN.INSTRUCAO_COBRANCA ic ON ic.CODIGO_INSTRUCAO_COBRANCA = it.CODIGO_INSTRUCAO_COBRANCA\n"
        "             WHERE it.SEQUENCIAL_TITULO_RECEBER = tr.SEQUENCIAL_TITULO_RECEBER AND ic.CAMPO_MODIFICACAO = 'A'\n"
        "               AND ic.TIPO_COMPLEMENTO = 'N'), 0) DESCONTO_ABATIMENTO,\n"
        "       NVL(ec.TIPO_IDENTIFICADOR_BOLETO, 4) TIPO_IDENTIFICADOR_BOLETO, NVL(ec.COBRANCA_REGISTRADA, 1) COBRANCA_REGISTRADA,\n"
        "       VELDA_FIN.PARCELA(tr.SEQUENCIAL_TITULO_RECEBER) PARCELA,\n"
        "       ROUND((%4) * NVL(ec.MULTA, 0) / 100, 2) VALOR_MULTA,\n"
        "       TO_CHAR(%3, 'DDD') || SUBSTR(TO_CHAR(%3, 'YYYY'), 4, 1) VENCIMENTO_JULIANO\n"
        "  FROM VELDA_MAT.NOTA_SAIDA ns\n"
        "  JOIN VELDA_FIN.RELACIONAMENTO_TITULO_RECEBER rel ON rel.SEQUENCIAL_PEDIDO = ns.SEQUENCIAL_PEDIDO\n"
        "   AND NVL(rel.SEQUENCIAL_NOTA_SAIDA, ns.SEQUENCIAL_NOTA_SAIDA) = ns.SEQUENCIAL_NOTA_SAIDA\n"
        "  JOIN VELDA_FIN.TITULO_RECEBER tr ON tr.SEQUENCIAL_TITULO_RECEBER = rel.SEQUENCIAL_TITULO_RECEBER\n"
        "  JOIN VELDA_FIN.ESPECIE_COBRANCA ec ON ec.ID_ESPECIE_COBRANCA = tr.ID_ESPECIE_COBRANCA\n"
        "  JOIN VELDA_FIN.BANCO b ON b.CODIGO_BANCO = tr.CODIGO_BANCO\n"
        "  LEFT JOIN VELDA_FIN.CONTA_CORRENTE cc\n"
        "    ON cc.SEQUENCIAL_CONTA_CORRENTE = NVL(tr.SEQUENCIAL_CONTA_CORRENTE, b.SEQUENCIAL_CONTA_CORRENTE)\n"
        "  LEFT JOIN VELDA_FIN.CONTA_CORRENTE ccor ON ccor.SEQUENCIAL_CONTA_CORRENTE = tr.SEQ_CONTA_CORRESPONDENTE\n"
        "  LEFT JOIN VELDA_FIN.BANCO bcor ON bcor.CODIGO_BANCO = ccor.CODIGO_BANCO\n"
        "  LEFT JOIN VELDA_FIN.CARTEIRA car ON car.CODIGO_CARTEIRA = ec.CODIGO_CARTEIRA\n"
        "  LEFT JOIN VELDA_FIS.EMPRESA ccemp ON ccemp.CODIGO_EMPRESA = cc.CODIGO_EMPRESA\n"
        "  JOIN VELDA_FIN.CLIENTE cl ON cl.CODIGO_CLIENTE = tr.CODIGO_CLIENTE\n"
        "  LEFT JOIN VELDA_FIN.CEP cep ON cep.CEP = CASE WHEN %5 THEN cl.CEP_COBRANCA ELSE cl.CEP END\n"
        "  LEFT JOIN VELDA_FIN.CIDADE cid ON cid.ID_CIDADE = cep.CODIGO_CIDADE\n"
        "  LEFT JOIN VELDA_VEN.PEDIDO pedido ON pedido.SEQUENCIAL_PEDIDO = ns.SEQUENCIAL_PEDIDO\n"
        " WHERE ec.TIPO = 'CO' AND tr.DATA_BAIXA IS NULL AND (:BANCO = 0 OR tr.CODIGO_BANCO = :BANCO)\n")
                      .arg(numero, zizevidi ? QStringLiteral("TO_CHAR(ns.NOTA_SAIDA)") : QStringLiteral("tr.NUMERO_TITULO_BANCO"),
                           vencimento, valor, cobranca, valorTitulo, ValorTextoSQL(QStringLiteral("it.COMPLEMENTO")));
    // The lowest title is picked from the note's relationships before the outer conditions on
    // kind, write-off and bank are applied. A note whose lowest title fails one of them therefore
    // yields no row, even if a later title would pass.
    if (zizevidi)
        sql += QStringLiteral(
            "   AND tr.SEQUENCIAL_TITULO_RECEBER = (SELECT MIN(r1.SEQUENCIAL_TITULO_RECEBER)\n"
            "          FROM VELDA_FIN.RELACIONAMENTO_TITULO_RECEBER r1\n"
            "         WHERE r1.SEQUENCIAL_PEDIDO = ns.SEQUENCIAL_PEDIDO\n"
            "           AND NVL(r1.SEQUENCIAL_NOTA_SAIDA, ns.SEQUENCIAL_NOTA_SAIDA) = ns.SEQUENCIAL_NOTA_SAIDA)\n");
    // The text stops right after the alias, with no outer WHERE, because ImprimeBoletosLaser
    // appends its own filter and order on t. Columns it filters or sorts by must therefore be in
    // the inner selection.
    sql += QStringLiteral(") t\n");
    return sql;
}

// A column missing from the selection reads as an empty string here, whereas Numero and Nulo use
// the field directly and need the column to be there.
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

// Returns the query with its text set but not opened. Ownership goes to the caller, who must keep
// the pointer alive for as long as a plain pointer to the query is in use.
std::unique_ptr<data::Query> Consulta(const char* nome, const QString& sql) {
    auto q = std::make_unique<data::Query>(&Data_Base(), QLatin1String(nome));
    q->SQL().SetText(sql);
    return q;
}

// " in (:NOTA_1, :NOTA_2, ...)" with the notes bound one by one.
QString ListaNotas(const QVariantList& notas) {
    // Builds just the markers: three notes give :NOTA_1, :NOTA_2, :NOTA_3, and the callers write
    // the parentheses. An empty list would leave the parentheses empty, which Oracle rejects;
    // b_imprime_boletoClick returns before printing when it found no notes.
    QStringList marcas;
    for (int i = 0; i < notas.size(); ++i) marcas << QStringLiteral(":NOTA_%1").arg(i + 1);
    return marcas.join(QStringLiteral(", "));
}
// Counts from 1 exactly as ListaNotas does, so both must be given the same list, and the query's
// text must already hold the markers when the values are bound.
void LigaNotas(data::Query& q, const QVariantList& notas) {
    for (int i = 0; i < notas.size(); ++i) q.ParamByName(QStringLiteral("NOTA_%1").arg(i + 1))->SetValue(notas[i]);
}
// Without a base date the parameter is cleared rather than left with the value of the previous
// print. The date matters only to titles in an index other than 1, the ones for which the
// selections call VALOR_INDICE.
void LigaDataBase(data::Query& q, const char* nome, const QVariant& dataBase) {
    if (dataBase.isValid() && !dataBase.isNull())
        q.ParamByName(QLatin1String(nome))->SetAsDateTime(dataBase.toDateTime());
    else
        q.ParamByName(QLatin1String(nome))->Clear();
}

}  // namespace

// Creates the queries and the printer object that the print methods use without checking, so it
// must run before either kind of print. The members ending in an underscore own the queries; the
// plain pointers are views of them and last only as long as their owners.
void TF_Faturamento::CriaConsultasBoleto() {
    q_impressao_boleto_ = Consulta("Q_Impressao_Boleto", QString::fromUtf8(kSqlImpressaoBoleto));
    Q_Impressao_Boleto = q_impressao_boleto_.get();
    q_impressao_boleto_laser_ = Consulta("Q_Impressao_Boleto_Laser", SqlBoletoLaser(false));
    Q_Impressao_Boleto_Laser = q_impressao_boleto_laser_.get();
    q_imp_boletos_laser_zizevidi_ = Consulta("Q_Imp_Boletos_Laser_Zizevidi", SqlBoletoLaser(true));
    Q_Imp_Boletos_Laser_Zizevidi = q_imp_boletos_laser_zizevidi_.get();
    q_dados_cedente_ = Consulta("Q_DadosCedente", QStringLiteral(
        "SELECT RAZAO_SOCIAL CEDENTE, CGC, ENDERECO, CEP, BAIRRO, CIDADE, UF FROM VELDA_FIS.EMPRESA\n"
        " WHERE CODIGO_EMPRESA = :EMPRESA"));
    Q_DadosCedente = q_dados_cedente_.get();
    // One branch of the union fills the account's columns and the other the correspondent's, each
    // padding the rest with nulls; MAX skips the nulls and folds both into one row. The union
    // matches by position, so the nine columns must keep the same order in both branches. With no
    // correspondent account its columns stay null, and being an aggregate the query returns a row
    // even when neither account is found.
    q_agencia_boleto_ = Consulta("Q_AgenciaBoleto", QStringLiteral(
        "SELECT MAX(CODIGO_AGENCIA) CODIGO_AGENCIA_DEFAULT, MAX(DIGITO_AGENCIA) DIGITO_AGENCIA_DEFAULT,\n"
        "       MAX(NUMERO_CONTA) NUMERO_CONTA_DEFAULT, MAX(DIGITO_CONTA) DIGITO_CONTA_DEFAULT,\n"
        "       MAX(PREFIXO_BOLETO) PREFIXO_BOLETO_DEFAULT,\n"
        "       MAX(CODIGO_AGENCIA_CORRESPONDENTE) CODIGO_AGENCIA_CORRESPONDENTE,\n"
        "       MAX(DIGITO_AGENCIA_CORRESPONDENTE) DIGITO_AGENCIA_CORRESPONDENTE,\n"
        "       MAX(NUMERO_CONTA_CORRESPONDENTE) NUMERO_CONTA_CORRESPONDENTE,\n"
        "       MAX(DIGITO_CONTA_CORRESPONDENTE) DIGITO_CONTA_CORRESPONDENTE\n"
        "  FROM (SELECT NVL(a.NUMERO_AGENCIA, c.AGENCIA) CODIGO_AGENCIA, a.DIGITO DIGITO_AGENCIA, c.NUMERO_CONTA,\n"
        "               c.DIGITO DIGITO_CONTA, c.PREFIXO_BOLETO, NULL CODIGO_AGENCIA_CORRESPONDENTE,\n"
        "               NULL DIGITO_AGENCIA_CORRESPONDENTE, NULL NUMERO_CONTA_CORRESPONDENTE, NULL DIGITO_CONTA_CORRESPONDENTE\n"
        "          FROM VELDA_FIN.CONTA_CORRENTE c LEFT JOIN VELDA_FIN.AGENCIA a ON a.SEQUENCIAL_AGENCIA = c.SEQUENCIAL_AGENCIA\n"
        "         WHERE c.SEQUENCIAL_CONTA_CORRENTE = :SEQUENCIAL_CONTA_CORRENTE\n"
        "        UNION ALL\n"
        "        SELECT NULL, NULL, NULL, NULL, NULL, NVL(a.NUMERO_AGENCIA, c.AGENCIA), a.DIGITO, c.NUMERO_CONTA, c.DIGITO\n"
        "          FROM VELDA_FIN.CONTA_CORRENTE c LEFT JOIN VELDA_FIN.AGENCIA a ON a.SEQUENCIAL_AGENCIA = c.SEQUENCIAL_AGENCIA\n"
        "         WHERE c.SEQUENCIAL_CONTA_CORRENTE = :SEQ_CONTA_CORRESPONDENTE)"));
    Q_AgenciaBoleto = q_agencia_boleto_.get();
    // The account's remark wins over the bank's unless nothing is left of it once
    // RETIRA_ESPACOS_ENTER has been applied. The outer join keeps the bank's row when the account
    // is null or unknown, so the bank's remark is still found.
    q_observacao_banco_ = Consulta("Q_Observacao_Banco", QStringLiteral(
        "SELECT CASE WHEN VELDA.RETIRA_ESPACOS_ENTER(c.OBSERVACAO_BOLETO) IS NOT NULL\n"
        "                         THEN c.OBSERVACAO_BOLETO ELSE b.OBSERVACAO_BOLETO END OBSERVACAO_BOLETO\n"
        "  FROM VELDA_FIN.BANCO b LEFT JOIN VELDA_FIN.CONTA_CORRENTE c ON c.SEQUENCIAL_CONTA_CORRENTE = :SEQUENCIAL_CONTA_CORRENTE\n"
        " WHERE b.CODIGO_BANCO = :BANCO"));
    Q_Observacao_Banco = q_observacao_banco_.get();
    q_parametros_financeiro_ = Consulta("Q_ParametrosFinanceiro", QStringLiteral(
        "SELECT IMPRIME_COMPROVANTE_ENTREGA FROM VELDA_FIN.PARAMETROS WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA"));
    Q_ParametrosFinanceiro = q_parametros_financeiro_.get();
    // The design texts, kept: each print appends its notes and order to a fresh copy.
    sql_impressao_boleto = Q_Impressao_Boleto->SQL().Text();
    sql_impressao_boleto_laser = Q_Impressao_Boleto_Laser->SQL().Text();
    sql_imp_boleto_laser_zizevidi = Q_Imp_Boletos_Laser_Zizevidi->SQL().Text();

    // Set up once and kept: the matrix print hands this object by reference to the bank's routine,
    // which works with the page of 24 lines by 82 columns given here.
    RDprint = new textprint::TRDprint(this);
    RDprint->TamanhoQteLinhas = 24;
    RDprint->TamanhoQteColunas = 82;
    RDprint->TamanhoQteLPP = textprint::Seis;
    RDprint->FonteTamanhoPadrao = textprint::S12cpp;
}

// Collects the parameters, turns the range of loading lists into a list of note keys and passes it
// to the laser or the matrix print. The choice of bank travels along as a number, where 0 means no
// restriction in both selections.
void TF_Faturamento::b_imprime_boletoClick(ui::Component&) {
    Timer1->SetEnabled(false);
    // Its destructor resumes the automatic search on every way out, including a cancelled dialog,
    // an empty range and an exception, so a new early return needs no extra call.
    struct Retoma {
        TF_Faturamento* f;
        ~Retoma() { f->RetomaPesquisaAutomatica(); }
    } retomaAoSair{this};
    // 1. The range and the slip fields (the trade-bill print hides the latter).
    TF_Faturamento_Impressao_Parametros* p = F_Faturamento_Impressao_Parametros;
    for (ui::Control* c : std::initializer_list<ui::Control*>{p->Label6, p->boleto_1, p->Label3, p->boleto_2, p->Label4,
                                                              p->CurrencyEdit1, p->b_banco, p->Label5, p->rgTipoImpressao})
        c->SetVisible(true);
    if (p->ShowModal() != ui::mrOk) return;
    const double banco = p->CurrencyEdit1->Value();
    // An unfilled date leaves the variant invalid, which LigaDataBase turns into a null parameter.
    // A filled one becomes midnight of that day, since QDateTime replaces an invalid time with
    // midnight when the date is valid.
    QVariant dataBase;
    if (p->edtDataBase->Date().isValid()) dataBase = QDateTime(p->edtDataBase->Date(), QTime());
    // 2. The range's generated or printed notes, in list and note order.
    data::Query q(&Data_Base(), QStringLiteral("Q_NotasBoleto"));
    // BETWEEN takes in both ends, so 10 to 12 covers lists 10, 11 and 12, and a first number above
    // the last finds nothing. The list number is selected inside only so that the outer query can
    // sort by it.
    q.SQL().SetText(QStringLiteral(
        "SELECT SEQUENCIAL_NOTA_SAIDA FROM (SELECT DISTINCT SEQUENCIAL_ROMANEIO, SEQUENCIAL_NOTA_SAIDA\n"
        "  FROM VELDA_MAT.NOTA_SAIDA WHERE SITUACAO IN ('G', 'I')\n"
        "   AND SEQUENCIAL_ROMANEIO BETWEEN :ROMANEIO_INICIAL AND :ROMANEIO_FINAL)\n"
        " ORDER BY SEQUENCIAL_ROMANEIO, SEQUENCIAL_NOTA_SAIDA"));
    q.ParamByName(QStringLiteral("ROMANEIO_INICIAL"))->SetAsFloat(p->Romaneio_Inicial->Value());
    q.ParamByName(QStringLiteral("ROMANEIO_FINAL"))->SetAsFloat(p->Romaneio_Final->Value());
    q.Open();
    // The keys are copied out because both prints bind them one by one into their own queries, and
    // the same list is used there to write the markers and to fill them.
    QVariantList notas;
    for (q.First(); !q.Eof(); q.Next()) notas << q.FieldByName(QStringLiteral("SEQUENCIAL_NOTA_SAIDA"))->Value();
    if (notas.isEmpty()) {
        ui::MessageDlg(QStringLiteral("Não há boletos a serem impressos !"), ui::mtInformation, ui::MsgDlgButtons{ui::mbOK});
        return;
    }
    // L selects the laser slips, and another value falls through to the pre-printed forms. Only
    // the forms take the first slip number typed by the user, because a laser slip gets its number
    // from GeraNossoNumero.
    if (p->Metodo_Impressao == QLatin1String("L"))
        ImprimeBoletosLaser(notas, banco, dataBase);
    else
        ImprimeBoletosMatricial(notas, p->boleto_1->Value(), banco, dataBase);
}

// Opens the pre-printed selection for the notes, refuses runs that one bank routine could not
// print as a whole, then looks up that bank's routine and hands it the open query and the printer.
// The refusals come before the routine is called, so a refused run leaves the paper untouched.
void TF_Faturamento::ImprimeBoletosMatricial(const QVariantList& notas, double primeiro, double banco, const QVariant& dataBase) {
    data::Query& q = *Q_Impressao_Boleto;
    q.Close();
    // The kept text ends inside its WHERE clause, after the bank condition, which is why the
    // addition starts with and. Starting from the kept text also discards the note markers of the
    // previous run, whose count may differ.
    q.SQL().SetText(sql_impressao_boleto + QStringLiteral("and nota_saida.sequencial_nota_saida in (") + ListaNotas(notas) +
                    QStringLiteral(")\norder by titulo_receber.numero_titulo"));
    // The first slip number is not used to filter: the selection returns it in every row as
    // NUMERO_PRIMEIRO_BOLETO, so the bank's routine can read it from the query.
    q.ParamByName(QStringLiteral("numero_primeiro_boleto"))->SetAsFloat(primeiro);
    q.ParamByName(QStringLiteral("banco"))->SetAsFloat(banco);
    LigaDataBase(q, "data_base", dataBase);
    LigaNotas(q, notas);
    q.Open();
    if (q.IsEmpty()) {
        ui::MessageDlg(QStringLiteral("Não há boletos a serem impressos para este banco!"), ui::mtError,
                       ui::MsgDlgButtons{ui::mbOK});
        return;
    }
    // One bank's routine prints the whole run and numbers it in one series: titles of several banks
    // are refused before anything prints.
    std::set<double> bancos;
    // CONTA_CORRENTE comes through an outer join and is null when neither the title nor its bank
    // points to an account. One such title is enough to refuse the run.
    bool semConta = false;
    for (q.First(); !q.Eof(); q.Next()) {
        bancos.insert(Numero(q, "CODIGO_BANCO"));
        if (Nulo(q, "CONTA_CORRENTE")) semConta = true;
    }
    // Rows of banks 1, 1 and 2 leave two codes in the set and stop the run; typing a bank in the
    // parameters narrows the selection to that one and avoids this.
    if (bancos.size() > 1) {
        ui::MessageBox(QStringLiteral("Os boletos selecionados pertencem a mais de um banco. Informe o banco!"),
                       QStringLiteral("Erro na impressão"), ui::MB_OK | ui::MB_ICONERROR);
        return;
    }
    if (semConta) {
        ui::MessageDlg(QStringLiteral("Não existe Conta Corrente cadastrada no título e nenhuma conta default neste banco!"),
                       ui::mtError, ui::MsgDlgButtons{ui::mbOK});
        return;
    }
    // The check above left the query at its end. Going back to the first row lets the look-up
    // below read a bank code and gives the routine a query placed at its start.
    q.First();
    TImpressaoBoleto imprime = nullptr;
    // The routine's name is stored with the bank, in PROCEDURE_IMPRIME_BOLETO, and BuscaImpressao
    // turns it into a callable pointer. A routine that cannot be loaded ends the print with a
    // warning; other errors go on to the caller.
    try {
        imprime = BuscaImpressao<TImpressaoBoleto>(BuscaValorCampo(QStringLiteral("VELDA_FIN.BANCO"),
                                                                   QStringLiteral("PROCEDURE_IMPRIME_BOLETO"),
                                                                   QStringLiteral("CODIGO_BANCO"), Numero(q, "CODIGO_BANCO"))
                                                       .toString());
    } catch (const ErroCarregandoDll&) {
        ui::MessageBox(QStringLiteral("Não foi possível executar a impressão de boletos do banco"),
                       QStringLiteral("Erro na impressão"), ui::MB_OK | ui::MB_ICONWARNING);
        return;
    }
    // The screen's own selection and printer, by reference.
    imprime(&Q_Impressao_Boleto, &RDprint);
}

// Chooses the selection, opens it for the notes, checks that the notes are released, then fills
// and prints one slip per row. Numbering happens inside the last loop, so a failure halfway leaves
// the earlier titles already numbered and sent to the printer.
void TF_Faturamento::ImprimeBoletosLaser(const QVariantList& notas, double banco, const QVariant& dataBase) {
    // 1. Zizevidi lists print one slip per note.
    bool zizevidi = false;
    // The list currently selected on the screen decides for the whole run, not the lists of the
    // typed range. With that query closed or empty the ordinary slips are printed.
    if (Q_Romaneio->Active() && !Q_Romaneio->IsEmpty())
        zizevidi = Numero(*Q_Romaneio, "ZIZEVIDI") > 0 || Texto(*Q_Romaneio, "DISTRIBUIR") == QLatin1String("C");
    data::Query& t = zizevidi ? *Q_Imp_Boletos_Laser_Zizevidi : *Q_Impressao_Boleto_Laser;
    t.Close();
    // The filter goes on the outer alias t, whose columns are those the inner selection names. In
    // the Zizevidi text the number is a character value, so the sort is textual and note 1000
    // comes before note 999.
    t.SQL().SetText((zizevidi ? sql_imp_boleto_laser_zizevidi : sql_impressao_boleto_laser) +
                    QStringLiteral(" where t.sequencial_nota_saida in (") + ListaNotas(notas) + QStringLiteral(") ") +
                    QStringLiteral(" order by t.numero_titulo "));
    t.ParamByName(QStringLiteral("BANCO"))->SetAsFloat(banco);
    LigaDataBase(t, "DATA_BASE", dataBase);
    // Option 0 prints the title's value converted by its index, not its open balance.
    t.ParamByName(QStringLiteral("OPCAO_VALOR"))->SetAsInteger(0);
    LigaNotas(t, notas);
    t.Open();
    if (t.IsEmpty()) {
        ui::MessageDlg(QStringLiteral("Não há boletos a serem impressos para este banco!"), ui::mtError,
                       ui::MsgDlgButtons{ui::mbOK});
        return;
    }
    // 2. Every note of the run must have its slips released before any title is numbered or printed.
    QVariantList liberar;
    // A note with three titles appears in three rows but is kept once, so BoletosNotaLiberados is
    // asked a single time per note. The first refusal ends the run.
    for (t.First(); !t.Eof(); t.Next()) {
        const QVariant nota = t.FieldByName(QStringLiteral("SEQUENCIAL_NOTA_SAIDA"))->Value();
        if (!liberar.contains(nota)) liberar << nota;
    }
    for (const QVariant& nota : liberar)
        if (!BoletosNotaLiberados(nota.toDouble())) return;
    // The marker methods and GeraNossoNumero find their title through this pointer, not through a
    // parameter. It points at the query itself, so moving to the next row changes the current
    // title for them too.
    tituloAtual_ = &t;
    // Holds a reference to the member pointer and sets it back to null when the run ends, even by
    // an exception. Without it, a later call of those methods would take whatever row the query
    // was left on as its title.
    struct Solta {
        data::Query*& p;
        ~Solta() { p = nullptr; }
    } solta{tituloAtual_};
    // Each title is numbered again by the print: its new slip is kept as the title's slip (PreencheBoleto)
    // before it goes to the printer.
    for (t.First(); !t.Eof(); t.Next()) {
        // One slip object serves the whole run, so it must be printed before the next row fills it
        // again.
        PreencheBoleto(t);
        gbBoleto.Imprimir();
    }
}

// Gathers what one slip needs for the current row, fills gbBoleto and keeps the result. The order
// matters: the number is generated before it is put in the data, the account chosen for the range
// check is used again to find the remark, and the remark's markers are replaced before the
// deduction option is decided.
void TF_Faturamento::PreencheBoleto(data::Query& t) {
    // SubstituiValorAbatimento sets this flag, but it is called only for titles with a remark.
    // Clearing it here keeps a title without one from inheriting the answer of the title before
    // it.
    ObservacaoValorAbatimento = false;
    // 3.
    const int b = t.FieldByName(QStringLiteral("CODIGO_BANCO"))->AsInteger();
    const QVariant correspondenteValor = t.FieldByName(QStringLiteral("BANCO_CORRESPONDENTE"))->Value();
    const bool temCorrespondente = correspondenteValor.isValid() && !correspondenteValor.isNull();
    // Affects only the remark: with this correspondent the remark comes from the correspondent
    // bank, with another one it still comes from the title's own bank. The range check further
    // down uses the correspondent whatever its code.
    const bool correspondente320 = temCorrespondente && correspondenteValor.toLongLong() == 320;
    // 5. Beneficiary; method E prints companies 1 and 2 as 3 and 4.
    int local = t.FieldByName(QStringLiteral("EMPRESA_LOCAL"))->AsInteger();
    if (Metodo_Faturamento == QLatin1String("METODO_E")) local = local == 1 ? 3 : local == 2 ? 4 : local;
    data::Query& cedente = *Q_DadosCedente;
    // The query is shared by the slips of the run, so it is closed first and then opened with this
    // title's company; the other look-ups below follow the same pattern.
    cedente.Close();
    cedente.ParamByName(QStringLiteral("EMPRESA"))->SetAsInteger(local);
    cedente.Open();
    // 6. Branches.
    data::Query& agencia = *Q_AgenciaBoleto;
    agencia.Close();
    agencia.ParamByName(QStringLiteral("SEQUENCIAL_CONTA_CORRENTE"))->SetValue(t.FieldByName(QStringLiteral("SEQ_CONTA_CORRENTE_DEFAULT"))->Value());
    // A title without a correspondent binds null, which matches no account, and the
    // correspondent's branch columns come back null while the title's own account is still filled
    // in.
    agencia.ParamByName(QStringLiteral("SEQ_CONTA_CORRESPONDENTE"))->SetValue(t.FieldByName(QStringLiteral("SEQ_CONTA_CORRESPONDENTE"))->Value());
    agencia.Open();
    // 7.
    QString nossoNumero;
    // Asks for the number of the title under tituloAtual_, which must be the same query as t;
    // ImprimeBoletosLaser sets it so before its loop.
    GeraNossoNumero(nossoNumero);
    // 8. The range of the bank and account that number the slip: a warning only.
    QVariant bancoFaixa;
    // The correspondent, when there is one, supplies both the bank and the account, so the two
    // always belong together. The account goes into sequencial_conta, a value kept outside this
    // method and read again for the remark.
    if (temCorrespondente) {
        sequencial_conta = t.FieldByName(QStringLiteral("SEQ_CONTA_CORRESPONDENTE"))->Value();
        bancoFaixa = correspondenteValor;
    } else {
        sequencial_conta = t.FieldByName(QStringLiteral("SEQ_CONTA_CORRENTE_DEFAULT"))->Value();
        bancoFaixa = b;
    }
    AcabouFaixaNN(bancoFaixa, sequencial_conta);
    // 11. The bank's remark with its placeholders.
    std::optional<QString> observacao;
    // Opened for this title's bank and account. When there is no row or the remark is null,
    // observacao stays without a value, which differs from a remark that became empty text because
    // its marker was replaced by nothing.
    data::Query& obs = *Q_Observacao_Banco;
    obs.Close();
    obs.ParamByName(QStringLiteral("BANCO"))->SetValue(correspondente320 ? correspondenteValor : QVariant(b));
    obs.ParamByName(QStringLiteral("SEQUENCIAL_CONTA_CORRENTE"))->SetValue(sequencial_conta);
    obs.Open();
    if (!obs.IsEmpty() && !obs.FieldByName(QStringLiteral("OBSERVACAO_BOLETO"))->IsNull()) {
        QString texto = obs.FieldByName(QStringLiteral("OBSERVACAO_BOLETO"))->AsString();
        // Each step works on the result of the one before. The deduction and fine amounts come
        // from the row itself, while note, order, client and agent are looked up in the database
        // when their marker is present.
        texto = SubstituiNumeroNota(texto);
        texto = SubstituiNumeroPedido(texto);
        texto = SubstituiCodigoClienteAgente(texto);
        texto = SubstituiValorAbatimento(texto, Numero(t, "DESCONTO_ABATIMENTO"));
        texto = SubstituiValorMulta(texto, Numero(t, "VALOR_MULTA"));
        observacao = texto;
    }
    // 13.
    data::Query& fin = *Q_ParametrosFinanceiro;
    fin.Close();
    fin.ParamByName(QStringLiteral("CODIGO_EMPRESA"))->SetValue(t.FieldByName(QStringLiteral("CODIGO_EMPRESA"))->Value());
    fin.Open();
    // The slip itself, with this screen's own rules.
    DadosBoletoLaser d;
    // The data holds pointers to these three queries, not copies of their rows, so they must stay
    // open and on the same row until PreencheBoletoLaser returns.
    d.DadosCedente = &cedente;
    d.AgenciaBoleto = &agencia;
    d.ParametrosFinanceiro = &fin;
    d.NossoNumero = nossoNumero;
    d.Observacao = observacao;
    d.Metodo_Faturamento = Metodo_Faturamento;
    d.Calculo_Mora = Calculo_Mora;
    // The deduction is asked for here only when the parameter allows it and the remark had no
    // marker for it, so that the slip does not state it twice. This is why the remark must be
    // finished first.
    d.DescontoAbatimento = Parametro(QStringLiteral("DESCONTO_ABATIMENTO_BOLETO"), 1) && !ObservacaoValorAbatimento;
    // Read only when the company was found; otherwise the guarantor's number is passed as empty
    // text.
    d.CnpjAvalista = cedente.IsEmpty() ? QString() : Texto(cedente, "CGC");
    d.MetodoBSubstituiObservacao = true;
    d.CpfComoGravado = true;
    d.ConvenioDoNossoNumeroNoBanco1 = true;
    PreencheBoletoLaser(gbBoleto, t, d);
    // The new number's slip replaces the title's kept one: its typed line and PDF.
    GuardaBoletoImpresso(gbBoleto, t.FieldByName(QStringLiteral("SEQUENCIAL_TITULO_RECEBER"))->Value(),
                         t.FieldByName(QStringLiteral("VALOR"))->Value(), observacao);
}

// With no laser run in progress tituloAtual_ is null and an invalid variant is passed in place of
// a title key. During a run the query must be on the title being numbered.
void TF_Faturamento::GeraNossoNumero(QString& NossoNumero) {
    NossoNumero = GeraNossoNumeroTitulo(
        tituloAtual_ ? tituloAtual_->FieldByName(QStringLiteral("SEQUENCIAL_TITULO_RECEBER"))->Value() : QVariant());
}

namespace {

// The first value of a look-up on the current title; `ok` false when the database failed.
QString ValorDoTitulo(const QString& sql, const QVariant& titulo, bool& ok) {
    // Separates two outcomes that both return empty text: no row found leaves ok true, so the
    // callers replace the marker with nothing, while a database failure sets it to false and they
    // leave the text as it was.
    ok = true;
    try {
        data::Query q(&Data_Base(), QStringLiteral("Q_Marcador"));
        q.SQL().SetText(sql);
        q.ParamByName(QStringLiteral("titulo"))->SetValue(titulo);
        q.Open();
        return q.IsEmpty() ? QString() : q.Fields(0)->AsString();
    } catch (const rtl::Exception&) {
        ok = false;
        return QString();
    }
}

}  // namespace

// The text is searched for the marker first, so a remark without it costs no query. A title can be
// tied to several notes; MIN settles on the lowest number, so notes 310 and 312 print as 310.
QString TF_Faturamento::SubstituiNumeroNota(const QString& texto) {
    if (!texto.contains(QLatin1String("<numero nota>")) || !tituloAtual_) return texto;
    bool ok = false;
    const QString nota = ValorDoTitulo(
        QStringLiteral("SELECT MIN(N.NOTA_SAIDA) FROM VELDA_FIN.RELACIONAMENTO_TITULO_RECEBER R JOIN VELDA_MAT.NOTA_SAIDA N "
                       "ON N.SEQUENCIAL_NOTA_SAIDA = R.SEQUENCIAL_NOTA_SAIDA WHERE R.SEQUENCIAL_TITULO_RECEBER = :titulo"),
        tituloAtual_->FieldByName(QStringLiteral("SEQUENCIAL_TITULO_RECEBER"))->Value(), ok);
    // After a failed look-up the marker stays visible in the remark, and the slip is still
    // printed.
    return ok ? rtl::StringReplace(texto, QStringLiteral("<numero nota>"), nota, rtl::rfReplaceAll) : texto;
}

// Works as SubstituiNumeroNota does, but reaches the order through the relationship's own order
// key, so it also finds one for a relationship that names no note.
QString TF_Faturamento::SubstituiNumeroPedido(const QString& texto) {
    if (!texto.contains(QLatin1String("<numero pedido>")) || !tituloAtual_) return texto;
    bool ok = false;
    const QString pedido = ValorDoTitulo(
        QStringLiteral("SELECT MIN(P.NUMERO_PEDIDO) FROM VELDA_FIN.RELACIONAMENTO_TITULO_RECEBER R JOIN VELDA_VEN.PEDIDO P "
                       "ON P.SEQUENCIAL_PEDIDO = R.SEQUENCIAL_PEDIDO WHERE R.SEQUENCIAL_TITULO_RECEBER = :titulo"),
        tituloAtual_->FieldByName(QStringLiteral("SEQUENCIAL_TITULO_RECEBER"))->Value(), ok);
    return ok ? rtl::StringReplace(texto, QStringLiteral("<numero pedido>"), pedido, rtl::rfReplaceAll) : texto;
}

// The two markers are handled separately, each with its own look-up on the title's row. If one
// look-up fails, its marker stays while the other can still be replaced.
QString TF_Faturamento::SubstituiCodigoClienteAgente(const QString& texto) {
    if (!tituloAtual_) return texto;
    QString r = texto;
    const QVariant titulo = tituloAtual_->FieldByName(QStringLiteral("SEQUENCIAL_TITULO_RECEBER"))->Value();
    for (const auto& [marca, coluna] : {std::pair{QStringLiteral("<codigo cliente>"), QStringLiteral("CODIGO_CLIENTE")},
                                        std::pair{QStringLiteral("<codigo agente>"), QStringLiteral("CODIGO_REPRESENTANTE")}}) {
        if (!r.contains(marca)) continue;
        bool ok = false;
        // The column name is placed into the text by arg because a column cannot be a bound
        // parameter; it comes from the two literals above, and the title's key is bound.
        const QString valor = ValorDoTitulo(
            QStringLiteral("SELECT %1 FROM VELDA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = :titulo").arg(coluna), titulo, ok);
        if (ok) r = rtl::StringReplace(r, marca, valor, rtl::rfReplaceAll);
    }
    return r;
}

QString TF_Faturamento::SubstituiValorAbatimento(const QString& texto, double valor) {
    const QString marca = QStringLiteral("<valor abatimento>");
    // Besides returning the text, the method records whether the marker was present, for
    // PreencheBoleto to read. The flag depends on the marker alone, so it is set even when the
    // amount is zero and the marker is simply removed.
    ObservacaoValorAbatimento = texto.contains(marca);
    if (!ObservacaoValorAbatimento) return texto;
    // The amount is written with two decimals and grouped thousands, so 12.5 shows two decimal
    // places. An amount of zero or less drops the whole sentence instead of printing a deduction
    // of nothing.
    return rtl::StringReplace(texto, marca,
                              valor > 0 ? QStringLiteral(" Conceder Abatimento de R$") + rtl::FormatFloat(QStringLiteral(",0.00"), valor) +
                                              QStringLiteral(" sobre o Valor do Título")
                                        : QString(),
                              rtl::rfReplaceAll);
}

// This marker is spelled with an underscore, unlike the others, which have a space. FloatToStr
// adds no fixed decimals, so a fine of 12.50 shows one decimal digit, and a fine of zero is
// written as 0 rather than left out.
QString TF_Faturamento::SubstituiValorMulta(const QString& texto, double valor) {
    return rtl::StringReplace(texto, QStringLiteral("<valor_multa>"), rtl::FloatToStr(valor), rtl::rfReplaceAll);
}

// Returns whether the range of numbers has run out, as decided by VerificaFaixaNossoNumero, which
// sets acabou by reference. Messages come back through the callback and are shown at once in a
// modal window, so a run of slips pauses there until the user closes it.
bool TF_Faturamento::AcabouFaixaNN(const QVariant& CodigoBanco, const QVariant& SeqContaCorrente) {
    // Starting from false means that a check failing before it reaches a decision reports the
    // range as not used up, and the slip goes on.
    bool acabou = false;
    try {
        VerificaFaixaNossoNumero(CodigoBanco, SeqContaCorrente, acabou, [&](const QStringList& linhas) {
            ExibeMensagemNossoNumero(linhas.join(QLatin1Char('\r')), SeqContaCorrente);
        });
    } catch (...) {
        // Only a warning: a failure keeps what was decided before it.
    }
    return acabou;
}

void TF_Faturamento::ExibeMensagemNossoNumero(const QString& texto, const QVariant& conta) {
    auto* mensagem = new TF_MensagemNossoNumero(&ui::Application::Instance());
    // Frees the window when the method ends, also if showing it throws, instead of leaving it to
    // its owner, the application, until the program closes.
    struct Libera {
        TF_MensagemNossoNumero* m;
        ~Libera() { m->Free(); }
    } libera{mensagem};
    mensagem->lblMensagem->SetCaption(texto);
    // The account must be handed over before ShowModal, which does not return until the window is
    // closed.
    mensagem->SeqNumeroConta = conta;
    mensagem->ShowModal();
}
