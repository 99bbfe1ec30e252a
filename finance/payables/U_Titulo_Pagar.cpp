/*
 * Keeps the payables list: one large query feeds the grid, the printed listing and the editor, and
 * its marked sections are switched on and off at each opening from the company, situation and
 * search controls. A search restores the original statement, fills the parameters and opens; the
 * before-open handler then picks the sections and splices in the operator. New, change and delete
 * go through the shared editor on the same dataset, whose event handlers fill defaults, refuse
 * invalid rows and re-read stored values. FormCreate has to run first, since it creates the editor
 * and saves the statement.
 */
#include "finance/payables/U_Titulo_Pagar.h"

#include <QDate>
#include <QPainter>
#include <memory>

#include "core/U_DataModule_Library.h"
#include "core/U_Preview.h"
#include "core/U_VELDA.h"
#include "finance/payables/U_Relatorio_Solicitacao_Cheque.h"
#include "finance/payables/U_Titulo_Pagar_DataPagamento.h"
#include "finance/payables/U_Titulo_Pagar_Detalhe.h"
#include "platform/data/Field.h"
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

TF_Titulo_Pagar* F_Titulo_Pagar = nullptr;

// Holds a function that answers with the dataset of an open invoice, or null when there is none.
// It is returned by reference so that another unit can install it, and it starts empty, which is
// why Q_TituloPagarAfterInsert tests the function before calling it. Being a static inside a
// function, it is built on first use and can be installed at any point of the program's start.
std::function<data::Dataset*()>& NotaEntradaAbertaTituloPagar() {
    static std::function<data::Dataset*()> consulta;
    return consulta;
}

namespace {

// The PagFor column's marks, opaque so that they cover the column's 0 and 1: nothing waiting (a grey
// ring) and a payment waiting for the bank's return (an amber clock).
QImage DesenhoPagFor(bool aguardandoRetorno) {
    QImage marca(17, 16, QImage::Format_RGB32);
    // A new QImage holds uninitialised pixels and this format has no transparency, so the
    // background must be filled before drawing; it is also what hides the digit underneath.
    marca.fill(Qt::white);
    QPainter p(&marca);
    p.setRenderHint(QPainter::Antialiasing);
    if (aguardandoRetorno) {
        p.setPen(QPen(QColor(150, 100, 0), 1.2));
        p.setBrush(QColor(255, 200, 40));
        p.drawEllipse(QRectF(2, 1.5, 13, 13));
        p.setPen(QPen(QColor(60, 40, 0), 1.4, Qt::SolidLine, Qt::RoundCap));
        // Both hands start at the centre of the clock face: the ellipse begins at 2 and 1.5 and is
        // 13 wide and high, so its centre is 8.5 by 8. The grey ring below, 8 wide from 4.5 and 4,
        // shares that centre, and the two marks line up down the column.
        p.drawLine(QPointF(8.5, 8), QPointF(8.5, 4));
        p.drawLine(QPointF(8.5, 8), QPointF(11.5, 9.5));
    } else {
        p.setPen(QPen(QColor(160, 160, 160), 1.4));
        p.drawEllipse(QRectF(4.5, 4, 8, 8));
    }
    return marca;
}

}  // namespace

namespace {

// The values serve as item positions when AtualizaOrigensEditor calls the editor's HabilitaOrigem,
// so the order here is significant: inserting a name in the middle shifts the ones after it to
// other items.
enum Origem {
    NotasEntrada,
    Contratos,
    Adiantamento,
    OutrasDespesas,
    Previsoes,
    Academico,
    Conversao,
    FolhaPagamento
};

// The sections of the list statement, switched by every opening.
const QStringList& Trechos() {
    // Q_TituloPagarBeforeOpen switches off what is named here and then turns on the sections it
    // wants. Trecho writes a section with its condition in force, so a new one has to be added to
    // this list too; otherwise nothing would switch it off before an opening.
    static const QStringList t{
        QStringLiteral("CRITERIO-A"),  QStringLiteral("CRITERIO-B"),  QStringLiteral("CRITERIO-C"),
        QStringLiteral("CRITERIO-D"),  QStringLiteral("CRITERIO-U"),  QStringLiteral("CRITERIO-U2"),
        QStringLiteral("CRITERIO-E"),  QStringLiteral("CRITERIO-F"),  QStringLiteral("CRITERIO-00"),
        QStringLiteral("CRITERIO-01"), QStringLiteral("CRITERIO-02"), QStringLiteral("CRITERIO-03"),
        QStringLiteral("CRITERIO-04"), QStringLiteral("CRITERIO-05"), QStringLiteral("CRITERIO-06"),
        QStringLiteral("CRITERIO-07"), QStringLiteral("CRITERIO-08"), QStringLiteral("CRITERIO-09"),
        QStringLiteral("CRITERIO-10"), QStringLiteral("CRITERIO-11"), QStringLiteral("CRITERIO-12"),
        QStringLiteral("CRITERIO-13"), QStringLiteral("CRITERIO-R")};
    return t;
}

// Wraps a condition in a pair of comment marks that name it. For the name A and T.DATA_BAIXA IS
// NULL the result is one line that begins with the opening mark, goes on with AND and the
// condition, and ends with the closing mark. Keeping a section on one line matters, because the
// search finds the line by its mark and replaces the equals sign in it. Since the text starts with
// AND, it has to follow an existing WHERE condition.
QString Trecho(const QString& nome, const QString& condicao) {
    return QStringLiteral("/*CRITERIO-%1(I)*/ AND %2 /*CRITERIO-%1(F)*/\n").arg(nome, condicao);
}

// The sections over one title (t), its species (e) and its supplier (f): the main condition and both
// branches of the sales-order sub-select carry them.
QString TrechosTitulo(const QString& t, const QString& e, const QString& f) {
    // Comparing with a date far in the past is true for a title that has a settlement date and not
    // true for a null one, so this is the opposite of section A. Section F uses it again to accept
    // a settled title whatever its due date.
    const QString liquidado = QStringLiteral("%1.DATA_BAIXA > TO_DATE('01/01/1500', 'DD/MM/YYYY')").arg(t);
    return Trecho(QStringLiteral("A"), t + QStringLiteral(".DATA_BAIXA IS NULL")) +
           Trecho(QStringLiteral("B"), t + QStringLiteral(".DATA_VENCIMENTO >= :HOJE")) +
           Trecho(QStringLiteral("C"), t + QStringLiteral(".DATA_VENCIMENTO < :HOJE")) +
           Trecho(QStringLiteral("D"), liquidado) +
           Trecho(QStringLiteral("U"), t + QStringLiteral(".USUARIO_CRIACAO = :USUARIO")) +
           Trecho(QStringLiteral("U2"),
                  QStringLiteral(
                      "EXISTS (SELECT 1 FROM VELDA_FIN.ESPECIE_TITULO_USUARIO EU WHERE "
                      "EU.ID_ESPECIE_TITULO = %1.SEQUENCIAL_ESPECIE_TITULO AND EU.USUARIO = :USUARIO)")
                      .arg(t)) +
           Trecho(QStringLiteral("E"), t + QStringLiteral(".CODIGO_EMPRESA = :EMPRESA")) +
           Trecho(QStringLiteral("F"),
                  QStringLiteral("(%1.DATA_VENCIMENTO >= :HOJE OR %2)").arg(t, liquidado)) +
           Trecho(QStringLiteral("00"), t + QStringLiteral(".NUMERO_TITULO = :NUMERO_TITULO")) +
           Trecho(QStringLiteral("01"), t + QStringLiteral(".SEQUENCIAL_TITULO_PAGAR = :CHAVE")) +
           Trecho(QStringLiteral("02"), e + QStringLiteral(".CODIGO_ESPECIE = :CODIGO_ESPECIE")) +
           Trecho(QStringLiteral("03"), t + QStringLiteral(".NUMERO_TITULO_BANCO = :NUMERO_TITULO_BANCO")) +
           Trecho(QStringLiteral("04"), f + QStringLiteral(".RAZAO_SOCIAL = :FAVORECIDO")) +
           Trecho(QStringLiteral("05"), f + QStringLiteral(".NOME_FANTASIA = :NOME_FANTASIA")) +
           Trecho(QStringLiteral("06"), t + QStringLiteral(".DATA_EMISSAO = :DATA_EMISSAO")) +
           Trecho(QStringLiteral("07"), t + QStringLiteral(".DATA_VENCIMENTO = :DATA_VENCIMENTO")) +
           Trecho(QStringLiteral("08"), t + QStringLiteral(".DATA_BAIXA = :DATA_BAIXA")) +
           Trecho(QStringLiteral("09"), t + QStringLiteral(".VALOR = :VALOR")) +
           Trecho(QStringLiteral("10"), t + QStringLiteral(".CODIGO_FORNECEDOR = :CODIGO_FORNECEDOR")) +
           Trecho(
               QStringLiteral("R"),
               QStringLiteral(
                   "%1.DATA_BAIXA IS NULL AND EXISTS (SELECT 1 FROM VELDA_FIN.ITEM_PAGAMENTO_ELETRONICO IP "
                   "WHERE IP.SEQUENCIAL_TITULO_PAGAR = %1.SEQUENCIAL_TITULO_PAGAR AND IP.RETORNO IS NULL)")
                   .arg(t));
}

// The title's own columns the list reads and the update object writes.
const char* const ColunasTitulo[] = {"CODIGO_EMPENHO",
                                     "CODIGO_FORNECEDOR",
                                     "DATA_EMISSAO",
                                     "DATA_VENCIMENTO_ORIGINAL",
                                     "DATA_VENCIMENTO",
                                     "VALOR",
                                     "NUMERO_TITULO",
                                     "MULTA",
                                     "MORA_DIARIA",
                                     "DESCONTO",
                                     "DATA_DESCONTO",
                                     "SEQUENCIAL_ESPECIE_TITULO",
                                     "ORIGEM",
                                     "ABATIMENTO",
                                     "DESPESAS",
                                     "CODIGO_EMPRESA",
                                     "CODIGO_INDICE",
                                     "NUMERO_TITULO_BANCO",
                                     "CODIGO_OBJETO_CUSTO",
                                     "CODIGO_BANCO",
                                     "DESCONTO_DIARIO",
                                     "JUROS_MULTA",
                                     "JUROS_MORA",
                                     "CODIGO_USUARIO",
                                     "ID_CONTRATO",
                                     "VALOR_JUROS",
                                     "OBSERVACAO",
                                     "USUARIO_CRIACAO",
                                     "CODIGO_EMPRESA_LOCAL",
                                     "MODALIDADE_PAGAMENTO",
                                     "CAMPO_LIVRE",
                                     "CODIGO_AGENCIA_FORNECEDOR",
                                     "DIGITO_AGENCIA_FORNECEDOR",
                                     "CODIGO_BANCO_FORNECEDOR",
                                     "CONTA_CORRENTE_FORNECEDOR",
                                     "DIGITO_CONTA_FORNECEDOR",
                                     "TIPO_DOCUMENTO",
                                     "FINALIDADE_DOC",
                                     "TIPO_CONTA",
                                     "INSTRUCAO",
                                     "CARTEIRA",
                                     "FATOR_VENCIMENTO",
                                     "DIGITO_CODIGO_BARRA",
                                     "NOSSO_NUMERO",
                                     "RAZAO_SOCIAL_FAVORECIDO",
                                     "TIPO_PESSOA_FAVORECIDO",
                                     "CNPJ_CPF_FAVORECIDO",
                                     "VALOR_DOCUMENTO",
                                     "VALOR_CARTEIRA",
                                     "DOCUMENTO",
                                     "TAXA_BOLETO",
                                     "TIPO_DESCONTO",
                                     "SEQUENCIAL_NOTA_ENTRADA",
                                     "DATA_FECHAMENTO_CAMBIO",
                                     "VALOR_FECHAMENTO_CAMBIO",
                                     "COMPRA_GADO_APROVADA",
                                     "ID_BOLETIM_OCORRENCIA_DEV",
                                     "ID_BOLETIM_OCORRENCIA_GNRE",
                                     "SEQUENCIAL_TRIBUTACAO_ENTRADA",
                                     "CODIGO_FAVORECIDO",
                                     "ID_CTE_VIAGEM",
                                     "ID_ADIANTAMENTO_FORNECEDOR",
                                     "SEQUENCIAL_ROMANEIO",
                                     "OBSERVACAO_PAGFOR",
                                     "ID_CONTA_CORRENTE_ENTIDADE",
                                     "ID_CONTRATO_CAMBIO",
                                     "ID_ORDEM_VENDA"};

// Not written by a change.
bool SoNaInclusao(const QString& c) {
    // The constructor leaves these columns out of the UPDATE it builds. Changing one of them on an
    // existing title alters the row in memory, but that statement does not carry the change to the
    // table.
    static const QStringList s{QStringLiteral("CODIGO_USUARIO"), QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"),
                               QStringLiteral("ID_ADIANTAMENTO_FORNECEDOR"),
                               QStringLiteral("SEQUENCIAL_ROMANEIO")};
    return s.contains(c);
}

// Gives the expression that stands for a column in the INSERT (inclusao true) or the UPDATE
// (false). MULTA becomes NVL(:MULTA, 0), DATA_EMISSAO becomes TRUNC(:DATA_EMISSAO), and a column
// with no rule becomes its plain parameter. The parameter keeps the column's name in each case,
// since that is how the dataset's fields are matched to it.
QString ValorGravado(const QString& c, bool inclusao) {
    static const QStringList datas{QStringLiteral("DATA_EMISSAO"), QStringLiteral("DATA_VENCIMENTO_ORIGINAL"),
                                   QStringLiteral("DATA_VENCIMENTO"), QStringLiteral("DATA_DESCONTO")};
    static const QStringList zeros{QStringLiteral("MULTA"),           QStringLiteral("MORA_DIARIA"),
                                   QStringLiteral("ABATIMENTO"),      QStringLiteral("DESPESAS"),
                                   QStringLiteral("DESCONTO_DIARIO"), QStringLiteral("JUROS_MULTA"),
                                   QStringLiteral("JUROS_MORA"),      QStringLiteral("VALOR_JUROS")};
    // Dates are stored without a time. The list compares the due date with :HOJE, which is
    // midnight, and the exact date searches also use midnight; a time left in the column would
    // make an equality search miss the title.
    if (datas.contains(c)) return QStringLiteral("TRUNC(:%1)").arg(c);
    if (zeros.contains(c)) return QStringLiteral("NVL(:%1, 0)").arg(c);
    // Oracle treats an empty string as null, so a blank bank number is stored as a full stop, both
    // when it was never filled in and when it was erased.
    if (c == QLatin1String("NUMERO_TITULO_BANCO")) return QStringLiteral("NVL(:NUMERO_TITULO_BANCO, '.')");
    // Only the INSERT turns a missing document value into zero; on a change a null stays null.
    // VALOR_FECHAMENTO_CAMBIO below goes the other way, because Q_TituloPagarAfterInsert already
    // starts a new title with zero there.
    if (inclusao && c == QLatin1String("VALOR_DOCUMENTO")) return QStringLiteral("NVL(:VALOR_DOCUMENTO, 0)");
    if (!inclusao && c == QLatin1String("VALOR_FECHAMENTO_CAMBIO"))
        return QStringLiteral("NVL(:VALOR_FECHAMENTO_CAMBIO, 0)");
    return QLatin1Char(':') + c;
}

// Assembles the list statement from text fragments. The expressions needed in several columns
// (foreign title, quotation, settled amount, updated amount) are built once and inserted by
// number, so a change to one of them reaches every column that uses it. Field names must stay in
// step with the grid columns, the listing, the editor and the event handlers, which look them up
// as text.
QString SqlTituloPagar() {
    QStringList colunas;
    for (const char* c : ColunasTitulo) colunas << QStringLiteral("T.") + QLatin1String(c);
    // A title without a currency index counts as national, because the null is replaced by the
    // national currency before the comparison. Without the NVL the comparison would be null, which
    // would also take the ELSE branch here but would leave the rule hidden.
    const QString estrangeiro =
        QStringLiteral("NVL(T.CODIGO_INDICE, CV.MOEDA_NACIONAL) <> CV.MOEDA_NACIONAL");
    const QString cotacao = QStringLiteral("VELDA_FIN.VALOR_INDICE(T.CODIGO_INDICE, :HOJE)");
    // The rate that turns the title's value into national currency. For origin T the rate of the
    // linked exchange contract is preferred and the day's quotation is the fallback; for other
    // origins the day's quotation is used directly, even if a contract is linked.
    const QString taxa = QStringLiteral("DECODE(T.ORIGEM, 'T', NVL(CCB.VALOR_CAMBIO, %1), %1)").arg(cotacao);
    const QString liquidado = QStringLiteral(
        "ROUND(VELDA_FIN.PKG_TITULO_PAGAR.VALOR_LIQUIDADO(T.SEQUENCIAL_TITULO_PAGAR, :HOJE, "
        "T.CODIGO_INDICE), 2)");
    const QString atualizado =
        QStringLiteral("VELDA_FIN.PKG_TITULO_PAGAR.VALOR_ATUALIZADO(T.SEQUENCIAL_TITULO_PAGAR, :HOJE)");
    // Builds a sub-select over the approval records of one type, limited to the latest DATA of
    // that type for the title. The column passed in is an aggregate such as MAX(A.USUARIO), so the
    // sub-select gives one row even when two records share the same latest moment, and null when
    // there are none.
    auto aprovacao = [](const char* tipo, const char* coluna) {
        return QStringLiteral(
                   "(SELECT %2 FROM VELDA_FIN.TITULO_PAGAR_APROVACAO A WHERE A.SEQUENCIAL_TITULO_PAGAR = "
                   "T.SEQUENCIAL_TITULO_PAGAR AND A.TIPO = '%1'\n"
                   "    AND A.DATA = (SELECT MAX(B.DATA) FROM VELDA_FIN.TITULO_PAGAR_APROVACAO B\n"
                   "                   WHERE B.SEQUENCIAL_TITULO_PAGAR = T.SEQUENCIAL_TITULO_PAGAR AND "
                   "B.TIPO = '%1'))")
            .arg(QLatin1String(tipo), QLatin1String(coluna));
    };
    // Counts the approval records of one type. B_AlteraClick reads the resulting EXISTE_APROVACAO
    // and EXISTE_VISTO to decide whether the title may still be edited without further conditions.
    auto contagem = [](const char* tipo) {
        return QStringLiteral(
                   "(SELECT COUNT(*) FROM VELDA_FIN.TITULO_PAGAR_APROVACAO A WHERE A.SEQUENCIAL_TITULO_PAGAR "
                   "= "
                   "T.SEQUENCIAL_TITULO_PAGAR AND A.TIPO = '%1')")
            .arg(QLatin1String(tipo));
    };
    // One value over the title's payments, or the word for several.
    auto pagamento = [](const QString& expressao, const char* diversos) {
        // No payment gives null, one distinct value gives that value, and more than one gives the
        // word. Two payments from bank 1 show 1, while payments from banks 1 and 33 show DIVERSOS.
        // COUNT(DISTINCT) ignores nulls, so callers wrap the expression in NVL where a payment
        // without an account must still count. The leading NULL result also makes Oracle return
        // text from the DECODE, which lets a numeric bank code and the word share one column.
        return QStringLiteral(
                   "(SELECT DECODE(COUNT(DISTINCT %1), 0, NULL, 1, MAX(%1), '%2')\n"
                   "    FROM VELDA_FIN.PAGAMENTO_TITULO P\n"
                   "    LEFT JOIN VELDA_FIN.MOVIMENTO_BANCARIO MB ON MB.SEQUENCIAL_MOVIMENTO = "
                   "P.SEQUENCIAL_MOVIMENTO\n"
                   "    LEFT JOIN VELDA_FIN.CONTA_CORRENTE CC ON CC.SEQUENCIAL_CONTA_CORRENTE = "
                   "MB.SEQUENCIAL_CONTA_CORRENTE\n"
                   "    LEFT JOIN VELDA_FIN.AGENCIA AG ON AG.SEQUENCIAL_AGENCIA = CC.SEQUENCIAL_AGENCIA\n"
                   "   WHERE P.SEQUENCIAL_TITULO_PAGAR = T.SEQUENCIAL_TITULO_PAGAR)")
            .arg(expressao, QLatin1String(diversos));
    };
    // Produces one half of the sub-select that links titles to sales orders through the entry
    // invoice. With true, the link goes through the invoice's due-date rows; with false, it goes
    // through the invoice key on the title itself and leaves out titles that have due-date rows. A
    // title is therefore handled by one half, and the UNION removes repeated rows.
    auto ramo = [](bool porVencimentos) {
        // The aliases TS, ES and FS given here are the ones passed to TrechosTitulo at the end, so
        // that the same sections narrow this sub-select as well as the main query. WHERE 1 = 1 in
        // the due-date half exists because every section begins with AND and needs a condition
        // before it.
        return QStringLiteral(
                   "  SELECT TS.SEQUENCIAL_TITULO_PAGAR, OV.ID_ORDEM_VENDA, "
                   "OV.NUMERO_REFERENCIA_FRIGORIFICO,\n"
                   "         OV.NUMERO_REFERENCIA_CLIENTE\n"
                   "    FROM VELDA_FIN.TITULO_PAGAR TS\n") +
               (porVencimentos
                    ? QStringLiteral("    JOIN VELDA_MAT.VENCIMENTOS_NOTA VN ON VN.SEQUENCIAL_TITULO_PAGAR = "
                                     "TS.SEQUENCIAL_TITULO_PAGAR\n"
                                     "    JOIN VELDA_MAT.NOTA_ENTRADA_INVOICE NI ON "
                                     "NI.SEQUENCIAL_NOTA_ENTRADA = VN.SEQUENCIAL_NOTA_ENTRADA\n")
                    : QStringLiteral("    JOIN VELDA_MAT.NOTA_ENTRADA_INVOICE NI ON "
                                     "NI.SEQUENCIAL_NOTA_ENTRADA = TS.SEQUENCIAL_NOTA_ENTRADA\n")) +
               QStringLiteral(
                   "    JOIN VELDA_VEN.INVOICE INV ON INV.ID_INVOICE = NI.ID_INVOICE\n"
                   "    JOIN VELDA_VEN.ORDEM_VENDA OV ON OV.ID_ORDEM_VENDA = INV.ID_ORDEM_VENDA\n"
                   "    LEFT JOIN VELDA_FIN.ESPECIE_TITULO ES ON ES.SEQUENCIAL_ESPECIE_TITULO = "
                   "TS.SEQUENCIAL_ESPECIE_TITULO\n"
                   "    LEFT JOIN VELDA_MAT.FORNECEDOR FS ON FS.CODIGO_FORNECEDOR = TS.CODIGO_FORNECEDOR\n") +
               (porVencimentos
                    ? QStringLiteral("   WHERE 1 = 1\n")
                    : QStringLiteral("   WHERE NOT EXISTS (SELECT 1 FROM VELDA_MAT.VENCIMENTOS_NOTA VX\n"
                                     "                      WHERE VX.SEQUENCIAL_TITULO_PAGAR = "
                                     "TS.SEQUENCIAL_TITULO_PAGAR)\n")) +
               TrechosTitulo(QStringLiteral("TS"), QStringLiteral("ES"), QStringLiteral("FS"));
    };
    // The outer SELECT lets the WHERE and ORDER BY marks at the end refer to calculated columns by
    // their alias, which is not possible inside the query that calculates them. The parameters
    // repeated as P_ columns are not just for display: ABERTO, VENCIDO, LIQUIDADO and
    // RETORNO_PAGFOR occur nowhere else in the statement, yet AbreLista fills them and
    // Q_TituloPagarBeforeOpen reads them back to choose the sections.
    QString sql =
        QStringLiteral("SELECT * FROM (\nSELECT T.SEQUENCIAL_TITULO_PAGAR, ") +
        colunas.join(QStringLiteral(", ")) +
        QStringLiteral(
            ",\n"
            "       T.DATA_BAIXA, T.VALOR_PAGO, T.CODIGO_TIPO_BAIXA, T.SITUACAO_APROVACAO, "
            "T.CODIGO_CLIENTE,\n"
            "       T.DATA_REDIRECIONAMENTO, T.PEDIDO_CHEQUE,\n"
            "       I.MASCARA, I.CIFRA, I.DESCRICAO DESCRICAO_INDICE,\n"
            "       ET.CODIGO_ESPECIE, ET.DESCRICAO DESCRICAO_ESPECIE_TITULO,\n") +
        QStringLiteral("       CASE WHEN %1 THEN T.VALOR * %2 ELSE T.VALOR END VALOR_TITULO,\n")
            .arg(estrangeiro, taxa) +
        QStringLiteral(
            "       F.RAZAO_SOCIAL FAVORECIDO,\n"
            "       TO_CHAR(:HOJE, 'DD/MM/YYYY') || ' - ' || TO_CHAR(%1, 'FM9990D000') COTACAO_DIA,\n"
            "       %2 VALOR_LIQUIDO,\n")
            .arg(cotacao, atualizado) +
        QStringLiteral(
            "       CASE WHEN %1 THEN (T.VALOR - %2) * %3 ELSE %4 END VALOR_ATUALIZADO,\n"
            "       CASE WHEN %1 THEN T.VALOR - %2 ELSE %4 / %3 END VALOR_ATUALIZADO_DOLAR,\n"
            "       %2 VALOR_LIQUIDO_DOLAR,\n")
            .arg(estrangeiro, liquidado, cotacao, atualizado) +
        QStringLiteral(
            "       VELDA_FIN.PKG_TITULO_PAGAR.VALOR_ABERTO(T.SEQUENCIAL_TITULO_PAGAR, :HOJE) VALOR_ABERTO,\n"
            "       NVL2(T.CODIGO_CLIENTE, C.CGC, F.CGC) CGC_FORNECEDOR,\n"
            "       NVL2(T.CODIGO_CLIENTE, C.RAZAO_SOCIAL, F.RAZAO_SOCIAL) RAZAO_SOCIAL_FORNECEDOR,\n"
            "       NVL2(T.CODIGO_CLIENTE, C.TIPO_PESSOA, F.TIPO_PESSOA) TIPO_PESSOA_FORNECEDOR,\n"
            "       NVL2(T.CODIGO_CLIENTE, C.CODIGO_CLIENTE, T.CODIGO_FORNECEDOR) "
            "CODIGO_CLIENTE_FORNECEDOR,\n") +
        QStringLiteral("       %1 USUARIO_VISTO,\n").arg(aprovacao("V", "MAX(A.USUARIO)")) +
        QStringLiteral("       %1 DATA_VISTO,\n")
            .arg(aprovacao("V", "TO_CHAR(MAX(A.DATA), 'DD/MM/YYYY HH24:MI:SS')")) +
        QStringLiteral("       %1 USUARIO_APROVACAO,\n").arg(aprovacao("A", "MAX(A.USUARIO)")) +
        QStringLiteral("       %1 DATA_APROVACAO,\n")
            .arg(aprovacao("A", "TO_CHAR(MAX(A.DATA), 'DD/MM/YYYY HH24:MI:SS')")) +
        QStringLiteral(
            "       F.CODIGO_BANCO CODIGO_BANCO_F, F.CODIGO_AGENCIA CODIGO_AGENCIA_F, F.DIGITO_AGENCIA "
            "DIGITO_AGENCIA_F,\n"
            "       F.CONTA_CORRENTE CONTA_CORRENTE_F, F.DIGITO_CONTA_CORRENTE DIGITO_CONTA_CORRENTE_F,\n"
            "       F.NOME_FANTASIA NOME_FANTASIA_FORNECEDOR,\n"
            "       FV.RAZAO_SOCIAL RAZAO_FAVORECIDO, EMP.RAZAO_SOCIAL RAZAO_SOCIAL_EMPRESA,\n"
            "       EL.RAZAO_SOCIAL RAZAO_SOCIAL_LOCAL, B.NOME NOME_BANCO,\n"
            "       DECODE(T.SITUACAO_APROVACAO, 'N', 'Pendente', 'V', 'Vistado', 'A', 'Aprovado', 'R', 'Não "
            "Aprovado') SITUACAO,\n"
            "       CASE WHEN T.DATA_BAIXA IS NULL AND EXISTS (SELECT 1 FROM "
            "VELDA_FIN.ITEM_PAGAMENTO_ELETRONICO IE\n"
            "                  WHERE IE.SEQUENCIAL_TITULO_PAGAR = T.SEQUENCIAL_TITULO_PAGAR AND IE.RETORNO "
            "IS NULL)\n"
            "            THEN 1 ELSE 0 END RETORNO,\n") +
        QStringLiteral("       %1 EXISTE_APROVACAO, %2 EXISTE_VISTO,\n").arg(contagem("A"), contagem("V")) +
        QStringLiteral(
            "       TO_CHAR(T.DATA_REDIRECIONAMENTO, 'DD/MM/YYYY HH24:MI:SS') DATA_HORA_REDIRECIONAMENTO,\n"
            "       DECODE(T.TIPO_DESCONTO, 'P', '%', 'V', '$') DESC_TIPO_DESCONTO,\n"
            "       (SELECT DECODE(COUNT(DISTINCT M.DESCRICAO_MODALIDADE), 0, NULL, 1, "
            "MAX(M.DESCRICAO_MODALIDADE), 'DIVERSAS')\n"
            "          FROM VELDA_FIN.TITULO_PAGAR_MODALIDADE M\n"
            "         WHERE M.SEQUENCIAL_TITULO_PAGAR = T.SEQUENCIAL_TITULO_PAGAR) "
            "DESCRICAO_MODALIDADE_PAGAMENTO,\n") +
        QStringLiteral("       %1 CODIGO_BANCO_PAGAMENTO,\n")
            .arg(pagamento(QStringLiteral("NVL(CC.CODIGO_BANCO, 0)"), "DIVERSOS")) +
        QStringLiteral("       %1 CODIGO_AGENCIA_PAGAMENTO,\n")
            .arg(pagamento(QStringLiteral("NVL(AG.NUMERO_AGENCIA, '0')"), "DIVERSAS")) +
        QStringLiteral("       %1 NUMERO_CONTA_PAGAMENTO,\n")
            .arg(pagamento(QStringLiteral("NVL(CC.NUMERO_CONTA, '0')"), "DIVERSAS")) +
        QStringLiteral("       %1 DOCUMENTO_PAGAMENTO,\n")
            .arg(pagamento(QStringLiteral("'(' || MB.ESPECIE || ') ' || MB.DOCUMENTO"), "DIVERSOS")) +
        QStringLiteral(
            "       (SELECT COUNT(*) FROM VELDA_FIN.CONTRATO_CAMBIO X WHERE X.SEQUENCIAL_TITULO_PAGAR = "
            "T.SEQUENCIAL_TITULO_PAGAR) CONTRATO_CAMBIO,\n") +
        QStringLiteral(
            "       CASE WHEN %1 THEN %2 ELSE 1 END VALOR_CAMBIO, %3 COTACAO_HOJE, T.VALOR VALOR_TOTAL,\n")
            .arg(estrangeiro, taxa, cotacao) +
        QStringLiteral(
            "       NVL(CCE.CPF_CNPJ, FE.CGC) CGC_FAVORECIDO,\n"
            "       NVL(CCE.CODIGO_BANCO, FE.CODIGO_BANCO) || '-' || NVL(BCE.NOME, BFV.NOME) BANCO_FAV,\n"
            "       NVL(CCE.AGENCIA, FE.CODIGO_AGENCIA) || '-' || NVL(CCE.DIGITO_AGENCIA, FE.DIGITO_AGENCIA) "
            "CODIGO_AGENCIA_FAV,\n"
            "       NVL(CCE.CONTA_CORRENTE, FE.CONTA_CORRENTE) || '-' || NVL(CCE.DIGITO_CONTA, "
            "FE.DIGITO_CONTA_CORRENTE) "
            "CONTA_CORRENTE_FAV,\n"
            "       NVL(CCE.TIPO_PESSOA, FE.TIPO_PESSOA) TIPO_PESSOA_FAVORECIDO_CCE,\n"
            "       NVL(CCE.CODIGO_BANCO, FE.CODIGO_BANCO) CODIGO_BANCO_FAVORECIDO_CCE,\n"
            "       NVL(CCE.CONTA_CORRENTE, FE.CONTA_CORRENTE) CONTA_FAVORECIDO_CCE,\n"
            "       NVL(CCE.DIGITO_CONTA, FE.DIGITO_CONTA_CORRENTE) DIGITO_CONTA_FAVORECIDO_CCE,\n"
            "       NVL(CCE.AGENCIA, FE.CODIGO_AGENCIA) AGENCIA_FAVORECIDO_CCE,\n"
            "       NVL(CCE.DIGITO_AGENCIA, FE.DIGITO_AGENCIA) DIGITO_AGENCIA_CCE,\n"
            "       OVS.NUMERO_ORDEM_VENDA, OVS.NUMERO_REFERENCIA_FRIGORIFICO, "
            "OVS.NUMERO_REFERENCIA_CLIENTE,\n"
            "       :ABERTO P_ABERTO, :VENCIDO P_VENCIDO, :LIQUIDADO P_LIQUIDADO, :CHAVE P_CHAVE, :HOJE "
            "P_HOJE,\n"
            "       :USUARIO USUARIO, :EMPRESA P_EMPRESA, :NUMERO_TITULO P_NUMERO_TITULO, :CODIGO_ESPECIE "
            "P_CODIGO_ESPECIE,\n"
            "       :NUMERO_TITULO_BANCO P_NUMERO_TITULO_BANCO, :FAVORECIDO P_FAVORECIDO, :NOME_FANTASIA "
            "P_NOME_FANTASIA,\n"
            "       :DATA_EMISSAO P_DATA_EMISSAO, :DATA_VENCIMENTO P_DATA_VENCIMENTO, :DATA_BAIXA "
            "P_DATA_BAIXA,\n"
            "       :VALOR P_VALOR, :RETORNO_PAGFOR P_RETORNO_PAGFOR, :NUMERO_ORDEM_VENDA "
            "P_NUMERO_ORDEM_VENDA,\n"
            "       :NUMERO_REFERENCIA_FRIGORIFICO P_NUMERO_REF_FRIGORIFICO,\n"
            "       :NUMERO_REFERENCIA_CLIENTE P_NUMERO_REFERENCIA_CLIENTE\n"
            "  FROM VELDA_FIN.TITULO_PAGAR T\n"
            "  JOIN VELDA.CONFIG_VELDA CV ON 1 = 1\n"
            "  JOIN VELDA_FIN.ESPECIE_TITULO ET ON ET.SEQUENCIAL_ESPECIE_TITULO = "
            "T.SEQUENCIAL_ESPECIE_TITULO\n"
            "  JOIN VELDA_FIS.EMPRESA EMP ON EMP.CODIGO_EMPRESA = T.CODIGO_EMPRESA\n"
            "  JOIN VELDA_FIS.EMPRESA EL ON EL.CODIGO_EMPRESA = T.CODIGO_EMPRESA_LOCAL\n"
            "  LEFT JOIN VELDA_FIN.INDICE I ON I.CODIGO_INDICE = T.CODIGO_INDICE\n"
            "  LEFT JOIN VELDA_MAT.FORNECEDOR F ON F.CODIGO_FORNECEDOR = T.CODIGO_FORNECEDOR\n"
            "  LEFT JOIN VELDA_FIN.CLIENTE C ON C.CODIGO_CLIENTE = T.CODIGO_CLIENTE\n"
            "  LEFT JOIN VELDA_MAT.FORNECEDOR FV ON FV.CODIGO_FORNECEDOR = T.CODIGO_FAVORECIDO\n"
            "  LEFT JOIN VELDA_FIN.BANCO BFV ON BFV.CODIGO_BANCO = FV.CODIGO_BANCO\n"
            "  LEFT JOIN VELDA_FIN.BANCO B ON B.CODIGO_BANCO = T.CODIGO_BANCO\n"
            "  LEFT JOIN VELDA_FIN.CONTRATO_CAMBIO CCB ON CCB.ID_CONTRATO_CAMBIO = T.ID_CONTRATO_CAMBIO\n"
            "  LEFT JOIN VELDA_FIN.CONTA_CORRENTE_ENTIDADE CCE ON CCE.ID_CONTA_CORRENTE_ENTIDADE = "
            "T.ID_CONTA_CORRENTE_ENTIDADE\n"
            "  LEFT JOIN VELDA_FIN.BANCO BCE ON BCE.CODIGO_BANCO = CCE.CODIGO_BANCO\n"
            "  LEFT JOIN VELDA_MAT.FORNECEDOR FE ON FE.CODIGO_FORNECEDOR = (SELECT "
            "MIN(FX.CODIGO_FORNECEDOR)\n"
            "       FROM VELDA_MAT.FORNECEDOR FX WHERE FX.ID_ENTIDADE = CCE.ID_ENTIDADE_FAVORECIDO)\n"
            "  LEFT JOIN (SELECT X.SEQUENCIAL_TITULO_PAGAR,\n"
            "                    SUBSTR(WM_CONCAT(DISTINCT X.ID_ORDEM_VENDA), 1, 100) NUMERO_ORDEM_VENDA,\n"
            "                    SUBSTR(WM_CONCAT(DISTINCT X.NUMERO_REFERENCIA_FRIGORIFICO), 1, 100) "
            "NUMERO_REFERENCIA_FRIGORIFICO,\n"
            "                    SUBSTR(WM_CONCAT(DISTINCT X.NUMERO_REFERENCIA_CLIENTE), 1, 100) "
            "NUMERO_REFERENCIA_CLIENTE\n"
            "               FROM (\n") +
        ramo(false) + QStringLiteral("  UNION\n") + ramo(true) +
        QStringLiteral(
            "               ) X\n"
            "              GROUP BY X.SEQUENCIAL_TITULO_PAGAR) OVS ON OVS.SEQUENCIAL_TITULO_PAGAR = "
            "T.SEQUENCIAL_TITULO_PAGAR\n"
            " WHERE T.CODIGO_EMPRESA IN (SELECT CODIGO_EMPRESA FROM VELDA.EMPRESAS_PERMITIDAS)\n"
            "   AND T.CODIGO_EMPRESA_LOCAL IN (SELECT CODIGO_EMPRESA FROM VELDA.EMPRESAS_PERMITIDAS)\n") +
        TrechosTitulo(QStringLiteral("T"), QStringLiteral("ET"), QStringLiteral("F")) +
        Trecho(QStringLiteral("11"), QStringLiteral("OVS.NUMERO_ORDEM_VENDA = :NUMERO_ORDEM_VENDA")) +
        Trecho(QStringLiteral("12"),
               QStringLiteral("OVS.NUMERO_REFERENCIA_FRIGORIFICO = :NUMERO_REFERENCIA_FRIGORIFICO")) +
        Trecho(QStringLiteral("13"),
               QStringLiteral("OVS.NUMERO_REFERENCIA_CLIENTE = :NUMERO_REFERENCIA_CLIENTE")) +
        QStringLiteral(") X\n/* Clausula WHERE */\n/* Clausula ORDER BY */\n");
    // Sections 11 to 13 are added only to the main query, since they test the joined lists that
    // the sub-select produces. Those lists are comma separated: a title with orders 10 and 12
    // holds a text such as 10,12, so an equals search for 10 misses it while Contendo finds it.
    // The lists are cut at 100 characters, and what lies beyond the cut cannot be searched.
    return sql;
}

// The field's kind of value: the text sections, the numbers (1 key, 9 value) and the dates (6 to 8).
enum class TipoCampo { Texto, Numero, Data };
// The index is the position in CamposPesquisa, which also numbers ParametrosPesquisa and the
// sections of the statement. The answer governs two things that must agree: the operators offered
// for the field and the conversion of the typed text in Q_TituloPagarBeforeOpen. Position 10, the
// supplier code, falls under text and so accepts partial searches.
TipoCampo TipoDoCampo(int i) {
    if (i == 1 || i == 9) return TipoCampo::Numero;
    if (i >= 6 && i <= 8) return TipoCampo::Data;
    return TipoCampo::Texto;
}
// The parameter of each searchable section, by the field's index.
const char* const ParametrosPesquisa[] = {"NUMERO_TITULO",
                                          "CHAVE",
                                          "CODIGO_ESPECIE",
                                          "NUMERO_TITULO_BANCO",
                                          "FAVORECIDO",
                                          "NOME_FANTASIA",
                                          "DATA_EMISSAO",
                                          "DATA_VENCIMENTO",
                                          "DATA_BAIXA",
                                          "VALOR",
                                          "CODIGO_FORNECEDOR",
                                          "NUMERO_ORDEM_VENDA",
                                          "NUMERO_REFERENCIA_FRIGORIFICO",
                                          "NUMERO_REFERENCIA_CLIENTE"};
// The operators spliced into the statement come from these lists only, by the operator combo's index.
const QStringList& OperadoresComparacao() {
    // The first entry is the default, both when the field changes and when no operator is
    // selected, so the order decides how a search behaves if the user leaves the combo alone.
    static const QStringList o{QStringLiteral("="), QStringLiteral("<"),  QStringLiteral("<="),
                               QStringLiteral(">"), QStringLiteral(">="), QStringLiteral("<>")};
    return o;
}
// The first three entries are words, not SQL: Q_TituloPagarBeforeOpen compares with them
// literally, replaces them with LIKE and puts the percent signs in the value. Renaming one here
// without changing it there would send the word itself into the statement.
const QStringList& OperadoresTexto() {
    static const QStringList o{
        QStringLiteral("Contendo"), QStringLiteral("Iniciado"), QStringLiteral("Finalizado"),
        QStringLiteral("="),        QStringLiteral("<"),        QStringLiteral("<="),
        QStringLiteral(">"),        QStringLiteral(">="),       QStringLiteral("<>")};
    return o;
}

void Mensagem(const QString& texto, ui::TMsgDlgType tipo) {
    ui::MessageDlg(texto, tipo, ui::MsgDlgButtons{ui::mbOK});
}

// Shows the message and then raises, so nothing after a call to it runs. Inside a before-post or
// before-delete handler this is what stops the operation and leaves the row as the user had it.
[[noreturn]] void Recusa(const QString& texto, ui::TMsgDlgType tipo) {
    Mensagem(texto, tipo);
    rtl::Abort();
}

data::Field* Campo(data::Dataset& d, const char* nome) {
    return d.FieldByName(QLatin1String(nome));
}

QString DataCurta(const data::Field* f) {
    return f->IsNull() ? QString() : rtl::FormatDateTime(QStringLiteral("dd/mm/yyyy"), f->AsDateTime());
}

// Runs a query meant to give a single value: the first column of the first row. No row gives an
// invalid QVariant, which callers can tell from a null column with isValid, while toInt turns both
// into 0. It uses the application's own session, so it also sees rows written there and not yet
// committed. The query object lives only for the call.
QVariant Consulta(const QString& sql, std::initializer_list<std::pair<const char*, QVariant>> parametros) {
    data::Query q(&Data_Base());
    q.SQL().SetText(sql);
    for (const auto& [nome, valor] : parametros) q.ParamByName(QLatin1String(nome))->SetValue(valor);
    q.Open();
    return q.IsEmpty() ? QVariant() : q.Fields(0)->Value();
}

// Pairs with UPPER(TRIM(USUARIO)) in the species statements: both sides are trimmed and put in
// capitals, so neither padding nor letter case in the table prevents a match.
QString UsuarioBanco() {
    return UsuarioAtual().trimmed().toUpper();
}

// A null species equals nothing in SQL, so the count is 0 and the answer is no.
// Q_TituloPagarBeforePost relies on this to refuse a title whose species code was not found.
bool EspeciePermitida(const QVariant& especie) {
    return Consulta(QStringLiteral("SELECT COUNT(*) FROM VELDA_FIN.ESPECIE_TITULO_USUARIO\n"
                                   " WHERE ID_ESPECIE_TITULO = :especie AND UPPER(TRIM(USUARIO)) = :usuario"),
                    {{"especie", especie}, {"usuario", UsuarioBanco()}})
               .toInt() > 0;
}

// Checks against the same EMPRESAS_PERMITIDAS that limits the list, so a title accepted by the
// save has companies that the list would also show to this user.
bool EmpresaPermitida(const QVariant& empresa) {
    return Consulta(QStringLiteral(
                        "SELECT COUNT(*) FROM VELDA.EMPRESAS_PERMITIDAS WHERE CODIGO_EMPRESA = :empresa"),
                    {{"empresa", empresa}})
               .toInt() > 0;
}

}  // namespace

// The position of an entry is its meaning; the text is only what the combo shows. Entry 7,
// Data_Vencimento, is searched through the seventh parameter counted from zero, DATA_VENCIMENTO,
// and through section CRITERIO-07. Adding or moving an entry requires the same change in
// ParametrosPesquisa, in TipoDoCampo and in the section numbers, and the limit of 13 in
// Q_TituloPagarBeforeOpen must follow.
const QStringList& TF_Titulo_Pagar::CamposPesquisa() {
    static const QStringList c{QStringLiteral("Numero_Titulo"),
                               QStringLiteral("Sequencial_Titulo_Pagar"),
                               QStringLiteral("Codigo_Especie"),
                               QStringLiteral("Numero_Titulo_Banco"),
                               QStringLiteral("Favorecido"),
                               QStringLiteral("Nome_Fantasia_Fornecedor"),
                               QStringLiteral("Data_Emissao"),
                               QStringLiteral("Data_Vencimento"),
                               QStringLiteral("Data_Baixa"),
                               QStringLiteral("Valor"),
                               QStringLiteral("Código Fornecedor"),
                               QStringLiteral("No. Ordem Venda"),
                               QStringLiteral("No. Referência Frigorifico"),
                               QStringLiteral("No. Referência Cliente")};
    return c;
}

// Both the operator combo and the search itself take their list from here, which is what makes the
// combo's index point at the same operator in both places.
QStringList TF_Titulo_Pagar::OperadoresDoCampo(int campo) const {
    return TipoDoCampo(campo) == TipoCampo::Texto ? OperadoresTexto() : OperadoresComparacao();
}

// Builds the queries, the controls and the listing, and connects their events. Nothing is opened
// here: FormCreate still has to create the editor and save the statement, and FormShow does the
// first search.
TF_Titulo_Pagar::TF_Titulo_Pagar(ui::Component* owner)
    : TF_EntryGrid2(owner, QStringLiteral("F_Titulo_Pagar")),
      Q_Empresa(&Data_Base(), "Q_Empresa"),
      DS_Empresa(&Q_Empresa),
      Q_TituloPagar(&Data_Base(), "Q_TituloPagar"),
      Upd_TituloPagar("Upd_TituloPagar"),
      DS_TituloPagar(&Q_TituloPagar),
      Q_BloqueiaAlteracaoTitulo(&Data_Base(), "Q_BloqueiaAlteracaoTitulo"),
      ppRelatorio(QStringLiteral("ppRelatorio")) {
    SetCaption(QStringLiteral("Título a Pagar"));
    SetClientWidth(1002);
    SetClientHeight(632);
    SetPosition(ui::poScreenCenter);

    // The UNION adds a company numbered 0 for all companies. That number is what AbreLista passes
    // on and what keeps section CRITERIO-E off, so no real company can use it. The other rows are
    // only the companies the user has permission for.
    Q_Empresa.SQL().SetText(QStringLiteral(
        "SELECT CODIGO_EMPRESA, '(' || LPAD(CODIGO_EMPRESA, 2, '0') || ') ' || RAZAO_SOCIAL RAZAO_SOCIAL\n"
        "  FROM VELDA_FIS.EMPRESA\n"
        " WHERE VELDA.PERMISSAO_EMPRESA(CODIGO_EMPRESA) = 1\n"
        "UNION\n"
        "SELECT 0 CODIGO_EMPRESA, '<Todas>' RAZAO_SOCIAL FROM DUAL\n"
        " ORDER BY 2"));
    Q_TituloPagar.SQL().SetText(SqlTituloPagar());
    // The list joins many tables and cannot be written back by itself. Changes are therefore held
    // in the dataset, and the three statements of Upd_TituloPagar say how each kind of change
    // reaches TITULO_PAGAR.
    Q_TituloPagar.SetCachedUpdates(true);
    // The key is placed by hand in the column and value lists because ColunasTitulo does not hold
    // it. It stays out of the assignments, since a change identifies the title by its key and does
    // not alter it.
    QStringList colunas{QStringLiteral("SEQUENCIAL_TITULO_PAGAR")},
        valores{QStringLiteral(":SEQUENCIAL_TITULO_PAGAR")}, atribuicoes;
    // Column names and values are appended in the same pass, which keeps the two lists of the
    // INSERT in the same order. A column added to ColunasTitulo is thereby read by the list,
    // inserted and, unless SoNaInclusao names it, updated.
    for (const char* c : ColunasTitulo) {
        const QString coluna = QLatin1String(c);
        colunas << coluna;
        valores << ValorGravado(coluna, true);
        if (!SoNaInclusao(coluna))
            atribuicoes << coluna + QStringLiteral(" = ") + ValorGravado(coluna, false);
    }
    Upd_TituloPagar.InsertSQL().SetText(QStringLiteral("INSERT INTO VELDA_FIN.TITULO_PAGAR (") +
                                        colunas.join(QStringLiteral(", ")) + QStringLiteral(")\nVALUES (") +
                                        valores.join(QStringLiteral(", ")) + QStringLiteral(")"));
    // The OLD_ parameter carries the key as it was when the row was read, so the statement finds
    // the stored title by the value the table has.
    Upd_TituloPagar.ModifySQL().SetText(
        QStringLiteral("UPDATE VELDA_FIN.TITULO_PAGAR SET ") + atribuicoes.join(QStringLiteral(",\n  ")) +
        QStringLiteral("\n WHERE SEQUENCIAL_TITULO_PAGAR = :OLD_SEQUENCIAL_TITULO_PAGAR"));
    Upd_TituloPagar.DeleteSQL().SetText(QStringLiteral(
        "DELETE FROM VELDA_FIN.TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR = :OLD_SEQUENCIAL_TITULO_PAGAR"));
    Q_TituloPagar.SetUpdateObject(&Upd_TituloPagar);
    // The handlers are attached to the dataset, not to the buttons, so the rules hold for whoever
    // inserts, posts or deletes through it, including the editor, which works on this same
    // dataset.
    Q_TituloPagar.BeforeOpen = [this](data::Dataset& d) { Q_TituloPagarBeforeOpen(d); };
    Q_TituloPagar.AfterOpen = [this](data::Dataset& d) { Q_TituloPagarAfterOpen(d); };
    Q_TituloPagar.AfterInsert = [this](data::Dataset& d) { Q_TituloPagarAfterInsert(d); };
    Q_TituloPagar.BeforePost = [this](data::Dataset& d) { Q_TituloPagarBeforePost(d); };
    Q_TituloPagar.AfterPost = [this](data::Dataset& d) { Q_TituloPagarAfterPost(d); };
    Q_TituloPagar.AfterEdit = [this](data::Dataset& d) { Q_TituloPagarAfterEdit(d); };
    Q_TituloPagar.BeforeDelete = [this](data::Dataset& d) { Q_TituloPagarBeforeDelete(d); };
    Q_TituloPagar.AfterScroll = [this](data::Dataset& d) { Q_TituloPagarAfterScroll(d); };
    Q_BloqueiaAlteracaoTitulo.SQL().SetText(
        QStringLiteral("SELECT CODIGO_EMPRESA, ALTERA_TITULO_PAGAR FROM VELDA_FIN.PARAMETROS WHERE "
                       "CODIGO_EMPRESA = :CODIGO_EMPRESA"));

    B_Print->SetEnabled(true);
    Imprime1->SetEnabled(true);
    B_Recibo = CriaBotaoBarra(this, ToolBar1, QStringLiteral("B_Recibo"), QStringLiteral("&Recibo"),
                              QStringLiteral("Imprime o recibo de pagamento"));
    b_solicitacao = CriaBotaoBarra(this, ToolBar1, QStringLiteral("b_solicitacao"),
                                   QStringLiteral("Solicitação de C&heque"), QString());
    b_solicitacao->SetWidth(150);
    b_solicitacao->SetVisible(false);

    Panel_Filtro = new ui::Panel(this, QStringLiteral("Panel_Filtro"), this);
    Panel_Filtro->SetAlign(ui::alTop);
    Panel_Filtro->SetHeight(68);
    auto rotulo = [this](const QString& nome, const QString& texto, int x, int y, ui::Control* pai) {
        auto* l = new ui::Label(this, nome, pai);
        l->SetCaption(texto);
        l->SetBounds(x, y, 120, 15);
        return l;
    };
    Label1 = rotulo(QStringLiteral("Label1"), QStringLiteral("E&mpresa"), 8, 8, Panel_Filtro);
    Combo_Empresa = new ui::DBLookupComboBox(this, QStringLiteral("Combo_Empresa"), Panel_Filtro);
    Combo_Empresa->SetBounds(8, 26, 240, 21);
    Combo_Empresa->SetListSource(&DS_Empresa);
    Combo_Empresa->SetKeyField(QStringLiteral("CODIGO_EMPRESA"));
    Combo_Empresa->SetListField(QStringLiteral("RAZAO_SOCIAL"));
    // Picking a company reopens the list at once. The situation boxes and the search fields do
    // not: their values are read the next time the list is opened.
    Combo_Empresa->OnClick = [this](ui::Component& s) { Combo_EmpresaCloseUp(s); };
    GroupBox1 = new ui::GroupBox(this, QStringLiteral("GroupBox1"), Panel_Filtro);
    GroupBox1->SetCaption(QStringLiteral("Situação"));
    GroupBox1->SetBounds(256, 4, 330, 56);
    auto caixa = [this](const QString& nome, const QString& texto, int x, int largura) {
        auto* c = new ui::CheckBox(this, nome, GroupBox1);
        c->SetCaption(texto);
        c->SetBounds(x, 22, largura, 19);
        return c;
    };
    CheckBox1 = caixa(QStringLiteral("CheckBox1"), QStringLiteral("Abertos"), 8, 70);
    // The list starts with open titles only, which together with the unchecked Vencidos means
    // those due today or later.
    CheckBox1->SetChecked(true);
    CheckBox2 = caixa(QStringLiteral("CheckBox2"), QStringLiteral("Liquidados"), 82, 86);
    CheckBox3 = caixa(QStringLiteral("CheckBox3"), QStringLiteral("Vencidos"), 172, 78);
    CheckBox4 = caixa(QStringLiteral("CheckBox4"), QStringLiteral("PagFor"), 254, 66);
    CheckBox2->OnClick = [this](ui::Component& s) { CheckBox2Click(s); };
    CheckBox4->OnClick = [this](ui::Component& s) { CheckBox4Click(s); };
    GroupBox2 = new ui::GroupBox(this, QStringLiteral("GroupBox2"), Panel_Filtro);
    GroupBox2->SetCaption(QStringLiteral("Pesquisa"));
    GroupBox2->SetBounds(592, 4, 408, 60);
    Label2 = rotulo(QStringLiteral("Label2"), QStringLiteral("&Campo"), 8, 14, GroupBox2);
    Label2->SetWidth(60);
    ComboBox1 = new ui::ComboBox(this, QStringLiteral("ComboBox1"), GroupBox2);
    ComboBox1->SetBounds(8, 30, 116, 21);
    ComboBox1->SetStyle(ui::csDropDownList);
    ComboBox1->SetItems(CamposPesquisa());
    ComboBox1->OnChange = [this](ui::Component& s) { ComboBox1Change(s); };
    Label3 = rotulo(QStringLiteral("Label3"), QStringLiteral("&Operador"), 128, 14, GroupBox2);
    Label3->SetWidth(66);
    ComboBox2 = new ui::ComboBox(this, QStringLiteral("ComboBox2"), GroupBox2);
    ComboBox2->SetBounds(128, 30, 90, 21);
    ComboBox2->SetStyle(ui::csDropDownList);
    Label4 = rotulo(QStringLiteral("Label4"), QStringLiteral("Co&nteúdo"), 222, 14, GroupBox2);
    Label4->SetWidth(70);
    Word_Search = new ui::Edit(this, QStringLiteral("Word_Search"), GroupBox2);
    Word_Search->SetBounds(222, 30, 70, 21);
    auto radio = [this](const QString& nome, const QString& texto, int y) {
        auto* r = new ui::RadioButton(this, nome, GroupBox2);
        r->SetCaption(texto);
        r->SetBounds(322, y, 82, 14);
        return r;
    };
    RadioButton1 = radio(QStringLiteral("RadioButton1"), QStringLiteral("&Maiúsculas"), 10);
    RadioButton2 = radio(QStringLiteral("RadioButton2"), QStringLiteral("Mi&núsculas"), 25);
    RadioButton3 = radio(QStringLiteral("RadioButton3"), QStringLiteral("&Idêntico"), 40);
    RadioButton1->SetChecked(true);
    B_Pesquisa = new ui::SpeedButton(this, QStringLiteral("B_Pesquisa"), GroupBox2);
    B_Pesquisa->SetCaption(QStringLiteral("..."));
    B_Pesquisa->SetHint(QStringLiteral("Pesquisa (F9)"));
    B_Pesquisa->SetBounds(294, 29, 24, 22);
    B_Pesquisa->OnClick = [this](ui::Component& s) { B_PesquisaClick(s); };

    DBGrid1 = new ui::DBGrid(this, QStringLiteral("DBGrid1"), this);
    DBGrid1->SetAlign(ui::alClient);
    DBGrid1->SetDataSource(&DS_TituloPagar);
    DBGrid1->SetReadOnly(true);
    // Several rows can be marked at once; the receipt and the cheque request both work on that
    // selection and not on the current row alone.
    DBGrid1->SetOptions(DBGrid1->Options() | ui::dgMultiSelect);
    struct Coluna {
        const char* titulo;
        const char* campo;
        int largura;
    };
    // The order of this table fixes the column numbers. RETORNO must remain the eleventh entry,
    // because its number, 10, is written out where it is centred, where its mark is drawn and
    // where its width is restored.
    for (const Coluna& c : {Coluna{"Empresa", "CODIGO_EMPRESA", 46},
                            Coluna{"Chave", "SEQUENCIAL_TITULO_PAGAR", 59},
                            Coluna{"Espécie", "CODIGO_ESPECIE", 64},
                            Coluna{"Número", "NUMERO_TITULO", 93},
                            Coluna{"Fornecedor", "CODIGO_FORNECEDOR", 70},
                            Coluna{"Favorecido", "RAZAO_SOCIAL_FORNECEDOR", 280},
                            Coluna{"Vencimento", "DATA_VENCIMENTO", 63},
                            Coluna{"Moeda", "CIFRA", 40},
                            Coluna{"Valor", "VALOR", 68},
                            Coluna{"Situação", "SITUACAO", 67},
                            Coluna{"PagFor", "RETORNO", 40},
                            Coluna{"Valor Atualizado", "VALOR_ATUALIZADO", 89},
                            Coluna{"Valor Pago", "VALOR_PAGO", 81},
                            Coluna{"Nº Título Banco", "NUMERO_TITULO_BANCO", 93},
                            Coluna{"Vencto Original", "DATA_VENCIMENTO_ORIGINAL", 82},
                            Coluna{"Liquidação", "DATA_BAIXA", 64},
                            Coluna{"Tipo Baixa", "CODIGO_TIPO_BAIXA", 64},
                            Coluna{"Modalidade Pagamento", "DESCRICAO_MODALIDADE_PAGAMENTO", 199},
                            Coluna{"Banco Pagamento", "CODIGO_BANCO_PAGAMENTO", 98},
                            Coluna{"Agência Pagamento", "CODIGO_AGENCIA_PAGAMENTO", 107},
                            Coluna{"Conta Corrente Pagamento", "NUMERO_CONTA_PAGAMENTO", 140},
                            Coluna{"Documento Pagamento", "DOCUMENTO_PAGAMENTO", 139},
                            Coluna{"No. Ordem Venda", "NUMERO_ORDEM_VENDA", 109},
                            Coluna{"No. Referência Frigorífico", "NUMERO_REFERENCIA_FRIGORIFICO", 144},
                            Coluna{"No. Frigorífico Cliente", "NUMERO_REFERENCIA_CLIENTE", 155}}) {
        auto* col = DBGrid1->Columns.Add();
        col->FieldName = QLatin1String(c.campo);
        col->Title.Caption = QString::fromUtf8(c.titulo);
        col->Width = c.largura;
    }
    DBGrid1->Columns[10]->Alignment = int(ui::taCenter);
    DBGrid1->OnTitleClick = [this](ui::DBGridColumn* c) { OnCliqueTitulo(c); };
    DBGrid1->OnDrawColumnCell = [this](ui::DBGridDrawArgs& a) { DBGrid1DrawColumnCell(a); };
    DBGrid1->OnMouseUp = [this](ui::DBGrid&, Qt::MouseButton, ui::TShiftState, int, int) { DBGrid1MouseUp(); };
    DBGrid1->OnDblClick = [this](ui::Component& s) { B_AlteraClick(s); };
    Grid = DBGrid1;
    // The two images are never shown as controls. They only keep the pictures that
    // DBGrid1DrawColumnCell paints in the PagFor column, so that they are drawn once and not for
    // each cell.
    Image1 = new ui::Image(this, QStringLiteral("Image1"), this);
    Image1->SetBounds(0, 0, 17, 16);
    Image1->SetPicture(DesenhoPagFor(false));
    Image1->SetVisible(false);
    Image2 = new ui::Image(this, QStringLiteral("Image2"), this);
    Image2->SetBounds(0, 0, 17, 16);
    Image2->SetPicture(DesenhoPagFor(true));
    Image2->SetVisible(false);

    B_Novo->OnClick = [this](ui::Component& s) { B_NovoClick(s); };
    B_Recibo->OnClick = [this](ui::Component& s) { B_ReciboClick(s); };
    b_solicitacao->OnClick = [this](ui::Component& s) { b_solicitacaoClick(s); };
    OnKeyDown = [this](ui::Control& s, int& key, ui::TShiftState shift) { FormKeyDown(s, key, shift); };

    // The listing.
    ppRelatorio.Title = QStringLiteral("Listagem de Títulos a Pagar");
    ppRelatorio.PageHeader.Height = 30;
    ppRelatorio.PageHeader.Add<report::Image>(QStringLiteral("ppImage1"))->SetBounds(0, 0, 30, 14);
    ppRelatorio.PageHeader.Add<report::Label>(QStringLiteral("ppLabel1"),
                                              QStringLiteral("Listagem de Títulos a Pagar"), 35, 0, 150, 8);
    // The situation boxes the list was read with, as check marks.
    auto marca = [](const bool& marcada, const char* texto) {
        // The flag is captured by reference, so the text is worked out when the page is printed
        // and not when the form is built. B_PrintClick fills the flags just before the preview;
        // copying them here would freeze them at the values they had during construction.
        return [&marcada, texto] {
            return (marcada ? QStringLiteral("[X] ") : QStringLiteral("[ ] ")) + QLatin1String(texto);
        };
    };
    ppRelatorio.PageHeader.Add<report::CalcText>(QStringLiteral("ppCheckAbertos"),
                                                 marca(MarcaAbertos, "Abertos"), 35, 10, 30, 5);
    ppRelatorio.PageHeader.Add<report::CalcText>(QStringLiteral("ppCheckLiquidados"),
                                                 marca(MarcaLiquidados, "Liquidados"), 65, 10, 34, 5);
    ppRelatorio.PageHeader.Add<report::CalcText>(QStringLiteral("ppCheckVencidos"),
                                                 marca(MarcaVencidos, "Vencidos"), 100, 10, 30, 5);
    ppRelatorio.PageHeader.Add<report::CalcText>(QStringLiteral("ppCheckPagFor"),
                                                 marca(MarcaPagFor, "PagFor"), 130, 10, 30, 5);
    ppRelatorio.PageHeader.Add<report::CalcText>(
        QStringLiteral("ppLabelEmpresa"),
        [this] {
            // Shows the company of the current row of Q_Empresa, and only the caption when that
            // query is closed or empty, since there would be no row to read.
            return QStringLiteral("Empresa: ") +
                   (Q_Empresa.Active() && !Q_Empresa.IsEmpty()
                        ? Q_Empresa.FieldByName(QStringLiteral("RAZAO_SOCIAL"))->AsString()
                        : QString());
        },
        35, 16, 150, 5);
    struct Titulo {
        const char* texto;
        double x, largura;
        bool direita;
    };
    // Runs in step with campos below: the same index gives the caption and position here and the
    // field there. An entry added to one list needs its partner in the other and a higher limit in
    // the loops.
    const Titulo titulos[] = {{"Emp.", 0, 8, false},          {"Chave", 9, 12, false},
                              {"Esp.", 22, 9, false},         {"Número", 32, 18, false},
                              {"Favorecido", 51, 45, false},  {"Emissão", 97, 16, false},
                              {"Vencimento", 114, 17, false}, {"Vr. Original", 132, 16, true},
                              {"Vr. Aberto", 149, 16, true},  {"Vr. Atualizado", 166, 17, true},
                              {"Vr.Pago", 184, 13, true}};
    const char* const campos[] = {"CODIGO_EMPRESA",
                                  "SEQUENCIAL_TITULO_PAGAR",
                                  "CODIGO_ESPECIE",
                                  "NUMERO_TITULO",
                                  "RAZAO_SOCIAL_FORNECEDOR",
                                  "DATA_EMISSAO",
                                  "DATA_VENCIMENTO",
                                  "VALOR",
                                  "VALOR_ABERTO",
                                  "VALOR_ATUALIZADO",
                                  "VALOR_PAGO"};
    ppRelatorio.Detail.Height = 5;
    // The caption and the value take the same x and width, so each heading stands exactly above
    // its data. The heading goes at height 24 of the page header, which is 30 high, below the
    // marks and the company line.
    for (int i = 0; i < 11; ++i) {
        auto* l = ppRelatorio.PageHeader.Add<report::Label>(QStringLiteral("ppTitulo%1").arg(i),
                                                            QString::fromUtf8(titulos[i].texto), titulos[i].x,
                                                            24, titulos[i].largura, 5);
        auto* d = ppRelatorio.Detail.Add<report::DBText>(QStringLiteral("ppDBText%1").arg(i),
                                                         QLatin1String(campos[i]), titulos[i].x, 0,
                                                         titulos[i].largura, 4);
        // The flag marks the money columns, entries 7 to 10. Caption and value are both aligned to
        // the right so that the decimal places fall under each other.
        if (titulos[i].direita) {
            l->Alignment = report::TAlignment::Right;
            d->Alignment = report::TAlignment::Right;
            d->DisplayFormat = QStringLiteral("##,##0.00");
        }
    }
    ppRelatorio.Summary.Height = 8;
    ppRelatorio.Summary.Add<report::Label>(QStringLiteral("ppLabelTotal"), QStringLiteral("Total"), 97, 1, 30,
                                           5);
    // Adds a total under each money column, starting at VALOR. It reuses the position and width of
    // the column, so moving a column in titulos moves its total as well.
    for (int i = 7; i < 11; ++i) {
        const QString campo = QLatin1String(campos[i]);
        auto* s = ppRelatorio.Summary.Add<report::CalcText>(
            QStringLiteral("ppDBCalc%1").arg(i),
            [this, campo] {
                double total = 0;
                // The total needs every row, so the callback walks the dataset that the report
                // itself is reading. The bookmark puts it back where it was; without that the
                // report would go on from the end of the data. B_PrintClick switches off the bound
                // controls around the preview, which keeps the grid from following this walk.
                const data::TBookmark atual = Q_TituloPagar.GetBookmark();
                for (Q_TituloPagar.First(); !Q_TituloPagar.Eof(); Q_TituloPagar.Next())
                    total = hostdb::decimal::add(total, Q_TituloPagar.FieldByName(campo)->AsFloat());
                Q_TituloPagar.GotoBookmark(atual);
                return rtl::FormatFloat(QStringLiteral("##,##0.00"), total);
            },
            double(titulos[i].x), 1.0, double(titulos[i].largura), 5.0);
        s->Alignment = report::TAlignment::Right;
    }
    ppRelatorio.PageFooter.Height = 8;
    ppRelatorio.PageFooter.Add<report::Label>(QStringLiteral("ppLabelSistema"), NomeInstalacao(), 0, 1, 50,
                                              5);
    ppRelatorio.PageFooter.Add<report::Label>(QStringLiteral("ppLabelEmissao"), QStringLiteral("Emissão:"),
                                              52, 1, 16, 5);
    auto* agora =
        ppRelatorio.PageFooter.Add<report::SysData>(QStringLiteral("ppSystemVariable1"), 68, 1, 40, 5);
    agora->Kind = report::TSysDataKind::DateTime;
    agora->DisplayFormat = QStringLiteral("mm/dd/yyyy h:nn:ss");
    auto* pagina =
        ppRelatorio.PageFooter.Add<report::SysData>(QStringLiteral("ppSystemVariable2"), 110, 1, 30, 5);
    pagina->Kind = report::TSysDataKind::PageNofM;
    ppRelatorio.PageFooter.Add<report::CalcText>(
        QStringLiteral("ppLabelUsuario"), [] { return QStringLiteral("Usuário: ") + UsuarioAtual(); }, 142, 1,
        55, 5);
    // The listing reads the same dataset as the grid, so it prints the rows of the last opening in
    // the order they have there, without running another query.
    ppRelatorio.SetDataPipeline(report::PipelineDe(Q_TituloPagar));
    ppRelatorio.BeforePrint = [this](report::Report& r) { ppRelatorioBeforePrint(r); };
}

// The global is cleared only when it points at this form. If a later instance has taken its place,
// destroying the earlier one must leave the pointer alone.
TF_Titulo_Pagar::~TF_Titulo_Pagar() {
    if (F_Titulo_Pagar == this) F_Titulo_Pagar = nullptr;
}

// ---- Creation, show, destruction ----

void TF_Titulo_Pagar::FormCreate(ui::Component& sender) {
    TF_EntryGrid2::FormCreate(sender);
    // The editor is bound to this form's data source, so it shows and edits the row on which the
    // list stands. It is created here, before any opening, because the scroll and post handlers as
    // well as the buttons refer to it.
    F_Titulo_Pagar_Detalhe = new TF_Titulo_Pagar_Detalhe(this, &DS_TituloPagar);
    F_Titulo_Pagar_Detalhe->Create();
    DataPagamento = new TF_Titulo_Pagar_DataPagamento(this);
    DataPagamento->Create();
    F_Titulo_Pagar_DataPagamento = DataPagamento;
    // The base form and the editor are given the same dataset. Saving in the editor therefore
    // fires the rules of this form, and the grid shows the result without a separate copy.
    MainTable = &Q_TituloPagar;
    F_Titulo_Pagar_Detalhe->MainTable = &Q_TituloPagar;
    // The initial O lifts the ban on deleting by origin in Q_TituloPagarBeforeDelete. It lasts
    // until FormShow sets T, so a form that was created but not shown can delete titles of those
    // origins, while the screen opened by the user cannot.
    v_origem = QStringLiteral("O");
    vCapitalGiro = false;
    // Saved before the first opening, while the statement still has its equals signs and no search
    // has touched it. B_PesquisaClick starts from this text each time.
    sql_titulo_pagar = Q_TituloPagar.SQL().Text();
    // The parameters are read for the company of the session, not for the one chosen in the
    // filter, and stay open with that company's row.
    Q_BloqueiaAlteracaoTitulo.ParamByName(QStringLiteral("CODIGO_EMPRESA"))->SetAsInteger(EmpresaAtual());
    Q_BloqueiaAlteracaoTitulo.Open();
    F_Titulo_Pagar = this;
    iniciado_ = true;
}

// Prepares the screen for the user in a fixed order: companies, filter values, operators, first
// search, and then the flags. The search comes before the base class's own step, so that step
// finds the list already open.
void TF_Titulo_Pagar::FormShow(ui::Component& sender) {
    Q_Empresa.Close();
    Q_Empresa.Open();
    Combo_Empresa->RefreshList();
    // Zero is the entry for all companies, so the first list is not limited to one.
    Combo_Empresa->SetKeyValue(0);
    ComboBox1->SetItemIndex(0);
    // The handler is called directly so that the operator combo is filled whether or not setting
    // the index by code raises the change event. The search that follows needs the operators of
    // the field just selected.
    ComboBox1Change(*ComboBox1);
    B_PesquisaClick(*B_Pesquisa);
    B_Recibo->SetVisible(LeConfiguracao(QStringLiteral("Recibo_Titulo_Pagar")).toInt() == 1);
    titulo = false;
    // Cleared so that a title entered from this screen does not receive the company, customer and
    // value of an earlier goods return in Q_TituloPagarAfterInsert.
    utiliza_devolucao = 0;
    v_CadastroContrato = false;
    // From here on titles of origin M, T, A and O can no longer be deleted from this screen;
    // Q_TituloPagarBeforeDelete refuses them while this is anything but O.
    v_origem = QStringLiteral("T");
    TF_EntryGrid2::FormShow(sender);
}

void TF_Titulo_Pagar::FormDestroy(ui::Component& sender) {
    TF_EntryGrid2::FormDestroy(sender);
    // The editor pointer is global and may have been replaced by that of another form. Only an
    // editor owned by this form is deleted, and the pointer is then cleared so that the dataset's
    // handlers, which test it, do not use a destroyed object.
    if (F_Titulo_Pagar_Detalhe && F_Titulo_Pagar_Detalhe->Owner() == this) {
        delete F_Titulo_Pagar_Detalhe;
        F_Titulo_Pagar_Detalhe = nullptr;
    }
    if (DataPagamento) {
        delete DataPagamento;
        DataPagamento = nullptr;
    }
}

void TF_Titulo_Pagar::FormKeyDown(ui::Control&, int& key, ui::TShiftState) {
    if (key == ui::VK_F9) B_PesquisaClick(*B_Pesquisa);
}

// ---- Search ----

void TF_Titulo_Pagar::ComboBox1Change(ui::Component&) {
    // The index is -1 while no field is selected; it is raised to 0 so that the operators of the
    // first field are shown.
    ComboBox2->SetItems(OperadoresDoCampo(std::max(0, ComboBox1->ItemIndex())));
    // Returns to the first operator of the new list: Contendo for text, equals for numbers and
    // dates. Keeping the old index would select an unrelated operator, since position 1 is
    // Iniciado in one list and the less-than sign in the other.
    ComboBox2->SetItemIndex(0);
}

// Fills the parameters from the controls and opens the list; the sections are then chosen in
// Q_TituloPagarBeforeOpen from these same parameters. An empty retornoPagFor means that the value
// of the last opening is kept, which is different from 0, the value that switches the PagFor
// filter off.
void TF_Titulo_Pagar::AbreLista(const QVariant& empresa, const QString& retornoPagFor) {
    data::Query& q = Q_TituloPagar;
    q.Close();
    // A combo without a value is treated as all companies.
    q.ParamByName(QStringLiteral("EMPRESA"))->SetValue(empresa.isValid() ? empresa : QVariant(0));
    q.ParamByName(QStringLiteral("USUARIO"))->SetAsString(UsuarioAtual());
    // A key left over from an earlier opening would make Q_TituloPagarBeforeOpen skip the
    // situation boxes and bring one title only. Zero returns to the normal filters.
    q.ParamByName(QStringLiteral("CHAVE"))->SetAsInteger(0);
    // The boxes travel as S or N and not as booleans, which is the form in which
    // Q_TituloPagarBeforeOpen compares them.
    auto sn = [](ui::CheckBox* c) { return c->Checked() ? QStringLiteral("S") : QStringLiteral("N"); };
    q.ParamByName(QStringLiteral("ABERTO"))->SetAsString(sn(CheckBox1));
    q.ParamByName(QStringLiteral("LIQUIDADO"))->SetAsString(sn(CheckBox2));
    q.ParamByName(QStringLiteral("VENCIDO"))->SetAsString(sn(CheckBox3));
    if (!retornoPagFor.isEmpty())
        q.ParamByName(QStringLiteral("RETORNO_PAGFOR"))->SetAsInteger(retornoPagFor.toInt());
    q.Open();
}

void TF_Titulo_Pagar::B_PesquisaClick(ui::Component&) {
    ui::Application& app = ui::Application::Instance();
    // The cursor found here is put back on both ways out, also when the query fails, so that the
    // hourglass does not remain on the screen. The error itself goes on to the caller.
    const ui::TCursor cursor = app.ScreenCursor();
    app.SetScreenCursor(ui::crHourGlass);
    try {
        Q_TituloPagar.Close();
        // The search changes the statement itself, replacing equals signs by the operator. After a
        // LIKE there is no equals sign left to replace, so a different operator would have no
        // effect unless the original text is restored first.
        Q_TituloPagar.SQL().SetText(sql_titulo_pagar);
        AbreLista(Combo_Empresa->KeyValue(),
                  CheckBox4->Checked() ? QStringLiteral("1") : QStringLiteral("0"));
    } catch (...) {
        app.SetScreenCursor(cursor);
        throw;
    }
    app.SetScreenCursor(cursor);
}

// Connected to the company combo. Unlike B_PesquisaClick it does not reset the statement, so it
// only changes the parameters that AbreLista sets.
void TF_Titulo_Pagar::Combo_EmpresaCloseUp(ui::Component&) {
    // The statement and the last PagFor value stay as they are.
    AbreLista(Combo_Empresa->KeyValue(), QString());
}

// Settled titles and the PagFor filter exclude each other, because section CRITERIO-R demands an
// open title. Unchecking the other box may fire its handler, but that one leaves at once when its
// box is off, so the two do not call each other in circles.
void TF_Titulo_Pagar::CheckBox2Click(ui::Component&) {
    if (CheckBox2->Checked()) CheckBox4->SetChecked(false);
}

// A payment waiting for the bank can belong to a title due in the future or already overdue, so
// both boxes are checked to avoid hiding part of them. With open and overdue on and settled off,
// the only situation section used is CRITERIO-A, any open title. Unchecking PagFor leaves the
// other boxes as they are.
void TF_Titulo_Pagar::CheckBox4Click(ui::Component&) {
    if (!CheckBox4->Checked()) return;
    CheckBox1->SetChecked(true);
    CheckBox3->SetChecked(true);
    CheckBox2->SetChecked(false);
}

void TF_Titulo_Pagar::Q_TituloPagarBeforeOpen(data::Dataset&) {
    data::Query& q = Q_TituloPagar;
    // Starts with all sections off. Otherwise those of the previous opening would remain and be
    // combined with the new ones, and contradictory pairs such as B and C would give an empty
    // list.
    AtivaTrechosSQL(q, Trechos(), false);
    // The date comes from the server, so a wrong clock on the workstation does not change what is
    // overdue. The time is set to midnight, which makes a title due today pass the test of section
    // B and fail that of section C.
    q.ParamByName(QStringLiteral("HOJE"))->SetAsDateTime(QDateTime(DataHoraServidor().date(), QTime()));
    q.ParamByName(QStringLiteral("USUARIO"))->SetAsString(UsuarioAtual().trimmed());
    // This section is on in every opening: the user sees only titles whose species is granted to
    // him, whatever the other filters are.
    QStringList ligados{QStringLiteral("CRITERIO-U2")};
    const QVariant visualiza = Consulta(
        QStringLiteral(
            "SELECT NVL(VISUALIZAR_TITULO_PAGAR, 0) FROM VELDA_RH.FUNCIONARIO WHERE USERNAME = :usuario"),
        {{"usuario", UsuarioAtual().trimmed()}});
    // Without an employee row, or without the right, only the titles the user created.
    if (!visualiza.isValid() || visualiza.toInt() == 0) ligados << QStringLiteral("CRITERIO-U");
    if (q.ParamByName(QStringLiteral("EMPRESA"))->AsFloat() != 0) ligados << QStringLiteral("CRITERIO-E");
    if (q.ParamByName(QStringLiteral("RETORNO_PAGFOR"))->AsFloat() == 1)
        ligados << QStringLiteral("CRITERIO-R");
    const double chave = q.ParamByName(QStringLiteral("CHAVE"))->AsFloat();
    // Opening by key brings that title whatever its situation, so the boxes are not consulted. The
    // user's rights, the company and the PagFor sections chosen above still apply.
    if (chave != 0) {
        ligados << QStringLiteral("CRITERIO-01");
    } else {
        auto marcado = [&q](const char* p) {
            return q.ParamByName(QLatin1String(p))->AsString() == QLatin1String("S");
        };
        // The three boxes give eight combinations. Only open gives A and B, open titles due from
        // today on; open and settled gives F; open and overdue gives A alone; only overdue gives A
        // and C. With all three boxes checked, or none, no section is added and the situation does
        // not limit the list.
        const bool a = marcado("ABERTO"), l = marcado("LIQUIDADO"), v = marcado("VENCIDO");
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
    }
    AtivaTrechosSQL(q, ligados, true);
    const QString texto = Word_Search->Text();
    // Without a search text the sections chosen so far are the whole filter, and the operator and
    // case controls are not read.
    if (texto.isEmpty()) return;
    // Keeps the index within ParametrosPesquisa, which has 14 entries, even when the combo has
    // nothing selected and answers -1.
    const int campo = std::clamp(ComboBox1->ItemIndex(), 0, 13);
    // The number is padded to two digits with a zero, since the sections are named that way: field
    // 3 gives CRITERIO-03 and field 12 gives CRITERIO-12.
    const QString trecho = QStringLiteral("CRITERIO-%1").arg(campo, 2, 10, QLatin1Char('0'));
    AtivaTrechosSQL(q, {trecho}, true);
    const QStringList& operadores = OperadoresDoCampo(campo);
    // Only a text taken from the fixed list reaches the statement. An index outside it gives the
    // first operator.
    const QString operador = operadores.value(std::max(0, ComboBox2->ItemIndex()), operadores.first());
    const bool curinga = operador == QLatin1String("Contendo") || operador == QLatin1String("Iniciado") ||
                         operador == QLatin1String("Finalizado");
    // Fields 0 to 10 have their section three times, in the main condition and in both halves of
    // the sales-order sub-select, and each must get the operator or the parts would filter
    // differently. Every such section is a line with one equals sign, so with Contendo the line
    // for T.NUMERO_TITULO = :NUMERO_TITULO becomes T.NUMERO_TITULO LIKE :NUMERO_TITULO.
    QStringList linhas = q.SQL().Lines();
    for (QString& linha : linhas)
        if (linha.contains(trecho))
            linha.replace(QLatin1Char('='), curinga ? QStringLiteral("LIKE") : operador);
    q.SQL().Assign(linhas);
    // The comparison in the database is sensitive to case, so the text is converted to the form
    // chosen by the user; Idêntico only trims it. With Maiúsculas and Contendo, a typed acme
    // becomes %ACME% after the next step. The percent signs are added after the trim, so blanks at
    // the ends do not get caught inside them.
    QString valor = RadioButton1->Checked()   ? texto.toUpper().trimmed()
                    : RadioButton2->Checked() ? texto.toLower().trimmed()
                                              : texto.trimmed();
    if (operador == QLatin1String("Contendo"))
        valor = QLatin1Char('%') + valor + QLatin1Char('%');
    else if (operador == QLatin1String("Iniciado"))
        valor += QLatin1Char('%');
    else if (operador == QLatin1String("Finalizado"))
        valor = QLatin1Char('%') + valor;
    // The typed text goes in as a parameter and never as part of the statement; only the operator
    // is spliced in.
    data::Param* p = q.ParamByName(QLatin1String(ParametrosPesquisa[campo]));
    // Numbers and dates are converted from the text as typed. No percent sign can be in the way,
    // because the three operators that add one are offered only for text fields.
    switch (TipoDoCampo(campo)) {
        case TipoCampo::Numero:
            p->SetAsFloat(rtl::StrToFloat(valor));
            break;
        case TipoCampo::Data:
            p->SetAsDateTime(QDateTime(rtl::StrToDate(valor), QTime()));
            break;
        case TipoCampo::Texto:
            p->SetAsString(valor);
    }
}

void TF_Titulo_Pagar::Q_TituloPagarAfterOpen(data::Dataset& d) {
    // The display formats are set again after each opening. FindField is used with a test because
    // a column missing from the result is simply passed over here and is not an error.
    for (const char* c : {"VALOR", "VALOR_TITULO", "VALOR_PAGO", "VALOR_LIQUIDO", "DESPESAS", "ABATIMENTO",
                          "DESCONTO", "MULTA", "MORA_DIARIA", "JUROS_MULTA", "JUROS_MORA", "DESCONTO_DIARIO",
                          "VALOR_JUROS", "VALOR_CARTEIRA", "TAXA_BOLETO", "VALOR_ATUALIZADO",
                          "VALOR_ATUALIZADO_DOLAR", "VALOR_TOTAL", "VALOR_LIQUIDO_DOLAR"})
        if (data::Field* f = d.FindField(QLatin1String(c))) f->SetDisplayFormat(QStringLiteral(",0.00"));
    // Rates keep four decimal places, since two would hide the difference between close
    // quotations.
    for (const char* c : {"VALOR_FECHAMENTO_CAMBIO", "VALOR_CAMBIO", "COTACAO_HOJE"})
        if (data::Field* f = d.FindField(QLatin1String(c))) f->SetDisplayFormat(QStringLiteral(",0.0000"));
}

// ---- Grid ----

void TF_Titulo_Pagar::DBGrid1DrawColumnCell(ui::DBGridDrawArgs& a) {
    // The selected row keeps white letters while the grid has the focus, so that they can be read
    // on the selection colour; this comes first and overrides the colours by situation. When the
    // focus is elsewhere the row is coloured like the others.
    if ((a.State & ui::gdSelected) && DBGrid1->Focused()) {
        a.Canvas.Font.Color = ui::clWhite;
    } else if (a.FieldValue(QStringLiteral("DATA_BAIXA")).isNull() || !a.FieldValue(QStringLiteral("DATA_BAIXA")).isValid()) {
        const QVariant vencimento = a.FieldValue(QStringLiteral("DATA_VENCIMENTO"));
        const QDate hoje = DataHoraServidor().date();
        // The comparison is strict and looks at dates without time, so a title due today is still
        // blue and turns red tomorrow. A title without a due date is blue as well. Settled titles
        // do not enter this branch and keep the grid's own colour.
        const bool vencido = vencimento.isValid() && !vencimento.isNull() && hoje > vencimento.toDateTime().date();
        a.Canvas.Font.Color = vencido ? ui::clRed : ui::clBlue;
    }
    // The PagFor column shows its mark instead of the 0 or 1 it holds.
    if (a.DataCol == 10) {
        const bool aguardando = a.FieldValue(QStringLiteral("RETORNO")).toDouble() != 0;
        a.Canvas.Draw(a.Rect.left() + 14, a.Rect.top() + 2, (aguardando ? Image2 : Image1)->Picture());
    }
}

void TF_Titulo_Pagar::DBGrid1MouseUp() {
    // Releasing the mouse puts the PagFor column back to the width it was created with, which
    // undoes a resize: its mark is painted at a fixed distance from the left edge and would not
    // follow a new width.
    DBGrid1->Columns[10]->Width = 40;
}

// ---- Rules of the payable-title dataset ----

void TF_Titulo_Pagar::Q_TituloPagarAfterInsert(data::Dataset& d) {
    // The key is taken from the sequence as soon as the row is created and not when it is saved,
    // so that cost lines can refer to the title while it is still being typed. A cancelled
    // insertion leaves a gap in the numbering.
    Campo(d, "SEQUENCIAL_TITULO_PAGAR")
        ->SetAsFloat(ProximoSequencial(QStringLiteral("VELDA_FIN.SQ_TITULO_PAGAR")));
    const QVariant escolhida = Combo_Empresa->KeyValue();
    // A title needs a real company, so the filter's choice is used only when it is not 0, the
    // entry for all companies; in that case the company of the session is taken.
    const int empresa = escolhida.isValid() && !escolhida.isNull() && escolhida.toInt() != 0
                            ? escolhida.toInt()
                            : EmpresaAtual();
    auto razao = [](const QVariant& codigo) {
        return BuscaValorCampo(QStringLiteral("VELDA_FIS.EMPRESA"), QStringLiteral("RAZAO_SOCIAL"),
                               QStringLiteral("CODIGO_EMPRESA"), codigo);
    };
    Campo(d, "CODIGO_EMPRESA")->SetAsInteger(empresa);
    Campo(d, "RAZAO_SOCIAL_EMPRESA")->SetValue(razao(empresa));
    // The collection place always comes from the session company's parameters.
    QVariant local = BuscaValorCampo(QStringLiteral("VELDA_FIN.PARAMETROS"),
                                     QStringLiteral("CODIGO_EMPRESA_LOCAL_TIT_PAGAR"),
                                     QStringLiteral("CODIGO_EMPRESA"), EmpresaAtual());
    // When the parameter is missing or null, the session's company itself becomes the collection
    // place. The list joins this column with an inner join, so a title without it would not
    // appear.
    if (!local.isValid() || local.isNull()) local = EmpresaAtual();
    Campo(d, "CODIGO_EMPRESA_LOCAL")->SetValue(local);
    Campo(d, "RAZAO_SOCIAL_LOCAL")->SetValue(razao(local));
    Campo(d, "CODIGO_USUARIO")->SetAsInteger(CodigoUsuarioAtual());
    Campo(d, "USUARIO_CRIACAO")->SetAsString(UsuarioAtual());
    // D is the origin of a title typed by hand, and is what habilitarDataEmissao looks for. The
    // invoice part further down replaces it with M.
    Campo(d, "ORIGEM")->SetAsString(QStringLiteral("D"));
    Campo(d, "MODALIDADE_PAGAMENTO")->SetAsString(QStringLiteral("00"));
    // Amounts start at zero and not at null, so that the editor and the calculations on the row do
    // not have to deal with missing values.
    for (const char* c : {"VALOR", "VALOR_PAGO", "VALOR_LIQUIDO", "DESPESAS", "ABATIMENTO", "DESCONTO",
                          "MULTA", "MORA_DIARIA", "JUROS_MULTA", "JUROS_MORA", "DESCONTO_DIARIO",
                          "VALOR_JUROS", "VALOR_CARTEIRA", "TAXA_BOLETO", "VALOR_FECHAMENTO_CAMBIO"})
        Campo(d, c)->SetAsFloat(0);
    // The code and its sign are kept in two fields: the editor shows the sign, and
    // AjustaTipoDesconto derives the code from it before saving. They have to start in agreement,
    // P with the percent sign.
    Campo(d, "TIPO_DESCONTO")->SetAsString(QStringLiteral("P"));
    Campo(d, "DESC_TIPO_DESCONTO")->SetAsString(QStringLiteral("%"));
    {
        data::Query q(&Data_Base());
        // Suggests the first species granted to the user, preferring DUP, then TIT, then the
        // lowest key. A user with both TIT and a species of a lower key is offered TIT.
        q.SQL().SetText(QStringLiteral(
            "SELECT E.SEQUENCIAL_ESPECIE_TITULO, E.CODIGO_ESPECIE\n"
            "  FROM VELDA_FIN.ESPECIE_TITULO E\n"
            " WHERE EXISTS (SELECT 1 FROM VELDA_FIN.ESPECIE_TITULO_USUARIO U\n"
            "                WHERE U.ID_ESPECIE_TITULO = E.SEQUENCIAL_ESPECIE_TITULO AND "
            "UPPER(TRIM(U.USUARIO)) = :usuario)\n"
            " ORDER BY DECODE(E.CODIGO_ESPECIE, 'DUP', 0, 'TIT', 1, 2), E.SEQUENCIAL_ESPECIE_TITULO"));
        q.ParamByName(QStringLiteral("usuario"))->SetAsString(UsuarioBanco());
        q.Open();
        // With no species granted the key becomes 0 and the code empty. The title can still be
        // typed, but saving needs a species that the user may use.
        Campo(d, "SEQUENCIAL_ESPECIE_TITULO")->SetValue(q.IsEmpty() ? QVariant(0) : q.Fields(0)->Value());
        Campo(d, "CODIGO_ESPECIE")->SetAsString(q.IsEmpty() ? QString() : q.Fields(1)->AsString());
        Campo(d, "DESCRICAO_ESPECIE_TITULO")
            ->SetValue(BuscaValorCampo(QStringLiteral("VELDA_FIN.ESPECIE_TITULO"),
                                       QStringLiteral("DESCRICAO"), QStringLiteral("CODIGO_ESPECIE"),
                                       Campo(d, "CODIGO_ESPECIE")->AsString()));
    }
    // The currency follows the company now in the row, so it must be looked up after
    // CODIGO_EMPRESA has been set.
    const QVariant indice =
        BuscaValorCampo(QStringLiteral("VELDA_FIS.EMPRESA"), QStringLiteral("CODIGO_INDICE"),
                        QStringLiteral("CODIGO_EMPRESA"), Campo(d, "CODIGO_EMPRESA")->Value());
    Campo(d, "CODIGO_INDICE")->SetValue(indice);
    Campo(d, "DESCRICAO_INDICE")
        ->SetValue(BuscaValorCampo(QStringLiteral("VELDA_FIN.INDICE"), QStringLiteral("DESCRICAO"),
                                   QStringLiteral("CODIGO_INDICE"), indice));
    // A title created while the register holds an invoice belongs to it.
    data::Dataset* nota = NotaEntradaAbertaTituloPagar() ? NotaEntradaAbertaTituloPagar()() : nullptr;
    // The values set here overwrite the defaults above, which is why this part comes after them.
    if (nota) {
        // An invoice dataset may lack some of the columns asked for. The answer is then an invalid
        // value, which the tests below treat like a null.
        auto valorNota = [nota](const char* c) {
            const data::Field* f = nota->FindField(QLatin1String(c));
            return f ? f->Value() : QVariant();
        };
        Campo(d, "SEQUENCIAL_NOTA_ENTRADA")->SetValue(valorNota("SEQUENCIAL_NOTA_ENTRADA"));
        Campo(d, "CODIGO_EMPRESA")->SetValue(valorNota("CODIGO_EMPRESA"));
        const QVariant fornecedor = valorNota("CODIGO_FORNECEDOR");
        // The invoice may come from a supplier or from a customer. The supplier has precedence,
        // and the customer's code is written only when there is none.
        if (fornecedor.isValid() && !fornecedor.isNull())
            Campo(d, "CODIGO_FORNECEDOR")->SetValue(fornecedor);
        else
            Campo(d, "CODIGO_CLIENTE")->SetValue(valorNota("CODIGO_CLIENTE"));
        Campo(d, "ORIGEM")->SetAsString(QStringLiteral("M"));
        Campo(d, "VALOR")->SetValue(valorNota("VALOR_TOTAL"));
        const QVariant numero = valorNota("NOTA_ENTRADA");
        // The number passes through an integer so that it is written as plain digits. A null
        // becomes an empty text and not a 0, which would look like a real number.
        Campo(d, "NUMERO_TITULO")
            ->SetAsString(numero.isNull() ? QString() : QString::number(numero.toLongLong()));
        Campo(d, "NUMERO_TITULO_BANCO")
            ->SetAsString(numero.isNull() ? QString() : QString::number(numero.toLongLong()));
        // The category is looked for under two column names, the second used when the first is
        // missing or null. It leads to the species: first the one of the category, then the
        // default in the materials parameters of the invoice's company.
        QVariant categoria = valorNota("SEQUENCIAL_CATEGORIA_ENTRADA");
        if (!categoria.isValid() || categoria.isNull())
            categoria = valorNota("SEQUENCIAL_CATEGORIA_NOTA_ENT");
        QVariant especie = BuscaValorCampo(QStringLiteral("VELDA_MAT.CATEGORIA_NOTA_ENTRADA"),
                                           QStringLiteral("SEQUENCIAL_ESPECIE_TITULO"),
                                           QStringLiteral("SEQUENCIAL_CATEGORIA_NOTA_ENT"), categoria);
        if (!especie.isValid() || especie.isNull())
            especie = BuscaValorCampo(QStringLiteral("VELDA_MAT.PARAMETRO_MATERIAIS"),
                                      QStringLiteral("SEQUENCIAL_ESPECIE_DEFAULT"),
                                      QStringLiteral("CODIGO_EMPRESA"), valorNota("CODIGO_EMPRESA"));
        if (especie.isValid() && !especie.isNull()) {
            // The key, the code and the description of the species are set together.
            // Q_TituloPagarBeforePost looks the key up again from the code, so a key changed
            // without its code would be lost on saving.
            Campo(d, "SEQUENCIAL_ESPECIE_TITULO")->SetValue(especie);
            Campo(d, "CODIGO_ESPECIE")
                ->SetValue(BuscaValorCampo(QStringLiteral("VELDA_FIN.ESPECIE_TITULO"),
                                           QStringLiteral("CODIGO_ESPECIE"),
                                           QStringLiteral("SEQUENCIAL_ESPECIE_TITULO"), especie));
            Campo(d, "DESCRICAO_ESPECIE_TITULO")
                ->SetValue(BuscaValorCampo(QStringLiteral("VELDA_FIN.ESPECIE_TITULO"),
                                           QStringLiteral("DESCRICAO"),
                                           QStringLiteral("SEQUENCIAL_ESPECIE_TITULO"), especie));
        } else {
            Campo(d, "SEQUENCIAL_ESPECIE_TITULO")
                ->SetValue(BuscaValorCampo(QStringLiteral("VELDA_FIN.ESPECIE_TITULO"),
                                           QStringLiteral("SEQUENCIAL_ESPECIE_TITULO"),
                                           QStringLiteral("CODIGO_ESPECIE"), valorNota("ESPECIE")));
        }
        Campo(d, "RAZAO_SOCIAL_FORNECEDOR")
            ->SetValue(BuscaValorCampo(QStringLiteral("VELDA_MAT.FORNECEDOR"), QStringLiteral("RAZAO_SOCIAL"),
                                       QStringLiteral("CODIGO_FORNECEDOR"),
                                       Campo(d, "CODIGO_FORNECEDOR")->Value()));
    }
    Campo(d, "DATA_EMISSAO")->SetAsDateTime(QDateTime(DataHoraServidor().date(), QTime()));
    // A goods return's payment: the return's company, the customer as supplier and the returned value.
    if (utiliza_devolucao == 1) {
        // Comes last on purpose, so that the values of the return prevail over both the defaults
        // and an open invoice. The v_ fields have to be filled by the caller before the insertion,
        // together with utiliza_devolucao.
        Campo(d, "CODIGO_EMPRESA")->SetAsFloat(v_EmpresaDevolucao);
        Campo(d, "CODIGO_FORNECEDOR")->SetAsFloat(v_ClienteDevolucao);
        Campo(d, "RAZAO_SOCIAL_FORNECEDOR")
            ->SetValue(BuscaValorCampo(QStringLiteral("VELDA_MAT.FORNECEDOR"), QStringLiteral("RAZAO_SOCIAL"),
                                       QStringLiteral("CODIGO_FORNECEDOR"), v_ClienteDevolucao));
        Campo(d, "VALOR")->SetAsFloat(v_ValorDevolucao);
    }
}

// The issue date is open to the user only while a new title of origin D is being entered and the
// parameter grants at least one day. In all other cases ValidaDataEmissao accepts the date without
// checking it.
bool TF_Titulo_Pagar::habilitarDataEmissao(data::Dataset& dataSet) {
    return dataSet.State() == data::dsInsert &&
           dataSet.FieldByName(QStringLiteral("ORIGEM"))->AsString() == QLatin1String("D") &&
           DiasEmissaoTituloAvulso() > 0;
}

// A missing or null parameter gives 0, which habilitarDataEmissao takes as no permission to change
// the date.
int TF_Titulo_Pagar::DiasEmissaoTituloAvulso() {
    const QVariant v =
        Consulta(QStringLiteral("SELECT VALOR_N FROM VELDA_FIS.PARAMETRO_CONTABIL WHERE NOME = :nome"),
                 {{"nome", QStringLiteral("p$dias_emissao_titulo_avulso")}});
    return v.isValid() && !v.isNull() ? v.toInt() : 0;
}

// Accepts an issue date from n days ago up to today, both included: with a parameter of 5, on the
// 20th, the 15th passes and the 14th and the 21st do not. Besides answering, it disables the date
// field in the editor when the date is good, so calling it has an effect on the screen. On refusal
// it shows the allowed range and leaves the decision to stop to the caller.
bool TF_Titulo_Pagar::ValidaDataEmissao(data::Dataset& dataSet) {
    if (!habilitarDataEmissao(dataSet)) return true;
    const int n = DiasEmissaoTituloAvulso();
    const QDate hoje = DataHoraServidor().date();
    const QDate inicio = hoje.addDays(-n);
    const QDate emissao = dataSet.FieldByName(QStringLiteral("DATA_EMISSAO"))->AsDateTime().date();
    if (emissao.isValid() && emissao >= inicio && emissao <= hoje) {
        // The editor may not exist when a title is posted without it; the date is checked all the
        // same.
        if (F_Titulo_Pagar_Detalhe) {
            F_Titulo_Pagar_Detalhe->DBDateEdit1->SetEnabled(false);
            F_Titulo_Pagar_Detalhe->DBDateEdit1->SetColor(ui::clBtnFace);
        }
        return true;
    }
    ui::MessageBox(QStringLiteral("Data de Emissão não permitida!\r Informe uma data entre ") +
                       rtl::FormatDateTime(QStringLiteral("dd/mm/yyyy"), QDateTime(inicio, QTime())) +
                       QStringLiteral(" e ") +
                       rtl::FormatDateTime(QStringLiteral("dd/mm/yyyy"), QDateTime(hoje, QTime())),
                   QStringLiteral("Atenção"), ui::MB_OK | ui::MB_ICONWARNING);
    return false;
}

void TF_Titulo_Pagar::AjustaTipoDesconto() {
    data::Dataset& d = Q_TituloPagar;
    // The user sees and changes the sign, while the table stores the code. The percent sign gives
    // P, and anything else, including an empty field, gives V.
    Campo(d, "TIPO_DESCONTO")
        ->SetAsString(Campo(d, "DESC_TIPO_DESCONTO")->AsString() == QLatin1String("%") ? QStringLiteral("P")
                                                                                       : QStringLiteral("V"));
}

// Completes the row and checks it before it is posted. Each failed check raises, so later steps
// can count on the earlier ones, but fields already filled in by then keep their new values. The
// step about the favoured party at the end may leave early, so a rule meant for all titles has to
// stand before it.
void TF_Titulo_Pagar::Q_TituloPagarBeforePost(data::Dataset& d) {
    TF_Titulo_Pagar_Detalhe* editor = F_Titulo_Pagar_Detalhe;
    if (Campo(d, "MODALIDADE_PAGAMENTO")->IsNull())
        Campo(d, "MODALIDADE_PAGAMENTO")->SetAsString(QStringLiteral("00"));
    // The name serves as proof that the supplier code was found, because it is obtained by looking
    // the code up. An empty name therefore means an unknown supplier.
    if (Campo(d, "RAZAO_SOCIAL_FORNECEDOR")->IsNull())
        Recusa(QStringLiteral("Fornecedor inexistente ou inativo!"), ui::mtError);
    // The user types the code, so the key is derived from it again at each save. This has to
    // happen before the check of the permitted species below, which uses the key.
    Campo(d, "SEQUENCIAL_ESPECIE_TITULO")
        ->SetValue(BuscaValorCampo(QStringLiteral("VELDA_FIN.ESPECIE_TITULO"),
                                   QStringLiteral("SEQUENCIAL_ESPECIE_TITULO"),
                                   QStringLiteral("CODIGO_ESPECIE"), Campo(d, "CODIGO_ESPECIE")->AsString()));
    // The text is built by a database function from the title's key and cut to 40 characters for
    // the field.
    Campo(d, "FAVORECIDO")
        ->SetAsString(Consulta(QStringLiteral("SELECT VELDA_FIN.DESCRICAO_TITULO(:titulo) FROM DUAL"),
                               {{"titulo", Campo(d, "SEQUENCIAL_TITULO_PAGAR")->Value()}})
                          .toString()
                          .left(40));
    const QString origem = Campo(d, "ORIGEM")->AsString();
    if (origem == QLatin1String("C")) {
        // For origin C the DOCUMENTO field holds the number of an enrolment. The count follows it
        // through series and course to the company, and 0 means that it does not exist or belongs
        // to another company.
        const int matricula = rtl::StrToInt(Campo(d, "DOCUMENTO")->AsString());
        const int conta =
            Consulta(QStringLiteral("SELECT COUNT(*) FROM VELDA_ACAD.MATRICULA M\n"
                                    "  JOIN VELDA_ACAD.SERIE S ON S.ID_SERIE = M.ID_SERIE\n"
                                    "  JOIN VELDA_ACAD.CURSO C ON C.ID_CURSO = S.ID_CURSO\n"
                                    " WHERE M.ID_MATRICULA = :matricula AND C.CODIGO_EMPRESA = :empresa"),
                     {{"matricula", matricula}, {"empresa", Campo(d, "CODIGO_EMPRESA")->Value()}})
                .toInt();
        if (conta == 0)
            Recusa(QStringLiteral("A matrícula informada não pertence a mesma empresa do título!"),
                   ui::mtError);
    }
    // The editor's cost lines count when they are this title's.
    const bool custos =
        editor && editor->Q_Custo_Titulo_Pagar.Active() && !editor->Q_Custo_Titulo_Pagar.IsEmpty() &&
        editor->Q_Custo_Titulo_Pagar.ParamByName(QStringLiteral("SEQUENCIAL_TITULO_PAGAR"))->AsFloat() ==
            Campo(d, "SEQUENCIAL_TITULO_PAGAR")->AsFloat();
    if (custos) {
        // The limit is read for the collection place and not for the title's company. Zero, null
        // or a missing parameter means no limit.
        const QVariant dias = BuscaValorCampo(
            QStringLiteral("VELDA_FIN.PARAMETROS"), QStringLiteral("DIAS_VENCIMENTO_FUTURO_PAGAR"),
            QStringLiteral("CODIGO_EMPRESA"), Campo(d, "CODIGO_EMPRESA_LOCAL")->Value());
        const qint64 prazo = Campo(d, "DATA_EMISSAO")
                                 ->AsDateTime()
                                 .date()
                                 .daysTo(Campo(d, "DATA_VENCIMENTO")->AsDateTime().date());
        // The term is counted in days from issue to due date. With a limit of 365, a title due
        // exactly 365 days after its issue is accepted and one due after 366 is refused.
        if (dias.toInt() > 0 && prazo > dias.toInt())
            Recusa(QStringLiteral("Data vencimento maior que ") + QString::number(dias.toInt()) +
                       QStringLiteral(" dias!"),
                   ui::mtInformation);
    }
    {
        data::Query f(&Data_Base());
        f.SQL().SetText(QStringLiteral(
            "SELECT SITUACAO, ID_ENTIDADE FROM VELDA_MAT.FORNECEDOR WHERE CODIGO_FORNECEDOR = :fornecedor"));
        f.ParamByName(QStringLiteral("fornecedor"))->SetValue(Campo(d, "CODIGO_FORNECEDOR")->Value());
        f.Open();
        // The supplier can be inactive in two places, in its own record and in the entity it
        // belongs to, and either is enough to refuse. A supplier without an entity is judged by
        // its own record only.
        if (!f.IsEmpty()) {
            if (f.Fields(0)->AsString() == QLatin1String("I"))
                Recusa(QStringLiteral("ATENÇÃO: Este fornecedor está inativo !"), ui::mtError);
            if (!f.Fields(1)->IsNull() && EntidadeAtiva(f.Fields(1)->AsFloat()) == 0)
                Recusa(QStringLiteral("Atenção! Esse Fornecedor encontra-se inativado no Sistema. Verificar "
                                      "o Cadastro de Entidades! "),
                       ui::mtError);
        }
    }
    // A title of origin T normally needs a contract. It is exempt when an exchange contract is
    // linked, either by one that points at the title (the count CONTRATO_CAMBIO) or by the title's
    // own ID_CONTRATO_CAMBIO.
    if (origem == QLatin1String("T") && Campo(d, "CONTRATO_CAMBIO")->AsFloat() == 0 &&
        Campo(d, "ID_CONTRATO_CAMBIO")->AsFloat() == 0) {
        if (Campo(d, "ID_CONTRATO")->AsFloat() == 0)
            Recusa(QStringLiteral("É necessário informar o contrato !"), ui::mtWarning);
        // Accepts a contract of type FO, DP or CG that names this supplier or names none. A
        // contract of another type gives 0 and is refused with the same message as one that
        // belongs to another supplier.
        const int conta =
            Consulta(QStringLiteral(
                         "SELECT COUNT(*) FROM VELDA_FIN.CONTRATO C\n"
                         "  JOIN VELDA_FIN.TIPO_CONTRATO TC ON TC.ID_TIPO_CONTRATO = C.ID_TIPO_CONTRATO\n"
                         " WHERE C.ID_CONTRATO = :contrato AND TC.TIPO IN ('FO', 'DP', 'CG')\n"
                         "   AND (C.CODIGO_FORNECEDOR = :fornecedor OR C.CODIGO_FORNECEDOR IS NULL)"),
                     {{"contrato", Campo(d, "ID_CONTRATO")->Value()},
                      {"fornecedor", Campo(d, "CODIGO_FORNECEDOR")->Value()}})
                .toInt();
        if (conta == 0)
            Recusa(QStringLiteral("Este contrato não pertence a este fornecedor !"), ui::mtWarning);
    }
    // The rebate is recalculated from the recorded occurrences at each save, so a value typed into
    // the field does not survive. COMPLEMENTO is text and is converted with TO_NUMBER, which is
    // why only occurrences with a numeric complement are read. No occurrence gives 0.
    Campo(d, "ABATIMENTO")
        ->SetValue(Consulta(
            QStringLiteral(
                "SELECT NVL(SUM(TO_NUMBER(H.COMPLEMENTO)), 0)\n"
                "  FROM VELDA_FIN.HISTORICO_OCORRENCIA H\n"
                "  JOIN VELDA_FIN.OCORRENCIA_PAGAR O ON O.ID_OCORRENCIA_PAGAR = H.ID_OCORRENCIA_PAGAR\n"
                " WHERE H.SEQUENCIAL_TITULO_PAGAR = :titulo AND O.TIPO_COMPLEMENTO = 'N'\n"
                "   AND O.CAMPO_MODIFICACAO = 'A' AND O.TIPO_MODIFICACAO = 'A' AND O.ATUALIZA_TITULO = 1"),
            {{"titulo", Campo(d, "SEQUENCIAL_TITULO_PAGAR")->Value()}}));
    if (!EmpresaPermitida(Campo(d, "CODIGO_EMPRESA")->Value()))
        Recusa(QStringLiteral("Empresa não permitida para este usuário! "), ui::mtError);
    if (!EmpresaPermitida(Campo(d, "CODIGO_EMPRESA_LOCAL")->Value()))
        Recusa(QStringLiteral("Local de Cobrança não permitido para este usuário! "), ui::mtError);
    // A discount needs its deadline. The cursor is sent to the date field when the editor can take
    // the focus, which it cannot when the title is posted without the editor on the screen.
    if (Campo(d, "DESCONTO")->AsFloat() != 0 && Campo(d, "DATA_DESCONTO")->IsNull()) {
        Mensagem(QStringLiteral("Foi informado Desconto para este Título mas não foi informado a Data Limite "
                                "do Desconto. Por "
                                "favor, verifique!"),
                 ui::mtError);
        if (editor && editor->DBDateEdit4->CanFocus()) editor->DBDateEdit4->SetFocus();
        rtl::Abort();
    }
    if (!EspeciePermitida(Campo(d, "SEQUENCIAL_ESPECIE_TITULO")->Value())) {
        Mensagem(QStringLiteral("Espécie de título não permitida para o usuário! Por favor, verifique!"),
                 ui::mtError);
        if (editor && editor->DBEdit15->CanFocus()) editor->DBEdit15->SetFocus();
        rtl::Abort();
    }
    // Must precede the post, since TIPO_DESCONTO is the column written to the table and the sign
    // next to it is not.
    AjustaTipoDesconto();
    if (!ValidaDataEmissao(d)) rtl::Abort();
    const double favorecido = Campo(d, "CODIGO_FAVORECIDO")->AsFloat();
    // A null code reads as 0, so no favoured party and code 0 are treated alike. The account is
    // cleared so that one left from a former favoured party is not paid.
    if (favorecido <= 0) {
        Campo(d, "ID_CONTA_CORRENTE_ENTIDADE")->Clear();
        return;
    }
    // The account belongs to the pair: the supplier's entity as holder and the favoured party's
    // entity as beneficiary. If the pair has several accounts the lowest key is taken; if it has
    // none, MIN gives null and the field is emptied.
    Campo(d, "ID_CONTA_CORRENTE_ENTIDADE")
        ->SetValue(Consulta(
            QStringLiteral(
                "SELECT MIN(CCE.ID_CONTA_CORRENTE_ENTIDADE) FROM VELDA_FIN.CONTA_CORRENTE_ENTIDADE CCE\n"
                " WHERE CCE.ID_ENTIDADE = (SELECT ID_ENTIDADE FROM VELDA_MAT.FORNECEDOR\n"
                "                           WHERE CODIGO_FORNECEDOR = :fornecedor)\n"
                "   AND CCE.ID_ENTIDADE_FAVORECIDO = (SELECT ID_ENTIDADE FROM VELDA_MAT.FORNECEDOR\n"
                "                                      WHERE CODIGO_FORNECEDOR = :favorecido)"),
            {{"fornecedor", Campo(d, "CODIGO_FORNECEDOR")->Value()}, {"favorecido", favorecido}}));
    if (d.State() == data::dsEdit) {
        // OldValue is the code as it was before this edit. A title that had no favoured party
        // counts as changed when it receives one.
        const QVariant antes = Campo(d, "CODIGO_FAVORECIDO")->OldValue();
        const bool mudou = !antes.isValid() || antes.isNull() || antes.toDouble() != favorecido;
        // The approval is read from the table and not from the row in memory, since another user
        // may have approved the title after the list was opened. The query runs only when the
        // favoured party has changed.
        if (mudou && Consulta(QStringLiteral("SELECT SITUACAO_APROVACAO FROM VELDA_FIN.TITULO_PAGAR WHERE "
                                             "SEQUENCIAL_TITULO_PAGAR = :t"),
                              {{"t", Campo(d, "SEQUENCIAL_TITULO_PAGAR")->Value()}})
                             .toString() == QLatin1String("A"))
            Recusa(QStringLiteral("Atenção! O Favorecido não pode ser alterado com o Título Aprovado, caso "
                                  "necessário desfaça o "
                                  "processo de aprovação!"),
                   ui::mtError);
    }
}

// Sets which origins the editor offers, according to the current row and to the use of the
// academic module. Both editing and posting call it, because either can change the origin or the
// state of the row. For a title of origin O the whole group is locked.
void TF_Titulo_Pagar::AtualizaOrigensEditor() {
    TF_Titulo_Pagar_Detalhe* editor = F_Titulo_Pagar_Detalhe;
    if (!editor) return;
    const bool academico = LeConfiguracao(QStringLiteral("utiliza_academico")).toInt() == 1;
    if (Campo(Q_TituloPagar, "ORIGEM")->AsString() != QLatin1String("O")) {
        editor->RG_Origem->SetEnabled(true);
        editor->HabilitaOrigem(academico ? Conversao : Academico, false);
    } else {
        editor->RG_Origem->SetEnabled(false);
    }
    editor->HabilitaOrigem(academico ? FolhaPagamento : Conversao, false);
    // The advance option depends on a flag of the editor, so the flag has to be set before the row
    // enters edit mode or is posted.
    editor->HabilitaOrigem(Adiantamento, editor->AdiantamentoFornecedorDetalhe);
    editor->desabilita_origem_avulso();
}

void TF_Titulo_Pagar::Q_TituloPagarAfterPost(data::Dataset& d) {
    TF_Titulo_Pagar_Detalhe* editor = F_Titulo_Pagar_Detalhe;
    if (!editor) return;
    // The cost lines are generated after the post, when the values of the title are final,
    // including those that the before-post handler changed.
    editor->GeraCustoTituloPagar();
    // With data replication in use, the company can no longer be changed in the editor once the
    // title has been posted with one.
    if (LeConfiguracao(QStringLiteral("utiliza_replicacao_dados")).toInt() == 1 &&
        !Campo(d, "CODIGO_EMPRESA")->IsNull()) {
        editor->DBEdit20->SetReadOnly(true);
        editor->DBEdit20->SetColor(ui::clBtnFace);
        editor->b_Empresa->SetEnabled(false);
    }
    AtualizaOrigensEditor();
}

// Brings approval state and due date up to date from the table as soon as editing begins, because
// the list may have been read some time ago. Without this the user would work on, and save back, a
// due date that someone else has changed since.
void TF_Titulo_Pagar::Q_TituloPagarAfterEdit(data::Dataset& d) {
    Campo(d, "VALOR_LIQUIDO")->SetDisplayFormat(QStringLiteral("##,###,##0.00"));
    AtualizaOrigensEditor();
    data::Query q(&Data_Base());
    q.SQL().SetText(
        QStringLiteral("SELECT SITUACAO_APROVACAO,\n"
                       "       DECODE(SITUACAO_APROVACAO, 'N', 'Pendente', 'V', 'Vistado', 'A', 'Aprovado', "
                       "'R', 'Não Aprovado') SITUACAO,\n"
                       "       DATA_VENCIMENTO\n"
                       "  FROM VELDA_FIN.TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR = :titulo"));
    q.ParamByName(QStringLiteral("titulo"))->SetValue(Campo(d, "SEQUENCIAL_TITULO_PAGAR")->Value());
    q.Open();
    // No row means that the title is not in the table, for instance because it was deleted
    // meanwhile; the values in memory are then left alone.
    if (q.IsEmpty()) return;
    Campo(d, "SITUACAO_APROVACAO")->SetValue(q.Fields(0)->Value());
    Campo(d, "SITUACAO")->SetValue(q.Fields(1)->Value());
    // The date is assigned only when it differs, so that an edit without any change on the server
    // does not touch the field.
    if (Campo(d, "DATA_VENCIMENTO")->Value() != q.Fields(2)->Value())
        Campo(d, "DATA_VENCIMENTO")->SetValue(q.Fields(2)->Value());
}

// Keeps the editor's sales-order label in step with the current row, since that description is not
// part of the list. It runs at each change of row, also while code walks the dataset. A title
// without an order blanks the label.
void TF_Titulo_Pagar::Q_TituloPagarAfterScroll(data::Dataset& d) {
    if (!F_Titulo_Pagar_Detalhe) return;
    const QVariant descricao =
        BuscaValorCampo(QStringLiteral("VELDA_VEN.ORDEM_VENDA"), QStringLiteral("DESCRICAO"),
                        QStringLiteral("ID_ORDEM_VENDA"), Campo(d, "ID_ORDEM_VENDA")->Value());
    F_Titulo_Pagar_Detalhe->lblOrdemVenda->SetCaption(descricao.isValid() ? descricao.toString() : QString());
}

void TF_Titulo_Pagar::Q_TituloPagarBeforeDelete(data::Dataset& d) {
    const QString origem = Campo(d, "ORIGEM")->AsString();
    // Titles of origin M, T, A and O come from other screens and may be deleted only by them. Such
    // a screen is recognised by v_origem being O, the value from FormCreate; FormShow changes it
    // to T.
    if (v_origem != QLatin1String("O") && (origem == QLatin1String("M") || origem == QLatin1String("T") ||
                                           origem == QLatin1String("A") || origem == QLatin1String("O")))
        Recusa(QStringLiteral("Atenção! Só é permitido excluir Títulos de Origem Notas de Entrada, "
                              "Contratos, Adiantamentos e "
                              "Conversão por suas respectivas Telas!"),
               ui::mtInformation);
    // The approval records matter only when the approval process is in use; without it the
    // deletion goes ahead here.
    if (LeConfiguracao(QStringLiteral("APROVACAO_PAGAMENTO")).toInt() != 1) return;
    for (auto [tipo, texto] : {std::pair{"A", "Atenção! Não é permitido excluir um título já aprovado!"},
                               std::pair{"V", "Atenção! Não é permitido excluir um título já vistado!"},
                               std::pair{"R", "Atenção! Não é permitido excluir um título reprovado!"}}) {
        // The three types are looked up one after the other and the first one with a record
        // decides the message, so a title that was both approved and seen is refused as approved.
        // The table is consulted afresh and the counts in the list are not trusted, as they date
        // from the last opening.
        const int conta =
            Consulta(
                QStringLiteral("SELECT COUNT(*) FROM VELDA_FIN.TITULO_PAGAR_APROVACAO\n"
                               " WHERE SEQUENCIAL_TITULO_PAGAR = :titulo AND TIPO = :tipo"),
                {{"titulo", Campo(d, "SEQUENCIAL_TITULO_PAGAR")->Value()}, {"tipo", QLatin1String(tipo)}})
                .toInt();
        if (conta > 0) Recusa(QString::fromUtf8(texto), ui::mtInformation);
    }
}

// Puts the values of the current row in one text for the log. A deletion starts with the title's
// number and a change with its key, and only a change adds the collection place. Dates that are
// null appear as empty, and null amounts as 0.00.
QString TF_Titulo_Pagar::TextoLog(bool exclusao) const {
    // The cast is needed only because the field functions take a dataset that is not const;
    // nothing is written through it.
    data::Dataset& d = const_cast<data::Query&>(Q_TituloPagar);
    auto valor = [&d](const char* c) {
        return rtl::FormatFloat(QStringLiteral("###,###,##0.00"), Campo(d, c)->AsFloat());
    };
    QString texto = exclusao ? QStringLiteral("Número: ") + Campo(d, "NUMERO_TITULO")->AsString()
                             : QStringLiteral("Chave: ") + Campo(d, "SEQUENCIAL_TITULO_PAGAR")->AsString();
    texto += QStringLiteral("; Emissao: ") + DataCurta(Campo(d, "DATA_EMISSAO")) +
             QStringLiteral("; Vencimento: ") + DataCurta(Campo(d, "DATA_VENCIMENTO")) +
             QStringLiteral("; Valor: ") + valor("VALOR") + QStringLiteral("; Baixa: ") +
             DataCurta(Campo(d, "DATA_BAIXA")) + QStringLiteral("; Valor Pago: ") + valor("VALOR_PAGO");
    if (!exclusao)
        texto += QStringLiteral("; Local de cobrança: ") + Campo(d, "CODIGO_EMPRESA_LOCAL")->AsString();
    return texto;
}

void TF_Titulo_Pagar::Registra_Log_Velda(QString& log, const QString& action, const QString& form) {
    const QVariant ativa = LeConfiguracao(QStringLiteral("ativa_log_auditoria"));
    if (ativa.isValid() && !ativa.isNull() && ativa.toInt() == 0 &&
        ativa.toString().trimmed() == QLatin1String("0")) {
        // A failure here is swallowed on purpose: the log must not prevent the title from being
        // saved or deleted. The row is written with the database's own USER and SYSDATE, so it
        // does not depend on the workstation.
        try {
            data::Query q(&Data_Base());
            q.SQL().SetText(
                QStringLiteral("INSERT INTO VELDA.LOG_VELDA (USUARIO, DATA, FORM, ACTION, OBSERVACAO)\n"
                               "VALUES (USER, SYSDATE, :form, :action, :observacao)"));
            q.ParamByName(QStringLiteral("form"))->SetAsString(form);
            q.ParamByName(QStringLiteral("action"))->SetAsString(action);
            q.ParamByName(QStringLiteral("observacao"))->SetAsString(log);
            q.ExecSQL();
            // Inside the caller's transaction the row is kept or undone with it.
            Data_Base().CommitAtOnce();
        } catch (...) {
        }
    }
    // The text is emptied whether or not a row was written, so the description of one title cannot
    // end up in the record of the next. The caller's variable is changed, as it is passed by
    // reference.
    log.clear();
}

// ---- Actions ----

void TF_Titulo_Pagar::B_NovoClick(ui::Component&) {
    // The editor is one object reused for all titles, so each action sets its state anew: 1 allows
    // changes. Further installments can be generated from a new title, and B_AlteraClick turns
    // that button off again.
    F_Titulo_Pagar_Detalhe->AtivaOuDesativa = 1;
    F_Titulo_Pagar_Detalhe->b_parcela->SetEnabled(true);
    F_Titulo_Pagar_Detalhe->NovoRegistro(&Q_TituloPagar);
}

// Opens the current title, for editing or only for viewing. It can be edited when it has neither
// an approval nor a seen record, or when the parameters of its company allow changes regardless.
// It also serves the double click on the grid, so an empty list has to be tolerated.
void TF_Titulo_Pagar::B_AlteraClick(ui::Component&) {
    if (!Q_TituloPagar.Active() || Q_TituloPagar.IsEmpty()) return;
    TF_Titulo_Pagar_Detalhe* editor = F_Titulo_Pagar_Detalhe;
    // Kept before the editor opens, because the position in the list may be another one when it
    // closes, and the total at the end belongs to the title that was opened.
    const QVariant chave = Campo(Q_TituloPagar, "SEQUENCIAL_TITULO_PAGAR")->Value();
    const bool semAprovacao = Campo(Q_TituloPagar, "EXISTE_APROVACAO")->AsFloat() == 0 &&
                              Campo(Q_TituloPagar, "EXISTE_VISTO")->AsFloat() == 0;
    const QVariant altera =
        BuscaValorCampo(QStringLiteral("VELDA_FIN.PARAMETROS"), QStringLiteral("ALTERA_TITULO_PAGAR"),
                        QStringLiteral("CODIGO_EMPRESA"), Campo(Q_TituloPagar, "CODIGO_EMPRESA")->Value());
    if (semAprovacao || altera.toInt() != 0) {
        editor->AtivaOuDesativa = 1;
        // The text is taken before the editor opens, so the log keeps the values as they were
        // before the change.
        Log = TextoLog(false);
        editor->b_parcela->SetEnabled(false);
        // The change is recorded inside the editor's save, with it.
        const TOnCommit anterior = editor->OnCommit;
        // Adds the log to whatever handler the editor already has, which is called first. The code
        // 0 identifies the save of a change; other codes are passed on without a record.
        editor->OnCommit = [this, anterior](short codigo) {
            if (anterior) anterior(codigo);
            if (codigo == 0)
                Registra_Log_Velda(Log, QStringLiteral("ALTERACAO"), QStringLiteral("TF_Titulo_Pagar"));
        };
        try {
            editor->AlteraRegistro(&Q_TituloPagar);
        } catch (...) {
            // The former handler is put back on an error as well. If the extended one stayed, the
            // next call would wrap it again, and a single save would run the logging more than
            // once.
            editor->OnCommit = anterior;
            throw;
        }
        editor->OnCommit = anterior;
    } else {
        // View only: the editor is shown on the same dataset without going through AlteraRegistro,
        // so no edit is started and no log text is prepared.
        editor->AtivaOuDesativa = 0;
        editor->MainTable = &Q_TituloPagar;
        editor->ShowModal();
    }
    editor->Q_Total.Close();
    editor->Q_Total.ParamByName(QStringLiteral("Chave"))->SetValue(chave);
    editor->Q_Total.Open();
}

void TF_Titulo_Pagar::B_ExcluiClick(ui::Component&) {
    if (!Q_TituloPagar.Active() || Q_TituloPagar.IsEmpty()) return;
    TF_Titulo_Pagar_Detalhe* editor = F_Titulo_Pagar_Detalhe;
    editor->AtivaOuDesativa = 1;
    // Prepared while the row still exists; after the deletion its fields could no longer be read.
    Log = TextoLog(true);
    const TOnCommit anterior = editor->OnCommit;
    // Works as in B_AlteraClick, except that here the code is 1, which stands for the deletion.
    editor->OnCommit = [this, anterior](short codigo) {
        if (anterior) anterior(codigo);
        if (codigo == 1)
            Registra_Log_Velda(Log, QStringLiteral("EXCLUSAO"), QStringLiteral("TF_Titulo_Pagar"));
    };
    try {
        editor->ExcluiRegistro(&Q_TituloPagar);
    } catch (...) {
        editor->OnCommit = anterior;
        throw;
    }
    editor->OnCommit = anterior;
}

void TF_Titulo_Pagar::ppRelatorioBeforePrint(report::Report& r) {
    // The logo is read once for the life of the form. The flag is set before the attempt, so after
    // a failure the listing is printed with an empty picture and later prints do not try again.
    if (!logotipoLido_) {
        logotipoLido_ = true;
        try {
            logotipo_ = LogotipoEmpresa();
        } catch (...) {
            logotipo_ = QImage();
        }
    }
    // The image is found by the name given in the constructor. The cast relies on that name
    // belonging to a report::Image, so the name must not be given to another kind of element.
    for (const auto& e : r.PageHeader.Elements())
        if (e->Name == QLatin1String("ppImage1")) static_cast<report::Image*>(e.get())->Picture = logotipo_;
}

void TF_Titulo_Pagar::B_PrintClick(ui::Component&) {
    // The state of the boxes is copied now, because the header texts read these members while the
    // pages are being built.
    MarcaAbertos = CheckBox1->Checked();
    MarcaLiquidados = CheckBox2->Checked();
    MarcaVencidos = CheckBox3->Checked();
    MarcaPagFor = CheckBox4->Checked();
    // The report and its totals move through the dataset that the grid shows. Switching off the
    // bound controls stops the grid from following, and both ways out switch them on again, since
    // otherwise the grid would stay frozen.
    Q_TituloPagar.DisableControls();
    auto* preview = new TF_Preview(this);
    try {
        preview->Execute(&ppRelatorio);
    } catch (...) {
        preview->Release();
        Q_TituloPagar.EnableControls();
        throw;
    }
    preview->Release();
    Q_TituloPagar.EnableControls();
}

// Prepares and shows the receipt for the selected titles. The keys are first handed over as a
// selection, then the layout from the configuration decides which report is used, whether a
// payment date is asked for and whether a payment has to exist. Company, signature and payment
// date are taken from the current row.
void TF_Titulo_Pagar::B_ReciboClick(ui::Component& sender) {
    data::Query& q = Q_TituloPagar;
    if (!q.Active() || q.IsEmpty()) return;
    // The current row must be among the selected ones, since its company and key stand for the
    // whole selection further down. A selection elsewhere in the list is not enough.
    if (DBGrid1->SelectedRows.Count() == 0 || !DBGrid1->SelectedRows.CurrentRowSelected()) {
        Mensagem(QStringLiteral("ATENÇÃO: É necessário selecionar o(s) Título(s) !"), ui::mtInformation);
        if (DBGrid1->CanFocus()) DBGrid1->SetFocus();
        return;
    }
    const data::TBookmark atual = q.GetBookmark();
    // List 0 is emptied first, so that the titles of an earlier receipt are not printed again with
    // these. The keys are then added one by one while the dataset moves from one selected row to
    // the next.
    LimpaClausulaIn(0);
    for (int i = 0; i < DBGrid1->SelectedRows.Count(); ++i) {
        q.GotoBookmark(DBGrid1->SelectedRows.Items(i));
        InsereClausulaIn(0, Campo(q, "SEQUENCIAL_TITULO_PAGAR")->AsFloat());
    }
    // The selection is all the receipt writes: kept for its reports, without holding the session.
    Data_Base().CommitAtOnce();
    // The loop ends on the last selected row; returning to the user's row matters for the fields
    // read from here on as well as for the grid.
    q.GotoBookmark(atual);
    TF_Titulo_Pagar_DataPagamento& recibo = *DataPagamento;
    const QVariant empresa = Campo(q, "CODIGO_EMPRESA")->Value();
    recibo.Q_Empresa_Report.Close();
    recibo.Q_Empresa_Report.ParamByName(QStringLiteral("CODIGO_EMPRESA"))->SetValue(empresa);
    recibo.Q_Empresa_Report.Open();
    recibo.Q_Firma.Close();
    recibo.Q_Firma.ParamByName(QStringLiteral("codigo_empresa"))->SetValue(empresa);
    recibo.Q_Firma.Open();
    const QString layout = LeConfiguracao(QStringLiteral("IMPRIME_RECIBO_PAGAR")).toString().trimmed();
    recibo.Layout = layout;
    report::Report* relatorio = &recibo.ppReport4;
    // Starts from the default report, ppReport4, and two switches: pergunta asks for the payment
    // date and confere demands a payment. Layouts B, E and F only check; C and D also ask. Any
    // other setting keeps ppReport4 and skips both.
    bool pergunta = false, confere = true;
    if (layout == QLatin1String("LAYOUT_B"))
        relatorio = &recibo.ppReport1;
    else if (layout == QLatin1String("LAYOUT_F"))
        relatorio = &recibo.ppRLayout_F;
    else if (layout == QLatin1String("LAYOUT_E"))
        relatorio = &recibo.ppReport5;
    else if (layout == QLatin1String("LAYOUT_C"))
        relatorio = &recibo.ppReport2, pergunta = true;
    else if (layout == QLatin1String("LAYOUT_D"))
        relatorio = &recibo.ppReport3, pergunta = true;
    else
        confere = false;
    if (pergunta) {
        // The date suggested is that of the latest payment of the current title, taken over direct
        // payments and invoice payments together. Only settlement types meant for payables, of
        // kind B, C or D, are considered.
        const QVariant ultimo = Consulta(
            QStringLiteral("SELECT MAX(X.DATA) FROM (\n"
                           "  SELECT P.DATA, P.CODIGO_TIPO_BAIXA FROM VELDA_FIN.PAGAMENTO_TITULO P WHERE "
                           "P.SEQUENCIAL_TITULO_PAGAR = :titulo\n"
                           "  UNION ALL\n"
                           "  SELECT P.DATA, P.CODIGO_TIPO_BAIXA FROM VELDA_FIN.PAGAMENTO_FATURA P WHERE "
                           "P.SEQUENCIAL_TITULO_PAGAR = :titulo\n"
                           ") X JOIN VELDA_FIN.TIPO_BAIXA TB ON TB.CODIGO_TIPO_BAIXA = X.CODIGO_TIPO_BAIXA\n"
                           " WHERE TB.PAGAR = 1 AND TB.TIPO IN ('B', 'C', 'D')"),
            {{"titulo", Campo(q, "SEQUENCIAL_TITULO_PAGAR")->Value()}});
        // MAX over no rows is null and not an empty result, so this is the test for a title
        // without any suitable payment.
        if (!ultimo.isValid() || ultimo.isNull()) {
            Mensagem(QStringLiteral("Não existe Pagamento nesta data!"), ui::mtWarning);
            return;
        }
        recibo.data_pagamento->SetDate(ultimo.toDateTime().date());
        // Cancelling the date ends the receipt before any of its main queries is opened.
        if (recibo.ShowModal() != ui::mrOk) return;
    }
    if (confere) {
        // Must come before the payment query, whose two parameters are taken from Q_Recibo and
        // from the list of settled values held by the receipt form.
        recibo.AbreRecibo();
        recibo.Q_Pagamento.Close();
        recibo.Q_Pagamento.ParamByName(QStringLiteral("codigo_fornecedor"))
            ->SetValue(recibo.Q_Recibo.IsEmpty()
                           ? QVariant()
                           : recibo.Q_Recibo.FieldByName(QStringLiteral("CODIGO_FORNECEDOR"))->Value());
        recibo.Q_Pagamento.ParamByName(QStringLiteral("lista_valor_liquidado"))
            ->SetAsString(recibo.v_lista_valor_liquidado);
        recibo.Q_Pagamento.Open();
        // Without an amount paid there is nothing to give a receipt for. A null sum reads as 0 and
        // is refused in the same way.
        if (recibo.Q_Pagamento.FieldByName(QStringLiteral("VALOR_PAGO"))->AsFloat() <= 0) {
            Mensagem(QStringLiteral("Não existe pagamento para o título ") +
                         Campo(q, "NUMERO_TITULO")->AsString() + QStringLiteral("!"),
                     ui::mtWarning);
            return;
        }
    } else {
        recibo.Q_Recibo_layoutA.Close();
        recibo.Q_Recibo_layoutA.Open();
    }
    // The button asks for a preview on the screen; a call with any other sender sends the receipt
    // to the printer. Code that calls this handler therefore chooses the target through the sender
    // it passes.
    relatorio->DeviceType = &sender == B_Recibo ? report::TDeviceType::Screen : report::TDeviceType::Printer;
    auto* preview = new TF_Preview(this);
    try {
        preview->Execute(relatorio);
    } catch (...) {
        preview->Release();
        throw;
    }
    preview->Release();
}

// Asks for the printer, gathers the keys of the selected titles, prints the request and marks the
// titles. Cancelling the dialog or having no row selected ends it with nothing printed or marked.
void TF_Titulo_Pagar::b_solicitacaoClick(ui::Component&) {
    data::Query& q = Q_TituloPagar;
    if (!q.Active() || q.IsEmpty()) return;
    ui::PrintDialog impressora(this, QStringLiteral("PrintDialog1"));
    if (!impressora.Execute()) return;
    QStringList chaves;
    q.DisableControls();
    // Reading the selection moves the dataset, so the user's row is remembered and the controls
    // are switched off until it is restored.
    const data::TBookmark atual = q.GetBookmark();
    for (int i = 0; i < DBGrid1->SelectedRows.Count(); ++i) {
        q.GotoBookmark(DBGrid1->SelectedRows.Items(i));
        // The key goes through a 64-bit integer because QString::number on a double uses six
        // significant digits: 1234567 would come out as 1.23457e+06, which is another number in
        // the statement.
        chaves << QString::number(qint64(Campo(q, "SEQUENCIAL_TITULO_PAGAR")->AsFloat()));
    }
    q.GotoBookmark(atual);
    q.EnableControls();
    if (chaves.isEmpty()) return;
    // The keys come from the list's own rows, numbers only.
    const QString lista = chaves.join(QStringLiteral(", "));
    {
        // The report exists only within this block, so its query is closed and its memory released
        // before the method ends, also when printing fails.
        TF_Relatorio_Solicitacao_Cheque relatorio(this);
        // Must yield the fields that the report's layout names. VALOR_MORA is the daily interest
        // times the whole days since the due date: 2.50 a day after 4 days gives 10.00.
        // VALOR_DESCONTO takes the discount as a percentage: 5 on a value of 1000 gives 50.
        relatorio.Q_Relatorio.SQL().SetText(
            QStringLiteral(
                "SELECT V.*, V.MORA_DIARIA * (TRUNC(SYSDATE) - TRUNC(V.DATA_VENCIMENTO)) VALOR_MORA,\n"
                "       V.VALOR * V.DESCONTO / 100 VALOR_DESCONTO\n"
                "  FROM VELDA_FIN.V_TITULO_PAGAR V\n"
                " WHERE V.SEQUENCIAL_TITULO_PAGAR IN (") +
            lista + QStringLiteral(")"));
        // The titles are marked as requested whether the print went through or not.
        auto marca = [&lista] {
            data::Query q(&Data_Base());
            // Written straight to the table and not through the list's dataset, so a row already
            // on the screen keeps its old PEDIDO_CHEQUE until the list is opened again.
            q.SQL().SetText(QStringLiteral("UPDATE VELDA_FIN.TITULO_PAGAR SET PEDIDO_CHEQUE = 1 WHERE "
                                           "SEQUENCIAL_TITULO_PAGAR IN (") +
                            lista + QStringLiteral(")"));
            q.ExecSQL();
            Data_Base().CommitAtOnce();
        };
        try {
            relatorio.Imprime(impressora.PrinterName);
        } catch (...) {
            // Marks the titles first and then lets the error continue, so the caller still learns
            // that the print failed.
            marca();
            throw;
        }
        marca();
    }
}
