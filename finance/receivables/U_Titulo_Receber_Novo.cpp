/*
 * Runs the receivable titles screen: one long SELECT with switchable filter sections feeds the
 * grid, the printed listing, the export and the slip run. Nearly every user choice ends in closing
 * and reopening Q_Titulo_Receber, whose BeforeOpen handler reads the screen controls and
 * parameters, switches sections on and adds the ordering. A search first restores the untouched
 * statement saved in sql_anterior, because opening rewrites the text. Marks live in the CHECK
 * column of the cached dataset, and reopening drops them. New, edit and delete go to the detail
 * form, which shares this dataset.
 */
#include "finance/receivables/U_Titulo_Receber_Novo.h"

#include <QFile>
#include <QStringConverter>
#include <memory>

#include "core/U_Biblioteca.h"
#include "core/U_DataModule_Library.h"
#include "core/U_Preview.h"
#include "core/U_VELDA.h"
#include "finance/receivables/U_Titulo_Receber_Novo_Detalhe.h"
#include "finance/receivables/U_eDocImpressaoBoleto.h"
#include "finance/receivables/slips/U_Rel_DivergenciaHomologacao.h"
#include "finance/receivables/slips/U_Titulo_Receber_Novo_Detalhe_Boleto.h"
#include "finance/receivables/titles/U_Titulo_Receber_Inconsistencias.h"
#include "platform/data/Field.h"
#include "platform/hostdb/Connection.h"
#include "platform/hostdb/Decimal.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/SysUtils.h"
#include "platform/ui/Application.h"
#include "platform/ui/CommonDialogs.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Editors.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/GridDBGrid.h"
#include "platform/ui/StdCtrls.h"
#include "platform/rtl/Relogio.h"

// Set at the end of the constructor and cleared by Destroi only while it still points to the list
// being destroyed, so it may be null whenever no list is alive.
TF_Titulo_Receber_Novo* F_Titulo_Receber_Novo = nullptr;

namespace {

// Selection of VELDA.CLAUSULA_IN holding the installments generated while the list lives.
constexpr int SelecaoTitulosNota = 33;

// The sections of the statement, all switched off before every opening.
const QStringList& Trechos() {
    // Built once, on first use, and shared afterwards. The two-digit padding matters: field 4 must
    // give CRITERIO-04, the exact name that SqlTituloReceber writes and Q_Titulo_ReceberBeforeOpen
    // asks for.
    static const QStringList t = [] {
        QStringList l;
        for (int i = 0; i <= 21; ++i) l << QStringLiteral("CRITERIO-%1").arg(i, 2, 10, QLatin1Char('0'));
        for (const char* s : {"A", "B", "C", "D", "U", "E", "F"}) l << QStringLiteral("CRITERIO-") + QLatin1String(s);
        // Section 21 moves from its numeric place to the end, which gives the list the order in
        // which the sections stand in the statement: 00 to 20, the letters, then 21.
        l.removeAll(QStringLiteral("CRITERIO-21"));
        l << QStringLiteral("CRITERIO-21");
        return l;
    }();
    return t;
}

QString Trecho(const QString& nome, const QString& condicao) {
    return QStringLiteral("/*CRITERIO-%1(I)*/ AND %2 /*CRITERIO-%1(F)*/\n").arg(nome, condicao);
}

// Yields 'Sim' only for a title with at least one slip and no recorded inconsistency; a slip
// together with an inconsistency still gives 'Não'. The same text serves the GERADO column and
// search section 20, so what the grid shows and what the search compares cannot drift apart. It
// spans several lines, but in section 20 the "==" falls on the last one, which carries the closing
// mark and is therefore still found by name.
const QString kGerado = QStringLiteral(
    "CASE WHEN (SELECT COUNT(*) FROM VELDA_FIN.TITULO_RECEBER_BOLETO BX WHERE BX.SEQUENCIAL_TITULO_RECEBER = "
    "T.SEQUENCIAL_TITULO_RECEBER) > 0\n"
    "      AND (SELECT COUNT(*) FROM VELDA_FIN.TITULO_RECEB_INCONSISTENCIA IX WHERE IX.SEQUENCIAL_TITULO_RECEBER = "
    "T.SEQUENCIAL_TITULO_RECEBER) = 0\n"
    "     THEN 'Sim' ELSE 'Não' END");

// Builds the statement from shared fragments, then appends the sections. Search sections are
// written with "==", a placeholder that is not valid Oracle and must be replaced before the
// section runs. The lettered sections and 21 carry real operators and need only be switched on. A
// new search field needs a section here, a kCampos row at the same index and its parameter in the
// select list.
QString SqlTituloReceber() {
    // A null DATA_BAIXA makes the comparison unknown rather than true, so unsettled titles fail
    // this test without a separate null check.
    const QString liquidado = QStringLiteral("T.DATA_BAIXA > TO_DATE('01/01/1500', 'DD/MM/YYYY')");
    const QString referencia = QStringLiteral("NVL(TRUNC(T.DATA_BAIXA), :HOJE)");
    // The CASE has no ELSE, so it is null when there is no profit or loss value or when that value
    // is in the title's own index. The NVL around each use then falls back to the ordinary amount.
    const QString lucroPerda = QStringLiteral(
        "CASE WHEN NVL(T.VALOR_LUCRO_PERDA, 0) <> 0 AND NVL(T.CODIGO_INDICE_LUCRO_PERDA, -1) <> NVL(T.CODIGO_INDICE, -1)\n"
        "          THEN VELDA_FIN.VALOR_TITULO_LUCRO_PERDA(T.SEQUENCIAL_TITULO_RECEBER, %1) END")
                                   .arg(referencia);
    // Titles of origin 'F' prefer the rate stored at invoicing and fall back to the index value on
    // the issue date; the others use the issue date directly. With VALOR 100 and a stored rate of
    // 5.2, VALOR_CONVERTIDO becomes 520 if the title's index is not the national currency.
    const QString cambio = QStringLiteral(
        "DECODE(T.ORIGEM, 'F', NVL(T.VALOR_CAMBIO_FATURAMENTO, VELDA_FIN.VALOR_INDICE(T.CODIGO_INDICE, T.DATA_EMISSAO)),\n"
        "              VELDA_FIN.VALOR_INDICE(T.CODIGO_INDICE, T.DATA_EMISSAO))");
    // True when the title's index is none of the three currencies configured in CONFIG_VELDA. The
    // -1 defaults keep nulls out of the NOT IN, which would otherwise never be true; a title
    // without an index matches an unset currency and so counts as a configured one.
    const QString outraMoeda = QStringLiteral(
        "NVL(T.CODIGO_INDICE, -1) NOT IN (NVL(CV.MOEDA_NACIONAL, -1), NVL(CV.MOEDA_ESTRANGEIRA1, -1), "
        "NVL(CV.MOEDA_ESTRANGEIRA2, -1))");
    // What is still owed in the title's own index: its value less what was settled up to HOJE,
    // rounded to cents. With VALOR 100, 40 settled and a rate of 5 today, VALOR_ABERTO shows 300
    // and VALOR_ABERTO_DOLAR shows 60 for a title in another currency.
    const QString aberto = QStringLiteral(
        "(T.VALOR - ROUND(VELDA_FIN.PKG_TITULO_RECEBER.VALOR_LIQUIDADO(T.SEQUENCIAL_TITULO_RECEBER, :HOJE, "
        "T.CODIGO_INDICE), 2))");
    const QString hojeIndice = QStringLiteral("VELDA_FIN.VALOR_INDICE(T.CODIGO_INDICE, :HOJE)");
    // Divides the updated and open amounts of titles in the configured currencies. The statement
    // wraps it in NULLIF, so a rate of zero gives a null amount instead of a division error.
    const QString emissaoIndice = QStringLiteral("VELDA_FIN.VALOR_INDICE(T.CODIGO_INDICE, NVL(T.DATA_EMISSAO, :HOJE))");
    const QString atualizado =
        QStringLiteral("VELDA_FIN.PKG_TITULO_RECEBER.VALOR_ATUALIZADO(T.SEQUENCIAL_TITULO_RECEBER, :HOJE)");
    const QString valorAberto = QStringLiteral("VELDA_FIN.PKG_TITULO_RECEBER.VALOR_ABERTO(T.SEQUENCIAL_TITULO_RECEBER)");
    QString sql =
        QStringLiteral(
            "SELECT * FROM (\n"
            "SELECT T.*, 0 \"CHECK\", T.SEQUENCIAL_TITULO_RECEBER CHAVE,\n"
            "       SUBSTR(NVL(C.RAZAO_SOCIAL, EM.DESCRICAO), 1, 40) DESCRICAO_TITULO,\n"
            "       SUBSTR(NVL(C.RAZAO_SOCIAL, EM.DESCRICAO), 1, 40) FAVORECIDO,\n"
            "       CE.RAZAO_SOCIAL EMITENTE, C.NOME_FANTAZIA NOME_FANTASIA_CLIENTE, C.RAZAO_SOCIAL RAZAO_SOCIAL_CLIENTE,\n"
            "       C.ID_ENTIDADE, CD.NOME_FANTAZIA NOME_FANTASIA_CEDENTE, CD.RAZAO_SOCIAL RAZAO_SOCIAL_CEDENTE,\n"
            "       C.CIDADE CIDADE_CLIENTE, R.RAZAO_SOCIAL RAZAO_SOCIAL_REPRESENTANTE, EM.DESCRICAO DESCRICAO_EMPENHO,\n"
            "       OC.DESCRICAO DESCRICAO_OBJETO_CUSTO,\n"
            "       EL.RAZAO_SOCIAL RAZAO_SOCIAL_EMPRESA_ORIGEM, EMP.RAZAO_SOCIAL RAZAO_SOCIAL_EMPRESA,\n"
            "       ET.DESCRICAO DESCRICAO_ESPECIE_TITULO, ET.DESCRICAO DESCRICAO_ESPECIE,\n"
            "       EC.DESCRICAO DESCRICAO_ESPECIE_COBRANCA, EC.TIPO TIPO_COBRANCA,\n"
            "       I.DESCRICAO DESCRICAO_INDICE, I.MASCARA, I.CIFRA,\n"
            "       CC.NUMERO_CONTA, CC.NOME NOME_CONTA_CORRENTE, CR.NUMERO_CONTA NUMERO_CONTA_CORRES,\n"
            "       CR.NOME NOME_CONTA_CORRES, B.NOME NOME_BANCO, BC.NOME NOME_BANCO_CORRESPONDENTE,\n"
            "       NVL(T.VALOR, 0) - NVL(T.VALOR_RECEBIDO, 0) VALOR_LIQUIDO,\n"
            "       TO_CHAR(:HOJE, 'DD/MM/YYYY') || ' - ' || TO_CHAR(%1, 'FM9990D00000') COTACAO_DIA,\n"
            "       TO_CHAR(T.DATA_EMISSAO, 'DD/MM/YYYY') || ' - ' || TO_CHAR(VELDA_FIN.VALOR_INDICE(T.CODIGO_INDICE, "
            "T.DATA_EMISSAO), 'FM9990D00000') COTACAO_EMISSAO,\n")
            .arg(hojeIndice) +
        QStringLiteral(
            "       NVL(%1, CASE WHEN NVL(T.CODIGO_INDICE, -1) <> NVL(CV.MOEDA_NACIONAL, -1) THEN T.VALOR * %2 ELSE T.VALOR "
            "END) VALOR_CONVERTIDO,\n")
            .arg(lucroPerda, cambio) +
        QStringLiteral(
            "       VELDA_FIN.PKG_TITULO_RECEBER.VALOR_CANCELADO(T.SEQUENCIAL_TITULO_RECEBER) VALOR_CANCELADO,\n"
            "       CASE WHEN %1 THEN %2 * %3 ELSE %4 END VALOR_ATUALIZADO,\n"
            "       CASE WHEN %1 THEN %2 ELSE %4 / NULLIF(%6, 0) END VALOR_ATUALIZADO_DOLAR,\n"
            "       CASE WHEN %1 THEN %2 * %3 ELSE %5 END VALOR_ABERTO,\n"
            "       CASE WHEN %1 THEN %2 ELSE %5 / NULLIF(%6, 0) END VALOR_ABERTO_DOLAR,\n")
            .arg(outraMoeda, aberto, hojeIndice, atualizado, valorAberto, emissaoIndice) +
        QStringLiteral(
            "       VELDA_FIN.PKG_TITULO_RECEBER.VALOR_LIQUIDADO(T.SEQUENCIAL_TITULO_RECEBER, SYSDATE, T.CODIGO_INDICE) "
            "VALOR_RECEBIDO_GRID,\n"
            "       NS.NOTA_SAIDA, NS.ESPECIE ESPECIE_NOTA, NS.SERIE SERIE_NOTA,\n"
            "       NULL NOTA_ENTRADA, NULL ESPECIE, NULL SERIE,\n"
            "       INV.NUMERO_INVOICE, OV.ID_ORDEM_VENDA NUMERO_ORDEM_VENDA, OV.NUMERO_REFERENCIA_FRIGORIFICO,\n"
            "       OV.NUMERO_REFERENCIA_CLIENTE,\n"
            "       EMP.CGC EMPRESA_CNPJ, EMP.RAZAO_SOCIAL EMPRESA_RAZAO_SOCIAL, EMP.ENDERECO EMPRESA_ENDERECO,\n"
            "       EMP.CEP EMPRESA_CEP, EMP.UF EMPRESA_UF, EMP.CIDADE EMPRESA_CIDADE, C.CGC CLIENTE_CNPJ,\n"
            "       (SELECT MAX(IM.CIFRA) FROM VELDA_FIN.INDICE IM WHERE IM.CODIGO_INDICE = CV.MOEDA_NACIONAL) "
            "CIFRA_MOEDA_NACIONAL,\n"
            "       %1 VALOR_CAMBIO,\n"
            "       DECODE(%2, 0, VELDA_FIN.VALOR_INDICE(T.CODIGO_INDICE, TRUNC(SYSDATE - 1)), %2) COTACAO_HOJE,\n"
            "       NVL(%3, T.VALOR) VALOR_TOTAL_CONVERTIDO,\n")
            .arg(cambio, hojeIndice, lucroPerda) +
        QStringLiteral(
            "       DECODE(T.SITUACAO_APROVACAO, 'P', 'Pendente', 'N', 'Aguardando Aprovação', 'R', 'Reprovado', "
            "'Aprovado') DESCRICAO_SITUACAO_APROVACAO,\n"
            "       NVL(T.SITUACAO_APROVACAO, 'A') SITUACAO_APROVA,\n"
            "       CASE WHEN T.SITUACAO_APROVACAO IS NULL THEN T.DATA_CRIACAO WHEN T.SITUACAO_APROVACAO = 'P' THEN NULL\n"
            "            ELSE T.DATA_APROVACAO END DATA_APROVA,\n"
            "       CASE WHEN T.SITUACAO_APROVACAO IS NULL THEN T.USUARIO_CRIACAO WHEN T.SITUACAO_APROVACAO = 'P' THEN NULL\n"
            "            ELSE T.USUARIO_APROVACAO END USUARIO_APROVA,\n"
            "       NVL(T.RETORNADO_CARTEIRA_COBRANCA, 0) RETORNADO_CARTEIRA_COBRANC,\n"
            "       %1 GERADO,\n"
            "       (SELECT COUNT(*) FROM VELDA_FIN.TITULO_RECEB_INCONSISTENCIA IQ WHERE IQ.SEQUENCIAL_TITULO_RECEBER = "
            "T.SEQUENCIAL_TITULO_RECEBER) QTDE_INCONSISTENCIAS,\n"
            "       (SELECT COUNT(*) FROM VELDA_FIN.TITULO_RECEBER_BOLETO BQ WHERE BQ.SEQUENCIAL_TITULO_RECEBER = "
            "T.SEQUENCIAL_TITULO_RECEBER) QTDE_BOLETOS,\n")
            .arg(kGerado) +
        QStringLiteral(
            "       :ABERTO P_ABERTO, :LIQUIDADO P_LIQUIDADO, :VENCIDO P_VENCIDO, :CHAVE P_CHAVE, :EMPRESA P_EMPRESA,\n"
            "       :HOJE P_HOJE, :USUARIO P_USUARIO, :NUMERO_TITULO P_NUMERO_TITULO, :CODIGO_ESPECIE P_CODIGO_ESPECIE,\n"
            "       :NUMERO_TITULO_BANCO P_NUMERO_TITULO_BANCO, :FAVORECIDO P_FAVORECIDO, :NOME_FANTAZIA P_NOME_FANTAZIA,\n"
            "       :NOTA_SAIDA P_NOTA_SAIDA, :DATA_EMISSAO P_DATA_EMISSAO, :DATA_VENCIMENTO P_DATA_VENCIMENTO,\n"
            "       :DATA_VENCIMENTO_ORIGINAL P_DATA_VENCIMENTO_ORIGINAL, :DATA_BAIXA P_DATA_BAIXA, :VALOR P_VALOR,\n"
            "       :AGENTE P_AGENTE, :EMPENHO P_EMPENHO, :BORDERO P_BORDERO, :CODIGO_CLIENTE P_CODIGO_CLIENTE,\n"
            "       :NUMERO_INVOICE P_NUMERO_INVOICE, :NUMERO_ORDEM_VENDA P_NUMERO_ORDEM_VENDA,\n"
            "       :NUMERO_REFERENCIA_FRIGORIFICO P_NUMERO_REFERENCIA_FRIGORIFICO, :GERADO P_GERADO,\n"
            "       :DATA_INICIAL P_DATA_INICIAL, :DATA_FINAL P_DATA_FINAL,\n"
            "       :NUMERO_REFERENCIA_CLIENTE P_NUMERO_REFERENCIA_CLIENTE\n"
            "  FROM VELDA_FIN.TITULO_RECEBER T\n"
            "  JOIN VELDA.CONFIG_VELDA CV ON 1 = 1\n"
            "  JOIN VELDA_FIS.EMPRESA EMP ON EMP.CODIGO_EMPRESA = T.CODIGO_EMPRESA\n"
            "  LEFT JOIN VELDA_FIS.EMPRESA EL ON EL.CODIGO_EMPRESA = T.CODIGO_EMPRESA_LOCAL\n"
            "  LEFT JOIN VELDA_GER.EMPENHO EM ON EM.CODIGO_EMPENHO = T.CODIGO_EMPENHO\n"
            "  LEFT JOIN VELDA_FIN.ESPECIE_TITULO ET ON ET.SEQUENCIAL_ESPECIE_TITULO = T.SEQUENCIAL_ESPECIE_TITULO\n"
            "  LEFT JOIN VELDA_FIN.BANCO B ON B.CODIGO_BANCO = T.CODIGO_BANCO\n"
            "  LEFT JOIN VELDA_FIN.BANCO BC ON BC.CODIGO_BANCO = T.BANCO_CORRESPONDENTE\n"
            "  LEFT JOIN VELDA_FIN.REPRESENTANTE R ON R.CODIGO_REPRESENTANTE = T.CODIGO_REPRESENTANTE\n"
            "  LEFT JOIN VELDA_FIN.CLIENTE C ON C.CODIGO_CLIENTE = T.CODIGO_CLIENTE\n"
            "  LEFT JOIN VELDA_FIN.CLIENTE CE ON CE.CODIGO_CLIENTE = T.CODIGO_CLIENTE_EMITENTE\n"
            "  LEFT JOIN VELDA_FIN.CLIENTE CD ON CD.CODIGO_CLIENTE = T.CODIGO_CEDENTE\n"
            "  LEFT JOIN VELDA_GER.OBJETO_CUSTO OC ON OC.CODIGO_OBJETO_CUSTO = T.CODIGO_OBJETO_CUSTO\n"
            "  LEFT JOIN VELDA_FIN.ESPECIE_COBRANCA EC ON EC.ID_ESPECIE_COBRANCA = T.ID_ESPECIE_COBRANCA\n"
            "  LEFT JOIN VELDA_FIN.INDICE I ON I.CODIGO_INDICE = T.CODIGO_INDICE\n"
            "  LEFT JOIN VELDA_FIN.CONTA_CORRENTE CC ON CC.SEQUENCIAL_CONTA_CORRENTE = T.SEQUENCIAL_CONTA_CORRENTE\n"
            "  LEFT JOIN VELDA_FIN.CONTA_CORRENTE CR ON CR.SEQUENCIAL_CONTA_CORRENTE = T.SEQ_CONTA_CORRESPONDENTE\n"
            "  LEFT JOIN VELDA_MAT.NOTA_SAIDA NS ON NS.SEQUENCIAL_NOTA_SAIDA = (SELECT MIN(RT.SEQUENCIAL_NOTA_SAIDA)\n"
            "       FROM VELDA_FIN.RELACIONAMENTO_TITULO_RECEBER RT WHERE RT.SEQUENCIAL_TITULO_RECEBER = "
            "T.SEQUENCIAL_TITULO_RECEBER)\n"
            // The invoice and sales order of the container of the title's order.
            "  LEFT JOIN VELDA_VEN.CONTAINER CT ON CT.SEQUENCIAL_CONTAINER = (SELECT MIN(CQ.SEQUENCIAL_CONTAINER)\n"
            "       FROM VELDA_FIN.RELACIONAMENTO_TITULO_RECEBER RQ, VELDA_VEN.CONTAINER CQ\n"
            "      WHERE RQ.SEQUENCIAL_TITULO_RECEBER = T.SEQUENCIAL_TITULO_RECEBER AND CQ.SEQUENCIAL_PEDIDO = RQ.SEQUENCIAL_PEDIDO\n"
            "        AND CQ.ID_INVOICE IS NOT NULL)\n"
            "  LEFT JOIN VELDA_VEN.INVOICE INV ON INV.ID_INVOICE = CT.ID_INVOICE\n"
            "  LEFT JOIN VELDA_VEN.ORDEM_VENDA OV ON OV.ID_ORDEM_VENDA = INV.ID_ORDEM_VENDA\n"
            " WHERE T.CODIGO_EMPRESA IN (SELECT CODIGO_EMPRESA FROM VELDA.EMPRESAS_PERMITIDAS)\n") +
        Trecho(QStringLiteral("00"), QStringLiteral("T.NUMERO_TITULO == :NUMERO_TITULO")) +
        Trecho(QStringLiteral("01"), QStringLiteral("T.SEQUENCIAL_TITULO_RECEBER == :CHAVE")) +
        Trecho(QStringLiteral("02"), QStringLiteral("ET.CODIGO_ESPECIE == :CODIGO_ESPECIE")) +
        Trecho(QStringLiteral("03"), QStringLiteral("T.NUMERO_TITULO_BANCO == :NUMERO_TITULO_BANCO")) +
        Trecho(QStringLiteral("04"), QStringLiteral("C.RAZAO_SOCIAL == :FAVORECIDO")) +
        Trecho(QStringLiteral("05"), QStringLiteral("C.NOME_FANTAZIA == :NOME_FANTAZIA")) +
        Trecho(QStringLiteral("06"), QStringLiteral("NS.NOTA_SAIDA == :NOTA_SAIDA")) +
        Trecho(QStringLiteral("07"), QStringLiteral("T.DATA_EMISSAO == :DATA_EMISSAO")) +
        Trecho(QStringLiteral("08"), QStringLiteral("T.DATA_VENCIMENTO == :DATA_VENCIMENTO")) +
        Trecho(QStringLiteral("09"), QStringLiteral("T.DATA_VENCIMENTO_ORIGINAL == :DATA_VENCIMENTO_ORIGINAL")) +
        Trecho(QStringLiteral("10"), QStringLiteral("T.DATA_BAIXA == :DATA_BAIXA")) +
        Trecho(QStringLiteral("11"), QStringLiteral("T.VALOR == :VALOR")) +
        Trecho(QStringLiteral("12"), QStringLiteral("R.RAZAO_SOCIAL == :AGENTE")) +
        Trecho(QStringLiteral("13"), QStringLiteral("EM.DESCRICAO == :EMPENHO")) +
        Trecho(QStringLiteral("14"), QStringLiteral("T.SEQUENCIAL_BORDERO == :BORDERO")) +
        Trecho(QStringLiteral("15"), QStringLiteral("T.CODIGO_CLIENTE == :CODIGO_CLIENTE")) +
        Trecho(QStringLiteral("16"), QStringLiteral("INV.NUMERO_INVOICE == :NUMERO_INVOICE")) +
        Trecho(QStringLiteral("17"), QStringLiteral("OV.ID_ORDEM_VENDA == :NUMERO_ORDEM_VENDA")) +
        Trecho(QStringLiteral("18"), QStringLiteral("OV.NUMERO_REFERENCIA_FRIGORIFICO == :NUMERO_REFERENCIA_FRIGORIFICO")) +
        Trecho(QStringLiteral("19"), QStringLiteral("OV.NUMERO_REFERENCIA_CLIENTE == :NUMERO_REFERENCIA_CLIENTE")) +
        Trecho(QStringLiteral("20"), QStringLiteral("(") + kGerado + QStringLiteral(") == :GERADO")) +
        Trecho(QStringLiteral("A"), QStringLiteral("T.DATA_BAIXA IS NULL")) +
        Trecho(QStringLiteral("B"), QStringLiteral("T.DATA_VENCIMENTO >= :HOJE")) +
        Trecho(QStringLiteral("C"), QStringLiteral("T.DATA_VENCIMENTO < :HOJE")) +
        Trecho(QStringLiteral("D"), liquidado) +
        Trecho(QStringLiteral("U"), QStringLiteral("T.USUARIO_CRIACAO = :USUARIO")) +
        Trecho(QStringLiteral("E"), QStringLiteral("T.CODIGO_EMPRESA = :EMPRESA")) +
        Trecho(QStringLiteral("F"), QStringLiteral("(T.DATA_VENCIMENTO >= :HOJE OR %1)").arg(liquidado)) +
        Trecho(QStringLiteral("21"), QStringLiteral("T.DATA_VENCIMENTO BETWEEN :DATA_INICIAL AND :DATA_FINAL")) +
        QStringLiteral(") TITULO_RECEBER\n/*ORDENACAO*/\n");
    return sql;
}

// The search parameter of each field of the "&Campo" list and how its text converts.
enum class TipoCampo { Texto, Numero, NumeroOuZero, Data, Periodo };
// One row of the search list: the caption shown to the user, the statement parameter that receives
// the typed content, and the conversion applied before binding. Texto binds a string; Numero and
// Data convert it; NumeroOuZero turns text that is not a number into 0.
struct CampoPesquisa {
    const char* nome;
    const char* parametro;
    TipoCampo tipo;
};
// The position is the contract: row n is item n of ComboBox1 and section CRITERIO-n of the
// statement. "Valor", at index 11, therefore drives CRITERIO-11 and the parameter VALOR. Inserting
// a row in the middle shifts every later field onto the wrong section. The captions are also
// compared as text in OperadoresDoCampo and ComboBox1Change, so a renamed one must change there
// too.
const CampoPesquisa kCampos[] = {
    {"Numero Titulo", "NUMERO_TITULO", TipoCampo::Texto},
    {"Chave", "CHAVE", TipoCampo::Numero},
    {"Codigo Especie", "CODIGO_ESPECIE", TipoCampo::Texto},
    {"Numero Titulo Banco", "NUMERO_TITULO_BANCO", TipoCampo::Texto},
    {"Favorecido", "FAVORECIDO", TipoCampo::Texto},
    {"Nome Fantasia Cliente", "NOME_FANTAZIA", TipoCampo::Texto},
    {"Nota Saida", "nota_saida", TipoCampo::Numero},
    {"Data Emissao", "DATA_EMISSAO", TipoCampo::Data},
    {"Data Vencimento", "DATA_VENCIMENTO", TipoCampo::Data},
    {"Vencimento Original", "DATA_VENCIMENTO_ORIGINAL", TipoCampo::Data},
    {"Data Baixa", "DATA_BAIXA", TipoCampo::Data},
    {"Valor", "VALOR", TipoCampo::Numero},
    {"Agente", "AGENTE", TipoCampo::Texto},
    {"Conta Contabil - Empenho", "EMPENHO", TipoCampo::Texto},
    {"Borderô", "BORDERO", TipoCampo::NumeroOuZero},
    {"Código Cliente", "CODIGO_CLIENTE", TipoCampo::Texto},
    {"Invoice", "NUMERO_INVOICE", TipoCampo::Texto},
    {"No. Ordem Venda", "NUMERO_ORDEM_VENDA", TipoCampo::NumeroOuZero},
    {"No. Referência Frigorífico", "NUMERO_REFERENCIA_FRIGORIFICO", TipoCampo::Texto},
    {"No. Referência Cliente", "NUMERO_REFERENCIA_CLIENTE", TipoCampo::Texto},
    {"Boleto Gerado", "GERADO", TipoCampo::Texto},
    {"Data Vencimento (Período)", "DATA_VENCIMENTO", TipoCampo::Periodo},
};
// Both constants are positions in kCampos and must follow any change in its order. The period is
// the last row, and Q_Titulo_ReceberBeforeOpen treats each index below it as a single-content
// search.
constexpr int kCampoBoletoGerado = 20;
constexpr int kCampoPeriodo = 21;

const QStringList& OperadoresComparacao() {
    static const QStringList o{QStringLiteral("="), QStringLiteral("<"),  QStringLiteral("<="),
                               QStringLiteral(">"), QStringLiteral(">="), QStringLiteral("<>")};
    return o;
}
// The wildcard operators come first, so "Contendo" is the default for text fields when
// ComboBox1Change selects item 0.
const QStringList& OperadoresTexto() {
    static const QStringList o = QStringList{QStringLiteral("Contendo"), QStringLiteral("Iniciado"),
                                             QStringLiteral("Finalizado")} +
                                 OperadoresComparacao();
    return o;
}
// These three captions are not SQL operators: they become LIKE, and the percent signs are added to
// the bound value later.
bool Curinga(const QString& operador) {
    return operador == QLatin1String("Contendo") || operador == QLatin1String("Iniciado") ||
           operador == QLatin1String("Finalizado");
}

// Returns empty text for a null date, which leaves the export cell blank instead of printing a
// zero date.
QString DataCurta(const data::Field* f) {
    return f->IsNull() ? QString() : rtl::FormatDateTime(QStringLiteral("dd/mm/yyyy"), f->AsDateTime());
}

}  // namespace

// Derived from kCampos rather than typed again, so the combo's item index can be used directly as
// an index into that table.
const QStringList& TF_Titulo_Receber_Novo::CamposPesquisa() {
    static const QStringList c = [] {
        QStringList l;
        for (const CampoPesquisa& p : kCampos) l << QString::fromUtf8(p.nome);
        return l;
    }();
    return c;
}

// Decides by caption which operators a field accepts. It both fills the operator combo and serves
// as the list AplicaOperadorCriterio checks against, so an operator added here becomes acceptable
// in the SQL text.
QStringList TF_Titulo_Receber_Novo::OperadoresDoCampo(const QString& campo) {
    // Numbers and dates offer no wildcard operators: a value such as %10% could not be converted
    // to a number or a date before binding. "Código Cliente" is absent because its content is
    // bound as text.
    static const QStringList comparacao{QStringLiteral("Chave"),           QStringLiteral("Nota Saida"),
                                        QStringLiteral("Data Emissao"),    QStringLiteral("Data Vencimento"),
                                        QStringLiteral("Vencimento Original"), QStringLiteral("Data Baixa"),
                                        QStringLiteral("Valor"),           QStringLiteral("Borderô"),
                                        QStringLiteral("No. Ordem Venda")};
    if (comparacao.contains(campo)) return OperadoresComparacao();
    if (campo == QStringLiteral("Data Vencimento (Período)")) return {QStringLiteral("Entre")};
    return OperadoresTexto();
}

// Builds the whole screen in code, and the order matters: the statement and its events first, then
// the controls, then the reports that read those controls, and last the base class setup and the
// child forms that point at Q_Titulo_Receber. The titles are not opened here; FormShow does that
// through the first search.
TF_Titulo_Receber_Novo::TF_Titulo_Receber_Novo(ui::Component* owner)
    : TF_EntryGrid2(owner, QStringLiteral("F_Titulo_Receber_Novo")),
      Q_Empresa(&Data_Base(), "Q_Empresa"),
      DS_Empresa(&Q_Empresa),
      Q_Titulo_Receber(&Data_Base(), "Q_Titulo_Receber"),
      Upd_Titulo_Receber("Upd_Titulo_Receber"),
      DS_Titulo_Receber(&Q_Titulo_Receber),
      Q_RelatorioTituloReceber(&Data_Base(), "Q_RelatorioTituloReceber"),
      ppRelatorio(QStringLiteral("ppRelatorio")),
      ppReport_Ocorrencia(QStringLiteral("ppReport_Ocorrencia")) {
    SetCaption(QStringLiteral("Títulos a Receber"));
    SetClientWidth(1000);
    SetClientHeight(600);

    // Code 0, '<Todas>', is a made-up row standing for no company filter, because BeforeOpen
    // switches the company section on only for a value other than 0. Real companies show their
    // code padded to two digits, so company 3 reads "(03) " followed by its name.
    Q_Empresa.SQL().SetText(QStringLiteral(
        "SELECT CODIGO_EMPRESA, '(' || LPAD(CODIGO_EMPRESA, 2, '0') || ') ' || RAZAO_SOCIAL RAZAO_SOCIAL\n"
        "  FROM VELDA_FIS.EMPRESA\n"
        " WHERE VELDA.PERMISSAO_EMPRESA(CODIGO_EMPRESA) = 1\n"
        "UNION\n"
        "SELECT 0 CODIGO_EMPRESA, '<Todas>' RAZAO_SOCIAL FROM DUAL\n"
        " ORDER BY 2"));
    Q_Titulo_Receber.SQL().SetText(SqlTituloReceber());
    // Edits stay in the dataset's cache until they are applied, which lets CHECK, a column the
    // title table does not have, be edited and posted like any other field.
    Q_Titulo_Receber.SetCachedUpdates(true);
    Q_Titulo_Receber.ParamByName(QStringLiteral("EMPRESA"))->SetAsInteger(0);
    Q_Titulo_Receber.ParamByName(QStringLiteral("CHAVE"))->SetAsInteger(0);

    // The write statements ("/*PRG #4049*/").
    static const char* const colunas[] = {
        "SEQUENCIAL_COBRANCA", "SEQUENCIAL_NOTA_SAIDA", "SEQUENCIAL_TRANSPORTADORA", "CODIGO_EMPENHO", "CODIGO_CLIENTE",
        "SEQUENCIAL_ESPECIE_TITULO", "CODIGO_TIPO_BAIXA", "CODIGO_REPRESENTANTE", "CODIGO_EMPRESA",
        "SEQUENCIAL_TITULO_ANTERIOR", "SEQUENCIAL_BORDERO", "DATA_EMISSAO", "DATA_VENCIMENTO_ORIGINAL", "DATA_VENCIMENTO",
        "VALOR", "NUMERO_TITULO", "MULTA", "MORA_DIARIA", "DESCONTO", "DATA_DESCONTO", "DATA_BAIXA", "VALOR_RECEBIDO",
        "ORIGEM", "JUSTIFICATIVA", "USUARIO_BAIXA", "COMISSAO", "TERMO_RESPONSABILIDADE", "USUARIO_REABERTURA",
        "DATA_REABERTURA", "DATA_COMISSAO", "ABATIMENTO", "DESPESAS", "NUMERO_COBRANCA", "NUMERO_RECNO_DATAFLEX",
        "CODIGO_REPRESENTANTE_BAIXA", "SEQUENCIAL_AD", "CODIGO_INDICE", "CODIGO_BANCO", "DATA_LUCRO_PERDA",
        "CODIGO_INDICE_LUCRO_PERDA", "VALOR_LUCRO_PERDA", "ID_CONTRATO", "ID_ESPECIE_COBRANCA", "CODIGO_EMPRESA_LOCAL",
        "OBSERVACAO", "CODIGO_CLIENTE_EMITENTE", "CODIGO_OBJETO_CUSTO", "SEQUENCIAL_CONTA_CORRENTE",
        "SEQ_CONTA_CORRESPONDENTE", "BANCO_CORRESPONDENTE", "DATA_FECHAMENTO_CAMBIO", "VALOR_FECHAMENTO_CAMBIO",
        "SEQUENCIAL_ROMANEIO", "MANUAL", "CODIGO_CEDENTE",
        // The typed species code is kept with its key, as the note screens' titles read it.
        "CODIGO_ESPECIE", "SITUACAO_APROVACAO"};
    // Amounts that must not be stored as null; the insert and update wrap their parameters in NVL.
    // VALOR, for example, is written as NVL(:VALOR, 0).
    static const QStringList zeros{"VALOR",     "MULTA",           "MORA_DIARIA", "DESCONTO",        "VALOR_RECEBIDO",
                                   "COMISSAO",  "TERMO_RESPONSABILIDADE", "ABATIMENTO", "DESPESAS", "NUMERO_COBRANCA",
                                   "VALOR_LUCRO_PERDA", "VALOR_FECHAMENTO_CAMBIO"};
    // Dates stored without a time of day through TRUNC. DATA_BAIXA, DATA_COMISSAO and
    // DATA_REABERTURA are not in the list, so they are written just as they are bound.
    static const QStringList datas{"DATA_EMISSAO", "DATA_VENCIMENTO_ORIGINAL", "DATA_VENCIMENTO", "DATA_DESCONTO",
                                   "DATA_LUCRO_PERDA"};
    // A new title's approval state is stored with it; the approval changes it afterwards.
    static const QStringList soInclusao{"DATA_BAIXA", "ABATIMENTO", "ID_CONTRATO", "SEQUENCIAL_ROMANEIO", "MANUAL",
                                        "SITUACAO_APROVACAO"};
    // Gives the SQL expression for one column's value. The insert and the update both use it, so a
    // column is normalised the same way in either.
    auto valor = [](const QString& c) {
        // Must come before the zeros test, since this column is in that list too: it needs the
        // text '0' as its default, not the number 0.
        if (c == QLatin1String("TERMO_RESPONSABILIDADE")) return QStringLiteral("NVL(:TERMO_RESPONSABILIDADE, '0')");
        if (zeros.contains(c)) return QStringLiteral("NVL(:%1, 0)").arg(c);
        if (datas.contains(c)) return QStringLiteral("TRUNC(:%1)").arg(c);
        // The flag is worked out from the origin and not taken from a field: origin 'D' stores 1,
        // any other origin stores 0.
        if (c == QLatin1String("MANUAL")) return QStringLiteral("DECODE(:ORIGEM, 'D', 1, 0)");
        return QLatin1Char(':') + c;
    };
    // The key is named only in the insert, where it takes :CHAVE. It never enters the assignments,
    // so an update cannot move a title to another key.
    QStringList nomes{QStringLiteral("SEQUENCIAL_TITULO_RECEBER")}, valores{QStringLiteral(":CHAVE")}, atribuicoes;
    for (const char* c : colunas) {
        const QString coluna = QLatin1String(c);
        nomes << coluna;
        valores << valor(coluna);
        // Insert-only columns are left out of the SET list, so a change to DATA_BAIXA or
        // ABATIMENTO in this dataset does not reach the table through the update statement.
        if (!soInclusao.contains(coluna)) atribuicoes << coluna + QStringLiteral(" = ") + valor(coluna);
    }
    Upd_Titulo_Receber.InsertSQL().SetText(QStringLiteral("/*PRG #4049*/ INSERT INTO VELDA_FIN.TITULO_RECEBER (") +
                                           nomes.join(QStringLiteral(", ")) + QStringLiteral(")\nVALUES (") +
                                           valores.join(QStringLiteral(", ")) + QStringLiteral(")"));
    Upd_Titulo_Receber.ModifySQL().SetText(QStringLiteral("/*PRG #4049*/ UPDATE VELDA_FIN.TITULO_RECEBER SET ") +
                                           atribuicoes.join(QStringLiteral(",\n  ")) +
                                           QStringLiteral("\n WHERE SEQUENCIAL_TITULO_RECEBER = :OLD_CHAVE"));
    Upd_Titulo_Receber.DeleteSQL().SetText(
        QStringLiteral("/*PRG #4049*/ DELETE FROM VELDA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = :OLD_CHAVE"));
    Q_Titulo_Receber.SetUpdateObject(&Upd_Titulo_Receber);
    // Filtering hangs on this event rather than on the search button, so each Close and Open pair,
    // wherever it is issued, rebuilds the sections from the current parameters and controls.
    Q_Titulo_Receber.BeforeOpen = [this](data::Dataset& d) { Q_Titulo_ReceberBeforeOpen(d); };
    Q_Titulo_Receber.AfterOpen = [this](data::Dataset& d) { Q_Titulo_ReceberAfterOpen(d); };
    Q_Titulo_Receber.AfterInsert = [this](data::Dataset& d) { Q_Titulo_ReceberAfterInsert(d); };
    Q_Titulo_Receber.AfterEdit = [this](data::Dataset& d) { Q_Titulo_ReceberAfterEdit(d); };
    Q_Titulo_Receber.BeforePost = [this](data::Dataset& d) { Q_Titulo_ReceberBeforePost(d); };
    Q_Titulo_Receber.AfterPost = [this](data::Dataset& d) { Q_Titulo_ReceberAfterPost(d); };
    // The inconsistency button belongs to the current title, so its visibility follows the cursor.
    // The null test covers the time before the button is created further down.
    Q_Titulo_Receber.AfterScroll = [this](data::Dataset&) {
        if (b_Inconsistencias) b_Inconsistencias->SetVisible(MostraBotaoInconsistencia());
    };

    // ---- Tool bar ----
    B_Print->SetEnabled(true);
    Imprime1->SetEnabled(true);
    B_Filtro->SetVisible(false);
    b_Boleto = CriaBotaoBarra(this, ToolBar1, QStringLiteral("b_Boleto"), QStringLiteral("&Boleto"),
                              QStringLiteral("Gera ou imprime os boletos dos títulos marcados"));
    b_exportar = CriaBotaoBarra(this, ToolBar1, QStringLiteral("b_exportar"), QStringLiteral("E&xportar"),
                                QStringLiteral("Exporta os títulos para um arquivo"));
    // The inherited permissions menu item is reused as a second entry to the export; its click is
    // wired below to the same handler as b_exportar.
    Permisses1->SetCaption(QStringLiteral("Exportar"));
    Permisses1->SetVisible(true);
    Permisses1->SetEnabled(true);

    // ---- Filter ----
    Panel_Filtro = new ui::Panel(this, QStringLiteral("Panel_Filtro"), this);
    Panel_Filtro->SetAlign(ui::alTop);
    Panel_Filtro->SetHeight(96);
    auto rotulo = [this](const QString& nome, const QString& texto, int x, int y, int largura, ui::Control* pai) {
        auto* l = new ui::Label(this, nome, pai);
        l->SetCaption(texto);
        l->SetBounds(x, y, largura, 15);
        return l;
    };
    Label1 = rotulo(QStringLiteral("Label1"), QStringLiteral("Em&presa"), 8, 8, 100, Panel_Filtro);
    DBLookupComboBox1 = new ui::DBLookupComboBox(this, QStringLiteral("DBLookupComboBox1"), Panel_Filtro);
    DBLookupComboBox1->SetBounds(8, 26, 240, 21);
    DBLookupComboBox1->SetListSource(&DS_Empresa);
    DBLookupComboBox1->SetKeyField(QStringLiteral("CODIGO_EMPRESA"));
    DBLookupComboBox1->SetListField(QStringLiteral("RAZAO_SOCIAL"));
    DBLookupComboBox1->OnClick = [this](ui::Component& s) { DBLookupComboBox1Click(s); };
    GroupBox1 = new ui::GroupBox(this, QStringLiteral("GroupBox1"), Panel_Filtro);
    GroupBox1->SetCaption(QStringLiteral("Situação"));
    GroupBox1->SetBounds(256, 4, 264, 48);
    auto caixa = [this](const QString& nome, const QString& texto, int x, int largura) {
        auto* c = new ui::CheckBox(this, nome, GroupBox1);
        c->SetCaption(texto);
        c->SetBounds(x, 20, largura, 19);
        return c;
    };
    CheckBox1 = caixa(QStringLiteral("CheckBox1"), QStringLiteral("Abertos"), 8, 72);
    CheckBox2 = caixa(QStringLiteral("CheckBox2"), QStringLiteral("Liquidados"), 84, 88);
    CheckBox3 = caixa(QStringLiteral("CheckBox3"), QStringLiteral("Vencidos"), 176, 80);
    // Ticked before the click handlers are attached, so the starting state is set without running
    // CheckBoxClick.
    CheckBox1->SetChecked(true);
    // The box is captured by value: the handler has to know which one was clicked, and the loop
    // variable is gone by the time it runs.
    for (ui::CheckBox* c : {CheckBox1, CheckBox2, CheckBox3}) c->OnClick = [this, c](ui::Component&) { CheckBoxClick(c); };
    ToggleSwitchFiltros = new ui::CheckBox(this, QStringLiteral("ToggleSwitchFiltros"), Panel_Filtro);
    ToggleSwitchFiltros->SetCaption(QStringLiteral("Opções de filtragem"));
    ToggleSwitchFiltros->SetBounds(256, 60, 150, 19);

    GroupBox2 = new ui::GroupBox(this, QStringLiteral("GroupBox2"), Panel_Filtro);
    GroupBox2->SetCaption(QStringLiteral("Pesquisa"));
    GroupBox2->SetBounds(526, 4, 472, 86);
    Label2 = rotulo(QStringLiteral("Label2"), QStringLiteral("&Campo"), 8, 16, 60, GroupBox2);
    ComboBox1 = new ui::ComboBox(this, QStringLiteral("ComboBox1"), GroupBox2);
    ComboBox1->SetBounds(8, 32, 150, 21);
    ComboBox1->SetStyle(ui::csDropDownList);
    // The item order must stay that of kCampos, because the item index is later used as the
    // section number. The drop-down style keeps the user from typing a field that has no section.
    ComboBox1->SetItems(CamposPesquisa());
    ComboBox1->OnChange = [this](ui::Component& s) { ComboBox1Change(s); };
    Label3 = rotulo(QStringLiteral("Label3"), QStringLiteral("&Operador"), 164, 16, 66, GroupBox2);
    ComboBox2 = new ui::ComboBox(this, QStringLiteral("ComboBox2"), GroupBox2);
    ComboBox2->SetBounds(164, 32, 84, 21);
    ComboBox2->SetStyle(ui::csDropDownList);
    // The design list, until a field is chosen.
    ComboBox2->SetItems(OperadoresTexto() + QStringList{QStringLiteral("Entre")});
    Label4 = rotulo(QStringLiteral("Label4"), QStringLiteral("Con&teúdo"), 254, 16, 70, GroupBox2);
    Word_Search = new ui::Edit(this, QStringLiteral("Word_Search"), GroupBox2);
    Word_Search->SetBounds(254, 32, 100, 21);
    Word_Search->OnExit = [this](ui::Component& s) { Word_SearchExit(s); };
    PanelPeriodo = new ui::Panel(this, QStringLiteral("PanelPeriodo"), GroupBox2);
    PanelPeriodo->SetBounds(8, 58, 250, 24);
    PanelPeriodo->SetVisible(false);
    edtDataInicial = new ui::DateEdit(this, QStringLiteral("edtDataInicial"), PanelPeriodo);
    edtDataInicial->SetBounds(0, 2, 100, 21);
    edtDataFinal = new ui::DateEdit(this, QStringLiteral("edtDataFinal"), PanelPeriodo);
    edtDataFinal->SetBounds(110, 2, 100, 21);
    // The date edits share the text box's exit handler, which acts only when the "Boleto Gerado"
    // field is selected.
    edtDataInicial->OnExit = [this](ui::Component& s) { Word_SearchExit(s); };
    edtDataFinal->OnExit = [this](ui::Component& s) { Word_SearchExit(s); };
    auto radio = [this](const QString& nome, const QString& texto, int y) {
        auto* r = new ui::RadioButton(this, nome, GroupBox2);
        r->SetCaption(texto);
        r->SetBounds(384, y, 84, 16);
        return r;
    };
    RadioMaiuscula = radio(QStringLiteral("RadioMaiuscula"), QStringLiteral("&Maiúsculas"), 16);
    RadioMinuscula = radio(QStringLiteral("RadioMinuscula"), QStringLiteral("Minúsc&ulas"), 36);
    RadioIdentico = radio(QStringLiteral("RadioIdentico"), QStringLiteral("I&dêntico"), 56);
    RadioMaiuscula->SetChecked(true);
    B_Pesquisa = new ui::SpeedButton(this, QStringLiteral("B_Pesquisa"), GroupBox2);
    B_Pesquisa->SetCaption(QStringLiteral("..."));
    B_Pesquisa->SetHint(QStringLiteral("Pesquisa (F9)"));
    B_Pesquisa->SetBounds(358, 31, 24, 22);
    B_Pesquisa->OnClick = [this](ui::Component& s) { B_PesquisaClick(s); };

    auto* marcas = new ui::Panel(this, QStringLiteral("PanelMarcas"), Panel_Filtro);
    marcas->SetBounds(8, 56, 240, 32);
    auto botao = [this, marcas](const QString& nome, const QString& texto, const QString& dica, int x) {
        auto* b = new ui::SpeedButton(this, nome, marcas);
        b->SetCaption(texto);
        b->SetHint(dica);
        b->SetBounds(x, 4, 66, 24);
        return b;
    };
    b_SelecionarTodos = botao(QStringLiteral("b_SelecionarTodos"), QStringLiteral("Todos"), QStringLiteral("Selecionar Todos"), 2);
    b_DesmarcarTodos = botao(QStringLiteral("b_DesmarcarTodos"), QStringLiteral("Nenhum"), QStringLiteral("Desmarcar Todos"), 70);
    b_InverterSelecao = botao(QStringLiteral("b_InverterSelecao"), QStringLiteral("Inverter"),
                              QStringLiteral("Inverter Seleção"), 138);
    // The three buttons differ only in the mode passed on: 1 marks every title, 0 clears every
    // mark and -1 inverts each one.
    b_SelecionarTodos->OnClick = [this](ui::Component&) { MarcaTodos(1); };
    b_DesmarcarTodos->OnClick = [this](ui::Component&) { MarcaTodos(0); };
    b_InverterSelecao->OnClick = [this](ui::Component&) { MarcaTodos(-1); };
    b_Inconsistencias = new ui::SpeedButton(this, QStringLiteral("b_Inconsistencias"), marcas);
    b_Inconsistencias->SetVisible(false);
    b_Inconsistencias->SetHint(QStringLiteral("Visualizar as inconsistências"));
    b_Inconsistencias->SetCaption(QStringLiteral("!"));
    b_Inconsistencias->SetBounds(208, 4, 28, 24);
    b_Inconsistencias->OnClick = [this](ui::Component& s) { b_InconsistenciasClick(s); };

    // ---- Grid (bands: titles, "Boleto", values, "Ordem Venda") ----
    DBGrid1 = new ui::DBGrid(this, QStringLiteral("DBGrid1"), this);
    DBGrid1->SetAlign(ui::alClient);
    DBGrid1->SetDataSource(&DS_Titulo_Receber);
    // The grid never edits its cells; even the check box column changes only through MarcaTitulo,
    // which controls the edit and post itself.
    DBGrid1->SetReadOnly(true);
    DBGrid1->SetOptions(DBGrid1->Options() | ui::dgMultiSelect);
    // Banded: the title, its slip ("Boleto"), its amounts and dates, its sales order ("Ordem Venda").
    ui::GridCore* grade = DBGrid1->Core();
    grade->bandHeaders = true;
    grade->bands = {{QString(), true}, {QStringLiteral("Boleto"), true}, {QString(), true}, {QStringLiteral("Ordem Venda"), true}};
    // Compile-time description of a grid column; banda is the position in grade->bands, so 1
    // places the column under "Boleto" and 3 under "Ordem Venda". Columns are visible unless
    // stated otherwise.
    struct Coluna {
        const char* titulo;
        const char* campo;
        int largura;
        int banda;
        bool visivel = true;
    };
    // FieldName does more than display here: sorting accepts only fields present in this list,
    // hidden ones included, and FormShow finds the CODIGO_EMPENHO column by its field to change
    // its caption. Because these names are placed in the ORDER BY, each must be an output column
    // of the statement.
    for (const Coluna& c :
         {Coluna{"Empresa", "CODIGO_EMPRESA", 50, 0}, Coluna{"Chave", "CHAVE", 56, 0}, Coluna{"Esp.", "CODIGO_ESPECIE", 36, 0},
          Coluna{"Número", "NUMERO_TITULO", 80, 0}, Coluna{"Cliente", "CODIGO_CLIENTE", 50, 0},
          Coluna{"Favorecido", "DESCRICAO_TITULO", 200, 0}, Coluna{"Cidade", "CIDADE_CLIENTE", 100, 0},
          Coluna{"Vencimento", "DATA_VENCIMENTO", 70, 0}, Coluna{"Moeda", "CIFRA", 40, 0}, Coluna{"Valor", "VALOR", 80, 0},
          Coluna{"", "DATA_BAIXA", 70, 0, false}, Coluna{"", "TIPO_COBRANCA", 40, 0, false},
          Coluna{"", "QTDE_INCONSISTENCIAS", 40, 0, false}, Coluna{"", "QTDE_BOLETOS", 40, 0, false},
          Coluna{"Gerar", "CHECK", 40, 1}, Coluna{"Gerado", "GERADO", 46, 1},
          Coluna{"Espécie Cobrança", "DESCRICAO_ESPECIE_COBRANCA", 120, 1},
          Coluna{"Valor Cancelado", "VALOR_CANCELADO", 86, 2}, Coluna{"Valor Recebido", "VALOR_RECEBIDO_GRID", 86, 2},
          Coluna{"Valor Atualizado", "VALOR_ATUALIZADO", 90, 2}, Coluna{"Emissão", "DATA_EMISSAO", 70, 2},
          Coluna{"Tipo Baixa", "CODIGO_TIPO_BAIXA", 60, 2}, Coluna{"Empenho", "CODIGO_EMPENHO", 80, 2},
          Coluna{"Liquidacao", "DATA_BAIXA", 70, 2}, Coluna{"Borderô", "SEQUENCIAL_BORDERO", 60, 2},
          Coluna{"No. Ordem Venda", "NUMERO_ORDEM_VENDA", 100, 3},
          Coluna{"No. Referência Frigorífico", "NUMERO_REFERENCIA_FRIGORIFICO", 140, 3},
          Coluna{"No. Referência Cliente", "NUMERO_REFERENCIA_CLIENTE", 130, 3}}) {
        auto* col = DBGrid1->Columns.Add();
        col->FieldName = QLatin1String(c.campo);
        col->Title.Caption = QString::fromUtf8(c.titulo);
        col->Width = c.largura;
        col->BandIndex = c.banda;
        col->Visible = c.visivel;
        // The mark is a check box (1 ticked, 0 not); a click on it marks through MarcaTitulo.
        if (qstrcmp(c.campo, "CHECK") == 0) {
            col->Kind = ui::GridColumnKind::CheckBox;
            col->CheckedValue = 1;
            col->UncheckedValue = 0;
        }
    }
    DBGrid1->OnDrawColumnCell = [this](ui::DBGridDrawArgs& a) { DBGrid1DrawColumnCell(a); };
    DBGrid1->OnDblClick = [this](ui::Component& s) { B_AlteraClick(s); };
    // A title click sorts by that one column, always ascending, and replaces the previous
    // ordering.
    DBGrid1->OnTitleClick = [this](ui::DBGridColumn* c) {
        view_TituloReceberDataControllerSortingChanged({qMakePair(QString(c->FieldName()), true)});
    };
    // A click on the mark inverts it: a value of 0 passes true and anything else passes false. A
    // click on the GERADO cell opens the inconsistencies only when the current title has some to
    // show.
    DBGrid1->OnCellClick = [this](ui::DBGridColumn* c) {
        if (c->FieldName() == QLatin1String("CHECK") && Q_Titulo_Receber.Active() && !Q_Titulo_Receber.IsEmpty())
            MarcaTitulo(Q_Titulo_Receber.FieldByName(QStringLiteral("CHECK"))->AsInteger() == 0);
        else if (c->FieldName() == QLatin1String("GERADO") && MostraBotaoInconsistencia())
            b_InconsistenciasClick(*c->Grid());
    };
    Grid = DBGrid1;

    B_Novo->OnClick = [this](ui::Component& s) { B_NovoClick(s); };
    B_Exclui->OnClick = [this](ui::Component& s) { B_ExcluiClick(s); };
    b_Boleto->OnClick = [this](ui::Component& s) { b_BoletoClick(s); };
    b_exportar->OnClick = [this](ui::Component& s) { b_exportarClick(s); };
    Permisses1->OnClick = [this](ui::Component& s) { b_exportarClick(s); };
    OnKeyDown = [this](ui::Control& s, int& key, ui::TShiftState shift) { FormKeyDown(s, key, shift); };

    // ---- Listing ----
    ppRelatorio.Title = QStringLiteral("Listagem de Títulos a Receber");
    ppRelatorio.PageHeader.Height = 30;
    ppRelatorio.PageHeader.Add<report::Label>(QStringLiteral("ppLabel1"), QStringLiteral("Listagem de Títulos a Receber"),
                                              0, 0, 150, 8);
    // Returns a closure instead of a text, so the header shows the boxes as they are when the
    // listing is printed, not as they were when the form was built.
    auto marca = [](ui::CheckBox* caixa, const char* texto) {
        return [caixa, texto] {
            return (caixa->Checked() ? QStringLiteral("[X] ") : QStringLiteral("[ ] ")) + QLatin1String(texto);
        };
    };
    ppRelatorio.PageHeader.Add<report::CalcText>(QStringLiteral("ppCheckAbertos"), marca(CheckBox1, "Abertos"), 0, 10, 30, 5);
    ppRelatorio.PageHeader.Add<report::CalcText>(QStringLiteral("ppCheckLiquidados"), marca(CheckBox2, "Liquidados"), 32,
                                                 10, 34, 5);
    ppRelatorio.PageHeader.Add<report::CalcText>(QStringLiteral("ppCheckVencidos"), marca(CheckBox3, "Vencidos"), 68, 10,
                                                 30, 5);
    // Evaluated at print time as well, and guarded so that a closed or empty company query prints
    // the label with no name instead of reading a missing row.
    ppRelatorio.PageHeader.Add<report::CalcText>(
        QStringLiteral("ppLblEmpresa"),
        [this] {
            return QStringLiteral("Empresa: ") + (Q_Empresa.Active() && !Q_Empresa.IsEmpty()
                                                      ? Q_Empresa.FieldByName(QStringLiteral("RAZAO_SOCIAL"))->AsString()
                                                      : QString());
        },
        100, 10, 96, 5);
    // One column of the listing. Its heading, its detail cell and, for amounts, its total share x
    // and largura, which keeps the three aligned; valor selects right alignment, the money format
    // and a total in the summary.
    struct TituloListagem {
        const char* texto;
        const char* campo;
        double x, largura;
        bool valor;
    };
    const TituloListagem titulos[] = {{"Emp.", "CODIGO_EMPRESA", 0, 8, false},
                                      {"Chave", "CHAVE", 9, 14, false},
                                      {"Esp.", "CODIGO_ESPECIE", 24, 9, false},
                                      {"Número", "NUMERO_TITULO", 34, 18, false},
                                      {"Favorecido", "DESCRICAO_TITULO", 53, 50, false},
                                      {"Emissão", "DATA_EMISSAO", 104, 17, false},
                                      {"Vencimento", "DATA_VENCIMENTO", 122, 17, false},
                                      {"Vr. Original", "VALOR", 140, 18, true},
                                      {"Vr. Recebido", "VALOR_RECEBIDO_GRID", 159, 18, true},
                                      {"Vr. Atualizado", "VALOR_ATUALIZADO", 178, 19, true}};
    ppRelatorio.Detail.Height = 5;
    ppRelatorio.Summary.Height = 8;
    ppRelatorio.Summary.Add<report::Label>(QStringLiteral("ppLabelTotal"), QStringLiteral("Total"), 104, 1, 30, 5);
    // Numbers the components of a column alike. "Vr. Original" is the eighth entry, so it gets
    // ppTitulo7, ppDBText7 and ppDBCalc7; only indexes 7, 8 and 9 have a total.
    int i = 0;
    for (const TituloListagem& t : titulos) {
        auto* l = ppRelatorio.PageHeader.Add<report::Label>(QStringLiteral("ppTitulo%1").arg(i), QString::fromUtf8(t.texto),
                                                            t.x, 22, t.largura, 5);
        auto* d = ppRelatorio.Detail.Add<report::DBText>(QStringLiteral("ppDBText%1").arg(i), QLatin1String(t.campo), t.x,
                                                         0, t.largura, 4);
        if (t.valor) {
            l->Alignment = report::TAlignment::Right;
            d->Alignment = report::TAlignment::Right;
            d->DisplayFormat = QStringLiteral("##,##0.00");
            // Copied into a string the closure can own, since the total is computed when the
            // report is printed, long after this loop has ended.
            const QString campo = QLatin1String(t.campo);
            auto* s = ppRelatorio.Summary.Add<report::CalcText>(
                QStringLiteral("ppDBCalc%1").arg(i),
                [this, campo] {
                    // Walks the whole dataset for the sum. The report reads the same dataset, so
                    // the bookmark puts the cursor back where the walk found it; without that the
                    // listing and the grid would be left at the end. Adding through
                    // hostdb::decimal replaces plain floating-point addition for these amounts.
                    double total = 0;
                    const data::TBookmark atual = Q_Titulo_Receber.GetBookmark();
                    for (Q_Titulo_Receber.First(); !Q_Titulo_Receber.Eof(); Q_Titulo_Receber.Next())
                        total = hostdb::decimal::add(total, Q_Titulo_Receber.FieldByName(campo)->AsFloat());
                    Q_Titulo_Receber.GotoBookmark(atual);
                    return rtl::FormatFloat(QStringLiteral("##,##0.00"), total);
                },
                t.x, 1.0, t.largura, 5.0);
            s->Alignment = report::TAlignment::Right;
        }
        ++i;
    }
    ppRelatorio.PageFooter.Height = 8;
    ppRelatorio.PageFooter.Add<report::Label>(QStringLiteral("ppLabelEmissao"), QStringLiteral("Emissão:"), 0, 1, 16, 5);
    auto* agora = ppRelatorio.PageFooter.Add<report::SysData>(QStringLiteral("ppSystemVariable1"), 16, 1, 40, 5);
    agora->Kind = report::TSysDataKind::DateTime;
    agora->DisplayFormat = QStringLiteral("dd/mm/yyyy hh:nn:ss");
    ppRelatorio.PageFooter.Add<report::CalcText>(
        QStringLiteral("ppNomeUsuario"), [] { return QStringLiteral("Usuário: ") + UsuarioAtual().trimmed(); }, 140, 1, 57,
        5);
    // The listing prints from the grid's own query, so it follows the same filters and ordering
    // and needs no statement of its own.
    ppRelatorio.SetDataPipeline(report::PipelineDe(Q_Titulo_Receber));

    CriaRelatorioOcorrencia();

    // ---- Creation ----
    TF_EntryGrid2::FormCreate(*this);
    OnCreate = nullptr;
    // The event and the destructor both lead to Destroi, which ignores the second call.
    OnDestroy = [this](ui::Component&) { Destroi(); };
    F_Titulo_Receber_Novo = this;
    // The detail form works on this list's data source and query, so edits made there are edits of
    // the list's current row. It must be created before the first opening if AfterOpen is to
    // refresh its histories.
    F_Titulo_Receber_Novo_Detalhe = new TF_Titulo_Receber_Novo_Detalhe(this, &DS_Titulo_Receber);
    F_Titulo_Receber_Novo_Detalhe->MainTable = &Q_Titulo_Receber;
    F_Titulo_Receber_Inconsistencias = new TF_Titulo_Receber_Inconsistencias(this);
    MainTable = &Q_Titulo_Receber;
    sql_anterior = Q_Titulo_Receber.SQL().Text();
    // The lookup needs its rows before the list is refreshed and key 0, '<Todas>', can be
    // selected.
    Q_Empresa.Open();
    DBLookupComboBox1->RefreshList();
    DBLookupComboBox1->SetKeyValue(0);
    // Committed at once unless the list opens inside someone else's work (a goods return, a note).
    const bool sessaoLivre = !Data_Base().Connection().inTransaction();
    // Empties the selection left by earlier use, so that Destroi links only installments generated
    // while this list lives. The transaction state is read before this call because the clean-up
    // itself can leave a transaction open.
    LimpaClausulaIn(SelecaoTitulosNota);
    if (sessaoLivre) Data_Base().CommitAtOnce();
}

TF_Titulo_Receber_Novo::~TF_Titulo_Receber_Novo() {
    Destroi();
}

// Teardown shared by the destroy event and the destructor. Errors are swallowed in both steps
// because an exception leaving a destructor would end the program.
void TF_Titulo_Receber_Novo::Destroi() {
    if (destruido_) return;
    // Set before any work, so a call that arrives while the base class is tearing down returns at
    // once.
    destruido_ = true;
    try {
        TF_EntryGrid2::FormDestroy(*this);
    } catch (...) {
    }
    // The installments generated for a note are tied to it once the list goes.
    if (vSeqNotaSaida > 0) {
        try {
            // Committed at once unless the link joins work the session already holds (the note's).
            const bool sessaoLivre = !Data_Base().Connection().inTransaction();
            // The state of the session is tested before this call, since the link's own writes
            // would make a free session look busy and the commit would be skipped.
            VinculaTitulosNotaPedido(SelecaoTitulosNota);
            if (sessaoLivre) Data_Base().CommitAtOnce();
        } catch (...) {
        }
    }
    // Another list may have taken over the global pointer in the meantime; only the current owner
    // may clear it.
    if (F_Titulo_Receber_Novo == this) F_Titulo_Receber_Novo = nullptr;
}

// Ties the titles in a CLAUSULA_IN selection to the note vSeqNotaSaida and the order vSeqPedido.
// Numbers that are no longer titles are passed over. A title already related to the note has its
// order updated, and otherwise a relation is inserted, so a second run creates no duplicates. With
// titles 10 and 11 selected and only 10 related, 10 is updated and 11 gets a new row.
void TF_Titulo_Receber_Novo::VinculaTitulosNotaPedido(int chave) {
    data::Query Q(&Data_Base());
    Q.SQL().SetText(QStringLiteral(
        "BEGIN\n"
        "  FOR R IN (SELECT C.NUMERO FROM VELDA.CLAUSULA_IN C WHERE C.CHAVE = :chave\n"
        "               AND C.NUMERO IN (SELECT SEQUENCIAL_TITULO_RECEBER FROM VELDA_FIN.TITULO_RECEBER)) LOOP\n"
        "    UPDATE VELDA_FIN.RELACIONAMENTO_TITULO_RECEBER SET SEQUENCIAL_PEDIDO = :pedido\n"
        "     WHERE SEQUENCIAL_TITULO_RECEBER = R.NUMERO AND SEQUENCIAL_NOTA_SAIDA = :nota;\n"
        "    IF SQL%NOTFOUND THEN\n"
        "      INSERT INTO VELDA_FIN.RELACIONAMENTO_TITULO_RECEBER (ID_RELACIONAMENTO_TITULO_RECEB,\n"
        "             SEQUENCIAL_TITULO_RECEBER, SEQUENCIAL_PEDIDO, SEQUENCIAL_NOTA_SAIDA)\n"
        "      VALUES (VELDA_FIN.SQ_RELACIONAMENTO_TITULO_RECEB.NEXTVAL, R.NUMERO, :pedido, :nota);\n"
        "    END IF;\n"
        "  END LOOP;\n"
        "END;"));
    Q.ParamByName(QStringLiteral("chave"))->SetAsInteger(chave);
    // The type is set explicitly because the value may be null, and a null alone would not tell
    // the database which type to bind.
    Q.ParamByName(QStringLiteral("pedido"))->SetDataType(data::ftFloat);
    // An order number of 0 means no order and is stored as null, so that the relation does not
    // refer to an order numbered 0.
    Q.ParamByName(QStringLiteral("pedido"))->SetValue(vSeqPedido == 0 ? QVariant() : QVariant(vSeqPedido));
    Q.ParamByName(QStringLiteral("nota"))->SetAsFloat(vSeqNotaSaida);
    Q.ExecSQL();
}

// Records a message against a title. The list counts these rows in QTDE_INCONSISTENCIAS, and a
// single one is enough to make GERADO read 'Não'.
void TF_Titulo_Receber_Novo::InsereInconsistencia(const QString& mensagem, double titulo) {
    data::Query Q(&Data_Base());
    Q.SQL().Add(QStringLiteral(
        "INSERT INTO VELDA_FIN.TITULO_RECEB_INCONSISTENCIA (ID_TITULO_RECEB_INCONSISTENCIA, SEQUENCIAL_TITULO_RECEBER, MENSAGEM)\n"
        "VALUES (VELDA_FIN.SQ_TITULO_RECEB_INCONSISTENCIA.NEXTVAL, :SEQUENCIAL_TITULO_RECEBER, :MENSAGEM)"));
    Q.ParamByName(QStringLiteral("SEQUENCIAL_TITULO_RECEBER"))->SetAsFloat(titulo);
    // Longer messages are cut to 4000 characters, which matters for exception texts, whose length
    // is not under this screen's control.
    Q.ParamByName(QStringLiteral("MENSAGEM"))->SetAsString(mensagem.left(4000));
    Q.ExecSQL();
    // Committed on its own, so the message remains even if the work on a later title fails.
    Data_Base().CommitAtOnce();
}

void TF_Titulo_Receber_Novo::ImprimeDivergenciasHomologacao() {
    // The report object lives only for this call. The slip run gets here from its closing step
    // when the detail form has raised vErroHomologacao.
    TF_Rel_DivergenciaHomologacao relatorio;
    relatorio.Pr_ImprimeDivergenciaHomologacao();
}

// ---- Show and keys ----

void TF_Titulo_Receber_Novo::FormShow(ui::Component& sender) {
    // Brings the screen to a known start and runs the first search. The ordering is cleared here,
    // and a new search does not clear it, so a chosen sort otherwise survives from one search to
    // the next.
    vSelecao = false;
    OrdenacaoCxGrid.clear();
    // Setting the index is followed by an explicit call to the change handler, which loads the
    // operators of the first field and empties the content box. The first search therefore has no
    // content filter.
    ComboBox1->SetItemIndex(0);
    ComboBox1Change(*ComboBox1);
    const QDate hoje = DataHoraServidor().date();
    edtDataInicial->SetDate(hoje);
    edtDataFinal->SetDate(hoje);
    ToggleSwitchFiltros->SetChecked(false);
    // Opens the titles before the base class show code runs. The filtering switch has just been
    // turned off, so this search also drops any filter left in the grid.
    B_PesquisaClick(*B_Pesquisa);
    TF_EntryGrid2::FormShow(sender);
    ComboBox2->SetItemIndex(0);
    // A missing or non-numeric setting converts to 0, which leaves the column named "Empenho";
    // only the value 1 changes it to "Conta Contábil".
    plano_contas_unificado = LeConfiguracao(QStringLiteral("PLANO_CONTAS_UNIFICADO")).toInt();
    for (int c = 0; c < DBGrid1->Columns.Count(); ++c)
        if (DBGrid1->Columns[c]->FieldName() == QLatin1String("CODIGO_EMPENHO"))
            DBGrid1->Columns[c]->Title.Caption =
                plano_contas_unificado == 1 ? QStringLiteral("Conta Contábil") : QStringLiteral("Empenho");
    SetWindowState(ui::wsMaximized);
}

void TF_Titulo_Receber_Novo::FormKeyDown(ui::Control&, int& key, ui::TShiftState) {
    if (key == ui::VK_F9) B_PesquisaClick(*B_Pesquisa);
}

// ---- Title actions ----

void TF_Titulo_Receber_Novo::B_NovoClick(ui::Component&) {
    // Splitting into installments is offered only while a title is being created; B_AlteraClick
    // disables the same button. It has to be set before NovoRegistro takes control.
    F_Titulo_Receber_Novo_Detalhe->b_parcela->SetEnabled(true);
    F_Titulo_Receber_Novo_Detalhe->NovoRegistro(&Q_Titulo_Receber);
}

// Also runs on a double click in the grid. consulta is read after the base class handler and
// decides whether the detail form opens the title for viewing or for editing.
void TF_Titulo_Receber_Novo::B_AlteraClick(ui::Component& sender) {
    TF_EntryGrid2::B_AlteraClick(sender);
    F_Titulo_Receber_Novo_Detalhe->b_parcela->SetEnabled(false);
    if (consulta)
        F_Titulo_Receber_Novo_Detalhe->ConsultaRegistro(&Q_Titulo_Receber);
    else
        F_Titulo_Receber_Novo_Detalhe->AlteraRegistro(&Q_Titulo_Receber);
}

void TF_Titulo_Receber_Novo::B_ExcluiClick(ui::Component& sender) {
    TF_EntryGrid2::B_ExcluiClick(sender);
    // Checked after the base class handler: with no current title there is nothing to hand to the
    // detail form.
    if (!Q_Titulo_Receber.Active() || Q_Titulo_Receber.IsEmpty()) return;
    F_Titulo_Receber_Novo_Detalhe->ExcluiRegistro(&Q_Titulo_Receber);
}

void TF_Titulo_Receber_Novo::B_PrintClick(ui::Component& sender) {
    // Ignores calls from other components; only the print button and its menu item produce the
    // listing.
    if (&sender != B_Print && &sender != Imprime1) return;
    // Reopening sends the rows through BeforeOpen again, so the report reads them with the chosen
    // ORDER BY. As a side effect the marks are cleared, because CHECK comes back as 0.
    if (!OrdenacaoCxGrid.isEmpty()) {
        Q_Titulo_Receber.Close();
        Q_Titulo_Receber.Open();
    }
    std::unique_ptr<TF_Preview> preview(new TF_Preview(this));
    preview->Execute(&ppRelatorio);
}

// ---- Search ----

void TF_Titulo_Receber_Novo::DBLookupComboBox1Click(ui::Component&) {
    // Applies the company at once, without the search button. Only EMPRESA is set here: the
    // situation parameters keep the values of the last search, while the field and content are
    // read again from the screen as the query opens. An empty lookup counts as 0, all companies.
    Q_Titulo_Receber.Close();
    const QVariant empresa = DBLookupComboBox1->KeyValue();
    Q_Titulo_Receber.ParamByName(QStringLiteral("EMPRESA"))->SetValue(empresa.isValid() ? empresa : QVariant(0));
    Q_Titulo_Receber.Open();
}

// Keeps at least one situation ticked. Clearing "Abertos" as the last one ticks "Liquidados";
// clearing either of the others as the last one ticks "Abertos". It changes only the boxes, and
// the list follows at the next search.
void TF_Titulo_Receber_Novo::CheckBoxClick(ui::CheckBox* caixa) {
    if (caixa->Checked() || CheckBox1->Checked() || CheckBox2->Checked() || CheckBox3->Checked()) return;
    // At least one state stays ticked.
    (caixa == CheckBox1 ? CheckBox2 : CheckBox1)->SetChecked(true);
}

// Prepares the screen for the chosen field. The content is emptied first, so that text typed for
// one field is never converted for another, such as a name for a date field.
void TF_Titulo_Receber_Novo::ComboBox1Change(ui::Component&) {
    Word_Search->SetText(QString());
    Word_Search->SetVisible(true);
    PanelPeriodo->SetVisible(false);
    const QString campo = ComboBox1->Text();
    // Replaces the whole operator list, so an operator from the previous field cannot stay
    // selected. Item 0, picked at the end, is "Contendo" for text, "=" for numbers and dates and
    // "Entre" for the period.
    ComboBox2->SetItems(OperadoresDoCampo(campo));
    if (campo == QStringLiteral("Data Vencimento (Período)")) {
        // The period starts as today to today by the server's date, and its two date edits take
        // the place of the content box.
        const QDate hoje = DataHoraServidor().date();
        edtDataInicial->SetDate(hoje);
        edtDataFinal->SetDate(hoje);
        Word_Search->SetVisible(false);
        PanelPeriodo->SetVisible(true);
    }
    ComboBox2->SetItemIndex(0);
}

// For "Boleto Gerado" only, rewrites the answer to the exact spelling the statement produces:
// "SIM" becomes "Sim", and "nao" or "NÃO" becomes "Não". Any other text is left as typed, so a
// fragment such as "Si" can still match through "Contendo".
void TF_Titulo_Receber_Novo::Word_SearchExit(ui::Component&) {
    if (ComboBox1->ItemIndex() != kCampoBoletoGerado) return;
    const QString texto = Word_Search->Text().toLower();
    if (texto == QLatin1String("sim"))
        Word_Search->SetText(QStringLiteral("Sim"));
    else if (texto == QStringLiteral("não") || texto == QLatin1String("nao"))
        Word_Search->SetText(QStringLiteral("Não"));
}

// The full search, also reached by F9 and by FormShow. It closes the query, restores the original
// text, loads the parameters from the screen and opens; choosing the sections is left to
// BeforeOpen.
void TF_Titulo_Receber_Novo::B_PesquisaClick(ui::Component&) {
    // F9 leaves the focus in the content box, so its exit handler may not have run; calling it
    // here makes the spelling fix certain before the content is read.
    if (!Word_Search->Text().trimmed().isEmpty()) Word_SearchExit(*Word_Search);
    vSelecao = false;
    ui::ScreenCursorGuard cursor(ui::crHourGlass);
    Q_Titulo_Receber.Close();
    // An earlier opening replaced "==" with a real operator and the marker with an ORDER BY.
    // Restoring the text brings the placeholders back, so a newly chosen operator can be put in.
    Q_Titulo_Receber.SQL().SetText(sql_anterior);
    const QVariant empresa = DBLookupComboBox1->KeyValue();
    Q_Titulo_Receber.ParamByName(QStringLiteral("EMPRESA"))->SetValue(empresa.isValid() ? empresa : QVariant(0));
    // Zero means a list and not a single title: any other value makes BeforeOpen look for that key
    // alone and ignore the situation and content filters.
    Q_Titulo_Receber.ParamByName(QStringLiteral("CHAVE"))->SetAsInteger(0);
    auto sn = [](ui::CheckBox* c) { return c->Checked() ? QStringLiteral("S") : QStringLiteral("N"); };
    Q_Titulo_Receber.ParamByName(QStringLiteral("ABERTO"))->SetAsString(sn(CheckBox1));
    Q_Titulo_Receber.ParamByName(QStringLiteral("LIQUIDADO"))->SetAsString(sn(CheckBox2));
    Q_Titulo_Receber.ParamByName(QStringLiteral("VENCIDO"))->SetAsString(sn(CheckBox3));
    AjustaModoGrade();
    Q_Titulo_Receber.Open();
}

void TF_Titulo_Receber_Novo::AjustaModoGrade() {
    // With the filtering options the grid holds every row and offers its own filter on the titles;
    // without them it only shows the rows the query reads, unfiltered.
    ui::GridCore* grade = DBGrid1->Core();
    // The switch has no handler in this setup, so a change takes effect at the next search, when
    // this is called.
    const bool filtragem = ToggleSwitchFiltros->Checked();
    grade->filterButtons = filtragem;
    // A filter left behind would hide rows with no visible button to remove it, so it is cleared
    // when filtering is off. The grid is told only if there was one.
    if (!filtragem && !grade->filterItems.empty()) {
        grade->filterItems.clear();
        grade->FilterChanged();
    }
}

// True when the user may see only the titles they created. A user with no employee row, a null
// permission or a 0 is restricted; a value other than 0 lifts the limit.
bool TF_Titulo_Receber_Novo::RestringeTitulosUsuario() {
    data::Query q(&Data_Base());
    q.SQL().SetText(QStringLiteral(
        "SELECT NVL(VISUALIZAR_TITULO_RECEBER, 0) FROM VELDA_RH.FUNCIONARIO WHERE USERNAME = :usuario"));
    q.ParamByName(QStringLiteral("usuario"))->SetAsString(UsuarioAtual().trimmed());
    q.Open();
    return q.IsEmpty() || q.Fields(0)->AsInteger() == 0;
}

// Puts the chosen operator into a section. An operator cannot be bound as a parameter, so its text
// becomes part of the SQL, and anything outside the field's list raises an exception before the
// statement is touched. "Entre" is refused too, since it stands for two dates and has its own
// section.
void TF_Titulo_Receber_Novo::AplicaOperadorCriterio(const QString& criterio) {
    // Only an operator of the field's own fixed list reaches the statement.
    const QString operador = ComboBox2->Text();
    if (!OperadoresDoCampo(ComboBox1->Text()).contains(operador) || operador == QLatin1String("Entre"))
        throw rtl::Exception(QStringLiteral("Operador inválido: ") + operador);
    // "Contendo", "Iniciado" and "Finalizado" all become LIKE; what tells them apart is where the
    // percent signs go in the value. The other operators are used as they stand.
    const QString novo = Curinga(operador) ? QStringLiteral("LIKE") : operador;
    // Only lines naming the criterion change. With ">=" on field 11, "T.VALOR == :VALOR" becomes
    // "T.VALOR >= :VALOR" and the other sections keep their placeholder.
    QStringList linhas = Q_Titulo_Receber.SQL().Lines();
    for (QString& linha : linhas)
        if (linha.contains(criterio)) linha = SubstituiTexto(linha, QStringLiteral("=="), novo);
    Q_Titulo_Receber.SQL().Assign(linhas);
}

// Turns the parameters and the screen into the final statement, just before each opening. User and
// company limits come first and also hold for a single-key lookup; situation, content and ordering
// follow for a list.
void TF_Titulo_Receber_Novo::Q_Titulo_ReceberBeforeOpen(data::Dataset&) {
    data::Query& q = Q_Titulo_Receber;
    // Everything goes off first, because the text may still carry the sections switched on by the
    // previous opening.
    AtivaTrechosSQL(q, Trechos(), false);
    // Midnight of the server's day. The sections compare due dates with it directly, so a time of
    // day here would make a title due today look overdue.
    q.ParamByName(QStringLiteral("HOJE"))->SetAsDateTime(QDateTime(DataHoraServidor().date(), QTime()));
    q.ParamByName(QStringLiteral("USUARIO"))->SetAsString(UsuarioAtual().trimmed());
    QStringList ligados;
    if (RestringeTitulosUsuario()) ligados << QStringLiteral("CRITERIO-U");
    if (q.ParamByName(QStringLiteral("EMPRESA"))->AsFloat() != 0) ligados << QStringLiteral("CRITERIO-E");
    // A single title was asked for by key. Its section is switched on along with the user and
    // company limits, and its "==" becomes a plain "=", as the operator combo plays no part here.
    if (q.ParamByName(QStringLiteral("CHAVE"))->AsFloat() != 0) {
        AtivaTrechosSQL(q, ligados << QStringLiteral("CRITERIO-01"), true);
        QStringList linhas = q.SQL().Lines();
        for (QString& linha : linhas)
            if (linha.contains(QStringLiteral("CRITERIO-01"))) linha = SubstituiTexto(linha, QStringLiteral("=="), QStringLiteral("="));
        q.SQL().Assign(linhas);
        // Leaves before the situation, content and ordering steps, so the title is found even if
        // it is settled or does not match what is typed on the screen.
        return;
    }
    auto marcado = [&q](const char* p) { return q.ParamByName(QLatin1String(p))->AsString() == QLatin1String("S"); };
    const bool a = marcado("ABERTO"), l = marcado("LIQUIDADO"), v = marcado("VENCIDO");
    // Turns the three boxes into sections, taking a title due today as not overdue. Open alone
    // means unsettled and due today or later; open with overdue means every unsettled title.
    // Settled with overdue selects what was due before today, settled or not. When all three are
    // ticked no section is added, so every situation is listed.
    if (a && !l && !v)
        ligados << QStringLiteral("CRITERIO-A") << QStringLiteral("CRITERIO-B");
    else if (a && l && !v)
        ligados << QStringLiteral("CRITERIO-F");
    else if (a && !l && v)
        ligados << QStringLiteral("CRITERIO-A");
    else if (!a && l && !v)
        ligados << QStringLiteral("CRITERIO-D");
    else if (!a && l && v)
        ligados << QStringLiteral("CRITERIO-C");
    else if (!a && !l && v)
        ligados << QStringLiteral("CRITERIO-A") << QStringLiteral("CRITERIO-C");
    AtivaTrechosSQL(q, ligados, true);

    // The index is read from the combo at opening time, so changing the field and then the company
    // already applies the new field.
    const int campo = ComboBox1->ItemIndex();
    if (campo == kCampoPeriodo) {
        // The period compares whole dates and includes both ends; equal dates select a single day.
        // It needs no operator replacement, because the section is written with BETWEEN.
        AtivaTrechosSQL(q, {QStringLiteral("CRITERIO-21")}, true);
        q.ParamByName(QStringLiteral("DATA_INICIAL"))->SetAsDateTime(QDateTime(edtDataInicial->Date(), QTime()));
        q.ParamByName(QStringLiteral("DATA_FINAL"))->SetAsDateTime(QDateTime(edtDataFinal->Date(), QTime()));
    } else if (campo >= 0 && campo < kCampoPeriodo && !Word_Search->Text().isEmpty()) {
        // The item index becomes the section name: "Favorecido", at 4, gives CRITERIO-04. The
        // section must be switched on and its operator replaced before the query runs, as "=="
        // would not parse.
        const QString trecho = QStringLiteral("CRITERIO-%1").arg(campo, 2, 10, QLatin1Char('0'));
        AtivaTrechosSQL(q, {trecho}, true);
        AplicaOperadorCriterio(trecho);
        const QString texto = Word_Search->Text();
        // The comparison follows the letter case, so the radio buttons decide how the content is
        // sent, with capitals as the default. "Boleto Gerado" skips this, because its values are
        // the mixed-case 'Sim' and 'Não'.
        QString valor = campo == kCampoBoletoGerado ? texto.trimmed()
                        : RadioMinuscula->Checked() ? texto.toLower().trimmed()
                        : RadioIdentico->Checked()  ? texto.trimmed()
                                                    : texto.toUpper().trimmed();
        const QString operador = ComboBox2->Text();
        // Adds the wildcards that match the operator: "ANA" becomes "%ANA%" for Contendo, "ANA%"
        // for Iniciado and "%ANA" for Finalizado. It runs after the trimming, so that spaces do
        // not end up between the text and the percent sign.
        if (operador == QLatin1String("Contendo"))
            valor = QLatin1Char('%') + valor + QLatin1Char('%');
        else if (operador == QLatin1String("Iniciado"))
            valor += QLatin1Char('%');
        else if (operador == QLatin1String("Finalizado"))
            valor = QLatin1Char('%') + valor;
        // The same index picks the table row, so the parameter and the conversion belong to the
        // section that was just switched on.
        data::Param* p = q.ParamByName(QLatin1String(kCampos[campo].parametro));
        switch (kCampos[campo].tipo) {
            case TipoCampo::Numero:
                p->SetAsFloat(rtl::StrToFloat(valor));
                break;
            // Text that is not a number falls back to 0 here instead of stopping the opening, so
            // the search looks for the number 0.
            case TipoCampo::NumeroOuZero: {
                p->SetAsFloat(rtl::StrToFloatDef(valor, 0));
                break;
            }
            case TipoCampo::Data:
                // The typed date is bound at midnight, which makes "=" match columns stored
                // without a time of day.
                p->SetAsDateTime(QDateTime(rtl::StrToDate(valor), QTime()));
                break;
            default:
                p->SetAsString(valor);
        }
    }

    // Ordering by the grid's sorted columns.
    const QString marcador = QStringLiteral("/*ORDENACAO*/");
    // Makes sure there is a marker to replace. A freshly restored statement still has it; one
    // reopened after a sort holds an ORDER BY in its place.
    QString texto = q.SQL().Text();
    if (!texto.contains(marcador)) {
        if (!texto.contains(QStringLiteral("ORDER BY"))) {
            texto += QLatin1Char('\n') + marcador;
        } else {
            // Cuts the old ordering and puts the marker back where it began, so sorts replace each
            // other and do not pile up. Anything from a ") X" closing on is kept and placed after
            // the marker; if there is none, the rest of the text was only the old ordering.
            const int x = texto.indexOf(QStringLiteral(") X"));
            const QString resto = x >= 0 ? texto.mid(x) : QString();
            texto = texto.left(texto.indexOf(QStringLiteral("ORDER BY"))) + QStringLiteral("\n\n") + marcador;
            if (!resto.isEmpty()) texto += QStringLiteral("\n\n") + resto;
        }
        q.SQL().SetText(texto);
    }
    // With no sort chosen the marker stays in the text, where it is a mere SQL comment.
    if (!OrdenacaoCxGrid.isEmpty())
        SubstituiTextoSQL(q, marcador, QStringLiteral(" ORDER BY ") + OrdenacaoCxGrid + QStringLiteral("  "));
}

void TF_Titulo_Receber_Novo::Q_Titulo_ReceberAfterOpen(data::Dataset& d) {
    // Amounts get thousands grouping and two decimals, so 1234.5 is shown with its cents. Formats
    // are set again after each opening, and a field absent from the result is passed over.
    for (const char* c : {"VALOR", "VALOR_CONVERTIDO", "VALOR_CANCELADO", "VALOR_RECEBIDO", "VALOR_LUCRO_PERDA",
                          "ABATIMENTO", "DESCONTO", "MULTA", "VALOR_ATUALIZADO", "VALOR_ABERTO", "VALOR_RECEBIDO_GRID",
                          "VALOR_TOTAL_CONVERTIDO", "VALOR_ATUALIZADO_DOLAR", "VALOR_ABERTO_DOLAR"})
        if (data::Field* f = d.FindField(QLatin1String(c))) f->SetDisplayFormat(QStringLiteral(",0.00"));
    // Rates and daily interest keep four decimals, as two would hide most of their digits.
    for (const char* c : {"MORA_DIARIA", "VALOR_FECHAMENTO_CAMBIO", "VALOR_CAMBIO", "COTACAO_HOJE"})
        if (data::Field* f = d.FindField(QLatin1String(c))) f->SetDisplayFormat(QStringLiteral(",0.0000"));
    // Either object may not exist yet when the query opens, hence the tests. The histories in the
    // detail form belong to the current title and have to follow the new result.
    if (F_Titulo_Receber_Novo_Detalhe) F_Titulo_Receber_Novo_Detalhe->AbreHistoricos();
    if (b_Inconsistencias) b_Inconsistencias->SetVisible(MostraBotaoInconsistencia());
}

// Keeps the requested ordering and reopens, so the database does the sorting and every later
// opening repeats it. An empty list keeps the previous ordering and only reopens the query.
void TF_Titulo_Receber_Novo::view_TituloReceberDataControllerSortingChanged(const QList<QPair<QString, bool>>& colunas) {
    if (!colunas.isEmpty()) {
        QStringList partes;
        for (const auto& [campo, ascendente] : colunas) {
            // Only a column field of the grid names an ORDER BY column.
            bool daGrade = false;
            for (int c = 0; c < DBGrid1->Columns.Count(); ++c)
                if (DBGrid1->Columns[c]->FieldName() == campo) daGrade = true;
            if (!daGrade) throw rtl::Exception(QStringLiteral("Coluna inválida: ") + campo);
            // The pairs join into one clause: VALOR ascending with CHAVE descending gives "VALOR
            // ASC,CHAVE DESC ". The name goes into the SQL as text, which is why an unknown column
            // raises an exception first.
            partes << campo + (ascendente ? QStringLiteral(" ASC") : QStringLiteral(" DESC "));
        }
        // Assigned only after every column has passed the check, so a refused column leaves both
        // the earlier ordering and the open query as they were.
        OrdenacaoCxGrid = partes.join(QLatin1Char(','));
    }
    Q_Titulo_Receber.Close();
    Q_Titulo_Receber.Open();
}

// ---- Grid ----

void TF_Titulo_Receber_Novo::DBGrid1DrawColumnCell(ui::DBGridDrawArgs& a) {
    // Colours a row by its state. The selected row returns early with its own colours, since red
    // or blue text would be hard to read on navy.
    if (a.State & ui::gdSelected) {
        a.Canvas.Brush.Color = ui::clNavy;
        a.Canvas.Font.Color = ui::clWhite;
        return;
    }
    a.Canvas.Font.Color = ui::clBlack;
    // A settled title stays black whatever its due date. The value can arrive as invalid, null or
    // empty text, and all three count as not settled.
    const QVariant baixa = a.FieldValue(QStringLiteral("DATA_BAIXA"));
    if (baixa.isValid() && !baixa.isNull() && !baixa.toString().isEmpty()) return;
    const QVariant vencimento = a.FieldValue(QStringLiteral("DATA_VENCIMENTO"));
    // Today comes from RelogioLocal when it is set and otherwise from the machine's date, not from
    // the server date bound to the query. A title due today is not earlier than today, so it is
    // drawn blue; one due yesterday is red.
    const QDate hoje = RelogioLocal ? RelogioLocal().date() : rtl::HojeNaMaquina();
    const bool vencido = vencimento.isValid() && !vencimento.isNull() && vencimento.toDateTime().date() < hoje;
    a.Canvas.Font.Color = vencido ? ui::clRed : ui::clBlue;
}

// Tells whether the current title has inconsistencies to show; it controls the button's visibility
// and the click on the GERADO cell. A closed or empty query answers false, so callers need no test
// of their own.
bool TF_Titulo_Receber_Novo::MostraBotaoInconsistencia() {
    if (!Q_Titulo_Receber.Active() || Q_Titulo_Receber.IsEmpty()) return false;
    data::Field* qtde = Q_Titulo_Receber.FindField(QStringLiteral("QTDE_INCONSISTENCIAS"));
    bool ok = false;
    // ok stays false when the field is missing or its text is not a number, and the result is then
    // false even for a title not generated.
    const double n = qtde ? qtde->AsString().toDouble(&ok) : 0;
    return Q_Titulo_Receber.FieldByName(QStringLiteral("GERADO"))->AsString() == QStringLiteral("Não") && ok && n > 0;
}

void TF_Titulo_Receber_Novo::b_InconsistenciasClick(ui::Component&) {
    // The window is created once, so it must be given the current title's key before each showing.
    // Both callers rely on a current row being there.
    F_Titulo_Receber_Inconsistencias->Titulo = Q_Titulo_Receber.FieldByName(QStringLiteral("CHAVE"))->AsFloat();
    F_Titulo_Receber_Inconsistencias->ShowModal();
}

// ---- Marks ----

void TF_Titulo_Receber_Novo::MarcaTitulo(bool marcado) {
    // Marks the current title by editing CHECK in the cached dataset. vSelecao is true from Edit
    // to Post, the span in which the AfterEdit, BeforePost and AfterPost handlers fire for this
    // change.
    vSelecao = true;
    Q_Titulo_Receber.Edit();
    Q_Titulo_Receber.FieldByName(QStringLiteral("CHECK"))->SetAsInteger(marcado ? 1 : 0);
    Q_Titulo_Receber.Post();
    vSelecao = false;
}

// Applies one mode to every title and returns the cursor to the row it started from.
void TF_Titulo_Receber_Novo::MarcaTodos(int modo) {
    if (!Q_Titulo_Receber.Active()) return;
    const data::TBookmark atual = Q_Titulo_Receber.GetBookmark();
    for (Q_Titulo_Receber.First(); !Q_Titulo_Receber.Eof(); Q_Titulo_Receber.Next()) {
        const int marca = Q_Titulo_Receber.FieldByName(QStringLiteral("CHECK"))->AsInteger();
        MarcaTitulo(modo == -1 ? marca == 0 : modo == 1);
    }
    Q_Titulo_Receber.GotoBookmark(atual);
}

// Counts from the dataset and not from the grid's selection, so only the CHECK column decides. The
// cursor is restored, because the caller goes on working from the current row.
int TF_Titulo_Receber_Novo::QuantidadeMarcados() {
    int n = 0;
    const data::TBookmark atual = Q_Titulo_Receber.GetBookmark();
    for (Q_Titulo_Receber.First(); !Q_Titulo_Receber.Eof(); Q_Titulo_Receber.Next())
        if (Q_Titulo_Receber.FieldByName(QStringLiteral("CHECK"))->AsString() == QLatin1String("1")) ++n;
    Q_Titulo_Receber.GotoBookmark(atual);
    return n;
}

// Counts the marked titles that still had no slip when the list was read. Slips created since then
// do not change the count until the query is reopened.
int TF_Titulo_Receber_Novo::QuantidadeMarcadosSemBoleto() {
    int n = 0;
    const data::TBookmark atual = Q_Titulo_Receber.GetBookmark();
    for (Q_Titulo_Receber.First(); !Q_Titulo_Receber.Eof(); Q_Titulo_Receber.Next())
        if (Q_Titulo_Receber.FieldByName(QStringLiteral("CHECK"))->AsString() == QLatin1String("1") &&
            Q_Titulo_Receber.FieldByName(QStringLiteral("QTDE_BOLETOS"))->AsString() == QLatin1String("0"))
            ++n;
    Q_Titulo_Receber.GotoBookmark(atual);
    return n;
}

// ---- Slip run ----

void TF_Titulo_Receber_Novo::b_BoletoClick(ui::Component&) {
    // Creates the missing slips for the marked titles, then prints or shows those that have one. A
    // problem with one title is recorded as its inconsistency and the run goes on to the next.
    if (!Q_Titulo_Receber.Active()) return;
    const int marcados = QuantidadeMarcados();
    if (marcados == 0) {
        ui::MessageDlg(QStringLiteral("Nenhum título foi selecionado."), ui::mtWarning, ui::MsgDlgButtons{ui::mbOK});
        return;
    }
    const QString s = marcados >= 2 ? QStringLiteral("s") : QString();
    if (ui::MessageDlg(QStringLiteral("Confirma a geração do") + s + QStringLiteral(" boleto") + s + QStringLiteral(" do") + s +
                           QStringLiteral(" Título") + s + QStringLiteral(" selecionado") + s + QStringLiteral("?"),
                       ui::mtConfirmation, ui::MsgDlgButtons{ui::mbYes, ui::mbNo}) != ui::mrYes)
        return;
    TF_Titulo_Receber_Novo_Detalhe& detalhe = *F_Titulo_Receber_Novo_Detalhe;
    // Closing step that runs on every way out from here, an exception included. It prints the
    // differences found, clears the flag on the detail form and reopens the list, which refreshes
    // the slip and inconsistency counts and drops the marks. It is a destructor, so its own errors
    // are caught.
    struct Fim {
        TF_Titulo_Receber_Novo* lista;
        ~Fim() {
            try {
                if (F_Titulo_Receber_Novo_Detalhe) {
                    if (F_Titulo_Receber_Novo_Detalhe->vErroHomologacao) lista->ImprimeDivergenciasHomologacao();
                    F_Titulo_Receber_Novo_Detalhe->ImpressaoBoletoPelaTelaTituloReceber = false;
                }
                lista->Q_Titulo_Receber.Close();
                lista->Q_Titulo_Receber.Open();
            } catch (...) {
            }
        }
    } fim{this};
    // Counted before any slip is created. The number decides whether new slips are requested and,
    // later, how the slip window sets its components.
    BoletosNovos = QuantidadeMarcadosSemBoleto();
    detalhe.vMostrouTelaImpressaoBoleto = false;
    detalhe.vErroHomologacao = false;
    if (BoletosNovos > 0) {
        // The flag surrounds the call so that the detail form knows the request comes from this
        // list. If the call throws, the closing step clears it.
        detalhe.ImpressaoBoletoPelaTelaTituloReceber = true;
        detalhe.btnNovoBoleto(true);
        detalhe.ImpressaoBoletoPelaTelaTituloReceber = false;
    }
    // Keys are collected first because the loop body opens windows and can move the cursor;
    // finding each title by key does not depend on where the cursor was left.
    QList<double> chaves;
    for (Q_Titulo_Receber.First(); !Q_Titulo_Receber.Eof(); Q_Titulo_Receber.Next())
        chaves << Q_Titulo_Receber.FieldByName(QStringLiteral("CHAVE"))->AsFloat();
    for (double chave : chaves) {
        try {
            // A title no longer in the dataset is skipped without a message.
            if (!Q_Titulo_Receber.Locate(QStringLiteral("CHAVE"), chave)) continue;
            auto campo = [this](const char* nome) { return Q_Titulo_Receber.FieldByName(QLatin1String(nome)); };
            // Only marked titles with a slip count other than 0 in the dataset go on; the others
            // keep the inconsistencies they already have.
            if (campo("CHECK")->AsString() != QLatin1String("1") || campo("QTDE_BOLETOS")->AsString() == QLatin1String("0"))
                continue;
            {
                // Old messages are removed, and the removal committed, before the title is tried
                // again. What remains afterwards describes this attempt alone.
                data::Query limpa(&Data_Base());
                limpa.SQL().SetText(QStringLiteral(
                    "DELETE FROM VELDA_FIN.TITULO_RECEB_INCONSISTENCIA WHERE SEQUENCIAL_TITULO_RECEBER = :titulo"));
                limpa.ParamByName(QStringLiteral("titulo"))->SetAsFloat(chave);
                limpa.ExecSQL();
                Data_Base().CommitAtOnce();
            }
            // The tests run in order and only the first that fails is recorded: a settled title
            // whose charge type is not 'CO' gets the charge type message. Neither reaches
            // printing.
            if (campo("TIPO_COBRANCA")->AsString() != QLatin1String("CO")) {
                InsereInconsistencia(
                    QStringLiteral("Somente é permitido gerar boletos para títulos de Espécie Cobrança do Tipo Cobrança!"),
                    chave);
            } else if (!campo("DATA_BAIXA")->AsString().isEmpty()) {
                InsereInconsistencia(QStringLiteral("Não é permitido gerar boleto de títulos liquidados!"), chave);
            } else if (detalhe.vMostrouTelaImpressaoBoleto) {
                // Once the slip window has been shown in this run, later titles go straight to the
                // printing object, and ImprimeVisualiza equal to "V" is what passes true. With
                // three valid titles, the first opens the window and the other two do not.
                std::unique_ptr<TF_eDocImpressaoBoleto> boleto(new TF_eDocImpressaoBoleto(this));
                boleto->ImpressaoBoletoPelaTelaTituloReceber = true;
                boleto->Empresa = campo("CODIGO_EMPRESA")->AsFloat();
                boleto->ImprimeBoletoGerado(chave, ImprimeVisualiza == QLatin1String("V"));
            } else {
                std::unique_ptr<TF_Titulo_Receber_Novo_Detalhe_Boleto> dialogo(new TF_Titulo_Receber_Novo_Detalhe_Boleto(this));
                dialogo->ImpressaoBoletoPelaTelaTituloReceber = true;
                dialogo->setSequencialTitulo(chave);
                dialogo->HabilitaDesabilitaComponentes(BoletosNovos > 0);
                dialogo->ShowModal();
                // Set only after the window has closed normally. If it throws, the next title
                // shows the window again.
                detalhe.vMostrouTelaImpressaoBoleto = true;
            }
        } catch (const rtl::EAbort&) {
        } catch (const std::exception& e) {
            // The failure's own text becomes the title's inconsistency. The inner try keeps a
            // failed insert from ending the run, and an EAbort is passed over with no record at
            // all.
            try {
                InsereInconsistencia(QString::fromUtf8(e.what()), chave);
            } catch (...) {
            }
        }
    }
}

// ---- Export ----

void TF_Titulo_Receber_Novo::b_exportarClick(ui::Component&) {
    // Writes the titles of the current query to a comma-separated file. The name and the data are
    // checked first, and the whole content is built in memory before the file is opened, so a
    // failure while reading the titles leaves an existing file untouched.
    ui::OpenDialog dialogo(this, QStringLiteral("OpenDialog1"));
    if (!dialogo.Execute()) return;
    const QString nome = dialogo.FileName;
    if (nome.isEmpty()) {
        ui::MessageDlg(QStringLiteral("ATENÇÃO: Escolha um arquivo de saída válido !"), ui::mtError, ui::MsgDlgButtons{ui::mbOK});
        return;
    }
    if (!Q_Titulo_Receber.Active() || Q_Titulo_Receber.IsEmpty()) {
        ui::MessageDlg(QStringLiteral("Não há dados para serem gerados !"), ui::mtInformation, ui::MsgDlgButtons{ui::mbOK});
        return;
    }
    // A value holding the separator, a quote or a line end is quoted, so the fields stay in place.
    auto celula = [](const QString& v) {
        // A plain value is returned as it is. Otherwise it is wrapped in quotes with the inner
        // quotes doubled, so A,"B" is written as "A,""B""".
        if (!v.contains(QLatin1Char(',')) && !v.contains(QLatin1Char('"')) && !v.contains(QLatin1Char('\r')) &&
            !v.contains(QLatin1Char('\n')))
            return v;
        return QLatin1Char('"') + QString(v).replace(QLatin1Char('"'), QStringLiteral("\"\"")) + QLatin1Char('"');
    };
    auto campo = [this](const char* nome) { return Q_Titulo_Receber.FieldByName(QLatin1String(nome)); };
    auto texto = [&](const char* nome) {
        data::Field* f = campo(nome);
        // Date fields take the short format with no time, and a null date gives an empty cell; any
        // other type uses the field's own text.
        return f->DataType() == data::ftDateTime || f->DataType() == data::ftDate ? DataCurta(f) : f->AsString();
    };
    auto valor = [&](const char* nome) {
        data::Field* f = campo(nome);
        // QString::number uses a point for decimals whatever the locale, so 1234.5 is written as
        // 1234.50 and an amount never contains the comma that separates the cells.
        return QString::number(f->AsFloat(), 'f', 2);
    };
    // The headings must match the order of the cells assembled below: seven text columns, three
    // dates, the value, the settlement date and value, then the settlement type and the charge
    // species.
    QString saida = QStringLiteral(
                        "Empresa ,Chave ,Espécie ,Titulo ,Descrição ,Cliente ,Empenho ,Emissão ,Vencimento ,Vencimento "
                        "Original ,Valor ,Data Baixa ,Valor Baixa ,Tipo Baixa, Espécie Cobrança ") +
                    QStringLiteral("\r\n");
    const data::TBookmark atual = Q_Titulo_Receber.GetBookmark();
    for (Q_Titulo_Receber.First(); !Q_Titulo_Receber.Eof(); Q_Titulo_Receber.Next()) {
        QStringList linha;
        for (const char* c : {"CODIGO_EMPRESA", "CHAVE", "CODIGO_ESPECIE", "NUMERO_TITULO", "DESCRICAO_TITULO",
                              "CODIGO_CLIENTE", "CODIGO_EMPENHO"})
            linha << celula(texto(c));
        linha << DataCurta(campo("DATA_EMISSAO")) << DataCurta(campo("DATA_VENCIMENTO"))
              << DataCurta(campo("DATA_VENCIMENTO_ORIGINAL")) << valor("VALOR") << DataCurta(campo("DATA_BAIXA"))
              << valor("VALOR_RECEBIDO");
        // The last two cells are joined by hand to keep the space after the final comma, as in the
        // heading line. Each line ends with a carriage return and a line feed.
        saida += linha.join(QLatin1Char(',')) + QLatin1Char(',') + celula(texto("CODIGO_TIPO_BAIXA")) +
                 QStringLiteral(", ") + celula(texto("DESCRICAO_ESPECIE_COBRANCA")) + QStringLiteral("\r\n");
    }
    Q_Titulo_Receber.GotoBookmark(atual);
    // The suffix is always added to the chosen name, so "titulos" becomes "titulos.csv". An
    // existing file of that name is emptied on opening.
    QFile arquivo(nome + QStringLiteral(".csv"));
    if (!arquivo.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw rtl::Exception(QStringLiteral("Não foi possível criar o arquivo ") + arquivo.fileName());
    // The text goes out in the Windows Western code page; if the converter is not available on the
    // machine, Latin-1 is used, which also covers the accented Portuguese letters.
    QStringEncoder cp1252("windows-1252");
    const QByteArray bytes = cp1252.isValid() ? QByteArray(cp1252.encode(saida)) : saida.toLatin1();
    // A short write, as on a full disk, raises an exception here, so the closing message appears
    // only when every byte was accepted.
    if (arquivo.write(bytes) != bytes.size())
        throw rtl::Exception(QStringLiteral("Não foi possível gravar o arquivo ") + arquivo.fileName());
    arquivo.close();
    ui::MessageDlg(QStringLiteral("Arquivo gerado !"), ui::mtInformation, ui::MsgDlgButtons{ui::mbOK});
}
